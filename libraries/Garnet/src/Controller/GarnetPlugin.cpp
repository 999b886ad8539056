/*
 * Describes the Garnet loudspeaker series to the host: a table built at construction goes to
 * SeriesPlugin, and the overrides answer what depends on the mounting, the neighbours in a column
 * or the kind of source group. Names tie the two together, as the methods pick name strings and
 * the base class's FindDescriptor or FindDescriptors looks up the objects. A name must therefore
 * be spelt alike in the table, the overrides and the descriptors. The overrides defined here are
 * const and keep no results, so their order of calls does not matter.
 */
#include "Garnet/src/Controller/GarnetPlugin.h"

#include "GarnetSeriesData.h"
#include "Mechanics/Data/MainArray_Interface.h"
#include "Mechanics/Data/RiggingObject_Interface.h"

namespace
{

const QString kFrame = QStringLiteral("GarnetFlyingFrame");
const QString kHorizontalFrame = QStringLiteral("GarnetFlyingFrame hor");
const QString kInstallFrame = QStringLiteral("GarnetFlyingFrameInstall");
const QString kBasePlate = QStringLiteral("GarnetBasePlate");
const QString kSubTopFrame = QStringLiteral("GarnetSubTopAdapterFrame");
const QString kJasperFrame = QStringLiteral("JasperFlyingFrame");
const QString kB = QStringLiteral("Garnet-B");
const QString kBHorizontal = QStringLiteral("Garnet-B hor");
const QString kBPointSource = QStringLiteral("Garnet-B PS");
const QString kC = QStringLiteral("Garnet-C");
const QString kCHorizontal = QStringLiteral("Garnet-C hor");
const QString kCPointSource = QStringLiteral("Garnet-C PS");
// The Jasper plug-in's subwoofer.
const QString kJasperSub = QStringLiteral("Jasper-SUB");

const QString kHoistChain = QLatin1String(GarnetSeriesData::PartNumberGarnetHoistConnectorChain);
const QString kSafetyChain = QLatin1String(GarnetSeriesData::PartNumberGarnetSafetyChain);

// Starts from the line-array preset and overwrites what is special to Garnet. A field not set here
// keeps the preset's value, so a change to LineArray() reaches this series too.
SeriesTable GarnetTable()
{
    using namespace Trevalo;
    SeriesTable t = SeriesTable::LineArray();
    t.name = QStringLiteral("Garnet");
    t.id = 17;
    t.priorityMainArray = 350;
    t.priorityPointSource = 100;
    t.prioritySubArray = 100;
    t.priorityOther = 100;
    t.riggingFiles = QStringList{QStringLiteral("GarnetFlyingFrame.json"), QStringLiteral("GarnetFlyingFrame_hor.json"),
        QStringLiteral("GarnetFlyingFrame_install.json"), QStringLiteral("GarnetBasePlate.json"),
        QStringLiteral("GarnetSubTopAdapterFrame.json"), QStringLiteral("JasperFlyingFrame.json")};
    t.cabinetFiles = QStringList{QStringLiteral("Garnet-B.json"), QStringLiteral("Garnet-B_hor.json"),
        QStringLiteral("Garnet-B-PS.json"), QStringLiteral("Garnet-C.json"), QStringLiteral("Garnet-C_hor.json"),
        QStringLiteral("Garnet-C-PS.json")};
    // The subwoofer is listed here and in lookupNames although cabinetFiles has no file for it,
    // because its descriptor comes from the Jasper plug-in. Its flying frame, however, is among
    // this series' own riggingFiles.
    t.partCabinets = QStringList{kB, kC, kJasperSub};
    t.riggingParts = {{kHoistChain, QStringLiteral("Garnet Hoist connector chain")},
        {kSafetyChain, QStringLiteral("Garnet Safety chain")},
        {QLatin1String(GarnetSeriesData::PartNumberGarnetFlyingFrame), QStringLiteral("Garnet Flying frame")},
        {QLatin1String(GarnetSeriesData::PartNumberGarnetFlyingAdapter), QStringLiteral("Garnet Flying adapter")},
        {QLatin1String(GarnetSeriesData::PartNumberGarnetBasePlate), QStringLiteral("Garnet Base plate")},
        {QLatin1String(GarnetSeriesData::PartNumberGarnetineMountingFrameTop),
            QStringLiteral("Garnetine Mounting frame top")},
        {QLatin1String(GarnetSeriesData::PartNumberGarnetJasperSUBAdapter),
            QStringLiteral("Garnet Jasper-SUB adapter")},
        {QLatin1String(GarnetSeriesData::PartNumberJasperFlyingFrame), QStringLiteral("Jasper Flying frame")}};
    t.lookupNames = QStringList{kB, kBHorizontal, kBPointSource, kC, kCHorizontal, kCPointSource, kJasperSub};
    t.stackingFrame = kBasePlate;
    t.framesBetweenSubsAndTops = {
        {MountingFlown, kSubTopFrame}, {MountingFlownInstall, kSubTopFrame}, {MountingStacked, kBasePlate}};

    const QStringList mainArray{kB, kBHorizontal, kC, kCHorizontal, kJasperSub};
    // Each row joins a combination of descriptor flags with a list of cabinet names and one single
    // name. Narrow dispersion stands for the Garnet-B variants, wide for the Garnet-C ones, and
    // the horizontal rows give a single name with an empty list. No row is derived from another,
    // so a new cabinet has to be entered in each combination it belongs to.
    t.descriptorRows = {
        {DescriptorAll, {kB, kBHorizontal, kBPointSource, kC, kCHorizontal, kCPointSource, kJasperSub}, kB},
        {DescriptorMainArray, mainArray, kB},
        {DescriptorPointSource, {kBPointSource, kCPointSource, kJasperSub}, kBPointSource},
        {DescriptorAdditionalAmplifier, {kB, kBPointSource, kC, kCPointSource, kJasperSub}, kBPointSource},
        {DescriptorSub, {kJasperSub}, QString()},
        {DescriptorMainArray | DescriptorSub, {kJasperSub}, kJasperSub},
        {DescriptorPointSource | DescriptorSub, {kJasperSub}, kJasperSub},
        {DescriptorMainArray | DescriptorTop, {kB, kBHorizontal, kC, kCHorizontal}, kB},
        {DescriptorPointSource | DescriptorTop, {kBPointSource, kCPointSource}, QString()},
        {DescriptorMainArray | DescriptorTop | DescriptorNarrowDispersion, {kB, kBHorizontal}, kB},
        {DescriptorMainArray | DescriptorTop | DescriptorWideDispersion, {kC, kCHorizontal}, kC},
        {DescriptorMainArray | DescriptorStacked, mainArray, kB},
        {DescriptorMainArray | DescriptorHorizontal, {}, kBHorizontal},
        {DescriptorMainArray | DescriptorTop | DescriptorNarrowDispersion | DescriptorHorizontal, {}, kBHorizontal},
        {DescriptorMainArray | DescriptorTop | DescriptorWideDispersion | DescriptorHorizontal, {}, kCHorizontal},
    };
    t.hasPartListHint = true;
    // These agree with GetMaxLoudspeakerCount and should change together with it: two subwoofers
    // and three tops make the five cabinets of a stacked column, two subwoofers and four tops the
    // six of a flown one.
    t.tooltipMaxSubCounts = {{MountingFlown, 2}, {MountingStacked, 2}, {MountingFlownInstall, 2}};
    t.tooltipMaxTopCounts = {{MountingStacked, 3}};
    t.flyingAdapterMountings = {MountingFlownHorizontal};

    t.defaultSplayAngle = 30.0;
    // The limits are told apart by position alone: adapter pins, splay link, front link, frame,
    // single pick point, grill. GraniteTable passes its own in the same order.
    t.SetRiggingLimits(GarnetSeriesData::BreakingLoadAdapterPins, GarnetSeriesData::BreakingLoadSplaylink,
        GarnetSeriesData::BreakingLoadFrontlink, GarnetSeriesData::MaxLoadFrame,
        GarnetSeriesData::MaxLoadSinglePickpoint, GarnetSeriesData::MaxLoadBendingGrill);
    t.needsFlyingHardwareToStackTopsOnGround = true;
    t.canAssemblePointSources = true;
    t.SetEaseExport(2, {SourceGroupMainArray, SourceGroupPointSource});
    t.gll.systemName = QStringLiteral("Garnet Line array");
    t.gll.systemCode = QLatin1String(GarnetSeriesData::PartNumberGarnetLineArraySystem);
    t.gll.frameCodeTopFirst = QLatin1String(GarnetSeriesData::PartNumberGarnetFlyingFrame);
    t.gll.frameCodeSubFirst = QLatin1String(GarnetSeriesData::PartNumberJasperFlyingFrame);
    t.gll.flownMountings = {MountingFlown, MountingFlownHorizontal, MountingFlownInstall};
    t.gll.topSetupWordFirst = QStringLiteral("IN");
    t.gll.topSetupWordOther = QStringLiteral("OUT");
    t.gll.topSwitchOff = QStringLiteral("OUT");
    t.gll.subSwitchOff = QStringLiteral("OUT");
    t.gll.pointSourceSwitchOff = QStringLiteral("OUT");
    t.minLoudspeakerCountForEnablingQH = 3;
    t.spectralDesireFile = QStringLiteral("GarnetSpectralDesire.dat");
    t.dispersionOffsetTopsFirst = 15.0;
    t.dispersionOffsetTopsLast = -15.0;
    t.splayAngleRange = SplayAngleRange2;
    t.mountingOptions = {
        MountingFlownHorizontal, MountingFlown, MountingFlownInstall, MountingStacked, MountingStackedHorizontal};
    t.defaultMounting = MountingFlownHorizontal;
    t.defaultLinkingMode = LinkModeSymmetrical;
    return t;
}

// Comparing with the whole mask demands both bits; a mere non-zero test would already accept a
// main array of tops. Further bits do not matter: MainArray | Sub | Flown gives true, MainArray |
// Top gives false.
bool HasMainArraySubBits(Trevalo::DescriptorTypeFlags flags)
{
    const Trevalo::DescriptorTypeFlags mainArraySub = Trevalo::DescriptorMainArray | Trevalo::DescriptorSub;
    return (flags & mainArraySub) == mainArraySub;
}

} // namespace

GarnetPlugin::GarnetPlugin(QObject* parent) : SeriesPlugin(GarnetTable(), parent) {}

// The flags matter only for the two vertical flown mountings, where a main array of subwoofers
// takes the Jasper frame instead of a Garnet one. Stacked mountings have no flying frame and give
// a null pointer, which callers must expect.
QObject* GarnetPlugin::GetFlyingFrameDescriptor(Trevalo::Mounting mounting, Trevalo::DescriptorTypeFlags flags) const
{
    switch (mounting)
    {
    case Trevalo::MountingFlown:
        return FindDescriptor(HasMainArraySubBits(flags) ? kJasperFrame : kFrame);
    case Trevalo::MountingFlownHorizontal:
        return FindDescriptor(kHorizontalFrame);
    case Trevalo::MountingFlownInstall:
        return FindDescriptor(HasMainArraySubBits(flags) ? kJasperFrame : kInstallFrame);
    default:
        return nullptr;
    }
}

// Collects the names of what may come next at one place in a column, then has them looked up. The
// mounting selects the set of rules, the previous name the rule, and the cabinet counts decide
// what still fits. Tops and subwoofers are tested separately, so a place can offer both, one or
// neither.
QList<QObject*> GarnetPlugin::GetNextRiggingObjectDescriptors(const QString& previousName, const QObject* previous,
    Trevalo::Mounting mounting, int cabinetsBefore, int cabinetsAfter, bool customRigging) const
{
    // Garnet columns hold at most four tops below one frame (six with
    // custom rigging), and the Jasper subwoofer only at the top of a column.
    QStringList names;
    auto addTops = [&names]() { names << kB << kC; };
    auto addSub = [&names]() { names << kJasperSub; };
    const bool noObject = previous == nullptr;

    switch (mounting)
    {
    case Trevalo::MountingFlown:
    case Trevalo::MountingFlownInstall:
        if (previousName.isEmpty())
        {
            // An empty name can still come with an object, whose own name then tells what
            // precedes. Without a rigging object the name stays empty, and the custom extension
            // below cannot apply.
            QString precedingName = previousName;
            if (auto* element = qobject_cast<RiggingObject_Interface*>(const_cast<QObject*>(previous)))
                precedingName = element->GetName();
            constexpr int kCustomMaximumAfter = 5;
            // With up to 3 cabinets after this place, tops are offered in any case. With 4 or 5
            // they need custom rigging and the Garnet flying frame just before; below the install
            // frame 4 is already too many, and 6 is refused everywhere.
            if (cabinetsAfter < 4 || (customRigging && cabinetsAfter <= kCustomMaximumAfter && precedingName == kFrame))
                addTops();
            if (cabinetsBefore <= 1 && mounting == Trevalo::MountingFlown)
                addSub();
        }
        else if (previousName == kFrame || previousName == kInstallFrame || previousName == kSubTopFrame)
            addTops();
        else if (previousName == kB || previousName == kC)
        {
            // With 3 cabinets after this place another top is offered, with 4 or 5 only under
            // custom rigging, with 6 none.
            if (cabinetsAfter < (customRigging ? 6 : 4))
                addTops();
        }
        else if (previousName == kJasperFrame)
            addSub();
        else if (previousName == kJasperSub)
        {
            if (cabinetsBefore <= 0)
                addSub();
            if (noObject || cabinetsAfter <= 4)
                addTops();
        }
        break;
    case Trevalo::MountingStacked:
        if (previousName.isEmpty())
        {
            if (!noObject || cabinetsAfter <= 1)
                names << kBasePlate;
            if (cabinetsBefore <= 1)
                addSub();
        }
        else if (previousName == kBasePlate)
        {
            // Without an object the count is not tested. With one, the base plate takes tops up to
            // a count of 2, the subwoofer below up to 3.
            if (noObject || cabinetsAfter <= 2)
                addTops();
            if (cabinetsBefore <= 1)
                addSub();
        }
        else if (previousName == kJasperSub)
        {
            if (noObject || cabinetsAfter <= 3)
                addTops();
            if (cabinetsBefore <= 0)
                addSub();
        }
        else if (previousName == kB || previousName == kC)
            addTops();
        break;
    case Trevalo::MountingFlownHorizontal:
    case Trevalo::MountingStackedHorizontal:
        // Horizontal columns use the "hor" variants alone, so the name of a vertical cabinet or
        // frame leaves the list empty. The counts are not tested here; GetMaxLoudspeakerCount
        // holds the limit of 4.
        if (previousName.isEmpty() || previousName == kHorizontalFrame || previousName == kBHorizontal
            || previousName == kCHorizontal)
            names << kBHorizontal << kCHorizontal;
        break;
    default:
        break;
    }
    return FindDescriptors(names);
}

// Handles just the two chains, whose number follows from the mounting; other parts, and groups
// that are no main array, go to the base class. A vertically flown column counts two hoist chains
// and one safety chain, a horizontally flown one a single hoist chain.
int GarnetPlugin::GetPartCount(const QObject* sourceGroup, const QString& partNumber) const
{
    const auto* array = qobject_cast<MainArray_Interface*>(sourceGroup);
    if (array && partNumber == kHoistChain)
    {
        if (array->IsFlownVertically())
            return 2;
        return array->GetMounting() == Trevalo::MountingFlownHorizontal ? 1 : 0;
    }
    if (array && partNumber == kSafetyChain)
        return array->IsFlownVertically() ? 1 : 0;
    return SeriesPlugin::GetPartCount(sourceGroup, partNumber);
}

// The angles run from -10 to 15 in steps of 5, so they are not symmetrical about zero. Neither
// bool is read, and horizontal stacks get an empty list just as flown mountings do.
QList<double> GarnetPlugin::GetStackedRiggingHardwareSplays(bool first, Trevalo::Mounting mounting, bool second) const
{
    if (mounting == Trevalo::MountingStacked)
        return {-10.0, -5.0, 0.0, 5.0, 10.0, 15.0};
    return {};
}

// The flags are matched as a whole, not bit by bit: MainArray | Flown finds a limit, while
// MainArray | Sub | Flown falls through to 0. Custom rigging does not change the numbers.
int GarnetPlugin::GetMaxLoudspeakerCount(
    Trevalo::DescriptorTypeFlags flags, QObject* sourceGroup, bool customRigging) const
{
    const auto* array = qobject_cast<MainArray_Interface*>(sourceGroup);
    // Without a main array the vertical flown mounting is assumed, so a query for flown cabinets
    // gives 6 and one for stacked cabinets 0.
    const Trevalo::Mounting mounting = array ? array->GetMounting() : Trevalo::MountingFlown;
    switch (int(flags))
    {
    case Trevalo::DescriptorPointSource:
    case Trevalo::DescriptorAdditionalAmplifier:
        return 50;
    case Trevalo::DescriptorMainArray | Trevalo::DescriptorFlown:
        if (mounting == Trevalo::MountingFlown)
            return 6;
        return mounting == Trevalo::MountingFlownHorizontal || mounting == Trevalo::MountingFlownInstall ? 4 : 0;
    case Trevalo::DescriptorMainArray | Trevalo::DescriptorStacked:
        if (mounting == Trevalo::MountingStacked)
            return 5;
        return mounting == Trevalo::MountingStackedHorizontal ? 4 : 0;
    default:
        return 0;
    }
}
