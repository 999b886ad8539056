#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
// Decodes a picture that comes from outside (the venue server, a file)
// without letting it decide how much memory the decoding takes: the size
// is read from the picture's header first, and a picture of more than
// MostPixels is not decoded at all. A download bound counts compressed
// bytes only, and Qt 5's image reader has no allocation limit of its own: a
// PNG of a few kilobytes can name 30 000 x 30 000 pixels.
class PictureDecoder
{
public:
    enum Result
    {
        Decoded,
        // Not a picture of a format whose header tells its size, or broken.
        Undecodable,
        // More pixels than MostPixels, by its header.
        TooLarge
    };

    // A 40-megapixel photograph decodes to 160 MB of 32-bit pixels, about
    // what a decoding on the GUI thread may take for well under a second.
    static constexpr qint64 MostPixels = 40000000;

    // The picture scaled, keeping its aspect ratio, to fill fit (an
    // invalid size keeps its own size). A format whose decoder scales while
    // decoding (JPEG) is decoded at that size directly.
    static QImage Decode(const QByteArray& data, const QSize& fit, Result* result = nullptr);
};
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
