#pragma once

#include "../support/ScopedDatabase.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QtTest>

#include <initializer_list>

// A fresh SQLite file in a temporary folder, open under its own Qt SQL
// connection (TestSupport::ScopedDatabase), with the project-file tables
// that the services read and write.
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

    ProjectDbFixture() = default;

    bool IsOpen() const { return m_database.IsOpen(); }
    QString Connection() const { return m_database.Connection(); }
    QString Path() const { return m_dir.filePath(FileName()); }
    void Close() { m_database.Close(); }

    bool Exec(const QString& statement, std::initializer_list<QVariant> values = {})
    {
        return m_database.Exec(statement, values);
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
        return m_database.Scalar(statement, values);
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
    static QString FileName() { return QStringLiteral("project.kvpr"); }

    QTemporaryDir m_dir;
    TestSupport::ScopedDatabase m_database{m_dir.filePath(FileName()), QStringLiteral("tst-project")};
};
