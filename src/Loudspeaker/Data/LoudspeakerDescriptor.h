#pragma once

#include "Common/Controller/Common.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Utility/Data/Point.h"
#include "Utility/Data/Size.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

// One cabinet model, read once from a descriptor JSON resource of a series
// plug-in and immutable afterwards, so any thread may read it without a
// lock. Its Qt parent is the series plug-in object that owns it; its source
// point descriptors are its Qt children.
//
// A plug-in checks IsValid() after construction: a file that cannot be
// opened or is not a JSON object leaves the descriptor empty and invalid,
// and such a descriptor must not be registered.
class LoudspeakerDescriptor : public QObject, public LoudspeakerDescriptor_Interface
{
    Q_OBJECT
    Q_INTERFACES(LoudspeakerDescriptor_Interface)

public:
    // With an empty path nothing is read and the descriptor keeps its
    // initial values (and counts as valid).
    explicit LoudspeakerDescriptor(const QString& path = QString(), QObject* parent = nullptr);
    ~LoudspeakerDescriptor() override;

    // The series plug-in object (the Qt parent).
    QObject* GetLoudspeakerSeries() const;

    // The outcome of reading the file given to the constructor: an error
    // naming the file when it could not be opened or parsed, a warning for
    // data that was read but partly ignored (an unknown type or splay-link
    // name), success otherwise.
    Trevalo::ReturnData GetReadResult() const;
    bool IsValid() const;

    // The eight splay-link names in the order of GetSplaylinks().
    static QStringList GetSplaylinkNames();
    // A splay angle in degrees as the whole number of the "prev_%1" and
    // "next_%1" keys: halves round upwards (4.5 -> 5, -2.5 -> -2). False for
    // a value that is not finite or has no whole-number key.
    static bool RoundSplayAngle(double angle, int* wholeDegrees);

    QString GetName() const override;
    Trevalo::LoudspeakerTypeFlags GetType() const override;
    double GetWeight() const override;
    Size GetSize() const override;
    Point GetMountingPoint(Trevalo::Mounting mounting, const QString& name) const override;
    Point GetCenterOfGravity(Trevalo::Mounting mounting) const override;
    QList<Point> GetSideView(Trevalo::Mounting mounting) const override;
    QList<Point> GetTopView() const override;
    QList<Point> Get3dView(Trevalo::Mounting mounting) const override;
    bool HasTriangulated3dView() const override;
    double GetNominalDispersionHor() const override;
    double GetNominalDispersionVer() const override;
    double GetTrapAngle() const override;
    QMap<QString, QVariant> GetSplayAngles() const override;
    bool GetShowBeam() const override;
    QList<QObject*> GetSourcePointDescriptors() const override;
    Point GetCenterOfAudio(Trevalo::Mounting mounting) const override;
    double GetCenterOfAudioVerticalAngle(Trevalo::Mounting mounting) const override;
    Point GetConnectionPoint(Trevalo::Mounting mounting, const QString& name) const override;
    Point GetSplaylink(int index, double previousSplayAngle) const override;
    QList<Point> GetSplaylinks(double previousSplayAngle, double nextSplayAngle) const override;
    bool CanBeUsedInMainArrays() const override;
    bool CanBeUsedInSubArrays() const override;
    bool HasAlternateDispersionMode() const override;
    bool HasFixedCabinetsPerSubArrayPosition() const override;
    int GetDefaultCabinetsPerSubArrayPosition() const override;
    int GetDefaultCabinetsPerMixedSubArrayPosition() const override;
    double GetFrontEdgeOffset() const override;
    double GetRearEdgeOffset() const override;
    QString GetSwitchDescription(int switchNumber, Trevalo::Mounting mounting) const override;
    int GetMixedSubArrayFilterMode() const override;
    QString GetDefaultAmplifier() const override;
    QString GetPartNumber() const override;
    QString GetPartName() const override;
    QVariant GetFrontLinkDescriptor() const override;
    QList<int> GetSpeakerIds() const override;
    QString GetCabinetShape() const override;
    bool HasBalloonData() const override;
    bool SupportsContourCpl(Trevalo::Mounting mounting) const override;

private:
    // Construction steps; private so that a descriptor that others already
    // read can never be refilled.
    Trevalo::ReturnData ReadDescriptorFile(const QString& path);
    bool ReadCabinet(const QVariantMap& cabinet);
    void CreateShape(const QVariantMap& cabinet);

    // Centre of a source point without its own, and of a model without a
    // centre of audio.
    Point GetDefaultCenter() const;
    QVariantMap GetCenterOfAudioEntry(Trevalo::Mounting mounting) const;

    QString m_name;
    QString m_partNumber;
    QString m_partName;
    Trevalo::LoudspeakerTypeFlags m_type;
    double m_weight = 0.0;
    double m_nominalDispersionHor = 0.0;
    double m_nominalDispersionVer = 0.0;
    double m_trapAngle = 0.0;
    double m_frontEdgeOffset = 0.0;
    double m_rearEdgeOffset = 0.0;
    bool m_showBeam = false;
    bool m_canBeUsedInMainArrays = false;
    bool m_canBeUsedInSubArrays = false;
    bool m_hasAlternateDispersionMode = false;
    bool m_hasFixedCabinetsPerSubArrayPosition = false;
    bool m_hasTriangulated3dView = false;
    int m_defaultCabinetsPerSubArrayPosition = 1;
    int m_defaultCabinetsPerMixedSubArrayPosition = 1;
    Size m_size;
    QMap<QString, Point> m_mountingPoints;
    QMap<QString, Point> m_centersOfGravity;
    // Millimetres inside, converted on each look-up.
    QMap<QString, QVariant> m_centerOfAudio;
    QMap<QString, Point> m_connectionPoints;
    QMap<QString, QList<Point>> m_cabinetShapeData;
    // Millimetres inside, converted on each look-up.
    QMap<QString, QVariant> m_mechanicalConnectionPoints;
    QMap<QString, QVariant> m_splayAngles;
    QList<QObject*> m_sourcePoints;
    int m_mixedSubArrayFilterMode = Trevalo::MixedSubArrayFilterModeNone;
    QVariant m_frontLink;
    QString m_cabinetShape = QStringLiteral("Unknown");

    Trevalo::ReturnData m_readResult;
};
