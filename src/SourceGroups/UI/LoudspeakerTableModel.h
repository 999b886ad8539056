#pragma once

#include "Common/Controller/WidgetTypes.h"
#include "SharedViews/UI/UniqueIdTableModel.h"
#include "Utility/Controller/Units.h"

#include <QMetaType>
#include <QHash>
#include <QSharedPointer>
#include <QStringList>

#include <functional>

class ApplicationExtended_Interface;
class Loudspeaker;
class SourceGroup_Abstract;

namespace TrevaloTables
{
// The columns of the cabinet table (scoped: the source-group table's
// columns share several names).
enum class LoudspeakerColumn : int
{
    Label = 0,
    GainReduction = 1,
    Link = 2,
    CabinetsPerPosition = 3,
    Type = 4,
    Setup = 5,
    Level = 6,
    DelayMs = 7,
    Filter1 = 8,
    Filter2 = 9,
    Mute = 10,
    Splay = 11,
    AbsoluteAngle = 12,
    Compression = 13,
    PositionX = 14,
    PositionY = 15,
    PositionZ = 16,
    HorizontalAngle = 17,
    Delay = 18,
    TotalDelay = 19,
    VerticalAngle = 20,
    Rotation = 21,
    HfAngle = 22,
    Tilt = 23,
    Spacer = 24,
    Count = 25
};
} // namespace TrevaloTables

Q_DECLARE_METATYPE(TrevaloTables::LoudspeakerColumn)

// The cabinets of one source group, one row per cabinet (per position in
// a SUB array) keyed by the cabinet's unique id as decimal text. Cells are
// computed from the cabinet when asked for; edits go to the cabinet and,
// for one half of a left/right pair of main arrays, also to the partner's
// cabinet at the same place. Rows are dragged within the table to reorder
// or copy cabinets.
class LoudspeakerTableModel : public UniqueIdTableModel
{
    Q_OBJECT

public:
    static const char* const MimeTypeFrom;
    static const char* const MimeTypeTo;
    // The model whose HF angle is fixed: its HF-angle cell offers no angle.
    static const char* const ModelWithoutHfAngle;

    LoudspeakerTableModel(ApplicationExtended_Interface* app, QObject* parent);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool dropMimeData(
        const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent) override;

    void SetSourceGroup(QSharedPointer<SourceGroup_Abstract> group);
    QSharedPointer<SourceGroup_Abstract> GetSourceGroup() const;
    void Reset() override;
    bool InsertRows(int row, int count, const QStringList& ids, const QModelIndex& parent = QModelIndex()) override;
    bool removeRow(int row, const QModelIndex& parent = QModelIndex()) override;
    bool RowIsEnabled(int row) const;
    void SetRowIsEnabled(int row, bool enabled);

    // The cabinets per SUB-array position a typed number asks for; 0 when
    // the number is to be ignored.
    static int CabinetsPerPositionFromInput(int count);
    // What a cell of a typed value (level, cabinets per position, the
    // delays, position and aiming) shows for value, in the model's units
    // (dB, s, m, degrees, a count); empty for the other columns.
    static QString ValueText(TrevaloTables::LoudspeakerColumn column, double value, Units::MeasuringUnits units);
    // The ends of the range of such a column's values as its cells show
    // them in metric and in imperial units; the cells' width follows them.
    static QStringList RangeEndTexts(TrevaloTables::LoudspeakerColumn column);

    // The moves of a drop of rows onto a target row: the dragged cabinets
    // keep their order and land at the target. move(from, to) moves one
    // cabinet so that it stands at to.
    using MoveFunction = std::function<void(int from, int to)>;
    static void MovePlain(QList<int> rows, int target, const MoveFunction& move);
    // In a symmetric group the first half of the dragged rows moves and
    // each mirror cabinet the opposite way; mirrorRowOf(row) gives the row
    // of the mirror of the cabinet now at row, -1 for none.
    static void MoveSymmetric(QList<int> rows, int target, int count, const std::function<int(int row)>& mirrorRowOf,
        const MoveFunction& move);

signals:
    void EditorUpdateNecessary(Loudspeaker* loudspeaker, TrevaloTables::LoudspeakerColumn column);

private:
    QSharedPointer<Loudspeaker> CabinetOfRow(int row) const;
    // The cabinet of the partner array that an edit of the row also
    // changes; null without a partner or when the partner has no cabinet
    // at that place.
    QSharedPointer<Loudspeaker> PartnerCabinet(int row, bool forSplay) const;
    bool IsCellEditable(
        int row, TrevaloTables::LoudspeakerColumn column, const QSharedPointer<Loudspeaker>& cabinet) const;
    QVariant EditData(
        int row, TrevaloTables::LoudspeakerColumn column, const QSharedPointer<Loudspeaker>& cabinet) const;
    QPixmap CompressionPixmap(int row, const QSharedPointer<Loudspeaker>& cabinet) const;
    int MeasuringUnits() const;
    // After an edit of a typed cell: the cell's editor shows the cabinet's
    // value again, then the user is told of a text that is no value (read
    // false) or of a value the cabinet limited or wrapped (typed as read,
    // in model units).
    void TellTyped(const QModelIndex& index, bool read, double typed);

    // An edit of a cell, and the handler of each column kind that takes
    // one (HandlerOf, null for the cells no edit reaches).
    struct CellEdit;
    using ColumnHandler = void (LoudspeakerTableModel::*)(const CellEdit& edit);
    static ColumnHandler HandlerOf(TrevaloTables::LoudspeakerColumn column);
    void EditLink(const CellEdit& edit);
    void EditCabinetsPerPosition(const CellEdit& edit);
    void EditType(const CellEdit& edit);
    void EditSetup(const CellEdit& edit);
    void EditLevel(const CellEdit& edit);
    // A typed delay, or a step of it (StepRequestRole).
    void EditDelayMs(const CellEdit& edit);
    void EditFilter1(const CellEdit& edit);
    void EditFilter2(const CellEdit& edit);
    void EditMute(const CellEdit& edit);
    void EditSplay(const CellEdit& edit);
    // The axis of the column; the partner moves by as much.
    void EditPosition(const CellEdit& edit);
    // The typed horizontal or vertical angle, or the delay.
    void EditAimingOrDelay(const CellEdit& edit);
    void EditRotation(const CellEdit& edit);
    // The HF angle and the tilt: the row's cabinet alone.
    void EditSplayOfOne(const CellEdit& edit);

    ApplicationExtended_Interface* m_app = nullptr;
    QSharedPointer<SourceGroup_Abstract> m_sourceGroup;
    QHash<QString, bool> m_enabledRows;
    // The text of the edit being handed to the cabinet.
    QString m_typedText;
};
