/*
 * Rates how heavily the rigging of a Garnet main array is loaded, as a percentage under two safety
 * factors. A flown column is walked from its lowest element upwards, adding up weight and centre
 * of gravity, and the forces in the links and pins are worked out at each element. Only the
 * extremes of these forces are kept, and they are divided by the breaking loads once the walk is
 * done. Horizontal columns use a simple linear rule instead, and stacked ones are reported as
 * unloaded. Geometry that cannot be evaluated ends the calculation with a message, not with a
 * number.
 */
#include "Common/Controller/Application_Interface.h"
#include "Common/Controller/Loudspeaker_Interface.h"
#include "Garnet/src/Controller/GarnetPlugin.h"
#include "GarnetSeriesData.h"
#include "Mechanics/Data/MainArray_Interface.h"
#include "Mechanics/Data/RiggingHardwareDescriptor.h"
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
// A force counts as 100 percent when it reaches the breaking load divided by this factor, so the
// larger BGV factor gives the higher percentage.
constexpr double kSafetyFactor = 8.0;
constexpr double kSafetyFactorBgv = 10.0;
constexpr double kPi = 3.141592653589793;
constexpr double kPercent = 100.0;
// Newtons: the transverse load on a cabinet's front, in both sections.
constexpr double kBreakingLoadTransverse = 10000.0;
// A horizontal column on the adapter reaches its limit with four cabinets.
constexpr double kHorizontalFullCount = 4.0;
// Points 0 and 1 are read from the current element and point 2 from the one above, so lists
// shorter than three must be refused before they are indexed.
constexpr int kUsedLinkPoints = 3;

const QString kHorizontalFrame = QStringLiteral("GarnetFlyingFrame hor");
const QString kTracePattern = QStringLiteral("%1/Generated/%2_LoadLimits_%3.txt");

// The columns have to stay in the order in which CalculateLoadLimitsFlown fills a row. A row
// matches the header in full when the element has four link points.
const QStringList kTraceHeader{"Index", "Name", "CombCOG.x", "CombCOG.y", "CombCOG.z", "CabCOG.x", "CabCOG.y",
    "CabCOG.z", "CabMount.x", "CabMount.y", "CabMount.z", "CabConnPt.x", "CabConnPt.y", "CabConnPt.z", "Lg Tension",
    "Lbb Tension", "Nbb Tension", "Mech. conn. point (Tension,front,top) x", "Mech. conn. point (Tension,front,top) y",
    "Mech. conn. point (Tension,front,top) z", "Mech. conn. point (Tension,rear,top) x",
    "Mech. conn. point (Tension,rear,top) y", "Mech. conn. point (Tension,rear,top) z",
    "Mech. conn. point (Tension,rear,bottom) x", "Mech. conn. point (Tension,rear,bottom) y",
    "Mech. conn. point (Tension,rear,bottom) z", "Mech. conn. point (Tension,front,bottom) x",
    "Mech. conn. point (Tension,front,bottom) y", "Mech. conn. point (Tension,front,bottom) z", "Vfb Tension",
    "Nfb Tension", "pin1 Force Tension"};

// Null and objects that are no loudspeaker, such as frames, give false.
bool IsSubwoofer(QObject* object)
{
    const auto* cabinet = qobject_cast<Loudspeaker_Interface*>(object);
    return cabinet && cabinet->GetLoudspeakerType().testFlag(Trevalo::LoudspeakerSub);
}

// Tension is negative, so the worst link force is the smallest value, while the pin force is a
// magnitude and its worst value is the largest.
void Accumulate(GarnetPlugin::LoadLimitsResultParameters* extremes, double nbb, double nfb, double vfb, double pin)
{
    extremes->splaylink = std::min(extremes->splaylink, nbb);
    extremes->frontlink = std::min(extremes->frontlink, nfb);
    extremes->pin = std::max(extremes->pin, pin);
    // The transverse extreme follows the sign of the newest value.
    extremes->transverse = vfb < 0.0 ? std::min(extremes->transverse, vfb) : std::max(extremes->transverse, vfb);
}

void AppendPoint(QStringList* fields, const Point& point)
{
    *fields << QString("%1").arg(point.x()) << QString("%1").arg(point.y()) << QString("%1").arg(point.z());
}

} // namespace

QVariant GarnetPlugin::CalculateLoadLimits(QObject* mainArray) const
{
    auto* array = qobject_cast<MainArray_Interface*>(mainArray);
    if (!array)
        return QVariantMap();
    // Stacked arrays get a real result of zero, whereas an unsupported mounting or an object that
    // is no main array gets an empty map. Callers can tell the two apart.
    switch (array->GetMounting())
    {
    case Trevalo::MountingFlown:
    case Trevalo::MountingFlownInstall:
        return CalculateLoadLimitsFlown(array);
    case Trevalo::MountingStacked:
    case Trevalo::MountingStackedHorizontal:
        return LoadLimitResult::Make(0.0, 0.0);
    case Trevalo::MountingFlownHorizontal:
        return CalculateLoadLimitsFlownHorizontal(array);
    default:
        return QVariantMap();
    }
}

QVariantMap GarnetPlugin::CalculateLoadLimitsFlownHorizontal(MainArray_Interface* array) const
{
    const RiggingHardwareDescriptor* frame = FindRiggingDescriptor(kHorizontalFrame);
    const double frameShare = frame ? frame->GetWeight() : 0.0;
    // The frame's weight figure enters directly as percentage points, and the cabinets share the
    // rest. With a figure of 12, two cabinets give 12 + 2 * 88 / 4 = 56 and four give 100. The
    // value is not capped, so a fifth gives 122. Without a frame descriptor each cabinet counts
    // 25.
    const double load = frameShare + array->GetLoudspeakerCount() * (kPercent - frameShare) / kHorizontalFullCount;
    return LoadLimitResult::Make(load, load);
}

// Returns fractions of the permitted load, 1.0 being the limit, in the order splay link, front
// link, pin, transverse. The flown calculation compares two such lists entry by entry, so the
// order must be the same for tops and subwoofers.
QList<double> GarnetPlugin::CalculateLoadLimitsResult(
    const LoadLimitsResultParameters& parameters, bool subwoofers, bool bgv) const
{
    const double factor = bgv ? kSafetyFactorBgv : kSafetyFactor;
    const double splaylinkLoad =
        subwoofers ? GarnetSeriesData::SubBreakingLoadSplaylink : GarnetSeriesData::BreakingLoadSplaylink;
    const double frontlinkLoad =
        subwoofers ? GarnetSeriesData::SubBreakingLoadFrontlink : GarnetSeriesData::BreakingLoadFrontlink;
    const double pinLoad = subwoofers ? GarnetSeriesData::SubBreakingLoadPin : GarnetSeriesData::TopBreakingLoadPin;
    // Only tension (negative) loads the links.
    const double splaylink =
        parameters.splaylink <= 0.0 ? std::abs(parameters.splaylink) / splaylinkLoad * factor : 0.0;
    const double frontlink =
        parameters.frontlink <= 0.0 ? std::abs(parameters.frontlink) / frontlinkLoad * factor : 0.0;
    // Pin and transverse forces count in either direction. A transverse force of 1000 N gives 1000
    // / 10000 * 8 = 0.8, or 1.0 with the BGV factor.
    const double pin = std::abs(parameters.pin) / pinLoad * factor;
    const double transverse = std::abs(parameters.transverse) / kBreakingLoadTransverse * factor;
    return {splaylink, frontlink, pin, transverse};
}

QVariantMap GarnetPlugin::CalculateLoadLimitsFlown(MainArray_Interface* array) const
{
    auto* application = qobject_cast<Application_Interface*>(QCoreApplication::instance());
    // An application object of another type, or an empty array, simply switches the trace off.
    const bool tracing = application && application->GetTraceLoadLimits() && array->GetLoudspeakerCount() != 0;
    QStringList trace;
    if (tracing)
        trace.append(kTraceHeader.join(QLatin1Char(';')));

    const QList<QSharedPointer<QObject>> objects = array->GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
    double weight = 0.0;
    Point centre;
    LoadLimitsResultParameters overall;
    LoadLimitsResultParameters tops;
    bool belowSubwoofer = false;
    // Runs from the last object, the lowest, up to index 1. Index 0 is only ever used as the
    // element above, so a column with a single object skips the loop.
    for (int k = objects.size() - 1; k >= 1; --k)
    {
        QObject* currentObject = objects.at(k).data();
        QObject* aboveObject = objects.at(k - 1).data();
        auto* current = qobject_cast<RiggingObject_Interface*>(currentObject);
        auto* above = qobject_cast<RiggingObject_Interface*>(aboveObject);
        // One unusable element ends the whole calculation. Skipping it would leave its weight out
        // of all elements above and make the load look smaller.
        if (!current || !above)
            return LoadLimitResult::NotComputable(
                QStringLiteral("Rigging element %1 is missing").arg(current ? k - 1 : k));
        const QList<Point> links = current->GetSplaylinks();
        const QList<Point> aboveLinks = above->GetSplaylinks();
        if (links.size() < kUsedLinkPoints || aboveLinks.size() < kUsedLinkPoints)
            return LoadLimitResult::NotComputable(QStringLiteral("Rigging element %1 has no link points")
                                                      .arg(links.size() < kUsedLinkPoints ? k : k - 1));

        const double w = current->GetWeight();
        // Written as a negation so that NaN is refused too, along with a zero sum that would
        // divide by zero in the next step.
        if (!(weight + w > 0.0))
            return LoadLimitResult::NotComputable(QStringLiteral("Rigging element %1 carries no weight").arg(k));
        // Weighted mean of everything from this element down, which needs the old weight and so
        // must come before the addition. A weight of 100 at x = 0 joined by 50 at x = 3 moves the
        // centre to x = 1.
        centre = (centre * weight + current->GetCenterOfGravity() * w) / (weight + w);
        weight += w;
        const double force = weight * kGravity;

        const Point mounting = array->MapToAiming(current->GetMountingPoint());
        const Point frontTop = array->MapToAiming(links.at(0));
        const Point rearTop = array->MapToAiming(links.at(1));
        const Point aboveRearBottom = array->MapToAiming(aboveLinks.at(2));
        // Only a mapped copy is used for the levers; the running centre stays in the array's own
        // coordinates for the next turn.
        const Point centreAiming = array->MapToAiming(centre);

        double lg = 0.0;
        double lbb = 0.0;
        double nbb = 0.0;
        double splayAlong = 0.0;
        double splayAcross = 0.0;
        const bool subwoofer = IsSubwoofer(currentObject);
        // This is the hardware between subwoofers and tops. It hangs from a subwoofer and is
        // therefore calculated like one.
        const bool hardwareBelowSubwoofer = current->IsRiggingHardware() && IsSubwoofer(aboveObject);
        if (subwoofer || hardwareBelowSubwoofer)
        {
            if (subwoofer && belowSubwoofer)
            {
                // The first subwoofer above the connecting hardware freezes the extremes reached
                // so far, before its own forces are added. They cover the tops and that hardware.
                // The overall extremes run on without a reset, so the subwoofer rating includes
                // them as well.
                tops = overall;
                belowSubwoofer = false;
            }
            // The subwoofers hang on their rear link: the lever is the
            // distance from the front top to the rear bottom above.
            const Point link = aboveRearBottom - frontTop;
            const double distance = std::sqrt(link.x() * link.x() + link.y() * link.y() + link.z() * link.z());
            if (!(distance > 0.0))
                return LoadLimitResult::NotComputable(
                    QStringLiteral("Rigging element %1: its link points coincide with those above").arg(k));
            lg = centreAiming.x() - frontTop.x();
            lbb = -distance;
            // The sign comes from lg: a centre behind the front link gives tension. With 1000 N,
            // lg = -0.2 and a distance of 0.5 the result is -400.
            nbb = force * lg / distance;
            if (hardwareBelowSubwoofer)
                belowSubwoofer = true;
        }
        else if (!current->IsRiggingHardware())
        {
            const Point link = aboveRearBottom - rearTop;
            const Point arm = mounting - rearTop;
            const double length = std::sqrt(link.x() * link.x() + link.y() * link.y() + link.z() * link.z());
            // Signed perpendicular distance, in the x-z plane, from the mounting point to the line
            // of the splay link. A link of (0, 0, 0.5) and an arm of (0.3, 0, 0) give -0.3.
            // Coinciding link points give 0 and are refused by the check that follows, which
            // protects the division by lbb.
            lbb = length > 0.0 ? (arm.z() * link.x() - arm.x() * link.z()) / length : 0.0;
            if (lbb == 0.0)
                return LoadLimitResult::NotComputable(
                    QStringLiteral("Rigging element %1: the splay link passes through its pivot").arg(k));
            lg = centreAiming.x() - mounting.x();
            // Balances the moments about the mounting point. With 1000 N, lg = -0.15 and lbb =
            // -0.3 the splay link carries -500, which is tension.
            nbb = -force * lg / lbb;
            const double phi = std::atan2(link.z(), link.x()) * 180.0 / kPi;
            // Turns the link's direction into the cabinet's own frame. For a level cabinet and a
            // vertical link phi is 90 and theta 0, so the whole splay force goes into splayAcross.
            const double theta = (current->GetVerticalAngle() + 90.0 - phi) * kPi / 180.0;
            splayAlong = nbb * std::sin(theta);
            splayAcross = nbb * std::cos(theta);
        }

        const double alpha = current->GetVerticalAngle() * kPi / 180.0;
        const double vfb = 0.5 * (-force * std::sin(alpha) - splayAlong);
        // What the splay link already carries is taken off the front, and the rest is halved. In
        // the example with 1000 N and a splay force of -500 this gives 0.5 * (-1000 + 500) = -250.
        // For subwoofers and hardware the splay parts stay zero, so only the weight counts.
        const double nfb = 0.5 * (-force * std::cos(alpha) - splayAcross);
        const double pin = std::sqrt(nfb * nfb + vfb * vfb);
        Accumulate(&overall, nbb, nfb, vfb, pin);

        if (tracing)
        {
            QStringList fields{QString::number(k), current->GetName()};
            AppendPoint(&fields, centre);
            AppendPoint(&fields, current->GetCenterOfGravity());
            AppendPoint(&fields, current->GetMountingPoint());
            AppendPoint(&fields, current->GetConnectionPoint());
            fields << QString("%1").arg(lg) << QString("%1").arg(lbb) << QString("%1").arg(nbb);
            for (int i = 0; i < std::min(4, int(links.size())); ++i)
                AppendPoint(&fields, links.at(i));
            // The pin force is written divided by 1000, unlike the two forces before it.
            fields << QString("%1").arg(vfb) << QString("%1").arg(nfb) << QString("%1").arg(pin / 1000.0);
            // Each row goes in directly below the header, so the walk from the bottom up yields a
            // trace that reads from the top down.
            trace.insert(1, fields.join(QLatin1Char(';')));
        }
    }

    const bool hasSubwoofers = array->GetSubLoudspeakerCount() > 0;
    const bool hasTops = array->GetTopLoudspeakerCount() > 0;
    auto rate = [&](bool bgv) {
        // The leading zero keeps the list from being empty, so an array without tops and
        // subwoofers rates 0.
        QList<double> ratings{0.0};
        if (hasSubwoofers && hasTops)
        {
            // In a mixed column the tops are measured against their own breaking loads with the
            // frozen extremes, and the whole column against those of the subwoofers. The higher
            // rating of each pair counts.
            const QList<double> top = CalculateLoadLimitsResult(tops, /*subwoofers=*/false, bgv);
            const QList<double> sub = CalculateLoadLimitsResult(overall, /*subwoofers=*/true, bgv);
            for (int i = 0; i < top.size(); ++i)
                ratings.append(std::max(top.at(i), sub.at(i)));
        }
        else if (hasSubwoofers || hasTops)
            ratings += CalculateLoadLimitsResult(overall, /*subwoofers=*/hasSubwoofers, bgv);
        return kPercent * *std::max_element(ratings.cbegin(), ratings.cend());
    };
    const double normal = rate(/*bgv=*/false);
    // Both calls use the same forces, so the BGV value is 10 / 8 of the normal one: 64 percent
    // becomes 80.
    const double bgv = rate(/*bgv=*/true);

    if (tracing)
    {
        // Has to wait until the loop is done, because the rows are inserted on the assumption that
        // the header is at index 0.
        trace.prepend(QStringLiteral("Config file: %1").arg(QStringLiteral("LoadLimits_Garnet.config")));
        // Trace files are a diagnosis aid; the result does not depend on them.
        (void)array->WriteTraceFile(trace, kTracePattern);
    }
    return LoadLimitResult::CheckedFinite(
        LoadLimitResult::Make(normal, bgv), QStringLiteral("The load limits are not finite"));
}
