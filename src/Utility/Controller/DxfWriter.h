#pragma once

#include <QString>

class Point;
class QTextStream;

// The pieces of an ASCII DXF drawing of 3D faces that every exporter shares.
// Each value goes on its own line, each line ends with a line feed, and
// group codes below 10 are right-aligned in three characters ("  0").
// Coordinates are model metres written as millimetres in the stream's
// number format; the caller keeps the stream in the C locale so that the
// text is the general %g notation with "." as decimal point.
namespace DxfWriter
{

// "  0" "SECTION" "  2" "HEADER" "  0" "ENDSEC" "  0" "SECTION" "  2"
// "ENTITIES": an empty header section and the start of the entities.
void WriteBegin(QTextStream& stream);
// "  0" "ENDSEC" "  0" "EOF".
void WriteEnd(QTextStream& stream);
// One 3DFACE entity on the layer: the four corners (metres) with codes
// 10/20/30 to 13/23/33, then code 70 with "1" when flag is set, else "0".
// A triangle passes its third corner twice.
void WriteFace(QTextStream& stream, const Point& p1, const Point& p2, const Point& p3, const Point& p4, bool flag,
    const QString& layer);

} // namespace DxfWriter
