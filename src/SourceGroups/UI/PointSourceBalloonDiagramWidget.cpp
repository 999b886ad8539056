/*
 * Draws a cabinet's directivity as a coloured surface inside a wire sphere, using fixed-function
 * OpenGL. The setters, the cabinet's signals and the mouse handlers only change members and ask
 * for a repaint; paintGL then builds the view from the zoom and rotation members and draws grid
 * and surface. For each direction Level gives dB, m_maxDamp is subtracted, and the result goes
 * through GetColor and CalculateVertex. m_maxDamp is a cached value, so a change of cabinet,
 * descriptor or frequency has to recompute it before the next paint.
 */
#include "SourceGroups/UI/PointSourceBalloonDiagramWidget.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QVector>
#include <QWheelEvent>

#include <cmath>

namespace
{
constexpr double kGridRadius = 40.0;
// The shorter side of the widget spans this many diagram units at zoom 1.
constexpr double kViewExtent = 100.0;
// Balloon levels are read at this distance, in metres.
constexpr double kBalloonDistance = 10.0;
// Levels above the maximum are drawn at most this far above it, dB.
constexpr double kLevelCeiling = 3.0;
// Together with the ceiling and its radius this fixes the scale: 3 dB lies at radius 39, 0 dB at
// 35, and at -26.25 dB the radius reaches zero.
constexpr double kUnitsPerDb = 4.0 / 3.0;
// One unit less than the grid radius, so that even a level at the ceiling stays inside the wire
// sphere.
constexpr double kCeilingRadius = 39.0;
// One wheel notch is 120 units of delta and changes the zoom by 1/50.
constexpr double kWheelNotch = 120.0;
constexpr double kZoomPerNotch = 1.0 / 50.0;

double Radians(double degrees)
{
    return degrees * M_PI / 180.0;
}
} // namespace

PointSourceBalloonDiagramWidget::PointSourceBalloonDiagramWidget(
    ApplicationExtended_Interface* application, QWidget* parent)
    : OpenGLWidget(parent), m_application(application)
{
    Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr;
    // Without preferences no colours are set here and changes of the day mode are not followed.
    if (!preferences)
        return;
    SetDiagramColors(ToolkitSettings::Current().IsDayMode());
    ToolkitSettings::HearLook(this, &PointSourceBalloonDiagramWidget::OnDayModeChanged);
}

PointSourceBalloonDiagramWidget::~PointSourceBalloonDiagramWidget()
{
    Disconnect();
}

void PointSourceBalloonDiagramWidget::SetDiagramColors(bool dayMode)
{
    m_backgroundColor = dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27);
    m_gridColor = dayMode ? QColor(149, 149, 149) : QColor(82, 82, 82);
    m_textColor = dayMode ? QColor(0, 0, 0) : QColor(150, 150, 150);
}

void PointSourceBalloonDiagramWidget::Disconnect()
{
    // The null signal and slot match each connection from this cabinet to this widget, so
    // connections added in SetLoudspeaker need no counterpart here.
    if (m_loudspeaker)
        disconnect(m_loudspeaker.data(), nullptr, this, nullptr);
}

void PointSourceBalloonDiagramWidget::SetLoudspeaker(const QSharedPointer<Loudspeaker>& loudspeaker)
{
    // Must come before the assignment, because Disconnect works on the cabinet still held in
    // m_loudspeaker.
    Disconnect();
    m_loudspeaker = loudspeaker;
    if (m_loudspeaker && m_loudspeaker->HasBalloonData())
    {
        m_maxDamp = CalculateMaxDamp();
        Loudspeaker* cabinet = m_loudspeaker.data();
        connect(cabinet, &Loudspeaker::SplayAngleChanged, this, &PointSourceBalloonDiagramWidget::OnUpdateNeeded);
        connect(cabinet, &Loudspeaker::RotationAngleChanged, this, &PointSourceBalloonDiagramWidget::OnUpdateNeeded);
        connect(cabinet, &Loudspeaker::DescriptorChanged, this,
            &PointSourceBalloonDiagramWidget::OnLoudspeakerDescriptorChanged);
        connect(cabinet, &Loudspeaker::SwitchChanged, this, &PointSourceBalloonDiagramWidget::OnUpdateNeeded);
    }
    update();
}

void PointSourceBalloonDiagramWidget::SetFrequency(double frequency)
{
    m_frequency = frequency;
    // The maximum belongs to one frequency. Kept from the previous one, it would shift the whole
    // surface in size and colour.
    m_maxDamp = CalculateMaxDamp();
    update();
}

void PointSourceBalloonDiagramWidget::Update()
{
    update();
}

void PointSourceBalloonDiagramWidget::OnLoudspeakerDescriptorChanged()
{
    m_maxDamp = CalculateMaxDamp();
    update();
}

void PointSourceBalloonDiagramWidget::OnUpdateNeeded()
{
    update();
}

void PointSourceBalloonDiagramWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
    update();
}

// Needs a non-null cabinet, which the callers check. A magnitude of 1 gives 0 dB and 0.1 gives -20
// dB. A magnitude of zero gives minus infinity, which the maximum ignores and which
// CalculateVertex turns into radius 0.
double PointSourceBalloonDiagramWidget::Level(double theta, double phi) const
{
    return 20.0 * std::log10(m_loudspeaker->GetBalloonData(m_frequency, theta, phi, kBalloonDistance).abs());
}

double PointSourceBalloonDiagramWidget::CalculateMaxDamp()
{
    if (!m_loudspeaker || !m_loudspeaker->HasBalloonData())
        return 0;
    const double phiStep = m_loudspeaker->GetPhiStepWidth();
    const double thetaStep = m_loudspeaker->GetThetaStepWidth();
    // Written as a negated comparison so that NaN is refused along with zero and negative steps; a
    // zero step would never let the loops below end.
    if (!(phiStep > 0) || !(thetaStep > 0))
        return 0;
    // The walk starts at 90 degrees of phi and keeps the larger of 0 dB
    // and the levels it meets, as the stored balloons were measured.
    double maximum = 0;
    // With steps of 5 degrees this visits 54 values of phi and 37 of theta. Directions below 90
    // degrees of phi are not visited, so a level there can exceed the maximum, which is why the
    // drawing limits levels to kLevelCeiling.
    for (double phi = 90; phi < 360; phi += phiStep)
    {
        for (double theta = 0; theta <= 180; theta += thetaStep)
            maximum = std::max(maximum, Level(theta, phi));
    }
    return maximum;
}

QColor PointSourceBalloonDiagramWidget::GetColor(double v) const
{
    static const QColor kColors[9] = {QColor(255, 0, 255), QColor(255, 0, 0), QColor(255, 102, 0), QColor(255, 204, 0),
        QColor(255, 255, 0), QColor(0, 255, 0), QColor(51, 153, 102), QColor(0, 204, 255), QColor(0, 0, 255)};
    // Each colour covers 3 dB downwards from the top, and a level exactly on a limit falls into
    // the lower band. With the top at 0, a level of 1 is magenta, -2 is red, -3 and -4 are orange,
    // and -21 or less is blue.
    for (int step = 0; step < 8; ++step)
    {
        if (v > m_colorScaleTop - 3.0 * step)
            return kColors[step];
    }
    return kColors[8];
}

Point PointSourceBalloonDiagramWidget::CalculateVertex(double theta, double phi, double v)
{
    // Levels too low for the scale collapse into the centre. A negative radius would put the point
    // on the opposite side.
    const double radius = std::max(0.0, (v - kLevelCeiling) * kUnitsPerDb + kCeilingRadius);
    const double t = Radians(theta);
    const double p = Radians(phi);
    // Theta is measured from the +x axis and phi turns around it: theta 0 gives (r, 0, 0), theta
    // 90 with phi 0 gives (0, r, 0), and theta 90 with phi 90 gives (0, 0, r).
    return Point(radius * std::cos(t), radius * std::sin(t) * std::cos(p), radius * std::sin(t) * std::sin(p));
}

QList<PointSourceBalloonDiagramWidget::GridLabel> PointSourceBalloonDiagramWidget::GridLabels()
{
    // Fixed positions in the x-z plane, a little outside the sphere, with angles growing from +x
    // towards +z. They are not derived from kGridRadius, so a change of that radius needs new
    // numbers here.
    const struct
    {
        int angle;
        float x, z;
    } labels[24] = {{0, 41, -1}, {15, 39.5f, 9.5f}, {30, 36, 19.5f}, {45, 29.5f, 28}, {60, 19.5f, 35.5f}, {75, 9, 40},
        {90, -1.5f, 41.5f}, {105, -13.5f, 40}, {120, -25, 35.5f}, {135, -33.5f, 28}, {150, -40, 19.5f},
        {165, -44.5f, 9.5f}, {180, -46, -1}, {195, -44.5f, -12}, {210, -40, -22}, {225, -33.5f, -30.5f},
        {240, -25, -38}, {255, -13.5f, -42}, {270, -2.5f, -43.5f}, {285, 8.5f, -42}, {300, 19.5f, -38},
        {315, 29.5f, -30.5f}, {330, 36, -22}, {345, 39.5f, -12}};
    QList<GridLabel> result;
    for (const auto& label : labels)
        result << GridLabel{QString::number(label.angle), QVector3D(label.x, 0, label.z)};
    return result;
}

void PointSourceBalloonDiagramWidget::DrawGrid3D()
{
    const QFont font;
    for (const GridLabel& label : GridLabels())
        RenderText(label.position.x(), label.position.y(), label.position.z(), label.text, font, nullptr, &m_textColor);
    // Set after the labels, so the lines do not depend on the current colour that drawing text
    // leaves behind.
    glColor4d(m_gridColor.redF(), m_gridColor.greenF(), m_gridColor.blueF(), 1.0);
    SetLineWidth(1.0f);
    glDisable(GL_LINE_STIPPLE);
    glMatrixMode(GL_MODELVIEW);
    // Each pass draws a half circle from +x to -x, turned a further 15 degrees about the x axis.
    // Push and pop keep these turns from adding up and preserve the view rotation set in paintGL.
    for (int k = 0; k < 24; ++k)
    {
        glPushMatrix();
        glRotated(15.0 * k, 1, 0, 0);
        glBegin(GL_LINE_STRIP);
        for (int a = 0; a <= 180; a += 5)
            glVertex3d(kGridRadius * std::cos(Radians(a)), kGridRadius * std::sin(Radians(a)), 0);
        glEnd();
        glPopMatrix();
    }
    // Circles around the x axis; at theta 60 the circle lies at x = 20 with a radius of about
    // 34.6. Theta 0 and 180 are left out because their circles shrink to a point.
    for (int theta = 15; theta <= 165; theta += 15)
    {
        const double x = kGridRadius * std::cos(Radians(theta));
        const double r = kGridRadius * std::sin(Radians(theta));
        glBegin(GL_LINE_STRIP);
        // A line strip does not close itself. The 73 points run from 5 to 365 degrees, so the last
        // falls on the first and closes the circle.
        for (int step = 1; step <= 73; ++step)
        {
            const double angle = Radians(5.0 * step);
            glVertex3d(x, r * std::cos(angle), r * std::sin(angle));
        }
        glEnd();
    }
}

void PointSourceBalloonDiagramWidget::DrawPolarMapping3D()
{
    if (!m_loudspeaker || !m_loudspeaker->HasBalloonData() || m_frequency <= 0)
        return;
    const double phiStep = m_loudspeaker->GetPhiStepWidth();
    const double thetaStep = m_loudspeaker->GetThetaStepWidth();
    if (!(phiStep > 0) || !(thetaStep > 0))
        return;
    // The extra row and column hold the end angles. Steps of 5 degrees give 73 rows and 37
    // columns, where the row at 360 degrees meets the one at 0 and closes the surface.
    const int rows = int(360.0 / phiStep + 1);
    const int columns = int(180.0 / thetaStep + 1);
    if (rows < 2 || columns < 2)
        return;
    // Levels are computed once for each grid point and stored row by row, phi by row and theta by
    // column. Neighbouring quads share corners, so with steps of 5 degrees this takes 2701 lookups
    // instead of 10368.
    QVector<QColor> colors(rows * columns);
    QVector<Point> vertices(rows * columns);
    for (int i = 0; i < rows; ++i)
    {
        for (int j = 0; j < columns; ++j)
        {
            const double phi = phiStep * i;
            const double theta = thetaStep * j;
            const double level = std::min(Level(theta, phi) - m_maxDamp, kLevelCeiling);
            colors[i * columns + j] = GetColor(level);
            vertices[i * columns + j] = CalculateVertex(theta, phi, level);
        }
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBegin(GL_QUADS);
    for (int i = 0; i + 1 < rows; ++i)
    {
        for (int j = 0; j + 1 < columns; ++j)
        {
            // The four corners are listed around the quad; going diagonally would make it cross
            // itself. Each corner has its own colour, which OpenGL blends across the face.
            for (const int index :
                {i * columns + j, i * columns + j + 1, (i + 1) * columns + j + 1, (i + 1) * columns + j})
            {
                const QColor& color = colors[index];
                glColor3d(color.redF(), color.greenF(), color.blueF());
                glVertex3d(vertices[index].x(), vertices[index].y(), vertices[index].z());
            }
        }
    }
    glEnd();
}

void PointSourceBalloonDiagramWidget::initializeGL()
{
    // Resolves the OpenGL functions, so it has to precede the first gl call.
    initializeOpenGLFunctions();
    // Lets nearer parts of the surface and grid hide farther ones whatever the drawing order;
    // paintGL clears the depth buffer for each frame.
    glEnable(GL_DEPTH_TEST);
}

void PointSourceBalloonDiagramWidget::resizeGL(int width, int height)
{
    glViewport(0, 0, width, height);
}

void PointSourceBalloonDiagramWidget::paintGL()
{
    glClearColor(
        m_backgroundColor.redF(), m_backgroundColor.greenF(), m_backgroundColor.blueF(), m_backgroundColor.alphaF());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Keeps the divisions below from meeting a zero width or height.
    const int w = qMax(1, width());
    const int h = qMax(1, height());
    // The longer side gets proportionally more units, so the sphere stays round. A widget of 800
    // by 400 spans 200 by 100 units, 4 pixels to the unit both ways.
    const double extentX = w <= h ? kViewExtent : kViewExtent * w / h;
    const double extentY = w <= h ? kViewExtent * h / w : kViewExtent;
    const double z = m_zoomFactor;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The zoom factor scales the visible volume, so a smaller factor enlarges the picture: at 0.5
    // the shorter side spans 50 units.
    glOrtho(-extentX * z / 2, extentX * z / 2, -extentY * z / 2, extentY * z / 2, -100 * z, 100 * z);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // OpenGL applies the last rotation to the points first, so they turn about z, then y, then x.
    // The fixed -90 degrees makes +z point up at rest, which turns the ring of angle labels
    // towards the viewer.
    glRotated(m_rotationX - 90, 1, 0, 0);
    glRotated(m_rotationY, 0, 1, 0);
    glRotated(m_rotationZ, 0, 0, 1);
    // A cabinet without balloon data gets this message instead of the grid, whereas no cabinet at
    // all leaves the empty grid.
    if (m_loudspeaker && !m_loudspeaker->HasBalloonData())
    {
        const bool day = ToolkitSettings::Current().IsDayMode();
        const QColor color = day ? QColor(0, 0, 0) : QColor(255, 255, 255);
        const QString text = tr("No balloon data available for this cabinet.");
        const QFont font(QStringLiteral("Arial"), 10);
        const int textWidth = QFontMetrics(font, this).horizontalAdvance(text);
        RenderText((w - 1) / 2 - textWidth / 2, (h - 1) / 2, text, font, nullptr, &color);
        return;
    }
    DrawGrid3D();
    DrawPolarMapping3D();
}

void PointSourceBalloonDiagramWidget::mousePressEvent(QMouseEvent* event)
{
    // The starting point for the first move; without it a drag would begin with a jump from
    // wherever the mouse was last seen.
    m_lastMousePosition = event->localPos().toPoint();
}

void PointSourceBalloonDiagramWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->localPos().toPoint();
    if (position == m_lastMousePosition)
        return;
    // Without an application or preferences the right button counts as the one that rotates.
    const bool rightRotates =
        !m_application || !m_application->GetPreferences() || m_application->GetPreferences()->RightButtonToRotate();
    const int dx = position.x() - m_lastMousePosition.x();
    const int dy = position.y() - m_lastMousePosition.y();
    const Qt::MouseButton tilt = rightRotates ? Qt::LeftButton : Qt::RightButton;
    const Qt::MouseButton spin = rightRotates ? Qt::RightButton : Qt::LeftButton;
    // One pixel is one degree. With both buttons held this branch wins, so the drag turns about x
    // and y and leaves z alone.
    if (event->buttons().testFlag(tilt))
    {
        m_rotationX += dy;
        m_rotationY += dx;
    }
    else if (event->buttons().testFlag(spin))
    {
        m_rotationX += dy;
        m_rotationZ += dx;
    }
    // Stored even when no button is held, so each step is measured from the previous event and not
    // from the press.
    m_lastMousePosition = position;
    update();
}

void PointSourceBalloonDiagramWidget::mouseDoubleClickEvent(QMouseEvent*)
{
    m_zoomFactor = 1;
    m_rotationX = 0;
    m_rotationY = 0;
    m_rotationZ = 0;
    update();
}

void PointSourceBalloonDiagramWidget::wheelEvent(QWheelEvent* event)
{
    const double notches = event->angleDelta().y() / kWheelNotch;
    const bool backOut =
        m_application && m_application->GetPreferences() && m_application->GetPreferences()->ScrollBackToZoomOut();
    // Added to the factor, not multiplied: one notch forward takes 1.0 to 1.02, which shrinks the
    // picture, or to 0.98 when scrolling back is set to zoom out. Devices that report part of a
    // notch change it by the same part.
    const double step = (backOut ? -notches : notches) * kZoomPerNotch;
    m_zoomFactor = qBound(MinimumZoomFactor, m_zoomFactor + step, MaximumZoomFactor);
    // Keeps the wheel event from passing on to a parent widget, which might scroll as well.
    event->accept();
    update();
}
