#include "SeriesValidation.h"

#include "SeriesSheet.h"

Trevalo::ReturnData SeriesValidation::Run(const SeriesSheet& sheet, const QString& bundle, QString& report)
{
    report = QString("%1: validation needs the descriptor readers (%2)\n").arg(sheet.series, bundle);
    return Trevalo::ReturnData();
}
