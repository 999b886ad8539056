/*
 * Checks loudspeaker series plug-ins by driving the host's array controller with them and
 * comparing what it reports. The plug-ins are loaded once into a provider that the tests share, so
 * loading has to come before any test or data function that asks for a series. Array tests build a
 * new fixture and controller through one helper, choose a mounting, let the controller recompute,
 * and then read loads, exported text or geometry. Two tests need no array and query descriptors or
 * cabinets directly. The stacking test takes its rows from the loaded plug-ins themselves, so its
 * coverage follows whatever series are staged.
 */
#include "../loudspeaker/CabinetTestSupport.h"
#include "../sourcegroups/SourceGroupTestSupport.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Data/RiggingHardwareDescriptor_Interface.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Mechanics/Controller/MainArrayGeometry.h"

#include <QTextStream>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace TestSupport;

// The staged series plug-ins in the host's own main arrays: their real
// cabinets and frames rigged by the host's mechanics, their load limits as
// the array shows them, and the GLL file the host writes for them.
class SeriesHostTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these slots by name: initTestCase runs first and cleanupTestCase last, and a
    // slot ending in _data fills the rows for the test of the same name without that ending.
    void initTestCase();
    void cleanupTestCase();
    void flownArrayOfRealCabinets_data();
    void flownArrayOfRealCabinets();
    void hostWritesTheGllFileWithTheSeriesTails();
    void compressionMode_data();
    void compressionMode();
    void stackedSubKeepsItsEdgeOffsets();
    void coverageBetweenTheFirstAndLastTop_data();
    void coverageBetweenTheFirstAndLastTop();
    void stackedColumnsStandOnTheirBase_data();
    void stackedColumnsStandOnTheirBase();
    void cabinetsWithoutDirectivityAreNamed();

private:
    QSharedPointer<MainArrayController> MakeArray(CabinetFixture& fixture, const QString& series, int cabinets) const;

    // Holds the plug-ins for the whole run. Tests take plain pointers from it, so it may be
    // cleared only after the last of them.
    PluginProvider m_provider;
};

void SeriesHostTest::initTestCase()
{
    RegisterSourceGroupMetaTypes();
    m_provider.SetPluginDirectory(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
    // A failure here makes Qt Test skip the test functions, so none of them runs against a
    // provider without plug-ins.
    QVERIFY(m_provider.LoadPlugins().IsSuccess());
}

void SeriesHostTest::cleanupTestCase()
{
    // Arrays and fixtures are locals of the test functions, so they are gone by the time the
    // plug-ins are cleared.
    m_provider.Clear();
}

// Builds a controller on the caller's fixture with the named series and number of cabinets; the
// mounting is left to the test. The controller is given the address of the fixture's application,
// so the fixture must outlive it. Callers declare the fixture first, which destroys the array
// before it.
QSharedPointer<MainArrayController> SeriesHostTest::MakeArray(
    CabinetFixture& fixture, const QString& series, int cabinets) const
{
    auto array = QSharedPointer<MainArrayController>::create(&fixture.application, fixture.Services(), true);
    array->SetLoudspeakerSeries(m_provider.GetPlugin(series));
    array->SetName(QStringLiteral("Main"));
    // The count comes after the series, so the cabinets are requested from an array that already
    // knows which series it is made of.
    array->SetLoudspeakerCount(cabinets);
    return array;
}

void SeriesHostTest::flownArrayOfRealCabinets_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<int>("cabinets");
    QTest::newRow("Jasper") << "Jasper" << 8;
    QTest::newRow("Opal") << "Opal" << 8;
    QTest::newRow("Garnet") << "Garnet" << 4;
    QTest::newRow("Cobalt") << "Cobalt" << 8;
    QTest::newRow("Cobaltine") << "Cobaltine" << 8;
    QTest::newRow("Basalt") << "Basalt" << 8;
    QTest::newRow("Quartz") << "Quartz" << 8;
    QTest::newRow("Granite") << "Granite" << 4;
    QTest::newRow("Peridot") << "Peridot" << 8;
    QTest::newRow("Topaz") << "Topaz" << 8;
}

void SeriesHostTest::flownArrayOfRealCabinets()
{
    QFETCH(QString, series);
    QFETCH(int, cabinets);
    CabinetFixture fixture;
    const QSharedPointer<MainArrayController> array = MakeArray(fixture, series, cabinets);
    QCOMPARE(array->GetLoudspeakerCount(), cabinets);
    array->SetMounting(Trevalo::MountingFlown);
    array->UpdateLoadLimits();
    // A short column of real cabinets is well within every limit, and
    // heavier under the stricter rules.
    const double normal = array->GetMaxLoad(false);
    const double bgv = array->GetMaxLoad(true);
    // The load is a percentage of the limit, so 100 would mean a fully used limit. Zero is refused
    // too, because it would mean that nothing was rated.
    QVERIFY2(std::isfinite(normal) && normal > 0.0 && normal < 100.0, qPrintable(QString::number(normal)));
    // Equality is allowed because the safety factor does not touch every limit. Where the frame's
    // weight ratio decides, both rule sets give the same figure: 275 kg under a 550 kg frame is 50
    // % in each.
    QVERIFY2(bgv >= normal, qPrintable(QString::number(bgv)));
    QCOMPARE(array->GetLimitDescription(false, MainArrayController::LoadLimitModeNormal), QStringLiteral("Load OK"));
}

void SeriesHostTest::hostWritesTheGllFileWithTheSeriesTails()
{
    CabinetFixture fixture;
    const QSharedPointer<MainArrayController> array = MakeArray(fixture, QStringLiteral("Jasper"), 3);
    array->SetMounting(Trevalo::MountingFlown);
    QString text;
    QTextStream stream(&text);
    QVERIFY(array->ExportToEaseV2(stream) >= 0);
    // Whatever the stream still holds has to reach the string before it is searched.
    stream.flush();
    QVERIFY2(text.contains(QStringLiteral("\"Used System\", \"Jasper Line array\"")), qPrintable(text));
    // The default cabinet is the narrow top; the host appends the series'
    // type tail to its box type.
    QVERIFY2(text.contains(QStringLiteral("\"Box Type\", \"06102-Jasper-B-ARC-B-BT\"")), qPrintable(text));
    // Both quotation marks belong to the search text, so longer words that begin the same way are
    // not counted. Three cabinets must give exactly three entries.
    QCOMPARE(text.count(QStringLiteral("\"Element\"")), 3);
}

void SeriesHostTest::compressionMode_data()
{
    QTest::addColumn<QString>("series");
    QTest::newRow("Cobalt") << "Cobalt";
    QTest::newRow("Basalt") << "Basalt";
}

void SeriesHostTest::compressionMode()
{
    QFETCH(QString, series);
    CabinetFixture fixture;
    const QSharedPointer<MainArrayController> array = MakeArray(fixture, series, 8);
    array->SetMounting(Trevalo::MountingFlown);
    constexpr bool kForce = true;
    // The mode is switched on before the limits are updated, so the rating read below belongs to
    // the compressed column.
    array->SetCompressionModeEnabled(true, kForce);
    array->UpdateLoadLimits();
    // The chain pulls the column together: a rating of its own, finite and
    // within the limits for a short column at the default force.
    const double compression = array->GetMaxLoadCompression(false);
    QVERIFY2(std::isfinite(compression) && compression > 0.0 && compression < 100.0,
        qPrintable(QString::number(compression)));
    QVERIFY(array->GetMaxLoadCompression(true) >= compression);
}

// Basalt covers from its first top's axis (0 degrees) down to 2.5 degrees
// below its last top's axis; the point lies 30 m from the reference
// cabinet of a flown column of eight at that elevation above its axis.
void SeriesHostTest::coverageBetweenTheFirstAndLastTop_data()
{
    QTest::addColumn<bool>("fromLast");
    QTest::addColumn<double>("elevation");
    QTest::addColumn<bool>("valid");
    // The rows straddle each edge of the covered range by 0.1 degrees. With the lower edge at
    // -2.5, a point at -2.4 is inside and one at -2.6 is outside; a shift of the edge by more than
    // 0.1 degrees either way fails a row.
    QTest::newRow("just below the first top's axis") << false << -0.1 << true;
    QTest::newRow("just above the first top's axis") << false << 0.1 << false;
    QTest::newRow("2.4 degrees below the last top's axis") << true << -2.4 << true;
    QTest::newRow("2.6 degrees below the last top's axis") << true << -2.6 << false;
}

void SeriesHostTest::coverageBetweenTheFirstAndLastTop()
{
    QFETCH(bool, fromLast);
    QFETCH(double, elevation);
    QFETCH(bool, valid);
    CabinetFixture fixture;
    const QSharedPointer<MainArrayController> array = MakeArray(fixture, QStringLiteral("Basalt"), 8);
    array->SetMounting(Trevalo::MountingFlown);
    array->SetLoudspeakerCount(8);
    const QList<QSharedPointer<Loudspeaker>> cabinets = array->GetLoudspeakers(false, true);
    // A failed comparison leaves the test here, so first() and last() below are not called on an
    // empty list.
    QCOMPARE(cabinets.size(), 8);
    const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(array->GetLoudspeakerSeries());
    QVERIFY(series);
    // The rows are laid out around these two offsets. Checking them first shows whether a failure
    // comes from changed series data or from the geometry.
    QCOMPARE(series->GetDispersionOffsetTopsFirst(), 0.0);
    QCOMPARE(series->GetDispersionOffsetTopsLast(), -2.5);
    const Point point = SeenAt(fromLast ? *cabinets.last() : *cabinets.first(), 30.0, elevation);
    QCOMPARE(
        MainArrayGeometry::IsValidListeningPoint(point, array->GetLoudspeakerSeries(), cabinets, array->GetMounting()),
        valid);
}

void SeriesHostTest::stackedSubKeepsItsEdgeOffsets()
{
    // The stacked mechanics set the Quartz subwoofer back by these edges
    // (metres); a sheet that misplaces them leaves them at 0.
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(m_provider.GetPlugin(QStringLiteral("Quartz")));
    QVERIFY(series);
    const auto* sub =
        qobject_cast<LoudspeakerDescriptor_Interface*>(series->GetLoudspeakerDescriptor(QStringLiteral("Quartz-SUB")));
    QVERIFY(sub);
    // The two edges have different values, so a front and rear offset that were swapped would fail
    // as well.
    QVERIFY(qAbs(sub->GetFrontEdgeOffset() - 0.050) < 1e-12);
    QVERIFY(qAbs(sub->GetRearEdgeOffset() - 0.030) < 1e-12);
}

void SeriesHostTest::cabinetsWithoutDirectivityAreNamed()
{
    // Beryl-F-SUB ships an empty balloon file; the other subwoofer has one.
    auto* beryl = qobject_cast<LoudspeakerSeries_Interface*>(m_provider.GetPlugin(QStringLiteral("Beryl")));
    QVERIFY(beryl);
    CabinetFixture fixture;
    const QSharedPointer<Loudspeaker> silent = fixture.MakeCabinet(beryl->GetLoudspeakerDescriptor("Beryl-F-SUB"));
    const QSharedPointer<Loudspeaker> again = fixture.MakeCabinet(beryl->GetLoudspeakerDescriptor("Beryl-F-SUB"));
    const QSharedPointer<Loudspeaker> sounding = fixture.MakeCabinet(beryl->GetLoudspeakerDescriptor("Beryl-H-SUB"));
    const QSharedPointer<Loudspeaker> empty = fixture.MakeCabinet();
    // Confirms that the counterexample really has balloon data; otherwise its absence from the
    // names below would prove nothing.
    QVERIFY(sounding->HasBalloonData());
    // Five entries give one name: the two Beryl-F-SUB cabinets are reported once, the one with
    // data is left out, and neither the cabinet made without a descriptor nor the null pointer
    // adds a name.
    QCOMPARE(
        Loudspeaker::GetNamesWithoutDirectivity({silent.data(), sounding.data(), again.data(), empty.data(), nullptr}),
        QStringList{QStringLiteral("Beryl-F-SUB")});
    QVERIFY(Loudspeaker::GetNamesWithoutDirectivity({sounding.data()}).isEmpty());
}

namespace
{

// Accepts any entry of a mixed list of parts and cabinets. The cast gives null for a rigging part
// or a null pointer, and both count as no subwoofer. The type is a set of flags, so one bit is
// tested instead of the whole value.
bool IsMainArraySub(QObject* descriptor)
{
    const auto* cabinet = qobject_cast<LoudspeakerDescriptor_Interface*>(descriptor);
    return cabinet && cabinet->GetType().testFlag(Trevalo::LoudspeakerSub);
}

// Whether a column of the mounting may start with a subwoofer, on the
// ground or on the part the series puts under it.
bool SubwooferMayStandFirst(const LoudspeakerSeries_Interface& series, Trevalo::Mounting mounting)
{
    // An empty name and a null descriptor stand for no previous part, so the answer lists what may
    // begin the column.
    const QList<QObject*> first = series.GetNextRiggingObjectDescriptors(QString(), nullptr, mounting, 0, 0, false);
    if (std::any_of(first.cbegin(), first.cend(), IsMainArraySub))
        return true;
    // Reached only when no subwoofer can begin the column. Each rigging part that can is then
    // taken as the previous part and the series is asked again. The search goes one part deep: a
    // subwoofer that needs two parts beneath it is not found.
    for (QObject* base : first)
    {
        const auto* part = qobject_cast<RiggingHardwareDescriptor_Interface*>(base);
        // Cabinets are passed over, since a subwoofer standing on another cabinet would not be
        // first.
        if (!part)
            continue;
        const QList<QObject*> next =
            series.GetNextRiggingObjectDescriptors(part->GetName(), base, mounting, 0, 0, false);
        if (std::any_of(next.cbegin(), next.cend(), IsMainArraySub))
            return true;
    }
    return false;
}

} // namespace

// Makes one or two rows for each stacked mounting a series offers. A series that cannot assemble
// main arrays, or offers none of these mountings, adds no row.
void SeriesHostTest::stackedColumnsStandOnTheirBase_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<int>("mounting");
    // -1: the cabinets the array adds itself.
    QTest::addColumn<int>("subwoofers");
    const QList<Trevalo::Mounting> stacked{
        Trevalo::MountingStacked, Trevalo::MountingStackedHorizontal, Trevalo::MountingStackedCart};
    for (QObject* plugin : m_provider.GetPlugins(Trevalo::SourceGroupMainArray))
    {
        const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(plugin);
        if (!series || !series->CanAssembleMainArrays())
            continue;
        // Only whether the pointer is null matters here: a series without a default descriptor for
        // 0x21 has nothing to put above the subwoofers, so it gets no mixed row.
        const bool tops = series->GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorTypeFlags(0x21));
        for (const Trevalo::Mounting mounting : series->GetMountingOptions())
        {
            if (!stacked.contains(mounting))
                continue;
            const QString row = QStringLiteral("%1 %2").arg(series->GetName(), Trevalo::MountingToJsonSuffix(mounting));
            // The mounting travels as an int, matching the column's type, and the test casts it
            // back.
            QTest::newRow(qPrintable(row + QStringLiteral(", as the array adds them")))
                << series->GetName() << int(mounting) << -1;
            if (tops && SubwooferMayStandFirst(*series, mounting))
                QTest::newRow(qPrintable(row + QStringLiteral(", two subwoofers under tops")))
                    << series->GetName() << int(mounting) << 2;
        }
    }
}

void SeriesHostTest::stackedColumnsStandOnTheirBase()
{
    QFETCH(QString, series);
    QFETCH(int, mounting);
    QFETCH(int, subwoofers);
    CabinetFixture fixture;
    // Starts without cabinets, so the mounting is already set when the first ones are added.
    const QSharedPointer<MainArrayController> array = MakeArray(fixture, series, 0);
    array->SetMounting(Trevalo::Mounting(mounting));
    // Shows that the array took the requested mounting; otherwise the checks below could pass for
    // a different one.
    QCOMPARE(int(array->GetMounting()), mounting);
    // Uses five cabinets, or as many as the array allows: a maximum of 4 gives 4, while a maximum
    // of 2 fails the next check. At least three are needed so that a top remains above two
    // subwoofers.
    const int cabinetCount = std::min(5, array->GetMaxLoudspeakerCount());
    QVERIFY(cabinetCount >= 3);
    array->SetLoudspeakerCount(cabinetCount);
    const QList<QSharedPointer<Loudspeaker>> cabinets = array->GetLoudspeakers(false, false);
    QCOMPARE(cabinets.size(), cabinetCount);
    if (subwoofers >= 0)
    {
        const auto* plugin = qobject_cast<LoudspeakerSeries_Interface*>(m_provider.GetPlugin(series));
        for (int i = 0; i < cabinets.size(); ++i)
        {
            // With five cabinets and two subwoofers, places 0 and 1 ask for 0x11 and places 2 to 4
            // for 0x21.
            const auto kind = Trevalo::DescriptorTypeFlags(i < subwoofers ? 0x11 : 0x21);
            cabinets.at(i)->SetDescriptor(plugin->GetDefaultLoudspeakerDescriptor(kind), true, true);
        }
        // The descriptors were set on the cabinets and not through the array, so the rigging list
        // is worked out again. The loop after it checks that each place still has the kind it was
        // given.
        array->CalculateRiggingList();
        for (int i = 0; i < cabinets.size(); ++i)
            QCOMPARE(cabinets.at(i)->GetLoudspeakerType().testFlag(Trevalo::LoudspeakerSub), i < subwoofers);
    }
    // Positions are read only after this call, once the cabinets are final.
    array->CalculateMechanics();

    // Every part of the column, frames and carts included, and the column
    // as a whole stand on the base or above it; a vertical column grows
    // upwards, each part carrying the next above the point it stands on.
    const double base = array->GetOrigin().z();
    // In metres; it absorbs rounding, so a part standing exactly on the base passes.
    constexpr double tolerance = 1e-9;
    const QList<QSharedPointer<QObject>> column = array->GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
    // Frames and carts are listed besides the cabinets, so the column may be longer than the
    // cabinet count but not shorter.
    QVERIFY(column.size() >= cabinetCount);
    for (const QSharedPointer<QObject>& object : column)
    {
        const auto* element = qobject_cast<RiggingObject_Interface*>(object.data());
        QVERIFY(element);
        const QList<Point> outline = element->Get3dView();
        // An empty outline has to stop the test here, because the minimum of an empty range is its
        // end iterator, which must not be dereferenced.
        QVERIFY2(!outline.isEmpty(), qPrintable(element->GetName()));
        const double lowest = std::min_element(outline.cbegin(), outline.cend(), [](const Point& a, const Point& b) {
            return a.z() < b.z();
        })->z();
        QVERIFY2(lowest >= base - tolerance,
            qPrintable(QStringLiteral("%1 reaches down to %2 m").arg(element->GetName()).arg(lowest)));
        QVERIFY2(element->GetCenterOfGravity().z() >= base - tolerance,
            qPrintable(QStringLiteral("%1 has its centre of gravity at %2 m")
                           .arg(element->GetName())
                           .arg(element->GetCenterOfGravity().z())));
        // Only the upward growth is waived for the horizontal mounting; its parts must still pass
        // the height checks above.
        if (mounting != Trevalo::MountingStackedHorizontal)
            QVERIFY2(element->GetConnectionPoint().z() > element->GetMountingPoint().z(),
                qPrintable(QStringLiteral("%1 carries the next part at %2 m, standing at %3 m")
                               .arg(element->GetName())
                               .arg(element->GetConnectionPoint().z())
                               .arg(element->GetMountingPoint().z())));
    }
    // Strictly above and without tolerance: single parts may touch the base, but the balance of
    // the whole column may not lie on it.
    QVERIFY(array->GetCenterOfGravity(MainArray_Interface::RiggingListCurrent).z() > base);
}

// Runs the tests under a QCoreApplication, without a GUI. The moc output is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(SeriesHostTest)
#include "tst_serieshost.moc"
