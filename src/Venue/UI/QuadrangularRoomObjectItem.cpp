/*
 * Draws and hit-tests a quadrangular outline and manages its eight resize handles. Derived kinds
 * write the polygon, path and bounding rectangle, which the methods here only read. They also
 * place the corner handles, and that has to happen before the edge-centre handles are set to the
 * midpoints between them. Handle slots stay null until CreateSubItems has run.
 */
#include "Venue/UI/QuadrangularRoomObjectItem.h"

#include "Venue/Data/RoomObject.h"

#include <QPainter>

QuadrangularRoomObjectItem::QuadrangularRoomObjectItem(RoomObject& element, QGraphicsItem* parent, bool verticalCorners)
    : RotateableRoomObjectItem(element, parent), m_polygon(5), m_verticalCorners(verticalCorners)
{
}

void QuadrangularRoomObjectItem::CreateSubItems()
{
    RotateableRoomObjectItem::CreateSubItems();
    CreateFrameHandles(*this, m_handles, m_verticalCorners);
}

// Overwrites the slots without deleting what they held, so the array must not hold live handles.
void QuadrangularRoomObjectItem::CreateFrameHandles(
    QGraphicsItem& owner, ResizeItem* (&handles)[8], bool verticalCorners)
{
    const std::pair<ResizeItem::ResizeItemType, ResizeItem::ResizeMode> kinds[] = {
        {ResizeItem::ResizeItemTopLeft, ResizeItem::ResizeModeFallingDiagonal},
        {ResizeItem::ResizeItemTopRight, ResizeItem::ResizeModeRisingDiagonal},
        {ResizeItem::ResizeItemBottomLeft, ResizeItem::ResizeModeRisingDiagonal},
        {ResizeItem::ResizeItemBottomRight, ResizeItem::ResizeModeFallingDiagonal},
        {ResizeItem::ResizeItemMiddleLeft, ResizeItem::ResizeModeHorizontal},
        {ResizeItem::ResizeItemMiddleRight, ResizeItem::ResizeModeHorizontal},
        {ResizeItem::ResizeItemTopCenter, ResizeItem::ResizeModeVertical},
        {ResizeItem::ResizeItemBottomCenter, ResizeItem::ResizeModeVertical}};
    for (const auto& kind : kinds)
    {
        const bool corner =
            kind.second == ResizeItem::ResizeModeRisingDiagonal || kind.second == ResizeItem::ResizeModeFallingDiagonal;
        // The slot comes from the type, not from the row's place in the table, so rows may be
        // reordered. With verticalCorners the top left handle gets the vertical mode instead of
        // the falling diagonal, while the edge-centre handles keep theirs.
        handles[kind.first - 1] = new ResizeItem(
            kind.first, &owner, corner && verticalCorners ? ResizeItem::ResizeModeVertical : kind.second);
    }
}

// Deleting a child item detaches it from its parent, so the QGraphicsItem destructor, which runs
// later and deletes the remaining children, does not meet these again. Slots never filled are
// null, and deleting null does nothing.
QuadrangularRoomObjectItem::~QuadrangularRoomObjectItem()
{
    for (ResizeItem*& handle : m_handles)
    {
        delete handle;
        handle = nullptr;
    }
}

// Works from the corner handles' current positions, so it also suits slanted edges: corners at (0,
// 4) and (6, 2) put the handle between them at (3, 3).
void QuadrangularRoomObjectItem::AdjustEdgeCenterItemPositions()
{
    if (!HasSubItems())
        return;
    auto at = [this](ResizeItem::ResizeItemType type) { return m_handles[type - 1]->pos(); };
    auto middle = [](const QPointF& a, const QPointF& b) { return (a + b) / 2.0; };
    m_handles[ResizeItem::ResizeItemMiddleLeft - 1]->setPos(
        middle(at(ResizeItem::ResizeItemTopLeft), at(ResizeItem::ResizeItemBottomLeft)));
    m_handles[ResizeItem::ResizeItemMiddleRight - 1]->setPos(
        middle(at(ResizeItem::ResizeItemTopRight), at(ResizeItem::ResizeItemBottomRight)));
    m_handles[ResizeItem::ResizeItemTopCenter - 1]->setPos(
        middle(at(ResizeItem::ResizeItemTopLeft), at(ResizeItem::ResizeItemTopRight)));
    m_handles[ResizeItem::ResizeItemBottomCenter - 1]->setPos(
        middle(at(ResizeItem::ResizeItemBottomLeft), at(ResizeItem::ResizeItemBottomRight)));
}

void QuadrangularRoomObjectItem::OnSceneChanged(QGraphicsScene* scene)
{
    RotateableRoomObjectItem::OnSceneChanged(scene);
    if (!scene)
        return;
    for (ResizeItem* handle : m_handles)
        if (handle)
            handle->SetWatcher(this);
}

// The range check keeps type - 1 inside the array; the result is also null while the handles do
// not exist yet.
ResizeItem* QuadrangularRoomObjectItem::GetResizeItem(ResizeItem::ResizeItemType type) const
{
    if (type < ResizeItem::ResizeItemTopLeft || type > ResizeItem::ResizeItemBottomRight)
        return nullptr;
    return m_handles[type - 1];
}

QRectF QuadrangularRoomObjectItem::boundingRect() const
{
    return m_boundingRect;
}

QPainterPath QuadrangularRoomObjectItem::shape() const
{
    return m_path;
}

void QuadrangularRoomObjectItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    AbstractRoomObjectItem::paint(painter, option, widget);
    painter->drawPolygon(m_polygon, Qt::OddEvenFill);
    const RoomObject* element = GetRoomObject();
    if (!element || element->GetPlaneType() != kelvon::Venue::EarlyReflectionsArea || !IsSelectedWithAncestors())
        return;
    const QRectF& r = m_boundingRect;
    // Ties the line width to the size of the plane: a 20 by 10 rectangle gives s = 0.3 and a pen
    // 0.45 wide, in item units.
    const double s = (r.width() + r.height()) / 100.0;
    painter->setPen(QPen(element->GetColor(), 1.5 * s, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter->drawLine(QPointF(r.right(), r.top()), QPointF(r.right(), r.bottom()));
    painter->drawLine(QPointF(r.left(), r.top() + r.height() / 3), QPointF(r.right(), r.top() + r.height() / 3));
    painter->drawLine(
        QPointF(r.left(), r.top() + 2 * r.height() / 3), QPointF(r.right(), r.top() + 2 * r.height() / 3));
}
