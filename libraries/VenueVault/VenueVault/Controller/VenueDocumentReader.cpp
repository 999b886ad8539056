#include "VenueVault/VenueVault/Controller/VenueDocumentReader.h"

#include "VenueVault/VenueVault/Controller/CountryCodeTranslator.h"
#include "VenueVault/VenueVault/Data/VenueDbLogging.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <cmath>

namespace kelvon
{
namespace Data
{
namespace VenueDatabase
{
namespace VenueDocumentReader
{
namespace
{
constexpr double SmallestNumber = -2147483648.0;
constexpr double LargestNumber = 2147483647.0;

QJsonObject Member(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toObject();
}

// relationships, "<relation>", "data" of a resource.
QJsonObject Linkage(const QJsonObject& resource, const char* relation)
{
    return Member(Member(Member(resource, "relationships"), relation), "data");
}

QString Attribute(const QJsonObject& attributes, const char* name)
{
    return Text(attributes.value(QLatin1String(name)));
}

// A venue's text, with unreadable set when the answer held no text that can
// be read there.
QString VenueText(const QJsonObject& attributes, const char* name, bool& unreadable)
{
    const QJsonValue value = attributes.value(QLatin1String(name));
    if (value.isString() && value.toString() == UnreadableText())
    {
        unreadable = true;
        return QString();
    }
    return Text(value);
}

// The walk both lists share: a first pass collects the describing
// resources (describingType) under the id of the file they point to, a
// second gives every "file" resource its record with the bytes of its
// address. Two passes, as a file may stand before what describes it.
template <class Record>
QVector<Record> WalkFiles(const QJsonArray& included, const QString& describingType, const QUrl& server,
    const Fetch& fetch, bool image, const std::function<Record(const QJsonObject&)>& describe,
    const std::function<void(Record&, QByteArray&)>& setData)
{
    QMap<QString, Record> described;
    for (const QJsonValue& element : included)
    {
        const QJsonObject resource = element.toObject();
        if (resource.value(QLatin1String("type")) != QJsonValue(describingType))
            continue;
        described.insert(Text(Linkage(resource, "file").value(QLatin1String("id"))), describe(resource));
    }

    QVector<Record> records;
    for (const QJsonValue& element : included)
    {
        const QJsonObject resource = element.toObject();
        if (resource.value(QLatin1String("type")) != QJsonValue(QStringLiteral("file")))
            continue;
        Record record = described.value(Text(resource.value(QLatin1String("id"))), Record());
        QString reason;
        const QString address = Attribute(Member(resource, "attributes"), "url");
        const QUrl url = ResolveFileUrl(server, address, &reason);
        QByteArray data;
        if (url.isValid())
            data = fetch(url, image);
        else
            qCWarning(
                vdbClient, "Not downloading the file \"%s\": %s", qUtf8Printable(address), qUtf8Printable(reason));
        setData(record, data);
        records.append(record);
    }
    return records;
}
} // namespace

namespace
{
// The length of the well-formed UTF-8 sequence at bytes[at] (no overlong
// form, no surrogate, nothing past U+10FFFF), or 0.
int Utf8SequenceLength(const unsigned char* bytes, int at, int size)
{
    const unsigned char lead = bytes[at];
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef)
    {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    }
    else if (lead >= 0xf0 && lead <= 0xf4)
    {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    }
    else
        return 0;
    if (at + length > size)
        return 0;
    if (bytes[at + 1] < low || bytes[at + 1] > high)
        return 0;
    for (int i = 2; i < length; ++i)
    {
        if (bytes[at + i] < 0x80 || bytes[at + i] > 0xbf)
            return 0;
    }
    return length;
}

// A number of at most this many characters and without an exponent is
// always finite as a double.
constexpr int PlainNumberLength = 300;
} // namespace

const QString& UnreadableText()
{
    static const QString marker(QChar(0xffff));
    return marker;
}

QByteArray WithReadableValues(const QByteArray& json, Replacements* replacements)
{
    // A number as JSON writes one: digits, a fraction and an exponent.
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][-+]?[0-9]+)?$"));
    Replacements counts;
    // Nothing is copied until the first value is replaced: an answer that
    // needs none is handed on as it came.
    QByteArray result;
    bool copying = false;
    int copiedUpTo = 0;
    const int size = json.size();
    const char* bytes = json.constData();
    const auto* unsignedBytes = reinterpret_cast<const unsigned char*>(bytes);
    const auto replace = [&](int from, int to, const char* replacement) {
        if (!copying)
        {
            result.reserve(size);
            copying = true;
        }
        result.append(bytes + copiedUpTo, from - copiedUpTo);
        result.append(replacement);
        copiedUpTo = to;
    };
    int at = 0;
    while (at < size)
    {
        const char c = bytes[at];
        if (c == '"')
        {
            // The string to its closing quote, escapes and all.
            bool wellFormed = true;
            int end = at + 1;
            while (end < size && bytes[end] != '"')
            {
                if (bytes[end] == '\\')
                {
                    end += 2;
                    continue;
                }
                const int length = Utf8SequenceLength(unsignedBytes, end, size);
                wellFormed = wellFormed && length > 0;
                end += qMax(length, 1);
            }
            end = qMin(end + 1, size);
            if (!wellFormed)
            {
                ++counts.texts;
                replace(at, end, "\"\\uffff\"");
            }
            at = end;
            continue;
        }
        if (c != '-' && !(c >= '0' && c <= '9'))
        {
            ++at;
            continue;
        }
        int end = at + 1;
        bool exponent = false;
        while (end < size
            && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == '.' || bytes[end] == 'e' || bytes[end] == 'E'
                || bytes[end] == '+' || bytes[end] == '-'))
        {
            exponent = exponent || bytes[end] == 'e' || bytes[end] == 'E';
            ++end;
        }
        if (exponent || end - at > PlainNumberLength)
        {
            const QByteArray token = QByteArray::fromRawData(bytes + at, end - at);
            bool ok = false;
            const double value = token.toDouble(&ok);
            if ((!ok || !std::isfinite(value)) && number.match(QLatin1String(token)).hasMatch())
            {
                ++counts.numbers;
                const bool tiny = token.contains("e-") || token.contains("E-");
                replace(at, end, tiny ? "0" : "null");
            }
        }
        at = end;
    }
    if (replacements)
        *replacements = counts;
    if (!copying)
        return json;
    result.append(bytes + copiedUpTo, size - copiedUpTo);
    return result;
}

QString Text(const QJsonValue& value)
{
    if (!value.isString())
        return QString(QLatin1String(""));
    const QString text = value.toString();
    return text == UnreadableText() ? QString(QLatin1String("")) : text;
}

qint64 Number(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::floor(number) != number || number < SmallestNumber || number > LargestNumber)
        return 0;
    return qint64(number);
}

QDate Date(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // A venue without one costs no match: a match costs more than the rest
    // of a lean venue's read, hundreds of thousands of them in a search.
    if (text.isEmpty() || !form.match(text).hasMatch())
        return QDate();
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

QDateTime DateTime(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d{1,3})?(Z|[+-]\\d{2}:\\d{2})$"));
    if (text.isEmpty() || !form.match(text).hasMatch())
        return QDateTime();
    // Kept at the offset the server wrote: the instant is the same, and a
    // conversion to local time asks the system for its zone each time (a
    // file status a venue, hundreds of thousands of them in a search).
    // What shows the date converts it.
    const QDateTime instant = QDateTime::fromString(text, Qt::ISODate);
    return instant.isValid() ? instant : QDateTime();
}

QUrl ResolveFileUrl(const QUrl& server, const QString& url, QString* reason)
{
    QString text = url;
    // Some servers write the slashes of a path escaped once more.
    text.remove(QLatin1Char('\\'));
    return ResolveServerUrl(server, text, reason);
}

QUrl ResolveServerUrl(const QUrl& server, const QString& address, QString* reason)
{
    auto refuse = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return QUrl();
    };
    if (!server.isValid() || server.host().isEmpty())
        return refuse(QStringLiteral("no venue server is set"));
    if (address.trimmed().isEmpty())
        return refuse(QStringLiteral("the address is empty"));
    const QUrl relative(address, QUrl::StrictMode);
    if (!relative.isValid())
        return refuse(QStringLiteral("the address is not a URL"));
    const QUrl resolved = server.resolved(relative);
    if (!resolved.userInfo().isEmpty())
        return refuse(QStringLiteral("the address carries a user name"));
    if (resolved.scheme() != server.scheme() || resolved.host().compare(server.host(), Qt::CaseInsensitive) != 0
        || resolved.port(server.scheme() == QLatin1String("https") ? 443 : 80)
            != server.port(server.scheme() == QLatin1String("https") ? 443 : 80))
        return refuse(QStringLiteral("the address leaves the venue server"));
    if (reason)
        reason->clear();
    return resolved;
}

QVector<Venue> ReadVenues(const QJsonObject& document, const CountryCodeTranslator& countries)
{
    QVector<Venue> venues;
    if (document.isEmpty())
        return venues;
    const QJsonArray data = document.value(QLatin1String("data")).toArray();
    const QJsonArray included = document.value(QLatin1String("included")).toArray();
    // The editors by their resource id, looked up once per venue: an answer
    // may list hundreds of thousands of venues and as many users. The first
    // user of an id counts.
    QHash<QString, qint64> editors;
    for (const QJsonValue& element : included)
    {
        const QJsonObject user = element.toObject();
        const QJsonValue resourceId = user.value(QLatin1String("id"));
        if (user.value(QLatin1String("type")) == QJsonValue(QStringLiteral("user")) && resourceId.isString()
            && !editors.contains(resourceId.toString()))
            editors.insert(resourceId.toString(), Number(Member(user, "attributes").value(QLatin1String("entity_id"))));
    }
    venues.reserve(data.size());
    int leftOut = 0;
    int unreadableVenues = 0;
    for (int i = data.size() - 1; i >= 0; --i)
    {
        const QJsonObject resource = data.at(i).toObject();
        const QJsonObject attributes = Member(resource, "attributes");
        const qint64 id = Number(attributes.value(QLatin1String("entity_id")));
        if (id <= 0)
        {
            // Its pictures and files could only be asked for under a wrong
            // id. Told once for the page, not once a venue.
            ++leftOut;
            continue;
        }
        bool unreadable = false;
        Venue venue;
        venue.SetId(id);
        venue.SetComplexName(VenueText(attributes, "title", unreadable));
        venue.SetVenueRoomName(VenueText(attributes, "venue_room_name", unreadable));
        venue.SetGeneralComment(VenueText(attributes, "general_comment", unreadable));
        const QJsonObject address = Member(attributes, "address");
        venue.SetStreetAddress(VenueText(address, "address_line1", unreadable));
        venue.SetPostalCode(VenueText(address, "postal_code", unreadable));
        venue.SetCity(VenueText(address, "locality", unreadable));
        const QString countryCode = VenueText(address, "country_code", unreadable);
        venue.SetCountryCode(countryCode);
        venue.SetCountry(countries.GetCountry(countryCode));
        venue.SetLocationComment(VenueText(attributes, "comment", unreadable));
        venue.SetLoadDockStreetAddress(VenueText(attributes, "loading_dock_street_address", unreadable));
        venue.SetLoadDockComment(VenueText(attributes, "load_in_comments", unreadable));
        venue.SetClearingOfHouseGrid(
            VenueText(attributes, "clearance_of_house_grid_rigging_beams_above_venue_floor", unreadable));
        venue.SetRiggingComment(VenueText(attributes, "rigging_specialties", unreadable));
        venue.SetUploadDate(Date(VenueText(attributes, "created", unreadable)));
        venue.SetEditDate(DateTime(VenueText(attributes, "changed", unreadable)));

        const QJsonValue editorId = Linkage(resource, "editor").value(QLatin1String("id"));
        const auto editor = editors.constFind(Text(editorId));
        if (editor != editors.constEnd())
            venue.SetEditor(editor.value());
        if (unreadable)
        {
            // Shown without the text it holds, the venue would say less
            // than the server has; it is left out, as one without an id.
            ++unreadableVenues;
            continue;
        }
        venues.append(venue);
    }
    if (leftOut > 0)
        qCWarning(vdbClient, "Left out %d venues without a valid \"entity_id\"", leftOut);
    if (unreadableVenues > 0)
        qCWarning(vdbClient, "Left out %d venues with a text that cannot be read", unreadableVenues);
    return venues;
}

QVector<Picture> ReadPictures(const QJsonArray& included, qint64 venueId, const QUrl& server, const Fetch& fetch)
{
    const std::function<Picture(const QJsonObject&)> describe = [venueId](const QJsonObject& resource) {
        const QJsonObject attributes = Member(resource, "attributes");
        QString name = Attribute(attributes, "name");
        QString created = Attribute(attributes, "created");
        QString alt = Text(Member(Linkage(resource, "file"), "meta").value(QLatin1String("alt")));
        Picture picture;
        picture.SetId(venueId);
        picture.SetPictureName(name);
        picture.SetUploadDate(created);
        picture.SetAlternativeDescription(alt);
        return picture;
    };
    const std::function<void(Picture&, QByteArray&)> setData = [](Picture& picture, QByteArray& data) {
        picture.SetPictureData(data);
    };
    return WalkFiles<Picture>(included, QStringLiteral("picture"), server, fetch, /*image=*/true, describe, setData);
}

QVector<JxFile> ReadJxFiles(const QJsonArray& included, qint64 venueId, const QUrl& server, const Fetch& fetch)
{
    const std::function<JxFile(const QJsonObject&)> describe = [venueId](const QJsonObject& resource) {
        const QJsonObject attributes = Member(resource, "attributes");
        QString name = Attribute(attributes, "name");
        QString created = Attribute(attributes, "created");
        QString version = Attribute(attributes, "file_version");
        JxFile file;
        file.SetId(venueId);
        file.SetFileName(name);
        file.SetUploadDate(created);
        file.SetJxVersion(version);
        return file;
    };
    const std::function<void(JxFile&, QByteArray&)> setData = [](JxFile& file, QByteArray& data) {
        file.SetFileData(data);
    };
    return WalkFiles<JxFile>(included, QStringLiteral("trevalo"), server, fetch, /*image=*/false, describe, setData);
}
} // namespace VenueDocumentReader
} // namespace VenueDatabase
} // namespace Data
} // namespace kelvon
