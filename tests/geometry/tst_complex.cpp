/*
 * Checks the Complex value type: its parts, operators, streaming, debug text, meta-type
 * registration and arcsine. Most tests come in pairs, where the slot ending in _data fills a table
 * and Qt Test then runs the slot of the plain name once per row, fetching the columns by name.
 * Arcsine is checked twice, first against std::asin and then against hand-written values for the
 * inputs where Complex follows its own sign convention. SamePart does the strict comparison of
 * single parts, and Bytes produces the serialised input for the stream tests.
 */
#include "Utility/Data/Complex.h"

#include <QDataStream>
#include <QDebug>
#include <QObject>
#include <QVector>
#include <QtTest>

#include <cmath>
#include <complex>
#include <functional>
#include <limits>

namespace
{

using ComplexOperation = std::function<Complex(Complex&)>;

constexpr double Infinity = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Same value, with the sign of a zero and NaN-ness counted.
bool SamePart(double actual, double expected, double relativeTolerance)
{
    // NaN compares unequal to everything, itself included, so it has to be handled before any
    // comparison by value.
    if (std::isnan(expected))
        return std::isnan(actual);
    // A relative tolerance is useless here: it shrinks to 0 for an expected zero, and infinity
    // minus infinity is NaN. The sign bit is compared separately because 0.0 == -0.0 is true, and
    // the arcsine tests depend on telling them apart.
    if (std::isinf(expected) || expected == 0.0)
        return actual == expected && std::signbit(actual) == std::signbit(expected);
    // A NaN in actual makes this comparison false, so an unexpected NaN fails as it should.
    return std::abs(actual - expected) <= relativeTolerance * std::abs(expected);
}

// Runs the callback at once on a write-only stream over a local array and returns what was
// written, so a lambda can describe the exact byte layout a test needs.
QByteArray Bytes(const std::function<void(QDataStream&)>& write)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    write(stream);
    return bytes;
}

} // namespace

// Lets a std::function be stored in a test table and fetched again. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ComplexOperation)

class TestComplex : public QObject
{
    Q_OBJECT

private slots:
    void parts();
    // The _data suffix is what ties a table to its test; renaming one slot without the other
    // leaves the test without rows.
    void arithmetic_data();
    void arithmetic();
    void compoundAssignmentReturnsCopy_data();
    void compoundAssignmentReturnsCopy();
    void equalityIsTolerant_data();
    void equalityIsTolerant();
    void streamRoundTrip();
    void streamOfUnknownVersionReadsNothing();
    void debugForm();
    void metaTypes();
    void asinMatchesStandard_data();
    void asinMatchesStandard();
    void asinSignConvention_data();
    void asinSignConvention();
};

void TestComplex::parts()
{
    Complex c;
    QCOMPARE(c.real(), 0.0);
    QCOMPARE(c.imag(), 0.0);
    c.setReal(3);
    c.setImag(-4);
    // 3 and -4 give 9 + 16 = 25 and the exact root 5, so no rounding enters the check.
    QCOMPARE(c.abs2(), 25.0);
    QCOMPARE(c.abs(), 5.0);
    QCOMPARE(c.arg(), std::atan2(-4.0, 3.0));
    QCOMPARE(Complex(-1, 0).arg(), M_PI);

    const Complex polar = Complex::fromPolar(2, M_PI / 2);
    // M_PI / 2 is not exactly a quarter turn, so the cosine leaves a residue near 6e-17. QCOMPARE
    // is relative for doubles and would reject that against 0, hence the absolute bound.
    QVERIFY(std::abs(polar.real()) < 1e-15);
    QCOMPARE(polar.imag(), 2.0);
}

void TestComplex::arithmetic_data()
{
    QTest::addColumn<Complex>("result");
    QTest::addColumn<double>("real");
    QTest::addColumn<double>("imag");

    // (1 + 2i)(3 + 4i) = (3 - 8) + (4 + 6)i = -5 + 10i. The quotient below multiplies by the
    // conjugate and divides by 25, giving 11/25 and 2/25.
    QTest::newRow("product") << Complex(1, 2) * Complex(3, 4) << -5.0 << 10.0;
    QTest::newRow("quotient") << Complex(1, 2) / Complex(3, 4) << 0.44 << 0.08;
    QTest::newRow("sum") << Complex(1, 2) + Complex(3, -4) << 4.0 << -2.0;
    QTest::newRow("difference") << Complex(1, 2) - Complex(3, -4) << -2.0 << 6.0;
    QTest::newRow("adding a real touches the real part only") << Complex(1, 2) + 0.5 << 1.5 << 2.0;
    QTest::newRow("subtracting a real touches the real part only") << Complex(1, 2) - 3.0 << -2.0 << 2.0;
    QTest::newRow("scaling by a real") << Complex(1, -2) * 3.0 << 3.0 << -6.0;
    QTest::newRow("dividing by a real") << Complex(1, -2) / 4.0 << 0.25 << -0.5;
}

void TestComplex::arithmetic()
{
    QFETCH(Complex, result);
    QFETCH(double, real);
    QFETCH(double, imag);

    // 1e-15 allows only a few units in the last place, since each row is a single operation on
    // small numbers.
    QVERIFY2(SamePart(result.real(), real, 1e-15), qPrintable(QString::number(result.real())));
    QVERIFY2(SamePart(result.imag(), imag, 1e-15), qPrintable(QString::number(result.imag())));
}

void TestComplex::compoundAssignmentReturnsCopy_data()
{
    QTest::addColumn<ComplexOperation>("operation");
    QTest::addColumn<Complex>("expected");

    // The start value of every row is 1 + 1i.
    QTest::newRow("+= real") << ComplexOperation([](Complex& c) { return c += 2.0; }) << Complex(3, 1);
    // The lambda is wrapped explicitly because a table cell must have exactly the type of its
    // column, and a bare lambda has a type of its own.
    QTest::newRow("-= real") << ComplexOperation([](Complex& c) { return c -= 2.0; }) << Complex(-1, 1);
    QTest::newRow("*= real") << ComplexOperation([](Complex& c) { return c *= 2.0; }) << Complex(2, 2);
    QTest::newRow("/= real") << ComplexOperation([](Complex& c) { return c /= 2.0; }) << Complex(0.5, 0.5);
    QTest::newRow("+= complex") << ComplexOperation([](Complex& c) { return c += Complex(1, -3); }) << Complex(2, -2);
    QTest::newRow("-= complex") << ComplexOperation([](Complex& c) { return c -= Complex(1, -3); }) << Complex(0, 4);
    QTest::newRow("*= complex") << ComplexOperation([](Complex& c) { return c *= Complex(0, 1); }) << Complex(-1, 1);
    // (1 + i) / 2i = (1 + i)(-i) / 2 = 0.5 - 0.5i. Inverting 1 + i gives the same number, (1 - i)
    // / 2.
    QTest::newRow("/= complex") << ComplexOperation([](Complex& c) { return c /= Complex(0, 2); })
                                << Complex(0.5, -0.5);
    QTest::newRow("conjugate changes the value itself")
        << ComplexOperation([](Complex& c) { return c.conjugate(); }) << Complex(1, -1);
    QTest::newRow("invert changes the value itself")
        << ComplexOperation([](Complex& c) { return c.invert(); }) << Complex(0.5, -0.5);
}

void TestComplex::compoundAssignmentReturnsCopy()
{
    QFETCH(ComplexOperation, operation);
    QFETCH(Complex, expected);

    Complex c(1, 1);
    // The operation gets c by reference, so one call yields both things to check: the value handed
    // back and the value left in c.
    Complex returned = operation(c);
    QCOMPARE(returned.real(), expected.real());
    QCOMPARE(returned.imag(), expected.imag());
    QCOMPARE(c.real(), expected.real());
    QCOMPARE(c.imag(), expected.imag());

    returned.setReal(100);
    QCOMPARE(c.real(), expected.real());
}

void TestComplex::equalityIsTolerant_data()
{
    QTest::addColumn<Complex>("a");
    QTest::addColumn<Complex>("b");
    QTest::addColumn<bool>("equal");

    // The tolerance is 0.001 and is applied to each part on its own: here both parts differ by
    // 0.0009 and still count as equal.
    QTest::newRow("both parts within the tolerance") << Complex(1, 0) << Complex(1.0009, -0.0009) << true;
    QTest::newRow("real part beyond") << Complex(1, 0) << Complex(1.002, 0) << false;
    QTest::newRow("imaginary part beyond") << Complex(1, 0) << Complex(1, 0.0015) << false;
    // The bound is exclusive. The imaginary parts 0 and 0.001 are used because their difference
    // involves no rounding, whereas 1.001 - 1 would not hit the limit exactly.
    QTest::newRow("a difference of exactly the tolerance is unequal")
        << Complex(0.5, 0) << Complex(0.5, 0.001) << false;
    QTest::newRow("NaN is never equal") << Complex(NaN, 0) << Complex(NaN, 0) << false;
}

void TestComplex::equalityIsTolerant()
{
    QFETCH(Complex, a);
    QFETCH(Complex, b);
    QFETCH(bool, equal);

    QCOMPARE(a == b, equal);
    // Equality has to be symmetric, and != has to be its exact negation, for the NaN row too.
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
}

void TestComplex::streamRoundTrip()
{
    const QByteArray bytes = Bytes([](QDataStream& s) { s << Complex(-1.25, 1e-300); });
    // A 4-byte version number followed by two 8-byte doubles, 20 bytes in all. QDataStream writes
    // big-endian by default, so version 1 ends in the byte 1.
    QCOMPARE(bytes.size(), int(sizeof(qint32) + 2 * sizeof(double)));
    QCOMPARE(bytes.left(4), QByteArray("\0\0\0\1", 4));

    QDataStream in(bytes);
    Complex c;
    in >> c;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(c.real(), -1.25);
    // 1e-300 would underflow to 0 in single precision, so this also proves that the parts are
    // stored as full doubles.
    QCOMPARE(c.imag(), 1e-300);
    QVERIFY(in.atEnd());
}

void TestComplex::streamOfUnknownVersionReadsNothing()
{
    // Version 2 is not accepted. The three values after it exist to show that none of them is
    // consumed.
    const QByteArray bytes = Bytes([](QDataStream& s) { s << qint32(2) << 5.0 << 6.0 << qint32(77); });

    QDataStream in(bytes);
    Complex c(1, 2);
    in >> c;
    QCOMPARE(c.real(), 1.0);
    QCOMPARE(c.imag(), 2.0);
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    // The read stops right behind the version, at byte 4, leaving the rest of the stream where it
    // was.
    QCOMPARE(in.device()->pos(), qint64(sizeof(qint32)));

    // A stream that runs dry after the version gives zero parts.
    QDataStream dry(Bytes([](QDataStream& s) { s << qint32(1) << 3.0; }));
    // c still holds 1 + 2i from the refused read, so the 0 expected below shows that the missing
    // part is overwritten and not left at 2.
    dry >> c;
    QCOMPARE(c.real(), 3.0);
    QCOMPARE(c.imag(), 0.0);
}

void TestComplex::debugForm()
{
    QString text;
    // The temporary QDebug is destroyed at the end of the statement, which completes the text
    // before it is compared. The trailing 3 checks that automatic spacing still works after a
    // Complex.
    QDebug(&text) << Complex(1.5, -2) << 3;
    QCOMPARE(text, QStringLiteral("Complex(1.5, -2) 3 "));
}

void TestComplex::metaTypes()
{
    Complex::RegisterMetaTypes();
    QVERIFY(QMetaType::type("Complex") != QMetaType::UnknownType);
    QCOMPARE(QMetaType::type("QVector<Complex>"), qMetaTypeId<QVector<Complex>>());
    QCOMPARE(QMetaType::type("QVector<QVector<Complex> >"), qMetaTypeId<QVector<QVector<Complex>>>());

    // A QVariant holding a custom type is streamed through the operators registered for that type,
    // so this round trip covers that part of the registration.
    QByteArray bytes = Bytes([](QDataStream& s) { s << QVariant::fromValue(Complex(7, -8)); });
    QVariant back;
    QDataStream in(bytes);
    in >> back;
    QCOMPARE(back.value<Complex>().real(), 7.0);
    QCOMPARE(back.value<Complex>().imag(), -8.0);
}

void TestComplex::asinMatchesStandard_data()
{
    QTest::addColumn<double>("real");
    QTest::addColumn<double>("imag");

    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("real inside [-1, 1]") << 0.5 << 0.0;
    QTest::newRow("negative real inside [-1, 1]") << -0.75 << 0.0;
    QTest::newRow("real 1") << 1.0 << 0.0;
    QTest::newRow("real -1") << -1.0 << 0.0;
    // Beyond 1 on the real axis the input lies on the branch cut. asin(2 + 0i) is pi/2 + 1.317i,
    // and the sign of the imaginary part depends on the side from which the cut is approached.
    QTest::newRow("real above 1, +0 imaginary") << 2.0 << 0.0;
    QTest::newRow("real below -1, +0 imaginary") << -2.0 << 0.0;
    QTest::newRow("real far above 1") << 1e10 << 0.0;
    QTest::newRow("real just above 1") << 1.0 + 1e-12 << 0.0;
    // The smallest nonzero imaginary part already picks the side: the result is near +1.317i here
    // and near -1.317i in the next row.
    QTest::newRow("real above 1, tiny positive imaginary") << 2.0 << 1e-300;
    QTest::newRow("real above 1, tiny negative imaginary") << 2.0 << -1e-300;
    QTest::newRow("real below -1, tiny negative imaginary") << -3.0 << -1e-20;
    QTest::newRow("inside, tiny positive imaginary") << 0.5 << 1e-200;
    QTest::newRow("inside, tiny negative imaginary") << 0.5 << -1e-200;
    // The imaginary result is about 1.15e-10. Taking log of 1 plus that amount would keep only
    // some six digits of it, far short of the 1e-12 tolerance.
    QTest::newRow("inside, small imaginary (log1p matters)") << 0.5 << 1e-10;
    QTest::newRow("inside, small negative imaginary (log1p matters)") << -0.9 << -1e-6;
    // Next to the branch point the imaginary result behaves like the square root of the imaginary
    // input, so 1e-30 gives about 1e-15.
    QTest::newRow("at 1, tiny imaginary") << 1.0 << 1e-30;
    QTest::newRow("at 1, below the safe minimum") << 1.0 << 1e-300;
    QTest::newRow("near 1, small imaginary") << 1.0 + 1e-10 << 1e-12;
    QTest::newRow("near -1, small negative imaginary") << -(1.0 - 1e-9) << -1e-9;
    QTest::newRow("general first quadrant") << 0.3 << 0.7;
    QTest::newRow("general second quadrant") << -1.7 << 2.3;
    QTest::newRow("general third quadrant") << -0.2 << -5.0;
    QTest::newRow("general fourth quadrant") << 4.0 << -0.1;
    QTest::newRow("purely imaginary") << 0.0 << 1.0;
    QTest::newRow("purely imaginary, negative") << 0.0 << -2.5;
    QTest::newRow("purely imaginary, small") << 0.0 << 1e-8;
    QTest::newRow("purely imaginary, large") << 0.0 << 1e200;
    // Squaring 1e300 or even 1e160 overflows a double, so these rows fail for a formula that forms
    // the plain sum of squares.
    QTest::newRow("large magnitude") << 1e300 << 1e300;
    QTest::newRow("large imaginary, small real") << 1e-5 << 1e160;
    QTest::newRow("large real, small imaginary") << -1e160 << 1e-5;
    QTest::newRow("large imaginary, real above 1") << 3.0 << 1e200;
    QTest::newRow("tiny real, moderate imaginary") << 1e-300 << 1e-5;
    // The input is subnormal and its squares vanish to 0, yet the result must still be close to
    // the input itself.
    QTest::newRow("tiny both") << 1e-310 << -1e-310;
    QTest::newRow("infinite both") << Infinity << Infinity;
    QTest::newRow("infinite real") << -Infinity << 1.0;
    QTest::newRow("infinite imaginary") << 2.0 << -Infinity;
    QTest::newRow("NaN real, finite imaginary") << NaN << 1.0;
    QTest::newRow("finite real, NaN imaginary") << 1.0 << NaN;
    QTest::newRow("zero real, NaN imaginary") << 0.0 << NaN;
    QTest::newRow("NaN both") << NaN << NaN;
    QTest::newRow("infinite real, NaN imaginary") << Infinity << NaN;
    QTest::newRow("NaN real, infinite imaginary") << NaN << Infinity;
}

void TestComplex::asinMatchesStandard()
{
    QFETCH(double, real);
    QFETCH(double, imag);

    const Complex result = asin(Complex(real, imag));
    const std::complex<double> expected = std::asin(std::complex<double>(real, imag));
    // 17 significant digits tell any two doubles apart; with the default six, a mismatch of 1e-12
    // would print as two equal numbers.
    const QByteArray text = QString("got (%1, %2), expected (%3, %4)")
                                .arg(result.real(), 0, 'g', 17)
                                .arg(result.imag(), 0, 'g', 17)
                                .arg(expected.real(), 0, 'g', 17)
                                .arg(expected.imag(), 0, 'g', 17)
                                .toLatin1();
    // Each part has its own relative tolerance, so an error in a tiny part is not hidden by a
    // large other part.
    QVERIFY2(SamePart(result.real(), expected.real(), 1e-12), text.constData());
    QVERIFY2(SamePart(result.imag(), expected.imag(), 1e-12), text.constData());
}

void TestComplex::asinSignConvention_data()
{
    QTest::addColumn<double>("real");
    QTest::addColumn<double>("imag");
    QTest::addColumn<double>("expectedReal");
    QTest::addColumn<double>("expectedImag");

    // This is acosh(2), about 1.317, the size of the imaginary part of asin at 2 and at -2.
    const double l = std::log(2.0 + std::sqrt(3.0));
    // On the cut a zero imaginary part counts as +0 whatever its sign, so 2 - 0i and 2 + 0i give
    // the same result.
    QTest::newRow("real above 1, -0 imaginary: +imaginary (std gives -)") << 2.0 << -0.0 << M_PI / 2 << l;
    QTest::newRow("real below -1, -0 imaginary: +imaginary (std gives -)") << -2.0 << -0.0 << -M_PI / 2 << l;
    QTest::newRow("real inside, -0 imaginary: +0 imaginary (std gives -0)") << 0.5 << -0.0 << std::asin(0.5) << 0.0;
    // The sign of a zero real part survives here, but not in the next row, where the imaginary
    // part is nonzero.
    QTest::newRow("both -0: +0 imaginary (std gives -0)") << -0.0 << -0.0 << -0.0 << 0.0;
    QTest::newRow("-0 real, imaginary 1: +0 real (std gives -0)") << -0.0 << 1.0 << 0.0 << std::asinh(1.0);
    QTest::newRow("NaN real, -infinite imaginary: -infinity (std leaves the sign open)")
        << NaN << -Infinity << NaN << -Infinity;
}

void TestComplex::asinSignConvention()
{
    QFETCH(double, real);
    QFETCH(double, imag);
    QFETCH(double, expectedReal);
    QFETCH(double, expectedImag);

    const Complex result = asin(Complex(real, imag));
    QVERIFY(SamePart(result.real(), expectedReal, 1e-15));
    QVERIFY(SamePart(result.imag(), expectedImag, 1e-15));
}

// Generates a main() without an application object. The class is declared in a .cpp file, so its
// generated meta-object code has to be included at the end.
QTEST_APPLESS_MAIN(TestComplex)
#include "tst_complex.moc"
