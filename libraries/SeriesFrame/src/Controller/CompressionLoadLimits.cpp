/*
 * Works out how heavily the links and pins of a line array are loaded, as a percentage of what
 * they may carry. Calculate walks the column from its lowest element upwards, and at each joint
 * TensionElement or CompressionElement adds the element to the running mass and balances moments
 * to find the link forces. FoldForces and FoldPins keep just the extremes of these forces, which
 * Rate finally compares with the breaking loads. Subwoofers and tops have separate extremes
 * because their loads and factors differ. In compression mode a second walk adds the pull of the
 * chain.
 */
#include "SeriesFrame/src/Controller/CompressionLoadLimits.h"

#include "Common/Controller/Application_Interface.h"
#include "Common/Controller/Loudspeaker_Interface.h"
#include "Mechanics/Data/MainArray_Interface.h"
#include "Mechanics/Data/RiggingHardware_Interface.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "SeriesFrame/src/Controller/LoadLimitResult.h"

#include <QCoreApplication>
#include <QSharedPointer>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kGravity = 9.81;
constexpr double kPi = 3.141592653589793;
constexpr double kPercent = 100.0;
// The chain is rated at its force and at a quarter more.
constexpr double kPullFactors[] = {1.0, 1.25};
// Indices into GetSplaylinks(): tension points, then compression points.
constexpr int kFrontTop = 0;
constexpr int kRearTop = 1;
constexpr int kRearBottom = 2;
constexpr int kCompressionRearTop = 5;
constexpr int kCompressionRearBottom = 6;
// The points each walk reads: up to the rear bottom, and in compression
// mode up to the compression rear bottom.
constexpr int kTensionPointCount = 3;
// Each count is the highest index read plus one, 2 + 1 and 6 + 1. Calculate checks the lists
// against it, so that the at() calls further down stay within range.
constexpr int kCompressionPointCount = 7;

const QString kTracePattern = QStringLiteral("%1/Generated/%2_LoadLimits_%3.txt");
// The columns must match the order in which Calculate appends its fields: number, name, four
// points, seven levers and forces, then the link points. A column added to one side only would
// shift the rest.
const QStringList kTraceHeader{"Index", "Name", "CombCOG.x", "CombCOG.y", "CombCOG.z", "CabCOG.x", "CabCOG.y",
    "CabCOG.z", "CabMount.x", "CabMount.y", "CabMount.z", "CabConnPt.x", "CabConnPt.y", "CabConnPt.z", "Lg Tension",
    "Lbb Tension", "Nbb Tension", "Lg Compression", "Lbp Compression", "Lbb Compression", "Nbb Compression",
    "Mech. conn. point (Tension,front,top) x", "Mech. conn. point (Tension,front,top) y",
    "Mech. conn. point (Tension,front,top) z", "Mech. conn. point (Tension,rear,top) x",
    "Mech. conn. point (Tension,rear,top) y", "Mech. conn. point (Tension,rear,top) z",
    "Mech. conn. point (Tension,rear,bottom) x", "Mech. conn. point (Tension,rear,bottom) y",
    "Mech. conn. point (Tension,rear,bottom) z", "Mech. conn. point (Tension,front,bottom) x",
    "Mech. conn. point (Tension,front,bottom) y", "Mech. conn. point (Tension,front,bottom) z",
    "Mech. conn. point (Compression,rear,top) x", "Mech. conn. point (Compression,rear,top) y",
    "Mech. conn. point (Compression,rear,top) z", "Mech. conn. point (Compression,rear,bottom) x",
    "Mech. conn. point (Compression,rear,bottom) y", "Mech. conn. point (Compression,rear,bottom) z"};

// Breaking loads (newtons) and safety factors of one section.
struct SectionLoads
{
    // Newtons, like the two loads after it. Rate multiplies a force by the safety factor and
    // divides by this load, so 1.0 means fully used.
    double splaylinkTension;
    double frontlink;
    double transverse;
    double factor;
    // Used in place of the plain factor when Rate computes the BGV result.
    double factorBgv;
};
// Filled by position, in the order of the fields: 185 kN for the splay link, 80 kN for the front
// link, 50 kN across, then the two factors.
constexpr SectionLoads kTopsLoads{185000.0, 80000.0, 50000.0, 8.0, 10.0};
constexpr SectionLoads kSubwooferLoads{40000.0, 18000.0, 1157.0, 0.7, 1.0};
// Newtons and factor of a rear link pushed together, in both sections.
constexpr double kSplaylinkCompression = 95000.0;
// The same factor serves the plain and the BGV result, so this share is equal in both: a push of
// 19000 N gives 3 * 19000 / 95000 = 0.6.
constexpr double kSplaylinkCompressionFactor = 3.0;
// Newtons: the resultant on the front-link pin, factors 8 and 10 in both.
constexpr double kPinResultant = 80000.0;

double Length(const Point& p)
{
    return std::sqrt(p.x() * p.x() + p.y() * p.y() + p.z() * p.z());
}

bool IsSubwoofer(QObject* object)
{
    // For a rigging part the cast gives null, so a frame never counts as a subwoofer, even when it
    // hangs between two of them.
    const auto* cabinet = qobject_cast<Loudspeaker_Interface*>(object);
    return cabinet && cabinet->GetLoudspeakerType().testFlag(Trevalo::LoudspeakerSub);
}

// The accumulated mass and centre of gravity of one walk.
struct Walk
{
    // Kept in the coordinates GetCenterOfGravity returns. The element functions pass it through
    // MapToAiming only when they need a lever.
    Point centre;
    double weight = 0.0;

    // False when the walk still carries nothing.
    bool Add(const RiggingObject_Interface* element)
    {
        const double w = element->GetWeight();
        // Tested before the division below. Written as a negation, it also refuses a sum that is
        // not a number. An element without weight is accepted as long as something below it has
        // weight.
        if (!(weight + w > 0.0))
            return false;
        // The mean is weighted with the mass before this element, so the sum may only be raised
        // afterwards. With 30 kg at x = 0 and 10 kg added at x = 0.4, the centre moves to 4 / 40 =
        // 0.1.
        centre = (centre * weight + element->GetCenterOfGravity() * w) / (weight + w);
        weight += w;
        return true;
    }
};

// What one element of a walk gives the trace.
struct Levers
{
    // Horizontal distance from the pivot to the centre of gravity of everything carried so far;
    // its sign tells on which side the load hangs.
    double lg = 0.0;
    // Distance of the compression chain's line from the pivot. It stays 0 in a tension walk, which
    // knows no chain.
    double lbp = 0.0;
    // Signed distance of the rear link's line from the pivot. The sign decides whether a given
    // moment pulls the link or pushes it.
    double lbb = 0.0;
    // Force in the rear link in newtons: negative when it is pulled, positive when it is pushed
    // together.
    double nbb = 0.0;
};

void FoldPins(CompressionLoadLimits::Extremes* extremes, const QVariant& frontLink, double nfb, double vfb)
{
    const QVariantMap pins = frontLink.toMap();
    // A key that is missing from the map reads as 0. If both are missing, the distances are equal
    // and the part for the third pin is left out.
    const double d2 = pins.value(QStringLiteral("distancePin2")).toDouble();
    const double d3 = pins.value(QStringLiteral("distancePin3")).toDouble();
    const double pin = std::sqrt(vfb * vfb + nfb * nfb);
    // Both shares are added, each force in kilonewtons over its own constant. With nfb = 6570 N
    // and vfb = 1215 N this is 0.1 + 0.1 = 0.2, which Rate later divides by 0.667.
    extremes->pinInteraction =
        std::max(extremes->pinInteraction, std::abs(nfb) / 1000.0 / 65.7 + std::abs(vfb) / 1000.0 / 12.15);
    extremes->pinKilonewtons = std::max(extremes->pinKilonewtons, pin / 1000.0);
    // Equal distances would make the division below a division by zero.
    if (d3 != d2)
    {
        // The transverse force is enlarged by the lever ratio of the pins. Distances of 20 and 60
        // and a force of 1000 N give 60 * 1000 / 40 = 1500 N.
        const double lever = d3 * vfb / (d3 - d2);
        extremes->pin3Kilonewtons =
            std::max(extremes->pin3Kilonewtons, std::sqrt(lever * lever + (nfb / 2.0) * (nfb / 2.0)) / 1000.0);
    }
}

void FoldForces(CompressionLoadLimits::Extremes* extremes, double nbb, double nfb, double vfb, bool signedTransverse)
{
    // Smallest and largest values are kept separately, because pull and push have opposite signs
    // and Rate compares them with different loads. One extreme of the magnitude would lose that
    // distinction.
    extremes->smallestSplaylink = std::min(extremes->smallestSplaylink, nbb);
    extremes->largestSplaylink = std::max(extremes->largestSplaylink, nbb);
    extremes->smallestFrontlink = std::min(extremes->smallestFrontlink, nfb);
    extremes->largestFrontlink = std::max(extremes->largestFrontlink, nfb);
    if (signedTransverse && vfb < 0.0)
        extremes->transverse = std::min(extremes->transverse, vfb);
    else
        extremes->transverse = std::max(extremes->transverse, vfb);
    // The resultant is formed for each joint before the maximum is taken. Combining the separate
    // maxima afterwards could pair forces from two different joints.
    extremes->largestPin = std::max(extremes->largestPin, std::sqrt(vfb * vfb + nfb * nfb));
}

// One element of a tension walk; an empty message on success.
QString TensionElement(Walk* walk, const MainArray_Interface* array, QObject* currentObject, QObject* aboveObject,
    Levers* levers, CompressionLoadLimits::Extremes* extremes)
{
    // Neither cast is checked here, since Calculate has already made sure that every element of
    // the column provides this interface and enough link points.
    auto* current = qobject_cast<RiggingObject_Interface*>(currentObject);
    auto* above = qobject_cast<RiggingObject_Interface*>(aboveObject);
    // The element joins the walk before its joint is computed, because the links above it carry
    // its own weight as well as everything below.
    if (!walk->Add(current))
        return QStringLiteral("carries no weight");
    const QList<Point> links = current->GetSplaylinks();
    const QList<Point> aboveLinks = above->GetSplaylinks();
    const double force = walk->weight * kGravity;
    // Points and centre all go through the same mapping before they are subtracted, so that the
    // horizontal and vertical differences refer to the aimed array.
    const Point mounting = array->MapToAiming(current->GetMountingPoint());
    const Point frontTop = array->MapToAiming(links.at(kFrontTop));
    const Point rearTop = array->MapToAiming(links.at(kRearTop));
    const Point aboveRearBottom = array->MapToAiming(aboveLinks.at(kRearBottom));
    const Point centre = array->MapToAiming(walk->centre);

    // The rear link's share in the front link's directions. Both remain 0 for subwoofers and for
    // rigging parts, whose front link forces then follow from the weight alone.
    double along = 0.0;
    double across = 0.0;
    if (IsSubwoofer(currentObject) || (current->IsRiggingHardware() && IsSubwoofer(aboveObject)))
    {
        // The subwoofers hang on their rear link from front top to the rear
        // bottom above.
        const double distance = Length(frontTop - aboveRearBottom);
        // The distance is a divisor below; the negated test stops at zero and also at a value that
        // is not a number.
        if (!(distance > 0.0))
            return QStringLiteral("its link points coincide with those above");
        levers->lg = centre.x() - frontTop.x();
        // Stored as negative, so that the force on the next line agrees with the balance used for
        // the tops, -force * lg / lbb. For 2000 N, a lever of 0.1 and a distance of 0.5, both
        // forms give 400 N.
        levers->lbb = -distance;
        levers->nbb = force * levers->lg / distance;
    }
    else if (!current->IsRiggingHardware())
    {
        const Point link = aboveRearBottom - rearTop;
        const Point arm = mounting - rearTop;
        const double length = Length(link);
        // The cross product in the x-z plane divided by the link's length gives the signed
        // distance of the mounting point from the link's line. A link without length is given 0,
        // which the next test turns into a failure.
        levers->lbb = length > 0.0 ? (arm.z() * link.x() - arm.x() * link.z()) / length : 0.0;
        if (levers->lbb == 0.0)
            return QStringLiteral("the splay link passes through its pivot");
        levers->lg = centre.x() - mounting.x();
        // Moments about the mounting point must cancel, so nbb * lbb = -force * lg. With 2000 N,
        // lg = 0.1 and lbb = -0.5 the link carries 400 N. A link close to the pivot has a small
        // lever and so a large force.
        levers->nbb = -force * levers->lg / levers->lbb;
        // Angle between the link and the element's own axis, summed in degrees and then converted
        // to radians. For an element at 0 degrees and a link pointing straight up it is 0 + 90 -
        // 90 = 0, and the whole link force goes into across.
        const double theta =
            (current->GetVerticalAngle() + 90.0 - std::atan2(link.z(), link.x()) * 180.0 / kPi) * kPi / 180.0;
        along = levers->nbb * std::sin(theta);
        across = levers->nbb * std::cos(theta);
    }
    const double alpha = current->GetVerticalAngle() * kPi / 180.0;
    // Weight and rear link are resolved in the element's tilted directions, and each result is
    // half the joint's force. At 0 degrees with 2000 N of weight and 400 N across, nfb is 0.5 *
    // (-2000 - 400) = -1200 N and vfb is 0.
    const double vfb = 0.5 * (-force * std::sin(alpha) - along);
    const double nfb = 0.5 * (-force * std::cos(alpha) - across);
    FoldForces(extremes, levers->nbb, nfb, vfb, /*signedTransverse=*/true);
    FoldPins(extremes, current->GetFrontLinkDescriptor(), nfb, vfb);
    // The empty message stands for success; Calculate turns any other text into a result that
    // cannot be computed.
    return QString();
}

// One element of the compression walk of the tops; an empty message on
// success.
QString CompressionElement(Walk* walk, const MainArray_Interface* array, QObject* currentObject, QObject* aboveObject,
    const RiggingHardware_Interface* upperFrame, const RiggingHardware_Interface* lowerFrame, Levers* levers,
    CompressionLoadLimits::Extremes* extremes)
{
    auto* current = qobject_cast<RiggingObject_Interface*>(currentObject);
    auto* above = qobject_cast<RiggingObject_Interface*>(aboveObject);
    // One chain force for the whole column, applied at every joint in addition to the weight that
    // has accumulated there.
    const double pull = array->GetCompressionForce();
    if (!walk->Add(current))
        return QStringLiteral("carries no weight");
    const double force = walk->weight * kGravity;
    const QList<Point> links = current->GetSplaylinks();
    const QList<Point> aboveLinks = above->GetSplaylinks();
    // The pull points belong to the two frames and not to the element, so the chain's line is the
    // same for each joint, while its distance from the pivot changes.
    const Point lowerPull = array->MapToAiming(lowerFrame->GetCompressionPullPoint());
    const Point upperPull = array->MapToAiming(upperFrame->GetCompressionPullPoint());
    const Point mounting = array->MapToAiming(current->GetMountingPoint());
    const Point rearTop = array->MapToAiming(links.at(kCompressionRearTop));
    const Point aboveRearBottom = array->MapToAiming(aboveLinks.at(kCompressionRearBottom));
    const Point centre = array->MapToAiming(walk->centre);

    const Point chain = lowerPull - upperPull;
    const Point chainArm = mounting - upperPull;
    const Point link = aboveRearBottom - rearTop;
    const Point linkArm = mounting - rearTop;
    // Both lengths are divisors just below, so they are tested first.
    if (!(Length(chain) > 0.0) || !(Length(link) > 0.0))
        return QStringLiteral("the compression chain or its rear link has no length");
    levers->lg = centre.x() - mounting.x();
    // The same cross product as for the rear link, taken for the chain: how far its line passes
    // from this element's mounting point, with sign.
    levers->lbp = (chainArm.z() * chain.x() - chainArm.x() * chain.z()) / Length(chain);
    levers->lbb = (linkArm.z() * link.x() - linkArm.x() * link.z()) / Length(link);
    if (levers->lbb == 0.0)
        return QStringLiteral("the rear link passes through its pivot");

    // Angle of the chain away from the vertical: an upper pull point straight above the lower one
    // gives 90 - 90 = 0.
    const double psi =
        (90.0 - std::atan2(upperPull.z() - lowerPull.z(), upperPull.x() - lowerPull.x()) * 180.0 / kPi) * kPi / 180.0;
    const double alpha = current->GetVerticalAngle() * kPi / 180.0;
    // The angle that TensionElement computes in degrees, formed here directly in radians.
    const double theta = alpha + kPi / 2.0 - std::atan2(link.z(), link.x());
    for (double factor : kPullFactors)
    {
        // Weight, chain and rear link balance about the mounting point. With force * lg = 200, lbp
        // = -0.3, a pull of 4000 N and lbb = 0.5, the link is pushed with (1200 - 200) / 0.5 =
        // 2000 N, and at the raised pull with (1500 - 200) / 0.5 = 2600 N.
        const double nbb = (-force * levers->lg - levers->lbp * factor * pull) / levers->lbb;
        const double vfb =
            0.5 * (-force * std::sin(alpha) + factor * pull * std::sin(alpha + psi) - nbb * std::sin(theta));
        const double nfb =
            0.5 * (-force * std::cos(alpha) + factor * pull * std::cos(alpha + psi) - nbb * std::cos(theta));
        // The exact comparison works because factor is copied from the same array. The rated pull
        // supplies the value for the trace and for the compressible flag, and the raised pull
        // supplies the extremes of the links.
        if (factor == kPullFactors[0])
            levers->nbb = nbb;
        else
            FoldForces(extremes, nbb, nfb, vfb, /*signedTransverse=*/false);
        // The pins are folded for both pulls, unlike the link forces; the maxima inside keep
        // whichever is worse.
        FoldPins(extremes, current->GetFrontLinkDescriptor(), nfb, vfb);
    }
    return QString();
}

void AppendPoint(QStringList* fields, const Point& point)
{
    *fields << QString("%1").arg(point.x()) << QString("%1").arg(point.y()) << QString("%1").arg(point.z());
}

} // namespace

// Writes shares, not percentages, and only ever raises the two targets. Calling it for the tops
// and then for the subwoofers with the same targets therefore leaves the worse section's share,
// and the caller must start them at 0.
void CompressionLoadLimits::Rate(const Extremes& extremes, bool subwooferSection, double* limit, double* limitBgv)
{
    const SectionLoads& loads = subwooferSection ? kSubwooferLoads : kTopsLoads;
    // Three criteria for the pins, of which the worst counts. This value goes unchanged into the
    // BGV result and is divided by 1.25 for the plain one, the same ratio as between the factors
    // 10 and 8.
    const double pins =
        std::max({extremes.pinInteraction / 0.667, extremes.pinKilonewtons / 8.0, extremes.pin3Kilonewtons / 8.0});
    // Only a positive extreme means that some link was pushed; otherwise this criterion adds
    // nothing.
    const double compression = extremes.largestSplaylink >= 0.0
        ? kSplaylinkCompressionFactor * std::abs(extremes.largestSplaylink) / kSplaylinkCompression
        : 0.0;
    for (bool bgv : {false, true})
    {
        const double factor = bgv ? loads.factorBgv : loads.factor;
        // Each entry is one way to fail, and the largest decides. In the tops a splay link pulled
        // with -18500 N gives 18500 * 8 / 185000 = 0.8 in the plain pass and 1.0 in the BGV pass.
        const double ratings[] = {
            extremes.smallestSplaylink <= 0.0 ? std::abs(extremes.smallestSplaylink) * factor / loads.splaylinkTension
                                              : 0.0,
            compression,
            extremes.smallestFrontlink <= 0.0 ? std::abs(extremes.smallestFrontlink) * factor / loads.frontlink : 0.0,
            extremes.largestFrontlink >= 0.0 ? std::abs(extremes.largestFrontlink) * factor / loads.frontlink : 0.0,
            std::abs(extremes.transverse) * factor / loads.transverse,
            std::abs(extremes.largestPin) * (bgv ? 10.0 : 8.0) / kPinResultant,
            bgv ? pins : pins / 1.25,
        };
        // The present target takes part in the maximum, which is what lets several sections share
        // one limit.
        double* target = bgv ? limitBgv : limit;
        *target = std::max(*target, *std::max_element(std::begin(ratings), std::end(ratings)));
    }
}

// Returns a map in all cases: zeros when the object is no main array, a result with a message when
// a joint cannot be computed, and otherwise the percentages. In compression mode it also updates a
// flag on the cabinets it visits, so it is not a pure query.
QVariantMap CompressionLoadLimits::Calculate(QObject* mainArray, const QString& configName)
{
    auto* array = qobject_cast<MainArray_Interface*>(mainArray);
    QVariantMap result = LoadLimitResult::Make(0.0, 0.0);
    result.insert(QStringLiteral("limitCompressionMode"), 0.0);
    result.insert(QStringLiteral("limitBGVCompressionMode"), 0.0);
    if (!array)
        return result;
    auto* application = qobject_cast<Application_Interface*>(QCoreApplication::instance());
    const bool tracing = application && application->GetTraceLoadLimits() && array->GetLoudspeakerCount() != 0;
    QStringList trace;
    if (tracing)
        trace.append(kTraceHeader.join(QLatin1Char(';')));

    const int subwoofers = array->GetSubLoudspeakerCount();
    // Index of the last element that belongs to the subwoofer section. With two subwoofers it is
    // 3: elements 1 to 3 are rated as subwoofers and those from 4 on as tops. Without subwoofers
    // it is 0, so every joint belongs to the tops.
    const int boundary = subwoofers != 0 ? subwoofers + 1 : 0;
    const bool compression = array->IsCompressionModeEnabled();
    const QList<QSharedPointer<QObject>> objects = array->GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
    const int count = objects.size();
    const int pointCount = compression ? kCompressionPointCount : kTensionPointCount;
    // All elements are checked before the walk begins, so the later code can use them without
    // tests, and a column that fails here has had no cabinet flag changed.
    for (int k = 0; k < count; ++k)
    {
        const auto* element = qobject_cast<RiggingObject_Interface*>(objects.at(k).data());
        if (!element)
            return LoadLimitResult::NotComputable(QStringLiteral("Rigging element %1 is missing").arg(k));
        // A single element has no joint, and its link points are not read for a load, so it is let
        // through without them.
        if (count > 1 && element->GetSplaylinks().size() < pointCount)
            return LoadLimitResult::NotComputable(QStringLiteral("Rigging element %1 has no link points").arg(k));
    }
    const RiggingHardware_Interface* upperFrame = nullptr;
    const RiggingHardware_Interface* lowerFrame = nullptr;
    if (compression && count > 1)
    {
        // The upper end of the chain is the frame below the subwoofers, or the first element if
        // there are none. An index beyond the column yields null here and ends in the message
        // below.
        upperFrame = qobject_cast<RiggingHardware_Interface*>(objects.value(boundary).data());
        lowerFrame = qobject_cast<RiggingHardware_Interface*>(objects.last().data());
        if (!upperFrame || !lowerFrame)
            return LoadLimitResult::NotComputable(
                QStringLiteral("In compression mode rigging elements %1 and %2 must be rigging parts")
                    .arg(boundary)
                    .arg(count - 1));
    }

    // Two walks are needed because they carry different masses: in compression mode the lowest
    // frame is added to the second one and left out of the first.
    Walk tension;
    Walk compressed;
    Extremes tops;
    Extremes pulled;
    // Both walks add to these extremes in compression mode, so the subwoofers are rated by the
    // worse of the two, and that rating enters both pairs of limits.
    Extremes subwooferSection;
    // From the bottom upwards, since each joint needs the sum of everything below it. Element 0
    // serves only as the upper partner of element 1, and its own weight is not added.
    for (int k = count - 1; k >= 1; --k)
    {
        QObject* current = objects.at(k).data();
        QObject* above = objects.at(k - 1).data();
        Levers topsTension;
        Levers subwooferTension;
        Levers pulledLevers;
        QString failure;
        // In compression mode the compression frame hangs on the chain, not
        // on the tops' links.
        if (!(compression && k == count - 1))
        {
            if (k > boundary)
                failure = TensionElement(&tension, array, current, above, &topsTension, &tops);
            else
                failure = TensionElement(&tension, array, current, above, &subwooferTension, &subwooferSection);
        }
        // Skipped after a failure, so the first message is the one reported.
        if (failure.isEmpty() && compression)
        {
            // The chain ends at the frame at the boundary. Above it the subwoofers feel only
            // weight, so the tension formula is used there, with the mass of the second walk.
            if (k > boundary)
                failure = CompressionElement(
                    &compressed, array, current, above, upperFrame, lowerFrame, &pulledLevers, &pulled);
            else
                failure = TensionElement(&compressed, array, current, above, &subwooferTension, &subwooferSection);
            if (auto* cabinet = qobject_cast<Loudspeaker_Interface*>(current))
            {
                // Judged by the rear link force at the rated pull. The element directly below the
                // top one is left out, and so are subwoofers; a failed joint still has a force of
                // 0 and counts as not pushed.
                const bool pushed = k != 1 && pulledLevers.nbb > 0.0
                    && !cabinet->GetLoudspeakerType().testFlag(Trevalo::LoudspeakerSub);
                // Set to false as well as to true, so an earlier result is replaced. Outside
                // compression mode the flag is left as it is.
                cabinet->SetCompressible(pushed);
            }
        }
        if (!failure.isEmpty())
            return LoadLimitResult::NotComputable(QStringLiteral("Rigging element %1: %2").arg(k).arg(failure));

        if (tracing)
        {
            // No test is needed, as the check before the walk has covered this element.
            const auto* element = qobject_cast<RiggingObject_Interface*>(current);
            QStringList fields{QString::number(k), element->GetName()};
            AppendPoint(&fields, compression ? compressed.centre : tension.centre);
            AppendPoint(&fields, element->GetCenterOfGravity());
            AppendPoint(&fields, element->GetMountingPoint());
            AppendPoint(&fields, element->GetConnectionPoint());
            // Tension values first, then compression values, as in the header. In the subwoofer
            // section these stay 0, because its levers are kept in a variable that is not traced.
            for (double value : {topsTension.lg, topsTension.lbb, topsTension.nbb, pulledLevers.lg, pulledLevers.lbp,
                     pulledLevers.lbb, pulledLevers.nbb})
                fields << QString("%1").arg(value);
            const QList<Point> links = element->GetSplaylinks();
            // Indices 4 and 7 have no column in the header, so skipping them keeps the remaining
            // points under their titles.
            for (int i = 0; i < links.size(); ++i)
            {
                // The compression mode's front points carry no link.
                if (i != 4 && i != 7)
                    AppendPoint(&fields, links.at(i));
            }
            // The walk runs upwards but the table reads downwards, so each row is inserted
            // directly below the header and pushes the earlier ones down. This relies on the
            // header being at index 0 during the walk.
            trace.insert(1, fields.join(QLatin1Char(';')));
        }
    }

    double limit = 0.0;
    double limitBgv = 0.0;
    Rate(tops, /*subwooferSection=*/false, &limit, &limitBgv);
    // Without subwoofers nothing was folded into these extremes, and they are not rated.
    if (subwoofers > 0)
        Rate(subwooferSection, /*subwooferSection=*/true, &limit, &limitBgv);
    double limitCompression = 0.0;
    double limitCompressionBgv = 0.0;
    if (compression)
    {
        // The tops are rated here from the compression walk alone; their plain tension result
        // stays in the other pair of limits.
        Rate(pulled, /*subwooferSection=*/false, &limitCompression, &limitCompressionBgv);
        if (subwoofers > 0)
            Rate(subwooferSection, /*subwooferSection=*/true, &limitCompression, &limitCompressionBgv);
    }

    if (tracing)
    {
        // Added only after the walk, because an extra line in front of the header would upset the
        // insertion at index 1.
        trace.prepend(QStringLiteral("Config file: %1").arg(configName));
        // Trace files are a diagnosis aid; the result does not depend on them.
        (void)array->WriteTraceFile(trace, kTracePattern);
    }
    // This replaces the map made at the start, so the two compression entries have to be inserted
    // again. Shares become percentages here: 0.8 is reported as 80.
    result = LoadLimitResult::Make(limit * kPercent, limitBgv * kPercent);
    result.insert(QStringLiteral("limitCompressionMode"), limitCompression * kPercent);
    result.insert(QStringLiteral("limitBGVCompressionMode"), limitCompressionBgv * kPercent);
    // Runs last, on the complete map, because unusual geometry may pass the tests for zero above
    // and still lead to values that are not finite.
    return LoadLimitResult::CheckedFinite(result, QStringLiteral("The load limits are not finite"));
}
