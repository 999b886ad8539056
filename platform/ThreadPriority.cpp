#include "platform/ThreadPriority.h"

#include <algorithm>

#ifdef __linux__
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace ThreadPriority
{
namespace
{
// The highest nice value the system takes.
constexpr int LowestNice = 19;

#ifdef __linux__
// Linux keeps a nice value per thread: PRIO_PROCESS with a thread's id
// reads and sets that thread alone, and the process's id names its main
// thread.
int NiceOf(id_t thread)
{
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, thread);
    return errno == 0 ? nice : 0;
}

id_t CallingThreadId()
{
    return id_t(syscall(SYS_gettid));
}
#endif
} // namespace

void RunAsCalculation()
{
    static thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
#ifdef __linux__
    const id_t thread = CallingThreadId();
    // A wait for a task not started yet runs it on the waiting thread,
    // which may be the one that answers the user.
    if (thread == id_t(getpid()))
        return;
    const int wanted = std::min(LowestNice, NiceOf(id_t(getpid())) + CalculationSteps);
    // A thread started by a lowered one is lowered already; going back up
    // would take a privilege the program does not ask for.
    if (NiceOf(thread) < wanted)
        (void)setpriority(PRIO_PROCESS, thread, wanted);
#endif
}

int CallingThreadNice()
{
#ifdef __linux__
    return NiceOf(CallingThreadId());
#else
    return 0;
#endif
}

int MainThreadNice()
{
#ifdef __linux__
    return NiceOf(id_t(getpid()));
#else
    return 0;
#endif
}
} // namespace ThreadPriority
