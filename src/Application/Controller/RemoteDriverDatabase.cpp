#include "Application/Controller/RemoteDriverDatabase.h"
#include "Project/Controller/OutsideDatabase.h"
#include "Utility/Controller/OutsideFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

QString RemoteDriverDatabase::FileName()
{
    return QStringLiteral("KvRemLib.db3");
}

QString RemoteDriverDatabase::ConnectionName()
{
    return QString::fromLatin1(Trevalo::RemoteDriverConnectionName);
}

QStringList RemoteDriverDatabase::ReadTables()
{
    return {QStringLiteral("Guids"), QStringLiteral("GuidsSpeakersFilters"), QStringLiteral("GuidsAndObjects"),
        QStringLiteral("Objects"), QStringLiteral("TextsObjectValues"), QStringLiteral("Speakers"),
        QStringLiteral("CplFilter")};
}

QString RemoteDriverDatabase::DefaultPath()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/') + FileName());
}

Trevalo::ReturnData RemoteDriverDatabase::Open(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    if (!QFileInfo::exists(path))
        return {Trevalo::ReturnRemoteDriverDatabaseMissing,
            tr("Failed to find database file: '%1'.").arg(QDir::toNativeSeparators(path))};

    // Anyone may put a named pipe there, whose open would hold the start
    // for good: the door refuses it, and anything else but a file, first.
    const OutsideFile::Result looked = OutsideFile::Check(path);
    if (!looked.IsRead())
        return {Trevalo::ReturnRemoteDriverDatabaseNotOpened,
            tr("Failed to open data base '%1'.").arg(fileName) + QLatin1Char('\n') + looked.error};

    // The program only reads the shipped file; read-only also keeps SQLite
    // from creating journals beside the executable. The file beside the
    // executable is anyone's to replace: its readers' tables are walked,
    // and each of their statements has the door's allowance.
    OutsideDatabase::Options options;
    options.tables = ReadTables();
    const Trevalo::ReturnData opened = OutsideDatabase::Open(ConnectionName(), path, options);
    if (opened.IsError())
    {
        qWarning("The remote-driver database was not opened: %s", qUtf8Printable(opened.message));
        return {Trevalo::ReturnRemoteDriverDatabaseNotOpened, tr("Failed to open data base '%1'.").arg(fileName)};
    }
    const QSqlDatabase database = QSqlDatabase::database(ConnectionName(), false);

    const Trevalo::ReturnData encrypted(
        Trevalo::ReturnRemoteDriverDatabaseEncrypted, tr("Failed to open database (enc): %1.").arg(fileName));
    if (IsDatabaseEncrypted(path))
        return encrypted;
    // SQLite opens lazily: the first read of the header tells whether the
    // file is a database at all.
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("pragma page_count")))
        return encrypted;

    for (const char* statement :
        {"PRAGMA synchronous = OFF", "PRAGMA journal_mode = MEMORY", "PRAGMA temp_store = MEMORY"})
        (void)query.exec(QLatin1String(statement)); // tuning only; the reads work without it
    return {};
}

void RemoteDriverDatabase::Close()
{
    OutsideDatabase::Close(ConnectionName());
}

bool RemoteDriverDatabase::IsDatabaseEncrypted(const QString& path)
{
    static const QByteArray plainHeader("SQLite format 3");
    return OutsideFile::ReadStart(path, plainHeader.size()).bytes != plainHeader;
}
