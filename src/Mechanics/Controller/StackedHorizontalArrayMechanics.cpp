/*
 * Builds the rigging list for an array whose cabinets stand side by side, then places and measures
 * what is in it. The list is the shared state: it has to be filled before the mechanics pass walks
 * it, and the size is taken from the same list afterwards. A null series ends both the build and
 * the mechanics pass early.
 */
#include "Mechanics/Controller/StackedHorizontalArrayMechanics.h"

#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Controller/RiggingHardware.h"

void StackedHorizontalArrayMechanics::CalculateRiggingList(const MainArray_Interface::RiggingHardwareElements& elements,
    const QList<QSharedPointer<Loudspeaker>>& cabinets, QObject* seriesObject, Trevalo::Mounting, bool,
    bool customRigging)
{
    QList<QSharedPointer<QObject>>& list = List(MainArray_Interface::RiggingListCurrent);
    // Cleared ahead of the series check, so a null series leaves an empty list and not the
    // previous array's parts.
    list.clear();
    LoudspeakerSeries_Interface* series = SeriesOf(seriesObject);
    if (!series)
        return;
    if (elements.flyingFrame && !cabinets.isEmpty() && cabinets.first())
    {
        const QList<QObject*> standFirst =
            series->GetNextRiggingObjectDescriptors(QString(), nullptr, Trevalo::MountingStacked, 0, 0, customRigging);
        // The frame is added only if both tests hold: the first cabinet's descriptor is not among
        // those the series offers with no predecessor, and the series needs an adapter for this
        // mounting.
        if (!standFirst.contains(cabinets.first()->GetDescriptor())
            && series->NeedsFlyingAdapter(Trevalo::MountingStackedHorizontal))
            list.append(elements.flyingFrame);
    }
    // One physical frame between subwoofers and tops: it stands, and
    // weighs, once.
    AppendCabinets(list, cabinets, elements.frameBetweenSubsAndTops, series->NeedsFrameBetweenSubsAndTops(),
        /*frameOnce=*/true);
    ChainRiggingList(list);
}

void StackedHorizontalArrayMechanics::CalculateRiggingMechanics(bool, double verticalAngle, double horizontalAngle,
    const QSharedPointer<RiggingHardware>& topElement, const Point& origin, QObject* seriesObject, double& weight,
    Point& centreOfGravity, Trevalo::Mounting, QStringList&, bool reverseOrder) const
{
    constexpr Trevalo::Mounting mounting = Trevalo::MountingStackedHorizontal;
    const Point p(origin.x(), origin.y(), origin.z());
    // Both results are reset before the early return, so callers never keep values from an earlier
    // pass.
    weight = 0.0;
    centreOfGravity = Point();
    LoudspeakerSeries_Interface* series = SeriesOf(seriesObject);
    if (!series)
        return;
    const QList<QSharedPointer<QObject>>& list = List(MainArray_Interface::RiggingListCurrent);
    // Every rigging part of the list stands at the origin, weighed once:
    // the frame under the array where the series needs it, and the frame
    // between subwoofers and tops.
    for (const QSharedPointer<QObject>& object : list)
    {
        // The cast gives null for cabinets, which are placed together after this loop.
        auto* hardware = qobject_cast<RiggingHardware*>(object.data());
        if (!hardware)
            continue;
        // Without a needed adapter, the top element is neither placed nor weighed, even if listed.
        if (hardware == topElement.data() && !series->NeedsFlyingAdapter(mounting))
            continue;
        PlaceElement(hardware, p, verticalAngle, horizontalAngle, mounting, weight, centreOfGravity);
    }
    PlaceSideBySide(CabinetsOfCurrentList(reverseOrder), p, Point(), verticalAngle, horizontalAngle, mounting, weight,
        centreOfGravity);
}

Size StackedHorizontalArrayMechanics::CalculateSize(
    const Point& origin, double horizontalAngle, double& heightOfLowestEdge) const
{
    heightOfLowestEdge = 0.0;
    for (const QSharedPointer<QObject>& object : List(MainArray_Interface::RiggingListCurrent))
    {
        if (auto* cabinet = qobject_cast<Loudspeaker*>(object.data()))
        {
            // The first cabinet in list order decides the height; with no cabinet it stays 0.
            heightOfLowestEdge = cabinet->GetConnectionPoint().z();
            break;
        }
    }
    return MeasureCurrentList(origin, horizontalAngle, nullptr);
}

bool StackedHorizontalArrayMechanics::CalculateStability(const Point&, double, const Point&, QStringList&) const
{
    // Reports stable for any input and leaves the string list untouched.
    return true;
}
