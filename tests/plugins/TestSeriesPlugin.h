/*
 * Turns a plain table into a QObject that answers both as a plug-in and as a loudspeaker series.
 * Whoever holds the root object reaches either side with qobject_cast, and
 * InitializeLoudspeakerDescriptorProvider hands over the registry once the object exists. The
 * table, the list of cabinets and the guarded registry pointer are the state the methods share.
 * Cabinets given out stay owned by the plug-in object, so pointers to them end with it.
 */
#pragma once

#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/Plugin_Interface.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>

// Forward declarations are enough, since the class below holds only pointers to these two types.
class LoudspeakerDescriptor;
class LoudspeakerDescriptorProvider;

// What tells one test series from another.
struct TestSeriesTable
{
    // The tests look a series up by this text and letter case counts: "test alpha" does not find
    // "Test Alpha".
    QString name;
    int id = 0;
    // Priority per source-group type: main array, point source, SUB array,
    // additional amplifier.
    std::array<int, 4> priorities = {1, 1, 1, 1};
    // Cabinet descriptor resources (":/Resources/...") of the series.
    QStringList descriptorFiles;
    // These three stay false unless a table sets them, so one that gives only name, id and files,
    // as WrongIidTable() does, claims no kind of assembly.
    bool canAssembleMainArrays = false;
    bool canAssembleSubArrays = false;
    bool canAssemblePointSources = false;
    // Degrees.
    double defaultSplayAngle = 0.0;
    Trevalo::Mounting defaultMounting = Trevalo::MountingFlown;
};

// The frame every test series plug-in shares: it builds its cabinet
// descriptors from its table's resources when it is created, registers them
// with the registry it is handed, and removes them again when it is
// destroyed. A plug-in is this class plus a table and its metadata.
class TestSeriesPlugin : public QObject, public Plugin_Interface, public LoudspeakerSeries_Interface
{
    Q_OBJECT
    Q_INTERFACES(Plugin_Interface LoudspeakerSeries_Interface)

public:
    // Keeps its own copy of the table, so a temporary such as the result of WrongIidTable() may be
    // passed. The descriptor files are read here, before any registry is known.
    explicit TestSeriesPlugin(const TestSeriesTable& table);
    // This body runs before the QObject base deletes the children, so the descriptors are still
    // alive while they are taken out of the registry.
    ~TestSeriesPlugin() override;

    // One override serves both interfaces, each of which has a GetName, so the two can never
    // report different names.
    QString GetName() const override;
    // A lower value comes first: for main arrays Alpha with 1 stands before Beta with 2. On equal
    // values the plug-in filed later comes first.
    int GetPriority(Trevalo::SourceGroupType type) const override;
    // A name another series has already registered stays with that series. The cabinet that lost
    // remains in m_descriptors and can still be reached through this object.
    void InitializeLoudspeakerDescriptorProvider(LoudspeakerDescriptorProvider* provider) override;

    // Has to prefer this series' own cabinets and then turn to the registry: Beta returns its own
    // "Shared Sub" of weight 55 although Alpha's is registered, and it also finds "Alpha Top".
    // Null if the name is unknown to both.
    QObject* GetLoudspeakerDescriptor(const QString& name) const override;
    QObject* GetFlyingFrameDescriptor(Trevalo::Mounting mounting, Trevalo::DescriptorTypeFlags flags) const override;
    QObject* GetStackingFrameDescriptor() const override;
    QObject* GetFlyingAdapterDescriptor() const override;
    QObject* GetCompressionFrameDescriptor() const override;
    QObject* GetCartDescriptor(bool compressionMode) const override;
    QObject* GetFrameBetweenSubsAndTopsDescriptor(Trevalo::Mounting mounting) const override;
    // Lists this series' own cabinets only. Alpha gives two for DescriptorAll while the registry
    // holds three names.
    QList<QObject*> GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags flags) const override;
    QList<QObject*> GetNextRiggingObjectDescriptors(const QString& currentName, const QObject* currentObject,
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

private:
    // Declared first, so it is initialized before the members below it. Being const, it keeps the
    // answers taken from it the same for the life of the plug-in.
    const TestSeriesTable m_table;
    // Only the descriptors that read without error; children of this object.
    QList<LoudspeakerDescriptor*> m_descriptors;
    // The host's registry may go before the plug-ins at process exit.
    QPointer<LoudspeakerDescriptorProvider> m_provider;
};
