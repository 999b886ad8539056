/*
 * Draws a venue and one source group in 3D with fixed-function OpenGL: grid, planes, cabinets with
 * their dispersion rays, and the coloured level map. The display rectangle, rotation, steps and
 * levels live in the view manager under m_type; mouse handlers write them there, and paintGL reads
 * them back on the next paint. The slots and manager signals carry no drawing data on, they just
 * ask for a repaint. CalculateLayout fits the rectangle to the project and ResetView puts that
 * fitted rectangle back. paintGL also keeps its matrices, so that DrawScaleWithPainter can later
 * place the axis labels with a QPainter over the picture.
 */
#include "SourceGroups/UI/C3dPlotPointSourceGroupViewDiagramWidget.h"
#include "SharedViews/UI/ViewRectangles.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Measuring/Data/Quad.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/ColorScaleWidget.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Venue/Controller/VenueGeometryQueries.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/UiUtilities.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace
{
const QColor DayBackground(250, 250, 250);
const QColor NightBackground(27, 27, 27);
const QColor PrintBackground(255, 255, 255);
const QColor GridColor(149, 149, 149);
const QColor PrintGridColor(20, 20, 20);

// Highlighted and plain cabinets by day and at night, and the lines of
// cabinets that cannot be simulated.
const QColor HighlightDay(231, 170, 38);
const QColor HighlightNight(255, 255, 0);
const QColor PlainDay(49, 49, 49);
const QColor PlainNight(240, 240, 240);
// Used for the lines and rays of a cabinet without balloon data, on paper and wherever the cabinet
// is not highlighted.
const QColor WithoutBalloonData(210, 90, 91);

// Half the depth of the orthographic box: geometry further than this from the origin along the
// viewing axis is clipped, whatever the zoom.
constexpr double ProjectionDepth = 5000.0;
// The grid's lines run this far (m) beyond the display rectangle.
constexpr double GridOverhang = 100.0;
// Lifts the labels off the grid, which lies at z = 0, so that text and lines do not share one
// depth.
constexpr double LabelDepth = 0.1;
constexpr double PrintLabelDepth = -4.0;
// As a stipple pattern with factor 1 this gives dashes of four pixels and gaps of four;
// BeamStipple below gives two and two, which tells rays from grid lines.
constexpr GLushort GridStipple = 0xF0F0;
constexpr GLushort BeamStipple = 0xCCCC;
// Floor for levels before they are coloured and compared, so that a corner without a finite level
// still gives usable differences between corners.
constexpr double LowestLevel = -9999.0;
// Wheel delta per metre of height change.
constexpr double WheelDeltaPerMetre = 50.0;

// Alpha is dropped, so everything coloured through here is opaque.
void SetColor(const QColor& color)
{
    glColor3ub(GLubyte(color.red()), GLubyte(color.green()), GLubyte(color.blue()));
}

void Vertex(const Point& point)
{
    glVertex3d(point.x(), point.y(), point.z());
}

QFont ArialFont(int points)
{
    return QFont(QStringLiteral("Arial"), points);
}
} // namespace

// An explicitly given view manager wins over the project's. The viewport starts as an empty
// rectangle and gets its real size in resizeGL.
C3dPlotPointSourceGroupViewDiagramWidget::C3dPlotPointSourceGroupViewDiagramWidget(
    ApplicationExtended_Interface* application, ViewPropertiesType type, ViewManager* viewManager, QWidget* parent)
    : OpenGLWidget(parent), m_application(application), m_viewport(0, 0, -1, -1), m_type(type)
{
    // Without an application no view manager is taken either. Later code relies on this: once it
    // has checked m_viewManager it uses m_application without a check of its own.
    if (!m_application)
        return;
    m_viewManager = viewManager;
    if (!m_viewManager && m_application->GetProject())
        m_viewManager = m_application->GetProject()->GetViewManager();
    SetDiagramColors(IsDayMode());

    // Done before the test for a view manager, because paintGL clears to the background colour
    // even when there is no manager to draw from.
    ToolkitSettings::HearLook(this, &C3dPlotPointSourceGroupViewDiagramWidget::OnDayModeChanged);
    if (!m_viewManager)
        return;
    // The manager reports changes for every kind of view. The lambdas drop the new value and pass
    // on the type, and OnViewPropertyChanged ignores the types of other views; the value itself is
    // read from the manager while painting.
    connect(m_viewManager, &ViewManager::SplDataChanged, this,
        [this](ViewPropertiesType changed, const QVector<Quad>&) { OnViewPropertyChanged(changed); });
    connect(m_viewManager, &ViewManager::ViewDirectionChanged, this,
        [this](ViewPropertiesType changed, ApplicationExtended_Interface::ViewDirection) {
            OnViewPropertyChanged(changed);
        });
    connect(m_viewManager, &ViewManager::TopColorSplChanged, this,
        [this](ViewPropertiesType changed, double) { OnViewPropertyChanged(changed); });
    connect(m_viewManager, &ViewManager::ShowSourceDispersionChanged, this,
        [this](ViewPropertiesType changed, bool) { OnViewPropertyChanged(changed); });
    connect(m_viewManager, &ViewManager::ShowSolidChanged, this,
        [this](ViewPropertiesType changed, bool) { OnViewPropertyChanged(changed); });
    connect(m_viewManager, &ViewManager::DbPerDivisionChanged, this,
        [this](ViewPropertiesType changed, int) { OnViewPropertyChanged(changed); });
}

bool C3dPlotPointSourceGroupViewDiagramWidget::IsDayMode() const
{
    return ToolkitSettings::Current().IsDayMode();
}

// Swaps the shown group and moves the signal connections with it. A null group is allowed and
// leaves the venue without cabinets.
void C3dPlotPointSourceGroupViewDiagramWidget::SetPointSourceGroup(QSharedPointer<PointSourceGroup> group)
{
    // Returning here for the same group also keeps its level map, which the code below would
    // discard.
    if (group == m_group)
        return;
    if (m_group)
    {
        // The old group may live on elsewhere, so it has to be disconnected or its changes would
        // go on repainting this view. The three disconnects must mirror the three connects below;
        // a signal added to one block belongs in the other too.
        disconnect(m_group.data(), &PointSourceGroup::GeometryChanged, this,
            &C3dPlotPointSourceGroupViewDiagramWidget::OnGeometryChanged);
        disconnect(m_group.data(), &SourceGroup_Abstract::SelectionChanged, this,
            &C3dPlotPointSourceGroupViewDiagramWidget::OnSelectionChanged);
        disconnect(m_group.data(), &SourceGroup_Abstract::LoudspeakerCountChanged, this,
            &C3dPlotPointSourceGroupViewDiagramWidget::OnLoudspeakerCountChanged);
    }
    m_group = group;
    if (m_group)
    {
        connect(m_group.data(), &PointSourceGroup::GeometryChanged, this,
            &C3dPlotPointSourceGroupViewDiagramWidget::OnGeometryChanged);
        connect(m_group.data(), &SourceGroup_Abstract::SelectionChanged, this,
            &C3dPlotPointSourceGroupViewDiagramWidget::OnSelectionChanged);
        connect(m_group.data(), &SourceGroup_Abstract::LoudspeakerCountChanged, this,
            &C3dPlotPointSourceGroupViewDiagramWidget::OnLoudspeakerCountChanged);
    }
    // The map was calculated for the previous group. Emptying it keeps old levels from being shown
    // around the new cabinets until new data arrives.
    if (m_viewManager)
        m_viewManager->SetSplData(m_type, QVector<Quad>());
    update();
}

// Fits the display rectangle and the grid steps to the whole project, not just to the shown group.
// The rotation stays as it is; ResetView is the call that deals with the rest of the view.
void C3dPlotPointSourceGroupViewDiagramWidget::CalculateLayout()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (!project || !m_viewManager)
        return;
    // A missing manager gives an empty list here and for the cabinets below, so the layout is
    // still calculated from whatever the project has.
    const QList<QSharedPointer<ListeningPlane>> planes = project->GetVenueManager()
        ? project->GetVenueManager()->GetListeningPlanes()
        : QList<QSharedPointer<ListeningPlane>>();
    constexpr quint64 AnyAmplifier = 0;
    constexpr int AnyChannel = 0;
    const QList<QSharedPointer<Loudspeaker>> cabinets = project->GetSourceGroupsManager()
        ? project->GetSourceGroupsManager()->GetLoudspeakers(
            AnyAmplifier, AnyChannel, /*withUnusedChannelsGroup=*/false, /*withLinked=*/true)
        : QList<QSharedPointer<Loudspeaker>>();
    const auto direction = UiUtilities::ViewDirection(m_viewManager->GetViewDirection(m_type));
    const QRectF rect = ViewRectangles::CalculateBoundingRect(planes, cabinets, QSizeF(width(), height()), direction);
    // Kept beside the manager's copy because panning and zooming overwrite that one; ResetView
    // returns to this rectangle.
    m_layoutRect = rect;
    m_viewManager->SetDisplayRect(m_type, rect);
    // Two labels of the grid stay apart however far the venue reaches.
    const QSizeF steps = UiUtilities::GridSteps(rect, QSizeF(width(), height()),
        QFontMetrics(GridLabelFont(width(), m_printMode, m_printGridLabelFontSize), this),
        ToolkitSettings::Current().GetMeasuringUnits());
    // The steps are fixed here and not recalculated on a wheel zoom, so zooming in spreads the
    // same grid lines further apart.
    m_viewManager->SetScaleX(m_type, steps.width());
    m_viewManager->SetScaleY(m_type, steps.height());
}

// The fitted rectangle is written after the manager's own reset, so it is the one that remains. It
// is as old as the last CalculateLayout; call that first if the venue or the widget's size has
// changed.
void C3dPlotPointSourceGroupViewDiagramWidget::ResetView()
{
    if (m_viewManager)
    {
        m_viewManager->ResetView(m_type);
        m_viewManager->SetDisplayRect(m_type, m_layoutRect);
    }
    update();
}

// Printing uses a white background whatever the screen's mode. Leaving it asks for the day mode
// again instead of restoring a saved colour.
void C3dPlotPointSourceGroupViewDiagramWidget::SetPrintMode(bool printMode, QPainter* painter)
{
    if (printMode == m_printMode)
        return;
    m_printMode = printMode;
    if (m_printMode)
    {
        m_backgroundColor = PrintBackground;
        m_printPainter = painter;
    }
    else
    {
        SetDiagramColors(IsDayMode());
        m_printPainter = nullptr;
    }
    update();
}

void C3dPlotPointSourceGroupViewDiagramWidget::UpdateOnRendererThreadProgressChanged(double progress)
{
    // Both ends count as idle: 0 and 100 clear the \"Updating...\" text, while 0.5 or 99 shows it.
    m_updating = progress > 0.0 && progress < 100.0;
    update();
}

// Picks one flat colour per band, counted down from the top level. With a top of 100 and 5 dB per
// division, 101 gets colour 0, 97 gets colour 1 and 92 gets colour 2. The comparison is strict, so
// exactly 95 falls into the lower band, colour 2. Whatever lies below the last limit gets the last
// colour.
QColor C3dPlotPointSourceGroupViewDiagramWidget::GetColor(double spl) const
{
    static const QList<QColor> colors = ColorScaleWidget::SplColors();
    const double top = m_viewManager ? m_viewManager->GetTopColorSpl(m_type) : 0.0;
    // With a division of 0 all limits coincide with the top, so a level is drawn in either the
    // first or the last colour.
    const int division = m_viewManager ? m_viewManager->GetDbPerDivision(m_type) : 0;
    for (int band = 0; band + 1 < colors.size(); ++band)
    {
        if (spl > top - band * division)
            return colors[band];
    }
    return colors.last();
}

void C3dPlotPointSourceGroupViewDiagramWidget::SetTitle(const QString& title)
{
    m_title = title;
    update();
}

void C3dPlotPointSourceGroupViewDiagramWidget::SetSubTitleLine1(const QString& line)
{
    m_subTitleLine1 = line;
    update();
}

void C3dPlotPointSourceGroupViewDiagramWidget::SetSubTitleLine2(const QString& line)
{
    m_subTitleLine2 = line;
    update();
}

void C3dPlotPointSourceGroupViewDiagramWidget::SetSubTitleLine3(const QString& line)
{
    m_subTitleLine3 = line;
    update();
}

void C3dPlotPointSourceGroupViewDiagramWidget::SetDiagramColors(bool dayMode)
{
    m_backgroundColor = dayMode ? DayBackground : NightBackground;
}

void C3dPlotPointSourceGroupViewDiagramWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
    update();
}

void C3dPlotPointSourceGroupViewDiagramWidget::OnViewPropertyChanged(ViewPropertiesType type)
{
    if (type == m_type)
        update();
}

void C3dPlotPointSourceGroupViewDiagramWidget::OnGeometryChanged()
{
    update();
}

void C3dPlotPointSourceGroupViewDiagramWidget::OnSelectionChanged()
{
    update();
}

void C3dPlotPointSourceGroupViewDiagramWidget::OnLoudspeakerCountChanged()
{
    update();
}

// CalculateLayout measures this font to choose the grid steps and DrawGrid draws with it. Both
// must get it from here, or the labels could outgrow the spacing calculated for them.
QFont C3dPlotPointSourceGroupViewDiagramWidget::GridLabelFont(int viewportWidth, bool printMode, int printFontSize)
{
    if (printMode)
        return ArialFont(printFontSize);
    return ArialFont(UiUtilities::GridLabelPointSize(viewportWidth));
}

// Chooses the diagonal whose ends differ less in level, so that the cut follows the contour lines
// instead of crossing them. For levels 90, 80, 70, 82 the pair 1-3 differs by 2 and the pair 0-2
// by 20, so the cut runs from 1 to 3. A tie also goes to 1-3.
bool C3dPlotPointSourceGroupViewDiagramWidget::CutsAlongDiagonal13(const double levels[4])
{
    return std::abs(levels[1] - levels[3]) <= std::abs(levels[0] - levels[2]);
}

// Keeps the width at 1 or more, since OpenGL rejects a width of zero: a pen of 3 with factor 2
// gives 6, a pen of 0 gives 1.
float C3dPlotPointSourceGroupViewDiagramWidget::GlLineWidth(int penWidth, double factor)
{
    return float(std::max(1.0, penWidth * factor));
}

// --- mouse ----------------------------------------------------------------

void C3dPlotPointSourceGroupViewDiagramWidget::mousePressEvent(QMouseEvent* event)
{
    m_lastMousePosition = event->pos();
    // Ctrl is read at the press and holds for the whole drag; letting go of the key midway does
    // not turn panning into rotation.
    m_panning = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}

void C3dPlotPointSourceGroupViewDiagramWidget::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    m_panning = false;
}

void C3dPlotPointSourceGroupViewDiagramWidget::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    // The order matters: ResetView shows the rectangle that CalculateLayout has just stored, and
    // the other way round it would bring back the previous one.
    CalculateLayout();
    ResetView();
}

void C3dPlotPointSourceGroupViewDiagramWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->pos();
    if (!m_viewManager || position == m_lastMousePosition)
        return;
    // Both values are read, one of them is changed, and both are written back below, so the
    // untouched one keeps its value.
    Point rotation = m_viewManager->GetRotation(m_type);
    QRectF rect = m_viewManager->GetDisplayRect(m_type);
    const int dx = position.x() - m_lastMousePosition.x();
    const int dy = position.y() - m_lastMousePosition.y();
    if (m_panning)
    {
        if (rect.height() > 0.0 && height() > 0)
        {
            // The scene follows the pointer. With 600 pixels showing 30 m there are 20 pixels to
            // the metre, so dragging 40 pixels to the right moves the rectangle 2 m to the left.
            // The vertical sign is opposite because widget y grows downwards and the rectangle's y
            // upwards. The vertical scale serves both directions.
            const double pixelsPerMetre = height() / rect.height();
            rect.moveTo(rect.x() - dx / pixelsPerMetre, rect.y() + dy / pixelsPerMetre);
        }
    }
    else
    {
        const bool rightToRotate =
            m_application->GetPreferences() && m_application->GetPreferences()->RightButtonToRotate();
        // The preference swaps the two buttons. One pixel of movement is one degree: vertical
        // movement tilts about X with either button, horizontal movement turns about Y with one
        // and about Z with the other.
        const Qt::MouseButton tiltAndTurn = rightToRotate ? Qt::LeftButton : Qt::RightButton;
        const Qt::MouseButton tiltAndSpin = rightToRotate ? Qt::RightButton : Qt::LeftButton;
        if (event->buttons().testFlag(tiltAndTurn))
            rotation = Point(rotation.x() + dy, rotation.y() + dx, rotation.z());
        else if (event->buttons().testFlag(tiltAndSpin))
            rotation = Point(rotation.x() + dy, rotation.y(), rotation.z() + dx);
    }
    // Moving the reference point makes the next event add just its own step; otherwise the
    // distance since the press would be added again and again.
    m_lastMousePosition = position;
    m_viewManager->SetDisplayRect(m_type, rect);
    m_viewManager->SetRotation(m_type, rotation);
    update();
}

void C3dPlotPointSourceGroupViewDiagramWidget::wheelEvent(QWheelEvent* event)
{
    // Accepted even when nothing is zoomed, so that the event does not travel on to a parent that
    // would scroll.
    event->accept();
    if (!m_viewManager)
        return;
    const QPoint angle = event->angleDelta();
    // The larger axis counts, so a wheel turn reported as horizontal zooms as well.
    const int delta = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
    const bool backZoomsOut = m_application->GetPreferences() && m_application->GetPreferences()->ScrollBackToZoomOut();
    // A positive value shrinks the rectangle and so zooms in. With the preference set, rolling
    // forward, a positive delta, does that; without it the directions are swapped.
    const double d = backZoomsOut ? delta : -delta;
    const QRectF rect = m_viewManager->GetDisplayRect(m_type);
    if (rect.height() != 0.0)
    {
        // One notch of 120 is 2.4 m of height. A rectangle of 48 by 24 m then loses 4.8 by 2.4 m
        // and becomes 43.2 by 21.6 m; shifting its origin by half of each loss keeps the centre in
        // place.
        const double dh = d / WheelDeltaPerMetre;
        const double dw = rect.width() * dh / rect.height();
        const double newWidth = rect.width() - dw;
        const double newHeight = rect.height() - dh;
        // Width and height must both stay within their limits or the step is dropped as a whole.
        // Clamping one of them alone would distort the proportions of the picture.
        if (newWidth >= MinimumDisplaySize && newWidth <= MaximumDisplayWidth && newHeight >= MinimumDisplaySize
            && newHeight <= MaximumDisplayHeight)
        {
            m_viewManager->SetDisplayRect(
                m_type, QRectF(rect.x() + dw / 2.0, rect.y() + dh / 2.0, newWidth, newHeight));
            // The zoom factor adds up the metres of height taken off, so it has to change together
            // with the rectangle and not when a step is refused.
            m_viewManager->SetZoomFactor(m_type, m_viewManager->GetZoomFactor(m_type) + dh);
        }
    }
    update();
}

// --- OpenGL ---------------------------------------------------------------

void C3dPlotPointSourceGroupViewDiagramWidget::initializeGL()
{
    // Must come before any other gl call here, as it resolves the functions for the current
    // context.
    initializeOpenGLFunctions();
    // Hidden parts are sorted out by depth, so the drawing order in paintGL does not decide which
    // surface is in front.
    glEnable(GL_DEPTH_TEST);
}

void C3dPlotPointSourceGroupViewDiagramWidget::resizeGL(int w, int h)
{
    glViewport(0, 0, w, h);
    m_viewport = QRect(0, 0, w, h);
}

// Sets up the view, then draws grid, planes, cabinets, level map and finally the texts. The line
// helpers leave stipple and line width changed, so whatever draws lines sets both for itself.
void C3dPlotPointSourceGroupViewDiagramWidget::paintGL()
{
    glClearColor(GLfloat(m_backgroundColor.redF()), GLfloat(m_backgroundColor.greenF()),
        GLfloat(m_backgroundColor.blueF()), GLfloat(m_backgroundColor.alphaF()));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!m_viewManager)
        return;

    const QRectF rect = m_viewManager->GetDisplayRect(m_type);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const QPointF centre = rect.center();
    glOrtho(centre.x() - rect.width() / 2.0, centre.x() + rect.width() / 2.0, centre.y() - rect.height() / 2.0,
        centre.y() + rect.height() / 2.0, -ProjectionDepth, ProjectionDepth);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const Point rotation = m_viewManager->GetRotation(m_type);
    // OpenGL applies the last rotation to the vertices first: the scene turns about its Z axis,
    // then about Y, then tilts about X. Reordering the calls would change what a drag does once
    // the view is turned.
    glRotated(rotation.x(), 1.0, 0.0, 0.0);
    glRotated(rotation.y(), 0.0, 1.0, 0.0);
    glRotated(rotation.z(), 0.0, 0.0, 1.0);
    // Saved with the rotation in place and before anything is drawn, because DrawLabel projects
    // with these copies when it has a painter instead of a context.
    glGetDoublev(GL_MODELVIEW_MATRIX, m_modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, m_projection);

    if (m_showGrid)
        DrawGrid();

    Project_Interface* project = m_application->GetProject();
    if (VenueManager* venue = project ? project->GetVenueManager() : nullptr)
    {
        // Listening planes get outlines of twice the pen width, which sets them apart from
        // obstacles and the other areas.
        constexpr double ListeningFactor = 2.0;
        constexpr double OtherFactor = 1.0;
        for (const QSharedPointer<ListeningPlane>& plane : venue->GetListeningPlanes())
            DrawPlane(plane.data(), ListeningFactor, /*solid=*/false);
        const bool solidObstacles = m_viewManager->ShowSolid(m_type);
        for (const QSharedPointer<ListeningPlane>& plane : venue->GetObstaclePlanes())
            DrawPlane(plane.data(), OtherFactor, solidObstacles);
        // The plane is tested here because its transparency is read before DrawPlane gets to make
        // its own null check.
        for (const QSharedPointer<ListeningPlane>& plane : venue->GetEarlyReflectionsAreaPlanes())
            DrawPlane(plane.data(), OtherFactor, plane && !plane->GetTransparent());
        for (const QSharedPointer<ListeningPlane>& plane : venue->GetPositioningAreaPlanes())
            DrawPlane(plane.data(), OtherFactor, plane && !plane->GetTransparent());
    }

    if (m_group)
        DrawPointSourceGroup();
    DrawSplMapping();

    const bool dayMode = IsDayMode();
    if (!m_printMode)
    {
        SetColor(dayMode ? QColor(0, 0, 0) : QColor(255, 255, 255));
        constexpr int TitleInset = 50;
        constexpr int LineHeight = 15;
        const QString lines[] = {m_title, m_subTitleLine1, m_subTitleLine2, m_subTitleLine3};
        // The baselines lie at 15, 30, 45 and 60, so an empty line keeps its place and the ones
        // below do not move up.
        for (int i = 0; i < 4; ++i)
            RenderText(width() - TitleInset, LineHeight * (i + 1), lines[i], QFont());
    }
    if (m_updating)
    {
        SetColor(dayMode ? QColor(0, 0, 0) : QColor(255, 255, 255));
        RenderText(3, 15, tr("Updating..."), ArialFont(10));
    }
}

void C3dPlotPointSourceGroupViewDiagramWidget::DrawPlane(ListeningPlane* plane, double factor, bool solid)
{
    if (!plane || !plane->GetEnabled() || plane->HasNoSize())
        return;
    SetColor(plane->GetColor());
    // The grid and the cabinet rays leave stippling switched on; without this the outlines would
    // come out dashed.
    glDisable(GL_LINE_STIPPLE);
    SetLineWidth(GlLineWidth(m_penWidth, factor));
    const QList<Point> points = plane->GetPoints(true);
    // As quads every four points make a filled face; as a line loop the last point is joined to
    // the first, so the outline closes without repeating a point.
    glBegin(solid ? GL_QUADS : GL_LINE_LOOP);
    for (const Point& point : points)
        Vertex(point);
    glEnd();
}

void C3dPlotPointSourceGroupViewDiagramWidget::DrawGrid()
{
    const QRectF rect = m_viewManager->GetDisplayRect(m_type);
    const double sx = m_viewManager->GetScaleX(m_type);
    const double sy = m_viewManager->GetScaleY(m_type);
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    const QColor color = m_printMode ? PrintGridColor : GridColor;

    SetColor(color);
    // Pattern and width must be set before glBegin, as OpenGL does not accept these changes
    // between glBegin and glEnd.
    SetLineStipple(1, GridStipple);
    glEnable(GL_LINE_STIPPLE);
    SetLineWidth(GlLineWidth(m_penWidth, 1.0));
    glBegin(GL_LINES);
    // A step read from a file may be anything; one that is not positive
    // would never end a row.
    if (sx > 0.0)
    {
        for (double X = std::trunc(x / sx) * sx - GridOverhang; X < x + w + GridOverhang; X += sx)
        {
            glVertex3d(X, y - GridOverhang, 0.0);
            glVertex3d(X, y + h + GridOverhang, 0.0);
        }
    }
    if (sy > 0.0)
    {
        for (double Y = std::trunc(y / sy) * sy - GridOverhang; Y < y + h + GridOverhang; Y += sy)
        {
            glVertex3d(x - GridOverhang, Y, 0.0);
            glVertex3d(x + w + GridOverhang, Y, 0.0);
        }
    }
    glEnd();

    // The two axes go through zero as solid lines over the dashed grid. They need a glBegin block
    // of their own, since stippling cannot be switched inside one.
    glDisable(GL_LINE_STIPPLE);
    glBegin(GL_LINES);
    glVertex3d(0.0, y - GridOverhang, 0.0);
    glVertex3d(0.0, y + h + GridOverhang, 0.0);
    glVertex3d(x - GridOverhang, 0.0, 0.0);
    glVertex3d(x + w + GridOverhang, 0.0, 0.0);
    glEnd();
    glEnable(GL_LINE_STIPPLE);

    SetColor(color);
    DrawAxisLabels(GridLabelFont(width(), m_printMode, m_printGridLabelFontSize), LabelDepth, nullptr,
        /*yLabelAtZeroAlways=*/false);
}

// Writes the distances along the lower and left edges of the display rectangle, into the OpenGL
// scene when painter is null and through the painter otherwise. The end view leaves out the X
// labels and the side view the Y labels.
void C3dPlotPointSourceGroupViewDiagramWidget::DrawAxisLabels(
    const QFont& font, double z, QPainter* painter, bool yLabelAtZeroAlways)
{
    const QRectF rect = m_viewManager->GetDisplayRect(m_type);
    const double sx = m_viewManager->GetScaleX(m_type);
    const double sy = m_viewManager->GetScaleY(m_type);
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    constexpr int NoDecimals = 0;
    auto text = [units](double value) {
        return StringHelpers::FormatMeasuringValueWithUnit(value, Units::Length, units, NoDecimals, false);
    };
    const auto direction = m_viewManager->GetViewDirection(m_type);
    if (direction != ApplicationExtended_Interface::End && sx > 0.0)
    {
        // Truncation rounds towards zero, so labels sit on multiples of the step: with a step of
        // 10, an edge at -23 starts at -20 and an edge at 23 starts at 20.
        for (double X = std::trunc(x / sx) * sx; X < x + w; X += sx)
        {
            QString label = text(X);
            // The position is a running sum, and with a step such as 0.1 it may miss zero by a
            // rounding error. The tolerance scales with the step, so no neighbouring label can
            // pass for zero.
            if (std::abs(X) < sx * 1e-6)
                label += QStringLiteral(" (X)");
            DrawLabel(X + 1.0, y + 1.0, z, label, font, painter);
        }
    }
    if (direction != ApplicationExtended_Interface::Side && sy > 0.0)
    {
        for (double Y = std::trunc(y / sy) * sy; Y < y + h; Y += sy)
        {
            QString label = text(Y);
            // While printing, the picture's own labels omit this mark; DrawScaleWithPainter asks
            // for it explicitly, so the painted scale carries it.
            if (std::abs(Y) < sy * 1e-6 && (yLabelAtZeroAlways || !m_printMode))
                label += QStringLiteral(" (Y)");
            DrawLabel(x + 1.0, Y + 1.0, z, label, font, painter);
        }
    }
}

void C3dPlotPointSourceGroupViewDiagramWidget::DrawLabel(
    double x, double y, double z, const QString& text, const QFont& font, QPainter* painter)
{
    if (!painter)
    {
        RenderLabelInside(x, y, z, text, font);
        return;
    }
    // Over a printed picture: the matrices of its paint and a viewport of
    // the painter's device in the painter's coordinates (the page's pixels
    // over a coarser picture), so no OpenGL context is needed.
    const QSizeF size = painter->combinedTransform()
                            .inverted()
                            .mapRect(QRectF(0, 0, painter->device()->width(), painter->device()->height()))
                            .size();
    // Sized in the painter's logical units: on a device 4000 pixels wide with the painter scaled
    // by 2, the viewport is 2000 wide, and the scaling brings the text back to the full width.
    const int viewport[4] = {0, 0, qRound(size.width()), qRound(size.height())};
    double winX = 0.0;
    double winY = 0.0;
    double winZ = 0.0;
    // A point that cannot be projected loses its label; the remaining labels are still drawn.
    if (!Project(x, y, z, m_modelview, m_projection, viewport, &winX, &winY, &winZ))
        return;
    painter->setFont(font);
    // OpenGL counts window y from the bottom and the painter from the top: at a height of 800, a
    // winY of 200 is painted at 600.
    painter->drawText(QPointF(winX, size.height() - winY), text);
}

// Relies on the matrices of the last paintGL, so the picture must have been painted with the same
// view beforehand. The rectangle and steps are read from the manager now and must not have changed
// in between.
void C3dPlotPointSourceGroupViewDiagramWidget::DrawScaleWithPainter(QPainter* painter, QRectF /*rect*/)
{
    if (!painter || !m_viewManager)
        return;
    painter->setPen(PrintGridColor);
    DrawAxisLabels(ArialFont(m_printGridLabelFontSize), PrintLabelDepth, painter, /*yLabelAtZeroAlways=*/true);
}

void C3dPlotPointSourceGroupViewDiagramWidget::DrawSplMapping()
{
    // One primitive for the whole map: the triangles are the same as one
    // primitive per quad, at a fraction of the calls.
    const QVector<Quad> map = m_viewManager->GetSplData(m_type);
    glBegin(GL_TRIANGLES);
    for (const Quad& quad : map)
        RenderQuad(quad);
    glEnd();
}

// Emits two triangles and has to run between glBegin(GL_TRIANGLES) and glEnd, which DrawSplMapping
// provides.
void C3dPlotPointSourceGroupViewDiagramWidget::RenderQuad(const Quad& quad)
{
    double levels[Quad::CornerCount];
    QColor colors[Quad::CornerCount];
    Point points[Quad::CornerCount];
    for (int k = 0; k < Quad::CornerCount; ++k)
    {
        // The floor comes first on purpose: std::max returns its first argument when the
        // comparison fails, so a level that is not a number becomes -9999 just like minus
        // infinity.
        levels[k] = std::max(LowestLevel, quad.corner(k).value().real());
        colors[k] = GetColor(levels[k]);
        points[k] = quad.corner(k).point();
    }
    auto corner = [&](int k) {
        // The colour applies to the vertices that follow it, so it must be set first. Corners in
        // different bands make OpenGL blend the colours across the triangle.
        SetColor(colors[k]);
        Vertex(points[k]);
    };
    // Both orders cover the quad with the same winding; they differ in the shared edge, which is
    // 1-3 here and 0-2 in the next line.
    const int order13[] = {0, 1, 3, 1, 2, 3};
    const int order02[] = {0, 1, 2, 0, 2, 3};
    const int* order = CutsAlongDiagonal13(levels) ? order13 : order02;
    for (int i = 0; i < 6; ++i)
        corner(order[i]);
}

// --- sources --------------------------------------------------------------

void C3dPlotPointSourceGroupViewDiagramWidget::DrawPointSourceGroup()
{
    const ApplicationExtended_Interface::ViewType view = ApplicationExtended_Interface::ViewSources;
    Project_Interface* project = m_application->GetProject();
    SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr;
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_group->GetLoudspeakers();
    const bool dayMode = IsDayMode();
    const bool selectedGroup = m_group->IsSelectedSource();
    const bool severalSelected = groups && groups->GetSelectedSources().size() > 1;
    const bool noCabinetSelected = std::none_of(cabinets.begin(), cabinets.end(),
        [view](const QSharedPointer<Loudspeaker>& cabinet) { return cabinet && cabinet->IsSelected(view); });
    // Lights the whole group when it is selected together with other sources, or alone with none
    // of its cabinets picked. If it is the sole selection and one cabinet is picked, just that
    // cabinet and its symmetric twin light up.
    const bool highlightAll = selectedGroup && (severalSelected || (!cabinets.isEmpty() && noCabinetSelected));
    const bool showDispersion = m_viewManager->ShowSourceDispersion(m_type);
    const QColor highlight = dayMode ? HighlightDay : HighlightNight;
    const QColor plain = dayMode ? PlainDay : PlainNight;

    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        if (!cabinet)
            continue;
        const bool selected = cabinet->IsSelected(view);
        const bool highlighted =
            highlightAll || selected || m_group->IsSymmetricTwinOfSelectedLoudspeaker(cabinet, view);
        const bool withBalloonData = cabinet->HasBalloonData();

        SetColor(m_printMode ? QColor(0, 0, 0) : (highlighted ? highlight : plain));
        // The child cabinets go into the same block and so share their parent's colour, even when
        // the parent alone is selected.
        glBegin(GL_QUADS);
        for (const Point& point : cabinet->Get3dView())
            Vertex(point);
        for (const QSharedPointer<Loudspeaker>& child : cabinet->GetChildLoudspeakers())
        {
            if (!child)
                continue;
            for (const Point& point : child->Get3dView())
                Vertex(point);
        }
        glEnd();

        glPushMatrix();
        // On paper the lines are dark whatever the screen's mode: the light
        // night grey would vanish on white.
        QColor lineColor = highlight;
        // Missing balloon data shows in its own colour unless the highlight takes precedence on
        // screen; on paper it shows regardless. A highlighted cabinet on screen falls through all
        // three branches and keeps the highlight colour set above.
        if (!withBalloonData && (m_printMode || !highlighted))
            lineColor = WithoutBalloonData;
        else if (withBalloonData && m_printMode)
            lineColor = PlainDay;
        else if (withBalloonData && !highlighted)
            lineColor = plain;
        SetColor(lineColor);
        SetLineStipple(1, BeamStipple);
        glEnable(GL_LINE_STIPPLE);
        SetLineWidth(GlLineWidth(m_penWidth, selected ? 2.0 : 1.0));

        const bool muted = cabinet->GetMute();
        const Point start = cabinet->GetCenterOfAudio();
        const double audioVerticalAngle = cabinet->GetCenterOfAudioVerticalAngle();
        // Draws from the acoustic centre to the point where the direction meets the venue. It
        // inherits the colour, stipple and width set just above, so those must be in place before
        // the first call.
        auto drawRay = [&](Point direction) {
            const Point end = VenueGeometryQueries::CalculateIntersection(
                project, start, direction, /*raised=*/true, /*floor=*/true, /*includeTransparent=*/false);
            glBegin(GL_LINES);
            Vertex(start);
            Vertex(end);
            glEnd();
        };
        if (showDispersion && cabinet->GetShowBeam() && !muted)
        {
            // Starts along +X and is turned by the tilt of the audio centre, then by the cabinet's
            // rotation about its own axis, its vertical angle and last its horizontal angle.
            // Rotations do not commute, so another order would point the beam elsewhere.
            Point direction(1.0, 0.0, 0.0);
            direction.RotateY(audioVerticalAngle);
            direction.RotateX(cabinet->GetRotationAngle());
            direction.RotateY(cabinet->GetVerticalAngle());
            direction.RotateZ(cabinet->GetHorizontalAngle());
            drawRay(direction);
        }
        if (showDispersion && !muted)
        {
            const double rotation = std::abs(cabinet->GetRotationAngle());
            // A cabinet lying on its side spreads its vertical dispersion horizontally, so the two
            // nominal angles change places. With 90 by 50 degrees and a rotation of -90, the
            // absolute value 90 selects 50. Angles in between use the horizontal value.
            const double opening = (rotation == 90.0 || rotation == 270.0) ? cabinet->GetNominalDispersionVer()
                                                                           : cabinet->GetNominalDispersionHor();
            for (const double side : {-1.0, 1.0})
            {
                Point direction(1.0, 0.0, 0.0);
                // Each ray is turned by half the opening to its side, so 50 degrees gives rays at
                // -25 and +25 around the axis. This comes first, while the direction still lies in
                // the cabinet's own frame.
                direction.RotateZ(side * opening / 2.0);
                direction.RotateY(audioVerticalAngle);
                direction.RotateX(audioVerticalAngle != 0.0 ? rotation : 0.0);
                direction.RotateY(cabinet->GetVerticalAngle());
                direction.RotateZ(cabinet->GetHorizontalAngle());
                drawRay(direction);
            }
        }

        SetColor(dayMode || m_printMode ? QColor(0, 0, 0) : QColor(255, 255, 255));
        // The note is tied to the selected group and skips muted cabinets, so a muted one without
        // balloon data does not call it up.
        if (!withBalloonData && selectedGroup && !muted)
        {
            const QFont font = ArialFont(10);
            const QString note = tr("Note: This mapping does not include cabinets that cannot be simulated.");
            constexpr int RightInset = 10;
            constexpr int NoteBaseline = 15;
            const double k = PictureScale();
            // The text's measured width is taken off the right edge, so a longer translation grows
            // to the left and stays in the picture. The insets are scaled by PictureScale.
            RenderText(width() - RightInset * k - QFontMetrics(font, this).horizontalAdvance(note), NoteBaseline * k,
                note, font);
        }
        glPopMatrix();
    }
}
