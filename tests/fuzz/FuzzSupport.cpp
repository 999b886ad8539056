#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{

void QuietMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg)
        return;
    std::fprintf(stderr, "fatal: %s\n", qUtf8Printable(message));
    std::abort();
}

QTemporaryDir& WorkDirectory()
{
    static QTemporaryDir directory;
    return directory;
}

} // namespace

namespace FuzzSupport
{

void Initialize(int* argc, char*** argv)
{
    if (QCoreApplication::instance())
        return;
    if (!qEnvironmentVariableIsSet("TREVALO_FUZZ_VERBOSE"))
        qInstallMessageHandler(QuietMessageHandler);
    // Lives for the whole process: libFuzzer never returns to a caller that
    // could own it. Qt keeps references to argc and argv.
    static QCoreApplication* application = new QCoreApplication(*argc, *argv);
    Q_UNUSED(application);
    if (!WorkDirectory().isValid())
    {
        std::fprintf(stderr, "cannot create a working folder for the fuzz inputs\n");
        std::exit(2);
    }
}

InputScope::~InputScope()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Report(const char* step, const Trevalo::ReturnData& result)
{
    static const bool verbose = qEnvironmentVariableIsSet("TREVALO_FUZZ_VERBOSE");
    if (verbose)
        std::fprintf(stderr, "%s: %d %s\n", step, result.code, qUtf8Printable(result.message));
}

QString WorkPath(const QString& fileName)
{
    return WorkDirectory().filePath(fileName);
}

QString WriteInput(const QString& fileName, const uint8_t* data, size_t size)
{
    const QString path = WorkPath(fileName);
    RemoveDatabaseFiles(path);
    return WriteFile(path, data, size) ? path : QString();
}

bool WriteFile(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
}

bool WriteFile(const QString& path, const QByteArray& content)
{
    return WriteFile(path, reinterpret_cast<const uint8_t*>(content.constData()), size_t(content.size()));
}

void RemoveDatabaseFiles(const QString& path)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace FuzzSupport

// Weak, so that a target's own definition takes its place at link time.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::Initialize(argc, argv);
    return 0;
}
