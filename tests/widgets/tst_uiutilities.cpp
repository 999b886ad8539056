/*
 * Checks the free functions of UiUtilities with tables of inputs and expected results: tooltip and
 * menu texts, the step of a scale, and the rectangles a view shows. The rectangle tests build on
 * each other, since fitting to an area's aspect is checked alone in scaleRectangle() and then used
 * to work out the expected result in boundingRectOfVenue(). No state passes from one test to
 * another.
 */
#include "Utility/UI/UiUtilities.h"

#include "../support/ShownAsTyped.h"

#include <QtTest>

#include <limits>

class TestUiUtilities : public QObject
{
    Q_OBJECT

private slots:
    void calculateScale_data();
    void calculateScale();
    void scaleRectangle_data();
    void scaleRectangle();
    void boundingRectOfPoints_data();
    void boundingRectOfPoints();
    void boundingRectOfVenue_data();
    void boundingRectOfVenue();
    void customStyleOfNoWidget();
    void plainToolTip_data();
    void plainToolTip();
    void menuTexts_data();
    void menuTexts();
};

// Lets the enum be a column type, which QTest::addColumn() and QFETCH need in
// boundingRectOfVenue().
Q_DECLARE_METATYPE(UiUtilities::ViewDirection)

// Qt renders a tooltip that looks like markup; the tooltip of a text
// from outside shows the text as it is.
void TestUiUtilities::plainToolTip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a tag") << QStringLiteral("<b>SPOOFED</b><img src=\"/dev/zero\">");
    QTest::newRow("an entity") << QStringLiteral("a&#47;b &amp; c");
    // Qt's guess whether a text is rich looks mainly for a tag before the first line break. This
    // row has its tag after the break and the next one before it, so the two can be judged
    // differently and must still both show as typed.
    QTest::newRow("a tag on the second line") << QStringLiteral("Front fill\n<b>left</b>");
    QTest::newRow("two lines with a tag") << QStringLiteral("<b>Front fill</b>\nleft");
    QTest::newRow("plain") << QStringLiteral("Stage");
}

void TestUiUtilities::plainToolTip()
{
    QFETCH(QString, text);
    QCOMPARE(TestSupport::ShownToolTip(UiUtilities::PlainToolTip(text)), text);
    // An empty text must stay empty rather than become markup around nothing, as Qt shows no
    // tooltip for an empty string.
    QVERIFY(UiUtilities::PlainToolTip(QString()).isEmpty());
}

// The expected rectangles are the joined extent of planes and cabinets, grown by 10 on each side.
// For two planes, x 0 ... 25 and y -5 ... 10 become -10 ... 35 and -15 ... 20, which is 45 x 35.
void TestUiUtilities::boundingRectOfVenue_data()
{
    QTest::addColumn<QList<QRectF>>("planes");
    QTest::addColumn<QList<Point>>("cabinets");
    QTest::addColumn<UiUtilities::ViewDirection>("direction");
    QTest::addColumn<QRectF>("rect");
    QTest::newRow("nothing: 10 m around the origin")
        << QList<QRectF>{} << QList<Point>{} << UiUtilities::ViewTop << QRectF(-10, -10, 20, 20);
    QTest::newRow("one plane in the top view")
        << QList<QRectF>{QRectF(2, 3, 20, 30)} << QList<Point>{} << UiUtilities::ViewTop << QRectF(-8, -7, 40, 50);
    QTest::newRow("planes join") << QList<QRectF>{QRectF(0, 0, 10, 10), QRectF(20, -5, 5, 5)} << QList<Point>{}
                                 << UiUtilities::ViewTop << QRectF(-10, -15, 45, 35);
    // The point (5, 40, 12) counts as (5, 12), so the plane's height grows from 10 to 12 and its y
    // of 40 leaves no trace. With the margin that gives 30 x 32.
    QTest::newRow("a cabinet in the side view uses x and z")
        << QList<QRectF>{QRectF(0, 0, 10, 10)} << QList<Point>{Point(5, 40, 12)} << UiUtilities::ViewSide
        << QRectF(-10, -10, 30, 32);
    // Without planes the extent starts at the origin: the point (-4, 8) gives -4 ... 0 and 0 ...
    // 8, and with the margin -14 ... 10 and -10 ... 18. A plane replaces that start, as the row
    // "one plane in the top view" shows.
    QTest::newRow("a cabinet in the end view uses y and z")
        << QList<QRectF>{} << QList<Point>{Point(5, -4, 8)} << UiUtilities::ViewEnd << QRectF(-14, -10, 24, 28);
}

void TestUiUtilities::boundingRectOfVenue()
{
    QFETCH(QList<QRectF>, planes);
    QFETCH(QList<Point>, cabinets);
    QFETCH(UiUtilities::ViewDirection, direction);
    QFETCH(QRectF, rect);
    QCOMPARE(UiUtilities::CalculateBoundingRectUnscaled(planes, cabinets, direction), rect);
    // The version that takes an area must equal the unscaled rectangle passed through
    // ScaleRectangle(), here for an area twice as wide as high.
    const QSizeF area(400, 200);
    QCOMPARE(
        UiUtilities::CalculateBoundingRect(planes, cabinets, area, direction), UiUtilities::ScaleRectangle(area, rect));
}

// A limit belongs to the larger step: 1.99 gives 0.2, but 2 gives 0.5. From 500 on the step stays
// at 100.
void TestUiUtilities::calculateScale_data()
{
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("step");
    QTest::newRow("0.999") << 0.999 << 0.1;
    QTest::newRow("1 belongs to the row below") << 1.0 << 0.2;
    QTest::newRow("1.99") << 1.99 << 0.2;
    QTest::newRow("2") << 2.0 << 0.5;
    QTest::newRow("5") << 5.0 << 1.0;
    QTest::newRow("10") << 10.0 << 2.0;
    QTest::newRow("20") << 20.0 << 5.0;
    QTest::newRow("50") << 50.0 << 10.0;
    QTest::newRow("100") << 100.0 << 20.0;
    QTest::newRow("200") << 200.0 << 50.0;
    QTest::newRow("499.9") << 499.9 << 50.0;
    QTest::newRow("500") << 500.0 << 100.0;
    // Each ordered comparison with NaN is false, so no limit can claim it; the largest step is
    // expected.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 100.0;
}

void TestUiUtilities::calculateScale()
{
    QFETCH(double, span);
    QFETCH(double, step);
    QCOMPARE(UiUtilities::CalculateScale(span), step);
}

// The rectangle keeps its centre and grows in one direction until it has the area's aspect. For
// 200 x 100 and a 10 x 10 rectangle the width becomes 10 * 200 / 100 = 20, and x moves back by
// half the gain, to -5.
void TestUiUtilities::scaleRectangle_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QRectF>("scaled");
    QTest::addColumn<bool>("heightLimits");
    QTest::newRow("wide area widens about the centre")
        << QSizeF(200, 100) << QRectF(0, 0, 10, 10) << QRectF(-5, 0, 20, 10) << true;
    QTest::newRow("tall area heightens about the centre")
        << QSizeF(100, 200) << QRectF(0, 0, 10, 10) << QRectF(0, -5, 10, 20) << false;
    // Both aspects are 2, so nothing grows; on such a tie the direction is expected to be false.
    QTest::newRow("same aspect stays") << QSizeF(300, 150) << QRectF(2, 3, 20, 10) << QRectF(2, 3, 20, 10) << false;
}

void TestUiUtilities::scaleRectangle()
{
    QFETCH(QSizeF, size);
    QFETCH(QRectF, rect);
    QFETCH(QRectF, scaled);
    QFETCH(bool, heightLimits);
    QCOMPARE(UiUtilities::ScaleRectangle(size, rect), scaled);
    QCOMPARE(UiUtilities::CalculateScalingDirection(size, rect), heightLimits);
}

void TestUiUtilities::boundingRectOfPoints_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QList<Point>>("points");
    QTest::addColumn<QRectF>("rect");
    // One point at x 12, z 3: 7 ... 17 and 2 ... 4, steps 2 and 0.5,
    // snapped to 6 ... 18 and 2 ... 4 (12 x 2).
    QTest::newRow("one point, area as wide as the grid")
        << QSizeF(600, 100) << QList<Point>{Point(12, 0, 3)} << QRectF(6, 2, 12, 2);
    // The area's aspect is 12, so the 12 x 2 grid widens to 2 * 12 = 24 about its centre at x 12,
    // giving 0 ... 24.
    QTest::newRow("one point, wide area widens")
        << QSizeF(1200, 100) << QList<Point>{Point(12, 0, 3)} << QRectF(0, 2, 24, 2);
    // The area's aspect is 3, so the height grows to 12 / 3 = 4 about the centre at z 3, giving 1
    // ... 5.
    QTest::newRow("one point, tall area heightens")
        << QSizeF(600, 200) << QList<Point>{Point(12, 0, 3)} << QRectF(6, 1, 12, 4);
    // Without points: -10 ... 10 and 0 ... 10, steps 5 and 2.
    QTest::newRow("no points") << QSizeF(200, 100) << QList<Point>{} << QRectF(-10, 0, 20, 10);
}

void TestUiUtilities::boundingRectOfPoints()
{
    QFETCH(QSizeF, size);
    QFETCH(QList<Point>, points);
    QFETCH(QRectF, rect);
    const QRectF result = UiUtilities::CalculateBoundingRect(size, points);
    // qFuzzyCompare() works relative to the size of its operands and is of no use next to 0, which
    // x and y do take here; adding 1000 to both sides avoids that. Width and height are well above
    // 0 and need no shift.
    QVERIFY2(qFuzzyCompare(result.x() + 1000, rect.x() + 1000) && qFuzzyCompare(result.y() + 1000, rect.y() + 1000)
            && qFuzzyCompare(result.width(), rect.width()) && qFuzzyCompare(result.height(), rect.height()),
        qPrintable(
            QStringLiteral("%1 %2 %3 %4").arg(result.x()).arg(result.y()).arg(result.width()).arg(result.height())));
}

void TestUiUtilities::customStyleOfNoWidget()
{
    // There is no result to compare: the test passes when the call returns from a null widget
    // without crashing.
    UiUtilities::SetCustomStyleSheet(nullptr, QStringLiteral("buttonKelvonDefault"));
}

// A menu entry's text as a button shows it, a name from outside as a
// numbered entry, and the first free letter of a name as its mnemonic.
void TestUiUtilities::menuTexts_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a mnemonic dropped") << "plain"
                                        << "Save &as..."
                                        << ""
                                        << "Save as...";
    QTest::newRow("a doubled & read as one") << "plain"
                                             << "R&&D"
                                             << ""
                                             << "R&D";
    QTest::newRow("a & at the end kept") << "plain"
                                         << "A &"
                                         << ""
                                         << "A &";
    QTest::newRow("numbered") << "numbered"
                              << "two.kvpr"
                              << "2"
                              << "&2 two.kvpr";
    QTest::newRow("a name's & shown as it is") << "numbered"
                                               << "R&D.kvpr"
                                               << "3"
                                               << "&3 R&&D.kvpr";
    // A mnemonic is a single character, so an entry numbered 10 is expected without number and
    // without mnemonic.
    QTest::newRow("no number beyond 9") << "numbered"
                                        << "ten.kvpr"
                                        << "10"
                                        << "ten.kvpr";
    QTest::newRow("the first letter") << "free"
                                      << "Hall.kvpr"
                                      << ""
                                      << "&Hall.kvpr";
    // Letters are matched without regard to case: "ha" takes both the H and the a, so the first l
    // gets the mark.
    QTest::newRow("the next letter not taken") << "free"
                                               << "Hall.kvpr"
                                               << "ha"
                                               << "Ha&ll.kvpr";
    // The name's own & is doubled so that it shows, and the mnemonic's & follows it: R, &&, &D.
    QTest::newRow("a & of the name before the free letter") << "free"
                                                            << "R&D"
                                                            << "r"
                                                            << "R&&&D";
    QTest::newRow("all taken") << "free"
                               << "ab"
                               << "ab"
                               << "ab";
}

// The column "taken" has two meanings: the entry's number for "numbered", the letters already in
// use for "free". The rows for "plain" leave it empty.
void TestUiUtilities::menuTexts()
{
    QFETCH(QString, function);
    QFETCH(QString, text);
    QFETCH(QString, taken);
    QFETCH(QString, expected);
    if (function == QLatin1String("plain"))
        QCOMPARE(UiUtilities::WithoutMnemonic(text), expected);
    else if (function == QLatin1String("numbered"))
        QCOMPARE(UiUtilities::NumberedMenuEntry(taken.toInt(), text), expected);
    else
    {
        QString letters = taken;
        QCOMPARE(UiUtilities::MenuEntryWithFreeMnemonic(text, letters), expected);
        // The way back: dropping the mnemonic must return the name as it was, so "R&&&D" reads as
        // "R&D" again.
        QCOMPARE(UiUtilities::WithoutMnemonic(expected), text);
    }
}

// Runs with a QCoreApplication and no GUI, so a test added here cannot create a widget.
QTEST_GUILESS_MAIN(TestUiUtilities)
#include "tst_uiutilities.moc"
