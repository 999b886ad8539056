/*
 * Puts the same questions to three implementations of one interface and compares each answer with
 * the value in a table row. The data slots list their cases once, and AddAnswererRows turns each
 * case into three rows, one per answerer. The test slots first write the row's state into the
 * program's project, then ask through AnswererFor, which hands that same project to the builder or
 * the fake. Because the rows share one project, cleanup has to put back what a row changed before
 * the next one runs.
 */
#include "ApplicationTestMain.h"

#include "../support/FakeApplication.h"
#include "../support/PointComparison.h"
#include "tools/ExampleProjectBuilder/BatchServices.h"
#include "Acoustics/Controller/AirAbsorption.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/Data/WorldBounds.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QtTest>

#include <functional>
#include <memory>

// The model asks the application about the venue and the air through its
// interface.
// The program, the builder of the example projects and the tests' fake
// each answer it; all three must answer alike on one project, or the
// model's tests and the shipped examples run on answers the program never
// gives.
class TestModelQueries : public QObject
{
    Q_OBJECT

public:
    // Keeps a reference, so the application must outlive the test object.
    explicit TestModelQueries(Application& application) : m_application(application) {}

private:
    // Travels through the data tables as a plain int and is cast back in the test slots, so the
    // enum needs no meta type of its own.
    enum class Answerer
    {
        Program,
        Builder,
        Fake,
    };

    // The answerer of a row, on the program's own project.
    ApplicationExtended_Interface& AnswererFor(Answerer answerer)
    {
        // The builder and the fake receive the project that Views, Venue and Settings change, so a
        // row's state reaches whichever one answers. The returned reference to either stays valid
        // until cleanup, or until the next call for the same answerer, which replaces the object.
        Project_Interface* project = m_application.GetProject();
        switch (answerer)
        {
        case Answerer::Builder:
            m_builder = std::make_unique<BatchServices>();
            m_builder->SetProject(project);
            return *m_builder;
        case Answerer::Fake:
            m_fake = std::make_unique<TestSupport::FakeApplication>();
            m_fake->SetProject(project);
            return *m_fake;
        // Leaves the switch for the return below: the program already holds the project, so
        // nothing is built.
        case Answerer::Program:
            break;
        }
        return m_application;
    }

    // Calls values three times before it returns, which is why the callers' lambdas may capture
    // their loop row by reference.
    static void AddAnswererRows(const char* what, const std::function<void(QTestData&)>& values)
    {
        const std::pair<Answerer, const char*> answerers[] = {
            {Answerer::Program, "program"}, {Answerer::Builder, "builder"}, {Answerer::Fake, "fake"}};
        for (const auto& [answerer, name] : answerers)
        {
            // The answerer is streamed first, so a data slot must declare its int column first and
            // the other columns in the order its lambda streams them. The row name reads like
            // "builder: inside stays", so a failure shows who gave the answer.
            QTestData& row = QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(name, what))) << int(answerer);
            values(row);
        }
    }

    ViewManager* Views() const { return m_application.GetProject()->GetViewManager(); }
    VenueManager* Venue() const { return m_application.GetProject()->GetVenueManager(); }
    ProjectSettings* Settings() const
    {
        return m_application.GetProject()->GetProjectServiceProvider()->GetProjectSettings().data();
    }

    // 293.15 K is 20 degrees C. This pair is the state cleanup returns to, and two of the air rows
    // build on it.
    static constexpr double StandardKelvin = 293.15;
    static constexpr double StandardHumidity = 50.0;

    Application& m_application;
    // Members rather than locals, because AnswererFor returns a reference to the object they own.
    // A row fills at most one of the two.
    std::unique_ptr<BatchServices> m_builder;
    std::unique_ptr<TestSupport::FakeApplication> m_fake;

private slots:
    // QtTest runs this after each data row, a failed one included, so a moved origin, a plane or a
    // changed temperature does not leak into the next row.
    void cleanup()
    {
        // The origin goes back before the test point is set below, so that point is clipped
        // against the unshifted space.
        Views()->SetVenueOrigin(Point());
        Venue()->Clear();
        Settings()->SetTemperature(StandardKelvin);
        Settings()->SetHumidity(StandardHumidity);
        m_application.SetArrivalTimesTestPoint(Point());
        // Comes after the setters, so that a changed mark left by one of them is cleared as well.
        m_application.SetChanged(false);
        m_builder.reset();
        m_fake.reset();
    }

    void clipPointToBounds_data()
    {
        QTest::addColumn<int>("answerer");
        QTest::addColumn<Point>("venueOrigin");
        QTest::addColumn<Point>("point");
        QTest::addColumn<double>("margin");
        QTest::addColumn<Point>("clipped");
        using namespace WorldBounds;
        const Point none;
        // The venue's origin moved: the modelling space, which lies around
        // the world's origin, lies shifted back in venue coordinates.
        const Point moved(100.0, -200.0, 10.0);
        // The moved rows expect each bound less the origin. In x the upper bound is 1800 - 100 =
        // 1700, in y the lower one is -1800 + 200 = -1600, and in z the space runs from -50 - 10 =
        // -60 to 150 - 10 = 140. A margin then narrows the result further: 1700 - 5 = 1695.
        const struct
        {
            const char* what;
            Point origin;
            Point point;
            double margin;
            Point clipped;
        } rows[] = {
            {"inside stays", none, Point(10, 20, 3), 0.0, Point(10, 20, 3)},
            {"outside is clamped", none, Point(2000, -1900, 200), 0.0,
                Point(WorldHalfWidth, -WorldHalfWidth, WorldTop)},
            {"on the bound stays", none, Point(WorldHalfWidth, -WorldHalfWidth, WorldBottom), 0.0,
                Point(WorldHalfWidth, -WorldHalfWidth, WorldBottom)},
            {"a margin keeps off the bound", none, Point(2000, 0, 0), 5.0, Point(WorldHalfWidth - 5, 0, 0)},
            {"moved origin: inside stays", moved, Point(-1850, 1900, -55), 0.0, Point(-1850, 1900, -55)},
            {"moved origin: outside the shifted space is clamped", moved, Point(1750, -1700, 145), 0.0,
                Point(1700, -1600, 140)},
            {"moved origin: on the shifted bound stays", moved, Point(1700, 2000, -60), 0.0, Point(1700, 2000, -60)},
            {"moved origin: a margin keeps off the shifted bound", moved, Point(1750, 0, 0), 5.0, Point(1695, 0, 0)},
        };
        for (const auto& row : rows)
            AddAnswererRows(
                row.what, [&row](QTestData& data) { data << row.origin << row.point << row.margin << row.clipped; });
    }

    void clipPointToBounds()
    {
        QFETCH(int, answerer);
        QFETCH(Point, venueOrigin);
        QFETCH(Point, point);
        QFETCH(double, margin);
        QFETCH(Point, clipped);
        // Must come before the question. With the origin unmoved, the point (1750, -1700, 145)
        // would lie inside the space and come back unclipped.
        Views()->SetVenueOrigin(venueOrigin);
        const Point answer = AnswererFor(Answerer(answerer)).ClipPointToBounds(point, margin);
        QVERIFY2(TestSupport::IsClose(answer, clipped), TestSupport::Text(answer).constData());
    }

    // The air follows the project's temperature and humidity, as the
    // source points' sums take it.
    void airAbsorption_data()
    {
        QTest::addColumn<int>("answerer");
        QTest::addColumn<double>("kelvin");
        QTest::addColumn<double>("humidity");
        QTest::addColumn<double>("frequency");
        // The first row would also pass for an answerer with fixed standard air; the others would
        // not. The last keeps the standard temperature, so it catches an answer that ignores the
        // humidity.
        const struct
        {
            const char* what;
            double kelvin;
            double humidity;
            double frequency;
        } rows[] = {
            {"standard air, 4 kHz", StandardKelvin, StandardHumidity, 4000.0},
            {"warm and dry, 8 kHz", 308.15, 15.0, 8000.0},
            {"cold and humid, 2 kHz", 268.15, 90.0, 2000.0},
            {"humidity alone moved, 16 kHz", StandardKelvin, 20.0, 16000.0},
        };
        for (const auto& row : rows)
            AddAnswererRows(row.what, [&row](QTestData& data) { data << row.kelvin << row.humidity << row.frequency; });
    }

    void airAbsorption()
    {
        QFETCH(int, answerer);
        QFETCH(double, kelvin);
        QFETCH(double, humidity);
        QFETCH(double, frequency);
        Settings()->SetTemperature(kelvin);
        Settings()->SetHumidity(humidity);
        // The expected value comes from the coefficient function itself, so this checks which
        // frequency, temperature and humidity an answerer uses, not the formula. QCOMPARE compares
        // doubles with a small relative tolerance.
        QCOMPARE(AnswererFor(Answerer(answerer)).CalculateAirAbsorption(frequency),
            AirAbsorption::CachedCoefficient(frequency, kelvin, humidity));
    }

    // Setting the arrival-times test point clips it to the bounds, keeps it
    // for a move below a millimetre and tells each move once.
    void arrivalTimesTestPoint_data()
    {
        QTest::addColumn<int>("answerer");
        QTest::addColumn<Point>("venueOrigin");
        QTest::addColumn<Point>("start");
        QTest::addColumn<Point>("asked");
        QTest::addColumn<Point>("stored");
        QTest::addColumn<int>("told");
        using namespace WorldBounds;
        const Point none;
        const Point moved(100.0, -200.0, 10.0);
        const Point corner(WorldHalfWidth, -WorldHalfWidth, WorldTop);
        // Each start must lie within the bounds of its row, since the test expects it to be stored
        // unclipped. In the last row (2500, -1800, 150) clips to (1800, -1800, 150), which is the
        // start, so the comparison with the old point has to follow the clipping. The row before
        // it moves by 0.0005, half a millimetre.
        const struct
        {
            const char* what;
            Point origin;
            Point start;
            Point asked;
            Point stored;
            int told;
        } rows[] = {
            {"inside is stored", none, Point(1, 1, 1), Point(10, 20, 3), Point(10, 20, 3), 1},
            {"outside is clipped", none, Point(1, 1, 1), Point(2000, -1900, 200), corner, 1},
            {"moved origin: outside the shifted space is clipped", moved, Point(1, 1, 1), Point(1750, -1700, 145),
                Point(1700, -1600, 140), 1},
            {"a move below a millimetre keeps the point", none, Point(10, 20, 3), Point(10.0005, 20, 3),
                Point(10, 20, 3), 0},
            {"outside, clipped onto the point: nothing moves", none, corner, Point(2500, -1800, 150), corner, 0},
        };
        for (const auto& row : rows)
            AddAnswererRows(row.what,
                [&row](QTestData& data) { data << row.origin << row.start << row.asked << row.stored << row.told; });
    }

    void arrivalTimesTestPoint()
    {
        QFETCH(int, answerer);
        QFETCH(Point, venueOrigin);
        QFETCH(Point, start);
        QFETCH(Point, asked);
        QFETCH(Point, stored);
        QFETCH(int, told);
        Views()->SetVenueOrigin(venueOrigin);
        // Fetched once and kept for the whole row: a second call would build a new builder or
        // fake, and the spy and the start point would belong to the old one.
        ApplicationExtended_Interface& application = AnswererFor(Answerer(answerer));
        application.SetArrivalTimesTestPoint(start);
        QVERIFY(TestSupport::IsClose(application.GetArrivalTimesTestPoint(), start));
        // Attached after the start point is set, so the signal for that first move is not counted
        // in told.
        QSignalSpy changes(application.GetSignals(), &ApplicationSignals::ArrivalTimesTestpointChanged);
        application.SetArrivalTimesTestPoint(asked);
        const Point answer = application.GetArrivalTimesTestPoint();
        QVERIFY2(TestSupport::IsClose(answer, stored), TestSupport::Text(answer).constData());
        QCOMPARE(changes.size(), told);
    }

    void isHidden_data()
    {
        QTest::addColumn<int>("answerer");
        QTest::addColumn<bool>("withPlane");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<Point>("listener");
        QTest::addColumn<bool>("hidden");
        // A plane over x and y in -5 .. 5 at z = 5; the source stands at
        // (0, 0, 10).
        const struct
        {
            const char* what;
            bool withPlane;
            bool transparent;
            Point listener;
            bool hidden;
        } rows[] = {
            {"a plane between hides", true, false, Point(0, 0, 0), true},
            {"a path beside the plane is free", true, false, Point(20, 0, 0), false},
            {"a transparent plane hides nothing", true, true, Point(0, 0, 0), false},
            {"no plane hides nothing", false, false, Point(0, 0, 0), false},
        };
        for (const auto& row : rows)
            AddAnswererRows(row.what,
                [&row](QTestData& data) { data << row.withPlane << row.transparent << row.listener << row.hidden; });
    }

    void isHidden()
    {
        QFETCH(int, answerer);
        QFETCH(bool, withPlane);
        QFETCH(bool, transparent);
        QFETCH(Point, listener);
        QFETCH(bool, hidden);
        // Without a plane the row's transparent value is not used.
        if (withPlane)
        {
            TrapezoidalPlane* plane = Venue()->CreateTrapezoidalPlane(nullptr);
            // The corners run in order around the outline; swapping two neighbours would make the
            // edges cross.
            plane->SetPoints({Point(-5, 5, 5), Point(5, 5, 5), Point(5, -5, 5), Point(-5, -5, 5)});
            plane->SetTransparent(transparent);
        }
        QCOMPARE(AnswererFor(Answerer(answerer)).IsHidden(listener, Point(0, 0, 10)), hidden);
    }
};

int main(int argc, char** argv)
{
    // The test class has no default constructor, so the stock QtTest main macros cannot create it;
    // this helper supplies the application it needs.
    return TestSupport::RunWithNonInteractiveApplication<TestModelQueries>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_modelqueries.moc"
