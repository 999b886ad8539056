/*
 * Decision and text functions that turn load percentages, pick point data, grab link positions and
 * SUB array lengths into what the Sources page and the printouts show. They keep no state between
 * calls, so they may be called in any order. IsLoadComputable is the test that the header style
 * and the verdict share. The pick point rule has three layers: plain values, the controllers that
 * supply them, and the final offer.
 */
#include "SourceGroups/UI/SourcesViewRules.h"

#include "Mechanics/Controller/RiggingHardware.h"
#include "SourceGroups/Controller/MainArrayController.h"

#include <QCoreApplication>

#include <cmath>

namespace SourcesViewRules
{
QString LoadHeaderStyle(double n, double b, bool hasCabinets)
{
    if (!hasCabinets)
        return QStringLiteral("frameKelvonLoadHeaderDefault");
    // Tested before computability, so n = 120 with b = -1 is still red; n = 90 with b = 105 is
    // orange, and exactly 100 in both is green.
    if (n > 100.0)
        return QStringLiteral("frameKelvonLoadHeaderRed");
    if (b > 100.0 || !IsLoadComputable(n, b))
        return QStringLiteral("frameKelvonLoadHeaderOrange");
    return QStringLiteral("frameKelvonLoadHeaderGreen");
}

QString LoadVerdict(double n, double b)
{
    if (n > 100.0)
        return QCoreApplication::translate("SourcesView", "Load not OK");
    if (!IsLoadComputable(n, b))
        return QCoreApplication::translate("SourcesView", "Load not computable");
    return QCoreApplication::translate("SourcesView", "Load OK");
}

QString LoadPercentageText(double n)
{
    if (n < 0.0)
        return QString();
    return QCoreApplication::translate("SourcesView", "%1% of load limit").arg(RoundedPercentage(n));
}

bool IsLoadComputable(double n, double b)
{
    // NaN fails both comparisons and so counts as not computable.
    return n >= 0.0 && b >= 0.0;
}

int RoundedPercentage(double percentage)
{
    // Sends 99.5 to 100 and -2.5 to -2, where std::round would give -3.
    return int(std::floor(percentage + 0.5));
}

bool IsSinglePickpointAdmissible(double maxLoadSinglePickpoint, double weight, const QString& frameName,
    const QString& seriesName, Trevalo::Mounting mounting)
{
    constexpr double jasperFrameLimitKg = 860.0;
    // This case returns early, so the series limit plays no part in it: 859 kg passes, 860 kg does
    // not.
    if (seriesName == QLatin1String("Garnet") && mounting == Trevalo::MountingFlown
        && frameName == QLatin1String("JasperFlyingFrame"))
        return weight < jasperFrameLimitKg;
    return maxLoadSinglePickpoint > weight || frameName.startsWith(QLatin1String("OnyxFlying"));
}

bool IsSinglePickpointAdmissible(const MainArrayController& mainArray, const RiggingHardware& frame)
{
    return IsSinglePickpointAdmissible(mainArray.GetMaxLoadSinglePickpoint(), mainArray.GetWeight(), frame.GetName(),
        mainArray.GetLoudspeakerSeriesName(), mainArray.GetMounting());
}

bool IsSinglePickpointOffered(const MainArrayController& mainArray, const RiggingHardware& frame)
{
    return frame.IsSinglePickpointValid() && IsSinglePickpointAdmissible(mainArray, frame)
        && !mainArray.IsCompressionModeEnabled();
}

GrabLinkBox GrabLinkBoxOf(double g)
{
    // g = 2.5 leaves 0.5, the Mid box, and GrabLinkBoxNumber makes it box 3.
    const double within = g - std::floor(g);
    if (within < 0.33)
        return GrabLinkBox::Top;
    if (within < 0.66)
        return GrabLinkBox::Mid;
    return GrabLinkBox::Bottom;
}

int GrabLinkBoxNumber(double g)
{
    return int(std::floor(g)) + 1;
}

QList<double> PointSourceFrequencies(Trevalo::LoudspeakerTypeFlags type)
{
    QList<double> frequencies{32, 40, 50, 63, 80, 100, 125, 163, 200, 250};
    // An equality, not a flag test: a type that combines the sub flag with another one gets the
    // high set too.
    if (type != Trevalo::LoudspeakerTypeFlags(Trevalo::LoudspeakerSub))
        frequencies << 315 << 400 << 500 << 630 << 800 << 1000 << 1250 << 1630 << 2000 << 2500 << 3150 << 4000 << 5000
                    << 6300 << 8000 << 10000 << 12500 << 16000 << 20000;
    return frequencies;
}

bool MaximumPatternFrequency(double length, int positions, double speedOfSound, double* frequency)
{
    // A single position passes and yields 0. With L = 6 m, N = 4 and c = 340 m/s the result is 0.6
    // * 340 * 3 / 6 = 102 Hz; on false *frequency is left untouched.
    if (length <= 0.0 || positions <= 0)
        return false;
    *frequency = 0.6 * speedOfSound * (positions - 1) / length;
    return true;
}

bool SourceSpacing(double length, int positions, double* spacing)
{
    // Keeps the divisor from being zero; 6 m and 4 positions give a spacing of 2 m.
    if (positions < 2)
        return false;
    *spacing = length / (positions - 1);
    return true;
}

QString ShortCabinetName(const QString& name)
{
    const QString withoutCount = name.startsWith(QLatin1String("3x")) ? name.mid(2) : name;
    return withoutCount.left(5);
}
} // namespace SourcesViewRules
