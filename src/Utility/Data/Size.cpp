/*
 * Stores extents exactly as passed, negative ones included; each setter leaves the other two
 * unchanged.
 */
#include "Utility/Data/Size.h"

Size::Size(double width, double height, double depth) : m_width(width), m_height(height), m_depth(depth) {}

void Size::setWidth(double width)
{
    m_width = width;
}

void Size::setHeight(double height)
{
    m_height = height;
}

void Size::setDepth(double depth)
{
    m_depth = depth;
}
