#pragma once

#include "Common/Controller/Common.h"

#include <QByteArray>
#include <QtGlobal>

class BalloonGrid;

// Writes a balloon grid as the binary balloon data file: a 194-byte header
// (little-endian), the frequencies, a level offset per frequency and one
// byte each for the magnitude (-48 … 0 dB) and the phase (-180 … 180°) of
// every grid value.
class BalloonFileWriter
{
public:
    static constexpr double MagnitudeMin = -48.0;
    static constexpr double MagnitudeMax = 0.0;
    static constexpr double PhaseMin = -180.0;
    static constexpr double PhaseMax = 180.0;
    static constexpr int HeaderSize = 194;

    // One-byte coding: value = min + b·(max − min)/255; values outside the
    // range are clamped.
    static quint8 Encode(double value, double min, double max);
    static double Decode(quint8 code, double min, double max);

    // The level offset of one frequency: the largest level of the plane
    // lands on the top code, and the on-axis value (0 dB) on a code exactly,
    // so the on-axis level survives the coding without error.
    static double LevelOffset(double maximumDb);

    static QByteArray Serialize(const BalloonGrid& grid);
    static Trevalo::ReturnData Write(const QString& path, const QByteArray& content);
};
