#pragma once

#include <QThreadPool>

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
// would hold it back. Every task of src/ names one of the two pools
// (check_pools).
QThreadPool& BackgroundPool();
