#pragma once

#include <QString>
#include <QStringList>

namespace kelvon::SystemInfo
{
// The text that stands for a hidden value.
extern const QString sMaskedValue;

// True when an environment variable, a query parameter or a field of that
// name may hold a secret, in any case: the name holds TOKEN, SECRET,
// PASSWORD, PASSWD, PASSPHRASE, PASSCODE, PINCODE, PASSWORT, KENNWORT, KEY,
// CREDENTIAL, PRIVATE, COOKIE, SESSION, AUTHORIZATION, SIGNATURE or BEARER
// anywhere, or one of its parts (between "_", "-", "." and where a
// lower-case letter meets an upper-case one) is PWD, PASS, PW, PAT, PIN,
// AUTH, OAUTH, CRED, CREDS, SIG, JWT, OTP, SEED or TOTP, so that GITHUB_PAT
// is one and PATH is none. Kept: the shell's folders PWD and OLDPWD, and the
// variables the desktop names its session by (DESKTOP_SESSION, GDMSESSION,
// SESSION_MANAGER, DBUS_SESSION_BUS_ADDRESS, and XDG_SESSION_* for the word
// SESSION alone: XDG_SESSION_COOKIE is one), which say where a report comes
// from.
bool isSecretName(const QString& name);

// The text with the user-and-password part of every URL in it
// ("scheme://user:password@host") replaced by the mask.
QString maskUrlCredentials(const QString& text);

// Text as the report may show it, whatever name it is shown under (a
// value of the environment, an address from the settings, a log line, a
// command's output), with each secret inside it replaced by the mask:
// - the user and password of an address ("https://***@host", and
//   "user:password@host" without a scheme), a password holding anything
//   but blanks and commas up to the last "@" (proxies' passwords hold "/",
//   "#" and "?");
// - the value of every field whose name is a secret's (above): "name=value"
//   (a URL's query parameters "?api_key=***", a connection string's
//   "AccountKey=***;"), quoted and JSON values, "name: value", a command's
//   options ("--token ***", "--password=***");
// - authorization credentials: a token after "Bearer", and "Basic"
//   credentials (the base64 of "user:password");
// - tokens: of the JWT form ("eyJ....", three dot-separated base64url
//   parts), of the forms large services give (GitHub, GitLab, Slack,
//   Stripe, Google, AWS), and in an address's path ("/bot<id>:***/",
//   "/token/***/");
// - the body of a private key (PEM or OpenSSH);
// - the path of a webhook's address, which is its secret: Slack's
//   ("hooks.slack.com/***"), and every path below a segment "hooks",
//   "webhook", "webhooks" or "webhookb2" (Discord, Teams, Mattermost).
// count, when given, is set to the number of secrets masked.
QString maskSecrets(const QString& text, int* count = nullptr);

// True for the names of environment variables the report shows, those a
// reader of it needs: locale (LANG, LANGUAGE, LC_*, TZ), display and desktop
// (DISPLAY, WAYLAND_DISPLAY, XAUTHORITY, XDG_*, DESKTOP_SESSION, GDMSESSION,
// SESSION_MANAGER, DBUS_SESSION_BUS_ADDRESS, KDE_*, GNOME_*, keyboard and
// input method), toolkits and graphics (QT_*, QSG_*, QML_*, GTK_*, GDK_*,
// XCURSOR_*, MESA_*, LIBGL_*, DRI_PRIME, GALLIUM_DRIVER, LD_PRELOAD, ...),
// folders and search paths (PATH, HOME, PWD, OLDPWD, TMPDIR, SSH_AUTH_SOCK,
// LD_LIBRARY_PATH, ...), shell and terminal (SHELL, USER, TERM, COLORTERM,
// EDITOR, PAGER, HISTSIZE, the terminal's KONSOLE_VERSION and WINDOWID, the
// agents' GPG_AGENT_INFO, ...), the network's proxies and certificates
// (http_proxy, https_proxy, no_proxy, SSL_CERT_FILE, SSL_CERT_DIR, ...), the
// sandbox (FLATPAK_ID, SNAP, SNAP_*, WSL_DISTRO_NAME, ...) and the program's
// own (TREVALO_*). A name under one of the prefixes that says it holds a
// secret (isSecretName, the word SESSION aside) is none of them:
// QT_PROXY_PASSWORD, XDG_SESSION_COOKIE.
bool isHarmlessEnvironmentName(const QString& name);

// A value of the environment as the report may show it: maskSecrets, and
// each long random token (20 or more letters and digits of both cases, or 32
// or more hexadecimal digits) masked too, and each word (between blanks)
// that holds a password by what it is: a field of 8 or more characters
// mixing letters and digits with both cases or with a sign ("Summer2026!",
// "Passw0rd"), of no shape ordinary values take (a path or address, a
// locale, a name and its version: "Ubuntu-22.04"). count, when given, is set
// to the number of secrets masked.
QString maskEnvironmentValue(const QString& value, int* count = nullptr);

// One "NAME=value" entry of the process environment as the report may
// show it: a name the report shows (isHarmlessEnvironmentName) with its
// value through
// maskEnvironmentValue, every other its name and the mask. masked, when
// given, is set to whether anything of the value was masked.
QString maskEnvironmentEntry(const QString& entry, bool* masked = nullptr);

// What the mask hides, as the report's lines on masked values say it:
// the kinds of secretFormKinds(), each once.
extern const QString sMaskedKinds;

// The forms of secret maskSecrets knows, in the order it applies them:
// for each, the kind sMaskedKinds names it by.
QStringList secretFormKinds();
// text with the secrets of one form alone (an index of secretFormKinds())
// masked.
QString maskSecretsOfForm(const QString& text, int form);

// A part of the report (lines ending with a line end) through maskSecrets,
// with a line beneath it that counts the secrets masked, where any were.
QString maskReportPart(const QString& text);

// Every log line of the library goes through here, masked as above.
void logWarning(const QString& text);
} // namespace kelvon::SystemInfo
