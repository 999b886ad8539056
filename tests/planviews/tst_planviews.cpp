// The plan views of the alignment and sources pages, the SUB-array plan
// view frame and the two alignment diagrams on the program's own
// application object: first on an empty project, then on the example
// project "Arena" (a paired main array, a SUB array and front fills).
// The pictures stay in pictures/planviews of the build to look at.

#include "../application/ApplicationTestMain.h"
#include "../application/ExampleProjectCopies.h"
#include "../diagrams/DiagramPictures.h"
#include "../support/ArraysSettled.h"
#include "../support/RenderChecker.h"
#include "../support/ReviewPictures.h"
#include "../support/WindowSystem.h"
#include "Acoustics/UI/ArrivalTimesViewDiagramWidget.h"
#include "Acoustics/UI/ArrivalTimesViewWidget.h"
#include "Acoustics/UI/SubArrayPhaseResponseDiagramWidget.h"
#include "Acoustics/UI/SubArrayPhaseResponseWidget.h"
#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Project/Data/ProjectSettings.h"
#include "Project/Data/TrevaloProject.h"
#include "SharedViews/UI/C3dPlotMappingViewWidget.h"
#include "SharedViews/UI/TopViewDiagramWidget.h"
#include "SharedViews/UI/TopViewWidget.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupAcoustics.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SourceGroupLayout.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/C3dPlotPointSourceGroupViewDiagramWidget.h"
#include "SourceGroups/UI/C3dPlotPointSourceGroupViewWidget.h"
#include "SourceGroups/UI/C3dVenueViewWidget.h"
#include "SourceGroups/UI/SubArrayTopViewDiagramWidget.h"
#include "SourceGroups/UI/SubArrayTopViewWidget.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/Data/CalculationPool.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace
{
// Qt reports wheel turns in eighths of a degree, so 120 is one 15 degree notch of an ordinary
// mouse wheel.
constexpr double wheelNotch = 120.0;

// A picture to look at, not compared.
QString Picture(const QString& name)
{
    // The suffix is added here, so callers pass the bare picture name. Rows of one test that save
    // under the same name overwrite each other's file.
    return TestSupport::ReviewPicture(name + QStringLiteral(".png"), QStringLiteral("planviews"));
}

// Antialiased text and lines may differ a little between renderers.
QString Mismatch(const QImage& image, const QString& name)
{
    constexpr int channelTolerance = 24;
    // Integer division allows 0.2 % of the pixels to differ: a 640 by 420 picture gives 268800 /
    // 500 = 537 pixels, and a picture of fewer than 500 pixels allows none. The limit grows with
    // the area, so a small wrong detail in a large picture can stay under it.
    const int allowedPixels = image.width() * image.height() / 500;
    // The directories are compile definitions joined to the literals by the preprocessor, so they
    // must be string literals themselves. Callers take an empty result as a match and any other
    // text as the message to report.
    return TestSupport::CheckRendering(image, QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/control"),
        QStringLiteral(TREVALO_TEST_BINARY_DIR "/render-report"), name, channelTolerance, allowedPixels);
}

// A blank page whose resolution stands in for a printer's. QImage keeps dots per metre, so 300 dpi
// becomes 300 / 0.0254 = 11811 after rounding. A painter on the page takes its resolution from
// these two values, which is why fonts given in points, and pens derived from the dpi, come out in
// print size. They must be set before the painter opens.
QImage Page(const QSize& size, int dpi, const QColor& fill)
{
    QImage page(size, QImage::Format_ARGB32);
    page.fill(fill);
    page.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    page.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    return page;
}

// The bounding box of the pixels of one colour.
QRect BoxOf(const QImage& image, const QColor& color)
{
    // The box starts as a null rectangle, and uniting a null rectangle with a pixel gives that
    // pixel, so no start value is needed. An image without the colour returns the null rectangle.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            // The match is exact and takes no account of the colour's alpha, as QColor::rgb()
            // reports an opaque value. Antialiased blends at an edge do not count, but one stray
            // pixel of the colour anywhere widens the box, so callers choose a colour that the
            // rest of the picture does not use.
            if (image.pixelColor(x, y).rgb() == color.rgb())
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The wheel is turned at the widget's centre, with no buttons, keys or scroll phase. Because
// sendEvent delivers at once, the caller can read the resulting region on the next line without
// running the event loop, and the widget need not be shown.
void SendWheel(QWidget* widget, int delta)
{
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(centre, widget->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& position, Qt::KeyboardModifiers keys)
{
    // Qt tells the button that caused an event from the buttons held after it. A press carries the
    // left button in both, a move has no causing button but the left one held, and a release names
    // the left button with none held. A handler that looks at either value sees what a real drag
    // gives it.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(position), QPointF(widget->mapToGlobal(position)), button, held, keys);
    QApplication::sendEvent(widget, &event);
}

// Brings an angle into the range above -180 up to and including 180. fmod keeps the sign of its
// argument, so one correction in either direction is enough: 190 becomes -170, and -540 leaves
// -180, which becomes 180.
double WrappedDegrees(double degrees)
{
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped > 180.0)
        wrapped -= 360.0;
    if (wrapped <= -180.0)
        wrapped += 360.0;
    return wrapped;
}
} // namespace

// The tests share one application, its project, its preferences and its view records, and Qt Test
// runs the slots in the order they are declared. The fits of the empty project therefore stand
// before the first test that calls LoadArena, after which the example stays open. A test that
// moves a cabinet, tilts an array or switches to night has to put it back, or later tests and
// their control images see the change.
class TestPlanViews : public QObject
{
    Q_OBJECT

public:
    explicit TestPlanViews(Application& application) : m_application(application) {}

private:
    // Held by reference and owned by the caller, so the application must outlive the test object.
    Application& m_application;
    // Holds the project copies that the tests open. QTemporaryDir deletes the folder with the test
    // object, so the copies stay on disk for as long as the tests run.
    QTemporaryDir m_folder;

    // The managers are looked up through the project at every call and not kept, so a helper used
    // after a load works on what the project hands out then.
    SourceGroupsManager* Groups() const { return m_application.GetProject()->GetSourceGroupsManager(); }
    ViewManager* Views() const { return m_application.GetProject()->GetViewManager(); }
    double SpeedOfSound() const
    {
        return m_application.GetProject()->GetProjectServiceProvider()->GetProjectSettings()->GetSpeedOfSound();
    }

    // Opens the example once. The empty project has no SUB array, so the presence of one serves as
    // the mark that the example is already open, and a second call returns without reading. Tests
    // that need it call this themselves, which also lets one of them run on its own.
    void LoadArena()
    {
        if (!Groups()->GetSubArrays(true).isEmpty())
            return;
        const QString path = TestSupport::CopyOfExampleProject(m_folder, QStringLiteral("Arena.kvpr"));
        m_application.SetChanged(false);
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        // The tests take first() from each of these lists, which requires a list that is not
        // empty.
        QVERIFY(!Groups()->GetMainArrays(true).isEmpty());
        QVERIFY(!Groups()->GetSubArrays(true).isEmpty());
        QVERIFY(!Groups()->GetPointSourceGroups(true).isEmpty());
    }

    // The arrival times from the geometry: per cabinet list, the three
    // earliest 0.1 ms steps of its unmuted source points.
    QList<double> ReferenceTimes(const QList<QSharedPointer<Loudspeaker>>& cabinets, const Point& testPoint) const
    {
        // The steps are collected without duplicates before the list is cut, so the result is up
        // to three different times, ascending. Two points that arrive within the same 0.1 ms count
        // as one step. A list whose cabinets are null or muted gives no times.
        QList<double> times;
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        {
            if (!cabinet || cabinet->GetMute())
                continue;
            for (const SourcePoint* source : cabinet->GetSourcePoints())
            {
                const double seconds = (testPoint - source->GetCenter()).Length() / SpeedOfSound() + source->GetDelay();
                // Seconds times 10000 counts tenths of a millisecond, trunc drops the rest, and
                // the division by 10 gives milliseconds: 17.5 m at 343 m/s is 0.05102 s, so 510.2
                // becomes 510 and then 51.0 ms. Truncating first also makes equal steps equal
                // doubles, which the search for duplicates relies on.
                const double time = std::trunc(seconds * 10000.0) / 10.0;
                if (!times.contains(time))
                    times.append(time);
            }
        }
        std::sort(times.begin(), times.end());
        // mid() returns what there is when fewer than three steps were found.
        return times.mid(0, 3);
    }

    // The summed magnitudes at each arrival time, each source point
    // evaluated on its own as the diagram's test signal asks (2 kHz for
    // main-array and top cabinets, 160 Hz for the others).
    QMap<double, double> ReferenceLevels(
        const QList<QSharedPointer<Loudspeaker>>& cabinets, const Point& testPoint) const
    {
        // Turns the signal level from decibels into a linear amplitude: 0 dB gives 1 and 20 dB
        // gives 10.
        const double amplitude = std::pow(10.0, Views()->GetSignalLevel() / 20.0);
        // A missing key starts at 0.0 in a QMap, so the += below needs no first case. The map
        // keeps every arrival step, not just the three earliest; the comparison looks up the ones
        // the diagram shows.
        QMap<double, double> levels;
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        {
            if (!cabinet || cabinet->GetMute())
                continue;
            const bool top = cabinet->IsDescriptorTypeOf(Trevalo::DescriptorMainArray | Trevalo::DescriptorTop);
            const double frequency = top ? 2000.0 : 160.0;
            for (const SourcePoint* source : cabinet->GetSourcePoints())
            {
                // This must remain the same expression as in ReferenceTimes. The keys are doubles,
                // and a different order of operations could move a point across a 0.1 ms boundary
                // and so to another key.
                const double seconds = (testPoint - source->GetCenter()).Length() / SpeedOfSound() + source->GetDelay();
                // abs() is taken per source point before adding, so the sum is one of magnitudes:
                // two points of equal strength in opposite phase give double the value, not zero.
                levels[std::trunc(seconds * 10000.0) / 10.0] +=
                    source->CalculateSpl(testPoint, frequency, amplitude, 0.0, -1, false, true, true).abs();
            }
        }
        return levels;
    }

    // Whether every symmetric point-source group's twins mirror their
    // cabinets: a group follows a moved cabinet with its twin a little
    // later (SymmetryDelayMs), and each view then lays out again.
    bool TwinsFollowed() const
    {
        for (const QSharedPointer<PointSourceGroup>& group : Groups()->GetPointSourceGroups(true))
        {
            if (!group->IsSymmetric())
                continue;
            const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetLoudspeakers();
            const int n = cabinets.size();
            // A symmetric group lists its cabinets so that the first is the twin of the last, the
            // second of the last but one, and so on. With n = 5 the pairs are 0 and 4, and 1 and
            // 3; the middle cabinet has no twin and is not compared.
            for (int i = 0; i < n / 2; ++i)
            {
                const Point mirrored =
                    SourceGroupLayout::Mirror(cabinets.at(i)->GetMountingPoint(), group->GetCentreLineY());
                // The tolerance of a thousandth of a millimetre absorbs the rounding of the
                // mirroring. One pair out of place is enough to answer false; a project without
                // symmetric groups answers true.
                if ((cabinets.at(n - 1 - i)->GetMountingPoint() - mirrored).Length() > 1e-6)
                    return false;
            }
        }
        return true;
    }

    // Empty when two grid labels of the view's type, at the step the view
    // chose, lie apart in the diagram's size, in the font the view draws
    // them with at that width; else how far apart they lie.
    QString LabelsApart(ViewPropertiesType type, const QWidget* diagram) const
    {
        // The region and both steps come from the shared record of the view type, while the size
        // comes from the diagram. The view under test must therefore have been the last of its
        // type to lay out, or the check mixes the values of two views.
        const QRectF rect = Views()->GetDisplayRect(type);
        // Makes sure that the far cabinet is inside the fit, since a small region would meet the
        // label check without testing anything. The condition is written as a negation so that a
        // region of NaN is reported too.
        if (!(rect.width() > 1800.0 || rect.height() > 1800.0))
            return QStringLiteral("the fit %1 m by %2 m misses the far cabinet").arg(rect.width()).arg(rect.height());
        // The smaller ratio is the scale at which the whole region fits. A region of 3600 m by
        // 3600 m in 560 by 300 pixels gives 0.156 and 0.083, so 0.083 pixels per metre count and a
        // step of 1000 m is about 83 pixels.
        const double pixelsPerMetre = std::min(diagram->width() / rect.width(), diagram->height() / rect.height());
        const QFontMetrics metrics(
            QFont(QStringLiteral("Arial"), TopViewDiagramWidget::GridLabelFontSize(diagram->width())), diagram);
        // Measures the widest label of an axis. Starting at the multiple of the step nearest to
        // zero from the lower edge keeps a negative start inside the region: from -1850 with a
        // step of 500 the first label is -1500. The upper edge itself gets no label. The suffix is
        // added at zero, since it can make that short label the widest.
        const auto widest = [&metrics](double from, double to, double step) {
            int pixels = 0;
            for (double at = std::trunc(from / step) * step; at < to; at += step)
                pixels = std::max(pixels,
                    metrics.horizontalAdvance(
                        StringHelpers::FormatMeasuringValueWithUnit(at, Units::Length, Units::Metric, 0, false)
                        + (at == 0.0 ? QStringLiteral(" (X)") : QString())));
            return pixels;
        };
        const double stepX = Views()->GetScaleX(type);
        const double stepY = Views()->GetScaleY(type);
        // The distance between two neighbouring labels must exceed the widest one, so labels that
        // just touch are reported as well. The message carries the figures needed to see by how
        // much the step is too small.
        if (!(stepX * pixelsPerMetre > widest(rect.left(), rect.right(), stepX)))
            return QStringLiteral("x labels %1 px apart, %2 px wide at %3 px")
                .arg(stepX * pixelsPerMetre)
                .arg(widest(rect.left(), rect.right(), stepX))
                .arg(diagram->width());
        // The Y labels are held to their width too, not to their line height, which is the
        // stricter demand for text wider than it is high.
        if (!(stepY * pixelsPerMetre > widest(rect.top(), rect.bottom(), stepY)))
            return QStringLiteral("y labels %1 px apart, %2 px wide at %3 px")
                .arg(stepY * pixelsPerMetre)
                .arg(widest(rect.top(), rect.bottom(), stepY))
                .arg(diagram->width());
        return QString();
    }

private slots:
    // Runs before every other slot, and when it fails Qt Test runs none of them. The example
    // projects are looked for first, so that missing files show up here and not as failures
    // halfway through. Day mode is the state that the tests start from and return to.
    void initTestCase()
    {
        QVERIFY(!TestSupport::FirstExampleProject().isEmpty());
        m_application.GetPreferences()->SetDayMode(true);
        m_application.SetChanged(false);
        QVERIFY(!m_application.NewProject().IsError());
        // The fits below count on a project without cabinets, so more than one source group here
        // means that the new project is not as empty as they need.
        QVERIFY(Groups()->GetSourceGroups(true, true, true, true).size() <= 1);
    }

    // Without planes and cabinets the view fits 20 m by 20 m around the
    // origin, stretched to the widget; the step follows the larger side.
    void fitEmptyProject_data()
    {
        // The height of 20 m is kept and the width follows the widget's aspect: 800 by 400 gives
        // 20 * 2 = 40 m, from -20 to 20, and 1200 by 400 gives 60 m. The step is still 5 m at a
        // larger side of 40 m and has become 10 m at 60 m.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRectF>("region");
        QTest::addColumn<double>("step");
        QTest::newRow("square widget") << QSize(400, 400) << QRectF(-10, -10, 20, 20) << 5.0;
        QTest::newRow("twice as wide") << QSize(800, 400) << QRectF(-20, -10, 40, 20) << 5.0;
        QTest::newRow("three times as wide") << QSize(1200, 400) << QRectF(-30, -10, 60, 20) << 10.0;
    }

    void fitEmptyProject()
    {
        QFETCH(QSize, size);
        QFETCH(QRectF, region);
        QFETCH(double, step);
        QWidget host;
        TopViewWidget frame(&m_application, Alignment, &host);
        host.resize(size);
        frame.resize(size);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The update lays out before it returns, so the region can be compared straight away. On
        // screen the fit has to end up in two places, the view record that other views of this
        // type share and the diagram's own layout, and both are compared.
        frame.Update();
        QCOMPARE(Views()->GetDisplayRect(Alignment), region);
        QCOMPARE(frame.GetDiagram()->GetLayoutRect(), region);
        QCOMPARE(Views()->GetScaleX(Alignment), step);
        QCOMPARE(Views()->GetScaleY(Alignment), step);
    }

    // In print mode the fit leaves the screen views' region alone.
    void printLayoutKeepsScreenRegion()
    {
        QWidget host;
        host.resize(800, 400);
        TopViewWidget frame(&m_application, Alignment, &host);
        frame.resize(400, 400);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        frame.Update();
        // A region that no fit would give, a square of 5 m off the centre, so that a write to the
        // shared record during the print layout would show.
        const QRectF panned(-3, -4, 5, 5);
        Views()->SetDisplayRect(Alignment, panned);
        frame.SetPrintMode(true, nullptr);
        // The resize makes the diagram lay out again, now in print mode. The new fit must show in
        // the diagram's own layout rectangle, 40 m by 20 m for the 2 to 1 shape, while the record
        // keeps the panned region.
        frame.resize(800, 400);
        QTRY_COMPARE(frame.GetDiagram()->width(), 800);
        QCOMPARE(Views()->GetDisplayRect(Alignment), panned);
        QCOMPARE(frame.GetDiagram()->GetLayoutRect(), QRectF(-20, -10, 40, 20));
    }

    // A printout's frame, set up as the sources page does (geometry before
    // print mode), leaves the screen views' region and grid step alone.
    void printFrameLeavesScreenView()
    {
        LoadArena();
        const QRectF panned(-3, -4, 5, 5);
        Views()->SetDisplayRect(SourcesTabMainArrays, panned);
        Views()->SetScaleX(SourcesTabMainArrays, 0.5);
        Views()->SetScaleY(SourcesTabMainArrays, 0.5);
        TopViewWidget print(&m_application, SourcesTabMainArrays, nullptr);
        // The order of these two calls is what the test is about: the geometry is set while the
        // frame is not yet in print mode, and even a layout caused by that must not reach the
        // shared record.
        print.SetGeometry(QRect(0, 0, 600, 300));
        print.SetPrintMode(true, nullptr);
        print.Update();
        QImage page = Page(QSize(800, 500), 300, Qt::white);
        QPainter painter(&page);
        print.render(&painter, QRectF(0, 0, 800, 500));
        painter.end();
        QCOMPARE(Views()->GetDisplayRect(SourcesTabMainArrays), panned);
        QCOMPARE(Views()->GetScaleX(SourcesTabMainArrays), 0.5);
        QCOMPARE(Views()->GetScaleY(SourcesTabMainArrays), 0.5);
        // Without these two checks the test would also succeed if the print frame had not laid out
        // at all. A step above 0.5 and a width above 20 m show that it made a fit of its own.
        QVERIFY(print.GetDiagram()->GetLayoutStep() > 0.5);
        QVERIFY(print.GetDiagram()->GetLayoutRect().width() > 20.0);
    }

    void gridLabels_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QStringList>("texts");
        // From -10 to 10 m in steps of 5 m there are four labels per axis, as the upper edge gets
        // none. The comparison is of whole lists, so the X labels must come before the Y labels
        // and each axis must run upwards.
        const QStringList x{"-10m", "-5m", "0m (X)", "5m"};
        const QStringList y{"-10m", "-5m", "0m (Y)", "5m"};
        QTest::newRow("top: both axes, suffix only at 0") << int(ApplicationExtended_Interface::Top) << x + y;
        QTest::newRow("end: no X labels") << int(ApplicationExtended_Interface::End) << y;
        QTest::newRow("side: no Y labels") << int(ApplicationExtended_Interface::Side) << x;
    }

    void gridLabels()
    {
        QFETCH(int, direction);
        QFETCH(QStringList, texts);
        QStringList found;
        for (const TopViewDiagramWidget::GridLabel& label : TopViewDiagramWidget::GridLabels(QRectF(-10, -10, 20, 20),
                 5.0, 5.0, ApplicationExtended_Interface::ViewDirection(direction), Units::Metric))
            found << label.text;
        QCOMPARE(found, texts);
    }

    void labelFontSize_data()
    {
        QTest::addColumn<int>("viewportWidth");
        QTest::addColumn<int>("points");
        // Up to 2000 pixels the size is a fixed 8 points, and one pixel more jumps to 12. The two
        // larger rows agree with 12 points per 2000 pixels: 2001 gives 12.006, cut to 12, and 3000
        // gives 18.
        QTest::newRow("2000 px: 8 pt") << 2000 << 8;
        QTest::newRow("2001 px: 12 pt") << 2001 << 12;
        QTest::newRow("3000 px: 18 pt") << 3000 << 18;
    }

    void labelFontSize()
    {
        QFETCH(int, viewportWidth);
        QFETCH(int, points);
        QCOMPARE(TopViewDiagramWidget::GridLabelFontSize(viewportWidth), points);
    }

    // One notch is 2.4 m of height about the centre; a step beyond the
    // bounds is dropped whole.
    void wheel_data()
    {
        QTest::addColumn<bool>("backZoomsOut");
        QTest::addColumn<QRectF>("region");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QRectF>("expected");
        // Zooming out turns a height of 20 m into 22.4 m, and half of the 2.4 m goes to each side
        // of the centre, so the edge moves from -10 to -11.2. Zooming in gives 17.6 m from -8.8.
        QTest::newRow("away zooms out") << false << QRectF(-10, -10, 20, 20) << int(wheelNotch)
                                        << QRectF(-11.2, -11.2, 22.4, 22.4);
        QTest::newRow("away zooms in with back-zooms-out")
            << true << QRectF(-10, -10, 20, 20) << int(wheelNotch) << QRectF(-8.8, -8.8, 17.6, 17.6);
        // 2.44 m less 2.4 m would leave 0.04 m, below the bound, so the region stays as it was and
        // is not clamped to 0.05 m.
        QTest::newRow("below 0.05 m dropped")
            << true << QRectF(0, 0, 2.44, 2.44) << int(wheelNotch) << QRectF(0, 0, 2.44, 2.44);
        // The width grows in proportion to the height: 2.4 m on a height of 1000 m adds 18.9 m to
        // 7890 m and passes 7900 m. Adding 2.4 m to both sides would end at 7892.4 m and be
        // accepted, so the row also holds the aspect ratio fixed.
        QTest::newRow("wider than 7900 m dropped")
            << false << QRectF(0, 0, 7890, 1000) << int(wheelNotch) << QRectF(0, 0, 7890, 1000);
        // 3699 m plus 2.4 m is 3701.4 m, just past the bound, while the width of 100 m is far from
        // its own.
        QTest::newRow("higher than 3700 m dropped")
            << false << QRectF(0, 0, 100, 3699) << int(wheelNotch) << QRectF(0, 0, 100, 3699);
    }

    void wheel()
    {
        QFETCH(bool, backZoomsOut);
        QFETCH(QRectF, region);
        QFETCH(int, delta);
        QFETCH(QRectF, expected);
        m_application.GetPreferences()->SetScrollBackToZoomOut(backZoomsOut);
        TopViewDiagramWidget view(&m_application, Alignment, nullptr);
        view.resize(300, 300);
        Views()->SetDisplayRect(Alignment, region);
        // The zoom factor is read after the region was set, so the difference checked below comes
        // from the wheel alone.
        const double zoom = Views()->GetZoomFactor(Alignment);
        SendWheel(&view, delta);
        const QRectF result = Views()->GetDisplayRect(Alignment);
        QVERIFY2(std::abs(result.x() - expected.x()) < 1e-9 && std::abs(result.y() - expected.y()) < 1e-9
                && std::abs(result.width() - expected.width()) < 1e-9
                && std::abs(result.height() - expected.height()) < 1e-9,
            qPrintable(QStringLiteral("%1 %2 %3 %4")
                           .arg(result.x())
                           .arg(result.y())
                           .arg(result.width())
                           .arg(result.height())));
        // Zooming out makes the step negative, 20 - 22.4 = -2.4, and the zoom factor must fall by
        // the same amount. For the dropped steps it is 0, so the factor has to stay where it was
        // together with the region.
        const double step = region.height() - expected.height();
        QVERIFY(std::abs(Views()->GetZoomFactor(Alignment) - (zoom + step)) < 1e-9);
        // The wheel direction is a preference of the shared application and goes back to the value
        // that the other tests work with.
        m_application.GetPreferences()->SetScrollBackToZoomOut(false);
    }

    // A pan moves the region by the drag in metres; a release in
    // test-point mode picks the point under the mouse, but not the release
    // that ends a pan.
    void panAndPick()
    {
        TopViewDiagramWidget view(&m_application, Alignment, nullptr);
        view.resize(200, 100);
        view.SetArrivalTimesTestPointModeEnabled(true);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // 200 by 100 pixels over 20 m by 10 m make 10 pixels per metre, which all positions in
        // this test build on. The region is set after the widget is shown, so that a layout on
        // showing does not replace it.
        Views()->SetDisplayRect(Alignment, QRectF(0, 0, 20, 10));
        QSignalSpy picked(&view, &TopViewDiagramWidget::mousePressed);

        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(50, 25));
        QCOMPARE(picked.count(), 1);
        // Y runs upwards in the plan: 25 pixels from the top are 2.5 m below the upper edge at 10
        // m, hence 7.5. takeFirst() also empties the spy, so the counts below start from zero
        // again.
        QCOMPARE(picked.takeFirst().at(0).toPointF(), QPointF(5.0, 7.5));

        SendMouse(&view, QEvent::MouseButtonPress, QPoint(100, 50), Qt::ControlModifier);
        SendMouse(&view, QEvent::MouseMove, QPoint(120, 40), Qt::ControlModifier);
        SendMouse(&view, QEvent::MouseButtonRelease, QPoint(120, 40), Qt::ControlModifier);
        // The drag goes 20 pixels right and 10 up, which is 2 m and 1 m. The content follows the
        // mouse, so the region moves the other way, from (0, 0) to (-2, -1), and keeps its size.
        QCOMPARE(Views()->GetDisplayRect(Alignment), QRectF(-2, -1, 20, 10));
        QCOMPARE(picked.count(), 0);

        // Without Ctrl a drag moves nothing.
        SendMouse(&view, QEvent::MouseButtonPress, QPoint(100, 50), Qt::NoModifier);
        SendMouse(&view, QEvent::MouseMove, QPoint(150, 60), Qt::NoModifier);
        QCOMPARE(Views()->GetDisplayRect(Alignment), QRectF(-2, -1, 20, 10));
        // A drag without Ctrl is no pan, so its release picks a point as a click would, and the
        // count goes from 0 to 1.
        SendMouse(&view, QEvent::MouseButtonRelease, QPoint(150, 60), Qt::NoModifier);
        QCOMPARE(picked.count(), 1);

        // In test-point mode a double click keeps the region.
        QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(Views()->GetDisplayRect(Alignment), QRectF(-2, -1, 20, 10));
        view.SetArrivalTimesTestPointModeEnabled(false);
        QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        // Outside test-point mode the double click fits the view again, so the shared record
        // equals the diagram's own layout. The line after it makes sure that this fit differs from
        // the panned region, as otherwise nothing would have been shown to change.
        QCOMPARE(Views()->GetDisplayRect(Alignment), view.GetLayoutRect());
        QVERIFY(view.GetLayoutRect() != QRectF(-2, -1, 20, 10));
    }

    void pickedPoint_data()
    {
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QPointF>("point");
        // Pixel rows grow downwards and metres upwards, so the top left pixel belongs to the
        // largest y, 10 + 20 = 30. The middle is -10 + 200 / 400 * 40 = 10 across and 30 - 100 /
        // 200 * 20 = 20 up.
        QTest::newRow("top left corner") << QPoint(0, 0) << QPointF(-10, 30);
        QTest::newRow("bottom right corner") << QPoint(400, 200) << QPointF(30, 10);
        QTest::newRow("middle") << QPoint(200, 100) << QPointF(10, 20);
    }

    void pickedPoint()
    {
        QFETCH(QPoint, position);
        QFETCH(QPointF, point);
        QCOMPARE(TopViewDiagramWidget::PickedPoint(QRectF(-10, 10, 40, 20), position, QSize(400, 200)), point);
    }

    // The frame line lies one pixel outside the diagram; night turns it
    // grey at once.
    void subArrayFrame_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<QColor>("frameColor");
        QTest::addColumn<QColor>("scaleColor");
        QTest::newRow("day") << true << QColor(0, 0, 0) << QColor(0, 0, 0);
        QTest::newRow("night") << false << QColor(125, 125, 125) << QColor(150, 150, 150);
    }

    void subArrayFrame()
    {
        QFETCH(bool, dayMode);
        QFETCH(QColor, frameColor);
        QFETCH(QColor, scaleColor);
        // The frame is made by day and the mode switched afterwards, so the night row shows that
        // an existing frame takes the new colours without being made again.
        m_application.GetPreferences()->SetDayMode(true);
        SubArrayTopViewWidget frame(&m_application, nullptr);
        frame.resize(100, 80);
        frame.AdjustDiagramSize();
        // The diagram keeps 5 pixels free at the left and top and 2 at the right and bottom: 100 -
        // 5 - 93 = 2. Its last column is 97 and its last row 77, so the line around it runs
        // through 4 on one side and through 98 and 78 on the other, where the pixels are read
        // below.
        QCOMPARE(frame.GetDiagram()->geometry(), QRect(5, 5, 93, 73));
        m_application.GetPreferences()->SetDayMode(dayMode);
        QCOMPARE(frame.GetDiagramFrameColor(), frameColor);
        QCOMPARE(frame.GetScaleColor(), scaleColor);
        QImage picture(frame.size(), QImage::Format_ARGB32);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            // Without the flag for children the diagram is left out and the picture holds what the
            // frame paints itself. The painter's scope ends before the pixels are read, so that
            // the painting is finished by then.
            frame.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        }
        QCOMPARE(picture.pixelColor(4, 4), frameColor);
        QCOMPARE(picture.pixelColor(98, 78), frameColor);
        QCOMPARE(picture.pixelColor(50, 4), frameColor);
        m_application.GetPreferences()->SetDayMode(true);
    }

    // The same SUB array twice keeps its one connection; null clears it.
    void subArrayFrameConnections()
    {
        LoadArena();
        const QSharedPointer<SubArray> subArray = Groups()->GetSubArrays(true).first();
        SubArrayTopViewWidget frame(&m_application, nullptr);
        // A disconnection succeeds once for each connection there was.
        const auto connections = [&]() {
            // Counting takes the connections away as it goes. After it has run once, the frame is
            // no longer connected and a second count finds nothing.
            int count = 0;
            while (QObject::disconnect(
                subArray.data(), &SubArray::GeometryChanged, &frame, &SubArrayTopViewWidget::OnSubArrayGeometryChanged))
                ++count;
            return count;
        };
        frame.SetSubArray(subArray);
        frame.SetSubArray(subArray);
        QCOMPARE(connections(), 1);
        SubArrayTopViewWidget cleared(&m_application, nullptr);
        cleared.SetSubArray(subArray);
        cleared.SetSubArray(nullptr);
        // disconnect() returns false when there is nothing to take away, so this shows that
        // setting null has already removed the connection made one line earlier.
        QVERIFY(!QObject::disconnect(
            subArray.data(), &SubArray::GeometryChanged, &cleared, &SubArrayTopViewWidget::OnSubArrayGeometryChanged));
        QCOMPARE(connections(), 0);
    }

    // The printed frames: pen dpi / 150, the frame 12 % in and one font
    // line plus 1 % down, the picture inset by the pen.
    void renderPlanView()
    {
        LoadArena();
        // A colour that stands for the picture area alone, so that BoxOf finds its edges on the
        // printed page. The grid is switched off below, and the frame and scale are drawn in
        // black.
        const QColor background(200, 0, 200);
        TopViewWidget frame(&m_application, SourcesTabMainArrays, nullptr);
        frame.resize(500, 400);
        frame.SetDiagramBackgroundColor(background);
        frame.SetDiagramFrameColor(Qt::black);
        frame.SetScaleColor(Qt::black);
        frame.SetShowGrid(false);
        QImage page = Page(QSize(1000, 800), 300, Qt::white);
        QPainter painter(&page);
        painter.setFont(QFont(QStringLiteral("Arial"), 7));
        // Measured with the page's painter, so it is the line height at 300 dpi. The expected top
        // edge is built from it because the height depends on the fonts of the machine.
        const int lineHeight = painter.fontMetrics().height();
        frame.SetPrintMode(true, &painter);
        frame.SetGeometry(QRect(0, 0, 826, 676));
        frame.Update();
        frame.render(&painter, QRectF(0, 0, 1000, 800));
        painter.end();
        const QRect inner = BoxOf(page, background);
        // 12 % of 1000 is 120, and the pen of 300 / 150 = 2 pixels insets the picture to 122. Down
        // the page it is one line, 1 % of 800 = 8, and the pen again. The two pixels read next lie
        // on the pen's line at 120 and clear of it at 117.
        QCOMPARE(inner, QRect(122, lineHeight + 8 + 2, 826, 676));
        QCOMPARE(page.pixelColor(120, lineHeight + 200), QColor(Qt::black));
        QCOMPARE(page.pixelColor(117, lineHeight + 200), QColor(Qt::white));
        QVERIFY(page.save(Picture(QStringLiteral("topview-print"))));
    }

    void renderSubArrayPlanView_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("inset");
        // The pen is dpi / 150 in whole pixels: 600 gives 4, 300 gives 2, and 100 gives 0, which
        // Qt draws as a line one pixel wide at any scale. The picture loses the pen on both sides,
        // so it is 822, 826 or 830 pixels wide.
        QTest::newRow("600 dpi: pen 4") << 600 << 4;
        QTest::newRow("300 dpi: pen 2") << 300 << 2;
        QTest::newRow("100 dpi: cosmetic line, picture fills F") << 100 << 0;
    }

    void renderSubArrayPlanView()
    {
        QFETCH(int, dpi);
        QFETCH(int, inset);
        LoadArena();
        const QColor background(200, 0, 200);
        SubArrayTopViewWidget frame(&m_application, nullptr);
        frame.SetSubArray(Groups()->GetSubArrays(true).first());
        frame.SetDiagramBackgroundColor(background);
        frame.SetDiagramFrameColor(Qt::black);
        frame.SetScaleColor(Qt::black);
        frame.resize(500, 400);
        QImage page = Page(QSize(1000, 800), dpi, Qt::white);
        QPainter painter(&page);
        painter.setFont(QFont(QStringLiteral("Arial"), 7));
        const int lineHeight = painter.fontMetrics().height();
        frame.SetPrintMode(true, &painter);
        frame.AdjustDiagramSize();
        frame.Update();
        frame.Render(&painter, QRectF(0, 0, 1000, 800));
        painter.end();
        const QRect inner = BoxOf(page, background);
        QCOMPARE(inner.left(), 120 + inset);
        QCOMPARE(inner.top(), lineHeight + 8 + inset);
        QCOMPARE(inner.width(), 830 - 2 * inset);
        // The rows share one file name, so just one of them saves its picture.
        if (dpi == 300)
            QVERIFY(page.save(Picture(QStringLiteral("subtopview-print"))));
    }

    void arrivalTime_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("milliseconds");
        // The value is cut, not rounded. 17.15 / 343 is 0.05 on paper, but the nearest doubles end
        // up just below 500 tenths, so 49.9 is expected and rounding would turn it into 50.0. 17.5
        // m gives 510.2 tenths and so 51.0.
        QTest::newRow("10.29 m: 30.0 ms") << 10.29 << 30.0;
        QTest::newRow("17.5 m: 51.0 ms, truncated") << 17.5 << 51.0;
        QTest::newRow("17.15 m: 49.9 ms, truncated") << 17.15 << 49.9;
    }

    void arrivalTime()
    {
        QFETCH(double, distance);
        QFETCH(double, milliseconds);
        QCOMPARE(ArrivalTimesViewDiagramWidget::ArrivalTime(distance, 0.0, 343.0), milliseconds);
    }

    void arrivalLayout_data()
    {
        using Curves = QVector<ArrivalTimesViewDiagramWidget::Curve>;
        QTest::addColumn<Curves>("data");
        QTest::addColumn<QRectF>("scale");
        // The rectangle holds milliseconds across and decibels up: x and width are the time range,
        // y = 40 and height = 90 reach 130 dB. No curves and a curve without bars both fall back
        // to 100 ms.
        QTest::newRow("empty: 0 to 100 ms, 40 to 130 dB") << Curves() << QRectF(0, 40, 100, 90);
        QTest::newRow("one empty curve") << Curves{{}} << QRectF(0, 40, 100, 90);
        // The time axis ends at 50 ms for a latest arrival of 12.3 ms and at 100 ms for 61.0 ms.
        // The second row puts the late bar in another curve, so the end must be taken over all
        // curves.
        QTest::newRow("12.3 ms: 0 to 50 ms") << Curves{{{12.3, 1.0}}} << QRectF(0, 40, 50, 90);
        QTest::newRow("12.3 and 61.0 ms: 0 to 100 ms")
            << Curves{{{12.3, 1.0}}, {{61.0, 1.0}}} << QRectF(0, 40, 100, 90);
    }

    void arrivalLayout()
    {
        using Curves = QVector<ArrivalTimesViewDiagramWidget::Curve>;
        QFETCH(Curves, data);
        QFETCH(QRectF, scale);
        QCOMPARE(ArrivalTimesViewDiagramWidget::LayoutFor(data), scale);
    }

    // Each curve holds the three earliest 0.1 ms steps of its sources'
    // points, arrival = distance / speed of sound + delay; a pair gives the
    // array's curve and then the partner's, point-source groups one curve
    // per cabinet; SUB arrays none.
    void arrivalTimesOnArena()
    {
        LoadArena();
        m_application.SetArrivalTimesTestPoint(Point(25.0, 4.0, 1.2));
        ArrivalTimesViewWidget frame(&m_application, nullptr);
        frame.resize(600, 300);
        ArrivalTimesViewDiagramWidget* diagram = frame.GetDiagram();
        // The reference is of the project as the open's background work
        // leaves it: the arrays place their cabinets and the cabinets'
        // balloon data are read after the open has returned.
        QVERIFY(TestSupport::WaitForSettledArrays(Groups(), [] { return true; }));
        // The spy is in place before the update starts, so a result that comes early is still
        // counted. wait() answers true just for a signal that arrives while it waits, which is why
        // a count of 1 is accepted next to it.
        QSignalSpy results(diagram, &ArrivalTimesViewDiagramWidget::NewData);
        diagram->UpdateData();
        QVERIFY(results.wait(60000) || results.count() == 1);
        QVERIFY(TestSupport::WaitForCurrentResult(*diagram));
        const Point testPoint = m_application.GetArrivalTimesTestPoint();
        QList<QList<double>> expected;
        QList<QMap<double, double>> levels;
        // Fills both lists in one go, so index i means the same curve in the times and in the
        // levels.
        const auto expect = [&](const QList<QSharedPointer<Loudspeaker>>& cabinets) {
            expected << ReferenceTimes(cabinets, testPoint);
            levels << ReferenceLevels(cabinets, testPoint);
        };
        for (const QSharedPointer<MainArrayController>& array : Groups()->GetMainArrays(true))
        {
            // The first argument leaves the partner out and the second takes linked cabinets in.
            // The partner has a curve of its own right after its array, so including it here would
            // count its cabinets twice. The order of these loops must match the order in which the
            // diagram puts its curves, as they are compared by index.
            expect(array->GetLoudspeakers(false, true));
            if (array->GetNext())
                expect(array->GetNext()->GetLoudspeakers(false, true));
        }
        for (const QSharedPointer<PointSourceGroup>& group : Groups()->GetPointSourceGroups(true))
        {
            for (const QSharedPointer<Loudspeaker>& cabinet : group->GetLoudspeakers())
                expect({cabinet});
        }
        // The sizes are compared first because the loop below reads the diagram's curves by the
        // index of the expected ones.
        QCOMPARE(diagram->GetData().size(), expected.size());
        QCOMPARE(diagram->GetColors().size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
        {
            const ArrivalTimesViewDiagramWidget::Curve& curve = diagram->GetData().at(i);
            // The keys are the arrival steps in ascending order, as the sorted reference is. Both
            // come from truncated values, so they can be compared as whole lists.
            QCOMPARE(curve.keys(), expected.at(i));
            // The bars are the source points' magnitudes as single
            // evaluations give them, bit for bit.
            for (auto bar = curve.cbegin(); bar != curve.cend(); ++bar)
                QCOMPARE(bar.value(), levels.at(i).value(bar.key()));
        }
        // Guards against an empty comparison: if the first array had no arrivals, the loop would
        // have agreed without checking a bar.
        QVERIFY(!expected.first().isEmpty());
        QCOMPARE(diagram->GetColors().first(), Groups()->GetMainArrays(true).first()->GetColor());
        QCOMPARE(diagram->GetScale(), ArrivalTimesViewDiagramWidget::LayoutFor(diagram->GetData()));
    }

    // The task reads the test point taken when it started: of two quick
    // changes only the second result is shown.
    void arrivalTimesTwoQuickChanges()
    {
        LoadArena();
        ArrivalTimesViewDiagramWidget diagram(&m_application, nullptr);
        QSignalSpy results(&diagram, &ArrivalTimesViewDiagramWidget::NewData);
        m_application.SetArrivalTimesTestPoint(Point(10.0, 0.0, 1.2));
        // The second point is set without the event loop running in between, so the second request
        // comes while the first may still be at work.
        diagram.UpdateData();
        const Point second(40.0, -6.0, 1.2);
        m_application.SetArrivalTimesTestPoint(second);
        diagram.UpdateData();
        // Idle means that no calculation is left, not that its result has been taken over. The
        // events still queued are therefore handled next, before the shown data is read.
        QTRY_VERIFY_WITH_TIMEOUT(!diagram.IsCalculating(), 60000);
        QCoreApplication::processEvents();
        // The first request may or may not deliver a result of its own, so the number is left open
        // and the data decides.
        QVERIFY(results.count() >= 1);
        const QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).first();
        QCOMPARE(diagram.GetData().first().keys(), ReferenceTimes(array->GetLoudspeakers(false, true), second));
    }

    void phaseFrequencies()
    {
        // The frequencies are spaced evenly on a logarithmic axis with 80 steps per decade: from
        // 20 Hz, index 80 is ten times as high, 200 Hz, and the last, index 81, is 200 * 10^(1/80)
        // = 205.84 Hz.
        const QVector<double> frequencies = SubArrayPhaseResponseDiagramWidget::Frequencies();
        QCOMPARE(frequencies.size(), 82);
        QCOMPARE(frequencies.first(), 20.0);
        QVERIFY(std::abs(frequencies.at(80) - 200.0) < 1e-9);
        QVERIFY(std::abs(frequencies.last() - 205.84) < 0.005);
        QCOMPARE(SubArrayPhaseResponseWidget::FrequencyColumn(100.0, 0.0, 1000.0), 522);
    }

    // One more millisecond of the SUB array's deltaT turns its phase by
    // -360 f tau at every frequency (-36 degrees at 100 Hz); a SUB array as
    // the source gives no source curve.
    void phaseOfDelayedSubArray()
    {
        LoadArena();
        const QSharedPointer<SubArray> subArray = Groups()->GetSubArrays(true).first();
        const QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).first();
        SubArrayPhaseResponseDiagramWidget diagram(&m_application, nullptr);
        diagram.SelectSubArrayForAlignment(subArray);
        diagram.SelectSourceForAlignment(array);
        QSignalSpy results(&diagram, &SubArrayPhaseResponseDiagramWidget::NewData);
        diagram.UpdateData();
        QVERIFY(results.wait(60000) || results.count() == 1);
        // Copied, not referenced, because the next update replaces the diagram's data and the two
        // curves are compared with each other.
        const QList<MeasurementData> before = diagram.GetSubArrayData();
        QCOMPARE(before.size(), 82);
        QCOMPARE(diagram.GetSourceData().size(), 82);

        const double tau = 0.001;
        const double deltaT = subArray->GetDeltaT();
        subArray->SetDeltaT(deltaT + tau);
        // Emptied before each further update, so that a count of 1 means the new result and not
        // the one from before.
        results.clear();
        diagram.UpdateData();
        QVERIFY(results.wait(60000) || results.count() == 1);
        const QList<MeasurementData> after = diagram.GetSubArrayData();
        // The delay is put back as soon as the result is held, before the comparisons, so that a
        // difference found there does not leave the shared project changed.
        subArray->SetDeltaT(deltaT);
        QCOMPARE(after.size(), 82);
        for (int i = 0; i < after.size(); ++i)
        {
            const double f = after.at(i).point().x();
            const double turned =
                WrappedDegrees((after.at(i).value().arg() - before.at(i).value().arg()) * 180.0 / M_PI);
            const double expected = WrappedDegrees(-360.0 * f * tau);
            // The difference is wrapped once more because two nearly equal angles can lie on
            // either side of the seam: 179.9999999 and -179.9999999 differ by almost 360 before
            // wrapping and by next to nothing after it. The bound is in degrees.
            QVERIFY2(std::abs(WrappedDegrees(turned - expected)) < 1e-6,
                qPrintable(QStringLiteral("%1 Hz: %2 instead of %3").arg(f).arg(turned).arg(expected)));
        }
        QCOMPARE(WrappedDegrees(-360.0 * 100.0 * tau), -36.0);

        // The SUB array stands in the place of the source here. Its own curve must remain complete
        // while the source curve is empty.
        diagram.SelectSourceForAlignment(subArray);
        results.clear();
        diagram.UpdateData();
        QVERIFY(results.wait(60000) || results.count() == 1);
        QVERIFY(diagram.GetSourceData().isEmpty());
        QCOMPARE(diagram.GetSubArrayData().size(), 82);

        // With no SUB array selected the update still has to report a result, and that result
        // clears both curves. The wait below relies on the signal coming in this case too.
        diagram.SelectSubArrayForAlignment(nullptr);
        results.clear();
        diagram.UpdateData();
        QVERIFY(results.wait(60000) || results.count() == 1);
        QVERIFY(diagram.GetSourceData().isEmpty());
        QVERIFY(diagram.GetSubArrayData().isEmpty());
    }

    // Pictures of every view on Arena, day and night.
    // The level labels stand whole left of the diagram, "130dB" too, and
    // the last time label whole inside the frame, whatever its font.
    void arrivalLevelLabelsWhole_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("the page's font") << QString();
        QTest::newRow("14 pt bold") << QStringLiteral("font: bold 14pt;");
    }

    void arrivalLevelLabelsWhole()
    {
        QFETCH(QString, style);
        ArrivalTimesViewWidget frame(&m_application, nullptr);
        frame.setStyleSheet(style);
        // Applies the style sheet's font now. Otherwise the resize could lay out with the font
        // from before, and the margins would be measured for the wrong text.
        frame.ensurePolished();
        frame.resize(600, 300);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        const QRectF scale = frame.GetDiagram()->GetScale();
        // A diagram that has no scale yet is treated as one that ends at 130 dB. The scales used
        // here reach 130, so the measured text is fixed by the comparison that follows.
        const double top = scale.height() > 0.0 ? scale.y() + scale.height() : 130.0;
        const QString widest =
            StringHelpers::FormatMeasuringValueWithUnit(std::max(top, 130.0), Units::Level, Units::Metric, 0, false);
        QCOMPARE(widest, QStringLiteral("130dB"));
        // The frame line lies one pixel left of the diagram, the ticks and
        // a gap of 6 pixels left of that.
        const int room = frame.GetDiagram()->geometry().x() - 1 - 6;
        const int needed = QFontMetrics(frame.font()).horizontalAdvance(widest);
        QVERIFY2(room >= needed, qPrintable(QStringLiteral("%1 px for %2 px").arg(room).arg(needed)));
        // The last time label is centred on the right edge of the frame.
        const QRect diagram = frame.GetDiagram()->geometry();
        const QString last = QStringLiteral("%1ms").arg(scale.x() + scale.width(), 0, 'f', 0);
        const int rightRoom = frame.width() - diagram.right();
        // Half of a centred label hangs over the diagram's right edge. Adding 1 before halving
        // rounds up, so a label of 35 pixels needs 18 and not 17.
        const int rightNeeded = (QFontMetrics(frame.font()).horizontalAdvance(last) + 1) / 2;
        QVERIFY2(rightRoom >= rightNeeded,
            qPrintable(QStringLiteral("%1: %2 px for %3 px").arg(last).arg(rightRoom).arg(rightNeeded)));
    }

    // The 3D venue view of the dock: each button turns the view and
    // resets the camera; any other direction only resets it; the venue
    // is drawn solid without SPL, and by night on the dark background.
    void venueViewButtons_data()
    {
        // The strings are the object names by which the view's buttons are found, so renaming a
        // button in the view breaks the row.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("direction");
        QTest::newRow("Top") << "pbVenueViewTop" << int(ApplicationExtended_Interface::Top);
        QTest::newRow("Side") << "pbVenueViewSide" << int(ApplicationExtended_Interface::Side);
        QTest::newRow("End") << "pbVenueViewEnd" << int(ApplicationExtended_Interface::End);
        QTest::newRow("Iso") << "pbVenueViewIso" << int(ApplicationExtended_Interface::Iso);
    }

    void venueViewButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, direction);
        C3dVenueViewWidget view(&m_application, nullptr);
        view.resize(320, 380);
        auto* pressed = view.findChild<QPushButton*>(button);
        QVERIFY(pressed);
        // The zoom after a reset is taken as the reference, so that the test does not depend on
        // what earlier tests left in the shared record.
        Views()->ResetView(ViewPropertiesType::Patch);
        const double resetZoom = Views()->GetZoomFactor(ViewPropertiesType::Patch);
        // The second press comes while the view already has the direction. It must still reset the
        // camera, so a shortcut for an unchanged direction would fail here. Tripling the zoom
        // before each press makes the reset visible.
        for (int press = 0; press < 2; ++press)
        {
            Views()->SetZoomFactor(ViewPropertiesType::Patch, resetZoom * 3.0);
            QTest::mouseClick(pressed, Qt::LeftButton);
            QCOMPARE(int(Views()->GetViewDirection(ViewPropertiesType::Patch)), direction);
            QCOMPARE(Views()->GetZoomFactor(ViewPropertiesType::Patch), resetZoom);
        }
        Views()->SetZoomFactor(ViewPropertiesType::Patch, resetZoom * 3.0);
        // 7 stands for a direction that no button asks for. The last direction stays, and the
        // camera is reset nevertheless.
        view.SetViewDirection(ApplicationExtended_Interface::ViewDirection(7));
        QCOMPARE(int(Views()->GetViewDirection(ViewPropertiesType::Patch)), direction);
        QCOMPARE(Views()->GetZoomFactor(ViewPropertiesType::Patch), resetZoom);
    }

    void venueViewModes()
    {
        m_application.GetPreferences()->SetDayMode(true);
        C3dVenueViewWidget view(&m_application, nullptr);
        C3dPlotMappingViewWidget* mapping = view.GetMappingView();
        QVERIFY(mapping);
        QCOMPARE(mapping->GetDiagramBackgroundColor(), QColor(230, 230, 230));
        m_application.GetPreferences()->SetDayMode(false);
        QCOMPARE(mapping->GetDiagramBackgroundColor(), QColor(27, 27, 27));
        QCOMPARE(mapping->GetDiagramFrameColor(), QColor(27, 27, 27));
        m_application.GetPreferences()->SetDayMode(true);
        QCOMPARE(mapping->GetDiagramFrameColor(), QColor(230, 230, 230));
        // Solid bodies, before and after a reset, without a write to the
        // view's stored setting.
        QVERIFY(mapping->GetDiagram()->ShowsSolid());
        QVERIFY(!Views()->ShowSolid(ViewPropertiesType::Patch));
        // The stored setting is written as false, and after the reset the diagram must still draw
        // solid bodies while the record stays false. The view must therefore not take its solid
        // state from the record, nor write its own into it.
        Views()->SetShowSolid(ViewPropertiesType::Patch, false);
        view.OnVenueReset();
        QVERIFY(mapping->GetDiagram()->ShowsSolid());
        QVERIFY(!Views()->ShowSolid(ViewPropertiesType::Patch));
        // By day and by night on the example venue, against control images.
        LoadArena();
        view.resize(320, 380);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        for (bool dayMode : {true, false})
        {
            m_application.GetPreferences()->SetDayMode(dayMode);
            // The click sets the direction and resets the camera, so both pictures are taken from
            // the same place, whatever an earlier test did to this shared view.
            QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("pbVenueViewIso")), Qt::LeftButton);
            QCoreApplication::processEvents();
            const QImage picture = view.grab().toImage();
            const QString mismatch =
                Mismatch(picture, dayMode ? QStringLiteral("venueview-day") : QStringLiteral("venueview-night"));
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        }
        m_application.GetPreferences()->SetDayMode(true);
        // In a short section of the dock the view gives way; its buttons
        // stay whole in sight.
        TestSupport::ResizeShown(&view, 320, 220);
        QTRY_COMPARE(view.height(), 220);
        const QWidget* buttons = view.findChild<QWidget*>(QStringLiteral("venueViewButtonBar"));
        QVERIFY(buttons);
        // The bar is mapped into the view's coordinates, since it may be nested deeper, and must
        // then lie wholly inside the view at a height of 220 pixels.
        const QRect shown(buttons->mapTo(&view, QPoint(0, 0)), buttons->size());
        QVERIFY2(view.rect().contains(shown),
            qPrintable(QStringLiteral("the buttons lie at %1 to %2 of %3 pixels")
                           .arg(shown.top())
                           .arg(shown.bottom())
                           .arg(view.height())));
    }

    // The plan keeps its cabinets' bodies from paint to paint; an array
    // moved after they were built shows as a plan made afresh shows it,
    // and where it was when it goes back.
    void topViewKeepsBodiesUntilAnArrayMoves()
    {
        LoadArena();
        m_application.GetPreferences()->SetDayMode(true);
        Views()->SetViewDirection(Alignment, ApplicationExtended_Interface::Top);
        const QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).first();
        const double x = array->GetOrigin().x();
        QWidget host;
        host.resize(640, 420);
        TopViewWidget top(&m_application, Alignment, &host);
        top.resize(640, 420);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        top.Update();
        TopViewDiagramWidget* diagram = top.GetDiagram();
        const QImage before = diagram->RenderPixmap(640, 420).toImage();
        // The counter is read after the first picture, which has built the bodies. The same
        // picture again with the same count shows that they were reused; the picture alone could
        // not tell this from building them anew.
        const int builds = diagram->RiggingBodyBuilds();
        QVERIFY(builds > 0);
        QCOMPARE(diagram->RenderPixmap(640, 420).toImage(), before);
        QCOMPARE(diagram->RiggingBodyBuilds(), builds);

        array->SetOriginX(x + 4.0);
        // The array places its cabinets after the setter has returned. Without the wait the next
        // picture could still show the old place.
        QTRY_VERIFY(!array->IsPlacementPending());
        const QImage moved = diagram->RenderPixmap(640, 420).toImage();
        QVERIFY(moved != before);
        {
            // A second view of the same size has nothing kept from before, so it shows what the
            // project looks like now. Equal pictures mean that the first view has dropped its
            // outdated bodies. Its scope ends before the array moves back.
            QWidget freshHost;
            freshHost.resize(640, 420);
            TopViewWidget fresh(&m_application, Alignment, &freshHost);
            fresh.resize(640, 420);
            freshHost.show();
            QVERIFY(QTest::qWaitForWindowExposed(&freshHost));
            QCOMPARE(fresh.GetDiagram()->RenderPixmap(640, 420).toImage(), moved);
        }
        array->SetOriginX(x);
        QTRY_VERIFY(!array->IsPlacementPending());
        QCOMPARE(diagram->RenderPixmap(640, 420).toImage(), before);
    }

    // The SUB's alignment delay comes from the shortest distance of the
    // arrays to the test point: a tilt moves the main array's cabinets and
    // leaves the test point where it stands, and the delay follows them.
    void alignmentDelayFollowsTheTilt()
    {
        LoadArena();
        const auto settled = [this] { return TestSupport::ArraysSettled(Groups()); };
        QVERIFY(QTest::qWaitFor(settled));
        const QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).first();
        const QSharedPointer<SubArray> subArray = Groups()->GetSubArrays(true).first();
        // Tilt and delay are noted before the change. The tilt is what gets restored, and the
        // delay shows at the end that the restoration has come through.
        const double tilt = array->GetRiggingHardwareVerticalAngle();
        const double before = subArray->GetDeltaT();
        const Point point = array->GetPhaseResponseTestPointAtZeroDegree();
        array->SetVerticalAngle(tilt + 5.0);
        // Computed anew from the cabinets at every call, because they are still moving in the
        // background while the wait below polls it.
        const auto distanceNow = [&] {
            return SourceGroupAcoustics::CalculateMinimumDistancePhaseResponseTestPoint(
                point, array->GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/false));
        };
        // The cabinets move in the background; the distance kept follows.
        const bool followed = QTest::qWaitFor(
            [&] { return settled() && qAbs(array->GetMinimumDistancePhaseResponseTestPoint() - distanceNow()) < 1e-6; },
            30000);
        QVERIFY2(followed,
            qPrintable(QStringLiteral("%1 m kept, %2 m now")
                           .arg(array->GetMinimumDistancePhaseResponseTestPoint())
                           .arg(distanceNow())));
        QCOMPARE(array->GetPhaseResponseTestPointAtZeroDegree(), point);
        const double distance = distanceNow();
        const double nearest = std::min(distance, subArray->GetMinimumDistancePhaseResponseTestPoint());
        // The delay is negative, and the nearer of the main array and the SUB array decides it.
        // With a nearest distance of 20 m at 343 m/s it would be -(20 + 1.6) / 343 = -0.06297 s.
        QVERIFY(qAbs(subArray->GetDeltaT() - -(nearest + 1.6) / SpeedOfSound()) < 1e-9);
        // Asks for a change of more than 0.1 ms, about 3.4 cm of path at 343 m/s. A tilt without
        // effect on the delay would otherwise agree with the formula and go unnoticed.
        QVERIFY(qAbs(subArray->GetDeltaT() - before) > 1e-4);
        array->SetVerticalAngle(tilt);
        // Waits until the delay is back before the test ends, so that the next test does not start
        // while the arrays are still being placed.
        QVERIFY(QTest::qWaitFor([&] { return settled() && qAbs(subArray->GetDeltaT() - before) < 1e-9; }, 30000));
    }

    // A read lets the event loop run for its progress: the aiming sections
    // the arrays requested while it ran can arrive before it is over. The
    // test point and the SUB's alignment delay still follow them, as they
    // do when the sections come after the read.
    void alignmentTakesSectionsThatArriveDuringTheRead()
    {
        const auto settled = [this] { return TestSupport::ArraysSettled(Groups()); };
        // Unlike LoadArena this reads the project at every call, as the test compares two reads.
        const auto load = [this](const QString& name) {
            m_application.SetChanged(false);
            return !m_application.LoadProject(TestSupport::CopyOfExampleProject(m_folder, name), false).IsError();
        };
        // Puts the alignment into one text, with points to the centimetre and the delay to the
        // microsecond. Two states can then be compared in one step, and a failure shows both in
        // readable form.
        const auto state = [this] {
            const QSharedPointer<MainArrayController> array =
                Groups()->GetSelectedSourceForAlignment().objectCast<MainArrayController>();
            const QSharedPointer<SubArray> subArray = Groups()->GetSelectedSubArrayForAlignment();
            if (!array || !array->GetNext() || !subArray)
                return QStringLiteral("no pair or SUB for the alignment");
            const auto where = [](const Point& point) {
                return QStringLiteral("(%1, %2, %3) m")
                    .arg(point.x(), 0, 'f', 2)
                    .arg(point.y(), 0, 'f', 2)
                    .arg(point.z(), 0, 'f', 2);
            };
            return QStringLiteral("test points %1 and %2, SUB's delay %3 ms")
                .arg(where(array->GetPhaseResponseTestPointAtZeroDegree()),
                    where(array->GetNext()->GetPhaseResponseTestPointAtZeroDegree()))
                .arg(subArray->GetDeltaT() * 1000.0, 0, 'f', 3);
        };
        // Settled, each array has taken its test point from its sections.
        const auto takenFromSections = [this] {
            // Checks each main array and its partner by computing the test point again from the
            // aiming sections it has now. The partner is null for an unpaired array and is passed
            // over.
            for (const QSharedPointer<MainArrayController>& array : Groups()->GetMainArrays(true))
                for (const MainArrayController* each : {array.data(), array->GetNext().data()})
                    if (each
                        && each->GetPhaseResponseTestPointAtZeroDegree()
                            != SourceGroupAcoustics::GetPhaseResponseTestPoint(
                                each->GetPhaseResponseTestPointIndex(), each->GetAimingSections(false), Point(), 0.0))
                        return false;
            return true;
        };
        QVERIFY(load(QStringLiteral("Arena.kvpr")));
        QVERIFY(QTest::qWaitFor(settled));
        QVERIFY(takenFromSections());
        const QString undisturbed = state();

        auto* project = dynamic_cast<TrevaloProject*>(m_application.GetProject());
        QVERIFY(project);
        // The pool's workers wait until the read has come to its end, so the
        // sections are found then and arrive in it.
        QThreadPool* pool = &CalculationPool();
        const int workers = pool->maxThreadCount();
        // Shared with the jobs, which may still be inside acquire() when this function is left. A
        // semaphore on the stack could be gone by then.
        const auto held = std::make_shared<QSemaphore>();
        // One blocked job per worker occupies the whole pool, so anything the read queues there
        // has to wait. This requires the read to reach FileLoaded without waiting for the pool
        // itself, as nothing would release the workers before that.
        for (int i = 0; i < workers; ++i)
            pool->start([held] { held->acquire(); });
        int released = 0;
        // Can be called twice without releasing twice. With 8 workers the first call releases 8 -
        // 0 and notes 8, and the second releases 8 - 8 = 0. The handler and the guard can
        // therefore both call it, whichever comes first.
        const auto releaseWorkers = [&] { held->release(workers - std::exchange(released, workers)); };
        // Frees the workers when a check below returns early or the signal does not come. Without
        // it the pool would stay blocked for the rest of the run.
        const auto releaseOnAnyExit = qScopeGuard(releaseWorkers);
        bool arrivedInTheRead = false;
        // Runs inside the read, while LoadProject is still on the stack. The wait spins a nested
        // event loop, in which the calculated sections are delivered before the read returns.
        const QMetaObject::Connection connection = connect(project, &TrevaloProject::FileLoaded, this, [&] {
            releaseWorkers();
            arrivedInTheRead = QTest::qWaitFor(settled);
            QCoreApplication::processEvents();
        });
        const bool loaded = load(QStringLiteral("Arena read again.kvpr"));
        // The handler refers to local variables of this test, so it is disconnected before any
        // check can return from the function.
        disconnect(connection);
        QVERIFY(loaded);
        // Shows that the case was really met: the handler ran and the arrays settled within it.
        // Otherwise the last comparison would just repeat the ordinary read.
        QVERIFY(arrivedInTheRead);
        QVERIFY(QTest::qWaitFor(settled));
        QVERIFY(takenFromSections());
        QCOMPARE(state(), undisturbed);
    }

    void pictures_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("day") << true;
        QTest::newRow("night") << false;
    }

    void pictures()
    {
        QFETCH(bool, dayMode);
        const TestSupport::ControlImageFont font;
        LoadArena();
        m_application.GetPreferences()->SetDayMode(dayMode);
        const QString mode = dayMode ? QStringLiteral("day") : QStringLiteral("night");
        m_application.SetArrivalTimesTestPoint(Point(25.0, 4.0, 1.2));
        const QSharedPointer<MainArrayController> array = Groups()->GetMainArrays(true).first();
        const QSharedPointer<SubArray> subArray = Groups()->GetSubArrays(true).first();
        Groups()->SetSelectedSources({array});
        QVERIFY(QTest::qWaitFor([this] { return TestSupport::ArraysSettled(Groups()); }));
        // Differences are collected and reported together at the end, so one run names every
        // picture that has changed. It also lets the mode return to day before the test fails on
        // them.
        QStringList mismatches;
        const auto check = [&mismatches](const QImage& picture, const QString& name) {
            const QString mismatch = Mismatch(picture, name);
            if (!mismatch.isEmpty())
                mismatches.append(mismatch);
        };

        for (auto direction : {ApplicationExtended_Interface::Top, ApplicationExtended_Interface::Side})
        {
            // The direction is in the shared record of the view type, so it is set before the
            // frame is made and goes back to the top view after the loop.
            Views()->SetViewDirection(Alignment, direction);
            QWidget host;
            host.resize(640, 420);
            TopViewWidget top(&m_application, Alignment, &host);
            top.ShowArrivalTimesTestPoint(true);
            top.resize(640, 420);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            top.Update();
            const QString name = (direction == ApplicationExtended_Interface::Top ? QStringLiteral("topview-")
                                                                                  : QStringLiteral("sideview-"))
                + mode;
            // The main arrays are drawn by the 3D scenes' common base: a
            // change of the 3D views' drawing renews these control images.
            check(top.GetDiagram()->RenderPixmap(640, 420).toImage(), name);
        }
        Views()->SetViewDirection(Alignment, ApplicationExtended_Interface::Top);

        SubArrayTopViewWidget subTop(&m_application, nullptr);
        SubArrayTopViewDiagramWidget* subMap = subTop.GetDiagram();
        subTop.SetSubArray(subArray);
        subTop.SetAutoSize(true);
        subTop.resize(560, 360);
        subTop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&subTop));
        subTop.Update();
        // Settled arrays alone are not enough, because the map is calculated after them. The
        // picture is taken once the map belongs to the present state and is not empty; the two
        // diagrams below wait in the same way.
        QVERIFY(TestSupport::WaitForSettledArrays(
            Groups(), [subMap] { return subMap->ShowsCurrentState() && !subMap->GetSplData().isEmpty(); }));
        check(TestSupport::Grab(subTop), QStringLiteral("subtopview-") + mode);

        ArrivalTimesViewWidget arrival(&m_application, nullptr);
        ArrivalTimesViewDiagramWidget* arrivals = arrival.GetDiagram();
        arrival.resize(600, 280);
        arrival.show();
        QVERIFY(QTest::qWaitForWindowExposed(&arrival));
        QVERIFY(TestSupport::WaitForSettledArrays(
            Groups(), [arrivals] { return arrivals->ShowsCurrentState() && !arrivals->GetData().isEmpty(); }));
        check(TestSupport::Grab(arrival), QStringLiteral("arrival-") + mode);

        SubArrayPhaseResponseWidget phase(&m_application, nullptr);
        SubArrayPhaseResponseDiagramWidget* phases = phase.GetDiagram();
        phases->SelectSubArrayForAlignment(subArray);
        phases->SelectSourceForAlignment(array);
        phase.SetSourceForAlignmentColor(array->GetColor());
        phase.resize(600, 280);
        phase.show();
        QVERIFY(QTest::qWaitForWindowExposed(&phase));
        // The test points follow the arrays' aiming sections, found in the
        // background after the read.
        QVERIFY(TestSupport::WaitForSettledArrays(
            Groups(), [phases] { return phases->ShowsCurrentState() && !phases->GetSubArrayData().isEmpty(); }));
        const QImage phasePicture = TestSupport::Grab(phase);
        check(phasePicture, QStringLiteral("phase-") + mode);
        // The veil below 50 Hz lightens the day background and darkens
        // the night one, whatever lies behind the widget.
        const QColor veiled = phasePicture.pixelColor(phases->geometry().topLeft() + QPoint(3, 120));
        if (dayMode)
            QVERIFY2(veiled.lightness() > 200, qPrintable(veiled.name()));
        else
            QVERIFY2(veiled.lightness() < 60, qPrintable(veiled.name()));

        // The printed pages are compared in the day row alone, as their names carry no mode. The
        // page is 1200 by 600 pixels at 300 dpi, which is 4 by 2 inches, and the font is fixed so
        // that the text matches the control images.
        if (dayMode)
        {
            QImage page = Page(QSize(1200, 600), 300, Qt::white);
            QPainter painter(&page);
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
            arrival.render(&painter, QRectF(0, 0, 1200, 600));
            painter.end();
            check(page, QStringLiteral("arrival-print"));
            QImage phasePage = Page(QSize(1200, 600), 300, Qt::white);
            QPainter phasePainter(&phasePage);
            phasePainter.setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
            phase.render(&phasePainter, QRectF(0, 0, 1200, 600));
            phasePainter.end();
            check(phasePage, QStringLiteral("phase-print"));
        }
        m_application.GetPreferences()->SetDayMode(true);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
    }

    // A cabinet at the venue's bounds makes the venue kilometres wide: the
    // dock's view steps its grid so that no two labels overlap, in each
    // direction the view can take, and so do the Sources and Alignment
    // pages' top views, the point-source map and the SUB array's top view
    // (with a SUB cabinet that far). Last: the far venue's pictures must
    // not reach the others'.
    void venueViewLabelsStayApartForAFarCabinet_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QSize>("size");
        QTest::newRow("top") << "dock"
                             << "pbVenueViewTop" << QSize(320, 380);
        QTest::newRow("side") << "dock"
                              << "pbVenueViewSide" << QSize(320, 380);
        QTest::newRow("end") << "dock"
                             << "pbVenueViewEnd" << QSize(320, 380);
        QTest::newRow("Sources page's top view") << "sources" << QString() << QSize(560, 300);
        QTest::newRow("Alignment page's top view") << "alignment" << QString() << QSize(560, 300);
        QTest::newRow("Alignment page's top view, narrow") << "alignment" << QString() << QSize(300, 420);
        QTest::newRow("Sources page's point-source map") << "points" << QString() << QSize(420, 420);
        QTest::newRow("SUB array's top view") << "sub" << QString() << QSize(560, 300);
    }

    void venueViewLabelsStayApartForAFarCabinet()
    {
        QFETCH(QString, view);
        QFETCH(QString, button);
        QFETCH(QSize, size);
        LoadArena();
        // The twins back where the row before left them.
        QTRY_VERIFY(TwinsFollowed());
        const QSharedPointer<Loudspeaker> cabinet =
            Groups()->GetPointSourceGroups(true).first()->GetLoudspeakers().first();
        const Point was = cabinet->GetMountingPoint();
        // The later pictures show the example as it is, from where they
        // look.
        const ApplicationExtended_Interface::ViewDirection direction =
            Views()->GetViewDirection(ViewPropertiesType::Patch);
        // Restores the cabinet and the dock's direction on every way out, including a failed
        // check. The cabinet is put back at once, but its twin follows later, which is why each
        // row starts by waiting for the twins.
        const auto back = qScopeGuard([this, &cabinet, was, direction] {
            cabinet->SetMountingPoint(was);
            Views()->SetViewDirection(ViewPropertiesType::Patch, direction);
        });
        cabinet->SetMountingPoint(Point(1800.0, -1800.0, was.z()));
        // Confirms that the position was accepted as given. A cabinet held back at some nearer
        // bound would make the venue too small for the check.
        QCOMPARE(cabinet->GetMountingPoint().x(), 1800.0);
        // The SUB array's view holds the venue and its own cabinets.
        const QSharedPointer<SubArray> subArray = Groups()->GetSubArrays(true).value(0);
        QVERIFY(subArray);
        const QSharedPointer<Loudspeaker> sub = subArray->GetLowermostLoudspeakers().value(0);
        QVERIFY(sub);
        const Point subWas = sub->GetMountingPoint();
        const auto subBack = qScopeGuard([&sub, subWas] { sub->SetMountingPoint(subWas); });
        if (view == QLatin1String("sub"))
            sub->SetMountingPoint(Point(1800.0, -1800.0, subWas.z()));
        // The moved cabinet's twin follows it in a later turn, and every
        // view of the venue lays out again then.
        QTRY_VERIFY(TwinsFollowed());
        const QHash<QString, ViewPropertiesType> types{{QStringLiteral("dock"), ViewPropertiesType::Patch},
            {QStringLiteral("sources"), SourcesTabMainArrays}, {QStringLiteral("alignment"), Alignment},
            {QStringLiteral("points"), ViewPropertiesType::SourcesTabPointSourceGroups},
            {QStringLiteral("sub"), ViewPropertiesType::SourcesTabSubArray}};
        const ViewPropertiesType type = types.value(view);
        // Owns the top widget of the row, and with it the frames created below, which are its
        // children. The diagram pointer refers into it and must not be used after it has gone.
        std::unique_ptr<QWidget> shown;
        const QWidget* diagram = nullptr;
        if (view == QLatin1String("points") || view == QLatin1String("sub"))
        {
            shown = std::make_unique<QWidget>();
            shown->resize(size);
            QWidget* frame = nullptr;
            if (view == QLatin1String("points"))
            {
                auto* map = new C3dPlotPointSourceGroupViewWidget(&m_application, type, nullptr, shown.get());
                map->SetPointSourceGroup(Groups()->GetPointSourceGroups(true).first());
                diagram = map->GetDiagram();
                frame = map;
            }
            else
            {
                auto* top = new SubArrayTopViewWidget(&m_application, shown.get());
                top->SetSubArray(subArray);
                diagram = top->GetDiagram();
                frame = top;
            }
            frame->resize(size);
            shown->show();
            QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
            // The two frames have no common call for laying out, so the cast tells them apart: the
            // point-source map lays out through its diagram, the SUB array's view through its own
            // update.
            if (auto* map = qobject_cast<C3dPlotPointSourceGroupViewWidget*>(frame))
                map->GetDiagram()->CalculateLayout();
            else
                static_cast<SubArrayTopViewWidget*>(frame)->Update();
            // The labels as the diagram draws them, for the eye.
            const_cast<OpenGLWidget*>(static_cast<const OpenGLWidget*>(diagram))
                ->RenderPixmap(diagram->width(), diagram->height())
                .save(Picture(QStringLiteral("topview-far-%1-%2x%3").arg(view).arg(size.width()).arg(size.height())));
        }
        else if (type == ViewPropertiesType::Patch)
        {
            auto* venueView = new C3dVenueViewWidget(&m_application, nullptr);
            shown.reset(venueView);
            venueView->resize(size);
            venueView->show();
            QVERIFY(QTest::qWaitForWindowExposed(venueView));
            QTest::mouseClick(venueView->findChild<QPushButton*>(button), Qt::LeftButton);
            diagram = venueView->GetMappingView()->GetDiagram();
        }
        else
        {
            // The pages' frame and its diagram, as the pages lay them out.
            shown = std::make_unique<QWidget>();
            shown->resize(size);
            auto* top = new TopViewWidget(&m_application, type, shown.get());
            top->resize(size);
            shown->show();
            QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
            top->Update();
            diagram = top->GetDiagram();
            // The labels as the diagram draws them, for the eye.
            top->GetDiagram()
                ->RenderPixmap(size.width(), size.height())
                .save(Picture(QStringLiteral("topview-far-%1-%2x%3").arg(view).arg(size.width()).arg(size.height())));
        }
        QCoreApplication::processEvents();
        shown->grab().save(Picture(
            QStringLiteral("venueview-far-%1-%2x%3%4").arg(view).arg(size.width()).arg(size.height()).arg(button)));
        // The view under test laid out last, for its final size: the
        // hidden pages' views of the same type share its record and lay
        // out on the same changes, before it.
        QTRY_COMPARE(shown->size(), size);
        // Applies where the host contains a TopViewWidget and is passed over for the other views.
        // The layout must be for the diagram's present size, and the shared record must hold this
        // very layout, since LabelsApart reads region and step from there.
        if (auto* frame = shown->findChild<TopViewWidget*>())
        {
            QTRY_COMPARE(frame->GetDiagram()->GetLayoutSize(), frame->GetDiagram()->size());
            QCOMPARE(Views()->GetDisplayRect(type), frame->GetDiagram()->GetLayoutRect());
            QCOMPARE(Views()->GetScaleX(type), frame->GetDiagram()->GetLayoutStep());
        }
        const QString apart = LabelsApart(type, diagram);
        QVERIFY2(apart.isEmpty(), qPrintable(apart));
    }

    // A frame made while the project is open follows its groups as one
    // made before the read does: a cabinet moved far away widens its fit.
    void frameMadeWhileAProjectIsOpenFollowsItsGroups()
    {
        LoadArena();
        QTRY_VERIFY(TwinsFollowed());
        const QSharedPointer<Loudspeaker> cabinet =
            Groups()->GetPointSourceGroups(true).first()->GetLoudspeakers().first();
        const Point was = cabinet->GetMountingPoint();
        const auto back = qScopeGuard([&cabinet, was] { cabinet->SetMountingPoint(was); });
        QWidget host;
        host.resize(560, 300);
        TopViewWidget frame(&m_application, Alignment, &host);
        frame.resize(560, 300);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        frame.Update();
        const QRectF before = frame.GetDiagram()->GetLayoutRect();
        // The fit must not reach that far beforehand, or the checks after the move would prove
        // nothing. The same is asked of the other side further down.
        QVERIFY(before.right() < 1800.0);
        cabinet->SetMountingPoint(Point(1800.0, -1800.0, was.z()));
        // Checked without running the event loop, so the frame has to fit again within the call
        // that moves the cabinet. Its twin mirrors it to the positive y side, and bottom() is the
        // largest y of the region, so that edge is checked after the wait.
        QVERIFY2(frame.GetDiagram()->GetLayoutRect().right() > 1800.0,
            qPrintable(QStringLiteral("the fit reaches %1 m").arg(frame.GetDiagram()->GetLayoutRect().right())));
        // And its twin, which follows in a later turn.
        QVERIFY(before.bottom() < 1800.0);
        QTRY_VERIFY(TwinsFollowed());
        QVERIFY2(frame.GetDiagram()->GetLayoutRect().bottom() > 1800.0,
            qPrintable(QStringLiteral("the fit reaches %1 m").arg(frame.GetDiagram()->GetLayoutRect().bottom())));
        QCOMPARE(Views()->GetDisplayRect(Alignment), frame.GetDiagram()->GetLayoutRect());
    }

    // A view resized while hidden (its page in the back) and shown again
    // chooses its label step in the font it then draws with: above 2000 px
    // the labels grow with the width. Each view that fits a venue.
    void labelStepFollowsAResizeWhileHidden_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        // From 1000 to 3200 pixels the width crosses the 2000 pixels at which the label font jumps
        // from 8 points to 12 and more. A step chosen for the narrow view can then be too small
        // for the wide one.
        for (const QString& view : {QStringLiteral("top"), QStringLiteral("mapping"), QStringLiteral("points")})
            QTest::newRow(qPrintable(view)) << view << QSize(1000, 500) << QSize(3200, 500);
    }

    void labelStepFollowsAResizeWhileHidden()
    {
        QFETCH(QString, view);
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        LoadArena();
        QTRY_VERIFY(TwinsFollowed());
        const QSharedPointer<Loudspeaker> cabinet =
            Groups()->GetPointSourceGroups(true).first()->GetLoudspeakers().first();
        const Point was = cabinet->GetMountingPoint();
        const auto back = qScopeGuard([&cabinet, was] { cabinet->SetMountingPoint(was); });
        cabinet->SetMountingPoint(Point(1800.0, -1800.0, was.z()));
        QTRY_VERIFY(TwinsFollowed());
        QWidget host;
        // The host has the final size from the beginning, so that the frame alone changes its size
        // later.
        host.resize(to);
        QWidget* frame = nullptr;
        QWidget* diagram = nullptr;
        ViewPropertiesType type = Alignment;
        // Hides that the three views lay out through different calls. The frames are children of
        // the host and are deleted with it, which happens before the guard above moves the cabinet
        // back.
        std::function<void()> layOut;
        if (view == QLatin1String("top"))
        {
            auto* top = new TopViewWidget(&m_application, Alignment, &host);
            frame = top;
            diagram = top->GetDiagram();
            layOut = [top] { top->Update(); };
        }
        else if (view == QLatin1String("mapping"))
        {
            type = ViewPropertiesType::Plot3dTab;
            auto* mapping = new C3dPlotMappingViewWidget(&m_application, type, &host);
            frame = mapping;
            diagram = mapping->GetDiagram();
            layOut = [mapping] { mapping->GetDiagram()->CalculateLayout(); };
        }
        else
        {
            type = ViewPropertiesType::SourcesTabPointSourceGroups;
            auto* map = new C3dPlotPointSourceGroupViewWidget(&m_application, type, nullptr, &host);
            map->SetPointSourceGroup(Groups()->GetPointSourceGroups(true).first());
            frame = map;
            diagram = map->GetDiagram();
            layOut = [map] { map->GetDiagram()->CalculateLayout(); };
        }
        frame->resize(from);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        layOut();
        QTRY_VERIFY(diagram->width() > 0);
        // Drawn once at the first size, as the page was before it went to
        // the back.
        QVERIFY(!TestSupport::Grab(host).isNull());
        // The resize falls between hiding and showing, so the view learns of its new size when it
        // is shown again. No layout is requested from here on: the view has to choose its step
        // anew by itself, with the font for the new width.
        host.hide();
        frame->resize(to);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Waits until the new size has reached the diagram, as the check takes both the font size
        // and the pixels per metre from its width.
        QTRY_VERIFY(diagram->width() > from.width());
        const QString apart = LabelsApart(type, diagram);
        QVERIFY2(apart.isEmpty(), qPrintable(apart));
    }
};

// The helper creates the application and hands it to the test object's constructor. The plugin
// directory is a compile definition set by the build.
int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestPlanViews>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_planviews.moc"
