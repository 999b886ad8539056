#pragma once

#include "Common/Controller/Common.h"
#include "Mechanics/Data/RiggingHardwareDescriptor_Interface.h"
#include "Utility/Data/Point.h"
#include "Utility/Data/Size.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// One rigging part (flying frame, flying adapter, compression frame, cart,
// base plate or stacking frame), read once from a rigging JSON resource of
// a series plug-in and immutable afterwards, so any thread may read it
// without a lock. Its Qt parent is the plug-in object that owns it.
//
// The file gives lengths in millimetres; points, sizes and scalar lengths
// are held in metres, the raw maps as they stand in the file.
class RiggingHardwareDescriptor : public QObject, public RiggingHardwareDescriptor_Interface
{
    Q_OBJECT
    Q_INTERFACES(RiggingHardwareDescriptor_Interface)

public:
    // Reads the file at once. With an empty path nothing is read and every
    // member keeps its empty state (the load-adapter resolution is then 0,
    // not the file default of 1.0).
    explicit RiggingHardwareDescriptor(const QString& path = QString(), QObject* parent = nullptr);
    ~RiggingHardwareDescriptor() override;

    // The outcome of reading the file: an error when it could not be
    // opened or holds no JSON object (the descriptor then answers the
    // values of a file without members), a warning naming the data that
    // were read but cannot serve their users (an empty or malformed pick-
    // point list, pick points without a spacing or resolution, a tilt range
    // without a step, a triangular frame without width, a 3D view that ends
    // in a partial face), success otherwise.
    Trevalo::ReturnData GetReadResult() const;
    // Whether the file held every member that the rigging and the load
    // limits cannot do without (RiggingJson::MissingRequiredMembers): an
    // error naming the file and each missing member, success otherwise.
    // Kept apart from GetReadResult, which judges only what was read.
    Trevalo::ReturnData GetCompletenessResult() const;

    QString GetName() const override;
    QVariant GetPickPointsMap() const override;
    double GetShackleHeight() const override;
    double GetPickpointDistance() const override;
    double GetLoadAdapterXPinholes() const override;
    double GetLoadAdapterResolution() const override;
    double GetWeight() const override;
    Size GetSize() const override;
    Size GetOutriggersBoundaryMaxSize() const override;
    Point GetMountingPoint(Trevalo::Mounting mounting, const QString& name) const override;
    QVariant GetCompressionPullPointMap() const override;
    Point GetCenterOfGravity() const override;
    QVariant GetCenterOfGravityMap() const override;
    Point GetShackleHoleOffset() const override;
    QList<Point> GetSplaylinks(const QString& name) const override;
    Point GetConnectionPoint(Trevalo::Mounting mounting, const QString& name) const override;
    Point GetConnectionPointOffset(double splayAngle) const override;
    QVariant GetViews() const override;
    QString GetPartNumber() const override;
    QVariant GetFrontLinkDescriptor() const override;
    bool GetAutomaticMountingDirectionCalculation() const override;
    QString GetMountingDirection(int hole) const override;
    QVariant GetLoadBeamTypesMap() const override;
    QVariant GetCompressionSetMap() const override;
    bool CanUseTiltmark() const override;
    double GetMinimumTiltAngle() const override;
    double GetMaximumTiltAngle() const override;
    double GetTiltAngleStepWidth() const override;
    bool HasTriangulated3dView() const override;

private:
    // Construction steps; private so that a descriptor that others already
    // read can never be refilled.
    Trevalo::ReturnData ReadDescriptorFile(const QString& path);
    void ReadDescriptor(const QVariantMap& file);
    void ReadCabinet(const QVariantMap& cabinet);
    // The outlines, from the whole file object.
    void CreateShape(const QVariantMap& file);
    Trevalo::ReturnData CheckData(const QVariantMap& file) const;

    QString m_name;
    QString m_partNumber;
    double m_weight = 0.0;
    Size m_size;
    Size m_outriggersBoundaryMaxSize;
    QMap<QString, Point> m_mountingPoints;
    QMap<QString, Point> m_centersOfGravity;
    double m_shackleHeight = 0.0;
    Point m_shackleHoleOffset;
    double m_pickpointDistance = 0.0;
    double m_loadAdapterXPinholes = 0.0;
    double m_loadAdapterResolution = 0.0;
    QMap<QString, Point> m_connectionPoints;
    // Keyed by the splay angle with one decimal ("20.0").
    QMap<QString, Point> m_connectionPointOffsets;
    // Millimetres; resolved per cabinet on each look-up.
    QVariantMap m_mechanicalConnectionPoints;
    QMap<QString, QList<Point>> m_views;
    QVariantMap m_pickPoints;
    QVariantMap m_mountingDirections;
    QVariantMap m_loadBeamTypes;
    QMap<QString, Point> m_compressionPullPoints;
    QVariant m_frontLink;
    bool m_automaticMountingDirectionCalculation = false;
    // Invalid until a file was read, then always a QVariantMap.
    QVariant m_compressionSet;
    bool m_canUseTiltmark = false;
    double m_minimumTiltAngle = 0.0;
    double m_maximumTiltAngle = 0.0;
    double m_tiltAngleStepWidth = 0.0;
    bool m_hasTriangulated3dView = false;

    Trevalo::ReturnData m_readResult;
    Trevalo::ReturnData m_completenessResult;
};
