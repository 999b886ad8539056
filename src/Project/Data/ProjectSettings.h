#pragma once

#include "Common/Controller/Common.h"
#include "Common/Controller/ProjectTypes.h"
#include "Utility/Data/Kvcore_units_shortened.h"
#include "Utility/Controller/Units.h"
#include "Utility/Data/CalculationAir.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <thread>

class ApplicationExtended_Interface;
class Project_Interface;
class Preferences;
class ProjectSnapshot_Interface;
class TableVersions;
class QVariant;

// The settings of one project, saved in its project file: air absorption
// (on/off, temperature in kelvin, relative humidity in percent) with the
// speed of sound derived from the temperature, the display units, the
// amplifier naming mode, the start mode of the remote-control program and
// the switches of optional features.
//
// Every setting except the speed of sound has a default twin: the user's
// default for new projects, mirrored from the application preferences.
// Clear() and Read() start from the twins; a twin setter writes the new
// default back to the preferences. GUI thread only: a calculation on
// another thread reads the copy of the air (Air()) it was given when it
// started, through AirForCalculation().
class ProjectSettings : public QObject
{
    Q_OBJECT

public:
    // application may be null (no preference connections, no project
    // snapshot id); it is not owned.
    ProjectSettings(ApplicationExtended_Interface* application, QSharedPointer<TableVersions> tableVersions,
        QObject* parent = nullptr);

    // Copies every value and twin and takes over other's table versions;
    // emits nothing.
    ProjectSettings& operator=(const ProjectSettings& other);

    // The four getters of the air count a read on another thread than the
    // one that made the settings (LiveReadsOffItsThread).
    bool GetAirAbsorption() const;
    bool GetAirAbsorptionDefault() const;
    void SetAirAbsorption(bool enabled);
    void SetAirAbsorptionDefault(bool enabled);

    // Percent.
    double GetHumidity() const;
    double GetHumidityDefault() const;
    void SetHumidity(double humidity);
    void SetHumidityDefault(double humidity);
    // The display value of the humidity in the humidity table, or the
    // humidity itself when it is not a table value.
    double GetHumidityDisplayValue() const;

    // Kelvin.
    double GetTemperature() const;
    double GetTemperatureDefault() const;
    void SetTemperature(double kelvin);
    void SetTemperatureDefault(double kelvin);

    // m/s, always 20.05 * sqrt(temperature in kelvin).
    double GetSpeedOfSound() const;
    // Counts up with each write that leaves the air (Air()) another than
    // before: an edit, a reset, a read, an assignment. A calculation that
    // took the air at its start is of the air as it is while this stands.
    // Written and read on the GUI thread only.
    quint64 AirChangeCount() const { return m_airChanges; }

    // A copy of the air, for a calculation to take on the GUI thread when
    // it starts and to read through a CalculationAirScope.
    CalculationAir Air() const;
    // The air a calculation reads of these settings: the copy its thread
    // was given of them, else their own values (counted on another thread
    // than the one that made them), valid on this thread until the next
    // call. Any thread.
    const CalculationAir& AirForCalculation() const
    {
        const CalculationAir* copy = CalculationAirScope::Current();
        if (copy && copy->source == this)
            return *copy;
        return LiveAirForCalculation();
    }
    // The settings of a project; null without one or without its
    // services. The one way from a project to its settings. GUI thread.
    static QSharedPointer<ProjectSettings> Of(const Project_Interface* project);
    // The air of a project (the defaults without one or without its
    // settings), for a calculation to take when it starts. GUI thread.
    static CalculationAir AirOf(const Project_Interface* project);
    // Reads of the live air on another thread than the one that made the
    // settings, since the program started: every calculation off the GUI thread
    // reads the copy it was given, so each is a fault. Any thread.
    static quint64 LiveReadsOffItsThread();

    Units::MeasuringUnits GetMeasuringUnits() const;
    Units::MeasuringUnits GetMeasuringUnitsDefault() const;
    // -1 means no temperature unit.
    UnitTemperature GetTemperatureUnit() const;
    UnitTemperature GetTemperatureUnitDefault() const;
    // Units outside 0..1 become metric; the temperature unit is stored as
    // given. One MeasuringUnitsChanged when either differs.
    void SetMeasuringUnits(Units::MeasuringUnits units, UnitTemperature temperatureUnit);
    // Units outside 0..1 become metric, a temperature unit outside 0..2
    // becomes Celsius.
    void SetMeasuringUnitsDefault(Units::MeasuringUnits units, UnitTemperature temperatureUnit);

    Trevalo::AmplifierNamingMode GetAmplifierNamingMode() const;
    Trevalo::AmplifierNamingMode GetAmplifierNamingModeDefault() const;
    void SetAmplifierNamingMode(Trevalo::AmplifierNamingMode mode);
    void SetAmplifierNamingModeDefault(Trevalo::AmplifierNamingMode mode);
    // The translated text of a naming mode; -1 means the current mode, any
    // other value outside 0..2 gives an empty text.
    QString GetAmplifierNamingModeDescription(int mode = -1) const;

    Trevalo::VeloxProjectStartMode GetVeloxProjectStartMode() const;
    Trevalo::VeloxProjectStartMode GetVeloxProjectStartModeDefault() const;
    void SetVeloxProjectStartMode(Trevalo::VeloxProjectStartMode mode);
    void SetVeloxProjectStartModeDefault(Trevalo::VeloxProjectStartMode mode);

    // Switching Beamcraft makes it visible or hidden as well.
    bool IsBeamcraftAvailable() const;
    bool GetBeamcraftEnabledDefault() const;
    void EnableBeamcraft(bool enabled);
    void SetBeamcraftEnabledDefault(bool enabled);
    // Its twin is the Beamcraft default.
    bool IsBeamcraftVisible() const;
    void SetBeamcraftVisible(bool visible);

    bool IsBeamcraftLevelAvoidanceEnabled() const;
    bool GetBeamcraftLevelAvoidanceEnabledDefault() const;
    void SetBeamcraftLevelAvoidanceEnabled(bool enabled);
    void SetBeamcraftLevelAvoidanceEnabledDefault(bool enabled);

    // The noise-prediction export needs air absorption: switching it on
    // switches air absorption on.
    bool IsMurmoraAvailable() const;
    bool GetMurmoraEnabledDefault() const;
    void EnableMurmora(bool enabled);
    void SetMurmoraEnabledDefault(bool enabled);

    bool IsPanorionEnabled() const;
    bool GetPanorionEnabledDefault() const;
    void EnablePanorion(bool enabled);
    void SetPanorionEnabledDefault(bool enabled);

    bool IsAudioNetworkingEnabled() const;
    bool GetAudioNetworkingEnabledDefault() const;
    void EnableAudioNetworking(bool enabled);
    void SetAudioNetworkingEnabledDefault(bool enabled);

    bool IsTiltmarkAvailable() const;
    bool GetTiltmarkEnabledDefault() const;
    void EnableTiltmark(bool enabled);
    void SetTiltmarkEnabledDefault(bool enabled);

    bool IsCustomRiggingEnabled() const;
    bool GetCustomRiggingEnabledDefault() const;
    void EnableCustomRigging(bool enabled);
    void SetCustomRiggingEnabledDefault(bool enabled);

    static double GetStandardHumidity();
    static double GetStandardTemperature();
    // The selectable humidities (percent) with the value the user interface
    // shows for each; a new map on every call.
    static QMap<double, double> GetPossibleHumidityValuesAndDisplayValues();
    // Snaps a humidity to the nearest selectable value (a tie takes the
    // higher one).
    static void ValidateHumidity(double& humidity);

    // Starts from the twins and reads the settings of the open project file:
    // the "ProjectSettings" table, or the air-absorption columns of
    // "ProjectInformation" in files whose ProjectInformation table has major
    // version 1. Every failure (database not open, unknown table version,
    // failed query, a value that is not a number) is an error with a
    // message; the settings then hold the twins.
    Trevalo::ReturnData Read(const QString& connectionName);
    // Inserts one "ProjectSettings" row per key. -12 when the database is
    // not open, -13 "Error while writing project settings." when an insert
    // fails (the rows before it stay).
    Trevalo::ReturnData Write(const QString& connectionName) const;

    // Every current value takes its twin; emits nothing.
    void Clear();

    void SetTableVersions(QSharedPointer<TableVersions> tableVersions);

public slots:
    void OnMeasuringUnitsDefaultChanged(Units::MeasuringUnits units);
    void OnUnitTemperatureDefaultChanged(UnitTemperature temperatureUnit);
    void OnVeloxProjectStartModeDefaultChanged(Trevalo::VeloxProjectStartMode mode);
    void OnAmplifierNamingModeDefaultChanged(Trevalo::AmplifierNamingMode mode);
    void OnAirAbsorptionDefaultChanged(bool enabled);
    void OnHumidityDefaultChanged(double humidity);
    void OnTemperatureDefaultChanged(double kelvin);
    void OnBeamcraftEnabledDefaultChanged(bool enabled);
    void OnLevelAvoidanceEnabledDefaultChanged(bool enabled);
    void OnTiltmarkEnabledDefaultChanged(bool enabled);
    void OnMurmoraEnabledDefaultChanged(bool enabled);
    void OnAudioNetworkingEnabledDefaultChanged(bool enabled);
    void OnPanorionEnabledDefaultChanged(bool enabled);
    void OnCustomRiggingEnabledDefaultChanged(bool enabled);
    // The preferences have delivered the user's defaults: take them over as
    // Clear() does.
    void OnPreferencesRead();

signals:
    void AirAbsorptionSettingsChanged();
    void AirAbsorptionEnabledChanged(bool enabled);
    void AmplifierNamingModeChanged();
    void Modified();
    void MeasuringUnitsChanged();
    void LevelAvoidanceEnabledChanged(bool enabled);
    void BeamcraftAvailableChanged(bool available);
    void BeamcraftVisibleChanged(bool visible);
    void MurmoraAvailableChanged(bool available);
    void PanorionEnabledChanged(bool enabled);
    void AudioNetworkingEnabledChanged(bool enabled);
    void TiltmarkAvailableChanged(bool available);
    void VeloxStartModeChanged();
    // Emitted by the project-settings dialog on the project's instance
    // after it changed the project password; never by this class.
    void PasswordProtectionChanged();
    void CustomRiggingEnabledChanged(bool enabled);

private:
    struct Values
    {
        bool airAbsorption = false;
        double humidity = 60.0;
        double temperature = 293.16;
        Units::MeasuringUnits measuringUnits = Units::Metric;
        UnitTemperature temperatureUnit = static_cast<UnitTemperature>(-1);
        Trevalo::AmplifierNamingMode amplifierNamingMode = Trevalo::AmplifierNamingSourceNameAndId;
        Trevalo::VeloxProjectStartMode veloxProjectStartMode = Trevalo::VeloxProjectStartModeConfiguration;
        bool beamcraftAvailable = false;
        bool beamcraftLevelAvoidance = false;
        bool murmora = false;
        bool panorion = false;
        bool audioNetworking = false;
        bool tiltmark = false;
        bool customRigging = false;
    };

    void ConnectPreferences();
    Preferences* GetPreferences() const;
    const CalculationAir& LiveAirForCalculation() const;
    void CountLiveRead() const;
    // After every write of the air's values: the speed of sound follows the
    // temperature, and the change count moves when the air is another.
    void AirWritten();
    void ResetToDefaults();
    Trevalo::ReturnData ReadProjectSettingsTable(const QString& connectionName);
    // One stored setting of the table: false when its value is not one the
    // setting takes; a name it does not know is passed over.
    bool TakeSetting(const QString& name, const QVariant& value);
    // The same for the settings stored as a whole number.
    bool TakeNumberedSetting(const QString& name, const QVariant& value);
    Trevalo::ReturnData ReadProjectInformationTable(const QString& connectionName);
    // Where the application's current project keeps its project snapshot's
    // id; null without application or project.
    ProjectSnapshot_Interface* GetProjectSnapshotIdSource() const;
    quint64 GetProjectSnapshotId() const;
    void SetProjectSnapshotId(quint64 id) const;

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<TableVersions> m_tableVersions;

    Values m_values;
    Values m_defaults;
    bool m_beamcraftVisible = false;
    double m_speedOfSound = 0.0;
    quint64 m_airChanges = 0;
    // The air as AirChangeCount last counted it.
    bool m_countedAbsorption = Values().airAbsorption;
    double m_countedHumidity = Values().humidity;
    double m_countedTemperature = Values().temperature;
    // The thread that made the settings, whose reads are not counted.
    std::thread::id m_ownThread;
};
