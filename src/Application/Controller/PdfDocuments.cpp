/*
 * Checks where a document lies and what it holds before handing it to an opener. The two show
 * methods differ only in the folder they pass to ShowPdfInFolder, which tests existence, place,
 * type and opening in that order. The first test that fails ends the call, with a message naming
 * the path as the caller gave it.
 */
#include "Application/Controller/PdfDocuments.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

PdfDocuments::Opener PdfDocuments::DesktopOpener()
{
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

QString PdfDocuments::ShippedDocumentsFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Docs"));
}

QString PdfDocuments::ShippedDocument(const QString& fileName)
{
    return QDir(ShippedDocumentsFolder()).absoluteFilePath(fileName);
}

QString PdfDocuments::DownloadFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Downloads");
}

Trevalo::ReturnData PdfDocuments::ShowShippedDocument(const QString& path, const Opener& opener)
{
    return ShowPdfInFolder(path, ShippedDocumentsFolder(), opener);
}

Trevalo::ReturnData PdfDocuments::ShowReleaseNotes(const QString& path, const Opener& opener)
{
    return ShowPdfInFolder(path, DownloadFolder(), opener);
}

Trevalo::ReturnData PdfDocuments::ShowPdfInFolder(const QString& path, const QString& folder, const Opener& opener)
{
    const QString shown = QDir::toNativeSeparators(path);
    // Canonical paths resolve "..", "." and links on both sides.
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString root = QDir(folder).canonicalPath();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return {Trevalo::ReturnFailed, tr("The document '%1' does not exist.").arg(shown)};
    // The added slash keeps a sibling folder out: with the root "/app/Docs", "/app/Docs2/a.pdf"
    // does not match. An empty root (the folder does not exist) has to be refused first, as "/"
    // alone begins every absolute Unix path.
    if (root.isEmpty() || !file.startsWith(root + QLatin1Char('/')))
        return {Trevalo::ReturnFailed, tr("The document '%1' is not one of the program's documents.").arg(shown)};
    QFile content(file);
    const bool isPdf = file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) && content.open(QIODevice::ReadOnly)
        && content.read(5) == QByteArray("%PDF-");
    if (!isPdf)
        return {Trevalo::ReturnFailed, tr("The document '%1' is not a PDF document.").arg(shown)};
    // Calling an empty std::function would throw, so it is tested first and reported like an
    // opener that declined.
    if (!opener || !opener(QUrl::fromLocalFile(file)))
        return {Trevalo::ReturnFailed, tr("No program to show the document '%1' was found.").arg(shown)};
    return {};
}
