// The diagrams of the Sources, Alignment and Rigging pages drawn off screen
// on fake cabinets: their layouts and scales, printing, the background
// calculations (against physics worked out here independently of the
// model) and their pictures, by day, by night and in print mode.

#include "../acoustics/AcousticFixture.h"
#include "../mechanics/MechanicsTestSupport.h"
#include "../support/ArraysSettled.h"
#include "../support/ReviewPictures.h"
#include "Acoustics/UI/ArrivalTimesViewDiagramWidget.h"
#include "Acoustics/UI/SubArrayPhaseResponseDiagramWidget.h"
#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Application/UI/ApplicationStyle.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Data/FrequencyVector.h"
#include "DiagramPictures.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Mechanics/Controller/AimingSection.h"
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "Mechanics/UI/FlyingHardwareDetailsWidget.h"
#include "Mechanics/UI/RequiredSpaceDiagramWidget.h"
#include "Mechanics/UI/RequiredSpaceWidget.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/AimingViewDiagramWidget.h"
#include "SharedViews/UI/AimingViewWidget.h"
#include "SharedViews/UI/ArrayViewDiagramWidget.h"
#include "SharedViews/UI/ArrayViewWidget.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "SharedViews/UI/TopViewDiagramWidget.h"
#include "SharedViews/UI/ViewCalculation.h"
#include "SharedViews/UI/ViewRectangles.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/ClusterPolarDiagramWidget.h"
#include "SourceGroups/UI/LevelOverDistanceViewDiagramWidget.h"
#include "SourceGroups/UI/LevelOverDistanceViewWidget.h"
#include "SourceGroups/UI/SubArrayPolarDiagramWidget.h"
#include "SourceGroups/UI/SubArrayTopViewDiagramWidget.h"
#include "Utility/Data/CalculationPool.h"
#include "Utility/Data/RectGeometry.h"
#include "Utility/UI/UiUtilities.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>
#include <QRegularExpression>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRunnable>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace TestSupport;

namespace
{
constexpr double Pi = 3.14159265358979323846;

// A cabinet model of one omnidirectional source with a flat response.
class FlatModel : public FakeDescriptor
{
public:
    FlatModel(const QString& name, Trevalo::LoudspeakerTypeFlags type, QObject* series)
        : FakeDescriptor(name, type, series), source(new FlatSourceDescriptor(this))
    {
    }
    FlatSourceDescriptor* source;
    QList<QObject*> GetSourcePointDescriptors() const override { return {source}; }
};

double Level(const Complex& pressure)
{
    return 20.0 * std::log10(pressure.abs() / 0.00002);
}

bool Near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels of (nearly) that colour in the picture.
int CountColour(const QImage& image, const QColor& colour, int tolerance = 24)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            if (Near(image.pixelColor(x, y), colour, tolerance))
                ++count;
        }
    }
    return count;
}

// Pictures to look at, not compared.
QString PictureFolder()
{
    return ReviewPictureFolder(QStringLiteral("diagrams"));
}

// A paint device that keeps the texts drawn on it, with the start of
// their base line.
class TextRecorder : public QPaintDevice
{
public:
    struct Drawn
    {
        QPointF at;
        QString text;
    };
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QList<Drawn> Texts() const { return m_engine.drawn; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric)
        {
        case PdmWidth:
            return 800;
        case PdmHeight:
            return 600;
        case PdmWidthMM:
        case PdmHeightMM:
            return 200;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    struct Engine : QPaintEngine
    {
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override { drawn.append({at, item.text()}); }
        Type type() const override { return QPaintEngine::User; }
        QList<Drawn> drawn;
    };
    mutable Engine m_engine;
};

// Holds the calculation pool on one blocked task, so that a calculation
// started meanwhile waits in the queue until Release: an edit made before
// then happens before the calculation could read anything.
class HeldThreadPool
{
public:
    HeldThreadPool() : m_threads(CalculationPool().maxThreadCount())
    {
        CalculationPool().setMaxThreadCount(1);
        QSemaphore* started = &m_started;
        QSemaphore* release = &m_release;
        CalculationPool().start(new Blocker(started, release));
        m_started.acquire();
    }
    ~HeldThreadPool()
    {
        Release();
        CalculationPool().waitForDone();
        CalculationPool().setMaxThreadCount(m_threads);
    }
    void Release()
    {
        if (!m_released)
            m_release.release();
        m_released = true;
    }

private:
    struct Blocker : QRunnable
    {
        Blocker(QSemaphore* started, QSemaphore* release) : started(started), release(release) {}
        void run() override
        {
            started->release();
            release->acquire();
        }
        QSemaphore* started;
        QSemaphore* release;
    };

    int m_threads;
    bool m_released = false;
    QSemaphore m_started;
    QSemaphore m_release;
};

// The project of a test: fake cabinets of flat sources, a floor and a
// tribune, a flown main array of six cabinets and a SUB array of two.
struct DiagramFixture : MechanicsFixture
{
    DiagramFixture()
    {
        ApplicationStyle::InitResources();
        application.m_preferences.SetDayMode(true);
        flatTop = new FlatModel(QStringLiteral("Flat top"),
            Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion, mechanicsSeries);
        flatTop->nominalDispersionVer = 20.0;
        flatTop->nominalDispersionHor = 90.0;
        QVariantList angles;
        for (int degrees = 0; degrees <= 6; ++degrees)
            angles.append(double(degrees));
        flatTop->splayAngles.insert(QStringLiteral("default"), angles);
        flatSub = new FlatModel(QStringLiteral("Flat SUB"), Trevalo::LoudspeakerSub, &owner);
        project.GetProjectServiceProvider()->GetProjectSettings()->SetAirAbsorption(false);
    }

    TrapezoidalPlane* AddPlane(const QList<Point>& points, double listenerHeight, const QColor& colour)
    {
        auto* plane = project.GetVenueManager()->CreateTrapezoidalPlane(nullptr);
        plane->SetPoints(points);
        plane->CalculateFromPoints(true);
        plane->SetListenerHeight(listenerHeight);
        plane->SetColor(colour);
        plane->SetPrintColor(colour.darker(150));
        return plane;
    }

    void AddVenue()
    {
        AddPlane({Point(3, 15, 0), Point(30, 15, 0), Point(30, -15, 0), Point(3, -15, 0)}, 1.7, QColor(80, 160, 255));
        AddPlane({Point(32, 15, 1), Point(45, 15, 7), Point(45, -15, 7), Point(32, -15, 1)}, 1.2, QColor(240, 110, 40));
    }

    QSharedPointer<MainArrayController> AddMainArray(int cabinets)
    {
        mechanicsSeries->descriptors = {flatTop};
        mechanicsSeries->defaultDescriptor = flatTop;
        mechanicsSeries->dispersionOffsetTopsFirst = 10.0;
        mechanicsSeries->dispersionOffsetTopsLast = -10.0;
        auto array = QSharedPointer<MainArrayController>::create(&application, Services(), true);
        array->SetLoudspeakerSeries(mechanicsSeries);
        array->SetLoudspeakerCount(cabinets);
        array->SetOrigin(Point(0.0, 0.0, 9.0));
        int index = 0;
        for (const QSharedPointer<Loudspeaker>& cabinet : array->GetLoudspeakers(false, true))
            cabinet->SetSplayAngle(double(index++));
        // Aimed down at the floor and the tribune.
        array->SetVerticalAngle(-2.0);
        array->CalculateMechanics();
        project.GetSourceGroupsManager()->AddSourceGroup(array);
        Settle(array);
        return array;
    }

    void Select(const QSharedPointer<SourceGroup_Abstract>& group)
    {
        project.GetSourceGroupsManager()->SetSelectedSources({group});
    }

    // Two SUB positions at (0, ±spacing / 2, 0), facing +x.
    QSharedPointer<SubArray> AddSubArray(double spacing)
    {
        auto subArray = QSharedPointer<SubArray>::create(&application, Services());
        subArray->SetLoudspeakerDescriptor(flatSub);
        subArray->SetSymmetric(false);
        subArray->SetLoudspeakerCount(2);
        const QList<QSharedPointer<Loudspeaker>> positions = subArray->GetLowermostLoudspeakers();
        positions.at(0)->SetMountingPoint(Point(0.0, -spacing / 2.0, 0.0));
        positions.at(1)->SetMountingPoint(Point(0.0, spacing / 2.0, 0.0));
        return subArray;
    }

    ViewManager* View() const { return project.GetViewManager(); }

    FlatModel* flatTop = nullptr;
    FlatModel* flatSub = nullptr;
};
} // namespace

class TestDiagrams : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QSurfaceFormat::setDefaultFormat(OpenGLWidget::DefaultSurfaceFormat());
        Point::RegisterMetaTypes();
    }

    // The host frame.
    void hostPlacesItsDiagram_data();
    void hostPlacesItsDiagram();
    void ticks_data();
    void ticks();
    void tickLabels_data();
    void tickLabels();
    void screenLabelsStayApart_data();
    void screenLabelsStayApart();
    void printedLabels_data();
    void printedLabels();
    void printPenWidth_data();
    void printPenWidth();
    void clickGivesDiagramCoordinates();
    void printFrameFractions();

    // The aiming view.
    void aimingViewShowsSectionsAndBeams();
    void aimingViewPrintsInPaperColours();
    void aimingTestPoint_data();
    void aimingTestPoint();
    void aimingBeamColours_data();
    void aimingBeamColours();

    // The level over distance.
    void averagingIndexes_data();
    void averagingIndexes();
    void samplePoints();
    void levelRangeAndBuddy();
    void aLevelBesideItsBuddyLooksAtNoListeningPoint();
    void cabinetLevelFollowsInverseSquare_data();
    void cabinetLevelFollowsInverseSquare();
    void mainArrayCurvesPerSectionAndDataset();
    void venueEditDuringCalculationTakesEffectNextTime();
    void resultOfAnEarlierStateIsNotTheCurrentOne_data();
    void resultOfAnEarlierStateIsNotTheCurrentOne();
    void airChangeBetweenRunsReachesEveryDiagram_data();
    void airChangeBetweenRunsReachesEveryDiagram();
    void sharedInputChangeBetweenRunsIsHeard_data();
    void sharedInputChangeBetweenRunsIsHeard();
    void resultWhileBalloonDataArriveIsNotCurrent_data();
    void resultWhileBalloonDataArriveIsNotCurrent();
    void resultOfInputsThatArrivedLateIsDropped_data();
    void resultOfInputsThatArrivedLateIsDropped();
    void resultOfAnAimingThatArrivedLateIsDropped_data();
    void resultOfAnAimingThatArrivedLateIsDropped();
    void hiddenPathsAreThoseOfTheVenueAtTheStart();
    void everyViewCalculationIsADrivenDiagram();
    void phaseResponseEditDuringCalculationTakesEffectNextTime();
    void levelWithoutPressureLiesOnTheFloor();
    void printedLevelsAreComplete();
    void cabinetWithoutBalloonDataShowsTheNote();

    // The plan view.
    void planViewDrawsSourceLinesByLook_data();
    void planViewDrawsSourceLinesByLook();
    void planViewLabelsItsGridWithOnePainter();

    // The array view and the flying hardware.
    void arrayViewLayout();
    void arrayViewDrawsSelectionAndPrintWidths();
    void horizontalArrayLayoutHoldsTheDrawing();
    void arrayViewPrintWidths();
    void arrayViewTracesSplayLinks();
    void flyingHardwareLayoutWithoutElement();

    // The polar diagrams.
    void polarRadius_data();
    void polarRadius();
    void subArrayPolarMatchesTwoSources();
    void subArrayPolarCircle_data();
    void subArrayPolarCircle();
    void subArrayOctaveBandsAreMeans();
    void clusterPolarOfNoArrayDrawsGridOnly();
    void subArrayPolarEditDuringCalculationTakesEffectNextTime();
    void clusterPolarEditDuringCalculationTakesEffectNextTime();

    // Required space and the SUB-array map.
    void requiredSpaceWithoutArray();
    void subMapPointCount_data();
    void subMapPointCount();
    void subMapColours_data();
    void subMapColours();
    void subMapCellSplit_data();
    void subMapCellSplit();
    void subMapGridAndLevels();
    void subMapAbortReportsNothing();

    void controlImages_data();
    void controlImages();
    void gallery_data();
    void gallery();
};

void TestDiagrams::hostPlacesItsDiagram_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("diagram");
    QTest::newRow("aiming view 400 x 300") << "aiming" << QSize(400, 300) << QRect(40, 20, 345, 275);
    QTest::newRow("level over distance 500 x 200") << "level" << QSize(500, 200) << QRect(40, 20, 445, 175);
    QTest::newRow("array view 600 x 400") << "array" << QSize(600, 400) << QRect(45, 20, 540, 375);
    QTest::newRow("required space 600 x 400") << "space" << QSize(600, 400) << QRect(45, 20, 545, 368);
}

void TestDiagrams::hostPlacesItsDiagram()
{
    QFETCH(QString, host);
    QFETCH(QSize, size);
    QFETCH(QRect, diagram);
    DiagramFixture fixture;
    std::unique_ptr<QWidget> widget;
    QWidget* inner = nullptr;
    if (host == QLatin1String("aiming"))
    {
        auto* aiming = new AimingViewWidget(&fixture.application, nullptr);
        inner = aiming->GetDiagram();
        widget.reset(aiming);
    }
    else if (host == QLatin1String("level"))
    {
        auto* level = new LevelOverDistanceViewWidget(&fixture.application, nullptr);
        inner = level->GetDiagram();
        widget.reset(level);
    }
    else if (host == QLatin1String("array"))
    {
        auto* array = new ArrayViewWidget(&fixture.application, nullptr);
        inner = array->GetDiagram();
        widget.reset(array);
    }
    else
    {
        auto* space = new RequiredSpaceWidget(&fixture.application, nullptr);
        inner = space->GetDiagram();
        widget.reset(space);
    }
    widget->resize(size);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    QCOMPARE(inner->geometry(), diagram);
}

void TestDiagrams::ticks_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("step");
    QTest::addColumn<bool>("snap");
    QTest::addColumn<QList<double>>("ticks");
    QTest::newRow("from 0 the first tick is one step in") << 0.0 << 3.0 << 1.0 << true << QList<double>{1.0, 2.0, 3.0};
    QTest::newRow("from -10 with step 2 at -10")
        << -10.0 << 6.0 << 2.0 << true << QList<double>{-10.0, -8.0, -6.0, -4.0};
    QTest::newRow("the aspect-fitted upright example")
        << -4.025 << 10.05 << 2.0 << true << QList<double>{-4.0, -2.0, 0.0, 2.0, 4.0, 6.0};
    QTest::newRow("levels start at the floor")
        << 74.0 << 66.0 << 6.0 << false
        << QList<double>{74.0, 80.0, 86.0, 92.0, 98.0, 104.0, 110.0, 116.0, 122.0, 128.0, 134.0, 140.0};
    QTest::newRow("an empty rectangle has no ticks") << 0.0 << 0.0 << 0.1 << true << QList<double>{};
}

void TestDiagrams::ticks()
{
    QFETCH(double, start);
    QFETCH(double, span);
    QFETCH(double, step);
    QFETCH(bool, snap);
    QFETCH(QList<double>, ticks);
    const QList<double> result = DiagramFrame::Ticks(start, span, step, snap);
    QCOMPARE(result.size(), ticks.size());
    for (int i = 0; i < ticks.size(); ++i)
        QVERIFY2(std::abs(result.at(i) - ticks.at(i)) < 1e-9, qPrintable(QString::number(result.at(i))));
}

void TestDiagrams::tickLabels_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("label");
    QTest::newRow("half a metre step carries a decimal")
        << 2.5 << int(Units::Length) << int(Units::Metric) << 1 << "2.5m";
    QTest::newRow("a metre step none") << 3.0 << int(Units::Length) << int(Units::Metric) << 0 << "3m";
    QTest::newRow("10 m in feet") << 10.0 << int(Units::Length) << int(Units::Imperial) << 0 << "33ft";
    QTest::newRow("a level") << 74.0 << int(Units::Level) << int(Units::Metric) << 0 << "74dB";
    QTest::newRow("a level in imperial units is unchanged")
        << 140.0 << int(Units::Level) << int(Units::Imperial) << 0 << "140dB";
    QTest::newRow("a sum a hair below zero reads 0") << -1e-12 << int(Units::Length) << int(Units::Metric) << 0 << "0m";
}

void TestDiagrams::tickLabels()
{
    QFETCH(double, value);
    QFETCH(int, unit);
    QFETCH(int, units);
    QFETCH(int, decimals);
    QFETCH(QString, label);
    QCOMPARE(DiagramFrame::TickLabel(value, Units::Unit(unit), Units::MeasuringUnits(units), decimals), label);
}

void TestDiagrams::screenLabelsStayApart_data()
{
    QTest::addColumn<QRectF>("data");
    QTest::addColumn<double>("grid");
    QTest::addColumn<bool>("everyTick");
    // The aiming view of a floor 1 800 m long: a tick every 17 pixels.
    QTest::newRow("a floor 1 800 m long") << QRectF(-100, -745, 2000, 1500) << 100.0 << false;
    QTest::newRow("the example's extent") << QRectF(-10, -12, 60, 45) << 5.0 << true;
}

// The host's scales on screen: every tick has its label where there is
// room, and a small diagram of a venue kilometres long labels every
// second (third, ...) tick rather than writing the labels over each other.
void TestDiagrams::screenLabelsStayApart()
{
    QFETCH(QRectF, data);
    QFETCH(double, grid);
    QFETCH(bool, everyTick);
    DiagramFrame::Scales scales;
    scales.data = data;
    scales.gridX = grid;
    scales.gridY = grid;
    const QRect frame(40, 20, 345, 275);
    TextRecorder device;
    QFont font;
    font.setPixelSize(10);
    {
        QPainter painter(&device);
        DiagramFrame::PaintScreen(painter, frame, scales);
    }
    const QFontMetricsF metrics(font, &device);
    QList<TextRecorder::Drawn> alongX;
    QList<TextRecorder::Drawn> alongY;
    for (const TextRecorder::Drawn& drawn : device.Texts())
        (drawn.at.y() < frame.y() - 4 ? alongX : alongY).append(drawn);
    const auto byX = [](const TextRecorder::Drawn& a, const TextRecorder::Drawn& b) { return a.at.x() < b.at.x(); };
    const auto byY = [](const TextRecorder::Drawn& a, const TextRecorder::Drawn& b) { return a.at.y() < b.at.y(); };
    std::sort(alongX.begin(), alongX.end(), byX);
    std::sort(alongY.begin(), alongY.end(), byY);
    QVERIFY(alongX.size() > 2);
    QVERIFY(alongY.size() > 2);
    for (int i = 1; i < alongX.size(); ++i)
        QVERIFY2(alongX.at(i - 1).at.x() + metrics.horizontalAdvance(alongX.at(i - 1).text) < alongX.at(i).at.x(),
            qPrintable(alongX.at(i - 1).text + QStringLiteral(" over ") + alongX.at(i).text));
    for (int i = 1; i < alongY.size(); ++i)
        QVERIFY2(alongY.at(i).at.y() - alongY.at(i - 1).at.y() >= metrics.ascent(),
            qPrintable(alongY.at(i - 1).text + QStringLiteral(" over ") + alongY.at(i).text));
    if (everyTick)
    {
        QCOMPARE(alongX.size(), DiagramFrame::Ticks(data.x(), data.width(), grid, true).size());
        QCOMPARE(alongY.size(), DiagramFrame::Ticks(data.y(), data.height(), grid, true).size());
    }
}

namespace
{
// Ticks at the values, each labelled with its value and the suffix.
QList<DiagramFrame::Tick> StatedTicks(const QList<double>& values, const QString& suffix)
{
    QList<DiagramFrame::Tick> ticks;
    for (double value : values)
        ticks.append({value, QString::number(value) + suffix});
    return ticks;
}
} // namespace

void TestDiagrams::printedLabels_data()
{
    QTest::addColumn<QRectF>("data");
    // Empty: the axis is labelled at its grid's ticks (every 5 m).
    QTest::addColumn<QList<double>>("statedX");
    QTest::addColumn<QList<double>>("statedY");
    QTest::addColumn<QStringList>("across");
    QTest::addColumn<QStringList>("up");
    const QString degrees = QString(QChar(0x00B0));
    QTest::newRow("the grid's lengths, the top one on the frame's edge")
        << QRectF(0, 0, 20, 10) << QList<double>{} << QList<double>{} << QStringList{"5m", "10m", "15m", "20m"}
        << QStringList{"5m", "10m"};
    QStringList phases;
    for (int phase = -180; phase <= 180; phase += 30)
        phases.append(QString::number(phase) + degrees);
    QTest::newRow("stated phases from edge to edge")
        << QRectF(0, -180, 1, 360) << QList<double>{0, 0.5, 1}
        << QList<double>{-180, -150, -120, -90, -60, -30, 0, 30, 60, 90, 120, 150, 180}
        << QStringList{"0Hz", "0.5Hz", "1Hz"} << phases;
    QTest::newRow("a label in the row above the frame is left out")
        << QRectF(0, 0, 10, 10) << QList<double>{0, 10} << QList<double>{0, 5, 10, 10.25} << QStringList{"0Hz", "10Hz"}
        << QStringList{"0" + degrees, "5" + degrees, "10" + degrees};
}

// The printed scales write the labels a host states, or its grid's; a
// label beside the row of the labels above the frame stands where its
// digits clear that row's, and not where they would meet.
void TestDiagrams::printedLabels()
{
    QFETCH(QRectF, data);
    QFETCH(QList<double>, statedX);
    QFETCH(QList<double>, statedY);
    QFETCH(QStringList, across);
    QFETCH(QStringList, up);
    DiagramFrame::Scales scales;
    scales.data = data;
    scales.gridX = 5.0;
    scales.gridY = 5.0;
    if (!statedX.isEmpty())
        scales.ticksX = StatedTicks(statedX, QStringLiteral("Hz"));
    if (!statedY.isEmpty())
        scales.ticksY = StatedTicks(statedY, QString(QChar(0x00B0)));
    TextRecorder device;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    {
        QPainter painter(&device);
        painter.setFont(font);
        DiagramFrame::PaintPrint(painter, QRectF(0, 0, 800, 600), scales, 1, nullptr);
    }
    QStringList texts;
    for (const TextRecorder::Drawn& drawn : device.Texts())
        texts.append(drawn.text);
    QCOMPARE(texts, across + up);
    const QFontMetricsF metrics(font, &device);
    const double rowBaseline = device.Texts().first().at.y();
    for (int i = across.size(); i < texts.size(); ++i)
        QVERIFY2(device.Texts().at(i).at.y() - metrics.capHeight() >= rowBaseline, qPrintable(texts.at(i)));
}

void TestDiagrams::printPenWidth_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("width");
    QTest::newRow("a screen at 96 dpi draws 1 pixel, not 0") << 96 << 1;
    QTest::newRow("149 dpi") << 149 << 1;
    QTest::newRow("150 dpi") << 150 << 1;
    QTest::newRow("300 dpi") << 300 << 2;
    QTest::newRow("600 dpi") << 600 << 4;
}

void TestDiagrams::printPenWidth()
{
    QFETCH(int, dpi);
    QFETCH(int, width);
    QImage device(10, 10, QImage::Format_ARGB32);
    device.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    QCOMPARE(DiagramFrame::PrintPenWidth(&device), width);
}

void TestDiagrams::clickGivesDiagramCoordinates()
{
    DiagramFixture fixture;
    AimingViewDiagramWidget diagram(&fixture.application, nullptr);
    diagram.resize(200, 100);
    diagram.SetRect(QRectF(-10, 0, 20, 10));
    QSignalSpy clicks(&diagram, &AimingViewDiagramWidget::mousePressed);
    // Sent as they are: QTest would take the point (0, 0) for the centre.
    for (const QPoint& position : {QPoint(0, 0), QPoint(0, 100), QPoint(100, 50)})
    {
        QMouseEvent release(QEvent::MouseButtonRelease, position, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&diagram, &release);
    }
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(clicks.at(0).at(0).toPointF(), QPointF(-10, 10));
    QCOMPARE(clicks.at(1).at(0).toPointF(), QPointF(-10, 0));
    QCOMPARE(clicks.at(2).at(0).toPointF(), QPointF(0, 5));
}

// The printed frame lies at 0.12 / 0.83 / 0.85 of the target, its lines
// two pixels wide at 300 dpi.
void TestDiagrams::printFrameFractions()
{
    DiagramFixture fixture;
    AimingViewWidget host(&fixture.application, nullptr);
    host.resize(500, 300);
    host.Update();
    host.SetDiagramBackgroundColor(Qt::white);
    host.SetDiagramFrameColor(QColor(255, 0, 0));
    host.SetScaleColor(Qt::black);
    host.SetPrintMode(true);
    host.SetShowGrid(false);
    const QImage page = Print(host, QSize(1000, 600), 300);
    page.save(PictureFolder() + QStringLiteral("/frame-300dpi.png"));
    const int fontHeight = QFontMetrics(QFont(QStringLiteral("Arial"), 7), &page).height();
    const int left = int(0.12 * 1000);
    const int top = int(fontHeight + 0.01 * 600);
    const int right = int(0.12 * 1000 + 0.83 * 1000);
    const int bottom = int(fontHeight + 0.01 * 600 + 0.85 * 600);
    const int middleY = (top + bottom) / 2;
    // Beside the 0 m tick, which is drawn over the top edge.
    const int middleX = (left + right) / 2 + 20;
    auto red = [&](int x, int y) { return Near(page.pixelColor(x, y), QColor(255, 0, 0), 60); };
    QVERIFY2(red(left, middleY), "left edge");
    QVERIFY2(red(right, middleY), "right edge");
    QVERIFY2(red(middleX, bottom - 1) || red(middleX, bottom) || red(middleX, bottom + 1), "bottom edge");
    QVERIFY2(red(middleX, top - 1) || red(middleX, top) || red(middleX, top + 1), "top edge");
    // Two pixels wide at 300 dpi: the pixel beside the edge inside is red
    // too, two beside it no longer.
    int width = 0;
    for (int x = left - 3; x <= left + 3; ++x)
        width += red(x, middleY) ? 1 : 0;
    QVERIFY2(width >= 2 && width <= 3, qPrintable(QString::number(width)));
}

void TestDiagrams::aimingViewShowsSectionsAndBeams()
{
    DiagramFixture fixture;
    fixture.AddVenue();
    const QSharedPointer<MainArrayController> array = fixture.AddMainArray(6);
    AimingViewWidget host(&fixture.application, nullptr);
    QSignalSpy rects(&host, &AimingViewWidget::rectChanged);
    host.resize(600, 300);
    host.SetMainArray(array);
    QVERIFY(rects.count() >= 1);
    QVERIFY(host.GetRect().width() > 40.0);
    // Setting the same array again changes nothing and emits nothing.
    const int emitted = rects.count();
    host.SetMainArray(array);
    QCOMPARE(rects.count(), emitted);
    const QImage picture = host.GetDiagram()->RenderPixmap(555, 275).toImage();
    picture.save(PictureFolder() + QStringLiteral("/aiming-day.png"));
    // The floor's and the tribune's sections in their colours, the
    // cabinets' outlines in the day colour.
    QVERIFY(CountColour(picture, QColor(80, 160, 255)) > 50);
    QVERIFY(CountColour(picture, QColor(240, 110, 40)) > 20);
    QVERIFY(CountColour(picture, QColor(231, 170, 38)) > 5);
}

void TestDiagrams::aimingViewPrintsInPaperColours()
{
    DiagramFixture fixture;
    fixture.AddVenue();
    const QSharedPointer<MainArrayController> array = fixture.AddMainArray(6);
    array->SetPhaseResponseTestPointIndex(5);
    AimingViewWidget host(&fixture.application, nullptr);
    host.resize(600, 300);
    host.SetMainArray(array);
    host.ShowPhaseResponseTestPoint(true);
    host.SetDiagramBackgroundColor(Qt::white);
    host.SetDiagramFrameColor(Qt::black);
    host.SetScaleColor(Qt::black);
    host.SetPrintMode(true);
    host.SetShowGrid(false);
    const QImage page = Print(host, QSize(1200, 600), 300);
    page.save(PictureFolder() + QStringLiteral("/aiming-print.png"));
    QVERIFY2(CountColour(page, QColor(255, 0, 0), 30) > 10, "cabinet outlines in red");
    QVERIFY2(CountColour(page, QColor(80, 160, 255)) == 0, "no screen colours on paper");
    QVERIFY2(CountColour(page, QColor(80, 160, 255).darker(150), 20) > 20, "print colours of the planes");
}

void TestDiagrams::aimingTestPoint_data()
{
    QTest::addColumn<bool>("printMode");
    QTest::addColumn<int>("fewest");
    QTest::addColumn<int>("most");
    // A dot of 4 pixels on screen, of 30 in print mode, drawn once per
    // section at the same place.
    QTest::newRow("on screen") << false << 4 << 40;
    QTest::newRow("in print mode") << true << 500 << 900;
}

void TestDiagrams::aimingTestPoint()
{
    QFETCH(bool, printMode);
    QFETCH(int, fewest);
    QFETCH(int, most);
    DiagramFixture fixture;
    fixture.AddVenue();
    const QSharedPointer<MainArrayController> array = fixture.AddMainArray(6);
    array->SetPhaseResponseTestPoint(Point(15.0, 0.0, 1.7));
    AimingViewWidget host(&fixture.application, nullptr);
    host.resize(600, 300);
    host.SetMainArray(array);
    host.SetPrintMode(printMode);
    host.SetShowGrid(false);
    host.ShowArrays(false);
    host.SetDiagramBackgroundColor(Qt::white);
    const QImage without = host.GetDiagram()->RenderPixmap(555, 275).toImage();
    host.ShowPhaseResponseTestPoint(true);
    const QImage with = host.GetDiagram()->RenderPixmap(555, 275).toImage();
    with.save(PictureFolder() + QStringLiteral("/aiming-testpoint-%1.png").arg(printMode ? "print" : "screen"));
    const int dot = CountColour(with, QColor(0, 0, 0), 60) - CountColour(without, QColor(0, 0, 0), 60);
    QVERIFY2(dot >= fewest && dot <= most, qPrintable(QString::number(dot)));
}

void TestDiagrams::aimingBeamColours_data()
{
    QTest::addColumn<bool>("balloon");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("beam");
    QTest::addColumn<QColor>("absent");
    QTest::newRow("without balloon data") << false << false << QColor(210, 90, 91) << QColor(49, 49, 49);
    QTest::newRow("with balloon data") << true << false << QColor(49, 49, 49) << QColor(210, 90, 91);
    QTest::newRow("selected without balloon data") << false << true << QColor(231, 170, 38) << QColor(210, 90, 91);
}

void TestDiagrams::aimingBeamColours()
{
    QFETCH(bool, balloon);
    QFETCH(bool, selected);
    QFETCH(QColor, beam);
    QFETCH(QColor, absent);
    DiagramFixture fixture;
    fixture.flatTop->source->hasBalloonData = balloon;
    fixture.AddVenue();
    const QSharedPointer<MainArrayController> array = fixture.AddMainArray(4);
    for (const QSharedPointer<Loudspeaker>& cabinet : array->GetLoudspeakers(false, true))
        cabinet->SetSelected(ApplicationExtended_Interface::ViewSources, selected);
    AimingViewWidget host(&fixture.application, nullptr);
    host.resize(600, 300);
    host.SetMainArray(array);
    const QImage picture = host.GetDiagram()->RenderPixmap(555, 275).toImage();
    QVERIFY(CountColour(picture, beam, 6) > 30);
    QCOMPARE(CountColour(picture, absent, 6), 0);
}

void TestDiagrams::averagingIndexes_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("count");
    QTest::newRow("1000 Hz: 13 entries half an octave each side") << 1000.0 << 128 << 152 << 13;
    QTest::newRow("20 Hz: the first nine even entries") << 20.0 << 0 << 16 << 9;
    QTest::newRow("22627 Hz: the last seven") << 22627.0 << 236 << 248 << 7;
}

void TestDiagrams::averagingIndexes()
{
    QFETCH(double, frequency);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, count);
    const QVector<double> vector = GetFrequencyVector(24);
    QCOMPARE(vector.size(), 249);
    const QVector<int> indexes = LevelOverDistanceViewDiagramWidget::AveragingIndexes(vector, frequency);
    QCOMPARE(indexes.size(), count);
    QCOMPARE(indexes.first(), first);
    QCOMPARE(indexes.last(), last);
    if (qFuzzyCompare(frequency, 1000.0))
    {
        // Half an octave below and above 1000 Hz.
        QVERIFY(std::abs(vector.at(indexes.first()) - 1000.0 / std::sqrt(2.0)) < 0.1);
        QVERIFY(std::abs(vector.at(indexes.last()) - 1000.0 * std::sqrt(2.0)) < 0.1);
    }
}

void TestDiagrams::samplePoints()
{
    const QVector<Point> samples =
        LevelOverDistanceViewDiagramWidget::SamplePoints(Point(2, 0, 1), Point(12, 0, 6), 1.5);
    QCOMPARE(samples.size(), 51);
    QVERIFY(samples.first() == Point(2, 0, 2.5));
    QVERIFY(samples.last() == Point(12, 0, 7.5));
    QVERIFY(std::abs(samples.at(25).x() - 7.0) < 1e-12);
}

void TestDiagrams::levelRangeAndBuddy()
{
    DiagramFixture fixture;
    LevelOverDistanceViewWidget host(&fixture.application, nullptr);
    QCOMPARE(host.GetRect(), QRectF(-10, 74, 20, 66));
    host.resize(500, 200);
    host.OnBuddyRectChanged(QRectF(-20, 0, 80, 30));
    QCOMPARE(host.GetRect(), QRectF(-20, 74, 80, 66));
    QCOMPARE(host.GetGridX(), 10.0);
    QCOMPARE(host.GetDiagram()->GetRect(), QRectF(-20, 74, 80, 66));
}

// The level over distance beside its aiming view takes the distance axis
// from it: its layouts look at none of the venue's listening points, which
// on a venue of many large planes took as long as the aiming view's own.
void TestDiagrams::aLevelBesideItsBuddyLooksAtNoListeningPoint()
{
    DiagramFixture fixture;
    fixture.AddVenue();
    const QSharedPointer<MainArrayController> array = fixture.AddMainArray(6);
    AimingViewWidget aiming(&fixture.application, nullptr);
    aiming.resize(600, 300);
    aiming.SetMainArray(array);
    const QRectF buddy = aiming.GetRect();
    QVERIFY(buddy.width() > 40.0);

    LevelOverDistanceViewWidget alone(&fixture.application, nullptr);
    alone.resize(600, 220);
    const qint64 beforeAlone = ViewRectangles::ListeningPointsLookedAt();
    alone.SetMainArray(array);
    QVERIFY(ViewRectangles::ListeningPointsLookedAt() > beforeAlone);

    LevelOverDistanceViewWidget level(&fixture.application, nullptr);
    level.resize(600, 220);
    level.OnBuddyRectChanged(buddy);
    const qint64 before = ViewRectangles::ListeningPointsLookedAt();
    const int layouts = level.LayoutCount();
    level.SetMainArray(array);
    level.resize(640, 240);
    level.Update();
    QVERIFY(level.LayoutCount() > layouts);
    QCOMPARE(ViewRectangles::ListeningPointsLookedAt() - before, qint64(0));
    QCOMPARE(level.GetRect().left(), buddy.left());
    QCOMPARE(level.GetRect().width(), buddy.width());
    QCOMPARE(level.GetRect().top(), alone.GetRect().top());
    QCOMPARE(level.GetRect().height(), alone.GetRect().height());
}

void TestDiagrams::cabinetLevelFollowsInverseSquare_data()
{
    QTest::addColumn<bool>("airAbsorption");
    QTest::addColumn<double>("frequency");
    QTest::newRow("spherical spreading at 1 kHz") << false << 1000.0;
    QTest::newRow("with the air's absorption at 8 kHz") << true << 8000.0;
}

// A single omnidirectional cabinet 5 m above a floor: the level along the
// floor falls with the distance as 20 log10(r) plus the air's absorption
// over the path.
void TestDiagrams::cabinetLevelFollowsInverseSquare()
{
    QFETCH(bool, airAbsorption);
    QFETCH(double, frequency);
    DiagramFixture fixture;
    fixture.project.GetProjectServiceProvider()->GetProjectSettings()->SetAirAbsorption(airAbsorption);
    fixture.AddPlane({Point(4, 10, 0), Point(40, 10, 0), Point(40, -10, 0), Point(4, -10, 0)}, 0.0, Qt::blue);
    QSharedPointer<Loudspeaker> cabinet = fixture.MakeCabinet(fixture.flatTop);
    cabinet->SetMountingPoint(Point(0, 0, 5));
    cabinet->CalculateMechanics(Trevalo::MountingFlown);
    LevelOverDistanceViewDiagramWidget diagram(&fixture.application, nullptr);
    diagram.setPrintMode(true);
    diagram.SetLoudspeaker(cabinet);
    diagram.SetFrequency(0, frequency);
    QSignalSpy results(&diagram, &LevelOverDistanceViewDiagramWidget::NewData);
    diagram.UpdateData();
    QCOMPARE(results.count(), 1);
    const QVector<QVector<Point>> curves = diagram.GetData().value(0);
    QCOMPARE(curves.size(), 1);
    const QVector<Point> curve = curves.first();
    QCOMPARE(curve.size(), 51);
    QVERIFY(!cabinet->GetSourcePoints().isEmpty());
    const Point source = cabinet->GetSourcePoints().first()->GetCenter();
    const double alpha = airAbsorption ? fixture.application.CalculateAirAbsorption(frequency) : 0.0;
    // The stored x is the distance along the aiming direction from the
    // mounting point; the floor lies at z = 0.
    auto distance = [&](const Point& sample) {
        const Point venue(sample.x() + cabinet->GetMountingPoint().x(), 0.0, 0.0);
        return (venue - source).Length();
    };
    const double r0 = distance(curve.first());
    for (int i : {10, 25, 50})
    {
        const double r = distance(curve.at(i));
        const double expected = -20.0 * std::log10(r / r0) - alpha * (r - r0);
        const double actual = curve.at(i).z() - curve.first().z();
        QVERIFY2(std::abs(actual - expected) < 0.05,
            qPrintable(QStringLiteral("sample %1: %2 dB, expected %3 dB").arg(i).arg(actual).arg(expected)));
    }
}

void TestDiagrams::mainArrayCurvesPerSectionAndDataset()
{
    DiagramFixture fixture;
    fixture.AddVenue();
    const QSharedPointer<MainArrayController> array = fixture.AddMainArray(6);
    const QList<QSharedPointer<AimingSection>> sections = array->GetAimingSections(true);
    QCOMPARE(sections.size(), 2);
    LevelOverDistanceViewDiagramWidget diagram(&fixture.application, nullptr);
    diagram.setPrintMode(true);
    diagram.SetMainArray(array);
    diagram.SetFrequency(0, 1000.0);
    diagram.SetFrequency(1, 250.0);
    diagram.UpdateData();
    const LevelOverDistanceViewDiagramWidget::Curves data = diagram.GetData();
    QCOMPARE(data.keys(), (QList<int>{0, 1}));
    for (int dataset : {0, 1})
    {
        QCOMPARE(data.value(dataset).size(), 2);
        for (int s = 0; s < 2; ++s)
        {
            const QVector<Point> curve = data.value(dataset).at(s);
            QCOMPARE(curve.size(), 51);
            const Point first = sections.at(s)->GetEndPoints().at(0);
            const Point last = sections.at(s)->GetEndPoints().at(1);
            QVERIFY(std::abs(curve.first().x() - first.x()) < 1e-9);
            QVERIFY(std::abs(curve.last().x() - last.x()) < 1e-9);
            QVERIFY(std::abs(curve.first().y()) < 1e-6);
            QVERIFY(curve.first().z() > 60.0 && curve.first().z() < 160.0);
        }
    }
    // The main array's level at 1000 Hz at the first sample is the dB mean
    // over the 13 entries around it, at the venue point.
    const QVector<double> vector = GetFrequencyVector(24);
    const Point aiming =
        sections.at(0)->GetEndPoints().at(0) + Point(0, 0, sections.at(0)->GetListeningPlane()->GetListenerHeight());
    const Point venue = MainArrayGeometry::MapFromAiming(aiming, array->GetOrigin(), array->GetHorizontalAngle());
    double sum = 0.0;
    for (int index = 128; index <= 152; index += 2)
    {
        SourceGroupAcoustics::SplCalculationParameters parameters;
        parameters.point = venue;
        parameters.frequency = vector.at(index);
        parameters.amplitude = std::pow(10.0, fixture.View()->GetSignalLevel() / 20.0);
        parameters.ignoreMute = true;
        sum += Level(array->CalculateSpl(parameters, true, 0.0));
    }
    QVERIFY(std::abs(data.value(0).at(0).first().z() - sum / 13.0) < 1e-9);
}

// The worker works on the venue as it was when the calculation started: a
// plane moved meanwhile shows in the next calculation, not in this one.
void TestDiagrams::venueEditDuringCalculationTakesEffectNextTime()
{
    DiagramFixture fixture;
    TrapezoidalPlane* floor =
        fixture.AddPlane({Point(4, 10, 0), Point(40, 10, 0), Point(40, -10, 0), Point(4, -10, 0)}, 0.0, Qt::blue);
    QSharedPointer<Loudspeaker> cabinet = fixture.MakeCabinet(fixture.flatTop);
    cabinet->SetMountingPoint(Point(0, 0, 5));
    cabinet->CalculateMechanics(Trevalo::MountingFlown);
    LevelOverDistanceViewDiagramWidget diagram(&fixture.application, nullptr);
    diagram.SetLoudspeaker(cabinet);
    diagram.SetFrequency(0, 1000.0);
    QSignalSpy results(&diagram, &LevelOverDistanceViewDiagramWidget::NewData);
    diagram.UpdateData();
    floor->SetPoints({Point(14, 10, 0), Point(50, 10, 0), Point(50, -10, 0), Point(14, -10, 0)});
    floor->CalculateFromPoints(true);
    QVERIFY(WaitForCalculationEnd(diagram));
    QCOMPARE(results.count(), 1);
    QCoreApplication::processEvents();
    const QVector<Point> curve = diagram.GetData().value(0).value(0);
    QCOMPARE(curve.size(), 51);
    const double start = std::min(curve.first().x(), curve.last().x());
    QVERIFY2(std::abs(start - 4.0) < 1e-6, qPrintable(QString::number(start)));
}

namespace
{
// A diagram that computes on the pool, as the test of its result
// generations drives it: start begins a calculation of the state as it
// is, change makes a new state the shown result does not reflect, result
// gives the shown result as text.
struct PoolDiagram
{
    std::unique_ptr<QWidget> widget;
    std::function<bool()> showsCurrentState;
    std::function<bool()> isCalculating;
    std::function<void()> start;
    std::function<void()> change;
    std::function<QString()> result;
};

template <class Diagram>
PoolDiagram Driven(Diagram* diagram)
{
    PoolDiagram driven;
    driven.widget.reset(diagram);
    driven.showsCurrentState = [diagram] { return diagram->ShowsCurrentState(); };
    driven.isCalculating = [diagram] { return diagram->IsCalculating(); };
    return driven;
}

template <class Diagram>
PoolDiagram DrivenByUpdate(Diagram* diagram)
{
    PoolDiagram driven = Driven(diagram);
    driven.start = [diagram] { diagram->UpdateData(); };
    return driven;
}

QString Text(const QList<MeasurementData>& data)
{
    QString text;
    for (const MeasurementData& entry : data)
        text += QStringLiteral("%1 %2 %3;")
                    .arg(entry.point().x(), 0, 'g', 17)
                    .arg(entry.value().real(), 0, 'g', 17)
                    .arg(entry.value().imag(), 0, 'g', 17);
    return text;
}

QString Text(const QList<QList<double>>& curves)
{
    QString text;
    for (const QList<double>& curve : curves)
    {
        for (double value : curve)
            text += QString::number(value, 'g', 17) + QLatin1Char(' ');
        text += QLatin1Char(';');
    }
    return text;
}
} // namespace

namespace
{
// Whether the diagram computes its result through the one calculation
// class rather than by a life cycle of its own.
bool OnViewCalculation(const QWidget& diagram)
{
    return diagram.findChild<ViewCalculation*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

// The diagrams that compute their result on the pool and count their
// states: the rows' names and diagrams.
const QList<QPair<const char*, QString>>& PoolDiagrams()
{
    static const QList<QPair<const char*, QString>> diagrams{{"level over distance", QStringLiteral("level")},
        {"SUB-array polar", QStringLiteral("sub polar")}, {"cluster polar", QStringLiteral("cluster polar")},
        {"SUB-array map", QStringLiteral("sub map")}, {"arrival times", QStringLiteral("arrival times")},
        {"phase response", QStringLiteral("phase response")}};
    return diagrams;
}

void AddPoolDiagramRows()
{
    QTest::addColumn<QString>("diagram");
    for (const auto& diagram : PoolDiagrams())
        QTest::newRow(diagram.first) << diagram.second;
}

// A row for each diagram on show and one for each never shown, whose
// calculation is started through its ViewCalculation.
void AddShownAndHiddenPoolDiagramRows()
{
    QTest::addColumn<QString>("diagram");
    QTest::addColumn<bool>("hidden");
    for (const auto& diagram : PoolDiagrams())
    {
        QTest::newRow(diagram.first) << diagram.second << false;
        QTest::newRow(qPrintable(QString::fromLatin1(diagram.first) + QStringLiteral(", hidden")))
            << diagram.second << true;
    }
}

// Counts the paints a widget gets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The row's diagram on the fixture's main array and SUB array.
PoolDiagram DrivenDiagram(const QString& diagram, DiagramFixture& fixture,
    const QSharedPointer<MainArrayController>& array, const QSharedPointer<SubArray>& subArray)
{
    PoolDiagram driven;
    if (diagram == QLatin1String("level"))
    {
        auto* level = new LevelOverDistanceViewDiagramWidget(&fixture.application, nullptr);
        driven = DrivenByUpdate(level);
        level->SetMainArray(array);
        level->SetFrequency(0, 1000.0);
        driven.change = [level] { level->SetFrequency(0, 250.0); };
        driven.result = [level] {
            QString text;
            for (const Point& point : level->GetData().value(0).value(0))
                text += QStringLiteral("%1 %2;").arg(point.x(), 0, 'g', 17).arg(point.z(), 0, 'g', 17);
            return text;
        };
    }
    else if (diagram == QLatin1String("sub polar") || diagram == QLatin1String("cluster polar"))
    {
        const bool sub = diagram == QLatin1String("sub polar");
        PolarDiagramWidget* polar = nullptr;
        if (sub)
        {
            auto* subPolar = new SubArrayPolarDiagramWidget(&fixture.application, nullptr);
            subPolar->SetSubArray(subArray);
            polar = subPolar;
        }
        else
        {
            auto* clusterPolar = new ClusterPolarDiagramWidget(&fixture.application, nullptr);
            clusterPolar->SetMainArray(array);
            fixture.View()->SetMappingFrequencyArcArraysHigh(2000.0);
            fixture.View()->SetMappingFrequencyArcArraysLow(500.0);
            polar = clusterPolar;
        }
        driven = Driven(polar);
        // A picture of a diagram whose result is out of date starts its
        // calculation.
        driven.start = [polar] { (void)polar->RenderPixmap(200, 200); };
        driven.change = [polar, sub, subArray, &fixture] {
            if (sub)
                subArray->GetLowermostLoudspeakers().at(1)->SetMountingPoint(Point(0.0, 6.0, 0.0));
            else
                fixture.View()->SetMappingFrequencyArcArraysHigh(4000.0);
            polar->Invalidate();
        };
        driven.result = [polar] { return Text(polar->GetPolarData()); };
    }
    else if (diagram == QLatin1String("sub map"))
    {
        auto* map = new SubArrayTopViewDiagramWidget(&fixture.application, SourcesTabSubArray, nullptr);
        driven = DrivenByUpdate(map);
        map->SetSubArray(subArray);
        map->SetMappingRect(QRectF(-10.0, -10.0, 40.0, 20.0));
        fixture.View()->SetMappingFrequencySubArray(63.0);
        driven.change = [map, &fixture] {
            fixture.View()->SetMappingFrequencySubArray(100.0);
            map->Invalidate();
        };
        driven.result = [map] { return Text(map->GetSplData()); };
    }
    else if (diagram == QLatin1String("arrival times"))
    {
        auto* arrival = new ArrivalTimesViewDiagramWidget(&fixture.application, nullptr);
        driven = DrivenByUpdate(arrival);
        fixture.application.m_arrivalTimesTestPoint = Point(20.0, 0.0, 1.7);
        driven.change = [arrival, &fixture] {
            fixture.application.m_arrivalTimesTestPoint = Point(40.0, 5.0, 8.2);
            arrival->Invalidate();
        };
        driven.result = [arrival] {
            QString text;
            for (const ArrivalTimesViewDiagramWidget::Curve& curve : arrival->GetData())
            {
                for (auto point = curve.cbegin(); point != curve.cend(); ++point)
                    text += QStringLiteral("%1 %2;").arg(point.key(), 0, 'g', 17).arg(point.value(), 0, 'g', 17);
                text += QLatin1Char('|');
            }
            return text;
        };
    }
    else
    {
        auto* phase = new SubArrayPhaseResponseDiagramWidget(&fixture.application, nullptr);
        driven = DrivenByUpdate(phase);
        phase->SelectSubArrayForAlignment(subArray);
        phase->SelectSourceForAlignment(array);
        driven.change = [phase, &fixture] {
            fixture.View()->SetSignalLevel(fixture.View()->GetSignalLevel() + 6.0);
            phase->Invalidate();
        };
        driven.result = [phase] { return Text(phase->GetSourceData()) + Text(phase->GetSubArrayData()); };
    }
    return driven;
}
} // namespace

namespace
{
// The row's diagram on a project of its own: the venue, a main array of
// four cabinets and a SUB array.
struct PoolDiagramCase
{
    explicit PoolDiagramCase(const QString& diagram)
    {
        fixture.AddVenue();
        array = fixture.AddMainArray(4);
        subArray = fixture.AddSubArray(2.0);
        driven = DrivenDiagram(diagram, fixture, array, subArray);
    }
    // The arrays' background work (the aiming sections) is done: a change
    // it made later would be a state of its own, which a diagram that is
    // not shown never calculates.
    bool OnViewCalculation() const { return ::OnViewCalculation(*driven.widget); }
    // The diagram on show (or never shown, started through its
    // calculation), its calculation started while the cabinets' balloon
    // data are still being read.
    bool StartWhileBalloonDataAreOnTheirWay(bool hidden = false)
    {
        if (!ArraysSettled())
            return false;
        for (FlatSourceDescriptor* source : BalloonSources())
            source->readingBalloonData = true;
        return Start(hidden);
    }
    // The diagram on show, its calculation started, or never shown, its
    // calculation started through its ViewCalculation.
    bool Start(bool hidden)
    {
        driven.widget->resize(320, 240);
        if (hidden)
        {
            ViewCalculation* calculation = driven.widget->findChild<ViewCalculation*>();
            if (!calculation)
                return false;
            calculation->Start();
            return true;
        }
        driven.widget->show();
        if (!QTest::qWaitForWindowExposed(driven.widget.get()))
            return false;
        driven.start();
        return true;
    }
    void BalloonDataArrive()
    {
        for (FlatSourceDescriptor* source : BalloonSources())
        {
            source->readingBalloonData = false;
            emit source->BalloonDataChanged();
        }
    }
    QList<FlatSourceDescriptor*> BalloonSources() const { return {fixture.flatTop->source, fixture.flatSub->source}; }
    bool ArraysSettled()
    {
        return WaitForSettledArrays(fixture.project.GetSourceGroupsManager(), [] { return true; });
    }

    DiagramFixture fixture;
    QSharedPointer<MainArrayController> array;
    QSharedPointer<SubArray> subArray;
    PoolDiagram driven;
};
} // namespace

void TestDiagrams::resultOfAnEarlierStateIsNotTheCurrentOne_data()
{
    AddPoolDiagramRows();
}

// A result that reaches the diagram after a change, its calculation ended
// before the one for the change started, is shown but known as the result
// of the earlier state: a wait for the diagram's result goes on until the
// result of the state as it is now arrives. Nor does a finished calculation
// whose result is still on its way count.
void TestDiagrams::resultOfAnEarlierStateIsNotTheCurrentOne()
{
    QFETCH(QString, diagram);
    PoolDiagramCase test(diagram);
    PoolDiagram& driven = test.driven;
    QVERIFY(test.ArraysSettled());
    QVERIFY(!driven.showsCurrentState());
    driven.start();
    // Ended, its result queued to this thread and not yet taken.
    CalculationPool().waitForDone();
    QVERIFY(!driven.isCalculating());
    QVERIFY(!driven.showsCurrentState());
    driven.change();
    QString before;
    {
        const HeldThreadPool held;
        driven.start();
        QCoreApplication::processEvents();
        before = driven.result();
        QVERIFY(!driven.showsCurrentState());
    }
    QVERIFY(QTest::qWaitFor(driven.showsCurrentState, DiagramResultTimeoutMs));
    const QString now = driven.result();
    QVERIFY(!before.isEmpty());
    QVERIFY(!now.isEmpty());
    QVERIFY(now != before);
}

void TestDiagrams::airChangeBetweenRunsReachesEveryDiagram_data()
{
    QTest::addColumn<QString>("diagram");
    QTest::addColumn<QString>("air");
    for (const auto& diagram : PoolDiagrams())
        for (const char* air : {"temperature", "humidity", "absorption"})
            QTest::newRow(qPrintable(QString::fromLatin1(diagram.first) + QLatin1String(", ") + QLatin1String(air)))
                << diagram.second << QString::fromLatin1(air);
}

namespace
{
// The air of the row before its change (absorption on but for the
// absorption switch's row) and after.
void SetAir(ProjectSettings& settings, const QString& air, bool changed)
{
    settings.SetAirAbsorption(air != QLatin1String("absorption") || changed);
    settings.SetTemperature(air == QLatin1String("temperature") && changed ? 308.15 : 293.15);
    settings.SetHumidity(air == QLatin1String("humidity") && changed ? 20.0 : 60.0);
}

ProjectSettings& SettingsOf(PoolDiagramCase& test)
{
    return *test.fixture.project.GetProjectServiceProvider()->GetProjectSettings();
}
} // namespace

// The project's air changed between two calculations, none running: every
// diagram hears it, says at once that it no longer shows the current state,
// calculates again by itself on show, and then shows what a diagram
// started in the new air shows.
void TestDiagrams::airChangeBetweenRunsReachesEveryDiagram()
{
    QFETCH(QString, diagram);
    QFETCH(QString, air);
    QString after;
    {
        PoolDiagramCase test(diagram);
        PoolDiagram& driven = test.driven;
        SetAir(SettingsOf(test), air, false);
        QVERIFY(test.ArraysSettled());
        QVERIFY(test.Start(/*hidden=*/false));
        QVERIFY(QTest::qWaitFor(driven.showsCurrentState, DiagramResultTimeoutMs));
        const QString before = driven.result();
        QVERIFY(!before.isEmpty());
        SetAir(SettingsOf(test), air, true);
        QVERIFY2(!driven.showsCurrentState(), "the result of the air before says it is current");
        QVERIFY(QTest::qWaitFor(driven.showsCurrentState, DiagramResultTimeoutMs));
        after = driven.result();
        QVERIFY(after != before);
    }
    PoolDiagramCase fresh(diagram);
    SetAir(SettingsOf(fresh), air, true);
    QVERIFY(fresh.ArraysSettled());
    QVERIFY(fresh.Start(/*hidden=*/false));
    QVERIFY(QTest::qWaitFor(fresh.driven.showsCurrentState, DiagramResultTimeoutMs));
    QCOMPARE(after, fresh.driven.result());
}

void TestDiagrams::sharedInputChangeBetweenRunsIsHeard_data()
{
    QTest::addColumn<QString>("diagram");
    QTest::addColumn<QString>("input");
    for (const auto& diagram : PoolDiagrams())
        for (const char* input : {"venue", "groups", "balloon data"})
            QTest::newRow(qPrintable(QString::fromLatin1(diagram.first) + QLatin1String(", ") + QLatin1String(input)))
                << diagram.second << QString::fromLatin1(input);
    // The diagrams that read an array's aiming sections.
    for (const auto& diagram : PoolDiagrams())
        if (diagram.second == QLatin1String("level") || diagram.second == QLatin1String("phase response"))
            QTest::newRow(qPrintable(QString::fromLatin1(diagram.first) + QLatin1String(", aiming")))
                << diagram.second << QStringLiteral("aiming");
}

// Each input the pool diagrams share, changed between two calculations:
// the venue's planes (the hidden paths), the groups, the cabinets' balloon
// data read again and the arrays' aiming sections. The diagram says at
// once that it no longer shows the current state, and calculates again by
// itself on show.
void TestDiagrams::sharedInputChangeBetweenRunsIsHeard()
{
    QFETCH(QString, diagram);
    QFETCH(QString, input);
    PoolDiagramCase test(diagram);
    PoolDiagram& driven = test.driven;
    QVERIFY(test.ArraysSettled());
    QVERIFY(test.Start(/*hidden=*/false));
    QVERIFY(QTest::qWaitFor(driven.showsCurrentState, DiagramResultTimeoutMs));
    if (input == QLatin1String("venue"))
    {
        // A wall standing between the arrays and the floor.
        auto* wall = test.fixture.AddPlane(
            {Point(2, 10, 0), Point(2, 10, 12), Point(2, -10, 12), Point(2, -10, 0)}, 0.0, QColor(90, 90, 90));
        emit test.fixture.application.GetSignals()->RoomSettingsChanged();
        QVERIFY(wall);
    }
    else if (input == QLatin1String("groups"))
        QVERIFY(test.fixture.project.GetSourceGroupsManager()->AddSourceGroup(Trevalo::SourceGroupPointSource));
    else if (input == QLatin1String("balloon data"))
        test.BalloonDataArrive();
    else
        emit test.array->AimingSectionsChanged();
    QVERIFY2(!driven.showsCurrentState(), "the result of the input before says it is current");
    QVERIFY(QTest::qWaitFor(driven.showsCurrentState, DiagramResultTimeoutMs));
}

void TestDiagrams::resultWhileBalloonDataArriveIsNotCurrent_data()
{
    AddShownAndHiddenPoolDiagramRows();
}

// A calculation that starts while the balloon data of a cabinet it reads
// are still on their way may lack them: its result is shown, but the
// diagram is not current until it has calculated again after their
// arrival, which it hears of and does by itself, shown or not.
void TestDiagrams::resultWhileBalloonDataArriveIsNotCurrent()
{
    QFETCH(QString, diagram);
    QFETCH(bool, hidden);
    PoolDiagramCase test(diagram);
    PoolDiagram& driven = test.driven;
    const PaintCounter painted(driven.widget.get());
    QVERIFY(test.StartWhileBalloonDataAreOnTheirWay(hidden));
    QVERIFY(
        QTest::qWaitFor([&] { return !driven.isCalculating() && !driven.result().isEmpty(); }, DiagramResultTimeoutMs));
    QCoreApplication::processEvents();
    QVERIFY(!driven.showsCurrentState());
    const qint64 startsBefore = ViewCalculation::TasksStarted();
    QSignalSpy shown(driven.widget.get(), SIGNAL(NewData()));
    test.BalloonDataArrive();
    if (!hidden)
    {
        QVERIFY(QTest::qWaitFor(driven.showsCurrentState, DiagramResultTimeoutMs));
        return;
    }
    // Never shown, it calculates again by itself and shows that result
    // (what the arrays do after the arrival is a change of its own, which
    // a diagram not shown calculates when shown).
    QVERIFY(QTest::qWaitFor([&] { return !shown.isEmpty(); }, DiagramResultTimeoutMs));
    QVERIFY(ViewCalculation::TasksStarted() > startsBefore);
    QCOMPARE(painted.paints, 0);
}

void TestDiagrams::resultOfInputsThatArrivedLateIsDropped_data()
{
    QTest::addColumn<QString>("diagram");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("readAgain");
    for (const auto& diagram : PoolDiagrams())
        for (const bool hidden : {false, true})
            for (const bool readAgain : {false, true})
                QTest::newRow(qPrintable(QString::fromLatin1(diagram.first) + QLatin1String(hidden ? ", hidden" : "")
                    + QLatin1String(readAgain ? ", read again" : "")))
                    << diagram.second << hidden << readAgain;
}

// Balloon data that arrive after the calculation that started without them
// has ended, but before its result has reached the diagram: the result is
// of inputs that have changed since, so it is dropped rather than shown,
// and the diagram calculates again by itself, once for both cabinets that
// arrived, which gives the current result; a diagram never shown as well.
// So too for balloon data read again (none on their way when the
// calculation started): the cabinets' own count of arrivals tells.
void TestDiagrams::resultOfInputsThatArrivedLateIsDropped()
{
    QFETCH(QString, diagram);
    QFETCH(bool, hidden);
    QFETCH(bool, readAgain);
    PoolDiagramCase test(diagram);
    PoolDiagram& driven = test.driven;
    QVERIFY(test.OnViewCalculation());
    const PaintCounter painted(driven.widget.get());
    if (readAgain)
    {
        QVERIFY(test.ArraysSettled());
        QVERIFY(test.Start(hidden));
    }
    else
        QVERIFY(test.StartWhileBalloonDataAreOnTheirWay(hidden));
    // Ended, its result on its way to this thread and not taken yet.
    CalculationPool().waitForDone();
    QVERIFY(!driven.isCalculating());
    QVERIFY(driven.result().isEmpty());
    const qint64 startsBefore = ViewCalculation::TasksStarted();
    test.BalloonDataArrive();
    {
        // The calculation again can start but not end while the late
        // result is taken.
        const HeldThreadPool held;
        QTRY_VERIFY(ViewCalculation::TasksStarted() > startsBefore);
        QCoreApplication::processEvents();
        QVERIFY2(driven.result().isEmpty(), "the result of the inputs before the late ones was shown");
        QVERIFY(!driven.showsCurrentState());
    }
    QVERIFY(QTest::qWaitFor(driven.showsCurrentState, DiagramResultTimeoutMs));
    QVERIFY(!driven.result().isEmpty());
    QCOMPARE(ViewCalculation::TasksStarted() - startsBefore, qint64(1));
    if (hidden)
        QCOMPARE(painted.paints, 0);
}

namespace
{
// Holds the next aiming task of a main array on its pool thread as it
// begins, until released: a calculation started meanwhile reads the
// sections from before it.
class HeldAiming
{
public:
    explicit HeldAiming(MainArrayGeometry* geometry)
    {
        m_connection = QObject::connect(
            geometry, &MainArrayGeometry::AimingSectionsCalculationBegin, geometry,
            [this] {
                if (m_held.exchange(true))
                    return;
                m_begun.release();
                m_release.acquire();
            },
            Qt::DirectConnection);
    }
    ~HeldAiming()
    {
        QObject::disconnect(m_connection);
        Release();
        CalculationPool().waitForDone();
    }
    // The task has begun and waits.
    bool Begun() { return m_begun.tryAcquire(1, DiagramResultTimeoutMs); }
    void Release()
    {
        if (!m_released)
            m_release.release();
        m_released = true;
    }

private:
    QMetaObject::Connection m_connection;
    std::atomic<bool> m_held{false};
    bool m_released = false;
    QSemaphore m_begun;
    QSemaphore m_release;
};

// Until the state holds, without taking any event: what a pool thread
// posts here stays queued.
template <typename State>
bool WithoutEventsUntil(State state)
{
    QElapsedTimer waited;
    waited.start();
    while (!state())
    {
        if (waited.elapsed() > DiagramResultTimeoutMs)
            return false;
        QThread::yieldCurrentThread();
    }
    return true;
}
} // namespace

void TestDiagrams::resultOfAnAimingThatArrivedLateIsDropped_data()
{
    // The diagrams that read the main array's aiming sections, or what is
    // taken from them (the phase response's test point); the others show
    // what they calculated, which the aiming does not change.
    QTest::addColumn<QString>("diagram");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("readsAiming");
    for (const auto& diagram : PoolDiagrams())
    {
        const bool readsAiming =
            diagram.second == QLatin1String("level") || diagram.second == QLatin1String("phase response");
        QTest::newRow(diagram.first) << diagram.second << false << readsAiming;
        QTest::newRow(qPrintable(QString::fromLatin1(diagram.first) + QStringLiteral(", hidden")))
            << diagram.second << true << readsAiming;
    }
}

// The main array's aiming sections, still being calculated when the
// diagram's calculation started, are stored after it has ended but before
// its result has reached the diagram: a diagram that read the sections
// drops that result and calculates again by itself, once, shown or not;
// every other diagram shows it, and it is what it calculates again.
void TestDiagrams::resultOfAnAimingThatArrivedLateIsDropped()
{
    QFETCH(QString, diagram);
    QFETCH(bool, hidden);
    QFETCH(bool, readsAiming);
    // The held aiming takes one pool thread, the diagram another.
    const int threads = CalculationPool().maxThreadCount();
    CalculationPool().setMaxThreadCount(std::max(threads, 2));
    const auto restoreThreads = qScopeGuard([threads] { CalculationPool().setMaxThreadCount(threads); });
    PoolDiagramCase test(diagram);
    PoolDiagram& driven = test.driven;
    QVERIFY(test.OnViewCalculation());
    QVERIFY(test.ArraysSettled());
    const PaintCounter painted(driven.widget.get());
    MainArrayGeometry* geometry = test.array->GetGeometry();
    HeldAiming aiming(geometry);
    // Aimed lower: other sections.
    test.array->SetVerticalAngle(-8.0);
    test.array->CalculateMechanics();
    test.array->CalculateHearingPoints();
    QVERIFY(aiming.Begun());
    QVERIFY(geometry->IsCalculatingAimingSections());
    const quint64 sectionsBefore = geometry->AimingResultCount();
    QVERIFY(test.Start(hidden));
    // Ended, its result on its way to this thread and not taken yet.
    QVERIFY(WithoutEventsUntil([&] { return !driven.isCalculating(); }));
    QVERIFY(driven.result().isEmpty());
    aiming.Release();
    QVERIFY(CalculationPool().waitForDone());
    QVERIFY(geometry->AimingResultCount() != sectionsBefore);
    const qint64 startsBefore = ViewCalculation::TasksStarted();
    QString early;
    {
        // The calculation again can start but not end while the late
        // result is taken.
        const HeldThreadPool held;
        if (readsAiming)
            QTRY_VERIFY(ViewCalculation::TasksStarted() > startsBefore);
        else
            QTRY_VERIFY(!driven.result().isEmpty());
        QCoreApplication::processEvents();
        early = driven.result();
        if (readsAiming)
        {
            QVERIFY2(early.isEmpty(), "the result of the sections before the late ones was shown");
            QVERIFY(!driven.showsCurrentState());
        }
    }
    QVERIFY(QTest::qWaitFor(driven.showsCurrentState, DiagramResultTimeoutMs));
    QVERIFY(!driven.result().isEmpty());
    if (readsAiming)
        QCOMPARE(ViewCalculation::TasksStarted() - startsBefore, qint64(1));
    else
        QCOMPARE(driven.result(), early);
    if (hidden)
        QCOMPARE(painted.paints, 0);
}

// The arrival times test their paths against the copy of the venue's
// opaque planes taken on this thread when the calculation started: a wall
// moved out of the way while the task waits for a pool thread leaves the
// answer that of the wall where it stood (a task that made its copy
// itself read the moved wall, or a plane being moved).
void TestDiagrams::hiddenPathsAreThoseOfTheVenueAtTheStart()
{
    PoolDiagramCase test(QStringLiteral("arrival times"));
    PoolDiagram& driven = test.driven;
    // Upright across the paths from the array to the test point.
    TrapezoidalPlane* wall = test.fixture.AddPlane(
        {Point(10, 20, 0), Point(10, -20, 0), Point(10, -20, 30), Point(10, 20, 30)}, 0.0, Qt::gray);
    wall->SetTransparent(false);
    VenueManager* venue = test.fixture.project.GetVenueManager();
    venue->UpdateTransparencyMode();
    QVERIFY(test.ArraysSettled());
    ViewCalculation* calculation = driven.widget->findChild<ViewCalculation*>();
    QVERIFY(calculation);
    const auto resultOfAStart = [&] {
        QSignalSpy shown(driven.widget.get(), SIGNAL(NewData()));
        calculation->Start();
        return QTest::qWaitFor([&] { return shown.count() == 1 && !driven.isCalculating(); }, DiagramResultTimeoutMs)
            ? driven.result()
            : QString();
    };
    const QString behindTheWall = resultOfAStart();
    QVERIFY(!behindTheWall.isEmpty());

    const quint64 refusedBefore = VenueManager::IndexAsksRefusedOffItsThread();
    QSignalSpy shown(driven.widget.get(), SIGNAL(NewData()));
    {
        const HeldThreadPool held;
        calculation->Start();
        wall->SetOrigin(wall->GetOrigin() + Point(0, 0, 50));
    }
    QVERIFY(QTest::qWaitFor([&] { return !shown.isEmpty() && !driven.isCalculating(); }, DiagramResultTimeoutMs));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(driven.result(), behindTheWall);
    QCOMPARE(VenueManager::IndexAsksRefusedOffItsThread(), refusedBefore);
    // Calculated again, it sees the wall where it is now.
    QVERIFY(test.ArraysSettled());
    QVERIFY2(resultOfAStart() != behindTheWall, "the wall hides nothing");
}

// The test above covers every diagram that calculates through the one
// class: each class of src/ that makes one is a row's diagram or its base.
void TestDiagrams::everyViewCalculationIsADrivenDiagram()
{
    QStringList users;
    const QRegularExpression made(QStringLiteral(R"((\w+)::\1\([^{]*new ViewCalculation\()"));
    QDirIterator sources(QStringLiteral(TREVALO_TEST_SOURCE_DIR "/../../src"), {QStringLiteral("*.cpp")}, QDir::Files,
        QDirIterator::Subdirectories);
    while (sources.hasNext())
    {
        QFile file(sources.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = made.globalMatch(text); match.hasNext();)
            users.append(match.next().captured(1));
    }
    QVERIFY(!users.isEmpty());
    QStringList covered;
    for (const auto& diagram : PoolDiagrams())
    {
        PoolDiagramCase test(diagram.second);
        for (const QString& user : users)
        {
            if (test.driven.widget->inherits(qPrintable(user)) && test.OnViewCalculation())
                covered.append(user);
        }
    }
    for (const QString& user : users)
        QVERIFY2(covered.contains(user), qPrintable(user + QStringLiteral(" is no row of the pool diagrams")));
}

// The phase response works on the SUB array's alignment offset as it was
// when the calculation started: an offset typed meanwhile shows in the
// next calculation, not in this one.
void TestDiagrams::phaseResponseEditDuringCalculationTakesEffectNextTime()
{
    PoolDiagramCase test(QStringLiteral("phase response"));
    QVERIFY(test.ArraysSettled());
    auto* phase = qobject_cast<SubArrayPhaseResponseDiagramWidget*>(test.driven.widget.get());
    QVERIFY(phase);
    const double before = test.subArray->GetDeltaT();
    {
        const HeldThreadPool held;
        phase->UpdateData();
        test.subArray->SetDeltaT(before + 0.004);
        QVERIFY(test.subArray->GetDeltaT() != before);
    }
    QVERIFY(WaitForCalculationEnd(*phase));
    QVERIFY(!phase->ShowsCurrentState());
    const QList<MeasurementData> shown = phase->GetSubArrayData();
    QVERIFY(!shown.isEmpty());
    const double frequency = shown.first().point().x();
    const double amplitude = std::pow(10.0, test.fixture.View()->GetSignalLevel() / 20.0);
    const Complex expected = test.subArray->CalculateSpl(test.subArray->GetPhaseResponseTestPoint(), frequency,
        amplitude, /*complexResult=*/true, before, /*includeMuted=*/true, /*withObstacles=*/true,
        /*inArrayPlane=*/false);
    QCOMPARE(shown.first().value().real(), expected.real());
    QCOMPARE(shown.first().value().imag(), expected.imag());
}

// A point without pressure has the level minus infinity; it is drawn on
// the level axis' floor, and OpenGL never sees it.
void TestDiagrams::levelWithoutPressureLiesOnTheFloor()
{
    DiagramFixture fixture;
    LevelOverDistanceViewDiagramWidget diagram(&fixture.application, nullptr);
    diagram.SetRect(QRectF(-10, 74, 20, 66));
    diagram.SetGridX(5);
    diagram.SetGridY(6);
    diagram.setShowGrid(false);
    const double minusInfinity = -std::numeric_limits<double>::infinity();
    LevelOverDistanceViewDiagramWidget::Curves data;
    data.insert(0, {{Point(-10, 0, 110), Point(0, 0, minusInfinity), Point(10, 0, 110)}});
    LevelOverDistanceViewDiagramWidget::Colours colours;
    colours.insert(0, {QColor(0, 0, 255)});
    diagram.ShowCurves(data, colours);
    diagram.AbortCalculateData();
    // No source: a calculation would hand back empty curves, so the drawn
    // curves are the ones given here when nothing is due.
    diagram.SetLoudspeaker(QSharedPointer<Loudspeaker>());
    const QImage picture = diagram.RenderPixmap(200, 100).toImage();
    picture.save(PictureFolder() + QStringLiteral("/level-floor.png"));
    (void)picture;
    // The calculation this paint started replaced the test curves; draw
    // them again without a due calculation.
    diagram.ShowCurves(data, colours);
    const QImage again = diagram.RenderPixmap(200, 100).toImage();
    int lowest = -1;
    for (int y = again.height() - 1; y >= 0 && lowest < 0; --y)
    {
        if (Near(again.pixelColor(100, y), QColor(0, 0, 255), 60))
            lowest = y;
    }
    QVERIFY2(lowest >= again.height() - 4, qPrintable(QString::number(lowest)));
}

void TestDiagrams::printedLevelsAreComplete()
{
    DiagramFixture fixture;
    fixture.AddVenue();
    const QSharedPointer<MainArrayController> array = fixture.AddMainArray(6);
    LevelOverDistanceViewWidget host(&fixture.application, nullptr);
    host.resize(600, 250);
    host.SetMainArray(array);
    host.SetFrequency(0, 1000.0);
    host.SetFrequency(1, 250.0);
    host.setDiagramBackgroundColor(Qt::white);
    host.setDiagramFrameColor(Qt::black);
    host.setScaleColor(Qt::black);
    host.setPrintMode(true);
    host.Update();
    const QImage page = Print(host, QSize(1200, 500), 300);
    page.save(PictureFolder() + QStringLiteral("/level-print.png"));
    QCOMPARE(host.GetDiagram()->GetData().value(0).size(), 2);
    QCOMPARE(host.GetDiagram()->GetData().value(1).size(), 2);
    QVERIFY(CountColour(page, QColor(80, 160, 255).darker(150), 30) > 30);
}

// A point-source cabinet without balloon data: the note in the middle and
// no curves, although a calculation has run.
void TestDiagrams::cabinetWithoutBalloonDataShowsTheNote()
{
    DiagramFixture fixture;
    fixture.flatTop->source->hasBalloonData = false;
    fixture.AddPlane({Point(4, 10, 0), Point(40, 10, 0), Point(40, -10, 0), Point(4, -10, 0)}, 0.0, Qt::blue);
    QSharedPointer<Loudspeaker> cabinet = fixture.MakeCabinet(fixture.flatTop);
    cabinet->SetMountingPoint(Point(0, 0, 5));
    cabinet->CalculateMechanics(Trevalo::MountingFlown);
    QVERIFY(!cabinet->HasBalloonData());
    LevelOverDistanceViewWidget host(&fixture.application, nullptr);
    host.resize(600, 250);
    host.SetLoudspeaker(cabinet);
    host.SetFrequency(0, 1000.0);
    host.setPrintMode(true);
    host.setShowGrid(false);
    host.Update();
    const QImage picture = host.GetDiagram()->RenderPixmap(545, 225).toImage();
    picture.save(PictureFolder() + QStringLiteral("/level-no-balloon.png"));
    QCOMPARE(host.GetDiagram()->GetData().value(0).size(), 1);
    QCOMPARE(CountColour(picture, QColor(0, 0, 255), 40), 0);
    // Dark text in the middle band of the picture, nothing near the edges.
    const QRect middle(picture.width() / 4, picture.height() / 3, picture.width() / 2, picture.height() / 3);
    QVERIFY(CountColour(picture.copy(middle), QColor(0, 0, 0), 80) > 30);
    QCOMPARE(CountColour(picture.copy(0, 0, picture.width(), picture.height() / 4), QColor(0, 0, 0), 80), 0);
}

// The plan view draws the main axes and dispersion lines of all its
// arrays with a call for each look (colour, width, stipple) they have,
// however many arrays it shows: a call of its own for each line, each with
// its state changes, took most of the plan's picture on a project of 80
// arrays.
void TestDiagrams::planViewDrawsSourceLinesByLook_data()
{
    QTest::addColumn<int>("arrays");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("calls");
    // Dashed axes, the first cabinets' dashed and the last cabinets'
    // dotted dispersion lines; a selected array's three in its colours.
    QTest::newRow("one array: axis, dashed and dotted lines") << 1 << false << 3;
    QTest::newRow("eight arrays take the calls of one") << 8 << false << 3;
    QTest::newRow("a selected array adds its own looks") << 8 << true << 6;
}

void TestDiagrams::planViewDrawsSourceLinesByLook()
{
    QFETCH(int, arrays);
    QFETCH(bool, selected);
    QFETCH(int, calls);
    DiagramFixture fixture;
    fixture.AddVenue();
    QList<QSharedPointer<MainArrayController>> added;
    for (int i = 0; i < arrays; ++i)
    {
        added << fixture.AddMainArray(4);
        added.last()->SetHorizontalAngle(-35.0 + 10.0 * i);
        Settle(added.last());
    }
    fixture.project.GetSourceGroupsManager()->SetSelectedSources(selected
            ? QList<QSharedPointer<SourceGroup_Abstract>>{added.first()}
            : QList<QSharedPointer<SourceGroup_Abstract>>{});
    TopViewDiagramWidget plan(&fixture.application, SourcesTabMainArrays, nullptr);
    plan.SetDrawingOnly(true);
    plan.resize(480, 320);
    plan.CalculateLayout();
    // The first picture of a diagram without a context draws twice.
    (void)plan.RenderPixmap(480, 320);
    const int before = plan.SourceLineDrawCalls();
    const QImage picture = plan.RenderPixmap(480, 320).toImage();
    picture.save(PictureFolder() + QStringLiteral("/plan-lines-%1%2.png").arg(arrays).arg(selected ? "-selected" : ""));
    QCOMPARE(plan.SourceLineDrawCalls() - before, calls);
}

// The grid's labels go out through the one painter the grid opens for
// them, however many there are, not through a painter each that the text
// drawing opens: each painter opened on the widget sets up and restores
// the OpenGL state, which made a good part of the grid's time.
void TestDiagrams::planViewLabelsItsGridWithOnePainter()
{
    DiagramFixture fixture;
    fixture.AddVenue();
    fixture.AddMainArray(4);
    TopViewDiagramWidget plan(&fixture.application, SourcesTabMainArrays, nullptr);
    plan.SetDrawingOnly(true);
    plan.resize(480, 320);
    plan.CalculateLayout();
    const QList<TopViewDiagramWidget::GridLabel> labels =
        TopViewDiagramWidget::GridLabels(plan.GetLayoutRect(), plan.GetLayoutStep(), plan.GetLayoutStep(),
            fixture.View()->GetViewDirection(SourcesTabMainArrays), Units::Metric);
    QVERIFY(labels.size() > 2);
    // The first picture of a diagram without a context draws twice.
    (void)plan.RenderPixmap(480, 320);
    const int before = plan.TextPaintersOpened();
    const QImage picture = plan.RenderPixmap(480, 320).toImage();
    QCOMPARE(plan.TextPaintersOpened() - before, 0);
    // The labels are there: the day's black text.
    QVERIFY(CountColour(picture, QColor(0, 0, 0), 40) > 20);
}

void TestDiagrams::arrayViewLayout()
{
    DiagramFixture fixture;
    const QSharedPointer<MainArrayController> array = fixture.AddMainArray(0);
    fixture.Select(array);
    ArrayViewWidget host(&fixture.application, nullptr);
    host.resize(600, 400);
    host.Update();
    // No rigging elements: the margins alone, (-0.1, -0.1, 0.2, 0.7),
    // widened to 600 : 400.
    const QRectF rect = host.GetRect();
    QVERIFY2(std::abs(rect.y() + 0.1) < 1e-9 && std::abs(rect.height() - 0.7) < 1e-9, "height kept");
    QVERIFY(std::abs(rect.width() - 1.05) < 1e-9);
    QVERIFY(std::abs(rect.x() - (-0.1 - (1.05 - 0.2) / 2.0)) < 1e-9);
    // The aspect fit alone, on the upright example.
    const QRectF fitted = DiagramFrame::FitToAspect(QRectF(-0.1, 3.9, 2.2, 6.7), QSizeF(600, 400));
    QVERIFY(std::abs(fitted.x() + 4.025) < 1e-9);
    QVERIFY(std::abs(fitted.width() - 10.05) < 1e-9);
    QCOMPARE(UiUtilities::CalculateScale(fitted.width()), 2.0);
    QCOMPARE(UiUtilities::CalculateScale(fitted.height()), 1.0);
}

void TestDiagrams::arrayViewDrawsSelectionAndPrintWidths()
{
    DiagramFixture fixture;
    const QSharedPointer<MainArrayController> array = fixture.AddMainArray(6);
    fixture.Select(array);
    array->GetLoudspeakers(false, true).at(2)->SetSelected(ApplicationExtended_Interface::ViewSources, true);
    ArrayViewWidget host(&fixture.application, nullptr);
    host.resize(400, 500);
    host.Update();
    QVERIFY(host.GetRect().height() > 1.0);
    const QImage day = host.GetDiagram()->RenderPixmap(340, 475).toImage();
    day.save(PictureFolder() + QStringLiteral("/array-day.png"));
    QVERIFY(CountColour(day, QColor(231, 170, 38), 10) > 20);
    fixture.application.m_preferences.SetDayMode(false);
    const QImage night = host.GetDiagram()->RenderPixmap(340, 475).toImage();
    night.save(PictureFolder() + QStringLiteral("/array-night.png"));
    QVERIFY(CountColour(night, QColor(255, 255, 0), 10) > 20);
    QVERIFY(CountColour(night, QColor(231, 170, 38), 10) == 0);
    // The compressed-mode set-up does not show the selection.
    host.SetCompressedModeSetup(true);
    host.Update();
    const QImage compressed = host.GetDiagram()->RenderPixmap(340, 475).toImage();
    QCOMPARE(CountColour(compressed, QColor(255, 255, 0), 10), 0);
}

// A horizontally mounted array is laid out with the drawing's own turn, so
// everything drawn lies inside the data rectangle.
void TestDiagrams::horizontalArrayLayoutHoldsTheDrawing()
{
    DiagramFixture fixture;
    fixture.mechanicsSeries->stackedSplays = {12.0};
    const QSharedPointer<MainArrayController> array = fixture.AddMainArray(0);
    // A new mounting starts without cabinets.
    array->SetMounting(Trevalo::MountingStackedHorizontal);
    array->SetLoudspeakerCount(4);
    array->SetHorizontalAngle(30.0);
    array->SetStackedRiggingHardwareSplay(12.0);
    fixture.Select(array);
    QVERIFY(array->IsMountedHorizontally());
    QVERIFY(std::abs(array->GetStackedRiggingHardwareSplay()) > 1.0);
    ArrayViewWidget host(&fixture.application, nullptr);
    host.resize(500, 500);
    host.Update();
    // Where the drawing puts each outline point: Ry(a) Rz(-h) (p - o).
    QRectF drawn;
    bool first = true;
    for (const QSharedPointer<QObject>& object : array->GetRiggingObjects(MainArray_Interface::RiggingListCurrent))
    {
        auto* element = qobject_cast<RiggingObject_Interface*>(object.data());
        if (!element)
            continue;
        for (const Point& point : element->GetTopView())
        {
            Point u = point - array->GetOrigin();
            u.RotateZ(-array->GetHorizontalAngle());
            u.RotateY(array->GetStackedRiggingHardwareSplay());
            drawn = first ? QRectF(u.x(), u.y(), 0, 0) : RectGeometry::BoundingRect(drawn, QPointF(u.x(), u.y()));
            first = false;
        }
    }
    QVERIFY2(
        !first, qPrintable(QString::number(array->GetRiggingObjects(MainArray_Interface::RiggingListCurrent).size())));
    const QRectF expected = DiagramFrame::FitToAspect(drawn.adjusted(-0.2, -0.2, 0.2, 0.2), QSizeF(500, 500));
    const QRectF rect = host.GetRect();
    QVERIFY2(std::abs(rect.x() - expected.x()) < 1e-9 && std::abs(rect.y() - expected.y()) < 1e-9
            && std::abs(rect.width() - expected.width()) < 1e-9 && std::abs(rect.height() - expected.height()) < 1e-9,
        qPrintable(
            QStringLiteral("(%1, %2, %3, %4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())));
}

// At 600 dpi the pen is 4 pixels: pick-point strokes and the centre of
// gravity's line are 8 pixels wide.
void TestDiagrams::arrayViewPrintWidths()
{
    DiagramFixture fixture;
    const QSharedPointer<MainArrayController> array = fixture.AddMainArray(6);
    fixture.Select(array);
    ArrayViewWidget host(&fixture.application, nullptr);
    host.resize(300, 400);
    host.SetDiagramBackgroundColor(Qt::white);
    host.SetShowGrid(false);
    host.Update();
    const QImage page = Print(host, QSize(1200, 1600), 600);
    page.save(PictureFolder() + QStringLiteral("/array-600dpi.png"));
    auto widestRun = [&page](const QColor& colour) {
        int widest = 0;
        for (int y = 0; y < page.height(); y += 7)
        {
            int run = 0;
            for (int x = 0; x < page.width(); ++x)
            {
                run = Near(page.pixelColor(x, y), colour, 40) ? run + 1 : 0;
                widest = std::max(widest, run);
            }
        }
        return widest;
    };
    const int stroke = widestRun(QColor(255, 0, 0));
    const int plumb = widestRun(QColor(52, 151, 209));
    QVERIFY2(stroke >= 7 && stroke <= 9, qPrintable(QString::number(stroke)));
    QVERIFY2(plumb >= 7 && plumb <= 9, qPrintable(QString::number(plumb)));
}

// Started with "-traceLoadLimits" the view adds the splay-link points of
// every element as red dots.
void TestDiagrams::arrayViewTracesSplayLinks()
{
    DiagramFixture fixture;
    const QSharedPointer<MainArrayController> array = fixture.AddMainArray(6);
    fixture.Select(array);
    ArrayViewWidget host(&fixture.application, nullptr);
    host.resize(300, 400);
    host.SetShowGrid(false);
    host.Update();
    const int plain = CountColour(host.GetDiagram()->RenderPixmap(240, 375).toImage(), QColor(255, 0, 0), 30);
    fixture.application.GetCommandLineManager()->SetTraceLoadLimits(true);
    const int traced = CountColour(host.GetDiagram()->RenderPixmap(240, 375).toImage(), QColor(255, 0, 0), 30);
    QVERIFY2(traced >= plain + 6, qPrintable(QStringLiteral("%1 -> %2").arg(plain).arg(traced)));
}

void TestDiagrams::flyingHardwareLayoutWithoutElement()
{
    DiagramFixture fixture;
    const QSharedPointer<MainArrayController> array = fixture.AddMainArray(0);
    fixture.Select(array);
    FlyingHardwareDetailsWidget host(&fixture.application, nullptr);
    host.resize(400, 400);
    host.Update();
    const QRectF rect = host.GetRect();
    // (-0.1, -0.1, 0.2, 0.7) with the first rigging element, if any, or
    // the margins alone, made square.
    QVERIFY(rect.width() > 0.0);
    QVERIFY(std::abs(rect.width() - rect.height()) < 1e-9);
}

void TestDiagrams::polarRadius_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("radius");
    QTest::newRow("0 dB on the outer ring") << 0.0 << 40.0;
    QTest::newRow("-6 dB one ring in") << -6.0 << 32.0;
    QTest::newRow("-30 dB at the centre") << -30.0 << 0.0;
    QTest::newRow("below -30 dB at the centre") << -45.0 << 0.0;
    QTest::newRow("no pressure at the centre") << -std::numeric_limits<double>::infinity() << 0.0;
    QTest::newRow("not a number at the centre") << std::numeric_limits<double>::quiet_NaN() << 0.0;
}

void TestDiagrams::polarRadius()
{
    QFETCH(double, level);
    QFETCH(double, radius);
    QCOMPARE(DiagramFrame::PolarRadius(level), radius);
    // A uniform curve is 0 dB everywhere: a circle of radius 40.
    QList<double> uniform{93.0, 93.0, 93.0};
    DiagramFrame::NormalizeCurve(uniform);
    QCOMPARE(uniform, (QList<double>{0.0, 0.0, 0.0}));
}

// Two coherent SUB positions half a wavelength apart across the axis: the
// broadside pattern, loud ahead and behind, cancelling along the line of
// the two; the curve is the SUB array's own sum at the circle's points.
void TestDiagrams::subArrayPolarMatchesTwoSources()
{
    DiagramFixture fixture;
    const double speedOfSound = fixture.project.GetProjectServiceProvider()->GetProjectSettings()->GetSpeedOfSound();
    const double frequency = 63.0;
    const double spacing = speedOfSound / frequency / 2.0;
    const QSharedPointer<SubArray> subArray = fixture.AddSubArray(spacing);
    SubArrayPolarDiagramWidget diagram(&fixture.application, nullptr);
    diagram.SetSubArray(subArray);
    diagram.SetPrintMode(true);
    QSignalSpy results(&diagram, &SubArrayPolarDiagramWidget::NewData);
    const QImage picture = diagram.RenderPixmap(400, 400).toImage();
    picture.save(PictureFolder() + QStringLiteral("/subpolar-print.png"));
    QVERIFY(results.count() >= 1);
    const QList<QList<double>> curves = diagram.GetPolarData();
    QCOMPARE(curves.size(), 8);
    const QList<double> curve = curves.at(3);
    QCOMPARE(curve.size(), 72);
    // The circle: 25 m (the array is narrower than 5 m) about the centre.
    QList<double> direct;
    for (int j = 0; j < 72; ++j)
    {
        Point point(25.0, 0.0, 0.0);
        point.RotateZ(5.0 * j);
        direct.append(Level(subArray->CalculateSpl(
            point, frequency, std::pow(10.0, fixture.View()->GetSignalLevel() / 20.0), true, 0.0, true, false, true)));
    }
    DiagramFrame::NormalizeCurve(direct);
    for (int j = 0; j < 72; ++j)
        QVERIFY2(std::abs(curve.at(j) - direct.at(j)) < 1e-9, qPrintable(QString::number(j)));
    QVERIFY2(std::abs(curve.at(0)) < 0.5, qPrintable(QString::number(curve.at(0))));
    QVERIFY2(std::abs(curve.at(36)) < 0.5, qPrintable(QString::number(curve.at(36))));
    QVERIFY2(curve.at(18) < -15.0, qPrintable(QString::number(curve.at(18))));
    QVERIFY2(curve.at(54) < -15.0, qPrintable(QString::number(curve.at(54))));
    // Far-field broadside pattern |cos(pi d sin(theta) / lambda)| at 30
    // degrees, within the near-field error of a 25 m circle.
    const double expected = 20.0 * std::log10(std::abs(std::cos(Pi * 0.5 * std::sin(Pi / 6.0))));
    QVERIFY2(std::abs(curve.at(6) - expected) < 1.0, qPrintable(QString::number(curve.at(6))));
}

void TestDiagrams::subArrayPolarCircle_data()
{
    QTest::addColumn<double>("spacing");
    QTest::addColumn<double>("radius");
    QTest::newRow("narrower than 5 m: 25 m") << 2.0 << 25.0;
    QTest::newRow("spread 12 m along y: 60 m") << 12.0 << 60.0;
}

// The circle of the SUB polar pattern: five times the array's width along
// y, at least 25 m, about the base cabinets' mean position.
void TestDiagrams::subArrayPolarCircle()
{
    QFETCH(double, spacing);
    QFETCH(double, radius);
    DiagramFixture fixture;
    const QSharedPointer<SubArray> subArray = fixture.AddSubArray(spacing);
    const QList<QSharedPointer<Loudspeaker>> positions = subArray->GetLowermostLoudspeakers();
    positions.at(0)->SetMountingPoint(Point(3.0, 4.0 - spacing / 2.0, 0.0));
    positions.at(1)->SetMountingPoint(Point(3.0, 4.0 + spacing / 2.0, 0.0));
    SubArrayPolarDiagramWidget diagram(&fixture.application, nullptr);
    diagram.SetSubArray(subArray);
    diagram.SetPrintMode(true);
    (void)diagram.RenderPixmap(200, 200);
    const QList<double> curve = diagram.GetPolarData().value(0);
    QCOMPARE(curve.size(), 72);
    QList<double> direct;
    const double amplitude = std::pow(10.0, fixture.View()->GetSignalLevel() / 20.0);
    for (int j = 0; j < 72; ++j)
    {
        Point point(radius, 0.0, 0.0);
        point.RotateZ(5.0 * j);
        point = point + Point(3.0, 4.0, subArray->GetOrigin().z());
        direct.append(Level(subArray->CalculateSpl(point, 32.0, amplitude, true, 0.0, true, false, true)));
    }
    DiagramFrame::NormalizeCurve(direct);
    for (int j = 0; j < 72; ++j)
        QVERIFY2(std::abs(curve.at(j) - direct.at(j)) < 1e-9, qPrintable(QString::number(j)));
}

void TestDiagrams::subArrayOctaveBandsAreMeans()
{
    DiagramFixture fixture;
    const QSharedPointer<SubArray> subArray = fixture.AddSubArray(3.0);
    SubArrayPolarDiagramWidget diagram(&fixture.application, nullptr);
    diagram.SetSubArray(subArray);
    diagram.SetPrintMode(true);
    (void)diagram.RenderPixmap(200, 200);
    const QList<QList<double>> curves = diagram.GetPolarData();
    QCOMPARE(curves.size(), 8);
    for (const auto& band : {qMakePair(6, 0), qMakePair(7, 3)})
    {
        QList<double> mean;
        for (int j = 0; j < 72; ++j)
            mean.append(
                (curves.at(band.second).at(j) + curves.at(band.second + 1).at(j) + curves.at(band.second + 2).at(j))
                / 3.0);
        DiagramFrame::NormalizeCurve(mean);
        for (int j = 0; j < 72; ++j)
            QVERIFY(std::abs(curves.at(band.first).at(j) - mean.at(j)) < 1e-9);
    }
    QCOMPARE(SubArrayPolarDiagramWidget::GetFrequencyTable(),
        (QList<double>{32.0, 40.0, 50.0, 63.0, 80.0, 100.0, -1.0, -4.0}));
}

void TestDiagrams::clusterPolarOfNoArrayDrawsGridOnly()
{
    DiagramFixture fixture;
    ClusterPolarDiagramWidget diagram(&fixture.application, nullptr);
    QCOMPARE(
        ClusterPolarDiagramWidget::GetPolarPlotLineColors(), (QList<QColor>{QColor(255, 255, 0), QColor(0, 190, 0)}));
    QSignalSpy results(&diagram, &ClusterPolarDiagramWidget::NewData);
    const QImage picture = diagram.RenderPixmap(300, 300).toImage();
    QVERIFY(WaitForCalculationEnd(diagram));
    QCOMPARE(results.count(), 1);
    QCoreApplication::processEvents();
    QVERIFY(diagram.GetPolarData().isEmpty());
    QVERIFY(CountColour(picture, QColor(149, 149, 149), 10) > 100);
    QCOMPARE(CountColour(picture, QColor(255, 255, 0), 10), 0);
}

// The calculation works on the SUB array's circle as it was when it
// started: positions moved meanwhile (the array five times wider) show in
// the next calculation, not in this one.
void TestDiagrams::subArrayPolarEditDuringCalculationTakesEffectNextTime()
{
    DiagramFixture fixture;
    const QSharedPointer<SubArray> subArray = fixture.AddSubArray(2.0);
    SubArrayPolarDiagramWidget diagram(&fixture.application, nullptr);
    diagram.SetSubArray(subArray);
    QSignalSpy results(&diagram, &SubArrayPolarDiagramWidget::NewData);
    {
        HeldThreadPool pool;
        (void)diagram.RenderPixmap(200, 200);
        QVERIFY(diagram.IsCalculating());
        const QList<QSharedPointer<Loudspeaker>> positions = subArray->GetLowermostLoudspeakers();
        positions.at(0)->SetMountingPoint(Point(0.0, -6.0, 0.0));
        positions.at(1)->SetMountingPoint(Point(0.0, 6.0, 0.0));
        pool.Release();
        QVERIFY(WaitForCalculationEnd(diagram));
        QCOMPARE(results.count(), 1);
    }
    QCoreApplication::processEvents();
    const QList<double> curve = diagram.GetPolarData().value(0);
    QCOMPARE(curve.size(), 72);
    // The circle of the array 2 m wide: 25 m about the origin; the sources
    // are the ones the array has now.
    const double amplitude = std::pow(10.0, fixture.View()->GetSignalLevel() / 20.0);
    QList<double> direct;
    for (int j = 0; j < 72; ++j)
    {
        Point point(25.0, 0.0, 0.0);
        point.RotateZ(5.0 * j);
        point = point + Point(0.0, 0.0, subArray->GetOrigin().z());
        direct.append(Level(subArray->CalculateSpl(point, 32.0, amplitude, true, 0.0, true, false, true)));
    }
    DiagramFrame::NormalizeCurve(direct);
    for (int j = 0; j < 72; ++j)
        QVERIFY2(std::abs(curve.at(j) - direct.at(j)) < 1e-9,
            qPrintable(QStringLiteral("%1: %2 against %3").arg(j).arg(curve.at(j)).arg(direct.at(j))));
}

// The calculation works on the main array's frame as it was when it
// started: the array turned meanwhile shows in the next calculation.
void TestDiagrams::clusterPolarEditDuringCalculationTakesEffectNextTime()
{
    DiagramFixture fixture;
    const QSharedPointer<MainArrayController> array = fixture.AddMainArray(4);
    fixture.View()->SetMappingFrequencyArcArraysHigh(2000.0);
    fixture.View()->SetMappingFrequencyArcArraysLow(500.0);
    const double tilt = array->GetRiggingHardwareVerticalAngle();
    const double turnedFrom = array->GetHorizontalAngle();
    ClusterPolarDiagramWidget diagram(&fixture.application, nullptr);
    diagram.SetMainArray(array);
    QSignalSpy results(&diagram, &ClusterPolarDiagramWidget::NewData);
    {
        HeldThreadPool pool;
        (void)diagram.RenderPixmap(200, 200);
        QVERIFY(diagram.IsCalculating());
        array->SetHorizontalAngle(turnedFrom + 40.0);
        pool.Release();
        QVERIFY(WaitForCalculationEnd(diagram));
        QCOMPARE(results.count(), 1);
    }
    QCoreApplication::processEvents();
    QVERIFY(std::abs(array->GetHorizontalAngle() - turnedFrom - 40.0) < 1e-9);
    const QList<double> curve = diagram.GetPolarData().value(0);
    QCOMPARE(curve.size(), 360);
    // The 25 m circle in the rigging's plane at the angle before the turn,
    // about the array's origin; the sources are the ones it has now.
    SourceGroupAcoustics::SplCalculationParameters parameters;
    parameters.amplitude = std::pow(10.0, fixture.View()->GetSignalLevel() / 20.0);
    parameters.ignoreMute = true;
    parameters.useDspSettings = true;
    parameters.considerObstacles = false;
    QList<double> direct;
    for (int a = 0; a < 360; ++a)
    {
        Point point(25.0, 0.0, 0.0);
        point.RotateZ(a);
        point.RotateY(tilt);
        point.RotateZ(turnedFrom);
        parameters.point = point + array->GetOrigin();
        double sum = 0.0;
        for (int k = -12; k <= 12; ++k)
        {
            parameters.frequency = 2000.0 + k * 2000.0 / 48.0;
            sum += array->CalculateSpl(parameters, true, 0.0).abs();
        }
        direct.append(20.0 * std::log10(sum / 25.0));
    }
    DiagramFrame::NormalizeCurve(direct);
    for (int a = 0; a < 360; ++a)
        QVERIFY2(std::abs(curve.at(a) - direct.at(a)) < 1e-9,
            qPrintable(QStringLiteral("%1: %2 against %3").arg(a).arg(curve.at(a)).arg(direct.at(a))));
}

void TestDiagrams::requiredSpaceWithoutArray()
{
    DiagramFixture fixture;
    QSharedPointer<SubArray> subArray = fixture.AddSubArray(2.0);
    RequiredSpaceWidget host(&fixture.application, nullptr);
    host.resize(600, 400);
    host.SelectSource(subArray);
    // A SUB array shows the empty plan: (-1.1, -1.1, 2.2, 2.2) widened.
    const QRectF rect = host.GetRect();
    QVERIFY(std::abs(rect.y() + 1.1) < 1e-9 && std::abs(rect.height() - 2.2) < 1e-9);
    QVERIFY(std::abs(rect.width() - 3.3) < 1e-9);
    QVERIFY(std::abs(rect.center().x()) < 1e-9);
}

void TestDiagrams::subMapPointCount_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("high");
    QTest::addColumn<int>("count");
    QTest::newRow("200 pixels at low resolution are raised to 60") << 200 << false << 60;
    QTest::newRow("1000 pixels at low resolution") << 1000 << false << 200;
    QTest::newRow("1000 pixels at high resolution") << 1000 << true << 600;
    QTest::newRow("600 pixels at high resolution") << 600 << true << 360;
}

void TestDiagrams::subMapPointCount()
{
    QFETCH(int, width);
    QFETCH(bool, high);
    QFETCH(int, count);
    QCOMPARE(SubArrayTopViewDiagramWidget::PointCount(width, high), count);
}

void TestDiagrams::subMapColours_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<QColor>("colour");
    // T = 120 dB, d = 3 dB.
    QTest::newRow("just above the top") << 120.01 << QColor(255, 0, 0);
    QTest::newRow("the top itself") << 120.0 << QColor(255, 102, 0);
    QTest::newRow("one step down") << 117.0 << QColor(255, 204, 0);
    QTest::newRow("two steps down") << 114.0 << QColor(255, 255, 0);
    QTest::newRow("110 dB") << 110.0 << QColor(0, 255, 0);
    QTest::newRow("four steps down") << 108.0 << QColor(51, 153, 102);
    QTest::newRow("five steps down") << 105.0 << QColor(0, 204, 255);
    QTest::newRow("six steps down") << 102.0 << QColor(0, 0, 255);
    QTest::newRow("seven steps down") << 99.0 << QColor(128, 0, 128);
    QTest::newRow("far below") << 20.0 << QColor(128, 0, 128);
    QTest::newRow("no pressure") << -std::numeric_limits<double>::infinity() << QColor(128, 0, 128);
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QColor(128, 0, 128);
}

void TestDiagrams::subMapColours()
{
    QFETCH(double, level);
    QFETCH(QColor, colour);
    QCOMPARE(SubArrayTopViewDiagramWidget::ColorOf(level, 120.0, 3), colour);
}

void TestDiagrams::subMapCellSplit_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("d");
    QTest::addColumn<bool>("alongAC");
    QTest::newRow("b and d differ more: along A-C") << 90.0 << 80.0 << 91.0 << 100.0 << true;
    QTest::newRow("b and d alike: along B-D") << 90.0 << 100.0 << 91.0 << 100.0 << false;
    QTest::newRow("equal differences: along B-D") << 90.0 << 95.0 << 100.0 << 105.0 << false;
}

void TestDiagrams::subMapCellSplit()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(double, d);
    QFETCH(bool, alongAC);
    QCOMPARE(SubArrayTopViewDiagramWidget::SplitsAlongFirstDiagonal(a, b, c, d), alongAC);
}

// The map of one SUB position: (n + 1)^2 points in rows along y, each the
// array's own sum; along the axis the level falls as the distance.
void TestDiagrams::subMapGridAndLevels()
{
    DiagramFixture fixture;
    const QSharedPointer<SubArray> subArray = fixture.AddSubArray(0.0);
    subArray->SetLoudspeakerCount(1);
    SubArrayTopViewDiagramWidget diagram(&fixture.application, SourcesTabSubArray, nullptr);
    diagram.SetSubArray(subArray);
    diagram.CalculateCalculationPointsPerDiagramWidth(200);
    QCOMPARE(diagram.GetCalculationPointsPerDiagramWidth(), 60);
    diagram.SetMappingRect(QRectF(-30, -30, 60, 60));
    diagram.SetPrintMode(true, nullptr);
    QSignalSpy highest(&diagram, &SubArrayTopViewDiagramWidget::HighestSplChanged);
    diagram.UpdateData();
    const QList<MeasurementData> map = diagram.GetSplData();
    QCOMPARE(map.size(), 61 * 61);
    QVERIFY(map.at(61).point() == Point(-30, -29, 0));
    QVERIFY(map.at(5).point() == Point(-25, -30, 0));
    QCOMPARE(highest.count(), 1);
    const double amplitude = std::pow(10.0, fixture.View()->GetSignalLevel() / 20.0);
    const double frequency = fixture.View()->GetMappingFrequencySubArray();
    for (int index : {0, 61, 1900, 3720})
    {
        const Point point = map.at(index).point();
        const double expected =
            Level(subArray->CalculateSpl(point, frequency, amplitude, true, 0.0, true, false, true));
        QVERIFY(std::abs(map.at(index).value().real() - expected) < 1e-9);
    }
    // Row 30 is y = 0; columns 40 and 50 are x = 10 m and 20 m in front.
    const double at10 = map.at(30 * 61 + 40).value().real();
    const double at20 = map.at(30 * 61 + 50).value().real();
    QVERIFY2(std::abs(at10 - at20 - 20.0 * std::log10(2.0)) < 0.3, qPrintable(QString::number(at10 - at20)));
}

void TestDiagrams::subMapAbortReportsNothing()
{
    DiagramFixture fixture;
    const QSharedPointer<SubArray> subArray = fixture.AddSubArray(2.0);
    SubArrayTopViewDiagramWidget diagram(&fixture.application, SourcesTabSubArray, nullptr);
    diagram.SetSubArray(subArray);
    diagram.CalculateCalculationPointsPerDiagramWidth(5000);
    diagram.SetMappingRect(QRectF(-30, -30, 60, 60));
    QSignalSpy maps(&diagram, &SubArrayTopViewDiagramWidget::NewData);
    QSignalSpy highest(&diagram, &SubArrayTopViewDiagramWidget::HighestSplChanged);
    diagram.UpdateData();
    QVERIFY(diagram.IsCalculating());
    diagram.AbortCalculateData();
    QVERIFY(!diagram.IsCalculating());
    QCoreApplication::processEvents();
    QCOMPARE(maps.count(), 0);
    QCOMPARE(highest.count(), 0);
    QVERIFY(diagram.GetSplData().isEmpty());
}

void TestDiagrams::controlImages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("allowedShare");
    // The array view has no text; the others' labels may differ by font.
    QTest::newRow("array view") << "array_view" << 0.005;
    QTest::newRow("SUB polar pattern") << "sub_polar" << 0.06;
    QTest::newRow("SUB map") << "sub_map" << 0.03;
}

void TestDiagrams::controlImages()
{
    QFETCH(QString, name);
    QFETCH(double, allowedShare);
    DiagramFixture fixture;
    QImage rendered;
    if (name == QLatin1String("array_view"))
    {
        const QSharedPointer<MainArrayController> array = fixture.AddMainArray(8);
        fixture.Select(array);
        ArrayViewWidget host(&fixture.application, nullptr);
        host.resize(300, 400);
        host.Update();
        rendered = host.GetDiagram()->RenderPixmap(240, 375).toImage();
    }
    else if (name == QLatin1String("sub_polar"))
    {
        const QSharedPointer<SubArray> subArray = fixture.AddSubArray(2.7);
        SubArrayPolarDiagramWidget diagram(&fixture.application, nullptr);
        diagram.SetSubArray(subArray);
        // The screen's label size; the curves computed on the pool first.
        (void)diagram.RenderPixmap(300, 300);
        QVERIFY(WaitForDiagramResult(diagram, [&] { return diagram.GetPolarData().size() == 8; }));
        rendered = diagram.RenderPixmap(300, 300).toImage();
    }
    else
    {
        fixture.AddVenue();
        const QSharedPointer<SubArray> subArray = fixture.AddSubArray(3.0);
        fixture.View()->SetTopColorSpl(SourcesTabSubArray, 110.0);
        SubArrayTopViewDiagramWidget diagram(&fixture.application, SourcesTabSubArray, nullptr);
        diagram.SetSubArray(subArray);
        diagram.SetAutoSize(true);
        diagram.resize(400, 300);
        diagram.CalculateLayout();
        diagram.SetPrintMode(true, nullptr);
        rendered = diagram.RenderPixmap(400, 300).toImage();
    }
    const QString mismatch = CheckDiagram(rendered, name, allowedShare);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// Every diagram by day and by night (and the array view in print mode)
// against its control image: the curves, maps, scales and colours of each
// look, drawn in one font at a fixed size.
void TestDiagrams::gallery_data()
{
    QTest::addColumn<bool>("day");
    QTest::newRow("day") << true;
    QTest::newRow("night") << false;
}

void TestDiagrams::gallery()
{
    QFETCH(bool, day);
    const ControlImageFont font;
    DiagramFixture fixture;
    fixture.AddVenue();
    const QSharedPointer<MainArrayController> array = fixture.AddMainArray(8);
    const QSharedPointer<SubArray> subArray = fixture.AddSubArray(3.0);
    fixture.Select(array);
    fixture.application.m_preferences.SetDayMode(day);
    const QString mode = day ? QStringLiteral("day") : QStringLiteral("night");
    // Labels may differ by a glyph; a missing curve, map or scale is far more.
    constexpr double allowedShare = 0.002;
    QStringList mismatches;
    const auto check = [&](const QImage& image, const QString& diagram) {
        const QString mismatch = CheckDiagram(image, QStringLiteral("gallery-%1-%2").arg(diagram, mode), allowedShare);
        if (!mismatch.isEmpty())
            mismatches.append(mismatch);
    };

    AimingViewWidget aiming(&fixture.application, nullptr);
    aiming.resize(600, 280);
    aiming.SetMainArray(array);
    aiming.show();
    QVERIFY(QTest::qWaitForWindowExposed(&aiming));
    check(Grab(aiming), QStringLiteral("aiming"));

    LevelOverDistanceViewWidget level(&fixture.application, nullptr);
    level.resize(600, 220);
    level.SetMainArray(array);
    level.SetFrequency(0, 1000.0);
    level.SetFrequency(1, 250.0);
    level.OnBuddyRectChanged(aiming.GetRect());
    level.show();
    QVERIFY(QTest::qWaitForWindowExposed(&level));
    QVERIFY(WaitForDiagramResult(*level.GetDiagram(), [&] { return !level.GetDiagram()->GetData().isEmpty(); }));
    check(Grab(level), QStringLiteral("level"));

    ArrayViewWidget arrayView(&fixture.application, nullptr);
    arrayView.resize(360, 480);
    arrayView.Update();
    arrayView.show();
    QVERIFY(QTest::qWaitForWindowExposed(&arrayView));
    check(Grab(arrayView), QStringLiteral("array"));

    FlyingHardwareDetailsWidget flying(&fixture.application, nullptr);
    flying.resize(360, 300);
    flying.Update();
    flying.show();
    QVERIFY(QTest::qWaitForWindowExposed(&flying));
    check(Grab(flying), QStringLiteral("flying"));

    RequiredSpaceWidget space(&fixture.application, nullptr);
    space.resize(400, 300);
    space.SetMainArray(array);
    space.show();
    QVERIFY(QTest::qWaitForWindowExposed(&space));
    check(Grab(space), QStringLiteral("space"));

    ClusterPolarDiagramWidget cluster(&fixture.application, nullptr);
    cluster.SetMainArray(array);
    cluster.resize(300, 300);
    cluster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cluster));
    QVERIFY(WaitForDiagramResult(cluster, [&] { return cluster.GetPolarData().size() == 2; }));
    check(cluster.RenderPixmap(300, 300).toImage(), QStringLiteral("cluster"));

    SubArrayPolarDiagramWidget subPolar(&fixture.application, nullptr);
    subPolar.SetSubArray(subArray);
    subPolar.resize(300, 300);
    subPolar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&subPolar));
    QVERIFY(WaitForDiagramResult(subPolar, [&] { return subPolar.GetPolarData().size() == 8; }));
    check(subPolar.RenderPixmap(300, 300).toImage(), QStringLiteral("subpolar"));

    SubArrayTopViewDiagramWidget top(&fixture.application, SourcesTabSubArray, nullptr);
    top.SetSubArray(subArray);
    top.SetMainArrayForDispersion(array);
    top.SetAutoSize(true);
    top.resize(500, 350);
    top.CalculateLayout();
    fixture.View()->SetTopColorSpl(SourcesTabSubArray, 110.0);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    QVERIFY(WaitForDiagramResult(top, [&] { return !top.GetSplData().isEmpty(); }));
    check(top.RenderPixmap(500, 350).toImage(), QStringLiteral("subtop"));

    if (day)
    {
        ArrayViewWidget printed(&fixture.application, nullptr);
        printed.resize(360, 480);
        printed.SetDiagramBackgroundColor(Qt::white);
        printed.SetDiagramFrameColor(Qt::black);
        printed.SetScaleColor(Qt::black);
        printed.SetShowGrid(false);
        printed.Update();
        check(Print(printed, QSize(1080, 1440), 300), QStringLiteral("array-print"));
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestDiagrams)
#include "tst_diagrams.moc"
