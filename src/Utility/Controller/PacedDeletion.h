#pragma once

class QObject;

// deleteLater for many objects that each take a while to go (a main array
// with its cabinets): each is deleted where deleteLater would delete it,
// once control is back in the event loop that asked, but at most
// ObjectsPerTurn of them in one pass of that loop, so that the release of
// a large project's old groups is spread over turns the window answers
// between. An object deleted meanwhile by someone else is passed over.
//
// Objects of the application's thread asked for from that thread; any
// other goes by deleteLater.
namespace PacedDeletion
{
constexpr int ObjectsPerTurn = 6;

void Later(QObject* object);

// Deletes every object waiting, at once: for the end of a program, where
// no event loop runs again. The application's end calls it as well, as a
// routine of QCoreApplication's destructor, for what is left then.
void DeleteAllNow();

// The objects waiting; the most one pass deleted since the last reset; for
// tests.
int Pending();
int LargestPass();
void ResetLargestPass();
} // namespace PacedDeletion
