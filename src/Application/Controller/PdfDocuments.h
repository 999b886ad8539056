#pragma once

#include "Common/Controller/Common.h"

#include <QCoreApplication>
#include <QString>
#include <QUrl>

#include <functional>

// Opens PDF documents with the desktop's handler, but only those the
// program has reason to open: the documents it ships in its own "Docs"
// folder, and release notes the update checker stored in its download
// folder. A path outside the folder (also through "..", or a link that
// leads out), a file that does not start like a PDF ("%PDF-") or lacks the
// ".pdf" suffix is refused, so a name handed in from outside can never make
// the desktop run or open an arbitrary file. GUI thread only.
class PdfDocuments
{
    Q_DECLARE_TR_FUNCTIONS(PdfDocuments)

public:
    // Hands a file URL to the desktop; true when it was taken.
    using Opener = std::function<bool(const QUrl&)>;
    static Opener DesktopOpener();

    // The shipped documents: the executable's folder, one level up, "Docs".
    static QString ShippedDocumentsFolder();
    // The absolute path of a document of that folder (whether it exists
    // or not).
    static QString ShippedDocument(const QString& fileName);
    // Where the update checker keeps what it downloads (release notes): the
    // user's data folder, "Downloads".
    static QString DownloadFolder();

    static Trevalo::ReturnData ShowShippedDocument(const QString& path, const Opener& opener = DesktopOpener());
    static Trevalo::ReturnData ShowReleaseNotes(const QString& path, const Opener& opener = DesktopOpener());

    // The check and the opening behind both: ReturnFailed with the reason
    // when path is no PDF inside folder; the opener gets the resolved path.
    static Trevalo::ReturnData ShowPdfInFolder(const QString& path, const QString& folder, const Opener& opener);
};
