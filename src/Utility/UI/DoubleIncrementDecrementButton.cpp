/*
 * Builds a row of two push buttons and turns their clicks into one signal, IncDecClicked, whose
 * flag gives the direction. No number is kept here, so the receiver decides how far a click steps.
 */
#include "Utility/UI/DoubleIncrementDecrementButton.h"

#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/UiUtilities.h"

#include <QVariant>
#include <QHBoxLayout>

DoubleIncrementDecrementButton::DoubleIncrementDecrementButton(QWidget* parent) : QWidget(parent)
{
    m_decButton = new PushButtonTrevalo(this);
    m_decButton->setProperty("customStyle", QStringLiteral("buttonKelvonPairDec"));
    // The style sheets give the pair no picture: the signs tell the ways.
    m_decButton->setText(QStringLiteral("-"));
    m_incButton = new PushButtonTrevalo(this);
    m_incButton->setProperty("customStyle", QStringLiteral("buttonKelvonPairInc"));
    m_incButton->setText(QStringLiteral("+"));
    UiUtilities::CreateTightRow(this, {m_decButton, m_incButton});
    connect(m_decButton, &QPushButton::clicked, this, &DoubleIncrementDecrementButton::OnDecClicked);
    connect(m_incButton, &QPushButton::clicked, this, &DoubleIncrementDecrementButton::OnIncClicked);
}

PushButtonTrevalo* DoubleIncrementDecrementButton::GetDecrementButton() const
{
    return m_decButton;
}

PushButtonTrevalo* DoubleIncrementDecrementButton::GetIncrementButton() const
{
    return m_incButton;
}

// QWidget::setEnabled is not virtual, so this slot hides it: a call through a QWidget pointer goes
// past it and leaves m_enabled as it was. The pair itself stays enabled; only its two buttons
// change.
void DoubleIncrementDecrementButton::setEnabled(bool enabled)
{
    m_enabled = enabled;
    m_decButton->setEnabled(enabled);
    m_incButton->setEnabled(enabled);
}

void DoubleIncrementDecrementButton::setDisabled(bool disabled)
{
    setEnabled(!disabled);
}

void DoubleIncrementDecrementButton::OnIncClicked()
{
    emit IncDecClicked(false);
}

// The flag means decrement, so minus sends true and plus sends false.
void DoubleIncrementDecrementButton::OnDecClicked()
{
    emit IncDecClicked(true);
}
