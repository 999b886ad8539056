#pragma once

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPoint>
#include <QPointF>
#include <QtMath>

#include <cmath>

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
// A left-button mouse event on the view's viewport at where (pixels).
inline void SendToViewport(QGraphicsView& view, QEvent::Type type, const QPoint& where, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, where, view.viewport()->mapToGlobal(where), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
}

// Presses at (viewport pixels), turns the mouse a quarter turn about
// origin (a scene point) in nine moves, the arm kept, and lets go.
inline void TurnAQuarterAbout(QGraphicsView& view, const QPoint& at, const QPointF& origin)
{
    const QPointF arm = view.mapToScene(at) - origin;
    SendToViewport(view, QEvent::MouseButtonPress, at, Qt::LeftButton);
    QPoint last = at;
    for (int i = 1; i <= 9; ++i)
    {
        const double angle = qDegreesToRadians(10.0 * i);
        const QPointF turned(arm.x() * std::cos(angle) - arm.y() * std::sin(angle),
            arm.x() * std::sin(angle) + arm.y() * std::cos(angle));
        last = view.mapFromScene(origin + turned);
        SendToViewport(view, QEvent::MouseMove, last, Qt::LeftButton);
    }
    SendToViewport(view, QEvent::MouseButtonRelease, last, Qt::NoButton);
}
} // namespace TestSupport
