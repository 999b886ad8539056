/*
 * Turns a main array's rigging list into two load percentages in a single pass. Calculate resolves
 * the list to typed elements, then walks the joints while a running weight and centre of gravity
 * grow with the elements passed, and keeps the worst utilisation per component in Maxima. The
 * frame ratio needs the final weight, so it is formed after the walk. A failure found during the
 * walk returns at once through LoadLimitResult::NotComputable, before the trace files are written.
 */
#include "SeriesFrame/src/Controller/LegacyLoadLimits.h"

#include "Common/Controller/Application_Interface.h"
#include "Mechanics/Data/MainArray_Interface.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "SeriesFrame/src/Controller/LoadLimitResult.h"
#include "Utility/Data/Point.h"

#include <QCoreApplication>
#include <QSharedPointer>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

constexpr double kGravity = 9.81;
constexpr double kSafetyFactor = 8.0;
constexpr double kSafetyFactorBgv = 10.0;
// Two front links share the front force.
constexpr double kFrontLinkShare = 0.5;
constexpr double kPi = 3.141592653589793;
constexpr double kPercent = 100.0;

// Indices into RiggingObject_Interface::GetSplaylinks().
constexpr int kRearTop = 1;
constexpr int kRearBottom = 2;
constexpr int kFrontBottom = 3;
// The highest index used on a link list is 3, so a list must hold at least four points before at()
// may be called on it.
constexpr int kLinkPointCount = 4;
// Metres: a splay link whose line passes closer to the front-link pivot
// than this holds no moment (the rounding of a link through the pivot).
constexpr double kMinimumLever = 1e-9;

// The column order has to match the values collected per joint: the joint number and thirteen
// values make fourteen columns.
const QString kJointHeader = QStringLiteral("Cabinet;c.x;c.z;p.x;p.z;s.x;s.z;s2.x;s2.z;Fsl;Ffl.x;Ffl.z;alpha;beta");
const QString kMaximaHeader =
    QStringLiteral("Max. Limit Frame (Total weight);Max. Limit Front Link;Max. Limit Front Link (BVG);Max. Limit Splay "
                   "Link;Max. Limit Splay Link (BVG);Max. Limit Bending Grill;Max. Limit Bending Grill (BVG)");
const QString kJointPattern = QStringLiteral("%1/Generated/%2_LoadLimits_%3.txt");
const QString kMaximaPattern = QStringLiteral("%1/Generated/%2_LoadLimits_%3_MaxLimits.txt");

// Highest utilisation over the joints rated so far, as a fraction with the safety factor already
// in it: 1.0 means the allowed load is reached.
struct Maxima
{
    double splaylink = 0.0;
    double frontlink = 0.0;
    double grill = 0.0;
    double splaylinkBgv = 0.0;
    double frontlinkBgv = 0.0;
    double grillBgv = 0.0;
};

} // namespace

QVariantMap LegacyLoadLimits::Calculate(QObject* mainArray, const Limits& limits)
{
    const auto* application = qobject_cast<Application_Interface*>(QCoreApplication::instance());
    const auto* array = qobject_cast<MainArray_Interface*>(mainArray);
    if (!array)
        return LoadLimitResult::Make(0.0, 0.0);
    const bool tracing = application && application->GetTraceLoadLimits() && array->GetLoudspeakerCount() != 0;

    const QList<QSharedPointer<QObject>> objects = array->GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
    QList<const RiggingObject_Interface*> elements;
    for (int i = 0; i < objects.size(); ++i)
    {
        const auto* element = qobject_cast<RiggingObject_Interface*>(objects.at(i).data());
        if (!element && !limits.skipJointsWithoutLinks)
            return LoadLimitResult::NotComputable(QStringLiteral("Rigging element %1 is missing").arg(i));
        // A missing element is kept as a null entry, so that indices stay those of the array's own
        // list and two elements are not paired across a gap.
        elements.append(element);
    }

    QStringList joints;
    if (tracing)
        joints.append(kJointHeader);
    const double horizontalAngle = array->GetHorizontalAngle();
    Point centre;
    double weight = 0.0;
    Maxima maxima;
    // Element 0 has no joint above it, so the walk stops at 1 and that element's own weight stays
    // out of the sums. With fewer than two elements the body does not run.
    for (int j = elements.size() - 1; j >= 1; --j)
    {
        const RiggingObject_Interface* lower = elements.at(j);
        const RiggingObject_Interface* upper = elements.at(j - 1);
        // Only with the guard can an element be missing: it adds no weight.
        if (!lower)
            continue;
        const double w = lower->GetWeight();
        const Point lowerCentre = lower->GetCenterOfGravity();
        const QList<Point> lowerLinks = lower->GetSplaylinks();
        // An upper element that is null yields an empty list and so fails the size test below.
        const QList<Point> upperLinks = upper ? upper->GetSplaylinks() : QList<Point>();
        const bool linked = lowerLinks.size() >= kLinkPointCount && upperLinks.size() >= kLinkPointCount;
        if (!linked && limits.skipJointsWithoutLinks)
        {
            // The joint is not rated, but its weight hangs on every joint
            // above and on the frame.
            if (w + weight > 0.0)
                centre = (centre * weight + lowerCentre * w) / (w + weight);
            weight += w;
            continue;
        }
        if (!linked)
            return LoadLimitResult::NotComputable(QStringLiteral("Rigging element %1 has no link points")
                                                      .arg(lowerLinks.size() < kLinkPointCount ? j : j - 1));

        // The negated comparison also catches NaN. It has to come before the division by the same
        // sum.
        if (!(w + weight > 0.0))
            return LoadLimitResult::NotComputable(QStringLiteral("Joint %1 carries no weight").arg(j));
        // The mean needs the weight from before this element, so weight may grow only afterwards.
        // With 100 kg centred at x = 0 and a new element of 50 kg at x = 0.3, the centre moves to
        // (0 * 100 + 0.3 * 50) / 150 = 0.1.
        centre = (centre * weight + lowerCentre * w) / (w + weight);

        Point pivot = upperLinks.at(kFrontBottom);
        Point splayLower = lowerLinks.at(kRearTop);
        Point splayUpper = upperLinks.at(kRearBottom);
        // Both differences are taken before the pivot is turned; afterwards they would mix two
        // frames. The centre itself stays unturned, because the next joint goes on averaging it in
        // array coordinates.
        Point toSplay = splayLower - pivot;
        Point toCentre = centre - pivot;
        pivot.RotateZ(-horizontalAngle);
        splayLower.RotateZ(-horizontalAngle);
        splayUpper.RotateZ(-horizontalAngle);
        toSplay.RotateZ(-horizontalAngle);
        toCentre.RotateZ(-horizontalAngle);

        const double phi = lower->GetVerticalAngle();
        // Direction from the lower to the upper end of the splay link, 90 degrees for a vertical
        // one. The trace wants degrees, sine and cosine want radians.
        const double betaDegrees =
            std::atan2(splayUpper.z() - splayLower.z(), splayUpper.x() - splayLower.x()) * 180.0 / kPi;
        const double betaRadians = betaDegrees * kPi / 180.0;
        const double sinBeta = std::sin(betaRadians);
        const double cosBeta = std::cos(betaRadians);

        weight += w;
        const double force = weight * kGravity;
        // Lever of the splay link about the front-link pivot.
        const double lever = toSplay.x() * sinBeta - toSplay.z() * cosBeta;
        if (!(std::abs(lever) > kMinimumLever))
            return LoadLimitResult::NotComputable(
                QStringLiteral("Joint %1: the splay link passes through the front-link pivot").arg(j));
        // Moment balance about the pivot. With 100 kg (981 N) centred at x = -0.2, a vertical link
        // and its lower end at x = -0.5, the lever is -0.5 and the force is 981 * -0.2 / -0.5 =
        // 392.4 N.
        const double splayForce = force * toCentre.x() / lever;
        // The front links take what the splay link leaves over, half each. In the same example
        // that is 0.5 * (981 - 392.4) = 294.3 N upwards and nothing sideways.
        Point frontForce(
            -kFrontLinkShare * splayForce * cosBeta, 0.0, kFrontLinkShare * (force - splayForce * sinBeta));
        // Turned by the lower element's vertical angle, so that the z part can be rated as link
        // load and the x part as bending of the grill.
        frontForce.RotateY(-phi);

        const double splaylink = std::abs(splayForce) / limits.breakingLoadSplaylink;
        const double frontlink = std::abs(frontForce.z()) / limits.breakingLoadFrontlink;
        const double grill = std::abs(frontForce.x()) / limits.bendingLimitGrill;
        // A splay force of 392.4 N against a breaking load of 39240 N is 0.01, which counts as
        // 0.08 with factor 8 and as 0.10 with factor 10.
        maxima.splaylink = std::max(maxima.splaylink, splaylink * kSafetyFactor);
        maxima.splaylinkBgv = std::max(maxima.splaylinkBgv, splaylink * kSafetyFactorBgv);
        maxima.frontlink = std::max(maxima.frontlink, frontlink * kSafetyFactor);
        maxima.frontlinkBgv = std::max(maxima.frontlinkBgv, frontlink * kSafetyFactorBgv);
        maxima.grill = std::max(maxima.grill, grill * kSafetyFactor);
        maxima.grillBgv = std::max(maxima.grillBgv, grill * kSafetyFactorBgv);

        if (tracing)
        {
            // The element's own centre of gravity, as it reports it.
            QStringList line{QString::number(j)};
            for (double value : {lowerCentre.x(), lowerCentre.z(), pivot.x(), pivot.z(), splayLower.x(), splayLower.z(),
                     splayUpper.x(), splayUpper.z(), splayForce, frontForce.x(), frontForce.z(), phi, betaDegrees})
                line.append(QString("%1").arg(value));
            // Inserting right behind the header lists the topmost joint first, although the walk
            // starts at the lowest.
            joints.insert(1, line.join(QLatin1Char(';')));
        }
    }

    const double frameRatio = weight / limits.frameLoadLimit;
    const double normal = std::max({0.0, frameRatio, maxima.splaylink, maxima.frontlink, maxima.grill});
    const double bgv = std::max({0.0, frameRatio, maxima.splaylinkBgv, maxima.frontlinkBgv, maxima.grillBgv});

    if (tracing)
    {
        // The values follow the order of kMaximaHeader, front link before splay link, and are
        // fractions, not per cent.
        QStringList maximaLines{kMaximaHeader,
            QStringLiteral("%1;%2;%3;%4;%5;%6;%7")
                .arg(frameRatio)
                .arg(maxima.frontlink)
                .arg(maxima.frontlinkBgv)
                .arg(maxima.splaylink)
                .arg(maxima.splaylinkBgv)
                .arg(maxima.grill)
                .arg(maxima.grillBgv)};
        // Prepended only now: the rows above were inserted at index 1, which relied on the header
        // being at index 0.
        joints.prepend(QStringLiteral("Config file: %1").arg(QStringLiteral("LoadLimits_Legacy.config")));
        maximaLines.prepend(
            QStringLiteral("Config file: %1").arg(QStringLiteral("LoadLimits_Legacy_MaxLimits.config")));
        // Trace files are a diagnosis aid; the result does not depend on them.
        (void)array->WriteTraceFile(joints, kJointPattern);
        (void)array->WriteTraceFile(maximaLines, kMaximaPattern);
    }

    // A limit of zero under a real load makes a ratio infinite; the check turns that into a
    // not-computable result.
    return LoadLimitResult::CheckedFinite(
        LoadLimitResult::Make(normal * kPercent, bgv * kPercent), QStringLiteral("The load limits are not finite"));
}
