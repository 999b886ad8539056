/*
 * Builds an evenly stepped vector by interpolating from the index.
 */
#include "Acoustics/Controller/Linspace.h"

QVector<double> linspace(double from, double to, int count)
{
    QVector<double> values;
    if (count < 1)
        return values;
    values.reserve(count);
    // A count of 1 would divide by zero below.
    if (count == 1)
    {
        values.append(from);
        return values;
    }
    for (int i = 0; i < count; ++i)
        values.append(i * (to - from) / (count - 1) + from);
    return values;
}
