#pragma once

#include "Common/Controller/Common.h"
#include "Mechanics/Data/MainArray_Interface.h"
#include "Utility/Data/Point.h"
#include "Utility/Data/Size.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <QVariant>

class ApplicationExtended_Interface;
class Loudspeaker;
class LoudspeakerSeries_Interface;
class ProjectServiceProvider_Interface;
class RiggingHardware;
class RiggingObject_Interface;

// The mechanics of one main array for one mounting: its rigging chains,
// the placement of every element, weight, centre of gravity, size,
// stability, pick-point loads and load limits. GUI thread only.
//
// Lengths and coordinates in metres (world, z up), weights in kilograms,
// forces in newtons, angles in degrees, load limits in per cent of the
// permitted load. A value that cannot be computed (a zero lever, a zero
// breaking load, pick points that coincide) is -1, never inf or NaN.
class MainArrayMechanics : public QObject
{
    Q_OBJECT

public:
    struct CompressionGrabLinkData
    {
        // Metres from the top frame's pull point to the grab point.
        double chainLength = 0.0;
        Point position;
        Point positionZeroDegrees;
        // Top-cabinet heights below the top frame that the link reaches.
        double loudspeakerNumber = 0.0;
    };

    static constexpr double Gravity = 9.81;

    MainArrayMechanics(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& services, QObject* parent = nullptr);
    ~MainArrayMechanics() override;
    // Application and services; the zero-degrees list is released and
    // emptied, the current list kept.
    MainArrayMechanics& operator=(const MainArrayMechanics& other);

    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& services);
    QList<QSharedPointer<QObject>> GetRiggingObjects(MainArray_Interface::RiggingList list) const;
    void ClearRiggingListUniqueIds(MainArray_Interface::RiggingList list);
    void ClearRiggingList(MainArray_Interface::RiggingList list);
    // Copies of the current list with all splay and vertical angles 0.
    void CalculateRiggingListZeroDegrees(
        quint64 sourceGroupId, MainArray_Interface::RiggingHardwareElements& zeroElements);

    // Kilograms on the frame's front and rear pick point; -1 for an empty
    // list or a centre of gravity outside the pick points.
    void CalculateFrontAndRearLoads(double& frontLoad, double& rearLoad, bool compressionMode, bool currentState,
        QObject* compressionFrameDescriptor, const Point& compressionSetPosition,
        const QSharedPointer<RiggingHardware>& flyingFrame) const;
    // The lever rule in the horizontal plane. Both loads are -1 when the
    // centre of gravity lies outside the pick points or the two pick points
    // coincide horizontally.
    static void CalculateFrontAndRearLoad(const Point& frontPickpoint, const Point& rearPickpoint,
        const Point& centreOfGravity, double weight, double& frontLoad, double& rearLoad);
    // The pick point of the flying adapter above the tops' centre of
    // gravity; position in metres, hole counted from 1 in half steps.
    static void CalculateFlyingAdapterPickpoint(QSharedPointer<RiggingHardware> flyingAdapter,
        const QList<QSharedPointer<Loudspeaker>>& topCabinets, bool& valid, double& position, double& hole);

    // A map with "loadLimit" and "loadLimitBGV" (and, from a plug-in, the
    // compression-mode keys); -1 for a limit that cannot be computed.
    virtual QVariant CalculateLoadLimits(QObject* series, const QSharedPointer<RiggingHardware>& flyingFrame,
        QObject* mainArray, double horizontalAngle, double weight);
    virtual void CalculateRiggingList(const MainArray_Interface::RiggingHardwareElements& elements,
        const QList<QSharedPointer<Loudspeaker>>& cabinets, QObject* series, Trevalo::Mounting mounting,
        bool compressionMode, bool customRigging) = 0;
    // weight and centreOfGravity return the sums of w and w times c; the
    // caller divides.
    virtual void CalculateRiggingMechanics(bool currentList, double verticalAngle, double horizontalAngle,
        const QSharedPointer<RiggingHardware>& topElement, const Point& origin, QObject* series, double& weight,
        Point& centreOfGravity, Trevalo::Mounting mounting, QStringList& traceLines, bool reverseOrder) const = 0;
    // Depth, width and height in aiming coordinates; the height runs from
    // the array's lowest to its highest point.
    virtual Size CalculateSize(const Point& origin, double horizontalAngle, double& heightOfLowestEdge) const = 0;
    virtual bool CalculateStability(
        const Point& centreOfGravity, double horizontalAngle, const Point& origin, QStringList& traceLines) const = 0;

protected:
    QList<QSharedPointer<QObject>>& List(MainArray_Interface::RiggingList list);
    const QList<QSharedPointer<QObject>>& List(MainArray_Interface::RiggingList list) const;
    // Links every element to the one before and after it.
    static void ChainRiggingList(const QList<QSharedPointer<QObject>>& list);
    static bool ContainsObject(const QList<QSharedPointer<QObject>>& list, const QObject* object);
    // The previous cabinet is a plain subwoofer and this one a top.
    static bool IsSubToTopStep(const Loudspeaker& previous, const Loudspeaker& current);
    static bool SeriesNeedsFrameBetweenSubsAndTops(QObject* series);
    // Null for a null object or one that is no loudspeaker series.
    static LoudspeakerSeries_Interface* SeriesOf(QObject* series);
    // The size of a flown array; its lowest edge is the lower of the origin
    // and the array's lowest point.
    Size MeasureHangingArray(const Point& origin, double horizontalAngle, double& heightOfLowestEdge) const;
    // Appends the cabinets in order and, where a top follows a plain
    // subwoofer, the frame between them when the series needs it (once
    // only when asked); an unused frame gets the unique id 0.
    static void AppendCabinets(QList<QSharedPointer<QObject>>& list, const QList<QSharedPointer<Loudspeaker>>& cabinets,
        const QSharedPointer<RiggingHardware>& frame, bool seriesNeedsFrame, bool frameOnce);
    // Places the element and adds it to the two sums.
    static void PlaceElement(RiggingObject_Interface* element, const Point& mountingPoint, double verticalAngle,
        double horizontalAngle, Trevalo::Mounting mounting, double& weight, Point& centreOfGravity);
    // The box of the 3D views in aiming coordinates: x and y include the
    // aiming origin, z only the points themselves. lowestPoint, when
    // given, receives the lowest z; it is left alone without points.
    Size MeasureCurrentList(const Point& origin, double horizontalAngle, double* lowestPoint) const;
    // The side-by-side placement of the horizontal mountings: pivots
    // counted from the middle; start is where the middle is placed.
    static void PlaceSideBySide(const QList<QSharedPointer<Loudspeaker>>& cabinets, Point start,
        const Point& frameOffset, double verticalAngle, double horizontalAngle, Trevalo::Mounting mounting,
        double& weight, Point& centreOfGravity);
    // The cabinets of the current list, reversed on request.
    QList<QSharedPointer<Loudspeaker>> CabinetsOfCurrentList(bool reverseOrder) const;

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_services;

private:
    QList<QSharedPointer<QObject>> m_riggingLists[2];
};
