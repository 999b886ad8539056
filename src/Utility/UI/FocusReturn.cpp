#include "Utility/UI/FocusReturn.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <QWidget>

FocusReturn::FocusReturn(QWidget* window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

namespace
{
// Gives each dialog its hand-back as it is first shown.
class DialogWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
        {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow())
                FocusReturn::Install(dialog);
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void FocusReturn::Install(QWidget* window)
{
    if (!window || window->findChild<FocusReturn*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto* focusReturn = new FocusReturn(window);
    // Installed as it shows: the show that installs it is not seen again.
    if (window->isVisible())
        focusReturn->RememberPrevious();
}

void FocusReturn::InstallForEveryDialog()
{
    // One watcher for the application, gone with it.
    static QPointer<QObject> watcher;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || watcher)
        return;
    watcher = new DialogWatcher(application);
    application->installEventFilter(watcher);
}

void FocusReturn::RememberPrevious()
{
    if (m_previous)
        m_previous->removeEventFilter(this);
    QWidget* active = QApplication::activeWindow();
    m_previous = active && active != m_window.data() ? active
        : m_window->parentWidget()                   ? m_window->parentWidget()->window()
                                                     : nullptr;
    if (m_previous)
        m_previous->installEventFilter(this);
}

void FocusReturn::HandBack()
{
    // As the window hides, the widgets' active window is already none; the
    // platform's focus window is still the window's own.
    const QWindow* own = m_window ? m_window->windowHandle() : nullptr;
    const bool focused = m_window && (m_window->isActiveWindow() || (own && QGuiApplication::focusWindow() == own));
    if (focused && m_previous && m_previous != m_window && m_previous->isVisible())
        m_previous->activateWindow();
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window)
    {
        if (event->type() == QEvent::Show)
            RememberPrevious();
        else if (event->type() == QEvent::Hide)
        {
            // With a window manager the activation comes in time this late
            // as well; a modal window has handed the focus back before.
            HandBack();
            // Where the display's focus went to the window before while
            // this one showed (a click on the blocked main window), the
            // activation asked for changes nothing on the display and comes
            // back as no event: Qt would keep no active window, and the
            // window's shortcuts would take no key until another window
            // had had the focus. The window before is the active one.
            if (m_previous && m_previous->isVisible() && !QApplication::activeWindow() && m_window
                && m_window->isModal())
                QApplication::setActiveWindow(m_previous);
            if (m_previous)
                m_previous->removeEventFilter(this);
        }
    }
    else if (watched == m_previous && event->type() == QEvent::WindowUnblocked)
    {
        // A modal window unblocks the others just before it is hidden:
        // the focus moves while the window still holds it. Asked after the
        // hide, the display would refuse it, the focus having gone to no
        // window at a later time than the program knows of.
        HandBack();
    }
    return QObject::eventFilter(watched, event);
}
