#pragma once

#include <QStringList>

// The schema of every project file this program writes (the project file
// and the viewer file): 33 tables and 7 triggers, always all of them,
// created in a new, empty database in this order.
namespace DatabaseDefinitions
{

// The 33 CREATE TABLE statements.
const QStringList& createTableSqls();
// The 7 CREATE TRIGGER statements.
const QStringList& createTriggerSqls();
// The table names in creation order.
const QStringList& tableNames();
// True for a table of the schema (exact, case-sensitive): the check for a
// table name taken from a file or a list before it is used in a statement.
bool IsSchemaTableName(const QString& name);

constexpr int TableCount = 33;
constexpr int TriggerCount = 7;

} // namespace DatabaseDefinitions
