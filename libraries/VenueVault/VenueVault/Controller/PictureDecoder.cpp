#include "VenueVault/VenueVault/Controller/PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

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

// What a picture's structure says the decoder will allocate.
struct Layout
{
    // As large as anything the decoder draws into: for a GIF the screen and
    // every frame's extent.
    QSize size;
    // The decoded picture and what the library keeps beside it.
    qint64 bytes = 0;
};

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
    return qint64(size.width()) * qint64(size.height());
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

// Every chunk from the header to the end: each must fit in the bytes left,
// since the PNG library allocates (and clears) an ancillary chunk's
// declared length before it reads its data. 16-bit channels decode to
// 8 bytes a pixel.
bool ReadPng(const QByteArray& data, Layout* layout)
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
    while (at < size)
    {
        if (size - at < ChunkFrame)
            return false;
        const quint32 length = Big32(data, at);
        const QByteArray type = data.mid(int(at + 4), 4);
        if (length > MostLength || qint64(length) > size - at - ChunkFrame)
            return false;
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
            layout->bytes = Pixels(layout->size) * (depth > 8 ? 2 * PixelBytes : PixelBytes);
            header = true;
        }
        if (type == "IEND")
            break;
        at += ChunkFrame + length;
    }
    return header;
}

// The segments before the first scan, each within the bytes left, and the
// frame's size; a progressive frame keeps the whole picture's coefficients
// (2 bytes a sample) besides the decoded pixels.
bool ReadJpeg(const QByteArray& data, Layout* layout)
{
    const qint64 size = data.size();
    qint64 at = 2;
    bool frame = false;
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
            return false;
        const uchar marker = Byte(data, at++);
        const bool standalone = marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8);
        if (standalone)
            continue;
        if (marker == 0xd9)
            return false;
        if (size - at < 2)
            return false;
        const qint64 length = Big16(data, at);
        if (length < 2 || length > size - at)
            return false;
        const bool startOfFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame)
        {
            if (length < 8)
                return false;
            const int height = Big16(data, at + 3);
            const int width = Big16(data, at + 5);
            const int components = Byte(data, at + 7);
            if (width == 0 || height == 0 || components == 0 || length < 8 + 3 * components)
                return false;
            int most = 1;
            int samples = 0;
            for (int c = 0; c < components; ++c)
            {
                const int factors = Byte(data, at + 9 + 3 * c);
                const int product = qMax(1, factors >> 4) * qMax(1, factors & 0x0f);
                most = qMax(most, product);
                samples += product;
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
        if (marker == 0xda)
            return frame;
        at += length;
    }
    return false;
}

// Skips a run of sub-blocks; false when the file ends inside it.
bool SkipSubBlocks(const QByteArray& data, qint64* at)
{
    const qint64 size = data.size();
    while (*at < size)
    {
        const int length = Byte(data, (*at)++);
        if (length == 0)
            return true;
        *at += length;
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
            const uchar local = Byte(data, at + 8);
            at += Descriptor;
            if (local & 0x80)
                at += 3 << ((local & 0x07) + 1);
            // The code size, then the picture's data.
            ++at;
            if (!SkipSubBlocks(data, &at))
                break;
        }
        else
            return false;
    }
    if (width == 0 || height == 0)
        return false;
    layout->size = QSize(width, height);
    layout->bytes = Pixels(layout->size) * 2 * PixelBytes;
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
    layout->bytes = Pixels(layout->size) * PixelBytes;
    return true;
}

bool ReadLayout(Format format, const QByteArray& data, Layout* layout)
{
    switch (format)
    {
    case Format::Png:
        return ReadPng(data, layout);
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
} // namespace

QImage PictureDecoder::Decode(const QByteArray& data, const QSize& fit, Result* result)
{
    Report report;
    QImage image = Decode(data, fit, &report);
    if (result)
        *result = report.result;
    return image;
}

QImage PictureDecoder::Decode(const QByteArray& data, const QSize& fit, Report* report)
{
    Report local;
    Report& done = report ? *report : local;
    done = Report();
    const Format format = FormatOf(data);
    Layout layout;
    if (!ReadLayout(format, data, &layout))
        return {};
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    if (!IsFormat(reader.format(), format))
        return {};
    // The size from the structure read above: asking the reader would run
    // the image library over the chunks before the image data already.
    const QSize size = layout.size;
    done.size = size;
    if (Pixels(size) > MostPixels)
    {
        done.result = TooLarge;
        return {};
    }
    const QSize target = fit.isValid() ? size.scaled(fit, Qt::KeepAspectRatio) : size;
    // Only a decoder that scales while it decodes saves memory this way; the
    // others decode whole, and the scaling works on a 32-bit copy.
    const bool decoderScales =
        format == Format::Jpeg && target.width() < size.width() && reader.supportsOption(QImageIOHandler::ScaledSize);
    const qint64 copy = target != size && !decoderScales ? Pixels(size) * PixelBytes : 0;
    done.boundBytes = qMax(layout.bytes, Pixels(size) * PixelBytes) + copy;
    if (done.boundBytes > MostBytes)
    {
        done.result = TooLarge;
        return {};
    }
    if (decoderScales)
        reader.setScaledSize(target);
    QImage image;
    done.read = true;
    if (!reader.read(&image) || image.isNull())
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
    done.result = Decoded;
    return image;
}
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
