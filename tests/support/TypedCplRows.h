#pragma once

#include <QString>
#include <QtTest>

namespace TestSupport
{
// What a CPL field answers to a text that is not one of the values
// 0, 1 and 2 the test cabinets offer.
inline QString CplRefused(const QString& typed)
{
    return QStringLiteral("\"%1\" is not a CPL value of these cabinets; they offer 0, 1, 2. Nothing was changed.")
        .arg(typed);
}

// The columns typed, value and message, with the rows every panel's CPL
// field shares; the panel's test adds its own.
inline void AddTypedCplRows()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("an offered value") << QStringLiteral("2") << 2 << QString();
    QTest::newRow("a value not offered is refused, and told") << QStringLiteral("5") << 0 << CplRefused("5");
}
} // namespace TestSupport
