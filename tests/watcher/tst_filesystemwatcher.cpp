/*
 * Drives a file watcher with real files in a temporary directory and checks which changes it
 * reports, when it reports them and which paths it still watches afterwards. A test writes its
 * fixtures, builds a ProbedWatcher, attaches a signal spy and then touches the files or calls
 * OnFileChanged directly. Notifications from disk need a running event loop, hence the QTRY waits,
 * while direct calls are checked without waiting. A watched path may be armed, or listed but
 * unarmed while a grace period decides between replaced and removed.
 */
#include "Utility/Controller/FileSystemWatcher.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using kelvon::CoreLib::FileSystemWatcher;
using Changes = FileSystemWatcher::FileWatcherChanges;

namespace
{

// Opens the protected state that tells armed paths and the underlying
// watcher apart.
class ProbedWatcher : public FileSystemWatcher
{
public:
    using FileSystemWatcher::FileSystemWatcher;
    using FileSystemWatcher::HasUnderlyingWatcher;
    using FileSystemWatcher::IsArmed;
    using FileSystemWatcher::UpdateFileState;
};

// The default mode empties an existing file, while QIODevice::Append keeps its content and makes
// it grow. A failed open or a short write gives false.
bool WriteFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile file(path);
    if (!file.open(mode))
        return false;
    const bool written = file.write(bytes) == bytes.size();
    // Closing flushes QFile's buffer, so the new size is on disk before the caller starts waiting
    // for a report.
    file.close();
    return written;
}

// Deletes the watched file and waits until the watcher has noticed and
// started its grace period of 100 ms.
bool EnterGracePeriod(ProbedWatcher& watcher, const QString& path)
{
    // Set before the file goes, because a grace period already running keeps the length it started
    // with.
    watcher.SetDutyCycle(100);
    // Unarmed but still counted is the mark of a running grace period. Had the removal been
    // reported already, the path would have been dropped and Count() would be 0.
    return QFile::remove(path) && QTest::qWaitFor([&]() { return !watcher.IsArmed(path); }, 2000)
        && watcher.Count() == 1;
}

// FileChanged carries the path as argument 0 and the change flags as argument 1. The index must be
// below spy.count().
Changes ChangesAt(const QSignalSpy& spy, int index)
{
    return spy.at(index).at(1).value<Changes>();
}

QString PathAt(const QSignalSpy& spy, int index)
{
    return spy.at(index).at(0).toString();
}

} // namespace

// Qt Test runs the private slots as tests, calls init() before each of them and for each data row,
// and takes the rows from the slot with the suffix _data.
class TestFileSystemWatcher : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void addPathRejects_data();
    void addPathRejects();
    void addAndRemovePaths();
    void underlyingWatcherComesAndGoes();
    void writeInPlaceReportsAttributes();
    void replacedWithinDutyCycleReportedOnceAndRearmed();
    void deletedFileReportedRemoved_data();
    void deletedFileReportedRemoved();
    void removePathDuringGraceReportsNothing();
    void dutyCycleChangeKeepsRunningGrace();
    void suspensionQueuesInOrder_data();
    void suspensionQueuesInOrder();
    void clearKeepsSuspensionAndQueue();
    void destroyedDuringGraceEmitsNothing();
    void receiverMayRemoveLastPathDuringReport();
    void receiverMayDestroyWatcherDuringReport();

private:
    QString NewFile(const QString& name, const QByteArray& bytes = "first");

    // Replacing the directory deletes the previous one with its files, so tests can reuse names
    // such as project.kvpr.
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestFileSystemWatcher::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// Stops the whole run on failure, since QVERIFY leaves a function with a bare return and cannot be
// used where a value is returned.
QString TestFileSystemWatcher::NewFile(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir->filePath(name);
    if (!WriteFile(path, bytes))
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

void TestFileSystemWatcher::addPathRejects_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty path") << QString();
    QTest::newRow("missing file") << QStringLiteral("missing.kvpr");
}

void TestFileSystemWatcher::addPathRejects()
{
    QFETCH(QString, name);
    // filePath() with an empty name would give the temporary directory instead of an empty path,
    // so the empty row bypasses it.
    const QString path = name.isEmpty() ? QString() : m_dir->filePath(name);

    // Starts with one valid path, so the checks also show that a rejected path leaves the existing
    // entries alone.
    ProbedWatcher watcher(NewFile("present.kvpr"));
    QCOMPARE(watcher.Count(), 1);
    QVERIFY(!watcher.AddPath(path));
    QCOMPARE(watcher.Count(), 1);
    QCOMPARE(watcher.AddPaths({path, path}), 0);
    QCOMPARE(watcher.Count(), 1);
}

void TestFileSystemWatcher::addAndRemovePaths()
{
    const QString a = NewFile("a.kvpr");
    const QString b = NewFile("b.kvpr");
    const QString missing = m_dir->filePath("missing.kvpr");

    ProbedWatcher watcher;
    QCOMPARE(watcher.GetDutyCycle(), 1000);
    // A missing file is skipped without ending the batch: b comes after it and is still added,
    // which gives 2 of 3.
    QCOMPARE(watcher.AddPaths({a, missing, b}), 2);
    QCOMPARE(watcher.Count(), 2);
    QStringList paths = watcher.GetPaths();
    // Sorted so that the test does not depend on the order in which GetPaths() lists them.
    paths.sort();
    QCOMPARE(paths, QStringList({a, b}));
    QVERIFY(watcher.IsArmed(a));
    QVERIFY(watcher.IsArmed(b));

    QVERIFY(watcher.RemovePath(a));
    QVERIFY(!watcher.RemovePath(a));
    QVERIFY(!watcher.IsArmed(a));
    QCOMPARE(watcher.GetPaths(), QStringList({b}));
    // Counts the paths really removed: a is already gone and the missing file was never added, so
    // b alone makes 1.
    QCOMPARE(watcher.RemovePaths({a, b, missing}), 1);
    QCOMPARE(watcher.Count(), 0);
}

void TestFileSystemWatcher::underlyingWatcherComesAndGoes()
{
    const QString a = NewFile("a.kvpr");
    const QString b = NewFile("b.kvpr");

    ProbedWatcher watcher;
    // The underlying watcher exists only while there are paths: the first AddPath() creates it,
    // removing one of two keeps it, and Clear() releases it.
    QVERIFY(!watcher.HasUnderlyingWatcher());
    QVERIFY(watcher.AddPath(a));
    QVERIFY(watcher.AddPath(b));
    QVERIFY(watcher.HasUnderlyingWatcher());
    QVERIFY(watcher.RemovePath(a));
    QVERIFY(watcher.HasUnderlyingWatcher());
    watcher.Clear();
    QVERIFY(!watcher.HasUnderlyingWatcher());

    QVERIFY(watcher.AddPath(a));
    QVERIFY(watcher.HasUnderlyingWatcher());
    QVERIFY(watcher.IsArmed(a));

    // The new underlying watcher must report, not only list.
    QSignalSpy spy(&watcher, &FileSystemWatcher::FileChanged);
    QVERIFY(WriteFile(a, "appended", QIODevice::Append));
    // One append can raise several notifications, so this waits for at least one report instead of
    // an exact number.
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 1, 2000);
    QCOMPARE(PathAt(spy, 0), a);
}

void TestFileSystemWatcher::writeInPlaceReportsAttributes()
{
    const QString path = NewFile("project.kvpr", "short");
    ProbedWatcher watcher(path);
    QSignalSpy spy(&watcher, &FileSystemWatcher::FileChanged);

    QVERIFY(WriteFile(path, " and longer", QIODevice::Append));
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 1, 2000);
    QCOMPARE(PathAt(spy, 0), path);
    const Changes first = ChangesAt(spy, 0);
    QVERIFY(first.testFlag(FileSystemWatcher::Modified));
    // The file grows from 5 to 16 bytes, which the watcher sees by comparing with the snapshot it
    // took earlier.
    QVERIFY(first.testFlag(FileSystemWatcher::SizeChanged));
    QVERIFY(!first.testFlag(FileSystemWatcher::Removed));
    QVERIFY(watcher.IsArmed(path));

    // The snapshot moved on with the first report: a report without a
    // further change names no attribute.
    spy.clear();
    // Stands in for a notification while the file stays as it is. The report goes out within the
    // call, so no wait is needed.
    watcher.OnFileChanged(path);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(ChangesAt(spy, 0), Changes(FileSystemWatcher::Modified));
}

void TestFileSystemWatcher::replacedWithinDutyCycleReportedOnceAndRearmed()
{
    const QString path = NewFile("project.kvpr", "old");
    ProbedWatcher watcher(path);
    watcher.SetDutyCycle(150);
    QSignalSpy spy(&watcher, &FileSystemWatcher::FileChanged);

    // Saved the way many programs do: the old file goes, a new one comes.
    QVERIFY(QFile::remove(path));
    // Both steps run before the event loop does, so the new file is already in place when the
    // watcher learns of the deletion.
    QVERIFY(WriteFile(path, "the new and longer content"));

    // The path is unarmed once the deletion is noticed, and nothing may be reported until the 150
    // ms are over.
    QTRY_VERIFY_WITH_TIMEOUT(!watcher.IsArmed(path), 2000);
    QCOMPARE(spy.count(), 0);

    // When the grace period ends the file exists again, so the result is one modification and no
    // removal. The size went from 3 to 26 bytes.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 2000);
    const Changes changes = ChangesAt(spy, 0);
    QVERIFY(changes.testFlag(FileSystemWatcher::Modified));
    QVERIFY(changes.testFlag(FileSystemWatcher::SizeChanged));
    QVERIFY(!changes.testFlag(FileSystemWatcher::Removed));
    QCOMPARE(watcher.Count(), 1);
    QVERIFY(watcher.IsArmed(path));

    // Shows that the new file is being watched, not just listed as armed: one more byte must lead
    // to another report.
    QVERIFY(WriteFile(path, "!", QIODevice::Append));
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 2, 2000);
    QVERIFY(ChangesAt(spy, 1).testFlag(FileSystemWatcher::SizeChanged));
}

void TestFileSystemWatcher::deletedFileReportedRemoved_data()
{
    QTest::addColumn<int>("dutyCycle");
    QTest::newRow("after a grace period") << 100;
    QTest::newRow("duty cycle 0: at once") << 0;
    QTest::newRow("negative duty cycle: at once") << -5;
}

void TestFileSystemWatcher::deletedFileReportedRemoved()
{
    QFETCH(int, dutyCycle);
    const QString path = NewFile("project.kvpr");
    ProbedWatcher watcher(path);
    watcher.SetDutyCycle(dutyCycle);
    QSignalSpy spy(&watcher, &FileSystemWatcher::FileChanged);

    QVERIFY(QFile::remove(path));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 2000);
    QCOMPARE(PathAt(spy, 0), path);
    // Compared as a whole: Removed stands alone, without Modified or SizeChanged.
    QCOMPARE(ChangesAt(spy, 0), Changes(FileSystemWatcher::Removed));
    // A path reported as removed is dropped, and as it was the last one the underlying watcher
    // goes with it.
    QCOMPARE(watcher.Count(), 0);
    QVERIFY(!watcher.HasUnderlyingWatcher());
}

void TestFileSystemWatcher::removePathDuringGraceReportsNothing()
{
    const QString path = NewFile("project.kvpr");
    ProbedWatcher watcher(path);
    QSignalSpy spy(&watcher, &FileSystemWatcher::FileChanged);

    QVERIFY(EnterGracePeriod(watcher, path));
    QVERIFY(watcher.RemovePath(path));
    QCOMPARE(watcher.Count(), 0);

    // Outlasts the 100 ms grace period by a margin, so a report that was not cancelled would be
    // caught.
    QTest::qWait(250);
    QCOMPARE(spy.count(), 0);
}

void TestFileSystemWatcher::dutyCycleChangeKeepsRunningGrace()
{
    const QString path = NewFile("project.kvpr");
    ProbedWatcher watcher(path);
    QSignalSpy spy(&watcher, &FileSystemWatcher::FileChanged);

    QVERIFY(EnterGracePeriod(watcher, path));
    watcher.SetDutyCycle(60000);
    QCOMPARE(watcher.GetDutyCycle(), 60000);
    // The report must come from the 100 ms already running. Had the new value restarted the
    // period, it would take a minute and this wait would fail.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 2000);
    QCOMPARE(ChangesAt(spy, 0), Changes(FileSystemWatcher::Removed));
}

void TestFileSystemWatcher::suspensionQueuesInOrder_data()
{
    QTest::addColumn<bool>("suspendTwice");
    QTest::newRow("one suspension") << false;
    QTest::newRow("a second suspension keeps the queue") << true;
}

void TestFileSystemWatcher::suspensionQueuesInOrder()
{
    QFETCH(bool, suspendTwice);
    const QString a = NewFile("a.kvpr");
    const QString b = NewFile("b.kvpr");
    ProbedWatcher watcher(QStringList{a, b});
    QSignalSpy spy(&watcher, &FileSystemWatcher::FileChanged);

    watcher.Suspend();
    QVERIFY(watcher.IsSuspended());
    // Called directly so that the order is exactly a, b, a, b, which notifications from disk would
    // not guarantee.
    watcher.OnFileChanged(a);
    watcher.OnFileChanged(b);
    watcher.OnFileChanged(a);
    if (suspendTwice)
        watcher.Suspend();
    watcher.OnFileChanged(b);
    QCOMPARE(spy.count(), 0);

    // One call ends the suspension even after two Suspend() calls, so they are not counted. The
    // four queued reports go out within it, repeated paths unmerged.
    watcher.Resume();
    QVERIFY(!watcher.IsSuspended());
    QCOMPARE(spy.count(), 4);
    const QStringList expected{a, b, a, b};
    for (int i = 0; i < spy.count(); ++i)
    {
        QCOMPARE(PathAt(spy, i), expected.at(i));
        QVERIFY(ChangesAt(spy, i).testFlag(FileSystemWatcher::Modified));
    }

    // The queue went out once.
    watcher.Suspend();
    watcher.Resume();
    QCOMPARE(spy.count(), 4);
}

void TestFileSystemWatcher::clearKeepsSuspensionAndQueue()
{
    const QString path = NewFile("project.kvpr");
    ProbedWatcher watcher(path);
    QSignalSpy spy(&watcher, &FileSystemWatcher::FileChanged);

    watcher.Suspend();
    watcher.OnFileChanged(path);
    // Drops the paths but not the queue, so the report still goes out on Resume() for a path no
    // longer watched.
    watcher.Clear();
    QCOMPARE(watcher.Count(), 0);
    QVERIFY(watcher.IsSuspended());
    watcher.Resume();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(PathAt(spy, 0), path);
}

void TestFileSystemWatcher::destroyedDuringGraceEmitsNothing()
{
    const QString path = NewFile("project.kvpr");
    auto* watcher = new ProbedWatcher(path);
    QSignalSpy spy(watcher, &FileSystemWatcher::FileChanged);

    QVERIFY(EnterGracePeriod(*watcher, path));
    // The pending end of the grace period has to die with the watcher. The spy outlives it and
    // would hold anything emitted during destruction.
    delete watcher;

    QTest::qWait(250);
    QCOMPARE(spy.count(), 0);
}

void TestFileSystemWatcher::receiverMayRemoveLastPathDuringReport()
{
    const QString a = NewFile("a.kvpr");
    const QString b = NewFile("b.kvpr");
    ProbedWatcher watcher(QStringList{a, b});
    QSignalSpy spy(&watcher, &FileSystemWatcher::FileChanged);
    // Connected after the spy, so the spy records a report before Clear() runs. Clearing also
    // drops the other file, which is why exactly one report is expected for two changes.
    connect(&watcher, &FileSystemWatcher::FileChanged, &watcher, [&watcher]() { watcher.Clear(); });

    // Both changes reach the underlying watcher in one batch; the first
    // report releases it while it is still delivering.
    QVERIFY(WriteFile(a, "more", QIODevice::Append));
    QVERIFY(WriteFile(b, "more", QIODevice::Append));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 2000);
    QVERIFY(!watcher.HasUnderlyingWatcher());
    // Carries out pending deleteLater() calls now, so the steps below run with those objects
    // really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(watcher.AddPath(a));
    QVERIFY(WriteFile(a, "again", QIODevice::Append));
    // The receiver clears the paths again on this report, so the total is exactly 2.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 2000);
}

void TestFileSystemWatcher::receiverMayDestroyWatcherDuringReport()
{
    const QString path = NewFile("project.kvpr");
    auto* watcher = new ProbedWatcher(path);
    QSignalSpy spy(watcher, &FileSystemWatcher::FileChanged);
    // The test object is the context because it outlives the watcher, which is destroyed in the
    // middle of its own signal. The spy was connected first and has recorded the report by then.
    connect(watcher, &FileSystemWatcher::FileChanged, this, [&watcher]() {
        delete watcher;
        // Also serves as the flag that the wait below polls.
        watcher = nullptr;
    });

    QVERIFY(WriteFile(path, "more", QIODevice::Append));
    QTRY_VERIFY_WITH_TIMEOUT(watcher == nullptr, 2000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(spy.count(), 1);
}

// Provides a QCoreApplication without a GUI, which is enough for the event loop that the
// notifications and timers need.
QTEST_GUILESS_MAIN(TestFileSystemWatcher)
#include "tst_filesystemwatcher.moc"
