#pragma once

#include "Venue/UI/VenueItemType.h"

#include <QColor>
#include <QGraphicsItem>
#include <QRectF>

class AbstractRoomObjectItem;

// A size or point handle of a venue editor item: an 8 x 8 pixel disc at
// every zoom. Its owner filters its mouse events (the handle only holds the
// grab) and turns the drags into changes of the element.
class ResizeItem : public QGraphicsItem
{
public:
    // The place of a handle; 1 to 8 form a 3 x 3 grid in the item's frame.
    enum ResizeItemType : int
    {
        ResizeItemNone = 0,
        ResizeItemTopLeft = 1,
        ResizeItemTopCenter = 2,
        ResizeItemTopRight = 3,
        ResizeItemMiddleLeft = 4,
        ResizeItemMiddleRight = 5,
        ResizeItemBottomLeft = 6,
        ResizeItemBottomCenter = 7,
        ResizeItemBottomRight = 8,
        ResizeItemFront = 9,
        ResizeItemBack = 10,
        ResizeItemTopInner1 = 11,
        ResizeItemBottomInner1 = 12,
        ResizeItemTopInner2 = 13,
        ResizeItemBottomInner2 = 14,
        ResizeItemZCenterFront = 15,
        ResizeItemZFrontRear = 16,
        ResizeItemZBackRear = 17
    };
    // The cursor family: along the item's x axis (horizontal), its y axis
    // (vertical), or a diagonal.
    enum ResizeMode : int
    {
        ResizeModeNone = 0,
        ResizeModeHorizontal = 1,
        ResizeModeVertical = 2,
        ResizeModeRisingDiagonal = 3,
        ResizeModeFallingDiagonal = 4,
        ResizeModeAll = 5
    };
    enum
    {
        Type = VenueItemType::Resize
    };

    // A handle of a mode known at its making takes its cursor once.
    ResizeItem(ResizeItemType type, QGraphicsItem* parent, ResizeMode mode = ResizeModeNone);

    ResizeItemType GetItemType() const;
    void SetRect(const QRectF& rect);
    double GetAngle() const;
    // Degrees; a negative angle is stored turned by 180, since a direction
    // and its opposite take one cursor.
    void SetAngle(double angle);
    QColor GetColor() const;
    void SetColor(const QColor& color);
    ResizeMode GetResizeMode() const;
    void SetResizeMode(ResizeMode mode);
    bool GetLocked() const;
    void SetLocked(bool locked);
    void UpdateCursor();
    // The owner that looks at the handle's events first (null: none).
    void SetWatcher(AbstractRoomObjectItem* watcher);

    // The cursor of a handle of that mode at that stored angle (degrees).
    static Qt::CursorShape CursorShapeFor(ResizeMode mode, double storedAngle, bool locked);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

protected:
    bool sceneEvent(QEvent* event) override;

private:
    AbstractRoomObjectItem* m_watcher = nullptr;
    ResizeItemType m_type = ResizeItemNone;
    QRectF m_rect = QRectF(-4, -4, 8, 8);
    QColor m_color;
    double m_angle = 0.0;
    ResizeMode m_mode = ResizeModeNone;
    bool m_locked = false;
};
