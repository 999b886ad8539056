/*
 * Builds the top-to-bottom list of a vertically hung array and walks down it, placing each part at
 * the connection point of the one before. CalculateCompressionMechanics then adds the grab link to
 * the running sums. It has to follow CalculateRiggingMechanics when both share the same variables,
 * because that method resets weight and centre of gravity.
 */
#include "Mechanics/Controller/FlownVerticalArrayMechanics.h"

#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Mechanics/Data/RiggingHardwareDescriptor_Interface.h"

#include <QVariantMap>

#include <cmath>

void FlownVerticalArrayMechanics::CalculateRiggingList(const MainArray_Interface::RiggingHardwareElements& elements,
    const QList<QSharedPointer<Loudspeaker>>& cabinets, QObject* series, Trevalo::Mounting, bool compressionMode, bool)
{
    QList<QSharedPointer<QObject>>& list = List(MainArray_Interface::RiggingListCurrent);
    list.clear();
    if (!elements.flyingFrame)
        return;
    list.append(elements.flyingFrame);
    AppendCabinets(list, cabinets, elements.frameBetweenSubsAndTops, SeriesNeedsFrameBetweenSubsAndTops(series),
        /*frameOnce=*/false);
    if (elements.compressionFrame)
    {
        if (compressionMode)
            list.append(elements.compressionFrame);
        else
            elements.compressionFrame->SetUniqueId(0);
    }
    ChainRiggingList(list);
}

void FlownVerticalArrayMechanics::CalculateRiggingMechanics(bool currentList, double verticalAngle,
    double horizontalAngle, const QSharedPointer<RiggingHardware>&, const Point& origin, QObject*, double& weight,
    Point& centreOfGravity, Trevalo::Mounting mounting, QStringList&, bool) const
{
    weight = 0.0;
    centreOfGravity = Point();
    Point p(origin.x(), origin.y(), origin.z());
    double angle = verticalAngle;
    const auto listId =
        currentList ? MainArray_Interface::RiggingListCurrent : MainArray_Interface::RiggingListZeroDegrees;
    for (const QSharedPointer<QObject>& object : List(listId))
    {
        auto* element = object ? qobject_cast<RiggingObject_Interface*>(object.data()) : nullptr;
        if (!element)
            continue;
        element->CheckSplayAngle(true);
        // Splays add up on the way down, each tilting its part further than the one above: a
        // vertical angle of 5 with splays 0, 2 and 3 gives 5, 3 and 0 degrees.
        angle -= element->GetSplayAngle(false);
        PlaceElement(element, p, angle, horizontalAngle, mounting, weight, centreOfGravity);
        const Point connection = element->GetConnectionPoint();
        p = Point(connection.x(), connection.y(), connection.z());
    }
}

void FlownVerticalArrayMechanics::CalculateCompressionMechanics(bool currentList, RiggingHardware* topFrame,
    RiggingHardware* compressionFrame, double& weight, Point& centreOfGravity, CompressionGrabLinkData& grabLink,
    double topCabinetHeight)
{
    if (!topFrame || !compressionFrame)
        return;
    auto* descriptor = compressionFrame->GetDescriptor()
        ? qobject_cast<RiggingHardwareDescriptor_Interface*>(compressionFrame->GetDescriptor())
        : nullptr;
    if (!descriptor)
        return;
    // A key absent from the map reads as 0, so incomplete data yields zero lengths or weight, not
    // an error.
    const QVariantMap set = descriptor->GetCompressionSetMap().toMap();
    const Point top = topFrame->GetCompressionPullPoint();
    const Point bottom = compressionFrame->GetCompressionPullPoint();
    const Point pullTop(top.x(), top.y(), top.z());
    const Point between = Point(bottom.x(), bottom.y(), bottom.z()) - pullTop;
    const double distance = between.Length();
    // Coinciding pull points have no direction; the zero vector is kept to avoid dividing by 0.
    const Point direction = distance > 0.0 ? between / distance : between;
    const double linkWeight = set.value(QStringLiteral("weight")).toDouble();
    if (currentList)
    {
        const double minLength = set.value(QStringLiteral("minLength")).toDouble() / 1000.0;
        const double maxChain = set.value(QStringLiteral("maxChainLength")).toDouble() / 1000.0;
        // The link spans the gap between the pull points, but no more than the longest chain plus
        // its own minimum length. With 0.5 m minimum and 5 m of chain, a gap of 4 m needs 3.5 m of
        // chain, while a gap of 6 m is cut to a reach of 5.5 m and uses all 5 m.
        const double reach = std::min(distance, maxChain + minLength);
        grabLink.chainLength = reach - minLength;
        const double frameHeight = topFrame->GetSize().height();
        const double pullZ = topFrame->GetLocalCompressionPullPoint().z();
        grabLink.loudspeakerNumber = 0.0;
        grabLink.position = pullTop + direction * grabLink.chainLength;
        weight += linkWeight;
        // Adds position times weight, so centreOfGravity is a weighted sum at this stage, not yet
        // a point.
        centreOfGravity += grabLink.position * linkWeight;
        const double minGrab = set.value(QStringLiteral("minGrabDistanceToBeam")).toDouble() / 1000.0;
        // The number tells how many cabinet heights below the frame the link sits, fractions
        // included: 3.5 m of chain, a frame height of 0.3, a pull point z of -0.1 and cabinets of
        // 0.4 m give (3.5 - 0.2) / 0.4 = 8.25. It stays 0 when the link is too close to the beam
        // or the cabinet height is unknown.
        if (topCabinetHeight > 0.0 && reach > minLength + minGrab)
            grabLink.loudspeakerNumber = (grabLink.chainLength - (frameHeight + pullZ)) / topCabinetHeight;
    }
    else
    {
        // Only the direction is new here: the chain keeps the length found in the current-list
        // pass, and the loudspeaker number is left alone.
        grabLink.positionZeroDegrees = pullTop + direction * grabLink.chainLength;
        weight += linkWeight;
        centreOfGravity += grabLink.positionZeroDegrees * linkWeight;
    }
}

Size FlownVerticalArrayMechanics::CalculateSize(
    const Point& origin, double horizontalAngle, double& heightOfLowestEdge) const
{
    return MeasureHangingArray(origin, horizontalAngle, heightOfLowestEdge);
}

bool FlownVerticalArrayMechanics::CalculateStability(const Point&, double, const Point&, QStringList&) const
{
    return true;
}
