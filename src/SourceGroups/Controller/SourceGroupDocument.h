#pragma once

#include "Common/Controller/Common.h"
#include "Project/Controller/ProjectFileKinds.h"
#include "Utility/Controller/XmlText.h"

#include <QByteArray>
#include <QDomDocument>
#include <QString>

class SourceGroup_Abstract;

// The one document form of a single source group, shared by the clipboard
// and the export files: a document type named "Trevalo", the kind's list
// element with its "Version", and the group's element (two for a main
// array with a partner). Both text forms are UTF-8.
namespace SourceGroupDocument
{

struct Kind
{
    Trevalo::SourceGroupType type = Trevalo::SourceGroupUndefined;
    const char* listElement = nullptr;
    const char* groupElement = nullptr;
    int version = 0;
    const char* mimeType = nullptr;
    // The kind's own file; Unknown for kinds without one.
    ProjectFileKinds::Kind file = ProjectFileKinds::Kind::Unknown;
};

// The kind's frame; a Kind with type SourceGroupUndefined for the
// unused-channels group and unknown types.
Kind KindOf(Trevalo::SourceGroupType type);
Kind KindOfMimeType(const QString& mimeType);
// The MIME types in the order a paste tries them.
QStringList MimeTypesInPasteOrder();

// The document of a group; false when the kind has no document form.
// Without the group's class the document holds no element. Characters
// that XML 1.0 cannot hold are replaced as XmlText::Sanitized does.
bool Build(const SourceGroup_Abstract* group, QDomDocument& document);
// Clipboard form: UTF-8, one blank per level.
QByteArray ToClipboardData(const QDomDocument& document);
// File form, written atomically in UTF-8 with four blanks per level;
// false when the file could not be written (the old file stays).
bool WriteFile(const QString& path, const QDomDocument& document);

// The group element of the kind inside UTF-8 text and the list's
// "Version" (0 when absent or not a number); a null element when the text
// holds no such list or group element.
QDomElement FindGroupElement(const QDomDocument& document, const Kind& kind, int* version);
// False, with an empty document and why in error, when XmlText::Read
// does not build the bytes' document.
bool Parse(const QByteArray& content, QDomDocument& document, QString* error = nullptr);
// The largest group file read: the largest document the program reads.
constexpr qint64 MaximumFileBytes = XmlText::MaximumDocumentCharacters;

// Parse of a file's bytes, read once through OutsideFile's door; false when
// the door refuses it (anything but a regular file of at most
// MaximumFileBytes, unread; error names the file and what it is) or it
// cannot be parsed.
bool ReadFile(const QString& path, QDomDocument& document, QString* error = nullptr);

} // namespace SourceGroupDocument
