#pragma once

// The kinds of file the program opens and writes. ProjectFileKinds tells
// them apart by their suffix and names each one's suffix and form; an open
// tells a file's kind once and hands it on with the path.
enum class ProjectFileKind
{
    // Another suffix, or none.
    Unknown,
    // The SQLite project this version writes.
    Project,
    // The SQLite project of older versions; a save writes a Project beside it.
    OlderProject,
    // The XML project of older versions; a save writes a Project beside it.
    XmlProject,
    // The XML venue: opened as a project without groups, exported and
    // imported by the Venue page.
    Venue,
    // The viewer's copy of a project, written only.
    Viewer,
    // A source group on its own, exported and imported.
    MainArrayFile,
    PointSourceGroupFile,
    SubArrayFile,
};
