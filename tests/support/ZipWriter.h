#pragma once

#include <QDateTime>
#include <QFile>
#include <QList>

#include <minizip/zip.h>

namespace TestSupport
{

// One entry of an archive WriteArchive writes.
struct ZipEntry
{
    QByteArray name;
    QByteArray content;
    // 0 stored, else deflated.
    int method = Z_DEFLATED;
    QDateTime time = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 10));
    // Unix permission bits; 0 writes an entry without them.
    uint mode = 0;
};

inline bool WriteArchive(const QString& path, const QList<ZipEntry>& entries)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const ZipEntry& entry : entries)
    {
        zip_fileinfo info{};
        info.tmz_date.tm_year = uInt(entry.time.date().year());
        info.tmz_date.tm_mon = uInt(entry.time.date().month() - 1);
        info.tmz_date.tm_mday = uInt(entry.time.date().day());
        info.tmz_date.tm_hour = uInt(entry.time.time().hour());
        info.tmz_date.tm_min = uInt(entry.time.time().minute());
        info.tmz_date.tm_sec = uInt(entry.time.time().second());
        // Made by a Unix host (3) when it carries permission bits.
        const uLong madeBy = entry.mode ? (3u << 8) | 20u : 0u;
        info.external_fa = uLong(entry.mode) << 16;
        ok = ok
            && zipOpenNewFileInZip4_64(zip, entry.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                   entry.method, entry.method ? Z_DEFAULT_COMPRESSION : 0, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                   Z_DEFAULT_STRATEGY, nullptr, 0, madeBy, 0, 0)
                == ZIP_OK
            && (entry.content.isEmpty()
                || zipWriteInFileInZip(zip, entry.content.constData(), unsigned(entry.content.size())) == ZIP_OK)
            && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// The archive's bytes with the first entry's uncompressed size, in its
// local header and in its central directory record, made size: a size
// field that lies. Empty when the archive has no such records.
inline QByteArray WithNamedSize(QByteArray bytes, quint32 size)
{
    const auto setSize = [&bytes, size](const QByteArray& signature, int offset) {
        const int at = bytes.indexOf(signature);
        if (at < 0 || at + offset + 4 > bytes.size())
            return false;
        for (int i = 0; i < 4; ++i)
            bytes[at + offset + i] = char((size >> (8 * i)) & 0xffu);
        return true;
    };
    if (!setSize(QByteArray("PK\x03\x04", 4), 22) || !setSize(QByteArray("PK\x01\x02", 4), 24))
        return {};
    return bytes;
}

} // namespace TestSupport
