#include "Utility/UI/UiUtilities.h"

#include "Utility/Controller/ApplicationDevelopmentStatusController.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/Data/RectGeometry.h"
#include "kvCore/ShownText.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// A tooltip of text from outside keeps to a few lines beside the pointer.
constexpr int toolTipLines = 10;
// The characters of a tooltip's word on one line.
constexpr int toolTipWordLength = 60;
// Before it is measured, a text is cut to this many characters and lines:
// no message of the program comes near them.
constexpr int fittedLength = 4000;
constexpr int fittedLines = 40;
// A word longer than twice this keeps this many characters at each end
// before it is measured.
constexpr int fittedWordHalf = 200;

// Fits a label's text anew at each change of its width.
class FitAtResize : public QObject
{
public:
    explicit FitAtResize(QLabel* label) : QObject(label), m_label(label)
    {
        setObjectName(Name());
        label->installEventFilter(this);
    }

    static QString Name() { return QStringLiteral("fitAtResize"); }

    void Set(const QString& text, int lines)
    {
        m_whole = text;
        m_lines = lines;
        Fit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_label && event->type() == QEvent::Resize
            && static_cast<QResizeEvent*>(event)->oldSize().width() != m_label->width())
            Fit();
        return false;
    }

private:
    void Fit()
    {
        const QFontMetrics metrics = m_label->fontMetrics();
        // Until a layout gives the label its width, only the text's bounds.
        const int width = m_label->testAttribute(Qt::WA_Resized)
            ? qMax(1, m_label->contentsRect().width() - 2 * m_label->margin())
            : QWIDGETSIZE_MAX / 4;
        const QString shown =
            UiUtilities::FittedPlainText(m_whole, metrics, QSize(width, m_lines * metrics.lineSpacing()));
        if (shown != m_label->text())
            m_label->setText(shown);
        m_label->setToolTip(shown == m_whole ? QString() : UiUtilities::PlainToolTip(m_whole));
    }

    QLabel* m_label = nullptr;
    QString m_whole;
    int m_lines = 1;
};
} // namespace

void UiUtilities::SetCustomStyleSheet(QWidget* widget, const QString& styleClass)
{
    if (!widget)
        return;
    widget->setProperty("customStyle", styleClass);
    Restyle(widget);
}

void UiUtilities::Restyle(QWidget* widget)
{
    if (!widget)
        return;
    // The captions inside too: a rule may select them by what the widget is
    // ("QFrame[customStyle=...] QLabel"). Only those: the other widgets
    // inside, polished again, take their sizes anew (a table's header a few
    // pixels taller) and lay out otherwise than a start does.
    QList<QWidget*> restyled{widget};
    for (QLabel* label : widget->findChildren<QLabel*>())
        restyled << label;
    for (QWidget* each : qAsConst(restyled))
    {
        if (each != widget && !each->testAttribute(Qt::WA_WState_Polished))
            continue;
        each->style()->unpolish(each);
        each->style()->polish(each);
        QEvent change(QEvent::StyleChange);
        QCoreApplication::sendEvent(each, &change);
        each->update();
    }
}

void UiUtilities::SetRetainSizeWhenHidden(QWidget* widget, bool retain)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(retain);
    widget->setSizePolicy(policy);
}

void UiUtilities::SetStepAutoRepeat(QAbstractButton* button)
{
    constexpr int autoRepeatDelayMs = 1000;
    constexpr int autoRepeatIntervalMs = 125;
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(autoRepeatDelayMs);
    button->setAutoRepeatInterval(autoRepeatIntervalMs);
}

QString UiUtilities::StepSign(const QString& styleClass)
{
    if (!styleClass.startsWith(QLatin1String("button")))
        return QString();
    if (styleClass.endsWith(QLatin1String("Dec")))
        return QStringLiteral("-");
    if (styleClass.endsWith(QLatin1String("Inc")))
        return QStringLiteral("+");
    return QString();
}

void UiUtilities::ShowStepSigns(QWidget* root)
{
    if (!root)
        return;
    for (QPushButton* button : root->findChildren<QPushButton*>())
    {
        const QString sign = StepSign(button->property("customStyle").toString());
        if (!sign.isEmpty() && button->text().isEmpty() && button->icon().isNull())
            button->setText(sign);
    }
}

QString UiUtilities::PlainToolTip(const QString& text)
{
    if (text.isEmpty())
        return text;
    const QString shown = ShownText::Note(text, ShownText::NoteLength, toolTipLines);
    // Qt shows a plain tooltip's lines however long they are, and wraps a
    // rich one at its spaces only, about 80 characters wide. A text of
    // short lines that Qt would not take for markup stays as it is; any
    // other goes as escaped HTML, a word longer than a line broken into
    // lines of its own, so that the tooltip stays within the screen.
    bool shortLines = !Qt::mightBeRichText(shown);
    for (const QStringRef& line : shown.splitRef(QLatin1Char('\n')))
        shortLines = shortLines && line.size() <= toolTipWordLength;
    if (shortLines)
        return shown;
    QString html;
    int word = 0;
    for (const QChar c : shown)
    {
        if (c.isSpace())
            word = 0;
        else if (++word > toolTipWordLength && !c.isLowSurrogate())
        {
            html += QStringLiteral("<br>");
            word = 1;
        }
        if (c == QLatin1Char('\n'))
            html += QStringLiteral("<br>");
        else
            html += QString(c).toHtmlEscaped();
    }
    return QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(html);
}

QString UiUtilities::CaptionName(const QString& name, const QFontMetrics& metrics, int characters)
{
    const QString shown = ShownText::Line(name);
    const int room = metrics.averageCharWidth() * characters;
    return metrics.horizontalAdvance(shown) <= room ? shown : metrics.elidedText(shown, Qt::ElideRight, room);
}

void UiUtilities::SetCaption(QLabel* label, const QString& shown, const QString& whole)
{
    if (!label)
        return;
    label->setText(shown);
    label->setToolTip(shown == whole ? QString() : PlainToolTip(whole));
}

void UiUtilities::SetCaption(QAbstractButton* button, const QString& shown, const QString& whole)
{
    if (!button)
        return;
    button->setText(shown);
    button->setToolTip(shown == whole ? QString() : PlainToolTip(whole));
}

QString UiUtilities::FittedPlainText(const QString& text, const QFontMetrics& metrics, const QSize& room)
{
    // Plain text wraps at spaces only: a word wider than the room is cut in
    // its middle, so that a path keeps its start and its file name, and a
    // huge word (a version of 60 000 characters) leaves the rest of the
    // message in sight. The words are cut before the text is, and a word
    // is first cut by characters, so that measuring stays cheap.
    const QString marked = ShownText::Shown(text, std::numeric_limits<int>::max() / 2, fittedLines);
    QString shown;
    QString word;
    const auto endWord = [&]() {
        if (word.size() > 2 * fittedWordHalf)
            word = word.left(fittedWordHalf) + ShownText::Ellipsis() + word.right(fittedWordHalf);
        shown += metrics.horizontalAdvance(word) > room.width()
            ? metrics.elidedText(word, Qt::ElideMiddle, room.width())
            : word;
        word.clear();
    };
    for (const QChar c : marked)
    {
        if (c.isSpace())
        {
            endWord();
            shown += c;
        }
        else
        {
            word += c;
        }
    }
    endWord();
    if (shown.size() > fittedLength)
        shown = shown.left(fittedLength - 1) + ShownText::Ellipsis();
    const auto fits = [&](const QString& candidate) {
        return metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, candidate).height()
            <= room.height();
    };
    if (fits(shown))
        return shown;
    // The longest start of the text that fits with the sign of the cut.
    int low = 0;
    int high = shown.size();
    while (low < high)
    {
        const int mid = (low + high + 1) / 2;
        if (fits(shown.left(mid) + ShownText::Ellipsis()))
            low = mid;
        else
            high = mid - 1;
    }
    if (low > 0 && shown.at(low - 1).isHighSurrogate())
        --low;
    return shown.left(low) + ShownText::Ellipsis();
}

void UiUtilities::SetFittedPlainText(QLabel* label, const QString& text, int lines)
{
    if (!label)
        return;
    // Not a QObject of its own type: found by its name.
    auto* fit = static_cast<FitAtResize*>(label->findChild<QObject*>(FitAtResize::Name(), Qt::FindDirectChildrenOnly));
    if (!fit)
        fit = new FitAtResize(label);
    fit->Set(text, lines);
}

QHBoxLayout* UiUtilities::CreateTightRow(QWidget* owner, const QList<QWidget*>& widgets)
{
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return layout;
}

void UiUtilities::PlaceAfterInTabOrder(QWidget* before, const QList<QWidget*>& parts)
{
    // A part's controls need not follow one another in the chain (those
    // made later than others beside the part come after those): the whole
    // chain is walked for each. A control that hands its focus to another
    // (a tab widget to its bar) keeps its place: Qt moves the one it hands
    // the focus to.
    const auto controlsOf = [](QWidget* part) {
        QList<QWidget*> controls;
        QWidget* widget = part;
        do
        {
            if (widget->focusPolicy() != Qt::NoFocus && !widget->focusProxy()
                && (widget == part || part->isAncestorOf(widget)))
                controls << widget;
            widget = widget->nextInFocusChain();
        } while (widget && widget != part);
        return controls;
    };
    const QList<QWidget*> first = controlsOf(before);
    if (first.isEmpty())
        return;
    QWidget* previous = first.last();
    for (QWidget* part : parts)
    {
        for (QWidget* control : controlsOf(part))
        {
            QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
}

void UiUtilities::ReachToolBarExtensionAfter(QToolBar* bar, QWidget* last)
{
    auto* extension = bar ? bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")) : nullptr;
    if (!extension || !last)
        return;
    // It takes no focus of its own, and sits in the chain where the bar
    // was made, before every control it holds.
    extension->setFocusPolicy(Qt::TabFocus);
    // Qt leaves the chain as it was when the control to follow is the
    // chain's last: the extension goes in after the control before last,
    // which then moves in before it.
    QWidget* before = last->previousInFocusChain();
    while (before && before != last && (before == extension || before->focusPolicy() == Qt::NoFocus))
        before = before->previousInFocusChain();
    if (before && before != last)
    {
        QWidget::setTabOrder(before, extension);
        QWidget::setTabOrder(before, last);
    }
    else
        QWidget::setTabOrder(last, extension);
}

bool UiUtilities::FocusPast(QWidget* widget, bool next)
{
    if (!widget)
        return false;
    QWidget* const top = widget->window();
    // The controls Qt's own Tab would take: shown, enabled, taking Tab, and
    // not handing the focus to a proxy.
    for (QWidget* candidate = next ? widget->nextInFocusChain() : widget->previousInFocusChain();
         candidate && candidate != widget;
         candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain())
    {
        if (widget->isAncestorOf(candidate) || candidate->window() != top || candidate->focusProxy()
            || (candidate->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !candidate->isVisibleTo(top)
            || !candidate->isEnabled())
            continue;
        candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        BringIntoSightAround(candidate);
        return true;
    }
    return false;
}

void UiUtilities::BringIntoSight(QScrollArea* area, QWidget* control, int xmargin, int ymargin)
{
    // A control that hands the focus on inside it (a table to its cell's
    // editor) is wider than the view at times: the control with the focus
    // is the one to see.
    QWidget* focused = QApplication::focusWidget();
    if (control && focused && control->isAncestorOf(focused))
        control = focused;
    QWidget* content = area ? area->widget() : nullptr;
    if (!control || !content || !content->isAncestorOf(control))
        return;
    QRect place(control->mapTo(content, QPoint(0, 0)), control->size());
    // A table with the focus shows its current cell, not its top left: a
    // long table is taller than the area.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(control);
        view && control == focused && view->currentIndex().isValid())
    {
        const QRect cell = view->visualRect(view->currentIndex()).intersected(view->viewport()->rect());
        if (!cell.isEmpty())
            place = QRect(view->viewport()->mapTo(content, cell.topLeft()), cell.size());
    }
    const QRect seen(-content->pos(), area->viewport()->size());
    const bool acrossInSight = place.left() >= seen.left() && place.right() <= seen.right();
    // As QScrollArea::ensureWidgetVisible, for the whole of the place (it
    // takes a field's text cursor alone).
    const QRect wanted = place.adjusted(acrossInSight ? 0 : -xmargin, -ymargin, acrossInSight ? 0 : xmargin, ymargin);
    const auto follow = [](QScrollBar* bar, int from, int to, int seenFrom, int seenLength) {
        if (to - from + 1 > seenLength)
            bar->setValue((from + to) / 2 - seenLength / 2);
        else if (to > seenFrom + seenLength - 1)
            bar->setValue(to - seenLength + 1);
        else if (from < seenFrom)
            bar->setValue(from);
    };
    follow(area->horizontalScrollBar(), wanted.left(), wanted.right(), seen.left(), seen.width());
    follow(area->verticalScrollBar(), wanted.top(), wanted.bottom(), seen.top(), seen.height());
}

void UiUtilities::BringIntoSightAround(QWidget* control)
{
    if (!control)
        return;
    // A table with the focus first shows its current cell in itself.
    auto* view = qobject_cast<QAbstractItemView*>(control);
    if (view && view->hasFocus() && view->currentIndex().isValid())
        view->scrollTo(view->currentIndex());
    // The innermost area first: the outer ones then see where it put it.
    for (QWidget* area = control->parentWidget(); area; area = area->parentWidget())
    {
        if (auto* scrollArea = qobject_cast<QScrollArea*>(area))
            BringIntoSight(scrollArea, control);
        if (area->isWindow())
            break;
    }
}

bool UiUtilities::IsMetaTab(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* keyEvent = static_cast<const QKeyEvent*>(event);
    // Elsewhere than on macOS the window walks its pages with Ctrl+Tab.
#ifdef Q_OS_MACOS
    const Qt::KeyboardModifiers pageWalk = Qt::MetaModifier;
#else
    const Qt::KeyboardModifiers pageWalk = Qt::MetaModifier | Qt::ControlModifier;
#endif
    return (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab) && (keyEvent->modifiers() & pageWalk);
}

QString UiUtilities::WithoutMnemonic(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (int i = 0; i < text.size(); ++i)
    {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain += text.at(i);
    }
    return plain;
}

QString UiUtilities::NumberedMenuEntry(int number, const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    if (number < 1 || number > 9)
        return shown;
    return QStringLiteral("&%1 %2").arg(number).arg(shown);
}

namespace
{
// The property of a submenu's action disabled here for having no entry shown.
constexpr const char* DisabledAsEmpty = "trevaloDisabledAsEmpty";

// Disables or enables again the empty submenus below menu; true when the
// menu shows an entry.
bool ShowsAnEntry(QMenu* menu)
{
    bool shows = false;
    for (QAction* action : menu->actions())
    {
        if (QMenu* submenu = action->menu())
        {
            const bool full = ShowsAnEntry(submenu);
            if (!full && action->isEnabled())
            {
                action->setProperty(DisabledAsEmpty, true);
                action->setEnabled(false);
            }
            else if (full && action->property(DisabledAsEmpty).toBool())
            {
                action->setProperty(DisabledAsEmpty, QVariant());
                action->setEnabled(true);
            }
        }
        shows = shows || (action->isVisible() && !action->isSeparator());
    }
    return shows;
}

// Enables again the submenus below menu that ShowsAnEntry disabled.
void EnableAgain(QMenu* menu)
{
    for (QAction* action : menu->actions())
    {
        if (QMenu* submenu = action->menu())
        {
            EnableAgain(submenu);
            if (action->property(DisabledAsEmpty).toBool())
            {
                action->setProperty(DisabledAsEmpty, QVariant());
                action->setEnabled(true);
            }
        }
    }
}
} // namespace

void UiUtilities::DisableEmptySubmenusWhenShown(QMenu* menu)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { (void)ShowsAnEntry(menu); });
    // Only while the menu shows: a disabled submenu would keep the
    // shortcuts of the entries a later page shows in it from acting.
    QObject::connect(menu, &QMenu::aboutToHide, menu, [menu] { EnableAgain(menu); });
}

QString UiUtilities::MenuEntryWithFreeMnemonic(const QString& text, QString& taken)
{
    int free = -1;
    for (int i = 0; i < text.size() && free < 0; ++i)
    {
        if (text.at(i).isLetterOrNumber() && !taken.contains(text.at(i).toLower()))
            free = i;
    }
    QString shown;
    for (int i = 0; i < text.size(); ++i)
    {
        if (i == free)
        {
            shown += QLatin1Char('&');
            taken += text.at(i).toLower();
        }
        shown += text.at(i);
        if (text.at(i) == QLatin1Char('&'))
            shown += QLatin1Char('&');
    }
    return shown;
}

double UiUtilities::CalculateScale(double span)
{
    struct Step
    {
        double spanBelow;
        double step;
    };
    static const Step steps[] = {{1.0, 0.1}, {2.0, 0.2}, {5.0, 0.5}, {10.0, 1.0}, {20.0, 2.0}, {50.0, 5.0},
        {100.0, 10.0}, {200.0, 20.0}, {500.0, 50.0}};
    for (const Step& entry : steps)
    {
        if (span < entry.spanBelow)
            return entry.step;
    }
    return 100.0;
}

double UiUtilities::CalculateScale(double span, double spanPixels, double labelPixels)
{
    double step = CalculateScale(span);
    if (!(span > 0.0) || !(spanPixels > 0.0) || !(labelPixels > 0.0) || !std::isfinite(span))
        return step;
    const double pixelsPerMetre = spanPixels / span;
    // 1, 2, 5, 10, ...: the mantissa of the step says which comes next.
    while (step * pixelsPerMetre < labelPixels)
    {
        const double decade = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        const double mantissa = std::round(step / decade);
        step = (mantissa < 2.0 ? 2.0 : mantissa < 5.0 ? 5.0 : 10.0) * decade;
    }
    return step;
}

QSizeF UiUtilities::GridSteps(
    const QRectF& region, const QSizeF& pixels, const QFontMetrics& metrics, Units::MeasuringUnits units)
{
    const auto labelPixels = [&metrics, units](double from, double to) {
        const QString farthest = StringHelpers::FormatMeasuringValueWithUnit(
            -std::max(std::abs(from), std::abs(to)), Units::Length, units, 0, false);
        const int widest =
            std::max(metrics.horizontalAdvance(farthest), metrics.horizontalAdvance(QStringLiteral("0 (X)")));
        return double(widest + metrics.horizontalAdvance(QLatin1Char(' ')));
    };
    const double pixelsPerMetre = region.width() > 0.0 && region.height() > 0.0
        ? std::min(pixels.width() / region.width(), pixels.height() / region.height())
        : 0.0;
    return QSizeF(
        CalculateScale(region.width(), region.width() * pixelsPerMetre, labelPixels(region.left(), region.right())),
        CalculateScale(region.height(), region.height() * pixelsPerMetre, labelPixels(region.top(), region.bottom())));
}

int UiUtilities::GridLabelPointSize(int widgetWidth)
{
    constexpr int widestAtSmallestFont = 2000;
    return widgetWidth <= widestAtSmallestFont ? 8 : widgetWidth * 6 / 1000;
}

QRectF UiUtilities::BoundingRect(const QRectF& first, const QRectF& second)
{
    return RectGeometry::BoundingRect(RectGeometry::BoundingRect(first, second.topLeft()), second.bottomRight());
}

QRectF UiUtilities::CalculateBoundingRectUnscaled(
    const QList<QRectF>& planeRects, const QList<Point>& mountingPoints, ViewDirection direction)
{
    constexpr double margin = 10.0;
    QRectF rect(0.0, 0.0, 0.0, 0.0);
    for (const QRectF& plane : planeRects)
    {
        const bool stillEmpty = qFuzzyCompare(rect.x() + 1.0, 1.0) && qFuzzyCompare(rect.y() + 1.0, 1.0)
            && qFuzzyCompare(rect.width() + 1.0, 1.0) && qFuzzyCompare(rect.height() + 1.0, 1.0);
        rect = stillEmpty ? plane : BoundingRect(rect, plane);
    }
    for (Point point : mountingPoints)
    {
        switch (direction)
        {
        case ViewTop:
            rect = RectGeometry::BoundingRect(rect, QPointF(point.x(), point.y()));
            break;
        case ViewSide:
            rect = RectGeometry::BoundingRect(rect, QPointF(point.x(), point.z()));
            break;
        case ViewEnd:
            rect = RectGeometry::BoundingRect(rect, QPointF(point.y(), point.z()));
            break;
        case ViewIsometric:
            point.RotateX(-60.0);
            point.RotateY(45.0);
            rect = RectGeometry::BoundingRect(rect, QPointF(point.x(), point.y()));
            rect = RectGeometry::BoundingRect(rect, QPointF(point.y(), point.z()));
            break;
        }
    }
    return rect.adjusted(-margin, -margin, margin, margin);
}

QRectF UiUtilities::CalculateBoundingRect(
    const QList<QRectF>& planeRects, const QList<Point>& mountingPoints, const QSizeF& size, ViewDirection direction)
{
    return ScaleRectangle(size, CalculateBoundingRectUnscaled(planeRects, mountingPoints, direction));
}

bool UiUtilities::CalculateScalingDirection(
    const QList<QRectF>& planeRects, const QList<Point>& mountingPoints, const QSizeF& size, ViewDirection direction)
{
    return CalculateScalingDirection(size, CalculateBoundingRectUnscaled(planeRects, mountingPoints, direction));
}

QRectF UiUtilities::ScaleRectangle(const QSizeF& size, const QRectF& rect)
{
    QRectF result(rect);
    const double ratioWidth = size.width() / rect.width();
    const double ratioHeight = size.height() / rect.height();
    if (ratioWidth <= ratioHeight)
    {
        const double height = size.height() * rect.width() / size.width();
        result.setY(rect.y() - (height - rect.height()) * 0.5);
        result.setHeight(height);
    }
    else
    {
        const double width = rect.height() * size.width() / size.height();
        result.setX(rect.x() - (width - rect.width()) * 0.5);
        result.setWidth(width);
    }
    return result;
}

bool UiUtilities::CalculateScalingDirection(const QSizeF& size, const QRectF& rect)
{
    return size.height() / rect.height() < size.width() / rect.width();
}

QRectF UiUtilities::CalculateBoundingRect(const QSizeF& size, const QList<Point>& points)
{
    constexpr double marginX = 5.0;
    constexpr double marginZ = 1.0;
    double minX = -10.0;
    double maxX = 10.0;
    double minZ = 0.0;
    double maxZ = 10.0;
    if (!points.isEmpty())
    {
        minX = maxX = points.first().x();
        minZ = maxZ = points.first().z();
    }
    for (const Point& point : points)
    {
        minX = std::min(minX, point.x() - marginX);
        maxX = std::max(maxX, point.x() + marginX);
        minZ = std::min(minZ, point.z() - marginZ);
        maxZ = std::max(maxZ, point.z() + marginZ);
    }
    const double stepX = CalculateScale(maxX - minX);
    const double stepZ = CalculateScale(maxZ - minZ);
    double x0 = std::floor(minX / stepX) * stepX;
    const double x1 = std::ceil(maxX / stepX) * stepX;
    double z0 = std::floor(minZ / stepZ) * stepZ;
    const double z1 = std::ceil(maxZ / stepZ) * stepZ;
    double width = x1 - x0;
    double height = z1 - z0;
    if (size.width() / width > size.height() / height)
    {
        const double widened = size.width() * height / size.height();
        x0 -= (widened - width) * 0.5;
        width = widened;
    }
    else
    {
        const double heightened = size.height() * width / size.width();
        z0 -= (heightened - height) * 0.5;
        height = heightened;
    }
    return QRectF(x0, z0, width, height);
}

QString UiUtilities::ViewStyleClass()
{
    switch (ApplicationDevelopmentStatusController::GetInstance().GetApplicationDevelopmentStatus())
    {
    case ApplicationDevelopmentStatusController::Release:
        return QStringLiteral("widgetKelvonView");
    case ApplicationDevelopmentStatusController::Beta:
        return QStringLiteral("widgetKelvonViewBeta");
    default:
        return QStringLiteral("widgetKelvonViewAlpha");
    }
}

bool UiUtilities::IsCoarseStep()
{
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}
