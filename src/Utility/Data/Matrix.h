#pragma once

#include <QMetaType>

class Point;

// A 3x3 matrix, row-major, applied to column vectors (p' = M·p). Mostly a
// rotation built from the axis rotations of Point; angles in degrees.
class Matrix
{
public:
    // The identity.
    Matrix();
    // Nine values in row-major order.
    Matrix(double m00, double m01, double m02, double m10, double m11, double m12, double m20, double m21, double m22);
    Matrix(const Matrix& other) = default;
    Matrix& operator=(const Matrix& other) = default;

    // The right-handed rotation (Rodrigues) about the axis (ux, uy, uz),
    // which the caller has normalised; a zero axis gives cos(a)·I.
    static Matrix FromAxisRotation(double ux, double uy, double uz, double degrees);

    void setIdentity();

    // Each replaces M by R·M: the rotation is applied after the existing one.
    void rotateX(double degrees);
    void rotateY(double degrees);
    void rotateZ(double degrees);

    // Row and column from 0 to 2. Outside that range GetElement returns 0
    // and SetElement does nothing; both warn.
    double GetElement(int row, int column) const;
    void SetElement(int row, int column, double value);

    // M·p on the coordinates; the result has no name.
    Point Map(const Point& point) const;
    // The same on three coordinates in place, for callers that map many.
    void Map(double (&xyz)[3]) const;
    Matrix operator*(const Matrix& other) const;

private:
    static bool IsInRange(int row, int column);

    double m_values[3][3];
};

Q_DECLARE_METATYPE(Matrix)
