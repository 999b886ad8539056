/*
 * Builds and runs the venue editing page: element list, property and measurement panels, comment,
 * top and profile views, 3D preview and tool column. SetupUi makes the widgets once and ends with
 * a Reset; until then the reset handlers do nothing. A selection made in the list or a view goes
 * through StoreSelection, which refuses an unchanged one, and is then handed to the other parts.
 * Edits become steps on the shared m_undoStack. When the venue is replaced, ResetPage lets go of
 * the old elements at once, while the views' items are usually rebuilt in portions over later
 * event loop turns.
 */
#include "Venue/UI/VenueView.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Utility/UI/UiUtilities.h"

#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "SharedViews/UI/C3dPlotMappingViewWidget.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/Controller/NextTurn.h"
#include "Utility/UI/DockWidget.h"
#include "Utility/UI/ShownField.h"
#include "Utility/UI/TextEdit.h"
#include "Utility/UI/ViewTitle.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/UI/AbstractRoomObjectItem.h"
#include "Venue/UI/ArenaMeasurementWidget.h"
#include "Venue/UI/CurrentVenue.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/EditorSteps.h"
#include "Venue/UI/EditorToolsWidget.h"
#include "Venue/UI/MeasurementUnits.h"
#include "Venue/UI/MoveOriginCommand.h"
#include "Venue/UI/ObjectMultiSelectionCommand.h"
#include "Venue/UI/PlaneMeasurementWidget.h"
#include "Venue/UI/RoomEditorView.h"
#include "Venue/UI/RoomProfileView.h"
#include "Venue/UI/UnitLabel.h"
#include "Venue/UI/VenueElementTableView.h"
#include "Venue/UI/VenueElementsCommonEditor.h"
#include "ui_VenueView.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QUndoStack>
#include <QVBoxLayout>

namespace
{
// Settings keys in the order of the left splitter's panels. The constructor of the left area and
// the destructor both index them by panel position, so a panel moved in the splitter needs its key
// moved too.
const char* const PanelKeys[] = {"Elements", "Editor", "Comments"};
// Also the floor for heights read from the settings. It lies below CollapsedBelow, so a stored
// height of 12 is raised to 40 and the panel still opens collapsed.
constexpr int LeastPanelHeight = 40;
// The element list keeps this many whole rows on a small screen.
constexpr int LeastListedElements = 4;
// A panel lower than this is shown collapsed.
constexpr int CollapsedBelow = 45;

// Maps the settings field that has the focus to the part of the drawn item to highlight. Several
// fields share one part, as the back edge's position, width and height do; a field not listed
// gives ItemElementNone, which takes an earlier highlight away.
AbstractRoomObjectItem::ItemElement ItemElementOf(RoomSettingsWidget::FocusedElement focused)
{
    using Item = AbstractRoomObjectItem;
    switch (focused)
    {
    case RoomSettingsWidget::FocusedTrapezoidalP0:
    case RoomSettingsWidget::FocusedCircularP0:
    case RoomSettingsWidget::FocusedEllipsoidalP0:
        return Item::ItemElementP0;
    case RoomSettingsWidget::FocusedTrapezoidalFrontWidth:
        return Item::ItemElementFrontEdge;
    case RoomSettingsWidget::FocusedTrapezoidalBackX:
    case RoomSettingsWidget::FocusedTrapezoidalBackWidth:
    case RoomSettingsWidget::FocusedTrapezoidalBackHeight:
    case RoomSettingsWidget::FocusedCircularBackZ:
        return Item::ItemElementBackEdge;
    case RoomSettingsWidget::FocusedTrapezoidalP1:
    case RoomSettingsWidget::FocusedCircularP1:
    case RoomSettingsWidget::FocusedEllipsoidalP1:
    case RoomSettingsWidget::FocusedTriangularP1:
        return Item::ItemElementP1;
    case RoomSettingsWidget::FocusedTrapezoidalP2:
    case RoomSettingsWidget::FocusedCircularP2:
    case RoomSettingsWidget::FocusedEllipsoidalP2:
    case RoomSettingsWidget::FocusedTriangularP2:
        return Item::ItemElementP2;
    case RoomSettingsWidget::FocusedTrapezoidalP3:
    case RoomSettingsWidget::FocusedCircularP3:
    case RoomSettingsWidget::FocusedEllipsoidalP3:
    case RoomSettingsWidget::FocusedTriangularP3:
        return Item::ItemElementP3;
    case RoomSettingsWidget::FocusedTrapezoidalP4:
    case RoomSettingsWidget::FocusedCircularP4:
    case RoomSettingsWidget::FocusedEllipsoidalP4:
        return Item::ItemElementP4;
    default:
        return Item::ItemElementNone;
    }
}
} // namespace

VenueView::VenueView(ApplicationExtended_Interface* application, QWidget* parent) : QWidget(parent), m_app(application)
{
    m_undoStack = new QUndoStack(this);
    EditorParentCommand::KeepCancelledSteps(*m_undoStack);
    // Qt accepts a limit only while the stack is empty, so it is set before anything can be
    // pushed. With ten steps held, the eleventh push drops the oldest.
    m_undoStack->setUndoLimit(10);
    const Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    m_viewManager = project ? project->GetViewManager() : nullptr;
    if (ApplicationSignals* app = m_app ? m_app->GetSignals() : nullptr)
    {
        // Queued, so the slot runs from the event loop after the code that sent the signal has
        // returned. The application's reset below is connected without this and is normally
        // handled within the emit.
        connect(app, &ApplicationSignals::VenueReset, this, &VenueView::OnVenueReset, Qt::QueuedConnection);
        connect(app, &ApplicationSignals::ApplicationReset, this, &VenueView::OnResetNeeded);
    }
    ToolkitSettings::HearLook(this, &VenueView::OnDayModeChanged);
    // The project is known here by an interface, not as a QObject, so the cast and the look into
    // its meta-object come first. Without them the connection by signal name would fail at run
    // time for a project that lacks the signal.
    if (QObject* projectObject = m_app ? dynamic_cast<QObject*>(m_app->GetProject()) : nullptr)
        if (projectObject->metaObject()->indexOfSignal("MeasuringUnitsChanged()") >= 0)
            connect(projectObject, SIGNAL(MeasuringUnitsChanged()), this, SLOT(OnApplicationMeasuringUnitsChanged()));
    if (m_viewManager)
        connect(m_viewManager, &ViewManager::VenueCommentChanged, this, &VenueView::OnVenueCommentChanged);
}

VenueView::~VenueView()
{
    // A field that loses the focus finishes its edit: let it do so while
    // the page is whole, not from the widgets' teardown.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    // The tool panel and the views are child widgets and outlive this destructor's body and m_ui,
    // since the base class deletes them. Cut off here, they can no longer call slots that would
    // use the form or other members already gone.
    if (m_toolsPanel)
        disconnect(m_toolsPanel, nullptr, this, nullptr);
    if (m_ui)
        for (QObject* view : {static_cast<QObject*>(m_ui->gvRoom), static_cast<QObject*>(m_ui->gvRoomProfile)})
            disconnect(view, nullptr, this, nullptr);
    // Heights are stored only if the page has been shown. A splitter that was never laid out on
    // screen would otherwise overwrite the user's stored heights with ones nobody chose.
    if (m_shown && m_leftSplitter)
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("UI"));
        settings.beginGroup(QStringLiteral("Venue"));
        const QList<int> sizes = m_leftSplitter->sizes();
        for (int i = 0; i < 3 && i < sizes.size(); ++i)
            settings.setValue(QLatin1String(PanelKeys[i]), sizes.at(i));
    }
}

void VenueView::SetupUi()
{
    // A second call returns here, so the widgets, connections and event filter are made once.
    if (m_ui)
        return;
    QVBoxLayout* layout = ViewTitle::SetUpPage(
        this, tr("Venue"), tr("The venue's listening planes, obstacles and areas in top and profile view."));
    auto* content = new QWidget(this);
    m_ui = std::make_unique<Ui_venueViewClass>();
    m_ui->setupUi(content);
    layout->addWidget(content, 1);
    // The views and unit labels get the application, and the views the undo stack, before the
    // Reset at the end of this method gives them the venue.
    m_ui->gvRoom->SetApplication(m_app);
    m_ui->gvRoomProfile->SetApplication(m_app);
    m_ui->gvRoom->SetUndoStack(m_undoStack);
    m_ui->gvRoomProfile->SetUndoStack(m_undoStack);
    for (UnitLabel* label : {m_ui->ulTopViewHorizontal, m_ui->ulTopViewVertical, m_ui->ulProfileViewHorizontal,
             m_ui->ulProfileViewVertical})
        label->SetApplication(m_app);

    // The splitter takes over the form's left and middle frames: adding them to it gives them a
    // new parent and takes them out of the place the form gave them. Stretch goes to the middle
    // and right part when the window grows.
    m_horizontalSplitter = new QSplitter(Qt::Horizontal, content);
    m_horizontalSplitter->setObjectName(QStringLiteral("venueSplitter"));
    m_horizontalSplitter->setProperty("customStyle", QStringLiteral("splitterKelvonDefault"));
    m_ui->hboxLayout->addWidget(m_horizontalSplitter);
    m_horizontalSplitter->addWidget(m_ui->frmLeftArea);
    m_horizontalSplitter->addWidget(m_ui->frmMidAndRightArea);
    m_horizontalSplitter->setStretchFactor(1, 3);

    auto* middle = new QSplitter(Qt::Vertical, m_ui->frmMidArea);
    middle->setObjectName(QStringLiteral("venueViewsSplitter"));
    middle->setProperty("customStyle", QStringLiteral("splitterKelvonDefault"));
    m_ui->hboxLayoutMidArea->addWidget(middle);
    middle->addWidget(m_ui->frmTopView);
    middle->addWidget(m_ui->frmProfileView);
    middle->setStretchFactor(0, 2);
    middle->setStretchFactor(1, 1);
    m_ui->midAreaViews->hide();

    // Both areas must exist before the connections and the Reset below. The left area makes the
    // add actions that UpdateIcons walks through, and the right one makes the tool panel that
    // SetSelectedRoomObjectView and ResetPage talk to.
    CreateLeftArea();
    CreateRightArea();
    // Made after the form's views, the left area would come after them in
    // the walk by Tab; the views follow it, as they are read.
    UiUtilities::PlaceAfterInTabOrder(m_ui->frmLeftArea, {m_ui->frmMidAndRightArea});
    // The element table shows all its columns where the window has room;
    // on a small screen the left area gives way (its panels scroll
    // sideways) before the views go below the size they need to work in.
    m_horizontalSplitter->setSizes({m_ui->frmLeftArea->maximumWidth(), 1000});
    // The views take the width; the tool column keeps its own.
    m_ui->horizontalLayout->setStretch(0, 1);

    // The group makes the edit and preview buttons exclude each other and reports both through one
    // signal, so OnDisplayButtonClicked tells them apart by the button pointer.
    auto* displayButtons = new QButtonGroup(this);
    displayButtons->setExclusive(true);
    displayButtons->addButton(m_ui->pbVenuTabDisplayEdit);
    displayButtons->addButton(m_ui->pbVenuTabDisplayPreview);
    connect(displayButtons, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &VenueView::OnDisplayButtonClicked);

    m_preview3d = new C3dPlotMappingViewWidget(m_app, ViewPropertiesType::Venue, m_ui->frm3dPlotMapping);
    m_preview3d->setObjectName(QStringLiteral("venuePreview3d"));
    m_ui->verticalLayout_4->addWidget(m_preview3d);

    // The form was set up on the inner content widget, so its connection by slot names does not
    // look at this page. Slots named like on_gvRoom_Selected are therefore connected by hand here
    // and would stay silent without these lines.
    connect(m_ui->gvRoom, &AbstractRoomObjectView::Selected, this, &VenueView::on_gvRoom_Selected);
    connect(m_ui->gvRoomProfile, &AbstractRoomObjectView::Selected, this, &VenueView::on_gvRoomProfile_Selected);
    connect(m_ui->gvRoom, &AbstractRoomObjectView::MultiSelection, this, &VenueView::OnMultiSelection);
    connect(m_ui->gvRoomProfile, &AbstractRoomObjectView::MultiSelection, this, &VenueView::OnMultiSelection);
    connect(m_ui->gvRoom, &AbstractRoomObjectView::RoomObjectSelectionChanged, this,
        &VenueView::on_gvRoom_RoomObjectSelectionChanged);
    connect(m_ui->gvRoomProfile, &AbstractRoomObjectView::RoomObjectSelectionChanged, this,
        &VenueView::on_gvRoomProfile_RoomObjectSelectionChanged);
    connect(m_ui->pb3dPlotTopView, &QPushButton::clicked, this, &VenueView::on_pb3dPlotTopView_clicked);
    connect(m_ui->pb3dPlotEndView, &QPushButton::clicked, this, &VenueView::on_pb3dPlotEndView_clicked);
    connect(m_ui->pb3dPlotSideView, &QPushButton::clicked, this, &VenueView::on_pb3dPlotSideView_clicked);
    connect(m_ui->pb3dPlotIsoView, &QPushButton::clicked, this, &VenueView::on_pb3dPlotIsoView_clicked);

    for (AbstractRoomObjectView* view :
        {static_cast<AbstractRoomObjectView*>(m_ui->gvRoom), static_cast<AbstractRoomObjectView*>(m_ui->gvRoomProfile)})
        view->SetAutoScrollToNewItem(true);
    m_ui->gvRoom->SetHorizontalUnitLabel(m_ui->ulTopViewHorizontal);
    m_ui->gvRoom->SetVerticalUnitLabel(m_ui->ulTopViewVertical);
    m_ui->gvRoomProfile->SetHorizontalUnitLabel(m_ui->ulProfileViewHorizontal);
    m_ui->gvRoomProfile->SetVerticalUnitLabel(m_ui->ulProfileViewVertical);
    // The top view is the first target of the zoom buttons, before anything has been clicked.
    SetSelectedRoomObjectView(m_ui->gvRoom);
    UpdateIcons(ToolkitSettings::Current().IsDayMode());
    // The undo keys reach the page first from any of its widgets: a button
    // or field that has the focus (as the tool panel's Undo button after a
    // click, or the field the focus moves on to when that button is
    // disabled) would otherwise swallow them, and a view or the table
    // handling them as well as the page would take two steps for one key.
    qApp->installEventFilter(this);
    Reset();
}

void VenueView::CreateLeftArea()
{
    // Builds the three stacked panels from top to bottom, then limits the area's width and
    // restores the stored heights. The heights come last because they need the panels in the
    // splitter and its size hint.
    m_leftSplitter = new QSplitter(Qt::Vertical, m_ui->frmLeftArea);
    m_leftSplitter->setObjectName(QStringLiteral("venueLeftSplitter"));
    m_leftSplitter->setProperty("customStyle", QStringLiteral("splitterKelvonDefault"));

    m_elementsDock =
        new DockWidget(m_app, m_leftSplitter, DockWidget::Dock, false, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded);
    m_elementsDock->setObjectName(QStringLiteral("venueElementsDock"));
    m_elementsDock->SetTitle(tr("All elements"));
    m_elementsDock->setMinimumHeight(38);
    // The header's menus come before the list in the walk by Tab, as they
    // are read: made first, they come first in the focus chain.
    CreateAddPlaneActions();
    m_elementsDock->AddMenu(tr("Add"), QIcon(QStringLiteral(":/Resources/kelvonOptionAdd_day.svg")),
        QIcon(QStringLiteral(":/Resources/kelvonOptionAdd.svg")), GetAddActions());
    // The main window's venue commands; the page sits in that window.
    QWidget* window = m_app ? m_app->GetMainWindow() : nullptr;
    // Without a main window from the application, the window around this page is searched for the
    // venue actions. A page that is its own top window has none around it, and the Venue menu is
    // then left out.
    if (!window && this->window() != this)
        window = this->window();
    if (window)
    {
        QList<QAction*> venueActions;
        for (const char* name :
            {"actionExportVenueToFile", "actionImportVenueFromFile", "actionImportVenueFromVenueDatabase"})
            if (auto* action = window->findChild<QAction*>(QLatin1String(name)))
                venueActions << action;
        if (!venueActions.isEmpty())
            m_elementsDock->AddMenu(tr("Venue"), QIcon(QStringLiteral(":/Resources/kelvonOptionMore_day.svg")),
                QIcon(QStringLiteral(":/Resources/kelvonOptionMore.svg")), venueActions);
        // The button AddMenu made is found again by its menu: it is the one whose menu holds the
        // last venue action. The object name lets other code find it.
        for (QPushButton* button : m_elementsDock->findChildren<QPushButton*>())
            if (button->menu() && button->menu()->actions().contains(venueActions.last()))
                button->setObjectName(QStringLiteral("pbVenueMenu"));
    }
    auto* elementsFrame = new QFrame(m_elementsDock);
    elementsFrame->setProperty("customStyle", QStringLiteral("frameKelvonViewContent"));
    auto* elementsLayout = new QVBoxLayout(elementsFrame);
    elementsLayout->setContentsMargins(0, 0, 0, 0);
    elementsLayout->setSpacing(5);
    m_commonEditor = new VenueElementsCommonEditor(m_app, *m_undoStack, elementsFrame);
    m_commonEditor->setObjectName(QStringLiteral("venueElementsCommonEditor"));
    // An empty selection puts the row in its disabled state from the start.
    m_commonEditor->SetRoomObjects({});
    m_elementTable = new VenueElementTableView(m_app, *m_undoStack, elementsFrame);
    m_elementTable->setObjectName(QStringLiteral("tvVenueElements"));
    elementsLayout->addWidget(m_commonEditor);
    elementsLayout->addWidget(m_elementTable, 1);
    m_elementsDock->SetContent(elementsFrame);
    // As the views keep room to work in, the list keeps a few rows where
    // the screen is low: the panels below it give way and scroll. Where the
    // window is narrow the panel scrolls sideways, and its scroll bar takes
    // from the list's height.
    m_elementTable->ensurePolished();
    // Header, four rows and the frame above and below. With a header of 24 pixels, rows of 20 and
    // a frame of 1 this makes 24 + 80 + 2 = 106. The table is polished first so that the style's
    // sizes are already in effect.
    m_elementTable->setMinimumHeight(m_elementTable->horizontalHeader()->sizeHint().height()
        + LeastListedElements * m_elementTable->verticalHeader()->defaultSectionSize()
        + 2 * m_elementTable->frameWidth());
    constexpr int HeaderLine = 1;
    m_elementsDock->setMinimumHeight(m_elementsDock->minimumSizeHint().height() + HeaderLine
        + elementsFrame->minimumSizeHint().height() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    connect(m_elementTable, &VenueElementTableView::SelectAllAsked, this, &VenueView::SelectAll);
    // Selection changes caused by the page itself, while it refills the table or selects rows in
    // it, arrive here too. The m_fillingList flag drops them; otherwise a refill that empties the
    // table's selection would be stored as the user's choice.
    connect(m_elementTable, &VenueElementTableView::MultiSelection, this, [this](const QList<RoomObject*>& elements) {
        if (!m_fillingList)
            OnVenueObjectListRoomObjectSelectionChanged(elements);
    });

    m_editorDock =
        new DockWidget(m_app, m_leftSplitter, DockWidget::Dock, true, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAsNeeded);
    m_editorDock->setObjectName(QStringLiteral("venueEditorDock"));
    m_editorDock->SetTitle(tr("Selected elements / Measurements"));
    m_editorDock->setMinimumHeight(LeastPanelHeight);
    auto* tabFrame = new QFrame(m_editorDock);
    tabFrame->setProperty("customStyle", QStringLiteral("frameKelvonViewContent"));
    auto* tabLayout = new QHBoxLayout(tabFrame);
    tabLayout->setContentsMargins(0, 6, 0, 0);
    auto* tabs = new QTabWidget(tabFrame);
    tabs->setProperty("customStyle", QStringLiteral("tabWidgetKelvonDefaultNoBorder"));
    tabs->tabBar()->setObjectName(QStringLiteral("tbVenueEditorTabs"));
    m_roomSettings = new RoomSettingsWidget(m_app, *m_undoStack, tabs);
    tabs->addTab(m_roomSettings, tr("Selected elements"));
    m_planeMeasurement = new PlaneMeasurementWidget(m_app, *m_undoStack, tabs);
    m_planeMeasurement->setObjectName(QStringLiteral("venuePlaneMeasurement"));
    tabs->addTab(m_planeMeasurement, tr("Measurements - Plane"));
    m_arenaMeasurement = new ArenaMeasurementWidget(m_app, *m_undoStack, tabs);
    m_arenaMeasurement->setObjectName(QStringLiteral("venueArenaMeasurement"));
    tabs->addTab(m_arenaMeasurement, tr("Measurements - Arena"));
    tabLayout->addWidget(tabs);
    m_editorDock->SetContent(tabFrame);
    connect(m_roomSettings, &RoomSettingsWidget::FocusedElementChanged, this,
        &VenueView::OnRoomSettingsFocusedElementChanged);

    m_commentsDock =
        new DockWidget(m_app, m_leftSplitter, DockWidget::Dock, true, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAsNeeded);
    m_commentsDock->setObjectName(QStringLiteral("venueCommentsDock"));
    m_commentsDock->SetTitle(tr("Comments"));
    m_commentsDock->setMinimumHeight(LeastPanelHeight);
    m_commentsEdit = new TextEdit(m_commentsDock);
    ShownField::Follow(m_commentsEdit);
    m_commentsEdit->setObjectName(QStringLiteral("teVenueComments"));
    m_commentsEdit->setProperty("customStyle", QStringLiteral("textEditKelvonProjectComment"));
    m_commentsEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_commentsEdit->setAcceptRichText(false);
    m_commentsDock->SetContent(m_commentsEdit);

    // Sets the final order from top to bottom, even though the panels already have the splitter as
    // parent: adding a widget that is already inside moves it to the end. The order has to match
    // PanelKeys and the panels array below.
    m_leftSplitter->addWidget(m_elementsDock);
    m_leftSplitter->addWidget(m_editorDock);
    m_leftSplitter->addWidget(m_commentsDock);
    connect(m_editorDock, &DockWidget::CollapsedChanged, this, &VenueView::OnDockWidgetCollapsedChanged);
    connect(m_commentsDock, &DockWidget::CollapsedChanged, this, &VenueView::OnDockWidgetCollapsedChanged);
    connect(m_commentsEdit, &QTextEdit::textChanged, this, &VenueView::OnCommentsTextEditChanged);
    connect(m_leftSplitter, &QSplitter::splitterMoved, this, &VenueView::OnSplitterMoved);

    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The left area may become as wide as the wider of the table and the tab frame, plus room for
    // a scroll bar. SetupUi uses this maximum as the area's starting width.
    m_ui->frmLeftArea->setMaximumWidth(
        scrollBar + std::max(m_elementTable->minimumWidth(), tabFrame->sizeHint().width()) + 3);
    m_ui->hboxLayoutLeftArea->insertWidget(0, m_leftSplitter);

    // The default heights are shares of this hint in whole tenths. For 507 the tenth is 50, so the
    // panels get 150, 300 and 50, and the splitter spreads what is missing when the sizes are set.
    const int h = m_leftSplitter->sizeHint().height();
    // A splitter not yet laid out would squeeze the list into its few
    // pixels and lose the shares.
    m_leftSplitter->resize(m_leftSplitter->sizeHint());
    // The settings of the selected elements take the most room: a plane's
    // page is a dozen rows, the element list of a venue a few, the comment
    // a line or two.
    const int defaults[] = {3 * (h / 10), 6 * (h / 10), h / 10};
    DockWidget* panels[] = {m_elementsDock, m_editorDock, m_commentsDock};
    QSettings settings;
    settings.beginGroup(QStringLiteral("UI"));
    settings.beginGroup(QStringLiteral("Venue"));
    QList<int> sizes;
    for (int i = 0; i < 3; ++i)
    {
        // A missing key gives the panel's default share, and a value that is not a number reads as
        // 0 and is raised to the minimum.
        const int value = std::max(LeastPanelHeight, settings.value(QLatin1String(PanelKeys[i]), defaults[i]).toInt());
        sizes << value;
        if (value < CollapsedBelow)
        {
            // Blocked so that OnDockWidgetCollapsedChanged does not start to share out heights
            // while the list of sizes is still being put together.
            const bool blocked = panels[i]->blockSignals(true);
            panels[i]->SetCollapsed(true);
            panels[i]->blockSignals(blocked);
        }
    }
    m_leftSplitter->setSizes(sizes);
}

void VenueView::CreateAddPlaneActions()
{
    // Makes one action owned by the page, gives it an object name and connects it to the given
    // slot. The callers keep the pointer in a member, since both the Add menu and UpdateIcons need
    // it.
    const auto make = [this](const QString& text, const char* name, void (VenueView::*slot)()) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_actionAddTriangularPlane =
        make(tr("&Triangular"), "actionAddTriangularPlane", &VenueView::OnActionAddTriangularPlaneTriggered);
    m_actionAddTrapezoidalPlane =
        make(tr("&Quadrangular"), "actionAddTrapezoidalPlane", &VenueView::OnActionAddTrapezoidalPlaneTriggered);
    m_actionAddCircularPlane =
        make(tr("&Arc segment"), "actionAddCircularPlane", &VenueView::OnActionAddCircularPlaneTriggered);
    m_actionAddEllipsoidalPlane =
        make(tr("&Superelliptic"), "actionAddEllipsoidalPlane", &VenueView::OnActionAddEllipsoidalPlaneTriggered);
    m_actionAddCuboid = make(tr("&Cuboid"), "actionAddCuboid", &VenueView::OnActionAddCuboidTriggered);
}

QList<QAction*> VenueView::GetAddActions() const
{
    // The order is that of the menu and must match the icon names in UpdateIcons, which are paired
    // with the actions by position.
    return {m_actionAddTriangularPlane, m_actionAddTrapezoidalPlane, m_actionAddCircularPlane,
        m_actionAddEllipsoidalPlane, m_actionAddCuboid};
}

void VenueView::AddElement(int kind)
{
    // The kind travels as a plain int and is cast back to the venue's type enum here. The step
    // acts on the venue that is current at the time of the call, not one remembered from an
    // earlier reset.
    PushCreateStep(*m_undoStack, CurrentVenue(m_app), m_app, static_cast<kelvon::Venue::RoomObjectType>(kind));
}

void VenueView::OnActionAddTriangularPlaneTriggered()
{
    AddElement(kelvon::Venue::Triangular);
}

void VenueView::OnActionAddTrapezoidalPlaneTriggered()
{
    AddElement(kelvon::Venue::Trapezoidal);
}

void VenueView::OnActionAddCircularPlaneTriggered()
{
    AddElement(kelvon::Venue::Circular);
}

void VenueView::OnActionAddEllipsoidalPlaneTriggered()
{
    AddElement(kelvon::Venue::Ellipsoidal);
}

void VenueView::OnActionAddCuboidTriggered()
{
    AddElement(kelvon::Venue::Cuboid);
}

bool VenueView::MoveOrigin(const Point& offset)
{
    // Returns false when there is no venue or the move is refused, and then nothing has been
    // pushed. The caller clears the offset field only on true.
    const Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    VenueManager* venue = project ? project->GetVenueManager() : nullptr;
    SourceGroupsManager* sourceGroups = project ? project->GetSourceGroupsManager() : nullptr;
    if (!venue)
        return false;
    // A move sideways, along y, can break the symmetry of source groups, so their manager is asked
    // first and may refuse. Offsets in x and z alone skip the question, as does a project without
    // a source groups manager.
    if (offset.y() != 0.0 && sourceGroups && !sourceGroups->SymmetryCheckOnMoveOriginRequest())
        return false;
    // The command gets the offset with its signs turned: for an origin moved by (2, 0, -1) it is
    // given (-2, 0, 1).
    m_undoStack->push(new MoveOriginCommand(Point(-offset.x(), -offset.y(), -offset.z()), venue, sourceGroups));
    return true;
}

void VenueView::CreateRightArea()
{
    // The editor's tool column: its zoom requests act on the view clicked
    // last (or on the 3D preview).
    m_toolsPanel = new EditorToolsWidget(m_app, *m_undoStack, m_ui->frmRightArea);
    m_toolsPanel->setObjectName(QStringLiteral("venueToolsPanel"));
    m_ui->hboxLayoutRightArea->addWidget(m_toolsPanel);
    connect(m_toolsPanel, &EditorToolsWidget::ZoomInClicked, this, &VenueView::OnZoomInClicked);
    connect(m_toolsPanel, &EditorToolsWidget::ZoomOutClicked, this, &VenueView::OnZoomOutClicked);
    // The offset being edited is passed to both views when the editing ends, so that they show the
    // same pending origin. Nothing in the venue changes until the button is clicked.
    connect(m_toolsPanel, &EditorToolsWidget::MoveOriginEditingFinished, this, [this]() {
        m_ui->gvRoom->SetMoveOrigin(m_toolsPanel->GetMoveOrigin());
        m_ui->gvRoomProfile->SetMoveOrigin(m_toolsPanel->GetMoveOrigin());
    });
    connect(m_toolsPanel, &EditorToolsWidget::MoveOriginButtonClicked, this, &VenueView::OnMoveOriginButtonClicked);
}

void VenueView::OnMoveOriginButtonClicked()
{
    // The pending offset becomes one undo step; a refused move keeps it
    // in the field.
    if (MoveOrigin(m_toolsPanel->GetMoveOrigin()))
        m_toolsPanel->ResetMoveOrigin();
}

void VenueView::Update()
{
    UpdateIcons(ToolkitSettings::Current().IsDayMode());
}

void VenueView::UpdateIcons(bool dayMode)
{
    if (!m_ui)
        return;
    // One name for each add action, in the order of GetAddActions. An action added there needs a
    // name here as well, or the loop below reads past the end of this array.
    const char* const addIcons[] = {"kelvonVenueTriangle", "kelvonVenueQuadrangular", "kelvonVenueArcSegment",
        "kelvonVenueSuperelliptic", "kelvonVenueObstacle"};
    const QList<QAction*> addActions = GetAddActions();
    for (int i = 0; i < addActions.size(); ++i)
    {
        if (!addActions.at(i))
            continue;
        const QString base = QStringLiteral(":/Resources/") + QLatin1String(addIcons[i]);
        const QString suffix = dayMode ? QStringLiteral("_day.svg") : QStringLiteral(".svg");
        QIcon icon;
        // File names are put together from base, state and mode: the disabled triangle in day mode
        // is kelvonVenueTriangleDisabled_day.svg. Files that do not exist are skipped, and without
        // a disabled one Qt derives the greyed picture from the normal icon.
        if (QFile::exists(base + suffix))
            icon.addFile(base + suffix);
        if (QFile::exists(base + QStringLiteral("Disabled") + suffix))
            icon.addFile(base + QStringLiteral("Disabled") + suffix, QSize(), QIcon::Disabled);
        addActions.at(i)->setIcon(icon);
    }
    m_ui->lbl3dPlotViewIcon->setPixmap(QPixmap(dayMode ? QStringLiteral(":/Resources/kelvonLegendPerspective_day.svg")
                                                       : QStringLiteral(":/Resources/kelvonLegendPerspective.svg")));
}

void VenueView::Activate(QList<int> sizes)
{
    // An empty list or a first size of 0 is ignored, so sizes from a splitter that was not laid
    // out, or whose left part was closed, do not hide the left area here.
    if (m_horizontalSplitter && !sizes.isEmpty() && sizes.first() > 0)
        m_horizontalSplitter->setSizes(sizes);
}

QList<int> VenueView::GetHorizontalSplitterSizes() const
{
    return m_horizontalSplitter ? m_horizontalSplitter->sizes() : QList<int>();
}

void VenueView::Reset()
{
    if (!m_ui)
        return;
    // The page lets go of the old selection and steps before the views take the venue. This is the
    // variant that does all of it within the call; the signal handlers use ResetViewsLater for the
    // second half.
    ResetPage();
    ResetViews();
}

void VenueView::ResetPage()
{
    VenueManager* venue = CurrentVenue(m_app);
    // The selection goes first, before any part gets the new venue, so that no later call in this
    // method can hand on elements of the old one.
    KeepSelection({});
    m_toolsPanel->SetVenueManager(venue);
    m_toolsPanel->SetSelectedRoomObjects({});
    m_commonEditor->SetRoomObjects({});
    // Steps made for the old venue must not be undone on the new one.
    m_undoStack->clear();
    if (m_viewManager)
        m_viewManager->SetShowSolid(ViewPropertiesType::Venue, true);
    if (venue)
    {
        // This method runs again on each reset, often with the same venue. Unique connections keep
        // one signal from calling a slot twice; they work because the slots are member functions,
        // which a lambda would not allow.
        connect(venue, &VenueManager::RoomSettingsChanged, this, &VenueView::FillElementList, Qt::UniqueConnection);
        connect(venue, &VenueManager::RoomObjectNameChanged, this, &VenueView::FillElementList, Qt::UniqueConnection);
        connect(
            venue, &VenueManager::RoomObjectsAboutToBeCleared, this, &VenueView::ForgetSelection, Qt::UniqueConnection);
        connect(venue, &VenueManager::RoomObjectAboutToBeDeleted, this, &VenueView::OnRoomObjectAboutToBeDeleted,
            Qt::UniqueConnection);
        // Both slots run at the end of a change of many elements, in the order connected: first
        // the tools get the selection that is left, then the list is filled once, having skipped
        // the signals during the change.
        connect(venue, &VenueManager::ChangesFinished, this, &VenueView::OnVenueChangesFinished, Qt::UniqueConnection);
        connect(venue, &VenueManager::ChangesFinished, this, &VenueView::FillElementList, Qt::UniqueConnection);
    }
    // Giving the table a venue may change its selection. The flag keeps that from being stored,
    // and FillElementList afterwards selects the rows of the stored selection, which is empty at
    // this point.
    m_fillingList = true;
    m_elementTable->SetVenueManager(venue);
    m_fillingList = false;
    FillElementList();
    m_roomSettings->SetSelectedRoomObjects({});
    m_planeMeasurement->SetVenueManager(venue);
    m_arenaMeasurement->SetVenueManager(venue);
    // Shown only when it differs from what the field already holds, so an unchanged comment leaves
    // the field alone.
    if (m_viewManager && ShownField::Taken(m_commentsEdit) != m_viewManager->GetVenueComment())
        ShownField::Show(m_commentsEdit, m_viewManager->GetVenueComment());
}

void VenueView::ResetViews()
{
    TakeVenueInView(/*profile=*/false);
    TakeVenueInView(/*profile=*/true);
    FitViews();
}

void VenueView::TakeVenueInView(bool profile)
{
    // The items of either view are its long part.
    if (profile)
        m_ui->gvRoomProfile->SetVenueManager(CurrentVenue(m_app));
    else
        m_ui->gvRoom->SetVenueManager(CurrentVenue(m_app));
}

void VenueView::FitViews()
{
    // Ends a reset in portions, whether it has just finished or a direct Reset has overtaken it. A
    // turn still waiting finds m_viewsResetPending false and returns without touching the views.
    m_viewsResetPending = false;
    m_viewsLeftToReset = 0;
    m_viewTaken = false;
    // The top view's default view follows the profile view's reset.
    m_ui->gvRoom->Reset();
    m_ui->gvRoomProfile->Reset();
    m_ui->gvRoom->SetDefaultView();
    m_ui->gvRoomProfile->SetDefaultView();
    // Elements selected in the list while the views waited for their turn.
    if (!m_selectedRoomObjects.isEmpty())
    {
        m_ui->gvRoom->SetSelectedRoomObjects(m_selectedRoomObjects);
        m_ui->gvRoomProfile->SetSelectedRoomObjects(m_selectedRoomObjects);
    }
}

void VenueView::ResetNextViewLater()
{
    NextTurn::Run(this, [this] {
        // A direct Reset may have filled the views since this turn was asked for; then there is
        // nothing left to do.
        if (!m_viewsResetPending)
            return;
        // Each view's items take turns of their own, a part of the venue
        // each: for a venue of thousands of elements either view's items
        // took more than a turn may.
        const bool profile = m_viewsLeftToReset == 1;
        // The counter picks the view: at 2 the top view is worked on, at 1 the profile view.
        // FitViews sets it to 0 when both are done.
        AbstractRoomObjectView* view = profile ? static_cast<AbstractRoomObjectView*>(m_ui->gvRoomProfile)
                                               : static_cast<AbstractRoomObjectView*>(m_ui->gvRoom);
        // The venue is taken once for each view, at its first portion. Later turns go on with
        // MakeItems where the last one stopped; taking the venue again would start the view over.
        if (!m_viewTaken)
        {
            view->TakeVenue(CurrentVenue(m_app));
            m_viewTaken = true;
        }
        // False means that elements are left, so another turn is asked for and the same view goes
        // on there. The event loop handles input and painting in between.
        if (!view->MakeItems(AbstractRoomObjectView::ElementsPerTurn))
        {
            ResetNextViewLater();
            return;
        }
        // Cleared between the views so that the profile view takes the venue in its own first
        // turn.
        m_viewTaken = false;
        if (!profile)
        {
            m_viewsLeftToReset = 1;
            ResetNextViewLater();
            return;
        }
        FitViews();
    });
}

void VenueView::OnVenueReset()
{
    if (!m_ui)
        return;
    // What points at the old elements lets go at once. The two views'
    // items for a venue of thousands of elements take about a quarter of a
    // second, and the paint of them as much: in a turn of their own, not
    // in the import's, whose progress window would run them within it.
    // Their scenes hold no old element's item meanwhile.
    ResetPage();
    ResetViewsLater();
}

void VenueView::ResetViewsLater()
{
    // The views let go of their items and of the venue in this turn, so
    // that nothing of theirs points at a venue or an element that may go
    // before the later turn; that turn takes the venue current then, once
    // however many resets came before it.
    m_ui->gvRoom->SetVenueManager(nullptr);
    m_ui->gvRoomProfile->SetVenueManager(nullptr);
    // However far a reset under way got, both views begin again.
    m_viewsLeftToReset = 2;
    m_viewTaken = false;
    // A turn is already waiting and will read the values set above, so it starts over with the top
    // view. Asking for another would leave two chains of turns working on the same views.
    if (m_viewsResetPending)
        return;
    m_viewsResetPending = true;
    ResetNextViewLater();
}

void VenueView::FillElementList()
{
    // The project may report changes before SetupUi has made the table.
    if (!m_elementTable)
        return;
    // A change of many elements fills it once, at its end, and a step in
    // parts at its last part's end.
    if (const VenueManager* venue = CurrentVenue(m_app); venue && (venue->IsChanging() || venue->IsBetweenParts()))
        return;
    m_fillingList = true;
    m_elementTable->UpdateRoomObjects();
    m_fillingList = false;
    // The refill can lose the table's selection, so its rows are selected again from the stored
    // list. The flag was down only between the two steps, not during either, so neither is taken
    // for a user's choice.
    SelectListRows(m_selectedRoomObjects);
}

void VenueView::ForgetSelection()
{
    // Runs before the venue clears its elements. The stored list is emptied first, then the parts
    // that hold a copy of it, so that none of them keeps a pointer to an element about to go.
    KeepSelection({});
    m_toolsPanel->SetSelectedRoomObjects({});
    m_commonEditor->SetRoomObjects({});
    m_roomSettings->SetSelectedRoomObjects({});
    SelectListRows({});
}

void VenueView::SelectListRows(const QList<RoomObject*>& elements)
{
    if (!m_elementTable)
        return;
    // Selecting rows makes the table report a selection; while the flag is up the page ignores it
    // and does not hand it round again.
    m_fillingList = true;
    m_elementTable->SelectRowsOfRoomObjects(elements);
    m_fillingList = false;
}

void VenueView::SetSelectedRoomObjectView(AbstractRoomObjectView* view)
{
    m_selectedView = view;
    // Clicking a view takes the zoom buttons away from the 3D preview.
    m_previewSelected = false;
    if (m_toolsPanel)
        m_toolsPanel->SetSelectedRoomObjectView(view);
}

QSplitter* VenueView::GetSplitter() const
{
    return m_horizontalSplitter;
}

QSplitter* VenueView::GetLeftSplitter() const
{
    return m_leftSplitter;
}

QUndoStack* VenueView::GetUndoStack() const
{
    return m_undoStack;
}

QList<RoomObject*> VenueView::GetSelectedRoomObjects() const
{
    return m_selectedRoomObjects;
}

QStringList VenueView::GetElementNames() const
{
    QStringList names;
    if (m_elementTable)
        for (const RoomObject* element : m_elementTable->GetRoomObjects())
            names << element->GetName();
    return names;
}

void VenueView::OnResetNeeded()
{
    // A project opened, read or replaced: as after an import, the views
    // build the venue's items in a later turn than the read's.
    if (!m_ui)
        return;
    // The panels drop the old elements now, and the views follow in later turns.
    ResetPage();
    ResetViewsLater();
}

void VenueView::OnApplicationMeasuringUnitsChanged()
{
    if (!m_ui)
        return;
    const bool metric = ToolkitSettings::Current().GetMeasuringUnits() == Units::Metric;
    for (UnitLabel* label : {m_ui->ulTopViewHorizontal, m_ui->ulTopViewVertical, m_ui->ulProfileViewHorizontal,
             m_ui->ulProfileViewVertical})
        label->UpdateWidgetToMeasuringSystem(metric);
    m_roomSettings->UpdateWidgetToMeasuringSystem(metric);
    m_toolsPanel->UpdateParameters();
}

bool VenueView::StoreSelection(const QList<RoomObject*>& elements)
{
    // This test ends the echo between the parts: a view that is handed a selection and reports it
    // back finds it already stored, and its slot stops. The order counts, so the same two elements
    // the other way round are a new selection.
    if (elements == m_selectedRoomObjects)
        return false;
    KeepSelection(elements);
    if (m_toolsPanel)
        m_toolsPanel->SetSelectedRoomObjects(elements);
    if (m_commonEditor)
        m_commonEditor->SetRoomObjects(elements);
    return true;
}

void VenueView::KeepSelection(const QList<RoomObject*>& elements)
{
    // The set holds the same elements as the list and is there for the quick test on deletion, so
    // both must change together. The tools' mark is cleared too, as the callers tell the tools the
    // new selection themselves.
    m_selectedRoomObjects = elements;
    m_toolsSelectionBehind = false;
    m_selectedSet.clear();
    for (const RoomObject* element : elements)
        m_selectedSet.insert(element);
}

void VenueView::OnRoomObjectAboutToBeDeleted(RoomObject* element)
{
    // Taking the element out of the set also tells whether it was selected. For one that was not,
    // the list is not searched, which matters when thousands of elements are deleted.
    if (!m_selectedSet.remove(element))
        return;
    // A deleted selection goes mostly in its own order: each is found at
    // the front.
    m_selectedRoomObjects.removeOne(element);
    // The tools act on the selection too; many elements that go in one
    // change tell them once, at its end (each telling shares the list,
    // which the next removal would copy).
    if (const VenueManager* venue = CurrentVenue(m_app); venue && venue->IsChanging())
        m_toolsSelectionBehind = true;
    else
        TellToolsTheSelection();
}

void VenueView::TellToolsTheSelection()
{
    // The mark is cleared before the tools are told, so the end of a change does not tell them a
    // second time.
    m_toolsSelectionBehind = false;
    if (m_toolsPanel)
        m_toolsPanel->SetSelectedRoomObjects(m_selectedRoomObjects);
}

void VenueView::OnVenueChangesFinished()
{
    if (m_toolsSelectionBehind)
        TellToolsTheSelection();
}

void VenueView::OnVenueObjectListRoomObjectSelectionChanged(const QList<RoomObject*>& elements)
{
    // The table made this selection, so its rows are not selected again; the views and the
    // settings follow. The two view slots below do select the rows, and leave out the view that
    // reported.
    if (!StoreSelection(elements))
        return;
    m_ui->gvRoom->SetSelectedRoomObjects(elements);
    m_ui->gvRoomProfile->SetSelectedRoomObjects(elements);
    m_roomSettings->SetSelectedRoomObjects(elements);
}

void VenueView::OnRoomSettingsFocusedElementChanged(RoomSettingsWidget::FocusedElement focused)
{
    const AbstractRoomObjectItem::ItemElement element = ItemElementOf(focused);
    for (const RoomObject* selected : m_selectedRoomObjects)
    {
        AbstractRoomObjectItem* top = m_ui->gvRoom->GetRoomObjectItem(*selected);
        AbstractRoomObjectItem* profile = m_ui->gvRoomProfile->GetRoomObjectItem(*selected);
        // An element without an item in one of the views ends the walk. This is the case while the
        // views still wait for their items after a reset.
        if (!top || !profile)
            return;
        top->SetHighlightedItemElement(element);
        profile->SetHighlightedItemElement(element);
    }
}

void VenueView::on_gvRoom_RoomObjectSelectionChanged(const QList<RoomObject*>& elements)
{
    // While the view blocks its selection, its reports are not taken as the user's. The unchanged
    // selection is refused after that, and the other view, the settings and the list get the new
    // one.
    if (m_ui->gvRoom->GetBlockSelection() || !StoreSelection(elements))
        return;
    m_ui->gvRoomProfile->SetSelectedRoomObjects(elements);
    m_roomSettings->SetSelectedRoomObjects(elements);
    SelectListRows(elements);
}

void VenueView::on_gvRoom_Selected()
{
    SetSelectedRoomObjectView(m_ui->gvRoom);
}

void VenueView::OnPreviewViewSelected()
{
    m_previewSelected = true;
}

void VenueView::on_gvRoomProfile_RoomObjectSelectionChanged(const QList<RoomObject*>& elements)
{
    if (m_ui->gvRoomProfile->GetBlockSelection() || !StoreSelection(elements))
        return;
    m_ui->gvRoom->SetSelectedRoomObjects(elements);
    m_roomSettings->SetSelectedRoomObjects(elements);
    SelectListRows(elements);
}

void VenueView::on_gvRoomProfile_Selected()
{
    SetSelectedRoomObjectView(m_ui->gvRoomProfile);
}

void VenueView::SetPreviewDirection(int direction)
{
    if (!m_viewManager)
        return;
    // The direction arrives as an int from the four button slots and is cast back to the
    // application's enum. It applies to the venue page's 3D view alone.
    m_viewManager->SetViewDirection(ViewPropertiesType::Venue, ApplicationExtended_Interface::ViewDirection(direction));
    m_viewManager->ResetView(ViewPropertiesType::Venue);
}

void VenueView::on_pb3dPlotTopView_clicked()
{
    SetPreviewDirection(ApplicationExtended_Interface::Top);
}

void VenueView::on_pb3dPlotEndView_clicked()
{
    SetPreviewDirection(ApplicationExtended_Interface::End);
}

void VenueView::on_pb3dPlotSideView_clicked()
{
    SetPreviewDirection(ApplicationExtended_Interface::Side);
}

void VenueView::on_pb3dPlotIsoView_clicked()
{
    SetPreviewDirection(ApplicationExtended_Interface::Iso);
}

void VenueView::OnCommentsTextEditChanged()
{
    if (!m_viewManager || !m_commentsEdit)
        return;
    const QString text = ShownField::Taken(m_commentsEdit);
    // A comment shown by the page itself also changes the text and comes through here. As it
    // equals the stored one, it returns, so that opening a project does not mark it as changed.
    if (text == m_viewManager->GetVenueComment())
        return;
    m_viewManager->SetVenueComment(text);
    if (m_app)
        m_app->SetChanged(true);
}

void VenueView::OnDisplayButtonClicked(QAbstractButton* button)
{
    if (button == m_ui->pbVenuTabDisplayEdit)
    {
        m_ui->topViewStackedWidget->setCurrentIndex(0);
        // Going back to the edit page makes the top view the zoom target again, even if the
        // profile view had been the one before the preview.
        SetSelectedRoomObjectView(m_ui->gvRoom);
    }
    else
    {
        m_ui->topViewStackedWidget->setCurrentIndex(1);
        m_previewSelected = true;
    }
    m_preview3d->Update();
    update();
}

void VenueView::OnDockWidgetCollapsedChanged(bool collapsed, QSize size)
{
    // Both lower panels share this slot, and the sender tells which one was collapsed or opened.
    // It is null when the method is called directly, and then nothing is moved.
    auto* sender = qobject_cast<QWidget*>(QObject::sender());
    if (!m_leftSplitter || !sender)
        return;
    QList<int> candidates;
    for (int i = 0; i < m_leftSplitter->count(); ++i)
    {
        QWidget* child = m_leftSplitter->widget(i);
        if (child == sender || !child->isVisible())
            continue;
        auto* dock = qobject_cast<DockWidget*>(child);
        // Candidates are the visible panels still open, as they can take or give height. A
        // collapsed panel must keep its low height, and with no open one left the sizes stay as
        // they are.
        if ((dock && !dock->IsCollapsed()) || (!dock && child->height() >= 41))
            candidates << i;
    }
    if (candidates.isEmpty())
        return;
    std::sort(candidates.begin(), candidates.end(),
        [this](int a, int b) { return m_leftSplitter->widget(a)->y() < m_leftSplitter->widget(b)->y(); });
    // What the sender gives up or takes back, so that the splitter's total
    // stays and the open panels change by equal parts (the last one takes
    // the remainder).
    QList<int> sizes = m_leftSplitter->sizes();
    const int own = m_leftSplitter->indexOf(sender);
    if (own < 0)
        return;
    // A collapsing panel shrinks to its least height, and one that opens gets the height it
    // reported with the signal.
    const int target =
        collapsed ? std::max(sender->minimumHeight(), sender->minimumSizeHint().height()) : size.height();
    // With heights 200, 301, 100 and the middle panel collapsing to 40, 261 pixels are freed: 130
    // go to each neighbour and the remaining 1 to the lowest, giving 330, 40, 231. When a panel
    // opens, the freed height is negative and the same steps take it from the others.
    const int freed = sizes.at(own) - target;
    const int share = freed / candidates.size();
    const int rest = freed - candidates.size() * share;
    for (int index : candidates)
    {
        sizes[index] += share;
        m_leftSplitter->setStretchFactor(index, 1);
    }
    sizes[candidates.last()] += rest;
    sizes[own] = target;
    m_leftSplitter->setSizes(sizes);
}

void VenueView::OnZoomInClicked()
{
    // The preview has precedence while it is the chosen one; m_selectedView keeps the last clicked
    // view meanwhile.
    if (m_previewSelected)
        m_preview3d->ZoomIn();
    else if (m_selectedView)
        m_selectedView->ZoomIn();
}

void VenueView::OnZoomOutClicked()
{
    if (m_previewSelected)
        m_preview3d->ZoomOut();
    else if (m_selectedView)
        m_selectedView->ZoomOut();
}

void VenueView::OnVenueCommentChanged()
{
    // When the comment was typed here, the manager's signal comes back with the text the field
    // already holds, and the field is not written again.
    if (m_viewManager && m_commentsEdit && ShownField::Taken(m_commentsEdit) != m_viewManager->GetVenueComment())
        ShownField::Show(m_commentsEdit, m_viewManager->GetVenueComment());
}

void VenueView::OnSplitterMoved()
{
    for (int i = 0; i < m_leftSplitter->count(); ++i)
    {
        auto* dock = qobject_cast<DockWidget*>(m_leftSplitter->widget(i));
        if (!dock || !dock->isVisible())
            continue;
        // A panel changing its state under the user's drag would otherwise send
        // OnDockWidgetCollapsedChanged, which sets new heights and works against the mouse.
        const bool blocked = dock->blockSignals(true);
        const int height = dock->height();
        // Dragged to 46 a collapsed panel opens, and at 44 an open one collapses. At exactly 45 it
        // keeps its state, so the two tests cannot undo each other.
        if (dock->IsCollapsed() && height > CollapsedBelow)
            dock->SetCollapsed(false);
        else if (!dock->IsCollapsed() && height < CollapsedBelow)
            dock->SetCollapsed(true);
        dock->blockSignals(blocked);
    }
}

void VenueView::OnDayModeChanged(bool dayMode)
{
    UpdateIcons(dayMode);
}

void VenueView::OnMultiSelection(const QList<RoomObject*>& elements)
{
    const Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    VenueManager* venue = project ? project->GetVenueManager() : nullptr;
    if (!venue)
        return;
    RoomObjectGroup* multiselection = venue->GetMultiselectionGroupObject();
    // Leaving a multiselection for one element or none is a step too; with
    // none open, or when asked for the multiselection itself, nothing is.
    if (elements.size() < 2
        && (!multiselection || !multiselection->HasChildRoomObjects() || elements.contains(multiselection)))
        return;
    // The step on top of the stack may take the new selection into itself; only when it does not
    // is a new one pushed. Repeated changes of the selection can thus share one undo entry.
    if (!ObjectMultiSelectionCommand::JoinTopStep(*m_undoStack, venue, elements))
        m_undoStack->push(new ObjectMultiSelectionCommand(elements, venue));
}

bool VenueView::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the application and sees the events of all its objects, so the cheap
    // tests come first. Testing for a widget here is also what makes the cast below valid.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType())
    {
        auto* widget = static_cast<QWidget*>(watched);
        // Once, where the key arrives first: the focus widget.
        if (widget == QApplication::focusWidget() && (widget == this || isAncestorOf(widget))
            && HandleUndoKey(watched, *static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool VenueView::HandleUndoKey(QObject* receiver, const QKeyEvent& event)
{
    // The platform's own key bindings decide, of which there may be more than one for the same
    // command.
    const bool undo = event.matches(QKeySequence::Undo);
    const bool redo = !undo && event.matches(QKeySequence::Redo);
    if (!undo && !redo)
        return false;
    // Typing not yet taken into the model is undone in its field.
    if (auto* line = qobject_cast<QLineEdit*>(receiver))
        if (!line->isReadOnly() && (undo ? line->isUndoAvailable() : line->isRedoAvailable()))
            return false;
    if (auto* text = qobject_cast<QTextEdit*>(receiver))
        if (!text->isReadOnly() && (undo ? text->document()->isUndoAvailable() : text->document()->isRedoAvailable()))
            return false;
    // The key counts as handled even when the stack has nothing to undo or redo. Passed on, it
    // could reach a view or the table, which would act on it a second time.
    if (undo && m_undoStack->canUndo())
        m_undoStack->undo();
    else if (redo && m_undoStack->canRedo())
        m_undoStack->redo();
    return true;
}

void VenueView::keyPressEvent(QKeyEvent* event)
{
    // Undo keys that arrive through the focus widget are normally taken by the event filter
    // already. This covers a key delivered to the page in another way.
    if (HandleUndoKey(this, *event))
        return;
    if (event->matches(QKeySequence::SelectAll))
        SelectAll();
}

void VenueView::SelectAll()
{
    const Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    const VenueManager* venue = project ? project->GetVenueManager() : nullptr;
    if (!venue)
        return;
    QList<RoomObject*> elements;
    // Members of a group are left out, since their group is in the list and stands for them.
    for (RoomObject* element : venue->GetRoomObjects(true, true))
        if (!element->GetParentRoomObject())
            elements.append(element);
    // Goes the same way as a selection drawn in a view, so selecting all can be undone. In a venue
    // with one element or none, and with no multiselection open, nothing is pushed.
    OnMultiSelection(elements);
}

void VenueView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_ui)
    {
        // Both views are reset each time the page is shown, but their venue and items stay as they
        // are set.
        m_ui->gvRoom->Reset();
        m_ui->gvRoomProfile->Reset();
    }
    // With the focus on the page itself the undo and select-all keys work at once, before anything
    // is clicked.
    setFocus(Qt::OtherFocusReason);
    // From now on the destructor stores the panel heights.
    m_shown = true;
}
