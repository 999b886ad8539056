#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace TestSupport
{

// The example projects of the stage (TREVALO_EXAMPLE_PROJECTS), sorted.
inline QStringList ExampleProjects()
{
    QDirIterator files(QStringLiteral(TREVALO_EXAMPLE_PROJECTS), {QStringLiteral("*.kvpr")}, QDir::Files,
        QDirIterator::Subdirectories);
    QStringList found;
    while (files.hasNext())
        found << files.next();
    found.sort();
    return found;
}

// The first example project of the stage, empty when there is none.
inline QString FirstExampleProject()
{
    return ExampleProjects().value(0);
}

// A writable copy of the first example project at that name (a relative
// path, folders made as needed) in the folder.
inline QString CopyOfExampleProject(const QTemporaryDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::copy(FirstExampleProject(), path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

} // namespace TestSupport
