/*
 * Describes the Quartz series in a SeriesTable and overrides two questions the table does not
 * settle: the splay angles of the stacking hardware, which depend on compression mode, and the
 * export of a single cabinet. Cabinets are matched by name throughout, and the subwoofers of other
 * series are handled as one group of names. They take part in point-source and amplifier groups
 * but not in columns.
 */
#include "Quartz/src/Controller/QuartzPlugin.h"

#include "Common/Controller/Loudspeaker_Interface.h"
#include "QuartzSeriesData.h"

namespace
{

const QString kFrame = QStringLiteral("QuartzFlyingFrame");
const QString kSub = QStringLiteral("Quartz-SUB");
const QString kTop = QStringLiteral("Quartz-A");
const QString kPs9035 = QStringLiteral("Quartz-A PS-90x35");
const QString kPs15105 = QStringLiteral("Quartz-A PS-15x105");
// Other series' subwoofers.
const QString kJadeSub = QStringLiteral("Jade-C-SUB");
const QString kPeridotSub = QStringLiteral("Peridot-SUB");
const QString kZirconSub = QStringLiteral("Zircon-P-SUB");

SeriesTable QuartzTable()
{
    using namespace Trevalo;
    // Fields that are not set below keep the line-array preset's values, so this line has to stay
    // ahead of the assignments.
    SeriesTable t = SeriesTable::LineArray();
    t.name = QStringLiteral("Quartz");
    t.id = 3;
    t.priorityMainArray = 600;
    t.priorityPointSource = 700;
    t.prioritySubArray = 1200;
    t.priorityOther = 1200;
    t.riggingFiles = QStringList{QStringLiteral("QuartzFlyingFrame.json")};
    t.cabinetFiles = QStringList{QStringLiteral("Quartz-SUB.json"), QStringLiteral("Quartz-A.json"),
        QStringLiteral("Quartz-A-PS_90x35.json"), QStringLiteral("Quartz-A-PS_15x105.json")};
    // One list feeds the parts, the name lookup and the descriptor rows, so a subwoofer added here
    // shows up in all of them at once. It is deliberately kept apart from the column list below.
    const QStringList foreignSubs{kJadeSub, kPeridotSub, kZirconSub};
    // The top before the subwoofer; the point sources are the top's article.
    t.partCabinets = QStringList{kTop, kSub} + foreignSubs;
    t.riggingParts = {
        {QLatin1String(QuartzSeriesData::PartNumberQuartzFlyingFrame), QStringLiteral("Quartz Flying frame")}};
    t.lookupNames = QStringList{kTop, kPs9035, kPs15105, kSub} + foreignSubs;
    // The name of the point-source controller setup.
    t.aliases = {{QStringLiteral("Quartz-A PS"), kPs9035}};
    t.flyingFrames = {{MountingFlown, kFrame}};
    t.stackingFrame = kFrame;
    // Subwoofers and tops share one column without a frame between them.
    t.needsFrameBetweenSubsAndTops = false;

    // The name at the end of a row is not always one of the row's cabinets: the SUB-array row and
    // the wide dispersion row list none and still carry a name. The upright top is missing from
    // the point-source row, where its two turned versions take its place.
    t.descriptorRows = {
        {DescriptorAll, QStringList{kSub, kTop, kPs9035, kPs15105} + foreignSubs, kTop},
        {DescriptorMainArray, {kSub, kTop}, kTop},
        {DescriptorSubArray, {}, kSub},
        {DescriptorPointSource, QStringList{kSub, kPs9035, kPs15105} + foreignSubs, kPs9035},
        {DescriptorAdditionalAmplifier, QStringList{kSub, kTop, kPs9035} + foreignSubs, kPs9035},
        {DescriptorMainArray | DescriptorSub, {kSub}, kSub},
        {DescriptorPointSource | DescriptorSub, QStringList{kSub} + foreignSubs, kSub},
        {DescriptorMainArray | DescriptorTop, {kTop}, kTop},
        {DescriptorPointSource | DescriptorTop, {kPs9035, kPs15105}, QString()},
        {DescriptorMainArray | DescriptorTop | DescriptorNarrowDispersion, {kTop}, kTop},
        {DescriptorMainArray | DescriptorTop | DescriptorWideDispersion, {}, kTop},
    };
    // Frame, then any number of subwoofers, then tops; no subwoofer below a top.
    const QStringList column{kSub, kTop};
    // The lists of the first row differ: one accepts only the frame as the first element, the
    // other also a subwoofer. A column such as frame, SUB, SUB, A can continue only with A.
    t.successions = {
        {QString(), {kFrame}, {kFrame, kSub}},
        {kFrame, column, column},
        {kSub, column, column},
        {kTop, {kTop}, {kTop}},
    };
    t.maxLoudspeakerCounts = {{DescriptorPointSource, 50}, {DescriptorAdditionalAmplifier, 50},
        {DescriptorMainArray | DescriptorFlown, 20}, {DescriptorMainArray | DescriptorStacked, 8}};

    t.SetRiggingLimits(QuartzSeriesData::BreakingLoadAdapterPins, QuartzSeriesData::BreakingLoadSplaylink,
        QuartzSeriesData::BreakingLoadFrontlink, QuartzSeriesData::MaxLoadFrame,
        QuartzSeriesData::MaxLoadSinglePickpoint, QuartzSeriesData::MaxLoadBendingGrill);
    t.needsFlyingHardwareToStackTopsOnGround = true;
    t.canAssembleSubArrays = true;
    t.canAssemblePointSources = true;
    // Unlike Peridot, which leaves this switch unset, the Quartz table turns it on, as the Opal
    // table does.
    t.jointStaticsLoadLimits = true;
    // The grill limit is shared by the two front links of a joint.
    t.bendingLimitGrillPerFrontlink = QuartzSeriesData::MaxLoadBendingGrill / 2.0;
    t.minLoudspeakerCountForEnablingQH = 6;
    t.SetEaseExport(2, {SourceGroupMainArray, SourceGroupPointSource});
    t.gll.flownMountings = {MountingFlown, MountingFlownHorizontal};
    t.gll.pointSourceSwitchOff = QStringLiteral("STD");
    t.spectralDesireFile = QStringLiteral("QuartzSpectralDesire.dat");
    t.mountingOptions = {MountingFlown, MountingStacked};
    return t;
}

} // namespace

QuartzPlugin::QuartzPlugin(QObject* parent) : SeriesPlugin(QuartzTable(), parent) {}

// Only the compression flag decides which list is returned; the mounting and the second flag have
// no influence. Both lists are in degrees and in ascending order.
QList<double> QuartzPlugin::GetStackedRiggingHardwareSplays(
    bool compressionMode, Trevalo::Mounting mounting, bool second) const
{
    // Compression mode offers every whole degree from -8 to 5, including the 5 that the other list
    // leaves out. The two lists cannot be merged or derived from one another by a simple cut.
    if (compressionMode)
        return {-8.0, -7.0, -6.0, -5.0, -4.0, -3.0, -2.0, -1.0, 0.0, 1.0, 2.0, 3.0, 4.0, 5.0};
    // The frame has no hole for 5 degrees.
    return {-2.0, -1.0, 0.0, 1.0, 2.0, 3.0, 4.0, 6.0};
}

int QuartzPlugin::ExportToEase(QObject* object, QTextStream& out)
{
    auto* cabinet = qobject_cast<Loudspeaker_Interface*>(object);
    // The result is the same 0 as after a successful export, so a caller cannot tell from the code
    // alone that nothing was written. Peridot's version returns -1 at this point.
    if (!cabinet)
        return 0;
    // Only a cabinet that the shared writer could not handle leads to -1.
    return ExportPointSourceToEase(cabinet, out) ? 0 : -1;
}
