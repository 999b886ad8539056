#include "SourceGroups/UI/SubArrayLoudspeakerSettingsWidgetRelative.h"

#include "Loudspeaker/Data/Loudspeaker.h"

SubArrayLoudspeakerSettingsWidgetRelative::SubArrayLoudspeakerSettingsWidgetRelative(
    ApplicationExtended_Interface* app, QWidget* parent)
    : QWidget(parent), m_app(app)
{
    setObjectName(QStringLiteral("SubArrayLoudspeakerSettingsWidgetRelative"));
}

void SubArrayLoudspeakerSettingsWidgetRelative::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    setEnabled(enabled);
}

void SubArrayLoudspeakerSettingsWidgetRelative::SetLoudspeakers(QList<QSharedPointer<Loudspeaker>> loudspeakers)
{
    m_loudspeakers = loudspeakers;
}
