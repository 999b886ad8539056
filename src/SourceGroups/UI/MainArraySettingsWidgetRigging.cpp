// Least bodies of the main-array panel's configuration lock and rigging
// options; their own work comes with the panel's rigging rows.

#include "SourceGroups/UI/MainArraySettingsWidget.h"

#include "ui_MainArraySettingsWidget.h"

void MainArraySettingsWidget::SetConfigurationEditable(bool editable)
{
    m_configurationEditable = editable;
    UpdateConfigurationIsEditable();
}

void MainArraySettingsWidget::UpdateConfigurationIsEditable()
{
    for (QWidget* row : {ui->frmRow6, ui->frmCoordinatesReadOnly, ui->frmRow7, ui->frmRow8})
        row->setVisible(!m_configurationEditable);
}

void MainArraySettingsWidget::UpdateCompressionModeUi() {}

void MainArraySettingsWidget::UpdateLoadBeamUi() {}

void MainArraySettingsWidget::UpdateRiggingSection() {}

void MainArraySettingsWidget::on_pbCompressionModeEnable_Clicked(Qt::CheckState) {}

void MainArraySettingsWidget::on_cbxCompressionHoist_activated(int) {}

void MainArraySettingsWidget::on_cbxLoadBeamPosition_activated(int) {}
