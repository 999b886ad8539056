#pragma once

#include "Mechanics/Data/MainArray_Interface.h"
#include "SharedViews/UI/DiagramWidget.h"

#include <QColor>
#include <QSharedPointer>

class MainArrayController;
class RiggingHardware;

// What the array view and the flying-hardware details share: the colours
// of outlines, pick points, centre of gravity and grab link (by day and by
// night), the compressed-mode set-up switch that chooses the zero-degrees
// rigging list, the side-view transform of an array (x the distance along
// its aiming direction, z the height) and the compression layers.
class RiggingDiagramWidget : public DiagramWidget
{
    Q_OBJECT

public:
    virtual void SetDiagramColors(bool dayMode);
    void SetCompressedModeSetup(bool on);
    bool GetCompressedModeSetup() const;

    QColor ForegroundColor() const;
    void SetForegroundColor(const QColor& color);
    QColor PickpointColor() const;
    void SetPickpointColor(const QColor& color);
    QColor CenterOfGravityColor() const;
    void SetCenterOfGravityColor(const QColor& color);
    QColor GetGrabLinkColor() const;
    void SetGrabLinkColor(const QColor& color);

public slots:
    void OnDayModeChanged(bool dayMode);

protected:
    RiggingDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent);

    MainArray_Interface::RiggingList ChosenList() const;
    // Under the current model-view matrix: venue points in the array's
    // vertical aiming plane.
    static void ApplySideTransform(const MainArrayController& mainArray);
    void DrawCompressionChain(RiggingHardware* top, RiggingHardware* bottom);
    void DrawGrabLink(QSharedPointer<MainArrayController>& mainArray);
    // The plumb line from the centre of gravity to the origin's height
    // raised by above, two pen widths wide.
    void DrawPlumbLine(const MainArrayController& mainArray, double above);

    QColor m_foregroundColor;
    QColor m_pickpointColor;
    QColor m_centerOfGravityColor;
    QColor m_grabLinkColor;
    bool m_compressedModeSetup = false;
};
