/*
 * A plain value of three independent doubles, all zero when default-constructed.
 */
#pragma once

#include <QMetaType>

// The extents of a box in metres.
class Size
{
public:
    Size() = default;
    Size(double width, double height, double depth);
    Size(const Size& other) = default;
    Size& operator=(const Size& other) = default;

    double width() const { return m_width; }
    double height() const { return m_height; }
    double depth() const { return m_depth; }
    void setWidth(double width);
    void setHeight(double height);
    void setDepth(double depth);

private:
    double m_width = 0.0;
    double m_height = 0.0;
    double m_depth = 0.0;
};

// Lets a QVariant carry a Size; this relies on the public default constructor, copy constructor
// and destructor.
Q_DECLARE_METATYPE(Size)
