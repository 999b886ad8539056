#pragma once

#include <QColor>
#include <QRectF>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class MainArrayController;
class QPainter;
class SubArray;
class SubArrayTopViewDiagramWidget;

// The frame around the SUB-array plan view with its SPL mapping: keeps
// the diagram inset with a one-pixel line around it, hands it the SUB
// array, the main array for dispersion, print mode, auto size and
// background, follows day and night, the SUB array's geometry and the
// room settings, passes on the highest SPL and prints frame, diagram and
// scale. GUI thread only.
class SubArrayTopViewWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor diagramBackgroundColor READ GetDiagramBackgroundColor WRITE SetDiagramBackgroundColor)
    Q_PROPERTY(QColor diagramFrameColor READ GetDiagramFrameColor WRITE SetDiagramFrameColor)
    Q_PROPERTY(QColor scaleColor READ GetScaleColor WRITE SetScaleColor)
    Q_PROPERTY(bool autoSize READ GetAutoSize WRITE SetAutoSize)

public:
    SubArrayTopViewWidget(ApplicationExtended_Interface* app, QWidget* parent);

    void SetSubArray(QSharedPointer<SubArray> subArray);
    void SetMainArrayForDispersion(QSharedPointer<MainArrayController> mainArray);
    QSharedPointer<MainArrayController> GetMainArrayForDispersion() const;
    void SetPrintMode(bool on, QPainter* painter);
    bool GetPrintMode() const;
    void SetAutoSize(bool autoSize);
    bool GetAutoSize() const;
    void SetDiagramBackgroundColor(QColor const& color);
    QColor GetDiagramBackgroundColor() const;
    void SetDiagramFrameColor(QColor const& color);
    QColor GetDiagramFrameColor() const;
    void SetScaleColor(QColor const& color);
    QColor GetScaleColor() const;
    void SetDiagramColors(bool dayMode);

    void AdjustDiagramSize();
    void UpdateLayout();
    void Update();
    void Render(QPainter* painter, QRectF const& rect);

    SubArrayTopViewDiagramWidget* GetDiagram() const { return m_diagram; }

signals:
    void HighestSplChanged(double spl);

public slots:
    void OnDayModeChanged(bool dayMode);
    void OnSubArrayGeometryChanged();
    void OnRoomSettingsChanged();
    void OnSourceGroupSelectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ApplicationExtended_Interface* m_app = nullptr;
    SubArrayTopViewDiagramWidget* m_diagram = nullptr;
    QColor m_frameColor;
    QColor m_scaleColor;
    QSharedPointer<SubArray> m_subArray;
};
