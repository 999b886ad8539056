#pragma once

#include "SharedViews/UI/RiggingDiagramWidget.h"
#include "Utility/Data/Point.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class MainArrayController;
class RiggingHardware;

// The mechanics of the selected main array: the outline of every element
// of its rigging list, the pick points of its top frame, the plumb line
// through its centre of gravity and, in compression mode, the compression
// chain and the grab link. A vertically mounted array is seen from the side
// in its aiming plane (x the distance along the aiming direction, z the
// height), a horizontally mounted one from above, in metres.
class ArrayViewDiagramWidget : public RiggingDiagramWidget
{
    Q_OBJECT

public:
    ArrayViewDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent = nullptr);
    ~ArrayViewDiagramWidget() override;

    void SetDiagramColors(bool dayMode) override;
    QColor SelectionColor() const;
    void SetSelectionColor(const QColor& color);

    // The array transform of the drawing, for the layout as well: a
    // vertically mounted array's point as (distance along the aiming
    // direction, height), a horizontally mounted one's as seen from above.
    static QPointF MapToDiagram(const MainArrayController& mainArray, const Point& point);

protected:
    void paintGL() override;

private:
    void DrawGrid();
    void DrawArray(QSharedPointer<MainArrayController>& mainArray);
    void DrawPickpoints(QSharedPointer<MainArrayController>& mainArray);
    void DrawCenterOfGravity(QSharedPointer<MainArrayController>& mainArray);
    QList<Point> GetSplayPoints(QSharedPointer<QObject> object);
    void DrawSplayPoints(QList<Point>& points, bool compressionMode);
    void ApplyArrayTransform(const MainArrayController& mainArray);

    QColor m_selectionColor;
};
