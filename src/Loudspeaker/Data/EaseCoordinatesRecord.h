#pragma once

#include "Utility/Data/Point.h"

#include <QString>

class Loudspeaker;
class QTextStream;

// One loudspeaker record of the EASE coordinates file (EASE's loudspeaker
// text format, suffix "xld"), and the file's header. The project writes
// the header; every source group writes its records with WriteRecord, so
// the layout lives in one place.
//
// EASE's axes differ from the model's: EASE x is the model's y, EASE y the
// model's x negated, z is shared. Numbers are written in the stream's
// default notation, which the caller keeps in the C locale (%g, six
// significant digits, "." as decimal point).
struct EaseCoordinatesRecord
{
    QString label;
    // Already in EASE axes, metres.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // Degrees.
    double vertical = 0.0;
    double horizontal = 0.0;
    double rotation = 0.0;
    // Seconds, at least 0.0003.
    double delay = 0.0003;
    // The right side of a left/right pair writes its label line with a
    // blank after the comma.
    bool blankAfterLabelComma = false;

    // The model position in EASE axes.
    void SetModelPosition(const Point& position);

    // A cabinet placed as a point source: its mounting point, its three
    // angles and its delay, with its delay offset when asked (SUB arrays).
    static EaseCoordinatesRecord ForCabinet(const Loudspeaker& cabinet, const QString& label, bool withDelayOffset);

    // The four header lines.
    static void WriteHeader(QTextStream& stream);
    // A record number or position in the label: at least two digits.
    static QString FormatNumber(int number);
    // The two delay fields: whole milliseconds and the remaining tenths of
    // a millisecond in microseconds, after the 0.3 ms every cabinet has
    // anyway (rounded to 0.1 ms, halves upwards). A delay below 0.3 ms
    // gives fields with a minus sign: no delay at all is 0 and -300.
    static void SplitDelay(double seconds, int& milliseconds, int& microseconds);

    // label as the record writes it: within one quoted field on one line.
    static QString LabelText(const QString& label);

    void Write(QTextStream& stream) const;
};
