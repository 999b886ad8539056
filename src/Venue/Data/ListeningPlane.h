#pragma once

#include "Utility/Data/Point.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QSharedPointer>
#include <QString>

class Plane;
class QDomElement;

namespace kelvon
{
namespace Venue
{

// Stored as the integer "Shape"; files of the oldest venue format store
// LegacyObstacleCuboid, which is read as Cuboid.
enum RoomObjectType : int
{
    Trapezoidal = 1,
    Circular = 2,
    Ellipsoidal = 3,
    Cuboid = 4,
    Group = 5,
    Triangular = 6,
    LegacyObstacleCuboid = 100
};

enum PlaneType : int
{
    Listening = 1,
    Obstacle = 2,
    EarlyReflectionsArea = 3,
    HouseKeeping = 4,
    PositioningArea = 5
};

} // namespace Venue
} // namespace kelvon

// One flat polygon of the venue in venue coordinates (metres), as the
// acoustics, the aiming, the maps and the diagrams read it. Every venue
// element turns its parameters into such planes and rebuilds them after a
// change; readers hold them through QSharedPointer, so a list taken by a
// render thread keeps its planes alive. Besides the floor polygon the plane
// keeps a copy raised by the listener height.
//
// No lock: the owner changes a plane on the GUI thread only, and render
// threads read planes they hold while the venue is stopped for them.
class ListeningPlane : public QObject
{
    Q_OBJECT

public:
    explicit ListeningPlane(QObject* parent = nullptr);
    ~ListeningPlane() override;

    // Copies every field, emits nothing.
    ListeningPlane& operator=(const ListeningPlane& other);

    bool GetEnabled() const;
    void SetEnabled(bool enabled);
    bool GetTransparent() const;
    void SetTransparent(bool transparent);
    // Written by Validate: true while the polygon has no area.
    bool HasNoSize() const;

    // raised: the points lifted by the listener height.
    QList<Point> GetPoints(bool raised) const;
    // A list whose points all agree with the current ones within 0.001 m
    // changes nothing.
    void SetPoints(const QList<Point>& points);
    // Decides whether the polygon has an area and writes its local frame
    // (first edge direction, unit normal, in-plane perpendicular).
    void Validate();
    QList<Point> GetVectors() const;

    // Metres above the floor polygon. Planes of the obstacle and
    // house-keeping types refuse heights above 0.01 m.
    virtual double GetListenerHeight() const;
    void SetListenerHeight(double height);

    QColor GetColor() const;
    void SetColor(const QColor& color);
    QColor GetPrintColor() const;
    void SetPrintColor(const QColor& color);
    QString GetName() const;
    void SetName(const QString& name);
    kelvon::Venue::PlaneType GetPlaneType() const;
    // Obstacle and house-keeping planes drop their listener height to 0.
    void SetPlaneType(kelvon::Venue::PlaneType type);
    unsigned long long GetRoomObjectId() const;
    void SetRoomObjectId(unsigned long long id);

    // The plane through the first three points; the default plane for
    // fewer.
    Plane GetPlane() const;
    // Where the section plane cuts the outline, from the cut nearest to the
    // venue origin to the farthest; none for a disabled plane.
    virtual QList<Point> CalculateAimingPoints(const Plane& sectionPlane) const;
    // Points every 0.2 m between consecutive aiming points, at listener
    // height.
    virtual QList<Point> CalculateListeningPoints(const Plane& sectionPlane) const;

    // Top view (x, y) and side view (x, z) of the floor points.
    QRectF GetBoundingRectZ() const;
    QRectF GetBoundingRectY() const;

    // Whether the half-line from origin along direction meets the polygon
    // (its first four points, tested as two triangles); raised selects the
    // lifted polygon. hit is meaningful only on true.
    bool Intersects(const Point& origin, const Point& direction, Point& hit, bool raised) const;
    // The same test on four corners (the triangles c0 c1 c2, then c3 c0 c2):
    // the one test of a polygon, which the hidden-path index makes too.
    static bool IntersectsQuad(const Point& origin, const Point& direction, const Point& c0, const Point& c1,
        const Point& c2, const Point& c3, Point& hit);
    static bool IntersectsTriangle(
        const Point& origin, const Point& direction, const Point& t0, const Point& t1, const Point& t2, Point& hit);
    // The box of every hit IntersectsTriangle may report, widened into
    // low and high: the triangle grown in its own plane by the edge
    // parameters' tolerance (twice over, for the rounding of the solve).
    // A hit lies on the triangle's plane, so a box around a level plane
    // stays level however large the plane is.
    static void WidenByTriangleHits(const Point& t0, const Point& t1, const Point& t2, double low[3], double high[3]);
    // True when one of the planes' floor polygons lies on the path from
    // the source to the listening point; a hit at the listening point
    // itself does not hide it. Every plane is tested: the venue's queries
    // ask its index (HiddenPathIndex), which answers as this does.
    static bool HidesPath(
        const QList<QSharedPointer<ListeningPlane>>& planes, const Point& listeningPoint, const Point& source);

    // The listening-plane element of the older XML project format.
    bool Read(const QDomElement& element);
    bool Write(QDomElement& element) const;

signals:
    // Before the geometry, type or switches change (GUI thread), so that a
    // thread that reads the plane can be stopped first.
    void AboutToChange();
    void Changed();

private:
    bool m_enabled = true;
    bool m_transparent = false;
    bool m_hasNoSize = true;
    QList<Point> m_points;
    QList<Point> m_raisedPoints;
    double m_listenerHeight = 0.0;
    QColor m_color;
    QColor m_printColor;
    QString m_name;
    kelvon::Venue::PlaneType m_planeType = kelvon::Venue::Listening;
    unsigned long long m_roomObjectId = 0;
    QList<Point> m_vectors;
};
