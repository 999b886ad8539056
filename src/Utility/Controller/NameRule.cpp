#include "Utility/Controller/NameRule.h"

#include <QCoreApplication>

namespace NameRule
{

bool IsRefusedCharacter(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString Refusal(const QString& name, int maximumLength, Empty empty)
{
    if (name.isEmpty())
        return empty == Empty::Allowed
            ? QString()
            : QCoreApplication::translate("NameRule", "A name cannot be empty. Nothing was changed.");
    for (int i = 0; i < name.size(); ++i)
    {
        if (IsRefusedCharacter(name.at(i)))
            return QCoreApplication::translate("NameRule",
                "A name cannot hold a control character such as a tab or a line break (U+%1 at position %2). "
                "Nothing was changed.")
                .arg(name.at(i).unicode(), 4, 16, QLatin1Char('0'))
                .arg(i + 1);
    }
    if (name.size() > maximumLength)
        return QCoreApplication::translate(
            "NameRule", "A name can have at most %1 characters; this one has %2. Nothing was changed.")
            .arg(maximumLength)
            .arg(name.size());
    return QString();
}

} // namespace NameRule
