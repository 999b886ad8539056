/*
 * Sums the sound of each source at a test point into a few time bars and draws them with OpenGL as
 * level over time. Changes in the project only mark the calculation; the next paint, UpdateData or
 * the removal of a group starts it. TakeTask then collects the input on the GUI thread,
 * CalculateData works through it on a pool thread, and ShowResult stores curves and colours and
 * fits the scale. Curves and colours are matched by index, arrays before point sources, so every
 * step has to keep that order.
 */
#include "Acoustics/UI/ArrivalTimesViewDiagramWidget.h"

#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QFontMetrics>

#include <cmath>
#include <vector>

namespace
{
constexpr double referencePressure = 0.00002;
constexpr int maxBarsPerCurve = 3;
// The depth range of the plan camera (-100 to 100) holds this many curves
// one apart; more curves share it evenly.
constexpr double depthRange = 100.0;

void SetColor(const QColor& color)
{
    glColor4d(color.redF(), color.greenF(), color.blueF(), color.alphaF());
}
} // namespace

ArrivalTimesViewDiagramWidget::ArrivalTimesViewDiagramWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : DiagramWidget(app, parent, /*depthTest=*/true), m_calculation(new ViewCalculation(app, this))
{
    m_calculation->SetCalculation<Result>(
        [this] { return TakeCalculation(); }, [this](Result result) { ShowResult(std::move(result)); });
    m_gridX = 5.0;
    m_gridY = 10.0;
    SetDiagramColors(IsDayMode());
    if (ApplicationSignals* application = m_application ? m_application->GetSignals() : nullptr)
    {
        connect(application, &ApplicationSignals::ApplicationReset, this,
            &ArrivalTimesViewDiagramWidget::OnInvalidationNeeded);
        connect(application, &ApplicationSignals::AcousticChanged, this,
            &ArrivalTimesViewDiagramWidget::OnInvalidationNeeded);
        connect(application, &ApplicationSignals::ArrivalTimesTestpointChanged, this,
            &ArrivalTimesViewDiagramWidget::OnInvalidationNeeded);
    }
    ToolkitSettings::HearLook(this, &ArrivalTimesViewDiagramWidget::OnDayModeChanged);
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
        connect(groups, &SourceGroupsManager::SourceGroupRemoved, this,
            &ArrivalTimesViewDiagramWidget::OnSourceGroupRemoved);
}

ArrivalTimesViewDiagramWidget::~ArrivalTimesViewDiagramWidget()
{
    // The running task polls m_calculation through a bare pointer, so it is told to stop while
    // that object still exists.
    AbortCalculateData();
}

void ArrivalTimesViewDiagramWidget::Invalidate()
{
    OnInvalidationNeeded();
}

void ArrivalTimesViewDiagramWidget::OnInvalidationNeeded()
{
    m_calculation->Changed();
}

void ArrivalTimesViewDiagramWidget::AbortCalculateData()
{
    m_calculation->Abort();
}

void ArrivalTimesViewDiagramWidget::OnSourceGroupRemoved(const QSharedPointer<SourceGroup_Abstract>& sourceGroup)
{
    // An additional amplifier group has no curve here: TakeTask reads main arrays and point-source
    // groups only, so its removal changes nothing in the result.
    if (!sourceGroup || sourceGroup->GetType() == Trevalo::SourceGroupAdditionalAmplifier)
        return;
    // At once: the calculation lets go of the group's cabinets.
    m_calculation->Changed();
    m_calculation->Start();
}

void ArrivalTimesViewDiagramWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
    update();
}

void ArrivalTimesViewDiagramWidget::SetDiagramColors(bool dayMode)
{
    m_backgroundColor = dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27);
}

QRectF ArrivalTimesViewDiagramWidget::GetScale() const
{
    return m_rect;
}

void ArrivalTimesViewDiagramWidget::SetScale(const QRectF& rect)
{
    // An unchanged rectangle ends here, so a listener that answers ScaleChanged with SetScale does
    // not loop. qFuzzyCompare is relative, so an x of 0 matches nothing but an exact 0, which is
    // what LayoutFor's rounding gives.
    if (qFuzzyCompare(rect.x(), m_rect.x()) && qFuzzyCompare(rect.y(), m_rect.y())
        && qFuzzyCompare(rect.width(), m_rect.width()) && qFuzzyCompare(rect.height(), m_rect.height()))
        return;
    m_rect = rect;
    emit ScaleChanged(m_rect);
    update();
}

void ArrivalTimesViewDiagramWidget::UpdateData()
{
    m_calculation->Start();
}

ViewCalculation::Run<ArrivalTimesViewDiagramWidget::Result> ArrivalTimesViewDiagramWidget::TakeCalculation() const
{
    ViewCalculation::Run<Result> run;
    Task task = TakeTask();
    // The cabinets are gathered before the lambda below moves task away; afterwards its lists
    // could no longer be relied on.
    for (const QVector<Source>* sources : {&task.arrays, &task.pointSources})
        for (const Source& source : *sources)
            run.cabinets += source.cabinets;
    // The work owns its task by value and captures m_calculation instead of this, so the pool
    // thread reads no member of the widget, such as the curves that ShowResult replaces.
    run.work = [task = std::move(task), calculation = m_calculation] { return CalculateData(task, calculation); };
    return run;
}

void ArrivalTimesViewDiagramWidget::ShowResult(Result result)
{
    m_data = std::move(result.curves);
    m_colors = std::move(result.colours);
    m_cabinetsNotSimulated = result.cabinetsNotSimulated;
    if (m_automaticLayout)
        CalculateLayout();
    emit NewData();
}

ArrivalTimesViewDiagramWidget::Task ArrivalTimesViewDiagramWidget::TakeTask() const
{
    Task task;
    task.testPoint = m_application ? m_application->GetArrivalTimesTestPoint() : Point();
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    const QSharedPointer<ProjectServiceProvider_Interface> services =
        project ? project->GetProjectServiceProvider() : nullptr;
    const QSharedPointer<ProjectSettings> settings = services ? services->GetProjectSettings() : nullptr;
    ViewManager* view = project ? project->GetViewManager() : nullptr;
    task.haveProject = settings && view;
    if (task.haveProject)
    {
        task.speedOfSound = settings->GetSpeedOfSound();
        // Turns the level in dB into a factor on the pressure: 0 dB gives 1, 20 dB gives 10.
        task.amplitude = std::pow(10.0, view->GetSignalLevel() / 20.0);
    }
    SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr;
    if (!groups)
        return task;
    for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(true))
    {
        if (!array)
            continue;
        // The partner follows its array directly, as a source of its own with its own colour. This
        // order is also the order in depth when the curves are drawn.
        task.arrays.append(Source{array->GetColor(), array->GetLoudspeakers(false, true)});
        if (const QSharedPointer<MainArrayController> partner = array->GetNext())
            task.arrays.append(Source{partner->GetColor(), partner->GetLoudspeakers(false, true)});
    }
    for (const QSharedPointer<PointSourceGroup>& group : groups->GetPointSourceGroups(true))
    {
        if (!group)
            continue;
        if (group->ContainsUnmutedLoudspeakersWithoutBalloonData())
            task.cabinetsNotSimulated = true;
        // Null or muted cabinets are listed too. They end as empty curves, which keeps every
        // colour at the index of its curve.
        for (const QSharedPointer<Loudspeaker>& cabinet : group->GetLoudspeakers())
            task.pointSources.append(Source{group->GetColor(), {cabinet}});
    }
    return task;
}

std::optional<ArrivalTimesViewDiagramWidget::Result> ArrivalTimesViewDiagramWidget::CalculateData(
    const Task& task, const ViewCalculation* calculation)
{
    Result result;
    result.cabinetsNotSimulated = task.cabinetsNotSimulated;
    for (const QVector<Source>* sources : {&task.arrays, &task.pointSources})
    {
        for (const Source& source : *sources)
        {
            result.colours.append(source.colour);
            result.curves.append(CalculateImpulseResponse(task, source.cabinets));
            if (calculation->Aborted())
                return std::nullopt;
        }
    }
    return result;
}

// 34.3 m at 343 m/s with a delay of 0.00256 s take 0.10256 s; times 10000 that is 1025.6, cut to
// 1025, and divided by 10 it gives 102.5 ms. Times within one step come from the same whole
// number, so they are equal as doubles and meet under one key of the curve.
double ArrivalTimesViewDiagramWidget::ArrivalTime(double distance, double delay, double speedOfSound)
{
    return std::trunc((distance / speedOfSound + delay) * 10000.0) / 10.0;
}

ArrivalTimesViewDiagramWidget::Curve ArrivalTimesViewDiagramWidget::CalculateImpulseResponse(
    const Task& task, const QList<QSharedPointer<Loudspeaker>>& loudspeakers)
{
    Curve curve;
    if (!task.haveProject)
        return curve;
    const Point& testPoint = task.testPoint;
    const double speedOfSound = task.speedOfSound;
    const double amplitude = task.amplitude;
    for (const QSharedPointer<Loudspeaker>& cabinet : loudspeakers)
    {
        if (!cabinet || cabinet->GetMute())
            continue;
        const bool top = cabinet->IsDescriptorTypeOf(Trevalo::DescriptorMainArray | Trevalo::DescriptorTop);
        // Each cabinet is evaluated at a single frequency, 2000 Hz for main-array and top types
        // and 160 Hz for the others, so one curve can sum both kinds.
        const double frequency = top ? 2000.0 : 160.0;
        // The list is copied under the cabinet's lock, which is then held
        // while its source points are evaluated, as the SPL sums do: all of
        // them in one call, as the cabinet's own sum takes them.
        const QList<SourcePoint*> all = cabinet->GetSourcePoints();
        std::vector<const SourcePoint*> sources;
        sources.reserve(size_t(all.size()));
        for (const SourcePoint* source : all)
            if (source)
                sources.push_back(source);
        std::vector<Complex> pressures(sources.size());
        const std::lock_guard<std::mutex> locker(*cabinet->GetMutex());
        SourcePoint::CalculateSplOfSourcePoints(sources.data(), int(sources.size()), testPoint, frequency, amplitude,
            /*extraDelay=*/0.0, AirAbsorptionMode::AsProject, /*beamcraftMode=*/false, /*useDspSettings=*/true,
            /*considerObstacles=*/true, pressures.data());
        for (size_t i = 0; i < sources.size(); ++i)
        {
            const double distance = (testPoint - sources[i]->GetCenter()).Length();
            // A new key starts at 0. Magnitudes are added without regard to phase, so two arrivals
            // of 1 Pa in one step give 2 Pa, about 6 dB more than one, and cannot cancel each
            // other.
            curve[ArrivalTime(distance, sources[i]->GetDelay(), speedOfSound)] += pressures[i].abs();
        }
    }
    // The map is sorted by time, so the latest bars go, however loud they are: of 10.1, 12.0, 12.4
    // and 15.0 ms the last is dropped. This has to wait until all cabinets are in, as one further
    // down the list may arrive earlier.
    while (curve.size() > maxBarsPerCurve)
        curve.erase(std::prev(curve.end()));
    return curve;
}

QRectF ArrivalTimesViewDiagramWidget::LayoutFor(const QVector<Curve>& data)
{
    double low = 5.0;
    double high = 95.0;
    bool any = false;
    double earliest = 0.0;
    double latest = 0.0;
    for (const Curve& curve : data)
    {
        if (curve.isEmpty())
            continue;
        earliest = any ? std::min(earliest, curve.firstKey()) : curve.firstKey();
        latest = any ? std::max(latest, curve.lastKey()) : curve.lastKey();
        any = true;
    }
    if (any)
    {
        low = earliest - 5.0;
        high = latest + 5.0;
    }
    // Bars from 23.4 to 61 ms give low 18.4 and high 66, so x is 10 and the width 56 is rounded up
    // to 100. Without any bar 5 and 95 give 0 to 100 ms. The margin of 5 ms on both sides keeps
    // the width from being 0 for a single bar.
    const double x = std::floor(low / 10.0) * 10.0;
    const double width = std::ceil((high - x) / 50.0) * 50.0;
    return QRectF(x, 40.0, width, 90.0);
}

void ArrivalTimesViewDiagramWidget::CalculateLayout()
{
    m_gridX = 5.0;
    m_gridY = 10.0;
    SetScale(LayoutFor(m_data));
}

void ArrivalTimesViewDiagramWidget::initializeGL()
{
    DiagramWidget::initializeGL();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void ArrivalTimesViewDiagramWidget::paintGL()
{
    m_calculation->StartIfDue();
    // Time across, level up.
    BeginPlanPaint();
    DrawGrid();
    DrawData();
    const QColor textColor = IsDayMode() ? QColor(0, 0, 0) : QColor(255, 255, 255);
    const QFont font(QStringLiteral("Arial"), 10);
    DrawUpdatingNote(*m_calculation, 10);
    if (m_cabinetsNotSimulated)
    {
        const QString note = tr("Note: This diagram does not include cabinets that cannot be simulated.");
        RenderText(
            width() - 10 - QFontMetrics(font, this).horizontalAdvance(note), 15, note, font, nullptr, &textColor);
    }
}

void ArrivalTimesViewDiagramWidget::DrawGrid()
{
    // The negated comparison refuses NaN as well; with a step of 0 the loops below would never
    // end.
    if (!(m_gridX > 0.0) || !(m_gridY > 0.0) || m_rect.isEmpty())
        return;
    SetColor(IsDayMode() ? QColor(149, 149, 149) : QColor(82, 82, 82));
    SetLineStipple(1, 0xF0F0);
    glEnable(GL_LINE_STIPPLE);
    SetLineWidth(m_penWidth);
    const double x = m_rect.x();
    const double y = m_rect.y();
    const double right = x + m_rect.width();
    const double top = y + m_rect.height();
    glBegin(GL_LINES);
    // Starts on a multiple of the step, so the lines stand on round times: x = 12 with steps of 5
    // starts at 10, just left of the rectangle. Depth -1 puts the lines behind the first curve,
    // which lies at 0.
    for (double t = std::trunc(x / m_gridX) * m_gridX; t < right; t += m_gridX)
    {
        glVertex3d(t, y, -1.0);
        glVertex3d(t, top, -1.0);
    }
    for (double level = y; level < top; level += m_gridY)
    {
        glVertex3d(x, level, -1.0);
        glVertex3d(right, level, -1.0);
    }
    glEnd();
    glDisable(GL_LINE_STIPPLE);
}

void ArrivalTimesViewDiagramWidget::DrawData()
{
    const int count = m_data.size();
    // Curve i lies at depth i, a later one in front; beyond the depth
    // range the curves share it so that every one is drawn.
    const double depthStep = count > depthRange ? (depthRange - 1.0) / count : 1.0;
    // The width of one pixel in ms, but at least 0.1, the step of the arrival times: 200 ms over
    // 500 pixels give 0.4. A bar thus stays visible when a long time is shown; a widget without
    // width takes 0.1.
    const double barWidth = std::max(width() > 0 ? m_rect.width() / width() : 0.0, 0.1);
    SetLineWidth(m_penWidth);
    glDisable(GL_LINE_STIPPLE);
    for (int i = 0; i < count; ++i)
    {
        const QColor color = m_colors.value(i);
        SetColor(color.isValid() ? color : QColor(160, 160, 164));
        // With 100 curves the step is 1 and the last lies at 99; with 200 it is 99 / 200 = 0.495
        // and the last lies at 98.505, still within the camera's range.
        const double depth = i * depthStep;
        glBegin(GL_QUADS);
        for (auto entry = m_data.at(i).cbegin(); entry != m_data.at(i).cend(); ++entry)
        {
            // A bar of no pressure (hidden or without directivity data)
            // has no level to show.
            if (!(entry.value() > 0.0))
                continue;
            // 0.2 Pa is 10000 times the reference, which gives 80 dB. The bars stand on 0 dB,
            // below the 40 dB where LayoutFor begins, so their feet lie outside that view.
            const double level = 20.0 * std::log10(entry.value() / referencePressure);
            glVertex3d(entry.key(), 0.0, depth);
            glVertex3d(entry.key(), level, depth);
            glVertex3d(entry.key() + barWidth, level, depth);
            glVertex3d(entry.key() + barWidth, 0.0, depth);
        }
        glEnd();
    }
}
