/*
 * Checks that a main array keeps its values through the places it is stored: the project's SQLite
 * file, the XML element and the exported array file. The tests set values on an array, write it,
 * then read it into a fresh fixture or a fresh array, and compare both the values and the stored
 * text or rows. A second reader that shares nothing with the array code, plain SQL or xmllint,
 * confirms what really lies in the file. The other half feeds damaged, newer or missing input and
 * checks that the read fails, names its cause and leaves the array as it was. The files lie in one
 * temporary directory shared by the test object, so a test removes its file or writes it anew
 * before relying on it.
 */
#include "../projectfile/ProjectFileFixture.h"
#include "SourceGroupTestSupport.h"

#include "Devices/Controller/DevicesManager.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Project/Data/ProjectSettings.h"
#include "Mechanics/Data/RiggingHardwareDescriptor.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupDocument.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"

#include <QProcess>
#include <QScopeGuard>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/inotify.h>
#include <unistd.h>

using namespace TestSupport;

namespace
{
using Array = QSharedPointer<MainArrayController>;

// A main array the project's manager made and lists.
Array AddMainArray(ProjectFixture& fixture)
{
    // The manager hands back the general source group type. The dynamic cast gives a null pointer
    // if the group is of another kind, which is why several callers verify the result before using
    // it.
    return qSharedPointerDynamicCast<MainArrayController>(
        fixture.project.GetSourceGroupsManager()->AddSourceGroup(Trevalo::SourceGroupMainArray));
}

// Gives the first listed main array, or a null pointer when the project has none. Calling first()
// on an empty list would end the whole run, while a null result only fails the QVERIFY of the
// calling test.
Array FirstMainArray(TrevaloProject& project)
{
    const auto arrays = project.GetSourceGroupsManager()->GetMainArrays(true);
    return arrays.isEmpty() ? Array() : arrays.first();
}

// Every row of the tables a main array writes, read with plain SQL through
// a connection of its own, one line per row in a stable order.
QStringList StoredRows(const QString& path)
{
    QStringList rows;
    // A named connection leaves the application's own connections alone. The same name can be used
    // again by the next call because the connection is removed at the end.
    const QString name = QStringLiteral("plain-reader");
    {
        // The inner block matters: the database object and its queries must be gone before
        // removeDatabase() runs, or Qt warns that the connection is still in use and the queries
        // stop working.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        if (!database.open())
            return {QStringLiteral("cannot open")};
        // Of a frame only its settings: the pick-point coordinates follow
        // from its model, which a series-less test array lacks on reading.
        const QList<QPair<QString, QString>> tables = {{QStringLiteral("SourceGroups"), QStringLiteral("*")},
            {QStringLiteral("SourceGroupsAdditionalData"), QStringLiteral("*")},
            {QStringLiteral("FlyingFrames"),
                QStringLiteral("FlyingFrameId, Type, SourceGroupId, PositionIndex, FrameAngle, FrontPickPointHole, "
                               "RearPickPointHole, LoadBeamPosition")}};
        // The table name starts each line of the result, so a failed comparison shows at once
        // which table differs.
        for (const auto& [table, columns] : tables)
        {
            QSqlQuery query(database);
            // Sorting by the first selected column makes the result independent of the order in
            // which the rows were written, so two files can be compared line by line.
            if (!query.exec(QStringLiteral("SELECT %1 FROM '%2' ORDER BY 1").arg(columns, table)))
                return {QStringLiteral("cannot read ") + table};
            while (query.next())
            {
                QStringList values;
                for (int i = 0; i < query.record().count(); ++i)
                {
                    // The change date is the moment of the save; the rest
                    // are mechanics results, stored for other readers and
                    // computed afresh after opening.
                    static const QStringList skipped = {QStringLiteral("RemarkableChangeDate"),
                        QStringLiteral("TotalWeight"), QStringLiteral("FrontPickPointWeight"),
                        QStringLiteral("RearPickPointWeight"), QStringLiteral("FrontPickPointWeightZeroDegrees"),
                        QStringLiteral("RearPickPointWeightZeroDegrees"), QStringLiteral("HeightLowestEdge"),
                        QStringLiteral("MaxLoadTension"), QStringLiteral("MaxLoadTensionBGV"),
                        QStringLiteral("MaxLoadCompression"), QStringLiteral("MaxLoadCompressionBGV")};
                    if (skipped.contains(query.record().fieldName(i)))
                        continue;
                    // A column becomes text such as HorizontalAiming=12.5. A NULL gives nothing
                    // after the equals sign, so it looks the same here as an empty text.
                    values.append(query.record().fieldName(i) + QLatin1Char('=') + query.value(i).toString());
                }
                rows.append(table + QLatin1Char(' ') + values.join(QLatin1Char(' ')));
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// A slot's venue session is the moment its own object last saw the venue
// change: another array object reading the same element has its own.
QString WithoutVenueSessions(QString text)
{
    // The pattern starts with the blank before the attribute, so the attribute goes together with
    // its separator and the remaining text matches that of an element without it. The text is
    // taken by value, so the caller's string keeps its sessions.
    return text.replace(QRegularExpression(QStringLiteral(" VenueSessionId=\"\\d+\"")), QString());
}

// Returns the first column of the first row the statement gives. If the file cannot be opened, the
// statement fails or no row matches, the result is an invalid QVariant, which converts to 0.
// Callers therefore compare with a value other than 0, or check for more than 0, so that a failed
// query cannot pass.
QVariant PlainValue(const QString& path, const QString& statement)
{
    QVariant value;
    const QString name = QStringLiteral("plain-value");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        if (database.open())
        {
            QSqlQuery query(database);
            if (query.exec(statement) && query.next())
                value = query.value(0);
        }
    }
    // Placed after the block for the same reason as in StoredRows(): no database or query object
    // may still use the connection.
    QSqlDatabase::removeDatabase(name);
    return value;
}
} // namespace

// Each test builds its own project fixtures, so the tests share no project state, only the
// directory. Tests with a _data() function run once per row and use the same file name in every
// row.
class TestMainArrayFiles : public QObject
{
    Q_OBJECT

private:
    // Removed from disk together with the test object, so the written files last for the whole run
    // and disappear afterwards.
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // A failure in initTestCase() keeps Qt Test from running any of the test functions, so an
        // unusable directory shows as one clear failure and not as many unrelated ones.
        QVERIFY(m_dir.isValid());
        RegisterSourceGroupMetaTypes();
    }

    // A pair without cabinets: its own columns and its frame's settings
    // survive a save and reopen, and a second save writes the same rows.
    void pairKeepsEveryValueThroughTheProjectFile()
    {
        // The first file comes from the array as set up here, the second from the array read back
        // out of the first file. Equal rows in both mean that reading and writing lose nothing
        // between them.
        const QString first = m_dir.filePath(QStringLiteral("pair.kvpr"));
        const QString second = m_dir.filePath(QStringLiteral("pair-again.kvpr"));
        QFile::remove(first);
        QFile::remove(second);
        {
            ProjectFixture fixture;
            const Array array = AddMainArray(fixture);
            QVERIFY(array);
            array->SetName(QStringLiteral("Main"));
            array->SetPair(true);
            QVERIFY(array->GetNext());
            array->SetHorizontalAngle(12.5);
            array->SetBeamcraftEnabled(true, /*clearSettings=*/false);
            array->SetCurrentBeamcraftSlotIndex(3);
            array->SetPhaseResponseTestPointIndex(7);
            RiggingHardware* frame = array->GetFlyingFrame();
            QVERIFY(frame);
            // The model is a local of this block and is destroyed before the fixture, which was
            // declared earlier. The frame is given only its address, so the frame must let go of
            // it before the block ends.
            RiggingHardwareDescriptor model(
                QStringLiteral(TREVALO_TEST_SOURCE_DIR "/../mechanics/data/frame.json"), nullptr);
            frame->SetDescriptor(&model, RiggingObject_Interface::RiggingObjectType(2));
            frame->SetVerticalAngle(-3.5);
            frame->SetRearPickpointHole(3);
            frame->SetFrontPickpointHole(1);
            // The holes are read back before saving. Otherwise a value the frame had not taken in
            // the first place would look like a loss in the file.
            QCOMPARE(frame->GetFrontPickpointHole(), 1);
            QCOMPARE(frame->GetRearPickpointHole(), 3);
            const Trevalo::ReturnData saved = fixture.project.WriteToFile(first);
            QVERIFY2(!saved.IsError(), qPrintable(saved.message));
            // Detaches the frame from the local model before that model is destroyed. This has to
            // come after the save, since the frame's settings are written while the model is set.
            frame->SetDescriptor(nullptr, RiggingObject_Interface::RiggingObjectType(2));
        }
        // Plain SQL sees the stored values in their units.
        QCOMPARE(PlainValue(first,
                     QStringLiteral("SELECT HorizontalAiming FROM SourceGroupsAdditionalData JOIN SourceGroups USING "
                                    "(SourceGroupId) WHERE Name = 'Main' AND NextSourceGroupId > 0"))
                     .toDouble(),
            12.5);
        // The array counts slots from 0 and the column counts from 1, so index 3 is stored as 4.
        // The condition on NextSourceGroupId picks the pair's first array, the one that points to
        // a partner.
        QCOMPARE(PlainValue(first,
                     QStringLiteral("SELECT SelectedBeamcraftSlotNumber FROM SourceGroupsAdditionalData JOIN "
                                    "SourceGroups USING (SourceGroupId) WHERE NextSourceGroupId > 0"))
                     .toInt(),
            4);
        // A pair takes two rows, and only the partner's row is marked as having a previous array.
        QCOMPARE(PlainValue(first, QStringLiteral("SELECT COUNT(*) FROM SourceGroupsAdditionalData WHERE HasPrevious"))
                     .toInt(),
            1);
        // The test sets no compression force. The column then holds -1, and the reopened array
        // further down must report DefaultCompressionForce.
        QCOMPARE(PlainValue(first, QStringLiteral("SELECT CompressionForce FROM SourceGroupsAdditionalData LIMIT 1"))
                     .toDouble(),
            -1.0);

        // A second fixture starts from an empty project, so each value checked from here on can
        // only have come from the file.
        ProjectFixture reopened;
        const Trevalo::ReturnData read = reopened.project.ReadDatabaseFile(first);
        QVERIFY2(read.code == 0, qPrintable(read.message));
        const Array array = FirstMainArray(reopened.project);
        QVERIFY(array);
        // The pair is stored as two rows but listed once. The partner is reached through GetNext()
        // and not as an entry of its own.
        QCOMPARE(reopened.project.GetSourceGroupsManager()->GetMainArrays(true).size(), 1);
        QCOMPARE(array->GetName(), QStringLiteral("Main"));
        QVERIFY(array->GetNext());
        QVERIFY(array->GetNext()->HasPrevious());
        QCOMPARE(array->GetHorizontalAngle(), 12.5);
        // The partner aims to the other side: 12.5 degrees on the first array become -12.5 on its
        // partner. The mirror flags checked below differ in the same way.
        QCOMPARE(array->GetNext()->GetHorizontalAngle(), -12.5);
        QVERIFY(array->IsBeamcraftEnabled());
        QCOMPARE(array->GetCurrentBeamcraftSlotIndex(), 3);
        QCOMPARE(array->GetCompressionForce(), MainArrayController::DefaultCompressionForce);
        QCOMPARE(array->GetMirror(), false);
        QCOMPARE(array->GetNext()->GetMirror(), true);
        QVERIFY(array->GetFlyingFrame());
        QCOMPARE(array->GetFlyingFrame()->GetVerticalAngle(), -3.5);
        QCOMPARE(array->GetFlyingFrame()->GetFrontPickpointHole(), 1);
        QCOMPARE(array->GetFlyingFrame()->GetRearPickpointHole(), 3);

        const Trevalo::ReturnData again = reopened.project.WriteToFile(second);
        QVERIFY2(!again.IsError(), qPrintable(again.message));
        const QStringList before = StoredRows(first);
        const QStringList after = StoredRows(second);
        // Guards the comparison that follows. StoredRows() answers an unreadable file with a
        // single line, and two such answers would be equal. The pair alone gives two source group
        // rows and two rows of additional data, and its flying frame at least one more.
        QVERIFY(before.size() >= 5);
        QCOMPARE(after, before);
    }

    // The partner's change date is stored 1 ms after its first array's,
    // also when the partner's own date had drifted.
    void partnerIsStoredOneMillisecondLater()
    {
        const QString path = m_dir.filePath(QStringLiteral("dates.kvpr"));
        QFile::remove(path);
        ProjectFixture fixture;
        const Array array = AddMainArray(fixture);
        QVERIFY(array);
        array->SetPair(true);
        // A fixed moment instead of the current time keeps the expected difference independent of
        // when the test runs.
        const QDateTime date = QDateTime::fromMSecsSinceEpoch(1700000000000LL, Qt::UTC);
        array->SetRemarkableChangeDate(date);
        // Moves the partner a minute before the first array. If the save stored the partner's own
        // date, the difference read below would be -60000 and not 1.
        array->GetNext()->SetRemarkableChangeDate(date.addSecs(-60));
        QVERIFY(!fixture.project.WriteToFile(path).IsError());
        // The table is joined with itself: a is the array that names a partner and b is that
        // partner. The column holds milliseconds, so the difference must be exactly 1.
        QCOMPARE(PlainValue(path,
                     QStringLiteral("SELECT b.RemarkableChangeDate - a.RemarkableChangeDate FROM SourceGroups a JOIN "
                                    "SourceGroups b ON b.SourceGroupId = a.NextSourceGroupId"))
                     .toLongLong(),
            1LL);
        // Saving corrects the partner in memory as well, so the open project and the file agree on
        // the date.
        QCOMPARE(array->GetNext()->GetRemarkableChangeDate(), date.addMSecs(1));
    }

    // The element of a pair, written, read into a fresh array and written
    // again, is the same text; an outside XML reader sees both elements.
    void pairKeepsEveryValueThroughXmlAndTheArrayFile()
    {
        ProjectFixture fixture;
        const auto services = fixture.project.GetProjectServiceProvider();
        // The array is created directly and not through the manager, so it belongs to this test
        // alone and is not listed in the project.
        auto array = Array::create(&fixture.application, services, true);
        array->SetName(QStringLiteral("Main"));
        array->SetPair(true);
        array->SetHorizontalAngle(-7.25);
        array->SetBeamcraftEnabled(true, /*clearSettings=*/false);
        array->SetCurrentBeamcraftSlotIndex(2);
        array->SetPhaseResponseTestPointIndex(5);
        array->SetMute(true);
        array->GetFlyingFrame()->SetVerticalAngle(4.5);
        QDomDocument document;
        QVERIFY(SourceGroupDocument::Build(array.data(), document));
        // The indent of 1 must be the same wherever this text is compared below, because the
        // comparison is made on plain text including its white space.
        const QString written = document.toString(1);

        const QString path = m_dir.filePath(QStringLiteral("Main.kvea"));
        QVERIFY(array->ExportToFile(path));
        // Starts xmllint once per expression and returns what it prints. Trimming removes the line
        // end after the result. If the program cannot be started the answer is an empty text,
        // which fails the comparison without saying why.
        const auto xpath = [&](const QString& expression) {
            QProcess lint;
            lint.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expression, path});
            lint.waitForFinished();
            return QString::fromUtf8(lint.readAllStandardOutput()).trimmed();
        };
        // Checked before the first expression is evaluated, so that a machine without the program
        // gets a message telling what to install.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty(),
            "xmllint is not installed (libxml2-utils; scripts/install-deps.sh installs it)");
        // The file holds one element for each half of the pair. The checks that follow tell them
        // apart by position: the first aims at -7.25 degrees, the second at 7.25.
        QCOMPARE(xpath(QStringLiteral("count(//MainArray)")), QStringLiteral("2"));
        QCOMPARE(xpath(QStringLiteral("string(//MainArray[1]/@Mono)")), QStringLiteral("0"));
        QCOMPARE(xpath(QStringLiteral("string(//MainArray[1]/@HorizontalAiming)")), QStringLiteral("-7.25"));
        QCOMPARE(xpath(QStringLiteral("string(//MainArray[2]/@HorizontalAiming)")), QStringLiteral("7.25"));
        // The XML keeps the index as the array counts it, from 0. The project file's column counts
        // the same slots from 1.
        QCOMPARE(xpath(QStringLiteral("string(//MainArray[1]/@BeamcraftSlotIndex)")), QStringLiteral("2"));
        QCOMPARE(xpath(QStringLiteral("string(//MainArray[1]/@Mounting)")), QStringLiteral("flown"));
        QCOMPARE(xpath(QStringLiteral("count(//MainArray[1]/FlyingFrame)")), QStringLiteral("1"));

        // Only the first of the two elements is handed to the fresh array. Its partner, with the
        // opposite angle, must come from reading this one element.
        const QDomElement first = document.documentElement().firstChildElement(QStringLiteral("MainArray"));
        QVERIFY(!first.isNull());
        auto reread = Array::create(&fixture.application, services, true);
        QVERIFY(reread->Read(first, false, 6));
        QVERIFY(reread->GetNext());
        QCOMPARE(reread->GetHorizontalAngle(), -7.25);
        QCOMPARE(reread->GetNext()->GetHorizontalAngle(), 7.25);
        QCOMPARE(reread->GetPhaseResponseTestPointIndex(), 5);
        QVERIFY(reread->GetMute());
        QCOMPARE(reread->GetFlyingFrame()->GetVerticalAngle(), 4.5);
        QDomDocument again;
        QVERIFY(SourceGroupDocument::Build(reread.data(), again));
        // Both texts lose their session numbers, because the two arrays are different objects.
        // Everything else must match character for character.
        QCOMPARE(WithoutVenueSessions(again.toString(1)), WithoutVenueSessions(written));

        // The same comparison again by way of the exported file, which also covers what
        // ImportFromFile() does around the reading of the element.
        auto imported = Array::create(&fixture.application, services, true);
        QString reason;
        QVERIFY2(imported->ImportFromFile(path, reason), qPrintable(reason));
        QDomDocument fromFile;
        QVERIFY(SourceGroupDocument::Build(imported.data(), fromFile));
        QCOMPARE(WithoutVenueSessions(fromFile.toString(1)), WithoutVenueSessions(written));
    }

    // An import reads its file once: its check, its trial read and the
    // read into the array take the same bytes (each open counted by the
    // system as it happens, whoever opens).
    void anImportOpensItsFileOnce()
    {
        ProjectFixture fixture;
        const auto services = fixture.project.GetProjectServiceProvider();
        auto array = Array::create(&fixture.application, services, true);
        array->SetName(QStringLiteral("Once"));
        const QString path = m_dir.filePath(QStringLiteral("Once.kvea"));
        QVERIFY(array->ExportToFile(path));

        // The watch is set up after the export, whose own opening of the file would otherwise be
        // counted. IN_NONBLOCK lets the reading loop below end once no event is left, where a
        // blocking read would wait forever.
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        // A failing QVERIFY returns from the function at once, so the descriptor is closed by a
        // guard and not by a last statement.
        const auto closed = qScopeGuard([watch] { ::close(watch); });
        // The closes too: the system folds an event into the one before it
        // while that is unread and alike.
        QVERIFY(::inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_OPEN | IN_CLOSE) >= 0);
        auto imported = Array::create(&fixture.application, services, true);
        QString reason;
        QVERIFY2(imported->ImportFromFile(path, reason), qPrintable(reason));
        QCOMPARE(imported->GetName(), QStringLiteral("Once"));

        int opens = 0;
        // The kernel fills the buffer with inotify_event records that are then read in place, so a
        // plain char array needs their alignment.
        alignas(inotify_event) char buffer[4096];
        for (ssize_t read = ::read(watch, buffer, sizeof(buffer)); read > 0;
             read = ::read(watch, buffer, sizeof(buffer)))
        {
            // One read can return several events one after the other, so the inner loop walks
            // through the bytes that were read and the outer one asks for more.
            for (ssize_t at = 0; at < read;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                opens += (event->mask & IN_OPEN) ? 1 : 0;
                // An event is its fixed header followed by len bytes of name. Stepping by the
                // header alone would land inside the name whenever there is one.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        QCOMPARE(opens, 1);
    }

    // The Mono attribute decides about the partner in both directions: 1 removes the one that
    // SetPair() made, 0 makes one again on the same array. The last read checks that an unreadable
    // number makes Read() return false.
    void monoElementDropsThePartner()
    {
        ProjectFixture fixture;
        auto array = Array::create(&fixture.application, fixture.project.GetProjectServiceProvider(), true);
        array->SetPair(true);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("MainArray"));
        element.setAttribute(QStringLiteral("Mono"), QStringLiteral("1"));
        document.appendChild(element);
        QVERIFY(array->Read(element, false, 6));
        QVERIFY(!array->GetNext());
        // A pair's element read alone keeps the partner it makes.
        element.setAttribute(QStringLiteral("Mono"), QStringLiteral("0"));
        QVERIFY(array->Read(element, false, 6));
        QVERIFY(array->GetNext());
        // A force that is no number fails the read.
        element.setAttribute(QStringLiteral("CompressionForce"), QStringLiteral("abc"));
        QVERIFY(!array->Read(element, false, 3));
    }

    // The content is what the file holds, and an empty content means that no file is written at
    // all. The cause is only a part of the expected message, so its remaining wording is free to
    // change.
    void refusedArrayFileNamesItsCause_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("cause");
        QTest::newRow("missing") << QByteArray() << "does not exist";
        QTest::newRow("not XML") << QByteArray("no array here") << "not a valid array file";
        QTest::newRow("no array element")
            << QByteArray("<MainArrays Version=\"6\"><Other/></MainArrays>") << "holds no array";
        // The element itself is well formed and readable. Only the version, one above the 6 in the
        // other files written here, makes the import refuse it.
        QTest::newRow("newer format") << QByteArray("<MainArrays Version=\"7\"><MainArray Name=\"New\"/></MainArrays>")
                                      << "version 7";
    }

    // The array gets a name and an angle before the import. Both must still be there afterwards,
    // so a refusal may not touch the array at all.
    void refusedArrayFileNamesItsCause()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, cause);
        const QString path = m_dir.filePath(QStringLiteral("refused.kvea"));
        QFile::remove(path);
        // The rows share one path and the previous row's file was removed above. Skipping the
        // write therefore leaves the path without a file for the missing case.
        if (!content.isEmpty())
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        ProjectFixture fixture;
        auto array = Array::create(&fixture.application, fixture.project.GetProjectServiceProvider(), true);
        array->SetName(QStringLiteral("Kept"));
        array->SetHorizontalAngle(3.0);
        QString reason;
        QVERIFY(!array->ImportFromFile(path, reason));
        QVERIFY2(reason.contains(cause), qPrintable(reason));
        QCOMPARE(array->GetName(), QStringLiteral("Kept"));
        QCOMPARE(array->GetHorizontalAngle(), 3.0);
    }

    // A pair's element that fails part-way through its read: the array
    // keeps its name, values and partnerless state, and the cause is named.
    void damagedElementLeavesTheArrayAsItWas_data()
    {
        // The damage is inserted at the end of the start tag of the first MainArray element, so a
        // row can add attributes or, as the one with the box does, close the tag early.
        QTest::addColumn<QString>("damage");
        QTest::newRow("force that is no number") << "CompressionForce=\"abc\"";
        QTest::newRow("slot index that is no number") << "BeamcraftEnabled=\"1\" BeamcraftSlotIndex=\"x\"";
        // The leading bracket ends the start tag, and the bracket after the placeholder ends the
        // Box element. The result is a MainArray that contains <Box Name="Retired"/>.
        QTest::newRow("boxes of no loaded series") << "><Box Name=\"Retired\"/";
        QTest::newRow("inclinometer and Beamcraft of a damaged element")
            << "TiltmarkEnabled=\"1\" BeamcraftEnabled=\"1\" CompressionForce=\"abc\"";
    }

    void damagedElementLeavesTheArrayAsItWas()
    {
        QFETCH(QString, damage);
        const QString path = m_dir.filePath(QStringLiteral("damaged.kvea"));
        QFile::remove(path);
        {
            // The block closes the file, which writes out its buffered content before the import
            // opens it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Next to the damage the element carries valid values that differ from the array's
            // own: an angle of 9 against 3, mute on and a partner. If the import applied these
            // before it met the damage, the checks below would see them.
            file.write(QStringLiteral("<!DOCTYPE Trevalo><MainArrays Version=\"6\">"
                                      "<MainArray Name=\"Damaged\" Mono=\"0\" HorizontalAiming=\"9\" Mute=\"1\" %1>"
                                      "</MainArray><MainArray Name=\"Damaged\" Mono=\"0\"/></MainArrays>")
                           .arg(damage)
                           .toUtf8());
        }
        ProjectFixture fixture;
        DevicesManager* devices = fixture.project.GetDevicesManager();
        // Counted before the array is created, so neither the array nor the failed import may
        // leave a device behind.
        const int devicesBefore = devices->GetDevices().size();
        const QSharedPointer<ProjectSettings> settings =
            fixture.project.GetProjectServiceProvider()->GetProjectSettings();
        // Both project settings start switched off. A damaged element that asks for them must not
        // leave them on once its read has failed.
        settings->EnableTiltmark(false);
        settings->EnableBeamcraft(false);
        auto array = Array::create(&fixture.application, fixture.project.GetProjectServiceProvider(), true);
        array->SetName(QStringLiteral("Kept"));
        array->SetHorizontalAngle(3.0);
        QString reason;
        QVERIFY(!array->ImportFromFile(path, reason));
        QVERIFY2(reason.contains(QStringLiteral("could not be read")), qPrintable(reason));
        QCOMPARE(array->GetName(), QStringLiteral("Kept"));
        QCOMPARE(array->GetHorizontalAngle(), 3.0);
        QVERIFY(!array->GetMute());
        QVERIFY(!array->GetNext());
        QCOMPARE(devices->GetDevices().size(), devicesBefore);
        QVERIFY(!settings->IsTiltmarkAvailable());
        QVERIFY(!settings->IsBeamcraftAvailable());
        // The cause is reported through the reason alone. The import opens no message box of its
        // own when it is refused.
        QVERIFY(fixture.application.m_messageBoxes.isEmpty());
    }

    // Pasting onto an array tries the element on a trial array first; the
    // trial leaves no inclinometer behind.
    void pasteOntoAnArrayMakesOneInclinometer()
    {
        ProjectFixture fixture;
        SourceGroupsManager* manager = fixture.project.GetSourceGroupsManager();
        DevicesManager* devices = fixture.project.GetDevicesManager();
        const Array source = AddMainArray(fixture);
        // Both arrays are made single, so that one array stands for at most one inclinometer and
        // the counts below can be read directly.
        source->SetPair(false);
        source->EnableTiltmark(true, /*withPartner=*/false);
        QDomDocument document;
        QVERIFY(SourceGroupDocument::Build(source.data(), document));
        const Array target = AddMainArray(fixture);
        target->SetPair(false);
        // At this point only the source has an inclinometer; the target has not been given one.
        QCOMPARE(devices->GetTiltmarkDevices().size(), 1);
        const SourceGroupDocument::Kind kind = SourceGroupDocument::KindOf(Trevalo::SourceGroupMainArray);
        // With asNew false the element goes into the given target and no further array is added.
        QVERIFY(manager->PasteSourceGroupFromMimeData(
            QLatin1String(kind.mimeType), SourceGroupDocument::ToClipboardData(document), /*asNew=*/false, target));
        QVERIFY(target->GetTiltmarkDevice());
        // One inclinometer belongs to the source and one to the target. One left over from the
        // trial array would make it three.
        QCOMPARE(devices->GetTiltmarkDevices().size(), 2);
    }

    // A stored inclinometer id that names no inclinometer fails the read.
    void missingInclinometerFailsTheRead()
    {
        const QString path = m_dir.filePath(QStringLiteral("tiltmark.kvpr"));
        QFile::remove(path);
        {
            ProjectFixture fixture;
            fixture.project.GetSourceGroupsManager()->AddSourceGroup(Trevalo::SourceGroupMainArray);
            QVERIFY(!fixture.project.WriteToFile(path).IsError());
        }
        {
            // The unchanged file is read first. It opens without an error, so the failure further
            // down can only come from the altered id.
            ProjectFixture reopened;
            QCOMPARE(reopened.project.ReadDatabaseFile(path).code, 0);
        }
        const QString name = QStringLiteral("plain-writer");
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(path);
            QVERIFY(database.open());
            QSqlQuery query(database);
            // Writes an id that none of the project's devices is expected to have into the rows of
            // the main arrays, leaving the rest of the file as it was.
            QVERIFY(query.exec(QStringLiteral("UPDATE SourceGroups SET TiltmarkId = 999999 WHERE Type = %1")
                                   .arg(int(Trevalo::SourceGroupMainArray))));
            // An UPDATE that matches no row still counts as successful. Without this check the
            // file could be unchanged and the test would look at the wrong thing.
            QVERIFY(query.numRowsAffected() >= 1);
        }
        QSqlDatabase::removeDatabase(name);
        ProjectFixture reopened;
        QVERIFY(reopened.project.ReadDatabaseFile(path).code != 0);
    }

    // The first layout of the old joint table stored the frame between
    // subwoofers and tops as a flying frame below the top position.
    void oldJointTableFrameTypesAreRemapped_data()
    {
        // A major version of -1 means that no version row is written for the old table. The
        // remapping is expected in one case alone: version 1.0 together with a position below the
        // top. The other rows change one condition at a time.
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("remapped");
        QTest::newRow("1.0, frame below the top") << 1 << 0 << 2 << true;
        QTest::newRow("1.0, frame at the top") << 1 << 0 << 1 << false;
        QTest::newRow("1.1, frame below the top") << 1 << 1 << 2 << false;
        QTest::newRow("no joint table") << -1 << 0 << 2 << false;
    }

    void oldJointTableFrameTypesAreRemapped()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, position);
        QFETCH(bool, remapped);
        const QString path = m_dir.filePath(QStringLiteral("joint.kvpr"));
        QFile::remove(path);
        {
            ProjectFixture fixture;
            const Array array = AddMainArray(fixture);
            QVERIFY(array);
            array->SetPair(false);
            // The same care as in the pair test: the model is local to the block, so the frame is
            // detached from it again after the save.
            RiggingHardwareDescriptor model(
                QStringLiteral(TREVALO_TEST_SOURCE_DIR "/../mechanics/data/frame.json"), nullptr);
            array->GetFlyingFrame()->SetDescriptor(&model, RiggingObject_Interface::RiggingObjectType(2));
            array->GetFlyingFrame()->SetVerticalAngle(-3.5);
            QVERIFY(!fixture.project.WriteToFile(path).IsError());
            array->GetFlyingFrame()->SetDescriptor(nullptr, RiggingObject_Interface::RiggingObjectType(2));
        }
        // The id is the frame's identity across the reopening. It is looked up by type 2, the type
        // given to the frame above.
        const qulonglong frameId =
            PlainValue(path, QStringLiteral("SELECT FlyingFrameId FROM FlyingFrames WHERE Type = 2")).toULongLong();
        // A lookup without a result converts to 0. Stopping here keeps the later id comparisons
        // from running against an id that no frame was stored under.
        QVERIFY(frameId > 0);
        {
            SqlFile file(path);
            QVERIFY(file.IsOpen());
            QVERIFY(file.Exec(QStringLiteral("UPDATE FlyingFrames SET PositionIndex = ?"), {position}));
            // Adding the version row makes the new file look as if it had come through the old
            // joint table. In the row with -1 the insertion is left out.
            if (major >= 0)
            {
                QVERIFY(file.Exec(
                    QStringLiteral("INSERT INTO TableVersions (Name, VersionMajor, VersionMinor) VALUES (?, ?, ?)"),
                    {QStringLiteral("CabinetsAndFlyingFrames"), major, minor}));
            }
        }
        ProjectFixture reopened;
        const Trevalo::ReturnData read = reopened.project.ReadDatabaseFile(path);
        QVERIFY2(read.code == 0, qPrintable(read.message));
        const Array array = FirstMainArray(reopened.project);
        QVERIFY(array);
        // The stored id must turn up in exactly one of two places: at the frame between subwoofers
        // and tops when the row was remapped, at the flying frame otherwise.
        QCOMPARE(array->GetFrameBetweenSubsAndTops()->GetUniqueId() == frameId, remapped);
        QCOMPARE(array->GetFlyingFrame()->GetUniqueId() == frameId, !remapped);
        // Only a flying frame reads its row.
        QCOMPARE(array->GetFlyingFrame()->GetVerticalAngle(), remapped ? 0.0 : -3.5);
    }

    // An empty name belongs to no open connection. Write() then answers with 0 and Read() with
    // false, and both print a warning.
    void unknownConnectionFailsWithAWarning()
    {
        ProjectFixture fixture;
        MainArrayController array(&fixture.application, fixture.project.GetProjectServiceProvider(), true);
        // The expected warning has to be announced before the call that prints it. One
        // announcement covers one message, so it is repeated for the read, and Qt Test fails the
        // function if an announced message does not come.
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression("Trying to serialize in unknown database connection in .* \\d+"));
        QCOMPARE(array.Write(QString(), false), quint64(0));
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression("Trying to serialize in unknown database connection in .* \\d+"));
        QVERIFY(!array.Read(QString()));
    }
};

// A class with Q_OBJECT that is declared in a source file needs its moc code included at the end
// of that same file, or the program does not link.
QTEST_MAIN(TestMainArrayFiles)
#include "tst_mainarrayfiles.moc"
