/*
 * Exercises the Spinel series plug-in through the interface the host uses, and checks the text,
 * status codes and counts it gives back. The plug-in libraries are loaded once before the first
 * test into a provider that the tests share, and Series() looks the series up there by name. Fake
 * cabinets come first, because they let a test set number, angle, level and switches freely; later
 * tests repeat the check with real cabinets and the host's own point-source group. A function
 * ending in _data supplies the rows for the test of the same name.
 */
#include "../loudspeaker/CabinetTestSupport.h"
#include "Common/Controller/AdditionalAmplifierGroup_Interface.h"
#include "EaseText.h"
#include "FakeRigging.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SourceGroups/Data/PointSourceGroup.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

// The Spinel plug-in on its own: its GLL text with the HF angle in the box
// type against a golden file, the type tail, write failures, and the part
// count that lists a Spinel-B for every Spinel-D.
class SpinelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void matchesGoldenFile();
    void differsFromTheSharedWriterOnlyInSystemAndAngle();
    void refusedWriteIsAFailure();
    void fullDiskIsAFailure();
    void nothingIsWrittenForWhatIsNoCabinet();
    void typeTailpiece_data();
    void typeTailpiece();
    void realCabinetCarriesItsHfAngle_data();
    void realCabinetCarriesItsHfAngle();
    void hostWritesOneFilePerCabinet();
    void spinelBIsCountedForEverySpinelD_data();
    void spinelBIsCountedForEverySpinelD();

private:
    LoudspeakerSeries_Interface* Series(const QString& name = QStringLiteral("Spinel")) const;

    // Keeps the plug-ins loaded across all test functions, since QtTest runs them on one
    // SpinelTest object. Pointers from Series() are used only between initTestCase and
    // cleanupTestCase.
    PluginProvider m_provider;
};

namespace
{

const QString kGoldenDir = QStringLiteral(TREVALO_TEST_SOURCE_DIR "/golden");
const QString kPluginDir = QStringLiteral(TREVALO_STAGE_PLUGIN_DIR);
const QString kPartA = QStringLiteral("09101");
const QString kPartB = QStringLiteral("09102");
const QString kPartD = QStringLiteral("09103");
constexpr int kPointSource = 0x4000;

// Degrees, dB.
QSharedPointer<FakeCabinet> Cabinet(const QString& partNumber, double vertical, double hfAngle, double level,
    const QMap<int, int>& switches, int type = kPointSource)
{
    // Weight, centre and link points only fill the constructor; no test here varies them.
    auto cabinet =
        QSharedPointer<FakeCabinet>::create(Trevalo::LoudspeakerTypeFlags(type), 10.0, Point(), QList<Point>());
    cabinet->partNumber = partNumber;
    // Fixed for every fake cabinet, so with a vertical value of 20 the box type reads 90x20.
    cabinet->dispersionHor = 90.0;
    cabinet->dispersionVer = vertical;
    // The HF angle travels in the splay angle, the same property that realCabinetCarriesItsHfAngle
    // sets on a real cabinet.
    cabinet->splay = hfAngle;
    cabinet->level = level;
    cabinet->switches = switches;
    return cabinet;
}

// A point-source or additional amplifier group of the given objects.
class FakePointSources : public QObject, public PointSourceGroup_Interface
{
    Q_OBJECT
    Q_INTERFACES(PointSourceGroup_Interface)

public:
    // The count tests fill in nothing but the cabinets, so the series and the file name stay
    // empty.
    QObject* GetLoudspeakerSeries() const override { return nullptr; }
    QList<QObject*> GetLoudspeakerObjects() const override { return cabinets; }
    QString GetValidFilename() const override { return QString(); }

    // Not owned: the caller's shared pointers must outlive the group.
    QList<QObject*> cabinets;
};

// Offers the same list through the other group interface, so the series has to find the objects by
// either route.
class FakeAdditionalGroup : public QObject, public AdditionalAmplifierGroup_Interface
{
    Q_OBJECT
    Q_INTERFACES(AdditionalAmplifierGroup_Interface)

public:
    QObject* GetLoudspeakerSeries() const override { return nullptr; }
    QList<QObject*> GetLoudspeakerObjects() const override { return cabinets; }
    bool UsesMixedLoudspeakerSeries() const override { return false; }
    QString GetValidFilename() const override { return QString(); }

    QList<QObject*> cabinets;
};

// Point-source group cabinets by article number; an empty number stands
// for an object that is no rigging object.
QList<QSharedPointer<QObject>> Cabinets(const QStringList& numbers)
{
    // The cabinets differ in nothing but their number, so differences between the expected counts
    // come from the numbers alone. The list holds the owning pointers; both kinds of object are
    // stored as QObject to fit into it.
    QList<QSharedPointer<QObject>> cabinets;
    for (const QString& number : numbers)
    {
        if (number.isEmpty())
            cabinets.append(QSharedPointer<QObject>::create());
        else
            cabinets.append(Cabinet(number, 20.0, 0.0, 0.0, {}).staticCast<QObject>());
    }
    return cabinets;
}

} // namespace

void SpinelTest::initTestCase()
{
    // QtTest skips the test functions when this one fails, so a library that does not load is
    // reported once, here.
    QVERIFY(m_provider.LoadPluginData(QDir(kPluginDir).filePath(QStringLiteral("libSpinel.so"))).IsSuccess());
    // Zircon is needed only as the yardstick in differsFromTheSharedWriterOnlyInSystemAndAngle.
    QVERIFY(m_provider.LoadPluginData(QDir(kPluginDir).filePath(QStringLiteral("libZircon.so"))).IsSuccess());
    // The tests call through Series() without checking it, so a library that loads but does not
    // offer the interface has to stop the run here.
    QVERIFY(Series());
}

void SpinelTest::cleanupTestCase()
{
    m_provider.Clear();
}

LoudspeakerSeries_Interface* SpinelTest::Series(const QString& name) const
{
    // The cast gives null for a plug-in object that does not implement the series interface.
    return qobject_cast<LoudspeakerSeries_Interface*>(m_provider.GetPlugin(name));
}

void SpinelTest::matchesGoldenFile()
{
    // One stream, one configuration per cabinet: a Spinel-B aimed down by
    // 3 degrees with cut and coupling +2; a Spinel-A whatever its angle;
    // a Spinel-D aimed straight with the HF switch and the lowest coupling;
    // a Spinel-B at -10 degrees with a fractional level; an angle above the
    // horizontal and a fractional one.
    const QList<QSharedPointer<FakeCabinet>> cabinets{Cabinet(kPartB, 20.0, -3.0, 0.0, {{1, 1}, {2, 0}, {3, 2}}),
        Cabinet(kPartA, 40.0, -7.0, 4.5, {{3, -1}}), Cabinet(kPartD, 20.0, 0.0, -3.25, {{2, 1}, {3, -9}}),
        Cabinet(kPartB, 20.0, -10.0, 1.3, {{3, 5}}), Cabinet(kPartB, 20.0, 3.0, 0.0, {}),
        Cabinet(kPartD, 20.0, -2.5, 0.0, {{1, 1}})};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Opened without the Text flag, so line ends reach the byte comparison untranslated.
    buffer.open(QIODevice::WriteOnly);
    QTextStream stream(&buffer);
    for (const QSharedPointer<FakeCabinet>& cabinet : cabinets)
        QCOMPARE(Series()->ExportToEase(cabinet.data(), stream), 0);
    // QTextStream holds text back in its own buffer; flushing makes sure that bytes is complete
    // before it is compared.
    stream.flush();
    QFile file(QDir(kGoldenDir).filePath(QStringLiteral("SpinelPointSources.xglc")));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray expected = file.readAll();
    // On a mismatch the actual text is saved in the build tree under the golden file's name, so
    // that the two can be compared with a diff tool. The golden file itself is never written.
    if (bytes != expected)
    {
        QFile actual(QDir(QStringLiteral(TREVALO_TEST_BINARY_DIR)).filePath(QStringLiteral("SpinelPointSources.xglc")));
        if (actual.open(QIODevice::WriteOnly))
            actual.write(bytes);
        QFAIL(qPrintable(QStringLiteral("%1 differs from %2").arg(actual.fileName(), file.fileName())));
    }
}

void SpinelTest::differsFromTheSharedWriterOnlyInSystemAndAngle()
{
    const QSharedPointer<FakeCabinet> cabinet = Cabinet(kPartB, 20.0, -5.0, -1.0, {{1, 1}, {2, 1}, {3, -4}});
    // Start values that no successful export returns, so a 0 below must have been set by the call.
    int spinelStatus = -99;
    int zirconStatus = -99;
    const QList<QByteArray> spinel = EaseTextOf(Series(), cabinet.data(), &spinelStatus).split('\n');
    const QList<QByteArray> zircon = EaseTextOf(Series("Zircon"), cabinet.data(), &zirconStatus).split('\n');
    QCOMPARE(spinelStatus, 0);
    QCOMPARE(zirconStatus, 0);
    // Checked before the loop, which indexes both lists with the line numbers of the first.
    QCOMPARE(spinel.size(), zircon.size());
    // Zero-based positions in the split text. A line added to or removed from the header shifts
    // both.
    constexpr int kUsedSystemLine = 5;
    constexpr int kBoxTypeLine = 12;
    for (int i = 0; i < spinel.size(); ++i)
    {
        if (i == kUsedSystemLine)
        {
            QCOMPARE(spinel.at(i), QByteArray("    \"Used System\", \"Spinel\", \"Spinel\", \"LA\", 1.00, \"Kelvon\""));
            QCOMPARE(zircon.at(i), QByteArray("    \"Used System\", \"Zircon\", \"Zircon\", \"LA\", 2.00, \"Kelvon\""));
        }
        else if (i == kBoxTypeLine)
        {
            // The double dash is the separator followed by the sign of the angle: 90x20, then "-",
            // then "-5". Zircon adds neither tail nor separator.
            QCOMPARE(spinel.at(i), QByteArray("            \"Box Type\", \"09102-90x20--5\""));
            QCOMPARE(zircon.at(i), QByteArray("            \"Box Type\", \"09102-90x20\""));
        }
        else
        {
            QCOMPARE(spinel.at(i), zircon.at(i));
        }
    }
}

void SpinelTest::refusedWriteIsAFailure()
{
    // A device open for reading only refuses every write.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QTextStream stream(&buffer);
    const QSharedPointer<FakeCabinet> cabinet = Cabinet(kPartB, 20.0, -3.0, 0.0, {});
    // Only the sign matters here, whereas an object that is no cabinet must give exactly -1.
    QVERIFY(Series()->ExportToEase(cabinet.data(), stream) < 0);
    QVERIFY(bytes.isEmpty());
}

void SpinelTest::fullDiskIsAFailure()
{
    // Every write to this device fails with "no space left on device"; the
    // text stays in the stream's buffer until it is flushed.
    QFile full(QStringLiteral("/dev/full"));
    // Where the device exists, opening it succeeds and only the writing fails.
    if (!full.open(QIODevice::WriteOnly))
        QSKIP("no /dev/full on this system");
    QTextStream stream(&full);
    const QSharedPointer<FakeCabinet> cabinet = Cabinet(kPartD, 20.0, -14.0, 0.0, {});
    // The test does not flush the stream itself, so the error can show only if the export flushes
    // and looks at the result before it returns.
    QVERIFY(Series()->ExportToEase(cabinet.data(), stream) < 0);
}

void SpinelTest::nothingIsWrittenForWhatIsNoCabinet()
{
    FakeMainArray array;
    QObject foreign;
    // The casts give the three entries one common type, which the braced list needs.
    for (QObject* object : {static_cast<QObject*>(nullptr), &foreign, static_cast<QObject*>(&array)})
    {
        // Starts at the success value, so the -1 has to come from the call.
        int status = 0;
        QVERIFY(EaseTextOf(Series(), object, &status).isEmpty());
        QCOMPARE(status, -1);
    }
}

void SpinelTest::typeTailpiece_data()
{
    QTest::addColumn<QString>("partNumber");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QString>("expected");
    // The expected text is the tail alone, without the dash that the box type puts before it.
    // Whole angles fill at least two characters: 0 gives "00" and 5 gives "05", while -5 is
    // already two long and -14 is three.
    QTest::newRow("aimed straight") << kPartB << kPointSource << 0.0 << "00";
    // Negative zero equals zero but keeps its sign bit, so plain formatting could turn it into
    // "-0", which already has two characters and would get no padding.
    QTest::newRow("negative zero reads as straight") << kPartB << kPointSource << -0.0 << "00";
    QTest::newRow("one digit down") << kPartD << kPointSource << -5.0 << "-5";
    QTest::newRow("lowest angle") << kPartB << kPointSource << -14.0 << "-14";
    QTest::newRow("one digit up is zero-filled") << kPartB << kPointSource << 5.0 << "05";
    QTest::newRow("fractional angle") << kPartB << kPointSource << -2.5 << "-2.5";
    // The angle is set on purpose, to show that the article number alone rules it out.
    QTest::newRow("Spinel-A has no HF angle") << kPartA << kPointSource << -7.0 << "";
    // A number that otherwise gets a tail, with type flags that lack the 0x4000 bit: both number
    // and type must fit.
    QTest::newRow("not a point source") << kPartB << 0x1001 << -3.0 << "";
}

void SpinelTest::typeTailpiece()
{
    QFETCH(QString, partNumber);
    QFETCH(int, type);
    QFETCH(double, angle);
    QFETCH(QString, expected);
    const QSharedPointer<FakeCabinet> cabinet = Cabinet(partNumber, 20.0, angle, 0.0, {}, type);
    // The tail of a point source must not depend on how it is mounted. The loop tries both
    // mountings, while the neighbour and mirror arguments keep one value.
    const bool nextIsTop = true;
    const bool previousIsTop = false;
    const bool mirrored = true;
    for (Trevalo::Mounting mounting : {Trevalo::MountingFlown, Trevalo::MountingStacked})
        QCOMPARE(
            Series()->GetEaseLoudspeakerTypeTailpiece(cabinet.data(), mounting, nextIsTop, previousIsTop, mirrored),
            expected);
    QObject notACabinet;
    QCOMPARE(Series()->GetEaseLoudspeakerTypeTailpiece(
                 &notACabinet, Trevalo::MountingFlown, nextIsTop, previousIsTop, mirrored),
        QString());
    QCOMPARE(
        Series()->GetEaseLoudspeakerTypeTailpiece(nullptr, Trevalo::MountingFlown, nextIsTop, previousIsTop, mirrored),
        QString());
}

void SpinelTest::realCabinetCarriesItsHfAngle_data()
{
    QTest::addColumn<QString>("cabinet");
    QTest::addColumn<double>("hfAngle");
    QTest::addColumn<QString>("boxType");
    QTest::newRow("Spinel-B aimed down") << "Spinel-B" << -3.0 << "09102-90x20--3";
    QTest::newRow("Spinel-D at its lowest angle") << "Spinel-D" << -14.0 << "09103-90x20--14";
    QTest::newRow("Spinel-B straight") << "Spinel-B" << 0.0 << "09102-90x20-00";
    // Without a tail the separating dash goes too, so the box type ends after 90x40.
    QTest::newRow("Spinel-A has no angle") << "Spinel-A" << 0.0 << "09101-90x40";
}

void SpinelTest::realCabinetCarriesItsHfAngle()
{
    QFETCH(QString, cabinet);
    QFETCH(double, hfAngle);
    QFETCH(QString, boxType);
    // Declared before the cabinet so that it is destroyed after it.
    TestSupport::CabinetFixture fixture;
    QObject* descriptor = Series()->GetLoudspeakerDescriptor(cabinet);
    QVERIFY(descriptor);
    const QSharedPointer<Loudspeaker> placed = fixture.MakeCabinet(descriptor);
    placed->SetSplayAngle(hfAngle);
    // Makes sure the cabinet took the angle unchanged; otherwise a wrong box type below would look
    // like an error in the export.
    QCOMPARE(placed->GetSplayAngle(true), hfAngle);
    int status = -99;
    const QString text = QString::fromUtf8(EaseTextOf(Series(), placed.data(), &status));
    QCOMPARE(status, 0);
    // The closing quote and line end are part of the search, so "09101-90x40" does not match a box
    // type that goes on with "-00".
    QVERIFY2(text.contains(QStringLiteral("\"Box Type\", \"%1\"\n").arg(boxType)), qPrintable(text));
}

void SpinelTest::hostWritesOneFilePerCabinet()
{
    // The host's point-source group asks for version 1 and hands each
    // cabinet to the series, one file each.
    TestSupport::CabinetFixture fixture;
    auto group = QSharedPointer<PointSourceGroup>::create(&fixture.application, fixture.Services());
    group->SetLoudspeakerSeries(m_provider.GetPlugin(QStringLiteral("Spinel")));
    const QSharedPointer<Loudspeaker> aimed = fixture.MakeCabinet(Series()->GetLoudspeakerDescriptor("Spinel-D"));
    aimed->SetSplayAngle(-6.0);
    const QSharedPointer<Loudspeaker> plain = fixture.MakeCabinet(Series()->GetLoudspeakerDescriptor("Spinel-A"));
    // The order decides the file numbers: the aimed Spinel-D goes to _01 and the Spinel-A to _02.
    group->SetAllLoudspeakers({aimed, plain});

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The group puts the number before the extension, so column.xglc becomes column_01.xglc and
    // column_02.xglc.
    QCOMPARE(group->ExportToEase(folder.filePath(QStringLiteral("column.xglc"))), 0);
    QFile first(folder.filePath(QStringLiteral("column_01.xglc")));
    QFile second(folder.filePath(QStringLiteral("column_02.xglc")));
    QVERIFY(first.open(QIODevice::ReadOnly));
    QVERIFY(second.open(QIODevice::ReadOnly));
    // Kept in a variable because two checks need it, and a second readAll would start at the end
    // of the file.
    const QByteArray aimedText = first.readAll();
    QVERIFY2(aimedText.contains("\"Box Type\", \"09103-90x20--6\"\n"), aimedText.constData());
    QVERIFY(aimedText.contains("\"Used System\", \"Spinel\", \"Spinel\", \"LA\", 1.00, \"Kelvon\"\n"));
    QVERIFY(second.readAll().contains("\"Box Type\", \"09101-90x40\"\n"));

    // A folder that does not exist: the failure reaches the caller.
    QVERIFY(group->ExportToEase(folder.filePath(QStringLiteral("missing/column.xglc"))) < 0);
}

void SpinelTest::spinelBIsCountedForEverySpinelD_data()
{
    QTest::addColumn<QStringList>("pointSources");
    QTest::addColumn<QStringList>("additional");
    QTest::addColumn<QString>("partNumber");
    QTest::addColumn<int>("expected");
    // Two B and three D: asked for the Spinel-B number, the series answers 2 + 3 = 5, and the A
    // adds nothing.
    const QStringList mixed{kPartB, kPartD, kPartA, kPartD, kPartB, kPartD};
    QTest::newRow("two B, three D and one A") << mixed << QStringList() << kPartB << 5;
    QTest::newRow("the extender is counted by the host") << mixed << QStringList() << kPartD << -1;
    QTest::newRow("Spinel-A is counted by the host") << mixed << QStringList() << kPartA << -1;
    // The group holds no Spinel-B at all; the one counted comes from the Spinel-D.
    QTest::newRow("an additional amplifier group") << QStringList() << QStringList{kPartD, kPartA} << kPartB << 1;
    QTest::newRow("objects that are no rigging objects are skipped")
        << QStringList{QString(), kPartB} << QStringList() << kPartB << 1;
    // Zero, not -1: the series still answers for the Spinel-B number when there is nothing to
    // count.
    QTest::newRow("an empty group") << QStringList() << QStringList() << kPartB << 0;
}

void SpinelTest::spinelBIsCountedForEverySpinelD()
{
    QFETCH(QStringList, pointSources);
    QFETCH(QStringList, additional);
    QFETCH(QString, partNumber);
    QFETCH(int, expected);
    // Each row fills at most one of the two columns. This list owns the objects and has to live
    // until GetPartCount returns, since the groups get raw pointers.
    const QList<QSharedPointer<QObject>> cabinets = Cabinets(pointSources.isEmpty() ? additional : pointSources);
    QList<QObject*> objects;
    for (const QSharedPointer<QObject>& cabinet : cabinets)
        objects.append(cabinet.data());
    // With both columns empty, the empty group is tried as a point-source group.
    if (!pointSources.isEmpty() || additional.isEmpty())
    {
        FakePointSources group;
        group.cabinets = objects;
        QCOMPARE(Series()->GetPartCount(&group, partNumber), expected);
    }
    else
    {
        FakeAdditionalGroup group;
        group.cabinets = objects;
        QCOMPARE(Series()->GetPartCount(&group, partNumber), expected);
    }
}

// Runs on a QCoreApplication, so no display is needed. The moc include after it supplies the
// meta-objects of the test and of the fake groups, through which qobject_cast finds their
// interfaces.
QTEST_GUILESS_MAIN(SpinelTest)
#include "tst_spinel.moc"
