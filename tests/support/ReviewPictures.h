#pragma once

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QString>

namespace TestSupport
{

// The folder for pictures a test writes only for a person to look at (never
// compared): the one TREVALO_REVIEW_PICTURES names, else
// "trevalo-review-pictures" in the system's temporary folder, so that a test
// runs in a read-only build. There each program has a folder named by it and
// a hash of its path: the suites of two checkouts or builds running at once
// (some programs read back what they wrote) never share one. Another run of the same program (another scale
// factor) names itself in TREVALO_REVIEW_RUN and gets a folder of that name
// inside, so that the two, running side by side, never write one file at
// once. subfolder keeps one program's pictures together. The folder is made
// when missing.
inline QString ReviewPictureFolder(const QString& subfolder = QString())
{
    QString root = qEnvironmentVariable("TREVALO_REVIEW_PICTURES");
    if (root.isEmpty())
    {
        const QString program = QCoreApplication::applicationFilePath();
        const QByteArray hash = QCryptographicHash::hash(program.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
        root = QDir::temp().filePath(QStringLiteral("trevalo-review-pictures/%1-%2")
                                         .arg(QFileInfo(program).fileName(), QString::fromLatin1(hash)));
    }
    const QString run = qEnvironmentVariable("TREVALO_REVIEW_RUN");
    if (!run.isEmpty())
        root = QDir(root).filePath(run);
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
