// The connector against a venue server of the test's own on 127.0.0.1.
#include "LoopbackServer.h"

#include "VenueVault/VenueVault/Controller/ConnectorJsonRest.h"

#include <QFile>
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

    void searchResults_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("venues");
        QTest::newRow("the document") << 200 << DocumentType << Fixture(QStringLiteral("search.json"))
                                      << int(Connector_Interface::FindSucceeded) << 3;
        QTest::newRow("with a character set")
            << 200 << QByteArray("application/vnd.api+json; charset=utf-8") << Fixture(QStringLiteral("search.json"))
            << int(Connector_Interface::FindNoDocument) << 1;
        QTest::newRow("other capitals") << 200 << QByteArray("Application/Vnd.Api+Json")
                                        << Fixture(QStringLiteral("search.json"))
                                        << int(Connector_Interface::FindNoDocument) << 1;
        QTest::newRow("plain JSON") << 200 << QByteArray("application/json") << Fixture(QStringLiteral("search.json"))
                                    << int(Connector_Interface::FindNoDocument) << 1;
        QTest::newRow("no content type") << 200 << QByteArray() << QByteArray("{}")
                                         << int(Connector_Interface::FindNoDocument) << 1;
        QTest::newRow("an error page") << 500 << QByteArray("text/html") << QByteArray("<html/>")
                                       << int(Connector_Interface::FindNoDocument) << 1;
        QTest::newRow("an error document")
            << 404 << DocumentType << QByteArray(R"({"errors": []})") << int(Connector_Interface::FindSucceeded) << 0;
        QTest::newRow("not JSON") << 200 << DocumentType << QByteArray("garbage")
                                  << int(Connector_Interface::FindSucceeded) << 0;
    }
    void searchResults()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(int, result);
        QFETCH(int, venues);
        LoopbackServer server;
        server.SetAnswer(QStringLiteral("/api/venue"), status, contentType, body);
        ConnectorJsonRest connector(nullptr, server.Url());
        QVector<Venue> found = OneVenue();
        QCOMPARE(connector.FindVenueEntries({}, found), result);
        QCOMPARE(found.size(), venues);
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
        QCOMPARE(connector.FindVenueEntries({}, venues), int(Connector_Interface::FindTimedOut));
        QCOMPARE(venues.size(), 1);
        // The next query is not cancelled.
        server.SetSilent(false);
        server.SetAnswer(QStringLiteral("/api/venue"), 200, DocumentType, R"({"data": []})");
        QCOMPARE(connector.FindVenueEntries({}, venues), int(Connector_Interface::FindSucceeded));
    }

    void downloads_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("imageCheck");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a file") << 200 << QByteArray("application/octet-stream") << false << true;
        QTest::newRow("a file as HTML") << 200 << QByteArray("text/html") << false << true;
        QTest::newRow("a file's error page") << 404 << QByteArray("text/html") << false << false;
        QTest::newRow("a file's server error") << 500 << QByteArray("application/octet-stream") << false << false;
        QTest::newRow("a redirect") << 302 << QByteArray("text/html") << false << false;
        QTest::newRow("an image") << 200 << QByteArray("image/png") << true << true;
        QTest::newRow("a page for an image") << 200 << QByteArray("text/html") << true << false;
        QTest::newRow("an image's error") << 404 << QByteArray("image/png") << true << false;
    }
    void downloads()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, imageCheck);
        QFETCH(bool, kept);
        LoopbackServer server;
        server.SetAnswer(QStringLiteral("/files/a"), status, contentType, "the body");
        ConnectorJsonRest connector(nullptr, server.Url());
        const QByteArray data =
            connector.GetBinaryData(server.Url().resolved(QUrl(QStringLiteral("/files/a"))), imageCheck);
        QCOMPARE(data, kept ? QByteArray("the body") : QByteArray());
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
        server.SetAnswer(QStringLiteral("/api/venue"), 200, DocumentType, Fixture(QStringLiteral("pictures.json")));
        server.SetAnswer(QStringLiteral("/files/stage.png"), 200, "image/png", "stage");
        server.SetAnswer(QStringLiteral("/files/hall.png"), 200, "image/jpeg", "hall");
        server.SetAnswer(QStringLiteral("/files/page.png"), 200, "text/html", "<html/>");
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

    void listsOfAnotherAnswer_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no included") << DocumentType << QByteArray(R"({"data": []})");
        QTest::newRow("with a character set")
            << QByteArray("application/vnd.api+json; charset=utf-8") << Fixture(QStringLiteral("pictures.json"));
    }
    void listsOfAnotherAnswer()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        LoopbackServer server;
        server.SetAnswer(QStringLiteral("/api/venue"), 200, contentType, body);
        ConnectorJsonRest connector(nullptr, server.Url());
        QVERIFY(connector.GetPictureEntries(11).isEmpty());
        QCOMPARE(server.targets.size(), 1);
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
