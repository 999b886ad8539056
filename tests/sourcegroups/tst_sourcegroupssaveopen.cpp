/*
 * Saves projects with source groups to files in a temporary directory, reopens them in a fresh
 * fixture and compares the two group lists as text. Describe and Content turn a manager's list
 * into lines, SavedProject writes the file most tests start from, and SqlFile changes or queries
 * its rows in between. The data-driven tests each run SQL on a new file, check the code and
 * message of the read, and go on to save and read again unless the file was refused. A negative
 * code stands for a refusal, a positive one for an open with warnings and zero for a clean open.
 */
#include "../projectfile/CraftedProjectRows.h"
#include "../projectfile/ProjectFileFixture.h"
#include "SourceGroupTestSupport.h"

#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/AdditionalAmplifierGroup.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/Data/UnusedChannelsGroup.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace
{

using Group = QSharedPointer<SourceGroup_Abstract>;

// One line per group of the manager's list: type, unique id and name.
QStringList Describe(const SourceGroupsManager& manager)
{
    // The lines follow the manager's order, so comparing two results checks the order of the
    // groups as well as their values. The name is the last argument to be filled in, so a percent
    // sign in it cannot be taken for a placeholder.
    QStringList lines;
    for (const Group& group : manager.GetSourceGroups(true, true, true, true))
        lines.append(QStringLiteral("%1 %2 %3").arg(group->GetType()).arg(group->GetUniqueId()).arg(group->GetName()));
    return lines;
}

// Describe's lines with what the project file keeps of a main array and
// its partner: id, cabinet count, Beamcraft switch, active slot and the
// slots' ids.
QStringList Content(const SourceGroupsManager& manager)
{
    // Used where Describe would be too coarse: a slot or cabinet that changes between two opens
    // leaves type, id and name of the group as they were.
    QStringList lines;
    for (const Group& group : manager.GetSourceGroups(true, true, true, true))
    {
        QString line = QStringLiteral("%1 %2 %3").arg(group->GetType()).arg(group->GetUniqueId()).arg(group->GetName());
        // The cast gives null for a group that is not a main array. Both entries of the loop below
        // are then null and skipped, and the line stays at type, id and name.
        const auto array = group.objectCast<MainArrayController>();
        for (const QSharedPointer<MainArrayController>& side :
            {array, array ? array->GetNext() : QSharedPointer<MainArrayController>()})
        {
            if (!side)
                continue;
            // The ids are listed in slot order, for example 11,12,13, so a slot that comes back
            // with another id or in another place changes the line.
            QStringList slotIds;
            for (const Beamcraft::BeamcraftSlotSettings* slot : side->GetBeamcraftSlotSettingsList())
                slotIds.append(QString::number(slot->GetUniqueId()));
            line += QStringLiteral(" | %1 cabinets %2 Beamcraft %3 slot %4 slots %5")
                        .arg(side->GetUniqueId())
                        .arg(side->GetLoudspeakerCount())
                        .arg(side->IsBeamcraftEnabled())
                        .arg(side->GetCurrentBeamcraftSlotIndex())
                        .arg(slotIds.join(QLatin1Char(',')));
        }
        lines.append(line);
    }
    return lines;
}

// Returns the whole content, not a hash, so a comparison notices any changed byte. A file that
// cannot be opened gives an empty array.
QByteArray FileDigest(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QtTest runs the private slots as tests; a slot whose name ends in _data fills the table for the
// slot of the same name without that ending. SavedProject is a plain private method and is
// therefore not run as a test.
class TestSourceGroupsSaveOpen : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests of the class and deleted with its content when the test object goes.
    // File names therefore have to differ between tests, or the old file has to be removed first.
    QTemporaryDir m_dir;

    // A saved project with a pair of main arrays, a point-source group, the
    // SUB array, two additional amplifier groups and the unused channels of
    // an amplifier; the described list and the save's result.
    QString SavedProject(
        const QString& name, QStringList* described = nullptr, Trevalo::ReturnData* saveResult = nullptr)
    {
        const QString path = m_dir.filePath(name);
        // The data-driven tests ask for the same name once per row. Without the removal a row
        // would save over the file the row before it had changed.
        QFile::remove(path);
        ProjectFixture fixture;
        SourceGroupsManager* manager = fixture.project.GetSourceGroupsManager();
        // Six groups are added here. The unused-channels group is not added but fetched from the
        // manager below, which makes seven described lines.
        manager->AddSourceGroup(Trevalo::SourceGroupAdditionalAmplifier)->SetName(QStringLiteral("Racks"));
        manager->AddSourceGroup(Trevalo::SourceGroupSubArray)->SetName(QStringLiteral("Subs"));
        manager->AddSourceGroup(Trevalo::SourceGroupPointSource)->SetName(QStringLiteral("Bühne"));
        manager->AddSourceGroup(Trevalo::SourceGroupMainArray)->SetName(QStringLiteral("Main"));
        manager->AddSourceGroup(Trevalo::SourceGroupMainArray)->SetName(QStringLiteral("Delay"));
        manager->AddSourceGroup(Trevalo::SourceGroupAdditionalAmplifier)->SetName(QStringLiteral("Monitors"));
        const RemoteId remoteId(1, 7);
        // The unused channels need an amplifier in the project, because the save works them out
        // from its channels and output modes.
        Amplifier* amplifier = AddFourChannelAmplifier(fixture, remoteId);
        // Channels 1 and 2 run as two single channels, 3 and 4 as one
        // two-way active pair: one unused channel of each kind.
        amplifier->GetAmplifierOutputChannel(1)->SetOutputMode(Trevalo::OutputModeDual2Way, false);
        // Keyed by the first channel of each output pair, 1 and 3. This map does not decide the
        // count in the save's warning: channels 1 and 2 count singly and 3/4 once, which gives
        // three.
        QMultiMap<RemoteAddress, Amplifier*> unused;
        unused.insert(RemoteAddress(remoteId, 1), amplifier);
        unused.insert(RemoteAddress(remoteId, 3), amplifier);
        manager->GetUnusedChannelsGroup()->SetUnusedChannels(unused);
        // Taken from the manager in memory before the write, so a later comparison sets the
        // reopened file against what was meant to be saved, not against what was written.
        if (described)
            *described = Describe(*manager);
        const Trevalo::ReturnData result = fixture.project.WriteToFile(path);
        // Handed over before the error check, so the caller can print the message of a failed save
        // too. QVERIFY cannot be used here, as its bare return does not fit a function that
        // returns a value.
        if (saveResult)
            *saveResult = result;
        // Only an error gives the empty path that callers test for. A save with a warning, such as
        // code 1 for channels left out, still returns the path.
        if (result.IsError())
            return {};
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // QSignalSpy stores signal arguments as QVariant and needs these types registered to do
        // so; the last test reads a group list back from such an argument.
        qRegisterMetaType<Group>();
        qRegisterMetaType<QList<Group>>();
    }

    void subArraysAndPointSourcesKeepTheirValues()
    {
        const QString path = m_dir.filePath(QStringLiteral("Values.kvpr"));
        QFile::remove(path);
        {
            // The block ends this project before the file is read, so the values checked below can
            // only come from the file.
            ProjectFixture fixture;
            SourceGroupsManager* manager = fixture.project.GetSourceGroupsManager();
            auto subs = qSharedPointerDynamicCast<SubArray>(manager->AddSourceGroup(Trevalo::SourceGroupSubArray));
            auto fills =
                qSharedPointerDynamicCast<PointSourceGroup>(manager->AddSourceGroup(Trevalo::SourceGroupPointSource));
            // The casts give null if the manager returned a group of another class, so this has to
            // come before the first setter.
            QVERIFY(subs && fills);
            subs->SetName(QStringLiteral("Side subs"));
            subs->SetSymmetric(false);
            subs->SetRelativeDelay(0.0125);
            subs->SetNominalDispersionAngle(75.0);
            subs->SetOrigin(Point(0.0, 0.0, 0.5));
            fills->SetName(QStringLiteral("Fills"));
            fills->SetSymmetric(false);
            const Trevalo::ReturnData saved = fixture.project.WriteToFile(path);
            QVERIFY2(!saved.IsError(), qPrintable(saved.message));
        }
        ProjectFixture reopened;
        const Trevalo::ReturnData read = reopened.project.ReadDatabaseFile(path);
        // Stricter than the check of the save: code 0 also rules out a warning, so nothing may
        // have been left out or repaired.
        QVERIFY2(read.code == 0, qPrintable(read.message));
        SourceGroupsManager* manager = reopened.project.GetSourceGroupsManager();
        // The size is checked first because first() must not be called on an empty list.
        QCOMPARE(manager->GetSubArrays(true).size(), 1);
        const QSharedPointer<SubArray> subs = manager->GetSubArrays(true).first();
        QCOMPARE(subs->GetName(), QStringLiteral("Side subs"));
        QVERIFY(!subs->IsSymmetric());
        // QCOMPARE compares doubles with a small relative tolerance, so a last-digit difference
        // from storing the value does not fail the test.
        QCOMPARE(subs->GetRelativeDelay(), 0.0125);
        QCOMPARE(subs->GetNominalDispersionAngle(), 75.0);
        QCOMPARE(subs->GetOrigin().z(), 0.5);
        QCOMPARE(manager->GetPointSourceGroups(true).size(), 1);
        const QSharedPointer<PointSourceGroup> fills = manager->GetPointSourceGroups(true).first();
        QCOMPARE(fills->GetName(), QStringLiteral("Fills"));
        QVERIFY(!fills->IsSymmetric());
    }

    void groupsOfEveryKindReopenWithOrderIdsAndNames()
    {
        QStringList saved;
        const QString path = SavedProject(QStringLiteral("All.kvpr"), &saved);
        QVERIFY(!path.isEmpty());
        // Two main arrays, one point-source group, one SUB array, two amplifier groups and the
        // unused channels. The partners of the main arrays have no lines of their own.
        QCOMPARE(saved.size(), 7);
        // The unused-channels group has type 5 and closes the list. The space after the digit
        // keeps a longer type number from matching.
        QVERIFY(saved.last().startsWith(QLatin1String("5 ")));

        ProjectFixture reopened;
        SourceGroupsManager* manager = reopened.project.GetSourceGroupsManager();
        // The spy has to exist before the read, or signals sent during it would be missed and the
        // count of 0 below would prove nothing.
        QSignalSpy added(manager, &SourceGroupsManager::SourceGroupAdded);
        const Trevalo::ReturnData read = reopened.project.ReadDatabaseFile(path);
        QVERIFY2(read.IsSuccess(), qPrintable(read.message));
        QCOMPARE(Describe(*manager), saved);
        // The reader announces no additions; it selects the first array.
        QCOMPARE(added.count(), 0);
        QCOMPARE(manager->GetSelectedSources(), QList<Group>{manager->GetMainArrays(true).first()});
        QCOMPARE(manager->GetCurrentSourceGroupSelectionType(), SelectionSingleMainArray);
        // The pair's second array is read by its partner, not as a group.
        QVERIFY(manager->GetMainArrays(true).first()->GetNext());
        // These are the two arrays added as 'Main' and 'Delay'; a partner counted as a group would
        // raise the number.
        QCOMPARE(manager->GetMainArrays(true).size(), 2);
    }

    void unusedChannelsWithoutTheirSeriesAreLeftOutWithAWarning()
    {
        // The series of the pseudo cabinets' models are not loaded here.
        Trevalo::ReturnData saved;
        // The save result is passed along because the warning is what this test is about; the
        // described list is not needed.
        const QString path = SavedProject(QStringLiteral("Unused.kvpr"), nullptr, &saved);
        QVERIFY2(!path.isEmpty(), qPrintable(saved.message));
        QCOMPARE(saved.code, 1);
        // The save recalculates the unused channels from the amplifier: 1 and
        // 2 single, 3/4 one pair.
        QVERIFY2(saved.message.contains(QStringLiteral("3 unused amplifier channel(s) were left out of the saved "
                                                       "file: the series 'Obsidian' and 'Monitors' are not loaded")),
            qPrintable(saved.message));
        SqlFile file(path);
        // The group's own row is written even though all its channels are left out. The join below
        // then finds no cabinet row for it, so the file holds the group empty.
        QCOMPARE(file.Rows(QStringLiteral("SELECT Type FROM SourceGroups WHERE Type = 5")), QStringList{"5"});
        QCOMPARE(file.Rows(QStringLiteral("SELECT CabinetId FROM Cabinets JOIN SourceGroups USING (SourceGroupId) "
                                          "WHERE Type = 5")),
            QStringList{});
    }

    void reopenAfterOneStoredChange_data()
    {
        // One SQL statement, run on the saved file before it is reopened.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // The described line of the group that is left out; empty for none.
        QTest::addColumn<QString>("leftOut");
        QTest::addColumn<bool>("unusedIdKept");

        // Indices 0, 1 and 2 would become 2, 5 and 8: the order stays but is no longer gapless.
        // The row of type 5 keeps its index, and its group must still come last.
        QTest::newRow("order indices with gaps keep the unused-channels group last")
            << "UPDATE SourceGroups SET OrderIndex = OrderIndex * 3 + 2 WHERE Type <> 5" << Trevalo::ReturnSuccess << ""
            << "" << true;
        // The manager has an unused-channels group even when the file has no row for it. Its id
        // cannot match the saved one, so the last line is checked by type only.
        QTest::newRow("no unused-channels row gives it a new id at the end")
            << "DELETE FROM SourceGroups WHERE Type = 5" << Trevalo::ReturnSuccess << ""
            << "" << false;
        // The pattern names type 3, not 9, because it is matched against the list described before
        // the statement ran.
        QTest::newRow("unknown group type is left out")
            << "UPDATE SourceGroups SET Type = 9 WHERE Name = 'Subs'" << Trevalo::ReturnWarningResolved
            << "unknown source group type 9"
            << "^3 \\d+ Subs$" << true;
        // The series is stored apart from the group row, so the subquery finds the id by name. The
        // group's type stays known and only its series fails.
        QTest::newRow("group of a series that is not loaded is named with it")
            << "UPDATE SourceGroupsAdditionalData SET System = 'Unobtainium' WHERE SourceGroupId = (SELECT "
               "SourceGroupId FROM SourceGroups WHERE Name = 'Bühne')"
            << Trevalo::ReturnWarningResolved << "point source group 'Bühne': the series 'Unobtainium' is not loaded"
            << "^2 \\d+ Bühne$" << true;
        // The save wrote no cabinet rows for type 5, so the inserted row is the only one. The
        // group itself still opens with its id, hence no left-out line in spite of the warning.
        QTest::newRow("unused channel of a linear model that is not loaded")
            << "INSERT INTO Cabinets (SpeakerId, SourceGroupId, PositionIndex, OrderIndex) SELECT 6, SourceGroupId, "
               "1, 1 FROM SourceGroups WHERE Type = 5"
            << Trevalo::ReturnWarningResolved << "unused amplifier channels: the series 'Obsidian' is not loaded"
            << "" << true;
        QTest::newRow("unused channel of a monitor model that is not loaded")
            << "INSERT INTO Cabinets (SpeakerId, SourceGroupId, PositionIndex, OrderIndex) SELECT 37, SourceGroupId, "
               "1, 1 FROM SourceGroups WHERE Type = 5"
            << Trevalo::ReturnWarningResolved << "unused amplifier channels: the series 'Monitors' is not loaded"
            << "" << true;
        // Differs from the two rows above only in the SpeakerId: 99 belongs to no pseudo model, so
        // the read gives no warning and counts no unread group.
        QTest::newRow("unused-channels rows of no pseudo model are ignored")
            << "INSERT INTO Cabinets (SpeakerId, SourceGroupId, PositionIndex, OrderIndex) SELECT 99, SourceGroupId, "
               "1, 1 FROM SourceGroups WHERE Type = 5"
            << Trevalo::ReturnSuccess << ""
            << "" << true;
        // The inserted row gets an id of its own. The id of the first row has to survive, which
        // the last column demands.
        QTest::newRow("a second unused-channels row is not read")
            << "INSERT INTO SourceGroups (Type, Name, OrderIndex) VALUES (5, 'Spare', -1)"
            << Trevalo::ReturnWarningResolved
            << "unused amplifier channels: the file holds a further group of this kind"
            << "" << true;
        // Newer versions are refused by the project before the groups are
        // read; these are older ones that no reader knows.
        QTest::newRow("group table version 1")
            << "UPDATE TableVersions SET VersionMajor = 1 WHERE Name = 'SourceGroups'"
            << Trevalo::ReturnWrongTableVersion << "Invalid version of source group table."
            << "" << true;
        QTest::newRow("additional data version 0")
            << "UPDATE TableVersions SET VersionMajor = 0 WHERE Name = 'SourceGroupsAdditionalData'"
            << Trevalo::ReturnWrongTableVersion << "Invalid version of a source group related table."
            << "" << true;
    }

    void reopenAfterOneStoredChange()
    {
        QFETCH(QString, statement);
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(QString, leftOut);
        QFETCH(bool, unusedIdKept);
        QStringList saved;
        // Each data row gets a newly written file, so the statements never add up.
        const QString path = SavedProject(QStringLiteral("Changed.kvpr"), &saved);
        QVERIFY(!path.isEmpty());
        {
            // The block ends the SqlFile before the project opens the same file.
            SqlFile file(path);
            QVERIFY(file.Exec(statement));
        }
        ProjectFixture reopened;
        SourceGroupsManager* manager = reopened.project.GetSourceGroupsManager();
        const Trevalo::ReturnData read = reopened.project.ReadDatabaseFile(path);
        QVERIFY2(read.code == code, qPrintable(read.message));
        // Rows that expect success have an empty message, which any text contains; for them only
        // the code counts.
        QVERIFY2(read.message.contains(message), qPrintable(read.message));
        // A refused file leaves no list to compare, so the last two columns of such rows are not
        // used.
        if (code < 0)
            return;
        if (code > 0)
            QVERIFY2(read.message.contains(QLatin1String("could not be read")), qPrintable(read.message));

        QStringList expected = saved;
        // The removal happens inside the check. A pattern without a match gives an empty string
        // from value(0), which removes nothing, so the result is 0 instead of 1 and the test fails
        // rather than comparing the full list.
        if (!leftOut.isEmpty())
            QCOMPARE(expected.removeAll(expected.filter(QRegularExpression(leftOut)).value(0)), 1);
        const QStringList now = Describe(*manager);
        QCOMPARE(now.size(), expected.size());
        // The last line is left out because the unused-channels group may have a new id. With
        // 'Subs' gone, for example, six lines remain and the first five must match exactly.
        QCOMPARE(now.mid(0, now.size() - 1), expected.mid(0, expected.size() - 1));
        QVERIFY(now.last().startsWith(QLatin1String("5 ")));
        const quint64 unusedId = manager->GetUnusedChannelsGroup()->GetUniqueId();
        QVERIFY(unusedId != 0);
        // The id must also lead back to the same object, which matters most when the group got a
        // new id because its row was missing.
        QCOMPARE(manager->GetSourceGroup(unusedId), Group(manager->GetUnusedChannelsGroup()));
        if (unusedIdKept)
            QCOMPARE(now.last(), expected.last());
        // Every warning in the table concerns one group, so one unread group is expected even
        // where the group itself opened and only its channel or a second row was left out.
        QCOMPARE(manager->GetUnreadSourceGroups().size(), code == 0 ? 0 : 1);
        if (code == 0)
            return;

        // Saving over the file asks first; the default answer keeps it.
        const QByteArray before = FileDigest(path);
        const Trevalo::ReturnData refused = reopened.project.WriteToFile(path);
        QCOMPARE(refused.code, -3);
        QCOMPARE(FileDigest(path), before);
        QVERIFY(reopened.application.m_messageBoxes.last().contains(message));

        // The answer has to be set before the save that asks for it.
        reopened.application.m_messageBoxAnswers = {ApplicationExtended_Interface::ButtonYes};
        QVERIFY(!reopened.project.WriteToFile(path).IsError());
        ProjectFixture again;
        // The save replaced the file with what the project holds, so the rows that caused the
        // warning are gone and the second read reports nothing.
        QCOMPARE(again.project.ReadDatabaseFile(path).code, 0);
        const QStringList reread = Describe(*again.project.GetSourceGroupsManager());
        QCOMPARE(reread.mid(0, reread.size() - 1), expected.mid(0, expected.size() - 1));
        QVERIFY(reread.last().startsWith(QLatin1String("5 ")));
    }

    // What the open keeps of a crafted file, a save writes: rows it does
    // not read are named in its warning, rows it repairs too, and rows whose
    // meaning is not clear refuse the file, naming the table.
    void craftedRowsOpenAsTheSaveWritesThem_data()
    {
        // Selects the statements by the kind of a form in CraftedProjectRowForms, so both
        // spellings have to agree. The messages are matched as a part of the whole text, which is
        // why some of them stop at a colon.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("cabinet rows that open no position are named")
            << "cabinets-without-position" << Trevalo::ReturnWarningResolved
            << "10000 cabinet row(s) of 'Main' with an unexpected order index were left out: ";
        QTest::newRow("slot rows beyond the ten slots are named")
            << "slot-numbers-beyond-the-slots" << Trevalo::ReturnWarningResolved
            << "2 Beamcraft slot row(s) of 'Main' with a slot number outside 1 to 10 were left out: ";
        // Two rows for one slot leave open which of them is valid, so the open picks neither and
        // refuses. The next row checks the same for the second array of a pair.
        QTest::newRow("every slot row numbered 1 refuses the file")
            << "every-slot-numbered-one" << Trevalo::ReturnDatabaseFileMissing
            << "The table 'BeamcraftSlots' is damaged: it holds more than one row for the slot 1 of the array";
        QTest::newRow("a slot row numbered twice in the partner refuses the file")
            << "partner-slot-numbered-twice" << Trevalo::ReturnDatabaseFileMissing
            << "The table 'BeamcraftSlots' is damaged: it holds more than one row for the slot 1 of the array";
        QTest::newRow("a selected slot the array does not have becomes slot 1")
            << "selected-slot-beyond-the-slots" << Trevalo::ReturnWarningResolved
            << "The array 'Main' selected the Beamcraft slot 2147483647, which it does not have; slot 1 is selected.";
        QTest::newRow("every group naming the first as its partner refuses the file")
            << "every-group-naming-the-first" << Trevalo::ReturnDatabaseFileMissing
            << "The table 'SourceGroups' is damaged: ";
        QTest::newRow("a partner row without its flag is read as the partner")
            << "partner-without-its-flag" << Trevalo::ReturnWarningResolved
            << "is read as the partner of the array 'Main', which names it";
        QTest::newRow("a second array that no array names is named")
            << "partner-no-array-names" << Trevalo::ReturnWarningResolved
            << "is stored as the second array of a pair that no array names, and was left out.";
        // Expects the same message as the row before: once the array names an id without a row, no
        // array names the row of its former partner any more.
        QTest::newRow("a partner id of no row gives an empty partner that saves")
            << "partner-of-no-row" << Trevalo::ReturnWarningResolved
            << "is stored as the second array of a pair that no array names, and was left out.";
        // The read succeeds without a message, so the id given to the slot shows only in Content,
        // which must be the same after the save and the second read.
        QTest::newRow("a slot without a row takes an id that no row holds")
            << "slot-row-missing-read-first" << Trevalo::ReturnSuccess << "";
    }

    void craftedRowsOpenAsTheSaveWritesThem()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QFETCH(QString, message);
        const QString path = SavedProject(QStringLiteral("Crafted.kvpr"));
        QVERIFY(!path.isEmpty());
        QStringList statements;
        for (const CraftedProjectRows& form : CraftedProjectRowForms())
        {
            if (kind == QLatin1String(form.kind))
                statements = form.statements;
        }
        // Fails when no form has the wanted kind. Otherwise a misspelt kind would open an
        // unchanged file.
        QVERIFY(!statements.isEmpty());
        {
            SqlFile file(path);
            for (const QString& statement : statements)
                QVERIFY(file.Exec(statement));
        }

        ProjectFixture opened;
        const Trevalo::ReturnData read = opened.project.ReadDatabaseFile(path);
        QVERIFY2(read.code == code, qPrintable(read.message));
        QVERIFY2(read.message.contains(message), qPrintable(read.message));
        if (code < 0)
            return;
        if (code > 0)
            QVERIFY2(read.message.startsWith(QLatin1String("Some rows of the project file were left out or repaired")),
                qPrintable(read.message));
        // Taken after the rows were left out or repaired and before the save, so it is the state
        // the second file has to reproduce.
        const QStringList content = Content(*opened.project.GetSourceGroupsManager());

        // A different name keeps the crafted file as it is and avoids the question asked when
        // saving over a file with unread groups. The name is the same for each data row, hence the
        // removal.
        const QString again = m_dir.filePath(QStringLiteral("Crafted again.kvpr"));
        QFile::remove(again);
        const Trevalo::ReturnData saved = opened.project.WriteToFile(again);
        QVERIFY2(!saved.IsError(), qPrintable(saved.message));
        ProjectFixture reopened;
        const Trevalo::ReturnData reread = reopened.project.ReadDatabaseFile(again);
        // Code 0 is required even if the first read warned: a repair has to be written out, so
        // that it is not needed again at the next open.
        QVERIFY2(reread.code == 0, qPrintable(reread.message));
        QCOMPARE(Content(*reopened.project.GetSourceGroupsManager()), content);
    }

    void projectWithOnlyAmplifierGroupsOpensWithNothingSelected()
    {
        // Only this test uses the name, and it writes the file once, so there is no earlier file
        // to remove.
        const QString path = m_dir.filePath(QStringLiteral("Amplifiers.kvpr"));
        {
            ProjectFixture fixture;
            fixture.project.GetSourceGroupsManager()->AddSourceGroup(Trevalo::SourceGroupAdditionalAmplifier);
            // There is no amplifier and so no unused channel to leave out; the save must succeed
            // without the warning SavedProject gets.
            QCOMPARE(fixture.project.WriteToFile(path).code, Trevalo::ReturnSuccess);
        }
        ProjectFixture reopened;
        SourceGroupsManager* manager = reopened.project.GetSourceGroupsManager();
        // Connected before the read, because the selection signal is sent while the file is being
        // opened.
        QSignalSpy selected(manager, &SourceGroupsManager::SourcesSelected);
        QCOMPARE(reopened.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);
        QCOMPARE(manager->GetAdditionalAmplifierGroups().size(), 1);
        QVERIFY(manager->GetSelectedSources().isEmpty());
        QVERIFY(!manager->GetSelectedSourceForAlignment());
        QCOMPARE(manager->GetCurrentSourceGroupSelectionType(), SelectionNone);
        // The number of signals is left open; what counts is that the last one carries an empty
        // list. The check also keeps last() from being called on an empty spy.
        QVERIFY(selected.count() >= 1);
        QVERIFY(selected.last().first().value<QList<Group>>().isEmpty());
    }
};

// Q_OBJECT is used in a source file here, so the generated moc code has to be included below,
// after the class it refers to.
QTEST_MAIN(TestSourceGroupsSaveOpen)
#include "tst_sourcegroupssaveopen.moc"
