#pragma once

#include "Utility/Data/Point.h"
#include "Utility/UI/OpenGLWidget.h"

#include <QColor>
#include <QPoint>
#include <QSharedPointer>
#include <QString>
#include <QVector3D>

class ApplicationExtended_Interface;
class Loudspeaker;

// The directivity ("balloon") of one cabinet at one frequency: a surface
// whose distance from the centre and colour grow with the level radiated
// in each direction, relative to the cabinet's highest level, inside a
// wire sphere of angle lines. Diagram units: the grid sphere has radius
// 40, the shorter side of the widget spans 100 units at zoom factor 1;
// the cabinet's main axis is +x. Turned with the mouse, zoomed with the
// wheel, reset with a double click. GUI thread only.
class PointSourceBalloonDiagramWidget : public OpenGLWidget
{
    Q_OBJECT

public:
    PointSourceBalloonDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent);
    ~PointSourceBalloonDiagramWidget() override;

    // Null shows the empty grid.
    void SetLoudspeaker(const QSharedPointer<Loudspeaker>& loudspeaker);
    // Hz; zero or negative (a broadband signal) draws no surface.
    void SetFrequency(double frequency);
    double GetFrequency() const { return m_frequency; }
    void Update();

    QColor GetBackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    QColor GetGridColor() const { return m_gridColor; }
    void SetGridColor(const QColor& color) { m_gridColor = color; }
    QColor GetTextColor() const { return m_textColor; }
    void SetTextColor(const QColor& color) { m_textColor = color; }
    void SetDiagramColors(bool dayMode);
    double GetZoomFactor() const { return m_zoomFactor; }
    double GetMaxDamp() const { return m_maxDamp; }

    void DrawGrid3D();
    void DrawPolarMapping3D();
    double CalculateMaxDamp();
    // The colour of a level relative to the maximum, in dB.
    QColor GetColor(double level) const;
    // The surface point of a direction at that relative level.
    static Point CalculateVertex(double theta, double phi, double level);

    struct GridLabel
    {
        QString text;
        QVector3D position;
    };
    // The angle labels of the grid, in diagram coordinates.
    static QList<GridLabel> GridLabels();
    // The zoom factor stays within these bounds: at zero the viewing
    // volume degenerates, below it the picture is mirrored.
    static constexpr double MinimumZoomFactor = 0.1;
    static constexpr double MaximumZoomFactor = 10.0;

private slots:
    void OnDayModeChanged(bool dayMode);
    void OnLoudspeakerDescriptorChanged();
    void OnUpdateNeeded();

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Disconnect();
    // The level of a direction at 10 m, dB.
    double Level(double theta, double phi) const;

    ApplicationExtended_Interface* m_application = nullptr;
    double m_rotationX = 0;
    double m_rotationY = 0;
    double m_rotationZ = 0;
    double m_zoomFactor = 1.0;
    double m_frequency = 1000.0;
    double m_colorScaleTop = 0.0;
    double m_maxDamp = 0.0;
    QPoint m_lastMousePosition;
    QColor m_backgroundColor;
    QColor m_gridColor;
    QColor m_textColor;
    QSharedPointer<Loudspeaker> m_loudspeaker;
};
