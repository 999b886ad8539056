/*
 * Collects faults instead of stopping at the first, so one pass over a sheet can report many.
 * After a fault the readers still return a value of the right type, which means callers must look
 * at HasErrors before they trust what was read. The current item and the field prefix are shared
 * state that goes into the wording of later messages; SheetFieldScope changes the prefix for
 * nested objects.
 */
#include "SheetChecker.h"

#include <cmath>

SheetChecker::SheetChecker(const QString& sheetName) : m_sheetName(sheetName) {}

void SheetChecker::SetItem(const QString& kind, const QString& name)
{
    m_kind = kind;
    m_item = name;
    // Call this outside any SheetFieldScope: a scope still alive would put its saved prefix back
    // when it ends and undo this reset.
    m_prefix.clear();
}

QString SheetChecker::FullField(const QString& field) const
{
    return m_prefix.isEmpty() ? field : m_prefix + "." + field;
}

void SheetChecker::Fail(const QString& field, const QString& reason)
{
    QString message = m_sheetName + ": ";
    if (!m_kind.isEmpty())
        message += QString("%1 '%2': ").arg(m_kind, m_item);
    message += QString("field '%1': %2").arg(FullField(field), reason);
    m_errors.append(message);
}

void SheetChecker::FailSheet(const QString& reason)
{
    m_errors.append(m_sheetName + ": " + reason);
}

double SheetChecker::Number(const QJsonObject& object, const QString& field, double min, double max)
{
    if (!object.contains(field))
    {
        Fail(field, "missing");
        return min;
    }
    const QJsonValue value = object.value(field);
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
    {
        Fail(field, "must be a number");
        return min;
    }
    const double number = value.toDouble();
    if (number < min || number > max)
    {
        Fail(field, QString("%1 lies outside %2 to %3").arg(number).arg(min).arg(max));
        // The clamped value lets reading go on: 12 in a range of 0 to 10 is reported and read as
        // 10.
        return std::min(std::max(number, min), max);
    }
    return number;
}

double SheetChecker::Number(
    const QJsonObject& object, const QString& field, double min, double max, double defaultValue)
{
    // Only an absent field takes the default, which is not checked against the range; a present
    // null is still an error.
    if (!object.contains(field))
        return defaultValue;
    return Number(object, field, min, max);
}

int SheetChecker::Integer(const QJsonObject& object, const QString& field, int min, int max)
{
    const double number = Number(object, field, min, max);
    // Number returns one of the whole bounds after a fault, so a field gets at most one message. A
    // 2.5 is reported here and cut to 2.
    if (number != std::floor(number))
        Fail(field, "must be a whole number");
    return static_cast<int>(number);
}

int SheetChecker::Integer(const QJsonObject& object, const QString& field, int min, int max, int defaultValue)
{
    if (!object.contains(field))
        return defaultValue;
    return Integer(object, field, min, max);
}

QString SheetChecker::Text(const QJsonObject& object, const QString& field)
{
    // An absent field yields an undefined value, which is no string, so both faults share one
    // branch and differ only in wording.
    const QJsonValue value = object.value(field);
    if (!value.isString() || value.toString().isEmpty())
    {
        Fail(field, object.contains(field) ? "must be a non-empty text" : "missing");
        return QString();
    }
    return value.toString();
}

QString SheetChecker::Text(const QJsonObject& object, const QString& field, const QString& defaultValue)
{
    if (!object.contains(field))
        return defaultValue;
    return Text(object, field);
}

QString SheetChecker::Choice(const QJsonObject& object, const QString& field, const QStringList& choices)
{
    const QString text = Text(object, field);
    // Empty means Text has already reported the field. A text outside the choices is still
    // returned.
    if (!text.isEmpty() && !choices.contains(text))
        Fail(field, QString("\"%1\" is not one of \"%2\"").arg(text, choices.join("\", \"")));
    return text;
}

bool SheetChecker::Flag(const QJsonObject& object, const QString& field, bool defaultValue)
{
    if (!object.contains(field))
        return defaultValue;
    // Nothing is converted: 1 or "true" is reported and the default returned.
    if (!object.value(field).isBool())
    {
        Fail(field, "must be true or false");
        return defaultValue;
    }
    return object.value(field).toBool();
}

QJsonObject SheetChecker::Object(const QJsonObject& object, const QString& field, bool required)
{
    if (!object.contains(field))
    {
        if (required)
            Fail(field, "missing");
        return QJsonObject();
    }
    // A wrong type is an error even for an optional field; only absence is accepted silently.
    if (!object.value(field).isObject())
    {
        Fail(field, "must be an object");
        return QJsonObject();
    }
    return object.value(field).toObject();
}

QJsonArray SheetChecker::Array(const QJsonObject& object, const QString& field, bool required)
{
    if (!object.contains(field))
    {
        if (required)
            Fail(field, "missing");
        return QJsonArray();
    }
    if (!object.value(field).isArray())
    {
        Fail(field, "must be an array");
        return QJsonArray();
    }
    return object.value(field).toArray();
}

// The old prefix is saved before the body replaces it. Scopes must end in reverse order of
// creation, and the checker must outlive them.
SheetFieldScope::SheetFieldScope(SheetChecker& checker, const QString& field)
    : m_checker(checker), m_previous(checker.GetFieldPrefix())
{
    m_checker.SetFieldPrefix(m_previous.isEmpty() ? field : m_previous + "." + field);
}

SheetFieldScope::~SheetFieldScope()
{
    m_checker.SetFieldPrefix(m_previous);
}
