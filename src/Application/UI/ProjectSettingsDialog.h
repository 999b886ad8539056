#pragma once

#include "Common/Controller/ProjectTypes.h"
#include "Utility/Data/Kvcore_units_shortened.h"
#include "Utility/Controller/Units.h"
#include "Utility/UI/Dialog.h"

#include <QDate>
#include <QSharedPointer>
#include <QString>

#include <memory>

class ApplicationExtended_Interface;
class ComboBox;
class ProjectSettings;
class Project_Interface;
class QAbstractButton;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;

namespace Q5577
{
namespace DataModel
{
class ProjectInfoRecord;
}
} // namespace Q5577

namespace Trevalo
{
// The settings of the open project on six tabs: General, Advanced
// features, Units, Velox project, Protection and Air absorption. The dialog
// edits copies of the project's values (each with a changed flag) and
// applies the changed ones on OK in a fixed order. The password entry is
// checked before anything is applied, so a refused OK leaves the project as
// it was. At once take effect only the "Set as default" buttons (defaults
// for new projects), the questions asked when a feature is switched off,
// and touching a password control, which marks the project as changed.
class ProjectSettingsDialog : public kvDialogs::Dialog
{
    Q_OBJECT

public:
    ProjectSettingsDialog(ApplicationExtended_Interface* application, QWidget* parent);
    ~ProjectSettingsDialog() override;

    // An index outside the tabs is ignored.
    void setCurrentIndex(Trevalo::ProjectSettingsTabIndex index);
    int currentIndex() const;
    // Applies the pending values; false, with nothing applied, when the
    // password entry is refused.
    bool saveProjectSettings();

    QLineEdit* GetNameField() const;
    QLineEdit* GetAuthorField() const;
    QTextEdit* GetCommentsField() const;

    // The tab's help page; empty outside the tabs.
    static QString HelpPage(int tab);
    static constexpr int MaximumPasswordLength = 16;
    static constexpr int MaximumNameLength = 512;

public slots:
    void accept() override;
    void OnDialogButtonBoxClicked(QAbstractButton* button) override;
    void OnHelpRequested() override;
    void OnUserChangedData();
    void OnTemperatureChanged(int cbxIndex);
    void OnHumidityChanged(int cbxIndex);
    void OnBtnTodayClicked();
    void OnBtnAdvancedFeaturesDefaultClicked();
    void OnBtnUnitsDefaultClicked();
    void OnBtnVeloxProjectDefaultClicked();
    void OnBtnAirAbsorptionDefaultClicked();

private:
    template <typename T>
    struct Pending
    {
        T value{};
        bool changed = false;
        void Set(const T& newValue)
        {
            value = newValue;
            changed = true;
        }
    };

    // What a confirmed switch-off plans for OK.
    struct PendingDeletions
    {
        bool beamcraftData = false;
        bool levelAvoidanceData = false;
        bool audioNetworkDevices = false;
        bool functionGroupsAndPlaneTypes = false;
        bool arrayRevalidation = false;
    };

    QSharedPointer<ProjectSettings> GetSettings() const;
    int Ask(const QString& title, const QString& text, int buttons, int defaultButton) const;
    // The defaults just set are kept in the user's settings at once.
    void WriteUserSettings() const;

    void setupProjectSettingsDialog();
    void retranslateProjectSettingsDialog();
    QWidget* setupGeneralSettingsWidget();
    QWidget* setupAdvancedSettingsWidget();
    QWidget* setupUnitsSettingsWidget();
    QWidget* setupVeloxProjectSettingsWidget();
    QWidget* setupProtectionSettingsWidget();
    QWidget* setupAirAbsorptionSettingsWidget();
    void loadProjectSettings();
    void setupContentChangedNotifiers();
    void setTemperature(double kelvin);
    void setHumidity(double percent);

    // The feature switches (Advanced features tab).
    bool OnFeatureSwitchClicked(QObject* sender);
    bool setBeamcraft(bool on);
    bool setLevelAvoidance(bool on);
    void handleTiltmarkStateChange();
    void handleMurmoraStateChange();
    void handleAudioNetworkingStateChange();
    void handlePanorionStateChange();
    void handleCustomRiggingStateChange();
    void ApplyFeatures(ProjectSettings& settings);

    // Empty when the password entry may be handed over, else the reason.
    QString ValidatePassword() const;
    void HandOverPassword(ProjectSettings& settings);

    ApplicationExtended_Interface* m_application = nullptr;
    Project_Interface* m_project = nullptr;
    // Carries a new clear-text password to the project information; the
    // validity of its password-active member marks an edited password.
    std::unique_ptr<Q5577::DataModel::ProjectInfoRecord> m_passwordRecord;
    bool m_saveRefused = false;

    Pending<QString> m_name;
    Pending<QString> m_author;
    Pending<QString> m_comments;
    Pending<QDate> m_date;
    Pending<Units::MeasuringUnits> m_measuringUnits;
    Pending<UnitTemperature> m_temperatureUnit;
    Pending<bool> m_beamcraft;
    Pending<bool> m_levelAvoidance;
    Pending<bool> m_tiltmark;
    Pending<bool> m_murmora;
    Pending<bool> m_audioNetworking;
    Pending<bool> m_panorion;
    Pending<bool> m_customRigging;
    Pending<Trevalo::VeloxProjectStartMode> m_veloxStartMode;
    Pending<Trevalo::AmplifierNamingMode> m_amplifierNamingMode;
    Pending<bool> m_airAbsorption;
    Pending<double> m_temperature;
    Pending<double> m_humidity;
    PendingDeletions m_deletions;

    QTabWidget* m_tabs = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_helpButton = nullptr;
    // General
    QLineEdit* m_nameEdit = nullptr;
    QLineEdit* m_authorEdit = nullptr;
    QDateEdit* m_dateEdit = nullptr;
    QPushButton* m_todayButton = nullptr;
    QTextEdit* m_commentsEdit = nullptr;
    // Advanced features
    QPushButton* m_beamcraftSwitch = nullptr;
    QPushButton* m_levelAvoidanceSwitch = nullptr;
    QPushButton* m_tiltmarkSwitch = nullptr;
    QPushButton* m_murmoraSwitch = nullptr;
    QPushButton* m_audioNetworkingSwitch = nullptr;
    QPushButton* m_panorionSwitch = nullptr;
    QPushButton* m_customRiggingSwitch = nullptr;
    QPushButton* m_advancedFeaturesDefault = nullptr;
    // Units
    QRadioButton* m_metricButton = nullptr;
    QRadioButton* m_imperialButton = nullptr;
    QRadioButton* m_celsiusButton = nullptr;
    QRadioButton* m_fahrenheitButton = nullptr;
    QRadioButton* m_kelvinButton = nullptr;
    QPushButton* m_unitsDefault = nullptr;
    // Velox project, in the order of the modes' values
    QRadioButton* m_startModeButtons[3] = {};
    QRadioButton* m_namingButtons[3] = {};
    QPushButton* m_veloxProjectDefault = nullptr;
    // Protection
    QLineEdit* m_passwordEdit = nullptr;
    QLineEdit* m_confirmEdit = nullptr;
    QPushButton* m_protectionSwitch = nullptr;
    // Air absorption
    QPushButton* m_airAbsorptionSwitch = nullptr;
    ComboBox* m_temperatureCombo = nullptr;
    ComboBox* m_humidityCombo = nullptr;
    QPushButton* m_airAbsorptionDefault = nullptr;
};
} // namespace Trevalo
