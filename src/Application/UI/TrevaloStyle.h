#pragma once

#include <QCommonStyle>

// The application style under the style sheets: the rubber band's outline
// follows the display mode (black by day, gray by night), the focus frame
// (a table's current cell, a check box's caption) is drawn in the sheets'
// focus colour of the mode, disabled text is neither etched nor dithered,
// menus show their section titles, and Alt alone selects the menu bar.
class TrevaloStyle : public QCommonStyle
{
    Q_OBJECT

public:
    void drawControl(QStyle::ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    int styleHint(QStyle::StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
        QStyleHintReturn* returnData = nullptr) const override;
};
