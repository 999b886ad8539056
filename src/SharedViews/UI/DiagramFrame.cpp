/*
 * Holds the drawing and geometry helpers that diagrams share: frames with labelled scales, OpenGL
 * cameras and grids, polar plots, and lookups in the venue and the source groups. Frames and
 * scales are painted with QPainter around the picture, and both the screen and the print path take
 * their ticks from LabelledTicks and thin the texts with ClearLabels. The OpenGL helpers need a
 * current context; a camera is set first, since it resets the matrices, and grid and curves follow
 * in its coordinates. They set line and colour state without restoring it, so the order of calls
 * matters. Lookups return an empty result when a link from the application down is missing.
 */
#include "SharedViews/UI/DiagramFrame.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/OpenGLWidget.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/Plane.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QtMath>

#include <cmath>
#include <limits>

namespace
{
// More lines than any sensible step gives; a degenerate step stops here.
constexpr int maxLines = 2000;

} // namespace

namespace DiagramFrame
{
QString TickLabel(double value, Units::Unit unit, Units::MeasuringUnits units, int decimals)
{
    // A tick that sums to a hair off zero reads 0, not -0.
    if (std::abs(value) < 1e-9)
        value = 0.0;
    return StringHelpers::FormatMeasuringValueWithUnit(value, unit, units, decimals, false);
}

// Fills the scales for a rigging diagram; fields not set here keep their defaults. An extent below
// 5 gets one decimal, so that narrow steps do not round to equal labels: a width of 4 reads with
// one decimal, a height of 12 with none.
Scales RiggingScales(const QRectF& data, double gridX, double gridY, const QColor& frameColor, const QColor& scaleColor,
    Units::MeasuringUnits units)
{
    constexpr double fineBelow = 5.0;
    Scales scales;
    scales.data = data;
    scales.gridX = gridX;
    scales.gridY = gridY;
    scales.frameColor = frameColor;
    scales.scaleColor = scaleColor;
    scales.units = units;
    scales.decimalsX = data.width() < fineBelow ? 1 : 0;
    scales.decimalsY = data.height() < fineBelow ? 1 : 0;
    scales.labelWidthY = 35;
    scales.printFrameLeft = 0.14;
    scales.printLabelWidthY = 0.12;
    return scales;
}

int PrintPenWidth(const QPaintDevice* device)
{
    constexpr int dotsPerPenWidth = 150;
    if (!device)
        return 1;
    // The lower limit matters on coarse devices: 600 dpi gives 4, but 96 dpi would give 0.
    return std::max(1, device->logicalDpiX() / dotsPerPenWidth);
}

// Returns the tick positions from start to start + span in rising order. With snap they are
// multiples of step, otherwise they count from start itself.
QList<double> Ticks(double start, double span, double step, bool snap)
{
    QList<double> ticks;
    // Written as a negation so that a NaN step is refused as well; with a step of 0 the loop would
    // add the same tick until maxLines.
    if (!(step > 0.0) || !std::isfinite(start) || !std::isfinite(span))
        return ticks;
    double first = start;
    long long k = 0;
    if (snap)
    {
        // The cast truncates towards zero, which already rounds a negative start up: -12 with step
        // 5 gives k = -2 and a first tick at -10. A start of 0 or more needs the increment: 12
        // gives 2, raised to 3, so 15.
        k = static_cast<long long>(start / step);
        if (start >= 0.0)
            ++k;
        first = k * step;
    }
    // A hair of tolerance, so that a tick on the far edge survives the
    // rounding of the sum.
    const double end = start + span + step * 1e-9;
    for (int i = 0; i < maxLines; ++i)
    {
        // Each tick is multiplied out instead of added to the one before, so rounding errors do
        // not pile up along the axis.
        const double tick = snap ? (k + i) * step : first + i * step;
        if (tick > end)
            break;
        ticks.append(tick);
    }
    return ticks;
}

// Finds the smallest stride at which neighbouring kept labels stay gap apart, and keeps every
// stride-th label from the first on. With labels of size 30 at 0, 20, 40 and 60 and a gap of 5,
// stride 1 fails (20 < 35) and stride 2 passes (40 >= 35), so 0 and 40 stay. An empty list stays
// empty.
QList<TickText> ClearLabels(const QList<TickText>& labels, double gap)
{
    // If no stride fits, this value stands and the first label alone is kept.
    int stride = std::max(1, int(labels.size()));
    for (int k = 1; k < labels.size(); ++k)
    {
        bool clear = true;
        for (int i = k; clear && i < labels.size(); i += k)
            clear = std::abs(labels.at(i).at - labels.at(i - k).at)
                >= (labels.at(i).size + labels.at(i - k).size) / 2.0 + gap;
        if (clear)
        {
            stride = k;
            break;
        }
    }
    QList<TickText> kept;
    for (int i = 0; i < labels.size(); i += stride)
        kept.append(labels.at(i));
    return kept;
}

QList<Tick> LabelledTicks(const Scales& scales, Qt::Orientation axis)
{
    const bool across = axis == Qt::Horizontal;
    // Ticks stated in the scales replace the computed ones altogether, even when the stated list
    // is empty; grid step and decimals then play no part.
    const std::optional<QList<Tick>>& stated = across ? scales.ticksX : scales.ticksY;
    if (stated)
        return *stated;
    const QRectF& data = scales.data;
    // The horizontal axis is a length and snaps to multiples of its step; the vertical one follows
    // snapY and unitY.
    const QList<double> values = across ? Ticks(data.x(), data.width(), scales.gridX, true)
                                        : Ticks(data.y(), data.height(), scales.gridY, scales.snapY);
    QList<Tick> ticks;
    for (double value : values)
        ticks.append({value,
            across ? TickLabel(value, Units::Length, scales.units, scales.decimalsX)
                   : TickLabel(value, scales.unitY, scales.units, scales.decimalsY)});
    return ticks;
}

QRectF PaintScreenFrame(QPainter& painter, const QRect& diagramGeometry, const QColor& frameColor)
{
    // The outline lies one pixel outside the diagram so that the diagram does not cover it: a
    // diagram at 10 with width 100 fills columns 10 to 109, and the lines fall in columns 9 and
    // 110. Callers place their ticks on the returned rectangle.
    const QRectF frame(
        diagramGeometry.x() - 1, diagramGeometry.y() - 1, diagramGeometry.width() + 1, diagramGeometry.height() + 1);
    painter.setPen(QPen(frameColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRects(&frame, 1);
    return frame;
}

void PaintScreen(QPainter& painter, const QRect& diagramGeometry, const Scales& scales)
{
    const QRectF frame = PaintScreenFrame(painter, diagramGeometry, scales.frameColor);
    painter.setPen(QPen(scales.scaleColor, 1));
    // The labels' boxes are 30 pixels wide: a small face keeps "-10m" and
    // "140dB" whole.
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    // Every tick gets its mark; labels that would overlap (a venue
    // kilometres long in a small diagram) are thinned as on paper.
    const QFontMetricsF metrics(font, painter.device());
    const double gap = metrics.averageCharWidth();
    constexpr double boxWidth = 30.0;
    const QRectF& data = scales.data;
    // An empty extent would divide by zero below, so that axis gets neither marks nor labels.
    if (data.width() > 0.0)
    {
        QList<TickText> labels;
        for (const Tick& tick : LabelledTicks(scales, Qt::Horizontal))
        {
            // Maps a value linearly onto the frame: with data from 0 to 20 and a frame at 9 that
            // is 100 wide, 5 lands at 34.
            const int px = int((tick.value - data.x()) / data.width() * frame.width() + frame.x());
            painter.drawLine(QPointF(px, frame.y() - 1), QPointF(px, frame.y() - 4));
            // Text is clipped to its box when drawn, so a longer one counts with the box width in
            // the overlap test.
            labels.append({double(px), std::min(boxWidth, metrics.horizontalAdvance(tick.text)), tick.text});
        }
        for (const TickText& label : ClearLabels(labels, gap))
            painter.drawText(QRectF(label.at - boxWidth / 2.0, frame.y() - 20, boxWidth, 16),
                Qt::AlignTop | Qt::AlignHCenter, label.text);
    }
    if (data.height() > 0.0)
    {
        QList<TickText> labels;
        for (const Tick& tick : LabelledTicks(scales, Qt::Vertical))
        {
            // Counted from the frame's lower edge, because values grow upwards and pixel rows
            // downwards.
            const int py = int(frame.y() + frame.height() - (tick.value - data.y()) / data.height() * frame.height());
            painter.drawLine(QPointF(frame.x() - 4, py), QPointF(frame.x() - 1, py));
            // The digits' height: rows of labels may stand closer than the
            // font's line spacing.
            labels.append({double(py), metrics.ascent() - gap, tick.text});
        }
        for (const TickText& label : ClearLabels(labels, gap))
            painter.drawText(
                QRectF(0, label.at - 8, scales.labelWidthY, 16), Qt::AlignTop | Qt::AlignRight, label.text);
    }
}

void PaintPrint(QPainter& painter, const QRectF& target, const Scales& scales, int penWidth, OpenGLWidget* diagram)
{
    // Measured on the printer: the screen's metrics would be a fraction of
    // the text the printer sets.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double fontHeight = metrics.height();
    // The top margin holds one row of labels and the marks, which are 1% of the height. A 1000 by
    // 800 target at the origin with a font height of 40 and a left share of 0.14 gives a frame at
    // (140, 48) of 830 by 680.
    const QRectF frame(target.x() + scales.printFrameLeft * target.width(),
        target.y() + fontHeight + 0.01 * target.height(), 0.83 * target.width(), 0.85 * target.height());
    painter.setPen(QPen(scales.frameColor, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRects(&frame, 1);
    painter.setPen(QPen(scales.scaleColor, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // Every tick gets its mark; a small diagram labels every second (third,
    // ...) one, the fewest left out that keeps the labels clear of each
    // other, instead of piling them up.
    const double gap = metrics.averageCharWidth();
    const QRectF& data = scales.data;
    bool labelsX = false;
    if (data.width() > 0.0)
    {
        QList<TickText> labels;
        for (const Tick& tick : LabelledTicks(scales, Qt::Horizontal))
        {
            const int px = int((tick.value - data.x()) / data.width() * frame.width() + frame.x());
            painter.drawLine(QPoint(px, int(frame.y() - 0.01 * target.height())), QPoint(px, int(frame.y())));
            labels.append({double(px), metrics.horizontalAdvance(tick.text), tick.text});
        }
        for (const TickText& label : ClearLabels(labels, gap))
        {
            painter.drawText(QRectF(label.at - label.size / 2.0, target.y(), label.size, fontHeight),
                Qt::AlignTop | Qt::AlignHCenter | Qt::TextDontClip, label.text);
            // Set once a label is really drawn; the vertical axis below depends on it, so the
            // horizontal axis has to come first.
            labelsX = true;
        }
    }
    if (data.height() > 0.0)
    {
        // None writes into the row of the labels above the frame: a label
        // beside that row stands where its digits, which rise a cap height
        // from its baseline, stay below the row's baseline.
        const double highest = labelsX ? target.y() + metrics.capHeight() : target.y();
        QList<TickText> labels;
        for (const Tick& tick : LabelledTicks(scales, Qt::Vertical))
        {
            const int py = int(frame.y() + frame.height() - (tick.value - data.y()) / data.height() * frame.height());
            painter.drawLine(QPointF(frame.x() - 0.01 * target.width(), py), QPointF(frame.x(), py));
            // The mark is drawn in any case, only its text is dropped. With the target at 0, a
            // font height of 40 and a cap height of 30, a label needs py of at least 50 beside a
            // label row, and 20 without one.
            if (py - fontHeight / 2.0 >= highest)
                labels.append({double(py), fontHeight - gap, tick.text});
        }
        for (const TickText& label : ClearLabels(labels, gap))
        {
            painter.drawText(
                QRectF(target.x(), label.at - fontHeight / 2.0, scales.printLabelWidthY * target.width(), fontHeight),
                Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, label.text);
        }
    }
    if (!diagram)
        return;
    // Inset by the pen width on all sides, so that the picture does not paint over the frame.
    const QRectF inner(
        frame.x() + penWidth, frame.y() + penWidth, frame.width() - 2 * penWidth, frame.height() - 2 * penWidth);
    const QPixmap pixmap =
        diagram->RenderPixmap(int(inner.width()), int(inner.height()), OpenGLWidget::PictureScaleFor(painter));
    // The whole pixmap is stretched into the inner rectangle whatever its resolution. A null one
    // leaves the frame and its scales without a picture.
    if (!pixmap.isNull())
        painter.drawPixmap(inner, pixmap, QRectF(pixmap.rect()));
}

namespace
{
// Replaces the projection by an orthographic one around the centre of data. Zoom scales the
// visible extent, so 2 shows twice the width and height and everything appears half as large.
// GL_PROJECTION stays the current matrix on return, which SetSideCamera relies on.
void SetProjection(const QRectF& data, double zoom)
{
    const double centreX = data.x() + data.width() / 2.0;
    const double centreY = data.y() + data.height() / 2.0;
    double halfWidth = data.width() / 2.0 * zoom;
    double halfHeight = data.height() / 2.0 * zoom;
    // An empty rectangle has no extent to project; a hair keeps the
    // matrix regular, so the grid and the layers draw nothing visible
    // instead of undefined values.
    if (!(halfWidth > 0.0))
        halfWidth = 1e-6;
    if (!(halfHeight > 0.0))
        halfHeight = 1e-6;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(centreX - halfWidth, centreX + halfWidth, centreY - halfHeight, centreY + halfHeight, -100.0 * zoom,
        100.0 * zoom);
}

// Replaces the modelview matrix and leaves it current for the drawing that follows. OpenGL applies
// the last factor first, so a point is turned about z, then y, then x.
void SetRotations(double rotationX, double rotationY, double rotationZ)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(rotationX, 1.0, 0.0, 0.0);
    glRotated(rotationY, 0.0, 1.0, 0.0);
    glRotated(rotationZ, 0.0, 0.0, 1.0);
}
} // namespace

void SetSideCamera(const QRectF& data, double zoom, double rotationX, double rotationY, double rotationZ)
{
    SetProjection(data, zoom);
    // The look-at from (0, -10, 0) to the origin with z up, column-major:
    // x stays, z becomes the screen's vertical axis, y points away.
    static const double lookAt[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, -10, 1};
    // Multiplied into the projection matrix, still current from SetProjection; this must come
    // before SetRotations, which switches to the modelview and resets it. At zoom 1 without
    // rotation the depth range shows y from -110 to 90.
    glMultMatrixd(lookAt);
    SetRotations(rotationX, rotationY, rotationZ);
}

// Needs no look-at: OpenGL's default view already has x to the right, y upwards and z towards the
// viewer, so data is read as world x and y.
void SetPlanCamera(const QRectF& data, double zoom, double rotationX, double rotationY, double rotationZ)
{
    SetProjection(data, zoom);
    SetRotations(rotationX, rotationY, rotationZ);
}

QColor GridColor(bool dayMode)
{
    return dayMode ? QColor(149, 149, 149) : QColor(82, 82, 82);
}

// Draws dashed grid lines over data, in the plane z = 0 for the plan camera and y = 0 for the side
// camera. If either step is not positive, no line is drawn in either direction. Line stippling is
// still enabled on return, so code that wants solid lines has to switch it off, as the polar
// functions do.
void DrawGrid(const QRectF& data, double gridX, double gridY, int penWidth, bool dayMode, bool plan, bool snapY)
{
    if (!(gridX > 0.0) || !(gridY > 0.0))
        return;
    SetColor(GridColor(dayMode));
    OpenGLWidget::SetLineStipple(1, 0xF0F0);
    glEnable(GL_LINE_STIPPLE);
    // Width and stipple must be set before glBegin; between glBegin and glEnd OpenGL rejects such
    // changes.
    OpenGLWidget::SetLineWidth(std::max(1, penWidth));
    const double x = data.x();
    const double y = data.y();
    const double right = data.x() + data.width();
    const double top = data.y() + data.height();
    auto vertex = [plan](double horizontal, double vertical) {
        if (plan)
            glVertex3d(horizontal, vertical, 0.0);
        else
            glVertex3d(horizontal, 0.0, vertical);
    };
    glBegin(GL_LINES);
    const double firstX = static_cast<long long>(x / gridX) * gridX;
    for (int i = 0; i < maxLines; ++i)
    {
        const double lineX = firstX + i * gridX;
        // A line on the right edge itself is left out, as is one on the top edge below; the
        // negated test also ends the loop on NaN.
        if (!(lineX < right))
            break;
        vertex(lineX, y);
        vertex(lineX, top);
    }
    const double firstY = snapY ? static_cast<long long>(y / gridY) * gridY : y;
    for (int i = 0; i < maxLines; ++i)
    {
        const double lineY = firstY + i * gridY;
        if (!(lineY < top))
            break;
        vertex(x, lineY);
        vertex(right, lineY);
    }
    glEnd();
}

void SetColor(const QColor& color)
{
    glColor3d(color.redF(), color.greenF(), color.blueF());
}

// Replaces NaN and infinities by floor. It is no lower limit: a finite value below floor passes
// unchanged.
double Finite(double value, double floor)
{
    return std::isfinite(value) ? value : floor;
}

QList<QSharedPointer<ListeningPlane>> ListeningPlanes(const ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    VenueManager* venue = project ? project->GetVenueManager() : nullptr;
    return venue ? venue->GetListeningPlanes() : QList<QSharedPointer<ListeningPlane>>();
}

// Follows the ray from start and returns the nearest hit on an enabled, opaque plane that has a
// size. Without a hit the result is start + direction * 1000, which is 1000 away only if direction
// has length 1.
Point CalculateIntersection(
    const ApplicationExtended_Interface* application, const Point& start, const Point& direction)
{
    constexpr double farAway = 1000.0;
    Point nearest = start + direction * farAway;
    // Doubles as the range limit: hits at a distance of 1000 or more are ignored.
    double nearestDistance = farAway;
    Project_Interface* project = application ? application->GetProject() : nullptr;
    VenueManager* venue = project ? project->GetVenueManager() : nullptr;
    if (!venue)
        return nearest;
    for (const QSharedPointer<ListeningPlane>& plane : venue->GetPlanes())
    {
        if (!plane || !plane->GetEnabled() || plane->HasNoSize() || plane->GetTransparent())
            continue;
        // Both variants of each plane compete, and the nearer hit wins; at equal distance the one
        // found first stays.
        for (bool raised : {false, true})
        {
            Point hit;
            if (!plane->Intersects(start, direction, hit, raised))
                continue;
            const double distance = (hit - start).Length();
            if (distance < nearestDistance)
            {
                nearestDistance = distance;
                nearest = hit;
            }
        }
    }
    return nearest;
}

QList<QList<Point>> GetAimingSections(const ApplicationExtended_Interface* application, const Plane& section)
{
    QList<QList<Point>> sections;
    // A null plane adds an empty list instead of being skipped, so that the index in the result
    // matches the index in ListeningPlanes.
    for (const QSharedPointer<ListeningPlane>& plane : ListeningPlanes(application))
        sections.append(plane ? plane->CalculateAimingPoints(section) : QList<Point>());
    return sections;
}

QSharedPointer<MainArrayController> SelectedMainArray(const ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr;
    if (!groups)
        return QSharedPointer<MainArrayController>();
    // The cast yields null when the selected source is of another type, so callers have to test
    // the result.
    return groups->GetSelectedSource().objectCast<MainArrayController>();
}

// Widens or heightens rect around its centre until it has the aspect ratio of size; it never
// shrinks, so the original area stays visible. A 10 by 10 rect at 0 with a size of 200 by 100
// becomes 20 wide from x = -5. If a side of either is not positive, rect comes back unchanged.
QRectF FitToAspect(const QRectF& rect, const QSizeF& size)
{
    QRectF fitted = rect;
    if (!(rect.width() > 0.0) || !(rect.height() > 0.0) || !(size.width() > 0.0) || !(size.height() > 0.0))
        return fitted;
    if (size.width() / rect.width() > size.height() / rect.height())
    {
        const double width = size.width() * rect.height() / size.height();
        // setX moves the left edge and holds the right one, which changes the width too, so
        // setWidth has to follow it. The same goes for setY and setHeight below.
        fitted.setX(rect.x() - (width - rect.width()) / 2.0);
        fitted.setWidth(width);
    }
    else
    {
        const double height = size.height() * rect.width() / size.width();
        fitted.setY(rect.y() - (height - rect.height()) / 2.0);
        fitted.setHeight(height);
    }
    return fitted;
}

// Draws a dashed line between the pull points of both parts, or nothing if one is missing.
// Stippling stays enabled afterwards.
void DrawCompressionChain(RiggingHardware* top, RiggingHardware* bottom, const QColor& colour)
{
    if (!top || !bottom)
        return;
    SetColor(colour);
    OpenGLWidget::SetLineStipple(1, 0xF0F0);
    glEnable(GL_LINE_STIPPLE);
    const Point from = top->GetCompressionPullPoint();
    const Point to = bottom->GetCompressionPullPoint();
    glBegin(GL_LINES);
    glVertex3d(from.x(), from.y(), from.z());
    glVertex3d(to.x(), to.y(), to.z());
    glEnd();
}

// Draws a circle in the x-z plane, facing the side camera, in the current colour. Sizes are
// fractions of the data, so they keep their proportion to the diagram: a data width of 20 gives a
// radius of 0.3. With compressedModeSetup an arrow pointing to the right is added.
void DrawGrabLink(const Point& position, const QRectF& data, bool compressedModeSetup)
{
    constexpr int degrees = 360;
    const double radius = 0.015 * data.width();
    glDisable(GL_LINE_STIPPLE);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i <= degrees; ++i)
    {
        const float angle = float(i) * 3.14159265f / 180.0f;
        glVertex3d(position.x() + std::cos(angle) * radius, position.y(), position.z() + std::sin(angle) * radius);
    }
    glEnd();
    if (!compressedModeSetup)
        return;
    const double height = data.height();
    // With a data height of 10 the arrowhead's base lies 0.35 left of the position and its tip
    // 0.18 further right; the shaft runs left from the base.
    const double baseX = position.x() - 0.035 * height;
    glBegin(GL_TRIANGLES);
    glVertex3d(baseX, position.y(), position.z() - 0.008 * height);
    glVertex3d(baseX, position.y(), position.z() + 0.008 * height);
    glVertex3d(baseX + 0.018 * height, position.y(), position.z());
    glEnd();
    glBegin(GL_LINES);
    glVertex3d(baseX, position.y(), position.z());
    glVertex3d(baseX - 0.05 * data.width(), position.y(), position.z());
    glEnd();
}

void DrawDots(const QList<Point>& points, float size)
{
    OpenGLWidget::SetPointSize(size);
    glEnable(GL_POINT_SMOOTH);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    // Smoothed points get their round edge through alpha, which shows only with blending. Both are
    // switched off at the end, so a caller that had blending enabled must enable it again.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_POINTS);
    for (const Point& point : points)
        glVertex3d(point.x(), point.y(), point.z());
    glEnd();
    glDisable(GL_POINT_SMOOTH);
    glDisable(GL_BLEND);
}
// Shows 100 units times zoom along the shorter side and more along the longer one, so that circles
// stay round. A 400 by 200 widget at zoom 1 spans -100 to 100 across and -50 to 50 upwards. Sizes
// below 1 count as 1, which avoids a division by zero.
void SetPolarCamera(int width, int height, double zoom, double rotationX, double rotationY, double rotationZ)
{
    constexpr double extent = 100.0;
    const double w = std::max(1, width);
    const double h = std::max(1, height);
    const double halfWidth = (w <= h ? extent : extent * w / h) / 2.0 * zoom;
    const double halfHeight = (w <= h ? extent * h / w : extent) / 2.0 * zoom;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-halfWidth, halfWidth, -halfHeight, halfHeight, -100.0 * zoom, 100.0 * zoom);
    SetRotations(rotationX, rotationY, rotationZ);
}

namespace
{
struct PolarLabel
{
    const char* text;
    double x;
    double y;
    double z;
};

// Angles stand around the outer ring, levels along the upward axis at z = 1. The positions are
// fixed numbers matched to the ring geometry: -6 stands at y = 31, just below the ring of radius
// 32, so a change of the radius or the dB scale has to move them too.
const PolarLabel polarLabels[] = {{"0", 41, -1, 0}, {"15", 39.5, 9.5, 0}, {"30", 36, 19.5, 0}, {"45", 29.5, 28, 0},
    {"60", 19.5, 35.5, 0}, {"75", 9, 40, 0}, {"90", -1.5, 41.5, 0}, {"105", -13.5, 40, 0}, {"120", -25, 35.5, 0},
    {"135", -33.5, 28, 0}, {"150", -40, 19.5, 0}, {"165", -44.5, 9.5, 0}, {"180", -46, -1, 0}, {"195", -44.5, -12, 0},
    {"210", -40, -22, 0}, {"225", -33.5, -30.5, 0}, {"240", -25, -38, 0}, {"255", -13.5, -42, 0},
    {"270", -2.5, -43.5, 0}, {"285", 8.5, -42, 0}, {"300", 19.5, -38, 0}, {"315", 29.5, -30.5, 0}, {"330", 36, -22, 0},
    {"345", 39.5, -12, 0}, {"0", -3, 39, 1}, {"-6", -4, 31, 1}, {"-12", -5, 23, 1}, {"-18", -5, 15, 1},
    {"-24", -5, 7, 1}, {"-30", -5, -1, 1}};

constexpr double polarOuterRadius = 40.0;
constexpr double unitsPerDb = 4.0 / 3.0;
} // namespace

// Level 0 lies on the outer ring, -6 at 40 - 8 = 32, and -30 or less in the centre, as does NaN.
// Positive levels reach beyond the ring: 3 gives 44.
double PolarRadius(double level)
{
    if (std::isnan(level))
        return 0.0;
    return std::max(0.0, polarOuterRadius + level * unitsPerDb);
}

void DrawPolarGrid(OpenGLWidget* widget, const QColor& textColour, const QColor& gridColour, bool printMode)
{
    const QFont font(QStringLiteral("Arial"), printMode ? 28 : 8);
    // Written before the loop below starts turning the matrix, so the labels stand at their table
    // positions.
    for (const PolarLabel& label : polarLabels)
        widget->RenderText(label.x, label.y, label.z, QString::fromLatin1(label.text), font, nullptr, &textColour);
    constexpr int spokes = 72;
    constexpr double spokeStep = 5.0;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    SetColor(gridColour);
    OpenGLWidget::SetLineWidth(1.0f);
    glDisable(GL_LINE_STIPPLE);
    // End point of a chord that starts at angle 0. One sector is drawn 72 times, turned by 5
    // degrees each time, so the rings are polygons of 72 sides.
    const double chordX = std::cos(qDegreesToRadians(spokeStep));
    const double chordY = std::sin(qDegreesToRadians(spokeStep));
    for (int i = 0; i < spokes; ++i)
    {
        glBegin(GL_LINES);
        glVertex3d(0.0, 0.0, 0.0);
        glVertex3d(polarOuterRadius, 0.0, 0.0);
        for (int ring = 1; ring <= 5; ++ring)
        {
            const double radius = 8.0 * ring;
            glVertex3d(radius, 0.0, 0.0);
            glVertex3d(radius * chordX, radius * chordY, 0.0);
        }
        glEnd();
        // Not allowed between glBegin and glEnd, hence a glBegin of its own for each sector. The
        // matrix pushed above brings back the camera's rotation afterwards.
        glRotated(spokeStep, 0.0, 0.0, 1.0);
    }
    glPopMatrix();
}

// Joins the levels to a closed line, starting on the positive x axis and running
// counter-clockwise. The loop connects the last point to the first, so a full circle needs no
// repeated value: 36 levels at a step of 10 degrees.
void DrawPolarCurve(const QList<double>& levels, double stepDegrees, const QColor& colour, int slot)
{
    glDisable(GL_LINE_STIPPLE);
    OpenGLWidget::SetLineWidth(2.0f);
    SetColor(colour);
    // Higher slots lie nearer to the viewer in the unrotated view: slot 0 at 0.1 and slot 1 at
    // 0.2, both in front of the grid at 0.
    const double depth = 0.1 * (slot + 1);
    glBegin(GL_LINE_LOOP);
    for (int j = 0; j < levels.size(); ++j)
    {
        const double angle = qDegreesToRadians(j * stepDegrees);
        const double radius = PolarRadius(levels.at(j));
        glVertex3d(radius * std::cos(angle), radius * std::sin(angle), depth);
    }
    glEnd();
}

// Shifts the levels in place so that the loudest becomes 0 and PolarRadius puts it on the outer
// ring: -3 and -9 become 0 and -6. NaN never counts as the maximum and stays NaN, which is drawn
// at the centre.
void NormalizeCurve(QList<double>& levels)
{
    double maximum = -100000.0;
    for (double level : levels)
    {
        if (level > maximum)
            maximum = level;
    }
    for (double& level : levels)
        level -= maximum;
}
} // namespace DiagramFrame
