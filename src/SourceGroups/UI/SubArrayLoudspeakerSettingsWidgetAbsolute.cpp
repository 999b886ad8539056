#include "SourceGroups/UI/SubArrayLoudspeakerSettingsWidgetAbsolute.h"

#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Data/SubArray.h"

SubArrayLoudspeakerSettingsWidgetAbsolute::SubArrayLoudspeakerSettingsWidgetAbsolute(
    ApplicationExtended_Interface* app, QSharedPointer<SubArray> subArray, QWidget* parent)
    : QWidget(parent), m_app(app), m_subArray(subArray)
{
    setObjectName(QStringLiteral("SubArrayLoudspeakerSettingsWidgetAbsolute"));
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::SetEnabled(bool enabled)
{
    setEnabled(enabled);
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::SetLoudspeakers(QList<QSharedPointer<Loudspeaker>> loudspeakers)
{
    m_loudspeakers = loudspeakers;
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::SetSubArray(QSharedPointer<SubArray> subArray)
{
    m_subArray = subArray;
}
