/*
 * Shows the preferences in the form's controls, which are the only store of the values: a setter
 * writes to a control and its getter reads the same control back. A getter therefore gives what
 * the user has clicked so far, and Cancel puts nothing back; the caller has to look at the
 * dialog's result first. The constructor prepares the form, drops disabled tabs and wires the
 * signals before a setter can run. Slots named on_object_signal follow the pattern of Qt's
 * connectSlotsByName, so renaming a control or a slot breaks such a link without a compile error.
 */
#include "Application/UI/PreferencesDialog.h"
#include "Common/Controller/ShellServices_Interface.h"

#include "Utility/Controller/ApplicationDevelopmentStatusController.h"
#include "Application/UI/MainWindow.h"
#include "Utility/UI/UiUtilities.h"

#include "ui_PreferencesDialog.h"

#include <QButtonGroup>
#include <QKeySequence>
#include <QShortcut>

namespace
{
// The slider counts in steps of four samples: steps 0 to 4 stand for 0, 4, 8, 12 and 16 samples.
constexpr int SamplesPerStep = 4;
constexpr int MaximumMsaaStep = 4;
constexpr int ButtonMinimumWidth = 80;
constexpr int ButtonFrameHeight = 40;
} // namespace

// Once window hints are named, Qt adds no default ones, so the title bar gets just those listed
// here and no context help button.
PreferencesDialog::PreferencesDialog(ApplicationExtended_Interface* application, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui_preferencesDialogClass>()), m_application(application)
{
    // This creates the controls; everything below reaches through m_ui and has to come after it.
    m_ui->setupUi(this);
    m_ui->spnbxDaysBetweenWebSearch->SetApplication(m_application);
    m_ui->spnbxDaysBetweenWebSearch->SetCountedSuffix(tr(" day"), tr(" days"));
    for (QAbstractButton* button : m_ui->buttonBox->buttons())
    {
        UiUtilities::SetCustomStyleSheet(button, QStringLiteral("buttonKelvonDefault"));
        button->setMinimumWidth(ButtonMinimumWidth);
    }
    m_ui->frmButtonBox->setFixedHeight(ButtonFrameHeight);
    // The switch is not offered, but its value travels from setter to
    // getter.
    m_ui->frmSplGradients->hide();
    QString shortcut;
    // Without an application, or with a main window of another class, the cast gives null and the
    // shortcut stays empty.
    if (auto* window = qobject_cast<MainWindow*>(m_application ? m_application->GetMainWindow() : nullptr))
        shortcut = window->GetDayNightModeShortCutString();
    // The label's text from the form is wrapped into the new one, so this may run only once per
    // dialog: a label "Scheme" with the shortcut F9 becomes "Scheme (F9):".
    m_ui->lblSwitchColorScheme->setText(QStringLiteral("%1 (%2):").arg(m_ui->lblSwitchColorScheme->text(), shortcut));
    // Backwards, because removeTab moves the later tabs down by one: after removing tab 1, the old
    // tab 2 is the new tab 1, and a forward loop would skip it.
    for (int i = m_ui->prefDlgTabWidget->count() - 1; i >= 0; --i)
    {
        QWidget* page = m_ui->prefDlgTabWidget->widget(i);
        if (!page->isEnabled())
        {
            // removeTab takes the page out of the tabs but does not delete it, so setters and
            // getters for controls on that page keep working.
            page->hide();
            m_ui->prefDlgTabWidget->removeTab(i);
        }
    }
    // Disabling the frame stops the user's input only; SetWebUpdateMode can still check the radio
    // buttons from code.
    if (ApplicationDevelopmentStatusController::GetInstance().GetApplicationDevelopmentStatus()
        != ApplicationDevelopmentStatusController::Release)
        m_ui->frmCheckForUpdateRadios->setEnabled(false);
    auto* scrollDirection = new QButtonGroup(this);
    // Not exclusive: the group only reports which button was clicked, and the handler sets the
    // state of both.
    scrollDirection->setExclusive(false);
    scrollDirection->addButton(m_ui->pbMouseWheelScrollDirectionIn);
    scrollDirection->addButton(m_ui->pbMouseWheelScrollDirectionOut);
    connect(scrollDirection, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &PreferencesDialog::OnMouseWheelScrollDirectionGroupClicked);
    auto* rotation = new QButtonGroup(this);
    rotation->setExclusive(false);
    rotation->addButton(m_ui->pbRotationControlLeft);
    rotation->addButton(m_ui->pbRotationControlRight);
    connect(rotation, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &PreferencesDialog::OnRotationControlGroupClicked);
    ConnectSignals();
    SetToolTips();
    SetTipLabelTexts();
}

// Defined here, where the form's class is complete; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
PreferencesDialog::~PreferencesDialog() = default;

void PreferencesDialog::ConnectSignals()
{
    m_helpShortcut = new QShortcut(QKeySequence::HelpContents, this);
    m_helpShortcut->setContext(Qt::WindowShortcut);
    connect(m_helpShortcut, &QShortcut::activated, this, &PreferencesDialog::OnHelpRequested);
    // button() gives null for a standard button the form does not have, and connect then makes no
    // link and only warns at run time. The form must keep Cancel, Ok and Help.
    connect(m_ui->buttonBox->button(QDialogButtonBox::Cancel), &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_ui->buttonBox->button(QDialogButtonBox::Ok), &QAbstractButton::clicked, this, &QDialog::accept);
    connect(m_ui->buttonBox->button(QDialogButtonBox::Help), &QAbstractButton::clicked, this,
        &PreferencesDialog::OnHelpRequested);
}

void PreferencesDialog::SetToolTips()
{
    // The same condition as in the constructor, which disables this frame; keep the two alike, so
    // that the tip explains a frame that really is disabled.
    if (ApplicationDevelopmentStatusController::GetInstance().GetApplicationDevelopmentStatus()
        != ApplicationDevelopmentStatusController::Release)
        m_ui->frmCheckForUpdateRadios->setToolTip(
            tr("For Alpha and Beta versions only the mode 'At every program start' is allowed."));
}

void PreferencesDialog::SetTipLabelTexts()
{
    m_ui->lblProjectTip->setText(tr("Enable several options regarding project handling."));
    m_ui->lblWebSearchTip->setText(tr("Set the time when Trevalo should search the web for software updates."));
    m_ui->lblGraphicsTip->setText(tr("Set a color scheme for bright or dark environment."));
    m_ui->lblCsvExportTip->setText(tr("Select the separator used for CSV export operations."));
    m_ui->lblControlsTip->setText(tr("Define how to control the user interface."));
}

void PreferencesDialog::OnMouseWheelScrollDirectionGroupClicked(QAbstractButton* button)
{
    // Clicking a checked button has already unchecked it when this runs, so both states are set
    // anew from the clicked button. setChecked emits no clicked signal, so the handler does not
    // call itself.
    m_ui->pbMouseWheelScrollDirectionIn->setChecked(button == m_ui->pbMouseWheelScrollDirectionIn);
    m_ui->pbMouseWheelScrollDirectionOut->setChecked(button == m_ui->pbMouseWheelScrollDirectionOut);
}

void PreferencesDialog::OnRotationControlGroupClicked(QAbstractButton* button)
{
    m_ui->pbRotationControlLeft->setChecked(button == m_ui->pbRotationControlLeft);
    m_ui->pbRotationControlRight->setChecked(button == m_ui->pbRotationControlRight);
}

void PreferencesDialog::SetWebUpdateMode(WebUpdateNamespace::WebUpdateMode mode)
{
    // Exactly one of the three conditions holds for a given mode, so one button is checked
    // whatever was checked before.
    m_ui->rbtnAlways->setChecked(mode == WebUpdateNamespace::WebUpdateModeAtProgramStart);
    m_ui->rbtnDays->setChecked(mode == WebUpdateNamespace::WebUpdateModeEveryNDays);
    m_ui->rbtnNever->setChecked(
        mode != WebUpdateNamespace::WebUpdateModeAtProgramStart && mode != WebUpdateNamespace::WebUpdateModeEveryNDays);
    // setChecked does not emit clicked, so the on_rbtn slots do not run here and the day count has
    // to be enabled or disabled by hand.
    m_ui->spnbxDaysBetweenWebSearch->setEnabled(mode == WebUpdateNamespace::WebUpdateModeEveryNDays);
}

WebUpdateNamespace::WebUpdateMode PreferencesDialog::GetWebUpdateMode() const
{
    if (m_ui->rbtnDays->isChecked())
        return WebUpdateNamespace::WebUpdateModeEveryNDays;
    if (m_ui->rbtnAlways->isChecked())
        return WebUpdateNamespace::WebUpdateModeAtProgramStart;
    // Also the answer when none of the radio buttons is checked.
    return WebUpdateNamespace::WebUpdateModeNever;
}

void PreferencesDialog::SetWebUpdateDaysBetweenSearch(int days)
{
    m_ui->spnbxDaysBetweenWebSearch->setValue(days);
}

int PreferencesDialog::GetWebUpdateDaysBetweenSearch() const
{
    // The number is read whatever the mode is; a disabled box keeps its value.
    return m_ui->spnbxDaysBetweenWebSearch->value();
}

void PreferencesDialog::SetDayMode(bool dayMode)
{
    m_ui->rbColorSchemeDay->setChecked(dayMode);
    m_ui->rbColorSchemeNight->setChecked(!dayMode);
}

bool PreferencesDialog::IsDayMode() const
{
    return m_ui->rbColorSchemeDay->isChecked();
}

void PreferencesDialog::SetSplGradients(bool gradients)
{
    m_ui->pbSplGradientsEnable->setChecked(gradients);
}

bool PreferencesDialog::GetSplGradients() const
{
    return m_ui->pbSplGradientsEnable->isChecked();
}

void PreferencesDialog::SetMSAAValue(int samples)
{
    // The sign needs its own test, since -4 % 4 is 0 too. 8 passes and becomes step 2; 6, -4 and
    // 20 leave the slider as it is.
    if (samples % SamplesPerStep != 0 || samples < 0 || samples > MaximumMsaaStep * SamplesPerStep)
        return;
    m_ui->sliderMSAA->setValue(samples / SamplesPerStep);
    // The slider emits valueChanged only when its value changes. Setting 0 on a slider already at
    // 0 would leave the label's text from the form, so the label is written directly.
    on_sliderMSAA_valueChanged(samples / SamplesPerStep);
}

int PreferencesDialog::GetMSAAValue() const
{
    return m_ui->sliderMSAA->value() * SamplesPerStep;
}

void PreferencesDialog::SetCurrentIndex(int index)
{
    // The index counts the tabs that are left after the constructor removed the disabled ones, not
    // the pages of the form.
    if (index >= 0 && index < m_ui->prefDlgTabWidget->count())
        m_ui->prefDlgTabWidget->setCurrentIndex(index);
}

void PreferencesDialog::SetLoadLastProjectOnProgramStart(bool load)
{
    m_ui->pbLoadLastProjAtStartEnable->setChecked(load);
}

bool PreferencesDialog::IsLoadLastProjectOnProgramStart() const
{
    return m_ui->pbLoadLastProjAtStartEnable->isChecked();
}

void PreferencesDialog::SetStartNewProjectWithExampleData(bool exampleData)
{
    m_ui->pbNewProjectWithExampleDataEnable->setChecked(exampleData);
}

bool PreferencesDialog::IsStartNewProjectWithExampleData() const
{
    return m_ui->pbNewProjectWithExampleDataEnable->isChecked();
}

void PreferencesDialog::SetCsvSeparator(Trevalo::CsvSeparator separator)
{
    if (separator == Trevalo::CsvSeparatorComma)
        m_ui->rbCsvComma->setChecked(true);
    else if (separator == Trevalo::CsvSeparatorSemicolon)
        m_ui->rbCsvSemicolon->setChecked(true);
}

Trevalo::CsvSeparator PreferencesDialog::GetCsvSeparator() const
{
    // Semicolon is the fallback: it is returned whenever comma is not checked, even if nothing was
    // chosen.
    return m_ui->rbCsvComma->isChecked() ? Trevalo::CsvSeparatorComma : Trevalo::CsvSeparatorSemicolon;
}

void PreferencesDialog::SetSpinComboBoxesByWheel(bool byWheel)
{
    m_ui->pbComboBoxMouseWheelEnable->setChecked(byWheel);
}

bool PreferencesDialog::SpinComboBoxesByWheel() const
{
    return m_ui->pbComboBoxMouseWheelEnable->isChecked();
}

void PreferencesDialog::SetScrollBackToZoomOut(bool zoomOut)
{
    // The group does not uncheck the other button, so both are set, as opposites; the getter can
    // then read just one of them.
    m_ui->pbMouseWheelScrollDirectionOut->setChecked(zoomOut);
    m_ui->pbMouseWheelScrollDirectionIn->setChecked(!zoomOut);
}

bool PreferencesDialog::ScrollBackToZoomOut() const
{
    return m_ui->pbMouseWheelScrollDirectionOut->isChecked();
}

void PreferencesDialog::SetRightButtonToRotate(bool rightButton)
{
    m_ui->pbRotationControlRight->setChecked(rightButton);
    m_ui->pbRotationControlLeft->setChecked(!rightButton);
}

bool PreferencesDialog::RightButtonToRotate() const
{
    return m_ui->pbRotationControlRight->isChecked();
}

QTabWidget* PreferencesDialog::GetTabWidget() const
{
    // The tab widget belongs to the dialog, so the pointer is good only as long as the dialog
    // lives.
    return m_ui->prefDlgTabWidget;
}

QString PreferencesDialog::HelpPage()
{
    return QStringLiteral("/Q6620_ExtrasMenu.htm");
}

// Reached from the help shortcut and from the Help button; neither closes the dialog.
void PreferencesDialog::OnHelpRequested()
{
    Trevalo::ShowHelp(m_application, HelpPage());
}

void PreferencesDialog::on_rbtnAlways_clicked()
{
    m_ui->spnbxDaysBetweenWebSearch->setEnabled(false);
}

void PreferencesDialog::on_rbtnDays_clicked()
{
    // The clicked slots answer the user's clicks, while SetWebUpdateMode covers changes from code;
    // a new mode needs both places.
    m_ui->spnbxDaysBetweenWebSearch->setEnabled(true);
}

void PreferencesDialog::on_rbtnNever_clicked()
{
    m_ui->spnbxDaysBetweenWebSearch->setEnabled(false);
}

void PreferencesDialog::on_sliderMSAA_valueChanged(int value)
{
    // Step 0 reads "off"; step 2 gives 2 * 4 and reads "8x".
    const QString samples = value < 1 ? tr("off") : QStringLiteral("%1x").arg(value * SamplesPerStep);
    m_ui->lblMSAAQuality->setText(tr("Antialiasing: %1").arg(samples));
}
