#pragma once

#include <QByteArray>
#include <QDomElement>
#include <QString>

class QTextCodec;

// What every XML document the program writes or reads passes through:
// the clean-up that keeps a written document well-formed whatever its
// names hold, and the check of its declarations and depth that runs before
// a document is parsed.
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

// The characters a document of a file may hold: the largest file the
// program reads (a venue file, 32 MiB).
constexpr qint64 MaximumDocumentCharacters = 32 * 1024 * 1024;

// Empty when the document in text can be parsed within the program's
// bounds: it holds at most maximumCharacters characters, the bound of the
// file's own text, its type declaration has no internal subset or one of
// blanks, comments and processing instructions alone (the program writes
// no declaration there, and no kind of file it reads carries one: without
// an entity or an attribute list's default, the parser produces no more
// characters than the document holds), and it nests its elements at most
// MaximumNestingDepth levels deep. Otherwise why it cannot be read, with
// line and column where there is one. Called before every
// QDomDocument::setContent of a file, of a server's document or of
// clipboard text. The document is streamed, never built; what the DOM
// parser takes and the stream would not is passed over (characters XML 1.0
// cannot hold are read as Sanitized gives them, the XML declaration is not
// checked). Any other construct the stream cannot read past (an entity
// that is not declared, a character reference to no XML character) refuses
// the document, since what follows it would go unchecked. A document that
// just ends too early is left to the parser's own error.
QString DocumentError(const QString& text, qint64 maximumCharacters = MaximumDocumentCharacters);
// The same for the bytes of a file, as Decoded gives them.
QString DocumentError(const QByteArray& content, qint64 maximumCharacters = MaximumDocumentCharacters);

// The codec of the byte-order mark content starts with (UTF-8, UTF-16 or
// UTF-32, either byte order); null without one.
QTextCodec* UnicodeMarked(const QByteArray& content);
// The text of a document's bytes: decoded by their byte-order mark, else by
// the encoding their XML declaration names, else (none, or one that is
// unknown) as UTF-8. A mark decides before a declaration, which the bytes
// of UTF-16 or UTF-32 cannot be read as ASCII for.
QString Decoded(const QByteArray& content);

} // namespace XmlText
