#pragma once

#include "Common/Controller/Common.h"

#include <QSqlDatabase>
#include <QString>

// The most rows each table of the project file may hold for this program
// to read it: well above what the program writes for the largest project it
// holds, far below what would keep the window for minutes or take the
// memory (a table of a million device rows). A file past one bound is
// refused before any of its rows is read, with the table named.
namespace ProjectTableBounds
{

// The bound of a table of the schema (DatabaseDefinitions); 0 for a name
// outside it, which no reader reads.
qint64 MaximumRows(const QString& table);

// Counts the rows of every table of the schema that the open database
// holds, each up to one past its bound, and refuses the first past it:
// ReturnTooLarge naming the file and the table. A failed count is an
// error as well (logged).
Trevalo::ReturnData CheckRows(const QSqlDatabase& database, const QString& fileName);

} // namespace ProjectTableBounds
