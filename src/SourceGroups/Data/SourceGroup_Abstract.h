#pragma once

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Common.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/FunctionGroup.h"
#include "Devices/Data/RemoteAddress.h"
#include "Devices/Data/RemoteId.h"
#include "Common/Controller/SourceGroup_Interface.h"
#include "Utility/Data/Point.h"
#include "Utility/Data/Size.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class AmplifierOutputChannel;
class IoChannel;
class Loudspeaker;
class LoudspeakerSeries_Interface;
class ProjectServiceProvider_Interface;
class QDomDocument;
class QDomElement;
class QSqlDatabase;
class QSqlQuery;
class Snapshot;

// The common base of every source group: a named group of cabinets that the
// user handles as one unit, with a unique id of the source-group type, a
// colour, an origin, a function group, an amplifier model and a default
// remote id from which amplifier addresses are handed out. The concrete
// kinds own their cabinets (and, where render threads read them, the lock
// that guards them); the base reaches them only through GetAllLoudspeakers,
// whose copies it iterates. GUI thread only; the base takes no lock.
class SourceGroup_Abstract : public QObject, public SourceGroup_Interface
{
    Q_OBJECT
    Q_INTERFACES(SourceGroup_Interface)

public:
    static constexpr int MaxNameLength = 20;

    // Registers uniqueId (0: a new id) as a source-group id. Without an
    // application nothing is registered or connected and the id stays 0.
    SourceGroup_Abstract(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& services, QObject* parent = nullptr,
        quint64 uniqueId = 0);
    // Shares other's unique id (registered once more); the function group
    // is null and the default remote id is the one construction chose.
    SourceGroup_Abstract(const SourceGroup_Abstract& other);
    SourceGroup_Abstract& operator=(const SourceGroup_Abstract& other);
    // Releases nothing: callers call ClearUniqueIds() when the group leaves
    // the project.
    ~SourceGroup_Abstract() override;

    // --- virtual operations -------------------------------------------
    virtual void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& services);
    // New ids for the group and everything it owns (duplicate, paste).
    virtual void GenerateNewUniqueIds() = 0;
    virtual void SetColor(QColor color);
    QString GetName() const override;
    virtual void SetFunctionGroup(FunctionGroup* group);
    // Releases the group's id; kinds also release their cabinets' ids.
    virtual void ClearUniqueIds();
    // Asks channels for unpatched cabinets, renames channels, emits Reset.
    virtual void Initialize();
    virtual void SetShowInCollisionView(bool show);
    virtual void FillSnapshot(Snapshot* snapshot) const = 0;
    virtual void SetAmplifierType(Trevalo::DeviceModel model);
    virtual void SetAmplifierInputMode(Amplifier::DeviceInputMode mode) = 0;
    virtual void SetAmplifierInputSource(int inputSource) = 0;
    virtual void SetPossibleAmplifierTypes(const QStringList& types);
    virtual void ReadPossibleAmplifierTypesFromKvRemLib() = 0;
    virtual void ConfigureDevices(bool update, RemoteAddress* address) = 0;
    virtual void SetLoudspeakerCount(int count) = 0;
    virtual int GetLoudspeakerCount() const = 0;
    virtual int GetMaxLoudspeakerCount() = 0;
    virtual void ClearLoudspeakers(bool alsoInPartner) = 0;
    virtual void LinkCabinets() = 0;
    virtual void UnlinkCabinets();
    virtual void ClearLinkSources() const;
    virtual void ValidateLinking() = 0;
    virtual QList<QObject*> GetAllowedLoudspeakerDescriptors(int index) = 0;
    virtual void SetChannelsForLinkedLoudspeakers();
    // The group's project-file rows; its unique id, 0 on failure.
    virtual quint64 Write(const QString& connectionName, bool exportMode) const;
    // The group's XML attributes and "Origin" child; false for a null
    // element.
    virtual bool Write(QDomElement& element) const;
    // Origin and link mode from the group's row; a missing row is no
    // failure.
    virtual bool Read(const QString& connectionName);
    // Name, default remote id, origin and link mode of a group element.
    virtual bool Read(const QDomElement& element, bool fromOlderProject, int version);
    int GetPartCount(const QString& partNumber) const override;
    QString GetLoudspeakerSeriesName() const override;
    QObject* GetLoudspeakerSeries() const override;
    // One element in the base: the group's own series (null when none).
    virtual QList<LoudspeakerSeries_Interface*> GetLoudspeakerSeriesList(const QString& seriesName, bool mixed) const;
    // Metres; limited to the venue's bounds, stored only when a coordinate
    // moves by 1 mm or more. No signal in the base.
    virtual void SetOrigin(const Point& origin);
    virtual void SetOriginX(double x);
    virtual void SetOriginY(double y);
    virtual void SetOriginZ(double z);
    virtual void MoveOrigin(const Point& delta);
    virtual void AddLoudspeaker(int templateIndex, int insertIndex) = 0;
    virtual void RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet, bool alsoInPartner) = 0;
    virtual void LoudspeakerCountUpdate(int oldCount, int newCount, bool emitSignal) = 0;
    virtual void MoveLoudspeaker(int from, int to) = 0;
    virtual void LoudspeakerOrderUpdate() = 0;
    virtual bool IsSymmetric() const = 0;
    // A copy of the cabinets in list order. includeLinked asks for the
    // complete set where a kind has cabinets beside its own list; the
    // second flag is the kind's.
    virtual QList<QSharedPointer<Loudspeaker>> GetAllLoudspeakers(bool includeLinked, bool includeChildren) const = 0;
    virtual void SetAllLoudspeakers(const QList<QSharedPointer<Loudspeaker>>& cabinets) = 0;
    virtual QSharedPointer<Loudspeaker> GetSymmetricIndexLoudspeaker(QSharedPointer<Loudspeaker> cabinet) const = 0;
    virtual QDateTime GetRemarkableChangeDate() const;
    virtual void SetRemarkableChangeDate(const QDateTime& date);
    // For each unlinked cabinet with an amplifier channel, the network
    // output channel that feeds that channel.
    virtual QHash<Loudspeaker*, IoChannel*> GetOutputChannelToCabinetMapping() const = 0;
    virtual Loudspeaker* GetCenterLoudspeaker() const;
    virtual QSet<FunctionGroup::FunctionGroupMode> GetValidFunctionGroupModes() const = 0;
    virtual void NameAmplifiers(bool renameAll) const = 0;
    virtual Trevalo::LinkMode GetLinkMode() const;
    virtual void SetLinkMode(Trevalo::LinkMode mode);
    virtual void CalculateLinkingObjects() const = 0;
    virtual void ConnectSignals(QSharedPointer<Loudspeaker> cabinet);
    // At most MaxNameLength characters (longer names are shortened in the
    // middle); renames the amplifiers and emits NameChanged on a change.
    virtual void SetName(const QString& name);
    virtual void SetLoudspeakerSeries(QObject* series);
    virtual void ResetRemarkableChangeDate();
    // Hands out remote addresses from the default remote id (or from
    // address when update is true) and output modes; address then points
    // behind the group.
    virtual void ConfigureDevices(
        bool update, RemoteAddress* address, bool reverse, bool completeSet, bool mixedOutputModes);
    virtual void SetupLoudspeaker(QSharedPointer<Loudspeaker> cabinet);
    virtual void CalculateRiggingList();
    virtual void DisconnectSignals(QSharedPointer<Loudspeaker> cabinet) const;
    virtual void RenameAmplifierChannel(const Loudspeaker* cabinet) = 0;
    virtual void RenameAmplifierChannels() = 0;

    // --- plain accessors ------------------------------------------------
    quint64 GetUniqueId() const;
    // Re-registers: the old id is removed, the new one added.
    void SetUniqueId(quint64 id);
    static int GetMaxNameLength();
    bool GetGainReduction() const;
    Trevalo::SourceGroupType GetType() const;
    void SetType(Trevalo::SourceGroupType type);
    Size GetSize() const;
    void SetSize(const Size& size);
    QColor GetColor() const;
    FunctionGroup* GetFunctionGroup() const;
    // Looks the function group up by its number in the project.
    void SetFunctionGroup(int id);
    bool IsShownInCollisionView() const;
    RemoteId GetDefaultRemoteId() const;
    void SetDefaultRemoteId(const RemoteId& id);
    Trevalo::DeviceModel GetAmplifierType() const;
    QString GetAmplifierTypeString() const;
    QStringList GetPossibleAmplifierTypes() const;
    Point GetOrigin() const;
    QSharedPointer<ProjectServiceProvider_Interface> GetProjectServiceProvider() const;
    ApplicationExtended_Interface* GetApplication() const;
    bool ContainsLoudspeakersWithBalloonData() const;
    bool ContainsLoudspeakersWithoutBalloonData() const;
    bool ContainsUnmutedLoudspeakersWithoutBalloonData() const;
    // Whether the manager holds the group among its selected sources, and
    // as its source for alignment.
    bool IsSelectedSource() const;
    bool IsSelectedSourceForAlignment() const;

    // Appends an existing cabinet of this group to its own list and
    // connects it; a cabinet already in the group is ignored.
    void AddLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet);
    // The first cabinet of GetAllLoudspeakers(true, false) with that id.
    QSharedPointer<Loudspeaker> GetLoudspeaker(quint64 id) const;
    // Recomputes the three cached balloon-data flags and emits those that
    // changed.
    void CheckLoudspeakersForBalloonData();

    // --- amplifiers ------------------------------------------------------
    // Cabinets (linked ones included) on amplifiers with that remote id.
    int GetLoudspeakerCount(const RemoteId& id) const;
    // The same count for every remote id at once, in one pass over the
    // cabinets.
    QHash<RemoteId, int> GetLoudspeakerCounts() const;
    // Ways of the unlinked cabinets' channels; DeviceModelUnknown and an
    // invalid id do not restrict.
    int GetChannelCount(Trevalo::DeviceModel model, const RemoteId& id) const;
    // Different remote ids among the channels of the unlinked cabinets.
    int GetAmplifierCount(Trevalo::DeviceModel model) const;
    // Different amplifiers in the order of first use.
    QList<Amplifier*> GetAmplifiers(Trevalo::DeviceModel model) const;
    bool HasMixedAmplifierModels() const;
    void UpdateDefaultRemoteId(bool update, RemoteAddress* address);
    void ConfigureLoudspeakers(bool reverse, bool completeSet, bool mixedOutputModes, RemoteAddress& address);
    QList<bool> GetActiveStatesForLoudspeakers(QList<QSharedPointer<Loudspeaker>> cabinets, bool reverse) const;
    // Every amplifier of the group: duplicate channels, model, output mode
    // and input type; all findings joined.
    Trevalo::ReturnData ValidateAmplifiers();
    Trevalo::ReturnData ValidateAmplifierModel(QSharedPointer<Loudspeaker> cabinet);
    void FixDuplicateAmplifierChannelUsage(
        const QSharedPointer<Loudspeaker>& cabinet, QList<AmplifierOutputChannel*>& usedChannels);

    // --- project file ----------------------------------------------------
    // For every cabinet of GetAllLoudspeakers(true, true), its stored link;
    // the first result other than 0.
    int ReadLoudspeakerLinks(const QString& connectionName);
    // Selection of the group's row for the stored table versions, ":id"
    // bound: 0, -1 for id 0, -10 for a stored version this program does
    // not know.
    int PrepareDbSelectQuery(QSqlQuery& query, quint64 id) const;
    int PrepareDbSelectQueryV2(QSqlQuery& query, quint64 id) const;
    int PrepareDbSelectQueryCabinets(QSqlQuery& query, quint64 groupId) const;
    int PrepareDbSelectQueryFlyingFrames(QSqlQuery& query, quint64 groupId) const;
    // Why the last Read(connectionName) returned false, naming the series,
    // cabinet or value it could not take; empty after a successful read.
    QString GetReadFailureReason() const;
    // Rows the last read left out or repaired although the group was read,
    // one line each.
    QStringList GetReadWarnings() const;
    // Why the last Read(connectionName) refused the file: stored rows whose
    // meaning is not clear, which no save could write back as they are.
    // Empty when the read was not refused.
    QString GetReadDamage() const;

    // --- XML -------------------------------------------------------------
    // Replaces the cabinets by those of the element's "Box" children,
    // reusing existing cabinets in order; false when a cabinet read failed.
    bool ReadCabinets(const QDomElement& element, int version, bool fromOlderProject,
        const QList<LoudspeakerSeries_Interface*>& seriesList);

public slots:
    void OnLoudspeakerAmplifierChannelChanged(AmplifierOutputChannel* oldChannel, AmplifierOutputChannel* newChannel);
    virtual void OnRemarkableChangeDateResetRequested();
    virtual void OnLoudspeakerMuteChanged();
    virtual void OnFunctionGroupModeChanged(FunctionGroup* group);
    virtual void OnNameChanged() = 0;

protected slots:
    void OnLoudspeakerAmplifierChannelNeeded(
        Loudspeaker* loudspeaker, Trevalo::DeviceModel deviceModel, Amplifier::DeviceInputMode inputType);

private slots:
    void OnFunctionGroupRemoved(FunctionGroup* group);
    void OnAmplifierChannelUnneededByLoudspeaker(Loudspeaker* loudspeaker, bool unneededByLinking);

signals:
    void AcousticChanged();
    void LoudspeakerAboutToBeRemoved(const QSharedPointer<Loudspeaker>& loudspeaker);
    void PatchStorageRequest();
    void PatchRestorationRequest();
    void LoudspeakerCountChanged(int count);
    void LoudspeakerMoved(int orderIndexFrom, int orderIndexTo);
    void LoudspeakerOrderChanged();
    void LoudspeakerSeriesChanged(QObject* pObject);
    void DefaultRemIdChanged();
    void DeltaTChanged(double deltaT);
    void AmplifierTypeChanged();
    void GainReductionChanged(bool enabled);
    void MechanicsChanged();
    void Modified();
    void NameChanged(const QString& name);
    void AmplifierChannelNeededByLoudspeaker(
        Loudspeaker* loudspeaker, Trevalo::DeviceModel deviceModel, Amplifier::DeviceInputMode inputType);
    void AmplifierChannelUnneededByLoudspeaker(Loudspeaker* loudspeaker, bool unneededByLinking);
    void OriginChanged(const Point& origin);
    void PossibleAmplifierTypesChanged(const QStringList& possibleAmplifierTypes);
    void Reset();
    void SelectionChanged(ApplicationExtended_Interface::ViewType viewType);
    void ShowInCollisionViewChanged(bool show);
    void SimulationParameterChanged();
    void SplRecalculationNeeded();
    void FunctionGroupChanged(FunctionGroup* oldGroup, FunctionGroup* newGroup);
    void ContainsLoudspeakersWithBalloonDataChanged(bool contains);
    void ContainsLoudspeakersWithoutBalloonDataChanged(bool contains);
    void ContainsUnmutedLoudspeakersWithoutBalloonDataChanged(bool contains);
    void LinkModeChanged(Trevalo::LinkMode mode);

protected:
    // The project's function-groups manager, devices manager and so on are
    // reached through the project; null while the application has none.
    Project_Interface* GetProject() const;
    void SetGainReduction(bool enabled);
    // Disconnects the cabinet, announces it with LoudspeakerAboutToBeRemoved
    // and gives its amplifier channel back; the caller then drops it.
    void AnnounceLoudspeakerRemoval(const QSharedPointer<Loudspeaker>& cabinet);
    // Behaviour of kinds whose cabinets form one plain list, reached
    // through GetAllLoudspeakers(false, false) and SetAllLoudspeakers.
    // Releases the group's id and its cabinets' ids.
    void ClearUniqueIdsWithCabinets();
    // A new id for the group and new ids for its cabinets.
    void GenerateNewUniqueIdsWithCabinets();
    // A new cabinet of the group (its source-group id, the group's
    // application and services, no parent).
    QSharedPointer<Loudspeaker> CreateOwnLoudspeaker() const;
    void SetProjectServiceProviderWithCabinets(const QSharedPointer<ProjectServiceProvider_Interface>& services);
    // At most the series' maximum for the kind's descriptor flag; then the
    // count follow-up when the count changed.
    void SetLoudspeakerCountUpTo(int count);
    // The series' maximum for the flag; no limit without series.
    int MaxLoudspeakerCountOfSeries(Trevalo::DescriptorTypeFlag flag);
    // The series' descriptors for the flag; empty without series.
    QList<QObject*> DescriptorsOfSeries(Trevalo::DescriptorTypeFlag flag) const;
    // A new cabinet of the group, set up and connected, at insertIndex (an
    // index outside the list appends).
    void InsertNewLoudspeaker(int insertIndex);
    // Announces a cabinet of the own list and takes it out.
    void RemoveFromOwnList(const QSharedPointer<Loudspeaker>& cabinet);
    // Channel names and rigging chain after a change of the list, then the
    // count signal (when asked) or the order signal.
    void UpdateAfterCountChange(int newCount, bool emitSignal);
    void UpdateAfterOrderChange();
    // Removes cabinets from the end (RemoveLoudspeaker) or copies the last
    // one (AddLoudspeaker) until the group holds count cabinets of its own.
    void ResizeLoudspeakerList(int count);
    // Input type (without validation) of the amplifier, and input source of
    // the channel, of every cabinet that has an amplifier channel.
    static void SetInputTypeOfAmplifiers(
        const QList<QSharedPointer<Loudspeaker>>& cabinets, Amplifier::DeviceInputMode mode);
    static void SetInputSourceOfChannels(const QList<QSharedPointer<Loudspeaker>>& cabinets, int inputSource);
    // A new id for the group (the old one stays registered for the group
    // it was copied from).
    void TakeNewUniqueId();
    // The folder last used for the kind's files (the user's documents
    // folder at first), "/", the group's file name and the suffix.
    QString ProposedImportExportPath(const QString& settingsKey, const QString& suffix) const;
    static void StoreImportExportDirectory(const QString& settingsKey, const QString& directory);
    // The group's file in the source-group document form. The folder of
    // path is stored under settingsKey before the file is written; on
    // success the progress text is successText with the path. False for an
    // empty path or a file that cannot be written.
    bool ExportDocumentToFile(const QString& path, const QString& settingsKey, const QString& successText);
    // How ImportDocumentFromFile reports; the texts take the path (the
    // importing text the file name without folder).
    struct ImportTexts
    {
        QString importing;
        QString failed;
        QString succeeded;
    };
    // Reads a file of the group's kind into the group: the group element
    // of the list, whose "Version" must lie in 1..maxVersion, read by the
    // kind's Read(element, false, version). Drives the progress display
    // through 0, 30, 50, 70 and 100. missingVersion, when not null, is set
    // to true for a list without "Version" (the file is then refused).
    // given, when not null, is the file's document as the caller read it
    // already (a file is read once); otherwise the file is read here.
    bool ImportDocumentFromFile(const QString& path, const QString& settingsKey, const ImportTexts& texts,
        int maxVersion, bool* missingVersion, const QDomDocument* given = nullptr);
    // New cabinets of this group, each a copy of one of others (settings,
    // descriptor, child cabinets), in order; they are not connected.
    QList<QSharedPointer<Loudspeaker>> CopyLoudspeakers(const QList<QSharedPointer<Loudspeaker>>& others) const;
    // Checked when every cabinet is muted, unchecked when none is (or there
    // are none).
    static Qt::CheckState MuteStateOf(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    // Runs the selection of the group's own row; false when it cannot be
    // prepared or run. The query stands on the row when there is one.
    bool SelectOwnRow(const QString& connectionName, QSqlQuery& query) const;
    // Runs the selection of the group's cabinet rows; false when it cannot
    // be prepared or run.
    bool SelectOwnCabinetRows(const QString& connectionName, QSqlQuery& query) const;
    // The stored change date (milliseconds since the epoch, UTC); invalid
    // for a null or unusable value.
    static QDateTime StoredChangeDate(const QVariant& value);
    // The base read, the own row, its common columns and the group's
    // series (by the stored name); false, with the reason set, when the
    // row cannot be read or names a series that is not loaded. row is
    // valid when the file holds the group's row.
    bool ReadKindRow(const QString& connectionName, QSqlQuery& row);
    // Sets a column of the group's SourceGroups row (name checked against
    // the schema's columns, value bound).
    bool UpdateOwnColumn(
        const QString& connectionName, const QString& table, const QString& column, const QVariant& value) const;
    // The columns of the own row that every kind takes alike: the name
    // (stored directly), the default remote id when the stored one is
    // valid, the collision-view flag, the change date and the function
    // group. No signal.
    void ReadCommonColumns(const QSqlQuery& row);
    // The series plug-in of a stored series name; null for "mixed", an
    // empty name and a series that is not loaded.
    static QObject* FindLoadedSeries(const QString& seriesName);
    // The cabinet rows of the group in position order as cabinets of the
    // group's own series: order index 1 opens a position; with stackOnBase
    // the rows after it are stacked on it. Other rows are left out and
    // named in GetReadWarnings. False, with the reason set, at the first
    // cabinet whose model the series does not offer.
    bool ReadStoredCabinets(const QString& connectionName, bool stackOnBase = false);
    // The group's cabinets as rows with position index 1, 2, ... and order
    // index 1; false at the first that fails.
    bool WriteStoredCabinets(const QString& connectionName, quint64 groupId) const;
    void SetReadFailureReason(const QString& reason);
    // Something the read replaced or left out although the group was read;
    // kept for GetReadWarnings and written to the log.
    void AddReadWarning(const QString& warning);
    void ClearReadWarnings();
    // Refuses the file: the read fails with that damage as its reason.
    void SetReadDamage(const QString& damage);
    // The row ids as a short list: the first few and how many more.
    static QString FewRowIds(const QList<quint64>& ids);
    // The attributes "Name", "DefaultSubnet" and "DefaultDevice" and one
    // "Box" child per cabinet of the group's own list, in order.
    void WriteNameRemoteIdAndCabinets(QDomElement& element) const;
    // The group's name with the characters file names cannot hold replaced
    // by "_".
    QString ValidFilename() const;
    // Name, remote id, origin and link mode as the XML read takes them:
    // stored directly, without shortening or signals.
    void SetNameDirectly(const QString& name);
    void SetLinkModeDirectly(Trevalo::LinkMode mode);
    void SetAmplifierTypeDirectly(Trevalo::DeviceModel model);
    void SetDefaultRemoteIdDirectly(const RemoteId& id);
    // The function group with that number in the project, null when none;
    // no signal.
    void SetFunctionGroupDirectly(int id);

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;

private:
    // The texts of the input modes of the group's amplifier model.
    QMap<Amplifier::DeviceInputMode, QString> InputModeTexts() const;
    // The MatrixOutputs rows of the signal-engine outputs that feed exactly
    // one cabinet of the group; false when an insert failed.
    bool WriteMatrixOutputs(const QSqlDatabase& database) const;
    void ConnectOwnSignals();
    void CopyFields(const SourceGroup_Abstract& other);
    // Stores the origin when a coordinate moves by 1 mm or more.
    void StoreOrigin(const Point& origin);

    QColor m_color;
    quint64 m_uniqueId = 0;
    QString m_name;
    bool m_gainReduction = false;
    bool m_shownInCollisionView = true;
    Trevalo::SourceGroupType m_type = Trevalo::SourceGroupUndefined;
    RemoteId m_defaultRemoteId;
    Trevalo::DeviceModel m_amplifierType = Trevalo::DeviceModelOsprey;
    QStringList m_possibleAmplifierTypes;
    QObject* m_loudspeakerSeries = nullptr;
    Point m_origin;
    QDateTime m_remarkableChangeDate;
    FunctionGroup* m_functionGroup = nullptr;
    Size m_size;
    bool m_containsLoudspeakersWithBalloonData = false;
    bool m_containsLoudspeakersWithoutBalloonData = false;
    bool m_containsUnmutedLoudspeakersWithoutBalloonData = false;
    Trevalo::LinkMode m_linkMode = Trevalo::LinkModeSequential;
    QString m_readFailureReason;
    QStringList m_readWarnings;
    QString m_readDamage;
};
