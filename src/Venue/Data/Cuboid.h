#pragma once

#include "Venue/Data/RoomObject.h"

#include <QList>

// A box-shaped obstacle: length along local x from 0 to L, width across
// local y from -W/2 to +W/2, height from 0 to H (metres); the origin is
// the middle of the bottom edge of the x = 0 end. Its eight corners (own
// coordinates) are what it stores; its six faces are its listening planes
// in venue coordinates.
class Cuboid : public RoomObject
{
    Q_OBJECT

public:
    Cuboid(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~Cuboid() override;

    Cuboid& operator=(const Cuboid& other);

    double GetLength() const;
    double GetWidth() const;
    double GetHeight() const;
    // Each bounded by the venue's x range.
    void SetLength(double length);
    void SetWidth(double width);
    void SetHeight(double height);
    // (length, width, height).
    Point GetDimension() const;
    void CalculateFromDimension();
    double GetHeightOfLowestEdge() const;
    QList<Point> GetPoints() const;

    // All three rotations and the origin of the element and its groups, no
    // scale.
    Point MapToGlobal(const Point& point) const override;
    void MapToGlobal() override;
    bool HasNoSize() const override;
    bool Read(const QDomElement& element, int version) override;
    bool Read(const QString& connectionName, SharedSelects& selects) override;
    bool Write(QDomElement& element) const override;
    unsigned long long Write(const QString& connectionName) override;
    void Calculate() override;
    void MirrorAtXZPlane() override;
    void MirrorAtYZPlane() override;

    bool PrepareDbSelectQuery(QSqlQuery& query, unsigned long long id) const;
    // An "Obstacle" element of the oldest project format; second selects
    // the mirrored cuboid of a pair. Always true.
    bool ReadCuboid(const QDomElement& element, bool second);

private:
    void SetDimensionValue(int axis, double value);

    Point m_dimension{10.0, 10.0, 10.0};
    QList<Point> m_corners;
    double m_heightOfLowestEdge = 0.0;
};
