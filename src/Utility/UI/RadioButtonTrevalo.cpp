/*
 * Builds a radio button whose type picks one of four style classes; the property is set once, in
 * the constructor, and a value outside the enum leaves it unset.
 */
#include "Utility/UI/RadioButtonTrevalo.h"

#include <QVariant>

RadioButtonTrevalo::RadioButtonTrevalo(const QString& text, RadioButtonType type, int minimumWidth, QWidget* parent)
    : QRadioButton(text, parent)
{
    switch (type)
    {
    case Left:
        setProperty("customStyle", QStringLiteral("radioKelvonLeft"));
        break;
    case LeftNoMid:
        setProperty("customStyle", QStringLiteral("radioKelvonLeftNoMid"));
        break;
    case Right:
        setProperty("customStyle", QStringLiteral("radioKelvonRight"));
        break;
    case MidHorizontal:
        setProperty("customStyle", QStringLiteral("radioKelvonMidHorizontal"));
        break;
    }
    // The size hint's height is the least the button takes, while its width may shrink as far as
    // minimumWidth.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    setMinimumWidth(minimumWidth);
}
