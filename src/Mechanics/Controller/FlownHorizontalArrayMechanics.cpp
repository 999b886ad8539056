/*
 * Builds the list of parts for an array hung side by side and places them in space.
 * CalculateRiggingList must run first, since CalculateRiggingMechanics reads the current list it
 * fills. The frame is placed at the origin, other hardware at its connection point, and the
 * cabinets side by side from there, all feeding the same weight and centre of gravity.
 */
#include "Mechanics/Controller/FlownHorizontalArrayMechanics.h"

#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Mechanics/Data/RiggingHardwareDescriptor_Interface.h"

void FlownHorizontalArrayMechanics::CalculateRiggingList(const MainArray_Interface::RiggingHardwareElements& elements,
    const QList<QSharedPointer<Loudspeaker>>& cabinets, QObject* series, Trevalo::Mounting, bool, bool)
{
    QList<QSharedPointer<QObject>>& list = List(MainArray_Interface::RiggingListCurrent);
    // Clearing comes before the frame test, so without a frame the list ends up empty instead of
    // keeping old parts.
    list.clear();
    if (!elements.flyingFrame)
        return;
    list.append(elements.flyingFrame);
    // One physical frame between subwoofers and tops: it hangs, and weighs,
    // once.
    AppendCabinets(list, cabinets, elements.frameBetweenSubsAndTops, SeriesNeedsFrameBetweenSubsAndTops(series),
        /*frameOnce=*/true);
    ChainRiggingList(list);
}

void FlownHorizontalArrayMechanics::CalculateRiggingMechanics(bool, double verticalAngle, double horizontalAngle,
    const QSharedPointer<RiggingHardware>& topElement, const Point& origin, QObject*, double& weight,
    Point& centreOfGravity, Trevalo::Mounting, QStringList&, bool reverseOrder) const
{
    constexpr Trevalo::Mounting mounting = Trevalo::MountingFlownHorizontal;
    weight = 0.0;
    centreOfGravity = Point();
    Point p(origin.x(), origin.y(), origin.z());
    if (topElement)
    {
        PlaceElement(topElement.data(), p, verticalAngle, horizontalAngle, mounting, weight, centreOfGravity);
        // Read only after the frame has been placed; from here on p is the frame's connection
        // point instead of the origin.
        const Point connection = topElement->GetConnectionPoint();
        p = Point(connection.x(), connection.y(), connection.z());
    }
    // Any other rigging part of the list hangs at the frame's connection
    // point and is weighed once.
    for (const QSharedPointer<QObject>& object : List(MainArray_Interface::RiggingListCurrent))
    {
        // The cast gives null for entries that are not RiggingHardware. The top element is left
        // out because it was weighed above.
        auto* hardware = qobject_cast<RiggingHardware*>(object.data());
        if (hardware && hardware != topElement.data())
            PlaceElement(hardware, p, verticalAngle, horizontalAngle, mounting, weight, centreOfGravity);
    }
    const QList<QSharedPointer<Loudspeaker>> cabinets = CabinetsOfCurrentList(reverseOrder);
    if (cabinets.isEmpty())
        return;
    Point offset;
    auto* descriptor =
        topElement ? qobject_cast<RiggingHardwareDescriptor_Interface*>(topElement->GetDescriptor()) : nullptr;
    // An even count has no middle cabinet, so the pivot shifts by an offset taken from the splay
    // of the first cabinet past the middle: index 2 of four. An odd count leaves the offset as
    // constructed.
    if (descriptor && cabinets.size() % 2 == 0)
        offset = descriptor->GetConnectionPointOffset(cabinets.at(cabinets.size() / 2)->GetSplayAngle(false));
    PlaceSideBySide(cabinets, p, offset, verticalAngle, horizontalAngle, mounting, weight, centreOfGravity);
}

Size FlownHorizontalArrayMechanics::CalculateSize(
    const Point& origin, double horizontalAngle, double& heightOfLowestEdge) const
{
    return MeasureHangingArray(origin, horizontalAngle, heightOfLowestEdge);
}

bool FlownHorizontalArrayMechanics::CalculateStability(const Point&, double, const Point&, QStringList&) const
{
    return true;
}
