#pragma once

#include "Venue/Data/AbstractPlane.h"
#include "Venue/Data/RingSegment.h"

#include <QList>

// The arc segment: the part of a ring between an inner and an outer
// elliptic edge centred on the element origin (semi-axis A along local x,
// B along local y, each edge at its own height), from the start span angle
// over the span angle. Its listening planes are four-point pieces whose
// chords stay within 1 m of the curves. Angles in degrees, lengths in
// metres.
class CircularPlane : public AbstractPlane
{
    Q_OBJECT

public:
    CircularPlane(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~CircularPlane() override;

    CircularPlane& operator=(const CircularPlane& other);

    double GetInnerRadiusA() const { return m_innerRadiusA; }
    double GetInnerRadiusB() const { return m_innerRadiusB; }
    double GetOuterRadiusA() const { return m_outerRadiusA; }
    double GetOuterRadiusB() const { return m_outerRadiusB; }
    double GetSpanAngle() const { return m_spanAngle; }
    double GetStartSpanAngle() const { return m_startSpanAngle; }
    double GetInnerZ() const { return m_innerZ; }
    double GetOuterZ() const { return m_outerZ; }
    void SetInnerRadiusA(double value);
    void SetInnerRadiusB(double value);
    void SetOuterRadiusA(double value);
    void SetOuterRadiusB(double value);
    // 360 stays 360, anything else is reduced into [0, 360).
    void SetSpanAngle(double value);
    void SetStartSpanAngle(double value);
    void SetInnerZ(double value);
    void SetOuterZ(double value);

    // The four corners of the whole segment in the parent's frame: inner
    // and outer edge at the end angle, outer and inner edge at the start.
    QList<Point> GetPoints() const override;
    // Parameter angle of the ellipse point on the ray at a polar angle.
    static double CalculateTheta(double angle, double a, double b);
    static Point CalculatePointAtAngle(double a, double b, double angle, double z);

    void MapToGlobal() override;
    using RoomObject::MapToGlobal;
    bool Read(const QDomElement& element, int version) override;
    bool Read(const QString& connectionName, SharedSelects& selects) override;
    bool Write(QDomElement& element) const override;
    unsigned long long Write(const QString& connectionName) override;
    void Calculate() override;
    void MirrorAtXZPlane() override;
    void MirrorAtYZPlane() override;

    bool PrepareDbSelectQuery(QSqlQuery& query, unsigned long long id) const;

private:
    void SetValue(double& field, double value);

    double m_innerRadiusA = 20.0;
    double m_innerRadiusB = 20.0;
    double m_outerRadiusA = 50.0;
    double m_outerRadiusB = 50.0;
    double m_spanAngle = 45.0;
    double m_startSpanAngle = 337.5;
    double m_innerZ = 0.0;
    double m_outerZ = 0.0;
    QList<Point> m_points{Point(), Point(), Point(), Point()};
};
