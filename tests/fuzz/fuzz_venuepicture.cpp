// A venue picture as it arrives from the venue server: whatever the bytes,
// the decoder answers, decodes nothing its header makes larger than its
// bounds of pixels and bytes, holds no more than its header let it, and
// what it decodes fits the size asked for.
#include "FuzzSupport.h"

#include "VenueVault/VenueVault/Controller/PictureDecoder.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <cstdlib>

using kelvon::Data::VenueDatabase::PictureDecoder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSupport::InputScope scope;
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    for (const QSize& fit : {QSize(400, 300), QSize()})
    {
        PictureDecoder::Report report;
        const QImage image = PictureDecoder::Decode(bytes, fit, &report);
        const PictureDecoder::Result result = report.result;
        if ((result == PictureDecoder::Decoded) == image.isNull())
            std::abort();
        if (report.read && (report.boundBytes > PictureDecoder::MostBytes || report.heldBytes > report.boundBytes))
            std::abort();
        if (result == PictureDecoder::TooLarge && report.read)
            std::abort();
        if (qint64(image.width()) * image.height() > PictureDecoder::MostPixels)
            std::abort();
        if (fit.isValid() && (image.width() > fit.width() || image.height() > fit.height()))
            std::abort();
    }
    return 0;
}
