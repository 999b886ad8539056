/*
 * Describes the Cobalt series as a table of data, and decides what may come next in a column and
 * how many loudspeakers a group may hold. The constructor builds the table and passes it to the
 * family base together with the cabinet names, which the column rules read back through
 * m_cabinets. Those rules collect names first and turn them into descriptors in a single lookup at
 * the end. Neither query keeps state between calls, so the caller has to supply the position and
 * the cabinet counts each time.
 */
#include "Cobalt/src/Controller/CobaltPlugin.h"

#include "CobaltSeriesData.h"
#include "Mechanics/Data/MainArray_Interface.h"

namespace
{

// The column rules compare these with previousName and also look descriptors up by them, so a name
// must match the rigging object's own name exactly, including upper and lower case.
const QString kFrame = QStringLiteral("CobaltFlyingFrame");
const QString kStackingFrame = QStringLiteral("CobaltStackingFrame");
const QString kCompressionFrame = QStringLiteral("CobaltCompressionFrame");
const QString kCartTension = QStringLiteral("CobaltCartTension");
const QString kCartCompression = QStringLiteral("CobaltCartCompression");
const QString kSubTopFrame = QStringLiteral("CobaltSubTopAdapterFrame");

// The entries are filled by position and read back as narrow, wide and sub, so swapping two of
// them would change which cabinets the column rules offer.
const CobaltFamilyPlugin::Cabinets kCabinets{QStringLiteral("Cobalt-A"), QStringLiteral("Cobalt-B"),
    QStringLiteral("Cobalt-SUB"), QStringLiteral("1xCobalt-SUB upright")};

// Used both for the family rows of the table and for the base constructor, so that the two work
// from one list of part numbers.
CobaltFamilyPlugin::CountedParts CobaltCountedParts()
{
    using namespace CobaltSeriesData;
    return {QLatin1String(PartNumberHoistChain4t), QLatin1String(PartNumberRidgelineAimingPlate),
        QLatin1String(PartNumberCobaltFlyingFrameSet), QLatin1String(PartNumberCobaltCompressionSet),
        QLatin1String(PartNumberCobaltTouringCart), QLatin1String(PartNumberCobaltTouringCartTension)};
}

SeriesTable CobaltTable()
{
    using namespace Trevalo;
    using namespace CobaltSeriesData;
    SeriesTable t = SeriesTable::LineArray();
    t.name = QStringLiteral("Cobalt");
    t.id = 13;
    // Each of the four priorities is one lower than its counterpart in the Cobaltine table.
    t.priorityMainArray = 95;
    t.priorityPointSource = 700;
    t.prioritySubArray = 150;
    t.priorityOther = 700;
    t.riggingFiles = QStringList{QStringLiteral("CobaltFlyingFrame.json"), QStringLiteral("CobaltStackingFrame.json"),
        QStringLiteral("CobaltCompressionFrame.json"), QStringLiteral("CobaltCartTension.json"),
        QStringLiteral("CobaltCartCompression.json"), QStringLiteral("CobaltSubTopAdapterFrame.json")};
    t.cabinetFiles = QStringList{QStringLiteral("Cobalt-A.json"), QStringLiteral("Cobalt-B.json"),
        QStringLiteral("Cobalt-SUB.json"), QStringLiteral("Cobalt-SUB_upright.json")};
    // The family rows go in before the assignments that follow, so a field set further down keeps
    // the value given there.
    CobaltFamilyPlugin::AddFamilyRows(&t, kCabinets, CobaltCountedParts());
    // In ascending order of their numbers.
    t.riggingParts = {{QLatin1String(PartNumberCobaltStackingFrame), QStringLiteral("Cobalt Stacking frame")},
        {QLatin1String(PartNumberCobaltTouringCartTension), QStringLiteral("Cobalt Touring Cart - Tension")},
        {QLatin1String(PartNumberCobaltSUBAdapterFrame), QStringLiteral("Cobalt SUB Adapter frame")},
        {QLatin1String(PartNumberCobaltFlyingFrameSet), QStringLiteral("Cobalt Flying frame set")},
        {QLatin1String(PartNumberCobaltCompressionSet), QStringLiteral("Cobalt Compression set")},
        {QLatin1String(PartNumberCobaltTouringCart), QStringLiteral("Cobalt Touring Cart")},
        {QLatin1String(PartNumberHoistChain4t), QStringLiteral("Hoist chain 4t")},
        {QLatin1String(PartNumberRidgelineAimingPlate), QStringLiteral("Ridgeline Aiming plate")}};
    t.flyingFrames = {{MountingFlown, kFrame}};
    t.stackingFrame = kStackingFrame;
    t.compressionFrame = kCompressionFrame;
    t.cart = kCartTension;
    t.compressionModeCart = kCartCompression;
    // The stacking frame has two roles when stacked: it is the table's stackingFrame and also the
    // piece between subwoofers and tops.
    t.framesBetweenSubsAndTops = {{MountingFlown, kSubTopFrame}, {MountingStacked, kStackingFrame}};
    // Three subwoofers and six tops make the nine cabinets that GetMaxLoudspeakerCount returns for
    // a stacked array, so these numbers have to change together.
    t.tooltipMaxSubCounts = {{MountingStacked, 3}};
    t.tooltipMaxTopCounts = {{MountingStacked, 6}};

    t.SetRiggingLimits(BreakingLoadAdapterPins, BreakingLoadSplaylink, BreakingLoadFrontlink, MaxLoadFrame,
        MaxLoadSinglePickpoint, MaxLoadBendingGrill);
    t.needsFlyingHardwareToStackTopsOnGround = true;
    t.canAssemblePointSources = true;
    t.supportsCompressionMode = true;
    t.loadBeamMountings = {MountingFlown, MountingStacked, MountingFlownHorizontal, MountingStackedHorizontal,
        MountingStackedCart, MountingFlownInstall};
    t.loadBeamPositions = {QStringLiteral("Standard"), QStringLiteral("Front")};
    t.SetEaseExport(3);
    t.gll.flownMountings = {MountingFlown, MountingFlownHorizontal};
    t.maxLoudspeakersForFlyingAdapter = 4;
    t.spectralDesireFile = QStringLiteral("CobaltSpectralDesire.dat");
    t.mountingOptions = {MountingFlown, MountingStacked, MountingStackedCart};
    t.defaultCompressionForce = 9810.0;
    return t;
}

} // namespace

CobaltPlugin::CobaltPlugin(QObject* parent)
    : CobaltFamilyPlugin(
        CobaltTable(), kCabinets, CobaltCountedParts(), QStringLiteral("LoadLimits_Cobalt.config"), parent)
{
}

// Picks the candidates by mounting and by the name of the object before the gap. The order of the
// names is the order in which they are passed to the lookup, subwoofers before tops when flown.
// customRigging has no influence on the result.
QList<QObject*> CobaltPlugin::GetNextRiggingObjectDescriptors(const QString& previousName, const QObject* previous,
    Trevalo::Mounting mounting, int cabinetsBefore, int cabinetsAfter, bool customRigging) const
{
    const Cabinets& c = m_cabinets;
    const QStringList tops{c.narrow, c.wide};
    const bool afterTop = previousName == c.narrow || previousName == c.wide;
    const bool noObject = previous == nullptr;
    QStringList names;
    switch (mounting)
    {
    case Trevalo::MountingFlown:
    case Trevalo::MountingFlownHorizontal:
        // Subwoofers may only be followed from above by the start of the column, a frame or
        // another subwoofer. After Cobalt-SUB both kinds are offered, but after Cobalt-A only
        // tops, which keeps subwoofers from hanging below tops.
        if (previousName.isEmpty() || previousName == kFrame || previousName == kSubTopFrame || previousName == c.sub)
            names = QStringList{c.sub} + tops;
        else if (afterTop)
            names = tops;
        break;
    case Trevalo::MountingStackedCart:
        // A cart has to come first, for tension or for compression, and only tops follow it. No
        // subwoofer is offered on a cart.
        if (previousName.isEmpty())
            names = QStringList{kCartTension, kCartCompression};
        else if (previousName == kCartTension || previousName == kCartCompression || afterTop)
            names = tops;
        break;
    case Trevalo::MountingStacked:
    {
        // The subwoofers stand at the bottom of a stacked column, no more
        // than three, and a column holds at most six tops above them.
        const QObject* reference = ReferenceDescriptor(previous);
        const QObject* sub = FindDescriptor(c.sub);
        const QObject* granite = FindDescriptor(GraniteSub);
        if (previousName.isEmpty())
        {
            if (!noObject || cabinetsAfter <= 4)
                names << kStackingFrame;
            if (cabinetsBefore <= 2)
            {
                // Descriptors are compared by pointer. At an empty start a missing reference
                // admits both subwoofer types, while a known one admits only its own type.
                if (!reference || reference == sub)
                    names << c.sub;
                if (!reference || (granite && reference == granite))
                    names << GraniteSub;
            }
        }
        else if (previousName == kStackingFrame)
        {
            if (cabinetsBefore <= 2)
            {
                // After the frame the test is stricter than at an empty start: without a reference
                // no subwoofer is offered, only tops.
                if (reference && reference == sub)
                    names << c.sub;
                if (reference && granite && reference == granite)
                    names << GraniteSub;
            }
            // With a previous object, five cabinets after the gap still leave room for a sixth
            // top, and six do not. A null previous lifts this bound.
            if (noObject || cabinetsAfter <= 5)
                names << tops;
        }
        else if (previousName == c.sub || previousName == GraniteSub)
        {
            // Only the same subwoofer is repeated, so Cobalt-SUB and the Granite subwoofer do not
            // mix once one of them stands in the column.
            if (cabinetsBefore <= 1)
                names << previousName;
            if (noObject || cabinetsAfter <= 6)
                names << tops;
        }
        else if (afterTop)
            names = tops;
        break;
    }
    // Other mountings leave the list of names empty.
    default:
        break;
    }
    return FindDescriptors(names);
}

int CobaltPlugin::GetMaxLoudspeakerCount(
    Trevalo::DescriptorTypeFlags flags, QObject* sourceGroup, bool customRigging) const
{
    // The flags are compared as a whole, not bit by bit. A main array with both its flown flag and
    // a further flag set matches no case and gets 0.
    switch (int(flags))
    {
    case Trevalo::DescriptorPointSource:
    case Trevalo::DescriptorAdditionalAmplifier:
        return 50;
    case Trevalo::DescriptorMainArray | Trevalo::DescriptorFlown:
        return 24;
    case Trevalo::DescriptorMainArray | Trevalo::DescriptorStacked:
    {
        // A null group or one that is no main array counts as flown here and so ends up with the
        // limit of 6.
        const auto* array = qobject_cast<MainArray_Interface*>(sourceGroup);
        const Trevalo::Mounting mounting = array ? array->GetMounting() : Trevalo::MountingFlown;
        if (mounting == Trevalo::MountingStacked)
            return 9;
        // A cart carries four cabinets; the remaining mountings reported with the stacked flag get
        // six.
        return mounting == Trevalo::MountingStackedCart ? 4 : 6;
    }
    default:
        return 0;
    }
}
