// The download of an update file against a loopback HTTP server the test
// starts: verification, redirects, archives, cancel and failures.
#include "Application/Controller/AppUpdateManager.h"
#include "Application/Controller/DownloadProperty.h"
#include "Application/Controller/WebUpdate.h"
#include "platform/UpdateInstaller.h"

#include "../support/FakeApplication.h"
#include "../support/ForeignSharedFolder.h"
#include "../support/LoopbackHttpServer.h"
#include "../support/PrivateCacheHome.h"
#include "../support/UpdateDocument.h"
#include "../support/ZipWriter.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QEventLoop>
#include <QSemaphore>
#include <QSettings>
#include <QTimer>
#include <QVersionNumber>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using kelvon::CoreLib::WebUpdateNamespace::DownloadProperty;
using kelvon::Platform::UpdateInstaller;
using TestSupport::LoopbackHttpServer;
using WebUpdateNamespace::AppUpdateManager;

namespace
{
QByteArray Sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QByteArray Pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 7) & 0xff);
    return bytes;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An archive's bytes served at /Stage.zip by a loopback server of its own,
// and the download of them into destination, not yet started.
struct ServedArchive
{
    ServedArchive(const QByteArray& bytes, const QString& destination)
    {
        LoopbackHttpServer::Route route;
        route.body = bytes;
        server.routes.insert("/Stage.zip", route);
        download.setDestPath(destination);
        download.setFile(server.Url("/Stage.zip"), bytes.size(), Sha256(bytes));
    }
    LoopbackHttpServer server;
    DownloadProperty download;
};

QStringList Files(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    files.sort();
    return files;
}
} // namespace

class TestDownload : public QObject
{
    Q_OBJECT

private:
    QScopedPointer<QTemporaryDir> m_dir;
    TestSupport::FakeApplication m_application;

    // This program relative to the stage, as the installer receives it.
    static QString Executable()
    {
        return QDir(UpdateInstaller::StageFolder()).relativeFilePath(QCoreApplication::applicationFilePath());
    }
    // An installer that writes its arguments, one a line, into the file
    // whose path it returns; it takes the place of the staged one.
    QString FakeInstaller()
    {
        const QString record = m_dir->filePath(QStringLiteral("installer-arguments.txt"));
        const QString helper = m_dir->filePath(QStringLiteral("fake-installer.sh"));
        QFile script(helper);
        if (!script.open(QIODevice::WriteOnly))
            return {};
        const QByteArray path = QFile::encodeName(record);
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + path + ".part\" && mv \""
            + path + ".part\" \"" + path + "\"\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        UpdateInstaller::SetHelperPath(helper);
        return record;
    }

    QString Destination() const { return m_dir->filePath(QStringLiteral("downloads")); }

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        QSettings().remove(QStringLiteral("AppUpdate"));
        m_application.SetChanged(false);
    }

    void cleanup() { UpdateInstaller::SetHelperPath(QString()); }

    // A file is kept only when its size and digest match; whatever fails
    // leaves nothing and never reports a finished download. The file is
    // asked for uncompressed: a compressed one would be inflated before any
    // bound sees it, so one sent anyway is not the file.
    void verification_data()
    {
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QByteArray>("digest");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<bool>("gzip");
        QTest::addColumn<bool>("finished");
        // The start of the failure's text, where it matters.
        QTest::addColumn<QString>("told");
        const QByteArray file = Pattern(100000);
        const QString any;
        QTest::newRow("as announced") << file << qint64(file.size()) << Sha256(file) << true << false << true << any;
        QTest::newRow("a size the server does not announce")
            << file << qint64(file.size()) << Sha256(file) << false << false << true << any;
        QTest::newRow("one byte short") << file.left(file.size() - 1) << qint64(file.size()) << Sha256(file) << true
                                        << false << false << any;
        QTest::newRow("one byte more") << file + 'x' << qint64(file.size()) << Sha256(file) << false << false << false
                                       << "The update file at";
        QTest::newRow("one byte more announced")
            << file + 'x' << qint64(file.size()) << Sha256(file) << true << false << false << "The update file at";
        QByteArray changed = file;
        changed[5000] = char(changed.at(5000) ^ 0x20);
        QTest::newRow("one byte changed") << changed << qint64(file.size()) << Sha256(file) << true << false << false
                                          << "The update file loaded from";
        QTest::newRow("no digest") << file << qint64(file.size()) << QByteArray() << true << false << false << any;
        // Named as the venue client names it.
        QTest::newRow("gzip sent though identity was asked for")
            << file << qint64(file.size()) << Sha256(file) << true << true << false
            << "The update server sent the update file compressed (\"gzip\"), which is not read.";
    }

    void verification()
    {
        QFETCH(QByteArray, served);
        QFETCH(qint64, size);
        QFETCH(QByteArray, digest);
        QFETCH(bool, announced);
        QFETCH(bool, gzip);
        QFETCH(bool, finished);
        QFETCH(QString, told);
        LoopbackHttpServer server;
        LoopbackHttpServer::Route route;
        route.body = served;
        route.gzip = gzip;
        route.announceLength = announced;
        route.chunk = 16384;
        // Qt reports progress at most every 150 ms: slow enough for a report
        // before the end.
        route.pauseMs = announced ? 2 : 60;
        server.routes.insert("/files/Trevalo-10.15.0.bin", route);
        DownloadProperty download;
        download.setDestPath(Destination());
        download.setFile(server.Url("/files/Trevalo-10.15.0.bin"), size, digest);
        QSignalSpy done(&download, &DownloadProperty::fileDownloadFinished);
        QSignalSpy errors(&download, &DownloadProperty::errorMsgDownloadProperty);
        QSignalSpy totals(&download, &DownloadProperty::downloadProgressFileTotal);
        download.on_downloadFile();
        QTRY_VERIFY_WITH_TIMEOUT(done.size() + errors.size() > 0, 10000);
        QTRY_VERIFY(!download.isDownloading());
        QCOMPARE(done.size(), finished ? 1 : 0);
        QCOMPARE(errors.size(), finished ? 0 : 1);
        if (!told.isEmpty())
            QVERIFY2(errors.first().first().toString().startsWith(told), qPrintable(errors.first().first().toString()));
        for (const LoopbackHttpServer::Request& request : qAsConst(server.requests))
            QCOMPARE(request.headers.value("accept-encoding"), QByteArray("identity"));
        if (finished)
        {
            QCOMPARE(Files(Destination()), QStringList{QStringLiteral("Trevalo-10.15.0.bin")});
            QFile file(download.downloadedFile());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), served);
            QCOMPARE(totals.first().first().toInt(), announced ? int(size) : -1);
        }
        else
            QVERIFY(Files(Destination()).isEmpty());
    }

    // A redirect is followed from the reply's address, and the file is
    // saved under the last segment of the address it came from; the
    // identification headers reach the server on every request.
    void redirectAndHeaders()
    {
        LoopbackHttpServer server;
        const QByteArray file = Pattern(3000);
        LoopbackHttpServer::Route moved;
        moved.status = 302;
        moved.headers.append(qMakePair(QByteArray("Location"), QByteArray("../stage/Trevalo-Stage.bin")));
        server.routes.insert("/files/latest.bin", moved);
        LoopbackHttpServer::Route served;
        served.body = file;
        server.routes.insert("/stage/Trevalo-Stage.bin", served);
        DownloadProperty download;
        download.setDestPath(Destination());
        download.setFile(server.Url("/files/latest.bin"), file.size(), Sha256(file));
        QSignalSpy done(&download, &DownloadProperty::fileDownloadFinished);
        download.on_downloadFile();
        QVERIFY(done.wait(10000));
        QCOMPARE(QFileInfo(download.downloadedFile()).fileName(), QStringLiteral("Trevalo-Stage.bin"));
        QCOMPARE(server.requests.size(), 2);
        for (const LoopbackHttpServer::Request& request : qAsConst(server.requests))
        {
            QCOMPARE(request.headers.value("product"), QCoreApplication::applicationName().toUtf8());
            QCOMPARE(request.headers.value("version"), QCoreApplication::applicationVersion().toUtf8());
            QVERIFY(!request.headers.value("platform").isEmpty());
            QVERIFY(request.headers.value("user-agent").startsWith(QCoreApplication::applicationName().toUtf8()));
        }
    }

    // What a hostile server answers is refused as it comes, and nothing is
    // kept: a head that announces more than the update index names ends the
    // transfer when it comes (the transfer timeout is ten minutes here and
    // the server holds the connection open, so nothing else could end it),
    // and a redirect's body is never the file: one back to its own address
    // or round a loop is told as a loop, one without an address as that.
    // Each answer's body is what the index names, so that a body taken for
    // the file would be kept.
    void hostileServers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("announced");
        // The failure's text, "%1" standing for the address asked for.
        QTest::addColumn<QString>("told");
        const qint64 gibibyte = qint64(1) << 30;
        QTest::newRow("1 GiB announced, then nothing")
            << 200 << QByteArray() << QByteArray("content") << gibibyte
            << "The update file at %1 is larger than the update index says (7 bytes); it is not loaded.";
        QTest::newRow("a redirect to its own address")
            << 301 << QByteArray("/files/Trevalo.bin") << QByteArray("redirect-self") << qint64(-1)
            << "Download of the update failed: The server redirects %1 to itself.";
        QTest::newRow("an empty redirect to its own address")
            << 301 << QByteArray("Trevalo.bin") << QByteArray() << qint64(-1)
            << "Download of the update failed: The server redirects %1 to itself.";
        QTest::newRow("a loop of two redirects")
            << 302 << QByteArray("/files/other.bin") << QByteArray("redirect-loop") << qint64(-1)
            << "Download of the update failed: The server's redirects go round in a loop back to %1.";
        QTest::newRow("a redirect to no address")
            << 301 << QByteArray("-") << QByteArray("redirect-nowhere") << qint64(-1)
            << "Download of the update failed: The server answered %1 with a redirect (HTTP status 301) to no "
               "address.";
    }

    void hostileServers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, location);
        QFETCH(QByteArray, body);
        QFETCH(qint64, announced);
        QFETCH(QString, told);
        LoopbackHttpServer server;
        LoopbackHttpServer::Route route;
        route.status = status;
        route.body = body;
        route.announcedLength = announced;
        route.stall = announced > body.size();
        if (!location.isEmpty() && location != "-")
            route.headers.append(qMakePair(QByteArray("Location"), location));
        server.routes.insert("/files/Trevalo.bin", route);
        LoopbackHttpServer::Route back = route;
        back.headers = {qMakePair(QByteArray("Location"), QByteArray("/files/Trevalo.bin"))};
        server.routes.insert("/files/other.bin", back);
        WebUpdateNamespace::WebUpdate::SetTransferTimeout(10 * 60 * 1000);
        const auto restore = qScopeGuard([]() {
            WebUpdateNamespace::WebUpdate::SetTransferTimeout(WebUpdateNamespace::WebUpdate::TransferTimeoutMs);
        });
        DownloadProperty download;
        download.setDestPath(Destination());
        const QUrl address = server.Url("/files/Trevalo.bin");
        download.setFile(address, body.isEmpty() ? 7 : body.size(), Sha256(body.isEmpty() ? "content" : body));
        QSignalSpy done(&download, &DownloadProperty::fileDownloadFinished);
        QSignalSpy errors(&download, &DownloadProperty::errorMsgDownloadProperty);
        QSignalSpy received(&download, &DownloadProperty::downloadProgressFileReceived);
        download.on_downloadFile();
        QTRY_VERIFY_WITH_TIMEOUT(done.size() + errors.size() > 0, 20000);
        QCOMPARE(done.size(), 0);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), told.arg(address.toString()));
        QTRY_VERIFY(!download.isDownloading());
        QVERIFY(Files(Destination()).isEmpty());
        if (route.stall)
        {
            // Refused on the head alone: the server sent nothing after it,
            // and the connection it holds open was not what ended it.
            QCOMPARE(server.stalled, 1);
            QCOMPARE(server.requests.size(), 1);
            for (const QList<QVariant>& report : qAsConst(received))
                QCOMPARE(report.first().toInt(), 0);
        }
    }

    // A verified archive is unpacked into a fresh owner-only folder beside
    // it; one that does not unpack leaves nothing.
    void archives_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("a clean archive") << false;
        QTest::newRow("an entry with a wrong CRC-32") << true;
    }

    void archives()
    {
        QFETCH(bool, damaged);
        const QString archive = m_dir->filePath(QStringLiteral("Stage.zip"));
        const QByteArray program = Pattern(50000);
        QVERIFY(TestSupport::WriteArchive(archive,
            {{"Trevalo/bin/", ""}, {"Trevalo/bin/Trevalo", program, 0}, {"Trevalo/Docs/EULA.htm", "<p>EULA</p>"}}));
        QByteArray bytes = Contents(archive);
        if (damaged)
        {
            const int at = bytes.indexOf(program.left(32));
            QVERIFY(at > 0);
            bytes[at + 40000] = char(bytes.at(at + 40000) ^ 1);
        }
        ServedArchive served(bytes, Destination());
        DownloadProperty& download = served.download;
        QSignalSpy done(&download, &DownloadProperty::fileDownloadFinished);
        QSignalSpy errors(&download, &DownloadProperty::errorMsgDownloadProperty);
        download.on_downloadFile();
        QTRY_VERIFY_WITH_TIMEOUT(done.size() + errors.size() > 0, 10000);
        if (damaged)
        {
            QCOMPARE(done.size(), 0);
            QVERIFY2(errors.first().first().toString().contains(QStringLiteral("CRC")),
                qPrintable(errors.first().first().toString()));
            QVERIFY(Files(Destination()).isEmpty());
            return;
        }
        QCOMPARE(done.size(), 1);
        const QString folder = download.extractedFolder();
        QCOMPARE(QFileInfo(folder).absolutePath(), QDir(Destination()).absolutePath());
        // The archive is named after its stage, so that a killed unpacking's
        // archive is known at the next start as this program's own.
        QCOMPARE(download.downloadedFile(), folder + QStringLiteral(".zip"));
        QCOMPARE(Contents(download.downloadedFile()), bytes);
        QCOMPARE(QFileInfo(folder).permissions() & 0x0077, QFileDevice::Permissions());
        QCOMPARE(Files(folder),
            (QStringList{"Trevalo", "Trevalo/Docs", "Trevalo/Docs/EULA.htm", "Trevalo/bin", "Trevalo/bin/Trevalo"}));
        QFile extracted(folder + QStringLiteral("/Trevalo/bin/Trevalo"));
        QVERIFY(extracted.open(QIODevice::ReadOnly));
        QCOMPARE(extracted.readAll(), program);
    }

    // An archive is held to what a stage can need, and to the disk's free
    // space, by its central directory before anything is written, and its
    // entries to the sizes it names as they are inflated: whatever is
    // refused leaves nothing, the archive included.
    void archiveBounds_data()
    {
        QTest::addColumn<int>("entries");
        // The first entry's size as both its headers name it; -1 as written.
        QTest::addColumn<qint64>("namedSize");
        // What the disk has free; -1 as it is.
        QTest::addColumn<qint64>("free");
        // A part of the failure's text; empty for an archive unpacked.
        QTest::addColumn<QString>("told");
        const qint64 asWritten = -1;
        QTest::newRow("as many entries as a stage may hold")
            << DownloadProperty::MaximumStageEntries << asWritten << qint64(-1) << QString();
        QTest::newRow("one entry more than a stage may hold")
            << DownloadProperty::MaximumStageEntries + 1 << asWritten << qint64(-1)
            << QStringLiteral("has more than %1 entries").arg(DownloadProperty::MaximumStageEntries);
        QTest::newRow("a size field that names more than a stage may hold")
            << 1 << DownloadProperty::MaximumStageBytes + 1 << qint64(-1)
            << QStringLiteral("unpacks to more than %1 bytes").arg(DownloadProperty::MaximumStageBytes);
        QTest::newRow("a size field that names more than the entry holds")
            << 1 << qint64(5000) << qint64(-1) << QStringLiteral("shorter than its size");
        QTest::newRow("a size field that names less than the entry holds")
            << 1 << qint64(10) << qint64(-1) << QStringLiteral("CRC-32");
        QTest::newRow("more than the disk has free")
            << 1 << asWritten << DownloadProperty::FreeSpaceReserve << QStringLiteral("of free disk space");
    }

    void archiveBounds()
    {
        QFETCH(int, entries);
        QFETCH(qint64, namedSize);
        QFETCH(qint64, free);
        QFETCH(QString, told);
        const QString archive = m_dir->filePath(QStringLiteral("Stage.zip"));
        QList<TestSupport::ZipEntry> written{{"Trevalo/bin/Trevalo", Pattern(1000)}};
        for (int i = 1; i < entries; ++i)
            written.append({QByteArray("Trevalo/Docs/") + QByteArray::number(i), QByteArray(), 0});
        QVERIFY(TestSupport::WriteArchive(archive, written));
        QByteArray bytes = Contents(archive);
        if (namedSize >= 0)
            bytes = TestSupport::WithNamedSize(bytes, quint32(namedSize));
        QVERIFY(!bytes.isEmpty());
        ServedArchive served(bytes, Destination());
        DownloadProperty& download = served.download;
        if (free >= 0)
            download.setFreeSpaceProbe([free](const QString&) { return free; });
        QSignalSpy done(&download, &DownloadProperty::fileDownloadFinished);
        QSignalSpy errors(&download, &DownloadProperty::errorMsgDownloadProperty);
        QSignalSpy started(&download, &DownloadProperty::unpackStarted);
        QSignalSpy progress(&download, &DownloadProperty::unpackProgress);
        download.on_downloadFile();
        QTRY_VERIFY_WITH_TIMEOUT(done.size() + errors.size() > 0, 30000);
        QVERIFY(!download.isDownloading());
        if (told.isEmpty())
        {
            QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0).value(0).toString()));
            QCOMPARE(Files(download.extractedFolder() + QStringLiteral("/Trevalo/Docs")).size(), entries - 1);
            // The bar ends full: every byte and entry counted.
            QCOMPARE(started.size(), 1);
            QVERIFY(!progress.isEmpty());
            QCOMPARE(progress.last().first().toLongLong(), started.first().first().toLongLong());
            return;
        }
        QCOMPARE(done.size(), 0);
        QVERIFY2(errors.first().first().toString().contains(told), qPrintable(errors.first().first().toString()));
        QVERIFY(Files(Destination()).isEmpty());
    }

    // The unpacking runs off the window's thread: while it is held at its
    // first entry the event loop goes on, its progress has begun, and a
    // Cancel then stops it as a cancelled transfer, with nothing left.
    void cancelWhileUnpacking()
    {
        const QString archive = m_dir->filePath(QStringLiteral("Stage.zip"));
        QList<TestSupport::ZipEntry> written;
        for (int i = 0; i < 20; ++i)
            written.append({QByteArray("Trevalo/Docs/") + QByteArray::number(i), Pattern(3000)});
        QVERIFY(TestSupport::WriteArchive(archive, written));
        QSemaphore reached;
        QSemaphore resume;
        DownloadProperty::SetUnpackEntryHook([&](int entries) {
            if (entries == 1)
            {
                reached.release();
                (void)resume.tryAcquire(1, 30000); // a failed test goes on in time
            }
        });
        const auto unhook = qScopeGuard([]() { DownloadProperty::SetUnpackEntryHook({}); });
        ServedArchive served(Contents(archive), Destination());
        DownloadProperty& download = served.download;
        QSignalSpy started(&download, &DownloadProperty::unpackStarted);
        QSignalSpy reset(&download, &DownloadProperty::downloadProgressFileReset);
        QSignalSpy done(&download, &DownloadProperty::fileDownloadFinished);
        QSignalSpy errors(&download, &DownloadProperty::errorMsgDownloadProperty);
        download.on_downloadFile();
        QTRY_VERIFY_WITH_TIMEOUT(reached.available() > 0, 10000);
        QVERIFY(download.isUnpacking());
        QVERIFY(download.isDownloading());
        QTRY_COMPARE(started.size(), 1);
        QCOMPARE(started.first().first().toInt(), 20 * (3000 + DownloadProperty::EntryProgressUnits));
        download.on_downloadFileCancel();
        resume.release();
        QTRY_COMPARE_WITH_TIMEOUT(reset.size(), 1, 10000);
        QVERIFY(!download.isDownloading());
        QCOMPARE(done.size(), 0);
        QCOMPARE(errors.size(), 0);
        QVERIFY(Files(Destination()).isEmpty());
    }

    // A stage that an unpacking writes now is held by it: a check or a
    // start of another instance of the program at that moment keeps it and
    // its archive, and the unpacking ends as ever.
    void aStageBeingUnpackedIsKept()
    {
        const QString archive = m_dir->filePath(QStringLiteral("Stage.zip"));
        QList<TestSupport::ZipEntry> written;
        for (int i = 0; i < 5; ++i)
            written.append({QByteArray("Trevalo/Docs/") + QByteArray::number(i), Pattern(3000)});
        QVERIFY(TestSupport::WriteArchive(archive, written));
        QSemaphore reached;
        QSemaphore resume;
        DownloadProperty::SetUnpackEntryHook([&](int entries) {
            if (entries == 1)
            {
                reached.release();
                (void)resume.tryAcquire(1, 30000); // a failed test goes on in time
            }
        });
        const auto unhook = qScopeGuard([&]() {
            resume.release();
            DownloadProperty::SetUnpackEntryHook({});
        });
        ServedArchive served(Contents(archive), Destination());
        DownloadProperty& download = served.download;
        QSignalSpy done(&download, &DownloadProperty::fileDownloadFinished);
        QSignalSpy errors(&download, &DownloadProperty::errorMsgDownloadProperty);
        download.on_downloadFile();
        QTRY_VERIFY_WITH_TIMEOUT(reached.available() > 0, 10000);
        const QStringList during = QDir(Destination()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QCOMPARE(during.size(), 2);
        DownloadProperty other;
        other.setDestPath(Destination());
        QCOMPARE(other.RemoveUnfinishedStages(QString()), 0);
        QCOMPARE(QDir(Destination()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), during);
        resume.release();
        QTRY_VERIFY_WITH_TIMEOUT(done.size() + errors.size() > 0, 10000);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0).value(0).toString()));
        QCOMPARE(Files(download.extractedFolder() + QStringLiteral("/Trevalo/Docs")).size(), 5);
    }

    // A kill during an unpacking leaves its stage folder and the archive
    // named after it: the next start or check removes them, and only them.
    // The stage waiting for installation, a folder another process unpacks
    // into now, a link of that name, and folders and files of other names
    // stay; so do the archives beside them, an archive of that name that is
    // a link or another user's, and the user's own archives. An archive
    // whose stage is gone (killed before it was made) goes.
    void unfinishedStagesAreRemoved()
    {
        const QDir folder(Destination());
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        QTemporaryDir outside;
        QVERIFY(QDir(outside.path()).mkpath(QStringLiteral("inside")));
        const QStringList made = {QStringLiteral("stage-AbC123/Trevalo/bin"), QStringLiteral("stage-Kept01/Trevalo"),
            QStringLiteral("stage-Busy01/Trevalo"), QStringLiteral("stage-toolong1"), QStringLiteral("Manuals")};
        for (const QString& path : made)
        {
            QVERIFY(folder.mkpath(path));
            QFile file(folder.filePath(path + QStringLiteral("/file")));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::link(outside.path(), folder.filePath(QStringLiteral("stage-Link01"))));
        const QStringList archives = {QStringLiteral("stage-AbC123.zip"), QStringLiteral("stage-Kept01.zip"),
            QStringLiteral("stage-Busy01.zip"), QStringLiteral("stage-Gone01.zip"), QStringLiteral("stage-Link01.zip"),
            QStringLiteral("stage-Other1.zip"), QStringLiteral("stage-toolong1.zip"), QStringLiteral("Trevalo-10.zip")};
        for (const QString& name : archives)
        {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY2(
            ::chown(QFile::encodeName(folder.filePath(QStringLiteral("stage-Other1.zip"))).constData(), 65534, 65534)
                == 0,
            "run the tests as root");
        QVERIFY(QFile::link(
            outside.filePath(QStringLiteral("inside")), folder.filePath(QStringLiteral("stage-Link02.zip"))));
        // The files of transfers: killed (goes), another instance's now (held),
        // another user's, a link, a FIFO and names the program never makes.
        for (const char* name : {"download-AbC123.part", "download-Busy01.part", "download-Other1.part",
                 "download-toolong1.part", "download-AbC123.part.txt", "Download-AbC123.part"})
        {
            QFile file(folder.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(::chown(QFile::encodeName(folder.filePath(QStringLiteral("download-Other1.part"))).constData(), 65534,
                    65534)
            == 0);
        QVERIFY(QFile::link(
            outside.filePath(QStringLiteral("inside")), folder.filePath(QStringLiteral("download-Link01.part"))));
        QVERIFY(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("download-Fifo01.part"))).constData(), 0600)
            == 0);
        QProcess transfer;
        transfer.start(QStringLiteral("flock"),
            {folder.filePath(QStringLiteral("download-Busy01.part")), QStringLiteral("sh"), QStringLiteral("-c"),
                QStringLiteral("echo held; exec sleep 60")});
        QVERIFY(transfer.waitForStarted());
        QByteArray transferSaid;
        while (!transferSaid.contains("held") && transfer.waitForReadyRead(30000))
            transferSaid += transfer.readAllStandardOutput();
        QVERIFY2(transferSaid.contains("held"), transferSaid.constData());
        const auto stopTransfer = qScopeGuard([&]() {
            transfer.kill();
            transfer.waitForFinished();
        });
        QProcess other;
        other.start(QStringLiteral("flock"),
            {folder.filePath(QStringLiteral("stage-Busy01")), QStringLiteral("sh"), QStringLiteral("-c"),
                QStringLiteral("echo held; exec sleep 60")});
        QVERIFY(other.waitForStarted());
        QByteArray said;
        while (!said.contains("held") && other.waitForReadyRead(30000))
            said += other.readAllStandardOutput();
        QVERIFY2(said.contains("held"), said.constData());
        const auto stop = qScopeGuard([&]() {
            other.kill();
            other.waitForFinished();
        });

        DownloadProperty download;
        download.setDestPath(Destination());
        QTest::ignoreMessage(QtInfoMsg,
            qPrintable(QStringLiteral("Removed %1, the stage of an update whose unpacking never finished.")
                           .arg(QDir::toNativeSeparators(folder.absoluteFilePath(QStringLiteral("stage-AbC123"))))));
        for (const char* archive : {"stage-AbC123.zip", "stage-Gone01.zip"})
            QTest::ignoreMessage(QtInfoMsg,
                qPrintable(QStringLiteral("Removed %1, the update file of an unpacking that never finished.")
                               .arg(QDir::toNativeSeparators(folder.absoluteFilePath(QLatin1String(archive))))));
        QTest::ignoreMessage(QtInfoMsg,
            qPrintable(
                QStringLiteral("Removed %1, the file of an update's download that never finished.")
                    .arg(QDir::toNativeSeparators(folder.absoluteFilePath(QStringLiteral("download-AbC123.part"))))));
        QCOMPARE(download.RemoveUnfinishedStages(folder.filePath(QStringLiteral("stage-Kept01/Trevalo"))), 1);
        QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name),
            (QStringList{QStringLiteral("Download-AbC123.part"), QStringLiteral("Manuals"),
                QStringLiteral("Trevalo-10.zip"), QStringLiteral("download-AbC123.part.txt"),
                QStringLiteral("download-Busy01.part"), QStringLiteral("download-Fifo01.part"),
                QStringLiteral("download-Link01.part"), QStringLiteral("download-Other1.part"),
                QStringLiteral("download-toolong1.part"), QStringLiteral("stage-Busy01"),
                QStringLiteral("stage-Busy01.zip"), QStringLiteral("stage-Kept01"), QStringLiteral("stage-Kept01.zip"),
                QStringLiteral("stage-Link01"), QStringLiteral("stage-Link01.zip"), QStringLiteral("stage-Link02.zip"),
                QStringLiteral("stage-Other1.zip"), QStringLiteral("stage-toolong1"),
                QStringLiteral("stage-toolong1.zip")}));
        QVERIFY(QFileInfo::exists(outside.filePath(QStringLiteral("inside"))));
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("stage-Busy01/Trevalo/file"))));
    }

    // A cancel stops the transfer at its next progress report: the reset
    // signal, no finish, no error, nothing left.
    void cancelMidTransfer()
    {
        LoopbackHttpServer server;
        LoopbackHttpServer::Route route;
        route.body = Pattern(400000);
        route.chunk = 4096;
        route.pauseMs = 5;
        server.routes.insert("/slow.bin", route);
        DownloadProperty download;
        download.setDestPath(Destination());
        download.setFile(server.Url("/slow.bin"), route.body.size(), Sha256(route.body));
        QSignalSpy received(&download, &DownloadProperty::downloadProgressFileReceived);
        QSignalSpy reset(&download, &DownloadProperty::downloadProgressFileReset);
        QSignalSpy done(&download, &DownloadProperty::fileDownloadFinished);
        QSignalSpy errors(&download, &DownloadProperty::errorMsgDownloadProperty);
        download.on_downloadFile();
        QTRY_VERIFY_WITH_TIMEOUT(received.size() > 2, 10000);
        download.on_downloadFileCancel();
        QVERIFY(download.isFileDownloadCanceled());
        QTRY_COMPARE_WITH_TIMEOUT(reset.size(), 1, 10000);
        QTest::qWait(100);
        QCOMPARE(done.size(), 0);
        QCOMPARE(errors.size(), 0);
        QVERIFY(!download.isDownloading());
        QVERIFY(Files(Destination()).isEmpty());
    }

    // While the transfer runs, what it has received lies in a file whose
    // name only this program makes, the one a kill would leave for the next
    // start or download to remove; verified, it takes its final name.
    void aTransferIsWrittenUnderTheProgramsOwnName()
    {
        LoopbackHttpServer server;
        LoopbackHttpServer::Route route;
        route.body = Pattern(400000);
        route.chunk = 4096;
        route.pauseMs = 5;
        server.routes.insert("/slow.bin", route);
        DownloadProperty download;
        download.setDestPath(Destination());
        download.setFile(server.Url("/slow.bin"), route.body.size(), Sha256(route.body));
        QSignalSpy received(&download, &DownloadProperty::downloadProgressFileReceived);
        QSignalSpy done(&download, &DownloadProperty::fileDownloadFinished);
        download.on_downloadFile();
        QTRY_VERIFY_WITH_TIMEOUT(received.size() > 2 && !Files(Destination()).isEmpty(), 10000);
        const QStringList during = Files(Destination());
        QCOMPARE(during.size(), 1);
        QVERIFY2(
            QRegularExpression(QStringLiteral("\\Adownload-[A-Za-z0-9]{6}\\.part\\z")).match(during.first()).hasMatch(),
            qPrintable(during.first()));
        QVERIFY(QFileInfo(Destination() + QLatin1Char('/') + during.first()).size() > 0);
        // Another instance's cleanup leaves the running transfer's file.
        DownloadProperty other;
        other.setDestPath(Destination());
        QCOMPARE(other.RemoveUnfinishedStages(QString()), 0);
        QCOMPARE(Files(Destination()), during);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 30000);
        QCOMPARE(Files(Destination()), QStringList{QStringLiteral("slow.bin")});
        QCOMPARE(Contents(Destination() + QStringLiteral("/slow.bin")), route.body);
    }

    // Addresses the update service may not use, and a file that cannot be
    // written, fail before anything is kept.
    void refused_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("folderInTheWay");
        // The start of the failure's text: a failed download, not a check.
        QTest::addColumn<QString>("told");
        const QString notHttps = QStringLiteral("Download of the update failed: The update address '%1' is not an "
                                                "https address.");
        QTest::newRow("plain http off the loopback host")
            << "http://updates.example.org/Stage.zip" << false
            << notHttps.arg(QStringLiteral("http://updates.example.org/Stage.zip"));
        QTest::newRow("a file address") << "file:///etc/passwd" << false
                                        << notHttps.arg(QStringLiteral("file:///etc/passwd"));
        QTest::newRow("a redirect to plain http off the loopback host")
            << "/moved.bin" << false << notHttps.arg(QStringLiteral("http://updates.example.org/file.bin"));
        QTest::newRow("a folder of the file's name in the way") << "" << true << "The update file cannot be written";
        QTest::newRow("not found") << "/missing.bin" << false << "HTTP request failed with error";
        // It takes the connection and answers nothing, as a TLS handshake
        // that never ends: Qt ends it as an abort though nobody cancelled.
        QTest::newRow("a server that does not answer within the transfer timeout")
            << "silent" << false
            << "Download of the update failed: The update server did not answer within 0.3 s. Please try again later.";
    }

    void refused()
    {
        QFETCH(QString, url);
        QFETCH(bool, folderInTheWay);
        QFETCH(QString, told);
        LoopbackHttpServer server;
        LoopbackHttpServer::Route route;
        route.body = "content";
        server.routes.insert("/file.bin", route);
        LoopbackHttpServer::Route moved;
        moved.status = 302;
        moved.headers.append(qMakePair(QByteArray("Location"), QByteArray("http://updates.example.org/file.bin")));
        server.routes.insert("/moved.bin", moved);
        if (folderInTheWay)
            QVERIFY(QDir().mkpath(Destination() + QStringLiteral("/file.bin")));
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        // Short for the server that answers nothing only: a loaded machine
        // may keep the others' first byte that long.
        if (url == QLatin1String("silent"))
            WebUpdateNamespace::WebUpdate::SetTransferTimeout(300);
        const auto restore = qScopeGuard([]() {
            WebUpdateNamespace::WebUpdate::SetTransferTimeout(WebUpdateNamespace::WebUpdate::TransferTimeoutMs);
        });
        DownloadProperty download;
        download.setDestPath(Destination());
        const QUrl address = url.isEmpty() ? server.Url("/file.bin")
            : url == QLatin1String("silent")
            ? QUrl(QStringLiteral("http://127.0.0.1:%1/file.bin").arg(silent.serverPort()))
            : url.startsWith(QLatin1Char('/')) ? server.Url(url.toLatin1())
                                               : QUrl(url);
        download.setFile(address, route.body.size(), Sha256(route.body));
        QSignalSpy done(&download, &DownloadProperty::fileDownloadFinished);
        QSignalSpy errors(&download, &DownloadProperty::errorMsgDownloadProperty);
        download.on_downloadFile();
        QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 10000);
        QVERIFY2(errors.first().first().toString().startsWith(told), qPrintable(errors.first().first().toString()));
        QTest::qWait(50);
        QCOMPARE(done.size(), 0);
        QCOMPARE(Files(Destination()), folderInTheWay ? QStringList{QStringLiteral("file.bin")} : QStringList());
    }

    // The destination must be ours, and no other user may write a folder
    // on the way from the root but in a folder of root's with the sticky
    // bit (as /tmp); it is closed to others. group: the group a folder on
    // the way is given, writable by it (-1 for none).
    void destinationMustBePrivate_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a folder of ours") << "" << 0 << -1 << true;
        QTest::newRow("through a symbolic link") << "link" << 0 << -1 << false;
        QTest::newRow("a folder of another user") << "foreign" << 0 << -1 << false;
        QTest::newRow("a folder on the way that everybody may write") << "open" << 0777 << -1 << false;
        QTest::newRow("a folder on the way with the sticky bit, as /tmp") << "open" << 01777 << -1 << true;
        // A group no entry of the system names has no member we know of.
        QTest::newRow("a folder on the way writable by a group of others") << "open" << 0770 << 65533 << false;
        // As where each user has a group of their own and new folders are
        // the group's to write.
        QTest::newRow("a folder on the way writable by the user's own group")
            << "open" << 0770 << int(::getgid()) << true;
    }

    void destinationMustBePrivate()
    {
        QFETCH(QString, way);
        QFETCH(int, mode);
        QFETCH(int, group);
        QFETCH(bool, accepted);
        QString destination = Destination();
        if (way == QLatin1String("link"))
        {
            QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("real"))));
            QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("real")), m_dir->filePath(QStringLiteral("link"))));
            destination = m_dir->filePath(QStringLiteral("link/downloads"));
        }
        else if (way == QLatin1String("foreign"))
        {
            const QString foreign = m_dir->filePath(QStringLiteral("foreign"));
            QVERIFY(QDir().mkpath(foreign));
            // The test command runs as root, which may give a folder away.
            QVERIFY2(::chown(QFile::encodeName(foreign).constData(), 65534, 65534) == 0,
                "no right to give a folder to another user: run the tests as root");
            destination = foreign + QStringLiteral("/downloads");
        }
        else if (way == QLatin1String("open"))
        {
            const QByteArray open = QFile::encodeName(m_dir->filePath(QStringLiteral("open")));
            QVERIFY(QDir().mkpath(QFile::decodeName(open)));
            QCOMPARE(::chmod(open.constData(), mode_t(mode)), 0);
            if (group >= 0)
                QVERIFY2(::chown(open.constData(), uid_t(-1), gid_t(group)) == 0,
                    "no right to give a folder to another group: run the tests as root");
            destination = QFile::decodeName(open) + QStringLiteral("/downloads");
        }
        LoopbackHttpServer server;
        LoopbackHttpServer::Route route;
        route.body = "content";
        server.routes.insert("/file.bin", route);
        DownloadProperty download;
        download.setDestPath(destination);
        download.setFile(server.Url("/file.bin"), route.body.size(), Sha256(route.body));
        QSignalSpy done(&download, &DownloadProperty::fileDownloadFinished);
        QSignalSpy errors(&download, &DownloadProperty::errorMsgDownloadProperty);
        download.on_downloadFile();
        QTRY_VERIFY_WITH_TIMEOUT(done.size() + errors.size() > 0, 10000);
        QCOMPARE(done.size(), accepted ? 1 : 0);
        if (accepted)
            QCOMPARE(QFileInfo(destination).permissions() & 0x0077, QFileDevice::Permissions());
        else
            QVERIFY(server.requests.isEmpty());
    }

    // For a user other than root: a link on the way to a folder of theirs
    // is followed where the system made it (root's, in a folder only root
    // may change, as /home on some systems), and refused anywhere else. A
    // child process of the test takes uid 65534 and answers IsOwnFolder.
    void linksOnTheWayOfAnotherUser_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("own");
        QTest::newRow("no link") << "system/real/user" << true;
        QTest::newRow("root's link in a folder of root's") << "system/home/user" << true;
        QTest::newRow("the user's link in a folder of root's") << "system/users-link/user" << false;
        QTest::newRow("root's link in a sticky folder open to all") << "sticky/home/user" << false;
        QTest::newRow("root's link in a folder of the user's") << "system/real/user/home/user" << false;
        QTest::newRow("a link whose target climbs up") << "system/up/user" << false;
    }

    void linksOnTheWayOfAnotherUser()
    {
        QFETCH(QString, path);
        QFETCH(bool, own);
        const auto native = [this](const char* name) { return QFile::encodeName(m_dir->filePath(name)); };
        const QByteArray real = native("system/real");
        const QByteArray user = native("system/real/user");
        QVERIFY(QDir().mkpath(QFile::decodeName(user)));
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("sticky"))));
        // The other user must reach the fixture.
        QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755), 0);
        QCOMPARE(::chmod(native("sticky").constData(), 01777), 0);
        QVERIFY2(::chown(user.constData(), 65534, 65534) == 0, "run the tests as root");
        QCOMPARE(::symlink(real.constData(), native("system/home").constData()), 0);
        QCOMPARE(::symlink(real.constData(), native("system/users-link").constData()), 0);
        QCOMPARE(::lchown(native("system/users-link").constData(), 65534, 65534), 0);
        QCOMPARE(::symlink(real.constData(), native("sticky/home").constData()), 0);
        QCOMPARE(::symlink(real.constData(), native("system/real/user/home").constData()), 0);
        QCOMPARE(::symlink("real/../real", native("system/up").constData()), 0);
        const QString folder = m_dir->filePath(path);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0)
        {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(2);
            ::_exit(DownloadProperty::IsOwnFolder(folder) ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), own ? 0 : 1);
    }

    // End to end: the archive of a new stage is downloaded, verified,
    // unpacked and handed to the installer, here one that records its
    // arguments, and the application is asked to quit; one changed byte,
    // or an archive without this program, stops it with a message before.
    void newStageToTheInstaller_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("program");
        // The start of the failure's text.
        QTest::addColumn<QString>("told");
        QTest::newRow("as published") << false << true << QString();
        QTest::newRow("one byte changed") << true << true << "The update file loaded from";
        QTest::newRow("no program of this kind")
            << false << false << "Download of the update failed: The update file holds no program of this kind.";
    }

    void newStageToTheInstaller()
    {
        QFETCH(bool, changed);
        QFETCH(bool, program);
        QFETCH(QString, told);
        const QString archive = m_dir->filePath(QStringLiteral("Trevalo-10.15.0.zip"));
        QVERIFY(TestSupport::WriteArchive(archive,
            {{"Trevalo/" + (program ? Executable().toUtf8() : QByteArray("bin/Other")), "#!/bin/sh\nexit 0\n",
                 Z_DEFLATED, QDateTime::currentDateTime(), 0755},
                {"Trevalo/Docs/EULA.htm", "<p>EULA</p>", Z_DEFLATED, QDateTime::currentDateTime(), 0644}}));
        QFile file(archive);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray published = file.readAll();
        QByteArray served = published;
        if (changed)
            served[served.size() / 2] = char(served.at(served.size() / 2) ^ 0x10);
        LoopbackHttpServer server;
        LoopbackHttpServer::Route route;
        route.body = served;
        server.routes.insert("/Trevalo-10.15.0.zip", route);
        const QString record = FakeInstaller();

        AppUpdateManager manager(&m_application, nullptr);
        manager.loadSettings();
        int quits = 0;
        manager.SetQuitHandler([&quits]() {
            ++quits;
            return true;
        });
        manager.setDestPath(Destination());
        manager.setAppCurrentVersion(QStringLiteral("10.14.1"));
        manager.setOffer(
            QStringLiteral("10.15.0"), server.Url("/Trevalo-10.15.0.zip"), published.size(), Sha256(published));
        QVERIFY(manager.checkForNewVersion());
        QSignalSpy errors(&manager, &DownloadProperty::errorMsgDownloadProperty);
        QSignalSpy ready(&manager, &AppUpdateManager::readyForUpdate);
        manager.on_downloadFile();
        QTRY_VERIFY_WITH_TIMEOUT(ready.size() + errors.size() > 0, 10000);
        if (!told.isEmpty())
        {
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors.first().first().toString().startsWith(told), qPrintable(errors.first().first().toString()));
            QCOMPARE(AppUpdateManager::appUpdateMode(), 0);
            QVERIFY(Files(Destination()).isEmpty());
            return;
        }
        QCOMPARE(AppUpdateManager::appUpdateMode(), int(AppUpdateManager::UpdateModeDownloaded));
        QCOMPARE(manager.startAppUpdate(false), 0);
        QCOMPARE(quits, 1);
        QCOMPARE(AppUpdateManager::appUpdateMode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 10000);
        QFile arguments(record);
        QVERIFY(arguments.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(arguments.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            (QStringList{QString::number(QCoreApplication::applicationPid()), UpdateInstaller::StageFolder(),
                manager.extractedFolder() + QStringLiteral("/Trevalo"), Executable()}));
    }

    // The whole road against the loopback server: the checker finds a newer
    // version, "Now" asks to save the project's changes before anything is
    // downloaded, then downloads, verifies and unpacks its stage, ends the
    // program and hands the stage to the installer. Cancel at the question
    // downloads nothing; one changed byte in the archive stops it with a
    // message; changes given up for the update are asked about no second
    // time. A folder of another user where the download folder used to lie
    // in the shared temporary folder is no hindrance.
    void checkerToInstaller_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("sharedFolderOfAnotherUser");
        const int yes = ApplicationExtended_Interface::ButtonYes;
        const int no = ApplicationExtended_Interface::ButtonNo;
        const int cancel = ApplicationExtended_Interface::ButtonCancel;
        QTest::newRow("as published, the changes given up") << false << no << false;
        QTest::newRow("as published, the changes saved") << false << yes << false;
        QTest::newRow("Cancel at the save question") << false << cancel << false;
        QTest::newRow("one byte changed") << true << no << false;
        QTest::newRow("the shared folder belongs to another user") << false << no << true;
    }

    void checkerToInstaller()
    {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(bool, sharedFolderOfAnotherUser);
        // The first folder of the path in the shared temporary folder that
        // the download used to take.
        std::unique_ptr<TestSupport::ForeignSharedFolder> shared;
        if (sharedFolderOfAnotherUser)
        {
            shared.reset(new TestSupport::ForeignSharedFolder(m_dir->filePath(QStringLiteral("tmp")), "kelvon"));
            QVERIFY(shared->IsValid());
        }
        const QString archive = m_dir->filePath(QStringLiteral("Trevalo-10.15.0.zip"));
        QVERIFY(TestSupport::WriteArchive(
            archive, {{Executable().toUtf8(), "#!/bin/sh\nexit 0\n", Z_DEFLATED, QDateTime::currentDateTime(), 0755}}));
        QFile file(archive);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray published = file.readAll();
        QByteArray served = published;
        if (changed)
            served[served.size() / 2] = char(served.at(served.size() / 2) ^ 0x10);
        LoopbackHttpServer server;
        LoopbackHttpServer::Route zip;
        zip.body = served;
        server.routes.insert("/Trevalo-10.15.0.zip", zip);
        LoopbackHttpServer::Route document;
        document.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><kvWebUpdate application=\""
            + QCoreApplication::applicationName().toUtf8()
            + "\" version=\"1.0\" date=\"01.12.2026\"><section name=\"applicationLinux\"><version>10.15.0</version>"
              "<fileUrl>"
            + server.Url("/Trevalo-10.15.0.zip").toEncoded() + "</fileUrl><fileSize>"
            + QByteArray::number(published.size()) + "</fileSize><fileSha256>" + Sha256(published).toHex()
            + "</fileSha256></section></kvWebUpdate>";
        server.routes.insert("/update.xml", document);
        const QString record = FakeInstaller();
        QSettings().setValue(QStringLiteral("WebUpdate/WebSearchUrl"), server.Url("/update.xml").toString());
        QDir(AppUpdateManager::DefaultInstallerPath()).removeRecursively();
        // What an unpacking killed in an earlier run left: it goes before
        // the new download begins, not before the user said Now.
        const QString killed = AppUpdateManager::DefaultInstallerPath() + QStringLiteral("stage-Killed");
        QVERIFY(QDir().mkpath(killed + QStringLiteral("/Trevalo")));
        // And a transfer killed in an earlier run.
        const QString killedTransfer =
            AppUpdateManager::DefaultInstallerPath() + QStringLiteral("download-Killed.part");
        for (const QString& leftover :
            {killed + QStringLiteral("/Trevalo/file"), killed + QStringLiteral(".zip"), killedTransfer})
        {
            QFile made(leftover);
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
        bool leftAtQuestion = false;
        bool leftAtDownload = true;
        // A project with unsaved changes.
        m_application.SetChanged(true);

        WebUpdateNamespace::WebUpdate update(&m_application, nullptr);
        update.SetCurrentVersion(QVersionNumber(10, 14, 1));
        int offers = 0;
        update.SetUpdateDialogRunner([&offers](const QString&, const QString&, const QString&, std::function<void()>) {
            ++offers;
            return true;
        });
        QStringList questions;
        int requestsAtQuestion = -1;
        update.SetSaveChangesQuestion([&](const QString& title) {
            questions << title;
            requestsAtQuestion = server.requests.size();
            leftAtQuestion = QFileInfo::exists(killed) && QFileInfo::exists(killed + QStringLiteral(".zip"))
                && QFileInfo::exists(killedTransfer);
            return answer;
        });
        bool downloaded = false;
        update.SetDownloadDialogRunner([&](DownloadProperty* download) {
            leftAtDownload = QFileInfo::exists(killed) || QFileInfo::exists(killed + QStringLiteral(".zip"))
                || QFileInfo::exists(killedTransfer);
            QEventLoop loop;
            connect(download, &DownloadProperty::fileDownloadFinished, &loop, [&]() {
                downloaded = true;
                loop.quit();
            });
            connect(download, &DownloadProperty::errorMsgDownloadProperty, &loop, &QEventLoop::quit);
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
            return downloaded;
        });
        int quits = 0;
        bool changedAtQuit = true;
        update.GetAppUpdateManager()->SetQuitHandler([&]() {
            ++quits;
            changedAtQuit = m_application.m_changed;
            return true;
        });
        QSignalSpy errors(&update, &WebUpdateNamespace::WebUpdate::webSearchError);
        update.RequestWebSearchAll();
        const bool cancelled = answer == int(ApplicationExtended_Interface::ButtonCancel);
        // A Cancel is final once the question has returned.
        QTRY_VERIFY_WITH_TIMEOUT(quits > 0 || !errors.isEmpty() || (cancelled && !questions.isEmpty()), 15000);
        QCOMPARE(offers, 1);
        QCOMPARE(questions, QStringList{QStringLiteral("Application Update")});
        // Asked before anything of the update was downloaded.
        QCOMPARE(requestsAtQuestion, 1);
        QCOMPARE(server.requests.first().path, QByteArray("/update.xml"));
        QVERIFY(leftAtQuestion);
        if (cancelled)
        {
            QVERIFY(QFileInfo::exists(killed));
            QVERIFY(!update.GetAppUpdateManager()->isDownloading());
            QCOMPARE(server.requests.size(), 1);
            QCOMPARE(errors.size(), 0);
            QCOMPARE(quits, 0);
            QVERIFY(!QFileInfo::exists(record));
            QVERIFY(m_application.m_changed);
            return;
        }
        QVERIFY(!leftAtDownload);
        if (changed)
        {
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors.first().first().toString().contains(QStringLiteral("SHA-256")),
                qPrintable(errors.first().first().toString()));
            QCOMPARE(quits, 0);
            QVERIFY(Files(AppUpdateManager::DefaultInstallerPath()).isEmpty());
            QVERIFY(!QFileInfo::exists(record));
            // Nothing was installed: the changes are still the user's.
            QVERIFY(m_application.m_changed);
            return;
        }
        QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0).value(0).toString()));
        QVERIFY(downloaded);
        QCOMPARE(quits, 1);
        // Given up, they are no longer marked on the way out, which then
        // asks nothing; after Yes the mark is the application's (it saved).
        QCOMPARE(changedAtQuit, answer != int(ApplicationExtended_Interface::ButtonNo));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 10000);
        QFile arguments(record);
        QVERIFY(arguments.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(arguments.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(1), UpdateInstaller::StageFolder());
        QVERIFY(lines.at(2).startsWith(AppUpdateManager::DefaultInstallerPath() + QStringLiteral("stage-")));
        QCOMPARE(lines.at(3), Executable());
        QDir(AppUpdateManager::DefaultInstallerPath()).removeRecursively();
    }

    // "Rel. notes" in the offer loads the release notes while the dialog
    // is open and hands them on; Cancel then downloads nothing.
    void releaseNotesOnDemand()
    {
        LoopbackHttpServer server;
        const QByteArray notes("%PDF-1.4\nrelease notes\n");
        LoopbackHttpServer::Route notesRoute;
        notesRoute.body = notes;
        server.routes.insert("/notes.pdf", notesRoute);
        LoopbackHttpServer::Route document;
        document.body = TestSupport::UpdateDocument(QCoreApplication::applicationName(), QStringLiteral("10.15.0"),
            notes, server.Url("/notes.pdf").toString(), QStringLiteral("1.0"), QStringLiteral("applicationLinux"),
            QByteArray("stage"), server.Url("/stage.zip").toString());
        server.routes.insert("/update.xml", document);
        QSettings().setValue(QStringLiteral("WebUpdate/WebSearchUrl"), server.Url("/update.xml").toString());

        WebUpdateNamespace::WebUpdate update(&m_application, nullptr);
        update.SetCurrentVersion(QVersionNumber(10, 14, 1));
        QSignalSpy pdf(&update, &WebUpdateNamespace::WebUpdate::appReleaseNotesPdf);
        bool offered = false;
        QString notice;
        update.SetUpdateDialogRunner(
            [&](const QString&, const QString&, const QString& shownNotice, std::function<void()> showNotes) -> bool {
                offered = true;
                notice = shownNotice;
                showNotes();
                for (int i = 0; i < 1000 && pdf.isEmpty(); ++i)
                    QTest::qWait(10);
                return false;
            });
        update.RequestWebSearchAll();
        QTRY_VERIFY_WITH_TIMEOUT(offered && pdf.size() == 1, 15000);
        QCOMPARE(notice, QStringLiteral("Restart once."));
        QFile file(pdf.first().first().toString());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), notes);
        QTest::qWait(100);
        QStringList paths;
        for (const LoopbackHttpServer::Request& request : qAsConst(server.requests))
            paths.append(QString::fromLatin1(request.path));
        QCOMPARE(paths, (QStringList{"/update.xml", "/notes.pdf"}));
        m_application.m_messageBoxes.clear();
    }

    // The decision at program start on a downloaded stage ("DoUpdate" 2):
    // asked, installed and quit; declined, kept; an installer that does not
    // start, told and kept with the application running. Mode 3 empties the
    // download folder. A stage an older version stored in the shared
    // temporary folder, this run's or another one, where a folder on the
    // way belongs to another user, is neither offered nor installed, and no
    // longer pending; so is a stage with another user's folder, a folder
    // others may write or a symbolic link inside. One that another user
    // takes while the question is open, or on the way out, is dropped
    // before the installer starts, and the user is told.
    void decisionAtStart_data()
    {
        QTest::addColumn<QString>("sharedFolderOfAnotherUser");
        // "elsewhere": the stage lies in the old shared folder, but the
        // temporary folder of this run is another one; "foreign inside",
        // "open inside", "link inside": what the stage holds besides the
        // program; "taken at the question", "taken on the way out": when the
        // stage's folder goes to another user.
        QTest::addColumn<QString>("twist");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("installer");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("modeAfter");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<bool>("folderKept");
        // Whether the program ends on the way out (no Cancel there).
        QTest::addColumn<bool>("leaves");
        const int yes = ApplicationExtended_Interface::ButtonYes;
        const int no = ApplicationExtended_Interface::ButtonNo;
        const QString own;
        const QString none;
        QTest::newRow("downloaded, installed") << own << none << 2 << yes << true << 0 << 0 << 1 << true << true;
        QTest::newRow("downloaded, declined") << own << none << 2 << no << true << 1 << 2 << 1 << true << true;
        QTest::newRow("downloaded, the installer does not start")
            << own << none << 2 << yes << false << 1 << 2 << 2 << true << true;
        QTest::newRow("downloaded, the user stays at the way out")
            << own << none << 2 << yes << true << 1 << 2 << 1 << true << false;
        QTest::newRow("to be cleaned up") << own << none << 3 << yes << true << 1 << 0 << 0 << false << true;
        QTest::newRow("nothing pending") << own << none << 0 << yes << true << 1 << 0 << 0 << true << true;
        QTest::newRow("in the old shared folder, which another user owns")
            << "trevalo" << none << 2 << yes << true << 1 << 0 << 0 << true << true;
        QTest::newRow("in the old shared folder, its stage another user's")
            << "trevalo/Trevalo V10/Installer/stage-test" << none << 2 << yes << true << 1 << 0 << 0 << true << true;
        QTest::newRow("outside the temporary folder, in a shared folder another user owns")
            << "trevalo"
            << "elsewhere" << 2 << yes << true << 1 << 0 << 0 << true << true;
        QTest::newRow("outside the temporary folder, its Installer folder another user's")
            << "trevalo/Trevalo V10/Installer"
            << "elsewhere" << 2 << yes << true << 1 << 0 << 0 << true << true;
        QTest::newRow("another user's folder inside the stage")
            << own << "foreign inside" << 2 << yes << true << 1 << 0 << 0 << false << true;
        QTest::newRow("a folder inside the stage that everybody may write")
            << own << "open inside" << 2 << yes << true << 1 << 0 << 0 << false << true;
        QTest::newRow("a symbolic link inside the stage")
            << own << "link inside" << 2 << yes << true << 1 << 0 << 0 << false << true;
        QTest::newRow("its folder taken by another user while the question is open")
            << own << "taken at the question" << 2 << yes << true << 1 << 0 << 2 << false << true;
        QTest::newRow("its folder taken by another user on the way out")
            << own << "taken on the way out" << 2 << yes << true << 1 << 0 << 2 << false << true;
    }

    void decisionAtStart()
    {
        QFETCH(QString, sharedFolderOfAnotherUser);
        QFETCH(QString, twist);
        QFETCH(int, mode);
        QFETCH(int, answer);
        QFETCH(bool, installer);
        QFETCH(int, result);
        QFETCH(int, modeAfter);
        QFETCH(int, boxes);
        QFETCH(bool, folderKept);
        QFETCH(bool, leaves);
        const QString record = FakeInstaller();
        if (!installer)
            UpdateInstaller::SetHelperPath(m_dir->filePath(QStringLiteral("missing.sh")));
        const QString temporary = m_dir->filePath(QStringLiteral("tmp"));
        const QString newStage = sharedFolderOfAnotherUser.isEmpty()
            ? AppUpdateManager::DefaultInstallerPath() + QStringLiteral("stage-test/Trevalo")
            : temporary + QStringLiteral("/trevalo/Trevalo V10/Installer/stage-test/Trevalo");
        QDir(AppUpdateManager::DefaultInstallerPath()).removeRecursively();
        QVERIFY(QDir().mkpath(QFileInfo(newStage + QLatin1Char('/') + Executable()).absolutePath()));
        QFile program(newStage + QLatin1Char('/') + Executable());
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.close();
        QVERIFY(program.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        std::unique_ptr<TestSupport::ForeignSharedFolder> shared;
        if (!sharedFolderOfAnotherUser.isEmpty())
        {
            shared.reset(new TestSupport::ForeignSharedFolder(temporary, sharedFolderOfAnotherUser));
            QVERIFY(shared->IsValid());
        }
        if (twist == QLatin1String("elsewhere"))
        {
            // The temporary folder of an earlier run, not this one's; the
            // shared folder puts the one before back.
            QVERIFY(shared);
            const QString now = m_dir->filePath(QStringLiteral("tmp-now"));
            QVERIFY(QDir().mkpath(now));
            qputenv("TMPDIR", QFile::encodeName(now));
            QCOMPARE(QDir::tempPath(), now);
        }
        const QString inside = newStage + QStringLiteral("/Docs");
        if (twist == QLatin1String("link inside"))
            QVERIFY(QFile::link(m_dir->path(), inside));
        else if (twist.endsWith(QLatin1String(" inside")))
        {
            QVERIFY(QDir().mkpath(inside));
            if (twist == QLatin1String("foreign inside"))
                QCOMPARE(::chown(QFile::encodeName(inside).constData(), 65534, 65534), 0);
            else
                QCOMPARE(::chmod(QFile::encodeName(inside).constData(), 0777), 0);
        }
        // The stage's folder goes to another user, who may then put a
        // program of theirs there.
        bool taken = false;
        const auto takeStage = [&taken, newStage]() {
            if (taken)
                return;
            taken = true;
            QCOMPARE(::chown(QFile::encodeName(QFileInfo(newStage).absolutePath()).constData(), 65534, 65534), 0);
        };
        if (twist == QLatin1String("taken at the question"))
            m_application.m_whileMessageBoxShown = takeStage;
        const auto noTaking = qScopeGuard([this]() { m_application.m_whileMessageBoxShown = nullptr; });
        const bool dropped = mode == 2 && modeAfter == 0 && result == 1;
        if (dropped)
            QTest::ignoreMessage(QtWarningMsg,
                qPrintable(QStringLiteral("The downloaded update in %1 is dropped: a folder or file there belongs to "
                                          "another user, may be changed by another user or is a symbolic link")
                               .arg(newStage)));
        QSettings settings;
        settings.setValue(QStringLiteral("AppUpdate/DoUpdate"), mode);
        settings.setValue(QStringLiteral("AppUpdate/NewStage"), newStage);
        settings.sync();
        m_application.m_messageBoxAnswers = {answer};
        m_application.m_messageBoxes.clear();

        AppUpdateManager manager(&m_application, nullptr);
        int quits = 0;
        manager.SetQuitHandler([&quits, leaves, twist, takeStage]() {
            ++quits;
            if (twist == QLatin1String("taken on the way out"))
                takeStage();
            return leaves;
        });
        manager.loadSettings();
        QCOMPARE(manager.processAppUpdate(true), result);
        UpdateInstaller::SetHelperPath(QString());
        QCOMPARE(quits, result == 0 || !leaves || twist == QLatin1String("taken on the way out") ? 1 : 0);
        if (twist.startsWith(QLatin1String("taken")))
            QVERIFY2(m_application.m_messageBoxes.last().startsWith(
                         QStringLiteral("The downloaded version of %1 is not installed")
                             .arg(QCoreApplication::applicationName())),
                qPrintable(m_application.m_messageBoxes.last()));
        QCOMPARE(AppUpdateManager::appUpdateMode(), modeAfter);
        QCOMPARE(QSettings().value(QStringLiteral("AppUpdate/DoUpdate")).toInt(), modeAfter);
        QCOMPARE(m_application.m_messageBoxes.size(), boxes);
        QCOMPARE(QFileInfo::exists(newStage), folderKept);
        // A stage installed or dropped is no longer named.
        QCOMPARE(QSettings().contains(QStringLiteral("AppUpdate/NewStage")), modeAfter == 2 || mode == 0);
        if (result == 0)
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 10000);
        else
            QVERIFY(!QFileInfo::exists(record));
        QDir(AppUpdateManager::DefaultInstallerPath()).removeRecursively();
    }

    // A stage that cannot be replaced installs nothing: the user is asked
    // whether to keep the downloaded archive elsewhere, and the copy goes
    // where the save dialog says, with the archive's suffix, never over an
    // existing file. Nothing is tried again at the next start.
    void readOnlyStageOffersToSaveTheArchive_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("boxes");
        const int yes = ApplicationExtended_Interface::ButtonYes;
        const int no = ApplicationExtended_Interface::ButtonNo;
        QTest::newRow("declined") << no << QString() << false << QString() << 1;
        QTest::newRow("dialog cancelled") << yes << QString() << false << QString() << 1;
        QTest::newRow("saved under its name")
            << yes << "kept/Trevalo-11.0.zip" << false << "kept/Trevalo-11.0.zip" << 1;
        QTest::newRow("suffix in other case") << yes << "kept/copy.ZIP" << false << "kept/copy.zip" << 1;
        QTest::newRow("suffix appended") << yes << "kept/copy" << false << "kept/copy.zip" << 1;
        QTest::newRow("existing file kept, told") << yes << "kept/copy.zip" << true << QString() << 2;
    }

    void readOnlyStageOffersToSaveTheArchive()
    {
        QFETCH(int, answer);
        QFETCH(QString, chosen);
        QFETCH(bool, targetExists);
        QFETCH(QString, saved);
        QFETCH(int, boxes);
        const QString record = FakeInstaller();
        const QString downloads = AppUpdateManager::DefaultInstallerPath();
        QDir(downloads).removeRecursively();
        const QString newStage = downloads + QStringLiteral("stage-test/Trevalo");
        QVERIFY(QDir().mkpath(QFileInfo(newStage + QLatin1Char('/') + Executable()).absolutePath()));
        QFile program(newStage + QLatin1Char('/') + Executable());
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.close();
        QVERIFY(program.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QByteArray archiveBytes = Pattern(3000);
        QFile archive(downloads + QStringLiteral("Trevalo-11.0.zip"));
        QVERIFY(archive.open(QIODevice::WriteOnly));
        QCOMPARE(archive.write(archiveBytes), qint64(archiveBytes.size()));
        archive.close();
        const QString keptFolder = m_dir->filePath(QStringLiteral("kept"));
        QVERIFY(QDir().mkpath(keptFolder));
        const QByteArray existing("the user's own file");
        if (targetExists)
        {
            QFile other(m_dir->filePath(chosen));
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write(existing);
        }
        QSettings settings;
        settings.setValue(QStringLiteral("AppUpdate/DoUpdate"), 2);
        settings.setValue(QStringLiteral("AppUpdate/NewStage"), newStage);
        settings.remove(QStringLiteral("AppUpdate/PathSaveAppByUser"));
        settings.sync();
        m_application.m_messageBoxAnswers = {int(ApplicationExtended_Interface::ButtonYes), answer};
        m_application.m_messageBoxes.clear();
        m_application.m_messageBoxTitles.clear();
        m_application.m_messageBoxIcons.clear();
        m_application.m_fileDialogs.clear();
        m_application.m_fileAnswers.clear();
        if (!chosen.isEmpty())
            m_application.m_fileAnswers.append({m_dir->filePath(chosen)});

        AppUpdateManager manager(&m_application, nullptr);
        int quits = 0;
        manager.SetQuitHandler([&quits]() {
            ++quits;
            return true;
        });
        QStringList checked;
        manager.SetReadOnlyCheck([&checked](const QString& stage) {
            checked << stage;
            return true;
        });
        manager.loadSettings();
        // The question whether to install, then the read-only box.
        QCOMPARE(manager.processAppUpdate(true), 1);
        QCOMPARE(checked, QStringList{UpdateInstaller::StageFolder()});
        QCOMPARE(quits, 0);
        QVERIFY(!QFileInfo::exists(record));
        QCOMPARE(AppUpdateManager::appUpdateMode(), 0);
        QCOMPARE(QSettings().value(QStringLiteral("AppUpdate/DoUpdate")).toInt(), 0);
        QCOMPARE(m_application.m_messageBoxes.size(), 1 + boxes);
        QVERIFY2(m_application.m_messageBoxes.at(1).startsWith(
                     QStringLiteral("Software update failed. Your application runs on a read-only file system.")),
            qPrintable(m_application.m_messageBoxes.at(1)));
        QCOMPARE(m_application.m_messageBoxTitles.at(1), QStringLiteral("Update"));
        QCOMPARE(m_application.m_messageBoxIcons.at(1), int(ApplicationExtended_Interface::MessageBoxWarning));
        if (answer == ApplicationExtended_Interface::ButtonYes)
            QCOMPARE(m_application.m_fileDialogs,
                QStringList{QStringLiteral("Save downloaded application version|") + QDir::homePath()
                    + QStringLiteral("/Trevalo-11.0.zip")});
        else
            QVERIFY(m_application.m_fileDialogs.isEmpty());
        QCOMPARE(Files(keptFolder).size(), targetExists || !saved.isEmpty() ? 1 : 0);
        if (!saved.isEmpty())
        {
            QFile copy(m_dir->filePath(saved));
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), archiveBytes);
            QCOMPARE(QSettings().value(QStringLiteral("AppUpdate/PathSaveAppByUser")).toString(), keptFolder);
        }
        else
        {
            QVERIFY(!QSettings().contains(QStringLiteral("AppUpdate/PathSaveAppByUser")));
        }
        if (targetExists)
        {
            QFile other(m_dir->filePath(chosen));
            QVERIFY(other.open(QIODevice::ReadOnly));
            QCOMPARE(other.readAll(), existing);
        }
        // The archive stays where it was downloaded.
        QVERIFY(QFileInfo::exists(archive.fileName()));
        QDir(downloads).removeRecursively();
    }

    // The installer of the stage swaps the folders once the process has
    // ended, keeps the old one as a backup and starts the new program.
    void installerSwapsTheStage()
    {
        const auto program = [](const QString& folder, const QByteArray& marker) {
            QDir().mkpath(folder + QStringLiteral("/bin"));
            QFile file(folder + QStringLiteral("/bin/Trevalo"));
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write("#!/bin/sh\necho " + marker + " > \"$(dirname \"$0\")/../started\"\n");
            file.close();
            return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        };
        const QString stage = m_dir->filePath(QStringLiteral("stage"));
        const QString newStage = m_dir->filePath(QStringLiteral("new/Trevalo"));
        QVERIFY(program(stage, "old"));
        QVERIFY(program(newStage, "new"));
        // A process id no process has: the helper need not wait.
        const QString gone = QStringLiteral("999999999");
        QCOMPARE(QProcess::execute(QStringLiteral(TREVALO_INSTALL_HELPER),
                     {QStringLiteral("1"), stage, newStage, QStringLiteral("../bin/Trevalo")}),
            2);
        QCOMPARE(QProcess::execute(
                     QStringLiteral(TREVALO_INSTALL_HELPER), {gone, stage, newStage, QStringLiteral("bin/Trevalo")}),
            0);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(stage + QStringLiteral("/started")), 10000);
        QFile started(stage + QStringLiteral("/started"));
        QVERIFY(started.open(QIODevice::ReadOnly));
        QCOMPARE(started.readAll(), QByteArray("new\n"));
        QVERIFY(!QFileInfo::exists(newStage));
        const QStringList backups =
            QDir(m_dir->path()).entryList({QStringLiteral("stage.backup-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(backups.size(), 1);
        QVERIFY(QFileInfo::exists(m_dir->filePath(backups.first() + QStringLiteral("/bin/Trevalo"))));
    }
};

// Before the application and its first look at the cache.
static const TestSupport::PrivateCacheHome privateCacheHome;

QTEST_GUILESS_MAIN(TestDownload)
#include "tst_download.moc"
