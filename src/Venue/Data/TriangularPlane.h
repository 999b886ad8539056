#pragma once

#include "Venue/Data/AbstractPlane.h"

#include <QList>

// A plane through three freely placed corners in its own frame (metres);
// P1 is the element's origin. Its listening plane holds P1, P2, P3 and P1
// again in venue coordinates.
class TriangularPlane : public AbstractPlane
{
    Q_OBJECT

public:
    TriangularPlane(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~TriangularPlane() override;

    TriangularPlane& operator=(const TriangularPlane& other);

    QList<Point> GetPoints() const override;
    void SetPoints(const QList<Point>& points);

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

private:
    void MirrorPoints();
    // Points stored in venue coordinates (older project files) into the
    // element's frame with P1 as origin.
    void TakeGlobalPoints();

    QList<Point> m_points{Point(0.0, 0.0, 0.0), Point(10.0, 10.0, 0.0), Point(10.0, -10.0, 0.0)};
};
