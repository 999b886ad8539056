/*
 * Carries project information as plain values, where a setter stores its value and then raises
 * that member's bit in the mask kept by the base record. The setters that take a version text
 * parse it first and pass the numbers to the numeric setter only on success, so a bad text alters
 * neither the value nor the mask. Nothing is derived from one member to another: password text,
 * digest and active flag are set separately. Copies run through the assignment operator, which
 * names the members one by one.
 */
#include "Project/Data/ProjectInfoRecord.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace Q5577
{
namespace DataModel
{

namespace
{

// Splits a dotted text into exactly the wanted count of decimal integers. The list of the caller
// is replaced only at the end, so it keeps its content on failure. The sign is not restricted
// here; a caller with a range checks it afterwards.
bool ParseParts(const QString& text, int count, QList<int>& numbers)
{
    // Empty parts are kept by the split, so "1..3" still gives three parts and is then refused
    // because the empty middle one is no number. "1.2" fails earlier, on the count, when three are
    // wanted.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != count)
    {
        return false;
    }
    QList<int> parsed;
    for (const QString& part : parts)
    {
        bool ok = false;
        const int number = part.toInt(&ok, 10);
        if (!ok)
        {
            return false;
        }
        parsed.append(number);
    }
    numbers = parsed;
    return true;
}

} // namespace

ProjectInfoRecord::ProjectInfoRecord(quint64 validMembers, QObject* parent)
    : Record_Abstract(ProjectInfoRecordType, validMembers, parent)
{
    registerClass();
}

// The members start with their in-class values and are then assigned, so a newly added member
// needs a line in the assignment operator alone to be carried by both ways of copying.
ProjectInfoRecord::ProjectInfoRecord(const ProjectInfoRecord& other) : Record_Abstract(other)
{
    *this = other;
}

ProjectInfoRecord& ProjectInfoRecord::operator=(const ProjectInfoRecord& other)
{
    if (this == &other)
    {
        return *this;
    }
    Record_Abstract::operator=(other);
    // The members are assigned directly and not through the setters, which would mark values as
    // valid that the source record has not marked.
    m_comment = other.m_comment;
    m_authorDateTime = other.m_authorDateTime;
    m_projectName = other.m_projectName;
    m_path = other.m_path;
    m_projectDateTime = other.m_projectDateTime;
    m_authorName = other.m_authorName;
    m_passwordClearText = other.m_passwordClearText;
    m_passwordEncrypted = other.m_passwordEncrypted;
    m_passwordActive = other.m_passwordActive;
    std::copy(std::begin(other.m_appVersion), std::end(other.m_appVersion), std::begin(m_appVersion));
    m_dbVersion = other.m_dbVersion;
    m_modified = other.m_modified;
    std::copy(
        std::begin(other.m_appVersionTrevalo), std::end(other.m_appVersionTrevalo), std::begin(m_appVersionTrevalo));
    return *this;
}

void ProjectInfoRecord::registerClass()
{
    // The function-local static runs the registration with Qt's type system on the first
    // construction only; later calls find it done. The registered name is the short one, without
    // the namespaces.
    static const int typeId = qRegisterMetaType<ProjectInfoRecord>("ProjectInfoRecord");
    Q_UNUSED(typeId)
}

QVariant ProjectInfoRecord::uniqueId() const
{
    return QVariant(1);
}

QString ProjectInfoRecord::comment() const
{
    return m_comment;
}

void ProjectInfoRecord::setComment(const QString& comment)
{
    m_comment = comment;
    addValidMembers(MemberComment);
}

QDateTime ProjectInfoRecord::authorDateTimeUTC() const
{
    return m_authorDateTime;
}

void ProjectInfoRecord::setAuthorDateTimeUTC(const QDateTime& dateTime)
{
    m_authorDateTime = dateTime;
    addValidMembers(MemberAuthorDateTime);
}

// Goes through the ordinary setter so that the valid bit is raised along with the value.
void ProjectInfoRecord::setAuthorDateTimeNow()
{
    setAuthorDateTimeUTC(QDateTime::currentDateTimeUtc());
}

QString ProjectInfoRecord::projectName() const
{
    return m_projectName;
}

void ProjectInfoRecord::setProjectName(const QString& name)
{
    m_projectName = name;
    addValidMembers(MemberProjectName);
}

QString ProjectInfoRecord::path() const
{
    return m_path;
}

void ProjectInfoRecord::setPath(const QString& path)
{
    m_path = path;
    addValidMembers(MemberPath);
}

QDateTime ProjectInfoRecord::projectDateTimeUTC() const
{
    return m_projectDateTime;
}

void ProjectInfoRecord::setProjectDateTimeUTC(const QDateTime& dateTime)
{
    m_projectDateTime = dateTime;
    addValidMembers(MemberProjectDateTime);
}

QString ProjectInfoRecord::authorName() const
{
    return m_authorName;
}

void ProjectInfoRecord::setAuthorName(const QString& name)
{
    m_authorName = name;
    addValidMembers(MemberAuthorName);
}

QString ProjectInfoRecord::passwordClearText() const
{
    return m_passwordClearText;
}

// Stores the text alone. The digest and the active flag keep their values and their valid bits, so
// a caller that wants them to match sets them as well.
void ProjectInfoRecord::setPasswordClearText(const QString& text)
{
    m_passwordClearText = text;
    addValidMembers(MemberPasswordClearText);
}

QByteArray ProjectInfoRecord::passwordEncrypted() const
{
    return m_passwordEncrypted;
}

void ProjectInfoRecord::setPasswordEncrypted(const QByteArray& digest)
{
    m_passwordEncrypted = digest;
    addValidMembers(MemberPasswordEncrypted);
}

bool ProjectInfoRecord::passwordActive() const
{
    return m_passwordActive;
}

void ProjectInfoRecord::setPasswordActive(bool active)
{
    m_passwordActive = active;
    addValidMembers(MemberPasswordActive);
}

void ProjectInfoRecord::appVersion(int& major, int& minor, int& bugfix) const
{
    major = m_appVersion[0];
    minor = m_appVersion[1];
    bugfix = m_appVersion[2];
}

QString ProjectInfoRecord::appVersionString() const
{
    return ProgramVersionString(m_appVersion[0], m_appVersion[1], m_appVersion[2]);
}

void ProjectInfoRecord::setAppVersion(int major, int minor, int bugfix)
{
    m_appVersion[0] = major;
    m_appVersion[1] = minor;
    m_appVersion[2] = bugfix;
    addValidMembers(MemberAppVersion);
}

// Parses into locals first: with "4.1" or "4.1.x" the stored version and its valid bit stay as
// they were, while "4.1.2" ends in the numeric setter.
bool ProjectInfoRecord::setAppVersion(const QString& text)
{
    int major = 0;
    int minor = 0;
    int bugfix = 0;
    if (!ParseProgramVersion(text, major, minor, bugfix))
    {
        return false;
    }
    setAppVersion(major, minor, bugfix);
    return true;
}

ProjectInfoRecord::VersionNumber ProjectInfoRecord::dbVersion() const
{
    return m_dbVersion;
}

void ProjectInfoRecord::dbVersion(int& major, int& minor) const
{
    major = m_dbVersion.GetMajor();
    minor = m_dbVersion.GetMinor();
}

QString ProjectInfoRecord::dbVersionString() const
{
    return QStringLiteral("%1.%2").arg(m_dbVersion.GetMajor()).arg(m_dbVersion.GetMinor());
}

void ProjectInfoRecord::setDbVersion(int major, int minor)
{
    // Only the low eight bits of each part are kept, so 258 becomes 2 and -1 becomes 255. The
    // third part of the version number is not used for a database version and is fixed at 0.
    m_dbVersion = VersionNumber(static_cast<unsigned char>(major & 0xFF), static_cast<unsigned char>(minor & 0xFF), 0);
    addValidMembers(MemberDbVersion);
}

// Stricter than the numeric overload: the parser refuses a part outside 0 to 255, so "2.258"
// returns false here instead of wrapping to 2.2.
bool ProjectInfoRecord::setDbVersion(const QString& text)
{
    int major = 0;
    int minor = 0;
    if (!ParseDbVersion(text, major, minor))
    {
        return false;
    }
    setDbVersion(major, minor);
    return true;
}

bool ProjectInfoRecord::modified() const
{
    return m_modified;
}

void ProjectInfoRecord::setModified(bool modified)
{
    m_modified = modified;
    addValidMembers(MemberModified);
}

void ProjectInfoRecord::appVersionTrevalo(int& major, int& minor, int& bugfix) const
{
    major = m_appVersionTrevalo[0];
    minor = m_appVersionTrevalo[1];
    bugfix = m_appVersionTrevalo[2];
}

QString ProjectInfoRecord::appVersionTrevaloString() const
{
    return ProgramVersionString(m_appVersionTrevalo[0], m_appVersionTrevalo[1], m_appVersionTrevalo[2]);
}

void ProjectInfoRecord::setAppVersionTrevalo(int major, int minor, int bugfix)
{
    m_appVersionTrevalo[0] = major;
    m_appVersionTrevalo[1] = minor;
    m_appVersionTrevalo[2] = bugfix;
    addValidMembers(MemberAppVersionTrevalo);
}

bool ProjectInfoRecord::setAppVersionTrevalo(const QString& text)
{
    int major = 0;
    int minor = 0;
    int bugfix = 0;
    if (!ParseProgramVersion(text, major, minor, bugfix))
    {
        return false;
    }
    setAppVersionTrevalo(major, minor, bugfix);
    return true;
}

bool ProjectInfoRecord::ParseProgramVersion(const QString& text, int& major, int& minor, int& bugfix)
{
    QList<int> numbers;
    if (!ParseParts(text, 3, numbers))
    {
        return false;
    }
    major = numbers.at(0);
    minor = numbers.at(1);
    bugfix = numbers.at(2);
    return true;
}

QString ProjectInfoRecord::ProgramVersionString(int major, int minor, int bugfix)
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(bugfix);
}

bool ProjectInfoRecord::ParseDbVersion(const QString& text, int& major, int& minor)
{
    QList<int> numbers;
    // The count is tested first; the short circuit keeps at(0) and at(1) from being reached with
    // fewer than two numbers.
    if (!ParseParts(text, 2, numbers) || numbers.at(0) < 0 || numbers.at(0) > 255 || numbers.at(1) < 0
        || numbers.at(1) > 255)
    {
        return false;
    }
    major = numbers.at(0);
    minor = numbers.at(1);
    return true;
}

} // namespace DataModel
} // namespace Q5577
