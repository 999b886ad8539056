/*
 * Builds the result maps from one base: Make fills the two percentages, NotComputable puts NaN
 * through Make and adds the reason, and CheckedFinite falls back to NotComputable.
 */
#include "SeriesFrame/src/Controller/LoadLimitResult.h"

#include <cmath>
#include <limits>

namespace LoadLimitResult
{

const char* const ComputableKey = "computable";
const char* const MessageKey = "message";

QVariantMap Make(double loadLimit, double loadLimitBgv)
{
    return QVariantMap{{QStringLiteral("loadLimit"), loadLimit}, {QStringLiteral("loadLimitBGV"), loadLimitBgv}};
}

QVariantMap NotComputable(const QString& message)
{
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    QVariantMap result = Make(notANumber, notANumber);
    result.insert(QLatin1String(ComputableKey), false);
    result.insert(QLatin1String(MessageKey), message);
    return result;
}

QVariantMap CheckedFinite(const QVariantMap& result, const QString& message)
{
    for (auto it = result.cbegin(); it != result.cend(); ++it)
    {
        // Testing only doubles lets flags and texts pass. A map that is already not computable
        // holds NaN, so its message is replaced by the one given here.
        if (it.value().type() == QVariant::Double && !std::isfinite(it.value().toDouble()))
            return NotComputable(message);
    }
    return result;
}

} // namespace LoadLimitResult
