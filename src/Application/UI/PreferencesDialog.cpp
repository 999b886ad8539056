#include "Application/UI/PreferencesDialog.h"

#include "Application/Controller/ApplicationDevelopmentStatusController.h"
#include "Application/Controller/Application.h"
#include "Utility/UI/UiUtilities.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
constexpr int DialogWidth = 980;
constexpr int DialogHeight = 357;
constexpr int SamplesPerStep = 4;
constexpr int MaximumMsaaStep = 4;
constexpr int DefaultDaysBetweenSearch = 30;
constexpr int MaximumDaysBetweenSearch = 365;
constexpr int TipGap = 10;

// A tab page: its tip over its controls, the rest of the page empty.
QGridLayout* TabLayout(QWidget* page, const char* tipName, const QString& tip)
{
    auto* layout = new QGridLayout(page);
    auto* label = new QLabel(tip, page);
    label->setObjectName(QLatin1String(tipName));
    label->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    label->setWordWrap(true);
    layout->addWidget(label, 0, 0, 1, 3);
    layout->setRowMinimumHeight(1, TipGap);
    return layout;
}

QLabel* Label(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    return label;
}

void FinishTab(QGridLayout* layout)
{
    layout->setRowStretch(layout->rowCount(), 1);
    layout->setColumnStretch(2, 1);
}
} // namespace

PreferencesDialog::PreferencesDialog(ApplicationExtended_Interface* application, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_application(application)
{
    setObjectName(QStringLiteral("preferencesDialogClass"));
    setWindowTitle(tr("Preferences"));
    setProperty("customStyle", QStringLiteral("dialogKelvonDefault"));
    resize(DialogWidth, DialogHeight);
    setMinimumSize(DialogWidth, DialogHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(3);
    layout->setContentsMargins(1, 1, 1, 1);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("prefDlgTabWidget"));
    m_tabs->setProperty("customStyle", QStringLiteral("tabWidgetKelvonDefault"));
    m_tabs->addTab(CreateProjectTab(), tr("Project"));
    m_tabs->addTab(CreateUpdatesTab(), tr("Updates"));
    m_tabs->addTab(CreateGraphicsTab(), tr("Graphics"));
    m_tabs->addTab(CreateCsvExportTab(), tr("CSV Export"));
    m_tabs->addTab(CreateControlsTab(), tr("Controls"));
    layout->addWidget(m_tabs, 1);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    for (QAbstractButton* button : buttons->buttons())
    {
        UiUtilities::SetCustomStyleSheet(button, QStringLiteral("buttonKelvonDefault"));
        button->setMinimumWidth(80);
    }
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &PreferencesDialog::OnHelpRequested);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &PreferencesDialog::OnHelpRequested);

    if (ApplicationDevelopmentStatusController::GetInstance().GetApplicationDevelopmentStatus()
        != ApplicationDevelopmentStatusController::Release)
    {
        m_updateRadios->setEnabled(false);
        m_updateRadios->setToolTip(
            tr("For Alpha and Beta versions only the mode 'At every program start' is allowed."));
    }
    QMetaObject::connectSlotsByName(this);
}

QPushButton* PreferencesDialog::CreateToggleButton(const char* objectName, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setCheckable(true);
    button->setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
    return button;
}

QRadioButton* PreferencesDialog::CreateRadioButton(const char* objectName, const QString& text, QWidget* parent)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    return button;
}

QWidget* PreferencesDialog::CreateProjectTab()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabProject"));
    QGridLayout* layout = TabLayout(page, "lblProjectTip", tr("Enable several options regarding project handling."));
    m_loadLastProject =
        CreateToggleButton("pbLoadLastProjAtStartEnable", tr("Load last project on program start"), page);
    layout->addWidget(m_loadLastProject, 2, 0);
    layout->addWidget(Label(tr("Trevalo always loads the last project on startup."), page), 2, 1);
    m_newProjectWithExampleData =
        CreateToggleButton("pbNewProjectWithExampleDataEnable", tr("Start new project with example data"), page);
    layout->addWidget(m_newProjectWithExampleData, 3, 0);
    layout->addWidget(Label(tr("Trevalo always starts a new project using example data."), page), 3, 1);
    FinishTab(layout);
    return page;
}

QWidget* PreferencesDialog::CreateUpdatesTab()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabWebSearch"));
    QGridLayout* layout =
        TabLayout(page, "lblWebSearchTip", tr("Set the time when Trevalo should search the web for software updates."));
    layout->addWidget(Label(tr("Check for program updates"), page), 2, 0, Qt::AlignTop);
    m_updateRadios = new QFrame(page);
    m_updateRadios->setObjectName(QStringLiteral("frmCheckForUpdateRadios"));
    m_updateRadios->setProperty("customStyle", QStringLiteral("frameKelvonRadios"));
    auto* radios = new QVBoxLayout(m_updateRadios);
    m_updateEveryNDays = CreateRadioButton("rbtnDays", tr("Every"), m_updateRadios);
    m_updateAtProgramStart = CreateRadioButton("rbtnAlways", tr("At program start"), m_updateRadios);
    m_updateNever = CreateRadioButton("rbtnNever", tr("Never"), m_updateRadios);
    radios->addWidget(m_updateEveryNDays);
    radios->addWidget(m_updateAtProgramStart);
    radios->addWidget(m_updateNever);
    layout->addWidget(m_updateRadios, 2, 1);
    m_daysBetweenSearch = new QSpinBox(page);
    m_daysBetweenSearch->setObjectName(QStringLiteral("spnbxDaysBetweenWebSearch"));
    m_daysBetweenSearch->setSuffix(tr(" days"));
    m_daysBetweenSearch->setRange(1, MaximumDaysBetweenSearch);
    m_daysBetweenSearch->setValue(DefaultDaysBetweenSearch);
    layout->addWidget(m_daysBetweenSearch, 2, 2, Qt::AlignTop | Qt::AlignLeft);
    FinishTab(layout);
    return page;
}

QWidget* PreferencesDialog::CreateGraphicsTab()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabGraphics"));
    QGridLayout* layout = TabLayout(page, "lblGraphicsTip", tr("Set a color scheme for bright or dark environment."));
    // The key is the main window's day/night switch.
    const QString dayNightKey = QKeySequence(Qt::CTRL | Qt::Key_B).toString(QKeySequence::NativeText);
    layout->addWidget(
        Label(tr("%1 (%2):").arg(tr("Switch between day and night color scheme"), dayNightKey), page), 2, 0);
    auto* schemes = new QFrame(page);
    auto* schemeLayout = new QHBoxLayout(schemes);
    m_day = CreateRadioButton("rbColorSchemeDay", tr("Day"), schemes);
    m_night = CreateRadioButton("rbColorSchemeNight", tr("Night"), schemes);
    schemeLayout->addWidget(m_day);
    schemeLayout->addWidget(m_night);
    layout->addWidget(schemes, 2, 1);
    m_splGradients = CreateToggleButton("pbSplGradientsEnable", tr("SPL gradients"), page);
    m_splGradients->hide();
    m_msaaCaption = Label(tr("Antialiasing:"), page);
    m_msaaCaption->setObjectName(QStringLiteral("lblMSAAQuality"));
    layout->addWidget(m_msaaCaption, 3, 0);
    m_msaa = new QSlider(Qt::Horizontal, page);
    m_msaa->setObjectName(QStringLiteral("sliderMSAA"));
    m_msaa->setRange(0, MaximumMsaaStep);
    m_msaa->setSingleStep(SamplesPerStep);
    m_msaa->setPageStep(SamplesPerStep);
    m_msaa->setTickPosition(QSlider::TicksAbove);
    layout->addWidget(m_msaa, 3, 1);
    auto* tip = Label(tr("Enabling antialiasing will affect the performance and may lead to a slower application "
                         "experience.\nTrevalo needs to be restarted for the changes to take effect."),
        page);
    tip->setWordWrap(true);
    layout->addWidget(tip, 4, 0, 1, 3);
    FinishTab(layout);
    return page;
}

QWidget* PreferencesDialog::CreateCsvExportTab()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabCsvExport"));
    QGridLayout* layout =
        TabLayout(page, "lblCsvExportTip", tr("Select the separator used for CSV export operations."));
    layout->addWidget(Label(tr("CSV separator: "), page), 2, 0);
    auto* radios = new QFrame(page);
    radios->setObjectName(QStringLiteral("frmCsvSeparatorRadios"));
    auto* radioLayout = new QHBoxLayout(radios);
    m_csvComma = CreateRadioButton("rbCsvComma", tr("Comma"), radios);
    m_csvSemicolon = CreateRadioButton("rbCsvSemicolon", tr("Semicolon"), radios);
    radioLayout->addWidget(m_csvComma);
    radioLayout->addWidget(m_csvSemicolon);
    layout->addWidget(radios, 2, 1);
    FinishTab(layout);
    return page;
}

QWidget* PreferencesDialog::CreateControlsTab()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabControls"));
    QGridLayout* layout = TabLayout(page, "lblControlsTip", tr("Define how to control the user interface."));
    layout->addWidget(Label(tr("Mouse controls:"), page), 2, 0);
    m_comboBoxWheel = CreateToggleButton("pbComboBoxMouseWheelEnable", tr("Change dropdown values by scrolling"), page);
    layout->addWidget(m_comboBoxWheel, 3, 0);
    layout->addWidget(Label(tr("Select whether scrolling when hovering the mouse over a dropdown list changes the "
                               "entries in the field or not."),
                          page),
        3, 1, 1, 2);
    // Each pair is one choice: exactly one of its buttons is checked.
    auto pair = [this, page, layout](int row, QPushButton*& first, const char* firstName, const QString& firstText,
                    QPushButton*& second, const char* secondName, const QString& secondText, const QString& caption) {
        first = CreateToggleButton(firstName, firstText, page);
        first->setProperty("customStyle", QStringLiteral("buttonKelvonPairLeft"));
        second = CreateToggleButton(secondName, secondText, page);
        second->setProperty("customStyle", QStringLiteral("buttonKelvonPairRight"));
        auto* group = new QButtonGroup(this);
        group->setExclusive(true);
        group->addButton(first);
        group->addButton(second);
        auto* buttons = new QWidget(page);
        auto* buttonLayout = new QHBoxLayout(buttons);
        buttonLayout->setContentsMargins(0, 0, 0, 0);
        buttonLayout->setSpacing(0);
        buttonLayout->addWidget(first);
        buttonLayout->addWidget(second);
        layout->addWidget(buttons, row, 0);
        layout->addWidget(Label(caption, page), row, 1, 1, 2);
    };
    pair(4, m_scrollBackToZoomIn, "pbMouseWheelScrollDirectionIn", tr("Scroll back to zoom in"), m_scrollBackToZoomOut,
        "pbMouseWheelScrollDirectionOut", tr("Scroll back to zoom out"),
        tr("Select whether scrolling backwards with the mouse wheel zooms in or out of a diagram."));
    pair(5, m_leftButtonToRotate, "pbRotationControlLeft", tr("Left button to rotate"), m_rightButtonToRotate,
        "pbRotationControlRight", tr("Right button to rotate"),
        tr("Select whether the left or the right mouse button rotates a diagram around z-axis.\nThe respective other "
           "mouse button rotates the diagram around the y-axis."));
    FinishTab(layout);
    return page;
}

void PreferencesDialog::SetWebUpdateMode(WebUpdateNamespace::WebUpdateMode mode)
{
    m_updateAtProgramStart->setChecked(mode == WebUpdateNamespace::WebUpdateModeAtProgramStart);
    m_updateEveryNDays->setChecked(mode == WebUpdateNamespace::WebUpdateModeEveryNDays);
    m_updateNever->setChecked(
        mode != WebUpdateNamespace::WebUpdateModeAtProgramStart && mode != WebUpdateNamespace::WebUpdateModeEveryNDays);
    m_daysBetweenSearch->setEnabled(mode == WebUpdateNamespace::WebUpdateModeEveryNDays);
}

WebUpdateNamespace::WebUpdateMode PreferencesDialog::GetWebUpdateMode() const
{
    if (m_updateEveryNDays->isChecked())
        return WebUpdateNamespace::WebUpdateModeEveryNDays;
    if (m_updateAtProgramStart->isChecked())
        return WebUpdateNamespace::WebUpdateModeAtProgramStart;
    return WebUpdateNamespace::WebUpdateModeNever;
}

void PreferencesDialog::SetWebUpdateDaysBetweenSearch(int days)
{
    m_daysBetweenSearch->setValue(days);
}

int PreferencesDialog::GetWebUpdateDaysBetweenSearch() const
{
    return m_daysBetweenSearch->value();
}

void PreferencesDialog::SetDayMode(bool dayMode)
{
    m_day->setChecked(dayMode);
    m_night->setChecked(!dayMode);
}

bool PreferencesDialog::IsDayMode() const
{
    return m_day->isChecked();
}

void PreferencesDialog::SetSplGradients(bool gradients)
{
    m_splGradients->setChecked(gradients);
}

bool PreferencesDialog::GetSplGradients() const
{
    return m_splGradients->isChecked();
}

void PreferencesDialog::SetMSAAValue(int samples)
{
    if (samples % SamplesPerStep != 0 || samples < 0 || samples > MaximumMsaaStep * SamplesPerStep)
        return;
    m_msaa->setValue(samples / SamplesPerStep);
    on_sliderMSAA_valueChanged(samples / SamplesPerStep);
}

int PreferencesDialog::GetMSAAValue() const
{
    return m_msaa->value() * SamplesPerStep;
}

void PreferencesDialog::SetCurrentIndex(int index)
{
    if (index >= 0 && index < m_tabs->count())
        m_tabs->setCurrentIndex(index);
}

void PreferencesDialog::SetLoadLastProjectOnProgramStart(bool load)
{
    m_loadLastProject->setChecked(load);
}

bool PreferencesDialog::IsLoadLastProjectOnProgramStart() const
{
    return m_loadLastProject->isChecked();
}

void PreferencesDialog::SetStartNewProjectWithExampleData(bool exampleData)
{
    m_newProjectWithExampleData->setChecked(exampleData);
}

bool PreferencesDialog::IsStartNewProjectWithExampleData() const
{
    return m_newProjectWithExampleData->isChecked();
}

void PreferencesDialog::SetCsvSeparator(Trevalo::CsvSeparator separator)
{
    if (separator == Trevalo::CsvSeparatorComma)
        m_csvComma->setChecked(true);
    else if (separator == Trevalo::CsvSeparatorSemicolon)
        m_csvSemicolon->setChecked(true);
}

Trevalo::CsvSeparator PreferencesDialog::GetCsvSeparator() const
{
    return m_csvComma->isChecked() ? Trevalo::CsvSeparatorComma : Trevalo::CsvSeparatorSemicolon;
}

void PreferencesDialog::SetSpinComboBoxesByWheel(bool byWheel)
{
    m_comboBoxWheel->setChecked(byWheel);
}

bool PreferencesDialog::SpinComboBoxesByWheel() const
{
    return m_comboBoxWheel->isChecked();
}

void PreferencesDialog::SetScrollBackToZoomOut(bool zoomOut)
{
    m_scrollBackToZoomOut->setChecked(zoomOut);
    m_scrollBackToZoomIn->setChecked(!zoomOut);
}

bool PreferencesDialog::ScrollBackToZoomOut() const
{
    return m_scrollBackToZoomOut->isChecked();
}

void PreferencesDialog::SetRightButtonToRotate(bool rightButton)
{
    m_rightButtonToRotate->setChecked(rightButton);
    m_leftButtonToRotate->setChecked(!rightButton);
}

bool PreferencesDialog::RightButtonToRotate() const
{
    return m_rightButtonToRotate->isChecked();
}

QTabWidget* PreferencesDialog::GetTabWidget() const
{
    return m_tabs;
}

QString PreferencesDialog::HelpPage()
{
    return QStringLiteral("/Q6620_ExtrasMenu.htm");
}

void PreferencesDialog::OnHelpRequested()
{
    if (auto* application = dynamic_cast<Application*>(m_application))
        application->ShowHelp(HelpPage());
}

void PreferencesDialog::on_rbtnAlways_clicked()
{
    m_daysBetweenSearch->setEnabled(false);
}

void PreferencesDialog::on_rbtnDays_clicked()
{
    m_daysBetweenSearch->setEnabled(true);
}

void PreferencesDialog::on_rbtnNever_clicked()
{
    m_daysBetweenSearch->setEnabled(false);
}

void PreferencesDialog::on_sliderMSAA_valueChanged(int value)
{
    const QString samples = value < 1 ? tr("off") : QStringLiteral("%1x").arg(value * SamplesPerStep);
    m_msaaCaption->setText(tr("Antialiasing: %1").arg(samples));
}
