#include "HostProbe/HostProbe/SecretMask.h"

#include <QDebug>
#include <QRegularExpression>

namespace kelvon::SystemInfo
{
const QString sMaskedValue = QStringLiteral("***");

bool isSecretName(const QString& name)
{
    static const QStringList inside = {QStringLiteral("TOKEN"), QStringLiteral("SECRET"), QStringLiteral("PASSWORD"),
        QStringLiteral("PASSWD"), QStringLiteral("PASSPHRASE"), QStringLiteral("KEY"), QStringLiteral("CREDENTIAL"),
        QStringLiteral("PRIVATE"), QStringLiteral("COOKIE"), QStringLiteral("SESSION"),
        QStringLiteral("AUTHORIZATION")};
    // Too short to be looked for inside other words (PATH, PASSENGER,
    // AUTHOR): these count only as a part of their own.
    static const QStringList parts = {QStringLiteral("PWD"), QStringLiteral("PASS"), QStringLiteral("PAT"),
        QStringLiteral("AUTH"), QStringLiteral("OAUTH"), QStringLiteral("CRED"), QStringLiteral("CREDS")};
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

QString maskUrlCredentials(const QString& text)
{
    // The user part ends at the last "@" before the host; it cannot hold
    // "/", so a path with an "@" further on is left alone.
    static const QRegularExpression credentials(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)[^/?#\\s]*@"));
    QString masked = text;
    masked.replace(credentials, QStringLiteral("\\1") + sMaskedValue + QLatin1Char('@'));
    return masked;
}

QString maskEnvironmentEntry(const QString& entry, bool* masked)
{
    const int equals = entry.indexOf(QLatin1Char('='));
    QString shown;
    if (equals < 0)
        shown = maskUrlCredentials(entry);
    else if (isSecretName(entry.left(equals)))
        shown = entry.left(equals + 1) + sMaskedValue;
    else
        shown = entry.left(equals + 1) + maskUrlCredentials(entry.mid(equals + 1));
    if (masked)
        *masked = shown != entry;
    return shown;
}

QString maskSecrets(const QString& text)
{
    static const QRegularExpression assignment(QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)=(\\S*)"));
    QString masked;
    int from = 0;
    QRegularExpressionMatchIterator matches = assignment.globalMatch(text);
    while (matches.hasNext())
    {
        const QRegularExpressionMatch match = matches.next();
        if (!isSecretName(match.captured(1)))
            continue;
        masked += text.mid(from, match.capturedStart(2) - from) + sMaskedValue;
        from = match.capturedEnd(2);
    }
    masked += text.mid(from);
    return maskUrlCredentials(masked);
}

void logWarning(const QString& text)
{
    qWarning().noquote() << maskSecrets(text);
}
} // namespace kelvon::SystemInfo
