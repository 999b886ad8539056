/*
 * Checks Size as a plain value holder and Matrix as a 3x3 transform of Point. The matrix tests fix
 * the storage order, the order of multiplication and the way successive rotations combine, using
 * the rotation methods of Point as the reference. Points are compared with IsClose, since rotated
 * coordinates carry rounding errors.
 */
#include "Utility/Data/Matrix.h"
#include "Utility/Data/Point.h"
#include "Utility/Data/Size.h"

#include "tests/support/PointComparison.h"

#include <QObject>
#include <QtTest>

using TestSupport::IsClose;

class TestMatrix : public QObject
{
    Q_OBJECT

private slots:
    void sizeValues();
    void defaultIsIdentity();
    void rowMajorColumnVectors();
    void rotationsAgreeWithPoint_data();
    void rotationsAgreeWithPoint();
    void laterRotationIsAppliedAfter();
    void elementAccessOutsideRange_data();
    void elementAccessOutsideRange();
};

void TestMatrix::sizeValues()
{
    const Size empty;
    QCOMPARE(empty.width(), 0.0);
    QCOMPARE(empty.height(), 0.0);
    QCOMPARE(empty.depth(), 0.0);

    Size size(0.6, 0.4, 0.5);
    QCOMPARE(size.width(), 0.6);
    QCOMPARE(size.height(), 0.4);
    QCOMPARE(size.depth(), 0.5);
    size.setWidth(1);
    size.setHeight(2);
    size.setDepth(3);
    const Size copy = size;
    QCOMPARE(copy.width(), 1.0);
    QCOMPARE(copy.height(), 2.0);
    QCOMPARE(copy.depth(), 3.0);
}

void TestMatrix::defaultIsIdentity()
{
    // Starts from a matrix without a single correct identity element, except by overwriting, so
    // setIdentity has to write all nine.
    Matrix m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    m.setIdentity();
    const Matrix identity;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            const double expected = row == column ? 1.0 : 0.0;
            QCOMPARE(identity.GetElement(row, column), expected);
            QCOMPARE(m.GetElement(row, column), expected);
        }
    }
    QVERIFY(IsClose(identity.Map(Point(1, -2, 3, QStringLiteral("p"))), Point(1, -2, 3)));
    // Mapping yields an unnamed point even under the identity; the name "p" is not carried over.
    QVERIFY(identity.Map(Point(1, -2, 3, QStringLiteral("p"))).GetName().isEmpty());
}

void TestMatrix::rowMajorColumnVectors()
{
    Matrix m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    QCOMPARE(m.GetElement(0, 2), 3.0);
    QCOMPARE(m.GetElement(2, 0), 7.0);
    // Mapping a unit vector picks out a column, here 1, 4, 7. If rows and columns were swapped, it
    // would give 1, 2, 3.
    QVERIFY(IsClose(m.Map(Point(1, 0, 0)), Point(1, 4, 7)));
    QVERIFY(IsClose(m.Map(Point(1, 1, 1)), Point(6, 15, 24)));

    m.SetElement(1, 1, -5);
    QCOMPARE(m.GetElement(1, 1), -5.0);

    // The left factor swaps the first two rows of the right one, so element (0, 0) becomes 4.
    // Multiplied the other way round, columns would be swapped and it would be 2.
    const Matrix product = Matrix(0, 1, 0, 1, 0, 0, 0, 0, 1) * Matrix(1, 2, 3, 4, 5, 6, 7, 8, 9);
    QCOMPARE(product.GetElement(0, 0), 4.0);
    QCOMPARE(product.GetElement(1, 2), 3.0);
    QCOMPARE(product.GetElement(2, 1), 8.0);
}

void TestMatrix::rotationsAgreeWithPoint_data()
{
    QTest::addColumn<char>("axis");
    QTest::addColumn<double>("degrees");

    QTest::newRow("X by 37") << 'x' << 37.0;
    QTest::newRow("Y by -120") << 'y' << -120.0;
    // More than a full turn: 400 degrees must act like 40.
    QTest::newRow("Z by 400") << 'z' << 400.0;
}

void TestMatrix::rotationsAgreeWithPoint()
{
    QFETCH(char, axis);
    QFETCH(double, degrees);

    const Point start(0.3, -1.2, 2.5);
    Point p = start;
    Matrix m;
    if (axis == 'x')
    {
        m.rotateX(degrees);
        p.RotateX(degrees);
    }
    else if (axis == 'y')
    {
        m.rotateY(degrees);
        p.RotateY(degrees);
    }
    else
    {
        m.rotateZ(degrees);
        p.RotateZ(degrees);
    }
    QVERIFY(IsClose(m.Map(start), p));
}

void TestMatrix::laterRotationIsAppliedAfter()
{
    // Each rotation is multiplied on from the left, so the matrix ends up as Z times X.
    Matrix m;
    m.rotateX(90);
    m.rotateZ(90);
    // x stays on x under the X rotation, then Z turns it to y.
    QVERIFY(IsClose(m.Map(Point(1, 0, 0)), Point(0, 1, 0)));
    // y goes to z first; Z leaves z alone.
    QVERIFY(IsClose(m.Map(Point(0, 1, 0)), Point(0, 0, 1)));

    Point p(0.2, 0.7, -1.1);
    const Point mapped = m.Map(p);
    p.RotateX(90);
    p.RotateZ(90);
    QVERIFY(IsClose(mapped, p));
}

void TestMatrix::elementAccessOutsideRange_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    QTest::newRow("row 3") << 3 << 0;
    QTest::newRow("negative row") << -1 << 1;
    // With plain row * 3 + column indexing, (0, 3) would land on element (1, 0), so each index
    // needs its own range check.
    QTest::newRow("column 3") << 0 << 3;
    QTest::newRow("negative column") << 2 << -1;
    QTest::newRow("far outside") << 1000000 << -1000000;
}

void TestMatrix::elementAccessOutsideRange()
{
    QFETCH(int, row);
    QFETCH(int, column);

    Matrix m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const Matrix before = m;
    // The expectation must be set before the call, covers one message, and fails the test if no
    // such warning arrives. The read and the write therefore each need their own.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside the 3x3 matrix"));
    QCOMPARE(m.GetElement(row, column), 0.0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside the 3x3 matrix"));
    m.SetElement(row, column, 42);
    // All nine elements are compared, because a stray write could hit any of them.
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
            QCOMPARE(m.GetElement(r, c), before.GetElement(r, c));
    }
}

QTEST_APPLESS_MAIN(TestMatrix)
#include "tst_matrix.moc"
