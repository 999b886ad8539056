#pragma once

#include "SourceGroups/UI/SubArraySettingsWidget.h"

#include <QList>
#include <QSharedPointer>

// The panel for several SUB arrays at once. It shows the first array (the
// reference) through the one-array panel, marks each control whose value
// differs across the selection, and carries every edit to every selected
// array. The filter row, the cabinet section and the per-position editors
// belong to one array and stay hidden.
class SubArraySettingsWidgetMany : public SubArraySettingsWidget
{
    Q_OBJECT

public:
    SubArraySettingsWidgetMany(ApplicationExtended_Interface* app, QWidget* parent);
    ~SubArraySettingsWidgetMany() override;

    void SetSubArrays(QList<QSharedPointer<SubArray>> subArrays);
    QList<QSharedPointer<SubArray>> GetSubArrays() const { return m_subArrays; }
    void SetRelativeEditing(bool relative);

    void Update() override;
    void UpdateFilters() override;
    void UpdateConfigurationIsEditable() override;
    void UpdateNoOfPositions() override;

    void UpdateDifferentValuesIconsOrigin();
    void UpdateDifferentValuesIconLoudspeakerSeries();
    void UpdateDifferentValuesIconNumberOfCabinets();
    void UpdateDifferentValuesSymmetry();
    void UpdateDifferentValuesIconDelay();
    void UpdateDifferentValuesIconsSpacingDistance();
    void UpdateDifferentValuesIconsNominalDispersionAngle();
    void UpdateDifferentValuesIconsAmplifier();
    void RecreateAmplifierTypes();
    void UpdateDisabledStatesOfGuiControls();

protected slots:
    void OnNominalDispersionAngleChanged();
    void OnDelayChanged();
    void OnOriginChanged();
    void OnSymmetricChanged();
    void OnLoudspeakerCountChanged();
    void OnLoudspeakerSeriesChanged();
    void OnSourceGroupRemoved(QSharedPointer<SourceGroup_Abstract> sourceGroup);

    void on_cbxLoudspeakerSeries_currentIndexChanged(int index) override;
    void on_ledNoOfPositions_editingFinished() override;
    void on_pbSymmetricOnOff_StateChanged(Qt::CheckState state) override;
    void on_ledEqualSpacingDistance_editingFinished() override;
    void on_ledDistanceX_editingFinished() override;
    void on_pbApplyCabinetLayout_clicked() override;
    void on_ledDistanceZ_editingFinished() override;
    void on_ledVerticalAiming_editingFinished() override;
    void on_pbDelayRelativeInc_clicked() override;
    void on_pbDelayRelativeDec_clicked() override;
    void on_ledDelayRelative_editingFinished() override;
    void on_pbApplyDelays_clicked() override;
    void on_ledDispersionAngle_editingFinished() override;
    void on_cbxAmplifierType_currentIndexChanged(int index) override;

private:
    QString LayoutKey() const override;
    // The arrays of the selection up to the first empty entry.
    QList<SubArray*> Arrays() const;
    void StepDelays(double step);
    void ConnectArray(SubArray* array, bool connectIt);

    ApplicationExtended_Interface* m_application = nullptr;
    QList<QSharedPointer<SubArray>> m_subArrays;
    bool m_relativeEditing = true;
};
