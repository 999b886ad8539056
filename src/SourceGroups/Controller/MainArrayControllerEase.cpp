/*
 * Writes one array as an EASE GLL configuration text: a header, the system, the frame, and then
 * one entry per cabinet. The header lines come from the series, the flying frame and the mounting,
 * after which the cabinets append themselves to the same stream in list order. The series name,
 * compared once at the start, decides how a box is named and which kind of splay angle is handed
 * over.
 */
#include "SourceGroups/Controller/MainArrayController.h"

#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Controller/RiggingHardware.h"

#include <QTextStream>

namespace
{
bool CarriesTop(const Loudspeaker& cabinet)
{
    return cabinet.GetLoudspeakerType().testFlag(Trevalo::LoudspeakerTop);
}

bool CarriesSub(const Loudspeaker& cabinet)
{
    return cabinet.GetLoudspeakerType().testFlag(Trevalo::LoudspeakerSub);
}
} // namespace

// An empty array, a null first cabinet or a missing series fails before anything reaches the
// stream. A cabinet that fails later leaves the header and the earlier cabinets in it, so a
// negative result means the text is incomplete.
int MainArrayController::ExportToEaseV2(QTextStream& stream) const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    if (cabinets.isEmpty() || !cabinets.first() || !series)
        return Trevalo::ReturnFailed;

    const QString seriesName = series->GetName();
    // These series count splays mechanically and mark compression.
    const bool compressible = seriesName == QLatin1String("Basalt") || seriesName == QLatin1String("Cobalt");
    const bool loadBeamSeries = compressible || seriesName == QLatin1String("Granite");
    // Padded to three digits: an ID of 7 becomes "007".
    const QString number = QStringLiteral("%1").arg(series->GetID(), 3, 10, QLatin1Char('0'));
    const int type = static_cast<int>(Trevalo::SourceGroupMainArray);
    const int version = series->GetEaseFormatVersion(Trevalo::SourceGroupMainArray);

    const RiggingHardware* frame = m_riggingHardwareElements.flyingFrame.data();
    const RiggingHardware* adapter = m_riggingHardwareElements.flyingAdapter.data();
    QString partNumber;
    QString loadBeam;
    double angle = 0.0;
    int pickpoint = 0;
    if (frame)
    {
        partNumber = frame->GetPartNumber();
        angle = frame->GetVerticalAngle();
        pickpoint = adapter ? static_cast<int>(adapter->GetSinglePickpointHole()) : 0;
        // The suffix stays empty for stacked arrays, other series and any other beam position.
        if (loadBeamSeries && IsFlownVertically())
        {
            if (frame->GetLoadBeamPosition() == QLatin1String("standard"))
                loadBeam = QStringLiteral("-LBRear");
            else if (frame->GetLoadBeamPosition() == QLatin1String("front"))
                loadBeam = QStringLiteral("-LBFront");
        }
    }
    const bool flown = IsFlown();
    const QString indent = QStringLiteral("    ");
    stream << "\"GLC\"\n"
           << "\"Format\", \"GLL Configuration\"\n"
           << "\"FormatVersion\", \"1.0\"\n"
           << "\n"
           << "\"Configuration\"\n";
    // The two-argument arg fills %1 and %2 in one pass, then the type takes %3 and the version
    // replaces both places of %4. With ID 7 and version 2 the key starts with "007-" and ends in
    // "-2", and the number reads 2.00.
    stream << indent
           << QStringLiteral("\"Used System\", \"%1 Line array\", \"%2-%3-%4\", \"LA\", %4.00, \"Kelvon\"\n")
                  .arg(seriesName, number)
                  .arg(type)
                  .arg(version);
    stream << indent
           << QStringLiteral("\"Frame\", \"%1-%2-%3%4\"\n")
                  .arg(partNumber, flown ? QStringLiteral("F") : QStringLiteral("S"),
                      CarriesTop(*cabinets.first()) ? QStringLiteral("T") : QStringLiteral("S"), loadBeam);
    stream << indent << "\"Pinpoint Used\", \"No\"\n";
    // Holes count from 0 here and from 1 in the export, so an array without a flying adapter
    // exports 1.
    stream << indent << QStringLiteral("\"Pinpoint\", %1\n").arg(pickpoint + 1);
    stream << indent << QStringLiteral("\"Angle\", %1\n").arg(angle, 0, 'f', 2);
    stream << indent << QStringLiteral("\"Elements\", %1\n").arg(cabinets.size());

    int result = Trevalo::ReturnSuccess;
    for (int i = 0; i < cabinets.size(); ++i)
    {
        Loudspeaker& cabinet = *cabinets.at(i);
        const QString tail = cabinet.GetEaseLoudspeakerTypeTailpiece();
        QString boxType;
        if (compressible)
        {
            const bool compressed = flown && m_compressionModeEnabled && cabinet.IsCompressible();
            // The "-CF" ending depends on the mode and the last position, not on whether that
            // cabinet is itself compressible.
            const bool lastCompressed = flown && m_compressionModeEnabled && i == cabinets.size() - 1;
            boxType = QStringLiteral("%1-%2%3-%4-%5%6")
                          .arg(cabinet.GetPartNumber(), cabinet.GetName(),
                              compressed ? QStringLiteral("C") : QStringLiteral("T"),
                              cabinet.GetLoudspeakerSetupDisplayName(), tail,
                              lastCompressed ? QStringLiteral("-CF") : QString());
        }
        else
        {
            boxType =
                QStringLiteral("%1-%2-%3-%4")
                    .arg(cabinet.GetPartNumber(), cabinet.GetName(), cabinet.GetLoudspeakerSetupDisplayName(), tail);
        }
        double connecting = 0.0;
        if (flown)
        {
            // A flown cabinet passes its own splay.
            connecting = cabinet.GetSplayAngle(/*acoustic=*/!compressible);
        }
        else if (i == 0)
        {
            connecting = CarriesTop(cabinet) ? m_stackedRiggingHardwareSplay : 0.0;
        }
        else
        {
            // In a stack the angle belongs to the cabinet below in the list: with a frame splay of
            // 5 and tops splayed 3, 2 and 1, the cabinets get 5, 3 and 2. The first top above a
            // subwoofer starts again from the frame splay.
            const Loudspeaker& previous = *cabinets.at(i - 1);
            connecting = CarriesTop(cabinet) && CarriesSub(previous) ? m_stackedRiggingHardwareSplay
                                                                     : previous.GetSplayAngle(/*acoustic=*/true);
        }
        result = cabinet.ExportToEase(
            stream, boxType, Trevalo::SourceGroupMainArray, m_currentBeamcraftSlotIndex, connecting, GetName());
        if (result < 0)
            return result;
    }
    stream << "\n";
    return result;
}
