/*
 * Checks how the coupling-filter provider loads table CplFilter, answers queries from its cached
 * copy, converts between dB and positions and builds a spectrum, and also checks the linspace
 * helper. Most tests set up an in-memory database, call Load on the shared provider instance and
 * compare what the queries return. The provider outlives each test, so its cache carries over from
 * one to the next. For that reason the first two tests depend on their place in the class, while
 * the later ones that look at table contents call Load themselves.
 */
#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Acoustics/Controller/Linspace.h"

#include "CouplingTestDatabase.h"

#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <cmath>
#include <functional>

using Row = CouplingTestDatabase::Row;
using Range = QPair<int, int>;

// Lets a Row travel through QVariant, which QFETCH and addColumn rely on. Qt then handles
// QList<Row> by itself, because the element type is declared. The macro has to stand at global
// scope, ahead of the first use of the type in a data table.
Q_DECLARE_METATYPE(Row)

namespace
{

// Six good rows in the order low, mid, type, frequency, q, gain: two sections for (11, 1), three
// for (15, 3) and one for (0, 9). The expected numbers in several tests follow from them: low
// range 0 to 15, mid range 1 to 9, six sections in total. A changed row means changing those
// numbers too.
QList<Row> TwoPairs()
{
    return {
        {11, 1, 0, 0.0, 0.0, 0.0},
        {11, 1, 8, 120.0, 1.4, -1.5},
        {15, 3, 9, 80.0, 0.0, 2.0},
        {15, 3, 12, 6000.0, 0.7, -1.0},
        {15, 3, 0, 0.0, 0.0, 0.5},
        {0, 9, 3, 40.0, 0.0, 0.0},
    };
}

// Runs fn on a thread of its own and waits for it.
void OnWorkerThread(const std::function<void()>& fn)
{
    // QThread::create hands ownership to the caller, so the scoped pointer deletes the thread once
    // the wait is over.
    QScopedPointer<QThread> thread(QThread::create(fn));
    thread->start();
    // The wait, at most 10 seconds, is what lets callers capture locals by reference and read them
    // afterwards without a lock. The callers' lambdas just collect results; the checks on them run
    // later on the test thread.
    QVERIFY(thread->wait(10000));
}

// Amplitude ratio for a level in dB: 20 dB gives 10, -2 dB gives about 0.794.
double Linear(double dB)
{
    return std::pow(10.0, dB / 20.0);
}

} // namespace

// Qt Test runs the private slots in the order they are declared here, so moving one changes what
// the provider has cached when it runs. A slot ending in _data fills the table for the slot of the
// same name, which then runs once per row.
class TestCouplingFilterProvider : public QObject
{
    Q_OBJECT

private slots:
    // Runs first, while this process has not loaded the table yet.
    void workerThreadQueryBeforeLoadTouchesNoDatabase();
    // Needs the provider still unloaded, so it has to stay ahead of every test that calls Load.
    void firstGuiThreadQueryLoadsOnce();

    void load_data();
    void load();
    void unreadableOrEmptyTableIsRemembered_data();
    void unreadableOrEmptyTableIsRemembered();

    void conversions_data();
    void conversions();

    void firSpectrumGrid();
    void firSpectrumMultipliesSections();
    void firSpectrumWithoutGrid_data();
    void firSpectrumWithoutGrid();

    void linspaceValues_data();
    void linspaceValues();

    void cleanupTestCase();
};

void TestCouplingFilterProvider::workerThreadQueryBeforeLoadTouchesNoDatabase()
{
    CouplingFilterProvider& provider = CouplingFilterProvider::GetInstance();
    // Guards the precondition: with a table already cached, the worker's queries would prove
    // nothing.
    QVERIFY(!provider.IsLoaded());
    QVERIFY(CouplingTestDatabase::Create(true, TwoPairs()));

    // One call swallows one matching message and fails the test if none arrives, so at least one
    // of the worker's queries has to warn.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("queried before they were loaded"));
    QList<CouplingFilterProvider::BiquadData> sections;
    // The range and the positions start with values the provider must not return here, so a result
    // that was never assigned fails the checks below.
    Range range{-1, -1};
    QList<int> positions{-1};
    OnWorkerThread([&] {
        sections = provider.GetFilter(11, 1);
        range = provider.GetLowRange();
        positions = provider.GetMidPositions();
    });
    QVERIFY(sections.isEmpty());
    QCOMPARE(range, qMakePair(0, 0));
    QVERIFY(positions.isEmpty());
    // The database was ready with rows, yet the worker's queries must not have triggered a load.
    QVERIFY(!provider.IsLoaded());
}

void TestCouplingFilterProvider::firstGuiThreadQueryLoadsOnce()
{
    CouplingFilterProvider& provider = CouplingFilterProvider::GetInstance();
    QVERIFY(CouplingTestDatabase::Create(true, TwoPairs()));
    // No Load call comes before this: the query itself has to read the table, since it runs on the
    // main thread.
    QCOMPARE(provider.GetFilter(15, 3).size(), 3);
    QVERIFY(provider.IsLoaded());

    // Later rows and a vanished connection change nothing: the table was
    // read once, and every thread reads the cached copy.
    QVERIFY(CouplingTestDatabase::Insert({2, 2, 0, 0.0, 0.0, 1.0}));
    // The pair (2, 2) is now in the database but not in the cache, so a hit would mean a second
    // read.
    QVERIFY(provider.GetFilter(2, 2).isEmpty());
    CouplingTestDatabase::Remove();
    QList<CouplingFilterProvider::BiquadData> sections;
    Range midRange;
    OnWorkerThread([&] {
        sections = provider.GetFilter(11, 1);
        midRange = provider.GetMidRange();
    });
    QCOMPARE(sections.size(), 2);
    QCOMPARE(midRange, qMakePair(1, 9));
}

void TestCouplingFilterProvider::load_data()
{
    QTest::addColumn<bool>("connection");
    QTest::addColumn<bool>("table");
    QTest::addColumn<QList<Row>>("rows");
    // Sign of the result code: 0 success, 1 warning, -1 error.
    QTest::addColumn<int>("outcome");
    // Text that has to appear both in the logged warning and in the message of the returned
    // result.
    QTest::addColumn<QString>("message");
    QTest::addColumn<Range>("lowRange");
    QTest::addColumn<Range>("midRange");
    // Length of the low and of the mid position list, which hold one entry per loaded section, not
    // one per distinct position.
    QTest::addColumn<int>("sectionCount");
    QTest::addColumn<int>("neutralSections");

    QTest::newRow("two pairs and a high-pass")
        << true << true << TwoPairs() << 0 << QString() << qMakePair(0, 15) << qMakePair(1, 9) << 6 << 2;
    // A table that was read but has no rows gives the inverted range (99, -99), whereas a failed
    // load gives (0, 0). The two cases stay distinguishable, and an empty table counts as success.
    QTest::newRow("empty table") << true << true << QList<Row>() << 0 << QString() << qMakePair(99, -99)
                                 << qMakePair(99, -99) << 0 << 0;
    QTest::newRow("missing table") << true << false << QList<Row>() << -1 << "not read from table CplFilter"
                                   << qMakePair(0, 0) << qMakePair(0, 0) << 0 << 0;
    QTest::newRow("no connection") << false << false << QList<Row>() << -1 << "no database connection"
                                   << qMakePair(0, 0) << qMakePair(0, 0) << 0 << 0;

    // The bad rows follow the six good ones, so they are rows 7 to 12 when counted from 1, as the
    // expected message does.
    QList<Row> bad = TwoPairs();
    bad << Row{"eleven", 1, 0, 0.0, 0.0, 1.0} // position text
        << Row{QVariant(), 1, 0, 0.0, 0.0, 1.0} // NULL position
        << Row{-30, 40, 8, "x", 1.0, 1.0} // frequency text; its positions must not widen the ranges
        << Row{11, 1.5, 0, 0.0, 0.0, 1.0} // fractional position
        << Row{11, 1, 16, 100.0, 1.0, 1.0} // unknown type
        << Row{11, 1, 8, 0.0, 1.0, 3.0}; // peaking without frequency
    // The outcome is a warning, not an error: the six good rows still load with unchanged ranges.
    // The -30 and 40 of row 9 would show up in the ranges if positions were taken before the whole
    // row was checked.
    QTest::newRow("bad rows are skipped one by one")
        << true << true << bad << 1 << "rows of table CplFilter skipped (row 7: a value is not a number; row 8"
        << qMakePair(0, 15) << qMakePair(1, 9) << 6 << 2;
}

void TestCouplingFilterProvider::load()
{
    QFETCH(bool, connection);
    QFETCH(bool, table);
    QFETCH(QList<Row>, rows);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    QFETCH(Range, lowRange);
    QFETCH(Range, midRange);
    QFETCH(int, sectionCount);
    QFETCH(int, neutralSections);

    // The else branch matters because the connection made for an earlier data row would otherwise
    // still be registered.
    if (connection)
        QVERIFY(CouplingTestDatabase::Create(table, rows));
    else
        CouplingTestDatabase::Remove();

    CouplingFilterProvider& provider = CouplingFilterProvider::GetInstance();
    // The text is escaped because one message contains an opening parenthesis, which would make
    // the pattern invalid.
    if (outcome != 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(message)));
    const Trevalo::ReturnData result = provider.Load();
    // Folds two flags into one number: a warning gives 1 - 0 = 1, an error 0 - 1 = -1, a plain
    // success 0.
    QCOMPARE(int(result.IsWarning()) - int(result.IsError()), outcome);
    QVERIFY2(result.message.contains(message), qPrintable(result.message));

    QCOMPARE(provider.GetLowRange(), lowRange);
    QCOMPARE(provider.GetMidRange(), midRange);
    QCOMPARE(provider.GetLowPositions().size(), sectionCount);
    QCOMPARE(provider.GetMidPositions().size(), sectionCount);
    QCOMPARE(provider.GetFilter(CouplingFilterProvider::NeutralLowPosition, CouplingFilterProvider::NeutralMidPosition)
                 .size(),
        neutralSections);
    if (sectionCount > 0)
    {
        // Position 15 belongs to three sections and is listed three times; duplicates are kept.
        QCOMPARE(provider.GetLowPositions().count(15), 3);
        QCOMPARE(provider.GetMidPositions().count(9), 1);
        const QList<CouplingFilterProvider::BiquadData> highPass = provider.GetFilter(0, 9);
        QCOMPARE(highPass.size(), 1);
        QCOMPARE(highPass.first().type, 3);
        QCOMPARE(highPass.first().frequency, 40.0);
    }
    // No data row uses the pair (4, 4), so an unknown pair has to give an empty list in every
    // case, failed loads included.
    QVERIFY(provider.GetFilter(4, 4).isEmpty());
}

void TestCouplingFilterProvider::unreadableOrEmptyTableIsRemembered_data()
{
    QTest::addColumn<bool>("table");
    QTest::addColumn<Range>("lowRange");

    QTest::newRow("empty table") << true << qMakePair(99, -99);
    QTest::newRow("missing table") << false << qMakePair(0, 0);
}

void TestCouplingFilterProvider::unreadableOrEmptyTableIsRemembered()
{
    QFETCH(bool, table);
    QFETCH(Range, lowRange);

    QVERIFY(CouplingTestDatabase::Create(table));
    CouplingFilterProvider& provider = CouplingFilterProvider::GetInstance();
    if (!table)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not read from table CplFilter"));
    // Only the missing table is an error. Either way the outcome must be remembered, which the
    // loop below checks.
    QCOMPARE(provider.Load().IsError(), !table);

    // Rows that turn up afterwards are not read by the queries: a query
    // never goes back to the database.
    QSqlQuery query(QSqlDatabase::database(CouplingTestDatabase::ConnectionName(), false));
    // The missing-table case needs the table now, or the insert below would fail.
    if (!table)
        QVERIFY(query.exec("CREATE TABLE CplFilter (LowPos, MidPos, BiquadType, BiquadFX, BiquadQ, BiquadVdB)"));
    QVERIFY(CouplingTestDatabase::Insert({11, 1, 0, 0.0, 0.0, 1.0}));
    // Repeated so that an empty cache is not mistaken for one that was never loaded, on the first
    // query or on later ones.
    for (int i = 0; i < 3; ++i)
    {
        QVERIFY(provider.GetFilter(11, 1).isEmpty());
        QVERIFY(provider.GetLowPositions().isEmpty());
        QCOMPARE(provider.GetLowRange(), lowRange);
    }

    // An explicit load reads the table again.
    QVERIFY(provider.Load().IsSuccess());
    QCOMPARE(provider.GetFilter(11, 1).size(), 1);
    QCOMPARE(provider.GetLowRange(), qMakePair(11, 11));
}

// The low rows fit 11 + 2 * dB and the mid rows 1 - 2 * dB, both cut to an integer: 0.25 dB gives
// 11.5 and so 11, 0.3 dB gives 0.4 and so 0. Mid positions therefore fall as the level rises. The
// old mid scale runs against the new one as well: 5, 0, -2 become 1, 7, 9.
void TestCouplingFilterProvider::conversions_data()
{
    QTest::addColumn<QString>("conversion");
    QTest::addColumn<double>("input");
    QTest::addColumn<double>("expected");

    QTest::newRow("low 0 dB is position 11") << "ToLow" << 0.0 << 11.0;
    QTest::newRow("low -5.5 dB is position 0") << "ToLow" << -5.5 << 0.0;
    QTest::newRow("low 0.25 dB truncates to 11") << "ToLow" << 0.25 << 11.0;
    QTest::newRow("low -0.25 dB truncates to 10") << "ToLow" << -0.25 << 10.0;
    QTest::newRow("low position 0 is -5.5 dB") << "FromLow" << 0.0 << -5.5;
    QTest::newRow("low position 21 is 5 dB") << "FromLow" << 21.0 << 5.0;
    QTest::newRow("mid 0 dB is position 1") << "ToMid" << 0.0 << 1.0;
    QTest::newRow("mid -2 dB is position 5") << "ToMid" << -2.0 << 5.0;
    QTest::newRow("mid 0.3 dB truncates to 0") << "ToMid" << 0.3 << 0.0;
    QTest::newRow("mid position 5 is -2 dB") << "FromMid" << 5.0 << -2.0;
    QTest::newRow("mid position 0 is 0.5 dB") << "FromMid" << 0.0 << 0.5;
    QTest::newRow("old low -2 is neutral") << "OldLow" << -2.0 << 11.0;
    QTest::newRow("old low 0") << "OldLow" << 0.0 << 14.0;
    QTest::newRow("old low 5") << "OldLow" << 5.0 << 21.0;
    QTest::newRow("old mid 5 is neutral") << "OldMid" << 5.0 << 1.0;
    QTest::newRow("old mid 0") << "OldMid" << 0.0 << 7.0;
    QTest::newRow("old mid -2") << "OldMid" << -2.0 << 9.0;
}

void TestCouplingFilterProvider::conversions()
{
    QFETCH(QString, conversion);
    QFETCH(double, input);
    QFETCH(double, expected);

    // NaN equals no expected value, so a conversion name that matches no branch fails instead of
    // passing by chance.
    double actual = std::numeric_limits<double>::quiet_NaN();
    if (conversion == "ToLow")
        actual = CouplingFilterProvider::ConvertToLowIndex(input);
    else if (conversion == "FromLow")
        actual = CouplingFilterProvider::ConvertFromLowIndex(int(input));
    else if (conversion == "ToMid")
        actual = CouplingFilterProvider::ConvertToMidIndex(input);
    else if (conversion == "FromMid")
        actual = CouplingFilterProvider::ConvertFromMidIndex(int(input));
    else if (conversion == "OldLow")
        actual = CouplingFilterProvider::ConvertToLowIndexFromOldCpl(int(input));
    else if (conversion == "OldMid")
        actual = CouplingFilterProvider::ConvertToMidIndexFromOldCpl(int(input));
    QCOMPARE(actual, expected);
}

void TestCouplingFilterProvider::firSpectrumGrid()
{
    QVERIFY(CouplingTestDatabase::Create(true, TwoPairs()));
    CouplingFilterProvider& provider = CouplingFilterProvider::GetInstance();
    QVERIFY(provider.Load().IsSuccess());

    const auto spectrum = provider.CalculateFIRFilters(15, 3, 48000.0, 8192);
    // 8192 taps give 8192 / 2 + 1 = 4097 points from 0 Hz to half the sample rate, both included.
    // The spacing is 48000 / 8192 = 5.859375 Hz, and 4096 steps of it reach 24000 Hz.
    QCOMPARE(spectrum.size(), 4097);
    QCOMPARE(spectrum.at(0).first, 0.0);
    QCOMPARE(spectrum.at(1).first, 5.859375);
    QCOMPARE(spectrum.last().first, 24000.0);
    // At half the sample rate the response of a real filter is real. Point 1000, at about 5859 Hz,
    // shows that phase is kept elsewhere.
    QCOMPARE(spectrum.last().second.imag(), 0.0);
    QVERIFY(spectrum.at(1000).second.imag() != 0.0);
}

void TestCouplingFilterProvider::firSpectrumMultipliesSections()
{
    // The two rows of type 0 for (13, 1) are plain gains. Multiplying their linear factors adds
    // the levels, -3 + 1 = -2 dB, at each frequency and with no phase.
    QVERIFY(CouplingTestDatabase::Create(true,
        {{13, 1, 0, 0.0, 0.0, -3.0}, {13, 1, 0, 0.0, 0.0, 1.0}, {0, 9, 3, 40.0, 0.0, 0.0}, {0, 9, 0, 0.0, 0.0, 6.0}}));
    CouplingFilterProvider& provider = CouplingFilterProvider::GetInstance();
    QVERIFY(provider.Load().IsSuccess());

    for (const auto& point : provider.CalculateFIRFilters(13, 1, 44100.0, 64))
        QVERIFY(std::fabs(point.second.real() - Linear(-2.0)) < 1e-12 && point.second.imag() == 0.0);

    // A high-pass section blocks 0 Hz and passes its gain far above its corner.
    const auto highPass = provider.CalculateFIRFilters(0, 9, 48000.0, 1024);
    QCOMPARE(highPass.first().second.real(), 0.0);
    QCOMPARE(highPass.first().second.imag(), 0.0);
    // The last point, 24000 Hz, is 600 times the 40 Hz corner, so what remains of the high-pass
    // lies within the tolerance and the 6 dB gain stands alone.
    QVERIFY(std::fabs(highPass.last().second.abs() - Linear(6.0)) < 1e-5);

    // A pair without sections gives the empty product, 1 + 0i at each point, and not an empty
    // spectrum.
    for (const auto& point : provider.CalculateFIRFilters(7, 7, 48000.0, 16))
        QVERIFY(point.second == Complex(1.0, 0.0));
}

void TestCouplingFilterProvider::firSpectrumWithoutGrid_data()
{
    QTest::addColumn<double>("sampleRate");
    QTest::addColumn<int>("taps");

    QTest::newRow("sample rate 0") << 0.0 << 8192;
    QTest::newRow("negative sample rate") << -48000.0 << 8192;
    // Needs a check of its own: in integer division -1 / 2 + 1 is 1, so a computed point count
    // would not reveal the bad input.
    QTest::newRow("taps -1") << 48000.0 << -1;
}

void TestCouplingFilterProvider::firSpectrumWithoutGrid()
{
    QFETCH(double, sampleRate);
    QFETCH(int, taps);
    QVERIFY(CouplingFilterProvider::GetInstance().CalculateFIRFilters(11, 1, sampleRate, taps).isEmpty());
}

// Both ends belong to the result, so the step is (to - from) / (count - 1): five values from 0 to
// 1 lie 0.25 apart. A count of 1 would divide by zero in that formula and has to give the start
// value. The expected values are exact in binary, which keeps rounding out of the comparison.
void TestCouplingFilterProvider::linspaceValues_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<double>>("expected");

    QTest::newRow("five from 0 to 1") << 0.0 << 1.0 << 5 << QVector<double>{0.0, 0.25, 0.5, 0.75, 1.0};
    QTest::newRow("descending") << 3.0 << 1.0 << 3 << QVector<double>{3.0, 2.0, 1.0};
    QTest::newRow("count 0 is empty") << 2.0 << 3.0 << 0 << QVector<double>();
    QTest::newRow("negative count is empty") << 2.0 << 3.0 << -4 << QVector<double>();
    QTest::newRow("count 1 is the start") << 2.0 << 3.0 << 1 << QVector<double>{2.0};
}

void TestCouplingFilterProvider::linspaceValues()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, count);
    QFETCH(QVector<double>, expected);
    QCOMPARE(linspace(from, to, count), expected);
}

// Qt Test calls this slot after the last test, while the application object that the SQL drivers
// need still exists.
void TestCouplingFilterProvider::cleanupTestCase()
{
    CouplingTestDatabase::Remove();
}

// Creates a QCoreApplication without any GUI; the tests run on its main thread, which is the one
// allowed to load on a query. The moc file is included below because the Q_OBJECT class is defined
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCouplingFilterProvider)
#include "tst_couplingfilterprovider.moc"
