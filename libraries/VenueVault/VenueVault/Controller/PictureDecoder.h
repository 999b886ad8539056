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
// without letting it decide how much memory the decoding takes. Before the
// image library sees a byte, the picture's own structure is read: its size
// and depth from the header, and every length it declares (a PNG chunk, a
// JPEG segment, the GIF's blocks, the BMP's header and pixel offset)
// against the bytes the file holds. A picture whose decoding would take
// more than MostPixels pixels or MostBytes bytes is not decoded at all. A
// download bound counts compressed bytes only, and Qt 5's image reader has
// no allocation limit of its own: a PNG of a few kilobytes can name
// 30 000 x 30 000 pixels, and one of 131 bytes a text chunk of 1.9 GB that
// the PNG library allocates before it finds the data missing.
//
// Decode may run on any thread; it touches nothing shared.
class PictureDecoder
{
public:
    enum Result
    {
        Decoded,
        // Not a picture of a format whose header tells its size, a length
        // it declares runs past its bytes, or broken.
        Undecodable,
        // More pixels than MostPixels or more bytes than MostBytes, by its
        // header.
        TooLarge
    };

    // What a decoding did, for its caller and its tests.
    struct Report
    {
        Result result = Undecodable;
        // The size the header names (invalid when it was not read).
        QSize size;
        // The bytes the decoding may take by the header: the decoded pixels
        // at the depth the header gives, and the copy the scaling works on.
        qint64 boundBytes = 0;
        // Whether the image library was asked to decode it.
        bool read = false;
        // The most pixel bytes held at once while decoding and converting,
        // besides the result at the fitted size.
        qint64 heldBytes = 0;
    };

    static constexpr qint64 MostPixels = 40000000;
    // A 40-megapixel photograph decodes to 160 MB of 32-bit pixels, and the
    // scaling works on a copy of as many: what a decoding may take, off the
    // window's thread, with the program staying well under a gigabyte.
    // Pixels of 16-bit channels decode to 8 bytes each, so such a picture
    // is refused from 26.7 M pixels on.
    static constexpr qint64 MostBytes = MostPixels * 8;

    // The picture scaled, keeping its aspect ratio, to fill fit (an
    // invalid size keeps its own size). A format whose decoder scales while
    // decoding (JPEG) is decoded at that size directly.
    static QImage Decode(const QByteArray& data, const QSize& fit, Result* result = nullptr);
    static QImage Decode(const QByteArray& data, const QSize& fit, Report* report);
};
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
