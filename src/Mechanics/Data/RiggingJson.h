#pragma once

#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// Value conversions of the rigging-file readers.
namespace RiggingJson
{

// A JSON number, or a string holding one; anything else, and a value that
// is not finite, gives 0.
double Number(const QVariant& value);
// A length in millimetres as metres, converted as Number.
double Metres(const QVariant& value);

// What a rigging part's file lacks of the members its users cannot do
// without, one reason per missing member (empty when complete): a "name",
// a known "descriptor" kind, a positive "cabinet" "weight", and, for every
// kind that carries the element below it (all but "FlyingAdapter"), the
// "mechanicalConnectionPoints" "front, bottom" and "rear, bottom" where the
// joint below hangs. Without them the load limits would rate a part of
// weight 0 without link points.
QStringList MissingRequiredMembers(const QVariantMap& file);

} // namespace RiggingJson
