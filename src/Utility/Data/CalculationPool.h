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
