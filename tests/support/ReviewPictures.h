#pragma once

#include <QDir>
#include <QString>

namespace TestSupport
{

// The folder for pictures a test writes only for a person to look at (never
// compared): the one TREVALO_REVIEW_PICTURES names, else
// "trevalo-review-pictures" in the system's temporary folder, so that a test
// runs in a read-only build. subfolder keeps one program's pictures
// together. The folder is made when missing.
inline QString ReviewPictureFolder(const QString& subfolder = QString())
{
    QString root = qEnvironmentVariable("TREVALO_REVIEW_PICTURES");
    if (root.isEmpty())
        root = QDir::temp().filePath(QStringLiteral("trevalo-review-pictures"));
    const QString folder = subfolder.isEmpty() ? root : QDir(root).filePath(subfolder);
    QDir().mkpath(folder);
    return folder;
}

// The path of one review picture, as fileName in that folder.
inline QString ReviewPicture(const QString& fileName, const QString& subfolder = QString())
{
    return QDir(ReviewPictureFolder(subfolder)).filePath(fileName);
}

} // namespace TestSupport
