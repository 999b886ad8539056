#pragma once

#include "Venue/Data/ListeningPlane.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>

class ApplicationExtended_Interface;
class EditorParentCommand;
class QUndoStack;
class RoomObject;

namespace TrevaloTables
{
// The columns of the venue element table.
enum VenueElementColumn : int
{
    VenueElementName = 0,
    VenueElementShape = 1,
    VenueElementType = 2,
    VenueElementColor = 3,
    VenueElementShow = 4,
    VenueElementLock = 5,
    VenueElementTransparency = 6,
    VenueElementColumnCount = 7
};
} // namespace TrevaloTables
Q_DECLARE_METATYPE(TrevaloTables::VenueElementColumn)

// The rows of the venue page's element list: one element per row, by the
// unique ids the view hands over. The model changes no element itself:
// each edit of a cell is an undo command on the editor's stack, and a row
// drop inside the list is one compound step that reorders or copies
// elements. It is the one holder of the rows' elements: the view hands it
// the venue's list at the end of each change (TakeRowsOutAndIn) and reads
// the rows' elements back from it.
class VenueElementTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static const char* const IndexFromMimeType;
    static const char* const IndexToMimeType;

    VenueElementTableModel(ApplicationExtended_Interface* application, QUndoStack& undoStack, QObject* parent);
    ~VenueElementTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(
        const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent) const override;
    bool dropMimeData(
        const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool InsertRows(int row, int count, const QList<quint64>& ids, const QModelIndex& parent = QModelIndex());
    bool InsertRow(int row, quint64 id, const QModelIndex& parent = QModelIndex());
    bool removeRow(int row, const QModelIndex& parent = QModelIndex());
    // Takes count rows from row out.
    bool TakeRows(int row, int count);
    // The same rows in the order of ids, which holds each of them once: a
    // layout change that keeps every row's persistent indexes (its editors
    // and selection) with it.
    bool ReorderRows(const QList<quint64>& ids);
    // Between the begin and the end of a change of the rows: Qt's views
    // move their current index then, and what that scrolls must not open
    // or close editors on rows being changed.
    bool IsChangingRows() const { return m_changingRows > 0; }
    int GetRowOfUniqueId(quint64 id) const;
    quint64 GetUniqueIdOfRow(int row) const;
    void Reset();
    // What a change-set did to the rows: the elements whose rows came
    // (guarded, as every holder of elements of the venue page), and the
    // rows taken out, brought in or moved.
    struct RowsChange
    {
        QList<QPointer<RoomObject>> come;
        qint64 touched = 0;
    };
    // The rows made those of wanted, in its order: the rows of elements
    // it no longer holds out, those of its new ones in, the rest moved
    // where the order changed. Each run of rows taken out or in moves the
    // rows after it: past a few runs (a rubber band's selection over a
    // large venue) all go in one layout change and one removal or
    // insertion, whatever their runs.
    RowsChange TakeRowsOutAndIn(const QList<RoomObject*>& wanted);
    // The same for a part of a step in parts, from what it changed alone:
    // the rows of the ids gone out, and those of the elements come in
    // before the first row whose element stands after them, as their
    // order indexes say (the rows that stay are in the venue's order and
    // their elements' indexes their places). Only the rows that change
    // are looked at, and the rows about each place. False where a row in
    // the way shows no element: the rows are then left to the whole list.
    bool TakeRowsOutAndIn(const QList<quint64>& gone, const QList<RoomObject*>& come, RowsChange& change);
    // A row for element after the others.
    void AppendRow(RoomObject& element);
    // The rows whose elements wanted no longer holds, in row order.
    QList<int> RowsLeaving(const QList<RoomObject*>& wanted) const;
    // Whether the rows are those of wanted, in its order.
    bool ShowsExactly(const QList<RoomObject*>& wanted) const;
    // The elements of the rows in row order, none for a row that shows
    // none.
    QList<RoomObject*> RoomObjects() const;
    // The elements the rows may show, each found by its row's id. A row
    // whose id names none of them (an element the change that ends takes
    // out) shows nothing.
    void SetRoomObjects(const QList<RoomObject*>& roomObjects);
    // The element of the row, null for none: found by the row's id, held
    // by a guarded pointer, so that a row never reaches an element freed
    // before its row was taken out.
    RoomObject* RoomObjectAt(int row) const;

signals:
    // The editor of the element's cell must show the element's value again.
    void EditorUpdateNecessary(RoomObject* roomObject, TrevaloTables::VenueElementColumn column);

private:
    // Takes the rows out, given in row order: in runs, or past a few runs
    // moved behind the others and out in one.
    void TakeRowsOut(const QList<int>& rows);
    // The commands of the cells' edits, each its own step.
    void PushRename(RoomObject& element, const QString& name);
    void PushPlaneType(RoomObject& element, kelvon::Venue::PlaneType type);
    void PushColor(RoomObject& element, const QColor& color);
    void PushSwitch(RoomObject& element, TrevaloTables::VenueElementColumn column, bool on);
    // The children of a drop's compound step; the text of the one made.
    QString AddReorder(EditorParentCommand& parent, RoomObject& element, int oldIndex, int newIndex);
    QString AddClone(EditorParentCommand& parent, RoomObject& element, int position);

    ApplicationExtended_Interface* m_app = nullptr;
    QList<quint64> m_uniqueIds;
    QHash<quint64, QPointer<RoomObject>> m_roomObjectsById;
    // The row of each id, made again on the first look after the rows
    // changed: a selection of thousands looks up each row.
    mutable QHash<quint64, int> m_rowsOfIds;
    mutable bool m_rowsOfIdsValid = false;
    int m_changingRows = 0;
    QUndoStack* m_undoStack = nullptr;
    QHash<int, QString> m_shapeIcons;
};
