// The ZIP extraction of downloads: archives written here with minizip (or
// by Python's zipfile where it is installed), extracted into temporary
// folders.
#include "Application/Controller/QZip.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "../support/ZipWriter.h"

using kelvon::CoreLib::Zip::QZip;
using TestSupport::WriteArchive;
using TestSupport::ZipEntry;

namespace
{
// Every file and folder below root, relative, with the files' digests.
QMap<QString, QByteArray> Tree(const QString& root)
{
    // The map sorts its keys, so keys() can be compared with a list written in ascending order:
    // "a/", "a/b/", "a/b/c.txt", "old.txt".
    QMap<QString, QByteArray> tree;
    // Hidden and System bring in dot files and links whose target does not exist, so a stray one
    // shows up in a comparison. Subdirectories without FollowSymlinks lists a link to a folder but
    // does not descend into it.
    QDirIterator it(
        root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        // isDir() follows a link, so a link to a folder is listed like a folder, with the slash
        // and no digest.
        if (it.fileInfo().isDir())
        {
            tree.insert(relative + QLatin1Char('/'), QByteArray());
            continue;
        }
        QFile file(path);
        // A file that does not open, such as a link without a target, gets a word that no
        // hexadecimal digest can equal. If something wrote through that link, its value would
        // change to a digest and the comparison would fail.
        tree.insert(relative,
            file.open(QIODevice::ReadOnly)
                ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()
                : QByteArray("unreadable"));
    }
    return tree;
}

// Bytes that look random but depend only on size and seed, so a failure repeats. The unsigned
// arithmetic wraps at 32 bits by definition, and each byte is the top eight bits of the state.
QByteArray Pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    quint32 state = quint32(seed) * 2654435761u + 1u;
    for (char& byte : bytes)
    {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    return bytes;
}
} // namespace

// Lets a list of entries be a column of a data table, which stores its values as variants. It
// stands outside any namespace and ahead of the test class that uses the type.
Q_DECLARE_METATYPE(QList<TestSupport::ZipEntry>)

class TestQZip : public QObject
{
    Q_OBJECT

private:
    // The working folder as init() found it, which cleanup() compares after each test or data row.
    QString m_currentFolder;
    // Holds the archive and all folders of one test. init() replaces it for every data row, and
    // the folder before it is deleted with its contents, so no row sees the files of another.
    QScopedPointer<QTemporaryDir> m_dir;

    // Writes to the same path on each call, so a second archive in one test replaces the first. A
    // test must be done with the first before it asks for another.
    QString Archive(const QList<ZipEntry>& entries)
    {
        const QString path = m_dir->filePath(QStringLiteral("archive.zip"));
        QFile::remove(path);
        // QVERIFY returns without a value and so does not fit a function that returns a string;
        // qFatal ends the program instead.
        if (!WriteArchive(path, entries))
            qFatal("the archive was not written");
        return path;
    }
    // Gives the same folder on each call and makes it if needed; mkpath also succeeds when it
    // exists. Tests therefore call this both to name the target and to look at the result.
    QString Destination()
    {
        const QString path = m_dir->filePath(QStringLiteral("out"));
        QDir().mkpath(path);
        return path;
    }

private slots:
    void init()
    {
        m_currentFolder = QDir::currentPath();
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    // No extraction, whatever its options and results, moves the process.
    void cleanup() { QCOMPARE(QDir::currentPath(), m_currentFolder); }

    // An archive of Python's zipfile unpacks to the tree zipfile makes of it.
    void archiveOfPythonsZipfile()
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        // Without Python the test fails rather than being skipped.
        QVERIFY2(!python.isEmpty(), "python3 is not installed (scripts/install-deps.sh brings it)");
        const QString archive = m_dir->filePath(QStringLiteral("py.zip"));
        const QString reference = m_dir->filePath(QStringLiteral("reference"));
        // The script writes the archive, then unpacks it with zipfile as the reference. It has a
        // folder entry (bin/), a file whose folders have no entries (data/series), an empty file
        // and a name beyond ASCII. The doubled backslashes leave the escapes to Python, so the
        // script's own text stays ASCII.
        const QString script =
            QStringLiteral("import sys, zipfile\n"
                           "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                           "    z.writestr('readme.txt', 'Trevalo stage\\n')\n"
                           "    z.writestr(zipfile.ZipInfo('bin/'), b'')\n"
                           "    z.writestr('bin/Trevalo', bytes(range(256)) * 97, zipfile.ZIP_DEFLATED)\n"
                           "    z.writestr('data/series/empty.db3', b'', zipfile.ZIP_STORED)\n"
                           "    z.writestr('Docs/\\u00fcber.htm', '<p>\\u00fc</p>', zipfile.ZIP_DEFLATED)\n"
                           "with zipfile.ZipFile(sys.argv[1]) as z:\n"
                           "    z.extractall(sys.argv[2])\n");
        QProcess process;
        process.start(python, {QStringLiteral("-c"), script, archive, reference});
        QVERIFY(process.waitForFinished(30000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());

        // No options are set here, so this runs with the defaults of the class. The spies are
        // connected before unzip(), as they record only signals sent after that.
        QZip zip(nullptr, archive, Destination(), QString());
        QSignalSpy range(&zip, &QZip::unzipProgressRange);
        QSignalSpy progress(&zip, &QZip::unzipProgress);
        QCOMPARE(zip.unzip(QString()), int(QZip::Extracted));
        // Equal trees mean equal names, folders and contents, since the map holds a digest for
        // each file.
        QCOMPARE(Tree(Destination()), Tree(reference));
        QCOMPARE(range.size(), 1);
        // The range ends at the sum of the unpacked sizes: 14 for the readme, 256 * 97 = 24832 for
        // the program, 0 for the empty file and 9 for the page, whose umlaut takes two bytes in
        // UTF-8; together 24855.
        QCOMPARE(range.first().at(1).toInt(), 14 + 256 * 97 + 0 + QByteArray("<p>\xc3\xbc</p>").size());
        QVERIFY(progress.size() > 2);
        // The last value is every byte unpacked, as the range ends.
        QCOMPARE(progress.last().first().toInt(), range.first().at(1).toInt());
    }

    // Names that would leave the destination folder are refused, whatever
    // the options: nothing is written inside or outside.
    void namesOutsideAreRefused_data()
    {
        // The destination is out/a, so "../x.txt" and "a/../../x.txt" both lead to out/x.txt,
        // which lies within the compared tree. With options 7 folders are dropped from names, and
        // "/.." still leaves "..", the parent folder.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("options");
        QTest::newRow("a parent folder") << QByteArray("../x.txt") << int(QZip::OverwriteExisting);
        QTest::newRow("a parent folder deeper") << QByteArray("a/../../x.txt") << int(QZip::OverwriteExisting);
        QTest::newRow("a parent folder with backslashes") << QByteArray("a\\..\\..\\x.txt") << 6;
        QTest::newRow("an absolute name") << QByteArray("/tmp/trevalo-zip-absolute.txt") << 6;
        QTest::newRow("an absolute name, bare names") << QByteArray("/..") << 7;
        QTest::newRow("through a symbolic link") << QByteArray("link/x.txt") << 6;
        QTest::newRow("onto a symbolic link") << QByteArray("direct") << 6;
    }

    void namesOutsideAreRefused()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, options);
        // The outside folder and the destination share the test's temporary folder, so one Tree()
        // covers both. One link leads to an existing folder, the other to a file that does not
        // exist and that a write through the link would create.
        const QString outside = m_dir->filePath(QStringLiteral("outside"));
        QVERIFY(QDir().mkpath(outside));
        const QString destination = m_dir->filePath(QStringLiteral("out/a"));
        QVERIFY(QDir().mkpath(destination));
        QVERIFY(QFile::link(outside, destination + QStringLiteral("/link")));
        QVERIFY(QFile::link(outside + QStringLiteral("/target"), destination + QStringLiteral("/direct")));
        // Taken before the archive is written, which is why archive.zip is removed from the later
        // tree. The links must exist by now, or they would count as a change.
        const QMap<QString, QByteArray> before = Tree(m_dir->path());
        // A valid entry stands before the refused one, so the equal trees also show that first.txt
        // does not remain after the failure.
        const QString archive =
            Archive({{"first.txt", "written first"}, {name, "outside"}, {"last.txt", "never reached"}});

        QZip zip(nullptr, archive, destination, QString());
        zip.setUnzipOptions(options);
        QCOMPARE(zip.unzip(QString()), int(QZip::ExtractionFailed));
        QVERIFY(!zip.errorString().isEmpty());
        // This path may lie outside the temporary folder, where the tree comparison would not see
        // it.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/trevalo-zip-absolute.txt")));
        QMap<QString, QByteArray> after = Tree(m_dir->path());
        after.remove(QStringLiteral("archive.zip"));
        QCOMPARE(after, before);
    }

    // A damaged entry is a failure: its partial file and the files written
    // before it are gone, a file there before survives.
    void damagedEntry()
    {
        const QByteArray damaged = Pattern(20000, 3);
        // Level 0 stores the entry uncompressed, so its bytes appear in the archive as they are
        // and can be found by their first 64.
        const QString archive = Archive({{"good.txt", "good"}, {"sub/damaged.bin", damaged, 0}});
        QFile file(archive);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const int at = bytes.indexOf(damaged.left(64));
        QVERIFY(at > 0);
        // One flipped bit far into the data leaves every size and header as it was, so the damage
        // shows in the checksum. The entry's first 15000 bytes are still good.
        bytes[at + 15000] = char(bytes.at(at + 15000) ^ 0x01);
        // readAll() left the position at the end. Writing the same number of bytes from the start
        // replaces the whole archive without changing its length.
        QVERIFY(file.seek(0));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
        file.close();
        const QString destination = Destination();
        QFile kept(destination + QStringLiteral("/kept.txt"));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("kept");
        kept.close();

        QZip zip(nullptr, archive, destination, QString());
        QCOMPARE(zip.unzip(QString()), int(QZip::ExtractionFailed));
        QVERIFY2(zip.errorString().contains(QStringLiteral("CRC")), qPrintable(zip.errorString()));
        // Tree() lists folders too, so the folder "sub" made for the damaged entry must also be
        // gone.
        QCOMPARE(Tree(destination).keys(), QStringList{QStringLiteral("kept.txt")});
        QCOMPARE(zip.unzip(QStringLiteral("sub/damaged.bin")), int(QZip::ExtractionFailed));
        QCOMPARE(Tree(destination).keys(), QStringList{QStringLiteral("kept.txt")});
        // The same object can be used again after a failure, and an intact entry of a damaged
        // archive still unpacks by its name.
        QCOMPARE(zip.unzip(QStringLiteral("good.txt")), int(QZip::Extracted));
        QCOMPARE(Tree(destination).size(), 2);
    }

    // Folders, names and options.
    void extraction_data()
    {
        QTest::addColumn<QList<ZipEntry>>("entries");
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("tree");
        // Each expected tree includes old.txt, which the test puts in the destination first, and
        // is in ascending order like the map's keys. Options 6 and 7 differ in whether the entry's
        // folders are kept.
        const QList<ZipEntry> nested{{"a/b/c.txt", "c"}};
        QTest::newRow("a/b/c.txt without folder entries")
            << nested << 6 << "" << int(QZip::Extracted) << QStringList{"a/", "a/b/", "a/b/c.txt", "old.txt"};
        QTest::newRow("bare names") << nested << 7 << "" << int(QZip::Extracted) << QStringList{"c.txt", "old.txt"};
        // The folder entry is passed over without an error: the result is still Extracted.
        QTest::newRow("a folder entry without its parent makes no folder")
            << QList<ZipEntry>{{"x/y/", ""}} << 6 << "" << int(QZip::Extracted) << QStringList{"old.txt"};
        // Names are matched without regard to case, and naming one entry leaves the other,
        // other.txt, unpacked nowhere.
        QTest::newRow("README.TXT finds readme.txt")
            << QList<ZipEntry>{{"other.txt", "o"}, {"readme.txt", "r"}} << 6 << "README.TXT" << int(QZip::Extracted)
            << QStringList{"old.txt", "readme.txt"};
        QTest::newRow("a missing entry") << nested << 6 << "missing.txt" << int(QZip::EntryNotFound)
                                         << QStringList{"old.txt"};
        QTest::newRow("an empty archive")
            << QList<ZipEntry>{} << 6 << "" << int(QZip::Extracted) << QStringList{"old.txt"};
    }

    void extraction()
    {
        QFETCH(QList<ZipEntry>, entries);
        QFETCH(int, options);
        QFETCH(QString, entry);
        QFETCH(int, result);
        QFETCH(QStringList, tree);
        const QString destination = Destination();
        QFile old(destination + QStringLiteral("/old.txt"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        QZip zip(nullptr, Archive(entries), destination, QString());
        zip.setUnzipOptions(options);
        QSignalSpy range(&zip, &QZip::unzipProgressRange);
        QCOMPARE(zip.unzip(entry), result);
        QCOMPARE(Tree(destination).keys(), tree);
        if (entries.isEmpty())
        {
            // With no entries the total is -1 and not 0, and the range signal is still sent once
            // with that value.
            QCOMPARE(zip.get_zipFileUncompressedSize(), -1);
            QCOMPARE(range.size(), 1);
            QCOMPARE(range.first().at(1).toInt(), -1);
        }
    }

    // Without OverwriteExisting an existing file stays and the run goes on;
    // with it the file is replaced.
    void existingFiles_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<QByteArray>("content");
        // The options 2 and 6 differ by the overwrite flag alone. Both runs count as Extracted: a
        // file that is kept is no failure.
        QTest::newRow("kept") << 2 << QByteArray("before");
        QTest::newRow("replaced") << 6 << QByteArray("after");
    }

    void existingFiles()
    {
        QFETCH(int, options);
        QFETCH(QByteArray, content);
        const QString destination = Destination();
        QFile existing(destination + QStringLiteral("/a.txt"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("before");
        existing.close();
        QZip zip(nullptr, Archive({{"a.txt", "after"}, {"b.txt", "b"}}), destination, QString());
        zip.setUnzipOptions(options);
        QCOMPARE(zip.unzip(QString()), int(QZip::Extracted));
        // Opened anew by its name, so it reads whatever file is at that path after the extraction.
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), content);
        QVERIFY(QFileInfo::exists(destination + QStringLiteral("/b.txt")));
    }

    // An archive named without its suffix opens; the listing shows the
    // entry's date as month, day, year and its time; the file carries it.
    void listingAndTimes()
    {
        // Day and month differ, so swapping them would show: 1 February is listed as 02.01.20. ZIP
        // times count in steps of two seconds; with zero seconds the file's time can equal this
        // one exactly.
        const QDateTime time(QDate(2020, 2, 1), QTime(10, 5, 0));
        const QString archive = Archive({{"notes.txt", "abc", 0, time}});
        // chopped(4) takes ".zip" off the path.
        QZip zip(nullptr, archive.chopped(4), Destination(), QString());
        const QString text = zip.get_fileList(QZip::Text);
        // Three bytes stored at level 0 stay three bytes, hence 3, Stored, 3 and 100%.
        QVERIFY2(
            text.contains(
                QStringLiteral("3   Stored    3   100%  02.01.20  10:05   %1    notes.txt \n").arg(quint32(891568578))),
            qPrintable(text));
        QVERIFY(zip.get_fileList(QZip::Html).startsWith(QStringLiteral("<table width=100%>")));
        QCOMPARE(zip.unzip(QString()), int(QZip::Extracted));
        // In the HTML list an entry's name is text.
        QZip marked(nullptr, Archive({{"<b>SPOOFED</b>.txt", "abc", 0, time}}), Destination(), QString());
        const QString html = marked.get_fileList(QZip::Html);
        QVERIFY2(html.contains(QLatin1String("&lt;b&gt;SPOOFED&lt;/b&gt;.txt")) && !html.contains(QLatin1String("<b>")),
            qPrintable(html));
        QCOMPARE(QFileInfo(Destination() + QStringLiteral("/notes.txt")).lastModified(), time);
    }

    // The limits a caller sets hold by the central directory before anything
    // is inflated, and by the bytes inflated: a size field that names less
    // than the entry holds stops the inflation at it. A run that unpacks
    // syncs the disk once, whatever its entries; a cancelled one leaves
    // nothing.
    void limitsSyncAndCancel_data()
    {
        QTest::addColumn<QList<ZipEntry>>("entries");
        QTest::addColumn<qint64>("namedSize");
        QTest::addColumn<int>("maximumEntries");
        QTest::addColumn<qint64>("maximumBytes");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("result");
        QTest::addColumn<qint64>("mostInflated");
        QTest::addColumn<int>("syncs");
        // The sizes add up to 3000 + 5000 + 0 = 8000, so a limit of 7999 is one byte short, and a
        // limit of 2 is one entry short. A namedSize of -1 leaves the archive as written.
        const QList<ZipEntry> three{{"a.txt", Pattern(3000, 1)}, {"b/c.txt", Pattern(5000, 2)}, {"d.txt", ""}};
        // A million equal bytes, of which the size field will name 1000. The inflation must stop
        // by then, far below the limit of 100000 bytes.
        const QList<ZipEntry> zeros{{"zeros.bin", QByteArray(1000000, '\0')}};
        QTest::newRow("three entries, one sync")
            << three << qint64(-1) << 20 << qint64(100000) << false << int(QZip::Extracted) << qint64(8000) << 1;
        QTest::newRow("a size field that names less than the entry holds")
            << zeros << qint64(1000) << 20 << qint64(100000) << false << int(QZip::ExtractionFailed) << qint64(1000)
            << 0;
        QTest::newRow("more entries than the limit")
            << three << qint64(-1) << 2 << qint64(100000) << false << int(QZip::ExtractionFailed) << qint64(0) << 0;
        QTest::newRow("more bytes than the limit")
            << three << qint64(-1) << 20 << qint64(7999) << false << int(QZip::ExtractionFailed) << qint64(0) << 0;
        QTest::newRow("cancelled") << three << qint64(-1) << 20 << qint64(100000) << true << int(QZip::Cancelled)
                                   << qint64(0) << 0;
    }
    void limitsSyncAndCancel()
    {
        QFETCH(QList<ZipEntry>, entries);
        QFETCH(qint64, namedSize);
        QFETCH(int, maximumEntries);
        QFETCH(qint64, maximumBytes);
        QFETCH(bool, cancel);
        QFETCH(int, result);
        QFETCH(qint64, mostInflated);
        QFETCH(int, syncs);
        QString archive = Archive(entries);
        // The changed copy goes to a file of its own. Its QFile closes at the end of this block,
        // which flushes the bytes before the extraction opens the archive.
        if (namedSize >= 0)
        {
            QFile file(archive);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray lying = TestSupport::WithNamedSize(file.readAll(), quint32(namedSize));
            QVERIFY(!lying.isEmpty());
            file.close();
            archive = m_dir->filePath(QStringLiteral("lying.zip"));
            QFile out(archive);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(lying), qint64(lying.size()));
        }
        QZip zip(nullptr, archive, Destination(), QString());
        zip.setLimits(maximumEntries, maximumBytes);
        zip.setCancelCheck([cancel]() { return cancel; });
        QCOMPARE(zip.unzip(QString()), result);
        // An upper bound and not an exact count; where it is 0, the run must end before anything
        // is inflated.
        QVERIFY2(zip.bytesInflated() <= mostInflated, qPrintable(QString::number(zip.bytesInflated())));
        QCOMPARE(zip.syncCount(), syncs);
        // A run that fails or is cancelled leaves neither files nor folders. The successful one
        // leaves four items: a.txt, the folder b, b/c.txt and d.txt.
        if (result != int(QZip::Extracted))
        {
            QVERIFY(!zip.errorString().isEmpty());
            QVERIFY(Tree(Destination()).isEmpty());
        }
        else
            QCOMPARE(Tree(Destination()).size(), 4);
    }

    // An archive that does not open: a full extraction fails and says so.
    void archiveThatDoesNotOpen()
    {
        QZip zip(nullptr, m_dir->filePath(QStringLiteral("none.zip")), Destination(), QString());
        QSignalSpy range(&zip, &QZip::unzipProgressRange);
        QCOMPARE(zip.unzip(QString()), int(QZip::ExtractionFailed));
        // The range is sent even though nothing opened, with -1 as for an archive without entries.
        QCOMPARE(range.first().at(1).toInt(), -1);
        // Asked for a single entry, the same archive gives EntryNotFound and not ExtractionFailed,
        // so a caller cannot tell the two causes apart by this result.
        QCOMPARE(zip.unzip(QStringLiteral("a.txt")), int(QZip::EntryNotFound));
        QVERIFY(zip.get_fileList(QZip::Text).startsWith(QStringLiteral("error ")));
    }
};

QTEST_GUILESS_MAIN(TestQZip)
#include "tst_qzip.moc"
