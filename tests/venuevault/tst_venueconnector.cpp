// The connector against a venue server of the test's own on 127.0.0.1.
#include "LoopbackServer.h"

#include "VenueVault/VenueVault/Controller/ConnectorJsonRest.h"
#include "VenueVault/VenueVault/Controller/VenueDocumentReader.h"

#include <QFile>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTimer>
#include <QtTest>

using namespace kelvon::Data::VenueDatabase;

namespace
{
const QByteArray DocumentType("application/vnd.api+json");

QByteArray Fixture(const QString& name)
{
    QFile file(QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The query of a request target, percent-decoded.
QString DecodedQuery(const QString& target)
{
    return QUrl::fromPercentEncoding(QUrl(target).query(QUrl::FullyEncoded).toLatin1());
}

// Whether the connector's last problem holds the text expected, or there
// is none where none is.
bool Says(const ConnectorJsonRest& connector, const QString& expected)
{
    return expected.isEmpty() ? connector.LastProblem().isEmpty() : connector.LastProblem().contains(expected);
}

// The venue 11 of pictures.json: two pictures, a page for a picture, a
// file that is not there and one on another server.
void ServePictures(LoopbackServer& server)
{
    server.SetAnswer(QStringLiteral("/api/venue"), 200, DocumentType, Fixture(QStringLiteral("pictures.json")));
    server.SetAnswer(QStringLiteral("/files/stage.png"), 200, "image/png", "stage");
    server.SetAnswer(QStringLiteral("/files/hall.png"), 200, "image/jpeg", "hall");
    server.SetAnswer(QStringLiteral("/files/page.png"), 200, "text/html", "<html/>");
}

QVector<Venue> OneVenue()
{
    Venue venue;
    venue.SetId(1);
    venue.SetComplexName(QStringLiteral("kept"));
    return {venue};
}
} // namespace

class TestVenueConnector : public QObject
{
    Q_OBJECT

private slots:
    void servers_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << QStringLiteral("https://venues.example.org") << true;
        QTest::newRow("http on loopback") << QStringLiteral("http://127.0.0.1:8080") << true;
        QTest::newRow("http on localhost") << QStringLiteral("http://localhost:8080") << true;
        QTest::newRow("http elsewhere") << QStringLiteral("http://venues.example.org") << false;
        QTest::newRow("none") << QString() << false;
        QTest::newRow("another scheme") << QStringLiteral("ftp://venues.example.org") << false;
        QTest::newRow("with a password") << QStringLiteral("https://me:secret@venues.example.org") << false;
    }
    void servers()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        ConnectorJsonRest connector(nullptr, QUrl(address));
        QCOMPARE(connector.HasServer(), accepted);
        QCOMPARE(connector.ServerProblem().isEmpty(), accepted);
        QVERIFY(!connector.ServerProblem().contains(QLatin1String("secret")));
        QVector<Venue> venues = OneVenue();
        if (!accepted)
        {
            QCOMPARE(connector.FindVenueEntries({}, venues), int(Connector_Interface::FindNoDocument));
            QCOMPARE(venues.size(), 1);
        }
    }

    void searchQuery_data()
    {
        QTest::addColumn<QueryItems>("filters");
        QTest::addColumn<QString>("query");
        QTest::newRow("no filter") << QueryItems() << QStringLiteral("include=editor");
        QTest::newRow("title Arena") << QueryItems({{QStringLiteral("Title"), QStringLiteral("Arena")}})
                                     << QStringLiteral("filter[title][condition][path]=title&filter[title][condition]"
                                                       "[operator]=CONTAINS&filter[title][condition][value]=Arena&"
                                                       "include=editor");
        QTest::newRow("names differing in case")
            << QueryItems(
                   {{QStringLiteral("city"), QStringLiteral("a")}, {QStringLiteral("CITY"), QStringLiteral("B")}})
            << QStringLiteral("filter[city][condition][path]=city&filter[city][condition][operator]=CONTAINS&"
                              "filter[city][condition][value]=a&filter[city][condition][path]=city&filter[city]"
                              "[condition][operator]=CONTAINS&filter[city][condition][value]=B&include=editor");
    }
    void searchQuery()
    {
        QFETCH(QueryItems, filters);
        QFETCH(QString, query);
        LoopbackServer server;
        server.SetAnswer(QStringLiteral("/api/venue"), 200, DocumentType, R"({"data": []})");
        ConnectorJsonRest connector(nullptr, server.Url());
        QVector<Venue> venues = OneVenue();
        QCOMPARE(connector.FindVenueEntries(filters, venues), int(Connector_Interface::FindSucceeded));
        QVERIFY(venues.isEmpty());
        QCOMPARE(server.targets.size(), 1);
        QCOMPARE(QUrl(server.targets.first()).path(), QStringLiteral("/api/venue"));
        QCOMPARE(DecodedQuery(server.targets.first()), query);
    }

    // A blank and a plus sign reach the server as themselves.
    void searchValueEncoding()
    {
        LoopbackServer server;
        server.SetAnswer(QStringLiteral("/api/venue"), 200, DocumentType, "{}");
        ConnectorJsonRest connector(nullptr, server.Url());
        QVector<Venue> venues;
        connector.FindVenueEntries({{QStringLiteral("title"), QStringLiteral("Royal Albert+Hall")}}, venues);
        QCOMPARE(server.targets.size(), 1);
        QVERIFY(server.targets.first().contains(QLatin1String("Royal%20Albert%2BHall")));
        QVERIFY(!server.targets.first().contains(QLatin1Char('+')));
    }

    // Only a successful answer of the JSON:API type holding a list of
    // venues counts; anything else fails, says why and leaves the list.
    void searchResults_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("announced");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("venues");
        QTest::addColumn<QString>("problem");
        // The server sends the body gzip-compressed, whatever was asked.
        QTest::addColumn<bool>("compressed");
        // Header lines the server sends before its own.
        QTest::addColumn<QByteArray>("headers");
        const QByteArray document = Fixture(QStringLiteral("search.json"));
        const int found = Connector_Interface::FindSucceeded;
        const int failed = Connector_Interface::FindNoDocument;
        const QString type = QStringLiteral("content type");
        const QString json = QStringLiteral("not valid JSON");
        QTest::newRow("the document") << 200 << DocumentType << document << qint64(-1) << found << 3 << QString()
                                      << false << QByteArray();
        QTest::newRow("no venue found") << 200 << DocumentType << QByteArray(R"({"data": []})") << qint64(-1) << found
                                        << 0 << QString() << false << QByteArray();
        QTest::newRow("with a character set") << 200 << QByteArray("application/vnd.api+json; charset=utf-8")
                                              << document << qint64(-1) << failed << 1 << type << false << QByteArray();
        QTest::newRow("other capitals") << 200 << QByteArray("Application/Vnd.Api+Json") << document << qint64(-1)
                                        << failed << 1 << type << false << QByteArray();
        QTest::newRow("plain JSON") << 200 << QByteArray("application/json") << document << qint64(-1) << failed << 1
                                    << type << false << QByteArray();
        QTest::newRow("no content type") << 200 << QByteArray() << QByteArray("{}") << qint64(-1) << failed << 1 << type
                                         << false << QByteArray();
        QTest::newRow("an error page") << 500 << QByteArray("text/html") << QByteArray("<html/>") << qint64(-1)
                                       << failed << 1 << QStringLiteral("HTTP status 500") << false << QByteArray();
        QTest::newRow("an error document") << 404 << DocumentType << QByteArray(R"({"errors": []})") << qint64(-1)
                                           << failed << 1 << QStringLiteral("HTTP status 404") << false << QByteArray();
        QTest::newRow("a server error with a document")
            << 500 << DocumentType << QByteArray(R"({"errors": [{"status": "500", "title": "Internal Server Error"}]})")
            << qint64(-1) << failed << 1 << QStringLiteral("HTTP status 500") << false << QByteArray();
        QTest::newRow("a redirect with a list")
            << 302 << DocumentType << QByteArray(R"({"data": []})") << qint64(-1) << failed << 1
            << QStringLiteral("HTTP status 302") << false << QByteArray();
        QTest::newRow("not JSON") << 200 << DocumentType << QByteArray("garbage") << qint64(-1) << failed << 1 << json
                                  << false << QByteArray();
        QTest::newRow("a truncated document") << 200 << DocumentType << document.left(document.size() / 2) << qint64(-1)
                                              << failed << 1 << json << false << QByteArray();
        QTest::newRow("a NaN") << 200 << DocumentType << QByteArray(R"({"data": [{"attributes": {"entity_id": NaN}}]})")
                               << qint64(-1) << failed << 1 << json << false << QByteArray();
        QTest::newRow("nested 200 000 deep")
            << 200 << DocumentType
            << QByteArray(R"({"data": [)") + QByteArray(200000, '[') + QByteArray(200000, ']') + QByteArray("]}")
            << qint64(-1) << failed << 1 << json << false << QByteArray();
        QTest::newRow("no data") << 200 << DocumentType << QByteArray(R"({"meta": {"count": 0}})") << qint64(-1)
                                 << failed << 1 << QStringLiteral("no \"data\"") << false << QByteArray();
        QTest::newRow("an array at the top") << 200 << DocumentType << QByteArray(R"([{"data": []}])") << qint64(-1)
                                             << failed << 1 << QStringLiteral("no \"data\"") << false << QByteArray();
        QTest::newRow("data of another type")
            << 200 << DocumentType << QByteArray(R"({"data": {"type": "venue"}})") << qint64(-1) << failed << 1
            << QStringLiteral("no list of venues") << false << QByteArray();
        QTest::newRow("a body that breaks off")
            << 200 << DocumentType << document.left(300) << qint64(document.size())
            << int(Connector_Interface::FindUnreachable) << 1 << QStringLiteral("broke off") << false << QByteArray();
        QTest::newRow("2 GiB announced") << 200 << DocumentType << QByteArray("{}") << qint64(2) * 1024 * 1024 * 1024
                                         << failed << 1 << QStringLiteral("larger than 32.0 MiB") << false
                                         << QByteArray();
        QTest::newRow("above the bound, not announced")
            << 200 << DocumentType << QByteArray(33 * 1024 * 1024, ' ') + QByteArray(R"({"data": []})")
            << LoopbackServer::NoLength << failed << 1 << QStringLiteral("larger than 32.0 MiB") << false
            << QByteArray();
        QTest::newRow("compressed") << 200 << DocumentType << document << qint64(-1) << failed << 1
                                    << QStringLiteral("compressed (\"gzip\")") << true << QByteArray();
        // A server that sends a head of 1 MiB is read; one that closes the
        // connection before its head is whole was reached all the same:
        // the problem says what it sent, not to check the connection.
        const QByteArray longLine = QByteArray("X-Long: ") + QByteArray(1024 * 1024, 'x') + QByteArray("\r\n");
        QByteArray many;
        for (int header = 0; header < 10000; ++header)
            many += "X-Header-" + QByteArray::number(header) + ": x\r\n";
        QTest::newRow("a header line of 1 MiB")
            << 200 << DocumentType << document << qint64(-1) << found << 3 << QString() << false << longLine;
        const QString closed = QStringLiteral("closed the connection before the head of its answer was whole");
        QTest::newRow("a header line of 1 MiB, then closed") << 200 << DocumentType << document << qint64(-1) << failed
                                                             << 1 << closed << false << QByteArray("!") + longLine;
        QTest::newRow("10 000 headers, then closed") << 200 << DocumentType << document << qint64(-1) << failed << 1
                                                     << closed << false << QByteArray("!") + many;
    }

    void searchResults()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(qint64, announced);
        QFETCH(int, result);
        QFETCH(int, venues);
        QFETCH(QString, problem);
        QFETCH(bool, compressed);
        QFETCH(QByteArray, headers);
        LoopbackServer server;
        server.SetAnswer(QStringLiteral("/api/venue"), status, contentType, body, announced);
        server.SetCompressing(compressed);
        // A leading "!" cuts the answer after the headers.
        server.SetHeadCut(headers.startsWith('!'));
        server.SetExtraHeaders(headers.startsWith('!') ? headers.mid(1) : headers);
        ConnectorJsonRest connector(nullptr, server.Url());
        QVector<Venue> found = OneVenue();
        QCOMPARE(connector.FindVenueEntries({}, found), result);
        QCOMPARE(found.size(), venues);
        QVERIFY2(Says(connector, problem), qPrintable(connector.LastProblem()));
        // Asked uncompressed: a compressed body would be inflated before
        // the bound could see its size.
        QVERIFY(!server.encodings.isEmpty());
        for (const QByteArray& encoding : qAsConst(server.encodings))
            QCOMPARE(encoding, QByteArray("identity"));
    }

    // A paged answer is read to its last page, one request a page, on the
    // venue server only and within the bounds of a search; a list cut at
    // a bound is listed as far as read, and the problem says so. "%SERVER%"
    // stands for the server's address, page n of the pages answers
    // "?page=n" and the first the search.
    void paging_data()
    {
        QTest::addColumn<QList<QByteArray>>("pages");
        QTest::addColumn<int>("pageLimit");
        QTest::addColumn<int>("wholePages");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("venues");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("problem");
        // How the server spoils its answers: 1 the second page compressed,
        // 2 the second page broken off, 3 every page compressed.
        QTest::addColumn<int>("spoiled");
        auto page = [](qint64 first, const char* next) {
            return VenuePage({{first, QStringLiteral("DE")}, {first + 1, QStringLiteral("FR")}},
                next ? QJsonValue(QLatin1String(next)) : QJsonValue());
        };
        const QList<QByteArray> three = {
            page(1, "%SERVER%/api/venue?page=2"), page(3, "%SERVER%/api/venue?page=3"), page(5, nullptr)};
        const int found = Connector_Interface::FindSucceeded;
        const QString elsewhere = QStringLiteral("not on the venue server");
        QTest::newRow("three pages of two") << three << 0 << 0 << found << 6 << 3 << QString() << 0;
        QTest::newRow("a link object") << QList<QByteArray>(
            {VenuePage({{1, QStringLiteral("DE")}, {2, QStringLiteral("FR")}},
                 QJsonObject{{QStringLiteral("href"), QStringLiteral("%SERVER%/api/venue?page=2")}}),
                page(3, nullptr)}) << 0 << 0
                                       << found << 4 << 2 << QString() << 0;
        QTest::newRow("a relative link") << QList<QByteArray>({page(1, "/api/venue?page=2"), page(3, nullptr)}) << 0
                                         << 0 << found << 4 << 2 << QString() << 0;
        QTest::newRow("a link to another host")
            << QList<QByteArray>({page(1, "http://elsewhere.example.org/api/venue?page=2"), page(3, nullptr)}) << 0 << 0
            << found << 2 << 1 << elsewhere << 0;
        QTest::newRow("a link over another scheme")
            << QList<QByteArray>({page(1, "https://127.0.0.1/api/venue?page=2"), page(3, nullptr)}) << 0 << 0 << found
            << 2 << 1 << elsewhere << 0;
        QTest::newRow("a link back to the first page")
            << QList<QByteArray>({page(1, "%SERVER%/api/venue?include=editor")}) << 0 << 0 << found << 2 << 1
            << QString() << 0;
        QTest::newRow("a loop back to the first page under another address")
            << QList<QByteArray>({page(1, "%SERVER%/api/venue?page=2"), page(3, "%SERVER%/api/venue?page=3"),
                   page(1, "%SERVER%/api/venue?page=2")})
            << 0 << 0 << found << 4 << 3 << QString() << 0;
        QTest::newRow("more pages than the bound")
            << three << 2 << 0 << found << 4 << 2 << QStringLiteral("more than 2 pages") << 0;
        QTest::newRow("a later page above the bound")
            << three << 0 << 1 << found << 2 << 2 << QStringLiteral("list is larger than") << 0;
        // A later page that cannot be read keeps the venues of the pages
        // before, as a page above the bound does.
        QTest::newRow("a later page that is no document")
            << QList<QByteArray>({page(1, "%SERVER%/api/venue?page=2"), QByteArray("garbage")}) << 0 << 0 << found << 2
            << 2 << QStringLiteral("not valid JSON (") << 0;
        QTest::newRow("a later page compressed")
            << three << 0 << 0 << found << 2 << 2
            << QStringLiteral("compressed (\"gzip\"), which is not read. Please try again later. Page 2 of the "
                              "venue server's list could not be read; only the venues before it are listed.")
            << 1;
        QTest::newRow("a later page broken off")
            << three << 0 << 0 << found << 2 << 2 << QStringLiteral("broke off its answer") << 2;
        QTest::newRow("a first page compressed fails")
            << QList<QByteArray>({page(1, nullptr)}) << 0 << 0 << int(Connector_Interface::FindNoDocument) << 1 << 1
            << QStringLiteral("compressed") << 3;
    }
    void paging()
    {
        QFETCH(QList<QByteArray>, pages);
        QFETCH(int, pageLimit);
        QFETCH(int, wholePages);
        QFETCH(int, result);
        QFETCH(int, venues);
        QFETCH(int, requests);
        QFETCH(QString, problem);
        QFETCH(int, spoiled);
        LoopbackServer server;
        if (spoiled == 1)
            server.SetCompressingForQuery(QStringLiteral("page=2"));
        if (spoiled == 3)
            server.SetCompressing(true);
        qint64 bytes = 0;
        for (int index = 0; index < pages.size(); ++index)
        {
            const QByteArray body = QByteArray(pages.at(index)).replace("%SERVER%", server.Url().toEncoded());
            if (index < wholePages)
                bytes += body.size();
            if (index == 0)
                server.SetAnswer(QStringLiteral("/api/venue"), 200, DocumentType, body);
            else
                server.SetAnswerForQuery(QStringLiteral("page=%1").arg(index + 1), 200, DocumentType, body,
                    spoiled == 2 && index == 1 ? body.size() + 100 : -1);
        }
        ConnectorJsonRest connector(nullptr, server.Url());
        ConnectorJsonRest::Limits limits;
        if (pageLimit > 0)
            limits.pages = pageLimit;
        if (wholePages > 0)
            limits.documentBytes = bytes + 1;
        connector.SetLimits(limits);
        QVector<Venue> found = OneVenue();
        QCOMPARE(connector.FindVenueEntries({}, found), result);
        QCOMPARE(found.size(), venues);
        QCOMPARE(server.targets.size(), requests);
        QVERIFY2(Says(connector, problem), qPrintable(connector.LastProblem()));
        if (result == Connector_Interface::FindSucceeded && venues > 1)
        {
            // The pages in reverse, as one document is read.
            QCOMPARE(found.first().GetId(), qint64(venues));
            QCOMPARE(found.last().GetId(), qint64(1));
        }
    }

    void silentServer()
    {
        LoopbackServer server;
        server.SetSilent(true);
        ConnectorJsonRest connector(nullptr, server.Url());
        connector.SetTimeout(100);
        QVector<Venue> venues = OneVenue();
        QCOMPARE(connector.FindVenueEntries({}, venues), int(Connector_Interface::FindTimedOut));
        QCOMPARE(venues.size(), 1);
        QCOMPARE(venues.first().GetComplexName(), QStringLiteral("kept"));
        QVERIFY2(connector.LastProblem().contains(QLatin1String("did not answer within 0.1 s")),
            qPrintable(connector.LastProblem()));
    }

    // A cancel ends the wait as the time limit would, long before it.
    void cancelledWait()
    {
        LoopbackServer server;
        server.SetSilent(true);
        ConnectorJsonRest connector(nullptr, server.Url());
        connector.SetUserInputDuringWait(true);
        QTimer::singleShot(0, &connector, [&connector, &server] {
            // Once the request is on its way.
            if (server.targets.isEmpty())
                QTRY_VERIFY_WITH_TIMEOUT(!server.targets.isEmpty(), 10000);
            connector.CancelWait();
        });
        QVector<Venue> venues = OneVenue();
        QCOMPARE(connector.FindVenueEntries({}, venues), int(Connector_Interface::FindCancelled));
        QCOMPARE(venues.size(), 1);
        QCOMPARE(connector.LastProblem(), QString());
        // The next query is not cancelled.
        server.SetSilent(false);
        server.SetAnswer(QStringLiteral("/api/venue"), 200, DocumentType, R"({"data": []})");
        QCOMPARE(connector.FindVenueEntries({}, venues), int(Connector_Interface::FindSucceeded));
    }

    // A search that runs inside the wait of another (in a window that
    // opened meanwhile) ends on its own reply: the outer answer, in before
    // the inner wait outlasted the outer's time limit, counts, and the
    // inner one's problem is not the outer's.
    void nestedSearchKeepsTheOuterAnswer()
    {
        LoopbackServer server;
        server.SetAnswer(QStringLiteral("/api/venue"), 200, DocumentType, Fixture(QStringLiteral("search.json")));
        server.SetSilentForQuery(QStringLiteral("inner"));
        ConnectorJsonRest connector(nullptr, server.Url());
        connector.SetTimeout(1000);
        auto* network = connector.findChild<QNetworkAccessManager*>();
        QVERIFY(network);
        bool started = false;
        int inner = -1;
        QString innerProblem;
        // Once the outer answer is in, so that the inner wait ends after
        // the outer deadline.
        connect(network, &QNetworkAccessManager::finished, &connector, [&] {
            if (started)
                return;
            started = true;
            QVector<Venue> venues;
            inner = connector.FindVenueEntries({{QStringLiteral("title"), QStringLiteral("inner")}}, venues);
            innerProblem = connector.LastProblem();
        });
        QVector<Venue> venues;
        QCOMPARE(connector.FindVenueEntries({}, venues), int(Connector_Interface::FindSucceeded));
        QCOMPARE(venues.size(), 3);
        QCOMPARE(inner, int(Connector_Interface::FindTimedOut));
        QVERIFY2(innerProblem.contains(QLatin1String("did not answer")), qPrintable(innerProblem));
        QCOMPARE(connector.LastProblem(), QString());
    }

    // A Cancel after a search nested in the wait ended still ends the
    // outer wait.
    void cancelAfterANestedSearch()
    {
        LoopbackServer server;
        server.SetAnswer(QStringLiteral("/api/venue"), 200, DocumentType, R"({"data": []})");
        server.SetSilentForQuery(QStringLiteral("outer"));
        ConnectorJsonRest connector(nullptr, server.Url());
        connector.SetTimeout(3000);
        connector.SetUserInputDuringWait(true);
        int inner = -1;
        QTimer::singleShot(0, &connector, [&] {
            if (server.targets.isEmpty())
                QTRY_VERIFY_WITH_TIMEOUT(!server.targets.isEmpty(), 10000);
            QVector<Venue> venues;
            inner = connector.FindVenueEntries({}, venues);
            connector.CancelWait();
        });
        QVector<Venue> venues = OneVenue();
        QCOMPARE(connector.FindVenueEntries({{QStringLiteral("title"), QStringLiteral("outer")}}, venues),
            int(Connector_Interface::FindCancelled));
        QCOMPARE(inner, int(Connector_Interface::FindSucceeded));
        QCOMPARE(venues.size(), 1);
    }

    void downloads_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("imageCheck");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("compressed");
        QTest::newRow("a file") << 200 << QByteArray("application/octet-stream") << false << true << false;
        QTest::newRow("a file as HTML") << 200 << QByteArray("text/html") << false << true << false;
        QTest::newRow("a file's error page") << 404 << QByteArray("text/html") << false << false << false;
        QTest::newRow("a file's server error")
            << 500 << QByteArray("application/octet-stream") << false << false << false;
        QTest::newRow("a redirect") << 302 << QByteArray("text/html") << false << false << false;
        QTest::newRow("an image") << 200 << QByteArray("image/png") << true << true << false;
        QTest::newRow("a page for an image") << 200 << QByteArray("text/html") << true << false << false;
        QTest::newRow("an image's error") << 404 << QByteArray("image/png") << true << false << false;
        QTest::newRow("a compressed file") << 200 << QByteArray("application/octet-stream") << false << false << true;
        QTest::newRow("a compressed image") << 200 << QByteArray("image/png") << true << false << true;
    }
    void downloads()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, imageCheck);
        QFETCH(bool, kept);
        QFETCH(bool, compressed);
        LoopbackServer server;
        server.SetAnswer(QStringLiteral("/files/a"), status, contentType, "the body");
        server.SetCompressing(compressed);
        ConnectorJsonRest connector(nullptr, server.Url());
        const QByteArray data =
            connector.GetBinaryData(server.Url().resolved(QUrl(QStringLiteral("/files/a"))), imageCheck);
        QCOMPARE(data, kept ? QByteArray("the body") : QByteArray());
        QCOMPARE(server.encodings, QList<QByteArray>({QByteArray("identity")}));
    }

    // A project file whose download is an error page holds nothing, so that
    // nothing of it can reach the importer.
    void projectFiles()
    {
        LoopbackServer server;
        server.SetAnswer(QStringLiteral("/api/venue"), 200, DocumentType, Fixture(QStringLiteral("files.json")));
        server.SetAnswer(QStringLiteral("/files/arena.kvjxv"), 200, "application/octet-stream", "<Trevalo/>");
        ConnectorJsonRest connector(nullptr, server.Url());
        const QVector<JxFile> files = connector.GetJXFileEntries(4711);
        QCOMPARE(files.size(), 2);
        QCOMPARE(files.at(0).GetFileData(), QByteArray("<Trevalo/>"));
        QCOMPARE(files.at(0).GetId(), qint64(4711));
        QVERIFY(files.at(1).GetFileData().isEmpty());
        QCOMPARE(DecodedQuery(server.targets.first()), QStringLiteral("include=trevalo.file&filter[entity_id]=4711"));
        QCOMPARE(server.targets.mid(1),
            QStringList({QStringLiteral("/files/arena.kvjxv"), QStringLiteral("/files/missing.kvjxv")}));
    }

    void pictures()
    {
        LoopbackServer server;
        ServePictures(server);
        ConnectorJsonRest connector(nullptr, server.Url());
        const QVector<Picture> pictures = connector.GetPictureEntries(11);
        QCOMPARE(pictures.size(), 5);
        QCOMPARE(pictures.at(0).GetPictureData(), QByteArray("stage"));
        QCOMPARE(pictures.at(1).GetPictureData(), QByteArray("hall"));
        QVERIFY(pictures.at(2).GetPictureData().isEmpty());
        QVERIFY(pictures.at(4).GetPictureData().isEmpty());
        QCOMPARE(DecodedQuery(server.targets.first()),
            QStringLiteral("include=from_the_auditorium.file,from_the_stage_into_the_auditorium.file,isometric.file,"
                           "stage_left.file,stage_right.file,view_from_the_inside.file,view_from_the_outside.file&"
                           "filter[entity_id]=11"));
        // The picture on another server is never asked for.
        for (const QString& target : qAsConst(server.targets))
            QVERIFY(!target.contains(QLatin1String("elsewhere")));
    }

    void listsOfAVenueWithoutId_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::newRow("0") << qint64(0);
        QTest::newRow("negative") << qint64(-1);
    }
    void listsOfAVenueWithoutId()
    {
        QFETCH(qint64, id);
        LoopbackServer server;
        ConnectorJsonRest connector(nullptr, server.Url());
        QVERIFY(connector.GetPictureEntries(id).isEmpty());
        QVERIFY(connector.GetJXFileEntries(id).isEmpty());
        QVERIFY(server.targets.isEmpty());
    }

    // A venue's lists come only from a successful JSON:API document;
    // anything else lists nothing, downloads nothing and says why.
    void listsOfAnotherAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("announced");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<bool>("compressed");
        const QByteArray pictures = Fixture(QStringLiteral("pictures.json"));
        QTest::newRow("no included") << 200 << DocumentType << QByteArray(R"({"data": []})") << qint64(-1) << QString()
                                     << false;
        QTest::newRow("with a character set") << 200 << QByteArray("application/vnd.api+json; charset=utf-8")
                                              << pictures << qint64(-1) << QStringLiteral("content type") << false;
        QTest::newRow("a server error with the document")
            << 500 << DocumentType << pictures << qint64(-1) << QStringLiteral("HTTP status 500") << false;
        QTest::newRow("not JSON") << 200 << DocumentType << QByteArray("garbage") << qint64(-1)
                                  << QStringLiteral("not valid JSON") << false;
        QTest::newRow("no data") << 200 << DocumentType << QByteArray(R"({"included": []})") << qint64(-1)
                                 << QStringLiteral("no \"data\"") << false;
        QTest::newRow("included of another type")
            << 200 << DocumentType << QByteArray(R"({"data": [], "included": {"type": "file"}})") << qint64(-1)
            << QStringLiteral("no list of the venue's files") << false;
        QTest::newRow("2 GiB announced") << 200 << DocumentType << QByteArray("{}") << qint64(2) * 1024 * 1024 * 1024
                                         << QStringLiteral("larger than 32.0 MiB") << false;
        QTest::newRow("compressed") << 200 << DocumentType << pictures << qint64(-1)
                                    << QStringLiteral("compressed (\"gzip\")") << true;
    }
    void listsOfAnotherAnswer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(qint64, announced);
        QFETCH(QString, problem);
        QFETCH(bool, compressed);
        LoopbackServer server;
        server.SetAnswer(QStringLiteral("/api/venue"), status, contentType, body, announced);
        server.SetAnswer(QStringLiteral("/files/stage.png"), 200, "image/png", "stage");
        server.SetCompressing(compressed);
        ConnectorJsonRest connector(nullptr, server.Url());
        QVERIFY(connector.GetPictureEntries(11).isEmpty());
        // Qt's network access sends a request again when the server closes
        // before the length it announced (the 2 GiB row); what counts is
        // that no file was asked for.
        QVERIFY(!server.targets.isEmpty());
        for (const QString& target : qAsConst(server.targets))
            QCOMPARE(QUrl(target).path(), QStringLiteral("/api/venue"));
        QVERIFY2(Says(connector, problem), qPrintable(connector.LastProblem()));
        for (const QByteArray& encoding : qAsConst(server.encodings))
            QCOMPARE(encoding, QByteArray("identity"));
    }

    // Every download from the venue server ends when the head of its answer
    // announces more than is read: the server holds the connection open
    // and sends nothing after the head, and the connector's timeout is ten
    // minutes here, so nothing else could end it (a watchdog cancels the
    // wait after a while, so that a wait that does not end fails).
    void announcedOversizeIsRefusedAtTheHead_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("stalls");
        // Asked for after the refused one, where the operation goes on.
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("problem");
        QTest::newRow("the search") << "search"
                                    << "/api/venue" << QString() << "larger than 32.0 MiB";
        QTest::newRow("a venue's list of pictures") << "pictures"
                                                    << "/api/venue" << QString() << "larger than 32.0 MiB";
        // A file refused alone is told, and the list goes on.
        const QString oneFile = QStringLiteral("A file of the venue is larger than 64.0 MiB");
        QTest::newRow("a venue's picture") << "pictures"
                                           << "/files/stage.png"
                                           << "/files/hall.png" << oneFile;
        QTest::newRow("a venue's file") << "files"
                                        << "/files/arena.kvjxv"
                                        << "/files/missing.kvjxv" << oneFile;
    }
    void announcedOversizeIsRefusedAtTheHead()
    {
        QFETCH(QString, operation);
        QFETCH(QString, stalls);
        QFETCH(QString, then);
        QFETCH(QString, problem);
        LoopbackServer server;
        ServePictures(server);
        if (operation == QLatin1String("files"))
            server.SetAnswer(QStringLiteral("/api/venue"), 200, DocumentType, Fixture(QStringLiteral("files.json")));
        server.SetAnswer(
            stalls, 200, stalls.startsWith(QLatin1String("/api")) ? DocumentType : "image/png", "{}", qint64(1) << 30);
        server.SetStalling(true);
        ConnectorJsonRest connector(nullptr, server.Url());
        connector.SetTimeout(10 * 60 * 1000);
        bool watchdog = false;
        QTimer::singleShot(30000, &connector, [&connector, &watchdog] {
            watchdog = true;
            connector.CancelWait();
        });
        QByteArray first;
        if (operation == QLatin1String("search"))
        {
            QVector<Venue> found = OneVenue();
            QCOMPARE(connector.FindVenueEntries({}, found), int(Connector_Interface::FindNoDocument));
        }
        else if (operation == QLatin1String("pictures"))
        {
            const QVector<Picture> found = connector.GetPictureEntries(11);
            first = found.value(0).GetPictureData();
        }
        else
            first = connector.GetJXFileEntries(4711).value(0).GetFileData();
        QVERIFY(!watchdog);
        QCOMPARE(server.stalled, 1);
        QVERIFY(first.isEmpty());
        QVERIFY2(Says(connector, problem), qPrintable(connector.LastProblem()));
        QVERIFY(server.targets.contains(stalls) || QUrl(server.targets.first()).path() == stalls);
        if (!then.isEmpty())
            QVERIFY2(server.targets.contains(then), qPrintable(server.targets.join(QLatin1Char(' '))));
    }

    // A venue's list takes so many files and so many bytes of them, and a
    // file so many bytes; past that nothing is downloaded, and the problem
    // says so.
    void listBounds_data()
    {
        QTest::addColumn<int>("listFiles");
        QTest::addColumn<qint64>("listBytes");
        QTest::addColumn<qint64>("fileBytes");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("downloads");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QString>("problem");
        const ConnectorJsonRest::Limits defaults;
        QTest::newRow("within the bounds") << defaults.listFiles << defaults.listBytes << defaults.fileBytes << 5 << 4
                                           << QByteArray("stage") << QByteArray("hall") << QString();
        QTest::newRow("more files than a list takes")
            << 2 << defaults.listBytes << defaults.fileBytes << 2 << 2 << QByteArray("stage") << QByteArray("hall")
            << QStringLiteral("only the first 2");
        QTest::newRow("more bytes than a list takes")
            << defaults.listFiles << qint64(7) << defaults.fileBytes << 5 << 2 << QByteArray("stage") << QByteArray()
            << QStringLiteral("larger than");
        // "stage" is five bytes, "hall" four.
        QTest::newRow("a file larger than a file may be")
            << defaults.listFiles << defaults.listBytes << qint64(4) << 5 << 4 << QByteArray() << QByteArray("hall")
            << QStringLiteral("A file of the venue is larger than 0.0 MiB, more than one file may be");
    }
    void listBounds()
    {
        QFETCH(int, listFiles);
        QFETCH(qint64, listBytes);
        QFETCH(qint64, fileBytes);
        QFETCH(int, pictures);
        QFETCH(int, downloads);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QString, problem);
        LoopbackServer server;
        ServePictures(server);
        ConnectorJsonRest connector(nullptr, server.Url());
        ConnectorJsonRest::Limits limits;
        limits.listFiles = listFiles;
        limits.listBytes = listBytes;
        limits.fileBytes = fileBytes;
        connector.SetLimits(limits);
        const QVector<Picture> found = connector.GetPictureEntries(11);
        QCOMPARE(found.size(), pictures);
        QCOMPARE(server.targets.size(), 1 + downloads);
        QCOMPARE(found.first().GetPictureData(), first);
        QCOMPARE(found.at(1).GetPictureData(), second);
        QVERIFY2(Says(connector, problem), qPrintable(connector.LastProblem()));
    }

    // A number past what a double holds (1e999) would make the whole answer
    // invalid JSON: it is read as missing, which leaves out the venue whose
    // id it is and no other, and the problem says so.
    void numbersPastADoubleLeaveOutTheirEntryOnly_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<int>("venues");
        QTest::newRow("an id") << QByteArray("\"entity_id\": 13,") << QByteArray("\"entity_id\": 1e999,") << 1;
        QTest::newRow("a negative id") << QByteArray("\"entity_id\": 13,") << QByteArray("\"entity_id\": -1.5E+999,")
                                       << 1;
        QTest::newRow("a postal code") << QByteArray("\"postal_code\": 12345,") << QByteArray("\"postal_code\": 1e999,")
                                       << 0;
        QTest::newRow("a number too small for a double")
            << QByteArray("\"postal_code\": 12345,") << QByteArray("\"postal_code\": 1e-999,") << 0;
    }
    void numbersPastADoubleLeaveOutTheirEntryOnly()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(int, venues);
        const QByteArray search = Fixture(QStringLiteral("search.json"));
        QVERIFY(search.contains(from));
        LoopbackServer server;
        server.SetAnswer(QStringLiteral("/api/venue"), 200, DocumentType, search);
        ConnectorJsonRest connector(nullptr, server.Url());
        QVector<Venue> all;
        QCOMPARE(connector.FindVenueEntries({}, all), int(Connector_Interface::FindSucceeded));
        QVERIFY(!all.isEmpty());

        // The words of a string are text, not numbers.
        server.SetAnswer(QStringLiteral("/api/venue"), 200, DocumentType,
            QByteArray(search).replace(from, to).replace("\"Arena Nord\"", "\"Arena 1e999\""));
        QVector<Venue> found;
        QCOMPARE(connector.FindVenueEntries({}, found), int(Connector_Interface::FindSucceeded));
        QCOMPARE(found.size(), all.size() - venues);
        QVERIFY2(connector.LastProblem().contains(QLatin1String("1 of the numbers in the venue server's answer lay")),
            qPrintable(connector.LastProblem()));
        QVERIFY(std::any_of(found.cbegin(), found.cend(),
            [](const Venue& venue) { return venue.GetComplexName() == QLatin1String("Arena 1e999"); }));
    }

    // A string that is no well-formed UTF-8 would make the whole answer
    // invalid JSON: the venue that holds it is left out and no other, and
    // the problem says so. Well-formed texts of every length stay.
    void unreadableTextsLeaveOutTheirVenueOnly_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<int>("venues");
        QTest::newRow("a stray byte") << QByteArray("\"Arena \xff Nord\"") << 1;
        QTest::newRow("a continuation byte alone") << QByteArray("\"Arena \x80\"") << 1;
        QTest::newRow("an overlong slash") << QByteArray("\"Arena \xc0\xaf\"") << 1;
        QTest::newRow("a surrogate") << QByteArray("\"Arena \xed\xa0\x80\"") << 1;
        QTest::newRow("past U+10FFFF") << QByteArray("\"Arena \xf4\x90\x80\x80\"") << 1;
        QTest::newRow("a sequence cut at its end") << QByteArray("\"Arena \xe2\x82\"") << 1;
        QTest::newRow("well-formed") << QByteArray("\"Z\xc3\xbcrich \xe2\x82\xac \xf0\x9f\x8e\xb5\"") << 0;
    }
    void unreadableTextsLeaveOutTheirVenueOnly()
    {
        QFETCH(QByteArray, title);
        QFETCH(int, venues);
        const QByteArray search = Fixture(QStringLiteral("search.json"));
        LoopbackServer server;
        server.SetAnswer(QStringLiteral("/api/venue"), 200, DocumentType, search);
        ConnectorJsonRest connector(nullptr, server.Url());
        QVector<Venue> all;
        QCOMPARE(connector.FindVenueEntries({}, all), int(Connector_Interface::FindSucceeded));

        server.SetAnswer(
            QStringLiteral("/api/venue"), 200, DocumentType, QByteArray(search).replace("\"Arena Nord\"", title));
        QVector<Venue> found;
        QCOMPARE(connector.FindVenueEntries({}, found), int(Connector_Interface::FindSucceeded));
        QCOMPARE(found.size(), all.size() - venues);
        QCOMPARE(connector.LastProblem().contains(QLatin1String("1 of the texts in the venue server's answer")),
            venues == 1);
        for (const Venue& venue : found)
            QVERIFY(!venue.GetComplexName().contains(QChar(0xffff)));
    }

    // The answer is made readable in one pass before its one parse: an
    // answer that needs nothing replaced is not copied, and one with both
    // kinds is mended in the same pass.
    void readableValuesAreMadeInOnePass()
    {
        using kelvon::Data::VenueDatabase::VenueDocumentReader::Replacements;
        using kelvon::Data::VenueDatabase::VenueDocumentReader::WithReadableValues;
        const QByteArray plain = Fixture(QStringLiteral("search.json"));
        Replacements counts;
        const QByteArray same = WithReadableValues(plain, &counts);
        QCOMPARE(same.constData(), plain.constData());
        QCOMPARE(counts.numbers + counts.texts, 0);
        const QByteArray both =
            WithReadableValues(QByteArray("{\"a\": [1e999, \"x\xff\", 2.5e3, -1E-999, \"1e999\"]}"), &counts);
        QCOMPARE(both, QByteArray("{\"a\": [null, \"\\uffff\", 2.5e3, 0, \"1e999\"]}"));
        QCOMPARE(counts.numbers, 2);
        QCOMPARE(counts.texts, 1);
    }

    void unusedQueries()
    {
        LoopbackServer server;
        ConnectorJsonRest connector(nullptr, server.Url());
        connector.SetServerAddress(QStringLiteral("https://other.example.org"));
        QCOMPARE(connector.GetServerAddress(), QStringLiteral("https://other.example.org"));
        QCOMPARE(connector.property("serverAddress").toString(), QStringLiteral("https://other.example.org"));
        QVERIFY(connector.FindUserEntries({}).isEmpty());
        QVERIFY(connector.GetVenueEntries().isEmpty());
        QVERIFY(connector.GetAllVenueEntries().isEmpty());
        QVERIFY(connector.GetUserEntries().isEmpty());
        QVERIFY(connector.GetAllUserEntries().isEmpty());
        QVERIFY(server.targets.isEmpty());
        QCOMPARE(connector.GetServer(), server.Url());
    }
};

QTEST_GUILESS_MAIN(TestVenueConnector)
#include "tst_venueconnector.moc"
