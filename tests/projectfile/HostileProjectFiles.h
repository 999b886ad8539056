#pragma once

#include <QMap>
#include <QString>

namespace TestSupport
{

// The source groups of the project every crafted file starts from.
constexpr const char* HostileBaseName = "Received show";
constexpr const char* HostileGroupNames[] = {"Left", "Right"};

// Project files as someone else could send them: a project this program
// saved (two point-source groups, a system-setting snapshot of the other
// program with two values, one table of the other program with a version
// row), each changed through SQLite's C interface in one hostile way. The
// files are written into folder (which must exist), one per kind, named
// "<kind>.kvpr"; the result maps each kind to its file, empty after a
// failure (logged). Kinds:
//   plain                        the base project, unchanged
//   trigger-on-snapshot-values   AFTER INSERT ON SnapshotValues deleting
//                                the source groups and setting a password
//   trigger-on-table-versions    the same AFTER INSERT ON TableVersions
//   aborting-trigger             BEFORE INSERT ON SnapshotValues with
//                                RAISE(ABORT, ...)
//   unique-index-on-group-names  a unique index on SourceGroups(Name)
//   index-calling-printf         an index whose expression builds strings
//   index-not-matching-pages     an index whose stored statement (on
//                                plain columns) differs from what its
//                                pages hold
//   index-building-large-values  the same, with a statement that builds
//                                values of 50 MB for every row
//   check-calling-instr          a table of the other program whose CHECK
//                                calls instr over values of 100 KB
//   generated-column             one with a generated column NOT NULL
//   partial-index                an index with a WHERE clause
//   statement-past-the-bound     a table of the other program whose
//                                statement is 70 000 characters long
//   view-of-the-other-program    a view of the other program's table
//   check-in-own-table           AudioSnippets with a CHECK constraint
//   generated-column-in-own-table  AudioSnippets with a generated column
//   project-information-without-rowid  ProjectInformation WITHOUT ROWID
//   trigger-on-own-table         a trigger of the other program on
//                                VenueObjectsCircular
//   recursive-view-as-sourcegroups  an endless view in place of SourceGroups
//   view-as-sourcegroups         a harmless view in place of SourceGroups
//   long-venue-comment           the venue's comment 1 MB on one line
//   long-rigging-comment         the rigging plot's comment the same
//   long-project-comment         the project's comment 1 MB (its name and
//                                author sign its password)
//   long-group-name              the name of the group "Left" 100 000
//                                characters
//   long-snapshot-texts          every snapshot's comment 1 MB
//   blob-setting                 the AirAbsorption setting a blob of 1 MB
//
// Usable without Qt Test (the project-file fuzz target takes the files as
// seeds): the executable hostile_project_files <folder> writes them.
QMap<QString, QString> WriteHostileProjectFiles(const QString& folder);

} // namespace TestSupport
