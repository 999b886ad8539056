#include "Basalt/src/Controller/BasaltPlugin.h"

#include "BasaltSeriesData.h"
#include "Mechanics/Data/MainArray_Interface.h"

namespace
{

const QString kFrame = QStringLiteral("BasaltFlyingFrame");
const QString kCompressionFrame = QStringLiteral("BasaltCompressionFrame");
const QString kCart = QStringLiteral("Basalt Cart");
const QString kNarrow = QStringLiteral("Basalt-A");
const QString kWide = QStringLiteral("Basalt-B");

const QString kCompressionSet = QLatin1String(BasaltSeriesData::PartNumberBasaltCompressionSet);
const QString kHoistChain = QLatin1String(BasaltSeriesData::PartNumberHoistChain4t);
const QString kAimingPlate = QLatin1String(BasaltSeriesData::PartNumberRidgelineAimingPlate);
const QString kFrameSet = QLatin1String(BasaltSeriesData::PartNumberBasaltFlyingFrameSet);
const QString kCartPart = QLatin1String(BasaltSeriesData::PartNumberBasaltCart);

SeriesTable BasaltTable()
{
    using namespace Trevalo;
    using namespace BasaltSeriesData;
    SeriesTable t = SeriesTable::LineArray();
    t.name = QStringLiteral("Basalt");
    t.id = 11;
    t.priorityMainArray = 90;
    t.priorityPointSource = 500;
    t.prioritySubArray = 500;
    t.priorityOther = 500;
    t.riggingFiles = QStringList{QStringLiteral("BasaltFlyingFrame.json"),
        QStringLiteral("BasaltCompressionFrame.json"), QStringLiteral("BasaltCart.json")};
    t.cabinetFiles = QStringList{QStringLiteral("Basalt-A.json"), QStringLiteral("Basalt-B.json")};
    t.partCabinets = QStringList{kNarrow, kWide};
    // In ascending order of their numbers.
    t.riggingParts = {{kCompressionSet, QStringLiteral("Basalt Compression set")},
        {kHoistChain, QStringLiteral("Hoist chain 4t")}, {kAimingPlate, QStringLiteral("Ridgeline Aiming plate")},
        {kFrameSet, QStringLiteral("Basalt Flying frame set")}, {kCartPart, QStringLiteral("Basalt Cart")}};
    t.lookupNames = QStringList{kNarrow, kWide};
    t.flyingFrames = {{MountingFlown, kFrame}};
    t.stackingFrame = kFrame;
    t.compressionFrame = kCompressionFrame;
    t.cart = kCart;
    t.framesBetweenSubsAndTops = {{SeriesTable::AnyMounting, kFrame}};
    const QStringList tops{kNarrow, kWide};
    t.descriptorRows = {
        {DescriptorAll, tops, kNarrow},
        {DescriptorMainArray, tops, kNarrow},
        {DescriptorAdditionalAmplifier, tops, kNarrow},
        {DescriptorMainArray | DescriptorTop, tops, kNarrow},
        {DescriptorMainArray | DescriptorStacked, tops, kNarrow},
        {DescriptorMainArray | DescriptorTop | DescriptorNarrowDispersion, {kNarrow}, kNarrow},
        {DescriptorMainArray | DescriptorTop | DescriptorWideDispersion, {kWide}, kWide},
    };
    t.successions = {
        {QString(), tops, {kCart}},
        {kFrame, tops, {}},
        {kCart, {}, tops},
        {kNarrow, tops, tops},
        {kWide, tops, tops},
    };
    t.maxLoudspeakerCounts = {{DescriptorAdditionalAmplifier, 50}, {DescriptorMainArray | DescriptorFlown, 24},
        {DescriptorMainArray | DescriptorStacked, 4}};
    t.countsWhenFlown = {{kHoistChain, 2}, {kAimingPlate, 1}, {kFrameSet, 1}};
    t.hasPartListHint = true;

    t.SetRiggingLimits(BreakingLoadAdapterPins, BreakingLoadSplaylink, BreakingLoadFrontlink, MaxLoadFrame,
        MaxLoadSinglePickpoint, MaxLoadBendingGrill);
    t.needsFlyingHardwareToStackTopsOnGround = true;
    t.canAssembleSubArrays = true;
    t.supportsCompressionMode = true;
    t.loadBeamMountings = {MountingFlown, MountingStacked, MountingFlownHorizontal, MountingStackedHorizontal,
        MountingStackedCart, MountingFlownInstall};
    t.loadBeamPositions = {QStringLiteral("Standard"), QStringLiteral("Front")};
    t.SetEaseExport(3);
    t.gll.flownMountings = {MountingFlown, MountingFlownHorizontal};
    t.maxLoudspeakersForFlyingAdapter = 4;
    t.spectralDesireFile = QStringLiteral("BasaltSpectralDesire.dat");
    t.qhGain = 1.5;
    t.mountingOptions = {MountingFlown, MountingStackedCart};
    t.defaultCompressionForce = 9810.0;
    return t;
}

} // namespace

BasaltPlugin::BasaltPlugin(QObject* parent) : SeriesPlugin(BasaltTable(), parent) {}

QList<QObject*> BasaltPlugin::GetNextRiggingObjectDescriptors(const QString& previousName, const QObject* previous,
    Trevalo::Mounting mounting, int cabinetsBefore, int cabinetsAfter, bool customRigging) const
{
    // Basalt columns are flown or stand on the cart.
    const bool rigged = mounting == Trevalo::MountingFlown || mounting == Trevalo::MountingFlownHorizontal
        || mounting == Trevalo::MountingStackedCart;
    if (!rigged)
        return {};
    return SeriesPlugin::GetNextRiggingObjectDescriptors(
        previousName, previous, mounting, cabinetsBefore, cabinetsAfter, customRigging);
}

int BasaltPlugin::GetPartCount(const QObject* sourceGroup, const QString& partNumber) const
{
    const auto* array = qobject_cast<MainArray_Interface*>(sourceGroup);
    if (array)
    {
        const bool flown = array->IsFlown();
        if (partNumber == kCompressionSet && array->IsCompressionModeEnabled())
            return flown ? 1 : 0;
        if (partNumber == kCartPart)
            return array->GetMounting() == Trevalo::MountingStackedCart ? 1 : 0;
    }
    return SeriesPlugin::GetPartCount(sourceGroup, partNumber);
}

QList<double> BasaltPlugin::GetStackedRiggingHardwareSplays(
    bool first, Trevalo::Mounting mounting, bool topsCompressed) const
{
    if (mounting == Trevalo::MountingStackedCart && !topsCompressed)
        return {-11.0};
    return {0.0};
}
