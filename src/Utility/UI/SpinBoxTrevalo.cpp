#include "Utility/UI/SpinBoxTrevalo.h"

#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/InputRefusal.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

SpinBoxTrevalo::SpinBoxTrevalo(QWidget* parent) : QSpinBox(parent)
{
    connect(this, &QAbstractSpinBox::editingFinished, this, &SpinBoxTrevalo::OnEditingFinished);
}

void SpinBoxTrevalo::SetApplication(ApplicationExtended_Interface* application)
{
    m_application = application;
}

void SpinBoxTrevalo::SetCountedSuffix(const QString& one, const QString& many)
{
    const bool first = m_suffixOne.isNull() && m_suffixMany.isNull();
    m_suffixOne = one;
    m_suffixMany = many;
    setSuffix(SuffixFor(value()));
    if (first)
        connect(this, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int shown) { setSuffix(SuffixFor(shown)); });
}

QString SpinBoxTrevalo::SuffixFor(qlonglong count) const
{
    if (m_suffixOne.isNull() && m_suffixMany.isNull())
        return suffix();
    return count == 1 ? m_suffixOne : m_suffixMany;
}

QString SpinBoxTrevalo::Stripped(const QString& text) const
{
    QString stripped = text;
    if (!prefix().isEmpty() && stripped.startsWith(prefix()))
        stripped.remove(0, prefix().size());
    // The longer first: " days" ends neither in " day" nor the other way.
    QStringList suffixes{suffix(), m_suffixOne, m_suffixMany};
    std::sort(suffixes.begin(), suffixes.end(),
        [](const QString& one, const QString& other) { return one.size() > other.size(); });
    for (const QString& each : suffixes)
    {
        if (!each.isEmpty() && stripped.endsWith(each))
        {
            stripped.chop(each.size());
            break;
        }
    }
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
    // In the suffix the field shows now: it follows the value once taken.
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
        DoubleSpinBox::TellUnreadable(this, Stripped(typed), m_application);
        return;
    }
    // As the field shows a value; a typed number beyond int as typed. The
    // nearest whole number: the check nudges the typed value by its last
    // bits, and 366 nudged down must not read as 365.
    const InputRefusal::ValueText asShown = [this](double value) {
        const qlonglong whole = std::llround(value);
        const bool inRange = whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max();
        return prefix() + (inRange ? textFromValue(int(whole)) : QString::number(whole)) + SuffixFor(whole);
    };
    (void)InputRefusal::TellIfTakenOtherwise(m_application, this, double(number), text(), asShown, /*angle=*/false);
}
