#pragma once

#include "VenueVault/VenueVault/Data/JxFile.h"
#include "VenueVault/VenueVault/Data/Picture.h"
#include "VenueVault/VenueVault/Data/Venue.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QUrl>
#include <QVector>

#include <functional>
#include <vector>

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
class CountryCodeTranslator;

// Reads the venue server's JSON:API documents into records. Pure: the
// downloads of pictures and project files go through the fetch function,
// so the readers work on canned documents as well as on the server's.
namespace VenueDocumentReader
{
// Downloads url (already resolved and checked); an image download keeps
// only an answer of an image type. Empty when nothing usable came.
using Fetch = std::function<QByteArray(const QUrl& url, bool image)>;

// The venues of a search answer, in the reverse order of its "data"; a
// venue whose "entity_id" is no positive Number is left out.
QVector<Venue> ReadVenues(const QJsonObject& document, const CountryCodeTranslator& countries);

// The venues of a paged search, page by page as ReadVenues gives them. A
// venue whose id came on an earlier page, or earlier on its own page in the
// order of "data", is left out. Joined, the pages come last first, each in
// the order ReadVenues gave. Each entry is moved a bounded number of times:
// a search may bring hundreds of thousands of venues.
template <typename Entry>
class PagedEntries
{
public:
    void AddPage(QVector<Entry> read)
    {
        // ReadVenues gives a page last first; the first of an id in the
        // page's own order counts.
        std::vector<bool> fresh(size_t(read.size()), false);
        m_ids.reserve(m_ids.size() + read.size());
        int kept = 0;
        for (int i = read.size() - 1; i >= 0; --i)
        {
            if (!m_ids.contains(read.at(i).GetId()))
            {
                m_ids.insert(read.at(i).GetId());
                fresh[size_t(i)] = true;
                ++kept;
            }
        }
        QVector<Entry> page;
        page.reserve(kept);
        for (int i = 0; i < read.size(); ++i)
        {
            if (fresh[size_t(i)])
                page.append(std::move(read[i]));
        }
        m_count += kept;
        m_pages.push_back(std::move(page));
    }

    QVector<Entry> Joined()
    {
        QVector<Entry> joined;
        joined.reserve(m_count);
        for (auto page = m_pages.rbegin(); page != m_pages.rend(); ++page)
        {
            for (Entry& entry : *page)
                joined.append(std::move(entry));
        }
        m_pages.clear();
        m_count = 0;
        return joined;
    }

private:
    QSet<qint64> m_ids;
    std::vector<QVector<Entry>> m_pages;
    int m_count = 0;
};

// The pictures and project files of the "included" array of a venue's
// document, one record per "file" resource, with the bytes fetch gives
// for the file's address on the server.
QVector<Picture> ReadPictures(const QJsonArray& included, qint64 venueId, const QUrl& server, const Fetch& fetch);
QVector<JxFile> ReadJxFiles(const QJsonArray& included, qint64 venueId, const QUrl& server, const Fetch& fetch);

// What WithReadableValues replaced.
struct Replacements
{
    // Numbers beyond what a double holds.
    int numbers = 0;
    // Strings that are no well-formed UTF-8.
    int texts = 0;
};

// json made readable by the JSON parser, which refuses a whole document for
// one value it cannot read, in one pass: every number that lies beyond what
// a double holds written as null (1e999), every one too small for it as 0
// (1e-999), and every string that is no well-formed UTF-8 as
// UnreadableText(). Numbers inside strings and text that is no number are
// left as they are. An answer that needs nothing replaced is handed back
// as it is, without a copy.
QByteArray WithReadableValues(const QByteArray& json, Replacements* replacements);

// The text that stands for a string the answer held in no readable form (a
// noncharacter, which no text of a venue holds). Text() reads it as empty;
// a venue with such a text is left out.
const QString& UnreadableText();

// A member's string; empty for anything else.
QString Text(const QJsonValue& value);
// A JSON number with a whole value in the signed 32-bit range; 0 else.
// Wider ids are not taken: the document's numbers are doubles, from 2^53
// on two ids read as one.
qint64 Number(const QJsonValue& value);
// "yyyy-MM-dd" and nothing else.
QDate Date(const QString& text);
// ISO 8601 with its zone ("Z" or an offset), at that offset (the instant a
// local time shows); a text without a zone gives no date, as its instant
// is unknown.
QDateTime DateTime(const QString& text);

// An address a document names, resolved against the server: invalid,
// with the reason, unless it stays on the server's scheme, host and port
// and carries no user name.
QUrl ResolveServerUrl(const QUrl& server, const QString& address, QString* reason);
// The file address of a resource's "url", as ResolveServerUrl; the
// backslashes some servers write before its slashes are removed.
QUrl ResolveFileUrl(const QUrl& server, const QString& url, QString* reason);
} // namespace VenueDocumentReader
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
