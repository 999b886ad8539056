/*
 * Checks the 3D plot from its single rules up to its printed page: level colours, source lines,
 * camera moves, pictures, the live view, the page's fields, memories, exports and the balloon
 * diagram. A project fixture is made anew for each data row; a case typically sets values in its
 * view manager, builds a widget on the fixture's application and reads back the model, a rendered
 * picture or an exported file. Small subclasses open protected handlers or draw single source
 * lines. Tasks on the calculation pool may still use the project, so cleanup waits for them before
 * it drops the fixture.
 */
#include "Utility/Data/CalculationPool.h"
#include "../projectfile/ProjectFileFixture.h"
#include "../splmapping/MappingFixture.h"
#include "../support/PictureInk.h"
#include "../support/PrintoutReader.h"
#include "../support/RenderChecker.h"
#include "../widgets/WidgetTestSupport.h"
#include "Acoustics/UI/C3dPlotMemoryWidget.h"
#include "Acoustics/UI/C3dPlotView.h"
#include "Common/Controller/MessageBoxValues.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Measuring/Data/MeasuringPoint.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/C3dPlotBaseWidget.h"
#include "SharedViews/UI/C3dPlotMappingViewDiagramWidget.h"
#include "SharedViews/UI/C3dPlotMappingViewWidget.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/UI/PointSourceBalloonDiagramWidget.h"
#include "SplMapping/Controller/C3dPlotRenderThread.h"
#include "Utility/UI/UiUtilities.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThreadPool>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

// Lets resetViewTurnsToTheDirection keep the enum itself in a data column, which works only for
// types QVariant knows.
Q_DECLARE_METATYPE(ApplicationExtended_Interface::ViewDirection)

namespace
{
// Key under which the cases store camera, colour scale and map in the view manager and with which
// they build the scenes, so that a scene finds the values its case has set.
constexpr ViewPropertiesType kPlot = ViewPropertiesType::Plot3dTab;

// Corners go round the square: 0 at (x, y), 1 at (x + size, y), 2 opposite corner 0, 3 at (x, y +
// size). levels must hold four values; levels[i] becomes the real part at corner i. Tile(-10, -10,
// 20, levels) thus spans -10 to 10 on both axes, at height 0 unless z is given.
Quad Tile(double x, double y, double size, const double levels[4], double z = 0)
{
    const Point corners[4] = {
        Point(x, y, z), Point(x + size, y, z), Point(x + size, y + size, z), Point(x, y + size, z)};
    Quad quad;
    for (int i = 0; i < 4; ++i)
        quad.setCorner(i, MeasurementData(corners[i], Complex(levels[i], 0)));
    return quad;
}

// Each of red, green and blue may be off by the tolerance itself: at 3, a difference of 3 passes
// and 4 does not. Alpha is not compared.
bool Near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Draws one source line across the middle of the picture with the base's
// line operations, three pixels wide: in print mode (day colours), or on
// screen in the colours of the application's day or night mode.
class LineScene : public C3dPlotBaseWidget
{
public:
    // The drawing is kept and run again by each paintGL, so whatever it captures has to be held by
    // value or outlive the scene.
    LineScene(ApplicationExtended_Interface* application, std::function<void(LineScene&)> draw, bool print = true)
        : C3dPlotBaseWidget(application, nullptr), m_draw(std::move(draw))
    {
        m_printMode = print;
        m_penWidth = 3;
    }

protected:
    // QOpenGLFunctions resolves its functions for the current context, so this must run before a
    // drawing makes a call through the scene, such as glEnable.
    void initializeGL() override { initializeOpenGLFunctions(); }
    void resizeGL(int width, int height) override { glViewport(0, 0, width, height); }
    void paintGL() override
    {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The view is 20 units wide, so in a picture of 100 pixels one unit is 5 pixels and a line
        // from x = -9 to 9 runs from pixel 5 to 95. With the identity model view a larger z lies
        // nearer to the viewer, which the crossing lines further down rely on.
        glOrtho(-10, 10, -10, 10, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        m_draw(*this);
    }

private:
    std::function<void(LineScene&)> m_draw;
};

using LineDrawing = std::function<void(LineScene&)>;

// Reaches the protected wheel handler as Qt delivers it.
class Balloon : public PointSourceBalloonDiagramWidget
{
public:
    using PointSourceBalloonDiagramWidget::PointSourceBalloonDiagramWidget;
    using PointSourceBalloonDiagramWidget::wheelEvent;
};

// A notch is 120 units of angle delta, so 1 gives +120, the wheel turned away from the user, and
// -1 gives -120.
QWheelEvent WheelNotches(int notches)
{
    return QWheelEvent(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
}

// Reaches the protected mouse and wheel handlers as Qt delivers them.
class Scene : public C3dPlotMappingViewDiagramWidget
{
public:
    using C3dPlotMappingViewDiagramWidget::C3dPlotMappingViewDiagramWidget;
    using C3dPlotMappingViewDiagramWidget::mouseMoveEvent;
    using C3dPlotMappingViewDiagramWidget::mousePressEvent;
    using C3dPlotMappingViewDiagramWidget::wheelEvent;
};

// Gives an empty string when the program does not start or is not done within 60000 ms. Otherwise
// the result is its standard output alone, so a script that fails shows up as text that differs
// from the expected one.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The picture against the control images named after the current data row,
// with that many pixels allowed to differ by more than 24 in a channel.
QString ControlImageMismatch(const QImage& image, int allowedPixels)
{
    // The row's tag is also the image's name, so a row such as map-top-day cannot be renamed
    // without its control image. An empty result means the picture matches.
    return TestSupport::CheckControlImage(image, QString::fromLatin1(QTest::currentDataTag()), 24, allowedPixels);
}
} // namespace

// Lets the drawing itself be a column of sourceLineColours_data. The macro specialises a template
// of Qt's, so it has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(LineDrawing)

class TestPlot3d : public QObject
{
    Q_OBJECT

private:
    TestSupport::ToolkitFixture m_toolkit;
    // Made by init and dropped by cleanup for each data row; App, Views and Settings go through
    // it, so they can be used only between the two.
    std::unique_ptr<TestSupport::ProjectFixture> m_fixture;
    // One folder for the whole run, holding the redirected settings and the exported files. A row
    // that writes a name again, as printoutIsOnePage does with plot.pdf, replaces the earlier
    // file.
    QTemporaryDir m_folder;

    TestSupport::FakeApplication* App() { return &m_fixture->application; }
    ViewManager* Views() { return m_fixture->project.GetViewManager(); }
    QSharedPointer<ProjectSettings> Settings()
    {
        return m_fixture->project.GetProjectServiceProvider()->GetProjectSettings();
    }
    // A laid-out rectangle of 40 x 30 m about the origin, fitted to the width.
    void SetCamera(const QRectF& rect = QRectF(-20, -15, 40, 30))
    {
        // The values go to the view manager and not to a widget, so a case may call this before or
        // after it makes its scene; where it is called twice, the last call counts.
        Views()->SetDisplayRect(kPlot, rect);
        Views()->SetScalingDirection(kPlot, Trevalo::ScaleToWidth);
        Views()->SetScaleX(kPlot, 5);
        Views()->SetScaleY(kPlot, 5);
    }
    // A point-source group of one cabinet that has no source points, so no
    // balloon data either.
    QSharedPointer<Loudspeaker> AddCabinetWithoutBalloonData()
    {
        // The cast gives null when the manager returns no group or one of another kind. Null is
        // then handed on, and callers such as PageOfACabinetAndAMap stop on it.
        const QSharedPointer<PointSourceGroup> group = m_fixture->project.GetSourceGroupsManager()
                                                           ->AddSourceGroup(Trevalo::SourceGroupPointSource)
                                                           .dynamicCast<PointSourceGroup>();
        if (!group)
            return nullptr;
        // The returned pointer shares the cabinet with the list given to the group:
        // mutedCabinetsDrawNoLines turns and mutes the cabinet through it and expects the picture
        // to follow.
        auto cabinet = QSharedPointer<Loudspeaker>::create(7, App(), m_fixture->project.GetProjectServiceProvider());
        group->SetAllLoudspeakers({cabinet});
        return cabinet;
    }
    // Cases test error first: it is empty only when the reader reported nothing and page 1 gave a
    // picture, so the text and the picture are worth comparing only then.
    struct Printed
    {
        QString text;
        QImage picture;
        QString error;
    };
    // The page's printout as a PDF of 150 dots per inch, read back: its
    // text and its picture at 75 dots per inch.
    Printed PrintPage(C3dPlotView& page, const QString& name)
    {
        const QString path = m_folder.filePath(name);
        {
            // The inner block destroys the printer before the reader opens the path, so the PDF is
            // complete by then.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            printer.setResolution(150);
            printer.setPageOrientation(QPageLayout::Landscape);
            page.Print(&printer);
        }
        TestSupport::PrintoutReader pdf(path);
        Printed printed;
        printed.text = pdf.Text();
        printed.picture = pdf.Picture(1, 75);
        printed.error = pdf.Error();
        // A missing picture without a message from the reader gets one here, so callers need to
        // test a single field.
        if (printed.error.isEmpty() && printed.picture.isNull())
            printed.error = QStringLiteral("no picture of %1").arg(path);
        return printed;
    }
    std::unique_ptr<C3dPlotView> NewPage()
    {
        // Cases put their values in the model before they call this, because they read the fields
        // straight after it: referencePointFields stores a point and then expects its text.
        // frequencyItems leaves out Update to see the boxes as SetupUi alone fills them.
        auto page = std::make_unique<C3dPlotView>(App(), nullptr);
        page->SetupUi();
        page->Update();
        return page;
    }
    // The page over a cabinet and a map of one tile; none without the
    // cabinet.
    std::unique_ptr<C3dPlotView> PageOfACabinetAndAMap()
    {
        // Camera, cabinet and map are in place before the page is made, so already the first
        // printout of the page shows them.
        SetCamera();
        if (!AddCabinetWithoutBalloonData())
            return nullptr;
        const double levels[4] = {120, 110, 100, 90};
        Views()->SetSplData(kPlot, {Tile(-10, -10, 20, levels)});
        return NewPage();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("TrevaloTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_plot3d"));
        // Sends the settings to an ini file in the test's own folder, so a run neither reads nor
        // changes the user's settings. It has to come before the first fixture is made, as
        // QSettings objects that exist already do not follow a changed path.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.filePath(QStringLiteral("settings")));
        Quad::RegisterMetaTypes();
    }

    void init()
    {
        m_fixture = std::make_unique<TestSupport::ProjectFixture>();
        // Day mode is the starting point of each row. A night row switches it off in its own
        // fixture, so the mode does not carry over to the next row.
        m_fixture->application.m_preferences.SetDayMode(true);
    }

    void cleanup()
    {
        // Waits before the fixture goes: a task still running could otherwise reach into a project
        // that has just been destroyed.
        CalculationPool().waitForDone();
        m_fixture.reset();
    }

    // ---- Colours and tiles ----------------------------------------------

    void levelColours_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<QColor>("colour");
        // Must equal the top and the division that levelColours sets, because the rows work out
        // their levels from them. A row built on another top would test the wrong threshold.
        const double top = 100;
        const double step = 6;
        QTest::newRow("the top level takes the second colour") << top << QColor(255, 102, 0);
        // A band keeps its upper edge and leaves out its lower one: exactly 100 is still the
        // second colour, and the least bit more is red.
        QTest::newRow("just above the top is red") << top + 1e-9 << QColor(255, 0, 0);
        QTest::newRow("seven divisions below is purple") << top - 7 * step << QColor(128, 0, 128);
        QTest::newRow("minus infinity is purple") << -std::numeric_limits<double>::infinity() << QColor(128, 0, 128);
        QTest::newRow("-20000 dB is purple") << -20000.0 << QColor(128, 0, 128);
        QTest::newRow("not a number is purple") << std::numeric_limits<double>::quiet_NaN() << QColor(128, 0, 128);
        const QColor steps[8] = {QColor(255, 0, 0), QColor(255, 102, 0), QColor(255, 204, 0), QColor(255, 255, 0),
            QColor(0, 255, 0), QColor(51, 153, 102), QColor(0, 204, 255), QColor(0, 0, 255)};
        // Half a dB above each threshold: i = 1 gives 94.5 and the second colour, i = 7 gives 58.5
        // and still blue, while the row at 100 - 7 * 6 = 58 is already purple.
        for (int i = 0; i < 8; ++i)
            QTest::newRow(qPrintable(QStringLiteral("step %1 just above its threshold").arg(i + 1)))
                << top - i * step + 0.5 << steps[i];
    }

    void levelColours()
    {
        QFETCH(double, level);
        QFETCH(QColor, colour);
        Views()->SetTopColorSpl(kPlot, 100);
        Views()->SetDbPerDivision(kPlot, 6);
        C3dPlotMappingViewDiagramWidget scene(App(), kPlot, nullptr);
        // The member works with the scale stored in the view manager, the static function with the
        // one passed to it. Both must agree, or a picture would show other colours than code that
        // calls SplColor directly.
        QCOMPARE(scene.GetColor(level), colour);
        QCOMPARE(C3dPlotMappingViewDiagramWidget::SplColor(level, 100, 6), colour);
    }

    void tileDiagonal_data()
    {
        QTest::addColumn<QVector<double>>("levels");
        QTest::addColumn<QVector<int>>("corners");
        // Six indices make two triangles, which share the cut. Here it joins the corners whose
        // levels are closer: 0 and 2 differ by 0, 1 and 3 by 20, so both triangles hold 0 and 2.
        QTest::newRow("90 80 90 60 is cut along 0-2")
            << QVector<double>{90, 80, 90, 60} << QVector<int>{0, 1, 2, 0, 2, 3};
        // 90 - 70 and 80 - 60 are both 20; the tie goes to the cut from 1 to 3.
        QTest::newRow("equal differences are cut along 1-3")
            << QVector<double>{90, 80, 70, 60} << QVector<int>{0, 1, 3, 1, 2, 3};
        // With -9999 in place of minus infinity, corners 0 and 2 differ by 10089 and corners 1 and
        // 3 by 0, so the cut runs from 1 to 3.
        QTest::newRow("minus infinity counts as -9999")
            << QVector<double>{-std::numeric_limits<double>::infinity(), 80, 90, 80} << QVector<int>{0, 1, 3, 1, 2, 3};
    }

    void tileDiagonal()
    {
        QFETCH(QVector<double>, levels);
        QFETCH(QVector<int>, corners);
        QCOMPARE(C3dPlotMappingViewDiagramWidget::TriangleCorners(Tile(0, 0, 1, levels.constData())), corners);
    }

    // ---- Source lines -------------------------------------------------------

    void sourceLineColours_data()
    {
        QTest::addColumn<LineDrawing>("draw");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("night");
        // The lambdas below capture both points by value, since they run in the test function,
        // after this one has returned. The ends lie one unit inside the range of -10 to 10 that
        // LineScene shows.
        const Point a(-9, 0, 0);
        const Point b(9, 0, 0);
        // As the rows use them, the three flags of DrawSourceDispersionLine mean selected, with
        // balloon data, and dotted instead of dashed.
        QTest::newRow("a selected dotted line is orange")
            << LineDrawing([a, b](LineScene& scene) { scene.DrawSourceDispersionLine(a, b, true, true, true); })
            << QColor(255, 140, 0) << false;
        QTest::newRow("a selected dashed line takes the selected colour")
            << LineDrawing([a, b](LineScene& scene) { scene.DrawSourceDispersionLine(a, b, true, true, false); })
            << QColor(231, 170, 38) << false;
        QTest::newRow("a line of a cabinet without balloon data is red")
            << LineDrawing([a, b](LineScene& scene) { scene.DrawSourceDispersionLine(a, b, false, false, false); })
            << QColor(210, 90, 91) << false;
        // For DrawSourceMainAxis the first two flags mean the same as for a dispersion line; the
        // third asks for the inclinometer's look.
        QTest::newRow("an axis of a source without balloon data is red")
            << LineDrawing([a, b](LineScene& scene) { scene.DrawSourceMainAxis(a, b, false, false, false); })
            << QColor(210, 90, 91) << false;
        QTest::newRow("a normal axis is dark by day")
            << LineDrawing([a, b](LineScene& scene) { scene.DrawSourceMainAxis(a, b, false, true, false); })
            << QColor(49, 49, 49) << false;
        // Printed without blending, the pale halo three pens wide covers the
        // green line; its alpha of 0.8 stays in the picture, which shows
        // (153, 204, 153) at that alpha.
        QTest::newRow("an axis with an inclinometer prints its pale halo, selected or not")
            << LineDrawing([a, b](LineScene& scene) { scene.DrawSourceMainAxis(a, b, true, true, true); })
            << QColor(191, 255, 191) << false;
        QTest::newRow("a selected line is yellow by night")
            << LineDrawing([a, b](LineScene& scene) { scene.DrawSourceDispersionLine(a, b, true, true, false); })
            << QColor(255, 255, 0) << true;
        QTest::newRow("a selected dotted line stays orange by night")
            << LineDrawing([a, b](LineScene& scene) { scene.DrawSourceDispersionLine(a, b, true, true, true); })
            << QColor(255, 140, 0) << true;
        QTest::newRow("a normal line is pale by night")
            << LineDrawing([a, b](LineScene& scene) { scene.DrawSourceDispersionLine(a, b, false, true, false); })
            << QColor(240, 240, 240) << true;
        QTest::newRow("a selected axis is yellow by night")
            << LineDrawing([a, b](LineScene& scene) { scene.DrawSourceMainAxis(a, b, true, true, false); })
            << QColor(255, 255, 0) << true;
        QTest::newRow("an axis without balloon data stays red by night")
            << LineDrawing([a, b](LineScene& scene) { scene.DrawSourceMainAxis(a, b, false, false, false); })
            << QColor(210, 90, 91) << true;
        // Being selected outweighs missing balloon data: with the flags true, false, false the
        // axis takes the selected colour, while the unselected axis of such a source is red.
        QTest::newRow("a selected axis takes the selected colour by day")
            << LineDrawing([a, b](LineScene& scene) { scene.DrawSourceMainAxis(a, b, true, false, false); })
            << QColor(231, 170, 38) << false;
    }

    void sourceLineColours()
    {
        QFETCH(LineDrawing, draw);
        QFETCH(QColor, colour);
        QFETCH(bool, night);
        App()->m_preferences.SetDayMode(!night);
        // Print mode goes with the day rows. A night row has to be drawn as on screen, because
        // print mode uses the day colours whatever the preference says.
        LineScene scene(App(), draw, /*print=*/!night);
        const QImage image = scene.RenderPixmap(100, 100).toImage();
        int matching = 0;
        // The box leaves out the line's ends, at pixels 5 and 95, and takes rows 45 to 55, which
        // hold the line's width around the middle. More than 20 hits suffice, so the gaps of a
        // dotted or dashed pattern do no harm.
        for (int x = 10; x < 90; ++x)
            for (int y = 45; y < 56; ++y)
                if (Near(image.pixelColor(x, y), colour, 3))
                    ++matching;
        QVERIFY2(matching > 20, qPrintable(QString::number(matching)));
    }

    // Drawn together, a call for each look, the source lines give the
    // picture they give drawn one by one: each dashed or dotted line starts
    // its pattern afresh, an inclinometer's axis blends over the lines
    // drawn before it, and a line drawn after them finds the colour, width
    // and stipple the last one left. Each line lies at a depth of its own,
    // so where two cross the nearer one shows in either order.
    void sourceLinesTogetherLookAsOneByOne_data()
    {
        QTest::addColumn<bool>("night");
        QTest::addColumn<bool>("print");
        QTest::newRow("by day on screen") << false << false;
        QTest::newRow("by night on screen") << true << false;
        QTest::newRow("in print, where the inclinometer does not blend") << false << true;
    }

    void sourceLinesTogetherLookAsOneByOne()
    {
        QFETCH(bool, night);
        QFETCH(bool, print);
        App()->m_preferences.SetDayMode(!night);
        // Builds the same drawing twice, bracketed by BeginSourceLines and EndSourceLines or not,
        // so that the two scenes can differ in nothing but the grouping.
        auto lines = [](bool together) {
            return [together](LineScene& scene) {
                // Grouping by look changes the order of drawing. Without the depth test the line
                // drawn last would win at a crossing, and the two pictures would differ there.
                scene.glEnable(GL_DEPTH_TEST);
                if (together)
                    scene.BeginSourceLines();
                // Even numbers draw dispersion lines, odd ones axes. Selected are 0, 4 and 8 among
                // the lines and 1 and 5 among the axes; 6 and 7 have no balloon data, 0 and 6 are
                // dotted, and 3 is the inclinometer's axis.
                for (int i = 0; i < 9; ++i)
                {
                    const double y = -8.0 + 2.0 * i;
                    const double z = -8.0 + 2.0 * i;
                    const Point a(-9.0, y, z);
                    const Point b(9.0, -0.5 * y, z);
                    if (i % 2 == 0)
                        scene.DrawSourceDispersionLine(a, b, i % 4 == 0, i != 6, i % 3 == 0);
                    else
                        scene.DrawSourceMainAxis(a, b, i % 4 == 1, i != 7, i == 3);
                }
                if (together)
                    scene.EndSourceLines();
                glBegin(GL_LINES);
                glVertex3d(-9.0, 9.0, 9.0);
                glVertex3d(9.0, 9.0, 9.0);
                glEnd();
            };
        };
        LineScene oneByOne(App(), lines(false), print);
        LineScene together(App(), lines(true), print);
        // The first picture of a scene without a context draws twice.
        (void)oneByOne.RenderPixmap(200, 200);
        (void)together.RenderPixmap(200, 200);
        // The counters run on from picture to picture, so only their growth over one picture
        // counts. They are read after the warm-up pictures, whose extra drawing would spoil the
        // numbers.
        const int oneByOneBefore = oneByOne.SourceLineDrawCalls();
        const int togetherBefore = together.SourceLineDrawCalls();
        const QImage expected = oneByOne.RenderPixmap(200, 200).toImage();
        const QImage drawn = together.RenderPixmap(200, 200).toImage();
        QCOMPARE(drawn, expected);
        // Eight lines and the inclinometer's two; together the three looks
        // before the inclinometer, its two and the four after it.
        QCOMPARE(oneByOne.SourceLineDrawCalls() - oneByOneBefore, 10);
        QCOMPARE(together.SourceLineDrawCalls() - togetherBefore, 3 + 2 + 4);
    }

    void tiltStepRule_data()
    {
        QTest::addColumn<bool>("hfAngle");
        QTest::addColumn<bool>("tiltAngle");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("applies");
        // Together the rows say that tilt support is enough by itself, and that a horn angle is
        // enough as well unless the model is Spinel-A.
        QTest::newRow("a series with a horn angle tilts") << true << false << QStringLiteral("Spinel-B") << true;
        QTest::newRow("Spinel-A follows the tilt support") << true << false << QStringLiteral("Spinel-A") << false;
        QTest::newRow("Spinel-A with tilt support tilts") << true << true << QStringLiteral("Spinel-A") << true;
        QTest::newRow("without a horn angle the tilt support decides")
            << false << true << QStringLiteral("Opal") << true;
        QTest::newRow("neither support leaves the line") << false << false << QStringLiteral("Opal") << false;
    }

    void tiltStepRule()
    {
        QFETCH(bool, hfAngle);
        QFETCH(bool, tiltAngle);
        QFETCH(QString, model);
        QFETCH(bool, applies);
        QCOMPARE(C3dPlotMappingViewDiagramWidget::TiltStepApplies(hfAngle, tiltAngle, model), applies);
    }

    // ---- Camera -----------------------------------------------------------

    void mutedCabinetsDrawNoLines_data()
    {
        QTest::addColumn<bool>("muted");
        QTest::addColumn<bool>("dispersion");
        QTest::addColumn<bool>("lines");
        QTest::newRow("an unmuted cabinet draws its lines") << false << true << true;
        QTest::newRow("a muted cabinet draws its body only") << true << true << false;
        QTest::newRow("with the dispersion off no lines are drawn") << false << false << false;
    }

    void mutedCabinetsDrawNoLines()
    {
        QFETCH(bool, muted);
        QFETCH(bool, dispersion);
        QFETCH(bool, lines);
        const QSharedPointer<Loudspeaker> cabinet = AddCabinetWithoutBalloonData();
        QVERIFY(cabinet);
        // Off the ground axes, which lie along x and y.
        cabinet->SetHorizontalAngle(45);
        cabinet->SetMute(muted);
        Views()->SetShowSourceDispersion(kPlot, dispersion);
        SetCamera();
        Scene scene(App(), kPlot, nullptr);
        // In print mode the lines take the day colours that sourceLineColours expects, so the
        // count below can look for exactly these two, with a tolerance of 6.
        scene.SetPrintMode(true);
        const QImage image = scene.RenderPixmap(300, 200).toImage();
        // The new group is the selected source: its lines take the selected
        // colour, or red as lines of a cabinet without balloon data.
        int linePixels = 0;
        // Both colours are counted together, because the case asks whether lines are drawn at all
        // and not which look they have.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (Near(image.pixelColor(x, y), QColor(210, 90, 91), 6)
                    || Near(image.pixelColor(x, y), QColor(231, 170, 38), 6))
                    ++linePixels;
        // The limit of 10 keeps a few stray pixels from passing as a line. Comparing with the
        // column also fails a muted cabinet that still draws its lines.
        QCOMPARE(linePixels > 10, lines);
        QCOMPARE(scene.GetGlErrorCount(), 0);
    }

    void resetViewTurnsToTheDirection_data()
    {
        QTest::addColumn<ApplicationExtended_Interface::ViewDirection>("direction");
        QTest::addColumn<QVector<double>>("rotation");
        // The triples are the rotations about x, y and z: top is the unturned view, side tips it
        // by 90 about x, and end turns it about z as well.
        QTest::newRow("top") << ApplicationExtended_Interface::Top << QVector<double>{0, 0, 0};
        QTest::newRow("side") << ApplicationExtended_Interface::Side << QVector<double>{-90, 0, 0};
        QTest::newRow("end") << ApplicationExtended_Interface::End << QVector<double>{-90, 0, -90};
        QTest::newRow("iso") << ApplicationExtended_Interface::Iso << QVector<double>{-60, 0, 45};
    }

    void resetViewTurnsToTheDirection()
    {
        QFETCH(ApplicationExtended_Interface::ViewDirection, direction);
        QFETCH(QVector<double>, rotation);
        C3dPlotMappingViewDiagramWidget scene(App(), kPlot, nullptr);
        scene.resize(400, 300);
        Views()->SetViewDirection(kPlot, direction);
        // No row expects 12, 34, 56, so a ResetView that left the rotation alone would fail in
        // each of them.
        Views()->SetRotation(kPlot, Point(12, 34, 56));
        scene.ResetView();
        const Point turned = Views()->GetRotation(kPlot);
        QCOMPARE(QVector<double>({turned.x(), turned.y(), turned.z()}), rotation);
        // After a reset the plot's zoom factor is 0. The balloon diagram counts differently: its
        // factor starts at 1.
        QCOMPARE(Views()->GetZoomFactor(kPlot), 0.0);
    }

    void zoomSteps_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("wheelDelta");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("expectedWidth");
        // A wheelDelta of 0 makes the row call Zoom instead. Both work in metres of shown width:
        // 120 wheel units take 2.4 m, or 0.02 m a unit, and a positive zoom narrows the view by
        // its own value.
        QTest::newRow("one wheel notch takes 2.4 m") << 40.0 << 120 << 0.0 << 40.0 - 2.4;
        QTest::newRow("the zoom-in button takes 2 m") << 40.0 << 0 << 2.0 << 38.0;
        QTest::newRow("the zoom-out button gives 2 m") << 40.0 << 0 << -2.0 << 42.0;
        QTest::newRow("6400 m is taken") << 6398.0 << 0 << -2.0 << 6400.0;
        // A step beyond the limit is dropped whole and not cut to fit: 6398.5 + 2 would be 6400.5,
        // so the width stays 6398.5 and does not become 6400.
        QTest::newRow("6400.5 m is refused") << 6398.5 << 0 << -2.0 << 6398.5;
    }

    void zoomSteps()
    {
        QFETCH(double, width);
        QFETCH(int, wheelDelta);
        QFETCH(double, zoom);
        QFETCH(double, expectedWidth);
        // Fixes the wheel's direction for the case; with the preference on, the same turn would
        // zoom the other way.
        App()->m_preferences.SetScrollBackToZoomOut(false);
        Scene scene(App(), kPlot, nullptr);
        SetCamera(QRectF(-width / 2, -10, width, 20));
        if (wheelDelta != 0)
        {
            // The delta is negated because, with the preference off, turning the wheel back zooms
            // in: an angle delta of -120 narrows 40 m to 37.6 m.
            QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -wheelDelta), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            scene.wheelEvent(&wheel);
        }
        else
        {
            scene.Zoom(zoom);
        }
        QVERIFY(qAbs(Views()->GetDisplayRect(kPlot).width() - expectedWidth) < 1e-9);
    }

    void mouseDragsTurnAndPan_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QVector<double>>("rotation");
        QTest::addColumn<QPointF>("translation");
        // The drag goes 10 pixels right and 5 down, at one unit of rotation a pixel. Down turns
        // about x by 5 with either button; right turns by 10, about z with the right button and
        // about y with the left.
        QTest::newRow("the right button turns about x and z")
            << int(Qt::RightButton) << int(Qt::NoModifier) << QVector<double>{5, 0, 10} << QPointF(0, 0);
        QTest::newRow("the left button tilts about x and y")
            << int(Qt::LeftButton) << int(Qt::NoModifier) << QVector<double>{5, 10, 0} << QPointF(0, 0);
        QTest::newRow("both buttons tilt") << int(Qt::LeftButton | Qt::RightButton) << int(Qt::NoModifier)
                                           << QVector<double>{5, 10, 0} << QPointF(0, 0);
        QTest::newRow("the middle button turns nothing")
            << int(Qt::MiddleButton) << int(Qt::NoModifier) << QVector<double>{0, 0, 0} << QPointF(0, 0);
        // 300 pixels show 30 m: one pixel is 0.1 m.
        QTest::newRow("Ctrl pans by the height ratio")
            << int(Qt::LeftButton) << int(Qt::ControlModifier) << QVector<double>{0, 0, 0} << QPointF(1.0, 0.5);
    }

    void mouseDragsTurnAndPan()
    {
        QFETCH(int, buttons);
        QFETCH(int, modifiers);
        QFETCH(QVector<double>, rotation);
        QFETCH(QPointF, translation);
        Scene scene(App(), kPlot, nullptr);
        scene.resize(400, 300);
        SetCamera();
        // Rotation and translation start at zero, so the values read back afterwards are those of
        // the drag alone.
        Views()->SetRotation(kPlot, Point(0, 0, 0));
        Views()->SetTranslation(kPlot, QPointF(0, 0));
        const Qt::MouseButtons held(buttons);
        // A press names one button as its cause and lists all held ones separately. buttons &
        // -buttons keeps the lowest set bit: left and right together are 1 | 2 = 3, and 3 & -3 is
        // 1, the left button.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), Qt::MouseButton(buttons & -buttons), held,
            Qt::KeyboardModifiers(modifiers));
        scene.mousePressEvent(&press);
        // A move has no causing button, hence NoButton; the handler can tell the rows apart only
        // by the held buttons and the modifiers. The end point lies 10 pixels right of the press
        // and 5 below it.
        QMouseEvent move(QEvent::MouseMove, QPointF(110, 105), Qt::NoButton, held, Qt::KeyboardModifiers(modifiers));
        scene.mouseMoveEvent(&move);
        const Point turned = Views()->GetRotation(kPlot);
        QCOMPARE(QVector<double>({turned.x(), turned.y(), turned.z()}), rotation);
        const QPointF moved = Views()->GetTranslation(kPlot);
        QVERIFY2(qAbs(moved.x() - translation.x()) < 1e-9 && qAbs(moved.y() - translation.y()) < 1e-9,
            qPrintable(QStringLiteral("%1, %2").arg(moved.x()).arg(moved.y())));
    }

    void gridSpacingFollowsTheExtent_data()
    {
        QTest::addColumn<double>("extent");
        QTest::addColumn<double>("spacing");
        // The extent's length in pixels and the room a label needs; 0:
        // the step for the extent alone.
        QTest::addColumn<double>("pixels");
        QTest::addColumn<double>("label");
        QTest::newRow("0.8 m gets 0.1 m") << 0.8 << 0.1 << 0.0 << 0.0;
        QTest::newRow("499 m gets 50 m") << 499.0 << 50.0 << 0.0 << 0.0;
        // The wider step starts at 500 itself; 499 m, in the row above, still gets 50 m.
        QTest::newRow("500 m gets 100 m") << 500.0 << 100.0 << 0.0 << 0.0;
        // 80 m over 300 pixels make 10 m 37.5 pixels wide, more than the 30 a label needs, so the
        // step for the extent alone can stay.
        QTest::newRow("80 m over 300 px keeps 10 m") << 80.0 << 10.0 << 300.0 << 30.0;
        QTest::newRow("3 700 m over 300 px gets 500 m") << 3700.0 << 500.0 << 300.0 << 30.0;
        // At 25 pixels a metre a step of 0.1 m, which the extent alone would give, is 2.5 pixels
        // wide. 0.5 m takes 12.5 pixels and so has room for a label of 10.
        QTest::newRow("0.8 m over 20 px gets 0.5 m") << 0.8 << 0.5 << 20.0 << 10.0;
    }

    void gridSpacingFollowsTheExtent()
    {
        QFETCH(double, extent);
        QFETCH(double, spacing);
        QFETCH(double, pixels);
        QFETCH(double, label);
        QCOMPARE(
            pixels > 0.0 ? UiUtilities::CalculateScale(extent, pixels, label) : UiUtilities::CalculateScale(extent),
            spacing);
    }

    void gridLabelSize_data()
    {
        QTest::addColumn<int>("viewportWidth");
        QTest::addColumn<int>("pointSize");
        // 2000 is the last width with the small label; the larger one starts a single pixel later.
        QTest::newRow("2000 pixels label in 8 points") << 2000 << 8;
        QTest::newRow("2001 pixels label in 12 points") << 2001 << 12;
    }

    void gridLabelSize()
    {
        QFETCH(int, viewportWidth);
        QFETCH(int, pointSize);
        QCOMPARE(C3dPlotMappingViewDiagramWidget::GridLabelPointSize(viewportWidth), pointSize);
    }

    void coneTakesTheSmallestAxis_data()
    {
        QTest::addColumn<QVector3D>("direction");
        QTest::addColumn<QVector3D>("perpendicular");
        // The direction is crossed with the axis along which it is smallest, which keeps the
        // product away from zero length. Here x and y are both 0 and x wins the tie, giving (0, 1,
        // 0).
        QTest::newRow("along z takes x") << QVector3D(0, 0, 1)
                                         << QVector3D::crossProduct(QVector3D(0, 0, 1), QVector3D(1, 0, 0));
        // y and z tie at 0 and y is taken, giving (0, 0, 1). Crossing with x, the direction
        // itself, would give a null vector.
        QTest::newRow("along x takes y") << QVector3D(1, 0, 0)
                                         << QVector3D::crossProduct(QVector3D(1, 0, 0), QVector3D(0, 1, 0));
    }

    void coneTakesTheSmallestAxis()
    {
        QFETCH(QVector3D, direction);
        QFETCH(QVector3D, perpendicular);
        QCOMPARE(C3dPlotMappingViewDiagramWidget::CalculatePerpendicularVector(direction), perpendicular);
    }

    // ---- Pictures -----------------------------------------------------------

    void dayBackgroundRunsFromGreyAtTheTop()
    {
        // Relies on the day mode that init sets, and gives the scene no map and no sources, which
        // could cover the two pixels checked below.
        Scene scene(App(), kPlot, nullptr);
        SetCamera();
        const QImage image = scene.RenderPixmap(200, 150).toImage();
        QVERIFY(!image.isNull());
        // Between the grid lines, which lie every 25 pixels.
        QVERIFY2(Near(image.pixelColor(90, 1), QColor(167, 167, 167), 3), qPrintable(image.pixelColor(90, 1).name()));
        // The run covers 83 grey levels in about 147 rows, little more than half a level a row, so
        // a row just inside the edge stays within the tolerance of 3.
        QVERIFY2(
            Near(image.pixelColor(90, 148), QColor(250, 250, 250), 3), qPrintable(image.pixelColor(90, 148).name()));
        QCOMPARE(scene.GetGlErrorCount(), 0);
    }

    void printedTileTakesItsBandColour_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<QColor>("colour");
        // The levels lie well inside their bands for a top of 100 and 6 dB a division: 97 between
        // 94 and 100, 79 between 76 and 82.
        QTest::newRow("above the top: red") << 101.0 << QColor(255, 0, 0);
        QTest::newRow("second band: orange") << 97.0 << QColor(255, 102, 0);
        QTest::newRow("fifth band: green") << 79.0 << QColor(0, 255, 0);
        QTest::newRow("minus infinity: purple") << -std::numeric_limits<double>::infinity() << QColor(128, 0, 128);
    }

    void printedTileTakesItsBandColour()
    {
        QFETCH(double, level);
        QFETCH(QColor, colour);
        Views()->SetTopColorSpl(kPlot, 100);
        Views()->SetDbPerDivision(kPlot, 6);
        SetCamera(QRectF(-10, -10, 20, 20));
        const double levels[4] = {level, level, level, level};
        // The tile spans 100 m where the picture shows 20, so the checked pixel lies on it. Its
        // four corners have the same level, so the whole tile has one colour and no band edge can
        // cross that pixel.
        Views()->SetSplData(kPlot, {Tile(-50, -50, 100, levels, -1)});
        Scene scene(App(), kPlot, nullptr);
        scene.SetPrintMode(true);
        const QImage image = scene.RenderPixmap(160, 160).toImage();
        QVERIFY2(Near(image.pixelColor(40, 40), colour, 2), qPrintable(image.pixelColor(40, 40).name()));
        QCOMPARE(scene.GetGlErrorCount(), 0);
    }

    void imageHintsStandOnTheirBaselines_data()
    {
        QTest::addColumn<bool>("mismatch");
        QTest::addColumn<bool>("subArray");
        QTest::addColumn<bool>("withoutBalloonData");
        QTest::addColumn<int>("lastBaseline");
        // Each further hint stands 40 rows below the one before, so the last baseline tells how
        // many are drawn: 35, 75, 115 or 155.
        QTest::newRow("the listener-height hint alone at 35") << false << false << false << 35;
        QTest::newRow("with the air-absorption warning at 75") << true << false << false << 75;
        QTest::newRow("a SUB array and the warning end at 115") << true << true << false << 115;
        QTest::newRow("a cabinet without balloon data and the warning end at 115") << true << false << true << 115;
        QTest::newRow("all four hints end at 155") << true << true << true << 155;
    }

    void imageHintsStandOnTheirBaselines()
    {
        QFETCH(bool, mismatch);
        QFETCH(bool, subArray);
        QFETCH(bool, withoutBalloonData);
        QFETCH(int, lastBaseline);
        if (subArray)
            QVERIFY(m_fixture->project.GetSourceGroupsManager()->AddSourceGroup(Trevalo::SourceGroupSubArray));
        if (withoutBalloonData)
            AddCabinetWithoutBalloonData();
        Scene scene(App(), kPlot, nullptr);
        scene.SetPrintMode(true);
        scene.SetAirAbsorptionMismatch(mismatch);
        scene.SetPrintGridLabelFontSize(12);
        SetCamera();
        // The printed picture writes its hints while the map is shown.
        scene.SetShowSplMapping(false);
        // This case sets no SPL data, so switching the map on adds no tiles, and the pictures
        // differ by what is written with it.
        const QImage plain = scene.RenderPixmap(600, 400).toImage();
        scene.SetShowSplMapping(true);
        const QImage image = scene.RenderPixmap(600, 400).toImage();
        // The lowest row of the hints in the right half's top.
        int lowest = -1;
        // Rows are scanned downwards, so the last difference found is the lowest one. If the
        // pictures are alike, lowest stays -1 and fails the range below.
        for (int y = 0; y < 200; ++y)
            for (int x = 300; x < 600; ++x)
                if (image.pixel(x, y) != plain.pixel(x, y))
                    lowest = y;
        // Letters without descenders end in the row above the baseline, those with descenders a
        // few rows below it. For a baseline of 35 the lowest row may be 34 to 39.
        QVERIFY2(lowest >= lastBaseline - 1 && lowest <= lastBaseline + 4, qPrintable(QString::number(lowest)));
    }

    void insetViewportFollowsThePixelRatio_data()
    {
        QTest::addColumn<int>("viewportWidth");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QRect>("viewport");
        // R is the last column, width - 1, so a width of 300 puts the left edge at 299 - 105 =
        // 194. The viewport's rows count from the bottom.
        QTest::newRow("ratio 1: 100 x 100 at (R - 105, 5)") << 300 << 1.0 << QRect(299 - 105, 5, 100, 100);
        QTest::newRow("ratio 2: 200 x 200 at (2 (R - 105), 10)") << 300 << 2.0 << QRect(2 * (299 - 105), 10, 200, 200);
        // Here R is 300: 1.5 * 195 = 292.5 becomes 292 and 1.5 * 5 = 7.5 becomes 7, while the side
        // of 150 comes out whole.
        QTest::newRow("ratio 1.5 truncates") << 301 << 1.5 << QRect(292, 7, 150, 150);
        // Expects the very rectangle of the first row; the inset does not shrink below 100 pixels.
        QTest::newRow("a ratio below 1 counts as 1") << 300 << 0.5 << QRect(299 - 105, 5, 100, 100);
    }

    void insetViewportFollowsThePixelRatio()
    {
        QFETCH(int, viewportWidth);
        QFETCH(double, ratio);
        QFETCH(QRect, viewport);
        QCOMPARE(C3dPlotMappingViewDiagramWidget::InsetViewport(viewportWidth, ratio), viewport);
    }

    void orientationInsetFramesTheCorner_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("a scene never shown") << false;
        QTest::newRow("a scene shown on the screen") << true;
    }

    void orientationInsetFramesTheCorner()
    {
        QFETCH(bool, shown);
        Views()->SetShowOrientation(kPlot, true);
        SetCamera();
        Scene scene(App(), kPlot, nullptr);
        // A shown scene has the screen's pixel ratio; its pictures are
        // still drawn one to one.
        if (shown)
        {
            scene.resize(320, 240);
            scene.show();
            // Until the window is exposed, its pixel ratio and its framebuffer need not be those
            // of the screen, and the second half of the case reads both.
            QVERIFY(QTest::qWaitForWindowExposed(&scene));
        }
        scene.SetPrintMode(true);
        const int width = 300;
        const int height = 200;
        const QImage image = scene.RenderPixmap(width, height).toImage();
        // The last column, 299 here. The corners below count rows from the bottom while the
        // picture counts from the top, so frame row 105 is picture row 200 - 1 - 105 = 94.
        const int right = width - 1;
        // The frame's corners, in widget pixels from the bottom left.
        for (const QPoint& corner : {QPoint(right - 106, 105), QPoint(right - 5, 4), QPoint(right - 106, 4)})
            QVERIFY2(qGray(image.pixel(corner.x(), height - 1 - corner.y())) < 60,
                qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
        // The unit axes inside the frame, on any screen: the picture is
        // drawn one to one.
        int axisPixels = 0;
        // Looks for two of the axis colours in the frame's box, columns 193 to 293 and rows 95 to
        // 195. The tolerance of 30 takes in smoothed edges, and more than 20 hits rule out a
        // single stray dot.
        for (int y = height - 105; y < height - 4; ++y)
            for (int x = right - 106; x < right - 5; ++x)
                if (Near(image.pixelColor(x, y), QColor(0, 175, 255), 30)
                    || Near(image.pixelColor(x, y), QColor(1, 255, 87), 30))
                    ++axisPixels;
        QVERIFY2(axisPixels > 20, qPrintable(QString::number(axisPixels)));
        if (shown)
        {
            // On the screen the inset's viewport is in device pixels: its
            // unit axes lie in the box InsetViewport gives for the screen's
            // ratio, the frame in widget pixels around it.
            const QImage screen = scene.grabFramebuffer();
            const QRect inset =
                C3dPlotMappingViewDiagramWidget::InsetViewport(scene.width(), scene.devicePixelRatioF());
            int inside = 0;
            for (int y = 0; y < screen.height(); ++y)
                for (int x = 0; x < screen.width(); ++x)
                {
                    const QColor colour = screen.pixelColor(x, y);
                    if (!Near(colour, QColor(0, 175, 255), 30) && !Near(colour, QColor(1, 255, 87), 30))
                        continue;
                    // An OpenGL viewport counts its rows from the bottom and the grabbed picture
                    // from the top, hence the flip before the test.
                    if (inset.contains(x, screen.height() - 1 - y))
                        ++inside;
                }
            // The inset is 100 widget pixels wide, so its width divided by 100 is the screen's
            // ratio. At a ratio of 2 the scene's 320 pixels must come out as 200 * 320 / 100 =
            // 640.
            QCOMPARE(screen.width(), inset.width() * scene.width() / 100);
            QVERIFY2(inside > 20, qPrintable(QString::number(inside)));
        }
        QCOMPARE(scene.GetGlErrorCount(), 0);
    }

    void mapAndInsetMatchTheirControlImages_data()
    {
        QTest::addColumn<bool>("day");
        QTest::addColumn<int>("direction");
        // The tags are the names of the control images, as ControlImageMismatch takes them from
        // the current row.
        QTest::newRow("map-top-day") << true << int(ApplicationExtended_Interface::Top);
        QTest::newRow("map-iso-day") << true << int(ApplicationExtended_Interface::Iso);
        QTest::newRow("map-top-night") << false << int(ApplicationExtended_Interface::Top);
        QTest::newRow("map-iso-night") << false << int(ApplicationExtended_Interface::Iso);
    }

    void mapAndInsetMatchTheirControlImages()
    {
        QFETCH(bool, day);
        QFETCH(int, direction);
        App()->m_preferences.SetDayMode(day);
        Views()->SetShowOrientation(kPlot, true);
        Views()->SetTopColorSpl(kPlot, 100);
        Views()->SetDbPerDivision(kPlot, 6);
        SetCamera();
        // A strip of tiles from above the top down through every band.
        QVector<Quad> map;
        for (int i = 0; i < 9; ++i)
        {
            // The nine tiles start at 103, above the top of 100, and fall by one division each
            // down to 55, below the last threshold of 58, so each tile shows a colour of its own,
            // red first and purple last.
            const double level = 103 - 6 * i;
            const double levels[4] = {level, level, level, level};
            map << Tile(-18 + 4 * i, -8, 4, levels);
        }
        Views()->SetSplData(kPlot, map);
        Scene scene(App(), kPlot, nullptr);
        scene.SetDiagramColors(day);
        scene.resize(400, 300);
        Views()->SetViewDirection(kPlot, ApplicationExtended_Interface::ViewDirection(direction));
        scene.ResetView();
        // ResetView works on the stored camera. Calling SetCamera again afterwards gives each row
        // the same 40 x 30 m and scale, so that rows differ by direction and mode alone.
        SetCamera();
        const QImage image = scene.RenderPixmap(400, 300).toImage();
        QCOMPARE(scene.GetGlErrorCount(), 0);
        // Shaded edges and text may differ a little between renderers; the
        // bands' colours and the inset must stay.
        const QString mismatch = ControlImageMismatch(image, image.width() * image.height() / 100);
        // The limit passed above is one pixel in a hundred, 1200 of the 120000. A single tile of 4
        // x 4 m, at 10 pixels a metre, covers 1600 from the top, so there a band in the wrong
        // colour is still noticed.
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // ---- Live view ------------------------------------------------------------

    void subTitleLines_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<bool>("interferences");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("1000 Hz at 24 dBu with interferences")
            << 1000.0 << true << QStringLiteral(" ") << QStringList{"1000 Hz", "24.0 dBu", "w/interf."};
        // Frequencies below zero are codes, -1 for pink noise and -2 for IEC noise. The separator
        // stands between the signal's name and its weighting and so shows up only in these rows.
        QTest::newRow("recalculation joins broadband and weighting with a blank")
            << -1.0 << false << QStringLiteral(" ") << QStringList{"BB pink (linear)", "24.0 dBu", ""};
        QTest::newRow("the refresh joins them with a comma")
            << -2.0 << false << QStringLiteral(", ") << QStringList{"BB IEC, (linear)", "24.0 dBu", ""};
    }

    void subTitleLines()
    {
        QFETCH(double, frequency);
        QFETCH(bool, interferences);
        QFETCH(QString, separator);
        QFETCH(QStringList, lines);
        Views()->SetMappingFrequency3dPlot(frequency);
        Views()->SetSignalLevel(24);
        // Weighting 0 is the one the broadband rows show as (linear). It is set for the tone as
        // well, whose text must not mention it.
        Views()->SetBroadBandSignalWeighting(0);
        Views()->SetShowInterferences(kPlot, interferences);
        QCOMPARE(C3dPlotMappingViewWidget::SubTitleLines(Views(), kPlot, separator), lines);
    }

    void subTitleJoinsItsLines()
    {
        C3dPlotMappingViewDiagramWidget scene(App(), kPlot, nullptr);
        scene.SetSubTitle(QString(), QStringLiteral("24.0 dBu"), QStringLiteral("w/interf."));
        // The empty first line keeps its separator, which gives the leading comma and blank.
        QCOMPARE(scene.GetSubTitle(), QStringLiteral(", 24.0 dBu, w/interf."));
    }

    void autocalculateRestartsOrAborts_data()
    {
        QTest::addColumn<bool>("autocalculate");
        QTest::addColumn<bool>("calculating");
        QTest::newRow("on restarts the thread") << true << true;
        QTest::newRow("off leaves an idle thread idle") << false << false;
    }

    void autocalculateRestartsOrAborts()
    {
        QFETCH(bool, autocalculate);
        QFETCH(bool, calculating);
        // The delay keeps the map from being finished before the check below looks at the thread.
        App()->m_splDelayUs = 2000;
        Views()->SetAutocalculate3dPlot(autocalculate);
        C3dPlotMappingViewWidget view(App(), kPlot, nullptr);
        view.UpdateCalculation();
        // Either sign counts as busy, so the result does not depend on how far the thread has come
        // when it is asked.
        QCOMPARE(view.GetRenderThread()->IsCalculating() || view.GetRenderThread()->isRunning(), calculating);
        // Ends the work before the view goes out of scope; the next line expects the thread to be
        // idle as soon as Abort returns.
        view.GetRenderThread()->Abort();
        QVERIFY(!view.GetRenderThread()->IsCalculating());
    }

    void removingAnAmplifierGroupUpdatesNothing()
    {
        Views()->SetAutocalculate3dPlot(true);
        C3dPlotMappingViewWidget view(App(), kPlot, nullptr);
        SourceGroupsManager* groups = m_fixture->project.GetSourceGroupsManager();
        // Group types are given by number here: 4 is the amplifier group, 3 the SUB array, as in
        // the memory case further down.
        const QSharedPointer<SourceGroup_Abstract> amplifiers = groups->AddSourceGroup(Trevalo::SourceGroupType(4));
        QVERIFY(amplifiers);
        const QSharedPointer<SourceGroup_Abstract> sub = groups->AddSourceGroup(Trevalo::SourceGroupType(3));
        // A marker no update would write: as long as it stands, the subtitle has not been rebuilt.
        // The rebuilt first line is the frequency.
        view.SetSubTitle(QStringLiteral("kept"), QString(), QString());
        // The signal is sent by hand and the groups stay in the project, so what changes
        // afterwards comes from the view's reaction to the signal alone.
        emit groups->SourceGroupRemoved(amplifiers);
        QCOMPARE(view.GetSubTitleLine1(), QStringLiteral("kept"));
        emit groups->SourceGroupRemoved(sub);
        QCOMPARE(view.GetSubTitleLine1(), QStringLiteral("1000 Hz"));
        view.GetRenderThread()->Abort();
    }

    // The kept print copy computes no map and hears no model change: an
    // Update (the rigging plot's printout lays its copy out by one) and a
    // change that restarts the view's map leave the copy's thread idle;
    // the copy's subtitle is the one a map of its own would have.
    void printCopyHearsNoModelChange()
    {
        App()->m_splDelayUs = 2000;
        Views()->SetAutocalculate3dPlot(true);
        C3dPlotMappingViewWidget view(App(), kPlot, nullptr);
        // A reference to the copy the view keeps, not a new widget; later calls and printouts work
        // on this same one.
        C3dPlotMappingViewWidget& copy = view.PrintCopy();
        copy.Update();
        QVERIFY(!copy.GetRenderThread()->isRunning());
        QCOMPARE(copy.GetSubTitleLine1(), QStringLiteral("1000 Hz"));
        SourceGroupsManager* groups = m_fixture->project.GetSourceGroupsManager();
        const QSharedPointer<SourceGroup_Abstract> sub = groups->AddSourceGroup(Trevalo::SourceGroupType(3));
        QVERIFY(sub);
        // The view and its copy at the sizes of the page and the printout:
        // the shared display is the view's after the change.
        view.GetDiagram()->resize(300, 200);
        // 716 x 640 has another shape than the view's 300 x 200, so a layout made by the copy
        // would leave a different rectangle in the view manager they share.
        copy.GetDiagram()->resize(716, 640);
        emit groups->SourceGroupRemoved(sub);
        QVERIFY(view.GetRenderThread()->isRunning() || view.GetRenderThread()->IsCalculating());
        QVERIFY(!copy.GetRenderThread()->isRunning());
        const QRectF shown = Views()->GetDisplayRect(kPlot);
        // Lays the view itself out again. If the rectangle read before it is the same, the layout
        // the signal caused was the view's and not the copy's.
        view.CalculateLayout();
        QCOMPARE(shown, Views()->GetDisplayRect(kPlot));
        view.GetRenderThread()->Abort();
    }

    void printPenWidth_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("pen");
        // The rows fit one pixel for each full 150 dpi and never less than one: 149 still gives 1,
        // 300 gives 2 and 600 gives 4.
        QTest::newRow("72 dpi still draws one pixel") << 72 << 1;
        QTest::newRow("149 dpi still draws one pixel") << 149 << 1;
        QTest::newRow("300 dpi draws two") << 300 << 2;
        QTest::newRow("600 dpi draws four") << 600 << 4;
    }

    void printPenWidth()
    {
        QFETCH(int, dpi);
        QFETCH(int, pen);
        QCOMPARE(C3dPlotBaseWidget::PrintPenWidth(dpi), pen);
        C3dPlotMappingViewWidget view(App(), kPlot, nullptr);
        view.SetTitle(QStringLiteral("Live"));
        view.SetPrintMode(true);
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        // An inch is 0.0254 m, so 300 dpi become 11811 dots a metre. The picture has to carry the
        // resolution, because Render is given nothing but a painter and a rectangle to find its
        // pen width from.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        SetCamera();
        {
            // The block ends the painter before the picture's pixels are read.
            QPainter painter(&image);
            view.Render(&painter, QRectF(0, 0, 400, 300));
        }
        QCOMPARE(view.GetDiagram()->GetPenWidth(), pen);
        // The title's underline is two pen widths thick: count its dark rows.
        int dark = 0;
        // Column 200 is the middle of the picture and crosses the underline. Letters of the title
        // may darken further rows there, so the count may exceed two pen widths but not fall short
        // of them.
        for (int y = 0; y < 160; ++y)
            if (qGray(image.pixel(200, y)) < 60)
                ++dark;
        QVERIFY2(dark >= 2 * pen, qPrintable(QString::number(dark)));
    }

    // ---- Page -----------------------------------------------------------------

    void frequencyItems_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("code");
        QTest::newRow("index 7 is 163 Hz") << 7 << QStringLiteral("163 Hz") << 163.0;
        QTest::newRow("index 17 is 1630 Hz") << 17 << QStringLiteral("1630 Hz") << 1630.0;
        QTest::newRow("index 26 is 12500 Hz") << 26 << QStringLiteral("12500 Hz") << 12500.0;
        QTest::newRow("index 27 is pink noise") << 27 << QStringLiteral("Broadband Pink noise") << -1.0;
        QTest::newRow("index 28 is IEC 60268") << 28 << QStringLiteral("Broadband IEC60268") << -2.0;
    }

    void frequencyItems()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(double, code);
        Views()->SetMappingFrequency3dPlot(1000);
        // Made without NewPage, since its Update is not wanted here: the box has to be complete
        // after SetupUi.
        auto page = std::make_unique<C3dPlotView>(App(), nullptr);
        page->SetupUi();
        auto* box = page->findChild<QComboBox*>(QStringLiteral("cbx3dPlotSignalFrequency"));
        QVERIFY(box);
        // 27 tones at 0 to 26 and the two broadband signals at 27 and 28;
        // frequencySequenceKeepsTheSwitches picks the last two by these numbers.
        QCOMPARE(box->count(), 29);
        QCOMPARE(box->itemText(index), text);
        QCOMPARE(box->itemData(index).toDouble(), code);
        // The first item added to a combo box becomes the current one. If that reached the model,
        // building the page would replace the stored 1000 Hz.
        QCOMPARE(Views()->GetMappingFrequency3dPlot(), 1000.0);
    }

    void resolutionItemsFollowTheUnits_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("metric") << int(Units::Metric) << QStringList{"High (1m)", "Mid (2m)", "Low (5m)"};
        // Feet are rounded to whole numbers: 1, 2 and 5 m are 3.28, 6.56 and 16.4 ft and show as
        // 3, 7 and 16.
        QTest::newRow("imperial") << int(Units::Imperial) << QStringList{"High (3ft)", "Mid (7ft)", "Low (16ft)"};
    }

    void resolutionItemsFollowTheUnits()
    {
        QFETCH(int, units);
        QFETCH(QStringList, texts);
        Settings()->SetMeasuringUnits(Units::MeasuringUnits(units), Settings()->GetTemperatureUnit());
        auto page = NewPage();
        auto* box = page->findChild<QComboBox*>(QStringLiteral("cbx3dPlotResolution"));
        QStringList shown;
        for (int i = 0; i < box->count(); ++i)
        {
            shown << box->itemText(i);
            // The item data stays in metres in both units; only the text follows the setting.
            QCOMPARE(box->itemData(i).toDouble(), QList<double>({1.0, 2.0, 5.0})[i]);
        }
        QCOMPARE(shown, texts);
    }

    void frequencySequenceKeepsTheSwitches()
    {
        Views()->SetMappingFrequency3dPlot(100);
        Views()->SetAutocalculate3dPlot(true);
        auto page = NewPage();
        auto* box = page->findChild<QComboBox*>(QStringLiteral("cbx3dPlotSignalFrequency"));
        auto* interferences = page->findChild<QAbstractButton*>(QStringLiteral("pb3dPlotSignalShowInterferences"));
        auto* autocalculate = page->findChild<QAbstractButton*>(QStringLiteral("pb3dPlotAutocalculate"));
        auto* weighting = page->findChild<QComboBox*>(QStringLiteral("cbx3dPlotFrequencyWeighting"));
        interferences->setChecked(true);
        QVERIFY(Views()->ShowInterferences(kPlot));
        // 1000 Hz does not allow interferences: the button is switched off and disabled, and the
        // model follows. The earlier choice is remembered, so going back to 100 Hz brings it back.
        box->setCurrentIndex(box->findData(1000.0));
        QVERIFY(!interferences->isChecked());
        QVERIFY(!interferences->isEnabled());
        QVERIFY(!Views()->ShowInterferences(kPlot));
        box->setCurrentIndex(box->findData(100.0));
        QVERIFY(interferences->isChecked());
        QVERIFY(interferences->isEnabled());
        QVERIFY(Views()->ShowInterferences(kPlot));
        // 125 Hz then 163 Hz: both allow interferences, nothing is restored.
        box->setCurrentIndex(box->findData(125.0));
        // Switched off by hand; if the change to 163 Hz restored the remembered choice, the button
        // would be checked again.
        interferences->setChecked(false);
        box->setCurrentIndex(box->findData(163.0));
        QVERIFY(!interferences->isChecked());
        QVERIFY(interferences->isEnabled());
        // 1000 Hz, pink, IEC, 1000 Hz: autocalculate comes back.
        box->setCurrentIndex(box->findData(1000.0));
        // Pink noise switches autocalculate off in the button and in the model and disables it,
        // while the weighting box, which means nothing for a single tone, becomes usable.
        box->setCurrentIndex(27);
        QVERIFY(!autocalculate->isChecked());
        QVERIFY(!autocalculate->isEnabled());
        QVERIFY(!Views()->GetAutocalculate3dPlot());
        QVERIFY(weighting->isEnabled());
        QCOMPARE(weighting->count(), 3);
        QCOMPARE(weighting->itemText(1), QStringLiteral("dBA"));
        // Going from one broadband signal to the other must not overwrite the remembered
        // autocalculate with the forced off, or it would stay off when the tone returns.
        box->setCurrentIndex(28);
        box->setCurrentIndex(box->findData(1000.0));
        QVERIFY(autocalculate->isChecked());
        QVERIFY(autocalculate->isEnabled());
        QVERIFY(Views()->GetAutocalculate3dPlot());
        QVERIFY(!weighting->isEnabled());
        // Autocalculate is on again, so a map may be under way; it is stopped before the page
        // goes.
        page->GetLiveView()->GetRenderThread()->Abort();
    }

    void signalLevelTakesADecimalComma_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("level");
        QTest::addColumn<QString>("shown");
        QTest::newRow("3,5 gives 3.5 dBu") << QStringLiteral("3,5") << 3.5 << QStringLiteral("3.5");
        QTest::newRow("letters keep the level") << QStringLiteral("abc") << 0.0 << QStringLiteral("0.0");
    }

    void signalLevelTakesADecimalComma()
    {
        QFETCH(QString, typed);
        QFETCH(double, level);
        QFETCH(QString, shown);
        Views()->SetSignalLevel(0);
        auto page = NewPage();
        auto* edit = page->findChild<QLineEdit*>(QStringLiteral("led3dPlotSignalLevel"));
        edit->setText(typed);
        // setText does not finish an edit, so the signal that Enter or a loss of focus would bring
        // is sent by hand.
        emit edit->editingFinished();
        QCOMPARE(Views()->GetSignalLevel(), level);
        QCOMPARE(edit->text(), shown);
    }

    // A typed value the field cannot take is refused with a message; the
    // field shows the stored value again and the model stays as it was.
    void typedEntriesTheFieldsCannotTake_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        const QString level = QStringLiteral("led3dPlotSignalLevel");
        const QString x = QStringLiteral("ed3dPlotMurmoraReferencePointX");
        const QString z = QStringLiteral("ed3dPlotMurmoraReferencePointZ");
        QTest::newRow("level: letters are not a level")
            << level << QStringLiteral("abc") << QStringLiteral("\"abc\" is not a level") << -6.0
            << QStringLiteral("-6.0");
        QTest::newRow("level: above +24 dBu is refused, not cut")
            << level << QStringLiteral("30") << QStringLiteral("from -50.0 to 24.0 dBu") << -6.0
            << QStringLiteral("-6.0");
        QTest::newRow("level: below -50 dBu is refused")
            << level << QStringLiteral("-80") << QStringLiteral("from -50.0 to 24.0 dBu") << -6.0
            << QStringLiteral("-6.0");
        // An empty message column marks an entry that is taken. The test then expects no box and,
        // for a coordinate, a changed project.
        QTest::newRow("level: a decimal comma is taken")
            << level << QStringLiteral("3,5") << QString() << 3.5 << QStringLiteral("3.5");
        QTest::newRow("x: letters are not a length")
            << x << QStringLiteral("abc") << QStringLiteral("\"abc\" is not a length") << 1.0
            << QStringLiteral("1.00 m");
        QTest::newRow("x: an empty field is not a length")
            << x << QString() << QStringLiteral("\"\" is not a length") << 1.0 << QStringLiteral("1.00 m");
        // The whole entry is refused and x stays 1; it is not moved to the nearest allowed value.
        QTest::newRow("x: beyond the venue's bounds is refused, not cut")
            << x << QStringLiteral("5000") << QStringLiteral("outside the venue's bounds") << 1.0
            << QStringLiteral("1.00 m");
        // 5 ft are 5 * 0.3048 = 1.524 m. The model keeps the full value and the field shows it
        // with two decimals.
        QTest::newRow("x: feet are taken")
            << x << QStringLiteral("5 ft") << QString() << 1.524 << QStringLiteral("1.52 m");
        QTest::newRow("z: letters are not a length")
            << z << QStringLiteral("m") << QStringLiteral("\"m\" is not a length") << 3.0 << QStringLiteral("3.00 m");
    }

    void typedEntriesTheFieldsCannotTake()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        Settings()->EnableMurmora(true);
        App()->SetSelectedView(ApplicationExtended_Interface::View3dPlot);
        Views()->SetSignalLevel(-6);
        Views()->SetMurmoraReferencePoint(MeasuringPoint(QStringLiteral("Murmora"), 1, 2, 3));
        auto page = NewPage();
        page->WaitForMurmoraLevel();
        // Cleared only after the page is built and its first level is done, so a flag found set
        // later comes from the typed entry. The boxes are counted from the same moment.
        App()->m_changed = false;
        const int boxes = App()->m_messageBoxes.size();
        auto* edit = page->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        edit->setText(typed);
        emit edit->editingFinished();
        page->WaitForMurmoraLevel();
        if (message.isEmpty())
            QCOMPARE(App()->m_messageBoxes.size(), boxes);
        else
        {
            QCOMPARE(App()->m_messageBoxes.size(), boxes + 1);
            QVERIFY2(App()->m_messageBoxes.last().contains(message), qPrintable(App()->m_messageBoxes.last()));
            // The field is right again: the focus change the box brings
            // finishes the edit once more without a second message.
            emit edit->editingFinished();
            page->WaitForMurmoraLevel();
            QCOMPARE(App()->m_messageBoxes.size(), boxes + 1);
        }
        const MeasuringPoint point = Views()->GetMurmoraReferencePoint();
        // Reads the value the row's field stands for: the level, or the coordinate given by the
        // last letter of the field's name, X or else Z. A further column for y would need a branch
        // of its own.
        const double value = field == QLatin1String("led3dPlotSignalLevel") ? Views()->GetSignalLevel()
            : field.endsWith(QLatin1Char('X'))                              ? point.x()
                                                                            : point.z();
        QVERIFY2(std::abs(value - stored) < 1e-9, qPrintable(QString::number(value)));
        QCOMPARE(edit->text(), shown);
        // Only a taken coordinate marks the project changed (the level is
        // the view manager's, which marks it through its own signal).
        if (field != QLatin1String("led3dPlotSignalLevel"))
            QCOMPARE(App()->m_changed, message.isEmpty());
    }

    void recalculateMarkerWithoutAutocalculate_data()
    {
        QTest::addColumn<bool>("autocalculate");
        QTest::addColumn<QString>("text");
        QTest::newRow("off marks the result") << false << QStringLiteral("Recalculate *");
        QTest::newRow("on never marks it") << true << QStringLiteral("Recalculate");
    }

    void recalculateMarkerWithoutAutocalculate()
    {
        QFETCH(bool, autocalculate);
        QFETCH(QString, text);
        Views()->SetAutocalculate3dPlot(autocalculate);
        auto page = NewPage();
        // A change of 3 dB makes the shown map out of date. It comes after the page is built,
        // because the page has to notice the change by itself.
        Views()->SetSignalLevel(Views()->GetSignalLevel() - 3);
        QCOMPARE(page->findChild<QAbstractButton*>(QStringLiteral("pb3dPlotRecalculate"))->text(), text);
        // With autocalculate on the map is started again instead, so there is nothing to ask the
        // user for.
        QCOMPARE(page->IsRecalcNeeded(), !autocalculate);
        page->GetLiveView()->GetRenderThread()->Abort();
    }

    void displayButtonsShowTheirFrames_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QVector<bool>>("shown");
        QTest::newRow("live") << QStringLiteral("pb3dPlotDisplayLive") << QVector<bool>{true, false, false, false};
        QTest::newRow("memory B") << QStringLiteral("pb3dPlotDisplayB") << QVector<bool>{false, false, true, false};
        QTest::newRow("quad") << QStringLiteral("pb3dPlotDisplayQuad") << QVector<bool>{true, true, true, true};
    }

    void displayButtonsShowTheirFrames()
    {
        QFETCH(QString, button);
        QFETCH(QVector<bool>, shown);
        auto page = NewPage();
        page->resize(1200, 800);
        // isVisible is true only when the parents are shown as well; on a hidden page each frame
        // would count as hidden.
        page->show();
        page->findChild<QAbstractButton*>(button)->click();
        // Live, A, B and C, in the order of the expected values in the rows.
        const QStringList frames{"frm3dPlotMapping", "frm3dPlotMappingA", "frm3dPlotMappingB", "frm3dPlotMappingC"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(page->findChild<QWidget*>(frames[i])->isVisible(), shown[i]);
    }

    // ---- Reference point ---------------------------------------------------------

    void newProjectPlacesTheReferencePoint_data()
    {
        QTest::addColumn<QRectF>("display");
        QTest::addColumn<QVector<double>>("placed");
        QTest::addColumn<QVector<double>>("expected");
        // -1000 in each coordinate marks a point nobody has placed. Such a point goes to the
        // display's centre: for a rectangle at (10, 20) of 40 x 30 m that is (10 + 20, 20 + 15) =
        // (30, 35), at height 0.
        const QVector<double> unset{-1000, -1000, -1000};
        QTest::newRow("unset: the centre of a rectangle about the origin")
            << QRectF(-20, -15, 40, 30) << unset << QVector<double>{0, 0, 0};
        QTest::newRow("unset: the centre of a shifted rectangle at height 0")
            << QRectF(10, 20, 40, 30) << unset << QVector<double>{30, 35, 0};
        QTest::newRow("a placed point stays")
            << QRectF(10, 20, 40, 30) << QVector<double>{1, 2, 3} << QVector<double>{1, 2, 3};
    }

    void newProjectPlacesTheReferencePoint()
    {
        QFETCH(QRectF, display);
        QFETCH(QVector<double>, placed);
        QFETCH(QVector<double>, expected);
        Settings()->EnableMurmora(true);
        auto page = NewPage();
        // A reset as the application runs it: the page hears of it, the
        // project is cleared and then filled (a new project, or a file's
        // point), and the page hears it is done.
        QVERIFY(QMetaObject::invokeMethod(page.get(), "OnApplicationAboutToReset"));
        Views()->Clear();
        // The rectangle changes between the two calls, so the page has to take it when the reset
        // is done; the one it knew at the start would give another centre.
        SetCamera(display);
        // x alone tells whether the row places a point; otherwise the point stays as Clear left
        // it.
        if (placed[0] != -1000)
            Views()->SetMurmoraReferencePoint(
                MeasuringPoint(QStringLiteral("Elsewhere"), placed[0], placed[1], placed[2]));
        QVERIFY(QMetaObject::invokeMethod(page.get(), "OnApplicationReset"));
        page->WaitForMurmoraLevel();
        const MeasuringPoint point = Views()->GetMurmoraReferencePoint();
        QVERIFY2(qAbs(point.x() - expected[0]) < 1e-9 && qAbs(point.y() - expected[1]) < 1e-9
                && qAbs(point.z() - expected[2]) < 1e-9,
            qPrintable(QStringLiteral("%1 %2 %3").arg(point.x()).arg(point.y()).arg(point.z())));
        // placed equals expected only in the row whose point stays, and there its name has to
        // survive too. A point the page placed itself is called Murmora.
        QCOMPARE(point.name(), placed == expected ? QStringLiteral("Elsewhere") : QStringLiteral("Murmora"));
    }

    void referencePointFields_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("shown");
        QTest::newRow("-1000 is unset") << -1000.0 << QStringLiteral("--");
        QTest::newRow("12.5 m") << 12.5 << QStringLiteral("12.50 m");
    }

    void referencePointFields()
    {
        QFETCH(double, x);
        QFETCH(QString, shown);
        Settings()->EnableMurmora(true);
        App()->SetSelectedView(ApplicationExtended_Interface::View3dPlot);
        Views()->SetMurmoraReferencePoint(MeasuringPoint(QStringLiteral("Murmora"), x, 0, 0));
        auto page = NewPage();
        QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("ed3dPlotMurmoraReferencePointX"))->text(), shown);
        page->WaitForMurmoraLevel();
    }

    void referencePointLevelWithoutSources()
    {
        Settings()->EnableMurmora(true);
        App()->SetSelectedView(ApplicationExtended_Interface::View3dPlot);
        Views()->SetMurmoraReferencePoint(MeasuringPoint(QStringLiteral("Murmora"), 1, 2, 0));
        auto page = NewPage();
        auto* label = page->findChild<QLabel*>(QStringLiteral("lbl3dPlotMurmoraReferencePointSpl"));
        // The level is worked out in the background, so the text is polled until it arrives.
        // Without sources it is shown as 0.0 dB and not as minus infinity.
        QTRY_COMPARE(label->text(), QStringLiteral("0.0 dB"));
    }

    void referencePointSteps_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("control");
        QTest::addColumn<QVector<double>>("moved");
        // A plain click moves by 0.1 m and Ctrl makes it 10 m: x goes from 1 to 11, while z in the
        // other row goes from 3 to 2.9. The other two coordinates must not move.
        QTest::newRow("x Inc with Ctrl moves 10 m")
            << QStringLiteral("pb3dPlotMurmoraReferencePointXInc") << true << QVector<double>{11, 2, 3};
        QTest::newRow("z Dec moves 0.1 m")
            << QStringLiteral("pb3dPlotMurmoraReferencePointZDec") << false << QVector<double>{1, 2, 2.9};
    }

    void referencePointSteps()
    {
        QFETCH(QString, button);
        QFETCH(bool, control);
        QFETCH(QVector<double>, moved);
        Settings()->EnableMurmora(true);
        Views()->SetMurmoraReferencePoint(MeasuringPoint(QStringLiteral("Murmora"), 1, 2, 3));
        auto page = NewPage();
        auto* step = page->findChild<QAbstractButton*>(button);
        // mouseClick carries the modifier with the click, which the button's own click() could not
        // do.
        QTest::mouseClick(step, Qt::LeftButton, control ? Qt::ControlModifier : Qt::NoModifier);
        const MeasuringPoint point = Views()->GetMurmoraReferencePoint();
        QVERIFY(qAbs(point.x() - moved[0]) < 1e-9 && qAbs(point.y() - moved[1]) < 1e-9
            && qAbs(point.z() - moved[2]) < 1e-9);
        QVERIFY(App()->m_changed);
    }

    void referencePointTakesFeet()
    {
        Settings()->EnableMurmora(true);
        Views()->SetMurmoraReferencePoint(MeasuringPoint(QStringLiteral("Murmora"), 1, 2, 3));
        auto page = NewPage();
        auto* edit = page->findChild<QLineEdit*>(QStringLiteral("ed3dPlotMurmoraReferencePointX"));
        edit->setText(QStringLiteral("5 ft"));
        emit edit->editingFinished();
        // 5 ft are 1.524 m; the typed unit counts although the project's own unit is not changed.
        QVERIFY(qAbs(Views()->GetMurmoraReferencePoint().x() - 1.524) < 1e-9);
    }

    void pageWaitsForItsLevelTaskWhenDestroyed()
    {
        Settings()->EnableMurmora(true);
        App()->SetSelectedView(ApplicationExtended_Interface::View3dPlot);
        Views()->SetMurmoraReferencePoint(MeasuringPoint(QStringLiteral("Murmora"), 1, 2, 0));
        auto page = NewPage();
        // A slow level: the task still runs when the page goes.
        App()->m_splDelayUs = 300000;
        // The step moves the point and so asks for a new level, which now takes long.
        page->findChild<QAbstractButton*>(QStringLiteral("pb3dPlotMurmoraReferencePointXInc"))->click();
        // Waits until the calculation is really under way. Destroying the page earlier would prove
        // nothing, as its task might not have begun.
        QTRY_VERIFY(App()->m_splCallsRunning.load() > 0);
        // The destructor has to block until the page's task is over, since the task works with the
        // application and its project.
        page.reset();
        // Other pool tasks of earlier cases may still run; the page's own
        // level is what must be over.
        QCOMPARE(App()->m_splCallsRunning.load(), 0);
        // Takes the delay away, so that tasks still on the pool do not hold up the wait in
        // cleanup.
        App()->m_splDelayUs = 0;
    }

    // ---- Memories ------------------------------------------------------------------

    void memoryIsEmptyWithoutMapAndArrays_data()
    {
        QTest::addColumn<int>("groupType");
        QTest::addColumn<bool>("withMap");
        QTest::addColumn<bool>("empty");
        // 3 is a SUB array and 2 a point-source group; 0 adds no group. A SUB array alone is not
        // enough to fill a memory, but a map is, even without a group.
        QTest::newRow("only a SUB array is empty") << 3 << false << true;
        QTest::newRow("a point-source group is not") << 2 << false << false;
        QTest::newRow("a map alone is not") << 0 << true << false;
    }

    void memoryIsEmptyWithoutMapAndArrays()
    {
        QFETCH(int, groupType);
        QFETCH(bool, withMap);
        QFETCH(bool, empty);
        if (groupType)
            QVERIFY(m_fixture->project.GetSourceGroupsManager()->AddSourceGroup(Trevalo::SourceGroupType(groupType)));
        if (withMap)
        {
            const double levels[4] = {90, 90, 90, 90};
            Views()->SetSplData(kPlot, {Tile(0, 0, 1, levels)});
        }
        C3dPlotMemoryWidget memory(App(), nullptr);
        QVERIFY(memory.IsEmpty());
        // Adding a group or a map above may already have set the flag. Cleared here, it shows
        // whether storing into the memory marks the project changed, which it must not.
        App()->m_changed = false;
        memory.SetProject(&m_fixture->project);
        QCOMPARE(memory.IsEmpty(), empty);
        QVERIFY(!App()->m_changed);
        memory.Clear();
        QVERIFY(memory.IsEmpty());
    }

    void memoryFollowsTheLiveColourScale()
    {
        C3dPlotMemoryWidget memory(App(), nullptr);
        // Set in the live view manager after the memory was built and read back from the memory's
        // own project, so the memory has to hear the change. 119.5 lies just below the new top and
        // takes the second colour.
        Views()->SetTopColorSpl(kPlot, 120);
        QCOMPARE(memory.GetProject()->GetViewManager()->GetTopColorSpl(kPlot), 120.0);
        QCOMPARE(memory.GetColor(119.5), QColor(255, 102, 0));
    }

    void savingAnOutOfDateResultAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("recalculates");
        QTest::newRow("cancel saves nothing") << int(ApplicationExtended_Interface::ButtonCancel) << false;
        QTest::newRow("recalculate starts the live map") << int(Trevalo::MessageBoxValues::CustomButtonResult) << true;
    }

    void savingAnOutOfDateResultAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, recalculates);
        Views()->SetAutocalculate3dPlot(false);
        auto page = NewPage();
        const double levels[4] = {90, 90, 90, 90};
        Views()->SetSplData(kPlot, {Tile(0, 0, 1, levels)});
        // The map was put in without a calculation and autocalculate is off, so the page counts it
        // as out of date. That is the condition for the question.
        QVERIFY(page->IsRecalcNeeded());
        const int boxes = App()->m_messageBoxes.size();
        App()->m_messageBoxAnswers = {answer};
        // Index 0 is the box's one custom button, Recalculate. It is queued in both rows but has a
        // meaning only where the answer is a custom button.
        App()->m_customButtonAnswers = {0};
        QMetaObject::invokeMethod(page.get(), "on_actionSaveToA_triggered");
        QCOMPARE(App()->m_messageBoxes.size(), boxes + 1);
        QCOMPARE(App()->m_messageBoxCustomTexts.last(), QStringList{QStringLiteral("Recalculate")});
        QCOMPARE(App()->m_messageBoxCustomRoles.last(), QList<int>{Trevalo::MessageBoxValues::ApplyRole});
        // Memory A stays empty in both rows: recalculating starts the live map and does not store
        // the old one.
        QVERIFY(page->GetMemory(0)->IsEmpty());
        // Starting the map clears the mark at once, before the result is there; after a cancel the
        // map is still out of date.
        QCOMPARE(page->IsRecalcNeeded(), !recalculates);
        page->GetLiveView()->GetRenderThread()->Abort();
    }

    // ---- Exports ----------------------------------------------------------------------

    void csvCornersMerge_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("points");
        QTest::newRow("0.5 mm apart merge") << 0.0005 << 1;
        QTest::newRow("2 mm apart do not") << 0.002 << 2;
    }

    void csvCornersMerge()
    {
        QFETCH(double, offset);
        QFETCH(int, points);
        Quad quad;
        // Corners 0 and 1 both lie at the origin, corners 2 and 3 are moved by the offset along
        // all three axes. Two points are therefore the most a row can give, and a shift of 0.5 mm
        // in each coordinate still counts as the same place.
        for (int i = 0; i < 4; ++i)
            quad.setCorner(
                i, MeasurementData(Point(i < 2 ? 0 : offset, i < 2 ? 0 : offset, i < 2 ? 0 : offset), Complex(90, 0)));
        QList<MeasurementData> list;
        C3dPlotView::ConvertQuadListToSinglePointList({quad}, list);
        QCOMPARE(list.size(), points);
        // Corner 3 is found in both rows, either as a point of its own or, in the first row,
        // through the point at the origin 0.5 mm away.
        QCOMPARE(C3dPlotView::ContainsMeasurementPoint(list, quad.corner(3)), true);
    }

    void csvWritesTheShownMap()
    {
        // The file keeps to metres although the project shows feet: the corner at 1.5 m is written
        // as 1.5.
        Settings()->SetMeasuringUnits(Units::Imperial, Settings()->GetTemperatureUnit());
        const double levels[4] = {97.25, 90, 80.5, 70};
        Views()->SetSplData(kPlot, {Tile(0, 0, 1.5, levels)});
        auto page = NewPage();
        QString text;
        {
            // A text stream buffers what it is given; the end of the block destroys it and so
            // brings the last lines into the string before it is split.
            QTextStream stream(&text);
            page->ExportCsv(stream);
        }
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("x;y;z;SPL"));
        QCOMPARE(lines.value(1), QStringLiteral("0;0;0;97.25"));
        QCOMPARE(lines.value(2), QStringLiteral("1.5;0;0;90"));
        // A heading and the four corners of the one tile.
        QCOMPARE(lines.size(), 5);
    }

    void csvQuadViewHasFourSections()
    {
        auto page = NewPage();
        page->findChild<QAbstractButton*>(QStringLiteral("pb3dPlotDisplayQuad"))->click();
        const QString path = m_folder.filePath(QStringLiteral("quad.csv"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Declared after the file and so destroyed before it: the stream writes out its buffer
            // while the file is still open.
            QTextStream stream(&file);
            page->ExportCsv(stream);
        }
        // Lets Python's csv module read the file and print the first cell of each row. A blank
        // line would have no first cell, so the script would fail there and leave the output
        // empty.
        const QString script = QStringLiteral("import csv,sys\nrows=list(csv.reader(open(sys.argv[1]),delimiter=';'))\n"
                                              "print('|'.join(r[0] for r in rows))");
        const QString read = RunTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, path}).trimmed();
        // Each of the four views writes a title and a heading that begins with x. No view has a
        // map here, so no points follow.
        QCOMPARE(
            read, QStringLiteral("Live view data|x|Memory View A data|x|Memory View B data|x|Memory View C data|x"));
    }

    void pngIsAThreeHundredDpiPicture()
    {
        SetCamera();
        auto page = NewPage();
        const QString path = m_folder.filePath(QStringLiteral("plot.png"));
        QVERIFY(page->ExportPng(path));
        QImageReader reader(path);
        const QImage image = reader.read();
        QCOMPARE(image.size(), QSize(3600, 2400));
        // 300 dpi are 11811.02 dots a metre, stored as the next whole number, 11812.
        QCOMPARE(image.dotsPerMeterX(), 11812);
        QVERIFY(!image.hasAlphaChannel());
        // The reader may hand back either 24 bits a pixel or RGB32, whose fourth byte is unused;
        // neither has an alpha channel.
        QCOMPARE(image.depth() == 24 || image.format() == QImage::Format_RGB32, true);
    }

    void printoutIsOnePage_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("portrait");
        QTest::newRow("single view") << QStringLiteral("pb3dPlotDisplayLive") << 300 << false;
        QTest::newRow("quad view") << QStringLiteral("pb3dPlotDisplayQuad") << 300 << false;
        QTest::newRow("portrait below 150 dpi") << QStringLiteral("pb3dPlotDisplayLive") << 96 << true;
        QTest::newRow("portrait single view in the upper half") << QStringLiteral("pb3dPlotDisplayLive") << 300 << true;
        QTest::newRow("portrait quad view in the upper half") << QStringLiteral("pb3dPlotDisplayQuad") << 300 << true;
    }

    void printoutIsOnePage()
    {
        QFETCH(QString, display);
        QFETCH(int, dpi);
        QFETCH(bool, portrait);
        SetCamera();
        auto page = NewPage();
        page->findChild<QAbstractButton*>(display)->click();
        const QString path = m_folder.filePath(QStringLiteral("plot.pdf"));
        {
            // The printer lives in this block alone, so the PDF is finished before it is read
            // back.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            printer.setResolution(dpi);
            printer.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
            page->Print(&printer);
        }
        TestSupport::PrintoutReader pdf(path);
        const int pages = pdf.Pages();
        const QString text = pdf.Text();
        const QSizeF pageSize = pdf.PageSize();
        const QList<TestSupport::PrintoutReader::Word> words = pdf.Words();
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
        QCOMPARE(pages, 1);
        QVERIFY2(text.contains(QStringLiteral("01 / 01")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("3D plot")));
        // A portrait page is laid out in its upper half: every word, the
        // footer too, lies above the middle; a landscape footer lies low.
        const double pageHeight = pageSize.height();
        double lowest = 0;
        for (const TestSupport::PrintoutReader::Word& word : words)
            lowest = qMax(lowest, word.box.bottom());
        // Without a single word lowest would stay 0, and the check for portrait pages would pass
        // on an empty page.
        QVERIFY(lowest > 0);
        if (portrait)
            QVERIFY2(lowest <= pageHeight / 2, qPrintable(QStringLiteral("%1 of %2").arg(lowest).arg(pageHeight)));
        else
            QVERIFY2(lowest > pageHeight * 0.9, qPrintable(QStringLiteral("%1 of %2").arg(lowest).arg(pageHeight)));
    }

    // Printouts of the page draw the Live view through one copy kept with
    // it: the second printout makes no OpenGL context (a context's shaders
    // and glyph cache cost a preview opened during a map most of its wait)
    // and draws the picture the first drew, from the state the first left
    // in that context. The first makes the copy's context without a grab,
    // which drew the whole scene once to throw it away.
    void printoutsDrawInOneKeptContext()
    {
        auto page = PageOfACabinetAndAMap();
        QVERIFY(page);
        const int madeBefore = OpenGLWidget::ContextsMade();
        const int grabsBefore = OpenGLWidget::FramebufferGrabs();
        const Printed first = PrintPage(*page, QStringLiteral("first.pdf"));
        QVERIFY2(first.error.isEmpty(), qPrintable(first.error));
        // The one context allowed is that of the print copy, made when the first printout needs
        // it.
        QVERIFY(OpenGLWidget::ContextsMade() - madeBefore <= 1);
        QCOMPARE(OpenGLWidget::FramebufferGrabs() - grabsBefore, 0);
        // Both counters are read again after the first printout. A context destroyed and replaced
        // during the second would show in each of them.
        const int made = OpenGLWidget::ContextsMade();
        const int destroyed = OpenGLWidget::ContextsDestroyed();
        const Printed second = PrintPage(*page, QStringLiteral("second.pdf"));
        QVERIFY2(second.error.isEmpty(), qPrintable(second.error));
        QCOMPARE(OpenGLWidget::ContextsMade() - made, 0);
        QCOMPARE(OpenGLWidget::ContextsDestroyed() - destroyed, 0);
        QCOMPARE(second.text, first.text);
        QImage difference;
        // A tolerance of 0 means that not one pixel may differ in any channel, so state left over
        // from the first picture cannot hide.
        QCOMPARE(TestSupport::UnlikePixels(second.picture, first.picture, 0, difference), 0);
    }

    // A printout lays the kept copy out once, at its picture's size: each
    // layout measures every plane of the venue. (The first printout also
    // lays it out at one pixel as it makes the copy's context.)
    void aPrintoutLaysItsCopyOutOnce()
    {
        auto page = PageOfACabinetAndAMap();
        QVERIFY(page);
        auto* live = page->findChild<C3dPlotMappingViewWidget*>(QStringLiteral("liveView3dPlot"));
        QVERIFY(live);
        // Points into the copy before anything is printed and is read again after both printouts,
        // which works because the view keeps this copy.
        const C3dPlotMappingViewDiagramWidget* copy = live->PrintCopy().GetDiagram();
        const Printed first = PrintPage(*page, QStringLiteral("laid-out-first.pdf"));
        QVERIFY2(first.error.isEmpty(), qPrintable(first.error));
        const int before = copy->Layouts();
        const Printed second = PrintPage(*page, QStringLiteral("laid-out-second.pdf"));
        QVERIFY2(second.error.isEmpty(), qPrintable(second.error));
        QCOMPARE(copy->Layouts() - before, 1);
    }

    // The kept copy draws what a new one would after the Live view and its
    // map changed: the new subtitle, the new map.
    void keptPrintoutCopyFollowsTheLiveView()
    {
        SetCamera();
        QVERIFY(AddCabinetWithoutBalloonData());
        const double before[4] = {120, 110, 100, 90};
        // The same four levels in reverse order, so the second map differs from the first in its
        // colours and not in its place.
        const double after[4] = {90, 100, 110, 120};
        Views()->SetSplData(kPlot, {Tile(-10, -10, 20, before)});
        auto page = NewPage();
        const Printed first = PrintPage(*page, QStringLiteral("kept-first.pdf"));
        QVERIFY2(first.error.isEmpty(), qPrintable(first.error));
        const QString subTitle = QStringLiteral("1250 Hz");
        auto changeLive = [&](C3dPlotView& view) {
            auto* live = view.findChild<C3dPlotMappingViewWidget*>(QStringLiteral("liveView3dPlot"));
            QVERIFY(live);
            live->SetSubTitle(subTitle, QStringLiteral("6.0 dBu"), QString());
        };
        Views()->SetSplData(kPlot, {Tile(-10, -10, 20, after)});
        changeLive(*page);
        const Printed kept = PrintPage(*page, QStringLiteral("kept-second.pdf"));
        QVERIFY2(kept.error.isEmpty(), qPrintable(kept.error));
        // A new page on the same changed model, given the same subtitle. Its copy has never drawn
        // before, so it shows what the kept copy should look like.
        auto fresh = NewPage();
        changeLive(*fresh);
        const Printed made = PrintPage(*fresh, QStringLiteral("kept-fresh.pdf"));
        QVERIFY2(made.error.isEmpty(), qPrintable(made.error));
        QVERIFY2(kept.text.contains(subTitle), qPrintable(kept.text));
        QCOMPARE(kept.text, made.text);
        QImage difference;
        // The changed map must be visible in the picture first; otherwise a copy that still drew
        // the old map could be taken for a correct one.
        QVERIFY(TestSupport::UnlikePixels(kept.picture, first.picture, 0, difference) > 0);
        QCOMPARE(TestSupport::UnlikePixels(kept.picture, made.picture, 0, difference), 0);
    }

    // ---- Balloon diagram -------------------------------------------------------------

    void balloonLevels_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("radius");
        // The radius is 35 + level * 4 / 3: -3 dB gives 31, -21 dB gives 7 and -26.25 dB gives 0.
        // Unlike on the plot's scale, the top level itself is red here.
        QTest::newRow("the maximum is red at 35") << 0.0 << QColor(255, 0, 0) << 35.0;
        QTest::newRow("3 dB below is orange") << -3.0 << QColor(255, 102, 0) << 31.0;
        QTest::newRow("21 dB below is blue") << -21.0 << QColor(0, 0, 255) << 7.0;
        QTest::newRow("26.25 dB below lies at the centre") << -26.25 << QColor(0, 0, 255) << 0.0;
        QTest::newRow("1 dB above is magenta at 36.33") << 1.0 << QColor(255, 0, 255) << 36.0 + 1.0 / 3.0;
        QTest::newRow("the ceiling of 3 dB above lies at 39") << 3.0 << QColor(255, 0, 255) << 39.0;
        // Levels below -26.25 dB would give a negative radius, which would turn the surface inside
        // out, so they stay at the centre.
        QTest::newRow("minus infinity is blue at the centre")
            << -std::numeric_limits<double>::infinity() << QColor(0, 0, 255) << 0.0;
    }

    void balloonLevels()
    {
        QFETCH(double, level);
        QFETCH(QColor, colour);
        QFETCH(double, radius);
        PointSourceBalloonDiagramWidget balloon(App(), nullptr);
        QCOMPARE(balloon.GetColor(level), colour);
        // Along the main axis the radius is the x coordinate.
        const Point vertex = PointSourceBalloonDiagramWidget::CalculateVertex(0, 0, level);
        QVERIFY2(qAbs(vertex.x() - radius) < 1e-9, qPrintable(QString::number(vertex.x())));
        // With both angles at 90 the direction is straight up, so here the radius is the z
        // coordinate.
        const Point side = PointSourceBalloonDiagramWidget::CalculateVertex(90, 90, level);
        QVERIFY(qAbs(side.z() - radius) < 1e-9);
    }

    void balloonGridLabelsGoRound()
    {
        PointSourceBalloonDiagramWidget balloon(App(), nullptr);
        QCOMPARE(balloon.GetFrequency(), 1000.0);
        QMap<QString, QVector3D> labels;
        for (const PointSourceBalloonDiagramWidget::GridLabel& label : PointSourceBalloonDiagramWidget::GridLabels())
            labels.insert(label.text, label.position);
        // The map is keyed by text, so 24 entries mean 24 different labels; a repeated text would
        // overwrite the earlier one and lower the count.
        QCOMPARE(labels.size(), 24);
        // The view looks from the side: +x to the right, +z up.
        QVERIFY(labels.value("0").x() > 40);
        QVERIFY(labels.value("90").z() > 40);
        QVERIFY(labels.value("180").x() < -40);
        QVERIFY(labels.value("270").z() < -40);
        const QImage image = balloon.RenderPixmap(200, 200).toImage();
        // Counts pixels of the grid's grey along the middle row; a single one is enough, since the
        // row is crossed by thin lines.
        int grid = 0;
        for (int x = 0; x < 200; ++x)
            if (Near(image.pixelColor(x, 100), QColor(149, 149, 149), 10))
                ++grid;
        QVERIFY2(grid > 0, "no grid line crosses the middle row");
    }

    void balloonZoomStaysPositive_data()
    {
        QTest::addColumn<bool>("backOut");
        QTest::addColumn<int>("notches");
        QTest::addColumn<double>("zoom");
        // The factor starts at 1 and moves by 0.02 a notch. A smaller factor is nearer, so forward
        // goes down when the preference is on and up when it is off.
        QTest::newRow("the first notch forward goes to 0.98") << true << 1 << 0.98;
        QTest::newRow("the first notch back goes to 1.02") << true << -1 << 1.02;
        QTest::newRow("without the preference forward zooms out") << false << 1 << 1.02;
        // At 0.02 a notch the factor would reach zero after 50 notches and be negative after 60,
        // so it has to stop at the minimum on the way.
        QTest::newRow("many notches stop above zero")
            << true << 60 << PointSourceBalloonDiagramWidget::MinimumZoomFactor;
        QTest::newRow("many notches back stop at the top")
            << true << -1000 << PointSourceBalloonDiagramWidget::MaximumZoomFactor;
    }

    void balloonZoomStaysPositive()
    {
        QFETCH(bool, backOut);
        QFETCH(int, notches);
        QFETCH(double, zoom);
        App()->m_preferences.SetScrollBackToZoomOut(backOut);
        Balloon balloon(App(), nullptr);
        const int sign = notches < 0 ? -1 : 1;
        // Sends each notch as an event of its own, as a wheel does, so the limit has to hold at
        // each step and not just for one large delta.
        for (int i = 0; i < std::abs(notches); ++i)
        {
            QWheelEvent wheel = WheelNotches(sign);
            balloon.wheelEvent(&wheel);
        }
        QVERIFY2(qAbs(balloon.GetZoomFactor() - zoom) < 1e-9, qPrintable(QString::number(balloon.GetZoomFactor())));
    }

    // A cabinet whose level falls from its axis to its back (a cardioid,
    // floored at -30 dB), seen from the side: red where it points (+x, to
    // the right), blue behind it, by day and by night.
    void balloonOfACardioidCabinet_data()
    {
        QTest::addColumn<bool>("day");
        QTest::newRow("balloon-day") << true;
        QTest::newRow("balloon-night") << false;
    }

    void balloonOfACardioidCabinet()
    {
        QFETCH(bool, day);
        const TestSupport::ControlImageFont font;
        App()->m_preferences.SetDayMode(day);
        // Declared before the cabinet, which is given a pointer to it, and so destroyed after this
        // function has let go of the cabinet.
        TestSupport::OmniDescriptor model;
        model.source->balloon = [](double, double theta, double) {
            // At 0 degrees this is 1 or 0 dB, at 90 degrees 0.5 or about -6 dB, at 180 degrees 0,
            // which has no finite level; hence the floor. -30 dB lies below the -26.25 dB at which
            // the radius reaches 0, so the back falls to the centre.
            const double cardioid = 0.5 * (1.0 + std::cos(theta * M_PI / 180.0));
            return Complex(std::max(cardioid, 0.0316), 0.0);
        };
        auto cabinet = QSharedPointer<Loudspeaker>::create(7, App(), m_fixture->project.GetProjectServiceProvider());
        cabinet->SetDescriptor(&model, false, false);
        QVERIFY(cabinet->HasBalloonData());
        PointSourceBalloonDiagramWidget balloon(App(), nullptr);
        balloon.SetLoudspeaker(cabinet);
        balloon.SetFrequency(1000);
        // On its axis the cardioid is at 0 dB: nothing to lift.
        QVERIFY2(qAbs(balloon.GetMaxDamp()) < 1e-9, qPrintable(QString::number(balloon.GetMaxDamp())));
        const QImage image = balloon.RenderPixmap(300, 300).toImage();
        QCOMPARE(image.size(), QSize(300, 300));
        // 3 pixels a unit: the axis ends 35 units right of the centre, red;
        // 6 dB down at the sides the balloon turns yellow, just behind the
        // centre (a row above the equator's grid line; colours blend
        // between corners).
        QVERIFY(Near(image.pixelColor(150 + 80, 140), QColor(255, 0, 0), 8));
        QVERIFY(Near(image.pixelColor(150 - 20, 140), QColor(255, 204, 0), 24));
        // The labels' glyphs differ at a device pixel ratio of 2: the folder
        // holds a picture for each ratio.
        const QString mismatch = ControlImageMismatch(image, image.width() * image.height() / 500);
        // The limit is one pixel in 500, 180 of the 90000, much tighter than the one in a hundred
        // allowed for the map.
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void balloonWithoutCabinetHasNoMaximum()
    {
        PointSourceBalloonDiagramWidget balloon(App(), nullptr);
        balloon.SetLoudspeaker(nullptr);
        // -1 is the code for pink noise. Neither the missing cabinet nor the broadband code may
        // leave a maximum behind, and a picture still has to come out.
        balloon.SetFrequency(-1);
        QCOMPARE(balloon.GetMaxDamp(), 0.0);
        QVERIFY(!balloon.RenderPixmap(120, 100).isNull());
    }
};

// The cases build widgets, which need an application object. The macro makes it before the test
// object, so the members of TestPlot3d are constructed with an application in place.
QTEST_MAIN(TestPlot3d)
#include "tst_plot3d.moc"
