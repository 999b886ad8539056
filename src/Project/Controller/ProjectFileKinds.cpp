/*
 * Ties each kind of file to its suffix and its form of reading through one constant table,
 * searched in both directions. Lookups by kind go through Find, and the name builders stack up:
 * Suffix feeds DottedSuffix, that feeds Pattern, and Filter joins the patterns behind a label. A
 * kind without a row has an empty suffix and Form::None.
 */
#include "Project/Controller/ProjectFileKinds.h"

#include <QFileInfo>

namespace ProjectFileKinds
{
namespace
{
struct Entry
{
    Kind kind;
    const char* suffix;
    Form form;
};

// A new kind needs a row here to be recognised. Suffixes are stored without the dot, in Latin-1,
// and must be unique, since KindOf takes the first row that matches.
const Entry Entries[] = {
    {Kind::Project, "kvpr", Form::Database},
    {Kind::OlderProject, "kvjx2", Form::Database},
    {Kind::XmlProject, "kvjx", Form::Xml},
    {Kind::Venue, "kvjxv", Form::Xml},
    {Kind::Viewer, "kvev", Form::None},
    {Kind::MainArrayFile, "kvea", Form::None},
    {Kind::PointSourceGroupFile, "kvep", Form::None},
    {Kind::SubArrayFile, "kvesa", Form::None},
};

const Entry* Find(Kind kind)
{
    for (const Entry& entry : Entries)
    {
        if (entry.kind == kind)
            return &entry;
    }
    return nullptr;
}
} // namespace

QString Suffix(Kind kind)
{
    const Entry* entry = Find(kind);
    return entry ? QString::fromLatin1(entry->suffix) : QString();
}

QString DottedSuffix(Kind kind)
{
    const QString suffix = Suffix(kind);
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

QString Pattern(Kind kind)
{
    const QString dotted = DottedSuffix(kind);
    return dotted.isEmpty() ? QString() : QLatin1Char('*') + dotted;
}

QString Patterns(const QList<Kind>& kinds)
{
    QStringList patterns;
    for (Kind kind : kinds)
        patterns << Pattern(kind);
    return patterns.join(QLatin1Char(' '));
}

QString Filter(const QString& label, const QList<Kind>& kinds)
{
    const QString patterns = Patterns(kinds);
    return patterns.isEmpty() ? QString() : label + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

Kind KindOf(const QString& path, Qt::CaseSensitivity letterCase)
{
    // Only what follows the last dot counts: "plan.kvjx.kvpr" is a Project. A name without a dot
    // has an empty suffix, which matches no row and ends as Unknown.
    const QString suffix = QFileInfo(path).suffix();
    for (const Entry& entry : Entries)
    {
        if (suffix.compare(QLatin1String(entry.suffix), letterCase) == 0)
            return entry.kind;
    }
    return Kind::Unknown;
}

Form FormOf(Kind kind)
{
    const Entry* entry = Find(kind);
    return entry ? entry->form : Form::None;
}

bool IsOlderForm(Kind kind)
{
    return kind == Kind::OlderProject || kind == Kind::XmlProject;
}
} // namespace ProjectFileKinds
