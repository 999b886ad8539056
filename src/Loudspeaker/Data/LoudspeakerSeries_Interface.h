#pragma once

#include "Common/Controller/Common.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QtPlugin>

class QObject;
class QTextStream;

// Everything the host asks of a loudspeaker series. Descriptor results are
// QObject pointers that the caller casts by interface id (to
// LoudspeakerDescriptor_Interface for cabinets, to the rigging-hardware
// descriptor interface for frames, adapters and carts); null means the
// series has no such part. The plug-in owns every object it hands out.
//
// The order of the operations is part of the contract between host and
// plug-ins: append, never reorder.
class LoudspeakerSeries_Interface
{
public:
    virtual QString GetName() const = 0;
    virtual QObject* GetLoudspeakerDescriptor(const QString& name) const = 0;
    virtual QObject* GetFlyingFrameDescriptor(Trevalo::Mounting mounting, Trevalo::DescriptorTypeFlags flags) const = 0;
    virtual QObject* GetStackingFrameDescriptor() const = 0;
    virtual QObject* GetFlyingAdapterDescriptor() const = 0;
    virtual QObject* GetCompressionFrameDescriptor() const = 0;
    virtual QObject* GetCartDescriptor(bool compressionMode) const = 0;
    virtual QObject* GetFrameBetweenSubsAndTopsDescriptor(Trevalo::Mounting mounting) const = 0;
    virtual QList<QObject*> GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags flags) const = 0;
    // Descriptors that may follow the current cabinet in an array.
    virtual QList<QObject*> GetNextRiggingObjectDescriptors(const QString& currentName, const QObject* currentObject,
        Trevalo::Mounting mounting, int cabinetsBefore, int cabinetsAfter, bool customRigging) const = 0;
    virtual QObject* GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorTypeFlags flags) const = 0;
    // Degrees.
    virtual double GetDefaultSplayAngle() const = 0;
    virtual double GetBreakingLoadAdapterPins() const = 0;
    virtual double GetBreakingLoadSplaylink() const = 0;
    virtual double GetBreakingLoadFrontlink() const = 0;
    virtual double GetMaxLoadFrame() const = 0;
    virtual double GetMaxLoadSinglePickpoint() const = 0;
    virtual double GetMaxLoadBendingGrill() const = 0;
    virtual int GetSplaylinks() const = 0;
    virtual int GetFrontlinks() const = 0;
    virtual int GetID() const = 0;
    virtual bool NeedsFrameBetweenSubsAndTops() const = 0;
    virtual bool NeedsFlyingAdapter(Trevalo::Mounting mounting) const = 0;
    virtual bool NeedsFlyingHardwareToStackTopsOnGround() const = 0;
    virtual bool CanAssembleMainArrays() const = 0;
    virtual bool CanAssembleSubArrays() const = 0;
    virtual bool CanAssemblePointSources() const = 0;
    virtual QStringList GetPartNumbers(Trevalo::PartType type) const = 0;
    virtual QString GetPartName(const QString& partNumber) const = 0;
    virtual int GetPartCount(const QObject* sourceGroup, const QString& partNumber) const = 0;
    virtual QList<double> GetStackedRiggingHardwareSplays(
        bool first, Trevalo::Mounting mounting, bool second) const = 0;
    virtual double GetStackedRiggingHardwareSplayOffset(bool flag) const = 0;
    virtual bool SupportsMirrorMode() const = 0;
    virtual bool SupportsBgvLimits() const = 0;
    virtual bool SupportsFlyingAdapter() const = 0;
    virtual bool SupportsLoadLimitCalculation() const = 0;
    virtual bool SupportsCablefit() const = 0;
    virtual bool SupportsEaseExport(Trevalo::SourceGroupType type, int version) const = 0;
    virtual bool SupportsPointSourceHFAngle() const = 0;
    virtual bool SupportsPointSourceTiltAngle(const QObject* object) const = 0;
    virtual bool SupportsBeamcraft() const = 0;
    virtual bool SupportsCompressionMode() const = 0;
    virtual bool SupportsLoadBeam(Trevalo::Mounting mounting) const = 0;
    virtual QSet<QString> GetSupportedLoadBeamPositions() const = 0;
    virtual bool AsymmetricTops() const = 0;
    virtual int GetMaxLoudspeakerCount(
        Trevalo::DescriptorTypeFlags flags, QObject* sourceGroup, bool customRigging) const = 0;
    virtual int GetTooltipMaxSubCount(Trevalo::Mounting mounting, bool flag) const = 0;
    virtual int GetTooltipMaxTopCount(Trevalo::Mounting mounting, bool flag) const = 0;
    virtual int GetMaxLoudspeakersForFlyingAdapter() const = 0;
    // Verdict text for a load given in per cent of its limit.
    virtual QString GetLimitDescription(bool bgv, double loadPercent) const = 0;
    // -1: the array-filter optimisation is never offered.
    virtual int GetMinLoudspeakerCountForEnablingQH() const = 0;
    // A QVariantMap with at least "loadLimit" and "loadLimitBGV".
    virtual QVariant CalculateLoadLimits(QObject* mainArray) const = 0;
    virtual QString GetEaseFormat(Trevalo::SourceGroupType type) const = 0;
    virtual int GetEaseFormatVersion(Trevalo::SourceGroupType type) const = 0;
    // 0 on success, negative on failure.
    virtual int ExportToEase(QObject* object, QTextStream& out) = 0;
    virtual QString GetEaseLoudspeakerTypeTailpiece(
        QObject* loudspeaker, Trevalo::Mounting mounting, bool nextIsTop, bool previousIsTop, bool mirrored) const = 0;
    virtual QVector<double> GetSpectralDesire() const = 0;
    // dB.
    virtual double GetQHGain() const = 0;
    // Degrees.
    virtual double GetDispersionOffsetTopsFirst() const = 0;
    virtual double GetDispersionOffsetTopsLast() const = 0;
    virtual double GetDispersionOffsetSubsFirst() const = 0;
    virtual double GetDispersionOffsetSubsLast() const = 0;
    virtual Trevalo::SplayAngleRange GetSplayAngleRange() const = 0;
    virtual QList<Trevalo::Mounting> GetMountingOptions() const = 0;
    virtual Trevalo::Mounting GetDefaultMounting() const = 0;
    virtual Trevalo::LinkMode GetDefaultLinkingMode() const = 0;
    // descriptor may be null.
    virtual int GetDefaultCabinetsPerSubArrayPosition(QObject* descriptor) const = 0;
    virtual double GetDefaultCompressionForce() const = 0;

protected:
    ~LoudspeakerSeries_Interface() = default;
};

#define LoudspeakerSeries_Interface_iid "com.kelvon.Trevalo.LoudspeakerSeries_Interface/1.3"
Q_DECLARE_INTERFACE(LoudspeakerSeries_Interface, LoudspeakerSeries_Interface_iid)
