/*
 * Builds the dock with the list of source groups, the settings panel of the selection and the
 * sections some pages add, and divides its height among them. A new selection, tab or page runs
 * through SelectSources or UpdateToViewStyle: the groups go to the panels of their kind, the panel
 * to show is picked by index, and the splitter's heights are worked out again. The height methods
 * share the splitter, the sizes remembered per page and two flags: m_shownOnce, before which the
 * splitter's sizes mean nothing, and m_settingsDockCollapsed, the fold to restore. Steps that need
 * a finished layout are queued to a later turn of the event loop. In the view style just the list
 * with its tabs is made, so the other members stay null and their users check for that.
 */
#include "SourceGroups/UI/SourceGroupsDockWidget.h"

#include "Utility/Controller/ApplicationDevelopmentStatusController.h"
#include "Application/Controller/CommandLineManager.h"
#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/MainWindow_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/AudioNetworkDeviceSettingsWidget.h"
#include "SourceGroups/UI/AudioNetworkDeviceTableView.h"
#include "SourceGroups/UI/C3dVenueViewWidget.h"
#include "SourceGroups/UI/MainArraySettingsWidget.h"
#include "SourceGroups/UI/MainArraySettingsWidgetMany.h"
#include "SourceGroups/UI/MixedSourceGroupsSettingsWidget.h"
#include "SourceGroups/UI/PointSourceGroupSettingsWidget.h"
#include "SourceGroups/UI/RiggingPlotMainArraySettingsWidget.h"
#include "SourceGroups/UI/RiggingPlotPointSourceGroupSettingsWidget.h"
#include "SourceGroups/UI/SourceGroupVeloxSettingsWidget.h"
#include "SourceGroups/UI/SourceGroupsDockTableView.h"
#include "SourceGroups/UI/SourceGroupsMultiEditingModeButtonsWidget.h"
#include "SourceGroups/UI/SubArraySettingsWidget.h"
#include "SourceGroups/UI/SubArraySettingsWidgetMany.h"
#include "SourceGroups/UI/VeloxUnusedChannelsWidget.h"
#include "Utility/UI/FoldingRows.h"
#include "Utility/UI/Menu.h"
#include "Utility/UI/ShownField.h"
#include "Utility/UI/StackedWidget.h"
#include "Utility/UI/TabDockWidget.h"
#include "Utility/UI/TriStateButton.h"
#include "Utility/UI/UiUtilities.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>
#include <map>

// Q_INIT_RESOURCE declares an outside function and does not work inside a namespace, so this
// wrapper stands at global scope, before the unnamed namespace opens.
static void InitSourceGroupsDockResources()
{
    Q_INIT_RESOURCE(sourceGroupsDock);
}

using View = ApplicationExtended_Interface;

namespace
{
// Also the least value of the maximum width set by SetWidthBoundsFor.
constexpr int MinimumDockWidth = 385;
// Lies below CollapseBelowHeight on purpose of the folding: an open section pressed down to these
// 40 pixels counts as folded in CollapseChange.
constexpr int MinimumSectionHeight = 40;
// A section dragged below this height folds; a folded one dragged to the
// second height or more opens again.
constexpr int CollapseBelowHeight = 45;
// One above CollapseBelowHeight, so at 45 pixels neither rule applies and a section keeps the
// state it has.
constexpr int ExpandFromHeight = 46;
// Stands in for a panel whose width has not been measured into m_panelWidths.
constexpr int DefaultPanelWidth = 400;
// The rows the list makes room for at least, besides the one more row
// ListHeightForRows adds.
constexpr int ListMinimumRows = 3;
// The rows the list keeps at least when the settings panel's fields take
// the rest of the dock; it scrolls the others.
constexpr int ListRowsBesideTheFields = 3;
const char* const WarningIcon = ":/Resources/kelvonLoadError.svg";
// The group and the keys below name the stored section heights. The destructor writes them and
// GetSizesFromUserSettings looks them up, so a renamed key loses the heights users have stored.
const char* const SettingsGroup = "UI/SourceGroupsDock";
const char* const SourceGroupsKey = "SourceGroups";
const char* const SettingsKey = "SourceGroupSettings";
const char* const VenueViewKey = "3DPlot";
const char* const UnusedChannelsKey = "UnusedChannels";
const char* const RiggingCommentKey = "RiggingComment";

// These three pages use one division of the splitter: StoreSplitterSizesOfSelectedView writes the
// sizes of one of them to all three. The settings panel's configuration action is shown on the
// same pages.
bool IsSharedDivision(View::ViewType view)
{
    return view == View::ViewSources || view == View::ViewAlignment || view == View::View3dPlot;
}

QIcon IconOf(const char* nightPath, bool dayMode)
{
    return QIcon(SourceGroupsUi::DayNightIcon(dayMode, QString::fromLatin1(nightPath)));
}

QIcon DayIcon(const char* nightPath)
{
    return IconOf(nightPath, /*dayMode=*/true);
}

QIcon NightIcon(const char* nightPath)
{
    return IconOf(nightPath, /*dayMode=*/false);
}

// Keeps the order of the sources and drops the groups of another kind, for which objectCast gives
// a null pointer. The result shares ownership with the list passed in, and it is empty when
// nothing matches.
template <class Group>
QList<QSharedPointer<Group>> GroupsOfKind(const QList<QSharedPointer<SourceGroup_Abstract>>& sources)
{
    QList<QSharedPointer<Group>> result;
    for (const QSharedPointer<SourceGroup_Abstract>& source : sources)
    {
        if (QSharedPointer<Group> group = source.objectCast<Group>())
            result << group;
    }
    return result;
}
} // namespace

// Without an application nothing is built and the widget stays empty. The view manager is fetched
// before SetupUi, and the signals are connected after SetupUi and Update, when the widgets their
// slots use exist. A dock in the view style hears just the application, the look and the source
// groups manager, since it has no panels, devices or comments to keep up to date.
SourceGroupsDockWidget::SourceGroupsDockWidget(
    ApplicationExtended_Interface* application, QWidget* parent, DockWidget::StyleType styleType)
    : QWidget(parent), m_application(application), m_styleType(styleType)
{
    InitSourceGroupsDockResources();
    if (!m_application)
        return;
    if (const Project_Interface* project = m_application->GetProject())
        m_viewManager = project->GetViewManager();
    SetupUi();
    Update();
    ApplicationSignals* app = m_application->GetSignals();
    Preferences* preferences = m_application->GetPreferences();
    SourceGroupsManager* manager = Manager();
    if (m_styleType != DockWidget::View)
    {
        if (m_editingModeSwitch)
            connect(m_editingModeSwitch, &SourceGroupsMultiEditingModeButtonsWidget::EditingModeChanged, this,
                &SourceGroupsDockWidget::OnEditingModeChanged);
        const Project_Interface* project = m_application->GetProject();
        DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
        if (AudioNetworkDevicesManager* network = devices ? devices->GetAudioNetworkDevicesManager() : nullptr)
        {
            connect(network, &AudioNetworkDevicesManager::AudioNetworkDeviceSelected, this,
                &SourceGroupsDockWidget::OnAudioNetworkDeviceSelected);
            connect(network, &AudioNetworkDevicesManager::AudioNetworkDeviceNameChanged, this,
                &SourceGroupsDockWidget::OnAudioNetworkDeviceNameChanged);
            connect(network, &AudioNetworkDevicesManager::AudioNetworkDeviceAboutToBeRemoved, this,
                &SourceGroupsDockWidget::OnAudioNetworkDeviceAboutToBeRemoved);
        }
        if (preferences)
        {
            connect(preferences, &Preferences::SourceGroupConfigurationIsEditableChanged, this,
                &SourceGroupsDockWidget::OnDisplayingOptionsChanged);
            connect(preferences, &Preferences::SourceGroupLayoutSectionIsVisibleChanged, this,
                &SourceGroupsDockWidget::OnDisplayingOptionsChanged);
        }
        if (project && project->GetProjectServiceProvider())
        {
            if (QSharedPointer<ProjectSettings> settings = project->GetProjectServiceProvider()->GetProjectSettings())
            {
                connect(settings.data(), &ProjectSettings::BeamcraftAvailableChanged, this,
                    &SourceGroupsDockWidget::OnBeamcraftAvailableChanged);
                connect(settings.data(), &ProjectSettings::AudioNetworkingEnabledChanged, this,
                    &SourceGroupsDockWidget::OnAudioNetworkingEnabledChanged);
            }
        }
        if (m_viewManager)
            connect(m_viewManager, &ViewManager::RiggingCommentChanged, this,
                &SourceGroupsDockWidget::OnRiggingCommentChanged);
    }
    if (app)
    {
        connect(app, &ApplicationSignals::ApplicationReset, this, &SourceGroupsDockWidget::OnApplicationReset);
        connect(app, &ApplicationSignals::SelectedViewChanged, this, &SourceGroupsDockWidget::OnSelectedViewChanged);
    }
    ToolkitSettings::HearLook(this, &SourceGroupsDockWidget::OnDayModeChanged);
    if (manager)
    {
        connect(manager, &SourceGroupsManager::SourceGroupAdded, this, &SourceGroupsDockWidget::OnSourceGroupAdded);
        connect(
            manager, &SourceGroupsManager::MuteAllStateChanged, this, &SourceGroupsDockWidget::OnMuteAllStateChanged);
        connect(manager, &SourceGroupsManager::SourcesSelected, this, &SourceGroupsDockWidget::OnSourcesSelected);
    }
    // The window resets the application after it built its pages; a dock
    // made later (the home page's, or in a test) fills itself.
    m_sourceTable->RecreateTable();
    // Fills the dock by the same path as a later reset of the application, so a dock made at any
    // time ends in the same state as one that was there from the start.
    OnApplicationReset();
}

// Stores the height of each section for the next start. A dock that was never shown has no real
// heights, and one in the view style has only the list, so neither overwrites what is stored.
SourceGroupsDockWidget::~SourceGroupsDockWidget()
{
    if (!m_shownOnce || m_styleType == DockWidget::View || !m_splitter)
        return;
    // The child widgets are deleted after this body, by the QWidget destructor, so the splitter
    // and its sections can still be asked here.
    const QList<int> sizes = m_splitter->sizes();
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsGroup));
    const std::pair<const char*, QWidget*> sections[] = {{SourceGroupsKey, m_tabDock}, {SettingsKey, m_settingsDock},
        {VenueViewKey, m_venueViewDock}, {UnusedChannelsKey, m_unusedChannelsDock},
        {RiggingCommentKey, m_commentsDock}};
    for (const auto& section : sections)
    {
        // A section hidden at this moment has the size 0 and is stored so;
        // GetSizesFromUserSettings raises it to MinimumSectionHeight when it is read back.
        if (section.second)
            settings.setValue(QLatin1String(section.first), sizes.value(m_splitter->indexOf(section.second)));
    }
}

// Null without an application or a project. The result is asked for anew at each use instead of
// being kept, so the callers check it each time.
SourceGroupsManager* SourceGroupsDockWidget::Manager() const
{
    const Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    return project ? project->GetSourceGroupsManager() : nullptr;
}

// Any missing link on the way to the project settings counts as switched off, so the devices tab
// stays hidden in that case.
bool SourceGroupsDockWidget::IsAudioNetworkingEnabled() const
{
    const Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (!project || !project->GetProjectServiceProvider())
        return false;
    const QSharedPointer<ProjectSettings> settings = project->GetProjectServiceProvider()->GetProjectSettings();
    return settings && settings->IsAudioNetworkingEnabled();
}

// Wraps the content in a foldable section of the splitter. The content is passed in without a
// parent and belongs to the section from here on.
DockWidget* SourceGroupsDockWidget::CreateSection(const QString& title, QWidget* content)
{
    constexpr bool contentHideable = true;
    auto* section = new DockWidget(
        m_application, m_splitter, m_styleType, contentHideable, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff);
    section->setContentsMargins(0, 1, 1, 0);
    content->setParent(section);
    section->SetContent(content);
    section->SetTitle(title);
    // More than a limit for dragging: OnDockWidgetCollapsedChanged takes the minimum height as the
    // height of the folded section, and GiveEveryShownSectionItsHeading takes it as the least a
    // shown section gets.
    section->setMinimumHeight(MinimumSectionHeight);
    connect(section, &DockWidget::CollapsedChanged, this, &SourceGroupsDockWidget::OnDockWidgetCollapsedChanged);
    return section;
}

// The order of construction matters in several places: menus before the buttons that open them,
// the settings actions before the panels, and all sections in the splitter before their stored
// heights are read. The focus chain follows the order of creation too.
void SourceGroupsDockWidget::SetupUi()
{
    const bool viewLook = m_styleType == DockWidget::View;
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
    setMinimumWidth(MinimumDockWidth);
    m_mainFrame = new QFrame(this);
    auto* frameLayout = new QVBoxLayout(m_mainFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(1);
    m_splitter = new QSplitter(Qt::Vertical, m_mainFrame);
    connect(m_splitter, &QSplitter::splitterMoved, this, &SourceGroupsDockWidget::OnSplitterMoved);
    m_tabDock = new TabDockWidget(m_splitter, m_styleType, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded);
    m_tabDock->setContentsMargins(0, 0, viewLook ? 0 : 1, viewLook ? 0 : 1);
    m_tabDock->SetTitle(tr("Sources"));
    m_tabDock->SetTitleSecondTab(tr("Audio network devices"));
    m_tabDock->GetTabButton(0)->setObjectName(QStringLiteral("pbDockTabSources"));
    m_tabDock->GetTabButton(1)->setObjectName(QStringLiteral("pbDockTabAudioNetworkDevices"));
    connect(m_tabDock, &TabDockWidget::TabSelected, this, &SourceGroupsDockWidget::OnSourceGroupDockTabIndexChanged);
    if (!viewLook)
        m_devicesMenu = new Menu(this);
    m_sourcesMenu = new Menu(this);
    // The two menus have to exist by now: this call fills them and hangs them on the tab buttons,
    // and the tables made below take them as their context menus.
    CreateDockButtonsAndMenus();
    if (!viewLook)
    {
        const Project_Interface* project = m_application->GetProject();
        DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
        AudioNetworkDevicesManager* network = devices ? devices->GetAudioNetworkDevicesManager() : nullptr;
        // The table starts with the devices known at this moment; without a devices manager it
        // starts with an empty list.
        m_deviceTable = new AudioNetworkDeviceTableView(m_application, m_devicesMenu,
            network ? network->GetAudioNetworkDevices(AudioNetworkDevice_Abstract::AN_Unknown)
                    : QList<AudioNetworkDevice_Abstract*>(),
            m_tabDock);
        m_tabDock->SetContentWithTabNumber(m_deviceTable, 1);
    }
    m_sourceTable = new SourceGroupsDockTableView(m_application, m_sourcesMenu, m_tabDock);
    m_sourceTable->setObjectName(QStringLiteral("sourceGroupsTable"));
    m_tabDock->SetContentWithTabNumber(m_sourceTable, 0);
    if (!viewLook)
    {
        constexpr bool contentHideable = true;
        m_settingsDock = new DockWidget(
            m_application, m_splitter, m_styleType, contentHideable, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAsNeeded);
        m_settingsDock->setObjectName(QStringLiteral("sourceGroupSettingsDock"));
        m_settingsDock->setContentsMargins(0, 1, 1, 1);
        connect(
            m_settingsDock, &DockWidget::CollapsedChanged, this, &SourceGroupsDockWidget::OnDockWidgetCollapsedChanged);
        // The switch above the panels, made before them, comes before their
        // controls in the walk by Tab.
        m_editingModeSwitch = new SourceGroupsMultiEditingModeButtonsWidget(m_mainFrame);
        m_editingModeSwitch->hide();
        // The switch shares a vertical layout with the panel stack; capped at its own hint it
        // takes none of the height meant for the panel.
        m_editingModeSwitch->setMaximumHeight(m_editingModeSwitch->sizeHint().height());
        m_panelStack = new StackedWidget(m_settingsDock->GetScrollArea()->viewport());
        // Narrower than the panel wants where the dock is: the panel then
        // folds its rows to the dock's width.
        m_panelStack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
        m_panelStack->SetShrinkablePages(true);
        m_panelStack->setContentsMargins(0, 0, 0, 0);
        m_settingsDock->setMinimumHeight(MinimumSectionHeight);
        CreateSettingsDockActions();

        m_mainArrayPanel = new MainArraySettingsWidget(m_application, m_panelStack);
        m_pointSourceGroupsPanel = new PointSourceGroupSettingsWidget(m_application, m_panelStack);
        m_subArrayPanel = new SubArraySettingsWidget(m_application, m_panelStack);
        m_riggingPlotMainArraysPanel = new RiggingPlotMainArraySettingsWidget(m_application, m_panelStack);
        m_riggingPlotPointSourceGroupPanel = new RiggingPlotPointSourceGroupSettingsWidget(m_application, m_panelStack);
        m_remoteControlPanel = new SourceGroupVeloxSettingsWidget(m_application, m_panelStack);
        m_mixedPanel = new MixedSourceGroupsSettingsWidget(m_application, m_panelStack);
        m_mainArraysPanel = new MainArraySettingsWidgetMany(m_application, m_panelStack);
        m_audioNetworkDevicePanel = new AudioNetworkDeviceSettingsWidget(m_application, m_panelStack);
        m_subArraysPanel = new SubArraySettingsWidgetMany(m_application, m_panelStack);
        // The position in this list is the panel's index in the stack and in m_panelWidths. The
        // Panel constants are used as those indexes by ShowSourceGroupSettingsDockWidget and
        // WidestOn, so a panel added or moved here needs the same place among the constants.
        const QList<QWidget*> panels{m_mainArrayPanel, m_pointSourceGroupsPanel, m_subArrayPanel,
            m_riggingPlotMainArraysPanel, m_riggingPlotPointSourceGroupPanel, m_remoteControlPanel, m_mixedPanel,
            m_mainArraysPanel, m_audioNetworkDevicePanel, m_subArraysPanel};
        for (QWidget* panel : panels)
            m_panelStack->addWidget(panel);
        for (QWidget* panel : panels)
            m_panelWidths << panel->sizeHint().width();
        // Measured once, like the panels' widths above, for WidestOn: the maximum width of the
        // dock then does not depend on what is loaded later.
        m_listWidth = std::max(m_sourceTable->sizeHint().width(), m_tabDock->sizeHint().width());
        connect(m_mainArrayPanel, &MainArraySettingsWidget::ScrollToWidget, this,
            &SourceGroupsDockWidget::OnSettingsDockTableViewScrollToWidget);
        connect(m_pointSourceGroupsPanel, &PointSourceGroupSettingsWidget::ScrollToWidget, this,
            &SourceGroupsDockWidget::OnSettingsDockTableViewScrollToWidget);
        connect(m_subArrayPanel, &SubArraySettingsWidget::ScrollToWidget, this,
            &SourceGroupsDockWidget::OnSettingsDockTableViewScrollToWidget);

        auto* settingsContent = new QWidget(m_settingsDock);
        UiUtilities::SetCustomStyleSheet(settingsContent, QStringLiteral("widgetKelvonSelected"));
        auto* settingsLayout = new QVBoxLayout(settingsContent);
        settingsLayout->setAlignment(Qt::AlignTop);
        settingsLayout->setContentsMargins(0, 0, 0, 0);
        settingsLayout->setSpacing(0);
        // The switch lies inside the scrolled content, above the stack, so it scrolls with the
        // panel and its height counts in SettingsHeightForFields.
        settingsLayout->addWidget(m_editingModeSwitch);
        settingsLayout->addWidget(m_panelStack);
        m_settingsDock->SetContent(settingsContent);
        // The sections below the settings panel come after its fields in
        // the walk by Tab: made after them, they follow them in the focus
        // chain.
        m_venueViewDock = CreateSection(tr("3D venue view"), new C3dVenueViewWidget(m_application, nullptr));
        auto* unusedChannels = new VeloxUnusedChannelsWidget(m_application, nullptr);
        unusedChannels->setObjectName(QStringLiteral("unusedChannelsList"));
        unusedChannels->OnContentUpdateRequested();
        m_unusedChannelsDock = CreateSection(tr("Unused channels"), unusedChannels);
        m_comments = new QTextEdit;
        ShownField::Follow(m_comments);
        m_comments->setObjectName(QStringLiteral("riggingComment"));
        m_comments->setProperty("customStyle", QStringLiteral("textEditKelvonProjectComment"));
        m_comments->setAcceptRichText(false);
        // Tab leaves the field instead of writing a tab character into the comment, so the walk by
        // Tab does not end here.
        m_comments->setTabChangesFocus(true);
        m_commentsDock = CreateSection(tr("Comments"), m_comments);
        connect(m_comments, &QTextEdit::textChanged, this, &SourceGroupsDockWidget::OnCommentsTextEditChanged);
        for (QWidget* section : {static_cast<QWidget*>(m_settingsDock), static_cast<QWidget*>(m_venueViewDock),
                 static_cast<QWidget*>(m_unusedChannelsDock), static_cast<QWidget*>(m_commentsDock)})
            section->setVisible(true);
        m_riggingWarning = CreateRiggingViewWarningWidget();
        m_riggingWarning->setVisible(true);
        // QSplitter::addWidget moves a widget that is already one of its children to the end, so
        // this loop fixes the order from top to bottom. The code finds a section with indexOf, but
        // the sizes remembered per page are plain lists in this order.
        for (QWidget* section : {static_cast<QWidget*>(m_tabDock), static_cast<QWidget*>(m_settingsDock),
                 static_cast<QWidget*>(m_venueViewDock), static_cast<QWidget*>(m_unusedChannelsDock),
                 static_cast<QWidget*>(m_commentsDock)})
            m_splitter->addWidget(section);
        // Height the window gains or loses goes to the settings panel; the
        // list keeps what its rows need.
        m_splitter->setStretchFactor(m_splitter->indexOf(m_tabDock), 0);
        m_splitter->setStretchFactor(m_splitter->indexOf(m_settingsDock), 1);
        // Needs every section in the splitter, since the stored heights are placed by indexOf. As
        // the dock has not been shown, this call also decides whether the list's first height is
        // taken from its rows.
        ReadSplitterSizesFromUserSettings();
        frameLayout->addWidget(m_splitter, 4);
        frameLayout->addWidget(m_riggingWarning, 1);
    }
    else
    {
        // In the view style the list is the splitter's only section, so there is no height to
        // divide or to store.
        m_splitter->addWidget(m_tabDock);
        frameLayout->addWidget(m_splitter, 4);
    }
    frameLayout->setAlignment(Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    if (viewLook)
        layout->setContentsMargins(0, 0, 0, 0);
    else
        layout->setContentsMargins(2, 2, 0, 1);
    layout->setSpacing(0);
    layout->addWidget(m_mainFrame);

    UiUtilities::SetCustomStyleSheet(m_splitter, QStringLiteral("splitterKelvonDefault"));
    UiUtilities::SetCustomStyleSheet(m_mainFrame,
        viewLook ? QStringLiteral("frameKelvonViewContentBeta") : QStringLiteral("frameKelvonWidgetContent"));
    if (m_panelStack)
        UiUtilities::SetCustomStyleSheet(m_panelStack, QStringLiteral("widgetKelvonDefault"));
    QString tableStyle = QStringLiteral("tableViewKelvonDefault");
    if (viewLook)
    {
        // The table style depends on the development status in the view style alone; a normal dock
        // keeps the default chosen above.
        switch (ApplicationDevelopmentStatusController::GetInstance().GetApplicationDevelopmentStatus())
        {
        case ApplicationDevelopmentStatusController::Release:
            tableStyle = QStringLiteral("tableViewKelvonHome");
            break;
        case ApplicationDevelopmentStatusController::Beta:
            tableStyle = QStringLiteral("tableViewKelvonHomeBeta");
            break;
        default:
            tableStyle = QStringLiteral("tableViewKelvonHomeAlpha");
            break;
        }
    }
    UiUtilities::SetCustomStyleSheet(m_sourceTable, tableStyle);
}

QWidget* SourceGroupsDockWidget::CreateRiggingViewWarningWidget()
{
    auto* warning = new QWidget(m_mainFrame);
    warning->setObjectName(QStringLiteral("riggingWarning"));
    UiUtilities::SetCustomStyleSheet(warning, QStringLiteral("widgetKelvonDefault"));
    warning->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // The strip shares the frame's layout with the splitter at stretch 1 to 4. The cap keeps it
    // from taking a fifth of a tall window.
    warning->setMaximumHeight(66);
    auto* grid = new QGridLayout(warning);
    grid->setContentsMargins(0, 6, 0, 2);
    grid->setSpacing(6);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    auto* icon = new QLabel(warning);
    UiUtilities::SetCustomStyleSheet(icon, QStringLiteral("labelKelvonWarningIcon"));
    auto* caption = new QLabel(tr("WARNING"), warning);
    UiUtilities::SetCustomStyleSheet(caption, QStringLiteral("labelKelvonSectionCaptionDark"));
    auto* text = new QTextEdit(warning);
    text->setPlainText(tr("Always make sure that each of your hoists is able to carry the total weight of the array."));
    UiUtilities::SetCustomStyleSheet(text, QStringLiteral("textEditKelvonTextHint"));
    text->setMaximumHeight(35);
    text->setFrameShape(QFrame::NoFrame);
    text->setFrameShadow(QFrame::Plain);
    // The text is a QTextEdit so that it wraps to the width of the dock. It is read-only, and Tab
    // passes through it.
    text->setReadOnly(true);
    text->setTabChangesFocus(true);
    grid->addWidget(icon, 0, 0);
    grid->addWidget(caption, 0, 1);
    grid->addWidget(text, 1, 1);
    return warning;
}

// Fills the menus first and then adds the buttons. Without a main window there are no actions to
// offer, and m_muteAllButton stays null, which its users check.
void SourceGroupsDockWidget::CreateDockButtonsAndMenus()
{
    CreateAllSourcesMenu();
    if (m_styleType != DockWidget::View)
        CreateAudioNetworkDevicesMenu();
    const MainWindow_Interface* window = SourceGroupsUi::MainWindowOf(m_application);
    if (!window)
        return;
    m_muteAllButton = new TriStateButton(this);
    m_muteAllButton->setObjectName(QStringLiteral("pbMuteAll"));
    m_muteAllButton->SetButtonStyle(TriStateButton::ButtonStyle(1));
    connect(m_muteAllButton, &TriStateButton::StateChanged, this, &SourceGroupsDockWidget::OnMuteAllTriggered);
    // The order in which this tab gets its items counts: UpdateToViewStyle shows and hides the
    // items 1 and 2 by number and handles the mute button through its own pointer. An item put in
    // between would shift those numbers.
    m_tabDock->AddItem(m_muteAllButton, /*secondTab=*/false, /*withSeparator=*/true);
    const char* const addIcon = ":/Resources/kelvonOptionAdd.svg";
    const char* const moreIcon = ":/Resources/kelvonOptionMore.svg";
    m_tabDock->AddMenu(tr("Add"), DayIcon(addIcon), NightIcon(addIcon),
        {window->GetActionAddArray(), window->GetActionAddPointSources(), window->GetActionAddSubArray(),
            window->GetActionAddAdditionalAmplifierGroup()},
        /*secondTab=*/false);
    if (m_styleType != DockWidget::View)
        m_tabDock->AddMenu(tr("Add"), DayIcon(addIcon), NightIcon(addIcon),
            {window->GetActionAddBridgeon(), window->GetActionAddMatrixon()}, /*secondTab=*/true);
    m_tabDock->AddMenu(DayIcon(moreIcon), NightIcon(moreIcon), m_sourcesMenu, /*secondTab=*/false);
    if (m_styleType == DockWidget::View)
        return;
    m_tabDock->AddMenu(DayIcon(moreIcon), NightIcon(moreIcon), m_devicesMenu, /*secondTab=*/true);
}

// Runs before the panels are made, so it touches only the section and its actions. The auto splay
// action belongs to the main window; the other two are the dock's own.
void SourceGroupsDockWidget::CreateSettingsDockActions()
{
    const MainWindow_Interface* window = SourceGroupsUi::MainWindowOf(m_application);
    if (!window)
        return;
    if (QAction* autoSplay = window->GetActionAutoSplay())
        m_settingsDock->AddAction(autoSplay, /*retainSizeWhenHidden=*/true);
    const Preferences* preferences = m_application->GetPreferences();
    m_layoutAction = new QAction(this);
    m_layoutAction->setObjectName(QStringLiteral("actionHideLayoutSection"));
    m_layoutAction->setToolTip(tr("Show/hide cabinet position and aiming parameters"));
    m_layoutAction->setCheckable(true);
    // Without preferences both actions start checked, that is, with the layout section shown and
    // the configuration editable.
    m_layoutAction->setChecked(!preferences || preferences->IsSourceGroupLayoutSectionVisible());
    m_settingsDock->AddAction(m_layoutAction, /*retainSizeWhenHidden=*/false);
    m_configurationAction = new QAction(this);
    m_configurationAction->setObjectName(QStringLiteral("actionReducedConfigurationMode"));
    m_configurationAction->setToolTip(tr("Enable/disable source configuration"));
    m_configurationAction->setCheckable(true);
    m_configurationAction->setChecked(!preferences || preferences->IsSourceGroupConfigurationEditable());
    m_settingsDock->AddAction(m_configurationAction, /*retainSizeWhenHidden=*/true);
    // Connected after the states are set, so the initial setChecked calls do not run the slots,
    // which would write the preferences back.
    connect(m_configurationAction, &QAction::toggled, this,
        &SourceGroupsDockWidget::OnActionReducedConfigurationModeToggled);
    connect(
        m_layoutAction, &QAction::toggled, this, &SourceGroupsDockWidget::OnActionSettingsDockHideLayoutSectionToggled);
}

// The actions are the main window's own, so their text, state and effect are the same here as
// elsewhere. Adding them to a menu does not pass their ownership. The four submenus are kept as
// members because their visibility, state and icons change with the page, the selection and the
// look.
void SourceGroupsDockWidget::CreateAllSourcesMenu()
{
    const MainWindow_Interface* window = SourceGroupsUi::MainWindowOf(m_application);
    if (!window || !m_sourcesMenu)
        return;
    m_importMenu = new Menu(this);
    m_importMenu->setTitle(tr("I&mport source"));
    m_importMenu->addSection(tr("Import"));
    m_importMenu->addActions({window->GetActionImportSelectedSource(), window->GetActionImportSourceAsNew()});
    m_exportMenu = new Menu(this);
    m_exportMenu->setTitle(tr("Exp&ort to..."));
    m_exportMenu->addSection(tr("EASE"));
    m_exportMenu->addActions({window->GetActionExportEase(), window->GetActionExportEaseCoordinates()});
    m_exportMenu->addSection(tr("DXF"));
    m_exportMenu->addActions({window->GetActionExportDxfSelectedSource(), window->GetActionExportDxfAllSources()});
    m_printMenu = new Menu(this);
    m_printMenu->setTitle(tr("Pr&int..."));
    m_printMenu->addActions({window->GetActionPrintMainArrayFullscreen(), window->GetActionPrintMainArrayDesign(),
        window->GetActionPrintPointSource(), window->GetActionPrintSubArrayDesign()});
    m_printPreviewMenu = new Menu(this);
    m_printPreviewMenu->setTitle(tr("Print pr&eview..."));
    m_printPreviewMenu->addActions(
        {window->GetActionPrintPreviewMainArrayFullscreen(), window->GetActionPrintPreviewMainArrayDesign(),
            window->GetActionPrintPreviewPointSource(), window->GetActionPrintPreviewSubArrayDesign()});
    m_sourcesMenu->addSection(tr("Sources"));
    m_sourcesMenu->addActions({window->GetActionCopySelectedSource(), window->GetActionPasteIntoSelectedSource(),
        window->GetActionPasteNewSource(), window->GetActionRenameSelectedSource(), window->GetActionSplitArray(),
        window->GetActionDuplicateSelectedSource(), window->GetActionDeleteSelectedSources(),
        window->GetActionExportSelectedSource(), window->GetActionValidateProject()});
    for (Menu* menu : {m_importMenu, m_exportMenu, m_printMenu, m_printPreviewMenu})
        m_sourcesMenu->addMenu(menu);
    const QSharedPointer<CommandLineManager> commandLine = m_application->GetCommandLineManager();
    // The developer section appears only if tracing was asked for on the command line. This is
    // decided once, when the menu is built.
    if (commandLine && commandLine->IsTraceEnabled())
    {
        m_sourcesMenu->addSection(tr("Developer"));
        m_sourcesMenu->addAction(window->GetActionTraceCurrentSource());
    }
}

void SourceGroupsDockWidget::CreateAudioNetworkDevicesMenu()
{
    const MainWindow_Interface* window = SourceGroupsUi::MainWindowOf(m_application);
    if (!window || !m_devicesMenu)
        return;
    m_devicesMenu->addSection(tr("Audio network devices"));
    m_devicesMenu->addAction(window->GetActionDeleteAudioNetworkDevice());
}

// Runs at the start and at each change of the look, as the icons are fixed pictures for day or
// night. An action or menu that was not made is left out.
void SourceGroupsDockWidget::UpdateIcons(bool dayMode)
{
    if (m_configurationAction)
        m_configurationAction->setIcon(IconOf(":/Resources/kelvonViewEdit.svg", dayMode));
    if (m_layoutAction)
        m_layoutAction->setIcon(IconOf(":/Resources/kelvonHideLayoutSection.svg", dayMode));
    if (m_printMenu)
        m_printMenu->setIcon(IconOf(":/Resources/kelvonNavProjectPrint.svg", dayMode));
    if (m_printPreviewMenu)
        m_printPreviewMenu->setIcon(IconOf(":/Resources/kelvonNavPrintPreview.svg", dayMode));
    if (m_importMenu)
        m_importMenu->setIcon(IconOf(":/Resources/kelvonNavImport.svg", dayMode));
    if (m_exportMenu)
        m_exportMenu->setIcon(IconOf(":/Resources/kelvonNavExport.svg", dayMode));
}

// Brings the dock to the current state without touching the selection, apart from what the page
// style does. The title is set last, since the page style may have shown another panel with a
// title of its own.
void SourceGroupsDockWidget::Update()
{
    if (SourceGroupsManager* manager = Manager())
        UpdateMuteAllButton(manager->GetMuteAllState());
    UpdateIcons(ToolkitSettings::Current().IsDayMode());
    UpdateToCurrentViewStyle();
    if (SourceGroupsManager* manager = Manager(); manager && manager->GetSelectedSource())
        UpdateSettingsDockTitle(manager->GetSelectedSource()->GetName());
}

// Shows a state that comes from the manager. With the signals blocked the button does not report
// it as a click, which would send the state back through OnMuteAllTriggered. The earlier blocking
// state is restored instead of simply switched off, because this can run inside
// OnMuteAllTriggered.
void SourceGroupsDockWidget::UpdateMuteAllButton(Qt::CheckState state)
{
    if (!m_muteAllButton)
        return;
    const bool blocked = m_muteAllButton->blockSignals(true);
    m_muteAllButton->SetState(state);
    m_muteAllButton->blockSignals(blocked);
}

void SourceGroupsDockWidget::OnMuteAllStateChanged(Qt::CheckState muteAllState)
{
    UpdateMuteAllButton(muteAllState);
}

// The manager may answer with MuteAllStateChanged while SetMuteAllState is running, which calls
// UpdateMuteAllButton. That inner call finds the signals blocked and leaves them blocked; the last
// line here opens them again. So one click sets the state once.
void SourceGroupsDockWidget::OnMuteAllTriggered(Qt::CheckState mute)
{
    if (!m_muteAllButton)
        return;
    const bool blocked = m_muteAllButton->blockSignals(true);
    if (SourceGroupsManager* manager = Manager())
        manager->SetMuteAllState(mute);
    m_muteAllButton->blockSignals(blocked);
}

// Passes the state to the five panels first and then to the preferences. The preferences' change
// signal leads back to UpdateDisplayingOptions, where setChecked with the value already set emits
// nothing, so the circle ends there. If one of the panels is missing, nothing is passed on or
// stored.
void SourceGroupsDockWidget::OnActionReducedConfigurationModeToggled(bool checked)
{
    if (!m_mainArrayPanel || !m_mainArraysPanel || !m_subArrayPanel || !m_pointSourceGroupsPanel || !m_subArraysPanel)
        return;
    m_mainArrayPanel->SetConfigurationEditable(checked);
    m_mainArraysPanel->SetConfigurationEditable(checked);
    m_pointSourceGroupsPanel->SetConfigurationEditable(checked);
    m_subArrayPanel->SetConfigurationEditable(checked);
    m_subArraysPanel->SetConfigurationEditable(checked);
    if (Preferences* preferences = m_application->GetPreferences())
        preferences->SetSourceGroupConfigurationEditable(checked);
}

// The point source panel is the only one told here; the choice is then kept in the preferences,
// and the round trip ends as for the configuration action.
void SourceGroupsDockWidget::OnActionSettingsDockHideLayoutSectionToggled(bool checked)
{
    if (!m_pointSourceGroupsPanel)
        return;
    m_pointSourceGroupsPanel->SetLayoutSectionVisible(checked);
    if (Preferences* preferences = m_application->GetPreferences())
        preferences->SetSourceGroupLayoutSectionVisible(checked);
}

void SourceGroupsDockWidget::OnDisplayingOptionsChanged()
{
    UpdateDisplayingOptions();
}

// QAction emits toggled only when the value really changes. A preference changed elsewhere
// therefore reaches the panels through the actions' slots, and an unchanged one costs nothing.
void SourceGroupsDockWidget::UpdateDisplayingOptions()
{
    const Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr;
    if (m_styleType == DockWidget::View || !preferences)
        return;
    if (m_configurationAction)
        m_configurationAction->setChecked(preferences->IsSourceGroupConfigurationEditable());
    if (m_layoutAction)
        m_layoutAction->setChecked(preferences->IsSourceGroupLayoutSectionVisible());
}

void SourceGroupsDockWidget::UpdateSourceGroupSettingsDockActionVisibiltiy()
{
    const View::ViewType page = m_application->GetSelectedView();
    if (m_layoutAction)
    {
        SourceGroupsManager* manager = Manager();
        const QSharedPointer<SourceGroup_Abstract> first = manager ? manager->GetSelectedSource() : nullptr;
        // The first selected group decides, also when several are selected. On the rigging plot
        // and devices pages the action is hidden whatever the selection is.
        m_layoutAction->setVisible(
            first && IsSharedDivision(page) && first->GetType() == Trevalo::SourceGroupPointSource);
    }
    if (m_configurationAction)
        m_configurationAction->setVisible(IsSharedDivision(page));
}

// Import and export appear on plain docks and on the three pages with the shared division, the
// print menus on plain docks and on the sources page. Export needs at least one selected group,
// whereas import carries no such condition.
void SourceGroupsDockWidget::UpdateSubMenus(bool plain, ApplicationExtended_Interface::ViewType view)
{
    SourceGroupsManager* manager = Manager();
    const bool nothingSelected =
        !manager || manager->GetCurrentSourceGroupSelectionType() == SourceGroupSelectionType::SelectionNone;
    const bool exactlyOne = manager && manager->GetSelectedSources().size() == 1;
    const bool sourcesPages = plain || IsSharedDivision(view);
    if (m_exportMenu)
    {
        m_exportMenu->menuAction()->setVisible(sourcesPages);
        m_exportMenu->menuAction()->setEnabled(!nothingSelected);
    }
    if (m_importMenu)
        m_importMenu->menuAction()->setVisible(sourcesPages);
    for (Menu* menu : {m_printMenu, m_printPreviewMenu})
    {
        if (!menu)
            continue;
        menu->menuAction()->setVisible(plain || view == View::ViewSources);
        // Printing needs exactly one group: with none or with two selected the entry stays in the
        // menu but is greyed.
        menu->menuAction()->setEnabled(!nothingSelected && exactlyOne);
        menu->setEnabled(!plain && view != View::ViewDevices && !nothingSelected && exactlyOne);
    }
}

void SourceGroupsDockWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // From here on the splitter's heights are real. Moving heights for shown and hidden sections,
    // restoring those of a page and saving them in the destructor all wait for this flag.
    m_shownOnce = true;
    if (m_listHeightFromRows)
    {
        // After the layout has given the splitter its height.
        QMetaObject::invokeMethod(
            this, [this] { GiveTheListItsRows(); }, Qt::QueuedConnection);
    }
}

// Gives the list the height its rows need and the settings panel the rest of what the two have
// together; the other sections keep theirs. It acts while m_listHeightFromRows is set, that is,
// when no list height had been stored before the first show. With again the flag stays set, so a
// later call divides anew.
void SourceGroupsDockWidget::GiveTheListItsRows(bool again)
{
    if (!m_listHeightFromRows || !m_splitter || !m_settingsDock || !isVisible())
        return;
    m_listHeightFromRows = again;
    QList<int> sizes = m_splitter->sizes();
    const int list = m_splitter->indexOf(m_tabDock);
    const int settings = m_splitter->indexOf(m_settingsDock);
    // A settings section of height 0 is hidden or not laid out, and there is nothing to share with
    // it.
    if (list < 0 || settings < 0 || sizes.at(settings) == 0)
        return;
    const int both = sizes.at(list) + sizes.at(settings);
    // The settings section keeps at least its 40 pixels. With 600 for both and rows that need 250,
    // the list gets 250 and the settings 350; with rows that need 700, the list gets 560 and the
    // settings 40.
    sizes[list] = qMin(ListHeightForRows(), both - MinimumSectionHeight);
    sizes[settings] = both - sizes.at(list);
    m_splitter->setSizes(sizes);
    GiveEveryShownSectionItsHeading(0, /*fieldsFirst=*/true);
}

// OnApplicationReset passes all groups at each reset, among them those already known. The unique
// connection keeps a group from being connected twice, which would run the slots twice per change.
// Nothing has to be disconnected, since Qt drops the connections with the group.
void SourceGroupsDockWidget::AddSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group)
{
    if (!group)
        return;
    connect(group.data(), &SourceGroup_Abstract::NameChanged, this, &SourceGroupsDockWidget::OnSourceGroupNameChanged,
        Qt::UniqueConnection);
    connect(group.data(), &SourceGroup_Abstract::Reset, this, &SourceGroupsDockWidget::OnSourceGroupReset,
        Qt::UniqueConnection);
}

void SourceGroupsDockWidget::OnSourceGroupAdded(QSharedPointer<SourceGroup_Abstract> sourceGroup)
{
    AddSourceGroup(sourceGroup);
}

// Hands each named panel an empty pointer or list, so it no longer shows groups that are not
// selected. The remote control and audio network device panels have no case here and are left as
// they are.
void SourceGroupsDockWidget::EmptyPanels(const QList<int>& panels)
{
    for (int panel : panels)
    {
        switch (panel)
        {
        case PanelMainArray:
            if (m_mainArrayPanel)
                m_mainArrayPanel->SetMainArray({});
            break;
        case PanelMainArrays:
            if (m_mainArraysPanel)
                m_mainArraysPanel->SetMainArrays({});
            break;
        case PanelMixed:
            if (m_mixedPanel)
                m_mixedPanel->SetSourceGroups({});
            break;
        case PanelPointSourceGroups:
            if (m_pointSourceGroupsPanel)
                m_pointSourceGroupsPanel->SetPointSourceGroups({});
            break;
        case PanelSubArray:
            if (m_subArrayPanel)
                m_subArrayPanel->SetSubArray({});
            break;
        case PanelSubArrays:
            if (m_subArraysPanel)
                m_subArraysPanel->SetSubArrays({});
            break;
        case PanelRiggingPlotMainArrays:
            if (m_riggingPlotMainArraysPanel)
                m_riggingPlotMainArraysPanel->SetMainArrays({});
            break;
        case PanelRiggingPlotPointSourceGroup:
            if (m_riggingPlotPointSourceGroupPanel)
                m_riggingPlotPointSourceGroupPanel->SetPointSourceGroup({});
            break;
        default:
            break;
        }
    }
}

// Connects the groups of the project, empties the panels and fills them anew from the current
// selection. The page style comes last, because it lays out the panel that the selection has
// brought up.
void SourceGroupsDockWidget::OnApplicationReset()
{
    SourceGroupsManager* manager = Manager();
    if (manager)
    {
        for (const QSharedPointer<SourceGroup_Abstract>& group : manager->GetSourceGroups(true, true, false, true))
            AddSourceGroup(group);
    }
    const bool viewLook = m_styleType == DockWidget::View;
    if (!viewLook)
    {
        EmptyPanels({PanelMainArray, PanelMainArrays, PanelMixed, PanelPointSourceGroups, PanelSubArrays,
            PanelRiggingPlotMainArrays, PanelSubArray, PanelRiggingPlotPointSourceGroup});
        if (m_viewManager && m_comments)
            ShownField::Show(m_comments, m_viewManager->GetRiggingComment());
    }
    const QList<QSharedPointer<SourceGroup_Abstract>> selected =
        manager ? manager->GetSelectedSources() : QList<QSharedPointer<SourceGroup_Abstract>>();
    AudioNetworkDevicesManager* network = nullptr;
    if (const Project_Interface* project = m_application->GetProject(); project && project->GetDevicesManager())
        network = project->GetDevicesManager()->GetAudioNetworkDevicesManager();
    const bool withDevices = !viewLook && network && IsAudioNetworkingEnabled();
    // Selecting sources and selecting a device both set the shown panel and its title, so the
    // later call wins. The selection that belongs to the open tab is therefore made second.
    if (m_tabDock && m_tabDock->GetSelectedTab() == 1)
    {
        SelectSources(selected);
        if (withDevices)
            SelectAudioNetworkDevice(network->GetSelectedAudioNetworkDevice());
    }
    else
    {
        if (withDevices)
            SelectAudioNetworkDevice(network->GetSelectedAudioNetworkDevice());
        SelectSources(selected);
    }
    if (!viewLook)
    {
        ReadSplitterSizesFromUserSettings();
        UpdateDisplayingOptions();
    }
    UpdateToCurrentViewStyle();
}

// Starts from the present sizes and replaces those of the four sections listed below, with the
// stored height or else a fallback. The comments section is not among them and keeps its present
// size.
QList<int> SourceGroupsDockWidget::GetSizesFromUserSettings() const
{
    if (!m_splitter)
        return {};
    QList<int> sizes = m_splitter->sizes();
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsGroup));
    // The fallbacks divide the splitter's hint: with a hint of 600 and a list that needs 200, the
    // venue view and the unused channels get 100 each and the settings 600 - 200 - 200 = 200.
    const int height = m_splitter->sizeHint().height();
    const int sixth = height / 6;
    const int list = ListHeightForRows();
    const std::tuple<const char*, QWidget*, int> sections[] = {{SourceGroupsKey, m_tabDock, list},
        {SettingsKey, m_settingsDock, height - list - 2 * sixth}, {VenueViewKey, m_venueViewDock, sixth},
        {UnusedChannelsKey, m_unusedChannelsDock, sixth}};
    for (const auto& [key, section, fallback] : sections)
    {
        const int index = section ? m_splitter->indexOf(section) : -1;
        if (index < 0 || index >= sizes.size())
            continue;
        // Lifts a stored 0, left by a section that was hidden at the end, and a negative fallback
        // of a long list to 40, so each of these sections starts with its heading at least.
        sizes[index] = qMax(MinimumSectionHeight, settings.value(QLatin1String(key), fallback).toInt());
    }
    return sizes;
}

int SourceGroupsDockWidget::ListHeightForRows() const
{
    if (!m_tabDock || !m_sourceTable)
        return MinimumSectionHeight;
    // Every row of the project (the devices page shows rows the others
    // hide, and the division is shared), a shown one at the height it
    // has, filled up to the least count, and one row more.
    const QHeaderView* header = m_sourceTable->verticalHeader();
    const int rowCount = m_sourceTable->model() ? m_sourceTable->model()->rowCount() : 0;
    const int standard = header->defaultSectionSize();
    // The missing rows up to the least count and the spare row, at the standard height. A project
    // with 2 rows adds 3 - 2 + 1 = 2 here and reaches 4 rows in all; one with 5 rows adds just the
    // spare one and reaches 6.
    int rowsHeight = (qMax(ListMinimumRows, rowCount) - rowCount + 1) * standard;
    // QTableView reports the height 0 for a hidden row, so such a row is counted at the standard
    // height instead.
    for (int row = 0; row < rowCount; ++row)
        rowsHeight += m_sourceTable->isRowHidden(row) ? standard : qMax(m_sourceTable->rowHeight(row), standard);
    return ListHeightAround() + rowsHeight;
}

// The least the list keeps when the fields of the settings panel come first. Unlike
// ListHeightForRows it counts only the rows shown on the page, and all at the standard height.
int SourceGroupsDockWidget::ListHeightBesideTheFields() const
{
    if (!m_tabDock || !m_sourceTable)
        return MinimumSectionHeight;
    // A list that shows all its rows in these keeps the empty row below
    // them, where a click gives the list the keys and a dragged row is
    // dropped last.
    int shown = 0;
    const int rowCount = m_sourceTable->model() ? m_sourceTable->model()->rowCount() : 0;
    // Stops at the fourth shown row, as more make no difference to the result.
    for (int row = 0; row < rowCount && shown <= ListRowsBesideTheFields; ++row)
        shown += m_sourceTable->isRowHidden(row) ? 0 : 1;
    // Two shown rows give a height of 3 rows and three give 4, with the empty one included. From
    // four shown rows on the list gets 3 rows and scrolls, so it has no empty row in sight.
    const int rows = shown <= ListRowsBesideTheFields ? shown + 1 : ListRowsBesideTheFields;
    return ListHeightAround() + rows * m_sourceTable->verticalHeader()->defaultSectionSize();
}

int SourceGroupsDockWidget::ListHeightAround() const
{
    // The section's heading, tabs and column header, its margins and the
    // table's frame.
    const QMargins margins = m_tabDock->contentsMargins();
    // An estimate from the hints, which also serves while the dock is not laid out.
    const int around =
        m_tabDock->minimumSizeHint().height() + margins.top() + margins.bottom() + 2 * m_sourceTable->frameWidth();
    // Laid out, what the section keeps beside the rows' viewport (a page's
    // own header row or sideways scroll bar) counts as it is.
    if (m_tabDock->isVisible() && m_sourceTable->isVisible() && m_sourceTable->viewport()->height() > 0)
        return qMax(around, m_tabDock->height() - m_sourceTable->viewport()->height());
    // Not laid out, there is no viewport height to compare with, so the estimate stands alone.
    return around;
}

// Answers 0 where no fields are to be seen: without a panel or with a folded section. The caller
// then falls back to the height of the heading. The panel's hint has to be up to date, which is
// why LayOutShownPanelLater lays the rows out first.
int SourceGroupsDockWidget::SettingsHeightForFields() const
{
    if (!m_settingsDock || !m_panelStack || !m_panelStack->currentWidget() || m_settingsDock->IsCollapsed())
        return 0;
    const QScrollArea* scrollArea = m_settingsDock->GetScrollArea();
    if (!scrollArea || !scrollArea->widget())
        return 0;
    // The heading with its line, the scroll area's frame and, for a panel
    // wider than the section, its sideways scroll bar (from the sizes, not
    // from the scroll area, which a squeezed section does not lay out),
    // and the shown panel's own height (the stack's hint is its tallest
    // panel's).
    constexpr int HeadingLine = 3;
    const QSize panel = m_panelStack->currentWidget()->sizeHint();
    const int frames = 2 * scrollArea->frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int around = m_settingsDock->minimumSizeHint().height() + HeadingLine + frames;
    // The vertical scroll bar is always on and takes its width from the panel, so it is subtracted
    // before the panel counts as too wide.
    if (panel.width() > m_settingsDock->width() - frames - scrollBar)
        around += scrollArea->horizontalScrollBar()->sizeHint().height();
    int content = panel.height();
    // Asks isHidden, not isVisible: the switch counts as soon as it is meant to be shown, even
    // while a parent of it is still hidden.
    if (m_editingModeSwitch && !m_editingModeSwitch->isHidden())
        content += m_editingModeSwitch->sizeHint().height();
    return around + content;
}

// Used when the dock is built and at each reset of the application. A reset thus puts the stored
// heights, or the fallbacks, in place of the present division.
void SourceGroupsDockWidget::ReadSplitterSizesFromUserSettings()
{
    if (!m_splitter || m_styleType == DockWidget::View)
        return;
    const QList<int> sizes = GetSizesFromUserSettings();
    if (!m_shownOnce)
    {
        QSettings settings;
        // Asked only before the first show: if no list height is stored yet, showEvent has the
        // list sized by its rows. After the first show a reset leaves the flag as it is.
        m_listHeightFromRows =
            !settings.contains(QLatin1String(SettingsGroup) + QLatin1Char('/') + QLatin1String(SourceGroupsKey));
    }
    // Taken before the sizes are set, so it holds the fold from before this new division.
    if (m_settingsDock)
        m_settingsDockCollapsed = m_settingsDock->IsCollapsed();
    m_splitter->setSizes(sizes);
}

// Files the heights under the page the application names at the time of the call, so a page's
// division has to be stored before the application moves on to the next page.
void SourceGroupsDockWidget::StoreSplitterSizesOfSelectedView()
{
    if (!m_splitter || !m_application)
        return;
    const QList<int> sizes = m_splitter->sizes();
    const View::ViewType view = m_application->GetSelectedView();
    if (IsSharedDivision(view))
    {
        for (View::ViewType shared : {View::ViewSources, View::ViewAlignment, View::View3dPlot})
            m_sizesPerView.insert(shared, sizes);
        // Also remembered as the last division made outside the devices page, which a page first
        // visited after that one takes over. The rigging plot page sets it too, the home page does
        // not.
        m_sizesBesideTheDevices = sizes;
        return;
    }
    m_sizesPerView.insert(view, sizes);
    if (view == View::ViewRiggingPlot)
        m_sizesBesideTheDevices = sizes;
}

// An empty list means that the page has no stored division.
QList<int> SourceGroupsDockWidget::GetRememberedSizes(ApplicationExtended_Interface::ViewType view) const
{
    return m_sizesPerView.value(view);
}

void SourceGroupsDockWidget::OnSelectedViewChanged(ApplicationExtended_Interface::ViewType viewType)
{
    UpdateToViewStyle(viewType);
}

void SourceGroupsDockWidget::OnAudioNetworkingEnabledChanged()
{
    UpdateToCurrentViewStyle();
}

void SourceGroupsDockWidget::OnDayModeChanged(bool dayMode)
{
    UpdateIcons(dayMode);
}

void SourceGroupsDockWidget::UpdateToCurrentViewStyle()
{
    if (m_application)
        UpdateToViewStyle(m_application->GetSelectedView());
}

// Adapts the dock to a page: the list's columns first, then the panel of the selection, the header
// items and the sections, and last the heights. The heights need a finished layout and are
// completed by LayOutShownPanelLater in a later turn. The venue page leaves the dock as it is.
void SourceGroupsDockWidget::UpdateToViewStyle(ApplicationExtended_Interface::ViewType view)
{
    if (!m_splitter || view == View::ViewVenue)
        return;
    const bool plain = view == View::ViewHome || m_styleType == DockWidget::View;
    // The page's rows first: the division below makes room for them.
    if (m_sourceTable)
        m_sourceTable->UpdateToViewStyle(view);
    SourceGroupsManager* manager = Manager();
    const QList<QSharedPointer<SourceGroup_Abstract>> selected =
        manager ? manager->GetSelectedSources() : QList<QSharedPointer<SourceGroup_Abstract>>();
    // Compares enum values and so depends on the pages from ViewSources to ViewDevices following
    // one another in the enum.
    if (view >= View::ViewSources && view <= View::ViewDevices)
    {
        SetWidthBoundsFor(view);
        SelectSources(selected);
    }
    const bool headerMenus = view != View::ViewRiggingPlot && !plain;
    // 0 asks for no particular list height; GiveEveryShownSectionItsHeading then uses the
    // section's minimum, or its present height when the fields come first.
    int listHeight = 0;
    // The settings panel gets the room for its fields on a page's first
    // visit and when the dock's height changed since its last one; else
    // the division the user left stands (-1: the fields come first).
    int rememberedHeight = 0;
    // The items 1 and 2 are the ones added to the sources tab after the mute button in
    // CreateDockButtonsAndMenus.
    m_tabDock->SetItemVisible(1, headerMenus, /*secondTab=*/false);
    m_tabDock->SetItemVisible(2, headerMenus, /*secondTab=*/false);
    m_tabDock->SetSecondTabVisible(view == View::ViewDevices && IsAudioNetworkingEnabled() && !plain);
    UpdateSubMenus(plain, view);
    if (!plain)
    {
        if (m_riggingWarning)
            m_riggingWarning->setVisible(view == View::ViewRiggingPlot);
        if (m_commentsDock)
        {
            if (view == View::ViewRiggingPlot)
            {
                // Before show(), since ShowSplitterWidget does nothing for a widget that is
                // already visible.
                ShowSplitterWidget(m_commentsDock);
                m_commentsDock->show();
            }
            else
            {
                // Before hide(), since HideSplitterWidget needs the widget visible to read the
                // height it gives back.
                HideSplitterWidget(m_commentsDock);
                m_commentsDock->hide();
            }
        }
        if (m_unusedChannelsDock && m_venueViewDock)
        {
            for (DockWidget* section : {m_unusedChannelsDock, m_venueViewDock})
            {
                if (view == View::ViewDevices)
                {
                    ShowSplitterWidget(section);
                    section->show();
                }
                else
                {
                    HideSplitterWidget(section);
                    section->hide();
                }
            }
        }
        QList<int> sizes = m_sizesPerView.value(view);
        // The sum tells later whether the dock's height has changed since the visit. A page
        // without stored sizes, or with a list that does not match the number of sections, gives
        // -1.
        rememberedHeight = sizes.size() == m_splitter->count() ? std::accumulate(sizes.cbegin(), sizes.cend(), 0) : -1;
        // A page shown for the first time takes over the division in the
        // splitter, but not the devices page's, whose list keeps only the
        // few rows its fields leave: the division of the page shown before
        // it, or, with none, the list its rows (as on a first start).
        const bool afterTheDevices = m_divisionView == View::ViewDevices && view != View::ViewDevices;
        // Set after the test above, which still needs the page shown before.
        m_divisionView = view;
        if (afterTheDevices && sizes.isEmpty())
        {
            sizes = m_sizesBesideTheDevices;
            // Nothing was remembered outside the devices page, so the list asks for the height of
            // its rows and the splitter keeps its sizes for now.
            if (sizes.size() != m_splitter->count())
                listHeight = ListHeightForRows();
        }
        if (m_shownOnce && sizes.size() == m_splitter->count())
        {
            // Sizes remembered at another height of the window are scaled
            // by the splitter; the list keeps its rows (or the less the
            // user left it).
            listHeight = qMin(sizes.at(m_splitter->indexOf(m_tabDock)), ListHeightForRows());
            // The settings of a page left with nothing selected were
            // stored hidden; shown now, they take what the list does not
            // need for its rows (as on a first start), else half of the
            // tallest section, never nothing.
            const int settings = m_settingsDock ? m_splitter->indexOf(m_settingsDock) : -1;
            const int list = m_splitter->indexOf(m_tabDock);
            if (settings >= 0 && list >= 0 && sizes.at(settings) == 0 && !m_settingsDock->isHidden())
            {
                // With 500 for a list whose rows need 300, the spare 200 go to the settings. If
                // the spare is under 40 and the tallest section has 400, that one gives 200. The
                // pointer into the list stays valid during the writes, because the list is already
                // detached and keeps its length.
                const int spare = sizes.at(list) - ListHeightForRows();
                int* donor =
                    spare >= MinimumSectionHeight ? &sizes[list] : &*std::max_element(sizes.begin(), sizes.end());
                const int share = spare >= MinimumSectionHeight ? spare : *donor / 2;
                sizes[settings] = share;
                *donor -= share;
            }
            m_splitter->setSizes(sizes);
        }
    }
    if (m_muteAllButton)
        m_muteAllButton->setVisible(view != View::ViewDevices && !plain);
    UpdateSourceGroupSettingsDockActionVisibiltiy();
    // Restores the fold the dock has on record, which the changes of height during the page switch
    // may have overruled.
    if (m_settingsDock)
        m_settingsDock->SetCollapsed(m_settingsDockCollapsed);
    if (!plain)
        LayOutShownPanelLater(listHeight, rememberedHeight);
    UpdateCollapsedStates();
}

// Queued, so it runs once the layout of the page is done; with the dock as its context the call is
// dropped if the dock is deleted first. The remembered height decides who comes first: -1 gives
// the fields their room, 0 leaves the division alone, and a positive one is compared with the
// present height. Remembered at 700 and still 700, the division stands; at 820 the fields come
// first.
void SourceGroupsDockWidget::LayOutShownPanelLater(int listHeight, int rememberedHeight)
{
    QMetaObject::invokeMethod(
        this,
        [this, listHeight, rememberedHeight] {
            // The shown panel lays its rows out for the width the dock has
            // now that the page is laid out (shown in the narrower dock of
            // the page before, or first shown in a dock that was hidden, it
            // folded them, and its layouts would give its hint for this
            // width only in later turns): the division counts the panel's
            // height at this width.
            QWidget* panel = m_panelStack ? m_panelStack->currentWidget() : nullptr;
            auto* rows = panel ? panel->findChild<FoldingRows*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
            if (rows)
                rows->LayOutNow();
            // The height the splitter has now that the page is laid out.
            const QList<int> sizes = m_splitter->sizes();
            const int height = std::accumulate(sizes.cbegin(), sizes.cend(), 0);
            GiveEveryShownSectionItsHeading(
                listHeight, rememberedHeight < 0 || (rememberedHeight > 0 && rememberedHeight != height));
        },
        Qt::QueuedConnection);
}

// Raises each section to its least height with pixels from the others, so the sum stays the same.
// The donor is the section with the most to spare, and it never drops below its own least. Sizes
// of 300, 40 and 100 with least heights of 250, 120 and 40: the third gives its 60, then the first
// gives the missing 20, which makes 280, 120 and 40.
QList<int> SourceGroupsDockWidget::RaiseToLeastHeights(QList<int> sizes, const QList<int>& least)
{
    const int count = qMin(sizes.size(), least.size());
    for (int i = 0; i < count; ++i)
    {
        while (sizes.at(i) < least.at(i))
        {
            int donor = -1;
            for (int j = 0; j < count; ++j)
            {
                if (j != i && sizes.at(j) > least.at(j)
                    && (donor < 0 || sizes.at(j) - least.at(j) > sizes.at(donor) - least.at(donor)))
                    donor = j;
            }
            // No section has anything to spare, so this one stays short.
            if (donor < 0)
                break;
            // Either fills the need or uses the donor up, so the loop comes to an end.
            const int given = qMin(least.at(i) - sizes.at(i), sizes.at(donor) - least.at(donor));
            sizes[donor] -= given;
            sizes[i] += given;
        }
    }
    return sizes;
}

// Works out the least height of each section, raises the sections that are short with
// RaiseToLeastHeights and sets the result. A positive listHeight asks for that much list. Does
// nothing before the first show, when the sizes are not real yet.
void SourceGroupsDockWidget::GiveEveryShownSectionItsHeading(int listHeight, bool fieldsFirst)
{
    if (!m_splitter || !m_shownOnce)
        return;
    // A settings panel the splitter squeezed to its heading (on another
    // page, or before the dock had its height) opens for its fields; one
    // the user folded stays folded.
    if (fieldsFirst && m_settingsDock && !m_settingsDock->isHidden() && !m_settingsDockCollapsed
        && m_settingsDock->IsCollapsed())
    {
        // The sizes are set further down; an answer to CollapsedChanged would already move heights
        // between the sections here.
        const QSignalBlocker blocker(m_settingsDock);
        m_settingsDock->SetCollapsed(false);
    }
    const QList<int> sizes = m_splitter->sizes();
    // With fieldsFirst the settings panel's fields come before the other
    // sections (the devices page's venue view and unused channels, which
    // fold to their headings when the dock is short): the panel is what
    // the page is worked with.
    QList<int> least;
    for (int i = 0; i < m_splitter->count(); ++i)
    {
        const QWidget* section = m_splitter->widget(i);
        const int heading = qMax(MinimumSectionHeight, section->minimumHeight());
        int wanted = heading;
        if (section == m_tabDock)
        {
            // The list's rows come out of the other sections; with
            // fieldsFirst the fields come out of the list too, below.
            wanted = qMax(heading, listHeight);
            if (fieldsFirst)
            {
                // A line of the spare row stays, as the last row's
                // bottom needs it.
                constexpr int KeptOfTheSpareRow = 2;
                const int spareRow = m_sourceTable ? m_sourceTable->verticalHeader()->defaultSectionSize() : 0;
                const int rows = ListHeightForRows() - qMax(0, spareRow - KeptOfTheSpareRow);
                // The list asks for what it has or was promised, but for no more than its rows
                // need. If the rows with the spare one need 200 and a row is 20 high, the limit is
                // 200 - 18 = 182: a list of 300 asks for 182, one of 120 for 120.
                wanted = qMax(heading, qMin(qMax(listHeight, sizes.at(i)), rows));
            }
        }
        // A hidden section needs nothing, so RaiseToLeastHeights may take all it still has.
        least << (section->isHidden() ? 0 : wanted);
    }
    // The fields get what the other sections' headings and the list's
    // least rows leave; the list keeps what the fields leave of its rows
    // and scrolls the others (a long project's list would otherwise keep
    // the whole dock and the panel its heading).
    const int settings = m_settingsDock ? m_splitter->indexOf(m_settingsDock) : -1;
    const int list = m_tabDock ? m_splitter->indexOf(m_tabDock) : -1;
    if (fieldsFirst && settings >= 0 && !m_settingsDock->isHidden())
    {
        // With 800 in all, two other sections at 40, a list that wants 400 and keeps at least 120,
        // and fields of 500: the fields get 500, as up to 600 would be free, and the list gets the
        // 220 left. With fields of 700 the panel gets 600 and the list its 120.
        const int total = std::accumulate(sizes.cbegin(), sizes.cend(), 0);
        const int listWanted = list >= 0 ? least.at(list) : 0;
        const int listLeast = list >= 0 && !m_tabDock->isHidden() ? qMin(listWanted, ListHeightBesideTheFields()) : 0;
        const int headings = std::accumulate(least.cbegin(), least.cend(), 0) - least.at(settings) - listWanted;
        const int fields = qMax(least.at(settings), qMin(SettingsHeightForFields(), total - headings - listLeast));
        least[settings] = fields;
        if (list >= 0)
            least[list] = qMax(listLeast, qMin(listWanted, total - headings - fields));
    }
    const QList<int> raised = RaiseToLeastHeights(sizes, least);
    // All sections already have their least heights, so the splitter is not touched and no fold
    // changes.
    if (raised == sizes)
        return;
    // A section the fields leave at its heading folds to its strip and
    // opens again at the height it had.
    for (int i = 0; fieldsFirst && i < m_splitter->count(); ++i)
    {
        auto* section = qobject_cast<DockWidget*>(m_splitter->widget(i));
        if (section && section != m_settingsDock && !section->isHidden() && !section->IsCollapsed()
            && CollapseChange(false, raised.at(i)) < 0)
        {
            // Folded without a signal: OnDockWidgetCollapsedChanged would hand the height to other
            // sections, although the new sizes already account for it.
            const QSignalBlocker blocker(section);
            section->SetCollapsed(true);
        }
    }
    m_splitter->setSizes(raised);
    // QSplitter::setSizes does not emit splitterMoved, so the folds are brought in line with the
    // new heights by hand.
    UpdateCollapsedStates();
}

// Makes room for a section before it is shown: the sections above their least height each give an
// equal share of the height the widget had last. Called for a visible widget, or before the dock's
// first show, it does nothing.
void SourceGroupsDockWidget::ShowSplitterWidget(QWidget* widget)
{
    if (!widget || !m_splitter || !m_shownOnce || m_splitter->indexOf(widget) < 0 || widget->isVisible())
        return;
    QList<int> sizes = m_splitter->sizes();
    const int index = m_splitter->indexOf(widget);
    const int height = widget->height();
    // The list gives only what it has beyond its rows: a page that lists
    // more groups (the devices page) shows two more sections too.
    const int list = m_tabDock ? m_splitter->indexOf(m_tabDock) : -1;
    const auto least = [this, list](int i) {
        return i == list ? qMax(MinimumSectionHeight, ListHeightForRows()) : MinimumSectionHeight;
    };
    QList<int> donors;
    for (int i = 0; i < sizes.size(); ++i)
    {
        if (i != index && sizes.at(i) > least(i))
            donors << i;
    }
    if (!donors.isEmpty())
    {
        const int share = height / donors.size();
        int shortfall = 0;
        for (int i : donors)
        {
            // For a section 100 high with the list and the settings as donors, the share is 50. A
            // list with just 30 above its rows gives 30, and the missing 20 come from the tallest
            // other donor, here the settings, which gives 70.
            const int given = i == list ? qMin(share, sizes.at(i) - least(i)) : share;
            sizes[i] -= given;
            shortfall += share - given;
        }
        // What the list keeps comes from the tallest other section.
        int tallest = -1;
        for (int i : donors)
        {
            if (i != list && (tallest < 0 || sizes.at(i) > sizes.at(tallest)))
                tallest = i;
        }
        if (tallest >= 0)
            sizes[tallest] -= shortfall;
    }
    else
    {
        // All sections are at their least height, so each gives an equal part. What does not add
        // up is evened out by the splitter, which fits the sizes to its own height.
        for (int& size : sizes)
            size -= height / sizes.size();
    }
    sizes[index] = height;
    m_splitter->setSizes(sizes);
}

// The counterpart of ShowSplitterWidget: the height of a section about to be hidden goes in equal
// parts to those above 40 pixels. Sections at the minimum get something only if there is no taller
// one, so a folded section is not pulled open without need.
void SourceGroupsDockWidget::HideSplitterWidget(QWidget* widget)
{
    if (!widget || !m_splitter || !m_shownOnce || m_splitter->indexOf(widget) < 0 || !widget->isVisible())
        return;
    QList<int> sizes = m_splitter->sizes();
    const int index = m_splitter->indexOf(widget);
    const int height = widget->height();
    QList<int> receivers;
    for (int i = 0; i < sizes.size(); ++i)
    {
        if (i != index && sizes.at(i) > MinimumSectionHeight)
            receivers << i;
    }
    if (!receivers.isEmpty())
    {
        for (int i : receivers)
            sizes[i] += height / receivers.size();
    }
    else
    {
        for (int& size : sizes)
            size += height / sizes.size();
    }
    // Set last, because the loop over all sections above adds a part to this one as well.
    sizes[index] = 0;
    m_splitter->setSizes(sizes);
}

// Folding gives the height that becomes free to the candidates in equal parts, and opening takes
// it back from them. Sizes of 200, 145 and 150, with the middle one folding to 40, free 105: the
// parts are 52 and 53, which makes 252, 40 and 203. Opening it again restores the first sizes.
QList<int> SourceGroupsDockWidget::RedistributeCollapsedHeight(
    QList<int> sizes, const QList<int>& candidates, int section, bool collapsed, int openHeight, int minimumHeight)
{
    if (candidates.isEmpty() || section < 0 || section >= sizes.size())
        return sizes;
    const int share = openHeight - minimumHeight;
    const int count = candidates.size();
    const int quotient = share / count;
    const int remainder = share - count * quotient;
    for (int i = 0; i < count; ++i)
    {
        const int index = candidates.at(i);
        if (index < 0 || index >= sizes.size())
            continue;
        // The last candidate takes the remainder of the division, so no pixel is lost.
        const int part = quotient + (i == count - 1 ? remainder : 0);
        const int changed = collapsed ? sizes.at(index) + part : sizes.at(index) - part;
        // A candidate too small for its part keeps its height; the splitter then evens out the sum
        // when the sizes are set.
        if (changed >= 0)
            sizes[index] = changed;
    }
    sizes[section] = collapsed ? minimumHeight : openHeight;
    return sizes;
}

// Finds the section through sender(), so it works as a slot and does nothing when called directly.
// The other open sections share the change in height. The size passed along supplies the height of
// the open section.
void SourceGroupsDockWidget::OnDockWidgetCollapsedChanged(bool collapsed, QSize size)
{
    auto* sender = qobject_cast<QWidget*>(QObject::sender());
    if (!m_splitter || !sender)
        return;
    // Of two sections with the same top the later one counts.
    std::map<int, int> byTop;
    // The map sorts the open sections by their top edge, so the lowest one comes last and takes
    // the remainder of the division.
    for (int i = 0; i < m_splitter->count(); ++i)
    {
        QWidget* child = m_splitter->widget(i);
        if (child == sender || !child->isVisible())
            continue;
        auto* section = qobject_cast<DockWidget*>(child);
        if ((section && !section->IsCollapsed()) || (!section && child->height() > MinimumSectionHeight))
            byTop[child->y()] = i;
    }
    QList<int> candidates;
    for (const auto& entry : byTop)
        candidates << entry.second;
    // With no other open section there is nobody to give the height to or take it from, and the
    // sizes stay as they are.
    if (!candidates.isEmpty())
    {
        const int minimum = sender->isHidden() ? 0 : sender->minimumHeight();
        m_splitter->setSizes(RedistributeCollapsedHeight(
            m_splitter->sizes(), candidates, m_splitter->indexOf(sender), collapsed, size.height(), minimum));
    }
    // Recorded here, for a fold announced by the section itself. The folds that the height methods
    // make run with blocked signals and do not get here.
    if (sender == m_settingsDock)
        m_settingsDockCollapsed = m_settingsDock->IsCollapsed();
}

// Returns 1 to open, -1 to fold and 0 to leave the section. An open section folds at 44 and a
// folded one opens at 46; at 45 both stay as they are, so a section does not flip back and forth
// around a single limit.
int SourceGroupsDockWidget::CollapseChange(bool collapsed, int height)
{
    if (collapsed && height >= ExpandFromHeight)
        return 1;
    if (!collapsed && height < CollapseBelowHeight)
        return -1;
    return 0;
}

// Makes the folds follow the heights, after a drag of a splitter handle as well as after sizes set
// by code. Hidden sections are skipped, since their height says nothing about a fold.
void SourceGroupsDockWidget::UpdateCollapsedStates()
{
    if (!m_splitter)
        return;
    for (int i = 0; i < m_splitter->count(); ++i)
    {
        auto* section = qobject_cast<DockWidget*>(m_splitter->widget(i));
        if (!section || !section->isVisible())
            continue;
        // The height is already settled here. Blocking the signal keeps
        // OnDockWidgetCollapsedChanged from moving heights again in the middle of the loop, and
        // from recording this fold as the one to restore.
        const QSignalBlocker blocker(section);
        const int change = CollapseChange(section->IsCollapsed(), section->height());
        if (change != 0)
            section->SetCollapsed(change < 0);
    }
    if (QWidget* window = m_application ? m_application->GetMainWindow() : nullptr)
        window->update();
}

void SourceGroupsDockWidget::OnSplitterMoved()
{
    UpdateCollapsedStates();
}

// The comparison ends the circle between the field and the view manager: text typed here comes
// back through this signal, is found equal and is not shown again, so the field is not rewritten
// while someone types.
void SourceGroupsDockWidget::OnRiggingCommentChanged()
{
    if (!m_comments || !m_viewManager || ShownField::Taken(m_comments) == m_viewManager->GetRiggingComment())
        return;
    ShownField::Show(m_comments, m_viewManager->GetRiggingComment());
}

// Text that equals the stored comment is the view manager's own, shown by ShownField::Show. It is
// not written back, and so loading a comment does not mark the project as changed.
void SourceGroupsDockWidget::OnCommentsTextEditChanged()
{
    if (!m_viewManager || !m_comments || ShownField::Taken(m_comments) == m_viewManager->GetRiggingComment())
        return;
    m_viewManager->SetRiggingComment(ShownField::Taken(m_comments));
    m_application->SetChanged(true);
}

// Maps the kind of selection to the index of its panel. On the rigging plot page one panel serves
// a single main array and several, while several point source groups or any sub array have no
// panel there. A mixed selection has the same panel on both kinds of pages.
int SourceGroupsDockWidget::GetSourceGroupSettingsTab(SourceGroupSelectionType type, bool riggingPlot)
{
    switch (type)
    {
    case SelectionSingleMainArray:
        return riggingPlot ? PanelRiggingPlotMainArrays : PanelMainArray;
    case SelectionMultipleMainArrays:
        return riggingPlot ? PanelRiggingPlotMainArrays : PanelMainArrays;
    case SelectionSinglePointSourceGroup:
        return riggingPlot ? PanelRiggingPlotPointSourceGroup : PanelPointSourceGroups;
    case SelectionMultiplePointSourceGroups:
        return riggingPlot ? PanelNone : PanelPointSourceGroups;
    case SelectionSingleSubArray:
        return riggingPlot ? PanelNone : PanelSubArray;
    case SelectionMultipleSubArrays:
        return riggingPlot ? PanelNone : PanelSubArrays;
    case SelectionMixed:
        return PanelMixed;
    default:
        return PanelNone;
    }
}

// Brings the menus, the panels and the mode switch in line with a selection. The kind of selection
// is read from the manager while the groups come from the argument, so the two have to describe
// the same selection. The menus are updated in the view style too; the rest needs the settings
// panel.
void SourceGroupsDockWidget::SelectSources(const QList<QSharedPointer<SourceGroup_Abstract>>& sources)
{
    SourceGroupsManager* manager = Manager();
    if (!manager)
        return;
    const SourceGroupSelectionType type = manager->GetCurrentSourceGroupSelectionType();
    const bool nothingSelected = type == SelectionNone;
    if (m_exportMenu)
        m_exportMenu->setEnabled(!nothingSelected);
    for (Menu* menu : {m_printMenu, m_printPreviewMenu})
    {
        if (menu)
            menu->setEnabled(!nothingSelected && sources.size() == 1);
    }
    if (m_styleType == DockWidget::View)
        return;
    UpdateSourceGroupSettingsDockActionVisibiltiy();
    if (sources.isEmpty())
    {
        if (m_settingsDock)
        {
            m_settingsDock->hide();
            // Without a selection the panels let go of their groups, so none of them goes on
            // showing a group that may be removed.
            EmptyPanels({PanelMainArray, PanelMainArrays, PanelMixed, PanelPointSourceGroups, PanelSubArray,
                PanelSubArrays, PanelRiggingPlotMainArrays, PanelRiggingPlotPointSourceGroup});
        }
        return;
    }
    const bool several = sources.size() > 1;
    const View::ViewType page = m_application->GetSelectedView();
    // Relies on the enum order from ViewSources to ViewRiggingPlot. The choice between relative
    // and absolute editing makes sense for several groups only.
    const bool switchVisible = page >= View::ViewSources && page <= View::ViewRiggingPlot && several;
    int index = PanelNone;
    bool switchEnabled = true;
    bool relative = several;
    // The devices page has one panel for every kind of group, so no groups are handed out here.
    if (page == View::ViewDevices)
        index = PanelRemoteControl;
    else
    {
        const SourceGroupSelectionType current = manager->GetCurrentSourceGroupSelectionType();
        // The groups are handed over before the panel is brought up, so it does not appear with
        // those of the last selection.
        PrepareSourceGroupSettingsWidget(sources);
        index = GetSourceGroupSettingsTab(current, page == View::ViewRiggingPlot);
        if (current == SelectionMultiplePointSourceGroups && switchVisible)
        {
            // Several point source groups are edited by absolute values: the switch stays in sight
            // but is disabled, and the mode is set to absolute.
            switchEnabled = false;
            relative = false;
        }
    }
    ShowSourceGroupSettingsDockWidget(index, sources.first()->GetName());
    if (m_editingModeSwitch)
    {
        m_editingModeSwitch->setVisible(switchVisible);
        m_editingModeSwitch->SetRelativeEditingEnabled(switchEnabled);
        m_editingModeSwitch->SetEditingMode(relative);
    }
}

// Hands the groups to the panels that fit the selection, where there is one to the rigging plot
// panel as well, whatever page is shown. If a panel is missing, nothing is handed over.
void SourceGroupsDockWidget::PrepareSourceGroupSettingsWidget(
    const QList<QSharedPointer<SourceGroup_Abstract>>& sources)
{
    SourceGroupsManager* manager = Manager();
    if (sources.isEmpty() || m_styleType == DockWidget::View || !manager || !m_mainArrayPanel || !m_mainArraysPanel
        || !m_riggingPlotMainArraysPanel || !m_subArrayPanel || !m_pointSourceGroupsPanel
        || !m_riggingPlotPointSourceGroupPanel || !m_mixedPanel)
        return;
    switch (manager->GetCurrentSourceGroupSelectionType())
    {
    case SelectionSingleMainArray:
    {
        const QSharedPointer<MainArrayController> array = sources.first().objectCast<MainArrayController>();
        m_mainArrayPanel->SetMainArray(array);
        m_riggingPlotMainArraysPanel->SetMainArrays({array});
        break;
    }
    case SelectionMultipleMainArrays:
    {
        const QList<QSharedPointer<MainArrayController>> arrays = GroupsOfKind<MainArrayController>(sources);
        m_mainArraysPanel->SetMainArrays(arrays);
        m_riggingPlotMainArraysPanel->SetMainArrays(arrays);
        break;
    }
    case SelectionSinglePointSourceGroup:
    case SelectionMultiplePointSourceGroups:
        m_pointSourceGroupsPanel->SetPointSourceGroups(GroupsOfKind<PointSourceGroup>(sources));
        // The rigging plot panel takes one group, so with several selected it gets the first.
        m_riggingPlotPointSourceGroupPanel->SetPointSourceGroup(sources.first().objectCast<PointSourceGroup>());
        break;
    case SelectionSingleSubArray:
        m_subArrayPanel->SetSubArray(sources.first().objectCast<SubArray>());
        break;
    case SelectionMultipleSubArrays:
        if (m_subArraysPanel)
            m_subArraysPanel->SetSubArrays(GroupsOfKind<SubArray>(sources));
        break;
    case SelectionMixed:
        m_mixedPanel->SetSourceGroups(sources);
        break;
    default:
        // For no selection or an unknown kind the panels are left as they are, without the
        // clearing below.
        return;
    }
    ClearSettingsWidgetFromOldSources();
}

// Empties the panels that do not fit the present kind of selection, as each list names all but the
// fitting ones. For a single main array its own panel and the rigging plot one for main arrays
// keep their groups. A new panel has to be added to the lists of the kinds it does not serve.
void SourceGroupsDockWidget::ClearSettingsWidgetFromOldSources()
{
    SourceGroupsManager* manager = Manager();
    if (!manager)
        return;
    switch (manager->GetCurrentSourceGroupSelectionType())
    {
    case SelectionSingleMainArray:
        EmptyPanels({PanelMainArrays, PanelMixed, PanelPointSourceGroups, PanelSubArray, PanelSubArrays,
            PanelRiggingPlotPointSourceGroup});
        break;
    case SelectionMultipleMainArrays:
        EmptyPanels({PanelMainArray, PanelMixed, PanelPointSourceGroups, PanelSubArray, PanelSubArrays,
            PanelRiggingPlotPointSourceGroup});
        break;
    case SelectionSinglePointSourceGroup:
    case SelectionMultiplePointSourceGroups:
        EmptyPanels(
            {PanelMainArray, PanelMainArrays, PanelMixed, PanelSubArray, PanelSubArrays, PanelRiggingPlotMainArrays});
        break;
    case SelectionSingleSubArray:
        EmptyPanels({PanelMainArray, PanelMainArrays, PanelMixed, PanelPointSourceGroups, PanelSubArrays,
            PanelRiggingPlotMainArrays, PanelRiggingPlotPointSourceGroup});
        break;
    case SelectionMultipleSubArrays:
        EmptyPanels({PanelMainArray, PanelMainArrays, PanelMixed, PanelPointSourceGroups, PanelSubArray,
            PanelRiggingPlotMainArrays, PanelRiggingPlotPointSourceGroup});
        break;
    // Reached for a mixed selection: everything but the mixed panel is emptied.
    default:
        EmptyPanels({PanelMainArray, PanelMainArrays, PanelPointSourceGroups, PanelSubArray, PanelSubArrays,
            PanelRiggingPlotMainArrays, PanelRiggingPlotPointSourceGroup});
        break;
    }
}

// Switches the stack to the panel with this index and shows the settings section; a negative index
// hides the section and leaves the stack as it is. It ends with the width limit of the page and
// the title.
void SourceGroupsDockWidget::ShowSourceGroupSettingsDockWidget(int index, const QString& title)
{
    if (m_panelStack && index >= 0 && index != m_panelStack->currentIndex())
    {
        m_panelStack->setCurrentIndex(index);
        // Another panel starts at its left edge, where its labels are, not
        // where the one before was scrolled to.
        if (m_settingsDock && m_settingsDock->GetScrollArea())
            m_settingsDock->GetScrollArea()->horizontalScrollBar()->setValue(0);
    }
    if (m_settingsDock)
    {
        if (index < 0)
        {
            // The geometry is saved while the section is still visible and has its real height.
            if (m_settingsDock->isVisible())
                m_settingsDock->SaveGeometry();
            HideSplitterWidget(m_settingsDock);
            m_settingsDock->hide();
        }
        else
        {
            // Asked before show(), as afterwards it could no longer be told whether the section
            // has just appeared.
            const bool hidden = m_settingsDock->isHidden();
            m_settingsDock->show();
            // A panel first shown on the page, not by a page switch: its
            // fields get their room and their layout as after a switch.
            if (hidden && m_splitter)
                LayOutShownPanelLater(0, -1);
            if (!m_settingsDockCollapsed)
            {
                // The section is opened before its geometry is saved, so what is saved is its open
                // height and not that of a strip.
                m_settingsDock->SetCollapsed(false);
                m_settingsDock->SaveGeometry();
            }
            m_settingsDock->SetCollapsed(m_settingsDockCollapsed);
        }
    }
    if (m_application)
        SetWidthBoundsFor(m_application->GetSelectedView());
    UpdateSettingsDockTitle(title);
}

// Lists the panels that count for the width of a page. A panel wider than the ones listed would be
// cut or scrolled sideways there, as the maximum width of the dock is taken from this list.
QList<int> SourceGroupsDockWidget::PanelsOn(ApplicationExtended_Interface::ViewType view)
{
    switch (view)
    {
    case View::ViewDevices:
        return {PanelRemoteControl, PanelAudioNetworkDevice};
    case View::ViewRiggingPlot:
        return {PanelRiggingPlotMainArrays, PanelRiggingPlotPointSourceGroup, PanelMixed};
    default:
        return {PanelMainArray, PanelMainArrays, PanelPointSourceGroups, PanelSubArray, PanelSubArrays, PanelMixed,
            PanelAudioNetworkDevice};
    }
}

int SourceGroupsDockWidget::WidestOn(ApplicationExtended_Interface::ViewType view) const
{
    // The panels' widths as they were made, the list's columns as a new
    // project has them: what a project holds does not widen the dock.
    int width = m_listWidth;
    // A panel without a measured width counts with DefaultPanelWidth. With a list of 390, panels
    // of 410 and 430 and a scroll bar of 16, the result is 430 + 3 + 16 = 449.
    for (const int panel : PanelsOn(view))
        width = std::max(width, panel < m_panelWidths.size() ? m_panelWidths.at(panel) : DefaultPanelWidth);
    return width + 3 + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void SourceGroupsDockWidget::SetWidthBoundsFor(ApplicationExtended_Interface::ViewType view)
{
    if (m_styleType == DockWidget::View || !m_panelStack)
        return;
    // The maximum is never set below the minimum width, so the two limits cannot contradict each
    // other.
    setMaximumWidth(std::max(WidestOn(view), minimumWidth()));
}

// Adds the number of further groups while the sources tab is open: with three selected the title
// reads as the name followed by " + 2". On the devices tab the title belongs to one device and
// gets no number, even if several groups are selected. The text is kept in a member, so it can
// also be asked for where there is no settings section.
void SourceGroupsDockWidget::UpdateSettingsDockTitle(const QString& title)
{
    SourceGroupsManager* manager = Manager();
    const int count = manager ? manager->GetSelectedSources().size() : 0;
    QString shown = title;
    if (count >= 2 && m_tabDock && m_tabDock->GetSelectedTab() == 0)
        shown += QStringLiteral(" + %1").arg(count - 1);
    m_settingsDockTitle = shown;
    if (m_settingsDock)
        m_settingsDock->SetTitle(shown);
}

QString SourceGroupsDockWidget::GetSettingsDockTitle() const
{
    return m_settingsDockTitle;
}

// A null device is allowed and gets a general title. The layout action is hidden because it
// belongs to point source groups; UpdateSourceGroupSettingsDockActionVisibiltiy shows it again
// with the next fitting selection.
void SourceGroupsDockWidget::SelectAudioNetworkDevice(AudioNetworkDevice_Abstract* device)
{
    const QString title = device ? device->GetName() : tr("Audio network device");
    if (m_layoutAction)
        m_layoutAction->setVisible(false);
    ShowSourceGroupSettingsDockWidget(PanelAudioNetworkDevice, title);
}

void SourceGroupsDockWidget::OnAudioNetworkDeviceSelected(AudioNetworkDevice_Abstract* selectedAudioNetworkDevice)
{
    SelectAudioNetworkDevice(selectedAudioNetworkDevice);
}

void SourceGroupsDockWidget::OnAudioNetworkDeviceNameChanged(AudioNetworkDevice_Abstract* audioNetworkDevice)
{
    // While another panel is shown the title belongs to a source group and must not change.
    if (m_panelStack && m_panelStack->currentIndex() == PanelAudioNetworkDevice)
        UpdateSettingsDockTitle(audioNetworkDevice ? audioNetworkDevice->GetName() : tr("Audio network device"));
}

// The device still exists while this runs but is about to go, so the title changes to the general
// text without asking it for a name.
void SourceGroupsDockWidget::OnAudioNetworkDeviceAboutToBeRemoved(AudioNetworkDevice_Abstract*)
{
    if (m_panelStack && m_panelStack->currentIndex() == PanelAudioNetworkDevice)
        UpdateSettingsDockTitle(tr("Audio network device"));
}

// The panel of the tab is brought up before the application announces the change, so whoever hears
// it finds the dock already switched. Numbers other than 0 and 1 are ignored.
void SourceGroupsDockWidget::OnSourceGroupDockTabIndexChanged(uint tabNumber)
{
    SourceGroupsManager* manager = Manager();
    if (tabNumber == 1)
    {
        const Project_Interface* project = m_application->GetProject();
        DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
        AudioNetworkDevicesManager* network = devices ? devices->GetAudioNetworkDevicesManager() : nullptr;
        SelectAudioNetworkDevice(network ? network->GetSelectedAudioNetworkDevice() : nullptr);
        m_application->EmitAudioNetworkDevicesTabSelected(true);
    }
    else if (tabNumber == 0)
    {
        SelectSources(manager ? manager->GetSelectedSources() : QList<QSharedPointer<SourceGroup_Abstract>>());
        m_application->EmitAudioNetworkDevicesTabSelected(false);
    }
}

void SourceGroupsDockWidget::OnSourceGroupNameChanged(QString name)
{
    SourceGroupsManager* manager = Manager();
    // Acts on the signal of a group only, so a direct call changes nothing; neither does a signal
    // while no group is selected.
    if (qobject_cast<SourceGroup_Abstract*>(sender()) && manager && manager->GetSelectedSource())
        UpdateSettingsDockTitle(name);
}

void SourceGroupsDockWidget::OnSourceGroupReset()
{
    SourceGroupsManager* manager = Manager();
    // The signal carries no name, so the title is read anew from the first selected group.
    if (manager && manager->GetSelectedSource())
        UpdateSettingsDockTitle(manager->GetSelectedSource()->GetName());
}

void SourceGroupsDockWidget::OnSourcesSelected(QList<QSharedPointer<SourceGroup_Abstract>> selectedSources)
{
    SelectSources(selectedSources);
}

// Sets the mode in every panel that can hold several main arrays, sub arrays or mixed groups,
// shown or not, so a change of selection or page finds the same mode in all of them.
void SourceGroupsDockWidget::OnEditingModeChanged(bool relative)
{
    if (!m_mainArraysPanel || !m_mixedPanel || !m_riggingPlotMainArraysPanel)
        return;
    m_mixedPanel->SetRelativeEditing(relative);
    m_mainArraysPanel->SetRelativeEditing(relative);
    m_riggingPlotMainArraysPanel->SetRelativeEditing(relative);
    if (m_subArraysPanel)
        m_subArraysPanel->SetRelativeEditing(relative);
}

void SourceGroupsDockWidget::OnBeamcraftAvailableChanged(bool enabled)
{
    if (m_mainArrayPanel)
        m_mainArrayPanel->ShowBeamcraftSection(enabled);
}

void SourceGroupsDockWidget::OnSettingsDockTableViewScrollToWidget(QWidget* widget, int xmargin, int ymargin)
{
    // A null widget or a negative margin is ignored.
    if (widget && xmargin >= 0 && ymargin >= 0 && m_settingsDock)
        UiUtilities::BringIntoSight(m_settingsDock->GetScrollArea(), widget, xmargin, ymargin);
}

void SourceGroupsDockWidget::RenameSelectedSourceGroup()
{
    if (m_sourceTable)
        m_sourceTable->RenameSelectedSource();
}

// The state is kept in m_warningShown too, because the icon cannot tell it. An empty icon takes
// the sign off the tab. The state can be set while the devices tab is hidden.
void SourceGroupsDockWidget::SetAudioNetworkingWarningState(bool warning)
{
    m_warningShown = warning;
    if (m_tabDock)
        m_tabDock->SetTabIcon(1, warning ? QIcon(QString::fromLatin1(WarningIcon)) : QIcon());
}

bool SourceGroupsDockWidget::IsAudioNetworkingWarningShown() const
{
    return m_warningShown;
}

DockWidget::StyleType SourceGroupsDockWidget::GetStyleType() const
{
    return m_styleType;
}

QSplitter* SourceGroupsDockWidget::GetSplitter() const
{
    return m_splitter;
}

TabDockWidget* SourceGroupsDockWidget::GetTabDock() const
{
    return m_tabDock;
}

SourceGroupsDockTableView* SourceGroupsDockWidget::GetSourceTable() const
{
    return m_sourceTable;
}

// Null in the view style, like the panel stack and the mode switch: SetupUi makes them for a
// normal dock only.
DockWidget* SourceGroupsDockWidget::GetSettingsDock() const
{
    return m_settingsDock;
}

StackedWidget* SourceGroupsDockWidget::GetPanelStack() const
{
    return m_panelStack;
}

SourceGroupsMultiEditingModeButtonsWidget* SourceGroupsDockWidget::GetEditingModeSwitch() const
{
    return m_editingModeSwitch;
}

TriStateButton* SourceGroupsDockWidget::GetMuteAllButton() const
{
    return m_muteAllButton;
}

// Null in the view style and without a main window, as is the layout action.
QAction* SourceGroupsDockWidget::GetConfigurationAction() const
{
    return m_configurationAction;
}

QAction* SourceGroupsDockWidget::GetLayoutAction() const
{
    return m_layoutAction;
}

QWidget* SourceGroupsDockWidget::GetRiggingWarning() const
{
    return m_riggingWarning;
}

QStringList SourceGroupsDockWidget::GetSourceGroupNames() const
{
    QStringList names;
    if (!m_sourceTable || !m_sourceTable->model())
        return names;
    for (int row = 0; row < m_sourceTable->model()->rowCount(); ++row)
    {
        // Hidden rows are left out, so the names are those of the groups the present page lists,
        // in the order of the model's rows.
        if (!m_sourceTable->isRowHidden(row))
            names << m_sourceTable->model()->index(row, int(TrevaloTables::SourceGroupColumn::Name)).data().toString();
    }
    return names;
}
