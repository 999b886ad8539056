#pragma once

#include <QString>
#include <QStringList>

namespace kelvon::SystemInfo
{
// The text that stands for a hidden value.
extern const QString sMaskedValue;

// True when an environment variable of that name may hold a secret, in any
// case: the name holds TOKEN, SECRET, PASSWORD, PASSWD, PASSPHRASE, KEY,
// CREDENTIAL, PRIVATE, COOKIE, SESSION or AUTHORIZATION anywhere, or one of
// its parts (between "_", "-", "." and where a lower-case letter meets an
// upper-case one) is PWD, PASS, PAT, AUTH, OAUTH, CRED or CREDS, so that
// GITHUB_PAT is one and PATH is none. Kept: the shell's folders PWD and
// OLDPWD, and the variables the desktop names its session by
// (XDG_SESSION_*, DESKTOP_SESSION, GDMSESSION, SESSION_MANAGER,
// DBUS_SESSION_BUS_ADDRESS), which say where a report comes from.
bool isSecretName(const QString& name);

// The text with the user-and-password part of every URL in it
// ("scheme://user:password@host") replaced by the mask.
QString maskUrlCredentials(const QString& text);

// One "NAME=value" entry of the process environment as the report may
// show it: a secret's value masked, and credentials of URLs masked. masked,
// when given, is set to whether anything of the entry was masked.
QString maskEnvironmentEntry(const QString& entry, bool* masked = nullptr);

// Free text (a log line, a command's output) with the value of every
// "NAME=value" whose name is a secret's masked, and URL credentials too.
QString maskSecrets(const QString& text);

// Every log line of the library goes through here, masked as above.
void logWarning(const QString& text);
} // namespace kelvon::SystemInfo
