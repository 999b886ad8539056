/*
 * Checks the two static key calculations of LoudspeakerSetupCalculator, for line arrays from a
 * list of splays and for arc arrays from a count, row by row against expected key lists.
 */
#include "Acoustics/Controller/LoudspeakerSetupCalculator.h"

#include <QtTest>

using Acoustics::LoudspeakerSetupCalculator;

class TestSetupKeys : public QObject
{
    Q_OBJECT

private slots:
    void lineArrayKeys_data()
    {
        QTest::addColumn<QList<double>>("splays");
        QTest::addColumn<QVector<int>>("keys");
        // A splay of 1.49 gives 0 and 1.5 gives 1; -4 gives 0, so the sign counts and not just the
        // size.
        QTest::newRow("1.5 degrees is the threshold, negatives give 0")
            << QList<double>{0, 0.5, 1.49, 1.5, 3, -4} << QVector<int>{0, 0, 0, 1, 1, 0};
        QTest::newRow("the first cabinet copies the second") << QList<double>{7, 2, 0} << QVector<int>{1, 1, 0};
        // With no second cabinet to copy, a lone one gets 1 although its splay of 0 is under the
        // threshold.
        QTest::newRow("one cabinet") << QList<double>{0} << QVector<int>{1};
        QTest::newRow("none") << QList<double>{} << QVector<int>{};
    }

    void lineArrayKeys()
    {
        QFETCH(QList<double>, splays);
        QFETCH(QVector<int>, keys);
        QCOMPARE(LoudspeakerSetupCalculator::CalculateLineArraySetupKeys(splays), keys);
    }

    void arcArrayKeys_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QVector<int>>("keys");
        QTest::newRow("one") << 1 << QVector<int>{0};
        QTest::newRow("two") << 2 << QVector<int>{0, 0};
        // Both ends get 0 and the places between them 1.
        QTest::newRow("three") << 3 << QVector<int>{0, 1, 0};
        QTest::newRow("five") << 5 << QVector<int>{0, 1, 1, 1, 0};
        QTest::newRow("none") << 0 << QVector<int>{};
        QTest::newRow("negative") << -2 << QVector<int>{};
    }

    void arcArrayKeys()
    {
        QFETCH(int, count);
        QFETCH(QVector<int>, keys);
        QCOMPARE(LoudspeakerSetupCalculator::CalculateArcArraySetupKeys(count), keys);
    }
};

QTEST_GUILESS_MAIN(TestSetupKeys)
#include "tst_setupkeys.moc"
