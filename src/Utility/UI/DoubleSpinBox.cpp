/*
 * Keeps one number and moves it between a text field, two step buttons and the callers. Typed text
 * that parses, button steps and SetValue all end in Request, which checks the range, stores the
 * value and emits ValueChanged for a real change. It then rewrites the text from the stored value,
 * so a refused entry falls back to the kept one, and emits Activated last. Setting a limit
 * bypasses Request: it pulls the value into the range and emits ValueChanged alone.
 */
#include "Utility/UI/DoubleSpinBox.h"

#include "Utility/UI/InputRefusal.h"

#include "Utility/Controller/ToolkitSettings.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/UiUtilities.h"

#include <QScopedValueRollback>
#include <QVariant>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>

#include <cmath>

namespace
{
// Smaller changes are rounding noise of the text round trip.
constexpr double changeThreshold = 0.00001;

void SetUpStepButton(PushButtonTrevalo* button, const QString& styleClass)
{
    // Reached by Tab after the field, as a digital editor's steps are.
    UiUtilities::SetStepAutoRepeat(button);
    button->setProperty("customStyle", styleClass);
}
} // namespace

DoubleSpinBox::DoubleSpinBox(QWidget* parent) : DoubleSpinBox(parent, QStringLiteral("lineEditKelvonSpinbox")) {}

DoubleSpinBox::DoubleSpinBox(QWidget* parent, const QString& style) : QWidget(parent)
{
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lineEdit->setProperty("customStyle", style);
    m_lineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_lineEdit->setCursor(Qt::ArrowCursor);

    m_decButton = new PushButtonTrevalo(this);
    m_incButton = new PushButtonTrevalo(this);
    SetUpStepButton(m_decButton, QStringLiteral("buttonKelvonSpinboxDec"));
    SetUpStepButton(m_incButton, QStringLiteral("buttonKelvonSpinboxInc"));
    m_decButton->setText(QStringLiteral("-"));
    m_incButton->setText(QStringLiteral("+"));

    QHBoxLayout* layout = UiUtilities::CreateTightRow(this, {m_lineEdit, m_decButton, m_incButton});
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));

    // QLineEdit emits this on Enter and on loss of focus, so leaving the field commits the text
    // too.
    connect(m_lineEdit, &QLineEdit::editingFinished, this, &DoubleSpinBox::OnLineEditEditingFinished);
    connect(m_decButton, &QPushButton::clicked, this, &DoubleSpinBox::OnButtonDecClicked);
    connect(m_incButton, &QPushButton::clicked, this, &DoubleSpinBox::OnButtonIncClicked);
    ToolkitSettings::HearUnits(this, &DoubleSpinBox::OnMeasuringUnitsChanged);
    ToolkitSettings::HearLook(this, &DoubleSpinBox::OnDayModeChanged);
}

void DoubleSpinBox::SetValue(double value)
{
    Request(value);
}

double DoubleSpinBox::GetStoredValue() const
{
    return m_value;
}

double DoubleSpinBox::GetValue(bool& ok) const
{
    ok = false;
    return StringHelpers::ParseUnitValue(m_lineEdit->text(), m_unit, ToolkitSettings::Current().GetMeasuringUnits(),
        ToolkitSettings::Current().GetTemperatureUnit(), &ok, /*allowFullCircle=*/false);
}

// Equal ends are refused as well: with a minimum of 0, a maximum of 0 returns false and the old
// limit stays. A stored value above the new maximum is pulled down and reported, so 12 becomes 10
// under a maximum of 10. To move the range up, from 0..10 to 20..30, call this before SetMinimum,
// which would refuse 20 while the maximum is still 10.
bool DoubleSpinBox::SetMaximum(double maximum)
{
    if (m_hasMinimum && maximum <= m_minimum)
        return false;
    m_maximum = maximum;
    m_hasMaximum = true;
    if (m_value > maximum)
    {
        m_value = maximum;
        UpdateText();
        emit ValueChanged(m_value);
    }
    return true;
}

// Moving the range down, from 20..30 to 0..10, needs this call before SetMaximum, which would
// refuse 10 while the minimum is still 20.
bool DoubleSpinBox::SetMinimum(double minimum)
{
    if (m_hasMaximum && m_maximum <= minimum)
        return false;
    m_minimum = minimum;
    m_hasMinimum = true;
    if (m_value < minimum)
    {
        m_value = minimum;
        UpdateText();
        emit ValueChanged(m_value);
    }
    return true;
}

void DoubleSpinBox::SetIncrementSteps(double fine, double coarse)
{
    m_fineStep = fine;
    m_coarseStep = coarse;
}

// The field keeps its present text until the next UpdateText. The same goes for SetUnit, so set
// both before the value.
void DoubleSpinBox::SetPrecision(int precision)
{
    m_precision = precision;
}

int DoubleSpinBox::GetPrecision() const
{
    return m_precision;
}

void DoubleSpinBox::SetUnit(Units::Unit unit)
{
    m_unit = unit;
}

QList<double> DoubleSpinBox::GetRangeEnds() const
{
    QList<double> ends;
    if (m_hasMinimum)
        ends << m_minimum;
    if (m_hasMaximum)
        ends << m_maximum;
    return ends;
}

// Locks the field alone; the step buttons can still change the value.
void DoubleSpinBox::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    ApplyFieldEnabled();
}

void DoubleSpinBox::ApplyFieldEnabled()
{
    // Both flags must allow it, so enabling the widget again does not unlock a read-only field.
    m_lineEdit->setEnabled(m_enabled && !m_readOnly);
}

void DoubleSpinBox::setEnabled(bool enabled)
{
    m_enabled = enabled;
    m_decButton->setEnabled(enabled);
    m_incButton->setEnabled(enabled);
    ApplyFieldEnabled();
}

void DoubleSpinBox::setDisabled(bool disabled)
{
    setEnabled(!disabled);
}

void DoubleSpinBox::SetLineEditVisible(bool visible)
{
    const bool showField = isVisible() && visible;
    m_lineEdit->setVisible(showField);
    UiUtilities::SetCustomStyleSheet(m_decButton,
        showField ? QStringLiteral("buttonKelvonSpinboxDec") : QStringLiteral("buttonKelvonSpinboxDecNoLineEdit"));
}

void DoubleSpinBox::AddStateFlag(Trevalo::StateFlag flag)
{
    m_incButton->AddStateFlag(flag);
}

void DoubleSpinBox::RemoveStateFlag(Trevalo::StateFlag flag)
{
    m_incButton->RemoveStateFlag(flag);
}

void DoubleSpinBox::SetStateFlags(Trevalo::StateFlags flags)
{
    m_incButton->SetStateFlags(flags);
}

QLineEdit* DoubleSpinBox::GetLineEdit() const
{
    return m_lineEdit;
}

PushButtonTrevalo* DoubleSpinBox::GetDecrementButton() const
{
    return m_decButton;
}

PushButtonTrevalo* DoubleSpinBox::GetIncrementButton() const
{
    return m_incButton;
}

void DoubleSpinBox::Request(double requested)
{
    const bool belowMaximum = !m_hasMaximum || requested <= m_maximum;
    const bool aboveMinimum = !m_hasMinimum || requested >= m_minimum;
    // A value outside the range is dropped, not clamped: at 9.95 with a maximum of 10 and a step
    // of 0.1, a plus click asks for 10.05 and the value stays 9.95. NaN fails the last comparison
    // and is dropped too.
    if (belowMaximum && aboveMinimum && std::abs(requested - m_value) >= changeThreshold)
    {
        m_value = requested;
        emit ValueChanged(requested);
    }
    // With the field hidden the value returns to 0 after a request, so a click asks for one step
    // from 0, such as 0.1 or -0.1, and not for a running sum. The widget's own visibility is
    // tested as well, because a child counts as hidden while its parent is, and the value must
    // then be kept.
    const bool buttonsOnly = isVisible() && !m_lineEdit->isVisible();
    if (buttonsOnly)
        m_value = 0.0;
    else
        UpdateText();
    // Sent after value and text are settled, so a slot that reads them back sees the outcome of
    // the request.
    emit Activated(requested);
}

double DoubleSpinBox::CurrentStep() const
{
    // Read anew for each click, so the step size can change during a run of clicks.
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier) ? m_coarseStep : m_fineStep;
}

void DoubleSpinBox::OnButtonDecClicked()
{
    Request(m_value - CurrentStep());
}

void DoubleSpinBox::OnButtonIncClicked()
{
    Request(m_value + CurrentStep());
}

// Exactly 360 or -360 is not beyond a turn. Text that does not parse gives false, which leaves it
// to the caller's own parse to report.
bool DoubleSpinBox::IsAngleBeyondFullTurn(const QString& text)
{
    constexpr double FullTurn = 360.0;
    bool ok = false;
    const double degrees =
        StringHelpers::ParseUnitValue(text, Units::Angle, ToolkitSettings::Current().GetMeasuringUnits(),
            ToolkitSettings::Current().GetTemperatureUnit(), &ok, /*allowFullCircle=*/true);
    return ok && std::abs(degrees) > FullTurn;
}

void DoubleSpinBox::TellAngleRefused(
    const InputRefusal::Field& field, const QString& text, ApplicationExtended_Interface* application)
{
    InputRefusal::Tell(application, field.Name(tr("Angle")),
        tr("%1 is more than one full turn: enter an angle between -360° and 360°. Nothing was changed.")
            .arg(text.trimmed()));
}

void DoubleSpinBox::TellUnreadable(
    const InputRefusal::Field& field, const QString& text, ApplicationExtended_Interface* application)
{
    InputRefusal::Tell(application, field.Name(tr("Value")),
        tr("\"%1\" is not a value this field can take. Nothing was changed.").arg(text.trimmed()));
}

void DoubleSpinBox::OnLineEditEditingFinished()
{
    const QString typed = m_lineEdit->text();
    if (m_unit == Units::Angle && IsAngleBeyondFullTurn(typed))
    {
        // The field is put back first: should the message take the focus, editingFinished can fire
        // again, and it then finds the kept value instead of the refused text.
        UpdateText();
        TellAngleRefused(this, typed);
        return;
    }
    bool ok = false;
    const double parsed = GetValue(ok);
    if (ok)
    {
        // Stays true while Request emits its signals, so directly connected slots can tell typing
        // from stepping. The rollback restores the former value on return.
        const QScopedValueRollback<bool> typing(m_takingTypedValue, true);
        Request(parsed);
        return;
    }
    // Only what the user typed is told: the field's own text, such as the
    // mark of no value, may not parse either.
    const bool edited = m_lineEdit->isModified();
    // This can call setText, which clears the modified mark, so the mark is read before it.
    UpdateText();
    if (edited)
        TellUnreadable(this, typed);
}

void DoubleSpinBox::OnDayModeChanged(bool)
{
    update();
}

// The stored number does not depend on the units shown, so only the text is rewritten.
void DoubleSpinBox::OnMeasuringUnitsChanged()
{
    UpdateText();
}

QString DoubleSpinBox::TextOf(double value) const
{
    return StringHelpers::FormatUnitValue(value, m_unit, ToolkitSettings::Current().GetMeasuringUnits(),
        ToolkitSettings::Current().GetTemperatureUnit(), m_precision, /*withUnit=*/true, /*withSpace=*/true);
}

void DoubleSpinBox::UpdateText()
{
    const QString text = TextOf(m_value);
    // An equal text is left alone, since setText would move the cursor to the end, drop the
    // selection and clear the undo history.
    if (m_lineEdit->text() != text)
        m_lineEdit->setText(text);
}
