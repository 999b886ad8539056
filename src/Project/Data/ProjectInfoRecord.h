#pragma once

#include "Project/Data/Record_Abstract.h"
#include "kvCore/VersionNumber.h"

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>

namespace Q5577
{
namespace DataModel
{

// The record through which user interfaces exchange the project
// information with ProjectInfo. Every setter stores its value and marks it
// valid; the setters taking a version text return false and change nothing
// when it does not parse.
class ProjectInfoRecord : public Record_Abstract
{
    Q_OBJECT

public:
    using VersionNumber = kelvon::CoreLib::DataTypes::VersionNumber;

    static constexpr RecordType ProjectInfoRecordType = 10;

    enum Member : quint64
    {
        MemberComment = 0x2,
        MemberAuthorDateTime = 0x10,
        MemberProjectName = 0x1000,
        MemberPath = 0x40000,
        MemberProjectDateTime = 0x1000000,
        MemberAuthorName = 0x2000000,
        MemberPasswordClearText = 0x4000000,
        MemberPasswordEncrypted = 0x8000000,
        MemberPasswordActive = 0x10000000,
        MemberAppVersion = 0x20000000,
        MemberDbVersion = 0x40000000,
        MemberModified = 0x80000000,
        MemberAppVersionTrevalo = 0x100000000ULL
    };

    // The masks the project root reads and writes with.
    static constexpr quint64 MembersProjectInformation = 0x6B001012ULL;
    static constexpr quint64 MembersDbVersion = MemberDbVersion;
    static constexpr quint64 MembersAppVersionTrevalo = MemberAppVersionTrevalo;

    explicit ProjectInfoRecord(quint64 validMembers = 0, QObject* parent = nullptr);
    ProjectInfoRecord(const ProjectInfoRecord& other);
    ProjectInfoRecord& operator=(const ProjectInfoRecord& other);

    // Always 1: there is one project information per project.
    QVariant uniqueId() const override;

    QString comment() const;
    void setComment(const QString& comment);

    // UTC; the time of the last save.
    QDateTime authorDateTimeUTC() const;
    void setAuthorDateTimeUTC(const QDateTime& dateTime);
    void setAuthorDateTimeNow();

    QString projectName() const;
    void setProjectName(const QString& name);

    QString path() const;
    void setPath(const QString& path);

    QDateTime projectDateTimeUTC() const;
    void setProjectDateTimeUTC(const QDateTime& dateTime);

    QString authorName() const;
    void setAuthorName(const QString& name);

    QString passwordClearText() const;
    void setPasswordClearText(const QString& text);

    QByteArray passwordEncrypted() const;
    void setPasswordEncrypted(const QByteArray& digest);

    bool passwordActive() const;
    void setPasswordActive(bool active);

    // Version of the remote-control program.
    void appVersion(int& major, int& minor, int& bugfix) const;
    QString appVersionString() const;
    void setAppVersion(int major, int minor, int bugfix);
    bool setAppVersion(const QString& text);

    VersionNumber dbVersion() const;
    void dbVersion(int& major, int& minor) const;
    QString dbVersionString() const;
    void setDbVersion(int major, int minor);
    bool setDbVersion(const QString& text);

    bool modified() const;
    void setModified(bool modified);

    // Version of this program.
    void appVersionTrevalo(int& major, int& minor, int& bugfix) const;
    QString appVersionTrevaloString() const;
    void setAppVersionTrevalo(int major, int minor, int bugfix);
    bool setAppVersionTrevalo(const QString& text);

    // "%1.%2.%3" with exactly three decimal parts; false (and the numbers
    // untouched) otherwise.
    static bool ParseProgramVersion(const QString& text, int& major, int& minor, int& bugfix);
    static QString ProgramVersionString(int major, int minor, int bugfix);
    // "%1.%2" with exactly two decimal parts in 0..255.
    static bool ParseDbVersion(const QString& text, int& major, int& minor);

private:
    static void registerClass();

    QString m_comment;
    QDateTime m_authorDateTime;
    QString m_projectName;
    QString m_path;
    QDateTime m_projectDateTime;
    QString m_authorName;
    QString m_passwordClearText;
    QByteArray m_passwordEncrypted;
    bool m_passwordActive = false;
    int m_appVersion[3] = {0, 0, 0};
    VersionNumber m_dbVersion;
    bool m_modified = false;
    int m_appVersionTrevalo[3] = {0, 0, 0};
};

} // namespace DataModel
} // namespace Q5577

Q_DECLARE_METATYPE(Q5577::DataModel::ProjectInfoRecord)
