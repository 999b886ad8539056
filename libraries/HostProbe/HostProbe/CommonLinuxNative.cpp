/*
 * Answers small questions about the running system through POSIX and Qt calls, each function on
 * its own and without shared state; a question that cannot be answered gives false or 0.0, so
 * callers cannot tell a plain no from a failure.
 */
#include "HostProbe/HostProbe/CommonLinuxNative.h"

#include "HostProbe/HostProbe/HostProbeLinux.h"
#include "HostProbe/HostProbe/HostSource.h"
#include "HostProbe/HostProbe/SecretMask.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <cerrno>
#include <climits>
#include <signal.h>
#include <sys/statvfs.h>
#include <syslog.h>

bool checkIfProcessWithIdIsRunning(unsigned int pid)
{
    // kill() takes 0 and negative ids for groups of processes, and an id above INT_MAX would not
    // fit the signed pid_t.
    if (pid == 0 || pid > static_cast<unsigned int>(INT_MAX))
        return false;
    // Signal 0 only asks; EPERM means it runs under another user.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool isVolumeReadOnly(const QString& path)
{
    struct statvfs state
    {
    };
    if (statvfs(QFile::encodeName(path).constData(), &state) != 0)
        return false;
    return (state.f_flag & ST_RDONLY) != 0;
}

bool checkVolumeReadOnlyForAppExecutableURL()
{
    return isVolumeReadOnly(QCoreApplication::applicationFilePath());
}

bool checkVolumeCaseSensitiveForAppExecutableURL()
{
    using namespace kelvon::SystemInfo;
    const LinuxHostSource system;
    const QString path = QCoreApplication::applicationFilePath();
    return LinuxSysInfo::getFileSystemCaseSensitivity(system, path, LinuxSysInfo::fileSystemType(system, path))
        == LinuxSysInfo::CaseSensitive;
}

double backingScaleFactor()
{
    // Screens need a GUI application; under a plain QCoreApplication, or with no application
    // object, the result is 0.0.
    const QScreen* screen =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->devicePixelRatio() : 0.0;
}

void systemLog(const QString& message)
{
    syslog(LOG_USER | LOG_INFO, "%s", kelvon::SystemInfo::maskSecrets(message).toUtf8().constData());
}
