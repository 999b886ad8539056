/*
 * Turns one source group into an XML document and back, for the clipboard and for export files. A
 * fixed table ties the group's type, element names, version and MIME type together, and both
 * directions look their row up there. Going out, Build makes the document and ToClipboardData or
 * WriteFile turns it into text. Coming in, ReadFile or Parse yields a document, from which
 * FindGroupElement picks the group's element. The functions keep no state between calls, and
 * failure is told by a false result or a null element.
 */
#include "SourceGroups/Controller/SourceGroupDocument.h"
#include "Utility/Controller/OutsideFile.h"

#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Utility/Controller/XmlText.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace SourceGroupDocument
{

namespace
{

using File = ProjectFileKinds::Kind;

const Kind Kinds[] = {
    {Trevalo::SourceGroupMainArray, "MainArrays", "MainArray", 6, "Trevalo/MainArray", File::MainArrayFile},
    {Trevalo::SourceGroupPointSource, "PointSourceGroups", "PointSourceGroup", 5, "Trevalo/PointSourceGroup",
        File::PointSourceGroupFile},
    {Trevalo::SourceGroupSubArray, "SubArrays", "SubArray", 4, "Trevalo/SubArray", File::SubArrayFile},
    {Trevalo::SourceGroupAdditionalAmplifier, "AdditionalAmplifierGroups", "AdditionalAmplifierGroup", 4,
        "Trevalo/AdditionalAmplifierGroup", File::Unknown},
};

} // namespace

// Returns the row by value. The default Kind at the end carries SourceGroupUndefined, the mark
// that Build and FindGroupElement test before they touch the name pointers, which are null in that
// case.
Kind KindOf(Trevalo::SourceGroupType type)
{
    for (const Kind& kind : Kinds)
    {
        if (kind.type == type)
            return kind;
    }
    return {};
}

Kind KindOfMimeType(const QString& mimeType)
{
    for (const Kind& kind : Kinds)
    {
        if (mimeType == QLatin1String(kind.mimeType))
            return kind;
    }
    return {};
}

QStringList MimeTypesInPasteOrder()
{
    // These strings must stay equal to the mimeType entries of Kinds, whose order differs;
    // KindOfMimeType compares them exactly, including case.
    return {QStringLiteral("Trevalo/AdditionalAmplifierGroup"), QStringLiteral("Trevalo/MainArray"),
        QStringLiteral("Trevalo/PointSourceGroup"), QStringLiteral("Trevalo/SubArray")};
}

bool Build(const SourceGroup_Abstract* group, QDomDocument& document)
{
    // Replaced before the first test, so a failed call never leaves the caller's earlier content
    // in the document.
    document = QDomDocument(QStringLiteral("Trevalo"));
    if (!group)
        return false;
    const Kind kind = KindOf(group->GetType());
    if (kind.type == Trevalo::SourceGroupUndefined)
        return false;
    QDomElement list = document.createElement(QLatin1String(kind.listElement));
    list.setAttribute(QStringLiteral("Version"), QString::number(kind.version));
    document.appendChild(list);
    QDomElement element = document.createElement(QLatin1String(kind.groupElement));
    group->Write(element);
    list.appendChild(element);
    if (const auto* array = qobject_cast<const MainArrayController*>(group))
    {
        // The partner is not an entry of its own in the manager's list, so it has to travel with
        // its array. A paired array gives a MainArrays element with Version 6 and two MainArray
        // children, the array itself first.
        if (const QSharedPointer<MainArrayController> partner = array->GetNext())
        {
            QDomElement second = document.createElement(QLatin1String(kind.groupElement));
            partner->Write(second);
            list.appendChild(second);
        }
    }
    // Names may hold characters that XML 1.0 cannot carry; the clipboard
    // text and the files are made from this one document.
    XmlText::SanitizeTree(list);
    return true;
}

QByteArray ToClipboardData(const QDomDocument& document)
{
    return document.toString(1).toUtf8();
}

bool WriteFile(const QString& path, const QDomDocument& document)
{
    if (path.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target in commit; leaving early drops
    // the temporary one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    // No declaration is written (the frame has none); the stream encodes
    // UTF-8.
    document.save(stream, 4);
    // The stream buffers its text, so a write error may show only after the flush, and commit must
    // not run before the text has reached the file.
    stream.flush();
    if (stream.status() != QTextStream::Ok)
    {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QDomElement FindGroupElement(const QDomDocument& document, const Kind& kind, int* version)
{
    // Set first, so that each early return leaves 0 behind.
    if (version)
        *version = 0;
    if (kind.type == Trevalo::SourceGroupUndefined)
        return {};
    const QDomElement list = document.firstChildElement(QLatin1String(kind.listElement));
    if (list.isNull())
        return {};
    if (version)
        *version = list.attribute(QStringLiteral("Version"), QStringLiteral("0")).toInt();
    return list.firstChildElement(QLatin1String(kind.groupElement));
}

bool Parse(const QByteArray& content, QDomDocument& document, QString* error)
{
    // On success error is left untouched; callers should look at it only after a false result.
    QString reason;
    if (XmlText::Read(content, document, &reason))
        return true;
    qWarning("A source-group document was not read: %s", qUtf8Printable(reason));
    if (error)
        *error = reason;
    return false;
}

bool ReadFile(const QString& path, QDomDocument& document, QString* error)
{
    // Through the door: bounded before a byte is read, and read once.
    const OutsideFile::Result file = OutsideFile::Read(path, MaximumFileBytes);
    if (!file.IsRead())
    {
        qWarning("A source-group file was not read: %s", qUtf8Printable(file.error));
        if (error)
            *error = file.error;
        return false;
    }
    return Parse(file.bytes, document, error);
}

} // namespace SourceGroupDocument
