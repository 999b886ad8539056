#include "Utility/UI/FieldWidth.h"

#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace
{
// Qt's line edit keeps this many pixels free on each side of its text,
// inside the contents rectangle (QLineEditPrivate::horizontalMargin).
constexpr int InnerMargin = 2;
// Any width larger than a field's frame and padding.
constexpr int ProbeWidth = 1000;

QStyleOptionFrame FrameOption(const QLineEdit* field, int width)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = QRect(0, 0, width, std::max(field->height(), 1));
    option.lineWidth =
        field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (field->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    return option;
}

int RoomAt(const QLineEdit* field, int width)
{
    const QStyleOptionFrame option = FrameOption(field, width);
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QMargins text = field->textMargins();
    return contents.width() - text.left() - text.right() - 2 * InnerMargin;
}
} // namespace

namespace FieldWidth
{

int TextRoom(const QLineEdit* field)
{
    return RoomAt(field, field->width());
}

int Needed(QLineEdit* field, const QStringList& texts)
{
    // The style sheet's font and box apply once the field is polished.
    field->ensurePolished();
    const QFontMetrics metrics(field->font());
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    // The frame, padding and margins do not change with the width.
    const int frame = ProbeWidth - RoomAt(field, ProbeWidth);
    return widest + frame;
}

void Fit(QLineEdit* field, const QStringList& texts, const QWidget* stopAt)
{
    const int needed = Needed(field, texts);
    const int added = needed - std::max(field->minimumWidth(), field->width());
    if (field->minimumWidth() < needed)
        field->setMinimumWidth(needed);
    if (field->maximumWidth() < needed)
        field->setMaximumWidth(needed);
    if (added <= 0)
        return;
    // A row of fixed widths around the field grows by what the field grew.
    for (QWidget* parent = field->parentWidget(); parent && parent != stopAt && !parent->isWindow();
         parent = parent->parentWidget())
    {
        const QLayout* layout = parent->layout();
        if (!layout)
            break;
        const int inner = layout->minimumSize().width();
        if (parent->minimumWidth() > 0 && parent->minimumWidth() < inner)
            parent->setMinimumWidth(inner);
        if (parent->maximumWidth() < inner)
            parent->setMaximumWidth(inner);
        if (parent->maximumWidth() == QWIDGETSIZE_MAX && parent->minimumWidth() == 0)
            break;
    }
}

} // namespace FieldWidth
