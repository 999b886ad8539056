/*
 * Tests the logging mostly from outside: a slot starts this same program as a child, the child
 * logs a known set of records, and the parent checks the log file, console output and exit state.
 * main picks the role by the first argument. ProbeHome supplies the folder and environment of a
 * run, and its reading path checks the format of each line before a slot looks at values. Text
 * functions are tested directly in the parent. The signal slots share one child run and find their
 * records by position, so the logging order in the child and the indices in the parent must change
 * together.
 */
#include "Logging/Controller/Logging.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

// Everything that needs a log file runs in a child process (this program
// started with kProbeOption): the log's state is per process and Init runs
// once, and every child gets HOME and XDG_DATA_HOME inside a temporary
// directory, so no test touches the user's folders.

namespace
{

// Has to be the child's first argument: main looks for it in argv[1], and ProbeHome::RunProbe puts
// it there.
const char kProbeOption[] = "--logging-probe";
// The child sets these names on its application object and ProbeHome::LogDir builds the expected
// path from them, here data/kelvon/TrevaloLoggingProbe below the temporary folder. If the two
// sides differed, the parent would look in an empty place.
const QString kProbeOrganisation = QStringLiteral("kelvon");
const QString kProbeApplication = QStringLiteral("TrevaloLoggingProbe");
// Only a guard against a hung child (the deadlock a failing log directory
// could cause); a passing child ends in well under a second.
constexpr int kProbeTimeoutMs = 60000;

// recordFormat spells this name out in its pattern, so a change here needs one there.
const QString kWorkerThreadName = QStringLiteral("Worker");
// 4 threads with 500 records each give 2000 records, ten times the batch of 200 that cache_data
// expects, so batches are written while other threads are still logging.
constexpr int kConcurrentThreadCount = 4;
constexpr int kRecordsPerThread = 500;

} // namespace

namespace LoggingProbe
{

class Sender : public QObject
{
    Q_OBJECT

public:
    void EmitValue(int value)
    {
        // Logged before the emit because a direct connection runs the slot inside it; the other
        // way round, the received record would come first and signalMacros would read the wrong
        // positions. The record is expected to name EmitValue() as the sender method, so renaming
        // this method breaks that test.
        TREVALO_LOG_EMITTED_SIGNAL(valueChanged(int));
        emit valueChanged(value);
    }

signals:
    void valueChanged(int value);
    void rangeChanged(int minimum, int maximum);
};

class Receiver : public QObject
{
    Q_OBJECT

public slots:
    // The macro gets no arguments, yet signalMacros expects the sender and the signal index in the
    // record. It therefore has to run inside a slot that a signal has called.
    void OnValueChanged(int /*value*/) { TREVALO_LOG_RECEIVED_SIGNAL(); }
};

} // namespace LoggingProbe

namespace
{

// One row drives both processes: the child logs the rows in table order and the parent compares
// record i with row i. A null foundAs means that no signal may be found; the record then has no
// signalId and its message shows "?" instead of an index.
struct EmittedSignalCase
{
    const char* row;
    const char* signalText;
    // When false, the child passes a null sender, and the record must show an empty class and "@0"
    // as the object.
    bool hasSender;
    const char* foundAs; // normalised signature of the signal expected to be found
    // The name is expected even when the lookup fails, since it comes from the text before the
    // parenthesis: "noSuchSignal(int)" still gives "noSuchSignal".
    const char* signalName;
    const char* message; // %1 stands for the found signal's index
};

// The bare names show the limit of the fallback: "rangeChanged" is declared by Sender itself and
// is found, while "destroyed" comes from QObject and is found only by its full signature. New rows
// may go anywhere in the table, as both processes walk it by index.
const EmittedSignalCase kEmittedSignalCases[] = {
    {"exact signature", "valueChanged(int)", true, "valueChanged(int)", "valueChanged",
        "Signal %1 (valueChanged) was emitted."},
    {"signature with blanks is normalised", "rangeChanged( int , int )", true, "rangeChanged(int,int)", "rangeChanged",
        "Signal %1 (rangeChanged) was emitted."},
    {"bare name found among the class's own methods", "rangeChanged", true, "rangeChanged(int,int)", "rangeChanged",
        "Signal %1 (rangeChanged) was emitted."},
    {"wrong argument types fall back to the name", "valueChanged(QString)", true, "valueChanged(int)", "valueChanged",
        "Signal %1 (valueChanged) was emitted."},
    {"inherited signal found by its signature (index 0)", "destroyed(QObject*)", true, "destroyed(QObject*)",
        "destroyed", "Signal %1 (destroyed) was emitted."},
    {"inherited signal not found by its bare name", "destroyed", true, nullptr, "destroyed",
        "Signal ? (destroyed) was emitted."},
    {"unknown signal", "noSuchSignal(int)", true, nullptr, "noSuchSignal", "Signal ? (noSuchSignal) was emitted."},
    {"empty signal text", "", true, nullptr, "", "Signal ? was emitted."},
    {"no sender", "valueChanged(int)", false, nullptr, "valueChanged", "Signal ? (valueChanged) was emitted."},
};
constexpr int kEmittedSignalCaseCount = int(sizeof(kEmittedSignalCases) / sizeof(kEmittedSignalCases[0]));
// The argument type is qualified too, so cutting at the last "::" would give "Mounting" instead of
// the expected "Emit()".
const char kProbeSenderMethod[] = "void LoggingProbe::Probe::Emit(const Trevalo::Mounting&)";

// The early record's line is known to parent and child alike: the log
// statement stands three lines below this one.
constexpr int kEarlyRecordLine = __LINE__ + 3;
void LogEarlyRecord()
{
    TREVALO_LOG(QStringLiteral("Early"), QStringLiteral("made before the application object"));
}

// The messages are the numbers 0 to count - 1, so comparing them with Numbers(0, count) reveals a
// lost, doubled or reordered record.
void LogRecords(int count)
{
    for (int i = 0; i < count; ++i)
        TREVALO_LOG(QStringLiteral("Record"), QString::number(i));
}

// Waits for the thread to end, so that the record made in it has a fixed place among the others
// and the QThread is not destroyed while running. The name is set before the start because the
// work may log at once.
void RunInThread(const QString& name, const std::function<void()>& work)
{
    std::unique_ptr<QThread> thread(QThread::create(work));
    thread->setObjectName(name);
    thread->start();
    thread->wait();
}

// Makes six records in a fixed order. Together with the early one they are the seven that
// recordFormat reads by index, so a new case belongs at the end or shifts the indices there.
void LogFormatCases()
{
    TREVALO_LOG(QStringLiteral("Multi"), QStringLiteral("first line\nsecond line"));
    TREVALO_LOG_DEBUG(QStringLiteral("debug text"));
    qInfo("info text");
    RunInThread(kWorkerThreadName, [] { TREVALO_LOG(QStringLiteral("Named"), QStringLiteral("from a named worker")); });
    RunInThread(QString(), [] { TREVALO_LOG(QStringLiteral("Unnamed"), QStringLiteral("from an unnamed worker")); });

    {
        // The block ends the life of the query and the database handle before removeDatabase. Qt
        // warns about a connection still in use, and with -logQt that warning would become an
        // additional record.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        database.setDatabaseName(QStringLiteral(":memory:"));
        database.open();
        QSqlQuery query(database);
        // The in-memory database is empty, so this fails and leaves a statement error, type 2, for
        // the report.
        query.exec(QStringLiteral("SELECT * FROM NoSuchTable"));
        Logging::ReportDbError(query, "/project/src/Project/Data/ProjectFile.cpp", 321);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
}

// Writes one record for each table row and then three more: the emission and the reception caused
// by EmitValue, and a reception without a sender. SignalLog and the signal slots count on exactly
// this sequence.
void LogSignalCases()
{
    LoggingProbe::Sender sender;
    LoggingProbe::Receiver receiver;
    for (const EmittedSignalCase& c : kEmittedSignalCases)
    {
        Logging::LogEmittedSignal(
            c.signalText, c.hasSender ? &sender : nullptr, kProbeSenderMethod, __FILE__, __LINE__);
    }
    // Both objects live in this thread, so the connection is direct and the slot has logged before
    // EmitValue returns.
    QObject::connect(&sender, &LoggingProbe::Sender::valueChanged, &receiver, &LoggingProbe::Receiver::OnValueChanged);
    sender.EmitValue(7);
    // A null sender, index -1 and an empty method text must give "Signal ? was received." and "()"
    // as the method.
    Logging::LogReceivedSignal(&receiver, nullptr, -1, "", __FILE__, __LINE__);
}

// Each thread uses its own event name, Thread0 to Thread3, and counts from 0. The parent can thus
// check the order within a thread, although the threads may interleave in any way.
void LogConcurrently()
{
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < kConcurrentThreadCount; ++t)
    {
        // t is captured by value, because the loop variable changes and is gone by the time the
        // threads run.
        threads.emplace_back(QThread::create([t] {
            for (int i = 0; i < kRecordsPerThread; ++i)
                TREVALO_LOG(QStringLiteral("Thread%1").arg(t), QString::number(i));
        }));
    }
    // Started in a second loop, after all threads have been created, so that their work overlaps
    // as much as possible.
    for (auto& thread : threads)
        thread->start();
    for (auto& thread : threads)
        thread->wait();
}

// argv: program, kProbeOption, scenario, count, then the application's own
// switches. Returns the process's result code.
int RunProbe(int argc, char** argv)
{
    // main has made sure that argv[2] exists. A count that is absent or not a number becomes 0.
    const QByteArray scenario = argv[2];
    const int count = argc > 3 ? QByteArray(argv[3]).toInt() : 0;

    // This has to stay ahead of the application object, since the test expects the record to have
    // no "thread" entry. It is also made before Logging::Init and must still come first in the
    // file.
    if (scenario == "format")
        LogEarlyRecord();

    QCoreApplication application(argc, argv);
    // Both names are set before Init so that the logging works in the folder the parent examines
    // from its first step on.
    QCoreApplication::setOrganizationName(kProbeOrganisation);
    QCoreApplication::setApplicationName(kProbeApplication);
    Logging::Init();

    if (scenario == "format")
    {
        LogFormatCases();
    }
    else if (scenario == "messages")
    {
        // One Qt message and one emitted signal, each of which is let through by its own switch;
        // the switches test looks for the two separately.
        qWarning("probe warning");
        LoggingProbe::Sender sender;
        sender.EmitValue(1);
    }
    else if (scenario == "records")
    {
        LogRecords(count);
        return 0; // without Finish: only what was written already is in the file
    }
    else if (scenario == "recordsFinish")
    {
        // Same records as above, but this branch runs on to the Finish at the end, which has to
        // write what is still cached.
        LogRecords(count);
    }
    else if (scenario == "afterFinish")
    {
        LogRecords(count);
        Logging::Finish();
        // Numbered count, so the messages continue without a gap: for count 2 the file must hold
        // 0, 1 and 2. The direct return keeps a second Finish from writing the record in its
        // place.
        TREVALO_LOG(QStringLiteral("Record"), QString::number(count));
        return 0;
    }
    else if (scenario == "fatal")
    {
        LogRecords(count);
        // Ends the process here, so Finish is not reached and the cached records can get into the
        // file only through the handling of the fatal message.
        qFatal("fatal probe");
    }
    else if (scenario == "blocked")
    {
        // The parent put a file where the log directory's parent belongs.
        LogRecords(count);
        qWarning("while blocked");
        // absolutePath drops the last part of the log directory, which leaves the path of the
        // blocking file. Once it is gone the directory can be created.
        QFile::remove(QFileInfo(Logging::GetLogFileDir()).absolutePath());
        // The first record made after the way is free; it must follow all those kept from the
        // blocked time.
        TREVALO_LOG(QStringLiteral("Probe"), QStringLiteral("after unblock"));
    }
    else if (scenario == "signals")
    {
        LogSignalCases();
    }
    else if (scenario == "threads")
    {
        LogConcurrently();
    }
    else if (scenario != "prune")
    {
        // The scenario "prune" logs nothing and just goes through Init and Finish. An unknown name
        // ends with code 2, which IsNormalEnd turns down, so a misspelt scenario cannot pass.
        return 2;
    }
    Logging::Finish();
    return 0;
}

struct ProbeResult
{
    // The defaults describe a failed run, so a result that was not filled in does not count as a
    // normal end.
    bool hasFinished = false;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;

    // The exit status and code mean something only for a process that ran and ended, hence the
    // check of hasFinished before them.
    bool IsNormalEnd() const { return hasFinished && exitStatus == QProcess::NormalExit && exitCode == 0; }
    // Made for failure messages; standard error is cut to 2000 bytes to keep them readable.
    QByteArray Describe() const
    {
        return "finished " + QByteArray::number(hasFinished) + ", status " + QByteArray::number(exitStatus) + ", code "
            + QByteArray::number(exitCode) + "\nstderr: " + standardError.left(2000);
    }
};

// lines and records run in parallel: records.at(i) is parsed from lines.at(i). After a format
// error records is shorter, so check error before using an index.
struct LogContent
{
    QString error; // empty when every line is a well-formed record
    QList<QByteArray> lines;
    QList<QJsonObject> records;

    QStringList Messages() const
    {
        QStringList messages;
        for (const QJsonObject& record : records)
            messages << record.value(QStringLiteral("msg")).toString();
        return messages;
    }
};

// These keys are required in each record. The signal keys and "thread" are optional, and
// CheckRecordFormat rejects anything else, so a new key in the log has to be entered here as well.
const QSet<QString> kCommonKeys = {QStringLiteral("date"), QStringLiteral("event"), QStringLiteral("msg"),
    QStringLiteral("sourceFileName"), QStringLiteral("sourceLineNumber")};
const QSet<QString> kSignalKeys = {QStringLiteral("senderObject"), QStringLiteral("senderClass"),
    QStringLiteral("senderMethod"), QStringLiteral("signalName"), QStringLiteral("signalId"),
    QStringLiteral("receiverObject"), QStringLiteral("receiverClass"), QStringLiteral("receiverMethod")};

// As a set, the keys can be compared without regard to order, and one set can be tested for
// containing another.
QSet<QString> KeysOf(const QJsonObject& record)
{
    const QStringList keys = record.keys();
    return QSet<QString>(keys.begin(), keys.end());
}

// Checks one line against the record format every reader relies on;
// returns what is wrong, or an empty text.
QString CheckRecordFormat(const QByteArray& line, QJsonObject* record)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return QStringLiteral("not a JSON object: ") + QString::fromUtf8(line);
    // Qt writes object keys in ascending order; a line that differs from the
    // compact form of its own object is either not compact or not sorted.
    if (document.toJson(QJsonDocument::Compact) != line)
        return QStringLiteral("not compact with ascending keys: ") + QString::fromUtf8(line);

    *record = document.object();
    const QSet<QString> keys = KeysOf(*record);
    // contains with a set is a subset test. Here the record must cover the common keys; the next
    // check turns it round, and the permitted keys must cover the record.
    if (!keys.contains(kCommonKeys))
        return QStringLiteral("a common key is missing: ") + QString::fromUtf8(line);
    if (!(kCommonKeys + kSignalKeys + QSet<QString>{QStringLiteral("thread")}).contains(keys))
        return QStringLiteral("unknown key: ") + QString::fromUtf8(line);

    // Static because the function runs once for each log line and the pattern need not be compiled
    // again.
    static const QRegularExpression datePattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}")));
    const QString date = record->value(QStringLiteral("date")).toString();
    // Both checks are needed: the pattern fixes the number of digits, while the conversion rejects
    // impossible dates. A month 13, for example, matches the pattern but gives no valid QDateTime.
    if (!datePattern.match(date).hasMatch()
        || !QDateTime::fromString(date, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).isValid())
        return QStringLiteral("bad date: ") + date;

    if (!record->value(QStringLiteral("event")).isString() || !record->value(QStringLiteral("msg")).isString()
        || !record->value(QStringLiteral("sourceFileName")).isString())
        return QStringLiteral("event, msg and sourceFileName must be strings: ") + QString::fromUtf8(line);
    const QJsonValue lineNumber = record->value(QStringLiteral("sourceLineNumber"));
    // toInt returns 0 for a number that is not whole, so 1.5 is compared with 0 and rejected,
    // while 12 equals 12. Zero itself is permitted, because messages without a source position
    // carry it.
    if (!lineNumber.isDouble() || lineNumber.toDouble() < 0 || lineNumber.toDouble() != lineNumber.toInt())
        return QStringLiteral("sourceLineNumber must be a whole number: ") + QString::fromUtf8(line);

    // Accepts "Main thread", "Worker @7f3a" and "@7f3a", but neither "@0" nor leading zeros.
    // anchoredPattern groups the whole expression, so the anchors hold for both sides of the
    // alternation.
    static const QRegularExpression threadPattern(
        QRegularExpression::anchoredPattern(QStringLiteral("Main thread|(.+ )?@[1-9a-f][0-9a-f]*")));
    // The key may be absent, as in a record made before the application object exists.
    if (keys.contains(QStringLiteral("thread"))
        && !threadPattern.match(record->value(QStringLiteral("thread")).toString()).hasMatch())
        return QStringLiteral("bad thread: ") + QString::fromUtf8(line);
    return QString();
}

// Stops at the first bad line and reports it in error, keeping the records read before it.
LogContent ReadLog(const QString& path)
{
    LogContent content;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        content.error = QStringLiteral("cannot open ") + path;
        return content;
    }
    const QByteArray data = file.readAll();
    // A last line without its break would be a record written only in part. An empty file fails
    // here too.
    if (!data.endsWith('\n'))
    {
        content.error = QStringLiteral("the file does not end with a line break");
        return content;
    }
    // The final line break is cut off first; otherwise split would yield an empty last entry,
    // which is not a JSON object.
    content.lines = data.left(data.size() - 1).split('\n');
    for (const QByteArray& line : qAsConst(content.lines))
    {
        QJsonObject record;
        content.error = CheckRecordFormat(line, &record);
        if (!content.error.isEmpty())
            return content;
        content.records << record;
    }
    return content;
}

// Owns the temporary folder of a run and deletes it on destruction. Logs must be read while the
// object lives; the LogContent returned holds its own copies and may outlive it.
class ProbeHome
{
public:
    bool IsValid() const { return m_dir.isValid(); }
    QString Path() const { return m_dir.path(); }
    // Mirrors the place where Qt puts application data on Linux: XDG_DATA_HOME, which Run sets to
    // the folder "data", then organisation, then application.
    QString LogDir(
        const QString& applicationName = kProbeApplication, const QString& organisation = kProbeOrganisation) const
    {
        return m_dir.path() + QStringLiteral("/data/") + organisation + QLatin1Char('/') + applicationName;
    }
    // The pattern is wider than Logging::IsLogFileName, so a wrongly formed name also shows up and
    // is counted. A folder that does not exist gives an empty list.
    QStringList LogFiles(
        const QString& applicationName = kProbeApplication, const QString& organisation = kProbeOrganisation) const
    {
        return QDir(LogDir(applicationName, organisation))
            .entryList({QStringLiteral("logfile_*.jsonl")}, QDir::Files | QDir::Hidden, QDir::Name);
    }

    // The run's one log file; an error when there is none or more than one.
    LogContent ReadSingleLog(
        const QString& applicationName = kProbeApplication, const QString& organisation = kProbeOrganisation) const
    {
        const QStringList files = LogFiles(applicationName, organisation);
        if (files.size() != 1)
        {
            LogContent content;
            content.error = QStringLiteral("expected one log file, found: ") + files.join(QLatin1Char(' '));
            return content;
        }
        return ReadLog(LogDir(applicationName, organisation) + QLatin1Char('/') + files.first());
    }

    // Runs a program to its end in this folder. The environment starts as a copy of the parent's,
    // so the child still finds its libraries and plugins, and only the user folders are
    // redirected.
    ProbeResult Run(const QString& program, const QStringList& arguments, const QString& platform = QString()) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), Path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), Path() + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), Path() + QStringLiteral("/cache"));
        // The scenarios cause warnings and critical messages on purpose; with these variables
        // inherited, Qt would abort the child at the first one.
        environment.remove(QStringLiteral("QT_FATAL_WARNINGS"));
        environment.remove(QStringLiteral("QT_FATAL_CRITICALS"));
        // An empty platform leaves the inherited setting as it is.
        if (!platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);

        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(Path());
        process.start(program, arguments);

        ProbeResult result;
        // False after the time limit, but also when the program could not be started.
        result.hasFinished = process.waitForFinished(kProbeTimeoutMs);
        if (!result.hasFinished)
        {
            // The second wait makes sure that the killed process has gone before its output is
            // read and the QProcess is destroyed.
            process.kill();
            process.waitForFinished();
        }
        result.exitStatus = process.exitStatus();
        result.exitCode = process.exitCode();
        result.standardOutput = process.readAllStandardOutput();
        result.standardError = process.readAllStandardError();
        return result;
    }

    // Starts this very executable. The count is passed even where the scenario ignores it, so the
    // switches begin at argv[4] and are not taken for a count.
    ProbeResult RunProbe(const QString& scenario, int count, const QStringList& switches) const
    {
        return Run(QCoreApplication::applicationFilePath(),
            QStringList{QString::fromLatin1(kProbeOption), scenario, QString::number(count)} + switches);
    }

    // Creates the folders on the way as well, and returns false if any step fails. The content is
    // a single byte, since just the presence of the file matters.
    bool WriteFile(const QString& relativePath) const
    {
        QFile file(m_dir.path() + QLatin1Char('/') + relativePath);
        return QDir().mkpath(QFileInfo(file).absolutePath()) && file.open(QIODevice::WriteOnly) && file.write("x") == 1;
    }

private:
    QTemporaryDir m_dir;
};

// Numbers(0, 3) gives "0", "1", "2", the messages LogRecords(3) makes; a count of 0 gives an empty
// list.
QStringList Numbers(int first, int count)
{
    QStringList numbers;
    for (int i = first; i < first + count; ++i)
        numbers << QString::number(i);
    return numbers;
}

// What a record of this test source gives as "sourceFileName": relative to
// the source tree, or relative as the compiler saw it (ccache base dir).
QString ThisSourceFileName()
{
    const QString file = QStringLiteral(__FILE__);
    // An absolute __FILE__ must come out relative to the source root. A relative one is only
    // tidied, so "./tests/x.cpp" becomes "tests/x.cpp" and a leading "../" stays.
    return QDir::isAbsolutePath(file) ? QStringLiteral("tests/logging/tst_logging.cpp") : QDir::cleanPath(file);
}

struct CapturedMessage
{
    QtMsgType type = QtDebugMsg;
    QString text;
    QByteArray file;
    // Starts at -1 so that a 0 in the test is known to come from the message.
    int line = -1;
    int count = 0;
};
// Global because a Qt message handler is a plain function and cannot carry a pointer to the test.
CapturedMessage g_captured;

// Keeps the last message and counts them all, so a test can tell one report from several. A null
// file in the context becomes a null QByteArray, which reportDbErrorText checks for.
void CaptureMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    g_captured.type = type;
    g_captured.text = text;
    g_captured.file = context.file;
    g_captured.line = context.line;
    ++g_captured.count;
}

} // namespace

class TestLogging : public QObject
{
    Q_OBJECT

private slots:
    void extractMethodName_data();
    void extractMethodName();
    void extractClassAndSignalName();
    void formatPointer_data();
    void formatPointer();
    void formatSourceFileName_data();
    void formatSourceFileName();
    void isLogFileName_data();
    void isLogFileName();
    void reportDbErrorText();

    void recordFormat();
    void switches_data();
    void switches();
    void cache_data();
    void cache();
    void concurrentRecordsStayWhole();
    void fatalMessageWritesCache();
    void failingLogDirectory_data();
    void failingLogDirectory();
    void pruning_data();
    void pruning();
    void emittedSignal_data();
    void emittedSignal();
    void signalMacros();
    void receivedSignalWithoutSender();
    void applicationRunWritesValidLog();

private:
    // Returns the result of the one child run that emittedSignal, signalMacros and
    // receivedSignalWithoutSender share. The reference stays valid as long as the test object.
    const LogContent& SignalLog();

    // Null until the first request. Kept in the test object so that the rows of emittedSignal do
    // not each start a child.
    std::unique_ptr<LogContent> m_signalLog;
};

// The method name is the last part before the argument list, without its qualifiers and followed
// by "()". Qualified argument types must not disturb this: SetMounting(Trevalo::Mounting) gives
// "SetMounting()", not something starting at "Mounting".
void TestLogging::extractMethodName_data()
{
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("expected");

    QTest::newRow("qualified method") << "void MainArrayController::SetName(const QString&)"
                                      << "SetName()";
    QTest::newRow("bare name") << "SetName"
                               << "SetName()";
    QTest::newRow("nested namespaces") << "void kelvon::CoreLib::FileSystemWatcher::OnChanged(QString)"
                                       << "OnChanged()";
    QTest::newRow("qualified argument type keeps the method name") << "void Foo::SetMounting(Trevalo::Mounting)"
                                                                   << "SetMounting()";
    QTest::newRow("qualified template argument and const")
        << "QList<Point> Foo::SetPoints(const std::vector<kelvon::Point>&) const"
        << "SetPoints()";
    // Here the first parenthesis belongs to the scope and not to the arguments, so cutting there
    // would leave no name.
    QTest::newRow("scope in parentheses") << "void (anonymous namespace)::Probe::Emit(int)"
                                          << "Emit()";
    // With no name ahead of the parenthesis the text is kept whole and still gets "()" appended.
    QTest::newRow("leading parenthesis without qualifier") << "(int)"
                                                           << "(int)()";
    QTest::newRow("empty text") << ""
                                << "()";
}

void TestLogging::extractMethodName()
{
    QFETCH(QString, signature);
    QFETCH(QString, expected);
    QCOMPARE(Logging::ExtractMethodName(signature), expected);
}

void TestLogging::extractClassAndSignalName()
{
    QCOMPARE(Logging::ExtractClassName(QStringLiteral("kelvon::CoreLib::FileSystemWatcher")),
        QStringLiteral("FileSystemWatcher"));
    QCOMPARE(Logging::ExtractClassName(QStringLiteral("Logging")), QStringLiteral("Logging"));
    QCOMPARE(Logging::ExtractSignalName(QStringLiteral("valueChanged(int)")), QStringLiteral("valueChanged"));
    QCOMPARE(Logging::ExtractSignalName(QStringLiteral("valueChanged")), QStringLiteral("valueChanged"));
    // A parenthesis at position 0 has no name before it, so the text is kept rather than cut to
    // nothing.
    QCOMPARE(Logging::ExtractSignalName(QStringLiteral("(int)")), QStringLiteral("(int)"));
}

void TestLogging::formatPointer_data()
{
    QTest::addColumn<quintptr>("address");
    QTest::addColumn<QString>("expected");

    QTest::newRow("null") << quintptr(0) << "@0";
    QTest::newRow("no leading zeros") << quintptr(0x100) << "@100";
    QTest::newRow("lower-case digits") << quintptr(0xABCDEF) << "@abcdef";
    // Two digits for each byte: with 8-byte pointers the text is "@" and sixteen times "f".
    QTest::newRow("highest address") << ~quintptr(0) << QStringLiteral("@") + QString(int(2 * sizeof(quintptr)), 'f');
}

void TestLogging::formatPointer()
{
    QFETCH(quintptr, address);
    QFETCH(QString, expected);
    // The address is only formatted and not read, so arbitrary numbers will do.
    QCOMPARE(Logging::FormatPointer(reinterpret_cast<const void*>(address)), expected);
}

// Paths below the source root lose the root, others keep their full form, and both are tidied of
// "." and doubled separators.
void TestLogging::formatSourceFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    const QString root = QStringLiteral(TREVALO_SOURCE_ROOT);
    QTest::newRow("under the root") << root + "/src/Logging/Controller/Logging.cpp"
                                    << "src/Logging/Controller/Logging.cpp";
    QTest::newRow("short path under the root") << root + "/a.cpp"
                                               << "a.cpp";
    QTest::newRow("redundant separators under the root") << root + "//src/./main.cpp"
                                                         << "src/main.cpp";
    QTest::newRow("outside the root kept whole") << "/usr/include/x86_64-linux-gnu/qt5/QtCore/qlogging.h"
                                                 << "/usr/include/x86_64-linux-gnu/qt5/QtCore/qlogging.h";
    QTest::newRow("short path outside the root") << "/a.cpp"
                                                 << "/a.cpp";
    // The root must match up to a separator. A plain prefix comparison would cut this path to
    // "-other/src/main.cpp" or a piece of it.
    QTest::newRow("sibling folder sharing the root's prefix")
        << root + "-other/src/main.cpp" << root + "-other/src/main.cpp";
    QTest::newRow("the root itself") << root << root;
    QTest::newRow("relative path kept") << "../src/main.cpp"
                                        << "../src/main.cpp";
    QTest::newRow("leading ./ dropped") << "./src/main.cpp"
                                        << "src/main.cpp";
    QTest::newRow("no path") << ""
                             << "";
}

void TestLogging::formatSourceFileName()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(Logging::FormatSourceFileName(path), expected);
}

// Pruning deletes old log files, so a name accepted too freely could cost the user another file.
// The rows therefore demand the exact spelling and a date and time that exist.
void TestLogging::isLogFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");

    QTest::newRow("own log file") << "logfile_2020-10-05_14-03-07.jsonl" << true;
    QTest::newRow("leap day") << "logfile_2024-02-29_23-59-59.jsonl" << true;
    // 2023 is not a leap year: the form is right, but the day does not exist.
    QTest::newRow("no leap day") << "logfile_2023-02-29_00-00-00.jsonl" << false;
    QTest::newRow("month 13") << "logfile_2020-13-05_14-03-07.jsonl" << false;
    QTest::newRow("hour 24") << "logfile_2020-10-05_24-00-00.jsonl" << false;
    QTest::newRow("minute 60") << "logfile_2020-10-05_14-60-07.jsonl" << false;
    QTest::newRow("one-digit month") << "logfile_2020-1-05_14-03-07.jsonl" << false;
    QTest::newRow("blank instead of underscore") << "logfile_2020-10-05 14-03-07.jsonl" << false;
    QTest::newRow("other extension") << "logfile_2020-10-05_14-03-07.json" << false;
    QTest::newRow("suffix after the extension") << "logfile_2020-10-05_14-03-07.jsonl.bak" << false;
    // In a regular expression "$" also matches before a final line break, so this row demands a
    // stricter end.
    QTest::newRow("line break after the extension") << "logfile_2020-10-05_14-03-07.jsonl\n" << false;
    QTest::newRow("upper-case extension") << "logfile_2020-10-05_14-03-07.JSONL" << false;
    QTest::newRow("upper-case prefix") << "Logfile_2020-10-05_14-03-07.jsonl" << false;
    QTest::newRow("text before the prefix") << "old_logfile_2020-10-05_14-03-07.jsonl" << false;
    QTest::newRow("hidden") << ".logfile_2020-10-05_14-03-07.jsonl" << false;
    // Four digits from outside ASCII replace the year; a check through Unicode digit classes would
    // let them pass.
    QTest::newRow("digits of another script")
        << QStringLiteral("logfile_") + QString(4, QChar(0x0662)) + QStringLiteral("-10-05_14-03-07.jsonl") << false;
}

void TestLogging::isLogFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, expected);
    QCOMPARE(Logging::IsLogFileName(name), expected);
}

void TestLogging::reportDbErrorText()
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reportDbError"));
    database.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(database.open());
    {
        // The block destroys the query before the database is closed and removed.
        QSqlQuery query(database);
        QVERIFY(!query.exec(QStringLiteral("SELECT * FROM NoSuchTable")));
        QVERIFY(!query.lastError().text().isEmpty());

        g_captured = CapturedMessage();
        const QtMessageHandler previous = qInstallMessageHandler(CaptureMessage);
        Logging::ReportDbError(query, "/work/src/Project/Data/ProjectFile.cpp", 123);
        // Put back before the comparisons, because a failing QCOMPARE leaves the function at once
        // and the capturing handler would stay installed for the tests that follow.
        qInstallMessageHandler(previous);

        QCOMPARE(g_captured.count, 1);
        QCOMPARE(g_captured.type, QtCriticalMsg);
        QCOMPARE(g_captured.text,
            QStringLiteral("Error %1 (type: 2) accessing project database in "
                           "/work/src/Project/Data/ProjectFile.cpp 123")
                .arg(query.lastError().text()));
        QVERIFY(g_captured.file.isNull());
        QCOMPARE(g_captured.line, 0);
    }
    database.close();
    // Drops the last handle to the connection, since removeDatabase expects that none is left.
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("reportDbError"));
}

void TestLogging::recordFormat()
{
    ProbeHome home;
    QVERIFY(home.IsValid());
    // The two seconds on either side leave room for rounding and small clock steps.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    const ProbeResult result = home.RunProbe(QStringLiteral("format"), 0, {QStringLiteral("-logQt")});
    const QDateTime after = QDateTime::currentDateTime().addSecs(2);
    QVERIFY2(result.IsNormalEnd(), result.Describe());

    const QStringList files = home.LogFiles();
    QCOMPARE(files.size(), 1);
    const QDateTime started =
        QDateTime::fromString(files.first(), QStringLiteral("'logfile_'yyyy-MM-dd_hh-mm-ss'.jsonl'"));
    QVERIFY2(started.isValid(), qPrintable(files.first()));
    // The file name holds whole seconds: a start at 14:03:07.900 reads back as 14:03:07.000, so
    // the time may lie up to a second before the real one.
    QVERIFY(started >= before.addSecs(-1) && started <= after);

    const LogContent log = home.ReadSingleLog();
    QVERIFY2(log.error.isEmpty(), qPrintable(log.error));
    // The early record and the six of LogFormatCases, which are read by position below.
    QCOMPARE(log.records.size(), 7);
    for (const QJsonObject& record : log.records)
    {
        const QDateTime date = QDateTime::fromString(record.value("date").toString(), "yyyy-MM-dd hh:mm:ss.zzz");
        QVERIFY(date >= before && date <= after);
    }

    const QJsonObject early = log.records.at(0);
    QCOMPARE(early.value("event").toString(), QStringLiteral("Early"));
    QCOMPARE(early.value("sourceFileName").toString(), ThisSourceFileName());
    QCOMPARE(early.value("sourceLineNumber").toInt(), kEarlyRecordLine);
    QVERIFY2(!early.contains("thread"), "a record made before the application object has no thread");

    const QJsonObject multi = log.records.at(1);
    QCOMPARE(multi.value("msg").toString(), QStringLiteral("first line\nsecond line"));
    // Checked on the raw line, because the parsed text cannot show that the line break was
    // escaped. Unescaped it would split the record over two lines.
    QVERIFY(log.lines.at(1).contains("first line\\nsecond line"));
    QCOMPARE(multi.value("thread").toString(), QStringLiteral("Main thread"));

    QCOMPARE(log.records.at(2).value("event").toString(), QStringLiteral("Debug"));
    QCOMPARE(log.records.at(2).value("msg").toString(), QStringLiteral("debug text"));
    // Messages through Qt's own functions get the prefix "Qt" in the event; the log's debug macro
    // above gives plain "Debug".
    QCOMPARE(log.records.at(3).value("event").toString(), QStringLiteral("QtInfo"));
    QCOMPARE(log.records.at(3).value("msg").toString(), QStringLiteral("info text"));

    QVERIFY2(QRegularExpression("\\AWorker @[1-9a-f][0-9a-f]*\\z")
                 .match(log.records.at(4).value("thread").toString())
                 .hasMatch(),
        log.lines.at(4));
    // A thread without a name is shown by its address alone, with no blank in front.
    QVERIFY2(
        QRegularExpression("\\A@[1-9a-f][0-9a-f]*\\z").match(log.records.at(5).value("thread").toString()).hasMatch(),
        log.lines.at(5));

    const QJsonObject dbError = log.records.at(6);
    QCOMPARE(dbError.value("event").toString(), QStringLiteral("QtCritical"));
    QVERIFY2(QRegularExpression("\\AError .+ \\(type: 2\\) accessing project database in "
                                "/project/src/Project/Data/ProjectFile\\.cpp 321\\z")
                 .match(dbError.value("msg").toString())
                 .hasMatch(),
        log.lines.at(6));
    QCOMPARE(dbError.value("sourceFileName").toString(), QString());
    QCOMPARE(dbError.value("sourceLineNumber").toInt(), 0);

    // The console line carries the same source name and line as the record.
    const QByteArray earlyConsoleLine = "Early: made before the application object (" + ThisSourceFileName().toUtf8()
        + ':' + QByteArray::number(kEarlyRecordLine) + ")\n";
    // Being at the very start also shows that nothing is printed ahead of the early record.
    QVERIFY2(result.standardOutput.startsWith(earlyConsoleLine), result.standardOutput.left(300));
    QVERIFY(result.standardOutput.contains("\nQtInfo: info text ("));
}

// A switch counts only if the whole argument matches, apart from case. The two flags tell which of
// the records made by the scenario "messages" must reach the file.
void TestLogging::switches_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("hasQtRecords");
    QTest::addColumn<bool>("hasSignalRecords");

    QTest::newRow("no switch, no log file") << QStringList() << false << false;
    QTest::newRow("-logQt") << QStringList{"-logQt"} << true << false;
    QTest::newRow("case is ignored") << QStringList{"-LOGQT"} << true << false;
    QTest::newRow("value appended does not count") << QStringList{"-logQt=1"} << false << false;
    QTest::newRow("longer option does not count") << QStringList{"--logQt"} << false << false;
    QTest::newRow("-logSignals alone") << QStringList{"-logSignals"} << false << true;
    QTest::newRow("both, other case") << QStringList{"-logqt", "-LOGSIGNALS"} << true << true;
    QTest::newRow("signals switch with a value") << QStringList{"-logQt", "-logSignals=true"} << true << false;
}

void TestLogging::switches()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, hasQtRecords);
    QFETCH(bool, hasSignalRecords);

    ProbeHome home;
    QVERIFY(home.IsValid());
    const ProbeResult result = home.RunProbe(QStringLiteral("messages"), 0, arguments);
    QVERIFY2(result.IsNormalEnd(), result.Describe());

    // Without a switch there must be no file at all, not just an empty one.
    if (!hasQtRecords && !hasSignalRecords)
    {
        QVERIFY2(home.LogFiles().isEmpty(), qPrintable(home.LogFiles().join(' ')));
    }
    else
    {
        const LogContent log = home.ReadSingleLog();
        QVERIFY2(log.error.isEmpty(), qPrintable(log.error));
        QStringList events;
        for (const QJsonObject& record : log.records)
            events << record.value("event").toString();
        QCOMPARE(events.contains("QtWarning"), hasQtRecords);
        QCOMPARE(events.contains("EmitSignal"), hasSignalRecords);
    }
    // With the handler, Qt's messages leave standard error for the console
    // line on standard output.
    QCOMPARE(result.standardOutput.contains("QtWarning: probe warning ("), hasQtRecords);
    QCOMPARE(result.standardError.contains("probe warning"), !hasQtRecords);
}

// The cache is written in full batches of 200, so written is count rounded down to a multiple of
// 200: 199 gives 0, 201 gives 200 and 400 gives 400. Finish, a record after Finish and
// -disableLogCache are the exceptions.
void TestLogging::cache_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("written");

    const QStringList qt{"-logQt"};
    QTest::newRow("199 records stay cached") << "records" << 199 << qt << 0;
    QTest::newRow("the 200th writes all 200") << "records" << 200 << qt << 200;
    QTest::newRow("the 201st waits for the next batch") << "records" << 201 << qt << 200;
    QTest::newRow("the 400th writes the second batch") << "records" << 400 << qt << 400;
    QTest::newRow("Finish writes the rest") << "recordsFinish" << 201 << qt << 201;
    QTest::newRow("a record after Finish is written at once") << "afterFinish" << 2 << qt << 3;
    QTest::newRow("-disableLogCache writes each record") << "records" << 3 << QStringList{"-disableLogCache"} << 3;
    QTest::newRow("-DISABLELOGCACHE, case ignored") << "records" << 1 << QStringList{"-DISABLELOGCACHE"} << 1;
    // The appended value keeps the switch from being recognised, so the three records stay cached
    // and the child ends without writing them.
    QTest::newRow("cache switch with a value") << "records" << 3 << QStringList{"-disableLogCache=1"} << 0;
}

void TestLogging::cache()
{
    QFETCH(QString, scenario);
    QFETCH(int, count);
    QFETCH(QStringList, arguments);
    QFETCH(int, written);

    ProbeHome home;
    QVERIFY(home.IsValid());
    const ProbeResult result = home.RunProbe(scenario, count, arguments);
    QVERIFY2(result.IsNormalEnd(), result.Describe());

    if (written == 0)
    {
        QVERIFY(home.LogFiles().isEmpty());
        return;
    }
    const LogContent log = home.ReadSingleLog();
    QVERIFY2(log.error.isEmpty(), qPrintable(log.error));
    // Compares content and order, so the file must hold exactly the first records, each once.
    QCOMPARE(log.Messages(), Numbers(0, written));
}

// Lines torn or mixed by simultaneous writes would fail the format check in ReadSingleLog. What is
// left to verify is that no record is lost and that each thread's own order is kept.
void TestLogging::concurrentRecordsStayWhole()
{
    ProbeHome home;
    QVERIFY(home.IsValid());
    const ProbeResult result = home.RunProbe(QStringLiteral("threads"), 0, {QStringLiteral("-logQt")});
    QVERIFY2(result.IsNormalEnd(), result.Describe());

    const LogContent log = home.ReadSingleLog();
    QVERIFY2(log.error.isEmpty(), qPrintable(log.error));
    QCOMPARE(log.records.size(), kConcurrentThreadCount * kRecordsPerThread);
    for (int t = 0; t < kConcurrentThreadCount; ++t)
    {
        QStringList messages;
        for (const QJsonObject& record : log.records)
        {
            if (record.value("event").toString() == QStringLiteral("Thread%1").arg(t))
                messages << record.value("msg").toString();
        }
        QCOMPARE(messages, Numbers(0, kRecordsPerThread));
    }
}

void TestLogging::fatalMessageWritesCache()
{
    ProbeHome home;
    QVERIFY(home.IsValid());
    const ProbeResult result = home.RunProbe(QStringLiteral("fatal"), 5, {QStringLiteral("-logQt")});
    QVERIFY2(result.hasFinished, result.Describe());
    // How an abort shows depends on the platform, so either a crash or a non-zero code is
    // accepted.
    QVERIFY2(result.exitStatus == QProcess::CrashExit || result.exitCode != 0, result.Describe());

    const LogContent log = home.ReadSingleLog();
    QVERIFY2(log.error.isEmpty(), qPrintable(log.error));
    // Five records are far from a full batch, so finding them in the file shows that the fatal
    // message wrote the cache, and itself after them.
    QCOMPARE(log.Messages(), Numbers(0, 5) << QStringLiteral("fatal probe"));
    QCOMPARE(log.records.last().value("event").toString(), QStringLiteral("QtFatal"));
    QVERIFY(result.standardOutput.contains("QtFatal: fatal probe ("));
}

void TestLogging::failingLogDirectory_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("count");

    // 250 records pass the batch size of 200, so at least one write is tried and fails while the
    // directory is blocked. In the next row each record tries its own write.
    QTest::newRow("failed batch stays cached") << QStringList{"-logQt"} << 250;
    QTest::newRow("failed single writes stay cached") << QStringList{"-logQt", "-disableLogCache"} << 5;
    QTest::newRow("cache bounded, oldest dropped") << QStringList{"-logQt"} << Logging::MaxCachedLines + 300;
}

// The log directory cannot be created until the child removes the file
// that stands in its way; a write that fails under the lock must neither
// re-enter the log (a deadlock would hang the child) nor lose the cache.
void TestLogging::failingLogDirectory()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, count);

    ProbeHome home;
    QVERIFY(home.IsValid());
    // The folder of the organisation, one level above the log directory. An ordinary file in its
    // place keeps the directory from being created.
    const QString blocker = QFileInfo(home.LogDir()).absolutePath();
    QVERIFY(home.WriteFile(QDir(home.Path()).relativeFilePath(blocker)));

    const ProbeResult result = home.RunProbe(QStringLiteral("blocked"), count, arguments);
    QVERIFY2(result.IsNormalEnd(), result.Describe());
    // After the run the path is either free or has become the folder that was needed.
    QVERIFY2(!QFileInfo::exists(blocker) || QFileInfo(blocker).isDir(), "the child did not unblock");

    QStringList expected = Numbers(0, count) << QStringLiteral("while blocked") << QStringLiteral("after unblock");
    // Keeps the newest MaxCachedLines messages. In the last row MaxCachedLines + 300 numbers and
    // two texts exist, so the 302 oldest, 0 to 301, must be gone; a shorter list is kept whole.
    expected = expected.mid(qMax(0, expected.size() - Logging::MaxCachedLines));
    const LogContent log = home.ReadSingleLog();
    QVERIFY2(log.error.isEmpty(), qPrintable(log.error));
    QCOMPARE(log.records.size(), expected.size());
    QCOMPARE(log.Messages(), expected);
}

void TestLogging::pruning_data()
{
    QTest::addColumn<int>("logFileCount");

    QTest::newRow("25 log files: the 5 oldest go") << 25;
    QTest::newRow("21 log files: the oldest goes") << 21;
    QTest::newRow("20 log files: none goes") << 20;
    QTest::newRow("no log files") << 0;
}

void TestLogging::pruning()
{
    QFETCH(int, logFileCount);

    ProbeHome home;
    QVERIFY(home.IsValid());
    const QString dir = QDir(home.Path()).relativeFilePath(home.LogDir());

    QStringList logFiles;
    // Zero-padded to two digits, as in 03, so that the order of the names is also their age: the
    // lowest number is the oldest file.
    for (int i = 0; i < logFileCount; ++i)
        logFiles << QStringLiteral("logfile_2020-01-01_00-00-%1.jsonl").arg(i, 2, 10, QLatin1Char('0'));
    // Other files, several of which sort before every log file; none of them
    // may be counted or deleted.
    const QStringList others = {"notes.txt", "logfile_1999-13-01_00-00-00.jsonl",
        "logfile_1999-01-01_00-00-00.jsonl.bak", "logfile_1999-01-01_00-00-00.JSONL",
        "Logfile_1999-01-01_00-00-00.jsonl", ".logfile_1999-01-01_00-00-00.jsonl",
        "logfile_1999-01-01_00-00-00.jsonl/inside.txt"};
    // The entry with "inside.txt" makes WriteFile create a folder that is named like a log file
    // and is not empty.
    for (const QString& name : logFiles + others)
        QVERIFY(home.WriteFile(dir + '/' + name));
    // A folder and a symbolic link that carry a log file's name.
    QVERIFY(QDir().mkpath(home.LogDir() + "/logfile_1999-01-01_00-00-01.jsonl"));
    // The link points to notes.txt, which is checked as well, so neither the link nor its target
    // may be deleted.
    QVERIFY(QFile::link(home.LogDir() + "/notes.txt", home.LogDir() + "/logfile_1999-01-01_00-00-02.jsonl"));

    // No "-logQt": the run writes no file of its own but still cleans up.
    const ProbeResult result = home.RunProbe(QStringLiteral("prune"), 0, {});
    QVERIFY2(result.IsNormalEnd(), result.Describe());

    const int deleted = qMax(0, logFileCount - Logging::KeptLogFileCount);
    // With 25 files and 20 kept, deleted is 5: files 0 to 4 must be gone and 5 to 24 still there.
    for (int i = 0; i < logFiles.size(); ++i)
        QCOMPARE(QFileInfo::exists(home.LogDir() + '/' + logFiles.at(i)), i >= deleted);
    for (const QString& name : others)
        QVERIFY2(QFileInfo::exists(home.LogDir() + '/' + name), qPrintable(name));
    QVERIFY(QFileInfo(home.LogDir() + "/logfile_1999-01-01_00-00-01.jsonl").isDir());
    QVERIFY(QFileInfo(home.LogDir() + "/logfile_1999-01-01_00-00-02.jsonl").isSymLink());
    // Nothing new either: "others" names seven entries of the folder.
    QCOMPARE(
        QDir(home.LogDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
        logFileCount - deleted + others.size() + 2);
}

// Cannot use QVERIFY, which returns without a value, so problems go into error and each calling
// slot checks that first.
const LogContent& TestLogging::SignalLog()
{
    if (!m_signalLog)
    {
        ProbeHome home;
        const ProbeResult result = home.RunProbe(QStringLiteral("signals"), 0, {QStringLiteral("-logSignals")});
        // Copied out before the block ends, because the log file disappears together with home.
        m_signalLog.reset(new LogContent(home.ReadSingleLog()));
        // A failed child replaces an error from reading, as it is the likelier cause. The count
        // check then protects the fixed positions: one record for each table row and three after
        // them.
        if (!result.IsNormalEnd())
            m_signalLog->error = QString::fromUtf8(result.Describe());
        else if (m_signalLog->error.isEmpty() && m_signalLog->records.size() != kEmittedSignalCaseCount + 3)
            m_signalLog->error = QStringLiteral("unexpected number of signal records");
    }
    return *m_signalLog;
}

void TestLogging::emittedSignal_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < kEmittedSignalCaseCount; ++i)
        QTest::newRow(kEmittedSignalCases[i].row) << i;
}

void TestLogging::emittedSignal()
{
    QFETCH(int, index);
    const LogContent& log = SignalLog();
    QVERIFY2(log.error.isEmpty(), qPrintable(log.error));

    const EmittedSignalCase& c = kEmittedSignalCases[index];
    const QJsonObject record = log.records.at(index);
    // Asked from the meta-object instead of written as a number, because the indices of Sender's
    // own signals start after the methods of QObject.
    const int expectedId = c.foundAs ? LoggingProbe::Sender::staticMetaObject.indexOfSignal(c.foundAs) : -1;
    // Guards the table itself: a misspelt foundAs would give -1, and the test would then wrongly
    // expect that nothing is found.
    QVERIFY(!c.foundAs || expectedId >= 0);

    QSet<QString> expectedKeys =
        kCommonKeys + QSet<QString>{"thread", "senderObject", "senderClass", "senderMethod", "signalName"};
    // For a signal not found the key is left out altogether rather than written as -1.
    if (expectedId >= 0)
        expectedKeys << "signalId";
    QCOMPARE(KeysOf(record), expectedKeys);

    QCOMPARE(record.value("event").toString(), QStringLiteral("EmitSignal"));
    const QString message = QString::fromLatin1(c.message);
    // arg is used only where the message has a %1; without a place marker Qt would print a
    // warning.
    QCOMPARE(record.value("msg").toString(), expectedId >= 0 ? message.arg(expectedId) : message);
    QCOMPARE(record.value("signalName").toString(), QString::fromLatin1(c.signalName));
    // The default must be -1 because 0 is a real index, that of destroyed(QObject*).
    if (expectedId >= 0)
        QCOMPARE(record.value("signalId").toInt(-1), expectedId);
    QCOMPARE(record.value("senderMethod").toString(), QStringLiteral("Emit()"));
    if (c.hasSender)
    {
        QCOMPARE(record.value("senderClass").toString(), QStringLiteral("Sender"));
        // The address differs from run to run, so only its form is checked.
        QVERIFY(
            QRegularExpression("\\A@[1-9a-f][0-9a-f]*\\z").match(record.value("senderObject").toString()).hasMatch());
    }
    else
    {
        QCOMPARE(record.value("senderClass").toString(), QString());
        QCOMPARE(record.value("senderObject").toString(), QStringLiteral("@0"));
    }
    QCOMPARE(record.value("sourceFileName").toString(), ThisSourceFileName());
}

void TestLogging::signalMacros()
{
    const LogContent& log = SignalLog();
    QVERIFY2(log.error.isEmpty(), qPrintable(log.error));
    const int valueChanged = LoggingProbe::Sender::staticMetaObject.indexOfSignal("valueChanged(int)");

    // The three records after the table rows come at offsets 0, 1 and 2: emitted, received, and
    // received without a sender.
    const QJsonObject emitted = log.records.at(kEmittedSignalCaseCount);
    QCOMPARE(emitted.value("event").toString(), QStringLiteral("EmitSignal"));
    QCOMPARE(
        emitted.value("msg").toString(), QStringLiteral("Signal %1 (valueChanged) was emitted.").arg(valueChanged));
    QCOMPARE(emitted.value("senderMethod").toString(), QStringLiteral("EmitValue()"));
    QCOMPARE(emitted.value("sourceFileName").toString(), ThisSourceFileName());
    QVERIFY(emitted.value("sourceLineNumber").toInt() > 0);

    const QJsonObject received = log.records.at(kEmittedSignalCaseCount + 1);
    // A received record has signalId but no signalName, and its message shows only the index.
    const QSet<QString> expectedKeys = kCommonKeys
        + QSet<QString>{
            "thread", "receiverObject", "receiverClass", "receiverMethod", "senderObject", "senderClass", "signalId"};
    QCOMPARE(KeysOf(received), expectedKeys);
    QCOMPARE(received.value("event").toString(), QStringLiteral("ReceiveSignal"));
    QCOMPARE(received.value("msg").toString(), QStringLiteral("Signal %1 was received.").arg(valueChanged));
    QCOMPARE(received.value("signalId").toInt(-1), valueChanged);
    QCOMPARE(received.value("receiverClass").toString(), QStringLiteral("Receiver"));
    QCOMPARE(received.value("receiverMethod").toString(), QStringLiteral("OnValueChanged()"));
    QCOMPARE(received.value("senderClass").toString(), QStringLiteral("Sender"));
    // The same object must appear under the same address in both records, so that a reader can
    // match an emission to its reception.
    QCOMPARE(received.value("senderObject"), emitted.value("senderObject"));
    QVERIFY(received.value("receiverObject") != received.value("senderObject"));
}

void TestLogging::receivedSignalWithoutSender()
{
    const LogContent& log = SignalLog();
    QVERIFY2(log.error.isEmpty(), qPrintable(log.error));

    const QJsonObject received = log.records.at(kEmittedSignalCaseCount + 2);
    // Without a sender its keys are left out here, whereas an emitted record keeps them with an
    // empty class and "@0".
    const QSet<QString> expectedKeys =
        kCommonKeys + QSet<QString>{"thread", "receiverObject", "receiverClass", "receiverMethod"};
    QCOMPARE(KeysOf(received), expectedKeys);
    QCOMPARE(received.value("msg").toString(), QStringLiteral("Signal ? was received."));
    QCOMPARE(received.value("receiverClass").toString(), QStringLiteral("Receiver"));
    QCOMPARE(received.value("receiverMethod").toString(), QStringLiteral("()"));
}

void TestLogging::applicationRunWritesValidLog()
{
    ProbeHome home;
    QVERIFY(home.IsValid());
    // Starts the real application instead of the probe. The offscreen platform needs no display,
    // and the run must end by itself with code 0 within the time limit.
    const ProbeResult result = home.Run(QStringLiteral(TREVALO_APPLICATION_PATH),
        {QStringLiteral("-CI"), QStringLiteral("-logQt")}, QStringLiteral("offscreen"));
    QVERIFY2(result.IsNormalEnd(), result.Describe());

    // The program's identity names its log folder.
    const QString application = QStringLiteral("Trevalo V10");
    const QString organisation = QStringLiteral("Kelvon GmbH");
    const QStringList files = home.LogFiles(application, organisation);
    QCOMPARE(files.size(), 1);
    QVERIFY2(Logging::IsLogFileName(files.first()), qPrintable(files.first()));

    const LogContent log = home.ReadSingleLog(application, organisation);
    QVERIFY2(log.error.isEmpty(), qPrintable(log.error));
    bool hasStartRecord = false;
    for (const QJsonObject& record : log.records)
    {
        QVERIFY(!record.value("event").toString().isEmpty());
        // The start message must arrive as "QtInfo", which shows that the application's own Qt
        // messages reach the log.
        if (record.value("event").toString() == QStringLiteral("QtInfo")
            && record.value("msg").toString() == QStringLiteral("Trevalo " TREVALO_VERSION_STRING " started"))
        {
            QCOMPARE(record.value("thread").toString(), QStringLiteral("Main thread"));
            hasStartRecord = true;
        }
    }
    // Prints the whole log on failure, so one can see what was recorded instead.
    QVERIFY2(hasStartRecord, log.lines.join('\n'));
}

// The child branches off before any application object exists: RunProbe creates its own, and a
// process may have only one. The format scenario also needs this early moment for its first
// record.
int main(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], kProbeOption) == 0)
        return RunProbe(argc, argv);

    // Needed in the parent too, since ProbeHome::RunProbe asks it for the path of this executable.
    QCoreApplication application(argc, argv);
    TestLogging test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logging.moc"
