/*
 * Provides the starting tables and group setters from which a series plug-in builds its own table.
 * A preset returns a fresh table by value, so what the series assigns afterwards overrides it. The
 * setters write members that belong together in one call.
 */
#include "SeriesFrame/src/Controller/SeriesTable.h"

SeriesTable SeriesTable::LineArray()
{
    SeriesTable table;
    table.splaylinks = 1;
    table.frontlinks = 2;
    table.needsFrameBetweenSubsAndTops = true;
    table.canAssembleMainArrays = true;
    table.supportsLoadLimitCalculation = true;
    table.supportsCablefit = true;
    table.supportsBeamcraft = true;
    table.minLoudspeakerCountForEnablingQH = 4;
    table.splayAngleRange = Trevalo::SplayAngleRange1;
    return table;
}

void SeriesTable::SetRiggingLimits(
    double adapterPins, double splaylink, double frontlink, double frame, double singlePickpoint, double bendingGrill)
{
    breakingLoadAdapterPins = adapterPins;
    breakingLoadSplaylink = splaylink;
    breakingLoadFrontlink = frontlink;
    maxLoadFrame = frame;
    maxLoadSinglePickpoint = singlePickpoint;
    maxLoadBendingGrill = bendingGrill;
}

void SeriesTable::SetEaseExport(int version, const QSet<int>& types)
{
    easeFormatVersion = version;
    easeTypes = types;
    // With types empty, each type in this range is paired with version; otherwise only those
    // listed are. Pairs are added to easeExports while easeTypes and easeFormatVersion are
    // replaced, so a second call with another version keeps the earlier pairs supported.
    for (int type = Trevalo::SourceGroupUndefined; type <= Trevalo::SourceGroupUnusedChannels; ++type)
    {
        if (types.isEmpty() || types.contains(type))
            easeExports.insert(qMakePair(type, version));
    }
}

SeriesTable SeriesTable::PointSourceFamily()
{
    SeriesTable table;
    table.supportsMirrorMode = true;
    table.asymmetricTops = true;
    table.liftingLimitWording = true;
    table.pointSourceEaseWriter = true;
    table.gll.pointSourceSwitchOff = QStringLiteral("STD");
    return table;
}

void SeriesTable::SetPriorities(int priority)
{
    priorityMainArray = priority;
    priorityPointSource = priority;
    prioritySubArray = priority;
    priorityOther = priority;
}
