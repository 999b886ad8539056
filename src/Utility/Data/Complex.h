#pragma once

#include <QMetaType>

class QDataStream;
class QDebug;

// The complex number of all acoustic code: pressures, transfer functions,
// directivity. Compound assignments and the in-place operations conjugate()
// and invert() return a copy of the new value, not a reference.
class Complex
{
public:
    // Two values are equal (operator==) when both parts differ by less than
    // this, absolutely.
    static constexpr double EqualityTolerance = 0.001;

    Complex() = default;
    Complex(double real, double imag) : m_real(real), m_imag(imag) {}
    Complex(const Complex& other) = default;
    Complex& operator=(const Complex& other) = default;

    double real() const { return m_real; }
    double imag() const { return m_imag; }
    void setReal(double real) { m_real = real; }
    void setImag(double imag) { m_imag = imag; }

    double abs2() const { return m_real * m_real + m_imag * m_imag; }
    // sqrt(real² + imag²) without scaling: overflows beyond about 1e154.
    double abs() const;
    // In radians, (-pi, pi].
    double arg() const;

    Complex conjugate();
    // Phase in radians.
    static Complex fromPolar(double magnitude, double phase);
    // Reciprocal in place; zero gives non-finite parts.
    Complex invert();

    // A real operand of + and - changes the real part only; of * and / both.
    // Inline: the acoustic sums apply them per source point and point.
    Complex operator+(double value) const { return Complex(m_real + value, m_imag); }
    Complex operator-(double value) const { return Complex(m_real - value, m_imag); }
    Complex operator*(double value) const { return Complex(m_real * value, m_imag * value); }
    Complex operator/(double value) const { return Complex(m_real / value, m_imag / value); }
    Complex operator+(const Complex& other) const { return Complex(m_real + other.m_real, m_imag + other.m_imag); }
    Complex operator-(const Complex& other) const { return Complex(m_real - other.m_real, m_imag - other.m_imag); }
    Complex operator*(const Complex& other) const
    {
        return Complex(m_real * other.m_real - m_imag * other.m_imag, m_real * other.m_imag + m_imag * other.m_real);
    }
    Complex operator/(const Complex& other) const
    {
        const double n = other.abs2();
        return Complex(
            (m_real * other.m_real + m_imag * other.m_imag) / n, (m_imag * other.m_real - m_real * other.m_imag) / n);
    }

    Complex operator+=(double value) { return *this = *this + value; }
    Complex operator-=(double value) { return *this = *this - value; }
    Complex operator*=(double value) { return *this = *this * value; }
    Complex operator/=(double value) { return *this = *this / value; }
    Complex operator+=(const Complex& other) { return *this = *this + other; }
    Complex operator-=(const Complex& other) { return *this = *this - other; }
    Complex operator*=(const Complex& other) { return *this = *this * other; }
    Complex operator/=(const Complex& other) { return *this = *this / other; }

    // Tolerant, see EqualityTolerance; not transitive.
    bool operator==(const Complex& other) const;
    bool operator!=(const Complex& other) const { return !(*this == other); }

    // Registers Complex (with its stream operators) and the vectors of it
    // with the meta-type system. Call once at start-up, in the host and in a
    // plug-in.
    static void RegisterMetaTypes();

private:
    double m_real = 0.0;
    double m_imag = 0.0;
};

Q_DECLARE_METATYPE(Complex)

// Writes the format version 1 (int), then real and imag (double).
QDataStream& operator<<(QDataStream& stream, const Complex& value);
// Reads the version; only version 1 is followed by the parts. Any other
// version leaves the value and the rest of the stream untouched and sets
// the stream's status to ReadCorruptData.
QDataStream& operator>>(QDataStream& stream, Complex& value);
QDebug operator<<(QDebug debug, const Complex& value);

// The complex arcsine (Hull, Fairgrieve and Tang), principal branch. On the
// branch cuts (real axis beyond ±1) the sign of the imaginary part follows
// the sign of imag(z) with a negative zero counting as positive, and an
// exactly real z within [-1, 1] gives a +0 imaginary part.
Complex asin(const Complex& z);
