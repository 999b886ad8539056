/*
 * Describes the Onyx series in a table for the base class and adds the answers that depend on a
 * concrete column: which cabinets may come next, how many connecting parts are needed, and the
 * load limits, which OnyxLoadLimits works out. Part counts are derived from the array on each
 * call, from splay angles and the types of neighbouring cabinets. Cabinet names tie the table, the
 * stacking rules and the plate count together, so a new or renamed cabinet has to be carried
 * through all three.
 */
#include "Onyx/src/Controller/OnyxPlugin.h"

#include "Mechanics/Data/MainArray_Interface.h"
#include "Onyx/src/Controller/OnyxLoadLimits.h"
#include "OnyxSeriesData.h"

#include <cmath>

namespace
{

const QString kBar = QStringLiteral("OnyxFlyingBar");
const QString kB = QStringLiteral("Onyx-B");
const QString kC = QStringLiteral("Onyx-C");
const QString kD = QStringLiteral("Onyx-D-SUB");
const QString kE = QStringLiteral("Onyx-E-SUB");
const QString kHint = QStringLiteral("Hint");

// The same constants serve the parts table and the comparisons in GetPartCount and CountPlates, so
// a listed number and its counting rule cannot drift apart.
const QString kBarConnector = QLatin1String(OnyxSeriesData::PartNumberFlyingBarConnectorOnyx);
const QString kFlyingAdapter = QLatin1String(OnyxSeriesData::PartNumberFlyingAdapterOnyx);
const QString kPlateTop = QLatin1String(OnyxSeriesData::PartNumberConnectorPlateOnyxB);
const QString kPlateSub = QLatin1String(OnyxSeriesData::PartNumberConnectorPlateOnyxSUB);
const QString kPlateNegative = QLatin1String(OnyxSeriesData::PartNumberConnectorPlateOnyxNeg);

SeriesTable OnyxTable()
{
    using namespace Trevalo;
    SeriesTable t;
    t.name = QStringLiteral("Onyx");
    t.id = 5;
    t.priorityMainArray = 700;
    t.priorityPointSource = 1000;
    t.prioritySubArray = 1400;
    t.priorityOther = 1400;
    t.riggingFiles = QStringList{QStringLiteral("OnyxFlyingFrame.json")};
    t.cabinetFiles = QStringList{QStringLiteral("Onyx-B.json"), QStringLiteral("Onyx-C.json"),
        QStringLiteral("Onyx-D-SUB.json"), QStringLiteral("Onyx-E-SUB.json")};
    t.partCabinets = QStringList{kB, kC, kD, kE};
    // In ascending article number, the order the part list shows them.
    t.riggingParts = {{kBarConnector, QStringLiteral("Flying bar connector Onyx")},
        {QLatin1String(OnyxSeriesData::PartNumberFlyingBarOnyx), QStringLiteral("Flying bar Onyx")},
        {kFlyingAdapter, QStringLiteral("Flying adapter Onyx")}, {kPlateTop, QStringLiteral("Connector plate Onyx-B")},
        {kPlateSub, QStringLiteral("Connector plate Onyx-SUB")},
        {kPlateNegative, QStringLiteral("Connector plate Onyx-neg.")}};
    t.flyingFrames = {{MountingFlown, kBar}};
    t.stackingFrame = kBar;

    const QStringList all{kB, kC, kD, kE};
    const QStringList subs{kD, kE};
    // The stacked row lists subwoofers alone, which matches GetNextRiggingObjectDescriptors: it
    // offers no top while nothing stands below.
    t.descriptorRows = {
        {DescriptorAll, all, kB},
        {DescriptorMainArray, all, kB},
        {DescriptorAdditionalAmplifier, all, kD},
        {DescriptorMainArray | DescriptorFlown, all, QString()},
        {DescriptorPointSource, subs, kD},
        {DescriptorMainArray | DescriptorSub, subs, kD},
        {DescriptorPointSource | DescriptorSub, subs, kD},
        {DescriptorMainArray | DescriptorStacked, subs, QString()},
        {DescriptorMainArray | DescriptorTop, {kB, kC}, kB},
        {DescriptorMainArray | DescriptorTop | DescriptorNarrowDispersion, {kB}, kB},
        {DescriptorMainArray | DescriptorTop | DescriptorWideDispersion, {kC}, kC},
        {DescriptorSubArray, {}, kD},
    };
    t.maxLoudspeakerCounts.insert(DescriptorMainArray | DescriptorFlown, 9);
    t.maxLoudspeakerCounts.insert(DescriptorMainArray | DescriptorStacked, 9);
    // Three subwoofers and six tops add up to the nine cabinets allowed in a stack above.
    t.tooltipMaxSubCounts = {{MountingStacked, 3}};
    t.tooltipMaxTopCounts = {{MountingStacked, 6}};

    t.SetRiggingLimits(OnyxSeriesData::BreakingLoadAdapterPins, OnyxSeriesData::BreakingLoadSplaylink,
        OnyxSeriesData::BreakingLoadFrontlink, OnyxSeriesData::MaxLoadFrame, OnyxSeriesData::MaxLoadSinglePickpoint,
        OnyxSeriesData::MaxLoadBendingGrill);
    t.splaylinks = 2;
    t.frontlinks = 2;
    t.canAssembleMainArrays = true;
    t.canAssemblePointSources = true;
    t.supportsMirrorMode = true;
    t.supportsLoadLimitCalculation = true;
    t.asymmetricTops = true;
    t.liftingLimitWording = true;
    // The writer takes whole columns. A point-source group would hand it
    // single cabinets, which it cannot write, so that export is not offered.
    for (int type = SourceGroupUndefined; type <= SourceGroupUnusedChannels; ++type)
    {
        // The loop relies on the source group types being consecutive values; a type added after
        // SourceGroupUnusedChannels would get no entry.
        if (type != SourceGroupPointSource)
            t.easeExports.insert(qMakePair(type, 1));
    }
    t.easeFormatVersion = 1;
    t.splayAngleRange = SplayAngleRange1;
    t.mountingOptions = {MountingFlown, MountingStacked};
    return t;
}

// An exact match, unlike the subwoofer test: a further top has to be added here, or its joints get
// no top plate and the stacking rules do not treat it as a top.
bool IsTopName(const QString& name)
{
    return name == kB || name == kC;
}

// Any name containing SUB in capitals qualifies. The empty name that CountPlates uses for a
// missing neighbour is neither top nor subwoofer.
bool IsSubName(const QString& name)
{
    return name.contains(QLatin1String("SUB"));
}

// Whole degrees toward zero below zero: -0.5 is not negative. An angle that
// is no number is not negative either.
bool IsNegativeSplay(double degrees)
{
    return std::trunc(degrees) < 0.0;
}

// Connector plates of one kind in a column: cabinet i is joined to its
// neighbour, the one above in a flown column and the one below otherwise.
int CountPlates(const MainArray_Interface& array, const QString& partNumber)
{
    const int count = array.GetLoudspeakerCount();
    const bool flown = array.IsFlown();
    int plates = 0;
    for (int i = 0; i < count; ++i)
    {
        // The sign of the splay is decided first: a negative joint counts for the negative plate
        // only, so no joint is counted under two part numbers.
        const bool negative = IsNegativeSplay(array.GetSplayAngle(i));
        if (partNumber == kPlateNegative)
        {
            plates += negative ? 1 : 0;
            continue;
        }
        if (negative)
            continue;
        const QString name = array.GetLoudspeakerType(i);
        // The cabinet at the open end has no neighbour and gets an empty name, so it adds no top
        // or subwoofer plate: four cabinets without negative splay need three plates.
        const int neighbourIndex = flown ? i - 1 : i + 1;
        const QString neighbour =
            neighbourIndex >= 0 && neighbourIndex < count ? array.GetLoudspeakerType(neighbourIndex) : QString();
        // A joint between a top and a subwoofer takes the top plate, whichever of the two is
        // looked at. A flown column of B, B, D, D without negative splay gives two top plates (B
        // to B, B to D) and one subwoofer plate (D to D).
        const bool topJoint = (IsTopName(name) && (IsTopName(neighbour) || IsSubName(neighbour)))
            || (IsSubName(name) && IsTopName(neighbour));
        const bool subJoint = IsSubName(name) && IsSubName(neighbour);
        if ((partNumber == kPlateTop && topJoint) || (partNumber == kPlateSub && subJoint))
            ++plates;
    }
    return plates;
}

} // namespace

OnyxPlugin::OnyxPlugin(QObject* parent) : SeriesPlugin(OnyxTable(), parent) {}

QList<QObject*> OnyxPlugin::GetNextRiggingObjectDescriptors(const QString& previousName, const QObject* previous,
    Trevalo::Mounting mounting, int cabinetsBefore, int cabinetsAfter, bool customRigging) const
{
    switch (mounting)
    {
    case Trevalo::MountingFlown:
    case Trevalo::MountingFlownHorizontal:
        // A flown column takes any cabinet in any place; neighbours and counts are not looked at.
        return FindDescriptors({kB, kC, kD, kE});
    case Trevalo::MountingStacked:
    {
        // Only tops stand on a top; at most three subwoofers at the foot of
        // a stack (the fourth place only as the last cabinet), and tops from
        // the second place on with at most six above them.
        if (IsTopName(previousName))
            return FindDescriptors({kB, kC});
        // The two conditions are independent, so a place may offer both kinds, one or none. With
        // none before, only subwoofers are offered; with one before and none after, all four
        // cabinets; with four before and seven after, the list stays empty.
        QStringList names;
        constexpr int kLastSubPlace = 3;
        constexpr int kMaximumTopsAfter = 6;
        if (cabinetsBefore < 2 || (cabinetsBefore == kLastSubPlace && cabinetsAfter == 0))
            names << kD << kE;
        if (cabinetsBefore >= 1 && cabinetsAfter <= kMaximumTopsAfter)
            names << kB << kC;
        return FindDescriptors(names);
    }
    // Other mountings offer no cabinet at all.
    default:
        return {};
    }
}

QString OnyxPlugin::GetPartName(const QString& partNumber) const
{
    // The hint is no article but a key that GetPartCount must know too. The numbers in the
    // sentence are fixed text, not taken from OnyxSeriesData, so a changed article number has to
    // be changed here and in the translations as well.
    if (partNumber == kHint)
        return tr("Note: 05201, 05303, 05301, 05302 are packed in pairs.");
    return SeriesPlugin::GetPartName(partNumber);
}

int OnyxPlugin::GetPartCount(const QObject* sourceGroup, const QString& partNumber) const
{
    // Answered before the cast, so the note counts once even when the group is null or no main
    // array.
    if (partNumber == kHint)
        return 1;
    const auto* array = qobject_cast<MainArray_Interface*>(sourceGroup);
    if (!array)
        return -1;
    // One connector and one adapter go with each flying frame, however many cabinets hang below
    // it.
    if (partNumber == kBarConnector || partNumber == kFlyingAdapter)
        return array->GetFlyingFrameCount();
    if (partNumber == kPlateTop || partNumber == kPlateNegative || partNumber == kPlateSub)
        return CountPlates(*array, partNumber);
    // A number without a rule above gives -1, distinct from 0, which says that a known part is not
    // needed in this column.
    return -1;
}

QVariant OnyxPlugin::CalculateLoadLimits(QObject* mainArray) const
{
    // Null or an object that is no main array needs no check here: Calculate does the cast itself
    // and answers with 0 for both limits.
    return OnyxLoadLimits::Calculate(mainArray);
}
