/*
 * Draws loudspeaker arrays in a 3D view with fixed-function OpenGL: the bodies of cabinets and
 * rigging hardware, the main axis and dispersion lines up to the venue, and text hints on top.
 * Bodies and lines take the same two routes: drawn at once, or gathered between a Begin and an End
 * call and sent in a few large draw calls. Gathered bodies can be kept from frame to frame; they
 * are rebuilt when an object has moved or the arrays were marked stale, while a change of
 * selection or day mode only rewrites colours. Code that relies on the current GL colour, stipple
 * or line width depends on the order of these calls.
 */
#include "SharedViews/UI/C3dPlotBaseWidget.h"

#include "Venue/Controller/VenueGeometryQueries.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QFontMetrics>
#include <QOpenGLShaderProgram>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>

namespace
{
// Ray ends further out than any venue reaches.
constexpr double kRayLength = 1000.0;
// Distance in y between two lines of hints, and also the y of the first one.
constexpr int kHintLineStep = 15;

// Colours of one body: accent goes to the vertices inside its accent range, plain to the rest.
struct FillColors
{
    QColor plain;
    QColor accent;
};

// The accent is lighter than the plain colour in all four pairs, and the highlighted pairs carry
// less blue than red and green, which gives them a yellowish tint.
FillColors CabinetFill(bool day, bool highlighted)
{
    if (highlighted)
        return day ? FillColors{QColor(160, 160, 110), QColor(200, 200, 160)}
                   : FillColors{QColor(120, 120, 80), QColor(160, 160, 110)};
    return day ? FillColors{QColor(120, 120, 120), QColor(160, 160, 160)}
               : FillColors{QColor(80, 80, 80), QColor(120, 120, 120)};
}
} // namespace

// Each step depends on the one before: no application means no project is fetched, and no project
// means no view manager. The methods below therefore test these pointers for null before they use
// them.
C3dPlotBaseWidget::C3dPlotBaseWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : OpenGLWidget(parent), m_app(application)
{
    if (m_app)
        m_project = m_app->GetProject();
    if (m_project)
        m_viewManager = m_project->GetViewManager();
}

// The copy gets no parent and shares the application, project and view manager pointers. Members
// not listed here, such as the shader program, the kept bodies and the pen width, start as in a
// new widget. The shader program must stay out of the list, since both destructors would delete
// it.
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

// Print mode wins over the user's setting, so a printout has day colours even when the screen
// shows night colours.
bool C3dPlotBaseWidget::DayColorsUsed() const
{
    if (m_printMode)
        return true;
    return ToolkitSettings::Current().IsDayMode();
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

// Integer division, so the width grows in steps: 299 dpi gives 1, 300 dpi gives 2, 600 dpi gives
// 4.
int C3dPlotBaseWidget::PrintPenWidth(int dotsPerInch)
{
    // Below 150 dpi the plain division gives 0, which is no valid line
    // width: every line of a printout would vanish.
    return qMax(1, dotsPerInch / 150);
}

// Gives the vertices of a cabinet that take the accent colour, as two bounds that are themselves
// excluded: {11, 16} means vertices 12 to 15. The numbers are tied to the vertex order of the
// cabinet models, so reordering a model's vertices moves its accent. The comparison is exact, and
// an unknown or empty shape gets the last range.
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

// Without a project there is no venue to hit, and the ray simply ends kRayLength times the
// direction away: from (1, 2, 3) along (1, 0, 0) it ends at (1001, 2, 3). The direction should
// have length 1 for that distance to hold.
Point C3dPlotBaseWidget::IntersectionWithVenue(const Point& start, const Point& direction) const
{
    if (!m_project)
        return Point(start.x() + kRayLength * direction.x(), start.y() + kRayLength * direction.y(),
            start.z() + kRayLength * direction.z());
    return VenueGeometryQueries::CalculateIntersection(
        m_project, start, direction, /*raised=*/true, /*floor=*/true, /*includeTransparent=*/false);
}

// The alpha of the colour is ignored; the result is opaque.
void C3dPlotBaseWidget::SetGlColor(const QColor& color)
{
    glColor4d(color.redF(), color.greenF(), color.blueF(), 1.0);
}

// Draws an array together with the one that follows it. Both use the selection state of the first,
// so the pair is highlighted as one.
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
    // Tested after the bodies are handled, so a muted array, or one in a view with lines switched
    // off, still shows its cabinets.
    if (!mainArray || !MainAxisAndDispersionLinesVisible() || mainArray->GetMute())
        return;

    const Point start = mainArray->GetOrigin();
    const Trevalo::Mounting mounting = mainArray->GetMounting();
    const double verticalAngle = mounting == Trevalo::MountingStacked ? mainArray->GetStackedRiggingHardwareSplay()
                                                                      : mainArray->GetRiggingHardwareVerticalAngle();
    // The tilt has to come before the turn about z. The other way round, the tilt would act about
    // the fixed y axis and no longer about the array's own.
    Point direction(1, 0, 0);
    direction.RotateY(verticalAngle);
    direction.RotateZ(mainArray->GetHorizontalAngle());
    DrawSourceMainAxis(start, IntersectionWithVenue(start, direction), selected,
        !mainArray->ContainsLoudspeakersWithoutBalloonData(), mainArray->IsTiltmarkEnabled());

    QList<QSharedPointer<Loudspeaker>> tops = mainArray->GetTopLoudspeakers(true, false);
    if (tops.isEmpty())
        return;

    // The selected cabinet whose two lines are already drawn. If it is also the first or last of
    // the array, the code below must not draw them again.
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
                // Only the first selected cabinet in the list gets lines of its own.
                break;
            }
        }
    }

    // Reversing the list swaps the roles of the two ends. Otherwise mounted, the first cabinet
    // gets both of its lines dashed and the last both of its lines dotted. Mounted horizontally,
    // the first gets only its first line and the last only its second, both dotted, so together
    // they mark the outer sides of the array.
    const bool horizontal = mainArray->IsMountedHorizontally();
    if (mounting == Trevalo::MountingStacked || mounting == Trevalo::MountingStackedCart
        || (horizontal && mainArray->HasPrevious()))
        std::reverse(tops.begin(), tops.end());

    const QSharedPointer<Loudspeaker>& first = tops.first();
    // Compares pointers. An empty remembered differs from a real cabinet, so without a selected
    // one both ends are drawn.
    if (first != remembered)
    {
        DrawLoudspeakerFirstDispersionLine(first, mainArray, selected, horizontal);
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

namespace
{
// The outline of count corners drawn as primitives of `corners` corners
// each, as pairs of corner indices: the edges of each primitive in drawing
// order, where an edge that joins the same two points as one before is left
// out. The closed surfaces of a body share each edge between two faces, so
// this draws half the lines that a polygon mode of lines draws, and the
// same picture: the second of two lines over each other loses the depth
// test, and both have the colours of the same two points.
template <typename Corner>
std::vector<int> OutlineEdges(int count, int corners, Corner&& corner)
{
    // Each corner stands for the first one at its point.
    std::vector<int> order(size_t(std::max(0, count)));
    std::iota(order.begin(), order.end(), 0);
    // The sort must be stable: corners at the same point then stay in index order, and the lowest
    // index leads its group.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return corner(a) < corner(b); });
    std::vector<int> same(order.size());
    // After this loop, same[i] is the lowest index of a corner at the same point as corner i. For
    // the triangles A B C and A C D it holds 0, 1, 2, 0, 2, 5.
    for (size_t i = 0; i < order.size(); ++i)
        same[size_t(order[i])] =
            i > 0 && corner(order[i]) == corner(order[i - 1]) ? same[size_t(order[i - 1])] : order[i];
    std::vector<int> edges;
    edges.reserve(size_t(std::max(0, count)) * 2);
    std::vector<std::pair<int, int>> seen;
    seen.reserve(size_t(std::max(0, count)));
    // A last primitive with too few corners gets no edges.
    for (int first = 0; first + corners <= count; first += corners)
    {
        for (int k = 0; k < corners; ++k)
        {
            const int a = first + k;
            const int b = first + (k + 1) % corners;
            // The pair is ordered, so an edge run through in the opposite direction by a
            // neighbouring face counts as the same. The edge list itself keeps the original
            // indices. In the two triangles above, edge 3-4 gives the pair (0, 2), as edge 2-0
            // did, and is dropped; 0-1, 1-2, 2-0, 4-5 and 5-3 remain.
            seen.emplace_back(std::minmax(same[size_t(a)], same[size_t(b)]));
            edges.insert(edges.end(), {a, b});
        }
    }
    // Keep the first edge of each pair of points, in drawing order.
    std::vector<int> byPoints(seen.size());
    std::iota(byPoints.begin(), byPoints.end(), 0);
    std::stable_sort(byPoints.begin(), byPoints.end(), [&](int a, int b) { return seen[size_t(a)] < seen[size_t(b)]; });
    std::vector<char> kept(seen.size(), 0);
    for (size_t i = 0; i < byPoints.size(); ++i)
        kept[size_t(byPoints[i])] = i == 0 || seen[size_t(byPoints[i])] != seen[size_t(byPoints[i - 1])];
    // Moves the kept edges to the front in place. The write position never passes 2 * i, so no
    // edge is overwritten before it is read.
    size_t out = 0;
    for (size_t i = 0; i < kept.size(); ++i)
    {
        if (!kept[i])
            continue;
        edges[out++] = edges[2 * i];
        edges[out++] = edges[2 * i + 1];
    }
    edges.resize(out);
    return edges;
}

using Corner = std::array<double, 3>;

// As an array the point has an exact, lexicographic order, which OutlineEdges needs for sorting
// and comparing.
Corner CornerOf(const Point& point)
{
    return {point.x(), point.y(), point.z()};
}
} // namespace

// The bodies of rigging objects as vertex arrays, one run of triangles and
// one of quads: positions, and per vertex the fill and the outline colour
// as glColor4d would set them. Each body remembers what it was built from
// (object, mounting point, angles, descriptor) and which colours it holds.
// Kept bodies draw their outlines as lines between pairs of vertices, each
// edge once (OutlineEdges); the others as the primitives' polygon lines.
struct C3dPlotBaseWidget::RiggingBodies
{
    // Colours of four components a vertex, written before they are drawn.
    struct Colours
    {
        std::unique_ptr<GLfloat[]> values;
        size_t vertices = 0;

        // The old colours are not carried over to a new buffer, and a new buffer is uninitialised.
        // With an unchanged count the buffer stays and still holds the old colours. Both are fine
        // only because Build leaves the colours of its bodies marked as not yet written.
        void Resize(size_t count)
        {
            if (count != vertices)
                values.reset(count ? new GLfloat[count * 4] : nullptr);
            vertices = count;
        }
        GLfloat* data() { return values.get(); }
        const GLfloat* data() const { return values.get(); }
    };
    // Vertices of many bodies one after the other, three floats for each position and four for
    // each colour. The vertex counts of the three arrays must agree.
    struct Run
    {
        std::vector<GLfloat> positions;
        Colours fills;
        Colours outlines;
        // Pairs of vertex indices counted from the start of the run, not of the body. Empty unless
        // Build was asked for edges.
        std::vector<GLuint> edges;
    };
    struct Body
    {
        // This pointer and the descriptor serve for comparison only; they do not keep the object
        // alive and are not dereferenced through the body.
        const QObject* object = nullptr;
        const QObject* descriptor = nullptr;
        // Exact, not within Point's tolerance: the smallest move redraws.
        double mountingPoint[3] = {0, 0, 0};
        double verticalAngle = 0;
        double horizontalAngle = 0;
        // Index into runs: 0 for triangles, 1 for quads. The next two fields count vertices within
        // that run, not floats.
        int run = 0;
        int first = 0;
        int count = 0;
        bool loudspeaker = false;
        // Excluded bounds as from AccentRange; this default leaves no vertex in between, so the
        // body is drawn plain.
        QPair<int, int> accent{-1, -1};
        // The colours written: -1 for none yet, else the look and the
        // selection flags.
        int colours = -1;
    };

    std::vector<Body> bodies;
    Run runs[2];
    // Whether the outlines are the runs' edges.
    bool lines = false;
    // True at first, so that Fits refuses empty arrays. Only Build clears it.
    bool stale = true;

    // Tells whether an object still stands as it did when its body was built. A value that Build
    // derives vertices from and that is not compared here needs a call of InvalidateRiggingBodies
    // when it changes.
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
        // Bodies are compared by position, so the same objects in another order do not fit either.
        // Selection is left out on purpose: it changes only colours, which DrawRiggingBodies
        // updates without a rebuild.
        if (stale || collected.size() != bodies.size())
            return false;
        for (size_t i = 0; i < collected.size(); ++i)
        {
            QObject* object = collected[i].object.data();
            const auto* rigging = qobject_cast<RiggingObject_Interface*>(object);
            if (!rigging || !SameStand(bodies[i], object, rigging))
                return false;
        }
        return true;
    }

    // Rebuilds the arrays from scratch. An entry that contributes no vertices still gets a body
    // with count 0, because DrawRiggingBodies pairs bodies and collected entries by index. The new
    // bodies start without colours.
    void Build(const std::vector<CollectedBody>& collected, bool withEdges)
    {
        bodies.clear();
        for (Run& run : runs)
        {
            run.positions.clear();
            run.edges.clear();
        }
        // The edges of a cabinet model in one mounting, for all its cabinets.
        std::map<std::pair<const QObject*, int>, std::vector<int>> modelEdges;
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
            const Loudspeaker* loudspeaker = qobject_cast<const Loudspeaker*>(object);
            const LoudspeakerDescriptor_Interface* model = nullptr;
            if (loudspeaker)
            {
                model = qobject_cast<LoudspeakerDescriptor_Interface*>(loudspeaker->GetDescriptor());
                body.loudspeaker = true;
                // A cabinet without a usable descriptor passes an empty shape and so gets the
                // default range.
                body.accent = AccentRange(model ? model->GetCabinetShape() : QString());
            }
            // An unfinished last primitive draws nothing on its own; in one
            // array with the next body it would join that body's vertices.
            const int corners = body.run == 0 ? 3 : 4;
            Run& run = runs[body.run];
            // Vertices already in the run, hence the index of this body's first one. It must be
            // taken before the body appends its own.
            body.first = int(run.positions.size() / 3);
            const std::vector<int>* edges = nullptr;
            std::vector<int> ownEdges;
            if (loudspeaker && rigging->IsLoudspeaker())
            {
                // A project's cabinets are most of its vertices: mapped
                // straight into the array.
                body.count = loudspeaker->Append3dView(run.positions, corners);
                // Cabinets of one model and mounting differ only in where they stand, so their
                // edges are worked out once and reused. The indices are relative to the body's
                // first vertex, which makes them fit wherever the body lands in the run.
                if (withEdges && model)
                {
                    // The run is 0 or 1, so doubling the mounting keeps the two apart: a mounting
                    // of value 3 gives 6 for triangles and 7 for quads.
                    const auto key = std::make_pair(body.descriptor, int(loudspeaker->GetMounting()) * 2 + body.run);
                    auto found = modelEdges.find(key);
                    if (found == modelEdges.end())
                    {
                        // Points of the model itself, not the placed ones. The smaller of the two
                        // sizes below keeps the lookup inside this list when it is shorter than
                        // what was appended.
                        const QList<Point> local = model->Get3dView(loudspeaker->GetMounting());
                        found = modelEdges
                                    .emplace(key,
                                        OutlineEdges(std::min(int(local.size()), body.count), corners,
                                            [&](int i) { return CornerOf(local.at(i)); }))
                                    .first;
                    }
                    edges = &found->second;
                }
                else if (withEdges)
                {
                    // Without a model the edges come from the placed vertices. The pointer holds
                    // only as long as nothing more is appended to the run, so the edges are
                    // computed right away.
                    const GLfloat* xyz = run.positions.data() + size_t(body.first) * 3;
                    ownEdges = OutlineEdges(body.count, corners, [&](int i) {
                        return Corner{xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]};
                    });
                    edges = &ownEdges;
                }
            }
            else
            {
                // Objects that are neither cabinets nor rigging hardware end up with no vertices.
                const QList<Point> vertices =
                    rigging && rigging->IsRiggingHardware() ? rigging->Get3dView() : QList<Point>();
                // Cuts off an unfinished primitive: 10 vertices drawn as quads leave 8.
                body.count = vertices.size() - vertices.size() % corners;
                for (int i = 0; i < body.count; ++i)
                {
                    const Point& vertex = vertices[i];
                    run.positions.insert(
                        run.positions.end(), {GLfloat(vertex.x()), GLfloat(vertex.y()), GLfloat(vertex.z())});
                }
                if (withEdges)
                {
                    ownEdges = OutlineEdges(body.count, corners, [&](int i) { return CornerOf(vertices.at(i)); });
                    edges = &ownEdges;
                }
            }
            if (edges)
            {
                for (int corner : *edges)
                {
                    // Shared edges may stem from a cabinet with more vertices than this one.
                    // Corners past the count would point into the next body.
                    if (corner < body.count)
                        run.edges.push_back(GLuint(body.first + corner));
                }
            }
            bodies.push_back(body);
        }
        for (Run& run : runs)
        {
            // Comes after the loop, when the final number of vertices is known.
            run.fills.Resize(run.positions.size() / 3);
            run.outlines.Resize(run.positions.size() / 3);
            // Each body's colours are written before they are first drawn.
        }
        lines = withEdges;
        stale = false;
    }
};

namespace
{
// Bodies go out in slices of whole triangles and quads, far inside what
// any driver takes in one call.
constexpr int SliceVertices = 3 << 18;

// first and count are in vertices, four floats each. The caller must keep the range inside the
// buffer; a count of 0 writes nothing.
void Fill(GLfloat* colours, int first, int count, const QColor& color)
{
    const GLfloat rgba[4] = {GLfloat(color.redF()), GLfloat(color.greenF()), GLfloat(color.blueF()), 1.0f};
    for (int i = first; i < first + count; ++i)
        std::copy(rgba, rgba + 4, colours + 4 * i);
}
} // namespace

// Gathers the array's bodies with their selection flags. While collecting, they only join the
// shared list and nothing is drawn; otherwise they are drawn before the method returns.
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
        // Objects without the rigging interface are left out here, as Build and Fits read the
        // placement through it.
        if (!object || !qobject_cast<RiggingObject_Interface*>(object.data()))
            continue;
        const Loudspeaker* loudspeaker = qobject_cast<const Loudspeaker*>(object.data());
        collected.push_back({object, selected, loudspeaker && loudspeaker->IsSelected(selectionView)});
    }
    if (!m_collectingBodies)
    {
        // These arrays live for one draw only, so no edge list is worked out for them and the
        // outlines are drawn in polygon line mode.
        RiggingBodies bodies;
        DrawRiggingBodies(bodies, own, ShowsSolid(), false);
    }
}

// Draws one object at once, even between BeginRiggingBodies and EndRiggingBodies. The caller
// decides on the selection flags and on solid or wireframe.
void C3dPlotBaseWidget::DrawRiggingObject(
    QSharedPointer<QObject> object, bool solid, bool sourceSelected, bool cabinetSelected)
{
    if (!object || !qobject_cast<RiggingObject_Interface*>(object.data()))
        return;
    RiggingBodies bodies;
    DrawRiggingBodies(bodies, {CollectedBody{object, sourceSelected, cabinetSelected}}, solid, false);
}

// From here until EndRiggingBodies, DrawRiggingObjects only collects. Leftovers of an earlier
// collection are dropped.
void C3dPlotBaseWidget::BeginRiggingBodies()
{
    m_collectingBodies = true;
    m_collectedBodies.clear();
}

void C3dPlotBaseWidget::EndRiggingBodies()
{
    // An End without a Begin draws nothing.
    if (!m_collectingBodies)
        return;
    m_collectingBodies = false;
    if (!m_riggingBodies)
        m_riggingBodies = std::make_unique<RiggingBodies>();
    DrawRiggingBodies(*m_riggingBodies, m_collectedBodies, ShowsSolid(), m_keepRiggingBodies);
    m_collectedBodies.clear();
}

// Builds the kept arrays ahead of drawing, without a GL call of its own. It must collect the same
// objects in the same order as the drawing pass, array first and then its next one as in
// DrawMainArray; otherwise Fits fails there and the work is done twice. Colours are left to the
// next DrawRiggingBodies.
void C3dPlotBaseWidget::PrepareRiggingBodies(const QList<QSharedPointer<MainArrayController>>& arrays)
{
    if (!m_keepRiggingBodies)
        return;
    BeginRiggingBodies();
    for (const QSharedPointer<MainArrayController>& mainArray : arrays)
    {
        if (!mainArray)
            continue;
        const bool selected = mainArray->IsSelectedSource();
        DrawRiggingObjects(mainArray, selected);
        if (QSharedPointer<MainArrayController> next = mainArray->GetNext())
            DrawRiggingObjects(next, selected);
    }
    // Collecting is ended by hand because EndRiggingBodies would draw.
    m_collectingBodies = false;
    if (!m_riggingBodies)
        m_riggingBodies = std::make_unique<RiggingBodies>();
    if (!m_riggingBodies->Fits(m_collectedBodies))
    {
        m_riggingBodies->Build(m_collectedBodies, true);
        ++m_riggingBodyBuilds;
    }
    m_collectedBodies.clear();
}

// The arrays are marked stale on a change in either direction. Bodies built while nothing was kept
// have no edges, and without this they could still fit and be reused with polygon lines.
void C3dPlotBaseWidget::SetRiggingBodiesKept(bool keep)
{
    m_keepRiggingBodies = keep;
    InvalidateRiggingBodies();
}

// The memory stays; the next draw or PrepareRiggingBodies refills it. With no kept bodies yet
// there is nothing to mark.
void C3dPlotBaseWidget::InvalidateRiggingBodies()
{
    if (m_riggingBodies)
        m_riggingBodies->stale = true;
}

// Brings the arrays up to date, rewrites colours where the look has changed, then draws fills and
// outlines. After the first step bodies and collected have the same length and order, and the rest
// relies on that.
void C3dPlotBaseWidget::DrawRiggingBodies(
    RiggingBodies& bodies, const std::vector<CollectedBody>& collected, bool solid, bool keep)
{
    if (!keep || !bodies.Fits(collected))
    {
        bodies.Build(collected, keep);
        if (keep)
            ++m_riggingBodyBuilds;
    }
    // Also protects the access to the last collected entry at the end.
    if (bodies.bodies.empty())
        return;
    const bool day = DayColorsUsed();
    const QColor selectedOutline = SelectedColor();
    const QColor normalOutline = NormalColor();
    for (size_t i = 0; i < collected.size(); ++i)
    {
        RiggingBodies::Body& body = bodies.bodies[i];
        const CollectedBody& entry = collected[i];
        // One bit each for day colours, selected source and selected cabinet: by day, a selected
        // source with an unselected cabinet gives 4 + 2 = 6. The value lies between 0 and 7, so it
        // never equals the -1 of a fresh body, whose colours are thus written before the first
        // draw.
        const int colours = (day ? 4 : 0) | (entry.sourceSelected ? 2 : 0) | (entry.cabinetSelected ? 1 : 0);
        if (body.colours == colours || body.count == 0)
            continue;
        body.colours = colours;
        RiggingBodies::Run& run = bodies.runs[body.run];
        // Rigging hardware has one colour throughout; cabinets replace both below.
        FillColors fill{day ? QColor(120, 120, 120) : QColor(80, 80, 80), QColor()};
        fill.accent = fill.plain;
        QPair<int, int> accent(-1, -1);
        if (body.loudspeaker)
        {
            accent = body.accent;
            // A cabinet is highlighted only if its source is selected as well.
            fill = CabinetFill(day, entry.cabinetSelected && entry.sourceSelected);
        }
        // The accent lies strictly between its two bounds.
        const int from = qBound(0, accent.first + 1, body.count);
        // Clamping keeps the three fills inside the body and in order. With bounds {11, 16} and 24
        // vertices, 0 to 11 are plain, 12 to 15 accent and 16 to 23 plain. With 8 vertices from
        // and to are both 8, and the body is all plain.
        const int to = qBound(from, accent.second, body.count);
        Fill(run.fills.data(), body.first, from, fill.plain);
        Fill(run.fills.data(), body.first + from, to - from, fill.accent);
        Fill(run.fills.data(), body.first + to, body.count - to, fill.plain);
        Fill(run.outlines.data(), body.first, body.count, entry.sourceSelected ? selectedOutline : normalOutline);
    }

    GLint savedPolygonMode[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, savedPolygonMode);
    // The draw calls below read straight from the vectors in client memory, so no array or element
    // buffer may be bound at this point, or the pointers would be taken as offsets into it.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    auto draw = [this, &bodies](bool outlines) {
        for (int r = 0; r < 2; ++r)
        {
            const RiggingBodies::Run& run = bodies.runs[r];
            const GLfloat* colours = outlines ? run.outlines.data() : run.fills.data();
            if (outlines && bodies.lines)
            {
                // The edge indices count from the start of the run, so the pointers stay there and
                // only the start within the index list moves on from slice to slice.
                glVertexPointer(3, GL_FLOAT, 0, run.positions.data());
                glColorPointer(4, GL_FLOAT, 0, colours);
                const int count = int(run.edges.size());
                for (int first = 0; first < count; first += SliceVertices)
                    glDrawElements(
                        GL_LINES, std::min(SliceVertices, count - first), GL_UNSIGNED_INT, run.edges.data() + first);
                continue;
            }
            const int count = int(run.positions.size() / 3);
            // A slice is 786432 vertices, which divides by 2, 3 and 4, so no line, triangle or
            // quad is cut in two. The pointers move with the slice, so each draw starts at vertex
            // 0.
            for (int first = 0; first < count; first += SliceVertices)
            {
                glVertexPointer(3, GL_FLOAT, 0, run.positions.data() + size_t(first) * 3);
                glColorPointer(4, GL_FLOAT, 0, colours + size_t(first) * 4);
                glDrawArrays(r == 0 ? GL_TRIANGLES : GL_QUADS, 0, std::min(SliceVertices, count - first));
            }
        }
    };
    if (solid)
    {
        glDisable(GL_LINE_STIPPLE);
        SetLineWidth(m_penWidth);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        draw(false);
    }
    // Drawing a source line leaves stippling switched on, which would break up the outlines.
    // Repeated here because the block above is skipped for wireframes.
    glDisable(GL_LINE_STIPPLE);
    SetLineWidth(solid ? 1.5 * m_penWidth : m_penWidth);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    draw(true);
    // Drawing with a colour array leaves the current colour undefined, so it has to be set again
    // once the arrays are off.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPolygonMode(GL_FRONT_AND_BACK, GLenum(savedPolygonMode[0]));
    // The current colour is the last outline's, as drawn one by one.
    SetGlColor(collected.back().sourceSelected ? selectedOutline : normalOutline);
}

void C3dPlotBaseWidget::DrawSourceMainAxis(
    Point start, Point end, bool selected, bool hasBalloonData, bool inclinometer)
{
    if (!inclinometer)
    {
        // Selection wins: a selected source keeps the selected colour even when balloon data is
        // missing.
        const QColor color = selected ? SelectedColor() : hasBalloonData ? NormalColor() : ColorWithoutBalloonData();
        DrawSourceLine({color, GLfloat(selected ? 2 * m_penWidth : m_penWidth), 0xF0F0}, start, end);
        return;
    }
    // Blended over what lies under it: what was drawn before it must be
    // there.
    DrawCollectedSourceLines();
    // Counts the two glBegin and glEnd pairs below, which bypass DrawSourceLine.
    m_sourceLineDrawCalls += 2;
    SetGlColor(InclinometerColor());
    if (!m_printMode)
    {
        // With this blend function both the line and what lies under it are scaled by the line's
        // alpha and added. The first line has alpha 1 and adds its full colour; the second, wider
        // one has alpha 0.8, so its green gives 0.8 * 0.8 plus 0.8 times the green below.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_SRC_ALPHA);
    }
    else
    {
        glDisable(GL_BLEND);
    }
    SetLineWidth(m_penWidth);
    glBegin(GL_LINES);
    glVertex3d(start.x(), start.y(), start.z());
    glVertex3d(end.x(), end.y(), end.z());
    glEnd();
    glColor4d(0.6, 0.8, 0.6, 0.8);
    SetLineWidth(3 * m_penWidth);
    glBegin(GL_LINES);
    glVertex3d(start.x(), start.y(), start.z());
    glVertex3d(end.x(), end.y(), end.z());
    glEnd();
    if (!m_printMode)
    {
        // Puts back the usual blend function, as other drawing would otherwise brighten what is
        // under it.
        glDisable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

namespace
{
// Direction of one edge of a cabinet's nominal horizontal dispersion; side is +1 or -1. A
// dispersion of 80 turns the two edges by +40 and -40. The spread comes first, in the cabinet's
// own frame, then the tilt, and the array's heading last; another order would shear the edges away
// from the cabinet. The loudspeaker must not be null, the array may be.
Point DispersionDirection(
    const QSharedPointer<Loudspeaker>& loudspeaker, const QSharedPointer<MainArrayController>& mainArray, double side)
{
    Point direction(1, 0, 0);
    direction.RotateZ(side * 0.5 * loudspeaker->GetNominalDispersionHor());
    const double vertical = loudspeaker->GetVerticalAngle();
    direction.RotateY(vertical);
    if (mainArray && mainArray->IsMountedHorizontally())
    {
        // The pivot axis is tilted by the same angle as the cabinet, so the pivot turns about the
        // cabinet's own upright axis and not about the vertical of the room.
        Point pivotAxis(0, 0, 1);
        pivotAxis.RotateY(vertical);
        direction.RotateVector(pivotAxis, loudspeaker->GetPivotAngle());
    }
    if (mainArray)
        direction.RotateZ(mainArray->GetHorizontalAngle());
    return direction;
}
} // namespace

// The edge on the positive side, from the cabinet's acoustic centre to where it meets the venue.
// DrawLoudspeakerSecondDispersionLine draws its counterpart with the side reversed.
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

void C3dPlotBaseWidget::DrawSourceDispersionLine(
    Point start, Point end, bool selected, bool hasBalloonData, bool dotted)
{
    // Dotted changes the colour only for selected lines, and missing balloon data shows only on
    // unselected ones.
    QColor color = selected && dotted ? SelectedDottedColor()
        : selected                    ? SelectedColor()
        : hasBalloonData              ? NormalColor()
                                      : ColorWithoutBalloonData();
    DrawSourceLine(
        {color, GLfloat(selected ? 1.5 * m_penWidth : m_penWidth), GLushort(dotted ? 0xAAAA : 0xCCCC)}, start, end);
}

// Lines drawn until EndSourceLines are gathered by look, so that many lines need only one draw
// call for each look.
void C3dPlotBaseWidget::BeginSourceLines()
{
    m_collectingLines = true;
    m_lineGroups.clear();
}

void C3dPlotBaseWidget::EndSourceLines()
{
    DrawCollectedSourceLines();
    m_collectingLines = false;
}

// Draws or gathers one line. Drawn at once, it leaves its colour, width and stipple set and
// stippling enabled, and the gathered route reproduces that state.
void C3dPlotBaseWidget::DrawSourceLine(const LineLook& look, const Point& start, const Point& end)
{
    if (!m_collectingLines)
    {
        SetGlColor(look.color);
        SetLineStipple(1, look.stipple);
        glEnable(GL_LINE_STIPPLE);
        SetLineWidth(look.width);
        glBegin(GL_LINES);
        glVertex3d(start.x(), start.y(), start.z());
        glVertex3d(end.x(), end.y(), end.z());
        glEnd();
        ++m_sourceLineDrawCalls;
        return;
    }
    // Groups stand in the order in which their looks first appear. Lines of looks A, B, A are
    // therefore drawn as A, A, B, so gathering suits only lines whose order does not matter.
    auto group = std::find_if(
        m_lineGroups.begin(), m_lineGroups.end(), [&look](const LineGroup& each) { return each.look == look; });
    if (group == m_lineGroups.end())
        group = m_lineGroups.insert(m_lineGroups.end(), LineGroup{look, {}});
    // As glVertex3d keeps them.
    group->ends.insert(group->ends.end(),
        {GLfloat(start.x()), GLfloat(start.y()), GLfloat(start.z()), GLfloat(end.x()), GLfloat(end.y()),
            GLfloat(end.z())});
    // Noted because the last line asked for need not belong to the last group.
    m_lastLineLook = look;
}

// Draws what has been gathered so far and empties the groups, but does not end collecting. The
// inclinometer line uses it in mid-collection to get the earlier lines on the screen first.
void C3dPlotBaseWidget::DrawCollectedSourceLines()
{
    if (m_lineGroups.empty())
        return;
    // Each segment of GL_LINES starts its stipple afresh, as a line of its
    // own between glBegin and glEnd does.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnable(GL_LINE_STIPPLE);
    for (const LineGroup& group : m_lineGroups)
    {
        SetGlColor(group.look.color);
        SetLineStipple(1, group.look.stipple);
        SetLineWidth(group.look.width);
        glVertexPointer(3, GL_FLOAT, 0, group.ends.data());
        glDrawArrays(GL_LINES, 0, GLsizei(group.ends.size() / 3));
        ++m_sourceLineDrawCalls;
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    // What follows finds the state the last line left, as drawn one by one.
    if (!(m_lineGroups.back().look == m_lastLineLook))
    {
        // Needed when the last line joined an earlier group: after A, B, A the state in effect is
        // that of B and must go back to A.
        SetGlColor(m_lastLineLook.color);
        SetLineStipple(1, m_lastLineLook.stipple);
        SetLineWidth(m_lastLineLook.width);
    }
    m_lineGroups.clear();
}

// Stops at the first match. Muted cabinets do not count, and without a project the answer is
// false.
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

// Same scheme for SUB arrays: one that is not muted is enough.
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

// Stacks the hints downwards, with y as the place of the next one. With the first two hints on and
// enough width they stand at 15 and 30, the listener height at 45 and the air absorption warning
// at 60. With none of the optional hints, only the listener height is shown, at 15.
void C3dPlotBaseWidget::DrawHints(
    QFont font, QColor color, bool balloonDataHint, bool subArrayHint, bool airAbsorptionMismatch)
{
    const QFontMetrics metrics(font, this);
    const int widgetWidth = width();
    // Leaves a margin of 10 on the right. The result is negative for text wider than the rest of
    // the widget.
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
        // Space kept free on the left, measured from a long sample title plus a gap of 20.
        const int titleSpace = metrics.horizontalAdvance(QStringLiteral("Live (100 Hz, 24.0 dBU, w/interf.)")) + 20;
        int x = rightAligned(text);
        // Text that would start inside the title's space goes one line lower. In a widget 600
        // wide, text of 400 would start at 190; if the title needs 250, y moves from 15 to 30.
        if (x < titleSpace)
        {
            x = 5;
            y += kHintLineStep;
        }
        // Only text moved to x = 5 can get here, since right-aligned text ends 10 before the edge.
        // It is then wider than the widget allows and is split over two lines.
        if (x + textWidth > widgetWidth)
        {
            // The first space from the middle on, so the upper part is usually the longer one. The
            // space itself is skipped in the lower part.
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
    const QString listenerHeight = tr("SPL mapping is shown at listener height.");
    RenderText(rightAligned(listenerHeight), y, listenerHeight, font, nullptr, &color);
    if (airAbsorptionMismatch)
    {
        const QString warning = tr("Warning: Air absorption mismatch!");
        RenderText(rightAligned(warning), y + kHintLineStep, warning, font, nullptr, &color);
    }
}
