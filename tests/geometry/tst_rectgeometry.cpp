#include "Utility/Data/RectGeometry.h"

#include <QtTest>

class TestRectGeometry : public QObject
{
    Q_OBJECT

private slots:
    void boundingRectOfPoints_data();
    void boundingRectOfPoints();
};

void TestRectGeometry::boundingRectOfPoints_data()
{
    QTest::addColumn<QRectF>("start");
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QRectF>("rect");
    QTest::newRow("from the point at the origin, (2, 1) and (-1, 3)")
        << QRectF(0, 0, 0, 0) << QList<QPointF>{QPointF(2, 1), QPointF(-1, 3)} << QRectF(-1, 0, 3, 3);
    QTest::newRow("a point inside leaves the rectangle")
        << QRectF(1, 2, 4, 3) << QList<QPointF>{QPointF(2, 3)} << QRectF(1, 2, 4, 3);
    QTest::newRow("a point on the edge leaves the rectangle")
        << QRectF(1, 2, 4, 3) << QList<QPointF>{QPointF(5, 2)} << QRectF(1, 2, 4, 3);
    QTest::newRow("left") << QRectF(1, 2, 4, 3) << QList<QPointF>{QPointF(-1, 3)} << QRectF(-1, 2, 6, 3);
    QTest::newRow("right") << QRectF(1, 2, 4, 3) << QList<QPointF>{QPointF(7, 3)} << QRectF(1, 2, 6, 3);
    QTest::newRow("below") << QRectF(1, 2, 4, 3) << QList<QPointF>{QPointF(2, 0)} << QRectF(1, 0, 4, 5);
    QTest::newRow("above") << QRectF(1, 2, 4, 3) << QList<QPointF>{QPointF(2, 9)} << QRectF(1, 2, 4, 7);
    QTest::newRow("a corner point of no size is kept")
        << QRectF(3, 4, 0, 0) << QList<QPointF>{QPointF(5, 6)} << QRectF(3, 4, 2, 2);
    QTest::newRow("a corner point of no size grows upwards")
        << QRectF(1, 1, 0, 0) << QList<QPointF>{QPointF(3, -2)} << QRectF(1, -2, 2, 3);
    QTest::newRow("a rectangle of negative size keeps the area its corners span")
        << QRectF(0, 0, -2, -2) << QList<QPointF>{QPointF(1, 1)} << QRectF(-2, -2, 3, 3);
    QTest::newRow("a point inside a rectangle of negative size gives it normalized")
        << QRectF(4, 4, -2, -3) << QList<QPointF>{QPointF(3, 2)} << QRectF(2, 1, 2, 3);
}

void TestRectGeometry::boundingRectOfPoints()
{
    QFETCH(QRectF, start);
    QFETCH(QList<QPointF>, points);
    QFETCH(QRectF, rect);
    QRectF result = start;
    for (const QPointF& point : points)
        result = RectGeometry::BoundingRect(result, point);
    QCOMPARE(result, rect);
}

QTEST_APPLESS_MAIN(TestRectGeometry)
#include "tst_rectgeometry.moc"
