#pragma once

#include "SharedViews/UI/SourceGroupsTableView.h"

class QMenu;

// The source table of the left dock: several rows selectable, a group
// reordered or duplicated by dragging its row (the dock draws the line
// where it lands), a context menu, Delete and Backspace for the window's
// delete action, and columns that follow the page shown. Tab passes the
// list as one control (its rows' editors take a click, not Tab, and the
// arrows move in it), never changing the selection.
class SourceGroupsDockTableView : public SourceGroupsTableView
{
    Q_OBJECT

public:
    // Only one group is dragged at a time, and a group is duplicated by
    // dragging only on the home, sources, alignment and 3D-plot pages.
    static bool IsDragAccepted(int selectedRows, Qt::DropAction action, ApplicationExtended_Interface::ViewType page);

    SourceGroupsDockTableView(ApplicationExtended_Interface* application, QMenu* contextMenu, QWidget* parent);

    void UpdateToViewStyle(ApplicationExtended_Interface::ViewType viewType);
    void ClearDropIndicator();

public slots:
    void OnSelectedViewChanged(ApplicationExtended_Interface::ViewType viewType);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void SetDropIndicator(int row, int edge);

    QMenu* m_contextMenu = nullptr;
};
