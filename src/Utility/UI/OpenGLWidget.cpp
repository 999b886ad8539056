#include "Utility/UI/OpenGLWidget.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace
{

// The widget's context is made current only when another one is, so that
// a caller's framebuffer binding inside the widget's context survives.
void EnsureCurrent(OpenGLWidget& widget)
{
    if (QOpenGLContext::currentContext() != widget.context())
        widget.makeCurrent();
}

// The pictures RenderPixmap drew, of every widget, and their pixels.
int offscreenPictures = 0;
qint64 offscreenPixels = 0;
// The scale of the offscreen picture being drawn.
double pictureScale = 1.0;
OpenGLWidget::CoarsePictureObserver& Observer()
{
    static OpenGLWidget::CoarsePictureObserver observer;
    return observer;
}
// The contexts the widgets made and those of them destroyed.
int contextsMade = 0;
int contextsDestroyed = 0;
// The base's grabs of a widget's framebuffer, each a picture drawn.
int framebufferGrabs = 0;

void SetDepthTest(QOpenGLFunctions* functions, bool enabled)
{
    if (enabled)
        functions->glEnable(GL_DEPTH_TEST);
    else
        functions->glDisable(GL_DEPTH_TEST);
}

} // namespace

OpenGLWidget::OpenGLWidget(QWidget* parent, Qt::WindowFlags flags) : QOpenGLWidget(parent, flags) {}

QSurfaceFormat OpenGLWidget::DefaultSurfaceFormat()
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    return format;
}

void OpenGLWidget::TransformPoint(double* out, const double* matrix, const double* in)
{
    for (int i = 0; i < 4; ++i)
        out[i] = matrix[i] * in[0] + matrix[4 + i] * in[1] + matrix[8 + i] * in[2] + matrix[12 + i] * in[3];
}

int OpenGLWidget::Project(double objX, double objY, double objZ, const double* modelview, const double* projection,
    const int* viewport, double* winX, double* winY, double* winZ)
{
    const double object[4] = {objX, objY, objZ, 1.0};
    double eye[4];
    double clip[4];
    TransformPoint(eye, modelview, object);
    TransformPoint(clip, projection, eye);
    if (clip[3] == 0.0)
        return 0;

    const double ndcX = clip[0] / clip[3];
    const double ndcY = clip[1] / clip[3];
    const double ndcZ = clip[2] / clip[3];
    *winX = viewport[0] + viewport[2] * (ndcX + 1.0) * 0.5;
    *winY = viewport[1] + viewport[3] * (ndcY + 1.0) * 0.5;
    *winZ = (ndcZ + 1.0) * 0.5;
    return 1;
}

void OpenGLWidget::RenderText(
    double x, double y, const QString& text, const QFont& font, QPainter* painter, const QColor* color)
{
    DrawText(x, y, text, font, painter, color);
}

void OpenGLWidget::RenderText(
    double x, double y, double z, const QString& text, const QFont& font, QPainter* painter, const QColor* color)
{
    QPointF at;
    if (WidgetPosition(x, y, z, &at))
        DrawText(at.x(), at.y(), text, font, painter, color);
}

void OpenGLWidget::RenderLabelInside(
    double x, double y, double z, const QString& text, const QFont& font, QPainter* painter, const QColor* color)
{
    QPointF at;
    if (!WidgetPosition(x, y, z, &at))
        return;
    // Measured as the painter lays it out on the device it paints.
    QPaintDevice* device = painter && painter->device() ? painter->device() : this;
    const QFontMetricsF metrics(font, device);
    const QRectF box(at.x(), at.y() - metrics.ascent(), metrics.horizontalAdvance(text), metrics.height());
    const QSizeF size = m_offscreenDevice ? QSizeF(m_offscreenDevice->size()) : QSizeF(this->size());
    if (box.left() >= 0.0 && box.top() >= 0.0 && box.right() <= size.width() && box.bottom() <= size.height())
        DrawText(at.x(), at.y(), text, font, painter, color);
}

bool OpenGLWidget::WidgetPosition(double x, double y, double z, QPointF* at)
{
    if (!QOpenGLContext::currentContext())
        return false;

    GLdouble modelview[16];
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    QOpenGLContext::currentContext()->functions()->glGetIntegerv(GL_VIEWPORT, viewport);

    double winX = 0.0;
    double winY = 0.0;
    double winZ = 0.0;
    Project(x, y, z, modelview, projection, viewport, &winX, &winY, &winZ);

    // OpenGL counts device pixels from the bottom, the painter
    // device-independent pixels from the top. Offscreen, a framebuffer
    // pixel is one widget pixel. Fractional ratios (1.5) stay fractional.
    double ratio = m_offscreenDevice ? 1.0 : devicePixelRatioF();
    if (ratio <= 0.0)
        ratio = 1.0;
    const int height = m_offscreenDevice ? m_offscreenDevice->size().height() : rect().height();
    *at = QPointF(winX / ratio, height - winY / ratio);
    return true;
}

void OpenGLWidget::DrawText(
    double x, double y, const QString& text, const QFont& font, QPainter* painter, const QColor* color)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLFunctions* functions = context->functions();
    const bool depthTest = functions->glIsEnabled(GL_DEPTH_TEST);

    QColor textColor;
    if (color)
    {
        textColor = *color;
    }
    else
    {
        GLdouble current[4] = {0.0, 0.0, 0.0, 1.0};
        glGetDoublev(GL_CURRENT_COLOR, current);
        textColor = QColor::fromRgbF(current[0], current[1], current[2], current[3]);
    }

    QPainter ownPainter;
    if (!painter)
    {
        ownPainter.begin(this);
        painter = &ownPainter;
        ++m_textPaintersOpened;
    }
    painter->setPen(textColor);
    painter->setFont(font);
    painter->drawText(QPoint(static_cast<int>(x), static_cast<int>(y)), text);
    if (ownPainter.isActive())
        ownPainter.end();

    if (depthTest)
        functions->glEnable(GL_DEPTH_TEST);
}

QPixmap OpenGLWidget::RenderPixmap(int pageWidth, int pageHeight, double scale)
{
    if (pageWidth <= 0 || pageHeight <= 0)
        return QPixmap();
    if (!(scale > 0.0 && scale < 1.0))
        scale = 1.0;
    const int width = std::max(1, qRound(pageWidth * scale));
    const int height = std::max(1, qRound(pageHeight * scale));

    const QSize oldSize = size();
    if (!context())
    {
        // Never shown: the base makes the widget's context in its handling
        // of a resize, which also runs initializeGL() and makes a
        // framebuffer of the widget's size (so at one pixel), but draws no
        // picture (resizeEvent leaves it to a paint). A grab would draw one
        // to throw away: on a printout's scene of many planes that picture
        // took as long as the one drawn below. A diagram sets at the start
        // of each picture what its picture depends on, so the first one
        // needs none before it.
        resize(1, 1);
        QResizeEvent resized(QSize(1, 1), oldSize);
        QCoreApplication::sendEvent(this, &resized);
        if (!context())
        {
            resize(oldSize);
            return QPixmap();
        }
    }

    EnsureCurrent(*this);
    QOpenGLFunctions* functions = context()->functions();
    GLint previousFramebuffer = 0;
    GLint previousViewport[4] = {0, 0, 0, 0};
    functions->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    functions->glGetIntegerv(GL_VIEWPORT, previousViewport);
    const bool depthTest = functions->glIsEnabled(GL_DEPTH_TEST);
    // A shown widget replaces its own framebuffer on every resize, so its
    // old name would be stale afterwards.
    const bool previousWasOwn = GLuint(previousFramebuffer) == defaultFramebufferObject();

    resize(width, height);
    EnsureCurrent(*this);

    QImage image;
    {
        QOpenGLFramebufferObject framebuffer(
            width, height, QOpenGLFramebufferObject::CombinedDepthStencil, GL_TEXTURE_2D);
        if (framebuffer.isValid() && framebuffer.bind())
        {
            QOpenGLPaintDevice device(width, height);
            const double outerScale = pictureScale;
            pictureScale = scale;
            m_offscreenScale = scale;
            m_offscreenDevice = &device;
            initializeGL();
            resizeGL(width, height);
            paintGL();
            ++offscreenPictures;
            offscreenPixels += qint64(width) * height;
            m_offscreenDevice = nullptr;
            m_offscreenScale = 1.0;
            pictureScale = outerScale;
            image = framebuffer.toImage();
        }
    }

    resize(oldSize);
    EnsureCurrent(*this);
    functions->glBindFramebuffer(
        GL_FRAMEBUFFER, previousWasOwn ? defaultFramebufferObject() : GLuint(previousFramebuffer));
    functions->glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    SetDepthTest(functions, depthTest);

    if (scale < 1.0 && !image.isNull() && Observer())
    {
        // Not heard again for the pictures the observer draws.
        CoarsePictureObserver observer = std::move(Observer());
        Observer() = nullptr;
        observer(*this, QSize(pageWidth, pageHeight), image);
        Observer() = std::move(observer);
    }
    return QPixmap::fromImage(std::move(image));
}

double OpenGLWidget::PictureScaleFor(const QPainter& painter)
{
    // A printer's preview records its pages as pictures to show them;
    // printing and PDF go through the printer's own engine.
    const QPaintDevice* device = painter.device();
    const QPaintEngine* engine = painter.paintEngine();
    if (!device || !engine || device->devType() != QInternal::Printer || engine->type() != QPaintEngine::Picture)
        return 1.0;
    const int dotsPerInch = device->logicalDpiX();
    return dotsPerInch > PreviewDotsPerInch ? double(PreviewDotsPerInch) / dotsPerInch : 1.0;
}

double OpenGLWidget::PictureScale()
{
    return pictureScale;
}

void OpenGLWidget::SetLineWidth(double width)
{
    ::glLineWidth(GLfloat(std::max(1.0, width * pictureScale)));
}

void OpenGLWidget::SetLineStipple(int factor, unsigned short pattern)
{
    constexpr int bits = 16;
    const double pixelsPerBit = std::max(1, factor) * pictureScale;
    if (pixelsPerBit >= 1.0)
    {
        ::glLineStipple(std::max(1, qRound(pixelsPerBit)), pattern);
        return;
    }
    const int period = std::max(1, qRound(bits * pixelsPerBit));
    unsigned short coarse = 0;
    for (int bit = 0; bit < bits; ++bit)
    {
        const int pixel = bit % period;
        const int from = pixel * bits / period;
        const int to = std::max(from + 1, (pixel + 1) * bits / period);
        int on = 0;
        for (int covered = from; covered < to; ++covered)
            on += (pattern >> covered) & 1;
        // Half on, half off: every other such pixel, so that a pattern
        // finer than the pixels keeps its share of ink.
        if (2 * on > to - from || (2 * on == to - from && pixel % 2 == 0))
            coarse = static_cast<unsigned short>(coarse | (1u << bit));
    }
    ::glLineStipple(1, coarse);
}

void OpenGLWidget::SetPointSize(double size)
{
    ::glPointSize(GLfloat(std::max(1.0, size * pictureScale)));
}

void OpenGLWidget::resizeEvent(QResizeEvent* event)
{
    // The base makes the framebuffer of the new size and paints into it at
    // once; the paint waits for the window's next one instead, which draws
    // the widget before the window shows its framebuffer.
    m_resizing = true;
    QOpenGLWidget::resizeEvent(event);
    m_resizing = false;
    if (isVisible())
        update();
    else
        m_pictureOwed = true;
}

void OpenGLWidget::paintEvent(QPaintEvent* event)
{
    if (m_resizing)
        return;
    QOpenGLWidget::paintEvent(event);
    if (context())
        ++m_screenPictures;
}

void OpenGLWidget::showEvent(QShowEvent* event)
{
    QOpenGLWidget::showEvent(event);
    if (m_pictureOwed)
    {
        m_pictureOwed = false;
        update();
    }
}

int OpenGLWidget::OffscreenPictures()
{
    return offscreenPictures;
}

qint64 OpenGLWidget::OffscreenPixels()
{
    return offscreenPixels;
}

void OpenGLWidget::SetCoarsePictureObserver(CoarsePictureObserver observer)
{
    Observer() = std::move(observer);
}

int OpenGLWidget::ContextsMade()
{
    return contextsMade;
}

int OpenGLWidget::ContextsDestroyed()
{
    return contextsDestroyed;
}

int OpenGLWidget::FramebufferGrabs()
{
    return framebufferGrabs;
}

QImage OpenGLWidget::grabFramebuffer()
{
    ++framebufferGrabs;
    QImage image = QOpenGLWidget::grabFramebuffer();
    NoteContext();
    return image;
}

bool OpenGLWidget::event(QEvent* event)
{
    const bool handled = QOpenGLWidget::event(event);
    NoteContext();
    return handled;
}

void OpenGLWidget::NoteContext()
{
    QOpenGLContext* current = context();
    if (!current || current == m_notedContext)
        return;
    m_notedContext = current;
    ++contextsMade;
    connect(current, &QOpenGLContext::aboutToBeDestroyed, [] { ++contextsDestroyed; });
}

int OpenGLWidget::metric(PaintDeviceMetric metric) const
{
    // A painter opened on the widget (redirected to the offscreen device)
    // resolves its fonts at the widget's dots per inch: text in points
    // shrinks with the picture.
    const int value = QOpenGLWidget::metric(metric);
    if (m_offscreenDevice && m_offscreenScale != 1.0 && (metric == PdmDpiX || metric == PdmDpiY))
        return std::max(1, qRound(value * m_offscreenScale));
    return value;
}

QPaintDevice* OpenGLWidget::redirected(QPoint* offset) const
{
    if (m_offscreenDevice)
        return m_offscreenDevice;
    return QOpenGLWidget::redirected(offset);
}
