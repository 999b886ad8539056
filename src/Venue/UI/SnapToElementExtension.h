#pragma once

#include <QList>
#include <QPair>
#include <QPoint>
#include <QPointF>

class AbstractRoomObjectItem;
class ResizeItem;

// The snapping state of one draggable top-view item between mouse events:
// while the scene's snapping switch is on, a dragged plane jumps so that
// its closest corner lies on a neighbouring plane's corner, stays there for
// four pixels' worth of mouse movement, and at the release takes over the
// neighbour's height at the joined corners.
class SnapToElementExtension
{
public:
    explicit SnapToElementExtension(AbstractRoomObjectItem& item);

    // The movement (metres) by which the item moves its element for this
    // mouse move, in place of the raw mouse movement.
    QPointF ProcessMouseMove(
        const QPointF& scenePos, const QPointF& lastScenePos, const QPoint& screenPos, const QPoint& lastScreenPos);
    // Before the item records its end-of-change command: transfers the
    // heights of the snapped corner pairs.
    void ProcessMouseRelease();
    // Gives own's element the height of partner's element at partner.
    void ProcessItemPairZValue(const ResizeItem& own, const ResizeItem& partner);

    bool IsSnapped() const;
    QList<QPair<ResizeItem*, ResizeItem*>> GetSnappedPairs() const;

private:
    AbstractRoomObjectItem& m_item;
    QPointF m_heldMovement;
    QList<QPair<ResizeItem*, ResizeItem*>> m_pairs;
    bool m_snapped = false;
};
