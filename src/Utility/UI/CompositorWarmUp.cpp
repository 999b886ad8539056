#include "Utility/UI/CompositorWarmUp.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace
{

std::function<void(QWidget*)>& FrameHook()
{
    static std::function<void(QWidget*)> hook;
    return hook;
}

// Without a frame (a platform that does not compose, a window that is
// never exposed) the warm-up goes after this long.
constexpr int GiveUpMs = 5000;

} // namespace

CompositorWarmUp* CompositorWarmUp::Start(QWidget* window, const QPoint& at)
{
    if (!window || !window->isVisible() || !window->rect().contains(at))
        return nullptr;
    QWindow* handle = window->windowHandle();
    if (!handle || !handle->isExposed() || !handle->screen())
        return nullptr;
    // The pixels the screen shows there, in device pixels: what the window
    // composes there without the warm-up. A picture of the widgets there
    // (QWidget::grab) would take a good part of a switch's time.
    const QImage beneath = handle->screen()
                               ->grabWindow(window->winId(), at.x(), at.y(), 1, 1)
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
    if (beneath.isNull())
        return nullptr;
    const QRect spot(at, QSize(1, 1));
    return new CompositorWarmUp(window, spot, beneath);
}

void CompositorWarmUp::SetFrameHook(std::function<void(QWidget* window)> hook)
{
    FrameHook() = std::move(hook);
}

CompositorWarmUp::CompositorWarmUp(QWidget* window, const QRect& spot, const QImage& beneath)
    : QOpenGLWidget(window), m_beneath(beneath)
{
    setObjectName(QStringLiteral("compositorWarmUp"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(spot);
    // The frame's end is told inside the window's flush, while the
    // compositor still walks its widgets: the warm-up goes a turn later.
    connect(this, &QOpenGLWidget::frameSwapped, this, [this] {
        if (!m_painted || m_composed || m_finished)
            return;
        m_composed = true;
        QTimer::singleShot(0, this, [this] {
            if (FrameHook())
                FrameHook()(this->window());
            Finish();
        });
    });
    QTimer::singleShot(GiveUpMs, this, &CompositorWarmUp::Finish);
    raise();
    show();
}

void CompositorWarmUp::paintGL()
{
    QOpenGLFunctions* functions = context()->functions();
    GLint viewport[4] = {0, 0, 0, 0};
    functions->glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2];
    const int height = viewport[3];
    // One cleared pixel for each of the window's: the framebuffer's rows
    // count from the bottom, the picture's from the top.
    functions->glEnable(GL_SCISSOR_TEST);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const QColor color = m_beneath.pixelColor(qMin(x, m_beneath.width() - 1), qMin(y, m_beneath.height() - 1));
            functions->glScissor(x, height - 1 - y, 1, 1);
            functions->glClearColor(GLfloat(color.redF()), GLfloat(color.greenF()), GLfloat(color.blueF()), 1.0F);
            functions->glClear(GL_COLOR_BUFFER_BIT);
        }
    }
    functions->glDisable(GL_SCISSOR_TEST);
    m_painted = true;
}

void CompositorWarmUp::hideEvent(QHideEvent* event)
{
    QOpenGLWidget::hideEvent(event);
    // Hidden with its window: no frame will come.
    if (!m_finished)
        QTimer::singleShot(0, this, &CompositorWarmUp::Finish);
}

void CompositorWarmUp::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    hide();
    deleteLater();
    emit Finished(m_composed);
}
