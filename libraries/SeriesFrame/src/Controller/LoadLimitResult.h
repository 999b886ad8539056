#pragma once

#include <QString>
#include <QVariantMap>

// The load-limit result map every series answers: "loadLimit" and
// "loadLimitBGV" (and, with compression mode, "limitCompressionMode" and
// "limitBGVCompressionMode") in per cent of the allowed load. A case that
// cannot be computed carries NaN in its percentages, so that no limit test
// passes it as within, plus "computable" false and a "message" saying why.
namespace LoadLimitResult
{

extern const char* const ComputableKey;
extern const char* const MessageKey;

// Per cent.
QVariantMap Make(double loadLimit, double loadLimitBgv);
QVariantMap NotComputable(const QString& message);
// The map itself when every percentage in it is finite, otherwise the
// not-computable map with the message.
QVariantMap CheckedFinite(const QVariantMap& result, const QString& message);

} // namespace LoadLimitResult
