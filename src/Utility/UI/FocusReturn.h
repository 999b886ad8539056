#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Hands the keyboard back to the window that had it once a top-level
// window it watches closes. A window manager gives the focus back to the
// window below; without one (a bare X display) the input focus stays where
// the closed window left it, with no window, and the program takes no key
// until a click. Only a window that had the focus when it closed hands it
// back: one shown and closed within a turn of the event loop never took it.
class FocusReturn : public QObject
{
    Q_OBJECT

public:
    // Watches window, as its child; the focus goes back to the window
    // active when it was shown, else to its parent's window.
    static void Install(QWidget* window);
    // The same for every dialog the application shows from now on (message
    // boxes, the program's dialogs, Qt's file and print dialogs); once per
    // application.
    static void InstallForEveryDialog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusReturn(QWidget* window); // The window to hand the keyboard back to, as the window shows.
    void RememberPrevious();
    // Activates the window before, if the watched window has the focus.
    void HandBack();

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_previous;
};
