/*
 * Tests the project file locker against real files and a real second process. The test program
 * doubles as that process: main either runs the cases or, started with the hold option and a path,
 * takes the lock, reports it on standard output and keeps it until its standard input closes.
 * Holder starts and ends such a child, so a case can meet a lock owned by another process and then
 * watch it change hands. The cases that need a writable project make one in a fresh temporary
 * folder.
 */
#include "platform/ProjectFileLocker.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

using Locker = kelvon::FileHandling::ProjectFileLocker;

namespace
{
const char* const HoldOption = "--hold";

// Another process that holds the lock on a file until its standard input
// closes.
class Holder
{
public:
    explicit Holder(const QString& path)
    {
        // Start, output within 10000 ms and the expected word must follow in this order. A child
        // that cannot take the lock exits without printing, so m_started stays false and the case
        // stops at IsHolding instead of testing an unlocked file.
        m_process.start(QCoreApplication::applicationFilePath(), {QLatin1String(HoldOption), path});
        m_started = m_process.waitForStarted() && m_process.waitForReadyRead(10000)
            && m_process.readLine().trimmed() == "locked";
    }
    ~Holder() { Release(); }
    bool IsHolding() const { return m_started; }
    qint64 ProcessId() const { return m_process.processId(); }
    void Release()
    {
        // The case that releases by hand still runs the destructor's Release; the child has ended
        // by then and nothing is left to do.
        if (m_process.state() == QProcess::NotRunning)
            return;
        // The child sees end of file on its standard input and leaves its read loop. Waiting for
        // its exit afterwards lets the caller go on with the lock given up.
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    bool m_started = false;
};

int HoldLock(const QString& path)
{
    Locker locker;
    locker.SetFilePath(path);
    if (locker.Lock() != Locker::NoError)
        return 1;
    std::printf("locked\n");
    // Output to a pipe is buffered in blocks, so without the flush the word would stay in the
    // child while the parent waits for it.
    std::fflush(stdout);
    char buffer[64];
    // Blocks until read returns 0 at end of file or a negative value on an error; bytes that do
    // arrive are dropped. The locker is a local of this function, so it lives through the whole
    // wait.
    while (::read(STDIN_FILENO, buffer, sizeof(buffer)) > 0)
    {
    }
    return 0;
}

QString MakeProjectFile(const QTemporaryDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("SQLite format 3");
    return path;
}
} // namespace

class TestProjectFileLocker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<Locker::FileLockState>(); }

    void lockAndUnlock()
    {
        QTemporaryDir folder;
        const QString path = MakeProjectFile(folder, QStringLiteral("show.kvpr"));
        Locker locker;
        QSignalSpy states(&locker, &Locker::LockStateChanged);
        locker.SetFilePath(path);
        QCOMPARE(locker.Lock(), Locker::FileLockErrors(Locker::NoError));
        QVERIFY(QFileInfo::exists(Locker::LockFilePath(path)));
        // Taking it again changes nothing.
        QCOMPARE(locker.Lock(), Locker::FileLockErrors(Locker::NoError));
        locker.Unlock();
        QVERIFY(!QFileInfo::exists(Locker::LockFilePath(path)));
        // Lock, Lock and Unlock give two signals, since the repeated Lock adds none: index 0 is
        // the taking, index 1 the release.
        QCOMPARE(states.size(), 2);
        QCOMPARE(states.at(0).at(0).value<Locker::FileLockState>(), Locker::LockedByThisApplication);
        QCOMPARE(states.at(1).at(0).value<Locker::FileLockState>(), Locker::Unlocked);
    }

    void secondProcessSeesTheFileHeld()
    {
        QTemporaryDir folder;
        const QString path = MakeProjectFile(folder, QStringLiteral("show.kvpr"));
        Holder other(path);
        QVERIFY(other.IsHolding());

        Locker locker;
        locker.SetFilePath(path);
        const Locker::FileLockErrors errors = locker.Lock();
        QVERIFY(errors.testFlag(Locker::HeldByOtherApplication));
        QVERIFY(!errors.testFlag(Locker::LockFileUnavailable));
        QCOMPARE(locker.GetLockState(), Locker::LockedByOtherApplication);
        QVERIFY(Locker::IsHeldElsewhere(path));
        QString holder;
        locker.GetLockInfo(holder);
        QVERIFY2(holder.contains(QStringLiteral("(process %1)").arg(other.ProcessId())), qPrintable(holder));

        // Once the other process gives the file up, the locker takes it.
        QSignalSpy states(&locker, &Locker::LockStateChanged);
        other.Release();
        // Lock is not called again here, so the signal has to come from the locker's own retry;
        // three intervals leave room for a slow one.
        QVERIFY(states.wait(3 * Locker::RetryIntervalMilliseconds));
        QCOMPARE(locker.GetLockState(), Locker::LockedByThisApplication);
        locker.Unlock();
        QVERIFY(!Locker::IsHeldElsewhere(path));
    }

    void onlyTheLockFileBesideTheProjectIsWritten()
    {
        QTemporaryDir folder;
        const QString path = MakeProjectFile(folder, QStringLiteral("show.kvpr"));
        const QDateTime modified = QFileInfo(path).lastModified();
        Locker locker;
        locker.SetFilePath(path);
        QCOMPARE(locker.Lock(), Locker::FileLockErrors(Locker::NoError));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList({QStringLiteral(".show.kvpr.lock"), QStringLiteral("show.kvpr")}));
        locker.Unlock();
        QCOMPARE(QFileInfo(path).lastModified(), modified);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("show.kvpr")});
    }

    void withoutALockFileNobodyIsAsked()
    {
        // A project in a folder where no file can be made (even by root).
        const QString path = QStringLiteral("/proc/version");
        if (!QFileInfo(path).isFile())
            QSKIP("no /proc on this system");
        Locker locker;
        locker.SetFilePath(path);
        QCOMPARE(locker.Lock(), Locker::FileLockErrors(Locker::LockFileUnavailable));
        QCOMPARE(locker.GetLockState(), Locker::Unlocked);
    }

    void missingFile()
    {
        Locker locker;
        QCOMPARE(locker.Lock(), Locker::FileLockErrors(Locker::FileMissing));
        locker.SetFilePath(QStringLiteral("/nonexistent/folder/show.kvpr"));
        QCOMPARE(locker.Lock(), Locker::FileLockErrors(Locker::FileMissing));
    }
};

int main(int argc, char** argv)
{
    // Takes exactly the option and one path, as Holder passes them; other command lines go on to
    // QTest.
    if (argc == 3 && qstrcmp(argv[1], HoldOption) == 0)
    {
        QCoreApplication application(argc, argv);
        return HoldLock(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication application(argc, argv);
    TestProjectFileLocker test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_projectfilelocker.moc"
