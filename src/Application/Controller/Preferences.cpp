/*
 * Holds the user's settings in memory and moves them to and from QSettings. Many setters hand
 * their field, the new value and a signal to Change; others store directly, with or without a
 * signal of their own. ReadUserSettings fills the object from the "UserSettings" group, partly
 * through the setters and partly by writing the fields, and ends with PreferencesRead.
 * WriteUserSettings stores the fields under the same groups and keys, so a key changed in one of
 * the two has to be changed in the other. Nothing is stored by a setter itself: a change lasts
 * beyond the run only once WriteUserSettings is called.
 */
#include "Application/Controller/Preferences.h"

#include <QSettings>
#include <QStandardPaths>

namespace
{
// The outermost group for both reading and writing. Another name here would make settings already
// stored unreachable, and each value would fall back to its default.
const QString UserSettingsGroup = QStringLiteral("UserSettings");

// Exact comparison works here because 1, 2 and 5 have exact double values. ReadUserSettings uses
// it to refuse other stored numbers.
bool IsOfferedPlotResolution(double metres)
{
    return metres == 1.0 || metres == 2.0 || metres == 5.0;
}
} // namespace

// Reads nothing from the settings; the stored values arrive only when ReadUserSettings is called.
Preferences::Preferences(QObject* parent) : QObject(parent) {}

// Copies the values only. QObject cannot be copied, so this object keeps its own parent, name and
// connections. The fields are assigned directly, without the setters, so no signal tells listeners
// of the new values; a caller that needs them to follow has to see to that. A field added to the
// class has to be added here by hand, or a copy silently keeps its old value.
Preferences& Preferences::operator=(const Preferences& other)
{
    if (this == &other)
        return *this;
    m_measuringUnitsDefault = other.m_measuringUnitsDefault;
    m_unitTemperatureDefault = other.m_unitTemperatureDefault;
    m_dayMode = other.m_dayMode;
    m_showSplGradients = other.m_showSplGradients;
    m_msaaQuality = other.m_msaaQuality;
    m_resolution3dPlot = other.m_resolution3dPlot;
    m_recentProjectSaveDirectory = other.m_recentProjectSaveDirectory;
    m_recentVenueSaveDirectory = other.m_recentVenueSaveDirectory;
    m_loadLastProjectOnProgramStart = other.m_loadLastProjectOnProgramStart;
    m_startNewProjectWithExampleData = other.m_startNewProjectWithExampleData;
    m_veloxProjectStartModeDefault = other.m_veloxProjectStartModeDefault;
    m_amplifierNamingModeDefault = other.m_amplifierNamingModeDefault;
    m_airAbsorptionEnabledDefault = other.m_airAbsorptionEnabledDefault;
    m_humidityDefault = other.m_humidityDefault;
    m_temperatureDefault = other.m_temperatureDefault;
    m_beamcraftEnabledDefault = other.m_beamcraftEnabledDefault;
    m_levelAvoidanceEnabledDefault = other.m_levelAvoidanceEnabledDefault;
    m_tiltmarkEnabledDefault = other.m_tiltmarkEnabledDefault;
    m_murmoraEnabledDefault = other.m_murmoraEnabledDefault;
    m_audioNetworkingEnabledDefault = other.m_audioNetworkingEnabledDefault;
    m_panorionEnabledDefault = other.m_panorionEnabledDefault;
    m_customRiggingEnabledDefault = other.m_customRiggingEnabledDefault;
    m_sourceGroupConfigurationEditable = other.m_sourceGroupConfigurationEditable;
    m_sourceGroupLayoutSectionVisible = other.m_sourceGroupLayoutSectionVisible;
    m_csvSeparator = other.m_csvSeparator;
    m_subArraySplMappingResolutionHigh = other.m_subArraySplMappingResolutionHigh;
    m_spinComboBoxesByWheel = other.m_spinComboBoxesByWheel;
    m_scrollBackToZoomOut = other.m_scrollBackToZoomOut;
    m_rightButtonToRotate = other.m_rightButtonToRotate;
    m_selectedAudioOutputDevice = other.m_selectedAudioOutputDevice;
    m_audioPlayBackVolume = other.m_audioPlayBackVolume;
    m_audioPlayBackMuted = other.m_audioPlayBackMuted;
    return *this;
}

Units::MeasuringUnits Preferences::GetMeasuringUnitsDefault() const
{
    return m_measuringUnitsDefault;
}

void Preferences::SetMeasuringUnitsDefault(Units::MeasuringUnits value)
{
    // The field, the value and the signal given to Change must belong to the same setting. Many
    // settings are plain bools, so a setter copied from its neighbour with one name left unchanged
    // may still compile and then store or report the wrong one.
    Change(m_measuringUnitsDefault, value, &Preferences::MeasuringUnitsDefaultChanged);
}

UnitTemperature Preferences::GetUnitTemperatureDefault() const
{
    return m_unitTemperatureDefault;
}

void Preferences::SetUnitTemperatureDefault(UnitTemperature value)
{
    Change(m_unitTemperatureDefault, value, &Preferences::UnitTemperatureDefaultChanged);
}

Trevalo::VeloxProjectStartMode Preferences::GetVeloxProjectStartModeDefault() const
{
    return m_veloxProjectStartModeDefault;
}

void Preferences::SetVeloxProjectStartModeDefault(Trevalo::VeloxProjectStartMode value)
{
    Change(m_veloxProjectStartModeDefault, value, &Preferences::VeloxProjectStartModeDefaultChanged);
}

Trevalo::AmplifierNamingMode Preferences::GetAmplifierNamingModeDefault() const
{
    return m_amplifierNamingModeDefault;
}

void Preferences::SetAmplifierNamingModeDefault(Trevalo::AmplifierNamingMode value)
{
    Change(m_amplifierNamingModeDefault, value, &Preferences::AmplifierNamingModeDefaultChanged);
}

bool Preferences::GetAirAbsorptionEnabledDefault() const
{
    return m_airAbsorptionEnabledDefault;
}

void Preferences::SetAirAbsorptionEnabledDefault(bool value)
{
    Change(m_airAbsorptionEnabledDefault, value, &Preferences::AirAbsorptionEnabledDefaultChanged);
}

double Preferences::GetHumidityDefault() const
{
    return m_humidityDefault;
}

void Preferences::SetHumidityDefault(double value)
{
    Change(m_humidityDefault, value, &Preferences::HumidityDefaultChanged);
}

double Preferences::GetTemperatureDefault() const
{
    return m_temperatureDefault;
}

void Preferences::SetTemperatureDefault(double value)
{
    Change(m_temperatureDefault, value, &Preferences::TemperatureDefaultChanged);
}

bool Preferences::GetBeamcraftEnabledDefault() const
{
    return m_beamcraftEnabledDefault;
}

void Preferences::SetBeamcraftEnabledDefault(bool value)
{
    Change(m_beamcraftEnabledDefault, value, &Preferences::BeamcraftEnabledDefaultChanged);
}

bool Preferences::GetLevelAvoidanceEnabledDefault() const
{
    return m_levelAvoidanceEnabledDefault;
}

void Preferences::SetLevelAvoidanceEnabledDefault(bool value)
{
    Change(m_levelAvoidanceEnabledDefault, value, &Preferences::LevelAvoidanceEnabledDefaultChanged);
}

bool Preferences::GetTiltmarkEnabledDefault() const
{
    return m_tiltmarkEnabledDefault;
}

void Preferences::SetTiltmarkEnabledDefault(bool value)
{
    Change(m_tiltmarkEnabledDefault, value, &Preferences::TiltmarkEnabledDefaultChanged);
}

bool Preferences::GetMurmoraEnabledDefault() const
{
    return m_murmoraEnabledDefault;
}

void Preferences::SetMurmoraEnabledDefault(bool value)
{
    Change(m_murmoraEnabledDefault, value, &Preferences::MurmoraEnabledDefaultChanged);
}

bool Preferences::GetAudioNetworkingEnabledDefault() const
{
    return m_audioNetworkingEnabledDefault;
}

void Preferences::SetAudioNetworkingEnabledDefault(bool value)
{
    Change(m_audioNetworkingEnabledDefault, value, &Preferences::AudioNetworkingEnabledDefaultChanged);
}

bool Preferences::GetPanorionEnabledDefault() const
{
    return m_panorionEnabledDefault;
}

void Preferences::SetPanorionEnabledDefault(bool value)
{
    Change(m_panorionEnabledDefault, value, &Preferences::PanorionEnabledDefaultChanged);
}

bool Preferences::GetCustomRiggingEnabledDefault() const
{
    return m_customRiggingEnabledDefault;
}

void Preferences::SetCustomRiggingEnabledDefault(bool value)
{
    Change(m_customRiggingEnabledDefault, value, &Preferences::CustomRiggingEnabledDefaultChanged);
}

bool Preferences::ShowSplGradients() const
{
    return m_showSplGradients;
}

void Preferences::SetShowSplGradients(bool value)
{
    Change(m_showSplGradients, value, &Preferences::ShowSplGradientsChanged);
}

double Preferences::Get3dPlotResolution() const
{
    return m_resolution3dPlot;
}

void Preferences::Set3dPlotResolution(double value)
{
    // Takes the value as given; the limit to 1, 2 or 5 metres applies only on reading. A
    // resolution of 3.0 set here is used and written, but the next ReadUserSettings replaces it
    // with DefaultPlotResolution.
    Change(m_resolution3dPlot, value, &Preferences::Resolution3dPlotChanged);
}

bool Preferences::IsDayMode() const
{
    return m_dayMode;
}

void Preferences::SetDayMode(bool dayMode)
{
    // Leaving before the first signal keeps the wait cursor requests in pairs: each true below is
    // followed by its false.
    if (m_dayMode == dayMode)
        return;
    emit WaitCursorNeeded(true);
    // Stored before the signals go out, so a slot that asks IsDayMode() already gets the new mode.
    // The style sheet is asked for before DayModeChanged, so directly connected listeners of the
    // latter run after those of the former.
    m_dayMode = dayMode;
    emit StyleSheetApplianceNeeded();
    emit DayModeChanged(dayMode);
    emit WaitCursorNeeded(false);
}

int Preferences::GetMSAAQuality() const
{
    // ReadUserSettings puts the stored number into the field unchecked, so a negative one is
    // evened out here: a stored -4 is returned as 0. WriteUserSettings writes the field itself,
    // not this result.
    return qMax(0, m_msaaQuality);
}

void Preferences::SetMSAAQuality(int samples)
{
    // A negative count is ignored and the earlier value stays. No signal is sent, so whoever needs
    // the new value has to ask for it.
    if (samples >= 0)
        m_msaaQuality = samples;
}

QString Preferences::GetDefaultPath() const
{
    // Also the fallback for both recent directories in ReadUserSettings, so on a first start they
    // point to the user's documents folder. Qt returns an empty string if it cannot determine that
    // folder.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString Preferences::GetRecentProjectSaveDirectory() const
{
    return m_recentProjectSaveDirectory;
}

void Preferences::SetRecentProjectSaveDirectory(const QString& directory)
{
    Change(m_recentProjectSaveDirectory, directory, &Preferences::RecentProjectSaveDirectoryChanged);
}

QString Preferences::GetRecentVenueSaveDirectory() const
{
    return m_recentVenueSaveDirectory;
}

void Preferences::SetRecentVenueSaveDirectory(const QString& directory)
{
    Change(m_recentVenueSaveDirectory, directory, &Preferences::RecentVenueSaveDirectoryChanged);
}

bool Preferences::IsLoadLastProjectOnProgramStart() const
{
    return m_loadLastProjectOnProgramStart;
}

void Preferences::SetLoadLastProjectOnProgramStart(bool value)
{
    // Stored without a signal, as is the example data setting below; a view that shows them has to
    // read them again itself.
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

bool Preferences::IsSourceGroupConfigurationEditable() const
{
    return m_sourceGroupConfigurationEditable;
}

void Preferences::SetSourceGroupConfigurationEditable(bool value)
{
    Change(m_sourceGroupConfigurationEditable, value, &Preferences::SourceGroupConfigurationIsEditableChanged);
}

bool Preferences::IsSourceGroupLayoutSectionVisible() const
{
    return m_sourceGroupLayoutSectionVisible;
}

void Preferences::SetSourceGroupLayoutSectionVisible(bool value)
{
    Change(m_sourceGroupLayoutSectionVisible, value, &Preferences::SourceGroupLayoutSectionIsVisibleChanged);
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
    // Anything other than the comma value gives a semicolon, so a character is returned for every
    // value of the field. GetCsvSeparatorDescription follows the same rule, and the two must stay
    // in step or the text shown would not match the character.
    return m_csvSeparator == Trevalo::CsvSeparatorComma ? QLatin1Char(',') : QLatin1Char(';');
}

QString Preferences::GetCsvSeparatorDescription() const
{
    // Translated at each call, so the text follows the translator installed at that moment. It is
    // for display; stored settings use the number of the enum instead.
    return m_csvSeparator == Trevalo::CsvSeparatorComma ? tr("Comma") : tr("Semicolon");
}

bool Preferences::GetSubArraySplMappingResolution() const
{
    return m_subArraySplMappingResolutionHigh;
}

void Preferences::SetSubArraySplMappingResolution(bool high)
{
    // Written out because the signal carries no value: a listener has to call
    // GetSubArraySplMappingResolution(), which is why the field is set before the signal goes out.
    if (m_subArraySplMappingResolutionHigh == high)
        return;
    m_subArraySplMappingResolutionHigh = high;
    emit SubArraySplMappingResolutionChanged();
}

bool Preferences::SpinComboBoxesByWheel() const
{
    return m_spinComboBoxesByWheel;
}

void Preferences::SetSpinComboBoxesByWheel(bool value)
{
    m_spinComboBoxesByWheel = value;
}

bool Preferences::ScrollBackToZoomOut() const
{
    return m_scrollBackToZoomOut;
}

void Preferences::SetScrollBackToZoomOut(bool value)
{
    m_scrollBackToZoomOut = value;
    // Sent even if the value is the same as before, and so is RightButtonToRotateChanged below. A
    // listener that calls the setter again from its slot would therefore go round without end.
    emit ScrollBackToZoomOutChanged(value);
}

bool Preferences::RightButtonToRotate() const
{
    return m_rightButtonToRotate;
}

void Preferences::SetRightButtonToRotate(bool value)
{
    m_rightButtonToRotate = value;
    emit RightButtonToRotateChanged(value);
}

QAudioDeviceInfo Preferences::GetSelectedAudioOutputDevice() const
{
    // A null field means that no device was chosen. The system's default is then looked up at each
    // call, so the result follows a change of that default while the program runs.
    return m_selectedAudioOutputDevice.isNull() ? QAudioDeviceInfo::defaultOutputDevice() : m_selectedAudioOutputDevice;
}

void Preferences::SetSelectedAudioOutputDevice(const QAudioDeviceInfo& device)
{
    // A null device is ignored, so a choice cannot be cleared here. The comparison uses the
    // getter, not the field: picking the device that is the current default while nothing is
    // chosen changes nothing. The field stays null, WriteUserSettings stores an empty name, and
    // the program goes on following the system's default.
    if (device.isNull() || device == GetSelectedAudioOutputDevice())
        return;
    m_selectedAudioOutputDevice = device;
    emit SelectedAudioOutputDeviceChanged(device);
}

int Preferences::GetAudioPlayBackVolume() const
{
    return m_audioPlayBackVolume;
}

void Preferences::SetAudioPlayBackVolume(int volume)
{
    Change(m_audioPlayBackVolume, volume, &Preferences::AudioPlayBackVolumeChanged);
}

bool Preferences::IsAudioPlayBackMuted() const
{
    return m_audioPlayBackMuted;
}

void Preferences::SetAudioPlayBackMuted(bool muted)
{
    Change(m_audioPlayBackMuted, muted, &Preferences::AudioPlayBackMuteChanged);
}

// Setters and direct assignments are mixed here on purpose of effect: fields assigned directly
// change without their own signal, and their listeners learn of it only from PreferencesRead at
// the end. Code that reacts while one of the setters runs sees the groups further down still with
// their old values; the temperature, for example, is read after the humidity.
void Preferences::ReadUserSettings()
{
    QSettings settings;
    settings.beginGroup(UserSettingsGroup);
    auto value = [&settings](const char* key, const QVariant& fallback) {
        return settings.value(QLatin1String(key), fallback);
    };

    settings.beginGroup(QStringLiteral("Units"));
    SetMeasuringUnitsDefault(static_cast<Units::MeasuringUnits>(value("MeasuringUnitsDefault", Units::Metric).toInt()));
    // This key holds the unit. The temperature itself is "TemperatureDefault" in the
    // "AirAbsorption" group, so the two names must not be mixed up.
    SetUnitTemperatureDefault(static_cast<UnitTemperature>(value("TemperatureUnitDefault", Celsius).toInt()));
    // Each beginGroup needs its endGroup. One left out would shift every later key one level
    // deeper, where nothing was stored.
    settings.endGroup();

    // Assigned directly, so reading asks for neither the wait cursor nor the style sheet as
    // SetDayMode would. Whoever applies the look has to do so after reading.
    m_dayMode = value("DayMode", false).toBool();
    SetShowSplGradients(value("SPLGradients", false).toBool());
    m_msaaQuality = value("MSAA", 0).toInt();
    const double resolution = value("PlotResolution", DefaultPlotResolution).toDouble();
    // A stored 2 is kept, while 3 gives the default. An unreadable text becomes 0.0, which is not
    // offered either and ends at the default too.
    Set3dPlotResolution(IsOfferedPlotResolution(resolution) ? resolution : DefaultPlotResolution);
    m_recentProjectSaveDirectory = value("RecentProjectSaveDirectory", GetDefaultPath()).toString();
    m_recentVenueSaveDirectory = value("RecentVenueSaveDirectory", GetDefaultPath()).toString();

    settings.beginGroup(QStringLiteral("ProjectHandling"));
    m_loadLastProjectOnProgramStart = value("LoadLastProjectOnProgramStart", true).toBool();
    m_startNewProjectWithExampleData = value("StartNewProjectWithExampleData", true).toBool();
    settings.endGroup();

    settings.beginGroup(QStringLiteral("VeloxProjectSettings"));
    // The enums are stored as plain numbers, so giving an enumerator another number changes the
    // meaning of settings already stored.
    SetVeloxProjectStartModeDefault(static_cast<Trevalo::VeloxProjectStartMode>(
        value("VeloxProjectStartModeDefault", Trevalo::VeloxProjectStartModeConfiguration).toInt()));
    SetAmplifierNamingModeDefault(static_cast<Trevalo::AmplifierNamingMode>(
        value("AmplifierNamingModeDefault", Trevalo::AmplifierNamingSourceNameAndId).toInt()));
    settings.endGroup();

    settings.beginGroup(QStringLiteral("AirAbsorption"));
    SetAirAbsorptionEnabledDefault(value("AirAbsorptionEnabledDefault", false).toBool());
    SetHumidityDefault(value("HumidityDefault", DefaultHumidity).toDouble());
    SetTemperatureDefault(value("TemperatureDefault", DefaultTemperature).toDouble());
    settings.endGroup();

    settings.beginGroup(QStringLiteral("AdvancedFeatures"));
    SetBeamcraftEnabledDefault(value("BeamcraftEnabledDefault", true).toBool());
    SetLevelAvoidanceEnabledDefault(value("LevelAvoidanceEnabledDefault", false).toBool());
    SetTiltmarkEnabledDefault(value("TiltmarkEnabledDefault", false).toBool());
    SetMurmoraEnabledDefault(value("MurmoraEnabledDefault", false).toBool());
    SetAudioNetworkingEnabledDefault(value("AudioNetworkingEnabledDefault", false).toBool());
    SetPanorionEnabledDefault(value("PanorionEnabledDefault", false).toBool());
    SetCustomRiggingEnabledDefault(value("CustomRiggingEnabledDefault", false).toBool());
    settings.endGroup();

    // The display options are not the user's to keep off between runs.
    m_sourceGroupConfigurationEditable = true;
    m_sourceGroupLayoutSectionVisible = true;

    settings.beginGroup(QStringLiteral("CSVExportSettings"));
    const int separator = value("CSVSeparator", Trevalo::CsvSeparatorSemicolon).toInt();
    // A number from 2 up becomes the semicolon: a stored 7 gives CsvSeparatorSemicolon, while 0
    // and 1 are taken as the enum's own values.
    m_csvSeparator = separator >= 2 ? Trevalo::CsvSeparatorSemicolon : static_cast<Trevalo::CsvSeparator>(separator);
    settings.endGroup();

    settings.beginGroup(QStringLiteral("SubArray"));
    m_subArraySplMappingResolutionHigh = value("SubArrayMappingResolutionHigh", false).toBool();
    settings.endGroup();

    settings.beginGroup(QStringLiteral("ControlsSettings"));
    m_spinComboBoxesByWheel = value("SpinComboBoxesByWheel", true).toBool();
    // Assigned directly because the setter would send its signal even for an unchanged value.
    m_scrollBackToZoomOut = value("ScrollBackToZoomOut", false).toBool();
    m_rightButtonToRotate = value("RightButtonToRotate", true).toBool();
    settings.endGroup();

    settings.beginGroup(QStringLiteral("Audio"));
    // The device is kept by name only. An empty name means that none was chosen, and the list of
    // devices is then not asked for at all.
    const QString deviceName = value("SelectedAudioOutputDevice", QString()).toString();
    if (!deviceName.isEmpty())
    {
        // A device no longer connected leaves the selection as it was.
        for (const QAudioDeviceInfo& device : QAudioDeviceInfo::availableDevices(QAudio::AudioOutput))
        {
            // The first device with the stored name wins; if two carry the same name, the order in
            // which Qt lists them decides.
            if (!device.isNull() && device.deviceName() == deviceName)
            {
                m_selectedAudioOutputDevice = device;
                break;
            }
        }
    }
    // Volume and mute are set without their signals, so a player already running has to take them
    // over on PreferencesRead.
    m_audioPlayBackVolume = value("AudioPlayBackVolume", DefaultAudioPlayBackVolume).toInt();
    m_audioPlayBackMuted = value("AudioPlayBackMute", false).toBool();
    settings.endGroup();

    settings.endGroup();
    // Sent last, when every field has its value, so a listener can read any of them and get the
    // state just loaded.
    emit PreferencesRead();
}

// Writes the fields as they are, not what the getters return. QSettings may hold the values back
// and write them to the system's storage when the local object is destroyed at the end.
void Preferences::WriteUserSettings() const
{
    QSettings settings;
    settings.beginGroup(UserSettingsGroup);
    // Writes into the group open at the moment of the call, the counterpart of the lambda in
    // ReadUserSettings. Enums are passed as int, which is how they are read back.
    auto set = [&settings](const char* key, const QVariant& value) { settings.setValue(QLatin1String(key), value); };

    settings.beginGroup(QStringLiteral("Units"));
    set("MeasuringUnitsDefault", int(m_measuringUnitsDefault));
    set("TemperatureUnitDefault", int(m_unitTemperatureDefault));
    // Closes "Units" so that the six keys that follow lie directly in "UserSettings", where
    // ReadUserSettings looks for them.
    settings.endGroup();

    set("DayMode", m_dayMode);
    set("SPLGradients", m_showSplGradients);
    set("MSAA", m_msaaQuality);
    set("PlotResolution", m_resolution3dPlot);
    set("RecentProjectSaveDirectory", m_recentProjectSaveDirectory);
    set("RecentVenueSaveDirectory", m_recentVenueSaveDirectory);

    settings.beginGroup(QStringLiteral("ProjectHandling"));
    set("LoadLastProjectOnProgramStart", m_loadLastProjectOnProgramStart);
    set("StartNewProjectWithExampleData", m_startNewProjectWithExampleData);
    settings.endGroup();

    settings.beginGroup(QStringLiteral("VeloxProjectSettings"));
    set("VeloxProjectStartModeDefault", int(m_veloxProjectStartModeDefault));
    set("AmplifierNamingModeDefault", int(m_amplifierNamingModeDefault));
    settings.endGroup();

    // The numbers are stored even while air absorption is switched off, so humidity and
    // temperature are still there when it is switched on again.
    settings.beginGroup(QStringLiteral("AirAbsorption"));
    set("AirAbsorptionEnabledDefault", m_airAbsorptionEnabledDefault);
    set("HumidityDefault", m_humidityDefault);
    set("TemperatureDefault", m_temperatureDefault);
    settings.endGroup();

    settings.beginGroup(QStringLiteral("AdvancedFeatures"));
    set("BeamcraftEnabledDefault", m_beamcraftEnabledDefault);
    set("LevelAvoidanceEnabledDefault", m_levelAvoidanceEnabledDefault);
    set("TiltmarkEnabledDefault", m_tiltmarkEnabledDefault);
    set("MurmoraEnabledDefault", m_murmoraEnabledDefault);
    set("AudioNetworkingEnabledDefault", m_audioNetworkingEnabledDefault);
    set("PanorionEnabledDefault", m_panorionEnabledDefault);
    set("CustomRiggingEnabledDefault", m_customRiggingEnabledDefault);
    settings.endGroup();

    settings.beginGroup(QStringLiteral("DisplayingOptions"));
    set("SourceGroupConfigurationEditable", m_sourceGroupConfigurationEditable);
    set("DisplaySourceGroupLayoutSection", m_sourceGroupLayoutSectionVisible);
    settings.endGroup();

    settings.beginGroup(QStringLiteral("CSVExportSettings"));
    set("CSVSeparator", int(m_csvSeparator));
    settings.endGroup();

    settings.beginGroup(QStringLiteral("SubArray"));
    set("SubArrayMappingResolutionHigh", m_subArraySplMappingResolutionHigh);
    settings.endGroup();

    settings.beginGroup(QStringLiteral("ControlsSettings"));
    set("SpinComboBoxesByWheel", m_spinComboBoxesByWheel);
    set("ScrollBackToZoomOut", m_scrollBackToZoomOut);
    set("RightButtonToRotate", m_rightButtonToRotate);
    settings.endGroup();

    // The name is taken from the field and not from GetSelectedAudioOutputDevice(), which would
    // turn the present default into a lasting choice.
    settings.beginGroup(QStringLiteral("Audio"));
    // Only a chosen device is remembered; otherwise the system's default
    // holds at the next start as well.
    set("SelectedAudioOutputDevice",
        m_selectedAudioOutputDevice.isNull() ? QString() : m_selectedAudioOutputDevice.deviceName());
    set("AudioPlayBackVolume", m_audioPlayBackVolume);
    set("AudioPlayBackMute", m_audioPlayBackMuted);
    settings.endGroup();

    settings.endGroup();
}
