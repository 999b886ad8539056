#include "Common/Controller/Common.h"

#include <algorithm>

namespace Trevalo
{

ReturnData ReturnData::operator+=(const ReturnData& other)
{
    if (code == 0)
        code = other.code;
    else if (other.code != 0)
        code = std::min(code, other.code);

    if (!message.contains(other.message, Qt::CaseSensitive)) {
        if (!message.isEmpty())
            message += QLatin1Char('\n');
        message += other.message;
    }

    if (other.marker)
        marker = true;

    return *this;
}

bool ReturnData::operator==(const ReturnData& other) const
{
    return code == other.code && message == other.message && marker == other.marker
        && object == other.object;
}

} // namespace Trevalo
