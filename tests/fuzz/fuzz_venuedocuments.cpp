// The venue server's documents as they arrive from the network: whatever
// the bytes, the readers answer, a venue they keep has a positive id, every
// "file" resource gives one record, and nothing is asked for but addresses
// on the venue server itself.
#include "FuzzSupport.h"

#include "VenueVault/VenueVault/Controller/CountryCodeTranslator.h"
#include "VenueVault/VenueVault/Controller/VenueDocumentReader.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace
{
using namespace kelvon::Data::VenueDatabase;

const QUrl Server(QStringLiteral("https://venues.example.org"));

int FileResources(const QJsonArray& included)
{
    int files = 0;
    for (const QJsonValue& element : included)
        files += element.toObject().value(QLatin1String("type")) == QJsonValue(QStringLiteral("file")) ? 1 : 0;
    return files;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSupport::InputScope scope;
    static const CountryCodeTranslator countries;
    const QByteArray json(reinterpret_cast<const char*>(data), int(size));
    const QJsonObject document = QJsonDocument::fromJson(json).object();

    for (const Venue& venue : VenueDocumentReader::ReadVenues(document, countries))
    {
        if (venue.GetId() <= 0)
            __builtin_trap();
    }

    const VenueDocumentReader::Fetch fetch = [](const QUrl& url, bool) {
        if (url.scheme() != Server.scheme() || url.host() != Server.host() || url.port(443) != 443
            || !url.userInfo().isEmpty())
            __builtin_trap();
        return QByteArray("bytes");
    };
    const QJsonArray included = document.value(QLatin1String("included")).toArray();
    const int files = FileResources(included);
    if (VenueDocumentReader::ReadPictures(included, 11, Server, fetch).size() != files
        || VenueDocumentReader::ReadJxFiles(included, 11, Server, fetch).size() != files)
        __builtin_trap();
    return 0;
}
