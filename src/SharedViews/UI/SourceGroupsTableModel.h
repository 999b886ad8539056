#pragma once

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/WidgetTypes.h"
#include "SharedViews/UI/UniqueIdTableModel.h"

#include <QMetaType>
#include <QSharedPointer>
#include <QStringList>

class SourceGroup_Abstract;
class SourceGroupsManager;

namespace TrevaloTables
{
// The columns of every table that lists source groups (scoped: the
// cabinet table's columns share several names).
enum class SourceGroupColumn : int
{
    Color = 0,
    Type = 1,
    Name = 2,
    LoadState = 3,
    BeamcraftState = 4,
    GainReduction = 5,
    FunctionGroup = 6,
    FunctionGroupState = 7,
    Mute = 8,
    Spacer = 9,
    Delay = 10,
    ShowSource = 11,
    ShowInCollisionView = 12,
    Count = 13
};
} // namespace TrevaloTables

Q_DECLARE_METATYPE(TrevaloTables::SourceGroupColumn)

// The rows are the unique ids of source groups as decimal text; every cell
// is looked up through the project's source-groups manager when it is
// asked for, so the table never holds a stale copy. The views that own the
// model insert, remove and move its rows in answer to the manager.
class SourceGroupsTableModel : public UniqueIdTableModel
{
    Q_OBJECT

public:
    static const char* const MimeTypeFrom;
    static const char* const MimeTypeTo;

    SourceGroupsTableModel(ApplicationExtended_Interface* application, QObject* parent);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool dropMimeData(
        const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetNameEditable(bool editable);
    // A Qt::CheckState; main arrays answer through the pair roles instead.
    int GetSingleMuteState(const QSharedPointer<SourceGroup_Abstract>& sourceGroup) const;
    void SetMuteData(const QSharedPointer<SourceGroup_Abstract>& sourceGroup, const QVariant& value, int role);
    void SetDelayData(const QSharedPointer<SourceGroup_Abstract>& sourceGroup, const QVariant& value, int role);

signals:
    void EditorUpdateNecessary(SourceGroup_Abstract* sourceGroup, TrevaloTables::SourceGroupColumn column);

protected:
    SourceGroupsManager* Manager() const;
    QSharedPointer<SourceGroup_Abstract> GroupOfRow(int row) const;

private:
    QVariant LoadStateData(const QSharedPointer<SourceGroup_Abstract>& group, int role) const;
    QVariant FunctionGroupStateData(const QSharedPointer<SourceGroup_Abstract>& group, int role) const;

    ApplicationExtended_Interface* m_application = nullptr;
    bool m_nameEditable = true;
};

// The alignment page's table: the name is shown, never edited there.
class SourceGroupsTableModelAlignment : public SourceGroupsTableModel
{
    Q_OBJECT

public:
    SourceGroupsTableModelAlignment(ApplicationExtended_Interface* application, QObject* parent);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
};
