/*
 * Answers the host's questions about a loudspeaker series from a table and the cabinet files it
 * names. The constructor loads the files and keeps the valid descriptors;
 * InitializeLoudspeakerDescriptorProvider then enters them in the host's registry, and the
 * destructor takes them out again. Queries for cabinets and parts walk the kept descriptors in
 * table order. Most questions about rigging, load limits and export get a fixed answer that stands
 * for "not available".
 */
#include "TestSeriesPlugin.h"

#include "Loudspeaker/Data/LoudspeakerDescriptor.h"
#include "Loudspeaker/Data/LoudspeakerDescriptorProvider.h"

namespace
{

// Whether a cabinet belongs to a selection of the host (a source-group bit
// with qualifiers, or everything).
bool Matches(const LoudspeakerDescriptor* descriptor, Trevalo::DescriptorTypeFlags flags)
{
    // Compared as a whole value, not bit by bit: a selection that holds only part of it goes on to
    // the tests below. There the first bit found decides alone, so a selection with both
    // DescriptorSub and DescriptorMainArray is judged as a SUB selection.
    if (flags == Trevalo::DescriptorTypeFlags(Trevalo::DescriptorAll))
        return true;
    const Trevalo::LoudspeakerTypeFlags type = descriptor->GetType();
    // The type must equal LoudspeakerSub exactly, so a cabinet that carries a further type bit is
    // left out. The test for tops asks for its bit only and lets such combinations through.
    if (flags.testFlag(Trevalo::DescriptorSub))
        return type == Trevalo::LoudspeakerTypeFlags(Trevalo::LoudspeakerSub);
    if (flags.testFlag(Trevalo::DescriptorTop))
        return type.testFlag(Trevalo::LoudspeakerTop);
    if (flags.testFlag(Trevalo::DescriptorMainArray))
        return descriptor->CanBeUsedInMainArrays();
    if (flags.testFlag(Trevalo::DescriptorSubArray))
        return descriptor->CanBeUsedInSubArrays();
    if (flags.testFlag(Trevalo::DescriptorPointSource))
        return type.testFlag(Trevalo::LoudspeakerPointSource);
    // A selection with none of the bits above, an empty one included, takes every cabinet.
    return true;
}

} // namespace

TestSeriesPlugin::TestSeriesPlugin(const TestSeriesTable& table) : m_table(table)
{
    // The order of the files becomes the order of m_descriptors, and with it decides which cabinet
    // GetDefaultLoudspeakerDescriptor picks.
    for (const QString& path : m_table.descriptorFiles)
    {
        auto* descriptor = new LoudspeakerDescriptor(path, this);
        // The descriptor has said what is wrong with the file.
        if (!descriptor->IsValid())
        {
            // Dropped before it reaches m_descriptors, so the other methods can use each entry
            // there without asking IsValid again.
            delete descriptor;
            continue;
        }
        m_descriptors.append(descriptor);
    }
}

TestSeriesPlugin::~TestSeriesPlugin()
{
    // Without a provider there is no registration to take back. The removal belongs in this body
    // because the descriptors, children of this object, are deleted only afterwards by the QObject
    // base, so their names can still be read here.
    if (!m_provider)
        return;
    // Removal names this plug-in, so a name that another series registered
    // first stays with it.
    for (const LoudspeakerDescriptor* descriptor : qAsConst(m_descriptors))
        m_provider->RemoveLoudspeakerDescriptor(descriptor->GetName(), this);
}

QString TestSeriesPlugin::GetName() const
{
    return m_table.name;
}

int TestSeriesPlugin::GetPriority(Trevalo::SourceGroupType type) const
{
    // Type values 1 to 4 map to entries 0 to 3; anything else gets 4. With the priorities {1, 3,
    // 2, 4}, type value 3 gives index 2 and priority 2, while value 0 gives index -1 and falls
    // back to 4.
    const int index = int(type) - 1;
    return index >= 0 && index < 4 ? m_table.priorities[index] : 4;
}

void TestSeriesPlugin::InitializeLoudspeakerDescriptorProvider(LoudspeakerDescriptorProvider* provider)
{
    if (!provider)
        return;
    // Kept beyond this call: GetLoudspeakerDescriptor searches it for foreign cabinets, and the
    // destructor needs it to undo the registrations. A null provider returns earlier and leaves
    // the stored one as it was.
    m_provider = provider;
    for (LoudspeakerDescriptor* descriptor : qAsConst(m_descriptors))
        m_provider->AddLoudspeakerDescriptor(descriptor);
}

QObject* TestSeriesPlugin::GetLoudspeakerDescriptor(const QString& name) const
{
    // The series' own cabinets come first, so its own descriptor is returned even if another
    // series registered the same name before it. Until a provider is set, a name not found here
    // gives null.
    for (LoudspeakerDescriptor* descriptor : m_descriptors)
    {
        if (descriptor->GetName() == name)
            return descriptor;
    }
    // Cabinets of other series are found in the shared registry.
    return m_provider ? m_provider->GetLoudspeakerDescriptor(name) : nullptr;
}

// The series has cabinets but no rigging hardware: this and the frame, adapter and cart getters
// below return null whatever the arguments.
QObject* TestSeriesPlugin::GetFlyingFrameDescriptor(Trevalo::Mounting, Trevalo::DescriptorTypeFlags) const
{
    return nullptr;
}

QObject* TestSeriesPlugin::GetStackingFrameDescriptor() const
{
    return nullptr;
}

QObject* TestSeriesPlugin::GetFlyingAdapterDescriptor() const
{
    return nullptr;
}

QObject* TestSeriesPlugin::GetCompressionFrameDescriptor() const
{
    return nullptr;
}

QObject* TestSeriesPlugin::GetCartDescriptor(bool) const
{
    return nullptr;
}

QObject* TestSeriesPlugin::GetFrameBetweenSubsAndTopsDescriptor(Trevalo::Mounting) const
{
    return nullptr;
}

// The list follows the table's file order and is empty when no cabinet matches. The descriptors in
// it still belong to the plug-in.
QList<QObject*> TestSeriesPlugin::GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags flags) const
{
    QList<QObject*> result;
    for (LoudspeakerDescriptor* descriptor : m_descriptors)
    {
        if (Matches(descriptor, flags))
            result.append(descriptor);
    }
    return result;
}

QList<QObject*> TestSeriesPlugin::GetNextRiggingObjectDescriptors(
    const QString&, const QObject*, Trevalo::Mounting, int, int, bool) const
{
    // The rigging object before, the mounting and the counts play no part: each cabinet usable in
    // main arrays may follow any other.
    return GetLoudspeakerDescriptors(Trevalo::DescriptorMainArray);
}

QObject* TestSeriesPlugin::GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorTypeFlags flags) const
{
    // The first match in table order; value(0) yields null on an empty list, where first() would
    // not be allowed.
    return GetLoudspeakerDescriptors(flags).value(0);
}

double TestSeriesPlugin::GetDefaultSplayAngle() const
{
    return m_table.defaultSplayAngle;
}

// This and the load figures that follow are fixed zeros; SupportsLoadLimitCalculation answers
// false alongside them.
double TestSeriesPlugin::GetBreakingLoadAdapterPins() const
{
    return 0.0;
}

double TestSeriesPlugin::GetBreakingLoadSplaylink() const
{
    return 0.0;
}

double TestSeriesPlugin::GetBreakingLoadFrontlink() const
{
    return 0.0;
}

double TestSeriesPlugin::GetMaxLoadFrame() const
{
    return 0.0;
}

double TestSeriesPlugin::GetMaxLoadSinglePickpoint() const
{
    return 0.0;
}

double TestSeriesPlugin::GetMaxLoadBendingGrill() const
{
    return 0.0;
}

int TestSeriesPlugin::GetSplaylinks() const
{
    return 0;
}

int TestSeriesPlugin::GetFrontlinks() const
{
    return 0;
}

int TestSeriesPlugin::GetID() const
{
    return m_table.id;
}

bool TestSeriesPlugin::NeedsFrameBetweenSubsAndTops() const
{
    return false;
}

bool TestSeriesPlugin::NeedsFlyingAdapter(Trevalo::Mounting) const
{
    return false;
}

bool TestSeriesPlugin::NeedsFlyingHardwareToStackTopsOnGround() const
{
    return false;
}

// Taken from the table and not checked against the cabinets, so it stays true even if no
// main-array cabinet could be loaded. The two methods below work the same way.
bool TestSeriesPlugin::CanAssembleMainArrays() const
{
    return m_table.canAssembleMainArrays;
}

bool TestSeriesPlugin::CanAssembleSubArrays() const
{
    return m_table.canAssembleSubArrays;
}

bool TestSeriesPlugin::CanAssemblePointSources() const
{
    return m_table.canAssemblePointSources;
}

QStringList TestSeriesPlugin::GetPartNumbers(Trevalo::PartType type) const
{
    QStringList partNumbers;
    // Cabinets are the only parts here, so a request for another part type gets an empty list.
    // Otherwise there is one number per descriptor, repeats included.
    if (type != Trevalo::PartAll && type != Trevalo::PartLoudspeakers)
        return partNumbers;
    for (const LoudspeakerDescriptor* descriptor : m_descriptors)
        partNumbers.append(descriptor->GetPartNumber());
    return partNumbers;
}

// The first cabinet with that number gives the name; an unknown number gives a null string.
QString TestSeriesPlugin::GetPartName(const QString& partNumber) const
{
    for (const LoudspeakerDescriptor* descriptor : m_descriptors)
    {
        if (descriptor->GetPartNumber() == partNumber)
            return descriptor->GetPartName();
    }
    return QString();
}

int TestSeriesPlugin::GetPartCount(const QObject*, const QString&) const
{
    return 0;
}

QList<double> TestSeriesPlugin::GetStackedRiggingHardwareSplays(bool, Trevalo::Mounting, bool) const
{
    return {};
}

double TestSeriesPlugin::GetStackedRiggingHardwareSplayOffset(bool) const
{
    return 0.0;
}

bool TestSeriesPlugin::SupportsMirrorMode() const
{
    return false;
}

bool TestSeriesPlugin::SupportsBgvLimits() const
{
    return false;
}

bool TestSeriesPlugin::SupportsFlyingAdapter() const
{
    return false;
}

bool TestSeriesPlugin::SupportsLoadLimitCalculation() const
{
    return false;
}

bool TestSeriesPlugin::SupportsCablefit() const
{
    return false;
}

bool TestSeriesPlugin::SupportsEaseExport(Trevalo::SourceGroupType, int) const
{
    return false;
}

bool TestSeriesPlugin::SupportsPointSourceHFAngle() const
{
    return false;
}

bool TestSeriesPlugin::SupportsPointSourceTiltAngle(const QObject*) const
{
    return false;
}

bool TestSeriesPlugin::SupportsBeamcraft() const
{
    return false;
}

bool TestSeriesPlugin::SupportsCompressionMode() const
{
    return false;
}

bool TestSeriesPlugin::SupportsLoadBeam(Trevalo::Mounting) const
{
    return false;
}

QSet<QString> TestSeriesPlugin::GetSupportedLoadBeamPositions() const
{
    return {};
}

bool TestSeriesPlugin::AsymmetricTops() const
{
    return false;
}

int TestSeriesPlugin::GetMaxLoudspeakerCount(Trevalo::DescriptorTypeFlags, QObject*, bool) const
{
    return 0;
}

int TestSeriesPlugin::GetTooltipMaxSubCount(Trevalo::Mounting, bool) const
{
    return 0;
}

int TestSeriesPlugin::GetTooltipMaxTopCount(Trevalo::Mounting, bool) const
{
    return 0;
}

int TestSeriesPlugin::GetMaxLoudspeakersForFlyingAdapter() const
{
    return 0;
}

QString TestSeriesPlugin::GetLimitDescription(bool, double) const
{
    return QString();
}

int TestSeriesPlugin::GetMinLoudspeakerCountForEnablingQH() const
{
    return -1;
}

QVariant TestSeriesPlugin::CalculateLoadLimits(QObject*) const
{
    // Both keys are present even without a calculation, so a lookup by key finds a number instead
    // of an invalid value.
    return QVariantMap{{QStringLiteral("loadLimit"), 0.0}, {QStringLiteral("loadLimitBGV"), 0.0}};
}

QString TestSeriesPlugin::GetEaseFormat(Trevalo::SourceGroupType) const
{
    return QString();
}

int TestSeriesPlugin::GetEaseFormatVersion(Trevalo::SourceGroupType) const
{
    return 0;
}

int TestSeriesPlugin::ExportToEase(QObject*, QTextStream&)
{
    // Nothing is written to the stream; SupportsEaseExport answers false for every source-group
    // type.
    return -1;
}

QString TestSeriesPlugin::GetEaseLoudspeakerTypeTailpiece(QObject*, Trevalo::Mounting, bool, bool, bool) const
{
    return QString();
}

QVector<double> TestSeriesPlugin::GetSpectralDesire() const
{
    return {};
}

double TestSeriesPlugin::GetQHGain() const
{
    return 0.0;
}

double TestSeriesPlugin::GetDispersionOffsetTopsFirst() const
{
    return 0.0;
}

double TestSeriesPlugin::GetDispersionOffsetTopsLast() const
{
    return 0.0;
}

double TestSeriesPlugin::GetDispersionOffsetSubsFirst() const
{
    return 0.0;
}

double TestSeriesPlugin::GetDispersionOffsetSubsLast() const
{
    return 0.0;
}

Trevalo::SplayAngleRange TestSeriesPlugin::GetSplayAngleRange() const
{
    return Trevalo::SplayAngleRange0;
}

QList<Trevalo::Mounting> TestSeriesPlugin::GetMountingOptions() const
{
    // A list of exactly the default, so GetDefaultMounting is always among the options.
    return {m_table.defaultMounting};
}

Trevalo::Mounting TestSeriesPlugin::GetDefaultMounting() const
{
    return m_table.defaultMounting;
}

Trevalo::LinkMode TestSeriesPlugin::GetDefaultLinkingMode() const
{
    return Trevalo::LinkModeSequential;
}

int TestSeriesPlugin::GetDefaultCabinetsPerSubArrayPosition(QObject* descriptor) const
{
    // The cast gives null for a null pointer or an object that is no cabinet, and the answer is
    // then 1. It goes through the interface and does not ask whether the cabinet is one of this
    // series' own.
    const auto* cabinet = qobject_cast<LoudspeakerDescriptor_Interface*>(descriptor);
    return cabinet ? cabinet->GetDefaultCabinetsPerSubArrayPosition() : 1;
}

double TestSeriesPlugin::GetDefaultCompressionForce() const
{
    return 0.0;
}
