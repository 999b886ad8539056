#pragma once

#include "Common/Controller/WidgetTypes.h"
#include "Utility/UI/TableView.h"
#include "Venue/UI/VenueElementTableModel.h"

#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRect>
#include <QSet>

#include <utility>

class ApplicationExtended_Interface;
class QUndoStack;
class RoomObject;
class VenueManager;

// The element list of the venue page: one row per element (groups have
// none; their members have), with editors for type, colour, show, lock
// and transparency. The editors are open in the rows in view and a page
// of rows either side; they open as rows come near the view and close
// as rows go far from it, so that a venue of thousands of elements
// costs no more widgets than one of a few dozen. Its selection follows the venue
// manager's, a selection made here is reported to the page, and keys
// (delete, duplicate, mirror, undo, redo) and row drags become undo
// commands on the editor's stack.
class VenueElementTableView : public TableView
{
    Q_OBJECT

public:
    // Where a row drag would drop: the target row written into the drag
    // (-1 for none) and the edge of row h at which the line is drawn.
    struct DropTarget
    {
        int target = -1;
        TrevaloTables::DropIndicatorDrawing edge = TrevaloTables::DropIndicatorNone;
    };
    // For a move (else a copy) of the rows from s, the cursor over row h
    // (the last row when over none) whose rectangle is rect (empty over
    // none) at height y, in a table of rowCount rows.
    static DropTarget ComputeDropTarget(bool move, int s, int h, const QRect& rect, const QPoint& cursor, int rowCount);

    VenueElementTableView(ApplicationExtended_Interface* application, QUndoStack& undoStack, QWidget* parent);
    ~VenueElementTableView() override;

    void SetVenueManager(VenueManager* venueManager);
    void SetRoomObjects(const QList<RoomObject*>& roomObjects);
    void UpdateRoomObjects();
    QList<RoomObject*> GetRoomObjects() const;
    void RecreateTable();
    // How often a table rebuilt its rows, and how many rows tables took in,
    // out or moved otherwise, for a test.
    static int RebuildCount();
    static qint64 RowsTouched();
    void SelectRowsOfRoomObjects(const QList<RoomObject*>& roomObjects);
    QList<quint64> GetSelectedRoomObjectsIds() const;
    void SetDragAndDropEnabled(bool on);
    void SetMultiSelectionEnabled(bool on);
    VenueElementTableModel* GetModel() const;
    // The rows whose editors are open, in no particular order.
    QList<int> GetRowsWithEditors() const;

signals:
    void MultiSelection(const QList<RoomObject*>& roomObjects);
    // Select all asked in the table: the page's Select all, one step to
    // the multiselection of every element, as in the top view.
    void SelectAllAsked();
    void TableSelectionChanged(QList<RoomObject*> selectedRoomObjects);

public slots:
    void OnTableSelectionChanged();
    void OnRoomObjectOrderChanged();
    void OnRoomObjectAdded(RoomObject* roomObject);
    void OnEditorUpdateNecessary(RoomObject* roomObject, TrevaloTables::VenueElementColumn column);
    void OnAboutToReset();
    void OnApplicationReset();
    // The venue is about to delete all its elements: the table lets go of
    // them at once rather than row by row.
    void OnVenueAboutToBeCleared();
    // The end of a change of many elements: the rows of the elements gone
    // and come are taken out and in, once.
    void OnVenueChangesFinished();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The rows scrolled into view while the table was hidden get their
    // editors.
    void showEvent(QShowEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void SetupTableAppearance(VenueElementTableModel* model);
    void ConnectSignals(RoomObject* roomObject);
    void DisconnectSignals(RoomObject* roomObject);
    // The element's signals, the element named.
    void OnRoomObjectAboutToBeDeleted(RoomObject* element);
    void OnRoomObjectChanged(RoomObject* element);
    void OnPlaneTypeChanged(RoomObject* element);
    void OnPlaneLockChanged(RoomObject* element);
    // Opens the editors of the rows in sight, and of a page of rows either
    // side in a later pass; closes those of rows far from the view.
    void UpdateEditorsInView();
    // The rows in sight with as many pages of rows either side, first and
    // last (all rows where none is in sight).
    std::pair<int, int> RowsInSight(int pagesAround) const;
    // Opens the editors of rows from first to last that have none.
    void OpenMissingEditors(int first, int last);
    // Takes the rows of the elements no longer wanted out and those of the
    // elements new in wanted in, in runs, and moves the rows that stay into
    // wanted's order: editors open only for the rows that came in sight.
    void TakeRowsInAndOut(const QList<RoomObject*>& wanted);
    // The rows' own change of TakeRowsInAndOut, its editors left to it.
    void TakeRowsOf(const QList<RoomObject*>& wanted);
    // At a part's end of a step in parts: the rows of the elements that
    // came and went in the part alone taken in and out (taken from the
    // whole venue at each part's end, a step of k parts over n elements
    // walked it k times). False where the part's end is the step's, the
    // part moved elements, or what came stands elsewhere than its order
    // index says: the whole venue's list is taken then.
    bool TakeRowsOfPart();
    // The table made anew with the rows of elements.
    void RebuildTable(const QList<RoomObject*>& elements);
    // A new element's row selected, in sight and its name in the editor.
    void ShowAddedRow(RoomObject* roomObject);
    void OpenPersistentEditorsForRow(int row);
    void ClosePersistentEditorsForRow(int row);
    void CloseAllPersistentEditors();
    void FillTypeEditor(int row);
    void UpdateEditorData(int row, TrevaloTables::VenueElementColumn column);
    void UpdateRow(int row);
    void UpdateTransparencyEnabledState(RoomObject* roomObject) const;
    void CloneSelectedItems(int option);
    void DeleteSelectedItems();
    void ClearDropIndicator();
    int RowOf(const RoomObject* roomObject) const;
    QList<RoomObject*> SelectedRoomObjects() const;

    // The commands of the table's keys, each action one step.
    void PushClones(const QList<RoomObject*>& elements, int option);

    ApplicationExtended_Interface* m_app = nullptr;
    QUndoStack* m_undoStack = nullptr;
    VenueManager* m_venueManager = nullptr;
    VenueElementTableModel* m_model = nullptr;
    // One index per row with open editors.
    QList<QPersistentModelIndex> m_editorRows;
    // The editors of the rows around the view are due in a later pass.
    bool m_editorsAroundDue = false;
    // While the rows of a change are taken in and out: the model's row
    // signals open no editors then, on rows that are about to go.
    bool m_takingRows = false;
    // The last element added within a change of many, shown at its end.
    QPointer<RoomObject> m_lastAdded;
    // What the change under way brought and took away, for its end.
    QList<QPointer<RoomObject>> m_comeInChange;
    QList<quint64> m_goneInChange;
    // The elements whose signals reach the table.
    QSet<const RoomObject*> m_connected;
    // The rows were built again since the project began to reset (the page
    // gave the table the new venue's elements): the reset's end leaves
    // them.
    bool m_rebuiltSinceAboutToReset = false;
};
