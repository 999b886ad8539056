/*
 * Turns the two groups selected for alignment into phase curves and draws them with OpenGL.
 * Signals from the groups, their manager and the application lead to OnInvalidationNeeded, which
 * marks the calculation as changed; the next paintGL starts it if due. TakeCalculation packs the
 * inputs into a Task, CalculateData computes both curves from that Task, and the result callback
 * stores them and emits NewData. The selection functions move the signal connections along with
 * the pointers, so a group that is no longer selected stops causing calculations.
 */
#include "Acoustics/UI/SubArrayPhaseResponseDiagramWidget.h"

#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <cmath>

namespace
{
// The last point is 20 * 10^(81 / 80), about 205.8 Hz, so the curves begin left of the visible
// axis at 30 Hz and end before its right edge at 300 Hz.
constexpr int frequencyCount = 82;
constexpr double stepsPerDecade = 80.0;
constexpr double firstFrequency = 20.0;
// At zoom 1 the axis shows one decade from here.
constexpr double lowestShown = 30.0;
// The edges of the range left unveiled, already in the unit of the x axis, so they serve directly
// as vertex coordinates.
constexpr double log10Of50 = 1.6989700043360187;
constexpr double log10Of125 = 2.0969100130080562;

// Components are passed as 0 ... 1. The alpha affects the picture only while blending is enabled,
// as it is for the overlay.
void SetColor(const QColor& color)
{
    glColor4d(color.redF(), color.greenF(), color.blueF(), color.alphaF());
}
} // namespace

SubArrayPhaseResponseDiagramWidget::SubArrayPhaseResponseDiagramWidget(
    ApplicationExtended_Interface* app, QWidget* parent)
    : DiagramWidget(app, parent, /*depthTest=*/true), m_calculation(new ViewCalculation(app, this))
{
    // Log frequency across, the phase from -180 to 180 degrees up.
    // log10 30 itself, so that the frame's 30 Hz tick lies on its edge.
    m_rect = QRectF(std::log10(lowestShown), -180.0, 1.0, 360.0);
    // The first callback gathers the inputs when a calculation starts. The second receives the
    // finished curves by value, so they can be moved into the members that the drawing functions
    // read.
    m_calculation->SetCalculation<Curves>([this] { return TakeCalculation(); },
        [this](Curves curves) {
            m_sourceData = std::move(curves.source);
            m_subArrayData = std::move(curves.subArray);
            emit NewData();
        });
    SetDiagramColors(IsDayMode());
    ToolkitSettings::HearLook(this, &SubArrayPhaseResponseDiagramWidget::OnDayModeChanged);
    if (ApplicationSignals* application = m_application ? m_application->GetSignals() : nullptr)
        connect(application, &ApplicationSignals::ApplicationReset, this,
            &SubArrayPhaseResponseDiagramWidget::OnApplicationReset);
    // The application, the project and the manager may each be null; the connections are then left
    // out and a selection arrives only through the public functions.
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        connect(groups, &SourceGroupsManager::SourceForAlignmentChanged, this,
            &SubArrayPhaseResponseDiagramWidget::OnSourceForAlignmentChanged);
        connect(groups, &SourceGroupsManager::SubArrayForAlignmentChanged, this,
            &SubArrayPhaseResponseDiagramWidget::OnSelectedSubArrayForAlignmentChanged);
    }
}

SubArrayPhaseResponseDiagramWidget::~SubArrayPhaseResponseDiagramWidget()
{
    // The work on the pool thread holds a plain pointer to the calculation, so it is told to stop
    // before this object goes.
    AbortCalculateData();
}

QVector<double> SubArrayPhaseResponseDiagramWidget::Frequencies()
{
    QVector<double> frequencies(frequencyCount);
    // Index 40, for example, gives 20 * 10^0.5, about 63.2 Hz. Both curves use this list, so
    // entries with the same index belong to the same frequency.
    for (int i = 0; i < frequencyCount; ++i)
        frequencies[i] = firstFrequency * std::pow(10.0, i / stepsPerDecade);
    return frequencies;
}

void SubArrayPhaseResponseDiagramWidget::AbortCalculateData()
{
    m_calculation->Abort();
}

void SubArrayPhaseResponseDiagramWidget::Invalidate()
{
    OnInvalidationNeeded();
}

void SubArrayPhaseResponseDiagramWidget::OnInvalidationNeeded()
{
    m_calculation->Changed();
}

// Reads both selections again from the manager instead of relying on change signals, and reports a
// change even when there is no manager.
void SubArrayPhaseResponseDiagramWidget::OnApplicationReset()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        SelectSourceForAlignment(groups->GetSelectedSourceForAlignment());
        SelectSubArrayForAlignment(groups->GetSelectedSubArrayForAlignment());
    }
    OnInvalidationNeeded();
}

void SubArrayPhaseResponseDiagramWidget::OnSourceForAlignmentChanged(const QSharedPointer<SourceGroup_Abstract>& source)
{
    SelectSourceForAlignment(source);
    OnInvalidationNeeded();
}

void SubArrayPhaseResponseDiagramWidget::OnSelectedSubArrayForAlignmentChanged(QSharedPointer<SubArray> subArray)
{
    SelectSubArrayForAlignment(subArray);
    OnInvalidationNeeded();
}

// Works on the current m_source, so it has to be called with false before that pointer is replaced
// and with true afterwards.
void SubArrayPhaseResponseDiagramWidget::ConnectSource(bool connectIt)
{
    SourceGroup_Abstract* source = m_source.data();
    // A SUB array as source gets no connections here, and TakeCalculation gives it no source curve
    // either. Returning before the blanket disconnect also matters: if the same object is selected
    // as m_subArray, that call would cut the connections made by SelectSubArrayForAlignment.
    if (!source || source->GetType() == Trevalo::SourceGroupSubArray)
        return;
    const auto slot = &SubArrayPhaseResponseDiagramWidget::OnInvalidationNeeded;
    if (!connectIt)
    {
        // Every connection of the source to this diagram is one of those
        // made below.
        disconnect(source, nullptr, this, nullptr);
        return;
    }
    // These three signals exist for every kind of source; the casts below add those that only one
    // kind has.
    connect(source, &SourceGroup_Abstract::AcousticChanged, this, slot);
    connect(source, &SourceGroup_Abstract::DeltaTChanged, this, slot);
    connect(source, &SourceGroup_Abstract::SplRecalculationNeeded, this, slot);
    if (auto* array = qobject_cast<MainArrayController*>(source))
        connect(array, &MainArrayController::MinimumDistancePhaseResponseTestPointChanged, this, slot);
    else if (auto* group = qobject_cast<PointSourceGroup*>(source))
    {
        connect(group, &PointSourceGroup::MinimumDistancePhaseResponseTestPointChanged, this, slot);
        connect(group, &PointSourceGroup::SelectedLoudspeakerForAlignmentChanged, this, slot);
    }
}

// Replaces the source without marking the curves as outdated. The slots do that themselves; a
// direct caller has to follow with Invalidate.
void SubArrayPhaseResponseDiagramWidget::SelectSourceForAlignment(const QSharedPointer<SourceGroup_Abstract>& source)
{
    // The old source is released first even if the same one is set again. Otherwise the
    // connections would double and each signal would run the slot twice.
    ConnectSource(false);
    m_source = source;
    ConnectSource(true);
}

void SubArrayPhaseResponseDiagramWidget::SelectSubArrayForAlignment(QSharedPointer<SubArray> subArray)
{
    // Setting the same array again keeps its connections, as a second connect would make the slot
    // run twice per signal. Null does not stop here, so it clears the selection.
    if (subArray && subArray == m_subArray)
        return;
    if (m_subArray)
    {
        // Done while m_subArray still holds the old array, which keeps the object alive for these
        // calls.
        disconnect(m_subArray.data(), &SourceGroup_Abstract::DeltaTChanged, this,
            &SubArrayPhaseResponseDiagramWidget::OnInvalidationNeeded);
        disconnect(m_subArray.data(), &SourceGroup_Abstract::AcousticChanged, this,
            &SubArrayPhaseResponseDiagramWidget::OnInvalidationNeeded);
    }
    m_subArray = subArray;
    if (subArray)
    {
        connect(subArray.data(), &SourceGroup_Abstract::DeltaTChanged, this,
            &SubArrayPhaseResponseDiagramWidget::OnInvalidationNeeded);
        connect(subArray.data(), &SourceGroup_Abstract::AcousticChanged, this,
            &SubArrayPhaseResponseDiagramWidget::OnInvalidationNeeded);
    }
}

void SubArrayPhaseResponseDiagramWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
}

void SubArrayPhaseResponseDiagramWidget::SetDiagramColors(bool dayMode)
{
    m_backgroundColor = dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27);
    // Replaces a colour set earlier through SetSubArrayColor. The source colour does not depend on
    // the mode and stays as it is.
    m_subArrayColor = dayMode ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

QColor SubArrayPhaseResponseDiagramWidget::GetSourceForAlignmentColor() const
{
    return m_sourceColor;
}

void SubArrayPhaseResponseDiagramWidget::SetSourceForAlignmentColor(const QColor& color)
{
    m_sourceColor = color;
    // Colours and the veil concern only the drawing, so a repaint is enough and the calculated
    // curves stay valid.
    update();
}

QColor SubArrayPhaseResponseDiagramWidget::GetSubArrayColor() const
{
    return m_subArrayColor;
}

void SubArrayPhaseResponseDiagramWidget::SetSubArrayColor(const QColor& color)
{
    m_subArrayColor = color;
    update();
}

bool SubArrayPhaseResponseDiagramWidget::GetShowFrequencyRanges() const
{
    return m_showFrequencyRanges;
}

void SubArrayPhaseResponseDiagramWidget::SetShowFrequencyRanges(bool show)
{
    m_showFrequencyRanges = show;
    update();
}

void SubArrayPhaseResponseDiagramWidget::UpdateData()
{
    // Unlike a reported change, this does not wait for the next paint.
    m_calculation->Start();
}

ViewCalculation::Run<SubArrayPhaseResponseDiagramWidget::Curves>
SubArrayPhaseResponseDiagramWidget::TakeCalculation() const
{
    ViewCalculation::Run<Curves> run;
    if (m_source)
        run.cabinets += m_source->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/true);
    if (m_subArray)
        run.cabinets += m_subArray->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/true);
    Task task;
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    ViewManager* view = project ? project->GetViewManager() : nullptr;
    // Converts the level in decibels to a linear factor: 0 dB gives 1, 6 dB about 1.995 and -20 dB
    // gives 0.1. Without a view manager the level counts as 0 dB.
    task.amplitude = std::pow(10.0, (view ? view->GetSignalLevel() : 0.0) / 20.0);
    if (m_subArray)
    {
        task.subArray = m_subArray;
        task.subArrayTestPoint = m_subArray->GetPhaseResponseTestPoint();
        task.subArrayOffset = m_subArray->GetDeltaT();
    }
    // Casting a null pointer or a source of another class gives null, so m_source is not null
    // wherever its type is asked below.
    const auto mainArray = qSharedPointerObjectCast<MainArrayController>(m_source);
    const auto group = qSharedPointerObjectCast<PointSourceGroup>(m_source);
    if (mainArray && m_source->GetType() == Trevalo::SourceGroupMainArray)
    {
        task.mainArray = mainArray;
        // The test point lies on the array's aiming sections.
        run.aimings.append(mainArray);
        task.sourceTestPoint = mainArray->GetPhaseResponseTestPointAtZeroDegree();
        task.sourceOffset = mainArray->GetDeltaT();
    }
    else if (group && m_source->GetType() == Trevalo::SourceGroupPointSource)
    {
        // If this is null, CalculateData leaves the source curve empty but still computes the one
        // of the SUB array.
        task.cabinet = group->GetSelectedLoudspeakerForAlignment();
        task.sourceTestPoint = group->GetPhaseResponseTestPointAtZeroDegree();
        task.sourceOffset = group->GetDeltaT();
    }
    // The lambda holds its own copy of the task. Its shared pointers keep the groups alive until
    // the work is done, even if another selection is made meanwhile.
    run.work = [task, calculation = m_calculation] { return CalculateData(task, calculation); };
    return run;
}

std::optional<SubArrayPhaseResponseDiagramWidget::Curves> SubArrayPhaseResponseDiagramWidget::CalculateData(
    const Task& task, const ViewCalculation* calculation)
{
    Curves curves;
    QList<MeasurementData>& sourceData = curves.source;
    QList<MeasurementData>& subArrayData = curves.subArray;
    // Without a SUB array the result is two empty curves, which is a valid result and not an
    // abort. Once it is stored, a source curve shown before disappears too.
    if (!task.subArray)
        return curves;
    const QVector<double> frequencies = Frequencies();
    if (task.mainArray)
    {
        SourceGroupAcoustics::SplCalculationParameters parameters;
        parameters.point = task.sourceTestPoint;
        parameters.amplitude = task.amplitude;
        // Mute is ignored for the main array, the single cabinet and the SUB array alike, so
        // muting does not take a curve out of the comparison.
        parameters.ignoreMute = true;
        parameters.useDspSettings = true;
        parameters.considerObstacles = true;
        for (double frequency : frequencies)
        {
            parameters.frequency = frequency;
            // The frequency travels in the point's x, where DrawCurve reads it back. The result
            // must be complex, because a magnitude alone carries no phase.
            sourceData.append(MeasurementData(Point(frequency, 0.0, 0.0),
                task.mainArray->CalculateSpl(parameters, /*complexResult=*/true, task.sourceOffset)));
            // Leaving with nullopt drops the entries gathered so far, so a half-built curve is
            // never returned.
            if (calculation->Aborted())
                return std::nullopt;
        }
    }
    else if (task.cabinet)
    {
        for (double frequency : frequencies)
        {
            const Complex pressure = task.cabinet->CalculateSpl(task.sourceTestPoint, frequency, task.amplitude,
                /*complexSum=*/true, task.sourceOffset, AirAbsorptionMode::AsProject, /*beamcraftMode=*/false,
                /*ignoreMute=*/true, /*useDspSettings=*/true, /*considerObstacles=*/true);
            sourceData.append(MeasurementData(Point(frequency, 0.0, 0.0), pressure));
            if (calculation->Aborted())
                return std::nullopt;
        }
    }
    for (double frequency : frequencies)
    {
        const Complex pressure = task.subArray->CalculateSpl(task.subArrayTestPoint, frequency, task.amplitude,
            /*complexResult=*/true, task.subArrayOffset, /*includeMuted=*/true, /*withObstacles=*/true,
            /*inArrayPlane=*/false);
        subArrayData.append(MeasurementData(Point(frequency, 0.0, 0.0), pressure));
        if (calculation->Aborted())
            return std::nullopt;
    }
    return curves;
}

void SubArrayPhaseResponseDiagramWidget::paintGL()
{
    // Comes first so that a pending change is picked up by this paint. The curves drawn below are
    // the last ones stored, which may be older than the inputs.
    m_calculation->StartIfDue();
    BeginPlanPaint();
    DrawGrid();
    DrawSubArray();
    DrawSelectedSourceForAlignment();
    // Has to follow the curves: blending mixes the veil with what is already in the framebuffer.
    DrawNonRelevantRangeOverlay();
    DrawUpdatingNote(*m_calculation);
}

void SubArrayPhaseResponseDiagramWidget::DrawGrid()
{
    SetColor(IsDayMode() ? QColor(149, 149, 149) : QColor(82, 82, 82));
    SetLineStipple(1, 0xF0F0);
    glEnable(GL_LINE_STIPPLE);
    // Colour aside, line state has to be set before glBegin, since OpenGL accepts no such change
    // until glEnd.
    SetLineWidth(m_penWidth);
    glBegin(GL_LINES);
    for (double decade : {10.0, 100.0})
    {
        // Starting at 2 in the first decade skips 10 Hz, so the lines stand at 20, 30 ... 90 and
        // 100, 200 ... 900 Hz. For digit 3 and decade 10, x is log10 30, about 1.477, the left
        // edge of m_rect; 20 Hz and everything above 300 Hz lie outside it.
        for (int digit = decade < 50.0 ? 2 : 1; digit <= 9; ++digit)
        {
            const double x = std::log10(digit * decade);
            glVertex3d(x, -180.0, -1.0);
            glVertex3d(x, 180.0, -1.0);
        }
    }
    // The phases -180 and 180 are the edges of m_rect and get no line. Each line runs from 10 to
    // 1000 Hz and so reaches past both sides of the axis.
    for (int phase = -150; phase <= 150; phase += 30)
    {
        glVertex3d(1.0, phase, -1.0);
        glVertex3d(3.0, phase, -1.0);
    }
    glEnd();
    glDisable(GL_LINE_STIPPLE);
}

void SubArrayPhaseResponseDiagramWidget::DrawCurve(const QList<MeasurementData>& data, const QColor& color)
{
    if (data.isEmpty())
        return;
    // m_sourceColor is invalid until someone sets it; black then takes its place.
    SetColor(color.isValid() ? color : QColor(0, 0, 0));
    SetLineWidth(2 * m_penWidth);
    glDisable(GL_LINE_STIPPLE);
    glBegin(GL_LINE_STRIP);
    // Radians become degrees, so pi / 2 is drawn at 90. The phase is not unwrapped: neighbouring
    // points at 179 and -179 degrees are joined by a line over almost the full height.
    for (const MeasurementData& entry : data)
        glVertex3d(std::log10(entry.point().x()), entry.value().arg() * 180.0 / M_PI, 0.0);
    glEnd();
}

void SubArrayPhaseResponseDiagramWidget::DrawSubArray()
{
    DrawCurve(m_subArrayData, m_subArrayColor);
}

void SubArrayPhaseResponseDiagramWidget::DrawSelectedSourceForAlignment()
{
    DrawCurve(m_sourceData, m_sourceColor);
}

void SubArrayPhaseResponseDiagramWidget::DrawNonRelevantRangeOverlay()
{
    if (!m_showFrequencyRanges)
        return;
    SetColor(IsDayMode() ? QColor(255, 255, 255, 180) : QColor(27, 27, 27, 160));
    glEnable(GL_BLEND);
    // The picture's own alpha stays opaque: a translucent framebuffer
    // would be composited with the widgets behind it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // The polygon mode is OpenGL state that persists, so it is set here to get filled quads
    // whatever was drawn before.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBegin(GL_QUADS);
    // Two quads leave the strip from 50 to 125 Hz clear. Their outer ends at 1.0 and 3.0 mean 10
    // and 1000 Hz, beyond the visible 30 ... 300 Hz, so the veil reaches both sides.
    for (const auto& range : {std::make_pair(1.0, log10Of50), std::make_pair(log10Of125, 3.0)})
    {
        // With the depth test on, a z of its own keeps the veil from coinciding with the curves at
        // 0.
        glVertex3d(range.first, -180.0, 0.1);
        glVertex3d(range.second, -180.0, 0.1);
        glVertex3d(range.second, 180.0, 0.1);
        glVertex3d(range.first, 180.0, 0.1);
    }
    glEnd();
    glDisable(GL_BLEND);
}
