#include "Logging/Controller/Logging.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <QTime>

#include <algorithm>
#include <cstdio>
#include <mutex>

#ifndef TREVALO_SOURCE_ROOT
#error "TREVALO_SOURCE_ROOT must name the absolute path of the source tree"
#endif

QString Logging::m_logfilePath;
std::mutex Logging::m_mutex;
QByteArrayList Logging::m_lines;
int Logging::m_linesSinceWriteAttempt = 0;
bool Logging::m_isSignalLoggingEnabled = false;
bool Logging::m_isCachingDisabled = false;

namespace
{

// True while this thread holds the log mutex. Qt may raise a warning of its
// own from the file access done under the lock; such a message must not come
// back into the log on this thread, which would wait for the mutex it holds.
// The message handler's own re-entry is already caught by Qt, but records
// from Log, LogDebug and the signal records are not.
thread_local bool t_isHoldingLogLock = false;

class LogLockGuard
{
public:
    explicit LogLockGuard(std::mutex& mutex) : m_locker(mutex) { t_isHoldingLogLock = true; }
    ~LogLockGuard() { t_isHoldingLogLock = false; }

    LogLockGuard(const LogLockGuard&) = delete;
    LogLockGuard& operator=(const LogLockGuard&) = delete;

private:
    std::lock_guard<std::mutex> m_locker;
};

// Qt ends the process after the handler returns for a fatal message, and
// also for warnings and criticals when these variables are set.
bool EndsProcess(QtMsgType type)
{
    static const bool areWarningsFatal = !qgetenv("QT_FATAL_WARNINGS").isEmpty();
    static const bool areCriticalsFatal = !qgetenv("QT_FATAL_CRITICALS").isEmpty();
    switch (type)
    {
    case QtFatalMsg:
        return true;
    case QtCriticalMsg:
        return areCriticalsFatal || areWarningsFatal;
    case QtWarningMsg:
        return areWarningsFatal;
    default:
        return false;
    }
}

QString EventName(QtMsgType type)
{
    switch (type)
    {
    case QtDebugMsg:
        return QStringLiteral("QtDebug");
    case QtWarningMsg:
        return QStringLiteral("QtWarning");
    case QtCriticalMsg:
        return QStringLiteral("QtCritical");
    case QtFatalMsg:
        return QStringLiteral("QtFatal");
    case QtInfoMsg:
        return QStringLiteral("QtInfo");
    }
    return QString();
}

// Empty when the record must carry no "thread" key.
QString CurrentThreadText()
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return QString();
    const QThread* current = QThread::currentThread();
    if (!current)
        return QString();
    if (current == application->thread())
        return QStringLiteral("Main thread");

    const QString id = Logging::FormatPointer(QThread::currentThreadId());
    const QString name = current->objectName();
    return name.isEmpty() ? id : name + QLatin1Char(' ') + id;
}

// role is "sender" or "receiver": the object's address and class name go
// under role + "Object" and role + "Class".
void InsertObjectKeys(QJsonObject& record, const QString& role, const QObject* object)
{
    record.insert(role + QStringLiteral("Object"), Logging::FormatPointer(object));
    record.insert(role + QStringLiteral("Class"),
        object ? Logging::ExtractClassName(QString::fromLatin1(object->metaObject()->className())) : QString());
}

} // namespace

void Logging::Init()
{
    // The first argument is the program itself.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool isQtLoggingEnabled = arguments.contains(QStringLiteral("-logQt"), Qt::CaseInsensitive);

    QString path;
    const QString dir = GetLogFileDir();
    if (!dir.isEmpty())
    {
        path = dir + QStringLiteral("/logfile_")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss")) + QStringLiteral(".jsonl");
    }

    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        m_isSignalLoggingEnabled = arguments.contains(QStringLiteral("-logSignals"), Qt::CaseInsensitive);
        m_isCachingDisabled = arguments.contains(QStringLiteral("-disableLogCache"), Qt::CaseInsensitive);
        m_logfilePath = path;
    }

    if (isQtLoggingEnabled)
        qInstallMessageHandler(QtMessageHandler);

    DeleteOldLogFiles();
}

void Logging::Finish()
{
    LogLockGuard lock(m_mutex);
    FlushLines();
    // What is logged after the end (from the application's teardown) has no
    // later flush to wait for.
    m_isCachingDisabled = true;
}

void Logging::Log(const QString& event, const QString& msg, const char* file, int line)
{
    QJsonObject record;
    LogToConsole(event, msg, record, file, line);
    LogToFile(event, msg, record, file, line);
}

void Logging::LogDebug(QString msg, const char* file, int line)
{
    Log(QStringLiteral("Debug"), msg, file, line);
}

void Logging::QtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    const QString event = EventName(type);
    const bool endsProcess = EndsProcess(type);
    QJsonObject record;
    LogToConsole(event, msg, record, context.file, context.line);
    LogToFile(event, msg, record, context.file, context.line, endsProcess);
    if (endsProcess)
        std::fflush(stdout);
}

void Logging::LogEmittedSignal(
    const char* signal, const QObject* sender, const char* senderMethod, const char* file, int line)
{
    if (!m_isSignalLoggingEnabled)
        return;

    QJsonObject record;
    InsertObjectKeys(record, QStringLiteral("sender"), sender);
    record.insert(QStringLiteral("senderMethod"), ExtractMethodName(QString::fromUtf8(senderMethod)));

    const QString signalName = ExtractSignalName(QString::fromUtf8(signal));
    record.insert(QStringLiteral("signalName"), signalName);

    int signalId = -1;
    if (sender)
    {
        const QMetaObject* metaObject = sender->metaObject();
        signalId = metaObject->indexOfSignal(QMetaObject::normalizedSignature(signal).constData());
        for (int i = metaObject->methodOffset(); signalId < 0 && i < metaObject->methodCount(); ++i)
        {
            if (QString::fromLatin1(metaObject->method(i).name()) == signalName)
                signalId = i;
        }
    }
    if (signalId >= 0)
        record.insert(QStringLiteral("signalId"), signalId);

    QString msg = QStringLiteral("Signal ") + (signalId >= 0 ? QString::number(signalId) : QStringLiteral("?"));
    if (!signalName.isEmpty())
        msg += QStringLiteral(" (") + signalName + QLatin1Char(')');
    msg += QStringLiteral(" was emitted.");

    LogToFile(QStringLiteral("EmitSignal"), msg, record, file, line);
}

void Logging::LogReceivedSignal(const QObject* receiver, const QObject* sender, int signalId,
    const char* receiverMethod, const char* file, int line)
{
    if (!m_isSignalLoggingEnabled)
        return;

    QJsonObject record;
    InsertObjectKeys(record, QStringLiteral("receiver"), receiver);
    record.insert(QStringLiteral("receiverMethod"), ExtractMethodName(QString::fromUtf8(receiverMethod)));
    if (sender)
        InsertObjectKeys(record, QStringLiteral("sender"), sender);
    if (signalId != -1)
        record.insert(QStringLiteral("signalId"), signalId);

    const QString msg = QStringLiteral("Signal ") + (signalId != -1 ? QString::number(signalId) : QStringLiteral("?"))
        + QStringLiteral(" was received.");

    LogToFile(QStringLiteral("ReceiveSignal"), msg, record, file, line);
}

void Logging::ReportDbError(const QSqlQuery& query, const char* file, int line)
{
    const QSqlError error = query.lastError();
    // No message context: the caller's full path is part of the text.
    QMessageLogger().critical("Error %s (type: %d) accessing project database in %s %d", qUtf8Printable(error.text()),
        static_cast<int>(error.type()), file ? file : "", line);
}

QString Logging::GetLogFileDir()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir;
}

QString Logging::FormatSourceFileName(const QString& path)
{
    if (path.isEmpty())
        return QString();

    // cleanPath also drops a leading "./" of a relative path, such as one
    // that ccache's base-directory rewriting leaves in __FILE__.
    const QString cleaned = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (QDir::isRelativePath(cleaned))
        return cleaned;

    static const QString rootPrefix = [] {
        QString root = QDir::cleanPath(QDir::fromNativeSeparators(QStringLiteral(TREVALO_SOURCE_ROOT)));
        if (!root.endsWith(QLatin1Char('/')))
            root += QLatin1Char('/');
        return root;
    }();
    if (cleaned.startsWith(rootPrefix) && cleaned.size() > rootPrefix.size())
        return cleaned.mid(rootPrefix.size());
    return path;
}

QString Logging::FormatPointer(const void* p)
{
    return QLatin1Char('@') + QString::number(reinterpret_cast<quintptr>(p), 16);
}

QString Logging::ExtractClassName(const QString& name)
{
    const int separator = name.lastIndexOf(QLatin1String("::"));
    return separator < 0 ? name : name.mid(separator + 2);
}

QString Logging::ExtractMethodName(const QString& signature)
{
    // The argument list opens at the first "(" that directly follows the
    // name. Qualifiers are dropped only before it, so a qualified argument
    // type (const std::vector<int>&) cannot take the method's place; a "("
    // after a blank or at the start belongs to the return type or scope, as
    // in "void (anonymous namespace)::Foo::Bar(int)".
    int argumentList = -1;
    for (int i = 1; i < signature.size() && argumentList < 0; ++i)
    {
        if (signature.at(i) == QLatin1Char('(') && signature.at(i - 1) != QLatin1Char(' '))
            argumentList = i;
    }

    QString name = argumentList < 0 ? signature : signature.left(argumentList);
    for (int separator = name.indexOf(QLatin1String("::")); separator >= 0;
         separator = name.indexOf(QLatin1String("::")))
    {
        name.remove(0, separator + 2);
    }
    return name + QStringLiteral("()");
}

QString Logging::ExtractSignalName(const QString& signature)
{
    const int argumentList = signature.indexOf(QLatin1Char('('));
    return argumentList > 0 ? signature.left(argumentList) : signature;
}

bool Logging::IsLogFileName(const QString& fileName)
{
    // [0-9], not \d: \d would also accept digits of other scripts.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("logfile_([0-9]{4}-[0-9]{2}-[0-9]{2})_([0-9]{2}-[0-9]{2}-[0-9]{2})\\.jsonl")));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return false;
    // Date and time are checked apart: a local time that falls into a
    // daylight-saving gap is still a name this program may have written.
    return QDate::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd")).isValid()
        && QTime::fromString(match.captured(2), QStringLiteral("hh-mm-ss")).isValid();
}

void Logging::LogToConsole(
    const QString& event, const QString& msg, QJsonObject& /*record*/, const char* file, int line)
{
    const QByteArray text =
        (event + QStringLiteral(": ") + msg + QStringLiteral(" (") + FormatSourceFileName(QString::fromUtf8(file))
            + QLatin1Char(':') + QString::number(line) + QStringLiteral(")\n"))
            .toUtf8();
    std::fputs(text.constData(), stdout);
}

void Logging::LogToFile(
    const QString& event, const QString& msg, QJsonObject& record, const char* file, int line, bool mustWriteNow)
{
    record.insert(QStringLiteral("msg"), msg);
    record.insert(QStringLiteral("event"), event);
    record.insert(
        QStringLiteral("date"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
    record.insert(QStringLiteral("sourceFileName"), FormatSourceFileName(QString::fromUtf8(file)));
    record.insert(QStringLiteral("sourceLineNumber"), line);
    const QString thread = CurrentThreadText();
    if (!thread.isEmpty())
        record.insert(QStringLiteral("thread"), thread);

    AddLine(QJsonDocument(record).toJson(QJsonDocument::Compact), mustWriteNow);
}

void Logging::AddLine(const QByteArray& line, bool mustWriteNow)
{
    if (t_isHoldingLogLock)
    {
        // Raised by the log's own file access on this thread (see
        // LogLockGuard); standard error is the only safe place for it.
        std::fputs(line.constData(), stderr);
        std::fputc('\n', stderr);
        return;
    }

    LogLockGuard lock(m_mutex);
    m_lines.append(line);
    if (m_lines.size() > MaxCachedLines)
        m_lines.erase(m_lines.begin(), m_lines.begin() + (m_lines.size() - MaxCachedLines));

    ++m_linesSinceWriteAttempt;
    if (mustWriteNow || m_isCachingDisabled || m_linesSinceWriteAttempt >= CacheBatchSize)
        FlushLines();
}

// Runs with m_mutex held. A failed write keeps the cache for the next
// attempt, which comes with the next batch (or the next record when caching
// is off, or at Finish).
bool Logging::FlushLines()
{
    m_linesSinceWriteAttempt = 0;
    if (m_lines.isEmpty())
        return true;

    QFile file;
    if (!OpenLogFile(file))
        return false;

    QByteArray bytes;
    for (const QByteArray& line : qAsConst(m_lines))
    {
        bytes += line;
        bytes += '\n';
    }
    const qint64 sizeBefore = file.size();
    if (file.write(bytes) != bytes.size() || !file.flush())
    {
        // Take back a partial batch so that the retry does not repeat it.
        file.resize(sizeBefore);
        return false;
    }
    file.close();
    m_lines.clear();
    return true;
}

// Runs with m_mutex held. Before Init there is no path yet: the records
// stay cached until this run's file is known.
bool Logging::OpenLogFile(QFile& file)
{
    if (m_logfilePath.isEmpty())
        return false;
    file.setFileName(m_logfilePath);
    QDir().mkpath(QFileInfo(m_logfilePath).absolutePath());
    return file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

// Only this program's own log files are counted and deleted; whatever else
// lies in the folder stays.
void Logging::DeleteOldLogFiles()
{
    const QString dirPath = GetLogFileDir();
    if (dirPath.isEmpty())
        return;

    QStringList logFiles;
    const QStringList entries = QDir(dirPath).entryList(QDir::Files | QDir::NoSymLinks, QDir::NoSort);
    for (const QString& name : entries)
    {
        if (IsLogFileName(name))
            logFiles.append(name);
    }
    // The timestamp is written most significant part first, so the name
    // order is the chronological order.
    std::sort(logFiles.begin(), logFiles.end());
    for (int i = 0; i < logFiles.size() - KeptLogFileCount; ++i)
        QFile::remove(dirPath + QLatin1Char('/') + logFiles.at(i));
}
