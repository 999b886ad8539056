#pragma once

#include <QString>

namespace kelvon
{
namespace FileHandling
{

// Why a file whose contents the program runs or shows (a plug-in library,
// the help collection) must not be taken: the file, or the folder it lies
// in, belongs to a user other than the one running the program and root,
// or a user other than its owner may write it (writable by its group or by
// all). A link is followed to the file it names, and the folders of both
// are asked. Empty when nothing speaks against it. Changes nothing.
QString ForeignWriterReason(const QString& path);

// The same for a folder alone: its own owner and mode.
QString ForeignFolderReason(const QString& folder);

} // namespace FileHandling
} // namespace kelvon
