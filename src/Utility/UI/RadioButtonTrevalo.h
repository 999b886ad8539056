/*
 * Declares a radio button whose place in a row of segments is given once, at construction, by its
 * type.
 */
#pragma once

#include <QRadioButton>

// One segment of a segmented control.
class RadioButtonTrevalo : public QRadioButton
{
    Q_OBJECT

public:
    enum RadioButtonType : int
    {
        Left = 0,
        LeftNoMid = 1,
        Right = 2,
        MidHorizontal = 3
    };

    RadioButtonTrevalo(const QString& text, RadioButtonType type, int minimumWidth, QWidget* parent = nullptr);
};
