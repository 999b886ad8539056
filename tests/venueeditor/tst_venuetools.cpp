/*
 * Drives the arena and plane measurement tabs, their how-to drawing and the arrow item through
 * their public calls, and compares the outcome with numbers worked out by hand. A test with a
 * matching _data function runs once for each row that function adds. Tabs are operated through
 * child widgets found by object name, and what comes of it is read back from field texts, reading
 * structs, recorded message boxes, the venue and the undo stack. The project fixture is rebuilt
 * for each run, while the toolkit fixture and the undo stack live as long as the test object, so
 * init brings the stack and the day mode back to a known state.
 */
#include "VenueEditorFixture.h"
#include "VenueState.h"
#include "../support/RenderChecker.h"
#include "../support/ReviewPictures.h"
#include "../widgets/WidgetTestSupport.h"
#include "Application/Controller/Preferences.h"
#include "Venue/UI/ArenaMeasurementWidget.h"
#include "Venue/UI/ArrowItem.h"
#include "Venue/UI/MeasurementHowToWidget.h"
#include "Venue/UI/PlaneMeasurementWidget.h"
#include "Venue/UI/VenueView.h"
#include "Application/UI/ApplicationStyle.h"

#include <QComboBox>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

// Test table columns travel as QVariant, so addColumn and QFETCH need these two types known to the
// meta-type system; without the declarations the tables using them do not compile.
Q_DECLARE_METATYPE(QList<QPointF>)
Q_DECLARE_METATYPE(ArenaMeasurementWidget::CalculationParams)

namespace
{
using Params = ArenaMeasurementWidget::CalculationParams;
using Failure = ArenaMeasurementWidget::FitFailure;

// One edge's readings; angles in degrees.
Params Edge(double centerZ, double edge0Distance, double edge0Angle, double edge90Distance, double edge90Angle,
    double mid1Distance, double mid1Angle, double offsetX, double mid2Distance, double mid2Angle)
{
    // The arguments come as distance and angle pairs, with offsetX between the two mid-point
    // pairs. They are plain doubles, so a swapped pair still compiles and shows up only as a wrong
    // fit.
    Params p;
    p.PosCenterZ = centerZ;
    p.Edge0Distance = edge0Distance;
    p.Edge0Angle = edge0Angle;
    p.Edge90Distance = edge90Distance;
    p.Edge90Angle = edge90Angle;
    p.MidPoint1Distance = mid1Distance;
    p.MidPoint1Angle = mid1Angle;
    p.OffsetPosX = offsetX;
    p.MidPoint2Distance = mid2Distance;
    p.MidPoint2Angle = mid2Angle;
    return p;
}

// Sets a field as if its editing had ended, but without key events, so what happens during real
// typing is not exercised; readingsTypedIntoTheTabs covers that. A missing field fails the test,
// yet QVERIFY2 returns only from this helper and the calling test runs on.
void Type(QWidget& tab, const char* field, const QString& text)
{
    auto* edit = tab.findChild<QLineEdit*>(QLatin1String(field));
    QVERIFY2(edit, field);
    edit->setText(text);
    // setText does not emit editingFinished, so the signal is raised by hand. Without it a tab
    // that listens for that signal would not take over the new text.
    QMetaObject::invokeMethod(edit, "editingFinished");
}

// Readings of a plane whose front edge is F = (12, 4, 1.5) and back edge
// B = (19.3205, 6, 11.5): the instrument at x 2, 1.5 m high; front 10 m
// level, back 20 m at 30 degrees; widths 8 and 12 m.
void TypePlaneReadings(QWidget& tab)
{
    // The front angle is not typed and has to be 0 still, so call this on a new tab. The back edge
    // then lies at x = 2 + 20 * cos 30 = 19.3205 and height 1.5 + 20 * sin 30 = 11.5, and the half
    // widths 4 and 6 give the y values.
    Type(tab, "edtPlaneX", QStringLiteral("2"));
    Type(tab, "edtPlaneHeight", QStringLiteral("1.5"));
    Type(tab, "edtPlaneFrontDistance", QStringLiteral("10"));
    Type(tab, "edtPlaneBackDistance", QStringLiteral("20"));
    Type(tab, "edtPlaneBackAngle", QStringLiteral("30"));
    Type(tab, "edtPlaneFrontWidth", QStringLiteral("8"));
    Type(tab, "edtPlaneBackWidth", QStringLiteral("12"));
}

// A missing field comes back as a marker text with its name, so the comparison in the test fails
// with a readable message instead of dereferencing a null pointer.
QString Text(const QWidget& tab, const char* field)
{
    const auto* edit = tab.findChild<QLineEdit*>(QLatin1String(field));
    return edit ? edit->text() : QStringLiteral("<no %1>").arg(QLatin1String(field));
}
} // namespace

// Test functions are the private slots, which Qt Test finds through the meta object. Helpers stay
// outside that section, or they would be run as tests.
class TestVenueTools : public QObject
{
    Q_OBJECT

private:
    // Built once with the test object and kept over all tests, so a day mode set here carries over
    // to the next test until init sets it again.
    TestSupport::ToolkitFixture m_toolkit;
    // Exists between init and cleanup only; Application() and Fake() dereference it without a
    // check.
    std::unique_ptr<TestSupport::VenueEditorFixture> m_fixture;
    // Shared by the tests and handed to the tabs by reference. It is emptied in init, which is why
    // tests can compare its count with 0.
    QUndoStack m_stack;

    // The same object under two types: the interface that the widgets are given, and in Fake() the
    // test class whose recorded message boxes and preferences the tests reach.
    ApplicationExtended_Interface* Application() { return &m_fixture->project.application; }
    TestSupport::FakeApplication& Fake() { return m_fixture->project.application; }

    // There are two sets of preferences, one in the project's application and one in the
    // toolkit's. Both are switched together so that code asking either of them gets the same
    // answer.
    void SetDayMode(bool dayMode)
    {
        Fake().GetPreferences()->SetDayMode(dayMode);
        m_toolkit.m_application.m_preferences.SetDayMode(dayMode);
    }

    // Types one edge's readings into the arena tab's fields of the side.
    static void EnterEdge(ArenaMeasurementWidget& tab, const char* side, const Params& p)
    {
        // The centre height in p is not typed here, because it belongs to the field edtPosCenterZ
        // that both edges share. QString::number writes six significant digits, so readings with
        // more digits would reach the tab rounded.
        const QString s = QLatin1String(side);
        // Joins prefix, side and rest: "LowerEdge" and "0Distance" give "edtLowerEdge0Distance".
        // The returned byte array is a temporary that lives to the end of the calling statement,
        // so constData() stays valid during the call to Type but must not be stored.
        const auto field = [&s](const char* rest) {
            return (QStringLiteral("edt") + s + QLatin1String(rest)).toLatin1();
        };
        Type(tab, field("0Distance").constData(), QString::number(p.Edge0Distance));
        Type(tab, field("0Angle").constData(), QString::number(p.Edge0Angle));
        Type(tab, field("90Distance").constData(), QString::number(p.Edge90Distance));
        Type(tab, field("90Angle").constData(), QString::number(p.Edge90Angle));
        Type(tab, field("MidPoint1Distance").constData(), QString::number(p.MidPoint1Distance));
        Type(tab, field("MidPoint1Angle").constData(), QString::number(p.MidPoint1Angle));
        Type(tab, field("OffsetPosX").constData(), QString::number(p.OffsetPosX));
        Type(tab, field("MidPoint2Distance").constData(), QString::number(p.MidPoint2Distance));
        Type(tab, field("MidPoint2Angle").constData(), QString::number(p.MidPoint2Angle));
    }

private slots:
    // Qt Test calls this before each data row as well as before each plain test, so rows cannot
    // see one another's messages, venue elements or undo steps. Day mode is set again because a
    // former row may have left the toolkit at night.
    void init()
    {
        m_fixture = std::make_unique<TestSupport::VenueEditorFixture>();
        m_stack.clear();
        SetDayMode(true);
    }

    // Runs after the test function has returned, so widgets that live on a test's stack are gone
    // before the application and venue they point to.
    void cleanup() { m_fixture.reset(); }

    // The how-to drawing.

    void arrowGeometry_data()
    {
        QTest::addColumn<QLineF>("line");
        QTest::addColumn<double>("size");
        QTest::addColumn<QList<QPointF>>("head");
        QTest::addColumn<QLineF>("shaft");
        // The head is a triangle with its tip on the line's end. For size 10 its base lies 10 *
        // cos 30 = 8.6603 behind the tip, at 91.3397, and its corners 10 * sin 30 = 5 to either
        // side. The shaft stops a full size before the tip, at 90, so it ends just short of the
        // base.
        QTest::newRow("along x, size 10")
            << QLineF(0, 0, 100, 0) << 10.0 << QList<QPointF>{{100, 0}, {91.3397, -5}, {91.3397, 5}}
            << QLineF(0, 0, 90, 0);
        // The same triangle turned to point along negative y, which is up in scene coordinates.
        // The order of the two base corners matters, since the test compares the points by index.
        QTest::newRow("upwards on the screen")
            << QLineF(0, 0, 0, -50) << 10.0 << QList<QPointF>{{0, -50}, {-5, -41.3397}, {5, -41.3397}}
            << QLineF(0, 0, 0, -40);
        // A line without length has no direction. The expected zeros make sure that this case
        // yields plain points and not undefined numbers.
        QTest::newRow("empty arrow") << QLineF() << 0.0 << QList<QPointF>{{0, 0}, {0, 0}, {0, 0}} << QLineF();
        // Nothing is clamped when the head is longer than the line: the base lands at 4 - 8.66025
        // = -4.66025 and the shaft's end at 4 - 10 = -6, behind its own start.
        QTest::newRow("shorter than its head")
            << QLineF(0, 0, 4, 0) << 10.0 << QList<QPointF>{{4, 0}, {-4.66025, -5}, {-4.66025, 5}}
            << QLineF(0, 0, -6, 0);
    }

    void arrowGeometry()
    {
        QFETCH(QLineF, line);
        QFETCH(double, size);
        QFETCH(QList<QPointF>, head);
        QFETCH(QLineF, shaft);
        const ArrowItem arrow(line, size);
        const QPolygonF actual = arrow.GetHead();
        // Checked first because the loop indexes both lists, and at() asserts on an index out of
        // range.
        QCOMPARE(actual.size(), head.size());
        for (int i = 0; i < head.size(); ++i)
        {
            // The expected corners are written with four or five decimals, hence the tolerance of
            // a thousandth; the shaft's ends are whole numbers and are held to 1e-9. The message
            // is the index of the corner that is off.
            QVERIFY2(std::abs(actual.at(i).x() - head.at(i).x()) < 1e-3, qPrintable(QString::number(i)));
            QVERIFY2(std::abs(actual.at(i).y() - head.at(i).y()) < 1e-3, qPrintable(QString::number(i)));
        }
        QVERIFY(std::abs(arrow.GetShaft().x2() - shaft.x2()) < 1e-9);
        QVERIFY(std::abs(arrow.GetShaft().y2() - shaft.y2()) < 1e-9);
        QCOMPARE(arrow.GetShaft().p1(), shaft.p1());
        // The exact comparison works since 0.0 comes straight from the table. With a size above 0
        // the bounding rectangle has to equal that of the shape, which ties the two functions
        // together without fixing their numbers here.
        if (size == 0.0)
            QCOMPARE(arrow.boundingRect().size(), QSizeF(0, 0));
        else
            QCOMPARE(arrow.boundingRect(), arrow.shape().boundingRect());
    }

    void arrowSettersChangeOnlyForNewValues()
    {
        ArrowItem arrow(QLineF(0, 0, 100, 0), 10.0);
        const QRectF before = arrow.boundingRect();
        // Setting the line and size the arrow already has must leave its bounding rectangle as it
        // was.
        arrow.SetLine(QLineF(0, 0, 100, 0));
        arrow.SetArrowSize(10.0);
        QCOMPARE(arrow.boundingRect(), before);
        arrow.SetArrowSize(20.0);
        // Doubling the size moves the base of the head to 100 - 20 * cos 30 = 82.6795, which shows
        // that the head is worked out anew from the new size.
        QVERIFY(std::abs(arrow.GetHead().at(1).x() - 82.6795) < 1e-3);
        arrow.SetLine(QLineF(0, 0, 200, 0));
        QCOMPARE(arrow.GetHead().at(0), QPointF(200, 0));
        QVERIFY(arrow.boundingRect() != before);
    }

    // Checks that one set of items serves both drawings: a change of type shows and hides items.
    // The arrow pointers fetched before the change are used after it, so the widget must not
    // recreate them.
    void howToTypeAndItemSets()
    {
        MeasurementHowToWidget drawing;
        drawing.SetApplication(&Fake());
        QCOMPARE(drawing.GetHowToType(), MeasurementHowToWidget::NoHowTo);
        drawing.SetHowToType(MeasurementHowToWidget::PlaneMeasurement);
        // The second, equal call guards against items being added twice; the count of ten arrows
        // below would reveal it.
        drawing.SetHowToType(MeasurementHowToWidget::PlaneMeasurement);
        QCOMPARE(drawing.GetHowToType(), MeasurementHowToWidget::PlaneMeasurement);
        QCOMPARE(drawing.size(), QSize(420, 160));
        QCOMPARE(drawing.sceneRect(), QRectF(0, 0, 420, 160));
        const QList<ArrowItem*> arrows = drawing.GetArrows();
        QCOMPARE(arrows.size(), 10);
        // Arrows 0 to 5 belong to the arena drawing and 6 to 9 to the plane drawing. Other tests
        // here address arrows by these indexes, so a change of order affects them too.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(arrows.at(i)->isVisible(), i >= 6);
        drawing.SetHowToType(MeasurementHowToWidget::ArenaMeasurement);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(arrows.at(i)->isVisible(), i < 6);
        const QList<QGraphicsSimpleTextItem*> labels = drawing.GetLabels();
        QCOMPARE(labels.size(), 15);
        QCOMPARE(labels.at(4)->text(), QStringLiteral("90\u00b0"));
        // Label 9 is shown and label 10 is hidden with the arena type, which marks the border
        // between the two sets of labels.
        QCOMPARE(labels.at(10)->isVisible(), false);
        QCOMPARE(labels.at(9)->isVisible(), true);
    }

    // Off-centre elements start both mid-point arrows at the off-centre
    // point; the others at the centre, ends kept.
    void midPointArrowsFollowTheElement_data()
    {
        // Elements are given as plain numbers and cast to the enumeration in the test, so the rows
        // depend on the enumeration's values.
        QTest::addColumn<int>("element");
        QTest::addColumn<QPointF>("start");
        QTest::newRow("lower off-centre position") << 5 << QPointF(250, 70);
        QTest::newRow("lower second mid point") << 6 << QPointF(250, 70);
        QTest::newRow("upper off-centre position") << 10 << QPointF(250, 70);
        QTest::newRow("upper second mid point") << 11 << QPointF(250, 70);
        QTest::newRow("first mid point from the centre") << 4 << QPointF(228, 78);
        QTest::newRow("none") << 0 << QPointF(228, 78);
    }

    void midPointArrowsFollowTheElement()
    {
        QFETCH(int, element);
        QFETCH(QPointF, start);
        MeasurementHowToWidget drawing;
        drawing.SetApplication(&Fake());
        drawing.SetHowToType(MeasurementHowToWidget::ArenaMeasurement);
        // Puts both arrows at the off-centre point first. The rows that expect the centre (228,
        // 78) therefore prove that the start is moved back, and do not pass just because it was
        // never moved.
        drawing.HighlightElement(MeasurementHowToWidget::LowerEdgeOffsetPos);
        drawing.HighlightElement(MeasurementHowToWidget::MeasurementElement(element));
        const QList<ArrowItem*> arrows = drawing.GetArrows();
        // Arrows 2 and 5 are the mid-point arrows of the two edges. Both move together, whichever
        // edge the element belongs to, and their ends (267, 39) and (270, 3) stay put.
        QCOMPARE(arrows.at(2)->GetLine(), QLineF(start, QPointF(267, 39)));
        QCOMPARE(arrows.at(5)->GetLine(), QLineF(start, QPointF(270, 3)));
    }

    // Walks through the three looks of an item: lit, greyed because something else is lit, and
    // neutral with nothing lit. Lit is black by day and yellow by night, grey is the same in both,
    // and neutral at night is white with dotted lines.
    void highlightColoursByDayAndNight()
    {
        MeasurementHowToWidget drawing;
        drawing.SetApplication(&Fake());
        drawing.SetHowToType(MeasurementHowToWidget::PlaneMeasurement);
        drawing.HighlightElement(MeasurementHowToWidget::FrontEdge);
        const QList<ArrowItem*> arrows = drawing.GetArrows();
        const QList<QGraphicsSimpleTextItem*> labels = drawing.GetLabels();
        QCOMPARE(arrows.at(8)->pen().color(), QColor(Qt::black));
        QCOMPARE(arrows.at(8)->pen().style(), Qt::SolidLine);
        QCOMPARE(arrows.at(9)->pen().color(), QColor(Qt::gray));
        // The scene paints higher z values later, so the lit arrow lies over the grey ones where
        // they cross.
        QCOMPARE(arrows.at(8)->zValue(), 2.0);
        QCOMPARE(arrows.at(9)->zValue(), 1.0);

        // The drawing itself is not called here. It has to notice the changed preference, recolour
        // its items and keep the highlighted element.
        SetDayMode(false);
        QCOMPARE(drawing.GetHighlightedElement(), MeasurementHowToWidget::FrontEdge);
        QCOMPARE(arrows.at(8)->pen().color(), QColor(Qt::yellow));
        QCOMPARE(arrows.at(8)->brush().color(), QColor(Qt::yellow));
        QCOMPARE(labels.at(13)->brush().color(), QColor(Qt::yellow)); // "Front"
        QCOMPARE(labels.at(10)->brush().color(), QColor(Qt::yellow)); // "Instrument"
        QCOMPARE(labels.at(14)->brush().color(), QColor(Qt::gray)); // "Back"
        QCOMPARE(arrows.at(9)->pen().color(), QColor(Qt::gray));

        // With no element highlighted the arrows of both drawings are checked, including those
        // hidden with the current type.
        drawing.HighlightElement(MeasurementHowToWidget::None);
        for (ArrowItem* arrow : arrows)
        {
            QCOMPARE(arrow->pen().color(), QColor(Qt::white));
            QCOMPARE(arrow->pen().style(), Qt::DotLine);
        }
        // Labels 8 and 9 are the exception: they stay grey even when nothing is highlighted, while
        // the other thirteen take the neutral colour.
        for (int i = 0; i < 15; ++i)
            QCOMPARE(labels.at(i)->brush().color(), (i == 8 || i == 9) ? QColor(Qt::gray) : QColor(Qt::white));
        for (QGraphicsRectItem* marker : drawing.GetMarkers())
            QCOMPARE(marker->brush().color(), QColor(Qt::white));
    }

    void arenaElementLightsItsArrowLabelsAndMarker()
    {
        MeasurementHowToWidget drawing;
        drawing.SetApplication(&Fake());
        drawing.SetHowToType(MeasurementHowToWidget::ArenaMeasurement);
        drawing.HighlightElement(MeasurementHowToWidget::LowerEdge0);
        const QList<ArrowItem*> arrows = drawing.GetArrows();
        const QList<QGraphicsSimpleTextItem*> labels = drawing.GetLabels();
        // One of the six arena arrows is lit by this element, the one at index 1; the other five
        // keep their dotted pen.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(arrows.at(i)->pen().style(), i == 1 ? Qt::SolidLine : Qt::DotLine);
        QCOMPARE(labels.at(6)->brush().color(), QColor(Qt::black)); // "0°" of the lower edge
        QCOMPARE(labels.at(7)->brush().color(), QColor(Qt::gray));
        QCOMPARE(drawing.GetMarkers().at(0)->pen().style(), Qt::SolidLine);
        QCOMPARE(drawing.GetMarkers().at(1)->zValue(), 1.0);
        QCOMPARE(arrows.at(1)->zValue(), 2.0);
        QCOMPARE(arrows.at(4)->zValue(), 1.0);
        // An off-centre element lights marker 1 and greys marker 0, the reverse of the 0 degree
        // reading above. Without this second step a marker that stays lit would go unnoticed.
        drawing.HighlightElement(MeasurementHowToWidget::UpperEdgeOffsetPos);
        QCOMPARE(drawing.GetMarkers().at(1)->pen().style(), Qt::SolidLine);
        QCOMPARE(drawing.GetMarkers().at(0)->pen().color(), QColor(Qt::gray));
    }

    void howToDrawingControlImages_data()
    {
        // Type 1 is the plane drawing and 2 the arena drawing. The numbers are cast to the
        // widget's enumerations in the test and must follow them. Element 14 is the front edge and
        // 6 the lower edge's second mid point, so both pictures contain lit and grey items.
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("element");
        QTest::newRow("plane day") << true << 1 << 14;
        QTest::newRow("plane night") << false << 1 << 14;
        QTest::newRow("arena day") << true << 2 << 6;
        QTest::newRow("arena night") << false << 2 << 6;
    }

    void howToDrawingControlImages()
    {
        QFETCH(bool, dayMode);
        QFETCH(int, type);
        QFETCH(int, element);
        const TestSupport::ControlImageFont font;
        SetDayMode(dayMode);
        MeasurementHowToWidget drawing;
        drawing.SetApplication(&Fake());
        drawing.SetHowToType(MeasurementHowToWidget::HowToType(type));
        drawing.HighlightElement(MeasurementHowToWidget::MeasurementElement(element));
        drawing.show();
        QVERIFY(QTest::qWaitForWindowExposed(&drawing));
        const QImage image = drawing.grab().toImage();
        // Examples are howto_plane_day and, on a screen with a pixel ratio above 1,
        // howto_plane_day_ratio2. The grabbed image has more pixels there, so it needs a control
        // image of its own.
        const QString name = QStringLiteral("howto_%1_%2%3")
                                 .arg(type == 1 ? QStringLiteral("plane") : QStringLiteral("arena"),
                                     dayMode ? QStringLiteral("day") : QStringLiteral("night"),
                                     qApp->devicePixelRatio() > 1.0 ? QStringLiteral("_ratio2") : QString());
        // Saved before the comparison, so the picture is there to look at when the check below
        // fails. The check reports a difference as text and a match as an empty string.
        QVERIFY(image.save(TestSupport::ReviewPicture(name + QStringLiteral(".png"), "venuetools")));
        const QString check = TestSupport::CheckControlImage(image, name, 8, 300);
        QVERIFY2(check.isEmpty(), qPrintable(check));
    }

    // The venue page of Arena with its tool panel, element table and each
    // tab of the editor panel, by day and by night, for review.
    void thePagePicturedWithEachTab_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<int>("tab");
        // Three tabs by day and by night give six rows. The row name carries both values because
        // rows are told apart by name in the test output.
        for (int tab = 0; tab < 3; ++tab)
        {
            QTest::newRow(qPrintable(QStringLiteral("day tab %1").arg(tab))) << true << tab;
            QTest::newRow(qPrintable(QStringLiteral("night tab %1").arg(tab))) << false << tab;
        }
    }

    void thePagePicturedWithEachTab()
    {
        QFETCH(bool, dayMode);
        QFETCH(int, tab);
        QTemporaryDir folder;
        // Points the user settings at a temporary folder, so the page does not read or change
        // those of the person running the test. This has to come before the page is built, since
        // QSettings objects that already exist keep their path.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.filePath(QStringLiteral("settings")));
        // Palette and style sheet belong to the whole application and would colour later tests, so
        // the palette is remembered here and put back after the picture is taken.
        const QPalette palette = qApp->palette();
        qApp->setPalette(ApplicationStyle::Palette(dayMode));
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(dayMode));
        SetDayMode(dayMode);
        m_fixture->AddArenaPlanes();
        VenueView page(Application(), nullptr);
        page.SetupUi();
        page.resize(1500, 950);
        // A page of a QTabWidget sits in the tab widget's internal stacked widget, so the tab
        // widget is two parents up. The cast below turns a changed nesting into a test failure.
        auto* tabs = page.findChild<PlaneMeasurementWidget*>()->parentWidget()->parentWidget();
        auto* widget = qobject_cast<QTabWidget*>(tabs);
        QVERIFY(widget);
        widget->setCurrentIndex(tab);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QString name = QStringLiteral("venuepage_tab%1_%2%3.png")
                                 .arg(tab)
                                 .arg(dayMode ? QStringLiteral("day") : QStringLiteral("night"),
                                     qApp->devicePixelRatio() > 1.0 ? QStringLiteral("_ratio2") : QString());
        // The result is kept and verified last: QVERIFY leaves the function on failure, and the
        // palette and style sheet would then not be put back.
        const bool saved = page.grab().save(TestSupport::ReviewPicture(name, "venuetools"));
        qApp->setStyleSheet(QString());
        qApp->setPalette(palette);
        QVERIFY(saved);
    }

    // The plane tab.

    void planeCorners_data()
    {
        QTest::addColumn<QList<double>>("readings"); // x, height, front/back width, distance, angle
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QList<double>>("front");
        QTest::addColumn<QList<double>>("back");
        QTest::addColumn<QString>("reason");
        // An edge lies at x plus distance times cosine of the angle and at height plus distance
        // times sine, with y at half the width. Here the back edge gets 2 + 17.3205 = 19.3205 and
        // 1.5 + 10 = 11.5.
        QTest::newRow("elevated back edge")
            << QList<double>{2, 1.5, 8, 12, 10, 20, 0, 30} << true << QList<double>{12, 4, 1.5}
            << QList<double>{19.3205, 6, 11.5} << QString();
        // At 90 degrees the cosine is 0, so the back edge keeps the instrument's x of 2 and rises
        // to 1.5 + 5 = 6.5.
        QTest::newRow("edge straight above the instrument")
            << QList<double>{2, 1.5, 8, 8, 10, 5, 0, 90} << true << QList<double>{12, 4, 1.5}
            << QList<double>{2, 4, 6.5} << QString();
        // A negative angle looks down: 10 * cos 10 = 9.8481 in x, and the height falls from 3 by
        // 1.7365 to 1.2635.
        QTest::newRow("edge below the instrument")
            << QList<double>{0, 3, 4, 4, 10, 20, -10, 0} << true << QList<double>{9.8481, 2, 1.2635}
            << QList<double>{20, 2, 3} << QString();
        // With nothing read the edges also share one place, yet the widths are what the reason has
        // to mention.
        QTest::newRow("all readings 0") << QList<double>{0, 0, 0, 0, 0, 0, 0, 0} << false << QList<double>{0, 0, 0}
                                        << QList<double>{0, 0, 0} << QStringLiteral("widths");
        QTest::newRow("both edges at one place")
            << QList<double>{0, 0, 4, 4, 10, 10, 0, 0} << false << QList<double>{10, 2, 0} << QList<double>{10, 2, 0}
            << QStringLiteral("same edge");
        // The calculation takes negative values as they are and reports them: a width of -4 puts
        // the front corner at y -2. Limiting what can be typed is checked separately, in
        // readingsTypedIntoTheTabs.
        QTest::newRow("negative front width")
            << QList<double>{0, 0, -4, 4, 10, 20, 0, 0} << false << QList<double>{10, -2, 0} << QList<double>{20, 2, 0}
            << QStringLiteral("front edge's width");
        QTest::newRow("negative back distance")
            << QList<double>{0, 0, 4, 4, 10, -20, 0, 0} << false << QList<double>{10, 2, 0} << QList<double>{-20, 2, 0}
            << QStringLiteral("back edge's distance");
    }

    void planeCorners()
    {
        QFETCH(QList<double>, readings);
        QFETCH(bool, valid);
        QFETCH(QList<double>, front);
        QFETCH(QList<double>, back);
        QFETCH(QString, reason);
        PlaneMeasurementWidget::CalculationParams p;
        // The order follows the table's list: x, height, the two widths, the two distances, the
        // two angles, with front before back in each pair.
        p.instrumentX = readings[0];
        p.instrumentHeight = readings[1];
        p.frontWidth = readings[2];
        p.backWidth = readings[3];
        p.frontDistance = readings[4];
        p.backDistance = readings[5];
        p.frontAngle = readings[6];
        p.backAngle = readings[7];
        QList<Point> points;
        QString why;
        QCOMPARE(PlaneMeasurementWidget::CalcPlaneParams(p, points, &why), valid);
        // A valid plane must leave the reason empty; a refused one needs to contain the expected
        // words, so the rest of the wording may change.
        QVERIFY2(reason.isEmpty() ? why.isEmpty() : why.contains(reason), qPrintable(why));
        // Four corners are expected for refused readings too. The tab can thus show edge positions
        // while the readings are still incomplete.
        QCOMPARE(points.size(), 4);
        const auto near = [](const Point& point, double x, double y, double z) {
            return std::abs(point.x() - x) < 1e-4 && std::abs(point.y() - y) < 1e-4 && std::abs(point.z() - z) < 1e-4;
        };
        // The corners run round the outline: front and back at positive y, then back and front
        // mirrored to negative y. Another order would make the outline cross itself.
        QVERIFY(near(points[0], front[0], front[1], front[2]));
        QVERIFY(near(points[1], back[0], back[1], back[2]));
        QVERIFY(near(points[2], back[0], -back[1], back[2]));
        QVERIFY(near(points[3], front[0], -front[1], front[2]));
    }

    void planeTabTakesShowsAndPreviewsReadings()
    {
        PlaneMeasurementWidget tab(Application(), m_stack, nullptr);
        QCOMPARE(Text(tab, "edtPlaneHeight"), QStringLiteral("0.00 m"));
        QCOMPARE(Text(tab, "edtPlaneFrontAngle"), QStringLiteral("0.00 \u00b0"));
        TypePlaneReadings(tab);
        // These four fields are results and are not typed by the helper. They show that the tab
        // recalculates as readings come in: 2 + 10 = 12 for the front, 19.3205 shown as 19.32 for
        // the back.
        QCOMPARE(Text(tab, "edtPlaneFrontX"), QStringLiteral("12.00 m"));
        QCOMPARE(Text(tab, "edtPlaneFrontHeight"), QStringLiteral("1.50 m"));
        QCOMPARE(Text(tab, "edtPlaneBackX"), QStringLiteral("19.32 m"));
        QCOMPARE(Text(tab, "edtPlaneBackHeight"), QStringLiteral("11.50 m"));

        // 370 is one turn and 10 degrees. The reading itself is reduced to 10, not just the text.
        Type(tab, "edtPlaneFrontAngle", QStringLiteral("370"));
        QCOMPARE(Text(tab, "edtPlaneFrontAngle"), QStringLiteral("10.00 \u00b0"));
        QCOMPARE(tab.GetParams().frontAngle, 10.0);
        Type(tab, "edtPlaneX", QStringLiteral("abc"));
        QCOMPARE(Text(tab, "edtPlaneX"), QStringLiteral("2.00 m"));
        // Clearing a field counts as text without a number and keeps the reading, it does not set
        // it to 0.
        Type(tab, "edtPlaneX", QString());
        QCOMPARE(tab.GetParams().instrumentX, 2.0);

        // Units change what is shown, while readings stay in metres: 2 / 0.3048 = 6.56 ft. Typed
        // numbers are then taken as feet, so 10 becomes 3.048 m.
        m_fixture->SetImperial(true);
        QCOMPARE(Text(tab, "edtPlaneX"), QStringLiteral("6.56 ft"));
        QCOMPARE(tab.GetParams().instrumentX, 2.0);
        Type(tab, "edtPlaneHeight", QStringLiteral("10"));
        QVERIFY(std::abs(tab.GetParams().instrumentHeight - 3.048) < 1e-9);

        tab.OnResetNeeded();
        QCOMPARE(tab.GetParams().instrumentX, 0.0);
        // A reset clears the readings but leaves the chosen unit alone, hence feet in the empty
        // field.
        QCOMPARE(Text(tab, "edtPlaneBackWidth"), QStringLiteral("0.00 ft"));
    }

    // A reading typed into a tab as a user types it: a number is kept
    // within the modelling space, text without a number keeps the reading,
    // an angle of more than one turn is taken as its direction; what was
    // not taken as typed is told once the field shows the reading.
    void readingsTypedIntoTheTabs_data()
    {
        QTest::addColumn<bool>("arena");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("told");
        // The expected messages are spelled out in full. The first quotes the number as the tab
        // formats it, "99999.00 m" for a typed 99999, the second quotes the text just as it was
        // typed.
        const QString limited = QStringLiteral("%1 lies outside the range this field can take; %2 was taken.");
        const QString unreadable = QStringLiteral("\"%1\" is not a value this field can take. Nothing was changed.");
        // A comma is taken as the decimal separator and draws no message, since the number is kept
        // as typed.
        QTest::newRow("plane: instrument x") << false << "edtPlaneX"
                                             << "2,5"
                                             << "2.50 m" << QString();
        // The rows pin down the limits of different kinds of fields: positions along x and y end
        // at 1800 m either way, distances and widths run from 0 to 3600 m, and the tested heights
        // stop at -50 m and 150 m.
        QTest::newRow("plane: instrument x beyond the venue") << false << "edtPlaneX"
                                                              << "99999"
                                                              << "1800.00 m" << limited.arg("99999.00 m", "1800.00 m");
        QTest::newRow("plane: instrument below the floor") << false << "edtPlaneHeight"
                                                           << "-999"
                                                           << "-50.00 m" << limited.arg("-999.00 m", "-50.00 m");
        QTest::newRow("plane: a negative distance") << false << "edtPlaneFrontDistance"
                                                    << "-5"
                                                    << "0.00 m" << limited.arg("-5.00 m", "0.00 m");
        QTest::newRow("plane: a width across the venue") << false << "edtPlaneBackWidth"
                                                         << "99999"
                                                         << "3600.00 m" << limited.arg("99999.00 m", "3600.00 m");
        QTest::newRow("plane: letters") << false << "edtPlaneX"
                                        << "abc"
                                        << "0.00 m" << unreadable.arg("abc");
        QTest::newRow("plane: an angle of more than one turn")
            << false << "edtPlaneFrontAngle"
            << "370" << QString::fromUtf8("10.00 °")
            << QString::fromUtf8("370.00 ° is more than one full turn; 10.00 °, the same direction, was taken.");
        QTest::newRow("plane: an angle within a turn") << false << "edtPlaneBackAngle"
                                                       << "-30" << QString::fromUtf8("-30.00 °") << QString();
        QTest::newRow("arena: centre above the venue") << true << "edtPosCenterZ"
                                                       << "999"
                                                       << "150.00 m" << limited.arg("999.00 m", "150.00 m");
        QTest::newRow("arena: a far edge") << true << "edtUpperEdge0Distance"
                                           << "99999"
                                           << "3600.00 m" << limited.arg("99999.00 m", "3600.00 m");
        QTest::newRow("arena: off-centre y beyond the venue")
            << true << "edtLowerEdgeOffsetPosY"
            << "-99999"
            << "-1800.00 m" << limited.arg("-99999.00 m", "-1800.00 m");
        QTest::newRow("arena: letters") << true << "edtLowerEdge90Distance"
                                        << "far"
                                        << "0.00 m" << unreadable.arg("far");
    }

    void readingsTypedIntoTheTabs()
    {
        QFETCH(bool, arena);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, told);
        // Held as the common base so that one test body serves both tabs; QWidget's destructor is
        // virtual, so the right tab is destroyed.
        std::unique_ptr<QWidget> tab;
        if (arena)
            tab = std::make_unique<ArenaMeasurementWidget>(Application(), m_stack, nullptr);
        else
            tab = std::make_unique<PlaneMeasurementWidget>(Application(), m_stack, nullptr);
        auto* edit = tab->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        edit->setFocus();
        // The field already shows a value such as "0.00 m". Selecting it lets the first key
        // replace it; otherwise the typed text would be mixed into the old one.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), shown);
        // The whole list is compared, so telling the user twice about one entry fails as well as
        // not telling at all.
        QCOMPARE(Fake().m_messageBoxes, told.isEmpty() ? QStringList() : QStringList{told});
    }

    void planeTabFollowsTheFocus_data()
    {
        // Code is the tab's own number for the focused group, element the how-to drawing's number.
        // Both instrument fields share a caption but light different elements, 12 and 13.
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("element");
        QTest::newRow("instrument x") << "edtPlaneX" << 1 << "Instrument position" << 12;
        QTest::newRow("instrument height") << "edtPlaneHeight" << 2 << "Instrument position" << 13;
        QTest::newRow("front angle") << "edtPlaneFrontAngle" << 3 << "Front edge" << 14;
        QTest::newRow("back distance") << "edtPlaneBackDistance" << 4 << "Back edge" << 15;
        QTest::newRow("a width field is not followed") << "edtPlaneFrontWidth" << 0 << "" << 0;
    }

    void planeTabFollowsTheFocus()
    {
        QFETCH(QString, field);
        QFETCH(int, code);
        QFETCH(QString, caption);
        QFETCH(int, element);
        PlaneMeasurementWidget tab(Application(), m_stack, nullptr);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        // Focus changes reach the fields only in an active window, so the tab is shown, exposed
        // and activated before focus is moved.
        QApplication::setActiveWindow(&tab);
        tab.findChild<QLineEdit*>(QStringLiteral("edtPlaneBackHeight"))->setFocusPolicy(Qt::StrongFocus);
        tab.findChild<QLineEdit*>(QStringLiteral("edtPlaneBackHeight"))->setFocus();
        // Starting from the back edge gives the width row something to clear: its expected 0 and
        // empty caption would otherwise also hold if the focus had not been noticed.
        QCOMPARE(tab.GetFocusedElement(), 4);
        tab.findChild<QLineEdit*>(field)->setFocus();
        QCOMPARE(tab.GetFocusedElement(), code);
        QCOMPARE(tab.findChild<QLabel*>(QStringLiteral("lblHowToElement"))->text(), caption);
        QCOMPARE(int(tab.findChild<MeasurementHowToWidget*>()->GetHighlightedElement()), element);
    }

    // Readings that give no plane say why and create nothing; without a
    // venue nothing is asked either.
    void planeTabRefusesReadingsWithoutAPlane()
    {
        PlaneMeasurementWidget tab(Application(), m_stack, nullptr);
        auto* create = tab.findChild<QPushButton*>(QStringLiteral("btnCreatePlane"));
        // Without a venue the click must return quietly, before the readings are even looked at;
        // they are just as unusable here as in the second click.
        create->click();
        QVERIFY(Fake().m_messageBoxes.isEmpty());
        tab.SetVenueManager(m_fixture->Venue());
        const int elements = m_fixture->Venue()->GetRoomObjects(false, false).size();
        create->click();
        QCOMPARE(Fake().m_messageBoxTitles, QStringList{QStringLiteral("Cannot create plane")});
        // value(0) yields an empty string when no message was recorded, so the check fails cleanly
        // instead of indexing an empty list.
        QVERIFY2(Fake().m_messageBoxes.value(0).contains(QStringLiteral("widths")),
            qPrintable(Fake().m_messageBoxes.value(0)));
        QCOMPARE(Fake().m_messageBoxIcons, QList<int>{int(ApplicationExtended_Interface::MessageBoxWarning)});
        QCOMPARE(m_stack.count(), 0);
        QCOMPARE(m_fixture->Venue()->GetRoomObjects(false, false).size(), elements);
    }

    // The arena tab.

    void arenaEdgeFit_data()
    {
        QTest::addColumn<Params>("edge");
        QTest::addColumn<int>("failure");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("z");
        QTest::addColumn<double>("n");
        // On a circle of radius 10 the 45 degree point is (7.071, 7.071). Its distance from the
        // off-centre position (5, 0) is the root of 2.071² + 7.071², or 7.368, and the matching
        // exponent is 2.
        QTest::newRow("circular edge") << Edge(0, 10, 0, 10, 0, 10, 0, 5, 7.368, 0) << 0 << 10.0 << 10.0 << 0.0 << 2.0;
        // With exponent 4 the 45 degree point moves out to 10 / 2^(1/4) = 8.409 on both axes. That
        // is 11.892 from the centre and 9.074 from (5, 0).
        QTest::newRow("squarish edge") << Edge(0, 10, 0, 10, 0, 11.892, 0, 5, 9.074, 0) << 0 << 10.0 << 10.0 << 0.0
                                       << 4.0;
        // Distances are levelled first: 20 * cos 10 = 19.696 and 15 * cos 12 = 14.672. The height
        // comes from the 0 degree reading, 1.2 + 20 * sin 10 = 4.673. The mid point (13.39, 11.53)
        // gives a sum of about 1.016 with exponent 2.2 and 0.986 with 2.3, so the nearer tenth is
        // 2.3.
        QTest::newRow("elevated readings")
            << Edge(1.2, 20, 10, 15, 12, 18, 11, 6, 14, 12) << 0 << 19.696 << 14.672 << 4.673 << 2.3;
        // The mid point is where two circles meet, one about the centre and one about the
        // off-centre position. With an offset of 0 both have the same centre and fix no point.
        QTest::newRow("no off-centre position")
            << Edge(0, 10, 0, 10, 0, 10, 0, 0, 7.368, 0) << int(ArenaMeasurementWidget::FitNoOffCenterPosition) << 10.0
            << 10.0 << 0.0 << -1.0;
        QTest::newRow("no mid-point readings")
            << Edge(0, 10, 0, 10, 0, 0, 0, 5, 0, 0) << int(ArenaMeasurementWidget::FitMidPointUnreachable) << 10.0
            << 10.0 << 0.0 << -1.0;
        // A circle of radius 3 about the centre reaches at most 3 + 5 = 8 from the off-centre
        // position, short of the 9 that was read there.
        QTest::newRow("mid points that cannot meet")
            << Edge(0, 10, 0, 10, 0, 3, 0, 5, 9, 0) << int(ArenaMeasurementWidget::FitMidPointUnreachable) << 10.0
            << 10.0 << 0.0 << -1.0;
        QTest::newRow("no 0° reading") << Edge(0, 0, 0, 10, 0, 10, 0, 5, 7.368, 0)
                                       << int(ArenaMeasurementWidget::FitNoMainAxis) << 0.0 << 10.0 << 0.0 << -1.0;
        QTest::newRow("no 90° reading") << Edge(0, 10, 0, 0, 0, 10, 0, 5, 7.368, 0)
                                        << int(ArenaMeasurementWidget::FitNoMinorAxis) << 10.0 << 0.0 << 0.0 << -1.0;
    }

    void arenaEdgeFit()
    {
        QFETCH(Params, edge);
        QFETCH(int, failure);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, z);
        QFETCH(double, n);
        // Starts away from the origin to prove that the function sets the centre itself, on
        // failure too. Its z is 0 even for a centre height of 1.2, since the height is returned
        // separately.
        Point center(1, 2, 3);
        // The start value -1 cannot result from the readings used here, so half-axes and height
        // that were not filled in stand out. Failing rows still expect those three; just the
        // exponent stays at -1.
        double fittedA = -1, fittedB = -1, fittedN = -1, fittedZ = -1;
        Failure why = ArenaMeasurementWidget::FitSucceeded;
        QCOMPARE(ArenaMeasurementWidget::CalcSuperEllipseParams(edge, center, fittedA, fittedB, fittedN, fittedZ, &why),
            failure == 0);
        QCOMPARE(int(why), failure);
        QCOMPARE(center.x(), 0.0);
        QCOMPARE(center.y(), 0.0);
        QCOMPARE(center.z(), 0.0);
        QVERIFY2(std::abs(fittedA - a) < 1e-3, qPrintable(QString::number(fittedA)));
        QVERIFY2(std::abs(fittedB - b) < 1e-3, qPrintable(QString::number(fittedB)));
        QVERIFY2(std::abs(fittedZ - z) < 1e-3, qPrintable(QString::number(fittedZ)));
        // The exponent is a sum of tenths: compare within their rounding.
        QVERIFY2(std::abs(fittedN - n) < 1e-9, qPrintable(QString::number(fittedN, 'g', 17)));
    }

    // The mid point in plan, and its direction seen from the centre.
    void arenaMidPointDirection_data()
    {
        QTest::addColumn<Params>("edge");
        QTest::addColumn<double>("theta");
        // The directions follow from the levelled circles. For the elevated row x = (17.669² -
        // 13.694² + 6²) / (2 * 6) = 13.39 and y = 11.53, which lies at 40.73 degrees.
        QTest::newRow("circular edge") << Edge(0, 10, 0, 10, 0, 10, 0, 5, 7.368, 0) << 45.0;
        QTest::newRow("elevated readings") << Edge(1.2, 20, 10, 15, 12, 18, 11, 6, 14, 12) << 40.73;
    }

    void arenaMidPointDirection()
    {
        QFETCH(Params, edge);
        QFETCH(double, theta);
        double x = 0.0, y = 0.0;
        QVERIFY(ArenaMeasurementWidget::CalcMidPoint(edge, x, y));
        QVERIFY2(std::abs(std::atan2(y, x) * 180.0 / M_PI - theta) < 0.01, qPrintable(QString::number(x)));
    }

    void arenaTabTakesAndShowsReadings()
    {
        ArenaMeasurementWidget tab(Application(), m_stack, nullptr);
        QCOMPARE(Text(tab, "edtLowerEdgeMidPoint2Distance"), QStringLiteral("0.00 m"));
        QCOMPARE(Text(tab, "edtPosCenterX"), QStringLiteral("0.00 m"));
        QVERIFY(!tab.findChild<QLineEdit*>(QStringLiteral("edtPosCenterX"))->isEnabled());
        Type(tab, "edtPosCenterZ", QStringLiteral("1.2"));
        // The centre height has a single field but is part of both edges' readings, so one entry
        // must reach both.
        QCOMPARE(tab.GetLowerEdgeParams().PosCenterZ, 1.2);
        QCOMPARE(tab.GetUpperEdgeParams().PosCenterZ, 1.2);
        // 350 is less than a full turn and is still rewritten, as 350 - 360 = -10. The lower
        // edge's angle must not follow.
        Type(tab, "edtUpperEdge0Angle", QStringLiteral("350"));
        QCOMPARE(tab.GetUpperEdgeParams().Edge0Angle, -10.0);
        QCOMPARE(tab.GetLowerEdgeParams().Edge0Angle, 0.0);
        QCOMPARE(Text(tab, "edtUpperEdge0Angle"), QStringLiteral("-10.00 \u00b0"));
        Type(tab, "edtLowerEdgeOffsetPosX", QStringLiteral("6"));
        // Text without a number after a good entry keeps the 6 m, which feet then show as 6 /
        // 0.3048 = 19.69.
        Type(tab, "edtLowerEdgeOffsetPosX", QStringLiteral("x"));
        QCOMPARE(Text(tab, "edtLowerEdgeOffsetPosX"), QStringLiteral("6.00 m"));
        QCOMPARE(tab.GetUpperEdgeParams().OffsetPosX, 0.0);
        m_fixture->SetImperial(true);
        QCOMPARE(Text(tab, "edtLowerEdgeOffsetPosX"), QStringLiteral("19.69 ft"));
        tab.OnResetNeeded();
        QCOMPARE(tab.GetLowerEdgeParams().OffsetPosX, 0.0);
        QCOMPARE(Text(tab, "edtPosCenterZ"), QStringLiteral("0.00 ft"));
    }

    void arenaTabFollowsTheFocus_data()
    {
        // Captions are shared by several fields, so the element number is what tells the lower
        // edge from the upper one.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("element");
        QTest::newRow("centre z") << "edtPosCenterZ"
                                  << "Position center" << 1;
        QTest::newRow("lower 90° distance") << "edtLowerEdge90Distance"
                                            << "Lower edge" << 3;
        QTest::newRow("upper off-centre z") << "edtUpperEdgeOffsetPosZ"
                                            << "Position off center" << 10;
        QTest::newRow("upper second mid point") << "edtUpperEdgeMidPoint2Angle"
                                                << "Upper edge" << 11;
    }

    void arenaTabFollowsTheFocus()
    {
        QFETCH(QString, field);
        QFETCH(QString, caption);
        QFETCH(int, element);
        ArenaMeasurementWidget tab(Application(), m_stack, nullptr);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        QApplication::setActiveWindow(&tab);
        tab.findChild<QLineEdit*>(field)->setFocus();
        QCOMPARE(int(tab.GetFocusedElement()), element);
        QCOMPARE(tab.findChild<QLabel*>(QStringLiteral("lblHowToElement"))->text(), caption);
        QCOMPARE(int(tab.findChild<MeasurementHowToWidget*>()->GetHighlightedElement()), element);
        // The segment box belongs to no reading. Moving there has to clear the caption and the
        // highlight left by the field before.
        tab.findChild<QComboBox*>(QStringLiteral("cmbSegments"))->setFocus();
        QCOMPARE(tab.findChild<QLabel*>(QStringLiteral("lblHowToElement"))->text(), QString());
        QCOMPARE(int(tab.findChild<MeasurementHowToWidget*>()->GetHighlightedElement()), 0);
    }

    // Each edge that cannot be fitted names itself and its reading; no
    // plane is made.
    void arenaTabRefusesEdgesWithoutAFit_data()
    {
        QTest::addColumn<Params>("lower");
        QTest::addColumn<Params>("upper");
        QTest::addColumn<QString>("says");
        const Params good = Edge(0, 10, 0, 10, 0, 10, 0, 5, 7.368, 0);
        // Both edges fail here, but one message is expected. It names the lower edge and its
        // off-centre position, so the lower edge is judged before the upper one and that reading
        // is reported ahead of the missing distances.
        QTest::newRow("a new tab") << Params() << Params()
                                   << QStringLiteral("Off center position (lower edge) is too small");
        QTest::newRow("upper off-centre x missing") << good << Edge(0, 10, 0, 10, 0, 10, 0, 0, 7.368, 0)
                                                    << QStringLiteral("Off center position (upper edge) is too small");
        QTest::newRow("lower mid points do not meet")
            << Edge(0, 10, 0, 10, 0, 3, 0, 5, 9, 0) << good << QStringLiteral("mid point readings (lower edge)");
        QTest::newRow("upper 90° reading missing")
            << good << Edge(0, 10, 0, 0, 0, 10, 0, 5, 7.368, 0) << QStringLiteral("90° reading (upper edge)");
    }

    void arenaTabRefusesEdgesWithoutAFit()
    {
        QFETCH(Params, lower);
        QFETCH(Params, upper);
        QFETCH(QString, says);
        ArenaMeasurementWidget tab(Application(), m_stack, nullptr);
        tab.SetVenueManager(m_fixture->Venue());
        EnterEdge(tab, "LowerEdge", lower);
        EnterEdge(tab, "UpperEdge", upper);
        // Counted after typing and before the click, so the comparison at the end covers what the
        // button does.
        const int elements = m_fixture->Venue()->GetRoomObjects(false, false).size();
        tab.findChild<QPushButton*>(QStringLiteral("btnCreatePlane"))->click();
        // Comparing the whole list of titles also makes sure that the refusal is told once.
        QCOMPARE(Fake().m_messageBoxTitles, QStringList{QStringLiteral("Cannot create planes")});
        QVERIFY2(Fake().m_messageBoxes.value(0).contains(says), qPrintable(Fake().m_messageBoxes.value(0)));
        QCOMPARE(m_stack.count(), 0);
        QCOMPARE(m_fixture->Venue()->GetRoomObjects(false, false).size(), elements);
    }

    // The plane from the readings: F = (12, 4, 1.5), B = (19.3205, 6,
    // 11.5) and their mirror images, in one step.
    void planeTabCreatesThePlaneInOneStep()
    {
        PlaneMeasurementWidget tab(Application(), m_stack, nullptr);
        tab.SetVenueManager(m_fixture->Venue());
        TypePlaneReadings(tab);
        // Taken after the readings are typed, so the undo check compares with the state directly
        // before the plane was made.
        const QString before = TestSupport::VenueState(*m_fixture->Venue());
        tab.findChild<QPushButton*>(QStringLiteral("btnCreatePlane"))->click();
        const QList<RoomObject*> elements = m_fixture->Venue()->GetRoomObjects(false, false);
        QCOMPARE(elements.size(), 1);
        const auto* plane = qobject_cast<const AbstractPlane*>(elements.first());
        QVERIFY(plane);
        QStringList corners;
        // The corners are kept about the plane's origin.
        const Point origin = elements.first()->GetOrigin();
        for (const Point& point : plane->GetPoints())
            corners << TestSupport::Text(Point(point.x() + origin.x(), point.y() + origin.y(), point.z() + origin.z()));
        // Same corner order as CalcPlaneParams returns. Comparing texts with four decimals absorbs
        // rounding and prints all corners when one is off.
        QCOMPARE(corners,
            (QStringList{"(12.0000 4.0000 1.5000)", "(19.3205 6.0000 11.5000)", "(19.3205 -6.0000 11.5000)",
                "(12.0000 -4.0000 1.5000)"}));
        // The list of step names has one entry: creating the plane has to be a single undo step
        // with this text.
        TestSupport::CheckUndoRedo(m_stack, *m_fixture->Venue(), before, {QStringLiteral("Create trapezoidal plane")});
    }

    // Four segments of 90 degrees from 0, 90, 180 and 270, taken back by
    // one undo.
    void arenaTabCreatesAllPlanesInOneStep()
    {
        ArenaMeasurementWidget tab(Application(), m_stack, nullptr);
        tab.SetVenueManager(m_fixture->Venue());
        EnterEdge(tab, "LowerEdge", Edge(0, 10, 0, 10, 0, 10, 0, 5, 7.368, 0));
        // The readings are twice those of the lower edge, so the same shape results with a
        // half-axis of 20 in place of 10. The lower edge becomes the inner rim and the upper one
        // the outer.
        EnterEdge(tab, "UpperEdge", Edge(0, 20, 0, 20, 0, 20, 0, 10, 14.736, 0));
        auto* segments = tab.findChild<QComboBox*>(QStringLiteral("cmbSegments"));
        QVERIFY(segments);
        // Chosen by its text, so the test does not depend on the position of "4" in the list.
        segments->setCurrentIndex(segments->findText(QStringLiteral("4")));
        const QString before = TestSupport::VenueState(*m_fixture->Venue());
        tab.findChild<QPushButton*>(QStringLiteral("btnCreatePlane"))->click();
        // A refused edge would show a message and create nothing. Checking this first puts the
        // tab's own reason into the test output.
        QVERIFY2(Fake().m_messageBoxes.isEmpty(), qPrintable(Fake().m_messageBoxes.join(QLatin1Char('\n'))));
        QStringList angles;
        // Each plane is written as start+span inner..outer, for example "90+90 10.0000..20.0000".
        // Four segments span 360 / 4 = 90 degrees each, and the comparison also fixes the order in
        // which they are created.
        for (const RoomObject* element : m_fixture->Venue()->GetRoomObjects(false, false))
            if (const auto* plane = qobject_cast<const EllipsoidalPlane*>(element))
                angles << QStringLiteral("%1+%2 %3..%4")
                              .arg(plane->GetStartAngle())
                              .arg(plane->GetSpanAngle())
                              .arg(TestSupport::Number(plane->GetInnerA()), TestSupport::Number(plane->GetOuterA()));
        QCOMPARE(angles,
            (QStringList{"0+90 10.0000..20.0000", "90+90 10.0000..20.0000", "180+90 10.0000..20.0000",
                "270+90 10.0000..20.0000"}));
        // One step name for four planes: the whole ring has to disappear with one undo and come
        // back with one redo.
        TestSupport::CheckUndoRedo(
            m_stack, *m_fixture->Venue(), before, {QStringLiteral("Create ellipsoidal plane...")});
    }
};

// Creates the QApplication before the test object, whose toolkit member is thus built with the
// application in place. The moc output is included below because the Q_OBJECT class is defined in
// a source file and not in a header.
QTEST_MAIN(TestVenueTools)
#include "tst_venuetools.moc"
