#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <atomic>
#include <functional>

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
// the PNG library allocates before it finds the data missing. Of a PNG the
// library is handed only the chunks that draw the picture: a text chunk
// inflates to what it likes, wherever it lies. A failed allocation while
// decoding is a refusal (TooLarge), never the program's end.
//
// A decoder's work is bounded as well as its bytes: a progressive JPEG makes
// the decoder walk every block of the picture once for each of its scans,
// however few bytes a scan takes, so the scans are counted from the file's
// markers and their work against MostScans and MostScanWork. The library
// reads the picture in pieces through a device of this decoder, which ends
// the picture early once the caller asks it to stop: no decoding outlasts
// the program's end.
//
// The counts predict a decoder's work from the file; the work itself is
// bounded where it is done, whatever the format: the same device ends the
// picture once the decoding thread has spent MostProcessorNanoseconds of
// processor time in the image library (a GIF's stream, for one, can make
// each code of a few bits stand for thousands of pixels, past the frame's
// own). The counts stay the fast refusal, before the library sees a byte.
//
// Decode may run on any thread; it touches nothing shared.
class PictureDecoder
{
public:
    enum Result
    {
        Decoded,
        // A picture of a format this decoder reads (PNG, JPEG, GIF, BMP)
        // that is broken, a length it declares runs past its bytes, or
        // bytes of no picture format known (empty ones included).
        Undecodable,
        // More pixels than MostPixels or more bytes than MostBytes, by its
        // header, more scans or scan work than MostScans and MostScanWork,
        // by its markers, a GIF frame's stream past what its pixels take
        // (MostGifStreamBytesPerPixel), or more memory than there is.
        TooLarge,
        // The caller asked the decoding to stop before it was done.
        Stopped,
        // The image library spent the processor time a picture may take
        // (MostProcessorNanoseconds) before it was done.
        OverBudget,
        // A picture of a format this decoder does not read, known by its
        // signature (an icon, a TIFF, a WebP, a drawing, ...): never
        // handed to the library.
        Unshown
    };

    // What a decoding did, for its caller and its tests.
    struct Report
    {
        Result result = Undecodable;
        // The size the header names (invalid when it was not read).
        QSize size;
        // The bytes the decoding may take by the header: the decoded pixels
        // at the depth the header gives, the copy the scaling works on, and
        // what the library keeps beside them (a progressive JPEG's
        // coefficients, its comments and the Exif and colour profile
        // segments, and the texts and copies made of them).
        qint64 boundBytes = 0;
        // Whether the image library was asked to decode it.
        bool read = false;
        // The most pixel bytes held at once while decoding and converting,
        // besides the result at the fitted size.
        qint64 heldBytes = 0;
        // The scans the file holds (JPEG), and their work: for every scan
        // and each component in it, the component's blocks times the
        // coefficients the scan walks in each block and a block's own cost.
        qint64 scans = 0;
        qint64 scanWork = 0;
        // The bytes the image library took from the picture: of a PNG, only
        // the chunks that draw it.
        qint64 takenBytes = 0;
        // For Unshown, the format's name as its signature tells it ("ICO",
        // "TIFF", "WebP", "SVG", ...); empty otherwise.
        QByteArray format;
    };

    static constexpr qint64 MostPixels = 40000000;
    // A 40-megapixel photograph decodes to 160 MB of 32-bit pixels, and the
    // scaling works on a copy of as many: what a decoding may take, off the
    // window's thread, with the program staying well under a gigabyte.
    // Pixels of 16-bit channels decode to 8 bytes each, so such a picture
    // is refused from 26.7 M pixels on.
    static constexpr qint64 MostBytes = MostPixels * 8;
    // A full scan of a 6 000 x 6 000 grey picture is 44 M of work (562 500
    // blocks, each 63 coefficients and its own cost of 15). The library's own
    // progression of ten scans costs 407 M for a colour picture of
    // MostPixels; 800 M leave room for encoders that split their scans
    // finer. The library takes 0.27-0.29 ns of processor a unit of work on an
    // AMD EPYC with AVX-512 (1.48 G: 0.40 s for 2 000 x 2 000 grey with its
    // last scan repeated 300 times, 0.43 s for 6 000 x 6 000 with 30) and up
    // to 0.95 ns on the slowest machine seen: the bound is 0.23 s and 0.76 s
    // of processor there. A scan's own cost beside its blocks is some
    // microseconds; the count keeps that small whatever the picture's size.
    static constexpr qint64 MostScans = 1000;
    static constexpr qint64 MostScanWork = 800000000;
    // The work of a block in each scan beside its coefficients.
    static constexpr qint64 BlockWork = 15;
    // A GIF frame's stream takes at most this many bytes a pixel of the
    // frame: a code of at most 12 bits stands for one pixel at least, and
    // an encoder that clears its table at every other code (as some that
    // do not compress at all do) writes two codes a pixel. The decoder
    // goes on past the frame's last pixel, so a longer stream is work for
    // nothing.
    static constexpr qint64 MostGifStreamBytesPerPixel = 3;
    // The processor time of the decoding thread the image library may take
    // for a picture: a safety net well above what the counts admit, not a
    // second bound beside them. A progressive picture at the bound of scan
    // work takes 0.76 s on the slowest machine seen, and a baseline
    // photograph of 24 M pixels of noise at quality 100 (46 MB) 0.54 s of
    // processor on the EPYC: on a processor half as fast as the slowest,
    // either ends within a third of it. What it stops is work the counts
    // cannot see (a GIF's codes that stand for thousands of pixels each).
    static constexpr qint64 MostProcessorNanoseconds = 5000000000;
    // The picture scaled, keeping its aspect ratio, to fill fit (an
    // invalid size keeps its own size). A format whose decoder scales while
    // decoding (JPEG) is decoded at that size directly.
    static QImage Decode(const QByteArray& data, const QSize& fit, Result* result = nullptr);
    // A stop that becomes true ends the decoding early (Stopped).
    static QImage Decode(
        const QByteArray& data, const QSize& fit, Report* report, const std::atomic_bool* stop = nullptr);

    // Called on the decoding thread each time the image library takes a
    // piece of a picture, with the offset of the piece; for tests that hold a
    // decoding there. Empty by default.
    static void SetReadHook(std::function<void(qint64 at)> hook);
    // The processor time a picture may take, MostProcessorNanoseconds unless
    // a test sets a smaller one to reach the bound with a small picture.
    static void SetProcessorBudget(qint64 nanoseconds);
};
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
