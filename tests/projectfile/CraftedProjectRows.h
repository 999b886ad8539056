#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace TestSupport
{

// Rows of a saved project changed by SQL into forms the reader never
// reaches. The statements fit any project this program saved that holds a
// pair of main arrays; "the array" is the first array of a pair in the
// list. The tests open each form with its stated result.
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

// Kinds:
//   cabinets-without-position      10 000 cabinet rows of the array with
//                                  order index 2, which open no position
//   slot-numbers-beyond-the-slots  the array's slots 9 and 10 stored as
//                                  slots 19 and 20
inline QList<CraftedProjectRows> CraftedProjectRowForms()
{
    const QString array = CraftedFirstPairArray();
    return {
        {"cabinets-without-position",
            {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) INSERT "
                            "INTO Cabinets (SourceGroupId, PositionIndex, OrderIndex, SpeakerId) SELECT %1, 1, 2, 0 "
                            "FROM n")
                    .arg(array)}},
        {"slot-numbers-beyond-the-slots",
            {QStringLiteral("UPDATE BeamcraftSlots SET Slot = Slot + 10 WHERE SourceGroupId = %1 AND Slot > 8")
                    .arg(array)}},
    };
}

} // namespace TestSupport
