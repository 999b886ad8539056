/*
 * Declares a widget that shares one layout, a rectangle and two grid steps, between its own scales
 * and a child diagram. The public slots and Update() lead to the private Relayout(), while the
 * colour and option accessors keep their values here, in the diagram, or in both.
 */
#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class ArrayViewDiagramWidget;
class MainArrayController;
class QPainter;
class SourceGroup_Abstract;

// The host of the array view: frames the diagram of the selected main
// array, fits the shown rectangle to its rigging outlines and prints the
// pair. It follows the selection of source groups by itself.
class ArrayViewWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor DiagramBackgroundColor READ DiagramBackgroundColor WRITE SetDiagramBackgroundColor)
    Q_PROPERTY(QColor DiagramFrameColor READ DiagramFrameColor WRITE SetDiagramFrameColor)
    Q_PROPERTY(QColor ScaleColor READ ScaleColor WRITE SetScaleColor)
    Q_PROPERTY(QColor PickpointColor READ PickpointColor WRITE SetPickpointColor)
    Q_PROPERTY(QColor SelectionColor READ SelectionColor WRITE SetSelectionColor)
    Q_PROPERTY(bool ShowGrid READ ShowGrid WRITE SetShowGrid)

public:
    ArrayViewWidget(ApplicationExtended_Interface* application, QWidget* parent);
    ~ArrayViewWidget() override;

    // For callers that changed something no connected signal reports: it computes the layout again
    // and repaints.
    void Update();
    // May be called repeatedly for one array, and does nothing on null.
    void ConnectSignals(MainArrayController* mainArray) const;
    void SetDiagramColors(bool dayMode);
    // Fills the layout members alone; a caller that wants the diagram to follow uses Update()
    // instead.
    void CalculateLayout();

    QColor DiagramBackgroundColor() const;
    void SetDiagramBackgroundColor(const QColor& color);
    QColor DiagramFrameColor() const;
    void SetDiagramFrameColor(const QColor& color);
    QColor ScaleColor() const;
    void SetScaleColor(const QColor& color);
    QColor PickpointColor() const;
    void SetPickpointColor(const QColor& color);
    QColor CenterOfGravityColor() const;
    void SetCenterOfGravityColor(const QColor& color);
    QColor SelectionColor() const;
    void SetSelectionColor(const QColor& color);
    QColor GetGrabLinkColor() const;
    void SetGrabLinkColor(const QColor& color);
    bool ShowGrid() const;
    void SetShowGrid(bool show);
    void SetCompressedModeSetup(bool on);
    bool GetCompressedModeSetup() const;

    // These return the values of the last layout; before the first one they are a zero rectangle
    // and steps of 1.
    QRectF GetRect() const { return m_rect; }
    double GetGridX() const { return m_gridX; }
    double GetGridY() const { return m_gridY; }
    ArrayViewDiagramWidget* GetDiagram() const { return m_diagram; }

    // Does nothing without a painter.
    void render(QPainter* painter, const QRectF& target);

public slots:
    void OnDayModeChanged(bool dayMode);
    void OnMainArrayAdded(const QSharedPointer<MainArrayController>& pMainArray);
    void OnMainArrayChanged();
    void OnApplicationReset();
    void OnSourcesSelected();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The one place where the diagram receives the rectangle and the grid steps.
    void Relayout();

    // Not owned, and may be null: the code checks it before it asks for the project or the
    // preferences.
    ApplicationExtended_Interface* m_application;
    // Owned through the Qt parent relation, so the destructor does not delete it.
    ArrayViewDiagramWidget* m_diagram;
    // In the diagram's coordinates, as produced by ArrayViewDiagramWidget::MapToDiagram(), not in
    // pixels.
    QRectF m_rect{0.0, 0.0, 0.0, 0.0};
    QColor m_frameColor;
    QColor m_scaleColor;
    double m_gridX = 1.0;
    double m_gridY = 1.0;
    // Mirrored in the diagram; SetCompressedModeSetup() keeps the two equal.
    bool m_compressedModeSetup = false;
};
