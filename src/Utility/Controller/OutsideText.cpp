/*
 * Cuts texts to a maximum length and words the reports of the cuts; the reporting forms build on
 * the plain Bounded, and CutsText joins collected sentences.
 */
#include "Utility/Controller/OutsideText.h"

#include "kvCore/ShownText.h"

#include <QCoreApplication>

namespace OutsideText
{

QString CutMark()
{
    return QString(ShownText::Ellipsis());
}

QString Bounded(const QString& text, int maximum)
{
    if (text.size() <= maximum)
        return text;
    // Room is left for the mark: with a mark of one character and maximum 10, a text of 12 keeps
    // 9.
    int kept = qMax(0, maximum - CutMark().size());
    // The second half of this pair lies beyond the cut, so its first half goes too.
    if (kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + CutMark();
}

QString Bounded(const QString& text, int maximum, const QString& what, QStringList* cuts)
{
    const QString bounded = Bounded(text, maximum);
    // A cut text comes out shorter, so the sizes tell. The count named is taken from the result
    // and allows for a dropped surrogate.
    if (cuts && bounded.size() != text.size())
        *cuts += QCoreApplication::translate(
            "OutsideText", "%1 was longer than %2 characters; its first %3 were kept, ending in \"%4\".")
                     .arg(what)
                     .arg(maximum)
                     .arg(bounded.size() - CutMark().size())
                     .arg(CutMark());
    return bounded;
}

QString BoundedLogged(const QString& text, int maximum, const QString& what)
{
    QStringList cuts;
    const QString bounded = Bounded(text, maximum, what, &cuts);
    for (const QString& cut : cuts)
        qWarning("%s", qUtf8Printable(cut));
    return bounded;
}

QString CutsText(const QStringList& cuts)
{
    if (cuts.isEmpty())
        return {};
    return QCoreApplication::translate("OutsideText",
               "Some texts of the file were longer than this program keeps and were cut; a save writes them as "
               "they are shown:")
        + QLatin1Char('\n') + cuts.join(QLatin1Char('\n'));
}

} // namespace OutsideText
