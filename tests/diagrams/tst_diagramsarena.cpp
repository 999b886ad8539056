// Every diagram on the sources of the example project "Arena" (a paired
// main array, a SUB array and front fills of the staged series) on the
// program's own application object, by day, by night and in print mode.
// Each picture is compared with its control image, drawn in one font.

#include "../application/ApplicationTestMain.h"
#include "../application/ExampleProjectCopies.h"
#include "../support/NextTurns.h"
#include "../support/PointComparison.h"
#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Acoustics/UI/ArrivalTimesViewDiagramWidget.h"
#include "Application/UI/MainWindow.h"
#include "Common/Controller/Project_Interface.h"
#include "DiagramPictures.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/Data/CalculationAir.h"
#include "Venue/Controller/VenueGeometryQueries.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/UI/FlyingHardwareDetailsWidget.h"
#include "Mechanics/UI/RequiredSpaceWidget.h"
#include "SharedViews/UI/AimingViewWidget.h"
#include "SharedViews/UI/ArrayViewDiagramWidget.h"
#include "SharedViews/UI/ArrayViewWidget.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/ClusterPolarDiagramWidget.h"
#include "SourceGroups/UI/LevelOverDistanceViewDiagramWidget.h"
#include "SourceGroups/UI/LevelOverDistanceViewWidget.h"
#include "SourceGroups/UI/SubArrayPolarDiagramWidget.h"
#include "SourceGroups/UI/SubArrayTopViewDiagramWidget.h"

#include <QDir>
#include <QPointer>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <functional>

// Loads a copy of the example project once, then builds the diagram widgets by hand on its sources
// and checks either their pictures or the numbers behind them. The slots share one application
// object, and with it the project, the selection and the day mode, so a slot sets what it depends
// on before it creates widgets. Picture differences are gathered in a list that is judged at the
// end of a slot, so one run can report several. Qt Test runs the slots in the order of their
// declaration, and the last one replaces the loaded project, so new slots belong before it.
class TestDiagramsArena : public QObject
{
    Q_OBJECT

public:
    // Keeps a reference only, so the application has to outlive the test object.
    explicit TestDiagramsArena(Application& application) : m_application(application) {}

private:
    Application& m_application;
    // Holds the project copies the slots load. QTemporaryDir deletes the folder when the test
    // object goes, so it is a member and not a local of initTestCase().
    QTemporaryDir m_folder;

    // One text per picture that differs from its control image, filled by Check() and emptied by
    // init().
    QStringList m_mismatches;

    // Asks the application at each call instead of keeping the manager as a member, so the slots
    // get it from the project the application has at that moment.
    SourceGroupsManager* Groups() const { return m_application.GetProject()->GetSourceGroupsManager(); }
    // Labels may differ by a glyph between font versions; a missing curve,
    // map or scale differs in far more pixels.
    void Check(const QImage& image, const QString& name)
    {
        // The prefix keeps these names apart from those of other projects: "aiming-day" is looked
        // up as "arena-aiming-day". An empty text means that the picture matches.
        const QString mismatch = TestSupport::CheckDiagram(image, QStringLiteral("arena-") + name, 0.002);
        // Collects instead of verifying: a QVERIFY in here would return from this helper alone,
        // and the slot would go on.
        if (!mismatch.isEmpty())
            m_mismatches.append(mismatch);
    }

private slots:
    // Runs once before the other slots. If a check fails here, Qt Test runs none of them, so they
    // can rely on a loaded project.
    void initTestCase()
    {
        QVERIFY(!TestSupport::FirstExampleProject().isEmpty());
        const QString path = TestSupport::CopyOfExampleProject(m_folder, QStringLiteral("Arena.kvpr"));
        m_application.SetChanged(false);
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        // The slots take first() of these lists, which is not allowed on an empty one. The three
        // checks cover that for all of them.
        QVERIFY(!Groups()->GetMainArrays(true).isEmpty());
        QVERIFY(!Groups()->GetSubArrays(true).isEmpty());
        QVERIFY(!Groups()->GetPointSourceGroups(true).isEmpty());
    }

    // Qt Test calls this before each slot and each data row, so differences of the "day" row do
    // not fail the "night" row as well.
    void init() { m_mismatches.clear(); }

    void diagrams_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("day") << true;
        QTest::newRow("night") << false;
    }

    // Runs once per row. Each widget gets its source and size, is shown and, where its data come
    // from a calculation, is waited for before its picture is taken. The aiming view of a source
    // comes before its level diagram, because the level diagram takes over the aiming view's rect.
    void diagrams()
    {
        QFETCH(bool, dayMode);
        // Declared before the widgets, so it is in place before the first one is built and goes
        // after the last one is destroyed.
        const TestSupport::ControlImageFont font;
        // Set before the widgets are built. The mode stays set after the slot, which is why
        // printouts() sets its own.
        m_application.GetPreferences()->SetDayMode(dayMode);
        const QString mode = dayMode ? QStringLiteral("day") : QStringLiteral("night");
        const QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).first();
        const QSharedPointer<SubArray> subArray = Groups()->GetSubArrays(true).first();
        const QSharedPointer<PointSourceGroup> fills = Groups()->GetPointSourceGroups(true).first();
        // A group can be present without a cabinet, and first() below needs one.
        QVERIFY(!fills->GetLoudspeakers().isEmpty());
        const QSharedPointer<Loudspeaker> fill = fills->GetLoudspeakers().first();
        // The array view, the flying hardware details and the required space below are handed no
        // source of their own, so the selection is made before they are built.
        Groups()->SetSelectedSources({array});
        ViewManager* view = m_application.GetProject()->GetViewManager();

        AimingViewWidget aiming(&m_application, nullptr);
        aiming.resize(700, 300);
        aiming.SetMainArray(array);
        aiming.show();
        QVERIFY(QTest::qWaitForWindowExposed(&aiming));
        // This rect is passed on to the level diagram below. A collapsed one would spoil both
        // pictures, so it is caught here with a clear cause.
        QVERIFY(aiming.GetRect().width() > 20.0);
        Check(TestSupport::Grab(aiming), QStringLiteral("aiming-") + mode);

        LevelOverDistanceViewWidget level(&m_application, nullptr);
        level.resize(700, 260);
        level.SetMainArray(array);
        // Index 0 takes the high mapping frequency and index 1 the low one. The checks of value(0)
        // below therefore look at the curves of index 0.
        level.SetFrequency(0, view->GetMappingFrequencyMainArraysHigh());
        level.SetFrequency(1, view->GetMappingFrequencyMainArraysLow());
        // Lines the distance axis up with the aiming view. The rect is read after that view has
        // been shown, when its layout is settled.
        level.OnBuddyRectChanged(aiming.GetRect());
        level.show();
        QVERIFY(QTest::qWaitForWindowExposed(&level));
        // The curves arrive some time after the first paint. value(0) gives an empty entry while
        // there is no data at all, so the condition can be asked from the start.
        QVERIFY(TestSupport::WaitForDiagramResult(
            *level.GetDiagram(), [&] { return !level.GetDiagram()->GetData().value(0).isEmpty(); }));
        // The direct sound of a real array over its audience lies in the
        // shown range of 74 to 140 dB.
        for (const QVector<Point>& curve : level.GetDiagram()->GetData().value(0))
        {
            // z carries the level in dB. The limits leave 14 dB below and 10 dB above the shown
            // range. A NaN fails too, since both comparisons are false for it.
            for (const Point& point : curve)
                QVERIFY2(point.z() > 60.0 && point.z() < 150.0, qPrintable(QString::number(point.z())));
        }
        Check(TestSupport::Grab(level), QStringLiteral("level-") + mode);

        // The same widget type as above, fed with a single cabinet instead of a main array.
        AimingViewWidget fillAiming(&m_application, nullptr);
        fillAiming.resize(500, 260);
        fillAiming.SetLoudspeaker(fill);
        fillAiming.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fillAiming));
        Check(TestSupport::Grab(fillAiming), QStringLiteral("aiming-cabinet-") + mode);

        LevelOverDistanceViewWidget fillLevel(&m_application, nullptr);
        fillLevel.resize(500, 220);
        fillLevel.SetLoudspeaker(fill);
        // One frequency is set for a cabinet, so index 1 keeps its initial state.
        fillLevel.SetFrequency(0, view->GetMappingFrequencyPointSources());
        fillLevel.OnBuddyRectChanged(fillAiming.GetRect());
        fillLevel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fillLevel));
        QVERIFY(TestSupport::WaitForDiagramResult(
            *fillLevel.GetDiagram(), [&] { return !fillLevel.GetDiagram()->GetData().isEmpty(); }));
        Check(TestSupport::Grab(fillLevel), QStringLiteral("level-cabinet-") + mode);

        // Makes two pictures per mode, for example "array-day" and "array-compressed-day". A new
        // widget is built for each, so nothing of the first setup carries over to the second.
        for (bool compressed : {false, true})
        {
            ArrayViewWidget arrayView(&m_application, nullptr);
            // The setup is chosen before Update(), so that the content is built for it.
            arrayView.SetCompressedModeSetup(compressed);
            arrayView.resize(360, 500);
            arrayView.Update();
            arrayView.show();
            QVERIFY(QTest::qWaitForWindowExposed(&arrayView));
            // The zero-degrees list exists only where the series offers
            // compression mode.
            if (!compressed)
                QVERIFY(arrayView.GetRect().height() > 1.0);
            Check(TestSupport::Grab(arrayView),
                (compressed ? QStringLiteral("array-compressed-") : QStringLiteral("array-")) + mode);
        }

        FlyingHardwareDetailsWidget flying(&m_application, nullptr);
        flying.resize(400, 300);
        // With no setter for a source, the widget is filled by this call, before it is shown.
        flying.Update();
        flying.show();
        QVERIFY(QTest::qWaitForWindowExposed(&flying));
        Check(TestSupport::Grab(flying), QStringLiteral("flying-") + mode);

        RequiredSpaceWidget space(&m_application, nullptr);
        space.resize(400, 300);
        // The required space is filled through its reset handler instead of an Update() call.
        space.OnApplicationReset();
        space.show();
        QVERIFY(QTest::qWaitForWindowExposed(&space));
        Check(TestSupport::Grab(space), QStringLiteral("space-") + mode);

        ClusterPolarDiagramWidget cluster(&m_application, nullptr);
        cluster.SetMainArray(array);
        cluster.resize(320, 320);
        cluster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cluster));
        // Waits for exactly two entries of polar data. Any other number never meets the condition,
        // so a changed count fails here and not as a picture difference.
        QVERIFY(TestSupport::WaitForDiagramResult(cluster, [&] { return cluster.GetPolarData().size() == 2; }));
        // Rendered at the size the widget was given, without going through a grab of the window.
        Check(cluster.RenderPixmap(320, 320).toImage(), QStringLiteral("cluster-") + mode);

        SubArrayPolarDiagramWidget subPolar(&m_application, nullptr);
        subPolar.SetSubArray(subArray);
        subPolar.resize(320, 320);
        subPolar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&subPolar));
        // The SUB array's polar diagram has to deliver eight entries; the count is exact here too,
        // and printouts() expects the same.
        QVERIFY(TestSupport::WaitForDiagramResult(subPolar, [&] { return subPolar.GetPolarData().size() == 8; }));
        Check(subPolar.RenderPixmap(320, 320).toImage(), QStringLiteral("subpolar-") + mode);

        SubArrayTopViewDiagramWidget top(&m_application, SourcesTabSubArray, nullptr);
        top.SetSubArray(subArray);
        top.SetMainArrayForDispersion(array);
        top.SetAutoSize(true);
        top.resize(560, 360);
        // The layout is calculated after the sources, the automatic size and the widget size are
        // set, because it depends on them, and before the first paint.
        top.CalculateLayout();
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        QVERIFY(TestSupport::WaitForDiagramResult(top, [&] { return !top.GetSplData().isEmpty(); }));
        Check(top.RenderPixmap(560, 360).toImage(), QStringLiteral("subtop-") + mode);
        // The single verdict on all pictures of this row, with one line of text for each that
        // differs.
        QVERIFY2(m_mismatches.isEmpty(), qPrintable(m_mismatches.join(QLatin1Char('\n'))));
    }

    // The arrival times are computed on the pool from the sources the GUI
    // thread took when the calculation started: a group added or removed
    // meanwhile changes lists that no calculation reads (each read of them
    // off the GUI thread is counted). One curve per main array, partner
    // and point-source cabinet.
    void arrivalTimesReadNoGroupListOnThePool()
    {
        // The counter runs on for the whole program, so earlier slots may have raised it. Only the
        // difference at the end counts.
        const quint64 readsBefore = SourceGroupsManager::UnlockedListReadsOffItsThread();
        // Counts the curves expected at the moment of the call. Two main arrays, one of them with
        // a partner, and a group of three cabinets give 2 + 1 + 3 = 6. It runs on the GUI thread,
        // so its own reads of the lists are not counted.
        const auto curves = [&] {
            int count = 0;
            for (const QSharedPointer<MainArrayController>& array : Groups()->GetMainArrays(true))
                count += array->GetNext() ? 2 : 1;
            for (const QSharedPointer<PointSourceGroup>& group : Groups()->GetPointSourceGroups(true))
                count += group->GetLoudspeakers().size();
            return count;
        };
        const int shownBefore = curves();
        // With zero expected curves the wait below would be met by a diagram that has calculated
        // nothing.
        QVERIFY(shownBefore > 0);
        ArrivalTimesViewDiagramWidget diagram(&m_application, nullptr);
        diagram.resize(600, 300);
        diagram.show();
        QVERIFY(QTest::qWaitForWindowExposed(&diagram));
        QVERIFY(TestSupport::WaitForDiagramResult(diagram, [&] { return diagram.GetData().size() == shownBefore; }));
        // repaint() paints at once, and painting with invalid data starts a calculation. The group
        // is added right after it, without a turn in between, so that the list changes while that
        // calculation may still be running.
        diagram.Invalidate();
        diagram.repaint();
        const QSharedPointer<SourceGroup_Abstract> added =
            Groups()->AddSourceGroup(Trevalo::SourceGroupPointSource, -1);
        QVERIFY(added);
        // Takes the group out again even if a check below returns early, so later slots find the
        // project as it was. The guard is destroyed before the diagram, so the removal too happens
        // while the diagram exists.
        const auto removeOnAnyExit = qScopeGuard([&] { Groups()->RemoveSourceGroup(added); });
        // Asks for a second calculation, which has to take up the sources including the added
        // group.
        diagram.Invalidate();
        diagram.repaint();
        // curves() is asked again at each poll, so the expected number is that of the changed
        // lists and not shownBefore.
        QVERIFY(TestSupport::WaitForDiagramResult(diagram, [&] { return diagram.GetData().size() == curves(); }));
        QCOMPARE(SourceGroupsManager::UnlockedListReadsOffItsThread() - readsBefore, quint64(0));
    }

    // The printouts' hosts: paper colours, print mode, no grid where the
    // printouts switch it off; everything computed inside the paint.
    void printouts()
    {
        // The widgets of this slot are never shown and no result is waited for. The checks of the
        // data after each rendering prove that the paint itself has computed them.
        const TestSupport::ControlImageFont font;
        // Fixed to day, as the row before has left the night mode on.
        m_application.GetPreferences()->SetDayMode(true);
        const QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).first();
        const QSharedPointer<SubArray> subArray = Groups()->GetSubArrays(true).first();
        Groups()->SetSelectedSources({array});
        ViewManager* view = m_application.GetProject()->GetViewManager();

        AimingViewWidget aiming(&m_application, nullptr);
        aiming.resize(700, 300);
        aiming.SetMainArray(array);
        aiming.SetDiagramBackgroundColor(Qt::white);
        aiming.SetDiagramFrameColor(Qt::black);
        aiming.SetScaleColor(Qt::black);
        aiming.SetPrintMode(true);
        aiming.SetShowGrid(false);
        // Called after the colours, the print mode and the grid are set, so that the content is
        // rebuilt with them.
        aiming.Update();
        // The page image is three times the widget size in both directions: 700 x 300 becomes 2100
        // x 900. The level diagram and the array view below keep the same factor, so the
        // proportions stay those of the widget.
        Check(TestSupport::Print(aiming, QSize(2100, 900), 300), QStringLiteral("aiming-print"));

        LevelOverDistanceViewWidget level(&m_application, nullptr);
        level.resize(700, 260);
        level.SetMainArray(array);
        level.SetFrequency(0, view->GetMappingFrequencyMainArraysHigh());
        level.SetFrequency(1, view->GetMappingFrequencyMainArraysLow());
        level.setDiagramBackgroundColor(Qt::white);
        level.setDiagramFrameColor(Qt::black);
        level.setScaleColor(Qt::black);
        level.setPrintMode(true);
        // The aiming view has been updated and printed by now, so its rect is the one of the
        // printed picture.
        level.OnBuddyRectChanged(aiming.GetRect());
        Check(TestSupport::Print(level, QSize(2100, 780), 300), QStringLiteral("level-print"));
        // Checked after the printing, because the curves come into being during it.
        QVERIFY(!level.GetDiagram()->GetData().value(0).isEmpty());

        ArrayViewWidget arrayView(&m_application, nullptr);
        arrayView.resize(360, 500);
        arrayView.SetDiagramBackgroundColor(Qt::white);
        arrayView.SetDiagramFrameColor(Qt::black);
        arrayView.SetScaleColor(Qt::black);
        arrayView.SetShowGrid(false);
        arrayView.Update();
        Check(TestSupport::Print(arrayView, QSize(1080, 1500), 300), QStringLiteral("array-print"));

        SubArrayPolarDiagramWidget subPolar(&m_application, nullptr);
        subPolar.SetSubArray(subArray);
        subPolar.SetBackgroundColor(Qt::white);
        subPolar.SetTextColor(Qt::black);
        subPolar.SetGridColor(Qt::black);
        subPolar.SetPrintMode(true);
        subPolar.Update();
        Check(subPolar.RenderPixmap(900, 900).toImage(), QStringLiteral("subpolar-print"));
        // All eight entries are there right after the rendering, with no turn of the event loop in
        // between.
        QCOMPARE(subPolar.GetPolarData().size(), 8);

        SubArrayTopViewDiagramWidget top(&m_application, SourcesTabSubArray, nullptr);
        top.SetSubArray(subArray);
        top.SetAutoSize(true);
        top.resize(900, 600);
        // As on the screen, the size comes before the layout, here with the 900 x 600 of the
        // picture.
        top.CalculateLayout();
        top.SetBackgroundColor(Qt::white);
        top.SetPenWidth(2);
        top.SetPrintMode(true, nullptr);
        const QImage map = top.RenderPixmap(900, 600).toImage();
        QVERIFY(!top.GetSplData().isEmpty());
        // QImage shares its pixels until one copy is written to, so the scale drawn below goes
        // into this image and leaves the map as it was.
        QImage labelled = map;
        {
            // The block ends the painter before the image is compared; an image should not be read
            // while a painter is still active on it.
            QPainter painter(&labelled);
            top.DrawScaleWithPainter(&painter, QRectF(labelled.rect()));
        }
        Check(labelled, QStringLiteral("subtop-print"));
        QVERIFY2(m_mismatches.isEmpty(), qPrintable(m_mismatches.join(QLatin1Char('\n'))));
    }

    // The map's levels over Arena's listening planes, with the hidden paths
    // tested through the venue's index, are those of the test of every
    // plane, to the last bit; and so over a balcony of 2 000 planes more.
    void mapLevelsAsEveryPlaneTested_data()
    {
        // The number of opaque tiles added above the venue; zero leaves Arena as loaded.
        QTest::addColumn<int>("balconyPlanes");
        QTest::newRow("Arena") << 0;
        QTest::newRow("Arena under 2 000 planes more") << 2000;
    }

    void mapLevelsAsEveryPlaneTested()
    {
        // Samples points on the listening planes, adds the tiles if the row asks for them, and
        // calculates the levels at the points twice: with the venue's index and with a plain test
        // of each opaque plane. The two results must agree exactly.
        QFETCH(int, balconyPlanes);
        Project_Interface* project = m_application.GetProject();
        VenueManager* venue = project->GetVenueManager();
        // The bounds start inverted, so the first corner replaces both. They end as the box around
        // all planes in use, and the tiles are placed by it.
        double low[3] = {1e9, 1e9, 1e9};
        double high[3] = {-1e9, -1e9, -1e9};
        QVector<Point> points;
        for (const QSharedPointer<ListeningPlane>& plane : venue->GetListeningPlanes())
        {
            // A plane that is switched off or has no area contributes neither points nor bounds.
            if (!plane->GetEnabled() || plane->HasNoSize())
                continue;
            const QList<Point> c = plane->GetPoints(/*raised=*/true);
            for (const Point& p : c)
            {
                const double v[3] = {p.x(), p.y(), p.z()};
                for (int axis = 0; axis < 3; ++axis)
                {
                    low[axis] = std::min(low[axis], v[axis]);
                    high[axis] = std::max(high[axis], v[axis]);
                }
            }
            // The map's points over the plane: its raised quad, 12 x 12.
            for (int i = 0; i <= 11; ++i)
                for (int j = 0; j <= 11; ++j)
                {
                    const double u = i / 11.0;
                    const double w = j / 11.0;
                    // Weights the four corners by u and w, and the weights add up to 1. i = 0, j =
                    // 0 gives corner 0, i = 11, j = 0 gives corner 1, and i = 11, j = 11 gives
                    // corner 2. The corners have to come in order around the quad.
                    points.append(c.at(0) * ((1 - u) * (1 - w)) + c.at(1) * (u * (1 - w)) + c.at(2) * (u * w)
                        + c.at(3) * ((1 - u) * w));
                }
        }
        // One plane gives 12 x 12 = 144 points, so this holds as soon as one plane is in use. It
        // also ensures that the bounds hold real coordinates.
        QVERIFY(points.size() > 100);
        QList<RoomObject*> added;
        // Deletes the tiles on each way out. Declared before the index and the plain test, it runs
        // after both of them are gone.
        const auto removeAdded = qScopeGuard([&] { qDeleteAll(added); });
        if (balconyPlanes > 0)
        {
            // Spans the creation of all the tiles and closes with the block, before the
            // transparency is updated and the index is fetched.
            const VenueManager::ChangeScope scope(venue, VenueManager::ChangeScope::WhatChanged);
            const int columns = 50;
            // 2000 tiles in 50 columns make 40 rows. The division drops a remainder, so a new row
            // of the data table needs a multiple of 50, or fewer tiles are made than the check of
            // the opaque planes expects.
            const int rows = balconyPlanes / columns;
            const double dx = (high[0] - low[0]) / columns;
            // The tiles cover the full width of the venue but only the first half of its depth, so
            // points with and without tiles around them are compared.
            const double dy = 0.5 * (high[1] - low[1]) / rows;
            for (int j = 0; j < rows; ++j)
                for (int i = 0; i < columns; ++i)
                {
                    TrapezoidalPlane* tile = venue->CreateTrapezoidalPlane(nullptr);
                    const double x = low[0] + i * dx;
                    const double y = low[1] + j * dy;
                    // Each row lies 0.05 higher than the one before: 1.0 above the lowest corner
                    // in row 0, and 1.0 + 39 * 0.05 = 2.95 above it in row 39.
                    const double z = low[2] + 1.0 + 0.05 * j;
                    tile->SetFrontWidth(dx);
                    tile->SetBackWidth(dx);
                    tile->SetFrontDist(0.0);
                    tile->SetBackDist(dy);
                    // Equal heights at front and back make the tile level. Equal widths and a
                    // depth of dy let the tiles meet edge to edge.
                    tile->SetFrontZ(z);
                    tile->SetBackZ(z);
                    tile->SetOrigin(Point(x, y, 0.0));
                    // Only opaque planes can hide a path, and only these are in the list the plain
                    // test takes.
                    tile->SetTransparent(false);
                    added.append(tile);
                }
        }
        // The transparency is brought up to date and the turn ended before either side looks at
        // the venue, so the index and the plain list both know the tiles.
        venue->UpdateTransparencyMode();
        TestSupport::EndTurn();
        const std::shared_ptr<const HiddenPaths_Interface> index = VenueGeometryQueries::HiddenPaths(project);
        QVERIFY(index);
        // The test of every plane, counting what it hides.
        class EveryPlaneTested final : public HiddenPaths_Interface
        {
        public:
            // Takes the list of opaque planes once, so it must be built after the last change to
            // the venue.
            EveryPlaneTested(const VenueManager* venue)
                : m_venue(venue), m_planes(venue->GetNonTransparentListeningPlanes())
            {
            }
            const void* Venue() const override { return m_venue; }
            bool HidesPath(const Point& listeningPoint, const Point& source) const override
            {
                // Goes through the whole list for each path, which makes it slow with 2000 tiles
                // but independent of the index it is compared with.
                const bool hidden = ListeningPlane::HidesPath(m_planes, listeningPoint, source);
                hiddenPaths.fetch_add(hidden ? 1 : 0);
                return hidden;
            }
            // Mutable because HidesPath() is const, and atomic so that calls from several threads
            // at once lose no count.
            mutable std::atomic<qint64> hiddenPaths{0};

        private:
            const VenueManager* m_venue;
            QList<QSharedPointer<ListeningPlane>> m_planes;
        };
        const auto everyPlane = std::make_shared<EveryPlaneTested>(venue);
        // Both have to name the same venue; otherwise the comparison would be between two
        // different geometries.
        QCOMPARE(everyPlane->Venue(), index->Venue());
        // Calculates the levels at all points with the given test of hidden paths. The other
        // settings are read from the project in the same way for both runs, so a difference can
        // come only from that test.
        const auto levelsWith = [&](std::shared_ptr<const HiddenPaths_Interface> hiddenPaths, double frequency) {
            CalculationAir air = ProjectSettings::AirOf(m_application.GetProject());
            air.hiddenPaths = std::move(hiddenPaths);
            // Puts these settings in force for the calculation below and ends when the levels are
            // returned, so one run does not reach into the next.
            const CalculationAirScope scope(air);
            // Sized beforehand, because the calculation writes through a plain pointer, one level
            // per point.
            QVector<double> levels(points.size());
            m_application.CalculateSplAtPoints(
                points.constData(), points.size(), frequency, /*interferences=*/true, levels.data());
            return levels;
        };
        for (double frequency : {1000.0, -1.0})
        {
            const QVector<double> indexed = levelsWith(index, frequency);
            const QVector<double> plain = levelsWith(everyPlane, frequency);
            // No tolerance is allowed. NaN is not equal to itself, so a point where both sides
            // give NaN is accepted separately.
            for (int i = 0; i < points.size(); ++i)
                QVERIFY2(indexed.at(i) == plain.at(i) || (std::isnan(indexed.at(i)) && std::isnan(plain.at(i))),
                    qPrintable(QStringLiteral("%1 Hz at %2: %3 dB against %4 dB")
                                   .arg(frequency)
                                   .arg(QString::fromLatin1(TestSupport::Text(points.at(i))))
                                   .arg(indexed.at(i))
                                   .arg(plain.at(i))));
        }
        // Paths were hidden where a plane can hide one: the levels show what
        // the planes hide.
        const int opaque = venue->GetNonTransparentListeningPlanes().size();
        // Shows that the added tiles really count as opaque; otherwise the second row would repeat
        // the first.
        QVERIFY(opaque >= balconyPlanes);
        // Without an opaque plane there is nothing to hide. With one, at least one path must have
        // been hidden, or two runs that both ignore the planes would agree just as well.
        QVERIFY2(opaque == 0 || everyPlane->hiddenPaths.load() > 0,
            qPrintable(QStringLiteral("%1 of %2 opaque planes").arg(everyPlane->hiddenPaths.load()).arg(opaque)));
    }

    // An open clears and reads the project's settings and groups while its
    // progress window gives the window turns; a level-over-distance diagram
    // painted in such a turn with its data invalid would start its
    // calculation on the pool, which reads the settings being written.
    // From the reset that begins the read until the open is over, each turn
    // invalidates the diagrams shown before and paints them, and none
    // starts one; once the open is over, they calculate for the project
    // opened. Last of the program: it opens other projects.
    void noLevelCalculationStartsWhileAnOpenReplacesTheProject()
    {
        // Two copies under different names, so the open goes from one project file to another.
        const QString before = TestSupport::CopyOfExampleProject(m_folder, QStringLiteral("before.kvpr"));
        const QString opened = TestSupport::CopyOfExampleProject(m_folder, QStringLiteral("opened.kvpr"));
        QVERIFY(!m_application.LoadProject(before, false).IsError());
        auto* window = qobject_cast<MainWindow*>(m_application.GetMainWindow());
        QVERIFY(window);
        window->resize(1600, 1000);
        window->show();
        // The window belongs to the application, so it is hidden and not deleted, also when a
        // check returns early.
        const auto hideOnAnyExit = qScopeGuard([window] { window->hide(); });
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* pages = window->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        QVERIFY(pages);
        // The level diagrams are looked for on this page, and isVisible() is true for them only
        // while it is the current one.
        pages->setCurrentIndex(ApplicationExtended_Interface::ViewSources);
        SourceGroupsManager* groups = m_application.GetProject()->GetSourceGroupsManager();
        // Guarded pointers, because the open may destroy the diagrams; a destroyed one then reads
        // as null.
        QList<QPointer<LevelOverDistanceViewDiagramWidget>> shown;
        // Selects one main array after the other and lets the window react, until a selection
        // brings up at least one visible level diagram.
        for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(true))
        {
            groups->SetSelectedSources({array});
            QCoreApplication::processEvents();
            for (LevelOverDistanceViewDiagramWidget* diagram :
                window->findChildren<LevelOverDistanceViewDiagramWidget*>())
                if (diagram->isVisible())
                    shown << diagram;
            if (!shown.isEmpty())
                break;
        }
        QVERIFY(!shown.isEmpty());
        TestSupport::EndTurn();
        // The first picture makes the diagrams' contexts.
        (void)window->grab();
        // A calculation still running from the first picture would blur the count that follows.
        for (const QPointer<LevelOverDistanceViewDiagramWidget>& diagram : qAsConst(shown))
            QTRY_VERIFY(!diagram->IsCalculating());
        // What each turn below does starts a calculation while the
        // diagrams are shown.
        const qint64 startsBefore = LevelOverDistanceViewDiagramWidget::TasksStarted();
        for (const QPointer<LevelOverDistanceViewDiagramWidget>& diagram : qAsConst(shown))
        {
            diagram->Invalidate();
            diagram->repaint();
        }
        // The proof that the method works: invalidating and painting starts exactly one
        // calculation per diagram. Without it, zero starts during the open would say nothing.
        QCOMPARE(LevelOverDistanceViewDiagramWidget::TasksStarted() - startsBefore, qint64(shown.size()));
        for (const QPointer<LevelOverDistanceViewDiagramWidget>& diagram : qAsConst(shown))
            QTRY_VERIFY(!diagram->IsCalculating());
        // True from the first announcement of the reset until the application reports it done. It
        // both limits the counting and keeps the passes going.
        bool replacing = false;
        int passes = 0;
        int visiblePasses = 0;
        qint64 startsAtTheReset = 0;
        // Receiver of the queued passes. Qt drops calls still queued for an object when it is
        // destroyed, so none can run later on the locals captured by reference.
        QObject context;
        // A std::function, because the lambda has to name itself to queue its next run.
        std::function<void()> pass;
        pass = [&] {
            // Ends the chain: a pass that was queued before the flag fell does nothing and queues
            // no other.
            if (!replacing)
                return;
            for (const QPointer<LevelOverDistanceViewDiagramWidget>& diagram : qAsConst(shown))
            {
                if (!diagram)
                    continue;
                ++passes;
                visiblePasses += diagram->isVisible() ? 1 : 0;
                diagram->Invalidate();
                diagram->repaint();
            }
            // Queues the next pass instead of looping, so control returns to the open and there is
            // one pass in each turn it gives.
            QMetaObject::invokeMethod(&context, pass, Qt::QueuedConnection);
        };
        const QMetaObject::Connection watch = connect(&m_application, &Application::AboutToReset, this, [&] {
            // A further announcement during the same open must neither move the starting count nor
            // begin a second chain.
            if (replacing)
                return;
            replacing = true;
            startsAtTheReset = LevelOverDistanceViewDiagramWidget::TasksStarted();
            QMetaObject::invokeMethod(&context, pass, Qt::QueuedConnection);
        });
        const auto unwatch = qScopeGuard([watch] { disconnect(watch); });
        // The read is over when the application reports the reset.
        qint64 startsInTheReplacement = -1;
        const QMetaObject::Connection read = connect(&m_application, &Application::ApplicationReset, this, [&] {
            if (!replacing)
                return;
            replacing = false;
            // Taken at once in the handler, before the diagrams may calculate for the opened
            // project.
            startsInTheReplacement = LevelOverDistanceViewDiagramWidget::TasksStarted() - startsAtTheReset;
        });
        const auto unwatchRead = qScopeGuard([read] { disconnect(read); });
        m_application.SetChanged(false);
        const Trevalo::ReturnData result = m_application.LoadProject(opened, false);
        // Stops the passes also when the open ended without reporting a reset, for example with an
        // error.
        replacing = false;
        QVERIFY2(!result.IsError(), qPrintable(result.message));
        // The progress window's event processing ran and painted the
        // diagrams: nothing of a calculation reads the settings while they
        // are written.
        QVERIFY(passes > 0);
        QCOMPARE(startsInTheReplacement, qint64(0));
        // Afterwards the shown page calculates for the project opened.
        TestSupport::EndTurn();
        for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(true))
        {
            // A selection brings the level diagrams back to the page; the first array is enough.
            groups->SetSelectedSources({array});
            break;
        }
        QCoreApplication::processEvents();
        (void)window->grab();
        // No start was counted during the replacement, so any rise above the count at the reset
        // comes from after it.
        QTRY_VERIFY(LevelOverDistanceViewDiagramWidget::TasksStarted() > startsAtTheReset);
        // The reset hid them with the groups it cleared.
        QCOMPARE(visiblePasses, 0);
        // Leaves the application without a project and without the changed mark at the end of the
        // run.
        m_application.CloseProject();
        m_application.SetChanged(false);
    }
};

int main(int argc, char** argv)
{
    // The runner creates the test object with the application it sets up. The plugin folder comes
    // from the build as a macro.
    return TestSupport::RunWithApplication<TestDiagramsArena>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_diagramsarena.moc"
