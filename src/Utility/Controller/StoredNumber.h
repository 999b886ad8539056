#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QSqlQuery;

// The numbers of a project file's rows read as finite numbers, so that a
// damaged or hand-edited file (a nan, an infinity, an overflowing exponent,
// a text in a number's column) never reaches the model, where a value
// that is not finite makes geometry vanish without a word. A NULL gives
// the fallback without a word, as a missing XML attribute does.
namespace StoredNumber
{

// Column index of the query's current row. A value that is no finite
// number gives the fallback, and a repair is appended that names the
// column, owner (such as: the venue element "Floor"), what it held and
// the fallback; owner is asked only then.
double Finite(
    const QSqlQuery& query, int index, const std::function<QString()>& owner, double fallback, QStringList& repairs);

} // namespace StoredNumber
