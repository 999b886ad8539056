// Least bodies of the main-array panel's editing handlers; the handlers'
// own work comes with the panel's editing.

#include "SourceGroups/UI/MainArraySettingsWidget.h"

#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetAbsolute.h"
#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetRelative.h"
#include "Utility/UI/ComboBox.h"
#include "ui_MainArraySettingsWidget.h"

#include <QSignalBlocker>

void MainArraySettingsWidget::on_dsbDelay_Activated(double) {}

void MainArraySettingsWidget::on_pbPaired_StateChanged(Qt::CheckState) {}

void MainArraySettingsWidget::on_cbxVerticalAiming_activated(int) {}

void MainArraySettingsWidget::on_cbxSplayToCart_activated(int) {}

void MainArraySettingsWidget::on_dsbVerticalAiming_Activated(double) {}

void MainArraySettingsWidget::on_edNumberOfCabinets_editingFinished() {}

void MainArraySettingsWidget::on_cbxMounting_activated(int) {}

void MainArraySettingsWidget::on_dsbPositionX_Activated(double) {}

void MainArraySettingsWidget::on_dsbPositionY_Activated(double) {}

void MainArraySettingsWidget::on_dsbPositionZ_Activated(double) {}

void MainArraySettingsWidget::on_dsbHorizontalAiming_Activated(double) {}

void MainArraySettingsWidget::on_cbxLoudspeakerSeries_activated(int) {}

void MainArraySettingsWidget::on_cbxFunctionGroup_activated(int) {}

void MainArraySettingsWidget::on_cbxAmplifierType_activated(int) const {}

void MainArraySettingsWidget::UpdateAmplifierType()
{
    if (!m_mainArray)
        return;
    const QString model = Trevalo::DeviceModelToString(m_mainArray->GetAmplifierType());
    {
        const QSignalBlocker blocker(ui->cbxAmplifierType);
        ui->cbxAmplifierType->setCurrentIndex(ui->cbxAmplifierType->findText(model));
    }
    ui->lblAmplifierType->setText(model);
}

void MainArraySettingsWidget::on_pbAbsRel_clicked()
{
    const bool relative = ui->pbAbsRel->isChecked();
    m_relativeEditor->setVisible(relative);
    m_absoluteEditor->setVisible(!relative);
}
