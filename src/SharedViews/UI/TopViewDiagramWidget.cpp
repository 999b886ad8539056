/*
 * Draws the venue's planes, the source groups and a labelled grid in an orthographic OpenGL view,
 * and turns mouse and wheel input into pans, zooms and picked points. The shown region and the
 * grid step live in two places: the view manager holds those shared per view type, while printing
 * and drawing-only use the widget's own members; Region, StepX and StepY choose between them.
 * CalculateLayout computes both from the venue and the cabinets, so the print or drawing-only
 * switch has to be set before it runs. Input handlers write the new region to the view manager and
 * ask for a repaint. paintGL reads it back, sets the projection and draws grid, planes, arrays,
 * point sources and test point in that order.
 */
#include "SharedViews/UI/TopViewDiagramWidget.h"
#include "SharedViews/UI/ViewRectangles.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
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
// The grid reaches this far (metres) beyond the shown region, so that a
// pan never shows its end.
constexpr double gridOverhang = 100.0;
// Bounds a wheel step must keep, metres.
constexpr double smallestExtent = 0.05;
constexpr double widestRegion = 7900.0;
constexpr double highestRegion = 3700.0;
// Wheel eighths of a degree per metre of height.
constexpr double wheelDeltaPerMetre = 50.0;
// Guards the label and line loops against a region far larger than its
// grid step.
constexpr int maxGridLines = 5000;

const QColor highlightedDay(231, 170, 38);
const QColor highlightedNight(255, 255, 0);
// Aiming lines of cabinets without balloon data take this colour unless the cabinet is
// highlighted.
const QColor withoutBalloonData(210, 90, 91);

void SetColor(const QColor& color)
{
    glColor4d(color.redF(), color.greenF(), color.blueF(), color.alphaF());
}

// Belongs between glBegin and glEnd, as each call emits one vertex of the primitive being built.
void Vertex(const Point& point)
{
    glVertex3d(point.x(), point.y(), point.z());
}

// Cuts towards zero, not downwards: with a step of 5, 12.5 gives 10 and -12.5 gives -10. A region
// starting at a positive value thus gets its first multiple at or before its edge, one starting at
// a negative value at or inside it. The step must not be zero.
double Truncated(double value, double step)
{
    return std::trunc(value / step) * step;
}

// The end of an aiming line: where it meets the floor of an enabled,
// opaque plane with a size, or 1000 m out.
Point AimingLineEnd(ApplicationExtended_Interface* app, const Point& start, const Point& direction)
{
    constexpr double farAway = 1000.0;
    // The fallback end lies 1000 m out only for a direction of length one, which the caller gets
    // by turning the unit vector along x.
    Point nearest = start + direction * farAway;
    // Starting at the largest double lets the first hit replace the fallback at whatever distance
    // it lies; after that only a nearer one does. Hits at 30 m and then 12 m end the line at 12 m.
    double nearestDistance = std::numeric_limits<double>::max();
    Project_Interface* project = app ? app->GetProject() : nullptr;
    VenueManager* venue = project ? project->GetVenueManager() : nullptr;
    if (!venue)
        return nearest;
    for (const QSharedPointer<ListeningPlane>& plane : venue->GetPlanes())
    {
        Point hit;
        if (!plane || !plane->GetEnabled() || plane->HasNoSize() || plane->GetTransparent()
            || !plane->Intersects(start, direction, hit, false))
            continue;
        const double distance = (hit - start).Length();
        if (distance < nearestDistance)
        {
            nearestDistance = distance;
            nearest = hit;
        }
    }
    return nearest;
}

// The model-view turn of the view type applied to a point, as glRotated
// about x, then y, then z applies it.
Point Rotated(Point point, const Point& rotation)
{
    // glRotated multiplies from the right, so the turn issued last, about z, reaches the point
    // first; hence z, y, x here against x, y, z in paintGL. The y angle goes in negated.
    // DrawScaleWithPainter relies on this matching paintGL, or its labels would drift from the
    // turned picture.
    point.RotateZ(rotation.z());
    point.RotateY(-rotation.y());
    point.RotateX(rotation.x());
    return point;
}
} // namespace

// Without an application no colour is set and nothing is connected. Groups already open are
// connected here, later ones through OnSourceGroupAdded.
TopViewDiagramWidget::TopViewDiagramWidget(ApplicationExtended_Interface* app, ViewPropertiesType type, QWidget* parent)
    : C3dPlotBaseWidget(app, parent)
{
    m_viewPropertiesType = type;
    if (m_app)
    {
        SetDiagramColors(IsDayMode());
        ConnectSignals();
        ConnectOpenGroupsSignals();
    }
}

bool TopViewDiagramWidget::IsDayMode() const
{
    return ToolkitSettings::Current().IsDayMode();
}

void TopViewDiagramWidget::SetDiagramColors(bool dayMode)
{
    m_backgroundColor = dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27);
}

void TopViewDiagramWidget::ConnectSignals() const
{
    // connect needs a receiver that is not const, while this method is; the cast bridges the two.
    auto* self = const_cast<TopViewDiagramWidget*>(this);
    if (ApplicationSignals* application = m_app ? m_app->GetSignals() : nullptr)
    {
        connect(application, &ApplicationSignals::ApplicationReset, self, &TopViewDiagramWidget::OnApplicationReset);
        ToolkitSettings::HearLook(self, &TopViewDiagramWidget::OnDayModeChanged);
    }
    if (m_viewManager)
    {
        // The lambda drops the direction, as the slot needs only the view type; the new direction
        // is read from the view manager when the grid labels are drawn.
        connect(m_viewManager, &ViewManager::ViewDirectionChanged, self,
            [self](ViewPropertiesType type, ApplicationExtended_Interface::ViewDirection) {
                self->OnViewPropertyChanged(type);
            });
        connect(m_viewManager, &ViewManager::RotationChanged, self, &TopViewDiagramWidget::OnViewPropertyChanged);
    }
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
        connect(groups, &SourceGroupsManager::SourceGroupAdded, self, &TopViewDiagramWidget::OnSourceGroupAdded);
}

// May be called again for a group already connected: Qt::UniqueConnection refuses the duplicate,
// so one selection change does not run the slot twice. That check works for member function slots,
// not for lambdas. A null group is ignored.
void TopViewDiagramWidget::ConnectSourceGroupSignals(SourceGroup_Abstract* sourceGroup) const
{
    if (!sourceGroup)
        return;
    connect(sourceGroup, &SourceGroup_Abstract::SelectionChanged, const_cast<TopViewDiagramWidget*>(this),
        &TopViewDiagramWidget::OnSourceGroupSelectionChanged, Qt::UniqueConnection);
}

// Fits the region to the listening planes and cabinets for the widget's present size, dropping any
// earlier pan or zoom. Without a project the previous layout stays; without a venue or groups
// manager the fit runs with an empty list in its place.
void TopViewDiagramWidget::CalculateLayout()
{
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    if (!project)
        return;
    QList<QSharedPointer<ListeningPlane>> planes;
    if (VenueManager* venue = project->GetVenueManager())
        planes = venue->GetListeningPlanes();
    QList<QSharedPointer<Loudspeaker>> cabinets;
    if (SourceGroupsManager* groups = project->GetSourceGroupsManager())
        cabinets = groups->GetLoudspeakers(0, 0, false, true);
    // The fit is made for the view from the top, whatever rotation the view type currently has.
    const QRectF region =
        ViewRectangles::CalculateBoundingRect(planes, cabinets, QSizeF(width(), height()), UiUtilities::ViewTop);
    const double step = GridStep(region);
    // The widget's own copy is written in every mode, and the shared one further down only for
    // ordinary screen views.
    m_layoutRect = region;
    m_layoutStep = step;
    m_layoutSize = size();
    // A printout keeps its fit and step to itself: the screen views of the
    // same type keep what the user panned and zoomed to.
    if (!m_viewManager || KeepsOwnLayout())
        return;
    m_viewManager->SetScaleX(m_viewPropertiesType, step);
    m_viewManager->SetScaleY(m_viewPropertiesType, step);
    m_viewManager->SetDisplayRect(m_viewPropertiesType, region);
}

double TopViewDiagramWidget::GridStep(const QRectF& region) const
{
    // One step for both directions, as long as the longer side wants; two
    // labels stay apart however far the venue reaches (a cabinet at the
    // bounds makes it kilometres wide).
    const QSizeF steps = UiUtilities::GridSteps(
        region, QSizeF(width(), height()), QFontMetrics(GridLabelFont(), this), MeasuringUnits());
    // The largest candidate wins: if the width asks for 5, the height for 2 and the labels for 10
    // and 1, the step is 10 in both directions.
    return std::max({UiUtilities::CalculateScale(region.width()), UiUtilities::CalculateScale(region.height()),
        steps.width(), steps.height()});
}

QFont TopViewDiagramWidget::GridLabelFont() const
{
    // The width now, not the last viewport's: a fit made while the widget
    // was resized hidden comes before its next viewport.
    return QFont(QStringLiteral("Arial"), m_printMode ? m_printGridLabelFontSize : GridLabelFontSize(width()));
}

Units::MeasuringUnits TopViewDiagramWidget::MeasuringUnits() const
{
    return ToolkitSettings::Current().GetMeasuringUnits();
}

void TopViewDiagramWidget::SetDrawingOnly(bool drawingOnly)
{
    m_drawingOnly = drawingOnly;
}

// Decides whose layout counts. When true, Region and the steps come from the last CalculateLayout
// of this widget, and that call leaves the view manager untouched.
bool TopViewDiagramWidget::KeepsOwnLayout() const
{
    return m_printMode || m_drawingOnly;
}

// In drawing-only or print mode this is the step of the last CalculateLayout. Without a view
// manager it is 0, which GridLabels and DrawGrid take as a sign to draw nothing.
double TopViewDiagramWidget::StepX() const
{
    if (KeepsOwnLayout())
        return m_layoutStep;
    return m_viewManager ? m_viewManager->GetScaleX(m_viewPropertiesType) : 0.0;
}

double TopViewDiagramWidget::StepY() const
{
    if (KeepsOwnLayout())
        return m_layoutStep;
    return m_viewManager ? m_viewManager->GetScaleY(m_viewPropertiesType) : 0.0;
}

QColor TopViewDiagramWidget::BackgroundColor() const
{
    return m_backgroundColor;
}

void TopViewDiagramWidget::SetBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
}

bool TopViewDiagramWidget::ShowGrid() const
{
    return m_showGrid;
}

void TopViewDiagramWidget::SetShowGrid(bool show)
{
    m_showGrid = show;
}

bool TopViewDiagramWidget::PrintMode() const
{
    return m_printMode;
}

// Leaving print mode drops the painter even if one is passed, so no pointer to it is kept after
// the printout. Call this before CalculateLayout, as the mode decides both the label font and
// where the layout is stored.
void TopViewDiagramWidget::SetPrintMode(bool on, QPainter* painter)
{
    m_printMode = on;
    m_printPainter = on ? painter : nullptr;
}

void TopViewDiagramWidget::SetPenWidth(int width)
{
    m_penWidth = width;
}

void TopViewDiagramWidget::ShowArrivalTimesTestPoint(bool show)
{
    m_showArrivalTimesTestPoint = show;
}

void TopViewDiagramWidget::SetArrivalTimesTestPointModeEnabled(bool enabled)
{
    m_arrivalTimesTestPointMode = enabled;
}

int TopViewDiagramWidget::GetPrintGridLabelFontSize() const
{
    return m_printGridLabelFontSize;
}

void TopViewDiagramWidget::SetPrintGridLabelFontSize(int size)
{
    m_printGridLabelFontSize = size;
}

bool TopViewDiagramWidget::MainAxisAndDispersionLinesVisible()
{
    return true;
}

// An empty rectangle comes back without a view manager; paintGL then leaves the projection at
// identity and DrawScaleWithPainter draws nothing.
QRectF TopViewDiagramWidget::Region() const
{
    if (KeepsOwnLayout())
        return m_layoutRect;
    return m_viewManager ? m_viewManager->GetDisplayRect(m_viewPropertiesType) : QRectF();
}

QList<TopViewDiagramWidget::GridLabel> TopViewDiagramWidget::GridLabels(const QRectF& region, double stepX,
    double stepY, ApplicationExtended_Interface::ViewDirection direction, Units::MeasuringUnits units)
{
    QList<GridLabel> labels;
    // Written as a negated comparison so that a step that is not a number is refused along with
    // zero and negative ones.
    if (!(stepX > 0.0) || !(stepY > 0.0))
        return labels;
    auto label = [units](bool xAxis, double value) {
        // Rounding can leave a tiny remainder, or a negative zero, where the axis lies. Snapping
        // it to 0.0 keeps the text clean and lets the axis get its (X) or (Y) mark.
        const bool zero = std::abs(value) < 1e-9;
        GridLabel result;
        result.xAxis = xAxis;
        result.value = zero ? 0.0 : value;
        result.text = StringHelpers::FormatMeasuringValueWithUnit(result.value, Units::Length, units, 0, false);
        if (zero)
            result.text += xAxis ? QStringLiteral(" (X)") : QStringLiteral(" (Y)");
        return result;
    };
    // Seen from the end the X labels are left out, seen from the side the Y labels; other
    // directions get both.
    if (direction != ApplicationExtended_Interface::End)
    {
        const double first = Truncated(region.x(), stepX);
        // Each value is computed from the first one rather than by adding the step repeatedly, so
        // rounding does not build up. A region from -12.5 to 17.5 with a step of 5 gives -10, -5,
        // 0, 5, 10 and 15.
        for (int i = 0; i < maxGridLines && first + i * stepX < region.x() + region.width(); ++i)
            labels.append(label(true, first + i * stepX));
    }
    if (direction != ApplicationExtended_Interface::Side)
    {
        const double first = Truncated(region.y(), stepY);
        for (int i = 0; i < maxGridLines && first + i * stepY < region.y() + region.height(); ++i)
            labels.append(label(false, first + i * stepY));
    }
    return labels;
}

int TopViewDiagramWidget::GridLabelFontSize(int viewportWidth)
{
    return UiUtilities::GridLabelPointSize(viewportWidth);
}

// Takes step metres off the height, or adds them when step is negative, and changes the width in
// proportion, keeping centre and aspect. A 40 x 20 region with a step of 2 becomes 36 x 18, its
// corner moved by 2 and 1. A result outside the bounds is refused, not clamped: the method returns
// false and leaves zoomed as it was. Passing null for zoomed only asks whether the step is
// possible.
bool TopViewDiagramWidget::ZoomRect(const QRectF& rect, double step, QRectF* zoomed)
{
    if (!(rect.height() > 0.0))
        return false;
    const double widthStep = rect.width() * step / rect.height();
    const double newWidth = rect.width() - widthStep;
    const double newHeight = rect.height() - step;
    // The lower bound also catches a step larger than the region: a height of 2 with a step of 2.4
    // would give -0.4 and is refused.
    if (newWidth < smallestExtent || newWidth > widestRegion || newHeight < smallestExtent || newHeight > highestRegion)
        return false;
    if (zoomed)
        *zoomed = QRectF(rect.x() + widthStep / 2.0, rect.y() + step / 2.0, newWidth, newHeight);
    return true;
}

// Maps a widget pixel to the plane of the region, flipping y because pixels count downwards and
// metres upwards. For a region at (-10, 0) of 40 x 20 in an 800 x 400 widget, pixel (200, 100)
// gives x = -10 + 0.25 * 40 = 0 and y = 0.75 * 20 = 15. The view's rotation is not taken into
// account.
QPointF TopViewDiagramWidget::PickedPoint(const QRectF& region, const QPoint& position, const QSize& size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return region.topLeft();
    return QPointF(region.x() + double(position.x()) / size.width() * region.width(),
        region.y() + (1.0 - double(position.y()) / size.height()) * region.height());
}

void TopViewDiagramWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
}

void TopViewDiagramWidget::OnViewPropertyChanged(ViewPropertiesType type)
{
    // The check is against two fixed types, not against the type of this widget; a change of
    // another type causes no repaint from here.
    if (type == ViewPropertiesType::Alignment || type == ViewPropertiesType::SourcesTabMainArrays)
        update();
}

void TopViewDiagramWidget::OnSourceGroupSelectionChanged()
{
    update();
}

void TopViewDiagramWidget::ConnectOpenGroupsSignals() const
{
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        for (const QSharedPointer<SourceGroup_Abstract>& group : groups->GetSourceGroups(false, true, false, true))
            ConnectSourceGroupSignals(group.data());
    }
}

void TopViewDiagramWidget::OnApplicationReset()
{
    // The groups open after a reset may be new objects without a connection; those that are still
    // connected are not connected twice.
    ConnectOpenGroupsSignals();
    update();
}

void TopViewDiagramWidget::OnSourceGroupAdded(const QSharedPointer<SourceGroup_Abstract>& sourceGroup)
{
    ConnectSourceGroupSignals(sourceGroup.data());
}

void TopViewDiagramWidget::mousePressEvent(QMouseEvent* event)
{
    m_lastMousePosition = event->localPos().toPoint();
    // The event carries the keys held at the press also where the
    // application's key state was not updated, as for synthesised events.
    const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers() | event->modifiers();
    // The mode is settled at the press, so letting go of Ctrl during the drag does not stop the
    // pan.
    m_panMode = keys.testFlag(Qt::ControlModifier);
}

void TopViewDiagramWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // A release that ends a pan leaves the test point where it was: the
    // user moved the view, not the point.
    const bool panned = m_panMode;
    // Cleared before the early return, so every release ends the pan, also outside test point
    // mode.
    m_panMode = false;
    if (!m_arrivalTimesTestPointMode || panned || !m_viewManager)
        return;
    emit mousePressed(PickedPoint(
        m_viewManager->GetDisplayRect(m_viewPropertiesType), event->localPos().toPoint(), QSize(width(), height())));
}

void TopViewDiagramWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    if (m_arrivalTimesTestPointMode)
        return;
    CalculateLayout();
    update();
}

void TopViewDiagramWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->localPos().toPoint();
    // Without a view manager there is no shared region to move.
    if (position == m_lastMousePosition || !m_viewManager)
        return;
    const Point rotation = m_viewManager->GetRotation(m_viewPropertiesType);
    QRectF rect = m_viewManager->GetDisplayRect(m_viewPropertiesType);
    if (!m_panMode)
        return;
    if (rect.height() > 0.0 && height() > 0)
    {
        // One scale serves both directions, which holds horizontally while the region has the
        // widget's proportions. With 400 pixels for 20 m, a drag of 40 pixels to the right moves
        // the region 2 m to the left, and one of 40 pixels down moves it 2 m up, so the picture
        // follows the pointer.
        const double pixelsPerMetre = height() / rect.height();
        rect.moveTo(rect.x() - (position.x() - m_lastMousePosition.x()) / pixelsPerMetre,
            rect.y() + (position.y() - m_lastMousePosition.y()) / pixelsPerMetre);
    }
    // Each move is measured from the previous one, so the position has to advance together with
    // the region; otherwise the same distance would be added again on the next move.
    m_lastMousePosition = position;
    m_viewManager->SetDisplayRect(m_viewPropertiesType, rect);
    m_viewManager->SetRotation(m_viewPropertiesType, rotation);
    update();
}

void TopViewDiagramWidget::wheelEvent(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    // The stronger axis counts, so a sideways wheel zooms as well.
    const double delta = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
    Preferences* preferences = m_app ? m_app->GetPreferences() : nullptr;
    const bool backZoomsOut = preferences && preferences->ScrollBackToZoomOut();
    // One usual notch of 120 gives 120 / 50 = 2.4 m of height. With the preference set, turning
    // forward gives a positive step and zooms in; without it the sign is reversed.
    const double step = (backZoomsOut ? delta : -delta) / wheelDeltaPerMetre;
    QRectF zoomed;
    if (m_viewManager && ZoomRect(m_viewManager->GetDisplayRect(m_viewPropertiesType), step, &zoomed))
    {
        m_viewManager->SetDisplayRect(m_viewPropertiesType, zoomed);
        // The zoom factor is the running sum of the steps and advances only when ZoomRect accepted
        // the step, so turning the wheel at a limit does not let it run away from the region.
        m_viewManager->SetZoomFactor(m_viewPropertiesType, m_viewManager->GetZoomFactor(m_viewPropertiesType) + step);
    }
    event->accept();
    update();
}

void TopViewDiagramWidget::initializeGL()
{
    // Has to come before any other OpenGL call of the widget, since it resolves the functions for
    // the current context.
    initializeOpenGLFunctions();
    glEnable(GL_DEPTH_TEST);
}

void TopViewDiagramWidget::resizeGL(int width, int height)
{
    glViewport(0, 0, width, height);
    m_viewport = QRect(0, 0, width, height);
}

void TopViewDiagramWidget::paintGL()
{
    glClearColor(GLfloat(m_backgroundColor.redF()), GLfloat(m_backgroundColor.greenF()),
        GLfloat(m_backgroundColor.blueF()), GLfloat(m_backgroundColor.alphaF()));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const QRectF region = Region();
    const Point rotation = m_viewManager ? m_viewManager->GetRotation(m_viewPropertiesType) : Point();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // glOrtho rejects a volume without width or height, hence the test. The depth of 5000 m either
    // way keeps geometry from being clipped when the view is turned.
    if (region.width() > 0.0 && region.height() > 0.0)
        glOrtho(region.x(), region.x() + region.width(), region.y(), region.y() + region.height(), -5000.0, 5000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(rotation.x(), 1.0, 0.0, 0.0);
    glRotated(rotation.y(), 0.0, 1.0, 0.0);
    glRotated(rotation.z(), 0.0, 0.0, 1.0);
    if (m_showGrid)
        DrawGrid();
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    if (VenueManager* venue = project ? project->GetVenueManager() : nullptr)
    {
        for (const QSharedPointer<ListeningPlane>& plane : venue->GetListeningPlanes())
            DrawPlane(plane.data(), 2.0, false);
        for (const auto& planes : {venue->GetObstaclePlanes(), venue->GetEarlyReflectionsAreaPlanes(),
                 venue->GetPositioningAreaPlanes(), venue->GetHouseKeepingPlanes()})
        {
            // The null test is needed here because the argument is evaluated before DrawPlane gets
            // to check the pointer. Transparent planes of these kinds are drawn as outlines,
            // opaque ones as filled quads.
            for (const QSharedPointer<ListeningPlane>& plane : planes)
                DrawPlane(plane.data(), 1.0, plane && !plane->GetTransparent());
        }
    }
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        // The arrays' bodies go out together once their lines are drawn;
        // where the owner keeps them, they are built again only when the
        // arrays changed. The lines go out together too, a few calls for
        // all arrays where each line was a call with its own state.
        BeginRiggingBodies();
        BeginSourceLines();
        for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(true))
            DrawMainArray(array);
        EndSourceLines();
        EndRiggingBodies();
        // Point sources are drawn directly, so they wait until both batches of the arrays are
        // closed.
        for (const QSharedPointer<PointSourceGroup>& group : groups->GetPointSourceGroups(true))
            DrawPointSourceGroup(group.data());
    }
    // Drawn last and, on screen, without depth test, so that no plane or cabinet hides it.
    if (m_showArrivalTimesTestPoint)
        DrawTestpoint();
}

void TopViewDiagramWidget::DrawGrid()
{
    if (!m_viewManager)
        return;
    const QRectF region = Region();
    const double stepX = StepX();
    const double stepY = StepY();
    if (!(stepX > 0.0) || !(stepY > 0.0))
        return;
    const double x = region.x();
    const double y = region.y();
    const double right = x + region.width();
    const double top = y + region.height();
    const bool dayMode = IsDayMode();
    SetColor(m_printMode ? QColor(20, 20, 20) : (dayMode ? QColor(149, 149, 149) : QColor(82, 82, 82)));
    SetLineStipple(1, 0xF0F0);
    glEnable(GL_LINE_STIPPLE);
    SetLineWidth(m_penWidth);
    glBegin(GL_LINES);
    const double firstX = Truncated(x, stepX) - gridOverhang;
    for (int i = 0; i < maxGridLines && firstX + i * stepX < right + gridOverhang; ++i)
    {
        glVertex3d(firstX + i * stepX, y - gridOverhang, 0.0);
        glVertex3d(firstX + i * stepX, top + gridOverhang, 0.0);
    }
    const double firstY = Truncated(y, stepY) - gridOverhang;
    for (int i = 0; i < maxGridLines && firstY + i * stepY < top + gridOverhang; ++i)
    {
        glVertex3d(x - gridOverhang, firstY + i * stepY, 0.0);
        glVertex3d(right + gridOverhang, firstY + i * stepY, 0.0);
    }
    glEnd();
    // The axes through zero are to be solid. OpenGL allows no state change between glBegin and
    // glEnd, so they need a batch of their own after the dashed lines.
    glDisable(GL_LINE_STIPPLE);
    glBegin(GL_LINES);
    glVertex3d(0.0, y - gridOverhang, 0.0);
    glVertex3d(0.0, top + gridOverhang, 0.0);
    glVertex3d(x - gridOverhang, 0.0, 0.0);
    glVertex3d(right + gridOverhang, 0.0, 0.0);
    glEnd();
    glEnable(GL_LINE_STIPPLE);

    const QFont font = GridLabelFont();
    const QColor labelColor = dayMode ? QColor(0, 0, 0) : QColor(149, 149, 149);
    SetColor(labelColor);
    const Units::MeasuringUnits units = MeasuringUnits();
    const double yLabelOffset = height() > 0 ? 2.0 * width() / height() : 0.0;
    const QList<GridLabel> labels =
        GridLabels(region, stepX, stepY, m_viewManager->GetViewDirection(m_viewPropertiesType), units);
    if (!labels.isEmpty())
    {
        // One painter for all labels: each painter opened on the widget
        // sets up and restores the whole OpenGL state, which for the
        // software rasteriser was a good part of the grid's time. The
        // painter switches the depth test off; the lines after the labels
        // want it on.
        const bool depthTest = glIsEnabled(GL_DEPTH_TEST);
        QPainter painter(this);
        for (const GridLabel& label : labels)
        {
            if (label.xAxis)
                RenderLabelInside(label.value + 1.0, y + 1.0, 0.0, label.text, font, &painter, &labelColor);
            else
                RenderLabelInside(x + 1.0, label.value - yLabelOffset, 0.0, label.text, font, &painter, &labelColor);
        }
        // Ended here rather than by its destructor, so that the painter's last state changes come
        // before the depth test is switched on again.
        painter.end();
        if (depthTest)
            glEnable(GL_DEPTH_TEST);
    }
    glDisable(GL_LINE_STIPPLE);
}

// Skips null, disabled and sizeless planes. Filled planes take their points in groups of four,
// leaving out an incomplete last group; outlines join all points in one closed loop.
void TopViewDiagramWidget::DrawPlane(ListeningPlane* plane, double widthFactor, bool filled)
{
    if (!plane || !plane->GetEnabled() || plane->HasNoSize())
        return;
    const QColor color = plane->GetColor();
    glColor3d(color.redF(), color.greenF(), color.blueF());
    glDisable(GL_LINE_STIPPLE);
    SetLineWidth(m_penWidth * widthFactor);
    const QList<Point> points = plane->GetPoints(false);
    if (filled)
    {
        glBegin(GL_QUADS);
        for (int i = 0; i + 3 < points.size(); i += 4)
        {
            for (int k = 0; k < 4; ++k)
                Vertex(points.at(i + k));
        }
        glEnd();
        return;
    }
    glBegin(GL_LINE_LOOP);
    for (const Point& point : points)
        Vertex(point);
    glEnd();
}

void TopViewDiagramWidget::DrawPointSourceGroup(PointSourceGroup* group)
{
    if (!group)
        return;
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr;
    const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetLoudspeakers();
    const bool selectedSource = group->IsSelectedSource();
    const bool noCabinetSelected =
        std::none_of(cabinets.begin(), cabinets.end(), [](const QSharedPointer<Loudspeaker>& cabinet) {
            return cabinet && cabinet->IsSelected(ApplicationExtended_Interface::ViewSources);
        });
    // The whole group lights up when several sources are selected, or when it is selected with
    // none of its cabinets picked. If it is the only selected source and one cabinet is picked,
    // that cabinet stands out instead.
    const bool groupHighlighted = selectedSource
        && ((groups && groups->GetSelectedSources().size() > 1) || (!cabinets.isEmpty() && noCabinetSelected));
    const bool dayMode = IsDayMode();
    auto isSelected = [&](int index) {
        const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(index);
        return cabinet && cabinet->IsSelected(ApplicationExtended_Interface::ViewSources);
    };

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    for (int index = 0; index < cabinets.size(); ++index)
    {
        const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(index);
        if (!cabinet)
            continue;
        // In a symmetric group the mirror partner is the cabinet counted from the other end: of
        // four, 0 pairs with 3 and 1 with 2. Selecting one highlights both; the middle one of an
        // odd number is its own partner.
        const bool twinSelected = group->IsSymmetric() && isSelected(cabinets.size() - 1 - index);
        const bool highlighted = (selectedSource && groupHighlighted) || isSelected(index) || twinSelected;
        const QColor outline = m_printMode ? QColor(0, 0, 0)
            : highlighted                  ? (dayMode ? highlightedDay : highlightedNight)
                                           : (dayMode ? QColor(49, 49, 49) : QColor(240, 240, 240));

        // Front and back modes are saved separately, as the query returns two values, and put back
        // before the beam test below can skip to the next cabinet. Otherwise later filled planes
        // would appear as wire frames.
        GLint polygonMode[2] = {GL_FILL, GL_FILL};
        glGetIntegerv(GL_POLYGON_MODE, polygonMode);
        glDisable(GL_LINE_STIPPLE);
        SetLineWidth(m_penWidth);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        SetColor(outline);
        const QList<Point> body = cabinet->Get3dView();
        glBegin(GL_QUADS);
        for (int i = 0; i + 3 < body.size(); i += 4)
        {
            for (int k = 0; k < 4; ++k)
                Vertex(body.at(i + k));
        }
        glEnd();
        glPolygonMode(GL_FRONT, GLenum(polygonMode[0]));
        glPolygonMode(GL_BACK, GLenum(polygonMode[1]));

        if (!cabinet->GetShowBeam() || cabinet->GetMute())
            continue;
        const Point start = cabinet->GetCenterOfAudio();
        // Turns the x axis into the aiming direction. The order matters: first the tilt of the
        // centre of audio within the cabinet, then the cabinet's roll about its own axis, then its
        // vertical and last its horizontal angle. Swapping steps would aim a rolled or tilted
        // cabinet elsewhere.
        Point direction(1.0, 0.0, 0.0);
        direction.RotateY(cabinet->GetCenterOfAudioVerticalAngle());
        direction.RotateX(cabinet->GetRotationAngle());
        direction.RotateY(cabinet->GetVerticalAngle());
        direction.RotateZ(cabinet->GetHorizontalAngle());
        const Point end = AimingLineEnd(m_app, start, direction);
        QColor beam = outline;
        // Missing balloon data overrides the outline colour, in a printout too: the line then
        // takes the warning colour, or the highlight colour if the cabinet is highlighted. With
        // data it matches the outline.
        if (!cabinet->HasBalloonData() && !highlighted)
            beam = withoutBalloonData;
        else if (!cabinet->HasBalloonData())
            beam = dayMode ? highlightedDay : highlightedNight;
        SetColor(beam);
        SetLineStipple(1, 0xCCCC);
        glEnable(GL_LINE_STIPPLE);
        SetLineWidth(highlighted ? 1.5 * m_penWidth : m_penWidth);
        glBegin(GL_LINES);
        Vertex(start);
        Vertex(end);
        glEnd();
        glDisable(GL_LINE_STIPPLE);
    }
    glPopMatrix();
}

void TopViewDiagramWidget::DrawTestpoint()
{
    if (!m_app)
        return;
    const Point point = m_app->GetArrivalTimesTestPoint();
    if (m_printMode)
    {
        SetPointSize(30.0f);
        glColor3d(0.0, 0.0, 0.0);
        glBegin(GL_POINTS);
        Vertex(point);
        glEnd();
        return;
    }
    const bool dayMode = IsDayMode();
    const QColor outer = dayMode ? QColor(0, 0, 0) : QColor(255, 255, 255);
    const QColor middle = dayMode ? QColor(230, 228, 224) : QColor(0, 0, 0);
    const QColor inner = dayMode ? QColor(0, 0, 0) : QColor(230, 228, 224);
    // The three squares share one point and so one depth. With the default depth comparison the
    // smaller ones would fail against the first; with the test off, each is painted over the
    // larger one before it, giving a dark and light ring.
    glDisable(GL_DEPTH_TEST);
    const std::pair<float, QColor> squares[] = {{8.0f, outer}, {6.0f, middle}, {4.0f, inner}};
    for (const auto& square : squares)
    {
        SetPointSize(square.first);
        SetColor(square.second);
        glBegin(GL_POINTS);
        Vertex(point);
        glEnd();
    }
    glEnable(GL_DEPTH_TEST);
}

// Writes the grid labels with the given painter instead of through OpenGL. It uses the same region
// and steps as the picture, so call it while the mode and layout of that picture still apply, with
// rect as the area the picture fills. The painter's font and pen are restored.
void TopViewDiagramWidget::DrawScaleWithPainter(QPainter* painter, QRectF rect)
{
    if (!painter || !m_viewManager)
        return;
    const QRectF region = Region();
    if (!(region.width() > 0.0) || !(region.height() > 0.0))
        return;
    const Point rotation = m_viewManager->GetRotation(m_viewPropertiesType);
    const Units::MeasuringUnits units = MeasuringUnits();
    painter->save();
    painter->setFont(QFont(QStringLiteral("Arial"), m_printGridLabelFontSize));
    painter->setPen(QColor(20, 20, 20));
    // Each label's point turned as the picture is and placed in rect by
    // the same orthographic mapping that drew the picture.
    auto pixel = [&](const Point& point) {
        const Point turned = Rotated(point, rotation);
        // Painter y runs downwards, so the height is subtracted: for a region 20 m high starting
        // at 0 and a rect 200 units high, a point at 5 m lands 200 - 50 = 150 below the top of
        // rect.
        return QPointF(rect.x() + (turned.x() - region.x()) / region.width() * rect.width(),
            rect.y() + rect.height() - (turned.y() - region.y()) / region.height() * rect.height());
    };
    for (const GridLabel& label :
        GridLabels(region, StepX(), StepY(), m_viewManager->GetViewDirection(m_viewPropertiesType), units))
    {
        const Point at = label.xAxis ? Point(label.value + 1.0, region.y() + 1.0, 0.0)
                                     : Point(region.x() + 1.0, label.value + 1.0, 0.0);
        painter->drawText(pixel(at), label.text);
    }
    painter->restore();
}
