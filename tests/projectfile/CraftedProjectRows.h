#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace TestSupport
{

// Rows of a saved project changed by SQL into forms the reader never
// reaches, or could read but no save could write back. The statements fit
// any project this program saved that holds a pair of main arrays; "the
// array" is the first array of a pair in the list, "the partner" its
// second array. The tests open each form with its stated result; the
// project-file fuzz targets take them as seeds.
struct CraftedProjectRows
{
    const char* kind;
    QStringList statements;
};

inline QString CraftedFirstPairArray()
{
    return QStringLiteral("(SELECT SourceGroupId FROM SourceGroups WHERE Type = 1 AND NextSourceGroupId > 0 ORDER BY "
                          "OrderIndex LIMIT 1)");
}

inline QString CraftedLastPairArray()
{
    return QStringLiteral("(SELECT SourceGroupId FROM SourceGroups WHERE Type = 1 AND NextSourceGroupId > 0 ORDER BY "
                          "OrderIndex DESC LIMIT 1)");
}

inline QString CraftedFirstPairPartner()
{
    return QStringLiteral("(SELECT NextSourceGroupId FROM SourceGroups WHERE SourceGroupId = %1)")
        .arg(CraftedFirstPairArray());
}

// Kinds:
//   cabinets-without-position      10 000 cabinet rows of the array with
//                                  order index 2, which open no position
//   slot-numbers-beyond-the-slots  the array's slots 9 and 10 stored as
//                                  slots 19 and 20
//   every-slot-numbered-one        every slot row numbered 1, and every
//                                  selected slot 2147483647
//   partner-slot-numbered-twice    the partner's slot 2 stored as a second
//                                  slot 1
//   selected-slot-beyond-the-slots the pair on Beamcraft with the selected
//                                  slot 2147483647
//   every-group-naming-the-first   every group a main array naming the
//                                  first group as its partner
//   partner-without-its-flag       the partner's row not marked as the
//                                  second array of a pair
//   partner-no-array-names         the array naming no partner, its
//                                  partner's row still marked as one
//   partner-of-no-row              the array naming a partner id that no
//                                  row holds
//   slot-row-missing-read-first    the last pair's slot 5 without a row,
//                                  the pair moved to the front of the list
inline QList<CraftedProjectRows> CraftedProjectRowForms()
{
    const QString array = CraftedFirstPairArray();
    const QString partner = CraftedFirstPairPartner();
    const QString last = CraftedLastPairArray();
    return {
        {"cabinets-without-position",
            {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) INSERT "
                            "INTO Cabinets (SourceGroupId, PositionIndex, OrderIndex, SpeakerId) SELECT %1, 1, 2, 0 "
                            "FROM n")
                    .arg(array)}},
        {"slot-numbers-beyond-the-slots",
            {QStringLiteral("UPDATE BeamcraftSlots SET Slot = Slot + 10 WHERE SourceGroupId = %1 AND Slot > 8")
                    .arg(array)}},
        {"every-slot-numbered-one",
            {QStringLiteral("UPDATE BeamcraftSlots SET Slot = 1"),
                QStringLiteral("UPDATE SourceGroupsAdditionalData SET SelectedBeamcraftSlotNumber = 2147483647")}},
        {"partner-slot-numbered-twice",
            {QStringLiteral("UPDATE BeamcraftSlots SET Slot = 1 WHERE Slot = 2 AND SourceGroupId = %1").arg(partner)}},
        {"selected-slot-beyond-the-slots",
            {QStringLiteral("UPDATE SourceGroups SET BeamcraftEnable = 1 WHERE SourceGroupId IN (%1, %2)")
                    .arg(array, partner),
                QStringLiteral("UPDATE SourceGroupsAdditionalData SET SelectedBeamcraftSlotNumber = 2147483647 WHERE "
                               "SourceGroupId IN (%1, %2)")
                    .arg(array, partner)}},
        {"every-group-naming-the-first",
            {QStringLiteral("UPDATE SourceGroups SET Type = 1, NextSourceGroupId = (SELECT SourceGroupId FROM "
                            "SourceGroups ORDER BY OrderIndex LIMIT 1)")}},
        {"partner-without-its-flag",
            {QStringLiteral("UPDATE SourceGroupsAdditionalData SET HasPrevious = 0 WHERE SourceGroupId = %1")
                    .arg(partner)}},
        {"partner-no-array-names",
            {QStringLiteral("UPDATE SourceGroups SET NextSourceGroupId = 0 WHERE SourceGroupId = %1").arg(array)}},
        {"partner-of-no-row",
            {QStringLiteral("UPDATE SourceGroups SET NextSourceGroupId = 999999 WHERE SourceGroupId = %1").arg(array)}},
        // The pair read first makes its slots before the ids of the slots
        // of the pairs after it are known.
        {"slot-row-missing-read-first",
            {QStringLiteral("DELETE FROM BeamcraftSlots WHERE Slot = 5 AND SourceGroupId = %1").arg(last),
                QStringLiteral("UPDATE SourceGroups SET OrderIndex = CASE WHEN SourceGroupId = %1 THEN 0 ELSE "
                               "OrderIndex + 1 END WHERE OrderIndex >= 0")
                    .arg(last)}},
    };
}

} // namespace TestSupport
