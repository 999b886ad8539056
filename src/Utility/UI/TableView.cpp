#include "Utility/UI/TableView.h"

#include "Utility/UI/UiUtilities.h"

#include "Utility/UI/CurrentCellFrame.h"
#include "Utility/UI/DigitalEditor.h"
#include "Utility/UI/PersistentItemDelegate_Abstract.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVariant>

namespace
{
constexpr int scrollMarginX = 50;

// The parts of a cell's editor that take the focus (the editor itself, or
// the buttons and fields inside it), in the order Tab walks them.
QList<QWidget*> FocusableParts(QWidget* editor)
{
    QList<QWidget*> parts;
    if (!editor)
        return parts;
    QWidget* widget = editor;
    do
    {
        if ((widget->focusPolicy() & Qt::ClickFocus) && !widget->focusProxy() && widget->isEnabled()
            && (widget == editor || widget->isVisibleTo(editor)))
            parts << widget;
        widget = widget->nextInFocusChain();
    } while (widget && widget != editor && editor->isAncestorOf(widget));
    return parts;
}

// A cell's editor is reached through its table (Tab walks the table's
// editors from its current cell), not through the window's own chain,
// which holds editors in the order they were made: the window's Tab
// passes them, a click still gives them the focus.
void KeepOutOfTheWindowsTabChain(QWidget* editor)
{
    QList<QWidget*> widgets = editor->findChildren<QWidget*>();
    widgets.prepend(editor);
    for (QWidget* widget : qAsConst(widgets))
    {
        if (widget->focusPolicy() & Qt::TabFocus)
            widget->setFocusPolicy(Qt::FocusPolicy(widget->focusPolicy() & ~Qt::TabFocus));
    }
}

// QHeaderView sizes the sections of its stretching and content-sized
// modes in a protected slot (the public overload forces one mode on all
// sections); named through a derived class, the call is checked at
// compile time.
struct HeaderSizing : QHeaderView
{
    using QHeaderView::resizeSections;
};

void ResizeSectionsByTheirModes(QHeaderView* header)
{
    constexpr auto byModes = static_cast<void (QHeaderView::*)()>(&HeaderSizing::resizeSections);
    (header->*byModes)();
}
} // namespace

TableView::TableView(bool defaultStyle, QWidget* parent) : QTableView(parent)
{
    if (defaultStyle)
        setProperty("customStyle", QStringLiteral("tableViewKelvonDefault"));
    setShowGrid(false);
    // A cell reads on one line, cut at its end: wrapped where the marks of a
    // name's hidden characters leave a break, a row would read as two names.
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    // The persistent editors cover their cells: one that leaves the focus
    // with the view (a disabled one the arrow keys reach) would hide the
    // current cell's frame.
    m_currentCellFrame = new CurrentCellFrame(this);
}

TableView::~TableView() = default;

void TableView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    m_currentCellFrame->FollowSelection();
    if (!model)
        return;
    connect(model, &QAbstractItemModel::rowsInserted, this, &TableView::ScheduleGeometries);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TableView::ScheduleGeometries);
}

void TableView::ScheduleGeometries()
{
    // Once from the event loop for any number of rows inserted or removed
    // before it runs: each update measures every row of the columns sized
    // to their contents, and a table filled row by row (an open) would
    // otherwise measure all its rows once per row.
    if (m_geometriesPending)
        return;
    m_geometriesPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_geometriesPending = false;
            updateGeometries();
        },
        Qt::QueuedConnection);
}

bool TableView::EditorsOpenNow()
{
    if (!window()->isVisible())
        return true;
    // Its viewport is shown, and resized, before the table hears of its
    // own show: a table that waits for its paint waits from its hide on.
    if (isVisible() && (!m_editorsAfterFirstPaint || m_paintedSinceShown))
        return true;
    m_editorsDeferred = true;
    return false;
}

void TableView::OpenEditorsLeftToTheShow()
{
    if (!m_editorsDeferred || !isVisible())
        return;
    m_editorsDeferred = false;
    OpenDeferredEditors();
    // The sections sized to their contents were measured without the
    // editors while the table was hidden: measured again with them, as a
    // table filled on screen is.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()})
        ResizeSectionsByTheirModes(header);
}

void TableView::showEvent(QShowEvent* event)
{
    if (m_editorsAfterFirstPaint && window()->isVisible())
    {
        // A table that gets no paint (no room on screen) opens them a
        // little later all the same.
        constexpr int unpaintedMs = 250;
        QTimer::singleShot(unpaintedMs, this, [this] {
            if (m_paintedSinceShown || m_afterPaintQueued || !isVisible())
                return;
            m_paintedSinceShown = true;
            OpenEditorsLeftToTheShow();
        });
    }
    else
    {
        m_paintedSinceShown = true;
        OpenEditorsLeftToTheShow();
    }
    QTableView::showEvent(event);
}

void TableView::hideEvent(QHideEvent* event)
{
    m_paintedSinceShown = false;
    QTableView::hideEvent(event);
}

void TableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!m_editorsAfterFirstPaint || m_paintedSinceShown || m_afterPaintQueued)
        return;
    // Queued from the paint, the timer runs once the window has shown the
    // picture, in a turn of its own.
    m_afterPaintQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_afterPaintQueued = false;
        if (m_paintedSinceShown || !isVisible())
            return;
        m_paintedSinceShown = true;
        OpenEditorsLeftToTheShow();
    });
}

bool TableView::IsInView(const QModelIndex& index) const
{
    if (!index.isValid() || isRowHidden(index.row()) || isColumnHidden(index.column()))
        return false;
    const int top = rowViewportPosition(index.row());
    return top + rowHeight(index.row()) > 0 && top < viewport()->height();
}

PersistentItemDelegate_Abstract* TableView::PersistentDelegate(const QModelIndex& index) const
{
    return qobject_cast<PersistentItemDelegate_Abstract*>(itemDelegate(index));
}

void TableView::openPersistentEditor(const QModelIndex& index)
{
    QAbstractItemView::openPersistentEditor(index);
    if (QWidget* editor = indexWidget(index))
        KeepOutOfTheWindowsTabChain(editor);
    // Qt selects the text of every new editor's field, which suits a
    // transient editor; a persistent one would show every cell selected.
    QWidget* focusWidget = indexWidget(index);
    while (focusWidget && focusWidget->focusProxy())
        focusWidget = focusWidget->focusProxy();
    if (auto* lineEdit = qobject_cast<QLineEdit*>(focusWidget))
        lineEdit->deselect();
    if (PersistentItemDelegate_Abstract* delegate = PersistentDelegate(index))
    {
        connect(delegate, &PersistentItemDelegate_Abstract::EditorSelected, this, &TableView::OnEditorSelected,
            Qt::UniqueConnection);
    }
}

void TableView::closePersistentEditor(const QModelIndex& index)
{
    if (PersistentItemDelegate_Abstract* delegate = PersistentDelegate(index))
    {
        disconnect(delegate, &PersistentItemDelegate_Abstract::EditorSelected, this, &TableView::OnEditorSelected);
        delegate->RemoveEditor(index);
    }
    QAbstractItemView::closePersistentEditor(index);
}

bool TableView::event(QEvent* event)
{
    // Qt's Meta (the Control key on macOS) with Tab belongs to the window:
    // the persistent editors let it through, and the view passes it on
    // without moving (Qt would turn it into a plain Tab).
    if (UiUtilities::IsMetaTab(event))
    {
        event->ignore();
        return false;
    }
    return QTableView::event(event);
}

bool TableView::focusNextPrevChild(bool next)
{
    // An editor's ignored Meta+Tab reaches here through the viewport, which
    // Qt turns into a plain Tab; it moves the focus on, not the cell.
    if (QGuiApplication::keyboardModifiers().testFlag(Qt::MetaModifier))
        return QWidget::focusNextPrevChild(next);
    if (!tabKeyNavigation() || !model())
        return QTableView::focusNextPrevChild(next);
    TabOn(next);
    return true;
}

QModelIndex TableView::FirstTabStop()
{
    if (!model())
        return {};
    const int rows = model()->rowCount(rootIndex());
    const int columns = model()->columnCount(rootIndex());
    const bool downward = m_tabCursorAction == MoveDown;
    for (int step = 0; step < rows * columns; ++step)
    {
        const QModelIndex cell = model()->index(
            downward ? step % rows : step / columns, downward ? step / rows : step % columns, rootIndex());
        if (!isRowHidden(cell.row()) && !isColumnHidden(cell.column()) && IsTabStop(cell))
            return cell;
    }
    return {};
}

QModelIndex TableView::FirstShownCell() const
{
    for (int column = 0; model() && column < model()->columnCount(rootIndex()); ++column)
    {
        for (int row = 0; row < model()->rowCount(rootIndex()); ++row)
        {
            if (!isRowHidden(row) && !isColumnHidden(column))
                return model()->index(row, column, rootIndex());
        }
    }
    return {};
}

void TableView::TabOn(bool next)
{
    // Qt makes the cell of a persistent editor that takes the focus the
    // current one with the selection's command: the walk selects nothing.
    const QScopedValueRollback<bool> walking(m_walkingByKeys, true);
    const QModelIndex before = currentIndex();
    QWidget* const focusWidget = QApplication::focusWidget();
    // The view itself at its first cell comes before its editors: Backtab
    // from it leaves. At a later cell without an editor (a name edited in
    // place), Backtab goes back to the cell before, as Tab came from it.
    if (!before.isValid() || (!next && focusWidget == this && before == FirstTabStop()))
    {
        LeaveTable(next);
        return;
    }
    // Within an editor of several parts (two mute buttons), Tab walks the
    // parts first.
    for (QWidget* editor = focusWidget; editor && editor != viewport(); editor = editor->parentWidget())
    {
        if (editor->parentWidget() != viewport())
            continue;
        const QList<QWidget*> parts = FocusableParts(editor);
        const int at = parts.indexOf(focusWidget);
        const int to = at < 0 ? -1 : at + (next ? 1 : -1);
        if (to >= 0 && to < parts.size())
        {
            parts.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
        break;
    }
    // From the view, entered at its first cell, Tab goes to that cell's
    // editor first.
    if (next && focusWidget == this && IsTabStop(before))
    {
        PersistentItemDelegate_Abstract* delegate = PersistentDelegate(before);
        const QList<QWidget*> parts = FocusableParts(delegate ? delegate->GetEditorAt(before) : nullptr);
        if (!parts.isEmpty())
        {
            parts.first()->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    const QPointer<QWidget> focus = focusWidget;
    const QModelIndex to = moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
    const bool moved = QApplication::focusWidget() != focus;
    // A stack of tables (multi-tabbing) hands the focus on itself.
    if (!to.isValid() && moved)
        return;
    // Qt's own step wraps from the table's end to its start.
    const auto order = [this](const QModelIndex& index) {
        return m_tabCursorAction == MoveDown ? qMakePair(index.column(), index.row())
                                             : qMakePair(index.row(), index.column());
    };
    if (!to.isValid() || (next ? order(to) <= order(before) : order(to) >= order(before)))
    {
        // Backtab from the first editor goes to the view, which comes
        // first, at the cell where Tab entered it.
        const bool toTheView = !next && QApplication::focusWidget() != this;
        const QModelIndex entry = toTheView ? FirstShownCell() : QModelIndex();
        selectionModel()->setCurrentIndex(entry.isValid() ? entry : before, QItemSelectionModel::NoUpdate);
        if (toTheView)
            setFocus(Qt::BacktabFocusReason);
        else
            LeaveTable(next);
        return;
    }
    // A cell without an editor of its own is edited from the view.
    if (!moved && focus != this)
        setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Made current, the cell's editor takes the focus as a whole (Qt gives
    // it to its first part): Backtab stays on the part it reached, the last.
    const QPointer<QWidget> landed = QApplication::focusWidget();
    selectionModel()->setCurrentIndex(to, QItemSelectionModel::NoUpdate);
    if (landed && QApplication::focusWidget() != landed)
        landed->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    EditTextCellReached();
}

void TableView::EditTextCellReached()
{
    // The current cell framed in a table that has the focus reads as a
    // field; where it holds a text edited in place it is one, so that
    // Ctrl+A, Home, End, Backspace and Delete edit the text and do not
    // select, move or delete rows. The rows' keys act from the row's other
    // cells and editors.
    const QModelIndex cell = currentIndex();
    if (!hasFocus() || !cell.isValid() || state() == EditingState || PersistentDelegate(cell)
        || !qobject_cast<ItemDelegate*>(itemDelegate(cell)) || !IsEnabledAndEditable(cell)
        || editTriggers() == NoEditTriggers)
        return;
    edit(cell);
}

void TableView::FrameCurrentRow()
{
    m_currentCellFrame->SetOverEveryCell(true);
    m_currentCellFrame->SetRoundTheRow(true);
}

void TableView::LeaveTable(bool next)
{
    // On to the control Qt's own Tab would take past the table.
    UiUtilities::FocusPast(this, next);
}

QItemSelectionModel::SelectionFlags TableView::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    if (m_walkingByKeys)
        return QItemSelectionModel::NoUpdate;
    return QTableView::selectionCommand(index, event);
}

void TableView::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // Reached by Backtab from the control after it, the walk goes on at the
    // table's last editor.
    if (event->reason() == Qt::BacktabFocusReason && model() && selectionModel() && !m_multiTabbing && !m_walkingByKeys)
    {
        const int rows = model()->rowCount(rootIndex());
        const int columns = model()->columnCount(rootIndex());
        for (int step = rows * columns - 1; step >= 0; --step)
        {
            const bool downward = m_tabCursorAction == MoveDown;
            const QModelIndex cell = model()->index(
                downward ? step % rows : step / columns, downward ? step / rows : step % columns, rootIndex());
            if (isRowHidden(cell.row()) || isColumnHidden(cell.column()) || !IsTabStop(cell))
                continue;
            PersistentItemDelegate_Abstract* delegate = PersistentDelegate(cell);
            const QList<QWidget*> parts = FocusableParts(delegate ? delegate->GetEditorAt(cell) : nullptr);
            const QScopedValueRollback<bool> walking(m_walkingByKeys, true);
            selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
            if (!parts.isEmpty())
                parts.last()->setFocus(Qt::BacktabFocusReason);
            return;
        }
    }
    if (event->reason() == Qt::BacktabFocusReason && m_multiTabbing && !m_walkingByKeys)
    {
        emit EnteredBackwards();
        return;
    }
    // Reached by Tab from the control before it, the walk starts at the
    // table's first cell, so that it passes every editor.
    if (event->reason() == Qt::TabFocusReason && model() && selectionModel() && !m_walkingByKeys)
    {
        const QModelIndex first = FirstShownCell();
        if (first.isValid())
        {
            {
                const QScopedValueRollback<bool> walking(m_walkingByKeys, true);
                selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
            }
            EditTextCellReached();
            return;
        }
    }
    // Reached by the keys, the table shows where they act: the current
    // cell, in the selected row where there is one; the selection stays.
    if (currentIndex().isValid() || !model() || !selectionModel() || event->reason() == Qt::MouseFocusReason)
        return;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    QModelIndex first = selected.isEmpty() ? QModelIndex() : selected.first();
    for (int row = 0; !first.isValid() && row < model()->rowCount(rootIndex()); ++row)
    {
        for (int column = 0; !first.isValid() && column < model()->columnCount(rootIndex()); ++column)
        {
            if (!isRowHidden(row) && !isColumnHidden(column))
                first = model()->index(row, column, rootIndex());
        }
    }
    if (first.isValid())
        selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
}

void TableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab in a cell's own editor goes on as it does from any cell.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
    {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        TabOn(hint == QAbstractItemDelegate::EditNextItem);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void TableView::EnableMultiTabbing(bool enable)
{
    m_multiTabbing = enable;
}

void TableView::UpdateEditorData(int row, int column)
{
    if (!model())
        return;
    const QModelIndex index = model()->index(row, column);
    auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(itemDelegateForColumn(column));
    if (delegate)
        delegate->setEditorData(delegate->GetEditorAt(index), index);
    else
        update(index);
}

void TableView::OnEditorSelected(const QPersistentModelIndex& index, Qt::FocusReason reason)
{
    if (!index.isValid() || index == currentIndex())
        return;
    // Walked onto by the keys, the editor's cell becomes current; the
    // selection stays where the user put it.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
    {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        return;
    }
    setFocus(Qt::OtherFocusReason);
    setCurrentIndex(index);
}

void TableView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (m_allowEmptySelection)
    {
        QTableView::selectionChanged(selected, deselected);
        return;
    }
    if (selectionModel() && selectionModel()->selection().isEmpty() && !deselected.isEmpty())
    {
        selectionModel()->select(deselected, QItemSelectionModel::Select | QItemSelectionModel::Current);
        return;
    }
    QTableView::selectionChanged(selected, deselected);
}

bool TableView::IsEnabledAndEditable(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = model()->flags(index);
    return flags.testFlag(Qt::ItemIsEnabled) && flags.testFlag(Qt::ItemIsEditable);
}

bool TableView::IsTabStop(const QModelIndex& index)
{
    QAbstractItemDelegate* delegate = itemDelegate(index);
    if (auto* persistent = qobject_cast<PersistentItemDelegate_Abstract*>(delegate))
    {
        if (!persistent->GetEditorAt(index))
            OpenEditorOnDemand(index);
        QWidget* editor = persistent->GetEditorAt(index);
        return editor && editor->isEnabled() && !FocusableParts(editor).isEmpty();
    }
    if (qobject_cast<ItemDelegate*>(delegate))
        return IsEnabledAndEditable(index);
    return false;
}

QModelIndex TableView::Step(
    const QModelIndex& cell, CursorAction action, Qt::KeyboardModifiers modifiers, int lastRow, int lastColumn)
{
    switch (action)
    {
    case MoveRight:
    case MoveNext:
        if (m_tabCursorAction == MoveNext && cell.column() == lastColumn)
            return model()->index(cell.row() + 1, 0);
        if (m_tabCursorAction == MoveDown && cell.row() == lastRow)
        {
            for (int column = cell.column() + 1; column <= lastColumn; ++column)
            {
                if (!isColumnHidden(column))
                    return model()->index(0, column);
            }
            return {};
        }
        return QTableView::moveCursor(m_tabCursorAction, modifiers);
    case MoveLeft:
    case MovePrevious:
        if (m_backtabCursorAction == MovePrevious && cell.column() == 0)
            return model()->index(cell.row() - 1, lastColumn);
        if (m_backtabCursorAction == MoveUp && cell.row() == 0)
        {
            for (int column = cell.column() - 1; column >= 0; --column)
            {
                if (!isColumnHidden(column) || column == 0)
                    return model()->index(lastRow, column);
            }
            return {};
        }
        return QTableView::moveCursor(m_backtabCursorAction, modifiers);
    default:
        return QTableView::moveCursor(action, modifiers);
    }
}

QModelIndex TableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex entry = currentIndex();
    if (!entry.isValid() || !model())
        return {};

    int lastRow = model()->rowCount() - 1;
    while (lastRow >= 0 && isRowHidden(lastRow))
        --lastRow;
    int lastColumn = model()->columnCount() - 1;
    while (lastColumn >= 0 && isColumnHidden(lastColumn))
        --lastColumn;
    if (lastRow < 0 || lastColumn < 0)
        return {};

    QModelIndex cell = entry;
    QModelIndex result;
    bool found = false;
    bool reachedEnd = false;
    bool reachedStart = false;
    // Each cell is visited at most once: the explicit row changes never
    // wrap from the table's end to its start, and the ends stop the walk.
    // The bound only guards against a base step that stands still.
    const int maximumSteps = model()->rowCount() * model()->columnCount() + 1;
    for (int steps = 0;; ++steps)
    {
        if (steps > maximumSteps)
            return {};
        cell = Step(cell, cursorAction, modifiers, lastRow, lastColumn);
        if (!cell.isValid())
        {
            // Past the table's last (first) cell: a stack of tables goes
            // on in the next (previous) one.
            if (m_multiTabbing && cursorAction == MoveNext)
                emit CursorReachedLastRow(entry, {});
            else if (m_multiTabbing && cursorAction == MovePrevious)
                emit CursorReachedFirstRow(entry, {});
            return {};
        }
        bool taken = false;
        switch (cursorAction)
        {
        case MoveLeft:
        case MoveRight:
            taken = found = IsEnabledAndEditable(cell);
            break;
        case MoveNext:
        case MovePrevious:
            taken = found = IsTabStop(cell);
            break;
        default:
            taken = true;
            break;
        }
        if (taken)
        {
            result = cell;
            break;
        }
        selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
        if (cell.row() == lastRow && cell.column() == lastColumn)
        {
            result = entry;
            reachedEnd = true;
            break;
        }
        if (cell.row() == 0 && cell.column() == 0)
        {
            result = entry;
            reachedStart = true;
            break;
        }
    }

    // A stack of tables walks each table by its rows, then the next table.
    const bool walking = cursorAction == MoveNext || cursorAction == MovePrevious;
    if (m_multiTabbing && walking && (reachedEnd || reachedStart))
    {
        if (cursorAction == MoveNext)
            emit CursorReachedLastRow(entry, result);
        else
            emit CursorReachedFirstRow(entry, result);
        return {};
    }
    if (modifiers.testFlag(Qt::ShiftModifier) || !found)
        return result;
    PersistentItemDelegate_Abstract* delegate = PersistentDelegate(result);
    QWidget* editor = delegate ? delegate->GetEditorAt(result) : nullptr;
    const QList<QWidget*> parts = FocusableParts(editor);
    if (!parts.isEmpty())
    {
        emit ScrollToWidget(editor, scrollMarginX, height());
        if (cursorAction == MovePrevious)
            parts.last()->setFocus(Qt::BacktabFocusReason);
        else
            parts.first()->setFocus(Qt::TabFocusReason);
        if (auto* lineEdit = qobject_cast<QLineEdit*>(editor))
            lineEdit->selectAll();
        else if (auto* digitalEditor = qobject_cast<DigitalEditor*>(editor))
            digitalEditor->SelectAllLineEdit();
    }
    return result;
}
