#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>

namespace TestSupport
{
// An SQLite file open under a Qt SQL connection of its own name (prefix and
// a number, or a name given), closed and removed again at the end of the
// scope: for preparing and inspecting files beside the connections the
// program opens, or for handing the program a connection it reads.
class ScopedDatabase
{
public:
    // The name of a connection the program itself reads under that name:
    // the scope holds it, and nothing else may meanwhile.
    struct Named
    {
        QString connection;
    };

    explicit ScopedDatabase(const QString& path, const QString& prefix = QStringLiteral("tst-database"))
        : ScopedDatabase(path, Named{QStringLiteral("%1-%2").arg(prefix).arg(++Counter())})
    {
    }
    ScopedDatabase(const QString& path, const Named& named) : m_connection(named.connection)
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        database.setDatabaseName(path);
        m_open = database.open();
    }
    ~ScopedDatabase()
    {
        Close();
        QSqlDatabase::removeDatabase(m_connection);
    }
    ScopedDatabase(const ScopedDatabase&) = delete;
    ScopedDatabase& operator=(const ScopedDatabase&) = delete;

    bool IsOpen() const { return m_open; }
    QString Connection() const { return m_connection; }
    QSqlDatabase Database() const { return QSqlDatabase::database(m_connection, false); }
    void Close() { Database().close(); }

    // Runs a statement with positional values; false (and a test warning)
    // when it fails.
    bool Exec(const QString& statement, std::initializer_list<QVariant> values = {}) const
    {
        QSqlQuery query(Database());
        if (!query.prepare(statement))
        {
            qWarning("prepare failed: %s", qPrintable(query.lastError().text()));
            return false;
        }
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec())
        {
            qWarning("exec failed: %s", qPrintable(query.lastError().text()));
            return false;
        }
        return true;
    }

    // The first column of the first row, or an invalid variant.
    QVariant Scalar(const QString& statement, std::initializer_list<QVariant> values = {}) const
    {
        QSqlQuery query(Database());
        query.prepare(statement);
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec() || !query.next())
            return QVariant();
        return query.value(0);
    }

    // Every row of a query, the columns of a row joined by "|".
    QStringList Rows(const QString& statement) const
    {
        QStringList rows;
        QSqlQuery query(Database());
        if (!query.exec(statement))
        {
            qWarning("query failed: %s", qPrintable(query.lastError().text()));
            return rows;
        }
        while (query.next())
        {
            QStringList columns;
            for (int i = 0; i < query.record().count(); ++i)
                columns.append(query.value(i).toString());
            rows.append(columns.join(QLatin1Char('|')));
        }
        return rows;
    }

    QString Value(const QString& statement) const { return Rows(statement).value(0); }

private:
    static int& Counter()
    {
        static int counter = 0;
        return counter;
    }

    QString m_connection;
    bool m_open = false;
};
} // namespace TestSupport
