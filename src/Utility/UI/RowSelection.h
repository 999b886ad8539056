#pragma once

#include <QList>

class QItemSelectionModel;

namespace RowSelection
{
// Shows the rows (whole rows, runs of neighbours as one range each) as the
// selection of a view whose selection is kept elsewhere (a manager that
// tells every view of it), replacing what was selected. The selection is
// the model's current one and the current cell stays where it stands when
// its row is among the rows, so Shift with the arrow keys goes on growing
// or shrinking a range made by keys, though each step comes back through
// the manager; otherwise the first of the rows becomes current, in
// currentColumn (a negative one leaves the current cell where it stands in
// any case). Signals of the selection model are the caller's to block.
// Whether a row was selected.
bool Show(QItemSelectionModel* selection, QList<int> rows, int currentColumn);
} // namespace RowSelection
