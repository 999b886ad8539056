#pragma once
// The share of the processors a background calculation takes beside the
// thread that answers the user.

namespace ThreadPriority
{
// How far below the program's main thread a calculation thread runs, in
// the system's nice steps. On a machine with processors to spare a map
// takes as long as at the main thread's priority; where the processors
// are all taken, the window still gets the time to answer first.
constexpr int CalculationSteps = 10;

// Puts the calling thread CalculationSteps below the main thread (Linux:
// the thread's own nice value; elsewhere nothing). Called where a thread of
// the program's calculations starts or takes a task: the first call of a
// thread sets it, every later one only tests a flag of the thread. A
// thread never goes back up: one that is already lower stays so. The main
// thread is never lowered (a wait there may run a calculation's task).
void RunAsCalculation();

// The nice value of the calling thread and of the main thread (0 where the
// system has none per thread); a higher value runs lower.
int CallingThreadNice();
int MainThreadNice();
} // namespace ThreadPriority
