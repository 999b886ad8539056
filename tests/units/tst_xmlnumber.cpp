/*
 * Checks how numbers are read from the attributes of an XML element, and what is returned when the
 * text is missing, malformed or out of bounds. The data tables supply rows of text and expected
 * result; each run builds a small element, announces the warning it expects and then reads the
 * attribute. That order matters, because Qt Test matches an announced message only against output
 * that comes after it, and fails the test if the message never arrives.
 */
#include "Utility/Controller/XmlNumber.h"

#include <QDomDocument>
#include <QDomElement>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <limits>

namespace
{

constexpr double Fallback = 7.5;

// An element "Group" that holds the attribute "Delay" with the text, or no
// attribute at all for a null text.
QDomElement GroupWith(QDomDocument& document, const QString& text)
{
    QDomElement element = document.createElement(QStringLiteral("Group"));
    // Null and empty differ here: QString() leaves the attribute out, while "" sets it with no
    // text.
    if (!text.isNull())
        element.setAttribute(QStringLiteral("Delay"), text);
    // QDomElement is a handle to a shared node, so the returned element and the one in the tree
    // are the same.
    document.appendChild(element);
    return element;
}

// Call this before the read. The pattern leaves the reason for the refusal open and pins the text
// and its replacement; both are escaped so that the dot in "10.5" matches only a dot.
void ExpectWarning(const QString& text, const QString& replacement)
{
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^The attribute \"Delay\" of the element \"Group\" holds \"%1\", .*; %2 is "
                                          "used instead\\.$")
                               .arg(QRegularExpression::escape(text), QRegularExpression::escape(replacement))));
}

} // namespace

class TestXmlNumber : public QObject
{
    Q_OBJECT

private slots:
    // The four columns after the text become the bounds. The last column stands for two things: a
    // warning is logged, and the refused flag is set.
    void decimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<bool>("clamped");
        QTest::addColumn<bool>("minimumIncluded");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("warned");
        // lowest() is the most negative double; min() would be the smallest positive normal one
        // and would shut out -3.5.
        const double lowest = std::numeric_limits<double>::lowest();
        const double highest = std::numeric_limits<double>::max();
        QTest::newRow("a number is taken") << "0.0125" << lowest << highest << false << true << 0.0125 << false;
        QTest::newRow("blanks around it are taken") << " -3.5 " << lowest << highest << false << true << -3.5 << false;
        QTest::newRow("a missing attribute is the fallback")
            << QString() << lowest << highest << false << true << Fallback << false;
        QTest::newRow("an empty attribute is the fallback")
            << "" << lowest << highest << false << true << Fallback << false;
        QTest::newRow("nan is refused") << "nan" << lowest << highest << false << true << Fallback << true;
        QTest::newRow("NaN is refused") << "NaN" << lowest << highest << false << true << Fallback << true;
        QTest::newRow("inf is refused") << "inf" << lowest << highest << false << true << Fallback << true;
        // Clamping would give 0 here. The expected 7.5 shows that an infinite value is turned down
        // before the bounds are applied.
        QTest::newRow("-inf is refused even where values clamp")
            << "-inf" << 0.0 << highest << true << true << Fallback << true;
        // The largest double is about 1.8e308, so this text has no finite value.
        QTest::newRow("an overflowing exponent is refused")
            << "1e999" << lowest << highest << false << true << Fallback << true;
        QTest::newRow("a decimal comma is no number")
            << "1,5" << lowest << highest << false << true << Fallback << true;
        QTest::newRow("a word is no number") << "loud" << lowest << highest << false << true << Fallback << true;
        QTest::newRow("the bounds themselves are taken") << "10" << 0.0 << 10.0 << false << true << 10.0 << false;
        QTest::newRow("above a refusing bound is the fallback")
            << "10.5" << 0.0 << 10.0 << false << true << Fallback << true;
        QTest::newRow("below a refusing bound is the fallback")
            << "-1" << 0.0 << 10.0 << false << true << Fallback << true;
        // The same bounds without clamping turn 10.5 into 7.5; with it, 12 becomes 10, still with
        // a warning.
        QTest::newRow("above a clamping bound is the bound") << "12" << 0.0 << 10.0 << true << true << 10.0 << true;
        QTest::newRow("below a clamping bound is the bound") << "-0.001" << 0.0 << 10.0 << true << true << 0.0 << true;
        const XmlNumber::Bounds positive = XmlNumber::Positive();
        QTest::newRow("a positive value is positive")
            << "283.15" << positive.minimum << positive.maximum << positive.clamped << positive.minimumIncluded
            << 283.15 << false;
        // QCOMPARE compares doubles relative to their size, so a result rounded to 0 would fail
        // this row.
        QTest::newRow("a tiny positive value is positive")
            << "1e-300" << positive.minimum << positive.maximum << positive.clamped << positive.minimumIncluded
            << 1e-300 << false;
        QTest::newRow("zero is not positive") << "0" << positive.minimum << positive.maximum << positive.clamped
                                              << positive.minimumIncluded << Fallback << true;
        QTest::newRow("a negative value is not positive")
            << "-4" << positive.minimum << positive.maximum << positive.clamped << positive.minimumIncluded << Fallback
            << true;
    }

    void decimal()
    {
        QFETCH(QString, text);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(bool, clamped);
        QFETCH(bool, minimumIncluded);
        QFETCH(double, expected);
        QFETCH(bool, warned);
        QDomDocument document;
        const QDomElement element = GroupWith(document, text);
        if (warned)
            ExpectWarning(text, QString::number(expected));
        const XmlNumber::Bounds bounds{minimum, maximum, clamped, minimumIncluded};
        // Starts as false, so a true afterwards can only come from the call.
        bool refused = false;
        QCOMPARE(XmlNumber::Decimal(element, QStringLiteral("Delay"), Fallback, bounds, &refused), expected);
        // A clamped value counts as refused too: "-0.001" yields 0 and sets the flag.
        QCOMPARE(refused, warned);
    }

    void integer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("warned");
        QTest::newRow("a number within the bounds") << "10" << 10 << false;
        QTest::newRow("the lower bound") << "1" << 1 << false;
        QTest::newRow("missing") << QString() << 3 << false;
        // Integers are not clamped: 11 gives the fallback 3, not the bound 10.
        QTest::newRow("above the bounds") << "11" << 3 << true;
        QTest::newRow("far above the bounds") << "100000" << 3 << true;
        QTest::newRow("below the bounds") << "0" << 3 << true;
        // Larger than 2147483647, the maximum of a 32-bit int.
        QTest::newRow("beyond an int") << "99999999999" << 3 << true;
        // Refused for its form, since the value 2 would lie within the bounds.
        QTest::newRow("a decimal") << "2.0" << 3 << true;
    }

    void integer()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QFETCH(bool, warned);
        QDomDocument document;
        const QDomElement element = GroupWith(document, text);
        if (warned)
            ExpectWarning(text, QString::number(expected));
        QCOMPARE(XmlNumber::Integer(element, QStringLiteral("Delay"), 3, 1, 10), expected);
    }

    void optionalIntegerLeavesOutWhatItRefuses()
    {
        QDomDocument document;
        QDomElement element = GroupWith(document, QStringLiteral("4"));
        QCOMPARE(XmlNumber::OptionalInteger(element, QStringLiteral("Delay"), 1, 10), std::optional<int>(4));
        // The element has no "Level", so the result is empty rather than some default number.
        QCOMPARE(XmlNumber::OptionalInteger(element, QStringLiteral("Level"), 1, 10), std::optional<int>());
        element.setAttribute(QStringLiteral("Delay"), QStringLiteral("11"));
        // A plain string must match the whole message, so this also pins the reason and the
        // closing words.
        QTest::ignoreMessage(QtWarningMsg,
            "The attribute \"Delay\" of the element \"Group\" holds \"11\", which is above 10; it is left out.");
        QCOMPARE(XmlNumber::OptionalInteger(element, QStringLiteral("Delay"), 1, 10), std::optional<int>());
    }

    // One fallback serves all three axes: x is read, y is refused with a warning, and z, which has
    // no attribute, takes 1.0 as well.
    void coordinatesReadEachAxis()
    {
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("TestPoint"));
        element.setAttribute(QStringLiteral("x"), QStringLiteral("4.5"));
        element.setAttribute(QStringLiteral("y"), QStringLiteral("nan"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"y\" of the element \"TestPoint\"")));
        const Point point = XmlNumber::Coordinates(element, 1.0);
        QCOMPARE(point.x(), 4.5);
        QCOMPARE(point.y(), 1.0);
        QCOMPARE(point.z(), 1.0);
    }
};

QTEST_GUILESS_MAIN(TestXmlNumber)
#include "tst_xmlnumber.moc"
