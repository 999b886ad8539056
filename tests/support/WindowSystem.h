#pragma once

#include <QGuiApplication>
#include <QSize>
#include <QWidget>

namespace TestSupport
{
// A shown window that is resized, moved, maximised or restored takes the
// new geometry at once, but the window system confirms each request later,
// one answer a request and in their order. An answer to an earlier request
// that comes in after the test looked (on a busy machine, while
// qWaitForWindowExposed or a QTRY_* runs the event loop) sets the window
// back to that request's geometry until the answers after it come: the
// test reads a size the window had two requests ago. A round trip to the
// window system brings every answer to the requests sent so far, so that
// what the window shows after it is the window system's last word.
inline void WindowSystemAnswered()
{
    QGuiApplication::sync();
}

// Resizes a shown window and waits until the window system has answered.
inline void ResizeShown(QWidget* window, const QSize& size)
{
    window->resize(size);
    WindowSystemAnswered();
}

inline void ResizeShown(QWidget* window, int width, int height)
{
    ResizeShown(window, QSize(width, height));
}
} // namespace TestSupport
