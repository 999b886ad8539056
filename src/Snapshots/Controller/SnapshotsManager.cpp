/*
 * Keeps a project's snapshots in one list: the project snapshot, made by Initialize and refilled
 * at each write, and those added, copied or read. FillSnapshot lets the source groups put their
 * state into a snapshot. A connected snapshot that loses its last entry is removed and deleted,
 * but for the project snapshot, which stays even when empty. Reading and writing go through the
 * list one snapshot at a time and report progress on the way.
 */
#include "Snapshots/Controller/SnapshotsManager.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

#include <QSqlQuery>

#include <cmath>

namespace
{

// Rounded to the nearest whole number, halves up.
int RoundHalfUp(double value)
{
    // Halves go up for negative values too: -2.5 gives -2, where std::round gives -3.
    return static_cast<int>(std::floor(value + 0.5));
}

} // namespace

SnapshotsManager::SnapshotsManager(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider)
{
    // Connected before anyone else can be, so Modified goes out ahead of the other receivers'
    // calls; at a removal the snapshot is then still in the list.
    connect(this, &SnapshotsManager::SnapshotAdded, this, &SnapshotsManager::Modified);
    connect(this, &SnapshotsManager::SnapshotAboutToBeRemoved, this, &SnapshotsManager::Modified);
}

// The new snapshot is neither listed nor connected: the caller has to append it to m_snapshots,
// where Clear finds it for deletion.
Snapshot* SnapshotsManager::CreateSnapshot()
{
    return new Snapshot(m_application, m_projectServiceProvider, this);
}

// The other's project snapshot is not copied: this manager keeps its own, emptied by Clear. No
// SnapshotAdded is sent for the copies.
SnapshotsManager& SnapshotsManager::operator=(const SnapshotsManager& other)
{
    if (this == &other)
        return *this;
    Clear();
    if (m_projectServiceProvider)
        m_projectServiceProvider->CopyFrom(other.m_projectServiceProvider.data());

    const bool saving = m_application
        && m_application->GetOperatingState() == ApplicationExtended_Interface::OperatingStateWritingProjectFile;
    // Only a save shows progress. Otherwise the total stays at the 0 set by Clear, and
    // UpdateProgress returns before showing anything.
    if (saving)
    {
        m_application->UpdateProgressMessage(tr("Saving snapshots and system settings..."));
        for (Snapshot* snapshot : other.m_snapshots)
        {
            if (snapshot && snapshot != other.m_projectSnapshot)
                m_progressTotal += snapshot->GetEntries().size();
        }
    }
    for (Snapshot* otherSnapshot : other.m_snapshots)
    {
        if (!otherSnapshot || otherSnapshot == other.m_projectSnapshot)
            continue;
        Snapshot* snapshot = CreateSnapshot();
        // Connected before the assignment, so that a CopiedEntry sent while copying reaches
        // UpdateProgress.
        ConnectSignals(snapshot);
        *snapshot = *otherSnapshot;
        m_snapshots.append(snapshot);
    }
    if (saving)
        m_application->ShowProgress(
            0, /*visible=*/false, /*minimum=*/0, /*maximum=*/100, /*okVisible=*/false, /*okEnabled=*/false);
    m_progressIndex = 0;
    return *this;
}

void SnapshotsManager::Initialize()
{
    // A second call replaces the project snapshot; the old one leaves the list before its
    // deletion, so no dangling pointer stays there.
    if (m_projectSnapshot)
    {
        m_snapshots.removeOne(m_projectSnapshot);
        delete m_projectSnapshot;
    }
    m_projectSnapshot = CreateSnapshot();
    m_snapshots.append(m_projectSnapshot);
    m_projectSnapshot->SetName(tr("Trevalo snapshot"));
    m_projectSnapshot->SetComment(tr("Snapshot created automatically by Trevalo"));
    m_projectSnapshot->SetSnapshotType(Snapshot::SnapshotTypeRegular);
    ConnectSignals(m_projectSnapshot);
}

void SnapshotsManager::Clear()
{
    // The project snapshot is emptied but not deleted, so a pointer from GetProjectSnapshot
    // outlasts a Clear.
    if (m_projectSnapshot)
    {
        m_projectSnapshot->ClearEntries();
        m_snapshots.removeOne(m_projectSnapshot);
    }
    // The member list is emptied before the deletes, so whatever runs during them finds no deleted
    // snapshot in it.
    const QList<Snapshot*> snapshots = m_snapshots;
    m_snapshots.clear();
    for (Snapshot* snapshot : snapshots)
    {
        snapshot->ClearUniqueIds();
        delete snapshot;
    }
    if (m_projectSnapshot)
        m_snapshots.append(m_projectSnapshot);
    m_progressIndex = 0;
    m_progressTotal = 0;
}

void SnapshotsManager::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
    for (Snapshot* snapshot : m_snapshots)
        snapshot->SetProjectServiceProvider(provider);
}

Snapshot* SnapshotsManager::GetProjectSnapshot() const
{
    return m_projectSnapshot;
}

// The list is a copy, the snapshots are not: a pointer from it ends with RemoveSnapshot or Clear.
// The project snapshot is in it once Initialize has run.
QList<Snapshot*> SnapshotsManager::GetSnapshots() const
{
    return m_snapshots;
}

Snapshot* SnapshotsManager::AddSnapshot()
{
    Snapshot* snapshot = CreateSnapshot();
    snapshot->SetSnapshotType(Snapshot::SnapshotTypeRegular);
    m_snapshots.append(snapshot);
    ConnectSignals(snapshot);
    FillSnapshot(snapshot);
    // Sent last, so receivers find the snapshot listed and filled. Without a project it is
    // announced unfilled.
    emit SnapshotAdded(snapshot);
    return snapshot;
}

void SnapshotsManager::RemoveSnapshot(Snapshot* snapshot)
{
    // The pointer is only compared until the list is known to hold it, so one already removed is
    // ignored.
    if (!snapshot || snapshot == m_projectSnapshot || !m_snapshots.contains(snapshot))
        return;
    emit SnapshotAboutToBeRemoved(snapshot);
    snapshot->ClearUniqueIds();
    m_snapshots.removeOne(snapshot);
    // May run inside the snapshot's own LastEntryRemoved, which is the last
    // thing the snapshot does.
    delete snapshot;
}

void SnapshotsManager::FillSnapshot(Snapshot* snapshot, const std::function<void()>& afterGroup)
{
    if (!snapshot || !m_application || !m_application->GetProject())
        return;
    SourceGroupsManager* sourceGroups = m_application->GetProject()->GetSourceGroupsManager();
    if (!sourceGroups)
        return;
    // Set after the checks, so no early return leaves the wait cursor on.
    m_application->SetWaitCursor();
    for (const QSharedPointer<SourceGroup_Abstract>& group :
        sourceGroups->GetSourceGroups(/*withAdditionalAmplifierGroups=*/true, /*withSubArrays=*/true,
            /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true))
    {
        group->FillSnapshot(snapshot);
        if (afterGroup)
            afterGroup();
    }
    m_application->UnsetWaitCursor();
}

void SnapshotsManager::ConnectSignals(Snapshot* snapshot)
{
    if (!snapshot)
        return;
    // Unique, since ReadSnapshots connects the whole list again; a doubled connection would pass
    // each signal on twice.
    connect(snapshot, &Snapshot::LastEntryRemoved, this, &SnapshotsManager::OnLastSnapshotEntryRemoved,
        Qt::UniqueConnection);
    connect(snapshot, &Snapshot::AboutToRemoveEntry, this, &SnapshotsManager::SnapshotEntryAboutToBeRemoved,
        Qt::UniqueConnection);
    connect(snapshot, &Snapshot::CopiedEntry, this, &SnapshotsManager::OnSnapshotEntryCopied, Qt::UniqueConnection);
}

void SnapshotsManager::ConnectSignals()
{
    for (Snapshot* snapshot : m_snapshots)
    {
        if (snapshot != m_projectSnapshot)
            ConnectSignals(snapshot);
    }
}

void SnapshotsManager::OnLastSnapshotEntryRemoved()
{
    auto* snapshot = qobject_cast<Snapshot*>(sender());
    // Clear and WriteSnapshots empty the project snapshot, and it has to outlive that.
    if (!snapshot || snapshot == m_projectSnapshot)
        return;
    RemoveSnapshot(snapshot);
}

void SnapshotsManager::OnSnapshotEntryCopied(int index)
{
    UpdateProgress(index);
}

void SnapshotsManager::UpdateProgress(int index)
{
    m_progressIndex = index;
    if (m_progressTotal < 1 || !m_application)
        return;
    // Entry 30 of 40 gives 30 * 2.5, shown as 75.
    m_application->ShowProgress(RoundHalfUp(index * (100.0 / m_progressTotal)), /*visible=*/true, /*minimum=*/0,
        /*maximum=*/100, /*okVisible=*/false, /*okEnabled=*/false);
}

Trevalo::ReturnData SnapshotsManager::ReadSnapshots(const QString& connectionName)
{
    Trevalo::ReturnData result;
    const ApplicationExtended_Interface::OperatingState state =
        m_application ? m_application->GetOperatingState() : ApplicationExtended_Interface::OperatingStateIdle;

    // Version 1 names the id column Id, version 2 SnapshotId; any other is refused before the
    // database is opened.
    const int major =
        m_projectServiceProvider->GetTableVersions()->GetDbTableVersion(QStringLiteral("Snapshots")).GetMajor();
    if (major != 1 && major != 2)
        return Trevalo::ReturnData(Trevalo::ReturnWrongTableVersion, tr("Invalid version of snapshot table."));
    QSqlDatabase database;
    const Trevalo::ReturnData open = ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
    if (open.IsError())
        return open;

    QSqlQuery rows(database);
    if (!rows.exec(major == 1 ? QStringLiteral("SELECT Id, Type FROM 'Snapshots' ORDER BY Id ASC")
                              : QStringLiteral("SELECT SnapshotId, Type FROM 'Snapshots' ORDER BY SnapshotId ASC")))
    {
        ProjectDbAccess::ReportDbError(rows, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to read snapshots."));
    }

    // Each snapshot's read replaces the result; a failed count is an error
    // of its own and is added back at the end, the rows are read all the
    // same.
    int count = 0;
    Trevalo::ReturnData countResult;
    QSqlQuery countQuery(database);
    if (countQuery.exec(QStringLiteral("SELECT count(*) from 'Snapshots'")))
    {
        if (countQuery.next())
            count = countQuery.value(0).toInt();
    }
    else
    {
        ProjectDbAccess::ReportDbError(countQuery, __FILE__, __LINE__);
        countResult = Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while reading snapshots."));
    }

    // Reading the snapshots moves the progress from 65 to 70; a file
    // without snapshots moves nothing.
    const double step = count > 0 ? 5.0 / count : 0.0;
    // With 4 snapshots step is 1.25, and 65 plus 1.25, 2.5, 3.75 and 5, each rounded, shows 66,
    // 68, 69 and 70.
    int counter = 1;
    while (rows.next())
    {
        // The type's value is not used, only whether it reads as a number. A skipped row is in
        // count all the same, so the progress then ends short of 70.
        bool typeOk = false;
        rows.value(1).toInt(&typeOk);
        if (!typeOk)
            continue;
        const quint64 id = rows.value(0).toULongLong();
        Snapshot* snapshot = nullptr;
        // The project snapshot's row is read into the existing object; a new one would put two
        // snapshots with the same id in the list.
        if (m_projectSnapshot && id == m_projectSnapshot->GetUniqueId())
        {
            snapshot = m_projectSnapshot;
        }
        else
        {
            snapshot = CreateSnapshot();
            m_snapshots.append(snapshot);
            snapshot->SetUniqueId(id);
        }
        result = snapshot->Read(connectionName);
        if (state == ApplicationExtended_Interface::OperatingStateReadingProjectContent && count > 0)
        {
            m_application->ShowProgress(65 + RoundHalfUp(counter * step), /*visible=*/true, /*minimum=*/0,
                /*maximum=*/100, /*okVisible=*/false, /*okEnabled=*/false);
            ++counter;
        }
        // The first failed read ends the loop; the snapshots read so far, and the failed one, stay
        // in the list.
        if (result.IsError())
            break;
    }
    // Connected after the reads, so nothing a new snapshot sends while it is read can have it
    // removed here.
    ConnectSignals();
    if (countResult.IsError())
        result += countResult;
    return result;
}

Trevalo::ReturnData SnapshotsManager::WriteSnapshots(
    const QString& connectionName, const std::function<bool(int done, int count)>& progress)
{
    Trevalo::ReturnData result;
    if (m_projectSnapshot)
    {
        m_projectSnapshot->ClearEntries();
        FillSnapshot(m_projectSnapshot, [&progress] {
            if (progress)
                (void)progress(0, 1); // a half-filled project snapshot would stay so
        });
        m_projectSnapshot->SetCreatedOn(QDateTime::currentDateTimeUtc());
    }
    if (m_snapshots.isEmpty())
        return result;

    // A copy: the turns given between entries must not change the list
    // walked.
    const QList<Snapshot*> snapshots = m_snapshots;
    // Counted after the refill, so the project snapshot's new entries are in the total.
    int count = 0;
    for (const Snapshot* snapshot : snapshots)
        count += snapshot->GetEntries().size();
    int done = 0;
    bool goOn = true;
    for (Snapshot* snapshot : snapshots)
    {
        // With snapshots of 3 and 5 entries, before is 3 for the second, and its first 2 written
        // entries are reported as 5 of 8.
        const int before = done;
        const auto afterEntries = [&](int written) {
            done = before + written;
            goOn = !progress || progress(done, count);
            return goOn;
        };
        if (snapshot->Write(connectionName, afterEntries) == 0)
        {
            // A 0 from Write is a cancel if the last callback asked to stop. Otherwise it is an
            // error, which result keeps while the remaining snapshots are still written.
            if (!goOn)
                return Trevalo::ReturnData(Trevalo::ReturnCancelled, tr("Saving cancelled."));
            result = Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while writing snapshots."));
        }
        // Moved to the snapshot's full size even after a failed write, so the next one counts on
        // from the right number.
        done = before + snapshot->GetEntries().size();
        if (progress && !progress(done, count))
            return Trevalo::ReturnData(Trevalo::ReturnCancelled, tr("Saving cancelled."));
    }
    return result;
}
