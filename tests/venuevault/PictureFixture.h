#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QtEndian>

#include <zlib.h>

// Pictures written byte by byte, for the decoder's bounds: PNG chunks of any
// declared length, PNGs of any depth and size whose rows are zeros, and GIF
// screens of any size, and JPEGs of many scans or comments. Each is a valid
// file of its format unless told.
namespace PictureFixture
{
inline QByteArray Big32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

inline QByteArray Little16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A PNG chunk with its CRC; declared, where not negative, is the length its
// field names whatever data it holds.
inline QByteArray PngChunk(const QByteArray& type, const QByteArray& data, qint64 declared = -1)
{
    const QByteArray typed = type + data;
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()));
    return Big32(quint32(declared < 0 ? data.size() : declared)) + typed + Big32(quint32(crc));
}

inline QByteArray PngSignature()
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8);
}

// IHDR: colour type 0 grey, 2 RGB, 6 RGBA.
inline QByteArray PngHeader(quint32 width, quint32 height, int depth, int colourType)
{
    return PngChunk("IHDR", Big32(width) + Big32(height) + char(depth) + char(colourType) + QByteArray(3, '\0'));
}

// The IDAT of rows of zeros (filter byte and samples), deflated in pieces,
// so that a picture of hundreds of megabytes costs the test only its
// compressed size.
inline QByteArray ZeroRows(quint32 width, quint32 height, int depth, int channels)
{
    const qint64 rowBytes = 1 + (qint64(width) * channels * depth + 7) / 8;
    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    QByteArray out;
    QByteArray piece(1 << 16, '\0');
    const QByteArray row(int(rowBytes), '\0');
    for (quint32 y = 0; y <= height; ++y)
    {
        const bool last = y == height;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
        stream.avail_in = last ? 0 : uInt(row.size());
        do
        {
            stream.next_out = reinterpret_cast<Bytef*>(piece.data());
            stream.avail_out = uInt(piece.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(piece.constData(), piece.size() - int(stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return PngChunk("IDAT", out);
}

// A whole PNG of zeros; extra chunks go before the image data, trailing
// ones after it (before IEND).
inline QByteArray ZeroPng(quint32 width, quint32 height, int depth, int colourType,
    const QByteArray& extra = QByteArray(), const QByteArray& trailing = QByteArray())
{
    const int channels = colourType == 6 ? 4 : colourType == 2 ? 3 : 1;
    return PngSignature() + PngHeader(width, height, depth, colourType) + extra
        + ZeroRows(width, height, depth, channels) + trailing + PngChunk("IEND", QByteArray());
}

// A zTXt chunk (or, with international, an iTXt chunk) whose compressed
// text inflates to characters bytes of one letter: a few kilobytes in the
// file.
inline QByteArray CompressedTextChunk(qint64 characters, bool international = false)
{
    const QByteArray text(int(characters), 't');
    // qCompress's zlib stream after its own four bytes of length.
    const QByteArray deflated = qCompress(text, 9).mid(4);
    if (international)
        return PngChunk("iTXt", QByteArray("Comment\0\x01\x00\0\0", 12) + deflated);
    return PngChunk("zTXt", QByteArray("Comment\0\x00", 9) + deflated);
}

// A chunk whose length field names 1.9 GB while 40 bytes of it follow.
inline QByteArray LyingChunk(const QByteArray& type)
{
    constexpr qint64 Declared = 1900000000;
    return PngChunk(type, QByteArray(40, 'x'), Declared).left(8 + 40);
}

// A GIF of one 1 x 1 frame on a screen of the given size.
inline QByteArray Gif(quint16 screenWidth, quint16 screenHeight)
{
    QByteArray bytes("GIF89a");
    // A global table of two colours.
    bytes += Little16(screenWidth) + Little16(screenHeight) + char(0x80) + char(0) + char(0);
    bytes += QByteArray("\x00\x00\x00\xff\xff\xff", 6);
    bytes += char(0x2c) + Little16(0) + Little16(0) + Little16(1) + Little16(1) + char(0);
    // Code size 2: a clear code, colour 0 and the end code.
    bytes += QByteArray("\x02\x02\x44\x01\x00", 5);
    bytes += char(0x3b);
    return bytes;
}
// A GIF of one width x height frame of four colours whose stream, after
// the codes that fill the table (each one pixel longer than the one
// before), repeats the longest code, 4 091 pixels a code, until it takes
// about streamBytes bytes: nearly all of its pixels lie past the frame.
inline QByteArray LongestCodeGif(quint16 width, quint16 height, int streamBytes)
{
    QByteArray bits;
    quint32 pending = 0;
    int pendingBits = 0;
    const auto put = [&](int code, int size) {
        pending |= quint32(code) << pendingBits;
        pendingBits += size;
        while (pendingBits >= 8)
        {
            bits += char(pending & 0xff);
            pending >>= 8;
            pendingBits -= 8;
        }
    };
    // Code size 2: clear 4, end 5, the table from 6 on.
    constexpr int clear = 4;
    constexpr int end = 5;
    int size = 3;
    int next = 6;
    int sizeLimit = 8;
    put(clear, size);
    put(0, size);
    // Each code names the entry it makes (the previous text and its first
    // pixel), the table grows by one a code until it holds 4 096.
    while (next < 4096)
    {
        put(next, size);
        ++next;
        if (next >= sizeLimit && sizeLimit < 4096)
        {
            sizeLimit *= 2;
            ++size;
        }
    }
    while (bits.size() < streamBytes)
        put(4095, size);
    put(end, size);
    if (pendingBits > 0)
        bits += char(pending & 0xff);
    QByteArray bytes("GIF89a");
    bytes += Little16(width) + Little16(height) + char(0x81) + char(0) + char(0);
    bytes += QByteArray("\x00\x00\x00\xff\xff\xff\x80\x80\x80\x40\x40\x40", 12);
    bytes += char(0x2c) + Little16(0) + Little16(0) + Little16(width) + Little16(height) + char(0);
    bytes += char(2);
    for (int at = 0; at < bits.size(); at += 255)
    {
        const QByteArray block = bits.mid(at, 255);
        bytes += char(block.size()) + block;
    }
    bytes += char(0);
    bytes += char(0x3b);
    return bytes;
}

// jpeg with segment put before its second scan, after the first one's
// entropy-coded bytes.
inline QByteArray WithSegmentAfterFirstScan(const QByteArray& jpeg, const QByteArray& segment)
{
    const QByteArray startOfScan("\xff\xda", 2);
    const int second = jpeg.indexOf(startOfScan, jpeg.indexOf(startOfScan) + 2);
    if (second < 0)
        return {};
    return jpeg.left(second) + segment + jpeg.mid(second);
}

// A progressive JPEG of one grey or colour, as the image library writes
// one, whose last scan (a refinement of every coefficient) is repeated
// another repeats times before the end: each copy makes the decoder walk
// every block of the picture once more for a few bytes of the file. With
// fromEnd 2 the scan before it is repeated in its place (for a grey picture
// the refinement of the first coefficients, a bit a block).
inline QByteArray ProgressiveJpeg(int width, int height, bool grey, int repeats, int fromEnd = 1)
{
    QImage image(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    image.fill(QColor(40, 90, 200));
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(true);
        writer.write(image);
    }
    // The scan's start, counted back from the end of the picture; the
    // entropy-coded bytes hold no marker (0xff is followed by 0 there), and
    // the segments between two scans (tables) go with the later one.
    const int end = bytes.lastIndexOf(QByteArray("\xff\xd9", 2));
    int scanEnd = end;
    int scanStart = end;
    for (int scan = 0; scan < fromEnd && scanStart > 0; ++scan)
    {
        scanEnd = scanStart;
        scanStart = bytes.lastIndexOf(QByteArray("\xff\xda", 2), scanEnd - 1);
    }
    if (end < 0 || scanStart < 0)
        return {};
    const QByteArray scan = bytes.mid(scanStart, scanEnd - scanStart);
    return bytes.left(scanEnd) + scan.repeated(repeats) + bytes.mid(scanEnd);
}

// A baseline JPEG of width x height with count comment segments of length
// bytes each (at most 65 533) after its start.
inline QByteArray JpegWithComments(int width, int height, int count, int length)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(40, 90, 200));
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
    }
    QByteArray segment("\xff\xfe", 2);
    segment += char((length + 2) >> 8);
    segment += char((length + 2) & 0xff);
    segment += QByteArray(length, 'c');
    return bytes.left(2) + segment.repeated(count) + bytes.mid(2);
}
} // namespace PictureFixture
