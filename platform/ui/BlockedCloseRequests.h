#pragma once
// The window manager's close request (the close button of the title bar)
// for a window that a modal window in front of it blocks. Qt drops such a
// request on the way from the window system, so a close asked while a
// dialog or a progress window is shown would be lost without a trace.

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace Platform
{
class BlockedCloseRequests : public QAbstractNativeEventFilter
{
public:
    // Hears the close requests of window while it is blocked and hands
    // each to closeAsked in a turn of the event loop of its own (the
    // request may come inside a dialog's loop or a progress window's
    // turn). A request for a window that nothing blocks goes on to Qt,
    // which delivers it as a close event. Null where the window system
    // has no such requests (or none that reach the program unseen by Qt).
    static std::unique_ptr<BlockedCloseRequests> Install(QWidget& window, std::function<void()> closeAsked);
    ~BlockedCloseRequests() override;
    BlockedCloseRequests(const BlockedCloseRequests&) = delete;
    BlockedCloseRequests& operator=(const BlockedCloseRequests&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

    // Whether a modal window in front of window takes its input (an
    // application-modal one, or a window-modal one of its own).
    static bool IsBlocked(const QWidget& window);

private:
    BlockedCloseRequests(QWidget& window, std::function<void()> closeAsked, quint32 protocols, quint32 deleteWindow);

    QPointer<QWidget> m_window;
    std::function<void()> m_closeAsked;
    // The window system's names of the request.
    quint32 m_protocolsAtom = 0;
    quint32 m_deleteWindowAtom = 0;
};
} // namespace Platform
