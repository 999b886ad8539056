#include "Application/UI/MainWindow.h"

#include "Application/Controller/Application.h"
#include "Application/Controller/CommandLineManager.h"
#include "Application/Controller/Preferences.h"
#include "Application/UI/AgreementDialog.h"
#include "Application/UI/HomeView.h"
#include "Application/UI/MainWindowServices.h"
#include "Common/Controller/ShellServices_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "Common/Controller/SplashScreen_Interface.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "Project/Data/TrevaloProject.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Application/Controller/ViewManager.h"
#include "Project/Data/ProjectInfo.h"
#include "Utility/UI/PageScrollArea.h"
#include "Utility/UI/Printout.h"
#include "Utility/UI/ActionPushButtonTrevalo.h"
#include "Utility/UI/AppProgressDialog.h"
#include "Utility/UI/CompositorWarmUp.h"
#include "Utility/UI/ElidedLabel.h"
#include "Utility/UI/FocusReturn.h"
#include "Acoustics/UI/AlignView.h"
#include "Acoustics/UI/C3dPlotView.h"
#include "Devices/UI/DevicesView.h"
#include "Export/UI/PartListView.h"
#include "Mechanics/UI/RiggingPlotView.h"
#include "Snapshots/UI/SnapshotView.h"
#include "SourceGroups/UI/SourceGroupsDockWidget.h"
#include "SourceGroups/UI/SourcesView.h"
#include "Venue/UI/VenueView.h"
#include "Utility/UI/OpenGLWidget.h"
#include "VenueVault/VenueVault/UI/VenueDbDialog.h"
#include "kvCore/ShownText.h"
#include "platform/ui/BlockedCloseRequests.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QSurfaceFormat>
#include <QSplashScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <QWindow>
#include <QWindowStateChangeEvent>

const char* const MainWindow::UsedByOtherApplicationMark = " [USED BY OTHER APPLICATION]";

namespace
{
// The pages whose division of the window is remembered, in the order the
// settings are read and written, with their settings names.
struct SplitterPage
{
    ApplicationExtended_Interface::ViewType view;
    const char* name;
};
const SplitterPage SplitterPages[] = {
    {ApplicationExtended_Interface::View3dPlot, "3DPlot"},
    {ApplicationExtended_Interface::ViewAlignment, "Alignment"},
    {ApplicationExtended_Interface::ViewDevices, "Devices"},
    {ApplicationExtended_Interface::ViewRiggingPlot, "Rigging"},
    {ApplicationExtended_Interface::ViewSources, "Sources"},
    {ApplicationExtended_Interface::ViewVenue, "Venue"},
};
constexpr int PageCount = 9;
} // namespace

MainWindow::MainWindow(ApplicationExtended_Interface* application, QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    m_ui.setupUi(this);
    m_application = application;
    m_mainSplitter = new QSplitter(Qt::Horizontal, this);
    m_mainSplitter->setProperty("customStyle", QStringLiteral("splitterKelvonDefault"));
    m_ui.centralLayout->insertWidget(0, m_mainSplitter);

    // Before any OpenGL view exists, so that every diagram inherits it.
    const Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr;
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSamples(qMax(0, preferences ? preferences->GetMSAAQuality() : 0));
    QSurfaceFormat::setDefaultFormat(format);

    // Without a window manager a dialog that closes would leave the
    // keyboard with no window.
    FocusReturn::InstallForEveryDialog();
    m_progressDialog = new AppProgressDialog(this);
    setAttribute(Qt::WA_DeleteOnClose);
    UpdateTitle();

    m_ui.actionHelp->setShortcut(QKeySequence::HelpContents);
    // The platform's preferences key where it has one; the form's Ctrl+,
    // elsewhere, as the desktops' own programs have it.
    const QList<QKeySequence> preferencesKeys = QKeySequence::keyBindings(QKeySequence::Preferences);
    if (!preferencesKeys.isEmpty())
        m_ui.actionPreferences->setShortcuts(preferencesKeys);
    m_ui.actionPreferences->setMenuRole(QAction::PreferencesRole);
    // The platform's quit key where it has one; the form's Ctrl+Q elsewhere.
    const QList<QKeySequence> quit = QKeySequence::keyBindings(QKeySequence::Quit);
    if (!quit.isEmpty())
        m_ui.actionExit->setShortcuts(quit);
    // The quit keys reach the window's action only while the window is in
    // front; in a progress window or a dialog in front of it they are heard
    // here (QuitKeysElsewhere). The progress window's end lets a quit asked
    // meanwhile be carried out.
    m_quitKeys = new QuitKeysElsewhere(*this);
    qApp->installEventFilter(m_quitKeys);
    // The title bar's close while a dialog or the progress window is in
    // front is the quit key's quit: Qt itself drops it there.
    m_blockedCloses = Platform::BlockedCloseRequests::Install(*this, [this] { AskQuit(); });
    connect(m_progressDialog, &AppProgressDialog::Hidden, this, &MainWindow::QuitWhenIdleLater);
    m_quitRetry.setSingleShot(true);
    m_quitRetry.setInterval(QuitRetryMs);
    connect(&m_quitRetry, &QTimer::timeout, this, &MainWindow::QuitWhenIdleLater);
    const bool traceEnabled = m_application && m_application->GetCommandLineManager()
        && m_application->GetCommandLineManager()->IsTraceEnabled();
    SetTraceEnabled(traceEnabled);

    UpdateActionIcons(preferences && preferences->IsDayMode());
    AddActionsToMainWindow();
    SetActionsShortcutVisibleInContextMenu(true);
    SetToolTips();

    m_dayNightShortcut =
        new QShortcut(QKeySequence(tr("Ctrl+B"), QKeySequence::NativeText), this, nullptr, nullptr, Qt::WindowShortcut);

    connect(m_ui.actionDeleteSources, &QAction::triggered, this, &MainWindow::OnSelectedSourceGroupsDeleted);
    connect(m_dayNightShortcut, &QShortcut::activated, this, &MainWindow::OnDayNightModeShortCutTriggered);
    // The mark reads the state the save question reads, whenever it
    // changes: a signal's own value could be an older one than the state.
    if (ApplicationSignals* heard = m_application ? m_application->GetSignals() : nullptr)
        connect(heard, &ApplicationSignals::Changed, this, &MainWindow::UpdateTitle);

    SetupMacMenu();
    setMinimumSize(MinimumWidth, MinimumHeight);

    CreateViews();
    CreateToolbar();
    ConnectSignals();
    m_ui.stackedWidget->setFocus();
    UpdateActions();
}

MainWindow::~MainWindow()
{
    m_blockedCloses.reset();
    delete m_quitKeys;
    delete m_progressDialog;
    m_progressDialog = nullptr;
    delete m_venueDbDialog;
}

void MainWindow::CreateViews()
{
    m_homeView = new HomeView(m_application, this);
    m_homeView->setObjectName(QStringLiteral("HomeView"));
    m_venueView = new VenueView(m_application, this);
    m_venueView->setObjectName(QStringLiteral("VenueTab"));
    m_sourcesView = new SourcesView(m_application, this);
    m_sourcesView->setObjectName(QStringLiteral("SourcesTab"));
    m_3dPlotView = new C3dPlotView(m_application, this);
    m_3dPlotView->setObjectName(QStringLiteral("3DPlotView"));
    m_devicesView = new DevicesView(m_application, this);
    m_devicesView->setObjectName(QStringLiteral("AmplifiersTab"));
    m_alignView = new AlignView(m_application, this);
    m_alignView->setObjectName(QStringLiteral("AlignTab"));
    m_riggingPlotView = new RiggingPlotView(m_application, this);
    m_riggingPlotView->setObjectName(QStringLiteral("RiggingPlotTab"));
    m_partListView = new PartListView(m_application, this);
    m_partListView->setObjectName(QStringLiteral("PartsListTab"));
    m_snapshotView = new SnapshotView(m_application, this);
    m_snapshotView->setObjectName(QStringLiteral("SnapshotTab"));
    m_venueView->installEventFilter(this);

    m_ui.stackedWidget->setProperty("customStyle", QStringLiteral("stackedWidgetKelvonDefault"));
    m_ui.stackedWidget->setMinimumSize(20, 20);
    const bool blocked = m_ui.stackedWidget->blockSignals(true);
    for (QWidget* page : std::initializer_list<QWidget*>{m_homeView, m_venueView, m_sourcesView, m_alignView,
             m_3dPlotView, m_riggingPlotView, m_devicesView, m_snapshotView, m_partListView})
        m_ui.stackedWidget->addWidget(page);
    m_ui.stackedWidget->setCurrentIndex(ApplicationExtended_Interface::ViewHome);
    m_ui.stackedWidget->blockSignals(blocked);
}

QWidget* MainWindow::GetPage(ViewType view) const
{
    return m_ui.stackedWidget->widget(int(view));
}

HomeView* MainWindow::GetHomeView() const
{
    return m_homeView;
}

SourceGroupsDockWidget* MainWindow::GetSourceGroupsDockWidget() const
{
    return m_sourceGroupsDock;
}

QSplitter* MainWindow::GetMainSplitter() const
{
    return m_mainSplitter;
}

void MainWindow::Initialize()
{
    // The start's splash screen and the list of recent projects are the
    // application object's alone.
    const auto* application = dynamic_cast<const Application*>(m_application);
    if (!application)
    {
        InitializeWith(nullptr);
        return;
    }
    InitializeWith(
        dynamic_cast<SplashScreen_Interface*>(application->GetSplashScreen()), application->GetRecentFiles());
}

void MainWindow::InitializeWith(SplashScreen_Interface* splash, const QStringList& recentFiles)
{
    const auto show = [splash](const QString& message, int value) {
        if (splash)
            splash->ShowMessage(message, value);
    };
    show(tr("Loading sources..."), 45);
    m_sourceGroupsDock = new SourceGroupsDockWidget(m_application, m_mainSplitter, DockWidget::StyleType(0));
    m_sourceGroupsDock->hide();
    m_mainSplitter->addWidget(m_sourceGroupsDock);
    m_mainSplitter->addWidget(m_ui.stackedWidget);
    connect(m_mainSplitter, &QSplitter::splitterMoved, this, [this] { m_dockDraggedAtWidth = width(); });
    setCentralWidget(m_ui.centralWidget);
    show(tr("Loading sources..."), 50);
    m_sourcesView->SetupUi();
    show(tr("Loading home..."), 55);
    HomeViewActions actions;
    actions.project = {m_ui.actionNew, m_ui.actionOpen, m_ui.actionSave, m_ui.actionSaveAs, m_ui.actionProjectSettings};
    actions.application = {m_ui.actionPreferences, m_ui.actionExampleProjects};
    actions.changeView = GetChangeViewActions();
    actions.projectSettings = m_ui.actionProjectSettings;
    m_homeView->SetActions(actions);
    m_homeView->SetupUi();
    connect(m_homeView, &HomeView::RecentProjectRequested, this, &MainWindow::LoadRecentProject);
    show(tr("Loading venue..."), 60);
    m_venueView->SetupUi();
    show(tr("Loading alignment..."), 65);
    m_alignView->SetupUi();
    show(tr("Loading 3D plot..."), 70);
    m_3dPlotView->SetupUi();
    show(tr("Loading rigging..."), 80);
    m_riggingPlotView->SetupUi();
    show(tr("Loading amplifiers..."), 85);
    m_devicesView->SetupUi();
    show(tr("Loading parts list..."), 90);
    m_partListView->SetupUi();
    for (int page = 0; page < m_ui.stackedWidget->count(); ++page)
    {
        for (PageScrollArea* area : m_ui.stackedWidget->widget(page)->findChildren<PageScrollArea*>())
            connect(area->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &MainWindow::GivePageItsWidthLater);
    }
    ReadSettings();
    SetRecentFiles(recentFiles);
    Update();
}

void MainWindow::ConnectSignals()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (project)
    {
        if (auto* projectObject = dynamic_cast<TrevaloProject*>(project))
            connect(projectObject, &TrevaloProject::ProjectInformationChanged, this,
                &MainWindow::OnProjectInformationChanged);
        if (ProjectSettings* settings = CurrentProjectSettings())
        {
            connect(
                settings, &ProjectSettings::PasswordProtectionChanged, this, &MainWindow::OnProjectInformationChanged);
            connect(
                settings, &ProjectSettings::AudioNetworkingEnabledChanged, this, &MainWindow::OnUpdateActionsNeeded);
        }
        if (SourceGroupsManager* groups = project->GetSourceGroupsManager())
        {
            connect(groups, &SourceGroupsManager::SourcesSelected, this, &MainWindow::OnUpdateActionsNeeded);
            connect(groups, &SourceGroupsManager::SourceGroupRemoved, this, &MainWindow::OnUpdateActionsNeeded);
            connect(groups, &SourceGroupsManager::SourcesSelected, this, &MainWindow::OnSimulatedSignalChanged);
        }
        if (DevicesManager* devices = project->GetDevicesManager())
        {
            if (AudioNetworkDevicesManager* network = devices->GetAudioNetworkDevicesManager())
                connect(network, &AudioNetworkDevicesManager::AudioNetworkDevicesChanged, this,
                    &MainWindow::OnUpdateActionsNeeded);
        }
        if (ViewManager* views = project->GetViewManager())
            connect(views, &ViewManager::SimulatedSignalChanged, this, &MainWindow::OnSimulatedSignalChanged);
    }
    if (ApplicationSignals* heard = m_application ? m_application->GetSignals() : nullptr)
        connect(heard, &ApplicationSignals::ApplicationReset, this, &MainWindow::OnApplicationReset);
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &MainWindow::OnClipboardDataChanged);
    if (const Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr)
        connect(preferences, &Preferences::DayModeChanged, this, &MainWindow::OnDayModeChanged);
    connect(m_sourcesView, &SourcesView::Modified, this, &MainWindow::OnModified);
    connect(m_3dPlotView, &C3dPlotView::Modified, this, &MainWindow::OnModified);
}

void MainWindow::SetTraceEnabled(bool enabled)
{
    m_ui.actionTraceCurrentSource->setVisible(enabled);
}

void MainWindow::SetWaitCursor()
{
    setCursor(Qt::WaitCursor);
}

void MainWindow::UnsetWaitCursor()
{
    unsetCursor();
}

void MainWindow::ShowProgress(int value, bool visible, int minimum, int maximum, bool okVisible, bool okEnabled)
{
    if (m_progressDialog)
        m_progressDialog->SetProgressInformation(minimum, maximum, value, visible, okVisible, okEnabled);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::SetProgressCancellable(bool cancellable)
{
    if (m_progressDialog)
        m_progressDialog->SetCancellable(cancellable);
}

bool MainWindow::IsProgressCancelled() const
{
    return m_progressDialog && m_progressDialog->IsCancelled();
}

void MainWindow::UpdateProgressMessage(const QString& message)
{
    if (m_progressDialog)
        m_progressDialog->SetStatusText(message);
}

AppProgressDialog* MainWindow::GetProgressDialog() const
{
    return m_progressDialog;
}

void MainWindow::HoldTitle(bool held)
{
    m_titleHolds = std::max(0, m_titleHolds + (held ? 1 : -1));
    if (!held && m_titleHolds == 0)
        UpdateTitle();
}

void MainWindow::UpdateTitle()
{
    if (m_titleHolds > 0)
        return;
    // The forced "Save As" and the lock of the project file are the
    // application object's alone.
    const auto* application = dynamic_cast<const Application*>(m_application);
    const QString file = m_application ? m_application->GetCurrentFile() : QString();
    const bool forcedSaveAs = application && application->IsForcedSaveAs();
    const bool lockedByOther = application
        && application->GetProjectFileLockState() == kelvon::FileHandling::ProjectFileLocker::LockedByOtherApplication;
    const QString suffix = lockedByOther && !forcedSaveAs ? QLatin1String(UsedByOtherApplicationMark) : QString();
    setWindowFilePath(forcedSaveAs || file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath());
    const QString name = ShownText::Line(QFileInfo(file).fileName());
    const QString display = Trevalo::AppDisplayName(m_application, false);
    setWindowModified(m_application && m_application->GetChanged());
    // A project never saved goes by its name, as the toolbar and the
    // project settings call it ("Untitled"). Qt's placeholder after the
    // name marks unsaved changes in the title bar (setWindowModified), as
    // the document dot of macOS does.
    const Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    const QString projectName = project ? ShownText::Line(project->GetName()) : QString();
    const QString shown = !name.isEmpty() ? name : !projectName.isEmpty() ? projectName : tr("Untitled");
    setWindowTitle(tr("%1 - %2%3").arg(shown + QStringLiteral("[*]"), display, suffix));
}

void MainWindow::Update()
{
    UpdateTitle();
    UpdateProjectSettings();
    UpdateActions();
    if (m_venueView)
        m_venueView->Update();
    if (m_sourcesView)
        m_sourcesView->Update();
    if (m_riggingPlotView)
        m_riggingPlotView->Update();
    if (m_partListView)
        m_partListView->Update();
    PrepareHiddenDiagrams();
}

void MainWindow::PrepareHiddenDiagrams()
{
    const bool running = !m_diagramsToPrepare.isEmpty() || !m_pagesToLayOut.isEmpty();
    m_diagramsToPrepare.clear();
    m_diagramPrepared = false;
    m_pagesToLayOut.clear();
    // Another project's pages lack other widths.
    m_divisionCheckedFor.clear();
    // The pages of diagrams only: the venue page fits its views to the
    // venue at their size when it is shown.
    for (QWidget* page : {static_cast<QWidget*>(m_sourcesView), static_cast<QWidget*>(m_alignView),
             static_cast<QWidget*>(m_3dPlotView), static_cast<QWidget*>(m_riggingPlotView)})
    {
        if (page && page->parentWidget() == m_ui.stackedWidget)
            m_pagesToLayOut.append(page);
    }
    for (QWidget* area : {static_cast<QWidget*>(m_riggingPlotView), static_cast<QWidget*>(m_sourceGroupsDock),
             static_cast<QWidget*>(m_sourcesView), static_cast<QWidget*>(m_alignView),
             static_cast<QWidget*>(m_3dPlotView)})
    {
        if (!area)
            continue;
        for (OpenGLWidget* diagram : area->findChildren<OpenGLWidget*>())
            m_diagramsToPrepare.append(diagram);
    }
    if (!running)
        QTimer::singleShot(0, this, &MainWindow::PrepareNextHiddenDiagram);
}

void MainWindow::PrepareNextHiddenDiagram()
{
    while (!m_pagesToLayOut.isEmpty())
    {
        QWidget* page = m_pagesToLayOut.takeFirst();
        if (!page || page->isVisible() || IsReadingProject() || !isVisible())
            continue;
        // So that its diagrams draw below at the sizes it gives them and its
        // first visit finds it laid out.
        LayOutHiddenPage(page);
        QTimer::singleShot(0, this, &MainWindow::PrepareNextHiddenDiagram);
        return;
    }
    while (!m_diagramsToPrepare.isEmpty())
    {
        auto* widget = qobject_cast<OpenGLWidget*>(m_diagramsToPrepare.first().data());
        // One being read or shown draws as it always does.
        if (!widget || widget->isVisible() || widget->size().isEmpty() || IsReadingProject() || !isVisible())
        {
            m_diagramsToPrepare.removeFirst();
            continue;
        }
        // What can be made without drawing is a turn of its own, the
        // picture the next.
        if (!m_diagramPrepared)
        {
            widget->PrepareNextPicture();
            m_diagramPrepared = true;
            break;
        }
        m_diagramsToPrepare.removeFirst();
        m_diagramPrepared = false;
        widget->grabFramebuffer();
        break;
    }
    if (!m_diagramsToPrepare.isEmpty())
        QTimer::singleShot(0, this, &MainWindow::PrepareNextHiddenDiagram);
    else if (!m_compositorWarm && !m_compositorWarmUpPending)
    {
        m_compositorWarmUpPending = true;
        QTimer::singleShot(0, this, &MainWindow::WarmUpCompositor);
    }
}

void MainWindow::WarmUpCompositor()
{
    m_compositorWarmUpPending = false;
    if (m_compositorWarm || !isVisible() || IsReadingProject() || !m_diagramsToPrepare.isEmpty()
        || !m_pagesToLayOut.isEmpty())
        return;
    // A diagram on screen has had its frames composed already.
    for (const QOpenGLWidget* diagram : findChildren<QOpenGLWidget*>())
    {
        if (diagram->isVisible())
        {
            m_compositorWarm = true;
            return;
        }
    }
    const QMenuBar* menus = menuBar();
    const QPoint spot = menus && menus->isVisible() ? menus->geometry().topRight() : QPoint(width() - 1, 0);
    CompositorWarmUp* warmUp = CompositorWarmUp::Start(this, spot);
    if (!warmUp)
    {
        // Shown but not on screen yet: a little later.
        if (++m_compositorWarmUpTries < MaxCompositorWarmUpTries)
        {
            m_compositorWarmUpPending = true;
            QTimer::singleShot(CompositorWarmUpRetryMs, this, &MainWindow::WarmUpCompositor);
        }
        return;
    }
    m_compositorWarm = true;
    m_compositorWarmUpPending = true;
    connect(warmUp, &CompositorWarmUp::Finished, this, [this](bool composed) {
        m_compositorWarmUpPending = false;
        // One that went unseen with its window: the next read tries again.
        if (composed)
            ++m_compositorWarmUps;
        else
            m_compositorWarm = false;
    });
}

void MainWindow::UpdateProjectSettings()
{
    const Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (!project)
        return;
    if (m_projectNameLabel)
        m_projectNameLabel->SetWholeText(ShownText::Note(project->GetName()));
    if (m_authorLabel)
        m_authorLabel->SetWholeText(ShownText::Note(project->GetAuthor()));

    if (m_passwordLockLabel)
    {
        const Q5577::DataModel::ProjectInfo* info = project->GetProjectInfo();
        m_passwordLockLabel->setVisible(info && info->passwordActive());
    }
    // An unsaved project's title is its name.
    UpdateTitle();
}

void MainWindow::OnApplicationReset()
{
    UpdateTitle();
    UpdateProjectSettings();
    UpdateActions();
    if (m_venueView)
        m_venueView->Update();
    if (m_sourceGroupsDock)
        m_sourceGroupsDock->SetAudioNetworkingWarningState(false);
}

void MainWindow::OnUpdateActionsNeeded()
{
    UpdateActions();
}

void MainWindow::OnClipboardDataChanged()
{
    UpdateActions();
}

void MainWindow::OnModified()
{
    if (m_application)
        m_application->SetChanged(true);
}

void MainWindow::OnSelectedSourceGroupsDeleted()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (project && project->GetSourceGroupsManager())
        project->GetSourceGroupsManager()->RemoveSelectedSourceGroupsWithDialog();
}

void MainWindow::OnSimulatedSignalChanged()
{
    UpdateSimulatedSignalDisplay();
}

void MainWindow::OnProjectInformationChanged()
{
    UpdateProjectSettings();
    UpdateTitle();
}

void MainWindow::Clear3dPlotMemoryWidgets()
{
    if (m_3dPlotView)
        m_3dPlotView->ClearMemoryWidgets();
}

MainWindow::ViewType MainWindow::GetCurrentView() const
{
    return ViewType(m_ui.stackedWidget->currentIndex());
}

void MainWindow::SelectView(ViewType view)
{
    ShowPage(int(view));
}

bool MainWindow::IsReadingProject() const
{
    const ApplicationExtended_Interface::OperatingState state =
        m_application ? m_application->GetOperatingState() : ApplicationExtended_Interface::OperatingStateIdle;
    return state == ApplicationExtended_Interface::OperatingStateReadingXml
        || state == ApplicationExtended_Interface::OperatingStateReadingProjectFile;
}

namespace
{
// The pages that share one division of the window with the page (and keep
// it as one): the Sources, Alignment and 3D plot pages share theirs.
QList<MainWindow::ViewType> SharingTheDivision(MainWindow::ViewType view)
{
    static const QList<MainWindow::ViewType> shared{ApplicationExtended_Interface::ViewSources,
        ApplicationExtended_Interface::ViewAlignment, ApplicationExtended_Interface::View3dPlot};
    return shared.contains(view) ? shared : QList<MainWindow::ViewType>{view};
}

// How far the page's own scroll areas (not those of a column inside it)
// scroll sideways as the page is laid out now, shown or not.
int WidthLacking(const QWidget* page)
{
    int lacking = 0;
    for (const PageScrollArea* area : page->findChildren<PageScrollArea*>())
    {
        if (area->isVisibleTo(page) && area->width() * 2 > page->width())
            lacking = qMax(lacking, area->horizontalScrollBar()->maximum());
    }
    return lacking;
}

// Whether the page's scroll areas hold their contents across at the width
// by their contents' least widths and the page round each as last laid
// out, a scroll bar to spare: no layout at that width need tell.
bool FitsAcrossWithRoom(const QWidget* page, int width)
{
    for (const PageScrollArea* area : page->findChildren<PageScrollArea*>())
    {
        const QWidget* inside = area->widget();
        if (!inside || !area->isVisibleTo(page))
            continue;
        const int least = qMax(inside->minimumSizeHint().width(), inside->minimumWidth());
        const int round = page->width() - area->viewport()->width();
        if (least + round + area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area) > width)
            return false;
    }
    return true;
}

bool DockShownOn(int page)
{
    switch (page)
    {
    case ApplicationExtended_Interface::ViewSources:
    case ApplicationExtended_Interface::ViewRiggingPlot:
    case ApplicationExtended_Interface::ViewDevices:
    case ApplicationExtended_Interface::ViewAlignment:
    case ApplicationExtended_Interface::View3dPlot:
        return true;
    default:
        return false;
    }
}
} // namespace

void MainWindow::PlaceDock(ViewType view)
{
    if (!m_sourceGroupsDock)
        return;
    const bool shown = DockShownOn(view);
    const QList<int> sizes = m_splitterSizes.value(view);
    m_sourceGroupsDock->setVisible(shown);
    // A division never stored ([0, 0] from empty settings) keeps the
    // splitter's own, so neither side collapses.
    if (shown && sizes.size() >= 2 && sizes.first() > 0)
        m_mainSplitter->setSizes(sizes);
    if (shown)
        GivePageItsWidthLater();
}

void MainWindow::GivePageItsWidthLater()
{
    if (m_pageWidthPending)
        return;
    m_pageWidthPending = true;
    QTimer::singleShot(0, this, &MainWindow::GivePageItsWidth);
}

void MainWindow::GivePageItsWidth()
{
    m_pageWidthPending = false;
    QWidget* page = m_ui.stackedWidget->currentWidget();
    if (!page || !m_mainSplitter || !m_sourceGroupsDock || !m_sourceGroupsDock->isVisible()
        || m_dockDraggedAtWidth == width())
        return;
    const int spare = m_sourceGroupsDock->width() - m_sourceGroupsDock->minimumWidth();
    // The pages that share the page's division take the width the one that
    // lacks most lacks, at the first picture of any of them: each taking
    // its own at its first show moved the dock at the next one's, and the
    // pages shown before lay over by those pixels from then on. The hidden
    // ones are laid out at the shown page's size to tell, once for each
    // division (more width only helps them after), unless they fit with
    // room to spare (a wide screen's first visit lays out no other page).
    // One that cannot fit however wide leaves the division to the others.
    int lacking = WidthLacking(page);
    QList<int> sizes = m_mainSplitter->sizes();
    if (sizes != m_divisionCheckedFor)
    {
        for (const ViewType view : SharingTheDivision(ViewType(m_ui.stackedWidget->currentIndex())))
        {
            QWidget* other = GetPage(view);
            if (!other || other == page || other->isVisible()
                || FitsAcrossWithRoom(other, m_ui.stackedWidget->contentsRect().width()))
                continue;
            LayOutHiddenPage(other);
            if (const int lacks = WidthLacking(other); lacks <= spare)
                lacking = qMax(lacking, lacks);
        }
    }
    const int dock = m_mainSplitter->indexOf(m_sourceGroupsDock);
    const int shown = m_mainSplitter->indexOf(m_ui.stackedWidget);
    if (lacking > 0 && lacking <= spare && dock >= 0 && shown >= 0)
    {
        sizes[dock] -= lacking;
        sizes[shown] += lacking;
        m_mainSplitter->setSizes(sizes);
    }
    m_divisionCheckedFor = m_mainSplitter->sizes();
}

void MainWindow::LayOutHiddenPage(QWidget* page)
{
    // The page takes the size its show gives it, and drawing a hidden
    // widget lays it out as its show would, its layouts activated and the
    // sizes they give sent: one pixel of the page. What that asks again (a
    // scroll area's contents, whose least width follows the height they
    // got) waits for another drawing, where a shown page's layouts take
    // the requests they post at once: drawn again until the page's scroll
    // areas keep their contents' sizes (the Alignment page's widened by
    // 6 px in its second drawing).
    ++m_hiddenPageLayouts;
    page->setGeometry(m_ui.stackedWidget->contentsRect());
    const auto contents = [page] {
        QList<QSize> sizes;
        for (const PageScrollArea* area : page->findChildren<PageScrollArea*>())
        {
            if (const QWidget* inside = area->widget())
                sizes << inside->size() << inside->minimumSizeHint();
        }
        return sizes;
    };
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    QList<QSize> before;
    for (int drawing = 0; drawing < MaxHiddenPageDrawings; ++drawing)
    {
        page->render(&pixel, QPoint(), QRegion(0, 0, 1, 1), QWidget::RenderFlags());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QList<QSize> after = contents();
        if (drawing > 0 && after == before)
            break;
        before = std::move(after);
    }
}

namespace
{
// Marks the widget and every shown widget inside it for a paint. An update
// of a parent leaves out its opaque children: each shown one is marked
// itself.
void UpdateShownWidgets(QWidget* widget)
{
    widget->update();
    for (QObject* child : widget->children())
    {
        auto* inner = qobject_cast<QWidget*>(child);
        if (inner && !inner->isWindow() && inner->isVisible())
            UpdateShownWidgets(inner);
    }
}
} // namespace

void MainWindow::MakeCurrentInStack(int index)
{
    // The stack turns its updates off around a change of page, and on again
    // through every widget of every page: thousands on a large project, a
    // good part of a switch. The change is made within this turn of the
    // event loop, which paints nothing before it ends, so only the stack
    // and the shown widgets of the new page are marked for it. The stack
    // alone is not enough: its update leaves out the page's opaque panels,
    // which then kept the picture of the page before on the screen (the 3D
    // plot page showed the venue page's tool panel after an element was
    // added there).
    QStackedWidget* stack = m_ui.stackedWidget;
    const bool updates = stack->updatesEnabled();
    if (updates)
        stack->setAttribute(Qt::WA_UpdatesDisabled, true);
    stack->setCurrentIndex(index);
    if (updates)
    {
        stack->setAttribute(Qt::WA_UpdatesDisabled, false);
        stack->update();
        if (QWidget* page = stack->currentWidget())
            UpdateShownWidgets(page);
    }
}

void MainWindow::ShowPage(int index)
{
    QStackedWidget* stack = m_ui.stackedWidget;
    QWidget* current = stack->currentWidget();
    QWidget* next = stack->widget(index);
    // The venue page divides itself from its remembered sizes as it is
    // made current, at the width it has then.
    if (!current || !next || current == next || IsReadingProject() || !m_mainSplitter
        || index == ApplicationExtended_Interface::ViewVenue)
    {
        MakeCurrentInStack(index);
        return;
    }
    // Hidden with the focus inside, the page would hand it to the next
    // widget of the window; the focus goes to the new page as the stack
    // moves it.
    const QPointer<QWidget> focus = focusWidget();
    const bool focusOnOldPage = focus && current->isAncestorOf(focus);
    if (focusOnOldPage)
        focus->clearFocus();
    StoreSplitterSizesOfSelectedView();
    m_splitterSizesStored = true;
    current->hide();
    // The dock follows the page before it is shown beside it.
    TellSelectedView(ViewType(index), false);
    const bool dockWasShown = m_sourceGroupsDock && m_sourceGroupsDock->isVisibleTo(this);
    PlaceDock(ViewType(index));
    // The splitter gives the page the dock's place now, not from the event
    // loop after the page was shown.
    if (m_sourceGroupsDock && m_sourceGroupsDock->isVisibleTo(this) != dockWasShown)
        m_mainSplitter->refresh();
    MakeCurrentInStack(index);
}

void MainWindow::TellSelectedView(ViewType view, bool shown)
{
    // The selected page, and the venue's changes that wait for the page to
    // be left, are the application object's alone.
    auto* application = dynamic_cast<Application*>(m_application);
    if (!application)
        return;
    application->SetSelectedView(view);
    if (shown)
        application->ClearRoomSettingsChangedPending();
}

void MainWindow::FocusShownPage()
{
    QWidget* page = m_ui.stackedWidget->currentWidget();
    if (!page)
        return;
    // The first in reading order: the top row, then its left end. (The Tab
    // chain holds the controls in the order they were made.)
    QWidget* first = nullptr;
    QPoint firstAt;
    for (QWidget* candidate : page->findChildren<QWidget*>())
    {
        if ((candidate->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || candidate->focusProxy()
            || !candidate->isVisibleTo(page) || !candidate->isEnabled())
            continue;
        const QPoint at = candidate->mapTo(page, QPoint(0, 0));
        if (!first || at.y() < firstAt.y() || (at.y() == firstAt.y() && at.x() < firstAt.x()))
        {
            first = candidate;
            firstAt = at;
        }
    }
    // A page without a control of its own keeps no key: the window takes them.
    if (first)
        first->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void MainWindow::on_actionHomeView_triggered()
{
    SelectView(ApplicationExtended_Interface::ViewHome);
}

void MainWindow::on_actionVenueView_triggered()
{
    SelectView(ApplicationExtended_Interface::ViewVenue);
}

void MainWindow::on_actionSourcesView_triggered()
{
    SelectView(ApplicationExtended_Interface::ViewSources);
}

void MainWindow::on_actionAlignmentView_triggered()
{
    SelectView(ApplicationExtended_Interface::ViewAlignment);
}

void MainWindow::on_action3dPlotView_triggered()
{
    SelectView(ApplicationExtended_Interface::View3dPlot);
}

void MainWindow::on_actionRiggingPlotView_triggered()
{
    SelectView(ApplicationExtended_Interface::ViewRiggingPlot);
}

void MainWindow::on_actionAmplifiersView_triggered()
{
    SelectView(ApplicationExtended_Interface::ViewDevices);
}

void MainWindow::on_actionSnapshotsView_triggered()
{
    SelectView(ApplicationExtended_Interface::ViewSnapshots);
}

void MainWindow::on_actionPartsListView_triggered()
{
    SelectView(ApplicationExtended_Interface::ViewPartList);
}

void MainWindow::on_stackedWidget_currentChanged(int index)
{
    if (IsReadingProject())
        return;
    if (!m_splitterSizesStored)
        StoreSplitterSizesOfSelectedView();
    m_splitterSizesStored = false;
    for (int i = 0; i < m_navigationButtons.size(); ++i)
    {
        // The buttons are the pages after Home, in their order.
        const bool current = i + 1 == index;
        m_navigationButtons.at(i)->setChecked(current);
        m_navigationButtons.at(i)->setEnabled(!current);
    }
    // Home's button is marked while Home shows, however it was reached (a
    // key, a menu, the page walk); it stays a stop of the walk by Tab.
    if (m_homeButton)
        m_homeButton->setChecked(index == ApplicationExtended_Interface::ViewHome);
    TellSelectedView(ViewType(index), true);
    const QList<int> sizes = m_splitterSizes.value(ViewType(index));
    switch (index)
    {
    case ApplicationExtended_Interface::ViewVenue:
        m_venueView->Activate(sizes);
        break;
    case ApplicationExtended_Interface::ViewAlignment:
        m_alignView->Activate();
        break;
    case ApplicationExtended_Interface::View3dPlot:
        m_3dPlotView->Activate();
        break;
    case ApplicationExtended_Interface::ViewSnapshots:
        m_snapshotView->Activate();
        break;
    case ApplicationExtended_Interface::ViewPartList:
        m_partListView->Activate();
        break;
    default:
        break;
    }
    if (m_mainSplitter)
        PlaceDock(ViewType(index));
    // The page takes the width it lacks from the dock before its first
    // picture: its layout settled now, what its areas lack sideways is
    // known in this turn. From the event loop, the first picture showed
    // the page scrolling sideways and the next one the page moved over.
    // A scroll area that showed a sideways bar for the narrower page keeps
    // it until a layout asks again: the page's layouts are asked again
    // once it has its width.
    if (m_sourceGroupsDock && m_sourceGroupsDock->isVisible())
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // A first show of the dock divides it by its list's rows now, not a
        // turn after the page's first picture: once the layouts the first
        // pass asked for anew (the list's section inside the dock) hold.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        m_sourceGroupsDock->GiveTheListItsRows(/*again=*/true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QList<int> before = m_mainSplitter ? m_mainSplitter->sizes() : QList<int>();
        GivePageItsWidth();
        if (QWidget* page = m_ui.stackedWidget->currentWidget(); page && m_mainSplitter->sizes() != before)
        {
            for (QLayout* layout : page->findChildren<QLayout*>())
                layout->invalidate();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    UpdateActions();
    FocusShownPage();
    ScheduleControlGeometryLog();
}

void MainWindow::NavigateView(bool forward)
{
    const int count = m_ui.stackedWidget->count();
    if (count == 0)
        return;
    const int current = m_ui.stackedWidget->currentIndex();
    const int next = forward ? (current < count - 1 ? current + 1 : 0) : (current >= 1 ? current - 1 : count - 1);
    ShowPage(next);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Qt's Control on macOS is Meta; elsewhere the page walk is on Control.
#ifdef Q_OS_MACOS
    constexpr Qt::KeyboardModifier Modifier = Qt::MetaModifier;
#else
    constexpr Qt::KeyboardModifier Modifier = Qt::ControlModifier;
#endif
    if (!(event->modifiers() & Modifier))
    {
        QMainWindow::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Tab)
        NavigateView(true);
    else if (event->key() == Qt::Key_Backtab)
        NavigateView(false);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui.mainToolBar && event->type() == QEvent::StyleChange)
        KeepToolbarSpacing();
    if (event->type() == QEvent::KeyPress)
    {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
#ifdef Q_OS_MACOS
        const bool modifier = key->modifiers() & Qt::MetaModifier;
#else
        const bool modifier = key->modifiers() & Qt::ControlModifier;
#endif
        // Taken here, the key goes no further: passed on to the window it
        // would walk a second page.
        if (modifier && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && widget
            && m_ui.stackedWidget->indexOf(widget) >= 0)
        {
            keyPressEvent(key);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::IsBusy() const
{
    return m_longCommands > 0 || (m_progressDialog && m_progressDialog->isVisible())
        || (m_application && m_application->GetOperatingState() != ApplicationExtended_Interface::OperatingStateIdle);
}

bool MainWindow::QuitKeysElsewhere::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() == &m_window)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(int(key->modifiers() & ~Qt::KeypadModifier) | key->key());
    for (const QKeySequence& quit : m_window.m_ui.actionExit->shortcuts())
    {
        if (!quit.isEmpty() && quit == pressed)
        {
            m_window.AskQuit();
            return true;
        }
    }
    return false;
}

void MainWindow::AskQuit()
{
    m_quitPending = true;
    // A dialog in front (a preview, a box, a printout's progress) waits for
    // an answer: the quit gives it its Cancel. Not the progress window,
    // which ends with its work, nor the quit's own save question.
    bool closedDialog = false;
    while (!m_askingToQuit)
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == this || modal == m_progressDialog || !modal->close())
            break;
        closedDialog = true;
    }
    // A closed dialog's loop ends after this turn.
    if (closedDialog || IsBusy() || QApplication::activeModalWidget())
        QuitWhenIdleLater();
    else
        close();
}

void MainWindow::QuitWhenIdleLater()
{
    if (!m_quitPending)
        return;
    // Not at once: the end of a progress window may lie inside the command
    // that showed it, which goes on in this turn, and a dialog's end inside
    // its own loop. Whatever still runs then is looked at again until it
    // has ended, so that no quit is lost to an end that tells nobody (an
    // operation's state put back, a box closed).
    QTimer::singleShot(0, this, [this] {
        if (!m_quitPending)
            return;
        if (IsBusy() || QApplication::activeModalWidget())
            m_quitRetry.start();
        else
            close();
    });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A close asked while a save or a read runs (in a turn of its progress
    // window) would take the project from under it: it waits for the end.
    if (IsBusy())
    {
        m_quitPending = true;
        event->ignore();
        QuitWhenIdleLater();
        return;
    }
    m_quitPending = false;
    // Closing the project and ending the program once the window has gone
    // are the application object's alone.
    auto* application = dynamic_cast<Application*>(m_application);
    int answer = ApplicationExtended_Interface::ButtonNo;
    if (MainWindowServices* services = CommandServices())
    {
        const LongCommand command(*this);
        m_askingToQuit = true;
        answer = services->AskUserSaveChanges(tr("Exit"));
        m_askingToQuit = false;
    }
    // A quit asked again during the quit's own save is this one.
    m_quitPending = false;
    if (answer != ApplicationExtended_Interface::ButtonYes && answer != ApplicationExtended_Interface::ButtonNo)
    {
        event->ignore();
        return;
    }
    event->accept();
    if (application)
        application->CloseProject();
    StoreSplitterSizesOfSelectedView();
    WriteSettings();
    // The window goes from the screen and the display before its widgets
    // and the project are released (a large project's release is long
    // work), which follows once the event loop has ended. Not sooner: a
    // close accepted in a turn of a command's long work (an open's read)
    // would delete the window under the command, which still runs.
    setAttribute(Qt::WA_DeleteOnClose, false);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater, Qt::UniqueConnection);
    hide();
    destroy();
    QGuiApplication::sync();
    if (application)
        application->OnMainWindowClosed();
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && m_actionMinimize && m_actionZoom)
    {
        const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        const bool wasMinimized = old & Qt::WindowMinimized;
        const bool isMinimized = windowState() & Qt::WindowMinimized;
        if (wasMinimized != isMinimized)
        {
            m_actionMinimize->setEnabled(!isMinimized);
            m_actionZoom->setEnabled(!isMinimized);
        }
    }
    QMainWindow::changeEvent(event);
}

// --- geometry and splitter memory ------------------------------------------

void MainWindow::ReadSettings()
{
    QScreen* screen = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(MinimumWidth, MinimumHeight);
    QSettings settings;
    settings.beginGroup(QStringLiteral("MainWindow"));
    if (settings.contains(QStringLiteral("geometry")))
    {
        const QVariant geometry = settings.value(QStringLiteral("geometry"));
        if (geometry.isValid())
            (void)restoreGeometry(geometry.toByteArray());
        else
        {
            resize(available);
            move(0, 0);
        }
    }
    else
    {
        resize(settings.value(QStringLiteral("size"), available).toSize());
        move(settings.value(QStringLiteral("pos"), QPoint(0, 0)).toPoint());
    }
    settings.beginGroup(QStringLiteral("Views"));
    for (const SplitterPage& page : SplitterPages)
    {
        const QString name = QLatin1String(page.name);
        m_splitterSizes.insert(page.view,
            {settings.value(QStringLiteral("hSplitter%1Left").arg(name), 0).toInt(),
                settings.value(QStringLiteral("hSplitter%1Right").arg(name), 0).toInt()});
    }
    settings.endGroup();
    settings.endGroup();
    // A geometry stored on a larger screen or at a smaller scale factor
    // (1920 x 1080 restored at twice the scale is 3840 x 2160 pixels) would
    // reach beyond the screen, and so would the fixed minimum size there.
    // One that lay on no screen is fitted into the window's screen and
    // shown maximized.
    QScreen* shownOn = QGuiApplication::screenAt(geometry().center());
    if (QScreen* fitTo = shownOn ? shownOn : screen)
    {
        setMinimumSize(MinimumSizeOnScreen(fitTo->availableGeometry()));
        if (!isMaximized() && !isFullScreen())
            setGeometry(FittedIntoScreen(geometry(), fitTo->availableGeometry()));
    }
    if (!shownOn)
        showMaximized();
}

QRect MainWindow::FittedIntoScreen(QRect window, const QRect& available)
{
    window.setSize(window.size().boundedTo(available.size()));
    window.moveLeft(qBound(available.left(), window.left(), available.left() + available.width() - window.width()));
    window.moveTop(qBound(available.top(), window.top(), available.top() + available.height() - window.height()));
    return window;
}

QSize MainWindow::MinimumSizeOnScreen(const QRect& available)
{
    return QSize(MinimumWidth, MinimumHeight).boundedTo(available.size());
}

void MainWindow::WriteSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("MainWindow"));
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.beginGroup(QStringLiteral("Views"));
    for (const SplitterPage& page : SplitterPages)
    {
        const QString name = QLatin1String(page.name);
        const QList<int> sizes = m_splitterSizes.value(page.view);
        settings.setValue(QStringLiteral("hSplitter%1Left").arg(name), sizes.value(0, 0));
        settings.setValue(QStringLiteral("hSplitter%1Right").arg(name), sizes.value(1, 0));
    }
    settings.endGroup();
    settings.endGroup();
}

void MainWindow::StoreSplitterSizesOfSelectedView()
{
    if (!m_mainSplitter || !m_application)
        return;
    const QList<int> sizes = m_mainSplitter->sizes();
    switch (m_application->GetSelectedView())
    {
    case ApplicationExtended_Interface::ViewSources:
    case ApplicationExtended_Interface::ViewAlignment:
    case ApplicationExtended_Interface::View3dPlot:
    case ApplicationExtended_Interface::ViewVenue:
    case ApplicationExtended_Interface::ViewRiggingPlot:
    case ApplicationExtended_Interface::ViewDevices:
        for (const ViewType view : SharingTheDivision(m_application->GetSelectedView()))
            m_splitterSizes.insert(view, sizes);
        break;
    default:
        break;
    }
    if (m_sourceGroupsDock)
        m_sourceGroupsDock->StoreSplitterSizesOfSelectedView();
}

QList<int> MainWindow::GetRememberedSplitterSizes(ViewType view) const
{
    return m_splitterSizes.value(view);
}

QScreen* MainWindow::GetLastSessionScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    QSettings settings;
    settings.beginGroup(QStringLiteral("MainWindow"));
    const QByteArray geometry = settings.value(QStringLiteral("geometry")).toByteArray();
    settings.endGroup();
    if (geometry.isEmpty())
        return screen;
    QWidget scratch;
    if (!scratch.restoreGeometry(geometry))
        return screen;
    if (QScreen* found = QGuiApplication::screenAt(scratch.geometry().center()))
        screen = found;
    return screen;
}

// --- window-wide services --------------------------------------------------

void MainWindow::SetRecentFiles(const QStringList& files)
{
    UpdateRecentProjectsMacMenu(files);
    if (m_homeView)
        m_homeView->SetRecentFiles(files);
}

void MainWindow::UpdateRecentFile(const QString& path)
{
    if (m_homeView)
        m_homeView->UpdateRecentFile(path);
}

void MainWindow::UpdateOnBeamcraftEnabledChanged()
{
    UpdateAirAbsorptionButtons();
    UpdateAutoSplayAction();
}

void MainWindow::UpdateOnMurmoraAvailableChanged()
{
    UpdateAirAbsorptionButtons();
}

void MainWindow::UpdateOnAirAbsorptionEnabledChanged()
{
    UpdateAirAbsorptionButtons();
}

void MainWindow::UpdateOnAirAbsorptionSettingsChanged()
{
    UpdateAirAbsorptionButtons();
}

void MainWindow::UpdateOnMeasuringUnitsChanged()
{
    UpdateAirAbsorptionButtons();
}

void MainWindow::LinkCabinets()
{
    // The devices page owns the linking and its progress messages.
    if (m_devicesView)
        m_devicesView->LinkCabinets();
}

bool MainWindow::ShowEulaDialog()
{
    EulaDialog dialog(this);
    return dialog.exec() == QDialog::Accepted;
}

bool MainWindow::ShowVenueDatabaseEulaDialog()
{
    VenueDatabaseEulaDialog dialog(this);
    return dialog.exec() == QDialog::Accepted;
}
