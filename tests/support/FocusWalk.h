#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHash>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QOpenGLWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QStringList>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>
#include <QtTest>

#include <algorithm>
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

inline bool IsTypedField(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

// Where a control can show the focus, in its own coordinates: a field on
// its outer two pixels, where its frame is (its text cursor blinks inside
// and would tell the focus by chance); an item view on its frame and its
// current cell; any other control on the whole of it.
inline QRegion FocusPlaces(const QWidget* widget, qreal ratio)
{
    const int ring = qMax(2, int(2 * ratio));
    const QRect whole = widget->rect();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
    {
        QRegion places = QRegion(whole) - QRegion(whole.adjusted(ring, ring, -ring, -ring));
        const QModelIndex current = view->currentIndex();
        if (current.isValid())
            places += view->visualRect(current).translated(view->viewport()->pos()).intersected(whole);
        return places;
    }
    if (IsTypedField(widget))
        return QRegion(whole) - QRegion(whole.adjusted(ring, ring, -ring, -ring));
    return QRegion(whole);
}

// Whether a control's picture with the focus differs from the one without,
// in the places it can show the focus.
inline bool FocusLookDiffers(const QWidget* widget, const QImage& focused, const QImage& unfocused)
{
    if (focused.size() != unfocused.size())
        return true;
    const qreal ratio = focused.devicePixelRatio();
    for (const QRect& rect : FocusPlaces(widget, ratio))
    {
        const QRect pixels(QPoint(int(rect.left() * ratio), int(rect.top() * ratio)),
            QPoint(int((rect.right() + 1) * ratio) - 1, int((rect.bottom() + 1) * ratio) - 1));
        for (int y = qMax(0, pixels.top()); y <= qMin(focused.height() - 1, pixels.bottom()); ++y)
        {
            for (int x = qMax(0, pixels.left()); x <= qMin(focused.width() - 1, pixels.right()); ++x)
            {
                if (focused.pixel(x, y) != unfocused.pixel(x, y))
                    return true;
            }
        }
    }
    return false;
}

// A picture of a window taken when asked for.
using WindowPicture = std::function<QImage()>;

// A control's picture where it can show the focus (FocusPlaces): the rest,
// and every OpenGL diagram inside a container, stays blank. A container
// draws its focus itself, around its diagrams; drawing a diagram anew for
// each picture would cost the walk its software rasteriser's time at every
// press. A diagram that takes the focus itself is drawn.
inline QImage FocusPicture(QWidget* widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    QRegion places = FocusPlaces(widget, ratio);
    for (const QOpenGLWidget* diagram : widget->findChildren<QOpenGLWidget*>())
    {
        if (diagram->isVisible())
            places -= QRect(diagram->mapTo(widget, QPoint(0, 0)), diagram->size());
    }
    QImage picture(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    if (!places.isEmpty())
        widget->render(&picture, QPoint(), places);
    return picture;
}

// A list, not a table of fields: its rows are selected whole, and Tab
// leaves it from its current cell (Qt's tab-key navigation off), so the
// arrows walk its rows and a click reaches the editors in them. A table
// that selects rows but walks its cells by Tab is walked cell by cell.
inline bool IsListOfRows(const QAbstractItemView* view)
{
    return view->selectionBehavior() == QAbstractItemView::SelectRows && !view->tabKeyNavigation();
}

// The shown controls of a window that Tab can reach, as Qt's focus chain
// takes them: shown, enabled, taking Tab, not handing the focus on.
// The editors in a table's cells are reached through their table, which
// walks them from its current cell: shown, enabled and taking a click's
// focus, they count as well, except in a list of rows (IsListOfRows).
inline QList<QWidget*> TabStops(QWidget* window)
{
    QList<QWidget*> stops;
    for (QWidget* widget : window->findChildren<QWidget*>())
    {
        if (widget->window() != window || !widget->isVisible() || !widget->isEnabled() || widget->focusProxy())
            continue;
        bool inCell = false;
        bool passed = false;
        for (QWidget* w = widget->parentWidget(); w && !inCell; w = w->parentWidget())
        {
            const auto* view = qobject_cast<QAbstractItemView*>(w->parentWidget());
            inCell = view && view->viewport() == w;
            passed = inCell && IsListOfRows(view);
        }
        if (passed)
            continue;
        const Qt::FocusPolicy wanted = inCell ? Qt::ClickFocus : Qt::TabFocus;
        if ((widget->focusPolicy() & wanted) == wanted)
            stops << widget;
    }
    return stops;
}

// Where a window's keys start, as it opened: on a button other than its
// default one the focus frame tells one answer while Return gives another
// (and Space presses the framed one): a fault. The default button itself,
// or any control that is not a push button, is a fine start.
inline QStringList FocusStartsOffTheDefault(QWidget* window)
{
    QPushButton* byReturn = nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>())
    {
        if (button->window() == window && button->isVisible() && button->isEnabled() && button->isDefault())
            byReturn = button;
    }
    auto* start = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (!byReturn || !start || start->window() != window || start == byReturn)
        return {};
    return {QStringLiteral("the keys start on %1 while Return presses %2")
                .arg(DescribeWidget(start), DescribeWidget(byReturn))};
}

// The shown, enabled buttons (and tab bars, fold headers and links, see
// below) of a window that no key reaches, since they take no focus from
// Tab: each a fault. A button in an item view's cell
// (its view walks the cells), a tab bar's scroll arrows (the arrow keys
// move through the tabs), the others of a group of buttons and the rows
// of a list marked "rowsWalkedByArrows" (Up and Down move between them)
// are reached otherwise.
inline QStringList ButtonsKeysCannotReach(QWidget* window)
{
    QStringList faults;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    {
        // One of a group of buttons: Qt walks the group as one stop, the
        // one that had the focus last, and the arrows move within it.
        QList<QAbstractButton*> mates;
        if (button->group())
            mates = button->group()->buttons();
        else if (button->autoExclusive() && button->parentWidget())
            mates = button->parentWidget()->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
        const bool inGroup =
            button->isCheckable() && std::any_of(mates.cbegin(), mates.cend(), [button](const QAbstractButton* mate) {
                return mate != button && mate->isCheckable() && mate->isVisible() && mate->isEnabled()
                    && (mate->focusPolicy() & Qt::TabFocus);
            });
        if (button->window() != window || !button->isVisible() || !button->isEnabled() || button->focusProxy()
            || (button->focusPolicy() & Qt::TabFocus) || qobject_cast<QTabBar*>(button->parentWidget()) || inGroup)
            continue;
        bool inCell = false;
        for (QWidget* w = button; w && w != window && !inCell; w = w->parentWidget())
        {
            const auto* view = qobject_cast<QAbstractItemView*>(w->parentWidget());
            inCell = (view && view->viewport() == w) || w->property("rowsWalkedByArrows").toBool();
        }
        if (!inCell)
            faults << QStringLiteral("%1 takes no focus from Tab: no key reaches it").arg(DescribeWidget(button));
    }
    // The other controls a click acts on: a tab bar of several tabs, a
    // header or caption that shows it is clicked (the pointing hand, as a
    // fold header does), a text's links.
    for (QWidget* widget : window->findChildren<QWidget*>())
    {
        if (widget->window() != window || !widget->isVisible() || !widget->isEnabled() || widget->focusProxy()
            || (widget->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractButton*>(widget))
            continue;
        const auto* tabs = qobject_cast<const QTabBar*>(widget);
        const auto* label = qobject_cast<const QLabel*>(widget);
        const bool links = label && label->textFormat() != Qt::PlainText
            && label->text().contains(QLatin1String("<a "), Qt::CaseInsensitive);
        const bool clicked = widget->testAttribute(Qt::WA_SetCursor)
            && widget->cursor().shape() == Qt::PointingHandCursor && !qobject_cast<QAbstractItemView*>(widget);
        if (tabs && tabs->count() > 1)
            faults << QStringLiteral("The tab bar %1 takes no focus from Tab: no key reaches it")
                          .arg(DescribeWidget(widget));
        else if (links)
            faults << QStringLiteral("The links of %1 take no focus from Tab: no key reaches them")
                          .arg(DescribeWidget(widget));
        else if (clicked && !tabs)
            faults << QStringLiteral("%1 is clicked but takes no focus from Tab: no key reaches it")
                          .arg(DescribeWidget(widget));
    }
    return faults;
}

// Where the focus is out of sight: the control with the focus (in an item
// view that has it, its current cell) not wholly inside the viewport of
// each scroll area that holds it, the item view's own included. A control
// larger than a viewport across (or down) is in sight there where it
// fills it. Empty where it is in sight.
inline QString FocusOutOfSight(QWidget* focused)
{
    if (!focused)
        return {};
    QRect place = focused->rect();
    QWidget* placeIn = focused;
    QString what = DescribeWidget(focused);
    if (const auto* view = qobject_cast<const QAbstractItemView*>(focused); view && view->currentIndex().isValid())
    {
        place = view->visualRect(view->currentIndex());
        placeIn = view->viewport();
        what += QStringLiteral(" (cell %1,%2)").arg(view->currentIndex().row()).arg(view->currentIndex().column());
        if (place.isEmpty())
            return QStringLiteral("%1 is hidden").arg(what);
    }
    const auto within = [](int from, int to, int seenFrom, int seenTo) {
        return (from >= seenFrom && to <= seenTo)
            || (to - from > seenTo - seenFrom && from <= seenFrom && to >= seenTo);
    };
    for (QWidget* w = placeIn; w && !w->isWindow(); w = w->parentWidget())
    {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
        if (!area || area->viewport() != w)
            continue;
        const QRect shown(placeIn->mapTo(w, place.topLeft()), place.size());
        const QRect seen = w->rect();
        if (!within(shown.left(), shown.right(), seen.left(), seen.right())
            || !within(shown.top(), shown.bottom(), seen.top(), seen.bottom()))
            return QStringLiteral("%1 lies at %2,%3 %4x%5 in %6, whose view shows %7x%8")
                .arg(what)
                .arg(shown.x())
                .arg(shown.y())
                .arg(shown.width())
                .arg(shown.height())
                .arg(DescribeWidget(area))
                .arg(seen.width())
                .arg(seen.height());
    }
    return {};
}

// One stop of a focus walk: the control with the focus and, in an item
// view, the cell it is at; with the place of the control and of each of
// its ancestors in the window as they were when it took the focus (a
// scroll area moves its content between two presses).
struct FocusStop
{
    QPointer<QWidget> widget;
    const QAbstractItemView* view = nullptr;
    int row = -1;
    int column = -1;
    QList<const QWidget*> chain;
    QList<QRect> places;

    static FocusStop Take(QWidget* focused)
    {
        FocusStop stop;
        stop.widget = focused;
        const QWidget* window = focused->window();
        for (const QWidget* w = focused; w; w = w->parentWidget())
        {
            stop.chain.prepend(w);
            stop.places.prepend(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
            if (w == window)
                break;
            const auto* view = qobject_cast<const QAbstractItemView*>(w);
            if (view && !stop.view)
            {
                stop.view = view;
                const QModelIndex cell = view == focused
                    ? view->currentIndex()
                    : view->indexAt(focused->mapTo(view->viewport(), focused->rect().center()));
                stop.row = cell.row();
                stop.column = cell.column();
            }
        }
        return stop;
    }

    bool operator==(const FocusStop& other) const
    {
        return widget == other.widget && row == other.row && column == other.column;
    }
};

// Whether `next` follows `previous` in reading order: row by row, a row
// from its left. The two are compared by the parts of their nearest common
// ancestor that hold them, so a column is read whole before the one to its
// right (two parts read as one row where each spans the other's middle
// height). Within one item view its cells go row by row. A control and
// the cells it walks (a table and its editors) follow one another in
// either order.
inline bool ReadsInOrder(const FocusStop& previous, const FocusStop& next)
{
    int common = 0;
    while (common < previous.chain.size() && common < next.chain.size()
        && previous.chain.at(common) == next.chain.at(common))
        ++common;
    if (common == 0)
        return false;
    if (previous.view && previous.view == next.view)
    {
        if (previous.row == next.row && previous.column == next.column)
            return true;
        return next.row > previous.row || (next.row == previous.row && next.column > previous.column);
    }
    if (common == previous.chain.size() || common == next.chain.size())
        return true;
    // The parts holding each, in the common ancestor's place.
    const QRect a = previous.places.at(common).translated(-previous.places.at(common - 1).topLeft());
    const QRect b = next.places.at(common).translated(-next.places.at(common - 1).topLeft());
    const bool sameRow = a.top() <= b.center().y() && b.center().y() <= a.bottom() && b.top() <= a.center().y()
        && a.center().y() <= b.bottom();
    return sameRow ? b.center().x() > a.center().x() : b.center().y() > a.center().y();
}

// A stop by its control and, in an item view, its cell.
inline QString DescribeStop(const FocusStop& stop)
{
    QString text = stop.widget ? DescribeWidget(stop.widget) : QStringLiteral("(gone)");
    if (stop.view)
        text += QStringLiteral(" %1,%2").arg(stop.row).arg(stop.column);
    return text;
}

// The faults of a walk's reading order: each stop must read after every
// stop the walk reached before it (ReadsInOrder), so a block walked in
// the wrong place is caught, not only a step that goes back up or left.
// Each fault names a stop and the first earlier one it reads before; the
// stops after it that read before that same one are its block, told once.
inline QStringList ReadingOrderFaults(const QList<FocusStop>& walk)
{
    QStringList faults;
    int blockAfter = -1;
    int blockSize = 0;
    const auto endBlock = [&faults, &blockSize]() {
        if (blockSize > 1)
            faults.last() += QStringLiteral(" (and the %1 stops after it)").arg(blockSize - 1);
        blockSize = 0;
    };
    for (int i = 1; i < walk.size(); ++i)
    {
        int after = -1;
        for (int earlier = 0; earlier < i && after < 0; ++earlier)
            after = ReadsInOrder(walk.at(earlier), walk.at(i)) ? -1 : earlier;
        if (after >= 0 && after == blockAfter && blockSize > 0)
        {
            ++blockSize;
            continue;
        }
        endBlock();
        blockAfter = after;
        if (after < 0)
            continue;
        blockSize = 1;
        faults << (after == i - 1 ? QStringLiteral("Tab goes from %1 to %2, back up or left")
                                        .arg(DescribeStop(walk.at(after)), DescribeStop(walk.at(i)))
                                  : QStringLiteral("Tab reaches %1 after %2, which reads after it")
                                        .arg(DescribeStop(walk.at(i)), DescribeStop(walk.at(after))));
    }
    endBlock();
    return faults;
}

// What the shown controls of a window hold that a user can change: values,
// texts, checks, current pages and tabs, and the items a view selects.
// Moving the focus changes none of it.
inline QHash<QWidget*, QString> ShownValues(QWidget* window)
{
    QHash<QWidget*, QString> values;
    for (QWidget* widget : window->findChildren<QWidget*>())
    {
        if (widget->window() != window || !widget->isVisible())
            continue;
        QString value;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            value = button->isCheckable() ? QString::number(int(button->isChecked())) : QString();
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
            value = spin->text();
        else if (auto* line = qobject_cast<QLineEdit*>(widget))
            value = qobject_cast<QAbstractSpinBox*>(line->parentWidget()) ? QString() : line->text();
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            value = combo->currentText();
        else if (auto* text = qobject_cast<QTextEdit*>(widget))
            value = text->toPlainText();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
            value = plain->toPlainText();
        else if (auto* slider = qobject_cast<QAbstractSlider*>(widget))
            // A scroll area brings the control with the focus into view.
            value = qobject_cast<QScrollBar*>(widget) ? QString() : QString::number(slider->value());
        else if (auto* tabs = qobject_cast<QTabBar*>(widget))
            value = QString::number(tabs->currentIndex());
        else if (auto* stack = qobject_cast<QStackedWidget*>(widget))
            value = QString::number(stack->currentIndex());
        else if (auto* view = qobject_cast<QAbstractItemView*>(widget))
        {
            if (view->selectionModel())
            {
                QStringList cells;
                for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
                    cells << QStringLiteral("%1,%2").arg(index.row()).arg(index.column());
                std::sort(cells.begin(), cells.end());
                value = cells.join(QLatin1Char(' '));
            }
        }
        if (!value.isNull())
            values.insert(widget, value);
    }
    return values;
}

// Presses Tab in the active window from where its focus is, until the
// focus comes back there, and names each fault of the walk: a press that
// leaves the window, stays on its control or goes round a part of the
// window; a control that does not show the focus it took (against its
// picture before the walk, in the places it can show the focus) or keeps
// showing it once the focus has left; a control (or a table's current
// cell) out of sight in a scroll area that holds it (FocusOutOfSight), at
// the press that reached it; a value or a selection a press
// changed; a walk that starts on a default button; and every shown
// control that takes Tab and was never reached. `tabs` is the least
// number of presses the walk may take; it takes more where the window has
// more controls. Each step goes to save, when given, with the window's
// picture to take where the caller keeps it (a picture of the whole window
// draws every diagram on it anew). With bothWays the walk also reads in order (ReadsInOrder) and
// Shift+Tab from its end walks back through the same stops in reverse.
// The order is read round the window from the stop where the round reads
// best (a dialog's walk starts where its keys start, inside it), every stop
// after every earlier one.
// `readsOtherwise` names stops (as DescribeStop names them) that a
// window's layout reads otherwise than the check can tell: the step that
// reaches each is taken as it is (each must occur, so the list follows
// the window).
inline QStringList WalkTheFocus(QWidget* window, int tabs,
    const std::function<void(int, const WindowPicture&)>& save = {}, bool bothWays = false,
    const QStringList& readsOtherwise = {})
{
    QStringList faults;
    const auto fault = [&faults](const QString& what) {
        qInfo("%s", qPrintable(what));
        faults << what;
    };
    QCoreApplication::processEvents();
    QWidget* first = QApplication::focusWidget();
    if (!first || first->window() != window)
    {
        fault(QStringLiteral("The window has no focus to start from"));
        return faults;
    }
    const QList<QWidget*> stops = TabStops(window);
    // A message box holds buttons alone and starts on its default one; a
    // window with fields starts on its content.
    const bool buttonsAlone = std::all_of(stops.cbegin(), stops.cend(), [](const QWidget* stop) {
        return qobject_cast<const QPushButton*>(stop) || qobject_cast<const QLabel*>(stop);
    });
    if (auto* button = qobject_cast<QPushButton*>(first); button && button->isDefault() && !buttonsAlone)
        fault(QStringLiteral("The walk starts on the default button %1").arg(DescribeWidget(first)));
    // Each control's picture without the focus.
    QHash<QWidget*, QImage> unfocused;
    for (QWidget* stop : stops)
    {
        if (stop != first)
            unfocused.insert(stop, FocusPicture(stop));
    }
    QSet<QWidget*> reached{first};
    QList<FocusStop> walked{FocusStop::Take(first)};
    QSet<QString> places;
    const auto* firstView = qobject_cast<QAbstractItemView*>(first);
    QModelIndex cellBefore = firstView ? firstView->currentIndex() : QModelIndex();
    int sectionBefore = -1;
    QString linkBefore = qobject_cast<QLabel*>(first) ? qobject_cast<QLabel*>(first)->selectedText() : QString();
    QHash<QWidget*, QString> valuesBefore = ShownValues(window);
    QPointer<QWidget> previous = first;
    QImage previousFocused = FocusPicture(first);
    const int presses = qMax(tabs, 2 * int(stops.size()) + 10);
    bool back = false;
    for (int tab = 0; tab < presses; ++tab)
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
        if (focused == window)
        {
            fault(QStringLiteral("Tab %1 goes to the window itself, which shows no focus").arg(tab));
            break;
        }
        const QHash<QWidget*, QString> values = ShownValues(window);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
        {
            if (valuesBefore.contains(it.key()) && valuesBefore.value(it.key()) != it.value())
                fault(QStringLiteral("Tab %1 to %2 changed %3 from \"%4\" to \"%5\"")
                          .arg(tab)
                          .arg(DescribeWidget(focused), DescribeWidget(it.key()), valuesBefore.value(it.key()).left(40),
                              it.value().left(40)));
        }
        valuesBefore = values;
        // Within a table Tab walks the cells: the current one moves; within
        // a date the sections.
        const auto* view = qobject_cast<QAbstractItemView*>(focused);
        const auto* date = qobject_cast<QDateTimeEdit*>(focused);
        const QModelIndex cell = view ? view->currentIndex() : QModelIndex();
        const int section = date ? date->currentSectionIndex() : -1;
        const bool sectionMoved = date && focused == from && section != sectionBefore;
        sectionBefore = section;
        // Within a text's links Tab walks the links: the one chosen moves.
        const auto* links = qobject_cast<QLabel*>(focused);
        const QString link = links ? links->selectedText() : QString();
        const bool linkMoved = links && focused == from && link != linkBefore;
        linkBefore = link;
        if (sectionMoved || linkMoved)
            continue;
        // A window of one control keeps it: Tab has nowhere else to go. It
        // shows the focus against its look once the focus is taken away.
        if (focused == from && focused == first && stops.size() == 1 && stops.first() == first)
        {
            first->clearFocus();
            QCoreApplication::processEvents();
            if (!FocusLookDiffers(first, previousFocused, FocusPicture(first)))
                fault(QStringLiteral("%1 looks the same with the focus and without").arg(DescribeWidget(first)));
            first->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            back = true;
            break;
        }
        if (focused == from && (!view || cell == cellBefore))
        {
            fault(QStringLiteral("Tab %1 stays on %2").arg(tab).arg(DescribeWidget(focused)));
            break;
        }
        cellBefore = cell;
        if (const QString out = FocusOutOfSight(focused); !out.isEmpty())
            fault(QStringLiteral("Tab %1: %2").arg(tab).arg(out));
        // TREVALO_LOG_FOCUS_WALK set: each step of the walk, to read where it goes.
        if (qEnvironmentVariableIsSet("TREVALO_LOG_FOCUS_WALK"))
        {
            const QAbstractItemView* table = view;
            for (QWidget* w = focused; w && !table; w = w->parentWidget())
                table = qobject_cast<QAbstractItemView*>(w);
            const QModelIndex at = table ? table->currentIndex() : QModelIndex();
            const QRect place(focused->mapTo(window, QPoint(0, 0)), focused->size());
            qInfo("Tab %d: %s %d,%d at %d,%d %dx%d", tab, qPrintable(DescribeWidget(focused)), at.row(), at.column(),
                place.x(), place.y(), place.width(), place.height());
        }
        const QImage shown = FocusPicture(focused);
        if (save)
            save(tab, [window]() { return window->grab().toImage(); });
        if (previous && previous != focused && previous->isVisible()
            && !FocusLookDiffers(previous, previousFocused, FocusPicture(previous)))
            fault(QStringLiteral("%1 looks the same with the focus and without").arg(DescribeWidget(previous)));
        if (focused == first)
        {
            back = true;
            break;
        }
        const QString place = QStringLiteral("%1 %2,%3")
                                  .arg(quintptr(focused))
                                  .arg(view ? cell.row() : -1)
                                  .arg(view ? cell.column() : -1);
        if (places.contains(place))
        {
            fault(QStringLiteral("Tab %1 goes round to %2 again, not back to %3")
                      .arg(tab)
                      .arg(DescribeWidget(focused), DescribeWidget(first)));
            break;
        }
        places.insert(place);
        reached.insert(focused);
        // A cell's editor is its table's stop: the table reached it.
        if (QWidget* holder = focused->parentWidget())
        {
            if (auto* table = qobject_cast<QAbstractItemView*>(holder->parentWidget()))
            {
                if (table->viewport() == holder)
                    reached.insert(table);
            }
        }
        walked << FocusStop::Take(focused);
        if (view && view->model() && view->model()->rowCount(view->rootIndex()) > 0 && !view->currentIndex().isValid())
            fault(QStringLiteral("Tab %1 to %2 shows no current cell").arg(tab).arg(DescribeWidget(focused)));
        else if (focused == from && shown == previousFocused)
            fault(QStringLiteral("Tab %1 in %2 shows no new current cell").arg(tab).arg(DescribeWidget(focused)));
        else if (focused != from && unfocused.contains(focused)
            && !FocusLookDiffers(focused, shown, unfocused.value(focused)))
            fault(QStringLiteral("Tab %1 to %2 shows no focus").arg(tab).arg(DescribeWidget(focused)));
        previous = focused;
        previousFocused = shown;
    }
    if (!back && faults.isEmpty())
        fault(QStringLiteral("%1 presses did not come back to %2").arg(presses).arg(DescribeWidget(first)));
    if (back)
    {
        for (QWidget* stop : stops)
        {
            // A group of exclusive buttons is one stop: Qt takes Tab from
            // the others once one of them has had the focus.
            if (!reached.contains(stop) && stop->isVisible() && stop->isEnabled()
                && (stop->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus && TabStops(window).contains(stop))
                fault(QStringLiteral("%1 is never reached").arg(DescribeWidget(stop)));
        }
    }
    if (back && bothWays)
    {
        // The order is read round the window: a walk starts where the
        // window's focus starts, inside it, so the round is read from the
        // stop that reads it best (where Tab comes back round to the top),
        // every stop after every earlier one of the round.
        // A stop named in readsOtherwise takes the step that reaches it as
        // it is (with the stops after it where it starts a block).
        const auto takeNamed = [&readsOtherwise](QStringList& faults) {
            QStringList unmet;
            for (const QString& stop : readsOtherwise)
            {
                const auto reaches = [&stop](const QString& step) {
                    return step.startsWith(QStringLiteral("Tab reaches %1 after ").arg(stop))
                        || step.contains(QStringLiteral(" to %1, back up or left").arg(stop));
                };
                const auto step = std::find_if(faults.begin(), faults.end(), reaches);
                if (step == faults.end())
                    unmet << QStringLiteral("No step reaches %1, taken as read otherwise").arg(stop);
                else
                    faults.erase(step);
            }
            return unmet;
        };
        QStringList order;
        for (int start = 0; start < walked.size(); ++start)
        {
            QStringList faults = ReadingOrderFaults(walked.mid(start) + walked.mid(0, start));
            const QStringList unmet = takeNamed(faults);
            faults << unmet;
            if (start == 0 || faults.size() < order.size())
                order = faults;
            if (order.isEmpty())
                break;
        }
        for (const QString& each : order)
            fault(each);
        // Shift+Tab from the end: each stop again, last first. The page's
        // scroll areas are where they are before a walk (the forward walk
        // left them at their ends, where the last controls are in sight
        // already): Shift+Tab from the start brings each into sight itself.
        for (QScrollArea* area : window->findChildren<QScrollArea*>())
        {
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
        }
        QCoreApplication::processEvents();
        const QHash<QWidget*, QString> valuesForwards = ShownValues(window);
        QList<FocusStop> backwards;
        for (int press = 0; press < presses; ++press)
        {
            QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : window;
            QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
            QCoreApplication::processEvents();
            QWidget* focused = QApplication::focusWidget();
            if (!focused || focused->window() != window || focused == first)
                break;
            const FocusStop stop = FocusStop::Take(focused);
            if (const QString out = FocusOutOfSight(focused); !out.isEmpty())
                fault(QStringLiteral("Shift+Tab %1: %2").arg(press).arg(out));
            if (qEnvironmentVariableIsSet("TREVALO_LOG_FOCUS_WALK"))
                qInfo("Shift+Tab %d: %s", press, qPrintable(DescribeStop(stop)));
            if (backwards.isEmpty() || !(backwards.last() == stop))
                backwards << stop;
        }
        QList<FocusStop> expected = walked.mid(1);
        std::reverse(expected.begin(), expected.end());
        const auto names = [](const QList<FocusStop>& stops) {
            QStringList shown;
            for (const FocusStop& stop : stops)
                shown << DescribeStop(stop);
            return shown;
        };
        const QStringList wanted = names(expected);
        const QStringList got = names(backwards);
        if (got != wanted)
        {
            int same = 0;
            while (same < got.size() && same < wanted.size() && got.at(same) == wanted.at(same))
                ++same;
            fault(
                QStringLiteral("Shift+Tab %1 goes to %2, not back to %3 (%4 of %5 stops walked back)")
                    .arg(same)
                    .arg(got.value(same, QStringLiteral("the start")), wanted.value(same, QStringLiteral("the start")))
                    .arg(same)
                    .arg(wanted.size()));
        }
        if (ShownValues(window) != valuesForwards)
            fault(QStringLiteral("Shift+Tab changed a value or a selection"));
    }
    return faults;
}

} // namespace TestSupport
