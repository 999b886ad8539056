#pragma once

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPoint>
#include <QPointF>

namespace TestSupport
{
// A mouse event for the scene: positions in metres, screen positions in
// pixels at 10 pixels per metre unless given.
inline void SendMouse(QGraphicsScene& scene, QGraphicsItem* target, QEvent::Type type, const QPointF& at,
    const QPointF& last, const QPoint& screen, const QPoint& lastScreen,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setLastScenePos(last);
    event.setScreenPos(screen);
    event.setLastScreenPos(lastScreen);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setModifiers(modifiers);
    event.setAccepted(false);
    scene.sendEvent(target, &event);
}

inline QPoint Screen(const QPointF& scene)
{
    return QPoint(qRound(scene.x() * 10), qRound(scene.y() * 10));
}

// Drags target (an item or a handle) from one scene point to another in
// the given number of equal moves.
inline void Drag(QGraphicsScene& scene, QGraphicsItem* target, const QPointF& from, const QPointF& to, int moves = 1)
{
    SendMouse(scene, target, QEvent::GraphicsSceneMousePress, from, from, Screen(from), Screen(from));
    QPointF last = from;
    for (int i = 1; i <= moves; ++i)
    {
        const QPointF at = from + (to - from) * (double(i) / moves);
        SendMouse(scene, target, QEvent::GraphicsSceneMouseMove, at, last, Screen(at), Screen(last));
        last = at;
    }
    SendMouse(scene, target, QEvent::GraphicsSceneMouseRelease, to, last, Screen(to), Screen(last));
}
} // namespace TestSupport
