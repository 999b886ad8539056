#pragma once

#include "SharedViews/UI/DiagramWidget.h"

#include <QColor>
#include <QRectF>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class MainArrayController;

// The floor space a main array needs, seen from above in model
// coordinates (x to the right, y upwards, metres): the dashed bounds of its
// cabinets in the array's own horizontal frame, the flying frame (of a
// stacked array the first rigging hardware) with its pick points, the
// lowest frame in compression mode, the faces of horizontally mounted
// cabinets and a cart's outrigger boundary.
class RequiredSpaceDiagramWidget : public DiagramWidget
{
    Q_OBJECT

public:
    RequiredSpaceDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent = nullptr);
    ~RequiredSpaceDiagramWidget() override;

    void SetMainArray(QSharedPointer<MainArrayController> mainArray);
    void SetDiagramColors(bool dayMode);

    QColor ForegroundColor() const;
    void SetForegroundColor(const QColor& color);
    QColor ForemostCabinetColor() const;
    void SetForemostCabinetColor(const QColor& color);
    QColor LastCabinetColor() const;
    void SetLastCabinetColor(const QColor& color);
    QColor LastFrameColor() const;
    void SetLastFrameColor(const QColor& color);
    QColor PickpointColor() const;
    void SetPickpointColor(const QColor& color);

public slots:
    void OnDayModeChanged(bool dayMode);

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void DrawGrid();
    void DrawRiggingHardware(const QColor& colour);
    void DrawTopAndBottomSurfaceOfAllCabinets();
    void DrawCabinetBounds();
    void DrawLowermostFrame();
    void DrawCartOutriggersBoundary();

    QSharedPointer<MainArrayController> m_mainArray;
    QColor m_foregroundColor;
    QColor m_foremostCabinetColor;
    QColor m_lastCabinetColor;
    QColor m_lastFrameColor;
    QColor m_pickpointColor;
};
