/*
 * Exercises the point-source view from outside: the colour scale, the 3D diagram and the frame
 * that joins diagram, render thread and texts. Tests write settings into the fixture's view
 * manager, build a widget on top of it, and then read the result back as pixels, as recorded paint
 * calls or as values in the same view manager. That manager is the shared state, so the order of
 * setters matters: assigning a group can empty the map or start a calculation, which is why a map
 * of known quads is stored only afterwards. Some renderings are compared with control images,
 * others are only saved to be looked at.
 */
#include "../splmapping/MappingFixture.h"
#include "../support/RenderChecker.h"
#include "../support/ReviewPictures.h"
#include "RecordingPaintDevice.h"

#include "SourceGroups/UI/C3dPlotPointSourceGroupViewDiagramWidget.h"
#include "SharedViews/UI/ColorScaleWidget.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/UI/C3dPlotPointSourceGroupViewWidget.h"
#include "SplMapping/Controller/SplRenderThread.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

using TestSupport::RecordingPaintDevice;

namespace
{
// The setters and getters of the view manager take this key. Widgets built with it read the same
// set of properties that the tests write.
constexpr ViewPropertiesType PointSources = ViewPropertiesType::SourcesTabPointSourceGroups;

// The scale's ruler spans 216 pixels, 2 pixels a dB, so that a division
// of 6 dB is 12 whole pixels.
constexpr int RulerSpan = 216;

// Sized in pixels, not points, so that the text height does not follow the screen's dpi.
// MakeScale() sizes the widget from this font's height and ScaleY() takes the same height as its
// offset, so widget, painter and metrics have to use this one font.
QFont ScaleFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

// A cabinet outline: a 0.4 m cube around its mounting point as six faces.
QList<Point> Cube()
{
    const double a = 0.2;
    const Point p[8] = {Point(-a, -a, -a), Point(a, -a, -a), Point(a, a, -a), Point(-a, a, -a), Point(-a, -a, a),
        Point(a, -a, a), Point(a, a, a), Point(-a, a, a)};
    // Each row names the four corners of one face in order around its edge. The outline is the
    // flat list of these, 24 points with four in a row for each face.
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    QList<Point> outline;
    for (const auto& face : faces)
        for (int k : face)
            outline.append(p[k]);
    return outline;
}

// Counts the pixels whose red, green and blue each lie within the tolerance of the wanted colour;
// alpha is not looked at. With the default of 0 the match is exact, which lets callers tell paper
// white (255) from the day background (250). Callers that care about one region pass a cropped
// copy.
int CountColour(const QImage& image, const QColor& colour, int tolerance = 0)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance
                && std::abs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    return count;
}

// Pictures to look at, not compared.
QString PictureFolder()
{
    return TestSupport::ReviewPictureFolder(QStringLiteral("pointsourceview"));
}

// Gives all four corners the same real level, so the quad lies in a single colour band wherever it
// is sampled. Quads of different levels compare as different, which the map tests use to recognise
// the map they stored.
Quad FlatQuad(double level)
{
    auto corner = [level](double x, double y) { return MeasurementData(Point(x, y, 0.0), Complex(level, 0.0)); };
    return Quad(corner(0, 0), corner(10, 0), corner(10, 10), corner(0, 10));
}

// The delta is a vertical angle delta in Qt's unit, where 120 is one notch of an ordinary wheel.
// The pixel delta stays empty, so a widget has only the angle to go by.
QWheelEvent Wheel(int delta)
{
    return QWheelEvent(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
}
} // namespace

// Qt Test calls the private slots: a slot named like a test plus _data supplies its rows, and
// init() and cleanup() run around each row. Helpers therefore belong in the plain private section.
// Widgets are locals of the tests, so they are gone before cleanup() destroys the view manager and
// application they point to.
class TestPointSourceView : public QObject
{
    Q_OBJECT

private:
    // Owns the application, project, group and view manager behind Views() and App(). It is
    // replaced for each row, so pointers obtained from it must not be kept from one test to the
    // next.
    std::unique_ptr<TestSupport::MappingFixture> m_mapping;

    ViewManager* Views() { return m_mapping->viewManager(); }
    ApplicationExtended_Interface* App() { return &m_mapping->application(); }

    // A scale whose ruler spans RulerSpan pixels.
    std::unique_ptr<ColorScaleWidget> MakeScale()
    {
        auto scale = std::make_unique<ColorScaleWidget>(App(), PointSources);
        scale->setFont(ScaleFont());
        // The extra text height leaves half a line above and half a line below the ruler, room for
        // the labels at its two ends. A font of another height would change the total but not the
        // 216 pixels of the ruler.
        scale->resize(200, RulerSpan + QFontMetrics(ScaleFont()).height());
        return scale;
    }
    // Turns a level into the widget's y coordinate, counted downwards from half a text line. With
    // the ruler running from 144 dB to 36 dB, 100 dB lies (144 - 100) * 216 / 108 = 88 pixels
    // below the ruler's top end. It holds only for a scale that still has the height given by
    // MakeScale().
    static double ScaleY(int fh, double level)
    {
        return fh * 0.5 + (ColorScaleWidget::TopOfScale - level) * RulerSpan / ColorScaleWidget::ScaleSpan;
    }

    // A source with a cube body at the origin above a 20 m x 20 m floor.
    QSharedPointer<Loudspeaker> AddCabinet()
    {
        m_mapping->AddPlane(-10.0, -10.0, 10.0, 10.0, 0.0);
        QSharedPointer<Loudspeaker> cabinet = m_mapping->AddSource(Point(0.0, 0.0, 2.0));
        // Both settings go to the model at the back of the list, so they have to follow
        // AddSource() directly; another source added in between would receive the outline and the
        // beam instead.
        m_mapping->models.back()->outline = Cube();
        m_mapping->models.back()->showBeam = true;
        return cabinet;
    }

    // The pictures kept as control images, at fixed sizes and fonts.
    QImage Rendering(const QString& name)
    {
        // The maximum of 96 dB lies inside the ruler, 4 dB below the top colour, so the mark is
        // drawn away from both ends. These three values are part of the control images; changing
        // one changes the expected pictures.
        Views()->SetTopColorSpl(PointSources, 100.0);
        Views()->SetDbPerDivision(PointSources, 6);
        Views()->SetHighestCalculatedSpl(PointSources, 96.0);
        m_mapping->application().m_preferences.SetDayMode(!name.contains(QLatin1String("night")));
        // Has to be tested before the shorter prefix "colour-scale" below, which matches this name
        // too and would return the screen picture for the paper case.
        if (name.startsWith(QLatin1String("colour-scale-print")))
        {
            std::unique_ptr<ColorScaleWidget> scale = MakeScale();
            QImage image(200, 600, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            // A painter on an image starts with the application's default font, not with the
            // widget's. Without this line the labels would depend on the machine's font settings.
            painter.setFont(ScaleFont());
            scale->Render(&painter, QRectF(0, 0, 200, 600));
            return image;
        }
        if (name.startsWith(QLatin1String("colour-scale")))
        {
            std::unique_ptr<ColorScaleWidget> scale = MakeScale();
            return scale->grab().toImage();
        }
        AddCabinet();
        Views()->SetShowSourceDispersion(PointSources, true);
        C3dPlotPointSourceGroupViewDiagramWidget diagram(App(), PointSources, nullptr, nullptr);
        diagram.SetShowGrid(false);
        diagram.SetPointSourceGroup(m_mapping->group);
        diagram.SetPrintMode(name.contains(QLatin1String("print")), nullptr);
        // Four metres on 240 pixels give 60 pixels a metre, so the 0.4 m cabinet covers 24 x 24
        // pixels in the middle of the picture.
        Views()->SetDisplayRect(PointSources, QRectF(-2, -2, 4, 4));
        // Stored after the group has been assigned, since a change of group empties the map. At 99
        // dB with a top of 100 dB and 6 dB a division the quad falls into the second band, 100 to
        // 94 dB.
        Views()->SetSplData(PointSources, {FlatQuad(99.0)});
        return diagram.RenderPixmap(240, 240).toImage();
    }

private slots:
    // Gives every row a fresh fixture and the day look, so that tests which do not mention the
    // look can expect the day colours. Tests of the night look switch it themselves before
    // drawing.
    void init()
    {
        m_mapping = std::make_unique<TestSupport::MappingFixture>();
        m_mapping->application().m_preferences.SetDayMode(true);
    }
    void cleanup() { m_mapping.reset(); }

    // --- colour scale -------------------------------------------------------

    void scaleBands_data()
    {
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("dbPerDivision");
        QTest::addColumn<double>("level");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("top 144: orange right below the top") << 144.0 << 6 << 143.0 << QColor(255, 102, 0);
        QTest::newRow("top 36: red at the top") << 36.0 << 6 << 140.0 << QColor(255, 0, 0);
        QTest::newRow("top 36: red at the bottom") << 36.0 << 6 << 37.0 << QColor(255, 0, 0);
        QTest::newRow("top 100: red above 100 dB") << 100.0 << 6 << 101.0 << QColor(255, 0, 0);
        QTest::newRow("top 100: orange below 100 dB") << 100.0 << 6 << 99.0 << QColor(255, 102, 0);
        QTest::newRow("top 100: blue above 58 dB") << 100.0 << 6 << 59.0 << QColor(0, 0, 255);
        QTest::newRow("top 100: purple from 58 dB") << 100.0 << 6 << 57.0 << QColor(128, 0, 128);
        QTest::newRow("top 100: purple down to 36 dB") << 100.0 << 6 << 37.0 << QColor(128, 0, 128);
        QTest::newRow("huge divisions: the fourth band cut at the bottom")
            << 140.0 << 50 << 37.0 << QColor(255, 255, 0);
    }
    void scaleBands()
    {
        QFETCH(double, top);
        QFETCH(int, dbPerDivision);
        QFETCH(double, level);
        QFETCH(QColor, colour);
        Views()->SetTopColorSpl(PointSources, top);
        Views()->SetDbPerDivision(PointSources, dbPerDivision);
        std::unique_ptr<ColorScaleWidget> scale = MakeScale();
        const QImage image = scale->grab().toImage();
        const int fh = QFontMetrics(ScaleFont()).height();
        // Column 48 lies inside the coloured bar. The levels in the rows keep at least 1 dB, 2
        // pixels, from a band's edge, so cutting the coordinate to a whole number cannot move the
        // sample into the neighbouring band.
        QCOMPARE(image.pixelColor(48, int(ScaleY(fh, level))), colour);
    }

    // The mark is held within the ruler: a maximum beyond either end stands at that end, and one
    // inside stays where it is. Rows therefore cover above, below and between 36 and 144 dB.
    void scaleMarker_data()
    {
        QTest::addColumn<double>("highest");
        QTest::addColumn<double>("marker");
        QTest::newRow("150 dB stands at the 144 dB tick") << 150.0 << 144.0;
        QTest::newRow("20 dB stands at the 36 dB tick") << 20.0 << 36.0;
        QTest::newRow("100 dB stands at 100 dB") << 100.0 << 100.0;
    }
    void scaleMarker()
    {
        QFETCH(double, highest);
        QFETCH(double, marker);
        // Set before the scale is built, so the widget has to take the value from the view manager
        // at that point and not only from a later change.
        Views()->SetHighestCalculatedSpl(PointSources, highest);
        std::unique_ptr<ColorScaleWidget> scale = MakeScale();
        QCOMPARE(scale->GetMarkerValue(), marker);
        const QImage image = scale->grab().toImage();
        const int fh = QFontMetrics(ScaleFont()).height();
        // Just right of the triangle's tip.
        QCOMPARE(image.pixelColor(67, int(ScaleY(fh, marker))), QColor(150, 150, 150));
    }

    // One notch of 120 moves the top level by 1 dB, so -240 gives 100 - 2 = 98. Half a notch
    // leaves the level alone, yet the event must still be accepted, which keeps it from being
    // passed on to a parent widget.
    void scaleWheel_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<double>("top");
        QTest::newRow("half a notch changes nothing") << 60 << 100.0;
        QTest::newRow("one notch up raises by 1 dB") << 120 << 101.0;
        QTest::newRow("two notches down lower by 2 dB") << -240 << 98.0;
    }
    void scaleWheel()
    {
        QFETCH(int, delta);
        QFETCH(double, top);
        Views()->SetTopColorSpl(PointSources, 100.0);
        std::unique_ptr<ColorScaleWidget> scale = MakeScale();
        QWheelEvent event = Wheel(delta);
        QApplication::sendEvent(scale.get(), &event);
        QVERIFY(event.isAccepted());
        QCOMPARE(Views()->GetTopColorSpl(PointSources), top);
    }

    void scaleLabelsNeverMove_data()
    {
        QTest::addColumn<double>("top");
        QTest::newRow("top 144") << 144.0;
        QTest::newRow("top 80") << 80.0;
    }
    // The labels belong to the fixed ruler, 144 dB down to 36 dB in steps of 12, and not to the
    // colour bands. Moving the top level shifts the colours only, so both rows expect the same ten
    // texts in the same order.
    void scaleLabelsNeverMove()
    {
        QFETCH(double, top);
        Views()->SetTopColorSpl(PointSources, top);
        std::unique_ptr<ColorScaleWidget> scale = MakeScale();
        // The recording device keeps the texts, rectangles and paths painted on it together with
        // their pens and brushes. Comparing those calls avoids any dependence on how a font is
        // rasterised.
        RecordingPaintDevice page(1000, 2000, 600);
        QPainter painter(&page);
        scale->Render(&painter, QRectF(100, 100, 400, 1600));
        // Ending the painter first completes the painting, so that the lists read below hold
        // everything that was drawn.
        painter.end();
        QCOMPARE(page.texts,
            QStringList({"144dB", "132dB", "120dB", "108dB", "96dB", "84dB", "72dB", "60dB", "48dB", "36dB"}));
    }

    void scaleRenderOnPaper()
    {
        Views()->SetTopColorSpl(PointSources, 100.0);
        Views()->SetDbPerDivision(PointSources, 6);
        std::unique_ptr<ColorScaleWidget> scale = MakeScale();
        RecordingPaintDevice page(1000, 2000, 600);
        QPainter painter(&page);
        scale->Render(&painter, QRectF(100, 100, 400, 1600));
        painter.end();
        // Nine bands, top first, and the frame in the 600 dpi pen.
        QVector<QColor> bands;
        // Only rectangles with a solid brush are bands; the frame has no brush and must not be
        // counted. The painting order is kept, so the comparison also proves that the colours run
        // from the top down.
        for (const RecordingPaintDevice::Rect& rect : page.rects)
            if (rect.brushStyle == Qt::SolidPattern)
                bands.append(rect.brush);
        QCOMPARE(bands.size(), 9);
        QCOMPARE(QList<QColor>::fromVector(bands), ColorScaleWidget::SplColors());
        QVERIFY(!page.rects.isEmpty());
        // The frame has to be the last rectangle, because bands painted after it would cover the
        // inner half of its line. At 600 dpi its pen is 4 wide, one unit for each 150 dpi.
        QCOMPARE(page.rects.last().penWidth, 4.0);
        QCOMPARE(page.rects.last().brushStyle, Qt::NoBrush);
        QCOMPARE(page.paths.size(), 1);

        // And into a picture: red above, purple at the bottom.
        QImage image(200, 800, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter imagePainter(&image);
        imagePainter.setFont(ScaleFont());
        scale->Render(&imagePainter, QRectF(0, 0, 200, 800));
        imagePainter.end();
        image.save(PictureFolder() + QStringLiteral("/colour-scale-print.png"));
        // The two samples lie near the ends of the picture, far from any band edge. With top 100
        // the red part takes 44 of the ruler's 108 dB, about two fifths of its height, and purple
        // takes the lowest 22.
        QCOMPARE(image.pixelColor(150, 20), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(150, 780), QColor(128, 0, 128));
    }

    // The screen's scale with a calculated maximum below its top, in both
    // looks: the bands from red down, the labels and the maximum's mark.
    void scalePicture_data()
    {
        QTest::addColumn<bool>("day");
        QTest::newRow("colour-scale-maximum-day") << true;
        QTest::newRow("colour-scale-maximum-night") << false;
    }
    void scalePicture()
    {
        QFETCH(bool, day);
        Views()->SetTopColorSpl(PointSources, 110.0);
        Views()->SetDbPerDivision(PointSources, 6);
        Views()->SetHighestCalculatedSpl(PointSources, 104.0);
        m_mapping->application().m_preferences.SetDayMode(day);
        std::unique_ptr<ColorScaleWidget> scale = MakeScale();
        // Replaces the height from MakeScale(), so ScaleY() does not apply to this picture. The
        // image below takes its size from the widget and must be created after this.
        scale->resize(200, 400);
        // On the background of the view it sits in (the look's view colour).
        QImage image(scale->size(), QImage::Format_RGB32);
        image.fill(day ? QColor(250, 250, 250) : QColor(27, 27, 27));
        // Leaving out DrawWindowBackground keeps the colour filled in above visible behind the
        // scale. The default flags would paint the widget's own background over it.
        scale->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // A plain check that the red band was drawn at all: with a top of 110 dB it covers 110 to
        // 144 dB.
        QVERIFY(CountColour(image, QColor(255, 0, 0)) > 0);
        // Antialiased text may differ a little between renderers.
        constexpr int ChannelTolerance = 24;
        // A fifth of a percent of the pixels may differ by more than the channel tolerance: 200 *
        // 400 / 500 = 160. The limit in controlImages() is wider, one percent.
        const int allowedPixels = image.width() * image.height() / 500;
        // An empty string means that the pictures agree; otherwise the text says what differs and
        // becomes the failure message.
        const QString mismatch = TestSupport::CheckControlImage(
            image, QString::fromLatin1(QTest::currentDataTag()), ChannelTolerance, allowedPixels);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void controlImages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("colour scale on paper") << "colour-scale-print";
        QTest::newRow("colour scale by day") << "colour-scale-day";
        QTest::newRow("colour scale at night") << "colour-scale-night";
        QTest::newRow("sources on screen at night") << "sources-night";
        QTest::newRow("sources on paper") << "sources-print";
    }
    void controlImages()
    {
        QFETCH(QString, name);
        const QImage image = Rendering(name);
        QVERIFY(!image.isNull());
        // Saved before the comparison, so that the picture is there to look at when the comparison
        // fails and ends the test.
        image.save(PictureFolder() + QLatin1Char('/') + name + QStringLiteral(".png"));
        // Antialiased text and lines may differ a little between renderers.
        constexpr int ChannelTolerance = 24;
        const int allowedPixels = image.width() * image.height() / 100;
        const QString mismatch =
            TestSupport::CheckRendering(image, QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/control"),
                QStringLiteral(TREVALO_TEST_BINARY_DIR "/render-report"), name, ChannelTolerance, allowedPixels);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // --- diagram ------------------------------------------------------------

    void quadCut_data()
    {
        QTest::addColumn<double>("l0");
        QTest::addColumn<double>("l1");
        QTest::addColumn<double>("l2");
        QTest::addColumn<double>("l3");
        QTest::addColumn<bool>("along13");
        QTest::newRow("equal corners along 1-3") << 90.0 << 90.0 << 90.0 << 90.0 << true;
        QTest::newRow("1 and 3 closer: along 1-3") << 80.0 << 90.0 << 100.0 << 91.0 << true;
        QTest::newRow("0 and 2 closer: along 0-2") << 90.0 << 80.0 << 91.0 << 100.0 << false;
    }
    void quadCut()
    {
        QFETCH(double, l0);
        QFETCH(double, l1);
        QFETCH(double, l2);
        QFETCH(double, l3);
        QFETCH(bool, along13);
        const double levels[4] = {l0, l1, l2, l3};
        QCOMPARE(C3dPlotPointSourceGroupViewDiagramWidget::CutsAlongDiagonal13(levels), along13);
    }

    // Each band includes its upper edge and excludes its lower one. With top 100 and 6 dB, exactly
    // 100 dB is already orange and exactly 94 dB is already the third colour; only levels above
    // 100 dB are red. A level far below the last division still gets purple and does not run past
    // the end of the colour list.
    void splColour_data()
    {
        QTest::addColumn<double>("spl");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("above the top: red") << 100.5 << QColor(255, 0, 0);
        QTest::newRow("exactly the top: the band below") << 100.0 << QColor(255, 102, 0);
        QTest::newRow("exactly one division down: the band below") << 94.0 << QColor(255, 204, 0);
        QTest::newRow("lowest level: purple") << -9999.0 << QColor(128, 0, 128);
    }
    void splColour()
    {
        QFETCH(double, spl);
        QFETCH(QColor, colour);
        Views()->SetTopColorSpl(PointSources, 100.0);
        Views()->SetDbPerDivision(PointSources, 6);
        C3dPlotPointSourceGroupViewDiagramWidget diagram(App(), PointSources, nullptr, nullptr);
        QCOMPARE(diagram.GetColor(spl), colour);
    }

    // On screen the label size has two steps, 8 pt at 2000 pixels and 14 pt at 2400. In print mode
    // the size handed in as the last argument, 11 here, wins even at a width that would give 14 pt
    // on screen.
    void gridLabelFont_data()
    {
        QTest::addColumn<int>("viewportWidth");
        QTest::addColumn<bool>("printMode");
        QTest::addColumn<int>("points");
        QTest::newRow("2400 pixels: 14 pt") << 2400 << false << 14;
        QTest::newRow("2000 pixels: 8 pt") << 2000 << false << 8;
        QTest::newRow("800 pixels: 8 pt") << 800 << false << 8;
        QTest::newRow("print: the print size") << 2400 << true << 11;
    }
    void gridLabelFont()
    {
        QFETCH(int, viewportWidth);
        QFETCH(bool, printMode);
        QFETCH(int, points);
        const QFont font = C3dPlotPointSourceGroupViewDiagramWidget::GridLabelFont(viewportWidth, printMode, 11);
        QCOMPARE(font.family(), QStringLiteral("Arial"));
        QCOMPARE(font.pointSize(), points);
    }

    // The width is the pen times the factor, but at least 1. Pen 0 is Qt's cosmetic pen, and 0 * 2
    // would give a line width that OpenGL rejects, hence the lower limit; 1 * 2 and 4 * 1 pass
    // through unchanged.
    void lineWidthIsAtLeastOnePixel_data()
    {
        QTest::addColumn<int>("penWidth");
        QTest::addColumn<double>("factor");
        QTest::addColumn<float>("width");
        QTest::newRow("pen 0 below 150 dpi: 1") << 0 << 2.0 << 1.0f;
        QTest::newRow("pen 1 screen listening plane: 2") << 1 << 2.0 << 2.0f;
        QTest::newRow("pen 4 at 600 dpi: 4") << 4 << 1.0 << 4.0f;
    }
    void lineWidthIsAtLeastOnePixel()
    {
        QFETCH(int, penWidth);
        QFETCH(double, factor);
        QFETCH(float, width);
        QCOMPARE(C3dPlotPointSourceGroupViewDiagramWidget::GlLineWidth(penWidth, factor), width);
    }

    void wheelZoomBounds_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<int>("delta");
        QTest::addColumn<bool>("changes");
        // Scrolling back zooms out: a notch forward takes 2.4 m off the height.
        QTest::newRow("zoom in within bounds") << QRectF(0, 0, 40, 20) << 120 << true;
        QTest::newRow("zoom out within bounds") << QRectF(0, 0, 40, 20) << -120 << true;
        // The height would become 2.5 - 2.4 = 0.1 m, which is allowed, but keeping the aspect
        // gives a width of 0.06 * 0.1 / 2.5 = 0.0024 m. Only the limit on the width can stop this
        // step.
        QTest::newRow("narrower than 0.05 m: unchanged") << QRectF(0, 0, 0.06, 2.5) << 120 << false;
        // Here the height decides: 2.42 - 2.4 = 0.02 m, while the width would still be about 0.8
        // m.
        QTest::newRow("lower than 0.05 m: unchanged") << QRectF(0, 0, 100, 2.42) << 120 << false;
        // The height of 102.4 m is harmless, but the width grows in proportion to about 9420 m.
        // The next row is the reverse case, with 3699 + 2.4 = 3701.4 m in height.
        QTest::newRow("wider than 9200 m: unchanged") << QRectF(0, 0, 9199, 100) << -120 << false;
        QTest::newRow("higher than 3700 m: unchanged") << QRectF(0, 0, 100, 3699) << -120 << false;
    }
    void wheelZoomBounds()
    {
        QFETCH(QRectF, rect);
        QFETCH(int, delta);
        QFETCH(bool, changes);
        // Fixes the direction of the wheel. With the opposite preference the signs in the rows
        // would stand for the other kind of zoom.
        m_mapping->application().m_preferences.SetScrollBackToZoomOut(true);
        C3dPlotPointSourceGroupViewDiagramWidget diagram(App(), PointSources, nullptr, nullptr);
        Views()->SetDisplayRect(PointSources, rect);
        // Read after the display rectangle has been set and before the event, so that the
        // comparison below sees only what the wheel changed.
        const double zoom = Views()->GetZoomFactor(PointSources);
        QWheelEvent event = Wheel(delta);
        QApplication::sendEvent(&diagram, &event);
        QVERIFY(event.isAccepted());
        const QRectF after = Views()->GetDisplayRect(PointSources);
        // A step that would break a bound is dropped as a whole: the rectangle stays exactly as it
        // was and is not cut to the limit. The event counts as handled either way.
        QCOMPARE(after != rect, changes);
        if (changes)
        {
            // About the centre, aspect kept; zoom factor by the height step.
            QCOMPARE(after.center(), rect.center());
            QVERIFY(qAbs(after.width() / after.height() - rect.width() / rect.height()) < 1e-9);
            // One notch forward on a 40 x 20 m view leaves 35.2 x 17.6 m, and the zoom factor
            // grows by the 2.4 m taken off the height. Zooming out gives a negative difference and
            // lowers it by the same amount.
            QCOMPARE(Views()->GetZoomFactor(PointSources), zoom + (rect.height() - after.height()));
        }
    }

    void dragTurnsTheView()
    {
        // With this preference off, the left button is the one that turns the view.
        m_mapping->application().m_preferences.SetRightButtonToRotate(false);
        C3dPlotPointSourceGroupViewDiagramWidget diagram(App(), PointSources, nullptr, nullptr);
        diagram.resize(200, 100);
        Views()->SetDisplayRect(PointSources, QRectF(0, 0, 40, 20));
        // The press supplies the starting point from which the move is measured, so it has to be
        // sent first.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&diagram, &press);
        // Without Ctrl a drag turns the view.
        QMouseEvent move(QEvent::MouseMove, QPointF(60, 55), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&diagram, &move);
        // The unchanged rectangle shows that the drag did not pan the view. The pointer went 10
        // pixels across and 5 down; the different distances make it visible that the horizontal
        // part goes to z and the vertical part to x.
        QCOMPARE(Views()->GetDisplayRect(PointSources), QRectF(0, 0, 40, 20));
        const Point rotation = Views()->GetRotation(PointSources);
        QCOMPARE(rotation.x(), 5.0);
        QCOMPARE(rotation.z(), 10.0);
    }

    // The text shows only while a calculation is under way. Both 0, nothing running, and 100,
    // finished, hide it, so a calculation has to end with one of them.
    void updatingText_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<bool>("shown");
        QTest::newRow("0 hides it") << 0.0 << false;
        QTest::newRow("50 shows it") << 50.0 << true;
        QTest::newRow("100 hides it") << 100.0 << false;
    }
    void updatingText()
    {
        QFETCH(double, progress);
        QFETCH(bool, shown);
        C3dPlotPointSourceGroupViewDiagramWidget diagram(App(), PointSources, nullptr, nullptr);
        // With the grid off, no grid labels can add dark pixels to the corner that is searched for
        // the text.
        diagram.SetShowGrid(false);
        diagram.resize(300, 200);
        Views()->SetDisplayRect(PointSources, QRectF(-10, -10, 30, 20));
        diagram.UpdateOnRendererThreadProgressChanged(progress);
        QCOMPARE(diagram.IsUpdating(), shown);
        // Only the top left corner of 120 x 20 pixels is kept, the place of the text. The
        // tolerance of 60 in the count takes in most of the antialiased edges of the letters.
        const QImage image = diagram.RenderPixmap(300, 200).toImage().copy(0, 0, 120, 20);
        QVERIFY(!image.isNull());
        // Black text on the day background.
        QCOMPARE(CountColour(image, QColor(0, 0, 0), 60) > 0, shown);
    }

    // Covers three independent switches. Missing balloon data means that the source cannot be
    // simulated, and its lines take the warning colour on screen and on paper alike. Print mode
    // makes the body black and the page white whatever the look, so the print row at night expects
    // the same colours as the one by day.
    void sourcesOnPaper_data()
    {
        QTest::addColumn<bool>("printMode");
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<bool>("balloonData");
        QTest::addColumn<QColor>("lines");
        QTest::addColumn<QColor>("body");
        const QColor warning(210, 90, 91);
        const QColor plain(49, 49, 49);
        const QColor black(0, 0, 0);
        QTest::newRow("screen, cannot be simulated: warning lines") << false << true << false << warning << plain;
        QTest::newRow("print, cannot be simulated: warning lines, black body")
            << true << true << false << warning << black;
        QTest::newRow("print, balloon data: dark lines, black body") << true << true << true << plain << black;
        QTest::newRow("print at night, balloon data: dark lines on white") << true << false << true << plain << black;
        QTest::newRow("screen at night, balloon data: light lines")
            << false << false << true << QColor(240, 240, 240) << QColor(240, 240, 240);
    }
    void sourcesOnPaper()
    {
        QFETCH(bool, printMode);
        QFETCH(bool, dayMode);
        QFETCH(bool, balloonData);
        QFETCH(QColor, lines);
        QFETCH(QColor, body);
        m_mapping->application().m_preferences.SetDayMode(dayMode);
        AddCabinet();
        // Reaches the source through the model added last, so it must follow AddCabinet() before
        // any other source is added.
        m_mapping->models.back()->source->hasBalloonData = balloonData;
        Views()->SetShowSourceDispersion(PointSources, true);
        C3dPlotPointSourceGroupViewDiagramWidget diagram(App(), PointSources, nullptr, nullptr);
        diagram.SetShowGrid(false);
        diagram.resize(400, 400);
        diagram.SetPointSourceGroup(m_mapping->group);
        diagram.SetPrintMode(printMode, nullptr);
        // Four metres on 400 pixels make 100 pixels a metre. The 0.4 m cabinet then covers 40 x 40
        // = 1600 pixels around the centre, from 180 to 220; the limit of 1000 below leaves room
        // for lines drawn over it.
        Views()->SetDisplayRect(PointSources, QRectF(-2, -2, 4, 4));
        const QImage image = diagram.RenderPixmap(400, 400).toImage();
        image.save(PictureFolder()
            + QStringLiteral("/sources-%1-%2-%3.png")
                  .arg(printMode ? "print" : "screen", dayMode ? "day" : "night",
                      balloonData ? "balloon" : "noballoon"));
        // The body, 40 x 40 pixels, the beam and two dispersion lines
        // dashed beside it (the cabinet is not highlighted).
        QVERIFY(CountColour(image, body, 2) > 1000);
        // The strip starts 10 pixels to the right of the body's edge at 220, so only the beam and
        // dispersion lines can be in it. That matters in the rows where lines and body share a
        // colour.
        const QImage beside = image.copy(230, 190, 170, 20);
        QVERIFY(CountColour(beside, lines, 2) > 40);
        // Exact white appears in quantity only on paper: the day background is 250 in each channel
        // and the night background 27.
        QCOMPARE(CountColour(image, QColor(255, 255, 255)) > 1000, printMode);
    }

    // Selecting a group highlights all its cabinets until one of them is selected itself; then
    // only that one is marked, and in a symmetric group its twin too. An index of -1 means that no
    // cabinet is selected. A selected cabinet is highlighted even if its group is not selected.
    void highlightedCabinets_data()
    {
        QTest::addColumn<bool>("groupSelected");
        QTest::addColumn<bool>("symmetric");
        QTest::addColumn<int>("selectedCabinet");
        QTest::addColumn<bool>("firstHighlighted");
        QTest::addColumn<bool>("secondHighlighted");
        QTest::newRow("group selected alone, no cabinet selected: all") << true << false << -1 << true << true;
        QTest::newRow("group selected, one cabinet selected: that one") << true << false << 1 << false << true;
        QTest::newRow("group selected, symmetric: the cabinet and its twin") << true << true << 1 << true << true;
        QTest::newRow("group not selected: none") << false << false << -1 << false << false;
        QTest::newRow("group not selected, one cabinet selected: that one") << false << false << 0 << true << false;
    }
    void highlightedCabinets()
    {
        QFETCH(bool, groupSelected);
        QFETCH(bool, symmetric);
        QFETCH(int, selectedCabinet);
        QFETCH(bool, firstHighlighted);
        QFETCH(bool, secondHighlighted);
        SourceGroupsManager* groups = m_mapping->project().GetSourceGroupsManager();
        QList<QSharedPointer<Loudspeaker>> cabinets;
        for (const double x : {-1.0, 1.0})
        {
            cabinets.append(m_mapping->AddSource(Point(x, 0.0, 0.0)));
            m_mapping->models.back()->outline = Cube();
            cabinets.last()->SetMountingPoint(Point(x, 0.0, 0.0));
        }
        m_mapping->group->SetSymmetric(symmetric);
        // Places both cabinets again after the symmetry has been set, so that they stand at x = -1
        // and x = 1 for the samples below, whatever the switch did to their positions.
        for (int i = 0; i < cabinets.size(); ++i)
            cabinets[i]->SetMountingPoint(Point(i == 0 ? -1.0 : 1.0, 0.0, 0.0));
        if (groupSelected)
            groups->SelectSource(m_mapping->group.data());
        if (selectedCabinet >= 0)
            cabinets[selectedCabinet]->SetSelected(ApplicationExtended_Interface::ViewSources, true);
        C3dPlotPointSourceGroupViewDiagramWidget diagram(App(), PointSources, nullptr, nullptr);
        diagram.SetShowGrid(false);
        diagram.SetPointSourceGroup(m_mapping->group);
        Views()->SetDisplayRect(PointSources, QRectF(-2, -2, 4, 4));
        const QImage image = diagram.RenderPixmap(400, 400).toImage();
        const QColor highlight(231, 170, 38);
        const QColor plain(49, 49, 49);
        // At 100 pixels a metre, x = -1 m falls on column (-1 + 2) * 100 = 100 and x = 1 m on
        // column 300; row 200 is y = 0. Both samples are therefore the centres of the cabinets.
        QCOMPARE(image.pixelColor(100, 200), firstHighlighted ? highlight : plain);
        QCOMPARE(image.pixelColor(300, 200), secondHighlighted ? highlight : plain);
    }

    // The note appears only for a source that is audible and cannot be simulated. Muting removes
    // both the lines and the note but leaves the body, so the muted row has no balloon data and
    // still expects no note.
    void mutedCabinetsAndTheNote_data()
    {
        QTest::addColumn<bool>("muted");
        QTest::addColumn<bool>("balloonData");
        QTest::addColumn<bool>("lines");
        QTest::addColumn<bool>("note");
        QTest::newRow("cannot be simulated: lines and the note") << false << false << true << true;
        QTest::newRow("balloon data: lines, no note") << false << true << true << false;
        QTest::newRow("muted: body only") << true << false << false << false;
    }
    void mutedCabinetsAndTheNote()
    {
        QFETCH(bool, muted);
        QFETCH(bool, balloonData);
        QFETCH(bool, lines);
        QFETCH(bool, note);
        SourceGroupsManager* groups = m_mapping->project().GetSourceGroupsManager();
        QSharedPointer<Loudspeaker> cabinet = AddCabinet();
        m_mapping->models.back()->source->hasBalloonData = balloonData;
        cabinet->SetMute(muted);
        // Selected alone: the cabinet is highlighted.
        groups->SelectSource(m_mapping->group.data());
        Views()->SetShowSourceDispersion(PointSources, true);
        C3dPlotPointSourceGroupViewDiagramWidget diagram(App(), PointSources, nullptr, nullptr);
        diagram.SetShowGrid(false);
        diagram.resize(400, 400);
        diagram.SetPointSourceGroup(m_mapping->group);
        Views()->SetDisplayRect(PointSources, QRectF(-2, -2, 4, 4));
        const QImage image = diagram.RenderPixmap(400, 400).toImage();
        image.save(PictureFolder() + QStringLiteral("/note-%1-%2.png").arg(int(muted)).arg(int(balloonData)));
        const QColor highlight(231, 170, 38);
        // Body and lines share the highlight colour here, so the body is counted in the whole
        // picture and the lines in the strip beside it. The note is looked for in the top 20 rows
        // as nearly black pixels.
        QVERIFY(CountColour(image, highlight) > 1000);
        QCOMPARE(CountColour(image.copy(230, 190, 170, 20), highlight) > 40, lines);
        QCOMPARE(CountColour(image.copy(0, 0, 400, 20), QColor(0, 0, 0), 60) > 20, note);
    }

    // --- frame --------------------------------------------------------------

    void autocalculateOffKeepsOrEmptiesTheMap_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("kept");
        QTest::newRow("frequency change keeps the map") << "frequency" << true;
        QTest::newRow("interference change keeps the map") << "interferences" << true;
        QTest::newRow("weighting change keeps the map") << "weighting" << true;
        QTest::newRow("room change empties the map") << "room" << false;
    }
    void autocalculateOffKeepsOrEmptiesTheMap()
    {
        QFETCH(QString, change);
        QFETCH(bool, kept);
        // Switched off before the frame gets its group; otherwise the assignment could start a
        // calculation that overwrites the map stored below.
        Views()->SetAutocalculatePointSources(false);
        C3dPlotPointSourceGroupViewWidget frame(App(), PointSources, nullptr, nullptr);
        frame.SetPointSourceGroup(m_mapping->group);
        const QVector<Quad> map = {FlatQuad(90.0), FlatQuad(80.0)};
        Views()->SetSplData(PointSources, map);
        // Attached after the group and the map are in place, so that signals from the preparation
        // are not taken for the answer to the change.
        QSignalSpy needed(&frame, &C3dPlotPointSourceGroupViewWidget::RecalculationNeededChanged);
        // Interference is toggled and the weighting is switched to a value other than the current
        // one, so each setter really changes something. Setting the present value again would not
        // test a change.
        if (change == QLatin1String("frequency"))
            Views()->SetMappingFrequencyPointSources(250.0);
        else if (change == QLatin1String("interferences"))
            Views()->SetShowInterferences(PointSources, !Views()->ShowInterferences(PointSources));
        else if (change == QLatin1String("weighting"))
            Views()->SetBroadBandSignalWeighting(Views()->GetBroadBandSignalWeighting() == 1 ? 2 : 1);
        else
            frame.OnRoomSettingsChanged();
        QCOMPARE(Views()->GetSplData(PointSources), kept ? map : QVector<Quad>());
        QVERIFY(!frame.GetRenderThread()->IsCalculating());
        if (kept)
        {
            // The page learns that the map is out of date, on its own thread.
            QVERIFY(needed.wait(5000));
            QCOMPARE(needed.last().at(0).toBool(), true);
        }
    }

    void changesOfAnotherViewAreIgnored()
    {
        AddCabinet();
        Views()->SetAutocalculatePointSources(true);
        C3dPlotPointSourceGroupViewWidget frame(App(), PointSources, nullptr, nullptr);
        frame.SetPointSourceGroup(m_mapping->group);
        // Stops whatever the assignment of the group started, so that no worker replaces the map
        // stored next and IsCalculating() speaks only for what follows.
        frame.GetRenderThread()->Abort();
        const QVector<Quad> map = {FlatQuad(90.0)};
        Views()->SetSplData(PointSources, map);
        // The other view is changed in both ways, through its property and through a direct call
        // of the frame's handler. Neither may start a calculation or touch this view's map.
        Views()->SetShowInterferences(
            ViewPropertiesType::Plot3dTab, !Views()->ShowInterferences(ViewPropertiesType::Plot3dTab));
        frame.OnViewPropertyRequiresRecalcuation(ViewPropertiesType::Plot3dTab);
        QVERIFY(!frame.GetRenderThread()->IsCalculating());
        QCOMPARE(Views()->GetSplData(PointSources), map);
    }

    // The first row has automatic calculation on, which shows that the announcement of a reset
    // does not start a new one. After the reset itself the setting decides between an empty map
    // and a restart.
    void resetsEmptyTheMap_data()
    {
        QTest::addColumn<bool>("aboutToReset");
        QTest::addColumn<bool>("autocalculate");
        QTest::newRow("about to reset: aborted and empty") << true << true;
        QTest::newRow("reset without automatic calculation: empty") << false << false;
        QTest::newRow("reset with automatic calculation: restarted") << false << true;
    }
    void resetsEmptyTheMap()
    {
        QFETCH(bool, aboutToReset);
        QFETCH(bool, autocalculate);
        AddCabinet();
        Views()->SetAutocalculatePointSources(autocalculate);
        C3dPlotPointSourceGroupViewWidget frame(App(), PointSources, nullptr, nullptr);
        frame.SetPointSourceGroup(m_mapping->group);
        frame.GetRenderThread()->Abort();
        Views()->SetSplData(PointSources, {FlatQuad(90.0)});
        if (aboutToReset)
            frame.OnAboutToReset();
        else
            frame.OnApplicationReset();
        const bool restarted = !aboutToReset && autocalculate;
        // A restart publishes the seeds of the new calculation at once.
        QCOMPARE(Views()->GetSplData(PointSources).isEmpty(), !restarted);
        // A restart may publish just one quad, so a count of one does not prove that the old map
        // has gone; the quad itself has to differ from the one stored.
        if (Views()->GetSplData(PointSources).size() == 1)
            QVERIFY(Views()->GetSplData(PointSources).first() != FlatQuad(90.0));
        // The restarted row leaves a worker running. It is stopped here, before the frame and the
        // fixture are destroyed.
        frame.GetRenderThread()->Abort();
    }

    void updateWhileClearingDoesNothing()
    {
        AddCabinet();
        Views()->SetAutocalculatePointSources(true);
        C3dPlotPointSourceGroupViewWidget frame(App(), PointSources, nullptr, nullptr);
        frame.resize(300, 200);
        // An arbitrary rectangle, so that any fitting of the view to its contents would show up as
        // a change.
        const QRectF rect(1, 2, 3, 4);
        Views()->SetDisplayRect(PointSources, rect);
        // Must be set before the group is assigned, because the assignment is what triggers the
        // update under test. While the project is being cleared it has no effect at all: the
        // diagram does not even receive the group.
        m_mapping->application().SetOperatingState(ApplicationExtended_Interface::OperatingStateClearingProject);
        frame.SetPointSourceGroup(m_mapping->group);
        QCOMPARE(Views()->GetDisplayRect(PointSources), rect);
        QVERIFY(!frame.GetRenderThread()->IsCalculating());
        QVERIFY(frame.GetDiagram()->GetPointSourceGroup().isNull());
        // Returns to idle so that the frame and the fixture are taken down in the normal state.
        m_mapping->application().SetOperatingState(ApplicationExtended_Interface::OperatingStateIdle);
    }

    // Assigning the group already shown keeps the map, while another group empties it, since the
    // map belongs to the sources it was calculated from. Other tests rely on this order and store
    // their map after assigning the group.
    void sameGroupKeepsTheMapAnotherEmptiesIt()
    {
        Views()->SetAutocalculatePointSources(false);
        C3dPlotPointSourceGroupViewWidget frame(App(), PointSources, nullptr, nullptr);
        frame.SetPointSourceGroup(m_mapping->group);
        const QVector<Quad> map = {FlatQuad(90.0)};
        Views()->SetSplData(PointSources, map);
        frame.SetPointSourceGroup(m_mapping->group);
        QCOMPARE(Views()->GetSplData(PointSources), map);
        auto other = QSharedPointer<PointSourceGroup>::create(App(), m_mapping->project().GetProjectServiceProvider());
        frame.SetPointSourceGroup(other);
        QVERIFY(Views()->GetSplData(PointSources).isEmpty());
    }

    // The pen grows by one unit for each full 150 dpi: 600 / 150 = 4, 300 / 150 = 2, and 96 dpi
    // gives 0, the cosmetic pen that Qt draws one device pixel wide.
    void printingAt_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("penWidth");
        QTest::newRow("600 dpi: border and pen 4") << 600 << 4;
        QTest::newRow("300 dpi: border and pen 2") << 300 << 2;
        QTest::newRow("96 dpi: a cosmetic border, pen 0") << 96 << 0;
    }
    void printingAt()
    {
        QFETCH(int, dpi);
        QFETCH(int, penWidth);
        AddCabinet();
        Views()->SetAutocalculatePointSources(false);
        C3dPlotPointSourceGroupViewWidget frame(App(), PointSources, nullptr, nullptr);
        frame.SetPointSourceGroup(m_mapping->group);
        frame.SetTitle(QStringLiteral("Front fills"));
        frame.SetSubTitleLine1(QStringLiteral("1000 Hz"));
        RecordingPaintDevice page(2000, 2000, dpi);
        QPainter painter(&page);
        frame.render(&painter, QRectF(100, 100, 800, 600));
        painter.end();
        QVERIFY(!page.rects.isEmpty());
        // The border is the first rectangle painted and takes the whole target area. The widget
        // itself was given no size, so the area comes from the argument of render().
        QCOMPARE(page.rects.first().rect, QRectF(100, 100, 800, 600));
        QCOMPARE(page.rects.first().penWidth, qreal(penWidth));
        QCOMPARE(frame.GetDiagram()->PenWidth(), penWidth);
        QCOMPARE(page.pixmaps.size(), 1);
        // The picture is inset by the pen's width on each side so that it does not cover the
        // border. At 600 dpi that is 104, 104, 792 x 592; with pen 0 it fills the whole area.
        QCOMPARE(page.pixmaps.first(), QRectF(100 + penWidth, 100 + penWidth, 800 - 2 * penWidth, 600 - 2 * penWidth));
        QVERIFY(page.texts.contains(QStringLiteral("Front fills")));
        QVERIFY(page.texts.contains(QStringLiteral("1000 Hz")));
    }

    void printedAxisLabels()
    {
        AddCabinet();
        Views()->SetAutocalculatePointSources(false);
        Views()->SetShowSourceDispersion(PointSources, true);
        C3dPlotPointSourceGroupViewWidget frame(App(), PointSources, nullptr, nullptr);
        frame.SetPointSourceGroup(m_mapping->group);
        frame.SetTitle(QStringLiteral("Sources"));
        // As a printout prepares its copy: the page's size, then the layout.
        frame.setGeometry(0, 0, 600, 450);
        frame.AdjustDiagramSize();
        // Follows the layout and precedes Update(), so that the update already works in print
        // mode. The map is stored after it, as the last step before drawing.
        frame.SetPrintMode(true, nullptr);
        frame.Update();
        Views()->SetSplData(PointSources, {FlatQuad(99.0)});
        for (const bool grid : {true, false})
        {
            frame.SetShowGrid(grid);
            QImage page(600, 450, QImage::Format_RGB32);
            page.fill(Qt::white);
            QPainter painter(&page);
            frame.render(&painter, QRectF(0, 0, 600, 450));
            painter.end();
            page.save(PictureFolder() + (grid ? QStringLiteral("/print-grid.png") : QStringLiteral("/print.png")));
            // Without the grid's own labels the axis labels come from the
            // painter over the picture: dark text in the left column.
            QVERIFY(CountColour(page.copy(2, 2, 60, 440), QColor(20, 20, 20), 40) > 30);
        }
    }

    // A printout works on a copy of the frame with a view manager of its own, either one it makes
    // itself or one handed in. Laying out and drawing the copy must change neither the map it
    // prints nor the map on screen.
    void printCopyLeavesTheScreensMapIntact_data()
    {
        QTest::addColumn<bool>("ownViewManager");
        QTest::newRow("no view manager given") << false;
        QTest::newRow("a copied view manager given") << true;
    }
    void printCopyLeavesTheScreensMapIntact()
    {
        QFETCH(bool, ownViewManager);
        AddCabinet();
        // Left on deliberately for this check: Update() on the copy could then start a calculation
        // and put its seeds in place of the map.
        Views()->SetAutocalculatePointSources(true);
        C3dPlotPointSourceGroupViewWidget frame(App(), PointSources, nullptr, nullptr);
        frame.SetPointSourceGroup(m_mapping->group);
        frame.GetRenderThread()->Abort();
        // Two quads with different levels, so that neither a lost quad nor a set of seeds can pass
        // for this map.
        const QVector<Quad> map = {FlatQuad(90.0), FlatQuad(100.0)};
        Views()->SetSplData(PointSources, map);

        // Declared outside the inner block so that it outlives the copy, which holds a bare
        // pointer to it.
        std::unique_ptr<ViewManager> copied;
        if (ownViewManager)
        {
            copied = std::make_unique<ViewManager>(App(), m_mapping->project().GetProjectServiceProvider());
            *copied = *Views();
        }
        {
            C3dPlotPointSourceGroupViewWidget copy(frame, copied.get());
            QVERIFY(!copy.PrintMode());
            QVERIFY(copy.GetViewManager() != Views());
            // A manager handed in gets the map from the caller, after the copy has been built.
            // Without one, the copy must already bring the screen's map along, which the next
            // comparison checks for both rows.
            if (copied)
                copied->SetSplData(PointSources, Views()->GetSplData(PointSources));
            QCOMPARE(copy.GetViewManager()->GetSplData(PointSources), map);
            RecordingPaintDevice page(2000, 2000, 600);
            QPainter painter(&page);
            copy.SetAutoSize(true);
            copy.setGeometry(0, 0, 800, 600);
            copy.AdjustDiagramSize();
            copy.SetPrintMode(true, &painter);
            copy.Update();
            copy.render(&painter, QRectF(0, 0, 800, 600));
            painter.end();
            // The printout draws the map it was given, not the seeds of a
            // new calculation.
            QCOMPARE(copy.GetViewManager()->GetSplData(PointSources), map);
        }
        // Compared once more after the copy has been destroyed, so that its destruction is covered
        // too.
        QCOMPARE(Views()->GetSplData(PointSources), map);
    }

    // Recalculate() returns with the first coarse map in place, and the rest arrives through
    // signals while the event loop runs. The test follows the progress to 100, then starts again
    // and cancels.
    void calculationRunsWithoutTheGuiThreadWaiting()
    {
        AddCabinet();
        Views()->SetAutocalculatePointSources(false);
        C3dPlotPointSourceGroupViewWidget frame(App(), PointSources, nullptr, nullptr);
        frame.resize(300, 200);
        frame.SetPointSourceGroup(m_mapping->group);
        QSignalSpy progress(&frame, &C3dPlotPointSourceGroupViewWidget::ProgressChanged);
        QSignalSpy highest(&frame, &C3dPlotPointSourceGroupViewWidget::HighestSplChanged);
        frame.Recalculate();
        // Seeds are published at once; the refinement goes on in the worker.
        QVERIFY(!Views()->GetSplData(PointSources).isEmpty());
        QVERIFY(progress.wait(20000));
        // Each wait allows 20 seconds for the next signal, not for the whole calculation, so a
        // slow machine passes as long as progress keeps coming.
        while (progress.isEmpty() || progress.last().at(0).toDouble() < 100.0)
            QVERIFY(progress.wait(20000));
        QVERIFY(!highest.isEmpty());
        QVERIFY(highest.last().at(0).toDouble() > 0.0);

        // Abort: the map stays until it is cleared, and nothing runs on.
        frame.Recalculate();
        // Called right after the start, while the worker may still be busy. When it returns, the
        // calculation has stopped, the map is empty and the progress is back at 0, which also
        // hides the diagram's updating text.
        frame.ClearSplMapping();
        QVERIFY(!frame.GetRenderThread()->IsCalculating());
        QVERIFY(Views()->GetSplData(PointSources).isEmpty());
        QCOMPARE(progress.last().at(0).toDouble(), 0.0);
        QVERIFY(!frame.GetDiagram()->IsUpdating());
    }

    void pictureOfAMap()
    {
        AddCabinet();
        Views()->SetAutocalculatePointSources(false);
        Views()->SetShowSourceDispersion(PointSources, true);
        Views()->SetTopColorSpl(PointSources, 100.0);
        // Half the division used elsewhere: the colours change every 3 dB from 100 down to 79 dB,
        // so the levels across the floor spread over more bands.
        Views()->SetDbPerDivision(PointSources, 3);
        for (const bool day : {true, false})
        {
            m_mapping->application().m_preferences.SetDayMode(day);
            QWidget window;
            window.resize(760, 460);
            auto* layout = new QHBoxLayout(&window);
            auto* frame = new C3dPlotPointSourceGroupViewWidget(App(), PointSources, nullptr, &window);
            auto* scale = new ColorScaleWidget(App(), PointSources);
            scale->setFont(ScaleFont());
            // The layout hands both widgets to the window, which deletes them at the end of each
            // pass; they must not be deleted separately. The stretch of 1 gives the spare width to
            // the frame.
            layout->addWidget(frame, 1);
            layout->addWidget(scale);
            frame->SetTitle(QStringLiteral("Point-source group"));
            frame->SetSubTitleLine1(QStringLiteral("1000 Hz"));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            frame->SetPointSourceGroup(m_mapping->group);
            // Created after the group is assigned and before the calculation starts, so the loop
            // below sees the progress of this calculation from its beginning.
            QSignalSpy progress(frame, &C3dPlotPointSourceGroupViewWidget::ProgressChanged);
            frame->Recalculate();
            while (progress.isEmpty() || progress.last().at(0).toDouble() < 100.0)
                QVERIFY(progress.wait(20000));
            // QWidget::grab paints the diagram's texts under its picture; the
            // framebuffer holds what the screen shows.
            QImage image = window.grab().toImage();
            QPainter painter(&image);
            // Puts the framebuffer over the grabbed window at the diagram's position in window
            // coordinates; without the mapping it would land in the window's top left corner.
            painter.drawImage(
                frame->GetDiagram()->mapTo(&window, QPoint(0, 0)), frame->GetDiagram()->grabFramebuffer());
            painter.end();
            image.save(PictureFolder() + (day ? QStringLiteral("/map-day.png") : QStringLiteral("/map-night.png")));
            // Several bands of the map are on screen.
            int bands = 0;
            // A band counts once more than 200 pixels come within 3 of its colour, which ignores
            // stray pixels from blended edges. At least four of the nine have to reach that.
            for (const QColor& colour : ColorScaleWidget::SplColors())
                bands += CountColour(image, colour, 3) > 200 ? 1 : 0;
            QVERIFY2(bands >= 4, qPrintable(QString::number(bands)));
        }
    }
};

int main(int argc, char** argv)
{
    // Set before the application and any OpenGL widget exist, because a context takes the default
    // format at its creation and a later change would not reach it. This order is the reason for a
    // main() written out here.
    QSurfaceFormat::setDefaultFormat(OpenGLWidget::DefaultSurfaceFormat());
    QApplication application(argc, argv);
    TestPointSourceView test;
    // The result is the number of failed tests, so the process ends with 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pointsourceview.moc"
