#pragma once

#include <QString>
#include <QVariantMap>

class MainArray_Interface;
class Point;
class RiggingHardware_Interface;
class RiggingObject_Interface;

// The statics of a column of tops below a section of subwoofers that may be
// pulled together by a compression chain (compression mode): from the
// lowest element upwards, a tension walk over the tops and the subwoofer
// section, and in compression mode a second walk over the tops in which
// the chain between the frame at the section boundary and the compression
// frame at the bottom pulls with the array's compression force (rated at
// 1 and 1.25 times that force). The extremes of each walk are rated against
// the section's breaking loads under the normal and the BGV-C1 rules; in
// compression mode every cabinet is told whether its rear link is pushed.
//
// Aiming coordinates of the array (MapToAiming), metres, kilograms,
// newtons, degrees; a negative axial force is tension. GUI thread.
class CompressionLoadLimits
{
public:
    // The extremes of one walk (newtons, the pin fields in kilonewtons).
    struct Extremes
    {
        double smallestSplaylink = 0.0;
        double smallestFrontlink = 0.0;
        double largestSplaylink = 0.0;
        double largestFrontlink = 0.0;
        double transverse = 0.0;
        double largestPin = 0.0;
        double pinInteraction = 0.0;
        double pinKilonewtons = 0.0;
        double pin3Kilonewtons = 0.0;
    };

    // "loadLimit", "loadLimitBGV", "limitCompressionMode" and
    // "limitBGVCompressionMode" in per cent, all four always present; 0 for
    // a null object or one that is no main array. With load-limit tracing
    // on, the trace names the configuration configName. A column in
    // compression mode whose boundary or last element is no rigging part
    // is not computable (LoadLimitResult).
    static QVariantMap Calculate(QObject* mainArray, const QString& configName);

    // The utilisations (1.0: the allowed load) of one walk's extremes under
    // the normal rules and BGV-C1, against the tops' or the subwoofer
    // section's loads; each raises limit and limitBgv where it is larger.
    static void Rate(const Extremes& extremes, bool subwooferSection, double* limit, double* limitBgv);
};
