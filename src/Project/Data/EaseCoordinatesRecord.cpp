#include "Project/Data/EaseCoordinatesRecord.h"

#include "Loudspeaker/Data/Loudspeaker.h"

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
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

void EaseCoordinatesRecord::SplitDelay(double seconds, int& milliseconds, int& microseconds)
{
    // Far beyond any delay a cabinet takes, and within an int.
    constexpr double LargestTenths = 2.0e9;
    const double tenths = std::floor((seconds - BaseDelay) * 10000.0 + 0.5);
    const int t = std::isnan(tenths) ? 0 : static_cast<int>(std::max(-LargestTenths, std::min(tenths, LargestTenths)));
    // Integer division truncates toward zero, so both fields take the sign
    // of t.
    milliseconds = t / 10;
    microseconds = (t - 10 * milliseconds) * 100;
}

QString EaseCoordinatesRecord::LabelText(const QString& label)
{
    // A label is one quoted field on one line: a double quote would end the
    // field and a line break would start a record of EASE's own, so names
    // of groups and cabinets could forge further loudspeakers. Each double
    // quote becomes an apostrophe, and each line break (CR, LF, CR LF,
    // vertical tab, form feed, NEL, U+2028, U+2029) and every other control
    // character becomes one blank; everything else is written as it is.
    QString text;
    text.reserve(label.size());
    for (int i = 0; i < label.size(); ++i)
    {
        const QChar c = label.at(i);
        if (c == QLatin1Char('"'))
            text.append(QLatin1Char('\''));
        else if (c == QLatin1Char('\r') && i + 1 < label.size() && label.at(i + 1) == QLatin1Char('\n'))
            continue;
        else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            text.append(QLatin1Char(' '));
        else
            text.append(c);
    }
    return text;
}

void EaseCoordinatesRecord::Write(QTextStream& stream) const
{
    int milliseconds = 0;
    int microseconds = 0;
    SplitDelay(delay, milliseconds, microseconds);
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
