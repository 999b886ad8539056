/*
 * Answers the cabinet interface from plain public fields, so a test shapes a model by assignment
 * instead of by subclassing for each case. The getters read their field at the moment of the call,
 * which lets a test change a value between two calls and have the next one see it. Nothing is
 * checked or derived, so fields that belong together are the test's to keep consistent. Mounting,
 * angle and index arguments are ignored. A few answers are constants without a field, and a test
 * that needs another value there overrides the getter in its derived fake.
 */
#pragma once

#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

namespace TestSupport
{

// A cabinet model whose every answer is a field a test sets; by default a
// narrow-dispersion top without acoustic sources, outline or balloon data
// that answers neutrally. Its QObject parent plays the series plug-in.
// Without a meta-object of its own so that no build has to run moc on this
// header: each fake derived from it declares Q_OBJECT and
// Q_INTERFACES(LoudspeakerDescriptor_Interface), which the casts by
// interface id need.
class FakeLoudspeakerDescriptor : public QObject, public LoudspeakerDescriptor_Interface
{
public:
    // With a series given, Qt's parent ownership applies: the series deletes this object, so it
    // must be on the heap or be destroyed before its parent. With null the creator owns it.
    explicit FakeLoudspeakerDescriptor(QObject* series = nullptr) : QObject(series) {}

    QString name = QStringLiteral("Fake");
    // Assigning replaces both flags at once: setting LoudspeakerTop alone drops the narrow
    // dispersion.
    Trevalo::LoudspeakerTypeFlags type = Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion;
    QString partNumber = QStringLiteral("P100");
    double weight = 10.0;
    Size size;
    // Where the cabinet hangs, in its own frame.
    Point mountingPoint;
    Point connectionPoint;
    Point centerOfGravity;
    Point centerOfAudio;
    double centerOfAudioVerticalAngle = 0.0;
    QList<Point> sideView;
    QList<Point> topView;
    // The 3D view.
    QList<Point> outline;
    bool triangulated = false;
    // Not tied to the flags in type: widening an angle here leaves the cabinet flagged as narrow.
    double nominalDispersionHor = 90.0;
    double nominalDispersionVer = 10.0;
    QMap<QString, QVariant> splayAngles;
    bool showBeam = false;
    // Eight default points, so indices 0 to 7 exist until a test assigns a list of another length.
    QList<Point> splaylinks = QList<Point>{Point(), Point(), Point(), Point(), Point(), Point(), Point(), Point()};
    // Invalid until set, so isValid() tells whether a test gave a front link.
    QVariant frontLinkDescriptor;
    bool alternateDispersion = false;
    bool fixedCabinetsPerPosition = false;
    double frontEdgeOffset = 0.0;
    double rearEdgeOffset = 0.0;
    int mixedSubArrayFilterMode = -1;
    QString defaultAmplifier;
    bool contourCpl = false;
    // Borrowed pointers: nothing here deletes them, so they must outlive each use of the list.
    QList<QObject*> sources;

    QString GetName() const override { return name; }
    Trevalo::LoudspeakerTypeFlags GetType() const override { return type; }
    double GetWeight() const override { return weight; }
    Size GetSize() const override { return size; }
    // The same point for each mounting and string passed; a test of differences between mountings
    // has to override this.
    Point GetMountingPoint(Trevalo::Mounting, const QString&) const override { return mountingPoint; }
    Point GetCenterOfGravity(Trevalo::Mounting) const override { return centerOfGravity; }
    QList<Point> GetSideView(Trevalo::Mounting) const override { return sideView; }
    QList<Point> GetTopView() const override { return topView; }
    QList<Point> Get3dView(Trevalo::Mounting) const override { return outline; }
    bool HasTriangulated3dView() const override { return triangulated; }
    double GetNominalDispersionHor() const override { return nominalDispersionHor; }
    double GetNominalDispersionVer() const override { return nominalDispersionVer; }
    double GetTrapAngle() const override { return 0.0; }
    QMap<QString, QVariant> GetSplayAngles() const override { return splayAngles; }
    bool GetShowBeam() const override { return showBeam; }
    QList<QObject*> GetSourcePointDescriptors() const override { return sources; }
    Point GetCenterOfAudio(Trevalo::Mounting) const override { return centerOfAudio; }
    double GetCenterOfAudioVerticalAngle(Trevalo::Mounting) const override { return centerOfAudioVerticalAngle; }
    Point GetConnectionPoint(Trevalo::Mounting, const QString&) const override { return connectionPoint; }
    // A fixed default point, independent of the splaylinks field, which feeds only the list below.
    Point GetSplaylink(int, double) const override { return Point(); }
    QList<Point> GetSplaylinks(double, double) const override { return splaylinks; }
    bool CanBeUsedInMainArrays() const override { return true; }
    bool CanBeUsedInSubArrays() const override { return true; }
    bool HasAlternateDispersionMode() const override { return alternateDispersion; }
    bool HasFixedCabinetsPerSubArrayPosition() const override { return fixedCabinetsPerPosition; }
    // Stays 1 even when fixedCabinetsPerPosition is set.
    int GetDefaultCabinetsPerSubArrayPosition() const override { return 1; }
    int GetDefaultCabinetsPerMixedSubArrayPosition() const override { return 1; }
    double GetFrontEdgeOffset() const override { return frontEdgeOffset; }
    double GetRearEdgeOffset() const override { return rearEdgeOffset; }
    QString GetSwitchDescription(int, Trevalo::Mounting) const override { return QString(); }
    int GetMixedSubArrayFilterMode() const override { return mixedSubArrayFilterMode; }
    QString GetDefaultAmplifier() const override { return defaultAmplifier; }
    QString GetPartNumber() const override { return partNumber; }
    QString GetPartName() const override { return name; }
    QVariant GetFrontLinkDescriptor() const override { return frontLinkDescriptor; }
    QList<int> GetSpeakerIds() const override { return {}; }
    QString GetCabinetShape() const override { return QString(); }
    // Stays false even when sources is filled.
    bool HasBalloonData() const override { return false; }
    bool SupportsContourCpl(Trevalo::Mounting) const override { return contourCpl; }
};

} // namespace TestSupport
