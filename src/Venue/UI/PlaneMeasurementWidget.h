#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/MeasurementUnits.h"

#include <QList>
#include <QWidget>

class ApplicationExtended_Interface;
class QUndoStack;
class Ui_PlaneMeasurementWidget;
class VenueManager;

// The "Measurements - Plane" tab of the venue page: an instrument on the
// venue's x axis at a height, distance and elevation angle read to the
// front and the back edge of an elevated plane, and the widths of the two
// edges, give a quadrangular plane symmetric about the x axis. The readings
// live in the tab only (metres and degrees), shown in the project's units.
class PlaneMeasurementWidget : public QWidget
{
    Q_OBJECT

public:
    struct CalculationParams
    {
        double instrumentX = 0.0;
        double instrumentHeight = 0.0;
        double frontWidth = 0.0;
        double backWidth = 0.0;
        double frontDistance = 0.0;
        double backDistance = 0.0;
        double frontAngle = 0.0;
        double backAngle = 0.0;
    };
    // The field whose measurement the how-to drawing shows.
    enum FocusedElement : int
    {
        FocusedNone = 0,
        FocusedInstrumentPosition = 1,
        FocusedInstrumentHeight = 2,
        FocusedFrontEdge = 3,
        FocusedBackEdge = 4
    };

    PlaneMeasurementWidget(ApplicationExtended_Interface* application, QUndoStack& undoStack, QWidget* parent);
    ~PlaneMeasurementWidget() override;

    void SetVenueManager(VenueManager* venueManager);
    void SetContentVisible(bool visible);

    static void ClearParams(CalculationParams& params);
    // The corners front left, back left, back right, front right (the order
    // the plane's creation takes), always computed. False when the readings
    // give no plane (a negative width or distance, both widths 0, or both
    // edges at the same place); then *reason, when given, says which
    // reading is at fault.
    static bool CalcPlaneParams(const CalculationParams& params, QList<Point>& points, QString* reason = nullptr);

    CalculationParams GetParams() const;
    void UpdateParameters();
    void PreviewResults();
    int GetFocusedElement() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void OnResetNeeded();
    void OnMeasuringUnitsChanged();
    void on_edtPlaneX_editingFinished();
    void on_edtPlaneHeight_editingFinished();
    void on_edtPlaneFrontWidth_editingFinished();
    void on_edtPlaneBackWidth_editingFinished();
    void on_edtPlaneFrontDistance_editingFinished();
    void on_edtPlaneBackDistance_editingFinished();
    void on_edtPlaneFrontAngle_editingFinished();
    void on_edtPlaneBackAngle_editingFinished();
    void on_btnCreatePlane_clicked();

private:
    void TakeReading(const char* field, double& reading, MeasurementUnits::Reading kind);
    void PushPlaneCreation(const QList<Point>& points);

    ApplicationExtended_Interface* m_app = nullptr;
    QUndoStack& m_undoStack;
    Ui_PlaneMeasurementWidget* m_ui = nullptr;
    VenueManager* m_venueManager = nullptr;
    CalculationParams m_params;
};
