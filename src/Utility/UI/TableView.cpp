#include "Utility/UI/TableView.h"

#include "Utility/UI/UiUtilities.h"

#include "Utility/UI/CurrentCellFrame.h"
#include "Utility/UI/DigitalEditor.h"
#include "Utility/UI/PersistentItemDelegate_Abstract.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVariant>

namespace
{
constexpr int scrollMarginX = 50;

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
    return QTableView::focusNextPrevChild(next);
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

void TableView::OnEditorSelected(const QPersistentModelIndex& index)
{
    if (!index.isValid() || index == currentIndex())
        return;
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
        return editor && editor->isEnabled();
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
            return {};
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

    if (m_multiTabbing && (reachedEnd || reachedStart || result.column() != entry.column()))
    {
        HandleColumnEdge(entry, result, cursorAction, reachedEnd, reachedStart);
        return {};
    }
    if (modifiers.testFlag(Qt::ShiftModifier) || !found)
        return result;
    PersistentItemDelegate_Abstract* delegate = PersistentDelegate(result);
    QWidget* editor = delegate ? delegate->GetEditorAt(result) : nullptr;
    if (editor)
    {
        emit ScrollToWidget(editor, scrollMarginX, height());
        editor->setFocus(Qt::OtherFocusReason);
        if (auto* lineEdit = qobject_cast<QLineEdit*>(editor))
            lineEdit->selectAll();
        else if (auto* digitalEditor = qobject_cast<DigitalEditor*>(editor))
            digitalEditor->SelectAllLineEdit();
    }
    return result;
}

void TableView::HandleColumnEdge(
    const QModelIndex& current, const QModelIndex& result, CursorAction action, bool reachedEnd, bool reachedStart)
{
    const int rowCount = model()->rowCount();
    const int column = current.column();
    auto hasEnabledEditor = [this, column](int row) {
        const QModelIndex index = model()->index(row, column);
        PersistentItemDelegate_Abstract* delegate = PersistentDelegate(index);
        QWidget* editor = delegate ? delegate->GetEditorAt(index) : nullptr;
        return editor && editor->isEnabled();
    };
    int first = 0;
    for (int row = 0; row < rowCount; ++row)
    {
        if (hasEnabledEditor(row))
        {
            first = row;
            break;
        }
    }
    int last = rowCount - 1;
    for (int row = rowCount - 1; row >= 0; --row)
    {
        if (hasEnabledEditor(row))
        {
            last = row;
            break;
        }
    }
    const int currentRow = current.row();
    if (first != last && currentRow == last)
        emit CursorReachedLastRow(current, result);
    else if (reachedEnd)
        emit CursorReachedLastRow(current, result);
    else if (first == last && action == MoveNext)
        emit CursorReachedLastRow(current, result);
    else if (first == last)
    {
        if (reachedStart || action == MovePrevious)
            emit CursorReachedFirstRow(current, result);
    }
    else if (reachedStart || currentRow == first)
        emit CursorReachedFirstRow(current, result);
}
