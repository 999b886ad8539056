#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

namespace TestSupport
{

// An update document as the update server publishes it, naming application
// as the program it is for; notes (when not empty) become the release
// notes at notesUrl with their size and SHA-256 digest; stage (when not
// empty) the stage archive at stageUrl.
inline QByteArray UpdateDocument(const QString& application, const QString& version, const QByteArray& notes = {},
    const QString& notesUrl = QStringLiteral("https://updates.example.org/trevalo/notes.pdf"),
    const QString& formatVersion = QStringLiteral("1.0"),
    const QString& sectionName = QStringLiteral("applicationLinux"), const QByteArray& stage = {},
    const QString& stageUrl = QStringLiteral("https://updates.example.org/trevalo/Trevalo-stage.zip"))
{
    QString section = QStringLiteral("<section name=\"%1\"><version>%2</version><notice>Restart once.</notice>")
                          .arg(sectionName, version);
    if (!notes.isEmpty())
        section += QStringLiteral("<infoUrl>%1</infoUrl><infoSize>%2</infoSize><infoSha256>%3</infoSha256>")
                       .arg(notesUrl)
                       .arg(notes.size())
                       .arg(QString::fromLatin1(QCryptographicHash::hash(notes, QCryptographicHash::Sha256).toHex()));
    if (!stage.isEmpty())
        section += QStringLiteral("<fileUrl>%1</fileUrl><fileSize>%2</fileSize><fileSha256>%3</fileSha256>")
                       .arg(stageUrl)
                       .arg(stage.size())
                       .arg(QString::fromLatin1(QCryptographicHash::hash(stage, QCryptographicHash::Sha256).toHex()));
    section += QStringLiteral("</section>");
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<kvWebUpdate application=\"%1\" version=\"%2\" date=\"01.12.2026\">"
                          "<notice>All versions</notice><section name=\"other\"><version>99.0.0</version></section>"
                          "%3</kvWebUpdate>\n")
        .arg(application, formatVersion, section)
        .toUtf8();
}

} // namespace TestSupport
