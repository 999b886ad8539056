/*
 * Draws the loudspeaker arrays of a project in OpenGL: the bodies of their rigging objects, the
 * main axis, the dispersion lines and the text hints over the plot. DrawMainArray hands an array
 * and its successor to DrawSingleArray, which passes the bodies to DrawRiggingObjects and then
 * draws the lines. Bodies are drawn at once, or, between BeginRiggingBodies and EndRiggingBodies,
 * gathered and drawn together at the end. EndRiggingBodies can keep the vertex arrays from frame
 * to frame; they are rebuilt when an object has moved or the arrays were marked stale, while a
 * change of selection or day mode rewrites just the colours.
 */
#include "Acoustics/UI/C3dPlotBaseWidget.h"

#include "Application/Controller/Preferences.h"
#include "Application/Controller/VenueGeometryQueries.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"

#include <QFontMetrics>
#include <QOpenGLShaderProgram>

namespace
{
// Ray ends further out than any venue reaches.
constexpr double kRayLength = 1000.0;
// Vertical distance in pixels between the baselines of two hint lines.
constexpr int kHintLineStep = 15;

// The two shades of one body: plain for most of its vertices, accent for the range AccentRange
// names.
struct FillColors
{
    QColor plain;
    QColor accent;
};

// The accent is the lighter shade in each pair. DrawRiggingBodies asks for the highlighted,
// yellowish pair when both the cabinet and its source are selected; a selected source alone shows
// in the outline.
FillColors CabinetFill(bool day, bool highlighted)
{
    if (highlighted)
        return day ? FillColors{QColor(160, 160, 110), QColor(200, 200, 160)}
                   : FillColors{QColor(120, 120, 80), QColor(160, 160, 110)};
    return day ? FillColors{QColor(120, 120, 120), QColor(160, 160, 160)}
               : FillColors{QColor(80, 80, 80), QColor(120, 120, 120)};
}
} // namespace

C3dPlotBaseWidget::C3dPlotBaseWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : OpenGLWidget(parent), m_app(application)
{
    if (m_app)
        m_project = m_app->GetProject();
    // The view manager comes from the project, so the project has to be fetched first.
    if (m_project)
        m_viewManager = m_project->GetViewManager();
}

// Makes a parentless widget on the same application, project and view manager. The background
// shader program is not taken over: the destructor deletes it, and two widgets holding one pointer
// would delete it twice. Kept rigging bodies stay behind as well; the new widget builds its own in
// EndRiggingBodies.
C3dPlotBaseWidget::C3dPlotBaseWidget(const C3dPlotBaseWidget& other)
    : OpenGLWidget(nullptr), m_app(other.m_app), m_viewPropertiesType(other.m_viewPropertiesType),
      m_printMode(other.m_printMode), m_panMode(other.m_panMode), m_viewport(other.m_viewport),
      m_project(other.m_project), m_viewManager(other.m_viewManager)
{
}

C3dPlotBaseWidget::~C3dPlotBaseWidget()
{
    delete m_backgroundShaderProgram;
}

// A printout takes the day colours whatever the preferences say, and so does a widget without an
// application or preferences.
bool C3dPlotBaseWidget::DayColorsUsed() const
{
    if (m_printMode)
        return true;
    const Preferences* preferences = m_app ? m_app->GetPreferences() : nullptr;
    return !preferences || preferences->IsDayMode();
}

// Without a view manager there is no setting to ask, and the lines are shown.
bool C3dPlotBaseWidget::MainAxisAndDispersionLinesVisible()
{
    return !m_viewManager || m_viewManager->ShowSourceDispersion(m_viewPropertiesType);
}

QColor C3dPlotBaseWidget::SelectedColor() const
{
    return DayColorsUsed() ? QColor(231, 170, 38) : QColor(255, 255, 0);
}

QColor C3dPlotBaseWidget::NormalColor() const
{
    return DayColorsUsed() ? QColor(49, 49, 49) : QColor(240, 240, 240);
}

// One pixel per full 150 dpi, and at least one: 600 dpi gives 4, 200 dpi gives 1, and 96 dpi is
// raised from 0 to 1.
int C3dPlotBaseWidget::PrintPenWidth(int dotsPerInch)
{
    // Below 150 dpi the plain division gives 0, which is no valid line
    // width: every line of a printout would vanish.
    return qMax(1, dotsPerInch / 150);
}

// Gives the accented vertices of a cabinet by their index in its 3D view. Both bounds are
// exclusive: {11, 16} means vertices 12 to 15, which is the fourth quad of a body made of quads.
// Shape names are compared exactly, so an unknown or empty name gets the last pair.
QPair<int, int> C3dPlotBaseWidget::AccentRange(const QString& shape)
{
    if (shape == QLatin1String("ArcArray") || shape == QLatin1String("ArcArray standing"))
        return {0, 20};
    if (shape == QLatin1String("LineArray") || shape == QLatin1String("LineArray standing"))
        return {43, 48};
    if (shape == QLatin1String("Cuboid trapped"))
        return {20, 23};
    if (shape == QLatin1String("Cuboid chamfered") || shape == QLatin1String("Monitor"))
        return {28, 31};
    return {11, 16};
}

// With no project there is no venue to hit, and the ray simply ends kRayLength along the
// direction: from (0, 0, 2) along (1, 0, 0) it ends at (1000, 0, 2). The direction is expected to
// have length 1, as the callers here rotate a unit vector.
Point C3dPlotBaseWidget::IntersectionWithVenue(const Point& start, const Point& direction) const
{
    if (!m_project)
        return Point(start.x() + kRayLength * direction.x(), start.y() + kRayLength * direction.y(),
            start.z() + kRayLength * direction.z());
    return VenueGeometryQueries::CalculateIntersection(
        m_project, start, direction, /*raised=*/true, /*floor=*/true, /*includeTransparent=*/false);
}

// The alpha of the given colour is ignored; what is drawn after this call is opaque.
void C3dPlotBaseWidget::SetGlColor(const QColor& color)
{
    glColor4d(color.redF(), color.greenF(), color.blueF(), 1.0);
}

// Draws the array and at most one successor; the successor of that one is not followed. Both use
// the selection state of the first array, so a linked pair is highlighted as a whole.
void C3dPlotBaseWidget::DrawMainArray(QSharedPointer<MainArrayController> mainArray)
{
    if (!mainArray)
        return;
    glPushMatrix();
    const bool selected = mainArray->IsSelectedSource();
    DrawSingleArray(mainArray, selected);
    if (QSharedPointer<MainArrayController> next = mainArray->GetNext())
        DrawSingleArray(next, selected);
    glPopMatrix();
}

void C3dPlotBaseWidget::DrawSingleArray(const QSharedPointer<MainArrayController>& mainArray, bool selected)
{
    DrawRiggingObjects(mainArray, selected);
    // The bodies are already drawn or collected at this point, so a muted array still shows its
    // cabinets and loses only its lines.
    if (!mainArray || !MainAxisAndDispersionLinesVisible() || mainArray->GetMute())
        return;

    const Point start = mainArray->GetOrigin();
    const Trevalo::Mounting mounting = mainArray->GetMounting();
    const double verticalAngle = mounting == Trevalo::Mounting(1) ? mainArray->GetStackedRiggingHardwareSplay()
                                                                  : mainArray->GetRiggingHardwareVerticalAngle();
    Point direction(1, 0, 0);
    // The tilt has to come before the turn about z. The vector still lies along x here, so
    // rotating about y tilts it fully; after a horizontal turn of 90 degrees the same rotation
    // would leave it unchanged.
    direction.RotateY(verticalAngle);
    direction.RotateZ(mainArray->GetHorizontalAngle());
    DrawSourceMainAxis(start, IntersectionWithVenue(start, direction), selected,
        !mainArray->ContainsLoudspeakersWithoutBalloonData(), mainArray->IsTiltmarkEnabled());

    QList<QSharedPointer<Loudspeaker>> tops = mainArray->GetTopLoudspeakers(true, false);
    if (tops.isEmpty())
        return;

    // The loudspeaker whose two lines are drawn in the selected look. The outer lines below skip
    // it, so that they do not paint over that look with their own.
    QSharedPointer<Loudspeaker> remembered;
    if (selected)
    {
        for (const QSharedPointer<Loudspeaker>& loudspeaker : tops)
        {
            if (loudspeaker && loudspeaker->IsSelected(ApplicationExtended_Interface::ViewSources))
            {
                DrawLoudspeakerFirstDispersionLine(loudspeaker, mainArray, true, false);
                DrawLoudspeakerSecondDispersionLine(loudspeaker, mainArray, true, false);
                remembered = loudspeaker;
                // One selected loudspeaker gets its own lines, the first in list order; further
                // ones are left to the outer lines.
                break;
            }
        }
    }

    const bool horizontal = mainArray->IsMountedHorizontally();
    // Decides which end of the array counts as first and which as last below. Only the local list
    // is turned round, and the order matters because the two ends get different lines.
    if (mounting == Trevalo::Mounting(1) || mounting == Trevalo::Mounting(4)
        || (horizontal && mainArray->HasPrevious()))
        std::reverse(tops.begin(), tops.end());

    const QSharedPointer<Loudspeaker>& first = tops.first();
    if (first != remembered)
    {
        DrawLoudspeakerFirstDispersionLine(first, mainArray, selected, horizontal);
        // A horizontally mounted array shows only its outer edges: the first line of the first
        // loudspeaker and the second line of the last, both dotted. Otherwise both ends get both
        // lines, dashed for the first loudspeaker and dotted for the last.
        if (!horizontal)
            DrawLoudspeakerSecondDispersionLine(first, mainArray, selected, false);
    }
    const QSharedPointer<Loudspeaker>& last = tops.last();
    if (last != remembered)
    {
        if (!horizontal)
            DrawLoudspeakerFirstDispersionLine(last, mainArray, selected, true);
        DrawLoudspeakerSecondDispersionLine(last, mainArray, selected, true);
    }
}

// The bodies of rigging objects as vertex arrays, one run of triangles and
// one of quads: positions, and per vertex the fill and the outline colour
// as glColor4d would set them. Each body remembers what it was built from
// (object, mounting point, angles, descriptor) and which colours it holds.
struct C3dPlotBaseWidget::RiggingBodies
{
    // One kind of primitive. Positions take three floats per vertex and each colour array four, so
    // vertex i starts at 3 * i and at 4 * i.
    struct Run
    {
        std::vector<GLfloat> positions;
        std::vector<GLfloat> fills;
        std::vector<GLfloat> outlines;
    };
    struct Body
    {
        // Object and descriptor are kept for comparing addresses in SameStand and are never
        // followed from here.
        const QObject* object = nullptr;
        const QObject* descriptor = nullptr;
        // Exact, not within Point's tolerance: the smallest move redraws.
        double mountingPoint[3] = {0, 0, 0};
        double verticalAngle = 0;
        double horizontalAngle = 0;
        // Index into runs, 0 for triangles and 1 for quads. First and count below are in vertices
        // within that run, not in floats.
        int run = 0;
        int first = 0;
        int count = 0;
        bool loudspeaker = false;
        QPair<int, int> accent{-1, -1};
        // The colours written: -1 for none yet, else the look and the
        // selection flags.
        int colours = -1;
    };

    std::vector<Body> bodies;
    Run runs[2];
    // Set from outside to force a rebuild when something changed that SameStand does not compare,
    // such as the shape behind an unchanged descriptor.
    bool stale = true;

    // True if the object still has the position, angles, descriptor and primitive type its
    // vertices were built from. Selection is left out on purpose: it affects only colours, which
    // DrawRiggingBodies checks by itself.
    static bool SameStand(const Body& body, const QObject* object, const RiggingObject_Interface* rigging)
    {
        const Point mounting = rigging->GetMountingPoint();
        return body.object == object && body.descriptor == rigging->GetDescriptor()
            && body.mountingPoint[0] == mounting.x() && body.mountingPoint[1] == mounting.y()
            && body.mountingPoint[2] == mounting.z() && body.verticalAngle == rigging->GetVerticalAngle()
            && body.horizontalAngle == rigging->GetHorizontalAngle()
            && body.run == (rigging->HasTriangulated3dView() ? 0 : 1);
    }

    // Whether the kept arrays still show these objects as they stand.
    bool Fits(const std::vector<CollectedBody>& collected) const
    {
        if (stale || collected.size() != bodies.size())
            return false;
        // Compared by position, so the same objects in another order count as changed.
        // DrawRiggingBodies relies on this when it pairs entry i with body i.
        for (size_t i = 0; i < collected.size(); ++i)
        {
            QObject* object = collected[i].object.data();
            const auto* rigging = qobject_cast<RiggingObject_Interface*>(object);
            if (!rigging || !SameStand(bodies[i], object, rigging))
                return false;
        }
        return true;
    }

    // Refills both runs from scratch and makes one body per collected entry, even for one without
    // vertices, so that the indices of the two lists stay in step. Colours are only given their
    // room here; the new bodies hold -1 and are coloured on the next pass of DrawRiggingBodies.
    void Build(const std::vector<CollectedBody>& collected)
    {
        bodies.clear();
        for (Run& run : runs)
        {
            run.positions.clear();
            run.fills.clear();
            run.outlines.clear();
        }
        bodies.reserve(collected.size());
        for (const CollectedBody& entry : collected)
        {
            QObject* object = entry.object.data();
            const auto* rigging = qobject_cast<RiggingObject_Interface*>(object);
            Body body;
            body.object = object;
            if (rigging)
            {
                body.descriptor = rigging->GetDescriptor();
                const Point mounting = rigging->GetMountingPoint();
                body.mountingPoint[0] = mounting.x();
                body.mountingPoint[1] = mounting.y();
                body.mountingPoint[2] = mounting.z();
                body.verticalAngle = rigging->GetVerticalAngle();
                body.horizontalAngle = rigging->GetHorizontalAngle();
                body.run = rigging->HasTriangulated3dView() ? 0 : 1;
            }
            // Anything that is neither rigging hardware nor a loudspeaker keeps an empty body and
            // draws nothing.
            const QList<Point> vertices = rigging && (rigging->IsRiggingHardware() || rigging->IsLoudspeaker())
                ? rigging->Get3dView()
                : QList<Point>();
            if (const Loudspeaker* loudspeaker = qobject_cast<const Loudspeaker*>(object))
            {
                const LoudspeakerDescriptor_Interface* descriptor =
                    qobject_cast<LoudspeakerDescriptor_Interface*>(loudspeaker->GetDescriptor());
                body.loudspeaker = true;
                body.accent = AccentRange(descriptor ? descriptor->GetCabinetShape() : QString());
            }
            // An unfinished last primitive draws nothing on its own; in one
            // array with the next body it would join that body's vertices.
            const int corners = body.run == 0 ? 3 : 4;
            // Cuts the count down to whole primitives: 14 vertices in quads become 12, the last
            // two being dropped.
            body.count = vertices.size() - vertices.size() % corners;
            Run& run = runs[body.run];
            body.first = int(run.positions.size() / 3);
            for (int i = 0; i < body.count; ++i)
            {
                const Point& vertex = vertices[i];
                run.positions.insert(
                    run.positions.end(), {GLfloat(vertex.x()), GLfloat(vertex.y()), GLfloat(vertex.z())});
            }
            bodies.push_back(body);
        }
        for (Run& run : runs)
        {
            // Three position floats become four colour floats: 36 floats are 12 vertices and need
            // 48. Fill writes by index and relies on this size.
            run.fills.resize(run.positions.size() / 3 * 4);
            run.outlines.resize(run.fills.size());
        }
        stale = false;
    }
};

namespace
{
// Bodies go out in slices of whole triangles and quads, far inside what
// any driver takes in one call.
constexpr int SliceVertices = 3 << 18;

// First and count are vertices, not floats. The array must already reach to 4 * (first + count)
// floats, since nothing is appended here.
void Fill(std::vector<GLfloat>& colours, int first, int count, const QColor& color)
{
    const GLfloat rgba[4] = {GLfloat(color.redF()), GLfloat(color.greenF()), GLfloat(color.blueF()), 1.0f};
    for (int i = first; i < first + count; ++i)
        std::copy(rgba, rgba + 4, colours.begin() + 4 * i);
}
} // namespace

// Collects the rigging objects of one array with their selection flags. Between BeginRiggingBodies
// and EndRiggingBodies they join the shared list and wait; otherwise they are drawn at once from a
// temporary set that leaves the kept arrays untouched.
void C3dPlotBaseWidget::DrawRiggingObjects(const QSharedPointer<MainArrayController>& mainArray, bool selected)
{
    if (!mainArray)
        return;
    const ApplicationExtended_Interface::ViewType selectionView = m_viewPropertiesType == ViewPropertiesType(10)
        ? ApplicationExtended_Interface::ViewDevices
        : ApplicationExtended_Interface::ViewSources;
    std::vector<CollectedBody> own;
    std::vector<CollectedBody>& collected = m_collectingBodies ? m_collectedBodies : own;
    for (const QSharedPointer<QObject>& object : mainArray->GetRiggingObjects(MainArray_Interface::RiggingList(0)))
    {
        if (!object || !qobject_cast<RiggingObject_Interface*>(object.data()))
            continue;
        const Loudspeaker* loudspeaker = qobject_cast<const Loudspeaker*>(object.data());
        collected.push_back({object, selected, loudspeaker && loudspeaker->IsSelected(selectionView)});
    }
    if (!m_collectingBodies)
    {
        RiggingBodies bodies;
        DrawRiggingBodies(bodies, own, ShowsSolid(), false);
    }
}

// Draws a single object straight away, even while bodies are being collected, with the caller
// choosing fill and selection instead of the widget's state.
void C3dPlotBaseWidget::DrawRiggingObject(
    QSharedPointer<QObject> object, bool solid, bool sourceSelected, bool cabinetSelected)
{
    if (!object || !qobject_cast<RiggingObject_Interface*>(object.data()))
        return;
    RiggingBodies bodies;
    DrawRiggingBodies(bodies, {CollectedBody{object, sourceSelected, cabinetSelected}}, solid, false);
}

void C3dPlotBaseWidget::BeginRiggingBodies()
{
    m_collectingBodies = true;
    m_collectedBodies.clear();
}

// Draws what was gathered since BeginRiggingBodies and does nothing without that call. The bodies
// are drawn under the matrix current here, not the one current when they were collected.
void C3dPlotBaseWidget::EndRiggingBodies()
{
    if (!m_collectingBodies)
        return;
    // Cleared before drawing, so that later calls to DrawRiggingObjects draw directly again.
    m_collectingBodies = false;
    if (!m_riggingBodies)
        m_riggingBodies = std::make_unique<RiggingBodies>();
    DrawRiggingBodies(*m_riggingBodies, m_collectedBodies, ShowsSolid(), m_keepRiggingBodies);
    m_collectedBodies.clear();
}

// Switching in either direction also marks the arrays stale, so the next drawing starts from a
// fresh build.
void C3dPlotBaseWidget::SetRiggingBodiesKept(bool keep)
{
    m_keepRiggingBodies = keep;
    InvalidateRiggingBodies();
}

void C3dPlotBaseWidget::InvalidateRiggingBodies()
{
    if (m_riggingBodies)
        m_riggingBodies->stale = true;
}

// Brings the vertex arrays up to date, recolours the bodies whose look changed, then draws fills
// and outlines in two passes over the same positions. With keep off the arrays are built on every
// call; with keep on, only when Fits fails, and those builds are counted.
void C3dPlotBaseWidget::DrawRiggingBodies(
    RiggingBodies& bodies, const std::vector<CollectedBody>& collected, bool solid, bool keep)
{
    if (!keep || !bodies.Fits(collected))
    {
        bodies.Build(collected);
        if (keep)
            ++m_riggingBodyBuilds;
    }
    // Nothing collected means no body, and the last line of this function needs at least one entry
    // to read.
    if (bodies.bodies.empty())
        return;
    const bool day = DayColorsUsed();
    const QColor selectedOutline = SelectedColor();
    const QColor normalOutline = NormalColor();
    for (size_t i = 0; i < collected.size(); ++i)
    {
        RiggingBodies::Body& body = bodies.bodies[i];
        const CollectedBody& entry = collected[i];
        // Packs the look into one number to compare: day mode with the source selected and the
        // cabinet not is 4 + 2 = 6. An equal number means the colours in the arrays still hold,
        // and a fresh body with -1 never matches.
        const int colours = (day ? 4 : 0) | (entry.sourceSelected ? 2 : 0) | (entry.cabinetSelected ? 1 : 0);
        if (body.colours == colours || body.count == 0)
            continue;
        body.colours = colours;
        RiggingBodies::Run& run = bodies.runs[body.run];
        FillColors fill{day ? QColor(120, 120, 120) : QColor(80, 80, 80), QColor()};
        fill.accent = fill.plain;
        // Bounds of -1 make both limits 0 below, so a body that is no loudspeaker has no accent
        // and is filled plain throughout.
        QPair<int, int> accent(-1, -1);
        if (body.loudspeaker)
        {
            accent = body.accent;
            fill = CabinetFill(day, entry.cabinetSelected && entry.sourceSelected);
        }
        // The accent lies strictly between its two bounds.
        const int from = qBound(0, accent.first + 1, body.count);
        // Clamped from below by the start, so the length is never negative. Bounds {11, 16} in a
        // body of 24 vertices give 12 and 16: 0 to 11 plain, 12 to 15 accented, 16 to 23 plain.
        // With 12 vertices both limits become 12 and no accent is left.
        const int to = qBound(from, accent.second, body.count);
        Fill(run.fills, body.first, from, fill.plain);
        Fill(run.fills, body.first + from, to - from, fill.accent);
        Fill(run.fills, body.first + to, body.count - to, fill.plain);
        Fill(run.outlines, body.first, body.count, entry.sourceSelected ? selectedOutline : normalOutline);
    }

    GLint savedPolygonMode[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, savedPolygonMode);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    auto draw = [this, &bodies](bool outlines) {
        for (int r = 0; r < 2; ++r)
        {
            const RiggingBodies::Run& run = bodies.runs[r];
            const std::vector<GLfloat>& colours = outlines ? run.outlines : run.fills;
            const int count = int(run.positions.size() / 3);
            // SliceVertices is 786432, divisible by both 3 and 4, so a cut never falls inside a
            // triangle or a quad. The pointers move on with each slice, which is why glDrawArrays
            // starts at 0.
            for (int first = 0; first < count; first += SliceVertices)
            {
                glVertexPointer(3, GL_FLOAT, 0, run.positions.data() + size_t(first) * 3);
                glColorPointer(4, GL_FLOAT, 0, colours.data() + size_t(first) * 4);
                glDrawArrays(r == 0 ? GL_TRIANGLES : GL_QUADS, 0, std::min(SliceVertices, count - first));
            }
        }
    };
    if (solid)
    {
        glDisable(GL_LINE_STIPPLE);
        glLineWidth(m_penWidth);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        draw(false);
    }
    // The functions drawing the axis and the dispersion lines can leave stippling on, and the
    // outlines would come out dashed.
    glDisable(GL_LINE_STIPPLE);
    glLineWidth(solid ? 1.5 * m_penWidth : m_penWidth);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    draw(true);
    // The colour array has to be off before others draw with a current colour. Drawing from it
    // leaves that colour undefined, hence the explicit one at the end.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPolygonMode(GL_FRONT_AND_BACK, GLenum(savedPolygonMode[0]));
    // The current colour is the last outline's, as drawn one by one.
    SetGlColor(collected.back().sourceSelected ? selectedOutline : normalOutline);
}

// Draws the axis as a dashed line, four pixels on and four off, twice as wide when selected. With
// the inclinometer on it is instead a thin line with a pale green one of three times the width
// over it, and neither selection nor balloon data plays a part.
void C3dPlotBaseWidget::DrawSourceMainAxis(
    Point start, Point end, bool selected, bool hasBalloonData, bool inclinometer)
{
    if (!inclinometer)
    {
        SetGlColor(selected ? SelectedColor() : hasBalloonData ? NormalColor() : ColorWithoutBalloonData());
        glLineStipple(1, 0xF0F0);
        glEnable(GL_LINE_STIPPLE);
        glLineWidth(selected ? 2 * m_penWidth : m_penWidth);
        glBegin(GL_LINES);
        glVertex3d(start.x(), start.y(), start.z());
        glVertex3d(end.x(), end.y(), end.z());
        glEnd();
        return;
    }
    SetGlColor(InclinometerColor());
    if (!m_printMode)
    {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_SRC_ALPHA);
    }
    else
    {
        glDisable(GL_BLEND);
    }
    glLineWidth(m_penWidth);
    glBegin(GL_LINES);
    glVertex3d(start.x(), start.y(), start.z());
    glVertex3d(end.x(), end.y(), end.z());
    glEnd();
    glColor4d(0.6, 0.8, 0.6, 0.8);
    glLineWidth(3 * m_penWidth);
    glBegin(GL_LINES);
    glVertex3d(start.x(), start.y(), start.z());
    glVertex3d(end.x(), end.y(), end.z());
    glEnd();
    // Blending is left off, with the customary function set for whoever enables it next.
    if (!m_printMode)
    {
        glDisable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

namespace
{
// Direction of one edge of the horizontal dispersion; side is +1 or -1. A nominal dispersion of 80
// degrees turns the axis by +40 or -40 before the cabinet's tilt is applied.
Point DispersionDirection(
    const QSharedPointer<Loudspeaker>& loudspeaker, const QSharedPointer<MainArrayController>& mainArray, double side)
{
    Point direction(1, 0, 0);
    direction.RotateZ(side * 0.5 * loudspeaker->GetNominalDispersionHor());
    const double vertical = loudspeaker->GetVerticalAngle();
    direction.RotateY(vertical);
    if (mainArray && mainArray->IsMountedHorizontally())
    {
        // In a horizontally mounted array the cabinets are splayed about their own upright axis.
        // That axis leans with the tilt, so it gets the same rotation before the direction is
        // turned about it.
        Point pivotAxis(0, 0, 1);
        pivotAxis.RotateY(vertical);
        direction.RotateVector(pivotAxis, loudspeaker->GetPivotAngle());
    }
    // The array's own heading comes last, as it turns the already tilted and splayed direction as
    // a whole.
    if (mainArray)
        direction.RotateZ(mainArray->GetHorizontalAngle());
    return direction;
}
} // namespace

void C3dPlotBaseWidget::DrawLoudspeakerFirstDispersionLine(const QSharedPointer<Loudspeaker>& loudspeaker,
    const QSharedPointer<MainArrayController>& mainArray, bool selected, bool dotted)
{
    if (!loudspeaker)
        return;
    const Point start = loudspeaker->GetCenterOfAudio();
    const Point end = IntersectionWithVenue(start, DispersionDirection(loudspeaker, mainArray, +1.0));
    DrawSourceDispersionLine(start, end, selected, loudspeaker->HasBalloonData(), dotted);
}

void C3dPlotBaseWidget::DrawLoudspeakerSecondDispersionLine(const QSharedPointer<Loudspeaker>& loudspeaker,
    const QSharedPointer<MainArrayController>& mainArray, bool selected, bool dotted)
{
    if (!loudspeaker)
        return;
    const Point start = loudspeaker->GetCenterOfAudio();
    const Point end = IntersectionWithVenue(start, DispersionDirection(loudspeaker, mainArray, -1.0));
    DrawSourceDispersionLine(start, end, selected, loudspeaker->HasBalloonData(), dotted);
}

// Selection outranks missing balloon data in the choice of colour. The dotted pattern switches
// every pixel, the other one goes two on and two off.
void C3dPlotBaseWidget::DrawSourceDispersionLine(
    Point start, Point end, bool selected, bool hasBalloonData, bool dotted)
{
    QColor color = selected && dotted ? SelectedDottedColor()
        : selected                    ? SelectedColor()
        : hasBalloonData              ? NormalColor()
                                      : ColorWithoutBalloonData();
    SetGlColor(color);
    glLineStipple(1, dotted ? 0xAAAA : 0xCCCC);
    glEnable(GL_LINE_STIPPLE);
    glLineWidth(selected ? 1.5 * m_penWidth : m_penWidth);
    glBegin(GL_LINES);
    glVertex3d(start.x(), start.y(), start.z());
    glVertex3d(end.x(), end.y(), end.z());
    glEnd();
}

// Answers at the first match. A muted loudspeaker does not count, even if it has no balloon data.
bool C3dPlotBaseWidget::HasUnmutedLoudspeakersWithoutBalloonData()
{
    SourceGroupsManager* groups = m_project ? m_project->GetSourceGroupsManager() : nullptr;
    if (!groups)
        return false;
    for (const QSharedPointer<PointSourceGroup>& group : groups->GetPointSourceGroups(true))
    {
        for (const QSharedPointer<Loudspeaker>& loudspeaker : group->GetAllLoudspeakers(true, false))
        {
            if (loudspeaker && !loudspeaker->HasBalloonData() && !loudspeaker->GetMute())
                return true;
        }
    }
    return false;
}

// Without a project or its groups manager the answer is no, as it is when every sub-array is
// muted.
bool C3dPlotBaseWidget::HasUnmutedSubArray()
{
    SourceGroupsManager* groups = m_project ? m_project->GetSourceGroupsManager() : nullptr;
    if (!groups)
        return false;
    for (const QSharedPointer<SubArray>& subArray : groups->GetSubArrays(true))
    {
        if (subArray && !subArray->GetMute())
            return true;
    }
    return false;
}

// Stacks the hints downwards from the top of the widget, with y carrying the next free line. With
// both optional hints on one line each and no shift, the baselines are 15 and 30, the listener
// height is at 45 and the warning at 60.
void C3dPlotBaseWidget::DrawHints(
    QFont font, QColor color, bool balloonDataHint, bool subArrayHint, bool airAbsorptionMismatch)
{
    const QFontMetrics metrics(font, this);
    const int widgetWidth = width();
    auto rightAligned = [&](const QString& text) { return widgetWidth - 10 - metrics.horizontalAdvance(text); };
    int y = kHintLineStep;
    if (balloonDataHint)
    {
        const QString text = tr("SPL mapping does not include cabinets that cannot be simulated.");
        RenderText(rightAligned(text), y, text, font, nullptr, &color);
        y = 2 * kHintLineStep;
    }
    if (subArrayHint)
    {
        const QString text = tr("SUB array is always calculated using complex SPL summation.");
        const int textWidth = metrics.horizontalAdvance(text);
        // Room for a long sample of the plot title at the left, plus 20 pixels. A hint that would
        // begin inside it moves one line down.
        const int titleSpace = metrics.horizontalAdvance(QStringLiteral("Live (100 Hz, 24.0 dBU, w/interf.)")) + 20;
        int x = rightAligned(text);
        if (x < titleSpace)
        {
            x = 5;
            y += kHintLineStep;
        }
        // True only after x was set to 5, since a right-aligned text ends 10 pixels before the
        // edge. The text is then broken at the first space from its middle on, and that space is
        // dropped.
        if (x + textWidth > widgetWidth)
        {
            const int split = text.indexOf(QLatin1Char(' '), text.length() / 2);
            RenderText(x, y, text.left(split), font, nullptr, &color);
            y += kHintLineStep;
            RenderText(x, y, text.mid(split + 1), font, nullptr, &color);
        }
        else
        {
            RenderText(rightAligned(text), y, text, font, nullptr, &color);
        }
        y += kHintLineStep;
    }
    // Shown in every case, on the line the hints above have left free.
    const QString listenerHeight = tr("SPL mapping is shown at listener height.");
    RenderText(rightAligned(listenerHeight), y, listenerHeight, font, nullptr, &color);
    if (airAbsorptionMismatch)
    {
        const QString warning = tr("Warning: Air absorption mismatch!");
        RenderText(rightAligned(warning), y + kHintLineStep, warning, font, nullptr, &color);
    }
}
