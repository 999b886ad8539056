#pragma once

#include "Utility/Controller/Units.h"
#include "Utility/Data/Point.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QSharedPointer>
#include <QString>

#include <optional>

class ApplicationExtended_Interface;
class ListeningPlane;
class MainArrayController;
class OpenGLWidget;
class RiggingHardware;
class Plane;
class QPaintDevice;
class QPainter;

// What the two-dimensional diagrams share: the host's frame with its tick
// marks and labels on screen and on paper, the orthographic cameras, the
// dashed grid and the venue queries of the side views. Diagram
// coordinates are metres (a level axis: dB); GUI thread only. The OpenGL
// helpers need the diagram's context current (inside paintGL).
namespace DiagramFrame
{
// A labelled tick of an axis: its value in the data rectangle's
// coordinates and its label.
struct Tick
{
    double value = 0.0;
    QString text;
};

// How a host labels its two axes.
struct Scales
{
    // The shown data rectangle: x = left edge, y = lowest value.
    QRectF data;
    double gridX = 1.0;
    double gridY = 1.0;
    QColor frameColor;
    QColor scaleColor;
    Units::MeasuringUnits units = Units::Metric;
    int decimalsX = 0;
    int decimalsY = 0;
    Units::Unit unitY = Units::Length;
    // False: the vertical ticks start at the data rectangle's y itself.
    bool snapY = true;
    // Width of the vertical labels' box on screen, pixels.
    int labelWidthY = 30;
    // The frame's left edge and the vertical labels' width in print, as
    // fractions of the target's width.
    double printFrameLeft = 0.12;
    double printLabelWidthY = 0.1;
    // The ticks of an axis its grid does not state (time, frequency,
    // phase), in axis order; unset, an axis is labelled at its grid's
    // ticks, lengths across and values of unitY up.
    std::optional<QList<Tick>> ticksX;
    std::optional<QList<Tick>> ticksY;
};

// The labelled ticks of one axis of the scales: the stated ones, or the
// grid's (Ticks) with their TickLabel.
QList<Tick> LabelledTicks(const Scales& scales, Qt::Orientation axis);

// The scales of the rigging views: one decimal on an axis whose extent is
// below 5 m, wider vertical labels and frame.
Scales RiggingScales(const QRectF& data, double gridX, double gridY, const QColor& frameColor, const QColor& scaleColor,
    Units::MeasuringUnits units);

// Line width in device pixels for a print device: its horizontal
// resolution / 150, at least 1 (a screen or a device below 150 dpi).
int PrintPenWidth(const QPaintDevice* device);

// The tick values of an axis from start over span: multiples of step,
// the first at start truncated to the step (one step further in when start
// is 0 or more) or, without snapping, at start itself.
QList<double> Ticks(double start, double span, double step, bool snap);

// A tick's label: the value in the display unit directly followed by the
// unit's symbol ("2.5m", "33ft", "74dB").
QString TickLabel(double value, Units::Unit unit, Units::MeasuringUnits units, int decimals);

// A tick's label as a scale writes it: its place along the axis (device
// pixels), its extent along the axis and its text.
struct TickText
{
    double at = 0.0;
    double size = 0.0;
    QString text;
};

// Of labels in axis order, every k-th one from the first, for the
// smallest k that keeps each clear of the next by gap: a small diagram
// labels every second (third, ...) tick instead of piling the labels up.
QList<TickText> ClearLabels(const QList<TickText>& labels, double gap);

// The one-pixel frame of a host round its diagram widget, whose geometry
// in the host is diagramGeometry; the frame's rectangle.
QRectF PaintScreenFrame(QPainter& painter, const QRect& diagramGeometry, const QColor& frameColor);

// Frame and scales of a host around its diagram widget, whose geometry in
// the host is diagramGeometry.
void PaintScreen(QPainter& painter, const QRect& diagramGeometry, const Scales& scales);

// The printed pair: frame and scales into target, then the diagram drawn
// off screen at the frame's inner size. penWidth is the print pen width
// (the caller has given it to the diagram already).
void PaintPrint(QPainter& painter, const QRectF& target, const Scales& scales, int penWidth, OpenGLWidget* diagram);

// Projection centred on the data rectangle, scaled by zoom, with depth
// -100 to 100 times zoom; the side camera looks along +y at the x-z
// plane, the plan camera down z at the x-y plane. The model-view matrix
// is the identity turned by the three rotations (degrees, about x, y, z).
void SetSideCamera(const QRectF& data, double zoom, double rotationX, double rotationY, double rotationZ);
void SetPlanCamera(const QRectF& data, double zoom, double rotationX, double rotationY, double rotationZ);

QColor GridColor(bool dayMode);
// The dashed grid over the data rectangle in the x-z plane (side) or the
// x-y plane (plan). Without snapping the horizontal lines start at the
// rectangle's y itself.
void DrawGrid(const QRectF& data, double gridX, double gridY, int penWidth, bool dayMode, bool plan, bool snapY);

void SetColor(const QColor& color);
// A value fit for OpenGL: a number that is not finite becomes floor.
double Finite(double value, double floor);

// The nearest point where the half-line from start along the unit
// direction meets an enabled, non-transparent venue plane with a size, as
// the plane or raised by its listener height; start + 1000 m along the
// direction when nothing is hit.
Point CalculateIntersection(
    const ApplicationExtended_Interface* application, const Point& start, const Point& direction);
// The venue's listening planes, each cut by the section plane, in venue
// order (an empty list where a plane is not cut).
QList<QList<Point>> GetAimingSections(const ApplicationExtended_Interface* application, const Plane& section);
QList<QSharedPointer<ListeningPlane>> ListeningPlanes(const ApplicationExtended_Interface* application);

// The first selected source group of the project when it is a main array.
QSharedPointer<MainArrayController> SelectedMainArray(const ApplicationExtended_Interface* application);
// The rectangle widened (or made taller) about its centre line to the
// width : height of size; a rectangle without extent stays as it is.
QRectF FitToAspect(const QRectF& rect, const QSizeF& size);

// The rigging layers of the array and flying-hardware views, under the
// array's transform: the dashed chain between the pull points of the two
// frames in colour, and the grab-link circle of 1.5 % of the shown width
// (in the compressed-mode set-up with an arrow pointing at it) in the
// colour and line width left by the chain.
void DrawCompressionChain(RiggingHardware* top, RiggingHardware* bottom, const QColor& colour);
void DrawGrabLink(const Point& position, const QRectF& data, bool compressedModeSetup);
// The polar diagrams: an orthographic box 100 units across the shorter
// side of a width x height widget about the origin, the 30 dB grid of
// radius 40 (8 units per 6 dB) with its angle and level labels, one curve
// of levels (dB relative to the curve's maximum) every step degrees at
// depth slot, and the normalisation of a curve to its maximum.
void SetPolarCamera(int width, int height, double zoom, double rotationX, double rotationY, double rotationZ);
void DrawPolarGrid(OpenGLWidget* widget, const QColor& textColour, const QColor& gridColour, bool printMode);
void DrawPolarCurve(const QList<double>& levels, double stepDegrees, const QColor& colour, int slot);
void NormalizeCurve(QList<double>& levels);
// The radius of a relative level in the polar grid; the centre from -30 dB.
double PolarRadius(double level);

// Round dots of size pixels at the points.
void DrawDots(const QList<Point>& points, float size);
} // namespace DiagramFrame
