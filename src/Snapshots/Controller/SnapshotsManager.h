#pragma once

#include "Common/Controller/Common.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

#include <functional>

class ApplicationExtended_Interface;
class ProjectServiceProvider_Interface;
class Snapshot;
class SnapshotEntry;

// Owns every snapshot of a project, among them the automatic project
// snapshot ("Trevalo snapshot"), which is refilled from the model at every
// save and recalled at every load. The snapshots are QObject children of
// the manager. GUI thread only.
class SnapshotsManager : public QObject
{
    Q_OBJECT

public:
    SnapshotsManager(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);

    // Copies every snapshot of other except its project snapshot.
    SnapshotsManager& operator=(const SnapshotsManager& other);

    // Creates the project snapshot (replacing an existing one).
    void Initialize();
    // Leaves the project snapshot alone, emptied, with its id.
    void Clear();
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);

    Snapshot* GetProjectSnapshot() const;
    // A copy, in order, the project snapshot included.
    QList<Snapshot*> GetSnapshots() const;
    // A new snapshot filled from the current model.
    Snapshot* AddSnapshot();
    // The project snapshot is never removed.
    void RemoveSnapshot(Snapshot* snapshot);
    // afterGroup, where given, is called after each source group's entries.
    void FillSnapshot(Snapshot* snapshot, const std::function<void()>& afterGroup = {});

    Trevalo::ReturnData ReadSnapshots(const QString& connectionName);
    // progress, where given, is called after each source group of the
    // project snapshot's fill (done 0) and after every
    // Snapshot::EntriesPerTurn entries written, with the entries written and
    // their number over all snapshots: a turn for the window each time.
    // When it answers false during the writing, the write stops
    // (ReturnCancelled); the fill is always whole.
    Trevalo::ReturnData WriteSnapshots(
        const QString& connectionName, const std::function<bool(int done, int count)>& progress = {});

    void ConnectSignals(Snapshot* snapshot);
    void ConnectSignals();
    void UpdateProgress(int index);

public slots:
    void OnLastSnapshotEntryRemoved();
    void OnSnapshotEntryCopied(int index);

signals:
    void Modified();
    void SnapshotAdded(Snapshot* snapshot);
    void SnapshotAboutToBeRemoved(Snapshot* snapshot);
    void SnapshotEntryAboutToBeRemoved(SnapshotEntry* entry);

private:
    Snapshot* CreateSnapshot();

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    QList<Snapshot*> m_snapshots;
    Snapshot* m_projectSnapshot = nullptr;
    int m_progressIndex = 0;
    int m_progressTotal = 0;
};
