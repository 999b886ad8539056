#include "Utility/Data/Complex.h"

#include <QObject>
#include <QtTest>

class TestComplex : public QObject
{
    Q_OBJECT

private slots:
    void arithmetic();
};

void TestComplex::arithmetic()
{
    const Complex product = Complex(1, 2) * Complex(3, 4);
    QCOMPARE(product.real(), -5.0);
    QCOMPARE(product.imag(), 10.0);
}

QTEST_APPLESS_MAIN(TestComplex)
#include "tst_complex.moc"
