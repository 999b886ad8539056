#pragma once

#include "Common/Controller/Common.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

class ApplicationExtended_Interface;
class Loudspeaker;
class ProjectServiceProvider_Interface;
class QSqlQuery;
class Snapshot;
class SourceGroup_Abstract;
class SourceGroupsManager;

// One stored setting for the remote-control program: which amplifier
// channel (or control item) it addresses, which parameter (the target
// property, a key such as "Config_PotiLevel"), which record of it, and the
// value. A row of the table "SnapshotValues", keyed by the entry's unique
// id. The owning snapshot is the entry's QObject parent. GUI thread only.
class SnapshotEntry : public QObject
{
    Q_OBJECT

public:
    enum SnapshotTargetType : int
    {
        TargetTypeUnknown = -1,
        // An amplifier output channel of a cabinet, or the amplifier as a
        // whole when the target channel is 0.
        TargetTypeAmplifierChannel = 0,
        // A control item of the remote-control program ("Controls" row id).
        TargetTypeRemoteControl = 1
    };

    // Registers a new unique id of the snapshot-entry type.
    SnapshotEntry(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~SnapshotEntry() override;

    // The cabinets of a project by the amplifier channel they are on, as
    // reading entries looks them up: the first cabinet in group order that
    // is not linked, per amplifier and per amplifier channel. Built once
    // for all entries of a snapshot so that reading them takes time linear
    // in the entries and cabinets; valid while no cabinet changes channel.
    class TargetIndex
    {
    public:
        explicit TargetIndex(const SourceGroupsManager& manager);
        // Channel 0 or less: any channel of the amplifier. Null for
        // amplifier id 0 or no such cabinet.
        QSharedPointer<Loudspeaker> Find(quint64 amplifierId, int channel) const;
        // The group of the cabinet, as the manager finds it; each group is
        // searched for once, not once per entry.
        QSharedPointer<SourceGroup_Abstract> ParentGroup(const Loudspeaker& cabinet) const;

    private:
        const SourceGroupsManager& m_manager;
        QHash<quint64, QSharedPointer<Loudspeaker>> m_byAmplifier;
        QHash<QPair<quint64, int>, QSharedPointer<Loudspeaker>> m_byChannel;
        mutable QHash<quint64, QSharedPointer<SourceGroup_Abstract>> m_groups;
    };

    // Copies the provider's content, the fields and the unique id (which is
    // registered again for this entry); not the target cabinet and group.
    SnapshotEntry& operator=(const SnapshotEntry& other);

    SnapshotTargetType GetSnapshotTargetType() const;
    void SetSnapshotTargetType(SnapshotTargetType type);
    Loudspeaker* GetTargetLoudspeaker() const;
    // Takes the cabinet's amplifier id and output channel and follows the
    // cabinet's channel from now on; null stops following.
    void SetTargetLoudspeaker(Loudspeaker* cabinet);
    quint64 GetTargetId() const;
    int GetTargetChannel() const;
    void SetTargetChannel(int channel);
    QString GetTargetProperty() const;
    void SetTargetProperty(const QString& property);
    QVariant GetValue() const;
    void SetValue(const QVariant& value);
    int GetTargetRecord() const;
    void SetTargetRecord(int record);
    QSharedPointer<SourceGroup_Abstract> GetTargetSourceGroup() const;
    void SetTargetSourceGroup(QSharedPointer<SourceGroup_Abstract> group);

    quint64 GetUniqueId() const;
    void SetUniqueId(quint64 id);
    void ClearUniqueIds();
    void GenerateNewUniqueIds();
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);

    bool IsAmplifierProperty() const;
    bool IsIgnoredOnRecall() const;
    static bool IsSupportedProperty(const QString& property);

    // Same target id, channel, type, property, record and value; the
    // target cabinet and group are not compared.
    bool Equals(SnapshotEntry* other) const;

    // Reads the row of the entry's unique id and finds the target cabinet
    // again by the stored amplifier id and channel.
    // Without an index the entry builds one of the current project. select
    // is a query PrepareDbSelectQuery prepared on the same connection, for
    // the entries of a snapshot to share one statement; without it the
    // entry prepares its own.
    Trevalo::ReturnData Read(
        const QString& connectionName, const TargetIndex* targets = nullptr, QSqlQuery* select = nullptr);
    // As Read, from a row that holds the columns SelectedColumns names, in
    // their order, of the current SnapshotValues table (major version 2):
    // the entries of a snapshot are read through one statement.
    Trevalo::ReturnData ReadRow(
        const QString& connectionName, const QSqlQuery& row, const TargetIndex* targets = nullptr);
    // The columns of a SnapshotValues row (major version 2) that ReadRow
    // takes, separated by commas.
    static const char* const SelectedColumns;
    // insert is a query PrepareDbInsertQuery prepared on the same
    // connection, for the entries of a snapshot to share one statement;
    // without it the entry prepares its own.
    bool Write(const QString& connectionName, quint64 snapshotId, QSqlQuery* insert = nullptr) const;
    bool PrepareDbSelectQuery(QSqlQuery& query, quint64 id) const;
    static bool PrepareDbInsertQuery(QSqlQuery& query);
    quint64 ReadSourceGroupIdForRelatedRemoteItem(const QString& connectionName, quint64 itemId) const;

    // Applies the stored value to the target; true when applied or ignored.
    bool Recall();
    // Converts a coupling setting of older files while the entry is read;
    // code 2 (a warning) when it converted.
    Trevalo::ReturnData ValidateCouplingForBackwardsCompatibility();

    void UpdateTarget();

public slots:
    void OnTargetUpdateNecessary();

signals:
    void AboutToDelete();

private:
    friend class Snapshot;

    // Tells the holding snapshot that a field Equals compares changes.
    void NoteKeyChange();
    void ConnectTarget();
    void DisconnectTarget();
    Trevalo::ReturnData ReadRemoteControlValue(const QString& connectionName, const QSqlQuery& row);

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    SnapshotTargetType m_snapshotTargetType = TargetTypeUnknown;
    // Not owned; the snapshot drops the entry before the cabinet goes.
    QPointer<Loudspeaker> m_targetLoudspeaker;
    // Type 0: unique id of the amplifier; type 1: "Controls" row id.
    quint64 m_targetId = 0;
    // 1-based output channel; 0 for the amplifier as a whole.
    int m_targetChannel = -1;
    QString m_targetProperty;
    QVariant m_value;
    quint64 m_uniqueId = 0;
    int m_targetRecord = 0;
    QSharedPointer<SourceGroup_Abstract> m_targetSourceGroup;
    bool m_ignoredOnRecall = false;
    // The snapshot whose entry list holds this entry, set by the snapshot.
    Snapshot* m_holder = nullptr;
};
