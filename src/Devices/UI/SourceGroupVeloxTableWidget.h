#pragma once

#include "ui_SourceGroupVeloxTableWidget.h"

#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

#include <memory>

class AmplifierOutputChannel;
class ApplicationExtended_Interface;
class LabelTrevalo;
class MainArrayController;
class SourceGroupPatchingTableView;
class SourceGroup_Abstract;
namespace RemoteDriverQueries
{
class ReadMemo;
}

// The patch tables of the selected source groups, one under the other in
// one scroll area below one header row, so that the stack behaves like one
// long table: the area scrolls up and down, while the tables, as wide as
// its view, scroll their columns sideways as one by a bar below it, the
// header with them (the group names stay in sight); Tab and
// Backtab go on into the neighbouring table, and remote-ID numbering that
// runs off the end of a table continues in the next one. The widget owns
// no patch data; it rebuilds all tables whenever the selection changes.
// Inside a page that is not shown it builds them in idle turns of the event
// loop, the editors of a few rows a turn, and what is left of it when it
// is shown; shown, it builds the rows in sight at once and the others in
// idle turns. A selection of many groups holds the window no longer than
// a few rows' editors.
class SourceGroupVeloxTableWidget : public QWidget
{
    Q_OBJECT

public:
    // The header row's columns; the last one stretches to the right edge.
    static constexpr int HeaderColumnCount = 19;
    static constexpr int FirstNetworkHeaderColumn = 13;
    static constexpr int LastNetworkHeaderColumn = 17;
    static int HeaderColumnWidth(int column);
    // The rows whose editors an idle turn opens or closes.
    static constexpr int EditorRowsPerTurn = 8;

    SourceGroupVeloxTableWidget(ApplicationExtended_Interface* app, QWidget* parent);
    ~SourceGroupVeloxTableWidget() override;

    void SetSourceGroups(const QList<QSharedPointer<SourceGroup_Abstract>>& groups);
    QList<QSharedPointer<SourceGroup_Abstract>> GetSourceGroups() const { return m_sourceGroups; }
    // The tables as they stand on screen, top first.
    QList<SourceGroupPatchingTableView*> GetTables() const { return m_tables; }
    const Ui_sourceGroupVeloxTableWidgetClass& Form() const { return m_ui; }
    // Tables of the selection are still to be built (while hidden), or to
    // be shown (while shown).
    bool IsRebuildPending() const;
    // The rows of the tables left hidden at the page's show that an idle
    // turn shows, a whole table at least.
    static constexpr int LeftRowsShownPerTurn = 96;

public slots:
    void OnApplicationReset();
    void OnSourceGroupsManagerSourcesSelected(const QList<QSharedPointer<SourceGroup_Abstract>>& groups);
    void OnSourceGroupsAboutToBeRemoved(const QList<QSharedPointer<SourceGroup_Abstract>>& groups);
    void OnAudioNetworkingEnabledChanged();
    void OnMainArrayPairChanged();
    void OnMainArrayMountingChanged();
    void OnSourceGroupReset();
    void OnHorizontalScrollBarValueChanged(int value);
    void OnHorizontalScrollBarRangeChanged();
    void OnTableViewCursorReachedFirstRow(const QModelIndex& currentIndex, const QModelIndex& newIndex);
    void OnTableViewCursorReachedLastRow(const QModelIndex& currentIndex, const QModelIndex& newIndex);
    void OnTableViewIncrementReachedLastRow(AmplifierOutputChannel* startAmplifierChannel, bool reverse);
    void OnTableViewEnteredBackwards();
    void OnTableViewScrollToWidget(QWidget* widget, int xmargin, int ymargin);
    // The tables bar's range, its place below the stack and the tables at
    // its value.
    void UpdateTablesScrollBar();
    void OnTableScrolled(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    // The separators take the look's colour; the rest of the tables takes
    // it from the application's sheet and from the model, when painted.
    void OnDayModeChanged(bool dayMode);

private:
    void SetupTable();
    void UpdateColumnVisibility();
    // With the wait cursor, which handles pending events. Hidden inside a
    // window, it leaves the build to idle turns and to the show.
    void RecreateSourceGroupTables();
    // One idle turn's work: the deletion of a discarded table, else the
    // build of the next table.
    void ScheduleIdleStep(int delayMs);
    void IdleStep();
    // Builds all tables that are left, with all their editors.
    void BuildPendingGroups();
    // Builds the tables and editors of the rows in sight.
    void BuildVisibleRows();
    SourceGroupPatchingTableView* FirstTableWithoutAllEditors() const;
    // Tables are still to be built (while hidden).
    bool IsBuildPending() const;
    // Tables built while hidden wait to show: a page's show showed every
    // table's editors at once, those in sight or not.
    bool HasTablesToShow() const;
    bool IsLeftToShow(const SourceGroupPatchingTableView* table) const;
    // Shows the tables left to show that stand in the part of the stack in
    // sight; the next ones, some rows' worth; the one at position.
    void ShowTablesInSight();
    void ShowNextLeftTables();
    void ShowLeftTable(int position);
    void FinishBuild();
    bool IsProjectBeingBuilt() const;
    // In a page that is not shown.
    bool IsHiddenInWindow() const;
    // One table to build, with the name row above it: a pair's arrays
    // each have one, with their side.
    struct TableToBuild
    {
        QWeakPointer<SourceGroup_Abstract> group;
        bool paired = false;
    };
    // With editorRows rows' editors (all when negative). A table held back
    // stays hidden, with its name and separator, until its rows all have
    // their editors: an editor shown into a shown table asks where the
    // pointer is (a round trip to the display) and which widget is under
    // it, and sends the enter and leave events that follow; made in a
    // hidden table, its editors are shown with it.
    SourceGroupPatchingTableView* SetupGroupTable(const TableToBuild& entry, int editorRows, bool heldBack = false);
    // Shows the table held back (and its name and separator) once its
    // rows all have their editors, or at once with whole false.
    void ShowHeldBack(bool whole);
    // The colour of the separator above each table, in a look.
    static QString SeparatorSheet(bool dayMode);
    SourceGroupPatchingTableView* SetupSourceGroupTable(
        const QSharedPointer<SourceGroup_Abstract>& group, int editorRows);
    void SetupPairedMainArrayNameLabel(const QSharedPointer<MainArrayController>& array) const;
    LabelTrevalo* CreateSourceGroupNameLabel(const QString& text) const;
    void ConnectSignals(SourceGroup_Abstract* group);
    void DisconnectSignals(SourceGroup_Abstract* group);
    template <typename Wire>
    static void ForEachTableSignal(Wire wire);
    void ConnectSignals(SourceGroupPatchingTableView* table);
    void DisconnectSignals(SourceGroupPatchingTableView* table);
    void UpdateTabStops();
    // Focuses the first (last) editable cell of the stack's tables from the
    // given one on (back), each table row by row; false where none is left.
    bool SelectNextEditableIndex(int fromTable);
    bool SelectPreviousEditableIndex(int fromTable);
    void SetFocusToEditor(
        SourceGroupPatchingTableView* table, const QModelIndex& index, Qt::FocusReason reason = Qt::OtherFocusReason);
    bool IsEditable(const SourceGroupPatchingTableView* table, const QModelIndex& index) const;
    // Hides the widget, takes it out of the layout and deletes it once the
    // event loop is back (a table may be removed from inside its own
    // slot); in a window, a table's editors a few rows a turn.
    void Discard(QWidget* widget);

    Ui_sourceGroupVeloxTableWidgetClass m_ui;
    ApplicationExtended_Interface* m_app = nullptr;
    QList<QSharedPointer<SourceGroup_Abstract>> m_sourceGroups;
    QList<SourceGroupPatchingTableView*> m_tables;
    // The tables still to be built, in their order; a null group stands
    // for one gone meanwhile.
    QList<TableToBuild> m_groupsToBuild;
    // Discarded widgets still to be deleted.
    QList<QPointer<QWidget>> m_discarded;
    // The table held back, with the widgets above it that go with it.
    QPointer<SourceGroupPatchingTableView> m_heldBackTable;
    QList<QPointer<QWidget>> m_heldBackWidgets;
    // Tables built while hidden that wait to show, in the stack's order,
    // with their name and separator; hidden, they keep their place.
    struct TableToShow
    {
        QPointer<SourceGroupPatchingTableView> table;
        QList<QPointer<QWidget>> widgets;
    };
    QList<TableToShow> m_tablesToShow;
    // The show event came since the widget was last hidden: the layout has
    // placed the tables.
    bool m_placedSinceShown = false;
    // Held while tables are built: the rows of every turn read each
    // amplifier model's and speaker's output modes and each speaker's
    // class from the driver database once (the database stays as it is
    // while the program runs).
    std::unique_ptr<RemoteDriverQueries::ReadMemo> m_driverReads;
    bool m_idleStepScheduled = false;
    // The last idle step closed editors or deleted widgets.
    bool m_freedInLastStep = false;
    // The tables bar sets the tables' own: they do not set it back.
    bool m_scrollingTables = false;
    bool m_showingTablesInSight = false;
};
