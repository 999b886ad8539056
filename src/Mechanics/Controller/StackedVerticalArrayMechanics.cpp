/*
 * Builds the element chain of a standing column, places it element by element and judges whether
 * it would tip. CalculateRiggingList fills the current rigging list, which mechanics, size and
 * stability then read, so it has to run first. CalculateRiggingMechanics walks that list from the
 * base on, passing position and angle from one element to the next, and hands weight and centre of
 * gravity back to its caller. CalculateSize looks at the last element's connection point and
 * CalculateStability at the first element's footprint. The trace methods write semicolon-separated
 * lines only while load-limit tracing is on.
 */
#include "Mechanics/Controller/StackedVerticalArrayMechanics.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Application/Controller/CommandLineManager.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Controller/RiggingHardware.h"

#include <QVariantMap>

#include <cmath>

namespace
{
constexpr double StabilityLimitDegrees = 60.0;

// The base element stands first unless the first cabinet may stand on the
// ground by itself.
bool BaseElementNeeded(LoudspeakerSeries_Interface* series, const QSharedPointer<RiggingHardware>& base,
    const Loudspeaker& firstCabinet, Trevalo::Mounting mounting, bool customRigging)
{
    // A missing base element, or one without a descriptor, cannot be placed, so the chain then
    // starts with the cabinet even if the series would not let it stand first.
    if (!base || !base->GetDescriptor())
        return false;
    const QList<QObject*> standFirst =
        series->GetNextRiggingObjectDescriptors(QString(), nullptr, mounting, 0, 0, customRigging);
    // Compared by descriptor and not by cabinet object, so cabinets sharing a descriptor get the
    // same answer. An empty list from the series means the base is needed.
    return !standFirst.contains(firstCabinet.GetDescriptor());
}
} // namespace

QVariant StackedVerticalArrayMechanics::CalculateLoadLimits(
    QObject*, const QSharedPointer<RiggingHardware>&, QObject*, double, double)
{
    return QVariant::fromValue(QVariantMap{{QStringLiteral("loadLimit"), 0.0}, {QStringLiteral("loadLimitBGV"), 0.0}});
}

void StackedVerticalArrayMechanics::CalculateRiggingList(const MainArray_Interface::RiggingHardwareElements& elements,
    const QList<QSharedPointer<Loudspeaker>>& cabinets, QObject* seriesObject, Trevalo::Mounting mounting, bool,
    bool customRigging)
{
    QList<QSharedPointer<QObject>>& list = List(MainArray_Interface::RiggingListCurrent);
    // Cleared before the series is checked, so a null or foreign series object leaves an empty
    // list and not the chain of an earlier call.
    list.clear();
    LoudspeakerSeries_Interface* series = SeriesOf(seriesObject);
    if (!series)
        return;
    // The base goes in ahead of the cabinets because the mechanics and the stability check treat
    // index 0 as the element on the ground. Other mountings, and a null first cabinet, get no
    // base.
    if (!cabinets.isEmpty() && cabinets.first())
    {
        const Loudspeaker& first = *cabinets.first();
        if (mounting == Trevalo::MountingStackedCart
            && BaseElementNeeded(series, elements.cart, first, mounting, customRigging))
            list.append(elements.cart);
        else if (mounting == Trevalo::MountingStacked
            && BaseElementNeeded(series, elements.stackingFrame, first, mounting, customRigging))
            list.append(elements.stackingFrame);
    }
    AppendCabinets(list, cabinets, elements.frameBetweenSubsAndTops, series->NeedsFrameBetweenSubsAndTops(),
        /*frameOnce=*/true);
    ChainRiggingList(list);
}

void StackedVerticalArrayMechanics::CalculateRiggingMechanics(bool, double verticalAngle, double horizontalAngle,
    const QSharedPointer<RiggingHardware>& topElement, const Point& origin, QObject* seriesObject, double& weight,
    Point& centreOfGravity, Trevalo::Mounting mounting, QStringList& traceLines, bool) const
{
    Point p(origin.x(), origin.y(), origin.z());
    // Runs before the loop because it clears the trace lines and writes the column header that the
    // element lines below rely on.
    TraceStackedArrayRiggingMechanics(traceLines);
    // Both outputs are reset ahead of the early return, so a missing series reports zero weight
    // and no leftover values, and the loop starts its totals from zero.
    centreOfGravity = Point();
    weight = 0.0;
    if (!SeriesOf(seriesObject))
        return;
    const QList<QSharedPointer<QObject>>& list = List(MainArray_Interface::RiggingListCurrent);
    const bool baseInList = topElement && ContainsObject(list, topElement.data());
    double angle = 0.0;
    const QObject* referenceCabinet = nullptr;
    for (int i = 0; i < list.size(); ++i)
    {
        auto* element = list.at(i) ? qobject_cast<RiggingObject_Interface*>(list.at(i).data()) : nullptr;
        if (!element)
            continue;
        element->CheckSplayAngle(true);
        auto* cabinet = qobject_cast<Loudspeaker*>(list.at(i).data());
        // Only the first main-array top becomes the reference. Subs beneath it keep the angle of
        // the base, and the requested vertical angle enters the column once.
        if (!referenceCabinet && cabinet && cabinet->IsLoudspeaker()
            && cabinet->IsDescriptorTypeOf(Trevalo::DescriptorMainArray | Trevalo::DescriptorTop))
            referenceCabinet = cabinet;
        if (cabinet && cabinet == referenceCabinet)
        {
            LoudspeakerSeries_Interface* ownSeries = SeriesOf(cabinet->GetLoudspeakerSeries());
            const double offset = ownSeries ? ownSeries->GetStackedRiggingHardwareSplayOffset(baseInList) : 0.0;
            // Added to the angle collected so far. With a base at 0 degrees and splay 0, an offset
            // of 2 and a vertical angle of 3, this top stands at 5 degrees; if its own splay is 1,
            // the next cabinet stands at 6.
            angle += offset + verticalAngle;
        }
        // On a cart the first element takes the cart's own vertical angle, which replaces whatever
        // was summed above and becomes the starting angle for everything on top.
        if (mounting == Trevalo::MountingStackedCart && i == 0 && topElement)
            angle = topElement->GetVerticalAngle();
        PlaceElement(element, p, angle, horizontalAngle, mounting, weight, centreOfGravity);
        // The connection point is read only after PlaceElement has positioned the element, as it
        // is where the next one is mounted. The splay is added at the end of the pass, so it tilts
        // the following element and not this one.
        const double splay = element->GetSplayAngle(false);
        const Point connection = element->GetConnectionPoint();
        p = Point(connection.x(), connection.y(), connection.z());
        TraceStackedArrayRiggingMechanicsElement(element, i, weight, centreOfGravity, traceLines);
        angle += splay;
    }
}

Size StackedVerticalArrayMechanics::CalculateSize(
    const Point& origin, double horizontalAngle, double& heightOfLowestEdge) const
{
    // Stays 0 for an empty list or when the last entry is null or no rigging object. Otherwise it
    // is the z of the last element's connection point, which depends on the elements having been
    // placed before.
    heightOfLowestEdge = 0.0;
    const QList<QSharedPointer<QObject>>& list = List(MainArray_Interface::RiggingListCurrent);
    if (!list.isEmpty())
    {
        if (auto* last = list.last() ? qobject_cast<RiggingObject_Interface*>(list.last().data()) : nullptr)
            heightOfLowestEdge = last->GetConnectionPoint().z();
    }
    return MeasureCurrentList(origin, horizontalAngle, nullptr);
}

bool StackedVerticalArrayMechanics::CalculateStability(
    const Point& centreOfGravity, double horizontalAngle, const Point& origin, QStringList& traceLines) const
{
    double depth = 0.0;
    double front = 0.0;
    double rear = 0.0;
    const QList<QSharedPointer<QObject>>& list = List(MainArray_Interface::RiggingListCurrent);
    if (!list.isEmpty())
    {
        // Rigging hardware contributes only its depth, with front and rear offsets left at 0; a
        // cabinet standing on the ground also shifts both tipping edges by its edge offsets.
        if (auto* hardware = qobject_cast<RiggingHardware*>(list.first().data()))
            depth = hardware->GetSize().depth();
        else if (auto* cabinet = qobject_cast<Loudspeaker*>(list.first().data()))
        {
            depth = cabinet->GetSize().depth();
            front = cabinet->GetFrontEdgeOffset();
            rear = cabinet->GetRearEdgeOffset();
        }
    }
    Point c(centreOfGravity.x(), centreOfGravity.y(), centreOfGravity.z());
    // Turning both points back by the horizontal angle lays the column's depth along x, so the
    // edges below can be compared by x alone. Copies are used because the arguments are const.
    c.RotateZ(-horizontalAngle);
    Point o(origin.x(), origin.y(), origin.z());
    o.RotateZ(-horizontalAngle);
    const double height = c.z() - o.z();
    // Each angle is taken at a tipping edge, between the ground and the line to the centre of
    // gravity. With a depth of 1 m, no offsets and the centre midway, a height of 0.8 m gives
    // about 58 degrees on both sides and is stable, while 1 m gives about 63 and is not. A raised
    // centre lying beyond an edge gives more than 90 degrees there.
    const double frontAngle = std::abs(std::atan2(height, (o.x() + front) - c.x())) / M_PI * 180.0;
    const double rearAngle = std::abs(std::atan2(height, c.x() - (o.x() - depth - rear))) / M_PI * 180.0;
    // A NaN compares false and so reads as not stable.
    const bool stable = frontAngle <= StabilityLimitDegrees && rearAngle <= StabilityLimitDegrees;
    TraceStackedArrayStability(frontAngle, rearAngle, stable, traceLines);
    return stable;
}

namespace
{
bool Tracing(ApplicationExtended_Interface* application, const QList<QSharedPointer<QObject>>& list)
{
    // An empty list is never traced, so the caller's trace lines stay as they were in that case.
    if (!application || list.isEmpty())
        return false;
    const QSharedPointer<CommandLineManager> commandLine = application->GetCommandLineManager();
    return commandLine && commandLine->GetTraceLoadLimits();
}
} // namespace

void StackedVerticalArrayMechanics::TraceStackedArrayRiggingMechanics(QStringList& traceLines) const
{
    if (!Tracing(m_application, List(MainArray_Interface::RiggingListCurrent)))
        return;
    traceLines.clear();
    traceLines.append(QStringLiteral("Config file: %1").arg(QStringLiteral("RiggingMechanics.config")));
    traceLines.append(QStringLiteral("Index;Name;CombCOG.x;CombCOG.y;CombCOG.z;CabCOG.x;CabCOG.y;CabCOG.z;"
                                     "CabMount.x;CabMount.y;CabMount.z;VerticalAngle;Weight"));
}

void StackedVerticalArrayMechanics::TraceStackedArrayRiggingMechanicsElement(
    RiggingObject_Interface* element, int index, double& weight, Point& centreOfGravity, QStringList& traceLines) const
{
    if (!element || !Tracing(m_application, List(MainArray_Interface::RiggingListCurrent)))
        return;
    const Point cog = element->GetCenterOfGravity();
    const Point mount = element->GetMountingPoint();
    QStringList fields{QString::number(index), element->GetName()};
    // The order must match the header line: index and name are followed by eleven values, thirteen
    // columns in all. The first three and the weight come from the caller's totals, the others
    // from this element.
    for (double value : {centreOfGravity.x(), centreOfGravity.y(), centreOfGravity.z(), cog.x(), cog.y(), cog.z(),
             mount.x(), mount.y(), mount.z(), element->GetVerticalAngle(), weight})
        fields.append(QStringLiteral("%1").arg(value));
    traceLines.append(fields.join(QLatin1Char(';')));
}

void StackedVerticalArrayMechanics::TraceStackedArrayStability(
    double frontAngle, double rearAngle, bool stable, QStringList& traceLines) const
{
    if (!Tracing(m_application, List(MainArray_Interface::RiggingListCurrent)))
        return;
    // Drops earlier lines, so a caller that passes the same list to the mechanics and the
    // stability check keeps only the later trace.
    traceLines.clear();
    traceLines.append(QStringLiteral("Config file: %1").arg(QStringLiteral("Stability.config")));
    traceLines.append(QStringLiteral("FrontAngle;RearAngle;Stablity"));
    traceLines.append(QStringLiteral("%1;%2;%3").arg(frontAngle).arg(rearAngle).arg(stable ? 1 : 0));
}
