#pragma once

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/PendingLayouts.h"
#include "Utility/Controller/Units.h"
#include "Utility/UI/InputRefusal.h"

#include <QList>
#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class LineEdit;
class LoudspeakerTableView;
class QLineEdit;
class ProjectSettings;
class SourceGroup_Abstract;
class SubArrayLoudspeakerSettingsWidgetAbsolute;
class SubArrayLoudspeakerSettingsWidgetRelative;
class Ui_CSubArraySettingsWidgetClass;

// The settings panel of one SUB array: series, positions, symmetry,
// amplifier, the equally spaced layout (held here until "Apply layout"),
// delays, filters, function group and the cabinet table with the editors
// of the selected positions. The panel for several SUB arrays derives from
// it and overrides the virtual updates and edits.
class SubArraySettingsWidget : public QWidget
{
    Q_OBJECT

public:
    // With a null application only the form is built.
    SubArraySettingsWidget(ApplicationExtended_Interface* app, QWidget* parent);
    ~SubArraySettingsWidget() override;

    void SetSubArray(QSharedPointer<SubArray> subArray);
    QSharedPointer<SubArray> GetSubArray() const { return m_subArray; }
    void SetConfigurationEditable(bool editable);
    void Reset();

    virtual void Update();
    virtual void UpdateFilters();
    virtual void UpdateConfigurationIsEditable();
    virtual void UpdateNoOfPositions();

    void UpdateLayout();
    void UpdateLoudspeakerSeries();
    void UpdateSymmetric();
    void UpdateRelativeDelay();
    void RecreateAmplifierTypes(const QStringList& types);
    void UpdateAmplifierType();
    void RecreateFunctionGroups();
    void UpdateFunctionGroup();
    void UpdateFunctionGroupEnabledState();
    void UpdateEnableStates();
    void RefreshTableView();
    void UpdateApplyLayoutButtonAsteriskAndToolTip(bool pending);

signals:
    void ScrollToWidget(QWidget* widget, int xmargin, int ymargin);

protected slots:
    virtual void on_cbxAmplifierType_currentIndexChanged(int index);
    virtual void on_cbxLoudspeakerSeries_currentIndexChanged(int index);
    virtual void on_cbxHipHop_currentIndexChanged(int index);
    virtual void on_cbxFunctionGroup_currentIndexChanged(int index);
    virtual void on_ledDelayRelative_editingFinished();
    virtual void on_ledDistanceX_editingFinished();
    virtual void on_ledDistanceZ_editingFinished();
    virtual void on_ledVerticalAiming_editingFinished();
    virtual void on_ledEqualSpacingDistance_editingFinished();
    virtual void on_ledNoOfPositions_editingFinished();
    virtual void on_ledDispersionAngle_editingFinished();
    void on_pbAbsRel_clicked();
    void on_pbAlternateDispersion_toggled(bool checked);
    virtual void on_pbApplyCabinetLayout_clicked();
    virtual void on_pbApplyDelays_clicked();
    virtual void on_pbDelayRelativeDec_clicked();
    virtual void on_pbDelayRelativeInc_clicked();
    void on_pbSW1_toggled(bool checked);
    virtual void on_pbSymmetricOnOff_StateChanged(Qt::CheckState state);
    void on_pbResetAll_clicked();
    void on_pbResetLevelAndDelays_clicked();
    void OnApplicationReset();
    void OnMeasuringUnitsChanged();
    void OnSelectedViewChanged(ApplicationExtended_Interface::ViewType view);
    void OnPanorionEnabledChanged();
    void OnSubArrayAmplifierTypeChanged();
    void OnSubArrayLoudspeakerCountChanged();
    void OnSubArrayLoudspeakerDescriptorChanged();
    void OnSubArrayLoudspeakerSeriesChanged();
    void OnSubArrayDelayChanged();
    void OnSubArrayNominalDispersionAngleChanged();
    void OnSubArrayOriginChanged();
    void OnSubArrayVerticalAngleChanged();
    void OnSubArrayReset();
    void OnSubArraySwitchChanged();
    void OnSubArraySymmetricChanged();
    void OnTableSelectionChanged(QList<quint64> selectedIds);
    void OnSourceGroupRemoved(QSharedPointer<SourceGroup_Abstract> sourceGroup);
    void OnPossibleAmplifierTypesChanged();
    void OnFunctionGroupChanged();
    void OnFunctionGroupsChanged();

protected:
    // The project's measuring units now (metric without a project).
    Units::MeasuringUnits MeasuringUnits() const;
    ProjectSettings* Settings() const;
    QString Format(double value, Units::Unit unit, int decimals) const;
    // The text as a value of the unit's kind; *ok false when no number.
    double Parse(const QString& text, Units::Unit unit, bool* ok) const;
    // After the field shows its kept value: says why a typed text was
    // refused; given what the field shows of the sub array's value (Format
    // with those decimals), also a value the sub array limited.
    void TellIfRefused(const QWidget* field, const QString& typed, Units::Unit unit, bool taken,
        const QString& shown = QString(), int decimals = 0,
        InputRefusal::Limit limit = InputRefusal::Limit::FieldRange) const;
    // Shows a text without running the field's edit slot.
    static void ShowText(QLineEdit* field, const QString& text);
    static bool IsDescriptor(QObject* object);
    static bool IsSeries(QObject* object);
    // The step of the delay buttons in seconds: coarse while Ctrl is held.
    static double DelayStep();

    // The generated form stays private to the library.
    std::unique_ptr<Ui_CSubArraySettingsWidgetClass> m_ui;
    ApplicationExtended_Interface* m_app = nullptr;
    QSharedPointer<SubArray> m_subArray;
    LoudspeakerTableView* m_loudspeakerTableView = nullptr;
    bool m_configurationEditable = true;
    SubArrayLoudspeakerSettingsWidgetAbsolute* m_loudspeakerSettingsWidgetAbsolute = nullptr;
    SubArrayLoudspeakerSettingsWidgetRelative* m_loudspeakerSettingsWidgetRelative = nullptr;
    SubArray::EquallySpacingParameters m_equallySpacingParameters;
    // Layouts typed and not applied yet, per SUB array (or arrays edited
    // together: LayoutKey).
    PendingLayouts<SubArray::EquallySpacingParameters> m_pendingLayouts;
    virtual QString LayoutKey() const;
    // The layout in the fields held as pending, or dropped where it equals
    // the array's; the button tells which.
    void TakePendingLayout();

private:
    // Lays the fields under each other where the dock is narrow.
    void FoldRows();
    void FillLoudspeakerSeriesComboBox();
    void InitializeToolTips();
    void ConnectSubArray(SubArray* subArray, bool connectIt);
    bool IsPanorionEnabled() const;
    // Every cabinet of the array, stacked ones included; 0 without one.
    int CabinetCount() const;
    // The typed length, limited as the array will take it, becomes the
    // pending value; the user is told of a limited or unreadable entry.
    void EditEqualSpacingValue(QLineEdit* field, double* pending, const std::function<double(double)>& limit);
};
