/*
 * Turns a cabinet's position, angles and delay into one entry of an EASE loudspeaker text file.
 * ForCabinet copies the values into a record, and Write prints them from that record alone,
 * splitting the delay only then. WriteHeader gives the lines that come before the entries.
 */
#include "Loudspeaker/Data/EaseCoordinatesRecord.h"

#include "Loudspeaker/Data/Loudspeaker.h"
#include "Utility/Controller/StringHelpers.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace
{
// The delay that every cabinet has as a minimum; EASE counts from it.
constexpr double BaseDelay = 0.0003;
} // namespace

void EaseCoordinatesRecord::SetModelPosition(const Point& position)
{
    // A quarter turn about the vertical axis: model (1, 2, 3) becomes (2, -1, 3).
    x = position.y();
    y = -position.x();
    z = position.z();
}

EaseCoordinatesRecord EaseCoordinatesRecord::ForCabinet(
    const Loudspeaker& cabinet, const QString& label, bool withDelayOffset)
{
    EaseCoordinatesRecord record;
    record.label = label;
    record.SetModelPosition(cabinet.GetMountingPoint());
    record.vertical = cabinet.GetVerticalAngle();
    record.horizontal = cabinet.GetHorizontalAngle();
    record.rotation = cabinet.GetRotationAngle();
    // Still in seconds and with BaseDelay included; SplitDelay takes that off when the entry is
    // written.
    record.delay = cabinet.GetDelay() + (withDelayOffset ? cabinet.GetDelayOffset() : 0.0);
    return record;
}

void EaseCoordinatesRecord::WriteHeader(QTextStream& stream)
{
    stream << "\"FileType\",\"Loudspeakers\"\n"
           << "\"Format\",4.1\n"
           << "\"LengthUnit\",\"m\"\n"
           << ";\n";
}

QString EaseCoordinatesRecord::FormatNumber(int number)
{
    // Pads to at least two digits: 7 gives "07", while 123 stays "123".
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

void EaseCoordinatesRecord::SplitDelay(double seconds, int& milliseconds, int& microseconds)
{
    // Far beyond any delay a cabinet takes, and within an int.
    constexpr double LargestTenths = 2.0e9;
    // Rounds to whole tenths of a millisecond: 0.0128 s gives 125, hence 12 ms and 500 us; a delay
    // of 0 gives -3, hence 0 and -300.
    const double tenths = std::floor((seconds - BaseDelay) * 10000.0 + 0.5);
    // Converting NaN or a value beyond the int range is undefined, so both are dealt with before
    // the cast.
    const int t = std::isnan(tenths) ? 0 : static_cast<int>(std::max(-LargestTenths, std::min(tenths, LargestTenths)));
    // Integer division truncates toward zero, so both fields take the sign
    // of t.
    milliseconds = t / 10;
    microseconds = (t - 10 * milliseconds) * 100;
}

QString EaseCoordinatesRecord::LabelText(const QString& label)
{
    return StringHelpers::ToOneLineQuotedField(label);
}

void EaseCoordinatesRecord::Write(QTextStream& stream) const
{
    int milliseconds = 0;
    int microseconds = 0;
    SplitDelay(delay, milliseconds, microseconds);
    // The numbers take the precision and notation set on the stream.
    stream << "\"Label\"," << (blankAfterLabelComma ? " " : "") << '"' << LabelText(label) << "\"\n"
           << "\"Position\"," << x << ',' << y << ',' << z << '\n'
           << "\"Ver/Hor/Rot\"," << vertical << ',' << horizontal << ',' << rotation << '\n'
           << "\"Speaker\",\"SPHERE\"\n"
           << "\"Delay/Align\"," << milliseconds << ',' << microseconds << '\n'
           << "\"dB 1m\",0\n"
           << "\"Watts\",0\n"
           << "\"Phase\",0\n"
           << ";\n";
}
