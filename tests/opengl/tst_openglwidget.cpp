/*
 * Tests OpenGLWidget's matrix maths, its offscreen pictures and its text drawing, the last two by
 * reading back pixels. A TestDiagram paints a fixed scene and then runs the hook a test gave it,
 * so test drawing and state probes happen inside paintGL. A picture is asked for with RenderPixmap
 * or grabFramebuffer, and only after that are the values a hook recorded worth checking. The
 * pictures are then judged by single pixels, by the bounding box of a label's ink, or by comparing
 * a coarse picture with a full one. Matrices are written column by column, as OpenGL takes them.
 */
#include "../support/PictureInk.h"
#include "../support/ReviewPictures.h"
#include "Utility/UI/OpenGLWidget.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QtTest>

#include <functional>

namespace
{

const QColor kBackground(0, 0, 128);
const QColor kQuad(255, 255, 0);

// Clears to dark blue and draws a yellow quad over the middle half of the
// viewport with fixed-function OpenGL, then runs paintHook (labels,
// state probes) inside paintGL.
class TestDiagram : public OpenGLWidget
{
public:
    // Runs last in paintGL, for on-screen pictures as well as offscreen ones, so it draws over the
    // quad. Most hooks capture locals of the test by reference, so the diagram must not paint once
    // those are gone.
    std::function<void(TestDiagram&)> paintHook;
    // renderPixmap expects this to grow during RenderPixmap even for a diagram already shown, so
    // initializeGL has to bear being run more than once.
    int initializeCount = 0;
    // The pictures paintGL drew, and their pixels at the widget's size.
    int pictures = 0;
    qint64 paintedPixels = 0;

protected:
    void initializeGL() override
    {
        // Resolves the OpenGL functions for the current context; members such as glClear, or
        // glEnable called by a hook, cannot be used before this has run.
        initializeOpenGLFunctions();
        ++initializeCount;
    }

    void resizeGL(int width, int height) override { glViewport(0, 0, width, height); }

    void paintGL() override
    {
        ++pictures;
        // width() and height() have to be the picture's size while it is painted: an 800 x 600
        // picture must add 480000 here, although the widget is 300 x 200 before and after. The
        // cast comes first so that the product is formed in 64 bits.
        paintedPixels += qint64(width()) * height();
        // 128 / 255 lands on exactly 128 in an 8-bit channel, which lets the tests compare pixels
        // with kBackground without a tolerance.
        glClearColor(0.0f, 0.0f, 128.0f / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // With both matrices at identity the vertices are clip coordinates, so -0.5 to 0.5 runs
        // from a quarter to three quarters of the viewport, 200 to 600 in a picture 800 wide.
        // Matrices a hook loaded for an earlier picture are replaced here too.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // This yellow stays the current colour when the hook starts, so a hook that tests text in
        // the current OpenGL colour has to set its own first.
        glColor3f(1.0f, 1.0f, 0.0f);
        glBegin(GL_QUADS);
        glVertex2f(-0.5f, -0.5f);
        glVertex2f(0.5f, -0.5f);
        glVertex2f(0.5f, 0.5f);
        glVertex2f(-0.5f, 0.5f);
        glEnd();
        if (paintHook)
            paintHook(*this);
    }
};

// The size is in pixels, not points, so it does not depend on the screen's resolution; the limits
// in CheckLabelAt are built on these 24 pixels.
QFont LabelFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    font.setBold(true);
    return font;
}

// Each channel has to be within the tolerance by itself; the differences are not added up.
bool IsNear(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Bounding box of the pixels that have (nearly) the colour of a label.
QRect InkBox(const QImage& image, const QColor& ink)
{
    // Starts as a null rectangle, which takes on the first matching pixel when united with it. If
    // no pixel matches it stays null, and CheckLabelAt reports a missing label.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            // A tolerance of 40 leaves out the quad and the background: red against the yellow
            // quad differs by 255 in green. Softened edge pixels may drop out too, so the box can
            // be slightly smaller than the letter.
            if (IsNear(image.pixelColor(x, y), ink, 40))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// A bold capital H of 24 px drawn with its baseline at (x, y): its ink
// starts a little right of x and ends on the row above y. scale is image
// pixels per widget pixel.
QString CheckLabelAt(const QRect& ink, double x, double y, double scale)
{
    // Returns an empty string when the label fits and otherwise a text for QVERIFY2, so callers
    // test for emptiness.
    const QString where = QStringLiteral("ink %1,%2 %3x%4, expected baseline start %5,%6")
                              .arg(ink.left())
                              .arg(ink.top())
                              .arg(ink.width())
                              .arg(ink.height())
                              .arg(x)
                              .arg(y);
    // Has to come first, because the edges of an empty rectangle say nothing about a place.
    if (ink.isEmpty())
        return QStringLiteral("no label found");
    // The left edge may lie from 2 image pixels before x to 5 widget pixels after it: for x = 20
    // at scale 1 that is 18 to 25, for x = 40 at scale 2 it is 38 to 50.
    if (ink.left() < x - 2 || ink.left() > x + 5 * scale)
        return QStringLiteral("label starts elsewhere: ") + where;
    // QRect::bottom() is the last row inside the box, not the one below it. For y = 60 at scale 1
    // the rows 56 to 61 pass.
    if (ink.bottom() < y - 3 * scale - 1 || ink.bottom() > y + 1)
        return QStringLiteral("label sits on another baseline: ") + where;
    // A capital is lower than the font's full 24 pixels, hence the range of 12 to 24, or 24 to 48
    // at scale 2. Text drawn far too small or too large for the picture falls outside it.
    if (ink.height() < 12 * scale || ink.height() > 24 * scale)
        return QStringLiteral("not a 24 px letter: ") + where;
    return QString();
}

// Returns false if the window is not exposed in time, so callers wrap it in QVERIFY. Once exposed,
// the widget has its context and makeCurrent can be used.
bool ShowAt(TestDiagram& diagram, const QSize& size)
{
    diagram.resize(size);
    diagram.show();
    return QTest::qWaitForWindowExposed(&diagram);
}

// Both ways run paintGL and its hook. The offscreen image has the widget's size in pixels, while
// the grabbed one has device pixels, so callers work out the scale from the image's width.
QImage Render(TestDiagram& diagram, bool offscreen)
{
    if (offscreen)
        return diagram.RenderPixmap(diagram.width(), diagram.height()).toImage();
    return diagram.grabFramebuffer();
}

// Needs a current context, as Viewport does. The -1 matches no framebuffer, so a query that wrote
// nothing would not pass as a valid binding.
GLint Binding()
{
    GLint binding = -1;
    QOpenGLContext::currentContext()->functions()->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
    return binding;
}

QRect Viewport()
{
    GLint viewport[4] = {0, 0, 0, 0};
    // Fills in x, y, width and height in this order, with y counted from the bottom as OpenGL
    // does.
    QOpenGLContext::currentContext()->functions()->glGetIntegerv(GL_VIEWPORT, viewport);
    return QRect(viewport[0], viewport[1], viewport[2], viewport[3]);
}

// The dark runs along the picture's darkest row: its dashes.
int DarkRuns(const QImage& image)
{
    int darkestRow = 0;
    // Below the ink of any row, so the first row is taken even in a white picture, where every row
    // sums to 0. Of equally dark rows the topmost is kept.
    double mostInk = -1.0;
    for (int y = 0; y < image.height(); ++y)
    {
        double ink = 0.0;
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - qGray(image.pixel(x, y));
        if (ink > mostInk)
        {
            mostInk = ink;
            darkestRow = y;
        }
    }
    int runs = 0;
    bool dark = false;
    for (int x = 0; x < image.width(); ++x)
    {
        // A run is counted where a dark pixel follows a light one or starts the row, so dark,
        // dark, light, dark makes 2. Gaps must stay lighter than mid-grey to separate two dashes.
        const bool here = qGray(image.pixel(x, darkestRow)) < 128;
        runs += here && !dark ? 1 : 0;
        dark = here;
    }
    return runs;
}

QImage PageScaledDown(const QImage& coarse, const QImage& full)
{
    // Smooth scaling averages the page's pixels, so thin lines turn paler rather than vanish.
    // Ignoring the aspect ratio makes the result exactly as large as the coarse picture, even
    // where rounding changed its proportions.
    return full.scaled(coarse.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A printout's diagram in black on white: its sizes in page pixels, as
// diagrams give them, the places of its texts offsets in page pixels at
// the picture's scale.
void DrawPage(TestDiagram& diagram, const QString& kind)
{
    // Wipes out the blue background and the quad, which paintGL has already drawn when the hook
    // calls this.
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(0.0f, 0.0f, 0.0f);
    if (kind == QLatin1String("lines"))
    {
        // The width is given in page pixels and is not multiplied by the scale here; the coarse
        // picture matches only if SetLineWidth does that.
        OpenGLWidget::SetLineWidth(8.0);
        glBegin(GL_LINES);
        for (int i = -2; i <= 2; ++i)
        {
            glVertex2d(-0.9, 0.3 * i + 0.01);
            glVertex2d(0.9, 0.3 * i + 0.01);
            glVertex2d(0.3 * i + 0.01, -0.9);
            glVertex2d(0.3 * i + 0.01, 0.9);
        }
        glEnd();
    }
    else if (kind == QLatin1String("dashes"))
    {
        // Dashes of 16 page pixels and gaps as long.
        OpenGLWidget::SetLineWidth(8.0);
        glEnable(GL_LINE_STIPPLE);
        // The pattern has eight bits set and eight clear, each used for 2 pixels, so one period is
        // 32 page pixels. The line covers 0.9 of 800 pixels, which is 720, and so shows about 22
        // dashes.
        OpenGLWidget::SetLineStipple(2, 0x00FF);
        glBegin(GL_LINES);
        glVertex2d(-0.9, 0.01);
        glVertex2d(0.9, 0.01);
        glEnd();
        glDisable(GL_LINE_STIPPLE);
    }
    else if (kind == QLatin1String("points"))
    {
        // Seven columns by five rows of points, each 16 page pixels wide. As with the lines, the
        // size passed is the page's.
        OpenGLWidget::SetPointSize(16.0);
        glBegin(GL_POINTS);
        for (int i = -3; i <= 3; ++i)
        {
            for (int j = -2; j <= 2; ++j)
                glVertex2d(0.25 * i + 0.003, 0.3 * j + 0.003);
        }
        glEnd();
    }
    else
    {
        // A font in points, measured on the widget as the diagrams do.
        const QFont font(QStringLiteral("DejaVu Sans"), 28);
        const QColor black(0, 0, 0);
        // Distances from the edges have to shrink with the picture: 40 page pixels become 10 where
        // k is 0.25.
        const double k = OpenGLWidget::PictureScale();
        const QString text = QStringLiteral("Hall 12 m");
        // Sets the text's start so that it ends 30 page pixels before the right edge. This works
        // only if RenderText draws the font as wide as the metrics taken on the widget say.
        const double right = diagram.width() - 30 * k - QFontMetricsF(font, &diagram).horizontalAdvance(text);
        diagram.RenderText(40 * k, 120 * k, QStringLiteral("SPL 98 dB"), font, nullptr, &black);
        diagram.RenderText(right, diagram.height() - 60 * k, text, font, nullptr, &black);
    }
}

} // namespace

// Qt Test runs initTestCase first and calls a slot ending in _data before its namesake, which then
// runs once per row. Each test that paints builds its own TestDiagram, so scenes and hooks do not
// carry over.
class TestOpenGLWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void transformPoint_data();
    void transformPoint();
    void project_data();
    void project();
    void projectFailsWhenClipWIsZero();
    void renderPixmap_data();
    void renderPixmap();
    void renderPixmapRestoresState_data();
    void renderPixmapRestoresState();
    void renderTextAtWindowPosition_data();
    void renderTextAtWindowPosition();
    void renderTextAtModelPosition_data();
    void renderTextAtModelPosition();
    void renderTextRestoresState_data();
    void renderTextRestoresState();
    void coarsePictureIsThePageScaledDown_data();
    void coarsePictureIsThePageScaledDown();
    void savesRenderingForInspection();
};

void TestOpenGLWidget::initTestCase()
{
    // With the variable set, the run fails unless the application really has that pixel ratio;
    // otherwise a run meant for a scaled screen could pass at ratio 1 unnoticed. Unset or empty,
    // nothing is checked.
    const QByteArray ratio = qgetenv("TREVALO_TEST_PIXEL_RATIO");
    if (!ratio.isEmpty())
        QCOMPARE(qApp->devicePixelRatio(), ratio.toDouble());
}

// The first output is m[0]*x + m[4]*y + m[8]*z + m[12]*w. For the matrix 1 to 16 and the vector
// (1, 0, 0, 2) that is 1 + 2 * 13 = 27, whereas reading the matrix by rows would give 1 + 2 * 4 =
// 9.
void TestOpenGLWidget::transformPoint_data()
{
    QTest::addColumn<QVector<double>>("matrix");
    QTest::addColumn<QVector<double>>("in");
    QTest::addColumn<QVector<double>>("expected");

    const QVector<double> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    QTest::newRow("identity") << identity << QVector<double>{1, 2, 3, 4} << QVector<double>{1, 2, 3, 4};
    QTest::newRow("translation sits in elements 12 to 14") << QVector<double>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6,
        7, 1} << QVector<double>{1, 2, 3, 1} << QVector<double>{6, 8, 10, 1};
    QTest::newRow("translation ignored for a direction (w 0)") << QVector<double>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5,
        6, 7, 1} << QVector<double>{1, 2, 3, 0} << QVector<double>{1, 2, 3, 0};
    // Columns (1,2,3,4), (5,6,7,8), (9,10,11,12), (13,14,15,16).
    QTest::newRow("column-major order") << QVector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}
                                        << QVector<double>{1, 0, 0, 2} << QVector<double>{27, 30, 33, 36};
    QTest::newRow("all four columns") << QVector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}
                                      << QVector<double>{1, 1, 1, 1} << QVector<double>{28, 32, 36, 40};
}

void TestOpenGLWidget::transformPoint()
{
    QFETCH(QVector<double>, matrix);
    QFETCH(QVector<double>, in);
    QFETCH(QVector<double>, expected);

    // No row expects -1, so an element TransformPoint left unwritten would fail the comparison.
    double out[4] = {-1, -1, -1, -1};
    OpenGLWidget::TransformPoint(out, matrix.constData(), in.constData());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(out[i], expected.at(i));
}

// Expected values are the viewport's offset plus (n + 1) / 2 of its size, with y counted upwards,
// and (n + 1) / 2 for depth. In the orthographic row x is 0.02 * 10 - 1 = -0.8, which gives 0.1 *
// 200 = 20, and y is 0.04 * 20 - 1 = -0.2, which gives 0.4 * 100 = 40.
void TestOpenGLWidget::project_data()
{
    QTest::addColumn<QVector<double>>("object");
    QTest::addColumn<QVector<double>>("modelview");
    QTest::addColumn<QVector<double>>("projection");
    QTest::addColumn<QVector<int>>("viewport");
    QTest::addColumn<QVector<double>>("expected");

    const QVector<double> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const QVector<int> viewport{0, 0, 200, 100};

    QTest::newRow("origin to the viewport centre")
        << QVector<double>{0, 0, 0} << identity << identity << viewport << QVector<double>{100, 50, 0.5};
    QTest::newRow("corner (1, 1, 1) to the top right, far plane")
        << QVector<double>{1, 1, 1} << identity << identity << viewport << QVector<double>{200, 100, 1};
    QTest::newRow("corner (-1, -1, -1) to the bottom left, near plane")
        << QVector<double>{-1, -1, -1} << identity << identity << viewport << QVector<double>{0, 0, 0};
    QTest::newRow("viewport offset added") << QVector<double>{0, 0, 0} << identity << identity
                                           << QVector<int>{10, 20, 200, 100} << QVector<double>{110, 70, 0.5};
    QTest::newRow("modelview translation applied first")
        << QVector<double>{0, 0, 0} << QVector<double>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5, -0.5, 0, 1} << identity
        << viewport << QVector<double>{150, 25, 0.5};
    // The last matrix element makes clip w 2, so (1, 0.5) becomes (0.5, 0.25): 0.75 * 200 = 150
    // and 0.625 * 100 = 62.5.
    QTest::newRow("perspective divide by clip w")
        << QVector<double>{1, 0.5, 0} << identity << QVector<double>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2}
        << viewport << QVector<double>{150, 62.5, 0.5};
    // Orthographic 0..100 x 0..50 as glOrtho builds it.
    QTest::newRow("orthographic model coordinates")
        << QVector<double>{10, 20, 0} << identity
        << QVector<double>{0.02, 0, 0, 0, 0, 0.04, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1} << viewport
        << QVector<double>{20, 40, 0.5};
}

void TestOpenGLWidget::project()
{
    QFETCH(QVector<double>, object);
    QFETCH(QVector<double>, modelview);
    QFETCH(QVector<double>, projection);
    QFETCH(QVector<int>, viewport);
    QFETCH(QVector<double>, expected);

    double win[3] = {-1, -1, -1};
    QCOMPARE(OpenGLWidget::Project(object[0], object[1], object[2], modelview.constData(), projection.constData(),
                 viewport.constData(), &win[0], &win[1], &win[2]),
        1);
    // The tolerance is absolute because the relative comparison QCOMPARE uses for doubles does not
    // work for results near 0, which the bottom left row expects.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::abs(win[i] - expected.at(i)) < 1e-9, qPrintable(QString::number(win[i])));
}

void TestOpenGLWidget::projectFailsWhenClipWIsZero()
{
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // A last element of 0 makes clip w 0 for every point, so there is nothing to divide by.
    const double flat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    const int viewport[4] = {0, 0, 200, 100};
    double winX = 7;
    double winY = 8;
    double winZ = 9;
    // Failure is reported as 0, and the three outputs keep what the caller had in them; their
    // different start values would show any write.
    QCOMPARE(OpenGLWidget::Project(1, 2, 3, identity, flat, viewport, &winX, &winY, &winZ), 0);
    QCOMPARE(winX, 7.0);
    QCOMPARE(winY, 8.0);
    QCOMPARE(winZ, 9.0);
}

void TestOpenGLWidget::renderPixmap_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("shown");

    QTest::newRow("800 x 600 of a shown diagram") << QSize(800, 600) << true;
    QTest::newRow("800 x 600 of a diagram never shown") << QSize(800, 600) << false;
    QTest::newRow("smaller than the widget") << QSize(120, 90) << true;
    QTest::newRow("wide strip") << QSize(1000, 64) << true;
    QTest::newRow("tall strip, never shown") << QSize(64, 700) << false;
}

void TestOpenGLWidget::renderPixmap()
{
    QFETCH(QSize, size);
    QFETCH(bool, shown);

    TestDiagram diagram;
    if (shown)
        QVERIFY(ShowAt(diagram, QSize(300, 200)));
    else
        diagram.resize(300, 200);
    // The counts are taken after showing, which has already initialised and painted the widget, so
    // that the differences below belong to RenderPixmap alone.
    const int initialized = diagram.initializeCount;
    const int pictures = diagram.pictures;
    const qint64 painted = diagram.paintedPixels;

    const QImage image = diagram.RenderPixmap(size.width(), size.height()).toImage();
    QCOMPARE(image.size(), size);
    QCOMPARE(diagram.size(), QSize(300, 200));
    QVERIFY(diagram.initializeCount > initialized);
    // One picture of that size, the one returned: a diagram never shown
    // gets its context without a picture drawn to throw away (a grab drew
    // one, and a printout's scene of many planes takes as long to draw at
    // one pixel as at its size).
    QCOMPARE(diagram.pictures - pictures, 1);
    QCOMPARE(diagram.paintedPixels - painted, qint64(size.width()) * size.height());

    // The quad covers the middle half of the picture, whatever its size.
    const int w = size.width();
    const int h = size.height();
    QCOMPARE(image.pixelColor(w / 2, h / 2), kQuad);
    // The probes keep 2 or 3 pixels away from the quad's edges, where rounding decides the colour.
    // At a width of 800 the edge is at 200, with 202 inside and 197 outside; at 64 it is at 16,
    // with 18 and 13.
    QCOMPARE(image.pixelColor(w / 4 + 2, h / 4 + 2), kQuad);
    QCOMPARE(image.pixelColor(3 * w / 4 - 3, 3 * h / 4 - 3), kQuad);
    QCOMPARE(image.pixelColor(0, 0), kBackground);
    QCOMPARE(image.pixelColor(w - 1, h - 1), kBackground);
    QCOMPARE(image.pixelColor(w / 4 - 3, h / 2), kBackground);
    QCOMPARE(image.pixelColor(w / 2, h - 2), kBackground);

    // A width of 0 gives a null pixmap, and the widget's size must not change on this path either.
    QVERIFY(diagram.RenderPixmap(0, 100).isNull());
    QCOMPARE(diagram.size(), QSize(300, 200));
}

void TestOpenGLWidget::renderPixmapRestoresState_data()
{
    QTest::addColumn<QString>("binding");
    QTest::addColumn<bool>("depthTest");

    QTest::newRow("widget framebuffer bound, depth test on") << "widget" << true;
    QTest::newRow("widget framebuffer bound, depth test off") << "widget" << false;
    QTest::newRow("caller's framebuffer bound, depth test on") << "caller" << true;
    QTest::newRow("caller's framebuffer bound, depth test off") << "caller" << false;
    QTest::newRow("context not current before") << "none" << false;
}

void TestOpenGLWidget::renderPixmapRestoresState()
{
    QFETCH(QString, binding);
    QFETCH(bool, depthTest);

    TestDiagram diagram;
    QVERIFY(ShowAt(diagram, QSize(300, 200)));
    // The diagram leaves the depth test on during paint; the test sets it
    // below after the widget's last paint.
    diagram.paintHook = [](TestDiagram& d) { d.glEnable(GL_DEPTH_TEST); };

    // The framebuffer object below needs a current context when it is created. It is declared
    // after the diagram and so is destroyed before it, while the context still exists.
    diagram.makeCurrent();
    QOpenGLFunctions* functions = diagram.context()->functions();
    QOpenGLFramebufferObject callerFramebuffer(64, 64);
    // The rows "widget" and "none" both take the other branch, where makeCurrent binds the
    // widget's own framebuffer again.
    if (binding == QLatin1String("caller"))
        QVERIFY(callerFramebuffer.bind());
    else
        diagram.makeCurrent();
    // No picture here has such a viewport, so finding it again later means it was restored and not
    // just set by a paint.
    functions->glViewport(3, 4, 50, 60);
    if (depthTest)
        functions->glEnable(GL_DEPTH_TEST);
    else
        functions->glDisable(GL_DEPTH_TEST);
    // Comes after the state is set, since those calls need the context. RenderPixmap then has to
    // make the context current by itself.
    if (binding == QLatin1String("none"))
        diagram.doneCurrent();

    const QPixmap pixmap = diagram.RenderPixmap(640, 480);
    QCOMPARE(pixmap.size(), QSize(640, 480));
    QCOMPARE(diagram.size(), QSize(300, 200));

    // Holds for "none" as well: the context is current afterwards even if it was not before.
    QCOMPARE(QOpenGLContext::currentContext(), diagram.context());
    // The widget's handle is asked for after the call, because resizing a QOpenGLWidget can
    // replace its framebuffer. That handle is usually not 0, unlike a plain window's.
    if (binding == QLatin1String("caller"))
        QCOMPARE(Binding(), GLint(callerFramebuffer.handle()));
    else
        QCOMPARE(Binding(), GLint(diagram.defaultFramebufferObject()));
    // Without a current context there was no caller's state to keep, so viewport and depth test
    // are not checked for "none".
    if (binding != QLatin1String("none"))
    {
        QCOMPARE(Viewport(), QRect(3, 4, 50, 60));
        QCOMPARE(bool(functions->glIsEnabled(GL_DEPTH_TEST)), depthTest);
    }

    // The widget still draws its own picture at its own size.
    const QImage onScreen = diagram.grabFramebuffer();
    // The grabbed image is in device pixels: 300 x 200 becomes 450 x 300 at a ratio of 1.5.
    QCOMPARE(onScreen.size(), diagram.size() * diagram.devicePixelRatioF());
    QCOMPARE(onScreen.pixelColor(onScreen.width() / 2, onScreen.height() / 2), kQuad);
    QCOMPARE(onScreen.pixelColor(1, 1), kBackground);
}

void TestOpenGLWidget::renderTextAtWindowPosition_data()
{
    QTest::addColumn<bool>("offscreen");
    QTest::addColumn<QString>("painterKind");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("glColor");
    QTest::addColumn<QColor>("ink");

    const QColor red(255, 0, 0);
    const QColor magenta(255, 0, 255);
    // An invalid colour makes the hook pass a null pointer, which asks RenderText for the current
    // OpenGL colour.
    const QColor invalid;
    // Half-transparent red over the dark blue background.
    const QColor halfRed(255, 0, 0, 128);
    // An alpha of 128 covers about half: red is 255 * 0.502 = 128 and blue 128 * 0.498 = 64.
    const QColor halfRedInk(128, 0, 64);

    for (const bool offscreen : {false, true})
    {
        const char* where = offscreen ? "offscreen" : "on screen";
        QTest::addRow("%s: given colour, own painter", where) << offscreen << "own" << red << magenta << red;
        QTest::addRow("%s: current OpenGL colour", where) << offscreen << "own" << invalid << magenta << magenta;
        QTest::addRow("%s: current OpenGL colour with its alpha", where)
            << offscreen << "own" << invalid << halfRed << halfRedInk;
        // The given colour and the OpenGL colour differ, so using the wrong one leaves no red ink
        // to find.
        QTest::addRow("%s: caller's painter on the widget", where) << offscreen << "caller" << red << magenta << red;
    }
}

void TestOpenGLWidget::renderTextAtWindowPosition()
{
    QFETCH(bool, offscreen);
    QFETCH(QString, painterKind);
    QFETCH(QColor, color);
    QFETCH(QColor, glColor);
    QFETCH(QColor, ink);

    TestDiagram diagram;
    QVERIFY(ShowAt(diagram, QSize(320, 200)));

    // Left of the quad, over the background.
    const double x = 20.7;
    const double y = 60.9;
    // Stays true in the rows without a caller's painter, where there is nothing to check.
    bool painterStayed = true;
    diagram.paintHook = [&](TestDiagram& d) {
        glColor4d(glColor.redF(), glColor.greenF(), glColor.blueF(), glColor.alphaF());
        const QColor* textColor = color.isValid() ? &color : nullptr;
        if (painterKind == QLatin1String("caller"))
        {
            QPainter painter(&d);
            d.RenderText(x, y, QStringLiteral("H"), LabelFont(), &painter, textColor);
            // The caller's painter must still be open and keep the pen colour and font that
            // RenderText gave it; the hook sets neither itself. Code that goes on drawing with its
            // painter therefore has to set its own again.
            painterStayed = painter.isActive() && painter.pen().color() == color
                && painter.font().family() == LabelFont().family()
                && painter.font().pixelSize() == LabelFont().pixelSize() && painter.font().bold();
        }
        else
        {
            d.RenderText(x, y, QStringLiteral("H"), LabelFont(), nullptr, textColor);
        }
    };

    const QImage image = Render(diagram, offscreen);
    // 1 for an offscreen picture and the pixel ratio on screen, for example 480 / 320 = 1.5.
    const double scale = image.width() / 320.0;
    // The expected start is the position with its fractions cut off, (20, 60) with y counted from
    // the top, and only then scaled to image pixels.
    const QString problem = CheckLabelAt(InkBox(image, ink), int(x) * scale, int(y) * scale, scale);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(painterStayed);
}

// Here y is a fraction from the top while OpenGL counts from the bottom: -0.5 lies a quarter up,
// hence 0.75.
void TestOpenGLWidget::renderTextAtModelPosition_data()
{
    QTest::addColumn<bool>("offscreen");
    QTest::addColumn<QVector<double>>("modelview");
    QTest::addColumn<QVector<double>>("projection");
    QTest::addColumn<QVector<double>>("point");
    // Where the baseline starts, as a fraction of the picture from its
    // top left corner.
    QTest::addColumn<QPointF>("expected");

    const QVector<double> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const QVector<double> ortho{0.02, 0, 0, 0, 0, 0.04, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    // Moves (0.2, -0.65) to (-0.3, -0.4), which is 0.35 from the left and 0.3 from the bottom, so
    // 0.7 from the top.
    const QVector<double> shift{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -0.5, 0.25, 0, 1};
    const QVector<double> flat{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};

    for (const bool offscreen : {false, true})
    {
        const char* where = offscreen ? "offscreen" : "on screen";
        QTest::addRow("%s: normalised coordinates", where)
            << offscreen << identity << identity << QVector<double>{-0.5, -0.5, 0} << QPointF(0.25, 0.75);
        QTest::addRow("%s: orthographic model coordinates", where)
            << offscreen << identity << ortho << QVector<double>{10, 20, 0} << QPointF(0.1, 0.6);
        QTest::addRow("%s: modelview moves the point", where)
            << offscreen << shift << identity << QVector<double>{0.2, -0.65, 0.3} << QPointF(0.35, 0.7);
        // Clip w is 0 for this matrix, so the point has no place in the window. The text is still
        // drawn, at window position (0, 0), instead of being dropped.
        QTest::addRow("%s: failed projection goes to the bottom left", where)
            << offscreen << identity << flat << QVector<double>{0.5, 0.5, 0} << QPointF(0, 1);
    }
}

void TestOpenGLWidget::renderTextAtModelPosition()
{
    QFETCH(bool, offscreen);
    QFETCH(QVector<double>, modelview);
    QFETCH(QVector<double>, projection);
    QFETCH(QVector<double>, point);
    QFETCH(QPointF, expected);

    TestDiagram diagram;
    QVERIFY(ShowAt(diagram, QSize(320, 200)));

    const QColor red(255, 0, 0);
    diagram.paintHook = [&](TestDiagram& d) {
        // RenderText is handed no matrices, so the ones current in OpenGL decide where the point
        // goes. Loading them in the hook, after the quad is drawn, leaves the scene itself
        // unchanged.
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixd(projection.constData());
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixd(modelview.constData());
        d.RenderText(point[0], point[1], point[2], QStringLiteral("H"), LabelFont(), nullptr, &red);
    };

    // The label lands where OpenGL puts the point, in the picture's own
    // pixels, whatever the screen's pixel ratio.
    const QImage image = Render(diagram, offscreen);
    const double scale = image.width() / 320.0;
    const QString problem =
        CheckLabelAt(InkBox(image, red), expected.x() * image.width(), expected.y() * image.height(), scale);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestOpenGLWidget::renderTextRestoresState_data()
{
    QTest::addColumn<bool>("depthTest");
    QTest::addColumn<bool>("withPainter");
    QTest::addColumn<bool>("atModelPosition");

    for (const bool depthTest : {true, false})
    {
        for (const bool withPainter : {true, false})
        {
            for (const bool atModelPosition : {true, false})
            {
                QTest::addRow("depth test %s, %s, %s", depthTest ? "on" : "off",
                    withPainter ? "caller's painter" : "own painter",
                    atModelPosition ? "model position" : "window position")
                    << depthTest << withPainter << atModelPosition;
            }
        }
    }
}

void TestOpenGLWidget::renderTextRestoresState()
{
    QFETCH(bool, depthTest);
    QFETCH(bool, withPainter);
    QFETCH(bool, atModelPosition);

    TestDiagram diagram;
    diagram.resize(200, 100);
    // Starts as the opposite of what is expected, and nextPainterBegins as false, so the test
    // fails if the hook never ran.
    bool depthAfter = !depthTest;
    bool nextPainterBegins = false;
    diagram.paintHook = [&](TestDiagram& d) {
        // A caller's painter switches the depth test off when it begins;
        // what counts is the state when RenderText starts.
        QPainter painter;
        if (withPainter)
            painter.begin(&d);
        if (depthTest)
            d.glEnable(GL_DEPTH_TEST);
        else
            d.glDisable(GL_DEPTH_TEST);
        QPainter* given = withPainter ? &painter : nullptr;
        if (atModelPosition)
            d.RenderText(0.0, 0.0, 0.0, QStringLiteral("x"), LabelFont(), given, nullptr);
        else
            d.RenderText(10.0, 20.0, QStringLiteral("x"), LabelFont(), given, nullptr);
        // Read before painter.end(), so that only RenderText stands between setting the depth test
        // and reading it.
        depthAfter = d.glIsEnabled(GL_DEPTH_TEST);
        if (withPainter)
            painter.end();
        // Without a painter of ours left open, the next one can start.
        QPainter next;
        // A paint device takes one painter at a time, so begin fails if RenderText left its own
        // open. The caller's painter has to be ended first for the same reason.
        nextPainterBegins = next.begin(&d);
    };

    // Makes the one picture that runs the hook; the diagram is never shown, so the results can be
    // checked only after this.
    QVERIFY(!diagram.RenderPixmap(200, 100).isNull());
    QCOMPARE(depthAfter, depthTest);
    QVERIFY(nextPainterBegins);
}

void TestOpenGLWidget::coarsePictureIsThePageScaledDown_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("scale");
    for (const char* kind : {"lines", "dashes", "points", "text"})
    {
        for (const double scale : {0.25, 0.5})
            QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(QLatin1String(kind)).arg(scale)))
                << QString::fromLatin1(kind) << scale;
    }
}

// A preview's picture is coarser than the page's and shows the same: the
// page's picture scaled down to its size has as much ink in the same
// places, so its lines, points and texts are as thick and as large, and
// stand where they stand on the page; its dashes are as many.
void TestOpenGLWidget::coarsePictureIsThePageScaledDown()
{
    QFETCH(QString, kind);
    QFETCH(double, scale);
    const QSize page(800, 600);
    TestDiagram diagram;
    diagram.resize(300, 200);
    diagram.paintHook = [&](TestDiagram& d) { DrawPage(d, kind); };

    // These counters are static and may already hold pictures of earlier tests, so only the
    // differences are compared.
    const int pictures = OpenGLWidget::OffscreenPictures();
    const qint64 pixels = OpenGLWidget::OffscreenPixels();
    const QImage full = diagram.RenderPixmap(page.width(), page.height()).toImage();
    QCOMPARE(full.size(), page);
    // Outside a picture the scale has to read 1 again, also after the coarse one below; a leftover
    // 0.25 would shrink whatever is drawn next by the same helpers.
    QCOMPARE(OpenGLWidget::PictureScale(), 1.0);
    const QImage coarse = diagram.RenderPixmap(page.width(), page.height(), scale).toImage();
    // The page of 800 x 600 becomes 200 x 150 at 0.25 and 400 x 300 at 0.5.
    const QSize expected(qRound(page.width() * scale), qRound(page.height() * scale));
    QCOMPARE(coarse.size(), expected);
    QCOMPARE(OpenGLWidget::PictureScale(), 1.0);
    QCOMPARE(diagram.size(), QSize(300, 200));
    QCOMPARE(OpenGLWidget::OffscreenPictures() - pictures, 2);
    // At a scale of 0.25 this is 480000 + 30000 = 510000, so the coarse picture must be drawn at
    // its own size, not drawn in full and then shrunk.
    QCOMPARE(OpenGLWidget::OffscreenPixels() - pixels,
        qint64(page.width()) * page.height() + qint64(expected.width()) * expected.height());

    const TestSupport::CoarseAgreement agreement = TestSupport::CompareCoarse(coarse, full);
    const QString what = agreement.Text();
    // Two blank pictures would agree perfectly, so a minimum of ink is asked for first: 150 for a
    // picture of 200 x 150.
    QVERIFY2(agreement.page.amount > 0.005 * coarse.width() * coarse.height(), qPrintable(what));
    // A size left at the page's would have twice to sixteen times the ink.
    QVERIFY2(agreement.InkRatio() > 0.75 && agreement.InkRatio() < 1.33, qPrintable(what));
    // The allowed distance grows with the picture: a diagonal of 250 allows 3.5 pixels, one of 500
    // allows 6.
    const double diagonal = std::hypot(coarse.width(), coarse.height());
    QVERIFY2(agreement.MiddleDistance() < 1.0 + 0.01 * diagonal, qPrintable(what));
    QVERIFY2(agreement.meanDifference < 8.0, qPrintable(what));
    if (kind == QLatin1String("dashes"))
    {
        // As many dashes as on the page, not as many of the picture's
        // pixels (a quarter of them at a quarter of the scale).
        const int seen = DarkRuns(coarse);
        // The page is scaled to the coarse size before counting, so both counts lose detail in the
        // same way.
        const int meant = DarkRuns(PageScaledDown(coarse, full));
        // At least 10 runs show that the dashes survived the scaling and can be compared. The
        // division is in whole numbers: with 22 dashes, 22 / 5 = 4, so 18 to 26 pass.
        QVERIFY2(meant >= 10 && qAbs(seen - meant) <= meant / 5,
            qPrintable(QStringLiteral("%1 dashes of %2").arg(seen).arg(meant)));
    }
}

void TestOpenGLWidget::savesRenderingForInspection()
{
    TestDiagram diagram;
    diagram.resize(200, 100);
    const QColor white(255, 255, 255);
    diagram.paintHook = [&](TestDiagram& d) {
        d.RenderText(10, 30, QStringLiteral("Window text"), LabelFont(), nullptr, &white);
        // The second text is given no colour and so takes this red; without the call it would come
        // out in the quad's yellow and vanish against it.
        glColor3f(1.0f, 0.0f, 0.0f);
        d.RenderText(0.0, -0.25, 0.0, QStringLiteral("Model"), LabelFont(), nullptr, nullptr);
    };
    const QPixmap pixmap = diagram.RenderPixmap(400, 300);
    QCOMPARE(pixmap.size(), QSize(400, 300));
    // Only the size and the saving are checked here, so a folder that cannot be written to fails
    // the test, while the look of the labels is left to the eye.
    QVERIFY(pixmap.save(TestSupport::ReviewPicture(QStringLiteral("openglwidget_renderpixmap.png"))));
}

// Written out in place of QTEST_MAIN because the default format has to be set before the
// application object and any context exist.
int main(int argc, char** argv)
{
    // Fixed-function drawing needs a compatibility profile, as in the
    // application.
    QSurfaceFormat::setDefaultFormat(OpenGLWidget::DefaultSurfaceFormat());
    QApplication application(argc, argv);
    TestOpenGLWidget test;
    // Returns the number of failed tests, so the process ends with 0 only if none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_openglwidget.moc"
