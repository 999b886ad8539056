// The update document as it arrives from the network: whatever the bytes,
// the reader answers, and a document it accepts for the program names, where
// it offers release notes, an address the checker may use, a size within its
// bound and a whole SHA-256 digest; so does the stage archive it offers.
// A document the XML check lets through produces no more characters in
// the parser than it holds (FuzzSupport::CheckProducedCharacters).
#include "FuzzSupport.h"

#include "Application/Controller/WebUpdate.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSupport::InputScope scope;
    const QByteArray xml(reinterpret_cast<const char*>(data), int(size));
    using WebUpdateNamespace::WebUpdate;
    FuzzSupport::CheckProducedCharacters(data, size, WebUpdate::MaximumIndexBytes);
    const WebUpdate::Index index = WebUpdate::ParseIndex(xml, QStringLiteral(FUZZ_UPDATE_PRODUCT));
    if (index.ok != index.error.isEmpty())
        __builtin_trap();
    if (!index.ok)
        return 0;
    if (!index.releaseNotesUrl.isEmpty()
        && (!WebUpdate::CheckAddress(index.releaseNotesUrl).isEmpty() || index.releaseNotesSize < 1
            || index.releaseNotesSize > WebUpdate::MaximumReleaseNotesBytes || index.releaseNotesSha256.size() != 32))
        __builtin_trap();
    if (!index.fileUrl.isEmpty()
        && (!WebUpdate::CheckAddress(index.fileUrl).isEmpty() || index.fileSize < 1
            || index.fileSize > WebUpdate::MaximumUpdateFileBytes || index.fileSha256.size() != 32))
        __builtin_trap();
    return 0;
}
