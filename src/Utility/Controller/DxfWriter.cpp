#include "Utility/Controller/DxfWriter.h"

#include "Utility/Data/Point.h"

#include <QTextStream>

namespace
{

constexpr double MillimetresPerMetre = 1000.0;

void WriteCorner(QTextStream& stream, const Point& corner, int index)
{
    stream << (10 + index) << '\n' << corner.x() * MillimetresPerMetre << '\n';
    stream << (20 + index) << '\n' << corner.y() * MillimetresPerMetre << '\n';
    stream << (30 + index) << '\n' << corner.z() * MillimetresPerMetre << '\n';
}

} // namespace

namespace DxfWriter
{

void WriteBegin(QTextStream& stream)
{
    stream << "  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n"
           << "  0\nSECTION\n  2\nENTITIES\n";
}

void WriteEnd(QTextStream& stream)
{
    stream << "  0\nENDSEC\n  0\nEOF\n";
}

void WriteFace(QTextStream& stream, const Point& p1, const Point& p2, const Point& p3, const Point& p4, bool flag,
    const QString& layer)
{
    stream << "  0\n3DFACE\n  8\n" << layer << '\n';
    WriteCorner(stream, p1, 0);
    WriteCorner(stream, p2, 1);
    WriteCorner(stream, p3, 2);
    WriteCorner(stream, p4, 3);
    stream << "70\n" << (flag ? "1" : "0") << '\n';
}

} // namespace DxfWriter
