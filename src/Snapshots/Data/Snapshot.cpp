/*
 * Keeps a set of amplifier and cabinet settings in memory, moves it to and from the project
 * database, and applies it. Read loads the snapshot's row by its unique id and hands over to
 * ReadEntries, which builds the entries and passes them to AddEntry. AddEntry refuses equal
 * entries with the help of a hash index that is rebuilt only when it has become invalid. The entry
 * list, that index and each entry's m_holder must change together. When cabinets go, slots
 * connected in the constructor drop the entries aimed at them. An id of 0 means the snapshot can
 * be neither read nor written.
 */
#include "Snapshots/Data/Snapshot.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Controller/UniqueIdRegistration.h"
#include "Snapshots/Data/SnapshotEntry.h"
#include "Snapshots/Data/SnapshotEntryFactory.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/Controller/OutsideText.h"

#include <QSqlQuery>

#include <optional>
#include <utility>

using kelvon::CoreLib::DataTypes::VersionNumber;

Snapshot::Snapshot(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider),
      m_createdOn(QDateTime::currentDateTimeUtc())
{
    // The channels and cabinets that fill this snapshot reach its entries
    // through the factory.
    SnapshotEntryFactory::Register();
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeSnapshot);
    // The removal signals are connected here alone, so a snapshot built while the application has
    // no project, or the project no manager, does not follow cabinet removals. Qt drops the
    // connections when either side is destroyed.
    if (m_application && m_application->GetProject())
    {
        if (SourceGroupsManager* manager = m_application->GetProject()->GetSourceGroupsManager())
        {
            connect(manager, &SourceGroupsManager::LoudspeakerAboutToBeRemoved, this,
                &Snapshot::OnLoudspeakerAboutToBeRemoved);
            connect(manager, &SourceGroupsManager::LoudspeakerRemovalsStarted, this,
                &Snapshot::OnLoudspeakerRemovalsStarted);
            connect(manager, &SourceGroupsManager::LoudspeakerRemovalsFinished, this,
                &Snapshot::OnLoudspeakerRemovalsFinished);
        }
    }
}

Snapshot::~Snapshot()
{
    // Emitted while the members are still whole, so receivers can still call this snapshot's
    // methods. Its entries are destroyed later, by the QObject destructor.
    emit AboutToDelete();
}

Snapshot& Snapshot::operator=(const Snapshot& other)
{
    // Self-assignment has to leave here: the steps below empty m_entries before they walk
    // other.m_entries, which would then be the same list.
    if (this == &other)
        return *this;
    // This changes the contents of the provider object, not the pointer; the registrations below
    // go on using this snapshot's own provider.
    if (m_projectServiceProvider)
        m_projectServiceProvider->CopyFrom(other.m_projectServiceProvider.data());
    m_comment = other.m_comment;
    m_createdOn = other.m_createdOn;
    m_name = other.m_name;
    m_snapshotType = other.m_snapshotType;
    SetUniqueId(other.m_uniqueId);
    // The copy holds the ids of the entries kept in the file as the other
    // does, in its own project's registry.
    ReleaseEntryIdsKeptInFile();
    for (quint64 id : other.m_entryIdsKeptInFile)
        m_entryIdsKeptInFile.append(
            UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeSnapshotEntry, id));
    for (SnapshotEntry* entry : m_entries)
        entry->m_holder = nullptr;
    m_entries.clear();
    m_entryIndex.clear();
    // The copies are appended directly and not through AddEntry, so the index does not know them.
    // Marked invalid, it is rebuilt at the next lookup.
    m_entryIndexValid = false;
    const bool saving = m_application
        && m_application->GetOperatingState() == ApplicationExtended_Interface::OperatingStateWritingProjectFile;
    for (int i = 0; i < other.m_entries.size(); ++i)
    {
        auto* entry = new SnapshotEntry(m_application, m_projectServiceProvider, this);
        *entry = *other.m_entries.at(i);
        m_entries.append(entry);
        entry->m_holder = this;
        // Only a copy made while the project file is being written reports each entry, by its
        // position in the other's list.
        if (saving)
            emit CopiedEntry(i);
    }
    return *this;
}

QString Snapshot::GetName() const
{
    return m_name;
}

void Snapshot::SetName(const QString& name)
{
    // Taken at any length; the bounds on name and comment are applied in Read.
    m_name = name;
}

QString Snapshot::GetComment() const
{
    return m_comment;
}

void Snapshot::SetComment(const QString& comment)
{
    m_comment = comment;
}

QDateTime Snapshot::GetCreatedOn() const
{
    return m_createdOn;
}

void Snapshot::SetCreatedOn(const QDateTime& createdOn)
{
    m_createdOn = createdOn;
}

Snapshot::SnapshotType Snapshot::GetSnapshotType() const
{
    return m_snapshotType;
}

// The type decides whether ReadEntries loads values, whether Write inserts entries and whether an
// emptied snapshot is announced, so it has to be set before those calls.
void Snapshot::SetSnapshotType(SnapshotType type)
{
    m_snapshotType = type;
}

quint64 Snapshot::GetUniqueId() const
{
    return m_uniqueId;
}

void Snapshot::SetUniqueId(quint64 id)
{
    UniqueIdRegistration::Replace(m_projectServiceProvider, Trevalo::DataTypeSnapshot, m_uniqueId, id);
}

QList<SnapshotEntry*> Snapshot::GetEntries() const
{
    // The list is a copy but the pointers are the snapshot's own: they dangle once an entry is
    // removed.
    return m_entries;
}

namespace
{
// Hashes the target of an entry for the index. Entries that Equals calls equal must get the same
// key, so a field may be added here only if Equals compares it too. The factor 31 makes the
// position count: partial hashes 1 then 2 give 31 * 1 + 2 = 33, while 2 then 1 give 63. Overflow
// simply wraps, as the key is unsigned.
uint EntryKey(const SnapshotEntry& entry)
{
    uint key = qHash(entry.GetTargetProperty());
    key = 31 * key + qHash(entry.GetTargetId());
    key = 31 * key + qHash(entry.GetTargetChannel());
    key = 31 * key + qHash(int(entry.GetSnapshotTargetType()));
    key = 31 * key + qHash(entry.GetTargetRecord());
    return key;
}
} // namespace

// With a null entry this only makes sure that the index is valid. An entry passed in must not be
// filed yet, since insert on a multi-hash adds a second item instead of replacing the first.
void Snapshot::IndexEntry(SnapshotEntry* entry)
{
    if (!m_entryIndexValid)
    {
        m_entryIndex.clear();
        for (SnapshotEntry* existing : m_entries)
            m_entryIndex.insert(EntryKey(*existing), existing);
        m_entryIndexValid = true;
    }
    if (entry)
        m_entryIndex.insert(EntryKey(*entry), entry);
}

// The key only narrows the search: different targets can share a hash, so each entry under the key
// is still compared with Equals. Returns null when none matches.
SnapshotEntry* Snapshot::FindEqualEntry(SnapshotEntry* entry)
{
    IndexEntry(nullptr);
    const uint key = EntryKey(*entry);
    for (auto it = m_entryIndex.constFind(key); it != m_entryIndex.constEnd() && it.key() == key; ++it)
    {
        if (it.value()->Equals(entry))
            return it.value();
    }
    return nullptr;
}

// After a refusal as a duplicate the pointer is dead, so a caller must not touch an entry for
// which this returned false unless it knows that the snapshot already held it.
bool Snapshot::AddEntry(SnapshotEntry* entry)
{
    if (!entry || entry->m_holder == this)
        return false;
    // This lookup also brings the index up to date before the entry joins m_entries. Were the
    // entry appended first, a rebuild would file it once and IndexEntry below a second time.
    if (FindEqualEntry(entry))
    {
        entry->ClearUniqueIds();
        delete entry;
        return false;
    }
    entry->setParent(this);
    m_entries.append(entry);
    entry->m_holder = this;
    IndexEntry(entry);
    return true;
}

// Takes an entry of this snapshot out of the list and the index and destroys it. No signal is
// emitted, so an emptied snapshot is not announced on this path.
void Snapshot::RemoveEntry(SnapshotEntry* entry)
{
    // Entries are cleared from the back: no search for the last one.
    if (!m_entries.isEmpty() && m_entries.last() == entry)
        m_entries.removeLast();
    else
        m_entries.removeOne(entry);
    // The key is computed from the entry's fields, so this must come before the delete. An invalid
    // index is left alone, as it is emptied when next rebuilt.
    if (m_entryIndexValid)
        m_entryIndex.remove(EntryKey(*entry), entry);
    entry->m_holder = nullptr;
    entry->ClearUniqueIds();
    delete entry;
}

void Snapshot::DeleteEntry(SnapshotEntry* entry)
{
    // The search compares addresses only, so a pointer that is not in the list is never
    // dereferenced.
    if (!entry || !m_entries.contains(entry))
        return;
    RemoveEntry(entry);
}

void Snapshot::ClearEntries()
{
    // Deleted first to last: an object leaving its parent is looked for
    // from the front of the parent's children, so that deleting from the
    // back walked all the entries left for each one.
    const QList<SnapshotEntry*> entries = m_entries;
    // The list and the index are emptied before the first delete, so that code reached from a
    // deletion finds no dying entry in them. The valid flag can stay as it is: an empty index
    // matches an empty list.
    m_entries.clear();
    m_entryIndex.clear();
    for (SnapshotEntry* entry : entries)
    {
        entry->m_holder = nullptr;
        entry->ClearUniqueIds();
        delete entry;
    }
}

void Snapshot::ClearUniqueIds()
{
    SetUniqueId(0);
    for (SnapshotEntry* entry : m_entries)
        entry->ClearUniqueIds();
    ReleaseEntryIdsKeptInFile();
}

void Snapshot::ReleaseEntryIdsKeptInFile()
{
    for (quint64 id : qAsConst(m_entryIdsKeptInFile))
        UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeSnapshotEntry, id);
    m_entryIdsKeptInFile.clear();
}

QList<quint64> Snapshot::GetEntryIdsKeptInFile() const
{
    return m_entryIdsKeptInFile;
}

bool Snapshot::ReleaseEntryKeptInFile(quint64 id)
{
    // The id is released only if it was in this list, which keeps a registration held by somebody
    // else untouched.
    if (!m_entryIdsKeptInFile.removeOne(id))
        return false;
    UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeSnapshotEntry, id);
    return true;
}

void Snapshot::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    // Entries get the provider when they are built; those already here must be handed the new one,
    // or they would go on using another registry than their snapshot.
    m_projectServiceProvider = provider;
    for (SnapshotEntry* entry : m_entries)
        entry->SetProjectServiceProvider(provider);
}

namespace
{
// Shared by all snapshots and counted for each pass, including one that finds nothing to remove.
int s_cabinetRemovalPasses = 0;
} // namespace

int Snapshot::CabinetRemovalPassCount()
{
    return s_cabinetRemovalPasses;
}

// Inside a group of removals the cabinet is only noted; outside one its entries go at once. A null
// cabinet leads to a pass with an empty set, which removes no entry.
void Snapshot::OnLoudspeakerAboutToBeRemoved(QSharedPointer<Loudspeaker> cabinet)
{
    if (m_gatheringRemovals && cabinet)
    {
        m_cabinetsToRemove.append(cabinet);
        return;
    }
    QSet<const Loudspeaker*> cabinets;
    if (cabinet)
        cabinets.insert(cabinet.data());
    RemoveEntriesOfCabinets(cabinets);
}

void Snapshot::OnLoudspeakerRemovalsStarted()
{
    m_gatheringRemovals = true;
}

void Snapshot::OnLoudspeakerRemovalsFinished()
{
    // The flag and the list are reset before the pass, because the pass may end with this snapshot
    // destroyed. The local list keeps the cabinets alive until their entries are gone, and it is
    // on the stack, so releasing it afterwards touches no member.
    m_gatheringRemovals = false;
    const QList<QSharedPointer<Loudspeaker>> cabinets = std::exchange(m_cabinetsToRemove, {});
    if (cabinets.isEmpty())
        return;
    QSet<const Loudspeaker*> addresses;
    addresses.reserve(cabinets.size());
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        addresses.insert(cabinet.data());
    RemoveEntriesOfCabinets(addresses);
}

// Splits the entries into those that stay and those that go, each in their old order: with A, B,
// C, D and a cabinet targeted by B and D, A and C stay. Cabinets are compared by address alone.
// The callers put no null in the set, so entries without a cabinet stay. A system settings
// snapshot is not announced as empty, because having no entries in memory is its normal state.
void Snapshot::RemoveEntriesOfCabinets(const QSet<const Loudspeaker*>& cabinets)
{
    ++s_cabinetRemovalPasses;
    QList<SnapshotEntry*> kept;
    QList<SnapshotEntry*> going;
    kept.reserve(m_entries.size());
    for (SnapshotEntry* entry : qAsConst(m_entries))
        (cabinets.contains(entry->GetTargetLoudspeaker()) ? going : kept).append(entry);
    // All the entries are announced before the first is destroyed, while they are still in
    // m_entries. A slot must not add or delete entries here: the list of those that stay is
    // already made and replaces m_entries next.
    for (SnapshotEntry* entry : qAsConst(going))
        emit AboutToRemoveEntry(entry);
    m_entries = kept;
    // Deleted first to last, as ClearEntries does.
    for (SnapshotEntry* entry : qAsConst(going))
    {
        if (m_entryIndexValid)
            m_entryIndex.remove(EntryKey(*entry), entry);
        entry->m_holder = nullptr;
        entry->ClearUniqueIds();
        delete entry;
    }
    // The manager destroys this snapshot in response: nothing may follow.
    if (m_entries.isEmpty() && m_snapshotType != SnapshotTypeSystemSettings)
        emit LastEntryRemoved();
}

Trevalo::ReturnData Snapshot::OpenForReading(const QString& connectionName, QSqlDatabase& database) const
{
    if (m_uniqueId == 0)
    {
        qWarning("Trying to serialize in unknown database connection in %s %d", __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnFailed, QString());
    }
    return ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
}

// Rows are found by m_uniqueId, so the caller has to set the stored id first. Both table versions
// are checked before any member changes. Main versions 1 and 2 of the snapshot table differ here
// only in the name of the id column.
Trevalo::ReturnData Snapshot::Read(const QString& connectionName)
{
    const QSharedPointer<TableVersions> versions = m_projectServiceProvider->GetTableVersions();
    const int snapshotsMajor = versions->GetDbTableVersion(QStringLiteral("Snapshots")).GetMajor();
    const VersionNumber valuesVersion = versions->GetDbTableVersion(QStringLiteral("SnapshotValues"));
    if (snapshotsMajor != 1 && snapshotsMajor != 2)
        return Trevalo::ReturnData(Trevalo::ReturnWrongTableVersion, tr("Wrong table version of snapshot table."));
    if (valuesVersion.GetMajor() != 1 && valuesVersion.GetMajor() != 2)
        return Trevalo::ReturnData(
            Trevalo::ReturnWrongTableVersion, tr("Wrong table version of snapshot value table."));
    QSqlDatabase database;
    const Trevalo::ReturnData open = OpenForReading(connectionName, database);
    if (open.IsError())
        return open;

    QSqlQuery query(database);
    // The name and the comment are read no longer than they are kept.
    const QString texts = ProjectDbAccess::BoundedColumn(QStringLiteral("Name"), OutsideText::MaximumNameLength)
        + QLatin1Char(',')
        + ProjectDbAccess::BoundedColumn(QStringLiteral("Comment"), OutsideText::MaximumCommentLength);
    query.prepare(snapshotsMajor == 1
            ? QStringLiteral("SELECT %1,Type,CreatedOn FROM 'Snapshots' WHERE Id = :id").arg(texts)
            : QStringLiteral("SELECT %1,Type,CreatedOn FROM 'Snapshots' WHERE SnapshotId = :id").arg(texts));
    query.bindValue(QStringLiteral(":id"), m_uniqueId);
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while reading snapshots."));
    }
    // An id without a row is not reported as an error; the members keep their values and no
    // entries are read.
    if (!query.next())
        return {};

    // Collects a note for each text that had to be shortened. They become one warning further
    // down, which does not keep the entries from being read.
    QStringList cuts;
    m_name = OutsideText::Bounded(
        query.value(0).toString(), OutsideText::MaximumNameLength, tr("The name of a snapshot"), &cuts);
    m_comment = OutsideText::Bounded(query.value(1).toString(), OutsideText::MaximumCommentLength,
        tr("The comment of the snapshot \"%1\"").arg(OutsideText::Bounded(m_name, 40)), &cuts);
    bool ok = false;
    const int type = query.value(2).toInt(&ok);
    // Write stores the type as it is, so a snapshot whose type was never set goes out as -1 and
    // comes back as regular. A value that is no number is also taken as regular, 1 gives system
    // settings, and other numbers are cast unchanged.
    m_snapshotType = (!ok || type == -1) ? SnapshotTypeRegular : static_cast<SnapshotType>(type);
    m_createdOn = query.value(3).toDateTime();

    Trevalo::ReturnData result;
    if (!cuts.isEmpty())
        result += Trevalo::ReturnData(Trevalo::ReturnWarningResolved, OutsideText::CutsText(cuts));
    // Comes after the type is set, because ReadEntries loads or skips the values according to it.
    result += ReadEntries(connectionName, valuesVersion);
    return result;
}

// Adds to the entries already present without clearing them. Rows come in ascending id order,
// which becomes the order in which Recall applies them. A row equal to an earlier one is dropped
// by AddEntry.
Trevalo::ReturnData Snapshot::ReadEntries(const QString& connectionName, const VersionNumber& snapshotValuesVersion)
{
    QSqlDatabase database;
    const Trevalo::ReturnData open = OpenForReading(connectionName, database);
    if (open.IsError())
        return open;

    // The current table's rows are read whole, in one statement; the older
    // one's rows are each read by their id, as their columns are looked up
    // through the cabinets.
    const bool wholeRows = snapshotValuesVersion.GetMajor() == 2;
    QSqlQuery query(database);
    // The rows are walked once from first to last, so Qt need not cache those already passed.
    query.setForwardOnly(true);
    query.prepare(wholeRows
            ? QStringLiteral("SELECT %1 FROM 'SnapshotValues' WHERE SnapshotId = :snId ORDER BY SnapshotValueId ASC")
                  .arg(QLatin1String(SnapshotEntry::SelectedColumns))
            : QStringLiteral("SELECT Id FROM 'SnapshotValues' WHERE Snapshot = :snId ORDER BY Id ASC"));
    query.bindValue(QStringLiteral(":snId"), m_uniqueId);
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while reading snapshot values."));
    }

    // The cabinets the entries address do not change while they are read.
    std::optional<SnapshotEntry::TargetIndex> targets;
    // Both helpers are made at the first row that needs them, so a snapshot without rows, or one
    // of system settings, costs neither.
    std::optional<QSqlQuery> select;
    SourceGroupsManager* manager =
        m_application && m_application->GetProject() ? m_application->GetProject()->GetSourceGroupsManager() : nullptr;
    Trevalo::ReturnData result;
    while (query.next())
    {
        // Both statements must select the value's id as their first column, so
        // SnapshotEntry::SelectedColumns has to begin with it.
        const quint64 valueId = query.value(0).toULongLong();
        if (m_snapshotType == SnapshotTypeSystemSettings)
        {
            // Kept in the file, not in memory; the id stays reserved so that
            // no new entry takes it, held by the snapshot, which lets go of
            // it with its own.
            if (const quint64 held =
                    UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeSnapshotEntry, valueId))
                m_entryIdsKeptInFile.append(held);
            continue;
        }
        auto* entry = new SnapshotEntry(m_application, m_projectServiceProvider, this);
        // Set before reading, since Read is not handed the id.
        entry->SetUniqueId(valueId);
        if (manager && !targets)
            targets.emplace(*manager);
        if (wholeRows)
        {
            result += entry->ReadRow(connectionName, query, targets ? &*targets : nullptr);
        }
        else
        {
            // One statement serves every entry: preparing one per row cost
            // more than reading it.
            if (!select)
            {
                select.emplace(database);
                select->setForwardOnly(true);
                // If the statement does not prepare, this entry is read with a null statement and
                // the next row tries again.
                if (!entry->PrepareDbSelectQuery(*select, valueId))
                    select.reset();
            }
            result += entry->Read(connectionName, targets ? &*targets : nullptr, select ? &*select : nullptr);
        }
        // The failing entry has not been added yet, so it is released and destroyed here. Entries
        // read before it stay in the snapshot. Warnings alone do not end the loop.
        if (result.IsError())
        {
            entry->ClearUniqueIds();
            delete entry;
            result.message = tr("Failed to read snapshot value.");
            result.code = Trevalo::ReturnStatementFailed;
            break;
        }
        AddEntry(entry);
    }
    return result;
}

// A snapshot without entries, other than one of system settings, gets no row and still returns its
// id, so a nonzero result does not prove that a row exists. For system settings only the
// snapshot's own row is inserted. Rows inserted before a failure are not taken back here.
quint64 Snapshot::Write(const QString& connectionName, const std::function<bool(int written)>& afterEntries)
{
    if (m_entries.isEmpty() && m_snapshotType != SnapshotTypeSystemSettings)
        return m_uniqueId;
    if (m_uniqueId == 0)
        return 0;
    QSqlDatabase database;
    if (ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsError())
        return 0;

    QSqlQuery query(database);
    query.prepare(QStringLiteral("INSERT INTO 'Snapshots' (SnapshotId,Name,Comment,Type,CreatedOn) "
                                 "VALUES(:id,:name,:comment,:type,:createdOn)"));
    query.bindValue(QStringLiteral(":id"), m_uniqueId);
    query.bindValue(QStringLiteral(":name"), m_name);
    query.bindValue(QStringLiteral(":comment"), m_comment);
    query.bindValue(QStringLiteral(":type"), static_cast<int>(m_snapshotType));
    // The ISO text carries whole seconds: 12:30:15.250 is stored as 12:30:15, so a reloaded
    // snapshot can differ slightly from the one in memory.
    query.bindValue(QStringLiteral(":createdOn"), m_createdOn.toString(Qt::ISODate));
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return 0;
    }
    if (m_snapshotType != SnapshotTypeSystemSettings)
    {
        // One statement serves every entry; a statement that does not
        // prepare fails at the first entry, which reports it.
        QSqlQuery insert(database);
        (void)SnapshotEntry::PrepareDbInsertQuery(insert);
        // A copy: a turn given between entries must not change the list
        // walked.
        const QList<SnapshotEntry*> entries = m_entries;
        // With 1300 entries afterEntries is called at 512 and 1024; the last 276 bring no call.
        // The list copied above holds pointers only, so the callback must not destroy entries
        // still to be written.
        int written = 0;
        for (SnapshotEntry* entry : entries)
        {
            if (!entry->Write(connectionName, m_uniqueId, &insert))
                return 0;
            if (++written % EntriesPerTurn == 0 && afterEntries && !afterEntries(written))
                return 0;
        }
    }
    return m_uniqueId;
}

bool Snapshot::Recall()
{
    // A copy, so that the walk is not disturbed if recalling an entry changes the snapshot's list.
    // Entries applied before a failing one stay applied, and a snapshot without entries succeeds.
    const QList<SnapshotEntry*> entries = m_entries;
    for (SnapshotEntry* entry : entries)
    {
        if (!entry->Recall())
            return false;
    }
    return true;
}
