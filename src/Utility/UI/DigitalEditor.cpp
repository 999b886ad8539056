/*
 * Edits one number by typing or by stepping. Both ways end in the same ValueChanged signal, so a
 * receiver first calls TakePendingIncrementValue: non-zero means that a button was clicked, zero
 * that the text is to be read with GetValue. The buttons do not change the text themselves; the
 * new value comes back through SetValue.
 */
#include "Utility/UI/DigitalEditor.h"

#include "Utility/Controller/ToolkitSettings.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/UiUtilities.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVariant>

namespace
{
constexpr int stepButtonWidth = 24;
constexpr int defaultPrecision = -1;

PushButtonTrevalo* CreateStepButton(QWidget* parent, const QString& styleClass, const QString& text)
{
    auto* button = new PushButtonTrevalo(parent);
    button->setProperty("customStyle", styleClass);
    button->setText(text);
    button->setFixedWidth(stepButtonWidth);
    UiUtilities::SetStepAutoRepeat(button);
    return button;
}
} // namespace

DigitalEditor::DigitalEditor(ApplicationExtended_Interface* app, Units::Unit unit, bool hideField, QWidget* parent,
    bool formatWithUnits, unsigned int fieldWidth)
    : QWidget(parent), m_app(app), m_unit(unit), m_formatWithUnits(formatWithUnits)
{
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A hidden field keeps its space, so the step buttons stand in the same place in cells with
    // and without one.
    policy.setRetainSizeWhenHidden(true);
    m_lineEdit->setSizePolicy(policy);
    m_lineEdit->setFixedWidth(static_cast<int>(fieldWidth));
    m_lineEdit->setProperty("customStyle", QStringLiteral("lineEditKelvonDefault"));
    m_lineEdit->setVisible(!hideField);

    m_decButton = CreateStepButton(this, QStringLiteral("buttonKelvonPairDec"), QStringLiteral("-"));
    m_incButton = CreateStepButton(this, QStringLiteral("buttonKelvonPairInc"), QStringLiteral("+"));

    UiUtilities::CreateTightRow(this, {m_lineEdit, m_decButton, m_incButton});
    setContentsMargins(3, 0, 3, 0);

    // With its field the editor takes the focus into the field; without
    // one its step buttons take it themselves, and the editor, which has no
    // look of its own to show the focus with, is no stop of the Tab walk.
    if (!hideField)
    {
        setFocusPolicy(Qt::StrongFocus);
        setFocusProxy(m_lineEdit);
    }
    // editingFinished comes with Return or a loss of focus, not with each keystroke, so a
    // half-typed number is not committed.
    connect(m_lineEdit, &QLineEdit::editingFinished, this, &DigitalEditor::ValueChanged);
    connect(m_decButton, &QPushButton::clicked, this, &DigitalEditor::OnBtnDecClicked);
    connect(m_incButton, &QPushButton::clicked, this, &DigitalEditor::OnBtnIncClicked);
}

void DigitalEditor::SetValue(double value)
{
    // Filling the field must not look like an edit to whoever listens to it. setText also clears
    // the modified flag, by which DigitalDelegate tells typed text from text set here.
    const QSignalBlocker blocker(m_lineEdit);
    m_lineEdit->setText(TextOf(value));
}

QString DigitalEditor::TextOf(double value) const
{
    // Without units the text has one decimal: 12.34 shows as 12.3.
    if (!m_formatWithUnits)
        return QString::number(value, 'f', 1);
    return StringHelpers::FormatUnitValue(value, m_unit, ToolkitSettings::Current().GetMeasuringUnits(),
        ToolkitSettings::Current().GetTemperatureUnit(), defaultPrecision, /*withUnit=*/true, /*withSpace=*/true);
}

double DigitalEditor::GetValue(bool& ok) const
{
    ok = false;
    return StringHelpers::ParseUnitValue(m_lineEdit->text(), m_unit, ToolkitSettings::Current().GetMeasuringUnits(),
        ToolkitSettings::Current().GetTemperatureUnit(), &ok, /*allowFullCircle=*/false);
}

int DigitalEditor::TakePendingIncrementValue()
{
    // Read and reset, so a click counts once: a second call returns 0 until the next click.
    const int step = m_pendingIncrement;
    m_pendingIncrement = 0;
    return step;
}

int DigitalEditor::StepSize() const
{
    constexpr int coarseStep = 2;
    constexpr int fineStep = 1;
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier) ? coarseStep : fineStep;
}

void DigitalEditor::OnBtnDecClicked()
{
    // Set before the signal, since a directly connected slot takes the step while the signal is
    // being emitted. A further click before that overwrites the step and does not add to it.
    m_pendingIncrement = -StepSize();
    emit ValueChanged();
}

void DigitalEditor::OnBtnIncClicked()
{
    m_pendingIncrement = StepSize();
    emit ValueChanged();
}

// Hides QWidget::setEnabled, which is not virtual, so this version runs only for calls through a
// DigitalEditor. The buttons get the state explicitly because a child disabled by its own call
// stays disabled when its parent is enabled.
void DigitalEditor::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    m_decButton->setEnabled(enabled);
    m_incButton->setEnabled(enabled);
}

void DigitalEditor::SelectAllLineEdit()
{
    m_lineEdit->selectAll();
}

void DigitalEditor::DeselectLineEdit()
{
    m_lineEdit->deselect();
}

QLineEdit* DigitalEditor::GetLineEdit() const
{
    return m_lineEdit;
}

PushButtonTrevalo* DigitalEditor::GetDecrementButton() const
{
    return m_decButton;
}

PushButtonTrevalo* DigitalEditor::GetIncrementButton() const
{
    return m_incButton;
}
