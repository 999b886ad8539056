#pragma once

#include "Utility/UI/LabelTrevalo.h"
#include "Utility/UI/UiUtilities.h"
#include "kvCore/ShownText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>
#include <QtMath>

// Captions (labels, buttons, tab texts, group box titles) whose text passes
// the room their widget draws it in: a text cut at the widget's edge reads
// as a whole, shorter one. A caption shows its text whole, cut with "…",
// or wrapped (a wrapped label's longest word fits its width).
namespace TestSupport
{
namespace CaptionFitsDetail
{
// The option as a widget itself makes it for its paint.
template <typename Widget, typename Option>
struct Painted : Widget
{
    static Option Of(const Widget* widget)
    {
        Option option;
        (widget->*(&Painted::initStyleOption))(&option);
        return option;
    }
};
using Button = Painted<QPushButton, QStyleOptionButton>;
using Tool = Painted<QToolButton, QStyleOptionToolButton>;
using Check = Painted<QCheckBox, QStyleOptionButton>;
using Radio = Painted<QRadioButton, QStyleOptionButton>;
using Group = Painted<QGroupBox, QStyleOptionGroupBox>;

inline bool OneLine(const QString& text)
{
    for (const QChar c : text)
    {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029))
            return false;
    }
    return true;
}

inline QString Fault(const QWidget* widget, const QString& what, const QString& text, int needed, int room)
{
    return QStringLiteral("%1 (%2) %3 \"%4\" needs %5 px, has %6")
        .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()), what,
            ShownText::Line(text, 50))
        .arg(needed)
        .arg(room);
}

// A text that needs more than room is cut at the edge: a "…" it carries
// (a name cut to a count of characters) lies past the edge then too.
inline bool CutAtEdge(int needed, int room)
{
    return needed > room;
}
} // namespace CaptionFitsDetail

// Empty when label shows its text whole or cut with "…" (or shows a
// picture, or cuts it itself), else what it cuts at its edge: the text's
// width in the label's font against its contents rectangle, less its
// margin and indent. A label that wraps breaks its lines at spaces only:
// there its longest word must fit.
inline QString LabelCut(const QLabel* label)
{
    using namespace CaptionFitsDetail;
    if (label->text().isEmpty() || (label->pixmap(Qt::ReturnByValue).width() > 0))
        return QString();
    if (auto* own = qobject_cast<const LabelTrevalo*>(label); own && own->GetElideMode() != Qt::ElideNone)
        return QString();
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    QString shown = label->text();
    int needed = 0;
    QTextDocument document;
    if (rich)
    {
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        shown = document.toPlainText();
    }
    if (label->wordWrap())
    {
        for (const QString& word : shown.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            needed = qMax(needed, label->fontMetrics().horizontalAdvance(word));
    }
    else
    {
        if (!OneLine(shown))
            return QString();
        needed = rich ? qCeil(document.idealWidth()) : label->fontMetrics().horizontalAdvance(shown);
    }
    QRect contents = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0 && (label->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        contents.setWidth(contents.width() - indent);
    if (!CutAtEdge(needed, contents.width()))
        return QString();
    return Fault(
        label, label->wordWrap() ? QStringLiteral("word") : QStringLiteral("text"), shown, needed, contents.width());
}

// The same for a button's caption (a push or tool button, a check box, a
// radio button): its text against the room its style gives its label,
// less its icon.
inline QString ButtonCut(const QAbstractButton* button)
{
    using namespace CaptionFitsDetail;
    const QString shown = UiUtilities::WithoutMnemonic(button->text());
    if (shown.isEmpty() || !OneLine(shown))
        return QString();
    const QFontMetrics metrics = button->fontMetrics();
    const int needed = metrics.horizontalAdvance(shown);
    QStyle* style = button->style();
    int room = 0;
    if (auto* push = qobject_cast<const QPushButton*>(button))
    {
        // The text is drawn centred on the button and may reach into its
        // padding: it is cut where it passes the button's frame.
        const QStyleOptionButton option = Button::Of(push);
        room = push->width() - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, push);
        if (!option.icon.isNull())
            room -= option.iconSize.width() + 4;
        if (option.features & QStyleOptionButton::HasMenu)
            room -= style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, push);
    }
    else if (auto* tool = qobject_cast<const QToolButton*>(button))
    {
        const QStyleOptionToolButton option = Tool::Of(tool);
        if (option.toolButtonStyle == Qt::ToolButtonIconOnly
            || (option.toolButtonStyle != Qt::ToolButtonTextOnly && !option.icon.isNull() && option.text.isEmpty()))
            return QString();
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, tool);
        QRect contents = style->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, tool)
                             .adjusted(frame, frame, -frame, -frame);
        room = contents.width();
        if (option.toolButtonStyle == Qt::ToolButtonTextBesideIcon && !option.icon.isNull())
            room -= option.iconSize.width() + 4;
        if (option.icon.isNull() && option.toolButtonStyle != Qt::ToolButtonTextOnly && option.text.isEmpty())
            return QString();
    }
    else if (auto* check = qobject_cast<const QCheckBox*>(button))
    {
        const QStyleOptionButton option = Check::Of(check);
        room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, check).width();
        if (!option.icon.isNull())
            room -= option.iconSize.width() + 4;
    }
    else if (auto* radio = qobject_cast<const QRadioButton*>(button))
    {
        const QStyleOptionButton option = Radio::Of(radio);
        room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).width();
        if (!option.icon.isNull())
            room -= option.iconSize.width() + 4;
    }
    else
    {
        return QString();
    }
    if (!CutAtEdge(needed, room))
        return QString();
    return Fault(button, QStringLiteral("caption"), shown, needed, room);
}

// The tabs of bar whose text is cut at the tab's edge: a bar that elides
// its tabs' texts itself cuts them with "…".
inline QStringList TabsCut(const QTabBar* bar)
{
    using namespace CaptionFitsDetail;
    QStringList cut;
    if (bar->elideMode() != Qt::ElideNone)
        return cut;
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int i = 0; i < bar->count(); ++i)
    {
        const QString shown = UiUtilities::WithoutMnemonic(bar->tabText(i));
        if (shown.isEmpty() || !bar->isTabVisible(i))
            continue;
        const bool vertical = bar->shape() == QTabBar::RoundedWest || bar->shape() == QTabBar::RoundedEast
            || bar->shape() == QTabBar::TriangularWest || bar->shape() == QTabBar::TriangularEast;
        const QRect tab = bar->tabRect(i);
        int room = (vertical ? tab.height() : tab.width()) - space;
        if (!bar->tabIcon(i).isNull())
            room -= bar->iconSize().width() + 4;
        for (const QTabBar::ButtonPosition side : {QTabBar::LeftSide, QTabBar::RightSide})
        {
            if (const QWidget* button = bar->tabButton(i, side))
                room -= button->width();
        }
        const int needed = bar->fontMetrics().horizontalAdvance(shown);
        if (CutAtEdge(needed, room))
            cut << Fault(bar, QStringLiteral("tab %1").arg(i), shown, needed, room);
    }
    return cut;
}

// The same for a group box's title: the room its style gives the title
// inside the box.
inline QString GroupTitleCut(const QGroupBox* box)
{
    using namespace CaptionFitsDetail;
    const QString shown = UiUtilities::WithoutMnemonic(box->title());
    if (shown.isEmpty() || !OneLine(shown))
        return QString();
    const QStyleOptionGroupBox option = Group::Of(box);
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const int needed = box->fontMetrics().horizontalAdvance(shown);
    const int room = qMin(label.right(), box->rect().right()) - label.left() + 1;
    if (!CutAtEdge(needed, room))
        return QString();
    return Fault(box, QStringLiteral("title"), shown, needed, room);
}

// Every shown caption under root that cuts its text without saying so;
// checked counts the captions looked at.
inline QStringList CaptionsCutUnder(const QWidget* root, int* checked = nullptr)
{
    QStringList cut;
    for (const QWidget* widget : root->findChildren<QWidget*>())
    {
        if (!widget->isVisible() || widget->width() <= 0)
            continue;
        if (checked
            && (qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget)
                || qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QTabBar*>(widget)))
            ++*checked;
        QString fault;
        if (auto* label = qobject_cast<const QLabel*>(widget))
            fault = LabelCut(label);
        else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
            fault = ButtonCut(button);
        else if (auto* box = qobject_cast<const QGroupBox*>(widget))
            fault = GroupTitleCut(box);
        else if (auto* bar = qobject_cast<const QTabBar*>(widget))
            cut << TabsCut(bar);
        if (!fault.isEmpty())
            cut << fault;
    }
    return cut;
}
} // namespace TestSupport
