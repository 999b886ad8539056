// A search of the venue server whose answer lists 10 000, 100 000 and
// 300 000 venues (or the counts given on the command line), each with its
// editor, in pages of PageVenues as the server sends them (the last page
// without a "next" link) and within the bound of a search's answers
// (32 MiB). The server runs on 127.0.0.1 in a thread of its own, so that
// the program's thread does nothing but what the program does with the
// answer. For each count, the median of Repeats runs of:
//   transfer   the pages' bytes fetched alone (no JSON read);
//   parse      the JSON parse of every page (QJsonDocument), nothing else;
//   read       the venues of the parsed pages read into records, one page
//              after the other;
//   connector  the connector's search: transfer, parse, the venues read
//              and the pages joined;
//   window     the venue window opened as a user opens it (its first
//              search lists all venues and builds the country list), from
//              the open until the list holds every venue;
//   own        the window's time less the transfer's: the program's own
//              path from the received bytes to the list;
//   gui cpu    the GUI thread's processor time during the window's run.
// BENCH_VENUESEARCH_ONLY=connector or =window takes that figure alone (for
// a profiler); the others print as 0.
// Run under a display: xvfb-run -a build/bench/venuesearch/bench_venuesearch

#include "LoopbackServer.h"
#include "BenchStatistics.h"

#include "VenueVault/VenueVault/Controller/ConnectorJsonRest.h"
#include "VenueVault/VenueVault/UI/VenueDbCentralWidget.h"
#include "VenueVault/VenueVault/UI/VenueDbDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <time.h>

#include <functional>
#include <memory>
#include <vector>

#include "../BenchMachine.h"

using kelvon::Data::VenueDatabase::ConnectorJsonRest;
using kelvon::Data::VenueDatabase::Venue;
using kelvon::Ui::VenueDatabase::VenueDbDialog;

namespace
{
using BenchMachine::LoadText;
using BenchMachine::Out;
using BenchMachine::ThreadCpuMs;

constexpr int PageVenues = 3000;
constexpr int Editors = 20;
constexpr int Repeats = 3;
const QByteArray DocumentType("application/vnd.api+json");

// The query that asks for page index (the first page answers the search).
QString PageQuery(int index)
{
    return QStringLiteral("pg=%1x").arg(index, 3, 10, QLatin1Char('0'));
}

// The venues first to first + count - 1 as the server writes them: as
// lean as an answer of 300 000 venues with editors must be to stay within
// the bound (an id, a short title that does not sort as the ids do, the
// editor's linkage), the editors the page names in "included".
QByteArray Page(int first, int count, int index, bool last)
{
    QByteArray page("{\"data\":[");
    for (int id = first; id < first + count; ++id)
    {
        if (id > first)
            page += ',';
        page += "{\"attributes\":{\"entity_id\":" + QByteArray::number(id) + ",\"title\":\""
            + QByteArray::number((quint32(id) * 2654435761u) % 46656u, 36) + "\"},\"relationships\":{\"editor\":"
            + "{\"data\":{\"type\":\"user\",\"id\":\"" + QByteArray::number(id % Editors) + "\"}}}}";
    }
    page += "],\"included\":[";
    for (int editor = 0; editor < Editors; ++editor)
    {
        if (editor > 0)
            page += ',';
        page += "{\"type\":\"user\",\"id\":\"" + QByteArray::number(editor)
            + "\",\"attributes\":{\"entity_id\":" + QByteArray::number(editor + 1) + "}}";
    }
    page += ']';
    if (!last)
        page += ",\"links\":{\"next\":{\"href\":\"/api/venue?" + PageQuery(index + 1).toLatin1() + "\"}}";
    page += '}';
    return page;
}

std::vector<QByteArray> Pages(int venues)
{
    std::vector<QByteArray> pages;
    for (int first = 1; first <= venues; first += PageVenues)
    {
        const int count = qMin(PageVenues, venues - first + 1);
        pages.push_back(Page(first, count, int(pages.size()), first + count > venues));
    }
    return pages;
}

// Runs what is given on the server's thread and waits for it.
class ServerThread
{
public:
    ServerThread()
    {
        m_thread.start();
        m_anchor.moveToThread(&m_thread);
        Run([this] { m_server = std::make_unique<LoopbackServer>(); });
    }
    ~ServerThread()
    {
        QThread* const owner = QThread::currentThread();
        Run([this, owner] {
            m_server.reset();
            m_anchor.moveToThread(owner);
        });
        m_thread.quit();
        m_thread.wait();
    }
    void Run(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(&m_anchor, work, Qt::BlockingQueuedConnection);
    }
    void Serve(const std::vector<QByteArray>& pages)
    {
        Run([this, &pages] {
            m_server = std::make_unique<LoopbackServer>();
            m_server->SetAnswer(QStringLiteral("/api/venue"), 200, DocumentType, pages.front());
            for (size_t i = 1; i < pages.size(); ++i)
                m_server->SetAnswerForQuery(PageQuery(int(i)), 200, DocumentType, pages[i]);
            m_url = m_server->Url();
        });
    }
    QUrl Url() const { return m_url; }

private:
    QThread m_thread;
    QObject m_anchor;
    std::unique_ptr<LoopbackServer> m_server;
    QUrl m_url;
};

struct Figures
{
    std::vector<double> transfer, parse, read, connector, window, own, guiCpu;
};

QString Ms(const std::vector<double>& values)
{
    return QString::number(BenchStatistics::Median(values), 'f', 0).rightJustified(7);
}
} // namespace

int main(int argc, char* argv[])
{
    // The server's address goes into settings of the bench's own.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QApplication application(argc, argv);
    QList<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.append(QString::fromLatin1(argv[i]).toInt());
    if (counts.isEmpty())
        counts = {10000, 100000, 300000};

    const QString only = qEnvironmentVariable("BENCH_VENUESEARCH_ONLY");
    const auto takes = [&only](const char* figure) { return only.isEmpty() || only == QLatin1String(figure); };
    ServerThread server;
    Out() << "load " << LoadText() << ", pages of " << PageVenues << " venues, " << Editors << " editors, median of "
          << Repeats << " (ms)\n";
    Out() << "   venues  pages      MB transfer   parse    read connector  window     own gui cpu\n";
    Out().flush();
    for (const int count : counts)
    {
        const std::vector<QByteArray> pages = Pages(count);
        qint64 bytes = 0;
        for (const QByteArray& page : pages)
            bytes += page.size();
        if (bytes > ConnectorJsonRest::Limits().documentBytes)
        {
            Out() << count << " venues take " << bytes << " bytes, more than a search reads\n";
            continue;
        }
        server.Serve(pages);
        const QUrl url = server.Url();
        QSettings().setValue(QStringLiteral("VenueDatabase/ServerUrl"), url.toString());
        Figures figures;
        for (int run = 0; run < Repeats; ++run)
        {
            figures.transfer.push_back(0);
            if (takes("transfer"))
            {
                ConnectorJsonRest connector(nullptr, url);
                QElapsedTimer timer;
                timer.start();
                for (size_t i = 0; i < pages.size(); ++i)
                {
                    QUrl page = url;
                    page.setPath(QStringLiteral("/api/venue"));
                    if (i > 0)
                        page.setQuery(PageQuery(int(i)));
                    if (connector.GetBinaryData(page, false).size() != pages[i].size())
                        Out() << "page " << i << " did not come whole\n";
                }
                figures.transfer.back() = double(timer.nsecsElapsed()) / 1e6;
            }
            if (takes("parse"))
            {
                QElapsedTimer timer;
                timer.start();
                std::vector<QJsonObject> documents;
                for (const QByteArray& page : pages)
                    documents.push_back(QJsonDocument::fromJson(page).object());
                figures.parse.push_back(double(timer.nsecsElapsed()) / 1e6);
                ConnectorJsonRest connector(nullptr, url);
                timer.start();
                int read = 0;
                for (const QJsonObject& document : documents)
                    read += connector.ProcessVenueEntriesReply(document).size();
                figures.read.push_back(double(timer.nsecsElapsed()) / 1e6);
                if (read != count)
                    Out() << "read " << read << " of " << count << " venues\n";
            }
            if (takes("connector"))
            {
                ConnectorJsonRest connector(nullptr, url);
                QVector<Venue> venues;
                QElapsedTimer timer;
                timer.start();
                const int result = connector.FindVenueEntries({}, venues);
                figures.connector.push_back(double(timer.nsecsElapsed()) / 1e6);
                if (result != ConnectorJsonRest::FindSucceeded || venues.size() != count)
                    Out() << "the connector found " << venues.size() << " venues (result " << result
                          << "): " << connector.LastProblem() << "\n";
            }
            if (takes("window"))
            {
                VenueDbDialog dialog(nullptr);
                dialog.ConnectVdb(QStringLiteral("JSONREST"));
                QAbstractItemModel* model = dialog.GetCentralWidget()->GetResultModel();
                const double cpu = ThreadCpuMs();
                QElapsedTimer timer;
                timer.start();
                dialog.Open(nullptr);
                while (model->rowCount() != count && timer.elapsed() < 30000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                const double window = double(timer.nsecsElapsed()) / 1e6;
                figures.window.push_back(window);
                figures.guiCpu.push_back(ThreadCpuMs() - cpu);
                figures.own.push_back(window - figures.transfer.back());
                if (model->rowCount() != count)
                    Out() << "the window lists " << model->rowCount() << " of " << count << " venues\n";
            }
        }
        Out() << QString::number(count).rightJustified(9) << QString::number(pages.size()).rightJustified(7)
              << QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1).rightJustified(8) << Ms(figures.transfer)
              << ' ' << Ms(figures.parse) << ' ' << Ms(figures.read) << "   " << Ms(figures.connector) << ' '
              << Ms(figures.window) << ' ' << Ms(figures.own) << ' ' << Ms(figures.guiCpu) << "\n";
        Out().flush();
    }
    Out() << "load " << LoadText() << "\n";
    return 0;
}
