#pragma once

#include <QSpinBox>

class ApplicationExtended_Interface;

// The program's whole-number field with step buttons. It tells what it did
// not take as typed, as every typed field does (InputRefusal): a number
// beyond its range is taken at the nearer end with a message naming the
// value taken, and a text that is no number keeps the old value with a
// message. QSpinBox alone drops the keystroke that would leave the range
// (400 typed into 1 to 365 reads 40) and puts the old value back for a
// number below it (0), without a word.
class SpinBoxTrevalo : public QSpinBox
{
    Q_OBJECT

public:
    explicit SpinBoxTrevalo(QWidget* parent = nullptr);

    // The application whose message box tells; null: the registered one.
    void SetApplication(ApplicationExtended_Interface* application);
    // A unit named after the count: the suffix for 1 and for every other
    // value (" day", " days"), which the field shows as its value changes
    // and reads in what is typed, either way.
    void SetCountedSuffix(const QString& one, const QString& many);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    void OnEditingFinished();
    // A text without the field's prefix and suffix, trimmed.
    QString Stripped(const QString& text) const;
    // The suffix the field shows with the value.
    QString SuffixFor(qlonglong value) const;
    // The number in a text as the field shows it (prefix and suffix
    // optional); false when it holds none.
    bool ReadNumber(const QString& text, qlonglong* number) const;

    ApplicationExtended_Interface* m_application = nullptr;
    QString m_suffixOne;
    QString m_suffixMany;
    // What the user typed when the field had to correct it, told once the
    // field shows the value it kept or took (fixup runs inside the spin
    // box's own handling of Return and the loss of focus).
    mutable QString m_corrected;
    mutable bool m_correctionPending = false;
};
