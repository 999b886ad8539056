#include "HostProbe/HostProbe/SecretMask.h"

#include <QDebug>
#include <QRegularExpression>

#include <algorithm>

namespace kelvon::SystemInfo
{
const QString sMaskedValue = QStringLiteral("***");
const QString sMaskedKinds = QStringLiteral("the user and password of URLs, fields and query parameters of such "
                                            "names, tokens and the paths of webhooks");

bool isSecretName(const QString& name)
{
    static const QStringList inside = {QStringLiteral("TOKEN"), QStringLiteral("SECRET"), QStringLiteral("PASSWORD"),
        QStringLiteral("PASSWD"), QStringLiteral("PASSPHRASE"), QStringLiteral("KEY"), QStringLiteral("CREDENTIAL"),
        QStringLiteral("PRIVATE"), QStringLiteral("COOKIE"), QStringLiteral("SESSION"), QStringLiteral("AUTHORIZATION"),
        QStringLiteral("SIGNATURE"), QStringLiteral("BEARER")};
    // Too short to be looked for inside other words (PATH, PASSENGER,
    // AUTHOR): these count only as a part of their own.
    static const QStringList parts = {QStringLiteral("PWD"), QStringLiteral("PASS"), QStringLiteral("PAT"),
        QStringLiteral("AUTH"), QStringLiteral("OAUTH"), QStringLiteral("CRED"), QStringLiteral("CREDS"),
        QStringLiteral("SIG"), QStringLiteral("JWT"), QStringLiteral("OTP"), QStringLiteral("SEED"),
        QStringLiteral("TOTP")};
    static const QStringList keptNames = {QStringLiteral("PWD"), QStringLiteral("OLDPWD"),
        QStringLiteral("DESKTOP_SESSION"), QStringLiteral("GDMSESSION"), QStringLiteral("SESSION_MANAGER"),
        QStringLiteral("DBUS_SESSION_BUS_ADDRESS")};
    static const QRegularExpression partBoundary(QStringLiteral("[_.\\-]+|(?<=[a-z0-9])(?=[A-Z])"));

    if (keptNames.contains(name) || name.startsWith(QLatin1String("XDG_SESSION_")))
        return false;
    for (const QString& word : inside)
    {
        if (name.contains(word, Qt::CaseInsensitive))
            return true;
    }
    const QStringList nameParts = name.split(partBoundary, Qt::SkipEmptyParts);
    for (const QString& part : nameParts)
    {
        if (parts.contains(part.toUpper()))
            return true;
    }
    return false;
}

namespace
{
// The user part of a URL ends at the last "@" before the host; it cannot
// hold "/", so a path with an "@" further on is left alone.
const QRegularExpression& urlCredentials()
{
    static const QRegularExpression pattern(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)([^/?#\\s]*)@"));
    return pattern;
}

// Replaces group 2 of each match of pattern that accept takes by the mask
// and counts the replacements. A match whose secret is empty or already
// the mask is left, and so is one that accept refuses: the search goes on
// after its group 1, so that a field inside a value it left is still seen.
template <typename Accept>
QString maskMatches(QString text, const QRegularExpression& pattern, int* count, Accept accept)
{
    int offset = 0;
    for (;;)
    {
        const QRegularExpressionMatch match = pattern.match(text, offset);
        if (!match.hasMatch())
            break;
        const QString secret = match.captured(2);
        if (secret.isEmpty() || secret == sMaskedValue || !accept(match))
        {
            offset = std::max(match.capturedEnd(1), match.capturedStart(0) + 1);
            continue;
        }
        text.replace(match.capturedStart(2), match.capturedLength(2), sMaskedValue);
        offset = match.capturedStart(2) + sMaskedValue.size();
        ++*count;
    }
    return text;
}

QString maskMatches(const QString& text, const QRegularExpression& pattern, int* count)
{
    return maskMatches(text, pattern, count, [](const QRegularExpressionMatch&) { return true; });
}
} // namespace

QString maskUrlCredentials(const QString& text)
{
    int count = 0;
    return maskMatches(text, urlCredentials(), &count);
}

QString maskSecrets(const QString& text, int* count)
{
    // A name where no other name character stands before it, "=", and its
    // value up to the next separator of query parameters, connection-string
    // fields or words.
    static const QRegularExpression field(
        QStringLiteral("((?<![A-Za-z0-9_.\\-])[A-Za-z_][A-Za-z0-9_.\\-]*=)([^&;#\\s,\"'<>]*)"));
    // The credentials of an authorization header: a bearer token wherever
    // it stands, "Basic" credentials after "Authorization:" or where the
    // text begins with them (a value), so that a device's "Basic Display
    // Adapter" stays as it is.
    static const QRegularExpression scheme(
        QStringLiteral("((?:\\bBearer|\\bAuthorization:\\s*Basic|^Basic)\\s+)([A-Za-z0-9._~+/\\-]+=*)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression jwt(
        QStringLiteral("()((?<![A-Za-z0-9_\\-])eyJ[A-Za-z0-9_\\-]+\\.[A-Za-z0-9_\\-]+\\.[A-Za-z0-9_\\-]*)"));
    static const QRegularExpression webhook(
        QStringLiteral(
            "(://(?:hooks\\.slack\\.com/|[^/?#\\s]+/(?:[^?#\\s]*/)?(?:hooks|webhooks?|webhookb2)/))([^?#\\s]+)"),
        QRegularExpression::CaseInsensitiveOption);
    int masked = 0;
    QString shown = maskMatches(text, field, &masked,
        [](const QRegularExpressionMatch& match) { return isSecretName(match.captured(1).chopped(1)); });
    for (const QRegularExpression* pattern : {&scheme, &jwt, &webhook, &urlCredentials()})
        shown = maskMatches(shown, *pattern, &masked);
    if (count)
        *count = masked;
    return shown;
}

QString maskEnvironmentEntry(const QString& entry, bool* masked)
{
    const int equals = entry.indexOf(QLatin1Char('='));
    QString shown;
    if (equals < 0)
        shown = maskSecrets(entry);
    else if (isSecretName(entry.left(equals)))
        shown = entry.left(equals + 1) + sMaskedValue;
    else
        shown = entry.left(equals + 1) + maskSecrets(entry.mid(equals + 1));
    if (masked)
        *masked = shown != entry;
    return shown;
}

QString maskReportPart(const QString& text)
{
    int count = 0;
    QString shown = maskSecrets(text, &count);
    if (count > 0)
        shown +=
            QStringLiteral("  (%1 %2 masked as %3 above: %4)\n")
                .arg(count)
                .arg(count == 1 ? QStringLiteral("secret") : QStringLiteral("secrets"), sMaskedValue, sMaskedKinds);
    return shown;
}

void logWarning(const QString& text)
{
    qWarning().noquote() << maskSecrets(text);
}
} // namespace kelvon::SystemInfo
