// The update checker's index as it arrives from the network: whatever the
// bytes, the reader answers, and an index it accepts names a version and,
// where it names release notes, an address the checker may use, a size
// within its bound and a whole SHA-256 digest.
#include "FuzzSupport.h"

#include "Application/Controller/WebUpdate.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSupport::InputScope scope;
    const QByteArray json(reinterpret_cast<const char*>(data), int(size));
    const WebUpdateNamespace::WebUpdate::Index index = WebUpdateNamespace::WebUpdate::ParseIndex(json);
    if (!index.ok)
        return 0;
    if (index.version.isNull())
        __builtin_trap();
    if (!index.releaseNotesUrl.isEmpty()
        && (!WebUpdateNamespace::WebUpdate::CheckAddress(index.releaseNotesUrl).isEmpty() || index.releaseNotesSize < 1
            || index.releaseNotesSize > WebUpdateNamespace::WebUpdate::MaximumReleaseNotesBytes
            || index.releaseNotesSha256.size() != 32))
        __builtin_trap();
    return 0;
}
