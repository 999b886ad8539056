/*
 * Holds two logging categories as function-local statics, each built on the first call of its
 * function and shared by later calls.
 */
#include "VenueVault/VenueVault/Data/VenueDbLogging.h"

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
const QLoggingCategory& vdb()
{
    static const QLoggingCategory category("vdb", QtDebugMsg);
    return category;
}

const QLoggingCategory& vdbClient()
{
    static const QLoggingCategory category("vdb.client", QtDebugMsg);
    return category;
}
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
