// The update checker against fixture replies: a network whose replies come
// from a table of addresses, so that no test ever reaches the internet.
// Settings and the download folder lie in a folder of the build.

#include "Application/Controller/AppUpdateManager.h"
#include "Utility/Controller/ApplicationDevelopmentStatusController.h"
#include "Application/Controller/PdfDocuments.h"
#include "Application/Controller/WebUpdate.h"
#include "Utility/Controller/OutsideText.h"

#include "../support/FakeApplication.h"
#include "../support/LoopbackHttpServer.h"
#include "../support/UpdateDocument.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTime>
#include <QTimer>
#include <QtTest>

using WebUpdateNamespace::WebUpdate;

namespace
{
// A finished reply with fixed content, or a network error.
class FixtureReply : public QNetworkReply
{
public:
    // Status, redirect and error are set before the constructor returns, while the signals wait
    // for the event loop. The caller can thus connect to a reply that is complete but has told
    // nothing yet, as with a real network reply.
    FixtureReply(
        const QNetworkRequest& request, const QByteArray& content, bool found, const QUrl& redirect, QObject* parent)
        : QNetworkReply(parent), m_content(content)
    {
        setRequest(request);
        setUrl(request.url());
        // A redirect is only announced through the 302 and its target; the reply does not move on
        // by itself. An address without one brings an empty QUrl here and gets neither attribute.
        if (!redirect.isEmpty())
        {
            setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 302);
            setAttribute(QNetworkRequest::RedirectionTargetAttribute, redirect);
        }
        setOperation(QNetworkAccessManager::GetOperation);
        // QIODevice refuses reads on a device that is not open, so without this the content would
        // not reach a reader through readData().
        open(QIODevice::ReadOnly);
        // setError() stores the error without emitting a signal; a receiver finds it through
        // error() once finished() arrives.
        if (!found)
            setError(QNetworkReply::ContentNotFoundError, QStringLiteral("Not found"));
        // The zero timer fires when control is back in the event loop, after the code that asked
        // has made its connections. With the reply as context the call is dropped if the reply is
        // deleted first, so a check that is cut short gets no late signal.
        QTimer::singleShot(0, this, [this, found]() {
            if (found)
            {
                // Received and total are both the whole size: the content arrives in one step, and
                // a bound checked on progress sees the full length at once.
                emit downloadProgress(m_content.size(), m_content.size());
                emit readyRead();
            }
            // A slot on the two signals above may have called abort(), which finishes the reply
            // itself. The check keeps finished() from being emitted a second time.
            if (!isFinished())
            {
                setFinished(true);
                emit finished();
            }
        });
    }

    // Ends the reply at once: finished() is emitted inside this call, so its slots run before
    // abort() returns. The error is set first so that those slots already read the reply as
    // cancelled. The timer of the constructor then finds the reply finished and stays quiet.
    void abort() override
    {
        setError(QNetworkReply::OperationCanceledError, QStringLiteral("Aborted"));
        m_content.clear();
        if (!isFinished())
        {
            setFinished(true);
            emit finished();
        }
    }
    // The base class adds what QIODevice has already taken into its own buffer. Without that part,
    // bytes buffered by an earlier read or peek would seem to be gone.
    qint64 bytesAvailable() const override { return m_content.size() - m_offset + QIODevice::bytesAvailable(); }
    bool isSequential() const override { return true; }

protected:
    // Hands out the content piece by piece from m_offset. With the 23 bytes of Notes and a maximum
    // of 16, the first call copies 16, the second 7 and the third returns -1.
    qint64 readData(char* data, qint64 maximum) override
    {
        const qint64 count = qMin(maximum, qint64(m_content.size()) - m_offset);
        // On a sequential device 0 would mean that nothing is there for now; -1 tells QIODevice
        // that the data has ended.
        if (count <= 0)
            return -1;
        memcpy(data, m_content.constData() + m_offset, size_t(count));
        m_offset += count;
        return count;
    }

private:
    QByteArray m_content;
    // The only record of how far the content has been read, as a sequential device has no position
    // to seek to. readData() alone moves it.
    qint64 m_offset = 0;
};

// Answers from its table of addresses (a redirect answers with its target,
// as written, and the body of the address, if any); any other address is
// not found.
class FixtureNetwork : public QNetworkAccessManager
{
public:
    // Bodies by address, to be filled before a check starts. The whole address is the key, so one
    // that differs in scheme, host or path is a different entry.
    QMap<QUrl, QByteArray> replies;
    // Targets may be relative: they are passed on unresolved, so that resolving them remains the
    // task of the checker under test.
    QMap<QUrl, QUrl> redirects;
    // Every address asked for, in order, including those answered with not found. Tests compare it
    // to prove what was sent and, just as much, what was not.
    QList<QUrl> requested;
    // The same requests in full, for tests that look at the headers.
    QList<QNetworkRequest> requests;

protected:
    // QNetworkAccessManager sends each of its requests through this method, so overriding it is
    // enough to keep a check off the network. Operation and upload data are ignored: whatever is
    // asked counts as a GET.
    QNetworkReply* createRequest(Operation, const QNetworkRequest& request, QIODevice*) override
    {
        requested.append(request.url());
        requests.append(request);
        const QUrl url = request.url();
        // A redirect alone counts as found, with an empty body; otherwise it would carry an error
        // beside its 302. An address listed with an empty body is found too, so a test that wants
        // "not found" must leave the entry out. The manager is the parent and deletes replies
        // still alive when it goes.
        return new FixtureReply(
            request, replies.value(url), replies.contains(url) || redirects.contains(url), redirects.value(url), this);
    }
};

// Index and notes share a folder, which the relative targets in redirects_data() build on:
// "r1.xml" resolves to an address beside the index.
const QUrl IndexUrl(QStringLiteral("https://updates.example.org/trevalo/Trevalo_V10_WebUpdate.xml"));
const QUrl NotesUrl(QStringLiteral("https://updates.example.org/trevalo/notes.pdf"));
// Starts with the signature of a PDF; the rest is plain text. Its length of 23 bytes matters to
// the mismatch tests, which serve the same length with another letter or a longer text.
const QByteArray Notes("%PDF-1.4\nrelease notes\n");

// The index describes the notes passed here, while the notes served are whatever the test puts
// into its network or server. Giving the two different contents is how a mismatch is made.
QByteArray IndexWithNotes(const QString& version, const QByteArray& notes, const QUrl& url = NotesUrl)
{
    return TestSupport::UpdateDocument(QCoreApplication::applicationName(), version, notes, url.toString());
}

// The update index at "/update.xml" of the server, offering 10.15.0 with
// its release notes at "/notes.pdf".
void ServeOfferWithNotes(TestSupport::LoopbackHttpServer& server)
{
    // The notes' address is an http one on the loopback server, which the checker accepts for that
    // host alone. It depends on the server object, so this index is built for each test instead of
    // being a constant.
    TestSupport::LoopbackHttpServer::Route notes;
    notes.body = Notes;
    server.routes.insert("/notes.pdf", notes);
    TestSupport::LoopbackHttpServer::Route index;
    index.body = IndexWithNotes(QStringLiteral("10.15.0"), Notes, server.Url("/notes.pdf"));
    server.routes.insert("/update.xml", index);
}

// An index without release notes: a check that reads it is done after this single document.
QByteArray Document(const QString& version)
{
    return TestSupport::UpdateDocument(QCoreApplication::applicationName(), version);
}
} // namespace

// The tests share an order that matters: settings are stored before the WebUpdate is built,
// network, version and deadline are set before the check starts, and spies are attached before it
// too, because some checks fail inside the very call that starts them.
class TestWebUpdate : public QObject
{
    Q_OBJECT

private:
    // One instance serves all tests, and the boxes it records pile up. init() does not empty them,
    // so a test that causes boxes clears them at its end; otherwise they would still be there for
    // a later test that compares the lists.
    TestSupport::FakeApplication m_application;

    // The errors of a check the user asks for (of 10.14.1, at the index
    // address of the settings) with that transfer timeout and deadline,
    // once it has finished.
    QStringList ErrorsOfAskedCheck(int timeoutMs, int deadlineMs)
    {
        WebUpdate::SetTransferTimeout(timeoutMs);
        // The transfer timeout is set for the class and would outlast this object, so the guard
        // restores it on each way out, the early return included. The deadline below belongs to
        // the one object and needs no such care.
        const auto restore = qScopeGuard([]() { WebUpdate::SetTransferTimeout(WebUpdate::TransferTimeoutMs); });
        // No fixture network is set here: the request goes through Qt's own network code to a
        // server on the loopback host, which is what gives timeouts and announced lengths a
        // meaning.
        WebUpdate update(&m_application, nullptr);
        update.SetCurrentVersion(QVersionNumber(10, 14, 1));
        update.SetTransferDeadline(deadlineMs);
        QSignalSpy errors(&update, &WebUpdate::webSearchError);
        QSignalSpy finished(&update, &WebUpdate::webSearchFinished);
        update.RequestWebSearchAll();
        // The condition is tested before waiting, so a check that finishes inside
        // RequestWebSearchAll() is seen as well; finished.wait() would wait for a further signal.
        // After 20 seconds the text returned stands in the caller's failed comparison, where an
        // empty list would read as a check without errors.
        if (!QTest::qWaitFor([&finished]() { return finished.size() > 0; }, 20000))
            return {QStringLiteral("(the check did not finish)")};
        QStringList told;
        // A spy keeps the arguments of each emission as a list, the error text being the first.
        // All texts are returned, so a failure that is told twice fails the caller's comparison.
        for (const QList<QVariant>& error : qAsConst(errors))
            told << error.first().toString();
        return told;
    }

    void SetIndexUrl(const QUrl& url)
    {
        // Must run before the check is started. An empty QUrl is stored as an empty text, which
        // gives the case of a check without an address.
        QSettings().setValue(QStringLiteral("WebUpdate/WebSearchUrl"), url.toString());
    }

private slots:
    // Qt Test calls this before each test function and before each row of its data, so no row sees
    // settings, files or a development status left by another.
    void init()
    {
        QSettings().clear();
        // Notes stored by an earlier test would otherwise spoil the proof that refused notes leave
        // no file in this folder.
        QDir(PdfDocuments::DownloadFolder()).removeRecursively();
        // The status lives in a singleton and survives a test; firstSchedule() sets it to Beta.
        // Release is the status under which a missing schedule is asked for.
        ApplicationDevelopmentStatusController::GetInstance().SetApplicationDevelopmentStatus(
            ApplicationDevelopmentStatusController::Release);
    }

    // The error column holds the beginning of the text expected, and an empty one demands that
    // there is no error. Where parsing fails, the version must be empty too, even if the document
    // holds a good one.
    void parseIndex_data()
    {
        const QString app = QCoreApplication::applicationName();
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("error");
        QTest::newRow("a version alone") << Document(QStringLiteral("10.15.0")) << true << "10.15.0"
                                         << "";
        QTest::newRow("a version with release notes")
            << IndexWithNotes(QStringLiteral("10.15.0"), Notes) << true << "10.15.0"
            << "";
        // The application name is compared with its letter case, so the same name in capitals is
        // taken for another program.
        QTest::newRow("the name in other letter case")
            << TestSupport::UpdateDocument(app.toUpper(), QStringLiteral("10.15.0")) << false << ""
            << "Check for updates failed: Update file not suitable for this application.";
        // The format version is compared as text: "1.00" is refused though it equals "1.0" as a
        // number.
        QTest::newRow("format version 1.00")
            << TestSupport::UpdateDocument(app, QStringLiteral("10.15.0"), {}, {}, QStringLiteral("1.00")) << false
            << ""
            << "Check for updates failed: Wrong update file version.";
        // The expected text stops after the colon; the parser's own wording that follows is left
        // open.
        QTest::newRow("an empty body") << QByteArray() << false << ""
                                       << "Check for updates failed:\nUpdate file error: ";
        QTest::newRow("another top element") << QByteArray("<update/>") << false << ""
                                             << "Check for updates failed: Wrong update file.";
        // An index with no applicationLinux section is still a good one. It yields ok with an
        // empty version, so ok alone does not mean that a version is offered.
        QTest::newRow("without the application's section") << TestSupport::UpdateDocument(
            app, QStringLiteral("10.15.0"), {}, {}, QStringLiteral("1.0"), QStringLiteral("applicationMac"))
                                                           << true << ""
                                                           << "";
        // The first section of a name wins: 10.15.0 is read although the second one holds a higher
        // version.
        QTest::newRow("the first of two sections") << QByteArray("<kvWebUpdate application=\"" + app.toUtf8()
            + "\" version=\"1.0\"><section name=\"applicationLinux\">"
              "<version>10.15.0</version></section><section name=\"applicationLinux\"><version>11.0.0</version>"
              "</section></kvWebUpdate>") << true << "10.15.0"
                                                   << "";
        QTest::newRow("a stage archive") << TestSupport::UpdateDocument(app, QStringLiteral("10.15.0"), {}, {},
            QStringLiteral("1.0"), QStringLiteral("applicationLinux"), QByteArray("stage"))
                                         << true << "10.15.0"
                                         << "";
        // One unusable entry fails the whole index: the version, which would read well by itself,
        // is not handed out either.
        QTest::newRow("a stage archive over http")
            << TestSupport::UpdateDocument(app, QStringLiteral("10.15.0"), {}, {}, QStringLiteral("1.0"),
                   QStringLiteral("applicationLinux"), QByteArray("stage"), QStringLiteral("http://example.org/s.zip"))
            << false << ""
            << "Check for updates failed: The update file entry of the update index is incomplete or not safe to load.";
        // The host is not the loopback one, so plain http is refused here while the tests with a
        // local server may use it.
        QTest::newRow("release notes over http") << IndexWithNotes(
            QStringLiteral("10.15.0"), Notes, QUrl(QStringLiteral("http://updates.example.org/n.pdf")))
                                                 << false << ""
                                                 << "Check for updates failed: The release notes entry of the "
                                                    "update index is incomplete or not safe to load.";
        // Address and size are there and the digest is missing. Without it nothing could tell
        // whether the notes that arrive are the ones meant.
        QTest::newRow("release notes without a digest")
            << QByteArray("<kvWebUpdate application=\"" + app.toUtf8()
                   + "\" version=\"1.0\"><section name=\"applicationLinux\"><version>1.0</version><infoUrl>"
                     "https://a.example/n.pdf</infoUrl><infoSize>10</infoSize></section></kvWebUpdate>")
            << false << ""
            << "Check for updates failed: The release notes entry of the update index is incomplete or not safe to "
               "load.";
        // The digest has the 64 hexadecimal digits of a SHA-256 and the address is https, so the
        // size of a million million bytes is what gets the entry refused.
        QTest::newRow("release notes too large")
            << QByteArray("<kvWebUpdate application=\"" + app.toUtf8()
                   + "\" version=\"1.0\"><section name=\"applicationLinux\"><version>1.0</version><infoUrl>"
                     "https://a.example/n.pdf</infoUrl><infoSize>1000000000000</infoSize><infoSha256>"
                     "0000000000000000000000000000000000000000000000000000000000000000</infoSha256></section>"
                     "</kvWebUpdate>")
            << false << ""
            << "Check for updates failed: The release notes entry of the update index is incomplete or not safe to "
               "load.";
    }

    // Within its 64 KiB an index could hold entities that expand to
    // gigabytes: an index declares none, and one that does is refused; the
    // notices it brings are kept to what the offer shows, the cut marked.
    void indexTextsAreBounded_data()
    {
        const QByteArray app = QCoreApplication::applicationName().toUtf8();
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("noticeCut");
        // One entity of 4000 characters. A reference to it takes 3 bytes, so 9000 of them occupy
        // 27,000 bytes and would expand to 36 million characters.
        const QByteArray entity = "<!DOCTYPE kvWebUpdate [<!ENTITY n \"" + QByteArray(4000, 'n') + "\">]>";
        // The notice is put in twice, once for all versions and once in the section, which fills
        // both notice and versionNotice of the parsed index. Sizes in the rows below therefore
        // count double.
        const auto index = [&app](const QByteArray& prolog, const QByteArray& notice) {
            return prolog + "<kvWebUpdate application=\"" + app + "\" version=\"1.0\"><notice>" + notice
                + "</notice><section name=\"applicationLinux\"><version>10.15.0</version><notice>" + notice
                + "</notice></section></kvWebUpdate>";
        };
        // Names the declaration as the reason, so a row that was refused for its size instead
        // would fail.
        const QString refused = QStringLiteral(
            "Check for updates failed:\nUpdate file error: Its document type declaration holds <!ENTITY ...>");
        // Three references would expand to a mere 12,000 characters. The row shows that the
        // declaration itself is refused, whatever it would grow to.
        QTest::newRow("notices of a few references to an entity")
            << index(entity, QByteArray("&n;").repeated(3)) << refused << false;
        // Two notices of 27,000 bytes and the declaration stay below 65,536 bytes, so the size
        // bound does not hide what this row is about.
        QTest::newRow("notices of references to an entity past the bound")
            << index(entity, QByteArray("&n;").repeated(9000)) << refused << false;
        // Twice 70,000 bytes, well over the bound and without any entity.
        QTest::newRow("a document larger than the bound")
            << index(QByteArray(), QByteArray(70000, 'l'))
            << QStringLiteral("Check for updates failed:\nUpdate file error: The document holds more than 65536")
            << false;
        // Twice 30,000 bytes plus the tags fit into the 65,536: the document is accepted and only
        // its notices are shortened.
        QTest::newRow("notices longer than the offer shows")
            << index(QByteArray(), QByteArray(30000, 'l')) << QString() << true;
    }

    void indexTextsAreBounded()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, error);
        QFETCH(bool, noticeCut);
        const WebUpdate::Index index = WebUpdate::ParseIndex(xml, QCoreApplication::applicationName());
        QVERIFY2(error.isEmpty() ? index.error.isEmpty() : index.error.startsWith(error), qPrintable(index.error));
        QCOMPARE(index.ok, error.isEmpty());
        // Refused documents pass through here as well: their notices must also be within the
        // length and carry no cut mark.
        for (const QString& notice : {index.notice, index.versionNotice})
        {
            // The mark is part of the text measured, so a shortened notice must leave room for it
            // within the maximum.
            QVERIFY(notice.size() <= OutsideText::MaximumCommentLength);
            QCOMPARE(notice.endsWith(OutsideText::CutMark()), noticeCut);
        }
    }

    void parseIndex()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, ok);
        QFETCH(QString, version);
        QFETCH(QString, error);
        const WebUpdate::Index index = WebUpdate::ParseIndex(xml, QCoreApplication::applicationName());
        QCOMPARE(index.ok, ok);
        QCOMPARE(index.versionText, version);
        QVERIFY2(error.isEmpty() ? index.error.isEmpty() : index.error.startsWith(error), qPrintable(index.error));
        // Ties the two results together: an error text is present exactly when ok is false, so a
        // caller may go by either.
        QCOMPARE(index.error.isEmpty(), ok);
        // The entry is looked for in the raw XML, which saves the other rows a set of empty
        // columns. The expected size of 5 is the length of "stage", the content the row's document
        // was built from.
        if (ok && xml.contains("<fileUrl>"))
        {
            QCOMPARE(index.fileUrl, QUrl(QStringLiteral("https://updates.example.org/trevalo/Trevalo-stage.zip")));
            QCOMPARE(index.fileSize, qint64(5));
            QCOMPARE(index.fileSha256, QCryptographicHash::hash("stage", QCryptographicHash::Sha256));
        }
        // The equals sign is needed: the element name kvWebUpdate contains "date" as well, so a
        // search for that word alone would match the rows written out by hand, which have no date
        // attribute.
        if (ok && xml.contains("date="))
        {
            QCOMPARE(index.date, QDate(2026, 12, 1));
            QCOMPARE(index.notice, QStringLiteral("All versions"));
        }
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("usable");
        QTest::newRow("https") << "https://updates.example.org/index.json" << true;
        QTest::newRow("none") << "" << false;
        QTest::newRow("http") << "http://updates.example.org/index.json" << false;
        // This exception is what allows the tests below to run the checker against
        // LoopbackHttpServer, which speaks plain http.
        QTest::newRow("http on the loopback host") << "http://127.0.0.1:8080/index.xml" << true;
        QTest::newRow("a file") << "file:///tmp/index.json" << false;
        // The scheme is right and the host is empty, so looking at the scheme alone would let it
        // pass.
        QTest::newRow("https without a host") << "https:///index.json" << false;
    }

    void addresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, usable);
        // CheckAddress() returns the reason for a refusal, so an empty text means that the address
        // can be used.
        QCOMPARE(WebUpdate::CheckAddress(QUrl(url)).isEmpty(), usable);
    }

    // lastSearch: the stored "LastWebSearch", as days before today and a
    // time of day, or a text of its own; due by calendar date.
    void schedule_data()
    {
        // Modes are given as numbers: 0 is never, 1 at each program start and 2 every so many
        // days. The number of days counts for mode 2 alone, as the second row shows: a check made
        // today is due again.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("lastSearch");
        QTest::addColumn<bool>("due");
        QTest::newRow("never") << 0 << 30 << "none" << false;
        QTest::newRow("at every start") << 1 << 30 << "0 12:00:00" << true;
        QTest::newRow("every 30 days, none yet") << 2 << 30 << "none" << true;
        QTest::newRow("every 30 days, 29 days ago") << 2 << 30 << "29 12:00:00" << false;
        // Due means more calendar days than the number set: 30 is not more than 30, while 31 is.
        // The times of day are chosen at the edges to show that they have no influence.
        QTest::newRow("every 30 days, D + 30 after 23:59 on D") << 2 << 30 << "30 23:59:00" << false;
        QTest::newRow("every 30 days, D + 31 after 00:00 on D") << 2 << 30 << "31 00:00:00" << true;
        // Between 7 and 8 full days have passed since that time, but the calendar says 8, and 8 is
        // more than 7.
        QTest::newRow("every 7 days, 8 days ago") << 2 << 7 << "8 23:59:59" << true;
        QTest::newRow("a time that does not read counts as none") << 2 << 30 << "text:yesterday" << true;
        QTest::newRow("the old date form counts as none") << 2 << 30 << "text:2026-01-01" << true;
    }

    void schedule()
    {
        QFETCH(int, mode);
        QFETCH(int, days);
        QFETCH(QString, lastSearch);
        QFETCH(bool, due);
        // The prefix has 5 characters; what follows is stored as it stands. For "none" neither
        // branch writes, so the key stays absent as init() of the test left it.
        if (lastSearch.startsWith(QLatin1String("text:")))
            QSettings().setValue(QStringLiteral("WebUpdate/LastWebSearch"), lastSearch.mid(5));
        else if (lastSearch != QLatin1String("none"))
        {
            // "29 12:00:00" becomes noon of the day 29 days before today. Counting from the
            // current date keeps the rows valid on whatever day the test runs.
            const QStringList parts = lastSearch.split(QLatin1Char(' '));
            const QDateTime last(QDate::currentDate().addDays(-parts.at(0).toInt()),
                QTime::fromString(parts.at(1), QStringLiteral("HH:mm:ss")));
            QSettings().setValue(
                QStringLiteral("WebUpdate/LastWebSearch"), last.toString(QStringLiteral("dd.MM.yyyy-HH:mm:ss")));
        }
        // Days and mode have to be stored before update.init(), which takes the schedule from the
        // settings.
        QSettings().setValue(QStringLiteral("WebUpdate/DaysBetweenWebSearch"), days);
        QSettings().setValue(QStringLiteral("WebUpdate/WebUpdateMode"), mode);
        WebUpdate update(&m_application, nullptr);
        update.init();
        QCOMPARE(update.webUpdateMode(), WebUpdateNamespace::WebUpdateMode(mode));
        QCOMPARE(update.webSearchRequired(), due);
    }

    // A schedule never chosen is asked for with the start dialog in a
    // release build, preset with "every" 30 days, and its choice stored;
    // other builds check at every start without asking. One chosen before
    // init holds and, when the settings are not to be stored, stays out of
    // them.
    void firstSchedule()
    {
        // Collects what the start dialog was given, across all three blocks: one entry after the
        // first, and still one after the second, which proves that no dialog was asked for there.
        QList<QPair<int, int>> presets;
        {
            // Each block has its own WebUpdate, which is gone before the settings are cleared for
            // the next one.
            WebUpdate update(&m_application, nullptr);
            // Both parameters are references: they come in as the preset and go out as the user's
            // choice. A mode of -1 on the way in stands for a schedule not chosen yet.
            update.SetStartDialogRunner([&presets](WebUpdateNamespace::WebUpdateMode& mode, int& days) {
                presets.append({int(mode), days});
                mode = WebUpdateNamespace::WebUpdateModeEveryNDays;
                days = 14;
            });
            update.init();
            update.saveSettings();
            QCOMPARE(presets, (QList<QPair<int, int>>{{-1, 30}}));
            QCOMPARE(update.webUpdateMode(), WebUpdateNamespace::WebUpdateModeEveryNDays);
            QCOMPARE(update.daysBetweenWebSearch(), 14);
            QCOMPARE(QSettings().value(QStringLiteral("WebUpdate/WebUpdateMode")).toInt(), 2);
            QCOMPARE(QSettings().value(QStringLiteral("WebUpdate/DaysBetweenWebSearch")).toInt(), 14);
            QVERIFY(m_application.m_messageBoxTitles.isEmpty());
        }
        QSettings().clear();
        // Stays in force for the third block too; the next call of the test's init() sets Release
        // again.
        ApplicationDevelopmentStatusController::GetInstance().SetApplicationDevelopmentStatus(
            ApplicationDevelopmentStatusController::Beta);
        {
            WebUpdate update(&m_application, nullptr);
            // This runner would add an entry if it were called, and the size compared below would
            // then be 2.
            update.SetStartDialogRunner(
                [&presets](WebUpdateNamespace::WebUpdateMode&, int&) { presets.append(QPair<int, int>()); });
            update.init();
            QCOMPARE(update.webUpdateMode(), WebUpdateNamespace::WebUpdateModeAtProgramStart);
            QCOMPARE(presets.size(), 1);
        }
        QSettings().clear();
        {
            WebUpdate update(&m_application, nullptr);
            // Has to be set before init() and saveSettings(), the two calls that could write. The
            // empty key list at the end shows that neither did.
            update.SetSettingsStored(false);
            update.setWebUpdateMode(WebUpdateNamespace::WebUpdateModeNever);
            update.init();
            // 400 days are above the upper limit and come back as 365.
            update.setDaysBetweenWebSearch(400);
            update.saveSettings();
            QCOMPARE(update.webUpdateMode(), WebUpdateNamespace::WebUpdateModeNever);
            QCOMPARE(update.daysBetweenWebSearch(), 365);
            QVERIFY(QSettings().allKeys().isEmpty());
        }
    }

    // An offered version compares part by part as numbers; versions that
    // do not compare are no newer ones, and the warning names the part.
    void versionComparison_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("web");
        QTest::addColumn<bool>("newer");
        QTest::addColumn<QString>("warning");
        // As text "10.2.10" would sort before "10.2.3"; as numbers the last parts are 10 and 3.
        QTest::newRow("10.2.10 after 10.2.3") << "10.2.3"
                                              << "10.2.10" << true << "";
        // Two parts against three are not filled up with a zero: the comparison is given up with a
        // warning and the answer is no.
        QTest::newRow("10.2 against 10.2.1") << "10.2.1"
                                             << "10.2" << false
                                             << "No matching number of version parts (major/minor/bug-fix ...) for "
                                                "current version and web version";
        QTest::newRow("11.0.0 after 10.9.9") << "10.9.9"
                                             << "11.0.0" << true << "";
        // The first part that differs decides, 10 against 11; the nines behind it no longer count.
        QTest::newRow("10.9.9 before 11.0.0") << "11.0.0"
                                              << "10.9.9" << false << "";
        QTest::newRow("equal") << "10.14.1"
                               << "10.14.1" << false << "";
        QTest::newRow("010.2 equals 10.2") << "10.2"
                                           << "010.2" << false << "";
        // Splits into "10", an empty part and "2". That makes three parts, so the count matches
        // and it is the empty part that fails.
        QTest::newRow("10..2 names the web version")
            << "10.1.2"
            << "10..2" << false << "Failed to convert '' from web version to an uint";
        // Both versions have a bad part in the same place; the current one is converted first, and
        // the warning names it.
        QTest::newRow("a current part that is no number fails first")
            << "10.x.2"
            << "10.y.2" << false << "Failed to convert 'x' from current version to an uint";
        // 4294967296 is one more than an unsigned 32 bit number can hold. It is refused and not
        // wrapped round to 0.
        QTest::newRow("beyond 32 bits") << "10.1"
                                        << "10.4294967296" << false
                                        << "Failed to convert '4294967296' from web version to an uint";
    }

    void versionComparison()
    {
        QFETCH(QString, current);
        QFETCH(QString, web);
        QFETCH(bool, newer);
        QFETCH(QString, warning);
        // More than silencing: Qt Test fails the row if the announced warning does not come, so
        // the text is checked as well.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        QCOMPARE(WebUpdateNamespace::AppUpdateManager::isWebVersionNewer(current, web), newer);
    }

    // A newer version is offered, its release notes are loaded, checked
    // against the index and stored where the application opens them.
    void newerVersionWithReleaseNotes()
    {
        // Declared before the WebUpdate and so destroyed after it, which keeps the network alive
        // for as long as the checker may use it. The other tests with a fixture network keep the
        // same order.
        FixtureNetwork network;
        network.replies.insert(IndexUrl, IndexWithNotes(QStringLiteral("10.15.0"), Notes));
        network.replies.insert(NotesUrl, Notes);
        SetIndexUrl(IndexUrl);
        WebUpdate update(&m_application, nullptr);
        update.SetNetworkAccessManager(&network);
        update.SetCurrentVersion(QVersionNumber(10, 14, 1));
        QSignalSpy available(&update, &WebUpdate::appNewVersionAvailable);
        QSignalSpy notes(&update, &WebUpdate::appReleaseNotesPdf);
        QSignalSpy errors(&update, &WebUpdate::webSearchError);
        QSignalSpy finished(&update, &WebUpdate::webSearchFinished);
        update.RequestWebSearchAll();
        // The fixture reply needs the event loop, which has not run since the request, so the
        // check is certain to be still under way here. For the same reason wait() below cannot
        // miss the signal.
        QVERIFY(update.IsSearching());
        QVERIFY(finished.wait());
        // The order is fixed, since the address of the notes is known only from the index.
        QCOMPARE(network.requested, (QList<QUrl>{IndexUrl, NotesUrl}));
        QCOMPARE(errors.count(), 0);
        QCOMPARE(available.count(), 1);
        QCOMPARE(available.first().first().toBool(), true);
        QCOMPARE(notes.count(), 1);
        const QString path = notes.first().first().toString();
        // The file is named after the offered version and not after the address, which ends in
        // notes.pdf.
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("ReleaseNotes_10.15.0.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), Notes);
        // Takes the place of what would open the file for the user: it reports success and starts
        // nothing, so the test covers the path up to that point.
        const PdfDocuments::Opener checkOnly = [](const QUrl&) { return true; };
        QVERIFY(PdfDocuments::ShowReleaseNotes(path, checkOnly).IsSuccess());
        QCOMPARE(update.GetLastWebSearch(), QDate::currentDate());
        // Read back in the format that schedule() stores. Only the dates are compared, as the time
        // of day has moved on since.
        QCOMPARE(QDateTime::fromString(QSettings().value(QStringLiteral("WebUpdate/LastWebSearch")).toString(),
                     QStringLiteral("dd.MM.yyyy-HH:mm:ss"))
                     .date(),
            QDate::currentDate());
        QVERIFY(m_application.m_messageBoxes.last().contains(QStringLiteral("10.15")));
        m_application.m_messageBoxes.clear();
        m_application.m_messageBoxTitles.clear();
    }

    // Notes that differ from what the index promises are never stored.
    void releaseNotesThatDoNotMatchAreRefused_data()
    {
        QTest::addColumn<QByteArray>("served");
        // The failure's text, where it matters.
        QTest::addColumn<QString>("told");
        const QString mismatch = QStringLiteral("The release notes loaded do not match the update index; they are not "
                                                "shown.");
        // One letter differs and the length stays at 23 bytes, so the size matches and the digest
        // has to find it.
        QTest::newRow("other content") << QByteArray("%PDF-1.4\nrelease notez\n") << mismatch;
        // Four bytes more than the index promises, so the size alone gives it away.
        QTest::newRow("longer") << QByteArray(Notes + "more") << mismatch;
        QTest::newRow("missing") << QByteArray() << QString();
    }

    void releaseNotesThatDoNotMatchAreRefused()
    {
        QFETCH(QByteArray, served);
        QFETCH(QString, told);
        FixtureNetwork network;
        network.replies.insert(IndexUrl, IndexWithNotes(QStringLiteral("11.0.0"), Notes));
        // An empty body must not be inserted: the fixture network would answer it as found, and
        // the row "missing" needs an address that is not there.
        if (!served.isEmpty())
            network.replies.insert(NotesUrl, served);
        SetIndexUrl(IndexUrl);
        WebUpdate update(&m_application, nullptr);
        update.SetNetworkAccessManager(&network);
        update.SetCurrentVersion(QVersionNumber(10, 14, 1));
        QSignalSpy notes(&update, &WebUpdate::appReleaseNotesPdf);
        QSignalSpy errors(&update, &WebUpdate::webSearchError);
        QSignalSpy finished(&update, &WebUpdate::webSearchFinished);
        update.RequestWebSearchAll();
        QVERIFY(finished.wait());
        QCOMPARE(notes.count(), 0);
        QCOMPARE(errors.count(), 1);
        if (!told.isEmpty())
            QCOMPARE(errors.first().first().toString(), told);
        // A folder that does not exist lists no files either, so this holds whether or not the
        // check created it.
        QVERIFY(QDir(PdfDocuments::DownloadFolder()).entryList(QDir::Files).isEmpty());
        m_application.m_messageBoxes.clear();
        m_application.m_messageBoxTitles.clear();
    }

    // Every request names the program, its version and platform.
    void requestsCarryTheIdentification()
    {
        FixtureNetwork network;
        network.replies.insert(IndexUrl, IndexWithNotes(QStringLiteral("10.15.0"), Notes));
        network.replies.insert(NotesUrl, Notes);
        SetIndexUrl(IndexUrl);
        WebUpdate update(&m_application, nullptr);
        update.SetNetworkAccessManager(&network);
        update.SetCurrentVersion(QVersionNumber(10, 14, 1));
        QSignalSpy finished(&update, &WebUpdate::webSearchFinished);
        update.RequestWebSearchAll();
        QVERIFY(finished.wait());
        // One request for the index and one for the notes, so the loop below covers both kinds.
        QCOMPARE(network.requests.size(), 2);
        for (const QNetworkRequest& request : network.requests)
        {
            const QByteArray product = QCoreApplication::applicationName().toUtf8();
            // The header carries the version of the application object. The 10.14.1 set above
            // serves the comparison with the offer and is a separate value.
            const QByteArray version = QCoreApplication::applicationVersion().toUtf8();
            const QByteArray platform = request.rawHeader("Platform");
            // The platform's text is left open: it must not be empty and must be the same in its
            // own header and in the User-Agent, which has the form product/version (platform).
            QCOMPARE(request.rawHeader("Product"), product);
            QCOMPARE(request.rawHeader("Version"), version);
            QVERIFY(!platform.isEmpty());
            QCOMPARE(request.rawHeader("User-Agent"), product + '/' + version + " (" + platform + ')');
        }
        m_application.m_messageBoxes.clear();
        m_application.m_messageBoxTitles.clear();
    }

    // Redirects are followed by the checker: resolved against the reply's
    // address, https only (http only on the loopback host), at most five;
    // a redirect back to the reply's own address, or to one asked for
    // before, is a loop, refused: a redirect's body is never the answer.
    void redirects_data()
    {
        // A chain starts with the address asked for, followed by each target as the server writes
        // it. The number of requests shows where the checker stopped, and read whether the
        // document at the end was used.
        QTest::addColumn<QStringList>("chain");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("read");
        const QString first = IndexUrl.toString();
        QTest::newRow("a relative target") << QStringList{first, "moved/update.xml"} << 2 << true;
        // The target is recognised as the address just asked for before a second request is sent.
        QTest::newRow("to itself is a loop") << QStringList{first, first} << 1 << false;
        // The index leads to r1.xml and that back to the index: two requests go out and the third
        // is refused.
        QTest::newRow("round a loop of two") << QStringList{first, "r1.xml", first} << 2 << false;
        QTest::newRow("to http is refused")
            << QStringList{first, "http://updates.example.org/update.xml"} << 1 << false;
        // Five redirects make six requests, the first address included. The next row has one
        // redirect more and still six requests, because the seventh is not sent.
        QTest::newRow("five are followed")
            << QStringList{first, "r1.xml", "r2.xml", "r3.xml", "r4.xml", "r5.xml"} << 6 << true;
        QTest::newRow("a sixth is refused")
            << QStringList{first, "r1.xml", "r2.xml", "r3.xml", "r4.xml", "r5.xml", "r6.xml"} << 6 << false;
    }

    void redirects()
    {
        QFETCH(QStringList, chain);
        QFETCH(int, requests);
        QFETCH(bool, read);
        FixtureNetwork network;
        QUrl at = IndexUrl;
        // Walks the chain as the checker has to: each target is resolved against the address that
        // gave it, not against the first one.
        for (int i = 1; i < chain.size(); ++i)
        {
            const QUrl target(chain.at(i));
            network.redirects.insert(at, target);
            at = at.resolved(target);
        }
        // In the two loop rows this address also redirects, so its reply has a 302 and a readable
        // index at once. A checker that took the body would succeed there, and the row would fail.
        network.replies.insert(at, Document(QStringLiteral("10.14.1")));
        SetIndexUrl(IndexUrl);
        WebUpdate update(&m_application, nullptr);
        update.SetNetworkAccessManager(&network);
        update.SetCurrentVersion(QVersionNumber(10, 14, 1));
        QSignalSpy errors(&update, &WebUpdate::webSearchError);
        QSignalSpy available(&update, &WebUpdate::appNewVersionAvailable);
        QSignalSpy finished(&update, &WebUpdate::webSearchFinished);
        update.RequestWebSearchAll();
        QVERIFY(finished.wait());
        QCOMPARE(network.requested.size(), requests);
        QCOMPARE(errors.count(), read ? 0 : 1);
        QCOMPARE(available.count(), read ? 1 : 0);
        if (requests > 1 && read)
            QCOMPARE(network.requested.last(), at);
        // A failed check leaves no date behind, so the schedule does not count from it.
        QCOMPARE(update.GetLastWebSearch().isValid(), read);
    }

    // Port 0 sends nothing: the user who asked is told, the check at
    // program start stays silent.
    void portZeroSendsNothing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("errors");
        QTest::newRow("asked") << int(WebUpdateNamespace::WebSearchUserRequested) << 1;
        QTest::newRow("at start") << int(WebUpdateNamespace::WebSearchSilentAtProgramStart) << 0;
    }

    void portZeroSendsNothing()
    {
        QFETCH(int, mode);
        QFETCH(int, errors);
        FixtureNetwork network;
        // A newer version lies ready at the address, so the missing request is due to the port and
        // not to an address that would fail anyway.
        network.replies.insert(IndexUrl, Document(QStringLiteral("11.0.0")));
        SetIndexUrl(IndexUrl);
        QSettings().setValue(QStringLiteral("WebUpdate/WebSearchPort"), 0);
        WebUpdate update(&m_application, nullptr);
        update.SetNetworkAccessManager(&network);
        QSignalSpy errorSpy(&update, &WebUpdate::webSearchError);
        update.webSearch(WebUpdateNamespace::WebSearchMode(mode));
        // Compared without waiting: with port 0 the outcome is settled within the call to
        // webSearch().
        QCOMPARE(network.requested.size(), 0);
        QCOMPARE(errorSpy.count(), errors);
        if (errors)
            QCOMPARE(errorSpy.first().first().toString(),
                QStringLiteral("Check for updates failed: No URL found or wrong port to search for updates."));
    }

    // The address of earlier versions on the web site moves to the update
    // server's; another address stays.
    void oldAddressMoves_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("used");
        QTest::newRow("the old web site")
            << "http://www.trevalo.org/updates/Trevalo_V10_WebUpdate.xml" << WebUpdate::DefaultWebSearchUrl();
        QTest::newRow("another address") << "https://mirror.example.org/u.xml"
                                         << "https://mirror.example.org/u.xml";
    }

    void oldAddressMoves()
    {
        QFETCH(QString, stored);
        QFETCH(QString, used);
        QSettings().setValue(QStringLiteral("WebUpdate/WebSearchUrl"), stored);
        // A stored mode keeps init() from asking for a schedule, which it would do under the
        // Release status.
        QSettings().setValue(QStringLiteral("WebUpdate/WebUpdateMode"), 0);
        WebUpdate update(&m_application, nullptr);
        update.init();
        QCOMPARE(update.updateFileUrl(), used);
        // The new address is in the settings right after init(), without a call to saveSettings(),
        // so the move is made once and for all.
        QCOMPARE(QSettings().value(QStringLiteral("WebUpdate/WebSearchUrl")).toString(), used);
    }

    // A check cut short by the end of the program tells nobody anything.
    void checkCutShortReportsNothing()
    {
        FixtureNetwork network;
        network.replies.insert(IndexUrl, Document(QStringLiteral("11.0.0")));
        SetIndexUrl(IndexUrl);
        // Declared outside the block because the connected functions refer to it and the WebUpdate
        // is destroyed before it is compared.
        int reports = 0;
        {
            WebUpdate update(&m_application, nullptr);
            update.SetNetworkAccessManager(&network);
            connect(&update, &WebUpdate::webSearchError, [&reports]() { ++reports; });
            connect(&update, &WebUpdate::appNewVersionAvailable, [&reports]() { ++reports; });
            connect(&update, &WebUpdate::webSearchFinished, [&reports]() { ++reports; });
            update.RequestWebSearchAll();
            QVERIFY(update.IsSearching());
        }
        // Lets the event loop run, so that a late reply or signal would get its chance to be
        // counted. Comparing at once would prove nothing.
        QTest::qWait(20);
        QCOMPARE(reports, 0);
    }

    // What each kind of check tells: the user hears of every outcome, the
    // check at program start only of a new version.
    void outcomes_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("index");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("errors");
        QTest::addColumn<int>("noNewVersion");
        QTest::addColumn<int>("requests");
        // The error's text, where it matters.
        QTest::addColumn<QString>("told");
        const int user = WebUpdateNamespace::WebSearchUserRequested;
        const int silent = WebUpdateNamespace::WebSearchSilentAtProgramStart;
        const QString https = IndexUrl.toString();
        const QByteArray current = Document(QStringLiteral("10.14.1"));
        QTest::newRow("current version, asked") << https << current << user << 0 << 1 << 1 << QString();
        QTest::newRow("current version, at start") << https << current << silent << 0 << 0 << 1 << QString();
        // Even without an address the check has to finish; the test waits for that signal in every
        // row.
        QTest::newRow("no address, asked") << "" << current << user << 1 << 0 << 0 << QString();
        QTest::newRow("no address, at start") << "" << current << silent << 0 << 0 << 0 << QString();
        // The address is in the table and would be answered, so zero requests show that it was
        // refused before sending.
        QTest::newRow("an http address is never read")
            << "http://updates.example.org/trevalo/index.json" << current << user << 1 << 0 << 0 << QString();
        QTest::newRow("a damaged document") << https << QByteArray("<kvWebUpdate") << user << 1 << 0 << 1 << QString();
        // One byte over the limit, the smallest size that has to be refused.
        QTest::newRow("an index too large")
            << https << QByteArray(WebUpdate::MaximumIndexBytes + 1, ' ') << user << 1 << 0 << 1
            << QStringLiteral("Check for updates failed: The update index is larger than %1 bytes.")
                   .arg(WebUpdate::MaximumIndexBytes);
        QTest::newRow("an index not found") << https << QByteArray() << user << 1 << 0 << 1 << QString();
        // A version of another length may be a newer one: not "no new
        // version", but that the two do not compare.
        QTest::newRow("a version of more parts, asked")
            << https << Document(QStringLiteral("10.14.1.1")) << user << 1 << 0 << 1
            << "Check for updates failed: The offered version 10.14.1.1 cannot be compared with the version of this "
               "program, 10.14.1.";
        // Read part by part, 15 is more than 14, yet two parts against three are not compared: the
        // user gets an error and not an offer.
        QTest::newRow("a version of fewer parts, asked")
            << https << Document(QStringLiteral("10.15")) << user << 1 << 0 << 1
            << "Check for updates failed: The offered version 10.15 cannot be compared with the version of this "
               "program, 10.14.1.";
        // The number of parts matches here; it is the letter that prevents the comparison.
        QTest::newRow("a version that is no number, asked")
            << https << Document(QStringLiteral("10.x.1")) << user << 1 << 0 << 1
            << "Check for updates failed: The offered version 10.x.1 cannot be compared with the version of this "
               "program, 10.14.1.";
        QTest::newRow("a version of more parts, at start")
            << https << Document(QStringLiteral("10.14.1.1")) << silent << 0 << 0 << 1 << QString();
    }

    void outcomes()
    {
        QFETCH(QString, url);
        QFETCH(QByteArray, index);
        QFETCH(int, mode);
        QFETCH(int, errors);
        QFETCH(int, noNewVersion);
        QFETCH(int, requests);
        QFETCH(QString, told);
        FixtureNetwork network;
        // An empty index column leaves the table empty, which makes the address one that is not
        // found.
        if (!index.isEmpty())
            network.replies.insert(QUrl(url), index);
        SetIndexUrl(QUrl(url));
        WebUpdate update(&m_application, nullptr);
        update.SetNetworkAccessManager(&network);
        update.SetCurrentVersion(QVersionNumber(10, 14, 1));
        QSignalSpy errorSpy(&update, &WebUpdate::webSearchError);
        QSignalSpy available(&update, &WebUpdate::appNewVersionAvailable);
        QSignalSpy finished(&update, &WebUpdate::webSearchFinished);
        update.webSearch(WebUpdateNamespace::WebSearchMode(mode));
        // Looks at the count first and then polls. Without a usable address the check can finish
        // inside webSearch(), and a wait for the next signal would then run into its timeout.
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(errorSpy.count(), errors);
        // The signal's value tells the two outcomes apart: false for no newer version, true for an
        // offer. Versions that cannot be compared bring neither.
        QCOMPARE(available.count(), noNewVersion);
        if (noNewVersion)
            QCOMPARE(available.first().first().toBool(), false);
        QCOMPARE(network.requested.size(), requests);
        QVERIFY(!update.IsSearching());
        if (!told.isEmpty())
            QCOMPARE(errorSpy.first().first().toString(), told);
    }

    // The index and the release notes are asked for uncompressed: Qt would
    // inflate a compressed body before any bound of the checker sees it.
    // One sent compressed anyway is not read as the document.
    void compressedAnswersFail_data()
    {
        QTest::addColumn<QByteArray>("compressed");
        QTest::addColumn<QString>("told");
        // Named as the venue client names it.
        QTest::newRow("the index") << QByteArray("/update.xml")
                                   << "Check for updates failed: The update server sent the update index compressed "
                                      "(\"gzip\"), which is not read.";
        QTest::newRow("the release notes")
            << QByteArray("/notes.pdf")
            << "The release notes could not be loaded: the update server sent them compressed (\"gzip\"), which is "
               "not read.";
    }

    void compressedAnswersFail()
    {
        QFETCH(QByteArray, compressed);
        QFETCH(QString, told);
        TestSupport::LoopbackHttpServer server;
        ServeOfferWithNotes(server);
        // Only the one answer is compressed. In the row of the notes the index is still readable,
        // so the check gets as far as asking for them.
        server.routes[compressed].gzip = true;
        SetIndexUrl(server.Url("/update.xml"));
        WebUpdate update(&m_application, nullptr);
        update.SetCurrentVersion(QVersionNumber(10, 14, 1));
        QSignalSpy errors(&update, &WebUpdate::webSearchError);
        QSignalSpy notesPdf(&update, &WebUpdate::appReleaseNotesPdf);
        QSignalSpy finished(&update, &WebUpdate::webSearchFinished);
        update.RequestWebSearchAll();
        QVERIFY(finished.wait(10000));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().first().toString().startsWith(told), qPrintable(errors.first().first().toString()));
        QCOMPARE(notesPdf.size(), 0);
        // The last request is the one that failed: after a compressed index the notes are not
        // asked for.
        QCOMPARE(server.requests.last().path, compressed);
        // "identity" is how HTTP asks for a body without any compression; each request of the
        // check must carry it.
        for (const TestSupport::LoopbackHttpServer::Request& request : qAsConst(server.requests))
            QCOMPARE(request.headers.value("accept-encoding"), QByteArray("identity"));
        m_application.m_messageBoxes.clear();
        m_application.m_messageBoxTitles.clear();
    }

    // Help > Check for updates while a check runs starts no second one:
    // the user is told that one runs and hears of its outcome, even where
    // it started silently with the program.
    void askedWhileACheckRuns()
    {
        FixtureNetwork network;
        network.replies.insert(IndexUrl, Document(QStringLiteral("10.14.1")));
        SetIndexUrl(IndexUrl);
        WebUpdate update(&m_application, nullptr);
        update.SetNetworkAccessManager(&network);
        update.SetCurrentVersion(QVersionNumber(10, 14, 1));
        QSignalSpy available(&update, &WebUpdate::appNewVersionAvailable);
        QSignalSpy finished(&update, &WebUpdate::webSearchFinished);
        // The lists are compared as a whole below, so boxes recorded earlier have to go first.
        m_application.m_messageBoxes.clear();
        m_application.m_messageBoxTitles.clear();
        update.webSearch(WebUpdateNamespace::WebSearchSilentAtProgramStart);
        QVERIFY(update.IsSearching());
        update.RequestWebSearchAll();
        // The notice appears within the call, while the first check is still waiting for its
        // reply.
        QCOMPARE(m_application.m_messageBoxes,
            QStringList{QStringLiteral("A check for updates is running. Its result is shown when it is done.")});
        QCOMPARE(m_application.m_messageBoxTitles, QStringList{QStringLiteral("Check for updates")});
        QVERIFY(finished.wait());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(network.requested, QList<QUrl>{IndexUrl});
        // A check that stayed silent would not emit this for an unchanged version, as the "at
        // start" row of outcomes_data() shows. The signal comes because the user asked in the
        // meantime.
        QCOMPARE(available.size(), 1);
        QCOMPARE(available.first().first().toBool(), false);
        m_application.m_messageBoxes.clear();
        m_application.m_messageBoxTitles.clear();
    }

    // The failure's box runs modal inside the error's emit; left open past
    // the deadline of the transfer that failed, it brings no second error.
    void failureBoxOpenPastTheDeadlineTellsOnce()
    {
        TestSupport::LoopbackHttpServer server;
        SetIndexUrl(server.Url("/missing.xml"));
        WebUpdate update(&m_application, nullptr);
        // Shorter than the 500 ms the box stays open, so the deadline passes while the error is
        // still being delivered.
        update.SetTransferDeadline(300);
        QStringList errors;
        connect(&update, &WebUpdate::webSearchError, this, [&errors](const QString& text) {
            errors << text;
            // A nested event loop behaves like a modal box: the emit does not return, yet timers
            // and network events go on being handled, the deadline among them.
            QEventLoop box;
            QTimer::singleShot(500, &box, &QEventLoop::quit);
            box.exec();
        });
        QSignalSpy finished(&update, &WebUpdate::webSearchFinished);
        update.RequestWebSearchAll();
        QVERIFY(finished.wait(10000));
        // One box, whichever came first on a loaded machine: the answer or
        // the deadline.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(finished.size(), 1);
        QVERIFY(!update.IsSearching());
    }

    // A server that takes the connection and answers nothing (as a TLS
    // handshake that never ends) meets the transfer timeout, which Qt
    // reports as an abort: the user reads that the server did not answer
    // in time, not that somebody cancelled.
    void silentServerIsToldAsNoAnswer_data()
    {
        QTest::addColumn<bool>("notes");
        QTest::addColumn<QString>("told");
        QTest::newRow("the update index")
            << false
            << "Check for updates failed: The update server did not answer within 0.3 s. Please try again later.";
        QTest::newRow("the release notes")
            << true
            << "The release notes could not be loaded: The update server did not answer within 0.3 s. Please "
               "try again later.";
    }
    void silentServerIsToldAsNoAnswer()
    {
        QFETCH(bool, notes);
        QFETCH(QString, told);
        // It listens and nobody reads from it or writes to it: the connection is made, the request
        // is sent and no byte comes back.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        const QUrl silentUrl(QStringLiteral("http://127.0.0.1:%1/answer").arg(silent.serverPort()));
        TestSupport::LoopbackHttpServer server;
        TestSupport::LoopbackHttpServer::Route index;
        index.body = IndexWithNotes(QStringLiteral("10.15.0"), Notes, silentUrl);
        server.routes.insert("/update.xml", index);
        // For the index the silent server is asked directly. For the notes a working server
        // delivers an index that points to the silent one.
        SetIndexUrl(notes ? server.Url("/update.xml") : silentUrl);
        // The timeout of 300 ms is the 0.3 s of the message. The deadline keeps its normal value,
        // so that it is the timeout that ends the transfer.
        QCOMPARE(ErrorsOfAskedCheck(300, WebUpdate::TransferDeadlineMs), QStringList{told});
        m_application.m_messageBoxes.clear();
        m_application.m_messageBoxTitles.clear();
    }

    // A head that announces more than is read ends the transfer when it
    // comes: the server holds the connection open and sends nothing after
    // its head, and the transfer's timeout and deadline are ten minutes
    // here, so nothing else could end it.
    void announcedOversizeIsRefusedAtTheHead_data()
    {
        QTest::addColumn<QByteArray>("stalls");
        QTest::addColumn<QString>("told");
        QTest::newRow("the update index")
            << QByteArray("/update.xml")
            << QStringLiteral("Check for updates failed: The update index is larger than %1 bytes.")
                   .arg(WebUpdate::MaximumIndexBytes);
        QTest::newRow("the release notes")
            << QByteArray("/notes.pdf")
            << QStringLiteral("The release notes loaded do not match the update index; they are not shown.");
    }
    void announcedOversizeIsRefusedAtTheHead()
    {
        QFETCH(QByteArray, stalls);
        QFETCH(QString, told);
        TestSupport::LoopbackHttpServer server;
        ServeOfferWithNotes(server);
        TestSupport::LoopbackHttpServer::Route& stalling = server.routes[stalls];
        // 1,073,741,824 bytes, far above the bound of the index and above the 23 bytes promised
        // for the notes. Only the announcement is that large; no such body is sent.
        stalling.announcedLength = qint64(1) << 30;
        stalling.stall = true;
        SetIndexUrl(server.Url("/update.xml"));
        const int tenMinutes = 10 * 60 * 1000;
        // The helper gives up after 20 seconds with a text of its own, so a transfer that waited
        // for more than the head would fail the comparison.
        QCOMPARE(ErrorsOfAskedCheck(tenMinutes, tenMinutes), QStringList{told});
        // Proves that the server did hold its answer back once; had it sent a whole body, the
        // refusal might have come from that.
        QCOMPARE(server.stalled, 1);
        QCOMPARE(server.requests.last().path, stalls);
        m_application.m_messageBoxes.clear();
        m_application.m_messageBoxTitles.clear();
    }

    // A server that drips its answer, a byte at a time well within the
    // transfer timeout, is cut at the deadline of the whole transfer: the
    // user who asked hears of it, and the next check runs.
    void drippingServerMeetsTheDeadline()
    {
        TestSupport::LoopbackHttpServer server;
        TestSupport::LoopbackHttpServer::Route drip;
        drip.body = Document(QStringLiteral("10.14.1"));
        // A byte every 100 ms makes about 15 bytes in the 1500 ms of the deadline, a small part of
        // the document. Each byte counts as progress for the transfer timeout, so that timeout
        // does not end it.
        drip.chunk = 1;
        drip.pauseMs = 100;
        server.routes.insert("/update.xml", drip);
        SetIndexUrl(server.Url("/update.xml"));
        WebUpdate update(&m_application, nullptr);
        update.SetCurrentVersion(QVersionNumber(10, 14, 1));
        update.SetTransferDeadline(1500);
        QSignalSpy errors(&update, &WebUpdate::webSearchError);
        QSignalSpy available(&update, &WebUpdate::appNewVersionAvailable);
        QSignalSpy finished(&update, &WebUpdate::webSearchFinished);
        update.RequestWebSearchAll();
        QVERIFY(update.IsSearching());
        QVERIFY(finished.wait(10000));
        QVERIFY(!update.IsSearching());
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().first().toString().contains(
                     QStringLiteral("did not send the update index within 1.5 seconds")),
            qPrintable(errors.first().first().toString()));
        QCOMPARE(available.size(), 0);

        TestSupport::LoopbackHttpServer::Route quick;
        quick.body = drip.body;
        // Replaces the dripping route at the same address, with the same document sent at the
        // server's normal pace.
        server.routes.insert("/update.xml", quick);
        // The same object is used again on purpose: the transfer cut before must not leave it in
        // the state of searching. The spies go on counting, so one error in all means that the
        // second check brought none.
        update.RequestWebSearchAll();
        QVERIFY(update.IsSearching());
        QVERIFY(finished.wait(10000));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(available.size(), 1);
        QCOMPARE(available.first().first().toBool(), false);
    }
};

QTEST_GUILESS_MAIN(TestWebUpdate)

#include "tst_webupdate.moc"
