#pragma once

#include <QLineEdit>
#include <QString>
#include <QtTest>

namespace TestSupport
{
// Types text as keys, one key a character, each carrying its character as
// its text as the keyboard's keys do; a character beyond ASCII (a
// direction override, a zero-width space) comes as a key of its own.
inline void TypeKeys(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
    {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Types text as a keyboard's keys come (a US layout): a character on a
// key's upper half ("+", a capital) comes with Shift pressed before it and
// let go after, each a key event of its own, as X11 sends them.
inline void TypeOnKeyboard(QWidget* widget, const QString& text)
{
    static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    for (const QChar c : text)
    {
        if (c.unicode() >= 0x80)
        {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            continue;
        }
        const bool shift = c.isUpper() || shifted.contains(c);
        if (!shift)
        {
            QTest::keyClick(widget, c.toLatin1());
            continue;
        }
        QTest::keyPress(widget, Qt::Key_Shift);
        QTest::keyClick(widget, c.toLatin1(), Qt::ShiftModifier);
        QTest::keyRelease(widget, Qt::Key_Shift, Qt::ShiftModifier);
    }
}

// Types text into a field as a user does: its text selected, the keys,
// then Return. The field's own signals (editingFinished, returnPressed and
// those of the focus a box takes afterwards) reach the receiver as they
// would from the keyboard, which a set text and an emitted signal do not.
inline void TypeAndReturn(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}
} // namespace TestSupport
