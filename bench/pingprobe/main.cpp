// How long a window takes to answer input: sends _NET_WM_PING to WINDOW every INTERVAL ms for at most SECONDS
// (or until SIGTERM) and takes the answer that the toolkit's GUI thread sends back to the root window when it
// handles the event (Qt's xcb platform answers every ping in its event processing, where it takes input). Prints
// "longest N" (ms, the longest wait for an answer; an unanswered ping counts until the end), with -v every ping's
// "sent_ms answer_ms" before it. A window that is destroyed ends the probe: its unanswered pings count until the
// display said it was gone, and "gone N" (ms since the start) follows.
// Run: bench_pingprobe [-v] WINDOW SECONDS INTERVAL_MS
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
volatile sig_atomic_t stopped = 0;

void Stop(int signal)
{
    (void)signal;
    stopped = 1;
}

// Set once a request to the window failed because it no longer exists.
bool windowGone = false;

int OnError(Display* display, XErrorEvent* error)
{
    (void)display;
    if (error->error_code == BadWindow)
        windowGone = true;
    return 0;
}

double NowMs()
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
} // namespace

int main(int argc, char** argv)
{
    const int verbose = argc > 1 && std::strcmp(argv[1], "-v") == 0 ? 1 : 0;
    if (argc < 4 + verbose)
    {
        std::fprintf(stderr, "usage: bench_pingprobe [-v] WINDOW SECONDS INTERVAL_MS\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = Stop;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    XSetErrorHandler(OnError);
    const Window window = Window(std::strtoul(argv[1 + verbose], nullptr, 0));
    Window root = DefaultRootWindow(display);
    const double seconds = std::atof(argv[2 + verbose]);
    const double step = std::atof(argv[3 + verbose]);
    const int count = int(seconds * 1000 / step) + 2;
    std::vector<double> sent(size_t(count), 0.0);
    std::vector<double> answered(size_t(count), 0.0);
    Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    XSelectInput(display, root, StructureNotifyMask);
    // Its destruction is told by the display as well.
    XSelectInput(display, window, StructureNotifyMask);
    XFlush(display);
    double start = NowMs(), next = start;
    int k = 0;
    double gone = -1;
    while (!stopped && gone < 0 && NowMs() - start < seconds * 1000)
    {
        double now = NowMs();
        if (now >= next && k < count)
        {
            XEvent event;
            std::memset(&event, 0, sizeof event);
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = long(ping);
            event.xclient.data.l[1] = k + 1;
            event.xclient.data.l[2] = long(window);
            XSendEvent(display, window, False, NoEventMask, &event);
            XSync(display, False);
            if (windowGone)
            {
                gone = NowMs() - start;
                break;
            }
            sent[size_t(k++)] = now - start;
            next += step;
        }
        struct pollfd input = {ConnectionNumber(display), POLLIN, 0};
        int wait = int(next - NowMs());
        if (wait < 0)
            wait = 0;
        if (!XPending(display))
            poll(&input, 1, wait);
        while (XPending(display))
        {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == DestroyNotify && event.xdestroywindow.window == window)
                gone = NowMs() - start;
            else if (event.type == ClientMessage && Atom(event.xclient.data.l[0]) == ping)
            {
                long id = event.xclient.data.l[1];
                if (id >= 1 && id <= k && answered[size_t(id - 1)] == 0)
                    answered[size_t(id - 1)] = NowMs() - start;
            }
        }
    }
    double end = gone >= 0 ? gone : NowMs() - start, longest = 0;
    for (int i = 0; i < k; i++)
    {
        const double wait = answered[size_t(i)] > 0 ? answered[size_t(i)] - sent[size_t(i)] : end - sent[size_t(i)];
        if (verbose)
            std::printf("%.1f %.1f%s\n", sent[size_t(i)], wait, answered[size_t(i)] > 0 ? "" : " unanswered");
        if (wait > longest)
            longest = wait;
    }
    std::printf("longest %.0f\n", longest);
    if (gone >= 0)
        std::printf("gone %.0f\n", gone);
    return 0;
}
