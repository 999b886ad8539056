#pragma once

#include "Project/Data/DataModelEntry_Abstract.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

class QSqlDatabase;

namespace Q5577
{
namespace DataModel
{

class ProjectInfoRecord;

// The descriptive information of a project (name and date, author and the
// time of the last save, comment, password protection, the versions of the
// two programs that wrote the file and of the database layout), held in
// memory and stored as the one row of the table "ProjectInformation".
//
// The project password is an access gate of this program, not encryption:
// the file stores only a digest made from the password and the project's
// name, author and dates, and its content stays readable with any SQLite
// tool. The clear text lives in memory only.
class ProjectInfo : public DataModelEntry_Abstract
{
    Q_OBJECT

public:
    // The one-row table "ProjectInformation", as written: version 3.0.
    static constexpr unsigned char TableVersionMajor = 3;
    static constexpr unsigned char TableVersionMinor = 0;
    static constexpr int PasswordMaxLength = 16;
    // How long a name the read cuts may be for the file's digest to be
    // checked against it (characters; a longer one is not read whole).
    static constexpr int MaximumNameDigestLength = 65536;

    // The database version is taken modulo 256 in each part. The project
    // root uses 2.2, a throw-away entry for reading 0.0.
    ProjectInfo(int dbMajor, int dbMinor, QObject* parent = nullptr);
    // Copies every value, the password clear text included.
    ProjectInfo& operator=(const ProjectInfo& other);

    // Empty path and comment, "Untitled", both dates now (UTC), versions
    // 0.0.0, no password; keeps the database version.
    void clear();

    QString path() const;
    void setPath(const QString& path);
    bool modified() const;
    void setModified(bool modified);
    QString projectName() const;
    void setProjectName(const QString& name);
    QDateTime projectDateTimeUTC() const;
    void setProjectDateTimeUTC(const QDateTime& dateTime);
    QString comment() const;
    void setComment(const QString& comment);
    QString authorName() const;
    void setAuthorName(const QString& name);
    QDateTime authorDateTimeUTC() const;
    void setAuthorDateTimeUTC(const QDateTime& dateTime);

    // Version of the remote-control program (Velox).
    void appVersion(int& major, int& minor, int& bugfix) const;
    void setAppVersion(int major, int minor, int bugfix);
    bool setAppVersion(const QString& text);
    QString appVersionString() const;
    // Version of this program.
    void appVersionTrevalo(int& major, int& minor, int& bugfix) const;
    void setAppVersionTrevalo(int major, int minor, int bugfix);
    bool setAppVersionTrevalo(const QString& text);
    QString appVersionTrevaloString() const;

    VersionNumber dbVersion() const;
    void dbVersion(int& major, int& minor) const;
    QString dbVersionString() const;
    void setDbVersion(int major, int minor);
    bool setDbVersion(const QString& text);

    // Password. Changing name, project date or author changes the input of
    // the digest: callers run recreatePassword() afterwards.
    QString passwordClearText() const;
    // False, and nothing stored, for more than 16 characters. Does not
    // recompute the digest.
    bool setPasswordClearText(const QString& text);
    QByteArray passwordEncrypted() const;
    // False for an empty digest.
    bool setPasswordEncrypted(const QByteArray& digest);
    // Recomputes the digest from the clear text and the fields; true when
    // the stored digest changed.
    bool recreatePassword();
    bool passwordActive() const;
    // On success the text becomes the clear text.
    bool checkPassword(const QString& text);
    // The stored digest has the oldest form (1 to 40 bytes).
    bool passwordDeprecated() const;

    // The digest schemes. generatePassword formats the dates in the C
    // locale and makes every new digest; the two others are accepted when
    // checking: generatePasswordDeprecated_02_00 formats the dates in the
    // locale of the machine that wrote the file, and
    // generatePasswordDeprecated_01_01 also mixes in the length unit
    // (0 metric, 1 imperial) and has no suffix.
    QByteArray generatePassword(const QString& text) const;
    QByteArray generatePasswordDeprecated_02_00(const QString& text) const;
    QByteArray generatePasswordDeprecated_01_01(const QString& text, int unitLength) const;

    // The fixed text that stands for an empty password in every scheme, so
    // that an unprotected file is recognisable. The default is frozen:
    // files written with one filler appear protected to a build that uses
    // another. Never written to a log. setPasswordFiller takes exactly 8
    // printable ASCII characters (false otherwise).
    static QString passwordFiller();
    static bool setPasswordFiller(const QString& filler);
    static QString defaultPasswordFiller();

    // The user-facing explanation of what the project password protects.
    static QString passwordProtectionNotice();

    quint64 fillEntry(const Record_Abstract* record) override;
    bool fillRecord(Record_Abstract* record) const override;
    // Reading takes over the requested members of the current row (the one
    // with the newest AuthorDateTime, or the greatest Id in layouts older
    // than 3.0); writing inserts the row into an empty table or updates the
    // requested members of the current row. Every failure is an error with
    // a message: an empty connection name (-1), a database that is not open
    // (-12), a failed statement (-13), a database or table version this
    // program cannot read (-10).
    Trevalo::ReturnData serialize(bool write, quint64 members, const QString& connectionName) override;
    QString tableName() const override;
    VersionNumber tableVersion() const override;

    // Reads the information of another project file through a connection
    // of its own; false when the file does not exist or cannot be read.
    bool serializeFromExternalFile(const QString& fileName);

    void printDebug() const {}

private:
    Trevalo::ReturnData read(quint64 members, const QString& connectionName);
    Trevalo::ReturnData write(quint64 members, const QString& connectionName);
    // The parts of a read: a file of database version 0, the refusal of a
    // table version this program cannot read, the newest row, and a name
    // the read cut, read whole again for the digest alone (the file's
    // digest was made from the name it holds, not from the one kept; only
    // up to a bound: a name longer than that is no name a user typed, and
    // its digest is made from the name kept, the file then asking for its
    // password).
    Trevalo::ReturnData readEarlyLayout(const VersionNumber& dbVersion, quint64 members, const QString& connectionName);
    static Trevalo::ReturnData TableVersionRefusal(bool read, const VersionNumber& tableVersion);
    Trevalo::ReturnData readCurrentRow(const QSqlDatabase& database, quint64 members, unsigned char tableMajor);
    bool readWholeForDigest(const QSqlDatabase& database, const QString& column, unsigned char tableMajor,
        std::optional<QByteArray>& inFile);
    // The parts of a write: the first row of a table that has none, or the
    // members asked of the newest row.
    Trevalo::ReturnData insertRow(const QSqlDatabase& database, const QString& connectionName);
    Trevalo::ReturnData updateCurrentRow(const QSqlDatabase& database, quint64 members, const QString& connectionName);
    Trevalo::ReturnData loadFromDatabaseV09(quint64 members, const QString& connectionName);
    // The parts of fillEntry: the password's members and the versions' of
    // the record, each returning the members that changed.
    quint64 takeOverPassword(const ProjectInfoRecord& info);
    quint64 takeOverVersions(const ProjectInfoRecord& info);
    void takeOverRow(quint64 members, const QVariant& projectName, const QVariant& projectDate,
        const QVariant& authorName, const QVariant& authorDate, const QVariant& password, const QVariant& appVersion,
        const QVariant* appVersionTrevalo, const QVariant& dbVersion, const QVariant& comment);
    QByteArray passwordDigest(
        const QString& text, const QString& authorDate, const QString& projectDate, const QByteArray* unitText) const;
    // The digest input of a name: as the file holds it while the read cut
    // it and the digest is still the file's, otherwise as held.
    QByteArray nameDigestBytes(const QString& held, const std::optional<QByteArray>& inFile) const;

    QString m_path;
    bool m_modified = false;
    QString m_projectName;
    QDateTime m_projectDateTime;
    QString m_comment;
    QString m_authorName;
    QDateTime m_authorDateTime;
    QString m_passwordClearText;
    QByteArray m_passwordEncrypted;
    // Where the read cut the project's or the author's name: the digest
    // input of the name the file holds (null otherwise), which the file's
    // digest was made from. Dropped once the digest is made anew from the
    // names as held (they are what a save writes).
    std::optional<QByteArray> m_projectNameInFile;
    std::optional<QByteArray> m_authorNameInFile;
    int m_appVersion[3] = {0, 0, 0};
    int m_appVersionTrevalo[3] = {0, 0, 0};
    VersionNumber m_dbVersion;
};

} // namespace DataModel
} // namespace Q5577
