#pragma once

#include <QByteArray>
#include <QDomElement>
#include <QString>

#include <functional>

// What every XML document the program writes or reads passes through:
// the clean-up that keeps a written document well-formed whatever its
// names hold, and the one reading of a document from outside.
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

// The attribute values a start tag may hold. No element the program writes
// holds more than a few dozen attributes; the stream reader compares each
// attribute of an element with every one before it, so that the bound is
// also the factor of its work on a document of the largest elements.
constexpr int MaximumAttributes = 256;

// What a reading's work came to, counted where it was done.
struct Cost
{
    // The characters of the one text, and those its scan read before it
    // let the text on or refused it.
    qint64 characters = 0;
    qint64 scanned = 0;
    // The bytes the stream reader took, over every reading of the text:
    // none for a text refused before it.
    qint64 streamed = 0;
    // The most bytes the reading's own buffers held at once: the content,
    // its one text and that text's UTF-8.
    qint64 heldBytes = 0;
};

// How far a reading is: the share of the document read so far (0 to 1),
// on the thread that reads, every few thousand characters; it only grows.
using Progress = std::function<void(double share)>;

// The one reading of an XML document from outside the program (a file, a
// server's answer, clipboard data): every reader of such a document builds
// it here, and nowhere else.
//
// The bytes are decoded once, by one rule: a byte-order mark (UTF-8, UTF-16
// or UTF-32, either byte order) decides; without one, a first "<" in
// UTF-16 or UTF-32 decides; else the encoding the XML declaration names
// (one the program does not know reads as UTF-8); a document that names
// none is UTF-8, or Latin-1 where its bytes are no valid UTF-8 (older
// versions wrote with a Latin-1 locale). A declaration the grammar of XML
// does not read, or one that reads otherwise in the encoding it names, is
// refused. Line ends are read as XML reads them, characters XML 1.0 cannot
// hold as Sanitized gives them (older versions wrote control characters),
// and the declaration as blanks: the parser reads no encoding of its own.
//
// That one text is then scanned once, in one pass whose position only
// grows, before the stream reader sees a character of it: the prolog by the
// grammar of XML (blanks, comments, processing instructions and a document
// type declaration), whose type declaration may hold a name, an external
// identifier (never fetched) and an internal subset of blanks, comments
// and instructions alone (the program declares its documents' type by name
// alone and no kind of file it reads declares anything there: no entity's
// text and no attribute list's default is then ever produced); then every
// tag, comments, character data sections and instructions passed whole,
// each start tag holding at most MaximumAttributes attribute values (the
// reader compares every attribute of an element with every other). What
// the grammar does not read there is refused, with line and column. A
// text more than maximumCharacters characters long is refused before it.
//
// The text the scan lets through is read by the stream reader twice, built
// alike: the first reading checks it and builds nothing, the second builds
// the DOM. The check refuses any error of the reader (with line and
// column) and elements nested more than MaximumNestingDepth levels deep.
//
// True with the document built; false with the document empty and error
// saying why. cost, when given, is set to what the reading's work came to.
bool Read(const QByteArray& content, QDomDocument& document, QString* error = nullptr,
    qint64 maximumCharacters = MaximumDocumentCharacters, const Progress& progress = {}, Cost* cost = nullptr);

// Empty when Read would build a document of content; otherwise what Read
// would say. The check alone: streamed, never built.
QString DocumentError(
    const QByteArray& content, qint64 maximumCharacters = MaximumDocumentCharacters, Cost* cost = nullptr);

} // namespace XmlText
