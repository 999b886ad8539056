/*
 * Translates mountings and device models to and from text and merges the results of successive
 * steps into one record. Each pair of conversions searches a single table in both directions, so a
 * text written by one function is read back by its partner. The tables are constant, and the
 * conversions keep no other state.
 */
#include "Common/Controller/Common.h"

#include <algorithm>
#include <array>

#include <QList>
#include <QPair>

namespace Trevalo
{

namespace
{
// A word's position is the number of its Mounting: "stacked_cart" at index 4 is
// MountingStackedCart. Reordering the words would change the meaning of stored descriptors.
constexpr std::array<const char*, 6> kMountingSuffixes = {
    "flown", "stacked", "flown_horizontal", "stacked_horizontal", "stacked_cart", "flown_install"};
}

QString MountingToJsonSuffix(Mounting mounting)
{
    const int index = static_cast<int>(mounting);
    // The index stays signed so that a negative value is caught here, before the cast to size_t.
    if (index < 0 || index >= static_cast<int>(kMountingSuffixes.size()))
        return QString();
    return QString::fromLatin1(kMountingSuffixes[static_cast<size_t>(index)]);
}

Mounting MountingFromJsonSuffix(const QString& suffix, bool* ok)
{
    for (size_t i = 0; i < kMountingSuffixes.size(); ++i)
    {
        if (suffix == QLatin1String(kMountingSuffixes[i]))
        {
            if (ok)
                *ok = true;
            return static_cast<Mounting>(i);
        }
    }
    if (ok)
        *ok = false;
    return MountingFlown;
}

ReturnData::Combined ReturnData::operator+=(const ReturnData& other)
{
    // Codes 2 and then -3 give -3; 2 and then 1 give 1. A later success is skipped, since the
    // minimum of 1 and 0 would erase the warning.
    if (code == 0)
        code = other.code;
    else if (!other.IsSuccess())
        code = std::min(code, other.code);

    // Every string contains the empty one, so a step without text adds no blank line.
    if (!message.contains(other.message, Qt::CaseSensitive))
    {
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
    // The object is compared by address, not by content.
    return code == other.code && message == other.message && marker == other.marker && object == other.object;
}

namespace
{
const QList<QPair<DeviceModel, QString>>& DeviceModelTexts()
{
    // Built on the first call, so it does not depend on the initialization order of other statics.
    static const QList<QPair<DeviceModel, QString>> texts = {{DeviceModelUnknown, QStringLiteral("Unknown")},
        {DeviceModelGeneric, QStringLiteral("Generic")}, {DeviceModelWren, QStringLiteral("Wren")},
        {DeviceModelFinch, QStringLiteral("Finch")}, {DeviceModelLinnet, QStringLiteral("Linnet")},
        {DeviceModelHeron, QStringLiteral("Heron")}, {DeviceModelOsprey, QStringLiteral("Osprey")},
        {DeviceModelCurlew, QStringLiteral("Curlew")}, {DeviceModelPlover, QStringLiteral("Plover")},
        {DeviceModelEgret, QStringLiteral("Egret")}, {DeviceModelBridgeon, QStringLiteral("Bridgeon")},
        {DeviceModelMatrixon, QStringLiteral("Matrixon")}, {DeviceModelTiltmark, QStringLiteral("Tiltmark")}};
    return texts;
}
} // namespace

QString DeviceModelToString(DeviceModel model)
{
    for (const auto& entry : DeviceModelTexts())
    {
        if (entry.first == model)
            return entry.second;
    }
    return QString();
}

DeviceModel DeviceModelFromString(const QString& text)
{
    for (const auto& entry : DeviceModelTexts())
    {
        if (entry.second == text)
            return entry.first;
    }
    // The text "Unknown" gives this value too, so the result alone does not reveal an unmatched
    // text.
    return DeviceModelUnknown;
}

void RegisterCommonMetaTypes()
{
    qRegisterMetaType<Trevalo::Mounting>("Trevalo::Mounting");
    qRegisterMetaType<Trevalo::SourceGroupType>("Trevalo::SourceGroupType");
    qRegisterMetaType<Trevalo::DeviceModel>("Trevalo::DeviceModel");
    qRegisterMetaType<Trevalo::ReturnData>("Trevalo::ReturnData");
}

} // namespace Trevalo
