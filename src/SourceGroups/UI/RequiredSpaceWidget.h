/*
 * Declares the widget that frames the required-space diagram. It holds the array shown, the plan
 * range and the scale colours, while cabinet colours, background and grid switch live in the child
 * diagram and are only passed through. A new array, a mechanics change or a resize refreshes the
 * range through the private Relayout.
 */
#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class MainArrayController;
class QPainter;
class RequiredSpaceDiagramWidget;
class SourceGroup_Abstract;

// The host of the required-space plan: follows the first selected source
// group (a main array, or nothing), fits the shown rectangle to the array's
// rigging, cabinets and cart outriggers, draws the metre scales and prints
// the pair.
class RequiredSpaceWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor DiagramBackgroundColor READ DiagramBackgroundColor WRITE SetDiagramBackgroundColor)
    Q_PROPERTY(QColor DiagramFrameColor READ DiagramFrameColor WRITE SetDiagramFrameColor)
    Q_PROPERTY(QColor ScaleColor READ ScaleColor WRITE SetScaleColor)
    Q_PROPERTY(QColor ForemostCabinetColor READ ForemostCabinetColor WRITE SetForemostCabinetColor)
    Q_PROPERTY(QColor LastCabinetColor READ LastCabinetColor WRITE SetLastCabinetColor)
    Q_PROPERTY(QColor LastFrameColor READ LastFrameColor WRITE SetLastFrameColor)
    Q_PROPERTY(bool ShowGrid READ ShowGrid WRITE SetShowGrid)

public:
    RequiredSpaceWidget(ApplicationExtended_Interface* application, QWidget* parent);
    ~RequiredSpaceWidget() override;

    void Update();
    void SetDiagramColors(bool dayMode);
    // Takes any group; one that is not a main array acts like null.
    void SelectSource(QSharedPointer<SourceGroup_Abstract> group);
    void SetMainArray(QSharedPointer<MainArrayController> mainArray);
    // Fills the range and the grid steps but neither passes them to the diagram nor repaints;
    // Update does all of it.
    void CalculateLayout();

    QColor DiagramBackgroundColor() const;
    void SetDiagramBackgroundColor(const QColor& color);
    QColor DiagramFrameColor() const;
    void SetDiagramFrameColor(const QColor& color);
    QColor ScaleColor() const;
    void SetScaleColor(const QColor& color);
    QColor ForemostCabinetColor() const;
    void SetForemostCabinetColor(const QColor& color);
    QColor LastCabinetColor() const;
    void SetLastCabinetColor(const QColor& color);
    QColor LastFrameColor() const;
    void SetLastFrameColor(const QColor& color);
    bool ShowGrid() const;
    void SetShowGrid(bool show);

    // The range after margin and aspect fit, so larger than the array's own extent.
    QRectF GetRect() const { return m_rect; }
    RequiredSpaceDiagramWidget* GetDiagram() const { return m_diagram; }

    // Uses the range of the last layout, which was fitted to the widget's size and not to the
    // target.
    void render(QPainter* painter, const QRectF& target);

public slots:
    void OnDayModeChanged(bool dayMode);
    void OnSourcesSelected(const QList<QSharedPointer<SourceGroup_Abstract>>& selectedSources);
    void OnApplicationReset();
    void OnMechanicsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Relayout();

    ApplicationExtended_Interface* m_application;
    RequiredSpaceDiagramWidget* m_diagram;
    // Empty until the first layout has run.
    QRectF m_rect{0.0, 0.0, 0.0, 0.0};
    QColor m_frameColor;
    QColor m_scaleColor;
    // Grid steps derived from m_rect; they belong to it and change only together with it.
    double m_gridX = 1.0;
    double m_gridY = 1.0;
    // Shared ownership keeps the shown array alive until another one replaces it.
    QSharedPointer<MainArrayController> m_mainArray;
};
