#include "Venue/UI/AbstractRoomObjectView.h"

#include "Utility/Controller/NextTurn.h"

#include "Application/Controller/Preferences.h"
#include "Utility/UI/UiUtilities.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Venue/UI/AbstractRoomObjectItem.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/EditorSteps.h"
#include "Venue/UI/MeasurementUnits.h"
#include "Venue/UI/ObjectDeleteCommand.h"
#include "Venue/UI/ObjectMultiSelectionCommand.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/UnitLabel.h"
#include "Venue/UI/VenueViewGroups.h"
#include "Utility/Controller/CountedKey.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScopeGuard>
#include <QSet>
#include <QUndoStack>
#include <QWheelEvent>
#include <QtMath>

#include <utility>

namespace
{
// Items of the scenes looked at one by one, for the tests' counts.
qint64 SceneItemsLookedAt = 0;
qint64 SelectionTellings = 0;
constexpr double ZoomStep = 1.02;
constexpr double OutermostScale = 0.14;
constexpr double InnermostScale = 6500.0;
// The members of a multiselection from which its dissolve is painted in a
// later pass.
constexpr int PaintHeldFromMembers = 1000;
} // namespace

AbstractRoomObjectView::AbstractRoomObjectView(QWidget* parent) : QGraphicsView(parent)
{
    TakeNewScene();
    setRubberBandSelectionMode(Qt::ContainsItemShape);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setAcceptDrops(true);
    scale(1.0, -1.0);
}

AbstractRoomObjectView::~AbstractRoomObjectView()
{
    // The items connect to their elements; they go before the view does,
    // without telling anyone of the selection they take with them.
    m_scene->SetEditorCommandHandler(nullptr);
    m_scene->blockSignals(true);
    m_scene->RemoveAllItems();
}

void AbstractRoomObjectView::TakeNewScene()
{
    RoomObjectScene* old = m_scene;
    m_scene = new RoomObjectScene(this);
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_scene->SetEditorCommandHandler(this);
    m_scene->SetApplication(m_app);
    if (old)
    {
        m_scene->setSceneRect(old->sceneRect());
        m_scene->SetPlaneItemSnappingEnabled(old->IsPlaneItemSnappingEnabled());
    }
    setScene(m_scene);
    connect(m_scene, &QGraphicsScene::sceneRectChanged, this, &AbstractRoomObjectView::OnGraphicsSceneRectChanged);
    connect(m_scene, &QGraphicsScene::selectionChanged, this, &AbstractRoomObjectView::OnGraphicsSceneSelectionChanged);
}

void AbstractRoomObjectView::RemoveAllItems()
{
    m_leavingItems.clear();
    // Many items go with their scene in later turns, the view taking an
    // empty one like it; a few go at once.
    const int items = m_scene->items().size();
    if (items <= RoomObjectScene::ItemsPerTurn)
    {
        m_scene->RemoveAllItems();
        return;
    }
    RoomObjectScene* old = m_scene;
    disconnect(old, nullptr, this, nullptr);
    TakeNewScene();
    old->ReleaseLater();
}

void AbstractRoomObjectView::SetApplication(ApplicationExtended_Interface* application)
{
    m_app = application;
    m_scene->SetApplication(application);
    MeasurementUnits::ConnectResets(application, this, SLOT(OnResetNeeded()));
    viewport()->update();
}

ApplicationExtended_Interface* AbstractRoomObjectView::GetApplication() const
{
    return m_app;
}

void AbstractRoomObjectView::SetVenueManager(VenueManager* manager)
{
    TakeVenue(manager);
    (void)MakeItems(m_elementsLeft.size());
}

void AbstractRoomObjectView::TakeVenue(VenueManager* manager)
{
    if (m_venueManager)
        disconnect(m_venueManager, nullptr, this, nullptr);
    m_venueManager = manager;
    // A venue let go of within a step in parts tells no end of it.
    viewport()->setUpdatesEnabled(true);
    ForgetElementsLeft();
    RemoveAllItems();
    if (!manager)
        return;
    connect(manager, &VenueManager::RoomObjectCreated, this, &AbstractRoomObjectView::OnRoomObjectCreated);
    connect(manager, &VenueManager::ChangesFinished, this, &AbstractRoomObjectView::OnVenueChangesFinished);
    // A step in parts is painted once it is whole.
    // Each view paints it in a pass of its own, the window answering input
    // between them: both views' paints of a step over thousands of
    // elements, in the turn that ended it, held the window longest. The
    // passes are asked for as the last part ends, ahead of the work the
    // venue's other listeners leave to later passes as the step ends.
    connect(manager, &VenueManager::PartsStarted, this, [this] {
        viewport()->setUpdatesEnabled(false);
        m_paintAfterParts = true;
    });
    connect(manager, &VenueManager::PartsFinished, this, [this] {
        if (std::exchange(m_paintAfterParts, false))
            PaintInPassOfItsOwn();
    });
    connect(manager, &VenueManager::RoomObjectParentChanged, this, &AbstractRoomObjectView::OnRoomObjectParentChanged);
    connect(manager, &VenueManager::UpdateSelection, this, &AbstractRoomObjectView::OnRoomObjectsSelected);
    connect(manager, &VenueManager::MultiselectionChanged, this, &AbstractRoomObjectView::OnMultiselectionChanged);
    // Each leaving member's item takes the selection as it is made; for a
    // multiselection's members the page's selection is applied once, after
    // the last: applied after each, it walked every item of the scene once
    // per member.
    connect(manager, &VenueManager::MultiselectionMembersLeavingStarted, this, [this] {
        m_holdSelection = true;
        HoldPaintOverLargeSelection();
    });
    connect(manager, &VenueManager::MultiselectionMembersLeavingFinished, this, [this] {
        m_holdSelection = false;
        // An item no member took up stands for no element of the venue's
        // top level: it goes, as it would have with the multiselection.
        for (const QPointer<AbstractRoomObjectItem>& item : qAsConst(m_leavingItems))
            if (item)
                VenueViewGroups::Discard(*m_scene, item);
        m_leavingItems.clear();
        if (std::exchange(m_heldSelection, false))
            SetSelectedRoomObjects(m_scene->GetSelectedRoomObjects());
    });
    connect(manager, &VenueManager::RoomObjectsAboutToBeCleared, this,
        &AbstractRoomObjectView::OnRoomObjectsAboutToBeCleared);
    const QList<RoomObject*> elements = manager->GetRoomObjects(true, false);
    m_elementsLeft.reserve(elements.size());
    for (RoomObject* element : elements)
        m_elementsLeft.append(element);
    viewport()->setUpdatesEnabled(false);
}

bool AbstractRoomObjectView::MakeItems(int count)
{
    if (!m_venueManager)
        return true;
    for (int made = 0; made < count && m_nextElement < m_elementsLeft.size(); ++made)
    {
        // One deleted meanwhile has no item to get.
        if (RoomObject* element = m_elementsLeft.at(m_nextElement++))
            if (QGraphicsItem* item = CreateRoomObjectItem(element))
                m_scene->addItem(item);
    }
    if (m_nextElement < m_elementsLeft.size())
        return false;
    ForgetElementsLeft();
    AddMultiselectionItem();
    return true;
}

void AbstractRoomObjectView::ForgetElementsLeft()
{
    m_elementsLeft.clear();
    m_nextElement = 0;
    viewport()->setUpdatesEnabled(true);
}

void AbstractRoomObjectView::AddMultiselectionItem()
{
    if (RoomObject* multiselection = m_venueManager ? m_venueManager->GetMultiselectionGroupObject() : nullptr)
        if (QGraphicsItem* item = CreateRoomObjectItem(multiselection))
            m_scene->addItem(item);
}

void AbstractRoomObjectView::OnRoomObjectsAboutToBeCleared()
{
    // All items leave the scene in one step: each element's deletion would
    // take its item out of the scene's item list on its own. The
    // multi-selection group outlives the clearing; it gets a new, empty item.
    ForgetElementsLeft();
    RemoveAllItems();
    AddMultiselectionItem();
}

VenueManager* AbstractRoomObjectView::GetVenueManager() const
{
    return m_venueManager;
}

void AbstractRoomObjectView::SetUndoStack(QUndoStack* stack)
{
    m_undoStack = stack;
}

QUndoStack* AbstractRoomObjectView::GetUndoStack() const
{
    return m_undoStack;
}

void AbstractRoomObjectView::SetHorizontalUnitLabel(UnitLabel* label)
{
    if (label == m_horizontalUnitLabel)
        return;
    FollowRuler(m_horizontalUnitLabel, label);
    m_horizontalUnitLabel = label;
    if (label)
        label->SetDisplayMode(UnitLabel::Horizontal);
}

void AbstractRoomObjectView::SetVerticalUnitLabel(UnitLabel* label)
{
    if (label == m_verticalUnitLabel)
        return;
    FollowRuler(m_verticalUnitLabel, label);
    m_verticalUnitLabel = label;
    if (label)
        label->SetDisplayMode(UnitLabel::Vertical);
}

void AbstractRoomObjectView::FollowRuler(UnitLabel* previous, UnitLabel* next)
{
    // The step depends on the rulers' length, and a layout may size them
    // after the view: their resizes count as the view's own.
    if (previous)
        previous->removeEventFilter(this);
    if (next)
        next->installEventFilter(this);
}

bool AbstractRoomObjectView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched
        && (watched == m_horizontalUnitLabel || watched == m_verticalUnitLabel))
        UpdateScale();
    return QGraphicsView::eventFilter(watched, event);
}

void AbstractRoomObjectView::SetAutoScrollToNewItem(bool scroll)
{
    m_autoScrollToNewItem = scroll;
}

void AbstractRoomObjectView::SetSelectedRoomObjects(const QList<RoomObject*>& elements)
{
    QList<RoomObject*> wanted = elements;
    wanted.erase(std::remove_if(wanted.begin(), wanted.end(),
                     [](const RoomObject* element) {
                         return element && element->GetObjectType() == kelvon::Venue::Group
                             && !element->HasChildRoomObjects();
                     }),
        wanted.end());
    // Each item asks for its element once: a look-up in the list cost the
    // selection's size for every item of the scene.
    const QSet<CountedKey<const RoomObject*>> selecting(wanted.cbegin(), wanted.cend());
    const bool blocked = m_scene->blockSignals(true);
    const QList<QGraphicsItem*> items = m_scene->items(Qt::DescendingOrder);
    if (!items.isEmpty())
        m_scene->setFocusItem(items.first(), Qt::OtherFocusReason);
    bool changed = false;
    for (QGraphicsItem* graphicsItem : items)
    {
        ++SceneItemsLookedAt;
        auto* item = AbstractRoomObjectItem::Of(graphicsItem);
        if (!item)
            continue;
        const bool select = selecting.contains(item->GetRoomObject());
        if (item->isSelected() != select)
        {
            item->setSelected(select);
            changed = true;
        }
    }
    m_scene->blockSignals(blocked);
    if (!changed)
        return;
    // Told now, with every change held before.
    m_selectionChangeHeld = false;
    ++SelectionTellings;
    emit RoomObjectSelectionChanged(wanted);
    m_scene->ShowHandlesOfTheSelection();
}

qint64 AbstractRoomObjectView::ItemsLookedAt()
{
    return SceneItemsLookedAt;
}

AbstractRoomObjectItem* AbstractRoomObjectView::GetRoomObjectItem(const RoomObject& element) const
{
    for (QGraphicsItem* graphicsItem : m_scene->items(Qt::DescendingOrder))
    {
        ++SceneItemsLookedAt;
        if (auto* item = AbstractRoomObjectItem::Of(graphicsItem))
            if (item->GetRoomObject() == &element)
                return item;
    }
    return nullptr;
}

QHash<const RoomObject*, AbstractRoomObjectItem*> AbstractRoomObjectView::GetRoomObjectItems() const
{
    QHash<const RoomObject*, AbstractRoomObjectItem*> items;
    // The first from the front, as GetRoomObjectItem takes it.
    for (QGraphicsItem* graphicsItem : m_scene->items(Qt::DescendingOrder))
    {
        ++SceneItemsLookedAt;
        if (auto* item = AbstractRoomObjectItem::Of(graphicsItem))
        {
            if (!items.contains(item->GetRoomObject()))
                items.insert(item->GetRoomObject(), item);
        }
    }
    return items;
}

bool AbstractRoomObjectView::GetBlockSelection() const
{
    return m_blockSelection;
}

void AbstractRoomObjectView::SetBlockSelection(bool block)
{
    m_blockSelection = block;
}

Point AbstractRoomObjectView::GetMoveOrigin() const
{
    return m_moveOrigin;
}

void AbstractRoomObjectView::SetMoveOrigin(const Point& origin)
{
    if (std::abs(origin.x() - m_moveOrigin.x()) >= 0.001 || std::abs(origin.y() - m_moveOrigin.y()) >= 0.001
        || std::abs(origin.z() - m_moveOrigin.z()) >= 0.001)
        m_moveOrigin = origin;
}

RoomObjectScene* AbstractRoomObjectView::GetRoomObjectScene() const
{
    return m_scene;
}

void AbstractRoomObjectView::Zoom(double factor)
{
    const double sx = transform().m11();
    const double sy = transform().m22();
    if (!(sx > OutermostScale && sy < -OutermostScale) && !(factor > 1.0))
        return;
    if ((sx >= InnermostScale || sy <= -InnermostScale) && !(factor < 1.0))
        return;
    scale(factor, factor);
    UpdateScale();
}

void AbstractRoomObjectView::ZoomIn()
{
    Zoom(ZoomStep);
}

void AbstractRoomObjectView::ZoomOut()
{
    Zoom(1.0 / ZoomStep);
}

const QList<double>& AbstractRoomObjectView::AvailableGrids()
{
    static const QList<double> grids{0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
    return grids;
}

void AbstractRoomObjectView::UpdateScale()
{
    m_scene->FollowViewScale();
    if (!m_horizontalUnitLabel || !m_verticalUnitLabel)
        return;
    const QRectF visible = mapToScene(viewport()->rect()).boundingRect();
    const double step = std::max(CalculateScaleX(visible), CalculateScaleY(visible));
    m_gridSizeX = m_gridSizeY = step;
    m_horizontalUnitLabel->SetGridSize(step);
    m_verticalUnitLabel->SetGridSize(step);
    // The rulers get the scene range that lies beside their own length, so
    // that their ticks meet the grid whatever frame and scroll bars the
    // view shows.
    const QTransform toScene = viewportTransform().inverted();
    const auto sceneAt = [this, &toScene](const UnitLabel& ruler, const QPoint& point) {
        return toScene.map(QPointF(viewport()->mapFromGlobal(ruler.mapToGlobal(point))));
    };
    const UnitLabel& horizontal = *m_horizontalUnitLabel;
    const UnitLabel& vertical = *m_verticalUnitLabel;
    m_horizontalUnitLabel->SetRangeStart(sceneAt(horizontal, QPoint(0, 0)).x());
    m_horizontalUnitLabel->SetRangeEnd(sceneAt(horizontal, QPoint(horizontal.GetRulerLength(), 0)).x());
    m_verticalUnitLabel->SetRangeStart(sceneAt(vertical, QPoint(0, vertical.GetRulerLength())).y());
    m_verticalUnitLabel->SetRangeEnd(sceneAt(vertical, QPoint(0, 0)).y());
    viewport()->update();
}

double AbstractRoomObjectView::CalculateScaleX(const QRectF& visible) const
{
    if (!m_horizontalUnitLabel)
        return 1.0;
    const QList<double>& grids = AvailableGrids();
    const double w =
        fontMetrics().horizontalAdvance(QStringLiteral("-%1 m").arg(visible.left() + visible.width(), 0, 'f', 1));
    for (double step : grids)
        if (m_horizontalUnitLabel->width() > (visible.width() / step + 1.0) * w)
            return step;
    return grids.last();
}

double AbstractRoomObjectView::CalculateScaleY(const QRectF& visible) const
{
    if (!m_verticalUnitLabel)
        return 1.0;
    const QList<double>& grids = AvailableGrids();
    const double lineHeight = fontMetrics().height();
    for (double step : grids)
        if (m_verticalUnitLabel->height() > (visible.height() / step + 1.0) * lineHeight)
            return step;
    return grids.last();
}

double AbstractRoomObjectView::GetGridSize() const
{
    return m_gridSizeX;
}

void AbstractRoomObjectView::HandleCommand(QUndoCommand& command)
{
    if (m_undoStack)
        m_undoStack->push(&command);
    else
        delete &command;
}

void AbstractRoomObjectView::SetDefaultView()
{
    fitInView(sceneRect(), Qt::KeepAspectRatio);
    UpdateScale();
}

void AbstractRoomObjectView::OnGraphicsSceneSelectionChanged()
{
    if (HoldsSelectionChanges())
    {
        m_selectionChangeHeld = true;
        return;
    }
    TellSelection();
}

bool AbstractRoomObjectView::HoldsSelectionChanges() const
{
    // A band being drawn selects what it covers at each move: its members
    // get no handles and the page no selection until it is let go.
    return m_selectionBatch > 0 || !rubberBandRect().isNull();
}

void AbstractRoomObjectView::TellSelection()
{
    m_selectionChangeHeld = false;
    ++SelectionTellings;
    emit RoomObjectSelectionChanged(SelectedElementsForPage());
    m_scene->ShowHandlesOfTheSelection();
}

qint64 AbstractRoomObjectView::SelectionsTold()
{
    return SelectionTellings;
}

void AbstractRoomObjectView::OnGraphicsSceneRectChanged()
{
    UpdateScale();
}

void AbstractRoomObjectView::OnRoomObjectCreated(RoomObject* element)
{
    QGraphicsItem* item = element ? CreateRoomObjectItem(element) : nullptr;
    if (!item)
        return;
    m_scene->addItem(item);
    // Of many elements that come in one change, the last is shown and
    // selected at its end: each selection looks at every item.
    if (m_venueManager && m_venueManager->IsChanging())
    {
        m_lastCreated = element;
        return;
    }
    ShowCreated(*element, item);
}

void AbstractRoomObjectView::OnVenueChangesFinished()
{
    // A part's end of a step in parts: the step's last element comes later.
    const bool betweenParts = m_venueManager && m_venueManager->IsBetweenParts();
    if (!betweenParts && std::exchange(m_paintAfterParts, false))
        PaintInPassOfItsOwn();
    RoomObject* element = betweenParts ? nullptr : m_lastCreated.data();
    if (!betweenParts)
        m_lastCreated.clear();
    // The scene's selection, a walk through its items, once a step.
    if (!m_holdSelection && !betweenParts && std::exchange(m_heldSelection, false))
        SetSelectedRoomObjects(m_scene->GetSelectedRoomObjects());
    // A step that ends with the multiselection formed (the undo of its
    // delete) shows that, not its last element alone.
    if (!m_venueManager || m_venueManager->GetMultiselectionGroupObject()->HasChildRoomObjects())
        return;
    if (AbstractRoomObjectItem* item = element ? GetRoomObjectItem(*element) : nullptr)
        ShowCreated(*element, item);
}

void AbstractRoomObjectView::ShowCreated(RoomObject& element, QGraphicsItem* item)
{
    if (m_autoScrollToNewItem)
        ensureVisible(item, 0, 0);
    // The editor's steps that add elements have dissolved an open
    // multi-selection already, within the step (EditorSteps); this is for
    // an element that arrives another way.
    if (m_venueManager)
        m_venueManager->ClearMultiSelection();
    SetSelectedRoomObjects({&element});
}

void AbstractRoomObjectView::OnRoomObjectParentChanged(RoomObject* element)
{
    // The element's item, in sight where the view follows new items, and
    // the page's selection taken from the scene (or later, while held).
    const auto shown = [this](QGraphicsItem* item) {
        if (m_autoScrollToNewItem)
            ensureVisible(item, 50, 50);
        // Within a step over many elements (a group split), once at its
        // end too.
        if (m_holdSelection || (m_venueManager && m_venueManager->IsChanging()))
            m_heldSelection = true;
        else
            SetSelectedRoomObjects(m_scene->GetSelectedRoomObjects());
    };
    // A member leaving the multiselection takes up the item it had there,
    // which shows it where it lies now.
    if (AbstractRoomObjectItem* left = element ? m_leavingItems.take(element).data() : nullptr)
    {
        // Its look as an unselected item of its own it kept in the
        // multiselection, its handles hidden there as here.
        left->DisplayObjectGeometry();
        shown(left);
        return;
    }
    QGraphicsItem* item = element ? CreateRoomObjectItem(element) : nullptr;
    if (!item)
        return;
    m_scene->addItem(item);
    shown(item);
}

void AbstractRoomObjectView::OnMultiselectionChanged(QList<RoomObject*> elements)
{
    const qint64 change = ++m_multiselectionChanges;
    if (!elements.isEmpty())
    {
        // Within a step in parts, the view takes a multiselection in a
        // part of its own, after the part that formed it: the forming of
        // thousands of members and both views' taking them in, in one
        // turn, held the step's window longest. The members are those of
        // the multiselection then.
        m_venueManager->RunInPartOfItsOwn(this, [this, change] {
            const QList<RoomObject*> members = change == m_multiselectionChanges && m_venueManager
                ? m_venueManager->GetMultiselectionGroupObject()->GetChildRoomObjects()
                : QList<RoomObject*>();
            if (!members.isEmpty())
                TakeMultiselection(members);
        });
        return;
    }
    {
        const auto batch = qScopeGuard([this] { --m_selectionBatch; });
        ++m_selectionBatch;
        ClearMultiSelection();
    }
    SetSelectedRoomObjects(m_scene->GetSelectedRoomObjects());
    if (m_selectionChangeHeld)
        TellSelection();
}

void AbstractRoomObjectView::TakeMultiselection(const QList<RoomObject*>& elements)
{
    // A selection of thousands formed (Select all, a band over them) is
    // painted as one left is: painted at once, both views held the window
    // for the forming and their two paints together.
    HoldPaintOverLargeSelection();
    // The page takes the selection once the multiselection's item holds
    // its members: the item unselected while it changes, and the members'
    // items, are no selection of the page's (taken, each connected the
    // page's panels to every member and let go of them).
    m_blockSelection = true;
    {
        // The members' items, taken into the multiselection's item one by
        // one, each leave the scene's selection: told once.
        const auto batch = qScopeGuard([this] { --m_selectionBatch; });
        ++m_selectionBatch;
        ClearMultiSelection();
        MultiSelectionChanged(elements);
    }
    m_blockSelection = false;
    if (m_venueManager)
        SetSelectedRoomObjects({m_venueManager->GetMultiselectionGroupObject()});
    if (std::exchange(m_selectionChangeHeld, false))
        TellSelection();
}

void AbstractRoomObjectView::OnRoomObjectsSelected(QList<RoomObject*> elements)
{
    SetSelectedRoomObjects(elements);
}

void AbstractRoomObjectView::mousePressEvent(QMouseEvent* event)
{
    setDragMode(event->modifiers().testFlag(Qt::ControlModifier) ? QGraphicsView::ScrollHandDrag
                                                                 : QGraphicsView::RubberBandDrag);
    QGraphicsView::mousePressEvent(event);
}

void AbstractRoomObjectView::mouseReleaseEvent(QMouseEvent* event)
{
    // The release that leaves a large multiselection repaints the whole
    // view as the rubber band ends, before the multiselection is told.
    HoldPaintOverLargeSelection();
    QGraphicsView::mouseReleaseEvent(event);
    setDragMode(QGraphicsView::NoDrag);
    // The venue's extent, a walk through every plane, follows a drag in a
    // pass of its own: a click that leaves a selection of thousands took
    // it in its own turn, and a click changes no extent.
    UpdateRoomGeometryLater();
    // What a band selected becomes the multiselection in one step, which
    // tells the page; a band over one element or none is told as it is.
    const QList<RoomObject*> selected = SelectedElementsForPage();
    const qint64 told = SelectionTellings;
    if (m_selectionChangeHeld && selected.size() < 2)
        TellSelection();
    emit MultiSelection(selected);
    if (m_selectionChangeHeld && SelectionTellings == told)
        TellSelection();
    emit Selected();
}

void AbstractRoomObjectView::HoldPaintOverLargeSelection()
{
    // The picture of thousands of members that leave the multiselection (a
    // click that leaves Select all) or join it is painted in a pass after
    // the turn that changes it, each view in one of its own, the window answering
    // input between them: painted at once, both views held the window for
    // the length of the dissolve and their two paints together. Within a
    // step in parts, the step's end paints.
    const RoomObjectGroup* multiselection = m_venueManager ? m_venueManager->GetMultiselectionGroupObject() : nullptr;
    if (!multiselection || m_paintHeld || m_venueManager->IsBetweenParts() || !viewport()->updatesEnabled()
        || multiselection->GetChildRoomObjects().size() < PaintHeldFromMembers)
        return;
    PaintInPassOfItsOwn();
}

void AbstractRoomObjectView::PaintInPassOfItsOwn()
{
    viewport()->setUpdatesEnabled(false);
    // The pass on its way paints.
    if (std::exchange(m_paintHeld, true))
        return;
    NextTurn::RunInPass(this, [this] {
        m_paintHeld = false;
        // A step in parts begun meanwhile paints at its end, a venue taken
        // meanwhile once its items are made.
        if ((!m_venueManager || !m_venueManager->IsBetweenParts()) && m_elementsLeft.isEmpty())
            viewport()->setUpdatesEnabled(true);
    });
}

void AbstractRoomObjectView::UpdateRoomGeometryLater()
{
    if (std::exchange(m_geometryPending, true))
        return;
    NextTurn::RunInPass(this, [this] {
        m_geometryPending = false;
        UpdateRoomGeometry();
    });
}

void AbstractRoomObjectView::mouseDoubleClickEvent(QMouseEvent*)
{
    SetDefaultView();
}

void AbstractRoomObjectView::wheelEvent(QWheelEvent* event)
{
    const Preferences* preferences = m_app ? m_app->GetPreferences() : nullptr;
    const bool backZoomsOut = !preferences || preferences->ScrollBackToZoomOut();
    const int delta = event->angleDelta().y();
    Zoom(std::pow(ZoomStep, (backZoomsOut ? delta : -delta) / 120.0));
    event->accept();
    emit Selected();
}

bool AbstractRoomObjectView::IsEditorKey(const QKeyEvent& event)
{
    switch (EditorKeyOf(event))
    {
    case EditorKey::Duplicate:
    case EditorKey::MirrorXZ:
    case EditorKey::MirrorYZ:
    case EditorKey::Delete:
        return true;
    default:
        return false;
    }
}

bool AbstractRoomObjectView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && IsEditorKey(*static_cast<QKeyEvent*>(event)))
    {
        event->accept();
        return true;
    }
    // The page walk's keys belong to the window. Qt's view hands Tab keys
    // to the scene before its key handler: an item with the focus (the
    // multiselection's after Select all) took them there.
    if (UiUtilities::IsMetaTab(event))
    {
        event->ignore();
        return false;
    }
    return QGraphicsView::event(event);
}

void AbstractRoomObjectView::keyPressEvent(QKeyEvent* event)
{
    // The arrow keys move the selected items wherever the scene's focus
    // is: on a handle of the multiselection's item (a rubber band's
    // selection of many planes), or on none, the view scrolled instead.
    const int key = event->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (arrow && !AbstractRoomObjectItem::Of(m_scene->focusItem()))
    {
        const QList<AbstractRoomObjectItem*> selected = m_scene->GetSelectedRoomObjectItems();
        if (!selected.isEmpty() && selected.first()->MoveSelectedByKey(*event))
        {
            UpdateRoomGeometry();
            return;
        }
    }
    QGraphicsView::keyPressEvent(event);
    event->accept();
    if (event->matches(QKeySequence::SelectAll))
    {
        if (!m_venueManager)
            return;
        QList<RoomObject*> elements;
        for (RoomObject* element : m_venueManager->GetRoomObjects(true, true))
            if (element->GetParentId() == 0)
                elements.append(element);
        emit MultiSelection(elements);
        return;
    }
    // The page's keys, by the one map of them the element table uses too.
    switch (EditorKeyOf(*event))
    {
    case EditorKey::Undo:
        if (m_undoStack && m_undoStack->canUndo())
        {
            m_undoStack->undo();
            UpdateRoomGeometry();
        }
        return;
    case EditorKey::Redo:
        if (m_undoStack && m_undoStack->canRedo())
        {
            m_undoStack->redo();
            UpdateRoomGeometry();
        }
        return;
    case EditorKey::Duplicate:
        CloneSelectedItems(ObjectCloneCommand::CloneOption);
        return;
    case EditorKey::MirrorXZ:
        CloneSelectedItems(ObjectCloneCommand::MirrorAtXZPlaneOption);
        return;
    case EditorKey::MirrorYZ:
        CloneSelectedItems(ObjectCloneCommand::MirrorAtYZPlaneOption);
        return;
    case EditorKey::Delete:
        DeleteSelectedItems();
        return;
    case EditorKey::None:
        break;
    }
    if (arrow)
        UpdateRoomGeometry();
}

void AbstractRoomObjectView::DeleteSelectedItems()
{
    if (m_undoStack)
        PushDeletionStep(*m_undoStack, m_venueManager, m_app, m_scene->GetSelectedRoomObjects());
}

void AbstractRoomObjectView::CloneSelectedItems(ObjectCloneCommand::CloneMirrorOption option)
{
    if (!m_undoStack)
        return;
    VenueManager* venue = m_venueManager;
    QList<RoomObject*> sources;
    for (RoomObject* element : m_scene->GetSelectedRoomObjects())
    {
        RoomObject* group = venue ? venue->GetRelatedRoomObjectGroup(element) : nullptr;
        if (group)
        {
            if (!sources.contains(group))
                sources << group;
        }
        else if (element->GetName() == RoomObject::MultiselectionName)
            sources << element->GetChildRoomObjects();
        else
            sources << element;
    }
    PushCloneStep(*m_undoStack, venue, m_app, sources, option);
}

int AbstractRoomObjectView::GetDroppedRoomObjectType(const QMimeData* data)
{
    static const QList<QPair<QString, int>> formats{
        {QStringLiteral("trevalo/trapezoidalplaneitem"), kelvon::Venue::Trapezoidal},
        {QStringLiteral("trevalo/circularplaneitem"), kelvon::Venue::Circular},
        {QStringLiteral("trevalo/ellipsoidalplaneitem"), kelvon::Venue::Ellipsoidal},
        {QStringLiteral("trevalo/cuboiditem"), kelvon::Venue::Cuboid},
        {QStringLiteral("trevalo/triangularplaneitem"), kelvon::Venue::Triangular}};
    if (!data)
        return 0;
    for (const auto& format : formats)
        if (data->hasFormat(format.first))
            return format.second;
    return 0;
}

void AbstractRoomObjectView::dragEnterEvent(QDragEnterEvent* event)
{
    if (GetDroppedRoomObjectType(event->mimeData()) != 0)
        event->acceptProposedAction();
}

void AbstractRoomObjectView::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void AbstractRoomObjectView::dropEvent(QDropEvent* event)
{
    const int kind = GetDroppedRoomObjectType(event->mimeData());
    if (!m_venueManager || !m_undoStack || kind == 0)
    {
        event->ignore();
        return;
    }
    PushCreateStep(*m_undoStack, m_venueManager, m_app, static_cast<kelvon::Venue::RoomObjectType>(kind),
        GetDroppedRoomObjectOrigin(*event));
    event->acceptProposedAction();
    emit Selected();
}

void AbstractRoomObjectView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    UpdateScale();
}

void AbstractRoomObjectView::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    if (m_defaultViewSet)
        return;
    SetDefaultView();
    m_defaultViewSet = true;
}

void AbstractRoomObjectView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    UpdateScale();
}

void AbstractRoomObjectView::drawBackground(QPainter* painter, const QRectF& exposed)
{
    ++m_paints;
    const bool day = ToolkitSettings::Current().IsDayMode();
    painter->fillRect(exposed, QColor(day ? 250 : 27, day ? 250 : 27, day ? 250 : 27));
    const int grey = day ? 149 : 82;
    QPen pen(QColor(grey, grey, grey), 1, Qt::DashLine);
    pen.setCosmetic(true);
    painter->setPen(pen);
    const double right = exposed.left() + exposed.width();
    const double bottom = exposed.top() + exposed.height();
    // Multiples of the step counted as integers, so that no line drifts off
    // its multiple and none falls on an axis.
    if (m_gridSizeX > 0.0)
        for (qint64 i = qint64(exposed.left() / m_gridSizeX); i * m_gridSizeX < right; ++i)
            if (i != 0)
                painter->drawLine(QPointF(i * m_gridSizeX, exposed.top()), QPointF(i * m_gridSizeX, bottom));
    if (m_gridSizeY > 0.0)
        for (qint64 i = qint64(exposed.top() / m_gridSizeY); i * m_gridSizeY < bottom; ++i)
            if (i != 0)
                painter->drawLine(QPointF(exposed.left(), i * m_gridSizeY), QPointF(right, i * m_gridSizeY));
    pen.setStyle(Qt::SolidLine);
    painter->setPen(pen);
    painter->drawLine(QPointF(0.0, exposed.top()), QPointF(0.0, bottom));
    painter->drawLine(QPointF(exposed.left(), 0.0), QPointF(right, 0.0));
    painter->save();
    const QPointF origin = mapFromScene(QPointF(0.0, 0.0));
    painter->resetTransform();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(255, 255, 0));
    painter->drawEllipse(origin, 4.0, 4.0);
    painter->restore();
}

void AbstractRoomObjectView::drawForeground(QPainter* painter, const QRectF&)
{
    ShowMoveOrigin(painter);
}

QHash<const RoomObject*, QPointer<AbstractRoomObjectItem>>* AbstractRoomObjectView::ItemsLeavingMultiselection()
{
    return m_holdSelection ? &m_leavingItems : nullptr;
}

QList<RoomObject*> AbstractRoomObjectView::SelectedElementsForPage() const
{
    QList<RoomObject*> elements = m_scene->GetSelectedRoomObjects();
    const RoomObject* multiselection = m_venueManager ? m_venueManager->GetMultiselectionGroupObject() : nullptr;
    if (multiselection && !multiselection->HasChildRoomObjects())
        elements.removeAll(const_cast<RoomObject*>(multiselection));
    return elements;
}

void AbstractRoomObjectView::DrawMoveOriginMarker(QPainter* painter, const QPointF& scenePoint) const
{
    const QPoint centre = mapFromScene(scenePoint);
    painter->save();
    painter->resetTransform();
    // A cross in a ring, 12 x 12 pixels, in the look's text colour.
    const QColor colour = ToolkitSettings::Current().IsDayMode() ? QColor(40, 40, 40) : QColor(230, 230, 230);
    painter->setPen(QPen(colour, 1.5));
    painter->setBrush(Qt::NoBrush);
    const QRectF square(centre.x() - 6, centre.y() - 6, 12, 12);
    painter->drawEllipse(square.adjusted(1, 1, -1, -1));
    painter->drawLine(QPointF(square.left(), centre.y()), QPointF(square.right(), centre.y()));
    painter->drawLine(QPointF(centre.x(), square.top()), QPointF(centre.x(), square.bottom()));
    painter->restore();
}
