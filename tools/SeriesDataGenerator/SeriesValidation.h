#pragma once

#include "Common/Controller/Common.h"

#include <QString>

class SeriesSheet;
class SourcePointDescriptor;

// Reads the generated resources of a series back through the descriptor
// readers, as a plug-in would, and prints per cabinet its weight, on-axis
// sensitivity, the -6 dB horizontal and vertical beamwidths at 1, 2, 4 and
// 8 kHz and, for subwoofers, the front-to-back ratio. A value that disagrees
// with the sheet makes the result an error naming the cabinet: the weight
// (exactly), the sensitivity (within 0.5 dB) and, from the frequency on
// which the sheet claims pattern control, the beamwidths (within 15 % of the
// nominal angles).
class SeriesValidation
{
public:
    // bundle: the series' binary resource bundle. database: the
    // remote-driver database, opened for the readers as the application
    // opens it; may be empty.
    static Trevalo::ReturnData Run(
        const SeriesSheet& sheet, const QString& bundle, const QString& database, QString& report);

    // Reads every rigging part from folder (the resources' ":/Resources" or
    // a folder the writer filled) back through the rigging descriptor and
    // prints its weight, pick-point holes and hole pitch. The part must read
    // without a finding, with the sheet's name, weight, size and holes and
    // with outline views.
    static Trevalo::ReturnData ValidateRigging(const SeriesSheet& sheet, const QString& folder, QString& report);

    // Full -6 dB beamwidth in degrees in the plane of the azimuth phi and
    // phi + 180 (0: horizontal, 90: vertical); 360 when the level never
    // falls 6 dB below the on-axis level.
    static double Beamwidth(const SourcePointDescriptor& source, double frequency, double phi);
    // Level on axis over the level straight behind, dB.
    static double FrontToBack(const SourcePointDescriptor& source, double frequency);
    // The same for the directivity set of that key.
    static double FrontToBack(const SourcePointDescriptor& source, double frequency, const QString& key);
    // Every further directivity set of the cabinets' source points (beside
    // "default", selected by a switch): it loads, its on-axis level is 0 dB
    // and, for subwoofers, its front-to-back ratio is its model's. Called
    // with the bundle registered.
    static Trevalo::ReturnData ValidateKeyedBalloons(const SeriesSheet& sheet, QString& report);

    static constexpr double BeamwidthTolerance = 0.15;
    static constexpr double SensitivityTolerance = 0.5; // dB
};
