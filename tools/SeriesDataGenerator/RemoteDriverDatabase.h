#pragma once

#include "Common/Controller/Common.h"

#include <QList>
#include <QString>

class SeriesSheet;

// Writes the remote-driver database, a plain SQLite file, from all series
// sheets: the amplifier drivers (Guids) and the speaker ids whose filters
// each driver carries (GuidsSpeakersFilters), the speaker classes
// (Speakers), the settings objects with their value texts (GuidsAndObjects,
// Objects, TextsObjectValues) and the coupling filters (CplFilter).
//
// A driver GUID is eight hexadecimal digits: the maker byte 5A, the
// amplifier model's code byte, 00 and the driver version; the last two
// digits are the version that the amplifier queries compare.
class RemoteDriverDatabase
{
public:
    static Trevalo::ReturnData Write(const QString& path, const QList<SeriesSheet>& sheets);

    // Newest driver version of every amplifier model.
    static constexpr int NewestDriverVersion = 7;
    // Coupling positions: low 0 … 22 (-5.5 … +5.5 dB, as far up as down
    // from 0 dB at 11), mid 0 … 11 (+0.5 … -5 dB).
    static constexpr int LowPositionCount = 23;
    static constexpr int MidPositionCount = 12;
    // Corner frequencies of the low shelf and the mid bell of a coupling
    // filter, Hz.
    static constexpr double LowShelfFrequency = 120.0;
    static constexpr double MidBellFrequency = 700.0;
};
