#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSharedPointer>
#include <QWidget>

class AimingViewDiagramWidget;
class ApplicationExtended_Interface;
class Loudspeaker;
class MainArrayController;
class QPainter;

// The host of the aiming side view: frames the diagram, draws the metre
// scales around it, fits the shown rectangle to the audience sections and
// the cabinets, and prints the pair.
class AimingViewWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor DiagramBackgroundColor READ DiagramBackgroundColor WRITE SetDiagramBackgroundColor)
    Q_PROPERTY(QColor DiagramFrameColor READ DiagramFrameColor WRITE SetDiagramFrameColor)
    Q_PROPERTY(QColor ScaleColor READ ScaleColor WRITE SetScaleColor)
    Q_PROPERTY(bool PrintMode READ PrintMode WRITE SetPrintMode)
    Q_PROPERTY(bool ShowGrid READ ShowGrid WRITE SetShowGrid)

public:
    AimingViewWidget(ApplicationExtended_Interface* application, QWidget* parent);
    ~AimingViewWidget() override;

    void Update();
    void SetDiagramColors(bool dayMode);
    void CalculateLayout();

    void SetMainArray(const QSharedPointer<MainArrayController>& mainArray);
    void SetLoudspeaker(const QSharedPointer<Loudspeaker>& loudspeaker);
    QSharedPointer<Loudspeaker> GetLoudspeaker() const;
    void EnableAimingAngle(bool enable);
    void ShowPhaseResponseTestPoint(bool show);
    void ShowArrays(bool show);

    QColor DiagramBackgroundColor() const;
    void SetDiagramBackgroundColor(const QColor& color);
    QColor DiagramFrameColor() const;
    void SetDiagramFrameColor(const QColor& color);
    QColor ScaleColor() const;
    void SetScaleColor(const QColor& color);
    bool PrintMode() const;
    void SetPrintMode(bool printMode);
    bool ShowGrid() const;
    void SetShowGrid(bool show);

    QRectF GetRect() const { return m_rect; }
    double GetGridX() const { return m_gridX; }
    double GetGridY() const { return m_gridY; }
    AimingViewDiagramWidget* GetDiagram() const { return m_diagram; }

    void render(QPainter* painter, const QRectF& target);

signals:
    void rectChanged(const QRectF& rect);
    void mousePressed(const QPointF& point);

public slots:
    void OnDayModeChanged(bool dayMode);
    void OnApplicationReset();
    void OnMainArrayMechanicsChanged();
    void OnMainArraySelectionChanged();
    void OnMainArrayAimingSectionsChanged();
    void OnLoudspeakerGeometryChanged();
    void OnLoudspeakerSelectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Relayout();
    void HandOnRect();

    ApplicationExtended_Interface* m_application;
    AimingViewDiagramWidget* m_diagram = nullptr;
    QRectF m_rect{-10.0, 0.0, 20.0, 10.0};
    QColor m_frameColor;
    QColor m_scaleColor;
    double m_gridX = 1.0;
    double m_gridY = 1.0;
    QSharedPointer<MainArrayController> m_mainArray;
    QSharedPointer<Loudspeaker> m_loudspeaker;
    bool m_enableAimingAngle = true;
};
