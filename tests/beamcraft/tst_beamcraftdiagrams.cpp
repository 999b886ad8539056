// The Beamcraft dialog's frequency-response and spatial diagrams on a real
// calculator over floors of known listening points: how many curves are
// sampled, the level window, the distance layout, the normalisation and
// where a level-avoidance plane is drawn.

#include "../support/PaintedTexts.h"
#include "BeamcraftFixture.h"
#include "Beamcraft/UI/FrequencyResponseDiagramWidget.h"
#include "Beamcraft/UI/FrequencyResponseWidget.h"
#include "Beamcraft/UI/SpatialDiagramWidget.h"
#include "Beamcraft/UI/SpatialWidget.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

using namespace TestSupport;
using Beamcraft::BeamcraftState;

// Runs the diagram widgets against a calculator from a fresh fixture in each test, so no state
// carries over between tests. Tests that need listening points add a floor, initialise the
// calculator and wait for the Initialized state before handing it to a widget. They then trigger
// the calculation themselves and compare curves, scale and offset with values worked out from the
// floor's extent. The drawing tests render into images and count pixels of an expected colour, or
// record the painted texts. Scales are rectangles whose y is the lowest level and whose height
// reaches upwards, so y + height is the top of the window.
class TestBeamcraftDiagrams : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before sampledCurves() and then runs that test once per row. The names
    // and types of the columns must match the QFETCH lines there.
    void sampledCurves_data()
    {
        QTest::addColumn<double>("floorEnd");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("curves");
        // (end - 5) / 0.2 + 1 listening points.
        QTest::newRow("29 points: every point") << 10.6 << 29 << 29;
        QTest::newRow("60 points: every second") << 16.8 << 60 << 30;
        // An odd count keeps both ends: points 0, 2, ... 64 make 33 curves, where 60 points give
        // 0, 2, ... 58 and so 30.
        QTest::newRow("65 points: every second") << 17.8 << 65 << 33;
    }

    void sampledCurves()
    {
        QFETCH(double, floorEnd);
        QFETCH(int, points);
        QFETCH(int, curves);
        BeamcraftFixture fixture;
        fixture.AddFloor(5.0, floorEnd);
        fixture.Calculator().SetTemperature(293.15);
        fixture.Calculator().SetHumidity(50.0);
        fixture.Calculator().Initialize();
        // The point map and the curves are looked at only once the calculator has reached this
        // state, so a timeout fails here and not in a later count.
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        QCOMPARE(fixture.Calculator().GetPointMap().size(), points);
        // Declared after the fixture and so destroyed before it, which matters because the widget
        // is given pointers to the fixture's application and calculator. The other tests keep the
        // same order.
        Beamcraft::FrequencyResponseWidget frame(&fixture.application);
        frame.SetBeamcraft(&fixture.Calculator());
        Beamcraft::FrequencyResponseDiagramWidget* diagram = frame.GetDiagram();
        diagram->CalculateData();
        QCOMPARE(diagram->GetCurves().size(), curves);
        // The window reaches +6 dB and spans 24 to 66 dB; the highest level
        // sits at 0 dB after the offset.
        const QRectF scale = diagram->GetScale();
        QCOMPARE(scale.y() + scale.height(), 6.0);
        QVERIFY(scale.y() <= -18.0 && scale.y() >= -60.0);
        // Starts far below any level expected here, so the first point replaces it. If the curves
        // held no points, the check on the offset would fail.
        double highest = -1000.0;
        for (const QVector<Point>& curve : diagram->GetCurves())
            for (const Point& point : curve)
                highest = std::max(highest, point.z());
        // The offset is the negated peak: a highest level of 87 dB needs an offset of -87. The
        // tolerance covers floating-point rounding.
        QVERIFY(std::abs(highest + diagram->GetOffset()) < 1e-9);
    }

    // Checks that a second widget with automatic scaling off takes its scale and offset from the
    // first through the two signals.
    void processedFollowsUnprocessed()
    {
        BeamcraftFixture fixture;
        fixture.AddFloor(5.0, 12.0);
        fixture.Calculator().Initialize();
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        Beamcraft::FrequencyResponseWidget unprocessed(&fixture.application);
        Beamcraft::FrequencyResponseWidget processed(&fixture.application);
        processed.SetAutoScale(false);
        processed.SetFiltered(true);
        // Both connections are made before either widget gets the calculator, so that not even the
        // first announcement is missed.
        connect(&unprocessed, &Beamcraft::FrequencyResponseWidget::ScaleChanged, &processed,
            &Beamcraft::FrequencyResponseWidget::OnScaleChanged);
        connect(&unprocessed, &Beamcraft::FrequencyResponseWidget::OffsetChanged, &processed,
            &Beamcraft::FrequencyResponseWidget::OnOffsetChanged);
        unprocessed.SetBeamcraft(&fixture.Calculator());
        processed.SetBeamcraft(&fixture.Calculator());
        // Only the unprocessed diagram is asked to calculate here. The processed one has to match
        // through the connected slots.
        unprocessed.GetDiagram()->CalculateData();
        QCOMPARE(processed.GetDiagram()->GetScale(), unprocessed.GetDiagram()->GetScale());
        QCOMPARE(processed.GetOffset(), unprocessed.GetOffset());
        // An unchanged scale or offset is not announced again.
        QSignalSpy scales(unprocessed.GetDiagram(), &Beamcraft::FrequencyResponseDiagramWidget::ScaleChanged);
        // The spies are created after the first calculation, so they count only what the repeated
        // one emits.
        QSignalSpy offsets(unprocessed.GetDiagram(), &Beamcraft::FrequencyResponseDiagramWidget::OffsetChanged);
        unprocessed.GetDiagram()->CalculateData();
        QCOMPARE(scales.count(), 0);
        QCOMPARE(offsets.count(), 0);
    }

    // With no floor added and the calculator not initialised, the calculation must still leave a
    // defined state: no curves, an offset of 100 and the smallest window, from -18 to +6 dB.
    void noListeningPoints()
    {
        BeamcraftFixture fixture;
        Beamcraft::FrequencyResponseDiagramWidget diagram(&fixture.application);
        diagram.SetBeamcraft(&fixture.Calculator());
        diagram.CalculateData();
        QVERIFY(diagram.GetCurves().isEmpty());
        QCOMPARE(diagram.GetOffset(), 100.0);
        QCOMPARE(diagram.GetScale().y(), -18.0);
        QCOMPARE(diagram.GetScale().height(), 24.0);
    }

    void spatialLayout_data()
    {
        QTest::addColumn<double>("nearest");
        QTest::addColumn<double>("farthest");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        QTest::addColumn<double>("step");
        QTest::addColumn<QRectF>("scale");
        QTest::addColumn<double>("offset");
        // The distance window extends one grid step past each end, from -5 to 45 m, and the levels
        // run from -24 to +6 dB.
        QTest::newRow("0-40 m: 5 m steps") << 0.0 << 40.0 << -10.0 << -1.0 << 5.0 << QRectF(-5, -24, 50, 30) << 0.0;
        // A peak above 0 dB is shifted down by 6 dB, not by just its own 3 dB, while the window
        // stays as in the row before.
        QTest::newRow("target up to +3 dB") << 0.0 << 40.0 << -10.0 << 3.0 << 5.0 << QRectF(-5, -24, 50, 30) << -6.0;
        // One 1 m step on each side turns 2-7 m into 1-8 m. The bottom drops to -42 dB so that the
        // -40 dB point stays visible, and the top remains at +6 dB.
        QTest::newRow("a low target") << 2.0 << 7.0 << -40.0 << -2.0 << 1.0 << QRectF(1, -42, 7, 48) << 0.0;
        // Equal distances make the test pass an empty list, so the two levels of this row are not
        // used. A window from -1 to 1 m is expected.
        QTest::newRow("no points") << 0.0 << 0.0 << 0.0 << 0.0 << 0.1 << QRectF(-1, -24, 2, 30) << 0.0;
    }

    void spatialLayout()
    {
        QFETCH(double, nearest);
        QFETCH(double, farthest);
        QFETCH(double, lowest);
        QFETCH(double, highest);
        QFETCH(double, step);
        QFETCH(QRectF, scale);
        QFETCH(double, offset);
        BeamcraftFixture fixture;
        Beamcraft::SpatialDiagramWidget diagram(&fixture.application);
        QList<Point> points;
        // Two points are enough to set the extremes: x carries the distance and z the level.
        if (farthest > nearest)
            points = {Point(nearest, 0.0, lowest), Point(farthest, 0.0, highest)};
        diagram.CalculateLayout(points);
        QCOMPARE(diagram.GetGridX(), step);
        QCOMPARE(diagram.GetNormalizationOffset(), offset);
        const QRectF shown = diagram.GetScale();
        QVERIFY2(std::abs(shown.x() - scale.x()) < 1e-9 && std::abs(shown.width() - scale.width()) < 1e-9
                && std::abs(shown.y() - scale.y()) < 1e-9 && std::abs(shown.height() - scale.height()) < 1e-9,
            qPrintable(
                QStringLiteral("%1 %2 %3 %4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    }

    void spatialTargetsAndLevelAvoidance()
    {
        BeamcraftFixture fixture;
        TrapezoidalPlane* floor = fixture.AddFloor(5.0, 20.0);
        fixture.Calculator().Initialize();
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        Beamcraft::SpatialWidget frame(&fixture.application);
        frame.resize(600, 300);
        frame.SetBeamcraft(&fixture.Calculator());
        Beamcraft::SpatialDiagramWidget* diagram = frame.GetDiagram();
        diagram->OnSpatialDesireChanged();
        QCOMPARE(diagram->GetTargetCurves().size(), 1);
        // One point every 0.2 m over 15 m: 15 / 0.2 + 1 = 76.
        QCOMPARE(diagram->GetTargetCurves().first().size(), 76);
        QCOMPARE(diagram->GetUnprocessedCurves().size(), 1);
        // Distances ahead of the array: the floor runs from 5 m to 20 m.
        QVERIFY(diagram->GetScale().x() < 5.0 && diagram->GetScale().right() > 20.0);

        // A level-avoidance plane runs along the bottom edge, 0.4 dB up.
        const quint64 id = fixture.Calculator().GetListeningPlanes().first()->GetRoomObjectId();
        // SetPlaneType() below is addressed by this id, so it must be the one of the floor that
        // was added.
        QCOMPARE(id, floor->GetUniqueId());
        fixture.Calculator().SetPlaneType(id, Beamcraft::PlaneTypeLevelAvoidance);
        diagram->OnSpatialDesireChanged();
        // Grid lines crossing the searched rows could otherwise disturb the pixel count.
        diagram->SetShowGrid(false);
        const int height = 300;
        const QImage picture = diagram->RenderPixmap(600, height).toImage();
        const QColor colour = fixture.Calculator().GetListeningPlanes().first()->GetColor();
        const QRectF scale = diagram->GetScale();
        // Image rows count downwards while levels count upwards. In a 30 dB window 0.4 dB is 4 of
        // 300 rows, so the line is expected at row 296 and searched for in rows 294 to 298.
        const double expectedRow = height * (1.0 - 0.4 / scale.height());
        int found = 0;
        for (int y = int(expectedRow) - 2; y <= int(expectedRow) + 2; ++y)
        {
            for (int x = 0; x < picture.width() - 60; ++x)
            {
                // A tall window moves the line close to the bottom edge: at 66 dB the search would
                // reach row 300, one past the last, so the row is clamped.
                const QColor pixel = picture.pixelColor(x, std::min(y, picture.height() - 1));
                if (std::abs(pixel.red() - colour.red()) < 8 && std::abs(pixel.green() - colour.green()) < 8
                    && std::abs(pixel.blue() - colour.blue()) < 8)
                    ++found;
            }
        }
        // A dashed line 2 px thick over the floor's 15 m of the window.
        QVERIFY2(found > 100, qPrintable(QString::number(found)));
    }

    // The printout's picture: frame, labels and the diagram drawn into the
    // given rectangle, its lines one pen of dpi / 150 device pixels wide
    // (at least one), its labels in the units of the screen.
    void spatialRender_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("pen");
        QTest::newRow("300 dpi: 2 px") << 300 << 2;
        QTest::newRow("600 dpi: 4 px") << 600 << 4;
        // 72 / 150 is 0.48, so here the minimum of one pixel applies.
        QTest::newRow("72 dpi: 1 px") << 72 << 1;
    }

    void spatialRender()
    {
        QFETCH(int, dpi);
        QFETCH(int, pen);
        BeamcraftFixture fixture;
        // The black frame and the light background checked below are the day colours.
        fixture.application.GetPreferences()->SetDayMode(true);
        fixture.AddFloor(5.0, 20.0);
        fixture.Calculator().Initialize();
        QVERIFY(fixture.WaitFor(BeamcraftState::Initialized));
        Beamcraft::SpatialWidget frame(&fixture.application);
        frame.resize(600, 300);
        frame.SetBeamcraft(&fixture.Calculator());
        frame.GetDiagram()->OnSpatialDesireChanged();
        QImage page(1200, 600, QImage::Format_ARGB32);
        page.fill(Qt::white);
        // The image stores its resolution in dots per metre: 300 dpi becomes 11811. It is set
        // before the painter and the font metrics are created, as both take the resolution from
        // the page.
        page.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        page.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        QPainter painter(&page);
        const QRectF target(0, 0, 1200, 600);
        const QFontMetricsF metrics(painter.font(), painter.device());
        frame.render(&painter, target);
        painter.end();
        // The expected frame: from x = 144 to 1140 and 510 pixels high, starting 6 pixels below
        // the height of one line of text.
        const QRectF plot(0.12 * 1200, metrics.height() + 0.01 * 600, 0.83 * 1200, 0.85 * 600);
        // The frame's left edge, black by day, as wide as the pen.
        const int row = int(plot.center().y());
        int dark = 0;
        // Scans 13 columns across the left edge at mid-height, where only the frame line should be
        // pure black. One pixel of difference is allowed for how the line falls on the pixel grid.
        for (int x = int(plot.x()) - 6; x <= int(plot.x()) + 6; ++x)
            dark += page.pixelColor(x, row) == QColor(0, 0, 0) ? 1 : 0;
        QVERIFY2(std::abs(dark - pen) <= 1, qPrintable(QString::number(dark)));
        // The diagram fills the frame inside with its background.
        QCOMPARE(page.pixelColor(int(plot.x()) + 3 * pen + 2, int(plot.y()) + 3 * pen + 2), QColor(250, 250, 250));
        // Distance labels above the frame, level labels left of it.
        int above = 0;
        int left = 0;
        // Stops a pen's width above the frame so that its top line is not counted as text. The
        // level labels are likewise searched only up to x = 119, well left of the frame at 144.
        for (int y = 0; y < int(plot.y()) - pen; ++y)
            for (int x = int(plot.x()); x < int(plot.right()); ++x)
                above += page.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        for (int y = int(plot.y()); y < int(plot.bottom()); ++y)
            for (int x = 0; x < int(0.1 * 1200); ++x)
                left += page.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        QVERIFY(above > 20);
        QVERIFY(left > 20);
        // Distances across and levels up, as on screen.
        TestSupport::PaintedTextsDetail::Device paper(&frame);
        {
            // The inner block ends the painter before the recorded texts are read.
            QPainter texts(&paper);
            frame.render(&texts, target);
        }
        int distances = 0;
        int levels = 0;
        for (const TestSupport::PaintedText& painted : paper.m_engine.texts)
        {
            const bool level = painted.text.endsWith(QLatin1String("dB"));
            const bool distance = !level && painted.text.endsWith(QLatin1Char('m'));
            // A text that ends in neither unit fails the test, so the picture may contain no other
            // writing.
            QVERIFY2(level || distance, qPrintable(painted.text));
            levels += level ? 1 : 0;
            distances += distance ? 1 : 0;
        }
        QVERIFY(levels > 1);
        QVERIFY(distances > 1);
    }
};

// Supplies main(), which runs the private slots. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestBeamcraftDiagrams)
#include "tst_beamcraftdiagrams.moc"
