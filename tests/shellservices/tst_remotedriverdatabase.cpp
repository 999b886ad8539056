/*
 * Checks how RemoteDriverDatabase opens, refuses and closes its SQLite file. The table test builds
 * one kind of good or broken file per row in a temporary folder, then compares the encryption
 * check, the return code and the message. The staged tests open the database named by a macro and
 * look at its content through the connection name. All of them share that one named connection, so
 * cleanup closes it after every test and row.
 */
#include "../support/ScopedDatabase.h"
#include "Application/Controller/RemoteDriverDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Passed through the data table as an int and cast back in the test.
enum class Fixture
{
    PlainDatabase,
    Missing,
    Folder,
    EncryptedBytes,
    ShortFile,
    EmptyFile,
    PlainHeaderButDamaged
};

// Writes the fixture as KvRemLib.db3 into folder; returns its path.
QString MakeFixture(const QString& folder, Fixture fixture)
{
    // Every kind uses the same file name, and the path is returned even when nothing is created
    // there, as for Missing.
    const QString path = folder + QStringLiteral("/KvRemLib.db3");
    auto write = [&path](const QByteArray& bytes) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    };
    switch (fixture)
    {
    case Fixture::PlainDatabase:
    {
        // The block ends the life of this helper before the path is returned, so the fixture is
        // finished with the file when the test opens it.
        const TestSupport::ScopedDatabase database(path, QStringLiteral("fixture"));
        database.Exec(QStringLiteral("CREATE TABLE Guids (GUID TEXT PRIMARY KEY)"));
        break;
    }
    case Fixture::Missing:
        break;
    case Fixture::Folder:
        // The name exists but belongs to a folder, which separates "cannot be opened" from
        // "missing".
        QDir(folder).mkdir(QStringLiteral("KvRemLib.db3"));
        break;
    case Fixture::EncryptedBytes:
    {
        QByteArray bytes(4096, '\0');
        // A fixed formula gives the same bytes on each run. The first is 13 and the second (7919 +
        // 13) & 0xFF = 252, so the file cannot begin with the "S" of the SQLite header.
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919 + 13) & 0xFF);
        write(bytes);
        break;
    }
    case Fixture::ShortFile:
        // These 11 characters agree with the start of the header but end before the 16 bytes of a
        // full one.
        write("SQLite form");
        break;
    case Fixture::EmptyFile:
        write(QByteArray());
        break;
    case Fixture::PlainHeaderButDamaged:
        // The text gives 15 bytes, and the 16th is an "x" where SQLite expects a zero byte. The
        // encryption check accepts this start, yet SQLite cannot read the file.
        write(QByteArray("SQLite format 3") + QByteArray(2000, 'x'));
        break;
    }
    return path;
}
} // namespace

class TestRemoteDriverDatabase : public QObject
{
    Q_OBJECT

private slots:
    // Runs after failed rows as well, so Close must also cope with a connection that never opened.
    // A row that stops early leaves nothing open for the next one.
    void cleanup() { RemoteDriverDatabase::Close(); }

    void openCodes_data()
    {
        QTest::addColumn<int>("fixture");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("messageHasFullPath");
        // The answer of IsDatabaseEncrypted alone, which can differ from the code of Open. A
        // missing file and a folder count as encrypted because no header can be read, while the
        // damaged file counts as plain although Open returns the encrypted code.
        QTest::addColumn<bool>("encrypted");

        QTest::newRow("a plain SQLite file opens without a key") << int(Fixture::PlainDatabase) << 0 << false << false;
        QTest::newRow("a missing file names its full path")
            << int(Fixture::Missing) << Trevalo::ReturnRemoteDriverDatabaseMissing << true << true;
        QTest::newRow("a folder under the name cannot be opened")
            << int(Fixture::Folder) << Trevalo::ReturnRemoteDriverDatabaseNotOpened << false << true;
        QTest::newRow("bytes without the SQLite header read as encrypted")
            << int(Fixture::EncryptedBytes) << Trevalo::ReturnRemoteDriverDatabaseEncrypted << false << true;
        QTest::newRow("a file shorter than the header counts as encrypted")
            << int(Fixture::ShortFile) << Trevalo::ReturnRemoteDriverDatabaseEncrypted << false << true;
        QTest::newRow("an empty file counts as encrypted")
            << int(Fixture::EmptyFile) << Trevalo::ReturnRemoteDriverDatabaseEncrypted << false << true;
        QTest::newRow("the plain header on damaged pages fails the first read")
            << int(Fixture::PlainHeaderButDamaged) << Trevalo::ReturnRemoteDriverDatabaseEncrypted << false << false;
    }

    void openCodes()
    {
        QFETCH(int, fixture);
        QFETCH(int, code);
        QFETCH(bool, messageHasFullPath);
        QFETCH(bool, encrypted);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = MakeFixture(folder.path(), static_cast<Fixture>(fixture));

        // Asked before Open, so the answer comes from the file and not from an open connection.
        QCOMPARE(RemoteDriverDatabase::IsDatabaseEncrypted(path), encrypted);
        const Trevalo::ReturnData result = RemoteDriverDatabase::Open(path);
        QCOMPARE(result.code, code);
        if (code == 0)
        {
            QVERIFY(result.message.isEmpty());
            // The false keeps QSqlDatabase from opening the connection here, so isOpen shows what
            // Open itself achieved.
            QSqlDatabase database = QSqlDatabase::database(RemoteDriverDatabase::ConnectionName(), false);
            QVERIFY(database.isOpen());
            QSqlQuery query(database);
            // A real query is needed because SQLite reads the file lazily, and opening alone does
            // not prove that it is usable.
            QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM Guids")));
            return;
        }
        // Compared in both directions: the missing file must show its full path, and the other
        // failures must not.
        QCOMPARE(result.message.contains(QDir::toNativeSeparators(path)), messageHasFullPath);
        QVERIFY(result.message.contains(QStringLiteral("KvRemLib.db3")));
        if (code == Trevalo::ReturnRemoteDriverDatabaseMissing)
            QCOMPARE(result.message, QStringLiteral("Failed to find database file: '%1'.").arg(path));
        else if (code == Trevalo::ReturnRemoteDriverDatabaseNotOpened)
            QVERIFY2(result.message.startsWith(QStringLiteral("Failed to open data base 'KvRemLib.db3'.")),
                qPrintable(result.message));
        else
            QCOMPARE(result.message, QStringLiteral("Failed to open database (enc): KvRemLib.db3."));
    }

    // The readers of the program find the shipped database by the
    // connection name; the file is never changed by being opened.
    void stagedDatabaseOpensReadOnly()
    {
        const QString staged = QStringLiteral(TREVALO_REMOTE_DRIVER_DATABASE);
        QVERIFY2(QFileInfo::exists(staged), qPrintable(staged));
        // The bytes are taken before the database is opened, and the file is closed again when the
        // lambda returns.
        const QByteArray before = [&staged]() {
            QFile file(staged);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QCOMPARE(RemoteDriverDatabase::Open(staged).code, 0);
        QSqlQuery query(QSqlDatabase::database(RemoteDriverDatabase::ConnectionName()));
        // next() moves to the single result row; value(0) cannot be read before it.
        QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM Guids")) && query.next());
        QVERIFY(query.value(0).toInt() > 0);
        // The table was just shown to hold rows, so a writable connection would carry out this
        // statement. Its failure shows that the connection is read-only.
        QVERIFY(!query.exec(QStringLiteral("DELETE FROM Guids")));
        RemoteDriverDatabase::Close();
        // Close has to remove the connection from Qt's list, not just close it, so that the name
        // is free for the next Open.
        QVERIFY(!QSqlDatabase::contains(RemoteDriverDatabase::ConnectionName()));
        QFile after(staged);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }

    // The staged coupling table's low positions reach as far above 0 dB
    // as below it (-5.5 to +5.5 dB, position 11 at 0 dB), which the main
    // array's contour coupling field offers and its message names.
    void stagedCouplingTableSpansAsFarUpAsDown()
    {
        const QString staged = QStringLiteral(TREVALO_REMOTE_DRIVER_DATABASE);
        QCOMPARE(RemoteDriverDatabase::Open(staged).code, 0);
        QSqlQuery query(QSqlDatabase::database(RemoteDriverDatabase::ConnectionName()));
        QVERIFY(query.exec(QStringLiteral("SELECT MIN(LowPos), MAX(LowPos) FROM CplFilter")) && query.next());
        // 22 steps from -5.5 to +5.5 dB make 0.5 dB each: position 0 is -5.5 dB, 11 is -5.5 + 11 *
        // 0.5 = 0 dB and 22 is +5.5 dB.
        QCOMPARE(query.value(0).toInt(), 0);
        QCOMPARE(query.value(1).toInt(), 22);
    }

    void defaultPathLiesBesideTheExecutable()
    {
        // Compares the path alone, so no database has to lie beside the test program.
        QCOMPARE(RemoteDriverDatabase::DefaultPath(),
            QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QStringLiteral("/KvRemLib.db3")));
    }
};

QTEST_GUILESS_MAIN(TestRemoteDriverDatabase)
#include "tst_remotedriverdatabase.moc"
