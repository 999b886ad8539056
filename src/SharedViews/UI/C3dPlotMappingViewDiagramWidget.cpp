/*
 * Draws the venue, its loudspeakers and the coloured SPL map as one OpenGL scene, on screen or
 * into a picture for print, and lets the mouse turn, pan and zoom it. The display rectangle, grid
 * steps, translation, zoom and rotation live in the view manager under m_viewPropertiesType: the
 * event handlers write them there and paintGL reads them back. CalculateLayout has to run before
 * the first picture, since the camera and the grid do nothing with an empty rectangle. Within a
 * picture the order of drawing matters, because lights, matrices, normals and material colours
 * stay set from one step to the next. The map's colour scale may come from a second view manager,
 * m_colorViewManager.
 */
#include "SharedViews/UI/C3dPlotMappingViewDiagramWidget.h"
#include "SharedViews/UI/ViewRectangles.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Measuring/Data/MeasuringPoint.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/UiUtilities.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMatrix4x4>
#include <QMouseEvent>
#include <QOpenGLShaderProgram>
#include <QPainter>
#include <QVector4D>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// Metres of grid and axis drawn beyond the display rectangle.
constexpr double kGridOverhang = 100.0;
// Zoom refuses a step that would take either side of the display rectangle outside these limits,
// in metres. The lower limit keeps both sides above zero, which SetUpCamera needs before it sets a
// projection.
constexpr double kMinimumExtent = 0.05;
constexpr double kMaximumWidth = 6400.0;
constexpr double kMaximumHeight = 3700.0;
// Wheel delta per metre of zoom.
constexpr double kWheelDeltaPerMetre = 50.0;

// For use between glBegin and glEnd; the normal and colour current at that moment go with the
// corner.
void Vertex(const Point& point)
{
    glVertex3d(point.x(), point.y(), point.z());
}
} // namespace

// Passing null for both leaves m_project and m_viewManager as the base constructor set them, and
// the map colours then follow that same view manager.
C3dPlotMappingViewDiagramWidget::C3dPlotMappingViewDiagramWidget(
    ApplicationExtended_Interface* application, ViewPropertiesType type, QWidget* parent)
    : C3dPlotMappingViewDiagramWidget(application, type, nullptr, nullptr, parent)
{
}

C3dPlotMappingViewDiagramWidget::C3dPlotMappingViewDiagramWidget(ApplicationExtended_Interface* application,
    ViewPropertiesType type, Project_Interface* project, ViewManager* colorViewManager, QWidget* parent)
    : C3dPlotBaseWidget(application, parent)
{
    // Project and view manager are replaced together, so that the sources drawn and the view state
    // they are drawn with belong to one project.
    if (project)
    {
        m_project = project;
        m_viewManager = project->GetViewManager();
    }
    // Has to follow the block above, because the fallback is the view manager chosen there.
    // ConnectSignals in turn needs both pointers in their final state, as it connects to the
    // objects they point at now.
    m_colorViewManager = colorViewManager ? colorViewManager : m_viewManager;
    m_viewPropertiesType = type;
    SetDiagramColors(ToolkitSettings::Current().IsDayMode());
    // Move events then arrive while a button is down, so mouseMoveEvent can measure from the
    // position that mousePressEvent stored.
    setMouseTracking(false);
    ConnectSignals();
}

C3dPlotMappingViewDiagramWidget::~C3dPlotMappingViewDiagramWidget() = default;

void C3dPlotMappingViewDiagramWidget::ConnectSignals()
{
    ToolkitSettings::HearLook(this, &C3dPlotMappingViewDiagramWidget::OnDayModeChanged);
    // The colour manager joins the list when it is a different object. Listing the same manager
    // twice would connect each signal twice and call the slot twice for one change.
    QList<ViewManager*> managers{m_viewManager};
    if (m_colorViewManager && m_colorViewManager != m_viewManager)
        managers << m_colorViewManager;
    for (ViewManager* manager : managers)
    {
        // m_viewManager goes into the list unchecked, so a scene without one is caught here.
        if (!manager)
            continue;
        connect(
            manager, &ViewManager::DbPerDivisionChanged, this, &C3dPlotMappingViewDiagramWidget::OnViewPropertyChanged);
        connect(
            manager, &ViewManager::ViewDirectionChanged, this, &C3dPlotMappingViewDiagramWidget::OnViewPropertyChanged);
        connect(
            manager, &ViewManager::TopColorSplChanged, this, &C3dPlotMappingViewDiagramWidget::OnViewPropertyChanged);
        connect(manager, &ViewManager::ShowSourceDispersionChanged, this,
            &C3dPlotMappingViewDiagramWidget::OnViewPropertyChanged);
        connect(manager, &ViewManager::ShowSolidChanged, this, &C3dPlotMappingViewDiagramWidget::OnViewPropertyChanged);
        connect(manager, &ViewManager::ShowOrientationChanged, this,
            &C3dPlotMappingViewDiagramWidget::OnViewPropertyChanged);
        connect(manager, &ViewManager::RotationChanged, this, &C3dPlotMappingViewDiagramWidget::OnViewPropertyChanged);
    }
    // Map data and measuring points are heard from the scene's own view manager alone; the colour
    // manager contributes the view properties connected above.
    if (!m_viewManager)
        return;
    connect(m_viewManager, &ViewManager::SplDataChanged, this, &C3dPlotMappingViewDiagramWidget::OnSplDataChanged);
    connect(m_viewManager, &ViewManager::MurmoraReferencePointChanged, this,
        &C3dPlotMappingViewDiagramWidget::OnRepaintRequired);
    connect(
        m_viewManager, &ViewManager::MeasuringPointsChanged, this, &C3dPlotMappingViewDiagramWidget::OnRepaintRequired);
    connect(m_viewManager, &ViewManager::MeasuringPointColorChanged, this,
        &C3dPlotMappingViewDiagramWidget::OnRepaintRequired);
    connect(m_viewManager, &ViewManager::MeasuringPointGeometryChanged, this,
        &C3dPlotMappingViewDiagramWidget::OnRepaintRequired);
    connect(m_viewManager, &ViewManager::MeasuringPointNameChanged, this,
        &C3dPlotMappingViewDiagramWidget::OnRepaintRequired);
}

// Sets the one base colour from which DrawBackground and DrawOrientationCube derive their other
// shades, so a change here shifts the gradient and the cube's background as well.
void C3dPlotMappingViewDiagramWidget::SetDiagramColors(bool dayMode)
{
    m_backgroundColor = dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27);
}

void C3dPlotMappingViewDiagramWidget::SetTitle(const QString& title)
{
    m_title = title;
    update();
}

void C3dPlotMappingViewDiagramWidget::SetSubTitleLine1(const QString& line)
{
    m_subTitleLine1 = line;
    update();
}

void C3dPlotMappingViewDiagramWidget::SetSubTitleLine2(const QString& line)
{
    m_subTitleLine2 = line;
    update();
}

void C3dPlotMappingViewDiagramWidget::SetSubTitleLine3(const QString& line)
{
    m_subTitleLine3 = line;
    update();
}

void C3dPlotMappingViewDiagramWidget::SetSubTitle(const QString& line1, const QString& line2, const QString& line3)
{
    m_subTitleLine1 = line1;
    m_subTitleLine2 = line2;
    m_subTitleLine3 = line3;
    update();
}

// Empty second and third lines are left out together with their comma: "a", "" and "c" give "a,
// c".
QString C3dPlotMappingViewDiagramWidget::GetSubTitle() const
{
    QString subTitle = m_subTitleLine1;
    if (!m_subTitleLine2.isEmpty())
        subTitle += QStringLiteral(", ") + m_subTitleLine2;
    if (!m_subTitleLine3.isEmpty())
        subTitle += QStringLiteral(", ") + m_subTitleLine3;
    return subTitle;
}

void C3dPlotMappingViewDiagramWidget::SetShowSplMapping(bool show)
{
    if (m_showSplMapping == show)
        return;
    m_showSplMapping = show;
    update();
}

void C3dPlotMappingViewDiagramWidget::SetShowListeningPlanes(bool show)
{
    if (m_showListeningPlanes == show)
        return;
    m_showListeningPlanes = show;
    update();
}

// With rigging shown, the scene is narrowed to the source groups whose IsShownInCollisionView is
// true; ShownMainArrays and paintGL apply that filter.
void C3dPlotMappingViewDiagramWidget::SetShowRigging(bool show)
{
    if (m_showRigging == show)
        return;
    m_showRigging = show;
    update();
}

void C3dPlotMappingViewDiagramWidget::SetDisplayMode(DisplayModes mode)
{
    m_displayMode = mode;
    update();
}

// The first argument, the level, is ignored. Progress strictly between 0 and 100 counts as
// running, so both 0 and 100 take the "Updating..." hint away again.
void C3dPlotMappingViewDiagramWidget::OnRendererThreadHighestSplChanged(double, double progress)
{
    m_updatingSplMapping = progress > 0 && progress < 100;
    update();
}

// Keeps no tiles, just the fact that there are some. The map itself is fetched from the view
// manager by ShownMesh when the picture is drawn, and DrawSplMapping then sets m_hasSplData afresh
// from that mesh.
void C3dPlotMappingViewDiagramWidget::OnSplDataChanged(ViewPropertiesType type, QVector<Quad> data)
{
    if (type != m_viewPropertiesType)
        return;
    m_hasSplData = !data.isEmpty();
    update();
}

// One view manager serves several views and names the one that changed, so changes meant for other
// views cause no repaint here.
void C3dPlotMappingViewDiagramWidget::OnViewPropertyChanged(ViewPropertiesType type)
{
    if (type == m_viewPropertiesType)
        update();
}

void C3dPlotMappingViewDiagramWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
}

void C3dPlotMappingViewDiagramWidget::OnRepaintRequired()
{
    update();
}

// Differs from Qt's update(), which just schedules a repaint: this one fits the view to the
// current planes and cabinets first.
void C3dPlotMappingViewDiagramWidget::Update()
{
    CalculateLayout();
    update();
}

// Fits the view to the venue and the cabinets. The bounding rectangle in the current view
// direction is widened to the widget's proportions and stored, the stored translation and zoom are
// applied to it, and the grid steps are derived from the fit. Calls that change what the rectangle
// depends on, such as ResetView, have to come before it.
void C3dPlotMappingViewDiagramWidget::CalculateLayout()
{
    if (!m_project || !m_viewManager)
        return;
    // Counts the layouts actually made; calls turned away by the check above are not included.
    ++m_layouts;
    // Without a venue manager the list is simply empty, and the same goes for the cabinets below,
    // so the fit goes on with whatever there is.
    const QList<QSharedPointer<ListeningPlane>> planes = m_project->GetVenueManager()
        ? m_project->GetVenueManager()->GetListeningPlanes()
        : QList<QSharedPointer<ListeningPlane>>();
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_project->GetSourceGroupsManager()
        ? m_project->GetSourceGroupsManager()->GetLoudspeakers(0, 0, false, true)
        : QList<QSharedPointer<Loudspeaker>>();
    const QSizeF size(width(), height());
    const ApplicationExtended_Interface::ViewDirection direction =
        m_viewManager->GetViewDirection(m_viewPropertiesType);
    // The venue's extent once for both the fit and the scaling direction.
    const QRectF unscaled =
        ViewRectangles::CalculateBoundingRectUnscaled(planes, cabinets, UiUtilities::ViewDirection(direction));
    const QRectF rect = UiUtilities::ScaleRectangle(size, unscaled);
    // Tells which side of the widget limits the fit. It is stored because Zoom later applies its
    // metres to that side and scales the other in proportion.
    const bool toHeight = UiUtilities::CalculateScalingDirection(size, unscaled);
    m_viewManager->SetScalingDirection(m_viewPropertiesType, toHeight ? Trevalo::ScaleToHeight : Trevalo::ScaleToWidth);
    // The new fit overwrites the display rectangle, including earlier panning and zooming. The two
    // calls that apply the stored translation and zoom therefore have to come after it.
    m_viewManager->SetDisplayRect(m_viewPropertiesType, rect);
    m_viewManager->ApplyTranslation(m_viewPropertiesType);
    m_viewManager->ApplyZoom(m_viewPropertiesType);
    // Two labels of the grid stay apart however far the venue reaches (a
    // cabinet at the bounds makes it kilometres wide in a small view): the
    // step leaves the widest label, the one of the farther end, room.
    const QSizeF steps = UiUtilities::GridSteps(rect, size, QFontMetrics(GridLabelFont(), this), MeasuringUnits());
    // The steps come from the local fit, not from the rectangle after translation and zoom. Zoom
    // leaves them alone too, so the grid keeps its spacing in metres while the user zooms.
    m_viewManager->SetScaleX(m_viewPropertiesType, steps.width());
    m_viewManager->SetScaleY(m_viewPropertiesType, steps.height());
    update();
}

// CalculateLayout measures the labels with this font and DrawGrid draws them with it. Both have to
// use the same one, or the steps would leave room for labels of another size.
QFont C3dPlotMappingViewDiagramWidget::GridLabelFont() const
{
    // The width now: the fit in resizeGL() and one made while the widget
    // was resized hidden come before the new viewport.
    return m_printMode ? SceneFont(m_printGridLabelFontSize) : SceneFont(GridLabelPointSize(width()));
}

// Puts the view back and fits it anew. The extra shift for the Iso and End directions reads the
// display rectangle, so it has to wait until CalculateLayout has stored the new one.
void C3dPlotMappingViewDiagramWidget::ResetView()
{
    if (!m_viewManager)
        return;
    m_viewManager->ResetView(m_viewPropertiesType);
    CalculateLayout();
    const ApplicationExtended_Interface::ViewDirection direction =
        m_viewManager->GetViewDirection(m_viewPropertiesType);
    if (direction == ApplicationExtended_Interface::Iso || direction == ApplicationExtended_Interface::End)
    {
        const QRectF rect = m_viewManager->GetDisplayRect(m_viewPropertiesType);
        const double centre = rect.x() + rect.width() / 2;
        // mouseMoveEvent adds to the translation what it takes from the rectangle's position, so a
        // translation of the centre's x stands for a view centred on x = 0. A rectangle from 10 to
        // 50 has its centre at 30 and gets the translation (30, 0). Centres at or left of zero
        // stay as they are.
        if (centre > 0.001)
        {
            m_viewManager->SetTranslation(m_viewPropertiesType, QPointF(centre, 0));
            m_viewManager->ApplyTranslation(m_viewPropertiesType);
        }
    }
    update();
}

// Takes z metres off the side that limits the fit and a proportional part off the other, keeping
// the centre. With a 40 by 20 rectangle scaled to height and z = 2, dh is 2 and dw is 40 * 2 / 20
// = 4; the result is 36 by 18, moved by 2 and 1. Positive z zooms in, negative z zooms out.
void C3dPlotMappingViewDiagramWidget::Zoom(double z)
{
    if (!m_viewManager)
        return;
    QRectF rect = m_viewManager->GetDisplayRect(m_viewPropertiesType);
    double dw = 0;
    double dh = 0;
    if (m_viewManager->GetScalingDirection(m_viewPropertiesType) == Trevalo::ScaleToHeight)
    {
        dh = z;
        // A rectangle that was never laid out has height 0; the check avoids dividing by it, and
        // the size limits below then decide about the step.
        dw = rect.height() != 0 ? rect.width() * z / rect.height() : 0;
    }
    else
    {
        dw = z;
        dh = rect.width() != 0 ? rect.height() * z / rect.width() : 0;
    }
    const double newWidth = rect.width() - dw;
    const double newHeight = rect.height() - dh;
    // A step beyond the limits is dropped whole rather than cut to fit. Rectangle and zoom factor
    // change together or not at all, so the factor matches the size on screen.
    if (newWidth >= kMinimumExtent && newWidth <= kMaximumWidth && newHeight >= kMinimumExtent
        && newHeight <= kMaximumHeight)
    {
        rect = QRectF(rect.x() + dw / 2, rect.y() + dh / 2, newWidth, newHeight);
        m_viewManager->SetDisplayRect(m_viewPropertiesType, rect);
        // The factor is a running sum of metres, not a ratio: two steps of 2.4 give 4.8.
        m_viewManager->SetZoomFactor(m_viewPropertiesType, m_viewManager->GetZoomFactor(m_viewPropertiesType) + z);
    }
    update();
}

QColor C3dPlotMappingViewDiagramWidget::SplColor(double v, double top, int dbPerDivision)
{
    const SplMesh::Rgb rgb = SplMesh::Colour(v, SplColourScale{top, dbPerDivision});
    return QColor(rgb[0], rgb[1], rgb[2]);
}

// Uses the scale of m_colorViewManager, the same one ShownMesh brings the map to, so a single
// level and the map agree. Without that manager the level is coloured with a top of 0 and 0 dB per
// division.
QColor C3dPlotMappingViewDiagramWidget::GetColor(double level) const
{
    if (!m_colorViewManager)
        return SplColor(level, 0, 0);
    const SplColourScale scale = m_colorViewManager->GetColourScale(m_viewPropertiesType);
    return SplColor(level, scale.topColorSpl, scale.dbPerDivision);
}

double C3dPlotMappingViewDiagramWidget::DrawnLevel(double level)
{
    return SplMesh::DrawnLevel(level);
}

QVector<int> C3dPlotMappingViewDiagramWidget::TriangleCorners(const Quad& quad)
{
    const std::array<int, SplMesh::VerticesPerTile> corners = SplMesh::TriangleCorners(quad);
    return QVector<int>(corners.begin(), corners.end());
}

// Gives the mesh to draw, in the colour scale now in force. The result may be null or empty, which
// DrawSplMapping checks.
QSharedPointer<const SplMesh> C3dPlotMappingViewDiagramWidget::ShownMesh()
{
    QSharedPointer<const SplMesh> mesh = m_viewManager ? m_viewManager->GetSplMesh(m_viewPropertiesType) : nullptr;
    if (!mesh || mesh->IsEmpty() || !m_colorViewManager)
        return mesh;
    // A mesh coloured in another scale (the colours changed since the pass,
    // or a memory follows the live scale) is recoloured once and kept.
    const SplColourScale scale = m_colorViewManager->GetColourScale(m_viewPropertiesType);
    // In the usual case the mesh already has the wanted colours and is passed on without a copy.
    if (mesh->Scale() == scale)
        return mesh;
    // The kept copy is valid for one source mesh and one scale. A new calculation changes the
    // first, a change of colours the second, and either makes a new copy; otherwise repaints, for
    // instance while turning the view, reuse it.
    if (m_recolouredFrom != mesh || !m_recoloured || m_recoloured->Scale() != scale)
    {
        m_recoloured = QSharedPointer<const SplMesh>::create(mesh->Recoloured(scale));
        m_recolouredFrom = mesh;
    }
    return m_recoloured;
}

// Estimates how much of the screen the map takes, so that DrawSplMapping can pick a mesh of
// fitting detail. It reads the matrices and viewport from OpenGL and so has to run while the
// scene's camera is set. The bounding box stands for the tiles, which makes the result an upper
// estimate of the map's own area.
double C3dPlotMappingViewDiagramWidget::ProjectedPixels(const SplMesh& mesh)
{
    // The pixels of the viewport that the box around the map covers, as
    // the current matrices project it.
    GLfloat modelView[16];
    GLfloat projection[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // OpenGL hands matrices over column by column, while this QMatrix4x4 constructor reads them
    // row by row; transposing puts that right. The product applies the model-view matrix first and
    // the projection second.
    const QMatrix4x4 transform = QMatrix4x4(projection).transposed() * QMatrix4x4(modelView).transposed();
    const std::array<float, 3> low = mesh.Lowest();
    const std::array<float, 3> high = mesh.Highest();
    // The box starts inside out, with left at the far right and right at 0, so that the corners
    // looked at below pull it open.
    double left = viewport[2], right = 0, bottom = viewport[3], top = 0;
    // The three bits of the counter choose between the low and high value of x, y and z. Corner 5,
    // binary 101, takes high x, low y and high z.
    for (int corner = 0; corner < 8; ++corner)
    {
        const QVector4D clip = transform
            * QVector4D(
                corner & 1 ? high[0] : low[0], corner & 2 ? high[1] : low[1], corner & 4 ? high[2] : low[2], 1.0f);
        // A corner behind the eye: the box may cover the whole viewport.
        if (clip.w() <= 0)
            return double(viewport[2]) * viewport[3];
        // Visible coordinates run from -1 to 1 after the division by w and are mapped to pixels:
        // 0.5 in a viewport 800 wide gives 600. The viewport's origin is left out, since just the
        // area is wanted.
        const double x = (clip.x() / clip.w() + 1.0) / 2.0 * viewport[2];
        const double y = (clip.y() / clip.w() + 1.0) / 2.0 * viewport[3];
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    // Parts outside the viewport do not count. A box wholly to one side ends with right not
    // greater than left, or top not greater than bottom, and gives 0.
    left = std::max(left, 0.0);
    bottom = std::max(bottom, 0.0);
    right = std::min(right, double(viewport[2]));
    top = std::min(top, double(viewport[3]));
    return right > left && top > bottom ? (right - left) * (top - bottom) : 0.0;
}

// Draws the map from its vertex and colour arrays. paintGL switches the lights off around this
// call, so that the colours appear as the scale defines them and are not shaded.
void C3dPlotMappingViewDiagramWidget::DrawSplMapping()
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const QSharedPointer<const SplMesh> shown = ShownMesh();
    m_hasSplData = shown && !shown->IsEmpty();
    if (!m_hasSplData)
        return;
    // Tiles smaller than the pixels they fall on show no more than a
    // coarser map of the same calculation.
    const bool large = shown->TileCount() > SplMesh::StandInTiles && !shown->StandIns().isEmpty();
    // mesh is a plain pointer to shown or to a map obtained from it, so shown has to stay alive
    // until the last draw call.
    const SplMesh* mesh = large ? &shown->ForPixels(ProjectedPixels(*shown)) : shown.data();
    glDisable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // In slices of whole triangles: one call per slice keeps every count
    // far inside what any driver takes.
    constexpr int SliceVertices = 3 << 18;
    const int count = mesh->VertexCount();
    // A slice has 3 << 18 = 786432 vertices, or 262144 triangles. 900000 vertices go out as 786432
    // and then 113568. The slice size has to stay a multiple of 3, or a triangle would be torn
    // between two calls.
    for (int first = 0; first < count; first += SliceVertices)
    {
        // The index is widened to size_t before it is multiplied by 3, so that the offset of a
        // very large map does not overflow an int.
        glVertexPointer(3, GL_FLOAT, 0, mesh->Positions() + size_t(first) * 3);
        glColorPointer(3, GL_UNSIGNED_BYTE, 0, mesh->Colours() + size_t(first) * 3);
        glDrawArrays(GL_TRIANGLES, 0, std::min(SliceVertices, count - first));
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Draws a plane as an optional filled body and then its outline. Its points come four to a quad.
// The specular colour and the last normal set here stay in the OpenGL state, and PlanesBodyLight
// works out those same values in advance; a change to what is filled or skipped here has to be
// made there too.
void C3dPlotMappingViewDiagramWidget::DrawPlane(ListeningPlane* plane, double factor, bool transparent, bool solid)
{
    if (!plane || !plane->GetEnabled() || plane->HasNoSize())
        return;
    const QColor color = plane->GetColor();
    const double r = color.redF();
    const double g = color.greenF();
    const double b = color.blueF();
    const QList<Point> points = plane->GetPoints(true);
    // The integer division drops points that do not make up a full quad: 10 points give 2 quads.
    const int groups = points.size() / 4;
    auto normalOf = [&points](int group) { return QuadNormal(points, group); };
    const bool obstacle = plane->GetPlaneType() == kelvon::Venue::PlaneType(2);
    // Printed planes are outlines without a body, whatever the solid setting says.
    if (!m_printMode && solid && PlaneFilled(obstacle))
    {
        const double alpha = transparent ? 0.8 : 1.0;
        // Obstacles are filled in their own colour, darkened by 0.3 in each channel and stopped at
        // 0, so 0.5 becomes 0.2 and 0.1 becomes 0. The outline in the undarkened colour stands out
        // against it. Other planes are filled in neutral grey.
        if (obstacle)
            glColor4d(qMax(0.0, r - 0.3), qMax(0.0, g - 0.3), qMax(0.0, b - 0.3), alpha);
        else
            glColor4d(0.6, 0.6, 0.6, alpha);
        // Pushes the filled faces slightly back in depth. Without this the outline, which lies in
        // the same plane, would flicker through the fill in patches.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(0.75f, 1.0f);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
        glDisable(GL_LINE_STIPPLE);
        SetLineWidth(m_penWidth * factor);
        const std::array<GLfloat, 4> specular = PlaneSpecular(color);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular.data());
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glBegin(GL_QUADS);
        for (int group = 0; group < groups; ++group)
        {
            const QVector3D normal = normalOf(group);
            glNormal3d(normal.x(), normal.y(), normal.z());
            for (int i = 0; i < 4; ++i)
                Vertex(points[4 * group + i]);
        }
        glEnd();
        // Puts back OpenGL's default blending and zero offset, so that what is drawn next does not
        // inherit them.
        glBlendFunc(GL_ONE, GL_ZERO);
        glDisable(GL_BLEND);
        glPolygonOffset(0.0f, 0.0f);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    glColor4d(r, g, b, 1.0);
    glDisable(GL_LINE_STIPPLE);
    SetLineWidth(m_penWidth * factor);
    glBegin(GL_LINE_LOOP);
    for (int group = 0; group < groups; ++group)
    {
        // The outline is drawn under the lights as well and needs its normals. The last one set
        // here remains current after the plane is done.
        const QVector3D normal = normalOf(group);
        glNormal3d(normal.x(), normal.y(), normal.z());
        for (int i = 0; i < 4; ++i)
            Vertex(points[4 * group + i]);
    }
    glEnd();
}

// Marks the reference point held by the view manager, provided the project settings report the
// function as available. It is drawn late in paintGL, on top of the finished scene.
void C3dPlotMappingViewDiagramWidget::DrawMurmoraReferencePoint()
{
    if (!m_drawMurmoraRefPoint || !m_project || !m_viewManager)
        return;
    const QSharedPointer<ProjectServiceProvider_Interface> provider = m_project->GetProjectServiceProvider();
    const QSharedPointer<ProjectSettings> settings = provider ? provider->GetProjectSettings() : nullptr;
    if (!settings || !settings->IsMurmoraAvailable())
        return;
    const MeasuringPoint point = m_viewManager->GetMurmoraReferencePoint();
    const double x = point.x();
    const double y = point.y();
    const double z = point.z();
    // Without the depth test the mark shows through planes and cabinets in front of it, and the
    // marks laid over each other below do not hide one another.
    glDisable(GL_DEPTH_TEST);
    if (!m_printMode)
    {
        const bool day = DayColorsUsed();
        const struct
        {
            float size;
            QColor day;
            QColor night;
        } marks[3] = {{8, QColor(0, 0, 0), QColor(255, 255, 255)}, {6, QColor(230, 228, 224), QColor(0, 0, 0)},
            {4, QColor(0, 0, 0), QColor(230, 228, 224)}};
        // Three points on the same spot, the largest first, leave a ringed dot: by day a black 8,
        // a light 6 and a black 4 on top. In the other order the largest would cover the rest.
        for (const auto& mark : marks)
        {
            SetPointSize(mark.size);
            SetGlColor(day ? mark.day : mark.night);
            glBegin(GL_POINTS);
            glVertex3d(x, y, z);
            glEnd();
        }
    }
    else
    {
        glColor3d(0, 0, 0);
        SetPointSize(16);
        glBegin(GL_POINTS);
        glVertex3d(x, y, z);
        glEnd();
        glDisable(GL_LINE_STIPPLE);
        // On paper the point gets a grey square around it, 1 m by 1 m in x and y at the point's
        // height, so it grows and shrinks with the scale of the view.
        glColor3d(0.5, 0.5, 0.5);
        glBegin(GL_LINE_LOOP);
        glVertex3d(x - 0.5, y - 0.5, z);
        glVertex3d(x + 0.5, y - 0.5, z);
        glVertex3d(x + 0.5, y + 0.5, z);
        glVertex3d(x - 0.5, y + 0.5, z);
        glEnd();
    }
    // Line stipple is on after this, whatever it was before. Code that wants unbroken lines
    // afterwards switches it off itself, as DrawOrientationCube does.
    glEnable(GL_LINE_STIPPLE);
    glEnable(GL_DEPTH_TEST);
}

Units::MeasuringUnits C3dPlotMappingViewDiagramWidget::MeasuringUnits() const
{
    return ToolkitSettings::Current().GetMeasuringUnits();
}

// Writes the grid labels and, with the map shown, the hints of a printed picture. paintGL passes a
// null painter, so the texts go into the frame being drawn; of rect just the width is used, to
// align the hints on the right.
void C3dPlotMappingViewDiagramWidget::DrawScaleWithPainter(QPainter* painter, QRectF rect)
{
    if (!m_viewManager)
        return;
    const QFont font = SceneFont(m_printGridLabelFontSize);
    const QColor textColor(20, 20, 20);
    glColor3d(textColor.redF(), textColor.greenF(), textColor.blueF());
    DrawGridLabels(font, textColor, 0.1, painter);
    if (!m_showSplMapping)
        return;
    QStringList hints;
    if (HasUnmutedLoudspeakersWithoutBalloonData())
        hints << tr("SPL mapping does not include cabinets that cannot be simulated.");
    if (HasUnmutedSubArray())
        hints << tr("SUB array is always calculated using complex SPL summation.");
    hints << tr("SPL mapping is shown at listener height.");
    if (m_airAbsorptionMismatch)
        hints << tr("Warning: Air absorption mismatch!");
    // Measured at the picture's dots per inch; the offsets are page pixels.
    const QFontMetrics metrics(font, this);
    // At a picture scale of 1 the hints stand on baselines 35, 75 and 115, each ending 10 pixels
    // from the right edge. At scale 2 all these distances double.
    const double k = PictureScale();
    double baseline = 35 * k;
    for (const QString& hint : hints)
    {
        RenderText(rect.width() - 10 * k - metrics.horizontalAdvance(hint), baseline, hint, font, painter, &textColor);
        baseline += 40 * k;
    }
}

namespace
{
// A null entry in a cabinet list counts as not selected.
bool IsCabinetSelected(const QSharedPointer<Loudspeaker>& loudspeaker, ApplicationExtended_Interface::ViewType view)
{
    return loudspeaker && loudspeaker->IsSelected(view);
}
} // namespace

// The child cabinets take the selection state of their parent, so the whole unit changes colour
// together. The loudspeaker must not be null, as its children are read from it.
void C3dPlotMappingViewDiagramWidget::DrawCabinetBody(
    const QSharedPointer<Loudspeaker>& loudspeaker, bool solid, bool source, bool cabinet)
{
    DrawRiggingObject(loudspeaker, solid, source, cabinet);
    for (const QSharedPointer<Loudspeaker>& child : loudspeaker->GetChildLoudspeakers())
        DrawRiggingObject(child, solid, source, cabinet);
}

// Support for the HF angle is enough for every model but the one excepted by name. That one tilts
// too when its series supports the tilt angle: (true, false) gives false for it, (true, true)
// gives true.
bool C3dPlotMappingViewDiagramWidget::TiltStepApplies(
    bool supportsHfAngle, bool supportsTiltAngle, const QString& modelName)
{
    if (supportsHfAngle && modelName != QLatin1String("Spinel-A"))
        return true;
    return supportsTiltAngle;
}

namespace
{
// The tilt of a point-source cabinet: about z by its splay angle when it is
// turned on its side, about y otherwise; nothing when its series does not
// tilt it.
void ApplyTiltStep(const QSharedPointer<Loudspeaker>& cabinet, Point& direction)
{
    // Both a cabinet without a series and a series object of another type end up as null here and
    // leave the direction as it was.
    const LoudspeakerSeries_Interface* series = cabinet->GetLoudspeakerSeries()
        ? qobject_cast<LoudspeakerSeries_Interface*>(cabinet->GetLoudspeakerSeries())
        : nullptr;
    if (!series
        || !C3dPlotMappingViewDiagramWidget::TiltStepApplies(series->SupportsPointSourceHFAngle(),
            series->SupportsPointSourceTiltAngle(cabinet->GetDescriptor()), cabinet->GetName()))
        return;
    // The absolute value lets -90 and -270 count as turned on its side too. The comparison is
    // exact, so an angle of 89.5 takes the RotateY branch.
    const double rotation = std::abs(cabinet->GetRotationAngle());
    if (rotation == 90 || rotation == 270)
        direction.RotateZ(cabinet->GetSplayAngle(true));
    else
        direction.RotateY(cabinet->GetSplayAngle(true));
}
} // namespace

// Draws the cabinets of a group and, where the view shows them, their main axis and dispersion
// lines. Selection is settled first for the group as a whole and then for each cabinet, since it
// decides the colour of body and lines alike.
void C3dPlotMappingViewDiagramWidget::DrawPointSourceGroup(QSharedPointer<PointSourceGroup> group)
{
    if (!group || !m_viewManager)
        return;
    const bool patch = m_viewPropertiesType == ViewPropertiesType(10);
    const ApplicationExtended_Interface::ViewType view =
        patch ? ApplicationExtended_Interface::ViewDevices : ApplicationExtended_Interface::ViewSources;
    const bool groupSelected = group->IsSelectedSource();
    const int selectedGroups = m_project && m_project->GetSourceGroupsManager()
        ? m_project->GetSourceGroupsManager()->GetSelectedSources().size()
        : 0;
    const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetLoudspeakers();
    // Becomes true when the group is selected but no cabinet in it is; the loop clears it at the
    // first selected cabinet. A group without cabinets stays at false.
    bool none = groupSelected && !cabinets.isEmpty();
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        if (IsCabinetSelected(cabinet, view))
        {
            none = false;
            break;
        }
    }
    // When true, all cabinets take the group's own state. When exactly one group is selected and
    // some of its cabinets are, just those are marked: with cabinet 2 of 4 selected, 2 is drawn as
    // selected and 1, 3 and 4 are not.
    const bool whole = !groupSelected || none || selectedGroups > 1;
    const bool solid = ShowsSolid();
    const bool lines = m_viewManager->ShowSourceDispersion(m_viewPropertiesType);
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        if (!cabinet)
            continue;
        bool cab = IsCabinetSelected(cabinet, view);
        // The mirrored partner of a selected cabinet is marked along with it, except in the view
        // type tested above, which looks selection up by devices.
        if (!cab && !patch)
            cab = group->IsSymmetricTwinOfSelectedLoudspeaker(cabinet, view);
        const bool src = whole ? groupSelected : cab;
        DrawCabinetBody(cabinet, solid, src, cab && m_cabinetHighlight);
        // A muted cabinet keeps its body but has no axis or dispersion lines.
        if (!lines || cabinet->GetMute())
            continue;
        const Point start = cabinet->GetCenterOfAudio();
        const double rotation = cabinet->GetRotationAngle();
        if (cabinet->GetShowBeam())
        {
            // The axis starts along x and is turned step by step into its place. Rotations do not
            // commute, so the order counts: the cabinet's own audio angle and roll come first,
            // then its vertical angle and tilt, and the horizontal angle about z last.
            Point direction(1, 0, 0);
            direction.RotateY(cabinet->GetCenterOfAudioVerticalAngle());
            direction.RotateX(rotation);
            direction.RotateY(cabinet->GetVerticalAngle());
            ApplyTiltStep(cabinet, direction);
            direction.RotateZ(cabinet->GetHorizontalAngle());
            DrawSourceMainAxis(start, IntersectionWithVenue(start, direction), src, cabinet->HasBalloonData(), false);
        }
        const double rho = std::abs(rotation);
        // The nominal dispersion belongs to the cabinet's own axes. Turned on its side, the
        // cabinet spreads sideways with what is nominally its vertical dispersion, so the two
        // values change places.
        const double alpha =
            rho == 90 || rho == 270 ? cabinet->GetNominalDispersionVer() : cabinet->GetNominalDispersionHor();
        // One line for each edge of the dispersion, half the angle to either side: 80 degrees give
        // lines at -40 and +40 about the axis.
        for (double k : {-0.5, 0.5})
        {
            Point direction(1, 0, 0);
            direction.RotateZ(k * alpha);
            direction.RotateY(cabinet->GetCenterOfAudioVerticalAngle());
            direction.RotateX(cabinet->GetCenterOfAudioVerticalAngle() != 0 ? rho : 0);
            direction.RotateY(cabinet->GetVerticalAngle());
            ApplyTiltStep(cabinet, direction);
            direction.RotateZ(cabinet->GetHorizontalAngle());
            DrawSourceDispersionLine(
                start, IntersectionWithVenue(start, direction), src, cabinet->HasBalloonData(), false);
        }
    }
}

// Follows the selection rules of DrawPointSourceGroup, but draws bodies without axes or dispersion
// lines.
void C3dPlotMappingViewDiagramWidget::DrawSubArray(QSharedPointer<SubArray> subArray)
{
    if (!subArray || !m_viewManager)
        return;
    const bool patch = m_viewPropertiesType == ViewPropertiesType(10);
    const ApplicationExtended_Interface::ViewType view =
        patch ? ApplicationExtended_Interface::ViewDevices : ApplicationExtended_Interface::ViewSources;
    const bool groupSelected = subArray->IsSelectedSource();
    const int selectedGroups = m_project && m_project->GetSourceGroupsManager()
        ? m_project->GetSourceGroupsManager()->GetSelectedSources().size()
        : 0;
    // The search for a selected cabinet covers all loudspeakers of the array, while the loop below
    // draws from the lowermost ones. A selection higher up in a stack thus still counts as a
    // selection within the group.
    const QList<QSharedPointer<Loudspeaker>> all = subArray->GetAllLoudspeakers(patch, false);
    bool none = groupSelected && !all.isEmpty();
    for (const QSharedPointer<Loudspeaker>& cabinet : all)
    {
        if (IsCabinetSelected(cabinet, view))
        {
            none = false;
            break;
        }
    }
    const bool whole = !groupSelected || none || selectedGroups > 1;
    const bool solid = ShowsSolid();
    for (const QSharedPointer<Loudspeaker>& cabinet : subArray->GetLowermostLoudspeakers())
    {
        if (!cabinet)
            continue;
        bool cab = IsCabinetSelected(cabinet, view);
        if (!cab && !patch)
            cab = subArray->IsSymmetricTwinOfSelectedLoudspeaker(cabinet, view);
        DrawCabinetBody(cabinet, solid, whole ? groupSelected : cab, cab && m_cabinetHighlight);
    }
}

int C3dPlotMappingViewDiagramWidget::GridLabelPointSize(int viewportWidth)
{
    return UiUtilities::GridLabelPointSize(viewportWidth);
}

// Draws the grid in the plane z = 0, the coloured axes and the labels. The grid and axes run on
// past the display rectangle, so that they still reach the edges of the picture after the view is
// turned.
void C3dPlotMappingViewDiagramWidget::DrawGrid()
{
    if (!m_viewManager)
        return;
    const QRectF rect = m_viewManager->GetDisplayRect(m_viewPropertiesType);
    // A scene that was never laid out has nothing to put a grid on.
    if (rect.width() == 0 && rect.height() == 0)
        return;
    const double sx = m_viewManager->GetScaleX(m_viewPropertiesType);
    const double sy = m_viewManager->GetScaleY(m_viewPropertiesType);
    if (m_printMode)
        glColor3d(20 / 255.0, 20 / 255.0, 20 / 255.0);
    else
        glColor3d(149 / 255.0, 149 / 255.0, 149 / 255.0);
    const QFont font = GridLabelFont();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    SetLineStipple(1, 0xF0F0);
    glEnable(GL_LINE_STIPPLE);
    SetLineWidth(m_penWidth);
    // A step of 0 would divide by zero, and with a step of 0 or less the loops would not reach
    // their end.
    if (sx > 0 && sy > 0)
    {
        glBegin(GL_LINES);
        for (double gx = std::trunc(rect.x() / sx) * sx - kGridOverhang; gx < rect.x() + rect.width() + kGridOverhang;
             gx += sx)
        {
            // The line through zero is left to DrawAxis, which draws it in the colour of its axis.
            if (gx == 0)
                continue;
            glVertex3d(gx, rect.y() - kGridOverhang, 0);
            glVertex3d(gx, rect.y() + rect.height() + kGridOverhang, 0);
        }
        for (double gy = std::trunc(rect.y() / sy) * sy - kGridOverhang; gy < rect.y() + rect.height() + kGridOverhang;
             gy += sy)
        {
            if (gy == 0)
                continue;
            glVertex3d(rect.x() - kGridOverhang, gy, 0);
            glVertex3d(rect.x() + rect.width() + kGridOverhang, gy, 0);
        }
        glEnd();
    }
    glDisable(GL_LINE_STIPPLE);
    // The negative offset lengthens the axes instead of shortening them; they end as far outside
    // the rectangle as the grid lines do.
    DrawAxis(rect, -kGridOverhang, false, false);
    glEnable(GL_LINE_STIPPLE);

    const QColor labelColor = !ToolkitSettings::Current().IsDayMode() ? QColor(149, 149, 149) : QColor(0, 0, 0);
    SetGlColor(labelColor);
    DrawGridLabels(font, labelColor, 0.1, nullptr);
}

// Labels the grid along the lower and left edges of the display rectangle, 1 m inside it. The view
// manager is used unchecked, so callers test it first, as DrawGrid and DrawScaleWithPainter do.
void C3dPlotMappingViewDiagramWidget::DrawGridLabels(
    const QFont& font, const QColor& color, double height, QPainter* painter)
{
    const QRectF rect = m_viewManager->GetDisplayRect(m_viewPropertiesType);
    const double sx = m_viewManager->GetScaleX(m_viewPropertiesType);
    const double sy = m_viewManager->GetScaleY(m_viewPropertiesType);
    const Units::MeasuringUnits units = MeasuringUnits();
    const ApplicationExtended_Interface::ViewDirection direction =
        m_viewManager->GetViewDirection(m_viewPropertiesType);
    // The label at zero also carries the name of its axis; the others show the value alone.
    auto label = [units](double value, const QString& axis) {
        QString text = StringHelpers::FormatMeasuringValueWithUnit(value, Units::Length, units, 0, false);
        if (value == 0)
            text += axis;
        return text;
    };
    // The End view has no X labels and the Side view no Y labels. The check of the step guards the
    // division and the loop, as in DrawGrid.
    if (direction != ApplicationExtended_Interface::End && sx > 0)
    {
        // Starts at a multiple of the step, rounded towards zero: with an edge at -33 and a step
        // of 10 the first label is -30.
        for (double x = std::trunc(rect.x() / sx) * sx; x < rect.x() + rect.width(); x += sx)
            RenderLabelInside(x + 1, rect.y() + 1, height, label(x, QStringLiteral(" (X)")), font, painter, &color);
    }
    if (direction != ApplicationExtended_Interface::Side && sy > 0)
    {
        for (double y = std::trunc(rect.y() / sy) * sy; y < rect.y() + rect.height(); y += sy)
            RenderLabelInside(rect.x() + 1, y + 1, height, label(y, QStringLiteral(" (Y)")), font, painter, &color);
    }
}

// Draws the three axes, the negative halves stippled and the positive ones unbroken. The offset
// shortens each half. DrawGrid passes -100, so a rectangle from -20 to 20 gives an axis from -120
// to 120; DrawOrientationCube passes 49 with a rectangle from -50 to 50, which leaves exactly -1
// to 1.
void C3dPlotMappingViewDiagramWidget::DrawAxis(QRectF r, double offset, bool cones, bool labels)
{
    const QColor xColor(1, 255, 87);
    const QColor yColor(255, 86, 0);
    const QColor zColor(0, 175, 255);
    SetLineStipple(1, 0x0F0F);
    glEnable(GL_LINE_STIPPLE);
    SetLineWidth(m_penWidth);
    glBegin(GL_LINES);
    SetGlColor(xColor);
    glVertex3d(r.x() + offset, 0, 0);
    glVertex3d(0, 0, 0);
    SetGlColor(yColor);
    glVertex3d(0, r.y() + offset, 0);
    glVertex3d(0, 0, 0);
    SetGlColor(zColor);
    // The rectangle has no extent in z, so half its width is taken for the vertical axis.
    glVertex3d(0, 0, offset - r.width() / 2);
    glVertex3d(0, 0, 0);
    glEnd();
    // The stipple cannot be changed between glBegin and glEnd, hence a second batch for the
    // positive halves.
    glDisable(GL_LINE_STIPPLE);
    glBegin(GL_LINES);
    SetGlColor(xColor);
    glVertex3d(r.x() + r.width() - offset, 0, 0);
    glVertex3d(0, 0, 0);
    SetGlColor(yColor);
    glVertex3d(0, r.y() + r.height() - offset, 0);
    glVertex3d(0, 0, 0);
    SetGlColor(zColor);
    glVertex3d(0, 0, r.width() / 2 - offset);
    glVertex3d(0, 0, 0);
    glEnd();
    if (cones)
    {
        const QVector3D axes[6] = {QVector3D(1, 0, 0), QVector3D(-1, 0, 0), QVector3D(0, 1, 0), QVector3D(0, -1, 0),
            QVector3D(0, 0, 1), QVector3D(0, 0, -1)};
        for (int i = 0; i < 6; ++i)
        {
            SetGlColor(i < 2 ? xColor : i < 4 ? yColor : zColor);
            // The cones fit axes of length 1, as in the orientation cube: the tip lies at 1.1 and
            // the base at 1.1 - 0.15 = 0.95, so the cone covers the end of the line.
            DrawCone(axes[i], 1.1f * axes[i], 0.15, 0.05, 32);
        }
    }
    if (labels)
    {
        GLint viewport[4];
        // Read before the texts are drawn and set again after each one, so that all six labels are
        // placed with the caller's viewport, whatever drawing a text does to it.
        glGetIntegerv(GL_VIEWPORT, viewport);
        const struct
        {
            const char* text;
            QVector3D at;
            QColor color;
        } texts[6] = {{"-X", QVector3D(-0.75f, 0, 0), xColor}, {"X", QVector3D(0.75f, 0, 0), xColor},
            {"-Y", QVector3D(0, -0.75f, 0), yColor}, {"Y", QVector3D(0, 0.75f, 0), yColor},
            {"-Z", QVector3D(0, 0, -0.75f), zColor}, {"Z", QVector3D(0, 0, 0.75f), zColor}};
        for (const auto& text : texts)
        {
            SetGlColor(text.color);
            RenderText(text.at.x(), text.at.y(), text.at.z(), QString::fromLatin1(text.text), QApplication::font(),
                nullptr, &text.color);
            glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        }
    }
}

// Crosses d with the coordinate axis it points along least, which keeps the product well away from
// zero. For d = (0, 0, 1) the x axis is taken and the result is (0, 1, 0). The length is 1 when d
// is a unit vector along an axis; otherwise it may be shorter, and a zero d gives zero.
QVector3D C3dPlotMappingViewDiagramWidget::CalculatePerpendicularVector(const QVector3D& d)
{
    QVector3D axis(1, 0, 0);
    float smallest = std::abs(d.x());
    if (std::abs(d.y()) < smallest)
    {
        smallest = std::abs(d.y());
        axis = QVector3D(0, 1, 0);
    }
    if (std::abs(d.z()) < smallest)
        axis = QVector3D(0, 0, 1);
    return QVector3D::crossProduct(d, axis);
}

// Builds the cone from two fans, the side around the tip and the base around its centre. d has to
// be a unit vector along a coordinate axis for height and radius to come out as given, since u and
// v are not normalised.
void C3dPlotMappingViewDiagramWidget::DrawCone(
    const QVector3D& d, const QVector3D& apex, double height, double radius, int segments)
{
    const QVector3D u = CalculatePerpendicularVector(d);
    const QVector3D v = QVector3D::crossProduct(u, d);
    const QVector3D centre = apex - float(height) * d;
    QVector<QVector3D> rim;
    // Runs one step past the last segment so that the first rim point is repeated and the fan
    // closes: 32 segments need 33 points.
    for (int i = 0; i <= segments; ++i)
    {
        const double t = i * 2 * M_PI / segments;
        rim << centre + float(radius) * (float(std::sin(t)) * v + float(std::cos(t)) * u);
    }
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(apex.x(), apex.y(), apex.z());
    for (const QVector3D& p : rim)
        glVertex3f(p.x(), p.y(), p.z());
    glEnd();
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(centre.x(), centre.y(), centre.z());
    // The base goes round the rim the opposite way, so that it faces away from the tip as the side
    // faces outwards.
    for (int i = rim.size() - 1; i >= 0; --i)
        glVertex3f(rim[i].x(), rim[i].y(), rim[i].z());
    glEnd();
}

// Each call multiplies from the right, so a point is turned about z first, then y, then x.
// SetUpCamera and DrawOrientationCube share this, which is why the cube shows the very orientation
// of the scene.
void C3dPlotMappingViewDiagramWidget::ApplyRotation(const Point& rotation)
{
    glRotated(rotation.x(), 1, 0, 0);
    glRotated(rotation.y(), 0, 1, 0);
    glRotated(rotation.z(), 0, 0, 1);
}

// Draws a framed inset at the lower right with the axes in the scene's orientation. It replaces
// both matrices and the viewport and leaves them so, and therefore has to come after everything
// else in the picture.
void C3dPlotMappingViewDiagramWidget::DrawOrientationCube()
{
    if (m_viewport.width() <= 0 || m_viewport.height() <= 0)
        return;
    const int right = m_viewport.width() - 1;
    glDisable(GL_LINE_STIPPLE);
    SetLineWidth(m_penWidth);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The half pixel puts whole numbers on pixel centres, so that the frame's lines come out
    // sharp.
    glOrtho(-0.5, m_viewport.width() - 0.5, -0.5, m_viewport.height() - 0.5, -1, 1);
    const bool day = DayColorsUsed();
    SetGlColor(day ? QColor(0, 0, 0) : QColor(125, 125, 125));
    // The box's sizes are page pixels in a printed picture.
    const double k = PictureScale();
    glBegin(GL_LINE_LOOP);
    glVertex2d(right - 106 * k, 105 * k);
    glVertex2d(right - 5 * k, 105 * k);
    glVertex2d(right - 5 * k, 4 * k);
    glVertex2d(right - 106 * k, 4 * k);
    glEnd();
    // Offscreen one framebuffer pixel is one widget pixel.
    const QRect inset = InsetViewport(m_viewport.width(), DrawsOffscreen() ? 1.0 : devicePixelRatioF(), k);
    glViewport(inset.x(), inset.y(), inset.width(), inset.height());
    glScissor(inset.x(), inset.y(), inset.width(), inset.height());
    // glClear ignores the viewport but respects the scissor box. Without it the clearing below
    // would wipe out the finished picture instead of just the inset.
    glEnable(GL_SCISSOR_TEST);
    const QColor background = day ? m_backgroundColor : m_backgroundColor.lighter(250);
    glClearColor(background.redF(), background.greenF(), background.blueF(), 1.0f);
    // The depth is cleared along with the colour, or parts of the scene behind the inset could
    // hide the axes.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    // With both matrices at identity the inset shows -1 to 1 in each direction, to which the axes
    // drawn below are cut.
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (m_viewManager)
        ApplyRotation(m_viewManager->GetRotation(m_viewPropertiesType));
    DrawAxis(QRectF(-50, -50, 100, 100), 49, true, true);
    glDisable(GL_SCISSOR_TEST);
}

// Gives the inset in framebuffer pixels, counted from the lower left as glViewport expects. A
// width of 800 at ratio 1 and scale 1 gives x = 799 - 105 = 694, y = 5 and a side of 100, just
// within the frame; at ratio 2 it gives 1388, 10 and 200. Ratios below 1 and scales of 0 or less
// count as 1.
QRect C3dPlotMappingViewDiagramWidget::InsetViewport(int viewportWidth, double devicePixelRatio, double pictureScale)
{
    const double ratio = qMax(1.0, devicePixelRatio);
    const double k = pictureScale > 0.0 ? pictureScale : 1.0;
    const int right = viewportWidth - 1;
    const int side = int(std::trunc(100 * k * ratio));
    return QRect(int(std::trunc((right - 105 * k) * ratio)), int(std::trunc(5 * k * ratio)), side, side);
}

void C3dPlotMappingViewDiagramWidget::initializeGL()
{
    initializeOpenGLFunctions();
    glEnable(GL_DEPTH_TEST);
    // Lets glColor set the ambient and diffuse material. Under the lights the colours given to
    // bodies and planes would otherwise have no effect.
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 32.0f);
    glShadeModel(GL_SMOOTH);
    // A later fragment at equal depth wins, so lines drawn over something already at the same
    // depth remain visible.
    glDepthFunc(GL_LEQUAL);
    // initializeGL runs again before every offscreen picture.
    if (!m_backgroundShaderProgram)
    {
        m_backgroundShaderProgram = new QOpenGLShaderProgram();
        // Just a fragment shader is added; the corners still pass through the fixed matrices. If
        // linking fails, DrawBackground returns early and the plain clear colour remains.
        m_backgroundShaderProgram->addShaderFromSourceFile(
            QOpenGLShader::Fragment, QStringLiteral(":Resources/fragmentShaderBackground.glsl"));
        m_backgroundShaderProgram->link();
    }
}

void C3dPlotMappingViewDiagramWidget::SetUpLights(const ScenePlanes& planes)
{
    // Under the modelview the picture starts from: the lights stand where
    // the viewer is, whatever the last picture's rotation was.
    const GLfloat ambient0[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    const GLfloat diffuse0[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const GLfloat specular0[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    // The last component 0 makes this a light from a direction, here from the viewer along z. The
    // second light has 1 there and stands at a point in space.
    const GLfloat position0[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient0);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse0);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular0);
    glLightfv(GL_LIGHT0, GL_POSITION, position0);
    const GLfloat ambient1[4] = {m_secondLightAmbient, m_secondLightAmbient, m_secondLightAmbient, 1.0f};
    const GLfloat diffuse1[4] = {0.7f, 0.7f, 0.7f, 1.0f};
    const GLfloat specular1[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat position1[4] = {-200.0f, 0.0f, 50.0f, 1.0f};
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient1);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse1);
    glLightfv(GL_LIGHT1, GL_SPECULAR, specular1);
    glLightfv(GL_LIGHT1, GL_POSITION, position1);
    // The bodies, drawn before the planes and without normals of their own,
    // are lit with the specular colour of the last filled plane and the
    // normal of the last plane's last quad, as every picture after a
    // scene's first always showed them.
    const BodyLight light = PlanesBodyLight(planes);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, light.specular.data());
    glNormal3d(light.normal.x(), light.normal.y(), light.normal.z());
}

// Half the plane's colour as its highlight. DrawPlane and PlanesBodyLight both take it from here,
// so the value worked out in advance matches the one drawn.
std::array<GLfloat, 4> C3dPlotMappingViewDiagramWidget::PlaneSpecular(const QColor& color)
{
    return {GLfloat(0.5 * color.redF()), GLfloat(0.5 * color.greenF()), GLfloat(0.5 * color.blueF()), 1.0f};
}

// Computes the unit normal from the first three corners and turns its sign. Corners (0,0,0),
// (1,0,0) and (1,1,0) have the cross product (0,0,1) and give (0,0,-1). The list has to hold the
// quad's corners; corners in one line give a zero vector.
QVector3D C3dPlotMappingViewDiagramWidget::QuadNormal(const QList<Point>& points, int quad)
{
    const Point& p0 = points[4 * quad];
    const Point& p1 = points[4 * quad + 1];
    const Point& p2 = points[4 * quad + 2];
    const QVector3D u(p1.x() - p0.x(), p1.y() - p0.y(), p1.z() - p0.z());
    const QVector3D v(p2.x() - p0.x(), p2.y() - p0.y(), p2.z() - p0.z());
    return -QVector3D::crossProduct(u, v).normalized();
}

// Sorts the venue's planes into the three lists that paintGL draws at different moments, each in
// the venue's own order of elements. PlanesBodyLight depends on these lists being in drawing
// order.
C3dPlotMappingViewDiagramWidget::ScenePlanes C3dPlotMappingViewDiagramWidget::PlanesToDraw() const
{
    ScenePlanes planes;
    VenueManager* venue = m_project ? m_project->GetVenueManager() : nullptr;
    if (!venue)
        return planes;
    // One pass over the venue's elements, in their order, for the five
    // kinds (the venue's look-up by kind makes a pass for each).
    QList<QSharedPointer<ListeningPlane>> kinds[5];
    for (const QSharedPointer<ListeningPlane>& plane : venue->GetPlanes())
    {
        const int kind = plane ? int(plane->GetPlaneType()) : 0;
        // The type serves as an index counted from 1. A null plane got 0 above and falls out here,
        // so the lists hold valid pointers and paintGL can use them unchecked.
        if (kind >= kelvon::Venue::Listening && kind <= kelvon::Venue::PositioningArea)
            kinds[kind - 1].append(plane);
    }
    if (m_showListeningPlanes)
        planes.listening = kinds[kelvon::Venue::Listening - 1];
    planes.obstacles = kinds[kelvon::Venue::Obstacle - 1];
    planes.others = kinds[kelvon::Venue::EarlyReflectionsArea - 1] + kinds[kelvon::Venue::PositioningArea - 1]
        + kinds[kelvon::Venue::HouseKeeping - 1];
    return planes;
}

// Finds the specular colour and normal that the planes of a picture leave behind, without drawing
// them. Values for which no plane is found keep the defaults of BodyLight.
C3dPlotMappingViewDiagramWidget::BodyLight C3dPlotMappingViewDiagramWidget::PlanesBodyLight(
    const ScenePlanes& planes) const
{
    BodyLight light;
    // The planes from the last paintGL draws: DrawPlane fills where it sets
    // the specular colour, and draws every plane's outline with its normals.
    bool specularFound = m_printMode;
    bool normalFound = false;
    // Goes through a list from its end, since the last plane drawn is the one whose state remains,
    // and stops once both values are known.
    auto read = [&](const QList<QSharedPointer<ListeningPlane>>& list, bool solid) {
        for (auto at = list.crbegin(); at != list.crend() && !(specularFound && normalFound); ++at)
        {
            ListeningPlane* plane = at->data();
            if (!plane || !plane->GetEnabled() || plane->HasNoSize())
                continue;
            // Has to test the same things as DrawPlane does before it fills. In print mode nothing
            // is filled, so the search for a specular colour counts as finished from the start.
            if (!specularFound && solid && PlaneFilled(plane->GetPlaneType() == kelvon::Venue::PlaneType(2)))
            {
                light.specular = PlaneSpecular(plane->GetColor());
                specularFound = true;
            }
            if (!normalFound)
            {
                const QList<Point> points = plane->GetPoints(true);
                if (points.size() >= 4)
                {
                    // The last full quad, as DrawPlane counts them: 8 points give 8 / 4 - 1 = 1,
                    // the second quad.
                    light.normal = QuadNormal(points, points.size() / 4 - 1);
                    normalFound = true;
                }
            }
        }
    };
    const bool solid = ShowsSolid();
    // The exact reverse of the order in paintGL, where listening planes come first, then
    // obstacles, then the others. Obstacles pass true for solid in both places.
    read(planes.others, solid);
    read(planes.obstacles, true);
    read(planes.listening, solid);
    return light;
}

void C3dPlotMappingViewDiagramWidget::resizeGL(int width, int height)
{
    CalculateLayout();
    glViewport(0, 0, width, height);
    m_viewport = QRect(0, 0, width, height);
}

// Fills the picture with a vertical blend of two shades. The corners lie at -1 and 1, which covers
// the viewport only while both matrices are identity, so this has to run before SetUpCamera.
void C3dPlotMappingViewDiagramWidget::DrawBackground()
{
    if (!m_backgroundShaderProgram || !m_backgroundShaderProgram->isLinked())
        return;
    const bool day = DayColorsUsed();
    // By day the base colour is at the bottom and a darker one on top, 250 becoming about 166.
    // Otherwise the base is on top and 27 brightens to about 67 at the bottom.
    const QColor top = day ? m_backgroundColor.darker(150) : m_backgroundColor;
    const QColor bottom = day ? m_backgroundColor : m_backgroundColor.lighter(250);
    // With the depth test off nothing is written to the depth buffer either, so the background
    // cannot hide what follows.
    glDisable(GL_DEPTH_TEST);
    m_backgroundShaderProgram->bind();
    m_backgroundShaderProgram->setUniformValue("resolution", QVector2D(m_viewport.width(), m_viewport.height()));
    m_backgroundShaderProgram->setUniformValue("colorTop", QVector3D(top.red(), top.green(), top.blue()));
    m_backgroundShaderProgram->setUniformValue("colorBottom", QVector3D(bottom.red(), bottom.green(), bottom.blue()));
    static const GLfloat vertices[8] = {1, 1, -1, 1, -1, -1, 1, -1};
    static const GLubyte indices[4] = {0, 1, 2, 3};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glDrawElements(GL_QUADS, 4, GL_UNSIGNED_BYTE, indices);
    glDisableClientState(GL_VERTEX_ARRAY);
    m_backgroundShaderProgram->release();
    glEnable(GL_DEPTH_TEST);
}

// Sets a parallel projection that shows exactly the display rectangle, then the rotation. Lights
// and background are done by now, as they need the matrices without it.
void C3dPlotMappingViewDiagramWidget::SetUpCamera()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (m_viewManager)
    {
        const QRectF rect = m_viewManager->GetDisplayRect(m_viewPropertiesType);
        const double cx = rect.x() + rect.width() / 2;
        const double cy = rect.y() + rect.height() / 2;
        // glOrtho reports an error for an empty range. Without a layout the projection stays at
        // identity instead.
        if (rect.width() > 0 && rect.height() > 0)
            glOrtho(cx - rect.width() / 2, cx + rect.width() / 2, cy - rect.height() / 2, cy + rect.height() / 2, -5000,
                5000);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (m_viewManager)
        ApplyRotation(m_viewManager->GetRotation(m_viewPropertiesType));
}

// Both paintGL and PrepareNextPicture take their arrays from here, so the bodies built ahead are
// those of the very arrays the next picture draws.
QList<QSharedPointer<MainArrayController>> C3dPlotMappingViewDiagramWidget::ShownMainArrays() const
{
    QList<QSharedPointer<MainArrayController>> arrays;
    SourceGroupsManager* groups = m_project ? m_project->GetSourceGroupsManager() : nullptr;
    if (!groups)
        return arrays;
    for (const QSharedPointer<MainArrayController>& mainArray : groups->GetMainArrays(true))
    {
        if (mainArray && (!m_showRigging || mainArray->IsShownInCollisionView()))
            arrays.append(mainArray);
    }
    return arrays;
}

void C3dPlotMappingViewDiagramWidget::PrepareNextPicture()
{
    PrepareRiggingBodies(ShownMainArrays());
}

void C3dPlotMappingViewDiagramWidget::paintGL()
{
    glClearColor(
        m_backgroundColor.redF(), m_backgroundColor.greenF(), m_backgroundColor.blueF(), m_backgroundColor.alphaF());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // SetUpLights and DrawBackground both rely on identity matrices, whatever the orientation cube
    // of the last picture left behind.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const ScenePlanes planes = PlanesToDraw();
    SetUpLights(planes);
    if (!m_printMode)
        DrawBackground();
    SetUpCamera();
    DrawGrid();
    // In print mode a request for light ends in the branch that turns it off, so a printed scene
    // has flat colours throughout.
    auto lightsOn = [this](bool on) {
        if (on && !m_printMode)
        {
            glEnable(GL_LIGHTING);
            glEnable(GL_LIGHT0);
            glEnable(GL_LIGHT1);
        }
        else
        {
            glDisable(GL_LIGHT0);
            glDisable(GL_LIGHT1);
            glDisable(GL_LIGHTING);
        }
    };
    lightsOn(true);
    SourceGroupsManager* groups = m_project ? m_project->GetSourceGroupsManager() : nullptr;
    if (groups)
    {
        auto shown = [this](const SourceGroup_Abstract* group) {
            return !m_showRigging || group->IsShownInCollisionView();
        };
        // The arrays' bodies go out together once their lines are drawn.
        BeginRiggingBodies();
        for (const QSharedPointer<MainArrayController>& mainArray : ShownMainArrays())
            DrawMainArray(mainArray);
        EndRiggingBodies();
        for (const QSharedPointer<PointSourceGroup>& group : groups->GetPointSourceGroups(true))
        {
            if (group && shown(group.data()))
                DrawPointSourceGroup(group);
        }
        for (const QSharedPointer<SubArray>& subArray : groups->GetSubArrays(true))
        {
            if (subArray && shown(subArray.data()))
                DrawSubArray(subArray);
        }
    }
    const bool solid = ShowsSolid();
    for (const QSharedPointer<ListeningPlane>& plane : planes.listening)
        DrawPlane(plane.data(), 2.0, plane->GetTransparent(), solid);
    // Lights are off for the map alone and on again for the planes after it. The listening planes
    // are already drawn at this point.
    lightsOn(false);
    if (m_showSplMapping)
        DrawSplMapping();
    lightsOn(true);
    // Drawn after the map because a transparent plane blends with what is already in the picture;
    // drawn earlier, it could not show the map through itself.
    for (const QSharedPointer<ListeningPlane>& plane : planes.obstacles)
        DrawPlane(plane.data(), 2.0, plane->GetTransparent(), true);
    for (const QSharedPointer<ListeningPlane>& plane : planes.others)
        DrawPlane(plane.data(), 2.0, plane->GetTransparent(), solid);
    lightsOn(false);
    if (!m_printMode)
        DrawTitlesAndHints();
    DrawMurmoraReferencePoint();
    // A printed picture gets its labels and hints while the offscreen
    // frame is drawn: the projection is this frame's, and the texts land in
    // the picture one to one whatever the screen's pixel ratio.
    if (m_printMode)
        DrawScaleWithPainter(nullptr, QRectF(m_viewport));
    if (m_viewManager && m_viewManager->ShowOrientation(m_viewPropertiesType))
        DrawOrientationCube();
    CheckGlErrors();
}

void C3dPlotMappingViewDiagramWidget::CheckGlErrors()
{
    // A bad state or value leaves the frame incomplete without a word:
    // every error of a frame is counted and logged.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
    {
        ++m_glErrorCount;
        qWarning("OpenGL error 0x%x in the 3D scene %s", error, qPrintable(objectName()));
    }
}

void C3dPlotMappingViewDiagramWidget::DrawTitles(const QFont& font, const QFont& boldFont, const QColor& color)
{
    const QString sub = GetSubTitle();
    RenderText(6, 15, m_title, boldFont, nullptr, &color);
    if (!sub.isEmpty())
        RenderText(34, 15, QStringLiteral(" (") + sub + QStringLiteral(")"), font, nullptr, &color);
}

// Centres the hint in Full mode: a viewport of 800 and a text of 60 put it at x = 370. In other
// modes it ends 10 pixels from the right edge and moves from 15 down to 30 while there is an
// unmuted SUB array, for which DrawTitlesAndHints requests a hint of its own.
void C3dPlotMappingViewDiagramWidget::DrawHintUpdatingSplMapping(const QFont& font, const QColor& color)
{
    if (!m_updatingSplMapping)
        return;
    const QString text = tr("Updating...");
    const int textWidth = QFontMetrics(font, this).horizontalAdvance(text);
    if (m_displayMode == Full)
        RenderText(m_viewport.width() / 2 - textWidth / 2, 15, text, font, nullptr, &color);
    else
        RenderText(width() - 10 - textWidth, HasUnmutedSubArray() ? 30 : 15, text, font, nullptr, &color);
}

void C3dPlotMappingViewDiagramWidget::DrawTitlesAndHints()
{
    const QColor color = DayColorsUsed() ? QColor(0, 0, 0) : QColor(255, 255, 255);
    const QFont font = SceneFont(10);
    const QFont boldFont = SceneFont(11, QFont::Bold);
    DrawTitles(font, boldFont, color);
    if (m_showSplMapping)
        DrawHints(
            font, color, HasUnmutedLoudspeakersWithoutBalloonData(), HasUnmutedSubArray(), m_airAbsorptionMismatch);
    DrawHintUpdatingSplMapping(font, color);
}

void C3dPlotMappingViewDiagramWidget::mousePressEvent(QMouseEvent* event)
{
    m_lastMousePosition = event->pos();
    // Whether a drag pans or rotates is settled at the press by the Ctrl key and holds until
    // release, even if the key is let go in between.
    m_panMode = event->modifiers().testFlag(Qt::ControlModifier);
}

void C3dPlotMappingViewDiagramWidget::mouseReleaseEvent(QMouseEvent*)
{
    m_panMode = false;
    emit Selected();
}

void C3dPlotMappingViewDiagramWidget::mouseDoubleClickEvent(QMouseEvent*)
{
    ResetView();
}

// Applies the movement since the last event, not since the press, so the stored position is
// brought up to date each time. Panning changes the rectangle, any other drag the rotation.
void C3dPlotMappingViewDiagramWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->pos();
    if (position == m_lastMousePosition || !m_viewManager)
        return;
    const int dx = position.x() - m_lastMousePosition.x();
    const int dy = position.y() - m_lastMousePosition.y();
    Point rotation = m_viewManager->GetRotation(m_viewPropertiesType);
    QRectF rect = m_viewManager->GetDisplayRect(m_viewPropertiesType);
    if (!m_panMode)
    {
        // Without an application or preferences the right button turns and the left one tilts.
        const bool rightTurns = !m_app || !m_app->GetPreferences() || m_app->GetPreferences()->RightButtonToRotate();
        const Qt::MouseButton turn = rightTurns ? Qt::RightButton : Qt::LeftButton;
        const Qt::MouseButton tilt = rightTurns ? Qt::LeftButton : Qt::RightButton;
        // One pixel of movement is one degree. Both buttons change the rotation about x with the
        // vertical movement; the horizontal one goes to y for this button and to z for the other.
        // With both held, this one wins.
        if (event->buttons().testFlag(tilt))
            rotation = Point(rotation.x() + dy, rotation.y() + dx, rotation.z());
        else if (event->buttons().testFlag(turn))
            rotation = Point(rotation.x() + dy, rotation.y(), rotation.z() + dx);
    }
    else if (rect.height() > 0 && height() > 0)
    {
        // Pixels per metre: 500 pixels for 25 m make 20, so a drag of 40 pixels to the right moves
        // the rectangle 2 m to the left and the scene follows the mouse. The signs for y differ
        // because widget coordinates grow downwards.
        const double k = height() / rect.height();
        rect.translate(-dx / k, dy / k);
        const QPointF translation = m_viewManager->GetTranslation(m_viewPropertiesType);
        // The same shift with the opposite sign is kept as the translation, so that
        // CalculateLayout can apply it again after a new fit.
        m_viewManager->SetTranslation(m_viewPropertiesType, translation + QPointF(dx / k, dy / k));
    }
    m_lastMousePosition = position;
    m_viewManager->SetDisplayRect(m_viewPropertiesType, rect);
    m_viewManager->SetRotation(m_viewPropertiesType, rotation);
    update();
}

// A usual wheel notch reports 120, which makes 2.4 m of zoom. With the preference set, rolling
// forward zooms in; without it the direction is reversed.
void C3dPlotMappingViewDiagramWidget::wheelEvent(QWheelEvent* event)
{
    const double delta = event->angleDelta().y();
    const bool backOut = m_app && m_app->GetPreferences() && m_app->GetPreferences()->ScrollBackToZoomOut();
    Zoom(backOut ? delta / kWheelDeltaPerMetre : -delta / kWheelDeltaPerMetre);
    emit Selected();
    event->accept();
}

// Prints the scene with a frame, title and subtitle into r. The text height and title width are
// measured with the font the painter brings along, before the fonts for the title are set.
void C3dPlotMappingViewDiagramWidget::RenderFramed(QPainter* painter, const QRectF& r, const QColor& frameColor,
    const QColor& scaleColor, const QString& title, const QString& subTitle, int subTitleGap)
{
    const int fh = painter->fontMetrics().height();
    const int tw = painter->fontMetrics().horizontalAdvance(title);
    const int dpi = painter->device() ? painter->device()->logicalDpiX() : 96;
    // At 600 dots per inch the pen is 4 pixels wide. Without a device 96 is assumed, which gives
    // the least width of 1. The scene gets the same width before it is rendered, so its lines
    // match the frame.
    const int w = PrintPenWidth(dpi);
    SetPenWidth(w);

    // Leaves two and a half text heights free above and below: with a height of 20, a page area
    // 500 high gets a frame 400 high that starts 50 down. The title and its rule go into the upper
    // strip.
    const QRectF frame(r.x(), r.y() + 2.5 * fh, r.width(), r.height() - 5 * fh);
    painter->setPen(QPen(frameColor, w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame);

    // Moved in by the pen width so that the picture does not cover the frame drawn before it.
    const QRectF inner = frame.adjusted(w, w, -w, -w);
    // The grid labels and hints are written into the picture as it is
    // drawn (paintGL in print mode).
    const QPixmap pixmap = RenderPixmap(int(inner.width()), int(inner.height()), PictureScaleFor(*painter));
    // If no picture could be rendered, frame and titles are still printed.
    if (!pixmap.isNull())
        painter->drawPixmap(inner, pixmap, QRectF(pixmap.rect()));

    const QFont normal(QStringLiteral("Arial"), 8);
    const QFont bold(QStringLiteral("Arial"), 9, 75);
    painter->setPen(QPen(Qt::black, w, Qt::SolidLine));
    painter->setFont(bold);
    painter->drawText(int(r.x() + 10), int(r.y() + 1.25 * fh), title);
    if (!subTitle.isEmpty())
    {
        painter->setFont(normal);
        painter->drawText(int(r.x() + tw + subTitleGap), int(r.y() + 1.25 * fh),
            QStringLiteral(" (") + subTitle + QStringLiteral(")"));
    }
    if (!title.isEmpty())
    {
        // The rule below the title is twice as thick as the frame and is left out without a title.
        // The pen then goes back to normal width for whatever the caller draws next.
        painter->setPen(QPen(Qt::black, 2 * w, Qt::SolidLine));
        const int y = int(r.y() + 1.75 * fh);
        painter->drawLine(int(r.x()), y, int(r.x() + r.width()), y);
        painter->setPen(QPen(Qt::black, w, Qt::SolidLine));
    }
}

QFont C3dPlotMappingViewDiagramWidget::SceneFont(int pointSize, int weight)
{
    return QFont(QStringLiteral("Arial"), pointSize, weight);
}
