#pragma once

#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/UI/PendingLayouts.h"

#include <QList>
#include <QSharedPointer>
#include <QWidget>

#include <functional>
#include <memory>

class ApplicationExtended_Interface;
class LoudspeakerTableView;
class PointSourceSettingsWidgetAbsolute;
class PointSourceSettingsWidgetRelative;
class QLineEdit;
class Ui_PointSourceGroupSettingsWidgetClass;
class FoldingRows;

// The settings panel of one or more point-source groups. The first bound
// group is the reference: it supplies every value shown and the value an
// edit starts from, and only its signals are observed; edits go to every
// bound group.
class PointSourceGroupSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    // With a null application the panel stays empty, without a form.
    PointSourceGroupSettingsWidget(ApplicationExtended_Interface* application, QWidget* parent);
    ~PointSourceGroupSettingsWidget() override;

    void SetPointSourceGroups(const QList<QSharedPointer<PointSourceGroup>>& groups);
    QList<QSharedPointer<PointSourceGroup>> GetPointSourceGroups() const;
    void SetConfigurationEditable(bool editable);
    void SetLayoutSectionVisible(bool visible);
    void Reset();

    void Update();
    void UpdateConfigurationIsEditable();
    void UpdateEnabledStates();
    void UpdateCabinetsSectionVisibility();
    void UpdateHFAngleSupport();
    void UpdateTiltAngleSupport();
    void UpdateDifferentValuesStates();
    void UpdateOnPointSourceCompositionChanged();
    void RecreateAmplifierTypes();
    void UpdateAmplifierType();
    void RecreateFunctionGroups(QSharedPointer<PointSourceGroup> group);
    void UpdateFunctionGroup();
    void UpdateFilters();
    void UpdateTopsCpl();
    void InitializeToolTips();
    void UpdateTopSubSection();
    void UpdateLayout();
    void UpdateApplyLayoutButtonAsteriskAndToolTip(bool pending);

signals:
    void AboutToDelete();
    void ScrollToWidget(QWidget* widget, int xmargin, int ymargin);

public slots:
    void OnTableSelectionChanged(QList<quint64> ids);
    void OnApplicationReset();
    void OnMeasuringUnitsChanged();
    void OnPanorionEnabledChanged();
    void OnFunctionGroupsChanged();
    void OnLoudspeakerDescriptorChanged();
    void OnPointSourceGroupLoudspeakerSeriesChanged(QObject* series);
    void OnUpdateNecessary();
    void OnFunctionGroupChanged();
    void OnAmplifierTypeChanged();
    void OnPossibleAmplifierTypesChanged();
    void OnPointSourceGroupSwitchChanged(int switchNumber, int value);

private slots:
    void on_ledNoOfCabinets_editingFinished();
    void on_cbxLoudspeakerSeries_currentIndexChanged(int index);
    void on_pbSymmetricOnOff_StateChanged(Qt::CheckState state);
    void on_ledCpl_editingFinished();
    void on_pbCplDec_clicked();
    void on_pbCplInc_clicked();
    void on_cbxFunctionGroup_currentIndexChanged(int index);
    void on_cbxAmplifierType_currentIndexChanged(int index);
    void on_pbAbsRel_clicked();
    void on_ledEqualSpacingDistance_editingFinished();
    void on_ledAtX_editingFinished();
    void on_ledAtZ_editingFinished();
    void on_ledVerticalAiming_editingFinished();
    void on_cbxRotationAngle_currentIndexChanged(int index);
    void on_pbApplyLayout_clicked();

private:
    QSharedPointer<PointSourceGroup> Reference() const;
    void ConnectReference(const QSharedPointer<PointSourceGroup>& group);
    void DisconnectReference(const QSharedPointer<PointSourceGroup>& group);
    void StepCpl(int step);
    // limit, when given, holds a typed length as the groups will take it;
    // the user is told of a limited value.
    // A rotation typed on the rotation box: a quarter turn within one turn
    // either way selects its entry (-90 is 270°); any other number is
    // refused with why, the pending rotation kept.
    void TakeTypedRotation(const QString& typed);
    void EditLayoutValue(QLineEdit* field, double* pending, int kind, int decimals, bool distance,
        const std::function<double(double)>& limit = {});
    // The layout in the fields held as pending for the groups shown, or
    // dropped where it equals theirs; the button tells which.
    void TakePendingLayout();
    QString LayoutKey() const;
    // The layout's line (x, z) within the venue's bounds.
    Point LayoutLineInBounds(double x, double z) const;
    QString FormatLayoutValue(double value, int kind, int decimals) const;
    int MeasuringUnits() const;
    bool IsPanorionEnabled() const;

    std::unique_ptr<Ui_PointSourceGroupSettingsWidgetClass> m_form;
    FoldingRows* m_rows = nullptr;
    ApplicationExtended_Interface* m_app = nullptr;
    QList<QSharedPointer<PointSourceGroup>> m_pointSourceGroups;
    LoudspeakerTableView* m_loudspeakerTableView = nullptr;
    PointSourceSettingsWidgetAbsolute* m_pointSourceSettingsWidgetAbsolute = nullptr;
    PointSourceSettingsWidgetRelative* m_pointSourceSettingsWidgetRelative = nullptr;
    bool m_isConfigurationEditable = true;
    bool m_isLayoutSectionVisible = true;
    PointSourceGroup::EquallySpacingParameters m_equallySpacingParameters;
    PendingLayouts<PointSourceGroup::EquallySpacingParameters> m_pendingLayouts;
    bool m_hasForm = false;
};
