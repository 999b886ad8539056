#include "Utility/UI/SpinBoxTrevalo.h"

#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/InputRefusal.h"

#include <QLocale>

#include <algorithm>
#include <limits>

SpinBoxTrevalo::SpinBoxTrevalo(QWidget* parent) : QSpinBox(parent)
{
    connect(this, &QAbstractSpinBox::editingFinished, this, &SpinBoxTrevalo::OnEditingFinished);
}

void SpinBoxTrevalo::SetApplication(ApplicationExtended_Interface* application)
{
    m_application = application;
}

QString SpinBoxTrevalo::Stripped(const QString& text) const
{
    QString stripped = text;
    if (!prefix().isEmpty() && stripped.startsWith(prefix()))
        stripped.remove(0, prefix().size());
    if (!suffix().isEmpty() && stripped.endsWith(suffix()))
        stripped.chop(suffix().size());
    return stripped.trimmed();
}

bool SpinBoxTrevalo::ReadNumber(const QString& text, qlonglong* number) const
{
    const QString stripped = Stripped(text);
    bool ok = false;
    *number = locale().toLongLong(stripped, &ok);
    if (!ok)
        *number = stripped.toLongLong(&ok);
    return ok;
}

QValidator::State SpinBoxTrevalo::validate(QString& input, int& pos) const
{
    const QValidator::State state = QSpinBox::validate(input, pos);
    qlonglong number = 0;
    // A number beyond the range may be typed whole: the field takes it at
    // the nearer end and says so when the edit ends.
    if (state == QValidator::Invalid && ReadNumber(input, &number))
        return QValidator::Intermediate;
    return state;
}

void SpinBoxTrevalo::fixup(QString& input) const
{
    QSpinBox::fixup(input);
    m_corrected = input;
    m_correctionPending = true;
    qlonglong number = 0;
    if (!ReadNumber(input, &number))
        return; // the spin box keeps its value
    const int taken = int(std::clamp<qlonglong>(number, minimum(), maximum()));
    input = prefix() + textFromValue(taken) + suffix();
}

void SpinBoxTrevalo::OnEditingFinished()
{
    if (!m_correctionPending)
        return;
    m_correctionPending = false;
    const QString typed = m_corrected;
    qlonglong number = 0;
    if (!ReadNumber(typed, &number))
    {
        DoubleSpinBox::TellUnreadable(Stripped(typed), m_application);
        return;
    }
    // As the field shows a value; a typed number beyond int as typed.
    const InputRefusal::ValueText asShown = [this](double value) {
        const qlonglong whole = qlonglong(value);
        const bool inRange = whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max();
        return prefix() + (inRange ? textFromValue(int(whole)) : QString::number(whole)) + suffix();
    };
    (void)InputRefusal::TellIfTakenOtherwise(m_application, double(number), text(), asShown, /*angle=*/false);
}
