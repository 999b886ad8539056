#pragma once

#include "Application/Controller/ViewManager.h"

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class MainArrayController;
class PointSourceGroup;
class QPainter;
class SourceGroup_Abstract;
class SubArray;
class TopViewDiagramWidget;

// The frame around the plan view diagram: keeps it in step with the
// project (selection, mechanics and mute changes of the source groups,
// the room settings, a reset, day and night), draws a one-pixel line just
// outside it, passes on the picked points and prints the framed diagram
// with its scale. GUI thread only.
class TopViewWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor DiagramBackgroundColor READ DiagramBackgroundColor WRITE SetDiagramBackgroundColor)
    Q_PROPERTY(QColor DiagramFrameColor READ DiagramFrameColor WRITE SetDiagramFrameColor)
    Q_PROPERTY(QColor ScaleColor READ ScaleColor WRITE SetScaleColor)
    Q_PROPERTY(bool ShowGrid READ ShowGrid WRITE SetShowGrid)
    Q_PROPERTY(bool PrintMode READ PrintMode WRITE SetPrintModeProperty)

public:
    // With a null parent the frame serves only for drawing into a painter.
    TopViewWidget(ApplicationExtended_Interface* app, ViewPropertiesType type, QWidget* parent);

    void SetDiagramColors(bool dayMode);
    void ConnectSignals(MainArrayController* mainArray) const;
    void ConnectSignals(PointSourceGroup* group) const;
    void ConnectSignals(SubArray* subArray) const;
    void ConnectGroupSignals() const;

    void Update();
    void UpdateDiagram();
    void SetGeometry(const QRect& rect);

    QColor DiagramBackgroundColor() const;
    void SetDiagramBackgroundColor(const QColor& color);
    QColor DiagramFrameColor() const;
    void SetDiagramFrameColor(const QColor& color);
    QColor ScaleColor() const;
    void SetScaleColor(const QColor& color);
    bool ShowGrid() const;
    void SetShowGrid(bool show);
    bool PrintMode() const;
    void SetPrintMode(bool on, QPainter* painter);
    void ShowArrivalTimesTestPoint(bool show);
    void SetArrivalTimesTestPointModeEnabled(bool enabled);

    // Paints frame, diagram and scale into target of the painter's device;
    // the caller has switched print mode on.
    void render(QPainter* painter, const QRectF& target);

    TopViewDiagramWidget* GetDiagram() const { return m_diagram; }

signals:
    void mousePressed(const QPointF& point);

public slots:
    void OnDayModeChanged(bool dayMode);
    void OnSourcesSelected();
    void OnRoomSettingsChanged();
    void OnMainArrayMechanicsChanged();
    void OnApplicationReset();
    void OnPointSourceGroupSelectionChanged();
    void OnPointSourceGroupMechanicsChanged();
    void OnSourceGroupMuteChanged();
    void OnSourceGroupAdded(QSharedPointer<SourceGroup_Abstract> sourceGroup);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetPrintModeProperty(bool on);
    void Relayout();

    ApplicationExtended_Interface* m_app = nullptr;
    TopViewDiagramWidget* m_diagram = nullptr;
    QColor m_frameColor;
    QColor m_scaleColor;
};
