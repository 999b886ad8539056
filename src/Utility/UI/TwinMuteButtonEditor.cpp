/*
 * Holds two checkable mute buttons side by side, where checked means muted, and hides the right
 * one for a source that is no pair. A user's click on either emits MuteStateChanged, which does
 * not say which part changed: the listener reads GetMuteL and GetMuteR, already at their new
 * values. The setters change a button without that signal.
 */
#include "Utility/UI/TwinMuteButtonEditor.h"

#include "Utility/UI/IconPixmaps.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/UiUtilities.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVariant>

namespace
{
PushButtonTrevalo* CreateMuteButton(QWidget* parent)
{
    auto* button = new PushButtonTrevalo(parent);
    button->setCheckable(true);
    button->SetIconDay(IconPixmaps::Icon(QStringLiteral(":/Resources/kelvonMute_day.svg")));
    button->SetIconNight(IconPixmaps::Icon(QStringLiteral(":/Resources/kelvonMute.svg")));
    return button;
}
} // namespace

TwinMuteButtonEditor::TwinMuteButtonEditor(bool paired, QWidget* parent) : QWidget(parent)
{
    m_left = CreateMuteButton(this);
    m_right = CreateMuteButton(this);
    // Set once, as the right button only ever appears as the second of a pair; the left one's
    // class depends on the pair and comes from UpdatePair.
    m_right->setProperty("customStyle", QStringLiteral("triStateButtonKelvonDefaultRedRight"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 0, 3, 0);
    layout->setSpacing(0);
    layout->addWidget(m_left);
    layout->addWidget(m_right);
    setContentsMargins(0, 0, 0, 0);
    UpdatePair(paired);
    connect(m_left, &QPushButton::clicked, this, &TwinMuteButtonEditor::MuteStateChanged);
    connect(m_right, &QPushButton::clicked, this, &TwinMuteButtonEditor::MuteStateChanged);
}

bool TwinMuteButtonEditor::GetMuteL() const
{
    return m_left->isChecked();
}

void TwinMuteButtonEditor::SetMuteL(bool mute)
{
    // MuteStateChanged hangs on clicked, which setChecked does not emit; the blocker also silences
    // toggled for code connected to the button from GetLeftButton.
    const QSignalBlocker blocker(m_left);
    m_left->setChecked(mute);
}

bool TwinMuteButtonEditor::GetMuteR() const
{
    return m_right->isChecked();
}

void TwinMuteButtonEditor::SetMuteR(bool mute)
{
    const QSignalBlocker blocker(m_right);
    m_right->setChecked(mute);
}

void TwinMuteButtonEditor::UpdatePair(bool paired)
{
    // Hiding leaves the check as it is: GetMuteR still returns the last value for a single source,
    // and it shows again when the pair returns.
    m_right->setVisible(paired);
    UiUtilities::SetCustomStyleSheet(m_left,
        paired ? QStringLiteral("triStateButtonKelvonDefaultRedLeft")
               : QStringLiteral("triStateButtonKelvonDefaultRed"));
}

PushButtonTrevalo* TwinMuteButtonEditor::GetLeftButton() const
{
    return m_left;
}

PushButtonTrevalo* TwinMuteButtonEditor::GetRightButton() const
{
    return m_right;
}
