/*
 * Tests the digest that stands for a project's password: how it is built, what it depends on, and
 * which older forms are still accepted. A digest covers the project's name, author and dates
 * besides the password, so the tests set these fields before calling recreatePassword() or
 * checkPassword(). Without a password a filler text is hashed in its place, and a project counts
 * as protected when its digest is not the one for the filler. That filler is a setting shared by
 * the whole process. One test starts this same program again under other system locales to show
 * that the digest does not follow them.
 */
#include "Project/Data/ProjectInfo.h"
#include "Project/Data/ProjectInfoRecord.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QProcess>
#include <QtTest>

using Q5577::DataModel::ProjectInfo;
using Q5577::DataModel::ProjectInfoRecord;

namespace
{

// One time is a minute before midnight and the other a second after it, both in UTC. A digest that
// used local time would get 5 March for the project east of UTC, or 3 March for the author west of
// it.
const QDateTime kProjectDate(QDate(2024, 3, 4), QTime(23, 59, 0), Qt::UTC);
const QDateTime kAuthorDate(QDate(2024, 3, 4), QTime(0, 0, 1), Qt::UTC);

// Sets the fields that go into the digest but does not recompute it; the caller does that when the
// password is in place.
void SetFields(ProjectInfo& info, const QString& name = QStringLiteral("Stadium"))
{
    info.setProjectName(name);
    info.setAuthorName(QStringLiteral("Jürgen"));
    info.setProjectDateTimeUTC(kProjectDate);
    info.setAuthorDateTimeUTC(kAuthorDate);
}

// The digest of the current scheme, built from its definition: SHA-1 over
// name, author, password (or the filler), "dd-MM-yy" of the author date and
// "yyyyddMM" of the project date, as hex followed by "2.0".
QByteArray ExpectedDigest(const QString& password)
{
    // The parts follow each other without separators, so their order matters. SHA-1 gives 20
    // bytes, which makes 40 hex digits, and the suffix brings the digest to 43 bytes.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QStringLiteral("Stadium").toUtf8());
    hash.addData(QStringLiteral("Jürgen").toUtf8());
    hash.addData((password.isEmpty() ? ProjectInfo::passwordFiller() : password).toUtf8());
    hash.addData("04-03-24");
    // In this part the day stands before the month: 2024, then 04 for the day and 03 for March.
    hash.addData("20240403");
    return hash.result().toHex() + "2.0";
}

// Set for a child run of digestUnderTheSystemLocale: the locale name the
// child's system locale must have.
const char* const kExpectedLocaleVariable = "TREVALO_EXPECTED_SYSTEM_LOCALE";

// Global because a Qt message handler is a plain function and cannot carry state of its own.
QStringList g_messages;

void CollectMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages.append(message);
}

} // namespace

// Most tests need no database: entries are built in memory and digests are handed from one to
// another.
class TestProjectPassword : public QObject
{
    Q_OBJECT

private slots:
    void newProjectIsUnprotected();
    void passwordProtects();
    void digestFollowsTheFields();
    void digestFormatsTheDates();
    void digestIsTheSameUnderAnyLocale_data();
    void digestIsTheSameUnderAnyLocale();
    void digestUnderTheSystemLocale();
    void clearTextLength_data();
    void clearTextLength();
    void oldestSchemeIsStillAccepted();
    void digestsOfTheLocaleSchemeAreAccepted();
    void deprecatedForm_data();
    void deprecatedForm();
    void emptyDigestIsRefused();
    void fillerIsOneCheckedSetting_data();
    void fillerIsOneCheckedSetting();
    void fillerNeverReachesTheLog();
    void noticeSaysItIsNotEncryption();
};

void TestProjectPassword::newProjectIsUnprotected()
{
    ProjectInfo info(2, 2);
    QVERIFY(!info.passwordActive());
    // An empty password opens an unprotected project, since the filler is hashed in its place.
    QVERIFY(info.checkPassword(QString()));
    QCOMPARE(info.passwordEncrypted().size(), 43);
    QVERIFY(info.passwordEncrypted().endsWith("2.0"));
}

void TestProjectPassword::passwordProtects()
{
    ProjectInfo info(2, 2);
    SetFields(info);
    QVERIFY(info.setPasswordClearText(QStringLiteral("backstage")));
    QVERIFY(info.recreatePassword());
    // The return value says whether the digest changed; with the same inputs the second call has
    // nothing to do.
    QVERIFY(!info.recreatePassword());
    QVERIFY(info.passwordActive());

    ProjectInfo opened(0, 0);
    // The fields must match those of the first project. Only the digest is handed over, so the
    // check has to rebuild it from them.
    SetFields(opened);
    QVERIFY(opened.setPasswordEncrypted(info.passwordEncrypted()));
    QVERIFY(opened.passwordActive());
    QVERIFY(!opened.checkPassword(QStringLiteral("Backstage")));
    QVERIFY(!opened.checkPassword(QString()));
    // Failed checks store nothing. The successful one below keeps the password as clear text, so a
    // later recomputation can use it.
    QVERIFY(opened.passwordClearText().isEmpty());
    QVERIFY(opened.checkPassword(QStringLiteral("backstage")));
    QCOMPARE(opened.passwordClearText(), QStringLiteral("backstage"));

    // Removing the password is an empty clear text and a new digest.
    QVERIFY(opened.setPasswordClearText(QString()));
    QVERIFY(opened.recreatePassword());
    QVERIFY(!opened.passwordActive());
}

void TestProjectPassword::digestFollowsTheFields()
{
    ProjectInfo info(2, 2);
    SetFields(info);
    info.setPasswordClearText(QStringLiteral("backstage"));
    info.recreatePassword();
    // Kept to show further down that a digest belongs to the name it was made with.
    const QByteArray before = info.passwordEncrypted();

    info.setProjectName(QStringLiteral("Stadium (rain plan)"));
    // The clear text is still held, so the digest can be rebuilt for the new name and the password
    // goes on working.
    QVERIFY(info.recreatePassword());
    QVERIFY(info.passwordEncrypted() != before);
    QVERIFY(info.checkPassword(QStringLiteral("backstage")));

    // A digest taken from a project with another name does not open this one.
    ProjectInfo other(2, 2);
    SetFields(other, QStringLiteral("Stadium"));
    QVERIFY(other.setPasswordEncrypted(before));
    QVERIFY(other.checkPassword(QStringLiteral("backstage")));
    // Same author, dates and password as above; the name alone makes the check fail.
    ProjectInfo renamed(2, 2);
    SetFields(renamed, QStringLiteral("Another stadium"));
    QVERIFY(renamed.setPasswordEncrypted(before));
    QVERIFY(!renamed.checkPassword(QStringLiteral("backstage")));
}

void TestProjectPassword::digestFormatsTheDates()
{
    ProjectInfo info(2, 2);
    SetFields(info);
    info.setPasswordClearText(QStringLiteral("backstage"));
    info.recreatePassword();
    QCOMPARE(info.passwordEncrypted(), ExpectedDigest(QStringLiteral("backstage")));
    // An empty password gives the digest of an unprotected project, built over the filler.
    QCOMPARE(info.generatePassword(QString()), ExpectedDigest(QString()));
}

void TestProjectPassword::digestIsTheSameUnderAnyLocale_data()
{
    // The digest's dates would follow the system locale, which only the
    // environment of a process sets: each locale runs in a child.
    QTest::addColumn<QString>("locale");
    // True where the locale writes dates with its own digits, so the child must also report that
    // it saw them.
    QTest::addColumn<bool>("otherDigits");

    QTest::newRow("German") << "de_DE" << false;
    QTest::newRow("Arabic digits") << "ar_EG" << true;
    QTest::newRow("Bengali digits") << "bn_BD" << true;
}

void TestProjectPassword::digestIsTheSameUnderAnyLocale()
{
    QFETCH(QString, locale);
    QFETCH(bool, otherDigits);

    // Starts from the environment of this process, so that the child keeps whatever else it needs
    // to run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString name = locale + QStringLiteral(".UTF-8");
    // LC_ALL overrides LANG and the single LC_ variables, so settings inherited from the machine
    // cannot win.
    environment.insert(QStringLiteral("LC_ALL"), name);
    environment.insert(QStringLiteral("LANG"), name);
    environment.insert(QString::fromLatin1(kExpectedLocaleVariable), locale);
    QProcess child;
    child.setProcessEnvironment(environment);
    // Puts standard output and error into one stream, so a single read gets both the test results
    // and the message about the digits.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Runs this very program; the argument limits the child to one slot, so it does not start
    // children of its own.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("digestUnderTheSystemLocale")});
    QVERIFY2(child.waitForFinished(60000), qPrintable(child.errorString()));
    const QString output = QString::fromLocal8Bit(child.readAll());
    // A Qt Test program returns the number of failed tests, so 0 means that none failed.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
    // The child ran the check and did not skip it.
    QVERIFY2(output.contains(QLatin1String("PASS   : TestProjectPassword::digestUnderTheSystemLocale()")),
        qPrintable(output));
    // Without this message the child would have formatted the dates with the usual digits, and its
    // success would prove nothing about other ones.
    if (otherDigits)
        QVERIFY2(output.contains(QLatin1String("dates in other digits")), qPrintable(output));
}

// Under whatever system locale the process has: the digest is the one of
// the scheme's definition. Run alone by digestIsTheSameUnderAnyLocale, and
// with the rest of the tests under the locale of the test entry.
void TestProjectPassword::digestUnderTheSystemLocale()
{
    const QString expectedLocale = qEnvironmentVariable(kExpectedLocaleVariable);
    // Empty unless a parent process set it. In a child it catches a locale that did not take
    // effect, where the test would otherwise pass under the wrong one.
    if (!expectedLocale.isEmpty())
        QCOMPARE(QLocale::system().name(), expectedLocale);
    // Where the locale's own date text differs, a digest that followed the
    // locale would differ too.
    if (QLocale::system().toString(kAuthorDate.date(), QStringLiteral("dd-MM-yy")) != QLatin1String("04-03-24"))
        qInfo("dates in other digits: %s",
            qUtf8Printable(QLocale::system().toString(kAuthorDate.date(), QStringLiteral("dd-MM-yy"))));

    ProjectInfo info(2, 2);
    SetFields(info);
    info.setPasswordClearText(QStringLiteral("backstage"));
    info.recreatePassword();
    QCOMPARE(info.passwordEncrypted(), ExpectedDigest(QStringLiteral("backstage")));
    QVERIFY(info.checkPassword(QStringLiteral("backstage")));

    // The filler takes the same path through the dates, so an unprotected project must not look
    // protected under another locale.
    ProjectInfo unprotected(2, 2);
    SetFields(unprotected);
    unprotected.recreatePassword();
    QVERIFY(!unprotected.passwordActive());
    QCOMPARE(unprotected.passwordEncrypted(), ExpectedDigest(QString()));
}

void TestProjectPassword::clearTextLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("16 characters") << 16 << true;
    QTest::newRow("17 characters") << 17 << false;
    QTest::newRow("one character") << 1 << true;
}

void TestProjectPassword::clearTextLength()
{
    QFETCH(int, length);
    QFETCH(bool, accepted);

    ProjectInfo info(2, 2);
    // Gives the entry an earlier password, which a refused text has to leave in place.
    QVERIFY(info.setPasswordClearText(QStringLiteral("previous")));
    const QString text(length, QLatin1Char('p'));
    QCOMPARE(info.setPasswordClearText(text), accepted);
    QCOMPARE(info.passwordClearText(), accepted ? text : QStringLiteral("previous"));
}

// The older digests are 40 hex digits without a version suffix. Such a digest is flagged as
// deprecated but still protects the project and opens with its password.
void TestProjectPassword::oldestSchemeIsStillAccepted()
{
    ProjectInfo info(0, 0);
    SetFields(info);
    // Digests made with either unit value have to be accepted, because checkPassword() is not told
    // which one was used.
    for (int unit : {1, 0})
    {
        const QByteArray digest = info.generatePasswordDeprecated_01_01(QStringLiteral("old"), unit);
        QCOMPARE(digest.size(), 40);
        QVERIFY(info.setPasswordEncrypted(digest));
        QVERIFY(info.passwordDeprecated());
        QVERIFY(info.passwordActive());
        QVERIFY(!info.checkPassword(QStringLiteral("new")));
        QVERIFY(info.checkPassword(QStringLiteral("old")));
    }
    // The older scheme also has an unprotected state, which must not be mistaken for a password.
    QVERIFY(info.setPasswordEncrypted(info.generatePasswordDeprecated_01_01(QString(), 1)));
    QVERIFY(!info.passwordActive());

    // After a successful check the next recomputation converts the digest.
    QVERIFY(info.setPasswordEncrypted(info.generatePasswordDeprecated_01_01(QStringLiteral("old"), 0)));
    // The check comes before the conversion because a digest cannot be turned back into its
    // password; recreatePassword() works from the clear text that the successful check keeps.
    QVERIFY(info.checkPassword(QStringLiteral("old")));
    QVERIFY(info.recreatePassword());
    QVERIFY(!info.passwordDeprecated());
    QVERIFY(info.checkPassword(QStringLiteral("old")));
}

// These digests are not flagged as deprecated, yet they need not equal the current one. Both the
// password check and the test for an unprotected project have to try this form too.
void TestProjectPassword::digestsOfTheLocaleSchemeAreAccepted()
{
    ProjectInfo info(0, 0);
    SetFields(info);
    QVERIFY(info.setPasswordEncrypted(info.generatePasswordDeprecated_02_00(QStringLiteral("older build"))));
    QVERIFY(!info.passwordDeprecated());
    QVERIFY(info.checkPassword(QStringLiteral("older build")));
    QVERIFY(info.setPasswordEncrypted(info.generatePasswordDeprecated_02_00(QString())));
    QVERIFY(!info.passwordActive());
}

// The length decides: up to 40 bytes counts as the old form, and from 41 on it does not.
void TestProjectPassword::deprecatedForm_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("deprecated");

    QTest::newRow("40 bytes") << 40 << true;
    QTest::newRow("1 byte") << 1 << true;
    QTest::newRow("43 bytes") << 43 << false;
    QTest::newRow("41 bytes") << 41 << false;
}

void TestProjectPassword::deprecatedForm()
{
    QFETCH(int, length);
    QFETCH(bool, deprecated);

    ProjectInfo info(2, 2);
    QVERIFY(info.setPasswordEncrypted(QByteArray(length, 'a')));
    QCOMPARE(info.passwordDeprecated(), deprecated);
    // A digest of no scheme protects the project and takes no password.
    QVERIFY(info.passwordActive());
    QVERIFY(!info.checkPassword(QString()));
}

void TestProjectPassword::emptyDigestIsRefused()
{
    ProjectInfo info(2, 2);
    const QByteArray digest = info.passwordEncrypted();
    QVERIFY(!info.setPasswordEncrypted(QByteArray()));
    // The refusal keeps the earlier digest, so an entry is not left without one.
    QCOMPARE(info.passwordEncrypted(), digest);
}

// A filler must have exactly 8 printable ASCII characters, and a space does not count. The last
// two rows have the right length, so they fail for their characters alone.
void TestProjectPassword::fillerIsOneCheckedSetting_data()
{
    QTest::addColumn<QString>("filler");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("8 printable characters") << "Ab3$x9!z" << true;
    QTest::newRow("7 characters") << "Ab3$x9!" << false;
    QTest::newRow("a space") << "Ab3 x9!z" << false;
    QTest::newRow("not ASCII") << QStringLiteral("Ab3$x9!ä") << false;
}

void TestProjectPassword::fillerIsOneCheckedSetting()
{
    QFETCH(QString, filler);
    QFETCH(bool, accepted);

    const QString standard = ProjectInfo::defaultPasswordFiller();
    // The default has to meet the same length rule, or it could not be put back at the end.
    QCOMPARE(standard.size(), 8);
    QCOMPARE(ProjectInfo::passwordFiller(), standard);

    ProjectInfo info(2, 2);
    SetFields(info);
    info.recreatePassword();
    // Made with the standard filler and compared again after the filler has been put back.
    const QByteArray unprotected = info.passwordEncrypted();

    QCOMPARE(ProjectInfo::setPasswordFiller(filler), accepted);
    QCOMPARE(ProjectInfo::passwordFiller(), accepted ? filler : standard);
    // Another filler makes the standard digest look protected.
    QCOMPARE(info.passwordActive(), accepted);
    // The setting outlives this test and goes into the digest of every unprotected project, so it
    // must be restored. The entry itself was never changed: passwordActive() compares with the
    // filler in force at the time of the call.
    QVERIFY(ProjectInfo::setPasswordFiller(standard));
    QVERIFY(!info.passwordActive());
    QCOMPARE(info.passwordEncrypted(), unprotected);
}

void TestProjectPassword::fillerNeverReachesTheLog()
{
    g_messages.clear();
    // Takes the place of Qt Test's own handler, so the messages in between land in the list
    // instead of the test log.
    const QtMessageHandler previous = qInstallMessageHandler(CollectMessage);
    // Kept in a variable and checked later: a failing QVERIFY returns at once and would leave the
    // handler installed.
    bool serializeFailed = false;
    {
        ProjectInfo info(2, 2);
        SetFields(info);
        info.recreatePassword();
        // Asks for all three password members, so the calls below go through the places that deal
        // with clear text and digest.
        ProjectInfoRecord record(ProjectInfoRecord::MemberPasswordClearText | ProjectInfoRecord::MemberPasswordActive
            | ProjectInfoRecord::MemberPasswordEncrypted);
        info.fillRecord(&record);
        info.fillEntry(&record);
        record.dump(0);
        info.checkPassword(QStringLiteral("wrong"));
        // Without a connection it fails, and logs why.
        serializeFailed = info.serialize(false, ProjectInfoRecord::MembersProjectInformation, QString()).IsError();
    }
    qInstallMessageHandler(previous);
    QVERIFY(serializeFailed);
    // An empty list would pass the loop below without checking anything.
    QVERIFY(!g_messages.isEmpty());
    for (const QString& message : qAsConst(g_messages))
    {
        // On failure the whole message is printed, which shows which call let the filler out.
        QVERIFY2(!message.contains(ProjectInfo::passwordFiller()), qPrintable(message));
    }
}

void TestProjectPassword::noticeSaysItIsNotEncryption()
{
    const QString notice = ProjectInfo::passwordProtectionNotice();
    // Looks for a fragment only, so the wording around it may change as long as the statement
    // stays.
    QVERIFY(notice.contains(QStringLiteral("not encrypt")));
}

// The QCoreApplication created here also provides the program path that the locale test needs to
// start its children.
QTEST_GUILESS_MAIN(TestProjectPassword)
#include "tst_projectpassword.moc"
