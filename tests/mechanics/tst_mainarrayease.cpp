/*
 * Compares what a main array exports with the exact text, file names and DXF layers expected. The
 * series assigned to the array picks the route: GllSeries claims format 2, so the array composes
 * the configuration itself, while OwnFormatSeries claims format 1 and is handed the stream to
 * write. Tests set the series first and the cabinet count after it, then export either into a
 * string or into a temporary folder. Functions ending in _data supply the rows for the test of the
 * same name. Negative results mean failure throughout.
 */
#include "MechanicsTestSupport.h"

#include "../sourcegroups/SourceGroupTestSupport.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "SourceGroups/Controller/MainArrayController.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

using namespace TestSupport;

namespace
{
// A series that asks for the GLL configuration text, format 2.
class GllSeries : public MechanicsSeries
{
public:
    using MechanicsSeries::MechanicsSeries;
    // Accepts a load beam for every mounting, so a frame line without a beam suffix can't be put
    // down to this answer.
    bool SupportsLoadBeam(Trevalo::Mounting) const override { return true; }
    bool SupportsEaseExport(Trevalo::SourceGroupType type, int version) const override
    {
        // Has to agree with GetEaseFormatVersion below: only version 2 of a main array is
        // accepted, and 2 is the version reported.
        return type == Trevalo::SourceGroupMainArray && version == 2;
    }
    // Shows up padded to three digits at the start of "007-1-2" in the expected system line.
    int GetID() const override { return 7; }
    int GetEaseFormatVersion(Trevalo::SourceGroupType) const override { return 2; }
};

// A series that writes the whole text itself (format 1) and fails on the
// given side of a pair (0 none, 1 left, 2 right).
class OwnFormatSeries : public MechanicsSeries
{
public:
    using MechanicsSeries::MechanicsSeries;
    // Counted from 1 like calls, so 0 never matches and no call fails.
    int failingCall = 0;
    // One series object serves both sides of a pair, so this runs on from the left side to the
    // right and also gives the test the number of attempted writes.
    int calls = 0;
    bool SupportsEaseExport(Trevalo::SourceGroupType type, int version) const override
    {
        return type == Trevalo::SourceGroupMainArray && version == 1;
    }
    int ExportToEase(QObject*, QTextStream& stream) override
    {
        // Counting comes before the comparison, so the first call is number 1. The text goes into
        // the stream even when the call then returns -5; a failing side therefore has produced
        // content, and the tests can check that no file of it remains.
        ++calls;
        stream << "own text " << calls << "\n";
        return calls == failingCall ? -5 : 0;
    }
};

QStringList Lines(const QString& path)
{
    // A file that can't be opened gives an empty list, so callers check the size before they
    // index. Text ending in a line break gives one empty entry at the end.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}
} // namespace

// Every test builds its own fixture, so no array, series or file is carried from one test to the
// next.
class TestMainArrayEase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterSourceGroupMetaTypes(); }

    // Exports the same array twice, first into a string to check the header line by line, then
    // into files to check that both sides get the same content.
    void gllConfigurationOfAPair()
    {
        MechanicsFixture fixture;
        auto* series = new GllSeries(&fixture.owner);
        series->descriptors = {fixture.tops};
        series->defaultDescriptor = fixture.tops;
        series->flyingFrame = fixture.frameDescriptor;
        fixture.tops->splayAngles.insert(QStringLiteral("default"), QVariantList{0.0, 1.0, 2.0});
        auto array = QSharedPointer<MainArrayController>::create(&fixture.application, fixture.Services(), true);
        array->SetLoudspeakerSeries(series);
        array->SetName(QStringLiteral("Main"));
        array->SetLoudspeakerCount(3);
        // The count is set before pairing and the vertical angle after it; the right file is later
        // checked for both, so the partner has to take over existing values as well as follow new
        // ones.
        array->SetPair(true);
        array->SetVerticalAngle(-3.5);

        QString text;
        QTextStream stream(&text);
        QVERIFY(array->ExportToEaseV2(stream) >= 0);
        stream.flush();
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Guards the at() calls below, which must not be given an index beyond the end.
        QVERIFY(lines.size() > 11);
        QCOMPARE(lines.at(0), QStringLiteral("\"GLC\""));
        QCOMPARE(lines.at(1), QStringLiteral("\"Format\", \"GLL Configuration\""));
        QCOMPARE(lines.at(2), QStringLiteral("\"FormatVersion\", \"1.0\""));
        QCOMPARE(lines.at(3), QString());
        QCOMPARE(lines.at(4), QStringLiteral("\"Configuration\""));
        QCOMPARE(lines.at(5),
            QStringLiteral(
                "    \"Used System\", \"Mechanics series Line array\", \"007-1-2\", \"LA\", 2.00, \"Kelvon\""));
        // The part number is read from the array's own frame, so only the "-F-T" ending is fixed
        // here. It has no load beam mark because this series name is not one of those that write
        // it.
        QCOMPARE(
            lines.at(6), QStringLiteral("    \"Frame\", \"%1-F-T\"").arg(array->GetFlyingFrame()->GetPartNumber()));
        QCOMPARE(lines.at(7), QStringLiteral("    \"Pinpoint Used\", \"No\""));
        QCOMPARE(lines.at(8), QStringLiteral("    \"Pinpoint\", 1"));
        // Angles are written with two decimals, so -3.5 becomes -3.50.
        QCOMPARE(lines.at(9), QStringLiteral("    \"Angle\", -3.50"));
        QCOMPARE(lines.at(10), QStringLiteral("    \"Elements\", 3"));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // For a pair the given path is only a pattern: Main.gll becomes Main_L.gll and Main_R.gll.
        QVERIFY(array->ExportToEase(dir.filePath(QStringLiteral("Main.gll"))) >= 0);
        const QStringList left = Lines(dir.filePath(QStringLiteral("Main_L.gll")));
        const QStringList right = Lines(dir.filePath(QStringLiteral("Main_R.gll")));
        // Also catches a file that was not written, since Lines() then returns an empty list.
        QVERIFY(left.size() > 11 && right.size() > 11);
        QCOMPARE(left.at(0), QStringLiteral("\"GLC\""));
        QCOMPARE(right.at(10), QStringLiteral("    \"Elements\", 3"));
        QCOMPARE(right.at(9), QStringLiteral("    \"Angle\", -3.50"));
    }

    // DXF faces: cabinets and frames on their layers, one suffix per side,
    // the left side first.
    void dxfLayersOfAPair()
    {
        // The same array is exported before and after pairing, so the layer names can differ only
        // because of the pair.
        MechanicsFixture fixture;
        fixture.mechanicsSeries->descriptors = {fixture.tops};
        fixture.mechanicsSeries->defaultDescriptor = fixture.tops;
        auto array = QSharedPointer<MainArrayController>::create(&fixture.application, fixture.Services(), true);
        array->SetLoudspeakerSeries(fixture.mechanicsSeries);
        array->SetLoudspeakerCount(2);
        QString single;
        {
            // The inner block ends the stream's life before the string is read, so everything
            // written has arrived in it.
            QTextStream stream(&single);
            array->ExportToDxf(stream);
        }
        array->SetPair(true);
        QString pair;
        {
            QTextStream stream(&pair);
            array->ExportToDxf(stream);
        }
        // Group code 8 precedes the layer name of an entity.
        const auto layers = [](const QString& text) {
            QStringList names;
            const QStringList lines = text.split(QLatin1Char('\n'));
            // Stops one line early because each match reads the line after it.
            for (int i = 0; i + 1 < lines.size(); ++i)
            {
                // A name is kept only the first time it appears. The result is the order of first
                // use, which is what lets the comparison show that the left side comes before the
                // right.
                if (lines.at(i).trimmed() == QLatin1String("8") && !names.contains(lines.at(i + 1).trimmed()))
                    names.append(lines.at(i + 1).trimmed());
            }
            return names;
        };
        QCOMPARE(layers(single), (QStringList{"Frames", "CabinetsMainArray"}));
        QCOMPARE(layers(pair), (QStringList{"Frames_L", "CabinetsMainArray_L", "Frames_R", "CabinetsMainArray_R"}));
    }

    // The element lines of each cabinet: box type and connecting angle by
    // series, mounting and compression; the frame line by mounting, first
    // cabinet and load beam.
    void elementsOfTheConfiguration_data()
    {
        // The values of each row are streamed in the order of these columns and must have their
        // types. An empty loadBeam leaves the beam position untouched.
        QTest::addColumn<QString>("seriesName");
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<bool>("compression");
        QTest::addColumn<QString>("loadBeam");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QStringList>("boxTypes");
        QTest::addColumn<QStringList>("angles");
        // Part number P-100, model Line-Top, no setup ("--"), no tail.
        QTest::newRow("flown, compression marks the compressible cabinets and the last")
            << "Basalt" << false << true << ""
            << "F-1-F-T-LBRear" << QStringList{"P-100-Line-TopC----", "P-100-Line-TopC----", "P-100-Line-TopT-----CF"}
            << QStringList{"1.00", "2.00", "3.00"};
        // Without compression every cabinet gets the T mark, and the front beam changes the frame
        // ending from LBRear to LBFront.
        QTest::newRow("flown without compression")
            << "Cobalt" << false << false << "front"
            << "F-1-F-T-LBFront" << QStringList{"P-100-Line-TopT----", "P-100-Line-TopT----", "P-100-Line-TopT----"}
            << QStringList{"1.00", "2.00", "3.00"};
        // Here the box types carry neither T nor C, and the position "standard" is written as
        // LBRear.
        QTest::newRow("other series, load beam at the rear")
            << "Granite" << false << false << "standard"
            << "F-1-F-T-LBRear" << QStringList{"P-100-Line-Top----", "P-100-Line-Top----", "P-100-Line-Top----"}
            << QStringList{"1.00", "2.00", "3.00"};
        // The beam is set to the front as in the Cobalt row, yet the frame line ends at "-F-T":
        // the series name decides whether the beam is written.
        QTest::newRow("no load beam outside three series")
            << "Mechanics series" << false << false << "front"
            << "F-1-F-T" << QStringList{"P-100-Line-Top----", "P-100-Line-Top----", "P-100-Line-Top----"}
            << QStringList{"1.00", "2.00", "3.00"};
        // A sub, then two tops: the first top takes the stacked splay, the
        // next one its neighbour's splay.
        QTest::newRow("stacked on a sub without frame")
            << "Basalt" << true << false << ""
            << "-S-S" << QStringList{"P-100-Line-SUBT----", "P-100-Line-TopT----", "P-100-Line-TopT----"}
            << QStringList{"0.00", "2.50", "2.00"};
    }

    // Builds three cabinets from the row, exports them and collects the box types and angles from
    // the text, so that order and number of the element lines are checked together.
    void elementsOfTheConfiguration()
    {
        QFETCH(QString, seriesName);
        QFETCH(bool, stacked);
        QFETCH(bool, compression);
        QFETCH(QString, loadBeam);
        QFETCH(QString, frame);
        QFETCH(QStringList, boxTypes);
        QFETCH(QStringList, angles);
        MechanicsFixture fixture;
        auto* series = new GllSeries(&fixture.owner);
        series->seriesName = seriesName;
        series->descriptors = {fixture.top, fixture.sub};
        // A stacked array starts with three subs; the loop below turns the second and third into
        // tops.
        series->defaultDescriptor = stacked ? fixture.sub : fixture.top;
        // Without a frame the part number before "-S-S" stays empty, as the stacked row expects.
        series->flyingFrame = stacked ? nullptr : fixture.frameDescriptor;
        series->compressionMode = compression;
        // Contains the 2.5 that is chosen further down as the splay of the stacked hardware.
        series->stackedSplays = {0.0, 2.5};
        auto array = QSharedPointer<MainArrayController>::create(&fixture.application, fixture.Services(), true);
        array->SetLoudspeakerSeries(series);
        // The mounting is set while the array is still empty, so the cabinets are added to an
        // array that is already stacked.
        if (stacked)
            array->SetMounting(Trevalo::MountingStacked);
        array->SetLoudspeakerCount(3);
        const QList<QSharedPointer<Loudspeaker>> cabinets = array->GetLoudspeakers(false, true);
        QCOMPARE(cabinets.size(), 3);
        for (int i = 0; i < cabinets.size(); ++i)
        {
            if (stacked && i > 0)
                cabinets.at(i)->SetDescriptor(fixture.top, false, false);
            // The splays 1, 2 and 3 differ so that each written angle shows its source. Flown,
            // they appear unchanged. Stacked, the sub writes 0.00, the first top the hardware's
            // 2.50 and the second top 2.00, which is the splay of the middle cabinet and not its
            // own 3.
            cabinets.at(i)->SetSplayAngle(i + 1.0);
            // Only the first two are compressible, which gives C, C and T in the compression row.
            cabinets.at(i)->SetCompressible(i < 2);
        }
        if (compression)
            array->SetCompressionModeEnabled(true, /*force=*/true);
        if (stacked)
            array->SetStackedRiggingHardwareSplay(2.5);
        // The stacked row leaves loadBeam empty, so the frame is only used where the series has
        // one.
        if (!loadBeam.isEmpty())
            array->GetFlyingFrame()->SetLoadBeamPosition(loadBeam);

        QString text;
        QTextStream stream(&text);
        QVERIFY(array->ExportToEaseV2(stream) >= 0);
        stream.flush();
        const QStringList lines = text.split(QLatin1Char('\n'));
        // value() gives an empty string beyond the end, so a text that is too short fails the
        // comparison instead of breaking the index rule of at().
        QCOMPARE(lines.value(6), QStringLiteral("    \"Frame\", \"%1\"").arg(frame));
        if (stacked)
        {
            QCOMPARE(lines.value(8), QStringLiteral("    \"Pinpoint\", 1"));
            QCOMPARE(lines.value(9), QStringLiteral("    \"Angle\", 0.00"));
        }
        QStringList writtenTypes;
        QStringList writtenAngles;
        for (const QString& line : lines)
        {
            const QString field = line.trimmed();
            // The prefix with quotes, comma and space is 12 characters long, and the one for the
            // angle 20; mid() cuts exactly these off. Only the box type is quoted, so only there
            // are quotes removed.
            if (field.startsWith(QLatin1String("\"Box Type\", ")))
                writtenTypes.append(field.mid(12).remove(QLatin1Char('"')));
            else if (field.startsWith(QLatin1String("\"Connecting Angle\", ")))
                writtenAngles.append(field.mid(20));
        }
        QCOMPARE(writtenTypes, boxTypes);
        QCOMPARE(writtenAngles, angles);
    }

    // One number for both records of a pair; the right side mirrored in y
    // and in its horizontal angle; the delay after the 0.3 ms every
    // cabinet has, in whole milliseconds and tenths written as
    // microseconds.
    void coordinatesOfAPair_data()
    {
        // In seconds: 0.0053 stands for 5.3 ms.
        QTest::addColumn<double>("delay");
        QTest::addColumn<QString>("fields");
        QTest::newRow("0.3 ms") << 0.0003 << "0,0";
        QTest::newRow("5.3 ms") << 0.0053 << "5,0";
        QTest::newRow("0.4 ms") << 0.0004 << "0,100";
        // 2.0 ms less 0.3 ms leaves 1.7 ms, written as 1 ms and 700 microseconds.
        QTest::newRow("2.0 ms") << 0.002 << "1,700";
    }

    // Exports both sides into one text and compares the left record whole, then the lines of the
    // right record that carry the mirroring and the delay.
    void coordinatesOfAPair()
    {
        QFETCH(double, delay);
        QFETCH(QString, fields);
        MechanicsFixture fixture;
        auto array = QSharedPointer<MainArrayController>::create(&fixture.application, fixture.Services(), true);
        array->SetLoudspeakerSeries(fixture.mechanicsSeries);
        array->SetName(QStringLiteral("Main"));
        array->SetLoudspeakerCount(2);
        array->SetPair(true);
        // The record turns the axes: the first value is the negated y and the second the negated
        // x. The left side at (1, 2, 3) gives -2,-1,3, and the right side, mirrored to y = -2,
        // gives 2,-1,3.
        array->SetOrigin(Point(1.0, 2.0, 3.0));
        array->SetVerticalAngle(-3.5);
        array->GetFlyingFrame()->SetHorizontalAngle(10.0);
        array->SetDelay(delay);

        QString text;
        QTextStream stream(&text);
        // Passed by reference and advanced once for the pair, so both labels start with "07" and
        // the next array would get 8.
        int number = 7;
        QCOMPARE(array->ExportToEaseCoordinates(stream, number), 0);
        stream.flush();
        QCOMPARE(number, 8);
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Taken from the frame instead of repeating -3.5, so the check follows the angle the frame
        // really holds.
        const QString angles = QStringLiteral("\"Ver/Hor/Rot\",%1,").arg(array->GetFlyingFrame()->GetVerticalAngle());
        // A record has nine lines and ends with ";", so the right one starts at index 9 and its
        // delay is at 9 + 4 = 13.
        QCOMPARE(lines.mid(0, 9),
            (QStringList{"\"Label\",\"07_Main L_Line-Top\"", "\"Position\",-2,-1,3", angles + "10,0",
                "\"Speaker\",\"SPHERE\"", "\"Delay/Align\"," + fields, "\"dB 1m\",0", "\"Watts\",0", "\"Phase\",0",
                ";"}));
        // The second label has a space after the comma and the first has none; the comparison is
        // exact, so this counts.
        QCOMPARE(lines.value(9), QStringLiteral("\"Label\", \"07_Main R_Line-Top\""));
        QCOMPARE(lines.value(10), QStringLiteral("\"Position\",2,-1,3"));
        // The mirrored rotation is a zero (the stream writes no sign).
        QCOMPARE(lines.value(11), angles + "-10,0");
        QCOMPARE(lines.value(13), QStringLiteral("\"Delay/Align\",") + fields);
    }

    // The files of a pair carry the side mark before the last suffix; a
    // failed left file leaves the right one unwritten and its code is
    // passed on; a file that cannot be made gives -7.
    void configurationFiles_data()
    {
        QTest::addColumn<bool>("pair");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("failingCall");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("writes");
        QTest::newRow("single") << false << "Main.gll" << 0 << 0 << QStringList{"Main.gll"} << 1;
        QTest::newRow("pair") << true << "Main.gll" << 0 << 0 << QStringList{"Main_L.gll", "Main_R.gll"} << 2;
        // Only the last suffix is split off, so "old" stays part of the name.
        QTest::newRow("pair, two dots") << true << "Main.old.gll" << 0 << 0
                                        << QStringList{"Main.old_L.gll", "Main.old_R.gll"} << 2;
        QTest::newRow("left side fails") << true << "Main.gll" << 1 << -5 << QStringList{} << 1;
        QTest::newRow("right side fails") << true << "Main.gll" << 2 << -5 << QStringList{"Main_L.gll"} << 2;
        // The file can't be created, so the series is never asked and the number of writes stays
        // 0.
        QTest::newRow("folder missing") << false << "missing/Main.gll" << 0 << -7 << QStringList{} << 0;
    }

    // Uses the series that writes its own text, since it can fail on demand and counts how often
    // it was asked.
    void configurationFiles()
    {
        QFETCH(bool, pair);
        QFETCH(QString, target);
        QFETCH(int, failingCall);
        QFETCH(int, result);
        QFETCH(QStringList, files);
        QFETCH(int, writes);
        MechanicsFixture fixture;
        auto* series = new OwnFormatSeries(&fixture.owner);
        series->descriptors = {fixture.top};
        series->defaultDescriptor = fixture.top;
        series->failingCall = failingCall;
        auto array = QSharedPointer<MainArrayController>::create(&fixture.application, fixture.Services(), true);
        array->SetLoudspeakerSeries(series);
        array->SetLoudspeakerCount(2);
        array->SetPair(pair);
        // Each row gets a new folder, so the listing below holds only files of this row.
        QTemporaryDir dir;
        QCOMPARE(array->ExportToEase(dir.filePath(target)), result);
        // Sorted by name, which puts _L before _R as in the rows.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), files);
        QCOMPARE(series->calls, writes);
    }

    // No count is set, so the array has no cabinets. The export has to notice this before it
    // writes the header, because the text must stay empty.
    void emptyArrayWritesNothing()
    {
        MechanicsFixture fixture;
        auto* series = new GllSeries(&fixture.owner);
        MainArrayController array(&fixture.application, fixture.Services(), true);
        array.SetLoudspeakerSeries(series);
        QString text;
        QTextStream stream(&text);
        QCOMPARE(array.ExportToEaseV2(stream), -1);
        stream.flush();
        QVERIFY(text.isEmpty());
    }
};

// Runs with a core application and needs no display. The moc file is included below because the
// class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestMainArrayEase)
#include "tst_mainarrayease.moc"
