#include "HostProbe/HostProbe/SecretMask.h"

#include <QDebug>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace kelvon::SystemInfo
{
const QString sMaskedValue = QStringLiteral("***");

bool isSecretName(const QString& name)
{
    static const QStringList inside = {QStringLiteral("TOKEN"), QStringLiteral("SECRET"), QStringLiteral("PASSWORD"),
        QStringLiteral("PASSWD"), QStringLiteral("PASSPHRASE"), QStringLiteral("KEY"), QStringLiteral("CREDENTIAL"),
        QStringLiteral("PRIVATE"), QStringLiteral("COOKIE"), QStringLiteral("SESSION"), QStringLiteral("AUTHORIZATION"),
        QStringLiteral("SIGNATURE"), QStringLiteral("BEARER"), QStringLiteral("PASSCODE"), QStringLiteral("PINCODE"),
        QStringLiteral("PASSWORT"), QStringLiteral("KENNWORT")};
    // Too short to be looked for inside other words (PATH, PASSENGER,
    // AUTHOR): these count only as a part of their own.
    static const QStringList parts = {QStringLiteral("PWD"), QStringLiteral("PASS"), QStringLiteral("PAT"),
        QStringLiteral("AUTH"), QStringLiteral("OAUTH"), QStringLiteral("CRED"), QStringLiteral("CREDS"),
        QStringLiteral("SIG"), QStringLiteral("JWT"), QStringLiteral("OTP"), QStringLiteral("SEED"),
        QStringLiteral("TOTP"), QStringLiteral("PW"), QStringLiteral("PIN")};
    static const QStringList keptNames = {QStringLiteral("PWD"), QStringLiteral("OLDPWD"),
        QStringLiteral("DESKTOP_SESSION"), QStringLiteral("GDMSESSION"), QStringLiteral("SESSION_MANAGER"),
        QStringLiteral("DBUS_SESSION_BUS_ADDRESS")};
    static const QRegularExpression partBoundary(QStringLiteral("[_.\\-]+|(?<=[a-z0-9])(?=[A-Z])"));

    // A kept name keeps only the word it is kept for: XDG_SESSION_COOKIE
    // names a cookie all the same.
    if (keptNames.contains(name))
        return false;
    const bool desktopSession = name.startsWith(QLatin1String("XDG_SESSION_"));
    for (const QString& word : inside)
    {
        if ((!desktopSession || word != QLatin1String("SESSION")) && name.contains(word, Qt::CaseInsensitive))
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
// The user part of a URL ends at the last "@" before the host: a user
// alone holds no "/", "?" or "#", so a path with an "@" further on is left
// alone; a password, as proxies are given one, holds any of them, and ends
// at the last "@" of the word.
const QRegularExpression& urlCredentials()
{
    static const QRegularExpression pattern(
        QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)([^/?#\\s]*|[^/?#\\s:@,\"'<>]*:[^\\s,\"'<>]*)@"));
    return pattern;
}

// Replaces the group "secret" (else group 2) of each match of pattern that
// accept takes by the mask and counts the replacements. A match whose
// secret is empty or already the mask is left, and so is one that accept
// refuses: the search goes on after its group 1, so that a field inside a
// value it left is still seen.
template <typename Accept>
QString maskMatches(QString text, const QRegularExpression& pattern, int* count, Accept accept)
{
    const int group = std::max(pattern.namedCaptureGroups().indexOf(QStringLiteral("secret")), 2);
    int offset = 0;
    for (;;)
    {
        const QRegularExpressionMatch match = pattern.match(text, offset);
        if (!match.hasMatch())
            break;
        const QString secret = match.captured(group);
        if (secret.isEmpty() || secret == sMaskedValue || !accept(match))
        {
            offset = std::max(match.capturedEnd(1), match.capturedStart(0) + 1);
            continue;
        }
        text.replace(match.capturedStart(group), match.capturedLength(group), sMaskedValue);
        offset = match.capturedStart(group) + sMaskedValue.size();
        ++*count;
    }
    return text;
}

// The name of a match that has one ("name"), else its group 1 without
// the sign that ends it, is a secret's.
bool namesASecret(const QRegularExpressionMatch& match)
{
    const QString name = match.captured(QStringLiteral("name"));
    return isSecretName(name.isNull() ? match.captured(1).chopped(1) : name);
}

// "Basic" credentials are the base64 of "user:password"; a device's "Basic
// Display Adapter" is none.
bool isBasicCredentials(const QRegularExpressionMatch& match)
{
    if (!match.captured(1).trimmed().startsWith(QLatin1String("Basic"), Qt::CaseInsensitive))
        return true;
    const QByteArray decoded = QByteArray::fromBase64(
        match.captured(2).toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    return decoded.contains(':');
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

namespace
{
// What the forms hide, in the order the report names them.
enum Kind
{
    AddressCredentials,
    NamedValues,
    AuthorizationCredentials,
    Tokens,
    PrivateKeys,
    WebhookPaths,
    KindCount
};

const char* const KindTexts[KindCount] = {"the user and password of addresses",
    "the values of fields, options and query parameters whose names may hold a secret", "authorization credentials",
    "tokens", "private keys", "the paths of webhooks"};

bool acceptAll(const QRegularExpressionMatch&)
{
    return true;
}

struct Form
{
    Kind kind;
    const QRegularExpression* pattern;
    bool (*accept)(const QRegularExpressionMatch&);
};

// Every form of secret the mask knows, in the order it applies them: a
// value masked by one is the mask for those after it.
const std::vector<Form>& forms()
{
    // A name where no other name character stands before it (one or two
    // dashes of a command's option may), "=" (blanks around it, as in a
    // credentials file), and its value up to the next separator of query
    // parameters, connection-string fields or words.
    static const QRegularExpression field(
        QStringLiteral("((?<![A-Za-z0-9_.\\-])(?<name>-{0,2}[A-Za-z_][A-Za-z0-9_.\\-]*)[ \\t]*=[ \\t]*)"
                       "(?<secret>[^&;#\\s,\"'<>]*)"));
    // A name, maybe quoted, then "=" or ":" and a quoted value: a JSON
    // member, a quoted field ("password": "x y", password='x').
    static const QRegularExpression doubleQuoted(
        QStringLiteral("((?<![A-Za-z0-9_.\\-])[\"']?(?<name>-{0,2}[A-Za-z_][A-Za-z0-9_.\\-]*)[\"']?\\s*[:=]\\s*\")"
                       "(?<secret>(?:[^\"\\\\\\n]|\\\\.)*)"));
    static const QRegularExpression singleQuoted(
        QStringLiteral("((?<![A-Za-z0-9_.\\-])[\"']?(?<name>-{0,2}[A-Za-z_][A-Za-z0-9_.\\-]*)[\"']?\\s*[:=]\\s*')"
                       "(?<secret>[^'\\n]*)"));
    // "name: value" (a setting, a header): the word after it, after the
    // scheme of authorization credentials.
    static const QRegularExpression colon(
        QStringLiteral("((?<![A-Za-z0-9_.\\-])(?<name>-{0,2}[A-Za-z_][A-Za-z0-9_.\\-]*):[ \\t]+"
                       "(?:(?:Bearer|Basic|Token)[ \\t]+)?)(?<secret>[^\\s\"',;<>]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // A command's option and its value after a blank ("--token x").
    static const QRegularExpression option(QStringLiteral(
        "((?<![A-Za-z0-9_.\\-])--?(?<name>[A-Za-z][A-Za-z0-9_.\\-]*)[ \\t]+)(?<secret>[^\\s\"'\\-][^\\s\"']*)"));
    // The credentials of an authorization header: a bearer token wherever
    // it stands, "Basic" credentials after "Authorization:" or where the
    // text begins with them (a value), so that a device's "Basic Display
    // Adapter" stays as it is.
    static const QRegularExpression scheme(
        QStringLiteral("((?:\\bBearer|\\bAuthorization:\\s*Basic|^Basic)\\s+)([A-Za-z0-9._~+/\\-]+=*)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression jwt(
        QStringLiteral("()((?<![A-Za-z0-9_\\-])eyJ[A-Za-z0-9_\\-]+\\.[A-Za-z0-9_\\-]+\\.[A-Za-z0-9_\\-]*)"));
    // Tokens of the forms the large services give, wherever they stand:
    // GitHub's, GitLab's, Slack's, Stripe's, Google's API keys and AWS's
    // access key ids.
    static const QRegularExpression knownToken(
        QStringLiteral("()((?<![A-Za-z0-9_\\-])(?:gh[pousr]_[A-Za-z0-9]{16,}|github_pat_[A-Za-z0-9_]{16,}"
                       "|glpat-[A-Za-z0-9_\\-]{16,}|xox[abposr]-[A-Za-z0-9\\-]{8,}|[sr]k_(?:live|test)_[A-Za-z0-9]{8,}"
                       "|AIza[A-Za-z0-9_\\-]{30,}|(?:AKIA|ASIA)[A-Z0-9]{16})(?![A-Za-z0-9_\\-]))"));
    // The body of a private key (PEM or OpenSSH), up to its end line or the
    // end of the text.
    static const QRegularExpression privateKey(QStringLiteral(
        "(-----BEGIN [A-Z0-9 ]*PRIVATE KEY-----)([\\s\\S]*?)(?=-----END [A-Z0-9 ]*PRIVATE KEY-----|\\z)"));
    static const QRegularExpression webhook(
        QStringLiteral(
            "(://(?:hooks\\.slack\\.com/|[^/?#\\s]+/(?:[^?#\\s]*/)?(?:hooks|webhooks?|webhookb2)/))([^?#\\s]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // A token as a segment of a path: a bot's ("/bot<id>:<token>/") and the
    // one after a segment that names it ("/token/<token>/").
    static const QRegularExpression pathToken(
        QStringLiteral("((?:/bot[0-9]+:|/(?:tokens?|secrets?|api[_\\-]?keys?|access[_\\-]tokens?|passwords?|"
                       "auth[_\\-]tokens?)/))([^/?#\\s]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // An address without a scheme ("user:password@host/..."), as an
    // address may be typed; a mail address has no password.
    static const QRegularExpression bareCredentials(
        QStringLiteral("()((?<![^\\s\"'=<(,;])(?!mailto:)[^\\s/@:\"'=<>,]+:(?!//)[^\\s\"'<>,]+)(?=@[A-Za-z0-9\\[])"));
    static const std::vector<Form> all = {{NamedValues, &field, namesASecret},
        {NamedValues, &doubleQuoted, namesASecret}, {NamedValues, &singleQuoted, namesASecret},
        {NamedValues, &colon, namesASecret}, {NamedValues, &option, namesASecret},
        {AuthorizationCredentials, &scheme, isBasicCredentials}, {Tokens, &jwt, acceptAll},
        {Tokens, &knownToken, acceptAll}, {PrivateKeys, &privateKey, acceptAll}, {WebhookPaths, &webhook, acceptAll},
        {Tokens, &pathToken, acceptAll}, {AddressCredentials, &urlCredentials(), acceptAll},
        {AddressCredentials, &bareCredentials, acceptAll}};
    return all;
}

QString maskedKinds()
{
    QString text;
    for (int kind = 0; kind < KindCount; ++kind)
    {
        if (kind > 0)
            text += QLatin1String(kind == KindCount - 1 ? " and " : ", ");
        text += QLatin1String(KindTexts[kind]);
    }
    return text;
}
} // namespace

const QString sMaskedKinds = maskedKinds();

QStringList secretFormKinds()
{
    QStringList kinds;
    for (const Form& form : forms())
        kinds.append(QLatin1String(KindTexts[form.kind]));
    return kinds;
}

QString maskSecretsOfForm(const QString& text, int form)
{
    int count = 0;
    if (form < 0 || form >= int(forms().size()))
        return text;
    const Form& chosen = forms().at(size_t(form));
    return maskMatches(text, *chosen.pattern, &count, chosen.accept);
}

QString maskSecrets(const QString& text, int* count)
{
    int masked = 0;
    QString shown = text;
    for (const Form& form : forms())
        shown = maskMatches(shown, *form.pattern, &masked, form.accept);
    if (count)
        *count = masked;
    return shown;
}

bool isHarmlessEnvironmentName(const QString& name)
{
    // Locale, display and desktop, toolkits and graphics, folders and
    // search paths, shell and terminal, the network's proxies and
    // certificates, the sandbox a program runs in, and the program's own
    // switches: what a reader of the report needs to tell why the program
    // runs as it does.
    static const QStringList names = {QStringLiteral("LANG"), QStringLiteral("LANGUAGE"), QStringLiteral("TZ"),
        QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("XAUTHORITY"),
        QStringLiteral("DESKTOP_SESSION"), QStringLiteral("GDMSESSION"), QStringLiteral("SESSION_MANAGER"),
        QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("KEYBOARD_LAYOUT"), QStringLiteral("XMODIFIERS"),
        QStringLiteral("WINDOWPATH"), QStringLiteral("IM_CONFIG_PHASE"), QStringLiteral("CLUTTER_IM_MODULE"),
        QStringLiteral("SDL_IM_MODULE"), QStringLiteral("DESKTOP_STARTUP_ID"),
        QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE"), QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE_PID"),
        QStringLiteral("GNOME_KEYRING_CONTROL"), QStringLiteral("GNOME_KEYRING_PID"), QStringLiteral("CHROME_DESKTOP"),
        QStringLiteral("PATH"), QStringLiteral("HOME"), QStringLiteral("PWD"), QStringLiteral("OLDPWD"),
        QStringLiteral("TMPDIR"), QStringLiteral("TEMP"), QStringLiteral("TMP"), QStringLiteral("SSH_AUTH_SOCK"),
        QStringLiteral("SHELL"), QStringLiteral("SHLVL"), QStringLiteral("USER"), QStringLiteral("USERNAME"),
        QStringLiteral("LOGNAME"), QStringLiteral("HOSTNAME"), QStringLiteral("HOSTTYPE"), QStringLiteral("OSTYPE"),
        QStringLiteral("MACHTYPE"), QStringLiteral("MAIL"), QStringLiteral("_"), QStringLiteral("TERM"),
        QStringLiteral("COLORTERM"), QStringLiteral("TERMINFO"), QStringLiteral("TERM_PROGRAM"),
        QStringLiteral("TERM_PROGRAM_VERSION"), QStringLiteral("VTE_VERSION"), QStringLiteral("COLUMNS"),
        QStringLiteral("LINES"), QStringLiteral("LS_COLORS"), QStringLiteral("LESSOPEN"), QStringLiteral("LESSCLOSE"),
        QStringLiteral("EDITOR"), QStringLiteral("VISUAL"), QStringLiteral("PAGER"), QStringLiteral("SYSTEMD_EXEC_PID"),
        QStringLiteral("MANAGERPID"), QStringLiteral("JOURNAL_STREAM"), QStringLiteral("GJS_DEBUG_TOPICS"),
        QStringLiteral("GJS_DEBUG_OUTPUT"), QStringLiteral("DEBUGINFOD_URLS"), QStringLiteral("SSH_AGENT_PID"),
        QStringLiteral("http_proxy"), QStringLiteral("https_proxy"), QStringLiteral("ftp_proxy"),
        QStringLiteral("all_proxy"), QStringLiteral("no_proxy"), QStringLiteral("HTTP_PROXY"),
        QStringLiteral("HTTPS_PROXY"), QStringLiteral("FTP_PROXY"), QStringLiteral("ALL_PROXY"),
        QStringLiteral("NO_PROXY"), QStringLiteral("SSL_CERT_FILE"), QStringLiteral("SSL_CERT_DIR"),
        QStringLiteral("CURL_CA_BUNDLE"), QStringLiteral("LD_PRELOAD"), QStringLiteral("DRI_PRIME"),
        QStringLiteral("GALLIUM_DRIVER"), QStringLiteral("GALLIUM_HUD"), QStringLiteral("EGL_PLATFORM"),
        QStringLiteral("VDPAU_DRIVER"), QStringLiteral("LIBVA_DRIVER_NAME"), QStringLiteral("VK_ICD_FILENAMES"),
        QStringLiteral("__NV_PRIME_RENDER_OFFLOAD"), QStringLiteral("SDL_VIDEODRIVER"), QStringLiteral("FLATPAK_ID"),
        QStringLiteral("FLATPAK_SANDBOX_DIR"), QStringLiteral("SNAP"), QStringLiteral("APPIMAGE"),
        QStringLiteral("APPDIR"), QStringLiteral("container"), QStringLiteral("WSL_DISTRO_NAME"),
        QStringLiteral("WSLENV"), QStringLiteral("WSL_INTEROP"), QStringLiteral("WINDOWID"),
        QStringLiteral("COLORFGBG"), QStringLiteral("KONSOLE_VERSION"), QStringLiteral("KONSOLE_DBUS_SERVICE"),
        QStringLiteral("KONSOLE_DBUS_SESSION"), QStringLiteral("KONSOLE_DBUS_WINDOW"), QStringLiteral("PROFILEHOME"),
        QStringLiteral("SSH_AGENT_LAUNCHER"), QStringLiteral("GPG_AGENT_INFO"), QStringLiteral("MOZ_ENABLE_WAYLAND"),
        QStringLiteral("MEMORY_PRESSURE_WATCH"), QStringLiteral("HISTCONTROL"), QStringLiteral("HISTSIZE"),
        QStringLiteral("HISTFILESIZE")};
    static const QStringList prefixes = {QStringLiteral("LC_"), QStringLiteral("XDG_"), QStringLiteral("QT_"),
        QStringLiteral("QML_"), QStringLiteral("QML2_"), QStringLiteral("QSG_"), QStringLiteral("GTK_"),
        QStringLiteral("GTK2_"), QStringLiteral("GDK_"), QStringLiteral("KDE_"), QStringLiteral("GNOME_"),
        QStringLiteral("PLASMA_"), QStringLiteral("XCURSOR_"), QStringLiteral("XKB_"), QStringLiteral("MESA_"),
        QStringLiteral("LIBGL_"), QStringLiteral("__GLX_"), QStringLiteral("__GL_"), QStringLiteral("SNAP_"),
        QStringLiteral("TREVALO_")};
    // Search paths of the loader and of tools: folders, one after another.
    static const QStringList paths = {QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral("MANPATH"),
        QStringLiteral("INFOPATH"), QStringLiteral("PKG_CONFIG_PATH")};
    if (names.contains(name) || paths.contains(name))
        return true;
    // A name under a prefix is anyone's: the words it says what it holds
    // by count, but the desktop session every desktop names.
    for (const QString& prefix : prefixes)
    {
        if (name.startsWith(prefix) && name.size() > prefix.size())
            return !isSecretName(QString(name).remove(QLatin1String("SESSION"), Qt::CaseInsensitive));
    }
    return false;
}

namespace
{
// A long random token inside a value: a word of the characters tokens are
// written in, 20 or more of them mixing digits and both cases of letters,
// or 32 or more hexadecimal digits mixing digits and letters. The words of
// ordinary values (folders, names, versions, colours) are shorter or of
// one case.
bool isRandomToken(const QRegularExpressionMatch& match)
{
    const QString word = match.captured(2);
    bool digit = false;
    bool lower = false;
    bool upper = false;
    bool hex = true;
    for (const QChar c : word)
    {
        digit = digit || c.isDigit();
        lower = lower || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        upper = upper || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        hex = hex && (c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')));
    }
    return (word.size() >= 20 && digit && lower && upper) || (word.size() >= 32 && hex && digit && (lower || upper));
}

// A field of a value (between blanks and the separators of lists and
// settings) that is a password by what it is: 8 to 128 characters mixing
// letters and digits with both cases of letters or with a sign passwords
// hold ("!", "#", "$", "%", "&", "*", "?", "^", brackets, ...), and of none
// of the shapes ordinary values take: a path or an address (a "/"), a
// locale ("de_DE.UTF-8", "C.UTF-8") or a name and its version, apart or
// dotted ("Ubuntu-22.04", "Qt5.15.2"). "Summer2026!", "Summer2026" and
// "Passw0rd" are passwords; "xterm-256color", "eDP-1", "Adwaita:dark" are
// none.
bool isPasswordLike(QStringView field)
{
    if (field.size() < 8 || field.size() > 128 || field.contains(QLatin1Char('/')) || field.contains(QLatin1Char('\\')))
        return false;
    bool lower = false;
    bool upper = false;
    bool digit = false;
    bool sign = false;
    for (const QChar c : field)
    {
        if (c.isLower())
            lower = true;
        else if (c.isUpper())
            upper = true;
        else if (c.isDigit())
            digit = true;
        else if (!QStringView(u"-_.:+~@ ").contains(c))
            sign = true;
    }
    if (!(lower || upper) || !digit || !((lower && upper) || sign))
        return false;
    static const QRegularExpression ordinary(
        QStringLiteral("^(?:(?:[a-z]{1,3}|C|POSIX)(?:_[A-Z]{2})?(?:\\.[A-Za-z0-9\\-]+)?(?:@[A-Za-z]+)?"
                       "|[A-Za-z]+(?:[\\-_][A-Za-z]+)*"
                       "(?:[\\-_][vV]?[0-9]+(?:[._\\-][0-9]+)*|[vV]?[0-9]+(?:[._\\-][0-9]+)+)[A-Za-z]?)$"));
    return !ordinary.match(field).hasMatch();
}

// A word of a value (between blanks) holding a password-like field, masked
// whole: a list or a setting that holds one is the secret's.
bool holdsPassword(const QRegularExpressionMatch& match)
{
    static const QRegularExpression separators(QStringLiteral("[:;,=]"));
    const QString word = match.captured(2);
    for (const QStringRef& field : word.splitRef(separators, Qt::SkipEmptyParts))
    {
        if (isPasswordLike(field))
            return true;
    }
    return false;
}
} // namespace

QString maskEnvironmentValue(const QString& value, int* count)
{
    int masked = 0;
    QString shown = maskSecrets(value, &masked);
    static const QRegularExpression word(QStringLiteral("()((?<![A-Za-z0-9+=_\\-])[A-Za-z0-9+=_\\-]{20,})"));
    shown = maskMatches(shown, word, &masked, isRandomToken);
    static const QRegularExpression blankSeparated(QStringLiteral("((?:^|\\s))(\\S+)"));
    shown = maskMatches(shown, blankSeparated, &masked, holdsPassword);
    if (count)
        *count = masked;
    return shown;
}

QString maskEnvironmentEntry(const QString& entry, bool* masked)
{
    // What a variable may hold has no end of forms: only the names a reader
    // needs are shown, a name that says it holds a secret never, and every
    // value shown without the secrets its shape shows.
    const int equals = entry.indexOf(QLatin1Char('='));
    const QString name = equals > 0 ? entry.left(equals) : QString();
    const bool shownName = equals > 0 && isHarmlessEnvironmentName(name);
    int secrets = 0;
    const QString shown = shownName ? entry.left(equals + 1) + maskEnvironmentValue(entry.mid(equals + 1), &secrets)
        : equals > 0                ? entry.left(equals + 1) + sMaskedValue
                                    : sMaskedValue;
    if (masked)
        *masked = !shownName || secrets > 0;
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
