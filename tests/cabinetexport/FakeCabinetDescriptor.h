#pragma once

#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"

#include <QObject>

// A cabinet model with a settable outline, name, part number and type and
// no acoustic sources; everything else answers neutrally. Its QObject parent
// plays the series plug-in.
class FakeCabinetDescriptor : public QObject, public LoudspeakerDescriptor_Interface
{
    Q_OBJECT
    Q_INTERFACES(LoudspeakerDescriptor_Interface)

public:
    explicit FakeCabinetDescriptor(QObject* series = nullptr)
        : QObject(series)
    {
    }

    QString name = QStringLiteral("Fake");
    QString partNumber = QStringLiteral("P100");
    Trevalo::LoudspeakerTypeFlags type = Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion;
    QList<Point> outline;
    bool triangulated = false;
    bool contourCpl = false;

    QString GetName() const override { return name; }
    Trevalo::LoudspeakerTypeFlags GetType() const override { return type; }
    double GetWeight() const override { return 10.0; }
    Size GetSize() const override { return Size(); }
    Point GetMountingPoint(Trevalo::Mounting, const QString&) const override { return Point(); }
    Point GetCenterOfGravity(Trevalo::Mounting) const override { return Point(); }
    QList<Point> GetSideView(Trevalo::Mounting) const override { return {}; }
    QList<Point> GetTopView() const override { return {}; }
    QList<Point> Get3dView(Trevalo::Mounting) const override { return outline; }
    bool HasTriangulated3dView() const override { return triangulated; }
    double GetNominalDispersionHor() const override { return 90.0; }
    double GetNominalDispersionVer() const override { return 10.0; }
    double GetTrapAngle() const override { return 0.0; }
    QMap<QString, QVariant> GetSplayAngles() const override { return {}; }
    bool GetShowBeam() const override { return false; }
    QList<QObject*> GetSourcePointDescriptors() const override { return {}; }
    Point GetCenterOfAudio(Trevalo::Mounting) const override { return Point(); }
    double GetCenterOfAudioVerticalAngle(Trevalo::Mounting) const override { return 0.0; }
    Point GetConnectionPoint(Trevalo::Mounting, const QString&) const override { return Point(); }
    Point GetSplaylink(int, double) const override { return Point(); }
    QList<Point> GetSplaylinks(double, double) const override { return QList<Point>() << Point() << Point() << Point() << Point() << Point() << Point() << Point() << Point(); }
    bool CanBeUsedInMainArrays() const override { return true; }
    bool CanBeUsedInSubArrays() const override { return true; }
    bool HasAlternateDispersionMode() const override { return false; }
    bool HasFixedCabinetsPerSubArrayPosition() const override { return false; }
    int GetDefaultCabinetsPerSubArrayPosition() const override { return 1; }
    int GetDefaultCabinetsPerMixedSubArrayPosition() const override { return 1; }
    double GetFrontEdgeOffset() const override { return 0.0; }
    double GetRearEdgeOffset() const override { return 0.0; }
    QString GetSwitchDescription(int, Trevalo::Mounting) const override { return QString(); }
    int GetMixedSubArrayFilterMode() const override { return -1; }
    QString GetDefaultAmplifier() const override { return QString(); }
    QString GetPartNumber() const override { return partNumber; }
    QString GetPartName() const override { return name; }
    QVariant GetFrontLinkDescriptor() const override { return QVariant(); }
    QList<int> GetSpeakerIds() const override { return {}; }
    QString GetCabinetShape() const override { return QString(); }
    bool HasBalloonData() const override { return false; }
    bool SupportsContourCpl(Trevalo::Mounting) const override { return contourCpl; }
};
