/*
 * Builds the window's menu bar and keeps its changing entries current. SetupMacMenu has to run
 * first: it creates the menus and the actions that the later methods dereference without a check.
 * Entries that open a file carry its absolute path as action data, and their shared handlers get
 * it back through sender(). Texts and check marks that depend on window state are not tracked as
 * they change but recomputed when a menu is about to show. Despite the names, the code also serves
 * platforms other than macOS, with conditional parts for shortcuts, Quit and F10.
 */
#include "Application/Controller/RecentProjectsList.h"
#include "Application/Controller/CommandLineManager.h"
#include "Application/UI/MainWindow.h"
#include "Application/UI/MainWindowServices.h"
#include "Common/Controller/MessageBoxValues.h"
#include "Project/Controller/ExampleProjectProvider.h"
#include "Utility/UI/UiUtilities.h"
#include "VenueVault/VenueVault/UI/VenueDbDialog.h"

#include <QAction>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>

using Trevalo::MessageBoxValues;

namespace
{
// A window's title as its title bar shows it: Qt's modified placeholder
// "[*]" becomes "*" while the window is modified and is dropped otherwise;
// "[*][*]" stands for a literal "[*]".
QString ShownTitle(const QWidget* window)
{
    // With the window modified, "Hall[*]" gives "Hall*"; unmodified it gives "Hall". "A[*][*]B"
    // gives "A[*]B" in both cases.
    const QString title = window->windowTitle();
    const QLatin1String placeholder("[*]");
    QString shown;
    int i = 0;
    while (i < title.size())
    {
        // Near the end midRef returns fewer than three characters, so the comparison fails and the
        // rest is copied singly; no bounds check is needed.
        if (title.midRef(i, placeholder.size()) != placeholder)
        {
            shown += title.at(i++);
            continue;
        }
        i += placeholder.size();
        // The first placeholder is already skipped here. A second one directly behind it makes the
        // pair a literal, and both are consumed, so a third in a row starts afresh as a marker.
        if (title.midRef(i, placeholder.size()) == placeholder)
        {
            shown += placeholder;
            i += placeholder.size();
        }
        else if (window->isWindowModified())
            shown += QLatin1Char('*');
    }
    return shown;
}
} // namespace

// Most entries are the form's own actions, added rather than copied, so their enabled state, text
// and slots are shared with every other place that shows them. Entries made here are kept in
// members where other methods need them. m_application must be set before the call for the trace
// entry to appear.
void MainWindow::SetupMacMenu()
{
    const Ui_mainWindowClass& ui = m_ui;
    m_menuBar = new QMenuBar(nullptr);
    // The window takes ownership of the bar, which was created without a parent.
    setMenuBar(m_menuBar);

    // QMenuBar::addMenu does not take ownership of a menu passed to it, so the top-level menus are
    // given the bar as parent and are deleted with it.
    auto* file = new QMenu(tr("&File"), m_menuBar);
    file->addAction(ui.actionNew);
    file->addAction(ui.actionOpen);
    m_menuRecentProjects = file->addMenu(tr("Open &recent project"));
    // Filled by SetRecentFiles.
    for (int i = 0; i < RecentProjectsList::MaxRecentFiles; ++i)
    {
        auto* action = new QAction(m_menuRecentProjects);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, &MainWindow::OnActionMacRecentFileTriggered);
        m_recentProjectActions.append(action);
        m_menuRecentProjects->addAction(action);
    }
    const QList<ExampleProjectsPerSeries> examples = ExampleProjectProvider::GetExampleProjectsList();
    if (!examples.isEmpty())
    {
        m_menuExampleProjects = file->addMenu(tr("Open exa&mple project"));
        // The names are the folders' and files': each entry takes the
        // first letter no entry above it in its menu took.
        QHash<const QMenu*, QString> taken;
        // Three levels: series, system, file. The hash keeps one string of used letters per menu,
        // created empty on first access, because a mnemonic has to be unique within its own menu
        // but may recur in another.
        for (const ExampleProjectsPerSeries& series : examples)
        {
            QMenu* seriesMenu = m_menuExampleProjects->addMenu(
                UiUtilities::MenuEntryWithFreeMnemonic(series.SeriesName(), taken[m_menuExampleProjects]));
            for (const ExampleProjectsPerSystem& system : series.ExampleProjectsFileList())
            {
                // Files of a system without a name go straight into the series menu. target is
                // then seriesMenu, so they share its used letters with the system submenus beside
                // them.
                QMenu* target = system.SystemName().isEmpty()
                    ? seriesMenu
                    : seriesMenu->addMenu(
                        UiUtilities::MenuEntryWithFreeMnemonic(system.SystemName(), taken[seriesMenu]));
                for (const QString& path : system.ExampleProjectsFileList())
                {
                    QAction* action = target->addAction(
                        UiUtilities::MenuEntryWithFreeMnemonic(QFileInfo(path).fileName(), taken[target]));
                    // The visible text is a bare file name with a mnemonic added, so it can't
                    // serve as a path. Making the path absolute now keeps it valid if the working
                    // directory changes later.
                    action->setData(QFileInfo(path).absoluteFilePath());
                    connect(action, &QAction::triggered, this, &MainWindow::OnActionMacExampleFileTriggered);
                }
            }
        }
    }
    file->addAction(ui.actionSave);
    file->addAction(ui.actionSaveAs);
    file->addSeparator();
    // Without NoRole, Qt's text matching on macOS may take an entry about settings for the
    // application's preferences and move it into the application menu.
    ui.actionProjectSettings->setMenuRole(QAction::NoRole);
    file->addAction(ui.actionProjectSettings);
    file->addSeparator();
    QMenu* exportMenu = file->addMenu(tr("&Export"));
    QMenu* dxf = exportMenu->addMenu(tr("&Dxf"));
    dxf->addActions({ui.actionExportDxfAllSources, ui.actionExportDxfSelectedSource});
    dxf->addSeparator();
    exportMenu->addMenu(tr("&EASE"))->addActions({ui.actionExportEase, ui.actionExportEaseCoordinates});
    exportMenu->addMenu(tr("&PNG"))->addAction(ui.actionExportPng3dPlot);
    exportMenu->addMenu(tr("&CSV"))
        ->addActions({ui.actionExportCsvPatch, ui.actionExportCsv3dPlotData, ui.actionExportPartsListSummaryToCsv,
            ui.actionExportPartsListDetailedToCsv});
    exportMenu->addAction(ui.actionExportVenueToFile);
    QString viewerText = ui.actionExportToMobileFile->text();
    const QString prefix = tr("Export to ");
    // The entry sits below Export, so the leading words would repeat: "Export to phone" becomes
    // "phone". The prefix is translated, hence its measured length; a text that does not begin
    // with it is kept whole.
    if (viewerText.startsWith(prefix))
        viewerText = viewerText.mid(prefix.size());
    m_actionMenuExportToMobileFile = exportMenu->addAction(viewerText);
    m_actionMenuExportToMobileFile->setToolTip(ui.actionExportToMobileFile->toolTip());
    // A separate action is needed for the shorter text. Signal is connected to signal, so a click
    // runs whatever is connected to the form's action. The connection carries nothing else: later
    // changes to that action's text or enabled state don't reach this entry through it.
    connect(m_actionMenuExportToMobileFile, &QAction::triggered, ui.actionExportToMobileFile, &QAction::triggered);
    file->addMenu(tr("&Import"))->addAction(ui.actionImportVenueFromFile);
    file->addSeparator();
    const QList<QAction*> prints = {ui.actionPrintMainArrayFullscreen, ui.actionPrintMainArrayDesign,
        ui.actionPrintPointSource, ui.actionPrintSubArrayDesign, ui.actionPrintAlignment, ui.actionPrintRiggingPlot,
        ui.actionPrintRiggingPlotPointSource, ui.actionPrintRiggingPlotAll, ui.actionPrint3dPlot,
        ui.actionPrintAmplifiersSetup, ui.actionPrintPartsList, ui.actionPrintPartsListTotal};
    // Same order as prints, so that the two menus read alike; a new printout needs its entry at
    // the same place in both lists.
    const QList<QAction*> previews = {ui.actionPrintPreviewMainArrayFullscreen, ui.actionPrintPreviewMainArrayDesign,
        ui.actionPrintPreviewPointSource, ui.actionPrintPreviewSubArrayDesign, ui.actionPrintPreviewAlignment,
        ui.actionPrintPreviewRiggingPlot, ui.actionPrintPreviewRiggingPlotPointSource,
        ui.actionPrintPreviewRiggingPlotAll, ui.actionPrintPreview3dPlot, ui.actionPrintPreviewAmplifiersSetup,
        ui.actionPrintPreviewPartsList, ui.actionPrintPreviewPartsListTotal};
    m_menuPrint = file->addMenu(tr("&Print"));
    m_menuPrint->addActions(prints);
    m_menuPrintPreview = file->addMenu(tr("Print pre&view"));
    m_menuPrintPreview->addActions(previews);
    file->addSeparator();
    file->addAction(ui.actionNewInstance);
    UiUtilities::DisableEmptySubmenusWhenShown(file);
    m_menuBar->addMenu(file);
    // The bar holds the menu itself, not a snapshot, so entries added after addMenu still appear.
    file->addAction(ui.actionPreferences);
    file->addAction(ui.actionAbout);
#ifndef Q_OS_MACOS
    // macOS puts Quit into the application menu by itself; elsewhere the
    // File menu is the one place a user looks for it.
    file->addSeparator();
    file->addAction(ui.actionExit);
#endif

    auto* view = new QMenu(tr("&View"), m_menuBar);
    view->addAction(ui.actionHomeView);
    view->addActions(GetChangeViewActions());
    view->addSeparator();
    m_actionNextView = view->addAction(tr("Ne&xt view"));
    m_actionPreviousView = view->addAction(tr("Previ&ous view"));
#ifdef Q_OS_MACOS
    // In Qt on macOS, Meta is the Control key and Ctrl is Command. Command+Tab belongs to the
    // system's application switcher, so Control+Tab is used.
    m_actionNextView->setShortcut(QKeySequence(QStringLiteral("Meta+Tab")));
    m_actionPreviousView->setShortcut(QKeySequence(QStringLiteral("Meta+Shift+Tab")));
#else
    // Shown only: the window's key handling walks the pages, and a window
    // shortcut on Tab would take the key from the focus chain.
    m_actionNextView->setShortcut(QKeySequence(QStringLiteral("Ctrl+Tab")));
    m_actionPreviousView->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Tab")));
    m_actionNextView->setShortcutContext(Qt::WidgetShortcut);
    m_actionPreviousView->setShortcutContext(Qt::WidgetShortcut);
#endif
    connect(m_actionNextView, &QAction::triggered, this, &MainWindow::OnActionMacNextViewTriggered);
    connect(m_actionPreviousView, &QAction::triggered, this, &MainWindow::OnActionMacPreviousViewTriggered);
    view->addSeparator();
    // The text set here is just a start value; OnMacViewMenuOnAboutToShow replaces it at each
    // opening.
    m_actionFullScreen = view->addAction(GetMacFullScreenMenuText(false));
    m_actionFullScreen->setObjectName(QStringLiteral("actionFullScreen"));
    m_actionFullScreen->setShortcut(QKeySequence::FullScreen);
    m_actionFullScreen->setMenuRole(QAction::NoRole);
    connect(m_actionFullScreen, &QAction::triggered, this, &MainWindow::OnActionMacFullScreenTriggered);
    connect(view, &QMenu::aboutToShow, this, &MainWindow::OnMacViewMenuOnAboutToShow);
    UiUtilities::DisableEmptySubmenusWhenShown(view);
    m_menuBar->addMenu(view);

    auto* sources = new QMenu(tr("&Sources"), m_menuBar);
    sources->addActions(
        {ui.actionAddArray, ui.actionAddPointSources, ui.actionAddSubArray, ui.actionAddAdditionalAmplifierGroup});
    sources->addSeparator();
    sources->addAction(ui.actionPasteNewSource);
    sources->addSeparator();
    QMenu* selected = sources->addMenu(tr("&Selected source"));
    selected->addActions({ui.actionAutoSplay, ui.actionSplitArray, ui.actionDeleteSources, ui.actionRenameSource});
    selected->addSeparator();
    selected->addActions({ui.actionCopySource, ui.actionPasteSource, ui.actionDuplicateSource});
    selected->addSeparator();
    selected->addAction(ui.actionExportSource);
    // Decided once, while the menu is built: turning tracing on later adds no entry. Without an
    // application or a command line manager the entry is left out.
    if (m_application && m_application->GetCommandLineManager()
        && m_application->GetCommandLineManager()->IsTraceEnabled())
    {
        selected->addSeparator();
        selected->addAction(ui.actionTraceCurrentSource);
    }
    selected->addMenu(tr("I&mport source"))->addActions({ui.actionImportSource, ui.actionImportSourceAsNew});
    sources->addSeparator();
    sources->addAction(ui.actionValidateProject);
    UiUtilities::DisableEmptySubmenusWhenShown(sources);
    m_menuBar->addMenu(sources);

    m_menuWindow = new QMenu(tr("&Window"), m_menuBar);
    m_menuWindow->setObjectName(QStringLiteral("menuWindow"));
    m_actionMinimize = m_menuWindow->addAction(tr("&Minimize"));
    m_actionMinimize->setObjectName(QStringLiteral("actionMinimize"));
    m_actionMinimize->setShortcut(QKeySequence(tr("Ctrl+M")));
    m_actionZoom = m_menuWindow->addAction(tr("&Zoom"));
    m_actionZoom->setObjectName(QStringLiteral("actionZoom"));
    m_menuWindow->addSeparator();
    // Both window entries start without text; OnMacWindowMenuOnAboutToShow gives them their titles
    // and check marks and hides the second while its dialog is not open.
    m_actionMainWindow = m_menuWindow->addAction(QString());
    m_actionMainWindow->setObjectName(QStringLiteral("actionMainWindow"));
    m_actionMainWindow->setCheckable(true);
    m_actionVenueDbDialog = m_menuWindow->addAction(QString());
    m_actionVenueDbDialog->setObjectName(QStringLiteral("actionVenueDbDialog"));
    m_actionVenueDbDialog->setCheckable(true);
    connect(m_actionMinimize, &QAction::triggered, this, &MainWindow::OnActionMacMinimizeTriggered);
    connect(m_actionZoom, &QAction::triggered, this, &MainWindow::OnActionMacZoomTriggered);
    connect(m_actionMainWindow, &QAction::triggered, this, &MainWindow::OnActionMacMainWinTriggered);
    connect(m_actionVenueDbDialog, &QAction::triggered, this, &MainWindow::OnActionMacVenueDbDialogTriggered);
    connect(m_menuWindow, &QMenu::aboutToShow, this, &MainWindow::OnMacWindowMenuOnAboutToShow);
    UiUtilities::DisableEmptySubmenusWhenShown(m_menuWindow);
    m_menuBar->addMenu(m_menuWindow);

    auto* help = new QMenu(tr("&Help"), m_menuBar);
    help->addActions({ui.actionHelp, ui.actionShowTI, ui.actionWebSearch, ui.actionSystemInfo});
    ui.actionHelp->setIconVisibleInMenu(false);
    UiUtilities::DisableEmptySubmenusWhenShown(help);
    m_menuBar->addMenu(help);
#ifndef Q_OS_MACOS
    // F10 opens the first menu, as on the desktops' own programs; Alt
    // alone selects the bar's first title (the style's hint).
    auto* openMenuBar = new QAction(this);
    openMenuBar->setObjectName(QStringLiteral("menuBarKey"));
    openMenuBar->setShortcut(QKeySequence(Qt::Key_F10));
    // A shortcut works only once its action belongs to a widget; having the window as parent is
    // not enough.
    addAction(openMenuBar);
    connect(openMenuBar, &QAction::triggered, this, [this]() {
        for (QAction* menu : m_menuBar->actions())
        {
            // Hidden and disabled titles are passed over, so with the first one disabled the
            // second opens. If none qualifies, the key does nothing.
            if (menu->isVisible() && menu->isEnabled())
            {
                m_menuBar->setActiveAction(menu);
                return;
            }
        }
    });
#endif
}

// Slot i shows files[i]. A file that no longer exists hides its slot without moving the others up:
// with the second of three missing, the entries are numbered 1 and 3. Paths beyond the number of
// slots are ignored, and slots beyond the end of the list are hidden.
void MainWindow::UpdateRecentProjectsMacMenu(const QStringList& files)
{
    for (int i = 0; i < m_recentProjectActions.size(); ++i)
    {
        QAction* action = m_recentProjectActions.at(i);
        // The index is tested before at(), which must not be called out of range. An empty path
        // gives a QFileInfo whose exists() is false.
        const QFileInfo info(i < files.size() ? files.at(i) : QString());
        if (i < files.size() && info.exists())
        {
            action->setText(UiUtilities::NumberedMenuEntry(i + 1, info.fileName()));
            action->setData(info.absoluteFilePath());
            action->setVisible(true);
        }
        else
            action->setVisible(false);
    }
}

// Includes the hidden slots, so callers must check visibility before treating an entry as a
// project. The actions stay owned by the recent projects menu.
QList<QAction*> MainWindow::GetRecentProjectActions() const
{
    return m_recentProjectActions;
}

// Set by SetupMacMenu and owned by the File menu; callers must not delete it.
QMenu* MainWindow::GetPrintMenu() const
{
    return m_menuPrint;
}

QMenu* MainWindow::GetPrintPreviewMenu() const
{
    return m_menuPrintPreview;
}

// One slot serves all recent entries, and sender() tells which was chosen. Called directly rather
// than by a signal, it finds no sender and does nothing. Unlike the example handler, it asks no
// question itself before passing the path on.
void MainWindow::OnActionMacRecentFileTriggered(bool)
{
    if (auto* action = qobject_cast<QAction*>(sender()))
        LoadRecentProject(action->data().toString());
}

void MainWindow::OnActionMacExampleFileTriggered(bool)
{
    MainWindowServices* services = CommandServices();
    auto* action = qobject_cast<QAction*>(sender());
    // The order matters: the user is asked about unsaved changes only when there is an action to
    // load from. Cancel keeps the current project; any other answer goes on to the load.
    if (!services || !action || services->AskUserSaveChanges(tr("Open example project")) == MessageBoxValues::Cancel)
        return;
    LoadExampleProject(action->data().toString());
}

// Names what a click will do, not the present state: true, for a window in full screen, gives the
// "Exit" text.
QString MainWindow::GetMacFullScreenMenuText(bool fullScreen)
{
    return fullScreen ? tr("Exit &Full Screen") : tr("Enter &Full Screen");
}

void MainWindow::OnMacViewMenuOnAboutToShow()
{
    // Full screen can also be entered or left without this menu, so the state is read from the
    // window at each opening.
    m_actionFullScreen->setText(GetMacFullScreenMenuText(isFullScreen()));
}

void MainWindow::OnActionMacFullScreenTriggered(bool)
{
    // The toolkit's own full-screen state stands for the system's here.
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void MainWindow::OnActionMacNextViewTriggered(bool)
{
    // True steps forward and false back. Both directions share NavigateView.
    NavigateView(true);
}

void MainWindow::OnActionMacPreviousViewTriggered(bool)
{
    NavigateView(false);
}

void MainWindow::OnActionMacMinimizeTriggered(bool)
{
    if (!isMinimized())
        showMinimized();
}

void MainWindow::OnActionMacZoomTriggered(bool)
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void MainWindow::OnActionMacMainWinTriggered(bool)
{
    // show() comes first because a hidden window can't be raised or activated; raise() brings it
    // to the top and activateWindow() asks for keyboard focus.
    show();
    raise();
    activateWindow();
}

void MainWindow::OnActionMacVenueDbDialogTriggered(bool)
{
    QWidget* dialog = m_venueDbDialog;
    // This entry switches to an open dialog and never opens a closed one. A minimised dialog does
    // not count as hidden, so it passes.
    if (!dialog || dialog->isHidden())
        return;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void MainWindow::OnMacWindowMenuOnAboutToShow()
{
    // Numbered as desktops number their windows: a title names a project.
    m_actionMainWindow->setText(UiUtilities::NumberedMenuEntry(1, ShownTitle(this)));
    // The check mark mirrors which window is active, so setting it must not look like a user's
    // choice to anything listening for toggled(). Afterwards the previous blocking state is
    // restored, not simply switched off.
    const bool blocked = m_actionMainWindow->blockSignals(true);
    // Choosing a checkable entry flips its mark by itself, so the mark is set anew from the window
    // at each opening.
    m_actionMainWindow->setChecked(isActiveWindow());
    m_actionMainWindow->blockSignals(blocked);
    QWidget* dialog = m_venueDbDialog;
    // The same test as in OnActionMacVenueDbDialogTriggered, so the entry is offered just when
    // choosing it has an effect.
    if (dialog && !dialog->isHidden())
    {
        m_actionVenueDbDialog->setText(UiUtilities::NumberedMenuEntry(2, ShownTitle(dialog)));
        const bool dialogBlocked = m_actionVenueDbDialog->blockSignals(true);
        m_actionVenueDbDialog->setChecked(dialog->isActiveWindow());
        m_actionVenueDbDialog->blockSignals(dialogBlocked);
        m_actionVenueDbDialog->setVisible(true);
    }
    else
        m_actionVenueDbDialog->setVisible(false);
}
