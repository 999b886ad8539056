#pragma once

#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/Plugin_Interface.h"
#include "SeriesFrame/src/Controller/SeriesTable.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class LoudspeakerDescriptor;
class Loudspeaker_Interface;
class LoudspeakerDescriptorProvider;
class RiggingHardwareDescriptor;

// The frame every series plug-in shares. It creates the series' rigging and
// cabinet descriptors from the compiled-in resources its table names,
// registers the cabinets with the host's registry, answers every operation
// of both contract interfaces from the table, and removes exactly the
// descriptors it registered when it is destroyed. A series is a table plus
// a short class that overrides the few rules the table cannot state (frames
// per mounting, part counts, load limits, EASE text).
//
// Created, registered and destroyed in the GUI thread; afterwards nothing
// changes, so the const operations may be called from any thread.
class SeriesPlugin : public QObject, public Plugin_Interface, public LoudspeakerSeries_Interface
{
    Q_OBJECT
    Q_INTERFACES(Plugin_Interface LoudspeakerSeries_Interface)

public:
    explicit SeriesPlugin(const SeriesTable& table, QObject* parent = nullptr);
    ~SeriesPlugin() override;

    const SeriesTable& GetTable() const;
    // Every rigging part whose file could not be read or lacks a required
    // member, each named with the reason; success when all are complete.
    // Such parts are never offered.
    Trevalo::ReturnData GetRiggingReadResult() const;

    // Plugin_Interface
    QString GetName() const override;
    int GetPriority(Trevalo::SourceGroupType type) const override;
    void InitializeLoudspeakerDescriptorProvider(LoudspeakerDescriptorProvider* provider) override;

    // LoudspeakerSeries_Interface
    QObject* GetLoudspeakerDescriptor(const QString& name) const override;
    QObject* GetFlyingFrameDescriptor(Trevalo::Mounting mounting, Trevalo::DescriptorTypeFlags flags) const override;
    QObject* GetStackingFrameDescriptor() const override;
    QObject* GetFlyingAdapterDescriptor() const override;
    QObject* GetCompressionFrameDescriptor() const override;
    QObject* GetCartDescriptor(bool compressionMode) const override;
    QObject* GetFrameBetweenSubsAndTopsDescriptor(Trevalo::Mounting mounting) const override;
    QList<QObject*> GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags flags) const override;
    QList<QObject*> GetNextRiggingObjectDescriptors(const QString& previousName, const QObject* previous,
        Trevalo::Mounting mounting, int cabinetsBefore, int cabinetsAfter, bool customRigging) const override;
    QObject* GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorTypeFlags flags) const override;
    double GetDefaultSplayAngle() const override;
    double GetBreakingLoadAdapterPins() const override;
    double GetBreakingLoadSplaylink() const override;
    double GetBreakingLoadFrontlink() const override;
    double GetMaxLoadFrame() const override;
    double GetMaxLoadSinglePickpoint() const override;
    double GetMaxLoadBendingGrill() const override;
    int GetSplaylinks() const override;
    int GetFrontlinks() const override;
    int GetID() const override;
    bool NeedsFrameBetweenSubsAndTops() const override;
    bool NeedsFlyingAdapter(Trevalo::Mounting mounting) const override;
    bool NeedsFlyingHardwareToStackTopsOnGround() const override;
    bool CanAssembleMainArrays() const override;
    bool CanAssembleSubArrays() const override;
    bool CanAssemblePointSources() const override;
    QStringList GetPartNumbers(Trevalo::PartType type) const override;
    QString GetPartName(const QString& partNumber) const override;
    int GetPartCount(const QObject* sourceGroup, const QString& partNumber) const override;
    QList<double> GetStackedRiggingHardwareSplays(bool first, Trevalo::Mounting mounting, bool second) const override;
    double GetStackedRiggingHardwareSplayOffset(bool flag) const override;
    bool SupportsMirrorMode() const override;
    bool SupportsBgvLimits() const override;
    bool SupportsFlyingAdapter() const override;
    bool SupportsLoadLimitCalculation() const override;
    bool SupportsCablefit() const override;
    bool SupportsEaseExport(Trevalo::SourceGroupType type, int version) const override;
    bool SupportsPointSourceHFAngle() const override;
    bool SupportsPointSourceTiltAngle(const QObject* object) const override;
    bool SupportsBeamcraft() const override;
    bool SupportsCompressionMode() const override;
    bool SupportsLoadBeam(Trevalo::Mounting mounting) const override;
    QSet<QString> GetSupportedLoadBeamPositions() const override;
    bool AsymmetricTops() const override;
    int GetMaxLoudspeakerCount(
        Trevalo::DescriptorTypeFlags flags, QObject* sourceGroup, bool customRigging) const override;
    int GetTooltipMaxSubCount(Trevalo::Mounting mounting, bool flag) const override;
    int GetTooltipMaxTopCount(Trevalo::Mounting mounting, bool flag) const override;
    int GetMaxLoudspeakersForFlyingAdapter() const override;
    QString GetLimitDescription(bool bgv, double loadPercent) const override;
    int GetMinLoudspeakerCountForEnablingQH() const override;
    QVariant CalculateLoadLimits(QObject* mainArray) const override;
    QString GetEaseFormat(Trevalo::SourceGroupType type) const override;
    int GetEaseFormatVersion(Trevalo::SourceGroupType type) const override;
    int ExportToEase(QObject* object, QTextStream& out) override;
    QString GetEaseLoudspeakerTypeTailpiece(QObject* loudspeaker, Trevalo::Mounting mounting, bool nextIsTop,
        bool previousIsTop, bool mirrored) const override;
    QVector<double> GetSpectralDesire() const override;
    double GetQHGain() const override;
    double GetDispersionOffsetTopsFirst() const override;
    double GetDispersionOffsetTopsLast() const override;
    double GetDispersionOffsetSubsFirst() const override;
    double GetDispersionOffsetSubsLast() const override;
    Trevalo::SplayAngleRange GetSplayAngleRange() const override;
    QList<Trevalo::Mounting> GetMountingOptions() const override;
    Trevalo::Mounting GetDefaultMounting() const override;
    Trevalo::LinkMode GetDefaultLinkingMode() const override;
    int GetDefaultCabinetsPerSubArrayPosition(QObject* descriptor) const override;
    double GetDefaultCompressionForce() const override;

    // Whether the part-list note applies: a main array of this series holds
    // subwoofers and tops together. False without an application object
    // that implements Application_Interface.
    bool IsHintShown() const;
    // One point-source cabinet as GLL text; false when there is no cabinet
    // or the stream refused the text.
    bool ExportPointSourceToEase(Loudspeaker_Interface* loudspeaker, QTextStream& stream) const;
    // Reads the spectral-desire resource again (cleared first); a resource
    // that does not open leaves the curve empty.
    void InitializeSpectralDesire();

protected:
    // A rigging part or cabinet by its descriptor name: the series' own
    // first, then another series' cabinet from the host's registry; null
    // when there is none.
    QObject* FindDescriptor(const QString& name) const;
    RiggingHardwareDescriptor* FindRiggingDescriptor(const QString& name) const;
    LoudspeakerDescriptor* FindOwnLoudspeakerDescriptor(const QString& name) const;
    // A cabinet of the part list: the series' own, or another series' from
    // the host's registry.
    LoudspeakerDescriptor* FindPartCabinet(const QString& name) const;
    // Descriptors by name in order, leaving out names that resolve to none.
    QList<QObject*> FindDescriptors(const QStringList& names) const;
    // The limit wording B: the lifting warning for BGV-C1.
    QString GetLiftingLimitDescription(bool bgv, double loadPercent) const;
    // Whether a load in per cent is within its limit: not above 100 and
    // finite (a load that could not be computed is never within).
    static bool IsWithinLimit(double loadPercent);

private:
    // The read result, or the completeness check when the file was read.
    static Trevalo::ReturnData ReadResultOf(const RiggingHardwareDescriptor* descriptor);

    const SeriesTable m_table;
    QList<RiggingHardwareDescriptor*> m_riggingDescriptors;
    QList<LoudspeakerDescriptor*> m_loudspeakerDescriptors;
    QMap<QString, QString> m_partNames;
    QVector<double> m_spectralDesire;
    // The host's registry may go before the plug-ins at process exit.
    QPointer<LoudspeakerDescriptorProvider> m_provider;
};
