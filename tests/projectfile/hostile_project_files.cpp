// Writes the crafted project files into a folder, one "<kind>.kvpr" each,
// and prints their paths.
//
//   hostile_project_files <folder>
#include "HostileProjectFiles.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: hostile_project_files <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder))
        return 1;
    const QMap<QString, QString> files = TestSupport::WriteHostileProjectFiles(folder);
    for (const QString& path : files)
        std::printf("%s\n", qPrintable(path));
    return files.isEmpty() ? 1 : 0;
}
