/*
 * Common base of the scene items that show a venue element and let the user edit it. Signals of
 * the element lead to the display methods, which refresh colours, handles and geometry. Input runs
 * the other way: a press begins a geometry change, moves and arrow keys go to the selected items,
 * and a release ends the change. Handles are child items made on demand, whose mouse events arrive
 * through sceneEventFilter. Once m_destroyed is set, the display paths no longer touch the
 * element.
 */
#include "Venue/UI/AbstractRoomObjectItem.h"

#include "Utility/Data/Point.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/UI/MeasurementUnits.h"
#include "Venue/UI/VenueItemType.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>

namespace
{
const QColor ItemGrey(131, 131, 131);
// Tallies for the whole process, read through the static getters; nothing here lowers them.
qint64 RemovedOneByOne = 0;
qint64 MadeItems = 0;
qint64 ItemsTakenOut = 0;
qint64 CastsDynamically = 0;
qint64 MadeSubItems = 0;
} // namespace

// An item that leaves because its element was deleted is not counted here: m_destroyed is set
// before the removal, so itemChange skips it. RemovalsOneByOne counts that case.
qint64 AbstractRoomObjectItem::TakenOutOfScene()
{
    return ItemsTakenOut;
}

qint64 AbstractRoomObjectItem::RemovalsOneByOne()
{
    return RemovedOneByOne;
}

qint64 AbstractRoomObjectItem::Created()
{
    return MadeItems;
}

// The type number decides, which avoids a dynamic_cast for the listed types. The static_cast holds
// only while no class outside this hierarchy returns one of those numbers.
const AbstractRoomObjectItem* AbstractRoomObjectItem::Of(const QGraphicsItem* item)
{
    if (!item)
        return nullptr;
    switch (item->type())
    {
    // Only the element items have these types.
    case VenueItemType::TrapezoidalPlane:
    case VenueItemType::Cuboid:
    case VenueItemType::CircularPlane:
    case VenueItemType::EllipsoidalPlane:
    case VenueItemType::Group:
    case VenueItemType::TrapezoidalPlaneProfile:
    case VenueItemType::CuboidProfile:
    case VenueItemType::CircularPlaneProfile:
    case VenueItemType::EllipsoidalPlaneProfile:
    case VenueItemType::GroupProfile:
        return static_cast<const AbstractRoomObjectItem*>(item);
    case VenueItemType::Resize:
    case VenueItemType::Rotation:
        return nullptr;
    default:
        // Qt's own items are none; an item of another type may be one.
        if (item->type() < QGraphicsItem::UserType)
            return nullptr;
        // A rising count points to an item type that the cases above do not list. Such an item is
        // still recognised, only more slowly.
        ++CastsDynamically;
        return dynamic_cast<const AbstractRoomObjectItem*>(item);
    }
}

qint64 AbstractRoomObjectItem::ItemsCastDynamically()
{
    return CastsDynamically;
}

// The const overload does the work; the const_cast merely gives back the access the caller already
// had.
AbstractRoomObjectItem* AbstractRoomObjectItem::Of(QGraphicsItem* item)
{
    return const_cast<AbstractRoomObjectItem*>(Of(static_cast<const QGraphicsItem*>(item)));
}

// No handles are made here, because a virtual CreateSubItems called from this constructor would
// reach the empty base version. EnsureSubItems makes them later.
AbstractRoomObjectItem::AbstractRoomObjectItem(RoomObject& element, QGraphicsItem* parent)
    : QObject(nullptr), QAbstractGraphicsShapeItem(parent)
{
    ++MadeItems;
    connect(&element, &RoomObject::Changed, this, &AbstractRoomObjectItem::OnObjectChanged);
    connect(&element, &RoomObject::GeometryChanged, this, &AbstractRoomObjectItem::OnObjectGeometryChanged);
    // An element shown in both views has an item in each: when the first
    // leaves its scene, the scene relays the selection that is left, and
    // the other view's item would be asked to show it while the element is
    // no more than a QObject. Every item lets go as the deletion begins.
    connect(&element, &RoomObject::AboutToDelete, this, [this] { m_destroyed = true; });
    // This signal comes from the QObject destructor, when the RoomObject part is already gone, so
    // the slot may use the item's own state only.
    connect(&element, &QObject::destroyed, this, &AbstractRoomObjectItem::OnObjectDestroyed);
    // The focus flag lets key events arrive. Qt's own dragging does not take place, because
    // mouseMoveEvent is overridden without calling the base.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable);
    setBrush(QBrush(ItemGrey, Qt::SolidPattern));
}

AbstractRoomObjectItem::~AbstractRoomObjectItem() = default;

// Changes that arrive while this is set are dropped, not queued, so the item has to be displayed
// again afterwards if it should show them. Deletion of the element is still noticed.
void AbstractRoomObjectItem::SetIgnoreObjectChanges(bool ignore)
{
    m_ignoreObjectChanges = ignore;
}

void AbstractRoomObjectItem::SetItemChangeOp(ItemChangeOp op)
{
    m_changeOp = op;
}

AbstractRoomObjectItem::ItemChangeOp AbstractRoomObjectItem::GetItemChangeOp() const
{
    return m_changeOp;
}

void AbstractRoomObjectItem::SetHighlightedItemElement(ItemElement element)
{
    if (element == m_highlighted)
        return;
    // The old handles are reset before the new ones are coloured, since both sets may share a
    // handle: going from P1 to the front edge, the P1 handle turns plain and then highlighted
    // again.
    for (ResizeItem* handle : GetHighlightedElementItems(m_highlighted))
        handle->SetColor(m_subItemsColor);
    m_highlighted = element;
    for (ResizeItem* handle : GetHighlightedElementItems(m_highlighted))
        handle->SetColor(m_highlightColor);
}

AbstractRoomObjectItem::ItemElement AbstractRoomObjectItem::GetHighlightedItemElement() const
{
    return m_highlighted;
}

qint64 AbstractRoomObjectItem::SubItemsMade()
{
    return MadeSubItems;
}

void AbstractRoomObjectItem::CreateSubItems() {}

// By default the handles are placed as part of a full geometry display; a subclass can override
// this to place them alone.
void AbstractRoomObjectItem::PlaceSubItems()
{
    DisplayObjectGeometry();
}

// Makes the handles at most once and brings them up to the state the item has reached without
// them: scene, depth, colour, lock and position.
void AbstractRoomObjectItem::EnsureSubItems()
{
    if (m_subItemsMade || m_destroyed)
        return;
    // Set before CreateSubItems, so that a call back into this method ends at the check above.
    m_subItemsMade = true;
    ++MadeSubItems;
    CreateSubItems();
    // The item may have entered its scene before the handles existed, so the scene step is
    // repeated for them.
    if (QGraphicsScene* own = scene())
        OnSceneChanged(own);
    // New handles start hidden even when the item is selected; a later SetSubItemsVisible(true)
    // shows them.
    SetSubItemsVisible(false);
    SetSubItemsZValue(zValue());
    SetSubItemsColor(m_subItemsColor);
    SetSubItemToolTips();
    if (const RoomObject* element = GetRoomObject())
    {
        SetSubItemsLocked(element->GetLocked());
        PlaceSubItems();
    }
}

void AbstractRoomObjectItem::UpdateSelectionState()
{
    const bool selected = isSelected();
    // A selected item rises above its unselected siblings, so its outline and handles are not
    // covered by them.
    setZValue(selected ? 1.0 : 0.0);
    SetSubItemsZValue(selected ? 1.0 : 0.0);
    SetSubItemsVisible(selected);
    // The view may have zoomed since the handles were last shown.
    if (selected)
        FollowViewScale();
    SetSubItemToolTips();
    DisplayObjectColor();
}

void AbstractRoomObjectItem::DisplayObject()
{
    DisplayObjectGeometry();
    UpdateSelectionState();
}

void AbstractRoomObjectItem::DisplayObjectColor()
{
    const RoomObject* element = GetRoomObject();
    if (!element || m_destroyed)
        return;
    SetSubItemsColor(element->GetColor());
    // Only the alpha changes; the fill keeps its hue, and the element's own colour goes to the
    // outline and the handles.
    QColor fill = brush().color();
    fill.setAlpha(element->GetTransparent() ? 128 : 255);
    setBrush(QBrush(fill, Qt::SolidPattern));
    // Width 0 makes the pen cosmetic: the outline stays one pixel wide at any zoom. A dotted line
    // marks a disabled element.
    QPen pen(element->GetColor(), 0, element->GetEnabled() ? Qt::SolidLine : Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    setPen(pen);
    update();
}

QList<ResizeItem*> AbstractRoomObjectItem::GetHighlightedElementItems(ItemElement) const
{
    return {};
}

// Expects the corners in the order P1 to P4 and consecutive enum values for them. P3 gives index
// 2; with three corners P4 gives index 3, fails the size check and ends in the empty list.
QList<ResizeItem*> AbstractRoomObjectItem::CornerHandlesOf(ItemElement element, const QList<ResizeItem*>& corners) const
{
    if (!HasSubItems())
        return {};
    const int corner = element - ItemElementP1;
    if (element >= ItemElementP1 && element <= ItemElementP4 && corner < corners.size())
        return {corners.at(corner)};
    // The front edge joins P1 and P4, the back edge P2 and P3, hence the index pairs 0, 3 and 1,
    // 2.
    if (corners.size() == 4 && element == ItemElementFrontEdge)
        return {corners.at(0), corners.at(3)};
    if (corners.size() == 4 && element == ItemElementBackEdge)
        return {corners.at(1), corners.at(2)};
    return {};
}

// Seen from the side, the two corners of an edge share one handle, so P1 and P4 both lead to the
// front one and P2 and P3 to the back one.
QList<ResizeItem*> AbstractRoomObjectItem::ProfileHandlesOf(
    ItemElement element, ResizeItem* front, ResizeItem* back) const
{
    if (!HasSubItems())
        return {};
    switch (element)
    {
    case ItemElementP0:
    case ItemElementP1:
    case ItemElementP4:
    case ItemElementFrontEdge:
        return {front};
    case ItemElementP2:
    case ItemElementP3:
    case ItemElementBackEdge:
        return {back};
    default:
        return {};
    }
}

void AbstractRoomObjectItem::SetSubItemsColor(const QColor& color)
{
    // Remembered so that SetHighlightedItemElement can restore it; the highlighted handles are
    // then coloured again on top.
    m_subItemsColor = color;
    for (ResizeItem* handle : GetResizeItems())
        handle->SetColor(color);
    for (ResizeItem* handle : GetHighlightedElementItems(m_highlighted))
        handle->SetColor(m_highlightColor);
}

// Child items that are themselves element items are left out and keep their own visibility.
void AbstractRoomObjectItem::SetSubItemsVisible(bool visible)
{
    for (QGraphicsItem* child : childItems())
        if (!AbstractRoomObjectItem::Of(child))
            child->setVisible(visible);
}

void AbstractRoomObjectItem::SetSubItemsZValue(double z)
{
    for (QGraphicsItem* child : childItems())
        if (child->zValue() != z && !AbstractRoomObjectItem::Of(child))
            child->setZValue(z);
}

void AbstractRoomObjectItem::SetSubItemsLocked(bool locked)
{
    for (ResizeItem* handle : GetResizeItems())
        handle->SetLocked(locked);
}

void AbstractRoomObjectItem::SetSubItemToolTips() {}

void AbstractRoomObjectItem::ProcessMouseMoveEvent(QGraphicsSceneMouseEvent*) {}

void AbstractRoomObjectItem::ProcessMouseReleaseEvent(QGraphicsSceneMouseEvent*) {}

ResizeItem* AbstractRoomObjectItem::GetResizeItem(ResizeItem::ResizeItemType) const
{
    return nullptr;
}

// False tells the caller that the point was not filled in.
bool AbstractRoomObjectItem::GetRoomObjectPointFromResizeItem(const ResizeItem&, Point&) const
{
    return false;
}

// Only prepares brush and pen; drawing the shape is left to the overriding method. The early
// return leaves the painter as it was.
void AbstractRoomObjectItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const RoomObject* element = GetRoomObject();
    if (!element || m_destroyed)
        return;
    const bool transparent = element->GetTransparent();
    const bool selected = IsSelectedWithAncestors();
    QColor fill = selected ? QColor(Qt::yellow) : ItemGrey;
    // Alpha is 50 for a transparent selected element, 128 for a transparent unselected one and 255
    // for any opaque one.
    fill.setAlpha(transparent ? (selected ? 50 : 128) : 255);
    painter->setBrush(QBrush(fill, Qt::SolidPattern));
    painter->setPen(pen());
}

// The step is 1.0 with Ctrl or while the key repeats, otherwise 0.1, counted in the active
// measuring unit; the conversion turns an imperial step into metres.
double AbstractRoomObjectItem::ArrowKeyStep(const QKeyEvent& event) const
{
    const bool large = event.isAutoRepeat() || event.modifiers().testFlag(Qt::ControlModifier);
    return Units::ConvertToMeterWhenImperialIsActive(large ? 1.0 : 0.1, ToolkitSettings::Current().GetMeasuringUnits());
}

const ApplicationExtended_Interface* AbstractRoomObjectItem::GetApplication() const
{
    const RoomObjectScene* own = GetRoomObjectScene();
    return own ? own->GetApplication() : nullptr;
}

// Descends into the children, so a single locked member deep inside a group makes the whole list
// count as locked. Null entries are skipped.
bool AbstractRoomObjectItem::AnyObjectLocked(const QList<RoomObject*>& elements)
{
    for (const RoomObject* element : elements)
        if (element && (element->GetLocked() || AnyObjectLocked(element->GetChildRoomObjects())))
            return true;
    return false;
}

// Refreshes colour and lock state only; position and shape arrive through the separate geometry
// signal.
void AbstractRoomObjectItem::OnObjectChanged()
{
    if (m_ignoreObjectChanges || m_destroyed)
        return;
    DisplayObjectColor();
    if (const RoomObject* element = GetRoomObject())
        SetSubItemsLocked(element->GetLocked());
}

void AbstractRoomObjectItem::OnObjectGeometryChanged()
{
    if (m_ignoreObjectChanges || m_destroyed)
        return;
    DisplayObjectGeometry();
}

void AbstractRoomObjectItem::OnObjectDestroyed()
{
    // The element's destruction may run inside this item's own event
    // handling: leave the scene now and go once control is back in the loop.
    m_destroyed = true;
    // A released scene deletes its items in turns of its own.
    if (auto* released = qobject_cast<RoomObjectScene*>(scene()); released && released->IsReleased())
        return;
    if (QGraphicsScene* own = scene())
    {
        ++RemovedOneByOne;
        // removeItem passes ownership back to the caller, so deleteLater below is what frees the
        // item and its handles.
        own->removeItem(this);
    }
    hide();
    deleteLater();
}

QVariant AbstractRoomObjectItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The new scene is null when the item leaves one; OnSceneChanged still runs then, but there is
    // nothing to display.
    if (change == ItemSceneHasChanged && !m_destroyed)
    {
        auto* newScene = value.value<QGraphicsScene*>();
        if (!newScene)
            ++ItemsTakenOut;
        OnSceneChanged(newScene);
        if (newScene)
            DisplayObject();
    }
    else if (change == ItemSelectedHasChanged && !m_destroyed)
        UpdateSelectionState();
    return QAbstractGraphicsShapeItem::itemChange(change, value);
}

// Receives the mouse events of the handles before they do. Returning true consumes an event,
// returning false lets the handle process it itself.
bool AbstractRoomObjectItem::sceneEventFilter(QGraphicsItem* watched, QEvent* event)
{
    auto* mouse = dynamic_cast<QGraphicsSceneMouseEvent*>(event);
    if (!mouse)
        return false;
    auto* handle = watched->type() == ResizeItem::Type ? static_cast<ResizeItem*>(watched) : nullptr;
    switch (event->type())
    {
    case QEvent::GraphicsSceneMousePress:
    {
        // Keeps the handle from jumping to the cursor: a handle at (5, 0) grabbed at (5.1, 0.2)
        // gives (-0.1, -0.2), so a mouse at (7, 3) asks for (6.9, 2.8).
        m_grabOffset = watched->scenePos() - mouse->scenePos();
        // A handle edits one element, so the other items are deselected before the change begins.
        if (RoomObjectScene* own = GetRoomObjectScene())
            for (QGraphicsItem* item : own->selectedItems())
                if (item != this)
                    item->setSelected(false);
        if (!handle)
            return false;
        m_pressedHandleOp = GetChangeOpFromResizeItem(*handle);
        ProcessBeginGeometryChange();
        return true;
    }
    case QEvent::GraphicsSceneMouseMove:
        // The rotation handle turns itself; its moves are swallowed only while something selected
        // is locked.
        if (watched->type() == VenueItemType::Rotation)
            return AnySelectedLocked();
        if (!handle)
            return false;
        if (GetRoomObjectScene() && !AnySelectedLocked())
        {
            // Taken over on the first move, so a press without a move leaves the current operation
            // alone.
            m_changeOp = m_pressedHandleOp;
            ProcessResizeItemMouseMove(*handle, mouse->scenePos() + m_grabOffset);
        }
        return true;
    case QEvent::GraphicsSceneMouseRelease:
        if (!handle)
            return false;
        ProcessEndGeometryChange();
        return true;
    default:
        return false;
    }
}

void AbstractRoomObjectItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The base call updates the selection, which has to happen before the lock check and the list
    // of selected items below read it.
    QAbstractGraphicsShapeItem::mousePressEvent(event);
    RoomObjectScene* own = GetRoomObjectScene();
    if (!own || AnySelectedLocked())
        return;
    setCursor(Qt::SizeAllCursor);
    const QList<AbstractRoomObjectItem*> selected = own->GetSelectedRoomObjectItems();
    if (selected.size() > 1)
        own->BeginUndoCommandCompaction();
    for (AbstractRoomObjectItem* item : selected)
        item->ProcessBeginGeometryChange();
}

void AbstractRoomObjectItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    RoomObjectScene* own = GetRoomObjectScene();
    if (!own || AnySelectedLocked())
        return;
    // The scene position may change while the screen position does not
    // (the view scrolls under a still mouse): nothing moves then.
    if (event->screenPos() == event->lastScreenPos())
        return;
    // Each selected item handles the same event, so a multiple selection moves together.
    for (AbstractRoomObjectItem* item : own->GetSelectedRoomObjectItems())
    {
        item->SetItemChangeOp(ItemChangeOpMove);
        item->ProcessMouseMoveEvent(event);
    }
}

void AbstractRoomObjectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    RoomObjectScene* own = GetRoomObjectScene();
    if (!own || AnySelectedLocked())
    {
        QAbstractGraphicsShapeItem::mouseReleaseEvent(event);
        return;
    }
    // The release of one item is bracketed too, so that heights taken over
    // by snapping (set directly on the element) undo with its move.
    own->BeginUndoCommandCompaction();
    // This item comes first so that it is finished even if it is no longer selected. When it is
    // selected it appears twice, so the two Process methods must tolerate a second run.
    QList<AbstractRoomObjectItem*> items{this};
    items += own->GetSelectedRoomObjectItems();
    for (AbstractRoomObjectItem* item : items)
    {
        item->ProcessMouseReleaseEvent(event);
        item->ProcessEndGeometryChange();
        item->SetItemChangeOp(ItemChangeOpNone);
    }
    own->EndUndoCommandCompaction();
    unsetCursor();
    // Comes last because Qt may change the selection on a release without movement, and the loop
    // above needs the selection as it was.
    QAbstractGraphicsShapeItem::mouseReleaseEvent(event);
}

void AbstractRoomObjectItem::keyPressEvent(QKeyEvent* event)
{
    (void)MoveSelectedByKey(*event);
}

// True means the key was an arrow key and is used up, even when a lock or a foreign scene prevents
// the move. For other keys the event is left untouched.
bool AbstractRoomObjectItem::MoveSelectedByKey(QKeyEvent& keyEvent)
{
    QKeyEvent* event = &keyEvent;
    const int key = event->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    event->accept();
    RoomObjectScene* own = GetRoomObjectScene();
    if (!own || AnySelectedLocked())
        return true;
    const QList<AbstractRoomObjectItem*> selected = own->GetSelectedRoomObjectItems();
    if (selected.size() > 1)
        own->BeginUndoCommandCompaction();
    // Each item runs a complete begin, move and end, so one key press is a finished change of its
    // own.
    for (AbstractRoomObjectItem* item : selected)
    {
        item->ProcessBeginGeometryChange();
        item->SetItemChangeOp(ItemChangeOpMove);
        item->ProcessKeyPressEvent(event);
        item->ProcessEndGeometryChange();
        item->SetItemChangeOp(ItemChangeOpNone);
    }
    if (selected.size() > 1)
        own->EndUndoCommandCompaction();
    // Repeated because an item's key handler may have ignored the event in the meantime.
    event->accept();
    return true;
}

// Rounds to two decimals, z included although it does not move: 1.234 plus 0.5 gives 1.73. A
// movement of 0.004 from 1.73 is lost again, so steps that small do not add up over several calls.
void AbstractRoomObjectItem::MoveOriginRounded(RoomObject& element, const QPointF& movement)
{
    const auto rounded = [](double value) { return QString::number(value, 'f', 2).toDouble(); };
    const Point origin = element.GetOrigin();
    element.SetOrigin(
        Point(rounded(origin.x() + movement.x()), rounded(origin.y() + movement.y()), rounded(origin.z())));
}

// Up raises y and Down lowers it, whereas widget coordinates grow downwards. Any other key leaves
// the element unchanged and the event ignored. The result is not rounded here.
bool AbstractRoomObjectItem::MoveOriginByArrowKey(RoomObject& element, QKeyEvent& event) const
{
    const double step = ArrowKeyStep(event);
    Point origin = element.GetOrigin();
    switch (event.key())
    {
    case Qt::Key_Left:
        origin.setX(origin.x() - step);
        break;
    case Qt::Key_Right:
        origin.setX(origin.x() + step);
        break;
    case Qt::Key_Up:
        origin.setY(origin.y() + step);
        break;
    case Qt::Key_Down:
        origin.setY(origin.y() - step);
        break;
    default:
        event.ignore();
        return false;
    }
    element.SetOrigin(origin);
    return true;
}

// One millimetre on a single axis is enough; 0.0009 on all three still counts as unmoved.
bool AbstractRoomObjectItem::OriginMoved(const Point& before, const Point& after)
{
    return std::abs(after.x() - before.x()) >= 0.001 || std::abs(after.y() - before.y()) >= 0.001
        || std::abs(after.z() - before.z()) >= 0.001;
}

RoomObjectScene* AbstractRoomObjectItem::GetRoomObjectScene() const
{
    return qobject_cast<RoomObjectScene*>(scene());
}

// Also false when there is no RoomObjectScene, so callers that need the scene check for it
// separately.
bool AbstractRoomObjectItem::AnySelectedLocked() const
{
    const RoomObjectScene* own = GetRoomObjectScene();
    return own && AnyObjectLocked(own->GetSelectedRoomObjects());
}

QList<ResizeItem*> AbstractRoomObjectItem::GetResizeItems() const
{
    QList<ResizeItem*> handles;
    for (QGraphicsItem* child : childItems())
        if (child->type() == ResizeItem::Type)
            handles.append(static_cast<ResizeItem*>(child));
    return handles;
}

QColor AbstractRoomObjectItem::GetSubItemsColor() const
{
    return m_subItemsColor;
}

// The topmost element item decides: a member of a nested group shows as selected when the
// outermost group is, whatever its own selection flag says.
bool AbstractRoomObjectItem::IsSelectedWithAncestors() const
{
    const QGraphicsItem* topmost = this;
    for (const QGraphicsItem* ancestor = parentItem(); ancestor; ancestor = ancestor->parentItem())
        if (AbstractRoomObjectItem::Of(ancestor))
            topmost = ancestor;
    return topmost->isSelected();
}
