/*
 * Holds the data of one project, moves it to and from records and the project file's database, and
 * keeps the password digest that goes with it. The digest is made from both names, both dates and
 * the password text, so whoever changes one of these must have it remade through
 * recreatePassword() before a save. fillEntry() does that itself; the plain setters do not. A read
 * looks at the database version, then at the table version, picks the layout and ends in
 * takeOverRow(). A write inserts the first row or updates the newest one.
 */
#include "Project/Data/ProjectInfo.h"

#include "Project/Controller/OutsideDatabase.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Data/ProjectInfoRecord.h"
#include "Utility/Controller/OutsideText.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <iterator>

namespace Q5577
{
namespace DataModel
{

namespace
{

using Record = ProjectInfoRecord;

// serializeFromExternalFile() opens the database under this name and serialize() finds it again by
// the same name, so both must use this constant.
const QString kExternalConnectionName = QStringLiteral("loadExternalsDatabase");

// The filler that stands for an empty password. Frozen: the digest of every
// unprotected project file depends on it.
const QString kDefaultPasswordFiller = QStringLiteral("k3Lv!o#9");
// Counted in UTF-16 units. setPasswordFiller() accepts no other length, so a new default has to
// keep to it as well.
constexpr int kPasswordFillerLength = 8;

// One filler for the whole process, shared by all ProjectInfo objects. Digests already held are
// not remade when it changes, so set it before entries are created: an unprotected entry made with
// another filler would then count as protected.
QString& PasswordFillerSetting()
{
    static QString filler = kDefaultPasswordFiller;
    return filler;
}

// The digest input of a text: its UTF-8 bytes up to a first NUL.
QByteArray DigestBytes(const QString& text)
{
    // The cut is made on the UTF-8 bytes: a text of "ab", NUL, "cd" gives the two bytes "ab". A
    // text that starts with NUL gives no bytes at all.
    QByteArray bytes = text.toUtf8();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
    {
        bytes.truncate(nul);
    }
    return bytes;
}

// The digest input of a name the read cuts (longer than a name is kept:
// a text, or a blob standing for one), as far as the value read holds it;
// none for a name kept whole.
std::optional<QByteArray> NameAsInFile(const QVariant& value)
{
    // The limit itself still counts as whole: only a value of more than MaximumNameLength
    // characters is cut. A blob is measured in bytes too, because characters that take several
    // bytes can keep its text form below the limit while the blob is over it.
    const bool cut = value.toString().size() > OutsideText::MaximumNameLength
        || (value.type() == QVariant::ByteArray && value.toByteArray().size() > OutsideText::MaximumNameLength);
    return cut ? std::optional<QByteArray>(DigestBytes(value.toString())) : std::nullopt;
}

// Day, month and two-digit year: 5 March 2024 gives "05-03-24". The project date of the same day
// gives "20240503" with the pattern below. Both are digest input, so changing either makes the
// stored digests fail to match. The time of day does not enter the digest.
const QString kAuthorDatePattern = QStringLiteral("dd-MM-yy");
// Year, then day, then month.
const QString kProjectDatePattern = QStringLiteral("yyyyddMM");
// Stands at the end of each digest of the current scheme and is stored with it. It also makes
// these digests longer than the deprecated ones, which is how the two are told apart.
const QByteArray kCurrentSchemeSuffix = QByteArrayLiteral("2.0");
constexpr int kDeprecatedDigestMaxLength = 40;

// Tells the schemes apart by length alone. A SHA-1 digest in hex has 40 characters, so a
// deprecated one has 40 and a current one 40 + 3 = 43 with its suffix. An empty digest belongs to
// neither and is not reported as deprecated.
bool IsDeprecatedDigest(const QByteArray& digest)
{
    return !digest.isEmpty() && digest.size() <= kDeprecatedDigestMaxLength;
}

// An offset or a Z in the text is honoured; a text without one is taken as local time before the
// conversion. A null or unreadable value gives an invalid date, which the caller stores as it is.
QDateTime ToUtcDateTime(const QVariant& value)
{
    QDateTime dateTime = QDateTime::fromString(value.toString(), Qt::ISODate);
    if (dateTime.isValid())
    {
        dateTime = dateTime.toUTC();
    }
    return dateTime;
}

// Writes whole seconds, so milliseconds are lost on a save. A UTC time ends in Z, as in
// 2024-03-05T10:20:30Z, and ToUtcDateTime() reads it back as the same instant. An invalid date
// gives an empty text.
QString ToIsoText(const QDateTime& dateTime)
{
    return dateTime.toString(Qt::ISODate);
}

// Picks the current row of the table: the newest save. Layouts before 3.0
// number their rows in Id.
QString CurrentRowOrder(unsigned char tableMajor)
{
    // ISO texts in UTC sort by time when compared as text, so the largest AuthorDateTime is the
    // newest save. Two saves in the same second are told apart by rowid. Reads and updates must
    // share this order, or a save would change another row than the one that was read.
    return tableMajor <= 2 ? QStringLiteral("Id DESC") : QStringLiteral("AuthorDateTime DESC, rowid DESC");
}

Trevalo::ReturnData ReadFailure()
{
    return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, ProjectInfo::tr("Failed to read project information."));
}

Trevalo::ReturnData WriteFailure()
{
    return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, ProjectInfo::tr("Failed to write project information."));
}

} // namespace

// The version is set after clear(), which leaves m_dbVersion alone. Both numbers are narrowed to
// unsigned char and must lie in 0 to 255: 256 would become 0, which read() treats as the early
// layout when it stands in the file as major version.
ProjectInfo::ProjectInfo(int dbMajor, int dbMinor, QObject* parent) : DataModelEntry_Abstract(parent)
{
    clear();
    m_dbVersion = VersionNumber(static_cast<unsigned char>(dbMajor), static_cast<unsigned char>(dbMinor), 0);
}

// Copies the values field by field and leaves the QObject parent of the target as it is. A new
// member has to be added here by hand. The digest and the in-file name bytes are copied together,
// since checkPassword() on the copy needs both.
ProjectInfo& ProjectInfo::operator=(const ProjectInfo& other)
{
    if (this == &other)
    {
        return *this;
    }
    m_path = other.m_path;
    m_modified = other.m_modified;
    m_projectName = other.m_projectName;
    m_projectDateTime = other.m_projectDateTime;
    m_comment = other.m_comment;
    m_authorName = other.m_authorName;
    m_authorDateTime = other.m_authorDateTime;
    m_passwordClearText = other.m_passwordClearText;
    m_passwordEncrypted = other.m_passwordEncrypted;
    m_projectNameInFile = other.m_projectNameInFile;
    m_authorNameInFile = other.m_authorNameInFile;
    std::copy(std::begin(other.m_appVersion), std::end(other.m_appVersion), std::begin(m_appVersion));
    std::copy(
        std::begin(other.m_appVersionTrevalo), std::end(other.m_appVersionTrevalo), std::begin(m_appVersionTrevalo));
    m_dbVersion = other.m_dbVersion;
    return *this;
}

// Gives an untitled project without password, dated now. The database version stays, because it
// describes the file format and not the project.
void ProjectInfo::clear()
{
    m_path.clear();
    m_modified = false;
    m_projectName = tr("Untitled");
    m_projectDateTime = QDateTime::currentDateTimeUtc();
    // Both dates take the same instant; a second call for the current time could fall on the next
    // day.
    m_authorDateTime = m_projectDateTime;
    m_comment.clear();
    m_authorName.clear();
    std::fill(std::begin(m_appVersion), std::end(m_appVersion), 0);
    std::fill(std::begin(m_appVersionTrevalo), std::end(m_appVersionTrevalo), 0);
    m_passwordClearText.clear();
    m_passwordEncrypted.clear();
    // Has to come last, since the digest is made from the name and dates set above. It leaves a
    // digest of the empty password, so passwordActive() is false after a clear.
    recreatePassword();
}

// ---- Plain values ---------------------------------------------------------------

QString ProjectInfo::path() const
{
    return m_path;
}

void ProjectInfo::setPath(const QString& path)
{
    m_path = path;
}

bool ProjectInfo::modified() const
{
    return m_modified;
}

void ProjectInfo::setModified(bool modified)
{
    m_modified = modified;
}

QString ProjectInfo::projectName() const
{
    return m_projectName;
}

// Does not touch the digest, and neither do the setters of the author's name and the two dates.
// Call recreatePassword() after the last of them; until then the held digest still belongs to the
// earlier values, and after a change of date checkPassword() can refuse the right password.
void ProjectInfo::setProjectName(const QString& name)
{
    m_projectName = name;
}

QDateTime ProjectInfo::projectDateTimeUTC() const
{
    return m_projectDateTime;
}

void ProjectInfo::setProjectDateTimeUTC(const QDateTime& dateTime)
{
    m_projectDateTime = dateTime;
}

QString ProjectInfo::comment() const
{
    return m_comment;
}

void ProjectInfo::setComment(const QString& comment)
{
    m_comment = comment;
}

QString ProjectInfo::authorName() const
{
    return m_authorName;
}

void ProjectInfo::setAuthorName(const QString& name)
{
    m_authorName = name;
}

QDateTime ProjectInfo::authorDateTimeUTC() const
{
    return m_authorDateTime;
}

void ProjectInfo::setAuthorDateTimeUTC(const QDateTime& dateTime)
{
    m_authorDateTime = dateTime;
}

void ProjectInfo::appVersion(int& major, int& minor, int& bugfix) const
{
    major = m_appVersion[0];
    minor = m_appVersion[1];
    bugfix = m_appVersion[2];
}

void ProjectInfo::setAppVersion(int major, int minor, int bugfix)
{
    m_appVersion[0] = major;
    m_appVersion[1] = minor;
    m_appVersion[2] = bugfix;
}

// Parses into locals first, so a text that cannot be parsed returns false and leaves all three
// numbers as they were.
bool ProjectInfo::setAppVersion(const QString& text)
{
    int major = 0;
    int minor = 0;
    int bugfix = 0;
    if (!Record::ParseProgramVersion(text, major, minor, bugfix))
    {
        return false;
    }
    setAppVersion(major, minor, bugfix);
    return true;
}

QString ProjectInfo::appVersionString() const
{
    return Record::ProgramVersionString(m_appVersion[0], m_appVersion[1], m_appVersion[2]);
}

void ProjectInfo::appVersionTrevalo(int& major, int& minor, int& bugfix) const
{
    major = m_appVersionTrevalo[0];
    minor = m_appVersionTrevalo[1];
    bugfix = m_appVersionTrevalo[2];
}

void ProjectInfo::setAppVersionTrevalo(int major, int minor, int bugfix)
{
    m_appVersionTrevalo[0] = major;
    m_appVersionTrevalo[1] = minor;
    m_appVersionTrevalo[2] = bugfix;
}

bool ProjectInfo::setAppVersionTrevalo(const QString& text)
{
    int major = 0;
    int minor = 0;
    int bugfix = 0;
    if (!Record::ParseProgramVersion(text, major, minor, bugfix))
    {
        return false;
    }
    setAppVersionTrevalo(major, minor, bugfix);
    return true;
}

QString ProjectInfo::appVersionTrevaloString() const
{
    return Record::ProgramVersionString(m_appVersionTrevalo[0], m_appVersionTrevalo[1], m_appVersionTrevalo[2]);
}

ProjectInfo::VersionNumber ProjectInfo::dbVersion() const
{
    return m_dbVersion;
}

void ProjectInfo::dbVersion(int& major, int& minor) const
{
    major = m_dbVersion.GetMajor();
    minor = m_dbVersion.GetMinor();
}

QString ProjectInfo::dbVersionString() const
{
    return QStringLiteral("%1.%2").arg(m_dbVersion.GetMajor()).arg(m_dbVersion.GetMinor());
}

// Same range as in the constructor: each number must fit into an unsigned char. The third part of
// the version is fixed at 0 and does not appear in dbVersionString().
void ProjectInfo::setDbVersion(int major, int minor)
{
    m_dbVersion = VersionNumber(static_cast<unsigned char>(major), static_cast<unsigned char>(minor), 0);
}

bool ProjectInfo::setDbVersion(const QString& text)
{
    int major = 0;
    int minor = 0;
    if (!Record::ParseDbVersion(text, major, minor))
    {
        return false;
    }
    setDbVersion(major, minor);
    return true;
}

QString ProjectInfo::tableName() const
{
    return QStringLiteral("ProjectInformation");
}

ProjectInfo::VersionNumber ProjectInfo::tableVersion() const
{
    return VersionNumber(TableVersionMajor, TableVersionMinor, 0);
}

// ---- Password -------------------------------------------------------------------

QString ProjectInfo::passwordClearText() const
{
    return m_passwordClearText;
}

// Stores the text only; the digest follows with recreatePassword(). A text of exactly
// PasswordMaxLength UTF-16 units is accepted, and a longer one leaves the earlier password in
// place. An empty text means no password.
bool ProjectInfo::setPasswordClearText(const QString& text)
{
    if (text.size() > PasswordMaxLength)
    {
        return false;
    }
    m_passwordClearText = text;
    return true;
}

QByteArray ProjectInfo::passwordEncrypted() const
{
    return m_passwordEncrypted;
}

// Takes a digest as it was stored, without comparing it with the names and dates held. An empty
// one is refused, so it cannot wipe the digest the entry has.
bool ProjectInfo::setPasswordEncrypted(const QByteArray& digest)
{
    if (digest.isEmpty())
    {
        return false;
    }
    m_passwordEncrypted = digest;
    return true;
}

// Makes the digest of the current scheme from the fields as they are now and returns whether it
// differs from the one held. A deprecated digest of 40 characters is replaced by one of 43, so the
// result is true then even if the password stayed the same.
bool ProjectInfo::recreatePassword()
{
    // The new digest is made from the names as held, the ones a save writes.
    m_projectNameInFile.reset();
    // Both in-file names must go before the digest is made, because passwordDigest() prefers them
    // to the held names.
    m_authorNameInFile.reset();
    const QByteArray digest = generatePassword(m_passwordClearText);
    if (digest == m_passwordEncrypted)
    {
        return false;
    }
    m_passwordEncrypted = digest;
    return true;
}

// There is no stored flag: a project counts as protected when its digest differs from that of the
// empty text. The names, dates and filler must therefore be the ones the digest was made with.
// Each scheme is compared in both variants that exist for it, since either may have written the
// file.
bool ProjectInfo::passwordActive() const
{
    if (IsDeprecatedDigest(m_passwordEncrypted))
    {
        return m_passwordEncrypted != generatePasswordDeprecated_01_01(QString(), 0)
            && m_passwordEncrypted != generatePasswordDeprecated_01_01(QString(), 1);
    }
    return m_passwordEncrypted != generatePassword(QString())
        && m_passwordEncrypted != generatePasswordDeprecated_02_00(QString());
}

// Digests the given text under the scheme of the held digest and compares. An empty text is
// accepted for an unprotected project, as the filler takes its place on both sides.
bool ProjectInfo::checkPassword(const QString& text)
{
    bool accepted = false;
    if (IsDeprecatedDigest(m_passwordEncrypted))
    {
        accepted = m_passwordEncrypted == generatePasswordDeprecated_01_01(text, 1)
            || m_passwordEncrypted == generatePasswordDeprecated_01_01(text, 0);
    }
    else
    {
        accepted = m_passwordEncrypted == generatePassword(text)
            || m_passwordEncrypted == generatePasswordDeprecated_02_00(text);
    }
    if (accepted)
    {
        // Keeps the accepted text, so that a later recreatePassword() makes its new digest for the
        // same password. A refused text leaves the earlier one untouched, and the stored digest is
        // not converted here.
        m_passwordClearText = text;
    }
    return accepted;
}

bool ProjectInfo::passwordDeprecated() const
{
    return IsDeprecatedDigest(m_passwordEncrypted);
}

// Common to all schemes, which differ in how the dates are formatted, in the optional unit text
// and in the suffix added by the caller. The order of the parts is fixed by the stored digests:
// project name, author name, password or filler, author date, unit text, project date. For an
// unprotected project of 5 March 2024 with unit length 1, the names are followed by the filler,
// "05-03-24", "1" and "20240503".
QByteArray ProjectInfo::passwordDigest(
    const QString& text, const QString& authorDate, const QString& projectDate, const QByteArray* unitText) const
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(nameDigestBytes(m_projectName, m_projectNameInFile));
    hash.addData(nameDigestBytes(m_authorName, m_authorNameInFile));
    hash.addData(DigestBytes(text.isEmpty() ? passwordFiller() : text));
    hash.addData(DigestBytes(authorDate));
    // A null pointer adds nothing to the hash, which is how the later schemes leave this part out.
    if (unitText)
    {
        hash.addData(*unitText);
    }
    hash.addData(DigestBytes(projectDate));
    return hash.result().toHex();
}

// A name cut on reading no longer gives the digest stored in the file, so the bytes kept from the
// file take precedence over the held text.
QByteArray ProjectInfo::nameDigestBytes(const QString& held, const std::optional<QByteArray>& inFile) const
{
    return inFile ? *inFile : DigestBytes(held);
}

QByteArray ProjectInfo::generatePassword(const QString& text) const
{
    // The C locale fixes the digits of both dates, so the same project gives the same digest
    // whatever the language of the system.
    const QLocale c(QLocale::C);
    return passwordDigest(text, c.toString(m_authorDateTime, kAuthorDatePattern),
               c.toString(m_projectDateTime, kProjectDatePattern), nullptr)
        + kCurrentSchemeSuffix;
}

// Differs from generatePassword() only in leaving the date format to QDateTime::toString(). Where
// both yield the same date texts the digests are equal; the second comparison matters for files
// where they are not.
QByteArray ProjectInfo::generatePasswordDeprecated_02_00(const QString& text) const
{
    return passwordDigest(text, m_authorDateTime.toString(kAuthorDatePattern),
               m_projectDateTime.toString(kProjectDatePattern), nullptr)
        + kCurrentSchemeSuffix;
}

// Has no suffix, so the result stays at 40 characters and IsDeprecatedDigest() recognises it. The
// callers try unit lengths 0 and 1, since the digest does not tell which one it was made with.
QByteArray ProjectInfo::generatePasswordDeprecated_01_01(const QString& text, int unitLength) const
{
    const QByteArray unitText = QByteArray::number(unitLength);
    return passwordDigest(text, m_authorDateTime.toString(kAuthorDatePattern),
        m_projectDateTime.toString(kProjectDatePattern), &unitText);
}

QString ProjectInfo::passwordFiller()
{
    return PasswordFillerSetting();
}

// Returns false and keeps the current filler if the new one does not fit.
bool ProjectInfo::setPasswordFiller(const QString& filler)
{
    if (filler.size() != kPasswordFillerLength)
    {
        return false;
    }
    for (const QChar character : filler)
    {
        // Admits the visible ASCII characters without the space. Each of them is one byte in UTF-8
        // and none is NUL, so DigestBytes() passes on the whole filler.
        if (character.unicode() < 0x21 || character.unicode() > 0x7E)
        {
            return false;
        }
    }
    PasswordFillerSetting() = filler;
    return true;
}

QString ProjectInfo::defaultPasswordFiller()
{
    return kDefaultPasswordFiller;
}

QString ProjectInfo::passwordProtectionNotice()
{
    return tr("The project password only asks for a password before Trevalo opens the project. It does not "
              "encrypt the project file: anyone who has the file can still read its content with other "
              "programs.");
}

// ---- Records --------------------------------------------------------------------

quint64 ProjectInfo::fillEntry(const Record_Abstract* record)
{
    // The cast gives null for a null pointer as well as for a record of another type; both change
    // nothing and return 0.
    const auto* info = qobject_cast<const ProjectInfoRecord*>(record);
    if (!info)
    {
        return 0;
    }
    // Collects the bits of the members that really changed; the caller gets them as the result. A
    // requested value equal to the held one sets no bit.
    quint64 changed = 0;
    const auto requested = [info](quint64 member) { return info->checkValidMembers(member); };

    if (requested(Record::MemberModified))
    {
        if (m_modified != info->modified())
        {
            changed |= Record::MemberModified;
        }
        m_modified = info->modified();
        // A record that carries nothing but the flag ends here. Going on would reach the digest
        // step below with a non-zero result and replace a digest read from the file just because
        // the flag had flipped.
        if (info->validMembers() == Record::MemberModified)
        {
            return changed;
        }
    }

    const auto takeOver = [&](quint64 member, auto& field, const auto& value) {
        if (requested(member) && field != value)
        {
            field = value;
            changed |= member;
        }
    };
    takeOver(Record::MemberPath, m_path, info->path());
    takeOver(Record::MemberProjectName, m_projectName, info->projectName());
    takeOver(Record::MemberProjectDateTime, m_projectDateTime, info->projectDateTimeUTC());
    takeOver(Record::MemberComment, m_comment, info->comment());
    takeOver(Record::MemberAuthorName, m_authorName, info->authorName());
    takeOver(Record::MemberAuthorDateTime, m_authorDateTime, info->authorDateTimeUTC());

    // Runs after the names and dates are taken over, and before the digest step, which has to know
    // whether the record brought a digest of its own. If it did, that digest is kept and none is
    // made.
    changed |= takeOverPassword(*info);
    changed |= takeOverVersions(*info);

    // The digest follows the fields it is made of.
    if (changed != 0 && !(changed & Record::MemberPasswordEncrypted) && recreatePassword())
    {
        // A new digest can also turn protection on or off, as when the password goes from empty to
        // a text, so both bits are reported.
        changed |= Record::MemberPasswordEncrypted | Record::MemberPasswordActive;
    }
    return changed;
}

quint64 ProjectInfo::takeOverPassword(const ProjectInfoRecord& info)
{
    const auto requested = [&info](quint64 member) { return info.checkValidMembers(member); };
    quint64 changed = 0;
    if (requested(Record::MemberPasswordClearText) && m_passwordClearText != info.passwordClearText())
    {
        if (info.passwordClearText().size() <= PasswordMaxLength)
        {
            m_passwordClearText = info.passwordClearText();
        }
        changed |= Record::MemberPasswordClearText;
    }
    // An empty digest is passed over, as in setPasswordEncrypted(). The active bit goes with the
    // digest because passwordActive() is worked out from it.
    if (requested(Record::MemberPasswordEncrypted) && m_passwordEncrypted != info.passwordEncrypted()
        && !info.passwordEncrypted().isEmpty())
    {
        m_passwordEncrypted = info.passwordEncrypted();
        changed |= Record::MemberPasswordEncrypted | Record::MemberPasswordActive;
    }
    // Whether a password is active follows from the digest and cannot be set. The request is
    // logged and sets no bit of its own.
    if (requested(Record::MemberPasswordActive))
    {
        qWarning("%s Disabling password is not allowed. Use ::setPasswordClearText(QString()) instead. In file %s "
                 "line %d",
            "fillEntry", __FILE__, __LINE__);
    }
    return changed;
}

// Compares all three parts before setting, so that an equal version sets no bit. The database
// version is not taken from a record: asking for it only logs a warning.
quint64 ProjectInfo::takeOverVersions(const ProjectInfoRecord& info)
{
    const auto requested = [&info](quint64 member) { return info.checkValidMembers(member); };
    quint64 changed = 0;
    int major = 0;
    int minor = 0;
    int bugfix = 0;
    if (requested(Record::MemberAppVersion))
    {
        info.appVersion(major, minor, bugfix);
        if (major != m_appVersion[0] || minor != m_appVersion[1] || bugfix != m_appVersion[2])
        {
            setAppVersion(major, minor, bugfix);
            changed |= Record::MemberAppVersion;
        }
    }
    if (requested(Record::MemberAppVersionTrevalo))
    {
        info.appVersionTrevalo(major, minor, bugfix);
        if (major != m_appVersionTrevalo[0] || minor != m_appVersionTrevalo[1] || bugfix != m_appVersionTrevalo[2])
        {
            setAppVersionTrevalo(major, minor, bugfix);
            changed |= Record::MemberAppVersionTrevalo;
        }
    }
    if (requested(Record::MemberDbVersion))
    {
        qWarning("%s Changing DBVersion is not allowed. In file %s line %d", "fillEntry", __FILE__, __LINE__);
    }
    return changed;
}

// The record's valid members are the request: fields it does not mark are left alone. The clear
// password is not handed out; asking for it logs a warning, while the other fields are still
// filled and the result stays true.
bool ProjectInfo::fillRecord(Record_Abstract* record) const
{
    auto* info = qobject_cast<ProjectInfoRecord*>(record);
    if (!info)
    {
        return false;
    }
    const auto requested = [info](quint64 member) { return info->checkValidMembers(member); };
    if (requested(Record::MemberPath))
    {
        info->setPath(m_path);
    }
    if (requested(Record::MemberModified))
    {
        info->setModified(m_modified);
    }
    if (requested(Record::MemberProjectName))
    {
        info->setProjectName(m_projectName);
    }
    if (requested(Record::MemberProjectDateTime))
    {
        info->setProjectDateTimeUTC(m_projectDateTime);
    }
    if (requested(Record::MemberComment))
    {
        info->setComment(m_comment);
    }
    if (requested(Record::MemberAuthorName))
    {
        info->setAuthorName(m_authorName);
    }
    if (requested(Record::MemberAuthorDateTime))
    {
        info->setAuthorDateTimeUTC(m_authorDateTime);
    }
    if (requested(Record::MemberPasswordEncrypted))
    {
        info->setPasswordEncrypted(m_passwordEncrypted);
    }
    if (requested(Record::MemberPasswordActive))
    {
        // Worked out from the digest at this moment, so it is right only if the digest matches the
        // names and dates held.
        info->setPasswordActive(passwordActive());
    }
    if (requested(Record::MemberAppVersion))
    {
        info->setAppVersion(m_appVersion[0], m_appVersion[1], m_appVersion[2]);
    }
    if (requested(Record::MemberAppVersionTrevalo))
    {
        info->setAppVersionTrevalo(m_appVersionTrevalo[0], m_appVersionTrevalo[1], m_appVersionTrevalo[2]);
    }
    if (requested(Record::MemberDbVersion))
    {
        info->setDbVersion(m_dbVersion.GetMajor(), m_dbVersion.GetMinor());
    }
    if (requested(Record::MemberPasswordClearText))
    {
        qWarning("%s Reading decrypted password is not allowed. In file %s line %d", "fillRecord", __FILE__, __LINE__);
    }
    return true;
}

// ---- Project file ---------------------------------------------------------------

Trevalo::ReturnData ProjectInfo::serialize(bool write, quint64 members, const QString& connectionName)
{
    // The parameter hides the method of the same name, hence the explicit this.
    return write ? this->write(members, connectionName) : read(members, connectionName);
}

// Finds out which layout the file has before it reads a row. Members that are not requested keep
// their values, and an error found before the row is read leaves the entry unchanged.
Trevalo::ReturnData ProjectInfo::read(quint64 members, const QString& connectionName)
{
    QSqlDatabase database;
    Trevalo::ReturnData result = ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
    if (!result.IsSuccess())
    {
        return result;
    }

    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM \"ProjectInformation\"")) || !query.next())
    {
        reportDbError(query, __FILE__, __LINE__);
        return ReadFailure();
    }
    // A table without rows is no error: the entry keeps what it has, and the caller gets success.
    if (query.value(0).toLongLong() == 0)
    {
        return Trevalo::ReturnData();
    }

    bool ok = false;
    const VersionNumber dbVersion = readDbVersion(connectionName, &ok);
    if (!ok)
    {
        return Trevalo::ReturnData(
            Trevalo::ReturnStatementFailed, tr("The project information holds no valid database version."));
    }
    // Must come before the table version is asked for, since files with major version 0 are told
    // apart by their database version alone.
    if (dbVersion.GetMajor() == 0)
    {
        return readEarlyLayout(dbVersion, members, connectionName);
    }

    const VersionNumber tableVersion = readTableVersions(connectionName, nullptr, &ok);
    // Only the major number decides. A lower major is read through the older column list, and a
    // higher minor of a known major is accepted.
    if (!ok || tableVersion.GetMajor() > TableVersionMajor)
    {
        qWarning("No forward compatibility for higher major tableVersions. In %s line %d", __FILE__, __LINE__);
        return TableVersionRefusal(ok, tableVersion);
    }
    return readCurrentRow(database, members, tableVersion.GetMajor());
}

// Called for major version 0: 0.2 and below are read by loadFromDatabaseV09(), while 0.3 and above
// are refused with the version in the message.
Trevalo::ReturnData ProjectInfo::readEarlyLayout(
    const VersionNumber& dbVersion, quint64 members, const QString& connectionName)
{
    if (dbVersion.GetMinor() < 3)
    {
        return loadFromDatabaseV09(members, connectionName);
    }
    qWarning("Intermediate versions not supported in %s line %d", __FILE__, __LINE__);
    return Trevalo::ReturnData(Trevalo::ReturnWrongTableVersion,
        tr("The database version %1.%2 of the project file is not supported.")
            .arg(dbVersion.GetMajor())
            .arg(dbVersion.GetMinor()));
}

// The flag tells whether a table version could be read at all. If not, the number means nothing
// and is left out of the message.
Trevalo::ReturnData ProjectInfo::TableVersionRefusal(bool read, const VersionNumber& tableVersion)
{
    if (!read)
    {
        return Trevalo::ReturnData(Trevalo::ReturnWrongTableVersion,
            tr("The project file holds no valid version of the table \"ProjectInformation\"."));
    }
    return Trevalo::ReturnData(Trevalo::ReturnWrongTableVersion,
        tr("The project information has table version %1.%2, which this version "
           "of Trevalo cannot read. The file was written by a newer version of "
           "Trevalo.")
            .arg(tableVersion.GetMajor())
            .arg(tableVersion.GetMinor()));
}

// Reads the newest row and takes over the requested members. The row's values are already in the
// entry when one of the later name reads fails, so a failure here does not mean an unchanged
// entry.
Trevalo::ReturnData ProjectInfo::readCurrentRow(const QSqlDatabase& database, quint64 members, unsigned char tableMajor)
{
    // The names and the comment are read no longer than they are kept.
    const QString projectName =
        ProjectDbAccess::BoundedColumn(QStringLiteral("ProjectName"), OutsideText::MaximumNameLength);
    const QString authorName =
        ProjectDbAccess::BoundedColumn(QStringLiteral("AuthorName"), OutsideText::MaximumNameLength);
    const QString comment =
        ProjectDbAccess::BoundedColumn(QStringLiteral("Comment"), OutsideText::MaximumCommentLength);
    // Both column lists put the same value at the same position, with constants for columns a
    // layout lacks, so the indexes below hold for either. The three column expressions go in with
    // a single arg() call, which does not search inserted text for further place markers.
    const QString select = (tableMajor == 3
            ? QStringLiteral("SELECT '1' AS Id, %1, ProjectDateTime, %2, AuthorDateTime, Password, "
                             "AppVersionVelox, AppVersionTrevalo, DbVersion, %3 FROM \"ProjectInformation\" ")
            : QStringLiteral("SELECT Id, %1, ProjectDateTime, %2, AuthorDateTime, Password, "
                             "'' AS AppVersion, AppVersionTrevalo, DbVersion, %3 FROM \"ProjectInformation\" "))
                               .arg(projectName, authorName, comment);
    QSqlQuery query(database);
    if (!query.exec(select + QStringLiteral("ORDER BY ") + CurrentRowOrder(tableMajor) + QStringLiteral(" LIMIT 1")))
    {
        reportDbError(query, __FILE__, __LINE__);
        return ReadFailure();
    }
    if (!query.next())
    {
        return Trevalo::ReturnData();
    }
    const QVariant appVersionTrevalo = query.value(7);
    takeOverRow(members, query.value(1), query.value(2), query.value(3), query.value(4), query.value(5), query.value(6),
        &appVersionTrevalo, query.value(8), query.value(9));
    // Costs a further query only for a name that takeOverRow() found too long. It uses the same
    // row order as above and so reaches the same row.
    if (!readWholeForDigest(database, QStringLiteral("ProjectName"), tableMajor, m_projectNameInFile)
        || !readWholeForDigest(database, QStringLiteral("AuthorName"), tableMajor, m_authorNameInFile))
    {
        return ReadFailure();
    }
    return Trevalo::ReturnData();
}

// Replaces the cut bytes of an overlong name with those of the name as far as
// MaximumNameDigestLength allows. Without this the digest would be made from a shortened name and
// the right password would be refused.
bool ProjectInfo::readWholeForDigest(
    const QSqlDatabase& database, const QString& column, unsigned char tableMajor, std::optional<QByteArray>& inFile)
{
    // No value means the name was kept whole, and the held text serves for the digest.
    if (!inFile)
    {
        return true;
    }
    QSqlQuery whole(database);
    if (!whole.exec(
            QStringLiteral("SELECT %1 FROM \"ProjectInformation\" ORDER BY %2 LIMIT 1")
                .arg(ProjectDbAccess::BoundedColumn(column, MaximumNameDigestLength), CurrentRowOrder(tableMajor)))
        || !whole.next())
    {
        reportDbError(whole, __FILE__, __LINE__);
        return false;
    }
    const QVariant value = whole.value(0);
    // A blob is measured in bytes, a text in UTF-16 units. A name beyond this bound is given up:
    // the in-file bytes are dropped and the digest falls back on the held, shortened name.
    const bool pastBound = value.type() == QVariant::ByteArray ? value.toByteArray().size() > MaximumNameDigestLength
                                                               : value.toString().size() > MaximumNameDigestLength;
    if (pastBound)
        inFile.reset();
    else
        inFile = DigestBytes(value.toString());
    return true;
}

// This layout has no AppVersionTrevalo column, so the database version and the comment stand one
// place earlier, at 7 and 8, and a null pointer is passed for the absent value. An overlong name
// enters the digest only as far as this query returns it.
Trevalo::ReturnData ProjectInfo::loadFromDatabaseV09(quint64 members, const QString& connectionName)
{
    QSqlDatabase database;
    Trevalo::ReturnData result = ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
    if (!result.IsSuccess())
    {
        return result;
    }
    QSqlQuery query(database);
    // Read to tell the file's version before it is refused as too old: the
    // names and the comment no longer than they are kept, as in the later
    // layouts.
    if (!query.exec(
            QStringLiteral("SELECT Id, %1, ProjectDateTime, %2, AuthorDateTime, Password, AppVersion, "
                           "DbVersion, %3 FROM \"ProjectInformation\" ORDER BY Id DESC LIMIT 1")
                .arg(ProjectDbAccess::BoundedColumn(QStringLiteral("ProjectName"), OutsideText::MaximumNameLength),
                    ProjectDbAccess::BoundedColumn(QStringLiteral("AuthorName"), OutsideText::MaximumNameLength),
                    ProjectDbAccess::BoundedColumn(QStringLiteral("Comment"), OutsideText::MaximumCommentLength))))
    {
        reportDbError(query, __FILE__, __LINE__);
        return ReadFailure();
    }
    // Unlike in readCurrentRow(), a lack of rows is a failure here: read() has counted at least
    // one before it comes this way.
    if (!query.next())
    {
        return ReadFailure();
    }
    takeOverRow(members, query.value(1), query.value(2), query.value(3), query.value(4), query.value(5), query.value(6),
        nullptr, query.value(7), query.value(8));
    return Trevalo::ReturnData();
}

// The one place where a row of any layout enters the entry. Values come from a file and are
// bounded or parsed here before they are kept.
void ProjectInfo::takeOverRow(quint64 members, const QVariant& projectName, const QVariant& projectDate,
    const QVariant& authorName, const QVariant& authorDate, const QVariant& password, const QVariant& appVersion,
    const QVariant* appVersionTrevalo, const QVariant& dbVersion, const QVariant& comment)
{
    // All bits of the member must be set in the mask, not just one of them.
    const auto requested = [members](quint64 member) { return (members & member) == member; };
    if (requested(Record::MemberProjectName))
    {
        // Assigned for a name of any length: a short name resets it, so that bytes left from an
        // earlier read cannot enter the digest of this project.
        m_projectNameInFile = NameAsInFile(projectName);
        m_projectName = OutsideText::BoundedLogged(
            projectName.toString(), OutsideText::MaximumNameLength, tr("The name of the project"));
    }
    if (requested(Record::MemberProjectDateTime))
    {
        m_projectDateTime = ToUtcDateTime(projectDate);
    }
    if (requested(Record::MemberAuthorName))
    {
        m_authorNameInFile = NameAsInFile(authorName);
        m_authorName = OutsideText::BoundedLogged(
            authorName.toString(), OutsideText::MaximumNameLength, tr("The name of the project's author"));
    }
    if (requested(Record::MemberAuthorDateTime))
    {
        m_authorDateTime = ToUtcDateTime(authorDate);
    }
    if (requested(Record::MemberPasswordEncrypted))
    {
        // An empty column keeps the digest the entry had.
        const QByteArray digest = password.toByteArray();
        if (!digest.isEmpty())
        {
            m_passwordEncrypted = digest;
        }
    }
    if (requested(Record::MemberAppVersion))
    {
        // The result is not looked at: a text that cannot be parsed leaves the version the entry
        // had. The same goes for the two versions below.
        setAppVersion(appVersion.toString());
    }
    if (appVersionTrevalo && requested(Record::MemberAppVersionTrevalo))
    {
        setAppVersionTrevalo(appVersionTrevalo->toString());
    }
    if (requested(Record::MemberDbVersion))
    {
        setDbVersion(dbVersion.toString());
    }
    if (requested(Record::MemberComment))
    {
        m_comment = OutsideText::BoundedLogged(
            comment.toString(), OutsideText::MaximumCommentLength, tr("The comment of the project"));
    }
}

// The member mask counts only if a row exists; the first row is written whole. The digest goes out
// as held, so after a change of name or date recreatePassword() must have run before this call.
Trevalo::ReturnData ProjectInfo::write(quint64 members, const QString& connectionName)
{
    QSqlDatabase database;
    Trevalo::ReturnData result = ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
    if (!result.IsSuccess())
    {
        return result;
    }

    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM \"ProjectInformation\"")) || !query.next())
    {
        reportDbError(query, __FILE__, __LINE__);
        return WriteFailure();
    }
    if (query.value(0).toLongLong() == 0)
    {
        return insertRow(database, connectionName);
    }
    return updateCurrentRow(database, members, connectionName);
}

Trevalo::ReturnData ProjectInfo::insertRow(const QSqlDatabase& database, const QString& connectionName)
{
    // read() refuses a file whose table version it cannot find, so the version is recorded
    // together with the first row.
    writeTableVersions(tableVersion(), connectionName);
    QSqlQuery query(database);
    query.prepare(QStringLiteral(
        "INSERT INTO \"ProjectInformation\" (ProjectName, ProjectDateTime, AuthorName, AuthorDateTime, Comment, "
        "Password, AppVersionVelox, AppVersionTrevalo, DbVersion) VALUES (:pName, :pDate, :aName, :aDateTime, "
        ":comment, :pw, :appVersionVelox, :appVersionJX, :dbVersion)"));
    query.bindValue(QStringLiteral(":pName"), m_projectName);
    query.bindValue(QStringLiteral(":pDate"), ToIsoText(m_projectDateTime));
    query.bindValue(QStringLiteral(":aName"), m_authorName);
    query.bindValue(QStringLiteral(":aDateTime"), ToIsoText(m_authorDateTime));
    query.bindValue(QStringLiteral(":comment"), m_comment);
    query.bindValue(QStringLiteral(":pw"), m_passwordEncrypted);
    query.bindValue(QStringLiteral(":appVersionVelox"), appVersionString());
    query.bindValue(QStringLiteral(":appVersionJX"), appVersionTrevaloString());
    query.bindValue(QStringLiteral(":dbVersion"), dbVersionString());
    if (!query.exec())
    {
        reportDbError(query, __FILE__, __LINE__);
        return WriteFailure();
    }
    return Trevalo::ReturnData();
}

// Changes only the requested columns of the newest row. The database version is not among them, so
// an update leaves the stored one as it is, and a mask with nothing else in it ends in success
// without a statement.
Trevalo::ReturnData ProjectInfo::updateCurrentRow(
    const QSqlDatabase& database, quint64 members, const QString& connectionName)
{
    // Ties a member bit to its column, its placeholder and the value to be written. A new column
    // needs one entry here, and the statement and the binding follow from it.
    struct Assignment
    {
        quint64 member;
        const char* column;
        const char* placeholder;
        QVariant value;
    };
    const QList<Assignment> assignments = {
        {Record::MemberProjectName, "ProjectName", ":pName", m_projectName},
        {Record::MemberProjectDateTime, "ProjectDateTime", ":pDate", ToIsoText(m_projectDateTime)},
        {Record::MemberAuthorName, "AuthorName", ":aName", m_authorName},
        {Record::MemberAuthorDateTime, "AuthorDateTime", ":aDate", ToIsoText(m_authorDateTime)},
        {Record::MemberPasswordEncrypted, "Password", ":pw", m_passwordEncrypted},
        {Record::MemberAppVersion, "AppVersionVelox", ":appVersionVelox", appVersionString()},
        {Record::MemberAppVersionTrevalo, "AppVersionTrevalo", ":appVersionJX", appVersionTrevaloString()},
        {Record::MemberComment, "Comment", ":comment", m_comment},
    };
    QStringList setters;
    // Points into the list above, which must therefore stay unchanged and alive until the values
    // are bound.
    QList<const Assignment*> bound;
    for (const Assignment& assignment : assignments)
    {
        if ((members & assignment.member) == assignment.member)
        {
            // For the project name and the comment the joined result reads "ProjectName =
            // :pName,Comment = :comment".
            setters.append(
                QStringLiteral("%1 = %2").arg(QLatin1String(assignment.column), QLatin1String(assignment.placeholder)));
            bound.append(&assignment);
        }
    }
    // Without this return the statement would have an empty SET part, which is a syntax error.
    if (setters.isEmpty())
    {
        return Trevalo::ReturnData();
    }

    bool ok = false;
    const VersionNumber stored = readTableVersions(connectionName, nullptr, &ok);
    // The stored layout decides how the newest row is found. If its version cannot be read, the
    // row order of the current layout is used.
    const unsigned char tableMajor = ok ? stored.GetMajor() : TableVersionMajor;
    QSqlQuery query(database);
    // The row is addressed by rowid, which does not depend on the layout having an Id column.
    query.prepare(QStringLiteral("UPDATE \"ProjectInformation\" SET ") + setters.join(QLatin1Char(','))
        + QStringLiteral(" WHERE rowid = (SELECT rowid FROM \"ProjectInformation\" ORDER BY ")
        + CurrentRowOrder(tableMajor) + QStringLiteral(" LIMIT 1)"));
    // Binds just the placeholders that made it into the statement; the others do not occur in it.
    for (const Assignment* assignment : bound)
    {
        query.bindValue(QLatin1String(assignment->placeholder), assignment->value);
    }
    if (!query.exec())
    {
        reportDbError(query, __FILE__, __LINE__);
        return WriteFailure();
    }
    return Trevalo::ReturnData();
}

bool ProjectInfo::serializeFromExternalFile(const QString& fileName)
{
    // A missing path or a folder ends here, before a database is opened.
    if (!QFileInfo(fileName).isFile())
    {
        return false;
    }
    // Another project's file is outside input, read on the GUI thread at
    // the start: its tables are walked before the read, which has a small
    // budget; reading it never changes it. A file another program holds
    // locked is not waited for (the driver's wait is five seconds a
    // statement), so that neither the start nor a quit waits on it.
    OutsideDatabase::Options options;
    options.busyTimeout = 0;
    options.steps = OutsideDatabase::SmallReadSteps;
    // The two tables the read relies on: the row itself and the record of table versions.
    options.tables = QStringList{QStringLiteral("ProjectInformation"), QStringLiteral("TableVersions")};
    // Must live until the read is done, since serialize() uses the connection by name.
    const OutsideDatabase::Scope database(kExternalConnectionName, fileName, options);
    // The order matters: the budget is looked at after the read, so a read that used it up counts
    // as failed even if it reported success. The entry may hold values from the file by then, so
    // use it only when the result is true. A file with an empty table also gives true and leaves
    // the entry as it was.
    const bool read = database.IsOpen()
        && serialize(false, Record::MembersProjectInformation, kExternalConnectionName).IsSuccess()
        && !database.IsExhausted();
    return read;
}

} // namespace DataModel
} // namespace Q5577
