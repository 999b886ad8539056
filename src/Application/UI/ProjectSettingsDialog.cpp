// The project-settings dialog's frame: construction, loading, change
// tracking, saving and help, and its General and Protection tabs.

#include "Application/UI/ProjectSettingsDialog.h"

#include "Common/Controller/ShellServices_Interface.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectInfo.h"
#include "Project/Data/ProjectInfoRecord.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/ShownField.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace
{
constexpr int DialogWidth = 980;
constexpr int DialogHeight = 480;
constexpr int HeadingGap = 15;
constexpr int ButtonHeight = 22;
// Shown in the password fields of a protected project: they only say that
// a password exists and are never handed over.
const char* const PasswordFiller = "PASSWORD";
// Since the two fillers differ, changing just one field of a protected project leaves the fields
// unequal, and ValidatePassword compares them once an entry is marked as edited.
const char* const ConfirmationFiller = "CONFIRMX";

QLabel* Label(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    return label;
}

QLineEdit* LineEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setProperty("customStyle", QStringLiteral("lineEditKelvonDefault"));
    return edit;
}
} // namespace

namespace Trevalo
{
// The three steps depend on their order. Loading writes into widgets that the setup creates, and
// the notifiers are connected last, so that filling the fields does not count as an edit by the
// user. The application may be null; the project is then null too, and loading and saving return
// early.
ProjectSettingsDialog::ProjectSettingsDialog(ApplicationExtended_Interface* application, QWidget* parent)
    : kvDialogs::Dialog(DialogWidth, DialogHeight, /*showButtonBar=*/true, /*showTitleBar=*/false,
        /*frameless=*/false, false, /*fixedSize=*/false, parent),
      m_application(application), m_project(application ? application->GetProject() : nullptr),
      m_passwordRecord(std::make_unique<Q5577::DataModel::ProjectInfoRecord>(0))
{
    setObjectName(QStringLiteral("ProjectSettingsDialog"));
    setModal(true);
    setupProjectSettingsDialog();
    loadProjectSettings();
    setupContentChangedNotifiers();
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence::HelpContents);
    // The shortcut works only once the action belongs to a widget, so creating it with a parent is
    // not enough.
    addAction(help);
    connect(help, &QAction::triggered, this, &ProjectSettingsDialog::OnHelpRequested);
}

// Defined here because the header only declares ProjectInfoRecord, and the unique_ptr needs the
// complete type to delete it.
ProjectSettingsDialog::~ProjectSettingsDialog() = default;

// Gives a null pointer when there is no project or no service provider; loading and saving both
// test for it before they touch anything.
QSharedPointer<ProjectSettings> ProjectSettingsDialog::GetSettings() const
{
    if (!m_project || !m_project->GetProjectServiceProvider())
        return {};
    return m_project->GetProjectServiceProvider()->GetProjectSettings();
}

// Without an application nobody can be asked, and the default button counts as the answer. Callers
// should therefore pass a default whose consequences are acceptable unasked.
int ProjectSettingsDialog::Ask(const QString& title, const QString& text, int buttons, int defaultButton) const
{
    if (!m_application)
        return defaultButton;
    return m_application->ShowMessageBox(
        ApplicationExtended_Interface::MessageBoxQuestion, title, text, buttons, defaultButton);
}

void ProjectSettingsDialog::setupProjectSettingsDialog()
{
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("projectSettingsTabs"));
    m_tabs->setProperty("customStyle", QStringLiteral("tabWidgetKelvonDefault"));
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The enumerators serve as tab positions here, in setCurrentIndex and when a refused password
    // brings its tab forward. HelpPage looks up its table by the same positions, so a new or moved
    // tab needs the same change there.
    m_tabs->insertTab(ProjectSettingsTabGeneral, setupGeneralSettingsWidget(), tr("General"));
    m_tabs->insertTab(ProjectSettingsTabAdvancedFeatures, setupAdvancedSettingsWidget(), tr("Advanced features"));
    m_tabs->insertTab(ProjectSettingsTabUnits, setupUnitsSettingsWidget(), tr("Units"));
    m_tabs->insertTab(ProjectSettingsTabVeloxProject, setupVeloxProjectSettingsWidget(), tr("Velox project"));
    m_tabs->insertTab(ProjectSettingsTabProtection, setupProtectionSettingsWidget(), tr("Protection"));
    m_tabs->insertTab(ProjectSettingsTabAirAbsorption, setupAirAbsorptionSettingsWidget(), tr("Air absorption"));
    auto* layout = new QGridLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs, 0, 0);
    setContentLayout(layout);
    m_okButton = new QPushButton;
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton = new QPushButton;
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_helpButton = new QPushButton;
    m_helpButton->setObjectName(QStringLiteral("helpButton"));
    addButton(m_okButton, QDialogButtonBox::AcceptRole);
    addButton(m_cancelButton, QDialogButtonBox::RejectRole);
    addButton(m_helpButton, QDialogButtonBox::HelpRole);
    m_okButton->setDefault(true);
    // Ctrl+Tab turns the tabs wherever the focus is, the buttons included
    // (the tab widget itself only hears it from its own pages).
    const auto turn = [this](int step) {
        // Adding the count keeps the left side of % from going negative. With six tabs, a step
        // back from tab 0 gives (0 - 1 + 6) % 6 = 5, and a step forward from tab 5 gives (5 + 1 +
        // 6) % 6 = 0.
        m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + m_tabs->count()) % m_tabs->count());
    };
    connect(
        new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this), &QShortcut::activated, this, [turn]() { turn(1); });
    // Qt reports Tab pressed together with Shift as Key_Backtab, so the backward shortcut names
    // that key.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this), &QShortcut::activated, this,
        [turn]() { turn(-1); });
    retranslateProjectSettingsDialog();
}

// Sets the texts of the frame and its buttons, and so needs the buttons to exist. The tab titles
// and the labels on the pages get their texts when they are built and are not renewed here.
void ProjectSettingsDialog::retranslateProjectSettingsDialog()
{
    setWindowTitle(tr("Project settings"));
    setDialogTitle(tr("Project settings"));
    m_okButton->setText(tr("OK"));
    m_cancelButton->setText(tr("Cancel"));
    m_helpButton->setText(tr("Help"));
    m_okButton->setToolTip(tr("Close the dialog and \nsave all changes"));
    m_cancelButton->setToolTip(tr("Close the dialog \nwithout saving any changes"));
    m_helpButton->setToolTip(tr("Open the corresponding Help topic"));
}

QWidget* ProjectSettingsDialog::setupGeneralSettingsWidget()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("GeneralProjectSettingsWidget"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Label(tr("General project settings"), page));
    layout->addSpacing(HeadingGap);
    auto* grid = new QGridLayout;
    m_nameEdit = LineEdit("projectName", page);
    m_nameEdit->setMaxLength(MaximumNameLength);
    m_authorEdit = LineEdit("projectAuthor", page);
    ShownField::Follow(m_nameEdit);
    ShownField::Follow(m_authorEdit);
    m_dateEdit = new QDateEdit(page);
    m_dateEdit->setObjectName(QStringLiteral("projectDate"));
    m_dateEdit->setCalendarPopup(true);
    m_dateEdit->setProperty("customStyle", QStringLiteral("dateEditKelvonDefault"));
    m_todayButton = new QPushButton(tr("Set current date"), page);
    m_todayButton->setObjectName(QStringLiteral("setCurrentDateButton"));
    m_todayButton->setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
    m_todayButton->setFixedHeight(ButtonHeight);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_dateEdit);
    dateRow->addWidget(m_todayButton);
    dateRow->addStretch(1);
    m_commentsEdit = new QTextEdit(page);
    ShownField::Follow(m_commentsEdit);
    m_commentsEdit->setObjectName(QStringLiteral("projectComments"));
    // Pasted text loses its formatting, as the comments are kept as a plain QString. The next line
    // makes Tab leave the field instead of inserting a tab character.
    m_commentsEdit->setAcceptRichText(false);
    m_commentsEdit->setTabChangesFocus(true);
    m_commentsEdit->setProperty("customStyle", QStringLiteral("textEditKelvonComment"));
    grid->addWidget(Label(tr("Project"), page), 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(Label(tr("Author"), page), 1, 0);
    grid->addWidget(m_authorEdit, 1, 1);
    grid->addWidget(Label(tr("Date"), page), 2, 0);
    grid->addLayout(dateRow, 2, 1);
    grid->addWidget(Label(tr("Comments"), page), 3, 0, Qt::AlignTop);
    grid->addWidget(m_commentsEdit, 3, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    // Connected while the page is built, and so before OnUserChangedData is connected to the same
    // button. Qt calls slots in the order of connection, so the date field already shows today
    // when the second slot runs.
    connect(m_todayButton, &QPushButton::clicked, this, &ProjectSettingsDialog::OnBtnTodayClicked);
    return page;
}

QWidget* ProjectSettingsDialog::setupProtectionSettingsWidget()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ProtectionProjectSettingsWidget"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Label(tr("Set password for project protection"), page));
    layout->addSpacing(HeadingGap);
    auto* grid = new QGridLayout;
    // The field sets no length limit. An entry that is too long is refused with a message by
    // ValidatePassword instead of being cut without notice while typing.
    m_passwordEdit = LineEdit("passwordField", page);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_confirmEdit = LineEdit("confirmationField", page);
    m_confirmEdit->setEchoMode(QLineEdit::Password);
    m_protectionSwitch = new QPushButton(tr("Activate password protection"), page);
    m_protectionSwitch->setObjectName(QStringLiteral("protectionSwitch"));
    m_protectionSwitch->setCheckable(true);
    m_protectionSwitch->setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
    grid->addWidget(Label(tr("Password"), page), 0, 0);
    grid->addWidget(m_passwordEdit, 0, 1);
    grid->addWidget(Label(tr("Confirm"), page), 1, 0);
    grid->addWidget(m_confirmEdit, 1, 1);
    grid->addWidget(m_protectionSwitch, 2, 1);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

// Fills the pending copies and the controls from the project. It assigns value directly instead of
// calling Set, so the changed flags stay false and an untouched entry is not written back on OK.
// Without a project or settings the controls keep their initial state.
void ProjectSettingsDialog::loadProjectSettings()
{
    const QSharedPointer<ProjectSettings> settings = GetSettings();
    if (!m_project || !settings)
        return;
    m_name.value = m_project->GetName();
    m_author.value = m_project->GetAuthor();
    m_comments.value = m_project->GetComments();
    const QDate date = m_project->GetDate();
    // A project without a valid date shows today's date, but the copy is not marked as changed.
    // The project keeps its invalid date unless the user edits the field or presses the button for
    // the current date.
    m_date.value = date.isValid() ? date : QDate::currentDate();
    {
        // These fields report changes made by code as well as by the user. Blocking them keeps the
        // fill from reaching OnUserChangedData even when the notifiers are connected.
        const QSignalBlocker name(m_nameEdit);
        const QSignalBlocker author(m_authorEdit);
        const QSignalBlocker comments(m_commentsEdit);
        const QSignalBlocker dateBlocker(m_dateEdit);
        // Text from the project file: hidden characters as marks.
        ShownField::Show(m_nameEdit, m_name.value);
        ShownField::Show(m_authorEdit, m_author.value);
        ShownField::Show(m_commentsEdit, m_comments.value);
        m_dateEdit->setDate(m_date.value);
    }

    m_beamcraft.value = settings->IsBeamcraftAvailable();
    m_levelAvoidance.value = settings->IsBeamcraftLevelAvoidanceEnabled();
    m_murmora.value = settings->IsMurmoraAvailable();
    m_panorion.value = settings->IsPanorionEnabled();
    m_audioNetworking.value = settings->IsAudioNetworkingEnabled();
    m_tiltmark.value = settings->IsTiltmarkAvailable();
    m_customRigging.value = settings->IsCustomRiggingEnabled();
    // Pairs each feature switch with its loaded value. A new feature needs an entry here, one in
    // the list of setupContentChangedNotifiers and handling in OnFeatureSwitchClicked.
    const std::pair<QPushButton*, bool> switches[] = {{m_beamcraftSwitch, m_beamcraft.value},
        {m_levelAvoidanceSwitch, m_levelAvoidance.value}, {m_murmoraSwitch, m_murmora.value},
        {m_panorionSwitch, m_panorion.value}, {m_audioNetworkingSwitch, m_audioNetworking.value},
        {m_tiltmarkSwitch, m_tiltmark.value}, {m_customRiggingSwitch, m_customRigging.value}};
    for (const auto& entry : switches)
    {
        const QSignalBlocker blocker(entry.first);
        entry.first->setChecked(entry.second);
    }
    // Level avoidance can be switched only while Beamcraft is on, so its switch follows the loaded
    // Beamcraft value.
    m_levelAvoidanceSwitch->setEnabled(m_beamcraft.value);

    m_measuringUnits.value = settings->GetMeasuringUnits();
    m_temperatureUnit.value = settings->GetTemperatureUnit();
    // No blocker is needed for the radio buttons: the notifiers listen to clicked, which
    // setChecked does not emit.
    m_imperialButton->setChecked(m_measuringUnits.value == Units::Imperial);
    m_metricButton->setChecked(m_measuringUnits.value == Units::Metric);
    m_kelvinButton->setChecked(m_temperatureUnit.value == Kelvin);
    m_fahrenheitButton->setChecked(m_temperatureUnit.value == Fahrenheit);
    m_celsiusButton->setChecked(m_temperatureUnit.value == Celsius);

    const bool protectedProject = m_project->GetProjectInfo() && m_project->GetProjectInfo()->passwordActive();
    // setText emits textChanged but not textEdited, the signal the notifiers use for both password
    // fields. The fillers therefore do not mark the password as edited, and an untouched protected
    // project passes OK with its password left alone.
    m_passwordEdit->setText(protectedProject ? QLatin1String(PasswordFiller) : QString());
    m_confirmEdit->setText(protectedProject ? QLatin1String(ConfirmationFiller) : QString());
    m_protectionSwitch->setChecked(protectedProject);

    m_temperature.value = settings->GetTemperature();
    m_humidity.value = settings->GetHumidity();
    // A combo box emits currentIndexChanged for changes made by code too. In the constructor the
    // notifiers are connected after loading, so choosing the loaded entries here does not reach
    // OnTemperatureChanged or OnHumidityChanged.
    setTemperature(m_temperature.value);
    setHumidity(m_humidity.value);

    m_airAbsorption.value = settings->GetAirAbsorption();
    {
        const QSignalBlocker blocker(m_airAbsorptionSwitch);
        m_airAbsorptionSwitch->setChecked(m_airAbsorption.value);
    }
    m_veloxStartMode.value = settings->GetVeloxProjectStartMode();
    m_amplifierNamingMode.value = settings->GetAmplifierNamingMode();
    // A button's position in its array is the numeric value of its mode, so a loaded mode of 1
    // checks the second button of its row. OnUserChangedData casts the position back to the mode.
    for (int mode = 0; mode < 3; ++mode)
    {
        m_startModeButtons[mode]->setChecked(m_veloxStartMode.value == mode);
        m_namingButtons[mode]->setChecked(m_amplifierNamingMode.value == mode);
    }
    const SourceGroupsManager* groups = m_project->GetSourceGroupsManager();
    // The air absorption switch is locked while Murmora is available or a source group uses
    // Beamcraft; a project without a groups manager counts as having no such group. The test reads
    // the stored settings, not the pending copies.
    const bool locked = settings->IsMurmoraAvailable() || (groups && groups->IsAnyBeamcraftEnabled());
    m_airAbsorptionSwitch->setEnabled(!locked);
}

// Connects the controls to the slots that record edits. The choice of signal matters: clicked and
// textEdited report only what the user does, while textChanged, dateTimeChanged and
// currentIndexChanged also report changes made by code. Running this twice would connect the slots
// twice.
void ProjectSettingsDialog::setupContentChangedNotifiers()
{
    connect(m_nameEdit, &QLineEdit::textChanged, this, &ProjectSettingsDialog::OnUserChangedData);
    connect(m_authorEdit, &QLineEdit::textChanged, this, &ProjectSettingsDialog::OnUserChangedData);
    connect(m_dateEdit, &QDateEdit::dateTimeChanged, this, &ProjectSettingsDialog::OnUserChangedData);
    connect(m_todayButton, &QPushButton::clicked, this, &ProjectSettingsDialog::OnUserChangedData);
    connect(m_commentsEdit, &QTextEdit::textChanged, this, &ProjectSettingsDialog::OnUserChangedData);
    // Each button listed here needs a branch in OnUserChangedData or in OnFeatureSwitchClicked; a
    // click that neither recognises ends in the warning.
    QAbstractButton* const clicked[] = {m_beamcraftSwitch, m_levelAvoidanceSwitch, m_tiltmarkSwitch, m_murmoraSwitch,
        m_audioNetworkingSwitch, m_panorionSwitch, m_customRiggingSwitch, m_metricButton, m_imperialButton,
        m_celsiusButton, m_fahrenheitButton, m_kelvinButton, m_startModeButtons[0], m_startModeButtons[1],
        m_startModeButtons[2], m_namingButtons[0], m_namingButtons[1], m_namingButtons[2], m_protectionSwitch,
        m_airAbsorptionSwitch};
    for (QAbstractButton* button : clicked)
        connect(button, &QAbstractButton::clicked, this, &ProjectSettingsDialog::OnUserChangedData);
    connect(m_passwordEdit, &QLineEdit::textEdited, this, &ProjectSettingsDialog::OnUserChangedData);
    connect(m_confirmEdit, &QLineEdit::textEdited, this, &ProjectSettingsDialog::OnUserChangedData);
    connect(m_temperatureCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ProjectSettingsDialog::OnTemperatureChanged);
    connect(m_humidityCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ProjectSettingsDialog::OnHumidityChanged);
}

// Finds the edited control through sender(), so it has to run as a slot and not by a direct call.
// Set raises the changed flag without comparing values: typing a letter into the name and deleting
// it again still makes OK write the name and mark the project as changed.
void ProjectSettingsDialog::OnUserChangedData()
{
    QObject* source = sender();
    if (source == m_nameEdit)
        m_name.Set(ShownField::Taken(m_nameEdit));
    else if (source == m_authorEdit)
        m_author.Set(ShownField::Taken(m_authorEdit));
    else if (source == m_dateEdit)
        m_date.Set(m_dateEdit->dateTime().date());
    else if (source == m_todayButton)
        m_date.Set(QDate::currentDate());
    else if (source == m_commentsEdit)
        m_comments.Set(ShownField::Taken(m_commentsEdit));
    else if (source == m_metricButton)
        m_measuringUnits.Set(Units::Metric);
    else if (source == m_imperialButton)
        m_measuringUnits.Set(Units::Imperial);
    else if (source == m_celsiusButton)
        m_temperatureUnit.Set(Celsius);
    else if (source == m_fahrenheitButton)
        m_temperatureUnit.Set(Fahrenheit);
    else if (source == m_kelvinButton)
        m_temperatureUnit.Set(Kelvin);
    else if (source == m_airAbsorptionSwitch)
        m_airAbsorption.Set(m_airAbsorptionSwitch->isChecked());
    else if (source == m_protectionSwitch || source == m_passwordEdit || source == m_confirmEdit)
    {
        if (source == m_protectionSwitch && !m_protectionSwitch->isChecked())
        {
            // clear emits textChanged but not textEdited, so emptying the fields does not lead
            // back into this slot.
            m_passwordEdit->clear();
            m_confirmEdit->clear();
        }
        else if (source == m_passwordEdit)
            m_protectionSwitch->setChecked(true);
        // The mark means that the password entry was touched. ValidatePassword and
        // HandOverPassword both do nothing without it, which keeps the fillers out of the
        // comparison and out of the project.
        m_passwordRecord->addValidMembers(Q5577::DataModel::ProjectInfoRecord::MemberPasswordActive);
        if (m_application)
            m_application->SetChanged(true);
    }
    else
    {
        for (int mode = 0; mode < 3; ++mode)
        {
            if (source == m_startModeButtons[mode])
            {
                m_veloxStartMode.Set(Trevalo::VeloxProjectStartMode(mode));
                return;
            }
            if (source == m_namingButtons[mode])
            {
                m_amplifierNamingMode.Set(Trevalo::AmplifierNamingMode(mode));
                return;
            }
        }
        // Whatever is left should be a feature switch. Those have their own handler because
        // switching a feature off can involve questions and planned deletions.
        if (!OnFeatureSwitchClicked(source))
            qWarning("User changed data from unknown target type at %s %i.", __FILE__, __LINE__);
    }
}

// setDate makes the date field emit its change signal only if the date differs. If the field
// already shows today, as it does for a project without a valid date, the button's own connection
// to OnUserChangedData is what marks the date as changed.
void ProjectSettingsDialog::OnBtnTodayClicked()
{
    m_dateEdit->setDate(QDate::currentDate());
}

// Checks only an entry that was touched and has protection switched on; switching protection off
// needs no password. An empty password is reported before a mismatch, and a mismatch before the
// length. 16 characters pass and 17 are refused, counted as QString::size does in UTF-16 units, so
// a character outside the basic plane counts as two.
QString ProjectSettingsDialog::ValidatePassword() const
{
    const bool edited = m_passwordRecord->checkValidMembers(Q5577::DataModel::ProjectInfoRecord::MemberPasswordActive);
    if (!edited || !m_protectionSwitch->isChecked())
        return {};
    const QString password = m_passwordEdit->text();
    if (password.isEmpty())
        return tr("Password protection is enabled but no password is set.\nPlease check your configuration.");
    if (password != m_confirmEdit->text())
        return tr("Password protection is enabled but the password and its confirmation differ.\nPlease enter the "
                  "same password in both fields.");
    if (password.size() > MaximumPasswordLength)
        return tr("Password protection is enabled but the entered password exceeds the maximum length of 16 "
                  "characters.\nPlease check your configuration.");
    return {};
}

// Relies on saveProjectSettings having checked the project pointer and the entry first. Removing
// the mark also means that a second call without a new edit returns at once.
void ProjectSettingsDialog::HandOverPassword(ProjectSettings& settings)
{
    using Record = Q5577::DataModel::ProjectInfoRecord;
    if (!m_passwordRecord->checkValidMembers(Record::MemberPasswordActive))
        return;
    // The project information refuses records that carry the mark.
    m_passwordRecord->removeValidMembers(Record::MemberPasswordActive);
    // With protection switched off an empty string is handed over, whatever the fields contain.
    m_passwordRecord->setPasswordClearText(m_protectionSwitch->isChecked() ? m_passwordEdit->text() : QString());
    if (Q5577::DataModel::ProjectInfo* info = m_project->GetProjectInfo())
        (void)info->fillEntry(m_passwordRecord.get()); // the changed members are not needed here
    emit settings.PasswordProtectionChanged();
}

// Runs in two phases: everything that can refuse comes first, then the changed values are written.
// Without a project or settings there is nothing to write, and the result is true so that OK can
// still close the dialog.
bool ProjectSettingsDialog::saveProjectSettings()
{
    const QSharedPointer<ProjectSettings> settings = GetSettings();
    if (!m_project || !settings)
        return true;
    // The only entry that can be refused is checked before anything is
    // applied: a refused OK leaves the project as it was, and the next OK
    // applies everything once.
    const QString refusal = ValidatePassword();
    if (!refusal.isEmpty())
    {
        if (m_application)
            m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Error"), refusal,
                ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
        // Brings the password fields into view, as OK may have been pressed on another tab.
        m_tabs->setCurrentIndex(ProjectSettingsTabProtection);
        // Makes accept() do nothing until a later save succeeds, so the dialog stays open even if
        // something other than the button handler tries to accept it.
        m_saveRefused = true;
        return false;
    }
    // These four values belong to the project itself rather than to its settings. They are
    // collected into one flag so that the project is marked as changed once, after everything has
    // been applied.
    const bool informationChanged = m_name.changed || m_author.changed || m_comments.changed || m_date.changed;
    if (m_name.changed)
        m_project->SetName(m_name.value);
    if (m_author.changed)
        m_project->SetAuthor(m_author.value);
    if (m_comments.changed)
        m_project->SetComments(m_comments.value);
    if (m_date.changed)
        m_project->SetDate(m_date.value);
    ApplyFeatures(*settings);
    // Both units go through one setter, so a change to one passes the other with its loaded value.
    // Choosing only Fahrenheit in a metric project calls SetMeasuringUnits with Metric and
    // Fahrenheit.
    if (m_measuringUnits.changed || m_temperatureUnit.changed)
        settings->SetMeasuringUnits(m_measuringUnits.value, m_temperatureUnit.value);
    if (m_veloxStartMode.changed)
        settings->SetVeloxProjectStartMode(m_veloxStartMode.value);
    if (m_amplifierNamingMode.changed)
        settings->SetAmplifierNamingMode(m_amplifierNamingMode.value);
    HandOverPassword(*settings);
    if (m_airAbsorption.changed)
        settings->SetAirAbsorption(m_airAbsorption.value);
    if (m_temperature.changed)
        settings->SetTemperature(m_temperature.value);
    if (m_humidity.changed)
        settings->SetHumidity(m_humidity.value);
    if (informationChanged && m_application)
        m_application->SetChanged(true);
    m_saveRefused = false;
    return true;
}

void ProjectSettingsDialog::accept()
{
    if (!m_saveRefused)
        QDialog::accept();
}

// Saves before the base class handles an accepting button, and holds the click back when the save
// is refused. Other buttons go straight to the base class, and the pending copies are then simply
// not applied.
void ProjectSettingsDialog::OnDialogButtonBoxClicked(QAbstractButton* button)
{
    if (buttonRole(button) != QDialogButtonBox::AcceptRole)
    {
        kvDialogs::Dialog::OnDialogButtonBoxClicked(button);
        return;
    }
    if (saveProjectSettings())
        kvDialogs::Dialog::OnDialogButtonBoxClicked(button);
}

// The table follows the order of the tabs, and its size is computed from the array, so a page
// added at the end needs no other change here. With six entries, 5 gives the air absorption page,
// while 6 and -1 give an empty string, on which OnHelpRequested opens nothing.
QString ProjectSettingsDialog::HelpPage(int tab)
{
    static const char* const pages[] = {"/Q6620_ProjectSettings_General.htm",
        "/Q6620_ProjectSettings_AdvancedFeatures.htm", "/Q6620_ExtrasOptions_Units.htm",
        "/Q6620_ExtrasOptions_Veloxproject.htm", "/Q6620_ProjectSettings_Protection.htm",
        "/Q6620_ExtrasOptions_AirAbsorbtion.htm"};
    if (tab < 0 || tab >= int(sizeof(pages) / sizeof(pages[0])))
        return {};
    return QLatin1String(pages[tab]);
}

void ProjectSettingsDialog::OnHelpRequested()
{
    const QString page = HelpPage(m_tabs->currentIndex());
    if (page.isEmpty())
        return;
    Trevalo::ShowHelp(m_application, page);
}

void ProjectSettingsDialog::setCurrentIndex(Trevalo::ProjectSettingsTabIndex index)
{
    if (index >= 0 && index < m_tabs->count())
        m_tabs->setCurrentIndex(index);
}

int ProjectSettingsDialog::currentIndex() const
{
    return m_tabs->currentIndex();
}

// This and the next two getters hand out the dialog's own live widgets, which must not be deleted
// or used after the dialog is gone. Text set through them counts as an edit, because these fields
// are watched through textChanged.
QLineEdit* ProjectSettingsDialog::GetNameField() const
{
    return m_nameEdit;
}

QLineEdit* ProjectSettingsDialog::GetAuthorField() const
{
    return m_authorEdit;
}

QTextEdit* ProjectSettingsDialog::GetCommentsField() const
{
    return m_commentsEdit;
}
} // namespace Trevalo
