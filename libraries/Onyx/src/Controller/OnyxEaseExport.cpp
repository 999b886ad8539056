/*
 * Turns an Onyx column into the structure that GllWriter writes for EASE, and supplies the type
 * suffix for a single cabinet. ExportToEase collects the cabinets, fills in the system and frame
 * codes, then builds one element per cabinet from its switches, its level and its neighbours. Both
 * entry points use the same helpers for the mirror side and the subwoofer letters, so their codes
 * agree. Nothing is kept between calls.
 */
#include "Onyx/src/Controller/OnyxPlugin.h"

#include "Common/Controller/Loudspeaker_Interface.h"
#include "Mechanics/Data/MainArray_Interface.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "OnyxSeriesData.h"
#include "SeriesFrame/src/Controller/GllWriter.h"

#include <QSharedPointer>
#include <QTextStream>

#include <cmath>

namespace
{

// dB: the element gain EASE expects is the level less this.
constexpr double kGainOffset = 6.0;

// Null counts as no top, so the result of a failed cast may be passed in.
bool IsTop(const Loudspeaker_Interface* cabinet)
{
    return cabinet && cabinet->GetLoudspeakerType().testFlag(Trevalo::LoudspeakerTop);
}

QString Letter(bool top)
{
    return top ? QStringLiteral("T") : QStringLiteral("S");
}

QString Side(bool mirrored)
{
    return mirrored ? QStringLiteral("HFR") : QStringLiteral("HFL");
}

// Subwoofer letters: whether a top is beside it, the upper neighbour first
// in a flown column and the lower neighbour first in a standing one.
QString SubLetters(bool flown, bool nextIsTop, bool previousIsTop)
{
    return flown ? Letter(previousIsTop) + Letter(nextIsTop) : Letter(nextIsTop) + Letter(previousIsTop);
}

// Builds the codes of one cabinet. A top with part number 123, setup id 0, switches 0, 80 and -2
// and side HFL gets box type 123-B-BB-LINE-HFL, input 123-LINE_STD_HFC80_CPL and filter
// 123-LINE_STD_HFC80_CPL-2. The hyphen before the last figure belongs to the pattern, hence the
// absolute value. A cabinet that is no top reads switch 1 only and ignores the side.
GllWriter::Element ElementOf(
    const Loudspeaker_Interface& cabinet, bool flown, bool nextIsTop, bool previousIsTop, const QString& side)
{
    GllWriter::Element element;
    const QString partNumber = cabinet.GetPartNumber();
    const int switch1 = cabinet.GetSwitch(1);
    if (IsTop(&cabinet))
    {
        const QString kind = cabinet.GetLoudspeakerSetupId() != 0 ? QStringLiteral("ARC") : QStringLiteral("LINE");
        const QString cut = switch1 != 0 ? QStringLiteral("CUT") : QStringLiteral("STD");
        const int hfc = cabinet.GetSwitch(2);
        element.boxType = QStringLiteral("%1-B-BB-%2-%3").arg(partNumber, kind, side);
        // The three strings fill %1 to %3 in one call; the number then takes the lowest marker
        // left, so the order of the arg calls matters.
        element.inputConfig = QStringLiteral("%1-%2_%3_HFC%4_CPL").arg(partNumber, kind, cut).arg(hfc);
        element.internalFilter = QStringLiteral("%1-%2_%3_HFC%4_CPL-%5")
                                     .arg(partNumber, kind, cut)
                                     .arg(hfc)
                                     .arg(std::abs(cabinet.GetSwitch(3)));
    }
    else
    {
        const QString kind = QStringLiteral("SUB");
        element.boxType =
            QStringLiteral("%1-B-%2-%3").arg(partNumber, SubLetters(flown, nextIsTop, previousIsTop), kind);
        element.inputConfig =
            QStringLiteral("%1-%2-%3")
                .arg(partNumber, kind, switch1 != 0 ? QStringLiteral("100Hz") : QStringLiteral("STD"));
        element.internalFilter = element.inputConfig;
    }
    // A level of 0 dB is written as -6.
    element.gain = cabinet.GetLevel() - kGainOffset;
    return element;
}

} // namespace

int OnyxPlugin::ExportToEase(QObject* object, QTextStream& out)
{
    auto* array = qobject_cast<MainArray_Interface*>(object);
    // Null or an object of another class ends here, before anything reaches the stream.
    if (!array)
        return GllWriter::NoCabinet;
    const bool flown = array->IsFlown();
    const bool mirrored = array->GetMirror();
    const QList<QSharedPointer<QObject>> rigging = array->GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
    // Keeps the array's order and leaves out objects that are no loudspeakers, so the neighbour
    // indices below count cabinets only. The pointers own nothing.
    QList<Loudspeaker_Interface*> cabinets;
    for (const QSharedPointer<QObject>& cabinet : array->GetLoudspeakerObjects())
    {
        if (auto* loudspeaker = qobject_cast<Loudspeaker_Interface*>(cabinet.data()))
            cabinets.append(loudspeaker);
    }

    GllWriter::Column column;
    column.systemName = QStringLiteral("Onyx-B/Onyx-C Line array");
    column.systemCode = QLatin1String(OnyxSeriesData::PartNumberOnyxLineArraySystem);
    column.systemVersion = QStringLiteral("2.23");
    column.emptyLineBeforeFilters = true;
    // Without a rigging object in first place, angle and pinpoint keep the defaults of the column.
    if (!rigging.isEmpty())
    {
        if (auto* top = qobject_cast<RiggingObject_Interface*>(rigging.first().data()))
        {
            column.angle = top->GetVerticalAngle();
            const double hole = array->GetSinglePickpointHole();
            // Hole 4 becomes pinpoint 5. NaN or infinity gives 1 and must not reach the int
            // conversion, which is undefined for them.
            column.pinpoint = std::isfinite(hole) ? int(hole) + 1 : 1;
        }
    }
    const QString side = Side(mirrored);
    // The letter tells whether the first cabinet is a top; an empty column gets S. A flown,
    // unmirrored column that starts with a top ends in -F-T-HFL.
    column.frame = QStringLiteral("%1-%2-%3-%4")
                       .arg(QLatin1String(OnyxSeriesData::PartNumberOnyxFlyingBarSystem),
                           flown ? QStringLiteral("F") : QStringLiteral("S"),
                           Letter(!cabinets.isEmpty() && IsTop(cabinets.first())), side);

    for (int i = 0; i < cabinets.size(); ++i)
    {
        const Loudspeaker_Interface& cabinet = *cabinets.at(i);
        // A missing neighbour at either end counts as a top, so a single subwoofer gets TT. A
        // subwoofer after a top and before another subwoofer gets TS when flown and ST when
        // standing.
        const bool nextIsTop = i + 1 >= cabinets.size() || IsTop(cabinets.at(i + 1));
        const bool previousIsTop = i == 0 || IsTop(cabinets.at(i - 1));
        GllWriter::Element element = ElementOf(cabinet, flown, nextIsTop, previousIsTop, side);
        // A standing column leans each cabinet by the splay of the one below.
        if (flown)
            element.connectingAngle = cabinet.GetSplayAngle(true);
        else
            element.connectingAngle = i == 0 ? 0.0 : cabinets.at(i - 1)->GetSplayAngle(true);
        column.elements.append(element);
    }
    return GllWriter::WriteColumn(column, out);
}

// The caller supplies the neighbours here, and the part number is not included. An unmirrored top
// gives B-BB-HFL. The top flag is tested first, so it wins if a cabinet carries both flags; one
// with neither flag gives an empty string.
QString OnyxPlugin::GetEaseLoudspeakerTypeTailpiece(
    QObject* loudspeaker, Trevalo::Mounting mounting, bool nextIsTop, bool previousIsTop, bool mirrored) const
{
    const auto* cabinet = qobject_cast<Loudspeaker_Interface*>(loudspeaker);
    if (!cabinet)
        return QString();
    const Trevalo::LoudspeakerTypeFlags type = cabinet->GetLoudspeakerType();
    if (type.testFlag(Trevalo::LoudspeakerTop))
        return QStringLiteral("B-BB-%1").arg(Side(mirrored));
    if (!type.testFlag(Trevalo::LoudspeakerSub))
        return QString();
    // Any mounting other than these two takes the letter order of a standing column.
    const bool flown = mounting == Trevalo::MountingFlown || mounting == Trevalo::MountingFlownHorizontal;
    return QStringLiteral("B-") + SubLetters(flown, nextIsTop, previousIsTop);
}
