#pragma once

#include <QFuture>
#include <QThreadPool>

// The program's tasks run on five pools, none of them Qt's global one (Qt
// converts a large image in slices there and waits for them on the
// painting thread):
// - CalculationPool(), the long calculations;
// - BackgroundPool(), the work that mostly waits;
// - the project reader's parse pool (ProjectXmlFile.cpp), one thread, so
//   that a parse given up and still running and the next one never hold
//   two documents at once, and a map filling the calculation pool does
//   not hold up an open;
// - the optimiser's own (BeamcraftCalculator), whose threads end 5 ms
//   after a stage, so that each stage starts fresh threads on the idlest
//   cores instead of waking sleeping ones where they slept;
// - the venue database's picture slider's own (PictureSlider), one
//   thread: that library links Qt alone and cannot reach RunOnPool.
// Every task of src/ starts through RunOnPool or RunOnPoolThen
// (Utility/Data/PoolTasks.h) naming its pool (check_pools).

// The threads of the program's long calculations (maps, diagrams, the
// aiming of arrays, the optimiser, the reads of balloon data). Not Qt's
// global pool: Qt converts a large image in slices on that one and waits
// for them on the painting thread, so a map that filled it would hold a
// printout's preview (and any paint of such an image) until its tasks end.
// As many threads as the processor has; tasks started by its own tasks go
// to it as well.
QThreadPool& CalculationPool();

// The threads of background work that is no calculation and mostly waits
// (for a file's lock, an unpacking's writes): neither Qt's global pool,
// kept free for Qt's own slices, nor the calculation pool, where a map
// would hold it back.
QThreadPool& BackgroundPool();

// Starts task on pool: the program's one call of a pool's start, which
// RunOnPool (Utility/Data/PoolTasks.h) makes for every task (check_doors
// reads that no other object of the program refers to it).
void StartOnPool(QThreadPool& pool, QRunnable* task);

// Waits until task has ended: the program's one wait for a task inside Qt,
// which Await (Utility/Data/PoolTasks.h) makes for every wait.
void WaitForTask(QFuture<void> task);
