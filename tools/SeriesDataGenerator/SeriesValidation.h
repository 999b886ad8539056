#pragma once

#include "Common/Controller/Common.h"

#include <QString>

class SeriesSheet;

// Reads the generated resources of a series back and prints, per cabinet,
// its weight, on-axis sensitivity, the -6 dB beamwidths at 1, 2, 4 and
// 8 kHz and, for subwoofers, the front-to-back ratio; an error when a value
// disagrees with the sheet.
class SeriesValidation
{
public:
    static Trevalo::ReturnData Run(const SeriesSheet& sheet, const QString& bundle, QString& report);
};
