// Least bodies of the Beamcraft section of the main-array panel; the
// section's own work comes with it.

#include "SourceGroups/UI/MainArraySettingsWidget.h"

#include "SourceGroups/Controller/MainArrayController.h"

void MainArraySettingsWidget::ShowBeamcraftSection(bool) {}

bool MainArraySettingsWidget::IsEnableQhAllowed()
{
    return m_mainArray && m_mainArray->SupportsBeamcraft();
}

void MainArraySettingsWidget::UpdateBeamcraftSlots() {}

void MainArraySettingsWidget::on_pbBeamcraftEnable_StateChanged(Qt::CheckState) {}

void MainArraySettingsWidget::on_cbxBeamcraftSlots_activated(int) {}

void MainArraySettingsWidget::on_cbxBeamcraftSlots_currentIndexChanged(int) {}

void MainArraySettingsWidget::OnBeamcraftSlotNumberChanged(int) {}

void MainArraySettingsWidget::OnMainArrayBeamcraftEnabledChanged(bool) {}

void MainArraySettingsWidget::OnBeamcraftSlotOrderChanged(int, int) {}

void MainArraySettingsWidget::OnBeamcraftSlotNameChanged(int, const QString&) {}

void MainArraySettingsWidget::OnBeamcraftSlotSettingsFlagsChanged(int, Beamcraft::BeamcraftSlotFlags) {}

void MainArraySettingsWidget::OnBeamcraftSlotSettingsDataVersionChanged(int, const QVersionNumber&) {}

void MainArraySettingsWidget::OnAimingSectionsCalculationBegin() {}

void MainArraySettingsWidget::OnAimingSectionsCalculationFinished() {}

void MainArraySettingsWidget::OnAimingSectionsCalculationProgress(int) {}
