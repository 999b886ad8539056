// The venue database's records, its country table, its readers of the
// server's documents, on the documents in data/, and its picture decoder.
#include "PictureFixture.h"

#include "VenueVault/VenueVault/Controller/CountryCodeTranslator.h"
#include "VenueVault/VenueVault/Controller/PictureDecoder.h"
#include "VenueVault/VenueVault/Controller/VenueDocumentReader.h"
#include "VenueVault/VenueVault/Data/JxFile.h"
#include "VenueVault/VenueVault/Data/Venue.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvon::Data::VenueDatabase;

namespace
{
QJsonObject Document(const QString& name)
{
    QFile file(QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

const QUrl Server(QStringLiteral("https://venues.example.org"));

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A venue of a search that counts how often it is copied or moved.
struct Counted
{
    Counted() = default;
    explicit Counted(qint64 id) : id(id) {}
    Counted(const Counted& other) : id(other.id) { ++moves; }
    Counted(Counted&& other) noexcept : id(other.id) { ++moves; }
    Counted& operator=(const Counted& other)
    {
        id = other.id;
        ++moves;
        return *this;
    }
    Counted& operator=(Counted&& other) noexcept
    {
        id = other.id;
        ++moves;
        return *this;
    }
    qint64 GetId() const { return id; }
    qint64 id = 0;
    static qint64 moves;
};
qint64 Counted::moves = 0;

QImage Colour(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 200));
    return image;
}
} // namespace

Q_DECLARE_METATYPE(PictureDecoder::Result)

class TestVenueRecords : public QObject
{
    Q_OBJECT

private slots:
    void defaultVenue()
    {
        Venue venue;
        QCOMPARE(venue.GetId(), qint64(-1));
        QCOMPARE(venue.GetEditor(), qint64(-1));
        QVERIFY(venue.GetComplexName().isEmpty() && !venue.GetComplexName().isNull());
        QVERIFY(venue.GetAddress().isEmpty());
        QVERIFY(venue.GetUploadDate().isNull());
        QVERIFY(!venue.GetEditDate().isValid());
        QCOMPARE(venue.GetUploadDateAsString(), QString());
        QCOMPARE(venue.GetEditDateAsString(), QString());
        QCOMPARE(Venue::Size(true), 6);
        QCOMPARE(Venue::Size(false), 11);
        venue.SetCountryCode(QStringLiteral("DE"));
        QCOMPARE(venue.GetCountry(), QString());
    }

    void columnViews_data()
    {
        QTest::addColumn<qint64>("index");
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<QString>("label");
        QTest::newRow("last of the table's columns") << qint64(5) << true << QStringLiteral("Editing date");
        QTest::newRow("past the table's columns") << qint64(6) << true << QString();
        QTest::newRow("last of the full list") << qint64(12) << false << QStringLiteral("Editing date");
        QTest::newRow("load-dock address") << qint64(6) << false << QStringLiteral("Address");
        QTest::newRow("past the full list") << qint64(13) << false << QString();
        QTest::newRow("negative") << qint64(-1) << false << QString();
    }
    void columnViews()
    {
        QFETCH(qint64, index);
        QFETCH(bool, minimized);
        QFETCH(QString, label);
        QCOMPARE(Venue::GetLabelAt(index, minimized), label);
        QCOMPARE(Venue::GetLabelAt(index, minimized).isNull(), label.isNull());
    }

    void minimizedValues()
    {
        Venue venue;
        venue.SetCity(QStringLiteral("Hamburg"));
        venue.SetMinimizedElementCount(true);
        QCOMPARE(venue.GetDataAt(3).toString(), QStringLiteral("Hamburg"));
        QVERIFY(!venue.GetDataAt(6).isValid());
        QVERIFY(!venue.GetDataAt(-1).isValid());
    }

    void numbers_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<qint64>("number");
        QTest::newRow("whole number") << QJsonValue(42) << qint64(42);
        QTest::newRow("the largest of 32 bits") << QJsonValue(2147483647.0) << qint64(2147483647);
        QTest::newRow("the smallest of 32 bits") << QJsonValue(-2147483648.0) << qint64(-2147483648LL);
        QTest::newRow("above the 32-bit range") << QJsonValue(2147483648.0) << qint64(0);
        QTest::newRow("3000000000") << QJsonValue(3000000000.0) << qint64(0);
        QTest::newRow("below the 32-bit range") << QJsonValue(-2147483649.0) << qint64(0);
        QTest::newRow("2^53") << QJsonValue(9007199254740992.0) << qint64(0);
        QTest::newRow("digits as text") << QJsonValue(QStringLiteral("42")) << qint64(0);
        QTest::newRow("fraction") << QJsonValue(42.5) << qint64(0);
        QTest::newRow("beyond what a double holds exactly") << QJsonValue(1e300) << qint64(0);
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << qint64(0);
    }
    void numbers()
    {
        QFETCH(QJsonValue, value);
        QFETCH(qint64, number);
        QCOMPARE(VenueDocumentReader::Number(value), number);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("a day") << QStringLiteral("2019-05-03") << QDate(2019, 5, 3);
        QTest::newRow("a day with a time") << QStringLiteral("2019-05-03T10:00:00+00:00") << QDate();
        QTest::newRow("no day") << QStringLiteral("2019-13-03") << QDate();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(VenueDocumentReader::Date(text), date);
    }

    // The process runs in Europe/Berlin (CMake), which is UTC+2 in May.
    void dateTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("local");
        const QDateTime quarterPast(QDate(2019, 5, 3), QTime(12, 15), Qt::LocalTime);
        QTest::newRow("offset zero") << QStringLiteral("2019-05-03T10:15:00+00:00") << quarterPast;
        QTest::newRow("Z") << QStringLiteral("2019-05-03T10:15:00Z") << quarterPast;
        QTest::newRow("another offset") << QStringLiteral("2019-05-03T12:15:00+02:00") << quarterPast;
        QTest::newRow("west of Greenwich") << QStringLiteral("2019-05-03T05:15:00-05:00") << quarterPast;
        QTest::newRow("no zone") << QStringLiteral("2019-05-03T10:15:00") << QDateTime();
        QTest::newRow("a day only") << QStringLiteral("2019-05-03") << QDateTime();
    }
    void dateTimes()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, local);
        const QDateTime read = VenueDocumentReader::DateTime(text);
        QCOMPARE(read.isValid(), local.isValid());
        if (local.isValid())
        {
            // The instant, at the offset the server wrote; shown, it is
            // local time.
            QCOMPARE(read, local);
            QCOMPARE(read.toLocalTime().time(), QTime(12, 15));
            QCOMPARE(read.offsetFromUtc(), QDateTime::fromString(text, Qt::ISODate).offsetFromUtc());
        }
    }

    void searchAnswer()
    {
        CountryCodeTranslator countries;
        const QVector<Venue> venues =
            VenueDocumentReader::ReadVenues(Document(QStringLiteral("search.json")), countries);
        // Reversed; the venues whose id is text or 0 are left out.
        QCOMPARE(venues.size(), 3);
        QCOMPARE(venues.at(0).GetComplexName(), QStringLiteral("Salle Pleyel"));
        QCOMPARE(venues.at(1).GetComplexName(), QStringLiteral("Theatre Royal"));
        QCOMPARE(venues.at(2).GetComplexName(), QStringLiteral("Arena Nord"));
        QCOMPARE(venues.at(1).GetId(), qint64(2147483647));

        const Venue& arena = venues.at(2);
        QCOMPARE(arena.GetId(), qint64(11));
        // The first included resource of type "user" with the id, not "User".
        QCOMPARE(arena.GetEditor(), qint64(42));
        QCOMPARE(arena.GetVenueRoomName(), QStringLiteral("Main hall"));
        QCOMPARE(arena.GetAddress().street(), QStringLiteral("Hafenstrasse 1"));
        QCOMPARE(arena.GetAddress().postalCode(), QStringLiteral("20457"));
        QCOMPARE(arena.GetCity(), QStringLiteral("Hamburg"));
        QCOMPARE(arena.GetAddress().countryCode(), QStringLiteral("DE"));
        QCOMPARE(arena.GetCountry(), QStringLiteral("Germany"));
        QCOMPARE(arena.GetLocationComment(), QStringLiteral("Arrive before 9am."));
        QCOMPARE(arena.GetLoadDockStreetAddress(), QStringLiteral("Hafenstrasse 3"));
        QCOMPARE(arena.GetLoadDockComment(), QStringLiteral("Freight elevator only."));
        QCOMPARE(arena.GetClearingOfHouseGrid(), QStringLiteral("18.5"));
        QCOMPARE(arena.GetRiggingComment(), QStringLiteral("All points have to be bridled."));
        QCOMPARE(arena.GetUploadDate(), QDate(2019, 5, 3));
        QCOMPARE(arena.GetEditDate(), QDateTime(QDate(2019, 5, 3), QTime(12, 15), Qt::LocalTime));

        const Venue& theatre = venues.at(1);
        QCOMPARE(theatre.GetEditor(), qint64(0));
        QCOMPARE(theatre.GetAddress().postalCode(), QString());
        QCOMPARE(theatre.GetEditDate(), QDateTime(QDate(2020, 1, 16), QTime(9, 0), Qt::LocalTime));

        const Venue& pleyel = venues.at(0);
        QCOMPARE(pleyel.GetAddress().countryCode(), QStringLiteral("fr"));
        // Read as its code in capitals.
        QCOMPARE(pleyel.GetCountry(), QStringLiteral("France"));
        QVERIFY(pleyel.GetUploadDate().isNull());
        QCOMPARE(pleyel.GetEditDate(), QDateTime(QDate(2021, 2, 1), QTime(11, 0), Qt::LocalTime));
    }

    // A page of venues without an id is told in one line with their count,
    // not in a line a venue (a million of them wrote 132 MB of log).
    void venuesLeftOutAreToldOnceWithTheirCount()
    {
        constexpr int LeftOut = 5000;
        QByteArray json = R"({"data": [{"attributes": {"entity_id": 7}})";
        for (int i = 0; i < LeftOut; ++i)
            json += R"(, {"attributes": {"title": "no id"}})";
        json += "]}";
        static QStringList told;
        told.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { told.append(message); });
        CountryCodeTranslator countries;
        const QVector<Venue> venues =
            VenueDocumentReader::ReadVenues(QJsonDocument::fromJson(json).object(), countries);
        qInstallMessageHandler(previous);
        QCOMPARE(venues.size(), 1);
        QCOMPARE(told, QStringList({QStringLiteral("Left out %1 venues without a valid \"entity_id\"").arg(LeftOut)}));
    }

    // A search of hundreds of thousands of venues over many pages moves
    // each venue a few times, whatever the count: a list that grows at its
    // front moves every venue read before for each new one.
    void pagedVenuesAreMovedAFewTimesEach_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("perPage");
        QTest::newRow("one page of 300 000") << 1 << 300000;
        QTest::newRow("300 pages of 1 000") << 300 << 1000;
    }
    void pagedVenuesAreMovedAFewTimesEach()
    {
        QFETCH(int, pages);
        QFETCH(int, perPage);
        VenueDocumentReader::PagedEntries<Counted> list;
        qint64 moves = 0;
        for (int page = 0; page < pages; ++page)
        {
            // As ReadVenues gives a page: last first. Every page repeats the
            // first venue of the list, listed once.
            QVector<Counted> read;
            read.reserve(perPage + 1);
            for (int i = perPage - 1; i >= 0; --i)
                read.append(Counted(qint64(page) * perPage + i + 1));
            read.append(Counted(1));
            Counted::moves = 0;
            list.AddPage(std::move(read));
            moves += Counted::moves;
        }
        Counted::moves = 0;
        const QVector<Counted> joined = list.Joined();
        moves += Counted::moves;
        const qint64 venues = qint64(pages) * perPage;
        QCOMPARE(joined.size(), int(venues));
        QVERIFY2(moves <= 3 * venues, qPrintable(QString::number(moves)));
        // The last page first, each page last first; the first venue is the
        // first page's and ends the list.
        QCOMPARE(joined.first().id, venues);
        QCOMPARE(joined.last().id, qint64(1));
        for (int i = 1; i < joined.size(); ++i)
            QCOMPARE(joined.at(i).id, joined.at(i - 1).id - 1);
    }

    void searchAnswerWithoutVenues_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("empty object") << QByteArray("{}");
        QTest::newRow("no JSON") << QByteArray("<html></html>");
        QTest::newRow("data not an array") << QByteArray(R"({"data": {"entity_id": 1}})");
        // Read as doubles, 2^53 + 1 would be 2^53: another venue's id.
        QTest::newRow("ids 2^53 and 2^53 + 1")
            << QByteArray(R"({"data": [{"attributes": {"entity_id": 9007199254740992}},)"
                          R"( {"attributes": {"entity_id": 9007199254740993}}]})");
        QTest::newRow("empty data with users")
            << QByteArray(R"({"data": [], "included": [{"type": "user", "id": "u", "attributes": {"entity_id": 1}}]})");
    }
    void searchAnswerWithoutVenues()
    {
        QFETCH(QByteArray, json);
        CountryCodeTranslator countries;
        QVERIFY(VenueDocumentReader::ReadVenues(QJsonDocument::fromJson(json).object(), countries).isEmpty());
    }

    void pictureWalk()
    {
        QStringList fetched;
        const VenueDocumentReader::Fetch fetch = [&fetched](const QUrl& url, bool image) {
            fetched.append(url.toString());
            return image ? url.path().toUtf8() : QByteArray();
        };
        const QJsonArray included =
            Document(QStringLiteral("pictures.json")).value(QStringLiteral("included")).toArray();
        const QVector<Picture> pictures = VenueDocumentReader::ReadPictures(included, 11, Server, fetch);
        // One record per "file" resource: f-1, f-2, f-3, f-5, f-6 ("File" is skipped).
        QCOMPARE(pictures.size(), 5);
        // The file stands before the picture that describes it.
        QCOMPARE(pictures.at(0).GetPictureName(), QStringLiteral("Stage"));
        QCOMPARE(pictures.at(0).GetAlternativeDescription(), QStringLiteral("From the stage"));
        QCOMPARE(pictures.at(0).GetUploadDate(), QStringLiteral("2019-05-03T10:00:00+00:00"));
        QCOMPARE(pictures.at(0).GetId(), qint64(11));
        QCOMPARE(pictures.at(0).GetPictureData(), QByteArray("/files/stage.png"));
        // Two pictures of one file: the later one.
        QCOMPARE(pictures.at(1).GetPictureName(), QStringLiteral("Hall again"));
        QCOMPARE(pictures.at(1).GetAlternativeDescription(), QStringLiteral("New hall"));
        QCOMPARE(pictures.at(1).GetPictureData(), QByteArray("/files/hall.png"));
        // A file nothing describes.
        QCOMPARE(pictures.at(2).GetId(), qint64(-1));
        QCOMPARE(pictures.at(2).GetPictureName(), QString());
        QCOMPARE(pictures.at(2).GetPictureData(), QByteArray("/files/orphan.png"));
        // An address on another server is never asked for.
        QCOMPARE(pictures.at(3).GetPictureData(), QByteArray());
        QCOMPARE(fetched,
            QStringList({QStringLiteral("https://venues.example.org/files/stage.png"),
                QStringLiteral("https://venues.example.org/files/hall.png"),
                QStringLiteral("https://venues.example.org/files/orphan.png"),
                QStringLiteral("https://venues.example.org/files/page.png")}));
    }

    void fileWalk()
    {
        QVector<QPair<QString, bool>> fetched;
        const VenueDocumentReader::Fetch fetch = [&fetched](const QUrl& url, bool image) {
            fetched.append({url.path(), image});
            return url.path().endsWith(QLatin1String("arena.kvjxv")) ? QByteArray("<Trevalo/>") : QByteArray();
        };
        const QJsonArray included = Document(QStringLiteral("files.json")).value(QStringLiteral("included")).toArray();
        const QVector<JxFile> files = VenueDocumentReader::ReadJxFiles(included, 4711, Server, fetch);
        QCOMPARE(files.size(), 2);
        QCOMPARE(files.at(0).GetFileName(), QStringLiteral("Arena Nord.kvjxv"));
        QCOMPARE(files.at(0).GetJxVersion(), QStringLiteral("10.2"));
        QCOMPARE(files.at(0).GetUploadDate(), QStringLiteral("2019-05-03"));
        QCOMPARE(files.at(0).GetId(), qint64(4711));
        QCOMPARE(files.at(0).GetFileData(), QByteArray("<Trevalo/>"));
        QVERIFY(files.at(1).GetFileData().isEmpty());
        QCOMPARE(fetched.size(), 2);
        QVERIFY(!fetched.at(0).second);
    }

    void emptyIncluded()
    {
        int fetches = 0;
        const VenueDocumentReader::Fetch fetch = [&fetches](const QUrl&, bool) {
            ++fetches;
            return QByteArray();
        };
        QVERIFY(VenueDocumentReader::ReadPictures(QJsonArray(), 11, Server, fetch).isEmpty());
        QVERIFY(VenueDocumentReader::ReadJxFiles(QJsonArray(), 11, Server, fetch).isEmpty());
        QCOMPARE(fetches, 0);
    }

    void fileAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("a server path") << QStringLiteral("/files/a.png")
                                       << QStringLiteral("https://venues.example.org/files/a.png");
        QTest::newRow("escaped slashes") << QStringLiteral("\\/files\\/a.png")
                                         << QStringLiteral("https://venues.example.org/files/a.png");
        QTest::newRow("the whole address on the server") << QStringLiteral("https://venues.example.org/files/a.png")
                                                         << QStringLiteral("https://venues.example.org/files/a.png");
        QTest::newRow("a relative path") << QStringLiteral("files/a.png")
                                         << QStringLiteral("https://venues.example.org/files/a.png");
        QTest::newRow("a query stays") << QStringLiteral("/files/a.png?itok=x")
                                       << QStringLiteral("https://venues.example.org/files/a.png?itok=x");
        QTest::newRow("another host") << QStringLiteral("https://elsewhere.example.org/a.png") << QString();
        QTest::newRow("a host without scheme") << QStringLiteral("//elsewhere.example.org/a.png") << QString();
        QTest::newRow("plain http") << QStringLiteral("http://venues.example.org/a.png") << QString();
        QTest::newRow("another port") << QStringLiteral("https://venues.example.org:8443/a.png") << QString();
        QTest::newRow("a user name") << QStringLiteral("https://me:pw@venues.example.org/a.png") << QString();
        QTest::newRow("a local file") << QStringLiteral("file:///etc/passwd") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void fileAddresses()
    {
        QFETCH(QString, url);
        QFETCH(QString, resolved);
        QString reason;
        const QUrl result = VenueDocumentReader::ResolveFileUrl(Server, url, &reason);
        QCOMPARE(result.toString(), resolved);
        QCOMPARE(reason.isEmpty(), !resolved.isEmpty());
    }

    void countryTable()
    {
        CountryCodeTranslator countries;
        const QStringList codes = countries.GetCountryCodeList();
        const QStringList names = countries.GetCountryList();
        QCOMPARE(codes.size(), 245);
        QCOMPARE(names.size(), 245);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 245);
        QCOMPARE(codes.first(), QStringLiteral("AD"));
        QCOMPARE(codes.last(), QStringLiteral("ZW"));
        QCOMPARE(names.mid(0, 3),
            QStringList({QStringLiteral("Afghanistan"), QStringLiteral("Aland Islands"), QStringLiteral("Albania")}));
        QCOMPARE(names.last(), QStringLiteral("Zimbabwe"));
        for (const QString& code : codes)
            QCOMPARE(countries.GetCountryCode(countries.GetCountry(code)), code);
        for (const QString& name : names)
            QCOMPARE(countries.GetCountry(countries.GetCountryCode(name)), name);
    }

    void countryLookups_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fromCode");
        QTest::newRow("DE") << QStringLiteral("DE") << QStringLiteral("Germany") << true;
        QTest::newRow("small letters") << QStringLiteral("de") << QStringLiteral("Germany") << true;
        QTest::newRow("small and capital letters") << QStringLiteral("gB") << QStringLiteral("United Kingdom") << true;
        QTest::newRow("blank around") << QStringLiteral(" fr ") << QStringLiteral("France") << true;
        QTest::newRow("not in the table") << QStringLiteral("UA") << QStringLiteral("unknown") << true;
        QTest::newRow("empty code") << QString() << QStringLiteral("unknown") << true;
        QTest::newRow("BL") << QStringLiteral("BL") << QStringLiteral("Saint Barth\u00e9lemy") << true;
        QTest::newRow("CW") << QStringLiteral("CW") << QStringLiteral("Cura\u00e7ao") << true;
        QTest::newRow("US") << QStringLiteral("US") << QStringLiteral("United States of America (the)") << false;
        QTest::newRow("AN") << QStringLiteral("AN") << QStringLiteral("Netherlands Antilles") << false;
        QTest::newRow("name in small letters") << QStringLiteral("-") << QStringLiteral("germany") << false;
        QTest::newRow("trailing blank") << QStringLiteral("-") << QStringLiteral("Aland Islands ") << false;
        QTest::newRow("no country") << QStringLiteral("-") << QStringLiteral("--") << false;
        QTest::newRow("placeholder left in") << QStringLiteral("-") << QStringLiteral("Cura%1ao") << false;
    }
    void countryLookups()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, fromCode);
        CountryCodeTranslator countries;
        if (fromCode)
            QCOMPARE(countries.GetCountry(code), name);
        else
            QCOMPARE(countries.GetCountryCode(name), code);
    }

    void temporaryCopy()
    {
        QCoreApplication::setApplicationName(QStringLiteral("TrevaloTest"));
        JxFile file;
        QString name = QStringLiteral("Arena Nord.kvjxv");
        QByteArray data("<Trevalo Version=\"10.2\"/>");
        file.SetFileName(name);
        file.SetFileData(data);
        QCOMPARE(file.GetTempPath(), QString());
        QVERIFY(file.CopyToTempFolder());
        const QString first = file.GetTempPath();
        QVERIFY(first.endsWith(QLatin1String("-Arena Nord.kvjxv")));
        QCOMPARE(JxFile::FileNameOfTempPath(first), name);
        QCOMPARE(JxFile::FileNameOfTempPath(QStringLiteral("/tmp/Arena Nord.kvjxv")), name);
        QVERIFY(QFileInfo(first).isAbsolute());
        QFile written(first);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), data);
        QCOMPARE(written.permissions()
                & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
            QFileDevice::Permissions());

        const JxFile copy(file);
        QCOMPARE(JxFile(copy).GetTempPath(), QString());

        QVERIFY(file.CopyToTempFolder());
        QVERIFY(file.GetTempPath() != first);
        QVERIFY(!QFile::exists(first));
        const QString second = file.GetTempPath();
        file.RemoveTempFile();
        QVERIFY(!QFile::exists(second));
    }

    void temporaryCopyOfNothing()
    {
        JxFile file;
        QVERIFY(file.CopyToTempFolder());
        QCOMPARE(QFileInfo(file.GetTempPath()).size(), qint64(0));
    }

    // The file name comes from the venue server: one that names folders is
    // refused, also where a folder of the template's literal name exists
    // (anyone may make one in a shared temporary folder), so that the copy
    // never lands outside the temporary folder.
    void temporaryCopyOnlyInTheTemporaryFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a folder that does not exist") << QStringLiteral("no such folder/a.kvjxv");
        QTest::newRow("up out of the temporary folder") << QStringLiteral("/../../escaped.kvjxv");
        QTest::newRow("a backslash") << QStringLiteral("..\\escaped.kvjxv");
    }
    void temporaryCopyOnlyInTheTemporaryFolder()
    {
        QFETCH(QString, name);
        QCoreApplication::setApplicationName(QStringLiteral("TrevaloTest"));
        QTemporaryDir sandbox;
        QVERIFY(sandbox.isValid());
        const QByteArray previous = qgetenv("TMPDIR");
        QVERIFY(QDir(sandbox.path()).mkpath(QStringLiteral("tmp/TrevaloTest.XXXXXX-")));
        qputenv("TMPDIR", QFile::encodeName(sandbox.filePath(QStringLiteral("tmp"))));
        JxFile file;
        file.SetFileName(name);
        QByteArray data("<Trevalo/>");
        file.SetFileData(data);
        const bool copied = file.CopyToTempFolder();
        qputenv("TMPDIR", previous);
        QVERIFY(!copied);
        QCOMPARE(file.GetTempPath(), QString());
        QDirIterator everything(sandbox.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QVERIFY2(!everything.hasNext(), qPrintable(everything.hasNext() ? everything.next() : QString()));
    }

    // What the picture's structure declares is read before the image
    // library sees a byte: a length past the bytes the file holds, or a
    // decoding past the bound of pixels or bytes, is refused unread.
    void pictureDecoder_data()
    {
        using namespace PictureFixture;
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<PictureDecoder::Result>("result");
        QTest::addColumn<bool>("read");
        // The slider's size unless a row gives another.
        QTest::addColumn<QSize>("fit");
        const QSize slider(800, 240);
        for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT"})
            QTest::addRow("a %s chunk naming 1.9 GB before the image data", type)
                << ZeroPng(1, 1, 8, 2, LyingChunk(type)) << PictureDecoder::Undecodable << false << slider;
        QTest::newRow("a text chunk naming 1.9 GB after the image data")
            << ZeroPng(1, 1, 8, 2, QByteArray(), LyingChunk("tEXt")) << PictureDecoder::Undecodable << false << slider;
        QTest::newRow("the image data naming more than the file holds")
            << (PngSignature() + PngHeader(1, 1, 8, 2) + PngChunk("IDAT", "x", 1000000)) << PictureDecoder::Undecodable
            << false << slider;
        QTest::newRow("a text chunk as long as it says")
            << ZeroPng(2, 2, 8, 2, PngChunk("tEXt", QByteArray("Title\0Hall", 10))) << PictureDecoder::Decoded << true
            << slider;
        // 27 M pixels, within the pixel bound; 8 bytes a pixel decoded and 4
        // for the scaling's 8-bit copy.
        QTest::newRow("16-bit RGBA of 5 200 x 5 200")
            << ZeroPng(5200, 5200, 16, 6) << PictureDecoder::TooLarge << false << slider;
        QTest::newRow("16-bit RGBA of 300 x 200")
            << ZeroPng(300, 200, 16, 6) << PictureDecoder::Decoded << true << slider;
        QTest::newRow("16-bit RGBA of 300 x 200 at its own size")
            << ZeroPng(300, 200, 16, 6) << PictureDecoder::Decoded << true << QSize();
        QTest::newRow("a GIF whose screen names 65 535 x 65 535")
            << Gif(65535, 65535) << PictureDecoder::TooLarge << false << slider;
        QTest::newRow("a GIF of 40 x 30") << Gif(40, 30) << PictureDecoder::Decoded << true << slider;
        QTest::newRow("a GIF of 40 x 30 at its own size") << Gif(40, 30) << PictureDecoder::Decoded << true << QSize();
        // The decoder goes on past a frame's last pixel: a stream longer
        // than the frame's pixels take is work for nothing, refused by its
        // length before the library sees a byte.
        QTest::newRow("a 64 x 64 GIF whose stream fills its table")
            << LongestCodeGif(64, 64, 0) << PictureDecoder::Decoded << true << slider;
        QTest::newRow("a 64 x 64 GIF whose stream repeats its longest code for 64 KB")
            << LongestCodeGif(64, 64, 65536) << PictureDecoder::TooLarge << false << slider;
        const QByteArray jpeg = Encoded(Colour(40, 30), "JPEG");
        QTest::newRow("a JPEG") << jpeg << PictureDecoder::Decoded << true << slider;
        QByteArray progressive;
        {
            QBuffer buffer(&progressive);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "jpeg");
            writer.setProgressiveScanWrite(true);
            writer.write(Colour(1200, 900));
        }
        QTest::newRow("a progressive JPEG") << progressive << PictureDecoder::Decoded << true << slider;
        // Each scan walks every block of its components: the scans are
        // counted from the markers, their number and work bounded before
        // the library sees a byte. 16 x 16 grey takes 6 scans of its own.
        QTest::newRow("a progressive JPEG of 1 000 scans")
            << ProgressiveJpeg(16, 16, true, 994) << PictureDecoder::Decoded << true << slider;
        QTest::newRow("a progressive JPEG of 1 001 scans")
            << ProgressiveJpeg(16, 16, true, 995) << PictureDecoder::TooLarge << false << slider;
        QTest::newRow("a colour progressive JPEG of 2 010 scans")
            << ProgressiveJpeg(400, 300, false, 2000) << PictureDecoder::TooLarge << false << slider;
        // The library keeps every comment, and makes text of it twice over.
        QTest::newRow("a JPEG of 10 comments of 65 000 bytes")
            << JpegWithComments(64, 64, 10, 65000) << PictureDecoder::Decoded << true << slider;
        QTest::newRow("a JPEG of 1 000 comments of 65 000 bytes")
            << JpegWithComments(64, 64, 1000, 65000) << PictureDecoder::TooLarge << false << slider;
        // The library passes over a segment too short for its own length
        // and decodes every scan after it: the count must not stop there.
        for (const char* length : {"\x00\x00", "\x00\x01"})
            QTest::addRow("a segment of length %d after the first scan of 1 001", length[1])
                << WithSegmentAfterFirstScan(
                       ProgressiveJpeg(16, 16, true, 995), QByteArray("\xff\xef", 2) + QByteArray(length, 2))
                << PictureDecoder::Undecodable << false << slider;
        QTest::newRow("a JPEG segment longer than the bytes left")
            << (jpeg.left(2) + QByteArray("\xff\xe1\xff\xf0", 4) + QByteArray(20, 'x')) << PictureDecoder::Undecodable
            << false << slider;
        const QByteArray bmp = Encoded(Colour(40, 30), "BMP");
        QTest::newRow("a BMP") << bmp << PictureDecoder::Decoded << true << slider;
        QByteArray far = bmp;
        far.replace(10, 4, QByteArray("\xff\xff\xff\x7f", 4));
        QTest::newRow("a BMP whose pixels lie past its end") << far << PictureDecoder::Undecodable << false << slider;
        // Sides at the formats' limits: the bound's own products stay in
        // range (under the undefined-behaviour sanitizer as well).
        QTest::newRow("a PNG header of 2^31 - 1 x 2^31 - 1")
            << (PngSignature() + PngHeader(0x7fffffffu, 0x7fffffffu, 16, 6) + PngChunk("IEND", QByteArray()))
            << PictureDecoder::TooLarge << false << slider;
        QByteArray widest = bmp;
        widest.replace(18, 8, QByteArray("\xff\xff\xff\x7f\xff\xff\xff\x7f", 8));
        QTest::newRow("a BMP header of 2^31 - 1 x 2^31 - 1") << widest << PictureDecoder::TooLarge << false << slider;
    }
    void pictureDecoder()
    {
        QFETCH(QByteArray, picture);
        QFETCH(PictureDecoder::Result, result);
        QFETCH(bool, read);
        QFETCH(QSize, fit);
        PictureDecoder::Report report;
        const QImage image = PictureDecoder::Decode(picture, fit, &report);
        QCOMPARE(report.result, result);
        QCOMPARE(report.read, read);
        QCOMPARE(image.isNull(), result != PictureDecoder::Decoded);
        // What it held is within what the header let it take.
        QVERIFY2(report.heldBytes <= report.boundBytes,
            qPrintable(QStringLiteral("%1 > %2").arg(report.heldBytes).arg(report.boundBytes)));
        // Read only within the bound, and refused past it.
        QCOMPARE(report.read, report.boundBytes > 0 && report.boundBytes <= PictureDecoder::MostBytes);
        if (result == PictureDecoder::Decoded)
            QVERIFY(report.heldBytes > 0);
        QVERIFY(report.scans <= PictureDecoder::MostScans || !report.read);
        QVERIFY(report.scanWork <= PictureDecoder::MostScanWork || !report.read);
    }

    // The scans' work is counted from the markers and bounded before the
    // library sees a byte. The count, not the decoding's time, decides: a
    // picture one scan under the bound is handed to the library, one scan
    // over it is refused unread. The library is given no processor time,
    // so the admitted one ends at its first piece and no row turns on the
    // processor's speed. 2 000 x 2 000 grey has 62 500 blocks; its last
    // scan, repeated, costs 4.9 M of work.
    void scanWorkIsBoundedByItsCount_data()
    {
        QTest::addColumn<int>("beyond");
        QTest::addColumn<PictureDecoder::Result>("result");
        QTest::newRow("one scan under the bound") << 0 << PictureDecoder::OverBudget;
        QTest::newRow("one scan over the bound") << 1 << PictureDecoder::TooLarge;
    }
    void scanWorkIsBoundedByItsCount()
    {
        using namespace PictureFixture;
        QFETCH(int, beyond);
        QFETCH(PictureDecoder::Result, result);
        PictureDecoder::SetProcessorBudget(0);
        const auto restore =
            qScopeGuard([]() { PictureDecoder::SetProcessorBudget(PictureDecoder::MostProcessorNanoseconds); });
        const auto workOf = [](int repeats) {
            PictureDecoder::Report report;
            PictureDecoder::Decode(ProgressiveJpeg(2000, 2000, true, repeats), QSize(800, 240), &report);
            return report.scanWork;
        };
        const qint64 own = workOf(0);
        const qint64 scan = workOf(1) - own;
        QVERIFY(own > 0 && scan > 0);
        const int under = int((PictureDecoder::MostScanWork - own) / scan);
        const QByteArray picture = ProgressiveJpeg(2000, 2000, true, under + beyond);
        PictureDecoder::Report report;
        const QImage image = PictureDecoder::Decode(picture, QSize(800, 240), &report);
        QCOMPARE(report.result, result);
        QCOMPARE(report.read, result != PictureDecoder::TooLarge);
        QVERIFY(image.isNull());
        QCOMPARE(report.scanWork, own + scan * (under + beyond));
        QCOMPARE(report.scanWork <= PictureDecoder::MostScanWork, beyond == 0);
        QVERIFY2(report.takenBytes < picture.size() / 4,
            qPrintable(QStringLiteral("%1 of %2").arg(report.takenBytes).arg(picture.size())));
    }

    // A PNG's text inflates to what it likes, before or after the image
    // data: the image library is handed only the chunks that draw the
    // picture (the critical ones and the transparency), and draws it as it
    // would without the others.
    void pngChunksBesideThePictureAreNeverInflated_data()
    {
        using namespace PictureFixture;
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // 25 chunks of 7.9 MB of text each in some 200 KB.
        const qint64 text = 7900000;
        for (const bool international : {false, true})
        {
            const QByteArray chunks = CompressedTextChunk(text, international).repeated(25);
            const char* type = international ? "iTXt" : "zTXt";
            QTest::addRow("25 %s chunks of 7.9 MB before the image data", type) << chunks << QByteArray();
            QTest::addRow("25 %s chunks of 7.9 MB after the image data", type) << QByteArray() << chunks;
        }
        QTest::newRow("text, a time, a colour profile and a gamma")
            << PngChunk("gAMA", Big32(45455))
                + PngChunk("iCCP", QByteArray("p\0\0", 3) + qCompress(QByteArray(100000, 'p')).mid(4))
            << PngChunk("tEXt", QByteArray("Title\0Hall", 10)) + PngChunk("tIME", QByteArray(7, '\1'));
    }
    void pngChunksBesideThePictureAreNeverInflated()
    {
        using namespace PictureFixture;
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        // Grey with transparency: the chunk the library needs besides the
        // critical ones is kept.
        const QByteArray transparent = PngChunk("tRNS", QByteArray(2, '\0'));
        const QByteArray plain = ZeroPng(64, 48, 8, 0, transparent);
        const QByteArray picture = ZeroPng(64, 48, 8, 0, before + transparent, after);
        PictureDecoder::Report plainReport;
        const QImage expected = PictureDecoder::Decode(plain, QSize(), &plainReport);
        QCOMPARE(plainReport.result, PictureDecoder::Decoded);
        QVERIFY(expected.hasAlphaChannel());
        PictureDecoder::Report report;
        const QImage image = PictureDecoder::Decode(picture, QSize(), &report);
        QCOMPARE(report.result, PictureDecoder::Decoded);
        QCOMPARE(image, expected);
        // What the library took of the plain picture, peeks and all.
        QVERIFY2(report.takenBytes <= plainReport.takenBytes,
            qPrintable(QStringLiteral("%1 of %2").arg(report.takenBytes).arg(picture.size())));
    }

    // A picture of a format the decoder does not read is never handed to
    // the image library, and is named as its signature tells it; bytes of
    // no picture format known are no picture (Undecodable).
    void unshownFormatsAreNamed_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("an icon") << QByteArray("\0\0\1\0\1\0\x10\x10\0\0", 10) + QByteArray(40, '\0')
                                 << QByteArray("ICO");
        QTest::newRow("a TIFF, little-endian") << QByteArray("II*\0\x08\0\0\0", 8) << QByteArray("TIFF");
        QTest::newRow("a TIFF, big-endian") << QByteArray("MM\0*\0\0\0\x08", 8) << QByteArray("TIFF");
        QTest::newRow("a WebP") << QByteArray("RIFF\x24\0\0\0WEBPVP8 ", 16) + QByteArray(24, '\0')
                                << QByteArray("WebP");
        QTest::newRow("a drawing") << QByteArray(
            "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\"/>")
                                   << QByteArray("SVG");
        QTest::newRow("an AVIF") << QByteArray("\0\0\0\x1c"
                                               "ftypavif",
                                        12)
                + QByteArray(20, '\0')
                                 << QByteArray("AVIF");
        // A 16 × 16 picture of one plane of eight bits, run-length coded.
        QTest::newRow("a PCX") << QByteArray("\x0a\x05\x01\x08\0\0\0\0\x0f\0\x0f\0", 12) + QByteArray(116, '\0')
                + QByteArray(32, '\xc1')
                               << QByteArray("PCX");
        QTest::newRow("an XBM") << QByteArray("#define dot_width 8\n#define dot_height 1\n"
                                              "static unsigned char dot_bits[] = { 0x18 };\n")
                                << QByteArray("XBM");
        QTest::newRow("a server's error page") << QByteArray("<html><body>404</body></html>") << QByteArray();
        QTest::newRow("nothing") << QByteArray() << QByteArray();
    }
    void unshownFormatsAreNamed()
    {
        QFETCH(QByteArray, picture);
        QFETCH(QByteArray, format);
        int pieces = 0;
        PictureDecoder::SetReadHook([&](qint64) { ++pieces; });
        const auto unhook = qScopeGuard([]() { PictureDecoder::SetReadHook({}); });
        PictureDecoder::Report report;
        QVERIFY(PictureDecoder::Decode(picture, QSize(800, 240), &report).isNull());
        QCOMPARE(report.result, format.isEmpty() ? PictureDecoder::Undecodable : PictureDecoder::Unshown);
        QCOMPARE(report.format, format);
        QVERIFY(!report.read);
        QCOMPARE(pieces, 0);
    }

    // An allocation that fails while a picture is decoded is the picture's
    // refusal, never the program's end. A process of its own is given
    // barely more address space than it holds, then a PNG of 64 MB of image
    // data: the copy of its chunks cannot be made.
    void failedAllocationIsARefusal()
    {
        using namespace PictureFixture;
        constexpr int Data = 64 * 1024 * 1024;
        const QByteArray picture = PngSignature() + PngHeader(64, 64, 8, 0) + PngChunk("IDAT", QByteArray(Data, '\x55'))
            + PngChunk("IEND", QByteArray());
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0)
        {
            // Refused: 0; decoded or refused otherwise: 1; an exception
            // that leaves the decoder: 3.
            QFile statm(QStringLiteral("/proc/self/statm"));
            if (!statm.open(QIODevice::ReadOnly))
                _exit(2);
            const qint64 pages = statm.readAll().split(' ').value(0).toLongLong();
            const rlim_t held = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
            const rlimit limit{held + Data / 2, held + Data / 2};
            if (setrlimit(RLIMIT_AS, &limit) != 0)
                _exit(2);
            try
            {
                PictureDecoder::Report report;
                const QImage image = PictureDecoder::Decode(picture, QSize(800, 240), &report);
                _exit(image.isNull() && report.result == PictureDecoder::TooLarge ? 0 : 1);
            }
            catch (...)
            {
                _exit(3);
            }
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status), qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(status))));
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    // Whatever a picture's counts predict, the image library takes no more
    // than its processor time for it: each format's decoding ends at the
    // first piece it takes past the budget (none, here), and a GIF within
    // every count whose codes stand for thousands of pixels each ends with
    // most of its stream untaken.
    void pictureDecoderKeepsToItsProcessorTime_data()
    {
        using namespace PictureFixture;
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<qint64>("budget");
        QTest::newRow("a PNG") << Encoded(Colour(300, 200), "PNG") << qint64(0);
        QTest::newRow("a JPEG") << Encoded(Colour(300, 200), "JPEG") << qint64(0);
        QTest::newRow("a progressive JPEG") << ProgressiveJpeg(300, 200, false, 0) << qint64(0);
        QTest::newRow("a GIF") << LongestCodeGif(64, 64, 0) << qint64(0);
        QTest::newRow("a BMP") << Encoded(Colour(300, 200), "BMP") << qint64(0);
        // 700 000 codes of 4 091 pixels: about 12 s of the library's time
        // without the budget.
        QTest::newRow("a 2 000 x 2 000 GIF whose stream repeats its longest code for 1 MB")
            << LongestCodeGif(2000, 2000, 1 << 20) << qint64(20000000);
    }
    void pictureDecoderKeepsToItsProcessorTime()
    {
        QFETCH(QByteArray, picture);
        QFETCH(qint64, budget);
        PictureDecoder::SetProcessorBudget(budget);
        const auto restore =
            qScopeGuard([]() { PictureDecoder::SetProcessorBudget(PictureDecoder::MostProcessorNanoseconds); });
        PictureDecoder::Report report;
        const QImage image = PictureDecoder::Decode(picture, QSize(800, 240), &report);
        QCOMPARE(report.result, PictureDecoder::OverBudget);
        QVERIFY(report.read);
        QVERIFY(image.isNull());
        QVERIFY2(report.takenBytes < picture.size() / 4,
            qPrintable(QStringLiteral("%1 of %2").arg(report.takenBytes).arg(picture.size())));
    }

    // A stop asked for while the library reads ends the picture at the next
    // piece it takes, whatever is left of it.
    void pictureDecoderStops_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QSize>("fit");
        QTest::newRow("a progressive JPEG at the slider's size")
            << PictureFixture::ProgressiveJpeg(2000, 2000, true, 150) << QSize(800, 240);
        QTest::newRow("a JPEG of long comments") << PictureFixture::JpegWithComments(64, 64, 20, 60000) << QSize();
        QTest::newRow("a PNG") << Encoded(Colour(3000, 2000), "PNG") << QSize(800, 240);
    }
    void pictureDecoderStops()
    {
        QFETCH(QByteArray, picture);
        QFETCH(QSize, fit);
        std::atomic_bool stop(false);
        int pieces = 0;
        PictureDecoder::SetReadHook([&](qint64) {
            // The format is told from the first piece.
            if (++pieces == 2)
                stop = true;
        });
        const auto unhook = qScopeGuard([]() { PictureDecoder::SetReadHook({}); });
        PictureDecoder::Report report;
        const QImage image = PictureDecoder::Decode(picture, fit, &report, &stop);
        QCOMPARE(report.result, PictureDecoder::Stopped);
        QVERIFY(image.isNull());
        // At most the first two pieces, of at most 4 KiB each (pieces asked for
        // after the stop are refused).
        QVERIFY2(report.takenBytes <= 8192,
            qPrintable(QStringLiteral("%1 of %2").arg(report.takenBytes).arg(picture.size())));
    }
};

QTEST_GUILESS_MAIN(TestVenueRecords)
#include "tst_venuerecords.moc"
