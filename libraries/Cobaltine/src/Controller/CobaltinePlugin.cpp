/*
 * Describes the Cobaltine series as a table and adds the rules for its two mountings, flown on a
 * frame set and flown as an installation. The mounting decides which frame starts a column, which
 * adapter sits between subwoofers and tops, and how strictly the cabinets are counted. Plain flown
 * columns are checked by order alone, while installed ones are also limited by the number of
 * cabinets before and after the gap. The maximum for an installed array depends on what the array
 * currently holds, so it has to be asked again after a change.
 */
#include "Cobaltine/src/Controller/CobaltinePlugin.h"

#include "CobaltineSeriesData.h"
#include "Mechanics/Data/MainArray_Interface.h"

namespace
{

const QString kFrameSet = QStringLiteral("CobaltineFlyingFrameSet");
const QString kTopFrame = QStringLiteral("CobaltineTopFlyingFrame");
const QString kSubFrame = QStringLiteral("CobaltineSubFlyingFrame");
const QString kInstallAdapter = QStringLiteral("CobaltineSubTopAdapterFrame");
// The plain flown mounting uses the adapter of the Cobalt series, while the installed one has an
// adapter of its own. Its file is therefore listed among this series' rigging files as well.
const QString kCobaltAdapter = QStringLiteral("CobaltSubTopAdapterFrame");

// Filled by position, as in the Cobalt series; the column rules read the first three as narrow,
// wide and sub.
const CobaltFamilyPlugin::Cabinets kCabinets{QStringLiteral("Cobaltine-A"), QStringLiteral("Cobaltine-B"),
    QStringLiteral("Cobaltine-SUB"), QStringLiteral("1xCobaltine-SUB upright")};

CobaltFamilyPlugin::CountedParts CobaltineCountedParts()
{
    using namespace CobaltineSeriesData;
    return {QLatin1String(PartNumberHoistChain4t), QLatin1String(PartNumberRidgelineAimingPlate),
        QLatin1String(PartNumberCobaltFlyingFrameSet), QLatin1String(PartNumberCobaltCompressionSet),
        QLatin1String(PartNumberCobaltTouringCart), QLatin1String(PartNumberCobaltTouringCartTension)};
}

SeriesTable CobaltineTable()
{
    using namespace Trevalo;
    using namespace CobaltineSeriesData;
    SeriesTable t = SeriesTable::LineArray();
    t.name = QStringLiteral("Cobaltine");
    t.id = 19;
    t.priorityMainArray = 96;
    t.priorityPointSource = 701;
    t.prioritySubArray = 151;
    t.priorityOther = 701;
    t.riggingFiles = QStringList{QStringLiteral("CobaltineFlyingFrameSet.json"),
        QStringLiteral("CobaltineTopFlyingFrame.json"), QStringLiteral("CobaltineSubFlyingFrame.json"),
        QStringLiteral("CobaltineSubTopAdapterFrame.json"), QStringLiteral("CobaltSubTopAdapterFrame.json")};
    t.cabinetFiles = QStringList{QStringLiteral("Cobaltine-A.json"), QStringLiteral("Cobaltine-B.json"),
        QStringLiteral("Cobaltine-SUB.json"), QStringLiteral("Cobaltine-SUB_upright.json")};
    // Runs before the rest of the table is set, so a later assignment to the same field wins.
    CobaltFamilyPlugin::AddFamilyRows(&t, kCabinets, CobaltineCountedParts());
    // In ascending order of their numbers.
    t.riggingParts = {{QLatin1String(PartNumberCobaltSUBAdapterFrame), QStringLiteral("Cobalt SUB Adapter frame")},
        {QLatin1String(PartNumberHoistChain4t), QStringLiteral("Hoist chain 4t")},
        {QLatin1String(PartNumberRidgelineAimingPlate), QStringLiteral("Ridgeline Aiming plate")},
        {QLatin1String(PartNumberCobaltineFlyingFrameSet), QStringLiteral("Cobaltine Flying frame set")},
        {QLatin1String(PartNumberCobaltineTOPMountingFrame), QStringLiteral("Cobaltine-TOP Mounting frame")},
        {QLatin1String(PartNumberCobaltineSUBMountingFrame), QStringLiteral("Cobaltine-SUB Mounting frame")},
        {QLatin1String(PartNumberCobaltineSUBMountingAdapter), QStringLiteral("Cobaltine-SUB Mounting Adapter")}};
    // These two adapters have to agree with the names accepted in GetNextRiggingObjectDescriptors;
    // otherwise a column would offer nothing after its adapter.
    t.framesBetweenSubsAndTops = {{MountingFlown, kCobaltAdapter}, {MountingFlownInstall, kInstallAdapter}};

    t.SetRiggingLimits(BreakingLoadAdapterPins, BreakingLoadSplaylink, BreakingLoadFrontlink, MaxLoadFrame,
        MaxLoadSinglePickpoint, MaxLoadBendingGrill);
    t.needsFlyingHardwareToStackTopsOnGround = true;
    t.canAssemblePointSources = true;
    t.loadBeamMountings = {MountingFlown};
    t.loadBeamPositions = {QStringLiteral("Standard"), QStringLiteral("Front")};
    t.SetEaseExport(3);
    t.gll.flownMountings = {MountingFlown, MountingFlownHorizontal, MountingFlownInstall};
    t.spectralDesireFile = QStringLiteral("CobaltineSpectralDesire.dat");
    t.mountingOptions = {MountingFlown, MountingFlownInstall};
    t.defaultCompressionForce = 9810.0;
    return t;
}

} // namespace

CobaltinePlugin::CobaltinePlugin(QObject* parent)
    : CobaltFamilyPlugin(
        CobaltineTable(), kCabinets, CobaltineCountedParts(), QStringLiteral("LoadLimits_Cobaltine.config"), parent)
{
}

// Chooses the frame in code because the installed mounting has two of them, one for subwoofers and
// one for tops. Mountings other than the two flown ones get null.
QObject* CobaltinePlugin::GetFlyingFrameDescriptor(Trevalo::Mounting mounting, Trevalo::DescriptorTypeFlags flags) const
{
    const Trevalo::DescriptorTypeFlags mainArraySub = Trevalo::DescriptorMainArray | Trevalo::DescriptorSub;
    if (mounting == Trevalo::MountingFlown)
        return FindDescriptor(kFrameSet);
    // Both flags have to be set for the subwoofer frame. A main array without the subwoofer flag,
    // or a subwoofer flag without the main array, gets the top frame.
    if (mounting == Trevalo::MountingFlownInstall)
        return FindDescriptor((flags & mainArraySub) == mainArraySub ? kSubFrame : kTopFrame);
    return nullptr;
}

// Works like the Cobalt rules, with subwoofers above tops, but knows only the two mountings of
// this series; any other leaves the list of names empty. customRigging is not read.
QList<QObject*> CobaltinePlugin::GetNextRiggingObjectDescriptors(const QString& previousName, const QObject* previous,
    Trevalo::Mounting mounting, int cabinetsBefore, int cabinetsAfter, bool customRigging) const
{
    const Cabinets& c = m_cabinets;
    const QStringList tops{c.narrow, c.wide};
    const bool afterTop = previousName == c.narrow || previousName == c.wide;
    QStringList names;
    if (mounting == Trevalo::MountingFlownInstall)
    {
        // After a top only tops can follow, so the counts matter just at the start and after a
        // frame, the adapter or a subwoofer.
        if (previousName.isEmpty() || previousName == kTopFrame || previousName == kSubFrame
            || previousName == kInstallAdapter || previousName == c.sub)
        {
            // An installed column holds fewer subwoofers the more cabinets
            // it carries, and no tops below more than two subwoofers at its
            // top once it is long.
            if (cabinetsBefore + cabinetsAfter < 6 || (cabinetsBefore <= 1 && cabinetsAfter < 8))
                names << c.sub;
            const bool belowSub = ReferenceDescriptor(previous) == FindDescriptor(c.sub);
            // Below a subwoofer either bound alone withholds the tops: two before and five after
            // still offer them, three before or six after do not. Where the reference is no
            // subwoofer, tops are offered whatever the counts.
            if (!(belowSub && (cabinetsBefore > 2 || cabinetsAfter > 5)))
                names << tops;
        }
        else if (afterTop)
            names = tops;
    }
    else if (mounting == Trevalo::MountingFlown)
    {
        // No cabinet count is checked for this mounting; only the order matters.
        if (previousName.isEmpty() || previousName == kFrameSet || previousName == kCobaltAdapter
            || previousName == c.sub)
            names = QStringList{c.sub} + tops;
        else if (afterTop)
            names = tops;
    }
    return FindDescriptors(names);
}

int CobaltinePlugin::GetMaxLoudspeakerCount(
    Trevalo::DescriptorTypeFlags flags, QObject* sourceGroup, bool customRigging) const
{
    // As in the Cobalt series the whole flag value has to match. There is no stacked case, so a
    // stacked main array gets 0.
    switch (int(flags))
    {
    case Trevalo::DescriptorPointSource:
    case Trevalo::DescriptorAdditionalAmplifier:
        return 50;
    case Trevalo::DescriptorMainArray | Trevalo::DescriptorFlown:
    {
        const auto* array = qobject_cast<MainArray_Interface*>(sourceGroup);
        // Without an array to inspect, the general flown limit applies, not the lower one for
        // installations.
        if (!array || array->GetMounting() != Trevalo::MountingFlownInstall)
            return 24;
        const int subs = array->GetSubLoudspeakerCount();
        const int tops = array->GetTopLoudspeakerCount();
        // An array without subwoofers may hold ten cabinets, and this also covers an empty one.
        // With subwoofers, six tops are allowed on top of those present: two subwoofers and some
        // tops give 8, while subwoofers alone stop at 6.
        if (subs == 0)
            return 10;
        return tops > 0 ? subs + 6 : 6;
    }
    default:
        return 0;
    }
}
