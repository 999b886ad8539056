#include "Devices/UI/SourceGroupVeloxTableWidget.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/RemoteDriverQueries.h"
#include "Devices/UI/SourceGroupPatchingTableModel.h"
#include "Devices/UI/SourceGroupPatchingTableView.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Utility/Controller/FreedBlocks.h"
#include "Utility/UI/DigitalEditor.h"
#include "Utility/UI/LabelTrevalo.h"
#include "Utility/UI/PersistentItemDelegate_Abstract.h"
#include "Utility/UI/UiUtilities.h"
#include "kvCore/ShownText.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr int nameLabelHeight = 29;
constexpr int editorScrollMarginX = 50;

ProjectSettings* SettingsOf(const ApplicationExtended_Interface* app)
{
    Project_Interface* project = app ? app->GetProject() : nullptr;
    if (!project || !project->GetProjectServiceProvider())
        return nullptr;
    return project->GetProjectServiceProvider()->GetProjectSettings().data();
}

SourceGroupsManager* ManagerOf(const ApplicationExtended_Interface* app)
{
    Project_Interface* project = app ? app->GetProject() : nullptr;
    return project ? project->GetSourceGroupsManager() : nullptr;
}

} // namespace

int SourceGroupVeloxTableWidget::HeaderColumnWidth(int column)
{
    // The widths line the captions up with the patch tables' columns; the
    // last column stretches.
    static const int widths[HeaderColumnCount] = {
        54, 107, 67, 65, 65, 135, 60, 115, 95, 85, 180, 65, 55, 92, 78, 92, 63, 50, 0};
    return column >= 0 && column < HeaderColumnCount ? widths[column] : 0;
}

SourceGroupVeloxTableWidget::SourceGroupVeloxTableWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : QWidget(parent), m_app(app)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui.setupUi(this);
    m_ui.verticalLayout_2->setAlignment(Qt::AlignTop);
    m_ui.verticalLayout_3->setAlignment(Qt::AlignTop);
    // The stack grows a table at a time below the rows in sight: its layout
    // takes the new height before it places the rows (at the old height it
    // squeezed every row below the first table up and back, which moved
    // and repainted all those in sight each turn), and the grown stack
    // paints only its new part.
    m_ui.verticalLayout_3->setSizeConstraint(QLayout::SetMinimumSize);
    m_ui.sourcesTable->setAttribute(Qt::WA_StaticContents);
    SetupTable();

    // The stack scrolls up and down; its tables, narrower than their
    // columns, scroll sideways together by a bar of their own below it.
    connect(m_ui.tablesScrollBar, &QScrollBar::valueChanged, this,
        &SourceGroupVeloxTableWidget::OnHorizontalScrollBarValueChanged);
    connect(m_ui.tablesScrollBar, &QScrollBar::rangeChanged, this,
        &SourceGroupVeloxTableWidget::OnHorizontalScrollBarRangeChanged);
    connect(m_ui.scrollArea->horizontalScrollBar(), &QScrollBar::valueChanged, this,
        &SourceGroupVeloxTableWidget::OnHorizontalScrollBarRangeChanged);
    connect(m_ui.scrollArea->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
        &SourceGroupVeloxTableWidget::OnHorizontalScrollBarRangeChanged);
    connect(m_ui.headerRow->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
        &SourceGroupVeloxTableWidget::OnHorizontalScrollBarRangeChanged);
    m_ui.headerRow->horizontalHeader()->viewport()->installEventFilter(this);
    // What the scrolling or a taller view brings in sight shows before it
    // is painted.
    connect(m_ui.scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
        &SourceGroupVeloxTableWidget::ShowTablesInSight);
    m_ui.scrollArea->viewport()->installEventFilter(this);

    if (!app)
        return;
    // The application object announces resets; a test double of the
    // interface may not.
    if (ApplicationSignals* object = app ? app->GetSignals() : nullptr)
        connect(object, &ApplicationSignals::ApplicationReset, this, &SourceGroupVeloxTableWidget::OnApplicationReset);
    // The separators take the day mode's colour.
    ToolkitSettings::HearLook(this, &SourceGroupVeloxTableWidget::OnDayModeChanged);
    if (SourceGroupsManager* manager = ManagerOf(app))
    {
        connect(manager, &SourceGroupsManager::SourcesSelected, this,
            &SourceGroupVeloxTableWidget::OnSourceGroupsManagerSourcesSelected);
        connect(manager, &SourceGroupsManager::SourceGroupsAboutToBeRemoved, this,
            &SourceGroupVeloxTableWidget::OnSourceGroupsAboutToBeRemoved);
    }
    if (ProjectSettings* settings = SettingsOf(app))
        connect(settings, &ProjectSettings::AudioNetworkingEnabledChanged, this,
            &SourceGroupVeloxTableWidget::OnAudioNetworkingEnabledChanged);
}

SourceGroupVeloxTableWidget::~SourceGroupVeloxTableWidget()
{
    // The children hidden as the widget goes change their bars' ranges: no
    // longer heard here.
    for (SourceGroupPatchingTableView* table : qAsConst(m_tables))
        DisconnectSignals(table);
    for (const QScrollBar* bar : {m_ui.headerRow->horizontalScrollBar(), m_ui.scrollArea->horizontalScrollBar(),
             static_cast<QScrollBar*>(m_ui.tablesScrollBar)})
        disconnect(bar, nullptr, this, nullptr);
}

void SourceGroupVeloxTableWidget::SetupTable()
{
    QHeaderView* header = m_ui.headerRow->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    for (int column = 0; column < HeaderColumnCount; ++column)
    {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        if (column < HeaderColumnCount - 1)
            header->resizeSection(column, HeaderColumnWidth(column));
    }
    header->setStretchLastSection(true);
}

void SourceGroupVeloxTableWidget::UpdateColumnVisibility()
{
    const ProjectSettings* settings = SettingsOf(m_app);
    const bool networking = settings && settings->IsAudioNetworkingEnabled();
    QHeaderView* header = m_ui.headerRow->horizontalHeader();
    for (int column = FirstNetworkHeaderColumn; column <= LastNetworkHeaderColumn; ++column)
    {
        header->setSectionHidden(column, !networking);
        header->resizeSection(column, HeaderColumnWidth(column));
    }
}

void SourceGroupVeloxTableWidget::SetSourceGroups(const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    for (const QSharedPointer<SourceGroup_Abstract>& group : qAsConst(m_sourceGroups))
        DisconnectSignals(group.data());
    m_sourceGroups = groups;
    for (const QSharedPointer<SourceGroup_Abstract>& group : qAsConst(m_sourceGroups))
        ConnectSignals(group.data());
    RecreateSourceGroupTables();
}

void SourceGroupVeloxTableWidget::OnApplicationReset()
{
    UpdateColumnVisibility();
    SourceGroupsManager* manager = ManagerOf(m_app);
    SetSourceGroups(manager ? manager->GetSelectedSources() : QList<QSharedPointer<SourceGroup_Abstract>>());
    // A project file announces itself read before its reading state ends,
    // in which the tables just made stayed empty: the project is whole now.
    for (SourceGroupPatchingTableView* table : qAsConst(m_tables))
        table->RecreateSkippedTable();
}

void SourceGroupVeloxTableWidget::OnDayModeChanged(bool dayMode)
{
    for (QFrame* line : m_ui.sourcesTable->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
    {
        if (line->frameShape() == QFrame::HLine)
            line->setStyleSheet(SeparatorSheet(dayMode));
    }
}

void SourceGroupVeloxTableWidget::OnSourceGroupsManagerSourcesSelected(
    const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    SetSourceGroups(groups);
}

void SourceGroupVeloxTableWidget::OnSourceGroupsAboutToBeRemoved(
    const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    QList<SourceGroup_Abstract*> leaving;
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
    {
        if (!group)
            continue;
        leaving.append(group.data());
        // The partner of a pair goes with its array.
        if (auto* array = qobject_cast<MainArrayController*>(group.data()))
        {
            if (const QSharedPointer<MainArrayController> partner = array->GetNext())
                leaving.append(partner.data());
        }
    }
    const bool building = !m_groupsToBuild.isEmpty();
    for (int i = m_groupsToBuild.size() - 1; i >= 0; --i)
    {
        if (leaving.contains(m_groupsToBuild.at(i).group.toStrongRef().data()))
            m_groupsToBuild.removeAt(i);
    }
    if (building && m_groupsToBuild.isEmpty())
        FinishBuild();
    for (int i = m_tables.size() - 1; i >= 0; --i)
    {
        SourceGroupPatchingTableView* table = m_tables.at(i);
        if (!leaving.contains(table->GetSourceGroup().data()))
            continue;
        DisconnectSignals(table);
        m_tables.removeAt(i);
        Discard(table);
    }
    UpdateTabStops();
}

void SourceGroupVeloxTableWidget::UpdateTabStops()
{
    // Tab enters the stack at its first table and walks each table by its
    // rows, then the next: the other tables are no stops of their own.
    for (int i = 0; i < m_tables.size(); ++i)
        m_tables.at(i)->setFocusPolicy(i == 0 ? Qt::StrongFocus : Qt::ClickFocus);
    UpdateTablesScrollBar();
}

void SourceGroupVeloxTableWidget::UpdateTablesScrollBar()
{
    // The tables take the width of the stack's view: the bar scrolls as
    // far as their columns go past it (a table not laid out yet at that
    // width has its columns' width all the same).
    const int page = m_ui.scrollArea->viewport()->width();
    int maximum = 0;
    for (const SourceGroupPatchingTableView* table : qAsConst(m_tables))
    {
        const QScrollBar* own = table->horizontalScrollBar();
        if (!table->isHidden() && own->maximum() > 0)
            maximum =
                qMax(maximum, own->maximum() + own->pageStep() + table->width() - table->viewport()->width() - page);
    }
    QScrollBar* bar = m_ui.tablesScrollBar;
    bar->setRange(0, maximum);
    bar->setPageStep(qMax(page, 1));
    bar->setSingleStep(qMax(page / 20, 1));
    // As wide as the stack's view, beside the stack's own bar.
    const QRect view = m_ui.scrollArea->viewport()->geometry();
    m_ui.layoutTablesScrollBar->setContentsMargins(view.left(), 0, m_ui.scrollArea->width() - view.right() - 1, 0);
    // Shown or hidden once the layout that called for this is done: shown
    // inside it, the bar kept no height until the next layout.
    if (bar->isVisibleTo(this) != (maximum > 0))
        QMetaObject::invokeMethod(
            bar, [bar] { bar->setVisible(bar->maximum() > 0); }, Qt::QueuedConnection);
    // A table just built or shown stands where the others do.
    OnHorizontalScrollBarValueChanged(bar->value());
}

void SourceGroupVeloxTableWidget::OnTableScrolled(int value)
{
    // A table that scrolled by itself (to its current cell, by the wheel)
    // takes the others and the header with it.
    if (!m_scrollingTables)
        m_ui.tablesScrollBar->setValue(value);
}

void SourceGroupVeloxTableWidget::OnAudioNetworkingEnabledChanged()
{
    UpdateColumnVisibility();
}

void SourceGroupVeloxTableWidget::OnMainArrayPairChanged()
{
    RecreateSourceGroupTables();
}

void SourceGroupVeloxTableWidget::OnMainArrayMountingChanged()
{
    RecreateSourceGroupTables();
}

void SourceGroupVeloxTableWidget::OnSourceGroupReset()
{
    RecreateSourceGroupTables();
}

void SourceGroupVeloxTableWidget::Discard(QWidget* widget)
{
    if (!widget)
        return;
    QObject::disconnect(widget, nullptr, this, nullptr);
    for (TableToShow& entry : m_tablesToShow)
        entry.widgets.removeAll(widget);
    // The name and separator of a table held back stay, as those of
    // every removed table do.
    if (widget == m_heldBackTable)
    {
        m_heldBackWidgets.removeAll(widget);
        ShowHeldBack(/*whole=*/false);
    }
    m_ui.verticalLayout_3->removeWidget(widget);
    widget->hide();
    // A table with its editors takes a while to delete: inside a window,
    // its editors go a few rows a turn, then the table, so that a
    // selection after one of many groups holds the window no longer than
    // a few rows.
    if (isWindow())
    {
        widget->deleteLater();
        return;
    }
    m_discarded.append(widget);
    ScheduleIdleStep(0);
}

void SourceGroupVeloxTableWidget::ScheduleIdleStep(int delayMs)
{
    if (m_idleStepScheduled)
        return;
    m_idleStepScheduled = true;
    QTimer::singleShot(delayMs, this, &SourceGroupVeloxTableWidget::IdleStep);
}

SourceGroupPatchingTableView* SourceGroupVeloxTableWidget::FirstTableWithoutAllEditors() const
{
    for (SourceGroupPatchingTableView* table : m_tables)
    {
        if (table->HasRowsWithoutEditors())
            return table;
    }
    return nullptr;
}

bool SourceGroupVeloxTableWidget::IsBuildPending() const
{
    return !m_groupsToBuild.isEmpty() || FirstTableWithoutAllEditors() || m_heldBackTable;
}

bool SourceGroupVeloxTableWidget::IsRebuildPending() const
{
    // Tables left to show wait for the page's show.
    return IsBuildPending() || (HasTablesToShow() && !IsHiddenInWindow());
}

bool SourceGroupVeloxTableWidget::HasTablesToShow() const
{
    return !m_tablesToShow.isEmpty();
}

bool SourceGroupVeloxTableWidget::IsLeftToShow(const SourceGroupPatchingTableView* table) const
{
    return std::any_of(m_tablesToShow.begin(), m_tablesToShow.end(),
        [table](const TableToShow& entry) { return entry.table == table; });
}

void SourceGroupVeloxTableWidget::ShowLeftTable(int position)
{
    const TableToShow entry = m_tablesToShow.takeAt(position);
    for (const QPointer<QWidget>& widget : entry.widgets)
    {
        if (!widget)
            continue;
        widget->show();
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(false);
        widget->setSizePolicy(policy);
    }
}

void SourceGroupVeloxTableWidget::ShowTablesInSight()
{
    // Inside the show, before its own show event, the stack's layout may
    // not have placed the tables yet (a page's first show): every table
    // would seem in sight.
    if (m_tablesToShow.isEmpty() || IsHiddenInWindow() || !m_placedSinceShown || m_showingTablesInSight)
        return;
    // A table shown may show the tables bar, which makes the view lower
    // and calls for this again.
    const QScopedValueRollback<bool> showing(m_showingTablesInSight, true);
    // The tables left to show keep their place in the layout: the part of
    // the stack the scroll area shows, in the stack's own coordinates.
    const int top = -m_ui.sourcesTable->y();
    const int bottom = top + m_ui.scrollArea->viewport()->height();
    for (int i = m_tablesToShow.size() - 1; i >= 0; --i)
    {
        const TableToShow& entry = m_tablesToShow.at(i);
        const bool inSight =
            std::any_of(entry.widgets.begin(), entry.widgets.end(), [top, bottom](const QPointer<QWidget>& widget) {
                return widget && widget->y() < bottom && widget->y() + widget->height() > top;
            });
        if (inSight || !entry.table)
            ShowLeftTable(i);
    }
}

void SourceGroupVeloxTableWidget::ShowNextLeftTables()
{
    int rows = 0;
    while (!m_tablesToShow.isEmpty() && rows < LeftRowsShownPerTurn)
    {
        const QPointer<SourceGroupPatchingTableView> table = m_tablesToShow.first().table;
        rows += table && table->model() ? qMax(1, table->model()->rowCount()) : 1;
        ShowLeftTable(0);
    }
}

void SourceGroupVeloxTableWidget::ShowHeldBack(bool whole)
{
    if (!m_heldBackTable || (whole && m_heldBackTable->HasRowsWithoutEditors()))
        return;
    if (IsHiddenInWindow())
    {
        // Built in a page that is not shown: the table stays hidden in its
        // place until the page shows, and then shows when in sight or in a
        // later turn (the page's show placed and showed the editors of
        // every table at once).
        TableToShow entry;
        entry.table = m_heldBackTable;
        for (const QPointer<QWidget>& widget : qAsConst(m_heldBackWidgets))
        {
            if (!widget)
                continue;
            QSizePolicy policy = widget->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            widget->setSizePolicy(policy);
            entry.widgets.append(widget);
        }
        m_tablesToShow.append(entry);
        m_heldBackTable = nullptr;
        m_heldBackWidgets.clear();
        return;
    }
    for (const QPointer<QWidget>& widget : qAsConst(m_heldBackWidgets))
    {
        if (widget)
            widget->show();
    }
    m_heldBackTable = nullptr;
    m_heldBackWidgets.clear();
}

void SourceGroupVeloxTableWidget::IdleStep()
{
    m_idleStepScheduled = false;
    // The editors the step before closed are deleted by now.
    // (after the editors of many tables, a slice at a time, the first
    // larger request was slow)
    if (m_freedInLastStep)
        FreedBlocks::Merge();
    m_freedInLastStep = false;
    // One of: the editors of a few rows of a discarded table (or, when
    // they are gone, the table), those of a few rows of a table built
    // before, a new table with its first rows' editors.
    if (!m_discarded.isEmpty())
    {
        while (!m_discarded.isEmpty())
        {
            auto* table = qobject_cast<SourceGroupPatchingTableView*>(m_discarded.first().data());
            m_freedInLastStep = true;
            if (table && table->CloseEditorsOfLastRows(EditorRowsPerTurn))
                break;
            delete m_discarded.takeFirst().data();
            if (table)
                break;
        }
    }
    else if (HasTablesToShow() && !IsHiddenInWindow())
    {
        ShowNextLeftTables();
    }
    else if (IsBuildPending())
    {
        // A project being read is not whole yet: its tables wait for its
        // end (the reset that announces it builds them anew).
        if (IsProjectBeingBuilt())
        {
            ScheduleIdleStep(50);
            return;
        }
        if (SourceGroupPatchingTableView* table = FirstTableWithoutAllEditors())
        {
            table->OpenEditorsOfNextRows(EditorRowsPerTurn);
        }
        else if (!m_groupsToBuild.isEmpty())
        {
            // A table built in idle turns starts below the rows in sight.
            SetupGroupTable(m_groupsToBuild.takeFirst(), EditorRowsPerTurn, /*heldBack=*/true);
            if (m_groupsToBuild.isEmpty())
                FinishBuild();
        }
        // Also where a rebuild of its own gave it all its editors.
        ShowHeldBack(/*whole=*/true);
    }
    if (!IsBuildPending())
        m_driverReads.reset();
    if (!m_discarded.isEmpty() || IsRebuildPending() || m_freedInLastStep)
        ScheduleIdleStep(0);
}

void SourceGroupVeloxTableWidget::RecreateSourceGroupTables()
{
    for (SourceGroupPatchingTableView* table : qAsConst(m_tables))
        DisconnectSignals(table);
    m_tables.clear();
    UpdateTablesScrollBar();
    m_heldBackTable = nullptr;
    m_heldBackWidgets.clear();
    m_tablesToShow.clear();
    if (!m_driverReads)
        m_driverReads = std::make_unique<RemoteDriverQueries::ReadMemo>();
    for (QWidget* child : m_ui.sourcesTable->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        Discard(child);
    m_groupsToBuild.clear();
    for (const QSharedPointer<SourceGroup_Abstract>& group : qAsConst(m_sourceGroups))
    {
        if (!group)
            continue;
        const QSharedPointer<MainArrayController> array = group.objectCast<MainArrayController>();
        const QSharedPointer<MainArrayController> partner = array ? array->GetNext() : nullptr;
        if (!partner)
        {
            m_groupsToBuild.append({group, false});
            continue;
        }
        // A pair shows the array ("L") above its partner ("R"), unless it
        // is mounted horizontally.
        const bool partnerFirst = array->IsMountedHorizontally();
        m_groupsToBuild.append({partnerFirst ? partner : array, true});
        m_groupsToBuild.append({partnerFirst ? array : partner, true});
    }
    if (isWindow())
    {
        const bool none = m_groupsToBuild.isEmpty();
        BuildPendingGroups();
        if (none)
            FinishBuild();
        m_driverReads.reset();
        return;
    }
    // An empty selection leaves the filler alone in the stack.
    if (m_groupsToBuild.isEmpty())
        FinishBuild();
    else if (!IsHiddenInWindow())
        BuildVisibleRows();
    if (IsBuildPending())
        ScheduleIdleStep(0);
    else
        m_driverReads.reset();
}

bool SourceGroupVeloxTableWidget::IsHiddenInWindow() const
{
    // A widget of its own (not in a window) works at once, as a shown one
    // does.
    return !isVisible() && !isWindow();
}

bool SourceGroupVeloxTableWidget::IsProjectBeingBuilt() const
{
    if (!m_app)
        return false;
    const ApplicationExtended_Interface::OperatingState state = m_app->GetOperatingState();
    return state == ApplicationExtended_Interface::OperatingStateReadingProjectFile
        || state == ApplicationExtended_Interface::OperatingStateReadingProjectContent
        || state == ApplicationExtended_Interface::OperatingStateClearingProject
        || state == ApplicationExtended_Interface::OperatingStateReadingXml;
}

void SourceGroupVeloxTableWidget::BuildPendingGroups()
{
    if (m_app)
        m_app->SetWaitCursor();
    for (SourceGroupPatchingTableView* table : qAsConst(m_tables))
        table->OpenEditorsOfNextRows(table->model()->rowCount());
    ShowHeldBack(/*whole=*/true);
    if (!m_groupsToBuild.isEmpty())
    {
        while (!m_groupsToBuild.isEmpty())
            SetupGroupTable(m_groupsToBuild.takeFirst(), -1);
        FinishBuild();
    }
    if (m_app)
        m_app->UnsetWaitCursor();
}

void SourceGroupVeloxTableWidget::BuildVisibleRows()
{
    // The tables down to the scroll area's bottom edge, with the editors
    // of the rows above it: those the idle turns built first, then new
    // ones. The stack stands at its top after a rebuild.
    int room = m_ui.scrollArea->viewport()->height();
    const auto openInRoom = [&room](SourceGroupPatchingTableView* table) {
        room -= nameLabelHeight;
        const int rows = table->model()->rowCount();
        const int rowHeight = rows > 0 ? qMax(1, table->rowHeight(0)) : 1;
        // A turn's rows more than the room holds: the heights of a table
        // built while hidden are those before its first layout.
        if (room > 0)
            table->OpenEditorsOfNextRows(
                (room + rowHeight - 1) / rowHeight + EditorRowsPerTurn - table->RowsWithEditors());
        room -= table->minimumHeight();
    };
    // A table held back that is in sight shows as far as it is built.
    bool heldBackInSight = false;
    for (SourceGroupPatchingTableView* table : qAsConst(m_tables))
    {
        if (room <= 0)
            break;
        heldBackInSight = heldBackInSight || table == m_heldBackTable;
        openInRoom(table);
    }
    const bool building = !m_groupsToBuild.isEmpty();
    while (room > 0 && !m_groupsToBuild.isEmpty())
    {
        if (SourceGroupPatchingTableView* table = SetupGroupTable(m_groupsToBuild.takeFirst(), 0))
            openInRoom(table);
    }
    if (building && m_groupsToBuild.isEmpty())
        FinishBuild();
    if (heldBackInSight)
        ShowHeldBack(/*whole=*/false);
}

void SourceGroupVeloxTableWidget::FinishBuild()
{
    auto* filler = new QWidget(m_ui.sourcesTable);
    filler->setProperty("customStyle", QStringLiteral("widgetKelvonDefault"));
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_ui.verticalLayout_3->addWidget(filler);
}

SourceGroupPatchingTableView* SourceGroupVeloxTableWidget::SetupGroupTable(
    const TableToBuild& entry, int editorRows, bool heldBack)
{
    const QSharedPointer<SourceGroup_Abstract> group = entry.group.toStrongRef();
    if (!group)
        return nullptr;
    if (heldBack)
    {
        // The one before is whole by now; it shows, whatever it waits for.
        ShowHeldBack(/*whole=*/false);
        // Hidden before the show that the layout left to the event loop.
        const int first = m_ui.verticalLayout_3->count();
        SourceGroupPatchingTableView* table = SetupGroupTable(entry, 0);
        if (!table)
            return nullptr;
        for (int i = first; i < m_ui.verticalLayout_3->count(); ++i)
        {
            if (QWidget* widget = m_ui.verticalLayout_3->itemAt(i)->widget())
            {
                widget->hide();
                m_heldBackWidgets.append(widget);
            }
        }
        m_heldBackTable = table;
        table->OpenEditorsOfNextRows(editorRows);
        ShowHeldBack(/*whole=*/true);
        return table;
    }
    if (entry.paired)
    {
        SetupPairedMainArrayNameLabel(group.objectCast<MainArrayController>());
    }
    else
    {
        LabelTrevalo* label = CreateSourceGroupNameLabel(group->GetName());
        connect(group.data(), &SourceGroup_Abstract::NameChanged, label,
            [label](const QString& name) { label->setText(ShownText::Line(name)); });
        m_ui.verticalLayout_3->addWidget(label);
    }
    return SetupSourceGroupTable(group, editorRows);
}

void SourceGroupVeloxTableWidget::showEvent(QShowEvent* event)
{
    // The rows in sight that the idle turns have not built yet are built
    // before the first paint, the others in the idle turns that go on: a
    // page shown right after a selection of many groups would otherwise
    // hold the window for all of them.
    if (IsBuildPending())
        BuildVisibleRows();
    m_placedSinceShown = true;
    // The tables built while hidden stay so at the page's show, but for
    // those in sight, which show before the first paint; the others show
    // a few a turn, or when the scrolling brings them in sight.
    ShowTablesInSight();
    if (IsRebuildPending())
        ScheduleIdleStep(0);
    QWidget::showEvent(event);
}

void SourceGroupVeloxTableWidget::hideEvent(QHideEvent* event)
{
    m_placedSinceShown = false;
    QWidget::hideEvent(event);
}

QString SourceGroupVeloxTableWidget::SeparatorSheet(bool dayMode)
{
    return dayMode ? QStringLiteral("color: rgb(102, 102, 102);") : QStringLiteral("color: rgb(27, 27, 27);");
}

LabelTrevalo* SourceGroupVeloxTableWidget::CreateSourceGroupNameLabel(const QString& text) const
{
    auto* label = new LabelTrevalo(m_ui.sourcesTable);
    // The group's name as the user or the project file named it.
    label->setTextFormat(Qt::PlainText);
    label->setText(ShownText::Line(text));

    label->setProperty("customStyle", QStringLiteral("labelKelvonPaddedColored"));
    label->setFixedHeight(nameLabelHeight);
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    label->setContentsMargins(0, 0, 0, 0);
    return label;
}

void SourceGroupVeloxTableWidget::SetupPairedMainArrayNameLabel(const QSharedPointer<MainArrayController>& array) const
{
    if (!array)
        return;
    auto* row = new QWidget(m_ui.sourcesTable);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    LabelTrevalo* name = CreateSourceGroupNameLabel(array->GetName());
    name->setParent(row);
    connect(array.data(), &SourceGroup_Abstract::NameChanged, name,
        [name](const QString& text) { name->setText(ShownText::Line(text)); });
    layout->addWidget(name);
    // The array that owns the pair is the left one.
    auto* side = new LabelTrevalo(row);
    side->setText(array->GetNext() ? QStringLiteral("L") : QStringLiteral("R"));
    side->setProperty("customStyle", QStringLiteral("labelKelvonPaddedColoredNoLeftPadding"));
    side->setFixedHeight(nameLabelHeight);
    side->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    layout->addWidget(side);
    m_ui.verticalLayout_3->addWidget(row);
}

SourceGroupPatchingTableView* SourceGroupVeloxTableWidget::SetupSourceGroupTable(
    const QSharedPointer<SourceGroup_Abstract>& group, int editorRows)
{
    if (!group)
        return nullptr;
    auto* line = new QFrame(m_ui.sourcesTable);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    const bool dayMode = ToolkitSettings::Current().IsDayMode();
    line->setStyleSheet(SeparatorSheet(dayMode));
    m_ui.verticalLayout_3->addWidget(line);

    // Made in the stack, so that it and its editors take the stack's style
    // once: a table made without a parent was styled again, editors and
    // all, when the layout took it.
    auto* table = new SourceGroupPatchingTableView(m_app, group, m_ui.sourcesTable, editorRows);
    table->setObjectName(QStringLiteral("tvPatching_%1").arg(group->GetName()));
    table->EnableMultiTabbing(true);
    m_ui.verticalLayout_3->addWidget(table);
    m_tables.append(table);
    UpdateTabStops();
    ConnectSignals(table);
    return table;
}

void SourceGroupVeloxTableWidget::ConnectSignals(SourceGroup_Abstract* group)
{
    auto* array = qobject_cast<MainArrayController*>(group);
    if (!array || array->GetType() != Trevalo::SourceGroupMainArray)
        return;
    connect(array, &MainArrayController::PairChanged, this, &SourceGroupVeloxTableWidget::OnMainArrayPairChanged);
    connect(
        array, &MainArrayController::MountingChanged, this, &SourceGroupVeloxTableWidget::OnMainArrayMountingChanged);
    connect(array, &SourceGroup_Abstract::Reset, this, &SourceGroupVeloxTableWidget::OnSourceGroupReset);
}

void SourceGroupVeloxTableWidget::DisconnectSignals(SourceGroup_Abstract* group)
{
    auto* array = qobject_cast<MainArrayController*>(group);
    if (!array)
        return;
    disconnect(array, &MainArrayController::PairChanged, this, &SourceGroupVeloxTableWidget::OnMainArrayPairChanged);
    disconnect(
        array, &MainArrayController::MountingChanged, this, &SourceGroupVeloxTableWidget::OnMainArrayMountingChanged);
    disconnect(array, &SourceGroup_Abstract::Reset, this, &SourceGroupVeloxTableWidget::OnSourceGroupReset);
}

// Calls wire(signal, slot) for each signal of a table that the stack
// continues.
template <typename Wire>
void SourceGroupVeloxTableWidget::ForEachTableSignal(Wire wire)
{
    wire(&TableView::CursorReachedFirstRow, &SourceGroupVeloxTableWidget::OnTableViewCursorReachedFirstRow);
    wire(&TableView::CursorReachedLastRow, &SourceGroupVeloxTableWidget::OnTableViewCursorReachedLastRow);
    wire(&SourceGroupPatchingTableView::IncrementReachedLastRow,
        &SourceGroupVeloxTableWidget::OnTableViewIncrementReachedLastRow);
    wire(&TableView::ScrollToWidget, &SourceGroupVeloxTableWidget::OnTableViewScrollToWidget);
    wire(&TableView::EnteredBackwards, &SourceGroupVeloxTableWidget::OnTableViewEnteredBackwards);
}

void SourceGroupVeloxTableWidget::OnTableViewEnteredBackwards()
{
    // Backtab walks the stack back from its last editor, as Tab left it.
    if (!SelectPreviousEditableIndex(m_tables.size() - 1) && !m_tables.isEmpty())
        m_tables.last()->LeaveTable(false);
}

void SourceGroupVeloxTableWidget::ConnectSignals(SourceGroupPatchingTableView* table)
{
    if (!table)
        return;
    ForEachTableSignal([this, table](auto signal, auto slot) { connect(table, signal, this, slot); });
    connect(table->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
        &SourceGroupVeloxTableWidget::UpdateTablesScrollBar);
    connect(
        table->horizontalScrollBar(), &QScrollBar::valueChanged, this, &SourceGroupVeloxTableWidget::OnTableScrolled);
}

void SourceGroupVeloxTableWidget::DisconnectSignals(SourceGroupPatchingTableView* table)
{
    if (!table)
        return;
    ForEachTableSignal([this, table](auto signal, auto slot) { disconnect(table, signal, this, slot); });
    disconnect(table->horizontalScrollBar(), nullptr, this, nullptr);
}

// Horizontal scrolling: the tables and the header have no bars of their
// own to show and follow the stack's tables bar.

void SourceGroupVeloxTableWidget::OnHorizontalScrollBarValueChanged(int value)
{
    {
        const QScopedValueRollback<bool> scrolling(m_scrollingTables, true);
        for (SourceGroupPatchingTableView* table : qAsConst(m_tables))
            table->horizontalScrollBar()->setValue(value);
    }
    // The stack itself scrolls sideways only where something but a table
    // (a group's long name) is wider than its view: the header follows both.
    const QScrollBar* area = m_ui.scrollArea->horizontalScrollBar();
    QScrollBar* header = m_ui.headerRow->horizontalScrollBar();
    const int maximum = m_ui.tablesScrollBar->maximum() + area->maximum();
    // Nothing to scroll: the header stands at its start.
    header->setValue(
        maximum > 0 ? static_cast<int>(static_cast<double>(header->maximum()) * (value + area->value()) / maximum) : 0);
}

void SourceGroupVeloxTableWidget::OnHorizontalScrollBarRangeChanged()
{
    QScrollBar* header = m_ui.headerRow->horizontalScrollBar();
    const int maximum = m_ui.tablesScrollBar->maximum() + m_ui.scrollArea->horizontalScrollBar()->maximum();
    if (sender() == header)
    {
        // The header's own layout reset the range: set it back without
        // hearing of it again.
        const QSignalBlocker blocker(header);
        header->setRange(0, maximum);
    }
    else
    {
        header->setRange(0, maximum);
    }
    OnHorizontalScrollBarValueChanged(m_ui.tablesScrollBar->value());
}

bool SourceGroupVeloxTableWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The wheel must not scroll the header out of step with the tables.
    if (watched == m_ui.headerRow->horizontalHeader()->viewport() && event->type() == QEvent::Wheel)
    {
        event->accept();
        return true;
    }
    if (watched == m_ui.scrollArea->viewport() && event->type() == QEvent::Resize)
    {
        ShowTablesInSight();
        UpdateTablesScrollBar();
    }
    // A sideways wheel between the tables (on a name) moves them as one on
    // a table does.
    if (watched == m_ui.scrollArea->viewport() && event->type() == QEvent::Wheel
        && static_cast<QWheelEvent*>(event)->angleDelta().x() != 0 && m_ui.tablesScrollBar->maximum() > 0)
    {
        QApplication::sendEvent(m_ui.tablesScrollBar, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Keyboard navigation across the stack.

bool SourceGroupVeloxTableWidget::IsEditable(const SourceGroupPatchingTableView* table, const QModelIndex& index) const
{
    // A table held back until it is whole takes no focus yet; one left to
    // show does, and shows for it.
    if (!table || (table->isHidden() && !IsLeftToShow(table)) || !index.isValid()
        || table->isColumnHidden(index.column()))
        return false;
    auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(table->itemDelegate(index));
    const QWidget* editor = delegate ? delegate->GetEditorAt(index) : nullptr;
    return editor && editor->isEnabled();
}

void SourceGroupVeloxTableWidget::OnTableViewCursorReachedLastRow(
    const QModelIndex& currentIndex, const QModelIndex& newIndex)
{
    Q_UNUSED(currentIndex)
    Q_UNUSED(newIndex)
    auto* table = qobject_cast<SourceGroupPatchingTableView*>(sender());
    const int position = m_tables.indexOf(table);
    if (position < 0)
        return;
    // Each table row by row, as it reads, then the next table; past the
    // last editable cell Tab leaves the stack.
    if (!SelectNextEditableIndex(position + 1))
        m_tables.last()->LeaveTable(true);
}

void SourceGroupVeloxTableWidget::OnTableViewCursorReachedFirstRow(
    const QModelIndex& currentIndex, const QModelIndex& newIndex)
{
    Q_UNUSED(currentIndex)
    Q_UNUSED(newIndex)
    auto* table = qobject_cast<SourceGroupPatchingTableView*>(sender());
    const int position = m_tables.indexOf(table);
    if (position < 0)
        return;
    if (SelectPreviousEditableIndex(position - 1))
        return;
    // Tab entered the stack at its first table's view, at the first cell:
    // Backtab from the first editor comes back there, then leaves.
    SourceGroupPatchingTableView* first = m_tables.first();
    const QModelIndex entry = first->FirstShownCell();
    if (!entry.isValid() || QApplication::focusWidget() == first)
    {
        first->LeaveTable(false);
        return;
    }
    first->selectionModel()->setCurrentIndex(entry, QItemSelectionModel::NoUpdate);
    first->setFocus(Qt::BacktabFocusReason);
}

bool SourceGroupVeloxTableWidget::SelectNextEditableIndex(int fromTable)
{
    for (int t = qMax(fromTable, 0); t < m_tables.size(); ++t)
    {
        SourceGroupPatchingTableView* candidate = m_tables.at(t);
        const QAbstractItemModel* model = candidate->model();
        for (int row = 0; model && row < model->rowCount(); ++row)
        {
            for (int column = 0; column < model->columnCount(); ++column)
            {
                const QModelIndex found = model->index(row, column);
                if (!IsEditable(candidate, found))
                    continue;
                // The walk moves the current cell, never the selection.
                candidate->selectionModel()->setCurrentIndex(found, QItemSelectionModel::NoUpdate);
                SetFocusToEditor(candidate, found, Qt::TabFocusReason);
                return true;
            }
        }
    }
    return false;
}

bool SourceGroupVeloxTableWidget::SelectPreviousEditableIndex(int fromTable)
{
    for (int t = qMin(fromTable, int(m_tables.size()) - 1); t >= 0; --t)
    {
        SourceGroupPatchingTableView* candidate = m_tables.at(t);
        const QAbstractItemModel* model = candidate->model();
        for (int row = model ? model->rowCount() - 1 : -1; row >= 0; --row)
        {
            for (int column = model->columnCount() - 1; column >= 0; --column)
            {
                const QModelIndex found = model->index(row, column);
                if (!IsEditable(candidate, found))
                    continue;
                candidate->selectionModel()->setCurrentIndex(found, QItemSelectionModel::NoUpdate);
                SetFocusToEditor(candidate, found, Qt::BacktabFocusReason);
                return true;
            }
        }
    }
    return false;
}

void SourceGroupVeloxTableWidget::SetFocusToEditor(
    SourceGroupPatchingTableView* table, const QModelIndex& index, Qt::FocusReason reason)
{
    if (!table || !index.isValid())
        return;
    auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(table->itemDelegate(index));
    QWidget* editor = delegate ? delegate->GetEditorAt(index) : nullptr;
    if (!editor)
        return;
    for (int i = 0; i < m_tablesToShow.size(); ++i)
    {
        if (m_tablesToShow.at(i).table == table)
        {
            ShowLeftTable(i);
            break;
        }
    }
    UiUtilities::BringIntoSight(m_ui.scrollArea, editor, editorScrollMarginX, table->height());
    editor->setFocus(reason);
    if (auto* lineEdit = qobject_cast<QLineEdit*>(editor))
        lineEdit->selectAll();
    else if (auto* digitalEditor = qobject_cast<DigitalEditor*>(editor))
        digitalEditor->SelectAllLineEdit();
}

void SourceGroupVeloxTableWidget::OnTableViewScrollToWidget(QWidget* widget, int xmargin, int ymargin)
{
    if (widget && xmargin >= 0 && ymargin >= 0)
        UiUtilities::BringIntoSight(m_ui.scrollArea, widget, xmargin, ymargin);
}

// Remote-ID numbering that runs off the end of one table goes on in the
// neighbouring one.
void SourceGroupVeloxTableWidget::OnTableViewIncrementReachedLastRow(
    AmplifierOutputChannel* startAmplifierChannel, bool reverse)
{
    auto* table = qobject_cast<SourceGroupPatchingTableView*>(sender());
    const int position = m_tables.indexOf(table);
    if (position < 0)
        return;
    const int targetPosition = reverse ? position - 1 : position + 1;
    if (targetPosition < 0 || targetPosition >= m_tables.size())
        return;
    SourceGroupPatchingTableView* target = m_tables.at(targetPosition);
    auto* model = qobject_cast<SourceGroupPatchingTableModel*>(target->model());
    if (!model || !target->selectionModel())
        return;
    const int row = reverse ? model->rowCount() - 1 : 0;
    const QModelIndex index = model->index(row, target->currentIndex().column());
    target->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::Select | QItemSelectionModel::Current | QItemSelectionModel::Rows);
    (void)model->IncrementRemId(target->currentIndex().row(), startAmplifierChannel); // refused: nothing to number
}
