#include "Application/Controller/Preferences.h"

#include <QSettings>
#include <QStandardPaths>

Preferences::Preferences(QObject* parent) : QObject(parent) {}

Units::MeasuringUnits Preferences::GetMeasuringUnitsDefault() const
{
    return m_measuringUnitsDefault;
}

void Preferences::SetMeasuringUnitsDefault(Units::MeasuringUnits value)
{
    if (m_measuringUnitsDefault == value)
        return;
    m_measuringUnitsDefault = value;
    emit MeasuringUnitsDefaultChanged(value);
}

UnitTemperature Preferences::GetUnitTemperatureDefault() const
{
    return m_unitTemperatureDefault;
}

void Preferences::SetUnitTemperatureDefault(UnitTemperature value)
{
    if (m_unitTemperatureDefault == value)
        return;
    m_unitTemperatureDefault = value;
    emit UnitTemperatureDefaultChanged(value);
}

Trevalo::VeloxProjectStartMode Preferences::GetVeloxProjectStartModeDefault() const
{
    return m_veloxProjectStartModeDefault;
}

void Preferences::SetVeloxProjectStartModeDefault(Trevalo::VeloxProjectStartMode value)
{
    if (m_veloxProjectStartModeDefault == value)
        return;
    m_veloxProjectStartModeDefault = value;
    emit VeloxProjectStartModeDefaultChanged(value);
}

Trevalo::AmplifierNamingMode Preferences::GetAmplifierNamingModeDefault() const
{
    return m_amplifierNamingModeDefault;
}

void Preferences::SetAmplifierNamingModeDefault(Trevalo::AmplifierNamingMode value)
{
    if (m_amplifierNamingModeDefault == value)
        return;
    m_amplifierNamingModeDefault = value;
    emit AmplifierNamingModeDefaultChanged(value);
}

bool Preferences::GetAirAbsorptionEnabledDefault() const
{
    return m_airAbsorptionEnabledDefault;
}

void Preferences::SetAirAbsorptionEnabledDefault(bool value)
{
    if (m_airAbsorptionEnabledDefault == value)
        return;
    m_airAbsorptionEnabledDefault = value;
    emit AirAbsorptionEnabledDefaultChanged(value);
}

double Preferences::GetHumidityDefault() const
{
    return m_humidityDefault;
}

void Preferences::SetHumidityDefault(double value)
{
    if (m_humidityDefault == value)
        return;
    m_humidityDefault = value;
    emit HumidityDefaultChanged(value);
}

double Preferences::GetTemperatureDefault() const
{
    return m_temperatureDefault;
}

void Preferences::SetTemperatureDefault(double value)
{
    if (m_temperatureDefault == value)
        return;
    m_temperatureDefault = value;
    emit TemperatureDefaultChanged(value);
}

bool Preferences::GetBeamcraftEnabledDefault() const
{
    return m_beamcraftEnabledDefault;
}

void Preferences::SetBeamcraftEnabledDefault(bool value)
{
    if (m_beamcraftEnabledDefault == value)
        return;
    m_beamcraftEnabledDefault = value;
    emit BeamcraftEnabledDefaultChanged(value);
}

bool Preferences::GetLevelAvoidanceEnabledDefault() const
{
    return m_levelAvoidanceEnabledDefault;
}

void Preferences::SetLevelAvoidanceEnabledDefault(bool value)
{
    if (m_levelAvoidanceEnabledDefault == value)
        return;
    m_levelAvoidanceEnabledDefault = value;
    emit LevelAvoidanceEnabledDefaultChanged(value);
}

bool Preferences::GetTiltmarkEnabledDefault() const
{
    return m_tiltmarkEnabledDefault;
}

void Preferences::SetTiltmarkEnabledDefault(bool value)
{
    if (m_tiltmarkEnabledDefault == value)
        return;
    m_tiltmarkEnabledDefault = value;
    emit TiltmarkEnabledDefaultChanged(value);
}

bool Preferences::GetMurmoraEnabledDefault() const
{
    return m_murmoraEnabledDefault;
}

void Preferences::SetMurmoraEnabledDefault(bool value)
{
    if (m_murmoraEnabledDefault == value)
        return;
    m_murmoraEnabledDefault = value;
    emit MurmoraEnabledDefaultChanged(value);
}

bool Preferences::GetAudioNetworkingEnabledDefault() const
{
    return m_audioNetworkingEnabledDefault;
}

void Preferences::SetAudioNetworkingEnabledDefault(bool value)
{
    if (m_audioNetworkingEnabledDefault == value)
        return;
    m_audioNetworkingEnabledDefault = value;
    emit AudioNetworkingEnabledDefaultChanged(value);
}

bool Preferences::GetPanorionEnabledDefault() const
{
    return m_panorionEnabledDefault;
}

void Preferences::SetPanorionEnabledDefault(bool value)
{
    if (m_panorionEnabledDefault == value)
        return;
    m_panorionEnabledDefault = value;
    emit PanorionEnabledDefaultChanged(value);
}

bool Preferences::GetCustomRiggingEnabledDefault() const
{
    return m_customRiggingEnabledDefault;
}

void Preferences::SetCustomRiggingEnabledDefault(bool value)
{
    if (m_customRiggingEnabledDefault == value)
        return;
    m_customRiggingEnabledDefault = value;
    emit CustomRiggingEnabledDefaultChanged(value);
}

bool Preferences::ShowSplGradients() const
{
    return m_showSplGradients;
}

void Preferences::SetShowSplGradients(bool value)
{
    if (m_showSplGradients == value)
        return;
    m_showSplGradients = value;
    emit ShowSplGradientsChanged(value);
}

double Preferences::Get3dPlotResolution() const
{
    return m_resolution3dPlot;
}

void Preferences::Set3dPlotResolution(double value)
{
    if (m_resolution3dPlot == value)
        return;
    m_resolution3dPlot = value;
    emit Resolution3dPlotChanged(value);
}

bool Preferences::IsDayMode() const
{
    return m_dayMode;
}

void Preferences::SetDayMode(bool dayMode)
{
    if (m_dayMode == dayMode)
        return;
    m_dayMode = dayMode;
    emit DayModeChanged(dayMode);
}

QString Preferences::GetDefaultPath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString Preferences::GetRecentProjectSaveDirectory() const
{
    return m_recentProjectSaveDirectory;
}

void Preferences::SetRecentProjectSaveDirectory(const QString& directory)
{
    m_recentProjectSaveDirectory = directory;
}

QString Preferences::GetRecentVenueSaveDirectory() const
{
    return m_recentVenueSaveDirectory;
}

void Preferences::SetRecentVenueSaveDirectory(const QString& directory)
{
    m_recentVenueSaveDirectory = directory;
}

Trevalo::CsvSeparator Preferences::GetCsvSeparator() const
{
    return m_csvSeparator;
}

void Preferences::SetCsvSeparator(Trevalo::CsvSeparator value)
{
    m_csvSeparator = value;
}

QChar Preferences::GetCsvSeparatorChar() const
{
    return m_csvSeparator == Trevalo::CsvSeparatorComma ? QLatin1Char(',') : QLatin1Char(';');
}

bool Preferences::SpinComboBoxesByWheel() const
{
    return m_spinComboBoxesByWheel;
}

void Preferences::SetSpinComboBoxesByWheel(bool value)
{
    m_spinComboBoxesByWheel = value;
}

bool Preferences::IsLoadLastProjectOnProgramStart() const
{
    return m_loadLastProjectOnProgramStart;
}

void Preferences::SetLoadLastProjectOnProgramStart(bool value)
{
    m_loadLastProjectOnProgramStart = value;
}

bool Preferences::IsStartNewProjectWithExampleData() const
{
    return m_startNewProjectWithExampleData;
}

void Preferences::SetStartNewProjectWithExampleData(bool value)
{
    m_startNewProjectWithExampleData = value;
}

void Preferences::ReadUserSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("UserSettings"));
    settings.beginGroup(QStringLiteral("Units"));
    SetMeasuringUnitsDefault(
        static_cast<Units::MeasuringUnits>(settings.value(QStringLiteral("MeasuringUnitsDefault"), 0).toInt()));
    SetUnitTemperatureDefault(
        static_cast<UnitTemperature>(settings.value(QStringLiteral("TemperatureUnitDefault"), int(Celsius)).toInt()));
    settings.endGroup();
    m_dayMode = settings.value(QStringLiteral("DayMode"), m_dayMode).toBool();
    SetShowSplGradients(settings.value(QStringLiteral("SPLGradients"), false).toBool());
    const double resolution = settings.value(QStringLiteral("PlotResolution"), 2.0).toDouble();
    Set3dPlotResolution(resolution == 1.0 || resolution == 2.0 || resolution == 5.0 ? resolution : 2.0);
    m_recentProjectSaveDirectory =
        settings.value(QStringLiteral("RecentProjectSaveDirectory"), GetDefaultPath()).toString();
    m_recentVenueSaveDirectory =
        settings.value(QStringLiteral("RecentVenueSaveDirectory"), GetDefaultPath()).toString();
    settings.beginGroup(QStringLiteral("ProjectHandling"));
    m_loadLastProjectOnProgramStart = settings.value(QStringLiteral("LoadLastProjectOnProgramStart"), true).toBool();
    m_startNewProjectWithExampleData = settings.value(QStringLiteral("StartNewProjectWithExampleData"), true).toBool();
    settings.endGroup();
    settings.beginGroup(QStringLiteral("VeloxProjectSettings"));
    SetVeloxProjectStartModeDefault(static_cast<Trevalo::VeloxProjectStartMode>(
        settings.value(QStringLiteral("VeloxProjectStartModeDefault"), 0).toInt()));
    SetAmplifierNamingModeDefault(static_cast<Trevalo::AmplifierNamingMode>(
        settings.value(QStringLiteral("AmplifierNamingModeDefault"), 0).toInt()));
    settings.endGroup();
    settings.beginGroup(QStringLiteral("AirAbsorption"));
    SetAirAbsorptionEnabledDefault(settings.value(QStringLiteral("AirAbsorptionEnabledDefault"), false).toBool());
    SetHumidityDefault(settings.value(QStringLiteral("HumidityDefault"), 60.0).toDouble());
    SetTemperatureDefault(settings.value(QStringLiteral("TemperatureDefault"), m_temperatureDefault).toDouble());
    settings.endGroup();
    settings.beginGroup(QStringLiteral("AdvancedFeatures"));
    SetBeamcraftEnabledDefault(settings.value(QStringLiteral("BeamcraftEnabledDefault"), true).toBool());
    SetLevelAvoidanceEnabledDefault(settings.value(QStringLiteral("LevelAvoidanceEnabledDefault"), false).toBool());
    SetTiltmarkEnabledDefault(settings.value(QStringLiteral("TiltmarkEnabledDefault"), false).toBool());
    SetMurmoraEnabledDefault(settings.value(QStringLiteral("MurmoraEnabledDefault"), false).toBool());
    SetAudioNetworkingEnabledDefault(settings.value(QStringLiteral("AudioNetworkingEnabledDefault"), false).toBool());
    SetPanorionEnabledDefault(settings.value(QStringLiteral("PanorionEnabledDefault"), false).toBool());
    SetCustomRiggingEnabledDefault(settings.value(QStringLiteral("CustomRiggingEnabledDefault"), false).toBool());
    settings.endGroup();
    settings.beginGroup(QStringLiteral("CSVExportSettings"));
    const int separator = settings.value(QStringLiteral("CSVSeparator"), int(Trevalo::CsvSeparatorSemicolon)).toInt();
    m_csvSeparator = separator >= 1 ? Trevalo::CsvSeparatorSemicolon : static_cast<Trevalo::CsvSeparator>(separator);
    settings.endGroup();
    settings.beginGroup(QStringLiteral("ControlsSettings"));
    m_spinComboBoxesByWheel = settings.value(QStringLiteral("SpinComboBoxesByWheel"), true).toBool();
    settings.endGroup();
    emit PreferencesRead();
}

void Preferences::WriteUserSettings() const
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("UserSettings"));
    settings.beginGroup(QStringLiteral("Units"));
    settings.setValue(QStringLiteral("MeasuringUnitsDefault"), int(m_measuringUnitsDefault));
    settings.setValue(QStringLiteral("TemperatureUnitDefault"), int(m_unitTemperatureDefault));
    settings.endGroup();
    settings.setValue(QStringLiteral("DayMode"), m_dayMode);
    settings.setValue(QStringLiteral("SPLGradients"), m_showSplGradients);
    settings.setValue(QStringLiteral("PlotResolution"), m_resolution3dPlot);
    settings.setValue(QStringLiteral("RecentProjectSaveDirectory"), m_recentProjectSaveDirectory);
    settings.setValue(QStringLiteral("RecentVenueSaveDirectory"), m_recentVenueSaveDirectory);
    settings.beginGroup(QStringLiteral("ProjectHandling"));
    settings.setValue(QStringLiteral("LoadLastProjectOnProgramStart"), m_loadLastProjectOnProgramStart);
    settings.setValue(QStringLiteral("StartNewProjectWithExampleData"), m_startNewProjectWithExampleData);
    settings.endGroup();
    settings.beginGroup(QStringLiteral("VeloxProjectSettings"));
    settings.setValue(QStringLiteral("VeloxProjectStartModeDefault"), int(m_veloxProjectStartModeDefault));
    settings.setValue(QStringLiteral("AmplifierNamingModeDefault"), int(m_amplifierNamingModeDefault));
    settings.endGroup();
    settings.beginGroup(QStringLiteral("AirAbsorption"));
    settings.setValue(QStringLiteral("AirAbsorptionEnabledDefault"), m_airAbsorptionEnabledDefault);
    settings.setValue(QStringLiteral("HumidityDefault"), m_humidityDefault);
    settings.setValue(QStringLiteral("TemperatureDefault"), m_temperatureDefault);
    settings.endGroup();
    settings.beginGroup(QStringLiteral("AdvancedFeatures"));
    settings.setValue(QStringLiteral("BeamcraftEnabledDefault"), m_beamcraftEnabledDefault);
    settings.setValue(QStringLiteral("LevelAvoidanceEnabledDefault"), m_levelAvoidanceEnabledDefault);
    settings.setValue(QStringLiteral("TiltmarkEnabledDefault"), m_tiltmarkEnabledDefault);
    settings.setValue(QStringLiteral("MurmoraEnabledDefault"), m_murmoraEnabledDefault);
    settings.setValue(QStringLiteral("AudioNetworkingEnabledDefault"), m_audioNetworkingEnabledDefault);
    settings.setValue(QStringLiteral("PanorionEnabledDefault"), m_panorionEnabledDefault);
    settings.setValue(QStringLiteral("CustomRiggingEnabledDefault"), m_customRiggingEnabledDefault);
    settings.endGroup();
    settings.beginGroup(QStringLiteral("CSVExportSettings"));
    settings.setValue(QStringLiteral("CSVSeparator"), int(m_csvSeparator));
    settings.endGroup();
    settings.beginGroup(QStringLiteral("ControlsSettings"));
    settings.setValue(QStringLiteral("SpinComboBoxesByWheel"), m_spinComboBoxesByWheel);
    settings.endGroup();
}
