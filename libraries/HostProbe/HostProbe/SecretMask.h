#pragma once

#include <QString>
#include <QStringList>

namespace kelvon::SystemInfo
{
// The text that stands for a hidden value.
extern const QString sMaskedValue;

// True when an environment variable of that name holds a secret: the name
// holds TOKEN, SECRET, PASSWORD, PASSWD, KEY or CREDENTIAL, in any case.
bool isSecretName(const QString& name);

// The text with the user-and-password part of every URL in it
// ("scheme://user:password@host") replaced by the mask.
QString maskUrlCredentials(const QString& text);

// One "NAME=value" entry of the process environment as the report may
// show it: a secret's value masked, and credentials of URLs masked.
QString maskEnvironmentEntry(const QString& entry);

// Free text (a log line, a command's output) with the value of every
// "NAME=value" whose name is a secret's masked, and URL credentials too.
QString maskSecrets(const QString& text);

// Every log line of the library goes through here, masked as above.
void logWarning(const QString& text);
} // namespace kelvon::SystemInfo
