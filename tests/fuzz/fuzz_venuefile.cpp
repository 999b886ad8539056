// The venue file reader, and writing back what it read.
#include "FuzzSupport.h"

#include "../projectfile/ProjectFileFixture.h"

#include <QString>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzSupport::WorkPath(QStringLiteral("input.kvjxv"));
    if (!FuzzSupport::WriteFile(path, data, size))
        return 0;
    TestSupport::ProjectFixture fixture;
    if (fixture.project.ReadVenueFile(path) != 0)
        return 0;
    (void)fixture.project.WriteVenueFile(FuzzSupport::WorkPath(QStringLiteral("written.kvjxv")));
    return 0;
}
