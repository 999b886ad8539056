#pragma once

#include "Common/Controller/Common.h"
#include "Mechanics/Data/RiggingHardware_Interface.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "Utility/Data/Point.h"
#include "Utility/Data/Size.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

class ApplicationExtended_Interface;
class ProjectServiceProvider_Interface;
class QDomElement;
class QSqlQuery;
class QTextStream;
class RiggingHardwareDescriptor_Interface;

// One placed rigging part of a main array (flying frame, frame between
// subwoofers and tops, compression frame, stacking frame, cart or flying
// adapter). It binds a descriptor of the series plug-in (not owned) and
// places the part's points in the venue: world coordinates in metres, z up,
// angles in degrees, weights in kilograms. GUI thread only; no lock.
class RiggingHardware : public QObject, public RiggingHardware_Interface, public RiggingObject_Interface
{
    Q_OBJECT
    Q_INTERFACES(RiggingHardware_Interface RiggingObject_Interface)

public:
    // The id is stored without registering it; a main array passes 0.
    RiggingHardware(quint64 uniqueId, ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& services, QObject* parent = nullptr);
    ~RiggingHardware() override;
    // Descriptor, type, angles, load beam, holes, neighbours and placed
    // points; both parts then share the unique id (one more reference).
    RiggingHardware& operator=(const RiggingHardware& other);

    // Unique ids of data type rigging hardware. A changed id releases the
    // old one and registers the new one; 0 means the part is not in use.
    quint64 GetUniqueId() const;
    void SetUniqueId(quint64 id);
    // A fresh id; the id it replaces is released.
    void GenerateNewUniqueIds();
    void ClearUniqueIds();
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& services);

    // Null descriptors are allowed; binding the bound object again does
    // nothing (the type is kept).
    void SetDescriptor(QObject* descriptor, RiggingObject_Interface::RiggingObjectType type);
    QObject* GetDescriptor() const override;
    void SetRiggingObjectType(RiggingObject_Interface::RiggingObjectType type);

    // RiggingHardware_Interface and RiggingObject_Interface.
    QString GetName() const override;
    Point GetMountingPoint() const override;
    void SetMountingPoint(const Point& point) override;
    QString GetLoadBeamPosition() const override;
    QString GetLoadBeamType() const override;
    Point GetConnectionPoint() const override;
    Point GetCenterOfGravity() const override;
    Point GetCompressionPullPoint() const override;
    Size GetSize() const override;
    QList<Point> GetSideView() const override;
    QList<Point> GetTopView() const override;
    QList<Point> Get3dView() const override;
    bool HasTriangulated3dView() const override;
    QObject* GetPreviousObject() const override;
    void SetPreviousObject(QObject* object) override;
    QObject* GetNextObject() const override;
    void SetNextObject(QObject* object) override;
    double GetVerticalAngle() const override;
    double GetHorizontalAngle() const override;
    double GetWeight() const override;
    // On a cart the angle is limited to the descriptor's tilt range and
    // snapped to its step.
    void SetVerticalAngle(double degrees) override;
    void SetHorizontalAngle(double degrees) override;
    QList<Point> GetSplaylinks() const override;
    QVariant GetFrontLinkDescriptor() const override;
    void CalculateMechanics(Trevalo::Mounting mounting) override;
    double GetSplayAngle(bool acoustic) const override;
    void SetSplayAngle(double degrees) override;
    QString GetPartNumber() const override;
    bool CheckSplayAngle(bool fix) override;
    RiggingObjectType GetRiggingObjectType() const override;
    bool IsRiggingHardware() const override;
    bool IsLoudspeaker() const override;

    // Splay link 0 or 1 of the last mechanics pass; (0, 0, 0) otherwise.
    Point GetSplaylink(int index) const;
    void SetLoadBeamPosition(const QString& position);
    void SetLoadBeamType(const QString& type);
    // Descriptor-local points (metres) for the current load beam.
    Point GetLocalCenterOfGravity() const;
    Point GetLocalCompressionPullPoint() const;
    QVariant GetPickPointsVarientList() const;
    QList<Point> GetPickPoints() const;
    // The outline of a view ("side", "top", "3D") in local coordinates.
    QList<Point> GetView(const QString& view) const;

    bool CanUseTiltmark() const;
    double GetPickpointDistance() const;
    double GetLoadAdapterXPinholes() const;
    double GetShackleHeight() const;
    Point GetShackleHoleOffset() const;
    double GetLoadAdapterResolution() const;

    int GetFrontPickpointHole() const;
    int GetRearPickpointHole() const;
    // Clamped to the pick points; the front hole never lies behind the rear
    // one.
    void SetFrontPickpointHole(int hole);
    void SetRearPickpointHole(int hole);
    // World positions; (0, 0, 0) for a hole outside the pick points.
    Point GetFrontPickpoint() const;
    Point GetRearPickpoint() const;
    Point GetSinglePickpoint() const;
    QList<Point> GetVisiblePickPoints() const;
    // Metres: |local x| of the pick point; 0 outside the list.
    double GetPickpointPos(int hole) const;
    double GetFrontPickpointPos() const;
    double GetRearPickpointPos() const;

    // Chooses the single pick-point hole above the array's centre of
    // gravity (world coordinates).
    void SetSinglePickpointPos(const Point& centreOfGravity);
    // Fractional, counted in pick-point distances from the first pick point.
    double GetSinglePickpointHole() const;
    // Metres along the frame.
    double GetSinglePickpointPos() const;
    // The centre of gravity lies between the first and the last pick point.
    bool IsSinglePickpointValid() const;
    // World position of the fractional single hole on the line of the pick
    // points; (0, 0, 0) without pick points.
    Point GetSinglePickpointHolePosition() const;
    QString GetPickpointDescription(double hole) const;
    QString GetSinglePickpointDescription(double hole) const;

    Point MapToWorldCoordinates(const Point& local) const;

    // Storage. The row of the part in FlyingFrames: 0, -11 (no connection
    // name), -12 (database not open) or -13 (statement failed). A part
    // without id is given the smallest free one first. The loads and the
    // single pick point are the array's mechanics results, stored as given.
    int Write(const QString& connectionName, quint64 sourceGroupId, int positionIndex,
        RiggingObject_Interface::RiggingObjectType type, double singlePickPointHole, double singlePickPointPosition,
        double totalWeight, double frontPickPointWeight, double rearPickPointWeight,
        double frontPickPointWeightZeroDegrees, double rearPickPointWeightZeroDegrees);
    // Tilt, holes and load-beam position of the part's row; true also when
    // there is no row.
    bool Read(const QString& connectionName);
    // The statement of the stored table version; false for id 0 or an
    // unknown version.
    bool PrepareDbSelectQuery(QSqlQuery& query, quint64 id) const;
    // The attributes of the "FlyingFrame" element.
    bool Write(QDomElement& element) const;
    bool Read(const QDomElement& element, int version);
    // The 3D outline as DXF faces on that layer; y negated when mirrored.
    void ExportToDxf(QTextStream& stream, const QString& layer, Trevalo::Mounting mounting, bool mirror) const;

signals:
    void Modified();
    void PickpointsChanged();
    void DescriptorChanged();
    void VerticalAngleChanged(double angle);
    void MountingPointChanged();
    void LoadBeamPositionChanged();
    void LoadBeamChanged();

private:
    const RiggingHardwareDescriptor_Interface* Descriptor() const;
    // The list the single pick point is taken from.
    QList<Point> SinglePickpointList() const;
    QString MountingName() const;
    QString MountingDirection() const;
    // The first of the load-beam keys present in the map.
    QVariant LoadBeamEntry(const QVariantMap& map, bool withMountingDirection) const;
    void ConnectSignals();

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_services;
    Point m_mountingPoint;
    QString m_loadBeamPosition = QStringLiteral("standard");
    QString m_loadBeamType = QStringLiteral("long");
    Point m_localOffset;
    Point m_connectionPoint;
    Point m_centerOfGravity;
    Point m_compressionPullPoint;
    Point m_splaylink0;
    Point m_splaylink1;
    Point m_splaylink2;
    QList<Point> m_splaylinks;
    double m_verticalAngle = 0.0;
    double m_horizontalAngle = 0.0;
    double m_splayAngle = 0.0;
    QPointer<QObject> m_descriptor;
    QPointer<QObject> m_previousObject;
    QPointer<QObject> m_nextObject;
    int m_frontPickpointHole = 0;
    int m_rearPickpointHole = 0;
    double m_singlePickpointHole = 0.0;
    double m_singlePickpointPos = 0.0;
    bool m_singlePickpointValid = false;
    Trevalo::Mounting m_mounting = Trevalo::MountingFlown;
    quint64 m_uniqueId = 0;
    RiggingObjectType m_riggingObjectType = RiggingObjectNone;
};
