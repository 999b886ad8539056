/*
 * Holds the calculation and display settings of one project beside a twin set of user defaults.
 * Setters of project values store and then signal, and the constructor forwards the change signals
 * to Modified. Default setters write the twin and hand a new value to the preferences, whose
 * signals come back through the slots. Reading starts from the defaults, lays the file's values
 * over them and returns to the defaults on failure; writing stores name and value rows. The speed
 * of sound and a change counter follow from the air values through one helper.
 */
#include "Project/Data/ProjectSettings.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Application/Controller/Preferences.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/SqliteSchemaGuard.h"
#include "Project/Controller/TableVersions.h"
#include "Utility/Controller/OutsideText.h"
#include "Common/Controller/ProjectSnapshot_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"

#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <cmath>
#include <iterator>
#include <utility>

namespace
{

// Relative humidity in percent. The value is also a key of the humidity table below, so
// ValidateHumidity leaves it as it is.
constexpr double kStandardHumidity = 60.0;
// In kelvin, like the other temperatures held here; display units are converted elsewhere.
constexpr double kStandardTemperature = 293.16;
// Speed of sound in air per square root of kelvin, m/s.
constexpr double kSpeedOfSoundPerRootKelvin = 20.05;

// Expects a temperature above zero kelvin. For the standard 293.16 K the root is about 17.12,
// which gives about 343.3 m/s.
double SpeedOfSound(double kelvin)
{
    return kSpeedOfSoundPerRootKelvin * std::sqrt(kelvin);
}

// One count for the whole process, shared by the settings objects of all projects. It is atomic
// because the reads it counts come from several threads.
std::atomic<quint64> s_liveReadsOffItsThread{0};

bool IsValidMeasuringUnits(int units)
{
    return units == Units::Metric || units == Units::Imperial;
}

// Takes a plain number because values from a file are tested before they are cast. The range test
// relies on Kelvin being the first and Fahrenheit the last of consecutive enumerators.
bool IsValidTemperatureUnit(int unit)
{
    return unit >= Kelvin && unit <= Fahrenheit;
}

// Values of the settings table. Numbers must convert; a NULL or a text
// that is not a number is a damaged file, not a zero.
bool ToInt(const QVariant& value, int& result)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    // A successful conversion is not enough: a NULL can convert to 0 with the flag set, so it is
    // asked for separately. The result of the caller is written on success only, which leaves a
    // field at its default when the value is refused.
    if (ok && !value.isNull())
    {
        result = number;
        return true;
    }
    return false;
}

// Refuses NaN and infinity as well as text that is no number. A NaN is unequal even to itself, so
// the equality tests of the setters and of AirWritten would report a change each time.
bool ToFiniteDouble(const QVariant& value, double& result)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok && !value.isNull() && std::isfinite(number))
    {
        result = number;
        return true;
    }
    return false;
}

// Snapshot ids take the full unsigned 64-bit conversion, since an int would not hold the larger
// ones.
bool ToULongLong(const QVariant& value, quint64& result)
{
    bool ok = false;
    const quint64 number = value.toULongLong(&ok);
    if (ok && !value.isNull())
    {
        result = number;
        return true;
    }
    return false;
}

// A temperature in kelvin the speed of sound can be derived from.
bool ToTemperature(const QVariant& value, double& kelvin)
{
    double number = 0.0;
    // Zero and negative values are refused: the root of a negative number is NaN, and zero would
    // give a speed of sound of zero.
    if (!ToFiniteDouble(value, number) || number <= 0.0)
    {
        return false;
    }
    kelvin = number;
    return true;
}

// Assigns only when the value differs and reports whether it did, so that a setter emits its
// signal for real changes only. Doubles are compared exactly, without a tolerance.
template <typename T>
bool Change(T& field, T value)
{
    if (field == value)
    {
        return false;
    }
    field = value;
    return true;
}

// Stores a default twin and hands a changed default on to the preferences,
// whose setter then signals it.
template <typename T>
void StoreDefault(
    T& twin, T value, Preferences* preferences, T (Preferences::*getter)() const, void (Preferences::*setter)(T))
{
    // The twin is written before the preferences are called because their signal leads back into
    // this function through the matching slot. Once the preferences hold the value, the comparison
    // below ends that round trip. Without preferences only the twin changes.
    twin = value;
    if (preferences && (preferences->*getter)() != value)
    {
        (preferences->*setter)(value);
    }
}

// The longest name or value of a setting read: each is a flag, a number
// or an id, whose text takes a few dozen characters at most. A longer text
// or blob (a value of hundreds of megabytes opened a project) is read no
// further and refused.
constexpr int MaximumSettingLength = 64;

// Only texts and blobs have a length to test; numbers pass. The limit is inclusive: 64 characters
// are accepted, 65 are not.
bool IsTooLong(const QVariant& value)
{
    return (value.type() == QVariant::String && value.toString().size() > MaximumSettingLength)
        || (value.type() == QVariant::ByteArray && value.toByteArray().size() > MaximumSettingLength);
}

} // namespace

// Remembers the constructing thread as the object's own, which CountLiveRead later compares with.
// The application may be null; the object then works without preferences and without a project to
// take a snapshot id from.
ProjectSettings::ProjectSettings(
    ApplicationExtended_Interface* application, QSharedPointer<TableVersions> tableVersions, QObject* parent)
    : QObject(parent), m_application(application), m_tableVersions(std::move(tableVersions)),
      m_speedOfSound(SpeedOfSound(kStandardTemperature)), m_ownThread(std::this_thread::get_id())
{
    // These connections let a setter emit just its own signal and still mark the project as
    // modified. AirAbsorptionEnabledChanged is left out on purpose of counting: it is emitted
    // together with AirAbsorptionSettingsChanged, and connecting both would report one change
    // twice. A new change signal needs its own line here.
    connect(this, &ProjectSettings::AirAbsorptionSettingsChanged, this, &ProjectSettings::Modified);
    connect(this, &ProjectSettings::AmplifierNamingModeChanged, this, &ProjectSettings::Modified);
    connect(this, &ProjectSettings::BeamcraftAvailableChanged, this, &ProjectSettings::Modified);
    connect(this, &ProjectSettings::BeamcraftVisibleChanged, this, &ProjectSettings::Modified);
    connect(this, &ProjectSettings::MurmoraAvailableChanged, this, &ProjectSettings::Modified);
    connect(this, &ProjectSettings::PanorionEnabledChanged, this, &ProjectSettings::Modified);
    connect(this, &ProjectSettings::AudioNetworkingEnabledChanged, this, &ProjectSettings::Modified);
    connect(this, &ProjectSettings::TiltmarkAvailableChanged, this, &ProjectSettings::Modified);
    connect(this, &ProjectSettings::VeloxStartModeChanged, this, &ProjectSettings::Modified);
    connect(this, &ProjectSettings::MeasuringUnitsChanged, this, &ProjectSettings::Modified);
    connect(this, &ProjectSettings::LevelAvoidanceEnabledChanged, this, &ProjectSettings::Modified);
    connect(this, &ProjectSettings::CustomRiggingEnabledChanged, this, &ProjectSettings::Modified);
    ConnectPreferences();
}

// Copies the values and defaults and shares the table versions with the other object. The
// application, the own thread and the signal connections stay those of this object, and no change
// signal is emitted, so listeners have to be told by the caller.
ProjectSettings& ProjectSettings::operator=(const ProjectSettings& other)
{
    if (this != &other)
    {
        m_values = other.m_values;
        m_defaults = other.m_defaults;
        m_beamcraftVisible = other.m_beamcraftVisible;
        m_speedOfSound = other.m_speedOfSound;
        m_tableVersions = other.m_tableVersions;
        // The change counter is not copied. AirWritten compares the new values with those this
        // object counted last, so the counter moves only when its own air differs.
        AirWritten();
    }
    return *this;
}

// Without preferences nothing is connected, and the defaults then change only through the setters
// of this class. Each default has its own slot; the last connection covers the moment when the
// preferences have been read as a whole.
void ProjectSettings::ConnectPreferences()
{
    Preferences* preferences = GetPreferences();
    if (!preferences)
    {
        return;
    }
    connect(preferences, &Preferences::MeasuringUnitsDefaultChanged, this,
        &ProjectSettings::OnMeasuringUnitsDefaultChanged);
    connect(preferences, &Preferences::UnitTemperatureDefaultChanged, this,
        &ProjectSettings::OnUnitTemperatureDefaultChanged);
    connect(preferences, &Preferences::VeloxProjectStartModeDefaultChanged, this,
        &ProjectSettings::OnVeloxProjectStartModeDefaultChanged);
    connect(preferences, &Preferences::AmplifierNamingModeDefaultChanged, this,
        &ProjectSettings::OnAmplifierNamingModeDefaultChanged);
    connect(preferences, &Preferences::AirAbsorptionEnabledDefaultChanged, this,
        &ProjectSettings::OnAirAbsorptionDefaultChanged);
    connect(preferences, &Preferences::HumidityDefaultChanged, this, &ProjectSettings::OnHumidityDefaultChanged);
    connect(preferences, &Preferences::TemperatureDefaultChanged, this, &ProjectSettings::OnTemperatureDefaultChanged);
    connect(preferences, &Preferences::BeamcraftEnabledDefaultChanged, this,
        &ProjectSettings::OnBeamcraftEnabledDefaultChanged);
    connect(preferences, &Preferences::LevelAvoidanceEnabledDefaultChanged, this,
        &ProjectSettings::OnLevelAvoidanceEnabledDefaultChanged);
    connect(preferences, &Preferences::TiltmarkEnabledDefaultChanged, this,
        &ProjectSettings::OnTiltmarkEnabledDefaultChanged);
    connect(preferences, &Preferences::MurmoraEnabledDefaultChanged, this,
        &ProjectSettings::OnMurmoraEnabledDefaultChanged);
    connect(preferences, &Preferences::AudioNetworkingEnabledDefaultChanged, this,
        &ProjectSettings::OnAudioNetworkingEnabledDefaultChanged);
    connect(preferences, &Preferences::PanorionEnabledDefaultChanged, this,
        &ProjectSettings::OnPanorionEnabledDefaultChanged);
    connect(preferences, &Preferences::CustomRiggingEnabledDefaultChanged, this,
        &ProjectSettings::OnCustomRiggingEnabledDefaultChanged);
    connect(preferences, &Preferences::PreferencesRead, this, &ProjectSettings::OnPreferencesRead);
}

// Returns null when there is no application, so callers test the pointer before using it.
Preferences* ProjectSettings::GetPreferences() const
{
    return m_application ? m_application->GetPreferences() : nullptr;
}

// ---- Air absorption ---------------------------------------------------------

void ProjectSettings::CountLiveRead() const
{
    // Only reads from a thread other than the constructing one are counted. Relaxed order is
    // enough because the number stands alone and no other data is published through it.
    if (std::this_thread::get_id() != m_ownThread)
        s_liveReadsOffItsThread.fetch_add(1, std::memory_order_relaxed);
}

quint64 ProjectSettings::LiveReadsOffItsThread()
{
    return s_liveReadsOffItsThread.load(std::memory_order_relaxed);
}

// Gathers the air values and the speed of sound derived from them into one copy, so a calculation
// given that copy keeps one consistent set of numbers while the settings move on. Taking it is not
// counted as a live read. The source pointer identifies the settings object and does not keep it
// alive.
CalculationAir ProjectSettings::Air() const
{
    CalculationAir air;
    air.source = this;
    air.airAbsorption = m_values.airAbsorption;
    air.temperature = m_values.temperature;
    air.humidity = m_values.humidity;
    air.speedOfSound = m_speedOfSound;
    return air;
}

const CalculationAir& ProjectSettings::LiveAirForCalculation() const
{
    CountLiveRead();
    // The result is a reference to one buffer per thread, refilled on each call. A second call on
    // the same thread overwrites what the first reference shows, even when it is made on another
    // settings object; a caller that needs both has to copy.
    thread_local CalculationAir live;
    live = Air();
    return live;
}

// Follows project, service provider and settings, and returns null as soon as one of them is
// missing.
QSharedPointer<ProjectSettings> ProjectSettings::Of(const Project_Interface* project)
{
    const QSharedPointer<ProjectServiceProvider_Interface> services =
        project ? project->GetProjectServiceProvider() : nullptr;
    return services ? services->GetProjectSettings() : nullptr;
}

CalculationAir ProjectSettings::AirOf(const Project_Interface* project)
{
    const QSharedPointer<ProjectSettings> settings = Of(project);
    // Without settings the caller gets a default-constructed value, whose source is not set by
    // this class.
    return settings ? settings->Air() : CalculationAir();
}

// The four getters of air values count as live reads, unlike Air() and the getters of defaults, so
// a calculation that reads them directly from another thread shows up in the counter.
bool ProjectSettings::GetAirAbsorption() const
{
    CountLiveRead();
    return m_values.airAbsorption;
}

double ProjectSettings::GetHumidity() const
{
    CountLiveRead();
    return m_values.humidity;
}

double ProjectSettings::GetTemperature() const
{
    CountLiveRead();
    return m_values.temperature;
}

double ProjectSettings::GetSpeedOfSound() const
{
    CountLiveRead();
    return m_speedOfSound;
}

bool ProjectSettings::GetAirAbsorptionDefault() const
{
    return m_defaults.airAbsorption;
}

void ProjectSettings::SetAirAbsorption(bool enabled)
{
    if (m_values.airAbsorption == enabled)
    {
        return;
    }
    m_values.airAbsorption = enabled;
    // Runs before the signals, so that a listener that fetches the air sees the new values
    // together with the updated counter.
    AirWritten();
    emit AirAbsorptionSettingsChanged();
    emit AirAbsorptionEnabledChanged(enabled);
}

// Changes the default alone. The value of the open project stays until the next reset to the
// defaults.
void ProjectSettings::SetAirAbsorptionDefault(bool enabled)
{
    StoreDefault(m_defaults.airAbsorption, enabled, GetPreferences(), &Preferences::GetAirAbsorptionEnabledDefault,
        &Preferences::SetAirAbsorptionEnabledDefault);
}

double ProjectSettings::GetHumidityDefault() const
{
    return m_defaults.humidity;
}

void ProjectSettings::SetHumidity(double humidity)
{
    if (Change(m_values.humidity, humidity))
    {
        AirWritten();
        emit AirAbsorptionSettingsChanged();
    }
}

void ProjectSettings::SetHumidityDefault(double humidity)
{
    StoreDefault(m_defaults.humidity, humidity, GetPreferences(), &Preferences::GetHumidityDefault,
        &Preferences::SetHumidityDefault);
}

// Looks the stored humidity up as an exact key: 44.7 is shown as 45.0 and 35.6 as 35.0. A value
// that is no key, such as 33.0, is shown unchanged.
double ProjectSettings::GetHumidityDisplayValue() const
{
    return GetPossibleHumidityValuesAndDisplayValues().value(m_values.humidity, m_values.humidity);
}

double ProjectSettings::GetTemperatureDefault() const
{
    return m_defaults.temperature;
}

void ProjectSettings::SetTemperature(double kelvin)
{
    if (m_values.temperature == kelvin)
    {
        return;
    }
    m_values.temperature = kelvin;
    // The speed of sound depends on the temperature, so it is derived again before listeners are
    // told; otherwise they would combine the new temperature with the old speed.
    AirWritten();
    emit AirAbsorptionSettingsChanged();
}

void ProjectSettings::SetTemperatureDefault(double kelvin)
{
    StoreDefault(m_defaults.temperature, kelvin, GetPreferences(), &Preferences::GetTemperatureDefault,
        &Preferences::SetTemperatureDefault);
}

// Brings the derived state up to date after a write of air values. The speed of sound is computed
// on each call, while the counter moves only when absorption, humidity or temperature differs from
// the set counted last. Going from 60 to 50 percent adds one; a further call with 50 adds nothing.
void ProjectSettings::AirWritten()
{
    m_speedOfSound = SpeedOfSound(m_values.temperature);
    if (m_countedAbsorption == m_values.airAbsorption && m_countedHumidity == m_values.humidity
        && m_countedTemperature == m_values.temperature)
        return;
    m_countedAbsorption = m_values.airAbsorption;
    m_countedHumidity = m_values.humidity;
    m_countedTemperature = m_values.temperature;
    ++m_airChanges;
}

// ---- Units ------------------------------------------------------------------

Units::MeasuringUnits ProjectSettings::GetMeasuringUnits() const
{
    return m_values.measuringUnits;
}

Units::MeasuringUnits ProjectSettings::GetMeasuringUnitsDefault() const
{
    return m_defaults.measuringUnits;
}

UnitTemperature ProjectSettings::GetTemperatureUnit() const
{
    return m_values.temperatureUnit;
}

UnitTemperature ProjectSettings::GetTemperatureUnitDefault() const
{
    return m_defaults.temperatureUnit;
}

// Sets both units in one step so that listeners get one signal for the pair. An invalid measuring
// unit is replaced by metric before the comparison, so on a project that is already metric it
// causes no signal unless the temperature unit differs.
void ProjectSettings::SetMeasuringUnits(Units::MeasuringUnits units, UnitTemperature temperatureUnit)
{
    if (!IsValidMeasuringUnits(units))
    {
        units = Units::Metric;
    }
    if (units == m_values.measuringUnits && temperatureUnit == m_values.temperatureUnit)
    {
        return;
    }
    m_values.measuringUnits = units;
    m_values.temperatureUnit = temperatureUnit;
    emit MeasuringUnitsChanged();
}

// Does by hand for two linked values what StoreDefault does for one: each half is compared, stored
// and passed on separately, and one signal follows for both. Unlike the setter of the project's
// units, it also replaces an invalid temperature unit, by Celsius.
void ProjectSettings::SetMeasuringUnitsDefault(Units::MeasuringUnits units, UnitTemperature temperatureUnit)
{
    if (!IsValidMeasuringUnits(units))
    {
        units = Units::Metric;
    }
    if (!IsValidTemperatureUnit(temperatureUnit))
    {
        temperatureUnit = Celsius;
    }
    Preferences* preferences = GetPreferences();
    bool changed = false;
    if (units != m_defaults.measuringUnits)
    {
        // Stored before the preferences are called: when their signal leads back here, the units
        // no longer differ and the nested call changes nothing.
        m_defaults.measuringUnits = units;
        changed = true;
        if (preferences && preferences->GetMeasuringUnitsDefault() != units)
        {
            preferences->SetMeasuringUnitsDefault(units);
        }
    }
    if (temperatureUnit != m_defaults.temperatureUnit)
    {
        m_defaults.temperatureUnit = temperatureUnit;
        changed = true;
        if (preferences && preferences->GetUnitTemperatureDefault() != temperatureUnit)
        {
            preferences->SetUnitTemperatureDefault(temperatureUnit);
        }
    }
    if (changed)
    {
        emit MeasuringUnitsChanged();
    }
}

// ---- Modes ------------------------------------------------------------------

Trevalo::AmplifierNamingMode ProjectSettings::GetAmplifierNamingMode() const
{
    return m_values.amplifierNamingMode;
}

Trevalo::AmplifierNamingMode ProjectSettings::GetAmplifierNamingModeDefault() const
{
    return m_defaults.amplifierNamingMode;
}

void ProjectSettings::SetAmplifierNamingMode(Trevalo::AmplifierNamingMode mode)
{
    if (Change(m_values.amplifierNamingMode, mode))
    {
        emit AmplifierNamingModeChanged();
    }
}

void ProjectSettings::SetAmplifierNamingModeDefault(Trevalo::AmplifierNamingMode mode)
{
    StoreDefault(m_defaults.amplifierNamingMode, mode, GetPreferences(), &Preferences::GetAmplifierNamingModeDefault,
        &Preferences::SetAmplifierNamingModeDefault);
}

QString ProjectSettings::GetAmplifierNamingModeDescription(int mode) const
{
    // -1 asks for the text of the project's current mode; any other number is looked up as given.
    // A number that names no mode gives an empty string.
    if (mode == -1)
    {
        mode = m_values.amplifierNamingMode;
    }
    switch (mode)
    {
    case Trevalo::AmplifierNamingSourceNameAndId:
        return tr("Source name + ID");
    case Trevalo::AmplifierNamingSourceNameAndCabinetCounting:
        return tr("Source name + cabinet counting");
    case Trevalo::AmplifierNamingSourceNameAndDeviceCounting:
        return tr("Source name + device counting");
    default:
        return QString();
    }
}

Trevalo::VeloxProjectStartMode ProjectSettings::GetVeloxProjectStartMode() const
{
    return m_values.veloxProjectStartMode;
}

Trevalo::VeloxProjectStartMode ProjectSettings::GetVeloxProjectStartModeDefault() const
{
    return m_defaults.veloxProjectStartMode;
}

void ProjectSettings::SetVeloxProjectStartMode(Trevalo::VeloxProjectStartMode mode)
{
    if (Change(m_values.veloxProjectStartMode, mode))
    {
        emit VeloxStartModeChanged();
    }
}

void ProjectSettings::SetVeloxProjectStartModeDefault(Trevalo::VeloxProjectStartMode mode)
{
    StoreDefault(m_defaults.veloxProjectStartMode, mode, GetPreferences(),
        &Preferences::GetVeloxProjectStartModeDefault, &Preferences::SetVeloxProjectStartModeDefault);
}

// ---- Feature switches ---------------------------------------------------------

bool ProjectSettings::IsBeamcraftAvailable() const
{
    return m_values.beamcraftAvailable;
}

bool ProjectSettings::GetBeamcraftEnabledDefault() const
{
    return m_defaults.beamcraftAvailable;
}

// Visibility follows availability, but only when availability changes: enabling a feature that is
// already enabled leaves a visibility set through SetBeamcraftVisible alone. Listeners of the
// first signal still see the old visibility, since it is changed after that signal.
void ProjectSettings::EnableBeamcraft(bool enabled)
{
    if (m_values.beamcraftAvailable == enabled)
    {
        return;
    }
    m_values.beamcraftAvailable = enabled;
    emit BeamcraftAvailableChanged(enabled);
    if (m_beamcraftVisible != enabled)
    {
        m_beamcraftVisible = enabled;
        emit BeamcraftVisibleChanged(enabled);
    }
}

void ProjectSettings::SetBeamcraftEnabledDefault(bool enabled)
{
    StoreDefault(m_defaults.beamcraftAvailable, enabled, GetPreferences(), &Preferences::GetBeamcraftEnabledDefault,
        &Preferences::SetBeamcraftEnabledDefault);
}

bool ProjectSettings::IsBeamcraftVisible() const
{
    return m_beamcraftVisible;
}

// Changes the visibility alone and leaves the availability as it is.
void ProjectSettings::SetBeamcraftVisible(bool visible)
{
    if (Change(m_beamcraftVisible, visible))
    {
        emit BeamcraftVisibleChanged(visible);
    }
}

bool ProjectSettings::IsBeamcraftLevelAvoidanceEnabled() const
{
    return m_values.beamcraftLevelAvoidance;
}

bool ProjectSettings::GetBeamcraftLevelAvoidanceEnabledDefault() const
{
    return m_defaults.beamcraftLevelAvoidance;
}

void ProjectSettings::SetBeamcraftLevelAvoidanceEnabled(bool enabled)
{
    if (Change(m_values.beamcraftLevelAvoidance, enabled))
    {
        emit LevelAvoidanceEnabledChanged(enabled);
    }
}

void ProjectSettings::SetBeamcraftLevelAvoidanceEnabledDefault(bool enabled)
{
    StoreDefault(m_defaults.beamcraftLevelAvoidance, enabled, GetPreferences(),
        &Preferences::GetLevelAvoidanceEnabledDefault, &Preferences::SetLevelAvoidanceEnabledDefault);
}

bool ProjectSettings::IsMurmoraAvailable() const
{
    return m_values.murmora;
}

bool ProjectSettings::GetMurmoraEnabledDefault() const
{
    return m_defaults.murmora;
}

void ProjectSettings::EnableMurmora(bool enabled)
{
    if (m_values.murmora == enabled)
    {
        return;
    }
    m_values.murmora = enabled;
    emit MurmoraAvailableChanged(enabled);
    // Murmora needs air absorption, so enabling it switches absorption on with the same signals as
    // SetAirAbsorption. The link works in one direction: disabling Murmora leaves absorption on.
    // ResetToDefaults and the reading of the settings table apply the same rule without these two
    // signals.
    if (enabled && !m_values.airAbsorption)
    {
        m_values.airAbsorption = true;
        AirWritten();
        emit AirAbsorptionSettingsChanged();
        emit AirAbsorptionEnabledChanged(true);
    }
}

// Does not touch the default for air absorption; ResetToDefaults combines the two when it fills
// the project's values.
void ProjectSettings::SetMurmoraEnabledDefault(bool enabled)
{
    StoreDefault(m_defaults.murmora, enabled, GetPreferences(), &Preferences::GetMurmoraEnabledDefault,
        &Preferences::SetMurmoraEnabledDefault);
}

bool ProjectSettings::IsPanorionEnabled() const
{
    return m_values.panorion;
}

bool ProjectSettings::GetPanorionEnabledDefault() const
{
    return m_defaults.panorion;
}

// Panorion, like audio networking, Tiltmark and custom rigging below, is an independent switch: no
// other setting follows it, and setting the value it already has emits nothing.
void ProjectSettings::EnablePanorion(bool enabled)
{
    if (Change(m_values.panorion, enabled))
    {
        emit PanorionEnabledChanged(enabled);
    }
}

void ProjectSettings::SetPanorionEnabledDefault(bool enabled)
{
    StoreDefault(m_defaults.panorion, enabled, GetPreferences(), &Preferences::GetPanorionEnabledDefault,
        &Preferences::SetPanorionEnabledDefault);
}

bool ProjectSettings::IsAudioNetworkingEnabled() const
{
    return m_values.audioNetworking;
}

bool ProjectSettings::GetAudioNetworkingEnabledDefault() const
{
    return m_defaults.audioNetworking;
}

void ProjectSettings::EnableAudioNetworking(bool enabled)
{
    if (Change(m_values.audioNetworking, enabled))
    {
        emit AudioNetworkingEnabledChanged(enabled);
    }
}

void ProjectSettings::SetAudioNetworkingEnabledDefault(bool enabled)
{
    StoreDefault(m_defaults.audioNetworking, enabled, GetPreferences(), &Preferences::GetAudioNetworkingEnabledDefault,
        &Preferences::SetAudioNetworkingEnabledDefault);
}

bool ProjectSettings::IsTiltmarkAvailable() const
{
    return m_values.tiltmark;
}

bool ProjectSettings::GetTiltmarkEnabledDefault() const
{
    return m_defaults.tiltmark;
}

void ProjectSettings::EnableTiltmark(bool enabled)
{
    if (Change(m_values.tiltmark, enabled))
    {
        emit TiltmarkAvailableChanged(enabled);
    }
}

void ProjectSettings::SetTiltmarkEnabledDefault(bool enabled)
{
    StoreDefault(m_defaults.tiltmark, enabled, GetPreferences(), &Preferences::GetTiltmarkEnabledDefault,
        &Preferences::SetTiltmarkEnabledDefault);
}

bool ProjectSettings::IsCustomRiggingEnabled() const
{
    return m_values.customRigging;
}

bool ProjectSettings::GetCustomRiggingEnabledDefault() const
{
    return m_defaults.customRigging;
}

void ProjectSettings::EnableCustomRigging(bool enabled)
{
    if (Change(m_values.customRigging, enabled))
    {
        emit CustomRiggingEnabledChanged(enabled);
    }
}

void ProjectSettings::SetCustomRiggingEnabledDefault(bool enabled)
{
    StoreDefault(m_defaults.customRigging, enabled, GetPreferences(), &Preferences::GetCustomRiggingEnabledDefault,
        &Preferences::SetCustomRiggingEnabledDefault);
}

// ---- Humidity table -----------------------------------------------------------

double ProjectSettings::GetStandardHumidity()
{
    return kStandardHumidity;
}

double ProjectSettings::GetStandardTemperature()
{
    return kStandardTemperature;
}

QMap<double, double> ProjectSettings::GetPossibleHumidityValuesAndDisplayValues()
{
    // Each key is a humidity as stored and each value the rounded number shown for it. The map
    // keeps its keys sorted, which ValidateHumidity relies on to find neighbours, and the key
    // doubles must be written exactly as they are compared.
    return {
        {10.0, 10.0},
        {11.2, 11.2},
        {12.6, 12.5},
        {14.1, 14.0},
        {15.8, 16.0},
        {17.8, 18.0},
        {20.0, 20.0},
        {22.4, 22.5},
        {25.1, 25.0},
        {27.5, 27.5},
        {30.0, 30.0},
        {32.5, 32.5},
        {35.6, 35.0},
        {40.0, 40.0},
        {44.7, 45.0},
        {50.0, 50.0},
        {56.2, 55.0},
        {60.0, 60.0},
        {65.0, 65.0},
        {70.0, 70.0},
        {80.0, 80.0},
        {90.0, 90.0},
        {100.0, 100.0},
    };
}

// Moves a humidity to the nearest key of the table and leaves an exact key alone. Values outside
// the table go to its ends: 5 becomes 10 and 120 becomes 100.
void ProjectSettings::ValidateHumidity(double& humidity)
{
    const QMap<double, double> table = GetPossibleHumidityValuesAndDisplayValues();
    if (table.contains(humidity))
    {
        return;
    }
    // Gives the first key greater than the value. As the value itself is no key, the entry before
    // it is the nearest lower one, which exists once the first entry has been ruled out below.
    const auto above = table.upperBound(humidity);
    if (above == table.end())
    {
        humidity = table.lastKey();
        return;
    }
    if (above == table.begin())
    {
        humidity = above.key();
        return;
    }
    const double higher = above.key();
    const double lower = std::prev(above).key();
    // For 33.0 the neighbours are 32.5 and 35.6, at distances of 0.5 and 2.6, so 32.5 is taken. On
    // a tie the higher key wins: 31.25 lies 1.25 from both 30.0 and 32.5 and becomes 32.5.
    humidity = std::abs(higher - humidity) > std::abs(lower - humidity) ? lower : higher;
}

// ---- Defaults from the preferences ----------------------------------------------

void ProjectSettings::OnMeasuringUnitsDefaultChanged(Units::MeasuringUnits units)
{
    // Blocking holds back MeasuringUnitsChanged, which would be forwarded to Modified, so that the
    // one Modified below is the only signal. It is sent even when the default was already equal.
    // The earlier state is restored instead of plain false, which keeps a block set by the caller
    // in force.
    const bool wasBlocked = blockSignals(true);
    SetMeasuringUnitsDefault(units, m_defaults.temperatureUnit);
    blockSignals(wasBlocked);
    emit Modified();
}

void ProjectSettings::OnUnitTemperatureDefaultChanged(UnitTemperature temperatureUnit)
{
    const bool wasBlocked = blockSignals(true);
    // Passes the current measuring unit along unchanged, because the setter takes both units and
    // would otherwise alter the other one.
    SetMeasuringUnitsDefault(m_defaults.measuringUnits, temperatureUnit);
    blockSignals(wasBlocked);
    emit Modified();
}

// From here on the slots for single defaults only refresh the twin through its setter. The
// project's own value stays as it is, and this object emits no signal.
void ProjectSettings::OnVeloxProjectStartModeDefaultChanged(Trevalo::VeloxProjectStartMode mode)
{
    SetVeloxProjectStartModeDefault(mode);
}

void ProjectSettings::OnAmplifierNamingModeDefaultChanged(Trevalo::AmplifierNamingMode mode)
{
    SetAmplifierNamingModeDefault(mode);
}

void ProjectSettings::OnAirAbsorptionDefaultChanged(bool enabled)
{
    SetAirAbsorptionDefault(enabled);
}

void ProjectSettings::OnHumidityDefaultChanged(double humidity)
{
    SetHumidityDefault(humidity);
}

void ProjectSettings::OnTemperatureDefaultChanged(double kelvin)
{
    SetTemperatureDefault(kelvin);
}

void ProjectSettings::OnBeamcraftEnabledDefaultChanged(bool enabled)
{
    SetBeamcraftEnabledDefault(enabled);
}

void ProjectSettings::OnLevelAvoidanceEnabledDefaultChanged(bool enabled)
{
    SetBeamcraftLevelAvoidanceEnabledDefault(enabled);
}

void ProjectSettings::OnTiltmarkEnabledDefaultChanged(bool enabled)
{
    SetTiltmarkEnabledDefault(enabled);
}

void ProjectSettings::OnMurmoraEnabledDefaultChanged(bool enabled)
{
    SetMurmoraEnabledDefault(enabled);
}

void ProjectSettings::OnAudioNetworkingEnabledDefaultChanged(bool enabled)
{
    SetAudioNetworkingEnabledDefault(enabled);
}

void ProjectSettings::OnPanorionEnabledDefaultChanged(bool enabled)
{
    SetPanorionEnabledDefault(enabled);
}

void ProjectSettings::OnCustomRiggingEnabledDefaultChanged(bool enabled)
{
    SetCustomRiggingEnabledDefault(enabled);
}

// Copies the defaults over the project's values without a change signal. It uses the twins as they
// stand, so it depends on the signals for the single defaults having delivered their values
// before.
void ProjectSettings::OnPreferencesRead()
{
    ResetToDefaults();
}

void ProjectSettings::Clear()
{
    ResetToDefaults();
}

// Emits no signals; whoever resets the settings has to refresh what shows them. The snapshot id is
// kept by the project and is not touched.
void ProjectSettings::ResetToDefaults()
{
    m_values = m_defaults;
    // Visibility has no default of its own and is held outside the value set, so it starts out
    // equal to the default availability.
    m_beamcraftVisible = m_defaults.beamcraftAvailable;
    // Comes after the copy, which would overwrite it. With Murmora on and absorption off in the
    // defaults, the project still starts with absorption on.
    m_values.airAbsorption = m_defaults.airAbsorption || m_defaults.murmora;
    AirWritten();
}

void ProjectSettings::SetTableVersions(QSharedPointer<TableVersions> tableVersions)
{
    m_tableVersions = std::move(tableVersions);
}

// ---- Project file -------------------------------------------------------------

ProjectSnapshot_Interface* ProjectSettings::GetProjectSnapshotIdSource() const
{
    if (!m_application)
    {
        return nullptr;
    }
    // The id is kept by the project, not by this object. The cast yields null both for a missing
    // project and for one that does not offer the snapshot interface.
    return dynamic_cast<ProjectSnapshot_Interface*>(m_application->GetProject());
}

quint64 ProjectSettings::GetProjectSnapshotId() const
{
    const ProjectSnapshot_Interface* snapshot = GetProjectSnapshotIdSource();
    // 0 stands for no id, and Write stores it like any other number; TakeSetting does not pass a 0
    // on.
    return snapshot ? snapshot->GetProjectSnapshotId() : 0;
}

// Can be const because it changes the project and no member of this object.
void ProjectSettings::SetProjectSnapshotId(quint64 id) const
{
    ProjectSnapshot_Interface* snapshot = GetProjectSnapshotIdSource();
    if (snapshot)
    {
        snapshot->SetProjectSnapshotId(id);
    }
}

Trevalo::ReturnData ProjectSettings::Read(const QString& connectionName)
{
    // Has to come first: a setting that the file does not name keeps the user's default instead of
    // the value of the project open before.
    ResetToDefaults();

    // Files whose ProjectInformation table has major version 1 keep the air values in that table.
    // Without known table versions the newer form is tried, and its own version check decides.
    const bool olderForm =
        m_tableVersions && m_tableVersions->GetDbTableVersion(QStringLiteral("ProjectInformation")).GetMajor() == 1;
    Trevalo::ReturnData result =
        olderForm ? ReadProjectInformationTable(connectionName) : ReadProjectSettingsTable(connectionName);
    if (!result.IsSuccess())
    {
        // Half-read values would be saved over the project's own settings.
        ResetToDefaults();
    }
    // A file that names no temperature unit (none stored, or a value that
    // is none of the three) is shown in the user's default unit, the one
    // the toolbar and the printout fall back to: the project settings'
    // unit buttons then show it too.
    if (!IsValidTemperatureUnit(m_values.temperatureUnit))
    {
        // TakeNumberedSetting marks an unknown unit with -1, which ends up here. The default is
        // tested in turn, and Celsius is the last resort.
        m_values.temperatureUnit =
            IsValidTemperatureUnit(m_defaults.temperatureUnit) ? m_defaults.temperatureUnit : Celsius;
    }
    ValidateHumidity(m_values.humidity);
    return result;
}

Trevalo::ReturnData ProjectSettings::ReadProjectSettingsTable(const QString& connectionName)
{
    QSqlDatabase database;
    Trevalo::ReturnData result = ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
    if (!result.IsSuccess())
    {
        return result;
    }
    const auto version = m_tableVersions ? m_tableVersions->GetDbTableVersion(QStringLiteral("ProjectSettings"))
                                         : TableVersions::GetMissingVersion();
    // Only the major version decides; any minor version of 1 is accepted. Unknown table versions
    // are represented by the missing version and take the same test.
    if (version.GetMajor() != 1)
    {
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Invalid version of project settings table."));
    }

    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT %1, %2 FROM \"ProjectSettings\"")
                        .arg(ProjectDbAccess::BoundedColumn(QStringLiteral("Name"), MaximumSettingLength),
                            ProjectDbAccess::BoundedColumn(QStringLiteral("Value"), MaximumSettingLength))))
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to read project settings."));
    }

    while (query.next())
    {
        const QString name = query.value(0).toString();
        const QVariant value = query.value(1);
        // Tested before the value is interpreted, because a text cut by the bounded query could
        // still convert to a number, a wrong one.
        if (IsTooLong(query.value(0)) || IsTooLong(value))
        {
            // The name comes from the file and may itself be the text that is too long, so it is
            // shortened for the message.
            return Trevalo::ReturnData(Trevalo::ReturnStatementFailed,
                tr("Failed to read project settings: the setting \"%1\" holds more than %2 characters, more than "
                   "any setting takes.")
                    .arg(OutsideText::Bounded(name, OutsideText::MaximumNameLength))
                    .arg(MaximumSettingLength));
        }
        // One invalid value ends the whole read. Settings taken from earlier rows are already in
        // the members at this point; Read puts them back to the defaults when it sees the failure.
        if (!TakeSetting(name, value))
        {
            return Trevalo::ReturnData(Trevalo::ReturnStatementFailed,
                tr("Failed to read project settings: the setting \"%1\" has an invalid "
                   "value.")
                    .arg(name));
        }
    }

    // Applied after the last row because the query sets no order: a row switching absorption off
    // could follow the one that enables Murmora and undo the rule.
    if (m_values.murmora)
    {
        m_values.airAbsorption = true;
    }
    AirWritten();
    return Trevalo::ReturnData();
}

// Stores one row in the matching member and returns false only for a known setting whose value
// cannot be used. Names are compared exactly, case included.
bool ProjectSettings::TakeSetting(const QString& name, const QVariant& value)
{
    const std::pair<const char*, bool*> switches[] = {{"AirAbsorption", &m_values.airAbsorption},
        {"BeamcraftLevelAvoidanceEnabled", &m_values.beamcraftLevelAvoidance},
        {"BeamcraftAvailable", &m_values.beamcraftAvailable}, {"BeamcraftVisible", &m_beamcraftVisible},
        {"PanorionEnabled", &m_values.panorion}, {"AudioNetworkingEnabled", &m_values.audioNetworking},
        {"TiltmarkAvailable", &m_values.tiltmark}, {"CustomRiggingEnabled", &m_values.customRigging}};
    // Switches cannot fail. The bool conversion takes a nonzero number as true, and an empty text,
    // "0", "false" or NULL as false.
    for (const auto& setting : switches)
    {
        if (name == QLatin1String(setting.first))
        {
            *setting.second = value.toBool();
            return true;
        }
    }
    // Kept apart from the table of switches because it also emits a signal. Air absorption is not
    // adjusted here but once the rows are through.
    if (name == QLatin1String("MurmoraAvailable"))
    {
        m_values.murmora = value.toBool();
        emit MurmoraAvailableChanged(m_values.murmora);
        return true;
    }
    if (name == QLatin1String("Humidity"))
    {
        return ToFiniteDouble(value, m_values.humidity);
    }
    if (name == QLatin1String("Temperature"))
    {
        return ToTemperature(value, m_values.temperature);
    }
    if (name == QLatin1String("ProjectSnapshotId"))
    {
        quint64 id = 0;
        if (!ToULongLong(value, id))
        {
            return false;
        }
        // A stored 0 means that the file was written without an id, so the id of the project is
        // left alone. The value is still valid and the read goes on.
        if (id != 0)
        {
            SetProjectSnapshotId(id);
        }
        return true;
    }
    return TakeNumberedSetting(name, value);
}

bool ProjectSettings::TakeNumberedSetting(const QString& name, const QVariant& value)
{
    const bool numbered = name == QLatin1String("UnitLength") || name == QLatin1String("UnitTemperature")
        || name == QLatin1String("StartMode") || name == QLatin1String("AmplifierNamingMode");
    // Has to precede the number test: a name this program does not know is skipped, whatever its
    // value, and does not make the file unreadable. UnitDelay and UnitWeight, which Write stores,
    // are passed over here as well.
    if (!numbered)
    {
        return true;
    }
    int number = 0;
    if (!ToInt(value, number))
    {
        return false;
    }
    if (name == QLatin1String("UnitLength"))
    {
        // Any number but 0 counts as imperial; Write stores exactly 1 for it.
        m_values.measuringUnits = number != 0 ? Units::Imperial : Units::Metric;
    }
    else if (name == QLatin1String("UnitTemperature"))
    {
        // An unknown unit is no error. It is marked with -1, and Read replaces it by the user's
        // default unit.
        m_values.temperatureUnit = static_cast<UnitTemperature>(IsValidTemperatureUnit(number) ? number : -1);
    }
    else if (name == QLatin1String("StartMode"))
    {
        m_values.veloxProjectStartMode = static_cast<Trevalo::VeloxProjectStartMode>(number);
    }
    else
    {
        m_values.amplifierNamingMode = static_cast<Trevalo::AmplifierNamingMode>(number);
    }
    return true;
}

// Takes the air values and the snapshot id from the older form of the file. The other settings
// have no source there and keep the defaults that Read has set.
Trevalo::ReturnData ProjectSettings::ReadProjectInformationTable(const QString& connectionName)
{
    QSqlDatabase database;
    Trevalo::ReturnData result = ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
    if (!result.IsSuccess())
    {
        return result;
    }

    QSqlQuery query(database);
    QStringList columns;
    // The order of the names fixes the positions used below: Id is column 0, followed by
    // absorption 1, humidity 2, snapshot id 3 and temperature 4.
    for (const char* column : {"AirAbsorption", "Humidity", "ProjectSnapshotId", "Temperature"})
        columns += ProjectDbAccess::BoundedColumn(QLatin1String(column), MaximumSettingLength);
    {
        // Humidity and Temperature are REAL columns, which the bound above
        // cannot keep unread: what is longer than any number is refused as
        // it is read. The limit holds for the statement's own text as well,
        // which takes a few kilobytes.
        const SqliteSchemaGuard::ValueLengthScope numbersOnly(database, 64 * 1024);
        // The highest Id is the row written last, and only that one is read. When the statement
        // fails, the length scope tells whether an oversized value was the reason, which selects
        // the message.
        if (!query.exec(QStringLiteral("SELECT Id, %1 FROM \"ProjectInformation\" ORDER BY Id DESC LIMIT 1")
                            .arg(columns.join(QStringLiteral(", ")))))
        {
            ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
            return Trevalo::ReturnData(Trevalo::ReturnStatementFailed,
                numbersOnly.Refused() ? tr("Failed to read project information: the air-absorption settings are "
                                           "invalid.")
                                      : tr("Failed to read project information."));
        }
    }
    // An empty table is no error: the defaults stay in place and success is returned.
    if (query.next())
    {
        double humidity = 0.0;
        double temperature = 0.0;
        quint64 snapshotId = 0;
        // The numbers are converted into locals before any member is written, so a row with one
        // bad value changes nothing. A NULL in any of the three number columns is refused too.
        if (IsTooLong(query.value(1)) || !ToFiniteDouble(query.value(2), humidity)
            || !ToULongLong(query.value(3), snapshotId) || !ToTemperature(query.value(4), temperature))
        {
            return Trevalo::ReturnData(Trevalo::ReturnStatementFailed,
                tr("Failed to read project information: the air-absorption settings are invalid."));
        }
        // This table has no Murmora column, so the flag still holds the user's default at this
        // point, and an enabled one keeps absorption on.
        m_values.airAbsorption = query.value(1).toBool() || m_values.murmora;
        m_values.humidity = humidity;
        SetProjectSnapshotId(snapshotId);
        m_values.temperature = temperature;
        AirWritten();
    }
    return Trevalo::ReturnData();
}

// Inserts one row per setting and neither updates nor deletes rows that are already there, so it
// is meant for a table without them. The names must match those compared in TakeSetting and
// TakeNumberedSetting; a misspelt one would be skipped on reading without a message.
Trevalo::ReturnData ProjectSettings::Write(const QString& connectionName) const
{
    const int unitLength = m_values.measuringUnits == Units::Imperial ? 1 : 0;
    // Ids are far below 2^63; a signed 64-bit value is stored as an SQLite
    // integer.
    const qlonglong snapshotId = static_cast<qlonglong>(GetProjectSnapshotId());
    // Enumerations are cast to int so that they are stored as plain numbers, which ToInt can read
    // back. UnitDelay is a fixed 0 and UnitWeight repeats the length unit; neither is used when
    // reading.
    const QList<QPair<QString, QVariant>> rows = {
        {QStringLiteral("AirAbsorption"), m_values.airAbsorption},
        {QStringLiteral("Humidity"), m_values.humidity},
        {QStringLiteral("ProjectSnapshotId"), snapshotId},
        {QStringLiteral("StartMode"), static_cast<int>(m_values.veloxProjectStartMode)},
        {QStringLiteral("AmplifierNamingMode"), static_cast<int>(m_values.amplifierNamingMode)},
        {QStringLiteral("Temperature"), m_values.temperature},
        {QStringLiteral("UnitDelay"), 0},
        {QStringLiteral("UnitLength"), unitLength},
        {QStringLiteral("UnitTemperature"), static_cast<int>(m_values.temperatureUnit)},
        {QStringLiteral("UnitWeight"), unitLength},
        {QStringLiteral("BeamcraftLevelAvoidanceEnabled"), m_values.beamcraftLevelAvoidance},
        {QStringLiteral("BeamcraftAvailable"), m_values.beamcraftAvailable},
        {QStringLiteral("BeamcraftVisible"), m_beamcraftVisible},
        {QStringLiteral("MurmoraAvailable"), m_values.murmora},
        {QStringLiteral("PanorionEnabled"), m_values.panorion},
        {QStringLiteral("AudioNetworkingEnabled"), m_values.audioNetworking},
        {QStringLiteral("TiltmarkAvailable"), m_values.tiltmark},
        {QStringLiteral("CustomRiggingEnabled"), m_values.customRigging},
    };

    QSqlDatabase database;
    Trevalo::ReturnData result = ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
    if (!result.IsSuccess())
    {
        return result;
    }

    QSqlQuery query(database);
    // Prepared once and executed again for each row with new bindings. Binding the value keeps its
    // type, so a double reaches the database as a number and not as formatted text.
    if (!query.prepare(QStringLiteral("INSERT INTO \"ProjectSettings\" (Name, Value) VALUES (:name, :value)")))
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while writing project settings."));
    }
    for (const auto& row : rows)
    {
        query.bindValue(QStringLiteral(":name"), row.first);
        query.bindValue(QStringLiteral(":value"), row.second);
        // The first row that fails ends the writing and is reported. No transaction is opened or
        // rolled back here, so the rows inserted before it are left to the caller.
        if (!query.exec())
        {
            ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
            return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while writing project settings."));
        }
    }
    return Trevalo::ReturnData();
}
