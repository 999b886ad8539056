#include "Project/Controller/ProjectXmlFile.h"

#include "Utility/Controller/NextTurn.h"
#include "Utility/Controller/XmlText.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDomDocument>
#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
#include <QSaveFile>
#include <QTextCodec>
#include <QTextStream>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>

#include <atomic>
#include <memory>

namespace
{

bool DeclaresEncoding(const QByteArray& content)
{
    if (!content.startsWith("<?xml"))
        return false;
    const int end = content.indexOf("?>");
    return end > 0 && content.left(end).contains("encoding");
}

ProjectXmlFile::ParseHook& Hook()
{
    static ProjectXmlFile::ParseHook hook;
    return hook;
}

// The parses' own thread: the shared pool's may all be busy with a map for
// many seconds. One at a time, so that a parse given up and still running
// and the next one do not hold two documents at the bound at once.
QThreadPool& ParsePool()
{
    static QThreadPool pool;
    static const bool limited = [] {
        pool.setMaxThreadCount(1);
        return true;
    }();
    (void)limited; // set once
    return pool;
}

// What a read on the pool leaves: shared with the calling thread, which may
// give it up and leave before the parse is over.
struct AsideRead
{
    QDomDocument document;
    bool parsed = false;
    QString error;
    std::atomic<bool> givenUp{false};
};

} // namespace

bool ProjectXmlFile::Read(const QString& path, QDomDocument& document, bool* openFailed, QString* error)
{
    if (openFailed)
        *openFailed = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        if (openFailed)
            *openFailed = true;
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray content = file.readAll();
    QString message;
    int line = 0;
    int column = 0;
    QString refusal;
    bool parsed = false;
    if (DeclaresEncoding(content))
    {
        refusal = XmlText::NestingError(content);
        parsed = refusal.isEmpty() && document.setContent(content, &message, &line, &column);
    }
    else
    {
        QTextCodec::ConverterState state;
        QString text = QTextCodec::codecForName("UTF-8")->toUnicode(content.constData(), content.size(), &state);
        if (state.invalidChars > 0)
            text = QString::fromLatin1(content);
        refusal = XmlText::NestingError(text);
        parsed = refusal.isEmpty() && document.setContent(text, &message, &line, &column);
    }
    if (!parsed && error)
        *error =
            !refusal.isEmpty() ? refusal : QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
    return parsed;
}

bool ProjectXmlFile::ReadAside(
    const QString& path, QDomDocument& document, const std::function<bool()>& waiting, bool* givenUp, QString* error)
{
    if (givenUp)
        *givenUp = false;
    // Without an event loop to run meanwhile there is no window to answer.
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return Read(path, document, nullptr, error);
    auto read = std::make_shared<AsideRead>();
    const ParseHook hook = Hook();
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    bool gaveUp = false;
    QTimer step;
    step.setInterval(WaitStepMs);
    QObject::connect(&step, &QTimer::timeout, &loop, [&] {
        if (watcher.isFinished() || !waiting || waiting())
            return;
        gaveUp = true;
        loop.quit();
    });
    watcher.setFuture(QtConcurrent::run(&ParsePool(), [read, path, hook] {
        if (hook)
            hook();
        read->parsed = Read(path, read->document, nullptr, &read->error);
        // Given up meanwhile: its hundreds of thousands of nodes go here,
        // not on the thread that waited.
        if (read->givenUp.load())
            read->document = QDomDocument();
    }));
    step.start();
    if (!watcher.isFinished())
        loop.exec();
    step.stop();
    if (gaveUp && !watcher.isFinished())
    {
        read->givenUp.store(true);
        if (givenUp)
            *givenUp = true;
        return false;
    }
    if (gaveUp)
    {
        // Over just as it was given up: the document is the caller's to
        // free, in a turn of its own.
        ReleaseLater(read->document);
        if (givenUp)
            *givenUp = true;
        return false;
    }
    document = read->document;
    read->document = QDomDocument();
    if (!read->parsed && error)
        *error = read->error;
    return read->parsed;
}

void ProjectXmlFile::SetParseHook(ParseHook hook)
{
    Hook() = std::move(hook);
}

bool ProjectXmlFile::Write(const QString& path, const QDomDocument& document, int indent, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
    {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        QTextStream stream(&file);
        stream.setCodec("UTF-8");
        stream << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        document.save(stream, indent);
        stream.flush();
    }
    if (!file.commit())
    {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

void ProjectXmlFile::ReleaseLater(QDomDocument& document)
{
    // One document waits at a time: files read one after another in a
    // single turn (a folder of projects brought up to date) are freed as
    // the next one comes.
    thread_local std::shared_ptr<QDomDocument> pending;
    if (pending)
        *pending = QDomDocument();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
    {
        document = QDomDocument();
        return;
    }
    pending = std::make_shared<QDomDocument>(document);
    document = QDomDocument();
    NextTurn::Run(dispatcher, [kept = std::weak_ptr<QDomDocument>(pending)] {
        if (const std::shared_ptr<QDomDocument> document = kept.lock())
            *document = QDomDocument();
    });
}
