/*
 * Reads one column of a query's row as a double, and puts a fallback and a report in place of what
 * is no finite number.
 */
#include "Utility/Controller/StoredNumber.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <cmath>

namespace StoredNumber
{

double Finite(
    const QSqlQuery& query, int index, const std::function<QString()>& owner, double fallback, QStringList& repairs)
{
    const QVariant value = query.value(index);
    if (value.isNull())
        return fallback;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A text such as "nan" can convert with ok set, so finiteness is tested on its own.
    if (ok && std::isfinite(number))
        return number;
    repairs.append(QCoreApplication::translate(
        "StoredNumber", "The column \"%1\" of %2 holds \"%3\", which is no finite number; %4 is used instead.")
                       .arg(query.record().fieldName(index), owner(), value.toString(),
                           QString::number(fallback, 'g', QLocale::FloatingPointShortest)));
    return fallback;
}

} // namespace StoredNumber
