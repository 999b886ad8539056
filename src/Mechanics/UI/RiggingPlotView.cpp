/*
 * Runs the rigging-plot page: a stack with the array view on page 0 and the collision view on page
 * 1, with legend, captions and overall dimensions around them. SetupUi builds the page once and
 * connects it; until then Update and OnApplicationReset do nothing. Signals of the source groups
 * and their manager lead to small update methods, and FullRefresh runs all of these. They read the
 * manager's current selection instead of the signal's arguments, so they can run repeatedly.
 * Settings of the collision view go from the buttons to the view manager and mark the project
 * changed.
 */
#include "Mechanics/UI/RiggingPlotView.h"

#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/UI/FlyingHardwareDetailsWidget.h"
#include "Mechanics/UI/RequiredSpaceWidget.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/ArrayViewWidget.h"
#include "SharedViews/UI/C3dPlotMappingViewWidget.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/Menu.h"
#include "Utility/UI/UiUtilities.h"
#include "Utility/UI/ViewTitle.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDesktopWidget>
#include <QPixmap>

// Resources of a static library are registered by hand; the macro must
// stand outside any namespace.
static void InitRiggingPlotResources()
{
    // The name in the macro has to match the resource file's base name, or linking fails.
    Q_INIT_RESOURCE(riggingPlot);
}

namespace
{
// The short texts serve displays of device pixel ratio 2 and more.
bool ShortTexts()
{
    // The ratio is taken from the desktop as a whole; a display scaled by 1.5 still gets the long
    // texts.
    return QApplication::desktop() && QApplication::desktop()->devicePixelRatioF() >= 2.0;
}

// squeezed: the long text would not show whole where it stands.
QString Pick(const QString& longText, const QString& shortText, bool squeezed = false)
{
    // The condition is grouped as (ShortTexts() || squeezed), so either reason alone selects the
    // short text.
    return ShortTexts() || squeezed ? shortText : longText;
}

// The width a label needs to show the text whole: the text's and the
// label's own room around it (its margin, indent and style sheet's
// padding), as its current text tells it.
int LabelShowingWhole(const QLabel* label, const QString& text)
{
    // Measured as the label measures its text for its size hint.
    const auto width = [label](const QString& shown) {
        // The large box leaves the text unwrapped at any usual length, so the result is its full
        // width in the label's own font.
        return label->fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), int(label->alignment()), shown).width();
    };
    // The label's extra room is what its size hint adds to its present text. If the present text
    // is 80 wide and the hint 92, the room is 12, and a text of 120 needs 132. Where the hint is
    // narrower than the text, as with wrapping, twice the margin still counts.
    return width(text) + qMax(label->minimumSizeHint().width() - width(label->text()), 2 * label->margin());
}

// The least width a layout gives its shown items side by side, the labels
// named showing their texts whole and every other item at its own least
// width, within the layout's margins and spacings. (The least width the
// layout itself tells holds the labels' current texts.)
int LayoutShowingWhole(const QLayout* layout, const QVector<QPair<const QLabel*, QString>>& texts)
{
    // Adds the items up as one row, so the result is meaningful only for entries that stand side
    // by side.
    const QMargins margins = layout->contentsMargins();
    int needed = margins.left() + margins.right();
    int shown = 0;
    for (int i = 0; i < layout->count(); ++i)
    {
        QLayoutItem* item = layout->itemAt(i);
        // A hidden widget makes its item empty. Legend entries switched off by UpdateLegend
        // therefore take neither width nor spacing.
        if (!item || item->isEmpty())
            continue;
        ++shown;
        const QWidget* part = item->widget();
        // Four cases follow in order: a named label is measured with its given text; a widget that
        // is the direct parent of a named label is entered through its layout; a nested layout is
        // entered likewise; anything else counts with its minimum width. The parent test also
        // finds labels inside a nested layout, because a layout never becomes a widget's parent.
        const auto text = std::find_if(
            texts.cbegin(), texts.cend(), [part](const QPair<const QLabel*, QString>& t) { return t.first == part; });
        if (part && text != texts.cend())
            needed += LabelShowingWhole(text->first, text->second);
        else if (part && part->layout()
            && std::any_of(texts.cbegin(), texts.cend(),
                [part](const QPair<const QLabel*, QString>& t) { return t.first->parentWidget() == part; }))
            needed += LayoutShowingWhole(part->layout(), texts);
        else if (const QLayout* inner = item->layout())
            needed += LayoutShowingWhole(inner, texts);
        else
            needed += item->minimumSize().width();
    }
    // Three shown items at a spacing of 6 add 12. The spacing can be reported as negative when a
    // layout has no single value, hence the lower limit of zero.
    if (shown > 1)
        needed += (shown - 1) * qMax(0, layout->spacing());
    return needed;
}

// The width a row of labels needs to show the given texts whole: each
// shown entry of the row's layout, the spacings and margins of the row's
// and the entries' layouts.
int WidthShowingWhole(const QWidget* row, const QVector<QPair<const QLabel*, QString>>& texts)
{
    const QLayout* layout = row->layout();
    // A row without a layout needs 0, so it never counts as squeezed.
    return layout ? LayoutShowingWhole(layout, texts) : 0;
}

QPixmap LegendImage(const QString& nightResource, bool dayMode)
{
    // For the day look, kelvonLegendShow.svg turns into kelvonLegendShow_day.svg. The name passed
    // in must contain ".svg", and both images must exist among the resources.
    QString resource = nightResource;
    if (dayMode)
        resource.insert(resource.lastIndexOf(QLatin1String(".svg")), QLatin1String("_day"));
    return QPixmap(resource);
}

// The lowest-frame rule of the legend and the printout: a second frame
// below the topmost one.
bool HasLowerFrame(const MainArrayController& array)
{
    // Without a known series the answer is no, even in compression mode.
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(array.GetLoudspeakerSeries());
    if (!series)
        return false;
    // Either reason is enough: compression mode, or a series that needs a frame between subs and
    // tops while the array really has subs.
    return array.IsCompressionModeEnabled()
        || (series->NeedsFrameBetweenSubsAndTops() && array.GetSubLoudspeakerCount() > 0);
}
} // namespace

// Only registers the resources and remembers the view manager; the widgets come with SetupUi, so
// the page costs little until it is needed.
RiggingPlotView::RiggingPlotView(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
    InitRiggingPlotResources();
    if (m_application && m_application->GetProject())
        m_viewManager = m_application->GetProject()->GetViewManager();
}

RiggingPlotView::~RiggingPlotView() = default;

bool RiggingPlotView::IsDayMode() const
{
    return ToolkitSettings::Current().IsDayMode();
}

// Gives an empty pointer when the application, project or manager is absent, so callers need one
// test for all these cases and for an empty selection.
QSharedPointer<SourceGroup_Abstract> RiggingPlotView::SelectedSource() const
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr;
    return groups ? groups->GetSelectedSource() : QSharedPointer<SourceGroup_Abstract>();
}

// Builds the page in a fixed order: the form first, because all later steps use its widgets, then
// the diagrams, the connections and finally the first state of icons and legend.
void RiggingPlotView::SetupUi()
{
    // A second call would set up the form again and double every connection.
    if (m_built)
        return;
    m_built = true;
    // The form also connects the on_<object name>_<signal> slots.
    m_ui.setupUi(this);
    // Every page of the main window starts with its heading.
    static_cast<QBoxLayout*>(m_ui.frmRiggingViews->layout())
        ->insertWidget(0,
            new ViewTitle(tr("Rigging plot"),
                tr("Hanging points, loads and overall dimensions of the selected source, and a collision view of "
                   "all sources."),
                m_ui.frmRiggingViews));
    m_ui.scrollAreaRiggingPlotContents->setMinimumSize(m_ui.scrollAreaRiggingPlotContents->sizeHint());

    m_arrayViewWidget = new ArrayViewWidget(m_application, m_ui.frmArrayProfileDiagram);
    // The frames bring their layouts from the form; the diagrams are only added to them.
    m_ui.frmArrayProfileDiagram->layout()->addWidget(m_arrayViewWidget);

    m_collisionView = new C3dPlotMappingViewWidget(
        m_application, ViewPropertiesType::RiggingPlotCollision, m_ui.frmCollisionViewDiagram);
    // The collision view shows bodies and rigging, not sound levels.
    m_collisionView->SetShowSplMapping(false);
    m_collisionView->SetShowRigging(true);
    m_ui.frmCollisionViewDiagram->layout()->addWidget(m_collisionView);

    m_ui.pbAllSources->SetButtonStyle(TriStateButton::Grey);
    m_ui.pbAllSources->setText(tr("All sources"));

    m_flyingHardwareDetailsWidget = new FlyingHardwareDetailsWidget(m_application, m_ui.frmFrameDetailsDiagram);
    m_ui.frmFrameDetailsDiagram->layout()->addWidget(m_flyingHardwareDetailsWidget);
    m_requiredSpaceWidget = new RequiredSpaceWidget(m_application, m_ui.frmRequiredSpaceDiagram);
    m_ui.frmRequiredSpaceDiagram->layout()->addWidget(m_requiredSpaceWidget);

    auto* display = new QButtonGroup(this);
    // Exclusive, so that checking one button in code, as UpdateTabButtons does, unchecks the
    // other.
    display->setExclusive(true);
    display->addButton(m_ui.pbDisplayArrayView);
    display->addButton(m_ui.pbDisplayCollisionView);
    // The group reports clicks but not setChecked calls. OnDisplayButtonClicked can therefore
    // record the user's choice without mistaking a switch made in code for one.
    connect(display, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &RiggingPlotView::OnDisplayButtonClicked);

    m_ui.stackedViewsContainer->setCurrentIndex(0);
    CreatePopupMenus();
    InitializeToolTips();

    if (ApplicationSignals* application = m_application ? m_application->GetSignals() : nullptr)
        connect(application, &ApplicationSignals::ApplicationReset, this, &RiggingPlotView::OnApplicationReset);
    ToolkitSettings::HearLook(this, &RiggingPlotView::OnDayModeChanged);
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        connect(groups, &SourceGroupsManager::SourceGroupAdded, this, &RiggingPlotView::OnSourceGroupAdded);
        connect(groups, &SourceGroupsManager::SourceGroupRemoved, this, &RiggingPlotView::OnSourceGroupRemoved);
        connect(groups, &SourceGroupsManager::SourcesSelected, this, &RiggingPlotView::OnSourcesSelected);
    }
    // The overall dimensions are the one text of the page formatted here
    // in the project's units; the page's other values follow by their own.
    ToolkitSettings::HearUnits(this, &RiggingPlotView::UpdateSelectedSourceOverallDimensions);

    m_ui.pbRiggingPlotMoreMenu->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonOptionMore_day.svg")));
    m_ui.pbRiggingPlotMoreMenu->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonOptionMore.svg")));
    // The current look is applied once by hand here; later changes arrive through
    // OnDayModeChanged.
    UpdateIcons(IsDayMode());
    UpdateLegend(IsDayMode());
    // The filters come after UpdateLegend has filled m_legendTexts, so the first resize of either
    // row finds the texts it has to fit.
    m_ui.frameRequiredSpaceKey->installEventFilter(this);
    m_ui.frmArrayOverallDimensions->installEventFilter(this);
}

void RiggingPlotView::Update()
{
    if (m_built)
        FullRefresh();
}

// UpdateLegend fits the dimension row with the value text still standing there;
// UpdateSelectedSourceOverallDimensions sets the new values and fits again, so the last fit uses
// the current text.
void RiggingPlotView::FullRefresh()
{
    UpdateLegend(IsDayMode());
    UpdateDiagramCaptions();
    UpdateSelectedSourceOverallDimensions();
    UpdateShowAllButton();
    UpdateTabButtons();
}

// The menu shares the main window's print actions, looked up by object name, so their enabled
// state and handlers are the same here as there. An action that is not found is left out without
// notice; renaming one in the main window therefore removes it from this menu.
void RiggingPlotView::CreatePopupMenus()
{
    auto* menu = new Menu(this);
    QWidget* mainWindow = m_application ? m_application->GetMainWindow() : nullptr;
    const auto add = [&](const char* name) {
        if (auto* action = mainWindow ? mainWindow->findChild<QAction*>(QLatin1String(name)) : nullptr)
            menu->addAction(action);
    };
    menu->addSection(tr("Print"));
    add("actionPrintRiggingPlot");
    add("actionPrintRiggingPlotPointSource");
    add("actionPrintRiggingPlotAll");
    menu->addSection(tr("Print preview"));
    add("actionPrintPreviewRiggingPlot");
    add("actionPrintPreviewRiggingPlotPointSource");
    add("actionPrintPreviewRiggingPlotAll");
    m_ui.pbRiggingPlotMoreMenu->setMenu(menu);
}

// Sets the tooltips that stay fixed. The one of the top frame is only cleared, since UpdateLegend
// fills it according to the mounting.
void RiggingPlotView::InitializeToolTips()
{
    m_ui.pbSourceDispersion->setToolTip(
        tr("Display the dispersion lines of the unmuted sources in the collision view"));
    m_ui.pbSolid->setToolTip(tr("Display the sources in the collision view with solid bodies"));
    m_ui.lblRequiredSpace_Legend_Pickpoints->setToolTip(tr("Pickpoints of the array"));
    m_ui.lblRequiredSpace_Legend_Outriggers->setToolTip(tr("Maximum footprint of outriggers"));
    m_ui.lblRequiredSpace_Legend_FrameTop->setToolTip(QString());
    m_ui.lblRequiredSpace_Legend_LowestFrame->setToolTip(tr("Lowermost frame of the array"));
    m_ui.lblRequiredSpace_Legend_RearmostCabinet->setToolTip(tr("Rearmost cabinet of the array"));
    m_ui.lblRequiredSpace_Legend_ForemostCabinet->setToolTip(tr("Foremost cabinet of the array"));
}

void RiggingPlotView::UpdateIcons(bool dayMode)
{
    m_ui.lblDiagramViewPort->setPixmap(LegendImage(QStringLiteral(":/Resources/kelvonLegendPerspective.svg"), dayMode));
    m_ui.lblDiagramOptions->setPixmap(LegendImage(QStringLiteral(":/Resources/kelvonLegendShow.svg"), dayMode));
    m_ui.frmLegendForemostCab->setPixmap(
        LegendImage(QStringLiteral(":/Resources/kelvonLegendRequiredSpaceForemostCab.svg"), dayMode));
    m_ui.frmLegendLowestCab->setPixmap(
        LegendImage(QStringLiteral(":/Resources/kelvonLegendRequiredSpaceLowestCab.svg"), dayMode));
    m_ui.frmRequiredSpace_Legend_LowestFrame->setPixmap(
        LegendImage(QStringLiteral(":/Resources/kelvonLegendRequiredSpaceLowestFrame.svg"), dayMode));
    // The pick-point image is the same for both looks, so it does not go through LegendImage.
    m_ui.frmRequiredSpace_Legend_Pickpoints->setPixmap(
        QPixmap(QStringLiteral(":/Resources/kelvonLegendRequiredSpacePickpoint.svg")));
}

void RiggingPlotView::OnDisplayButtonClicked(QAbstractButton* button)
{
    // Remembers the choice for UpdateTabButtons, which may leave the collision view again only if
    // the user did not ask for it.
    m_collisionViewChosen = button == m_ui.pbDisplayCollisionView;
    if (button == m_ui.pbDisplayArrayView)
        m_ui.stackedViewsContainer->setCurrentIndex(0);
    else if (button == m_ui.pbDisplayCollisionView)
        m_ui.stackedViewsContainer->setCurrentIndex(1);
    // The least size is measured anew after the switch, with the chosen page in front.
    m_ui.scrollAreaRiggingPlotContents->setMinimumSize(m_ui.scrollAreaRiggingPlotContents->sizeHint());
}

// Takes over another project: its view manager, its source groups, the state of its buttons and
// the starting view. A page not yet built has nothing to bring up to date.
void RiggingPlotView::OnApplicationReset()
{
    if (!m_built)
        return;
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (project)
        m_viewManager = project->GetViewManager();
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        // Groups that were already connected may come again; the unique connections in
        // AddSourceGroup make that harmless.
        for (const QSharedPointer<SourceGroup_Abstract>& group : groups->GetSourceGroups(false, true, false, true))
            AddSourceGroup(group);
    }
    // The buttons show what the loaded project holds: writing it back
    // through their handlers would mark the project changed just opened.
    if (m_viewManager)
    {
        // The previous blocking state is put back, not simply switched off, so an outer block
        // would survive this one.
        const bool solid = m_ui.pbSolid->blockSignals(true);
        m_ui.pbSolid->setChecked(m_viewManager->ShowSolid(ViewPropertiesType::RiggingPlotCollision));
        m_ui.pbSolid->blockSignals(solid);
        const bool dispersion = m_ui.pbSourceDispersion->blockSignals(true);
        m_ui.pbSourceDispersion->setChecked(
            m_viewManager->ShowSourceDispersion(ViewPropertiesType::RiggingPlotCollision));
        m_ui.pbSourceDispersion->blockSignals(dispersion);
    }
    // Another project starts on the array view, as the program does; a
    // selection that is no main array turns to the collision view below.
    // The page's least size stays as a click left it: measured on a hidden
    // page it would take the dock's room.
    m_collisionViewChosen = false;
    m_ui.pbDisplayArrayView->setChecked(true);
    m_ui.stackedViewsContainer->setCurrentIndex(0);
    // This comes last because UpdateTabButtons inside it may turn to the collision view; done
    // earlier, the switch to page 0 above would undo that.
    FullRefresh();
}

void RiggingPlotView::OnDayModeChanged(bool dayMode)
{
    UpdateIcons(dayMode);
    UpdateLegend(dayMode);
}

void RiggingPlotView::OnSourceGroupAdded(QSharedPointer<SourceGroup_Abstract> pSourceGroup)
{
    AddSourceGroup(pSourceGroup);
}

void RiggingPlotView::OnSourceGroupRemoved(QSharedPointer<SourceGroup_Abstract> pSourceGroup)
{
    RemoveSourceGroup(pSourceGroup);
}

void RiggingPlotView::OnSourcesSelected(QList<QSharedPointer<SourceGroup_Abstract>> selectedSources)
{
    Q_UNUSED(selectedSources) // the refresh reads the manager's selection
    FullRefresh();
}

// Any connected group can send this, but the dimensions are read from the selected one, so a
// change elsewhere merely writes the same text again.
void RiggingPlotView::OnMechanicsChanged()
{
    UpdateSelectedSourceOverallDimensions();
}

void RiggingPlotView::OnUpdateShowAllButtonNeeded()
{
    UpdateShowAllButton();
}

void RiggingPlotView::OnPairChanged()
{
    UpdateDiagramCaptions();
}

// The mounting decides legend, captions and the wording of the dimensions, so everything is
// refreshed.
void RiggingPlotView::OnMountingChanged()
{
    FullRefresh();
}

// Compression mode and the rigging list decide whether there is a lower frame and how many flying
// frames there are. The legend depends on both, the details caption on the number.
void RiggingPlotView::OnLegendAndCaptionUpdateNeeded()
{
    UpdateLegend(IsDayMode());
    UpdateDiagramCaptions();
}

void RiggingPlotView::AddSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group)
{
    if (!group)
        return;
    SourceGroup_Abstract* g = group.data();
    // Unique: a group added again at a reset is connected once. A SUB
    // array reports its collision-view flag through the same signal.
    connect(
        g, &SourceGroup_Abstract::MechanicsChanged, this, &RiggingPlotView::OnMechanicsChanged, Qt::UniqueConnection);
    connect(g, &SourceGroup_Abstract::ShowInCollisionViewChanged, this, &RiggingPlotView::OnUpdateShowAllButtonNeeded,
        Qt::UniqueConnection);
    // The cast gives null for point sources and SUB arrays, which have none of the following
    // signals.
    if (auto* array = qobject_cast<MainArrayController*>(g))
    {
        connect(array, &MainArrayController::PairChanged, this, &RiggingPlotView::OnPairChanged, Qt::UniqueConnection);
        connect(array, &MainArrayController::MountingChanged, this, &RiggingPlotView::OnMountingChanged,
            Qt::UniqueConnection);
        connect(array, &MainArrayController::CompressionModeEnabledChanged, this,
            &RiggingPlotView::OnLegendAndCaptionUpdateNeeded, Qt::UniqueConnection);
        connect(array, &MainArrayController::RiggingListChanged, this, &RiggingPlotView::OnLegendAndCaptionUpdateNeeded,
            Qt::UniqueConnection);
    }
    // Runs once for each group added, so loading a project refreshes the page repeatedly; each run
    // only reads the current state.
    FullRefresh();
}

void RiggingPlotView::RemoveSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group)
{
    if (group)
    {
        SourceGroup_Abstract* g = group.data();
        disconnect(
            g, &SourceGroup_Abstract::ShowInCollisionViewChanged, this, &RiggingPlotView::OnUpdateShowAllButtonNeeded);
        if (auto* array = qobject_cast<MainArrayController*>(g))
        {
            disconnect(array, &MainArrayController::PairChanged, this, &RiggingPlotView::OnPairChanged);
            disconnect(array, &MainArrayController::MountingChanged, this, &RiggingPlotView::OnMountingChanged);
        }
    }
    // An empty pointer also ends in a refresh, since the page is derived from the manager and not
    // from the group passed in.
    FullRefresh();
}

// Names the frame entry by the mounting. lowestFrame matters only for the flown arrays of the
// default case: with a second frame below, the upper one is called topmost, otherwise simply the
// flying frame. "Cart" is short enough to serve as both forms.
QString RiggingPlotView::GetLegendFrameTopText(bool lowestFrame, Trevalo::Mounting mounting, bool squeezed) const
{
    switch (mounting)
    {
    case Trevalo::MountingFlownHorizontal:
    case Trevalo::MountingStackedHorizontal:
        return Pick(tr("Flying adapter"), tr("Adapter"), squeezed);
    case Trevalo::MountingStacked:
        return Pick(tr("Stacking frame"), tr("Stckng frm"), squeezed);
    case Trevalo::MountingStackedCart:
        return tr("Cart");
    default:
        return lowestFrame ? Pick(tr("Topmost frame"), tr("Tpmst frm"), squeezed)
                           : Pick(tr("Flying frame"), tr("Frame"), squeezed);
    }
}

QString RiggingPlotView::GetLegendFrameTopTooltip(bool lowestFrame, Trevalo::Mounting mounting) const
{
    switch (mounting)
    {
    case Trevalo::MountingFlownHorizontal:
    case Trevalo::MountingStackedHorizontal:
        return tr("Flying adapter of the array");
    case Trevalo::MountingStacked:
        return tr("Stacking frame of the array");
    case Trevalo::MountingStackedCart:
        return tr("Cart on which the array is stacked");
    default:
        return lowestFrame ? tr("Topmost frame of the array") : tr("Flying frame of the array");
    }
}

// Chooses which legend entries show and what they say. Without a selected main array it falls back
// to a plain flown array: frame and pick points visible, lower frame and outriggers hidden.
void RiggingPlotView::UpdateLegend(bool dayMode)
{
    const QSharedPointer<MainArrayController> array = SelectedSource().objectCast<MainArrayController>();
    Trevalo::Mounting mounting = Trevalo::MountingFlown;
    bool stacked = false;
    bool horizontal = false;
    bool lowestFrame = false;
    int frames = 0;
    if (array)
    {
        mounting = array->GetMounting();
        stacked = array->IsStacked();
        horizontal = array->IsMountedHorizontally();
        lowestFrame = HasLowerFrame(*array);
        frames = array->GetFlyingFrameCount();
        // Set only for a main array; for other selections the hint keeps its last state.
        m_ui.frm_HintsProfile->setVisible(mounting == Trevalo::MountingStackedCart);
    }
    // A lower frame is listed only for vertically flown arrays, even if HasLowerFrame says yes for
    // a stacked one.
    const bool lowest = lowestFrame && !stacked && !horizontal;
    m_ui.frmRequiredSpace_Legend_LowestFrame->setVisible(lowest);
    m_ui.lblRequiredSpace_Legend_LowestFrame->setVisible(lowest);
    m_ui.frmPickpoints->setVisible(!stacked);
    // A flown array always gets a frame entry. A stacked one gets it only with a frame: none hides
    // the entry, one shows it.
    const bool frameTop = !stacked || frames > 0;
    m_ui.frmRequiredSpace_Legend_FrameTop->setVisible(frameTop);
    m_ui.lblRequiredSpace_Legend_FrameTop->setVisible(frameTop);
    m_ui.frmRequiredSpace_Legend_Pickpoints->setVisible(!stacked);
    m_ui.lblRequiredSpace_Legend_Pickpoints->setVisible(!stacked);

    const bool cart = mounting == Trevalo::MountingStackedCart;
    m_ui.lblRequiredSpace_Legend_Outriggers->setVisible(cart);
    m_ui.frmRequiredSpace_Legend_Outriggers->setVisible(cart);

    // Both forms of each text are kept, so a later resize can choose again without knowing the
    // array.
    m_legendTexts = {
        {m_ui.lblRequiredSpace_Legend_Pickpoints, tr("Pickpoints"), tr("Pickpnts")},
        {m_ui.lblRequiredSpace_Legend_Outriggers, tr("Maximum footprint of outriggers"), tr("Outriggers")},
        {m_ui.lblRequiredSpace_Legend_FrameTop, GetLegendFrameTopText(lowestFrame, mounting, false),
            GetLegendFrameTopText(lowestFrame, mounting, true)},
        {m_ui.lblRequiredSpace_Legend_LowestFrame, tr("Lowermost frame"), tr("Lwrmst frm")},
        {m_ui.lblRequiredSpace_Legend_RearmostCabinet, tr("Rearmost cabinet"), tr("Rrmst cab")},
        {m_ui.lblRequiredSpace_Legend_ForemostCabinet, tr("Foremost cabinet"), tr("Frmst cab")},
    };
    // Must follow the visibility changes above, because hidden entries are left out when the row
    // is measured.
    FitLegendTexts();
    m_ui.lblRequiredSpace_Legend_FrameTop->setToolTip(GetLegendFrameTopTooltip(lowestFrame, mounting));
    // The legend colours have to agree with the diagram, which draws the outriggers in this red
    // and the frame in its foreground, black by day and white by night.
    m_ui.frmRequiredSpace_Legend_Outriggers->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    m_ui.frmRequiredSpace_Legend_FrameTop->setStyleSheet(
        dayMode ? QStringLiteral("color: rgb(0, 0, 0);") : QStringLiteral("color: rgb(255, 255, 255);"));
}

void RiggingPlotView::FitLegendTexts()
{
    // Where the long forms do not show whole in their row (the page
    // squeezed beside a wide dock), the row takes the short ones, as on a
    // display of pixel ratio 2; the tooltips name each entry in full. A
    // row not shown has no width of its own yet: its resize decides.
    QVector<QPair<const QLabel*, QString>> longTexts;
    for (const LegendText& text : qAsConst(m_legendTexts))
        longTexts.append({text.label, text.longText});
    // The row is always compared with the long texts, never with those shown at the moment. If
    // they need 600, a row of 550 takes the short forms, and widening it to 610 brings the long
    // ones back. Measuring the current texts instead could make the choice flip with each layout
    // pass.
    const bool legendSqueezed = m_ui.frameRequiredSpaceKey->isVisible()
        && m_ui.frameRequiredSpaceKey->width() < WidthShowingWhole(m_ui.frameRequiredSpaceKey, longTexts);
    for (const LegendText& text : qAsConst(m_legendTexts))
        text.label->setText(Pick(text.longText, text.shortText, legendSqueezed));

    const QString caption = tr("Overall dimensions (depth | width | height):");
    // The value label is measured with the text it holds now, so new dimensions must be set before
    // this method is called.
    const bool captionSqueezed = m_ui.frmArrayOverallDimensions->isVisible()
        && m_ui.frmArrayOverallDimensions->width() < WidthShowingWhole(m_ui.frmArrayOverallDimensions,
               {{m_ui.lblRequiredSpace_OverallDimensions_Caption, caption},
                   {m_ui.lblRequiredSpace_OverallDimensions, m_ui.lblRequiredSpace_OverallDimensions->text()}});
    m_ui.lblRequiredSpace_OverallDimensions_Caption->setText(
        Pick(caption, tr("Overall dimensions (d | w | h):"), captionSqueezed));
}

// Fits the texts whenever one of the two watched rows is resized or shown. The row already has its
// new width when the event arrives.
bool RiggingPlotView::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Show)
        && (watched == m_ui.frameRequiredSpaceKey || watched == m_ui.frmArrayOverallDimensions))
        FitLegendTexts();
    // The event is passed on, not consumed, so the rows still handle it themselves.
    return QWidget::eventFilter(watched, event);
}

// Without a selected main array the captions stay as they were. For a pair they carry the suffix
// (L).
void RiggingPlotView::UpdateDiagramCaptions()
{
    const QSharedPointer<MainArrayController> array = SelectedSource().objectCast<MainArrayController>();
    if (!array)
        return;
    const bool pair = array->IsPair();
    const bool horizontal = array->IsMountedHorizontally();
    if (pair)
        m_ui.lblProfileDiagramCaption->setText(horizontal ? tr("Top view (L)") : tr("Profile (L)"));
    else
        m_ui.lblProfileDiagramCaption->setText(horizontal ? tr("Top view") : tr("Profile"));
    m_ui.lblRequiredSpaceDiagramCaption->setText(
        pair ? QStringLiteral("Required space (L)") : QStringLiteral("Required space"));
    // A stacked array can do without flying hardware; the caption then says so, whether or not it
    // is a pair.
    if (array->GetFlyingFrameCount() > 0)
        m_ui.lblFrameDetailsDiagramCaption->setText(pair ? tr("Details (L)") : tr("Details"));
    else
        m_ui.lblFrameDetailsDiagramCaption->setText(tr("No flying hardware needed"));
}

// Writes depth, width and height in the project's units with two decimals, and tells in words
// which parts they include.
void RiggingPlotView::UpdateSelectedSourceOverallDimensions()
{
    const QSharedPointer<MainArrayController> array = SelectedSource().objectCast<MainArrayController>();
    if (!array)
    {
        m_ui.lblRequiredSpace_OverallDimensions->setText(QStringLiteral("0.00 m | 0.00 m | 0.00 m"));
        // The values just written may be narrower or wider than the former ones, so the caption's
        // form is decided again.
        FitLegendTexts();
        m_ui.lblRequiredSpace_OverallDimensions_Caption->setToolTip(tr("Overall dimensions (depth | width | height)"));
        m_ui.lblRequiredSpace_OverallDimensions_FurtherInformation->clear();
        return;
    }
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    const Size size = array->GetSize();
    const auto length = [units](double metres) {
        return StringHelpers::FormatMeasuringValueWithUnit(metres, Units::Length, units, 2, true);
    };
    m_ui.lblRequiredSpace_OverallDimensions->setText(
        QStringLiteral("%1 | %2 | %3").arg(length(size.depth()), length(size.width()), length(size.height())));
    FitLegendTexts();
    QString tooltip;
    QString further;
    // The tooltip and the short note must name the same parts. Only a stacked array depends on its
    // frames here; where nothing is added to the cabinets, further stays empty and clears the
    // former note.
    switch (array->GetMounting())
    {
    case Trevalo::MountingStacked:
        if (array->GetFlyingFrameCount() > 0)
        {
            tooltip = tr("Overall dimensions incl. flying frame(s) (depth | width | height)");
            further = tr("(including flying frame(s))");
        }
        else
            tooltip = tr("Overall dimensions (depth | width | height)");
        break;
    case Trevalo::MountingStackedHorizontal:
        tooltip = tr("Overall dimensions (depth | width | height)");
        break;
    case Trevalo::MountingFlownHorizontal:
        tooltip = tr("Overall dimensions incl. flying adapter (depth | width | height)");
        further = tr("(including flying adapter)");
        break;
    case Trevalo::MountingStackedCart:
        tooltip = tr("Overall dimensions incl. cart without outriggers (depth | width | height)");
        further = tr("(including cart without outriggers)");
        break;
    default:
        tooltip = tr("Overall dimensions incl. flying frame(s) (depth | width | height)");
        further = tr("(including flying frame(s))");
        break;
    }
    m_ui.lblRequiredSpace_OverallDimensions_Caption->setToolTip(tooltip);
    m_ui.lblRequiredSpace_OverallDimensions_FurtherInformation->setText(further);
}

// Sums up the collision-view flags of all main arrays, point-source groups and SUB arrays in one
// three-state button.
void RiggingPlotView::UpdateShowAllButton()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr;
    bool anyShown = false;
    bool anyHidden = false;
    if (groups)
    {
        const auto note = [&](const SourceGroup_Abstract& group) {
            (group.IsShownInCollisionView() ? anyShown : anyHidden) = true;
        };
        for (const auto& array : groups->GetMainArrays(true))
            note(*array);
        for (const auto& points : groups->GetPointSourceGroups(true))
            note(*points);
        for (const auto& sub : groups->GetSubArrays(true))
            note(*sub);
    }
    // Two shown and one hidden give the partial state, three hidden give unchecked. With no group
    // at all nothing is hidden, so the button is checked; that is why hidden is tested first.
    const Qt::CheckState state = !anyHidden ? Qt::Checked : !anyShown ? Qt::Unchecked : Qt::PartiallyChecked;
    // Unblocked, the new state would reach on_pbAllSources_StateChanged, and a partial state would
    // then switch on every group and mark the project changed.
    const bool blocked = m_ui.pbAllSources->blockSignals(true);
    m_ui.pbAllSources->SetState(state);
    m_ui.pbAllSources->blockSignals(blocked);
}

// Keeps the view in step with the kind of source selected. A source that is no main array has no
// array view, so its button is disabled and the collision view comes forward, without touching
// m_collisionViewChosen.
void RiggingPlotView::UpdateTabButtons()
{
    const QSharedPointer<SourceGroup_Abstract> selected = SelectedSource();
    if (selected && selected->GetType() != Trevalo::SourceGroupMainArray)
    {
        m_ui.pbDisplayArrayView->setEnabled(false);
        m_ui.pbDisplayCollisionView->setChecked(true);
        m_ui.stackedViewsContainer->setCurrentIndex(1);
    }
    else
    {
        // With nothing selected the button is released but the page stays as it is; only a
        // selected main array can bring page 0 back.
        m_ui.pbDisplayArrayView->setEnabled(true);
        // A main array shows the view the user chose for it: the collision
        // view a point-source group or a SUB array turned to was the
        // group's, not the user's.
        if (selected && !m_collisionViewChosen && m_ui.stackedViewsContainer->currentIndex() != 0)
        {
            m_ui.pbDisplayArrayView->setChecked(true);
            m_ui.stackedViewsContainer->setCurrentIndex(0);
        }
    }
}

// The number must be one of the ViewDirection values, as it is cast without a check.
void RiggingPlotView::SetViewDirection(int direction)
{
    if (m_viewManager)
        m_viewManager->SetViewDirection(
            ViewPropertiesType::RiggingPlotCollision, ApplicationExtended_Interface::ViewDirection(direction));
    // The view is reset after the new direction is stored, so a reset that reads the manager finds
    // the new one.
    if (m_collisionView)
        m_collisionView->ResetDiagram();
    m_application->SetChanged(true);
}

// setupUi connects this and the following slots by name. Renaming a button or its slot still
// compiles but breaks the connection.
void RiggingPlotView::on_pbTop_clicked()
{
    SetViewDirection(ApplicationExtended_Interface::Top);
}

void RiggingPlotView::on_pbSide_clicked()
{
    SetViewDirection(ApplicationExtended_Interface::Side);
}

void RiggingPlotView::on_pbEnd_clicked()
{
    SetViewDirection(ApplicationExtended_Interface::End);
}

void RiggingPlotView::on_pbIsometric_clicked()
{
    SetViewDirection(ApplicationExtended_Interface::Iso);
}

// Toggled also reports changes made in code, which is why OnApplicationReset blocks the button's
// signals.
void RiggingPlotView::on_pbSourceDispersion_toggled(bool checked)
{
    if (m_viewManager)
        m_viewManager->SetShowSourceDispersion(ViewPropertiesType::RiggingPlotCollision, checked);
    m_application->SetChanged(true);
}

void RiggingPlotView::on_pbSolid_toggled(bool checked)
{
    if (m_viewManager)
        m_viewManager->SetShowSolid(ViewPropertiesType::RiggingPlotCollision, checked);
    m_application->SetChanged(true);
}

// Writes one flag to every group in the project, whatever is selected. It covers the same three
// lists as UpdateShowAllButton, so button and groups agree; a new kind of group has to be added in
// both places.
void RiggingPlotView::on_pbAllSources_StateChanged(Qt::CheckState show)
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        // The partial state counts as shown, so it switches on the groups that were still hidden.
        const bool shown = show != Qt::Unchecked;
        for (const auto& array : groups->GetMainArrays(true))
            array->SetShowInCollisionView(shown);
        for (const auto& points : groups->GetPointSourceGroups(true))
            points->SetShowInCollisionView(shown);
        for (const auto& sub : groups->GetSubArrays(true))
            sub->SetShowInCollisionView(shown);
    }
    m_application->SetChanged(true);
}
