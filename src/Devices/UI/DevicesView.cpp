/*
 * Assembles the devices page and keeps its tabs in step with the application and the project
 * settings. SetupUi builds the widgets once, brings them up to date and then connects the signals;
 * the slots afterwards call the same update helpers. Tab 0 holds either the cabinet table or the
 * channel table, and tab 1, when present, the function groups. Pages taken out of the tab widget
 * are kept and put back later, not rebuilt.
 */
#include "Devices/UI/DevicesView.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/MainWindow_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/ProjectTypes.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/UI/FunctionGroupsTableWidget.h"
#include "Devices/UI/IoChannelTableWidget.h"
#include "Devices/UI/SourceGroupVeloxTableWidget.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/UI/Menu.h"
#include "Utility/UI/UiUtilities.h"
#include "Utility/UI/ViewTitle.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QAction>
#include <QKeyEvent>
#include <QTabWidget>

namespace
{
QString Title()
{
    return DevicesView::tr("Amplifiers");
}

// Gives "Function groups" in the untranslated case. SetupUi and UpdatePanorionRelatedWidgets share
// it, so the tab reads the same whichever of them adds it.
QString FunctionGroupsCaption()
{
    return DevicesView::tr("%1s").arg(QStringLiteral("Function group"));
}

// Finds an action by its object name anywhere below the main window; null without an application,
// a window or an action of that name.
QAction* MainWindowAction(ApplicationExtended_Interface* application, const char* name)
{
    QWidget* window = application ? application->GetMainWindow() : nullptr;
    return window ? window->findChild<QAction*>(QLatin1String(name)) : nullptr;
}
} // namespace

DevicesView::DevicesView(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
}

void DevicesView::SetupUi()
{
    // A second pass would create the tables, tabs and signal connections again.
    if (m_built)
        return;
    m_built = true;
    m_ui.setupUi(this);
    // Every page of the main window starts with its heading, above the
    // naming row and the tabs.
    m_ui.layoutContent->insertWidget(0,
        new ViewTitle(Title(),
            tr("The amplifiers and audio-network devices of the project and the channels that drive each cabinet."),
            m_ui.scrollAreaContentWidget));

    m_veloxTableWidget = new SourceGroupVeloxTableWidget(m_application, this);
    m_veloxTableWidget->setObjectName(QStringLiteral("SourceGroupVeloxTableWidget"));
    // The page may be built after the project was loaded: it shows the
    // selection from the start.
    m_veloxTableWidget->OnApplicationReset();
    m_ioChannelTableWidget = new IoChannelTableWidget(m_application, this);
    m_ioChannelTableWidget->setObjectName(QStringLiteral("IoChannelTableWidget"));
    m_functionGroupsTableWidget = new FunctionGroupsTableWidget(m_application, this);
    m_functionGroupsTableWidget->setObjectName(QStringLiteral("FunctionGroupsTableWidget"));

    m_ui.pbAmplifiersTab_ShowVeloxOptions->SetIconDay(
        QIcon(QStringLiteral(":/Resources/kelvonNavProjectPreferences_day.svg")));
    m_ui.pbAmplifiersTab_ShowVeloxOptions->SetIconNight(
        QIcon(QStringLiteral(":/Resources/kelvonNavProjectPreferences.svg")));

    m_ui.tabWidget->addTab(m_veloxTableWidget, tr("Cabinets"));
    // Added regardless of the setting; UpdatePanorionRelatedWidgets, called further down, takes it
    // out again when Panorion is off.
    m_ui.tabWidget->addTab(m_functionGroupsTableWidget, FunctionGroupsCaption());
    m_ui.tabWidget->installEventFilter(this);
    // This table is a child of the page but sits in no tab yet, so it would otherwise appear on
    // top of the page when that is shown.
    m_ioChannelTableWidget->hide();

    CreatePopupMenus();
    m_ui.pbAmpsPlotMoreMenu->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonOptionMore_day.svg")));
    m_ui.pbAmpsPlotMoreMenu->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonOptionMore.svg")));
    // Both icons of each button are set before this call picks between them by the current day or
    // night mode.
    m_ui.pbAmplifiersTab_ShowVeloxOptions->UpdateIcons(ToolkitSettings::Current().IsDayMode());
    m_ui.pbAmpsPlotMoreMenu->UpdateIcons(ToolkitSettings::Current().IsDayMode());

    UpdateAmplifierNamingMode();
    UpdatePanorionRelatedWidgets();
    ConnectSignals();
}

// Needs SetupUi to have run, because the helpers use the widgets that m_ui points to.
void DevicesView::UpdateUi() const
{
    UpdateAmplifierNamingMode();
    UpdatePanorionRelatedWidgets();
}

void DevicesView::CreatePopupMenus()
{
    m_popupMenu = new Menu(this);
    m_popupMenu->setObjectName(QStringLiteral("menuAmplifiersTab"));
    // Each entry pairs a section heading with the object name of a main window action. When the
    // action is not found, its heading still appears with nothing beneath it.
    const QList<QPair<QString, const char*>> entries{{tr("Export as CSV"), "actionExportCsvPatch"},
        {tr("Export as Dante preset file"), "actionWriteDantePreset"}, {tr("Print"), "actionPrintAmplifiersSetup"},
        {tr("Print preview"), "actionPrintPreviewAmplifiersSetup"}};
    for (const auto& entry : entries)
    {
        m_popupMenu->addSection(entry.first);
        // The actions stay the main window's: their texts, enabled states
        // and handlers come from there.
        if (QAction* action = MainWindowAction(m_application, entry.second))
            m_popupMenu->addAction(action);
    }
    m_ui.pbAmpsPlotMoreMenu->setMenu(m_popupMenu);
}

// Null when the application, the project or its service provider is absent, so each caller tests
// the result.
ProjectSettings* DevicesView::Settings() const
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (!project || !project->GetProjectServiceProvider())
        return nullptr;
    return project->GetProjectServiceProvider()->GetProjectSettings().data();
}

void DevicesView::ConnectSignals() const
{
    // The application object announces resets and the dock's tab; a test
    // double of the interface may not.
    if (ApplicationSignals* object = m_application ? m_application->GetSignals() : nullptr)
    {
        connect(object, &ApplicationSignals::ApplicationReset, this, &DevicesView::OnApplicationReset);
        connect(object, &ApplicationSignals::AudioNetworkDevicesTabSelected, this,
            &DevicesView::OnAudioNetworkDevicesTabSelected);
    }
    if (ProjectSettings* settings = Settings())
    {
        connect(
            settings, &ProjectSettings::AmplifierNamingModeChanged, this, &DevicesView::OnAmplifierNamingModeChanged);
        connect(settings, &ProjectSettings::PanorionEnabledChanged, this, &DevicesView::OnPanorionEnabledChanged);
    }
}

void DevicesView::UpdateAmplifierNamingMode() const
{
    // Without settings the field keeps the text it had.
    if (const ProjectSettings* settings = Settings())
        m_ui.edAmplifiersTab_AmplifierNamingMode->setText(settings->GetAmplifierNamingModeDescription(-1));
}

void DevicesView::UpdatePanorionRelatedWidgets() const
{
    // The number of tabs serves as the state: one means the function groups are out, two that they
    // are in. Repeating the call with an unchanged setting therefore does nothing. Missing
    // settings count as Panorion off. removeTab does not delete the page, so the same widget can
    // be added again.
    const ProjectSettings* settings = Settings();
    const bool panorion = settings && settings->IsPanorionEnabled();
    if (panorion && m_ui.tabWidget->count() < 2)
        m_ui.tabWidget->addTab(m_functionGroupsTableWidget, FunctionGroupsCaption());
    else if (!panorion && m_ui.tabWidget->count() > 1)
        m_ui.tabWidget->removeTab(1);
}

// ConnectSignals does not mention this slot: its name follows the on_object_signal pattern that
// Qt's setupUi connects by name, so renaming the button or the slot would cut the link.
void DevicesView::on_pbAmplifiersTab_ShowVeloxOptions_clicked()
{
    // The main window opens its modal project settings on the tab; null
    // before the window exists.
    if (MainWindow_Interface* window =
            m_application ? qobject_cast<MainWindow_Interface*>(m_application->GetMainWindow()) : nullptr)
        window->ShowProjectSettingsDialog(Trevalo::ProjectSettingsTabVeloxProject);
}

void DevicesView::OnApplicationReset()
{
    UpdateAmplifierNamingMode();
    UpdatePanorionRelatedWidgets();
}

void DevicesView::OnAmplifierNamingModeChanged()
{
    UpdateAmplifierNamingMode();
}

void DevicesView::OnPanorionEnabledChanged()
{
    UpdatePanorionRelatedWidgets();
}

void DevicesView::OnAudioNetworkDevicesTabSelected(bool selected)
{
    // Taking the large table out and in again costs a page switch its time.
    QWidget* first = selected ? static_cast<QWidget*>(m_ioChannelTableWidget) : m_veloxTableWidget;
    if (m_ui.tabWidget->count() > 0 && m_ui.tabWidget->widget(0) == first)
        return;
    // Remembered because the swap moves the selection. With two tabs and index 0 current, removing
    // tab 0 selects the function groups, and inserting at 0 pushes them to index 1; restoring 0
    // shows the new table. If the function groups were current at 1, they stay selected.
    const int current = m_ui.tabWidget->currentIndex();
    m_ui.tabWidget->removeTab(0);
    if (selected)
    {
        m_veloxTableWidget->hide();
        m_ui.tabWidget->insertTab(0, m_ioChannelTableWidget, QStringLiteral("Channels"));
    }
    else
    {
        m_ioChannelTableWidget->hide();
        m_ui.tabWidget->insertTab(0, m_veloxTableWidget, QStringLiteral("Cabinets"));
    }
    m_ui.tabWidget->setCurrentIndex(current);
}

bool DevicesView::eventFilter(QObject* watched, QEvent* event)
{
    // The window's page walk passes through: the tabs never switch on it.
    if (watched == m_ui.tabWidget && UiUtilities::IsMetaTab(event))
    {
        // Both steps are needed: returning true keeps the tab widget from handling the key, and
        // leaving the event ignored lets Qt offer it to the parent widgets.
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DevicesView::LinkCabinets() const
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr;
    // Without a project or its groups manager there is nothing to link, and the call ends
    // silently.
    if (!groups)
        return;
    groups->LinkSourceGroups(groups->GetSourceGroups(
        /*withAdditionalAmplifierGroups=*/true, /*withSubArrays=*/true, /*withUnusedChannels=*/false,
        /*withGroupsWithoutBalloonData=*/true));
}
