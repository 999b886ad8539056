#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/MeasurementHowToWidget.h"

#include <QWidget>

class ApplicationExtended_Interface;
class QUndoStack;
class Ui_ArenaMeasurementWidget;
class VenueManager;

// The "Measurements - Arena" tab of the venue page: slant distances and
// elevation angles read from an instrument at the arena centre (the venue
// origin in plan) and from a second position on the x axis to the lower
// and the upper edge of the seating bowl give one, two or four
// superelliptic planes around the origin, the lower edge as their inner
// edge and the upper edge as their outer edge. The readings live in the tab
// only, in metres and degrees, 0 for a reading never entered.
class ArenaMeasurementWidget : public QWidget
{
    Q_OBJECT

public:
    struct CalculationParams
    {
        double PosCenterX = 0.0;
        double PosCenterY = 0.0;
        double PosCenterZ = 0.0;
        double OffsetPosX = 0.0;
        double OffsetPosY = 0.0;
        double OffsetPosZ = 0.0;
        double Edge0Distance = 0.0;
        double Edge0Angle = 0.0;
        double Edge90Distance = 0.0;
        double Edge90Angle = 0.0;
        double MidPoint1Distance = 0.0;
        double MidPoint1Angle = 0.0;
        double MidPoint2Distance = 0.0;
        double MidPoint2Angle = 0.0;
    };
    // Why the readings of an edge give no superellipse.
    enum FitFailure : int
    {
        FitSucceeded = 0,
        // The off-centre position lies at the centre (or was not entered).
        FitNoOffCenterPosition,
        // The 0° or the 90° reading puts the edge at the centre in plan.
        FitNoMainAxis,
        FitNoMinorAxis,
        // The two mid-point readings cannot meet in one point.
        FitMidPointUnreachable
    };

    ArenaMeasurementWidget(ApplicationExtended_Interface* application, QUndoStack& undoStack, QWidget* parent);
    ~ArenaMeasurementWidget() override;

    void SetVenueManager(VenueManager* venueManager);
    void SetContentVisible(bool visible);
    MeasurementHowToWidget::MeasurementElement GetFocusedElement() const;

    // Fits one edge: centre (0, 0, 0), the semi-axes a (x) and b (y), the
    // exponent n (2.0 to 19.9 in steps of 0.1, the smallest of equally
    // good ones) and the edge height z, metres. False when the edge cannot
    // be fitted; n is then not written, and *failure (when given) says why.
    static bool CalcSuperEllipseParams(const CalculationParams& params, Point& center, double& a, double& b, double& n,
        double& z, FitFailure* failure = nullptr);
    // The mid point in plan (metres) from its horizontal distances to the
    // centre and to the off-centre position; false when they cannot meet.
    static bool CalcMidPoint(const CalculationParams& params, double& x, double& y);
    static void ClearParams(CalculationParams& params);

    CalculationParams GetLowerEdgeParams() const;
    CalculationParams GetUpperEdgeParams() const;
    void UpdateParameters();

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void OnResetNeeded();
    void OnMeasuringUnitsChanged();
    void on_btnCreatePlane_clicked();
    void on_edtPosCenterX_editingFinished();
    void on_edtPosCenterY_editingFinished();
    void on_edtPosCenterZ_editingFinished();
    void on_edtLowerEdge0Angle_editingFinished();
    void on_edtLowerEdge0Distance_editingFinished();
    void on_edtLowerEdge90Angle_editingFinished();
    void on_edtLowerEdge90Distance_editingFinished();
    void on_edtLowerEdgeMidPoint1Angle_editingFinished();
    void on_edtLowerEdgeMidPoint1Distance_editingFinished();
    void on_edtLowerEdgeOffsetPosX_editingFinished();
    void on_edtLowerEdgeOffsetPosY_editingFinished();
    void on_edtLowerEdgeOffsetPosZ_editingFinished();
    void on_edtLowerEdgeMidPoint2Angle_editingFinished();
    void on_edtLowerEdgeMidPoint2Distance_editingFinished();
    void on_edtUpperEdge0Angle_editingFinished();
    void on_edtUpperEdge0Distance_editingFinished();
    void on_edtUpperEdge90Angle_editingFinished();
    void on_edtUpperEdge90Distance_editingFinished();
    void on_edtUpperEdgeMidPoint1Angle_editingFinished();
    void on_edtUpperEdgeMidPoint1Distance_editingFinished();
    void on_edtUpperEdgeOffsetPosX_editingFinished();
    void on_edtUpperEdgeOffsetPosY_editingFinished();
    void on_edtUpperEdgeOffsetPosZ_editingFinished();
    void on_edtUpperEdgeMidPoint2Angle_editingFinished();
    void on_edtUpperEdgeMidPoint2Distance_editingFinished();

private:
    struct Field;
    static const QList<Field>& Fields();
    void TakeReading(const char* name);
    // The planes of one click as one undo step; each segment from start
    // over span degrees.
    void PushPlanesCreation(const Point& center, int segments, double innerA, double innerB, double innerN,
        double innerZ, double outerA, double outerB, double outerN, double outerZ);

    ApplicationExtended_Interface* m_app = nullptr;
    QUndoStack& m_undoStack;
    Ui_ArenaMeasurementWidget* m_ui = nullptr;
    VenueManager* m_venueManager = nullptr;
    CalculationParams LowerEdgeParams;
    CalculationParams UpperEdgeParams;
};
