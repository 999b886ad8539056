// The thread sanitizer's control (scripts/sanitize-threads.sh): a race
// planted on each way a thread body of the program can start, so that a
// run whose options hide one of them is seen to. Each way runs in a
// process of its own, named by the first argument: the body and the main
// thread both write one counter, with nothing ordering the two writes.
#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace
{
// Written by both sides of each race; volatile, so that neither write is
// folded away.
volatile int g_planted = 0;

// Waits until the body has run, by a flag the sanitizer does not order
// (relaxed), so that the body's write happens before the main thread's in
// time without the pair being ordered.
std::atomic<bool> g_ran{false};

void __attribute__((noinline)) PlantedWrite()
{
    g_planted = g_planted + 1;
    g_ran.store(true, std::memory_order_relaxed);
}

void AwaitTheBody()
{
    while (!g_ran.load(std::memory_order_relaxed))
        std::this_thread::yield();
    g_planted = g_planted + 1;
}

class PlantedThread final : public QThread
{
protected:
    void run() override { PlantedWrite(); }
};

int RaceInAQThreadSubclass()
{
    PlantedThread thread;
    thread.start();
    AwaitTheBody();
    thread.wait();
    return 0;
}

int RaceInQThreadCreate()
{
    QThread* thread = QThread::create([] { PlantedWrite(); });
    thread->start();
    AwaitTheBody();
    thread->wait();
    delete thread;
    return 0;
}

int RaceOnThePool()
{
    QThreadPool pool;
    pool.start(QRunnable::create([] { PlantedWrite(); }));
    AwaitTheBody();
    pool.waitForDone();
    return 0;
}

int RaceInCallOnce()
{
    static std::once_flag once;
    std::thread thread([] { std::call_once(once, [] { PlantedWrite(); }); });
    AwaitTheBody();
    thread.join();
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const char* way = argc > 1 ? argv[1] : "";
    if (std::strcmp(way, "qthread-subclass") == 0)
        return RaceInAQThreadSubclass();
    if (std::strcmp(way, "qthread-create") == 0)
        return RaceInQThreadCreate();
    if (std::strcmp(way, "pool") == 0)
        return RaceOnThePool();
    if (std::strcmp(way, "call-once") == 0)
        return RaceInCallOnce();
    std::fprintf(stderr, "planted-races: qthread-subclass, qthread-create, pool or call-once\n");
    return 2;
}
