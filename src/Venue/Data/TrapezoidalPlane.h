#pragma once

#include "Venue/Data/AbstractPlane.h"

#include <QList>

// The quadrangular plane: its shape is a set of dimensions in its own
// frame (metres) from which the corners P1 front left, P2 back left, P3
// back right and P4 front right follow; its one listening plane carries
// them in venue coordinates. Positioning and early-reflections areas must
// be rectangular.
class TrapezoidalPlane : public AbstractPlane
{
    Q_OBJECT

public:
    TrapezoidalPlane(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~TrapezoidalPlane() override;

    TrapezoidalPlane& operator=(const TrapezoidalPlane& other);

    double GetFrontWidth() const;
    double GetBackWidth() const;
    // Re-centre the edge on the local x axis.
    void SetFrontWidth(double width);
    void SetBackWidth(double width);
    double GetFrontZ() const;
    void SetFrontZ(double z);
    double GetBackZ() const;
    void SetBackZ(double z);
    double GetFrontDist() const;
    void SetFrontDist(double distance);
    double GetBackDist() const;
    void SetBackDist(double distance);
    double GetFrontLeft() const { return m_frontLeft; }
    double GetFrontRight() const { return m_frontRight; }
    double GetBackLeft() const { return m_backLeft; }
    double GetBackRight() const { return m_backRight; }

    // With an empty list the element itself is tested.
    bool IsRectangular(const QList<Point>& points) const;
    // Local corner points as last calculated.
    QList<Point> GetPoints() const override;
    // New corners in local coordinates; a restricted area refuses a shape
    // that is not rectangular.
    void SetPoints(const QList<Point>& points);
    // Origin, rotation and dimensions from the stored corner points (given
    // in venue coordinates when pointsAreGlobal).
    void CalculateFromPoints(bool pointsAreGlobal);
    // True when the shape may change; tells the user otherwise.
    bool TransformationRestrictionMessage();

    void SetPlaneType(kelvon::Venue::PlaneType type) override;
    void MapToGlobal() override;
    using RoomObject::MapToGlobal;
    bool Read(const QDomElement& element, int version) override;
    bool Read(const QString& connectionName, SharedSelects& selects) override;
    bool Write(QDomElement& element) const override;
    unsigned long long Write(const QString& connectionName) override;
    void Calculate() override;
    QRectF GetBoundingRectY() const override;
    void MirrorAtXZPlane() override;
    void MirrorAtYZPlane() override;

    bool PrepareDbSelectQuery(QSqlQuery& query, quint64 id) const;
    // The children "P1" to "P4"; always four points.
    void ExtractPointsFromDom(const QDomElement& element);
    // A "ListeningPlane" element of the oldest project format, into an
    // element of the fixed legacy room (rotation 0, 90 or -90).
    bool ReadListeningPlane(const QDomElement& element);

private:
    void SwapSides();
    void MirrorInGroup(bool atYz);
    void SetWidth(double width, bool front);

    double m_frontLeft = 5.0;
    double m_frontRight = 5.0;
    double m_backLeft = 5.0;
    double m_backRight = 5.0;
    double m_frontZ = 0.0;
    double m_frontLeftOffset = 0.0;
    double m_frontRightOffset = 0.0;
    double m_backZ = 0.0;
    double m_backLeftOffset = 0.0;
    double m_backRightOffset = 0.0;
    double m_frontDist = 0.0;
    double m_backDist = 10.0;
    QList<Point> m_points;
    // Set while a width setter hands the same width to its twin, so the
    // exchange of a restricted area ends after one call back.
    bool m_equalisingWidths = false;
};
