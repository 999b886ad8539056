#include "Onyx/src/Controller/OnyxLoadLimits.h"

#include "Common/Controller/Application_Interface.h"
#include "Common/Controller/Loudspeaker_Interface.h"
#include "Mechanics/Data/MainArray_Interface.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "SeriesFrame/src/Controller/LoadLimitResult.h"
#include "Utility/Data/Point.h"

#include <QCoreApplication>
#include <QSharedPointer>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kGravity = 9.81;
// Newtons: the force every link force is rated against.
constexpr double kReferenceForce = 4300.0;
// Each force is shared by the two side plates of the column.
constexpr double kPlateShare = 0.5;
// Kilograms of cabinets above which the column must not be lifted from the
// ground as a whole.
constexpr double kLiftingLimit = 140.0;
constexpr double kLiftingExceeded = 200.0;
constexpr double kPi = 3.141592653589793;
constexpr double kPercent = 100.0;

// Indices into the link points: front top, rear top, rear bottom, front
// bottom.
constexpr int kTopFirst = 0;
constexpr int kTopSecond = 1;
constexpr int kBottomFirst = 2;
constexpr int kBottomSecond = 3;
constexpr int kCabinetLinkCount = 4;
constexpr int kFrameLinkCount = 2;

const QString kTracePattern = QStringLiteral("%1/Generated/%2_LoadLimits_%3.txt");

double Distance(const Point& a, const Point& b)
{
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    const double dz = a.z() - b.z();
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Radians: the direction from b to a in the x-z plane, taken through
// degrees and back as the reference figures were computed.
double Direction(const Point& a, const Point& b)
{
    const double theta = std::atan2(a.z() - b.z(), a.x() - b.x());
    return ((theta / kPi) * 180.0 * kPi) / 180.0;
}

struct PairForces
{
    // Newtons: the shares of the two points and the share along their line.
    double first = 0.0;
    double second = 0.0;
    double along = 0.0;
    // Both points coincide or a value is no number: no balance exists.
    bool determined = true;

    double Largest() const { return std::max(std::abs(first) + std::abs(along), std::abs(second) + std::abs(along)); }
};

// The weight force hanging at centre, split over the pair of link points.
PairForces SplitOverPair(const Point& first, const Point& second, const Point& centre, double kilograms)
{
    PairForces forces;
    const double force = kilograms * kGravity;
    const double span = Distance(first, second);
    if (!(span > 0.0) || !std::isfinite(span) || !std::isfinite(force))
    {
        forces.determined = false;
        return forces;
    }
    forces.along = std::sin(Direction(first, second)) * force * kPlateShare;
    forces.first = (Distance(centre, first) * force / span) * std::cos(Direction(first, centre)) * kPlateShare;
    forces.second = (Distance(centre, second) * force / span) * std::cos(Direction(second, centre)) * kPlateShare;
    forces.determined = std::isfinite(forces.along) && std::isfinite(forces.first) && std::isfinite(forces.second);
    return forces;
}

Point TurnedBack(Point point, double horizontalAngle)
{
    return point.RotateZ(-horizontalAngle);
}

bool IsFinite(const Point& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y()) && std::isfinite(point.z());
}

} // namespace

namespace OnyxLoadLimits
{

QVariantMap Calculate(QObject* mainArray)
{
    auto* array = qobject_cast<MainArray_Interface*>(mainArray);
    if (!array)
        return LoadLimitResult::Make(0.0, 0.0);
    const auto* application = qobject_cast<Application_Interface*>(QCoreApplication::instance());
    const bool tracing = application && application->GetTraceLoadLimits() && array->GetLoudspeakerCount() != 0;

    QList<QObject*> cabinets;
    QObject* frame = nullptr;
    const QList<QSharedPointer<QObject>> rigging = array->GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
    for (const QSharedPointer<QObject>& object : rigging)
    {
        if (qobject_cast<Loudspeaker_Interface*>(object.data()))
            cabinets.append(object.data());
        else if (!frame)
            frame = object.data();
    }
    if (cabinets.isEmpty())
        return LoadLimitResult::Make(0.0, 0.0);

    QStringList trace;
    if (tracing)
        trace.append(QStringLiteral("Cab. c.x c.z"));
    // Centre of gravity (array coordinates, metres) and weight (kilograms)
    // of the cabinets below the current one.
    Point centre(0.0, 0.0, 0.0);
    double weight = 0.0;
    // Newtons: the largest plate force so far.
    double largest = 0.0;
    for (int i = cabinets.size() - 1; i >= 0; --i)
    {
        auto* cabinet = qobject_cast<Loudspeaker_Interface*>(cabinets.at(i));
        auto* element = qobject_cast<RiggingObject_Interface*>(cabinets.at(i));
        const QList<Point> links = cabinet->GetSplaylinks();
        if (!element || links.size() < kCabinetLinkCount)
            return LoadLimitResult::NotComputable(QStringLiteral("Cabinet %1 has no four link points").arg(i + 1));
        const double turn = element->GetHorizontalAngle();
        const double own = element->GetWeight();
        const Point ownCentre = element->GetCenterOfGravity();
        if (!std::isfinite(turn) || !std::isfinite(own) || own < 0.0 || !IsFinite(ownCentre))
            return LoadLimitResult::NotComputable(
                QStringLiteral("Cabinet %1 has no valid weight or position").arg(i + 1));
        QList<Point> turned;
        for (int k = 0; k < kCabinetLinkCount; ++k)
            turned.append(TurnedBack(links.at(k), turn));

        const PairForces bottom =
            SplitOverPair(turned.at(kBottomFirst), turned.at(kBottomSecond), TurnedBack(centre, turn), weight);
        // A cabinet without weight below a weightless one leaves the common
        // centre where it was.
        if (weight + own > 0.0)
        {
            const double total = weight + own;
            centre = Point((centre.x() * weight + ownCentre.x() * own) / total,
                (centre.y() * weight + ownCentre.y() * own) / total,
                (centre.z() * weight + ownCentre.z() * own) / total);
        }
        weight += own;
        const PairForces top =
            SplitOverPair(turned.at(kTopFirst), turned.at(kTopSecond), TurnedBack(centre, turn), weight);
        if (!bottom.determined || !top.determined)
            return LoadLimitResult::NotComputable(QStringLiteral("The link points of cabinet %1 coincide").arg(i + 1));
        largest = std::max({largest, bottom.Largest(), top.Largest()});
        if (tracing)
        {
            const Point traced = TurnedBack(centre, turn);
            trace.append(QStringLiteral("%1 %2 %3").arg(i).arg(traced.x()).arg(traced.z()));
        }
    }

    if (frame)
    {
        auto* bar = qobject_cast<RiggingObject_Interface*>(frame);
        const QList<Point> links = bar ? bar->GetSplaylinks() : QList<Point>();
        if (links.size() < kFrameLinkCount || !std::isfinite(bar->GetHorizontalAngle()))
            return LoadLimitResult::NotComputable(QStringLiteral("The flying bar has no two link points"));
        const double turn = bar->GetHorizontalAngle();
        const PairForces hanging = SplitOverPair(TurnedBack(links.at(kTopFirst), turn),
            TurnedBack(links.at(kTopSecond), turn), TurnedBack(centre, turn), weight);
        if (!hanging.determined)
            return LoadLimitResult::NotComputable(QStringLiteral("The link points of the flying bar coincide"));
        largest = std::max(largest, hanging.Largest());
    }

    const double loadLimit = largest / kReferenceForce * kPercent;
    const double lifting = weight > kLiftingLimit ? kLiftingExceeded : 0.0;
    if (tracing)
    {
        trace.prepend(QStringLiteral("Config file: %1").arg(QStringLiteral("LoadLimits_Legacy.config")));
        // A diagnosis aid; the result does not depend on it.
        (void)array->WriteTraceFile(trace, kTracePattern);
    }
    return LoadLimitResult::CheckedFinite(
        LoadLimitResult::Make(loadLimit, lifting), QStringLiteral("The link forces are not finite"));
}

} // namespace OnyxLoadLimits
