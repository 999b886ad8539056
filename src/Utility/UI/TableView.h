#pragma once

#include <QPersistentModelIndex>
#include <QTableView>

class CurrentCellFrame;
class PersistentItemDelegate_Abstract;

// The base of every table of the user interface. Most cells carry a
// persistent editor; Tab and Backtab walk from one enabled editor to the
// next and focus it, and at the table's last (first) one go on to the
// window's next (previous) control, moving the current cell but never the
// selection; the current cell follows the editor the user clicks into,
// the selection never becomes empty unless allowed, and a stack of
// tables can be told when Tab (Backtab) leaves a table past its last
// (first) editor, to go on in the next (previous) table (multi-tabbing).
class TableView : public QTableView
{
    Q_OBJECT

public:
    TableView(bool defaultStyle, QWidget* parent = nullptr);
    ~TableView() override;

    void setModel(QAbstractItemModel* model) override;
    // Hide the base's non-virtual functions: call them on a TableView, or
    // the delegates' editor bookkeeping is skipped.
    void openPersistentEditor(const QModelIndex& index);
    void closePersistentEditor(const QModelIndex& index);
    void EnableMultiTabbing(bool enable);
    // The current cell's whole row is framed, over whatever the view paints
    // on it (a selected row's colour, its row's editors): for a list whose
    // rows are its items, which Tab passes as one control and the arrows
    // walk row by row.
    void FrameCurrentRow();
    // Refreshes the persistent editor of the cell from the model, or
    // repaints a cell without one.
    void UpdateEditorData(int row, int column);
    // Tab (next) or Backtab from the current cell or its editor: on to the
    // next editor of the table, or past the table from its last one.
    void TabOn(bool next);
    // The first cell Tab walks to, in the walk's order.
    // The first cell shown, down the first shown column: where Tab enters
    // the view, and Backtab from its first editor comes back to it.
    QModelIndex FirstShownCell() const;
    QModelIndex FirstTabStop();
    // Gives the focus to the window's next (previous) control outside the
    // table.
    void LeaveTable(bool next);
    // Shown, and still to open editors it left to its show or to the turn
    // after its first paint (see EditorsOpenNow).
    bool IsOpeningEditorsLater() const
    {
        return isVisible() && (m_editorsDeferred || (m_editorsAfterFirstPaint && !m_paintedSinceShown));
    }

signals:
    void CursorReachedFirstRow(QModelIndex currentIndex, QModelIndex newIndex);
    void CursorReachedLastRow(QModelIndex currentIndex, QModelIndex newIndex);
    // A table of a stack (multi-tabbing) reached by Backtab from the control
    // after the stack: the stack's last editor takes the focus.
    void EnteredBackwards();
    void ScrollToWidget(QWidget* widget, int xmargin, int ymargin);

public slots:
    void OnEditorSelected(const QPersistentModelIndex& index, Qt::FocusReason reason);

protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event = nullptr) const override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // False while the table is hidden in a window on screen (a page not
    // shown, a hidden dock): a table filled then may leave its persistent
    // editors until it is shown, when OpenDeferredEditors runs once. A table
    // whose window is not shown yet opens them at once: whoever builds a
    // table before showing it may reach for its editors. A table that
    // waits for its first paint (m_editorsAfterFirstPaint) answers false
    // also from its show until the turn after that paint.
    bool EditorsOpenNow();
    // Opens the editors that EditorsOpenNow() put off, for every row.
    virtual void OpenDeferredEditors() {}
    // A table that opens the editors of its cells only as they come into
    // view opens the one of this cell when the keys walk onto it.
    virtual void OpenEditorOnDemand(const QModelIndex& index) { Q_UNUSED(index) }
    // The cell is on screen: its row and column shown, its row (partly)
    // within the viewport. Columns scrolled sideways count as in view.
    bool IsInView(const QModelIndex& index) const;

    // Set by derived views in their constructors.
    CursorAction m_tabCursorAction = MoveNext;
    CursorAction m_backtabCursorAction = MovePrevious;
    bool m_multiTabbing = false;
    bool m_allowEmptySelection = false;
    // Shown in a window on screen, the table opens the editors it put off
    // (or that its show wants) in the turn after its first paint rather
    // than in the show's: a page switch that shows it paints the page
    // before the editors are made, which the user reaches only later.
    bool m_editorsAfterFirstPaint = false;

private:
    CurrentCellFrame* m_currentCellFrame = nullptr;
    bool m_geometriesPending = false;
    bool m_editorsDeferred = false;
    // Through the turn after its first paint since it was last shown.
    bool m_paintedSinceShown = false;
    bool m_afterPaintQueued = false;
    // Within a walk of Tab or Backtab, which moves no selection.
    bool m_walkingByKeys = false;

private:
    // updateGeometries() from the event loop, once however many rows came
    // or went before it runs.
    void ScheduleGeometries();
    PersistentItemDelegate_Abstract* PersistentDelegate(const QModelIndex& index) const;
    bool IsTabStop(const QModelIndex& index);
    bool IsEnabledAndEditable(const QModelIndex& index) const;
    // A text cell without an editor of its own, reached by the keys with
    // the view's focus, opens its editor: the keys then edit its text, not
    // the table's rows.
    void EditTextCellReached();
    QModelIndex Step(
        const QModelIndex& cell, CursorAction action, Qt::KeyboardModifiers modifiers, int lastRow, int lastColumn);
    void OpenEditorsLeftToTheShow();
};
