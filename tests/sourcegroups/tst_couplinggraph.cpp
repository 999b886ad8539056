/*
 * Checks the coupling graph from its arithmetic up to its pixels: frequency grid, biquad power,
 * filter table and plot area first, then the curves a graph widget lays out, their smoothing, and
 * what is painted. Qt Test feeds each function the rows of its namesake ending in _data. Most
 * graphs live on the stack without a scene and are painted straight into an image by Render, so
 * setters can be followed at once by a look at the points or the picture. Only the repaint test
 * needs a scene and the event loop, because it watches for change signals.
 */
#include "../support/RenderChecker.h"
#include "SourceGroups/UI/AdvancedCouplingGraph.h"

#include <QFile>
#include <QGraphicsScene>
#include <QSignalSpy>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

using kelvon::Gui::Graphics::AdvancedCouplingFilterDataEntry;
using kelvon::Gui::Graphics::AdvancedCouplingGraph;
using kelvon::Gui::Graphics::BiQuadType;
namespace Graphics = kelvon::Gui::Graphics;

namespace
{
// Compares unequal to itself and fails every ordered comparison, which both the range checks and
// the repaint test rely on.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

// The four values of a table row that carry the filter itself. The kind is kept as an int, so a
// row of expected values can be written as plain numbers; six of these in section order make up
// one Pair.
struct Section
{
    int type;
    double frequency;
    double q;
    double gain;
};
using Pair = QVector<Section>;

// The power response of every biquad kind as scipy's signal.freqs gives it
// for the analog prototypes (tools/CouplingFilterTable).
QString ReferenceFile()
{
    // The directory macro has to expand to a string literal, because it is joined to the relative
    // path by literal concatenation at compile time. The file is then found wherever the test is
    // started from.
    return QStringLiteral(TREVALO_TEST_SOURCE_DIR "/../../tools/CouplingFilterTable/biquad_power_reference.csv");
}

// Renders the graph as the scene would, at its own size.
QImage Render(AdvancedCouplingGraph& graph)
{
    // The graph needs no scene here, since paint() is called directly with a null widget. The
    // image is filled first because a fresh QImage holds undefined pixels, and the pixel counts
    // below depend on a known white background.
    QImage image(graph.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    option.rect = graph.rect().toRect();
    graph.paint(&painter, &option, nullptr);
    return image;
}

// The area must lie inside the image. QRect::bottom() and right() name the last row and column
// within the rectangle, hence the <= in both loops: QRect(10, 120, 380, 90) covers x 10 to 389 and
// y 120 to 209.
int PixelsUnlike(const QImage& image, QRgb background, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) != background ? 1 : 0;
    return count;
}

// True when the values fall to one smallest value and rise from it on both
// sides, that is, the drawn curve has one highest point.
bool HasOneHighestPoint(const QVector<float>& curve)
{
    // The search below starts at the second element, so it needs at least two. With a single value
    // min_element would return end() and the second loop would read past the list.
    if (curve.size() < 2)
        return true;
    // Widget y grows downwards, so the highest drawn point is the smallest value. Equal neighbours
    // are accepted on both sides: {5, 3, 3, 4} gives peak 1 and passes, while {5, 3, 4, 2} gives
    // peak 3 and fails in the second loop, where 3 < 4.
    const int peak = int(std::min_element(curve.begin() + 1, curve.end()) - curve.begin());
    for (int i = peak + 1; i < curve.size(); ++i)
        if (curve.at(i) < curve.at(i - 1))
            return false;
    for (int k = peak; k >= 1; --k)
        if (curve.at(k - 1) < curve.at(k))
            return false;
    return true;
}
} // namespace

// Lets a Pair travel through a QVariant, which addColumn and QFETCH need. The macro specialises a
// Qt template and so has to stand outside any namespace.
Q_DECLARE_METATYPE(Pair)

class TestCouplingGraph : public QObject
{
    Q_OBJECT

private slots:
    void sizeHints_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QSizeF>("expected");
        QTest::newRow("minimum 1 x 1") << int(Qt::MinimumSize) << QSizeF(1, 1);
        QTest::newRow("preferred 540 x 270") << int(Qt::PreferredSize) << QSizeF(540, 270);
        QTest::newRow("maximum 16777215 squared") << int(Qt::MaximumSize) << QSizeF(16777215, 16777215);
    }
    // The graph is built at 400 x 215, a size none of the expected hints has, so a hint that
    // followed the current geometry would be noticed.
    void sizeHints()
    {
        QFETCH(int, which);
        QFETCH(QSizeF, expected);
        AdvancedCouplingGraph graph(0, 0, 400, 215);
        QCOMPARE(graph.effectiveSizeHint(Qt::SizeHint(which)), expected);
    }

    void otherSizeHintReturnsTheConstraintWithAWarning()
    {
        AdvancedCouplingGraph graph(0, 0, 400, 215);
        // Has to come before the call that warns. It also demands the message: the test fails if
        // the warning never arrives or its text differs. The 3 is the value of Qt::MinimumDescent.
        QTest::ignoreMessage(QtWarningMsg, "sizeHint: Don't know how to handle the value of 'which' 3");
        QCOMPARE(graph.sizeHint(Qt::MinimumDescent, QSizeF(7, 9)), QSizeF(7, 9));
    }

    void graphWithoutRectangleIsOnePixelAndHasNoPoints()
    {
        // The size equals the minimum size hint. A plot area keeps 10 pixels free on the left and
        // right, so a width of 1 leaves no room for a point, and setting a coupling value must
        // cope with the empty grid.
        AdvancedCouplingGraph graph;
        QCOMPARE(graph.size(), QSizeF(1, 1));
        QVERIFY(graph.GetZeroCurvePoints().isEmpty());
        QVERIFY(graph.GetCplCurvePoints().isEmpty());
        graph.SetCplLow(-2.5f);
        QVERIFY(graph.GetCplCurvePoints().isEmpty());
        QCOMPARE(Render(graph).size(), QSize(1, 1));
    }

    void initialState()
    {
        AdvancedCouplingGraph graph(0, 0, 400, 215);
        // QCOMPARE compares the characters of two C strings, not their addresses. The name
        // includes the namespaces, as moc records it.
        QCOMPARE(graph.metaObject()->className(), "kelvon::Gui::Graphics::AdvancedCouplingGraph");
        QCOMPARE(graph.GetCplLowColor(), QColor(210, 110, 110));
        QCOMPARE(graph.GetCplMidColor(), QColor(50, 155, 205));
        QCOMPARE(graph.GetZeroCurveColor(), QColor(125, 125, 125));
        QCOMPARE(graph.GetFlags(), 0);
        QCOMPARE(graph.property("HideCurve").toBool(), true);
        // Curves are there before the first paint.
        QCOMPARE(graph.GetZeroCurvePoints().size(), 380);
        // One point per pixel of plot width: 400 less the two margins of 10 gives 380.
        QCOMPARE(graph.GetCplCurvePoints().size(), 380);
    }

    void frequencyGrid_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QVector<float>>("expected");
        QTest::newRow("three points: 22, 22 r, 39000 with r = 12.102654")
            << 3 << QVector<float>{22.0f, 266.25839f, 39000.0f};
        QTest::newRow("two points are the ends") << 2 << QVector<float>{22.0f, 39000.0f};
        QTest::newRow("one point is the top") << 1 << QVector<float>{39000.0f};
        QTest::newRow("no point") << 0 << QVector<float>{};
        QTest::newRow("a negative count gives no point") << -4 << QVector<float>{};
    }
    // The step between interior points is the count-th root of top / bottom, not the root of count
    // - 1. For three points r = (39000 / 22)^(1/3) = 12.102654, so the grid is 22, 22 r = 266.258
    // and then the top itself. With a single point the top wins over the bottom.
    void frequencyGrid()
    {
        QFETCH(int, count);
        QFETCH(QVector<float>, expected);
        // Starts out filled, so that a function which appended to the list, or left it alone for a
        // count of 0 or less, would be caught by the size check.
        QVector<float> grid{1.0f, 2.0f};
        QCOMPARE(Graphics::GetFrequencies(22.0f, 39000.0f, count, grid), expected.size());
        QCOMPARE(grid.size(), expected.size());
        for (int i = 0; i < grid.size(); ++i)
            QVERIFY2(qFuzzyCompare(grid.at(i), expected.at(i)), qPrintable(QString::number(grid.at(i), 'g', 9)));
    }

    void interiorPointsStepByTheRatioAndTheLastStepIsItsSquare()
    {
        QVector<float> grid;
        QCOMPARE(Graphics::GetFrequencies(22.0f, 39000.0f, 380, grid), 380);
        // Point i lies at 22 r^i up to i = 378, while the last one is set to 39000 = 22 r^380. The
        // final step therefore spans two ratios: with r about 1.0199 it is about 1.0402.
        const double ratio = std::pow(39000.0 / 22.0, 1.0 / 380);
        for (int i = 2; i < 379; ++i)
            QVERIFY(std::abs(double(grid.at(i)) / double(grid.at(i - 1)) - ratio) < 1e-5);
        QVERIFY(std::abs(double(grid.at(379)) / double(grid.at(378)) - ratio * ratio) < 1e-5);
    }

    // Rows of the reference file hold kind, centre frequency, Q, gain, frequency and expected
    // power. CalculateFilter takes them in another order, with the evaluated frequency first and
    // the centre frequency fourth, and both are floats, so a swap would compile.
    void powerMatchesTheAnalogPrototypes()
    {
        QFile file(ReferenceFile());
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.fileName()));
        int rows = 0;
        QSet<int> kinds;
        while (!file.atEnd())
        {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList fields = line.split(QLatin1Char(','));
            QCOMPARE(fields.size(), 6);
            const int type = fields.at(0).toInt();
            const double f0 = fields.at(1).toDouble();
            const double q = fields.at(2).toDouble();
            const double gain = fields.at(3).toDouble();
            const double f = fields.at(4).toDouble();
            const double expected = fields.at(5).toDouble();
            const double power =
                Graphics::CalculateFilter(float(f), float(q), float(gain), float(f0), BiQuadType(type));
            // Single precision against double: a few parts in 10^5.
            QVERIFY2(std::abs(power - expected) <= 5e-5 * expected + 1e-7,
                qPrintable(QStringLiteral("%1 -> %2, expected %3").arg(line).arg(power, 0, 'g', 9).arg(expected)));
            kinds.insert(type);
            ++rows;
        }
        // Guards against a reference file that is cut short or empty, for which the loop above
        // would pass without comparing much. The kinds run from 0 to 15, and each has to occur.
        QCOMPARE(kinds.size(), 16);
        QVERIFY(rows > 500);
    }

    void powerOfSpecialSections_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<float>("f");
        QTest::addColumn<float>("gain");
        QTest::addColumn<double>("expected");
        // Power, not amplitude, so the gain in decibels is divided by 10: +6 dB gives 10^0.6 =
        // 3.981 and -6 dB gives 0.251. All rows share a centre frequency of 1000 and a Q of 0.707.
        QTest::newRow("bell +6 dB at its centre") << 8 << 1000.0f << 6.0f << std::pow(10.0, 0.6);
        QTest::newRow("bell -6 dB at its centre") << 8 << 1000.0f << -6.0f << std::pow(10.0, -0.6);
        QTest::newRow("low shelf +6 dB far below") << 10 << 1.0f << 6.0f << std::pow(10.0, 0.6);
        QTest::newRow("low shelf +6 dB far above") << 10 << 1.0e6f << 6.0f << 1.0;
        QTest::newRow("band-pass at its centre") << 7 << 1000.0f << 0.0f << 1.0;
        QTest::newRow("notch at its centre") << 15 << 1000.0f << 0.0f << 0.0;
        QTest::newRow("a gain of -0 dB boosts") << 8 << 1000.0f << -0.0f << 1.0;
        QTest::newRow("no filter") << 0 << 500.0f << 6.0f << 1.0;
        QTest::newRow("first-order all-pass") << 5 << 500.0f << 6.0f << 1.0;
        QTest::newRow("second-order all-pass") << 6 << 500.0f << 6.0f << 1.0;
        QTest::newRow("kind 16 is no filter") << 16 << 500.0f << 6.0f << 1.0;
        QTest::newRow("negative kind is no filter") << -1 << 500.0f << 6.0f << 1.0;
    }
    void powerOfSpecialSections()
    {
        QFETCH(int, type);
        QFETCH(float, f);
        QFETCH(float, gain);
        QFETCH(double, expected);
        const double power = Graphics::CalculateFilter(f, 0.707f, gain, 1000.0f, BiQuadType(type));
        // The limit is relative above a power of 1 and absolute below it: 3.98e-5 for 3.981, and
        // 1e-5 for the notch, whose expected power is 0.
        QVERIFY2(std::abs(power - expected) <= 1e-5 * std::max(1.0, expected), qPrintable(QString::number(power)));
    }

    void amplitudesAddInDecibels()
    {
        const QVector<float> grid{1000.0f, 20.0f};
        // The first level starts at 1 and not 0 to show that FillAmplitudes adds to what is there:
        // 1 + 6 + 6 = 13 dB at the centre of the two bells. At 20 Hz, far below the centre, they
        // add almost nothing.
        QVector<float> levels{1.0f, 0.0f};
        const AdvancedCouplingFilterDataEntry bell{0, 0, 0, 0, Graphics::Peak, 1000.0, 0.707, 6.0};
        Graphics::FillAmplitudes(grid, {bell, bell}, levels);
        QVERIFY(std::abs(levels.at(0) - 13.0f) < 1e-4f);
        QVERIFY(std::abs(levels.at(1)) < 0.1f);
        // A shorter level list is filled as far as it goes.
        QVector<float> one{0.0f};
        Graphics::FillAmplitudes(grid, {bell}, one);
        // The grid has two frequencies, yet the list keeps its one level: it is neither extended
        // nor written past its end.
        QCOMPARE(one.size(), 1);
        QVERIFY(std::abs(one.at(0) - 6.0f) < 1e-4f);
    }

    void tableHoldsTheMeasuredPairs_data()
    {
        QTest::addColumn<int>("mid");
        QTest::addColumn<int>("low");
        QTest::addColumn<Pair>("expected");
        QTest::newRow("neutral: low 0 dB, mid 0 dB")
            << 1 << 11
            << Pair{{10, 120, 0.707, 0}, {10, 220, 0.707, 0}, {8, 700, 0.707, 0}, {0, 1000, 0.707, 0},
                   {0, 1000, 0.707, 0}, {8, 1000, 0.8, 0}};
        QTest::newRow("low -5 dB, mid 0 dB")
            << 1 << 1
            << Pair{{10, 120, 0.707, 0}, {10, 180.046, 0.824, -4.946}, {10, 220, 0.707, 0}, {8, 271.331, 2.05, -0.889},
                   {8, 700, 0.707, 0}, {8, 1000, 0.8, 0}};
        QTest::newRow("low +5 dB, mid 0 dB")
            << 1 << 21
            << Pair{{8, 39.044, 0.427, 5.57}, {10, 120, 0.707, 0}, {8, 130.698, 1.114, -2.946}, {10, 220, 0.707, 0},
                   {8, 700, 0.707, 0}, {8, 1000, 0.8, 0}};
        QTest::newRow("low 0 dB, mid -8 dB")
            << 17 << 11
            << Pair{{10, 114.792, 0.808, 8.139}, {10, 251.696, 0.712, -8.102}, {8, 583.838, 0.536, -4.251},
                   {0, 1000, 0.707, 0}, {0, 1000, 0.707, 0}, {8, 1397.963, 0.829, 2.091}};
        QTest::newRow("low +5 dB, mid -8 dB")
            << 17 << 21
            << Pair{{8, 39.516, 0.454, 5.689}, {10, 114.792, 0.808, 8.139}, {8, 121.795, 1.092, -3.107},
                   {10, 251.696, 0.712, -8.102}, {8, 583.838, 0.536, -4.251}, {8, 1397.963, 0.829, 2.091}};
    }
    void tableHoldsTheMeasuredPairs()
    {
        QFETCH(int, mid);
        QFETCH(int, low);
        QFETCH(Pair, expected);
        // The table runs through sections fastest, then low positions, then mid positions, and
        // positions count from 1. For mid 17 and low 11 this is (16 * 21 + 10) * 6 = 2076, so the
        // rows 2076 to 2081 carry the ids 2077 to 2082.
        const int first = ((mid - 1) * 21 + (low - 1)) * 6;
        for (int s = 0; s < 6; ++s)
        {
            const AdvancedCouplingFilterDataEntry& row = Graphics::cplFilter[first + s];
            QCOMPARE(row.id, first + s + 1);
            QCOMPARE(row.midPos, mid);
            QCOMPARE(row.lowPos, low);
            QCOMPARE(row.section, s + 1);
            QCOMPARE(int(row.biquadType), expected.at(s).type);
            // For doubles QCOMPARE allows a relative difference of about one part in 10^12. An
            // expected 0, as in the neutral gains, is matched by 0 alone.
            QCOMPARE(row.frequency, expected.at(s).frequency);
            QCOMPARE(row.q, expected.at(s).q);
            QCOMPARE(row.gain, expected.at(s).gain);
        }
    }

    void tableShape()
    {
        // The lows start above and the high starts below any frequency in the table, so the first
        // row that counts replaces them.
        double lowest = 1e9;
        double lowestInFirstSection = 1e9;
        double presenceLow = 1e9;
        double presenceHigh = 0;
        for (int i = 0; i < Graphics::CplFilterSectionCount; ++i)
        {
            const AdvancedCouplingFilterDataEntry& row = Graphics::cplFilter[i];
            QCOMPARE(row.id, i + 1);
            // The inverse of the index formula in tableHoldsTheMeasuredPairs. For i = 2076: 2076 /
            // 126 = 16 gives mid 17, 2076 / 6 = 346 and 346 % 21 = 10 gives low 11, and 2076 % 6 =
            // 0 gives section 1.
            QCOMPARE(row.midPos, i / (21 * 6) + 1);
            QCOMPARE(row.lowPos, i / 6 % 21 + 1);
            QCOMPARE(row.section, i % 6 + 1);
            // At low position 11, which is 0 dB, sections 4 and 5 hold no filter, whatever the mid
            // position. They are skipped below, because their frequency is a mere filler and would
            // upset the limits and the order.
            const bool empty = row.lowPos == 11 && (row.section == 4 || row.section == 5);
            QCOMPARE(row.biquadType == Graphics::NoFilter, empty);
            if (empty)
                continue;
            // Section 6 stands apart: a bell at 1000 Hz or above, outside the rising order of the
            // others. Leaving the loop body here keeps it out of the check for at most 1000 Hz.
            if (row.section == 6)
            {
                QCOMPARE(row.biquadType, Graphics::Peak);
                presenceLow = std::min(presenceLow, row.frequency);
                presenceHigh = std::max(presenceHigh, row.frequency);
                continue;
            }
            QVERIFY(row.biquadType == Graphics::Peak || row.biquadType == Graphics::LowShelfSecondOrder);
            QVERIFY(row.frequency <= 1000.0);
            lowest = std::min(lowest, row.frequency);
            if (row.section == 1)
                lowestInFirstSection = std::min(lowestInFirstSection, row.frequency);
            // Sections 1 to 5 rise in frequency.
            QVERIFY(row.section == 1 || row.frequency >= Graphics::cplFilter[i - 1].frequency);
        }
        QCOMPARE(lowest, 31.196);
        QCOMPARE(lowestInFirstSection, 31.196);
        QCOMPARE(presenceLow, 1000.0);
        QCOMPARE(presenceHigh, 1559.335);
    }

    void couplingValuesSelectTheirPair_data()
    {
        QTest::addColumn<float>("low");
        QTest::addColumn<float>("mid");
        QTest::addColumn<int>("firstId");
        // Ids start at 1, which leaves 0 free to mean that no pair is selected. The neutral pair
        // gets (0 * 21 + 10) * 6 + 1 = 61 and the last pair 2137.
        auto id = [](int mid, int low) { return ((mid - 1) * 21 + (low - 1)) * 6 + 1; };
        QTest::newRow("0 / 0 dB is the neutral pair") << 0.0f << 0.0f << id(1, 11);
        // Positions are half decibels apart: low 0 dB is position 11 and counts upwards, mid 0 dB
        // is position 1 and counts up as the value falls. A value midway between two goes to the
        // higher position: low 0.25 is 11.5 and becomes 12, low -0.25 is 10.5 and becomes 11, mid
        // -0.25 is 1.5 and becomes 2.
        QTest::newRow("low 0.25 rounds up to +0.5 dB") << 0.25f << 0.0f << id(1, 12);
        QTest::newRow("low -0.25 rounds to 0 dB") << -0.25f << 0.0f << id(1, 11);
        QTest::newRow("mid -0.25 rounds to -0.5 dB") << 0.0f << -0.25f << id(2, 11);
        QTest::newRow("low -5 dB") << -5.0f << 0.0f << id(1, 1);
        QTest::newRow("low +5, mid -8 dB is the last pair") << 5.0f << -8.0f << id(17, 21);
        QTest::newRow("low above +5 dB is outside") << 5.5f << 0.0f << 0;
        QTest::newRow("low below -5 dB is outside") << -5.5f << 0.0f << 0;
        QTest::newRow("mid above 0 dB is outside") << 0.0f << 0.5f << 0;
        QTest::newRow("mid below -8 dB is outside") << 0.0f << -8.5f << 0;
        // A check written as "below the minimum or above the maximum" is false for NaN and would
        // let it through. The infinite and huge values likewise must be turned away before any
        // conversion to int, where a float out of range is undefined behaviour.
        QTest::newRow("a NaN low is outside") << NaN << 0.0f << 0;
        QTest::newRow("a NaN mid is outside") << 0.0f << NaN << 0;
        QTest::newRow("an infinite low is outside") << Infinity << 0.0f << 0;
        QTest::newRow("a huge mid is outside") << 0.0f << -3.0e9f << 0;
    }
    void couplingValuesSelectTheirPair()
    {
        QFETCH(float, low);
        QFETCH(float, mid);
        QFETCH(int, firstId);
        const QVector<AdvancedCouplingFilterDataEntry> sections = Graphics::CouplingFilterSections(low, mid);
        // Returns early because first() and last() must not be called on an empty list.
        if (firstId == 0)
        {
            QVERIFY(sections.isEmpty());
            return;
        }
        QCOMPARE(sections.size(), 6);
        QCOMPARE(sections.first().id, firstId);
        QCOMPARE(sections.last().id, firstId + 5);
    }

    void plotArea_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QRectF>("expected");
        // The area keeps a width to height ratio of 1.84 and a margin of 10 on each side. Here the
        // width decides: 400 - 20 = 380, and 380 / 1.84 = 206.52, placed on the bottom edge with
        // its top at 215 - 206.52 = 8.48.
        QTest::newRow("400 x 215 sits on the bottom edge")
            << QRectF(0, 0, 400, 215) << QRectF(10, 8.478271484375, 380, 206.521728515625);
        // Here the height decides: 200 * 1.84 = 368 is less than the 980 left between the margins,
        // so the area is 368 wide and starts at (1000 - 368) / 2 = 316.
        QTest::newRow("1000 x 200 is centred") << QRectF(0, 0, 1000, 200) << QRectF(316, 0, 368, 200);
        QTest::newRow("a rectangle away from the origin moves with it")
            << QRectF(5, 7, 400, 215) << QRectF(15, 15.478271484375, 380, 206.521728515625);
    }
    void plotArea()
    {
        QFETCH(QRectF, rect);
        QFETCH(QRectF, expected);
        QCOMPARE(Graphics::CouplingPlotArea(rect), expected);
    }

    void curvesOfARectangle_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<float>("low");
        QTest::addColumn<float>("mid");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("baseline");
        QTest::newRow("dialog size, neutral") << QRectF(0, 0, 400, 215) << 0.0f << 0.0f << 380 << 10.0 << 215.0;
        QTest::newRow("dialog size, full boost and mid cut")
            << QRectF(0, 0, 400, 215) << 5.0f << -8.0f << 380 << 10.0 << 215.0;
        QTest::newRow("wide and low, low cut") << QRectF(0, 0, 1000, 200) << -5.0f << -2.5f << 368 << 316.0 << 200.0;
        QTest::newRow("tall and narrow") << QRectF(0, 0, 60, 400) << 2.0f << -1.0f << 40 << 10.0 << 400.0;
    }
    void curvesOfARectangle()
    {
        QFETCH(QRectF, rect);
        QFETCH(float, low);
        QFETCH(float, mid);
        QFETCH(int, points);
        QFETCH(double, left);
        QFETCH(double, baseline);
        AdvancedCouplingGraph graph(rect);
        graph.SetCplLow(low);
        graph.SetCplMid(mid);
        // The getters return references to lists held by the graph, so their addresses can be
        // taken and stay usable while the graph lives.
        for (const QVector<QPointF>* curve : {&graph.GetZeroCurvePoints(), &graph.GetCplCurvePoints()})
        {
            QCOMPARE(curve->size(), points);
            // Both ends of a curve are put on the bottom edge of the rectangle, whatever the
            // response is there. In between the points are one pixel apart, so 380 points starting
            // at x = 10 end at x = 389.
            QCOMPARE(curve->first(), QPointF(left, baseline));
            QCOMPARE(curve->last(), QPointF(left + points - 1, baseline));
            for (int i = 1; i < points; ++i)
                QCOMPARE(curve->at(i).x() - curve->at(i - 1).x(), 1.0);
        }
        // The highest level of the reference response lies in the upper half
        // of the plot area.
        const QRectF area = Graphics::CouplingPlotArea(rect);
        // Starts at the lowest place a point can have, since y grows downwards and the search is
        // for the smallest y. For 400 x 215 the result has to lie between 8.48 and 111.74.
        double highest = baseline;
        for (const QPointF& point : graph.GetZeroCurvePoints())
            highest = std::min(highest, point.y());
        QVERIFY2(highest > area.top() && highest < area.top() + 0.5 * area.height(),
            qPrintable(QStringLiteral("%1 in %2 + %3").arg(highest).arg(area.top()).arg(area.height())));
    }

    // With both values at 0 dB the filters of the neutral pair have no gain and add nothing to the
    // levels, and the curve is not smoothed either. Smoothing would move it away from the zero
    // curve, which has more than one peak.
    void neutralCurveLiesOnTheZeroCurve()
    {
        AdvancedCouplingGraph graph(0, 0, 400, 215);
        const QVector<QPointF>& zero = graph.GetZeroCurvePoints();
        const QVector<QPointF>& coupled = graph.GetCplCurvePoints();
        QCOMPARE(coupled.size(), zero.size());
        for (int i = 0; i < zero.size(); ++i)
            QVERIFY(std::abs(coupled.at(i).y() - zero.at(i).y()) < 1e-3);
    }

    void smallValuesOfTheNeutralPairAreSmoothed()
    {
        // 0.2 dB selects the neutral pair, but an unrounded value other
        // than 0 smooths the curve: it has one highest point then.
        AdvancedCouplingGraph graph(0, 0, 400, 215);
        graph.SetCplLow(0.2f);
        // mid(1, 378) drops the two end points, which sit on the bottom edge and are no part of
        // the response.
        QVector<float> ys;
        for (const QPointF& point : graph.GetCplCurvePoints().mid(1, 378))
            ys.append(float(point.y()));
        QVERIFY(HasOneHighestPoint(ys));
        QVector<float> zero;
        for (const QPointF& point : graph.GetZeroCurvePoints().mid(1, 378))
            zero.append(float(point.y()));
        // Shows that the check above means something: without smoothing the same response fails
        // it.
        QVERIFY(!HasOneHighestPoint(zero));
    }

    void smoothing_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("averaged");
        // The average needs a height above 140 and at least 30 points. The rows sit directly on
        // both sides of each limit, and the shortest ones make sure that nothing is read outside a
        // tiny list.
        QTest::newRow("height 140 keeps the points") << 140.0 << 100 << false;
        QTest::newRow("height 140.5 takes the moving average") << 140.5 << 100 << true;
        QTest::newRow("a curve of 30 points is averaged") << 200.0 << 30 << true;
        QTest::newRow("a curve of 29 points is too short for the average") << 200.0 << 29 << false;
        QTest::newRow("a curve of 19 points") << 200.0 << 19 << false;
        QTest::newRow("one point") << 200.0 << 1 << false;
        QTest::newRow("no point") << 200.0 << 0 << false;
    }
    void smoothing()
    {
        QFETCH(double, height);
        QFETCH(int, size);
        QFETCH(bool, averaged);
        // A V: already one highest point, so only the average changes it.
        QVector<float> curve;
        // For 30 points the values run 15, 14 ... 0 ... 13, 14. An average rounds off the tip of
        // the V, while the step that leaves one highest point finds nothing to change.
        for (int i = 0; i < size; ++i)
            curve.append(float(std::abs(i - size / 2)));
        // A copy on purpose, since SmoothCurve changes the list in place. The height is passed in,
        // so the size of the graph itself plays no part.
        const QVector<float> before = curve;
        AdvancedCouplingGraph graph;
        graph.SmoothCurve(curve, height);
        QCOMPARE(curve.size(), size);
        QCOMPARE(curve != before, averaged);
        QVERIFY(HasOneHighestPoint(curve));
    }

    void smoothingLeavesOneHighestPoint_data()
    {
        QTest::addColumn<double>("height");
        QTest::newRow("without the average") << 100.0;
        QTest::newRow("with the average") << 215.0;
    }
    void smoothingLeavesOneHighestPoint()
    {
        QFETCH(double, height);
        QVector<float> curve;
        // About five and a half waves on a slow slope, so the input has several peaks. Heights of
        // 100 and 215 lie on either side of the limit for the average, and one highest point must
        // come out in both cases.
        for (int i = 0; i < 120; ++i)
            curve.append(float(50.0 + 20.0 * std::sin(i * 0.3) + i * 0.2));
        AdvancedCouplingGraph graph;
        graph.SmoothCurve(curve, height);
        QVERIFY(HasOneHighestPoint(curve));
    }

    void valuesOutsideTheTableDrawNoCouplingCurve_data()
    {
        QTest::addColumn<float>("low");
        QTest::addColumn<float>("mid");
        QTest::newRow("low +6 dB") << 6.0f << 0.0f;
        QTest::newRow("low -5.5 dB") << -5.5f << 0.0f;
        QTest::newRow("mid +1 dB") << 0.0f << 1.0f;
        QTest::newRow("mid -9 dB") << 0.0f << -9.0f;
        QTest::newRow("NaN") << NaN << 0.0f;
        QTest::newRow("infinite mid") << 0.0f << -Infinity;
    }
    void valuesOutsideTheTableDrawNoCouplingCurve()
    {
        QFETCH(float, low);
        QFETCH(float, mid);
        AdvancedCouplingGraph graph(0, 0, 400, 215);
        // White as the window colour makes the background the one PixelsUnlike compares with,
        // whether the graph paints it or leaves what Render filled in.
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::white);
        graph.setPalette(palette);
        const QImage neutral = Render(graph);
        graph.SetCplLow(low);
        graph.SetCplMid(mid);
        // One value outside the table is enough to empty the coupling curve, even though the other
        // one is valid. The zero curve does not depend on either and keeps its points.
        QVERIFY(graph.GetCplCurvePoints().isEmpty());
        QCOMPARE(graph.GetZeroCurvePoints().size(), 380);
        const QImage drawn = Render(graph);
        // The zero curve is still drawn.
        QVERIFY(PixelsUnlike(drawn, qRgb(255, 255, 255), QRect(10, 120, 380, 90)) > 1000);
        QVERIFY(drawn != neutral);
        // Back inside the table the curve returns.
        graph.SetCplLow(0.0f);
        graph.SetCplMid(-1.0f);
        QCOMPARE(graph.GetCplCurvePoints().size(), 380);
    }

    void rectanglesTooSmallForTheGridOrTheAverage_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<int>("points");
        QTest::newRow("no width") << QRectF(0, 0, 0, 215) << 0;
        QTest::newRow("narrower than the margins") << QRectF(0, 0, 15, 215) << 0;
        QTest::newRow("one grid point") << QRectF(0, 0, 21, 215) << 1;
        QTest::newRow("two grid points") << QRectF(0, 0, 22, 215) << 2;
        QTest::newRow("tall, shorter than the average") << QRectF(0, 0, 45, 300) << 25;
        QTest::newRow("no height") << QRectF(0, 0, 400, 0) << 0;
    }
    void rectanglesTooSmallForTheGridOrTheAverage()
    {
        QFETCH(QRectF, rect);
        QFETCH(int, points);
        // Starts with 380 points per curve, so any left over from the earlier layout would show in
        // the counts. A low value other than 0 also takes the curve through the smoothing, which
        // has to manage short lists.
        AdvancedCouplingGraph graph(0, 0, 400, 215);
        graph.SetCplLow(-3.0f);
        // Called directly, because a QGraphicsWidget holds its geometry to at least the minimum
        // size hint of 1 x 1, and resizing could not give a width or height of 0.
        graph.CalculateCurves(rect);
        QCOMPARE(graph.GetZeroCurvePoints().size(), points);
        QCOMPARE(graph.GetCplCurvePoints().size(), points);
        if (points > 0)
        {
            // The height serves as the bottom edge because these rectangles start at y = 0. With
            // one point, first and last are the same one.
            const double baseline = rect.height();
            QCOMPARE(graph.GetCplCurvePoints().first().y(), baseline);
            QCOMPARE(graph.GetCplCurvePoints().last().y(), baseline);
        }
    }

    void flagsDecideWhatIsDrawn_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("zeroCurve");
        QTest::addColumn<bool>("cplCurve");
        QTest::newRow("both curves") << 0 << true << true;
        QTest::newRow("flag 1 hides the coupling curve") << 1 << true << false;
        QTest::newRow("flag 2 hides both") << 2 << false << false;
    }
    void flagsDecideWhatIsDrawn()
    {
        QFETCH(int, flags);
        QFETCH(bool, zeroCurve);
        QFETCH(bool, cplCurve);
        AdvancedCouplingGraph graph(0, 0, 400, 215);
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        graph.setPalette(palette);
        // A strong boost: the coupling curve rises well above the zero curve.
        graph.SetCplLow(5.0f);
        graph.SetCplMidColor(QColor(0, 0, 255));
        graph.SetFlag(AdvancedCouplingGraph::NoCplCurve, flags & 1);
        graph.SetFlag(AdvancedCouplingGraph::NoCurves, flags & 2);
        QCOMPARE(graph.IsCurveVisible(), !(flags & 2));
        const QImage image = Render(graph);
        // Starts at y = 60, below the caption, whose pixels would otherwise be counted along with
        // the curves.
        const QRect plot(10, 60, 380, 150);
        int grey = 0;
        int coloured = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y)
        {
            for (int x = plot.left(); x <= plot.right(); ++x)
            {
                const QColor c = image.pixelColor(x, y);
                if (c == Qt::white)
                    continue;
                // Grey means nearly equal channels. The zero curve's (125, 125, 125) stays grey
                // when blended with white, while both the blue set above and the default low
                // colour (210, 110, 110) are far beyond the tolerance of 8.
                if (std::abs(c.red() - c.blue()) < 8 && std::abs(c.red() - c.green()) < 8)
                    ++grey;
                else
                    ++coloured;
            }
        }
        QCOMPARE(grey > 100, zeroCurve);
        QCOMPARE(coloured > 100, cplCurve);
        // The caption is always drawn, in the top right corner.
        QVERIFY(PixelsUnlike(image, qRgb(255, 255, 255), QRect(250, 0, 150, 25)) > 20);
    }

    // The property reads the other way round from its name: true means the curves are visible, as
    // IsCurveVisible() reports.
    void hideCurvePropertyShowsWhenTrue()
    {
        AdvancedCouplingGraph graph(0, 0, 400, 215);
        QVERIFY(graph.setProperty("HideCurve", false));
        QVERIFY(!graph.IsCurveVisible());
        QVERIFY(graph.setProperty("HideCurve", true));
        QVERIFY(graph.IsCurveVisible());
        // Setting true again clears the flag that false had set, so no trace of the round trip is
        // left.
        QCOMPARE(graph.GetFlags(), 0);
    }

    void pictureMatchesItsControlImage_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<float>("low");
        QTest::addColumn<float>("mid");
        // The row names become part of the control image's name, for example
        // coupling_graph_day_low_boost. Renaming a row means renaming its image as well.
        QTest::newRow("day_low_cut_mid_cut") << true << -2.5f << -3.0f;
        QTest::newRow("night_low_cut_mid_cut") << false << -2.5f << -3.0f;
        QTest::newRow("day_low_boost") << true << 3.0f << 0.0f;
    }
    // The dialog's size and colours; the caption's font may differ a little
    // between machines, the curves may not.
    void pictureMatchesItsControlImage()
    {
        QFETCH(bool, dayMode);
        QFETCH(float, low);
        QFETCH(float, mid);
        AdvancedCouplingGraph graph(0, 0, 400, 215);
        QPalette palette;
        palette.setColor(QPalette::Window, dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27));
        palette.setColor(QPalette::Text, dayMode ? QColor(83, 83, 83) : QColor(230, 230, 230));
        graph.setPalette(palette);
        graph.SetCplLow(low);
        graph.SetCplMid(mid);
        const QString problem =
            TestSupport::CheckRendering(Render(graph), QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/control"),
                QStringLiteral(TREVALO_TEST_BINARY_DIR "/render-report"),
                QStringLiteral("coupling_graph_") + QTest::currentDataTag(), 24, 400);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void repaintsOnlyOnAChange_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("repainted");
        QTest::newRow("CPL low to the value it has") << 0 << false;
        QTest::newRow("CPL low to another value") << 1 << true;
        // NaN differs from itself, so setting it again counts as a change.
        QTest::newRow("CPL mid from NaN to NaN") << 2 << true;
        QTest::newRow("a colour equal to the stored one") << 3 << false;
        QTest::newRow("another colour") << 4 << true;
        QTest::newRow("flag 1 shows at the next repaint") << 5 << false;
        QTest::newRow("hiding the curves repaints at once") << 6 << true;
    }
    void repaintsOnlyOnAChange()
    {
        QFETCH(int, change);
        QFETCH(bool, repainted);
        QGraphicsScene scene(0, 0, 400, 215);
        auto* graph = new AdvancedCouplingGraph(0, 0, 400, 215);
        // The scene takes ownership of the graph and deletes it, which is why the graph is made
        // with new here.
        scene.addItem(graph);
        graph->SetCplLow(-1.0f);
        if (change == 2)
            graph->SetCplMid(NaN);
        QSignalSpy changed(&scene, &QGraphicsScene::changed);
        // The scene reports changes from the event loop, not at once. Those caused by adding the
        // item and setting it up are delivered here and cleared, or they would be taken for the
        // repaint under test.
        QCoreApplication::processEvents();
        changed.clear();
        // Copied, because the getter refers to the graph's own list, which the next layout
        // changes.
        const QVector<QPointF> before = graph->GetCplCurvePoints();
        switch (change)
        {
        case 0:
            graph->SetCplLow(-1.0f);
            // The curves are laid out again all the same.
            QCOMPARE(graph->GetCplCurvePoints(), before);
            break;
        case 1:
            graph->SetCplLow(2.0f);
            QVERIFY(graph->GetCplCurvePoints() != before);
            break;
        case 2:
            graph->SetCplMid(NaN);
            break;
        case 3:
            graph->SetCplLowColor(QColor(210, 110, 110));
            break;
        case 4:
            graph->SetZeroCurveColor(Qt::red);
            break;
        case 5:
            graph->SetFlag(AdvancedCouplingGraph::NoCplCurve, true);
            QVERIFY(graph->GetFlag(AdvancedCouplingGraph::NoCplCurve));
            break;
        default:
            graph->SetCurveVisible(false);
            break;
        }
        // Gives the scene the chance to emit the pending signal; without it the spy would stay
        // empty even after a change.
        QCoreApplication::processEvents();
        QCOMPARE(!changed.isEmpty(), repainted);
    }

    void resizeRecomputesTheCurves()
    {
        AdvancedCouplingGraph graph(0, 0, 400, 215);
        graph.SetCplMid(-4.0f);
        // No layout is asked for explicitly: the new size alone has to bring the points to the 368
        // x 200 area that starts at x = 316.
        graph.resize(1000, 200);
        QCOMPARE(graph.GetCplCurvePoints().size(), 368);
        QCOMPARE(graph.GetZeroCurvePoints().first(), QPointF(316, 200));
    }
};

// The test class is declared in a .cpp, so the code moc generates for its Q_OBJECT has to be
// included below the class; otherwise its meta-object would be missing at link time.
QTEST_MAIN(TestCouplingGraph)
#include "tst_couplinggraph.moc"
