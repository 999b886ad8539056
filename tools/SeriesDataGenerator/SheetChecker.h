#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// Reads typed fields out of a series sheet and collects one message per bad
// field, worded "<sheet>: <kind> '<item>': field '<field>': <reason>" so that
// a failed build names the file, the cabinet (or part) and the field.
class SheetChecker
{
public:
    explicit SheetChecker(const QString& sheetName);

    // The item that later messages refer to, e.g. ("cabinet", "Garnet-B").
    void SetItem(const QString& kind, const QString& name);

    // A number in [min, max]; a missing field is an error unless a default
    // is given (hasDefault).
    double Number(const QJsonObject& object, const QString& field, double min, double max);
    double Number(const QJsonObject& object, const QString& field, double min, double max, double defaultValue);
    int Integer(const QJsonObject& object, const QString& field, int min, int max);
    int Integer(const QJsonObject& object, const QString& field, int min, int max, int defaultValue);
    QString Text(const QJsonObject& object, const QString& field);
    QString Text(const QJsonObject& object, const QString& field, const QString& defaultValue);
    // A text that must be one of choices.
    QString Choice(const QJsonObject& object, const QString& field, const QStringList& choices);
    bool Flag(const QJsonObject& object, const QString& field, bool defaultValue);
    QJsonObject Object(const QJsonObject& object, const QString& field, bool required = true);
    QJsonArray Array(const QJsonObject& object, const QString& field, bool required = true);

    // Reports a bad field of the current item; field may be a dotted path.
    void Fail(const QString& field, const QString& reason);
    // Reports a finding that belongs to the sheet as a whole.
    void FailSheet(const QString& reason);

    bool HasErrors() const { return !m_errors.isEmpty(); }
    QStringList GetErrors() const { return m_errors; }
    QString GetSheetName() const { return m_sheetName; }

    // Prefix for nested objects: fields are reported as "<prefix>.<field>".
    void SetFieldPrefix(const QString& prefix) { m_prefix = prefix; }
    QString GetFieldPrefix() const { return m_prefix; }

private:
    QString FullField(const QString& field) const;

    QString m_sheetName;
    QString m_kind;
    QString m_item;
    QString m_prefix;
    QStringList m_errors;
};

// Sets a field prefix for the lifetime of the object and restores the old
// one afterwards, so that nested readers report "cabinet.weight".
class SheetFieldScope
{
public:
    SheetFieldScope(SheetChecker& checker, const QString& field);
    ~SheetFieldScope();

private:
    SheetChecker& m_checker;
    QString m_previous;
};
