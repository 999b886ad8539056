#pragma once

#include <QVector>

// count evenly spaced values from `from` to `to` (both included); empty for
// a count below 1, and just `from` for a count of 1.
QVector<double> linspace(double from, double to, int count);
