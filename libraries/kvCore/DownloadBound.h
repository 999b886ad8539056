#pragma once

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QVariant>

// The size bound of one download, shared by every download of the program
// (the update index, the release notes and the update file, the venue
// server's answers, pictures and files).
//
// Qt sends downloadProgress only for bytes that arrive: a server that
// announces a gigabyte in its head and then sends nothing would be seen
// only at the transfer's deadline. The announced length is read when the
// head comes (metaDataChanged), and the reply is ended there, before a
// byte of its body; the bytes that arrive are bounded too, for an answer
// that announces no length or less than it sends.
//
// Header-only so that the venue database, which links Qt alone, uses the
// same piece as the program.
namespace DownloadBound
{
// The reply property that marks a download ended for its size.
constexpr const char* TooLargeProperty = "kvDownloadTooLarge";

// Whether Limit ended the reply for its size.
inline bool IsTooLarge(const QNetworkReply* reply)
{
    return reply && reply->property(TooLargeProperty).toBool();
}

// The length the reply's head announces; -1 while there is no head, or
// where it announces none.
inline qint64 AnnouncedLength(const QNetworkReply* reply)
{
    const QVariant header = reply->header(QNetworkRequest::ContentLengthHeader);
    bool ok = false;
    const qint64 length = header.toLongLong(&ok);
    return header.isValid() && ok && length >= 0 ? length : -1;
}

// Ends the reply (abort(), so its finished comes with
// OperationCanceledError) as soon as its head announces more than
// maximumBytes or more than that has arrived; IsTooLarge tells it apart
// from a cancel or a timeout. Set before the event loop runs again after
// the request was sent.
inline void Limit(QNetworkReply* reply, qint64 maximumBytes)
{
    const auto refuse = [reply]() {
        if (IsTooLarge(reply))
            return;
        reply->setProperty(TooLargeProperty, true);
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maximumBytes, refuse]() {
        if (AnnouncedLength(reply) > maximumBytes)
            refuse();
    });
    QObject::connect(
        reply, &QNetworkReply::downloadProgress, reply, [maximumBytes, refuse](qint64 received, qint64 total) {
            if (received > maximumBytes || total > maximumBytes)
                refuse();
        });
}
} // namespace DownloadBound
