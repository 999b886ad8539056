#include "HostProbe/HostProbe/CommonLinuxNative.h"
#include "HostProbe/HostProbe/HostProbe.h"
#include "HostProbe/HostProbe/HostProbeLinux.h"
#include "HostProbe/HostProbe/HostSource.h"
#include "HostProbe/HostProbe/ScanOpenGLInfo.h"
#include "HostProbe/HostProbe/SecretMask.h"
#include "HostProbe/HostProbe/kvNetworkIfInfo.h"

#include <QApplication>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <climits>
#include <ctime>

using namespace kelvon::SystemInfo;

namespace
{
// The fixture copies of /proc, /sys and /etc below data/root, with the
// kernel's names, the file-system figures and the mail program given here.
class FixtureSource : public LinuxHostSource
{
public:
    explicit FixtureSource(const QString& root = QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/root"))
        : LinuxHostSource(root)
    {
        names.sysName = QStringLiteral("Linux");
        names.nodeName = QStringLiteral("stagebox");
        names.release = QStringLiteral("6.1.0-18-amd64");
        names.version = QStringLiteral("#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)");
        names.machine = QStringLiteral("x86_64");
    }

    bool kernel(KernelNames& out) const override
    {
        if (!kernelKnown)
            return false;
        out = names;
        return true;
    }
    bool volume(const QString& path, VolumeFigures& figures) const override
    {
        if (!volumes.contains(path))
            return false;
        figures = volumes.value(path);
        return true;
    }
    long caseQuestion(const QString& path, const QString& type, CaseQuestion question, int* error) const override
    {
        if (caseAnswers.isEmpty())
            return LinuxHostSource::caseQuestion(path, type, question, error);
        const QPair<long, int> answer = caseAnswers.value(question == CaseQuestion::Sensitive ? 0 : 1);
        if (error)
            *error = answer.second;
        return answer.first;
    }
    unsigned long long pageSize() const override { return 4096; }
    QString mailHandler(QString* reason) const override
    {
        if (mail.isEmpty() && reason)
            *reason = mailFailure;
        return mail;
    }

    KernelNames names;
    bool kernelKnown = true;
    QMap<QString, VolumeFigures> volumes;
    // pathconf's answers to the two case questions: value and errno.
    QList<QPair<long, int>> caseAnswers;
    QString mail = QStringLiteral("thunderbird.desktop");
    QString mailFailure;
};

VolumeFigures figures(unsigned long long blockSize, unsigned long long total, unsigned long long free,
    unsigned long long available, unsigned long long nodes, unsigned long long freeNodes, bool readOnly)
{
    VolumeFigures result;
    result.blockSize = blockSize;
    result.blocksTotal = total;
    result.blocksFree = free;
    result.blocksAvailable = available;
    result.fileNodesTotal = nodes;
    result.fileNodesFree = freeNodes;
    result.readOnly = readOnly;
    return result;
}

QStringList lines(const QString& text)
{
    return text.split(QLatin1Char('\n'));
}

QStringList capturedWarnings;
void captureWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        capturedWarnings << message;
}
} // namespace

class TestHostProbe : public QObject
{
    Q_OBJECT

private slots:
    void formatters_data()
    {
        QTest::addColumn<QString>("formatter");
        QTest::addColumn<qulonglong>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("memory below a kilobyte") << "memory" << 1023ull << "1023 Byte";
        QTest::newRow("memory nothing") << "memory" << 0ull << "0 Byte";
        QTest::newRow("memory one kilobyte") << "memory" << 1024ull << "1.0 KByte";
        QTest::newRow("memory one and a half kilobytes") << "memory" << 1536ull << "1.5 KByte";
        QTest::newRow("memory four kilobytes") << "memory" << 4096ull << "4.0 KByte";
        QTest::newRow("memory truncated below a megabyte") << "memory" << 1048575ull << "1023.9 KByte";
        QTest::newRow("memory six megabytes") << "memory" << 6291456ull << "6.0 MByte";
        QTest::newRow("memory one gigabyte") << "memory" << 1073741824ull << "1.0 GByte";
        QTest::newRow("memory sixteen gigabytes") << "memory" << 17179869184ull << "16.0 GByte";
        QTest::newRow("memory no unit above gigabytes") << "memory" << (1ull << 40) << "1024.0 GByte";
        QTest::newRow("clock below a kilohertz") << "clock" << 999ull << "999 Hz";
        QTest::newRow("clock one kilohertz") << "clock" << 1000ull << "1.000 kHz";
        QTest::newRow("clock three decimals") << "clock" << 1234ull << "1.234 kHz";
        QTest::newRow("clock last of three decimals") << "clock" << 9999ull << "9.999 kHz";
        QTest::newRow("clock two decimals") << "clock" << 10000ull << "10.00 kHz";
        QTest::newRow("clock two decimals rounded") << "clock" << 12345ull << "12.35 kHz";
        QTest::newRow("clock one decimal rounded") << "clock" << 123456ull << "123.5 kHz";
        QTest::newRow("clock rounding carries, the band stays") << "clock" << 999999ull << "1000.0 kHz";
        QTest::newRow("clock hundred megahertz") << "clock" << 100000000ull << "100.0 MHz";
        QTest::newRow("clock gigahertz") << "clock" << 2600000000ull << "2.600 GHz";
        QTest::newRow("clock half a thousandth rounds up") << "clock" << 2999999999ull << "3.000 GHz";
        QTest::newRow("clock terahertz in gigahertz") << "clock" << 1000000000000ull << "1000 GHz";
        QTest::newRow("disk below a kilobyte") << "disk" << 999ull << "999 Byte";
        QTest::newRow("disk one kilobyte") << "disk" << 1000ull << "1.0 KB";
        QTest::newRow("disk one and a half kilobytes") << "disk" << 1500ull << "1.5 KB";
        QTest::newRow("disk truncated below a megabyte") << "disk" << 999999ull << "999.9 KB";
        QTest::newRow("disk one megabyte") << "disk" << 1000000ull << "1.0 MB";
        QTest::newRow("disk two megabytes") << "disk" << 2000000ull << "2.0 MB";
        QTest::newRow("disk one gigabyte") << "disk" << 1000000000ull << "1.0 GB";
        QTest::newRow("disk half a terabyte") << "disk" << 500107862016ull << "500.1 GB";
        QTest::newRow("disk no unit above gigabytes") << "disk" << 4000787030016ull << "4000.7 GB";
    }

    void formatters()
    {
        QFETCH(QString, formatter);
        QFETCH(qulonglong, value);
        QFETCH(QString, text);
        if (formatter == QLatin1String("memory"))
            QCOMPARE(LinuxSysInfo::memorySizeConvertUserFriendly(value), text);
        else if (formatter == QLatin1String("clock"))
            QCOMPARE(LinuxSysInfo::clockSpeedConvertUserFriendly(value), text);
        else
            QCOMPARE(LinuxSysInfo::diskSizeConvertUserFriendly(value), text);
    }

    void usbVendorNames_data()
    {
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("smallest id") << 0x03f0u << "Hewlett-Packard";
        QTest::newRow("largest id") << 0x9710u << "MosChip Semiconductor";
        QTest::newRow("FTDI") << 0x0403u << "FTDI (Future Technology Devices International Limited)";
        QTest::newRow("two ids, one maker (first)") << 0x04c1u << "U.S. Robotics (3Com)";
        QTest::newRow("two ids, one maker (second)") << 0x0bafu << "U.S. Robotics (3Com)";
        QTest::newRow("not in the table") << 0x1234u << "";
        QTest::newRow("the whole id must match") << 0x10403u << "";
    }

    void usbVendorNames()
    {
        QFETCH(uint, id);
        QFETCH(QString, name);
        QCOMPARE(LinuxSysInfo::convertUsbVendorIdToName(id), name);
    }

    void openGLVersionFromFlags_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::newRow("2.0 and 2.1") << 0x60 << "OpenGL 2.1" << 2 << 1;
        QTest::newRow("3.0 alone") << 0x1000 << "OpenGL 3.0" << 3 << 0;
        QTest::newRow("ES 2.0 alone") << 0x800 << "OpenGL ES 2.0" << -1 << -1;
        QTest::newRow("desktop wins over ES") << 0x801 << "OpenGL 1.1" << 1 << 1;
        QTest::newRow("every desktop flag up to 4.0") << 0x1f07f << "OpenGL 4.0" << 4 << 0;
        QTest::newRow("ES Common 1.1 before 1.0") << 0x280 << "OpenGL ES Common 1.1" << -1 << -1;
        QTest::newRow("ES Common before Common Lite") << 0x480 << "OpenGL ES Common 1.0" << -1 << -1;
        QTest::newRow("none") << 0 << "not recognized" << -1 << -1;
    }

    void openGLVersionFromFlags()
    {
        QFETCH(int, flags);
        QFETCH(QString, name);
        QFETCH(int, major);
        QFETCH(int, minor);
        const COpenGLVersionInfo info = ScanOpenGLInfo::VersionFromFlags(flags);
        QCOMPARE(info.notScanned, false);
        QCOMPARE(info.versionFlags, flags);
        QCOMPARE(info.versionName, name);
        QCOMPARE(info.majorVersion, major);
        QCOMPARE(info.minorVersion, minor);
    }

    void openGLPartWithoutOpenGL()
    {
        QCOMPARE(ScanOpenGLInfo::versionInfoCache.notScanned, true);
        QString text = QStringLiteral("replaced");
        ScanOpenGLInfo(nullptr).getInfo(text);
        QCOMPARE(text,
            QStringLiteral("#### QGLFormat #### \nhasOpenGL         0\nhasOpenGLOverlays 0\n"
                           "openGLVersionFlags 0x0 not recognized\n"));
        QCOMPARE(ScanOpenGLInfo::versionInfoCache.notScanned, false);
        QCOMPARE(ScanOpenGLInfo::GetOpenGLVersionCached().majorVersion, -1);
    }

    void fieldsOfSecretsAreMasked_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("shown");
        QTest::newRow("token") << "API_TOKEN=abc"
                               << "API_TOKEN=***";
        QTest::newRow("secret") << "CLIENT_SECRET=s3"
                                << "CLIENT_SECRET=***";
        QTest::newRow("password in lower case") << "db_password=hunter2"
                                                << "db_password=***";
        QTest::newRow("passwd") << "SMB_PASSWD=x"
                                << "SMB_PASSWD=***";
        QTest::newRow("key") << "AWS_ACCESS_KEY_ID=AKIA"
                             << "AWS_ACCESS_KEY_ID=***";
        QTest::newRow("credential") << "GOOGLE_APPLICATION_CREDENTIALS=/k.json"
                                    << "GOOGLE_APPLICATION_CREDENTIALS=***";
        QTest::newRow("proxy user and password") << "https_proxy=http://anna:pw@proxy.example:3128/"
                                                 << "https_proxy=http://***@proxy.example:3128/";
        QTest::newRow("proxy user alone") << "ALL_PROXY=socks5://anna@proxy:1080"
                                          << "ALL_PROXY=socks5://***@proxy:1080";
        QTest::newRow("an @ in the path is no user") << "HOMEPAGE=https://example.org/a@b"
                                                     << "HOMEPAGE=https://example.org/a@b";
        QTest::newRow("plain value") << "PATH=/usr/bin:/bin"
                                     << "PATH=/usr/bin:/bin";
        QTest::newRow("empty value") << "EMPTY="
                                     << "EMPTY=";
        QTest::newRow("equals sign in the value") << "OPTIONS=a=b"
                                                  << "OPTIONS=a=b";
        QTest::newRow("pwd as a part") << "MYSQL_PWD=hunter2"
                                       << "MYSQL_PWD=***";
        QTest::newRow("the shell's folder PWD") << "PWD=/home/anna"
                                                << "PWD=/home/anna";
        QTest::newRow("the shell's folder OLDPWD") << "OLDPWD=/tmp"
                                                   << "OLDPWD=/tmp";
        QTest::newRow("pat as the last part") << "GITHUB_PAT=ghp_x"
                                              << "GITHUB_PAT=***";
        QTest::newRow("pat as the first part") << "PAT_TOKEN=x"
                                               << "PAT_TOKEN=***";
        QTest::newRow("pat in camel case") << "githubPat=x"
                                           << "githubPat=***";
        QTest::newRow("pat inside another word") << "PATTERN=a*"
                                                 << "PATTERN=a*";
        QTest::newRow("path holds no pat") << "LD_LIBRARY_PATH=/opt/lib"
                                           << "LD_LIBRARY_PATH=/opt/lib";
        QTest::newRow("auth at the end") << "NPM_AUTH=x"
                                         << "NPM_AUTH=***";
        QTest::newRow("auth in lower case after two underscores") << "npm_config__auth=x"
                                                                  << "npm_config__auth=***";
        QTest::newRow("author is no auth") << "GIT_AUTHOR_NAME=Anna"
                                           << "GIT_AUTHOR_NAME=Anna";
        QTest::newRow("cookie") << "SESSION_COOKIE=x"
                                << "SESSION_COOKIE=***";
        QTest::newRow("session") << "WEB_SESSION=x"
                                 << "WEB_SESSION=***";
        QTest::newRow("the desktop's session type") << "XDG_SESSION_TYPE=x11"
                                                    << "XDG_SESSION_TYPE=x11";
        QTest::newRow("the desktop's session") << "DESKTOP_SESSION=gnome"
                                               << "DESKTOP_SESSION=gnome";
        QTest::newRow("the session bus") << "DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/1000/bus"
                                         << "DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/1000/bus";
        QTest::newRow("passphrase") << "PASSPHRASE=x"
                                    << "PASSPHRASE=***";
        QTest::newRow("pass as a part") << "SMTP_PASS=x"
                                        << "SMTP_PASS=***";
        QTest::newRow("pass inside another word") << "PASSENGER_ENV=prod"
                                                  << "PASSENGER_ENV=prod";
        QTest::newRow("private") << "SSH_PRIVATE=x"
                                 << "SSH_PRIVATE=***";
        QTest::newRow("creds") << "GIT_CREDS=x"
                               << "GIT_CREDS=***";
        // Names a secret may go by beyond those above.
        QTest::newRow("a seed") << "OTP_SEED=JBSWY3DPEHPK3PXP"
                                << "OTP_SEED=***";
        QTest::newRow("a jwt by name") << "CI_JOB_JWT=eyJhbGciOiJSUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln"
                                       << "CI_JOB_JWT=***";
        QTest::newRow("bearer") << "BEARER=eyJhbGciOiJSUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln"
                                << "BEARER=***";
        QTest::newRow("seed inside another word") << "SEEDLING=3"
                                                  << "SEEDLING=3";
        // Secrets inside the values of names that hold none.
        QTest::newRow("a query parameter api_key") << "SOME_URL=https://api.example.org/v1?api_key=abc123&page=2"
                                                   << "SOME_URL=https://api.example.org/v1?api_key=***&page=2";
        QTest::newRow("a signed address")
            << "SIGNED_URL=https://b.s3.amazonaws.com/o?X-Amz-Algorithm=AWS4-HMAC-SHA256&X-Amz-Credential=AKIA%2F2024"
               "&X-Amz-Date=20240101T000000Z&X-Amz-Signature=3f2a9c"
            << "SIGNED_URL=https://b.s3.amazonaws.com/o?X-Amz-Algorithm=AWS4-HMAC-SHA256&X-Amz-Credential=***"
               "&X-Amz-Date=20240101T000000Z&X-Amz-Signature=***";
        QTest::newRow("a shared access signature") << "BLOB=https://a.blob.core.windows.net/c?sv=2022-11-02&sig=AbC%3D"
                                                   << "BLOB=https://a.blob.core.windows.net/c?sv=2022-11-02&sig=***";
        QTest::newRow("a password in a JDBC address") << "JDBC=jdbc:mysql://h/db?user=u&password=hunter2"
                                                      << "JDBC=jdbc:mysql://h/db?user=u&password=***";
        QTest::newRow("a key in a connection string")
            << "AZURE_STORAGE_CONNECTION_STRING=DefaultEndpointsProtocol=https;AccountName=acct;"
               "AccountKey=c2VjcmV0a2V5==;EndpointSuffix=core.windows.net"
            << "AZURE_STORAGE_CONNECTION_STRING=DefaultEndpointsProtocol=https;AccountName=acct;"
               "AccountKey=***;EndpointSuffix=core.windows.net";
        QTest::newRow("a password in a connection string")
            << "DATABASE=Server=db;Database=app;User Id=sa;Password=Pa55;"
            << "DATABASE=Server=db;Database=app;User Id=sa;Password=***;";
        QTest::newRow("a jwt in a value") << "LAST_REPLY=eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl"
                                          << "LAST_REPLY=***";
        QTest::newRow("a bearer token in a header") << "EXTRA_HEADERS=Authorization: Bearer abc.def-ghi"
                                                    << "EXTRA_HEADERS=Authorization: Bearer ***";
        QTest::newRow("basic credentials after the header's name")
            << "CURL_HEADERS=Accept: */* Authorization: Basic dXNlcjpwYXNz"
            << "CURL_HEADERS=Accept: */* Authorization: Basic ***";
        QTest::newRow("a device's basic name") << "GPU=Microsoft Basic Display Adapter"
                                               << "GPU=Microsoft Basic Display Adapter";
        QTest::newRow("a Slack webhook") << "ALERTS=https://hooks.slack.com/services/T0001/B0001/XXXXXXXX"
                                         << "ALERTS=https://hooks.slack.com/***";
        QTest::newRow("a Discord webhook") << "DISCORD=https://discord.com/api/webhooks/1234/abcDEF-_x"
                                           << "DISCORD=https://discord.com/api/webhooks/***";
        QTest::newRow("a Teams webhook")
            << "TEAMS=https://contoso.webhook.office.com/webhookb2/a1-b2@c3/IncomingWebhook/d4/e5"
            << "TEAMS=https://contoso.webhook.office.com/webhookb2/***";
        QTest::newRow("a Mattermost webhook") << "CHAT=https://chat.example.org/hooks/xyz123"
                                              << "CHAT=https://chat.example.org/hooks/***";
        QTest::newRow("a field inside another field's value") << "NEXT=return=https://h/?token=abc"
                                                              << "NEXT=return=https://h/?token=***";
        QTest::newRow("user, password and token of one address") << "MIRROR=https://anna:pw@h.example/x?token=abc"
                                                                 << "MIRROR=https://***@h.example/x?token=***";
        QTest::newRow("query parameters without a secret") << "DOCS=https://example.org/?page=2&sort=name#top"
                                                           << "DOCS=https://example.org/?page=2&sort=name#top";
        QTest::newRow("an empty secret parameter") << "LINK=https://h/?token=&a=1"
                                                   << "LINK=https://h/?token=&a=1";
        QTest::newRow("a hook folder is no webhook address") << "GIT_HOOKS=/home/anna/repo/.git/hooks/pre-commit"
                                                             << "GIT_HOOKS=/home/anna/repo/.git/hooks/pre-commit";
        QTest::newRow("the colours of ls") << "LS_COLORS=rs=0:di=01;34:ln=01;36"
                                           << "LS_COLORS=rs=0:di=01;34:ln=01;36";
        // Options of a command, quoted and JSON values, settings.
        QTest::newRow("an option's password") << "JAVA_ARGS=--password=hunter2 --port=2"
                                              << "JAVA_ARGS=--password=*** --port=2";
        QTest::newRow("a system property's password") << "JAVA_OPTS=-Dkey.password=hunter2 -Xmx1g"
                                                      << "JAVA_OPTS=-Dkey.password=*** -Xmx1g";
        QTest::newRow("an option's token after a blank") << "RUNNER_ARGS=--token abc123 --url https://h"
                                                         << "RUNNER_ARGS=--token *** --url https://h";
        QTest::newRow("a quoted password") << "DB_ARGS=user=anna password=\"hunter 2\""
                                           << "DB_ARGS=user=anna password=\"***\"";
        QTest::newRow("a password in single quotes") << "DB_ARGS=password='hunter 2' host=db"
                                                     << "DB_ARGS=password='***' host=db";
        QTest::newRow("a JSON password") << "CONFIG={\"user\": \"anna\", \"password\": \"hun\\\"ter2\"}"
                                         << "CONFIG={\"user\": \"anna\", \"password\": \"***\"}";
        QTest::newRow("a setting's password") << "SETTINGS=password: hunter2"
                                              << "SETTINGS=password: ***";
        QTest::newRow("pw") << "LOGIN=user=anna pw=hunter2"
                            << "LOGIN=user=anna pw=***";
        QTest::newRow("a key in a credentials file with blanks")
            << "AWS_CONFIG=aws_secret_access_key = wJalrXUtnFEMIK7MDENG"
            << "AWS_CONFIG=aws_secret_access_key = ***";
        // Private keys.
        QTest::newRow("an RSA private key")
            << "DEPLOY=-----BEGIN RSA PRIVATE KEY-----\nMIIEowIBAAKCAQEA\n-----END RSA PRIVATE KEY-----\n"
            << "DEPLOY=-----BEGIN RSA PRIVATE KEY-----***-----END RSA PRIVATE KEY-----\n";
        QTest::newRow("an OpenSSH private key without its end")
            << "DEPLOY=-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAA"
            << "DEPLOY=-----BEGIN OPENSSH PRIVATE KEY-----***";
        QTest::newRow("a service account's key")
            << "GCP={\"type\": \"service_account\", \"private_key\": \"-----BEGIN PRIVATE KEY-----\\nMIIEvQ\\n-----END "
               "PRIVATE KEY-----\\n\", \"client_email\": \"a@p.iam.gserviceaccount.com\"}"
            << "GCP={\"type\": \"service_account\", \"private_key\": \"***\", \"client_email\": "
               "\"a@p.iam.gserviceaccount.com\"}";
        // Tokens of known forms under names that say nothing.
        QTest::newRow("a GitHub token") << "LAST=ghp_0123456789abcdefABCDEF0123456789abcd"
                                        << "LAST=***";
        QTest::newRow("a GitLab token") << "REMOTE=glpat-AbCdEf0123456789xyZ_"
                                        << "REMOTE=***";
        QTest::newRow("a Slack bot token") << "SLACK_BOT=xoxb-1234-5678-AbCdEfGh"
                                           << "SLACK_BOT=***";
        QTest::newRow("a Stripe key") << "STRIPE=sk_live_4eC39HqLyjWDarjtT1zdp7dc"
                                      << "STRIPE=***";
        QTest::newRow("a Google API key") << "MAPS=AIzaSyA-0123456789abcdefghijklmnopqrs"
                                          << "MAPS=***";
        QTest::newRow("an AWS access key id") << "LAST_ID=AKIAIOSFODNN7EXAMPLE"
                                              << "LAST_ID=***";
        // Tokens in an address's path, and an address without a scheme.
        QTest::newRow("a bot's token in a path") << "NOTIFY=https://api.telegram.org/bot123456:ABC-DEF_ghi/sendMessage"
                                                 << "NOTIFY=https://api.telegram.org/bot123456:***/sendMessage";
        QTest::newRow("a token segment in a path") << "FEED=https://h.example/token/abc123/feed.xml"
                                                   << "FEED=https://h.example/token/***/feed.xml";
        QTest::newRow("user and password without a scheme") << "MIRROR_ADDRESS=anna:hunter2@mirror.example/u.xml"
                                                            << "MIRROR_ADDRESS=***@mirror.example/u.xml";
        // A password holds what ends a user alone, up to the last "@".
        QTest::newRow("a password holding a slash") << "proxy http://anna:pa/ss@proxy:3128 refused"
                                                    << "proxy http://***@proxy:3128 refused";
        QTest::newRow("a password holding an @") << "MIRROR=https://anna:p@ss@h.example/x"
                                                 << "MIRROR=https://***@h.example/x";
        QTest::newRow("a password holding a slash without a scheme") << "MIRROR=anna:pa/ss#1@h.example/x"
                                                                     << "MIRROR=***@h.example/x";
        // What looks near a secret and is none.
        QTest::newRow("a device's basic name first") << "GPU=Basic Display Adapter"
                                                     << "GPU=Basic Display Adapter";
        QTest::newRow("a mail address") << "EMAIL=anna@example.org"
                                        << "EMAIL=anna@example.org";
        QTest::newRow("a setting of no secret's name") << "XKB=layout: de"
                                                       << "XKB=layout: de";
        QTest::newRow("an option of no secret's name") << "ARGS=--port 8080 --verbose"
                                                       << "ARGS=--port 8080 --verbose";
    }

    // The shape masks, for the texts of settings, log lines and commands'
    // output, where a field's name says what it holds.
    void fieldsOfSecretsAreMasked()
    {
        QFETCH(QString, entry);
        QFETCH(QString, shown);
        QCOMPARE(maskSecrets(entry), shown);
    }

    // The environment shows in clear only the values of the variables known
    // to hold no secret; every other value is masked whatever its form, and
    // the report names the variables whose values it masked.
    void environmentShowsOnlyWhatIsKnownHarmless_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("clear");
        for (const char* harmless : {"LANG=de_DE.UTF-8", "LANGUAGE=de:en", "LC_ALL=C.UTF-8", "TZ=Europe/Berlin",
                 "DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0", "XDG_CURRENT_DESKTOP=GNOME", "XDG_SESSION_TYPE=wayland",
                 "XDG_RUNTIME_DIR=/run/user/1000", "DESKTOP_SESSION=gnome",
                 "DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/1000/bus", "KEYBOARD_LAYOUT=de", "QT_QPA_PLATFORM=xcb",
                 "QT_SCALE_FACTOR=2", "GTK_THEME=Adwaita:dark", "GDK_BACKEND=x11", "MESA_GL_VERSION_OVERRIDE=3.3",
                 "PATH=/usr/local/bin:/usr/bin", "LD_LIBRARY_PATH=/opt/lib", "HOME=/home/anna", "PWD=/home/anna/shows",
                 "SSH_AUTH_SOCK=/run/user/1000/keyring/ssh", "SHELL=/bin/bash", "TERM=xterm-256color",
                 "COLORTERM=truecolor", "USER=anna", "TREVALO_LOG_SHOWN_TEXT=1"})
            QTest::addRow("%s", harmless) << QString::fromUtf8(harmless) << true;
        // Forms nobody listed, and names that say nothing.
        for (const char* other :
            {"NETRC=machine h.example login anna password hunter2", "BACKUP_CMD=mysql -uroot -pSECRET shows",
                "DUMP=mysqldump -u root -pS3cr3t --all-databases", "SYNC=sshpass -p hunter2 rsync -a h:/x .",
                "FETCH=curl -u anna:hunter2 https://h.example/x", "ODBC=DSN=shows;UID=anna;PWD=hunter2",
                "SSHPASS=hunter2", "DB_PASSWORT=geheim", "KENNWORT=geheim",
                "DEPLOY_KEY=PuTTY-User-Key-File-3: ssh-ed25519\nPrivate-Lines: 1\nAAAAIAbCdEf",
                "HF=hf_AbCdEfGhIjKlMnOpQrStUvWxYz012345", "NPM=npm_AbCdEfGhIjKlMnOpQrStUvWxYz0123456789",
                "LAST=ghp_0123456789abcdefABCDEF0123456789abcd", "HISTFILE_NOTE=nothing at all", "AUTH_HEADER=Bearer x",
                "HTTP_AUTHORIZATION=Basic x", "PROXY_HEADER=Basic dXNlcjpwYXNz", "NO_EQUALS_SIGN"})
            QTest::addRow("%s", other) << QString::fromUtf8(other) << false;
    }
    void environmentShowsOnlyWhatIsKnownHarmless()
    {
        QFETCH(QString, entry);
        QFETCH(bool, clear);
        bool masked = !clear;
        const QString shown = maskEnvironmentEntry(entry, &masked);
        QCOMPARE(masked, !clear);
        const int equals = entry.indexOf(QLatin1Char('='));
        QCOMPARE(shown, clear ? entry : (equals > 0 ? entry.left(equals + 1) : QString()) + QStringLiteral("***"));
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        const QString notice = clear ? QString()
                                     : QStringLiteral("  (1 of these values masked as ***, all but those of the "
                                                      "variables known to hold no secret: %1)\n")
                                           .arg(name);
        QCOMPARE(qtSystemEnvironment({entry}),
            QStringLiteral("System environemnt (QProcess::systemEnvironment()):\n  ") + shown + QLatin1Char('\n')
                + notice);
    }

    // The names the report shows are checked by their words and their
    // values by their shape: a secret under a shown name (one a name says
    // it holds, credentials in an address, a long random token) is never
    // shown in clear, and the rest of its value is.
    void secretsUnderShownNamesAreMasked_data()
    {
        QTest::addColumn<QString>("entry");
        // What must not be shown; what must be, where anything of it is.
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("shown");
        const auto add = [](const char* entry, const char* secret, const char* shown) {
            QTest::addRow("%s", entry) << QString::fromUtf8(entry) << QString::fromUtf8(secret)
                                       << QString::fromUtf8(shown);
        };
        add("XDG_SESSION_COOKIE=0123abcd-5678-1234567890", "0123abcd", "XDG_SESSION_COOKIE=***");
        add("LC_DEPLOY_TOKEN=s3cr3tvalue", "s3cr3tvalue", "LC_DEPLOY_TOKEN=***");
        add("LC_REMOTE=https://u:PW@h/", "PW", "LC_REMOTE=https://***@h/");
        add("QT_PROXY_PASSWORD=hunter2", "hunter2", "QT_PROXY_PASSWORD=***");
        add("GNOME_KEYRING_SECRET=hunter2", "hunter2", "GNOME_KEYRING_SECRET=***");
        add("TREVALO_UPDATE_TOKEN=hunter2", "hunter2", "TREVALO_UPDATE_TOKEN=***");
        add("XDG_MYAPP_PASSWORD=hunter2", "hunter2", "XDG_MYAPP_PASSWORD=***");
        add("KDE_SESSION_KEY=hunter2", "hunter2", "KDE_SESSION_KEY=***");
        add("QT_AUTH=hunter2", "hunter2", "QT_AUTH=***");
        add("XDG_CREDENTIALS_FILE=/x/hunter2", "hunter2", "XDG_CREDENTIALS_FILE=***");
        add("LD_LIBRARY_PATH=/opt/lib:/srv/build-7fK2pQ9xLm4Zr8Tw3Yb6Nc1V/lib", "7fK2pQ9xLm4Zr8Tw3Yb6Nc1V",
            "LD_LIBRARY_PATH=/opt/lib:/srv/***/lib");
        add("LD_LIBRARY_PATH=/opt/ghp_0123456789abcdefABCDEF0123456789abcd/lib", "ghp_0123",
            "LD_LIBRARY_PATH=/opt/***/lib");
        add("EDITOR=vim scp://anna:hunter2@h.example//x", "hunter2", "EDITOR=vim scp://***@h.example//x");
        add("PAGER=less --password=hunter2", "hunter2", "PAGER=less --password=***");
        add("http_proxy=http://anna:hunter2@proxy.example:3128/", "hunter2",
            "http_proxy=http://***@proxy.example:3128/");
        add("https_proxy=http://anna:hunter2@proxy.example:3128", "hunter2",
            "https_proxy=http://***@proxy.example:3128");
        add("no_proxy=localhost,u:hunter2@intra.example", "hunter2", "no_proxy=localhost,***@intra.example");
        add("SSL_CERT_DIR=/etc/ssl/certs?token=hunter2", "hunter2", "SSL_CERT_DIR=/etc/ssl/certs?token=***");
        add("QT_DEBUG=a9f3c2e81b7d4f60a9f3c2e81b7d4f60", "a9f3c2e8", "QT_DEBUG=***");
        add("XDG_ACTIVATION_TOKEN=gnome-shell/Terminal/2-1_TIME123", "TIME123", "XDG_ACTIVATION_TOKEN=***");
        // Values without a secret's form that are passwords by what they
        // are, and names that say so in words of their own.
        add("LC_DEPLOY=Summer2026!", "Summer2026", "LC_DEPLOY=***");
        add("LC_DEPLOY=Summer2026", "Summer2026", "LC_DEPLOY=***");
        add("GTK_NOTE=Passw0rd", "Passw0rd", "GTK_NOTE=***");
        add("QT_LAST=hunter2!x", "hunter2", "QT_LAST=***");
        add("XDG_ALIAS=Tr0ub4dor&3", "Tr0ub4dor", "XDG_ALIAS=***");
        add("GNOME_DEPLOY=A=1;B=Summer2026!", "Summer2026", "GNOME_DEPLOY=***");
        add("XDG_NOTE=ship it with Welcome1", "Welcome1", "XDG_NOTE=ship it with ***");
        add("KDE_WALLET_PIN=4711", "4711", "KDE_WALLET_PIN=***");
        add("QT_PROXY_PASSCODE=hunter2", "hunter2", "QT_PROXY_PASSCODE=***");
        add("XDG_SIM_PINCODE=0815", "0815", "XDG_SIM_PINCODE=***");
        add("LC_PASSWORT=geheim", "geheim", "LC_PASSWORT=***");
        // Proxy passwords holding what ends a user alone.
        add("http_proxy=http://anna:pa/ss@proxy.example:3128/", "pa/ss", "http_proxy=http://***@proxy.example:3128/");
        add("https_proxy=http://anna:pa#ss@proxy.example:3128", "pa#ss", "https_proxy=http://***@proxy.example:3128");
        add("HTTPS_PROXY=http://anna:pa?ss@proxy.example:3128", "pa?ss", "HTTPS_PROXY=http://***@proxy.example:3128");
        add("all_proxy=socks5://anna:p/a#s?s@proxy.example:1080", "p/a#s", "all_proxy=socks5://***@proxy.example:1080");
        add("ftp_proxy=http://anna:p@ss@proxy.example:21", "p@ss", "ftp_proxy=http://***@proxy.example:21");
        add("no_proxy=localhost,u:pa/ss@intra.example", "pa/ss", "no_proxy=localhost,***@intra.example");
        add("EDITOR=vim sftp://anna:pa/ss@h.example//x", "pa/ss", "EDITOR=vim sftp://***@h.example//x");
    }

    void secretsUnderShownNamesAreMasked()
    {
        QFETCH(QString, entry);
        QFETCH(QString, secret);
        QFETCH(QString, shown);
        bool masked = false;
        const QString line = maskEnvironmentEntry(entry, &masked);
        QVERIFY2(!line.contains(secret), qPrintable(line));
        QCOMPARE(line, shown);
        QVERIFY(masked);
        const QString report = qtSystemEnvironment({entry});
        QVERIFY2(!report.contains(secret), qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("variables known to hold no secret: ") + entry.section('=', 0, 0)));
    }

    // What a reader of a report needs, as a usual desktop, a sandbox and a
    // network behind a proxy hold it: shown in clear, nothing masked.
    void ordinaryVariablesAreShown_data()
    {
        QTest::addColumn<QString>("entry");
        for (const char* entry : {"http_proxy=http://proxy.example:3128/", "https_proxy=http://proxy.example:3128/",
                 "no_proxy=localhost,127.0.0.1,.intra.example", "HTTPS_PROXY=http://proxy.example:3128",
                 "SSL_CERT_FILE=/etc/ssl/certs/ca-certificates.crt", "SSL_CERT_DIR=/etc/ssl/certs",
                 "LD_PRELOAD=/usr/lib/x86_64-linux-gnu/libgtk3-nocsd.so.0", "DRI_PRIME=1", "GALLIUM_DRIVER=llvmpipe",
                 "LIBGL_ALWAYS_SOFTWARE=1", "QSG_RHI_BACKEND=opengl", "FLATPAK_ID=org.example.Trevalo",
                 "SNAP=/snap/trevalo/42", "SNAP_REVISION=42", "WSL_DISTRO_NAME=Debian", "XDG_SESSION_TYPE=x11",
                 "XDG_SESSION_ID=2", "XDG_SESSION_CLASS=user", "XDG_SESSION_DESKTOP=ubuntu",
                 "XDG_DATA_DIRS=/usr/share/ubuntu:/usr/local/share/:/usr/share/:/var/lib/snapd/desktop",
                 "XDG_CONFIG_DIRS=/etc/xdg/xdg-ubuntu:/etc/xdg", "XDG_MENU_PREFIX=gnome-",
                 "GNOME_DESKTOP_SESSION_ID=this-is-deprecated", "GNOME_SHELL_SESSION_MODE=ubuntu",
                 "GNOME_TERMINAL_SCREEN=/org/gnome/Terminal/screen/2f0c6d2e_1a7b_4c1e_9a8d_3b0c8e5f7a21",
                 "GNOME_TERMINAL_SERVICE=:1.104", "GNOME_KEYRING_CONTROL=/run/user/1000/keyring",
                 "GTK_MODULES=gail:atk-bridge", "GTK_IM_MODULE=ibus", "QT_IM_MODULE=ibus", "QT_ACCESSIBILITY=1",
                 "CLUTTER_IM_MODULE=ibus", "IM_CONFIG_PHASE=1", "XMODIFIERS=@im=ibus", "WINDOWPATH=2", "USERNAME=anna",
                 "LOGNAME=anna", "MAIL=/var/mail/anna", "SYSTEMD_EXEC_PID=1687", "JOURNAL_STREAM=8:36620",
                 "MANAGERPID=1433", "GJS_DEBUG_TOPICS=JS ERROR;JS LOG", "GJS_DEBUG_OUTPUT=stderr",
                 "LESSOPEN=| /usr/bin/lesspipe %s", "LESSCLOSE=/usr/bin/lesspipe %s %s",
                 "SESSION_MANAGER=local/anna-pc:@/tmp/.ICE-unix/1687,unix/anna-pc:/tmp/.ICE-unix/1687",
                 "LS_COLORS=rs=0:di=01;34:ln=01;36:mh=00:pi=40;33:so=01;35", "EDITOR=vim", "PAGER=less -R",
                 "VTE_VERSION=6800", "KDE_FULL_SESSION=true", "KDE_SESSION_VERSION=5", "XCURSOR_SIZE=24",
                 "MESA_LOADER_DRIVER_OVERRIDE=iris", "__GLX_VENDOR_LIBRARY_NAME=mesa", "_=/usr/bin/trevalo",
                 "DEBUGINFOD_URLS=https://debuginfod.ubuntu.com", "LC_TIME=de_DE.UTF-8",
                 // Values of mixed characters of the shapes ordinary values
                 // take: versions, locales, lists of settings, outputs.
                 "WSL_DISTRO_NAME=Ubuntu-22.04", "LANG=de_DE.UTF-8@euro", "LC_ALL=en_US.ISO-8859-15",
                 "TZ=CET-1CEST,M3.5.0,M10.5.0/3", "QT_SCREEN_SCALE_FACTORS=eDP-1=1.5;HDMI-A-1=1",
                 "QT_LOGGING_RULES=qt.qpa.*=false;kf.kio.debug=true", "XCURSOR_THEME=DMZ-White",
                 "MESA_GL_VERSION_OVERRIDE=4.5COMPAT", "GTK_THEME=Adwaita:dark", "QT_QPA_PLATFORMTHEME=qt5ct",
                 "QT_QPA_PLATFORM=wayland;xcb", "XDG_SEAT=seat0", "XDG_VTNR=2", "SNAP_NAME=trevalo",
                 "QT_STYLE_OVERRIDE=Fusion", "KDE_APPLICATIONS_AS_SCOPE=1", "XDG_SESSION_DESKTOP=KDE",
                 "TREVALO_QT_VERSION=Qt5.15.8", "GDK_DPI_SCALE=1.25",
                 "DEBUGINFOD_URLS=https://debuginfod.example:8002/ https://debuginfod.debian.net",
                 "https_proxy=http://proxy.example:3128/~cache", "KONSOLE_VERSION=230402",
                 "KONSOLE_DBUS_SESSION=/Sessions/1", "WINDOWID=94371846", "COLORFGBG=15;0",
                 "GPG_AGENT_INFO=/run/user/1000/gnupg/S.gpg-agent:0:1", "SSH_AGENT_LAUNCHER=gnome-keyring",
                 "HISTCONTROL=ignoreboth", "MOZ_ENABLE_WAYLAND=1",
                 "MEMORY_PRESSURE_WATCH=/sys/fs/cgroup/user.slice/org.gnome.Shell@wayland.service/memory.pressure"})
            QTest::addRow("%s", entry) << QString::fromUtf8(entry);
    }

    void ordinaryVariablesAreShown()
    {
        QFETCH(QString, entry);
        bool masked = true;
        QCOMPARE(maskEnvironmentEntry(entry, &masked), entry);
        QVERIFY(!masked);
    }

    void theEnvironmentNamesEveryMaskedVariable()
    {
        const QString report = qtSystemEnvironment({QStringLiteral("LANG=C"), QStringLiteral("SSHPASS=x"),
            QStringLiteral("PATH=/bin"), QStringLiteral("CURL_CMD=curl -u a:b h")});
        QVERIFY2(report.endsWith(QStringLiteral("  (2 of these values masked as ***, all but those of the variables "
                                                "known to hold no secret: SSHPASS, CURL_CMD)\n")),
            qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("  LANG=C\n  SSHPASS=***\n  PATH=/bin\n  CURL_CMD=***\n")));
    }

    // Each secret inside a text is masked and counted, and a part of the
    // report says beneath it how many of its secrets were masked.
    void secretsInsideATextAreCounted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("count");
        QTest::newRow("nothing secret") << "Library Paths: /usr/lib/qt5/plugins"
                                        << "Library Paths: /usr/lib/qt5/plugins" << 0;
        QTest::newRow("an address with user, password and two parameters")
            << "Update file URL:   https://anna:PASSWORD@updates.example.org/u.xml?token=abc&api_key=k&v=2"
            << "Update file URL:   https://***@updates.example.org/u.xml?token=***&api_key=***&v=2" << 3;
        QTest::newRow("a token in a parameter, masked once")
            << "next=https://h/?access_token=eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln"
            << "next=https://h/?access_token=***" << 1;
        QTest::newRow("a log line") << "proxy http://anna:pw@proxy:3128 refused, API_TOKEN=abc"
                                    << "proxy http://***@proxy:3128 refused, API_TOKEN=***" << 2;
        QTest::newRow("a webhook and a jwt on two lines")
            << "a https://hooks.slack.com/services/T/B/X\nb eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln\n"
            << "a https://hooks.slack.com/***\nb ***\n"
            << 2;
    }
    void secretsInsideATextAreCounted()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(int, count);
        int masked = -1;
        QCOMPARE(maskSecrets(text, &masked), shown);
        QCOMPARE(masked, count);
        // Masked text is masked no further.
        QCOMPARE(maskSecrets(shown, &masked), shown);
        QCOMPARE(masked, 0);
        const QString part = maskReportPart(text);
        QCOMPARE(part,
            count == 0 ? text
                       : shown
                    + QStringLiteral("  (%1 %2 masked as *** above: the user and password of addresses, the values "
                                     "of fields, options and query parameters whose names may hold a secret, "
                                     "authorization credentials, tokens, private keys and the paths of webhooks)\n")
                          .arg(count)
                          .arg(count == 1 ? QStringLiteral("secret") : QStringLiteral("secrets")));
    }

    // The report's sentence on what is masked names every form of secret
    // the mask takes: a secret of each form is masked, and the words that
    // name its kind stand in the sentence and in the kind of each form that
    // masks it.
    static QVector<QPair<QString, QString>> SecretOfEachForm()
    {
        return {{QStringLiteral("password=hunter2"), QStringLiteral("fields")},
            {QStringLiteral("\"password\": \"hunter 2\""), QStringLiteral("fields")},
            {QStringLiteral("password='hunter 2'"), QStringLiteral("fields")},
            {QStringLiteral("password: hunter2"), QStringLiteral("fields")},
            {QStringLiteral("run --token abc123"), QStringLiteral("options")},
            {QStringLiteral("https://h.example/?api_key=abc"), QStringLiteral("query parameters")},
            {QStringLiteral("sent Bearer abc.def-ghi"), QStringLiteral("authorization credentials")},
            {QStringLiteral("Basic dXNlcjpwYXNz"), QStringLiteral("authorization credentials")},
            {QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln"), QStringLiteral("tokens")},
            {QStringLiteral("ghp_0123456789abcdefABCDEF0123456789abcd"), QStringLiteral("tokens")},
            {QStringLiteral("https://api.telegram.org/bot123456:ABC-DEF/sendMessage"), QStringLiteral("tokens")},
            {QStringLiteral("-----BEGIN RSA PRIVATE KEY-----\nMIIE\n-----END RSA PRIVATE KEY-----"),
                QStringLiteral("private keys")},
            {QStringLiteral("https://hooks.slack.com/services/T/B/X"), QStringLiteral("webhooks")},
            {QStringLiteral("https://anna:pw@h.example/"), QStringLiteral("user and password of addresses")},
            {QStringLiteral("anna:hunter2@mirror.example/u.xml"), QStringLiteral("user and password of addresses")}};
    }
    void maskedKindsNameEveryForm_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("kind");
        int index = 0;
        for (const auto& row : SecretOfEachForm())
            QTest::addRow("%s %d", qPrintable(row.second), ++index) << row.first << row.second;
    }
    void maskedKindsNameEveryForm()
    {
        QFETCH(QString, secret);
        QFETCH(QString, kind);
        QVERIFY(maskSecrets(secret) != secret);
        QVERIFY2(sMaskedKinds.contains(kind), qPrintable(sMaskedKinds));
        const QStringList kinds = secretFormKinds();
        int masking = 0;
        for (int form = 0; form < kinds.size(); ++form)
        {
            if (maskSecretsOfForm(secret, form) == secret)
                continue;
            ++masking;
            QVERIFY2(kinds.at(form).contains(kind), qPrintable(kinds.at(form)));
        }
        QVERIFY(masking > 0);
    }
    // Every form the mask takes has its secret among the rows above.
    void everyFormOfTheMaskHasASecret()
    {
        const QStringList kinds = secretFormKinds();
        QVERIFY(!kinds.isEmpty());
        for (int form = 0; form < kinds.size(); ++form)
        {
            bool masks = false;
            for (const auto& row : SecretOfEachForm())
                masks = masks || maskSecretsOfForm(row.first, form) != row.first;
            QVERIFY2(masks, qPrintable(QStringLiteral("form %1 (%2)").arg(form).arg(kinds.at(form))));
        }
    }

    void logLinesAreMasked()
    {
        FixtureSource source;
        source.mail.clear();
        source.mailFailure = QStringLiteral("xdg-mime: proxy http://anna:pw@proxy:3128 refused, API_TOKEN=abc");
        capturedWarnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureWarnings);
        const QString section = LinuxSysInfo::defaultEmailApp(source);
        qInstallMessageHandler(previous);
        QCOMPARE(section, QStringLiteral("Default e-mail app: '<failed>'\n"));
        QCOMPARE(capturedWarnings,
            QStringList{QStringLiteral("The default e-mail program is not known: xdg-mime: proxy "
                                       "http://***@proxy:3128 refused, API_TOKEN=***")});
    }

    // The secrets the mailed report showed in clear, in the environment and
    // in the report's other parts (here the kernel's version of the Linux
    // part and the organisation of the Qt part), are masked everywhere and
    // counted beneath their parts.
    void reportMasksEverySecretForm()
    {
        const QList<QPair<QByteArray, QByteArray>> environment = {
            {"SOME_URL", "https://api.example.org/v1?api_key=s3cr3t1x"},
            {"SIGNED_URL", "https://b.s3.amazonaws.com/o?X-Amz-Signature=s3cr3t2x&X-Amz-Credential=s3cr3t3x"},
            {"JDBC", "jdbc:mysql://h/db?user=u&password=s3cr3t4x"},
            {"AZURE_STORAGE_CONNECTION_STRING", "DefaultEndpointsProtocol=https;AccountKey=s3cr3t5x;EndpointSuffix=x"},
            {"CI_JOB_JWT", "eyJhbGciOiJSUzI1NiJ9.eyJzdWIiOiJTNiJ9.UzY"},
            {"BEARER", "eyJhbGciOiJSUzI1NiJ9.eyJzdWIiOiJTNyJ9.Uzc"},
            {"OTP_SEED", "s3cr3t8x"},
            {"ALERT_HOOK_URL", "https://hooks.slack.com/services/T0/B0/s3cr3t9x"},
        };
        for (const auto& entry : environment)
            qputenv(entry.first.constData(), entry.second);
        const QString organization = QCoreApplication::organizationName();
        QCoreApplication::setOrganizationName(
            QStringLiteral("Example https://anna:s3cr3t10x@h.example/?token=s3cr3t11x"));
        FixtureSource source;
        source.names.version = QStringLiteral("#1 SMP Bearer s3cr3t12x");
        const QString report = allInfos(true, source);
        QCoreApplication::setOrganizationName(organization);
        for (const auto& entry : environment)
            qunsetenv(entry.first.constData());
        // The tokens of the JWT form are their own secret.
        QVERIFY(!report.contains(QStringLiteral("eyJ")));
        for (int secret = 1; secret <= 12; ++secret)
        {
            const QString clear = QStringLiteral("s3cr3t%1x").arg(secret);
            QVERIFY2(!report.contains(clear), qPrintable(report.mid(report.indexOf(clear) - 60, 80)));
        }
        // Their names say nothing known harmless: masked whole, and named.
        QVERIFY(report.contains(QStringLiteral("\n  SOME_URL=***\n")));
        QVERIFY(report.contains(QStringLiteral("\n  ALERT_HOOK_URL=***\n")));
        QVERIFY(report.contains(QStringLiteral("Organization Name:    Example https://***@h.example/?token=***\n")));
        QVERIFY(report.contains(QStringLiteral("  (2 secrets masked as *** above: ")));
        QVERIFY(report.contains(QStringLiteral("  (1 secret masked as *** above: ")));
        const QRegularExpression environmentLine(QStringLiteral("\n  \\(([0-9]+) of these values masked as \\*\\*\\*"));
        const QRegularExpressionMatch counted = environmentLine.match(report);
        QVERIFY(counted.hasMatch());
        QVERIFY(counted.captured(1).toInt() >= environment.size());
    }

    void reportFrame()
    {
        // The names of the secrets a mailed report showed in clear.
        const QList<QByteArray> secrets = {
            "API_TOKEN", "MYSQL_PWD", "GITHUB_PAT", "AUTH_HEADER", "SESSION_COOKIE", "PASSPHRASE", "NPM_AUTH"};
        for (const QByteArray& name : secrets)
            qputenv(name.constData(), "abc");
        FixtureSource source;
        source.volumes.insert(QStringLiteral("/"), figures(4096, 1000, 500, 400, 100, 50, false));
        const QString report = allInfos(true, source);
        for (const QByteArray& name : secrets)
        {
            qunsetenv(name.constData());
            QVERIFY2(!report.contains(QString::fromLatin1(name + "=abc")), name.constData());
            QVERIFY2(report.contains(QString::fromLatin1("\n  " + name + "=***\n")), name.constData());
        }
        QVERIFY(report.contains(QStringLiteral(
            " of these values masked as ***, all but those of the variables known to hold no secret: ")));

        QVERIFY(!report.contains(QLatin1Char('\r')));
        QVERIFY(report.endsWith(QLatin1Char('\n')));
        QVERIFY(!report.contains(QStringLiteral("API_TOKEN=abc")));
        QVERIFY(report.contains(QStringLiteral("\n  API_TOKEN=***\n")));
        QVERIFY(!report.contains(QStringLiteral("QGLFormat")));

        const QStringList all = lines(report);
        const QString separatorLine(72, QLatin1Char('-'));
        for (const QString& text : all)
        {
            if (text.startsWith(QLatin1Char('-')))
                QCOMPARE(text, separatorLine);
        }
        // The headings in their order, each either right after a separator
        // or where the table joins two sections into one block.
        const QStringList headings = {QStringLiteral("############ Linux specific section ###########"),
            QStringLiteral("Linux distribution: Debian GNU/Linux 12 (bookworm)"), QStringLiteral("Kernel information:"),
            separatorLine, QStringLiteral("Model: OptiPlex 7060"), QStringLiteral("System Architecture: x86_64"),
            QStringLiteral("Number of processors: 1"), separatorLine, QStringLiteral("Physical RAM size: 15.5 GByte"),
            separatorLine, QStringLiteral("Disks (from /sys/block)"), separatorLine, QStringLiteral("Volumes"),
            separatorLine, QStringLiteral("Ethernet interfaces (from /sys/class/net)"), separatorLine,
            QStringLiteral("Platform info (from /sys/class/dmi/id)"), separatorLine,
            QStringLiteral("Graphics card info (from /sys/bus/pci/devices)"), separatorLine,
            QStringLiteral("Attached USB devices (from /sys/bus/usb/devices):"), separatorLine,
            QStringLiteral("RS232 Serial Devices Info (from /sys/class/tty)"), separatorLine,
            QStringLiteral("FTDI driver (kernel module ftdi_sio)"), separatorLine,
            QStringLiteral("Default e-mail app: 'thunderbird.desktop'"), separatorLine,
            QStringLiteral("###### System informations retrieved using Qt #######"), separatorLine,
            QStringLiteral("Qt Global"), separatorLine, QStringLiteral("QCoreApplication:"), separatorLine,
            QStringLiteral("QLocale"), separatorLine, QStringLiteral("QScreen (hardware)"), separatorLine,
            QStringLiteral("QScreen (Desktop)"), separatorLine, QStringLiteral("QDesktopServices"), separatorLine,
            QStringLiteral("Qt Accessibility"), separatorLine, QStringLiteral("QPrinterInfo"), separatorLine,
            QStringLiteral("QHostInfo"), separatorLine, QStringLiteral("Network Interfaces Info"), separatorLine,
            QStringLiteral("System environemnt (QProcess::systemEnvironment()):"), separatorLine, QString()};
        int at = 0;
        for (const QString& heading : headings)
        {
            const int found = all.indexOf(heading, at);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("'%1' after line %2").arg(heading).arg(at)));
            at = found + 1;
        }
        QCOMPARE(at, all.size());
        // The Qt heading directly follows the separator of the mail section,
        // and the date lines directly follow the heading.
        const int qtHeading = all.indexOf(QStringLiteral("###### System informations retrieved using Qt #######"));
        QCOMPARE(all.at(qtHeading - 1), separatorLine);
        QVERIFY(all.at(qtHeading + 1).startsWith(QStringLiteral("Local Date and Time: ")));
        // No separator inside the blocks the table joins.
        const int distribution = all.indexOf(QStringLiteral("Linux distribution: Debian GNU/Linux 12 (bookworm)"));
        QCOMPARE(all.at(distribution + 1), QStringLiteral("Kernel information:"));
        const int model = all.indexOf(QStringLiteral("Model: OptiPlex 7060"));
        QCOMPARE(all.at(model + 1), QStringLiteral("System Architecture: x86_64"));
        QVERIFY(all.at(model + 3).startsWith(QStringLiteral("Number of processors: ")));
    }

    void reportWithOpenGLPartEndsWithIt()
    {
        FixtureSource source;
        const QString report = allInfos(false, source);
        QVERIFY(report.endsWith(QStringLiteral("#### QGLFormat #### \nhasOpenGL         0\nhasOpenGLOverlays 0\n"
                                               "openGLVersionFlags 0x0 not recognized\n")
            + separator()));
        QCOMPARE(report.count(QStringLiteral("#### QGLFormat ####")), 1);
    }

    void libraryVersion()
    {
        int build = 0;
        int minor = 0;
        int major = 0;
        libVersion(build, minor, major);
        QCOMPARE(build, 229);
        QCOMPARE(minor, 2);
        QCOMPARE(major, 1);
        QCOMPARE(libVersionString(), QStringLiteral("1.2.229"));
    }

    void separators()
    {
        QCOMPARE(separator(), QString(72, QLatin1Char('-')) + QLatin1Char('\n'));
        QCOMPARE(LinuxSysInfo::separator(), separator());
        QCOMPARE(NetworkInfo::separatorNetIf(), QString(55, QLatin1Char('_')) + QLatin1Char('\n'));
    }

    void platformText_data()
    {
        QTest::addColumn<QString>("osRelease");
        QTest::addColumn<bool>("kernelKnown");
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("text");
        QTest::newRow("distribution, kernel and machine")
            << "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nVERSION_CODENAME=bookworm\n"
            << true << "x86_64"
            << "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64, x86_64";
        QTest::newRow("code name only in the version") << "NAME=Debian\nVERSION_ID=9\nVERSION=\"9 (stretch)\"\n"
                                                       << true << "i686"
                                                       << "Debian 9 (stretch), Linux 6.1.0-18-amd64, i686";
        QTest::newRow("no code name, no machine") << "NAME='Arch Linux'\n"
                                                  << true << ""
                                                  << "Arch Linux, Linux 6.1.0-18-amd64";
        QTest::newRow("no release file, no kernel") << "" << false << ""
                                                    << "Linux";
    }

    void platformText()
    {
        QFETCH(QString, osRelease);
        QFETCH(bool, kernelKnown);
        QFETCH(QString, machine);
        QFETCH(QString, text);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("etc")));
        if (!osRelease.isEmpty())
        {
            QFile file(root.filePath(QStringLiteral("etc/os-release")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(osRelease.toUtf8());
        }
        FixtureSource source(root.path());
        source.kernelKnown = kernelKnown;
        source.names.machine = machine;
        QCOMPARE(LinuxSysInfo::platformName(source), text);
        QCOMPARE(LinuxSysInfo::osVersion(source, true),
            QStringLiteral("Linux distribution: ") + text.section(QStringLiteral(", "), 0, 0) + QLatin1Char('\n'));
        QVERIFY(!platformName().isEmpty());
        QVERIFY(!platformName().endsWith(QLatin1Char('\n')));
    }

    void kernelSection()
    {
        FixtureSource source;
        QCOMPARE(LinuxSysInfo::kernelInfo(source),
            QStringLiteral("Kernel information:\n"
                           "Release: 6.1.0-18-amd64\n"
                           "Version: #1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)\n"
                           "Boottime: Thu Jan  1 00:00:00 2026\n"
                           "Kernel Arch.: x86_64\n"
                           "Hostname: stagebox\n"));
        source.kernelKnown = false;
        QCOMPARE(LinuxSysInfo::kernelInfo(source),
            QStringLiteral("Kernel information:\nBoottime: Thu Jan  1 00:00:00 2026\n"));
        QCOMPARE(LinuxSysInfo::architecture(source).section(QLatin1Char('\n'), 0, 0),
            QStringLiteral("System Architecture: "));
    }

    void processorAndMemorySections()
    {
        FixtureSource source;
        QCOMPARE(LinuxSysInfo::hardwareModel(source), QStringLiteral("Model: OptiPlex 7060\n"));
        QCOMPARE(LinuxSysInfo::cpuInfo(source),
            QStringLiteral("Number of processors: 1\n"
                           "Number of physical cores: 2\n"
                           "Number of virtual cores: 4\n"
                           "CPU vendor: GenuineIntel\n"
                           "CPU brand name: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\n"
                           "CPU family: 6\n"
                           "CPU model: 158\n"
                           "CPU stepping: 10\n"
                           "CPU microcode version: 0xf4\n"
                           "CPU features: fpu vme de pse tsc msr pae mce cx8 apic sep mtrr pge mca cmov pat pse36 "
                           "clflush mmx fxsr sse sse2 ht syscall nx lm\n"
                           "Processor clock speed: 4.600 GHz\n"
                           "L1 Data Cache size: 32.0 KByte\n"
                           "L1 Instruction Cache size: 32.0 KByte\n"
                           "L2 Cache size: 256.0 KByte\n"
                           "L3 Cache size: 12.0 MByte\n"));
        QCOMPARE(LinuxSysInfo::memoryInfo(source),
            QStringLiteral("Physical RAM size: 15.5 GByte\nLogical Page Size: 4.0 KByte\n"));
    }

    void deviceSections()
    {
        FixtureSource source;
        QCOMPARE(LinuxSysInfo::blockDevices(source),
            QStringLiteral("Disks (from /sys/block)\n"
                           "#1\n"
                           "  Device name:   /dev/nvme0n1\n"
                           "  Model:         Samsung SSD 970 EVO Plus 500GB\n"
                           "  Revision:      2B2QEXM7\n"
                           "  Serial Number: S4EVNX0N123456A\n"
                           "  Size:          512.1 GB\n"
                           "  Removable:     No\n"
                           "  Medium Type:   Solid State\n"
                           "  Interconnect:  PCI-Express (NVMe)\n"
                           "#2\n"
                           "  Device name:   /dev/sda\n"
                           "  Model:         Cruzer Blade\n"
                           "  Vendor:        SanDisk\n"
                           "  Revision:      1.00\n"
                           "  Size:          15.3 GB\n"
                           "  Removable:     Yes\n"
                           "  Medium Type:   Rotational\n"
                           "  Interconnect:  SATA\n"));
        const QString underscores(40, QLatin1Char('_'));
        QCOMPARE(LinuxSysInfo::usbDevices(source),
            QStringLiteral("Attached USB devices (from /sys/bus/usb/devices):\n"
                           "Device name: '1-4'\n"
                           "Vendor ID: 0x0403  = FTDI (Future Technology Devices International Limited)\n"
                           "Product ID:  0x6001\n"
                           "Bus number:  1\n"
                           "USB Address: 3\n"
                           "Speed:       full (up to 12Mbit/s)\n"
                           "USB Product Name: 'FT232R USB UART'\n"
                           "USB Vendor Name: 'FTDI'\n")
                + underscores
                + QStringLiteral("\nDevice name: '1-5'\n"
                                 "Vendor ID: 0x1234 \n"
                                 "Product ID:  0x5678\n"
                                 "Bus number:  1\n"
                                 "USB Address: 4\n"
                                 "Speed:       low (up to 1.5Mbit/s)\n")
                + underscores
                + QStringLiteral("\nDevice name: 'usb1'\n"
                                 "Vendor ID: 0x1d6b \n"
                                 "Product ID:  0x0002\n"
                                 "Bus number:  1\n"
                                 "USB Address: 1\n"
                                 "Speed:       high (up to 480Mbit/s)\n"
                                 "USB Product Name: 'xHCI Host Controller'\n"
                                 "USB Vendor Name: 'Linux 6.1.0-18-amd64 xhci-hcd'\n")
                + underscores + QLatin1Char('\n'));
        QCOMPARE(LinuxSysInfo::ethernetDevices(source),
            QStringLiteral("Ethernet interfaces (from /sys/class/net)\n"
                           "#1\n"
                           "  Name:             eno1\n"
                           "  802.11 wireless:  No\n"
                           "  Driver:           e1000e\n"
                           "  MAC address:      00:1a:2b:3c:4d:5e\n"
                           "  State:            up\n"
                           "  Speed:            1000 Mbit/s\n"
                           "#2\n"
                           "  Name:             wlp0s20f3\n"
                           "  802.11 wireless:  Yes\n"
                           "  MAC address:      f8:e4:e3:01:02:03\n"
                           "  State:            dormant\n"));
        QCOMPARE(LinuxSysInfo::serialDevices(source),
            QStringLiteral("RS232 Serial Devices Info (from /sys/class/tty)\n"
                           "Device Name: '/dev/ttyS0'\n"
                           "!!Device does not exist as file!!\n"
                           "Driver: 'serial8250'\n")
                + underscores
                + QStringLiteral("\nDevice Name: '/dev/ttyUSB0'\n"
                                 "Driver: 'ftdi_sio'\n"
                                 "USB Vendor ID: 0x0403 = FTDI (Future Technology Devices International Limited)\n"
                                 "USB Product ID: 0x6001\n")
                + underscores + QLatin1Char('\n'));
        QCOMPARE(LinuxSysInfo::graphicsCards(source),
            QStringLiteral("Graphics card info (from /sys/bus/pci/devices)\n"
                           "Card #1\n"
                           "   PCI slot:   0000:00:02.0\n"
                           "   PCI id:     8086:3e92\n"
                           "   Driver:     i915\n"));
        QCOMPARE(LinuxSysInfo::platformInfos(source),
            QStringLiteral("Platform info (from /sys/class/dmi/id)\n"
                           "Vendor: 'Dell Inc.'\n"
                           "Product name: 'OptiPlex 7060'\n"
                           "Product version: '1.0'\n"
                           "Serial number: 'ABC1234'\n"
                           "UUID: '4c4c4544-0042-3410-8053-b7c04f4b3132'\n"
                           "Board vendor: 'Dell Inc.'\n"
                           "Board name: '0C96W1'\n"
                           "BIOS vendor: 'Dell Inc.'\n"
                           "BIOS version: '1.20.0'\n"
                           "BIOS date: '03/10/2022'\n"));
        QCOMPARE(LinuxSysInfo::checkFtdiDriver(source),
            QStringLiteral("FTDI driver (kernel module ftdi_sio)\nLoaded\nVersion: 1.7.0\n"));
    }

    void sectionsOfAnEmptyRoot()
    {
        // A machine that offers none of these files: headings alone.
        QTemporaryDir root;
        FixtureSource source(root.path());
        QCOMPARE(LinuxSysInfo::hardwareModel(source), QString());
        QCOMPARE(LinuxSysInfo::cpuInfo(source), QString());
        QCOMPARE(LinuxSysInfo::memoryInfo(source), QStringLiteral("Logical Page Size: 4.0 KByte\n"));
        QCOMPARE(LinuxSysInfo::blockDevices(source), QStringLiteral("Disks (from /sys/block)\n"));
        QCOMPARE(
            LinuxSysInfo::usbDevices(source), QStringLiteral("Attached USB devices (from /sys/bus/usb/devices):\n"));
        QCOMPARE(LinuxSysInfo::platformInfos(source), QStringLiteral("Platform info (from /sys/class/dmi/id)\n"));
        QCOMPARE(LinuxSysInfo::listFileSystemVolumesInfo(source), QStringLiteral("Volumes\n"));
        QCOMPARE(LinuxSysInfo::ethernetDevices(source), QStringLiteral("Ethernet interfaces (from /sys/class/net)\n"));
        QCOMPARE(
            LinuxSysInfo::serialDevices(source), QStringLiteral("RS232 Serial Devices Info (from /sys/class/tty)\n"));
        QCOMPARE(LinuxSysInfo::checkFtdiDriver(source),
            QStringLiteral("FTDI driver (kernel module ftdi_sio)\nNo driver loaded.\n"));
    }

    void volumesSection()
    {
        FixtureSource source;
        source.volumes.insert(
            QStringLiteral("/"), figures(4096, 121000000, 60000000, 53800000, 30000000, 28000000, false));
        source.volumes.insert(QStringLiteral("/boot/efi"), figures(4096, 130812, 129000, 129000, 0, 0, false));
        source.volumes.insert(QStringLiteral("/media/user/USB Stick"),
            figures(32768, 468000, 400000, 400000, ULLONG_MAX, ULLONG_MAX, true));
        source.volumes.insert(QStringLiteral("/mnt/share"), figures(UINT_MAX, 10, 5, 5, 100, 50, false));
        QCOMPARE(LinuxSysInfo::listFileSystemVolumesInfo(source),
            QStringLiteral("Volumes\n"
                           "/\n"
                           "  Mount to:         /\n"
                           "  Mount from:       /dev/nvme0n1p2\n"
                           "  Type:             ext4\n"
                           "  Read-only:        No\n"
                           "  Case sensitivity: unknown\n"
                           "  Block size:       4096\n"
                           "  Blocks total:     121000000\n"
                           "  Blocks free:      60000000\n"
                           "  Blocks avail:     53800000\n"
                           "  File nodes total: 30000000\n"
                           "  File nodes free:  28000000\n"
                           "  Size:             495.6 GB\n"
                           "  Free:             245.7 GB\n"
                           "  Avail:            220.3 GB\n"
                           "/boot/efi\n"
                           "  Mount to:         /boot/efi\n"
                           "  Mount from:       /dev/nvme0n1p1\n"
                           "  Type:             vfat\n"
                           "  Read-only:        No\n"
                           "  Case sensitivity: case preserving\n"
                           "  Block size:       4096\n"
                           "  Blocks total:     130812\n"
                           "  Blocks free:      129000\n"
                           "  Blocks avail:     129000\n"
                           "  File nodes total: 0\n"
                           "  File nodes free:  0\n"
                           "  Size:             535.8 MB\n"
                           "  Free:             528.3 MB\n"
                           "  Avail:            528.3 MB\n"
                           "/media/user/USB Stick\n"
                           "  Mount to:         /media/user/USB Stick\n"
                           "  Mount from:       /dev/sda1\n"
                           "  Type:             vfat\n"
                           "  Read-only:        Yes\n"
                           "  Case sensitivity: case preserving\n"
                           "  Block size:       32768\n"
                           "  Blocks total:     468000\n"
                           "  Blocks free:      400000\n"
                           "  Blocks avail:     400000\n"
                           "  File nodes total: -\n"
                           "  File nodes free:  -\n"
                           "  Size:             15.3 GB\n"
                           "  Free:             13.1 GB\n"
                           "  Avail:            13.1 GB\n"
                           "/mnt/share\n"
                           "  Mount to:         /mnt/share\n"
                           "  Mount from:       //nas/share\n"
                           "  Type:             cifs\n"
                           "  Read-only:        No\n"
                           "  Case sensitivity: unknown\n"
                           "  Block size:       4294967295\n"
                           "  Blocks total:     10\n"
                           "  Blocks free:      5\n"
                           "  Blocks avail:     5\n"
                           "  File nodes total: 100\n"
                           "  File nodes free:  50\n"
                           "/media/user/gone\n"));
    }

    void caseSensitivity_data()
    {
        QTest::addColumn<long>("sensitive");
        QTest::addColumn<int>("error");
        QTest::addColumn<long>("preserving");
        QTest::addColumn<QString>("text");
        QTest::newRow("the file system cannot answer") << -1L << EINVAL << 0L << "unknown";
        QTest::newRow("the question fails") << -1L << ENOENT << 0L << "---";
        QTest::newRow("sensitive") << 1L << 0 << 0L << "case sensitive";
        QTest::newRow("any answer but 0 and -1 is sensitive") << 7L << 0 << 0L << "case sensitive";
        QTest::newRow("insensitive, keeps case") << 0L << 0 << 1L << "case preserving";
        QTest::newRow("insensitive, keeps no case") << 0L << 0 << 0L << "not case sensitive";
        QTest::newRow("insensitive, preservation unknown") << 0L << 0 << -1L << "not case sensitive";
    }

    void caseSensitivity()
    {
        QFETCH(long, sensitive);
        QFETCH(int, error);
        QFETCH(long, preserving);
        QFETCH(QString, text);
        FixtureSource source;
        source.caseAnswers = {{sensitive, error}, {preserving, preserving < 0 ? EINVAL : 0}};
        QCOMPARE(LinuxSysInfo::caseSensitivityText(
                     LinuxSysInfo::getFileSystemCaseSensitivity(source, QStringLiteral("/"), QStringLiteral("ext4"))),
            text);
    }

    void fileSystemOfAPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        QTest::newRow("root") << "/usr/bin/Trevalo"
                              << "ext4";
        QTest::newRow("mount point itself") << "/boot/efi"
                                            << "vfat";
        QTest::newRow("below a mount point") << "/boot/efi/EFI/debian"
                                             << "vfat";
        QTest::newRow("a name that only begins like a mount point") << "/boot/efiles"
                                                                    << "ext4";
        QTest::newRow("an escaped blank") << "/media/user/USB Stick/show.trevalo"
                                          << "vfat";
    }

    void fileSystemOfAPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, type);
        QCOMPARE(LinuxSysInfo::fileSystemType(FixtureSource(), path), type);
    }

    void readOnlyBindMountIsFound()
    {
        // A mount namespace of the test's own (unshare, as an unprivileged
        // user too) with a read-only bind mount of a fresh folder over itself.
        QProcess namespaces;
        namespaces.start(QStringLiteral("unshare"),
            {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                QStringLiteral("true")});
        if (!namespaces.waitForFinished(60000) || namespaces.exitStatus() != QProcess::NormalExit
            || namespaces.exitCode() != 0)
            QFAIL("unshare could not make a user and mount namespace: the read-only mount cannot be tried");
        QTemporaryDir folder;
        QProcess probe;
        probe.start(QStringLiteral("unshare"),
            {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                QStringLiteral("sh"), QStringLiteral("-c"),
                QStringLiteral(
                    "\"$1\" \"$2\" && mount --bind \"$2\" \"$2\" && mount -o remount,bind,ro \"$2\" && \"$1\" \"$2\""),
                QStringLiteral("sh"), QStringLiteral(HOSTPROBE_READONLY_PROBE), folder.path()});
        QVERIFY2(probe.waitForFinished(60000), qPrintable(probe.errorString()));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QVERIFY2(probe.exitCode() == 0, probe.readAllStandardError().constData());
        QCOMPARE(QString::fromLatin1(probe.readAllStandardOutput()), QStringLiteral("writable\nread-only\n"));
    }

    void nativeHelpers()
    {
        QVERIFY(checkIfProcessWithIdIsRunning(static_cast<unsigned int>(QCoreApplication::applicationPid())));
        QVERIFY(!checkIfProcessWithIdIsRunning(0));
        QVERIFY(!checkIfProcessWithIdIsRunning(static_cast<unsigned int>(INT_MAX) + 1u));
        // The test runs from the build tree, which is written to.
        QVERIFY(!checkVolumeReadOnlyForAppExecutableURL());
        QVERIFY(!isVolumeReadOnly(QStringLiteral("/no/such/folder")));
        QCOMPARE(backingScaleFactor(), 1.0);
    }

    void desktopGeometryIsAligned()
    {
        // The offscreen platform's one screen is 800 by 600.
        const QStringList desktop = lines(qtDesktop());
        QVERIFY(desktop.contains(QStringLiteral("Screen #1: (primary screen)")));
        QVERIFY(desktop.contains(QStringLiteral("  screen Geometry          width:   800, height:   600")));
        QVERIFY(desktop.contains(QStringLiteral("  virtual siblings: #1 ")));
    }

    void dateAndTimeBias()
    {
        // The test runs in UTC.
        const QStringList date = lines(qtDateTime());
        QCOMPARE(date.size(), 4);
        QCOMPARE(date.at(2), QStringLiteral("ActiveBias: 0 min"));
        QVERIFY(
            QRegularExpression(QStringLiteral("^Local Date and Time: \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                .match(date.at(0))
                .hasMatch());
    }
};

int main(int argc, char** argv)
{
    // The date lines in a known zone, and the screens and the OpenGL part as
    // on a machine without a display.
    qputenv("TZ", "UTC");
    tzset();
    QVector<char*> arguments(argv, argv + argc);
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    arguments << platform << offscreen << nullptr;
    int count = arguments.size() - 1;
    QApplication application(count, arguments.data());
    TestHostProbe test;
    return QTest::qExec(&test, count, arguments.data());
}

#include "tst_hostprobe.moc"
