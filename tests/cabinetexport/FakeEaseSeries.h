/*
 * Answers a cabinet's EASE export questions from public fields and keeps a record of what was
 * asked. A test sets the fields, runs the export, then reads the records. The question methods are
 * const, so the recording fields are mutable. With both version lists empty, no EASE version is
 * supported.
 */
#pragma once

#include "../plugins/TestSeriesPlugin.h"

#include <QTextStream>

// A series without cabinets of its own that answers the EASE questions as
// a test sets them and records what the cabinet asked.
class FakeEaseSeries : public TestSeriesPlugin
{
public:
    explicit FakeEaseSeries(const QString& name = QStringLiteral("Fakeline"), int id = 42)
        : TestSeriesPlugin(Table(name, id))
    {
    }

    int GetEaseFormatVersion(Trevalo::SourceGroupType type) const override
    {
        askedFormatFor = type;
        return formatVersion;
    }

    QString GetEaseLoudspeakerTypeTailpiece(QObject* loudspeaker, Trevalo::Mounting mounting, bool nextIsTop,
        bool previousIsTop, bool mirrored) const override
    {
        ++tailpieceQuestions;
        QString tail;
        // The temporary stream flushes into the string when it is destroyed at the end of this
        // statement, so the text is complete before the return. Flags come out as 0 or 1, for
        // example "cabinet|1|0|1|0".
        QTextStream(&tail) << (loudspeaker ? "cabinet" : "null") << '|' << int(mounting) << '|' << nextIsTop << '|'
                           << previousIsTop << '|' << mirrored;
        return tail;
    }

    bool SupportsEaseExport(Trevalo::SourceGroupType type, int version) const override
    {
        if (type == Trevalo::SourceGroupMainArray)
            return supportedMainArrayVersions.contains(version);
        // Group types other than these two are refused, whatever the lists hold.
        return type == Trevalo::SourceGroupPointSource && supportedPointSourceVersions.contains(version);
    }

    // The series' own format (version 1): one line, and the result set.
    int ExportToEase(QObject* object, QTextStream& out) override
    {
        out << "own format of " << (object ? object->metaObject()->className() : "nothing") << '\n';
        return ownExportResult;
    }

    int formatVersion = 0;
    QList<int> supportedMainArrayVersions;
    QList<int> supportedPointSourceVersions;
    int ownExportResult = 0;
    // Stays at the undefined type until a cabinet asks for a format version.
    mutable Trevalo::SourceGroupType askedFormatFor = Trevalo::SourceGroupUndefined;
    mutable int tailpieceQuestions = 0;

private:
    static TestSeriesTable Table(const QString& name, int id)
    {
        TestSeriesTable table;
        table.name = name;
        table.id = id;
        return table;
    }
};
