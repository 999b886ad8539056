/*
 * Draws a top view of one SUB array over a coloured level map, together with the venue planes, a
 * labelled grid and, if set, the dispersion lines of a main array. Changes that affect the levels
 * mark the calculation as changed; painting starts it when due, TakeCalculation gathers the
 * inputs, CalculateData computes the levels and ShowMap stores them and asks for a repaint. The
 * display rectangle, grid steps and rotation live in the view manager, while the rectangle the map
 * covers is kept here. The mouse handlers for panning and zooming change only the display
 * rectangle, so they reuse the levels already computed.
 */
#include "SourceGroups/UI/SubArrayTopViewDiagramWidget.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "SharedViews/UI/ViewRectangles.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/UiUtilities.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace
{
constexpr double referencePressure = 0.00002;
constexpr double dispersionLength = 100.0;
constexpr double axisLength = 50.0;
// The grid and its labels reach this far beyond the shown rectangle, so a
// pan never shows its end.
constexpr double gridOverhang = 100.0;
const QColor selectedDay(231, 170, 38);
const QColor selectedNight(255, 255, 0);

void Vertex(const Point& point)
{
    glVertex3d(point.x(), point.y(), point.z());
}

// In a symmetric array a cabinet also lights up when its mirrored twin is selected. A cabinet that
// is its own twin has been settled by the first test. The cabinet must not be null; DrawSubArray
// skips null entries before it asks.
bool IsHighlighted(const SubArray& subArray, const QSharedPointer<Loudspeaker>& cabinet)
{
    if (cabinet->IsSelected(ApplicationExtended_Interface::ViewSources))
        return true;
    if (!subArray.IsSymmetric())
        return false;
    const QSharedPointer<Loudspeaker> twin = subArray.GetSymmetricIndexLoudspeaker(cabinet);
    return twin && twin != cabinet && twin->IsSelected(ApplicationExtended_Interface::ViewSources);
}
} // namespace

SubArrayTopViewDiagramWidget::SubArrayTopViewDiagramWidget(
    ApplicationExtended_Interface* app, ViewPropertiesType type, QWidget* parent)
    : OpenGLWidget(parent), m_app(app), m_calculation(new ViewCalculation(app, this)), m_viewPropertiesType(type)
{
    m_calculation->SetCalculation<Map>([this] { return TakeCalculation(); }, [this](Map map) { ShowMap(map); });
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    // Stays null without an application or a project. The methods that use it test for that and
    // then skip their work or fall back to fixed values.
    m_viewManager = project ? project->GetViewManager() : nullptr;
    m_backgroundColor = IsDayMode() ? QColor(250, 250, 250) : QColor(27, 27, 27);
    setToolTip(tr("SPL mapping is shown in the plane of the cabinets vertical aiming"));
    if (width() > 0)
        CalculateCalculationPointsPerDiagramWidth(width());
    if (Preferences* preferences = m_app ? m_app->GetPreferences() : nullptr)
    {
        ToolkitSettings::HearLook(this, &SubArrayTopViewDiagramWidget::OnDayModeChanged);
        connect(preferences, &Preferences::SubArraySplMappingResolutionChanged, this,
            &SubArrayTopViewDiagramWidget::OnSubArraySplMappingResolutionChanged);
    }
    // Signal level and mapping frequency enter the pressures, so they need a new calculation. Top
    // colour, dB per division, view direction and rotation only change how stored levels are
    // drawn, so a repaint is enough for them.
    if (m_viewManager)
    {
        connect(
            m_viewManager, &ViewManager::SignalLevelChanged, this, &SubArrayTopViewDiagramWidget::OnInvalidationNeeded);
        connect(m_viewManager, &ViewManager::MappingFrequencySubArrayChanged, this,
            &SubArrayTopViewDiagramWidget::OnInvalidationNeeded);
        connect(m_viewManager, &ViewManager::TopColorSplChanged, this,
            &SubArrayTopViewDiagramWidget::OnViewPropertyChanged);
        connect(m_viewManager, &ViewManager::DbPerDivisionChanged, this,
            &SubArrayTopViewDiagramWidget::OnViewPropertyChanged);
        connect(m_viewManager, &ViewManager::ViewDirectionChanged, this,
            &SubArrayTopViewDiagramWidget::OnViewPropertyChanged);
        connect(
            m_viewManager, &ViewManager::RotationChanged, this, &SubArrayTopViewDiagramWidget::OnViewPropertyChanged);
    }
}

SubArrayTopViewDiagramWidget::~SubArrayTopViewDiagramWidget()
{
    // The work polls m_calculation through a plain pointer, so the abort is requested here, while
    // that object still exists.
    AbortCalculateData();
}

bool SubArrayTopViewDiagramWidget::IsDayMode() const
{
    return ToolkitSettings::Current().IsDayMode();
}

void SubArrayTopViewDiagramWidget::SetSubArray(QSharedPointer<SubArray> subArray)
{
    // Setting the same array again does nothing. Null passes this test even when no array is set,
    // so it still aborts the calculation and reports a change.
    if (subArray && subArray == m_subArray)
        return;
    // Drops every connection from the old array to this widget; otherwise edits to an array no
    // longer shown would keep invalidating the map.
    if (m_subArray)
        disconnect(m_subArray.data(), nullptr, this, nullptr);
    m_subArray = subArray;
    // The running work still uses the previous array, so it is aborted before the change to the
    // new one is reported below.
    AbortCalculateData();
    if (subArray)
    {
        connect(subArray.data(), &SourceGroup_Abstract::SplRecalculationNeeded, this,
            &SubArrayTopViewDiagramWidget::OnInvalidationNeeded);
        connect(subArray.data(), &SubArray::PartsChanged, this, &SubArrayTopViewDiagramWidget::OnInvalidationNeeded);
        connect(subArray.data(), &SourceGroup_Abstract::MechanicsChanged, this,
            &SubArrayTopViewDiagramWidget::OnInvalidationNeeded);
    }
    Invalidate();
}

void SubArrayTopViewDiagramWidget::SetMainArrayForDispersion(QSharedPointer<MainArrayController> mainArray)
{
    if (mainArray == m_mainArrayForDispersion)
        return;
    // The main array is only drawn as lines and adds nothing to the levels, so a repaint is enough
    // and the map stays valid.
    m_mainArrayForDispersion = mainArray;
    update();
}

QSharedPointer<MainArrayController> SubArrayTopViewDiagramWidget::GetMainArrayForDispersion() const
{
    return m_mainArrayForDispersion;
}

// Fits the view to the listening planes and the lowermost cabinets, which throws away any pan or
// zoom. The grid steps are measured with the same font that later draws the labels. Without a view
// manager only the mapping rectangle can change.
void SubArrayTopViewDiagramWidget::CalculateLayout()
{
    QList<QSharedPointer<Loudspeaker>> cabinets;
    const QSharedPointer<SubArray> subArray = m_subArray;
    if (subArray)
        cabinets = subArray->GetLowermostLoudspeakers();
    const QRectF rect = ViewRectangles::CalculateBoundingRect(
        DiagramFrame::ListeningPlanes(m_app), cabinets, QSizeF(width(), height()), UiUtilities::ViewTop);
    if (m_viewManager)
    {
        // Two labels of the grid stay apart however far the venue reaches.
        const QSizeF steps = UiUtilities::GridSteps(rect, QSizeF(width(), height()),
            QFontMetrics(GridLabelFont(), this), ToolkitSettings::Current().GetMeasuringUnits());
        m_viewManager->SetScaleX(m_viewPropertiesType, steps.width());
        m_viewManager->SetScaleY(m_viewPropertiesType, steps.height());
        m_viewManager->SetDisplayRect(m_viewPropertiesType, rect);
    }
    // With auto size off the map keeps its own rectangle and only the view is refitted. With it
    // on, a changed rectangle also leads to a new calculation through SetMappingRect.
    if (m_autoSize)
        SetMappingRect(rect);
}

void SubArrayTopViewDiagramWidget::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
}

bool SubArrayTopViewDiagramWidget::GetAutoSize() const
{
    return m_autoSize;
}

// Takes effect at the next paint, as no repaint is requested here. The next change of day mode
// replaces the colour through SetDiagramColors.
void SubArrayTopViewDiagramWidget::SetBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
}

QColor SubArrayTopViewDiagramWidget::GetBackgroundColor() const
{
    return m_backgroundColor;
}

void SubArrayTopViewDiagramWidget::SetDiagramColors(bool dayMode)
{
    m_backgroundColor = dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27);
}

void SubArrayTopViewDiagramWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
    update();
}

void SubArrayTopViewDiagramWidget::SetPenWidth(int width)
{
    // Zero and negative widths become 1, because OpenGL rejects a line width that is not positive.
    m_penWidth = std::max(1, width);
}

void SubArrayTopViewDiagramWidget::SetPrintMode(bool on, QPainter* painter)
{
    m_calculation->SetPrintMode(on);
    // The painter is kept as a bare pointer and forgotten when print mode ends, so the caller has
    // to keep it alive until then.
    m_printPainter = on ? painter : nullptr;
}

bool SubArrayTopViewDiagramWidget::GetPrintMode() const
{
    return m_calculation->GetPrintMode();
}

void SubArrayTopViewDiagramWidget::SetPrintGridLabelFontSize(int size)
{
    m_printGridLabelFontSize = size;
}

int SubArrayTopViewDiagramWidget::GetPrintGridLabelFontSize() const
{
    return m_printGridLabelFontSize;
}

void SubArrayTopViewDiagramWidget::OnViewPropertyChanged(ViewPropertiesType type)
{
    // The signals name the view they concern; changes that belong to other views cause no repaint
    // here.
    if (type == SourcesTabSubArray)
        update();
}

void SubArrayTopViewDiagramWidget::SetMappingRect(const QRectF& rect)
{
    // Rectangles that are equal up to rounding keep the map and spare a calculation. qFuzzyCompare
    // is relative, so a coordinate that moves from exactly 0 to a tiny value counts as a change,
    // which costs no more than one extra run.
    if (qFuzzyCompare(rect.x(), m_mappingRect.x()) && qFuzzyCompare(rect.y(), m_mappingRect.y())
        && qFuzzyCompare(rect.width(), m_mappingRect.width()) && qFuzzyCompare(rect.height(), m_mappingRect.height()))
        return;
    m_mappingRect = rect;
    Invalidate();
}

QRectF SubArrayTopViewDiagramWidget::GetMappingRect() const
{
    return m_mappingRect;
}

// Reports the change but leaves the stored levels in place, so the old map stays on screen until
// ShowMap replaces it. ClearSplMapping is the variant that empties the picture at once.
void SubArrayTopViewDiagramWidget::Invalidate()
{
    m_calculation->Changed();
}

void SubArrayTopViewDiagramWidget::OnInvalidationNeeded()
{
    Invalidate();
}

void SubArrayTopViewDiagramWidget::AbortCalculateData()
{
    m_calculation->Abort();
}

void SubArrayTopViewDiagramWidget::ClearSplMapping()
{
    AbortCalculateData();
    // m_splPoints keeps its old value. DrawSplMapping derives the number of rows from the size of
    // the data, so an empty list gives 0 rows and draws nothing.
    m_splData.clear();
    Invalidate();
}

// Gives the number of steps along each side of the map, which therefore has (count + 1) squared
// points. A width of 1000 gives 200 steps, or 40401 points, and 600 steps, or 361201 points, in
// high resolution. A width of 200 would give 40 in normal resolution and is raised to 60.
int SubArrayTopViewDiagramWidget::PointCount(int width, bool highResolution)
{
    constexpr int fewest = 60;
    const double perPixel = highResolution ? 0.6 : 0.2;
    return std::max(fewest, int(perPixel * width));
}

void SubArrayTopViewDiagramWidget::CalculateCalculationPointsPerDiagramWidth(int width)
{
    if (width <= 0)
        return;
    // This reports a change while the old count is still stored. That is why resizeGL and
    // UpdateSplMappingResolution call Invalidate once more after this method has set the new
    // count.
    ClearSplMapping();
    Preferences* preferences = m_app ? m_app->GetPreferences() : nullptr;
    m_calculationPointsPerDiagramWidth =
        PointCount(width, preferences && preferences->GetSubArraySplMappingResolution());
}

void SubArrayTopViewDiagramWidget::UpdateSplMappingResolution()
{
    CalculateCalculationPointsPerDiagramWidth(width());
    Invalidate();
}

void SubArrayTopViewDiagramWidget::OnSubArraySplMappingResolutionChanged()
{
    UpdateSplMappingResolution();
}

void SubArrayTopViewDiagramWidget::UpdateData()
{
    m_calculation->Start();
}

// Copies the rectangle, point count, frequency and amplitude into a task, so later changes to the
// widget cannot reach work that is already running. The SUB array is shared with the task rather
// than copied, and the shared pointer keeps it alive if the widget moves on to another one.
ViewCalculation::Run<SubArrayTopViewDiagramWidget::Map> SubArrayTopViewDiagramWidget::TakeCalculation() const
{
    ViewCalculation::Run<Map> run;
    Task task;
    task.subArray = m_subArray;
    task.rect = m_mappingRect;
    task.points = m_calculationPointsPerDiagramWidth;
    if (m_viewManager)
    {
        task.frequency = m_viewManager->GetMappingFrequencySubArray();
        // Turns the signal level from dB into a linear factor: 0 dB gives 1, 20 dB gives 10 and
        // -20 dB gives 0.1.
        task.amplitude = std::pow(10.0, m_viewManager->GetSignalLevel() / 20.0);
    }
    else
    {
        // Without a view manager there is no frequency or level to calculate with. Dropping the
        // array makes CalculateData return a map without data.
        task.subArray.reset();
    }
    if (task.subArray)
        run.cabinets = task.subArray->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/true);
    run.work = [task, calculation = m_calculation] { return CalculateData(task, calculation); };
    return run;
}

// Samples the rectangle row by row with x running fastest, the order DrawSplMapping relies on when
// it indexes r * (n + 1) + c. It is static and works from the task alone, apart from polling the
// calculation for an abort. An aborted run returns nullopt instead of a partial map, whereas a
// task without an array returns a map with no data.
std::optional<SubArrayTopViewDiagramWidget::Map> SubArrayTopViewDiagramWidget::CalculateData(
    const Task& task, const ViewCalculation* calculation)
{
    Map map;
    map.points = task.points;
    if (task.subArray && task.points > 0)
    {
        const double z = task.subArray->GetOrigin().z();
        const int n = task.points;
        const QRectF& rect = task.rect;
        // Both edges of the rectangle are sampled, hence one more point than steps in each
        // direction: 60 steps need 61 * 61 = 3721 points.
        map.data.reserve((n + 1) * (n + 1));
        for (int j = 0; j <= n; ++j)
        {
            for (int i = 0; i <= n; ++i)
            {
                // Each position comes from its index, not from a running sum, so rounding does not
                // build up. With x = 10, width 30 and n = 60, i = 0 gives 10 and i = 60 gives 40.
                const Point point(rect.x() + i * rect.width() / n, rect.y() + j * rect.height() / n, z);
                const Complex pressure = task.subArray->CalculateSpl(point, task.frequency, task.amplitude,
                    /*complexResult=*/true, /*timeOffset=*/0.0, /*includeMuted=*/true, /*withObstacles=*/false,
                    /*inArrayPlane=*/true);
                // A pressure of zero gives minus infinity. That value cannot raise the highest
                // level, and ColorOf gives it the lowest colour.
                const double level = 20.0 * std::log10(pressure.abs() / referencePressure);
                if (level > map.highest)
                    map.highest = level;
                map.data.append(MeasurementData(point, Complex(level, 0.0)));
                // Tested after each point, so an abort waits for one CalculateSpl call at most.
                if (calculation->Aborted())
                    return std::nullopt;
            }
        }
    }
    return map;
}

void SubArrayTopViewDiagramWidget::ShowMap(const Map& map)
{
    m_splData = map.data;
    // The count has to be the one this map was computed with. m_calculationPointsPerDiagramWidth
    // may have changed since the run began, and using it would break the row length in
    // DrawSplMapping.
    m_splPoints = map.points;
    update();
    emit HighestSplChanged(map.highest);
    emit NewData();
}

// Maps a level to one of nine colours; a level exactly on a limit belongs to the band below. With
// a top level of 100 and 5 dB per division, 101 is red, 98 falls in the second band (above 95), 95
// in the third (above 90), and 65 or less gets the lowest colour.
QColor SubArrayTopViewDiagramWidget::ColorOf(double spl, double topLevel, int dbPerDivision)
{
    static const QColor bands[] = {QColor(255, 0, 0), QColor(255, 102, 0), QColor(255, 204, 0), QColor(255, 255, 0),
        QColor(0, 255, 0), QColor(51, 153, 102), QColor(0, 204, 255), QColor(0, 0, 255)};
    const QColor lowest(128, 0, 128);
    // NaN would fail every comparison below and end at the same colour; the test makes that result
    // explicit.
    if (std::isnan(spl))
        return lowest;
    if (spl > topLevel)
        return bands[0];
    for (int k = 1; k < 8; ++k)
    {
        if (spl > topLevel - k * dbPerDivision)
            return bands[k];
    }
    return lowest;
}

QColor SubArrayTopViewDiagramWidget::GetColor(double spl) const
{
    if (!m_viewManager)
        return ColorOf(spl, 0.0, 1);
    return ColorOf(
        spl, m_viewManager->GetTopColorSpl(SourcesTabSubArray), m_viewManager->GetDbPerDivision(SourcesTabSubArray));
}

// Takes the four corner levels in order around a cell and returns true if the cell should be cut
// from a to c. The cut joins the corners whose levels differ less, so it runs along the contour
// rather than across it. With a = 90, b = 80, c = 91 and d = 95 the differences are 15 for b-d and
// 1 for a-c, so a-c is chosen. A tie, or a difference that is NaN, selects b-d.
bool SubArrayTopViewDiagramWidget::SplitsAlongFirstDiagonal(double a, double b, double c, double d)
{
    return std::abs(b - d) > std::abs(a - c);
}

void SubArrayTopViewDiagramWidget::mousePressEvent(QMouseEvent* event)
{
    m_lastMousePosition = event->pos();
    // Whether a drag pans is decided at the press; pressing or releasing Ctrl during the drag
    // changes nothing.
    m_panning = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}

void SubArrayTopViewDiagramWidget::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    m_panning = false;
}

void SubArrayTopViewDiagramWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    CalculateLayout();
    update();
}

void SubArrayTopViewDiagramWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->pos();
    if (position == m_lastMousePosition || !m_viewManager)
        return;
    const Point rotation = m_viewManager->GetRotation(m_viewPropertiesType);
    QRectF rect = m_viewManager->GetDisplayRect(m_viewPropertiesType);
    if (m_panning && rect.height() > 0.0 && height() > 0)
    {
        // If 500 pixels show a height of 50, the scale is 10 pixels per unit and a drag of 20
        // pixels moves the rectangle by 2. The same scale serves both axes, which relies on the
        // rectangle having the proportions of the widget.
        const double pixelsPerMetre = height() / rect.height();
        const QPoint delta = position - m_lastMousePosition;
        // The rectangle moves against the drag so that the picture follows the pointer. The sign
        // differs for y because widget coordinates grow downwards while y grows upwards in the
        // view.
        rect.moveTo(rect.x() - delta.x() / pixelsPerMetre, rect.y() + delta.y() / pixelsPerMetre);
    }
    m_lastMousePosition = position;
    m_viewManager->SetDisplayRect(m_viewPropertiesType, rect);
    m_viewManager->SetRotation(m_viewPropertiesType, rotation);
    update();
}

void SubArrayTopViewDiagramWidget::wheelEvent(QWheelEvent* event)
{
    constexpr double deltaPerMetre = 50.0;
    Preferences* preferences = m_app ? m_app->GetPreferences() : nullptr;
    double delta = event->angleDelta().y();
    // A positive delta shrinks the rectangle and so zooms in. Without the preference the wheel
    // direction is reversed, which is also the behaviour when there are no preferences at all.
    if (!(preferences && preferences->ScrollBackToZoomOut()))
        delta = -delta;
    if (m_viewManager)
    {
        const QRectF rect = m_viewManager->GetDisplayRect(m_viewPropertiesType);
        const double dh = delta / deltaPerMetre;
        // The width changes in proportion to the height, so the aspect ratio is kept. A delta of
        // 120 gives dh = 2.4; a rectangle of 40 by 20 then gets dw = 4.8 and becomes 35.2 by 17.6.
        // A height of zero gives no change in width instead of a division by zero.
        const double dw = rect.height() > 0.0 ? rect.width() * dh / rect.height() : 0.0;
        const double width = rect.width() - dw;
        const double height = rect.height() - dh;
        // A step beyond the limits is dropped as a whole, not clamped, and the zoom factor stays
        // in line with the rectangle. This also stops a large step from turning a small rectangle
        // negative: height 2 with dh = 2.4 would give -0.4.
        if (width >= 0.05 && width <= 9200.0 && height >= 0.05 && height <= 3700.0)
        {
            // Shifting the corner by half of each change keeps the centre of the view fixed.
            m_viewManager->SetDisplayRect(
                m_viewPropertiesType, QRectF(rect.x() + dw / 2.0, rect.y() + dh / 2.0, width, height));
            m_viewManager->SetZoomFactor(m_viewPropertiesType, m_viewManager->GetZoomFactor(m_viewPropertiesType) + dh);
        }
    }
    // An accepted event is not passed on, so a surrounding scroll area does not scroll while the
    // view zooms.
    event->accept();
    update();
}

void SubArrayTopViewDiagramWidget::initializeGL()
{
    // Resolves the OpenGL functions for the current context and so has to come before the first gl
    // call.
    initializeOpenGLFunctions();
    glEnable(GL_DEPTH_TEST);
}

void SubArrayTopViewDiagramWidget::resizeGL(int width, int height)
{
    glViewport(0, 0, width, height);
    m_viewport = QRect(0, 0, width, height);
    Preferences* preferences = m_app ? m_app->GetPreferences() : nullptr;
    const bool high = preferences && preferences->GetSubArraySplMappingResolution();
    // In normal resolution widths of 250 and 290 give 50 and 58, both raised to 60, so resizing
    // between them does not start a calculation.
    if (width > 0 && PointCount(width, high) != m_calculationPointsPerDiagramWidth)
    {
        // The point count follows the width; the cleared map is computed
        // again at once rather than left empty until the next change. A
        // width that keeps the count keeps the map.
        CalculateCalculationPointsPerDiagramWidth(width);
        Invalidate();
    }
}

void SubArrayTopViewDiagramWidget::paintGL()
{
    // A pending change gets its run from here, so the inputs are those that hold at the time of
    // painting.
    m_calculation->StartIfDue();
    glClearColor(GLfloat(m_backgroundColor.redF()), GLfloat(m_backgroundColor.greenF()),
        GLfloat(m_backgroundColor.blueF()), GLfloat(m_backgroundColor.alphaF()));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const QRectF rect = m_viewManager ? m_viewManager->GetDisplayRect(m_viewPropertiesType) : QRectF();
    const Point rotation = m_viewManager ? m_viewManager->GetRotation(m_viewPropertiesType) : Point();
    // An empty rectangle would give glOrtho equal left and right limits, which OpenGL rejects; the
    // small minimum keeps the projection valid.
    const double halfWidth = std::max(rect.width() / 2.0, 1e-6);
    const double halfHeight = std::max(rect.height() / 2.0, 1e-6);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The smaller y is the bottom limit, so y grows upwards on screen. The wide depth range keeps
    // the scene from being clipped when it is rotated.
    glOrtho(rect.center().x() - halfWidth, rect.center().x() + halfWidth, rect.center().y() - halfHeight,
        rect.center().y() + halfHeight, -5000.0, 5000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // OpenGL applies the last rotation to the vertices first, so the scene turns about z, then y,
    // then x. Changing the order of these calls changes the view as soon as two angles are not
    // zero.
    glRotated(rotation.x(), 1.0, 0.0, 0.0);
    glRotated(rotation.y(), 0.0, 1.0, 0.0);
    glRotated(rotation.z(), 0.0, 0.0, 1.0);
    glEnable(GL_DEPTH_TEST);
    DrawMainArray();
    DrawSubArray();
    DrawSplMapping();
    // The grid lies at the same height as the map, so with the depth test on its fragments would
    // tie with those of the map and could be lost. With the test off, the planes and the grid are
    // drawn over everything before them. It is switched on again below because OpenGL state lasts
    // beyond this call.
    glDisable(GL_DEPTH_TEST);
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    if (VenueManager* venue = project ? project->GetVenueManager() : nullptr)
    {
        for (const auto& planes :
            {venue->GetListeningPlanes(), venue->GetEarlyReflectionsAreaPlanes(), venue->GetPositioningAreaPlanes()})
        {
            for (const QSharedPointer<ListeningPlane>& plane : planes)
                DrawPlane(plane.data());
        }
    }
    DrawGrid();
    glEnable(GL_DEPTH_TEST);
    // While a run is active the map on screen may still belong to earlier inputs, and this text
    // tells the user so.
    if (m_calculation->IsCalculating())
    {
        const QColor colour = IsDayMode() ? QColor(0, 0, 0) : QColor(255, 255, 255);
        RenderText(3, 15, ViewCalculation::UpdatingText(), QFont(QStringLiteral("Arial"), 10), nullptr, &colour);
    }
}

void SubArrayTopViewDiagramWidget::DrawMainArray()
{
    const QSharedPointer<MainArrayController> mainArray = m_mainArrayForDispersion;
    if (!mainArray)
        return;
    const bool dayMode = IsDayMode();
    const QColor pointColour = (dayMode && !GetPrintMode()) ? QColor(255, 255, 255) : QColor(0, 0, 0);
    const QColor lineColour = GetPrintMode() ? QColor(49, 49, 49) : (dayMode ? QColor(255, 255, 255) : QColor(0, 0, 0));
    const QList<QSharedPointer<Loudspeaker>> tops = mainArray->GetTopLoudspeakers(true, false);
    const double dispersion = tops.isEmpty() || !tops.first() ? 0.0 : tops.first()->GetNominalDispersionHor();
    auto drawOne = [&](const Point& origin, double horizontalAngle) {
        SetPointSize(5.0f);
        DiagramFrame::SetColor(pointColour);
        glBegin(GL_POINTS);
        Vertex(origin);
        glEnd();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glTranslated(origin.x(), origin.y(), origin.z());
        glRotated(horizontalAngle, 0.0, 0.0, 1.0);
        // A positive rotation about y turns the x axis downwards, so the minus sign makes a
        // positive rigging angle aim upwards.
        glRotated(-mainArray->GetRiggingHardwareVerticalAngle(), 0.0, 1.0, 0.0);
        if (!tops.isEmpty())
        {
            // Both edges are drawn along the local x axis by turning the matrix. With a dispersion
            // of 80 degrees it turns by -40 for the first edge, by +80 to reach +40 for the
            // second, and by -40 to return to the centre.
            glRotated(-dispersion / 2.0, 0.0, 0.0, 1.0);
            DiagramFrame::SetColor(lineColour);
            SetLineStipple(1, 0xCCCC);
            glEnable(GL_LINE_STIPPLE);
            SetLineWidth(m_penWidth);
            for (int edge = 0; edge < 2; ++edge)
            {
                glBegin(GL_LINES);
                glVertex3d(0.0, 0.0, 0.0);
                glVertex3d(dispersionLength, 0.0, 0.0);
                glEnd();
                if (edge == 0)
                    glRotated(dispersion, 0.0, 0.0, 1.0);
            }
            glRotated(-dispersion / 2.0, 0.0, 0.0, 1.0);
            glDisable(GL_LINE_STIPPLE);
        }
        glPopMatrix();
    };
    const Point origin = mainArray->GetOrigin();
    drawOne(origin, mainArray->GetHorizontalAngle());
    // The second array of a pair is the mirror image across y = 0: an origin of (2, 5) at 10
    // degrees is drawn again at (2, -5) and -10 degrees.
    if (mainArray->IsPair())
        drawOne(Point(origin.x(), -origin.y(), origin.z()), -mainArray->GetHorizontalAngle());
}

void SubArrayTopViewDiagramWidget::DrawSubArray()
{
    const QSharedPointer<SubArray> subArray = m_subArray;
    if (!subArray)
        return;
    const bool dayMode = IsDayMode();
    for (const QSharedPointer<Loudspeaker>& cabinet : subArray->GetLowermostLoudspeakers())
    {
        if (!cabinet)
            continue;
        const bool highlighted = IsHighlighted(*subArray, cabinet);
        const QColor highlight = dayMode ? selectedDay : selectedNight;
        QColor body = dayMode ? QColor(49, 49, 49) : QColor(240, 240, 240);
        QColor axis = dayMode ? QColor(0, 0, 0) : QColor(150, 150, 150);
        // Print mode is tested first, so a selected cabinet is not printed in the highlight
        // colour.
        if (GetPrintMode())
            body = axis = QColor(0, 0, 0);
        else if (highlighted)
            body = axis = highlight;
        SetLineWidth(m_penWidth);
        SetPointSize(5.0f);
        const Point mounting = cabinet->GetMountingPoint();
        const double tilt = cabinet->GetVerticalAngle();
        DiagramFrame::SetColor(body);
        const QList<Point> faces = cabinet->Get3dView();
        glBegin(GL_QUADS);
        // Four consecutive points form one face, so 24 points give 6 faces. The condition leaves
        // out an incomplete group at the end, and fewer than four points draw nothing.
        for (int i = 0; i + 3 < faces.size(); i += 4)
        {
            for (int k = 0; k < 4; ++k)
            {
                // The corner is taken relative to the mounting point, turned and moved back.
                // Without the subtraction the cabinet would swing about the origin of the scene.
                Point relative = faces.at(i + k) - mounting;
                relative.RotateY(-tilt);
                Vertex(mounting + relative);
            }
        }
        glEnd();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glTranslated(mounting.x(), mounting.y(), mounting.z());
        // The axis line gets the horizontal angle but not the vertical one, so it stays level and
        // keeps its full length in the unrotated top view.
        glRotated(cabinet->GetHorizontalAngle(), 0.0, 0.0, 1.0);
        DiagramFrame::SetColor(axis);
        SetLineStipple(1, 0xCCCC);
        glEnable(GL_LINE_STIPPLE);
        SetLineWidth(highlighted ? 1.5 * m_penWidth : m_penWidth);
        glBegin(GL_LINES);
        glVertex3d(0.0, 0.0, 0.0);
        glVertex3d(axisLength, 0.0, 0.0);
        glEnd();
        glDisable(GL_LINE_STIPPLE);
        glPopMatrix();
    }
}

void SubArrayTopViewDiagramWidget::DrawPlane(ListeningPlane* plane)
{
    // Null is accepted here, which lets paintGL pass the planes on without testing them.
    if (!plane || !plane->GetEnabled() || plane->HasNoSize())
        return;
    glDisable(GL_LINE_STIPPLE);
    DiagramFrame::SetColor(plane->GetColor());
    SetLineWidth(2 * m_penWidth);
    glBegin(GL_LINE_LOOP);
    for (const Point& point : plane->GetPoints(true))
        Vertex(point);
    glEnd();
}

void SubArrayTopViewDiagramWidget::DrawGrid()
{
    if (!m_viewManager)
        return;
    const QRectF rect = m_viewManager->GetDisplayRect(m_viewPropertiesType);
    const double stepX = m_viewManager->GetScaleX(m_viewPropertiesType);
    const double stepY = m_viewManager->GetScaleY(m_viewPropertiesType);
    const QSharedPointer<SubArray> subArray = m_subArray;
    const double z = subArray ? subArray->GetOrigin().z() : 0.0;
    // Written as a negated comparison so that NaN is refused along with zero and negative steps;
    // the steps are divisors below.
    if (!(stepX > 0.0) || !(stepY > 0.0))
        return;
    // Bounds both loops, so a very small step over a large rectangle cannot stall painting.
    constexpr int maxLines = 5000;
    DiagramFrame::SetColor(GetPrintMode() ? QColor(20, 20, 20) : QColor(149, 149, 149));
    SetLineStipple(1, 0xF0F0);
    glEnable(GL_LINE_STIPPLE);
    SetLineWidth(m_penWidth);
    glBegin(GL_LINES);
    const double firstX = static_cast<long long>(rect.x() / stepX) * stepX - gridOverhang;
    for (int i = 0; i < maxLines; ++i)
    {
        const double x = firstX + i * stepX;
        if (!(x < rect.right() + gridOverhang))
            break;
        glVertex3d(x, rect.y() - gridOverhang, z);
        glVertex3d(x, rect.bottom() + gridOverhang, z);
    }
    const double firstY = static_cast<long long>(rect.y() / stepY) * stepY - gridOverhang;
    for (int i = 0; i < maxLines; ++i)
    {
        const double y = firstY + i * stepY;
        if (!(y < rect.bottom() + gridOverhang))
            break;
        glVertex3d(rect.x() - gridOverhang, y, z);
        glVertex3d(rect.right() + gridOverhang, y, z);
    }
    glEnd();
    glDisable(GL_LINE_STIPPLE);
    // The two lines through zero are drawn again without stipple, so the axes stand out from the
    // dashed grid.
    glBegin(GL_LINES);
    glVertex3d(0.0, rect.y() - gridOverhang, z);
    glVertex3d(0.0, rect.bottom() + gridOverhang, z);
    glVertex3d(rect.x() - gridOverhang, 0.0, z);
    glVertex3d(rect.right() + gridOverhang, 0.0, z);
    glEnd();
    glEnable(GL_LINE_STIPPLE);
    DrawGridLabels(nullptr, GridLabelFont(), IsDayMode() ? QColor(0, 0, 0) : QColor(149, 149, 149));
    glDisable(GL_LINE_STIPPLE);
}

// CalculateLayout measures with this font and DrawGrid draws with it. Using a different font in
// one of them would undo the spacing chosen to keep labels apart.
QFont SubArrayTopViewDiagramWidget::GridLabelFont() const
{
    return QFont(
        QStringLiteral("Arial"), GetPrintMode() ? m_printGridLabelFontSize : UiUtilities::GridLabelPointSize(width()));
}

void SubArrayTopViewDiagramWidget::DrawGridLabels(QPainter* painter, const QFont& font, const QColor& colour)
{
    if (!m_viewManager)
        return;
    const QRectF rect = m_viewManager->GetDisplayRect(m_viewPropertiesType);
    const double stepX = m_viewManager->GetScaleX(m_viewPropertiesType);
    const double stepY = m_viewManager->GetScaleY(m_viewPropertiesType);
    if (!(stepX > 0.0) || !(stepY > 0.0))
        return;
    const QSharedPointer<SubArray> subArray = m_subArray;
    const double z = subArray ? subArray->GetOrigin().z() : 0.0;
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    const ApplicationExtended_Interface::ViewDirection direction =
        m_viewManager->GetViewDirection(m_viewPropertiesType);
    constexpr int maxLabels = 2000;
    auto text = [units](double value, const QString& axis) {
        // Values within 1e-9 of zero are set to zero, so a rounding remainder such as -1e-15
        // cannot show up as a negative zero. That label also carries the axis name, so each axis
        // is named once, at its origin.
        QString label = StringHelpers::FormatMeasuringValueWithUnit(
            std::abs(value) < 1e-9 ? 0.0 : value, Units::Length, units, 0, false);
        if (std::abs(value) < 1e-9)
            label += axis;
        return label;
    };
    // The End direction leaves out the x labels and the Side direction leaves out the y labels;
    // other directions get both.
    if (direction != ApplicationExtended_Interface::End)
    {
        // The cast cuts towards zero. With a step of 10, a left edge of -37 starts at -30, inside
        // the rectangle, and a left edge of 37 starts at 30, just outside it.
        const double first = static_cast<long long>(rect.x() / stepX) * stepX;
        for (int i = 0; i < maxLabels; ++i)
        {
            const double x = first + i * stepX;
            if (!(x < rect.right()))
                break;
            RenderLabelInside(x + 1.0, rect.y() + 1.0, z, text(x, QStringLiteral(" (X)")), font, painter, &colour);
        }
    }
    if (direction != ApplicationExtended_Interface::Side)
    {
        const double first = static_cast<long long>(rect.y() / stepY) * stepY;
        for (int i = 0; i < maxLabels; ++i)
        {
            const double y = first + i * stepY;
            if (!(y < rect.bottom()))
                break;
            RenderLabelInside(rect.x() + 1.0, y + 1.0, z, text(y, QStringLiteral(" (Y)")), font, painter, &colour);
        }
    }
}

void SubArrayTopViewDiagramWidget::DrawScaleWithPainter(QPainter* painter, QRectF rect)
{
    if (!painter || !m_viewManager)
        return;
    // The labels of the grid at their places in the picture of size rect,
    // from the display rectangle without rotation.
    const QRectF display = m_viewManager->GetDisplayRect(m_viewPropertiesType);
    const double stepX = m_viewManager->GetScaleX(m_viewPropertiesType);
    const double stepY = m_viewManager->GetScaleY(m_viewPropertiesType);
    if (!(display.width() > 0.0) || !(display.height() > 0.0) || !(stepX > 0.0) || !(stepY > 0.0))
        return;
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    const ApplicationExtended_Interface::ViewDirection direction =
        m_viewManager->GetViewDirection(m_viewPropertiesType);
    // The font and pen are changed below; the matching restore gives the caller's painter back as
    // it was.
    painter->save();
    painter->setFont(QFont(QStringLiteral("Arial"), m_printGridLabelFontSize));
    painter->setPen(QColor(20, 20, 20));
    // Maps the display rectangle to the picture and flips y, because painter coordinates grow
    // downwards. With y from 0 to 50 shown in a picture 500 high that starts at 0, y = 10 lands at
    // 500 - 100 = 400.
    auto toPixel = [&](double x, double y) {
        return QPointF(rect.x() + (x - display.x()) / display.width() * rect.width(),
            rect.y() + rect.height() - (y - display.y()) / display.height() * rect.height());
    };
    auto label = [units](double value, const QString& axis) {
        const bool zero = std::abs(value) < 1e-9;
        return StringHelpers::FormatMeasuringValueWithUnit(zero ? 0.0 : value, Units::Length, units, 0, false)
            + (zero ? axis : QString());
    };
    constexpr int maxLabels = 2000;
    if (direction != ApplicationExtended_Interface::End)
    {
        const double first = static_cast<long long>(display.x() / stepX) * stepX;
        for (int i = 0; i < maxLabels && first + i * stepX < display.right(); ++i)
        {
            const double x = first + i * stepX;
            painter->drawText(toPixel(x + 1.0, display.y() + 1.0), label(x, QStringLiteral(" (X)")));
        }
    }
    if (direction != ApplicationExtended_Interface::Side)
    {
        const double first = static_cast<long long>(display.y() / stepY) * stepY;
        for (int i = 0; i < maxLabels && first + i * stepY < display.bottom(); ++i)
        {
            const double y = first + i * stepY;
            painter->drawText(toPixel(display.x() + 1.0, y + 1.0), label(y, QStringLiteral(" (Y)")));
        }
    }
    painter->restore();
}

void SubArrayTopViewDiagramWidget::DrawSplMapping()
{
    const int n = m_splPoints;
    if (n <= 0)
        return;
    // The row count follows from the data, so a cleared map gives 0. With n = 60, 3721 values give
    // 61 rows. One cell needs two rows, hence the test below.
    const int rows = m_splData.size() / (n + 1);
    if (rows < 2)
        return;
    const double top = m_viewManager ? m_viewManager->GetTopColorSpl(SourcesTabSubArray) : 0.0;
    const int step = m_viewManager ? m_viewManager->GetDbPerDivision(SourcesTabSubArray) : 1;
    auto vertex = [&](const MeasurementData& element) {
        DiagramFrame::SetColor(ColorOf(element.value().real(), top, step));
        const Point point = element.point();
        glVertex3d(point.x(), point.y(), point.z());
    };
    // Each vertex gets the colour of its band and OpenGL blends across the triangle, so
    // neighbouring bands run into each other without a hard edge.
    glShadeModel(GL_SMOOTH);
    glBegin(GL_TRIANGLES);
    for (int r = 0; r + 1 < rows; ++r)
    {
        for (int c = 0; c < n; ++c)
        {
            // The corners go around the cell: a and b on row r, then cc and d on the next row.
            // SplitsAlongFirstDiagonal depends on this order, since it takes a-cc and b-d to be
            // the diagonals.
            const MeasurementData& a = m_splData.at(r * (n + 1) + c);
            const MeasurementData& b = m_splData.at(r * (n + 1) + c + 1);
            const MeasurementData& cc = m_splData.at((r + 1) * (n + 1) + c + 1);
            const MeasurementData& d = m_splData.at((r + 1) * (n + 1) + c);
            if (SplitsAlongFirstDiagonal(a.value().real(), b.value().real(), cc.value().real(), d.value().real()))
            {
                vertex(a);
                vertex(b);
                vertex(cc);
                vertex(a);
                vertex(cc);
                vertex(d);
            }
            else
            {
                vertex(a);
                vertex(b);
                vertex(d);
                vertex(b);
                vertex(cc);
                vertex(d);
            }
        }
    }
    glEnd();
}
