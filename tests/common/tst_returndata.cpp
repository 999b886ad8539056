/*
 * Checks the result type ReturnData: its default, its equality and above all how += folds a second
 * result into the first. The combine tests build a left and a right value, add them and look at
 * one field, since code, message, marker and object each follow a rule of their own. A code of 0
 * is success, one above 0 a warning and one below 0 an error.
 */
#include "Common/Controller/Common.h"

#include <QObject>
#include <QtTest>

using Trevalo::ReturnData;

class TestReturnData : public QObject
{
    Q_OBJECT

private slots:
    void defaultIsSuccess();
    void combineCodes_data();
    void combineCodes();
    void combineMessages_data();
    void combineMessages();
    void markerStaysSet();
    void objectOfLeftStays();
    void returnsCopyOfCombined();
    void equalityComparesAllFields();
};

void TestReturnData::defaultIsSuccess()
{
    const ReturnData r;
    QCOMPARE(r.code, 0);
    QVERIFY(r.message.isEmpty());
    QVERIFY(!r.marker);
    QVERIFY(r.object == nullptr);
    QVERIFY(r.IsSuccess());
}

void TestReturnData::combineCodes_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("expected");

    // 0 gives way to the other code on whichever side it stands; of two codes other than 0 the
    // smaller one stays. A plain minimum would turn 0 and 3 into 0 and lose the warning.
    QTest::newRow("success gives way to a warning") << 0 << 3 << 3;
    QTest::newRow("success gives way to an error") << 0 << -1 << -1;
    QTest::newRow("smaller of two warnings") << 2 << 5 << 2;
    QTest::newRow("smaller of two warnings, reversed") << 5 << 2 << 2;
    QTest::newRow("error beats warning") << 5 << -1 << -1;
    QTest::newRow("warning kept against success") << 4 << 0 << 4;
    QTest::newRow("error kept against success") << -1 << 0 << -1;
    QTest::newRow("more negative error wins") << -10 << -13 << -13;
    QTest::newRow("more negative error wins, reversed") << -13 << -10 << -13;
    QTest::newRow("error kept against warning") << -2 << 7 << -2;
}

void TestReturnData::combineCodes()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, expected);

    ReturnData l(left, QString());
    l += ReturnData(right, QString());
    QCOMPARE(l.code, expected);
}

void TestReturnData::combineMessages_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty plus text has no leading newline") << ""
                                                            << "warn"
                                                            << "warn";
    QTest::newRow("same message stays") << "Failed."
                                        << "Failed."
                                        << "Failed.";
    // A right text already held in the left one is not added again: "read" is part of "Failed to
    // read.". The search minds case, so the next row does append "FAILED." after a line feed.
    QTest::newRow("part of itself stays") << "Failed to read."
                                          << "read"
                                          << "Failed to read.";
    QTest::newRow("other case is appended") << "Failed."
                                            << "FAILED."
                                            << "Failed.\nFAILED.";
    QTest::newRow("empty right stays") << "Failed."
                                       << ""
                                       << "Failed.";
    QTest::newRow("two texts joined") << "a"
                                      << "b"
                                      << "a\nb";
}

void TestReturnData::combineMessages()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, expected);

    ReturnData l(0, left);
    l += ReturnData(1, right);
    QCOMPARE(l.message, expected);
}

void TestReturnData::markerStaysSet()
{
    ReturnData a(0, QString(), true);
    // A marker set on either side stays set: a default right value does not clear it, and below a
    // set right value turns it on.
    a += ReturnData();
    QVERIFY(a.marker);

    ReturnData b;
    b += ReturnData(0, QString(), true);
    QVERIFY(b.marker);
}

void TestReturnData::objectOfLeftStays()
{
    QObject left;
    QObject right;
    ReturnData a(-1, "a", false, &left);
    // -2 is the smaller code and wins, but it does not bring its object along.
    a += ReturnData(-2, "b", false, &right);
    QCOMPARE(a.object, &left);

    // A null object on the left stays null too; it is not filled from the right.
    ReturnData b;
    b += ReturnData(-2, "b", false, &right);
    QVERIFY(b.object == nullptr);
}

void TestReturnData::returnsCopyOfCombined()
{
    ReturnData a(0, "first");
    ReturnData copy = (a += ReturnData(-13, "second"));
    QCOMPARE(copy, a);
    // copy is a value of its own, so resetting its code leaves the -13 that a took over from the
    // right side.
    copy.code = 0;
    QCOMPARE(a.code, -13);
}

void TestReturnData::equalityComparesAllFields()
{
    QObject o;
    // The four unequal values below each differ from base in one field, so a field left out of the
    // comparison shows up.
    const ReturnData base(-1, "x", true, &o);
    QVERIFY(base == ReturnData(-1, "x", true, &o));
    QVERIFY(base != ReturnData(-2, "x", true, &o));
    QVERIFY(base != ReturnData(-1, "X", true, &o));
    QVERIFY(base != ReturnData(-1, "x", false, &o));
    QVERIFY(base != ReturnData(-1, "x", true, nullptr));
}

QTEST_GUILESS_MAIN(TestReturnData)
#include "tst_returndata.moc"
