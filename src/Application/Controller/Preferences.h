#pragma once

#include "Common/Controller/ProjectTypes.h"
#include "Common/Data/Kvcore_units_shortened.h"
#include "Utility/Controller/Units.h"

#include <QChar>
#include <QObject>
#include <QString>

// The user preferences that the project model reads: the defaults of new
// projects and two display settings of the SPL maps. Held in memory; each
// setter stores its value and emits its change signal only when the value
// differs. The integer modes and the temperature unit start at -1, so the
// first stored default always reaches the listeners.
class Preferences : public QObject
{
    Q_OBJECT

public:
    explicit Preferences(QObject* parent = nullptr);

    Units::MeasuringUnits GetMeasuringUnitsDefault() const;
    void SetMeasuringUnitsDefault(Units::MeasuringUnits value);
    UnitTemperature GetUnitTemperatureDefault() const;
    void SetUnitTemperatureDefault(UnitTemperature value);
    Trevalo::VeloxProjectStartMode GetVeloxProjectStartModeDefault() const;
    void SetVeloxProjectStartModeDefault(Trevalo::VeloxProjectStartMode value);
    Trevalo::AmplifierNamingMode GetAmplifierNamingModeDefault() const;
    void SetAmplifierNamingModeDefault(Trevalo::AmplifierNamingMode value);
    bool GetAirAbsorptionEnabledDefault() const;
    void SetAirAbsorptionEnabledDefault(bool value);
    double GetHumidityDefault() const;
    void SetHumidityDefault(double value);
    double GetTemperatureDefault() const;
    void SetTemperatureDefault(double value);
    bool GetBeamcraftEnabledDefault() const;
    void SetBeamcraftEnabledDefault(bool value);
    bool GetLevelAvoidanceEnabledDefault() const;
    void SetLevelAvoidanceEnabledDefault(bool value);
    bool GetTiltmarkEnabledDefault() const;
    void SetTiltmarkEnabledDefault(bool value);
    bool GetMurmoraEnabledDefault() const;
    void SetMurmoraEnabledDefault(bool value);
    bool GetAudioNetworkingEnabledDefault() const;
    void SetAudioNetworkingEnabledDefault(bool value);
    bool GetPanorionEnabledDefault() const;
    void SetPanorionEnabledDefault(bool value);
    bool GetCustomRiggingEnabledDefault() const;
    void SetCustomRiggingEnabledDefault(bool value);
    bool ShowSplGradients() const;
    void SetShowSplGradients(bool value);
    double Get3dPlotResolution() const;
    void Set3dPlotResolution(double value);
    // Day (true) or night display mode.
    bool IsDayMode() const;
    void SetDayMode(bool dayMode);
    // The user's documents folder: the start folder of file dialogs.
    QString GetDefaultPath() const;
    // The folder of the last project save; empty when none was stored.
    QString GetRecentProjectSaveDirectory() const;
    void SetRecentProjectSaveDirectory(const QString& directory);
    // The folder of the last venue file read or written.
    QString GetRecentVenueSaveDirectory() const;
    void SetRecentVenueSaveDirectory(const QString& directory);
    Trevalo::CsvSeparator GetCsvSeparator() const;
    void SetCsvSeparator(Trevalo::CsvSeparator value);
    // ',' for the comma setting, ';' for every other value.
    QChar GetCsvSeparatorChar() const;
    // Whether the mouse wheel changes spin boxes and combo boxes; when
    // off, the wheel scrolls the panel that holds them.
    bool SpinComboBoxesByWheel() const;
    void SetSpinComboBoxesByWheel(bool value);
    // Start-up opens the most recent project (else a new one).
    bool IsLoadLastProjectOnProgramStart() const;
    void SetLoadLastProjectOnProgramStart(bool value);
    // A new project starts from the shipped default project.
    bool IsStartNewProjectWithExampleData() const;
    void SetStartNewProjectWithExampleData(bool value);

    // The user settings (group "UserSettings" of QSettings). Reading
    // delivers the changed defaults by their signals and ends with
    // PreferencesRead(); a plot resolution other than 1, 2 or 5 m reads as 2,
    // a CSV separator above 1 as a semicolon.
    void ReadUserSettings();
    void WriteUserSettings() const;

signals:
    void MeasuringUnitsDefaultChanged(Units::MeasuringUnits value);
    void UnitTemperatureDefaultChanged(UnitTemperature value);
    void VeloxProjectStartModeDefaultChanged(Trevalo::VeloxProjectStartMode value);
    void AmplifierNamingModeDefaultChanged(Trevalo::AmplifierNamingMode value);
    void AirAbsorptionEnabledDefaultChanged(bool value);
    void HumidityDefaultChanged(double value);
    void TemperatureDefaultChanged(double value);
    void BeamcraftEnabledDefaultChanged(bool value);
    void LevelAvoidanceEnabledDefaultChanged(bool value);
    void TiltmarkEnabledDefaultChanged(bool value);
    void MurmoraEnabledDefaultChanged(bool value);
    void AudioNetworkingEnabledDefaultChanged(bool value);
    void PanorionEnabledDefaultChanged(bool value);
    void CustomRiggingEnabledDefaultChanged(bool value);
    void ShowSplGradientsChanged(bool value);
    void Resolution3dPlotChanged(double value);
    void DayModeChanged(bool dayMode);
    // The stored defaults have all been delivered.
    void PreferencesRead();

private:
    Units::MeasuringUnits m_measuringUnitsDefault = Units::Metric;
    UnitTemperature m_unitTemperatureDefault = static_cast<UnitTemperature>(-1);
    Trevalo::VeloxProjectStartMode m_veloxProjectStartModeDefault = static_cast<Trevalo::VeloxProjectStartMode>(-1);
    Trevalo::AmplifierNamingMode m_amplifierNamingModeDefault = static_cast<Trevalo::AmplifierNamingMode>(-1);
    bool m_airAbsorptionEnabledDefault = false;
    double m_humidityDefault = 60.0;
    double m_temperatureDefault = 293.15;
    bool m_beamcraftEnabledDefault = false;
    bool m_levelAvoidanceEnabledDefault = false;
    bool m_tiltmarkEnabledDefault = false;
    bool m_murmoraEnabledDefault = false;
    bool m_audioNetworkingEnabledDefault = false;
    bool m_panorionEnabledDefault = false;
    bool m_customRiggingEnabledDefault = false;
    bool m_showSplGradients = false;
    double m_resolution3dPlot = 2.0;
    bool m_dayMode = true;
    QString m_recentProjectSaveDirectory;
    QString m_recentVenueSaveDirectory;
    Trevalo::CsvSeparator m_csvSeparator = Trevalo::CsvSeparatorSemicolon;
    bool m_spinComboBoxesByWheel = false;
    bool m_loadLastProjectOnProgramStart = true;
    bool m_startNewProjectWithExampleData = true;
};
