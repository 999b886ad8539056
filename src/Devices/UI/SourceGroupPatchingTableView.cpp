/*
 * Shows the patch of one source group as a table whose editable cells hold permanently open
 * editors, and keeps those editors in step with the objects behind them. Changes arrive as signals
 * from the group, its cabinets, their amplifier channels, the channels' inputs and the amplifiers;
 * a slot then either refreshes the cells concerned or goes through RecreateTable to Rebuild, which
 * remakes rows, editors and connections. While a project is being read or cleared, RecreateTable
 * just notes the request, and RecreateSkippedTable makes up for it afterwards. Editors may be
 * opened and closed in slices, with m_rowsWithEditors marking how far down the table they reach.
 * Selection runs both ways between the table and the cabinets, with the selection model's signals
 * blocked in one direction so that the two do not chase each other.
 */
#include "Devices/UI/SourceGroupPatchingTableView.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Devices/Data/RemoteDriverQueries.h"
#include "Devices/UI/SourceGroupPatchingTableModel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Utility/UI/ComboBoxDelegate.h"
#include "Utility/UI/DecorationAligningDelegate.h"
#include "Utility/UI/IconPixmaps.h"
#include "Utility/UI/ItemDelegate.h"
#include "Utility/UI/LineEditDelegate.h"
#include "Utility/UI/LinkButtonDelegate.h"
#include "Utility/UI/RowSelection.h"

#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>

using namespace TrevaloTables;

namespace
{
// Shared by all tables of the process. Rebuild counts here; the disconnect made when a cabinet is
// about to be removed is not included.
int cabinetDisconnects = 0;

// In these two group types the input source is picked row by row in a combo box. The constructor
// uses this to choose the delegate and OpenPersistentEditorsForRow to open the editor, so both
// must keep asking the same function.
bool IsPerCabinetGroup(Trevalo::SourceGroupType type)
{
    return type == Trevalo::SourceGroupPointSource || type == Trevalo::SourceGroupAdditionalAmplifier;
}
} // namespace

int SourceGroupPatchingTableView::CabinetDisconnectCount()
{
    return cabinetDisconnects;
}

// The starting width of a column in pixels, or 0 for a number outside the table, so a caller need
// not check the range first.
int SourceGroupPatchingTableView::ColumnWidth(int column)
{
    // The position in the list is the column number, so a column added to or moved in the enum
    // needs the same change here. A list that is too short still compiles, and its missing tail
    // reads as 0. The entries 92, 78, 92 and 63 of columns 16 to 19 add up to 325 px, the width
    // that comes and goes with audio networking.
    static const int widths[PatchingColumnCount] = {
        50, 110, 65, 65, 65, 45, 45, 45, 60, 120, 90, 85, 180, 65, 55, 0, 92, 78, 92, 63, 0};
    return column >= 0 && column < PatchingColumnCount ? widths[column] : 0;
}

SourceGroupPatchingTableView::SourceGroupPatchingTableView(ApplicationExtended_Interface* application,
    QSharedPointer<SourceGroup_Abstract> sourceGroup, QWidget* parent, int editorRows)
    : TableView(/*defaultStyle=*/false, parent), m_application(application), m_firstEditorRows(editorRows)
{
    // Tab walks the table as it reads, a row's fields, then the next row
    // (the base's walk), and on through the stack's next table.
    setProperty("customStyle", QStringLiteral("tableViewKelvonPatching"));
    // The model has to be set before anything below touches the header or the selection: the
    // header has no sections to size without it, and selectionModel() is made by setModel.
    m_model = new SourceGroupPatchingTableModel(application, this);
    setModel(m_model);

    // The delegates are picked from the type of the group passed in here, and SetSourceGroup does
    // not pick them again, so one table serves groups of one type. Without a group the type counts
    // as undefined and the plain delegates are used.
    const Trevalo::SourceGroupType type = sourceGroup ? sourceGroup->GetType() : Trevalo::SourceGroupUndefined;
    const bool perCabinet = IsPerCabinetGroup(type);
    const bool additional = type == Trevalo::SourceGroupAdditionalAmplifier;
    if (type == Trevalo::SourceGroupSubArray)
    {
        setItemDelegateForColumn(
            PatchingColumnIndex, new DecorationAligningDelegate(Qt::AlignLeft | Qt::AlignTop, this));
    }
    else
    {
        setItemDelegateForColumn(PatchingColumnIndex, new ItemDelegate(application, this));
    }
    for (int column : {PatchingColumnLevel, PatchingColumnDelay, PatchingColumnSwitch1, PatchingColumnSwitch2,
             PatchingColumnSwitch3, PatchingColumnInputMode, PatchingColumnMatrixonRemId})
        setItemDelegateForColumn(column, new ItemDelegate(application, this));
    // The cast gives both branches of the conditional a common type; two unrelated delegate
    // pointers would not compile. The setup and type cells are combo boxes in an additional
    // amplifier group, which matches the extra columns OpenPersistentEditorsForRow opens for it.
    for (int column : {PatchingColumnType, PatchingColumnSetup})
        setItemDelegateForColumn(column,
            additional ? static_cast<QAbstractItemDelegate*>(new ComboBoxDelegate(application, this))
                       : new ItemDelegate(application, this));
    auto* link = new LinkButtonDelegate(application, this);
    // Shared by every table: each made its own from the SVG files.
    link->SetIcons(IconPixmaps::Icon(QStringLiteral(":/Resources/kelvonLink_day.svg"),
                       QStringLiteral(":/Resources/kelvonLinkDisabled_day.svg")),
        IconPixmaps::Icon(
            QStringLiteral(":/Resources/kelvonLink.svg"), QStringLiteral(":/Resources/kelvonLinkDisabled.svg")));
    setItemDelegateForColumn(PatchingColumnLink, link);
    setItemDelegateForColumn(PatchingColumnChannelName, new LineEditDelegate(application, this));
    setItemDelegateForColumn(PatchingColumnRemId, new LineEditDelegate(application, this));
    setItemDelegateForColumn(PatchingColumnInputSource,
        perCabinet ? static_cast<QAbstractItemDelegate*>(new ComboBoxDelegate(application, this))
                   : new ItemDelegate(application, this));
    for (int column : {PatchingColumnOutputMode, PatchingColumnOutputChannel, PatchingColumnBridgeon,
             PatchingColumnBridgeonOutput, PatchingColumnMatrixon, PatchingColumnMatrixonOutput})
        setItemDelegateForColumn(column, new ComboBoxDelegate(application, this));

    for (int column = 0; column < PatchingColumnCount; ++column)
    {
        horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        horizontalHeader()->resizeSection(column, ColumnWidth(column));
    }
    // A starting state. UpdateColumnVisibility and FitStretchingColumn later decide whether this
    // column or the filler takes the spare width, and whether it stretches at all.
    horizontalHeader()->setSectionResizeMode(PatchingColumnMatrixonRemId, QHeaderView::Stretch);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Scrolled sideways by the stack's bar, pixel by pixel as its header.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A hidden bar still holds the scroll position and range, which is why updateGeometries goes
    // on setting the range of the horizontal one.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // The rows follow the order the group gives, and a change of order comes back through the
    // group's signals, so nothing may be dragged or dropped here.
    setDragEnabled(false);
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setDropIndicatorShown(false);
    setDragDropOverwriteMode(false);
    verticalHeader()->setSectionsMovable(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);

    // This builds the table while m_firstEditorRows still has the caller's limit and before the
    // selection signal is connected; Rebuild calls OnTableSelectionChanged itself. If the project
    // is being read at this moment the build is only noted, and the one that makes up for it opens
    // every row, as the limit is -1 by then.
    SetSourceGroup(sourceGroup);
    // Later rebuilds open every row's editors.
    m_firstEditorRows = -1;

    // Bound to the selection model that setModel made above. Setting another model later would
    // bring a new selection model, and this connection would stay with the old one.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &SourceGroupPatchingTableView::OnTableSelectionChanged);
    // The model has no access to the editors, so what a cell edit entails for other cells is asked
    // of the table through these signals.
    connect(m_model, &SourceGroupPatchingTableModel::EditorUpdateNecessary, this,
        &SourceGroupPatchingTableView::OnEditorUpdateNecessary);
    connect(m_model, &SourceGroupPatchingTableModel::BridgeonOutputUpdateNecessary, this,
        &SourceGroupPatchingTableView::OnBridgeonOutputsUpdateRequested);
    connect(m_model, &SourceGroupPatchingTableModel::MatrixonOutputUpdateNecessary, this,
        &SourceGroupPatchingTableView::OnMatrixonOutputsUpdateRequested);
    connect(m_model, &SourceGroupPatchingTableModel::ConnectChannelsNecessary, this,
        &SourceGroupPatchingTableView::OnChannelConnectionRequested);
    connect(m_model, &SourceGroupPatchingTableModel::UnassignmentNecessary, this,
        &SourceGroupPatchingTableView::OnChannelDisconnectRequested);
    // Each step of the way from the application to its managers may be null. The table then works
    // without the signals of the missing part.
    Project_Interface* project = application ? application->GetProject() : nullptr;
    // These connections are made once in the table's life and so need no Qt::UniqueConnection,
    // unlike those in the ConnectSignals methods, which run again on each Rebuild.
    if (DevicesManager* devices = project ? project->GetDevicesManager() : nullptr)
    {
        if (IoChannelConnectorsManager* connectors = devices->GetIoChannelConnectorsManager())
            connect(connectors, &IoChannelConnectorsManager::AutoPatchingFinished, this,
                &SourceGroupPatchingTableView::OnTableRecreationNecessary);
        if (AudioNetworkDevicesManager* network = devices->GetAudioNetworkDevicesManager())
        {
            connect(network, &AudioNetworkDevicesManager::AudioNetworkDevicesChanged, this,
                &SourceGroupPatchingTableView::OnTableRecreationNecessary);
            connect(network, &AudioNetworkDevicesManager::AudioNetworkDeviceAboutToBeRemoved, this,
                &SourceGroupPatchingTableView::OnTableRecreationNecessary);
            connect(network, &AudioNetworkDevicesManager::AudioNetworkDeviceNameChanged, this,
                &SourceGroupPatchingTableView::OnTableRecreationNecessary);
        }
    }
    if (project && project->GetProjectServiceProvider())
    {
        if (ProjectSettings* settings = project->GetProjectServiceProvider()->GetProjectSettings().data())
            connect(settings, &ProjectSettings::AudioNetworkingEnabledChanged, this,
                &SourceGroupPatchingTableView::OnTableRecreationNecessary);
    }
    if (ApplicationSignals* object = application ? application->GetSignals() : nullptr)
        connect(object, &ApplicationSignals::ApplicationReset, this,
            &SourceGroupPatchingTableView::OnTableRecreationNecessary);
}

SourceGroupPatchingTableModel* SourceGroupPatchingTableView::GetModel() const
{
    return m_model;
}

// Also serves as the null check: the methods that ask it go on to use m_sourceGroup without
// testing it again. A group of unused channels exists but gets no rows from Rebuild and no
// editors.
bool SourceGroupPatchingTableView::IsShownGroup() const
{
    return m_sourceGroup && m_sourceGroup->GetType() != Trevalo::SourceGroupUnusedChannels;
}

// Without an application no project counts as being built, and rebuilds run at once. While this is
// true, RecreateTable puts rebuilds off and UpdateEditorData ignores refreshes made outside a
// rebuild.
bool SourceGroupPatchingTableView::IsProjectBeingBuilt() const
{
    if (!m_application)
        return false;
    const ApplicationExtended_Interface::OperatingState state = m_application->GetOperatingState();
    return state == ApplicationExtended_Interface::OperatingStateReadingProjectFile
        || state == ApplicationExtended_Interface::OperatingStateReadingProjectContent
        || state == ApplicationExtended_Interface::OperatingStateClearingProject;
}

// Rebuild inserts its rows from this list, so right after it the cabinet at index i is the cabinet
// of row i.
QList<QSharedPointer<Loudspeaker>> SourceGroupPatchingTableView::RowCabinets() const
{
    return SourceGroupPatchingTableModel::RowOrder(m_sourceGroup.data());
}

// The amplifier is compared by address and not read. A null amplifier or a group not shown gives
// an empty list, and a cabinet without a channel is left out, so callers can loop over the result
// without further checks.
QList<QSharedPointer<Loudspeaker>> SourceGroupPatchingTableView::CabinetsOfAmplifier(Amplifier* amplifier) const
{
    QList<QSharedPointer<Loudspeaker>> cabinets;
    if (!amplifier || !IsShownGroup())
        return cabinets;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_sourceGroup->GetAllLoudspeakers(true, false))
    {
        AmplifierOutputChannel* channel = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr;
        if (channel && channel->GetAmplifier() == amplifier)
            cabinets.append(cabinet);
    }
    return cabinets;
}

// A null cabinet gives -1, which UpdateEditorData ignores. That lets the slots pass on the result
// of a qobject_cast unchecked.
int SourceGroupPatchingTableView::RowOf(const Loudspeaker* cabinet) const
{
    return cabinet ? m_model->GetRowOfUniqueId(cabinet->GetUniqueId()) : -1;
}

void SourceGroupPatchingTableView::SetSourceGroup(QSharedPointer<SourceGroup_Abstract> group)
{
    // The old group is let go before the new one is taken, so the order also holds when the same
    // group is set again. RecreateTable comes last because it reads m_sourceGroup.
    if (m_sourceGroup)
        DisconnectSignals(m_sourceGroup.data());
    m_sourceGroup = group;
    if (m_sourceGroup)
        ConnectSignals(m_sourceGroup.data());
    RecreateTable();
}

// Shows either the network columns or the filler, never both. Missing settings count as networking
// switched off.
void SourceGroupPatchingTableView::UpdateColumnVisibility()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    const ProjectSettings* settings = project && project->GetProjectServiceProvider()
        ? project->GetProjectServiceProvider()->GetProjectSettings().data()
        : nullptr;
    const bool networking = settings && settings->IsAudioNetworkingEnabled();
    // The column to hide no longer stretches before it hides: a stretching
    // section hidden while the table is not shown kept its width in the
    // columns' places, and the shown ones lay that much to the right of
    // their header until the table was made anew.
    horizontalHeader()->setSectionResizeMode(
        networking ? PatchingColumnFiller : PatchingColumnMatrixonRemId, QHeaderView::Fixed);
    // Relies on the network columns standing next to each other in the enum, from
    // PatchingColumnBridgeon to PatchingColumnMatrixonRemId; a column put between them would be
    // hidden along with them.
    for (int column = PatchingColumnBridgeon; column <= PatchingColumnMatrixonRemId; ++column)
        setColumnHidden(column, !networking);
    setColumnHidden(PatchingColumnFiller, networking);
    // Has to come after the columns are hidden or shown: it tells from the hidden filler which
    // column is to stretch, and adds up the columns that are visible.
    FitStretchingColumn();
}

// Gives the spare width to the last flexible column, or pins that column at its least width when
// the viewport is too narrow. Say the least table width is 1300, the frame takes 2 and the other
// columns 1145: the least is 153. A viewport of 1400 leaves 255, so the column stretches; one of
// 1200 leaves 55, so it is fixed at 153 and 98 px have to be scrolled.
void SourceGroupPatchingTableView::FitStretchingColumn()
{
    // The filler stands in for the network columns while they are hidden.
    const bool networking = isColumnHidden(PatchingColumnFiller);
    const int stretching = networking ? PatchingColumnMatrixonRemId : PatchingColumnFiller;
    QHeaderView* header = horizontalHeader();
    int others = 0;
    for (int column = 0; column < PatchingColumnCount; ++column)
    {
        // The stretching column is left out because its present width is a result of this method,
        // not an input to it.
        if (column != stretching && !isColumnHidden(column))
            others += header->sectionSize(column);
    }
    // At the least width the column had what the table's least width left
    // it; a narrower table keeps that much and scrolls.
    const int least =
        (networking ? MinimumWidthWithNetwork : MinimumWidthWithoutNetwork) - (width() - viewport()->width()) - others;
    const QHeaderView::ResizeMode mode =
        viewport()->width() - others >= least ? QHeaderView::Stretch : QHeaderView::Fixed;
    // Set only when it differs, as the call makes the header lay out its sections again and this
    // method runs on each resize.
    if (header->sectionResizeMode(stretching) != mode)
        header->setSectionResizeMode(stretching, mode);
    // The least width turns negative once the other columns alone exceed the table's least width;
    // a section cannot be narrower than 0.
    if (mode == QHeaderView::Fixed && header->sectionSize(stretching) != qMax(least, 0))
        header->resizeSection(stretching, qMax(least, 0));
}

void SourceGroupPatchingTableView::updateGeometries()
{
    // The base goes first, since it sets the scroll range from the header's length and would
    // overwrite the range set below.
    TableView::updateGeometries();
    // As far as the shown columns go: the header's length still held the
    // network columns hidden after a rebuild (1 550 px of 1 225).
    int columns = 0;
    // The two figures above differ by 325 px, which is the width of the four network columns in
    // ColumnWidth. Adding up the visible columns leaves them out whatever length the header
    // reports.
    for (int column = 0; column < PatchingColumnCount; ++column)
        columns += isColumnHidden(column) ? 0 : columnWidth(column);
    // With 1225 px of columns, a viewport of 1000 gives a range of 0 to 225. A viewport wider than
    // the columns would give a negative end, so the range stops at 0 and the table does not
    // scroll.
    horizontalScrollBar()->setRange(0, qMax(columns - viewport()->width(), 0));
}

void SourceGroupPatchingTableView::resizeEvent(QResizeEvent* event)
{
    TableView::resizeEvent(event);
    // Whether the column stretches or keeps its least width depends on the viewport's width, so it
    // is decided anew after the base has handled the resize.
    FitStretchingColumn();
}

// Requests made while the project is being built fold into one flag, so a hundred signals during
// loading lead to one rebuild later instead of a hundred on half-read data.
void SourceGroupPatchingTableView::RecreateTable()
{
    if (IsProjectBeingBuilt())
        m_rebuildSkipped = true;
    else
        Rebuild();
}

// Does nothing if no request was put off, so it can be called without asking first. It does not
// look at the operating state itself: call it when the group and its cabinets are in place.
void SourceGroupPatchingTableView::RecreateSkippedTable()
{
    if (m_rebuildSkipped)
        Rebuild();
}

// Remakes the table from nothing. The order matters: remember the selection, close the editors,
// empty the model, insert the rows, drop old connections, open editors, connect, then restore the
// selection. A group without cabinets ends with no editors and no selection to restore.
void SourceGroupPatchingTableView::Rebuild()
{
    m_rebuildSkipped = false;
    // Lets UpdateEditorData through even if the project still counts as being built, so the
    // editors opened here get their contents. The rollback puts back the former value on leaving,
    // which also keeps nested use correct.
    const QScopedValueRollback<bool> rebuilding(m_rebuilding, true);
    // Taken before the model is reset, because the selection does not outlive the rows. Row
    // numbers are kept rather than cabinets, as the cabinets may have been exchanged.
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedRows(0) : QModelIndexList();
    QList<int> selectedRows;
    for (const QModelIndex& index : selected)
        selectedRows.append(index.row());
    // Done while the old rows still exist: once the model is reset, index() has no valid index for
    // them and their editors could not be addressed.
    for (int row = 0; row < m_model->rowCount(); ++row)
        ClosePersistentEditorsForRow(row);
    // Back to 0 by hand, since OpenEditorsOfRows can raise this mark but not lower it.
    m_rowsWithEditors = 0;
    m_model->Reset();
    m_model->SetSourceGroup(m_sourceGroup);
    if (IsShownGroup())
    {
        const QList<QSharedPointer<Loudspeaker>> cabinets = RowCabinets();
        if (!cabinets.isEmpty())
        {
            UpdateColumnVisibility();
            for (int i = 0; i < cabinets.size(); ++i)
            {
                // Each row goes in at the end, which keeps row numbers and list positions equal.
                // The key is the unique id as decimal text.
                m_model->InsertRow(i, QString::number(cabinets.at(i)->GetUniqueId()));
                // A table's first build has nothing to drop: each drop
                // walks the cabinet's connections and, for its amplifier,
                // every row's cabinet.
                if (m_cabinetsConnected)
                {
                    ++cabinetDisconnects;
                    DisconnectSignals(cabinets.at(i).data());
                }
            }
            // A limit of -1 opens all rows; otherwise the first few open here and
            // OpenEditorsOfNextRows carries on from there. The cabinets are connected only
            // afterwards, so their signals do not run the slots while the editors of a first build
            // are being filled.
            OpenEditorsOfRows(0, m_firstEditorRows < 0 ? cabinets.size() : m_firstEditorRows);
            // A loop of its own, after the last drop. Linked cabinets share a channel, and
            // DisconnectSignals clears a channel's connections outright: connecting and dropping
            // in one loop would let a later row take away what an earlier row had just connected.
            for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
                ConnectSignals(cabinet.data());
            m_cabinetsConnected = true;
            // With nothing selected before, or more rows selected than there are cabinets now, the
            // old row numbers say nothing useful and the first cabinet is selected.
            if (selectedRows.isEmpty() || selectedRows.size() > cabinets.size())
            {
                SelectRowsOfLoudspeakers({cabinets.first()});
            }
            else
            {
                for (int row : selectedRows)
                {
                    // A remembered row past the new end is passed over: row 5 is dropped when 4
                    // cabinets are left. Should no row remain selected, OnTableSelectionChanged
                    // falls back to the first cabinet.
                    if (row < cabinets.size())
                        SelectRowsOfLoudspeakers({cabinets.at(row)});
                }
            }
            // Called by hand because SelectRowsOfLoudspeakers blocks the selection model's
            // signals; without it the cabinets would not learn which of them are selected.
            OnTableSelectionChanged();
            ClearAllLineEditorsSelection();
        }
    }
    // A group that is not shown has no editors to open, so any rows it has count as done and no
    // slice is spent on them.
    m_rowsWithEditors = qMax(m_rowsWithEditors, IsShownGroup() ? 0 : m_model->rowCount());
    FixHeight();
}

int SourceGroupPatchingTableView::RowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

// Opens the editors of the rows from the first number up to, but not including, the second, then
// fills them. Rows outside the range keep their editors as they are.
void SourceGroupPatchingTableView::OpenEditorsOfRows(int from, int to)
{
    const QList<QSharedPointer<Loudspeaker>> all = RowCabinets();
    // The end is cut to what exists on both sides, the group's cabinets and the model's rows. With
    // 10 rows, a call for 8 to 16 opens rows 8 and 9, and one starting at 10 returns at once.
    to = qMin(to, qMin(all.size(), m_model->rowCount()));
    if (from >= to)
        return;
    const QList<QSharedPointer<Loudspeaker>> cabinets = all.mid(from, to - from);
    // The rows of a batch mostly share a model and a speaker: their output
    // modes are read from the driver database once, which does not change
    // within the batch.
    const RemoteDriverQueries::ReadMemo driverReads;
    // A linked row gets just its link button, which is why the state of each cabinet is passed
    // along.
    for (int i = from; i < to; ++i)
        OpenPersistentEditorsForRow(i, all.at(i)->IsLinked());
    m_rowsWithEditors = qMax(m_rowsWithEditors, to);
    // These run after the whole batch has its editors, since they work on the open editors, and
    // they get the batch's cabinets alone, so rows opened earlier are not filled again with each
    // slice.
    UpdateOutputModes(cabinets);
    UpdateOutputChannels(cabinets);
    if (m_sourceGroup->GetType() == Trevalo::SourceGroupAdditionalAmplifier)
        UpdateLoudspeakerSetups(cabinets);
    UpdateInputSources(cabinets);
    UpdateBridgeons(cabinets);
    UpdateBridgeonOutputs(cabinets);
    UpdateMatrixons(cabinets);
    UpdateMatrixonOutputs(cabinets);
}

// Carries on where the last slice ended. With 30 rows, 8 of them open and a count of 10, rows 8 to
// 17 open and the mark moves to 18; the call after next opens rows 28 and 29 and stops there.
void SourceGroupPatchingTableView::OpenEditorsOfNextRows(int count)
{
    if (!HasRowsWithoutEditors() || count <= 0)
        return;
    const QScopedValueRollback<bool> rebuilding(m_rebuilding, true);
    OpenEditorsOfRows(m_rowsWithEditors, m_rowsWithEditors + count);
    ClearAllLineEditorsSelection();
}

// Closes editors from the bottom up, at most count rows per call, and returns false once there was
// nothing left, so a caller can repeat it until then. From a mark of 18 with a count of 10, the
// first call closes rows 17 down to 8, the second rows 7 down to 0, and the third returns false.
bool SourceGroupPatchingTableView::CloseEditorsOfLastRows(int count)
{
    // The model may have lost rows since the mark was set; an index beyond its end would be
    // invalid.
    m_rowsWithEditors = qMin(m_rowsWithEditors, m_model->rowCount());
    if (m_rowsWithEditors == 0)
        return false;
    for (; m_rowsWithEditors > 0 && count > 0; --count)
        ClosePersistentEditorsForRow(--m_rowsWithEditors);
    // Editors opened out of turn (a link that became allowed) go with the
    // last slice.
    if (m_rowsWithEditors == 0)
    {
        for (int row = 0; row < m_model->rowCount(); ++row)
            ClosePersistentEditorsForRow(row);
    }
    return true;
}

void SourceGroupPatchingTableView::FixHeight()
{
    // Sized to its rows: the host's scroll area scrolls, never the table.
    const int rows = m_model->rowCount();
    // Row 0 stands for all rows, so the result is right only while they share one height. Twelve
    // rows of 24 px in a frame of 1 px give 12 * 24 + 2 = 290; an empty table keeps its frame
    // alone.
    const int height0 = rows > 0 ? rowHeight(0) : 0;
    const int height = rows * height0 + 2 * frameWidth();
    setMinimumHeight(height);
    setMaximumHeight(height);
}

void SourceGroupPatchingTableView::OpenPersistentEditorsForRow(int row, bool linked)
{
    if (!IsShownGroup())
        return;
    // Comes before the test for a linked row, because the link button is what a linked cabinet is
    // unlinked with.
    if (IsLinkingAllowed(row))
        openPersistentEditor(m_model->index(row, PatchingColumnLink));
    if (linked)
        return;
    const Trevalo::SourceGroupType type = m_sourceGroup->GetType();
    QList<int> columns{
        PatchingColumnChannelName, PatchingColumnOutputMode, PatchingColumnOutputChannel, PatchingColumnRemId};
    if (type == Trevalo::SourceGroupAdditionalAmplifier)
        columns << PatchingColumnType << PatchingColumnSetup;
    if (IsPerCabinetGroup(type))
        columns << PatchingColumnInputSource;
    if (SourceGroupPatchingTableModel::IsAudioNetworkingEditingAlowed(m_sourceGroup, row))
        columns << PatchingColumnBridgeon << PatchingColumnBridgeonOutput << PatchingColumnMatrixon
                << PatchingColumnMatrixonOutput;
    for (int column : columns)
        openPersistentEditor(m_model->index(row, column));
}

void SourceGroupPatchingTableView::ClosePersistentEditorsForRow(int row)
{
    // Goes through all columns instead of working out which ones were opened: the linked state or
    // the group's rules may have changed since. Closing a cell without an editor has no effect.
    for (int column = 0; column < PatchingColumnCount; ++column)
        closePersistentEditor(m_model->index(row, column));
}

// The gate for single refreshes. It drops rows outside the model, such as the -1 of RowOf, and
// refreshes that arrive while a project is being built, unless they belong to a rebuild or a slice
// of editors.
void SourceGroupPatchingTableView::UpdateEditorData(int row, LoudspeakerPatchingColumn column)
{
    if (row < 0 || row >= m_model->rowCount() || (IsProjectBeingBuilt() && !m_rebuilding))
        return;
    TableView::UpdateEditorData(row, column);
}

// Linked cabinets share a channel, so one channel can stand in several rows, and the search goes
// on after the first match.
void SourceGroupPatchingTableView::UpdateEditorData(AmplifierOutputChannel* channel, LoudspeakerPatchingColumn column)
{
    if (!channel || !IsShownGroup())
        return;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_sourceGroup->GetAllLoudspeakers(true, true))
    {
        if (cabinet && cabinet->GetAmplifierOutputChannel() == channel)
            UpdateEditorData(RowOf(cabinet.data()), column);
    }
}

void SourceGroupPatchingTableView::UpdateEditorData(Amplifier* amplifier, LoudspeakerPatchingColumn column)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : CabinetsOfAmplifier(amplifier))
        UpdateEditorData(RowOf(cabinet.data()), column);
}

bool SourceGroupPatchingTableView::IsAmplifierInUse(Amplifier* amplifier) const
{
    return !CabinetsOfAmplifier(amplifier).isEmpty();
}

// Null when the column's delegate keeps no persistent editors, when the cell has none open or when
// its editor is no combo box, so the result needs a check before use.
QComboBox* SourceGroupPatchingTableView::GetComboBoxForIndex(const QModelIndex& index) const
{
    auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(itemDelegateForColumn(index.column()));
    return delegate ? qobject_cast<QComboBox*>(delegate->GetEditorAt(index)) : nullptr;
}

QList<quint64> SourceGroupPatchingTableView::GetSelectedLoudspeakersIds() const
{
    QList<quint64> ids;
    if (!selectionModel())
        return ids;
    // selectedRows lists a row only if all its columns are selected, which the SelectRows
    // behaviour set in the constructor sees to.
    for (const QModelIndex& index : selectionModel()->selectedRows(0))
        ids.append(m_model->GetUniqueIdOfRow(index.row()));
    return ids;
}

void SourceGroupPatchingTableView::SelectRowsOfLoudspeakers(const QList<QSharedPointer<Loudspeaker>>& cabinets) const
{
    if (selectionMode() == QAbstractItemView::NoSelection || !selectionModel() || cabinets.isEmpty()
        || !cabinets.first())
        return;
    // Without the blocker, a selection taken over from the cabinets would come back through
    // OnTableSelectionChanged and be written to them again. A caller whose selection the cabinets
    // do not know yet has to call that slot itself.
    const QSignalBlocker blocker(selectionModel());
    QList<int> rows;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        rows << RowOf(cabinet.data());
    RowSelection::Show(selectionModel(), rows, -1);
}

void SourceGroupPatchingTableView::OnTableSelectionChanged()
{
    if (!IsShownGroup())
        return;
    QList<quint64> ids = GetSelectedLoudspeakersIds();
    const QList<QSharedPointer<Loudspeaker>> cabinets = RowCabinets();
    if (ids.isEmpty() && !cabinets.isEmpty())
    {
        // The selection never stays empty: the first cabinet takes it.
        SelectRowsOfLoudspeakers({cabinets.first()});
        ids = GetSelectedLoudspeakersIds();
    }
    // Each cabinet is told its state, not only the selected ones, so that a row just deselected
    // loses its mark too.
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        cabinet->SetSelected(ApplicationExtended_Interface::ViewDevices, ids.contains(cabinet->GetUniqueId()));
}

// The way from the cabinets to the table, opposite to OnTableSelectionChanged. If no cabinet is
// selected, SelectRowsOfLoudspeakers returns on the empty list and the table keeps the row it has.
void SourceGroupPatchingTableView::OnSourceGroupSelectionChanged()
{
    if (!IsShownGroup())
        return;
    QList<QSharedPointer<Loudspeaker>> selected;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_sourceGroup->GetAllLoudspeakers(false, false))
    {
        if (cabinet && cabinet->IsSelected(ApplicationExtended_Interface::ViewDevices))
            selected.append(cabinet);
    }
    SelectRowsOfLoudspeakers(selected);
}

void SourceGroupPatchingTableView::ClearAllLineEditorsSelection() const
{
    for (int column : {PatchingColumnChannelName, PatchingColumnRemId})
    {
        auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(itemDelegateForColumn(column));
        if (!delegate)
            continue;
        for (QWidget* editor : delegate->GetEditors())
        {
            if (auto* line = qobject_cast<QLineEdit*>(editor))
                line->deselect();
        }
    }
}

// --- signal wiring --------------------------------------------------------
// Channels and amplifiers are shared by the cabinets linked to them and by
// neighbouring cabinets: every connection is unique, so a rebuild or a
// second cabinet on the same amplifier never calls a slot twice.

void SourceGroupPatchingTableView::ConnectSignals(SourceGroup_Abstract* group)
{
    if (!group)
        return;
    // Qt::UniqueConnection works for member functions but not for lambdas, so the targets here
    // have to stay named slots.
    const auto unique = Qt::UniqueConnection;
    connect(group, &SourceGroup_Abstract::LoudspeakerCountChanged, this,
        &SourceGroupPatchingTableView::OnTableRecreationNecessary, unique);
    connect(
        group, &SourceGroup_Abstract::Reset, this, &SourceGroupPatchingTableView::OnTableRecreationNecessary, unique);
    connect(group, &SourceGroup_Abstract::LoudspeakerMoved, this,
        &SourceGroupPatchingTableView::OnSourceGroupLoudspeakerMoved, unique);
    connect(group, &SourceGroup_Abstract::LoudspeakerOrderChanged, this,
        &SourceGroupPatchingTableView::OnTableRecreationNecessary, unique);
    connect(group, &SourceGroup_Abstract::SelectionChanged, this,
        &SourceGroupPatchingTableView::OnSourceGroupSelectionChanged, unique);
    connect(group, &SourceGroup_Abstract::AmplifierTypeChanged, this,
        &SourceGroupPatchingTableView::OnAmplifierTypeChanged, unique);
    connect(group, &SourceGroup_Abstract::FunctionGroupChanged, this,
        &SourceGroupPatchingTableView::OnSourceGroupFunctionGroupChanged, unique);
    connect(group, &SourceGroup_Abstract::LinkModeChanged, this,
        &SourceGroupPatchingTableView::OnTableRecreationNecessary, unique);
    connect(group, &SourceGroup_Abstract::LoudspeakerAboutToBeRemoved, this,
        &SourceGroupPatchingTableView::OnLoudspeakerAboutToBeRemoved, unique);
    connect(group, &SourceGroup_Abstract::LoudspeakerSeriesChanged, this,
        &SourceGroupPatchingTableView::OnSourceGroupSeriesChanged, unique);
    if (auto* array = dynamic_cast<MainArrayController*>(group))
        connect(array, &MainArrayController::BeamcraftEnabledChanged, this,
            &SourceGroupPatchingTableView::OnTableRecreationNecessary, unique);
}

void SourceGroupPatchingTableView::DisconnectSignals(SourceGroup_Abstract* group)
{
    if (!group)
        return;
    // Ends all connections from the group to this table, whatever the signal; those to other
    // receivers stay.
    disconnect(group, nullptr, this, nullptr);
}

void SourceGroupPatchingTableView::ConnectSignals(Loudspeaker* cabinet) const
{
    if (!cabinet)
        return;
    const auto unique = Qt::UniqueConnection;
    // The method is const for its callers, but connect needs a receiver that is not.
    auto* self = const_cast<SourceGroupPatchingTableView*>(this);
    connect(cabinet, &Loudspeaker::LoudspeakerTypeChanged, self,
        &SourceGroupPatchingTableView::OnLoudspeakerTypeChanged, unique);
    connect(cabinet, &Loudspeaker::DescriptorChanged, self, &SourceGroupPatchingTableView::OnLoudspeakerTypeChanged,
        unique);
    connect(cabinet, &Loudspeaker::CabinetsPerSubArrayPositionChanged, self,
        &SourceGroupPatchingTableView::OnTableRecreationNecessary, unique);
    connect(
        cabinet, &Loudspeaker::DelayChanged, self, &SourceGroupPatchingTableView::OnLoudspeakerDelayChanged, unique);
    connect(cabinet, &Loudspeaker::LoudspeakerSetupChanged, self,
        &SourceGroupPatchingTableView::OnLoudspeakerSetupChanged, unique);
    connect(
        cabinet, &Loudspeaker::LevelChanged, self, &SourceGroupPatchingTableView::OnLoudspeakerLevelChanged, unique);
    connect(
        cabinet, &Loudspeaker::SwitchChanged, self, &SourceGroupPatchingTableView::OnLoudspeakerSwitchChanged, unique);
    connect(
        cabinet, &Loudspeaker::LinkedChanged, self, &SourceGroupPatchingTableView::OnLoudspeakerLinkedChanged, unique);
    connect(cabinet, &Loudspeaker::LinkableChanged, self, &SourceGroupPatchingTableView::OnLoudspeakerLinkableChanged,
        unique);
    connect(cabinet, &Loudspeaker::AmplifierChannelChanged, self,
        &SourceGroupPatchingTableView::OnLoudspeakerAmplifierChannelChanged, unique);
    // Goes on down the chain: the channel connects its inputs and its amplifier. A cabinet without
    // a channel ends the chain there.
    ConnectSignals(cabinet->GetAmplifierOutputChannel());
}

void SourceGroupPatchingTableView::DisconnectSignals(Loudspeaker* cabinet) const
{
    if (!cabinet)
        return;
    disconnect(cabinet, nullptr, this, nullptr);
    DisconnectSignals(cabinet->GetAmplifierOutputChannel());
}

void SourceGroupPatchingTableView::ConnectSignals(AmplifierOutputChannel* channel) const
{
    if (!channel)
        return;
    const auto unique = Qt::UniqueConnection;
    auto* self = const_cast<SourceGroupPatchingTableView*>(this);
    connect(channel, &AmplifierOutputChannel::AmplifierChanged, self,
        &SourceGroupPatchingTableView::OnAmplifierChannelAmplifierChanged, unique);
    connect(channel, &AmplifierOutputChannel::NameChanged, self,
        &SourceGroupPatchingTableView::OnAmplifierChannelNameChanged, unique);
    connect(channel, &AmplifierOutputChannel::RemoteAddressChanged, self,
        &SourceGroupPatchingTableView::OnAmplifierChannelRemIdChanged, unique);
    connect(channel, &AmplifierOutputChannel::ChannelChanged, self,
        &SourceGroupPatchingTableView::OnAmplifierChannelChannelChanged, unique);
    connect(channel, &AmplifierOutputChannel::InputSourceChanged, self,
        &SourceGroupPatchingTableView::OnInputSettingsChanged, unique);
    ConnectSignals(channel->GetAmplifier());
    for (AmplifierInputChannel* input : channel->GetAmplifierInputChannels())
    {
        if (input)
            connect(input, &IoChannel::ConnectionChanged, self,
                &SourceGroupPatchingTableView::OnAmplifierInputChannelChannelChanged, unique);
    }
}

void SourceGroupPatchingTableView::DisconnectSignals(AmplifierOutputChannel* channel) const
{
    if (!channel)
        return;
    disconnect(channel, nullptr, this, nullptr);
    // Other rows may be on the same amplifier, so its connections go only when no cabinet of the
    // group is on it any more. A cabinet that still holds its channel counts too, even the one
    // being disconnected.
    if (!IsAmplifierInUse(channel->GetAmplifier()))
        DisconnectSignals(channel->GetAmplifier());
    for (AmplifierInputChannel* input : channel->GetAmplifierInputChannels())
    {
        if (input)
            disconnect(input, nullptr, this, nullptr);
    }
}

void SourceGroupPatchingTableView::ConnectSignals(Amplifier* amplifier) const
{
    if (!amplifier)
        return;
    const auto unique = Qt::UniqueConnection;
    auto* self = const_cast<SourceGroupPatchingTableView*>(this);
    connect(amplifier, &Device_Abstract::DeviceModelChanged, self,
        &SourceGroupPatchingTableView::OnAmplifierTypeChanged, unique);
    connect(
        amplifier, &Amplifier::InputTypeChanged, self, &SourceGroupPatchingTableView::OnInputSettingsChanged, unique);
    connect(amplifier, &Amplifier::OutputModeChanged, self, &SourceGroupPatchingTableView::OnOutputModeChanged, unique);
}

void SourceGroupPatchingTableView::DisconnectSignals(Amplifier* amplifier) const
{
    if (amplifier)
        disconnect(amplifier, nullptr, this, nullptr);
}

// --- slots ----------------------------------------------------------------

void SourceGroupPatchingTableView::OnTableRecreationNecessary()
{
    RecreateTable();
}

void SourceGroupPatchingTableView::OnEditorUpdateNecessary(Loudspeaker* loudspeaker, LoudspeakerPatchingColumn column)
{
    if (loudspeaker)
        UpdateEditorData(RowOf(loudspeaker), column);
}

void SourceGroupPatchingTableView::OnBridgeonOutputsUpdateRequested(QList<QSharedPointer<Loudspeaker>> loudspeakers)
{
    UpdateBridgeonOutputs(loudspeakers);
}

void SourceGroupPatchingTableView::OnMatrixonOutputsUpdateRequested(QList<QSharedPointer<Loudspeaker>> loudspeakers)
{
    UpdateMatrixonOutputs(loudspeakers);
}

void SourceGroupPatchingTableView::OnChannelConnectionRequested(int row)
{
    ConnectChannels(row);
}

void SourceGroupPatchingTableView::OnChannelDisconnectRequested(QModelIndex index)
{
    DisconnectChannels(index);
}

void SourceGroupPatchingTableView::OnSourceGroupLoudspeakerMoved(int fromIndex, int toIndex)
{
    // The group's indices are used as row numbers directly. One moved cabinet shifts a row in the
    // model, while a changed order as a whole comes as LoudspeakerOrderChanged and rebuilds the
    // table.
    m_model->moveRow(QModelIndex(), fromIndex, QModelIndex(), toIndex);
}

void SourceGroupPatchingTableView::OnSourceGroupSeriesChanged()
{
    // Cleared first so that Rebuild does not carry the old row numbers over to the new series; the
    // selection then falls to the first cabinet.
    if (selectionModel())
        selectionModel()->clearSelection();
    RecreateTable();
}

void SourceGroupPatchingTableView::OnSourceGroupFunctionGroupChanged()
{
    // In the other group types the input source cell is no combo box, so there is no list to fill
    // again.
    if (IsShownGroup() && IsPerCabinetGroup(m_sourceGroup->GetType()))
        UpdateInputSources(m_sourceGroup->GetAllLoudspeakers(true, false));
}

void SourceGroupPatchingTableView::OnLoudspeakerAboutToBeRemoved(QSharedPointer<Loudspeaker> loudspeaker)
{
    // Has to run while the cabinet still holds its channel, since the channel and the amplifier
    // are reached through it.
    DisconnectSignals(loudspeaker.data());
}

void SourceGroupPatchingTableView::OnLoudspeakerAmplifierChannelChanged(
    AmplifierOutputChannel* oldChannel, AmplifierOutputChannel* newChannel)
{
    auto* cabinet = qobject_cast<Loudspeaker*>(sender());
    // The old channel is let go only if nothing uses it any longer. For a linked cabinet it is
    // kept, because the channel belongs to other rows as well.
    if (cabinet && !cabinet->IsLinked() && oldChannel && oldChannel->IsUnused())
        DisconnectSignals(oldChannel);
    if (oldChannel && newChannel)
        ConnectSignals(newChannel);
}

void SourceGroupPatchingTableView::OnLoudspeakerDelayChanged()
{
    // Called without a signal, sender() is null; the row is then -1 and the refresh is dropped.
    // The other slots that pass their sender through RowOf rely on the same.
    UpdateEditorData(RowOf(qobject_cast<Loudspeaker*>(sender())), PatchingColumnDelay);
}

void SourceGroupPatchingTableView::OnLoudspeakerLevelChanged()
{
    UpdateEditorData(RowOf(qobject_cast<Loudspeaker*>(sender())), PatchingColumnLevel);
}

void SourceGroupPatchingTableView::OnLoudspeakerSetupChanged()
{
    auto* cabinet = qobject_cast<Loudspeaker*>(sender());
    UpdateEditorData(RowOf(cabinet), PatchingColumnSetup);
    // With combo boxes in the setup column, one cabinet's change has the lists of the whole group
    // filled again, not just its own cell.
    if (IsShownGroup() && m_sourceGroup->GetType() == Trevalo::SourceGroupAdditionalAmplifier)
        UpdateLoudspeakerSetups(m_sourceGroup->GetAllLoudspeakers(false, false));
}

void SourceGroupPatchingTableView::OnLoudspeakerSwitchChanged()
{
    const int row = RowOf(qobject_cast<Loudspeaker*>(sender()));
    // The slot takes no switch number, so all three cells are refreshed.
    for (LoudspeakerPatchingColumn column : {PatchingColumnSwitch1, PatchingColumnSwitch2, PatchingColumnSwitch3})
        UpdateEditorData(row, column);
}

void SourceGroupPatchingTableView::OnLoudspeakerTypeChanged()
{
    auto* cabinet = qobject_cast<Loudspeaker*>(sender());
    if (!cabinet)
        return;
    const int row = RowOf(cabinet);
    UpdateEditorData(row, PatchingColumnType);
    UpdateEditorData(row, PatchingColumnSetup);
    UpdateOutputChannels(cabinet);
    if (IsShownGroup() && m_sourceGroup->GetType() == Trevalo::SourceGroupAdditionalAmplifier)
    {
        UpdateLoudspeakerSetups(m_sourceGroup->GetAllLoudspeakers(false, false));
        // The sender is a plain pointer while UpdateOutputModes takes shared ones, so the cabinet
        // is looked up by its id and then in the row order. A cabinet that is no longer in the
        // group gives -1 and is left out.
        const int index = RowCabinets().indexOf(m_sourceGroup->GetLoudspeaker(cabinet->GetUniqueId()));
        if (index >= 0)
            UpdateOutputModes({RowCabinets().at(index)});
    }
}

void SourceGroupPatchingTableView::OnLoudspeakerLinkedChanged()
{
    UpdateLinkedState(qobject_cast<Loudspeaker*>(sender()));
}

void SourceGroupPatchingTableView::OnLoudspeakerLinkableChanged(bool isLinkable)
{
    const int row = RowOf(qobject_cast<Loudspeaker*>(sender()));
    if (row < 0)
        return;
    // Being linkable is not enough: the table's own rule for the row has to agree. This may open a
    // link button in a row below m_rowsWithEditors, which is why CloseEditorsOfLastRows ends with
    // a sweep over all rows.
    if (isLinkable && IsLinkingAllowed(row))
        openPersistentEditor(m_model->index(row, PatchingColumnLink));
    else
        closePersistentEditor(m_model->index(row, PatchingColumnLink));
}

void SourceGroupPatchingTableView::OnAmplifierTypeChanged()
{
    if (!IsShownGroup())
        return;
    QList<QSharedPointer<Loudspeaker>> cabinets = m_sourceGroup->GetAllLoudspeakers(true, false);
    // The slot serves two senders. The group's signal refreshes all its cabinets; an amplifier's
    // signal narrows the work to the rows on that amplifier.
    if (auto* amplifier = qobject_cast<Amplifier*>(sender()))
        cabinets = CabinetsOfAmplifier(amplifier);
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        UpdateEditorData(RowOf(cabinet.data()), PatchingColumnInputMode);
    UpdateInputSources(cabinets);
    UpdateOutputModes(cabinets);
    UpdateOutputChannels(cabinets);
}

void SourceGroupPatchingTableView::OnAmplifierChannelAmplifierChanged(Amplifier* oldAmp, Amplifier* newAmp)
{
    // Another channel shown here may still be on the old amplifier, in which case its signals are
    // still needed.
    if (oldAmp && !IsAmplifierInUse(oldAmp))
        DisconnectSignals(oldAmp);
    if (newAmp)
        ConnectSignals(newAmp);
    // All rows on the new amplifier are refreshed, not just the one that changed. With no new
    // amplifier the list is empty and nothing below does any work.
    const QList<QSharedPointer<Loudspeaker>> cabinets = CabinetsOfAmplifier(newAmp);
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        UpdateEditorData(cabinet->GetAmplifierOutputChannel(), PatchingColumnOutputChannel);
        UpdateEditorData(cabinet->GetAmplifierOutputChannel(), PatchingColumnRemId);
    }
    if (!cabinets.isEmpty())
    {
        UpdateOutputModes(cabinets);
        UpdateOutputChannels(cabinets);
        UpdateInputSources(cabinets);
    }
}

void SourceGroupPatchingTableView::OnAmplifierChannelChannelChanged()
{
    UpdateEditorData(qobject_cast<AmplifierOutputChannel*>(sender()), PatchingColumnOutputChannel);
}

void SourceGroupPatchingTableView::OnAmplifierChannelNameChanged()
{
    UpdateEditorData(qobject_cast<AmplifierOutputChannel*>(sender()), PatchingColumnChannelName);
}

void SourceGroupPatchingTableView::OnAmplifierChannelRemIdChanged()
{
    UpdateEditorData(qobject_cast<AmplifierOutputChannel*>(sender()), PatchingColumnRemId);
}

void SourceGroupPatchingTableView::OnInputSettingsChanged()
{
    // Runs for an amplifier whose input type changed and for a channel whose input source changed.
    // Both refresh the rows of the whole amplifier, but an amplifier collects the inputs of all
    // its used channels and a channel only its own.
    QList<AmplifierInputChannel*> inputs;
    if (auto* amplifier = qobject_cast<Amplifier*>(sender()))
    {
        UpdateEditorData(amplifier, PatchingColumnInputMode);
        UpdateEditorData(amplifier, PatchingColumnInputSource);
        for (AmplifierOutputChannel* channel : amplifier->GetUsedChannels())
            inputs << channel->GetAmplifierInputChannels();
    }
    else if (auto* channel = qobject_cast<AmplifierOutputChannel*>(sender()))
    {
        if (Amplifier* owner = channel->GetAmplifier())
        {
            UpdateEditorData(owner, PatchingColumnInputMode);
            UpdateEditorData(owner, PatchingColumnInputSource);
        }
        inputs << channel->GetAmplifierInputChannels();
    }
    // The network feed hangs on the input channels, so the network settings are made again for
    // each input collected above.
    for (AmplifierInputChannel* input : inputs)
        RecreateAudioNetworkSettings(input);
}

void SourceGroupPatchingTableView::OnAmplifierInputChannelChannelChanged()
{
    auto* input = qobject_cast<AmplifierInputChannel*>(sender());
    // Acts when the change has left the input patched; one that leaves it unpatched does not touch
    // the network settings here.
    if (input && input->IsPatched())
        RecreateAudioNetworkSettings(input);
}

void SourceGroupPatchingTableView::OnOutputModeChanged()
{
    // A sender that is no amplifier gives null and so an empty list, and the rest of the slot does
    // nothing.
    const QList<QSharedPointer<Loudspeaker>> cabinets = CabinetsOfAmplifier(qobject_cast<Amplifier*>(sender()));
    UpdateOutputModes(cabinets);
    UpdateOutputChannels(cabinets);
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        UpdateEditorData(RowOf(cabinet.data()), PatchingColumnOutputMode);
}
