#pragma once

#include <QByteArray>
#include <QDomElement>
#include <QString>

// What every XML document the program writes or reads passes through:
// the clean-up that keeps a written document well-formed whatever its
// names hold, and the depth and expansion check that runs before a
// document is parsed.
namespace XmlText
{

// text with every character that XML 1.0 cannot hold (control characters
// other than tab, line feed and carriage return, lone surrogates, U+FFFE
// and U+FFFF) replaced by U+FFFD, so that the written document stays
// well-formed for every reader.
QString Sanitized(const QString& text);

// Sanitized applied to every attribute value and text below element,
// element included.
void SanitizeTree(QDomElement element);

// Sanitized text for the content of an element of a document written as
// text: the markup characters become entities and a carriage return a
// character reference, which every reader keeps (a raw one is read as a
// line feed, or dropped before one).
QString Escaped(const QString& text);

// The DOM parser recurses once per level of nested elements: a few hundred
// kilobytes of nested elements overflow its stack. No document of the
// program nests nearly as deep (venue groups, the deepest part, stop at 64
// levels).
constexpr int MaximumNestingDepth = 256;

// The characters a document of a file may come to once its entities are
// expanded, the document's own text counted: the largest file the
// program reads (a venue file, 32 MiB). An internal entity of a few
// thousand characters referenced a few hundred thousand times takes a
// kilobyte file to a gigabyte of text in the DOM parser.
constexpr qint64 MaximumDocumentCharacters = 32 * 1024 * 1024;

// Empty when the document in text can be parsed within the program's
// bounds: its type declaration declares no attribute list, element or
// notation (the program writes none, and the DOM parser expands an
// attribute list's default on every element it names), it nests its
// elements at most MaximumNestingDepth levels deep, and its text with
// every reference to an internal entity replaced by what
// the entity expands to (an entity's text counts at each reference, and so
// does the text of the entities it references) comes to at most
// maximumCharacters characters, the bound of the file's own text.
// Otherwise why it cannot be read, with line and column where there is
// one. Called before every QDomDocument::setContent of a file, of a
// server's document or of clipboard text. The document is streamed, never
// built, and the expansion is computed from the entities' declarations
// before any of it is expanded; what the DOM parser takes and the stream
// would not is passed over (characters XML 1.0 cannot hold are read as
// Sanitized gives them, the XML declaration is not checked). Any other
// construct the stream cannot read past (an entity that is not declared, a
// character reference to no XML character) refuses the document, since
// what follows it would go uncounted. A document that just ends too early
// is left to the parser's own error.
QString DocumentError(const QString& text, qint64 maximumCharacters = MaximumDocumentCharacters);
// The same for the bytes of a file, decoded by the encoding they declare
// (UTF-8 when they declare none or one that is unknown), as the DOM
// parser decodes them.
QString DocumentError(const QByteArray& content, qint64 maximumCharacters = MaximumDocumentCharacters);

// The refusal of a document whose entities expand past maximumCharacters.
QString ExpansionText(qint64 maximumCharacters);

} // namespace XmlText
