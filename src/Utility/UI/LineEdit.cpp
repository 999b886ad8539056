/*
 * Turns QLineEdit's signals into one ValueChanged per finished edit, using a flag that typing sets
 * and the end of the edit clears. Typing and then Return runs textEdited, returnPressed and
 * editingFinished in that order, and the last finds the flag already cleared. Apart from this,
 * state flags reserve a margin and make the paint add a picture over the field.
 */
#include "Utility/UI/LineEdit.h"

#include "Utility/Controller/ToolkitSettings.h"
#include "Utility/UI/PushButtonTrevalo.h"

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent)
{
    setProperty("customStyle", QStringLiteral("comboBoxKelvonDefault"));
    UpdateIcons(ToolkitSettings::Current().IsDayMode());
    ToolkitSettings::HearLook(this, &LineEdit::OnDayModeChanged);
    // textEdited comes for the user's changes but not for setText, so a value written by the
    // program does not count as an edit.
    connect(this, &QLineEdit::textEdited, this, &LineEdit::OnTextEdited);
    connect(this, &QLineEdit::editingFinished, this, &LineEdit::OnEditingFinished);
    connect(this, &QLineEdit::returnPressed, this, &LineEdit::OnReturnPressed);
}

void LineEdit::OnReturnPressed()
{
    // The edit ends here: the editingFinished that follows a Return must
    // not hand on the text the receiver has written back meanwhile.
    m_edited = false;
    emit ValueChanged();
}

void LineEdit::UpdateIcons(bool dayMode)
{
    // Read at the first paint that shows it, as a button does.
    m_dayMode = dayMode;
    m_differentValuesPicture = QPixmap();
    update();
}

void LineEdit::OnDayModeChanged(bool dayMode)
{
    UpdateIcons(dayMode);
}

void LineEdit::OnTextEdited()
{
    m_edited = true;
}

void LineEdit::OnEditingFinished()
{
    if (m_edited)
        emit ValueChanged();
    m_edited = false;
}

void LineEdit::AddStateFlag(Trevalo::StateFlag flag)
{
    ApplyStateFlags(m_stateFlags | flag);
}

void LineEdit::RemoveStateFlag(Trevalo::StateFlag flag)
{
    ApplyStateFlags(m_stateFlags & ~Trevalo::StateFlags(flag));
}

void LineEdit::SetStateFlags(Trevalo::StateFlags flags)
{
    ApplyStateFlags(flags);
}

Trevalo::StateFlags LineEdit::GetStateFlags() const
{
    return m_stateFlags;
}

void LineEdit::ApplyStateFlags(Trevalo::StateFlags flags)
{
    constexpr int pictureMargin = 10;
    m_stateFlags = flags;
    // Any flag reserves the margin, whereas the picture is fetched only for DifferentValues.
    setTextMargins(0, 0, flags ? pictureMargin : 0, 0);
    update();
}

void LineEdit::paintEvent(QPaintEvent* event)
{
    // The field paints first, so that the picture lies on top of it.
    QLineEdit::paintEvent(event);
    if (m_stateFlags.testFlag(Trevalo::DifferentValues) && m_differentValuesPicture.isNull())
        m_differentValuesPicture = PushButtonTrevalo::DifferentValuesPicture(m_dayMode);
    PushButtonTrevalo::PaintDifferentValues(this, m_stateFlags, m_differentValuesPicture);
}
