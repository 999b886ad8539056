#pragma once

#include "Common/Controller/Common.h"

#include <QString>
#include <QStringList>

class MainArrayController;
class RiggingHardware;

// The decisions of the Sources page that the screen and the printouts
// share, so that paper never shows what the page refuses or the reverse.
namespace SourcesViewRules
{
// Style class of a load header from the normal (n) and the BGV-C1 (b)
// percentages of the load limit; 100 is within the limit, a negative one
// could not be computed. An overload is red whether or not the BGV-C1
// limit holds; a load not computable takes the warning colour, as the
// dock's lamp does; without cabinets the header is neutral.
QString LoadHeaderStyle(double n, double b, bool hasCabinets);
// The verdict beside it: "Load OK", "Load not OK" (an overload whatever
// the BGV-C1 figure), or "Load not computable" when either figure is
// negative, so that a load never reads as within a limit nobody computed.
QString LoadVerdict(double n, double b);
// "n% of load limit", empty for a load not computable.
QString LoadPercentageText(double n);
// The percentage rounded to the nearest integer, halves upwards.
int RoundedPercentage(double percentage);
bool IsLoadComputable(double n, double b);

// Whether the single pick point may be offered for an array of that
// weight hanging from that frame: the series' limit for one pick point,
// frames of the "OnyxFlying" family always, and for a flown "Garnet"
// array on a "JasperFlyingFrame" only below 860 kg.
bool IsSinglePickpointAdmissible(double maxLoadSinglePickpoint, double weight, const QString& frameName,
    const QString& seriesName, Trevalo::Mounting mounting);
bool IsSinglePickpointAdmissible(const MainArrayController& mainArray, const RiggingHardware& frame);
// Whether the page and the printouts offer the single pick point: a valid
// one that is admissible, and never in compression mode.
bool IsSinglePickpointOffered(const MainArrayController& mainArray, const RiggingHardware& frame);

// "Top", "Mid" or "Bottom" box of a grab link at cabinet position g (the
// integer part the cabinet index from 0, the fraction how far down it sits)
// and the box number counted from 1.
enum class GrabLinkBox
{
    Top,
    Mid,
    Bottom
};
GrabLinkBox GrabLinkBoxOf(double g);
int GrabLinkBoxNumber(double g);

// The point-source signal frequencies for a cabinet of that type: the low
// set, and the high set unless it is a pure subwoofer.
QList<double> PointSourceFrequencies(Trevalo::LoudspeakerTypeFlags type);

// A SUB array's largest frequency of pattern control and the spacing of its
// positions: 0.6 c (N - 1) / L and L / (N - 1); false where they do not
// apply (L <= 0 or N <= 0, N < 2).
bool MaximumPatternFrequency(double length, int positions, double speedOfSound, double* frequency);
bool SourceSpacing(double length, int positions, double* spacing);

// A cabinet name as the SUB table prints it: without a leading "3x", cut to
// five characters.
QString ShortCabinetName(const QString& name);
} // namespace SourcesViewRules
