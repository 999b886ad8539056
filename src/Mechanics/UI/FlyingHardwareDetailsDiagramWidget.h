#pragma once

#include "SharedViews/UI/RiggingDiagramWidget.h"
#include "Utility/Data/Point.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class Loudspeaker;
class MainArrayController;
class RiggingHardware;

// A close-up of the rigging element that carries the selected main array,
// always in side view in its aiming plane (x the distance along the aiming
// direction, z the height, metres): the element with its pick-point holes,
// the flying frame's pick points, the cabinet mounted to the element, the
// centre-of-gravity line and, in compression mode, chain and grab link.
class FlyingHardwareDetailsDiagramWidget : public RiggingDiagramWidget
{
    Q_OBJECT

public:
    FlyingHardwareDetailsDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent = nullptr);
    ~FlyingHardwareDetailsDiagramWidget() override;

    void SetDiagramColors(bool dayMode) override;
    QColor GetLoudspeakerColor() const;
    void SetLoudspeakerColor(const QColor& color);

    // The element the view is about; usedWhenStacked tells for a stacked
    // array whether its arrangement really holds it (callers set it false
    // first).
    RiggingHardware* FindRelevantRiggingHardware(
        QSharedPointer<MainArrayController>& mainArray, bool stacked, bool& usedWhenStacked) const;
    Loudspeaker* GetLoudspeakerMountedToRiggingHardware(QSharedPointer<MainArrayController> mainArray);

protected:
    void paintGL() override;

private:
    void DrawGrid();
    void DrawArray(QSharedPointer<MainArrayController>& mainArray, bool stacked);
    void DrawRiggingHardware(QSharedPointer<MainArrayController>& mainArray, bool stacked);
    void DrawLoudspeaker(QSharedPointer<MainArrayController>& mainArray);
    void DrawPickpoints(QSharedPointer<MainArrayController>& mainArray);
    void DrawCenterOfGravity(QSharedPointer<MainArrayController>& mainArray);
    void DrawFlyingHardwarePoints(QList<Point> points);
    void DrawFlyingHardwarePinHoles(RiggingHardware* hardware, bool stacked);

    QColor m_loudspeakerColor;
};
