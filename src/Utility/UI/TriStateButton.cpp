/*
 * Shows one Qt::CheckState with three buttons in a row: either the whole button is visible or its
 * two halves are. Clicks on them end in SetState, which stores the state, carries it to the whole
 * button, lets ApplySplit choose what shows and then emits the signals. ApplySplit decides from
 * m_state and m_hovered, so the code that changes one of them calls it afterwards. The look is
 * kept apart from this: BuildLook gives out the style classes for m_buttonStyle, and ShowPictures
 * the icons or letters, which follow m_dayMode in the two mute styles.
 */
#include "Utility/UI/TriStateButton.h"

#include "Utility/Controller/ToolkitSettings.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/UiUtilities.h"

#include <QVariant>
#include <QEvent>
#include <QHBoxLayout>
#include <QSignalBlocker>

#include <cmath>

TriStateButton::TriStateButton(QWidget* parent) : QWidget(parent)
{
    m_wholeButton = new PushButtonTrevalo(this);
    m_wholeButton->setCheckable(true);
    m_leftHalf = new PushButtonTrevalo(this);
    m_rightHalf = new PushButtonTrevalo(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_wholeButton);
    layout->addWidget(m_leftHalf);
    layout->addWidget(m_rightHalf);
    // The focus given to the button goes to the half that shows, which
    // draws it.
    setFocusProxy(m_wholeButton);
    m_dayMode = ToolkitSettings::Current().IsDayMode();
    BuildLook();
    ApplySplit();
    ToolkitSettings::HearLook(this, &TriStateButton::OnDayModeChanged);
    connect(m_wholeButton, &QPushButton::clicked, this, &TriStateButton::OnPbCompleteClicked);
    connect(m_leftHalf, &QPushButton::clicked, this, &TriStateButton::OnPbLeftClicked);
    connect(m_rightHalf, &QPushButton::clicked, this, &TriStateButton::OnPbRightClicked);
}

// The hidden buttons are dimmed too, so that a split or a merge under the mouse keeps the opacity.
void TriStateButton::SetDimmed(bool dimmed)
{
    for (PushButtonTrevalo* button : {m_wholeButton, m_leftHalf, m_rightHalf})
        button->SetDimmed(dimmed);
}

bool TriStateButton::IsDimmed() const
{
    return m_wholeButton->IsDimmed();
}

void TriStateButton::SetState(Qt::CheckState state)
{
    // Clicked comes last, so that a handler that sets the state the model
    // really took is not overwritten by the requested one.
    if (state == m_state)
    {
        emit Clicked(state);
        return;
    }
    m_state = state;
    {
        // setChecked emits toggled when the value changes; blocked, so that code connected to the
        // button from GetWholeButton does not take a state set here for a second change. The mixed
        // state leaves the button unchecked.
        const QSignalBlocker blocker(m_wholeButton);
        m_wholeButton->setChecked(state == Qt::Checked);
    }
    if (state == Qt::PartiallyChecked)
        m_wholeButton->AddStateFlag(Trevalo::DifferentValues);
    else
        m_wholeButton->RemoveStateFlag(Trevalo::DifferentValues);
    // Needs the new m_state: a button that turns mixed under the mouse splits at once, and one
    // that leaves the mixed state there becomes whole again.
    ApplySplit();
    emit StateChanged(state);
    emit Clicked(state);
}

Qt::CheckState TriStateButton::GetState() const
{
    return m_state;
}

// Unlike QAbstractButton::setChecked, this also emits Clicked, even where the state stays the
// same.
void TriStateButton::setChecked(bool checked)
{
    SetState(checked ? Qt::Checked : Qt::Unchecked);
}

// Qt toggles the button before it emits clicked, so checked is the new value. A mixed button is
// unchecked, so a click on the whole of it, by key while the mouse is elsewhere, arrives as true
// and turns everything on.
void TriStateButton::OnPbCompleteClicked(bool checked)
{
    SetState(checked ? Qt::Checked : Qt::Unchecked);
}

void TriStateButton::OnPbLeftClicked()
{
    SetState(Qt::Checked);
}

void TriStateButton::OnPbRightClicked()
{
    SetState(Qt::Unchecked);
}

void TriStateButton::SetButtonStyle(ButtonStyle style)
{
    if (style == m_buttonStyle)
        return;
    m_buttonStyle = style;
    BuildLook();
}

TriStateButton::ButtonStyle TriStateButton::GetButtonStyle() const
{
    return m_buttonStyle;
}

void TriStateButton::SetDayMode(bool dayMode)
{
    m_dayMode = dayMode;
    // The style classes are those of both looks, and the switch of the
    // application's sheet restyles the halves: only the pictures change.
    if (m_buttonStyle == MuteRed || m_buttonStyle == NoBalloonRed)
        ShowPictures();
}

void TriStateButton::OnDayModeChanged(bool mode)
{
    SetDayMode(mode);
}

bool TriStateButton::IsDayMode() const
{
    return m_dayMode;
}

// Hides QObject::setProperty, which is not virtual: a call through a QWidget pointer, as in
// UiUtilities::SetCustomStyleSheet, sets the property on the container and not on the whole
// button.
bool TriStateButton::setProperty(const char* name, const QVariant& value)
{
    return m_wholeButton->setProperty(name, value);
}

void TriStateButton::SetIconDay(const QIcon& icon)
{
    m_wholeButton->SetIconDay(icon);
}

void TriStateButton::SetIconNight(const QIcon& icon)
{
    m_wholeButton->SetIconNight(icon);
}

QString TriStateButton::text() const
{
    return m_wholeButton->text();
}

void TriStateButton::setText(const QString& text)
{
    m_wholeButton->setText(text);
}

void TriStateButton::setCheckable(bool checkable)
{
    m_wholeButton->setCheckable(checkable);
}

PushButtonTrevalo* TriStateButton::GetWholeButton() const
{
    return m_wholeButton;
}

PushButtonTrevalo* TriStateButton::GetLeftHalf() const
{
    return m_leftHalf;
}

PushButtonTrevalo* TriStateButton::GetRightHalf() const
{
    return m_rightHalf;
}

void TriStateButton::enterEvent(QEvent* event)
{
    // Kept in every state, not just the mixed one, because SetState relies on it when the state
    // changes under a resting mouse. Moving from one half to the other sends no leave event here,
    // as both are children.
    m_hovered = true;
    ApplySplit();
    QWidget::enterEvent(event);
}

void TriStateButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    ApplySplit();
    QWidget::leaveEvent(event);
}

void TriStateButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
    {
        // Both directions are passed on: setEnabled(false) marks a child as disabled in its own
        // right, and Qt does not lift that when the parent is enabled. A half disabled separately
        // is therefore enabled again along with the switch.
        const bool enabled = isEnabled();
        m_wholeButton->setEnabled(enabled);
        m_leftHalf->setEnabled(enabled);
        m_rightHalf->setEnabled(enabled);
    }
}

void TriStateButton::ApplySplit()
{
    const bool split = m_state == Qt::PartiallyChecked && m_hovered;
    // Read before anything is shown or hidden, since that can move the focus.
    const bool focus = m_wholeButton->hasFocus() || m_leftHalf->hasFocus() || m_rightHalf->hasFocus();
    if (!split)
    {
        // The button that takes over is shown and given the focus before the others hide; hiding
        // the one with the focus first would make Qt pass it on to another control.
        m_wholeButton->show();
        setFocusProxy(m_wholeButton);
        if (focus)
            m_wholeButton->setFocus(Qt::OtherFocusReason);
        m_leftHalf->hide();
        m_rightHalf->hide();
        return;
    }
    // Taken before the halves show, because the layout then divides the room among all visible
    // buttons and the width is no longer that of the whole.
    const int wholeWidth = m_wholeButton->width();
    m_leftHalf->show();
    m_rightHalf->show();
    setFocusProxy(m_leftHalf);
    if (focus)
        m_leftHalf->setFocus(Qt::OtherFocusReason);
    m_wholeButton->hide();
    if (m_leftHalf->width() + m_rightHalf->width() != wholeWidth)
    {
        // Rounding up gives the left half the odd pixel: a whole 41 wide makes minimums of 21 and
        // 20, one 40 wide makes 20 and 19.
        const int half = static_cast<int>(std::ceil(wholeWidth * 0.5));
        m_leftHalf->setMinimumWidth(half);
        m_rightHalf->setMinimumWidth(half - 1);
        updateGeometry();
    }
}

void TriStateButton::BuildLook()
{
    struct Look
    {
        const char* whole;
        const char* left;
        const char* right;
    };
    // Indexed by ButtonStyle, so the rows keep the order of the enum: Grey, 3, takes the fourth. A
    // new style needs its row here and the upper bound of the check below raised.
    static const Look looks[] = {
        {"triStateButtonKelvonDefault", "triStateButtonKelvonDefaultLeft", "triStateButtonKelvonDefaultRight"},
        {"triStateButtonKelvonDefaultRed", "triStateButtonKelvonDefaultRedLeft", "triStateButtonKelvonDefaultRedRight"},
        {"triStateButtonKelvonNoBalloonRed", "triStateButtonKelvonNoBalloonRedLeft",
            "triStateButtonKelvonNoBalloonRedRight"},
        {"triStateButtonKelvonGrey", "triStateButtonKelvonGreyLeft", "triStateButtonKelvonGreyRight"},
        {"buttonKelvonYellow", "triStateButtonKelvonDefaultLeft", "triStateButtonKelvonDefaultRight"},
        {"buttonKelvonRed", "triStateButtonKelvonDefaultLeft", "triStateButtonKelvonDefaultRight"},
    };
    if (m_buttonStyle < Default || m_buttonStyle > Red)
        return;
    const Look& look = looks[m_buttonStyle];
    ShowPictures();
    UiUtilities::SetCustomStyleSheet(m_wholeButton, QString::fromLatin1(look.whole));
    UiUtilities::SetCustomStyleSheet(m_leftHalf, QString::fromLatin1(look.left));
    UiUtilities::SetCustomStyleSheet(m_rightHalf, QString::fromLatin1(look.right));
}

void TriStateButton::ShowPictures()
{
    if (m_buttonStyle == MuteRed || m_buttonStyle == NoBalloonRed)
    {
        const QIcon mute(m_dayMode ? QStringLiteral(":/Resources/kelvonMute_day.svg")
                                   : QStringLiteral(":/Resources/kelvonMute.svg"));
        const QIcon unmute(m_dayMode ? QStringLiteral(":/Resources/kelvonUnmute_day.svg")
                                     : QStringLiteral(":/Resources/kelvonUnmute.svg"));
        m_wholeButton->setIcon(mute);
        // A text given through setText is lost in the mute styles, at the change of style and
        // again at each call of SetDayMode.
        m_wholeButton->setText(QString());
        m_leftHalf->setIcon(mute);
        m_leftHalf->setText(QString());
        m_rightHalf->setIcon(unmute);
        m_rightHalf->setText(QString());
    }
    else
    {
        // Only the halves get letters; the whole button keeps the caption its owner gave it.
        m_leftHalf->setText(QStringLiteral("I"));
        m_rightHalf->setText(QStringLiteral("O"));
    }
}
