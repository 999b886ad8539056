#pragma once

#include "Common/Controller/Common.h"
#include "kvCore/VersionNumber.h"

#include <QDateTime>
#include <QList>
#include <QMultiHash>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QString>

#include <functional>

class ApplicationExtended_Interface;
class Loudspeaker;
class QSqlDatabase;
class ProjectServiceProvider_Interface;
class SnapshotEntry;

// A named, dated set of amplifier and cabinet settings (snapshot entries)
// shared with the remote-control program through the tables "Snapshots"
// and "SnapshotValues". The entries are QObject children of the snapshot.
// GUI thread only.
class Snapshot : public QObject
{
    Q_OBJECT

public:
    enum SnapshotType : int
    {
        SnapshotTypeUnknown = -1,
        SnapshotTypeRegular = 0,
        // System settings of the remote-control program: the values stay in
        // the file but are not loaded.
        SnapshotTypeSystemSettings = 1
    };

    // Registers a new unique id of the snapshot type; follows the removal
    // of cabinets of the application's current project.
    Snapshot(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~Snapshot() override;

    Snapshot& operator=(const Snapshot& other);

    QString GetName() const;
    void SetName(const QString& name);
    QString GetComment() const;
    void SetComment(const QString& comment);
    // UTC.
    QDateTime GetCreatedOn() const;
    void SetCreatedOn(const QDateTime& createdOn);
    SnapshotType GetSnapshotType() const;
    void SetSnapshotType(SnapshotType type);
    quint64 GetUniqueId() const;
    void SetUniqueId(quint64 id);
    QList<SnapshotEntry*> GetEntries() const;

    // Appends and takes over the entry. False without change when the
    // pointer is already there; an entry equal to one already there is
    // released, destroyed and refused.
    bool AddEntry(SnapshotEntry* entry);
    void DeleteEntry(SnapshotEntry* entry);
    void ClearEntries();
    // Releases the snapshot's id, its entries' and those of its entries
    // kept in the file alone.
    void ClearUniqueIds();
    // The ids of the entries kept in the file, not in memory (a system
    // settings snapshot's), which the snapshot holds for them.
    QList<quint64> GetEntryIdsKeptInFile() const;
    // Lets go of the id of such an entry whose row is gone; false when the
    // snapshot holds no such id.
    bool ReleaseEntryKeptInFile(quint64 id);
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);

    Trevalo::ReturnData Read(const QString& connectionName);
    Trevalo::ReturnData ReadEntries(
        const QString& connectionName, const kelvon::CoreLib::DataTypes::VersionNumber& snapshotValuesVersion);
    // The unique id, 0 on failure. afterEntries, where given, is called
    // after every EntriesPerTurn entries with the entries written so far
    // (a large project's snapshot is a long write); when it answers false
    // the write stops, with 0.
    quint64 Write(const QString& connectionName, const std::function<bool(int written)>& afterEntries = {});
    static constexpr int EntriesPerTurn = 512;
    // Applies all entries in order; false at the first that cannot be
    // recalled.
    bool Recall();

    // Passes over the entries of a snapshot for cabinets that go, in all
    // snapshots since the program started: one per snapshot for a group of
    // removals, however many cabinets it takes.
    static int CabinetRemovalPassCount();

public slots:
    // Between OnLoudspeakerRemovalsStarted and OnLoudspeakerRemovalsFinished
    // the cabinets are gathered and their entries go in one pass at the end.
    void OnLoudspeakerAboutToBeRemoved(QSharedPointer<Loudspeaker> cabinet);
    void OnLoudspeakerRemovalsStarted();
    void OnLoudspeakerRemovalsFinished();

signals:
    void AboutToDelete();
    void AboutToRemoveEntry(SnapshotEntry* entry);
    void LastEntryRemoved();
    void CopiedEntry(int index);

private:
    void ReleaseEntryIdsKeptInFile();

    friend class SnapshotEntry;

    void RemoveEntry(SnapshotEntry* entry);
    // Removes the entries aimed at any of the cabinets in one pass, then
    // announces an emptied snapshot.
    void RemoveEntriesOfCabinets(const QSet<const Loudspeaker*>& cabinets);
    // Files the entry in m_entryIndex, rebuilding the index first when an
    // entry changed since it was built.
    void IndexEntry(SnapshotEntry* entry);
    SnapshotEntry* FindEqualEntry(SnapshotEntry* entry);
    // The database of the connection for reading this snapshot's rows.
    Trevalo::ReturnData OpenForReading(const QString& connectionName, QSqlDatabase& database) const;

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    quint64 m_uniqueId = 0;
    QString m_name;
    QString m_comment;
    QDateTime m_createdOn;
    QList<SnapshotEntry*> m_entries;
    // One registration each, as an entry in memory holds its own.
    QList<quint64> m_entryIdsKeptInFile;
    // The entries by a hash of the fields Equals compares (all but the
    // value), so that filling a snapshot of n entries takes time linear in
    // n; an entry that changes one of those fields invalidates it.
    QMultiHash<uint, SnapshotEntry*> m_entryIndex;
    bool m_entryIndexValid = false;
    SnapshotType m_snapshotType = SnapshotTypeUnknown;
    // The cabinets announced since the removals started, held until their
    // entries are gone so that no address is taken by a new object first.
    bool m_gatheringRemovals = false;
    QList<QSharedPointer<Loudspeaker>> m_cabinetsToRemove;
};
