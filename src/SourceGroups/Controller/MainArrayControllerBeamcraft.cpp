/*
 * Manages the array's Beamcraft slots: creates them, keeps their planes and target profiles in
 * step with the venue, derives a warning state from them, and stores them in the project database
 * and in XML. Slot numbers start at 1 and list indexes at 0, and the first slot is the bypass.
 * Edits to slots and planes go to the partner array before this one. TakeCoveredPlanes walks the
 * venue once and feeds both the plane bookkeeping and the target profile. Slot signals lead to
 * UpdateBeamcraftSlotWarningState, which keeps the last state and signals only a change; reads
 * block the slots' signals and work the state out once at the end.
 */
#include "SourceGroups/Controller/MainArrayController.h"

#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSet>
#include <QSignalBlocker>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace
{
// WriteBeamcraft and ReadBeamcraftSlots must agree on this name: under another one the reader
// would find no elements and still report success.
const QString SlotElementName = QStringLiteral("BeamcraftSlotSettings");
// The bypass slot is not cleared, calculated or checked with the others.
constexpr int FirstCalculatedSlot = 1;
} // namespace

void MainArrayController::CreateBeamcraftSlots()
{
    // Index 0 becomes slot 1, index 1 becomes slot 2 and so on. The array is the parent of each
    // slot and deletes it with itself.
    for (int i = 0; i < BeamcraftSlotCount; ++i)
    {
        auto* slot = new Beamcraft::BeamcraftSlotSettings(m_application, m_projectServiceProvider, this);
        slot->SetSlotNumber(i + 1);
        if (slot->IsBypass())
        {
            slot->SetName(tr("Bypass"));
            slot->SetComment(tr("This slot is reserved for bypassing Beamcraft."));
        }
        m_beamcraftSlots.append(slot);
        ConnectQHSlotSettingsSignals(slot);
    }
    UpdateBeamcraftPlaneOffsetsAndTypes();
}

void MainArrayController::ConnectQHSlotSettingsSignals(Beamcraft::BeamcraftSlotSettings* slot) const
{
    if (!slot)
        return;
    // The unique connection makes a second call for the same slot harmless; without it, one change
    // would be handled twice.
    connect(slot, &Beamcraft::BeamcraftSlotSettings::FlagsChanged, this,
        &MainArrayController::OnBeamcraftSlotSettingsChanged, Qt::UniqueConnection);
    connect(slot, &Beamcraft::BeamcraftSlotSettings::BeamcraftDataVersionChanged, this,
        &MainArrayController::OnBeamcraftSlotSettingsChanged, Qt::UniqueConnection);
}

void MainArrayController::OnBeamcraftSlotSettingsChanged()
{
    UpdateBeamcraftSlotWarningState();
}

void MainArrayController::UpdateBeamcraftSlotWarningState()
{
    // Stored only when it can be told: the caller that blocked the array's
    // signals updates it afterwards.
    if (signalsBlocked())
        return;
    // The state is worked out from all slots, not from the one that signalled: clearing one slot's
    // warning must not hide another's.
    const bool warning = IsAnyBeamcraftSlotInWarningState();
    if (warning == m_beamcraftWarningState)
        return;
    m_beamcraftWarningState = warning;
    emit BeamcraftWarningStateChanged(warning);
}

bool MainArrayController::IsBeamcraftInWarningState() const
{
    return m_beamcraftWarningState;
}

bool MainArrayController::IsAnyBeamcraftSlotInWarningState() const
{
    for (const Beamcraft::BeamcraftSlotSettings* slot : m_beamcraftSlots)
    {
        if (slot && slot->IsInWarningState())
            return true;
    }
    return false;
}

namespace
{
// True when every slot that holds data holds data of that kind.
bool EverySlotWithDataHas(
    const QVector<Beamcraft::BeamcraftSlotSettings*>& slotList, bool (Beamcraft::BeamcraftSlotSettings::*has)() const)
{
    // Missing and empty slots do not count against the array, so one with no data at all supports
    // the feature. A single filled slot without that kind of data is enough to turn the answer to
    // false.
    return std::all_of(slotList.cbegin(), slotList.cend(),
        [has](const Beamcraft::BeamcraftSlotSettings* slot) { return !slot || slot->IsEmpty() || (slot->*has)(); });
}
} // namespace

bool MainArrayController::SupportsBeamcraftHfTrim() const
{
    return EverySlotWithDataHas(m_beamcraftSlots, &Beamcraft::BeamcraftSlotSettings::ContainsHfTrimData);
}

bool MainArrayController::SupportsBeamcraftHfc5() const
{
    return EverySlotWithDataHas(m_beamcraftSlots, &Beamcraft::BeamcraftSlotSettings::ContainsHfc5Data);
}

QString MainArrayController::GetBeamcraftTooltipText() const
{
    if (!m_beamcraftEnabled)
        return {};
    bool mismatch = false;
    bool onlyUserSettings = false;
    for (const Beamcraft::BeamcraftSlotSettings* slot : m_beamcraftSlots)
    {
        if (!slot)
            continue;
        // Each flag stays set once a slot has raised it, so a line appears once however many slots
        // share the cause. With no cause the text is empty.
        mismatch = mismatch || slot->HasTargetProfileMismatch();
        onlyUserSettings = onlyUserSettings || (slot->IsUserModified() && slot->IsEmpty());
    }
    QStringList lines;
    if (mismatch)
        lines.append(tr("Target profile used to calculate some of the slots does not match the current venue."));
    if (onlyUserSettings)
        lines.append(tr("Some of the slots contain only user settings."));
    if (!SupportsBeamcraftHfTrim())
        lines.append(tr("Some of the slots do not contain any HF Trim data."));
    return lines.join(QLatin1Char('\n'));
}

// The profile is the valid listening points of the planes, in the venue's order and not mapped to
// aiming coordinates.
QList<Point> MainArrayController::GetTargetProfile() const
{
    return TakeCoveredPlanes().profile;
}

void MainArrayController::SetDefaultTargetProfile()
{
    // Taken once for all slots, since it walks every plane. Empty slots get no profile, and the
    // partner works out its own from its own position.
    const QList<Point> profile = GetTargetProfile();
    for (int i = FirstCalculatedSlot; i < m_beamcraftSlots.size(); ++i)
    {
        if (!m_beamcraftSlots.at(i)->IsEmpty())
            m_beamcraftSlots.at(i)->SetTargetProfile(profile);
    }
    if (m_next)
        m_next->SetDefaultTargetProfile();
}

void MainArrayController::ClearBeamcraftSlotSettings(int slotIndex)
{
    // The index counts from 0. It goes to the partner unchanged, so both sides of a pair lose the
    // same slot.
    if (m_next)
        m_next->ClearBeamcraftSlotSettings(slotIndex);
    if (Beamcraft::BeamcraftSlotSettings* slot = GetBeamcraftSlotSettings(slotIndex))
        slot->Clear();
}

void MainArrayController::ClearAllBeamcraftSlotSettings()
{
    // The bypass slot is spared here and not in ClearBeamcraftSlotSettings, which takes whatever
    // index it is given.
    for (int i = FirstCalculatedSlot; i < BeamcraftSlotCount; ++i)
        ClearBeamcraftSlotSettings(i);
}

void MainArrayController::SetBeamcraftSlotSettings(int slotNumber, const Beamcraft::BeamcraftSlotSettings& settings)
{
    if (m_next)
        m_next->SetBeamcraftSlotSettings(slotNumber, settings);
    // The number counts from 1 and the lookup from 0: slot 3 is found at index 2. For a number
    // without a slot nothing is assigned, but the signal below still goes out.
    if (Beamcraft::BeamcraftSlotSettings* slot = GetBeamcraftSlotSettings(slotNumber - 1))
    {
        *slot = settings;
        // The assignment itself signals nothing.
        UpdateBeamcraftSlotWarningState();
    }
    emit BeamcraftSlotSettingsChanged(slotNumber, settings);
}

void MainArrayController::UpdateBeamcraftPlaneOffsetsAndTypes()
{
    // The partner comes before the test of this array's own switch, so it is updated even when
    // Beamcraft is off here.
    if (m_next)
        m_next->UpdateBeamcraftPlaneOffsetsAndTypes();
    if (!m_beamcraftEnabled)
        return;
    KeepBeamcraftPlanes(TakeCoveredPlanes().ids);
}

void MainArrayController::KeepBeamcraftPlanes(const QList<quint64>& covered)
{
    // Brings each slot's planes in line with the covered ones while keeping what was set for those
    // that stay. With offsets for planes 4 and 7 and covered planes 7 and 9, plane 4 goes, 7 keeps
    // its offset and type, and 9 is added at 0.0 as a listening plane.
    const QSet<quint64> kept(covered.begin(), covered.end());
    for (Beamcraft::BeamcraftSlotSettings* slot : m_beamcraftSlots)
    {
        QHash<quint64, double> offsets = slot->GetPlaneOffsets();
        QHash<quint64, Beamcraft::PlaneType> types = slot->GetPlaneTypes();
        // The erase returns the next entry, so the iterator is advanced only for a kept plane;
        // advancing it after an erase as well would skip one.
        for (auto it = offsets.begin(); it != offsets.end();)
        {
            if (kept.contains(it.key()))
            {
                ++it;
                continue;
            }
            types.remove(it.key());
            it = offsets.erase(it);
        }
        for (const quint64 id : covered)
        {
            // The offsets decide what is new: a plane that already has one keeps its type
            // untouched.
            if (!offsets.contains(id))
            {
                offsets.insert(id, 0.0);
                types.insert(id, Beamcraft::PlaneTypeListening);
            }
        }
        // The hashes were edited as local copies, so the slot changes only here.
        slot->SetPlaneOffsets(offsets);
        slot->SetPlaneTypes(types);
    }
}

MainArrayController::CoveredPlanes MainArrayController::TakeCoveredPlanes() const
{
    CoveredPlanes covered;
    QSet<quint64> ids;
    for (const QSharedPointer<ListeningPlane>& plane : GetListeningPlanes())
    {
        if (!plane)
            continue;
        // A plane counts as covered only when at least one of its points is valid for this array's
        // cabinets.
        const QList<Point> points = GetListeningPoints(plane.data(), /*validOnly=*/true, /*inAimingCoordinates=*/false);
        if (points.isEmpty())
            continue;
        covered.profile += points;
        const quint64 id = plane->GetRoomObjectId();
        // Planes may share a room object id: each adds its points to the profile, but the id is
        // listed once, where it was first met.
        if (!ids.contains(id))
        {
            ids.insert(id);
            covered.ids.append(id);
        }
    }
    return covered;
}

bool MainArrayController::HasCalculatedBeamcraftSlot() const
{
    // The minimum keeps the start inside an empty list: with no slots it is 0, the range is empty
    // and the answer is false. Starting at 1 there would lie past the end.
    return std::any_of(m_beamcraftSlots.begin() + std::min(FirstCalculatedSlot, int(m_beamcraftSlots.size())),
        m_beamcraftSlots.end(), [](const Beamcraft::BeamcraftSlotSettings* slot) { return slot && !slot->IsEmpty(); });
}

void MainArrayController::CheckBeamcraftTargetProfiles()
{
    // The profiles (every plane's listening points, of both arrays) are
    // compared with the calculated slots alone: for an array without one a
    // large venue's change took them for nothing.
    if (!m_beamcraftEnabled || !HasCalculatedBeamcraftSlot())
        return;
    // Holding the shared pointer keeps the partner alive during the check. Without a partner, an
    // empty profile and slot list take its place.
    const QSharedPointer<MainArrayController> next = NextForReading();
    MainArrayGeometry::CheckBeamcraftTargetProfiles(m_beamcraftEnabled, GetTargetProfile(),
        next ? next->GetTargetProfile() : QList<Point>(), m_beamcraftSlots,
        next ? next->m_beamcraftSlots : QVector<Beamcraft::BeamcraftSlotSettings*>());
}

void MainArrayController::FollowVenueInBeamcraft()
{
    // One walk through the venue's planes for each array gives both its
    // slots' planes and its target profile: each walk looks at every plane
    // of a large venue, for each array after each change of the venue.
    const QSharedPointer<MainArrayController> partner = NextForReading();
    // This condition includes the enabled switch, so whenever it is true, own has been filled;
    // with a partner, partners has been too. The check at the end reads both on that ground.
    const bool checked = m_beamcraftEnabled && HasCalculatedBeamcraftSlot();
    std::optional<CoveredPlanes> own;
    std::optional<CoveredPlanes> partners;
    if (m_beamcraftEnabled)
        own = TakeCoveredPlanes();
    if (partner && checked)
        partners = partner->TakeCoveredPlanes();
    // The arrays after this one first, as UpdateBeamcraftPlaneOffsetsAndTypes
    // takes them.
    QList<MainArrayController*> chain;
    // Prepending turns the chain round: for arrays A, B and C, called on A, the list is C, B.
    for (MainArrayController* array = m_next.data(); array; array = array->m_next.data())
        chain.prepend(array);
    for (MainArrayController* array : qAsConst(chain))
    {
        if (!array->m_beamcraftEnabled)
            continue;
        // The partner's walk is reused when the check already needed it; any other array takes its
        // own.
        if (array == partner.data() && partners)
            array->KeepBeamcraftPlanes(partners->ids);
        else
            array->KeepBeamcraftPlanes(array->TakeCoveredPlanes().ids);
    }
    if (m_beamcraftEnabled)
        KeepBeamcraftPlanes(own->ids);
    if (checked)
        MainArrayGeometry::CheckBeamcraftTargetProfiles(m_beamcraftEnabled, own->profile,
            partner ? partners->profile : QList<Point>(), m_beamcraftSlots,
            partner ? partner->m_beamcraftSlots : QVector<Beamcraft::BeamcraftSlotSettings*>());
}

void MainArrayController::OnApplicationReset()
{
    // Only the first array starts the update, as it passes the call along the chain itself;
    // starting from each array would repeat the work.
    if (!HasPrevious())
        UpdateBeamcraftPlaneOffsetsAndTypes();
}

// --- storage ------------------------------------------------------------------------

bool MainArrayController::ReadBeamcraft(const QString& connectionName)
{
    const QSharedPointer<TableVersions> versions =
        m_projectServiceProvider ? m_projectServiceProvider->GetTableVersions() : nullptr;
    if (!versions)
        return false;
    const int major = versions->GetDbTableVersion(QStringLiteral("BeamcraftSlots")).GetMajor();
    constexpr int firstNewerLayout = 7;
    // Only layouts 1 to 6 are read. Version 0 and anything from 7 on are refused before the
    // database is touched.
    if (major == 0 || major >= firstNewerLayout)
        return false;
    QSqlDatabase database;
    if (ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsError())
        return false;
    constexpr int firstLayoutWithSlotIds = 5;
    QSqlQuery query(database);
    // Layouts before 5 keep the slot's id in the column Id, later ones in BeamcraftSlotId; the
    // value is used alike from here on.
    query.prepare(major < firstLayoutWithSlotIds
            ? QStringLiteral("SELECT Id, Slot FROM 'BeamcraftSlots' Where SourceGroupId = :sgId ")
            : QStringLiteral("SELECT BeamcraftSlotId, Slot FROM 'BeamcraftSlots' Where SourceGroupId = :sgId "));
    query.bindValue(QStringLiteral(":sgId"), GetUniqueId());
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return false;
    }
    bool result = true;
    QVector<bool> stored(m_beamcraftSlots.size(), false);
    QList<quint64> leftOut;
    // One statement reads the records of every cabinet and slot.
    std::optional<QSqlQuery> recordSelect;
    while (result && query.next())
    {
        bool idConverted = false;
        bool numberConverted = false;
        const quint64 slotId = query.value(0).toULongLong(&idConverted);
        const int slotNumber = query.value(1).toInt(&numberConverted);
        if (!idConverted || !numberConverted)
        {
            result = false;
            break;
        }
        Beamcraft::BeamcraftSlotSettings* slot = GetBeamcraftSlotSettings(slotNumber - 1);
        if (!slot)
        {
            // A row for a slot this array does not have is no failure: its id is kept for the
            // warning below and reading goes on.
            leftOut.append(slotId);
            continue;
        }
        // Which of the rows holds the slot cannot be told; a save would
        // keep one of them at most.
        if (stored.at(slotNumber - 1))
        {
            SetReadDamage(tr("The table 'BeamcraftSlots' is damaged: it holds more than one row for the slot %1 of "
                             "the array '%2'.")
                              .arg(QString::number(slotNumber), GetName()));
            result = false;
            break;
        }
        stored[slotNumber - 1] = true;
        // Blocked so that a half-read slot does not set off the array's warning update; the state
        // is worked out once after the loop.
        const QSignalBlocker blocker(slot);
        slot->SetUniqueId(slotId);
        result = slot->Read(connectionName) && ReadBeamcraftData(connectionName, slotId, slotNumber, recordSelect);
        // The version can be asked for only now, because it comes from the cabinet records just
        // read.
        if (result)
            slot->SetBeamcraftDataVersion(GetBeamcraftBlobVersion(slotNumber));
    }
    if (!leftOut.isEmpty())
        AddReadWarning(tr("%n Beamcraft slot row(s) of '%1' with a slot number outside 1 to %2 were left out: %3",
            nullptr, leftOut.size())
                           .arg(GetName(), QString::number(m_beamcraftSlots.size()), FewRowIds(leftOut)));
    // Also reached after a failed row, so slots whose rows were not reached give up their ids too.
    // The early returns above leave the ids alone.
    ReleaseUnstoredBeamcraftSlotIds(stored);
    // Set directly, without BeamcraftWarningStateChanged, unlike in
    // UpdateBeamcraftSlotWarningState.
    m_beamcraftWarningState = IsAnyBeamcraftSlotInWarningState();
    return result;
}

void MainArrayController::ReleaseUnstoredBeamcraftSlotIds(const QVector<bool>& stored)
{
    // A slot the file holds no row for still has the id it was made with,
    // which a row read later may hold: the source-groups manager gives it
    // a free one once every row is read.
    for (int i = 0; i < m_beamcraftSlots.size(); ++i)
    {
        if (!stored.value(i))
            m_beamcraftSlots.at(i)->SetUniqueId(0);
    }
}

QVersionNumber MainArrayController::GetBeamcraftBlobVersion(int slotNumber) const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    // The first cabinet's record speaks for the whole array; without cabinets the version is null.
    const Beamcraft::BeamcraftDataTrevalo* record =
        cabinets.isEmpty() ? nullptr : cabinets.first()->GetBeamcraftData(slotNumber - 1);
    // A record without filters is an empty slot's, whatever its blob says.
    return record && record->HasData() ? record->GetBlobVersion() : QVersionNumber();
}

bool MainArrayController::ReadBeamcraftData(
    const QString& connectionName, quint64 slotId, int slotNumber, std::optional<QSqlQuery>& select)
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    // The records of the slot's cabinets are read together, through the
    // tables and versions of any one of them.
    const Beamcraft::BeamcraftDataTrevalo* reader = nullptr;
    // Only a cabinet in the Beamcraft setup can serve as reader. If there is none, nothing is
    // queried and the cabinets are handed an empty set of records.
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        if (cabinet->GetLoudspeakerSetupId() == LoudspeakerSetupBeamcraft)
        {
            reader = cabinet->GetBeamcraftData(slotNumber - 1);
            break;
        }
    }
    QHash<quint64, Beamcraft::StoredRecord> records;
    // The caller's statement is passed on so that later slots can use it again instead of
    // preparing a new one.
    if (reader && !reader->ReadSlotRecords(connectionName, slotId, records, &select))
        return false;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        if (!cabinet->ReadBeamcraftData(slotNumber, records))
            return false;
    }
    return true;
}

bool MainArrayController::WriteBeamcraft(const QString& connectionName) const
{
    // Both sides of a pair derive their session ids from the same instant:
    // the right array's date is the left one's plus 1 ms.
    constexpr qint64 partnerOffsetMs = -1;
    // With the left array at 12:00:00.000 the right one holds 12:00:00.001; taking 1 ms off gives
    // both the same instant and so matching session ids.
    const QDateTime date =
        HasPrevious() ? GetRemarkableChangeDate().addMSecs(partnerOffsetMs) : GetRemarkableChangeDate();
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    for (Beamcraft::BeamcraftSlotSettings* slot : m_beamcraftSlots)
    {
        // The session id must be set before the slot is written and before it is copied into the
        // cabinets' records below.
        slot->CreateAndSetSessionId(date);
        if (!slot->Write(connectionName, GetUniqueId()))
            return false;
        // With Beamcraft off, the slot's own settings are still stored, but the cabinets' filter
        // data is not.
        if (!m_beamcraftEnabled)
            continue;
        const int slotIndex = slot->GetSlotNumber() - 1;
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        {
            // The remote-control program reads the filters from the shared
            // file and tells them to the slot by the blob's session id.
            if (Beamcraft::BeamcraftDataTrevalo* record = cabinet->GetBeamcraftData(slotIndex))
            {
                record->SetName(slot->GetName());
                record->SetComment(slot->GetComment());
                record->SetSessionId(slot->GetSessionID());
            }
            if (!cabinet->WriteBeamcraftData(connectionName, slotIndex, slot->GetUniqueId()))
                return false;
        }
    }
    return true;
}

void MainArrayController::WriteBeamcraft(QDomElement& element) const
{
    QDomDocument document = element.ownerDocument();
    for (const Beamcraft::BeamcraftSlotSettings* slot : m_beamcraftSlots)
    {
        QDomElement child = document.createElement(SlotElementName);
        // Always true: the element only collects values.
        (void)slot->Write(child);
        // The elements follow the order of the slots, which ReadBeamcraftSlots relies on when it
        // compares each number with its position.
        element.appendChild(child);
    }
}

bool MainArrayController::ReadBeamcraftSlots(const QDomElement& element)
{
    // Every element must belong to the slot at its position (slot 1, the
    // bypass slot, only to the first): an element for another slot, or
    // more elements than slots, refuse the whole set before any slot
    // changes.
    QList<QDomElement> children;
    for (QDomElement child = element.firstChildElement(SlotElementName); !child.isNull();
         child = child.nextSiblingElement(SlotElementName))
    {
        bool converted = false;
        const int slotNumber = child.attribute(QStringLiteral("SlotNumber")).toInt(&converted);
        // The third element, met with two already collected, must carry the number 3. Fewer
        // elements than slots are accepted, and the remaining slots keep their contents.
        if (children.size() >= m_beamcraftSlots.size() || !converted || slotNumber != children.size() + 1)
            return false;
        children.append(child);
    }
    bool result = true;
    // A slot that fails to read ends the loop; those before it keep their new values.
    for (int i = 0; i < children.size() && result; ++i)
    {
        const QSignalBlocker blocker(m_beamcraftSlots.at(i));
        result = m_beamcraftSlots.at(i)->Read(children.at(i));
    }
    // Runs after a failure as well, since some slots may have changed while their signals were
    // blocked.
    UpdateBeamcraftSlotWarningState();
    return result;
}
