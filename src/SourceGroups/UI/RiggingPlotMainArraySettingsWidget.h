#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Controller/Units.h"
#include "ui_RiggingPlotMainArraySettingsWidget.h"

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class MainArrayController;
class Point;

// The rigging panel of the source-group dock for the selected main arrays:
// the first of them is the reference whose values it shows; a field whose
// value differs among the selection carries the different-values mark.
// Its entries edit every selected array, absolutely or by the reference's
// step (relative editing). The pick points and loads are shown for a
// single array only.
class RiggingPlotMainArraySettingsWidget : public QWidget
{
    Q_OBJECT

public:
    RiggingPlotMainArraySettingsWidget(ApplicationExtended_Interface* application, QWidget* parent);
    ~RiggingPlotMainArraySettingsWidget() override;

    void SetMainArrays(const QList<QSharedPointer<MainArrayController>>& mainArrays);
    void SetRelativeEditing(bool relative);

    // The texts of the load cells and of the flying-adapter pick point:
    // "--" where a value does not apply, "invalid" without a valid result.
    // The single pick point is overloaded when it bears no more than the
    // array's weight.
    static bool SinglePickpointOverloaded(double weight, double maxLoadSinglePickpoint);
    static QString LoadText(double kilograms, Units::MeasuringUnits units);
    static QString SingleLoadText(
        double weight, double maxLoadSinglePickpoint, bool compression, bool valid, Units::MeasuringUnits units);
    static QString FlyingAdapterPickpointText(
        bool permitted, bool valid, double hole, double position, Units::MeasuringUnits units);

private slots:
    void on_cbxFrameAngle_currentIndexChanged(int index);
    // A splay typed into the frame-angle box: one the rigging hardware
    // offers is chosen, another is refused and told.
    void OnFrameAngleTyped();
    void on_dsbPositionX_ValueChanged(double value);
    void on_dsbPositionY_ValueChanged(double value);
    void on_dsbFrameAngle_ValueChanged(double value);
    void on_dsbFrameHeightFront_ValueChanged(double value);
    void on_dsbHorizontalAiming_ValueChanged(double value);
    void OnAimingChanged(double degrees);
    void OnBeamcraftEnabledChanged(bool enabled);
    void OnLoudspeakerCountChanged(int count);
    void OnLoudspeakerSeriesChanged();
    void OnLoadLimitsChanged();
    void OnMeasuringUnitsChanged();
    void OnMechanicsChanged();
    void OnMountingChanged(Trevalo::Mounting mounting);
    void OnOriginChanged(const Point& origin);
    void OnPairChanged();
    void OnPickpointsChanged();
    void OnRiggingListChanged();
    void OnStackedRiggingHardwareSplayChanged(double degrees);
    void OnMainArrayReset();

private:
    // The pick points' table's columns as wide as the texts they show: the
    // row heads' column as its longest head, each column of values as its
    // longest value or the longest word of its head, which wraps.
    void FitPickTableColumns();
    void SetReferenceMainArray(const QSharedPointer<MainArrayController>& array);
    void Update();
    void UpdateAiming();
    void UpdateBeamcraftDependingFields();
    void UpdateLoudspeakerCount();
    void UpdateLoudspeakerSeries();
    void UpdateHeightOfLowestEdge();
    void UpdateFrameAngleFields();
    void UpdateOrigin();
    void RecreateStackedRiggingHardwareSplays();
    void UpdateStackedRiggingHardwareSplay(double splay);
    void UpdateDifferentValuesStates();
    void UpdateUiVisibilityAndEnabledStates();
    void UpdatePickpoints();
    void UpdateLoadLimits();
    void UpdateFlyingAdapterPickpoint();
    void UpdateCaptions();
    void UpdateToolTips();

    // The five numeric edits: every selected array gets the entered value
    // (absolute) or its own value moved by the reference's step.
    template <class Read, class Write>
    void EditAll(double value, Read read, Write write, DoubleSpinBox* entry);

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<MainArrayController> m_referenceMainArray;
    QList<QSharedPointer<MainArrayController>> m_mainArrays;
    bool m_relativeEditing = true;
    Ui_riggingPlotMainArraySettingsWidgetClass m_ui;
    bool m_built = false;
};
