/*
 * Builds 3x3 rotation matrices, multiplies them and applies them to coordinates. The three rotate
 * methods each make an elementary rotation and multiply it onto the left of the current matrix, so
 * a chain of calls acts on a point in the order in which it was written. Both Map overloads share
 * one piece of arithmetic, the one that works on an array.
 */
#include "Utility/Data/Matrix.h"

#include "Utility/Data/Point.h"

#include <QtGlobal>

#include <cmath>

namespace
{

// The value of pi that every rotation of the system uses.
constexpr double Pi = 3.141592653589793;

double ToRadians(double degrees)
{
    return degrees * Pi / 180.0;
}

} // namespace

Matrix::Matrix()
{
    setIdentity();
}

Matrix::Matrix(
    double m00, double m01, double m02, double m10, double m11, double m12, double m20, double m21, double m22)
    : m_values{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}}
{
}

Matrix Matrix::FromAxisRotation(double ux, double uy, double uz, double degrees)
{
    const double c = std::cos(ToRadians(degrees));
    const double s = std::sin(ToRadians(degrees));
    const double t = 1.0 - c;
    // For the axis (0, 0, 1) and 90 degrees, c = 0 and s = t = 1 give the rows (0, -1, 0), (1, 0,
    // 0), (0, 0, 1), the same as rotateZ(90). For +Y the signs of s are opposite to those in
    // rotateY.
    return Matrix(ux * ux * t + c, ux * uy * t - s * uz, ux * uz * t + s * uy, ux * uy * t + s * uz, uy * uy * t + c,
        uy * uz * t - s * ux, ux * uz * t - s * uy, uy * uz * t + s * ux, uz * uz * t + c);
}

void Matrix::setIdentity()
{
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            m_values[row][column] = row == column ? 1.0 : 0.0;
    }
}

void Matrix::rotateX(double degrees)
{
    // A quarter turn takes +y to +z. After rotateZ(90) and then rotateX(90), +x has gone to +y and
    // on to +z; the other call order leaves it at +y.
    const double c = std::cos(ToRadians(degrees));
    const double s = std::sin(ToRadians(degrees));
    *this = Matrix(1, 0, 0, 0, c, -s, 0, s, c) * *this;
}

void Matrix::rotateY(double degrees)
{
    const double c = std::cos(ToRadians(degrees));
    const double s = std::sin(ToRadians(degrees));
    // x turns toward +z: the system's convention, against the right-hand rule.
    *this = Matrix(c, 0, -s, 0, 1, 0, s, 0, c) * *this;
}

void Matrix::rotateZ(double degrees)
{
    const double c = std::cos(ToRadians(degrees));
    const double s = std::sin(ToRadians(degrees));
    *this = Matrix(c, -s, 0, s, c, 0, 0, 0, 1) * *this;
}

bool Matrix::IsInRange(int row, int column)
{
    return row >= 0 && row < 3 && column >= 0 && column < 3;
}

double Matrix::GetElement(int row, int column) const
{
    // The array access below has no check of its own, so this test must come before it.
    if (!IsInRange(row, column))
    {
        qWarning("Matrix::GetElement: element (%d, %d) is outside the 3x3 matrix", row, column);
        return 0.0;
    }
    return m_values[row][column];
}

void Matrix::SetElement(int row, int column, double value)
{
    if (!IsInRange(row, column))
    {
        qWarning("Matrix::SetElement: element (%d, %d) is outside the 3x3 matrix", row, column);
        return;
    }
    m_values[row][column] = value;
}

Point Matrix::Map(const Point& point) const
{
    double p[3] = {point.x(), point.y(), point.z()};
    Map(p);
    return Point(p[0], p[1], p[2]);
}

void Matrix::Map(double (&xyz)[3]) const
{
    // The copy is needed because row 0 overwrites xyz[0], which rows 1 and 2 still read.
    const double p[3] = {xyz[0], xyz[1], xyz[2]};
    for (int row = 0; row < 3; ++row)
        xyz[row] = m_values[row][0] * p[0] + m_values[row][1] * p[1] + m_values[row][2] * p[2];
}

Matrix Matrix::operator*(const Matrix& other) const
{
    // A separate result leaves both operands intact while they are read, so a matrix may be
    // multiplied by itself or assigned its own product. The identity it starts with is overwritten
    // in full.
    Matrix product;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            product.m_values[row][column] = m_values[row][0] * other.m_values[0][column]
                + m_values[row][1] * other.m_values[1][column] + m_values[row][2] * other.m_values[2][column];
        }
    }
    return product;
}
