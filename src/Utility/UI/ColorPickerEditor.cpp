#include "Utility/UI/ColorPickerEditor.h"

#include "Utility/UI/PushButtonTrevalo.h"

#include <QPainter>
#include <QPixmap>

namespace
{
constexpr int recolorSize = 100;
}

ColorPickerEditor::ColorPickerEditor(const QIcon& dayIcon, const QIcon& nightIcon, bool flat, QWidget* parent,
    const QString& text, const QSize& minimumSize, const QSize& maximumSize, const QString& styleClass)
    : PushButtonEditor(dayIcon, nightIcon, /*checkable=*/false, flat, parent, text, minimumSize, maximumSize,
        styleClass, Qt::Alignment()),
      m_dayIcon(dayIcon), m_nightIcon(nightIcon)
{
}

QIcon ColorPickerEditor::Recolored(const QIcon& icon, const QColor& color)
{
    const QPixmap shape = icon.pixmap(recolorSize, recolorSize, QIcon::Normal, QIcon::Off);
    if (shape.isNull())
        return icon;
    // The colour only where the icon is opaque: its transparent parts stay
    // transparent.
    QPixmap colored(shape.size());
    colored.fill(Qt::transparent);
    QPainter painter(&colored);
    painter.drawPixmap(0, 0, shape);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(colored.rect(), color);
    painter.end();
    return QIcon(colored);
}

void ColorPickerEditor::SetIconColor(const QColor& color)
{
    m_color = color;
    // Always from the original icons, so that recolouring twice keeps
    // each icon's own shape.
    m_button->SetIconDay(Recolored(m_dayIcon, color));
    m_button->SetIconNight(Recolored(m_nightIcon, color));
}

QColor ColorPickerEditor::GetIconColor() const
{
    return m_color;
}
