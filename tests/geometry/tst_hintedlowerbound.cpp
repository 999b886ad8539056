/*
 * Compares HintedLowerBound with std::lower_bound over a table of sorted grids. For each grid the
 * test builds a list of search values, takes the expected index from the standard algorithm and
 * repeats the search with a range of hints. The grids must stay sorted, or the reference itself is
 * meaningless.
 */
#include "Utility/Data/HintedLowerBound.h"

#include <QObject>
#include <QVector>
#include <QtTest>

#include <algorithm>
#include <limits>

// The hinted search must give std::lower_bound's position for every value
// and every hint, however wrong or out of range the hint is.
class TestHintedLowerBound : public QObject
{
    Q_OBJECT

private slots:
    void matchesLowerBoundForEveryHint_data()
    {
        QTest::addColumn<QVector<double>>("grid");
        QTest::newRow("empty") << QVector<double>{};
        QTest::newRow("one") << QVector<double>{100.0};
        QTest::newRow("third octaves") << QVector<double>{100.0, 125.0, 160.0, 200.0, 250.0, 315.0};
        // With repeats the first match counts: 80 must give index 1 and 120 index 4.
        QTest::newRow("repeated entries") << QVector<double>{50.0, 80.0, 80.0, 80.0, 120.0, 120.0};
    }
    void matchesLowerBoundForEveryHint()
    {
        QFETCH(QVector<double>, grid);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double infinity = std::numeric_limits<double>::infinity();
        QVector<double> values{-infinity, -1.0, 0.0, 99.9, 100.0, 100.1, 80.0, 120.0, 124.99, 125.0, 200.0, 315.0,
            316.0, 1e9, infinity, nan};
        // Adds every grid entry, so exact hits are covered for each table.
        for (double g : grid)
            values << g;
        const double* begin = grid.constData();
        const int count = grid.size();
        for (double value : values)
        {
            // For NaN every "entry < value" is false, which makes the expected index 0.
            const int expected = int(std::lower_bound(begin, begin + count, value) - begin);
            // Runs past both ends; the empty grid still gets hints from -3 to 3.
            for (int hint = -3; hint <= count + 3; ++hint)
            {
                const int actual = HintedLowerBound(begin, count, value, hint);
                if (actual != expected)
                    QFAIL(qPrintable(QStringLiteral("value %1, hint %2: %3 instead of %4")
                                         .arg(value)
                                         .arg(hint)
                                         .arg(actual)
                                         .arg(expected)));
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestHintedLowerBound)
#include "tst_hintedlowerbound.moc"
