#pragma once

#include "../support/FakeApplication.h"
#include "../support/ScopedDatabase.h"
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
class SqlFile : public ScopedDatabase
{
public:
    explicit SqlFile(const QString& path) : ScopedDatabase(path, QStringLiteral("tst-sqlfile")) {}
};

// The project's own connection "ProjectDatabase" opened on a file, as a
// read or a save holds it, for calling the project's readers and writers
// directly; removed again at the end of the scope.
class ProjectDatabaseConnection : public ScopedDatabase
{
public:
    explicit ProjectDatabaseConnection(const QString& path)
        : ScopedDatabase(path, Named{TrevaloProject::ProjectDatabaseConnectionName})
    {
    }
};

} // namespace TestSupport
