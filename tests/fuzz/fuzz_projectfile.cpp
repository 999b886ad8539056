// The project-file opener on raw bytes: SQLite's own checks, the program's
// schema and version checks and every reader behind them; a file that opens
// is saved again.
#include "FuzzProject.h"
#include "FuzzSupport.h"

#include <QString>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::Initialize(argc, argv);
    FuzzSupport::LoadSeriesPlugins();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSupport::InputScope scope;
    const QString path = FuzzSupport::WriteInput(QStringLiteral("input.kvpr"), data, size);
    if (path.isEmpty())
        return 0;
    FuzzProject::OpenAndSave(path);
    return 0;
}
