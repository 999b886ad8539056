#pragma once

#include <QImage>
#include <QOpenGLWidget>
#include <QPoint>

#include <functional>

// A top-level window with OpenGL widgets composes their pictures and the
// rest of its widgets through an OpenGL context of its own, and that
// compositor first draws an OpenGL widget's picture when the first one of
// the window is shown. With a software rasteriser that first frame compiles
// the compositor's programs for it, which kept the first switch to a page
// of diagrams from input for some tens of milliseconds more than any later
// one. A warm-up is a one-pixel OpenGL widget shown over a spot of the
// window for one composed frame and deleted after it: the compositor's
// first such frame comes in a turn of its own, when the window is idle.
// It draws the pixels the screen showed there before it, so the frame it
// is in looks as the window does. GUI thread only.
class CompositorWarmUp : public QOpenGLWidget
{
    Q_OBJECT

public:
    // Shows a warm-up in window at the point (window coordinates) and
    // returns it; nullptr when the point lies outside the window or the
    // window is hidden or not yet on screen. It deletes itself after the
    // frame composed with it, or when the window is hidden first.
    static CompositorWarmUp* Start(QWidget* window, const QPoint& at);

    // Called with the warm-up's window after the frame composed with it
    // went to the screen, before the warm-up goes; for tests.
    static void SetFrameHook(std::function<void(QWidget* window)> hook);

signals:
    // As it goes: whether a frame was composed with it.
    void Finished(bool composed);

protected:
    void paintGL() override;
    void hideEvent(QHideEvent* event) override;

private:
    CompositorWarmUp(QWidget* window, const QRect& spot, const QImage& beneath);
    void Finish();

    // The screen's pixels at the spot before it, in device pixels.
    QImage m_beneath;
    bool m_painted = false;
    bool m_composed = false;
    bool m_finished = false;
};
