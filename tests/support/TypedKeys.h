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
