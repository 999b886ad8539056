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

#include <cstdio>
#include <cstdlib>

namespace
{

QString BaseProjectPath()
{
    return FuzzSupport::WorkPath(QStringLiteral("base.kvpr"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::Initialize(argc, argv);
    // The scripts change rows of cabinets too: the base project holds a
    // group of each kind, as the seeds' copy does.
    FuzzSupport::LoadSeriesPlugins();
    const Trevalo::ReturnData saved =
        FuzzProject::SaveSeedProject(BaseProjectPath(), FuzzProject::Cabinets::OfFirstSeries);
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
    const QString path = FuzzSupport::WorkPath(QStringLiteral("changed.kvpr"));
    if (!FuzzSupport::ChangeCopyBySql(BaseProjectPath(), path, data, size))
        return 0;
    FuzzProject::OpenAndSave(path);
    return 0;
}
