#pragma once

#include <QFontMetrics>
#include <QLineEdit>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>

namespace TestSupport
{
// Empty when the field shows its text whole, else what is missing: the
// text's width in the field's font against the room Qt's line edit gives
// it, its contents rectangle as its style draws it at its size, less the
// text margins and the two pixels it keeps free on each side.
inline QString TextCut(const QLineEdit* field)
{
    // The option as the line edit itself makes it for its paint.
    struct Option : QLineEdit
    {
        static QStyleOptionFrame Of(const QLineEdit* edit)
        {
            QStyleOptionFrame option;
            (edit->*(&Option::initStyleOption))(&option);
            return option;
        }
    };
    constexpr int InnerMargin = 2;
    const QStyleOptionFrame option = Option::Of(field);
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const int room = contents.width() - field->textMargins().left() - field->textMargins().right() - 2 * InnerMargin;
    const int needed = field->fontMetrics().horizontalAdvance(field->text());
    if (needed <= room)
        return QString();
    return QStringLiteral("%1 (%2): \"%3\" needs %4 px, the field has %5 of its %6")
        .arg(field->objectName(), QString::fromLatin1(field->metaObject()->className()), field->text())
        .arg(needed)
        .arg(room)
        .arg(field->width());
}
} // namespace TestSupport
