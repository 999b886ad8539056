#pragma once

#include <QAbstractSpinBox>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>
#include <QtTest>

#include <functional>

namespace TestSupport
{

// A widget by its class, name and style class, with its two nearest named
// ancestors.
inline QString DescribeWidget(const QWidget* widget)
{
    QStringList names;
    for (const QWidget* w = widget; w && !w->isWindow() && names.size() < 3; w = w->parentWidget())
    {
        if (w == widget)
            names.prepend(QStringLiteral("%1#%2[%3]")
                              .arg(QLatin1String(w->metaObject()->className()), w->objectName(),
                                  w->property("customStyle").toString()));
        else if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            names.prepend(w->objectName());
    }
    return names.join(QLatin1Char('/'));
}

// Whether a control's picture with the focus differs from the one without.
// A field is compared on its outer two pixels, where its frame is: its
// text cursor blinks inside and would tell the focus by chance.
inline bool FocusLookDiffers(const QWidget* widget, const QImage& focused, const QImage& unfocused)
{
    if (focused.size() != unfocused.size())
        return true;
    const bool field = qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
    const int ring = qMax(2, int(2 * focused.devicePixelRatio()));
    for (int y = 0; y < focused.height(); ++y)
    {
        for (int x = 0; x < focused.width(); ++x)
        {
            const bool inRing = x < ring || y < ring || x >= focused.width() - ring || y >= focused.height() - ring;
            if ((!field || inRing) && focused.pixel(x, y) != unfocused.pixel(x, y))
                return true;
        }
    }
    return false;
}

// Presses Tab in the active window up to `tabs` times, until the focus
// comes back to where the walk began or stays where it is, and names each step that does not
// show where the focus went: the window's picture stays the same, or the
// control that had the focus looks the same once the focus has left it.
// Each picture of the window goes to save, when given, with its step.
inline QStringList WalkTheFocus(QWidget* window, int tabs, const std::function<void(int, const QImage&)>& save = {})
{
    QStringList faults;
    const auto fault = [&faults](const QString& what) {
        qInfo("%s", qPrintable(what));
        faults << what;
    };
    QImage shownBefore = window->grab().toImage();
    QPointer<QWidget> previous;
    QImage previousFocused;
    QWidget* first = nullptr;
    for (int tab = 0; tab < tabs; ++tab)
    {
        QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(from, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused->window() != window)
        {
            fault(QStringLiteral("Tab %1 left the window").arg(tab));
            break;
        }
        // A control that keeps Tab for itself (a table's cell editor that
        // walks its cells) ends the walk: what follows is not reached.
        if (focused == previous)
            break;
        const QImage shown = window->grab().toImage();
        if (save)
            save(tab, shown);
        if (shown == shownBefore)
            fault(QStringLiteral("Tab %1 to %2 changed nothing").arg(tab).arg(DescribeWidget(focused)));
        shownBefore = shown;
        if (previous && previous != focused && previous->isVisible()
            && !FocusLookDiffers(previous, previousFocused, previous->grab().toImage()))
            fault(QStringLiteral("%1 looks the same with the focus and without").arg(DescribeWidget(previous)));
        if (focused == first)
            break;
        if (!first)
            first = focused;
        previous = focused;
        previousFocused = focused->grab().toImage();
    }
    return faults;
}

} // namespace TestSupport
