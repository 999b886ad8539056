#pragma once

#include <QList>
#include <QObject>
#include <QVector>

namespace Acoustics
{

// Controller-setup keys (0 or 1, one per cabinet in array order) from the
// shape of a line or arc array.
class LoudspeakerSetupCalculator : public QObject
{
    Q_OBJECT

public:
    explicit LoudspeakerSetupCalculator(QObject* parent = nullptr);

    // Degrees; entry i is the splay of cabinet i. A cabinet splayed by 1.5
    // degrees or more gets key 1; the first cabinet takes the second's key.
    static QVector<int> CalculateLineArraySetupKeys(const QList<double>& splayAngles);
    // The end cabinets get 0, every inner cabinet 1.
    static QVector<int> CalculateArcArraySetupKeys(int count);
};

} // namespace Acoustics
