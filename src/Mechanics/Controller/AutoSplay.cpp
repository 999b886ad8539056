/*
 * Turns the audience cuts of the aiming plane into a frame angle, one splay per top cabinet and
 * the setup keys. CalculateAutoSplay first gathers the near and far aims and distances from the
 * listening planes, then spreads the angle between them over the tops, rescales it and clamps it
 * to the cabinets' limits. Nothing is stored here: intermediate values travel through reference
 * parameters, and the cabinets are only read. Writing the result to the hardware is a separate
 * step, ConfigureArray, which takes the three outputs.
 */
#include "Mechanics/Controller/AutoSplay.h"

#include "Acoustics/Controller/LoudspeakerSetupCalculator.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "platform/MechanicsHelper.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/Plane.h"

#include <QSignalBlocker>
#include <QVector3D>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double Pi = 3.141592653589793;
// The start values sit at the opposite extremes, so that the first qualifying cut replaces them:
// no elevation is above 90 or below -90 degrees.
constexpr double InitialNearAngle = 90.0;
constexpr double InitialFarAngle = -90.0;
constexpr double InitialMinimumDistance = 10000.0;
constexpr double InitialMaximumDistance = 0.0;

QVector3D ToVector(const Point& point)
{
    return QVector3D(float(point.x()), float(point.y()), float(point.z()));
}

// Degrees above the horizontal from from to to.
double Elevation(const Point& from, const Point& to)
{
    // The horizontal distance is never negative, so the result stays within -90 to 90 degrees
    // whatever the compass direction. A point 10 m out and 5 m lower gives about -26.6.
    return std::atan2(to.z() - from.z(), std::hypot(to.x() - from.x(), to.y() - from.y())) * 180.0 / Pi;
}

double Distance(const Point& a, const Point& b)
{
    return (a - b).Length();
}

Trevalo::ReturnData CannotSplay(const QString& why)
{
    return Trevalo::ReturnData(
        Trevalo::ReturnFailed, QObject::tr("The array cannot be splayed automatically: %1").arg(why));
}
} // namespace

namespace Mechanics
{

AutoSplay::AutoSplay(QObject* parent) : QObject(parent) {}

double AutoSplay::LargestSplay(const Loudspeaker& cabinet)
{
    // The whole list is searched, so its order does not matter here.
    const QList<double> allowed = cabinet.GetSplayAngles(true);
    return allowed.isEmpty() ? 0.0 : *std::max_element(allowed.begin(), allowed.end());
}

double AutoSplay::SmallestSplay(const Loudspeaker& cabinet)
{
    const QList<double> allowed = cabinet.GetSplayAngles(true);
    return allowed.isEmpty() ? 0.0 : *std::min_element(allowed.begin(), allowed.end());
}

Trevalo::ReturnData AutoSplay::CalculateAutoSplay(const QList<QSharedPointer<Loudspeaker>>& cabinets,
    const QList<QSharedPointer<Loudspeaker>>& tops, Trevalo::SplayAngleRange range, const Plane& aimingPlane,
    double horizontalAngle, QObject* series, Trevalo::Mounting mounting, const Point& origin,
    const QList<QSharedPointer<ListeningPlane>>& listeningPlanes, double& frameVerticalAngle,
    QList<double>& splayAngles, QVector<int>& setupKeys)
{
    if (tops.isEmpty())
        return CannotSplay(tr("the array has no top cabinets."));
    double nearAngle = InitialNearAngle;
    double farAngle = InitialFarAngle;
    double minimumDistance = InitialMinimumDistance;
    double maximumDistance = InitialMaximumDistance;
    // The search works on local copies, so a failure leaves the caller's outputs untouched.
    if (!CalculateAnglesDistances(cabinets, tops, aimingPlane, horizontalAngle, series, mounting, origin,
            listeningPlanes, nearAngle, farAngle, minimumDistance, maximumDistance))
        return CannotSplay(tr("no listening plane lies within its reach."));

    QList<double> splays;
    // A single cabinet has no neighbour to splay against. The frame angle alone aims it, so the
    // spread between near and far is not checked.
    if (tops.size() == 1)
    {
        splays = {0.0};
    }
    else
    {
        const double total = farAngle - nearAngle;
        // Both tests are negated so that NaN fails them too. The splay calculation divides by each
        // of these values.
        if (!(total > 0.0) || !(minimumDistance > 0.0))
            return CannotSplay(tr("the nearest and the farthest listener leave no angle to spread."));
        splays = CalculateSplayAngles(nearAngle, farAngle, minimumDistance, maximumDistance, tops, range);
        for (int i = 0; i < splays.size(); ++i)
        {
            if (!std::isfinite(splays.at(i)))
                return CannotSplay(tr("the splay angles cannot be computed."));
            // The first splay stays 0, because the frame sets the top cabinet's aim. The clamp
            // comes after the rescaling, so a cabinet's limits win over an exact sum.
            if (i > 0)
            {
                const Loudspeaker& cabinet = *tops.at(i);
                splays[i] = std::min(std::max(splays.at(i), SmallestSplay(cabinet)), LargestSplay(cabinet));
            }
        }
    }

    frameVerticalAngle = farAngle;
    splayAngles = splays;
    // Arc keys depend only on the number of cabinets, line keys on the splays themselves. For a
    // further range setupKeys keeps what the caller passed in.
    if (range == Trevalo::SplayAngleRange2)
        setupKeys = Acoustics::LoudspeakerSetupCalculator::CalculateArcArraySetupKeys(splays.size());
    else if (range == Trevalo::SplayAngleRange1)
        setupKeys = Acoustics::LoudspeakerSetupCalculator::CalculateLineArraySetupKeys(splays);
    return Trevalo::ReturnData(Trevalo::ReturnSuccess, QString());
}

bool AutoSplay::CalculateAnglesDistances(const QList<QSharedPointer<Loudspeaker>>& cabinets,
    const QList<QSharedPointer<Loudspeaker>>& tops, const Plane& aimingPlane, double horizontalAngle, QObject* series,
    Trevalo::Mounting mounting, const Point& origin, const QList<QSharedPointer<ListeningPlane>>& listeningPlanes,
    double& nearAngle, double& farAngle, double& minimumDistance, double& maximumDistance)
{
    if (tops.isEmpty())
        return false;
    const Loudspeaker& first = *tops.first();
    const Loudspeaker& last = *tops.last();
    const Point firstCentre = first.GetCenterOfAudio();
    const Point lastCentre = last.GetCenterOfAudio();
    bool any = false;
    for (const QSharedPointer<ListeningPlane>& plane : listeningPlanes)
    {
        if (!plane)
            continue;
        const QList<Point> cut = plane->CalculateAimingPoints(aimingPlane);
        if (cut.size() < 2)
            continue;
        const double height = plane->GetListenerHeight();
        // The cut lies on the plane's surface; aims and distances are meant for ears, hence the
        // listener height.
        const Point p1(cut.at(0).x(), cut.at(0).y(), cut.at(0).z() + height);
        const Point p2(cut.at(1).x(), cut.at(1).y(), cut.at(1).z() + height);
        // One passing test is enough, and then both ends of the cut count, even if only one of
        // them is covered.
        const bool qualifies =
            MechanicsHelper::PointLiesWithinHorizontalDispersion(ToVector(p1), ToVector(p2),
                first.GetNominalDispersionHor(), last.GetNominalDispersionHor(), horizontalAngle, origin)
            || MainArrayGeometry::IsValidListeningPoint(p1, series, cabinets, mounting)
            || MainArrayGeometry::IsValidListeningPoint(p2, series, cabinets, mounting);
        if (!qualifies)
            continue;
        any = true;
        // Equally far: the second end is the near one.
        const bool firstIsNear = Distance(p1, origin) < Distance(p2, origin);
        const Point nearEnd = firstIsNear ? p1 : p2;
        const Point farEnd = firstIsNear ? p2 : p1;
        // Near and far are decided from the origin, but measured from the cabinets that serve
        // them: the far end from the first top, the near end from the last.
        const double farDistance = Distance(firstCentre, farEnd);
        const double nearDistance = Distance(lastCentre, nearEnd);
        const double farElevation = Elevation(firstCentre, farEnd);
        const double nearElevation = Elevation(lastCentre, nearEnd);
        maximumDistance = std::max({maximumDistance, nearDistance, farDistance});
        minimumDistance = std::min({minimumDistance, nearDistance, farDistance});
        // The aims follow elevation, not distance: the highest far end and the lowest near end
        // win, possibly from different planes. Far elevations of -2 and 5 with near ones of -30
        // and -10 give 5 and -30, so 35 degrees to spread.
        if (farElevation > farAngle)
            farAngle = farElevation;
        if (!(nearElevation > nearAngle))
            nearAngle = nearElevation;
    }
    return any;
}

QList<double> AutoSplay::CalculateSplayAngles(double nearAngle, double farAngle, double minimumDistance,
    double maximumDistance, const QList<QSharedPointer<Loudspeaker>>& tops, Trevalo::SplayAngleRange range)
{
    const int n = tops.size();
    if (n == 0)
        return {};
    const double ratio = minimumDistance == 0.0 ? 0.0 : maximumDistance / minimumDistance;
    const double total = farAngle - nearAngle;
    double base = 0.0;
    if (n >= 2)
    {
        // The last cabinet gets base times ratio, so capping base at its largest splay divided by
        // ratio keeps it within its limit. With 30 degrees, distances of 10 and 60 m and four
        // tops, the ratio is 6 and base 30 / 3 / 3 = 3.33; a largest splay of 10 lowers it to
        // 1.67.
        base = total / (ratio / 3.0 + 1.0) / (n - 1);
        if (base < 0.0)
            base = 0.0;
        else if (ratio > 0.0)
            base = std::min(base, LargestSplay(*tops.last()) / ratio);
    }
    QList<double> splays;
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        AddSplayAngles(i, splays, base, ratio, tops, range, sum);
    // The scale is the share of the wanted angle reached so far; total must not be 0, which
    // CalculateAutoSplay has ruled out. One pass is not enough, as cabinets held at their limit
    // leave a remainder for the others to take up.
    double scale = sum / total;
    for (int pass = 0; pass < RescalingPasses; ++pass)
        CalculatePercentage(tops, splays, scale, total);
    return splays;
}

// Appends, so it must be called with rising indices from 0. The second cabinet starts the
// progression at base, or at its first allowed splay outside range 1. From the third on the
// exponent grows to 1 at the last: with four tops the factors are ratio^(2/3) and ratio.
void AutoSplay::AddSplayAngles(int index, QList<double>& splayAngles, double baseSplay, double distanceRatio,
    const QList<QSharedPointer<Loudspeaker>>& tops, Trevalo::SplayAngleRange range, double& splaySum)
{
    double splay = 0.0;
    if (index == 1)
    {
        const QList<double> allowed = tops.value(1) ? tops.at(1)->GetSplayAngles(true) : QList<double>();
        splay = range == Trevalo::SplayAngleRange1 ? baseSplay : (allowed.isEmpty() ? 0.0 : allowed.first());
    }
    else if (index >= 2)
    {
        const int n = tops.size();
        splay = baseSplay * std::pow(distanceRatio, double(index) / (n - 1));
    }
    splayAngles.append(splay);
    splaySum += splay;
}

void AutoSplay::CalculatePercentage(
    const QList<QSharedPointer<Loudspeaker>>& tops, QList<double>& splayAngles, double& scale, double totalAngle)
{
    double sum = 0.0;
    for (int i = 0; i < splayAngles.size(); ++i)
    {
        // Dividing by the previous scale stretches or shrinks the splays towards the total. With a
        // total of 10 and limits of 5, splays 0, 1, 4 have scale 0.5 and become 0, 2, 5, with
        // scale 0.7 for the next pass. A null cabinet counts as having limit 0.
        if (i >= 1 && splayAngles.at(i) != 0.0 && scale != 0.0)
            splayAngles[i] = std::min(splayAngles.at(i) / scale, tops.value(i) ? LargestSplay(*tops.at(i)) : 0.0);
        sum += splayAngles.at(i);
    }
    scale = sum / totalAngle;
}

void AutoSplay::ConfigureArray(const QList<double>& splayAngles, const QVector<int>& setupKeys,
    double frameVerticalAngle, RiggingHardware* flyingFrame, const QList<QSharedPointer<Loudspeaker>>& tops,
    const QList<QSharedPointer<Loudspeaker>>& subs)
{
    ConfigureSplaysForSubs(subs);
    ConfigureVerticalAngleForFlyingFrame(flyingFrame, frameVerticalAngle);
    // The tops are set completely or not at all; subwoofers and frame have been set by then,
    // whatever the list lengths.
    if (tops.isEmpty() || splayAngles.size() != tops.size() || setupKeys.size() != tops.size())
        return;
    for (int i = 0; i < tops.size(); ++i)
    {
        tops.at(i)->SetSplayAngle(qRound(splayAngles.at(i)));
        tops.at(i)->SetLoudspeakerSetupKey(setupKeys.at(i));
    }
}

void AutoSplay::ConfigureVerticalAngleForFlyingFrame(RiggingHardware* flyingFrame, double degrees)
{
    if (!flyingFrame)
        return;
    // Blocks the frame's signals until the method returns, so its listeners are not told of this
    // change.
    const QSignalBlocker blocker(flyingFrame);
    flyingFrame->SetVerticalAngle(qRound(degrees * 10.0) / 10.0);
}

void AutoSplay::ConfigureSplaysForSubs(const QList<QSharedPointer<Loudspeaker>>& subs)
{
    for (const QSharedPointer<Loudspeaker>& sub : subs)
        sub->SetSplayAngle(0.0);
}

} // namespace Mechanics
