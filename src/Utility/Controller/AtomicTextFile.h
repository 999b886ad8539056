#pragma once

#include <QString>

#include <functional>

class QTextStream;

// Writes a text file so that its target is replaced only by a complete
// file: the text goes into a temporary file beside the target (QSaveFile),
// which takes the target's place only when the writer succeeded and all of
// it reached the disk. Otherwise the target stays as it was and the
// temporary file is removed.
namespace AtomicTextFile
{

// The writer gets a UTF-8 stream in the C locale (numbers in the %g
// notation with "." as decimal point); a negative result from it means
// failure. Returns the writer's result, or failureCode when the file
// cannot be created or not be written completely.
int Write(const QString& path, const std::function<int(QTextStream&)>& writer, int failureCode);

} // namespace AtomicTextFile
