#include "Application/UI/ApplicationStyle.h"

#include "Application/Controller/ApplicationInstance.h"

#include <QApplication>
#include <QBasicTimer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSet>
#include <QStyle>
#include <QTimerEvent>
#include <QWidget>

#include <vector>

static void InitToolkitResources()
{
    Q_INIT_RESOURCE(toolkit);
    Q_INIT_RESOURCE(stylesheets);
}

void ApplicationStyle::InitResources()
{
    InitToolkitResources();
}

QString ApplicationStyle::StyleSheet(bool dayMode)
{
    const QString folder = dayMode ? QStringLiteral(":/kelvon/stylesheets/day/Resources/stylesheets/day")
                                   : QStringLiteral(":/kelvon/stylesheets/night/Resources/stylesheets/night");
    QString sheet;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            sheet += QString::fromUtf8(file.readAll());
    }
    return sheet;
}

namespace
{
struct Colours
{
    QColor window, windowText, base, alternateBase, text, button, buttonText, light, midlight, mid, dark, shadow,
        highlight, highlightedText, toolTipBase, toolTipText, placeholderText, link, linkVisited;
    // A disabled control's text, and the button it is drawn on.
    QColor disabledText, disabledButton;
};

// The greys of the sheets: the dialog's background is the window, the
// fields' the base, the default button's the button; the highlight is the
// sheets' selection colour.
const Colours DayColours{QColor(240, 240, 240), QColor(30, 30, 30), QColor(255, 255, 255), QColor(245, 245, 245),
    QColor(30, 30, 30), QColor(215, 215, 215), QColor(30, 30, 30), QColor(255, 255, 255), QColor(230, 230, 230),
    QColor(185, 185, 185), QColor(160, 160, 160), QColor(120, 120, 120), QColor(255, 217, 115), QColor(30, 30, 30),
    QColor(255, 255, 225), QColor(30, 30, 30), QColor(110, 110, 110), QColor(0, 90, 180), QColor(110, 50, 160),
    QColor(120, 120, 120), QColor(225, 225, 225)};
const Colours NightColours{QColor(55, 55, 55), QColor(225, 225, 225), QColor(45, 45, 45), QColor(55, 55, 55),
    QColor(225, 225, 225), QColor(70, 70, 70), QColor(225, 225, 225), QColor(105, 105, 105), QColor(83, 83, 83),
    QColor(60, 60, 60), QColor(35, 35, 35), QColor(20, 20, 20), QColor(115, 140, 155), QColor(27, 27, 27),
    QColor(40, 40, 40), QColor(225, 225, 225), QColor(160, 160, 160), QColor(110, 175, 235), QColor(180, 150, 235),
    QColor(150, 150, 150), QColor(60, 60, 60)};
} // namespace

QPalette ApplicationStyle::Palette(bool dayMode)
{
    const Colours& c = dayMode ? DayColours : NightColours;
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    {
        const bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, c.window);
        palette.setColor(group, QPalette::WindowText, disabled ? c.disabledText : c.windowText);
        palette.setColor(group, QPalette::Base, c.base);
        palette.setColor(group, QPalette::AlternateBase, c.alternateBase);
        palette.setColor(group, QPalette::Text, disabled ? c.disabledText : c.text);
        palette.setColor(group, QPalette::Button, disabled ? c.disabledButton : c.button);
        palette.setColor(group, QPalette::ButtonText, disabled ? c.disabledText : c.buttonText);
        palette.setColor(group, QPalette::BrightText, QColor(Qt::white));
        palette.setColor(group, QPalette::Light, c.light);
        palette.setColor(group, QPalette::Midlight, c.midlight);
        palette.setColor(group, QPalette::Mid, c.mid);
        palette.setColor(group, QPalette::Dark, c.dark);
        palette.setColor(group, QPalette::Shadow, c.shadow);
        palette.setColor(group, QPalette::Highlight, c.highlight);
        palette.setColor(group, QPalette::HighlightedText, c.highlightedText);
        palette.setColor(group, QPalette::ToolTipBase, c.toolTipBase);
        palette.setColor(group, QPalette::ToolTipText, c.toolTipText);
        palette.setColor(group, QPalette::PlaceholderText, disabled ? c.disabledText : c.placeholderText);
        palette.setColor(group, QPalette::Link, c.link);
        palette.setColor(group, QPalette::LinkVisited, c.linkVisited);
    }
    return palette;
}

namespace
{
// The longest one turn of the event loop restyles hidden widgets for, and
// how long after a switch the first such turn comes: the shown widgets'
// paint in the new look goes first.
constexpr qint64 IdleSliceNs = 8'000'000;
constexpr int IdleStartMs = 100;

// Gives the new look to the widgets a look switch found hidden: a few at a
// time in idle turns of the event loop after the switch, so that input is
// handled between them, and one still held when it is shown before it is
// painted.
class LaterRestyle : public QObject
{
public:
    static LaterRestyle& Instance()
    {
        static QPointer<LaterRestyle> instance;
        if (!instance)
        {
            instance = new LaterRestyle(qApp);
            qApp->installEventFilter(instance);
        }
        return *instance;
    }

    // The set is the widgets still to restyle, looked up by address; the
    // queue gives their order for the idle turns and tells a deleted one.
    void Hold(QSet<const QWidget*> widgets, std::vector<QPointer<QWidget>> queue)
    {
        m_held = std::move(widgets);
        m_queue = std::move(queue);
        m_next = 0;
        m_waiting = !m_queue.empty();
        if (m_waiting)
            m_idle.start(IdleStartMs, this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !m_held.isEmpty() && watched->isWidgetType())
        {
            auto* widget = static_cast<QWidget*>(watched);
            if (m_held.remove(widget))
                Restyle(widget);
        }
        return QObject::eventFilter(watched, event);
    }

    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() != m_idle.timerId())
            return QObject::timerEvent(event);
        QElapsedTimer clock;
        clock.start();
        while (m_next < m_queue.size() && clock.nsecsElapsed() < IdleSliceNs)
        {
            QWidget* widget = m_queue[m_next++].data();
            // One shown since has its look.
            if (widget && m_held.remove(widget))
                Restyle(widget);
        }
        if (m_next >= m_queue.size())
        {
            m_idle.stop();
            m_queue.clear();
            m_next = 0;
        }
        else if (m_waiting)
        {
            // The next turns follow at once.
            m_waiting = false;
            m_idle.start(0, this);
        }
    }

private:
    using QObject::QObject;

    static void Restyle(QWidget* widget)
    {
        widget->style()->polish(widget);
        QEvent change(QEvent::StyleChange);
        QCoreApplication::sendEvent(widget, &change);
        widget->update();
    }

    // Read by address alone: a widget deleted while held leaves an address
    // that at most a later widget shows, and restyling a widget twice gives
    // it the same look.
    QSet<const QWidget*> m_held;
    std::vector<QPointer<QWidget>> m_queue;
    size_t m_next = 0;
    bool m_waiting = false;
    QBasicTimer m_idle;
};
} // namespace

void ApplicationStyle::applyStyleSheet()
{
    InitResources();
    const bool dayMode = ApplicationInstance::IsDayMode();
    // The palette first, so that the sheet's restyling of every widget
    // starts from the new colours.
    QApplication::setPalette(Palette(dayMode));
    const QString sheet = StyleSheet(dayMode);
    if (qApp->styleSheet().isEmpty())
    {
        qApp->setStyleSheet(sheet);
        return;
    }
    // Qt restyles a changed application sheet from every widget it holds
    // rules of and again from each of that widget's ancestors: a widget deep
    // in a page is polished twenty times over. Clearing the sheet before
    // setting the new one still polishes each widget twice (once under the
    // plain style), the hidden pages' thousands among them. With the sheet
    // style's rules dropped first, Qt finds nothing to restyle when the new
    // sheet is set; each shown widget is then polished once, and a hidden
    // one (a page not shown, a menu, a popup) in the idle turns after the
    // switch, or when it is shown before its turn. Its size stays right
    // meanwhile: the two looks differ only in colours and pictures.
    QStyle* style = QApplication::style();
    style->unpolish(qApp);
    qApp->setStyleSheet(sheet);
    style->polish(qApp);
    const QWidgetList all = QApplication::allWidgets();
    QWidgetList shown;
    QSet<const QWidget*> hidden;
    hidden.reserve(all.size());
    std::vector<QPointer<QWidget>> queue;
    queue.reserve(size_t(all.size()));
    for (QWidget* widget : all)
    {
        if (widget->windowType() == Qt::Desktop || !widget->testAttribute(Qt::WA_WState_Polished))
            continue;
        if (widget->isVisible())
            shown.append(widget);
        else
        {
            hidden.insert(widget);
            // The hidden parts of a shown window (its pages not shown, its
            // dock's panels) are restyled in idle turns; a hidden window, a
            // menu or a drop-down list when it is shown.
            if (widget->window()->isVisible())
                queue.emplace_back(widget);
        }
    }
    LaterRestyle::Instance().Hold(std::move(hidden), std::move(queue));
    for (QWidget* widget : qAsConst(shown))
        widget->style()->polish(widget);
    QEvent change(QEvent::StyleChange);
    for (QWidget* widget : qAsConst(shown))
    {
        QCoreApplication::sendEvent(widget, &change);
        widget->update();
    }
}
