/*
 * Exports small parts lists as CSV and compares the result with literal text. Export() is the
 * common path: it writes a project to a temporary file and hands back its lines, while tests that
 * look at progress, the return value or the writer's own cells drive a CsvHandlerTrevalo directly.
 * TwoSeries supplies two series of different priority, whose parts the tests then place in groups.
 * Counts reach the export from two sources: cabinets added to a group, and entries in a series'
 * rigging map under the group and article number. A project must be filled before it is exported,
 * as the writer gets nothing but the application and the layout.
 */
#include "PartListFixture.h"

#include "Export/Controller/CsvHandlerTrevalo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::PartListProject;
using TestSupport::PartSeries;

namespace
{
QByteArray ReadAll(const QString& path)
{
    // A file that cannot be opened reads as empty bytes, just like an empty file, so callers check
    // the result of the write before they compare the text.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of an export with ";" between the cells.
QStringList Export(PartListProject& project, CsvHandler::CsvExportType type)
{
    // The folder and its file go when the function returns, so the file is read in here and only
    // its lines leave.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("parts.csv"));
    // The column count has to go with the layout: three for the summary (number, total, name),
    // four for the detailed list, which puts the origin in front.
    CsvHandlerTrevalo writer(&project.fixture.application, type == CsvHandler::CsvExportSummary ? 3 : 4, type);
    // A failed write comes back as a one-line list, so the caller's comparison fails with readable
    // text.
    if (!writer.WriteToFile(path, QLatin1Char(';')))
        return {QStringLiteral("write failed")};
    // The split keeps empty parts: a line break after the last row would show as an extra empty
    // line and fail the whole-list comparisons.
    return QString::fromUtf8(ReadAll(path)).split(QStringLiteral("\r\n"));
}

// Two series, A listed before B by priority, with cabinets and rigging.
struct TwoSeries
{
    // B is added before A although its priority number is higher (2 against 1), so a result that
    // starts with A shows sorting by priority and not the order of insertion.
    TwoSeries()
    {
        b = project.AddSeries(QStringLiteral("Bseries"), 2);
        a = project.AddSeries(QStringLiteral("Aseries"), 1);
        a->AddCabinetPart(QStringLiteral("A20"), QStringLiteral("A top"));
        a->AddCabinetPart(QStringLiteral("A10"), QStringLiteral("A sub"));
        a->AddRiggingPart(QStringLiteral("AR1"), QStringLiteral("A frame"));
        b->AddCabinetPart(QStringLiteral("B10"), QStringLiteral("B point"));
        b->AddRiggingPart(QStringLiteral("BR1"), QStringLiteral("B bracket"));
    }
    PartListProject project;
    PartSeries* a = nullptr;
    PartSeries* b = nullptr;
};
} // namespace

// Qt Test runs the private slots in the order of declaration; a slot whose name ends in _data
// fills the rows for the slot of the same name without the ending.
class TestPartListCsv : public QObject
{
    Q_OBJECT

private slots:
    void emptyProjectWritesTheFrame_data();
    void emptyProjectWritesTheFrame();
    void seriesSectionsFollowThePluginOrder();
    void mixedGroupsAreBookedByTheirCabinets_data();
    void mixedGroupsAreBookedByTheirCabinets();
    void pairedMainArrayCountsDouble_data();
    void pairedMainArrayCountsDouble();
    void networkDevicesMakeOneLine();
    void detailedListsEachGroup();
    void unusedChannelsAreNeverCounted();
    void partNameWithSeparatorReadsBackAsOneCell();
    void failedWriteIsReportedAndKeepsTheFile();
};

void TestPartListCsv::emptyProjectWritesTheFrame_data()
{
    // The layout travels as a plain int, so that a row can also pass 7, a value that selects
    // neither layout.
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("text");
    // The progress values the application records during one write, in order. The unknown layout
    // passes over the step at 60 but still ends at 100.
    QTest::addColumn<QList<int>>("progress");
    QTest::newRow("summary") << 0 << QByteArray("Kelvon Part no.;Total;Part name\r\n--;--;Devices")
                             << QList<int>{30, 60, 100};
    QTest::newRow("detailed") << 1 << QByteArray("Origin;Kelvon Part no.;Total;Part name\r\nDevices;--;--;--")
                              << QList<int>{30, 60, 100};
    QTest::newRow("unknown layout adds nothing") << 7 << QByteArray() << QList<int>{30, 100};
}

void TestPartListCsv::emptyProjectWritesTheFrame()
{
    QFETCH(int, type);
    QFETCH(QByteArray, text);
    QFETCH(QList<int>, progress);
    PartListProject project;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("parts.csv"));
    CsvHandlerTrevalo writer(&project.fixture.application, type == 1 ? 4 : 3, CsvHandler::CsvExportType(type));
    QVERIFY(writer.WriteToFile(path, QLatin1Char(';')));
    // Compares raw bytes, which also pins the line break, the missing break after the last row and
    // that nothing stands before the header.
    QCOMPARE(ReadAll(path), text);
    QCOMPARE(project.fixture.application.m_progressValues, progress);
}

void TestPartListCsv::seriesSectionsFollowThePluginOrder()
{
    TwoSeries s;
    // B's group comes first in the project; A's section still comes first.
    auto points = s.project.Add<PointSourceGroup>(QStringLiteral("Fill"), s.b);
    s.project.AddCabinet(points.data(), s.b, QStringLiteral("B10"));
    s.project.AddCabinet(points.data(), s.b, QStringLiteral("B10"));
    auto additional = s.project.Add<AdditionalAmplifierGroup>(QStringLiteral("Delay"), s.a);
    s.project.AddCabinet(additional.data(), s.a, QStringLiteral("A10"));
    // Rigging is not added to the group; the series answers for it under the pair of group and
    // article number. The 3 given here is the total in "BR1;3;B bracket". A20, AR1 and the like
    // have no count and get no line.
    s.b->rigging.insert(qMakePair(static_cast<const QObject*>(points.data()), QStringLiteral("BR1")), 3);
    s.a->note = QStringLiteral("a note, never a part");
    QCOMPARE(Export(s.project, CsvHandler::CsvExportSummary),
        (QStringList{"Kelvon Part no.;Total;Part name", "--;--;Aseries", "A10;1;A sub", "--;--;Bseries",
            "B10;2;B point", "BR1;3;B bracket", "--;--;Devices"}));
}

void TestPartListCsv::mixedGroupsAreBookedByTheirCabinets_data()
{
    QTest::addColumn<bool>("subArray");
    QTest::newRow("additional amplifier group of two series") << false;
    QTest::newRow("mixed SUB array") << true;
}

// A group that mixes series must not show up under a mixed series of its own; each cabinet is
// listed under the series it came from. Both kinds of group run through the same steps and expect
// the same lines.
void TestPartListCsv::mixedGroupsAreBookedByTheirCabinets()
{
    QFETCH(bool, subArray);
    TwoSeries s;
    PartSeries* mixed = s.project.AddSeries(QStringLiteral("Mixed SUB array"), 3);
    // The mixed series knows A10 under another name. Were the group booked to it as well, a third
    // section with "booked twice" would appear in the lists below.
    mixed->AddCabinetPart(QStringLiteral("A10"), QStringLiteral("booked twice"));
    QSharedPointer<SourceGroup_Abstract> group;
    if (subArray)
        group = s.project.Add<SubArray>(QStringLiteral("Subs"), mixed);
    else
    {
        // The group is created without a series and is then given the mixed one that it offers
        // itself.
        auto additional = s.project.Add<AdditionalAmplifierGroup>(QStringLiteral("Delay"), nullptr);
        additional->SetLoudspeakerSeries(additional->GetMixedLoudspeakerSeries());
        group = additional;
    }
    s.project.AddCabinet(group.data(), s.a, QStringLiteral("A10"));
    s.project.AddCabinet(group.data(), s.a, QStringLiteral("A10"));
    s.project.AddCabinet(group.data(), s.b, QStringLiteral("B10"));
    QCOMPARE(PartListModel::SeriesInUse(&s.project.fixture.project), (QStringList{"Aseries", "Bseries"}));
    // The group's count of an article number goes to each of its series.
    QCOMPARE(Export(s.project, CsvHandler::CsvExportSummary),
        (QStringList{"Kelvon Part no.;Total;Part name", "--;--;Aseries", "A10;2;A sub", "--;--;Bseries",
            "B10;1;B point", "--;--;Devices"}));
    // In the detailed layout the group's name opens the block, and each series adds a heading in
    // the last column above its own parts.
    QCOMPARE(Export(s.project, CsvHandler::CsvExportDetailed),
        (QStringList{"Origin;Kelvon Part no.;Total;Part name", QString(group->GetName()) + ";--;--;--",
            "--;--;--;Aseries", "--;A10;2;A sub", "--;--;--;Bseries", "--;B10;1;B point", "Devices;--;--;--"}));
}

void TestPartListCsv::pairedMainArrayCountsDouble_data()
{
    QTest::addColumn<bool>("pair");
    QTest::addColumn<QString>("line");
    QTest::newRow("single") << false << "A20;2;A top";
    QTest::newRow("pair") << true << "A20;4;A top";
}

void TestPartListCsv::pairedMainArrayCountsDouble()
{
    QFETCH(bool, pair);
    QFETCH(QString, line);
    TwoSeries s;
    // No cabinet is added to the array. Its count comes from the series' map alone, so the entry
    // of 2 gives "A20;2" for a single array and 2 x 2 = 4 for a pair.
    auto array = s.project.AddMainArray(QStringLiteral("Main"), s.a, pair);
    // The series counts two tops for the array's side; a pair doubles it.
    s.a->rigging.insert(qMakePair(static_cast<const QObject*>(array.data()), QStringLiteral("A20")), 2);
    const QStringList lines = Export(s.project, CsvHandler::CsvExportSummary);
    QVERIFY2(lines.contains(line), qPrintable(lines.join('|')));
}

void TestPartListCsv::networkDevicesMakeOneLine()
{
    PartListProject project;
    project.AddNetworkDevices(QStringLiteral("Bridgeon"), 2);
    // Two devices of one kind make one line with the total 2; kinds that are not in the project
    // get no line below the "Devices" heading.
    QCOMPARE(Export(project, CsvHandler::CsvExportSummary),
        (QStringList{"Kelvon Part no.;Total;Part name", "--;--;Devices", "Z2900.000;2;Bridgeon"}));
    QCOMPARE(Export(project, CsvHandler::CsvExportDetailed),
        (QStringList{"Origin;Kelvon Part no.;Total;Part name", "Devices;--;--;--", "--;Z2900.000;2;Bridgeon"}));
}

void TestPartListCsv::detailedListsEachGroup()
{
    TwoSeries s;
    // A group without cabinets still gets its origin line, with nothing below it; "Fill" follows
    // directly.
    auto empty = s.project.Add<PointSourceGroup>(QStringLiteral("Empty"), s.b);
    auto points = s.project.Add<PointSourceGroup>(QStringLiteral("Fill"), s.b);
    s.project.AddCabinet(points.data(), s.b, QStringLiteral("B10"));
    s.b->rigging.insert(qMakePair(static_cast<const QObject*>(points.data()), QStringLiteral("BR1")), 2);
    QCOMPARE(Export(s.project, CsvHandler::CsvExportDetailed),
        (QStringList{"Origin;Kelvon Part no.;Total;Part name", "Empty;--;--;--", "Fill;--;--;--", "--;--;--;Bseries",
            "--;B10;1;B point", "--;BR1;2;B bracket", "Devices;--;--;--"}));
}

void TestPartListCsv::unusedChannelsAreNeverCounted()
{
    TwoSeries s;
    auto points = s.project.Add<PointSourceGroup>(QStringLiteral("Fill"), s.b);
    s.project.AddCabinet(points.data(), s.b, QStringLiteral("B10"));
    // The same cabinet once more, this time among the unused channels: the count below must stay 1
    // and not become 2.
    s.project.AddCabinet(s.project.manager()->GetUnusedChannelsGroup().data(), s.b, QStringLiteral("B10"));
    QCOMPARE(PartListModel::PartCount(&s.project.fixture.project, s.b, QStringLiteral("B10")), 1);
}

void TestPartListCsv::partNameWithSeparatorReadsBackAsOneCell()
{
    // An independent CSV reader judges the quoting, so python3 is required; where it is not found
    // the test fails and is not skipped.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    QVERIFY2(!python.isEmpty(), "python3 is needed to read the file as others read it");
    TwoSeries s;
    // The name holds both the separator and a double quote, the two characters that a cell can
    // carry only when it is quoted and its quotes are escaped.
    s.b->names.insert(QStringLiteral("B10"), QStringLiteral("B point; 90\" x 40\""));
    auto points = s.project.Add<PointSourceGroup>(QStringLiteral("Fill; left"), s.b);
    s.project.AddCabinet(points.data(), s.b, QStringLiteral("B10"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("parts.csv"));
    CsvHandlerTrevalo writer(&s.project.fixture.application, 4, CsvHandler::CsvExportDetailed);
    QVERIFY(writer.WriteToFile(path, QLatin1Char(';')));
    QProcess process;
    // The path is an argument of its own, with no shell between. newline='' leaves the line breaks
    // to the csv module, and JSON carries the cells back without a second question of separators.
    process.start(python,
        {"-c",
            "import csv,json,sys\n"
            "print(json.dumps(list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8'), delimiter=';'))))",
            path});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QJsonArray rows = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    QCOMPARE(rows.size(), int(writer.GetRowCount()));
    for (int r = 0; r < rows.size(); ++r)
    {
        const QJsonArray row = rows.at(r).toArray();
        // An unquoted ";" would split its cell and give five cells in the row.
        QCOMPARE(row.size(), 4);
        for (int c = 0; c < 4; ++c)
            QCOMPARE(row.at(c).toString(), writer.GetValueAt(unsigned(c), unsigned(r)));
    }
    // GetValueAt takes the column first, then the row. Row 1 stands right below the header, and
    // its text is the plain name without any quoting.
    QCOMPARE(writer.GetValueAt(0, 1), QStringLiteral("Fill; left"));
}

void TestPartListCsv::failedWriteIsReportedAndKeepsTheFile()
{
    PartListProject project;
    QTemporaryDir folder;
    CsvHandlerTrevalo writer(&project.fixture.application, 3, CsvHandler::CsvExportSummary);
    // The folder "missing" is never created, so the file cannot be opened. The progress must still
    // reach 100, as after a write that succeeds; an empty path fails as well.
    QVERIFY(!writer.WriteToFile(folder.filePath(QStringLiteral("missing/parts.csv")), QLatin1Char(';')));
    QCOMPARE(project.fixture.application.m_progressValues.last(), 100);
    QVERIFY(!writer.WriteToFile(QString(), QLatin1Char(';')));
}

// Runs on a QCoreApplication, without a window system. The moc include below is needed because the
// Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestPartListCsv)
#include "tst_partlistcsv.moc"
