#pragma once

#include "SourceGroups/UI/MainArraySettingsWidget.h"

#include <QList>
#include <QMetaObject>
#include <QSharedPointer>

#include <functional>

class ApplicationExtended_Interface;
class DoubleSpinBox;
class MainArrayController;

// The settings panel of several main arrays at once. The first array of the
// list is the one the inherited panel binds, so every field shows its
// value; a field whose value differs in another array carries the
// different-values mark. An edit goes to every array, as the value typed
// (absolute editing) or as the same step from each array's own value
// (relative editing). The cabinet area, the TOPs and SUBs sections and the
// driver-position row never show.
class MainArraySettingsWidgetMany : public MainArraySettingsWidget
{
    Q_OBJECT

public:
    MainArraySettingsWidgetMany(ApplicationExtended_Interface* application, QWidget* parent = nullptr);
    ~MainArraySettingsWidgetMany() override;

    // An empty list shows none.
    void SetMainArrays(const QList<QSharedPointer<MainArrayController>>& mainArrays);
    QList<QSharedPointer<MainArrayController>> GetMainArrays() const;
    void SetRelativeEditing(bool relative);
    bool IsRelativeEditing() const;
    // True when at least one array has Beamcraft on.
    bool IsBeamcraftEnabled() const;

protected:
    void Update(bool force) override;
    void UpdateEnabledStates() override;
    bool IsEnableQhAllowed() override;
    void UpdateLoudspeakers() override;
    void UpdateLoudspeakerCount() override;
    void UpdateDriverPosition() override;
    void UpdateGeometry() override;
    void UpdateConfigurationIsEditable() override;
    void UpdateTopSubSection() override;

protected slots:
    void on_dsbDelay_Activated(double value) override;
    void on_pbPaired_StateChanged(Qt::CheckState state) override;
    void on_cbxVerticalAiming_activated(int index) override;
    void on_dsbVerticalAiming_Activated(double value) override;
    void on_edNumberOfCabinets_editingFinished() override;
    void on_cbxMounting_activated(int index) override;
    void on_dsbPositionX_Activated(double value) override;
    void on_dsbPositionY_Activated(double value) override;
    void on_dsbPositionZ_Activated(double value) override;
    void on_dsbHorizontalAiming_Activated(double value) override;
    void on_cbxLoudspeakerSeries_activated(int index) override;
    void on_pbBeamcraftEnable_StateChanged(Qt::CheckState state) override;
    void on_cbxBeamcraftSlots_activated(int index) override;
    void on_cbxBeamcraftSlots_currentIndexChanged(int index) override;
    void on_pbCompressionModeEnable_Clicked(Qt::CheckState state) override;
    void on_cbxCompressionHoist_activated(int index) override;
    void on_cbxLoadBeamPosition_activated(int index) override;
    void on_cbxFunctionGroup_activated(int index) override;
    void OnBeamcraftSlotNumberChanged(int slotNumber) override;
    void on_cbxAmplifierType_activated(int index) const override;
    void ApplyContourCpl(DoubleSpinBox* field, int switchNumber, double dB, bool low) override;

private slots:
    void OnAmplifierTypeChanged();
    void OnLoudspeakerSeriesChanged();
    void OnCompressionHoistChanged();
    void OnCompressionModeStateChanged();
    void OnDelayChanged();
    void OnFunctionGroupChanged();
    void OnHorizontalAngleChanged();
    void OnLoadBeamChanged();
    void OnMountingChanged();
    void OnNumberOfCabinetsChanged();
    void OnOriginChanged();
    void OnPairChanged();
    void OnVerticalAngleChanged();

private:
    using Array = QSharedPointer<MainArrayController>;
    using ReadValue = std::function<double(const MainArrayController&)>;
    using WriteValue = std::function<void(MainArrayController&, double)>;

    void UpdateDifferentValuesIconsOrigin();
    void UpdateDifferentValuesIconVerticalAngles();
    void UpdateDifferentValuesIconHorizontalAngle();
    void UpdateDifferentValuesIconDelay();
    void UpdateDifferentValuesIconNumberOfCabinets();
    void UpdateDifferentValuesIconPair();
    void UpdateDifferentValuesIconLoudspeakerSeries();
    void UpdateDifferentValuesIconMounting();
    void UpdateDifferentValuesIconFunctionGroup();
    void UpdateDifferentValuesIconAmplifierType();
    void UpdateDifferentValuesIconCompressionModeState();
    void UpdateDifferentValuesIconCompressionHoist();
    void UpdateDifferentValuesIconLoadBeam();
    void UpdateDisabedStatesOfVerticalAiming();
    void UpdateDisabledStatesOfGuiControls() const;
    void UpdateStateBeamcraftEnableButton();
    void UpdateStateQhSlotSelectionComboBox();
    void RefreshDifferentValues();
    void ConnectArrays();
    void DisconnectArrays();

    // True when a further array's value differs from the first array's by
    // the tolerance or more.
    bool Differs(const ReadValue& read, double tolerance) const;
    // The shared rule of the six spin boxes: the value typed, or in
    // relative editing the first array's step from its own value, to every
    // array; limit adjusts an array's new value before it is compared.
    void WriteToEveryArray(DoubleSpinBox* box, double value, const ReadValue& read, const WriteValue& write,
        const std::function<double(const MainArrayController&, double)>& limit = {});
    // Why the places and aiming of the selection do not step.
    QString BeamcraftKeepsPlaces() const;
    // True when the array takes compression and load-beam settings.
    static bool Qualifies(const MainArrayController& array);

    ApplicationExtended_Interface* m_service = nullptr;
    QList<Array> m_mainArrays;
    bool m_relativeEditing = true;
    QList<QMetaObject::Connection> m_arrayConnections;
};
