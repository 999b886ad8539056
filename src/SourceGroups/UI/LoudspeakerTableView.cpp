/*
 * Shows the cabinets of one source group as table rows whose cells hold open editors, and keeps
 * rows, editors, column widths and selection in step with that group. SetSourceGroup connects the
 * group and calls RecreateTable, which refills the LoudspeakerTableModel, opens the editors that
 * the kind of group and the link state permit, fills their lists and then connects the cabinets.
 * After that a cabinet's signal refreshes its row or opens and closes editors, while many of the
 * group's signals rebuild the whole table. A cabinet's place in the group's list is its model row,
 * even when the rows are drawn in reverse order. During a drag, the target row travels inside the
 * drag's own mime data.
 */
#include "SourceGroups/UI/LoudspeakerTableView.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "Project/Data/TrevaloProject.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/Data/SubArray.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/UI/CabinetEditorSupport.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/ComboBoxDelegate.h"
#include "Utility/UI/DigitalDelegate.h"
#include "Utility/UI/DigitalEditor.h"
#include "Utility/UI/IconDelegate.h"
#include "Utility/UI/ItemDelegate.h"
#include "Utility/UI/LineEditDelegate.h"
#include "Utility/UI/LinkButtonDelegate.h"
#include "Utility/UI/PushButtonDelegate.h"
#include "Utility/UI/PushButtonEditor.h"
#include "Utility/UI/RowSelection.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QComboBox>
#include <QDrag>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>

#include <algorithm>

using Column = TrevaloTables::LoudspeakerColumn;

namespace
{

// SetupTableAppearance reads Columns by column number, while ChooseHeadersBySourceGroup goes by
// the column field. The entries therefore have to stand in the order of the LoudspeakerColumn
// values without gaps, or widths land on the wrong columns.
struct ColumnLayout
{
    Column column;
    // In pixels, before the extra that MeasureColumnExtras gives for the column.
    int width;
    // The starting visibility for each kind of group. Link mode, compression mode, the layout
    // section and the cabinets' angle support can still change it later.
    bool mainArray, pointSources, subArray;
};

// Width and the kinds of group that show the column, before any group is
// shown. The type column's width depends on the kind.
const ColumnLayout Columns[] = {{Column::Label, 34, true, true, true}, {Column::GainReduction, 32, true, true, true},
    {Column::Link, 32, true, true, false}, {Column::CabinetsPerPosition, 31, false, false, true},
    {Column::Type, 171, true, true, true}, {Column::Setup, 71, true, false, false},
    {Column::Level, 60, true, true, true}, {Column::DelayMs, 98, false, true, false},
    {Column::Filter1, 56, true, true, false}, {Column::Filter2, 48, false, true, false},
    {Column::Mute, 36, false, true, false}, {Column::Splay, 72, true, false, false},
    {Column::AbsoluteAngle, 72, true, false, false}, {Column::Compression, 44, true, false, false},
    {Column::PositionX, 66, false, true, true}, {Column::PositionY, 66, false, true, true},
    {Column::PositionZ, 66, false, true, false}, {Column::HorizontalAngle, 58, false, true, true},
    {Column::Delay, 70, false, false, true}, {Column::TotalDelay, 68, false, false, true},
    {Column::VerticalAngle, 58, false, true, false}, {Column::Rotation, 70, false, true, false},
    {Column::HfAngle, 68, false, true, false}, {Column::Tilt, 68, false, true, false},
    {Column::Spacer, 0, false, false, false}};

// The SUB array's type column in the sequential and in the symmetrical
// link mode, beside the link column.
constexpr int SubTypeWidth = 137;
// 77 and the link column's 60 add up to the 137 of SubTypeWidth, so the table is equally wide in
// both link modes. Change the three values together.
constexpr int SubSymmetricalTypeWidth = 77;
constexpr int SubLinkWidth = 60;

// The columns that follow the layout switch alone. The HF angle and the tilt are left out because
// their visibility also depends on what the cabinets support; ShowLayoutSection handles them
// through their own updates.
const Column LayoutColumns[] = {Column::PositionX, Column::PositionY, Column::PositionZ, Column::HorizontalAngle,
    Column::VerticalAngle, Column::Rotation};

QString AngleText(const ApplicationExtended_Interface* app, double degrees, int precision)
{
    return StringHelpers::FormatMeasuringValueWithUnit(
        degrees, Units::Angle, ToolkitSettings::Current().GetMeasuringUnits(), precision, true);
}
} // namespace

// The type is used here and not stored. It fixes the delegate of Filter1, the starting widths and
// the columns shown, so a view is built for one kind of group and SetSourceGroup has to be given
// groups of that kind.
LoudspeakerTableView::LoudspeakerTableView(
    ApplicationExtended_Interface* app, Trevalo::SourceGroupType type, QWidget* parent)
    : TableView(false, parent), m_app(app)
{
    // Without an application no model is set; methods that start from GetLoudspeakerModel then
    // find null and return.
    if (!m_app)
        return;
    setProperty("customStyle", QLatin1String(CabinetEditors::CabinetTableStyleClass));
    auto* tableModel = new LoudspeakerTableModel(m_app, this);
    // The model has to be set first: this creates the selection model that is connected below and
    // gives the header the sections that SetupTableAppearance sizes.
    setModel(tableModel);
    // A view does not take ownership of a column's delegate, so the delegates made here get the
    // view as parent and are deleted with it.
    auto set = [this](
                   Column column, QAbstractItemDelegate* delegate) { setItemDelegateForColumn(int(column), delegate); };
    for (Column column : {Column::Label, Column::AbsoluteAngle, Column::Compression, Column::TotalDelay})
        set(column, new ItemDelegate(m_app, this));
    set(Column::GainReduction, new IconDelegate(m_app, this));
    auto* link = new LinkButtonDelegate(m_app, this);
    QIcon linkDay(QStringLiteral(":/Resources/kelvonLink_day.svg"));
    // The disabled picture is registered for the on and the off state, so a disabled button looks
    // the same whichever state it holds.
    linkDay.addFile(QStringLiteral(":/Resources/kelvonLinkDisabled_day.svg"), QSize(), QIcon::Disabled, QIcon::Off);
    linkDay.addFile(QStringLiteral(":/Resources/kelvonLinkDisabled_day.svg"), QSize(), QIcon::Disabled, QIcon::On);
    QIcon linkNight(QStringLiteral(":/Resources/kelvonLink.svg"));
    linkNight.addFile(QStringLiteral(":/Resources/kelvonLinkDisabled.svg"), QSize(), QIcon::Disabled, QIcon::Off);
    linkNight.addFile(QStringLiteral(":/Resources/kelvonLinkDisabled.svg"), QSize(), QIcon::Disabled, QIcon::On);
    link->SetIcons(linkDay, linkNight);
    set(Column::Link, link);
    for (Column column : {Column::CabinetsPerPosition, Column::Level, Column::PositionX, Column::PositionY,
             Column::PositionZ, Column::HorizontalAngle, Column::Delay, Column::VerticalAngle})
        set(column, new LineEditDelegate(m_app, this));
    for (Column column : {Column::Type, Column::Setup, Column::Splay, Column::Rotation, Column::HfAngle, Column::Tilt})
        set(column, new ComboBoxDelegate(m_app, this));
    // The cabinets' delays in ms, as the cells show them.
    set(Column::DelayMs, CabinetEditors::NewDelayMsDelegate(m_app, this));
    // Builds the checkable button of a filter switch. The text given here is a start value;
    // UpdateLoudspeakerFilterSwitch replaces it with the description of the cabinet's own switch.
    auto filterButton = [this](const QString& text) {
        auto* button = new PushButtonDelegate(m_app, this);
        button->SetCheckable(true);
        button->SetText(text);
        // Equal minimum and maximum widths pin the button at 40 pixels inside the wider column,
        // while the height stays free to follow the row.
        button->SetMinimumSize(QSize(40, 0));
        button->SetMaximumSize(QSize(40, QWIDGETSIZE_MAX));
        button->SetCustomStyle(QStringLiteral("buttonKelvonYellowTableView"));
        return button;
    };
    // Filter1 has two meanings. Point sources get a button for switch 1, the other kinds a combo
    // box, which UpdateLoudspeakerHFCs fills with the values of switch 2. EditorAt's type check
    // later keeps the two apart.
    if (type == Trevalo::SourceGroupPointSource)
        set(Column::Filter1, filterButton(QStringLiteral("X")));
    else
        set(Column::Filter1, new ComboBoxDelegate(m_app, this));
    set(Column::Filter2, filterButton(QStringLiteral("HFA")));
    auto* mute = new PushButtonDelegate(m_app, this);
    mute->SetCheckable(true);
    mute->SetIcons(
        QIcon(QStringLiteral(":/Resources/kelvonMute_day.svg")), QIcon(QStringLiteral(":/Resources/kelvonMute.svg")));
    mute->SetMinimumSize(QSize(24, 0));
    mute->SetMaximumSize(QSize(24, QWIDGETSIZE_MAX));
    mute->SetCustomStyle(QStringLiteral("buttonKelvonRedTableView"));
    set(Column::Mute, mute);
    SetupTableAppearance(tableModel, type);
    SetDragAndDropEnabled(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A page switch that shows the dock paints the page before the
    // cabinets' editors are made.
    m_editorsAfterFirstPaint = true;
    // UpdateLoudspeakerHFCs offers its values only while air absorption is on, so a change of that
    // setting has to refill the lists.
    if (auto* project = dynamic_cast<TrevaloProject*>(m_app->GetProject()))
        connect(project, &TrevaloProject::AirAbsorptionEnabledChanged, this, &LoudspeakerTableView::RecreateTable);
    connect(
        selectionModel(), &QItemSelectionModel::selectionChanged, this, &LoudspeakerTableView::OnTableSelectionChanged);
    connect(tableModel, &LoudspeakerTableModel::EditorUpdateNecessary, this,
        &LoudspeakerTableView::OnEditorUpdateNecessary);
}

LoudspeakerTableView::~LoudspeakerTableView() = default;

LoudspeakerTableModel* LoudspeakerTableView::GetLoudspeakerModel() const
{
    return qobject_cast<LoudspeakerTableModel*>(model());
}

QSharedPointer<SourceGroup_Abstract> LoudspeakerTableView::GetSourceGroup() const
{
    return m_sourceGroup;
}

QList<QSharedPointer<Loudspeaker>> LoudspeakerTableView::AllCabinets() const
{
    return m_sourceGroup ? m_sourceGroup->GetAllLoudspeakers(false, false) : QList<QSharedPointer<Loudspeaker>>();
}

// Finds the row by unique id and not by position, so it also works for a single cabinet taken from
// a signal. Returns -1 for a null cabinet or without a model; callers use that as their null
// check.
int LoudspeakerTableView::RowOf(const Loudspeaker* cabinet) const
{
    LoudspeakerTableModel* tableModel = GetLoudspeakerModel();
    return cabinet && tableModel ? tableModel->GetRowOfUniqueId(cabinet->GetUniqueId()) : -1;
}

// Gives the open editor of a cell if it is of the wanted type, otherwise null: no editor open, a
// delegate that keeps no editors, or another widget type. The update methods rely on this to skip
// rows and kinds of group that do not concern them.
template <class Editor>
Editor* LoudspeakerTableView::EditorAt(int row, TrevaloTables::LoudspeakerColumn column) const
{
    auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(itemDelegateForColumn(int(column)));
    if (!delegate || !model())
        return nullptr;
    return qobject_cast<Editor*>(delegate->GetEditorAt(model()->index(row, int(column))));
}

void LoudspeakerTableView::OpenEditor(int row, TrevaloTables::LoudspeakerColumn column)
{
    if (model())
        openPersistentEditor(model()->index(row, int(column)));
}

void LoudspeakerTableView::CloseEditor(int row, TrevaloTables::LoudspeakerColumn column)
{
    if (model())
        closePersistentEditor(model()->index(row, int(column)));
}

// Gives the columns their starting widths and hides those the kind of group does not use. Needs
// the model to be set, since the column count comes from it. UpdateLinkMode and
// UpdateCompressionColumn adjust some widths afterwards.
void LoudspeakerTableView::SetupTableAppearance(LoudspeakerTableModel* tableModel, Trevalo::SourceGroupType type)
{
    QHeaderView* header = horizontalHeader();
    // Lifted first, because the header's default minimum could otherwise widen the narrow sections
    // set below.
    header->setMinimumSectionSize(0);
    // Kept in a member because UpdateLinkMode has to add the type column's extra again whenever it
    // changes that width.
    m_columnExtras = CabinetEditors::MeasureColumnExtras(m_app, type, this);
    const CabinetEditors::ColumnExtras& extras = m_columnExtras;
    for (int column = 0; column < tableModel->columnCount(); ++column)
    {
        if (column == int(Column::Spacer))
        {
            header->setSectionResizeMode(column, QHeaderView::Stretch);
            continue;
        }
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        int width = Columns[column].width;
        if (column == int(Column::Label) && type == Trevalo::SourceGroupSubArray)
            width = 48;
        // Overrides the width from Columns. For a SUB array the 106 is a first value:
        // UpdateLinkMode replaces it with 137 or 77, plus the extra, once a group with cabinets is
        // shown.
        if (column == int(Column::Type))
        {
            width = type == Trevalo::SourceGroupSubArray
                ? 106
                : (type == Trevalo::SourceGroupMainArray || type == Trevalo::SourceGroupPointSource ? 171 : 0);
        }
        // A cell's editor shows the ends of its range whole, and so does
        // the editor's field above the column.
        width += extras.value(Column(column));
        setColumnWidth(column, width);
    }
    verticalHeader()->hide();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ChooseHeadersBySourceGroup(type);
}

// Other kinds of group, such as the unused channels, return at once and leave the columns'
// visibility as it is.
void LoudspeakerTableView::ChooseHeadersBySourceGroup(Trevalo::SourceGroupType type)
{
    if (type != Trevalo::SourceGroupMainArray && type != Trevalo::SourceGroupPointSource
        && type != Trevalo::SourceGroupSubArray)
        return;
    for (const ColumnLayout& layout : Columns)
    {
        const bool shown = type == Trevalo::SourceGroupMainArray
            ? layout.mainArray
            : (type == Trevalo::SourceGroupPointSource ? layout.pointSources : layout.subArray);
        setColumnHidden(int(layout.column), !shown);
    }
}

// Sets every part of dragging together, so that the view, its viewport and the hidden row header
// agree. Overwriting is off because a drop goes between rows. Qt's own indicator is off because
// the delegates draw the line, as dragMoveEvent tells them.
void LoudspeakerTableView::SetDragAndDropEnabled(bool enabled)
{
    setDragEnabled(enabled);
    setAcceptDrops(enabled);
    viewport()->setAcceptDrops(enabled);
    setDragDropMode(enabled ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
    verticalHeader()->setSectionsMovable(enabled);
    setDragDropOverwriteMode(false);
    setDropIndicatorShown(false);
}

void LoudspeakerTableView::SetMultiSelectionEnabled(bool enabled)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(enabled ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // Going back to single selection reduces the selection to the first cabinet, so that no
    // multiple selection from before remains. With no group, no cabinets or the unused channels
    // there is nothing to select.
    if (!enabled && m_sourceGroup && m_sourceGroup->GetType() != Trevalo::SourceGroupUnusedChannels
        && !AllCabinets().isEmpty())
        SelectRowsOfLoudspeakers({AllCabinets().first()});
}

// Changes to the number, order or series of the cabinets rebuild the table, since rows and editors
// are tied to positions. A single move and a changed selection are handled without a rebuild. The
// receiver is this view throughout, so one disconnect call in SetSourceGroup undoes the lot.
void LoudspeakerTableView::ConnectGroup(SourceGroup_Abstract* group)
{
    connect(group, &SourceGroup_Abstract::LoudspeakerCountChanged, this, &LoudspeakerTableView::RecreateTable);
    connect(group, &SourceGroup_Abstract::Reset, this, &LoudspeakerTableView::RecreateTable);
    connect(group, &SourceGroup_Abstract::DefaultRemIdChanged, this, &LoudspeakerTableView::RecreateTable);
    connect(group, &SourceGroup_Abstract::LoudspeakerMoved, this, &LoudspeakerTableView::OnSourceGroupLoudspeakerMoved);
    connect(group, &SourceGroup_Abstract::LoudspeakerOrderChanged, this, &LoudspeakerTableView::RecreateTable);
    connect(group, &SourceGroup_Abstract::SelectionChanged, this, &LoudspeakerTableView::OnSourceGroupSelectionChanged);
    connect(group, &SourceGroup_Abstract::LinkModeChanged, this, &LoudspeakerTableView::OnLinkModeChanged);
    // The selection belongs to cabinets of the former series, so it is dropped before the rows are
    // replaced.
    connect(group, &SourceGroup_Abstract::LoudspeakerSeriesChanged, this, [this]() {
        if (selectionModel())
            selectionModel()->clearSelection();
        RecreateTable();
    });
    if (auto* array = qobject_cast<MainArrayController*>(group))
    {
        connect(array, &MainArrayController::BeamcraftEnabledChanged, this,
            &LoudspeakerTableView::OnSourceGroupBeamcraftEnabledChanged);
        connect(array, &MainArrayController::CompressionModeEnabledChanged, this, &LoudspeakerTableView::RecreateTable);
    }
}

// Accepts null, which empties the table. Disconnecting before connecting means that setting the
// same group twice does not run the slots twice. The member has to be assigned before
// RecreateTable, which reads it.
void LoudspeakerTableView::SetSourceGroup(QSharedPointer<SourceGroup_Abstract> group)
{
    if (m_sourceGroup)
        disconnect(m_sourceGroup.data(), nullptr, this, nullptr);
    m_sourceGroup = group;
    if (m_sourceGroup)
        ConnectGroup(m_sourceGroup.data());
    RecreateTable();
}

// Connects a cabinet's changes to the slots that refresh its row. Those slots find the cabinet
// through sender(), so they have to be reached by a signal. Connections are not checked for
// duplicates here: RecreateTable calls DisconnectSignals on the same cabinets beforehand.
void LoudspeakerTableView::ConnectSignals(Loudspeaker* cabinet)
{
    if (!cabinet)
        return;
    connect(cabinet, &Loudspeaker::LoudspeakerTypeChanged, this, &LoudspeakerTableView::OnLoudspeakerTypeChanged);
    connect(cabinet, &Loudspeaker::DescriptorChanged, this, &LoudspeakerTableView::OnLoudspeakerTypeChanged);
    // A braced list has one deduced element type, so only signals with the same signature can
    // share this loop; the others are connected one by one.
    for (auto signal : {&Loudspeaker::MountingPointChanged, &Loudspeaker::SplayAngleChanged})
        connect(cabinet, signal, this, &LoudspeakerTableView::OnLoudspeakerValueChanged);
    connect(cabinet, &Loudspeaker::HorizontalAngleChanged, this, &LoudspeakerTableView::OnLoudspeakerValueChanged);
    connect(cabinet, &Loudspeaker::VerticalAngleChanged, this, &LoudspeakerTableView::OnLoudspeakerValueChanged);
    connect(cabinet, &Loudspeaker::RotationAngleChanged, this, &LoudspeakerTableView::OnLoudspeakerValueChanged);
    connect(cabinet, &Loudspeaker::LevelChanged, this, &LoudspeakerTableView::OnLoudspeakerValueChanged);
    connect(cabinet, &Loudspeaker::DelayChanged, this, &LoudspeakerTableView::OnLoudspeakerValueChanged);
    connect(cabinet, &Loudspeaker::MuteChanged, this, &LoudspeakerTableView::OnLoudspeakerValueChanged);
    connect(cabinet, &Loudspeaker::GainReductionChanged, this, &LoudspeakerTableView::OnLoudspeakerValueChanged);
    connect(cabinet, &Loudspeaker::LoudspeakerSetupChanged, this, &LoudspeakerTableView::OnLoudspeakerValueChanged);
    connect(cabinet, &Loudspeaker::SwitchChanged, this, &LoudspeakerTableView::OnLoudspeakerValueChanged);
    connect(cabinet, &Loudspeaker::CabinetsPerSubArrayPositionChanged, this,
        &LoudspeakerTableView::OnLoudspeakerValueChanged);
    connect(cabinet, &Loudspeaker::CompressibleChanged, this, &LoudspeakerTableView::OnLoudspeakerValueChanged);
    connect(cabinet, &Loudspeaker::LinkedChanged, this, &LoudspeakerTableView::OnLoudspeakerLinkedChanged);
    connect(cabinet, &Loudspeaker::LinkableChanged, this, &LoudspeakerTableView::OnLoudspeakerLinkableChanged);
}

// Drops every connection from the cabinet to this view, whichever slot it goes to.
void LoudspeakerTableView::DisconnectSignals(Loudspeaker* cabinet)
{
    if (cabinet)
        disconnect(cabinet, nullptr, this, nullptr);
}

// True for a main array whose first cabinet is drawn at the bottom. RecreateTable uses it to swap
// the header sections and dragMoveEvent to translate positions; both must use the same test, or
// drops land on the wrong row.
bool LoudspeakerTableView::IsReversed() const
{
    const auto* array = qobject_cast<const MainArrayController*>(m_sourceGroup.data());
    return array && (array->GetMounting() == Trevalo::MountingStacked || array->GetMounting() == 4);
}

// Rebuilds rows, editors, lists, connections and selection from the current group. It may run
// again at any time, as it first undoes what the last run set up. The order matters: close
// editors, refill the model, open and fill editors, connect cabinets, and only then restore the
// selection.
void LoudspeakerTableView::RecreateTable()
{
    LoudspeakerTableModel* tableModel = GetLoudspeakerModel();
    if (!tableModel)
        return;
    // Editors are looked up by model index, so they have to be closed while the old rows still
    // exist.
    for (int row = 0; row < tableModel->rowCount(); ++row)
        ClosePersistentEditorsForRow(row);
    // Rows swapped on screen for a stacked array start in order again.
    for (int i = 0; i < verticalHeader()->count(); ++i)
        verticalHeader()->moveSection(verticalHeader()->visualIndex(i), i);
    // The model is emptied before it gets the group, so that no row of the former cabinets is
    // computed from the new group.
    tableModel->Reset();
    tableModel->SetSourceGroup(m_sourceGroup);
    // The table stays empty for no group and for the unused channels; the height limits set at the
    // end are then left as they were.
    if (!m_sourceGroup || m_sourceGroup->GetType() == Trevalo::SourceGroupUnusedChannels)
        return;
    // Hidden in a window on screen (a dock on a page without it), the
    // table leaves its editors to its show: a selection made there does
    // not wait for them.
    const bool editors = EditorsOpenNow();
    const QList<QSharedPointer<Loudspeaker>> all = AllCabinets();
    if (!all.isEmpty())
    {
        for (int i = 0; i < all.size(); ++i)
        {
            // The row number equals the cabinet's index in the list, which the updates that take
            // the whole list by position depend on. The id as text is the key by which RowOf finds
            // the row later.
            tableModel->InsertRow(i, QString::number(all.at(i)->GetUniqueId()));
            if (editors)
                OpenPersistentEditorsForRow(i, all.at(i)->IsLinked());
            // The same cabinets may still be connected from the last run. They stay disconnected
            // until the editors are filled, so changes during the filling do not call the slots of
            // a half-built table, and connecting them again does not double the connections.
            DisconnectSignals(all.at(i).data());
        }
        if (!editors)
        {
            // The rows' states and the columns the panel's width follows;
            // the editors and their lists come when the table is shown.
            if (m_sourceGroup->GetType() == Trevalo::SourceGroupPointSource
                || m_sourceGroup->GetType() == Trevalo::SourceGroupSubArray)
                UpdateRowStates(all);
            UpdateLinkMode(m_sourceGroup->GetLinkMode());
            UpdateCompressionColumn(m_sourceGroup.objectCast<MainArrayController>());
        }
        else
        {
            // The editors were just created with empty lists, so the lists are filled here. For
            // the point sources and the SUB array UpdateRowStates follows and enables or disables
            // the editors by row.
            UpdateLoudspeakerTypes(all);
            UpdateLinkMode(m_sourceGroup->GetLinkMode());
            if (auto array = m_sourceGroup.objectCast<MainArrayController>())
            {
                UpdateLoudspeakerSetups(all);
                for (int i = 0; i < all.size(); ++i)
                    UpdateLoudspeakerLevelEnabledState(tableModel, i);
                UpdateLoudspeakerHFCs(all);
                UpdateLoudspeakerSplayAngles(all);
                UpdateCompressionColumn(array);
            }
            else if (m_sourceGroup->GetType() == Trevalo::SourceGroupPointSource)
            {
                for (int i = 0; i < all.size(); ++i)
                    UpdateLoudspeakerRotationAngle(i, all.at(i)->GetRotationAngle());
                UpdateLoudspeakerHFAngles(all);
                UpdateLoudspeakerTiltAngles(all);
                UpdateRowStates(all);
                for (int i = 0; i < all.size(); ++i)
                {
                    UpdateLoudspeakerFilterSwitch(tableModel, i, 1);
                    UpdateLoudspeakerFilterSwitch(tableModel, i, 2);
                }
                UpdateLoudspeakerMuteButtons(all);
                UpdateLinkMode(m_sourceGroup->GetLinkMode());
            }
            else if (m_sourceGroup->GetType() == Trevalo::SourceGroupSubArray)
            {
                UpdateRowStates(all);
                UpdateLinkMode(m_sourceGroup->GetLinkMode());
                // Has to come after UpdateRowStates, which enables this editor according to its
                // row. In the reverse order a model with a fixed count would become editable
                // again.
                UpdateNumberOfCabinetsPerPosition(all);
            }
        }
        // The table is complete from here on, so the cabinets' signals may reach it.
        for (const QSharedPointer<Loudspeaker>& cabinet : all)
            ConnectSignals(cabinet.data());
        // Reverses the drawing order in the header and leaves the model rows alone. With 5 rows,
        // sections 0 and 4 and sections 1 and 3 change places and 2 stays in the middle.
        if (IsReversed())
        {
            const int count = tableModel->rowCount();
            for (int i = 0; i < count / 2; ++i)
                verticalHeader()->swapSections(i, count - 1 - i);
        }
        QList<QSharedPointer<Loudspeaker>> selected;
        for (const QSharedPointer<Loudspeaker>& cabinet : all)
        {
            if (cabinet->IsSelected(ApplicationExtended_Interface::ViewSources))
                selected << cabinet;
        }
        // The cabinets remember their selection themselves, so it survives the rebuild. If none is
        // selected, the first one is taken.
        SelectRowsOfLoudspeakers(selected.isEmpty() ? QList<QSharedPointer<Loudspeaker>>{all.first()} : selected);
        // Called by hand, because SelectRowsOfLoudspeakers blocks the selection model's signals.
        // It brings partners into the selection and reports the result.
        OnTableSelectionChanged();
        ClearAllLineEditorsSelection(tableModel);
    }
    // The table is exactly as high as its rows, header and frame, so the rows need no scrolling of
    // their own. With 8 rows of 24 pixels, a header of 30 and a frame of 1 that gives 192 + 30 + 2
    // = 224.
    const int height =
        all.size() * (all.isEmpty() ? 0 : rowHeight(0)) + horizontalHeader()->height() + 2 * frameWidth();
    setMinimumHeight(height);
    setMaximumHeight(height);
}

// A full rebuild and not just the opening of editors: the lists, the enabled states and the
// selection depend on the editors being there.
void LoudspeakerTableView::OpenDeferredEditors()
{
    RecreateTable();
}

// Tells whether a row gets a link button. SUB arrays and main arrays ask the cabinet for the one
// it would link to, and a main array under Beamcraft has no linking. The remaining kinds decide by
// row alone. A row outside the list gives false.
bool LoudspeakerTableView::IsLinkingAllowed(int row) const
{
    if (!m_sourceGroup)
        return false;
    const QList<QSharedPointer<Loudspeaker>> all = AllCabinets();
    const QSharedPointer<Loudspeaker> cabinet = all.value(row);
    if (row < 0 || !cabinet)
        return false;
    if (m_sourceGroup->GetType() == Trevalo::SourceGroupSubArray)
        return !cabinet->GetLinkingSourceLoudspeaker().isNull();
    if (const auto array = m_sourceGroup.objectCast<MainArrayController>())
        return !array->IsBeamcraftEnabled() && !cabinet->GetLinkingSourceLoudspeaker().isNull();
    const int count = all.size();
    // The rows of the second half may link to their mirror. With 5 cabinets that is from row 5 - 2
    // = 3 on, so the middle row 2 is excluded; with 4 cabinets it is rows 2 and 3.
    if (m_sourceGroup->GetLinkMode() == Trevalo::LinkModeSymmetrical)
        return row >= count - count / 2;
    // In the other link modes the first row is the one row with nothing before it to link to.
    return row > 0;
}

// Marks in the model which rows can be edited and passes that on to the open editors. It also runs
// when no editors are open, since the model's row states are needed then as well. Groups other
// than SUB arrays and point sources are left untouched.
void LoudspeakerTableView::UpdateRowStates(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    LoudspeakerTableModel* tableModel = GetLoudspeakerModel();
    if (!tableModel || !m_sourceGroup)
        return;
    const bool symmetric = m_sourceGroup->IsSymmetric();
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        const int row = RowOf(cabinet.data());
        if (row < 0)
            continue;
        if (const auto subArray = m_sourceGroup.objectCast<SubArray>())
        {
            // The lower half and the middle position are the array's own;
            // a symmetric array mirrors them into the upper half.
            const double half = (subArray->GetLowermostLoudspeakers().size() - 1) * 0.5;
            if (row <= half)
            {
                tableModel->SetRowIsEnabled(row, true);
                UpdateEditorStyle(tableModel, tableModel->index(row, int(Column::CabinetsPerPosition)));
            }
            else
            {
                tableModel->SetRowIsEnabled(row, !symmetric);
                if (symmetric)
                    UpdateEditorStylesForRow(tableModel, row);
                else
                    UpdateEditorStyle(tableModel, tableModel->index(row, int(Column::CabinetsPerPosition)));
            }
        }
        else if (const auto pointSources = m_sourceGroup.objectCast<PointSourceGroup>())
        {
            const int count = pointSources->GetLoudspeakers().size();
            // Rounded up, so that the middle cabinet of an odd count stays editable: 5 cabinets
            // give rows 0 to 2, 4 cabinets give rows 0 and 1. Without symmetry every row is
            // enabled.
            tableModel->SetRowIsEnabled(row, !symmetric || row < (count + 1) / 2);
            UpdateEditorStylesForRow(tableModel, row);
        }
    }
}

// Enables or disables the open editor of one cell by its row's state. Columns with a further
// condition go to their own methods, so that this general rule does not overrule a missing switch
// or a level held by Beamcraft.
void LoudspeakerTableView::UpdateEditorStyle(LoudspeakerTableModel* tableModel, const QModelIndex& index)
{
    if (!tableModel || index.row() < 0 || index.column() < 0)
        return;
    switch (static_cast<Column>(index.column()))
    {
    // The link button does not follow the row state: IsLinkingAllowed decides whether there is one
    // at all.
    case Column::Link:
        return;
    case Column::Level:
        UpdateLoudspeakerLevelEnabledState(tableModel, index.row());
        return;
    case Column::Filter1:
        UpdateLoudspeakerFilterSwitch(tableModel, index.row(), 1);
        return;
    case Column::Filter2:
        UpdateLoudspeakerFilterSwitch(tableModel, index.row(), 2);
        return;
    default:
        break;
    }
    auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(itemDelegateForColumn(index.column()));
    QWidget* editor = delegate ? delegate->GetEditorAt(index) : nullptr;
    if (!editor)
        return;
    const bool enabled = tableModel->RowIsEnabled(index.row());
    // QWidget::setEnabled is not virtual, so the pointer's type selects the function that runs.
    // The cast keeps the call on DigitalEditor.
    if (auto* digital = qobject_cast<DigitalEditor*>(editor))
        digital->setEnabled(enabled);
    else
        editor->setEnabled(enabled);
}

void LoudspeakerTableView::UpdateEditorStylesForRow(LoudspeakerTableModel* tableModel, int row)
{
    for (int column = 0; column < int(Column::Count); ++column)
        UpdateEditorStyle(tableModel, tableModel->index(row, column));
}

// A level can be edited if its row is enabled and the cabinet is not under Beamcraft. The cabinet
// is asked directly, so this holds even before OnSourceGroupBeamcraftEnabledChanged has marked the
// rows. A cabinet that is not found counts as not being under Beamcraft.
void LoudspeakerTableView::UpdateLoudspeakerLevelEnabledState(LoudspeakerTableModel* tableModel, int row)
{
    if (!tableModel || !m_sourceGroup || m_sourceGroup->GetType() == Trevalo::SourceGroupUnusedChannels)
        return;
    const QSharedPointer<Loudspeaker> cabinet = m_sourceGroup->GetLoudspeaker(tableModel->GetUniqueIdOfRow(row));
    if (auto* editor = EditorAt<QWidget>(row, Column::Level))
        editor->setEnabled(tableModel->RowIsEnabled(row) && !(cabinet && cabinet->IsBeamcraftEnabled()));
}

// Sets text and state of the button for switch 1 or 2. In a main array Filter1 is a combo box, so
// EditorAt returns null there and nothing happens.
void LoudspeakerTableView::UpdateLoudspeakerFilterSwitch(LoudspeakerTableModel* tableModel, int row, int switchNumber)
{
    if (!tableModel || !m_sourceGroup || m_sourceGroup->GetType() == Trevalo::SourceGroupUnusedChannels)
        return;
    auto* editor = EditorAt<PushButtonEditor>(row, switchNumber == 1 ? Column::Filter1 : Column::Filter2);
    const QSharedPointer<Loudspeaker> cabinet = m_sourceGroup->GetLoudspeaker(tableModel->GetUniqueIdOfRow(row));
    if (!editor || !cabinet)
        return;
    // These values remain for a cabinet without this switch: the button stays visible but shows
    // two dashes and cannot be pressed.
    QString text = QStringLiteral("--");
    bool enabled = false;
    if (cabinet->HasSwitch(switchNumber))
    {
        text = cabinet->GetSwitchDescription(switchNumber);
        enabled = tableModel->RowIsEnabled(row);
    }
    // For point sources this switch is shown but cannot be changed, whatever the row state says.
    if (text == QLatin1String("VAV") && m_sourceGroup->GetType() == Trevalo::SourceGroupPointSource)
        enabled = false;
    editor->SetText(text);
    editor->setEnabled(enabled);
}

// Gives the mute button another style when the cabinet has no balloon data. Linked cabinets are
// skipped because their mute editor is closed.
void LoudspeakerTableView::UpdateLoudspeakerMuteButtons(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    auto* delegate = qobject_cast<PushButtonDelegate*>(itemDelegateForColumn(int(Column::Mute)));
    if (!delegate || !model())
        return;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        const int row = cabinet && !cabinet->IsLinked() ? RowOf(cabinet.data()) : -1;
        if (row < 0)
            continue;
        delegate->UpdateCustomStyleForIndex(model()->index(row, int(Column::Mute)),
            cabinet->HasBalloonData() ? QStringLiteral("buttonKelvonRedTableView")
                                      : QStringLiteral("buttonKelvonNoBalloonRedTableView"));
    }
}

// Must run after UpdateRowStates, since it only disables editors and does not enable any.
void LoudspeakerTableView::UpdateNumberOfCabinetsPerPosition(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        auto* editor = EditorAt<QLineEdit>(RowOf(cabinet.data()), Column::CabinetsPerPosition);
        const auto* descriptor =
            cabinet ? qobject_cast<LoudspeakerDescriptor_Interface*>(cabinet->GetDescriptor()) : nullptr;
        if (!editor || !descriptor || !descriptor->HasFixedCabinetsPerSubArrayPosition())
            continue;
        // A model with a fixed count has its series' count (the SUB array
        // keeps it so); the table only shows it.
        editor->setEnabled(false);
    }
}

void LoudspeakerTableView::ClearAllLineEditorsSelection(LoudspeakerTableModel* tableModel)
{
    if (!tableModel)
        return;
    for (int row = 0; row < tableModel->rowCount(); ++row)
    {
        for (int column = 0; column < int(Column::Count); ++column)
        {
            if (auto* line = EditorAt<QLineEdit>(row, static_cast<Column>(column)))
                line->deselect();
            else if (auto* digital = EditorAt<DigitalEditor>(row, static_cast<Column>(column)))
                digital->DeselectLineEdit();
        }
    }
}

// Opens the editors of one new row. Values that a linked cabinet takes from its source get no
// editor, while position and aiming stay open for linked point sources too. UpdateLinkedState
// lists the same link-dependent columns, so a change here has to be made there as well.
void LoudspeakerTableView::OpenPersistentEditorsForRow(int row, bool linked)
{
    if (!model() || !m_sourceGroup)
        return;
    if (IsLinkingAllowed(row))
        OpenEditor(row, Column::Link);
    const QList<QSharedPointer<Loudspeaker>> all = AllCabinets();
    const QSharedPointer<Loudspeaker> cabinet = all.value(row);
    switch (m_sourceGroup->GetType())
    {
    case Trevalo::SourceGroupSubArray:
        // In a SUB array the link takes type, level and delay away only in symmetrical mode; in
        // sequential mode linked positions keep these editors.
        if (!(linked && m_sourceGroup->GetLinkMode() == Trevalo::LinkModeSymmetrical))
        {
            for (Column column : {Column::Type, Column::Level, Column::Delay})
                OpenEditor(row, column);
        }
        for (Column column :
            {Column::CabinetsPerPosition, Column::PositionX, Column::PositionY, Column::HorizontalAngle})
            OpenEditor(row, column);
        break;
    case Trevalo::SourceGroupPointSource:
        if (!linked)
        {
            for (Column column :
                {Column::Type, Column::Level, Column::DelayMs, Column::Filter1, Column::Filter2, Column::Mute})
                OpenEditor(row, column);
        }
        for (Column column : {Column::PositionX, Column::PositionY, Column::PositionZ, Column::HorizontalAngle,
                 Column::VerticalAngle, Column::Rotation})
            OpenEditor(row, column);
        if (cabinet)
        {
            // Whether a cabinet offers the two angles is left to the model's flags.
            // UpdateLoudspeakerHFAngles and UpdateLoudspeakerTiltAngles later open or close these
            // editors when the cabinet model changes.
            const auto flags = model()->flags(model()->index(row, int(Column::HfAngle)));
            if (flags & Qt::ItemIsEditable)
                OpenEditor(row, Column::HfAngle);
            if (model()->flags(model()->index(row, int(Column::Tilt))) & Qt::ItemIsEditable)
                OpenEditor(row, Column::Tilt);
        }
        break;
    case Trevalo::SourceGroupMainArray:
        if (!linked)
        {
            for (Column column : {Column::Type, Column::Setup, Column::Level, Column::Filter1})
                OpenEditor(row, column);
        }
        if (const auto* array = qobject_cast<const MainArrayController*>(m_sourceGroup.data()))
        {
            // In a horizontally mounted array the last cabinet gets no splay editor; with 4
            // cabinets, rows 0 to 2 have one. Otherwise every row has one.
            if (!array->IsMountedHorizontally() || row < all.size() - 1)
                OpenEditor(row, Column::Splay);
        }
        break;
    default:
        break;
    }
}

void LoudspeakerTableView::ClosePersistentEditorsForRow(int row)
{
    for (int column = 0; column < int(Column::Count); ++column)
        CloseEditor(row, static_cast<Column>(column));
}

// Refreshes one cell from the model. Where the delegate keeps editors, an open one gets the value
// again and the method ends; a cell with any other delegate is just repainted.
void LoudspeakerTableView::UpdateEditorData(int row, TrevaloTables::LoudspeakerColumn column)
{
    if (!model())
        return;
    const QModelIndex index = model()->index(row, int(column));
    if (auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(itemDelegateForColumn(int(column))))
    {
        if (QWidget* editor = delegate->GetEditorAt(index))
            delegate->setEditorData(editor, index);
        return;
    }
    update(index);
}

void LoudspeakerTableView::UpdateRow(int row)
{
    for (int column = 0; column < int(Column::Count); ++column)
        UpdateEditorData(row, static_cast<Column>(column));
}

// Refills the type lists with the descriptors the group allows for each row and selects the
// cabinet's own. Rows are found by id, so a list with a single cabinet works as well.
void LoudspeakerTableView::UpdateLoudspeakerTypes(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        const int row = RowOf(cabinet.data());
        auto* combo = EditorAt<QComboBox>(row, Column::Type);
        if (!combo || !m_sourceGroup)
            continue;
        // Clearing and filling would otherwise report changed choices as if the user had made
        // them. The former blocking state is put back afterwards, so an outer block is kept.
        const bool blocked = combo->blockSignals(true);
        combo->clear();
        for (QObject* object : m_sourceGroup->GetAllowedLoudspeakerDescriptors(row))
        {
            auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(object);
            if (!descriptor)
                continue;
            QString name = descriptor->GetName();
            // A name with this prefix is shown without it, and the choice is locked: "3xABC VAV"
            // becomes "ABC".
            if (name.startsWith(QLatin1String("3x")))
            {
                name = name.mid(2).remove(QStringLiteral(" VAV"));
                combo->setEnabled(false);
            }
            if (name.startsWith(QLatin1String("1x")))
            {
                name.remove(QStringLiteral("1x"));
                combo->setEnabled(false);
            }
            // The asterisk marks a model without balloon data. It is added after the prefixes are
            // cut off and affects the text alone, since the choice is matched by the descriptor
            // stored with the item.
            if (!descriptor->HasBalloonData())
                name += QLatin1Char('*');
            combo->insertItem(combo->count(), QIcon(), name, QVariant::fromValue(object));
        }
        // Compares the stored descriptor pointers. If the cabinet's descriptor is not among the
        // allowed ones, the index is -1 and the box shows no choice.
        combo->setCurrentIndex(combo->findData(
            QVariant::fromValue(cabinet->GetDescriptor()), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
        combo->blockSignals(blocked);
    }
}

// Adapts the link and type columns to the link mode; the editors themselves are left alone. A main
// array passes straight to the width limits at the end.
void LoudspeakerTableView::UpdateLinkMode(Trevalo::LinkMode linkMode)
{
    if (!GetLoudspeakerModel() || !m_sourceGroup)
        return;
    if (m_sourceGroup->GetType() == Trevalo::SourceGroupSubArray)
    {
        setColumnHidden(int(Column::Link), linkMode == Trevalo::LinkModeSequential);
        // The columns fill the SUB-array panel's width in either mode.
        const int typeExtra = m_columnExtras.value(Column::Type);
        if (linkMode == Trevalo::LinkModeSequential)
            setColumnWidth(int(Column::Type), SubTypeWidth + typeExtra);
        else
        {
            setColumnWidth(int(Column::Link), SubLinkWidth);
            setColumnWidth(int(Column::Type), SubSymmetricalTypeWidth + typeExtra);
        }
    }
    else if (m_sourceGroup->GetType() == Trevalo::SourceGroupPointSource)
        UpdateTypeAndLinkColumnSizePointSourceGroup();
    // Minimum and maximum are set to the same value, which fixes the table's width to that of its
    // header.
    setMinimumWidth(horizontalHeader()->width());
    setMaximumWidth(horizontalHeader()->width());
}

namespace
{
// Fills an angle combo with the cabinet's splay angles (whole degrees) and
// selects the cabinet's angle; no current item when it is not among them.
void FillAngles(QComboBox* combo, const ApplicationExtended_Interface* app, const Loudspeaker& cabinet)
{
    for (double angle : cabinet.GetSplayAngles(true))
        combo->insertItem(combo->count(), QIcon(), AngleText(app, angle, 0), angle);
    combo->setCurrentIndex(
        combo->findData(cabinet.GetSplayAngle(true), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}
} // namespace

// Opens, closes and fills the HF-angle editors after a change of cabinet models or of the layout
// section. The index in the list is taken as the row, so the whole list has to be passed in the
// group's order.
void LoudspeakerTableView::UpdateLoudspeakerHFAngles(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    if (!GetLoudspeakerModel())
        return;
    for (int row = 0; row < cabinets.size(); ++row)
    {
        // A closed editor is only scheduled for deletion: it is still
        // cleared and hidden below.
        QPointer<QComboBox> combo = EditorAt<QComboBox>(row, Column::HfAngle);
        const Loudspeaker* cabinet = cabinets.at(row).data();
        if (!cabinet)
            continue;
        const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(cabinet->GetLoudspeakerSeries());
        const auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(cabinet->GetDescriptor());
        // Offered per series; one model has a fixed HF angle.
        const bool supported = series && descriptor && series->SupportsPointSourceHFAngle();
        const bool placeholder =
            series && descriptor && descriptor->GetName() == QLatin1String(LoudspeakerTableModel::ModelWithoutHfAngle);
        if (!supported)
            CloseEditor(row, Column::HfAngle);
        else if (!combo)
        {
            // A model that supports the angle may have replaced one that did not, so its editor
            // may still be missing. It has to be fetched again after opening, as the pointer read
            // above was null.
            OpenEditor(row, Column::HfAngle);
            combo = EditorAt<QComboBox>(row, Column::HfAngle);
        }
        if (!combo)
            continue;
        setColumnHidden(int(Column::HfAngle), !(supported && m_layoutSectionVisible));
        // The type column's width depends on whether the angle columns are visible, so it is
        // recomputed right after the change.
        UpdateTypeAndLinkColumnSizePointSourceGroup();
        const bool blocked = combo->blockSignals(true);
        combo->clear();
        combo->setVisible(supported);
        // The model with the fixed angle keeps its editor so that the column stays filled, but the
        // list offers nothing except the dashes.
        if (supported && placeholder)
        {
            combo->insertItem(0, QIcon(), QStringLiteral("--"), 0);
            combo->setCurrentIndex(0);
        }
        else if (supported)
            FillAngles(combo, m_app, *cabinet);
        combo->blockSignals(blocked);
    }
}

// Works like UpdateLoudspeakerHFAngles and likewise needs the whole list in row order. Support is
// asked for per cabinet model here, and the column is shown as soon as one cabinet supports it.
void LoudspeakerTableView::UpdateLoudspeakerTiltAngles(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    if (!GetLoudspeakerModel())
        return;
    bool any = false;
    for (int row = 0; row < cabinets.size(); ++row)
    {
        QPointer<QComboBox> combo = EditorAt<QComboBox>(row, Column::Tilt);
        const Loudspeaker* cabinet = cabinets.at(row).data();
        if (!cabinet)
            continue;
        const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(cabinet->GetLoudspeakerSeries());
        QObject* descriptor = cabinet->GetDescriptor();
        // Offered per cabinet model.
        const bool supported = series && descriptor && series->SupportsPointSourceTiltAngle(descriptor);
        any = any || supported;
        if (!supported)
            CloseEditor(row, Column::Tilt);
        else if (!combo)
        {
            OpenEditor(row, Column::Tilt);
            combo = EditorAt<QComboBox>(row, Column::Tilt);
        }
        if (!combo)
            continue;
        const bool blocked = combo->blockSignals(true);
        combo->clear();
        combo->setVisible(supported && m_layoutSectionVisible);
        if (supported)
            FillAngles(combo, m_app, *cabinet);
        combo->blockSignals(blocked);
    }
    setColumnHidden(int(Column::Tilt), !(any && m_layoutSectionVisible));
    UpdateTypeAndLinkColumnSizePointSourceGroup();
}

// Makes the type column narrower while an angle column is visible. The modes other than the
// sequential one take another 25 pixels from it and widen the link column from 32 to 60. With both
// angle columns hidden in symmetrical mode the result is 146 and 60.
void LoudspeakerTableView::UpdateTypeAndLinkColumnSizePointSourceGroup()
{
    const int width = isColumnHidden(int(Column::HfAngle)) && isColumnHidden(int(Column::Tilt)) ? 171 : 105;
    if (m_sourceGroup && m_sourceGroup->GetLinkMode() != Trevalo::LinkModeSequential)
    {
        setColumnWidth(int(Column::Type), width - 25);
        setColumnWidth(int(Column::Link), 60);
    }
    else
    {
        setColumnWidth(int(Column::Type), width);
        setColumnWidth(int(Column::Link), 32);
    }
}

// Fills the setup lists of the given cabinets. The map is sorted by setup id, so the entries
// appear in that order and not by name. Rows without a setup editor, such as linked ones, are
// skipped.
void LoudspeakerTableView::UpdateLoudspeakerSetups(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        auto* combo = EditorAt<QComboBox>(RowOf(cabinet.data()), Column::Setup);
        if (!combo)
            continue;
        const bool blocked = combo->blockSignals(true);
        combo->clear();
        const QMap<LoudspeakerSetupId, QString> setups = cabinet->GetAllowedLoudspeakerSetupIdsAndDisplayNames();
        for (auto it = setups.cbegin(); it != setups.cend(); ++it)
            combo->insertItem(combo->count(), QIcon(), it.value(), int(it.key()));
        // A cabinet without setups still gets one entry, so that the fallback to index 0 below has
        // something to show.
        if (combo->count() == 0)
            combo->insertItem(0, QIcon(), QStringLiteral("--"), QVariant());
        const int current = combo->findData(int(cabinet->GetLoudspeakerSetupId()));
        combo->setCurrentIndex(current < 0 ? 0 : current);
        combo->blockSignals(blocked);
    }
}

// Fills the Filter1 combo boxes of a main array with the values of switch 2. In a point source
// group the column holds buttons, so nothing is found there and the method can be called for any
// kind of group.
void LoudspeakerTableView::UpdateLoudspeakerHFCs(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    const Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    const QSharedPointer<ProjectSettings> settings = project && project->GetProjectServiceProvider()
        ? project->GetProjectServiceProvider()->GetProjectSettings()
        : nullptr;
    const bool airAbsorption = settings && settings->GetAirAbsorption();
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        auto* combo = EditorAt<QComboBox>(RowOf(cabinet.data()), Column::Filter1);
        if (!combo)
            continue;
        const bool blocked = combo->blockSignals(true);
        combo->clear();
        const bool mainArraySub =
            cabinet->IsDescriptorTypeOf(Trevalo::DescriptorTypeFlags(Trevalo::DescriptorTypeFlag(0x11)));
        // Without air absorption, or for the descriptor types tested above, the list holds nothing
        // but the dashes.
        if (!airAbsorption || mainArraySub)
        {
            combo->insertItem(0, QIcon(), tr("--"), 0);
            combo->setCurrentIndex(0);
        }
        else
        {
            for (const QString& text : cabinet->GetSwitchValues(2))
                combo->insertItem(combo->count(), QIcon(), text, text);
            // Filling never writes to the cabinet: a switch past its values
            // was corrected when the file was read.
            combo->setCurrentIndex(std::min(cabinet->GetSwitch(2), combo->count() - 1));
        }
        combo->blockSignals(blocked);
    }
}

// Fills the splay lists by position, so the whole list of cabinets is needed. Angles are written
// with precision 1, where FillAngles uses 0.
void LoudspeakerTableView::UpdateLoudspeakerSplayAngles(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    for (int i = 0; i < cabinets.size(); ++i)
    {
        auto* combo = EditorAt<QComboBox>(i, Column::Splay);
        if (!combo || !cabinets.at(i))
            continue;
        const bool blocked = combo->blockSignals(true);
        combo->clear();
        for (double angle : cabinets.at(i)->GetSplayAngles(true))
            combo->insertItem(combo->count(), QIcon(), AngleText(m_app, angle, 1), angle);
        const double current = cabinets.at(i)->GetSplayAngle(true);
        const int index = combo->findData(current);
        // An angle that is not offered is written into the box as text, so the cell shows the
        // cabinet's real value and does not jump to the nearest entry.
        if (index >= 0)
            combo->setCurrentIndex(index);
        else
            combo->setEditText(AngleText(m_app, current, 1));
        combo->blockSignals(blocked);
    }
}

// Shows the compression column for a flown array that supports the mode, and makes room for it.
// Does nothing for other kinds of group, whose cast to a main array gives null.
void LoudspeakerTableView::UpdateCompressionColumn(const QSharedPointer<MainArrayController>& array)
{
    if (!array)
        return;
    const bool shown = array->SupportsCompressionMode() && array->IsFlown();
    setColumnHidden(int(Column::Compression), !shown);
    // The first set, for the hidden column, adds up to 447. The second adds up to 403, and the
    // compression column's own 44 brings it to 447 again, so the sum does not change. Keep this
    // balance when altering a width.
    const int widths[2][6] = {{116, 71, 60, 56, 72, 72}, {93, 69, 56, 52, 73, 60}};
    const Column columns[] = {
        Column::Type, Column::Setup, Column::Level, Column::Filter1, Column::Splay, Column::AbsoluteAngle};
    for (int i = 0; i < 6; ++i)
        setColumnWidth(int(columns[i]), widths[shown ? 1 : 0][i]);
    setMinimumWidth(horizontalHeader()->width());
    setMaximumWidth(horizontalHeader()->width());
}

// Offers 0, 90, 180 and 270 degrees. Any other angle is not found, and the box is left without a
// choice.
void LoudspeakerTableView::UpdateLoudspeakerRotationAngle(int row, double angle) const
{
    auto* combo = EditorAt<QComboBox>(row, Column::Rotation);
    if (!combo)
        return;
    const bool blocked = combo->blockSignals(true);
    combo->clear();
    for (int degrees = 0; degrees < 360; degrees += 90)
        combo->insertItem(combo->count(), QIcon(), AngleText(m_app, degrees, 0), double(degrees));
    combo->setCurrentIndex(combo->findData(angle));
    combo->blockSignals(blocked);
}

// Opens the editors of a cabinet that was unlinked and closes those of one that was linked, then
// refreshes the row. The columns match those that OpenPersistentEditorsForRow makes dependent on
// the link.
void LoudspeakerTableView::UpdateLinkedState(Loudspeaker* cabinet)
{
    const int row = RowOf(cabinet);
    if (!m_sourceGroup || !cabinet || row < 0)
        return;
    // In a SUB array outside the symmetrical mode a linked position counts as unlinked here, since
    // it keeps its editors.
    const bool unlinked = !cabinet->IsLinked()
        || (m_sourceGroup->GetType() == Trevalo::SourceGroupSubArray
            && m_sourceGroup->GetLinkMode() != Trevalo::LinkModeSymmetrical);
    QList<Column> columns;
    switch (m_sourceGroup->GetType())
    {
    case Trevalo::SourceGroupMainArray:
        columns = {Column::Type, Column::Level, Column::Setup, Column::Filter1};
        break;
    case Trevalo::SourceGroupPointSource:
        columns = {Column::Type, Column::Level, Column::DelayMs, Column::Filter1, Column::Filter2, Column::Mute};
        break;
    case Trevalo::SourceGroupSubArray:
        columns = {Column::Type, Column::Level, Column::Delay};
        break;
    default:
        break;
    }
    for (Column column : columns)
    {
        if (unlinked)
            OpenEditor(row, column);
        else
            CloseEditor(row, column);
    }
    const QSharedPointer<Loudspeaker> rowCabinet = AllCabinets().value(row);
    UpdateRow(row);
    if (!rowCabinet)
        return;
    // Newly opened combo boxes are empty, so their lists have to be filled after the editors
    // exist. With closed editors these calls find nothing to do.
    UpdateLoudspeakerTypes({rowCabinet});
    if (m_sourceGroup->GetType() == Trevalo::SourceGroupMainArray)
    {
        UpdateLoudspeakerSetups({rowCabinet});
        UpdateLoudspeakerHFCs({rowCabinet});
    }
}

// Returns the ids of the selected rows. With withDisabledRows false, rows switched off by symmetry
// or Beamcraft are left out.
QList<quint64> LoudspeakerTableView::GetSelectedLoudspeakersIds(bool withDisabledRows) const
{
    LoudspeakerTableModel* tableModel = GetLoudspeakerModel();
    if (!selectionModel() || !tableModel)
        return {};
    QList<quint64> ids;
    for (const QModelIndex& index : selectionModel()->selectedRows(0))
    {
        if (withDisabledRows || tableModel->RowIsEnabled(index.row()))
            ids << tableModel->GetUniqueIdOfRow(index.row());
    }
    return ids;
}

// Shows the given cabinets as the selected rows without reporting a change. An empty list, or one
// that starts with null, leaves the present selection as it is.
void LoudspeakerTableView::SelectRowsOfLoudspeakers(const QList<QSharedPointer<Loudspeaker>>& loudspeakers)
{
    LoudspeakerTableModel* tableModel = GetLoudspeakerModel();
    if (selectionMode() == QAbstractItemView::NoSelection || !selectionModel() || !tableModel || loudspeakers.isEmpty()
        || !loudspeakers.first())
        return;
    QList<int> rows;
    for (const QSharedPointer<Loudspeaker>& cabinet : loudspeakers)
        rows << RowOf(cabinet.data());
    // The signal would call OnTableSelectionChanged, which calls this method again. As the view
    // itself does not hear of the change either, the viewport is repainted by hand below.
    const bool blocked = selectionModel()->blockSignals(true);
    RowSelection::Show(selectionModel(), rows, -1);
    selectionModel()->blockSignals(blocked);
    viewport()->update();
}

// Carries the user's selection over to the cabinets, includes the mirror or partner cabinet, and
// reports the outcome. An empty selection falls back to the first row.
void LoudspeakerTableView::OnTableSelectionChanged()
{
    LoudspeakerTableModel* tableModel = GetLoudspeakerModel();
    if (!tableModel || !m_sourceGroup || m_sourceGroup->GetType() == Trevalo::SourceGroupUnusedChannels)
        return;
    const QList<QSharedPointer<Loudspeaker>> all = AllCabinets();
    if (all.isEmpty())
        return;
    QList<quint64> ids = GetSelectedLoudspeakersIds(true);
    if (ids.isEmpty())
        SelectRowsOfLoudspeakers({all.first()});
    else
    {
        const auto* array = qobject_cast<const MainArrayController*>(m_sourceGroup.data());
        // A main array with a second half is paired with that array; any other group mirrors
        // within itself when it is symmetric. In the remaining cases there is no partner.
        const bool paired = array && array->GetNext();
        const bool symmetric = !array && m_sourceGroup->IsSymmetric();
        QList<QSharedPointer<Loudspeaker>> toSelect;
        for (const QSharedPointer<Loudspeaker>& cabinet : all)
        {
            const QSharedPointer<Loudspeaker> partner =
                paired || symmetric ? m_sourceGroup->GetSymmetricIndexLoudspeaker(cabinet) : nullptr;
            if (ids.contains(cabinet->GetUniqueId()))
            {
                cabinet->SetSelected(ApplicationExtended_Interface::ViewSources, true);
                toSelect << cabinet;
                if (partner)
                {
                    partner->SetSelected(ApplicationExtended_Interface::ViewSources, true);
                    toSelect << partner;
                    // Adding the partner's id makes the loop keep that cabinet when it reaches it.
                    // With 4 mirrored rows and row 0 selected, row 3 is added at once and is still
                    // selected at the end. The ids can repeat through this, so duplicates are
                    // filtered out before reporting.
                    ids << partner->GetUniqueId();
                }
            }
            else
            {
                cabinet->SetSelected(ApplicationExtended_Interface::ViewSources, false);
                if (partner)
                {
                    partner->SetSelected(ApplicationExtended_Interface::ViewSources, false);
                    // The last id is not removed. If row 3 of 4 mirrored rows is the only one
                    // selected, row 0 comes first and deselects both; the kept id of row 3 then
                    // selects the pair when the loop reaches it.
                    if (ids.size() > 1)
                        ids.removeAll(partner->GetUniqueId());
                }
            }
        }
        SelectRowsOfLoudspeakers(toSelect);
    }
    update();
    // Reports each id once and leaves out disabled rows and ids that have no row in this table.
    QList<quint64> reported;
    for (quint64 id : ids)
    {
        const int row = tableModel->GetRowOfUniqueId(id);
        if (row >= 0 && tableModel->RowIsEnabled(row) && !reported.contains(id))
            reported << id;
    }
    emit TableSelectionChanged(reported);
}

// The way back: a selection made elsewhere is shown in the table. If no cabinet is selected, the
// table keeps its present rows.
void LoudspeakerTableView::OnSourceGroupSelectionChanged(ApplicationExtended_Interface::ViewType)
{
    if (!m_sourceGroup || m_sourceGroup->GetType() == Trevalo::SourceGroupUnusedChannels)
        return;
    QList<QSharedPointer<Loudspeaker>> selected;
    for (const QSharedPointer<Loudspeaker>& cabinet : AllCabinets())
    {
        if (cabinet->IsSelected(ApplicationExtended_Interface::ViewSources))
            selected << cabinet;
    }
    SelectRowsOfLoudspeakers(selected);
}

// The rows are marked after the rebuild, because it replaces them. While Beamcraft is on, every
// row counts as disabled.
void LoudspeakerTableView::OnSourceGroupBeamcraftEnabledChanged(bool enabled)
{
    RecreateTable();
    if (LoudspeakerTableModel* tableModel = GetLoudspeakerModel())
    {
        for (int row = 0; row < tableModel->rowCount(); ++row)
            tableModel->SetRowIsEnabled(row, !enabled);
    }
}

// Moves the row and leaves the rest of the table in place, without a rebuild. The group's indexes
// can be used directly as model rows, also for a table drawn in reverse.
void LoudspeakerTableView::OnSourceGroupLoudspeakerMoved(int fromIndex, int toIndex)
{
    if (LoudspeakerTableModel* tableModel = GetLoudspeakerModel())
        tableModel->moveRow(QModelIndex(), fromIndex, QModelIndex(), toIndex);
}

void LoudspeakerTableView::OnLinkModeChanged(Trevalo::LinkMode linkMode)
{
    UpdateLinkMode(linkMode);
    RecreateTable();
}

void LoudspeakerTableView::OnEditorUpdateNecessary(Loudspeaker* loudspeaker, TrevaloTables::LoudspeakerColumn column)
{
    const int row = RowOf(loudspeaker);
    if (row >= 0)
        UpdateEditorData(row, column);
}

// A row of 0 or more also shows that the sender is a cabinet, since RowOf returns -1 for null; the
// use of the pointer below depends on that.
void LoudspeakerTableView::OnLoudspeakerValueChanged()
{
    auto* cabinet = qobject_cast<Loudspeaker*>(sender());
    const int row = RowOf(cabinet);
    if (row < 0 || !m_sourceGroup)
        return;
    // Every value cell of the row; a change of one value may move others
    // (a splay angle moves the absolute angle).
    UpdateRow(row);
    if (m_sourceGroup->GetType() == Trevalo::SourceGroupMainArray)
        UpdateLoudspeakerSplayAngles(AllCabinets());
    else if (m_sourceGroup->GetType() == Trevalo::SourceGroupPointSource)
        UpdateLoudspeakerRotationAngle(row, cabinet->GetRotationAngle());
}

// Another model brings other setups, filter values and angles, so the lists of all rows are
// refilled and not just the sender's. Columns a kind of group does not have are skipped, as their
// editors are not found.
void LoudspeakerTableView::OnLoudspeakerTypeChanged()
{
    if (!m_sourceGroup || m_sourceGroup->GetType() == Trevalo::SourceGroupUnusedChannels)
        return;
    if (const int row = RowOf(qobject_cast<Loudspeaker*>(sender())); row >= 0)
    {
        UpdateEditorData(row, Column::Type);
        UpdateEditorData(row, Column::GainReduction);
        if (m_sourceGroup->GetType() == Trevalo::SourceGroupMainArray)
            UpdateEditorData(row, Column::Compression);
    }
    const QList<QSharedPointer<Loudspeaker>> all = AllCabinets();
    UpdateLoudspeakerTypes(all);
    UpdateLoudspeakerSetups(all);
    UpdateLoudspeakerHFCs(all);
    UpdateLinkMode(m_sourceGroup->GetLinkMode());
    if (m_sourceGroup->GetType() == Trevalo::SourceGroupMainArray)
        UpdateLoudspeakerSplayAngles(all);
    else if (m_sourceGroup->GetType() == Trevalo::SourceGroupPointSource)
    {
        UpdateLoudspeakerHFAngles(all);
        UpdateLoudspeakerTiltAngles(all);
    }
}

void LoudspeakerTableView::OnLoudspeakerLinkedChanged()
{
    UpdateLinkedState(qobject_cast<Loudspeaker*>(sender()));
}

// The cabinet's own answer is not enough: IsLinkingAllowed must also agree, for example because
// Beamcraft rules linking out.
void LoudspeakerTableView::OnLoudspeakerLinkableChanged(bool isLinkable)
{
    const int row = RowOf(qobject_cast<Loudspeaker*>(sender()));
    if (row < 0)
        return;
    if (isLinkable && IsLinkingAllowed(row))
        OpenEditor(row, Column::Link);
    else
        CloseEditor(row, Column::Link);
}

// Shows or hides the position and aiming columns. The member has to be set before the angle
// updates run, and these run only on a real change, since they refill the lists of every row.
void LoudspeakerTableView::ShowLayoutSection(bool show)
{
    const bool changed = show != m_layoutSectionVisible;
    m_layoutSectionVisible = show;
    for (Column column : LayoutColumns)
        setColumnHidden(int(column), !show);
    // The stretching spacer takes up the width left free while the section is hidden.
    setColumnHidden(int(Column::Spacer), show);
    // The HF-angle and tilt columns belong to the section as well; their
    // updates read the switch.
    if (changed && m_sourceGroup)
    {
        const QList<QSharedPointer<Loudspeaker>> all = AllCabinets();
        UpdateLoudspeakerHFAngles(all);
        UpdateLoudspeakerTiltAngles(all);
    }
}

// Delete and Backspace remove the selected cabinets after a question; other keys keep their usual
// effect. Under Beamcraft the two keys are passed on as well and nothing is removed.
void LoudspeakerTableView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
    {
        // Ignored so that the combination reaches the parent widgets, where it can serve to switch
        // between views or pages.
        if (event->modifiers() & (Qt::MetaModifier | Qt::ControlModifier))
        {
            event->ignore();
            return;
        }
        QAbstractItemView::keyPressEvent(event);
        return;
    }
    if (key != Qt::Key_Delete && key != Qt::Key_Backspace)
    {
        QAbstractItemView::keyPressEvent(event);
        return;
    }
    if (!m_sourceGroup || m_sourceGroup->GetType() == Trevalo::SourceGroupUnusedChannels)
        return;
    if (const auto* array = qobject_cast<const MainArrayController*>(m_sourceGroup.data());
        array && array->IsBeamcraftEnabled())
    {
        QAbstractItemView::keyPressEvent(event);
        return;
    }
    const int answer = m_app->ShowMessageBox(ApplicationExtended_Interface::MessageBoxQuestion, tr("Delete cabinets"),
        tr("Are you sure you want to delete all selected cabinets including all their settings?"),
        ApplicationExtended_Interface::ButtonYes | ApplicationExtended_Interface::ButtonNo,
        ApplicationExtended_Interface::ButtonNo);
    if (answer == ApplicationExtended_Interface::ButtonYes)
    {
        // Both lists are taken before the first removal, because the removals can rebuild the
        // table and change its selection. The list also keeps the removed cabinets alive until the
        // end and supplies the old count.
        const QList<QSharedPointer<Loudspeaker>> all = AllCabinets();
        const QList<quint64> ids = GetSelectedLoudspeakersIds(true);
        // The group rebuilds the table while cabinets go; keep it alive.
        const QSharedPointer<SourceGroup_Abstract> group = m_sourceGroup;
        int removed = 0;
        for (const QSharedPointer<Loudspeaker>& cabinet : all)
        {
            if (!ids.contains(cabinet->GetUniqueId()))
                continue;
            group->RemoveLoudspeaker(cabinet, true);
            ++removed;
        }
        if (removed > 0)
        {
            // The new count is announced once after the loop, with the size before and after it.
            // The links are checked last, when it is settled which cabinets remain.
            group->LoudspeakerCountUpdate(all.size(), group->GetLoudspeakerCount(), true);
            group->ValidateLinking();
        }
    }
    event->accept();
}

// Takes the drop line away in every column. Delegates that are not derived from ItemDelegate draw
// none and are skipped.
void LoudspeakerTableView::ClearDropIndicator()
{
    if (!model())
        return;
    for (int column = 0; column < model()->columnCount(); ++column)
    {
        if (auto* delegate = qobject_cast<ItemDelegate*>(itemDelegateForColumn(column)))
            delegate->SetDropIndicator(-1, TrevaloTables::DropIndicatorNone);
    }
    update();
}

// Starts a drag with the data the model gives for the selected cells. The line is cleared once the
// drag returns, whether something was dropped or not.
void LoudspeakerTableView::startDrag(Qt::DropActions supportedActions)
{
    LoudspeakerTableModel* tableModel = GetLoudspeakerModel();
    if (!selectionModel() || !tableModel || selectedIndexes().isEmpty())
        return;
    QMimeData* data = tableModel->mimeData(selectedIndexes());
    if (!data)
        return;
    SourceGroupsUi::RunRowDrag(this, data, ToolkitSettings::Current().IsDayMode(), supportedActions);
    ClearDropIndicator();
}

// Finds the row a drop would go to, in model order. Rows are turned into screen positions first,
// so that above and below mean what the user sees, and the result is turned back at the end. With
// 5 reversed rows, model row 1 is screen row 3.
SourceGroupsUi::DropTarget LoudspeakerTableView::FindDropTarget(Qt::DropAction action, int draggedRow, int hoveredRow,
    int rowCount, bool reversed, const QRect& hoverRect, const QPoint& pointer)
{
    // The rule works on the rows as they are drawn; a reversed table maps
    // the on-screen target back to the model's order.
    auto onScreen = [reversed, rowCount](int row) { return reversed && row >= 0 ? rowCount - 1 - row : row; };
    const int dragged = onScreen(draggedRow);
    const int hovered = onScreen(hoveredRow);
    SourceGroupsUi::DropTarget target =
        SourceGroupsUi::FindDropTarget(action, dragged, hovered, rowCount, hoverRect, pointer);
    // A copy on the lower half of a row above the dragged one goes below
    // that row, where the line is drawn.
    if (action == Qt::CopyAction && target.edge == TrevaloTables::DropIndicatorBottom && hovered < dragged)
        ++target.row;
    if (!reversed || target.row < 0)
        return target;
    // A copy aims at a gap between rows, a move at a row. With 5 rows, screen gap 2 has two rows
    // above it, which are the last two of the model, so it is model gap 5 - 2 = 3. Screen row 3 is
    // model row 5 - 1 - 3 = 1.
    target.row = action == Qt::CopyAction ? rowCount - target.row : rowCount - 1 - target.row;
    return target;
}

// Decides while the pointer moves whether a drop is allowed, draws the line and stores the target
// row for the drop. Drags from other widgets are refused, so only data from this view's own
// startDrag is written to.
void LoudspeakerTableView::dragMoveEvent(QDragMoveEvent* event)
{
    // The base class runs first because it accepts or ignores the event by its own rules; the
    // decision below then replaces that.
    QAbstractItemView::dragMoveEvent(event);
    LoudspeakerTableModel* tableModel = GetLoudspeakerModel();
    if (!selectionModel() || !tableModel || event->source() != this || !m_sourceGroup)
    {
        event->ignore();
        return;
    }
    const Qt::DropAction action = event->dropAction();
    const QModelIndexList rows = selectionModel()->selectedRows(0);
    const int first = rows.isEmpty() ? -1 : rows.first().row();
    // Copying works for one row at a time, while several rows can be moved together.
    if (action == Qt::CopyAction && rows.size() >= 2)
    {
        event->ignore();
        return;
    }
    const QPoint pointer = event->pos();
    const QModelIndex hoverIndex = indexAt(pointer);
    // Below the last row the pointer counts as being over the last model row, with an empty
    // rectangle.
    const int hovered = hoverIndex.isValid() ? hoverIndex.row() : tableModel->rowCount() - 1;
    const QRect rect = hoverIndex.isValid() ? visualRect(hoverIndex) : QRect();
    const SourceGroupsUi::DropTarget target =
        FindDropTarget(action, first, hovered, tableModel->rowCount(), IsReversed(), rect, pointer);
    // A copy adds a cabinet and is refused when the group is full; a move keeps the count.
    bool allowed =
        action != Qt::CopyAction || m_sourceGroup->GetLoudspeakerCount() != m_sourceGroup->GetMaxLoudspeakerCount();
    if (target.row >= 0)
    {
        if (const auto* array = qobject_cast<const MainArrayController*>(m_sourceGroup.data()))
        {
            auto isSub = [tableModel](int row) {
                return tableModel->index(row, int(Column::Type))
                    .data(Qt::EditRole)
                    .toString()
                    .contains(QLatin1String("SUB"));
            };
            // Both start as true and are narrowed row by row. A selection that mixes the two kinds
            // ends with both false, which the test below refuses.
            bool allSub = true;
            bool noSub = true;
            for (const QModelIndex& index : rows)
            {
                const bool sub = isSub(index.row());
                allSub = allSub && sub;
                noSub = noSub && !sub;
            }
            const bool targetSub = isSub(target.row);
            // In a main array SUB cabinets can be dropped on SUB cabinets and the others on the
            // others. Under Beamcraft the order is fixed altogether.
            if ((!allSub && !noSub) || (allSub && !targetSub) || (noSub && targetSub) || array->IsBeamcraftEnabled())
                allowed = false;
        }
    }
    if (!allowed || m_app->GetSelectedView() != ApplicationExtended_Interface::ViewSources)
    {
        event->ignore();
        return;
    }
    // The line is set at the hovered row and not at the target row, since for copies and reversed
    // tables the target can be another row than the one under the pointer.
    for (int column = 0; column < tableModel->columnCount(); ++column)
    {
        if (auto* delegate = qobject_cast<ItemDelegate*>(itemDelegateForColumn(column)))
            delegate->SetDropIndicator(hovered, static_cast<TrevaloTables::DropIndicatorDrawing>(target.edge));
    }
    // The event hands out its data as const, but the object is the one startDrag created. Each
    // move overwrites the target, so the drop finds the latest one.
    if (auto* data = const_cast<QMimeData*>(event->mimeData()))
        data->setData(QLatin1String(LoudspeakerTableModel::MimeTypeTo), SourceGroupsUi::PackTarget(target.row));
    event->setDropAction(event->proposedAction());
    event->accept();
}
