#pragma once

#include "Utility/Data/Point.h"

#include <QString>
#include <QVector>

// The geometry that SUB arrays and point-source groups share: the delay
// arc of a row, the mirror image of a cabinet, the equally spaced line and
// the position names. Venue coordinates in metres (x depth, y lateral, z
// up), angles in degrees, delays in seconds. Lateral places are measured
// from the group's own centre line (the lateral coordinate of its origin),
// so a row placed off the venue's centre line keeps its own arc and
// mirrors about itself. Pure functions; any thread.
class SourceGroupLayout
{
public:
    // The smallest delay a cabinet takes.
    static constexpr double MinimumDelay = 0.0003;
    // Delay of each position: the depth difference to the frontmost
    // position over c, plus the arc term that opens the row's wavefront to
    // the nominal dispersion angle (0: a flat front). The smallest delay is
    // MinimumDelay. Empty input gives an empty result.
    static QVector<double> CalculateArcDelays(
        const QVector<Point>& mountingPoints, double dispersionAngle, double speedOfSound, double centreLineY);

    // Lateral places of n cabinets spread over distance around the centre
    // line: the first at centre + distance / 2, the last at centre -
    // distance / 2; one cabinet on the centre line.
    static QVector<double> EqualSpacingPlaces(int count, double distance, double centreLineY);
    // Where a row of points stands: their mean, and the distance from the
    // first to the last along y (the distance EqualSpacingPlaces spreads
    // them over); a zero span for no points.
    struct Span
    {
        Point mean;
        double distance = 0.0;
    };
    static Span SpanOf(const QVector<Point>& points);
    // Twice the half clamped like an x coordinate of the venue box, so
    // within -3600 .. 3600 m; NaN gives 0.
    static double ClampSpacingDistance(double distance);

    // The point mirrored about the vertical plane y = centreLineY.
    static Point Mirror(const Point& point, double centreLineY);
    // A rotation of 90 degrees becomes 270 and back; others stay.
    static double MirrorRotation(double degrees);

    // "R02", "R01", "C", "L01", "L02" for five positions (count 4: no "C").
    static QString DefaultPositionName(int index, int count, const QString& centre);
    // As above without leading zeros, the middle named centre ("Ctr.").
    static QString PositionLabel(int index, int count, const QString& centre);
};
