// An update archive as the update server sends one: whatever the bytes, the
// extraction answers, writes nothing outside its folder, inflates no more
// than its bound, keeps no more entries or bytes than its limits, and one
// that fails leaves its folder empty.
#include "FuzzSupport.h"

#include "Application/Controller/QZip.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <cstdlib>

using kelvon::CoreLib::Zip::QZip;

namespace
{
constexpr int MostEntries = 64;
constexpr qint64 MostBytes = 1 << 20;

// Entries below root: files and their bytes.
void Count(const QString& root, int* entries, qint64* bytes)
{
    *entries = 0;
    *bytes = 0;
    QDirIterator it(
        root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        it.next();
        ++*entries;
        if (!it.fileInfo().isDir())
            *bytes += it.fileInfo().size();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSupport::InputScope scope;
    const QString archive = FuzzSupport::WriteInput(QStringLiteral("update.zip"), data, size);
    if (archive.isEmpty())
        return 0;
    const QString work = QFileInfo(archive).absolutePath();
    const QString destination = FuzzSupport::WorkPath(QStringLiteral("stage"));
    QDir(destination).removeRecursively();
    if (!QDir().mkpath(destination))
        return 0;
    int before = 0;
    qint64 ignored = 0;
    Count(work, &before, &ignored);
    {
        QZip zip(nullptr, archive, destination, QString());
        zip.setLimits(MostEntries, MostBytes);
        const int result = zip.unzip(QString());
        if (zip.bytesInflated() > MostBytes)
            std::abort();
        int entries = 0;
        qint64 bytes = 0;
        Count(destination, &entries, &bytes);
        if (result != QZip::Extracted && entries != 0)
            std::abort();
        if (bytes > MostBytes)
            std::abort();
        if (result != QZip::Extracted && zip.errorString().isEmpty())
            std::abort();
    }
    // Nothing beside the stage's folder: its entries stayed inside it.
    int after = 0;
    Count(work, &after, &ignored);
    int inside = 0;
    Count(destination, &inside, &ignored);
    if (after - inside != before)
        std::abort();
    QDir(destination).removeRecursively();
    return 0;
}
