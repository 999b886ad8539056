#pragma once

#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPixmap>
#include <QPointer>
#include <QSurfaceFormat>

#include <functional>

class QColor;
class QOpenGLContext;
class QFont;
class QOpenGLPaintDevice;
class QPainter;

// Base of the diagrams: an OpenGL widget that is its own QOpenGLFunctions,
// with text over the OpenGL picture, model-to-window projection and
// offscreen rendering for printouts.
//
// The diagrams draw with fixed-function OpenGL (glBegin, glMatrixMode,
// glGetDoublev(GL_MODELVIEW_MATRIX)), so they need a compatibility-profile
// context: the application calls
//     QSurfaceFormat::setDefaultFormat(OpenGLWidget::DefaultSurfaceFormat());
// before it constructs its QApplication.
//
// A diagram overrides initializeGL(), resizeGL() and paintGL(); its
// initializeGL() calls initializeOpenGLFunctions() first and may run more
// than once, because RenderPixmap() runs it again before each offscreen
// picture. All of it is GUI-thread only.
class OpenGLWidget : public QOpenGLWidget, public QOpenGLFunctions
{
    Q_OBJECT

public:
    explicit OpenGLWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Compatibility profile, 24-bit depth and 8-bit stencil buffer.
    static QSurfaceFormat DefaultSurfaceFormat();

    // out = matrix * in for 4-component vectors; matrix is column-major
    // (element [column * 4 + row]) as OpenGL keeps it.
    static void TransformPoint(double* out, const double* matrix, const double* in);

    // Model point to window coordinates as gluProject computes them:
    // origin bottom left, in the device pixels of viewport (x, y, width,
    // height), depth 0 to 1. Returns 0 and leaves the outputs untouched
    // when the clip-space w is 0, otherwise 1.
    static int Project(double objX, double objY, double objZ, const double* modelview, const double* projection,
        const int* viewport, double* winX, double* winY, double* winZ);

    // Draws text with QPainter over the OpenGL picture, baseline at (x, y)
    // in widget coordinates (device-independent pixels, origin top left).
    // Without a painter one is opened on the widget and closed again; a
    // given painter stays open and keeps the pen colour and font set here.
    // Without a colour the current OpenGL colour is used, alpha included.
    // The depth test, which QPainter switches off, is switched on again if
    // it was on. Needs the widget's context current (inside paintGL()).
    void RenderText(double x, double y, const QString& text, const QFont& font, QPainter* painter = nullptr,
        const QColor* color = nullptr);

    // The same at the window position of a model point under the current
    // modelview and projection matrices and viewport. A point that cannot
    // be projected is labelled at the bottom left corner.
    void RenderText(double x, double y, double z, const QString& text, const QFont& font, QPainter* painter = nullptr,
        const QColor* color = nullptr);

    // A grid label: the same, but only where it shows whole inside the
    // widget (or the offscreen picture); the label of a line near the edge
    // would show cut, so it is left out.
    void RenderLabelInside(double x, double y, double z, const QString& text, const QFont& font,
        QPainter* painter = nullptr, const QColor* color = nullptr);

    // Draws the diagram once (initializeGL, resizeGL(width, height),
    // paintGL) into an offscreen framebuffer of width x height pixels and
    // returns it. While it draws, the widget has that size and one
    // framebuffer pixel is one widget pixel whatever the screen's pixel
    // ratio, so a printout does not depend on the screen; painters opened
    // on the widget draw into the offscreen picture. Afterwards the widget
    // has its old size again and the framebuffer binding, viewport and
    // depth test are as before; the widget's context stays current. Works
    // for a widget that was never shown. A null pixmap when the size is
    // empty or OpenGL is not available.
    //
    // With a scale below 1 the picture has width x height times scale
    // pixels (at least one each way) and stands for the whole width x
    // height on the page: while it draws, PictureScale() is that scale and
    // the widget's logical dots per inch are scaled with it, so fonts in
    // points and the sizes given to SetLineWidth() and SetPointSize() come
    // out as on the page, only coarser. A length in page pixels that a
    // diagram draws by hand (a text's offset, a mark's size) is multiplied
    // by PictureScale(). Dashes (SetLineStipple) keep their length on the
    // page as far as the picture's pixels allow.
    QPixmap RenderPixmap(int width, int height, double scale = 1.0);

    // Dots per inch of the pictures on the pages of a printout's preview:
    // its zoom shows them sharp up to about 150 % on a common screen.
    static constexpr int PreviewDotsPerInch = 150;
    // The scale for RenderPixmap() of a picture painted by painter: the
    // preview's resolution over the page's where painter draws a printer's
    // preview (its pages are shown on the screen, never printed), else 1.
    static double PictureScaleFor(const QPainter& painter);
    // The picture pixels per page pixel of the offscreen picture being
    // drawn; 1 outside RenderPixmap() and for the screen.
    static double PictureScale();
    // glLineWidth and glPointSize of a width or size in page pixels, at
    // the picture's scale (never below one pixel). Diagrams set line widths
    // and point sizes only through these.
    static void SetLineWidth(double width);
    static void SetPointSize(double size);
    // glLineStipple of a pattern whose bits are factor page pixels long. A
    // coarse picture whose pixel covers several bits draws the pattern
    // resampled, each pixel on where most of the bits it covers are (every
    // other one where half are), so the dashes keep their length on the
    // page, or a pattern finer than the pixels its share of ink.
    static void SetLineStipple(int factor, unsigned short pattern);
    // Whether the widget is drawing an offscreen picture (RenderPixmap).
    bool DrawsOffscreen() const { return m_offscreenDevice != nullptr; }

    // The base's grab, which makes the context of a widget that has none,
    // with that context counted (see ContextsMade), and draws a picture.
    QImage grabFramebuffer();

    // Work the next picture needs that can be done without drawing, such
    // as vertex data, done now for a diagram about to be drawn; none here.
    virtual void PrepareNextPicture() {}

    // How many pictures the widget drew for the screen (its paint events
    // that ran paintGL); for tests.
    int ScreenPictures() const { return m_screenPictures; }
    // How many painters RenderText opened on the widget for want of one
    // given; for tests.
    int TextPaintersOpened() const { return m_textPaintersOpened; }
    // How many pictures RenderPixmap drew, of all widgets; for tests.
    static int OffscreenPictures();
    // How many pixels those pictures had, all together; for tests.
    static qint64 OffscreenPixels();
    // Called with each picture RenderPixmap drew at a scale below 1, its
    // widget and page size, while the widget still draws as for it (a
    // test draws it again at the page's size to compare); none by default.
    using CoarsePictureObserver = std::function<void(OpenGLWidget&, const QSize& page, const QImage& picture)>;
    static void SetCoarsePictureObserver(CoarsePictureObserver observer);
    // How many OpenGL contexts the widgets made (each one a run of
    // initializeGL() by the base), and how many of them were destroyed, of
    // all widgets; for tests.
    static int ContextsMade();
    static int ContextsDestroyed();
    // How many grabs of their framebuffers the widgets drew, of all
    // widgets; for tests.
    static int FramebufferGrabs();

protected:
    // The base makes its context in its own event handling (a show, a
    // resize, a paint, a move to another window), which passes here.
    bool event(QEvent* event) override;
    QPaintDevice* redirected(QPoint* offset) const override;
    // Offscreen, the logical dots per inch follow the picture's scale.
    int metric(PaintDeviceMetric metric) const override;
    // A resize leaves its picture to the paint that follows it rather than
    // drawing one at once: a page shown lays itself out over a few turns,
    // and each size it passes through would be a whole picture.
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Counts the widget's context if it is new since the last look.
    void NoteContext();
    void DrawText(double x, double y, const QString& text, const QFont& font, QPainter* painter, const QColor* color);
    // The widget position (origin top left) of a model point under the
    // current matrices and viewport; false without a current context.
    bool WidgetPosition(double x, double y, double z, QPointF* at);

    // Set only while RenderPixmap() draws.
    QOpenGLPaintDevice* m_offscreenDevice = nullptr;
    double m_offscreenScale = 1.0;
    bool m_resizing = false;
    // Resized while hidden: the show asks for the picture.
    bool m_pictureOwed = false;
    int m_screenPictures = 0;
    int m_textPaintersOpened = 0;
    QPointer<QOpenGLContext> m_notedContext;
};
