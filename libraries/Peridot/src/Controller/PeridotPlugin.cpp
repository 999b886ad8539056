/*
 * Combines a SeriesTable with a few overrides for rules the table does not hold. The main one
 * concerns Peridot-B: GetNextRiggingObjectDescriptors appends it to the base class's answer for
 * the last place of a flown column, and GetMaxLoudspeakerCount then holds such a column at its
 * present size. The two belong together and must be changed together. The other overrides count
 * rigging parts per column or per cabinet, add a note to the parts list, and split the EASE output
 * by source group type.
 */
#include "Peridot/src/Controller/PeridotPlugin.h"

#include "Common/Controller/Application_Interface.h"
#include "Common/Controller/Loudspeaker_Interface.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor.h"
#include "Mechanics/Data/MainArray_Interface.h"
#include "PeridotSeriesData.h"

#include <QCoreApplication>

namespace
{

const QString kFrame = QStringLiteral("PeridotFlyingFrame");
const QString kAdapter = QStringLiteral("PeridotFlyingAdapter");
const QString kSub = QStringLiteral("Peridot-SUB");
const QString kSubVav = QStringLiteral("3xPeridot-SUB VAV");
const QString kNarrow = QStringLiteral("Peridot-A");
const QString kWide = QStringLiteral("Peridot-B");
const QString kB4075 = QStringLiteral("Peridot-B-40x75");
const QString kB7540 = QStringLiteral("Peridot-B-75x40");
const QString kC11040 = QStringLiteral("Peridot-C-110x40");
const QString kC40110 = QStringLiteral("Peridot-C-40x110");

// Converted once to QString, so that the parts table and the comparisons in GetPartCount use the
// same values.
const QString kFrameNumber = QLatin1String(PeridotSeriesData::PartNumberPeridotFlyingFrame);
const QString kHoistChain = QLatin1String(PeridotSeriesData::PartNumberPeridotHoistConnectorChain);
const QString kShackles = QLatin1String(PeridotSeriesData::PartNumberP1tShackles);
const QString kLockingPins = QLatin1String(PeridotSeriesData::PartNumberLockingPinSets8mm);
const QString kFrontLinks = QLatin1String(PeridotSeriesData::PartNumberPeridotFrontLinks);
const QString kSplayLinks = QLatin1String(PeridotSeriesData::PartNumberPeridotSplayLinks);
// Not an article but a key for a line of text: GetPartCount decides whether the line appears, and
// GetPartName supplies its wording. Both compare with this constant.
const QString kHintPartNumber = QStringLiteral("Hint");

bool IsFlownColumn(Trevalo::Mounting mounting)
{
    return mounting == Trevalo::MountingFlown || mounting == Trevalo::MountingFlownHorizontal;
}

SeriesTable PeridotTable()
{
    using namespace Trevalo;
    // Starts from a default table and not from a preset, which is why abilities such as assembling
    // main arrays are switched on one by one below.
    SeriesTable t;
    t.name = QStringLiteral("Peridot");
    t.id = 2;
    t.priorityMainArray = 400;
    t.priorityPointSource = 400;
    t.prioritySubArray = 700;
    t.priorityOther = 900;
    t.riggingFiles =
        QStringList{QStringLiteral("PeridotFlyingFrame.json"), QStringLiteral("PeridotFlyingAdapter.json")};
    t.cabinetFiles = QStringList{QStringLiteral("Peridot-SUB.json"), QStringLiteral("Peridot-SUB_VAV.json"),
        QStringLiteral("Peridot-A.json"), QStringLiteral("Peridot-B.json"), QStringLiteral("Peridot-B_40x75.json"),
        QStringLiteral("Peridot-B_75x40.json"), QStringLiteral("Peridot-C_110x40.json"),
        QStringLiteral("Peridot-C_40x110.json")};
    // One descriptor per model; the VAV arrangement is the subwoofer's article.
    t.partCabinets = QStringList{kSub, kNarrow, kWide, kC11040};
    t.riggingParts = {{kFrameNumber, QStringLiteral("Peridot Flying frame")},
        {kHoistChain, QStringLiteral("Peridot Hoist connector chain")}, {kShackles, QStringLiteral("1t shackles")},
        {kLockingPins, QStringLiteral("Locking pin sets 8mm")}, {kFrontLinks, QStringLiteral("Peridot Front links")},
        {kSplayLinks, QStringLiteral("Peridot Splay links")}};
    t.flyingFrames = {{MountingFlown, kFrame}};
    t.stackingFrame = kFrame;
    t.flyingAdapter = kAdapter;

    const QStringList pointSources{kB4075, kB7540, kC11040, kC40110};
    // The VAV arrangement appears only in the rows for all cabinets and for SUB arrays. Peridot-B
    // is in the main-array rows although no succession below leads to it, because its place
    // depends on the cabinets still to come, which a succession row cannot express.
    t.descriptorRows = {
        {DescriptorAll, QStringList{kSub, kSubVav, kNarrow, kWide} + pointSources, kNarrow},
        {DescriptorMainArray, {kSub, kNarrow, kWide}, kNarrow},
        {DescriptorSubArray, {kSub, kSubVav}, kSub},
        {DescriptorPointSource, QStringList{kSub} + pointSources, kC11040},
        {DescriptorAdditionalAmplifier, {kSub, kNarrow, kB7540, kC11040}, kC11040},
        {DescriptorSub, {kSub}, QString()},
        {DescriptorMainArray | DescriptorSub, {kSub}, kSub},
        {DescriptorPointSource | DescriptorSub, {kSub}, kSub},
        {DescriptorMainArray | DescriptorTop, {kNarrow, kWide}, kNarrow},
        {DescriptorPointSource | DescriptorTop, pointSources, QString()},
        {DescriptorMainArray | DescriptorTop | DescriptorNarrowDispersion, {kNarrow}, kNarrow},
        {DescriptorMainArray | DescriptorTop | DescriptorWideDispersion, {kWide}, kWide},
    };
    // Frame, subwoofers, then narrow tops; never a subwoofer below a top.
    // Peridot-B, last in a flown column, is added by the class.
    const QStringList column{kSub, kNarrow};
    // Peridot-B has no row of its own and stands in no list, so the table offers nothing after it.
    // In the first row one list demands the frame, while the other also lets a column begin with a
    // subwoofer.
    t.successions = {
        {QString(), {kFrame}, {kFrame, kSub}},
        {kFrame, column, column},
        {kSub, column, column},
        {kNarrow, {kNarrow}, {kNarrow}},
    };
    // The 20 for flown main arrays is only the starting value: GetMaxLoudspeakerCount replaces it
    // for a column that ends in Peridot-B.
    t.maxLoudspeakerCounts = {{DescriptorPointSource, 50}, {DescriptorAdditionalAmplifier, 50},
        {DescriptorMainArray | DescriptorFlown, 20}, {DescriptorMainArray | DescriptorStacked, 8}};

    t.SetRiggingLimits(PeridotSeriesData::BreakingLoadAdapterPins, PeridotSeriesData::BreakingLoadSplaylink,
        PeridotSeriesData::BreakingLoadFrontlink, PeridotSeriesData::MaxLoadFrame,
        PeridotSeriesData::MaxLoadSinglePickpoint, PeridotSeriesData::MaxLoadBendingGrill);
    t.splaylinks = 2;
    t.frontlinks = 2;
    t.needsFlyingHardwareToStackTopsOnGround = true;
    t.canAssembleMainArrays = true;
    t.canAssembleSubArrays = true;
    t.canAssemblePointSources = true;
    t.supportsFlyingAdapter = true;
    t.supportsCablefit = true;
    t.maxLoudspeakersForFlyingAdapter = 3;
    t.stackedRiggingHardwareSplays = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0, 13.0, 14.0};
    // The second numbers, 0 for main arrays and 2 for point sources, are the ones
    // GetEaseFormatVersion returns for these types. Change both places together.
    t.easeExports = {qMakePair(int(SourceGroupMainArray), 0), qMakePair(int(SourceGroupPointSource), 2)};
    t.gll.flownMountings = {MountingFlown, MountingFlownHorizontal};
    t.gll.pointSourceSwitchOff = QStringLiteral("STD");
    t.splayAngleRange = SplayAngleRange1;
    t.mountingOptions = {MountingFlown, MountingStacked};
    return t;
}

} // namespace

PeridotPlugin::PeridotPlugin(QObject* parent) : SeriesPlugin(PeridotTable(), parent) {}

// The base class answers from the successions first, and the wide cabinet is appended after its
// results, so the order of the regular candidates stays as it was.
QList<QObject*> PeridotPlugin::GetNextRiggingObjectDescriptors(const QString& previousName, const QObject* previous,
    Trevalo::Mounting mounting, int cabinetsBefore, int cabinetsAfter, bool customRigging) const
{
    QList<QObject*> next = SeriesPlugin::GetNextRiggingObjectDescriptors(
        previousName, previous, mounting, cabinetsBefore, cabinetsAfter, customRigging);
    // Peridot-B itself is not among these names, so it cannot follow itself, and neither can it
    // open a column, where the previous name is empty.
    const bool mayPrecedeWide = previousName == kFrame || previousName == kSub || previousName == kNarrow;
    // The count includes the place being filled. In a column planned for six cabinets, the test
    // holds once five are placed and cabinetsAfter is 1; at 2 the wide cabinet is still withheld,
    // because another cabinet would have to hang below it.
    if (IsFlownColumn(mounting) && mayPrecedeWide && cabinetsAfter == 1)
    {
        // The lookup can come back empty, and the check keeps a null entry out of the list handed
        // to the caller.
        if (QObject* wide = FindDescriptor(kWide))
            next.append(wide);
    }
    return next;
}

// The base maximum is returned unless the column can be inspected and its lowest element is
// Peridot-B. In that case the present count becomes the maximum: a column of seven ending in
// Peridot-B yields 7 and not 20, so no eighth cabinet fits.
int PeridotPlugin::GetMaxLoudspeakerCount(
    Trevalo::DescriptorTypeFlags flags, QObject* sourceGroup, bool customRigging) const
{
    const int maximum = SeriesPlugin::GetMaxLoudspeakerCount(flags, sourceGroup, customRigging);
    // The flags are compared as a whole, not tested bit by bit. A request with any further flag,
    // such as the one for tops, keeps the base maximum.
    if (int(flags) != (Trevalo::DescriptorMainArray | Trevalo::DescriptorFlown))
        return maximum;
    // The cast also gives null for a null group, so a question asked without a group ends here
    // with the general maximum.
    const auto* array = qobject_cast<MainArray_Interface*>(sourceGroup);
    if (!array)
        return maximum;
    const QList<QSharedPointer<QObject>> rigging = array->GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
    // A column without elements has no last one, and calling last() on an empty list is not
    // allowed.
    if (rigging.isEmpty())
        return maximum;
    // The last element may be a rigging part instead of a cabinet. The cast then yields null, and
    // the general maximum applies.
    const auto* last = qobject_cast<Loudspeaker_Interface*>(rigging.last().data());
    return last && last->GetName() == kWide ? array->GetLoudspeakerCount() : maximum;
}

QString PeridotPlugin::GetPartName(const QString& partNumber) const
{
    // Answered before the base class is asked, because the note is not among the table's rigging
    // parts.
    if (partNumber == kHintPartNumber)
        return tr("Note: Please rotate horn for Peridot-B in Main Arrays.");
    return SeriesPlugin::GetPartName(partNumber);
}

// Numbers that are handled here get a real count, which may be 0; every other number gets -1. The
// frame's own number is one of the latter, and so are chains, pins and links when the group is not
// a main array.
int PeridotPlugin::GetPartCount(const QObject* sourceGroup, const QString& partNumber) const
{
    // The interface casts need a non-const object; nothing is changed.
    if (const auto* array = qobject_cast<MainArray_Interface*>(const_cast<QObject*>(sourceGroup)))
    {
        constexpr int kPerFlownColumn = 2;
        constexpr int kLockingPinsPerCabinet = 4;
        constexpr int kLinksPerCabinet = 2;
        // Fixed per column, whatever its length: a flown array of 3 or of 20 cabinets needs two of
        // each, a stacked one none.
        if (partNumber == kHoistChain || partNumber == kShackles)
            return array->IsFlown() ? kPerFlownColumn : 0;
        // Grows with the cabinets and does not depend on the mounting: six cabinets need 24 sets.
        if (partNumber == kLockingPins)
            return kLockingPinsPerCabinet * array->GetLoudspeakerCount();
        // Front links and splay links are counted alike, two for each cabinet, so six cabinets
        // need 12 of either kind.
        if (partNumber == kFrontLinks || partNumber == kSplayLinks)
            return kLinksPerCabinet * array->GetLoudspeakerCount();
    }
    // A main array also gets this far when the number is none of those above, so the note is
    // answered for both kinds of group by the code below.
    if (partNumber != kHintPartNumber)
        return -1;
    const auto* application = qobject_cast<Application_Interface*>(QCoreApplication::instance());
    // The article number is taken from the descriptor, so the note depends on Peridot-B being
    // registered; without the descriptor or the application the note is left out.
    const LoudspeakerDescriptor* wide = FindOwnLoudspeakerDescriptor(kWide);
    if (!application || !wide)
        return 0;
    // The application is asked for its total, not the group passed in. The result is a switch and
    // not a quantity: twelve cabinets still give 1, so the note is printed once.
    return application->GetPartCount(wide->GetPartNumber()) > 0 ? 1 : 0;
}

double PeridotPlugin::GetStackedRiggingHardwareSplayOffset(bool flag) const
{
    // Degrees.
    constexpr double kOffsetSet = -8.0;
    constexpr double kOffsetClear = -6.0;
    return flag ? kOffsetSet : kOffsetClear;
}

// Source groups other than these two get an empty string, which here stands for having no format.
QString PeridotPlugin::GetEaseFormat(Trevalo::SourceGroupType type) const
{
    if (type == Trevalo::SourceGroupMainArray)
        return QStringLiteral("txt");
    if (type == Trevalo::SourceGroupPointSource)
        return QStringLiteral("xglc");
    return QString();
}

int PeridotPlugin::GetEaseFormatVersion(Trevalo::SourceGroupType type) const
{
    // Zero covers main arrays and every other type alike, so the version alone does not tell
    // whether a type can be exported. GetEaseFormat makes that distinction.
    return type == Trevalo::SourceGroupPointSource ? 2 : 0;
}

int PeridotPlugin::ExportToEase(QObject* object, QTextStream& out)
{
    auto* cabinet = qobject_cast<Loudspeaker_Interface*>(object);
    // A null object takes this way out too, before anything reaches the stream.
    if (!cabinet)
        return -1;
    // The shared writer reports success as a bool, which is turned into the host's numeric code
    // here. A failed write and an unsuitable object therefore give the same -1.
    return ExportPointSourceToEase(cabinet, out) ? 0 : -1;
}
