/*
 * Checks how a loudspeaker descriptor answers geometric questions from its JSON file: mounting and
 * connection points, centres of gravity and audio, outline views, and the splay links between
 * neighbouring cabinets. Two descriptors are read once in initTestCase() and shared by the tests,
 * which only query them; the centre-of-audio rows read further files themselves. Most of the
 * tables pin down a fall-back order, that is, which entry answers when the most specific one is
 * absent. File values are in millimetres and results in metres, so 10 becomes 0.01.
 */
#include "DescriptorTestSupport.h"

#include "Loudspeaker/Data/LoudspeakerDescriptor.h"

#include <QRegularExpression>
#include <QtTest>

#include <limits>

using DescriptorTestSupport::DataPath;

namespace
{

// Lets the tables carry mountings as plain integers, including 9, which no enumerator has.
Trevalo::Mounting AsMounting(int value)
{
    return static_cast<Trevalo::Mounting>(value);
}

} // namespace

class TestMountingGeometry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void pointLookups_data();
    void pointLookups();
    void centerOfAudio_data();
    void centerOfAudio();
    void views_data();
    void views();

    void roundSplayAngle_data();
    void roundSplayAngle();
    void splaylinks_data();
    void splaylinks();
    void splaylinkMatchesList_data();
    void splaylinkMatchesList();
    void splaylinkIndexOutsideRange_data();
    void splaylinkIndexOutsideRange();
    void unknownLinkNameIsReportedAndIgnored();
    void withoutLinks();

private:
    // Raw pointers without a parent; cleanupTestCase() deletes them, and deleting null is harmless
    // if initTestCase() stopped early.
    LoudspeakerDescriptor* m_geometry = nullptr;
    LoudspeakerDescriptor* m_links = nullptr;
};

void TestMountingGeometry::initTestCase()
{
    m_geometry = new LoudspeakerDescriptor(DataPath("geometry.json"));
    // Reading splaylinks.json warns about one link name, so the expectation has to be in place
    // before the constructor runs.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unknown splay link \"rear, middle\""));
    m_links = new LoudspeakerDescriptor(DataPath("splaylinks.json"));
    // Only the geometry file has to read without remarks; the links file ends with a warning,
    // which a later test checks.
    QVERIFY(m_geometry->GetReadResult().IsSuccess());
}

void TestMountingGeometry::cleanupTestCase()
{
    delete m_geometry;
    delete m_links;
}

void TestMountingGeometry::pointLookups_data()
{
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<int>("mounting");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Point>("expected");

    // mountingPoint: flown_default 10, stacked_default 20, Frame 30,
    // flown_Frame 40, stacked_horizontal_Cart 50 (x in mm); no "default".
    QTest::newRow("mounting: flown default") << "mounting" << 0 << "Sub" << Point(0.01, 0, 0);
    QTest::newRow("mounting: stacked default") << "mounting" << 1 << "Sub" << Point(0.02, 0, 0);
    // Flown horizontal has no entry of its own and does not borrow from flown: the result is the
    // origin, not 0.01.
    QTest::newRow("mounting: nothing for flown horizontal") << "mounting" << 2 << "Sub" << Point();
    // Three entries could answer here: flown_Frame 40, Frame 30 and flown_default 10. The one
    // combining mounting word and name wins, giving 0.04.
    QTest::newRow("mounting: word and name first") << "mounting" << 0 << "Frame" << Point(0.04, 0, 0);
    // There is no stacked_Frame, so the bare name, 30, is tried next and comes before
    // stacked_default, 20.
    QTest::newRow("mounting: bare name before mounting default") << "mounting" << 1 << "Frame" << Point(0.03, 0, 0);
    QTest::newRow("mounting: word and name") << "mounting" << 3 << "Cart" << Point(0.05, 0, 0);
    QTest::newRow("mounting: other name, no fall-back") << "mounting" << 3 << "Other" << Point();
    // A value outside the enumeration has no word to build a key from and yields the origin rather
    // than an error.
    QTest::newRow("mounting: value outside the enumeration") << "mounting" << 9 << "Other" << Point();

    // connectionPoint: Frame 30, flown_default 10, stacked_Sub 40, default
    // 90 (y in mm).
    QTest::newRow("connection: bare name is not tried") << "connection" << 0 << "Frame" << Point(0, 0.01, 0);
    // The search order differs from that of mounting points: mounting word with name, then
    // mounting word with default, then the plain default. The row above shows the bare name being
    // skipped, since Frame would have given 0.03.
    QTest::newRow("connection: word and name") << "connection" << 1 << "Sub" << Point(0, 0.04, 0);
    QTest::newRow("connection: default") << "connection" << 1 << "Other" << Point(0, 0.09, 0);
    QTest::newRow("connection: default for installation") << "connection" << 5 << "Sub" << Point(0, 0.09, 0);

    // centerOfGravity: default -200, stacked -150 (z in mm).
    QTest::newRow("gravity: default") << "gravity" << 0 << "" << Point(0, 0, -0.2);
    QTest::newRow("gravity: bare word") << "gravity" << 1 << "" << Point(0, 0, -0.15);
    // The file has no entry for the cart, so the plain default of -200 mm answers.
    QTest::newRow("gravity: cart falls back") << "gravity" << 4 << "" << Point(0, 0, -0.2);
}

void TestMountingGeometry::pointLookups()
{
    QFETCH(QString, lookup);
    QFETCH(int, mounting);
    QFETCH(QString, name);
    QFETCH(Point, expected);

    // Queries go through the const interface, the way users of a descriptor see it, rather than
    // through the concrete class.
    const LoudspeakerDescriptor_Interface& d = *m_geometry;
    Point actual;
    if (lookup == "mounting")
        actual = d.GetMountingPoint(AsMounting(mounting), name);
    else if (lookup == "connection")
        actual = d.GetConnectionPoint(AsMounting(mounting), name);
    else
        actual = d.GetCenterOfGravity(AsMounting(mounting));
    QCOMPARE(actual, expected);
}

void TestMountingGeometry::centerOfAudio_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("mounting");
    QTest::addColumn<Point>("center");
    QTest::addColumn<double>("verticalAngle");

    // An entry that exists but is empty still ends the search for the bare word; the default entry
    // then supplies both values, the same -0.18 and -3.0 as in the "default entry" row.
    QTest::newRow("empty mounting entry hides the bare word") << "geometry.json" << 0 << Point(0, 0, -0.18) << -3.0;
    QTest::newRow("bare word") << "geometry.json" << 1 << Point(0, 0, -0.22) << 5.0;
    // Centre and angle fall back separately: the centre is computed from the cabinet front, while
    // the entry's own angle of 2 degrees is kept.
    QTest::newRow("entry without centre: middle of the front") << "geometry.json" << 4 << Point(0, 0, -0.2) << 2.0;
    QTest::newRow("default entry") << "geometry.json" << 2 << Point(0, 0, -0.18) << -3.0;
    QTest::newRow("no entry at all") << "full.json" << 0 << Point(0, 0, -0.175) << 0.0;
    QTest::newRow("Monitor with centre") << "monitor.json" << 0 << Point(-0.3, 0, 0.25) << 0.0;
    // The second mounting has no centre in the file, so the height changes from 0.25 to 0.35 while
    // x stays at -0.3.
    QTest::newRow("Monitor fall-back") << "monitor.json" << 1 << Point(-0.3, 0, 0.35) << 0.0;
}

void TestMountingGeometry::centerOfAudio()
{
    QFETCH(QString, file);
    QFETCH(int, mounting);
    QFETCH(Point, center);
    QFETCH(double, verticalAngle);

    const LoudspeakerDescriptor descriptor(DataPath(file));
    QCOMPARE(descriptor.GetCenterOfAudio(AsMounting(mounting)), center);
    QCOMPARE(descriptor.GetCenterOfAudioVerticalAngle(AsMounting(mounting)), verticalAngle);
}

void TestMountingGeometry::views_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("mounting");
    QTest::addColumn<int>("points");

    QTest::newRow("side for flown") << "side" << 0 << 3;
    // Stacked has an outline of its own with 2 points, which must be preferred to the 3-point
    // outline that flown gets.
    QTest::newRow("side of its own for stacked") << "side" << 1 << 2;
    QTest::newRow("3D for every mounting") << "3D" << 5 << 4;
    // A view the file does not give is an empty list, not a list of origins.
    QTest::newRow("no top view") << "top" << 0 << 0;
}

void TestMountingGeometry::views()
{
    QFETCH(QString, view);
    QFETCH(int, mounting);
    QFETCH(int, points);

    QList<Point> actual;
    if (view == "side")
        actual = m_geometry->GetSideView(AsMounting(mounting));
    else if (view == "3D")
        actual = m_geometry->Get3dView(AsMounting(mounting));
    else
        actual = m_geometry->GetTopView();
    QCOMPARE(actual.size(), points);
    // The point count alone would not show which outline was used, so the last point is checked as
    // well.
    if (view == "side" && mounting == 1)
        QCOMPARE(actual.last(), Point(0, 0, 0.4));
}

void TestMountingGeometry::roundSplayAngle_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("whole");

    QTest::newRow("zero") << 0.0 << true << 0;
    QTest::newRow("half goes up") << 4.5 << true << 5;
    QTest::newRow("24.6") << 24.6 << true << 25;
    QTest::newRow("-0.4") << -0.4 << true << 0;
    // Halves go towards plus infinity, as floor(x + 0.5) does: -2.5 gives floor(-2.0) = -2.
    // Rounding halves away from zero, as std::round does, would give -3 and so look up a different
    // link entry.
    QTest::newRow("negative half goes up") << -2.5 << true << -2;
    QTest::newRow("-2.6") << -2.6 << true << -3;
    QTest::newRow("-10") << -10.0 << true << -10;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false << 0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false << 0;
    // Converting a double that does not fit an int is undefined in C++, so such a value must be
    // refused before the conversion.
    QTest::newRow("beyond int") << -1.0e300 << false << 0;
}

void TestMountingGeometry::roundSplayAngle()
{
    QFETCH(double, angle);
    QFETCH(bool, ok);
    QFETCH(int, whole);

    int actual = 0;
    // The return value says whether the angle could be rounded; the number is compared only on
    // success, so nothing is promised about it after a refusal.
    QCOMPARE(LoudspeakerDescriptor::RoundSplayAngle(angle, &actual), ok);
    if (ok)
        QCOMPARE(actual, whole);
}

void TestMountingGeometry::splaylinks_data()
{
    QTest::addColumn<double>("previous");
    QTest::addColumn<double>("next");
    QTest::addColumn<int>("index");
    QTest::addColumn<Point>("expected");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("point link ignores angles") << 17.0 << -4.0 << 0 << Point(0.001, 0.002, 0.003);
    // Link 1 has entries for previous angle 5 and next angle 3. Both match here and the previous
    // angle wins, which is why z is 0.005 and not 0.003.
    QTest::newRow("previous angle before next") << 5.0 << 3.0 << 1 << Point(-0.5, 0, 0.005);
    QTest::newRow("next angle") << 6.0 << 3.0 << 1 << Point(-0.5, 0, 0.003);
    // Neither 6 as previous nor 4 as next has an entry, so the link's default answers.
    QTest::newRow("default entry") << 6.0 << 4.0 << 1 << Point(-0.5, 0, 0);
    // Keys hold whole degrees, so the angle is rounded before the lookup: 24.6 becomes 25 and
    // selects prev_25.
    QTest::newRow("24.6 looks up prev_25") << 24.6 << 0.0 << 2 << Point(-0.45, 0, -0.325);
    // The rounding rule for negative halves shows here: -2.5 selects prev_-2 with z -0.302,
    // whereas -2.6 in the next row selects prev_-3 with -0.303.
    QTest::newRow("-2.5 looks up prev_-2") << -2.5 << 0.0 << 2 << Point(-0.45, 0, -0.302);
    QTest::newRow("-2.6 looks up prev_-3") << -2.6 << 0.0 << 2 << Point(-0.45, 0, -0.303);
    // Link 2 has entries for some angles but no default, so an unmatched pair of angles gives the
    // origin.
    QTest::newRow("no entry and no default: origin") << 1.0 << 1.0 << 2 << Point();
    QTest::newRow("7.5 looks up next_8") << 0.0 << 7.5 << 3 << Point(0, 0, -0.308);
    QTest::newRow("compression link by next angle") << 2.0 << 0.0 << 5 << Point(-0.48, 0, 0.01);
    QTest::newRow("compression link as point") << 2.0 << 9.0 << 6 << Point(-0.48, 0, -0.31);
    // Links that the file leaves out still occupy their position in the list, as origins, so the
    // indexes of the others stay fixed.
    QTest::newRow("compression link not given") << 0.0 << 0.0 << 4 << Point();
    QTest::newRow("last compression link not given") << 0.0 << 0.0 << 7 << Point();
    // An angle that cannot be rounded is skipped like one without an entry: the search goes on to
    // next angle 3 and finds 0.003.
    QTest::newRow("previous angle not a number") << nan << 3.0 << 1 << Point(-0.5, 0, 0.003);
    QTest::newRow("neither angle a number") << nan << nan << 1 << Point(-0.5, 0, 0);
    QTest::newRow("previous angle beyond int") << 1.0e300 << 0.0 << 1 << Point(-0.5, 0, 0);
}

void TestMountingGeometry::splaylinks()
{
    QFETCH(double, previous);
    QFETCH(double, next);
    QFETCH(int, index);
    QFETCH(Point, expected);

    const QList<Point> links = m_links->GetSplaylinks(previous, next);
    // The size is the same for any angles, which makes the fixed index into the list valid.
    QCOMPARE(links.size(), 8);
    QCOMPARE(links.at(index), expected);
}

void TestMountingGeometry::splaylinkMatchesList_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("previous");

    QTest::newRow("rear, bottom at 20") << 2 << 20.0;
    QTest::newRow("rear, top at 5") << 1 << 5.0;
    // GetSplaylink() takes no next angle. A link keyed by next angles therefore answers as it does
    // in the list for a next angle of 0.
    QTest::newRow("next-only link is read with next 0") << 5 << 3.0;
}

void TestMountingGeometry::splaylinkMatchesList()
{
    QFETCH(int, index);
    QFETCH(double, previous);

    // Compares the two ways of reading a link with each other, not with fixed numbers, so they
    // cannot drift apart when the data file changes.
    QCOMPARE(m_links->GetSplaylink(index, previous), m_links->GetSplaylinks(previous, 0.0).at(index));
}

void TestMountingGeometry::splaylinkIndexOutsideRange_data()
{
    QTest::addColumn<int>("index");

    QTest::newRow("negative") << -1;
    // The list has eight links with indexes 0 to 7, so 8 is the first index past the end.
    QTest::newRow("one past the last") << 8;
    QTest::newRow("far beyond") << 1000000;
}

void TestMountingGeometry::splaylinkIndexOutsideRange()
{
    QFETCH(int, index);

    // An index outside the range is reported and answered with the origin; it must not reach into
    // the list.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no splay link"));
    QCOMPARE(m_links->GetSplaylink(index, 5.0), Point());
}

void TestMountingGeometry::unknownLinkNameIsReportedAndIgnored()
{
    // The model still loads; the unknown member has no place among the
    // eight and changes none of them.
    QVERIFY(m_links->IsValid());
    QVERIFY(m_links->GetReadResult().IsWarning());
    QVERIFY(m_links->GetReadResult().message.contains("rear, middle"));
    const QList<Point> links = m_links->GetSplaylinks(0.0, 0.0);
    QCOMPARE(links.size(), 8);
    // A point that is in none of the eight positions when the unknown link is left out.
    QVERIFY(!links.contains(Point(-0.48, 0, -0.15)));
}

void TestMountingGeometry::withoutLinks()
{
    const QList<Point> links = m_geometry->GetSplaylinks(3.0, 4.0);
    // A file without links gives the same fixed-size answer as one with them: eight default points
    // rather than an empty list, so callers can index it without asking first.
    QCOMPARE(links, QVector<Point>(8).toList());
}

QTEST_GUILESS_MAIN(TestMountingGeometry)
#include "tst_mountinggeometry.moc"
