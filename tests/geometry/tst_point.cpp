#include "Utility/Data/Point.h"

#include <QObject>
#include <QtTest>

class TestPoint : public QObject
{
    Q_OBJECT

private slots:
    void rotations_data();
    void rotations();
};

void TestPoint::rotations_data()
{
    QTest::addColumn<Point>("start");
    QTest::addColumn<char>("axis");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<Point>("expected");

    QTest::newRow("Z by 90 turns x toward y") << Point(1, 0, 0) << 'z' << 90.0 << Point(0, 1, 0);
    QTest::newRow("Y by 90 turns x toward z") << Point(1, 0, 0) << 'y' << 90.0 << Point(0, 0, 1);
    QTest::newRow("X by 90 turns y toward z") << Point(0, 1, 0) << 'x' << 90.0 << Point(0, 0, 1);
}

void TestPoint::rotations()
{
    QFETCH(Point, start);
    QFETCH(char, axis);
    QFETCH(double, degrees);
    QFETCH(Point, expected);

    Point p = start;
    const Point returned = axis == 'x' ? p.RotateX(degrees)
        : axis == 'y'                  ? p.RotateY(degrees)
                                       : p.RotateZ(degrees);
    QVERIFY(p == expected);
    QVERIFY(returned == expected);
}

QTEST_APPLESS_MAIN(TestPoint)
#include "tst_point.moc"
