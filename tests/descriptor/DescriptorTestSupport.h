#pragma once

#include "Utility/Data/Point.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtTest>

// Readable failure output for QCOMPARE on points (found by argument-
// dependent look-up; equality allows 1 mm).
inline char* toString(const Point& point)
{
    return qstrdup(point.Str().c_str());
}

namespace DescriptorTestSupport
{

inline QString DataPath(const QString& fileName)
{
    return QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/") + fileName;
}

// Writes content to fileName in directory and returns the file's path.
inline QString WriteFile(const QDir& directory, const QString& fileName, const QByteArray& content)
{
    const QString path = directory.filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        qFatal("cannot write test fixture %s", qPrintable(path));
    return path;
}

} // namespace DescriptorTestSupport
