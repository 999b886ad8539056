/*
 * Keeps the ordered list of frames, adapters and cabinets that make up an array, places cabinets
 * in space and derives weights, pick-point loads and load limits from them. There are two lists:
 * the current one and a copy with all angles at zero, which is built from the current one and used
 * for compression loads. Placement has to come before the load and size calculations, since these
 * read the mounting points and centres of gravity it leaves in the elements. Centres of gravity
 * are summed as weight times position and divided by the total weight at the end. Results that
 * cannot be calculated are mostly reported as -1, or through a separate valid flag.
 */
#include "Mechanics/Controller/MainArrayMechanics.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Mechanics/Data/RiggingHardwareDescriptor_Interface.h"

#include <QMap>
#include <QSignalBlocker>
#include <QVariantMap>

#include <cmath>
#include <limits>
#include <optional>

namespace
{
constexpr double DegreesToRadians = M_PI / 180.0;
// Levers and pick-point spans below this many metres count as zero.
constexpr double LengthEpsilon = 1e-9;

// Gives null both for an empty entry and for an object without the interface, so loops can skip
// either with one check.
RiggingObject_Interface* AsRiggingObject(const QSharedPointer<QObject>& object)
{
    return object ? qobject_cast<RiggingObject_Interface*>(object.data()) : nullptr;
}

Point Coordinates(const Point& p)
{
    return Point(p.x(), p.y(), p.z());
}

Point TurnedAboutZ(const Point& p, double degrees)
{
    Point turned = Coordinates(p);
    turned.RotateZ(degrees);
    return turned;
}

// numerator / denominator, or nothing when the quotient is not finite.
std::optional<double> Quotient(double numerator, double denominator)
{
    // Written as a negated comparison so that a NaN denominator is rejected along with one that is
    // too small.
    if (!(std::abs(denominator) > LengthEpsilon))
        return std::nullopt;
    const double value = numerator / denominator;
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// A force as a share of a permitted load (breaking load / safety factor).
std::optional<double> Ratio(std::optional<double> force, double breakingLoad, double safetyFactor)
{
    // A breaking load of zero or less, or NaN, gives no ratio rather than an infinite or negative
    // one. For example, 1000 N against a breaking load of 40000 N with factor 8 is 1000 / 5000 =
    // 0.2.
    if (!force || !(breakingLoad > 0.0))
        return std::nullopt;
    return Quotient(*force, breakingLoad / safetyFactor);
}
} // namespace

MainArrayMechanics::MainArrayMechanics(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& services, QObject* parent)
    : QObject(parent), m_application(application), m_services(services)
{
}

MainArrayMechanics::~MainArrayMechanics() = default;

MainArrayMechanics& MainArrayMechanics::operator=(const MainArrayMechanics& other)
{
    if (this == &other)
        return *this;
    m_application = other.m_application;
    // The contents are copied into this object's own provider; the two arrays do not come to share
    // one.
    if (m_services && other.m_services)
        m_services->CopyFrom(other.m_services.data());
    // The zero-degree list is derived data and is dropped; CalculateRiggingListZeroDegrees builds
    // it anew. The current list is not touched by the assignment.
    ClearRiggingList(MainArray_Interface::RiggingListZeroDegrees);
    return *this;
}

void MainArrayMechanics::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& services)
{
    m_services = services;
}

QList<QSharedPointer<QObject>>& MainArrayMechanics::List(MainArray_Interface::RiggingList list)
{
    // Index 1 holds the zero-degree list; any other value of the enumeration leads to index 0. The
    // const overload must use the same mapping.
    return m_riggingLists[list == MainArray_Interface::RiggingListZeroDegrees ? 1 : 0];
}

const QList<QSharedPointer<QObject>>& MainArrayMechanics::List(MainArray_Interface::RiggingList list) const
{
    return m_riggingLists[list == MainArray_Interface::RiggingListZeroDegrees ? 1 : 0];
}

QList<QSharedPointer<QObject>> MainArrayMechanics::GetRiggingObjects(MainArray_Interface::RiggingList list) const
{
    return List(list);
}

void MainArrayMechanics::ClearRiggingListUniqueIds(MainArray_Interface::RiggingList list)
{
    for (const QSharedPointer<QObject>& object : List(list))
    {
        // An empty entry fails both casts and is skipped.
        if (auto* cabinet = qobject_cast<Loudspeaker*>(object.data()))
            cabinet->ClearUniqueIds();
        else if (auto* hardware = qobject_cast<RiggingHardware*>(object.data()))
            hardware->ClearUniqueIds();
    }
}

void MainArrayMechanics::ClearRiggingList(MainArray_Interface::RiggingList list)
{
    // The ids go first because clearing the list only drops its references: elements held
    // elsewhere live on and would otherwise keep their ids.
    ClearRiggingListUniqueIds(list);
    List(list).clear();
}

void MainArrayMechanics::CalculateRiggingListZeroDegrees(
    quint64 sourceGroupId, MainArray_Interface::RiggingHardwareElements& zeroElements)
{
    // Starts from nothing on each call, so copies of an earlier state cannot remain. The current
    // list and its elements are only read.
    ClearRiggingList(MainArray_Interface::RiggingListZeroDegrees);
    QList<QSharedPointer<QObject>>& zeroList = List(MainArray_Interface::RiggingListZeroDegrees);
    for (const QSharedPointer<QObject>& object : List(MainArray_Interface::RiggingListCurrent))
    {
        if (auto* hardware = qobject_cast<RiggingHardware*>(object.data()))
        {
            auto copy = QSharedPointer<RiggingHardware>::create(0, m_application, m_services);
            {
                // Blocks the copy's signals until it is complete, so no receiver sees it with the
                // source's angles.
                const QSignalBlocker blocker(copy.data());
                *copy = *hardware;
                copy->SetSplayAngle(0.0);
                copy->SetVerticalAngle(0.0);
            }
            // Comes after the assignment so that whatever ids it brought along are replaced and
            // the copy does not pass for its source.
            copy->GenerateNewUniqueIds();
            zeroList.append(copy);
            // The special elements are also handed to the caller, sharing ownership with the list.
            // If a kind occurs twice the later copy wins, and a member whose kind is absent keeps
            // its earlier value.
            switch (hardware->GetRiggingObjectType())
            {
            case RiggingObject_Interface::RiggingObjectFlyingFrame:
                zeroElements.flyingFrame = copy;
                break;
            case RiggingObject_Interface::RiggingObjectFrameBetweenSubsAndTops:
                zeroElements.frameBetweenSubsAndTops = copy;
                break;
            case RiggingObject_Interface::RiggingObjectCompressionFrame:
                zeroElements.compressionFrame = copy;
                break;
            case RiggingObject_Interface::RiggingObjectFlyingAdapter:
                zeroElements.flyingAdapter = copy;
                break;
            case RiggingObject_Interface::RiggingObjectStackingFrame:
                zeroElements.stackingFrame = copy;
                break;
            case RiggingObject_Interface::RiggingObjectCart:
                zeroElements.cart = copy;
                break;
            default:
                break;
            }
        }
        else if (auto* cabinet = qobject_cast<Loudspeaker*>(object.data()))
        {
            // Unlike the hardware copies, which are created with 0, the cabinets belong to the
            // group given by the caller.
            auto copy = QSharedPointer<Loudspeaker>::create(sourceGroupId, m_application, m_services);
            {
                const QSignalBlocker blocker(copy.data());
                *copy = *cabinet;
                copy->SetSplayAngle(0.0);
                copy->SetVerticalAngle(0.0);
            }
            copy->GenerateNewUniqueIds();
            zeroList.append(copy);
        }
    }
    // Links the copies to one another, so that walking from a copy to its neighbour does not lead
    // into the current list.
    ChainRiggingList(zeroList);
}

void MainArrayMechanics::CalculateFrontAndRearLoads(double& frontLoad, double& rearLoad, bool compressionMode,
    bool currentState, QObject* compressionFrameDescriptor, const Point& compressionSetPosition,
    const QSharedPointer<RiggingHardware>& flyingFrame) const
{
    frontLoad = 0.0;
    rearLoad = 0.0;
    // Only compression mode with currentState false reads the zero-degree list, which must then
    // have been calculated; if it is empty both loads become -1.
    const bool zeroDegrees = compressionMode && !currentState;
    const QList<QSharedPointer<QObject>>& list =
        List(zeroDegrees ? MainArray_Interface::RiggingListZeroDegrees : MainArray_Interface::RiggingListCurrent);
    if (list.isEmpty())
    {
        frontLoad = -1.0;
        rearLoad = -1.0;
        return;
    }
    double weight = 0.0;
    // Sum of position times weight; it becomes the centre of gravity only when divided by the
    // total weight below.
    Point moment;
    for (const QSharedPointer<QObject>& object : list)
    {
        if (RiggingObject_Interface* element = AsRiggingObject(object))
        {
            weight += element->GetWeight();
            moment += Coordinates(element->GetCenterOfGravity()) * element->GetWeight();
        }
    }
    // The set is left out in just one case: the current state without compression mode.
    if (compressionFrameDescriptor && (compressionMode || !currentState))
    {
        if (auto* descriptor = qobject_cast<RiggingHardwareDescriptor_Interface*>(compressionFrameDescriptor))
        {
            // The compression set hangs at the grab link.
            const double setWeight =
                descriptor->GetCompressionSetMap().toMap().value(QStringLiteral("weight")).toDouble();
            weight += setWeight;
            moment += Coordinates(compressionSetPosition) * setWeight;
        }
    }
    // Here both loads stay 0, unlike the -1 of an empty list. The check also keeps the division
    // below from dividing by zero.
    if (weight == 0.0 || !flyingFrame)
        return;
    CalculateFrontAndRearLoad(flyingFrame->GetFrontPickpoint(), flyingFrame->GetRearPickpoint(), moment / weight,
        weight, frontLoad, rearLoad);
}

void MainArrayMechanics::CalculateFrontAndRearLoad(const Point& frontPickpoint, const Point& rearPickpoint,
    const Point& centreOfGravity, double weight, double& frontLoad, double& rearLoad)
{
    // Heading of the line from the rear to the front pick point. Turning all three points back by
    // it puts that line along x, so the levers are plain differences in x whatever way the array
    // faces.
    const double theta =
        std::atan2(frontPickpoint.y() - rearPickpoint.y(), frontPickpoint.x() - rearPickpoint.x()) / DegreesToRadians;
    const Point front = TurnedAboutZ(frontPickpoint, -theta);
    const Point rear = TurnedAboutZ(rearPickpoint, -theta);
    const Point centre = TurnedAboutZ(centreOfGravity, -theta);
    // Lever rule about the front pick point. With the front at 0.5, the rear at -0.5 and the
    // centre at 0.25, the share is 0.25: of 400 kg the rear carries 100 and the front 300.
    const std::optional<double> rearShare = Quotient(front.x() - centre.x(), front.x() - rear.x());
    if (!rearShare || !std::isfinite(weight))
    {
        // Coinciding pick points carry no lever: the split is undefined.
        frontLoad = -1.0;
        rearLoad = -1.0;
        return;
    }
    rearLoad = weight * *rearShare;
    // Taken as the remainder so that the two loads add up to the weight.
    frontLoad = weight - rearLoad;
    // A centre of gravity outside the two pick points would need one of them to push. In the
    // example above a centre at 0.75 gives a rear load of -100, so both are reported as -1.
    if (frontLoad < 0.0 || rearLoad < 0.0)
    {
        frontLoad = -1.0;
        rearLoad = -1.0;
    }
}

void MainArrayMechanics::CalculateFlyingAdapterPickpoint(QSharedPointer<RiggingHardware> flyingAdapter,
    const QList<QSharedPointer<Loudspeaker>>& topCabinets, bool& valid, double& position, double& hole)
{
    // The outputs are set first, so each early return below leaves a defined result marked as not
    // valid.
    valid = false;
    position = 0.0;
    hole = 0.0;
    if (!flyingAdapter || topCabinets.isEmpty() || !topCabinets.first())
        return;
    double weight = 0.0;
    Point moment;
    for (const QSharedPointer<Loudspeaker>& cabinet : topCabinets)
    {
        if (!cabinet)
            continue;
        weight += cabinet->GetWeight();
        moment += Coordinates(cabinet->GetCenterOfGravity()) * cabinet->GetWeight();
    }
    const Loudspeaker& first = *topCabinets.first();
    // The adapter's own centre of gravity, carried along with the first top.
    Point adapterCentre = Coordinates(flyingAdapter->GetLocalCenterOfGravity());
    // Tilt, then heading, then the shift to the mounting point: the adapter's local point has to
    // be turned before it is moved.
    adapterCentre.RotateY(first.GetVerticalAngle());
    adapterCentre.RotateZ(first.GetHorizontalAngle());
    adapterCentre += Coordinates(first.GetMountingPoint());
    moment += adapterCentre * flyingAdapter->GetWeight();
    weight += flyingAdapter->GetWeight();
    if (!(weight > 0.0))
        return;
    Point centre = moment / weight;

    const QList<Point> pickpoints = flyingAdapter->GetPickPoints();
    const double distance = flyingAdapter->GetPickpointDistance();
    if (pickpoints.isEmpty() || !(distance > 0.0))
        return;
    const double xFirst = pickpoints.first().x();
    const double xLast = pickpoints.last().x();

    // Brings the common centre back into the frame of the first top: relative to its mounting
    // point and with the heading undone, so x is the distance along the array's direction.
    centre -= Coordinates(first.GetMountingPoint());
    centre.RotateZ(-first.GetHorizontalAngle());
    auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(first.GetDescriptor());
    if (!descriptor)
        return;
    const double tilt = (first.GetVerticalAngle() + descriptor->GetTrapAngle() / 2.0) * DegreesToRadians;
    // Turns the horizontal distance into a length along the tilted adapter. At a tilt of 60
    // degrees a distance of 0.1 m becomes 0.2 m. Near 90 degrees there is no usable quotient and
    // the result stays not valid.
    const std::optional<double> x = Quotient(centre.x(), std::cos(tilt));
    if (!x)
        return;
    const double delta = xFirst - *x;
    // Rounds to the nearest half spacing, counted from the first pick point. With xFirst 0.30, x
    // 0.17 and a spacing of 0.05, 2 * 0.13 / 0.05 is 5.2, which gives 5 half steps and hole 3.5.
    // The first pick point itself would be hole 1.
    const double halfSteps = std::floor(2.0 * delta / distance + 0.5);
    // The centre must lie strictly between the outermost pick points. This relies on the list
    // running from the largest x to the smallest.
    if (xLast < *x && *x < xFirst)
    {
        position = -*x;
        hole = halfSteps / 2.0 + 1.0;
        valid = true;
    }
}

QVariant MainArrayMechanics::CalculateLoadLimits(QObject* seriesObject,
    const QSharedPointer<RiggingHardware>& flyingFrame, QObject* mainArray, double horizontalAngle, double weight)
{
    // The kinds of failure can be told apart: an empty map without a series or frame, zeros when
    // the object is no series, and -1 when the values cannot be calculated.
    if (!seriesObject || !flyingFrame)
        return QVariant::fromValue(QVariantMap());
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(seriesObject);
    if (!series)
        return QVariant::fromValue(
            QVariantMap{{QStringLiteral("loadLimit"), 0.0}, {QStringLiteral("loadLimitBGV"), 0.0}});
    // A series with its own method takes over completely; nothing below is applied to its result.
    if (series->SupportsLoadLimitCalculation())
        return series->CalculateLoadLimits(mainArray);

    const QVariantMap notComputable{{QStringLiteral("loadLimit"), -1.0}, {QStringLiteral("loadLimitBGV"), -1.0}};
    const int splayLinks = series->GetSplaylinks();
    const int frontLinks = series->GetFrontlinks();
    // Both counts are divisors further down.
    if (splayLinks <= 0 || frontLinks <= 0)
        return QVariant::fromValue(notComputable);

    // The forces in newtons: the series state the breaking loads of links,
    // grills and pins in newtons.
    double maxSplayForce = 0.0;
    double maxFrontForce = 0.0;
    double maxGrillForce = 0.0;
    double runningWeight = 0.0;
    Point runningCentre;
    const QList<QSharedPointer<QObject>>& list = List(MainArray_Interface::RiggingListCurrent);
    // Goes from the last element upwards, so at each step the running weight and centre describe
    // this element and all that follow it, which is the load its links carry. Index 0 is left out,
    // having nothing before it in the list.
    for (int i = list.size() - 1; i >= 1; --i)
    {
        RiggingObject_Interface* element = AsRiggingObject(list.at(i));
        if (!element)
            continue;
        const double w = element->GetWeight();
        // Weighted mean of the old centre and the new element: 100 kg at x = 0 joined by 50 kg at
        // x = 0.3 gives 0.1. While the sum is zero the centre stays as it was, which avoids a
        // division by zero.
        if (runningWeight + w > 0.0)
            runningCentre =
                (runningCentre * runningWeight + Coordinates(element->GetCenterOfGravity()) * w) / (runningWeight + w);
        runningWeight += w;
        const QList<Point> links = element->GetSplaylinks();
        if (links.isEmpty())
            return QVariant::fromValue(notComputable);
        // With the heading removed, the balance below needs only x and z.
        const Point p = TurnedAboutZ(runningCentre, -horizontalAngle);
        const Point m = TurnedAboutZ(element->GetMountingPoint(), -horizontalAngle);
        const Point s = TurnedAboutZ(links.first(), -horizontalAngle);
        // The links are taken to lie halfway between this element and its neighbour, hence half of
        // the splay angle on top of the element's own tilt.
        const double alpha = (element->GetVerticalAngle() + element->GetSplayAngle(false) / 2.0) * DegreesToRadians;
        const double load = runningWeight * Gravity;
        // Balance of moments about the mounting point, where the front link force has no lever;
        // this leaves the splay link force as the one unknown.
        const std::optional<double> splay =
            Quotient((p.x() - m.x()) * load, (s.x() - m.x()) * std::cos(alpha) + (s.z() - m.z()) * std::sin(alpha));
        // The same balance about the splay link point, which removes the splay force and leaves
        // the front one.
        const std::optional<double> front =
            Quotient((p.x() - s.x()) * load, (m.x() - s.x()) * std::cos(alpha) + (m.z() - s.z()) * std::sin(alpha));
        if (!splay || !front)
            return QVariant::fromValue(notComputable);
        // The force is shared equally by the parallel links. As the maximum starts at 0, a
        // negative force never counts towards the limit.
        maxSplayForce = std::max(maxSplayForce, *splay / splayLinks);
        maxFrontForce = std::max(maxFrontForce, *front / frontLinks);
        // The part of the load that acts across the tilted element. With 1000 N at 30 degrees and
        // two front links it is 500 / 2 = 250 N.
        const double grill = std::abs(load * std::sin(element->GetVerticalAngle() * DegreesToRadians)) / frontLinks;
        maxGrillForce = std::max(maxGrillForce, grill);
    }

    const double pinholes = flyingFrame->GetLoadAdapterXPinholes();
    const double offset = flyingFrame->GetShackleHoleOffset().x();
    const double shackleHeight = flyingFrame->GetShackleHeight();
    const double beta = flyingFrame->GetVerticalAngle() * DegreesToRadians;
    const double frameLoad = weight * Gravity;
    std::optional<double> pinForce;
    // Shares the load between two pins by their levers to the shackle, whose height shifts the
    // balance as the frame tilts. Without tilt and with spacing 0.2 and offset 0.05, this pin gets
    // 0.05 / 0.2 = 0.25 of the load and the other one 0.75.
    const std::optional<double> pinA =
        Quotient((shackleHeight * std::sin(beta) + (pinholes / 2.0 - offset) * std::cos(beta)) * frameLoad, pinholes);
    const std::optional<double> pinB =
        Quotient(((pinholes / 2.0 + offset) * std::cos(beta) - shackleHeight * std::sin(beta)) * frameLoad, pinholes);
    // Left empty unless both forces exist; this matters only when the array hangs from a single
    // pick point.
    if (pinA && pinB)
        pinForce = std::max(*pinA, *pinB);

    // The frame's maximum is stated in kilograms.
    const double maxFrame = series->GetMaxLoadFrame();
    // The frame does not count as load on itself, so its own weight is taken off. A maximum of
    // zero or less gives no ratio and ends in the -1 result.
    const std::optional<double> frameRatio =
        maxFrame > 0.0 ? Quotient(weight - flyingFrame->GetWeight(), maxFrame) : std::nullopt;
    constexpr double NormalFactor = 8.0;
    constexpr double StricterFactor = 10.0;
    // The first row feeds loadLimit, the second loadLimitBGV. The forces are the same, so each
    // ratio in the second row is 10 / 8 = 1.25 times the one above it.
    const std::optional<double> ratios[2][3] = {
        {Ratio(maxSplayForce, series->GetBreakingLoadSplaylink(), NormalFactor),
            Ratio(maxFrontForce, series->GetBreakingLoadFrontlink(), NormalFactor),
            Ratio(maxGrillForce, series->GetMaxLoadBendingGrill(), NormalFactor)},
        {Ratio(maxSplayForce, series->GetBreakingLoadSplaylink(), StricterFactor),
            Ratio(maxFrontForce, series->GetBreakingLoadFrontlink(), StricterFactor),
            Ratio(maxGrillForce, series->GetMaxLoadBendingGrill(), StricterFactor)}};
    if (!frameRatio)
        return QVariant::fromValue(notComputable);
    // The single pick point carries the array only below its maximum.
    const bool onSinglePickpoint = weight < series->GetMaxLoadSinglePickpoint();
    // The pins are judged by the stricter factor for both results, so this one ratio is used in
    // both rows.
    const std::optional<double> pinRatio = Ratio(pinForce, series->GetBreakingLoadAdapterPins(), StricterFactor);
    if (onSinglePickpoint && !pinRatio)
        return QVariant::fromValue(notComputable);
    // Both results start from the frame's ratio, to which no safety factor is applied here.
    double limits[2] = {*frameRatio, *frameRatio};
    for (int k = 0; k < 2; ++k)
    {
        for (const std::optional<double>& ratio : ratios[k])
        {
            if (!ratio)
                return QVariant::fromValue(notComputable);
            // The most heavily used part decides. With 0.4 for the frame and 0.5 for the splay
            // links as the largest link ratio, loadLimit becomes 50; the stricter row raises 0.5
            // to 0.625 and gives 62.5.
            limits[k] = std::max(limits[k], *ratio);
        }
        if (onSinglePickpoint)
            limits[k] = std::max(limits[k], *pinRatio);
    }
    return QVariant::fromValue(QVariantMap{
        {QStringLiteral("loadLimit"), 100.0 * limits[0]}, {QStringLiteral("loadLimitBGV"), 100.0 * limits[1]}});
}

void MainArrayMechanics::ChainRiggingList(const QList<QSharedPointer<QObject>>& list)
{
    for (int k = 0; k < list.size(); ++k)
    {
        RiggingObject_Interface* element = AsRiggingObject(list.at(k));
        if (!element)
            continue;
        // Neighbours are plain pointers that keep nothing alive, so the chain is valid only while
        // the list's elements exist and must be rebuilt when the list changes. The two ends get
        // null, which also removes links from an earlier chain.
        element->SetPreviousObject(k > 0 ? list.at(k - 1).data() : nullptr);
        element->SetNextObject(k + 1 < list.size() ? list.at(k + 1).data() : nullptr);
    }
}

bool MainArrayMechanics::ContainsObject(const QList<QSharedPointer<QObject>>& list, const QObject* object)
{
    for (const QSharedPointer<QObject>& entry : list)
    {
        // Compares identity, not content: a copy of an element is not found.
        if (entry.data() == object)
            return true;
    }
    return false;
}

bool MainArrayMechanics::IsSubToTopStep(const Loudspeaker& previous, const Loudspeaker& current)
{
    // The previous cabinet must be a subwoofer and nothing else, whereas the current one only has
    // to include the top flag.
    return previous.GetLoudspeakerType() == Trevalo::LoudspeakerTypeFlags(Trevalo::LoudspeakerSub)
        && current.GetLoudspeakerType().testFlag(Trevalo::LoudspeakerTop);
}

LoudspeakerSeries_Interface* MainArrayMechanics::SeriesOf(QObject* series)
{
    return series ? qobject_cast<LoudspeakerSeries_Interface*>(series) : nullptr;
}

bool MainArrayMechanics::SeriesNeedsFrameBetweenSubsAndTops(QObject* seriesObject)
{
    LoudspeakerSeries_Interface* series = SeriesOf(seriesObject);
    return series && series->NeedsFrameBetweenSubsAndTops();
}

Size MainArrayMechanics::MeasureHangingArray(
    const Point& origin, double horizontalAngle, double& heightOfLowestEdge) const
{
    // Preset to the origin's height, which stays in place when the list has no points to measure.
    double lowestPoint = origin.z();
    const Size size = MeasureCurrentList(origin, horizontalAngle, &lowestPoint);
    // The reported edge is never above the origin, even if all elements are.
    heightOfLowestEdge = std::min(origin.z(), lowestPoint);
    return size;
}

void MainArrayMechanics::AppendCabinets(QList<QSharedPointer<QObject>>& list,
    const QList<QSharedPointer<Loudspeaker>>& cabinets, const QSharedPointer<RiggingHardware>& frame,
    bool seriesNeedsFrame, bool frameOnce)
{
    for (int i = 0; i < cabinets.size(); ++i)
    {
        const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(i);
        if (!cabinet)
            continue;
        // Looks at the direct neighbour in cabinets, so a missing entry between a subwoofer and a
        // top means that no step is seen there. For subwoofer, subwoofer, top with a needed frame,
        // the list becomes subwoofer, subwoofer, frame, top.
        if (i > 0 && frame && cabinets.at(i - 1) && IsSubToTopStep(*cabinets.at(i - 1), *cabinet))
        {
            // With frameOnce a second step does not add the frame again, and since the frame is
            // then in the list its id is left alone. Without it each step adds the same frame.
            if (seriesNeedsFrame && !(frameOnce && ContainsObject(list, frame.data())))
                list.append(frame);
            else if (!ContainsObject(list, frame.data()))
                frame->SetUniqueId(0);
        }
        list.append(cabinet);
    }
}

void MainArrayMechanics::PlaceElement(RiggingObject_Interface* element, const Point& mountingPoint,
    double verticalAngle, double horizontalAngle, Trevalo::Mounting mounting, double& weight, Point& centreOfGravity)
{
    element->SetMountingPoint(mountingPoint);
    element->SetVerticalAngle(verticalAngle);
    element->SetHorizontalAngle(horizontalAngle);
    // Must follow the three setters, and the centre of gravity below must be read after it, so
    // that it belongs to the new placement.
    element->CalculateMechanics(mounting);
    weight += element->GetWeight();
    // Adds a moment, not a position: the caller has to divide by the summed weight once all
    // elements are placed.
    centreOfGravity += Coordinates(element->GetCenterOfGravity()) * element->GetWeight();
}

Size MainArrayMechanics::MeasureCurrentList(const Point& origin, double horizontalAngle, double* lowestPoint) const
{
    Point max;
    Point min;
    bool anyPoint = false;
    for (const QSharedPointer<QObject>& object : List(MainArray_Interface::RiggingListCurrent))
    {
        RiggingObject_Interface* element = AsRiggingObject(object);
        if (!element)
            continue;
        for (const Point& q : element->Get3dView())
        {
            // x and y are taken relative to the origin while z stays absolute, so the lowest point
            // can be compared directly with a height.
            Point m(q.x() - origin.x(), q.y() - origin.y(), q.z());
            m.RotateZ(-horizontalAngle);
            // Only z takes its start from the first point. In x and y the bounds start at the
            // origin, so the size includes the distance to it: points between 1 and 2 m ahead give
            // a depth of 2, not 1.
            if (!anyPoint)
            {
                max.setZ(m.z());
                min.setZ(m.z());
                anyPoint = true;
            }
            max.setX(std::max(max.x(), m.x()));
            max.setY(std::max(max.y(), m.y()));
            max.setZ(std::max(max.z(), m.z()));
            min.setX(std::min(min.x(), m.x()));
            min.setY(std::min(min.y(), m.y()));
            min.setZ(std::min(min.z(), m.z()));
        }
    }
    // Without any point the caller's value is kept.
    if (lowestPoint && anyPoint)
        *lowestPoint = min.z();
    Size size;
    size.setDepth(std::abs(max.x() - min.x()));
    size.setWidth(std::abs(max.y() - min.y()));
    size.setHeight(std::abs(max.z() - min.z()));
    return size;
}

QList<QSharedPointer<Loudspeaker>> MainArrayMechanics::CabinetsOfCurrentList(bool reverseOrder) const
{
    QList<QSharedPointer<Loudspeaker>> cabinets;
    for (const QSharedPointer<QObject>& object : List(MainArray_Interface::RiggingListCurrent))
    {
        // The cast shares ownership with the list, and entries that are not cabinets drop out.
        QSharedPointer<Loudspeaker> cabinet = object.objectCast<Loudspeaker>();
        if (!cabinet)
            continue;
        if (reverseOrder)
            cabinets.prepend(cabinet);
        else
            cabinets.append(cabinet);
        // The method is const for the lists, but this call goes to the shared cabinets themselves.
        cabinet->CheckSplayAngle(true);
    }
    return cabinets;
}

void MainArrayMechanics::PlaceSideBySide(const QList<QSharedPointer<Loudspeaker>>& cabinets, Point start,
    const Point& frameOffset, double verticalAngle, double horizontalAngle, Trevalo::Mounting mounting, double& weight,
    Point& centreOfGravity)
{
    const int n = cabinets.size();
    if (n == 0)
        return;
    // Placement runs outwards from the middle. Index m is the centre cabinet of an odd count and
    // the first one past the centre of an even count: 2 for both five and four cabinets.
    const int m = n / 2;
    // The first cabinet's width stands for all of them, so the row is expected to have one width.
    // Entries must not be null.
    const double width = cabinets.first()->GetSize().width();
    const auto splay = [&cabinets](int i) { return cabinets.at(i)->GetSplayAngle(false); };
    double h = 0.0;
    double a0 = 0.0;
    Point p = start;
    if (n % 2 == 0)
    {
        // An even count has a joint in the middle, so the two inner cabinets each turn by half of
        // the splay between them. With four cabinets and a splay of 10 throughout, the pivots are
        // -15, -5, 5 and 15.
        p += frameOffset;
        h = 0.5 * splay(m);
        a0 = 0.5 * splay(m);
    }
    else
    {
        // An odd count has a cabinet in the middle with pivot 0. The start moves back by half its
        // width, turned like the array, so that the cabinet and not its edge is centred. Three
        // cabinets with a splay of 10 get -10, 0 and 10.
        Point half(0.0, 0.5 * width, 0.0);
        half.RotateY(verticalAngle);
        half.RotateZ(horizontalAngle);
        p -= half;
        h = splay(m);
    }
    QVector<double> pivot(n, 0.0);
    pivot[m] = a0;
    // Splay i is the angle between cabinets i - 1 and i, so the pivots are running sums away from
    // the middle.
    for (int i = m + 1; i < n; ++i)
        pivot[i] = pivot[i - 1] + splay(i);
    // A single cabinet has m = 0, and m - 1 would lie outside the array.
    if (n >= 2)
    {
        pivot[m - 1] = -h;
        for (int j = m - 2; j >= 0; --j)
            pivot[j] = pivot[j + 1] - splay(j + 1);
    }
    for (int i = m; i < n; ++i)
    {
        Loudspeaker* cabinet = cabinets.at(i).data();
        cabinet->SetPivotAngle(pivot[i]);
        PlaceElement(cabinet, p, verticalAngle, horizontalAngle, mounting, weight, centreOfGravity);
        // The next cabinet starts where this one ends; the connection point is valid only after
        // PlaceElement has done its calculation.
        p = Coordinates(cabinet->GetConnectionPoint());
    }
    // The cabinets turn about the tilted upright axis of the row, not about the vertical of the
    // venue.
    Point axis(0.0, 0.0, 1.0);
    axis.RotateY(verticalAngle);
    // Runs downwards because each cabinet takes its position from neighbour j + 1, which must be
    // placed already.
    for (int j = m - 1; j >= 0; --j)
    {
        Point v(0.0, width, 0.0);
        v.RotateVector(axis, pivot[j]);
        v.RotateZ(horizontalAngle);
        // On this side the neighbour's mounting point is where the new cabinet ends, so its own
        // start lies one width back, measured in the direction of its own pivot angle.
        const Point mountingPoint = Coordinates(cabinets.at(j + 1)->GetMountingPoint()) - v;
        Loudspeaker* cabinet = cabinets.at(j).data();
        cabinet->SetPivotAngle(pivot[j]);
        PlaceElement(cabinet, mountingPoint, verticalAngle, horizontalAngle, mounting, weight, centreOfGravity);
    }
}
