#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

// How text from a file, a server or a user reaches the screen: as typed, or
// taken for markup by Qt's automatic text format.
namespace TestSupport
{
// A label shows its text as typed when it takes it as plain text, or when
// Qt's automatic format would not take it for markup.
inline bool ShownAsTyped(const QLabel* label)
{
    return label && (label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text()));
}

// The text QToolTip shows for a tooltip: it renders one that looks like
// markup.
inline QString ShownToolTip(const QString& tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument shown;
    shown.setHtml(tip);
    return shown.toPlainText();
}

// The text a label shows: its text as typed, or what its markup renders.
inline QString LabelShows(const QLabel* label)
{
    if (!label)
        return QString();
    if (label->textFormat() == Qt::PlainText
        || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text())))
        return label->text();
    QTextDocument shown;
    shown.setHtml(label->text());
    return shown.toPlainText();
}

// The object names of the labels under root whose text holds mark; those
// that would render it as markup also go to asMarkup.
inline QStringList LabelsShowing(const QWidget* root, const QString& mark, QStringList* asMarkup)
{
    QStringList names;
    for (const QLabel* label : root->findChildren<QLabel*>())
    {
        if (!label->text().contains(mark))
            continue;
        names.append(label->objectName());
        if (!ShownAsTyped(label) && asMarkup)
            asMarkup->append(label->objectName());
    }
    names.sort();
    return names;
}
} // namespace TestSupport
