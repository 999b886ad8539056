#include "Utility/UI/ShownField.h"

#include "kvCore/ShownText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace
{
// The text the field was given and what it showed of it.
const char* const GivenProperty = "shownFieldGiven";
const char* const ShownProperty = "shownFieldShown";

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
} // namespace

namespace ShownField
{
void Show(QLineEdit* field, const QString& text)
{
    if (!field)
        return;
    field->setText(ShownText::Marked(text));
    Remember(field, text, field->text());
}

void Show(QPlainTextEdit* field, const QString& text)
{
    if (!field)
        return;
    field->setPlainText(ShownText::Marked(text));
    Remember(field, text, field->toPlainText());
}

void Show(QTextEdit* field, const QString& text)
{
    if (!field)
        return;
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
