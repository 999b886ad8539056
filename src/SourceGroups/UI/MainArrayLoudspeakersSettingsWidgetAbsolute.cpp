#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetAbsolute.h"

#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"

MainArrayLoudspeakersSettingsWidgetAbsolute::MainArrayLoudspeakersSettingsWidgetAbsolute(
    ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
}

void MainArrayLoudspeakersSettingsWidgetAbsolute::SetMainArray(const QSharedPointer<MainArrayController>& mainArray)
{
    if (!mainArray)
        m_loudspeakers.clear();
    m_mainArray = mainArray;
}

void MainArrayLoudspeakersSettingsWidgetAbsolute::SetLoudspeakers(QList<QSharedPointer<Loudspeaker>> loudspeakers)
{
    m_loudspeakers = loudspeakers;
}

void MainArrayLoudspeakersSettingsWidgetAbsolute::SetEnabled(bool enabled)
{
    m_enabled = enabled;
}

void MainArrayLoudspeakersSettingsWidgetAbsolute::UpdateWidgetsWidth() {}
