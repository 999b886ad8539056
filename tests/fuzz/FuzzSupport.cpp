#include "FuzzSupport.h"

#include "Plugins/Controller/PluginProvider.h"
#include "Utility/Controller/XmlText.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomNamedNodeMap>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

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

// Virtual-machine steps a script may take, and its largest string or blob
// (bytes): enough for every seed, and a bound on what a mutation can cost.
constexpr int ProgressInterval = 1000;
constexpr int MaxProgressCalls = 10000;
constexpr int MaxValueLength = 1 << 20;

// The script may change the file's content and schema, nothing outside
// it: no other database, no other file.
int Authorize(void*, int action, const char* argument1, const char*, const char*, const char*)
{
    switch (action)
    {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        return SQLITE_DENY;
    case SQLITE_PRAGMA:
        return argument1
                && (sqlite3_stricmp(argument1, "writable_schema") == 0
                    || sqlite3_stricmp(argument1, "user_version") == 0)
            ? SQLITE_OK
            : SQLITE_DENY;
    default:
        return SQLITE_OK;
    }
}

int LimitProgress(void* calls)
{
    return ++*static_cast<int*>(calls) > MaxProgressCalls ? 1 : 0;
}

// VACUUM INTO writes a file of the script's choosing, and a keyword can
// neither be split nor escaped, so looking for it is enough.
bool HasVacuum(const std::string& script)
{
    static const char Keyword[] = "vacuum";
    const size_t length = sizeof(Keyword) - 1;
    for (size_t i = 0; i + length <= script.size(); ++i)
    {
        if (sqlite3_strnicmp(script.c_str() + i, Keyword, int(length)) == 0)
            return true;
    }
    return false;
}

void RunScript(const QString& path, const std::string& script)
{
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &database, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
    {
        sqlite3_limit(database, SQLITE_LIMIT_ATTACHED, 0);
        sqlite3_limit(database, SQLITE_LIMIT_LENGTH, MaxValueLength);
        sqlite3_set_authorizer(database, Authorize, nullptr);
        int calls = 0;
        sqlite3_progress_handler(database, ProgressInterval, LimitProgress, &calls);
        // A script that fails part way leaves what it did so far, which is
        // as much an input as a complete one.
        (void)sqlite3_exec(database, script.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(database);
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

void LoadSeriesPlugins()
{
    PluginProvider* provider = PluginProvider::GetInstance();
    if (!provider->GetLoadedPluginNames().isEmpty())
        return;
    provider->SetPluginDirectory(QStringLiteral(TREVALO_FUZZ_PLUGIN_DIR));
    const Trevalo::ReturnData loaded = provider->LoadPlugins();
    if (provider->GetLoadedPluginNames().isEmpty())
    {
        std::fprintf(
            stderr, "no series plug-in loaded from %s: %s\n", TREVALO_FUZZ_PLUGIN_DIR, qUtf8Printable(loaded.message));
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

bool ChangeCopyBySql(const QString& original, const QString& path, const uint8_t* data, size_t size)
{
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (HasVacuum(script))
        return false;
    RemoveDatabaseFiles(path);
    if (!QFile::copy(original, path))
        return false;
    RunScript(path, script);
    return true;
}

void CheckProducedCharacters(const uint8_t* data, size_t size, qint64 bound)
{
    QDomDocument document;
    if (!XmlText::Read(QByteArray(reinterpret_cast<const char*>(data), int(size)), document, nullptr, bound))
        return;
    // What the parser made of the text: the names of elements, attributes,
    // instructions, references and the type, and every value and text.
    // Iterative: the check lets documents through to the parser's own
    // depth, not to a recursion's.
    qint64 produced = 0;
    QList<QDomNode> pending{document};
    while (!pending.isEmpty())
    {
        const QDomNode node = pending.takeLast();
        if (node.isElement() || node.isProcessingInstruction() || node.isEntityReference() || node.isDocumentType())
            produced += node.nodeName().size();
        if (node.isCharacterData() || node.isProcessingInstruction())
            produced += node.nodeValue().size();
        const QDomNamedNodeMap attributes = node.attributes();
        for (int i = 0; i < attributes.count(); ++i)
            produced += attributes.item(i).nodeName().size() + attributes.item(i).nodeValue().size();
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            pending.append(child);
    }
    // Every encoding the reading takes gives at most one character a byte.
    if (produced > qint64(size) || produced > bound)
        __builtin_trap();
}

} // namespace FuzzSupport

// Weak, so that a target's own definition takes its place at link time.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::Initialize(argc, argv);
    return 0;
}
