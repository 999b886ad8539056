// helpViewer: starts Qt Assistant in place of this process, so that
// Assistant reads the remote-control commands ("setSource ...;") from the
// standard input the program writes to, and closes with it.

#include "HelpViewerArguments.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace
{
// TREVALO_ASSISTANT names another Assistant (tests use a stand-in); else
// Qt's own binaries folder, else the search path.
QString LocateAssistant()
{
    const QByteArray chosen = qgetenv("TREVALO_ASSISTANT");
    if (!chosen.isEmpty())
        return QString::fromLocal8Bit(chosen);
    const QString beside = QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/assistant");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QStandardPaths::findExecutable(QStringLiteral("assistant"));
}
} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    QString nightSheet;
    {
        QCoreApplication application(argc, argv);
        arguments = QCoreApplication::arguments().mid(1);
        const QString sheet = QCoreApplication::applicationDirPath() + QStringLiteral("/helpViewer-night.qss");
        if (QFileInfo::exists(sheet))
            nightSheet = sheet;
    }
    const QString assistant = LocateAssistant();
    if (assistant.isEmpty())
    {
        std::fprintf(stderr, "helpViewer: Qt Assistant (package qt5-assistant) is not installed\n");
        return 127;
    }

    const QStringList assistantArguments = HelpViewerArguments::ToAssistantArguments(arguments, nightSheet);
    std::vector<QByteArray> storage;
    storage.push_back(QFile::encodeName(assistant));
    for (const QString& argument : assistantArguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char*> execArguments;
    for (QByteArray& argument : storage)
        execArguments.push_back(argument.data());
    execArguments.push_back(nullptr);

    execv(execArguments.front(), execArguments.data());
    std::fprintf(stderr, "helpViewer: cannot start %s: %s\n", execArguments.front(), std::strerror(errno));
    return 126;
}
