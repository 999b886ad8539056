#pragma once

#include "Devices/UI/LoudspeakerPatchingColumn.h"
#include "Utility/UI/TableView.h"

#include <QList>
#include <QSharedPointer>

class Amplifier;
class AmplifierInputChannel;
class AmplifierOutputChannel;
class ApplicationExtended_Interface;
class IoChannel;
class IoChannelConnector;
class Loudspeaker;
class QComboBox;
class SourceGroupPatchingTableModel;
class SourceGroup_Abstract;

// The patch table of one source group: a row per cabinet with persistent
// editors on the editable cells. It is sized to its rows, without headers
// or scroll bars, to sit in the devices page's stack of tables. The view
// follows the group, its cabinets, their channels and amplifiers by their
// signals and refreshes single editors; it rebuilds only when the rows or
// the columns change.
class SourceGroupPatchingTableView : public TableView
{
    Q_OBJECT

public:
    // With editorRows of zero or more, the table opens the editors of that
    // many rows at first and of the others in OpenEditorsOfNextRows.
    SourceGroupPatchingTableView(ApplicationExtended_Interface* application,
        QSharedPointer<SourceGroup_Abstract> sourceGroup, QWidget* parent, int editorRows = -1);

    void SetSourceGroup(QSharedPointer<SourceGroup_Abstract> group);
    QSharedPointer<SourceGroup_Abstract> GetSourceGroup() const { return m_sourceGroup; }
    SourceGroupPatchingTableModel* GetModel() const;
    // Nothing while a project is created or read.
    void RecreateTable();
    // Catches up on a rebuild asked for while the project was read: the
    // application announces a read project while the read's state still
    // lasts.
    void RecreateSkippedTable();
    void SelectRowsOfLoudspeakers(const QList<QSharedPointer<Loudspeaker>>& cabinets) const;
    void OpenPersistentEditorsForRow(int row, bool linked);
    // Rows whose editors are still to be opened, below those that have
    // theirs.
    bool HasRowsWithoutEditors() const { return m_rowsWithEditors < RowCount(); }
    // The rows, from the top, whose editors are open.
    int RowsWithEditors() const { return m_rowsWithEditors; }
    // Opens the editors of the next count rows, with their lists.
    void OpenEditorsOfNextRows(int count);
    // Closes the editors of up to count rows from the bottom up (they go
    // in the next turn of the event loop); false when none was open.
    bool CloseEditorsOfLastRows(int count);
    void ClosePersistentEditorsForRow(int row);
    void UpdateColumnVisibility();
    void UpdateEditorData(int row, TrevaloTables::LoudspeakerPatchingColumn column);
    void UpdateEditorData(AmplifierOutputChannel* channel, TrevaloTables::LoudspeakerPatchingColumn column);
    void UpdateEditorData(Amplifier* amplifier, TrevaloTables::LoudspeakerPatchingColumn column);
    bool IsAmplifierInUse(Amplifier* amplifier) const;
    bool IsLinkingAllowed(int row) const;
    QComboBox* GetComboBoxForIndex(const QModelIndex& index) const;
    QList<quint64> GetSelectedLoudspeakersIds() const;

    // The editor lists.
    void UpdateOutputModes(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    void UpdateOutputChannels(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    void UpdateOutputChannels(Loudspeaker* cabinet);
    void UpdateLoudspeakerSetups(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    void UpdateInputSources(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    void UpdateBridgeons(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    void UpdateBridgeonOutputs(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    void UpdateMatrixons(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    void UpdateMatrixonOutputs(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    static void SetComboBoxItemInUseStyle(bool inUse, QComboBox* box, int index);
    // How often the lists of the network columns read the project's
    // network devices, for a test.
    static int NetworkDeviceListReadCount();
    // How often the builds dropped a row's cabinet connections before
    // making them again, for a test.
    static int CabinetDisconnectCount();

    // Linking, network patching and remote-ID numbering.
    void UpdateLinkedState(Loudspeaker* cabinet);
    void ConnectChannels(int row);
    void DisconnectChannels(const QModelIndex& index);
    void RecreateAudioNetworkSettings(AmplifierInputChannel* input);
    void RecreateAudioNetworkSettings(QList<QSharedPointer<Loudspeaker>> cabinets);
    void AutoIncrementRemoteId(bool reverse);

    // The width the table's columns take at their least, the stretching
    // column's share with them: a narrower table scrolls them sideways
    // (the stack of tables moves them all by one bar).
    static constexpr int MinimumWidthWithNetwork = 1525;
    static constexpr int MinimumWidthWithoutNetwork = 1225;
    static int ColumnWidth(int column);

signals:
    void IncrementReachedLastRow(AmplifierOutputChannel* startAmplifierChannel, bool reverse);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private slots:
    void OnAmplifierChannelAmplifierChanged(Amplifier* oldAmp, Amplifier* newAmp);
    void OnAmplifierChannelChannelChanged();
    void OnAmplifierInputChannelChannelChanged();
    void OnAmplifierChannelNameChanged();
    void OnAmplifierChannelRemIdChanged();
    void OnAmplifierTypeChanged();
    void OnLoudspeakerAboutToBeRemoved(QSharedPointer<Loudspeaker> loudspeaker);
    void OnLoudspeakerAmplifierChannelChanged(AmplifierOutputChannel* oldChannel, AmplifierOutputChannel* newChannel);
    void OnLoudspeakerDelayChanged();
    void OnLoudspeakerSetupChanged();
    void OnLoudspeakerLevelChanged();
    void OnLoudspeakerLinkedChanged();
    void OnLoudspeakerLinkableChanged(bool isLinkable);
    void OnLoudspeakerSwitchChanged();
    void OnLoudspeakerTypeChanged();
    void OnInputSettingsChanged();
    void OnOutputModeChanged();
    void OnSourceGroupLoudspeakerMoved(int fromIndex, int toIndex);
    void OnSourceGroupSelectionChanged();
    void OnSourceGroupFunctionGroupChanged();
    void OnSourceGroupSeriesChanged();
    void OnPrimaryOutputChannelPatchChanged();
    void OnSecondaryOutputChannelPatchChanged();
    void OnTableSelectionChanged();
    void OnChannelConnectionRequested(int row);
    void OnChannelDisconnectRequested(QModelIndex index);
    void OnBridgeonOutputsUpdateRequested(QList<QSharedPointer<Loudspeaker>> loudspeakers);
    void OnMatrixonOutputsUpdateRequested(QList<QSharedPointer<Loudspeaker>> loudspeakers);
    void OnTableRecreationNecessary();
    void OnEditorUpdateNecessary(Loudspeaker* loudspeaker, TrevaloTables::LoudspeakerPatchingColumn column);

private:
    // The last shown column stretches to the table's right edge, but not
    // below its share of the least width: there the table scrolls.
    void FitStretchingColumn();
    QList<QSharedPointer<Loudspeaker>> RowCabinets() const;
    QList<QSharedPointer<Loudspeaker>> CabinetsOfAmplifier(Amplifier* amplifier) const;
    int RowOf(const Loudspeaker* cabinet) const;
    bool IsShownGroup() const;
    bool IsProjectBeingBuilt() const;
    void Rebuild();
    int RowCount() const;
    // Opens the editors of rows [from, to) and fills their lists.
    void OpenEditorsOfRows(int from, int to);
    AmplifierOutputChannel* NetworkChannel(Loudspeaker* cabinet) const;
    void ConnectSignals(SourceGroup_Abstract* group);
    void DisconnectSignals(SourceGroup_Abstract* group);
    void ConnectSignals(Loudspeaker* cabinet) const;
    void DisconnectSignals(Loudspeaker* cabinet) const;
    void ConnectSignals(AmplifierOutputChannel* channel) const;
    void DisconnectSignals(AmplifierOutputChannel* channel) const;
    void ConnectSignals(Amplifier* amplifier) const;
    void DisconnectSignals(Amplifier* amplifier) const;
    void UpdateOutputChannelItemStyleForAllRows(TrevaloTables::LoudspeakerPatchingColumn column);
    void ClearAllLineEditorsSelection() const;
    void FixHeight();

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<SourceGroup_Abstract> m_sourceGroup;
    SourceGroupPatchingTableModel* m_model = nullptr;
    // A rebuild was asked for while the project was read.
    bool m_rebuildSkipped = false;
    // A rebuild fills its editors whatever the application's state: the
    // one that follows a skipped rebuild runs while the reading state
    // still holds, on a project that is whole by then.
    bool m_rebuilding = false;
    // The rows, from the top, whose editors are open; the rows the first
    // build opens (all when negative).
    int m_rowsWithEditors = 0;
    int m_firstEditorRows = -1;
    // A build has connected the rows' cabinets.
    bool m_cabinetsConnected = false;
};
