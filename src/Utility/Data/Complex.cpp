/*
 * Gives complex numbers a polar form, in-place conjugate and reciprocal, tolerant comparison, Qt
 * streaming and an inverse sine. The two stream operators share one version number, so a change to
 * the written layout must change both of them and the number. The inverse sine works on absolute
 * values, picks a formula by their size and restores the signs last.
 */
#include "Utility/Data/Complex.h"

#include <QDataStream>
#include <QDebug>
#include <QVector>

#include <cmath>
#include <limits>

namespace
{

constexpr qint32 StreamVersion = 1;

} // namespace

double Complex::abs() const
{
    return std::sqrt(abs2());
}

double Complex::arg() const
{
    return std::atan2(m_imag, m_real);
}

// Changes the object itself and returns a copy: in z.conjugate().invert(), z ends up conjugated
// but not inverted.
Complex Complex::conjugate()
{
    m_imag = -m_imag;
    return *this;
}

Complex Complex::fromPolar(double magnitude, double phase)
{
    return Complex(magnitude * std::cos(phase), magnitude * std::sin(phase));
}

Complex Complex::invert()
{
    // Taken before either part is overwritten, as both divide by it: 3+4i gives n = 25 and becomes
    // 0.12-0.16i.
    const double n = abs2();
    m_real = m_real / n;
    m_imag = -m_imag / n;
    return *this;
}

// Compares each part within the tolerance, so equality is not transitive, and a NaN or infinite
// part is unequal even to itself.
bool Complex::operator==(const Complex& other) const
{
    return std::abs(m_real - other.m_real) < EqualityTolerance && std::abs(m_imag - other.m_imag) < EqualityTolerance;
}

void Complex::RegisterMetaTypes()
{
    qRegisterMetaType<Complex>("Complex");
    qRegisterMetaTypeStreamOperators<Complex>("Complex");
    qRegisterMetaType<QVector<Complex>>();
    qRegisterMetaType<QVector<QVector<Complex>>>();
    qRegisterMetaType<QVector<QVector<QVector<Complex>>>>();
}

QDataStream& operator<<(QDataStream& stream, const Complex& value)
{
    return stream << StreamVersion << value.real() << value.imag();
}

QDataStream& operator>>(QDataStream& stream, Complex& value)
{
    qint32 version = 0;
    stream >> version;
    // On another version value keeps its old content and the two doubles stay unread, so the
    // caller has to check the stream's status.
    if (version != StreamVersion)
    {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    double real = 0.0;
    double imag = 0.0;
    stream >> real >> imag;
    value = Complex(real, imag);
    return stream;
}

QDebug operator<<(QDebug debug, const Complex& value)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << "Complex(" << value.real() << ", " << value.imag() << ')';
    return debug;
}

// With a half the sum of the distances from z to -1 and 1, and b = x / a, the result is asin(b) +
// i·log(a + sqrt(a² - 1)). The branches below rearrange this where it would lose digits or
// overflow.
Complex asin(const Complex& z)
{
    constexpr double halfPi = 1.5707963267948966;
    constexpr double quarterPi = 0.7853981633974483;
    constexpr double ln2 = 0.6931471805599453;
    constexpr double infinity = std::numeric_limits<double>::infinity();
    constexpr double largest = std::numeric_limits<double>::max();
    // Limits of the area where squaring cannot under- or overflow.
    constexpr double safeMin = 5.966672584960166e-154;
    constexpr double safeMax = 1.6759759912428245e153;
    constexpr double epsilon = std::numeric_limits<double>::epsilon();
    constexpr double aCrossover = 1.5;
    constexpr double bCrossover = 0.6417;

    // Work in the first quadrant; the signs are restored at the end.
    const double x = std::abs(z.real());
    const double y = std::abs(z.imag());
    double real = 0.0;
    double imag = 0.0;

    if (std::isnan(x))
    {
        // An infinite part still gives an infinite imaginary result beside a NaN; otherwise NaN
        // fills both parts.
        if (!std::isinf(y))
            return Complex(x, x);
        real = x;
        imag = infinity;
    }
    else if (std::isnan(y))
    {
        if (z.real() == 0.0)
        {
            real = 0.0;
            imag = y;
        }
        else if (std::isinf(x))
        {
            real = y;
            imag = infinity;
        }
        else
        {
            return Complex(y, y);
        }
    }
    else if (std::isinf(x))
    {
        real = std::isinf(y) ? quarterPi : halfPi;
        imag = infinity;
    }
    else if (std::isinf(y))
    {
        real = 0.0;
        imag = infinity;
    }
    else if (z.imag() == 0.0 && x <= 1.0)
    {
        return Complex(std::asin(z.real()), 0.0);
    }
    else
    {
        const double xp1 = x + 1.0;
        const double xm1 = x - 1.0;

        if (x > safeMin && x < safeMax && y > safeMin && y < safeMax)
        {
            const double yy = y * y;
            const double r = std::sqrt(xp1 * xp1 + yy);
            const double s = std::sqrt(xm1 * xm1 + yy);
            const double a = 0.5 * (r + s);
            const double b = x / a;

            if (b <= bCrossover)
            {
                real = std::asin(b);
            }
            else
            {
                // Near b = 1 asin magnifies rounding errors, so an arctangent is used; its two
                // forms avoid subtracting nearly equal numbers on either side of x = 1.
                const double apx = a + x;
                if (x <= 1.0)
                    real = std::atan(x / std::sqrt(0.5 * apx * (yy / (r + xp1) + (s - xm1))));
                else
                    real = std::atan(x / (y * std::sqrt(0.5 * (apx / (r + xp1) + apx / (s + xm1)))));
            }

            if (a <= aCrossover)
            {
                // a - 1 is built from its small terms, since subtracting 1 from a rounded a would
                // lose the digits log1p needs.
                const double am1 = 0.5 * (yy / (r + xp1) + (x < 1.0 ? yy / (s - xm1) : s + xm1));
                imag = std::log1p(am1 + std::sqrt(am1 * (a + 1.0)));
            }
            else
            {
                imag = std::log(a + std::sqrt(a * a - 1.0));
            }
        }
        else if (y <= epsilon * std::abs(xm1))
        {
            if (x < 1.0)
            {
                real = std::asin(x);
                imag = y / std::sqrt(xp1 * (1.0 - x));
            }
            else
            {
                real = halfPi;
                // Tests by division whether xp1 * xm1 would overflow. For z = 2 the product is 3,
                // giving log1p(1 + sqrt(3)), about 1.317.
                if (largest / xp1 > xm1)
                    imag = std::log1p(xm1 + std::sqrt(xp1 * xm1));
                else
                    imag = std::log(x) + ln2;
            }
        }
        else if (y <= safeMin)
        {
            // Here x is 1 or next to it and y is tiny, so both parts depend on sqrt(y) alone.
            real = halfPi - std::sqrt(y);
            imag = std::sqrt(y);
        }
        else if (epsilon * y - 1.0 >= x)
        {
            // y dwarfs x + 1, so a is practically y and its square, which might overflow, is never
            // formed.
            real = x / y;
            imag = std::log(y) + ln2;
        }
        else if (x > 1.0)
        {
            real = std::atan(x / y);
            const double ratio = x / y;
            imag = std::log(y) + ln2 + 0.5 * std::log1p(ratio * ratio);
        }
        else
        {
            // Only a tiny x is left here, so it drops out of a and the imaginary part is asinh(y).
            const double a = std::sqrt(1.0 + y * y);
            real = x / a;
            imag = 0.5 * std::log1p(2.0 * y * (y + a));
        }
    }

    // A zero imaginary part of either sign counts as positive: 2 and -2 both give about +1.317
    // there, with real parts of opposite sign.
    if (z.real() < 0.0)
        real = -real;
    if (z.imag() < 0.0)
        imag = -imag;
    return Complex(real, imag);
}
