/*
 * Selects whole rows in a selection model from a list that may be unsorted, hold doubles or be out
 * of date, and returns whether a row was left to select.
 */
#include "RowSelection.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>

#include <algorithm>

bool RowSelection::Show(QItemSelectionModel* selection, QList<int> rows, int currentColumn)
{
    const QAbstractItemModel* model = selection ? selection->model() : nullptr;
    if (!model)
        return false;
    // Rows no longer in the model are left out; the first of the others,
    // as asked for, is the one brought forward.
    const int count = model->rowCount();
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [count](int row) { return row < 0 || row >= count; }), rows.end());
    const int first = rows.isEmpty() ? -1 : rows.first();
    // Sorting brings doubles and neighbours together: 5, 3, 9, 4, 3 in a model of 8 rows loses 9,
    // keeps 5 as first and gives one range, 3 to 5.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QItemSelection ranges;
    for (int start = 0; start < rows.size();)
    {
        int end = start;
        while (end + 1 < rows.size() && rows.at(end + 1) == rows.at(end) + 1)
            ++end;
        ranges.append(QItemSelectionRange(model->index(rows.at(start), 0), model->index(rows.at(end), 0)));
        start = end + 1;
    }
    // The ranges cover column 0 and Rows widens them to whole rows; with no range left this clears
    // the selection.
    selection->select(
        ranges, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current | QItemSelectionModel::Rows);
    if (first < 0)
        return false;
    const int current = selection->currentIndex().row();
    // A current row among the selected ones stays. NoUpdate moves the current cell without
    // touching the selection just made.
    if (currentColumn >= 0 && !std::binary_search(rows.begin(), rows.end(), current))
        selection->setCurrentIndex(model->index(first, currentColumn), QItemSelectionModel::NoUpdate);
    return true;
}
