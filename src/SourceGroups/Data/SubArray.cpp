#include "SourceGroups/Data/SubArray.h"

#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Data/EaseCoordinatesRecord.h"

#include <algorithm>
#include <cmath>

SubArray::SubArray(ApplicationExtended_Interface* application,
                   const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : SourceGroup_Abstract(application, projectServiceProvider, parent)
{
}

Trevalo::SourceGroupType SubArray::GetType() const
{
    return Trevalo::SourceGroupSubArray;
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
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
        cabinet->SetDelayOffset(m_relativeDelay);
    emit DelayChanged(m_relativeDelay);
}

void SubArray::SetSwitch(int switchNumber, int value)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
        cabinet->SetSwitch(switchNumber, value);
    emit SwitchChanged(switchNumber, value);
}

bool SubArray::GetMute() const
{
    return m_mute;
}

void SubArray::SetMute(bool mute)
{
    m_mute = mute;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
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
}

int SubArray::ExportToEaseCoordinates(QTextStream& stream, int& counter)
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers;
    const QString number = EaseCoordinatesRecord::FormatNumber(counter);
    for (int i = 0; i < cabinets.size(); ++i) {
        const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(i);
        if (!cabinet)
            return -1;
        const QString label = QStringLiteral("%1_%2_%3_%4")
                                  .arg(number, GetName(), EaseCoordinatesRecord::FormatNumber(i + 1),
                                       cabinet->GetName());
        EaseCoordinatesRecord::ForCabinet(*cabinet, label, true).Write(stream);
    }
    ++counter;
    return 0;
}

void SubArray::ExportToDxf(QTextStream& stream)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers) {
        if (cabinet)
            cabinet->ExportToDxf(stream, QStringLiteral("CabinetsSUBArray"), false);
    }
}
