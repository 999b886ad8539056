/*
 * Derives cabinet keys from splay angles or, for arcs, position alone.
 */
#include "Acoustics/Controller/LoudspeakerSetupCalculator.h"

#include <cmath>

namespace Acoustics
{

LoudspeakerSetupCalculator::LoudspeakerSetupCalculator(QObject* parent) : QObject(parent) {}

QVector<int> LoudspeakerSetupCalculator::CalculateLineArraySetupKeys(const QList<double>& splayAngles)
{
    const int n = splayAngles.size();
    if (n == 0)
        return {};
    // keys[1] below needs at least two cabinets.
    if (n == 1)
        return {1};
    QVector<int> keys(n, 0);
    // Rounds to whole degrees first: 1.4 gives 1, key 0; 1.5 gives 2, key 1.
    for (int i = 1; i < n; ++i)
        keys[i] = std::floor(splayAngles.at(i) + 0.5) > 1.0 ? 1 : 0;
    keys[0] = keys[1];
    return keys;
}

QVector<int> LoudspeakerSetupCalculator::CalculateArcArraySetupKeys(int count)
{
    if (count <= 0)
        return {};
    QVector<int> keys(count, 0);
    // Counts 1 and 2 skip this, leaving zeros.
    for (int i = 1; i < count - 1; ++i)
        keys[i] = 1;
    return keys;
}

} // namespace Acoustics
