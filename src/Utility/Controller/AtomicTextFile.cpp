#include "Utility/Controller/AtomicTextFile.h"

#include <QLocale>
#include <QSaveFile>
#include <QTextStream>

namespace AtomicTextFile
{

int Write(const QString& path, const std::function<int(QTextStream&)>& writer, int failureCode)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
    {
        qWarning("Cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return failureCode;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream.setLocale(QLocale::c());

    const int result = writer(stream);
    stream.flush();
    if (result < 0)
    {
        file.cancelWriting();
        file.commit();
        return result;
    }
    if (stream.status() != QTextStream::Ok || !file.commit())
    {
        qWarning("Writing %s failed: %s", qPrintable(path), qPrintable(file.errorString()));
        return failureCode;
    }
    return result;
}

} // namespace AtomicTextFile
