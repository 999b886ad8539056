/*
 * Shows the cabinets of one point-source group as table rows with permanently open editors, and
 * keeps those editors in step with the cabinets. RecreateTable is the centre: it closes the
 * editors, resets the model, inserts a row per cabinet, opens its editors and then connects the
 * cabinet's signals. After that a change in a cabinet refreshes just the cells it touches, while a
 * change of the group itself rebuilds everything. Selection runs both ways: a row picked by the
 * user is passed on to the cabinets, whereas a selection set by code is silent. The editors can be
 * filled, enabled or deselected only once they are open, so those steps follow the row insertion.
 */
#include "SourceGroups/UI/RiggingPlotPointSourceGroupTableView.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/UI/CabinetEditorSupport.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/UI/LoudspeakerTableModel.h"
#include "SourceGroups/UI/RiggingPlotPointSourceGroupTableModel.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/ComboBoxDelegate.h"
#include "Utility/UI/LineEdit.h"
#include "Utility/UI/RowSelection.h"
#include "Utility/UI/LineEditDelegate.h"
#include "Utility/UI/PersistentItemDelegate_Abstract.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

namespace
{
using Model = RiggingPlotPointSourceGroupTableModel;
// Base widths in pixels, indexed by the model's Column values; the constructor reads one entry for
// each column up to ColumnCount, so a new column needs an entry here too.
constexpr int ColumnWidths[] = {38, 66, 66, 66, 70, 65, 85};
// The angles offered by the rotation box. Each is stored as item data as well, and a cabinet's own
// angle is looked up among them.
constexpr double RotationAngles[] = {0.0, 90.0, 180.0, 270.0};
} // namespace

// The constructor opens no editors; that is left to RecreateTable, which runs on SetSourceGroup,
// on a signal of the group or when called directly.
RiggingPlotPointSourceGroupTableView::RiggingPlotPointSourceGroupTableView(
    ApplicationExtended_Interface* application, const QSharedPointer<PointSourceGroup>& group, QWidget* parent)
    : TableView(false, parent), m_application(application), m_group(group)
{
    setProperty("customStyle", QLatin1String(CabinetEditors::CabinetTableStyleClass));
    m_model = new Model(application, group, this);
    setModel(m_model);
    // Each of the four value columns gets a delegate of its own, because the editor lookups below
    // ask the delegate of a column for the widget at an index.
    for (int column = Model::ColumnX; column <= Model::ColumnVertical; ++column)
        setItemDelegateForColumn(column, new LineEditDelegate(application, this));
    setItemDelegateForColumn(Model::ColumnRotation, new ComboBoxDelegate(application, this));
    // A position's or an angle's cell shows the ends of its range whole, as
    // the cabinet table's cells do; the rotation's box, wider than the
    // angles it offers need, gives what they grow, so that the table keeps
    // the panel's width.
    int grown = 0;
    // If X, Y and Z each need 70 instead of 66, grown becomes 12 and the rotation column shrinks
    // from 85 to 73. If the columns grow by 40 together, the rotation gives its most, 25, stays at
    // 60, and the table ends up 15 wider.
    for (int column = 0; column < Model::ColumnCount; ++column)
    {
        horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        const QStringList ends = LoudspeakerTableModel::RangeEndTexts(Model::CabinetColumn(column));
        const int width = ends.isEmpty()
            ? ColumnWidths[column]
            : std::max(ColumnWidths[column], LineEditDelegate::EditorWidth(viewport(), ends));
        grown += width - ColumnWidths[column];
        setColumnWidth(column, width);
    }
    constexpr int MostTheRotationGives = 25;
    setColumnWidth(Model::ColumnRotation, ColumnWidths[Model::ColumnRotation] - std::min(grown, MostTheRotationGives));
    verticalHeader()->hide();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // setModel creates the selection model, so this connection has to come after it; a later
    // setModel would bring another selection model that is not connected.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &RiggingPlotPointSourceGroupTableView::OnTableSelectionChanged);
    // The lambda picks the overload that takes a cabinet, since UpdateEditorData also exists for a
    // row number.
    connect(m_model, &Model::EditorUpdateNecessary, this,
        [this](const Loudspeaker* cabinet, int column) { UpdateEditorData(cabinet, column); });
    ConnectGroup(true);
}

RiggingPlotPointSourceGroupTableView::~RiggingPlotPointSourceGroupTableView() = default;

// Joins or parts the table and the current m_group. The connections are not unique ones, so a
// second call with true without one with false in between would make each signal rebuild the table
// twice. A null group is allowed and does nothing.
void RiggingPlotPointSourceGroupTableView::ConnectGroup(bool connecting)
{
    PointSourceGroup* group = m_group.data();
    if (!group)
        return;
    using V = RiggingPlotPointSourceGroupTableView;
    if (connecting)
    {
        connect(group, &SourceGroup_Abstract::LoudspeakerCountChanged, this, &V::OnTableRecreationNeeded);
        connect(group, &SourceGroup_Abstract::Reset, this, &V::OnTableRecreationNeeded);
        connect(group, &SourceGroup_Abstract::LoudspeakerSeriesChanged, this, &V::OnTableRecreationNeeded);
        connect(group, &PointSourceGroup::SymmetricChanged, this, &V::OnTableRecreationNeeded);
    }
    else
    {
        disconnect(group, &SourceGroup_Abstract::LoudspeakerCountChanged, this, &V::OnTableRecreationNeeded);
        disconnect(group, &SourceGroup_Abstract::Reset, this, &V::OnTableRecreationNeeded);
        disconnect(group, &SourceGroup_Abstract::LoudspeakerSeriesChanged, this, &V::OnTableRecreationNeeded);
        disconnect(group, &PointSourceGroup::SymmetricChanged, this, &V::OnTableRecreationNeeded);
    }
}

void RiggingPlotPointSourceGroupTableView::SetSourceGroup(const QSharedPointer<PointSourceGroup>& group)
{
    // ConnectGroup works on m_group, so the old group must be released before the pointer changes,
    // and the model needs the new group before the rows are rebuilt.
    ConnectGroup(false);
    m_group = group;
    ConnectGroup(true);
    m_model->SetSourceGroup(group);
    RecreateTable();
}

void RiggingPlotPointSourceGroupTableView::RecreateTable()
{
    if (!m_group || model() != m_model)
        return;
    // The row number is remembered, not the cabinet, because the selection is lost when the model
    // is reset.
    const QModelIndexList selected = selectionModel()->selectedRows();
    const int previous = selected.isEmpty() ? -1 : selected.first().row();
    // The editors are closed while their rows still exist; after the reset there would be no index
    // left to reach them by.
    for (int row = 0; row < m_model->rowCount(); ++row)
        ClosePersistentEditorsForRow(row);
    m_model->Reset();
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_group->GetAllLoudspeakers(false, false);
    for (int i = 0; i < cabinets.size(); ++i)
    {
        // Row i always stands for cabinet i of this list, and the row's key is the cabinet's
        // unique id. The helpers below rely on that shared order.
        m_model->InsertRow(i, QString::number(cabinets.at(i)->GetUniqueId()));
        OpenPersistentEditorsForRow(i);
        // Dropping the connections first keeps a cabinet that was in the table before from being
        // connected twice, and keeps it quiet until its row is complete.
        DisconnectSignals(cabinets.at(i).data());
    }
    UpdateLoudspeakerRotationAngles(cabinets);
    UpdateRowStates(cabinets);
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        ConnectSignals(cabinet.data());
    // The same row is selected again if it still exists. With row 4 selected before and three
    // cabinets now, the first cabinet is taken instead.
    if (!cabinets.isEmpty())
        SelectRowsOfLoudspeakers(
            {previous < 0 || previous >= cabinets.size() ? cabinets.first() : cabinets.at(previous)});
    ClearAllLineEditorsSelection();
    // The first row's height stands for all rows. Six rows of 24 with a header of 26 and a frame
    // of 1 give 6 * 24 + 26 + 2 = 172, set as both minimum and maximum so that layouts cannot
    // change it.
    const int rowHeight = m_model->rowCount() > 0 ? this->rowHeight(0) : 0;
    const int height = m_model->rowCount() * rowHeight + horizontalHeader()->height() + 2 * frameWidth();
    setMinimumHeight(height);
    setMaximumHeight(height);
}

void RiggingPlotPointSourceGroupTableView::SetMultiSelectionEnabled(bool enabled)
{
    // Changing the mode does not reduce an existing selection, so on leaving multi-selection the
    // first cabinet's row is selected explicitly.
    setSelectionMode(enabled ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    if (!enabled && m_group && !m_group->GetAllLoudspeakers(false, false).isEmpty())
        SelectRowsOfLoudspeakers({m_group->GetAllLoudspeakers(false, false).first()});
}

void RiggingPlotPointSourceGroupTableView::SelectRowsOfLoudspeakers(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    if (selectionMode() == QAbstractItemView::NoSelection || !selectionModel() || model() != m_model
        || cabinets.isEmpty() || !cabinets.first())
        return;
    QList<int> rows;
    // A null cabinet is entered as -1, so the list keeps one entry per cabinet.
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        rows << (cabinet ? m_model->GetRowOfUniqueId(cabinet->GetUniqueId()) : -1);
    // With the signals blocked, OnTableSelectionChanged does not run and the cabinets' own
    // selected state stays untouched. The view misses the change too, hence the explicit repaint
    // below. The former blocking state is put back, not simply switched off.
    const bool blocked = selectionModel()->blockSignals(true);
    RowSelection::Show(selectionModel(), rows, 0);
    selectionModel()->blockSignals(blocked);
    viewport()->update();
}

QList<quint64> RiggingPlotPointSourceGroupTableView::GetSelectedLoudspeakersIds() const
{
    QList<quint64> ids;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        ids.append(m_model->GetUniqueIdOfRow(index.row()));
    return ids;
}

void RiggingPlotPointSourceGroupTableView::UpdateEditorData(const Loudspeaker* cabinet, int column)
{
    if (!cabinet)
        return;
    // A cabinet without a row here gives a negative row and is ignored.
    const int row = m_model->GetRowOfUniqueId(cabinet->GetUniqueId());
    if (row >= 0)
        UpdateEditorData(row, column);
}

void RiggingPlotPointSourceGroupTableView::UpdateRow(int row)
{
    for (int column = 0; column < Model::ColumnCount; ++column)
        UpdateEditorData(row, column);
}

void RiggingPlotPointSourceGroupTableView::OpenPersistentEditorsForRow(int row)
{
    if (model() != m_model || !m_group)
        return;
    // The number column is left out: it has no editor, just the model's text.
    for (int column = Model::ColumnX; column <= Model::ColumnRotation; ++column)
        openPersistentEditor(m_model->index(row, column));
}

void RiggingPlotPointSourceGroupTableView::ClosePersistentEditorsForRow(int row)
{
    if (model() != m_model || !m_group)
        return;
    for (int column = Model::ColumnX; column <= Model::ColumnRotation; ++column)
        closePersistentEditor(m_model->index(row, column));
}

// Refills the rotation boxes and selects each cabinet's angle. It needs the editors open and the
// cabinets in row order; a row whose editor is absent is skipped.
void RiggingPlotPointSourceGroupTableView::UpdateLoudspeakerRotationAngles(
    const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(itemDelegateForColumn(Model::ColumnRotation));
    if (!delegate)
        return;
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    for (int row = 0; row < m_model->rowCount() && row < cabinets.size(); ++row)
    {
        auto* combo = qobject_cast<QComboBox*>(delegate->GetEditorAt(m_model->index(row, Model::ColumnRotation)));
        if (!combo)
            continue;
        // Clearing and filling would otherwise announce index changes as if the user had chosen an
        // angle.
        const bool blocked = combo->blockSignals(true);
        combo->clear();
        for (double angle : RotationAngles)
            combo->addItem(StringHelpers::FormatMeasuringValueWithUnit(angle, Units::Angle, units, 0, true), angle);
        // An angle that is not offered, such as 45, is not found, so the index becomes -1 and the
        // box shows no choice.
        combo->setCurrentIndex(combo->findData(cabinets.at(row)->GetRotationAngle()));
        combo->blockSignals(blocked);
    }
}

// With symmetry, five cabinets leave (5 + 1) / 2 = 3 rows editable and four leave 5 / 2 = 2.
// Without it all rows are editable.
void RiggingPlotPointSourceGroupTableView::UpdateRowStates(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    const bool symmetric = m_group && m_group->IsSymmetric();
    // The mirrored second half follows the first: only the first half,
    // with the middle cabinet of an odd count, is edited here.
    const int editable = symmetric ? (int(cabinets.size()) + 1) / 2 : int(cabinets.size());
    for (int row = 0; row < m_model->rowCount(); ++row)
    {
        // The model keeps the lock for the row, while the open editor widgets have to be switched
        // separately.
        m_model->SetRowIsEnabled(row, row < editable);
        EnableRowEditors(row, row < editable);
    }
}

void RiggingPlotPointSourceGroupTableView::EnableRowEditors(int row, bool enabled)
{
    for (int column = 0; column < Model::ColumnCount; ++column)
    {
        auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(itemDelegateForColumn(column));
        // Columns without a persistent delegate or without an open editor yield null here and are
        // passed over.
        if (QWidget* editor = delegate ? delegate->GetEditorAt(m_model->index(row, column)) : nullptr)
            editor->setEnabled(enabled);
    }
}

void RiggingPlotPointSourceGroupTableView::ClearAllLineEditorsSelection()
{
    for (int row = 0; row < m_model->rowCount(); ++row)
    {
        for (int column = 0; column < Model::ColumnCount; ++column)
        {
            auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(itemDelegateForColumn(column));
            // The cast leaves out the rotation boxes, which are no line edits.
            if (auto* line =
                    delegate ? qobject_cast<LineEdit*>(delegate->GetEditorAt(m_model->index(row, column))) : nullptr)
                line->deselect();
        }
    }
}

void RiggingPlotPointSourceGroupTableView::ConnectSignals(Loudspeaker* cabinet)
{
    if (!cabinet)
        return;
    using V = RiggingPlotPointSourceGroupTableView;
    connect(cabinet, &Loudspeaker::HorizontalAngleChanged, this, &V::OnLoudspeakerHorizontalAngleChanged);
    connect(cabinet, &Loudspeaker::MountingPointChanged, this, &V::OnLoudspeakerMountingPointChanged);
    connect(cabinet, &Loudspeaker::RotationAngleChanged, this, &V::OnLoudspeakerRotationAngleChanged);
    connect(cabinet, &Loudspeaker::VerticalAngleChanged, this, &V::OnLoudspeakerVerticalAngleChanged);
}

// Has to name the same four signals as ConnectSignals, or a rebuild would leave a connection
// standing and add a second.
void RiggingPlotPointSourceGroupTableView::DisconnectSignals(Loudspeaker* cabinet)
{
    if (!cabinet)
        return;
    using V = RiggingPlotPointSourceGroupTableView;
    disconnect(cabinet, &Loudspeaker::HorizontalAngleChanged, this, &V::OnLoudspeakerHorizontalAngleChanged);
    disconnect(cabinet, &Loudspeaker::MountingPointChanged, this, &V::OnLoudspeakerMountingPointChanged);
    disconnect(cabinet, &Loudspeaker::RotationAngleChanged, this, &V::OnLoudspeakerRotationAngleChanged);
    disconnect(cabinet, &Loudspeaker::VerticalAngleChanged, this, &V::OnLoudspeakerVerticalAngleChanged);
}

void RiggingPlotPointSourceGroupTableView::RefreshSender(std::initializer_list<int> columns)
{
    // sender() is valid only while a slot runs because of a signal. Called directly, the slots
    // that end here find no cabinet and do nothing.
    auto* cabinet = qobject_cast<Loudspeaker*>(sender());
    if (!cabinet || model() != m_model)
        return;
    for (int column : columns)
        UpdateEditorData(cabinet, column);
}

void RiggingPlotPointSourceGroupTableView::OnLoudspeakerHorizontalAngleChanged()
{
    RefreshSender({Model::ColumnHorizontal});
}

void RiggingPlotPointSourceGroupTableView::OnLoudspeakerMountingPointChanged()
{
    // One signal covers the whole mounting point, so all three coordinates are refreshed.
    RefreshSender({Model::ColumnX, Model::ColumnY, Model::ColumnZ});
}

void RiggingPlotPointSourceGroupTableView::OnLoudspeakerRotationAngleChanged()
{
    RefreshSender({Model::ColumnRotation});
}

void RiggingPlotPointSourceGroupTableView::OnLoudspeakerVerticalAngleChanged()
{
    RefreshSender({Model::ColumnVertical});
}

void RiggingPlotPointSourceGroupTableView::OnTableSelectionChanged()
{
    if (!m_group)
        return;
    // An empty selection is not passed on: the first row is selected again instead, silently, so
    // the cabinets keep their state. Otherwise each cabinet is told whether its id is among the
    // selected ones, which also deselects the rest.
    const QList<quint64> ids = GetSelectedLoudspeakersIds();
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_group->GetAllLoudspeakers(false, false);
    if (!ids.isEmpty())
    {
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
            cabinet->SetSelected(ApplicationExtended_Interface::ViewSources, ids.contains(cabinet->GetUniqueId()));
    }
    else if (!cabinets.isEmpty())
        SelectRowsOfLoudspeakers({cabinets.first()});
}

void RiggingPlotPointSourceGroupTableView::OnTableRecreationNeeded()
{
    RecreateTable();
}
