#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QtTest>

#include <initializer_list>

// A fresh SQLite file in a temporary folder, open under its own Qt SQL
// connection, with the project-file tables that the services read and
// write.
class ProjectDbFixture
{
public:
    static constexpr const char* TableVersionsSchema =
        "CREATE TABLE TableVersions(Name VARCHAR NOT NULL PRIMARY KEY ASC, VersionMajor INTEGER, "
        "VersionMinor INTEGER)";
    static constexpr const char* ProjectSettingsSchema =
        "CREATE TABLE ProjectSettings(Name VARCHAR PRIMARY KEY ASC, Value BLOB)";
    static constexpr const char* ProjectInformationSchema =
        "CREATE TABLE ProjectInformation(ProjectName VARCHAR, ProjectDateTime DATETIME, AuthorName VARCHAR, "
        "AuthorDateTime DATETIME PRIMARY KEY DESC, Comment VARCHAR, Password VARCHAR, AppVersionVelox VARCHAR, "
        "AppVersionTrevalo VARCHAR, DbVersion VARCHAR)";

    ProjectDbFixture() : m_connection(QStringLiteral("tst-project-%1").arg(++Counter()))
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        database.setDatabaseName(Path());
        m_opened = database.open();
    }

    ~ProjectDbFixture()
    {
        {
            QSqlDatabase database = QSqlDatabase::database(m_connection, false);
            database.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }

    ProjectDbFixture(const ProjectDbFixture&) = delete;
    ProjectDbFixture& operator=(const ProjectDbFixture&) = delete;

    bool IsOpen() const { return m_opened; }
    QString Connection() const { return m_connection; }
    QString Path() const { return m_dir.filePath(QStringLiteral("project.kvpr")); }

    void Close()
    {
        QSqlDatabase database = QSqlDatabase::database(m_connection, false);
        database.close();
    }

    // Runs a statement with positional values; false (and a test warning)
    // when it fails.
    bool Exec(const QString& statement, std::initializer_list<QVariant> values = {})
    {
        QSqlQuery query(QSqlDatabase::database(m_connection, false));
        if (!query.prepare(statement))
        {
            qWarning("prepare failed: %s", qPrintable(query.lastError().text()));
            return false;
        }
        for (const QVariant& value : values)
        {
            query.addBindValue(value);
        }
        if (!query.exec())
        {
            qWarning("exec failed: %s", qPrintable(query.lastError().text()));
            return false;
        }
        return true;
    }

    bool CreateTables(std::initializer_list<const char*> schemas)
    {
        for (const char* schema : schemas)
        {
            if (!Exec(QString::fromLatin1(schema)))
            {
                return false;
            }
        }
        return true;
    }

    bool SetTableVersion(const QString& table, const QVariant& major, const QVariant& minor)
    {
        return Exec(QStringLiteral("INSERT OR REPLACE INTO TableVersions (Name, VersionMajor, VersionMinor) "
                                   "VALUES (?, ?, ?)"),
            {table, major, minor});
    }

    // The first column of the first row, or an invalid variant.
    QVariant Scalar(const QString& statement, std::initializer_list<QVariant> values = {})
    {
        QSqlQuery query(QSqlDatabase::database(m_connection, false));
        query.prepare(statement);
        for (const QVariant& value : values)
        {
            query.addBindValue(value);
        }
        if (!query.exec() || !query.next())
        {
            return QVariant();
        }
        return query.value(0);
    }

    // The rows of a test of a reader and a writer on a database that cannot
    // be used: columns write (bool), emptyName (bool) and the expected code.
    static void AddUnusableDatabaseRows()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("emptyName");
        QTest::addColumn<int>("code");

        QTest::newRow("read on a closed database") << false << false << Trevalo::ReturnNotOpen;
        QTest::newRow("write on a closed database") << true << false << Trevalo::ReturnNotOpen;
        QTest::newRow("read without a connection name") << false << true << Trevalo::ReturnFailed;
        QTest::newRow("write without a connection name") << true << true << Trevalo::ReturnFailed;
    }

private:
    static int& Counter()
    {
        static int counter = 0;
        return counter;
    }

    QTemporaryDir m_dir;
    QString m_connection;
    bool m_opened = false;
};
