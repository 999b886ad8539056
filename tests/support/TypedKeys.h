#pragma once

#include <QLineEdit>
#include <QString>
#include <QtTest>

namespace TestSupport
{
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
