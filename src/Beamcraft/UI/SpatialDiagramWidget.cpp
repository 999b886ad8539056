/*
 * Gathers levels over distance into one curve per listening plane and paints them with OpenGL over
 * a grid. OnSpatialDesireChanged() fills the target curves and, with automatic scaling on, passes
 * their points to CalculateLayout(); UpdateIntrinsicData() fills the unprocessed curves. Curves
 * and colours are indexed by position in the calculator's plane list, so a null plane keeps an
 * empty slot. Painting draws these stored curves and asks the calculator only for the planes,
 * their types and the zone bounds. Scale and offset setters emit their signals only on a change.
 */
#include "Beamcraft/UI/SpatialDiagramWidget.h"

#include "Application/Controller/Preferences.h"
#include "Beamcraft/Controller/BeamcraftCalculator.h"
#include "Beamcraft/UI/BeamcraftUiSupport.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Utility/UI/UiUtilities.h"
#include "Venue/Data/ListeningPlane.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QFont>

#include <algorithm>
#include <cmath>

namespace Beamcraft
{
namespace
{
// The window reaches this level at the top and at least down to the
// bottom bound (dB).
constexpr double windowTop = 6.0;
// With windowTop this makes an automatically laid out window at least 30 dB high, from -24 to 6.
constexpr double highestBottom = -24.0;
constexpr double levelStep = 6.0;
// A level-avoidance plane is drawn this far above the bottom edge (dB).
constexpr double levelAvoidanceLift = 0.4;
} // namespace

SpatialDiagramWidget::SpatialDiagramWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : DiagramWidget(app, parent, /*depthTest=*/false)
{
    // Gives the level grid a step before the first CalculateLayout().
    m_gridY = levelStep;
    UpdateDayMode(IsDayMode());
    ToolkitSettings::HearLook(this, &SpatialDiagramWidget::OnDayModeChanged);
}

// Moves the signal connection from the old calculator to the new one; without the disconnect the
// old one would go on triggering recalculations here. Only colours and unprocessed curves are
// renewed at once, the target curves follow with the next SpatialDesireChanged.
void SpatialDiagramWidget::SetBeamcraft(BeamcraftCalculator* calculator)
{
    if (calculator == m_calculator)
        return;
    if (m_calculator)
        disconnect(m_calculator, &BeamcraftCalculator::SpatialDesireChanged, this,
            &SpatialDiagramWidget::OnSpatialDesireChanged);
    m_calculator = calculator;
    if (m_calculator)
        connect(m_calculator, &BeamcraftCalculator::SpatialDesireChanged, this,
            &SpatialDiagramWidget::OnSpatialDesireChanged);
    UpdateIntrinsicData();
}

// Shifts the point by the array's origin in plan, then turns it back by the array's horizontal
// angle. With the array at (2, 3) and angle 0, the point (12, 3, 1.2) becomes (10, 0, 1.2).
// Without a main array the point comes back unchanged.
Point SpatialDiagramWidget::ToAimingFrame(const Point& point) const
{
    const QSharedPointer<MainArrayController> array = m_calculator ? m_calculator->GetMainArray() : nullptr;
    if (!array)
        return point;
    const Point origin = array->GetOrigin();
    Point moved(point.x() - origin.x(), point.y() - origin.y(), point.z());
    return moved.RotateZ(-array->GetHorizontalAngle());
}

// Needs a calculator: it is dereferenced unchecked, and both callers return early without one. A
// null plane keeps a default QColor so that the later indices still match.
void SpatialDiagramWidget::ResetPlaneColors()
{
    const QList<QSharedPointer<ListeningPlane>> planes = m_calculator->GetListeningPlanes();
    m_planeColors = QVector<QColor>(planes.size());
    for (int i = 0; i < planes.size(); ++i)
    {
        if (planes.at(i))
            m_planeColors[i] = m_printMode ? planes.at(i)->GetPrintColor() : planes.at(i)->GetColor();
    }
}

// Rebuilds all target curves from scratch, in the order of the plane list, then their mean and, if
// wanted, the layout.
void SpatialDiagramWidget::OnSpatialDesireChanged()
{
    if (!m_calculator)
        return;
    const QList<QSharedPointer<ListeningPlane>> planes = m_calculator->GetListeningPlanes();
    ResetPlaneColors();
    m_targetCurves = QVector<QVector<Point>>(planes.size());
    QList<Point> allPoints;
    double sum = 0.0;
    int count = 0;
    for (int i = 0; i < planes.size(); ++i)
    {
        const QSharedPointer<ListeningPlane>& plane = planes.at(i);
        if (!plane)
            continue;
        const QList<Point> points = m_calculator->GetListeningPoints(plane);
        const PlaneType type = m_calculator->GetPlaneType(plane->GetRoomObjectId());
        const QVector<double> desire = m_calculator->GetSpatialDesire(plane.data());
        // A reflecting plane shows its reduction-mode levels, while the mean below is still taken
        // from its plain desire levels.
        const QVector<double> target =
            type == PlaneTypeReflecting ? m_calculator->GetSpatialDesireInReductionMode(plane.data()) : desire;
        // Levels and points are paired by index; the shorter list ends the curve.
        for (int j = 0; j < target.size() && j < points.size(); ++j)
        {
            Point point = ToAimingFrame(points.at(j));
            // The level replaces the geometric height, which is not needed once the point is in
            // the aiming frame.
            point.setZ(target.at(j));
            m_targetCurves[i].append(point);
            allPoints.append(point);
            // Guards desire.at(j): a plane whose two level lists differ in length is drawn but
            // left out of the mean.
            if (desire.size() == target.size())
            {
                sum += desire.at(j);
                ++count;
            }
        }
    }
    m_meanTargetLevel = count > 0 ? sum / count : 0.0;
    if (m_autoScale)
        CalculateLayout(allPoints);
    update();
}

// Recomputes the unprocessed curves and their mean. Without a main array the curves become empty
// and the mean 0.
void SpatialDiagramWidget::UpdateIntrinsicData()
{
    if (!m_calculator)
        return;
    const QSharedPointer<MainArrayController> array = m_calculator->GetMainArray();
    const QList<QSharedPointer<ListeningPlane>> planes = m_calculator->GetListeningPlanes();
    ResetPlaneColors();
    m_unprocessedCurves = QVector<QVector<Point>>(planes.size());
    double sum = 0.0;
    int count = 0;
    for (int i = 0; i < planes.size(); ++i)
    {
        if (!array || !planes.at(i))
            continue;
        m_unprocessedCurves[i] = array->CalculateLevelOverDistance(-1.0, planes.at(i), planes.size(), false, true);
        // qAsConst keeps the range-for from detaching the vector.
        for (const Point& point : qAsConst(m_unprocessedCurves[i]))
        {
            // Averaged over points, not planes, so a plane with more points weighs more.
            sum += point.z();
            ++count;
        }
    }
    m_meanUnprocessedLevel = count > 0 ? sum / count : 0.0;
    update();
}

// Rounds the points' extent outward to whole grid steps and shifts the levels so that the rounded
// maximum lies at 0 dB. Levels from 70 to 97 give lower 66 and upper 102, hence offset -102,
// bottom -36 and a window 42 dB high. An empty list counts as a single point at 0 with level 0.
void SpatialDiagramWidget::CalculateLayout(const QList<Point>& points)
{
    double minX = points.isEmpty() ? 0.0 : points.first().x();
    double maxX = minX;
    double minZ = points.isEmpty() ? 0.0 : points.first().z();
    double maxZ = minZ;
    for (const Point& point : points)
    {
        minX = std::min(minX, point.x());
        maxX = std::max(maxX, point.x());
        minZ = std::min(minZ, point.z());
        maxZ = std::max(maxZ, point.z());
    }
    m_gridX = UiUtilities::CalculateScale(maxX - minX);
    m_gridY = levelStep;
    // One metre is added on either side before rounding. With a step of 10, points from 2 to 43
    // give a window from 0 to 50.
    const double left = std::floor((minX - 1.0) / m_gridX) * m_gridX;
    const double right = std::ceil((maxX + 1.0) / m_gridX) * m_gridX;
    const double lower = std::floor(minZ / levelStep) * levelStep;
    const double upper = std::ceil(maxZ / levelStep) * levelStep;
    // -0.0 would read as a change from 0.
    SetNormalizationOffset(upper == 0.0 ? 0.0 : -upper);
    // Reads the offset just set, so it has to come after SetNormalizationOffset().
    const double bottom = std::min(highestBottom, std::floor((lower + m_normalizationOffset) / m_gridY) * m_gridY);
    // Comes last, so listeners to ScaleChanged find the new grid steps and offset in place.
    SetScale(QRectF(left, bottom, right - left, windowTop - bottom));
}

QRectF SpatialDiagramWidget::GetScale() const
{
    return m_rect;
}

void SpatialDiagramWidget::SetScale(const QRectF& rect)
{
    // Ends the round trip when a listener sets the same scale again.
    if (rect == m_rect)
        return;
    m_rect = rect;
    emit ScaleChanged(m_rect);
    update();
}

double SpatialDiagramWidget::GetNormalizationOffset() const
{
    return m_normalizationOffset;
}

void SpatialDiagramWidget::SetNormalizationOffset(double offset)
{
    if (offset == m_normalizationOffset)
        return;
    m_normalizationOffset = offset;
    emit NormalizationOffsetChanged(offset);
    update();
}

bool SpatialDiagramWidget::GetPrintMode() const
{
    return m_printMode;
}

void SpatialDiagramWidget::SetPrintMode(bool printMode)
{
    m_printMode = printMode;
    update();
}

bool SpatialDiagramWidget::GetAutoScale() const
{
    return m_autoScale;
}

// Changes no scale by itself; the flag is consulted at the next OnSpatialDesireChanged().
void SpatialDiagramWidget::SetAutoScale(bool autoScale)
{
    m_autoScale = autoScale;
    update();
}

void SpatialDiagramWidget::OnDayModeChanged(bool dayMode)
{
    UpdateDayMode(dayMode);
}

void SpatialDiagramWidget::UpdateDayMode(bool dayMode)
{
    // The zone end colours change with the background: dark tones on the light one, bright tones
    // on the dark one.
    m_backgroundColor = dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27);
    m_firstZoneEndColor = dayMode ? QColor(170, 0, 0) : QColor(200, 200, 0);
    m_secondZoneEndColor = dayMode ? QColor(85, 34, 0) : QColor(0, 200, 200);
    update();
}

double SpatialDiagramWidget::GetMeanTargetLevel() const
{
    return m_meanTargetLevel;
}

double SpatialDiagramWidget::GetMeanUnprocessedLevel() const
{
    return m_meanUnprocessedLevel;
}

QVector<QVector<Point>> SpatialDiagramWidget::GetTargetCurves() const
{
    return m_targetCurves;
}

QVector<QVector<Point>> SpatialDiagramWidget::GetUnprocessedCurves() const
{
    return m_unprocessedCurves;
}

QVector<QColor> SpatialDiagramWidget::GetPlaneColors() const
{
    return m_planeColors;
}

void SpatialDiagramWidget::paintGL()
{
    // Orthographic over the scale about its centre: the distance runs
    // right, the level up.
    BeginPlanPaint();
    // The grid goes first so that curves, zone lines and legend lie over it.
    if (m_showGrid)
        DrawGrid();
    DrawSpatialDesire();
    DrawSlopeEndPointLines();
    DrawLegend();
}

void SpatialDiagramWidget::DrawGrid()
{
    if (m_rect.width() <= 0.0 || m_rect.height() <= 0.0)
        return;
    DiagramFrame::SetColor(DiagramFrame::GridColor(IsDayMode()));
    SetLineStipple(1, 0xF0F0);
    // Stipple state and line width must be set outside glBegin/glEnd. Each drawing method switches
    // the stipple off again when it ends.
    glEnable(GL_LINE_STIPPLE);
    SetLineWidth(m_penWidth);
    const double left = m_rect.x();
    const double bottom = m_rect.y();
    glBegin(GL_LINES);
    // Starts at a multiple of the step. For a left edge of 13 and a step of 5 that is 10, outside
    // the window and clipped; for -5 and a step of 10 it is 0.
    for (double x = std::trunc(left / m_gridX) * m_gridX; x < left + m_rect.width(); x += m_gridX)
    {
        glVertex2d(x, bottom);
        glVertex2d(x, bottom + m_rect.height());
    }
    // Counts from the bottom edge itself; the lines fall on multiples of 6 dB because the
    // automatic layout puts the bottom on one.
    for (double y = bottom; y < bottom + m_rect.height(); y += m_gridY)
    {
        glVertex2d(left, y);
        glVertex2d(left + m_rect.width(), y);
    }
    glEnd();
    glDisable(GL_LINE_STIPPLE);
}

void SpatialDiagramWidget::DrawSpatialDesire()
{
    if (!m_calculator)
        return;
    const QList<QSharedPointer<ListeningPlane>> planes = m_calculator->GetListeningPlanes();
    // Bounded by both lists, since the planes may have changed since the curves were computed.
    for (int i = 0; i < m_targetCurves.size() && i < planes.size(); ++i)
    {
        if (!planes.at(i))
            continue;
        const PlaneType type = m_calculator->GetPlaneType(planes.at(i)->GetRoomObjectId());
        // Needed because a dashed plane earlier in the loop leaves the stipple enabled.
        if (type == PlaneTypeListening)
            glDisable(GL_LINE_STIPPLE);
        else if (type == PlaneTypeReflecting)
        {
            SetLineStipple(1, 0x00FF);
            glEnable(GL_LINE_STIPPLE);
        }
        else if (type == PlaneTypeLevelAvoidance)
        {
            // Seven bits on, four off, one on, four off: a dash-dot line, stretched by the factor
            // 2.
            SetLineStipple(2, 0x087F);
            glEnable(GL_LINE_STIPPLE);
        }
        else
            continue;
        // value() returns a default colour instead of failing when there is no entry for the
        // index.
        DiagramFrame::SetColor(m_planeColors.value(i));
        SetLineWidth(2 * m_penWidth);
        glBegin(GL_LINE_STRIP);
        for (const Point& point : m_targetCurves.at(i))
        {
            // A level-avoidance plane ignores its levels: with the bottom at -24 it runs flat at
            // -23.6.
            const double y =
                type == PlaneTypeLevelAvoidance ? m_rect.y() + levelAvoidanceLift : point.z() + m_normalizationOffset;
            glVertex2d(point.x(), y);
        }
        glEnd();
    }
    SetLineStipple(1, 0x5555);
    glEnable(GL_LINE_STIPPLE);
    SetLineWidth(m_penWidth);
    const double shift = m_meanTargetLevel - m_meanUnprocessedLevel;
    for (int i = 0; i < m_unprocessedCurves.size(); ++i)
    {
        DiagramFrame::SetColor(m_planeColors.value(i));
        glBegin(GL_LINE_STRIP);
        for (const Point& point : m_unprocessedCurves.at(i))
            glVertex2d(point.x(), point.z() + shift);
        glEnd();
    }
    glDisable(GL_LINE_STIPPLE);
}

void SpatialDiagramWidget::DrawSlopeEndPointLines()
{
    if (!m_calculator)
        return;
    SetLineStipple(1, 0xF0F0);
    glEnable(GL_LINE_STIPPLE);
    SetLineWidth(1.5 * m_penWidth);
    const double bottom = m_rect.y();
    const double top = m_rect.y() + m_rect.height();
    const QColor colours[2] = {m_firstZoneEndColor, m_secondZoneEndColor};
    for (int n = 0; n < 2; ++n)
    {
        // The bound is used directly as x, so it must be a distance in the aiming frame.
        const double x = m_calculator->GetLevelDropZoneBound(n);
        DiagramFrame::SetColor(colours[n]);
        glBegin(GL_LINES);
        glVertex2d(x, bottom);
        glVertex2d(x, top);
        glEnd();
    }
    glDisable(GL_LINE_STIPPLE);
}

void SpatialDiagramWidget::DrawLegend()
{
    const QColor colour = IsDayMode() ? QColor(Qt::black) : QColor(Qt::white);
    const QFont font = LegendFont();
    // At least 1, as both are divisors below.
    const double w = std::max(1, width());
    const double h = std::max(1, height());
    // The legend's places are page pixels in a printed picture.
    const double k = PictureScale();
    // Converts pixels from the right edge into scale units: 5 of 500 pixels in a window 50 m wide
    // is 0.5 m.
    const double x = m_rect.x() + m_rect.width() * (1.0 - 5.0 * k / w);
    const auto y = [&](double pixels) { return m_rect.y() + m_rect.height() * (1.0 - pixels * k / h); };
    DiagramFrame::SetColor(colour);
    SetLineWidth(m_penWidth);
    SetLineStipple(1, 0x5555);
    glEnable(GL_LINE_STIPPLE);
    glBegin(GL_LINES);
    glVertex2d(x, y(6));
    glVertex2d(x, y(17));
    glEnd();
    glDisable(GL_LINE_STIPPLE);
    glBegin(GL_LINES);
    glVertex2d(x, y(21));
    glVertex2d(x, y(32));
    glEnd();
    // Text is placed in widget pixels from the top left, unlike the lines above, so both sets of
    // numbers must be moved together.
    RenderText(width() - 117 * k, 15 * k, tr("Unprocessed average"), font, nullptr, &colour);
    RenderText(width() - 39 * k, 30 * k, tr("Target"), font, nullptr, &colour);
}
} // namespace Beamcraft
