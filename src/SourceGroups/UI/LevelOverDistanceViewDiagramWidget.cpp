/*
 * Computes and draws level curves along the audience stretches of a main array or a single
 * cabinet. Setters and source signals do no calculation; they only report a change to
 * m_calculation, and paintGL starts the work that is due. TakeCalculation then collects a Task
 * from the current members, CalculateData turns it into curves without touching the widget, and
 * ShowCurves stores the result and requests the next paint. Curves and colours are matched by
 * position, one per stretch, all the way from TakeTask to DrawDataset.
 */
#include "SourceGroups/UI/LevelOverDistanceViewDiagramWidget.h"

#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Controller/AimingSection.h"
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupAcoustics.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/Plane.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

namespace
{
// Twenty micropascals, the usual reference for sound pressure level in air. A pressure of 1 Pa
// gives 20 * log10(50000), about 94 dB.
constexpr double referencePressure = 0.00002;
constexpr int bandsPerOctave = 24;
// Half an octave of the 24-band vector each side, every second entry.
constexpr int averagingHalfWidth = 12;
// Twelve entries to each side in steps of two make at most 13 values per average.
constexpr int averagingStep = 2;

// A pressure of zero gives minus infinity, which is kept in the curves and only replaced when
// DrawDataset draws them.
double Level(double pressure)
{
    return 20.0 * std::log10(pressure / referencePressure);
}
} // namespace

LevelOverDistanceViewDiagramWidget::LevelOverDistanceViewDiagramWidget(
    ApplicationExtended_Interface* application, QWidget* parent)
    : DiagramWidget(application, parent, /*depthTest=*/false), m_calculation(new ViewCalculation(application, this))
{
    // The first function collects the work, the second receives its result. Both use the widget's
    // members, whereas the work itself gets a Task of its own.
    m_calculation->SetCalculation<Result>(
        [this] { return TakeCalculation(); }, [this](Result result) { ShowCurves(result.data, result.colours); });
    // The vertical axis is the level, so the grid lines are 6 dB apart.
    m_gridY = 6.0;
    SetDiagramColors(IsDayMode());
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (ViewManager* viewManager = project ? project->GetViewManager() : nullptr)
    {
        // TakeTask reads the signal level and the broadband weighting from the view manager, so a
        // change of either makes the present curves outdated.
        connect(viewManager, &ViewManager::SignalLevelChanged, this,
            &LevelOverDistanceViewDiagramWidget::OnInvalidationNeeded);
        connect(viewManager, &ViewManager::MappingFrequencyMainArraysLowChanged, this,
            &LevelOverDistanceViewDiagramWidget::OnInvalidationNeeded);
        connect(viewManager, &ViewManager::MappingFrequencyMainArraysHighChanged, this,
            &LevelOverDistanceViewDiagramWidget::OnInvalidationNeeded);
        connect(viewManager, &ViewManager::MappingFrequencyPointSourcesChanged, this,
            &LevelOverDistanceViewDiagramWidget::OnInvalidationNeeded);
        connect(viewManager, &ViewManager::BroadBandSignalWeightingChanged, this,
            &LevelOverDistanceViewDiagramWidget::OnInvalidationNeeded);
    }
    ToolkitSettings::HearLook(this, &LevelOverDistanceViewDiagramWidget::OnDayModeChanged);
}

LevelOverDistanceViewDiagramWidget::~LevelOverDistanceViewDiagramWidget()
{
    // The work polls m_calculation through a raw pointer, so it is told to stop before the widget
    // is torn down.
    AbortCalculateData();
}

void LevelOverDistanceViewDiagramWidget::setPenWidth(int width)
{
    SetPenWidth(width);
}

QColor LevelOverDistanceViewDiagramWidget::backgroundColor() const
{
    return BackgroundColor();
}

void LevelOverDistanceViewDiagramWidget::setBackgroundColor(const QColor& color)
{
    SetBackgroundColor(color);
}

bool LevelOverDistanceViewDiagramWidget::printMode() const
{
    return m_calculation->GetPrintMode();
}

void LevelOverDistanceViewDiagramWidget::setPrintMode(bool printMode)
{
    // TakeTask also reads this mode to choose between a plane's print and screen colour, so the
    // curves take on the other colours with the next calculation, not at once.
    m_calculation->SetPrintMode(printMode);
}

bool LevelOverDistanceViewDiagramWidget::showGrid() const
{
    return ShowGrid();
}

void LevelOverDistanceViewDiagramWidget::setShowGrid(bool show)
{
    SetShowGrid(show);
}

void LevelOverDistanceViewDiagramWidget::SetDiagramColors(bool dayMode)
{
    m_backgroundColor = dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27);
    update();
}

void LevelOverDistanceViewDiagramWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
}

// Connects or disconnects everything about a source that can alter its curves. Null is accepted,
// so the setters can pass an empty source. An object that is neither a main array nor a cabinet
// gets no connections.
void LevelOverDistanceViewDiagramWidget::ConnectSource(QObject* source, bool connectIt)
{
    if (!source)
        return;
    if (!connectIt)
    {
        // The wildcards drop every connection from this source to this widget, so signals added
        // below need no counterpart here. A connection made elsewhere between the same two objects
        // would be lost as well.
        disconnect(source, nullptr, this, nullptr);
        return;
    }
    // All signals share one slot and their arguments are ignored, because a recalculation reads
    // the whole state anew.
    const auto slot = &LevelOverDistanceViewDiagramWidget::OnInvalidationNeeded;
    if (auto* mainArray = qobject_cast<MainArrayController*>(source))
    {
        // A property that influences the level or the position of the samples needs its signal in
        // this list; otherwise the diagram keeps showing old curves after it changes.
        connect(mainArray, &SourceGroup_Abstract::Reset, this, slot);
        connect(mainArray, &MainArrayController::BeamcraftEnabledChanged, this, slot);
        connect(mainArray, &MainArrayController::BeamcraftDataChanged, this, slot);
        connect(mainArray, &MainArrayController::BeamcraftSlotNumberChanged, this, slot);
        connect(mainArray, &MainArrayController::LevelChanged, this, slot);
        connect(mainArray, &MainArrayController::SwitchChanged, this, slot);
        connect(mainArray, &MainArrayController::LoudspeakerSwitchChanged, this, slot);
        connect(mainArray, &MainArrayController::LoudspeakerLevelChanged, this, slot);
        connect(mainArray, &SourceGroup_Abstract::SplRecalculationNeeded, this, slot);
        connect(mainArray, &MainArrayController::AimingSectionsChanged, this, slot);
        connect(mainArray, &SourceGroup_Abstract::LoudspeakerCountChanged, this, slot);
        connect(mainArray, &SourceGroup_Abstract::LoudspeakerSeriesChanged, this, slot);
        connect(mainArray, &MainArrayController::LoudspeakerSplayAngleChanged, this, slot);
        connect(mainArray, &MainArrayController::MountingChanged, this, slot);
        connect(mainArray, &SourceGroup_Abstract::OriginChanged, this, slot);
        connect(mainArray, &MainArrayController::HorizontalAngleChanged, this, slot);
        connect(mainArray, &MainArrayController::VerticalAngleChanged, this, slot);
        connect(mainArray, &SourceGroup_Abstract::MechanicsChanged, this, slot);
        connect(mainArray, &MainArrayController::LoudspeakerSetupChanged, this, slot);
        connect(mainArray, &MainArrayController::LoudspeakerMirroredChanged, this, slot);
    }
    else if (auto* cabinet = qobject_cast<Loudspeaker*>(source))
    {
        connect(cabinet, &Loudspeaker::LevelChanged, this, slot);
        connect(cabinet, &Loudspeaker::SwitchChanged, this, slot);
        connect(cabinet, &Loudspeaker::GeometryChanged, this, slot);
        connect(cabinet, &Loudspeaker::LoudspeakerSetupChanged, this, slot);
        connect(cabinet, &Loudspeaker::MirroredChanged, this, slot);
    }
}

void LevelOverDistanceViewDiagramWidget::SetMainArray(QSharedPointer<MainArrayController> mainArray)
{
    // The old array is disconnected while m_mainArray still holds it, as the assignment may
    // release the last reference. The connections are not unique ones, so setting the same array
    // twice without this step would call the slot twice per signal.
    ConnectSource(m_mainArray.data(), false);
    m_mainArray = mainArray;
    ConnectSource(m_mainArray.data(), true);
    Invalidate();
}

// A cabinet set here takes precedence over the main array, which stays set and connected. Passing
// null brings the array's curves back.
void LevelOverDistanceViewDiagramWidget::SetLoudspeaker(QSharedPointer<Loudspeaker> cabinet)
{
    ConnectSource(m_cabinet.data(), false);
    m_cabinet = cabinet;
    ConnectSource(m_cabinet.data(), true);
    Invalidate();
}

void LevelOverDistanceViewDiagramWidget::SetFrequency(int dataset, double frequency)
{
    // Setting the value a dataset already has does not cause a recalculation. A dataset not yet
    // known is always inserted, whatever its frequency.
    const auto found = m_frequencies.constFind(dataset);
    if (found != m_frequencies.constEnd() && found.value() == frequency)
        return;
    m_frequencies.insert(dataset, frequency);
    Invalidate();
}

void LevelOverDistanceViewDiagramWidget::RemoveDataset(int dataset)
{
    // The dataset's old curve stays in m_data, and on screen, until the next result replaces the
    // whole map.
    m_frequencies.remove(dataset);
    Invalidate();
}

void LevelOverDistanceViewDiagramWidget::Invalidate()
{
    m_calculation->Changed();
}

void LevelOverDistanceViewDiagramWidget::OnInvalidationNeeded()
{
    Invalidate();
}

void LevelOverDistanceViewDiagramWidget::AbortCalculateData()
{
    m_calculation->Abort();
}

qint64 LevelOverDistanceViewDiagramWidget::TasksStarted()
{
    return ViewCalculation::TasksStarted(staticMetaObject);
}

QVector<Point> LevelOverDistanceViewDiagramWidget::SamplePoints(const Point& a, const Point& b, double listenerHeight)
{
    QVector<Point> samples;
    samples.reserve(SamplesPerCurve);
    // Only the start is raised. Both ends would be raised by the same height, so the span between
    // them does not change.
    const Point start = a + Point(0.0, 0.0, listenerHeight);
    const Point span = b - a;
    // Dividing by 50 rather than 51 puts the last sample exactly on the far end. A span of 25 m is
    // sampled every 0.5 m, from factor 0 at i = 0 to factor 1 at i = 50.
    for (int i = 0; i < SamplesPerCurve; ++i)
        samples.append(start + span * (double(i) / (SamplesPerCurve - 1)));
    return samples;
}

QVector<int> LevelOverDistanceViewDiagramWidget::AveragingIndexes(const QVector<double>& frequencies, double frequency)
{
    QVector<int> indexes;
    // The caller has to expect an empty list; CalculateData then uses a level of 0 instead of
    // dividing by zero.
    if (frequencies.isEmpty())
        return indexes;
    int nearest = 0;
    double smallest = 1e10;
    for (int i = 0; i < frequencies.size(); ++i)
    {
        // Distance is measured in Hz, not in octaves. The strict comparison below leaves a tie
        // with the earlier entry.
        const double difference = std::abs(frequencies.at(i) - frequency);
        if (difference < smallest)
        {
            smallest = difference;
            nearest = i;
        }
    }
    // The window is cut off at the ends of the vector. In a vector of 200 entries, nearest 100
    // gives 88, 90, ... 112, which is 13 indexes. Nearest 5 gives 0, 2, ... 16, which is 9, and
    // entry 5 itself is not among them because the steps start at the lower bound.
    const int low = std::max(nearest - averagingHalfWidth, 0);
    const int high = std::min(nearest + averagingHalfWidth, int(frequencies.size()) - 1);
    for (int j = low; j <= high; j += averagingStep)
        indexes.append(j);
    return indexes;
}

// GUI thread: the sources, frequencies and the sampling geometry as they
// are now.
LevelOverDistanceViewDiagramWidget::Task LevelOverDistanceViewDiagramWidget::TakeTask() const
{
    Task task;
    // The shared pointers keep the sources alive until the calculation ends, even if the widget is
    // given other sources meanwhile.
    task.cabinet = m_cabinet;
    task.mainArray = m_mainArray;
    task.frequencies = m_frequencies;
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (ViewManager* viewManager = project ? project->GetViewManager() : nullptr)
    {
        task.weighting = viewManager->GetBroadBandSignalWeighting();
        // Converts the signal level from dB to a linear factor: 0 dB gives 1, 20 dB gives 10.
        // Without a view manager the defaults of Task remain, a factor of 1 and weighting 0.
        task.amplitude = std::pow(10.0, viewManager->GetSignalLevel() / 20.0);
    }
    // ends are in the frame the stretch was found in; toVenue and toAiming
    // take a sample to where its level is evaluated and where it is drawn.
    auto addStretch = [&](const QList<Point>& ends, const QSharedPointer<ListeningPlane>& plane, auto toVenue,
                          auto toAiming) {
        Stretch stretch;
        if (plane)
            stretch.colour = m_calculation->GetPrintMode() ? plane->GetPrintColor() : plane->GetColor();
        // The plane is needed for the listener height. Only the first two ends are used.
        if (ends.size() >= 2 && plane)
        {
            for (const Point& sample : SamplePoints(ends.at(0), ends.at(1), plane->GetListenerHeight()))
            {
                // Both lists grow together, so a sample and its drawing position share an index,
                // which CalculateData relies on.
                stretch.samples.append(toVenue(sample));
                stretch.mapped.append(toAiming(sample));
            }
        }
        // Appended even when it has no samples, with an invalid colour if there is no plane. Such
        // a stretch yields an empty curve, and the colours after it keep their positions.
        task.stretches.append(stretch);
    };
    if (task.cabinet)
    {
        // These aiming points are venue coordinates already, so the level is evaluated at the
        // sample itself and only the drawing position has to be mapped. This is the reverse of the
        // main array below.
        const Plane aimingPlane = task.cabinet->GetAimingPlane();
        Loudspeaker* cabinet = task.cabinet.data();
        for (const QSharedPointer<ListeningPlane>& plane : DiagramFrame::ListeningPlanes(m_application))
        {
            addStretch(
                plane ? plane->CalculateAimingPoints(aimingPlane) : QList<Point>(), plane,
                [](const Point& point) { return point; },
                [cabinet](const Point& point) { return cabinet->MapToAiming(point); });
        }
    }
    else if (task.mainArray)
    {
        // The array's sections are kept in its aiming frame already: the
        // levels are evaluated at the venue points they stand for.
        const Point origin = task.mainArray->GetOrigin();
        // Read once and captured by value, so all sections of the array are mapped with the same
        // origin and angle.
        const double angle = task.mainArray->GetHorizontalAngle();
        for (const QSharedPointer<AimingSection>& section : task.mainArray->GetAimingSections(true))
        {
            // An empty section adds no stretch at all, unlike an empty plane in the cabinet case,
            // which adds one without samples.
            if (!section)
                continue;
            addStretch(
                section->GetEndPoints(), section->GetListeningPlane(),
                [origin, angle](const Point& point) { return MainArrayGeometry::MapFromAiming(point, origin, angle); },
                [](const Point& point) { return point; });
        }
    }
    return task;
}

ViewCalculation::Run<LevelOverDistanceViewDiagramWidget::Result>
LevelOverDistanceViewDiagramWidget::TakeCalculation() const
{
    ViewCalculation::Run<Result> run;
    Task task = TakeTask();
    if (task.cabinet)
        run.cabinets.append(task.cabinet);
    else if (task.mainArray)
    {
        run.cabinets = task.mainArray->GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/true);
        run.aimings.append(task.mainArray);
    }
    // The task is moved only now, after its sources have been read above. The function captures no
    // widget pointer, so the pool thread cannot reach members that the GUI thread may be changing.
    run.work = [task = std::move(task), calculation = m_calculation] { return CalculateData(task, calculation); };
    return run;
}

void LevelOverDistanceViewDiagramWidget::UpdateData()
{
    m_calculation->Start();
}

std::optional<LevelOverDistanceViewDiagramWidget::Result> LevelOverDistanceViewDiagramWidget::CalculateData(
    const Task& task, const ViewCalculation* calculation)
{
    // The indexes from AveragingIndexes are positions in this vector, so the same one has to serve
    // both the search and the lookup below.
    const QVector<double> frequencyVector = GetFrequencyVector(bandsPerOctave);
    Result result;
    Curves& data = result.data;
    Colours& colours = result.colours;
    QVector<QColor> curveColours;
    for (const Stretch& stretch : task.stretches)
        curveColours.append(stretch.colour);
    // Without a source each dataset still gets an entry, but with no curves and no colours, which
    // clears what was drawn for it before.
    const bool haveSource = task.cabinet || task.mainArray;
    for (auto it = task.frequencies.constBegin(); it != task.frequencies.constEnd(); ++it)
    {
        const double frequency = it.value();
        QVector<QVector<Point>> curves;
        if (haveSource)
        {
            for (const Stretch& stretch : task.stretches)
            {
                QVector<Point> curve;
                for (int i = 0; i < stretch.samples.size(); ++i)
                {
                    const Point& point = stretch.samples.at(i);
                    double level = 0.0;
                    if (task.cabinet)
                    {
                        // Zero and negative values select the broadband calculation, and the code
                        // itself is passed on as the frequency.
                        if (frequency <= 0.0)
                        {
                            const Complex energy = task.cabinet->CalculateBroadbandSpl(
                                point, frequency, task.amplitude, task.weighting, /*ignoreMute=*/true);
                            // The broadband result is an energy, a squared pressure, so the root
                            // is taken before converting. An energy of 0.04 is a pressure of 0.2
                            // and gives 80 dB.
                            level = Level(std::sqrt(energy.abs()));
                        }
                        else
                        {
                            // A cabinet is evaluated at exactly the requested frequency; only a
                            // main array is averaged over neighbouring ones.
                            const Complex pressure = task.cabinet->CalculateSpl(point, frequency, task.amplitude,
                                /*complexSum=*/true, /*extraDelay=*/0.0, AirAbsorptionMode::AsProject,
                                /*beamcraftMode=*/false, /*ignoreMute=*/true, /*useDspSettings=*/true,
                                /*considerObstacles=*/true);
                            level = Level(pressure.abs());
                        }
                    }
                    else
                    {
                        // The mute and DSP flags match those passed for a cabinet, so curves of
                        // both kinds of source follow the same rules.
                        SourceGroupAcoustics::SplCalculationParameters parameters;
                        parameters.point = point;
                        parameters.frequency = frequency;
                        parameters.amplitude = task.amplitude;
                        parameters.ignoreMute = true;
                        parameters.useDspSettings = true;
                        parameters.considerObstacles = true;
                        if (frequency <= 0.0)
                        {
                            const Complex energy = task.mainArray->CalculateBroadbandSpl(parameters, task.weighting);
                            level = Level(std::sqrt(energy.abs()));
                        }
                        else
                        {
                            const QVector<int> indexes = AveragingIndexes(frequencyVector, frequency);
                            double sum = 0.0;
                            for (int index : indexes)
                            {
                                parameters.frequency = frequencyVector.at(index);
                                // The mean is taken over levels in dB, not over energies: 80 and
                                // 90 give 85. A single entry without pressure makes the sum, and
                                // so the sample, minus infinity.
                                sum += Level(task.mainArray->CalculateSpl(parameters, true, 0.0).abs());
                                // Polled inside the average too, since one sample can need 13
                                // calculations. An abort discards the curves finished so far, so
                                // no partial result is shown.
                                if (calculation->Aborted())
                                    return std::nullopt;
                            }
                            level = indexes.isEmpty() ? 0.0 : sum / indexes.size();
                        }
                    }
                    // The position along the aiming direction is kept, while the height is
                    // overwritten by the level.
                    Point stored = stretch.mapped.at(i);
                    stored.setZ(level);
                    curve.append(stored);
                    if (calculation->Aborted())
                        return std::nullopt;
                }
                // Empty curves are appended as well, because DrawDataset looks up the colour by
                // the curve's index.
                curves.append(curve);
            }
        }
        data.insert(it.key(), curves);
        colours.insert(it.key(), haveSource ? curveColours : QVector<QColor>());
    }
    return result;
}

void LevelOverDistanceViewDiagramWidget::ShowCurves(const Curves& data, const Colours& colours)
{
    // Curves and colours are replaced together, before the signal, so a receiver of NewData that
    // calls GetData or GetColors gets matching new values.
    m_data = data;
    m_colours = colours;
    update();
    emit NewData();
}

void LevelOverDistanceViewDiagramWidget::hideEvent(QHideEvent* event)
{
    // A hidden diagram holds no pool thread; it calculates when shown.
    AbortCalculateData();
    OpenGLWidget::hideEvent(event);
}

void LevelOverDistanceViewDiagramWidget::paintGL()
{
    // Has to precede the drawing: in print mode the calculation finishes inside this call, and the
    // curves below are then already the new ones. Otherwise the previous curves are drawn until
    // the result arrives.
    m_calculation->StartIfDue();
    BeginSidePaint();
    if (m_showGrid)
        DrawGrid();
    const bool dayMode = IsDayMode();
    const QColor textColour = dayMode ? QColor(0, 0, 0) : QColor(255, 255, 255);
    DiagramFrame::SetColor(textColour);
    const QFont font(QStringLiteral("Arial"), 10);
    const QSharedPointer<Loudspeaker> cabinet = m_cabinet;
    // The check concerns a single cabinet only. With a main array as the source, the curves are
    // always drawn.
    if (!cabinet || cabinet->HasBalloonData())
    {
        for (auto it = m_data.constBegin(); it != m_data.constEnd(); ++it)
        {
            // Dataset 0 and datasets without a pattern are solid. The pattern 0xFFF0 of dataset 1
            // has 12 bits set and 4 clear, which makes a dashed line.
            SetLineStipple(1, m_linePatterns.value(it.key(), 0xFFFF));
            SetLineWidth(2 * m_penWidth);
            glEnable(GL_LINE_STIPPLE);
            DrawDataset(it.value(), m_colours.value(it.key()));
        }
        // Switched off after the last dataset, as the state would otherwise carry over to lines
        // drawn later.
        glDisable(GL_LINE_STIPPLE);
    }
    else
    {
        const QString text = tr("No direct sound level available for this cabinet.");
        const QFontMetrics metrics(font, this);
        // Centres the text by its measured width: in a diagram 401 pixels wide, a text of 100
        // pixels starts at 150.
        const double x = (width() - 1) / 2 - metrics.horizontalAdvance(text) / 2.0;
        const double y = (height() - 1) / 2 + metrics.height() / 3.0;
        RenderText(x, y, text, font, nullptr, &textColour);
    }
    DrawUpdatingNote(*m_calculation);
}

void LevelOverDistanceViewDiagramWidget::DrawGrid()
{
    DrawGridLines(/*plan=*/false, /*snapY=*/false);
}

void LevelOverDistanceViewDiagramWidget::DrawDataset(
    const QVector<QVector<Point>>& curves, const QVector<QColor>& colours)
{
    // A level of minus infinity (no pressure at a point) or not a number
    // lies on the axis floor; OpenGL gets finite values only.
    const double floor = m_rect.y();
    for (int i = 0; i < curves.size(); ++i)
    {
        // Black stands in both for a missing colour, when there are fewer colours than curves, and
        // for the invalid one of a stretch without a plane.
        const QColor colour = i < colours.size() ? colours.at(i) : QColor(0, 0, 0);
        DiagramFrame::SetColor(colour.isValid() ? colour : QColor(0, 0, 0));
        // Each curve is a strip of its own, so separate audience stretches are not joined by a
        // line across the gap. An empty curve draws nothing.
        glBegin(GL_LINE_STRIP);
        for (const Point& point : curves.at(i))
        {
            glVertex3d(DiagramFrame::Finite(point.x(), 0.0), DiagramFrame::Finite(point.y(), 0.0),
                DiagramFrame::Finite(point.z(), floor));
        }
        glEnd();
    }
}
