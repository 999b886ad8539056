#pragma once

#include "Common/Controller/ProjectFileKind.h"

#include <QString>
#include <QStringList>

// The kinds of file the program opens and writes, told apart by the suffix
// of the file name alone, in any letter case (a folder by its name too: its
// read then says it is one): one table, which every open, save, filter and
// proposed name reads.
namespace ProjectFileKinds
{
// The kinds themselves are listed in Common, so that an interface can
// hand one on.
using Kind = ProjectFileKind;

// How a kind is read when it is opened as a project.
enum class Form
{
    // Not opened as a project.
    None,
    Database,
    Xml,
};

// "kvpr"; empty for Unknown.
QString Suffix(Kind kind);
// ".kvpr"; empty for Unknown.
QString DottedSuffix(Kind kind);
// "*.kvpr", for a file dialog's filter or a folder's name filter.
QString Pattern(Kind kind);
// The kinds' patterns, space-separated, as a filter lists them.
QString Patterns(const QList<Kind>& kinds);
// A file dialog's filter of the kinds under a label: "Trevalo files
// (*.kvpr *.kvjx2)"; empty where no kind has a pattern.
QString Filter(const QString& label, const QList<Kind>& kinds);
// The kind of the file a path names; the group files' import and the
// recent files' list of older XML projects take the suffix in its exact
// letter case alone.
Kind KindOf(const QString& path, Qt::CaseSensitivity letterCase = Qt::CaseInsensitive);
Form FormOf(Kind kind);
// The older forms that a save turns into a Project beside the file.
bool IsOlderForm(Kind kind);
} // namespace ProjectFileKinds
