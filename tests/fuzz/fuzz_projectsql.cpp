// The project-file opener on valid files changed by SQL: an input is a
// script of SQL statements that is run on a copy of the seed project (as
// a program sharing the file, or someone crafting one, could), and the
// result is opened and saved again. Random bytes rarely get past SQLite's
// header checks; SQL reaches the program's own readers with odd rows,
// foreign tables, views, triggers and indexes.
#include "FuzzProject.h"
#include "FuzzSupport.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

// Virtual-machine steps a script may take, and its largest string or blob
// (bytes): enough for every seed, and a bound on what a mutation can cost.
constexpr int ProgressInterval = 1000;
constexpr int MaxProgressCalls = 10000;
constexpr int MaxValueLength = 1 << 20;

QString BaseProjectPath()
{
    return FuzzSupport::WorkPath(QStringLiteral("base.kvpr"));
}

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

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::Initialize(argc, argv);
    const Trevalo::ReturnData saved = FuzzProject::SaveSeedProject(BaseProjectPath());
    if (saved.IsError())
    {
        std::fprintf(stderr, "cannot save the seed project: %s\n", qUtf8Printable(saved.message));
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSupport::InputScope scope;
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (HasVacuum(script))
        return 0;
    const QString path = FuzzSupport::WorkPath(QStringLiteral("changed.kvpr"));
    FuzzSupport::RemoveDatabaseFiles(path);
    if (!QFile::copy(BaseProjectPath(), path))
        return 0;
    RunScript(path, script);
    FuzzProject::OpenAndSave(path);
    return 0;
}
