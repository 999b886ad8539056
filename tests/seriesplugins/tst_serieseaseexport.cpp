/*
 * Feeds fake arrays and cabinets to the GLL writers of several series and checks the returned
 * status together with the bytes written, mostly against golden files. Builder functions make the
 * fakes, Export runs one writer into a byte array, and the tests compare the outcome. Two
 * conventions meet here: Jasper and Garnet answer a null or foreign object with 0 and no text,
 * while Beryl answers with -1. One provider, loaded before the first test, supplies every series
 * by name.
 */
#include "FakeRigging.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QtTest>

// The GLL text the series plug-ins write themselves, for callers that hand
// them an array or a cabinet directly, compared with golden files; and the
// type-name tails the host's own writers append to cabinet names.
class SeriesEaseExportTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void matchesGoldenFile_data();
    void matchesGoldenFile();
    void refusedWriteIsAFailure_data();
    void refusedWriteIsAFailure();
    void nothingToWrite();
    void pointSourceWriterAppendsOneConfigurationPerCabinet();
    void pointSourceWriterRefusesWhatIsNoCabinet();
    void pointSourceWriterFailsOnAFullDisk();
    void typeTailpiece_data();
    void typeTailpiece();

private:
    // The tests use the result unchecked, so a series name in a data row must match a loaded
    // plug-in exactly.
    LoudspeakerSeries_Interface* Series(const QString& name) const;

    // Holds all the plug-ins between initTestCase and cleanupTestCase.
    PluginProvider m_provider;
};

namespace
{

const QString kGoldenDir = QStringLiteral(TREVALO_TEST_SOURCE_DIR "/golden");
// Cabinet types as plain integers, which lets them stand in an int test column. Both tops share
// the bit 0x1000, which neither the subwoofer nor the point-source value has.
constexpr int kTop = 0x1001;
constexpr int kWideTop = 0x1010;
constexpr int kSub = 0x100;
constexpr int kPointSource = 0x4000;

// A flown Jasper column: two subwoofers, three tops in the "Arc" setup,
// the frame tilted by -3.5 degrees on pick point 2.7.
QSharedPointer<FakeMainArray> JasperFlown()
{
    // The input behind JasperFlown.xglc: changing any value here changes the text that file is
    // compared with.
    auto array = QSharedPointer<FakeMainArray>::create();
    auto frame = QSharedPointer<FakeRiggingObject>::create(20.0, Point(), QList<Point>(), -3.5);
    // Marks the entry as rigging hardware, to tell it from the cabinets that share the rigging
    // list.
    frame->hardware = true;
    array->rigging = {frame};
    array->pickpointHole = 2.7;
    // The fourth argument is the level and the map leads from switch number to position, as
    // BerylCabinet passes them on. Levels above and below zero occur, and switch 3 is set to both
    // -4 and 4.
    array->cabinets = {EaseCabinet(kSub, "06101", 0.0, 0.0, {{1, 1}}), EaseCabinet(kSub, "06101", 0.0, 1.5),
        EaseCabinet(kTop, "06102", 1.0, 0.0, {{2, 2}, {3, -4}}),
        EaseCabinet(kTop, "06102", 4.0, -2.25, {{1, 1}, {3, 4}}),
        EaseCabinet(kWideTop, "06103", 7.5, 7.5, {{2, 1}}, 0)};
    // The rigging list holds the frame first and then the same five cabinet objects, six entries
    // in all, while the cabinet list has no frame in it.
    array->rigging += array->cabinets;
    return array;
}

// A stacked Garnet column: the Jasper subwoofer below two tops.
QSharedPointer<FakeMainArray> GarnetStacked()
{
    // The counterpart to JasperFlown for the stacked case: there is no frame, and the splay of the
    // stack is set on the array itself.
    auto array = QSharedPointer<FakeMainArray>::create();
    array->mounting = Trevalo::MountingStacked;
    array->stackedSplay = 5.0;
    array->cabinets = {EaseCabinet(kSub, "06101", 3.0, 0.0),
        EaseCabinet(kTop, "17101", -2.0, 0.0, {{1, 1}, {2, 2}, {3, -3}}, 0), EaseCabinet(kTop, "17102", 6.0, 1.0)};
    // Without a frame, the rigging consists of the cabinets alone.
    array->rigging = array->cabinets;
    return array;
}

// The same cabinet goes to Jasper, Garnet and Quartz, each with a golden file of its own, so an
// edit here touches three expected texts at once.
QSharedPointer<FakeCabinet> PointSource()
{
    auto cabinet = EaseCabinet(kPointSource, "06105", 0.0, 7.5, {{1, 2}, {2, 1}, {3, 5}});
    cabinet->dispersionHor = 110.0;
    cabinet->dispersionVer = 72.9;
    return cabinet;
}

// Leaves open only what the Beryl tests vary; type and third argument are the same for each
// cabinet.
QSharedPointer<FakeCabinet> BerylCabinet(
    const QString& partNumber, double horizontal, double vertical, double level, const QMap<int, int>& switches)
{
    auto cabinet = EaseCabinet(kPointSource, partNumber, 0.0, level, switches);
    cabinet->dispersionHor = horizontal;
    cabinet->dispersionVer = vertical;
    return cabinet;
}

// Returns the bytes and passes the writer's own result out through status, which must not be null.
// The object may be null or of a foreign type, as the tests for refused input need it.
QByteArray Export(LoudspeakerSeries_Interface* series, QObject* object, int* status)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextStream stream(&buffer);
    *status = series->ExportToEase(object, stream);
    // Without the flush, text still held by the stream would be missing from the returned bytes.
    stream.flush();
    return bytes;
}

} // namespace

void SeriesEaseExportTest::initTestCase()
{
    m_provider.SetPluginDirectory(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
    // Loads the whole directory and not one library, since the tests name six different series.
    QVERIFY(m_provider.LoadPlugins().IsSuccess());
}

void SeriesEaseExportTest::cleanupTestCase()
{
    m_provider.Clear();
}

LoudspeakerSeries_Interface* SeriesEaseExportTest::Series(const QString& name) const
{
    // Null both for an unknown name and for a plug-in without the series interface.
    return qobject_cast<LoudspeakerSeries_Interface*>(m_provider.GetPlugin(name));
}

// The objects are built while the rows are set up, and the shared pointer in each row keeps them
// alive until that row runs. The cast to QObject is needed because a value must have exactly the
// type of its column.
void SeriesEaseExportTest::matchesGoldenFile_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QSharedPointer<QObject>>("object");
    QTest::addColumn<QString>("golden");
    QTest::newRow("flown Jasper array") << "Jasper" << JasperFlown().staticCast<QObject>() << "JasperFlown.xglc";
    QTest::newRow("stacked Garnet array") << "Garnet" << GarnetStacked().staticCast<QObject>() << "GarnetStacked.xglc";
    QTest::newRow("Jasper point-source cabinet")
        << "Jasper" << PointSource().staticCast<QObject>() << "JasperPointSource.xglc";
    // The same cabinet as in the row above, but another series writes it and another file is
    // expected.
    QTest::newRow("Garnet point-source cabinet")
        << "Garnet" << PointSource().staticCast<QObject>() << "GarnetPointSource.xglc";
    QTest::newRow("Quartz point-source cabinet")
        << "Quartz" << PointSource().staticCast<QObject>() << "QuartzPointSource.xglc";
}

// Compares byte for byte. The golden file is opened without text mode, so line endings count too.
void SeriesEaseExportTest::matchesGoldenFile()
{
    QFETCH(QString, series);
    QFETCH(QSharedPointer<QObject>, object);
    QFETCH(QString, golden);
    // A value no check accepts, so a zero seen below must have come from the writer.
    int status = -99;
    const QByteArray text = Export(Series(series), object.data(), &status);
    QCOMPARE(status, 0);
    QFile file(QDir(kGoldenDir).filePath(golden));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray expected = file.readAll();
    if (text != expected)
    {
        // On a difference the actual text goes to the build directory under the golden file's
        // name, ready for a diff, and the golden file itself is left alone. The failure is
        // reported whether or not this file can be opened.
        QFile actual(QDir(QStringLiteral(TREVALO_TEST_BINARY_DIR)).filePath(golden));
        if (actual.open(QIODevice::WriteOnly))
            actual.write(text);
        QFAIL(qPrintable(QStringLiteral("%1 differs from %2").arg(actual.fileName(), file.fileName())));
    }
}

// Covers the array writer and the single-cabinet writers separately, as each has to notice the
// failure itself.
void SeriesEaseExportTest::refusedWriteIsAFailure_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QSharedPointer<QObject>>("object");
    QTest::newRow("main array") << "Jasper" << JasperFlown().staticCast<QObject>();
    QTest::newRow("point source") << "Garnet" << PointSource().staticCast<QObject>();
    QTest::newRow("Quartz point source") << "Quartz" << PointSource().staticCast<QObject>();
    QTest::newRow("Beryl point source") << "Beryl" << PointSource().staticCast<QObject>();
}

void SeriesEaseExportTest::refusedWriteIsAFailure()
{
    QFETCH(QString, series);
    QFETCH(QSharedPointer<QObject>, object);
    // A device open for reading only refuses every write.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QTextStream stream(&buffer);
    // Small texts can sit in the stream's buffer until a flush. A writer that reported its status
    // without flushing or checking the device would return 0 here and fail the test.
    QVERIFY(Series(series)->ExportToEase(object.data(), stream) < 0);
    QVERIFY(bytes.isEmpty());
}

// Having nothing to write is a success for these series: status 0 and no text. A failed write, by
// contrast, must be negative.
void SeriesEaseExportTest::nothingToWrite()
{
    for (const QString& series : {QStringLiteral("Jasper"), QStringLiteral("Garnet")})
    {
        int status = -99;
        QVERIFY(Export(Series(series), nullptr, &status).isEmpty());
        QCOMPARE(status, 0);
        // A bare QObject stands for an object that is neither an array nor a cabinet.
        QObject foreign;
        QVERIFY(Export(Series(series), &foreign, &status).isEmpty());
        QCOMPARE(status, 0);
    }
    // An empty array still writes its header and the closing line.
    FakeMainArray empty;
    int status = -99;
    const QByteArray text = Export(Series("Garnet"), &empty, &status);
    QCOMPARE(status, 0);
    // The count of zero is followed directly by an empty line, so no element entry may slip in
    // between.
    QVERIFY(text.contains("\"Elements\", 0\n\n"));
    // The frame is named even though the array holds no rigging at all.
    QVERIFY(text.contains("\"Frame\", \"06201-F-S\""));

    // Quartz writes single cabinets only: a whole array is nothing to write.
    QVERIFY(Export(Series("Quartz"), JasperFlown().data(), &status).isEmpty());
    QCOMPARE(status, 0);
}

void SeriesEaseExportTest::pointSourceWriterAppendsOneConfigurationPerCabinet()
{
    // The cut and HF switches on with a neutral coupling (which takes the
    // minus sign); a dispersion truncated toward zero with the lowest
    // coupling; the highest coupling at level 0 dB.
    const QList<QSharedPointer<FakeCabinet>> cabinets{
        BerylCabinet("07105", 110.0, 55.0, -3.25, {{1, 1}, {2, 1}, {3, 0}}),
        BerylCabinet("07104", 47.9, 75.0, 4.5, {{3, -9}}), BerylCabinet("07110", 90.0, 30.0, 0.0, {{3, 5}})};
    // All three cabinets go through one stream into one buffer, so a writer that rewound or
    // repeated earlier text would not match the golden file. The dispersion of 47.9 has to appear
    // as 47; rounding would give 48.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextStream stream(&buffer);
    for (const QSharedPointer<FakeCabinet>& cabinet : cabinets)
        QCOMPARE(Series("Beryl")->ExportToEase(cabinet.data(), stream), 0);
    // The bytes are compared only after the flush, as the stream may still hold the last cabinet.
    stream.flush();
    QFile file(QDir(kGoldenDir).filePath(QStringLiteral("BerylPointSources.xglc")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(bytes, file.readAll());
}

void SeriesEaseExportTest::pointSourceWriterRefusesWhatIsNoCabinet()
{
    FakeMainArray array;
    QObject foreign;
    // The casts give the list a single element type, QObject*, which the loop needs. A whole array
    // is refused too, since this writer takes single cabinets.
    for (QObject* object : {static_cast<QObject*>(nullptr), &foreign, static_cast<QObject*>(&array)})
    {
        // Starts at 0, the success value, so the -1 below must have been set by the writer.
        int status = 0;
        QVERIFY(Export(Series("Beryl"), object, &status).isEmpty());
        QCOMPARE(status, -1);
    }
}

void SeriesEaseExportTest::pointSourceWriterFailsOnAFullDisk()
{
    // Every write to this device fails with "no space left on device".
    QFile full(QStringLiteral("/dev/full"));
    // Skipped, not failed, where the device does not exist.
    if (!full.open(QIODevice::WriteOnly))
        QSKIP("no /dev/full on this system");
    QTextStream stream(&full);
    const QSharedPointer<FakeCabinet> cabinet = BerylCabinet("07101", 100.0, 100.0, 0.0, {});
    // Opening and buffering both succeed here and the error appears only when bytes reach the
    // device. The writer must therefore push its text all the way out before it can report the
    // failure.
    QVERIFY(Series("Beryl")->ExportToEase(cabinet.data(), stream) < 0);
}

// The mounting numbers can be read from the row names: 0 flown, 1 stacked, 2 flown horizontal, 3
// stacked horizontal, 5 installation. For subwoofers the first letter is F or S after the
// mounting, and the neighbour decides between pairs such as F-SS and F-ST. Jasper with mounting 2
// and a top next gives "F-ST".
void SeriesEaseExportTest::typeTailpiece_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mounting");
    QTest::addColumn<bool>("nextIsTop");
    QTest::addColumn<QString>("expected");
    // Tops get this tail whatever the mounting: Jasper is asked stacked here and Topaz flown
    // further down, both with the same result.
    QTest::newRow("Jasper top") << "Jasper" << kTop << 1 << false << "B-BT";
    QTest::newRow("Jasper flown sub above a sub") << "Jasper" << kSub << 0 << false << "F-SS";
    QTest::newRow("Jasper flown horizontal sub above a top") << "Jasper" << kSub << 2 << true << "F-ST";
    QTest::newRow("Jasper installation counts as stacked") << "Jasper" << kSub << 5 << false << "S-SB";
    QTest::newRow("Jasper stacked sub below a top") << "Jasper" << kSub << 1 << true << "S-TB";
    QTest::newRow("Jasper point source") << "Jasper" << kPointSource << 0 << true << "";
    // Granite's subwoofer tail does not look at what follows it.
    QTest::newRow("Granite flown sub above a top") << "Granite" << kSub << 0 << true << "F-SS";
    // Jasper and Garnet answer S-TB for a stacked subwoofer with a top next; Granite stays with
    // S-SB.
    QTest::newRow("Granite stacked horizontal sub below a top") << "Granite" << kSub << 3 << true << "S-SB";
    // Mounting 5 is where the series part ways: F here, but S for Jasper and Topaz.
    QTest::newRow("Garnet installation counts as flown") << "Garnet" << kSub << 5 << false << "F-SS";
    QTest::newRow("Garnet stacked horizontal") << "Garnet" << kSub << 3 << true << "S-TB";
    QTest::newRow("Topaz flown sub above a top") << "Topaz" << kSub << 0 << true << "F-ST";
    QTest::newRow("Topaz flown horizontal sub above a sub") << "Topaz" << kSub << 2 << false << "F-SS";
    QTest::newRow("Topaz stacked sub below a top") << "Topaz" << kSub << 1 << true << "S-TB";
    QTest::newRow("Topaz stacked infra alone") << "Topaz" << kSub << 1 << false << "S-SB";
    QTest::newRow("Topaz installation counts as stacked") << "Topaz" << kSub << 5 << true << "S-TB";
    QTest::newRow("Topaz top") << "Topaz" << kTop << 0 << false << "B-BT";
    QTest::newRow("Topaz point source") << "Topaz" << kPointSource << 1 << false << "";
}

// Asks each row twice, once with a cabinet and once with a foreign object, which must get an empty
// tail whatever the mounting.
void SeriesEaseExportTest::typeTailpiece()
{
    QFETCH(QString, series);
    QFETCH(int, type);
    QFETCH(int, mounting);
    QFETCH(bool, nextIsTop);
    QFETCH(QString, expected);
    // Part number, position and level are neutral, so the type is what the row varies about the
    // cabinet.
    const QSharedPointer<FakeCabinet> cabinet = EaseCabinet(type, "0", 0.0, 0.0);
    // Fixed for all rows: the expected tails hold for a top before the cabinet and no mirroring.
    const bool previousIsTop = true;
    const bool mirrored = false;
    QCOMPARE(Series(series)->GetEaseLoudspeakerTypeTailpiece(
                 cabinet.data(), Trevalo::Mounting(mounting), nextIsTop, previousIsTop, mirrored),
        expected);
    QObject notACabinet;
    QCOMPARE(Series(series)->GetEaseLoudspeakerTypeTailpiece(
                 &notACabinet, Trevalo::Mounting(mounting), nextIsTop, previousIsTop, mirrored),
        QString());
}

// No GUI is needed, so the program runs on a plain QCoreApplication.
QTEST_GUILESS_MAIN(SeriesEaseExportTest)
#include "tst_serieseaseexport.moc"
