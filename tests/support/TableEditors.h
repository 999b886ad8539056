#pragma once

#include "Utility/UI/TableView.h"

#include <QWidget>

namespace TestSupport
{
// Whether every shown table inside root has opened the editors it leaves to
// the turn after its first paint: a picture or a count of its widgets taken
// before shows the table without them.
inline bool ShownTablesHaveTheirEditors(const QWidget* root)
{
    for (const TableView* table : root->findChildren<TableView*>())
    {
        if (table->IsOpeningEditorsLater())
            return false;
    }
    return true;
}
} // namespace TestSupport
