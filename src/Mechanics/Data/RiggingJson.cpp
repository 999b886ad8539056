/*
 * Turns loosely typed JSON values into finite numbers and lists what a rigging file lacks. Lengths
 * and the weight check both go through Number, so a malformed value counts as 0 instead of raising
 * an error. Nothing here changes shared state; the list of kinds is built once, on first use.
 */
#include "Mechanics/Data/RiggingJson.h"

#include <cmath>

namespace RiggingJson
{

double Number(const QVariant& value)
{
    double number = 0.0;
    // The stored type decides, not what QVariant could convert: a JSON true gives 0, not 1.
    switch (static_cast<QMetaType::Type>(value.userType()))
    {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        number = value.toDouble();
        break;
    case QMetaType::QString:
    {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            number = 0.0;
        break;
    }
    default:
        break;
    }
    // "nan" and "inf" parse as numbers, and a NaN would pass every later
    // range check.
    return std::isfinite(number) ? number : 0.0;
}

double Metres(const QVariant& value)
{
    // 1250 and the string "1250" both become 1.25.
    return Number(value) / 1000.0;
}

QStringList MissingRequiredMembers(const QVariantMap& file)
{
    static const QStringList kinds{QStringLiteral("FlyingFrame"), QStringLiteral("FlyingAdapter"),
        QStringLiteral("CompressionFrame"), QStringLiteral("Cart"), QStringLiteral("RiggingAdapter")};
    QStringList missing;
    if (file.value(QStringLiteral("name")).toString().isEmpty())
        missing.append(QStringLiteral("no \"name\""));
    const QString kind = file.value(QStringLiteral("descriptor")).toString();
    if (!kinds.contains(kind))
        missing.append(QStringLiteral("no known \"descriptor\" kind"));
    const QVariantMap cabinet = file.value(QStringLiteral("cabinet")).toMap();
    if (!(Number(cabinet.value(QStringLiteral("weight"))) > 0.0))
        missing.append(QStringLiteral("no positive \"cabinet\" \"weight\""));
    // An unknown kind is held to the links as well, so an empty file yields five reasons: name,
    // kind, weight and both links.
    if (kind != QLatin1String("FlyingAdapter"))
    {
        const QVariantMap links = file.value(QStringLiteral("mechanicalConnectionPoints")).toMap();
        for (const QString& link : {QStringLiteral("front, bottom"), QStringLiteral("rear, bottom")})
        {
            // Only a JSON object counts as a link; a list or null is reported as missing.
            if (links.value(link).userType() != QMetaType::QVariantMap)
                missing.append(QStringLiteral("no \"mechanicalConnectionPoints\" \"%1\"").arg(link));
        }
    }
    return missing;
}

} // namespace RiggingJson
