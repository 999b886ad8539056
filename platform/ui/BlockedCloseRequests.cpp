/*
 * Catches the window manager's close request for a window blocked by a modal dialog and calls back
 * instead of passing the request on to Qt. Install resolves two atoms over a short-lived
 * connection and registers the filter; nativeEventFilter then compares events with those atoms and
 * asks IsBlocked. The returned object carries the registration, so the caller keeps it for as long
 * as requests are to be caught.
 */
#include "BlockedCloseRequests.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace Platform
{
namespace
{
// The atom of name on the display the program shows on. Atoms are the
// server's, the same for every client, so a connection of our own asks
// for them: Qt keeps its own connection to itself.
quint32 InternAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, /*only_if_exists=*/0, quint16(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return 0;
    const quint32 atom = reply->atom;
    std::free(reply);
    return atom;
}
} // namespace

std::unique_ptr<BlockedCloseRequests> BlockedCloseRequests::Install(QWidget& window, std::function<void()> closeAsked)
{
    if (!qApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    // The display of $DISPLAY, the one Qt opens unless told another.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when connecting failed, and that object must still be
    // disconnected to free it.
    if (!connection || xcb_connection_has_error(connection))
    {
        if (connection)
            xcb_disconnect(connection);
        return nullptr;
    }
    const quint32 protocols = InternAtom(connection, "WM_PROTOCOLS");
    const quint32 deleteWindow = InternAtom(connection, "WM_DELETE_WINDOW");
    xcb_disconnect(connection);
    if (protocols == 0 || deleteWindow == 0)
        return nullptr;
    std::unique_ptr<BlockedCloseRequests> filter(
        new BlockedCloseRequests(window, std::move(closeAsked), protocols, deleteWindow));
    qApp->installNativeEventFilter(filter.get());
    return filter;
}

BlockedCloseRequests::BlockedCloseRequests(
    QWidget& window, std::function<void()> closeAsked, quint32 protocols, quint32 deleteWindow)
    : m_window(&window), m_closeAsked(std::move(closeAsked)), m_protocolsAtom(protocols),
      m_deleteWindowAtom(deleteWindow)
{
}

BlockedCloseRequests::~BlockedCloseRequests()
{
    if (qApp)
        qApp->removeNativeEventFilter(this);
}

// Only the active modal widget is asked. For a window-modal dialog the whole parent chain is
// walked, so one opened from another dialog of this window is found as well.
bool BlockedCloseRequests::IsBlocked(const QWidget& window)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == &window)
        return false;
    if (modal->windowModality() == Qt::ApplicationModal)
        return true;
    // Window-modal: it blocks the windows it lies in front of.
    for (const QWidget* parent = modal->parentWidget(); parent; parent = parent->parentWidget())
        if (parent->window() == &window)
            return true;
    return false;
}

bool BlockedCloseRequests::nativeEventFilter(const QByteArray& eventType, void* message, long* result)
{
    Q_UNUSED(result)
    if (eventType != "xcb_generic_event_t" || !message || !m_window)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client, as close requests are: 0xA1 becomes 0x21,
    // the client message type.
    if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    // data32 is meaningful only in format 32. Its first item names the protocol, so other
    // WM_PROTOCOLS messages pass through.
    if (client->format != 32 || client->type != m_protocolsAtom || client->data.data32[0] != m_deleteWindowAtom)
        return false;
    // Unlike winId, internalWinId does not create a native window; 0 means there is none yet.
    const WId own = m_window->internalWinId();
    if (own == 0 || client->window != xcb_window_t(own) || !IsBlocked(*m_window))
        return false;
    // Deferred, so the callback runs from the event loop and not inside the filter. The timer
    // holds its own copy of it, and drops the call if the window is destroyed first.
    QTimer::singleShot(0, m_window.data(), m_closeAsked);
    return true;
}
} // namespace Platform
