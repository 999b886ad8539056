#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// An in-memory stand-in for the remote-driver database under the connection
// name the coupling-filter provider looks up. Values are QVariants so that a
// test can store text or NULL where a number belongs.
namespace CouplingTestDatabase
{

struct Row
{
    QVariant low, mid, type, frequency, q, gainDb;
};

inline const QString& ConnectionName()
{
    static const QString name = QStringLiteral("kvRemoteDriverDatabase");
    return name;
}

inline void Remove()
{
    if (QSqlDatabase::contains(ConnectionName()))
    {
        QSqlDatabase::database(ConnectionName(), false).close();
        QSqlDatabase::removeDatabase(ConnectionName());
    }
}

inline bool Insert(const Row& row)
{
    QSqlQuery query(QSqlDatabase::database(ConnectionName(), false));
    query.prepare(QStringLiteral("INSERT INTO CplFilter VALUES (?, ?, ?, ?, ?, ?)"));
    for (const QVariant& value : {row.low, row.mid, row.type, row.frequency, row.q, row.gainDb})
        query.addBindValue(value);
    return query.exec();
}

// Replaces the connection by a fresh database; with table false it has no
// table CplFilter at all.
inline bool Create(bool table, const QList<Row>& rows = {})
{
    Remove();
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName());
    database.setDatabaseName(QStringLiteral(":memory:"));
    if (!database.open())
        return false;
    if (!table)
        return true;
    QSqlQuery query(database);
    // No column types: SQLite then keeps text and NULL as given.
    if (!query.exec(
            QStringLiteral("CREATE TABLE CplFilter (LowPos, MidPos, BiquadType, BiquadFX, BiquadQ, BiquadVdB)")))
        return false;
    for (const Row& row : rows)
    {
        if (!Insert(row))
            return false;
    }
    return true;
}

} // namespace CouplingTestDatabase
