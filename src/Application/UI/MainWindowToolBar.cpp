#include "Common/Controller/ShellServices_Interface.h"
#include "Application/Controller/Preferences.h"
#include "Application/UI/MainWindow.h"
#include "Common/Controller/Project_Interface.h"
#include "Logging/Controller/Logging.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/UI/SourceGroupsDockTableView.h"
#include "SourceGroups/UI/SourceGroupsDockWidget.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/ActionPushButtonTrevalo.h"
#include "Utility/UI/DockWidget.h"
#include "Utility/UI/ElidedLabel.h"
#include "Utility/UI/Menu.h"
#include "Utility/UI/ShownTexts.h"
#include "Utility/UI/TriStateButton.h"
#include "Utility/UI/UiUtilities.h"
#include "VenueVault/VenueVault/UI/VenueDbDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>

static void InitMainWindowResources()
{
    Q_INIT_RESOURCE(mainWindow);
}

namespace
{
// The toolbar moves what does not fit into its "»" menu: an uncut long
// project name or author took the project block, the version and the logo
// there. They ask for this many average characters at most and narrow to
// the room the toolbar has, cut with "…".
constexpr int ToolBarTextCharacters = 28;
// Between the toolbar's blocks.
constexpr int ToolBarSpacing = 9;

QFrame* Separator(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::VLine);
    frame->setProperty("customStyle", QStringLiteral("frameKelvonToolbarSeparator"));
    return frame;
}

ActionPushButtonTrevalo* Button(
    QAction* action, Trevalo::ActionPushButtonFlags flags, const char* style, QWidget* parent)
{
    auto* button = new ActionPushButtonTrevalo(flags, parent);
    button->SetAction(action);
    button->setProperty("customStyle", QLatin1String(style));
    return button;
}

QWidget* Group(QLayout* layout, QWidget* parent)
{
    auto* group = new QWidget(parent);
    group->setLayout(layout);
    return group;
}

} // namespace

void MainWindow::CreateToolbar()
{
    InitMainWindowResources();
    QToolBar* bar = m_ui.mainToolBar;
    // Qt gives the bar its style's spacing again at each change of look,
    // after the bar's own handling of it: the spacing is set again once
    // that is done (see eventFilter).
    bar->layout()->setSpacing(ToolBarSpacing);
    bar->installEventFilter(this);
    const auto both = Trevalo::ActionPushButtonFlags(Trevalo::UseActionText | Trevalo::UseActionIcon);

    // Made in the order they are read: the walk by Tab follows it.
    m_homeButton = Button(m_ui.actionHomeView, Trevalo::UseActionIcon, "mainToolBarButtonKelvonDefault", bar);
    m_homeButton->setText(QString());
    m_homeButton->setMinimumWidth(38);
    m_homeButton->setCheckable(true);
    m_homeButton->setChecked(m_ui.stackedWidget->currentIndex() == ApplicationExtended_Interface::ViewHome);

    auto* mainMenuButton = Button(m_ui.actionHamburgerMenu, both, "mainToolBarButtonKelvonDefault", bar);
    // The sections are separators, and a menu hides a leading one unless
    // told not to: the first caption would be missing.
    auto* projectMenu = new Menu(this);
    projectMenu->setSeparatorsCollapsible(false);
    projectMenu->addSection(tr("Project"));
    projectMenu->addActions({m_ui.actionNew, m_ui.actionOpen, m_ui.actionSave, m_ui.actionSaveAs,
        m_ui.actionExportToMobileFile, m_ui.actionProjectSettings, m_ui.actionPrint});
    projectMenu->addSection(tr("Trevalo"));
    projectMenu->addActions({m_ui.actionPreferences, m_ui.actionNewInstance});
    mainMenuButton->setMenu(projectMenu);

    auto* helpMenuButton = Button(m_ui.actionHelpMenu, both, "mainToolBarButtonKelvonDefault", bar);
    auto* helpMenu = new Menu(this);
    helpMenu->setSeparatorsCollapsible(false);
    helpMenu->addSection(tr("Help"));
    helpMenu->addActions({m_ui.actionHelp, m_ui.actionShowTI, m_ui.actionWebSearch, m_ui.actionSystemInfo,
        m_ui.actionCredits, m_ui.actionAbout});
    helpMenuButton->setMenu(helpMenu);

    const QList<QAction*> views = GetChangeViewActions();
    m_navigationButtons.clear();
    for (int i = 0; i < views.size(); ++i)
    {
        const char* style =
            i + 1 == views.size() ? "toolBarButtonKelvonNavigationRightmost" : "toolBarButtonKelvonNavigation";
        ActionPushButtonTrevalo* button = Button(views.at(i), Trevalo::UseActionText, style, bar);
        button->setCheckable(true);
        m_navigationButtons.append(button);
    }
    m_airAbsorptionEnableButton = Button(m_ui.actionAirAbsorptionEnable, both, "toolBarButtonKelvonAirAbsEnable", bar);
    m_airAbsorptionEnableButton->setCheckable(true);
    m_airAbsorptionSettingsButton =
        Button(m_ui.actionAirAbsorptionSettings, both, "toolBarButtonKelvonAirAbsSettings", bar);
    m_airAbsorptionSettingsButton->setMinimumWidth(120);
    m_simulatedSignalLabel = new QLabel(bar);
    m_simulatedSignalLabel->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));

    auto* first = new QHBoxLayout;
    first->setContentsMargins(7, 0, 0, 0);
    first->setSpacing(9);
    first->addWidget(Separator(bar));
    first->addWidget(m_homeButton);
    first->addWidget(Separator(bar));
    first->addWidget(mainMenuButton);
    first->addWidget(Separator(bar));
    first->addWidget(helpMenuButton);
    bar->addWidget(Group(first, bar));

    auto* navigation = new QHBoxLayout;
    navigation->setContentsMargins(0, 0, 0, 0);
    navigation->setSpacing(0);
    for (ActionPushButtonTrevalo* button : qAsConst(m_navigationButtons))
        navigation->addWidget(button);
    bar->addWidget(Group(navigation, bar));

    auto* spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    spacer->setFixedWidth(14);
    bar->addWidget(spacer);

    auto* air = new QHBoxLayout;
    air->setContentsMargins(0, 0, 0, 0);
    air->setSpacing(0);
    air->addWidget(m_airAbsorptionEnableButton);
    air->addWidget(m_airAbsorptionSettingsButton);
    bar->addWidget(Group(air, bar));
    bar->addWidget(m_simulatedSignalLabel);
    CreateToolbarProjectLabels();

    // Where the window is too narrow for the bar, its extension holds what
    // it has no room for: Tab reaches it after the bar's last button, at
    // its right end, as it is read.
    UiUtilities::ReachToolBarExtensionAfter(bar, m_airAbsorptionSettingsButton);
}

void MainWindow::KeepToolbarSpacing()
{
    QToolBar* bar = m_ui.mainToolBar;
    QMetaObject::invokeMethod(
        bar,
        [bar] {
            if (bar->layout()->spacing() != ToolBarSpacing)
                bar->layout()->setSpacing(ToolBarSpacing);
        },
        Qt::QueuedConnection);
}

void MainWindow::CreateToolbarProjectLabels()
{
    QToolBar* bar = m_ui.mainToolBar;
    auto* spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    bar->addWidget(spacer);
    bar->addWidget(Separator(bar));

    auto* project = new QGridLayout;
    project->setSpacing(0);
    m_authorIconLabel = new QLabel(bar);
    // The author and the name are what the project file says: text.
    m_authorLabel = new ElidedLabel(ToolBarTextCharacters, bar);
    m_authorLabel->setObjectName(QStringLiteral("lblToolBarAuthor"));
    m_authorLabel->setProperty("customStyle", QStringLiteral("labelKelvonToolBar"));
    m_projectNameIconLabel = new QLabel(bar);
    m_projectNameLabel = new ElidedLabel(ToolBarTextCharacters, bar);
    m_projectNameLabel->setObjectName(QStringLiteral("lblToolBarProjectName"));
    m_projectNameLabel->setProperty("customStyle", QStringLiteral("labelKelvonToolBar"));
    m_passwordLockLabel = new QLabel(bar);
    project->addWidget(m_authorIconLabel, 0, 0);
    project->addWidget(m_authorLabel, 0, 1);
    project->addWidget(m_projectNameIconLabel, 1, 0);
    project->addWidget(m_projectNameLabel, 1, 1);
    project->addWidget(m_passwordLockLabel, 1, 2);
    bar->addWidget(Group(project, bar));
    bar->addWidget(Separator(bar));

    auto* applicationBox = new QVBoxLayout;
    applicationBox->setSpacing(0);
    applicationBox->setContentsMargins(0, 0, 0, 0);
    applicationBox->setAlignment(Qt::AlignVCenter);
    auto* caption = new QLabel(Trevalo::AppDisplayName(m_application, false), bar);
    caption->setProperty("customStyle", QStringLiteral("labelKelvonToolBarCaption"));
    auto* version = new QLabel(QCoreApplication::applicationVersion(), bar);
    version->setProperty("customStyle", QStringLiteral("labelKelvonToolBar"));
    applicationBox->addWidget(caption);
    applicationBox->addWidget(version);
    bar->addWidget(Group(applicationBox, bar));
    bar->addWidget(Separator(bar));

    auto* logo = new QHBoxLayout;
    logo->setContentsMargins(0, 0, 7, 0);
    m_logoLabel = new QLabel(bar);
    m_logoLabel->setFixedSize(16, 16);
    m_logoLabel->setScaledContents(true);
    logo->addWidget(m_logoLabel);
    bar->addWidget(Group(logo, bar));

    const Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr;
    OnDayModeChanged(preferences && preferences->IsDayMode());
    UpdateProjectSettings();
}

void MainWindow::OnDayModeChanged(bool dayMode)
{
    UpdateActionIcons(dayMode);
    const QString day = dayMode ? QStringLiteral("_day") : QString();
    if (m_logoLabel)
        m_logoLabel->setPixmap(QPixmap(QStringLiteral(":/Resources/kelvonToolbarKvLogo%1.svg").arg(day)));
    if (m_authorIconLabel)
        m_authorIconLabel->setPixmap(QPixmap(QStringLiteral(":/Resources/kelvonToolbarUser%1.svg").arg(day)));
    if (m_projectNameIconLabel)
        m_projectNameIconLabel->setPixmap(
            QPixmap(QStringLiteral(":/Resources/kelvonToolbarProjectName%1.svg").arg(day)));
    if (m_passwordLockLabel)
        m_passwordLockLabel->setPixmap(QPixmap(QStringLiteral(":/Resources/ic_status_unlocked_10x10%1.png").arg(day)));
    UpdateAirAbsorptionButtons();
    if (m_venueDbDialog)
        m_venueDbDialog->SetDayMode(dayMode);
}

void MainWindow::UpdateAirAbsorptionButtons() const
{
    const ProjectSettings* settings = CurrentProjectSettings();
    if (!m_airAbsorptionEnableButton || !m_airAbsorptionSettingsButton || !settings)
        return;
    // A project that names no temperature unit shows the user's default one.
    UnitTemperature unit = settings->GetTemperatureUnit();
    if (unit < Kelvin || unit > Fahrenheit)
        unit = settings->GetTemperatureUnitDefault();
    const QString temperature = StringHelpers::FormatKelvinValueWithUnit(settings->GetTemperature(), unit, -1, true);
    const QString humidity = QString::number(settings->GetHumidityDisplayValue(), 'g', -1);
    m_airAbsorptionSettingsButton->setText(tr("%1 | %2 %").arg(temperature, humidity));
    m_airAbsorptionEnableButton->setChecked(settings->GetAirAbsorption());
    const SourceGroupsManager* groups = CurrentSourceGroups();
    const bool locked = (groups && groups->IsAnyBeamcraftEnabled()) || settings->IsMurmoraAvailable();
    m_airAbsorptionEnableButton->setEnabled(!locked);
}

void MainWindow::on_actionAirAbsorptionEnable_triggered()
{
    if (ProjectSettings* settings = CurrentProjectSettings())
        settings->SetAirAbsorption(!settings->GetAirAbsorption());
    UpdateAirAbsorptionButtons();
}

void MainWindow::UpdateSimulatedSignalDisplay()
{
    const SourceGroupsManager* groups = CurrentSourceGroups();
    const QSharedPointer<SourceGroup_Abstract> selected = groups ? groups->GetSelectedSource() : nullptr;
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (!selected || !m_simulatedSignalLabel || !project)
        return;
    m_simulatedSignalLabel->setText(tr("Signal: %1").arg(project->GetSimulatedSignalString()));
    if (m_application->GetSelectedView() == ApplicationExtended_Interface::View3dPlot)
        m_simulatedSignalLabel->setToolTip(
            tr("Signal currently used for simulation and GR calculation (set on 3D plot)"));
    else
        m_simulatedSignalLabel->setToolTip(UiUtilities::PlainToolTip(
            tr("Signal currently used for simulation and GR calculation (set for '%1')").arg(selected->GetName())));
}

QList<ActionPushButtonTrevalo*> MainWindow::GetNavigationButtons() const
{
    return m_navigationButtons;
}

ActionPushButtonTrevalo* MainWindow::GetAirAbsorptionSettingsButton() const
{
    return m_airAbsorptionSettingsButton;
}

ActionPushButtonTrevalo* MainWindow::GetAirAbsorptionEnableButton() const
{
    return m_airAbsorptionEnableButton;
}

QLabel* MainWindow::GetSimulatedSignalLabel() const
{
    return m_simulatedSignalLabel;
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    ShownTexts::LogEveryWindowShown(this);
    ScheduleControlGeometryLog();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    ScheduleControlGeometryLog();
}

namespace
{
// A control a user works with, named in its form; not a part of another
// control (a spin box's line edit, a table's editor), which moves with it.
bool IsNamedControl(const QWidget* widget, const QWidget* page)
{
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
        return false;
    const bool control = qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLineEdit*>(widget)
        || (qobject_cast<const QAbstractSlider*>(widget) && !qobject_cast<const QScrollBar*>(widget));
    if (!control)
        return false;
    for (const QWidget* parent = widget->parentWidget(); parent && parent != page; parent = parent->parentWidget())
    {
        if (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent)
            || qobject_cast<const QAbstractItemView*>(parent))
            return false;
    }
    return true;
}
} // namespace

void MainWindow::ScheduleControlGeometryLog()
{
    static const bool wanted = qEnvironmentVariableIsSet("TREVALO_LOG_CONTROL_GEOMETRY") || ShownTexts::Wanted();
    if (!wanted || m_controlGeometryLogPending)
        return;
    m_controlGeometryLogPending = true;
    // After the layouts that the show or the resize set off have run.
    QTimer::singleShot(0, this, &MainWindow::LogControlGeometry);
}

void MainWindow::LogControlGeometry()
{
    m_controlGeometryLogPending = false;
    // And with TREVALO_LOG_SHOWN_TEXT set what the shown page, the dock and
    // the window show as text, read back by the same walk.
    const QWidget* shownPage = m_ui.stackedWidget ? m_ui.stackedWidget->currentWidget() : nullptr;
    ShownTexts::Log(this, shownPage ? shownPage->objectName() : QString(), true);
    static const bool geometryWanted = qEnvironmentVariableIsSet("TREVALO_LOG_CONTROL_GEOMETRY");
    if (!geometryWanted)
        return;
    // Rectangles in the window's logical pixels, "name=x,y,width,height".
    QStringList entries;
    const auto add = [this, &entries](const QString& name, const QWidget* widget, const QRect& rect) {
        const QPoint topLeft = widget->mapTo(this, rect.topLeft());
        entries << QStringLiteral("%1=%2,%3,%4,%5")
                       .arg(name)
                       .arg(topLeft.x())
                       .arg(topLeft.y())
                       .arg(rect.width())
                       .arg(rect.height());
    };
    if (m_homeButton)
        add(m_ui.actionHomeView->objectName(), m_homeButton, m_homeButton->rect());
    for (int i = 0; i < m_navigationButtons.size(); ++i)
        add(GetChangeViewActions().at(i)->objectName(), m_navigationButtons.at(i), m_navigationButtons.at(i)->rect());
    if (m_menuBar)
    {
        for (QAction* menu : m_menuBar->actions())
            add(QStringLiteral("menu:") + UiUtilities::WithoutMnemonic(menu->text()), m_menuBar,
                m_menuBar->actionGeometry(menu));
    }
    // The screen in a widget's coordinates: a window larger than its screen
    // shows no more than the screen.
    const auto onScreen = [this](const QWidget* widget) {
        const QRect screen = windowHandle() && windowHandle()->screen() ? windowHandle()->screen()->geometry()
                                                                        : QRect(mapToGlobal(QPoint(0, 0)), size());
        return QRect(widget->mapFromGlobal(screen.topLeft()), screen.size());
    };
    // The part of a widget that shows: inside every parent up to the window
    // (the scrolled viewports among them), the window itself and its screen.
    const auto shownPart = [this, &onScreen](const QWidget* widget) {
        QRect shown = widget->rect();
        for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        {
            shown &= QRect(widget->mapFrom(parent, QPoint(0, 0)), parent->size());
            if (parent == this)
                break;
        }
        return shown & onScreen(widget);
    };
    // The part of a widget that shows once the scroll areas around it are
    // scrolled to it: clipped by its parents up to the nearest scrolled
    // viewport (but not by that viewport, in the directions it scrolls),
    // and nothing when that viewport cannot be shown whole in turn.
    std::function<QRect(const QWidget*)> reachablePart = [&](const QWidget* widget) {
        QRect part = widget->rect();
        for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        {
            const QRect parentRect(widget->mapFrom(parent, QPoint(0, 0)), parent->size());
            const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            if (area && area->viewport() == parent)
            {
                if (area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
                    part &= QRect(parentRect.left(), part.top(), parentRect.width(), part.height());
                if (area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
                    part &= QRect(part.left(), parentRect.top(), part.width(), parentRect.height());
                return reachablePart(parent) == parent->rect() ? part : QRect();
            }
            part &= parentRect;
            if (parent == this)
                break;
        }
        return part & onScreen(widget);
    };
    // The shown page's named buttons, for a walk that clicks them; and
    // every named control of the page, whole and as far as it shows, for a
    // check that the window shows all of them.
    if (const QWidget* page = m_ui.stackedWidget ? m_ui.stackedWidget->currentWidget() : nullptr)
    {
        entries << QStringLiteral("page=") + page->objectName();
        for (const QAbstractButton* button : page->findChildren<QAbstractButton*>())
        {
            if (!button->objectName().isEmpty() && button->isVisibleTo(this))
                add(QStringLiteral("page:") + button->objectName(), button, button->rect());
        }
        // The first row of every named list or table, for a walk that
        // selects in it.
        for (const QAbstractItemView* view : page->findChildren<QAbstractItemView*>())
        {
            if (view->objectName().isEmpty() || !view->isVisibleTo(this) || !view->model()
                || view->model()->rowCount() == 0)
                continue;
            const QRect first = view->visualRect(view->model()->index(0, 0));
            if (first.isValid())
                add(QStringLiteral("row:") + view->objectName(), view->viewport(), first);
        }
        // The page's tabs by their captions (blanks as "_"), for a walk
        // that switches them.
        for (const QTabBar* bar : page->findChildren<QTabBar*>())
        {
            if (!bar->isVisibleTo(this))
                continue;
            for (int tab = 0; tab < bar->count(); ++tab)
                add(QStringLiteral("tab:") + bar->tabText(tab).replace(QLatin1Char(' '), QLatin1Char('_')), bar,
                    bar->tabRect(tab));
        }
        for (const QWidget* control : page->findChildren<QWidget*>())
        {
            if (!control->isVisibleTo(this) || !IsNamedControl(control, page))
                continue;
            add(QStringLiteral("control:") + control->objectName(), control, control->rect());
            add(QStringLiteral("shown:") + control->objectName(), control, shownPart(control));
            add(QStringLiteral("reachable:") + control->objectName(), control, reachablePart(control));
        }
        // The page's named editor views as far as they show, for a check
        // that they keep a size to work in.
        for (const QGraphicsView* view : page->findChildren<QGraphicsView*>())
        {
            if (!view->objectName().isEmpty() && view->isVisibleTo(this))
                add(QStringLiteral("view:") + view->objectName(), view, shownPart(view));
        }
    }
    // And the named buttons of the shown source-group dock, as far as its
    // scrolled areas show them, with the scroll bars of its settings panel.
    for (const SourceGroupsDockWidget* dock : findChildren<SourceGroupsDockWidget*>())
    {
        if (!dock->isVisible())
            continue;
        // Three-state switches (such as the main array's Beamcraft switch)
        // are buttons too.
        for (const QWidget* button : dock->findChildren<QWidget*>())
        {
            if (!qobject_cast<const QAbstractButton*>(button) && !qobject_cast<const TriStateButton*>(button))
                continue;
            if (button->objectName().isEmpty() || !button->isVisible())
                continue;
            const QRect shown = shownPart(button);
            if (shown.isEmpty())
                continue;
            add(QStringLiteral("dock:") + button->objectName(), button, shown);
            // A walk that clicks it once it takes clicks.
            if (!button->isEnabled())
                add(QStringLiteral("disabled:dock:") + button->objectName(), button, shown);
        }
        // The source list's rows in sight, by their place in the list, for a
        // walk that selects groups with clicks.
        if (const QTableView* list = dock->GetSourceTable(); list && list->model())
        {
            int column = 0;
            while (column < list->model()->columnCount() - 1 && list->isColumnHidden(column))
                ++column;
            for (int row = 0; row < list->model()->rowCount(); ++row)
            {
                const QRect place = list->visualRect(list->model()->index(row, column));
                if (place.isValid() && list->viewport()->rect().contains(place.center()))
                    add(QStringLiteral("dockrow:%1").arg(row), list->viewport(), place);
            }
        }
        if (const auto* settings = dock->findChild<DockWidget*>(QStringLiteral("sourceGroupSettingsDock")))
        {
            const QScrollArea* area = settings->GetScrollArea();
            for (const QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
            {
                if (bar->isVisible())
                    add(QStringLiteral("dock:settings")
                            + (bar->orientation() == Qt::Horizontal ? QStringLiteral("HorizontalScrollBar")
                                                                    : QStringLiteral("VerticalScrollBar")),
                        bar, bar->rect());
            }
        }
    }
    Logging::LogDebug(QStringLiteral("Control geometry: ") + entries.join(QLatin1Char(' ')), __FILE__, __LINE__);
}
