// Every reader of a file from outside takes OutsideFile's door: a named
// pipe (whose open for reading waits for a writer for good), a device or a
// folder where the reader expects a file is refused with its name and what
// it is, and a file past its reader's bound is refused unread. The private
// copy of a project takes the pages SQLite counts, not the file's length.
//
// A pipe's case runs while a thread of the test opens the pipe for writing
// whenever a reader waits on it: a reader that waited is released (it then
// reads an empty pipe and tells something else) instead of holding the
// test, so that the verdict is what the reader told, never a time.

#include "ProjectFileFixture.h"
#include "Application/Controller/RecentProjectsList.h"
#include "Application/Controller/RemoteDriverDatabase.h"
#include "Project/Controller/ExternalDataManager.h"
#include "Project/Controller/OutsideDatabase.h"
#include "Project/Controller/ProjectFileLock.h"
#include "Project/Controller/ProjectXmlFile.h"
#include "Project/Controller/SqliteFileSystemWatcher.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupDocument.h"
#include "Utility/Controller/OutsideFile.h"
#include "Venue/Controller/VenueManager.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace TestSupport;

namespace
{

// The doors of the program's readers of outside files.
enum class Door
{
    // The start-up's reopen of the last project, File > Open.
    ProjectOpen,
    // The connection every SQLite file from outside takes.
    SqliteConnection,
    // The watchers' probe of the open project and of the recent files.
    WatcherProbe,
    // The list of recent projects, which the start reopens from.
    RecentList,
    RemoteDriverDatabase,
    OlderProject,
    VenueFile,
    GroupFile,
    ArrayImport,
};

// What stands where the reader expects a file.
enum class Made
{
    Pipe,
    Device,
    Folder,
    // A group file of 600 MB, all of it a hole.
    LargeFile,
};

} // namespace

Q_DECLARE_METATYPE(Door)
Q_DECLARE_METATYPE(Made)

namespace
{

// Releases a reader that waits on the pipe at path while the call runs.
QString WithPipeReleased(const QString& path, const std::function<QString()>& call)
{
    std::atomic<bool> done{false};
    std::atomic<int> released{0};
    std::thread releaser([&] {
        const QByteArray native = QFile::encodeName(path);
        while (!done.load())
        {
            const int fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
            {
                ::close(fd);
                ++released;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const QString told = call();
    done = true;
    releaser.join();
    return told;
}

// Whether another process finds a lock on the file at path that keeps it
// from writing (a process never conflicts with its own locks).
bool LockedForAnotherProcess(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const pid_t child = ::fork();
    if (child == 0)
    {
        const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        struct flock question = {};
        question.l_type = F_WRLCK;
        question.l_whence = SEEK_SET;
        const bool locked = fd >= 0 && ::fcntl(fd, F_GETLK, &question) == 0 && question.l_type != F_UNLCK;
        ::_exit(locked ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QString Suffix(Door door)
{
    switch (door)
    {
    case Door::OlderProject:
        return QStringLiteral(".kvjx");
    case Door::VenueFile:
        return QStringLiteral(".kvjxv");
    case Door::GroupFile:
        return QStringLiteral(".kvep");
    case Door::ArrayImport:
        return QStringLiteral(".kvea");
    case Door::RemoteDriverDatabase:
        return QStringLiteral(".db3");
    default:
        return QStringLiteral(".kvpr");
    }
}

// What the reader of the door tells the user of the file at path.
QString Told(Door door, const QString& path)
{
    switch (door)
    {
    case Door::ProjectOpen:
    {
        ProjectFixture fixture;
        return fixture.project.ReadDatabaseFile(path).message;
    }
    case Door::SqliteConnection:
    {
        const OutsideDatabase::Scope database(QStringLiteral("tst-outside-files"), path, OutsideDatabase::Options());
        return database.IsOpen() ? QStringLiteral("opened") : database.Result().message;
    }
    case Door::WatcherProbe:
    {
        // A file the door refuses is no lock to wait for: the watcher
        // reports the change at once.
        const kelvon::CoreLib::SqliteFileSystemWatcher watcher(QStringLiteral("tst-outside-files-watcher"));
        return watcher.IsFileLocked(path) ? QStringLiteral("locked") : QStringLiteral("not locked");
    }
    case Door::RecentList:
    {
        RecentProjectsList list;
        list.SetFiles({path});
        list.CleanUp();
        return list.GetFiles().isEmpty() ? QStringLiteral("dropped") : QStringLiteral("kept");
    }
    case Door::RemoteDriverDatabase:
    {
        const Trevalo::ReturnData opened = RemoteDriverDatabase::Open(path);
        RemoteDriverDatabase::Close();
        return opened.message;
    }
    case Door::OlderProject:
    {
        ProjectFixture fixture;
        return fixture.project.ReadXmlFile(path).message;
    }
    case Door::VenueFile:
    {
        ProjectFixture fixture;
        const int code = fixture.project.ReadVenueFile(path);
        return code == Trevalo::ReturnTooLarge ? VenueManager::TooLargeFileText() : fixture.project.VenueFileRefusal();
    }
    case Door::GroupFile:
    {
        QDomDocument document;
        QString error;
        SourceGroupDocument::ReadFile(path, document, &error);
        return error;
    }
    case Door::ArrayImport:
    {
        QDomDocument document;
        QString error;
        const bool parsed = SourceGroupDocument::ReadFile(path, document, &error);
        return MainArrayController::CheckArrayFile(path, document, parsed, error);
    }
    }
    return {};
}

} // namespace

class TestOutsideFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    // The file, the door, what the user is told.
    void whatIsNoFileIsRefusedWithItsName_data()
    {
        QTest::addColumn<Made>("made");
        QTest::addColumn<Door>("door");
        QTest::addColumn<QString>("told");

        const QString pipe = QStringLiteral("is a named pipe, not a file");
        const QString device = QStringLiteral("is a device, not a file");
        const QString folder = QStringLiteral("is a folder, not a");
        QTest::newRow("pipe as the project opened") << Made::Pipe << Door::ProjectOpen << pipe;
        QTest::newRow("pipe as an SQLite file") << Made::Pipe << Door::SqliteConnection << pipe;
        QTest::newRow("pipe renamed over the open project")
            << Made::Pipe << Door::WatcherProbe << QStringLiteral("not locked");
        QTest::newRow("pipe as the recent project") << Made::Pipe << Door::RecentList << QStringLiteral("dropped");
        QTest::newRow("pipe as the remote-driver database") << Made::Pipe << Door::RemoteDriverDatabase << pipe;
        QTest::newRow("pipe as an older project") << Made::Pipe << Door::OlderProject << pipe;
        QTest::newRow("pipe as a venue file") << Made::Pipe << Door::VenueFile << pipe;
        QTest::newRow("pipe as a group file") << Made::Pipe << Door::GroupFile << pipe;
        QTest::newRow("pipe as an array file") << Made::Pipe << Door::ArrayImport << pipe;
        QTest::newRow("device as the project opened") << Made::Device << Door::ProjectOpen << device;
        QTest::newRow("device as an SQLite file") << Made::Device << Door::SqliteConnection << device;
        QTest::newRow("device as the recent project") << Made::Device << Door::RecentList << QStringLiteral("dropped");
        QTest::newRow("device as the remote-driver database") << Made::Device << Door::RemoteDriverDatabase << device;
        QTest::newRow("device as an older project") << Made::Device << Door::OlderProject << device;
        QTest::newRow("device as a venue file") << Made::Device << Door::VenueFile << device;
        QTest::newRow("device as a group file") << Made::Device << Door::GroupFile << device;
        QTest::newRow("folder as the project opened")
            << Made::Folder << Door::ProjectOpen << QStringLiteral("is a folder, not a project file");
        QTest::newRow("folder as an SQLite file") << Made::Folder << Door::SqliteConnection << folder;
        QTest::newRow("folder as the remote-driver database") << Made::Folder << Door::RemoteDriverDatabase << folder;
        QTest::newRow("folder as a venue file") << Made::Folder << Door::VenueFile << folder;
        QTest::newRow("folder as a group file") << Made::Folder << Door::GroupFile << folder;
        QTest::newRow("600 MB group file")
            << Made::LargeFile << Door::GroupFile << QStringLiteral("is larger than the 32");
        QTest::newRow("600 MB array file")
            << Made::LargeFile << Door::ArrayImport << QStringLiteral("is larger than the 32");
        QTest::newRow("600 MB venue file") << Made::LargeFile << Door::VenueFile << VenueManager::TooLargeFileText();
        QTest::newRow("600 MB older project")
            << Made::LargeFile << Door::OlderProject << VenueManager::TooLargeFileText();
    }

    void whatIsNoFileIsRefusedWithItsName()
    {
        QFETCH(Made, made);
        QFETCH(Door, door);
        QFETCH(QString, told);
        const QString name = QStringLiteral("Outside%1%2").arg(++m_files).arg(Suffix(door));
        const QString path = m_dir.filePath(name);
        const QByteArray native = QFile::encodeName(path);
        switch (made)
        {
        case Made::Pipe:
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
            break;
        case Made::Device:
            QCOMPARE(::symlink("/dev/null", native.constData()), 0);
            break;
        case Made::Folder:
            QVERIFY(QDir().mkpath(path));
            break;
        case Made::LargeFile:
        {
            // A start of the file's own kind, and a hole after it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write("<?xml version=\"1.0\"?>\n<!DOCTYPE Trevalo>\n") > 0);
            QVERIFY(file.resize(600LL * 1000 * 1000));
            break;
        }
        }
        const QString said =
            made == Made::Pipe ? WithPipeReleased(path, [&] { return Told(door, path); }) : Told(door, path);
        QVERIFY2(said.contains(told), qPrintable(said));
        // The door's sentence names the file.
        if (told.startsWith(QLatin1String("is ")))
            QVERIFY2(said.contains(name), qPrintable(said));
    }

    // A named pipe renamed over the project a watcher watches: the probe
    // the rename starts reports it at once (its SQLite open would wait for
    // a writer for good, and the watcher's end for the probe), and the
    // watcher ends. Whatever the probe does, the pipe is released before
    // the watcher goes, so that a probe that waited fails the test and
    // does not hold it.
    void aPipeRenamedOverTheWatchedProjectIsReported()
    {
        const QString path = SaveFreshProject(m_dir.filePath(QStringLiteral("watched.kvpr")), QStringLiteral("W"));
        auto watcher = std::make_unique<kelvon::CoreLib::SqliteFileSystemWatcher>(QStringLiteral("tst-watched"));
        QSignalSpy reports(watcher.get(), &kelvon::CoreLib::FileSystemWatcher::FileChanged);
        // On every way out, before the spy.
        struct Ending
        {
            std::unique_ptr<kelvon::CoreLib::SqliteFileSystemWatcher>& watcher;
            const QString path;
            ~Ending()
            {
                WithPipeReleased(path, [this] {
                    watcher.reset();
                    return QString();
                });
            }
        } ending{watcher, path};
        QVERIFY(watcher->AddPath(path));
        const QString pipe = m_dir.filePath(QStringLiteral("watched.fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QCOMPARE(::rename(QFile::encodeName(pipe).constData(), QFile::encodeName(path).constData()), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!reports.isEmpty(), 20000);
    }

    // The look before SQLite's open opens nothing: a descriptor of the file
    // closed by this process would let go of every record lock it holds on
    // the file, the one a save holds on its target included, and another
    // program could then write the file under it.
    void theLookBeforeSqliteLetsTheLocksOfThisProcessStand()
    {
        const QString path = SaveFreshProject(m_dir.filePath(QStringLiteral("held.kvpr")), QStringLiteral("Held"));
        ProjectFileLock lock;
        QCOMPARE(lock.Lock(path), ProjectFileLock::Outcome::Locked);
        QVERIFY(LockedForAnotherProcess(path));
        QVERIFY(OutsideFile::Check(path).IsRead());
        {
            OutsideDatabase::Options options;
            options.busyTimeout = 0;
            const OutsideDatabase::Scope probe(QStringLiteral("tst-outside-held"), path, options);
        }
        QVERIFY(LockedForAnotherProcess(path));
    }

    // The door's own verdicts, and a file read once, whole.
    void theDoorReadsARegularFileWhole()
    {
        const QString path = m_dir.filePath(QStringLiteral("plain.txt"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(QByteArray(100000, 'x')), qint64(100000));
        }
        const OutsideFile::Result whole = OutsideFile::Read(path, 100000);
        QVERIFY2(whole.IsRead(), qPrintable(whole.error));
        QCOMPARE(whole.bytes, QByteArray(100000, 'x'));
        const OutsideFile::Result over = OutsideFile::Read(path, 99999);
        QCOMPARE(over.kind, OutsideFile::Kind::TooLarge);
        QVERIFY(over.bytes.isEmpty());
        QCOMPARE(OutsideFile::ReadStart(path, 16).bytes, QByteArray(16, 'x'));
        QCOMPARE(OutsideFile::Check(m_dir.filePath(QStringLiteral("none"))).kind, OutsideFile::Kind::Missing);
        QCOMPARE(OutsideFile::Check(QStringLiteral("/dev/zero")).kind, OutsideFile::Kind::Device);
        QCOMPARE(OutsideFile::Read(QStringLiteral("/dev/zero"), 1 << 20).kind, OutsideFile::Kind::Device);
    }

    // A project whose length a hole set to 2 GiB (it costs no disk): its
    // private copy is the size of its pages, and what its reads may take
    // follows the pages too.
    void thePrivateCopyTakesThePagesSqliteCounts()
    {
        const QString path = SaveFreshProject(m_dir.filePath(QStringLiteral("holed.kvpr")), QStringLiteral("Holed"));
        const qint64 pages = QFileInfo(path).size();
        QVERIFY(pages > 0);
        constexpr qint64 Hole = 2LL * 1024 * 1024 * 1024;
        {
            QFile file(path);
            QVERIFY(file.resize(Hole));
        }
        {
            const OutsideDatabase::Scope counted(QStringLiteral("tst-outside-counted"), path, {});
            QVERIFY2(counted.IsOpen(), qPrintable(counted.Result().message));
            QCOMPARE(OutsideDatabase::DatabaseBytes(QStringLiteral("tst-outside-counted")), pages);
        }

        ProjectFixture fixture;
        const Trevalo::ReturnData read = fixture.project.ReadDatabaseFile(path);
        QVERIFY2(!read.IsError(), qPrintable(read.message));
        const ExternalDataManager* manager = fixture.project.GetExternalDataManager();
        QVERIFY(manager);
        const QString copy = manager->GetTemporaryDatabasePath();
        QVERIFY(!copy.isEmpty());
        QCOMPARE(QFileInfo(copy).size(), pages);
        // And its connection's statements have the allowance of its pages.
        QCOMPARE(OutsideDatabase::DatabaseBytes(manager->GetAdditionalDataDbConnectionName()), pages);
    }

private:
    QTemporaryDir m_dir;
    int m_files = 0;
};

QTEST_MAIN(TestOutsideFiles)
#include "tst_outsidefiles.moc"
