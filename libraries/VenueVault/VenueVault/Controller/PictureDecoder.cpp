#include "VenueVault/VenueVault/Controller/PictureDecoder.h"

#include <QImageReader>
#include <QRegularExpression>
#include <QIODevice>
#include <QVector>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
namespace
{
// The formats whose structure tells the size the decoder allocates. An
// icon file's directory names at most 256 pixels while the PNG inside it
// may be of any size, and a drawing (SVG) costs what its content asks for:
// those are not decoded.
enum class Format
{
    None,
    Png,
    Jpeg,
    Gif,
    Bmp
};

// What a picture's structure says the decoder will allocate and do.
struct Layout
{
    // As large as anything the decoder draws into: for a GIF the screen and
    // every frame's extent.
    QSize size;
    // The decoded picture and what the library keeps beside it.
    qint64 bytes = 0;
    // A JPEG's scans and their work (PictureDecoder::Report).
    qint64 scans = 0;
    qint64 scanWork = 0;
    // A GIF frame's stream longer than its pixels can use.
    bool excessStream = false;
};

constexpr qint64 Saturated = std::numeric_limits<qint64>::max();

// a * b of counts that are not negative, at most Saturated: a header's sides
// may name up to 2^31 - 1 each, and their product times a pixel's bytes is
// past any 64-bit count.
qint64 Times(qint64 a, qint64 b)
{
    if (a <= 0 || b <= 0)
        return 0;
    return a > Saturated / b ? Saturated : a * b;
}

qint64 Plus(qint64 a, qint64 b)
{
    return a > Saturated - b ? Saturated : a + b;
}

// Bytes of a 32-bit pixel, as the scaling works on and as Qt decodes 8-bit
// channels into.
constexpr qint64 PixelBytes = 4;

quint32 Big32(const QByteArray& data, qint64 at)
{
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData()) + at;
    return (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8) | quint32(bytes[3]);
}

quint16 Big16(const QByteArray& data, qint64 at)
{
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData()) + at;
    return quint16((bytes[0] << 8) | bytes[1]);
}

quint16 Little16(const QByteArray& data, qint64 at)
{
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData()) + at;
    return quint16(bytes[0] | (bytes[1] << 8));
}

quint32 Little32(const QByteArray& data, qint64 at)
{
    return quint32(Little16(data, at)) | (quint32(Little16(data, at + 2)) << 16);
}

uchar Byte(const QByteArray& data, qint64 at)
{
    return uchar(data.at(int(at)));
}

qint64 Pixels(const QSize& size)
{
    return Times(size.width(), size.height());
}

Format FormatOf(const QByteArray& data)
{
    if (data.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
        return Format::Png;
    if (data.startsWith(QByteArray("\xff\xd8", 2)))
        return Format::Jpeg;
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return Format::Gif;
    if (data.startsWith("BM"))
        return Format::Bmp;
    return Format::None;
}

bool IsFormat(const QByteArray& name, Format format)
{
    switch (format)
    {
    case Format::Png:
        return name == "png";
    case Format::Jpeg:
        return name == "jpeg" || name == "jpg";
    case Format::Gif:
        return name == "gif";
    case Format::Bmp:
        return name == "bmp";
    case Format::None:
        break;
    }
    return false;
}

// Whether the PNG library needs the chunk of type to draw the picture: the
// critical chunks (the header, the palette, the image data and the end,
// each known by the case of its type's first letter) and the transparency,
// which the library merges into the pixels. Every other ancillary chunk is
// text, a colour description, a time or a note beside the pixels: a zTXt or
// iTXt chunk inflates to as much text as it likes, and one placed after the
// image data is inflated where no count of the library's reads sees it.
bool DrawsThePicture(const QByteArray& type)
{
    return (uchar(type.at(0)) & 0x20) == 0 || type == "tRNS";
}

// Every chunk from the header to the end: each must fit in the bytes left,
// since the PNG library allocates (and clears) an ancillary chunk's
// declared length before it reads its data. 16-bit channels decode to
// 8 bytes a pixel. The chunks that draw the picture (DrawsThePicture) are
// kept in drawn, from the signature to the end; the library sees no other.
bool ReadPng(const QByteArray& data, Layout* layout, QByteArray* drawn)
{
    constexpr qint64 Signature = 8;
    // Length, type and CRC.
    constexpr qint64 ChunkFrame = 12;
    constexpr quint32 HeaderLength = 13;
    // The format's own limit for a chunk and for a side.
    constexpr quint32 MostLength = 0x7fffffffu;
    const qint64 size = data.size();
    qint64 at = Signature;
    bool header = false;
    drawn->clear();
    drawn->append(data.constData(), int(qMin(size, Signature)));
    while (at < size)
    {
        if (size - at < ChunkFrame)
            return false;
        const quint32 length = Big32(data, at);
        const QByteArray type = data.mid(int(at + 4), 4);
        if (length > MostLength || qint64(length) > size - at - ChunkFrame)
            return false;
        if (DrawsThePicture(type))
            drawn->append(data.constData() + at, int(ChunkFrame + length));
        if (!header)
        {
            if (type != "IHDR" || length != HeaderLength)
                return false;
            const quint32 width = Big32(data, at + 8);
            const quint32 height = Big32(data, at + 12);
            const int depth = Byte(data, at + 16);
            if (width == 0 || height == 0 || width > MostLength || height > MostLength)
                return false;
            layout->size = QSize(int(width), int(height));
            layout->bytes = Times(Pixels(layout->size), depth > 8 ? 2 * PixelBytes : PixelBytes);
            header = true;
        }
        if (type == "IEND")
            break;
        at += ChunkFrame + length;
    }
    return header;
}

// A JPEG frame's components as its header gives them.
struct JpegFrame
{
    int width = 0;
    int height = 0;
    // Each component's identifier and its blocks (whole units of the
    // largest sampling, so an interleaved scan's padding counts).
    QVector<int> ids;
    QVector<qint64> blocks;
};

// The segments before the first scan, each within the bytes left, and the
// frame's size; a progressive frame keeps the whole picture's coefficients
// (2 bytes a sample) besides the decoded pixels. Then every scan to the end
// of the picture: the decoder walks, in each scan, every block of the
// components it names, so a file of a few hundred kilobytes can ask for
// minutes of work with a scan repeated. Comments (saved whole, then held as
// text twice over) and the Exif and colour profile segments (saved, then
// copied) are what the library keeps beside the pixels, wherever they lie.
bool ReadJpeg(const QByteArray& data, Layout* layout)
{
    // The library's copy, the text made of it and the description that
    // joins the texts (growing), in bytes a byte of a comment.
    constexpr qint64 CommentCost = 6;
    // The library's copy and the growing buffer they are appended to.
    constexpr qint64 SavedSegmentCost = 3;
    constexpr uchar StartOfScan = 0xda;
    constexpr uchar EndOfImage = 0xd9;
    constexpr uchar Comment = 0xfe;
    constexpr uchar Exif = 0xe1;
    constexpr uchar ColourProfile = 0xe2;
    const qint64 size = data.size();
    const char* bytes = data.constData();
    qint64 at = 2;
    bool frame = false;
    JpegFrame components;
    qint64 saved = 0;
    while (at < size)
    {
        // The decoder passes over bytes between segments, and over fill
        // bytes before a marker.
        if (Byte(data, at) != 0xff)
        {
            ++at;
            continue;
        }
        while (at < size && Byte(data, at) == 0xff)
            ++at;
        if (at >= size)
            break;
        const uchar marker = Byte(data, at++);
        const bool standalone = marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8);
        if (standalone)
            continue;
        if (marker == EndOfImage)
            break;
        const bool inScans = layout->scans > 0;
        // Past the first scan the library takes what it finds and ends
        // where the file does, as with a picture cut short.
        if (size - at < 2)
        {
            if (inScans)
                break;
            return false;
        }
        const qint64 length = Big16(data, at);
        // A length below its own two bytes is broken wherever it stands:
        // the library passes over such a segment and decodes the scans
        // after it, which the count would not see.
        if (length < 2)
            return false;
        if (length > size - at)
        {
            if (inScans)
                break;
            return false;
        }
        if (marker == Comment)
            saved = Plus(saved, Times(length - 2, CommentCost));
        else if (marker == Exif || marker == ColourProfile)
            saved = Plus(saved, Times(length - 2, SavedSegmentCost));
        const bool startOfFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame && !frame)
        {
            if (length < 8)
                return false;
            const int height = Big16(data, at + 3);
            const int width = Big16(data, at + 5);
            const int count = Byte(data, at + 7);
            if (width == 0 || height == 0 || count == 0 || length < 8 + 3 * count)
                return false;
            int most = 1;
            int samples = 0;
            int mostColumns = 1;
            int mostRows = 1;
            for (int c = 0; c < count; ++c)
            {
                const int factors = Byte(data, at + 9 + 3 * c);
                mostColumns = qMax(mostColumns, factors >> 4);
                mostRows = qMax(mostRows, factors & 0x0f);
                const int product = qMax(1, factors >> 4) * qMax(1, factors & 0x0f);
                most = qMax(most, product);
                samples += product;
            }
            // Whole units of the largest sampling, each of a component's
            // factors in blocks of 8 x 8.
            const qint64 unitColumns = (width + 8 * mostColumns - 1) / (8 * mostColumns);
            const qint64 unitRows = (height + 8 * mostRows - 1) / (8 * mostRows);
            for (int c = 0; c < count; ++c)
            {
                const int factors = Byte(data, at + 9 + 3 * c);
                components.ids.append(Byte(data, at + 8 + 3 * c));
                components.blocks.append(unitColumns * qMax(1, factors >> 4) * unitRows * qMax(1, factors & 0x0f));
            }
            layout->size = QSize(width, height);
            const bool progressive = marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
            // The blocks cover whole units of at most 32 pixels a side.
            constexpr int LargestUnit = 32;
            const qint64 padded = qint64(width + LargestUnit) * qint64(height + LargestUnit);
            const qint64 coefficients = progressive ? padded * 2 * samples / most : 0;
            layout->bytes = Pixels(layout->size) * PixelBytes + coefficients;
            frame = true;
        }
        if (marker == StartOfScan)
        {
            if (!frame)
                return false;
            layout->scans += 1;
            // Its components, then the first and last coefficient it
            // walks in each block.
            const int count = length >= 3 ? Byte(data, at + 2) : 0;
            if (length >= 6 + 2 * count)
            {
                const int first = Byte(data, at + 3 + 2 * count);
                const int last = Byte(data, at + 4 + 2 * count);
                const qint64 walked = qMax(1, qMin(last, 63) - qMin(first, 63) + 1) + PictureDecoder::BlockWork;
                for (int c = 0; c < count; ++c)
                {
                    const int index = components.ids.indexOf(Byte(data, at + 3 + 2 * c));
                    if (index >= 0)
                        layout->scanWork = Plus(layout->scanWork, Times(components.blocks.at(index), walked));
                }
            }
            // The entropy-coded bytes up to the next marker: 0xff there is
            // followed by 0 or a restart marker.
            at += length;
            while (at < size)
            {
                const void* found = std::memchr(bytes + at, 0xff, size_t(size - at));
                if (!found)
                {
                    at = size;
                    break;
                }
                at = static_cast<const char*>(found) - bytes;
                const qint64 next = at + 1;
                if (next >= size)
                {
                    at = size;
                    break;
                }
                const uchar following = Byte(data, next);
                if (following == 0x00 || (following >= 0xd0 && following <= 0xd7))
                {
                    at = next + 1;
                    continue;
                }
                break;
            }
            continue;
        }
        at += length;
    }
    if (!frame || layout->scans == 0)
        return false;
    layout->bytes = Plus(layout->bytes, saved);
    return true;
}

// Skips a run of sub-blocks, adding their data bytes to taken where
// given; false when the file ends inside it.
bool SkipSubBlocks(const QByteArray& data, qint64* at, qint64* taken = nullptr)
{
    const qint64 size = data.size();
    while (*at < size)
    {
        const int length = Byte(data, (*at)++);
        if (length == 0)
            return true;
        *at += length;
        if (taken)
            *taken += length;
    }
    return false;
}

// The screen and every frame's extent: the decoder draws each frame into a
// picture of the screen's size and keeps a copy of a frame's area for the
// frames that restore what lay below.
bool ReadGif(const QByteArray& data, Layout* layout)
{
    constexpr qint64 Header = 13;
    constexpr qint64 Descriptor = 9;
    const qint64 size = data.size();
    if (size < Header)
        return false;
    int width = Little16(data, 6);
    int height = Little16(data, 8);
    const uchar flags = Byte(data, 10);
    qint64 at = Header;
    if (flags & 0x80)
        at += 3 << ((flags & 0x07) + 1);
    if (at > size)
        return false;
    while (at < size)
    {
        const uchar block = Byte(data, at++);
        if (block == 0x3b)
            break;
        if (block == 0x21)
        {
            ++at;
            if (!SkipSubBlocks(data, &at))
                break;
        }
        else if (block == 0x2c)
        {
            if (size - at < Descriptor)
                break;
            width = qMax(width, Little16(data, at) + Little16(data, at + 4));
            height = qMax(height, Little16(data, at + 2) + Little16(data, at + 6));
            const qint64 framePixels = qint64(Little16(data, at + 4)) * Little16(data, at + 6);
            const uchar local = Byte(data, at + 8);
            at += Descriptor;
            if (local & 0x80)
                at += 3 << ((local & 0x07) + 1);
            // The code size, then the picture's data; a few bytes beside
            // the pixels' for the clear and end codes of a small frame.
            ++at;
            constexpr qint64 StreamSlack = 16;
            qint64 stream = 0;
            const bool whole = SkipSubBlocks(data, &at, &stream);
            if (stream > framePixels * PictureDecoder::MostGifStreamBytesPerPixel + StreamSlack)
                layout->excessStream = true;
            if (!whole)
                break;
        }
        else
            return false;
    }
    if (width == 0 || height == 0)
        return false;
    layout->size = QSize(width, height);
    layout->bytes = Times(Pixels(layout->size), 2 * PixelBytes);
    return true;
}

// The file header's pixel offset and the info header's size within the
// file, and the size (a negative height is a picture stored top down).
bool ReadBmp(const QByteArray& data, Layout* layout)
{
    constexpr qint64 FileHeader = 14;
    constexpr qint64 CoreHeader = 12;
    constexpr qint64 LargestHeader = 124;
    const qint64 size = data.size();
    if (size < FileHeader + CoreHeader)
        return false;
    const qint64 offset = Little32(data, 10);
    const qint64 header = Little32(data, FileHeader);
    if (header < CoreHeader || header > LargestHeader || FileHeader + header > size || offset > size)
        return false;
    qint64 width = 0;
    qint64 height = 0;
    if (header == CoreHeader)
    {
        width = Little16(data, FileHeader + 4);
        height = Little16(data, FileHeader + 6);
    }
    else
    {
        if (header < 16)
            return false;
        width = qint32(Little32(data, FileHeader + 4));
        height = qint32(Little32(data, FileHeader + 8));
    }
    height = qAbs(height);
    if (width <= 0 || height <= 0 || width > 0x7fffffff || height > 0x7fffffff)
        return false;
    layout->size = QSize(int(width), int(height));
    layout->bytes = Times(Pixels(layout->size), PixelBytes);
    return true;
}

// The picture's bytes as the image library reads them: in the pieces it
// asks for (a QBuffer would hand the JPEG library all of them at once), so
// that a stop asked for ends the picture at the next piece. The library
// then takes the picture as cut short there and finishes at once.
class PieceReader : public QIODevice
{
public:
    PieceReader(const QByteArray& data, qint64 piece, const std::atomic_bool* stop)
        : m_data(data), m_piece(piece), m_stop(stop)
    {
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_data.size(); }
    qint64 Taken() const { return m_taken; }

    // From here on the image library decodes on this thread, with budget
    // nanoseconds of its processor time; the format was told before.
    void StartBudget(qint64 budget)
    {
        m_budget = budget;
        m_started = ProcessorNanoseconds();
    }
    bool OverBudget() const { return m_overBudget; }

protected:
    qint64 readData(char* into, qint64 most) override
    {
        const qint64 at = pos();
        ReadHook(at);
        if (m_stop && m_stop->load())
            return -1;
        if (m_budget >= 0 && (m_overBudget || ProcessorNanoseconds() - m_started >= m_budget))
        {
            m_overBudget = true;
            return -1;
        }
        const qint64 count = qBound(qint64(0), qint64(m_data.size()) - at, qMin(most, m_piece));
        std::memcpy(into, m_data.constData() + at, size_t(count));
        m_taken += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    static void ReadHook(qint64 at);

    // The calling thread's processor time: what it spent, whatever else
    // the machine runs meanwhile.
    static qint64 ProcessorNanoseconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

    const QByteArray& m_data;
    const qint64 m_piece;
    const std::atomic_bool* m_stop;
    qint64 m_taken = 0;
    // Negative until the decoding starts.
    qint64 m_budget = -1;
    qint64 m_started = 0;
    bool m_overBudget = false;
};

std::mutex& HookMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::function<void(qint64)>& Hook()
{
    static std::function<void(qint64)> hook;
    return hook;
}

void PieceReader::ReadHook(qint64 at)
{
    std::function<void(qint64)> hook;
    {
        const std::lock_guard<std::mutex> lock(HookMutex());
        hook = Hook();
    }
    if (hook)
        hook(at);
}

// A JPEG's scan of a picture of MostPixels whose coefficients are all but
// zero takes some fifty bytes (runs of empty blocks) and costs the library
// some 15 ms: in pieces of 64 bytes a stop ends the decoding within a scan
// or two. A GIF's code of 12 bits may stand for 4 091 pixels: 256 bytes of
// them are some 700 000 pixels, about 3 ms. Other formats cost a bounded
// work a byte.
constexpr qint64 JpegPiece = 64;
constexpr qint64 GifPiece = 256;

std::atomic<qint64>& ProcessorBudget()
{
    static std::atomic<qint64> budget(PictureDecoder::MostProcessorNanoseconds);
    return budget;
}

// The picture's layout, and in drawn the bytes the image library is
// handed: all of them but a PNG's chunks that do not draw it.
bool ReadLayout(Format format, const QByteArray& data, Layout* layout, QByteArray* drawn)
{
    *drawn = data;
    switch (format)
    {
    case Format::Png:
        return ReadPng(data, layout, drawn);
    case Format::Jpeg:
        return ReadJpeg(data, layout);
    case Format::Gif:
        return ReadGif(data, layout);
    case Format::Bmp:
        return ReadBmp(data, layout);
    case Format::None:
        break;
    }
    return false;
}
// The name of a picture format the decoder does not read, by the
// signature its files start with; empty for bytes of no format known here
// (a server's error page, nothing after a failed download). Only for the
// refusal's text: no format but the four above is decoded, named or not.
QByteArray UnshownFormatName(const QByteArray& data)
{
    struct Signature
    {
        const char* bytes;
        int size;
        const char* name;
    };
    static const Signature signatures[] = {{"\x00\x00\x01\x00", 4, "ICO"}, {"\x00\x00\x02\x00", 4, "CUR"},
        {"II*\x00", 4, "TIFF"}, {"MM\x00*", 4, "TIFF"}, {"8BPS", 4, "PSD"}, {"icns", 4, "ICNS"},
        {"\x00\x00\x00\x0cjP  ", 8, "JPEG 2000"}, {"\xff\x4f\xff\x51", 4, "JPEG 2000"}, {"\xff\x0a", 2, "JPEG XL"},
        {"\x00\x00\x00\x0cJXL ", 8, "JPEG XL"}, {"DDS ", 4, "DDS"}, {"qoif", 4, "QOI"}, {"/* XPM */", 9, "XPM"}};
    for (const Signature& signature : signatures)
    {
        if (data.startsWith(QByteArray::fromRawData(signature.bytes, signature.size)))
            return signature.name;
    }
    if (data.startsWith("RIFF") && data.mid(8, 4) == "WEBP")
        return "WebP";
    // An ISO media file's first box names its brand.
    if (data.mid(4, 4) == "ftyp")
    {
        const QByteArray brand = data.mid(8, 4);
        if (brand == "avif" || brand == "avis")
            return "AVIF";
        if (brand.startsWith("hei") || brand.startsWith("mif") || brand.startsWith("hev"))
            return "HEIF";
    }
    if (data.size() >= 2 && data.at(0) == 'P' && data.at(1) >= '1' && data.at(1) <= '7')
        return "PNM";
    // A PCX file's header: its maker's mark 10, a version, the run-length
    // coding or none, and the bits of a pixel of a plane.
    if (data.size() >= 128 && data.at(0) == 0x0a
        && QByteArray::fromRawData("\x00\x02\x03\x04\x05", 5).contains(data.at(1))
        && (data.at(2) == 0 || data.at(2) == 1) && QByteArray::fromRawData("\x01\x02\x04\x08", 4).contains(data.at(3)))
        return "PCX";
    // A drawing is text: its element within the first kilobytes.
    const QByteArray head = data.left(4096).trimmed();
    if ((head.startsWith('<') || head.startsWith("\xef\xbb\xbf<")) && head.contains("<svg"))
        return "SVG";
    // A bitmap of X is C text: its width defined first.
    static const QRegularExpression bitmap(QStringLiteral("^#define[ \\t]+[A-Za-z0-9_]*_width[ \\t]+[0-9]+"));
    if (head.startsWith("#define") && bitmap.match(QString::fromLatin1(head.left(256))).hasMatch())
        return "XBM";
    return {};
}

QImage DecodeDrawn(const QByteArray& data, Format format, const Layout& layout, const QSize& fit,
    PictureDecoder::Report& done, const std::atomic_bool* stop)
{
    done.scans = layout.scans;
    done.scanWork = layout.scanWork;
    PieceReader device(data, format == Format::Jpeg ? JpegPiece : format == Format::Gif ? GifPiece : Saturated, stop);
    if (!device.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    QImageReader reader(&device);
    const auto finish = [&](QImage image) {
        done.takenBytes = device.Taken();
        if (stop && stop->load())
        {
            done.result = PictureDecoder::Stopped;
            return QImage();
        }
        if (device.OverBudget())
        {
            done.result = PictureDecoder::OverBudget;
            return QImage();
        }
        return image;
    };
    if (!IsFormat(reader.format(), format))
        return finish({});
    if (layout.scans > PictureDecoder::MostScans || layout.scanWork > PictureDecoder::MostScanWork
        || layout.excessStream)
    {
        done.size = layout.size;
        done.result = PictureDecoder::TooLarge;
        return finish({});
    }
    // The size from the structure read above: asking the reader would run
    // the image library over the chunks before the image data already.
    const QSize size = layout.size;
    done.size = size;
    if (Pixels(size) > PictureDecoder::MostPixels)
    {
        done.result = PictureDecoder::TooLarge;
        return {};
    }
    const QSize target = fit.isValid() ? size.scaled(fit, Qt::KeepAspectRatio) : size;
    // Only a decoder that scales while it decodes saves memory this way; the
    // others decode whole, and the scaling works on a 32-bit copy.
    const bool decoderScales =
        format == Format::Jpeg && target.width() < size.width() && reader.supportsOption(QImageIOHandler::ScaledSize);
    const qint64 copy = target != size && !decoderScales ? Times(Pixels(size), PixelBytes) : 0;
    done.boundBytes = Plus(qMax(layout.bytes, Times(Pixels(size), PixelBytes)), copy);
    if (done.boundBytes > PictureDecoder::MostBytes)
    {
        done.result = PictureDecoder::TooLarge;
        return {};
    }
    if (decoderScales)
        reader.setScaledSize(target);
    QImage image;
    done.read = true;
    device.StartBudget(ProcessorBudget().load());
    const bool read = reader.read(&image);
    image = finish(image);
    if (!read || image.isNull())
        return {};
    // The result at the fitted size is the caller's: held counts what the
    // picture's own size costs.
    done.heldBytes = image.sizeInBytes();
    if (image.size() != target)
    {
        // The scaling's own format, so that it makes no further copy; a
        // conversion that needs no more bytes a pixel may reuse the
        // decoded bytes.
        const QImage::Format native =
            image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
        if (image.format() != native)
        {
            const uchar* decoded = image.constBits();
            const qint64 decodedBytes = image.sizeInBytes();
            image.convertTo(native);
            if (image.constBits() != decoded)
                done.heldBytes = decodedBytes + image.sizeInBytes();
        }
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (image.isNull())
        return {};
    done.result = PictureDecoder::Decoded;
    return image;
}
} // namespace

QImage PictureDecoder::Decode(const QByteArray& data, const QSize& fit, Result* result)
{
    Report report;
    QImage image = Decode(data, fit, &report);
    if (result)
        *result = report.result;
    return image;
}

void PictureDecoder::SetReadHook(std::function<void(qint64 at)> hook)
{
    const std::lock_guard<std::mutex> lock(HookMutex());
    Hook() = std::move(hook);
}

void PictureDecoder::SetProcessorBudget(qint64 nanoseconds)
{
    ProcessorBudget() = qBound(qint64(0), nanoseconds, MostProcessorNanoseconds);
}

QImage PictureDecoder::Decode(const QByteArray& data, const QSize& fit, Report* report, const std::atomic_bool* stop)
{
    Report local;
    Report& done = report ? *report : local;
    done = Report();
    const Format format = FormatOf(data);
    if (format == Format::None)
    {
        // A picture of another format is never handed to the library; bytes
        // of no format known here are no picture at all.
        done.format = UnshownFormatName(data);
        done.result = done.format.isEmpty() ? Undecodable : Unshown;
        return {};
    }
    try
    {
        Layout layout;
        QByteArray drawn;
        if (!ReadLayout(format, data, &layout, &drawn))
            return {};
        return DecodeDrawn(drawn, format, layout, fit, done, stop);
    }
    catch (const std::bad_alloc&)
    {
        // The copy of the chunks that draw the picture, the library or a
        // copy of its pixels asked for more memory than there is: the
        // picture is refused, and the program goes on.
        done.result = TooLarge;
        return {};
    }
}

} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
