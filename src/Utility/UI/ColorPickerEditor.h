#pragma once

#include "Utility/UI/PushButtonEditor.h"

#include <QColor>

// A colour button cell editor: both icons are recoloured in the colour,
// each keeping its own shape.
class ColorPickerEditor : public PushButtonEditor
{
    Q_OBJECT

public:
    ColorPickerEditor(const QIcon& dayIcon, const QIcon& nightIcon, bool flat, QWidget* parent, const QString& text,
        const QSize& minimumSize, const QSize& maximumSize, const QString& styleClass);

    void SetIconColor(const QColor& color);
    // Invalid until a colour was set.
    QColor GetIconColor() const;

private:
    static QIcon Recolored(const QIcon& icon, const QColor& color);

    QIcon m_dayIcon;
    QIcon m_nightIcon;
    QColor m_color;
};
