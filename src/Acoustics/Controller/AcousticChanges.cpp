/*
 * Holds the storage of both change counts, each starting at zero.
 */
#include "AcousticChanges.h"

std::atomic<quint64> AcousticChanges::s_count(0);
std::atomic<quint64> AcousticChanges::s_listCount(0);
