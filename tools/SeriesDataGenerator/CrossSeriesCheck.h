#pragma once

#include <QList>
#include <QStringList>

class SeriesSheet;

// What must agree between series: descriptor names are unique over all
// series (the host keeps the first descriptor of a name), speaker ids are
// unique (the amplifier identifies a preset by it), and one part name has
// one part number everywhere and the other way round.
class CrossSeriesCheck
{
public:
    static QStringList Check(const QList<SeriesSheet>& sheets);
};
