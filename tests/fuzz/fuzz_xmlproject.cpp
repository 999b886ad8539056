// The reader of older XML projects: the document, its version and settings,
// the old room settings and the venue.
// A document the XML check lets through produces no more characters in
// the parser than it holds (FuzzSupport::CheckProducedCharacters).
#include "FuzzSupport.h"

#include "../projectfile/ProjectFileFixture.h"
#include "Utility/Controller/XmlText.h"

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
    FuzzSupport::CheckProducedCharacters(data, size, XmlText::MaximumDocumentCharacters);
    const QString path = FuzzSupport::WriteInput(QStringLiteral("input.kvjx"), data, size);
    if (path.isEmpty())
        return 0;
    TestSupport::ProjectFixture fixture;
    // A refusal is a sound outcome; only faults count.
    FuzzSupport::Report("read", fixture.project.ReadXmlFile(path));
    return 0;
}
