#pragma once

#include <QString>

#include <functional>

class QFileDevice;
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

// Writes through the writer into the file opened for writing, as Write
// does, and checks that every byte reached it: a QSaveFile is committed
// then, or given up (its target unchanged) when a write failed. Empty on
// success, else the system's reason.
QString WriteAll(QFileDevice& file, const std::function<void(QTextStream&)>& writer);

// Writes the file at path through the writer, as WriteAll does. Empty on
// success, else the message for the user: which file could not be created
// or written, and the system's reason.
QString Save(const QString& path, const std::function<void(QTextStream&)>& writer);

// The messages Save gives, for callers that open the file themselves.
QString CreateFailure(const QString& path, const QString& reason);
QString WriteFailure(const QString& path, const QString& reason);

} // namespace AtomicTextFile
