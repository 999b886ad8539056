#include "Project/Controller/ProjectXmlFile.h"

#include "Utility/Controller/FreedBlocks.h"
#include "Utility/Controller/NextTurn.h"
#include "Utility/Controller/OutsideFile.h"
#include "Utility/Controller/XmlText.h"
#include "Utility/Data/PoolTasks.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDomDocument>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QSaveFile>
#include <QTextStream>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>
#include <atomic>
#include <memory>

namespace
{

ProjectXmlFile::ParseHook& Hook()
{
    static ProjectXmlFile::ParseHook hook;
    return hook;
}

ProjectXmlFile::ProgressHook& ProgressHookOfTests()
{
    static ProjectXmlFile::ProgressHook hook;
    return hook;
}

// How far a parse on another thread is, for the thread that waits for it.
struct ParseProgress
{
    std::atomic<double> share{0.0};
    ProjectXmlFile::ProgressHook hook;
};

// The parse of a file's bytes, telling progress where given.
bool ParseContent(const QByteArray& content, QDomDocument& document, QString* error, ParseProgress* progress)
{
    XmlText::Progress told;
    if (progress)
        told = [progress](double share) {
            progress->share.store(share);
            if (progress->hook)
                progress->hook(share);
        };
    return XmlText::Read(content, document, error, XmlText::MaximumDocumentCharacters, told);
}

// The bytes of the file through the door: a regular file of at most the
// largest document the program reads, read once.
bool ReadContent(const QString& path, QByteArray& content, bool* openFailed, QString* error)
{
    OutsideFile::Result file = OutsideFile::Read(path, ProjectXmlFile::MaximumFileBytes);
    if (openFailed)
        *openFailed = !file.IsRead();
    if (!file.IsRead())
    {
        if (error)
            *error = file.error;
        return false;
    }
    content = std::move(file.bytes);
    return true;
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
    ParseProgress progress;
};

// The end of a parse aside: the document handed to the caller, or, given
// up, the parse left to free its document where it is.
bool HandOverAsideParse(
    AsideRead& read, QFutureWatcher<void>& watcher, bool gaveUp, QDomDocument& document, bool* givenUp, QString* error)
{
    if (gaveUp && !watcher.isFinished())
    {
        read.givenUp.store(true);
        if (givenUp)
            *givenUp = true;
        return false;
    }
    TaskEnded(watcher.future());
    if (gaveUp)
    {
        // Over just as it was given up: the document is the caller's to
        // free, in a turn of its own.
        ProjectXmlFile::ReleaseLater(read.document);
        if (givenUp)
            *givenUp = true;
        return false;
    }
    document = read.document;
    read.document = QDomDocument();
    if (!read.parsed && error)
        *error = read.error;
    return read.parsed;
}

} // namespace

bool ProjectXmlFile::Read(const QString& path, QDomDocument& document, bool* openFailed, QString* error)
{
    QByteArray content;
    return ReadContent(path, content, openFailed, error) && ParseContent(content, document, error, nullptr);
}

bool ProjectXmlFile::ReadAside(
    const QString& path, QDomDocument& document, const Waiting& waiting, bool* givenUp, QString* error)
{
    if (givenUp)
        *givenUp = false;
    QByteArray content;
    if (!ReadContent(path, content, nullptr, error))
        return false;
    return ParseAside(content, document, waiting, givenUp, error);
}

bool ProjectXmlFile::ParseAside(
    const QByteArray& content, QDomDocument& document, const Waiting& waiting, bool* givenUp, QString* error)
{
    if (givenUp)
        *givenUp = false;
    // Without an event loop to run meanwhile there is no window to answer.
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return ParseContent(content, document, error, nullptr);
    auto read = std::make_shared<AsideRead>();
    read->progress.hook = ProgressHookOfTests();
    const ParseHook hook = Hook();
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    WhenTaskEnds(&watcher, &loop, [&loop] { loop.quit(); });
    bool gaveUp = false;
    QTimer step;
    step.setInterval(WaitStepMs);
    QObject::connect(&step, &QTimer::timeout, &loop, [&] {
        if (watcher.isFinished() || !waiting || waiting(read->progress.share.load()))
            return;
        gaveUp = true;
        loop.quit();
    });
    watcher.setFuture(RunOnPool(ParsePool(), [read, content, hook] {
        if (hook)
            hook();
        read->parsed = ParseContent(content, read->document, &read->error, &read->progress);
        // Given up meanwhile: its hundreds of thousands of nodes go here,
        // not on the thread that waited.
        if (read->givenUp.load())
            read->document = QDomDocument();
    }));
    step.start();
    if (!watcher.isFinished())
    {
        // The wait is the open's or the import's own turn: what an
        // earlier read left to a later turn (the venue views' items, a
        // document's release) does not run in it.
        const NextTurn::WaitWithinTurn withinTurn;
        loop.exec();
    }
    step.stop();
    // The loop may also have ended for another reason (the program asked to
    // exit during the wait): a parse still under way builds the document
    // yet, and is given up as well.
    return HandOverAsideParse(*read, watcher, gaveUp || !watcher.isFinished(), document, givenUp, error);
}

void ProjectXmlFile::SetParseHook(ParseHook hook)
{
    Hook() = std::move(hook);
}

void ProjectXmlFile::SetProgressHook(ProgressHook hook)
{
    ProgressHookOfTests() = std::move(hook);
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

namespace
{
// Frees up to budget nodes below node, each subtree's from its deepest
// first and the front first; returns how many it freed.
int FreeFront(QDomNode& node, int budget)
{
    int freed = 0;
    while (freed < budget)
    {
        QDomNode child = node.firstChild();
        if (child.isNull())
            break;
        if (child.hasChildNodes())
        {
            freed += FreeFront(child, budget - freed);
            if (child.hasChildNodes())
                break;
        }
        node.removeChild(child);
        ++freed;
    }
    return freed;
}

// Frees the next part of the document in a later turn, and the rest in
// turns after it, unless a later document took its place.
void ReleasePartLater(std::weak_ptr<QDomDocument> kept)
{
    NextTurn::Run(QAbstractEventDispatcher::instance(), [kept] {
        const std::shared_ptr<QDomDocument> document = kept.lock();
        if (!document)
            return;
        (void)FreeFront(*document, ProjectXmlFile::NodesReleasedPerTurn);
        // The small blocks of this part, merged now: after all of them
        // the merge took a turn's worth on its own.
        FreedBlocks::Merge();
        if (document->hasChildNodes())
            ReleasePartLater(kept);
        else
            *document = QDomDocument();
    });
}
} // namespace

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
    ReleasePartLater(pending);
}
