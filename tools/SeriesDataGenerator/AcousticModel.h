#pragma once

#include <QString>
#include <QVector>

// One driver of a source point, in the source point's frame: x forward along
// the main axis, y across the width, z up; metres.
struct Radiator
{
    enum class Kind
    {
        Piston, // cone driver: baffled circular piston
        Waveguide // compression driver on a constant-directivity waveguide
    };
    enum class Band
    {
        Full, // no crossover
        Low, // low branch of the crossover
        High // high branch of the crossover
    };

    Kind kind = Kind::Piston;
    Band band = Band::Full;
    double diameter = 0.0; // piston: effective diameter
    double width = 0.0; // waveguide mouth, across
    double height = 0.0; // waveguide mouth, up
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double gainDb = 0.0;
};

// The grid and file of one balloon (directivity) data set.
struct BalloonSpec
{
    QString file;
    // A cabinet without directivity data ships an empty file.
    bool empty = false;
    double thetaStep = 5.0;
    double phiStep = 5.0;
    // Frequencies 1000·2^(k/24) Hz for k = kFrom … kTo.
    int kFrom = -80;
    int kTo = 104;
};

// The reviewed acoustic data of one cabinet model from which its balloon
// data and controller-setup curves are computed.
struct AcousticModel
{
    QString name;
    bool vented = true; // vented (4th-order) or closed (2nd-order) box
    double tuning = 0.0; // Hz, low corner of the band-pass
    double upperLimit = 0.0; // Hz, high corner of the band-pass
    double crossover = 0.0; // Hz, 0 for a single-band source
    double sensitivity = 0.0; // dB SPL at 1 m for 2.83 V
    double impedance = 8.0; // ohm
    double maxSpl = 0.0; // dB SPL peak at 1 m
    double powerRating = 0.0; // W, long-term
    double nominalHorizontal = 0.0; // degrees
    double nominalVertical = 0.0; // degrees
    // Lowest frequency from which the beamwidth holds the nominal angle
    // (0 where the sheet does not claim it).
    double horizontalControlFrom = 0.0;
    double verticalControlFrom = 0.0;
    double baffleWidth = 0.0; // m
    double depth = 0.0; // m
    bool cardioid = false;
    double cardioidSpacing = 0.0; // m
    double cardioidRearGain = 0.0; // linear
    // The rear source's delay as a share of the acoustic delay d/c: 1 is a
    // cardioid (null straight behind), 1/3 a hypercardioid (nulls at
    // 109.5°, a narrower front lobe and a rear lobe).
    double cardioidDelayRatio = 1.0;
    QVector<Radiator> radiators;
    BalloonSpec balloon;

    static constexpr double SpeedOfSound = 343.0; // m/s
};
