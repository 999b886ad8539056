#include "Utility/UI/ShownField.h"

#include "kvCore/ShownText.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>

namespace
{
// The text the field was given and what it showed of it.
const char* const GivenProperty = "shownFieldGiven";
const char* const ShownProperty = "shownFieldShown";
const char* const FollowerName = "shownFieldFollower";
const char* const BoundProperty = "shownFieldBound";
// Qt's own bound of a line edit, also its "no bound".
constexpr int MarkRoom = 32767;

// Kept as the field holds it: a field's length bound may have cut it.
void Remember(QObject* field, const QString& text, const QString& held)
{
    field->setProperty(GivenProperty, text);
    field->setProperty(ShownProperty, held);
}

QString TakenFrom(const QObject* field, const QString& shown)
{
    const QVariant given = field->property(GivenProperty);
    if (given.isValid() && field->property(ShownProperty).toString() == shown)
        return given.toString();
    return ShownText::Unmarked(shown);
}

bool HoldsHidden(const QString& text)
{
    return ShownText::Marked(text) != text;
}

// The hidden characters of a text typed, pasted or dropped into the field
// become their marks as they come in. Keys and the paste key put the marked
// text in the field's own editing, one step to undo; whatever else brings
// such a character (a paste from the context menu, the selection's paste,
// a drop) is marked right after, in place, the cursor kept after the same
// characters.
class Follower : public QObject
{
public:
    explicit Follower(QWidget* field) : QObject(field), m_field(field)
    {
        setObjectName(QLatin1String(FollowerName));
        field->installEventFilter(this);
        if (auto* line = qobject_cast<QLineEdit*>(field))
        {
            // A field's bound counts the characters of the name, a mark as
            // the one character it stands for: the field itself makes room
            // for the marks.
            if (line->maxLength() < MarkRoom)
            {
                line->setProperty(BoundProperty, line->maxLength());
                line->setMaxLength(qMin(MarkRoom, line->maxLength() * 9));
            }
            connect(line, &QLineEdit::textChanged, this, [this] { MarkLine(); });
        }
        else if (QTextDocument* document = Document())
            connect(document, &QTextDocument::contentsChange, this,
                [this](int from, int, int added) { MarkLater(from, from + added); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_field || event->type() != QEvent::KeyPress || ReadOnly())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        QString text;
        if (key->matches(QKeySequence::Paste))
        {
            text = QGuiApplication::clipboard()->text();
            if (!HoldsHidden(text))
                return false;
        }
        else if (!Typed(*key))
            return false;
        else
            text = key->text();
        Insert(ShownText::Marked(text));
        return true;
    }

private:
    // A key whose text the field would put in and that holds a hidden
    // character: a format character (U+202E, U+200B) typed, never a control
    // key's text (Ctrl+A, Escape, Backspace).
    static bool Typed(const QKeyEvent& key)
    {
        const QString text = key.text();
        if (text.isEmpty() || !HoldsHidden(text))
            return false;
        for (const QChar c : text)
        {
            if (c.category() == QChar::Other_Control)
                return false;
        }
        const bool control = key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        return !control || text.at(0).category() == QChar::Other_Format;
    }

    QTextDocument* Document() const
    {
        if (auto* box = qobject_cast<QPlainTextEdit*>(m_field))
            return box->document();
        if (auto* box = qobject_cast<QTextEdit*>(m_field))
            return box->document();
        return nullptr;
    }

    bool ReadOnly() const
    {
        if (auto* line = qobject_cast<QLineEdit*>(m_field))
            return line->isReadOnly();
        if (auto* box = qobject_cast<QPlainTextEdit*>(m_field))
            return box->isReadOnly();
        if (auto* box = qobject_cast<QTextEdit*>(m_field))
            return box->isReadOnly();
        return true;
    }

    void Insert(const QString& text)
    {
        if (auto* line = qobject_cast<QLineEdit*>(m_field))
        {
            line->insert(text);
            return;
        }
        QTextCursor cursor;
        if (auto* box = qobject_cast<QPlainTextEdit*>(m_field))
            cursor = box->textCursor();
        else if (auto* box = qobject_cast<QTextEdit*>(m_field))
            cursor = box->textCursor();
        cursor.insertText(text);
        if (auto* box = qobject_cast<QPlainTextEdit*>(m_field))
            box->setTextCursor(cursor);
        else if (auto* box = qobject_cast<QTextEdit*>(m_field))
            box->setTextCursor(cursor);
    }

    void MarkLine()
    {
        auto* line = qobject_cast<QLineEdit*>(m_field);
        if (m_marking || !line)
            return;
        const QVariant bound = line->property(BoundProperty);
        if (bound.isValid() && ShownText::Unmarked(line->text()).size() > bound.toInt())
        {
            // Past the name's bound: cut to it, as the field's own bound
            // stops the keys (without the edit's undo).
            m_marking = true;
            const int cursor = line->cursorPosition();
            line->setText(ShownText::Marked(ShownText::Unmarked(line->text()).left(bound.toInt())));
            line->setCursorPosition(qMin(cursor, line->text().size()));
            m_marking = false;
        }
        if (!HoldsHidden(line->text()))
            return;
        m_marking = true;
        const QString text = line->text();
        const int cursor = ShownText::Marked(text.left(line->cursorPosition())).size();

        // Not by the keys (a paste from the context menu or the selection,
        // a drop, a text set): marked as a new text. A step of the field's
        // own undo that put the mark in would, undone, bring the character
        // back, to be marked again, and undo would never get past it.
        line->setText(ShownText::Marked(text));
        line->setCursorPosition(cursor);
        m_marking = false;
    }

    // A document changes in steps inside one edit: what they brought is
    // marked once the edit is done, as part of the edit's own step to undo.
    // Only the characters the edit brought are read, not the whole of a
    // long comment at every key.
    void MarkLater(int from, int to)
    {
        if (m_marking)
            return;
        m_from = m_pending ? qMin(m_from, from) : from;
        m_to = m_pending ? qMax(m_to, to) : to;
        if (m_pending)
            return;
        m_pending = true;
        QMetaObject::invokeMethod(
            this, [this] { MarkDocument(); }, Qt::QueuedConnection);
    }

    void MarkDocument()
    {
        m_pending = false;
        QTextDocument* document = Document();
        if (!document)
            return;
        // Whole characters: a surrogate pair at either end is taken whole.
        const int from = qMax(0, m_from - 1);
        const int to = qMin(document->characterCount() - 1, m_to + 1);
        QTextCursor edit(document);
        edit.setPosition(from);
        edit.setPosition(qMax(from, to), QTextCursor::KeepAnchor);
        if (!HoldsHidden(edit.selectedText()))
            return;
        m_marking = true;
        edit.joinPreviousEditBlock();
        for (QTextBlock block = document->findBlock(to); block.isValid() && block.position() + block.length() > from;
             block = block.previous())
        {
            const QString text = block.text();
            const int first = qMax(0, from - block.position());
            const int last = qMin(text.size() - 1, to - block.position());
            for (int i = last; i >= first; --i)
            {
                int width = 1;
                if (i > 0 && text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate())
                    width = 2;
                const QString piece = text.mid(i - width + 1, width);
                const QString marked = ShownText::Marked(piece);
                if (marked != piece)
                {
                    // The field's cursor, a cursor of the same document,
                    // moves with the text.
                    edit.setPosition(block.position() + i - width + 1);
                    edit.setPosition(block.position() + i + 1, QTextCursor::KeepAnchor);
                    edit.insertText(marked);
                }
                i -= width - 1;
            }
        }
        edit.endEditBlock();
        m_marking = false;
    }

    QPointer<QWidget> m_field;
    bool m_marking = false;
    bool m_pending = false;
    // The span the edits since the last marking brought.
    int m_from = 0;
    int m_to = 0;
};
} // namespace

namespace ShownField
{
void Follow(QWidget* field)
{
    if (!field || field->findChild<QObject*>(QLatin1String(FollowerName), Qt::FindDirectChildrenOnly))
        return;
    if (qobject_cast<QLineEdit*>(field) || qobject_cast<QPlainTextEdit*>(field) || qobject_cast<QTextEdit*>(field))
        new Follower(field);
}

int Bound(const QLineEdit* field)
{
    if (!field)
        return 0;
    const QVariant bound = field->property(BoundProperty);
    return bound.isValid() ? bound.toInt() : field->maxLength();
}

bool Follows(const QWidget* field)
{
    return field && field->findChild<QObject*>(QLatin1String(FollowerName), Qt::FindDirectChildrenOnly);
}

void Show(QLineEdit* field, const QString& text)
{
    if (!field)
        return;
    Follow(field);
    field->setText(ShownText::Marked(text));
    Remember(field, text, field->text());
}

void Show(QPlainTextEdit* field, const QString& text)
{
    if (!field)
        return;
    Follow(field);
    field->setPlainText(ShownText::Marked(text));
    Remember(field, text, field->toPlainText());
}

void Show(QTextEdit* field, const QString& text)
{
    if (!field)
        return;
    Follow(field);
    field->setPlainText(ShownText::Marked(text));
    Remember(field, text, field->toPlainText());
}

QString Taken(const QLineEdit* field)
{
    return field ? TakenFrom(field, field->text()) : QString();
}

QString Taken(const QPlainTextEdit* field)
{
    return field ? TakenFrom(field, field->toPlainText()) : QString();
}

QString Taken(const QTextEdit* field)
{
    return field ? TakenFrom(field, field->toPlainText()) : QString();
}
} // namespace ShownField
