#include "SourceGroups/Data/SubArray.h"

#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Project/Data/EaseCoordinatesRecord.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <limits>

SubArray::SubArray(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : LoudspeakerListGroup_Abstract(application, projectServiceProvider, parent)
{
    SetType(Trevalo::SourceGroupSubArray);
}

SubArray::~SubArray() = default;

SubArray& SubArray::operator=(const SubArray& other)
{
    if (this == &other)
        return *this;
    LoudspeakerListGroup_Abstract::operator=(other);
    m_symmetric = other.m_symmetric;
    m_relativeDelay = other.m_relativeDelay;
    m_mute = other.m_mute;
    m_mixed = other.m_mixed;
    m_alternateDispersionModeSupported = other.m_alternateDispersionModeSupported;
    m_mixedSubArrayFilterMode = other.m_mixedSubArrayFilterMode;
    m_phaseResponseTestPoint = other.m_phaseResponseTestPoint;
    m_deltaT = other.m_deltaT;
    return *this;
}

void SubArray::ConfigureDevices(bool update, RemoteAddress* address)
{
    SourceGroup_Abstract::ConfigureDevices(
        update, address, /*reverse=*/true, /*completeSet=*/true, /*mixedOutputModes=*/true);
}

int SubArray::GetMaxLoudspeakerCount()
{
    return MaxLoudspeakerCountOfSeries(Trevalo::DescriptorSubArray);
}

QList<QObject*> SubArray::GetAllowedLoudspeakerDescriptors(int index)
{
    Q_UNUSED(index)
    return DescriptorsOfSeries(Trevalo::DescriptorSubArray);
}

bool SubArray::IsSymmetric() const
{
    return m_symmetric;
}

QSet<FunctionGroup::FunctionGroupMode> SubArray::GetValidFunctionGroupModes() const
{
    return {FunctionGroup::FunctionGroupModeNone, FunctionGroup::FunctionGroupModeSubArray};
}

quint64 SubArray::Write(const QString& connectionName, bool exportMode) const
{
    const quint64 id = SourceGroup_Abstract::Write(connectionName, exportMode);
    if (id == 0)
        return 0;
    if (!UpdateOwnColumn(
            connectionName, QStringLiteral("SourceGroups"), QStringLiteral("RelativeDelay"), m_relativeDelay))
        return 0;
    return WriteStoredCabinets(connectionName, id) ? id : 0;
}

bool SubArray::Read(const QString& connectionName)
{
    QSqlQuery row;
    if (!ReadKindRow(connectionName, row))
        return false;
    if (!row.isValid())
        return true;
    m_symmetric = row.value(15).toBool();
    m_relativeDelay = std::max(row.value(27).toDouble(), 0.0);
    if (!ReadStoredCabinets(connectionName))
        return false;
    return ReadLoudspeakerLinks(connectionName) >= 0;
}

bool SubArray::Write(QDomElement& element) const
{
    if (!SourceGroup_Abstract::Write(element))
        return false;
    WriteNameRemoteIdAndCabinets(element);
    return true;
}

bool SubArray::Read(const QDomElement& element, bool fromOlderProject, int version)
{
    if (!SourceGroup_Abstract::Read(element, fromOlderProject, version))
        return false;
    ReadCabinets(element, version, fromOlderProject, {});
    return true;
}

void SubArray::SetSymmetric(bool symmetric)
{
    if (symmetric == m_symmetric)
        return;
    m_symmetric = symmetric;
    emit SymmetricChanged(symmetric);
}

void SubArray::SetSwitch(int switchNumber, int value)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->SetSwitch(switchNumber, value);
    emit SwitchChanged(switchNumber, value);
}

double SubArray::GetRelativeDelay() const
{
    return m_relativeDelay;
}

void SubArray::SetRelativeDelay(double seconds)
{
    const double delay = std::max(seconds, 0.0);
    if (std::abs(delay - m_relativeDelay) < 1e-5)
        return;
    m_relativeDelay = delay;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->SetDelayOffset(m_relativeDelay);
    emit DelayChanged(m_relativeDelay);
}

bool SubArray::GetMute() const
{
    return m_mute;
}

void SubArray::SetMute(bool mute)
{
    m_mute = mute;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->SetMute(mute);
    emit MuteChanged(mute);
}

bool SubArray::IsMixedSubArray() const
{
    return m_mixed;
}

void SubArray::SetMixedSubArray(bool mixed)
{
    m_mixed = mixed;
}

bool SubArray::IsAlternateDispersionModeSupported() const
{
    return m_alternateDispersionModeSupported;
}

void SubArray::SetAlternateDispersionModeSupported(bool supported)
{
    m_alternateDispersionModeSupported = supported;
}

Trevalo::MixedSubArrayFilterMode SubArray::GetMixedSubArrayFilterMode() const
{
    return m_mixedSubArrayFilterMode;
}

void SubArray::SetMixedSubArrayFilterMode(Trevalo::MixedSubArrayFilterMode mode)
{
    m_mixedSubArrayFilterMode = mode;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->SetMixedSubArrayFilterMode(mode);
    emit SwitchChanged(-1, static_cast<int>(mode));
}

void SubArray::Calculate(int delayMs)
{
    Q_UNUSED(delayMs)
    CalculateRiggingList();
    SetPhaseResponseTestPoint(m_phaseResponseTestPoint);
    emit MechanicsChanged();
}

Point SubArray::GetPhaseResponseTestPoint() const
{
    return m_phaseResponseTestPoint;
}

void SubArray::SetPhaseResponseTestPoint(const Point& point)
{
    m_phaseResponseTestPoint = Point(point.x(), point.y(), point.z());
    double shortest = 0.0;
    bool first = true;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        const Point audio = cabinet->GetCenterOfAudio();
        const double distance = std::sqrt(std::pow(audio.x() - point.x(), 2) + std::pow(audio.y() - point.y(), 2)
            + std::pow(audio.z() - point.z(), 2));
        if (first || distance < shortest)
            shortest = distance;
        first = false;
    }
    if (shortest != m_minimumDistanceTestPoint)
    {
        m_minimumDistanceTestPoint = shortest;
        emit MinimumDistancePhaseResponseTestPointChanged(shortest);
    }
    emit PhaseResponseTestPointChanged(m_phaseResponseTestPoint);
}

double SubArray::GetMinimumDistancePhaseResponseTestPoint() const
{
    return m_minimumDistanceTestPoint;
}

double SubArray::GetDeltaT() const
{
    return m_deltaT;
}

void SubArray::SetDeltaT(double seconds)
{
    m_deltaT = seconds;
    emit DeltaTChanged(seconds);
}

QString SubArray::GetValidFilename() const
{
    return ValidFilename();
}

QString SubArray::GetImportExportPath() const
{
    return ProposedImportExportPath(QStringLiteral("recentImportExportSubArrayDirectory"), QStringLiteral(".kvesa"));
}

void SubArray::SetImportExportPath(const QString& directory)
{
    StoreImportExportDirectory(QStringLiteral("recentImportExportSubArrayDirectory"), directory);
}

bool SubArray::ExportToFile(const QString& path)
{
    return ExportDocumentToFile(
        path, QStringLiteral("recentImportExportSubArrayDirectory"), tr("SUB array '%1' exported successfully."));
}

bool SubArray::ImportFromFile(const QString& path)
{
    const ImportTexts texts{tr("Importing SUB array '%1'..."), tr("Failed to import SUB array '%1'."),
        tr("SUB array '%1' imported successfully.")};
    if (!ImportDocumentFromFile(path, QStringLiteral("recentImportExportSubArrayDirectory"), texts, 4, nullptr))
        return false;
    if (m_application)
        m_application->SetChanged(true);
    emit Reset();
    return true;
}

int SubArray::ExportToEaseCoordinates(QTextStream& stream, int& counter)
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    const QString number = EaseCoordinatesRecord::FormatNumber(counter);
    for (int i = 0; i < cabinets.size(); ++i)
    {
        const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(i);
        if (!cabinet)
            return Trevalo::ReturnFailed;
        const QString label =
            QStringLiteral("%1_%2_%3_%4")
                .arg(number, GetName(), EaseCoordinatesRecord::FormatNumber(i + 1), cabinet->GetName());
        EaseCoordinatesRecord::ForCabinet(*cabinet, label, true).Write(stream);
    }
    ++counter;
    return Trevalo::ReturnSuccess;
}

void SubArray::ExportToDxf(QTextStream& stream)
{
    ExportOwnCabinetsToDxf(stream, QStringLiteral("CabinetsSUBArray"));
}
