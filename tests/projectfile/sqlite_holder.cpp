// Another program on the same project file, as the remote-control program
// uses it: a connection of its own through SQLite's C interface.
//
//   sqlite_holder <file> <state> <text>
//
// state:
//   immediate  BEGIN IMMEDIATE and an uncommitted insert of <text>
//   exclusive  BEGIN EXCLUSIVE and an uncommitted insert of <text>
//   committed  the insert of <text> committed, the connection left open
//   wal        the same after switching the file to write-ahead logging
//
// The insert goes into the table RemoteLog(Text). Once in its state the
// program prints "ready" and then takes commands from its input, one a line,
// answering each with one line ("ok" or "error: <message>"):
//   commit        COMMIT
//   write <text>  insert <text> in a transaction of its own
//   quit          end (an open transaction is rolled back)
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{

bool Run(sqlite3* db, const std::string& statement)
{
    char* error = nullptr;
    if (sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s: %s\n", statement.c_str(), error ? error : "?");
    sqlite3_free(error);
    return false;
}

bool Insert(sqlite3* db, const std::string& text)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO RemoteLog(Text) VALUES (?)", -1, &statement, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(statement, 1, text.c_str(), -1, SQLITE_TRANSIENT);
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return done;
}

void Answer(sqlite3* db, bool ok)
{
    if (ok)
        std::printf("ok\n");
    else
        std::printf("error: %s\n", sqlite3_errmsg(db));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: sqlite_holder <file> immediate|exclusive|committed|wal <text>\n");
        return 2;
    }
    const std::string state = argv[2];
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    // Waits a little for a lock, as the other program does.
    sqlite3_busy_timeout(db, 200);
    bool ready = false;
    if (state == "immediate" || state == "exclusive")
        ready = Run(db, state == "immediate" ? "BEGIN IMMEDIATE" : "BEGIN EXCLUSIVE") && Insert(db, argv[3]);
    else if (state == "committed")
        ready = Insert(db, argv[3]);
    else if (state == "wal")
        ready = Run(db, "PRAGMA journal_mode = WAL") && Insert(db, argv[3]);
    if (!ready)
    {
        std::fprintf(stderr, "cannot reach the state %s: %s\n", state.c_str(), sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    char line[4096];
    while (std::fgets(line, sizeof line, stdin))
    {
        std::string command(line);
        while (!command.empty() && (command.back() == '\n' || command.back() == '\r'))
            command.pop_back();
        if (command == "commit")
            Answer(db, Run(db, "COMMIT"));
        else if (command.rfind("write ", 0) == 0)
            Answer(db, Insert(db, command.substr(std::strlen("write "))));
        else if (command == "quit")
            break;
        else
            std::printf("error: unknown command\n");
        std::fflush(stdout);
    }
    sqlite3_close(db);
    return 0;
}
