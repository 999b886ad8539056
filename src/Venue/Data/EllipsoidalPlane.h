#pragma once

#include "Venue/Data/AbstractPlane.h"

#include <QList>
#include <QPolygonF>

// The superelliptic plane: the part of a ring between an inner and an
// outer edge |x/A|^N + |y/B|^N = 1 centred on the element origin, from the
// start angle over the span, each edge with its own exponent and height.
// Its listening planes keep their chords within 0.5 m of the curves.
// Angles in degrees, lengths in metres.
class EllipsoidalPlane : public AbstractPlane
{
    Q_OBJECT

public:
    // Exponents of the setters; values read from files are held to them
    // too, since the edge formula degenerates outside.
    static constexpr double MinimumExponent = 2.0;
    static constexpr double MaximumExponent = 20.0;

    EllipsoidalPlane(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~EllipsoidalPlane() override;

    EllipsoidalPlane& operator=(const EllipsoidalPlane& other);

    double GetStartAngle() const { return m_startAngle; }
    double GetSpanAngle() const { return m_spanAngle; }
    double GetInnerA() const { return m_innerA; }
    double GetInnerB() const { return m_innerB; }
    double GetInnerN() const { return m_innerN; }
    double GetInnerZ() const { return m_innerZ; }
    double GetOuterA() const { return m_outerA; }
    double GetOuterB() const { return m_outerB; }
    double GetOuterN() const { return m_outerN; }
    double GetOuterZ() const { return m_outerZ; }
    void SetStartAngle(double value);
    void SetSpanAngle(double value);
    void SetInnerA(double value);
    void SetInnerB(double value);
    void SetInnerN(double value);
    void SetInnerZ(double value);
    void SetOuterA(double value);
    void SetOuterB(double value);
    void SetOuterN(double value);
    void SetOuterZ(double value);
    // All ten with one recalculation (the arena-measurement tool); heights
    // and radii are not held to the venue bounds here.
    void SetAllParameters(double startAngle, double spanAngle, double innerA, double innerB, double innerN,
        double innerZ, double outerA, double outerB, double outerN, double outerZ);

    QList<Point> GetPoints() const override;
    static double CalculateTheta(double angle, double a, double b, double n);
    static Point CalculatePointAtAngle(double a, double b, double n, double angle, double z);
    // The closed outline in venue x/y: the outer edge from the end to the
    // start angle, then the inner edge back.
    QPolygonF GetPolygon() const;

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
    void ClampReadExponents();

    double m_startAngle = 0.0;
    double m_spanAngle = 360.0;
    double m_innerA = 30.0;
    double m_innerB = 20.0;
    double m_innerN = 2.0;
    double m_innerZ = 0.0;
    double m_outerA = 50.0;
    double m_outerB = 30.0;
    double m_outerN = 2.0;
    double m_outerZ = 0.0;
    QList<Point> m_points{Point(), Point(), Point(), Point()};
};
