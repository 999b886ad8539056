#include "Utility/Controller/AtomicTextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QTextStream>

namespace AtomicTextFile
{
namespace
{
void Prepare(QTextStream& stream)
{
    stream.setCodec("UTF-8");
    stream.setLocale(QLocale::c());
}

// What the stream holds goes to the file and from the file's buffer to
// the system: a full disk shows only there.
bool Flushed(QTextStream& stream, QFileDevice& file)
{
    stream.flush();
    return stream.status() == QTextStream::Ok && file.flush() && file.error() == QFileDevice::NoError;
}
} // namespace

int Write(const QString& path, const std::function<int(QTextStream&)>& writer, int failureCode)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
    {
        qWarning("Cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return failureCode;
    }
    QTextStream stream(&file);
    Prepare(stream);

    const int result = writer(stream);
    if (result < 0)
    {
        stream.flush();
        file.cancelWriting();
        file.commit();
        return result;
    }
    if (!Flushed(stream, file) || !file.commit())
    {
        qWarning("Writing %s failed: %s", qPrintable(path), qPrintable(file.errorString()));
        return failureCode;
    }
    return result;
}

QString WriteAll(QFileDevice& file, const std::function<void(QTextStream&)>& writer)
{
    QTextStream stream(&file);
    Prepare(stream);
    writer(stream);
    const bool written = Flushed(stream, file);
    // A write the system takes in part (a disk that fills up) leaves the
    // device without a reason of its own.
    const QString reason = file.errorString() == QFile().errorString()
        ? QCoreApplication::translate("AtomicTextFile", "Only part of the text could be written.")
        : file.errorString();
    auto* saved = qobject_cast<QSaveFile*>(&file);
    if (!written)
    {
        if (saved)
        {
            saved->cancelWriting();
            (void)saved->commit(); // refused as asked: it removes the temporary file
        }
        return reason;
    }
    if (saved && !saved->commit())
        return saved->errorString();
    return QString();
}

QString Save(const QString& path, const std::function<void(QTextStream&)>& writer)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return CreateFailure(path, file.errorString());
    const QString reason = WriteAll(file, writer);
    return reason.isEmpty() ? QString() : WriteFailure(path, reason);
}

QString CreateFailure(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("AtomicTextFile", "Failed to create the file '%1':\n%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString WriteFailure(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("AtomicTextFile", "Failed to write the file '%1':\n%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace AtomicTextFile
