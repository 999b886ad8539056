// The venue database window with a connector in memory: its table model
// and sort order, search and selection, details panel, picture slider,
// project-file row and the window itself.
#include "FakeConnector.h"
#include "LoopbackServer.h"
#include "PictureFixture.h"
#include "VenueWindowFixture.h"

#include "../support/ReviewPictures.h"
#include "../support/ShownAsTyped.h"
#include "../support/WindowSystem.h"

#include "VenueVault/VenueVault/Controller/ConnectorJsonRest.h"
#include "VenueVault/VenueVault/Controller/PictureDecoder.h"

#include "VenueVault/VenueVault/Controller/VenueTableModel.h"
#include "VenueVault/VenueVault/UI/JxFileOpener.h"
#include "VenueVault/VenueVault/UI/PictureSlider.h"
#include "VenueVault/VenueVault/UI/VenueDbCentralWidget.h"
#include "VenueVault/VenueVault/UI/VenueDbDialog.h"
#include "VenueVault/VenueVault/UI/VenueDetailsWidget.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSemaphore>
#include <QTableView>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>

// QVector<Picture> is the type of a test data column in slider_data. Qt can keep such a vector in
// a QVariant once its element type is declared as a metatype, so this declaration has to stand
// before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(kelvon::Data::VenueDatabase::Picture)

using namespace kelvon::Ui::VenueDatabase;
using namespace VenueWindowFixture;

namespace
{
// Gives the texts in the order the box shows them, so a comparison with a list checks the sorting
// and the place of the "--" entry as well as the names.
QStringList ComboItems(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// A central widget on a fake server whose error box answers as told.
struct SearchWindow
{
    // The constructor fills the fake but does not hand it to the widget: the tests call
    // SetConnector themselves, so that they can first try a null connector or change what the fake
    // answers.
    explicit SearchWindow(bool retry = false) : widget(nullptr)
    {
        Fill(connector);
        // Stands in for the error box, which would otherwise wait for a user. The value returned
        // is the answer: true is Retry, false is Close. The function holds a pointer to this
        // struct, so the struct has to stay where it was built.
        widget.SetRetryQuestion([this, retry](QWidget*, const QString& problem) {
            problems.append(problem);
            ++questions;
            return retry;
        });
        widget.resize(1060, 760);
    }
    QTableView* Table() const { return widget.findChild<QTableView*>(QStringLiteral("tvVenues")); }
    QComboBox* Countries() const { return widget.findChild<QComboBox*>(QStringLiteral("cbCountry")); }
    QLineEdit* Edit(const char* name) const { return widget.findChild<QLineEdit*>(QLatin1String(name)); }
    // The click runs the search to its end before it returns, so tests may look at the table, the
    // questions and the recorded searches right after it.
    void Search() { widget.findChild<QPushButton*>(QStringLiteral("pbSearch"))->click(); }
    // The row is the one the view shows, counted after sorting, not the position in the venue
    // list. A test that wants a certain venue sorts first or looks its row up.
    void Select(int row)
    {
        Table()->selectRow(row);
        QCoreApplication::processEvents();
    }

    // Declared before the widget, so it is destroyed after it: members go in reverse order, and
    // the widget does not outlive the connector it was given.
    FakeConnector connector;
    VenueDbCentralWidget widget;
    // Counts how often the error box would have opened. A cancelled search has to leave it at 0,
    // while a failed one raises it by one for each failure shown.
    int questions = 0;
    QStringList problems;
};

// A central widget on a connector to the server, whose error box records
// its texts and answers Close.
struct ServerWindow
{
    // Builds a window that is ready to search: the answer to the error box is put in place before
    // the connector, so that no search can meet a real box. Because the answer is false, a failed
    // search asks once and then requests that the window close.
    explicit ServerWindow(const QUrl& server) : connector(nullptr, server), widget(nullptr)
    {
        widget.SetRetryQuestion([this](QWidget*, const QString& problem) {
            problems.append(problem);
            return false;
        });
        widget.SetConnector(&connector);
    }
    // Looks a child up by its object name and gives null if there is none of that name and type.
    // The names in the tests are therefore part of what they rely on: renaming a widget breaks
    // them.
    template <class T>
    T* Find(const char* name) const
    {
        return widget.findChild<T*>(QLatin1String(name));
    }

    kelvon::Data::VenueDatabase::ConnectorJsonRest connector;
    VenueDbCentralWidget widget;
    QStringList problems;
};

// The footer label in which the window tells of a list cut short, a missing server or a venue's
// list that failed. An empty text means that there is nothing to tell.
QLabel* StatusLine(const QWidget& widget)
{
    return widget.findChild<QLabel*>(QStringLiteral("lbStatus"));
}

// The media type of JSON:API documents, which the test server names with its answers, error
// documents included.
const QByteArray DocumentType("application/vnd.api+json");

// Reads a file from the test data folder of the source tree. A file that cannot be opened gives an
// empty array and no failure here: the test then fails later, when the window finds no venues in
// the answer.
QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Each test builds its own window, slider or model, so the order of the tests does not matter to
// those. What they do share belongs to the process: the environment, the application's name and
// the decoder's hook and budget. A test that changes the decoder or the temporary folder puts it
// back before it ends.
class TestVenueWindow : public QObject
{
    Q_OBJECT

private slots:
    // The window's own connector reads the user's settings: these are a
    // fresh home's, which name no venue server, so nothing leaves the machine.
    void initTestCase()
    {
        // Without a valid folder the variable below would name nothing useful and the settings
        // could come from elsewhere. A failure in initTestCase keeps the other tests from running,
        // so they do not go on with the user's own settings.
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }

    void tableModel()
    {
        VenueTableModel model;
        // Attached while the model is still empty, so it follows both resets below and checks the
        // model's signals, indexes and counts at each. In this mode a broken rule is reported as a
        // failure of the test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 6);
        QCOMPARE(model.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Editing date"));
        // The columns run from 0 to 5. A section past the last one gives no text, and a role other
        // than the display role gives an invalid variant, not the title again.
        QVERIFY(model.headerData(6, Qt::Horizontal).toString().isNull());
        QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

        // Created after the model's construction and before the first data, so it counts the two
        // SetVenueData calls of this test, the one that fills and the one that empties.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.SetVenueData(Venues());
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("Arena Nord"));
        QCOMPARE(model.data(model.index(1, 4)).toString(), QStringLiteral("United Kingdom"));
        // The date comes as a QDateTime and not as text, so that it can be compared as a point in
        // time. As text the order would depend on how the date is written.
        QCOMPARE(model.data(model.index(0, 5)).type(), QVariant::DateTime);
        QVERIFY(!model.data(model.index(0, 1), Qt::ToolTipRole).isValid());
        QVERIFY(!model.data(QModelIndex()).isValid());
        // The vertical header gives the venue's own number, not a row count: section 2 is the
        // third row, where counting would give 3 and the header gives 13.
        QCOMPARE(model.headerData(2, Qt::Vertical).toLongLong(), 13);

        Venue venue;
        // Copies the whole venue behind an index into the caller's object. The comparison covers
        // the record as its equality operator sees it, not just the columns the table shows.
        model.GetSingleVenueData(model.index(0, 0), &venue);
        QVERIFY(venue == Venues().first());
        // An empty list is valid data. It empties the table through a model reset like any other
        // list, which makes the second reset counted below.
        model.SetVenueData({});
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(reset.count(), 2);
    }

    void sortOrder_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("names ascending") << 1 << Qt::AscendingOrder
                                         << QStringList({QStringLiteral("Arena Nord"), QStringLiteral("Salle Pleyel"),
                                                QStringLiteral("Theatre Royal")});
        // The date column runs against the usual meaning of the sort order: ascending puts the
        // latest edit at the top. The next row checks the opposite direction, so turning the
        // comparison round for one order alone would fail.
        QTest::newRow("edit dates ascending: the latest first")
            << 5 << Qt::AscendingOrder
            << QStringList(
                   {QStringLiteral("Salle Pleyel"), QStringLiteral("Theatre Royal"), QStringLiteral("Arena Nord")});
        QTest::newRow("edit dates descending: the earliest first")
            << 5 << Qt::DescendingOrder
            << QStringList(
                   {QStringLiteral("Arena Nord"), QStringLiteral("Theatre Royal"), QStringLiteral("Salle Pleyel")});
        QTest::newRow("equal cities keep their order")
            << 3 << Qt::AscendingOrder
            << QStringList(
                   {QStringLiteral("Theatre Royal"), QStringLiteral("Arena Nord"), QStringLiteral("Salle Pleyel")});
    }
    // Sorts through the proxy the window uses, without a window. The names are read back in the
    // proxy's row order.
    void sortOrder()
    {
        QFETCH(int, column);
        QFETCH(Qt::SortOrder, order);
        QFETCH(QStringList, names);
        QVector<Venue> venues = Venues();
        // Makes the first two venues equal in the sorted column and swaps them, so that Theatre
        // Royal stands before Arena Nord in the source. A tie broken by name would bring Arena
        // Nord to the front; the expected list has them in source order, which shows that the sort
        // is stable.
        if (column == 3)
        {
            venues[0].SetCity(QStringLiteral("Paris"));
            venues[1].SetCity(QStringLiteral("Paris"));
            std::swap(venues[0], venues[1]);
        }
        VenueTableModel model;
        model.SetVenueData(venues);
        VenueDbCentralWidget::VenueSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.sort(column, order);
        QStringList sorted;
        // Whatever column was sorted, the rows are told apart by column 1, the venue's name, read
        // through the proxy and not from the source model.
        for (int row = 0; row < proxy.rowCount(); ++row)
            sorted.append(proxy.index(row, 1).data().toString());
        QCOMPARE(sorted, names);
    }

    // Opening the window searches everything and builds the country list
    // from the venues found, without asking for them again.
    void firstOpening()
    {
        SearchWindow w;
        // A null connector is refused and reported by the result. The window stays usable, and the
        // real connector can be set afterwards.
        QVERIFY(!w.widget.SetConnector(nullptr));
        // Before any search the box offers the full list of countries, 245 of them and the "--"
        // entry that stands for no choice. After a search that found three venues in three
        // countries it holds 4.
        QCOMPARE(w.Countries()->count(), 246);
        QCOMPARE(w.Countries()->currentText(), QStringLiteral("--"));
        QVERIFY(w.widget.SetConnector(&w.connector));
        emit w.widget.WindowOpened();
        // The opening signal does not search at once: nothing has been asked when it returns. The
        // search starts from the event loop, which the next line turns while it waits.
        QVERIFY(w.connector.searches.isEmpty());
        QTRY_COMPARE(w.connector.searches.size(), 1);
        // An empty list of query items asks for all venues. This one answer fills the table and
        // the country list, so the count of searches stays at 1.
        QVERIFY(w.connector.searches.at(0).isEmpty());
        QCOMPARE(w.Table()->model()->rowCount(), 3);
        // Column 0 stays in the model, where the code can reach it, but the view does not show it.
        QVERIFY(w.Table()->horizontalHeader()->isSectionHidden(0));
        QCOMPARE(ComboItems(w.Countries()),
            QStringList({QStringLiteral("--"), QStringLiteral("France"), QStringLiteral("Germany"),
                QStringLiteral("United Kingdom")}));
        QVERIFY(w.widget.GetDetailsWidget()->isHidden());
        // A later opening after a search that succeeded asks nothing.
        emit w.widget.WindowOpened();
        // A search started by the opening would come through the event loop. Without this turn of
        // the loop the count would still be 1 even if a search were waiting to run.
        QCoreApplication::processEvents();
        QCOMPARE(w.connector.searches.size(), 1);
    }

    void filters()
    {
        SearchWindow w;
        w.widget.SetConnector(&w.connector);
        w.Edit("leComplexName")->setText(QStringLiteral("Arena"));
        // Two spaces are not taken for an empty field: they go into the query as typed. The fields
        // left empty are not sent at all, as the expected list shows.
        w.Edit("leCity")->setText(QStringLiteral("  "));
        // The box is still the full list here, since nothing has been searched. The choice is made
        // by name, but the query carries the country's code: Germany becomes DE.
        w.Countries()->setCurrentText(QStringLiteral("Germany"));
        w.Search();
        const FakeConnector::QueryItems expected = {{QStringLiteral("title"), QStringLiteral("Arena")},
            {QStringLiteral("address.locality"), QStringLiteral("  ")},
            {QStringLiteral("address.country_code"), QStringLiteral("DE")}};
        // The filtered search brings only the venues that match, which is too little for the
        // country list. A second search without filters follows for it, so one click makes two.
        QCOMPARE(w.connector.searches.size(), 2);
        QCOMPARE(w.connector.searches.at(0), expected);
        // The chosen country is still there after the refresh.
        QCOMPARE(w.Countries()->currentText(), QStringLiteral("Germany"));
        // The country list is built once per opening.
        w.Search();
        // The list has been built since the window opened, so this filtered search stays alone: 2
        // and 1 make 3.
        QCOMPARE(w.connector.searches.size(), 3);
        // Opening again asks nothing by itself, as the last search succeeded, but the country list
        // counts as not yet built. The next filtered search therefore brings a second one: from 3
        // to 5, with the unfiltered one last at index 4.
        emit w.widget.WindowOpened();
        QCoreApplication::processEvents();
        w.Search();
        QCOMPARE(w.connector.searches.size(), 5);
        QVERIFY(w.connector.searches.at(4).isEmpty());

        // Reset searches everything: the country list comes from that.
        w.widget.findChild<QPushButton*>(QStringLiteral("pbReset"))->click();
        // Reset clears the fields and then searches. With no filter left, one search serves the
        // table and the country list, so the count goes from 5 to 6 and not to 7.
        QCOMPARE(w.connector.searches.size(), 6);
        QVERIFY(w.connector.searches.at(5).isEmpty());
        QVERIFY(w.Edit("leComplexName")->text().isEmpty());
        QCOMPARE(w.Countries()->currentText(), QStringLiteral("--"));
        QCOMPARE(w.Countries()->count(), 4);
    }

    // A filtered search, whose country list needs a search of its own. A
    // failed list keeps the countries shown; a cancel asks nothing.
    void failedSearch_data()
    {
        // The outcomes of the searches in the order they are made. 0 is a search that succeeds,
        // and the rows' names tell the others. Once the list is used up searches succeed, which is
        // what the Retry row rests on.
        QTest::addColumn<QList<int>>("results");
        QTest::addColumn<bool>("retry");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("searches");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("countries");
        QTest::addColumn<bool>("closed");
        // Whether a later opening searches again. That holds after a failure and after a cancel
        // alike, so a window left without a complete answer tries once more.
        QTest::addColumn<bool>("again");
        // How the error box begins: a server that answered was reached.
        QTest::addColumn<QString>("opening");
        // Two openings for two situations: no answer came at all, or one came that is of no use.
        // Telling the user to check the connection would mislead in the second case.
        const QString unreachable =
            QStringLiteral("Unable to connect to server. \nPlease check your internet connection.");
        const QString answered = QStringLiteral("The venue server answered, but its answer cannot be used.");
        QTest::newRow("no answer, Close")
            << QList<int>({2}) << false << 1 << 1 << 0 << 246 << true << true << unreachable;
        QTest::newRow("not reached, Close")
            << QList<int>({4}) << false << 1 << 1 << 0 << 246 << true << true << unreachable;
        QTest::newRow("no document, Close")
            << QList<int>({1}) << false << 1 << 1 << 0 << 246 << true << true << answered;
        // The filtered search succeeds and its 3 venues stay in the table, although the search for
        // the country list then fails. The box keeps its 246 entries, and Close still asks for the
        // window to be closed.
        QTest::newRow("the country list fails, Close")
            << QList<int>({0, 1}) << false << 1 << 2 << 3 << 246 << true << true << answered;
        // Three searches: the one that fails, the same one after Retry, and the one for the
        // country list. The question comes once, the table has 3 rows and the box 4 entries, and
        // the window stays open.
        QTest::newRow("Retry, then an answer")
            << QList<int>({2}) << true << 1 << 3 << 3 << 4 << false << false << unreachable;
        QTest::newRow("cancelled") << QList<int>({3}) << false << 0 << 1 << 0 << 246 << false << true << QString();
        // Unlike a failed country list, a cancelled one leaves the table empty, although the
        // filtered search before it had succeeded: 2 searches, 0 rows. There is no question and no
        // request to close.
        QTest::newRow("the country list cancelled")
            << QList<int>({0, 3}) << false << 0 << 2 << 0 << 246 << false << true << QString();
    }
    void failedSearch()
    {
        QFETCH(QList<int>, results);
        QFETCH(bool, retry);
        QFETCH(int, questions);
        QFETCH(int, searches);
        QFETCH(int, rows);
        QFETCH(int, countries);
        QFETCH(bool, closed);
        QFETCH(bool, again);
        QFETCH(QString, opening);
        SearchWindow w(retry);
        w.widget.SetConnector(&w.connector);
        // Set before the click, as the fake takes its outcomes from here while the search runs.
        w.connector.results = results;
        // Any text will do: a filled field makes the search a filtered one, so that the country
        // list needs the second search that some rows let fail.
        w.Edit("leCity")->setText(QStringLiteral("a"));
        QSignalSpy close(&w.widget, &VenueDbCentralWidget::CloseWindowRequested);
        w.Search();
        QCOMPARE(w.questions, questions);
        // Each text is the opening, an empty line and then the connector's own reason. In the
        // cancelled rows no problem was recorded, so the loop has nothing to compare.
        for (const QString& text : qAsConst(w.problems))
            QCOMPARE(text, opening + QStringLiteral("\n\n") + w.connector.problem);
        QCOMPARE(w.connector.searches.size(), searches);
        // The table has no model until a search has given it one. That counts as 0 rows here, so a
        // window that was never filled and one that was emptied compare alike.
        QCOMPARE(w.Table()->model() ? w.Table()->model()->rowCount() : 0, rows);
        QCOMPARE(w.Countries()->count(), countries);
        QCOMPARE(close.count(), closed ? 1 : 0);
        // A window whose search failed searches again when opened.
        emit w.widget.WindowOpened();
        QCoreApplication::processEvents();
        // The test asks whether the number of searches grew, not by how much: a repeated search
        // may be followed by another one for the country list.
        QCOMPARE(w.connector.searches.size() > searches, again);
    }

    // A broken answer of a real server is a failed search, with its reason,
    // not an empty list.
    void brokenAnswerFromAServer()
    {
        LoopbackServer server;
        // The error comes as a well-formed document with status 500. The server was reached, so
        // the text has to begin with the opening for a server that answered and has to name the
        // status.
        server.SetAnswer(QStringLiteral("/api/venue"), 500, DocumentType,
            R"({"errors": [{"status": "500", "title": "Internal Server Error"}]})");
        ServerWindow w(server.Url());
        QSignalSpy close(&w.widget, &VenueDbCentralWidget::CloseWindowRequested);
        w.Find<QPushButton>("pbSearch")->click();
        QCOMPARE(w.problems.size(), 1);
        QVERIFY2(w.problems.first().startsWith(QLatin1String("The venue server answered"))
                && w.problems.first().contains(QLatin1String("HTTP status 500")),
            qPrintable(w.problems.first()));
        // The error box is answered with Close, and a failed search answered so asks for the
        // window to be closed, once.
        QCOMPARE(close.count(), 1);
    }

    // A paged list is read page by page, one request each, and its
    // countries are those of every page; a list cut at a bound says so.
    void pagedServer_data()
    {
        QTest::addColumn<int>("pageLimit");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("countries");
        QTest::addColumn<QString>("status");
        // A page limit of 0 is the test's mark for leaving the connector's own limits alone. Three
        // pages of two venues make 6 rows, and the box holds six countries and "--".
        QTest::newRow("three pages of two")
            << 0 << 6
            << QStringList({QStringLiteral("--"), QStringLiteral("Austria"), QStringLiteral("France"),
                   QStringLiteral("Germany"), QStringLiteral("Italy"), QStringLiteral("Netherlands"),
                   QStringLiteral("Spain")})
            << QString();
        // With 2 pages read there are 4 rows. Austria and the Netherlands are missing from the
        // box, since their venues are on the third page, and the status line names the bound that
        // was met.
        QTest::newRow("cut after two pages")
            << 2 << 4
            << QStringList({QStringLiteral("--"), QStringLiteral("France"), QStringLiteral("Germany"),
                   QStringLiteral("Italy"), QStringLiteral("Spain")})
            << QStringLiteral("more than 2 pages");
    }
    void pagedServer()
    {
        QFETCH(int, pageLimit);
        QFETCH(int, rows);
        QFETCH(QStringList, countries);
        QFETCH(QString, status);
        LoopbackServer server;
        ServeThreePages(server);
        ServerWindow w(server.Url());
        if (pageLimit > 0)
        {
            // Starts from the default limits and changes the number of pages alone. It has to be
            // set before the opening signal, whose search is the one to be cut.
            kelvon::Data::VenueDatabase::ConnectorJsonRest::Limits limits;
            limits.pages = pageLimit;
            w.connector.SetLimits(limits);
        }
        emit w.widget.WindowOpened();
        auto* table = w.Find<QTableView>("tvVenues");
        // The search starts from the event loop, and the table gets its model from the first
        // answer, so a model on the table is the sign that the venues have come.
        QTRY_VERIFY(table->model());
        QCOMPARE(w.problems.size(), 0);
        QCOMPARE(table->model()->rowCount(), rows);
        // One request for each page of two: 6 rows make 3 requests and 4 rows make 2. A separate
        // request for the country list would show up here as one too many.
        QCOMPARE(server.targets.size(), rows / 2);
        QCOMPARE(ComboItems(w.Find<QComboBox>("cbCountry")), countries);
        const QString shown = StatusLine(w.widget)->text();
        // A list read to its end leaves the status line empty. One that was cut has to say so, or
        // the user would take it for the whole.
        QVERIFY2(status.isEmpty() ? shown.isEmpty() : shown.contains(status), qPrintable(shown));
    }

    void withoutServer()
    {
        SearchWindow w;
        // Has to be set before the connector is given to the widget. With no server configured
        // neither the button nor an opening sends anything, and no error box opens either.
        w.connector.hasServer = false;
        w.widget.SetConnector(&w.connector);
        w.Search();
        emit w.widget.WindowOpened();
        QCoreApplication::processEvents();
        QVERIFY(w.connector.searches.isEmpty());
        QCOMPARE(w.questions, 0);
        // The footer names the settings key that is missing, so the user learns what to fill in
        // and does not just see an empty table.
        QVERIFY(w.widget.findChild<QLabel*>(QStringLiteral("lbStatus"))
                    ->text()
                    .contains(QLatin1String("VenueDatabase/ServerUrl")));
    }

    void selection()
    {
        SearchWindow w;
        w.widget.SetConnector(&w.connector);
        // Shown for real because a child counts as visible only when its window is: without this
        // the checks on the panel and its editors would fail whatever the selection did.
        w.widget.show();
        w.Search();
        // Puts Arena Nord, the first name in the alphabet, at row 0. Its venue number is 11, which
        // is what the requests below have to carry.
        w.Table()->sortByColumn(1, Qt::AscendingOrder);
        w.Select(0);
        // One selection asks for two lists, the pictures first and the project files second.
        // cancelDuringASelection relies on this order as well.
        QCOMPARE(w.connector.asked, QStringList({QStringLiteral("pictures 11"), QStringLiteral("files 11")}));
        VenueDetailsWidget* details = w.widget.GetDetailsWidget();
        QVERIFY(details->isVisible());
        QVERIFY(!details->IsCollapsed());
        QVERIFY(details->isEnabled());
        const Venue arena = Venues().first();
        // The expected texts stand in the order of the panel's field indexes, 0 to 12. A new field
        // needs its text here at the same place, since the loop runs to FieldCount and reads one
        // text for each.
        const QStringList texts = {QStringLiteral("11"), arena.GetComplexName(), arena.GetVenueRoomName(),
            arena.GetGeneralComment(), QStringLiteral("Hafenstrasse 1\n20457 Hamburg\nGermany"),
            arena.GetLocationComment(), arena.GetLoadDockStreetAddress(), arena.GetLoadDockComment(),
            arena.GetClearingOfHouseGrid(), arena.GetRiggingComment(), arena.GetUploadDateAsString(),
            QStringLiteral("42"), arena.GetEditDateAsString()};
        for (int index = 0; index < VenueDetailsWidget::FieldCount; ++index)
            QCOMPARE(details->GetFieldText(index), texts.at(index));
        QVERIFY(!details->GetFieldText(4).isEmpty());
        // Field 11 holds its text, 42, but its editor is not shown, while its neighbour 12 is. The
        // text can be read all the same, as the loop above does.
        QVERIFY(!details->GetFieldEditor(11)->isVisible());
        QVERIFY(details->GetFieldEditor(12)->isVisible());
        QCOMPARE(details->GetPictureSlider()->GetCaption(), QStringLiteral("1 / 2 From the stage"));

        // A new search hides and clears the panel.
        w.Search();
        // The panel belongs to a selection that a new search ends. Clearing it as well as hiding
        // it keeps the old venue's texts from showing up when the panel is next opened.
        QVERIFY(details->isHidden());
        QVERIFY(details->GetFieldText(1).isEmpty());
    }

    void folding()
    {
        VenueDetailsWidget details(nullptr);
        details.show();
        QCOMPARE(details.GetCollapseIconPath(), QStringLiteral(":/Resources/kelvonFoldingWidgetOpen.svg"));
        // A click on the caption leaves the panel open. The fold icon is the part that folds it,
        // as the next click shows.
        QTest::mouseClick(details.findChild<QLabel*>(QStringLiteral("venueDetailsCaption")), Qt::LeftButton);
        QVERIFY(!details.IsCollapsed());
        QTest::mouseClick(details.GetFoldIcon(), Qt::LeftButton);
        QVERIFY(details.IsCollapsed());
        // Folded, the panel is as high as its header row and no higher, so the header with its
        // icon stays in reach to open it again.
        QCOMPARE(details.height(), details.GetHeaderRow()->sizeHint().height());
        QCOMPARE(details.GetCollapseIconPath(), QStringLiteral(":/Resources/kelvonFoldingWidgetClosed.svg"));
        // Day mode and folding are two separate states, and the icon's name is made from both:
        // Open or Closed, with _day added in day mode. Changing one keeps the other.
        details.SetDayMode(true);
        QCOMPARE(details.GetCollapseIconPath(), QStringLiteral(":/Resources/kelvonFoldingWidgetClosed_day.svg"));
        details.SetCollapsed(false);
        // Folding limits the panel's height, so unfolding has to raise the limit to the full panel
        // height again. Otherwise the content would stay squeezed into the header's height.
        QCOMPARE(details.maximumHeight(), VenueDetailsWidget::PanelHeight);
        QCOMPARE(details.GetCollapseIconPath(), QStringLiteral(":/Resources/kelvonFoldingWidgetOpen_day.svg"));
    }

    void nullVenueClears()
    {
        VenueDetailsWidget details(nullptr);
        Venue venue = Venues().first();
        QVector<Picture> pictures = {MakePicture(Png(10, 10), QStringLiteral("a"))};
        QVector<JxFile> files = {MakeFile(QStringLiteral("a.kvjxv"), QStringLiteral("1"), "x")};
        // Filled first, so that the clearing afterwards has something to remove. On a fresh panel
        // the checks would pass without any clearing.
        details.UpdateUi(&venue, &pictures, &files);
        QCOMPARE(details.GetFieldText(0), QStringLiteral("11"));
        // Without a venue the pictures and files are not shown either, although both lists are
        // given and hold an entry: the slider counts none and the import button is off.
        details.UpdateUi(nullptr, &pictures, &files);
        QVERIFY(details.GetFieldText(0).isEmpty());
        QCOMPARE(details.GetPictureSlider()->GetCaption(), QStringLiteral("- / 0"));
        QVERIFY(!details.findChild<QPushButton*>(QStringLiteral("pbImportJxFile"))->isEnabled());
        // A default venue shows its id -1 and no dates.
        Venue empty;
        // The pictures may be null while the venue is not. This is also the way back from the
        // cleared panel to one that shows a venue.
        details.UpdateUi(&empty, nullptr, &files);
        QCOMPARE(details.GetFieldText(0), QStringLiteral("-1"));
        QVERIFY(details.GetFieldText(12).isEmpty());
    }

    // The server's comments are shown as typed: markup in them is text,
    // so that an image reference cannot make the panel read a local file.
    void commentsAreShownAsTyped()
    {
        VenueDetailsWidget details(nullptr);
        Venue venue = Venues().first();
        const QString typed = QStringLiteral("<img src=\"file:///no/such/picture.png\"><b>Hall</b>");
        venue.SetGeneralComment(typed);
        venue.SetRiggingComment(typed);
        QVector<JxFile> files;
        details.UpdateUi(&venue, nullptr, &files);
        // Fields 3 and 9 are the general comment and the rigging comment, in the order the
        // selection test lists them.
        QCOMPARE(details.GetFieldText(3), typed);
        QCOMPARE(details.GetFieldText(9), typed);
    }

    // Each row gives the message and the size of the picture shown. A refused picture has a
    // message and the size 0 x 0, a decoded one has no message. The caption is expected in both
    // cases, so a picture that fails can still be named.
    void slider_data()
    {
        QTest::addColumn<QVector<Picture>>("pictures");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("no pictures") << QVector<Picture>() << QStringLiteral("No Image") << QStringLiteral("- / 0")
                                     << QSize(0, 0);
        // The bytes begin like a PNG and then break off into text, so looking at the signature
        // alone would accept them: the failure comes from the decoding.
        QTest::newRow("undecodable") << QVector<Picture>(
            {MakePicture(PictureFixture::PngSignature() + "broken", QStringLiteral("Stage"))})
                                     << QStringLiteral("Image failure") << QStringLiteral("1 / 1 Stage") << QSize(0, 0);
        QTest::newRow("a server's page") << QVector<Picture>({MakePicture("<html>", QStringLiteral("Stage"))})
                                         << QStringLiteral("Image failure") << QStringLiteral("1 / 1 Stage")
                                         << QSize(0, 0);
        // Formats the decoder does not read are named, as their signature
        // tells them, as formats not shown.
        QTest::newRow("an icon") << QVector<Picture>(
            {MakePicture(QByteArray("\0\0\1\0\1\0\x10\x10\0\0", 10) + QByteArray(40, '\0'), QString())})
                                 << QStringLiteral("ICO images are not shown") << QStringLiteral("1 / 1 ")
                                 << QSize(0, 0);
        QTest::newRow("a drawing") << QVector<Picture>(
            {MakePicture("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\"/>", QString())})
                                   << QStringLiteral("SVG images are not shown") << QStringLiteral("1 / 1 ")
                                   << QSize(0, 0);
        // Pictures are scaled to the slider's height of 240 with their proportions kept. From 480
        // to 240 is one half, so 1600 becomes 800, and the width is not cut to the slider's.
        QTest::newRow("a panorama fills the height") << QVector<Picture>({MakePicture(Png(1600, 480), QString())})
                                                     << QString() << QStringLiteral("1 / 1 ") << QSize(800, 240);
        // A factor of 240 / 300 = 0.8 makes 400 into 320, so this picture is narrower than the
        // panorama but just as high.
        QTest::newRow("four by three") << QVector<Picture>({MakePicture(Png(400, 300), QString())}) << QString()
                                       << QStringLiteral("1 / 1 ") << QSize(320, 240);
        // Scaling goes both ways: 240 / 50 = 4.8 makes the width of 100 into 480.
        QTest::newRow("a small picture is enlarged") << QVector<Picture>({MakePicture(Png(100, 50), QString())})
                                                     << QString() << QStringLiteral("1 / 1 ") << QSize(480, 240);
        // Decoded whole, it would take 400 M pixels: refused by its header.
        QTest::newRow("20 000 x 20 000 pixels in a few kilobytes")
            << QVector<Picture>({MakePicture(MonoPng(20000), QStringLiteral("Roof"))})
            << QStringLiteral("Image too large") << QStringLiteral("1 / 1 Roof") << QSize(0, 0);
        QTest::newRow("markup in the caption is text")
            << QVector<Picture>({MakePicture(Png(40, 20), QStringLiteral("<b>SPOOFED</b><img src=\"/dev/zero\">"))})
            << QString() << QStringLiteral("1 / 1 <b>SPOOFED</b><img src=\"/dev/zero\">") << QSize(480, 240);
        // The PNG library would allocate the chunk's 1.9 GB before it
        // found the data missing.
        QTest::newRow("a text chunk naming 1.9 GB in 131 bytes")
            << QVector<Picture>(
                   {MakePicture(PictureFixture::ZeroPng(1, 1, 8, 2, PictureFixture::LyingChunk("tEXt")), QString())})
            << QStringLiteral("Image failure") << QStringLiteral("1 / 1 ") << QSize(0, 0);
        // Within the pixel bound, but 8 bytes a pixel decoded.
        QTest::newRow("16-bit RGBA of 5 200 x 5 200")
            << QVector<Picture>({MakePicture(PictureFixture::ZeroPng(5200, 5200, 16, 6), QString())})
            << QStringLiteral("Image too large") << QStringLiteral("1 / 1 ") << QSize(0, 0);
        // 65 535 is the largest value that the two bytes of a GIF's screen width or height can
        // hold. The size is refused as the header names it, and the caption still tells which
        // picture it was.
        QTest::newRow("a GIF whose screen names 65 535 x 65 535")
            << QVector<Picture>({MakePicture(PictureFixture::Gif(65535, 65535), QStringLiteral("Dome"))})
            << QStringLiteral("Image too large") << QStringLiteral("1 / 1 Dome") << QSize(0, 0);
    }
    void slider()
    {
        QFETCH(QVector<Picture>, pictures);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        QFETCH(QSize, shown);
        PictureSlider slider(nullptr);
        slider.UpdateUi(&pictures);
        // The caption is right as soon as UpdateUi returns, while the picture may still be in the
        // decoding. The message and the picture can be checked only after the wait below.
        QCOMPARE(slider.GetCaption(), caption);
        QTRY_VERIFY(!slider.IsDecoding());
        QCOMPARE(slider.GetMessage(), message);
        QVERIFY(TestSupport::ShownAsTyped(slider.findChild<QLabel*>(QStringLiteral("pictureCaption"))));
        // Where no picture could be shown the current picture is a null one, whose size is 0 x 0.
        // That is what the rows for refused pictures expect.
        QCOMPARE(slider.GetCurrentPicture().size(), shown);
        // Between the arrows' areas, whether they show or not.
        const QRect betweenTheArrows(55, 0, PictureSlider::SliderWidth - 2 * 55, PictureSlider::SliderHeight);
        QVERIFY2(message.isEmpty() || betweenTheArrows.contains(slider.GetMessageRect()),
            qPrintable(QStringLiteral("%1 %2 %3 x %4")
                           .arg(slider.GetMessageRect().x())
                           .arg(slider.GetMessageRect().y())
                           .arg(slider.GetMessageRect().width())
                           .arg(slider.GetMessageRect().height())));
    }

    // Steps taken while a picture is decoded show the picture stepped to
    // last; what was decoded for the others is dropped.
    void sliderStepsDuringADecoding()
    {
        PictureSlider slider(nullptr);
        slider.show();
        QVector<Picture> pictures = {MakePicture(Png(1600, 480), QStringLiteral("one")),
            MakePicture(Png(400, 300), QStringLiteral("two")), MakePicture(Png(100, 100), QStringLiteral("three"))};
        slider.UpdateUi(&pictures);
        // x = 480 lies on the arrow to the next picture. Two clicks go from the first to the
        // third, and the caption follows them without waiting for a picture.
        QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(480, 120));
        QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(480, 120));
        QCOMPARE(slider.GetCaption(), QStringLiteral("3 / 3 three"));
        QTRY_VERIFY(!slider.IsDecoding());
        // The three pictures scale to different sizes: 800 x 240, 320 x 240 and, for this one, 100
        // x 2.4 = 240 in both directions. The size therefore tells which of them is shown.
        QCOMPARE(slider.GetCurrentPicture().size(), QSize(240, 240));
        QCOMPARE(slider.GetMessage(), QString());
        pictures.clear();
        // An empty list starts no decoding, so the message is there at once. The picture shown
        // before has to give way to it.
        slider.UpdateUi(&pictures);
        QVERIFY(!slider.IsDecoding());
        QCOMPARE(slider.GetMessage(), QStringLiteral("No Image"));
    }

    // What a picture's decoding gave, the picture or its refusal, is kept
    // while the same pictures are shown: stepping back to a picture decodes
    // nothing again, and a picture refused at the processor budget stays
    // refused (it does not pass at the next showing with the machine's
    // load); new pictures are decoded anew.
    void sliderKeepsWhatADecodingGave()
    {
        using kelvon::Data::VenueDatabase::PictureDecoder;
        // Atomic because the hook is called from where the decoding runs, which is not the thread
        // of this test.
        std::atomic_int pieces(0);
        PictureDecoder::SetReadHook([&](qint64) { ++pieces; });
        // The hook refers to a local counter and the budget holds for the whole process. The guard
        // puts both back on each way out, also when a failed comparison returns early. It is
        // declared before the slider, so the slider is gone by the time the hook is taken away.
        const auto unhook = qScopeGuard([]() {
            PictureDecoder::SetReadHook({});
            PictureDecoder::SetProcessorBudget(PictureDecoder::MostProcessorNanoseconds);
        });
        PictureSlider slider(nullptr);
        slider.show();
        // Clicks an arrow and waits until the picture is decided: x = 480 goes on to the next
        // picture and x = 20 back to the one before.
        const auto step = [&slider](int x) {
            QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(x, 120));
            QTRY_VERIFY(!slider.IsDecoding());
        };
        // The first picture is refused at a budget of nothing.
        PictureDecoder::SetProcessorBudget(0);
        QVector<Picture> pictures = {
            MakePicture(Png(400, 300), QStringLiteral("one")), MakePicture(Png(40, 20), QStringLiteral("two"))};
        slider.UpdateUi(&pictures);
        QTRY_VERIFY(!slider.IsDecoding());
        QCOMPARE(slider.GetMessage(), QStringLiteral("Image takes too long to decode"));
        // From here on the first picture would decode without trouble. That it stays refused in
        // the rounds below shows that the refusal was kept and not worked out again.
        PictureDecoder::SetProcessorBudget(PictureDecoder::MostProcessorNanoseconds);
        step(480);
        QCOMPARE(slider.GetCaption(), QStringLiteral("2 / 2 two"));
        QCOMPARE(slider.GetCurrentPicture().size(), QSize(480, 240));
        // The count of pieces read after both pictures have been dealt with once. It has to be
        // more than 0, or the comparison after the rounds would also hold if the hook were never
        // called.
        const int decoded = pieces;
        QVERIFY(decoded > 0);
        // Three rounds back and forth show both kept outcomes, the refusal and the picture, each
        // time they are stepped to. No piece may be read in any of them.
        for (int round = 0; round < 3; ++round)
        {
            step(20);
            QCOMPARE(slider.GetCaption(), QStringLiteral("1 / 2 one"));
            QCOMPARE(slider.GetMessage(), QStringLiteral("Image takes too long to decode"));
            QVERIFY(slider.GetCurrentPicture().isNull());
            step(480);
            QCOMPARE(slider.GetMessage(), QString());
            QCOMPARE(slider.GetCurrentPicture().size(), QSize(480, 240));
        }
        QCOMPARE(int(pieces), decoded);
        // Another venue's pictures, though the same bytes: decoded anew.
        QVector<Picture> again = pictures;
        // A copied QVector shares its storage with the original until one of them changes.
        // Detaching gives this one storage of its own, so it is a different list of the same
        // pictures, as a newly selected venue would bring.
        again.detach();
        slider.UpdateUi(&again);
        QTRY_VERIFY(!slider.IsDecoding());
        QCOMPARE(slider.GetMessage(), QString());
        // With the normal budget the picture refused before is now decoded: 400 x 300 becomes 320
        // x 240. The refusal belonged to the earlier list and did not pass over to this one.
        QCOMPARE(slider.GetCurrentPicture().size(), QSize(320, 240));
        QVERIFY(pieces > decoded);
    }

    // A step to another picture, and the application's end, stop a running
    // decoding: the decoder takes no more of the picture than the piece it
    // was reading, and the slider goes on at once (a picture of any size
    // keeps neither the next picture nor the program's end waiting).
    void sliderStopsARunningDecoding_data()
    {
        QTest::addColumn<bool>("step");
        QTest::newRow("a step to the next picture") << true;
        QTest::newRow("the application's end") << false;
    }
    void sliderStopsARunningDecoding()
    {
        using kelvon::Data::VenueDatabase::PictureDecoder;
        QFETCH(bool, step);
        // The two semaphores hold the decoder at a known point: started tells the test that the
        // first piece is being read, and go lets the decoder continue after the test has asked it
        // to stop.
        QSemaphore started;
        QSemaphore go;
        std::atomic<qint64> furthest(0);
        std::atomic_int pieces(0);
        // Runs on the decoder's side. It notes the furthest position asked for and stops at the
        // first piece alone, since pieces is 0 only then. The wait there has a bound, so a test
        // that gives up before releasing go does not hold the decoder for ever.
        PictureDecoder::SetReadHook([&](qint64 at) {
            furthest = qMax(furthest.load(), at);
            if (pieces++ == 0)
            {
                started.release();
                (void)go.tryAcquire(1, 30000); // a failed test goes on in time
            }
        });
        // The hook refers to the semaphores and counters above, so it has to be gone before they
        // are. Declared after them, the guard runs before they are destroyed.
        const auto unhook = qScopeGuard([]() { PictureDecoder::SetReadHook({}); });
        // 1.2 MB that the library reads in small pieces.
        const QByteArray large = PictureFixture::JpegWithComments(64, 64, 20, 60000);
        {
            // The slider lives in a block of its own, so it has been destroyed when the furthest
            // position is checked and no decoding of its own can still raise it.
            PictureSlider slider(nullptr);
            slider.show();
            QVector<Picture> pictures = {
                MakePicture(large, QStringLiteral("large")), MakePicture(Png(40, 20), QStringLiteral("small"))};
            slider.UpdateUi(&pictures);
            // Waits without turning the event loop, which works because the decoding has a thread
            // of its own. After it the decoder stands inside its first piece, and whatever follows
            // happens during a running decoding.
            QVERIFY(started.tryAcquire(1, 30000));
            if (step)
            {
                QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(480, 120));
            }
            else
            {
                // The application's event loop ends as Ctrl+Q ends it.
                QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
                // quit ends this loop with 0, and the slider hears of the application's end while
                // its decoder is still held. The application object stays, so the event loop can
                // be turned again in the wait below.
                QCOMPARE(QCoreApplication::exec(), 0);
            }
            // Released after the step or the end, not before: the decoder must find the request to
            // stop when it comes back from its first piece.
            go.release();
            QTRY_VERIFY(!slider.IsDecoding());
            if (step)
            {
                QCOMPARE(slider.GetCaption(), QStringLiteral("2 / 2 small"));
                QCOMPARE(slider.GetCurrentPicture().size(), QSize(480, 240));
            }
            else
            {
                // The stopped picture is not shown half read, nor is it decoded again after the
                // end.
                QVERIFY(slider.GetCurrentPicture().isNull());
            }
        }
        // Of 1.2 MB no position past 8 192 may have been asked for. Reading on to the end would
        // bring the value to more than a million.
        QVERIFY2(furthest <= 8192, qPrintable(QString::number(furthest)));
    }

    // A caption, a version, a file name or a venue's name from the server
    // that would read backwards or hide a part shows each such character as
    // its code, and keeps to its line.
    void serverTextsShowTheirHiddenCharacters_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<uint>("codePoint");
        // Five places and four characters make twenty rows, named after both, so that a failure
        // tells which text on the window lets which character through.
        const QStringList places = {QStringLiteral("caption"), QStringLiteral("version"), QStringLiteral("file name"),
            QStringLiteral("venue table"), QStringLiteral("venue details")};
        const struct
        {
            const char* name;
            uint codePoint;
        } characters[] = {{"right-to-left override", 0x202E}, {"right-to-left isolate", 0x2067},
            {"zero-width space", 0x200B}, {"byte-order mark", 0xFEFF}};
        for (const QString& place : places)
        {
            for (const auto& character : characters)
            {
                QTest::newRow(qPrintable(place + QStringLiteral(", ") + QLatin1String(character.name)))
                    << place << character.codePoint;
            }
        }
    }
    void serverTextsShowTheirHiddenCharacters()
    {
        QFETCH(QString, place);
        QFETCH(uint, codePoint);
        // The character stands in the middle of the text, so both sides of it can be checked. One
        // QChar is enough, as the four code points fit into 16 bits.
        const QString text = QStringLiteral("Hall ") + QString(QChar(codePoint)) + QStringLiteral("evil 1");
        // The expected form is the code in capital hexadecimal digits, at least four of them:
        // 0x200B gives "Hall <U+200B>evil 1". The rest of the text stays as it was.
        const QString mark = QStringLiteral("Hall <U+%1>evil 1")
                                 .arg(QString::number(codePoint, 16).toUpper().rightJustified(4, QLatin1Char('0')));
        QString shown;
        if (place == QLatin1String("caption"))
        {
            PictureSlider slider(nullptr);
            QVector<Picture> pictures = {MakePicture(Png(40, 20), text)};
            slider.UpdateUi(&pictures);
            // Cuts off the count, "1 / 1 ", which the slider puts in front of the caption. There
            // is no wait for the decoding, since the caption does not depend on it.
            shown = slider.GetCaption().mid(QStringLiteral("1 / 1 ").size());
        }
        else if (place == QLatin1String("version") || place == QLatin1String("file name"))
        {
            JxFileOpener opener(nullptr);
            QVector<JxFile> files = {MakeFile(text + QStringLiteral(".kvjxv"), text, "x")};
            opener.UpdateUi(&files);
            // The version has a label of its own, while the file name is read from the box. The
            // last 6 characters cut off there are the ending .kvjxv, which leaves the same text to
            // compare as in the other places.
            shown = place == QLatin1String("version")
                ? opener.GetVersionText()
                : opener.findChild<QComboBox*>(QStringLiteral("cbJxFiles"))->currentText().chopped(6);
        }
        else if (place == QLatin1String("venue table"))
        {
            VenueTableModel model;
            model.SetVenueData({MakeVenue(1, text, QStringLiteral("Main"), QStringLiteral("Hamburg"),
                QStringLiteral("DE"), QStringLiteral("Germany"), QDateTime())});
            shown = model.data(model.index(0, 1)).toString();
        }
        else
        {
            VenueDetailsWidget details(nullptr);
            Venue venue = MakeVenue(1, text, QStringLiteral("Main"), QStringLiteral("Hamburg"), QStringLiteral("DE"),
                QStringLiteral("Germany"), QDateTime());
            QVector<Picture> pictures;
            QVector<JxFile> files;
            details.UpdateUi(&venue, &pictures, &files);
            // The field is found by the beginning "Hall ", which the marked text keeps, so no
            // field index is fixed here. The loop ends at the first match, and if there is none
            // the text stays empty and the comparison fails.
            for (int index = 0; index < 20 && shown.isEmpty(); ++index)
            {
                if (details.GetFieldText(index).startsWith(QStringLiteral("Hall ")))
                    shown = details.GetFieldText(index);
            }
        }
        QCOMPARE(shown, mark);
    }

    // A caption of a megabyte keeps to the line under the picture, its
    // count first, and the slider keeps its size.
    void sliderCaptionKeepsToItsLine()
    {
        PictureSlider slider(nullptr);
        // 8 characters repeated 131 072 times are 1 048 576, all of them with spaces between the
        // words. Line breaks would thus be possible everywhere, and the caption still has to stay
        // on its line.
        const QString huge = QStringLiteral("caption ").repeated(131072);
        QVector<Picture> pictures = {MakePicture(Png(400, 300), huge), MakePicture(Png(40, 20), QStringLiteral("b"))};
        slider.UpdateUi(&pictures);
        slider.show();
        // The geometry checked below is the one of a window laid out and shown. Before that the
        // label need not have its final place.
        QVERIFY(QTest::qWaitForWindowExposed(&slider));
        const QLabel* caption = slider.findChild<QLabel*>(QStringLiteral("pictureCaption"));
        QVERIFY(slider.GetCaption().startsWith(QStringLiteral("1 / 2 caption caption")));
        // The text ends in an ellipsis, so the user can see that it was cut. The count at the
        // front survives, because the cut is made at the end.
        QVERIFY(slider.GetCaption().endsWith(QChar(0x2026)));
        QVERIFY(!slider.GetCaption().contains(QLatin1Char('\n')));
        // The width the label asks for matters as well as the one it has: a label asking for more
        // than the slider's width could make a layout widen the window around it.
        QVERIFY2(
            caption->sizeHint().width() <= slider.width(), qPrintable(QString::number(caption->sizeHint().width())));
        QVERIFY(slider.rect().contains(caption->geometry()));
        // The window's style gives the caption a light colour on the band.
        slider.setStyleSheet(QStringLiteral("QLabel { color: white; }"));
        // Saved for a person to look at. The test does not check the result, so a picture that
        // could not be written does not fail it.
        slider.grab().save(
            TestSupport::ReviewPicture(QStringLiteral("slider-huge-caption.png"), QStringLiteral("venuewindow")));
    }

    void sliderSteps()
    {
        PictureSlider slider(nullptr);
        slider.show();
        QVector<Picture> pictures = {MakePicture(Png(40, 20), QStringLiteral("one")),
            MakePicture(Png(40, 20), QStringLiteral("two")), MakePicture(Png(40, 20), QStringLiteral("three"))};
        slider.UpdateUi(&pictures);
        // x = 20 is the arrow back. From the first picture it goes round to the last, and the
        // click on the other arrow below goes round from the last to the first.
        QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(20, 120));
        QCOMPARE(slider.GetCaption(), QStringLiteral("3 / 3 three"));
        QTRY_VERIFY(!slider.IsDecoding());
        QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(480, 120));
        QCOMPARE(slider.GetCaption(), QStringLiteral("1 / 3 one"));
        QTRY_VERIFY(!slider.IsDecoding());
        // A click in the middle, between the arrows, steps nowhere. The index counts from 0 where
        // the caption counts from 1, so "1 / 3" goes with index 0.
        QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(250, 120));
        QCOMPARE(slider.GetCurrentIndex(), short(0));
        slider.ResetUi();
        QCOMPARE(slider.GetCaption(), QStringLiteral("- / 0"));
        // ResetUi sets the caption to no pictures but does not leave a null picture behind, unlike
        // a refused picture, which does.
        QVERIFY(!slider.GetCurrentPicture().isNull());
    }

    // The receiver of the request reads a complete copy that only its owner
    // may read; once the import has ended the copy is gone.
    void projectFileImport()
    {
        QCoreApplication::setApplicationName(QStringLiteral("TrevaloTest"));
        JxFileOpener opener(nullptr);
        QVector<JxFile> files = {MakeFile(QStringLiteral("Arena Nord.kvjxv"), QStringLiteral("10.2"), "<Trevalo A/>"),
            MakeFile(QStringLiteral("Old.kvjxv"), QStringLiteral("9.4"), "<Trevalo B/>")};
        opener.UpdateUi(&files);
        // The version shown is that of the file chosen in the box, and UpdateUi chooses the first
        // one. A change of the choice brings the other version, without an import.
        QCOMPARE(opener.GetVersionText(), QStringLiteral("10.2"));
        auto* button = opener.findChild<QPushButton*>(QStringLiteral("pbImportJxFile"));
        auto* combo = opener.findChild<QComboBox*>(QStringLiteral("cbJxFiles"));
        QVERIFY(button->isEnabled());
        QCOMPARE(combo->currentText(), QStringLiteral("Arena Nord.kvjxv"));

        QStringList paths;
        QByteArray read;
        QFileDevice::Permissions permissions;
        // The copy exists only while the signal is handled, so its content and permissions are
        // taken in here. A receiver that kept the path for later would find no file there.
        connect(&opener, &JxFileOpener::ImportVenueFromTempFileRequest, this, [&](const QString& path) {
            paths.append(path);
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                read = file.readAll();
            permissions = file.permissions();
        });
        combo->setCurrentIndex(1);
        QCOMPARE(opener.GetVersionText(), QStringLiteral("9.4"));
        button->click();
        QCOMPARE(paths.size(), 1);
        // The copy keeps the file's own name at the end, after a part of its own and a hyphen. The
        // ending is what tells the receiver the type and the user the file.
        QVERIFY(paths.first().endsWith(QLatin1String("-Old.kvjxv")));
        QCOMPARE(read, QByteArray("<Trevalo B/>"));
        // Looks at three rights alone, reading by the group and reading or writing by others, and
        // none of them may be set. The owner's rights are left out of the comparison.
        QCOMPARE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
            QFileDevice::Permissions());
        QVERIFY(!QFile::exists(paths.first()));
        button->click();
        QCOMPARE(paths.size(), 2);
        // A second import of the same file gets a new path, so it cannot meet what is left of an
        // earlier one.
        QVERIFY(paths.at(1) != paths.at(0));

        opener.ResetUi();
        QVERIFY(!button->isEnabled());
        QCOMPARE(combo->count(), 0);
        QVector<JxFile> none;
        // An empty list leaves the row as a reset does: no version and no import to press.
        opener.UpdateUi(&none);
        QVERIFY(opener.GetVersionText().isEmpty());
        QVERIFY(!button->isEnabled());
    }

    // The version the server lists for a project file is shown as it came.
    void projectFileVersionIsText()
    {
        JxFileOpener opener(nullptr);
        const QString spoofed = QStringLiteral("<b>SPOOFED</b><img src=\"/dev/zero\">");
        QVector<JxFile> files = {MakeFile(QStringLiteral("a.kvjxv"), spoofed, "x")};
        opener.UpdateUi(&files);
        QCOMPARE(opener.GetVersionText(), spoofed);
        // An equal text is not enough, since a label can hold the markup and still draw it as
        // formatting. This checks how the label shows it.
        QVERIFY(TestSupport::ShownAsTyped(opener.findChild<QLabel*>(QStringLiteral("lbJxVersion"))));
    }

    // A project file that is not imported is named to the user, and
    // nothing reaches the importer: one whose download failed, one whose
    // name from the server leads into folders, one whose copy cannot be
    // written.
    void projectFileRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("data");
        // Makes the copy itself fail, for a file whose name and data are in order. In the other
        // rows the temporary folder can be written to and the file is what is refused.
        QTest::addColumn<bool>("noTemporaryFolder");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("logType");
        QTest::addColumn<QString>("logged");
        const QString folder = QStringLiteral("is not imported: its name on the venue server leads into folders");
        const QString named = QStringLiteral("The project file \"%1\" names a folder: not written to disk");
        // Empty data is how a file looks whose download failed. It is listed by its name and can
        // be chosen, and the refusal comes when it is to be imported.
        QTest::newRow("not downloaded") << QStringLiteral("Broken.kvjxv") << QByteArray() << false
                                        << QStringLiteral("\"Broken.kvjxv\" could not be downloaded")
                                        << int(QtWarningMsg)
                                        << QStringLiteral("The project file \"Broken.kvjxv\" was not downloaded");
        // The name is refused and not cut down to its last part. The same rule meets a folder
        // inside, a way up out of the folder and an absolute path, and the user gets the same
        // explanation for all three.
        QTest::newRow("a name with a folder")
            << QStringLiteral("no such folder/a.kvjxv") << QByteArray("x") << false << folder << int(QtWarningMsg)
            << named.arg(QStringLiteral("no such folder/a.kvjxv"));
        QTest::newRow("a name up out of the folder")
            << QStringLiteral("../../escaped.kvjxv") << QByteArray("x") << false << folder << int(QtWarningMsg)
            << named.arg(QStringLiteral("../../escaped.kvjxv"));
        QTest::newRow("an absolute path") << QStringLiteral("/tmp/escaped.kvjxv") << QByteArray("x") << false << folder
                                          << int(QtWarningMsg) << named.arg(QStringLiteral("/tmp/escaped.kvjxv"));
        // A failure of the machine and not of the server's data, so it is logged as critical where
        // the others are warnings.
        QTest::newRow("a copy that cannot be written")
            << QStringLiteral("a.kvjxv") << QByteArray("x") << true
            << QStringLiteral("\"a.kvjxv\" could not be written to the temporary folder") << int(QtCriticalMsg)
            << QStringLiteral("An error occurred while writing JXFile to disk.");
    }
    void projectFileRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, data);
        QFETCH(bool, noTemporaryFolder);
        QFETCH(QString, told);
        QFETCH(int, logType);
        QFETCH(QString, logged);
        JxFileOpener opener(nullptr);
        QVector<JxFile> files = {MakeFile(name, QStringLiteral("10.1"), data)};
        opener.UpdateUi(&files);
        QStringList notices;
        // Takes the place of the message box, which would wait for a user, and keeps its text for
        // the checks.
        opener.SetNotice([&notices](QWidget*, const QString& text) { notices.append(text); });
        QSignalSpy import(&opener, &JxFileOpener::ImportVenueFromTempFileRequest);
        // A temporary "folder" that is a file: nothing can be made in it,
        // also not by root.
        QTemporaryFile notAFolder;
        QVERIFY(notAFolder.open());
        // Kept so that the variable can be put back. If it was not set this is empty, and Qt takes
        // an empty TMPDIR like a missing one.
        const QByteArray previous = qgetenv("TMPDIR");
        if (noTemporaryFolder)
            qputenv("TMPDIR", QFile::encodeName(notAFolder.fileName()));
        // Has to be announced before the click that causes it. It also makes the message required:
        // the test fails if this text is not logged at this level.
        QTest::ignoreMessage(QtMsgType(logType), qPrintable(logged));
        opener.findChild<QPushButton*>(QStringLiteral("pbImportJxFile"))->click();
        // Put back straight after the click and before the checks, because a failed check leaves
        // the function and the tests after it would then have no temporary folder.
        qputenv("TMPDIR", previous);
        QCOMPARE(import.count(), 0);
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().contains(told), qPrintable(notices.first()));
    }

    void connectionTypes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("info");
        QTest::newRow("JSONREST") << QStringLiteral("JSONREST") << true << QStringLiteral("JsonRest connection ");
        // The type is compared with its capitals: the same word in small letters is as unknown as
        // any other type, and the dialog says that there is no connection.
        QTest::newRow("in small letters")
            << QStringLiteral("jsonrest") << false << QStringLiteral("no connection specified");
        QTest::newRow("another type") << QStringLiteral("SOAP") << false << QStringLiteral("no connection specified");
    }
    void connectionTypes()
    {
        QFETCH(QString, type);
        QFETCH(bool, connected);
        QFETCH(QString, info);
        VenueDbDialog dialog(nullptr);
        // Before the first attempt the text is null. That differs from the text after a refused
        // type, so a dialog never connected can be told from one whose connection failed.
        QVERIFY(dialog.GetVdbConnectionInfo().isNull());
        QCOMPARE(dialog.ConnectVdb(type), connected);
        QCOMPARE(dialog.GetVdbConnectionInfo(), info);
        // Again: the first connector goes, the second is used.
        QCOMPARE(dialog.ConnectVdb(type), connected);
    }

    void dayModeKeys_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("requests");
        // Ctrl is what makes B a request for day mode. Shift may be held as well, and B alone does
        // nothing.
        QTest::newRow("Ctrl+B") << Qt::KeyboardModifiers(Qt::ControlModifier) << 1;
        QTest::newRow("Ctrl+Shift+B") << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << 1;
        QTest::newRow("B alone") << Qt::KeyboardModifiers(Qt::NoModifier) << 0;
    }
    void dayModeKeys()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, requests);
        VenueDbDialog dialog(nullptr);
        QSignalSpy dayMode(&dialog, &VenueDbDialog::DayModeChangeRequested);
        QTest::keyClick(&dialog, Qt::Key_B, modifiers);
        QCOMPARE(dayMode.count(), requests);
    }

    // The window and its frame lie within the screen's free part: at
    // 1 366 x 700 its Close and Help buttons lay below the screen's edge.
    void windowFitsTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("least");
        QTest::addColumn<QRect>("placed");
        // A title bar of 24 pixels above each.
        QTest::newRow("1 920 x 1 200") << QRect(0, 0, 1920, 1200) << QSize(600, 500) << QRect(429, 216, 1062, 768);
        // 768 and a title bar of 24 do not fit into 700, so the height shrinks to 676 and the
        // window begins at 24, right below its title bar. The width still fits and is centred:
        // (1366 - 1062) / 2 = 152.
        QTest::newRow("1 366 x 700") << QRect(0, 0, 1366, 700) << QSize(600, 500) << QRect(152, 24, 1062, 676);
        // The free part begins at 32, below the panel, so the window begins at 32 + 24 = 56 and is
        // 736 - 24 = 712 high. Reckoning from the screen's edge would put the title bar under the
        // panel.
        QTest::newRow("below a panel") << QRect(0, 32, 1366, 736) << QSize(600, 500) << QRect(152, 56, 1062, 712);
        QTest::newRow("narrower than the window")
            << QRect(0, 0, 1000, 700) << QSize(600, 500) << QRect(0, 24, 1000, 676);
    }

    void windowFitsTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, least);
        QFETCH(QRect, placed);
        const QSize frame(0, 24);
        const QRect fitted = VenueDbDialog::FittedGeometry(available, frame, least);
        QCOMPARE(fitted, placed);
        // The fitted rectangle is the window without its frame. Raising its top by the title bar's
        // 24 pixels gives what is really covered, and that has to lie within the free part.
        QVERIFY(available.contains(fitted.adjusted(0, -frame.height(), 0, 0)));
    }

    void windowOpensAndHides()
    {
        QWidget owner;
        // Owned by the widget above, which deletes it at the end of the test. This is why the test
        // can check that closing does not delete it.
        auto* dialog = new VenueDbDialog(&owner);
        auto* connector = new FakeConnector;
        Fill(*connector);
        QVERIFY(dialog->ConnectVdb(connector));
        QSignalSpy help(dialog, &VenueDbDialog::HelpRequested);
        QScreen* screen = QGuiApplication::primaryScreen();
        // Maximised first, so that Open has something to undo: it has to bring the window back to
        // its own size and to the middle of the screen.
        dialog->showMaximized();
        dialog->Open(screen);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(!dialog->isModal());
        // The maximised window's answers come after the restored one's
        // requests: the size read once it is exposed can be an earlier one.
        TestSupport::WindowSystemAnswered();
        QTRY_COMPARE(dialog->size(), QSize(VenueDbDialog::WindowWidth, VenueDbDialog::WindowHeight));
        QCOMPARE(dialog->geometry().center(), screen->availableGeometry().center());
        // Opening the dialog starts the search for all venues through the central widget, with no
        // click needed.
        QTRY_COMPARE(connector->searches.size(), 1);
        // Set on the dialog and read at the panel's icon, two levels below: the mode has to be
        // passed on through the central widget.
        dialog->SetDayMode(true);
        QVERIFY(
            dialog->GetCentralWidget()->GetDetailsWidget()->GetCollapseIconPath().endsWith(QLatin1String("_day.svg")));
        dialog->findChild<QPushButton*>(QStringLiteral("pbHelp"))->click();
        QCOMPARE(help.count(), 1);
        // Becomes null when the dialog is deleted. Closing, Escape and the Close button may hide
        // the window but have to leave it alive, so that it can be opened again.
        QPointer<QDialog> alive(dialog);
        dialog->close();
        QVERIFY(!dialog->isVisible());
        QVERIFY(alive);
        // A null screen is allowed: the window opens all the same.
        dialog->Open(nullptr);
        QVERIFY(dialog->isVisible());
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        dialog->Open(nullptr);
        dialog->findChild<QPushButton*>(QStringLiteral("pbClose"))->click();
        QVERIFY(!dialog->isVisible());
        QVERIFY(alive);
    }

    // While a search waits for a server that does not answer, a click on
    // Search does nothing and Cancel ends the wait: no error, and the window
    // stays with the venues of the search before.
    void cancelDuringAWait()
    {
        LoopbackServer server;
        server.SetAnswer(QStringLiteral("/api/venue"), 200, DocumentType, Fixture("search.json"));
        ServerWindow w(server.Url());
        VenueDbCentralWidget& widget = w.widget;
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        auto* cancel = widget.findChild<QPushButton*>(QStringLiteral("pbCancel"));
        auto* search = widget.findChild<QPushButton*>(QStringLiteral("pbSearch"));
        auto* table = widget.findChild<QTableView*>(QStringLiteral("tvVenues"));
        // An ordinary search first, so that there are 3 venues which the cancelled one must not
        // take away.
        search->click();
        QCOMPARE(table->model()->rowCount(), 3);
        const int before = server.targets.size();

        // From here on the server takes requests but gives no answer, so the next search waits
        // until something ends it.
        server.SetSilent(true);
        QSignalSpy close(&widget, &VenueDbCentralWidget::CloseWindowRequested);
        QVERIFY(!cancel->isVisible());
        bool busy = false;
        bool cancelled = false;
        connect(cancel, &QPushButton::clicked, this, [&cancelled] { cancelled = true; });
        // Set up before the click, because click does not come back until the wait has ended. The
        // function runs in the event loop of that wait, as the user's input would. A failed check
        // in it leaves just the function, so what it finds is kept in variables and compared
        // afterwards.
        QTimer::singleShot(0, &widget, [&] {
            busy = widget.IsBusy() && cancel->isVisible();
            // The request must have reached the server before the input comes, so that the input
            // meets a search that is really under way.
            QTRY_VERIFY_WITH_TIMEOUT(server.targets.size() > before, 10000);
            // As the windowing system delivers them: to the window first.
            QTest::mouseClick(
                widget.windowHandle(), Qt::LeftButton, Qt::NoModifier, search->mapTo(&widget, search->rect().center()));
            // Escape goes to the window as well. It must not close it: the window has to be
            // visible after the search has ended.
            QTest::keyClick(widget.windowHandle(), Qt::Key_Escape);
            QTest::mouseClick(
                widget.windowHandle(), Qt::LeftButton, Qt::NoModifier, cancel->mapTo(&widget, cancel->rect().center()));
        });
        search->click();
        QVERIFY(busy);
        QVERIFY(cancelled);
        QCOMPARE(w.problems.size(), 0);
        QCOMPARE(close.count(), 0);
        QVERIFY(widget.isVisible());
        QCOMPARE(table->model()->rowCount(), 3);
        // One request more than before. A second one would mean that the click on Search during
        // the wait had started, or lined up, another search.
        QCOMPARE(server.targets.size(), before + 1);
        QVERIFY(!widget.IsBusy());
        QVERIFY(!cancel->isVisible());
        QCOMPARE(StatusLine(widget)->text(), QString());
    }

    // A modal window that opens during a search (an update offer, another
    // check's failure box) takes its input: Escape closes it, and the
    // search, whose wait could not end below the box, then ends.
    void modalWindowDuringAWait()
    {
        LoopbackServer server;
        server.SetAnswer(QStringLiteral("/api/venue"), 200, DocumentType, Fixture("search.json"));
        ServerWindow w(server.Url());
        VenueDbCentralWidget& widget = w.widget;
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        auto* table = widget.findChild<QTableView*>(QStringLiteral("tvVenues"));
        bool busy = false;
        bool modal = false;
        bool closedByEscape = false;
        // Runs inside the search's wait, as in the test before. The box's exec then opens a
        // further event loop on top of it, and the search cannot return before that loop has
        // ended.
        QTimer::singleShot(0, &widget, [&] {
            busy = widget.IsBusy();
            QMessageBox box(QMessageBox::Information, QStringLiteral("Update"), QStringLiteral("An update is ready."),
                QMessageBox::Ok);
            // Once the box runs its own loop above the search's.
            QTimer::singleShot(0, &box, [&] {
                // Asked while the box is open. The results are kept in variables because the box
                // is a local of the function around and is gone when they are compared.
                modal = QApplication::activeModalWidget() == &box;
                QTest::keyClick(box.windowHandle(), Qt::Key_Escape);
                closedByEscape = !box.isVisible();
                // A box that took no key would hold the test as it held
                // the user.
                if (!closedByEscape)
                    box.reject();
            });
            box.exec();
        });
        widget.findChild<QPushButton*>(QStringLiteral("pbSearch"))->click();
        QVERIFY(busy);
        QVERIFY(modal);
        QVERIFY(closedByEscape);
        QVERIFY(!widget.IsBusy());
        QCOMPARE(w.problems, QStringList());
        // The server does answer in this test, so the search ends by itself once the box is
        // closed, with its 3 venues and without an error.
        QCOMPARE(table->model()->rowCount(), 3);
    }

    // A venue's list that the server does not give is said in the footer,
    // not shown as a venue without pictures.
    void listProblemInTheFooter()
    {
        LoopbackServer server;
        // The requests for pictures and for project files are told apart by what stands in their
        // query. The pictures get an error and the files an answer, so one of the two lists fails
        // alone.
        server.SetAnswerForQuery(QStringLiteral("from_the_auditorium.file"), 500, DocumentType, R"({"errors": []})");
        server.SetAnswerForQuery(QStringLiteral("trevalo.file"), 200, DocumentType, Fixture("files.json"));
        server.SetAnswer(QStringLiteral("/api/venue"), 200, DocumentType, Fixture("search.json"));
        ServerWindow w(server.Url());
        w.Find<QPushButton>("pbSearch")->click();
        QCOMPARE(StatusLine(w.widget)->text(), QString());
        w.Find<QTableView>("tvVenues")->selectRow(0);
        const QString status = StatusLine(w.widget)->text();
        // The problem is named after the list it belongs to and gives the status. The project
        // files came, so they must not be mentioned.
        QVERIFY2(status.startsWith(QLatin1String("Pictures: ")) && status.contains(QLatin1String("HTTP status 500"))
                && !status.contains(QLatin1String("Project files")),
            qPrintable(status));
        // The next search starts without it.
        w.Find<QPushButton>("pbSearch")->click();
        QCOMPARE(StatusLine(w.widget)->text(), QString());
    }

    // The window on a server of its own: a search, a selection that brings
    // the venue's pictures and project files, and the import of a file
    // whose copy holds the bytes downloaded; a file that came as an error
    // page is not imported.
    void selectionAndImportFromAServer()
    {
        QCoreApplication::setApplicationName(QStringLiteral("TrevaloTest"));
        auto fixture = [](const char* name) {
            QFile file(QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/") + QLatin1String(name));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        LoopbackServer server;
        const QByteArray documentType("application/vnd.api+json");
        server.SetAnswerForQuery(
            QStringLiteral("from_the_auditorium.file"), 200, documentType, fixture("pictures.json"));
        server.SetAnswerForQuery(QStringLiteral("trevalo.file"), 200, documentType, fixture("files.json"));
        server.SetAnswer(QStringLiteral("/api/venue"), 200, documentType, fixture("search.json"));
        // Kept in a variable because the same bytes are compared with the copy that the import
        // hands over.
        const QByteArray project("<?xml version=\"1.0\"?><Trevalo Version=\"10.2\"/>");
        server.SetAnswer(QStringLiteral("/files/arena.kvjxv"), 200, "application/octet-stream", project);
        server.SetAnswer(QStringLiteral("/files/stage.png"), 200, "image/png", Png(400, 300));

        VenueDbDialog dialog(nullptr);
        QVERIFY(dialog.ConnectVdb(new kelvon::Data::VenueDatabase::ConnectorJsonRest(nullptr, server.Url())));
        // A failure here must not open a box that waits for a user. Answered with Close, it would
        // show up as a table that stays empty.
        dialog.GetCentralWidget()->SetRetryQuestion([](QWidget*, const QString&) { return false; });
        QStringList imported;
        QByteArray read;
        connect(&dialog, &VenueDbDialog::ImportVenueFromTempFileRequest, this, [&](const QString& path) {
            imported.append(path);
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                read = file.readAll();
        });
        dialog.Open(nullptr);
        auto* table = dialog.findChild<QTableView*>(QStringLiteral("tvVenues"));
        QTRY_VERIFY(table->model() && table->model()->rowCount() > 0);
        // Looks the venue up by its name in the model the view uses, so the row found is right for
        // selectRow whatever the order of the rows.
        const QModelIndexList arena = table->model()->match(
            table->model()->index(0, 1), Qt::DisplayRole, QStringLiteral("Arena Nord"), 1, Qt::MatchExactly);
        QCOMPARE(arena.size(), 1);
        table->selectRow(arena.first().row());
        VenueDetailsWidget* details = dialog.GetCentralWidget()->GetDetailsWidget();
        QVERIFY(details->isVisible());
        QCOMPARE(details->GetFieldText(0), QStringLiteral("11"));
        // The picture has been fetched with the selection, but it is decoded in the background, so
        // it takes a wait until there is one to show.
        QTRY_VERIFY(!details->GetPictureSlider()->GetCurrentPicture().isNull());
        auto* files = details->findChild<QComboBox*>(QStringLiteral("cbJxFiles"));
        auto* import = details->findChild<QPushButton*>(QStringLiteral("pbImportJxFile"));
        // The file that could not be downloaded is listed as well. It is refused when the user
        // tries to import it, with a reason, and not silently left out.
        QCOMPARE(ComboItems(files), QStringList({QStringLiteral("Arena Nord.kvjxv"), QStringLiteral("Broken.kvjxv")}));
        import->click();
        QCOMPARE(imported.size(), 1);
        QCOMPARE(read, project);
        QVERIFY(!QFile::exists(imported.first()));

        files->setCurrentIndex(1);
        QStringList told;
        // Set after the first import, which succeeds and has nothing to tell. The refusal below
        // would otherwise open a box.
        details->GetJxFileOpener()->SetNotice([&told](QWidget*, const QString& text) { told.append(text); });
        QTest::ignoreMessage(QtWarningMsg, "The project file \"Broken.kvjxv\" was not downloaded");
        import->click();
        // Still the one path of the first import: the refused file was told to the user and did
        // not reach the importer.
        QCOMPARE(imported.size(), 1);
        QCOMPARE(told.size(), 1);
        dialog.hide();
    }

    // A Cancel while a selected venue's pictures are asked for leaves the
    // whole selection: its project files are not asked for afterwards.
    void cancelDuringASelection()
    {
        LoopbackServer server;
        QFile search(QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/search.json"));
        QVERIFY(search.open(QIODevice::ReadOnly));
        server.SetAnswer(QStringLiteral("/api/venue"), 200, "application/vnd.api+json", search.readAll());
        kelvon::Data::VenueDatabase::ConnectorJsonRest connector(nullptr, server.Url());
        VenueDbCentralWidget widget(nullptr);
        widget.SetRetryQuestion([](QWidget*, const QString&) { return false; });
        widget.SetConnector(&connector);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        widget.findChild<QPushButton*>(QStringLiteral("pbSearch"))->click();
        auto* table = widget.findChild<QTableView*>(QStringLiteral("tvVenues"));
        QVERIFY(table->model()->rowCount() > 0);
        // The requests made up to here, so that those of the selection can be counted apart from
        // those of the search.
        const int searches = server.targets.size();
        server.SetSilent(true);
        auto* cancel = widget.findChild<QPushButton*>(QStringLiteral("pbCancel"));
        // Set up before the selection, since selectRow comes back only after the wait for the
        // pictures has ended. The click on Cancel waits until the request has arrived.
        QTimer::singleShot(0, &widget, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(server.targets.size() > searches, 10000);
            QTest::mouseClick(
                widget.windowHandle(), Qt::LeftButton, Qt::NoModifier, cancel->mapTo(&widget, cancel->rect().center()));
        });
        table->selectRow(0);
        // One request and no more, and the next line shows that it was the one for pictures. A
        // request for the project files would have been the second.
        QCOMPARE(server.targets.size(), searches + 1);
        QVERIFY(server.targets.last().contains(QLatin1String("from_the_auditorium.file")));
        QVERIFY(!widget.IsBusy());
        // The venue itself was known from the search, so its panel stays open. It shows no
        // pictures, as the cancel ended the request for them.
        QVERIFY(widget.GetDetailsWidget()->isVisible());
        QCOMPARE(widget.GetDetailsWidget()->GetPictureSlider()->GetCaption(), QStringLiteral("- / 0"));
    }

private:
    // A member and not a local of initTestCase: the folder is deleted with this object, and the
    // settings path has to last until the last test has run.
    QTemporaryDir m_config;
};

// Builds the application object that widgets need and runs the private slots as tests. The class
// is defined in a source file, so its moc output is included below for the linker to find.
QTEST_MAIN(TestVenueWindow)
#include "tst_venuewindow.moc"
