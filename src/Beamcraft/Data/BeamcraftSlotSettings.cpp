/*
 * Holds one slot's user settings, its target profile and the state of its calculated data, and
 * derives from them whether the slot is empty, out of step with the venue or in need of a
 * recalculation. The flags and the data version drive these answers: the warning text, the session
 * id and the profile comparison all start from them. Changes made through the flag and version
 * setters are signalled only when the value differs, while a full reset signals regardless. Slot
 * number 1 is the bypass slot, which keeps its name and comment on a reset and never counts as
 * mismatched. The unique id is obtained and given up through the project services' registry.
 */
#include "Beamcraft/Data/BeamcraftSlotSettings.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Controller/UniqueIdRegistration.h"
#include "Project/Data/ProjectSettings.h"
#include "Venue/Controller/VenueManager.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace Beamcraft
{

namespace
{
// Within this distance (metres, on each axis) a stored target-profile point
// still matches the current one.
constexpr double TargetProfileTolerance = 0.1;

// Lowest data versions that count as holding the feature, the bound included. QVersionNumber sorts
// a version with fewer segments first, so a null version, and even a bare 5, lies below 5.0.
const QVersionNumber HfTrimDataVersion(5, 0);
const QVersionNumber Hfc5DataVersion(8, 0);

// Packs two numbers into one byte array, most significant byte first: 1 and 2 give seven zero
// bytes, 01, seven zero bytes, 02. SessionIdSize must be at least 16, as the second number is
// written at bytes 8 to 15.
QByteArray TwoBigEndianNumbers(qint64 first, qint64 second)
{
    QByteArray bytes(BeamcraftSlotSettings::SessionIdSize, '\0');
    qToBigEndian<qint64>(first, bytes.data());
    qToBigEndian<qint64>(second, bytes.data() + sizeof(qint64));
    return bytes;
}
} // namespace

// The services are stored in the initialiser list because Clear() already reads the project
// settings through them. Application, project and venue manager may each be null; the slot then
// works without following room changes.
BeamcraftSlotSettings::BeamcraftSlotSettings(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_projectServiceProvider(projectServiceProvider)
{
    Clear();
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeBeamcraftSlot);
    m_venueSessionId = QDateTime::currentMSecsSinceEpoch();
    m_application = application;
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (VenueManager* venue = project ? project->GetVenueManager() : nullptr)
        connect(venue, &VenueManager::RoomSettingsChanged, this, &BeamcraftSlotSettings::OnRoomSettingsChanged);
}

BeamcraftSlotSettings::~BeamcraftSlotSettings() = default;

// Copies the contents but not the place: slot number, application and project services stay those
// of the target, so the bypass rule may answer differently for the copy. The members are assigned
// directly, so no name, flag or version signal is emitted here.
BeamcraftSlotSettings& BeamcraftSlotSettings::operator=(const BeamcraftSlotSettings& other)
{
    if (this == &other)
        return *this;
    SetUniqueId(other.m_uniqueId);
    m_beamcraftDataVersion = other.m_beamcraftDataVersion;
    m_comment = other.m_comment;
    m_createdOn = other.m_createdOn;
    m_levelDropZoneBounds = other.m_levelDropZoneBounds;
    m_flags = other.m_flags;
    m_humidity = other.m_humidity;
    m_name = other.m_name;
    m_planeOffsets = other.m_planeOffsets;
    m_planeTypes = other.m_planeTypes;
    m_powerGlory = other.m_powerGlory;
    m_selectedPlaneId = other.m_selectedPlaneId;
    m_levelDrops = other.m_levelDrops;
    m_temperature = other.m_temperature;
    m_targetProfile = other.m_targetProfile;
    m_venueSessionId = other.m_venueSessionId;
    m_sessionId = other.m_sessionId;
    return *this;
}

void BeamcraftSlotSettings::GenerateNewUniqueIds()
{
    quint64 replaced = m_uniqueId;
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeBeamcraftSlot);
    // A copy holds its own reference to the id it replaces.
    UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeBeamcraftSlot, replaced);
}

void BeamcraftSlotSettings::ClearUniqueIds()
{
    UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeBeamcraftSlot, m_uniqueId);
}

void BeamcraftSlotSettings::SetUniqueId(quint64 id)
{
    UniqueIdRegistration::Replace(m_projectServiceProvider, Trevalo::DataTypeBeamcraftSlot, m_uniqueId, id);
}

quint64 BeamcraftSlotSettings::GetUniqueId() const
{
    return m_uniqueId;
}

// Leaves the held id as it is; later id calls go through the new provider.
void BeamcraftSlotSettings::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
}

QString BeamcraftSlotSettings::GetName() const
{
    return m_name;
}

void BeamcraftSlotSettings::SetName(const QString& name)
{
    m_name = name;
    // A rename counts as a user change, except in the bypass slot. The flag goes first, so a
    // possible FlagsChanged is emitted before NameChanged. The two carry different numbers:
    // NameChanged the slot number counted from 1, FlagsChanged the index counted from 0.
    if (!IsBypass())
        AddOrRemoveFlag(SlotFlagUserModified, /*add=*/true);
    emit NameChanged(m_slotNumber, m_name);
}

QString BeamcraftSlotSettings::GetComment() const
{
    return m_comment;
}

// Unlike a new name, a new comment does not mark the slot as user-modified.
void BeamcraftSlotSettings::SetComment(const QString& comment)
{
    m_comment = comment;
    emit CommentChanged(m_slotNumber, m_comment);
}

QDateTime BeamcraftSlotSettings::GetCreatedOn() const
{
    return m_createdOn;
}

void BeamcraftSlotSettings::SetCreatedOn(const QDateTime& createdOn)
{
    m_createdOn = createdOn;
}

// An index outside the list reads as 0.0, and the matching setter ignores it, so single-value
// access never grows the list. Only SetLevelDrops() and Clear() change its length; the zone bounds
// follow the same scheme.
double BeamcraftSlotSettings::GetLevelDrop(int index) const
{
    return m_levelDrops.value(index, 0.0);
}

QVector<double> BeamcraftSlotSettings::GetLevelDrops() const
{
    return m_levelDrops;
}

void BeamcraftSlotSettings::SetLevelDrop(int index, double dB)
{
    if (index >= 0 && index < m_levelDrops.size())
        m_levelDrops[index] = dB;
}

void BeamcraftSlotSettings::SetLevelDrops(const QVector<double>& dB)
{
    m_levelDrops = dB;
}

double BeamcraftSlotSettings::GetLevelDropZoneBound(int index) const
{
    return m_levelDropZoneBounds.value(index, 0.0);
}

QVector<double> BeamcraftSlotSettings::GetLevelDropZoneBounds() const
{
    return m_levelDropZoneBounds;
}

void BeamcraftSlotSettings::SetLevelDropZoneBound(int index, double bound)
{
    if (index >= 0 && index < m_levelDropZoneBounds.size())
        m_levelDropZoneBounds[index] = bound;
}

void BeamcraftSlotSettings::SetLevelDropZoneBounds(const QVector<double>& bounds)
{
    m_levelDropZoneBounds = bounds;
}

double BeamcraftSlotSettings::GetTemperature() const
{
    return m_temperature;
}

void BeamcraftSlotSettings::SetTemperature(double kelvin)
{
    m_temperature = kelvin;
}

double BeamcraftSlotSettings::GetHumidity() const
{
    return m_humidity;
}

void BeamcraftSlotSettings::SetHumidity(double percent)
{
    m_humidity = percent;
}

QHash<quint64, double> BeamcraftSlotSettings::GetPlaneOffsets() const
{
    return m_planeOffsets;
}

void BeamcraftSlotSettings::SetPlaneOffsets(const QHash<quint64, double>& offsets)
{
    m_planeOffsets = offsets;
}

QHash<quint64, PlaneType> BeamcraftSlotSettings::GetPlaneTypes() const
{
    return m_planeTypes;
}

void BeamcraftSlotSettings::SetPlaneTypes(const QHash<quint64, PlaneType>& types)
{
    m_planeTypes = types;
}

double BeamcraftSlotSettings::GetPowerGlory() const
{
    return m_powerGlory;
}

void BeamcraftSlotSettings::SetPowerGlory(double powerGlory)
{
    m_powerGlory = powerGlory;
}

int BeamcraftSlotSettings::GetSlotNumber() const
{
    return m_slotNumber;
}

// Decides both IsBypass() and the index sent with the flag and version signals, so it has to be
// set before calls that depend on either. Nothing is emitted or re-evaluated here.
void BeamcraftSlotSettings::SetSlotNumber(int slotNumber)
{
    m_slotNumber = slotNumber;
}

QByteArray BeamcraftSlotSettings::GetSessionID() const
{
    return m_sessionId;
}

void BeamcraftSlotSettings::SetSessionID(const QByteArray& sessionId)
{
    m_sessionId = sessionId;
}

quint64 BeamcraftSlotSettings::GetSelectedPlaneId() const
{
    return m_selectedPlaneId;
}

void BeamcraftSlotSettings::SetSelectedPlaneId(quint64 planeId)
{
    m_selectedPlaneId = planeId;
}

QList<Point> BeamcraftSlotSettings::GetTargetProfile() const
{
    return m_targetProfile;
}

void BeamcraftSlotSettings::SetTargetProfile(const QList<Point>& profile)
{
    m_targetProfile = profile;
}

qint64 BeamcraftSlotSettings::GetVenueSessionId() const
{
    return m_venueSessionId;
}

BeamcraftSlotFlags BeamcraftSlotSettings::GetFlags() const
{
    return m_flags;
}

// Every flag change outside Clear() and assignment passes through here. The member is stored
// before the signal, so a listener that calls GetFlags() sees the new value.
void BeamcraftSlotSettings::SetFlags(BeamcraftSlotFlags flags)
{
    if (flags == m_flags)
        return;
    m_flags = flags;
    emit FlagsChanged(SlotIndex(), m_flags);
}

void BeamcraftSlotSettings::AddOrRemoveFlag(BeamcraftSlotFlag flag, bool add)
{
    BeamcraftSlotFlags flags = m_flags;
    flags.setFlag(flag, add);
    SetFlags(flags);
}

QVersionNumber BeamcraftSlotSettings::GetBeamcraftDataVersion() const
{
    return m_beamcraftDataVersion;
}

void BeamcraftSlotSettings::SetBeamcraftDataVersion(const QVersionNumber& version)
{
    if (version == m_beamcraftDataVersion)
        return;
    m_beamcraftDataVersion = version;
    emit BeamcraftDataVersionChanged(SlotIndex(), m_beamcraftDataVersion);
}

// Resets the slot to an empty one with default values, taking temperature and humidity from the
// project settings if there are any and from the standard values otherwise. The unique id, the
// slot number and the venue session id are kept.
void BeamcraftSlotSettings::Clear()
{
    const QSharedPointer<ProjectSettings> settings =
        m_projectServiceProvider ? m_projectServiceProvider->GetProjectSettings() : nullptr;
    if (!IsBypass())
    {
        // Cleared directly because SetName() would set the user-modified flag and emit a signal.
        m_name.clear();
        m_comment.clear();
    }
    m_createdOn = QDateTime::currentDateTimeUtc();
    m_sessionId.clear();
    m_levelDrops = {0.0, -3.0, -3.0};
    m_levelDropZoneBounds = {0.0, 0.0};
    m_temperature = settings ? settings->GetTemperature() : ProjectSettings::GetStandardTemperature();
    m_humidity = settings ? settings->GetHumidity() : ProjectSettings::GetStandardHumidity();
    m_powerGlory = 0.5;
    m_selectedPlaneId = 0;
    // Replaces the whole set, so the user-modified and mismatch flags go too. Assigning the member
    // bypasses the equality check of SetFlags(); the signals at the end are therefore emitted even
    // when nothing differs.
    m_flags = SlotFlagEmpty;
    m_targetProfile.clear();
    m_beamcraftDataVersion = QVersionNumber();
    // The known planes stay listed and only lose their values: a plane with offset 1.5 and type
    // reflecting becomes offset 0.0 and type listening. A plane that has an offset but no type
    // gains one; a type without an offset entry is left alone.
    for (auto it = m_planeOffsets.begin(); it != m_planeOffsets.end(); ++it)
    {
        it.value() = 0.0;
        m_planeTypes.insert(it.key(), PlaneTypeListening);
    }
    emit Cleared();
    emit FlagsChanged(SlotIndex(), m_flags);
    emit BeamcraftDataVersionChanged(SlotIndex(), m_beamcraftDataVersion);
}

// Drops the calculation result but keeps the user settings and the user-modified flag, so a
// modified slot then reports that it holds only user settings.
void BeamcraftSlotSettings::ClearBeamcraftData()
{
    m_targetProfile.clear();
    // Both flags are changed in a copy and set together, which gives one signal at most. They
    // precede the version, so a listener to the version signal already finds the slot empty and
    // not one with data of no version.
    BeamcraftSlotFlags flags = m_flags;
    flags.setFlag(SlotFlagTargetProfileMismatch, false);
    flags.setFlag(SlotFlagEmpty, true);
    SetFlags(flags);
    SetBeamcraftDataVersion(QVersionNumber());
}

// Depends on the empty flag and the creation time, so both must be up to date before the call. An
// empty slot gets an id of zero bytes, which differs from the zero-length id that Clear() leaves;
// otherwise the given time comes first and the creation time second, in milliseconds.
void BeamcraftSlotSettings::CreateAndSetSessionId(const QDateTime& time)
{
    if (IsEmpty())
        m_sessionId = TwoBigEndianNumbers(0, 0);
    else
        m_sessionId = TwoBigEndianNumbers(time.toMSecsSinceEpoch(), m_createdOn.toMSecsSinceEpoch());
}

bool BeamcraftSlotSettings::IsBypass() const
{
    return m_slotNumber == 1;
}

bool BeamcraftSlotSettings::IsEmpty() const
{
    return m_flags.testFlag(SlotFlagEmpty);
}

bool BeamcraftSlotSettings::HasTargetProfileMismatch() const
{
    return m_flags.testFlag(SlotFlagTargetProfileMismatch);
}

bool BeamcraftSlotSettings::IsUserModified() const
{
    return m_flags.testFlag(SlotFlagUserModified);
}

bool BeamcraftSlotSettings::ContainsHfTrimData() const
{
    return QVersionNumber::compare(m_beamcraftDataVersion, HfTrimDataVersion) >= 0;
}

bool BeamcraftSlotSettings::ContainsHfc5Data() const
{
    return QVersionNumber::compare(m_beamcraftDataVersion, Hfc5DataVersion) >= 0;
}

// Builds the full text on each call, so the state and the message cannot disagree.
bool BeamcraftSlotSettings::IsInWarningState() const
{
    return !GetWarningMessageText().isEmpty();
}

// Several texts can apply at once and are joined by a blank line. For a slot with data, version
// 4.0 gives both the HF Trim and the HFC text, 7.0 only the HFC text and 8.0 neither. An empty
// slot skips both version checks.
QString BeamcraftSlotSettings::GetWarningMessageText() const
{
    QStringList texts;
    if (HasTargetProfileMismatch())
        texts.append(tr("The venue has been modified since the last calculation of this Beamcraft slot. \nThe saved "
                        "Beamcraft filter does not match the target profile any more. \n\nRecalculation is "
                        "recommended."));
    if (IsEmpty() && IsUserModified())
        texts.append(tr("This slot contains only user settings. No Beamcraft data available. Please recalculate."));
    if (!IsEmpty() && !ContainsHfTrimData())
        texts.append(tr("This slot does not contain any HF Trim data. If you want to use the HF Trim feature, please "
                        "recalculate."));
    if (!IsEmpty() && !ContainsHfc5Data())
        texts.append(tr("This slot does not contain any %1 data. If you want to use the %1 feature, please "
                        "recalculate.")
                         .arg(QStringLiteral("HFC 5.0")));
    return texts.join(QStringLiteral("\n\n"));
}

bool BeamcraftSlotSettings::HasReflectingPlane() const
{
    return HasPlaneOfType(PlaneTypeReflecting);
}

bool BeamcraftSlotSettings::HasLevelAvoidancePlane() const
{
    return HasPlaneOfType(PlaneTypeLevelAvoidance);
}

bool BeamcraftSlotSettings::HasPlaneOfType(PlaneType type) const
{
    // Iterating a QHash yields its values, so this searches the plane types and not the ids.
    return std::find(m_planeTypes.cbegin(), m_planeTypes.cend(), type) != m_planeTypes.cend();
}

// Compares point by point in list order, so the same points in another order do not match. Empty
// and bypass slots have nothing to compare and report a match.
bool BeamcraftSlotSettings::TargetProfileEquals(const QList<Point>& profile) const
{
    if (IsEmpty() || IsBypass())
        return true;
    if (profile.size() != m_targetProfile.size())
        return false;
    for (int i = 0; i < profile.size(); ++i)
    {
        const Point& stored = m_targetProfile.at(i);
        const Point& current = profile.at(i);
        // Each axis must differ by less than the tolerance: 2.00 against 2.05 matches, 2.00
        // against 2.15 does not. The negated form makes a NaN coordinate a mismatch, since every
        // comparison with NaN is false.
        if (!(std::abs(stored.x() - current.x()) < TargetProfileTolerance)
            || !(std::abs(stored.y() - current.y()) < TargetProfileTolerance)
            || !(std::abs(stored.z() - current.z()) < TargetProfileTolerance))
            return false;
    }
    return true;
}

void BeamcraftSlotSettings::ConvertPlaneTypes(PlaneType from, PlaneType to)
{
    for (auto it = m_planeTypes.begin(); it != m_planeTypes.end(); ++it)
    {
        if (it.value() == from)
            it.value() = to;
    }
}

void BeamcraftSlotSettings::OnRoomSettingsChanged()
{
    // Moves on also within the millisecond of the previous change.
    m_venueSessionId = std::max(QDateTime::currentMSecsSinceEpoch(), m_venueSessionId + 1);
}

// Signals for flags and version count slots from 0: slot number 1 gives index 0.
int BeamcraftSlotSettings::SlotIndex() const
{
    return m_slotNumber - 1;
}

} // namespace Beamcraft
