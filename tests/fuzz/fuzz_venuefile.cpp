// The venue file reader, and writing back what it read.
// A document the XML check lets through produces no more characters in
// the parser than it holds (FuzzSupport::CheckProducedCharacters).
#include "FuzzSupport.h"

#include "../projectfile/ProjectFileFixture.h"
#include "Utility/Controller/XmlText.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSupport::InputScope scope;
    FuzzSupport::CheckProducedCharacters(data, size, XmlText::MaximumDocumentCharacters);
    const QString path = FuzzSupport::WriteInput(QStringLiteral("input.kvjxv"), data, size);
    if (path.isEmpty())
        return 0;
    TestSupport::ProjectFixture fixture;
    const int read = fixture.project.ReadVenueFile(path);
    FuzzSupport::Report("read", Trevalo::ReturnData(read, QString()));
    if (read != 0)
        return 0;
    const int written = fixture.project.WriteVenueFile(FuzzSupport::WorkPath(QStringLiteral("written.kvjxv")));
    FuzzSupport::Report("write", Trevalo::ReturnData(written, QString()));
    return 0;
}
