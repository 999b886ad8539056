#pragma once

#include "Common/Controller/ProjectTypes.h"
#include "Utility/Data/Kvcore_units_shortened.h"
#include "Utility/Controller/Units.h"

#include <QAudioDeviceInfo>
#include <QChar>
#include <QObject>
#include <QString>

// The user's application-wide settings: display, project handling at
// start-up, the defaults new projects take, the CSV separator, control
// behaviour, audio playback and the folders last saved to. They live in the
// user's configuration folder through QSettings (group "UserSettings" of the
// organisation and application names), read once at start-up and written
// when the last window closes or a dialog confirms them.
//
// Most setters store and signal only a changed value. The integer modes and
// the temperature unit start at -1, so the first read always delivers them.
// GUI thread only.
class Preferences : public QObject
{
    Q_OBJECT

public:
    explicit Preferences(QObject* parent = nullptr);
    // Copies every value, without signals.
    Preferences& operator=(const Preferences& other);

    // The 3D plot's grid steps in metres that a stored value may take; any
    // other stored value reads as DefaultPlotResolution.
    static constexpr double DefaultPlotResolution = 2.0;
    // Kelvin: 20.0 degrees Celsius.
    static constexpr double DefaultTemperature = 293.15;
    static constexpr double DefaultHumidity = 60.0;
    static constexpr int DefaultAudioPlayBackVolume = 50;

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
    // Relative humidity in percent.
    double GetHumidityDefault() const;
    void SetHumidityDefault(double value);
    // Kelvin.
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
    // Grid step of the 3D plot in metres.
    double Get3dPlotResolution() const;
    void Set3dPlotResolution(double value);
    // Day (true) or night display mode. A switch is wrapped in the wait
    // cursor and asks for the style sheet before the views follow.
    bool IsDayMode() const;
    void SetDayMode(bool dayMode);
    // Sample count of the OpenGL views' anti-aliasing; 0 off. A negative
    // value is never set and reads as 0.
    int GetMSAAQuality() const;
    void SetMSAAQuality(int samples);
    // The user's documents folder: the start folder of file dialogs.
    QString GetDefaultPath() const;
    // The folders of the last project and venue saves.
    QString GetRecentProjectSaveDirectory() const;
    void SetRecentProjectSaveDirectory(const QString& directory);
    QString GetRecentVenueSaveDirectory() const;
    void SetRecentVenueSaveDirectory(const QString& directory);
    // Start-up opens the most recent project (else a new one).
    bool IsLoadLastProjectOnProgramStart() const;
    void SetLoadLastProjectOnProgramStart(bool value);
    // A new project starts from the shipped default project.
    bool IsStartNewProjectWithExampleData() const;
    void SetStartNewProjectWithExampleData(bool value);
    bool IsSourceGroupConfigurationEditable() const;
    void SetSourceGroupConfigurationEditable(bool value);
    bool IsSourceGroupLayoutSectionVisible() const;
    void SetSourceGroupLayoutSectionVisible(bool value);
    Trevalo::CsvSeparator GetCsvSeparator() const;
    void SetCsvSeparator(Trevalo::CsvSeparator value);
    // ',' for the comma setting, ';' for every other value.
    QChar GetCsvSeparatorChar() const;
    // "Comma" for the comma setting, "Semicolon" for every other value.
    QString GetCsvSeparatorDescription() const;
    // SUB arrays mapped on the fine grid.
    bool GetSubArraySplMappingResolution() const;
    void SetSubArraySplMappingResolution(bool high);
    // Whether the mouse wheel changes spin boxes and combo boxes; when
    // off, the wheel scrolls the panel that holds them.
    bool SpinComboBoxesByWheel() const;
    void SetSpinComboBoxesByWheel(bool value);
    // The two setters signal every call, also an unchanged value.
    bool ScrollBackToZoomOut() const;
    void SetScrollBackToZoomOut(bool value);
    bool RightButtonToRotate() const;
    void SetRightButtonToRotate(bool value);
    // The system's default output until one is chosen; a null device is
    // never taken.
    QAudioDeviceInfo GetSelectedAudioOutputDevice() const;
    void SetSelectedAudioOutputDevice(const QAudioDeviceInfo& device);
    int GetAudioPlayBackVolume() const;
    void SetAudioPlayBackVolume(int volume);
    bool IsAudioPlayBackMuted() const;
    void SetAudioPlayBackMuted(bool muted);

    // Reads group "UserSettings": the defaults that differ from the held
    // ones are delivered by their change signals, the rest (day mode among
    // them) are stored silently; a plot resolution other than 1, 2 or 5 m
    // reads as 2, a CSV separator of 2 or more as a semicolon, and both
    // display options as true. Ends with PreferencesRead().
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
    void SourceGroupConfigurationIsEditableChanged(bool value);
    void SourceGroupLayoutSectionIsVisibleChanged(bool value);
    void SubArraySplMappingResolutionChanged();
    void RecentProjectSaveDirectoryChanged(const QString& directory);
    void RecentVenueSaveDirectoryChanged(const QString& directory);
    void SelectedAudioOutputDeviceChanged(const QAudioDeviceInfo& device);
    void ScrollBackToZoomOutChanged(bool value);
    void RightButtonToRotateChanged(bool value);
    void AudioPlayBackVolumeChanged(int volume);
    void AudioPlayBackMuteChanged(bool muted);
    void DayModeChanged(bool dayMode);
    // The application shows or hides the wait cursor around a mode switch.
    void WaitCursorNeeded(bool on);
    // The application re-applies the style sheet of the new mode.
    void StyleSheetApplianceNeeded();
    // The stored defaults have all been delivered.
    void PreferencesRead();

private:
    // Stores value and emits signal(value) when it differs from member.
    template <typename T, typename Signal>
    void Change(T& member, const T& value, Signal signal)
    {
        if (member == value)
            return;
        member = value;
        emit(this->*signal)(value);
    }

    Units::MeasuringUnits m_measuringUnitsDefault = Units::Metric;
    UnitTemperature m_unitTemperatureDefault = static_cast<UnitTemperature>(-1);
    bool m_dayMode = false;
    bool m_showSplGradients = false;
    int m_msaaQuality = 0;
    double m_resolution3dPlot = DefaultPlotResolution;
    QString m_recentProjectSaveDirectory;
    QString m_recentVenueSaveDirectory;
    bool m_loadLastProjectOnProgramStart = true;
    bool m_startNewProjectWithExampleData = true;
    Trevalo::VeloxProjectStartMode m_veloxProjectStartModeDefault = static_cast<Trevalo::VeloxProjectStartMode>(-1);
    Trevalo::AmplifierNamingMode m_amplifierNamingModeDefault = static_cast<Trevalo::AmplifierNamingMode>(-1);
    bool m_airAbsorptionEnabledDefault = false;
    double m_humidityDefault = DefaultHumidity;
    double m_temperatureDefault = DefaultTemperature;
    bool m_beamcraftEnabledDefault = false;
    bool m_levelAvoidanceEnabledDefault = false;
    bool m_tiltmarkEnabledDefault = false;
    bool m_murmoraEnabledDefault = false;
    bool m_audioNetworkingEnabledDefault = false;
    bool m_panorionEnabledDefault = false;
    bool m_customRiggingEnabledDefault = false;
    bool m_sourceGroupConfigurationEditable = true;
    bool m_sourceGroupLayoutSectionVisible = true;
    Trevalo::CsvSeparator m_csvSeparator = Trevalo::CsvSeparatorSemicolon;
    bool m_subArraySplMappingResolutionHigh = false;
    bool m_spinComboBoxesByWheel = true;
    bool m_scrollBackToZoomOut = true;
    bool m_rightButtonToRotate = true;
    // Null until chosen or read: the system's default output then, looked
    // up only when asked (the audio back end is slow to start).
    QAudioDeviceInfo m_selectedAudioOutputDevice;
    int m_audioPlayBackVolume = DefaultAudioPlayBackVolume;
    bool m_audioPlayBackMuted = false;
};
