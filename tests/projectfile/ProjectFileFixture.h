#pragma once

#include "../support/FakeApplication.h"
#include "Project/Data/TrevaloProject.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtTest>

#include <initializer_list>
#include <memory>

namespace TestSupport
{

// A project wired as the application wires it, with the fake application
// as its services.
struct ProjectFixture
{
    ProjectFixture()
    {
        application.SetProject(&project);
        project.SetupManagers();
    }

    FakeApplication application;
    TrevaloProject project{&application};
};

// Saves a fresh project of that name to path (replacing the file) and
// returns path; a failed save is reported as a warning, and the test then
// fails where it opens the file.
inline QString SaveFreshProject(const QString& path, const QString& name)
{
    QFile::remove(path);
    ProjectFixture fixture;
    fixture.project.SetName(name);
    const Trevalo::ReturnData result = fixture.project.WriteToFile(path);
    if (!result.IsSuccess())
        qWarning("saving the fixture failed: %s", qPrintable(result.message));
    return path;
}

// An SQLite file opened under a connection of its own, for preparing and
// inspecting project files beside the project's own connection.
class SqlFile
{
public:
    explicit SqlFile(const QString& path) : m_connection(QStringLiteral("tst-sqlfile-%1").arg(++Counter()))
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        database.setDatabaseName(path);
        m_open = database.open();
    }
    ~SqlFile()
    {
        {
            QSqlDatabase database = QSqlDatabase::database(m_connection, false);
            database.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
    SqlFile(const SqlFile&) = delete;
    SqlFile& operator=(const SqlFile&) = delete;

    bool IsOpen() const { return m_open; }
    QString Connection() const { return m_connection; }
    QSqlDatabase Database() const { return QSqlDatabase::database(m_connection, false); }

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

// The project's own connection "ProjectDatabase" opened on a file, as a
// read or a save holds it, for calling the project's readers and writers
// directly; removed again at the end of the scope.
class ProjectDatabaseConnection
{
public:
    explicit ProjectDatabaseConnection(const QString& path)
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), TrevaloProject::ProjectDatabaseConnectionName);
        database.setDatabaseName(path);
        m_open = database.open();
    }
    ~ProjectDatabaseConnection()
    {
        QSqlDatabase::database(TrevaloProject::ProjectDatabaseConnectionName, false).close();
        QSqlDatabase::removeDatabase(TrevaloProject::ProjectDatabaseConnectionName);
    }
    ProjectDatabaseConnection(const ProjectDatabaseConnection&) = delete;
    ProjectDatabaseConnection& operator=(const ProjectDatabaseConnection&) = delete;

    bool IsOpen() const { return m_open; }

private:
    bool m_open = false;
};

} // namespace TestSupport
