/*
 * Works out how close a hanging column of rigging elements comes to the permitted load of its
 * links, as percentages under two sets of rules. CalculateLoadLimitsMap walks from the lowest
 * element upwards, adding up weight and centre of gravity, and at each joint balances moments and
 * forces to get the rear and front link forces. PinForces turns the front link forces into pin
 * loads, Extremes keeps the worst values of the walk, and its Rating divides them by the breaking
 * loads. Compression mode adds a second balance with the chain's pull, and also sets the
 * compressible flag of cabinets, so the call changes more than its result.
 */
#include "Basalt/src/Controller/BasaltPlugin.h"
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

// Weights are multiplied by this to give newtons, the unit of the link constants below.
constexpr double kGravity = 9.81;
constexpr double kPi = 3.141592653589793;
constexpr double kPercent = 100.0;
// The chain is rated at its force and at a quarter more.
constexpr double kMaximumPullFactor = 1.25;
// Newtons: breaking loads of the links.
constexpr double kSplaylinkTension = 250000.0;
// The rear link in compression has its own factor of 3, which is the same in both ratings, unlike
// the 8 or 10 used for the other link forces.
constexpr double kSplaylinkCompression = 140000.0;
constexpr double kSplaylinkCompressionFactor = 3.0;
constexpr double kFrontlink = 100000.0;
constexpr double kTransverse = 50000.0;
constexpr double kResultant = 100000.0;
// The front link's pin interaction (N) and its limit; the pin capacity (kN).
constexpr double kInteractionAxial = 65700.0;
constexpr double kInteractionTransverse = 12150.0;
constexpr double kInteractionLimit = 0.667;
constexpr double kPinCapacity = 10.0;
// Positions in the list from GetSplaylinks. The walk reads them with at(), so the size check at
// the start of CalculateLoadLimitsMap must cover the highest one in use.
constexpr int kRearTop = 1;
constexpr int kRearBottom = 2;
constexpr int kCompressionRearTop = 5;
constexpr int kCompressionRearBottom = 6;

// The placeholders are left unfilled here; the pattern goes to WriteTraceFile as it stands.
const QString kTracePattern = QStringLiteral("%1/Generated/%2_LoadLimits_%3.txt");
// There are 43 columns: index, name and 41 numbers. The order must match the order in which the
// values are appended at the end of the walk, as nothing else ties a number to its heading.
const QStringList kTraceHeader{"Index", "Name", "CombCOG.x", "CombCOG.y", "CombCOG.z", "CabCOG.x", "CabCOG.y",
    "CabCOG.z", "CabMount.x", "CabMount.y", "CabMount.z", "CabConnPt.x", "CabConnPt.y", "CabConnPt.z", "Lg Tension",
    "Lbb Tension", "Nbb Tension", "Lg Compression", "Lbp Compression", "Lbb Compression", "Nbb Compression",
    "Mech. conn. point (Tension,rear,top) x", "Mech. conn. point (Tension,rear,top) y",
    "Mech. conn. point (Tension,rear,top) z", "Mech. conn. point (Tension,rear,bottom) x",
    "Mech. conn. point (Tension,rear,bottom) y", "Mech. conn. point (Tension,rear,bottom) z",
    "Mech. conn. point (Compression,rear,top) x", "Mech. conn. point (Compression,rear,top) y",
    "Mech. conn. point (Compression,rear,top) z", "Mech. conn. point (Compression,rear,bottom) x",
    "Mech. conn. point (Compression,rear,bottom) y", "Mech. conn. point (Compression,rear,bottom) z", "Vfb Tension",
    "Nfb Tension", "Vfb Compression", "Nfb Compression", "pin1 Force Compression Mode Nom",
    "pin1 Force Compression Mode Max", "pin2 Force Compression Mode Nom", "pin2 Force Compression Mode Max",
    "pin1 Force Tension", "pin2 Force Tension"};

double Length(const Point& p)
{
    return std::sqrt(p.x() * p.x() + p.y() * p.y() + p.z() * p.z());
}

// Lever (m) of the line from `from` along `direction` about `pivot` in the
// x-z plane; NaN when the line has no length.
double Lever(const Point& pivot, const Point& from, const Point& direction)
{
    // The sign tells the side. With the pivot at the origin, a line from x = -0.5 pointing
    // straight up has arm (0.5, 0, 0) and direction (0, 0, 1), so the lever is -0.5; pointing down
    // it is +0.5.
    const Point arm = pivot - from;
    return (arm.z() * direction.x() - arm.x() * direction.z()) / Length(direction);
}

// Worst values over all joints, with tension negative and compression positive. Everything starts
// at zero, so a link that is never in tension keeps a smallest value of 0 and adds nothing to the
// rating.
struct Extremes
{
    double smallestSplaylink = 0.0;
    double largestSplaylink = 0.0;
    double smallestFrontlink = 0.0;
    double largestFrontlink = 0.0;
    double largestTransverse = 0.0;
    double largestResultant = 0.0;
    double largestInteraction = 0.0;
    double largestPin1 = 0.0;
    double largestPin2 = 0.0;

    void FoldForces(double nbb, double nfb, double vfb)
    {
        smallestSplaylink = std::min(smallestSplaylink, nbb);
        largestSplaylink = std::max(largestSplaylink, nbb);
        smallestFrontlink = std::min(smallestFrontlink, nfb);
        largestFrontlink = std::max(largestFrontlink, nfb);
        largestTransverse = std::max(largestTransverse, vfb);
        largestResultant = std::max(largestResultant, std::sqrt(vfb * vfb + nfb * nfb));
    }
    // A value that is not a number (a front link without pin distances)
    // never replaces a largest value.
    void FoldPins(double interaction, double pin1, double pin2)
    {
        if (std::isfinite(interaction))
            largestInteraction = std::max(largestInteraction, interaction);
        if (std::isfinite(pin1))
            largestPin1 = std::max(largestPin1, pin1);
        if (std::isfinite(pin2))
            largestPin2 = std::max(largestPin2, pin2);
    }
    // Ratio of the permitted load under normal rules (factor 8) or BGV-C1.
    double Rating(bool bgv) const
    {
        // A rear link tension of 12500 N gives 12500 * 8 / 250000 = 0.4 under normal rules and 0.5
        // with factor 10.
        const double factor = bgv ? 10.0 : 8.0;
        // The pin limits hold for factor 10 as they stand. Normal rules divide by 1.25, which is
        // 10 / 8: a pin at 5 kN rates 0.5 under BGV-C1 and 0.4 otherwise.
        const double pins =
            std::max({largestInteraction / kInteractionLimit, largestPin1 / kPinCapacity, largestPin2 / kPinCapacity});
        return std::max({0.0, -smallestSplaylink * factor / kSplaylinkTension,
            largestSplaylink * kSplaylinkCompressionFactor / kSplaylinkCompression,
            -smallestFrontlink * factor / kFrontlink, largestFrontlink * factor / kFrontlink,
            largestTransverse * factor / kTransverse, largestResultant * factor / kResultant,
            bgv ? pins : pins / 1.25});
    }
};

// Pin forces in kN, to compare with kPinCapacity; the interaction is a plain ratio without unit.
struct Pins
{
    double pin1 = 0.0;
    double pin2 = 0.0;
    double interaction = 0.0;
};

// Takes nfb and vfb in newtons. For pin distances 20 and 60, vfb = 4000 and nfb = 6000, the lever
// force is 4000 * 60 / 40 = 6000 N, pin 1 carries 7.2 kN, pin 2 6.7 kN, and the interaction is
// about 0.42.
Pins PinForces(const QVariant& frontLink, double nfb, double vfb)
{
    const QVariantMap distances = frontLink.toMap();
    // A missing entry reads as 0. With both missing the lever below is 0 / 0, so pin 2 is not a
    // number and FoldPins leaves it out, while pin 1 and the interaction still count.
    const double d2 = distances.value(QStringLiteral("distancePin2")).toDouble();
    const double d3 = distances.value(QStringLiteral("distancePin3")).toDouble();
    const double lever = vfb * d3 / (d3 - d2);
    Pins pins;
    pins.pin1 = std::sqrt(vfb * vfb + nfb * nfb) / 1000.0;
    pins.pin2 = std::sqrt(lever * lever + (nfb / 2.0) * (nfb / 2.0)) / 1000.0;
    pins.interaction = std::abs(nfb) / kInteractionAxial + std::abs(vfb) / kInteractionTransverse;
    return pins;
}

// The figures of one joint for the trace. A trailing C marks compression mode at the nominal pull,
// and pinsMax the pins at the raised pull. A balance that is not computed leaves its fields at
// zero.
struct Row
{
    double lg = 0.0, lbb = 0.0, nbb = 0.0, vfb = 0.0, nfb = 0.0;
    Pins pins;
    double lgC = 0.0, lbpC = 0.0, lbbC = 0.0, nbbC = 0.0, vfbC = 0.0, nfbC = 0.0;
    Pins pinsC;
    Pins pinsMax;
};

// Plain %1 ignores the locale, so the decimal separator is a point on every system.
QString Fields(const QList<double>& values)
{
    QStringList fields;
    for (double value : values)
        fields << QString("%1").arg(value);
    return fields.join(QLatin1Char(';'));
}

} // namespace

QVariant BasaltPlugin::CalculateLoadLimits(QObject* mainArray) const
{
    auto* array = qobject_cast<MainArray_Interface*>(mainArray);
    if (!array)
    {
        // The compression entries are added here too, so that a caller finds them at zero just as
        // for an array without compression mode.
        QVariantMap zeros = LoadLimitResult::Make(0.0, 0.0);
        zeros.insert(QStringLiteral("limitCompressionMode"), 0.0);
        zeros.insert(QStringLiteral("limitBGVCompressionMode"), 0.0);
        return zeros;
    }
    return CalculateLoadLimitsMap(array);
}

QVariantMap BasaltPlugin::CalculateLoadLimitsMap(MainArray_Interface* array) const
{
    auto* application = qobject_cast<Application_Interface*>(QCoreApplication::instance());
    // Without an application of the expected type there is simply no trace.
    const bool tracing = application && application->GetTraceLoadLimits() && array->GetLoudspeakerCount() != 0;
    QStringList trace;
    if (tracing)
        trace.append(kTraceHeader.join(QLatin1Char(';')));

    const double pull = array->GetCompressionForce();
    const bool compression = array->IsCompressionModeEnabled();
    const QList<QSharedPointer<QObject>> objects = array->GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
    const int count = objects.size();
    // That is 7 points in compression mode and 3 without, one more than the highest index read.
    const int pointCount = compression ? kCompressionRearBottom + 1 : kRearBottom + 1;
    // Checking every element first lets the walk use its casts and link points without further
    // tests. A single element has no joint, so its link points are not required.
    for (int k = 0; k < count; ++k)
    {
        auto* element = qobject_cast<RiggingObject_Interface*>(objects.at(k).data());
        if (!element)
            return LoadLimitResult::NotComputable(QStringLiteral("Rigging element %1 is missing").arg(k));
        if (count > 1 && element->GetSplaylinks().size() < pointCount)
            return LoadLimitResult::NotComputable(QStringLiteral("Rigging element %1 has no link points").arg(k));
    }
    // These stay null unless compression mode has at least one joint, which is also the only case
    // in which the walk uses them.
    const RiggingHardware_Interface* top = nullptr;
    const RiggingHardware_Interface* bottom = nullptr;
    if (compression && count > 1)
    {
        top = qobject_cast<RiggingHardware_Interface*>(objects.first().data());
        bottom = qobject_cast<RiggingHardware_Interface*>(objects.last().data());
        if (!top || !bottom)
            return LoadLimitResult::NotComputable(
                QStringLiteral("In compression mode the first and the last rigging elements must be rigging parts"));
    }

    // Two running sums are needed: in compression mode the lowest element is left out of the
    // normal balance but counts in the compressed one.
    double weight = 0.0;
    Point centre;
    double weightC = 0.0;
    Point centreC;
    Extremes normal;
    Extremes compressed;
    // The joint above element k carries k and everything below it, hence the upward order. With
    // weights 40, 40 and 10 at k = 1, 2 and 3, the joints carry 10, 50 and 90. Element 0 has no
    // joint above it, so its own weight never enters.
    for (int k = count - 1; k >= 1; --k)
    {
        auto* current = qobject_cast<RiggingObject_Interface*>(objects.at(k).data());
        auto* above = qobject_cast<RiggingObject_Interface*>(objects.at(k - 1).data());
        const QList<Point> links = current->GetSplaylinks();
        const QList<Point> aboveLinks = above->GetSplaylinks();
        const double w = current->GetWeight();
        // The mounting point is the pivot about which all moments of this joint are taken.
        const Point mounting = array->MapToAiming(current->GetMountingPoint());
        const double alpha = current->GetVerticalAngle() * kPi / 180.0;
        Row row;

        // In compression mode the compression frame hangs on the chain.
        if (!(compression && k == count - 1))
        {
            // Written as a negation so that a weight that is not a number is refused as well as
            // zero, before the division by the sum.
            if (!(weight + w > 0.0))
                return LoadLimitResult::NotComputable(QStringLiteral("Rigging element %1 carries no weight").arg(k));
            centre = (centre * weight + current->GetCenterOfGravity() * w) / (weight + w);
            weight += w;
            const Point link = array->MapToAiming(aboveLinks.at(kRearBottom)) - array->MapToAiming(links.at(kRearTop));
            row.lbb = Lever(mounting, array->MapToAiming(links.at(kRearTop)), link);
            if (!std::isfinite(row.lbb) || row.lbb == 0.0)
                return LoadLimitResult::NotComputable(
                    QStringLiteral("Rigging element %1: the splay link has no lever about its pivot").arg(k));
            row.lg = array->MapToAiming(centre).x() - mounting.x();
            const double force = weight * kGravity;
            // Moment balance about the pivot. For 100 kg, lg = -0.3 and lbb = -0.5 the result is
            // -981 * 0.3 / 0.5 = -588.6 N, negative and therefore tension.
            row.nbb = -force * row.lg / row.lbb;
            // Angle of the rear link relative to the element's own upright; a vertical link on a
            // level element gives 0.
            const double theta = alpha + kPi / 2.0 - std::atan2(link.z(), link.x());
            // What weight and rear link leave over is halved. Continuing the example with both
            // angles 0, vfb is 0 and nfb is 0.5 * (-981 + 588.6) = -196.2 N.
            row.vfb = 0.5 * (-force * std::sin(alpha) - row.nbb * std::sin(theta));
            row.nfb = 0.5 * (-force * std::cos(alpha) - row.nbb * std::cos(theta));
            row.pins = PinForces(current->GetFrontLinkDescriptor(), row.nfb, row.vfb);
            normal.FoldForces(row.nbb, row.nfb, row.vfb);
            normal.FoldPins(row.pins.interaction, row.pins.pin1, row.pins.pin2);
        }

        if (compression)
        {
            if (!(weightC + w > 0.0))
                return LoadLimitResult::NotComputable(QStringLiteral("Rigging element %1 carries no weight").arg(k));
            centreC = (centreC * weightC + current->GetCenterOfGravity() * w) / (weightC + w);
            weightC += w;
            const double force = weightC * kGravity;
            // The chain runs in one straight line between the first and last elements, so its
            // points are the same at every joint and only its lever changes.
            const Point pullTop = array->MapToAiming(top->GetCompressionPullPoint());
            const Point pullBottom = array->MapToAiming(bottom->GetCompressionPullPoint());
            const Point rearTop = array->MapToAiming(links.at(kCompressionRearTop));
            const Point link = array->MapToAiming(aboveLinks.at(kCompressionRearBottom)) - rearTop;
            row.lbpC = Lever(mounting, pullTop, pullBottom - pullTop);
            row.lbbC = Lever(mounting, rearTop, link);
            if (!std::isfinite(row.lbpC) || !std::isfinite(row.lbbC) || row.lbbC == 0.0)
                return LoadLimitResult::NotComputable(
                    QStringLiteral("Rigging element %1: the chain or the rear link has no lever").arg(k));
            row.lgC = array->MapToAiming(centreC).x() - mounting.x();
            // Taken from bottom to top, as the chain pulls the lower part upwards; this is why its
            // force enters the sums below with a plus sign.
            const double psi =
                alpha + kPi / 2.0 - std::atan2(pullTop.z() - pullBottom.z(), pullTop.x() - pullBottom.x());
            const double theta = alpha + kPi / 2.0 - std::atan2(link.z(), link.x());
            for (double factor : {1.0, kMaximumPullFactor})
            {
                const double f = factor * pull;
                // The chain works against the weight. With lg = -0.3, lbb = -0.5, a chain lever of
                // 0.6, 981 N of weight and a pull of 2000 N, the rear link gets (294.3 - 1200) /
                // -0.5 = 1811.4 N, positive and therefore compression.
                const double nbb = (-force * row.lgC - f * row.lbpC) / row.lbbC;
                const double vfb = 0.5 * (-force * std::sin(alpha) + f * std::sin(psi) - nbb * std::sin(theta));
                const double nfb = 0.5 * (-force * std::cos(alpha) + f * std::cos(psi) - nbb * std::cos(theta));
                const Pins pins = PinForces(current->GetFrontLinkDescriptor(), nfb, vfb);
                compressed.FoldPins(pins.interaction, pins.pin1, pins.pin2);
                // The nominal pull supplies the trace and the compressible flag, the raised pull
                // the rated link forces. Pins are folded for both.
                if (factor == 1.0)
                {
                    row.nbbC = nbb;
                    row.vfbC = vfb;
                    row.nfbC = nfb;
                    row.pinsC = pins;
                }
                else
                {
                    compressed.FoldForces(nbb, nfb, vfb);
                    row.pinsMax = pins;
                }
            }
            // The cabinet right below the frame is never compressible.
            if (auto* cabinet = qobject_cast<Loudspeaker_Interface*>(objects.at(k).data()))
                cabinet->SetCompressible(k != 1 && row.nbbC > 0.0);
        }

        if (tracing)
        {
            // The order from here to the last append is that of kTraceHeader.
            QList<double> values{(compression ? centreC : centre).x(), (compression ? centreC : centre).y(),
                (compression ? centreC : centre).z()};
            for (const Point& point :
                {current->GetCenterOfGravity(), current->GetMountingPoint(), current->GetConnectionPoint()})
                values << point.x() << point.y() << point.z();
            values << row.lg << row.lbb << row.nbb << row.lgC << row.lbpC << row.lbbC << row.nbbC;
            for (int index : {kRearTop, kRearBottom, kCompressionRearTop, kCompressionRearBottom})
            {
                // Without compression mode the list may end before the compression points; value()
                // then gives a default point where at() would fail.
                const Point point = links.value(index);
                values << point.x() << point.y() << point.z();
            }
            values << row.vfb << row.nfb << row.vfbC << row.nfbC << row.pinsC.pin1 << row.pinsMax.pin1 << row.pinsC.pin2
                   << row.pinsMax.pin2 << row.pins.pin1 << row.pins.pin2;
            // Inserting right below the header turns the upward walk back into ascending order:
            // rows 3, 2, 1 end up as 1, 2, 3. Name and fields are filled in one call, so a percent
            // sign in a name is not taken for a placeholder.
            trace.insert(1, QStringLiteral("%1;%2;%3").arg(k).arg(current->GetName(), Fields(values)));
        }
    }

    if (tracing)
    {
        // This has to wait until the walk is done, since the rows rely on the header being at
        // position 0.
        trace.prepend(QStringLiteral("Config file: %1").arg(QStringLiteral("LoadLimits_Basalt.config")));
        // Trace files are a diagnosis aid; the result does not depend on them.
        (void)array->WriteTraceFile(trace, kTracePattern);
    }
    // Ratings become percentages here, so 100 means that the worst link or pin is exactly at its
    // permitted load.
    QVariantMap result = LoadLimitResult::Make(normal.Rating(false) * kPercent, normal.Rating(true) * kPercent);
    result.insert(QStringLiteral("limitCompressionMode"), compression ? compressed.Rating(false) * kPercent : 0.0);
    result.insert(QStringLiteral("limitBGVCompressionMode"), compression ? compressed.Rating(true) * kPercent : 0.0);
    return LoadLimitResult::CheckedFinite(result, QStringLiteral("The load limits are not finite"));
}
