// The Beamcraft coefficient blob as the project file stores it, and the
// response column beside it: whatever the bytes, the reader stays inside
// them and leaves a blob whose byte form has its own size.
#include "FuzzSupport.h"

#include "Beamcraft/Data/BeamcraftData.h"
#include "Beamcraft/Data/BeamcraftDataTrevalo.h"

#include <QByteArray>

#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSupport::InputScope scope;
    BeamcraftData blob;
    (void)blob.fromBlob(data, size); // a refused blob is an outcome like any other
    std::vector<unsigned char> out(blob.size());
    blob.toBlob(out.data());
    // What was read writes the same bytes again (byte-wise: a NaN in the
    // data compares equal to nothing).
    BeamcraftData again;
    if (again.fromBlob(out.data(), out.size()))
    {
        std::vector<unsigned char> twice(again.size());
        again.toBlob(twice.data());
        if (twice != out)
            __builtin_trap();
    }
    quint32 ways = 0;
    blob.wayCount(ways);
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const QVector<QVector<Complex>> responses =
        Beamcraft::BeamcraftDataTrevalo::ResponsesFromBytes(bytes, std::min(ways, 64u));
    if (responses.size() != int(std::min(ways, 64u)))
        __builtin_trap();
    return 0;
}
