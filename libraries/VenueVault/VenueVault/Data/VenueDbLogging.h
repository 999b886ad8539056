#pragma once

#include <QLoggingCategory>

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
// The venue database's messages ("vdb") and those of its server exchange
// ("vdb.client"); every level enabled unless the logging rules say otherwise.
const QLoggingCategory& vdb();
const QLoggingCategory& vdbClient();
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
