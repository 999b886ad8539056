#pragma once

#include "Common/Controller/Common.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The project side of the fuzz targets and of their seed generator: one
// project as the program saves it, and the reading of project files the
// way the application reads them.
namespace FuzzProject
{

// Whether the seed project also holds groups of a few cabinets of the
// series plug-ins loaded (FuzzSupport::LoadSeriesPlugins): one group for
// every series and group kind, or, quicker to open, one group for every
// kind, of the first series with cabinets for it.
enum class Cabinets
{
    None,
    OfEverySeries,
    OfFirstSeries
};

// Saves a project with something in every part the file holds (information,
// source groups of every kind, a snapshot with values, a venue) to path,
// replacing the file. The same project every time, so that SQL seeds made
// from one saved copy apply to another.
Trevalo::ReturnData SaveSeedProject(const QString& path, Cabinets cabinets = Cabinets::None);

// Writes the venue of the seed project as a venue file.
int WriteSeedVenueFile(const QString& path);

// The seed project as an older XML project: the venue file (whose root,
// project and venue elements are those of an XML project) with the source
// groups' own XML documents added; empty when a writer fails.
QByteArray SeedXmlProject(Cabinets cabinets = Cabinets::None);

// The seed project's first group of that kind as the file a user exports
// (a main array with its partner, a point-source group, a SUB array); empty
// when the export fails.
QByteArray SeedGroupFile(Trevalo::SourceGroupType type);

// With the series plug-ins loaded: for every series with cabinets for that
// group kind, its name and the file of a group of a few of them (empty when
// the export fails).
QList<QPair<QString, QByteArray>> SeedGroupFilesWithCabinets(Trevalo::SourceGroupType type);

// Opens the project file at path in a fresh project; when it opens, saves
// it to a file of its own, which carries everything it kept over.
void OpenAndSave(const QString& path);

} // namespace FuzzProject
