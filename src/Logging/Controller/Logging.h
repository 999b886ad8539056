#pragma once

#include <QByteArrayList>
#include <QString>
#include <QtGlobal>

#include <mutex>

class QFile;
class QJsonObject;
class QMessageLogContext;
class QObject;
class QSqlQuery;

// The run's JSON-lines log: one file per run in the application-data
// directory, one compact JSON object per line. Static members only.
//
// Threads: Init and Finish run on the main thread; every other entry point
// may be called from any thread. All file writes and the record cache are
// guarded by one non-recursive mutex; nothing that runs while it is held may
// log (see AddLine).
class Logging
{
public:
    Logging() = delete;

    // Records are written in batches of this many.
    static constexpr int CacheBatchSize = 200;
    // Upper bound of the cache while the log file cannot be written; beyond
    // it the oldest records are dropped, so a disk that fails for the whole
    // run costs at most this many records of memory.
    static constexpr int MaxCachedLines = 5000;
    // How many of this program's log files survive the start-up clean-up.
    static constexpr int KeptLogFileCount = 20;

    // Reads the logging switches from the application's arguments, fixes
    // this run's log file name, installs the message handler for "-logQt"
    // and deletes old log files. Call once, after the organisation and
    // application names are set.
    static void Init();
    // Writes what is still cached; later records are written one by one.
    static void Finish();

    static void Log(const QString& event, const QString& msg, const char* file, int line);
    static void LogDebug(QString msg, const char* file, int line);
    static void QtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg);

    // signal: the signal's name with its argument types in parentheses;
    // senderMethod: the emitting method's signature text (Q_FUNC_INFO).
    static void LogEmittedSignal(
        const char* signal, const QObject* sender, const char* senderMethod, const char* file, int line);
    // sender may be null, signalId -1 when unknown.
    static void LogReceivedSignal(const QObject* receiver, const QObject* sender, int signalId,
        const char* receiverMethod, const char* file, int line);

    // Issues one critical message about the query's last error on Qt's
    // message channel; file is the caller's full source path.
    static void ReportDbError(const QSqlQuery& query, const char* file, int line);

    // The log directory, without a trailing separator; empty when the
    // platform has no writable application-data location.
    static QString GetLogFileDir();

    // A compile-time source path relative to the source tree's root; paths
    // outside the root stay whole, relative paths stay as they are.
    static QString FormatSourceFileName(const QString& path);
    // "@" and the address in lower-case hexadecimal without leading zeros.
    static QString FormatPointer(const void* p);
    static QString ExtractClassName(const QString& name);
    static QString ExtractMethodName(const QString& signature);
    static QString ExtractSignalName(const QString& signature);
    // True only for names this program gives its log files:
    // "logfile_yyyy-MM-dd_hh-mm-ss.jsonl" with a real date and time.
    static bool IsLogFileName(const QString& fileName);

private:
    static void LogToConsole(const QString& event, const QString& msg, QJsonObject& record, const char* file, int line);
    static void LogToFile(const QString& event, const QString& msg, QJsonObject& record, const char* file, int line,
        bool mustWriteNow = false);
    static void AddLine(const QByteArray& line, bool mustWriteNow);
    static bool FlushLines();
    static bool OpenLogFile(QFile& file);
    static void DeleteOldLogFiles();

    static QString m_logfilePath;
    static std::mutex m_mutex;
    // Serialised records not yet written, oldest first, in UTF-8.
    static QByteArrayList m_lines;
    static int m_linesSinceWriteAttempt;
    static bool m_isSignalLoggingEnabled;
    static bool m_isCachingDisabled;
};

// Convenience entry points that pass the caller's source file and line.
#define TREVALO_LOG(event, msg) Logging::Log((event), (msg), __FILE__, __LINE__)
#define TREVALO_LOG_DEBUG(msg) Logging::LogDebug((msg), __FILE__, __LINE__)
// Inside a member of a QObject subclass that emits the signal, e.g.
// TREVALO_LOG_EMITTED_SIGNAL(valueChanged(int)); emit valueChanged(value);
#define TREVALO_LOG_EMITTED_SIGNAL(...) Logging::LogEmittedSignal(#__VA_ARGS__, this, Q_FUNC_INFO, __FILE__, __LINE__)
// At the start of a slot of a QObject subclass.
#define TREVALO_LOG_RECEIVED_SIGNAL()                                                                                  \
    Logging::LogReceivedSignal(this, sender(), senderSignalIndex(), Q_FUNC_INFO, __FILE__, __LINE__)
