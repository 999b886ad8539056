/*
 * Answers the questions about one loudspeaker series out of a SeriesTable, so that series differ
 * by their data and not by code. The constructor reads the rigging and cabinet descriptors from
 * the resources, then derives the part names and the spectral curve from them and the table.
 * Look-ups by name go through FindDescriptor and its helpers, which hold back descriptors that
 * could not be read and turn to the shared provider for cabinets of other series. Those foreign
 * cabinets can be found only after InitializeLoudspeakerDescriptorProvider has been called with a
 * provider. Load limits are handed to LegacyLoadLimits and EASE export to GllWriter, both fed from
 * the table.
 */
#include "SeriesFrame/src/Controller/SeriesPlugin.h"

#include "Common/Controller/Application_Interface.h"
#include "Common/Controller/Loudspeaker_Interface.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor.h"
#include "Loudspeaker/Data/LoudspeakerDescriptorProvider.h"
#include "Mechanics/Data/MainArray_Interface.h"
#include "Mechanics/Data/RiggingHardwareDescriptor.h"
#include "SeriesFrame/src/Controller/LegacyLoadLimits.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QtDebug>

#include <cmath>

namespace
{

const QString kResourcePrefix = QStringLiteral(":/Resources/");
const QString kHintPartNumber = QStringLiteral("Hint");

bool IsFlownColumn(Trevalo::Mounting mounting)
{
    return mounting == Trevalo::MountingFlown || mounting == Trevalo::MountingFlownHorizontal;
}

// An entry for the exact mounting wins over the AnyMounting entry. With neither, the name is
// empty, which FindDescriptor answers with null.
QString ByMounting(const QMap<int, QString>& names, Trevalo::Mounting mounting)
{
    return names.value(int(mounting), names.value(SeriesTable::AnyMounting));
}

} // namespace

// The order matters: the part names are looked up among the cabinet descriptors, so those have to
// be loaded first. A file that fails is reported as a warning and does not stop the construction.
SeriesPlugin::SeriesPlugin(const SeriesTable& table, QObject* parent) : QObject(parent), m_table(table)
{
    for (const QString& file : m_table.riggingFiles)
    {
        auto* descriptor = new RiggingHardwareDescriptor(kResourcePrefix + file, this);
        // Appended even when the file is broken, so that the index stays the same as in
        // m_table.riggingFiles; GetRiggingReadResult pairs the two lists by index.
        m_riggingDescriptors.append(descriptor);
        const Trevalo::ReturnData read = ReadResultOf(descriptor);
        if (read.IsError())
            qWarning().noquote() << QStringLiteral("%1 series: rigging part %2 is not offered: %3")
                                        .arg(m_table.name, file, read.message);
    }
    for (const QString& file : m_table.cabinetFiles)
    {
        auto* descriptor = new LoudspeakerDescriptor(kResourcePrefix + file, this);
        m_loudspeakerDescriptors.append(descriptor);
        // The descriptor has said what is wrong with the file; an empty one
        // is never registered nor offered.
        if (!descriptor->IsValid())
            qWarning().noquote() << QStringLiteral("%1 series: cabinet %2 is not offered: %3")
                                        .arg(m_table.name, file, descriptor->GetReadResult().message);
    }

    // Only the series' own cabinets can be named here, as no provider is known yet. GetPartName
    // looks up the others when it is asked.
    for (const QString& name : m_table.partCabinets)
    {
        if (const LoudspeakerDescriptor* descriptor = FindOwnLoudspeakerDescriptor(name))
            m_partNames.insert(descriptor->GetPartNumber(), descriptor->GetPartName());
    }
    // Entered after the cabinets, so a rigging part that shares a part number with a cabinet
    // replaces the cabinet's name.
    for (const auto& part : m_table.riggingParts)
        m_partNames.insert(part.first, part.second);

    InitializeSpectralDesire();
}

SeriesPlugin::~SeriesPlugin()
{
    // By owner, so that a descriptor of the same name that another series
    // registered first stays registered.
    if (m_provider)
        m_provider->RemoveLoudspeakerDescriptors(this);
}

const SeriesTable& SeriesPlugin::GetTable() const
{
    return m_table;
}

// Completeness is asked for only when reading succeeded, so a read error is reported as itself and
// not as missing content.
Trevalo::ReturnData SeriesPlugin::ReadResultOf(const RiggingHardwareDescriptor* descriptor)
{
    const Trevalo::ReturnData read = descriptor->GetReadResult();
    return read.IsError() ? read : descriptor->GetCompletenessResult();
}

// Collects the errors of all rigging files into one result, with the file name in front of each
// message. Without errors the result stays as default-constructed.
Trevalo::ReturnData SeriesPlugin::GetRiggingReadResult() const
{
    Trevalo::ReturnData result;
    for (int i = 0; i < m_riggingDescriptors.size(); ++i)
    {
        const Trevalo::ReturnData read = ReadResultOf(m_riggingDescriptors.at(i));
        if (read.IsError())
            result +=
                Trevalo::ReturnData(read.code, QStringLiteral("%1: %2").arg(m_table.riggingFiles.at(i), read.message));
    }
    return result;
}

QString SeriesPlugin::GetName() const
{
    return m_table.name;
}

int SeriesPlugin::GetPriority(Trevalo::SourceGroupType type) const
{
    switch (type)
    {
    case Trevalo::SourceGroupMainArray:
        return m_table.priorityMainArray;
    case Trevalo::SourceGroupPointSource:
        return m_table.priorityPointSource;
    case Trevalo::SourceGroupSubArray:
        return m_table.prioritySubArray;
    default:
        return m_table.priorityOther;
    }
}

// Registers the readable cabinets and remembers the provider, which the destructor uses to remove
// them again. A null provider is ignored and leaves an earlier one in place.
void SeriesPlugin::InitializeLoudspeakerDescriptorProvider(LoudspeakerDescriptorProvider* provider)
{
    if (!provider)
        return;
    m_provider = provider;
    for (LoudspeakerDescriptor* descriptor : qAsConst(m_loudspeakerDescriptors))
    {
        if (descriptor->IsValid())
            m_provider->AddLoudspeakerDescriptor(descriptor);
    }
}

// Searches rigging parts first, then the series' own cabinets, then the provider, so an own
// descriptor wins over a foreign one of the same name. An empty name, as a table has for a part it
// does not offer, gives null. Callers have to expect null in any case.
QObject* SeriesPlugin::FindDescriptor(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    if (RiggingHardwareDescriptor* rigging = FindRiggingDescriptor(name))
        return rigging;
    if (LoudspeakerDescriptor* own = FindOwnLoudspeakerDescriptor(name))
        return own;
    return m_provider ? m_provider->GetLoudspeakerDescriptor(name) : nullptr;
}

// The first descriptor with the name decides: if it is broken the answer is null, and a later one
// of the same name is not tried.
RiggingHardwareDescriptor* SeriesPlugin::FindRiggingDescriptor(const QString& name) const
{
    for (RiggingHardwareDescriptor* descriptor : m_riggingDescriptors)
    {
        // A part whose file is broken or incomplete would rig as a part of
        // weight 0 without link points; it is never offered.
        if (descriptor->GetName() == name)
            return ReadResultOf(descriptor).IsError() ? nullptr : descriptor;
    }
    return nullptr;
}

LoudspeakerDescriptor* SeriesPlugin::FindOwnLoudspeakerDescriptor(const QString& name) const
{
    for (LoudspeakerDescriptor* descriptor : m_loudspeakerDescriptors)
    {
        if (descriptor->IsValid() && descriptor->GetName() == name)
            return descriptor;
    }
    return nullptr;
}

// Names that resolve to nothing are left out, so the result can be shorter than the list of names
// and its positions need not match. The order is kept.
QList<QObject*> SeriesPlugin::FindDescriptors(const QStringList& names) const
{
    QList<QObject*> descriptors;
    for (const QString& name : names)
    {
        if (QObject* descriptor = FindDescriptor(name))
            descriptors.append(descriptor);
    }
    return descriptors;
}

// Resolves an outdated name through the aliases, one step only, before anything else is tested.
// The look-up list therefore has to contain the current name, not the alias. With an empty look-up
// list only the series' own cabinets are found; otherwise the list decides what may be found, and
// the provider is asked for what the series does not own.
QObject* SeriesPlugin::GetLoudspeakerDescriptor(const QString& name) const
{
    const QString current = m_table.aliases.value(name, name);
    if (m_table.lookupNames.isEmpty())
        return FindOwnLoudspeakerDescriptor(current);
    if (!m_table.lookupNames.contains(current))
        return nullptr;
    // The look-up list may name another series' cabinet; rigging parts are
    // never cabinets.
    if (LoudspeakerDescriptor* own = FindOwnLoudspeakerDescriptor(current))
        return own;
    return m_provider ? m_provider->GetLoudspeakerDescriptor(current) : nullptr;
}

QObject* SeriesPlugin::GetFlyingFrameDescriptor(Trevalo::Mounting mounting, Trevalo::DescriptorTypeFlags flags) const
{
    return FindDescriptor(ByMounting(m_table.flyingFrames, mounting));
}

QObject* SeriesPlugin::GetStackingFrameDescriptor() const
{
    return FindDescriptor(m_table.stackingFrame);
}

QObject* SeriesPlugin::GetFlyingAdapterDescriptor() const
{
    return FindDescriptor(m_table.flyingAdapter);
}

QObject* SeriesPlugin::GetCompressionFrameDescriptor() const
{
    return FindDescriptor(m_table.compressionFrame);
}

QObject* SeriesPlugin::GetCartDescriptor(bool compressionMode) const
{
    // A table without a cart of its own for compression mode falls back to the ordinary cart.
    if (compressionMode && !m_table.compressionModeCart.isEmpty())
        return FindDescriptor(m_table.compressionModeCart);
    return FindDescriptor(m_table.cart);
}

QObject* SeriesPlugin::GetFrameBetweenSubsAndTopsDescriptor(Trevalo::Mounting mounting) const
{
    return FindDescriptor(ByMounting(m_table.framesBetweenSubsAndTops, mounting));
}

QList<QObject*> SeriesPlugin::GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags flags) const
{
    for (const SeriesTable::DescriptorRow& row : m_table.descriptorRows)
    {
        // The flags must match as a whole, not bit by bit: a request for 3 is not answered by a
        // row for 1 or for 2. The first matching row wins.
        if (row.flags == int(flags))
            return FindDescriptors(row.names);
    }
    return QList<QObject*>();
}

// Finds what may follow the named part in the column. The first row for that name decides, and the
// mounting selects between its flown and its other list; a name without a row has no successors.
QList<QObject*> SeriesPlugin::GetNextRiggingObjectDescriptors(const QString& previousName, const QObject* previous,
    Trevalo::Mounting mounting, int cabinetsBefore, int cabinetsAfter, bool customRigging) const
{
    for (const SeriesTable::SuccessionRow& row : m_table.successions)
    {
        if (row.previousName == previousName)
            return FindDescriptors(IsFlownColumn(mounting) ? row.flown : row.other);
    }
    return QList<QObject*>();
}

// Uses the same rows and the same whole-flag match as GetLoudspeakerDescriptors, so a combination
// without a row has neither a list nor a default.
QObject* SeriesPlugin::GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorTypeFlags flags) const
{
    for (const SeriesTable::DescriptorRow& row : m_table.descriptorRows)
    {
        if (row.flags == int(flags))
            return FindDescriptor(row.defaultName);
    }
    return nullptr;
}

double SeriesPlugin::GetDefaultSplayAngle() const
{
    return m_table.defaultSplayAngle;
}

double SeriesPlugin::GetBreakingLoadAdapterPins() const
{
    return m_table.breakingLoadAdapterPins;
}

double SeriesPlugin::GetBreakingLoadSplaylink() const
{
    return m_table.breakingLoadSplaylink;
}

double SeriesPlugin::GetBreakingLoadFrontlink() const
{
    return m_table.breakingLoadFrontlink;
}

double SeriesPlugin::GetMaxLoadFrame() const
{
    return m_table.maxLoadFrame;
}

double SeriesPlugin::GetMaxLoadSinglePickpoint() const
{
    return m_table.maxLoadSinglePickpoint;
}

double SeriesPlugin::GetMaxLoadBendingGrill() const
{
    return m_table.maxLoadBendingGrill;
}

int SeriesPlugin::GetSplaylinks() const
{
    return m_table.splaylinks;
}

int SeriesPlugin::GetFrontlinks() const
{
    return m_table.frontlinks;
}

int SeriesPlugin::GetID() const
{
    return m_table.id;
}

bool SeriesPlugin::NeedsFrameBetweenSubsAndTops() const
{
    return m_table.needsFrameBetweenSubsAndTops;
}

bool SeriesPlugin::NeedsFlyingAdapter(Trevalo::Mounting mounting) const
{
    return m_table.flyingAdapterMountings.contains(int(mounting));
}

bool SeriesPlugin::NeedsFlyingHardwareToStackTopsOnGround() const
{
    return m_table.needsFlyingHardwareToStackTopsOnGround;
}

bool SeriesPlugin::CanAssembleMainArrays() const
{
    return m_table.canAssembleMainArrays;
}

bool SeriesPlugin::CanAssembleSubArrays() const
{
    return m_table.canAssembleSubArrays;
}

bool SeriesPlugin::CanAssemblePointSources() const
{
    return m_table.canAssemblePointSources;
}

// Lists the cabinets first, then the rigging parts, each in table order. A cabinet that cannot be
// found at the moment is left out, so the list can grow once the provider knows another series.
QStringList SeriesPlugin::GetPartNumbers(Trevalo::PartType type) const
{
    QStringList numbers;
    if (type == Trevalo::PartAll || type == Trevalo::PartLoudspeakers)
    {
        for (const QString& name : m_table.partCabinets)
        {
            const LoudspeakerDescriptor* descriptor = FindPartCabinet(name);
            // Two cabinets may share a part number; with partNumbersOnce the number is listed
            // once, otherwise once per cabinet. The rigging parts below are appended without this
            // test.
            if (descriptor && m_table.partNumbersOnce && numbers.contains(descriptor->GetPartNumber()))
                continue;
            if (descriptor)
                numbers.append(descriptor->GetPartNumber());
        }
    }
    if (type == Trevalo::PartAll || type == Trevalo::PartRiggingHardware)
    {
        for (const auto& part : m_table.riggingParts)
            numbers.append(part.first);
    }
    return numbers;
}

QString SeriesPlugin::GetPartName(const QString& partNumber) const
{
    // Another series' cabinet is named by its own descriptor while that
    // series is loaded.
    for (const QString& name : m_table.partCabinets)
    {
        // The names of own cabinets were stored by the constructor, so only foreign ones need the
        // search.
        if (FindOwnLoudspeakerDescriptor(name))
            continue;
        const LoudspeakerDescriptor* foreign = FindPartCabinet(name);
        if (foreign && foreign->GetPartNumber() == partNumber)
            return foreign->GetPartName();
    }
    // An unknown part number gives an empty string.
    return m_partNames.value(partNumber);
}

LoudspeakerDescriptor* SeriesPlugin::FindPartCabinet(const QString& name) const
{
    if (LoudspeakerDescriptor* own = FindOwnLoudspeakerDescriptor(name))
        return own;
    return m_provider ? m_provider->GetLoudspeakerDescriptor(name) : nullptr;
}

// Returns -1 when the table has no rule for the part, which callers must keep apart from a count
// of 0. A part with a flown count is rated only for a main array: its count when flown, 0 when
// not. For another kind of source group, or null, the search goes on to the hint.
int SeriesPlugin::GetPartCount(const QObject* sourceGroup, const QString& partNumber) const
{
    const auto flown = m_table.countsWhenFlown.constFind(partNumber);
    if (flown != m_table.countsWhenFlown.constEnd())
    {
        if (const auto* array = qobject_cast<MainArray_Interface*>(sourceGroup))
            return array->IsFlown() ? flown.value() : 0;
    }
    // The hint depends on the main arrays of the whole application, not on the source group passed
    // in.
    if (m_table.hasPartListHint && partNumber == kHintPartNumber)
        return IsHintShown() ? 1 : 0;
    return -1;
}

QList<double> SeriesPlugin::GetStackedRiggingHardwareSplays(bool first, Trevalo::Mounting mounting, bool second) const
{
    return m_table.stackedRiggingHardwareSplays;
}

double SeriesPlugin::GetStackedRiggingHardwareSplayOffset(bool flag) const
{
    return m_table.stackedRiggingHardwareSplayOffset;
}

bool SeriesPlugin::SupportsMirrorMode() const
{
    return m_table.supportsMirrorMode;
}

bool SeriesPlugin::SupportsBgvLimits() const
{
    return m_table.supportsBgvLimits;
}

bool SeriesPlugin::SupportsFlyingAdapter() const
{
    return m_table.supportsFlyingAdapter;
}

bool SeriesPlugin::SupportsLoadLimitCalculation() const
{
    return m_table.supportsLoadLimitCalculation;
}

bool SeriesPlugin::SupportsCablefit() const
{
    return m_table.supportsCablefit;
}

// Type and format version have to be listed as a pair; support for one version says nothing about
// another.
bool SeriesPlugin::SupportsEaseExport(Trevalo::SourceGroupType type, int version) const
{
    return m_table.easeExports.contains(qMakePair(int(type), version));
}

bool SeriesPlugin::SupportsPointSourceHFAngle() const
{
    return false;
}

bool SeriesPlugin::SupportsPointSourceTiltAngle(const QObject* object) const
{
    return false;
}

bool SeriesPlugin::SupportsBeamcraft() const
{
    return m_table.supportsBeamcraft;
}

bool SeriesPlugin::SupportsCompressionMode() const
{
    return m_table.supportsCompressionMode;
}

bool SeriesPlugin::SupportsLoadBeam(Trevalo::Mounting mounting) const
{
    return m_table.loadBeamMountings.contains(int(mounting));
}

QSet<QString> SeriesPlugin::GetSupportedLoadBeamPositions() const
{
    return m_table.loadBeamPositions;
}

bool SeriesPlugin::AsymmetricTops() const
{
    return m_table.asymmetricTops;
}

int SeriesPlugin::GetMaxLoudspeakerCount(
    Trevalo::DescriptorTypeFlags flags, QObject* sourceGroup, bool customRigging) const
{
    // Flags that the table does not list give 0, and a combination of flags needs an entry of its
    // own.
    return m_table.maxLoudspeakerCounts.value(int(flags), 0);
}

int SeriesPlugin::GetTooltipMaxSubCount(Trevalo::Mounting mounting, bool flag) const
{
    return m_table.tooltipMaxSubCounts.value(int(mounting), 0);
}

int SeriesPlugin::GetTooltipMaxTopCount(Trevalo::Mounting mounting, bool flag) const
{
    return m_table.tooltipMaxTopCounts.value(int(mounting), 0);
}

int SeriesPlugin::GetMaxLoudspeakersForFlyingAdapter() const
{
    return m_table.maxLoudspeakersForFlyingAdapter;
}

// Exactly 100 per cent is still within the limit, 100.1 is not. The finite test keeps out infinite
// values as well as the NaN of a load limit that could not be computed.
bool SeriesPlugin::IsWithinLimit(double loadPercent)
{
    constexpr double kLimitPercent = 100.0;
    return std::isfinite(loadPercent) && loadPercent <= kLimitPercent;
}

// A load that could not be computed arrives as NaN and is worded like an exceeded limit. Series
// with the lifting wording are passed on before any text is chosen.
QString SeriesPlugin::GetLimitDescription(bool bgv, double loadPercent) const
{
    if (m_table.liftingLimitWording)
        return GetLiftingLimitDescription(bgv, loadPercent);
    const bool within = IsWithinLimit(loadPercent);
    if (bgv)
        return within ? tr("within BGV-C1 limits") : tr("out of BGV-C1 limits");
    return within ? tr("Load OK") : tr("Load not OK");
}

QString SeriesPlugin::GetLiftingLimitDescription(bool bgv, double loadPercent) const
{
    const bool within = IsWithinLimit(loadPercent);
    // Within the limit this wording has nothing to announce, so the BGV text is empty; a caller
    // must not take the empty string for a failure.
    if (bgv)
        return within ? QString() : tr("Assemble vertically! Lifting from ground exceeds limits.");
    return within ? tr("Load OK") : tr("Load not OK");
}

int SeriesPlugin::GetMinLoudspeakerCountForEnablingQH() const
{
    return m_table.minLoudspeakerCountForEnablingQH;
}

// An invalid QVariant means that the series does not use the joint statics at all. That differs
// from a map with "computable" false, where the calculation was tried and failed.
QVariant SeriesPlugin::CalculateLoadLimits(QObject* mainArray) const
{
    if (!m_table.jointStaticsLoadLimits)
        return QVariant();
    LegacyLoadLimits::Limits limits;
    limits.breakingLoadSplaylink = m_table.breakingLoadSplaylink;
    limits.breakingLoadFrontlink = m_table.breakingLoadFrontlink;
    // The value per front link takes precedence when it is set. With 0 there and 5000 as the
    // general grill limit, 5000 is used.
    limits.bendingLimitGrill = m_table.bendingLimitGrillPerFrontlink > 0.0 ? m_table.bendingLimitGrillPerFrontlink
                                                                           : m_table.maxLoadBendingGrill;
    limits.frameLoadLimit = m_table.maxLoadFrame;
    limits.skipJointsWithoutLinks = m_table.jointStaticsSkipUnlinkedJoints;
    return LegacyLoadLimits::Calculate(mainArray, limits);
}

// An empty list of types means no restriction, so the format then applies to all source group
// types.
QString SeriesPlugin::GetEaseFormat(Trevalo::SourceGroupType type) const
{
    if (!m_table.easeTypes.isEmpty() && !m_table.easeTypes.contains(int(type)))
        return QString();
    return m_table.easeFormat;
}

int SeriesPlugin::GetEaseFormatVersion(Trevalo::SourceGroupType type) const
{
    return m_table.easeFormatVersion;
}

// The point-source writer is chosen first, so such a series does not need a system name to get
// there. For the others an empty system name means that there is nothing to export, and 0 is
// returned without touching the stream.
int SeriesPlugin::ExportToEase(QObject* object, QTextStream& out)
{
    if (m_table.pointSourceEaseWriter)
        return GllWriter::ExportPointSource(GetName(), m_table.gll, qobject_cast<Loudspeaker_Interface*>(object), out);
    if (m_table.gll.systemName.isEmpty())
        return 0;
    return GllWriter::Export(m_table.gll, GetName(), object, out);
}

// Narrows the writer's result to yes or no: anything but Written counts as not exported.
bool SeriesPlugin::ExportPointSourceToEase(Loudspeaker_Interface* loudspeaker, QTextStream& stream) const
{
    return GllWriter::ExportPointSource(GetName(), m_table.gll, loudspeaker, stream) == GllWriter::Written;
}

QString SeriesPlugin::GetEaseLoudspeakerTypeTailpiece(
    QObject* loudspeaker, Trevalo::Mounting mounting, bool nextIsTop, bool previousIsTop, bool mirrored) const
{
    // Without flown mountings in the table the type name gets no tailpiece, and the writer is not
    // asked.
    if (m_table.gll.flownMountings.isEmpty())
        return QString();
    return GllWriter::TypeTailpiece(m_table.gll, loudspeaker, int(mounting), nextIsTop);
}

QVector<double> SeriesPlugin::GetSpectralDesire() const
{
    return m_spectralDesire;
}

double SeriesPlugin::GetQHGain() const
{
    return m_table.qhGain;
}

double SeriesPlugin::GetDispersionOffsetTopsFirst() const
{
    return m_table.dispersionOffsetTopsFirst;
}

double SeriesPlugin::GetDispersionOffsetTopsLast() const
{
    return m_table.dispersionOffsetTopsLast;
}

double SeriesPlugin::GetDispersionOffsetSubsFirst() const
{
    return m_table.dispersionOffsetSubsFirst;
}

double SeriesPlugin::GetDispersionOffsetSubsLast() const
{
    return m_table.dispersionOffsetSubsLast;
}

Trevalo::SplayAngleRange SeriesPlugin::GetSplayAngleRange() const
{
    return m_table.splayAngleRange;
}

QList<Trevalo::Mounting> SeriesPlugin::GetMountingOptions() const
{
    return m_table.mountingOptions;
}

Trevalo::Mounting SeriesPlugin::GetDefaultMounting() const
{
    return m_table.defaultMounting;
}

Trevalo::LinkMode SeriesPlugin::GetDefaultLinkingMode() const
{
    return m_table.defaultLinkingMode;
}

// An object that is null or no loudspeaker descriptor counts as one cabinet per position.
int SeriesPlugin::GetDefaultCabinetsPerSubArrayPosition(QObject* descriptor) const
{
    const auto* cabinet = qobject_cast<LoudspeakerDescriptor_Interface*>(descriptor);
    return cabinet ? cabinet->GetDefaultCabinetsPerSubArrayPosition() : 1;
}

double SeriesPlugin::GetDefaultCompressionForce() const
{
    return m_table.defaultCompressionForce;
}

// True as soon as one main array of this very series holds both subs and tops. An array with 2
// subs and 6 tops shows the hint, one with 8 tops alone does not. Without an application object
// the answer is false.
bool SeriesPlugin::IsHintShown() const
{
    const auto* application = qobject_cast<Application_Interface*>(QCoreApplication::instance());
    if (!application)
        return false;
    const int count = application->GetMainArrayCount();
    for (int i = 0; i < count; ++i)
    {
        const QObject* object = application->GetMainArray(i);
        const auto* array = qobject_cast<MainArray_Interface*>(object);
        if (!array || array->GetLoudspeakerSeries() != this)
            continue;
        const int tops = array->GetLowDispersionLoudspeakerCount() + array->GetHighDispersionLoudspeakerCount();
        if (array->GetSubLoudspeakerCount() > 0 && tops > 0)
            return true;
    }
    return false;
}

// Reads the curve as a plain sequence of doubles without a header, as long as the file lasts. A
// table without a file name, or a file that cannot be opened, leaves the curve empty without a
// warning, so users of GetSpectralDesire have to cope with an empty vector.
void SeriesPlugin::InitializeSpectralDesire()
{
    m_spectralDesire.resize(0);
    if (m_table.spectralDesireFile.isEmpty())
        return;
    QFile file(kResourcePrefix + m_table.spectralDesireFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDataStream stream(&file);
    // QDataStream reads big-endian unless told otherwise, which would turn the stored numbers into
    // different ones.
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
    while (!stream.atEnd())
    {
        double value = 0.0;
        stream >> value;
        // Checked before appending, so that an incomplete value at the end is dropped: a file of
        // 20 bytes gives two values of 8 bytes, and the remaining 4 end the loop.
        if (stream.status() != QDataStream::Ok)
            break;
        m_spectralDesire.append(value);
    }
}
