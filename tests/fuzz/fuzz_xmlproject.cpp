// The reader of older XML projects: the document, its version and settings,
// the old room settings and the venue.
#include "FuzzSupport.h"

#include "../projectfile/ProjectFileFixture.h"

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
    const QString path = FuzzSupport::WriteInput(QStringLiteral("input.kvjx"), data, size);
    if (path.isEmpty())
        return 0;
    TestSupport::ProjectFixture fixture;
    // A refusal is a sound outcome; only faults count.
    FuzzSupport::Report("read", fixture.project.ReadXmlFile(path));
    return 0;
}
