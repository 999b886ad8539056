/*
 * Builds the alignment page and keeps its choosers, captions, mute button and delay buttons in
 * step with the source groups. SetupUi makes the widgets and connects the signals of the source
 * groups manager, the venue and the settings; the slots then change the lists entry by entry or
 * call Update, which reads everything again. The lists carry raw group pointers as item data, and
 * the manager holds which source and which SUB array are selected. List changes made by the code
 * are mostly blocked from signalling, so that they do not pass for a choice by the user. SetupUi
 * has to run first, because the form's pointers are null until then.
 */
#include "Acoustics/UI/AlignView.h"

#include "Acoustics/UI/AlignViewSupport.h"
#include "Acoustics/UI/ArrivalTimesViewWidget.h"
#include "Acoustics/UI/SubArrayPhaseResponseWidget.h"
#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/AimingViewWidget.h"
#include "SharedViews/UI/SourceGroupsTableModel.h"
#include "SharedViews/UI/SourceGroupsTableView.h"
#include "SharedViews/UI/TopViewWidget.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Controller/NextTurn.h"
#include "Utility/UI/CaptionLabel.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/Menu.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TriStateButton.h"
#include "Utility/UI/UiUtilities.h"
#include "Utility/UI/ViewTitle.h"
#include "Venue/Controller/VenueManager.h"
#include "kvCore/ShownText.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>

#include <functional>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace
{
// The delay caption sits above its column whether or not the table's
// vertical scroll bar takes its width.
constexpr int DelayCaptionWidth = 97;
// Fourteen pixels more than without the bar; UpdatePositionOfMuteAllButton picks between the two
// widths.
constexpr int DelayCaptionWidthWithScrollBar = 111;
// In seconds, a tenth of FineDelayStep: wide enough to absorb rounding in the subtraction, too
// narrow to let a whole extra step through.
constexpr double DelayTolerance = 1e-5;

// True if the delay, once a step earlier, is still at or above the minimum, give or take the
// tolerance. From 0.0004 with a step of 0.0001 the result is 0.0003, which may come out a hair
// under the minimum in floating point and still passes. From 0.00035 it is 0.00025, short by
// 0.00005, and is refused.
bool PassesEarlierStep(double delay, double step, double minimum)
{
    return delay - step >= minimum || std::abs(delay - step - minimum) < DelayTolerance;
}

// The colour of a legend line comes from its style sheet.
void ColorLegendLine(QFrame* line, const QColor& color)
{
    line->setStyleSheet(AlignViewSupport::ColorStyleSheet(color));
}
} // namespace

// The application is kept as a plain pointer that the page does not delete, so it has to outlive
// the page.
AlignView::AlignView(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
}

AlignView::~AlignView() = default;

// Works in a fixed order: the form, then the widgets placed in its frames, then the connections,
// which need those widgets to exist. The lists stay empty here; OnApplicationReset and
// OnSourceGroupAdded fill them.
void AlignView::SetupUi()
{
    // A second run would lay another form over the first and connect the signals again, so that
    // their slots ran twice.
    if (m_built)
        return;
    m_built = true;
    // The form also connects the on_<object name>_<signal> slots.
    m_ui.setupUi(this);
    // The choosers of a source list names from outside: a long one is
    // cut in the box rather than widening the page.
    for (QComboBox* box : {static_cast<QComboBox*>(m_ui.cbxAlign_SelectedSourceForAlignment),
             static_cast<QComboBox*>(m_ui.cbxAlign_SelectedSubArrayForAlignment),
             static_cast<QComboBox*>(m_ui.cbxAlign_SelectedSinglePointSource)})
    {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(UiUtilities::CaptionNameCharacters + 6);
    }
    // Every page of the main window starts with its heading.
    static_cast<QBoxLayout*>(m_ui.frmAlignment->layout())
        ->insertWidget(0,
            new ViewTitle(tr("Alignment"),
                tr("Delays and phase of the source groups against one another at the test points."),
                m_ui.frmAlignment));
    ColorLegendLine(m_ui.frmCurrentPlaneColor, QColor(166, 166, 166));
    ColorLegendLine(m_ui.frmAlign_ColorPhaseResponseSourceGroupForAlignment, QColor(255, 0, 0));
    ColorLegendLine(m_ui.frmAlign_ColorPhaseResponseSubArray, QColor(255, 255, 255));

    auto* delays = m_ui.frmAlign_Delays;
    m_sourceGroupsTableView = new SourceGroupsTableView(m_application, delays);
    m_sourceGroupsTableView->setObjectName(QStringLiteral("tvAlign_SourceGroups"));
    // Made after the form, the table comes in the walk by Tab where it is
    // read: after the Mute all button at its head.
    UiUtilities::PlaceAfterInTabOrder(m_ui.pbMuteAll, {m_sourceGroupsTableView});
    // The table is the model's parent, so the two go together. Without an application the table is
    // left with no model.
    if (m_application)
        m_sourceGroupsTableView->setModel(new SourceGroupsTableModelAlignment(m_application, m_sourceGroupsTableView));
    // These two types get no row in the delay table; the SUB array has its own section of the page
    // with its own delay field.
    m_sourceGroupsTableView->SetHiddenSourceGroupTypes(
        {Trevalo::SourceGroupSubArray, Trevalo::SourceGroupAdditionalAmplifier});
    m_sourceGroupsTableView->setProperty("customStyle", QStringLiteral("tableViewKelvonAlignment"));
    m_sourceGroupsTableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_sourceGroupsTableView->SetDragAndDropEnabled(false);
    // The header takes its sections from the model, so columns can be hidden only after setModel,
    // and not at all without a model.
    if (m_sourceGroupsTableView->model())
    {
        // Logical column numbers of the alignment model. A column added to or moved within that
        // model shifts them, and this list has to follow.
        for (int section : {1, 4, 5, 7, 3, 11, 12, 9})
            m_sourceGroupsTableView->horizontalHeader()->hideSection(section);
    }
    // Counted from zero, so the table becomes the fourth item of the form's layout. An item added
    // above it in the form calls for a new number here.
    static_cast<QVBoxLayout*>(delays->layout())->insertWidget(3, m_sourceGroupsTableView);

    m_ui.pbMuteAll->SetButtonStyle(TriStateButton::MuteRed);

    // A button group is exclusive by default, so checking one of the two views unchecks the other.
    auto* display = new QButtonGroup(this);
    display->addButton(m_ui.pbTestPointTopView);
    display->addButton(m_ui.pbTestPointProfileView);
    connect(display, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &AlignView::OnDisplayButtonClicked);

    auto* topViewHost = m_ui.frameTopViewWidget;
    m_topViewWidget = new TopViewWidget(m_application, ViewPropertiesType::Alignment, topViewHost);
    m_topViewWidget->ShowArrivalTimesTestPoint(true);
    topViewHost->layout()->addWidget(m_topViewWidget);
    for (DoubleSpinBox* box : {m_ui.dsbAlign_ArrivalTimesTestpointX, m_ui.dsbAlign_ArrivalTimesTestpointY})
    {
        box->SetIncrementSteps(0.1, 1.0);
        box->SetPrecision(2);
    }
    auto* arrivalHost = m_ui.frmAlign_ArrivalTimesViewWidget;
    m_arrivalTimesViewWidget = new ArrivalTimesViewWidget(m_application, arrivalHost);
    arrivalHost->layout()->addWidget(m_arrivalTimesViewWidget);
    auto* aimingHost = m_ui.frmAlign_AimingViewWidget;
    m_aimingViewWidget = new AimingViewWidget(m_application, aimingHost);
    m_aimingViewWidget->ShowPhaseResponseTestPoint(true);
    m_aimingViewWidget->EnableAimingAngle(false);
    aimingHost->layout()->addWidget(m_aimingViewWidget);
    auto* phaseHost = m_ui.frmAlign_PhaseResponse;
    m_subArrayPhaseResponseWidget = new SubArrayPhaseResponseWidget(m_application, phaseHost);
    static_cast<QGridLayout*>(phaseHost->layout())->addWidget(m_subArrayPhaseResponseWidget, 0, 0);
    // The bar comes and goes with the number of rows; eventFilter hears this and fits the delay
    // caption to the width that is left.
    m_sourceGroupsTableView->verticalScrollBar()->installEventFilter(this);

    if (ApplicationSignals* application = m_application ? m_application->GetSignals() : nullptr)
    {
        connect(application, &ApplicationSignals::ApplicationReset, this, &AlignView::OnApplicationReset);
        connect(application, &ApplicationSignals::ArrivalTimesTestpointChanged, this,
            &AlignView::OnArrivalTimesTestpointChanged);
    }
    ToolkitSettings::HearLook(this, &AlignView::OnDayModeChanged);
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (project && project->GetProjectServiceProvider())
    {
        ToolkitSettings::HearUnits(this, &AlignView::OnMeasuringUnitsChanged);
    }
    // Only changes from now on are heard through these signals. Groups that exist already are read
    // in by OnApplicationReset.
    if (SourceGroupsManager* groups = AlignViewSupport::Groups(m_application))
    {
        connect(groups, &SourceGroupsManager::SourceGroupAdded, this, &AlignView::OnSourceGroupAdded);
        connect(groups, &SourceGroupsManager::SourceGroupRemoved, this, &AlignView::OnSourceGroupRemoved);
        connect(groups, &SourceGroupsManager::SourceGroupMoved, this, &AlignView::OnSourceGroupMoved);
        connect(groups, &SourceGroupsManager::SourceForAlignmentChanged, this,
            &AlignView::OnSelectedSourceForAlignmentChanged);
        connect(groups, &SourceGroupsManager::SubArrayForAlignmentChanged, this,
            &AlignView::OnSelectedSubArrayForAlignmentChanged);
        connect(groups, &SourceGroupsManager::MuteAllStateChanged, this, &AlignView::OnMuteAllStateChanged);
    }
    connect(m_topViewWidget, &TopViewWidget::mousePressed, this, &AlignView::OnTopviewMousePressed);
    connect(m_aimingViewWidget, &AimingViewWidget::mousePressed, this, &AlignView::OnAimingViewMousePressed);
    if (VenueManager* venue = project ? project->GetVenueManager() : nullptr)
    {
        connect(venue, &VenueManager::RoomObjectNameChanged, this, &AlignView::OnRoomObjectNameChanged);
        connect(venue, &VenueManager::RoomSettingsChanged, this, &AlignView::OnRoomSettingsChanged);
    }
    connect(m_ui.pbMuteAll, &TriStateButton::StateChanged, this, &AlignView::OnMuteAllTriggered);

    // Both stay hidden until there is something to choose: the SUB array chooser, for one, appears
    // in AddSourceGroup with the second SUB array.
    m_ui.cbxAlign_SelectedSinglePointSource->hide();
    m_ui.frmSelectedSubArrayForAlignment->hide();
    CreatePopupMenus();
    auto* more = m_ui.pbAlignMoreMenu;
    more->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonOptionMore_day.svg")));
    more->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonOptionMore.svg")));
    auto* enable = m_ui.pbAlign_ArrivalTimesTestpointEnable;
    enable->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonLegendTestpoint_day.svg")));
    enable->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonLegendTestpoint.svg")));
}

// Borrows the print actions from the main window, looked up by object name, so they have to exist
// under these names before SetupUi runs. One that is not found leaves its section without an
// entry. The menu only shows the actions; it does not come to own them.
void AlignView::CreatePopupMenus()
{
    auto* menu = new Menu(this);
    QWidget* mainWindow = m_application ? m_application->GetMainWindow() : nullptr;
    menu->addSection(tr("Print"));
    if (auto* print = mainWindow ? mainWindow->findChild<QAction*>(QStringLiteral("actionPrintAlignment")) : nullptr)
        menu->addAction(print);
    menu->addSection(tr("Print preview"));
    if (auto* preview =
            mainWindow ? mainWindow->findChild<QAction*>(QStringLiteral("actionPrintPreviewAlignment")) : nullptr)
        menu->addAction(preview);
    m_ui.pbAlignMoreMenu->setMenu(menu);
}

// A scroll bar does not count as visible while the page around it is hidden, so the caption width
// worked out in the meantime may be the wrong one and is settled again here.
void AlignView::Activate()
{
    UpdatePositionOfMuteAllButton();
}

void AlignView::OnDisplayButtonClicked(QAbstractButton* button)
{
    ViewManager* views = AlignViewSupport::Views(m_application);
    if (!views)
        return;
    // The buttons are told apart by their object names, which have to match those in the form. Any
    // other button leaves the view direction alone.
    if (button->objectName() == QLatin1String("pbTestPointTopView"))
        views->SetViewDirection(ViewPropertiesType::Alignment, ApplicationExtended_Interface::Top);
    else if (button->objectName() == QLatin1String("pbTestPointProfileView"))
        views->SetViewDirection(ViewPropertiesType::Alignment, ApplicationExtended_Interface::Side);
    update();
}

void AlignView::OnDayModeChanged(bool)
{
    UpdateSubArrayPhaseResponseColor();
    UpdateArrivalTimesTestPointPlane();
}

void AlignView::OnMeasuringUnitsChanged()
{
    UpdateArrivalTimesTestpointUi();
    UpdatePhaseResponseTestPointUi();
    UpdateSubArrayDelay(-1.0);
}

// Watches only the table's vertical scroll bar and never swallows an event: the base class decides
// the result, so the bar shows and hides as usual.
bool AlignView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_sourceGroupsTableView && watched == m_sourceGroupsTableView->verticalScrollBar()
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        UpdatePositionOfMuteAllButton();
    return QWidget::eventFilter(watched, event);
}

// --- the page and its lists -------------------------------------------

void AlignView::OnApplicationReset()
{
    // Painting is held while the lists are emptied and filled, so the half-built state does not
    // show.
    setUpdatesEnabled(false);
    for (ComboBox* list : {m_ui.cbxAlign_SelectedSourceForAlignment, m_ui.cbxAlign_SelectedSinglePointSource,
             m_ui.cbxAlign_SelectedSubArrayForAlignment})
    {
        // Clearing a list changes its current item, which would otherwise run the chooser's
        // currentIndexChanged slot as if the user had chosen nothing.
        const QSignalBlocker blocker(list);
        list->clear();
    }
    m_ui.frmSelectedSubArrayForAlignment->hide();
    {
        // This block spans the whole filling. InsertSourceGroup leaves a sole source unblocked on
        // purpose, and without the outer block a reload would make a choice of its own instead of
        // keeping the one the manager holds.
        const QSignalBlocker blocker(m_ui.cbxAlign_SelectedSourceForAlignment);
        if (SourceGroupsManager* groups = AlignViewSupport::Groups(m_application))
        {
            for (const QSharedPointer<SourceGroup_Abstract>& group : groups->GetSourceGroups(false, true, false, true))
                AddSourceGroup(group.data());
        }
    }
    if (ViewManager* views = AlignViewSupport::Views(m_application))
    {
        // setChecked does not set off the button group's buttonClicked, so showing the stored
        // direction does not write it back to the view manager.
        const auto direction = views->GetViewDirection(ViewPropertiesType::Alignment);
        if (direction == ApplicationExtended_Interface::Top)
            m_ui.pbTestPointTopView->setChecked(true);
        else if (direction == ApplicationExtended_Interface::Side)
            m_ui.pbTestPointProfileView->setChecked(true);
    }
    setUpdatesEnabled(true);
    Update();
}

// SUB arrays go into their own chooser; point sources and main arrays go through InsertSourceGroup
// into the source chooser; other types are neither listed nor watched. The connections are unique
// because a group can come here again, after a reset for instance, and its slots must still run
// once per signal.
void AlignView::AddSourceGroup(SourceGroup_Abstract* group)
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    if (!group || !groups)
        return;
    switch (group->GetType())
    {
    case Trevalo::SourceGroupSubArray:
    {
        const QList<QSharedPointer<SubArray>> subArrays = groups->GetSubArrays(false);
        // The position among the manager's SUB arrays, so the box keeps their order: one added
        // between two others gets 1 and lands between them. A group the manager does not hold
        // gives a negative index and no entry.
        const int index = AlignViewSupport::IndexOf(subArrays, group);
        if (index >= 0)
        {
            // The first item put into an empty box becomes its current one, which would signal a
            // choice.
            const QSignalBlocker blocker(m_ui.cbxAlign_SelectedSubArrayForAlignment);
            m_ui.cbxAlign_SelectedSubArrayForAlignment->insertItem(
                index, ShownText::Line(group->GetName()), QVariant::fromValue<QObject*>(group));
        }
        // With a single SUB array there is nothing to choose, so the chooser appears from the
        // second one on.
        m_ui.frmSelectedSubArrayForAlignment->setVisible(m_ui.cbxAlign_SelectedSubArrayForAlignment->count() >= 2);
        break;
    }
    case Trevalo::SourceGroupPointSource:
        // Connected even if InsertSourceGroup then leaves the group out for want of balloon data:
        // the page has to hear when such a group gains the data and belongs in the list.
        if (auto* pointSources = qobject_cast<PointSourceGroup*>(group))
        {
            connect(pointSources, &SourceGroup_Abstract::LoudspeakerCountChanged, this,
                &AlignView::OnPointSourceGroupLoudspeakerCountChanged, Qt::UniqueConnection);
            connect(pointSources, &PointSourceGroup::LoudspeakerDescriptorChanged, this,
                &AlignView::OnPointSourceGroupsRecreationNeeded, Qt::UniqueConnection);
            connect(pointSources, &SourceGroup_Abstract::ContainsLoudspeakersWithBalloonDataChanged, this,
                &AlignView::OnPointSourceGroupsRecreationNeeded, Qt::UniqueConnection);
        }
        break;
    case Trevalo::SourceGroupMainArray:
        if (auto* array = qobject_cast<MainArrayController*>(group))
        {
            connect(array, &MainArrayController::PairChanged, this, &AlignView::OnMainArrayPairStateChanged,
                Qt::UniqueConnection);
            connect(array, &SourceGroup_Abstract::OriginChanged, this, &AlignView::OnSourceGroupOriginChanged,
                Qt::UniqueConnection);
        }
        break;
    default:
        return;
    }
    connect(
        group, &SourceGroup_Abstract::NameChanged, this, &AlignView::OnSourceGroupNameChanged, Qt::UniqueConnection);
    connect(group, &SourceGroup_Abstract::Reset, this, &AlignView::OnSourceGroupReset, Qt::UniqueConnection);
    if (group->GetType() != Trevalo::SourceGroupSubArray)
        InsertSourceGroup(group);
    // A new row can bring up the table's scroll bar, which narrows the room for the delay column.
    UpdatePositionOfMuteAllButton();
}

// Lists a main array or point-source group in the source chooser, at most once. Point sources
// without balloon data stay out, as does a group the manager does not hold.
void AlignView::InsertSourceGroup(SourceGroup_Abstract* group)
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    if (!group || !groups)
        return;
    if (group->GetType() == Trevalo::SourceGroupPointSource && !group->ContainsLoudspeakersWithBalloonData())
        return;
    if (AlignViewSupport::ItemOf(m_ui.cbxAlign_SelectedSourceForAlignment, group) >= 0)
        return;
    const QList<QSharedPointer<SourceGroup_Abstract>> sources = groups->GetSourceGroups(false, false, false, true);
    const int index = AlignViewSupport::IndexOf(sources, group);
    if (index < 0)
        return;
    // The first source listed becomes the source for alignment through
    // the list's change of current item, unless the caller blocks it.
    const bool block = sources.size() > 1;
    // blockSignals returns the earlier state, which is put back after the insertion, so a block
    // set by the caller outlasts this method. With one source in the manager nothing is blocked
    // here: the item becomes current and signals. With two or more the insertion stays silent.
    const bool wasBlocked = block ? m_ui.cbxAlign_SelectedSourceForAlignment->blockSignals(true)
                                  : m_ui.cbxAlign_SelectedSourceForAlignment->signalsBlocked();
    m_ui.cbxAlign_SelectedSourceForAlignment->insertItem(
        index, ShownText::Line(group->GetName()), QVariant::fromValue<QObject*>(group));
    if (block)
        m_ui.cbxAlign_SelectedSourceForAlignment->blockSignals(wasBlocked);
}

// Undoes AddSourceGroup: takes the group out of its list and cuts its signals. Types that were
// never listed return early.
void AlignView::RemoveSourceGroup(SourceGroup_Abstract* group)
{
    if (!group)
        return;
    auto* subChooser = m_ui.frmSelectedSubArrayForAlignment;
    switch (group->GetType())
    {
    case Trevalo::SourceGroupSubArray:
    {
        {
            const QSignalBlocker blocker(m_ui.cbxAlign_SelectedSubArrayForAlignment);
            m_ui.cbxAlign_SelectedSubArrayForAlignment->removeItem(
                AlignViewSupport::ItemOf(m_ui.cbxAlign_SelectedSubArrayForAlignment, group));
        }
        SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
        subChooser->setVisible(groups && groups->GetSubArrays(false).size() > 1);
        break;
    }
    case Trevalo::SourceGroupPointSource:
    case Trevalo::SourceGroupMainArray:
        // Cuts every connection from the group to this page, including any made outside
        // AddSourceGroup. The two named disconnects further down then find nothing left for these
        // types; they serve the SUB array, which keeps its other connections.
        disconnect(group, nullptr, this, nullptr);
        break;
    default:
        return;
    }
    disconnect(group, &SourceGroup_Abstract::NameChanged, this, &AlignView::OnSourceGroupNameChanged);
    disconnect(group, &SourceGroup_Abstract::Reset, this, &AlignView::OnSourceGroupReset);
    {
        // Taking out the current item makes the box move on to a neighbour. That must not count as
        // a choice; a new source is announced by the manager through SourceForAlignmentChanged.
        const QSignalBlocker blocker(m_ui.cbxAlign_SelectedSourceForAlignment);
        const int item = AlignViewSupport::ItemOf(m_ui.cbxAlign_SelectedSourceForAlignment, group);
        if (item >= 0)
            m_ui.cbxAlign_SelectedSourceForAlignment->removeItem(item);
    }
    // With no source left to list, the cabinets of the last one go too. If the manager has no
    // selected source either, Update sets the captions to dashes and empties the aiming view.
    if (m_ui.cbxAlign_SelectedSourceForAlignment->count() == 0)
    {
        m_ui.cbxAlign_SelectedSinglePointSource->clear();
        Update();
    }
    if (m_ui.cbxAlign_SelectedSubArrayForAlignment->count() == 0)
        Update();
    UpdatePositionOfMuteAllButton();
}

void AlignView::OnSourceGroupAdded(const QSharedPointer<SourceGroup_Abstract>& group)
{
    AddSourceGroup(group.data());
}

void AlignView::OnSourceGroupRemoved(const QSharedPointer<SourceGroup_Abstract>& group)
{
    RemoveSourceGroup(group.data());
}

// Rebuilds both lists from the manager instead of moving one entry, so the two positions are not
// needed. Both boxes stay blocked to the end, since clearing, filling and selecting would each
// signal a change.
void AlignView::OnSourceGroupMoved(int, int)
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    if (!groups)
        return;
    const QSignalBlocker sourceBlocker(m_ui.cbxAlign_SelectedSourceForAlignment);
    const QSignalBlocker subArrayBlocker(m_ui.cbxAlign_SelectedSubArrayForAlignment);
    m_ui.cbxAlign_SelectedSourceForAlignment->clear();
    m_ui.cbxAlign_SelectedSubArrayForAlignment->clear();
    int currentSource = -1;
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups->GetSourceGroups(false, false, false, true))
    {
        // The same rule as in InsertSourceGroup. Because groups are skipped, the current item is
        // taken from the box's count and not from the loop's position: with a group without
        // balloon data first, then two main arrays, the second array is item 1, not 2.
        if (group->GetType() == Trevalo::SourceGroupPointSource && !group->ContainsLoudspeakersWithBalloonData())
            continue;
        if (group->IsSelectedSourceForAlignment())
            currentSource = m_ui.cbxAlign_SelectedSourceForAlignment->count();
        m_ui.cbxAlign_SelectedSourceForAlignment->addItem(
            ShownText::Line(group->GetName()), QVariant::fromValue<QObject*>(group.data()));
    }
    int currentSubArray = -1;
    const QSharedPointer<SubArray> held = groups->GetSelectedSubArrayForAlignment();
    for (const QSharedPointer<SubArray>& subArray : groups->GetSubArrays(false))
    {
        if (subArray == held)
            currentSubArray = m_ui.cbxAlign_SelectedSubArrayForAlignment->count();
        m_ui.cbxAlign_SelectedSubArrayForAlignment->addItem(
            ShownText::Line(subArray->GetName()), QVariant::fromValue<QObject*>(subArray.data()));
    }
    // The first addItem made item 0 current, so the selection is set outright. An index of -1
    // leaves the box without a current item when the manager has none selected.
    m_ui.cbxAlign_SelectedSubArrayForAlignment->setCurrentIndex(currentSubArray);
    m_ui.cbxAlign_SelectedSourceForAlignment->setCurrentIndex(currentSource);
}

// Relies on sender(), so it works only when called by a group's signal. A direct call still
// refreshes the names in the lists but no captions.
void AlignView::OnSourceGroupNameChanged()
{
    auto* group = qobject_cast<SourceGroup_Abstract*>(sender());
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    UpdateSelectedSourceForAlignmentNames();
    UpdateSubArrayForAlignmentNames();
    if (!group || !groups)
        return;
    const QSharedPointer<SourceGroup_Abstract> source = groups->GetSelectedSourceForAlignment();
    // The order matters: UpdateCaptions sets the source's three captions to dashes whichever group
    // it is given. After the SUB array's captions the source's have to be written again, which is
    // why the next test also holds for the SUB array.
    if (group == m_subArrayForAlignment.data())
        UpdateCaptions(m_subArrayForAlignment);
    if (group == source.data() || group == m_subArrayForAlignment.data())
        UpdateCaptions(source);
}

void AlignView::OnSourceGroupReset()
{
    auto* sent = qobject_cast<SourceGroup_Abstract*>(sender());
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    if (!sent || !groups)
        return;
    // sender() gives a plain pointer, while the update methods take shared ones, so the group is
    // looked up by its id. One the manager no longer holds is passed over.
    const QSharedPointer<SourceGroup_Abstract> group = groups->GetSourceGroup(sent->GetUniqueId());
    if (!group)
        return;
    if (group->GetType() == Trevalo::SourceGroupPointSource)
    {
        const QSignalBlocker blocker(m_ui.cbxAlign_SelectedSinglePointSource);
        m_ui.cbxAlign_SelectedSinglePointSource->clear();
    }
    UpdateSelectedSourceForAlignmentNames();
    UpdateSubArrayForAlignmentNames();
    if (group->IsSelectedSourceForAlignment())
    {
        UpdateSelectedSourceForAlignment(group);
        UpdateCaptions(group);
    }
    if (group->GetType() == Trevalo::SourceGroupSubArray && group == groups->GetSelectedSubArrayForAlignment())
    {
        UpdateSubArrayForAlignment(group.objectCast<SubArray>());
        // Comes after the SUB array's update, so that the source's captions are the last ones
        // written.
        UpdateCaptions(groups->GetSelectedSourceForAlignment());
    }
}

void AlignView::OnMainArrayPairStateChanged()
{
    // The sender is tested for its type only. A pair change of any main array rewrites the
    // selected source's captions, which carry the "(L)" of a pair.
    if (!qobject_cast<MainArrayController*>(sender()))
        return;
    if (SourceGroupsManager* groups = AlignViewSupport::Groups(m_application))
        UpdateCaptions(groups->GetSelectedSourceForAlignment());
}

void AlignView::OnSourceGroupOriginChanged()
{
    UpdateMainArrays();
    // The SUB test point's x is measured from the source's origin.
    UpdatePhaseResponseTestPointUi();
}

void AlignView::OnRoomObjectNameChanged(unsigned long long, const QString&)
{
    LookUpTestPointPlaneLater();
}

void AlignView::OnRoomSettingsChanged()
{
    LookUpTestPointPlaneLater();
}

void AlignView::LookUpTestPointPlaneLater()
{
    // Each element a step restores is named, and the search walks every
    // plane: one search follows a venue's changes, in a pass of its own
    // after the step's turn, which it lengthened on a large venue.
    if (std::exchange(m_testPointPlaneDue, true))
        return;
    NextTurn::RunInPass(this, [this] {
        // Cleared before the search, so a venue change that arrives during it asks for another
        // pass instead of being lost. If a step names forty elements, the first call sets the
        // flag, the other thirty-nine return, and one search runs.
        m_testPointPlaneDue = false;
        UpdateArrivalTimesTestPointPlane();
    });
}

// Writes one of two separate sets of captions. A main array or point-source group fills the phase,
// legend and profile captions, which first fall back to dashes; null leaves them so. A SUB array
// fills its own four, which have no such fallback and keep the last name until another SUB array
// is passed.
void AlignView::UpdateCaptions(const QSharedPointer<SourceGroup_Abstract>& group)
{
    auto* phaseCaption = m_ui.lblPhaseResponseDiagramCaption;
    auto* legend = m_ui.lblAlign_PhaseResponseMainArray;
    auto* profile = m_ui.lblAlign_HorizontalAiming;
    const QString degree = QString(QChar(0x00B0));
    const QString none = QStringLiteral("--");
    // Each caption with the name cut to its room, the whole in its tooltip.
    const auto caption = [](QLabel* label, const QString& name, const std::function<QString(const QString&)>& text) {
        // The wording is built twice, with the cut name for the label and the whole name for the
        // tooltip, so both read alike apart from the name.
        UiUtilities::SetCaption(
            label, text(UiUtilities::CaptionName(name, label->fontMetrics())), text(ShownText::Line(name)));
    };
    // The least the two delay captions of one row keep of the name.
    constexpr int rowNameCharacters = 4;
    const auto alone = [](const QString& name) { return name; };
    phaseCaption->setText(tr("Phase response against %1").arg(none));
    legend->setText(none);
    profile->setText(tr("%1: Profile at %2%3 aiming").arg(none).arg(0).arg(degree));
    // setText leaves the tooltip as it is, so without this the former source's name would still
    // come up over the dashes.
    for (QLabel* label : {phaseCaption, legend, profile})
        label->setToolTip(QString());
    if (!group)
        return;
    switch (group->GetType())
    {
    case Trevalo::SourceGroupMainArray:
    {
        auto* array = qobject_cast<MainArrayController*>(group.data());
        // For a pair, "(L)" follows the name in the phase and profile captions but not in the
        // legend. A paired array named Main reads "Main (L): Profile at 0° aiming".
        const bool pair = array && array->IsPair();
        const QString name = group->GetName();
        caption(phaseCaption, name, [pair](const QString& shown) {
            return pair ? tr("Phase response against %1 (L)").arg(shown) : tr("Phase response against %1").arg(shown);
        });
        caption(profile, name, [pair, degree](const QString& shown) {
            return tr("%1%2: Profile at %3%4 aiming")
                .arg(shown, pair ? QStringLiteral(" (L)") : QString())
                .arg(0)
                .arg(degree);
        });
        caption(legend, name, alone);
        break;
    }
    case Trevalo::SourceGroupPointSource:
    {
        auto* pointSources = qobject_cast<PointSourceGroup*>(group.data());
        // The captions name the chosen cabinet, not its group. With none chosen, the words "No box
        // selected" take the name's place in all three.
        const QSharedPointer<Loudspeaker> cabinet =
            pointSources ? pointSources->GetSelectedLoudspeakerForAlignment() : QSharedPointer<Loudspeaker>();
        const QString text = cabinet ? cabinet->GetName() : tr("No box selected");
        caption(legend, text, alone);
        caption(profile, text,
            [degree](const QString& shown) { return tr("%1: Profile at %2%3 aiming").arg(shown).arg(0).arg(degree); });
        caption(phaseCaption, text, [](const QString& shown) { return tr("Phase response against %1").arg(shown); });
        break;
    }
    case Trevalo::SourceGroupSubArray:
    {
        const QString name = group->GetName();
        // The two delay captions share a row with their fields: each shows
        // the name whole where the row has the room (two SUB arrays are
        // told apart), and cut to a few characters where it has not.
        for (CaptionLabel* label : {m_ui.lblAlign_DelaySubArrayCaption, m_ui.lblAlign_DlyAllArraysToSubArray})
            label->SetLeastCharacters(rowNameCharacters);
        m_ui.lblAlign_DelaySubArrayCaption->SetNamedCaption(
            name, [](const QString& shown) { return QStringLiteral("Delay %1 (rel.):").arg(shown); });
        m_ui.lblAlign_DlyAllArraysToSubArray->SetNamedCaption(
            name, [](const QString& shown) { return QStringLiteral("All sources to %1 (rel.):").arg(shown); });
        caption(m_ui.lblSubArrayAlignmentCaption, name,
            [](const QString& shown) { return QStringLiteral("Alignment %1").arg(shown); });
        caption(m_ui.lblPhaseResponseView, name, alone);
        break;
    }
    default:
        break;
    }
}

// Concerns only the selected source, and only if it is a main array: the cast gives null for a
// point-source group as well as for no source, and the method then changes nothing.
void AlignView::UpdateMainArrays()
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    const QSharedPointer<SourceGroup_Abstract> source = groups ? groups->GetSelectedSourceForAlignment() : nullptr;
    const QSharedPointer<MainArrayController> array = source.objectCast<MainArrayController>();
    if (!array)
        return;
    UpdatePhaseResponseTestPointUi(array->GetPhaseResponseTestPointAtZeroDegree());
    ShowSourceColor(array->GetColor());
    UpdateCaptions(array);
}

// Reads the whole page again from the manager and the settings. Safe to call before SetupUi, when
// it does nothing.
void AlignView::Update()
{
    if (!m_built)
        return;
    // This switch does not count nested calls: the setUpdatesEnabled(true) at the end also lifts a
    // hold set by a caller. OnApplicationReset therefore ends its own before calling.
    setUpdatesEnabled(false);
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    const QSharedPointer<SourceGroup_Abstract> source = groups ? groups->GetSelectedSourceForAlignment() : nullptr;
    UpdateArrivalTimesTestpointUi();
    UpdateArrivalTimesTestPointPlane();
    UpdateSelectedSourceForAlignment(source);
    UpdateSelectedSourceForAlignmentNames();
    UpdateSubArrayForAlignment(groups ? groups->GetSelectedSubArrayForAlignment() : QSharedPointer<SubArray>());
    UpdateSubArrayForAlignmentNames();
    UpdateMainArrays();
    UpdateSubArrayDelay(-1.0);
    UpdateSubArrayPhaseResponseColor();
    UpdatePhaseResponseTestPointUi();
    UpdatePointSourceLoudspeakerForAlignment();
    if (groups)
    {
        const QSignalBlocker blocker(m_ui.pbMuteAll);
        m_ui.pbMuteAll->SetState(groups->GetMuteAllState());
    }
    UpdatePositionOfMuteAllButton();
    // The SUB array may still be there without a source: its captions are written while the
    // source's stay at dashes. The aiming view is told to let go of the last array and cabinet.
    if (!source)
    {
        UpdateCaptions(m_subArrayForAlignment);
        m_aimingViewWidget->SetMainArray(nullptr);
        m_aimingViewWidget->SetLoudspeaker(nullptr);
    }
    setUpdatesEnabled(true);
}

// One source at its limit refuses the step for all, which keeps the delays between the sources
// unchanged. A Beamcraft array at 0.0065 cannot take the coarse step, as 0.0055 is below 0.0062,
// but it can take the fine one to 0.0064. Empty lists pass, and there is then nothing to move.
bool AlignView::CanDelayAllEarlier(const QList<QSharedPointer<MainArrayController>>& mainArrays,
    const QList<QSharedPointer<PointSourceGroup>>& pointSourceGroups, double step)
{
    for (const QSharedPointer<MainArrayController>& array : mainArrays)
    {
        const double minimum = array->IsBeamcraftEnabled() ? MinimumDelayBeamcraft : MinimumDelay;
        if (!PassesEarlierStep(array->GetDelay(), step, minimum))
            return false;
    }
    for (const QSharedPointer<PointSourceGroup>& group : pointSourceGroups)
    {
        // Point sources are checked cabinet by cabinet, since each has its own delay; null entries
        // are skipped.
        for (const QSharedPointer<Loudspeaker>& cabinet : group->GetLoudspeakers())
        {
            if (cabinet && !PassesEarlierStep(cabinet->GetDelay(), step, MinimumDelay))
                return false;
        }
    }
    return true;
}

// Moves the main arrays and point sources one step earlier and leaves the SUB arrays where they
// are, so the sources shift against them.
void AlignView::on_pbAlign_DelayDecAll_clicked()
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    if (!groups)
        return;
    const bool coarse = QApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    const double step = coarse ? CoarseDelayStep : FineDelayStep;
    const QList<QSharedPointer<MainArrayController>> mainArrays = groups->GetMainArrays(true);
    const QList<QSharedPointer<PointSourceGroup>> pointSourceGroups = groups->GetPointSourceGroups(true);
    // Checked for all before the first is changed; a refusal halfway through would leave the
    // sources shifted against each other.
    if (!CanDelayAllEarlier(mainArrays, pointSourceGroups, step))
        return;
    for (const QSharedPointer<MainArrayController>& array : mainArrays)
        array->SetDelay(array->GetDelay() - step);
    // The group is told only coarse or fine, not the step itself, so its own steps have to equal
    // CoarseDelayStep and FineDelayStep for the check above to hold.
    for (const QSharedPointer<PointSourceGroup>& group : pointSourceGroups)
        group->DecrementDelay(coarse);
}

// The counterpart of the step earlier, with the same Ctrl rule. It needs no check first, because a
// longer delay cannot fall below the smallest one.
void AlignView::on_pbAlign_DelayIncAll_clicked()
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    if (!groups)
        return;
    const bool coarse = QApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    const double step = coarse ? CoarseDelayStep : FineDelayStep;
    for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(true))
        array->SetDelay(array->GetDelay() + step);
    for (const QSharedPointer<PointSourceGroup>& group : groups->GetPointSourceGroups(true))
        group->IncrementDelay(coarse);
}

// Passes the user's click on to the manager. The manager's answer comes back through
// OnMuteAllStateChanged and sets the button, whose signal stays blocked meanwhile so that the two
// do not call each other in a circle.
void AlignView::OnMuteAllTriggered(Qt::CheckState state)
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    if (!groups)
        return;
    const QSignalBlocker blocker(m_ui.pbMuteAll);
    // The user can only ask for all or none: a partly checked state counts as unchecked.
    groups->SetMuteAllState(state == Qt::Checked ? Qt::Checked : Qt::Unchecked);
}

void AlignView::OnMuteAllStateChanged(Qt::CheckState state)
{
    // Shows the manager's state without reporting it back. A partly muted state that got through
    // to OnMuteAllTriggered would be turned into unchecked and lose the single mutes.
    const QSignalBlocker blocker(m_ui.pbMuteAll);
    m_ui.pbMuteAll->SetState(state);
}

// Sets the width of the delay caption, not the place of a button. Before SetupUi there is no table
// and nothing happens.
void AlignView::UpdatePositionOfMuteAllButton()
{
    if (!m_sourceGroupsTableView)
        return;
    const bool scrollBar = m_sourceGroupsTableView->verticalScrollBar()->isVisible();
    m_ui.lblDelayTableCaptionDelay->setFixedWidth(scrollBar ? DelayCaptionWidthWithScrollBar : DelayCaptionWidth);
}
