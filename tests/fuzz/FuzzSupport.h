#pragma once

#include "Common/Controller/Common.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// The entry points of a fuzz target. libFuzzer calls them in the real
// fuzzers; the replay program calls them for every file of a corpus. A
// target that needs more than Initialize() below defines its own
// LLVMFuzzerInitialize, which replaces the default one of this library.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace FuzzSupport
{

// Creates the one QCoreApplication of the process (once) and silences Qt's
// messages: rejected inputs warn by design, and a fuzzer's output must show
// the faults only. A fatal message still aborts. TREVALO_FUZZ_VERBOSE=1 keeps
// the messages.
void Initialize(int* argc, char*** argv);

// Loads the build's series plug-ins from its staged plug-in folder, once,
// so that the cabinets of an input are read as the program reads them;
// without them a group keeps no cabinet and the readers behind it are never
// reached. A target that reads source groups calls it from its own
// LLVMFuzzerInitialize after Initialize(). Exits when no plug-in loads.
void LoadSeriesPlugins();

// Declared first in LLVMFuzzerTestOneInput: when the input is done, deletes
// the objects it left to deleteLater() (source groups, devices), as the
// application's event loop would. Without it they outlive their project,
// and the fuzzers neither reach their destructors nor keep a steady memory.
class InputScope
{
public:
    InputScope() = default;
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;
};

// With TREVALO_FUZZ_VERBOSE set, prints what a step of a target gave, to
// see how far an input got.
void Report(const char* step, const Trevalo::ReturnData& result);

// A path in a folder that belongs to this process and is removed at exit;
// a target writes its input there for readers that take a file name.
QString WorkPath(const QString& fileName);

// Writes the input to the file of that name in WorkPath(), after removing
// it and the files SQLite may keep beside it; the file's path, or empty
// when writing fails (the target then skips the input).
QString WriteInput(const QString& fileName, const uint8_t* data, size_t size);

// Writes the input to path, replacing the file; false when that fails, in
// which case the target skips the input.
bool WriteFile(const QString& path, const uint8_t* data, size_t size);
bool WriteFile(const QString& path, const QByteArray& content);

// Removes path and the journal, WAL and shared-memory files SQLite may
// have left beside it.
void RemoveDatabaseFiles(const QString& path);

// Copies the database file original to path and runs the input on the copy
// as a script of SQL statements, as a program sharing the file, or someone
// crafting one, could: the script may change the file's content and schema,
// nothing outside it (no other database, no other file, a bounded number of
// steps and value sizes). False when the input is refused or the copy
// fails, in which case the target skips the input.
bool ChangeCopyBySql(const QString& original, const QString& path, const uint8_t* data, size_t size);

// The property of every XML reader: a document the one reading
// (XmlText::Read within bound) builds holds no more characters (names,
// attribute values, text, comments and instructions) than its bytes, so
// never more than the bound allows, however its type declaration or its
// references are formed. Traps otherwise.
void CheckProducedCharacters(const uint8_t* data, size_t size, qint64 bound);

} // namespace FuzzSupport
