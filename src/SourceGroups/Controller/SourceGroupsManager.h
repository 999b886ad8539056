#pragma once

#include "Common/Controller/AmplifierChannelGroups_Interface.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Common.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/ConnectorData.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>

#include <functional>
#include <thread>
#include <QSharedPointer>
#include <QStringList>

class AdditionalAmplifierGroup;
class AmplifierOutputChannel;
class FunctionGroup;
class Loudspeaker;
class MainArrayController;
class Point;
class PointSourceGroup;
class ProjectServiceProvider_Interface;
class QDomDocument;
class QDomElement;
class QSqlQuery;
class SharedLock;
class SourceGroup_Abstract;
class SubArray;
class UnusedChannelsGroup;

// The kind of a selection of source groups; null entries and the
// unused-channels group count as nothing.
enum SourceGroupSelectionType : int
{
    SelectionSingleMainArray = 0,
    SelectionMultipleMainArrays = 1,
    SelectionSinglePointSourceGroup = 2,
    SelectionMultiplePointSourceGroups = 3,
    SelectionSingleSubArray = 4,
    SelectionMultipleSubArrays = 5,
    SelectionSingleAdditionalAmplifierGroup = 6,
    SelectionMultipleAdditionalAmplifierGroups = 7,
    SelectionMixed = 8,
    SelectionNone = 9
};

// Owns every source group of a project in the order the user sees them
// (main arrays, point-source groups, the SUB array, additional amplifier
// groups, the unused-channels group last), names and colours new groups,
// keeps the selection and the alignment sources, and stores, reads,
// copies, exports and imports the groups.
//
// Runs in the GUI thread. Render threads read the typed lists
// (GetMainArrays, GetPointSourceGroups, GetSubArrays) while they hold the
// application's calculation lock for reading (ListReadLock); every change
// of the list is therefore made with that lock held for writing, and the
// groups are released through deferred deletion so that none is destroyed
// outside the GUI thread. Any other calculation off the GUI thread reads
// the groups it was given when it started, never the lists.
class SourceGroupsManager : public QObject, public AmplifierChannelGroups_Interface
{
    Q_OBJECT

public:
    static constexpr int MaxMainArrays = 40;
    static constexpr int MaxPointSourceGroups = 30;
    static constexpr int MaxSubArrays = 1;
    static constexpr int MaxAdditionalAmplifierGroups = 20;

    SourceGroupsManager(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~SourceGroupsManager() override;

    // The calculation lock held for reading, by which a thread other than
    // the GUI thread may read the lists while it lives. lock may be null.
    class ListReadLock
    {
    public:
        explicit ListReadLock(SharedLock* lock);
        ~ListReadLock();
        ListReadLock(const ListReadLock&) = delete;
        ListReadLock& operator=(const ListReadLock&) = delete;

    private:
        SharedLock* m_lock = nullptr;
    };
    // Reads of the group lists on another thread than the one that made
    // the manager without a ListReadLock, since the program started: the
    // GUI thread changes the lists without knowing such readers, so each
    // is a fault. Any thread.
    static quint64 UnlockedListReadsOffItsThread();

    // A deep copy: new groups of the same kinds with the other's data; this
    // manager's own unused-channels group takes the other's data.
    SourceGroupsManager& operator=(const SourceGroupsManager& other);
    // The same copy; betweenGroups (when set) is called after each group's
    // copy, where the caller may let the event loop run: the other's list
    // may change meanwhile, the groups taken stay as they were copied.
    void Assign(const SourceGroupsManager& other, const std::function<void()>& betweenGroups);
    // Cuts the connections of the venue's RoomSettingsChanged and of the
    // application's ApplicationReset to the groups, their partners and
    // their Beamcraft slots, which follow them from when they are made: a
    // group let go of lives on until its deletion comes due, and a copy
    // kept aside must not follow the open project. By signal, so that the
    // work stays with the signal's own receivers. Either sender may be
    // null.
    static void StopFollowing(
        const QList<QSharedPointer<SourceGroup_Abstract>>& groups, const QObject* venue, const QObject* application);

    // --- set-up ----------------------------------------------------------
    // Creates the single unused-channels group.
    void Initialize();
    // Whether the application's calculations sum these groups (true from
    // construction): the list then changes under the calculation lock. A
    // project no calculation reads (a 3D plot memory's, a printout's copy
    // of one) says false, so that its changes never wait for a map.
    void SetSummedByCalculations(bool summed) { m_summedByCalculations = summed; }
    // Preferences, application, view-manager and own signals.
    void ConnectSignals() const;
    // The relays of one group's signals to the manager.
    void ConnectSignals(SourceGroup_Abstract* group) const;
    void InitializeColors();
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);
    // Empties the manager to the state of a new project; emits
    // SourcesSelected with an empty list and no removal signal. The caller
    // holds the calculation lock for writing (the application does while
    // it clears the project).
    void Clear();

    // --- creating and adding ------------------------------------------
    // Creates, inserts, names and selects a new group; null at the kind's
    // limit and for any other type.
    QSharedPointer<SourceGroup_Abstract> AddSourceGroup(Trevalo::SourceGroupType type, int index = -1);
    // Inserts an existing group at index (at its kind's place when
    // negative), colours and connects it; emits nothing.
    void AddSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group, int index = -1);
    // baseName when no group bears it, else the first free "baseName n".
    static QString CreateNewSourceGroupName(
        const QString& baseName, const QList<QSharedPointer<SourceGroup_Abstract>>& groups);
    // Groups are held with deferred deletion, so that the last reference
    // may go in any thread.
    static QSharedPointer<SourceGroup_Abstract> Hold(SourceGroup_Abstract* group);

    // --- order and lookups ---------------------------------------------
    void MoveSourceGroup(int from, int to);
    void MoveOrigin(const Point& offset);
    QList<QSharedPointer<MainArrayController>> GetMainArrays(bool withGroupsWithoutBalloonData) const;
    QList<QSharedPointer<PointSourceGroup>> GetPointSourceGroups(bool withGroupsWithoutBalloonData) const;
    QList<QSharedPointer<SubArray>> GetSubArrays(bool withGroupsWithoutBalloonData) const;
    QList<QSharedPointer<AdditionalAmplifierGroup>> GetAdditionalAmplifierGroups() const;
    QList<QSharedPointer<SourceGroup_Abstract>> GetSourceGroups(bool withAdditionalAmplifierGroups, bool withSubArrays,
        bool withUnusedChannels, bool withGroupsWithoutBalloonData) const;
    QSharedPointer<UnusedChannelsGroup> GetUnusedChannelsGroup() const;

    // What the patch naming of the audio network asks of the groups.
    QString GetSourceGroupNameOfAmplifierChannel(IoChannel* amplifierOutput) const override;
    bool IsArrayCenterChannel(IoChannel* amplifierOutput) const override;
    QList<IoChannel*> GetAmplifierOutputChannelsOfGroup(const SourceGroup_Abstract* group) const override;
    QString GetSourceGroupName(const SourceGroup_Abstract* group) const override;
    // What the amplifiers ask of the cabinets and groups.
    bool IsCabinetLinked(const Loudspeaker* cabinet) const override;
    int GetCabinetSpeakerClass(const Loudspeaker* cabinet) const override;
    int GetCabinetSpeakerId(const Loudspeaker* cabinet) const override;
    int GetCabinetDefaultOutputMode(const Loudspeaker* cabinet) const override;
    quint64 GetCabinetUniqueId(const Loudspeaker* cabinet) const override;
    QObject* GetCabinetObject(Loudspeaker* cabinet) const override;
    QList<Loudspeaker*> GetLinkedCabinets(const Loudspeaker* cabinet) const override;
    AmplifierOutputChannel* GetCabinetAmplifierChannel(const Loudspeaker* cabinet) const override;
    void SetCabinetAmplifierChannel(Loudspeaker* cabinet, AmplifierOutputChannel* channel) override;
    void UnlinkCabinet(Loudspeaker* cabinet) override;
    QList<AmplifierOutputChannel*> GetCabinetChannelsOfGroupKind(Trevalo::SourceGroupType type) const override;
    QList<quint64> GetCabinetIdsOnChannel(AmplifierOutputChannel* channel) const override;
    QList<Loudspeaker*> GetAllCabinets() const override;
    bool CanCabinetStayLinked(const Loudspeaker* cabinet) const override;
    int GetCabinetMaxLink(const Loudspeaker* cabinet) const override;
    QHash<const IoChannel*, Trevalo::SourceGroupType> GetSourceGroupTypesOfAmplifierChannels() const override;
    Trevalo::SourceGroupType GetSourceGroupTypeOfAmplifierChannel(
        const IoChannel* amplifierOutput, bool* centreOnOtherChannel) const override;
    void ConfigureSourceGroupDevices(SourceGroup_Abstract* group, bool consecutive, RemoteAddress* address) override;
    QList<IoChannel*> GetAutoPatchingAmplifierChannels(const SourceGroup_Abstract* group) const override;
    QList<QList<QPair<QObject*, IoChannel*>>> GetCabinetNetworkChannelsOfGroups() const override;
    // Also finds the partner array of a pair.
    QSharedPointer<SourceGroup_Abstract> GetSourceGroup(quint64 uniqueId) const;
    QSharedPointer<SourceGroup_Abstract> GetParentSourceGroup(const QSharedPointer<Loudspeaker>& cabinet) const;
    QSharedPointer<SourceGroup_Abstract> GetParentSourceGroup(const Loudspeaker* cabinet) const;
    // List position; -1 for none, for a partner and for the unused-channels
    // group.
    int GetSourceGroupOrderIndex(quint64 uniqueId) const;
    int GetSourceGroupIndexByType(Trevalo::SourceGroupType type, quint64 uniqueId) const;

    // --- cabinets ---------------------------------------------------------
    QSharedPointer<Loudspeaker> GetLoudspeaker(quint64 uniqueId) const;
    // The cabinets fed by that amplifier (0: any) and output channel (0 or
    // less: any). A cabinet without a channel is not excluded by either
    // test.
    QList<QSharedPointer<Loudspeaker>> GetLoudspeakers(
        quint64 amplifierId, int channelId, bool withUnusedChannelsGroup, bool withLinked) const;
    QList<QSharedPointer<Loudspeaker>> GetLoudspeakers(AmplifierOutputChannel* channel) const;
    // Announces the cabinet, then takes it out of its group.
    void RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet);
    // Unlinks and links the cabinets of each group with progress by group,
    // marks the project changed and recounts the unused channels: the
    // devices page relinks every group so, the remote-control panel its
    // selection. Null groups are passed over.
    void LinkSourceGroups(const QList<QSharedPointer<SourceGroup_Abstract>>& groups);

    // --- selection ---------------------------------------------------------
    void SelectSource(SourceGroup_Abstract* group);
    // Removes the unused-channels group from the caller's list first.
    void SelectSources(QList<QSharedPointer<SourceGroup_Abstract>>& groups);
    void SetSelectedSources(QList<QSharedPointer<SourceGroup_Abstract>> groups);
    QSharedPointer<SourceGroup_Abstract> GetSelectedSource() const;
    QList<QSharedPointer<SourceGroup_Abstract>> GetSelectedSources() const;
    static SourceGroupSelectionType GetSourceGroupSelectionType(
        const QList<QSharedPointer<SourceGroup_Abstract>>& groups);
    SourceGroupSelectionType GetCurrentSourceGroupSelectionType() const;

    // --- alignment ---------------------------------------------------------
    void SelectSourceForAlignment(SourceGroup_Abstract* group);
    void SelectSubArrayForAlignment(QSharedPointer<SubArray> subArray);
    QSharedPointer<SourceGroup_Abstract> GetSelectedSourceForAlignment() const;
    QSharedPointer<SubArray> GetSelectedSubArrayForAlignment() const;
    QSharedPointer<SourceGroup_Abstract> FindSourceGroupForAlignment(
        const QSharedPointer<SourceGroup_Abstract>& candidate) const;
    QSharedPointer<SubArray> FindSubArrayForAlignment(const QSharedPointer<SubArray>& candidate) const;
    bool IsValidSubArrayForAlignment(QSharedPointer<SubArray> subArray) const;
    void CalculateAlignment();
    void UpdateSubArrayForAlignmentTestPoint(QSharedPointer<SubArray> subArray);
    void UpdateSubArrayForAlignment();
    void UpdateAfterImportOrPasteSubArray(QSharedPointer<SubArray> subArray);

    // --- removal and mute-all ----------------------------------------------
    void RemoveSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group);
    void RemoveSourceGroupWithDialog(const QSharedPointer<SourceGroup_Abstract>& group);
    void RemoveSelectedSourceGroupsWithDialog();
    // Cabinets removed between the outermost Begin and its End are still
    // announced one by one; followers of LoudspeakerRemovalsStarted may
    // gather them and do their work for all of them at the End.
    void BeginLoudspeakerRemovals();
    void EndLoudspeakerRemovals();
    void UpdateMuteAllState();
    Qt::CheckState GetMuteAllState() const;
    void SetMuteAllState(Qt::CheckState state);
    void UpdateAnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataState();
    bool AnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonData() const;

    // --- patch buffer ---------------------------------------------------
    // Records the network patch of the input feeding a main array's or SUB
    // array's centre cabinet and disconnects it, while the group rebuilds
    // its cabinets.
    void BufferPatchDataForSourceGroup(SourceGroup_Abstract* group);
    bool HasBufferedPatch(const SourceGroup_Abstract* group) const;

    // --- calculation, saving and queries -------------------------------
    void CalculateSourceGroups();
    void CalculateSourceGroupsPostponed();
    // After a read: the results of the background work that arrived while
    // it ran.
    void TakeResultsHeldDuringRead();
    // Every group's rows in list order; stops at the first that fails.
    // While groups of the opened file could not be read, the user is asked
    // first (Yes writes without them, anything else cancels with -3).
    // Unused channels whose pseudo cabinets have no model are left out
    // with a warning (code 1) naming the series that is not loaded.
    // afterGroup, where given, is called after each group with the groups
    // written so far and their number: a large project's groups are a long
    // write, and the caller gives the window its turns there. When it
    // answers false the write stops (ReturnCancelled).
    Trevalo::ReturnData WriteSourceGroups(const QString& connectionName, bool exportMode,
        const std::function<bool(int written, int count)>& afterGroup = {});
    void RenameAmplifiersOfAllSourceGroups() const;
    QSharedPointer<SourceGroup_Abstract> GetSourceGroupForAmplifierChannel(AmplifierOutputChannel* channel) const;
    QMultiHash<QSharedPointer<SourceGroup_Abstract>, AmplifierOutputChannel*>
    GetSourceGroupAmplifierChannelAsssignments() const;
    bool CheckForLevelAvoidanceData() const;
    void ClearLevelAvoidanceData();
    bool IsAnyBeamcraftEnabled() const;
    Trevalo::ReturnData ValidateSourceGroups();
    // After a file is read (its snapshot recalled): brings what the file
    // stored within what the cabinets' models offer, where the cabinet
    // table could not show it otherwise. A main-array cabinet's HFC switch
    // past its values takes its last value; a SUB position whose model
    // fixes its stack takes its series' number of cabinets. Each
    // correction is named in a warning (ReturnWarningResolved).
    Trevalo::ReturnData CorrectStoredCabinetSettings();

    static bool IsBeamcraftEnabledSomewhereInGivenSources(const QList<QSharedPointer<SourceGroup_Abstract>>& groups);
    static bool IsCompressionModeSupportedEverywhereInGivenSources(
        const QList<QSharedPointer<SourceGroup_Abstract>>& groups);
    static bool IsCompressionModeEnabledEverywhereInGivenSources(
        const QList<QSharedPointer<SourceGroup_Abstract>>& groups);
    static bool IsLoudspeakerCountPositiveEverywhereInGivenSources(
        const QList<QSharedPointer<SourceGroup_Abstract>>& groups);
    static bool IsCPLSupportedByCurrentByGivenSources(const QList<QSharedPointer<SourceGroup_Abstract>>& groups);
    bool IsBeamcraftEnabledSomewhereInCurrentSourceGroupSelection() const;
    bool IsCompressionModeSupportedEverywhereInCurrentSourceGroupSelection() const;
    bool IsCompressionModeEnabledEverywhereInCurrentSourceGroupSelection() const;
    bool IsLoudspeakerCountPositiveEverywhereInCurrentSourceGroupSelection() const;
    bool IsCPLSupportedByCurrentSourceGroupSelection() const;

    // --- symmetry, splitting, automatic splay -------------------------
    bool SymmetryCheckOnMoveOriginRequest();
    bool SplitMainArray(const QSharedPointer<MainArrayController>& array);
    bool AutoSplayMainArray(const QSharedPointer<MainArrayController>& array);

    // --- clipboard, export, import, duplication -----------------------
    void CopySourceGroupToClipboard(const QSharedPointer<SourceGroup_Abstract>& group);
    // Newly allocated, owned by the caller; null for kinds without a
    // document form.
    QDomDocument* GetDomForSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group) const;
    bool ExportSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group);
    bool ImportSourceGroupAsNew();
    bool ImportSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group);
    void PasteSourceGroupFromClipboard(bool asNew, const QSharedPointer<SourceGroup_Abstract>& group);
    // Reads clipboard-form data of one MIME type into the target (null: a
    // new group); false when it could not be pasted.
    bool PasteSourceGroupFromMimeData(
        const QString& mimeType, const QByteArray& data, bool asNew, const QSharedPointer<SourceGroup_Abstract>& group);
    void DuplicateSourceGroup(int sourceIndex, int targetIndex);

    // --- project file and older XML projects ---------------------------
    // Reads every stored group. A group that cannot be built (its series or
    // cabinet is not loaded, or a value is bad) is left out and named in
    // one message (code 2); the rest of the project loads. The
    // unused-channels group stays in the list with what it could read.
    // Rows a group leaves out or repairs are named in a warning (code 1,
    // or added to the message of code 2); rows whose meaning is not clear
    // refuse the file (code -8, naming the table).
    Trevalo::ReturnData ReadSourceGroups(const QString& connectionName);
    Trevalo::ReturnData PrepareDbSelectQuery(QSqlQuery& query) const;
    bool ReadSourceGroups(const QDomElement& root, bool olderThan677);
    bool ReadAdditionalLoudspeakersFromKvjx1(const QDomElement& groups);
    // Names of the groups of the opened file that could not be read; a
    // save asks before it writes the file without them.
    QStringList GetUnreadSourceGroups() const;

public slots:
    void OnDayModeChanged(bool dayMode);
    void OnSelectedViewChanged(ApplicationExtended_Interface::ViewType viewType);
    void OnSelectedLoudspeakerForAlignmentChanged(QSharedPointer<Loudspeaker> loudspeaker);
    void OnSourceGroupMinimumDistanceTestPointChanged(double distance);
    void OnSourceGroupBalloonDataContainmentChanged();
    void OnLoudspeakerCountChanged();
    void OnSourceGroupNameChanged();
    void OnSourceGroupFunctionGroupChanged(FunctionGroup* oldGroup, FunctionGroup* newGroup);
    void OnSourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataChanged(bool contains);
    void OnMuteAllStateUpdateNecessary();
    void OnSignalChanged();
    void OnSourceGroupPatchStorageRequest();
    void OnSourceGroupPatchRestorationRequest();

signals:
    void LoudspeakerAboutToBeRemoved(const QSharedPointer<Loudspeaker>& loudspeaker);
    void LoudspeakerRemovalsStarted();
    void LoudspeakerRemovalsFinished();
    // Right after LoudspeakerRemovalsFinished, once its followers (the
    // snapshots) have let go of what they held of the cabinets: the rows of
    // the project file follow all of it.
    void LoudspeakerRemovalsSettled();
    void SourceGroupAdded(const QSharedPointer<SourceGroup_Abstract>& pSourceGroup);
    void SourceGroupAboutToBeRemoved(const QSharedPointer<SourceGroup_Abstract>& pSourceGroup);
    void SourceGroupsAboutToBeRemoved(const QList<QSharedPointer<SourceGroup_Abstract>>& pSourceGroups);
    void SourceGroupRemoved(const QSharedPointer<SourceGroup_Abstract>& pSourceGroup);
    void SourceGroupNameChanged(SourceGroup_Abstract* pSourceGroup);
    void SourceGroupMoved(int orderIndexFrom, int orderIndexTo);
    void SourceForAlignmentChanged(const QSharedPointer<SourceGroup_Abstract>& pSourceGroup);
    void LoudspeakerForAlignmentChanged(QSharedPointer<Loudspeaker> loudspeaker);
    void SubArrayForAlignmentChanged(QSharedPointer<SubArray> subArray);
    void SourcesSelected(const QList<QSharedPointer<SourceGroup_Abstract>>& selectedSources);
    void AmplifierChannelNeededByLoudspeaker(
        Loudspeaker* loudspeaker, Trevalo::DeviceModel deviceModel, Amplifier::DeviceInputMode inputType);
    void AmplifierChannelUnneededByLoudspeaker(Loudspeaker* loudspeaker, bool unneededByLinking);
    void MuteAllStateChanged(Qt::CheckState state);
    void SourceGroupFunctionGroupChanged(
        SourceGroup_Abstract* sourceGroup, FunctionGroup* oldGroup, FunctionGroup* newGroup);
    void AnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataChanged(bool contains);
    void AdditionalAmplifierGroupAdded(const QSharedPointer<AdditionalAmplifierGroup>& pAdditionalAmplifierGroup);
    void AdditionalAmplifierGroupRemoved(const QSharedPointer<AdditionalAmplifierGroup>& pAdditionalAmplifierGroup);
    void MainArrayAdded(QSharedPointer<MainArrayController> pArray);
    void MainArrayRemoved(QSharedPointer<MainArrayController> pMainArray);
    void PointSourceGroupAdded(QSharedPointer<PointSourceGroup> pPointSourceGroup);
    void PointSourceGroupRemoved(QSharedPointer<PointSourceGroup> pPointSourceGroup);

private:
    void HearTheAir();
    // A new group of a kind, held as Hold() holds it; null for other types.
    QSharedPointer<SourceGroup_Abstract> CreateSourceGroup(Trevalo::SourceGroupType type) const;
    // The list changes, each with the calculation lock held for writing.
    // The lock the sums of a map read this list under; null for a manager
    // whose groups no calculation sums (SetSummedByCalculations).
    SharedLock* CalculationLock() const;
    void InsertIntoList(int index, const QSharedPointer<SourceGroup_Abstract>& group);
    void RemoveFromList(const QSharedPointer<SourceGroup_Abstract>& group);
    void ReplaceList(const QList<QSharedPointer<SourceGroup_Abstract>>& groups, bool lock = true);
    QSharedPointer<SourceGroup_Abstract> FindInList(const SourceGroup_Abstract* group) const;
    // The list, for a read counted by UnlockedListReadsOffItsThread.
    const QList<QSharedPointer<SourceGroup_Abstract>>& ListForReading() const;
    void IndexById(const QSharedPointer<SourceGroup_Abstract>& group);
    int CountOfType(Trevalo::SourceGroupType type) const;
    // The question box of the dialog seam; the button answered.
    int AskQuestion(const QString& title, const QString& text, int buttons, int defaultButton) const;
    void ShowWarning(const QString& title, const QString& text) const;
    // Selects the first group of the kind that the readers select.
    void RestoreSelectionAfterReading(const QList<QSharedPointer<MainArrayController>>& mainArrays,
        const QList<QSharedPointer<PointSourceGroup>>& pointSourceGroups,
        const QList<QSharedPointer<SubArray>>& subArrays);
    // The Beamcraft slots the file held no row for take ids that no row of
    // the file holds (the arrays gave up the ids they were made with).
    void GiveUnstoredBeamcraftSlotsFreeIds(const QList<QSharedPointer<MainArrayController>>& mainArrays) const;

    ApplicationExtended_Interface* m_app = nullptr;
    std::thread::id m_ownThread = std::this_thread::get_id();
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    // The alignment's offset is a time over the speed of sound: it follows
    // each change of the air of the provider's settings.
    QMetaObject::Connection m_airHeard;
    Qt::CheckState m_muteAllState = Qt::Unchecked;
    bool m_summedByCalculations = true;
    QSharedPointer<UnusedChannelsGroup> m_unusedChannelsGroup;
    QList<QSharedPointer<SourceGroup_Abstract>> m_sourceGroups;
    // The listed groups by id, changed with the list under the same lock:
    // the tables look a group up for every cell they paint. An id that two
    // listed groups share keeps an empty entry, so the list's order decides.
    QHash<quint64, QSharedPointer<SourceGroup_Abstract>> m_groupsById;
    QList<QSharedPointer<SourceGroup_Abstract>> m_selectedSources;
    QSharedPointer<SourceGroup_Abstract> m_sourceForAlignment;
    QSharedPointer<SubArray> m_subArrayForAlignment;
    SourceGroupSelectionType m_currentSelectionType = SelectionNone;
    bool m_anyUnmutedWithoutBalloonData = false;
    QList<QColor> m_mainArrayColors;
    QList<QColor> m_pointSourceGroupColors;
    QColor m_subArrayColorDayMode;
    QColor m_subArrayColorNightMode;
    QMap<SourceGroup_Abstract*, QList<ConnectorData>> m_patchBuffer;
    int m_loudspeakerRemovalsDepth = 0;
    // Groups of the opened file that could not be read ("type 'name'").
    QStringList m_unreadSourceGroups;
};
