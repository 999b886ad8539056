#include "HostProbe/HostProbe/SecretMask.h"

#include <QDebug>
#include <QRegularExpression>

namespace kelvon::SystemInfo
{
const QString sMaskedValue = QStringLiteral("***");

bool isSecretName(const QString& name)
{
    static const QStringList words = {QStringLiteral("TOKEN"), QStringLiteral("SECRET"), QStringLiteral("PASSWORD"),
        QStringLiteral("PASSWD"), QStringLiteral("KEY"), QStringLiteral("CREDENTIAL")};
    for (const QString& word : words)
    {
        if (name.contains(word, Qt::CaseInsensitive))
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

QString maskEnvironmentEntry(const QString& entry)
{
    const int equals = entry.indexOf(QLatin1Char('='));
    if (equals < 0)
        return maskUrlCredentials(entry);
    const QString name = entry.left(equals);
    if (isSecretName(name))
        return name + QLatin1Char('=') + sMaskedValue;
    return name + QLatin1Char('=') + maskUrlCredentials(entry.mid(equals + 1));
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
