/*
 * Checks the Peridot plug-in, loaded from the stage directory, by comparing what its series and
 * descriptor interfaces return with expected values written into the tests. Some tests pass
 * hand-built fake columns and cabinets to the series, others build a main array through the host's
 * controller and let it validate and calculate. The test functions share one plug-in provider,
 * filled before the first test and cleared after the last, and one application object whose part
 * counts a test can set. The Quartz test uses a second provider of its own, so that it can control
 * when Peridot is loaded there.
 */
#include "../loudspeaker/CabinetTestSupport.h"
#include "../sourcegroups/SourceGroupTestSupport.h"
#include "Common/Controller/Application_Interface.h"
#include "FakeRigging.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourcePointChannel.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QtTest>

#include <cmath>

using namespace TestSupport;

namespace
{

const QString kSeries = QStringLiteral("Peridot");
// Shared by Peridot-B and its 40x75 and 75x40 variants, so a project count for this number covers
// three models.
const QString kWidePartNumber = QStringLiteral("02103");
const QString kLockingPins = QStringLiteral("02303");
const QString kFrontLinks = QStringLiteral("02304");
const QString kSplayLinks = QStringLiteral("02305");
const QString kHoistChain = QStringLiteral("02301");
const QString kShackles = QStringLiteral("02302");
const QString kFrame = QStringLiteral("02201");

// Both flags are needed to ask for the flown limit. With the stacked flag instead, the same column
// has a different maximum, as the last row of columnEndingInWideTopCannotGrow_data shows.
constexpr int kFlownMainArray = Trevalo::DescriptorMainArray | Trevalo::DescriptorFlown;
constexpr double kGravity = 9.81;

// The application as the plug-ins see it, with the project's part counts
// the test sets.
class PartCountApplication : public QCoreApplication, public Application_Interface
{
    Q_OBJECT
    Q_INTERFACES(Application_Interface)

public:
    // argc is taken by reference because QCoreApplication keeps referring to it. It has to outlive
    // the application, which main's own parameter does.
    PartCountApplication(int& argc, char** argv) : QCoreApplication(argc, argv) {}

    // These queries describe a project without arrays, groups or file. Only GetPartCount has an
    // answer that a test can change.
    int GetMainArrayCount() const override { return 0; }
    QObject* GetMainArray(int) const override { return nullptr; }
    QSharedPointer<QObject> GetSubArray(int) const override { return nullptr; }
    bool GetTraceLoadLimits() const override { return false; }
    QString GetCurrentFile() const override { return QString(); }
    int GetPointSourceGroupCount() const override { return 0; }
    QObject* GetPointSourceGroup(int) const override { return nullptr; }
    int GetAdditionalAmplifierGroupCount() const override { return 0; }
    QObject* GetAdditionalAmplifierGroup(int) const override { return nullptr; }
    // A number that was never inserted counts as 0, because QMap::value returns a
    // default-constructed int for a missing key. Clearing the map is therefore enough to get an
    // unused project.
    int GetPartCount(const QString& partNumber) const override { return partCounts.value(partNumber); }

    // The static_cast is unchecked and relies on main creating a PartCountApplication as the one
    // application object. Run under a plain QCoreApplication, it would yield a pointer of the
    // wrong type.
    static PartCountApplication* Instance() { return static_cast<PartCountApplication*>(QCoreApplication::instance()); }

    // Public so that tests can write it directly. It lives as long as the application, so entries
    // left behind would be seen by later tests.
    QMap<QString, int> partCounts;
};

// A flown column of the series' frame and the named cabinets, in order.
QSharedPointer<FakeMainArray> Column(const QStringList& names, Trevalo::Mounting mounting = Trevalo::MountingFlown)
{
    auto array = QSharedPointer<FakeMainArray>::create();
    array->mounting = mounting;
    auto frame = QSharedPointer<FakeFrame>::create(12.8, Point(), QList<Point>());
    frame->m_name = QStringLiteral("PeridotFlyingFrame");
    // The frame is the first rigging entry but is not in the cabinets list. With no names the
    // column is a frame alone, a case the maximum count is tested with.
    array->rigging = {frame};
    for (const QString& name : names)
    {
        // Only the exact name Peridot-SUB gives a subwoofer; any other name, including the VAV
        // model, becomes a narrow top. All cabinets also get the same 23.125 kg, so these columns
        // suit rules about names, order and counts, but not weights.
        const Trevalo::LoudspeakerTypeFlags type = name == QLatin1String("Peridot-SUB")
            ? Trevalo::LoudspeakerTypeFlags(Trevalo::LoudspeakerSub)
            : Trevalo::LoudspeakerTypeFlags(Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion);
        auto cabinet = QSharedPointer<FakeCabinet>::create(type, 23.125, Point(), QList<Point>());
        cabinet->m_name = name;
        // The same object goes into both lists, so a change made through one is seen through the
        // other.
        array->rigging.append(cabinet);
        array->cabinets.append(cabinet);
    }
    return array;
}

// Builds one cabinet for the text export. The part number is 02104 whatever the angles are, and
// the keys of switches are the switch numbers 1 to 3 that pointSourceText sets. The level is left
// for the caller to set.
QSharedPointer<FakeCabinet> PointSource(double horizontal, double vertical, const QMap<int, int>& switches)
{
    auto cabinet = QSharedPointer<FakeCabinet>::create(
        Trevalo::LoudspeakerTypeFlags(Trevalo::LoudspeakerPointSource), 22.0, Point(), QList<Point>());
    cabinet->partNumber = QStringLiteral("02104");
    cabinet->dispersionHor = horizontal;
    cabinet->dispersionVer = vertical;
    cabinet->switches = switches;
    return cabinet;
}

} // namespace

// The Peridot plug-in where its rules need placed cabinets: the last place
// of a flown column, the per-cabinet part counts and the horn note, the
// single-cabinet GLL text, real columns in the host's mechanics and the
// Quartz series that offers the Peridot subwoofer only while Peridot is
// loaded.
class PeridotTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order of declaration, with initTestCase first and
    // cleanupTestCase last. A slot ending in _data fills the table for the slot of the same name,
    // so the two have to be renamed together.
    void initTestCase();
    void cleanupTestCase();
    void cabinetsAsTheirTableGives_data();
    void cabinetsAsTheirTableGives();
    void sourcePointOfEachCabinet_data();
    void sourcePointOfEachCabinet();
    void topSplaysDependOnWhatIsAbove();
    void columnEndingInWideTopCannotGrow_data();
    void columnEndingInWideTopCannotGrow();
    void partsPerColumnAndCabinet_data();
    void partsPerColumnAndCabinet();
    void hornNoteWhileTheProjectUsesPeridotB();
    void pointSourceText();
    void exportRefusesWhatIsNoCabinetAndReportsARefusedWrite();
    void typeTailpiece_data();
    void typeTailpiece();
    void maximumFlownColumnIsWithinItsLinks_data();
    void maximumFlownColumnIsWithinItsLinks();
    void realColumnEndsInWideTop();
    void realColumnKeepsWideTopOnlyLastAndFlown();
    void quartzOffersTheSubwooferOnlyWhilePeridotIsLoaded();

private:
    // Returns a pointer into the loaded plug-in, valid only until m_provider is cleared, or null
    // if the plug-in is not there or lacks the interface.
    LoudspeakerSeries_Interface* Series() const;
    // The array receives a pointer to the fixture's application, so the fixture must outlive the
    // array. The callers ensure this by declaring the fixture first, since locals are destroyed in
    // reverse order.
    QSharedPointer<MainArrayController> MakeArray(CabinetFixture& fixture, int cabinets) const;

    PluginProvider m_provider;
};

void PeridotTest::initTestCase()
{
    RegisterSourceGroupMetaTypes();
    // The directory is a macro that the build has to define as a string literal, because
    // QStringLiteral does not accept a runtime value.
    m_provider.SetPluginDirectory(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
    // A failure here makes Qt Test skip the test functions, so they can use Series() without
    // checking it for null.
    QVERIFY(m_provider.LoadPlugin(kSeries).IsSuccess());
    QVERIFY(Series());
}

void PeridotTest::cleanupTestCase()
{
    m_provider.Clear();
}

LoudspeakerSeries_Interface* PeridotTest::Series() const
{
    return qobject_cast<LoudspeakerSeries_Interface*>(m_provider.GetPlugin(kSeries));
}

QSharedPointer<MainArrayController> PeridotTest::MakeArray(CabinetFixture& fixture, int cabinets) const
{
    auto array = QSharedPointer<MainArrayController>::create(&fixture.application, fixture.Services(), true);
    // Series, name and flown mounting are in place before the count is set, so the cabinets are
    // created for a flown Peridot column. The tests on real columns expect Peridot-A in the places
    // they leave alone.
    array->SetLoudspeakerSeries(m_provider.GetPlugin(kSeries));
    array->SetName(QStringLiteral("Main"));
    array->SetMounting(Trevalo::MountingFlown);
    array->SetLoudspeakerCount(cabinets);
    return array;
}

void PeridotTest::cabinetsAsTheirTableGives_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("partNumber");
    QTest::addColumn<QString>("partName");
    // Weight is in kilograms for a single cabinet. The VAV row therefore has the 42.25 of one
    // subwoofer although it fills a position with three.
    QTest::addColumn<double>("weight");
    // Height is written in millimetres and divided by 1000 before the comparison, as the
    // descriptor reports metres: 488.25 becomes 0.48825.
    QTest::addColumn<double>("height");
    // A horizontal angle of 0 marks a row without nominal dispersion, and the test then skips both
    // angles. The Peridot-A and Peridot-B rows have 75 and 0, so there the vertical 0 is compared
    // as well.
    QTest::addColumn<double>("horizontal");
    QTest::addColumn<double>("vertical");
    QTest::addColumn<QList<int>>("speakerIds");
    QTest::addColumn<int>("perPosition");
    const QList<int> sub{3};
    QTest::newRow("Peridot-SUB") << "Peridot-SUB"
                                 << "02101"
                                 << "Peridot-SUB" << 42.25 << 488.25 << 0.0 << 0.0 << sub << 1;
    QTest::newRow("VAV: three per position, counted as the subwoofer")
        << "3xPeridot-SUB VAV"
        << "02101"
        << "3xPeridot-SUB VAV" << 42.25 << 488.25 << 0.0 << 0.0 << sub << 3;
    QTest::newRow("Peridot-A: Line and Arc") << "Peridot-A"
                                             << "02102"
                                             << "Peridot-A" << 23.125 << 308.0 << 75.0 << 0.0 << QList<int>{38, 1} << 1;
    QTest::newRow("Peridot-B") << "Peridot-B"
                               << "02103"
                               << "Peridot-B" << 23.125 << 308.0 << 75.0 << 0.0 << QList<int>{2} << 1;
    // The part name drops the angles: both Peridot-B variants report the name and number of the
    // plain model, though their weight and height differ from it.
    QTest::newRow("Peridot-B-40x75") << "Peridot-B-40x75"
                                     << "02103"
                                     << "Peridot-B" << 22.0 << 580.0 << 40.0 << 75.0 << QList<int>{2} << 1;
    QTest::newRow("Peridot-B-75x40") << "Peridot-B-75x40"
                                     << "02103"
                                     << "Peridot-B" << 22.0 << 580.0 << 75.0 << 40.0 << QList<int>{2} << 1;
    QTest::newRow("Peridot-C-110x40") << "Peridot-C-110x40"
                                      << "02104"
                                      << "Peridot-C" << 22.0 << 580.0 << 110.0 << 40.0 << QList<int>{29} << 1;
    QTest::newRow("Peridot-C-40x110") << "Peridot-C-40x110"
                                      << "02104"
                                      << "Peridot-C" << 22.0 << 580.0 << 40.0 << 110.0 << QList<int>{29} << 1;
}

void PeridotTest::cabinetsAsTheirTableGives()
{
    QFETCH(QString, name);
    QFETCH(QString, partNumber);
    QFETCH(QString, partName);
    QFETCH(double, weight);
    QFETCH(double, height);
    QFETCH(double, horizontal);
    QFETCH(double, vertical);
    QFETCH(QList<int>, speakerIds);
    QFETCH(int, perPosition);
    QObject* object = Series()->GetLoudspeakerDescriptor(name);
    auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(object);
    QVERIFY(descriptor);
    QCOMPARE(descriptor->GetPartNumber(), partNumber);
    QCOMPARE(descriptor->GetPartName(), partName);
    QCOMPARE(descriptor->GetWeight(), weight);
    // An absolute tolerance is used because the division by 1000 may differ from the descriptor's
    // own value in the last bits.
    QVERIFY(qAbs(descriptor->GetSize().height() - height / 1000.0) < 1e-12);
    if (horizontal > 0.0)
    {
        QCOMPARE(descriptor->GetNominalDispersionHor(), horizontal);
        QCOMPARE(descriptor->GetNominalDispersionVer(), vertical);
    }
    QList<int> ids = descriptor->GetSpeakerIds();
    // Both lists are sorted so that only their content counts: the 38, 1 of the Peridot-A row
    // becomes 1, 38 and matches in either order. A missing, extra or repeated id still fails.
    std::sort(ids.begin(), ids.end());
    std::sort(speakerIds.begin(), speakerIds.end());
    QCOMPARE(ids, speakerIds);
    // The series gets the descriptor object itself, not its name, and answers 3 for the VAV model
    // and 1 for the others.
    QCOMPARE(Series()->GetDefaultCabinetsPerSubArrayPosition(object), perPosition);
    // Every Peridot cabinet radiates: its balloon file is there and not empty.
    QVERIFY(descriptor->HasBalloonData());
}

void PeridotTest::sourcePointOfEachCabinet_data()
{
    QTest::addColumn<QString>("name");
    // The stem of the cabinet's resource file, which names its source
    // point and DSP channel.
    QTest::addColumn<QString>("stem");
    // The balloon file usually is the stem plus .dat, but not for Peridot-B, whose file also
    // carries 40x75_LA. It therefore needs a column of its own.
    QTest::addColumn<QString>("balloon");
    QTest::addColumn<int>("defaultSetup");
    // Each row holds name, stem, balloon file and default setup as strings, and the loop below
    // turns the last one into a number. The stem can differ from the name: Peridot-B-40x75 has the
    // stem Peridot-B_40x75.
    const QStringList rows[] = {{"Peridot-SUB", "Peridot-SUB", "Peridot-SUB.dat", "0"},
        {"3xPeridot-SUB VAV", "Peridot-SUB_VAV", "Peridot-SUB_VAV.dat", "0"},
        {"Peridot-A", "Peridot-A", "Peridot-A.dat", "1"}, {"Peridot-B", "Peridot-B", "Peridot-B_40x75_LA.dat", "0"},
        {"Peridot-B-40x75", "Peridot-B_40x75", "Peridot-B_40x75.dat", "0"},
        {"Peridot-B-75x40", "Peridot-B_75x40", "Peridot-B_75x40.dat", "0"},
        {"Peridot-C-110x40", "Peridot-C_110x40", "Peridot-C_110x40.dat", "0"},
        {"Peridot-C-40x110", "Peridot-C_40x110", "Peridot-C_40x110.dat", "0"}};
    for (const QStringList& row : rows)
        QTest::newRow(qPrintable(row.at(0))) << row.at(0) << row.at(1) << row.at(2) << row.at(3).toInt();
}

void PeridotTest::sourcePointOfEachCabinet()
{
    QFETCH(QString, name);
    QFETCH(QString, stem);
    QFETCH(QString, balloon);
    QFETCH(int, defaultSetup);
    const auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(Series()->GetLoudspeakerDescriptor(name));
    QVERIFY(descriptor);
    QCOMPARE(descriptor->GetSourcePointDescriptors().size(), 1);
    // The resource as the plug-in compiled it in names the point and its
    // balloon file.
    QFile resource(QStringLiteral(":/Resources/%1.json").arg(stem));
    QVERIFY2(resource.open(QIODevice::ReadOnly), qPrintable(resource.fileName()));
    // Broken JSON or a missing array does not stop here. Qt hands back empty values, and the name
    // comparison that follows then fails.
    const QJsonObject point =
        QJsonDocument::fromJson(resource.readAll()).object().value("sourcePoints").toArray().at(0).toObject();
    QCOMPARE(point.value("name").toString(), stem + QStringLiteral("_PS"));
    QCOMPARE(point.value("balloonData").toObject().value("default").toString(), balloon);
    const DspChannelDescriptor_Interface* channel = SourcePointChannel(descriptor, QString());
    QVERIFY(channel);
    QCOMPARE(channel->GetName(), QStringLiteral("Osprey_") + stem);
    QCOMPARE(channel->GetDefaultOutputMode(), 0);
    QCOMPARE(channel->GetMaxLink(), 3);
    QCOMPARE(channel->GetRecommendedLink(), 2);
    // The default setup is asked for flown mounting. The expected key is 1 for Peridot-A and 0 for
    // the other models.
    QCOMPARE(channel->GetDefaultLoudspeakerSetupKey(Trevalo::MountingFlown), defaultSetup);
    QCOMPARE(descriptor->GetDefaultAmplifier(), QStringLiteral("Osprey"));
}

void PeridotTest::topSplaysDependOnWhatIsAbove()
{
    // Looks up the angles under the name of the element above and falls back to the entry
    // "default" if that name has no entry of its own. An unknown model gives an empty list, which
    // fails the comparison because each expected list has at least one angle.
    const auto angles = [this](const QString& name, const QString& above) {
        const auto* descriptor =
            qobject_cast<LoudspeakerDescriptor_Interface*>(Series()->GetLoudspeakerDescriptor(name));
        QList<double> list;
        if (!descriptor)
            return list;
        const QMap<QString, QVariant> splays = descriptor->GetSplayAngles();
        for (const QVariant& angle : splays.value(above, splays.value(QStringLiteral("default"))).toList())
            list.append(angle.toDouble());
        return list;
    };
    // Whole degrees from 0 to 7 and from 0 to 14, so 8 and 15 entries. Order counts in the
    // comparison, so the series has to list its angles ascending.
    QList<double> upToSeven;
    QList<double> upToFourteen;
    for (int angle = 0; angle <= 14; ++angle)
    {
        if (angle <= 7)
            upToSeven.append(angle);
        upToFourteen.append(angle);
    }
    QCOMPARE(angles("Peridot-A", "PeridotFlyingFrame"), QList<double>{0.0});
    QCOMPARE(angles("Peridot-A", "Peridot-SUB"), upToSeven);
    QCOMPARE(angles("Peridot-A", "Peridot-A"), upToFourteen);
    QCOMPARE(angles("Peridot-B", "PeridotFlyingFrame"), QList<double>{0.0});
    // Below a cabinet Peridot-B has one fixed angle, the largest that Peridot-A may take in the
    // same place: 7 degrees under the subwoofer and 14 under Peridot-A.
    QCOMPARE(angles("Peridot-B", "Peridot-SUB"), QList<double>{7.0});
    QCOMPARE(angles("Peridot-B", "Peridot-A"), QList<double>{14.0});
}

void PeridotTest::columnEndingInWideTopCannotGrow_data()
{
    QTest::addColumn<QStringList>("cabinets");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("maximum");
    const QStringList narrowEnd{"Peridot-SUB", "Peridot-A", "Peridot-A", "Peridot-A", "Peridot-A"};
    // Differs from narrowEnd only in the last cabinet, so the drop of the maximum from 20 to 5
    // comes from that place alone.
    const QStringList wideEnd{"Peridot-SUB", "Peridot-A", "Peridot-A", "Peridot-A", "Peridot-B"};
    QTest::newRow("ends in Peridot-A: 20") << narrowEnd << kFlownMainArray << 20;
    QTest::newRow("ends in Peridot-B: its own count") << wideEnd << kFlownMainArray << 5;
    // The maximum is the present count, not a fixed number: one cabinet gives 1 here, five give 5
    // in the row before.
    QTest::newRow("only Peridot-B: 1") << QStringList{"Peridot-B"} << kFlownMainArray << 1;
    QTest::newRow("frame only: 20") << QStringList{} << kFlownMainArray << 20;
    // The cabinets are those of wideEnd, but with the stacked flag the answer is 8 instead of 5,
    // so the last place does not limit this query.
    QTest::newRow("stacked maximum is not the flown rule")
        << wideEnd << int(Trevalo::DescriptorMainArray | Trevalo::DescriptorStacked) << 8;
}

void PeridotTest::columnEndingInWideTopCannotGrow()
{
    QFETCH(QStringList, cabinets);
    QFETCH(int, flags);
    QFETCH(int, maximum);
    const QSharedPointer<FakeMainArray> array = Column(cabinets);
    QCOMPARE(Series()->GetMaxLoudspeakerCount(Trevalo::DescriptorTypeFlags(flags), array.data(), false), maximum);
}

void PeridotTest::partsPerColumnAndCabinet_data()
{
    QTest::addColumn<int>("mounting");
    QTest::addColumn<int>("cabinets");
    QTest::addColumn<QString>("partNumber");
    // Pins and links grow with the cabinets, 4 pins, 2 splay links and 2 front links each, so six
    // cabinets give 24, 12 and 12. Chain and shackles are 2 for the flown column of six and 0 when
    // stacked. The value -1 is not a count: it leaves the number to the host.
    QTest::addColumn<int>("count");
    QTest::newRow("flown 6: locking pins") << int(Trevalo::MountingFlown) << 6 << kLockingPins << 24;
    QTest::newRow("flown 6: splay links") << int(Trevalo::MountingFlown) << 6 << kSplayLinks << 12;
    QTest::newRow("flown 6: front links") << int(Trevalo::MountingFlown) << 6 << kFrontLinks << 12;
    QTest::newRow("flown 6: hoist chain") << int(Trevalo::MountingFlown) << 6 << kHoistChain << 2;
    QTest::newRow("flown 6: shackles") << int(Trevalo::MountingFlown) << 6 << kShackles << 2;
    QTest::newRow("flown 6: frame by the host") << int(Trevalo::MountingFlown) << 6 << kFrame << -1;
    QTest::newRow("flown 6: cabinets by the host") << int(Trevalo::MountingFlown) << 6 << kWidePartNumber << -1;
    QTest::newRow("stacked 3: hoist chain") << int(Trevalo::MountingStacked) << 3 << kHoistChain << 0;
    QTest::newRow("stacked 3: shackles") << int(Trevalo::MountingStacked) << 3 << kShackles << 0;
    QTest::newRow("stacked 3: locking pins") << int(Trevalo::MountingStacked) << 3 << kLockingPins << 12;
    QTest::newRow("stacked 3: splay links") << int(Trevalo::MountingStacked) << 3 << kSplayLinks << 6;
}

void PeridotTest::partsPerColumnAndCabinet()
{
    QFETCH(int, mounting);
    QFETCH(int, cabinets);
    QFETCH(QString, partNumber);
    QFETCH(int, count);
    QStringList names;
    for (int i = 0; i < cabinets; ++i)
        names.append(QStringLiteral("Peridot-A"));
    const QSharedPointer<FakeMainArray> array = Column(names, Trevalo::Mounting(mounting));
    // Makes sure the fake reports the cabinets without the frame, as the expected counts per
    // cabinet depend on that.
    QCOMPARE(array->GetLoudspeakerCount(), cabinets);
    QCOMPARE(Series()->GetPartCount(array.data(), partNumber), count);
}

void PeridotTest::hornNoteWhileTheProjectUsesPeridotB()
{
    const QString hint = QStringLiteral("Hint");
    PartCountApplication* application = PartCountApplication::Instance();
    // The column contains a Peridot-B, yet the note has to stay away while the project's counts
    // are empty. This shows that the series decides by the application's count and not by the
    // array it is given.
    const QSharedPointer<FakeMainArray> array = Column({"Peridot-A", "Peridot-B"});
    // Start from an empty project whatever an earlier test left, since the application object is
    // shared.
    application->partCounts.clear();
    QCOMPARE(Series()->GetPartCount(nullptr, hint), 0);
    QCOMPARE(Series()->GetPartCount(array.data(), hint), 0);
    // Another model in the project does not bring the note.
    application->partCounts.insert(QStringLiteral("02102"), 4);
    QCOMPARE(Series()->GetPartCount(nullptr, hint), 0);
    application->partCounts.insert(kWidePartNumber, 1);
    // The pseudo part "Hint" is counted like a real one. One Peridot-B in the project makes it 1,
    // with or without an array.
    QCOMPARE(Series()->GetPartCount(nullptr, hint), 1);
    QCOMPARE(Series()->GetPartCount(array.data(), hint), 1);
    QCOMPARE(Series()->GetPartName(hint), QStringLiteral("Note: Please rotate horn for Peridot-B in Main Arrays."));
    // Put the shared counts back, so that later tests see an unused project.
    application->partCounts.clear();
}

void PeridotTest::pointSourceText()
{
    // The vertical 72.9 is there to show that the angle is cut and not rounded: the box type below
    // ends in 110x72.
    const QSharedPointer<FakeCabinet> cabinet = PointSource(110.0, 72.9, {{1, 0}, {2, 1}, {3, -9}});
    // The exported gain lies 6 dB below the level: 7.5 gives 1.50 here, and 0 gives -6.00 in the
    // second export.
    cabinet->level = 7.5;
    QString text;
    QTextStream stream(&text);
    QCOMPARE(Series()->ExportToEase(cabinet.data(), stream), 0);
    stream.flush();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // 31 lines, each ended by a line break.
    QCOMPARE(lines.size(), 32);
    QVERIFY(lines.last().isEmpty());
    // Taking only the first 31 elements keeps that trailing element out, which would otherwise
    // raise the count of blank lines to 5.
    QCOMPARE(lines.mid(0, 31).count(QString()), 4);
    QCOMPARE(lines.at(5), QStringLiteral("    \"Used System\", \"Peridot\", \"Peridot\", \"LA\", 2.00, \"Kelvon\""));
    QCOMPARE(lines.at(12), QStringLiteral("            \"Box Type\", \"02104-110x72\""));
    QCOMPARE(lines.at(14), QStringLiteral("            \"Gain\", 1.50"));
    QCOMPARE(lines.at(15), QStringLiteral("            \"Input Config\", \"02104-PS_STD_HFA1_CPL\""));
    // The filter name is built from the three switches: 0, 1 and -9 give STD, HFA1 and CPL-9. The
    // input configuration above has the same name without the value of the third switch.
    QCOMPARE(lines.at(18), QStringLiteral("                        \"Internal Filter\", \"02104-PS_STD_HFA1_CPL-9\""));

    // The other side of each switch: 2 gives CUT, 0 gives HFA0, and the positive 5 is written with
    // its sign as CPL+5.
    cabinet->switches = {{1, 2}, {2, 0}, {3, 5}};
    cabinet->level = 0.0;
    // The stream writes into this string, so clearing it keeps text of the first export from
    // satisfying the searches below.
    text.clear();
    QCOMPARE(Series()->ExportToEase(cabinet.data(), stream), 0);
    stream.flush();
    QVERIFY2(text.contains(QStringLiteral("\"Internal Filter\", \"02104-PS_CUT_HFA0_CPL+5\"")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("            \"Gain\", -6.00\n")), qPrintable(text));
}

void PeridotTest::exportRefusesWhatIsNoCabinetAndReportsARefusedWrite()
{
    QString text;
    QTextStream stream(&text);
    QCOMPARE(Series()->ExportToEase(nullptr, stream), -1);
    // A valid object of the wrong kind has to be refused like a null pointer. The check on the
    // empty text then proves that neither call wrote part of a file before returning -1.
    const QSharedPointer<FakeMainArray> array = Column({"Peridot-A"});
    QCOMPARE(Series()->ExportToEase(array.data(), stream), -1);
    stream.flush();
    QVERIFY(text.isEmpty());

    // A device that takes nothing: the export fails instead of reporting
    // a file that was never written.
    QBuffer readOnly;
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    QTextStream refusing(&readOnly);
    // The cabinet itself is a valid one, so the -1 can only come from the device. A text stream
    // buffers its output, so the export has to push it out and look at the result before it
    // returns.
    const QSharedPointer<FakeCabinet> cabinet = PointSource(40.0, 110.0, {});
    QCOMPARE(Series()->ExportToEase(cabinet.data(), refusing), -1);
}

void PeridotTest::typeTailpiece_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mounting");
    // Has an effect only for subwoofers, where it selects T or S in the second part. The top rows
    // use both values and still expect B-BT.
    QTest::addColumn<bool>("nextIsTop");
    QTest::addColumn<QString>("tail");
    const int top = Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion;
    const int sub = Trevalo::LoudspeakerSub;
    // A point source is a loudspeaker but has no tailpiece, so an empty string is the right answer
    // and not an error.
    QTest::newRow("point source") << int(Trevalo::LoudspeakerPointSource) << 0 << true << QString();
    QTest::newRow("top flown") << top << 0 << false << "B-BT";
    QTest::newRow("top stacked") << top << 1 << true << "B-BT";
    QTest::newRow("top on a cart") << top << 4 << false << "B-BT";
    QTest::newRow("flown sub below a top") << sub << 0 << true << "F-ST";
    QTest::newRow("flown horizontal sub below a sub") << sub << 2 << false << "F-SS";
    QTest::newRow("stacked sub below a top") << sub << 1 << true << "S-TB";
    QTest::newRow("stacked sub below a sub") << sub << 1 << false << "S-SB";
    // Only the mountings 0 and 2 give the F form for subwoofers. Mounting 5 is flown by name but
    // gets the same S-SB as the stacked row above.
    QTest::newRow("installed flown sub counts as stacked") << sub << 5 << false << "S-SB";
}

void PeridotTest::typeTailpiece()
{
    QFETCH(int, type);
    QFETCH(int, mounting);
    QFETCH(bool, nextIsTop);
    QFETCH(QString, tail);
    FakeCabinet cabinet(Trevalo::LoudspeakerTypeFlags(type), 1.0, Point(), {});
    QCOMPARE(Series()->GetEaseLoudspeakerTypeTailpiece(&cabinet, Trevalo::Mounting(mounting), nextIsTop, false, false),
        tail);
    ::FakeRiggingObject frame(1.0, Point(), {});
    QCOMPARE(Series()->GetEaseLoudspeakerTypeTailpiece(&frame, Trevalo::Mounting(mounting), nextIsTop, false, false),
        QString());
}

void PeridotTest::maximumFlownColumnIsWithinItsLinks_data()
{
    // Millimetres behind the front pivot (x = 0): the cabinet's centre of
    // gravity; its links lie 372 mm behind it.
    QTest::addColumn<QString>("cabinet");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("gravityBehindPivot");
    // The longest flown column the series allows: 20 x 23.125 kg =
    // 462.5 kg. Hanging straight, its top joint carries the whole column:
    //   splay links 214.64 / 372 x 4537 N / 2 = 1309 N each,
    //   front links 157.36 / 372 x 4537 N / 2 =  960 N each,
    // against 2500 N / 8 that is 419 % and 307 %, against 25000 N / 8
    // 42 % and 31 %.
    QTest::newRow("20 Peridot-A") << "Peridot-A" << 20 << 23.125 << 214.64;
    // As many subwoofers as the frame's 480 kg carries: 11 x 42.25 kg =
    // 464.75 kg, splay links 341 / 372 x 4559 N / 2 = 2090 N each, 84 % of
    // a 2500 N breaking load (669 % of what it may carry), 67 % of the
    // allowed load with 25000 N.
    QTest::newRow("11 Peridot-SUB") << "Peridot-SUB" << 11 << 42.25 << 341.0;
}

void PeridotTest::maximumFlownColumnIsWithinItsLinks()
{
    QFETCH(QString, cabinet);
    QFETCH(int, count);
    QFETCH(double, weight);
    QFETCH(double, gravityBehindPivot);
    CabinetFixture fixture;
    const QSharedPointer<MainArrayController> array = MakeArray(fixture, count);
    // The host may limit the count to the series' maximum. Without this check a shorter column
    // would pass the load tests too easily.
    QCOMPARE(array->GetLoudspeakerCount(), count);
    QObject* model = Series()->GetLoudspeakerDescriptor(cabinet);
    for (const QSharedPointer<QObject>& object : array->GetLoudspeakerObjects())
    {
        auto* placed = qobject_cast<Loudspeaker*>(object.data());
        QVERIFY(placed);
        // Only places that hold another model are changed. In the Peridot-A row this normally
        // leaves the column as it was created, in the subwoofer row it replaces the cabinets.
        if (placed->GetName() != cabinet)
            placed->SetDescriptor(model, false, false);
    }
    // Validation can put another model back where the series does not allow the chosen one. The
    // loop after it makes sure that the column still consists of the wanted cabinet before loads
    // are compared.
    array->ValidateDescriptors();
    for (const QSharedPointer<QObject>& object : array->GetLoudspeakerObjects())
        QCOMPARE(qobject_cast<Loudspeaker_Interface*>(object.data())->GetName(), cabinet);
    // The host's scheduled recalculation: weights, mechanics, load limits.
    array->OnCalculationTimerFinished();

    constexpr double kLinkBehindPivot = 372.0;
    constexpr int kLinksPerJoint = 2;
    constexpr double kNormalFactor = 8.0;
    const double columnWeight = count * weight;
    // Moment balance about the front pivot, for a column that hangs straight: the weight acts at
    // gravityBehindPivot and the links hold at 372 mm. For 20 Peridot-A that is 214.64 / 372 x
    // 462.5 x 9.81 / 2, about 1309 N.
    const double splayPerLink = gravityBehindPivot / kLinkBehindPivot * columnWeight * kGravity / kLinksPerJoint;
    // The factor 8 reduces the breaking load to the load allowed: with 25000 N a link may carry
    // 3125 N, and 1309 N are about 42 percent of it.
    const double splayPercent = 100.0 * splayPerLink * kNormalFactor / Series()->GetBreakingLoadSplaylink();
    // The frame's own weight is not part of its load. With a limit of 480 kg, 462.5 kg give 96.4
    // percent and 464.75 kg give 96.8 percent.
    const double framePercent = 100.0 * columnWeight / Series()->GetMaxLoadFrame();
    constexpr double kFrameWeight = 12.8;
    // The array's weight includes the frame, so its 12.8 kg are taken off before the comparison:
    // 475.3 kg in all for 20 Peridot-A.
    QVERIFY2(std::abs(array->GetWeight() - kFrameWeight - columnWeight) < 1e-6,
        qPrintable(QString::number(array->GetWeight())));
    const double normal = array->GetMaxLoad(false);
    const double bgv = array->GetMaxLoad(true);
    QVERIFY2(std::isfinite(normal) && normal <= 100.0, qPrintable(QString::number(normal)));
    // The links stay below the frame, whose share is the figure.
    QVERIFY2(std::abs(normal - framePercent) < 0.5, qPrintable(QString("%1 / %2").arg(normal).arg(framePercent)));
    QVERIFY2(bgv >= normal && bgv <= 100.0, qPrintable(QString::number(bgv)));
    QCOMPARE(array->GetLimitDescription(false, MainArrayController::LoadLimitModeNormal), QStringLiteral("Load OK"));
    // Repeats the comparison with the hand calculation, so that it does not rest on the host's
    // mechanics alone.
    QVERIFY2(splayPercent < framePercent, qPrintable(QString::number(splayPercent)));
}

void PeridotTest::realColumnEndsInWideTop()
{
    CabinetFixture fixture;
    const QSharedPointer<MainArrayController> array = MakeArray(fixture, 5);
    const QObject* wide = Series()->GetLoudspeakerDescriptor(QStringLiteral("Peridot-B"));
    QVERIFY(wide);
    // Taken before the change, to show that five Peridot-A alone do not limit the column. The same
    // call gives 5 at the end of the test.
    QCOMPARE(Series()->GetMaxLoudspeakerCount(Trevalo::DescriptorTypeFlags(kFlownMainArray), array.data(), false), 20);
    auto* last = qobject_cast<Loudspeaker*>(array->GetLoudspeakerObjects().last().data());
    QVERIFY(last);
    last->SetDescriptor(const_cast<QObject*>(wide), false, false);
    array->ValidateDescriptors();
    // Reads the list after validation, since a model that is not allowed in the last place would
    // have been replaced by then.
    const QList<QSharedPointer<QObject>> rigging = array->GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
    QVERIFY(!rigging.isEmpty());
    auto* end = qobject_cast<Loudspeaker_Interface*>(rigging.last().data());
    QVERIFY(end);
    // The last place may hold Peridot-B, and the column then cannot grow.
    QCOMPARE(end->GetName(), QStringLiteral("Peridot-B"));
    QCOMPARE(Series()->GetMaxLoudspeakerCount(Trevalo::DescriptorTypeFlags(kFlownMainArray), array.data(), false), 5);
}

void PeridotTest::realColumnKeepsWideTopOnlyLastAndFlown()
{
    CabinetFixture fixture;
    const QSharedPointer<MainArrayController> array = MakeArray(fixture, 5);
    QObject* wide = Series()->GetLoudspeakerDescriptor(QStringLiteral("Peridot-B"));
    // Reads the names anew at each call, because validation and a change of mounting can replace
    // the models between two checks.
    const auto names = [&array]() {
        QStringList list;
        for (const QSharedPointer<QObject>& object : array->GetLoudspeakerObjects())
            list.append(qobject_cast<Loudspeaker_Interface*>(object.data())->GetName());
        return list;
    };
    const QStringList narrow{"Peridot-A", "Peridot-A", "Peridot-A", "Peridot-A", "Peridot-A"};
    // Not in the middle of a column: the host puts the first allowed model
    // back.
    qobject_cast<Loudspeaker*>(array->GetLoudspeakerObjects().at(2).data())->SetDescriptor(wide, false, false);
    array->ValidateDescriptors();
    QCOMPARE(names(), narrow);
    // Last in a flown column it stays; a stacked column never holds it.
    qobject_cast<Loudspeaker*>(array->GetLoudspeakerObjects().last().data())->SetDescriptor(wide, false, false);
    array->ValidateDescriptors();
    QCOMPARE(names().last(), QStringLiteral("Peridot-B"));
    // The column still ends in Peridot-B here. Changing the mounting and validating again has to
    // remove it even from the last place.
    array->SetMounting(Trevalo::MountingStacked);
    array->ValidateDescriptors();
    QVERIFY2(!names().contains(QStringLiteral("Peridot-B")), qPrintable(names().join(", ")));
}

void PeridotTest::quartzOffersTheSubwooferOnlyWhilePeridotIsLoaded()
{
    const QString subwoofer = QStringLiteral("Peridot-SUB");
    const auto names = [](const QList<QObject*>& objects) {
        QStringList list;
        for (QObject* object : objects)
        {
            if (auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(object))
                list.append(descriptor->GetName());
        }
        return list;
    };
    const Trevalo::DescriptorTypeFlags pointSourceSubs(Trevalo::DescriptorPointSource | Trevalo::DescriptorSub);

    // A provider of its own is needed because m_provider has Peridot loaded from the start. Quartz
    // has to follow the provider it was loaded by, not what else is loaded in the process.
    PluginProvider alone;
    alone.SetPluginDirectory(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
    QVERIFY(alone.LoadPlugin(QStringLiteral("Quartz")).IsSuccess());
    auto* quartz = qobject_cast<LoudspeakerSeries_Interface*>(alone.GetPlugin(QStringLiteral("Quartz")));
    QVERIFY(quartz);
    QVERIFY(!alone.GetPlugin(kSeries));
    // Without Peridot the subwoofer has to be missing in each query: by name, in the list by type,
    // among the part numbers and as a part name, which is then empty.
    QVERIFY(!quartz->GetLoudspeakerDescriptor(subwoofer));
    QCOMPARE(names(quartz->GetLoudspeakerDescriptors(pointSourceSubs)), QStringList{"Quartz-SUB"});
    QCOMPARE(quartz->GetPartNumbers(Trevalo::PartLoudspeakers), (QStringList{"03102", "03101"}));
    QCOMPARE(quartz->GetPartName(QStringLiteral("02101")), QString());

    // The quartz pointer from before is used again on purpose. Its answers have to change without
    // reloading the plug-in, so the series may not fix its list when it is loaded.
    QVERIFY(alone.LoadPlugin(kSeries).IsSuccess());
    QVERIFY(quartz->GetLoudspeakerDescriptor(subwoofer));
    // The order is checked too: the borrowed subwoofer comes after Quartz's own models, and its
    // part number 02101 after 03102 and 03101.
    QCOMPARE(names(quartz->GetLoudspeakerDescriptors(pointSourceSubs)), (QStringList{"Quartz-SUB", subwoofer}));
    QCOMPARE(quartz->GetPartNumbers(Trevalo::PartLoudspeakers), (QStringList{"03102", "03101", "02101"}));
    QCOMPARE(quartz->GetPartName(QStringLiteral("02101")), subwoofer);
    // Unloads both plug-ins, so quartz must not be used after this line.
    alone.Clear();
}

int main(int argc, char** argv)
{
    // The application has to exist before the tests run, since Instance() and the plug-ins look it
    // up. Being declared first, it is also destroyed after the test object and its provider.
    PartCountApplication application(argc, argv);
    PeridotTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_peridot.moc"
