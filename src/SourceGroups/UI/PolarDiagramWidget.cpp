/*
 * Runs the curve calculation of the polar diagrams through a ViewCalculation and paints the last
 * finished curves. Invalidate reports a change to it, and paintGL lets it start if due before
 * drawing. A finished result replaces m_polarData and is announced with NewData. Derived classes
 * supply the work in TakeCalculation and the drawing in DrawPolarMapping.
 */
#include "SourceGroups/UI/PolarDiagramWidget.h"
#include "Loudspeaker/Data/Loudspeaker.h"

#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/Project_Interface.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <cmath>

PolarDiagramWidget::PolarDiagramWidget(
    ApplicationExtended_Interface* application, QWidget* parent, const QList<QColor>& lineColors)
    : DiagramWidget(application, parent, /*depthTest=*/true), m_lineColors(lineColors),
      m_calculation(new ViewCalculation(application, this))
{
    // TakeCalculation is pure virtual in this class, so this function may run only once the
    // derived object is constructed.
    m_calculation->SetCalculation<Curves>([this] { return TakeCalculation(); },
        [this](Curves curves) {
            // Stored before the signal, so that a slot calling GetPolarData gets the new curves.
            m_polarData = std::move(curves);
            emit NewData();
        });
    SetDiagramColors(IsDayMode());
    ToolkitSettings::HearLook(this, &PolarDiagramWidget::OnDayModeChanged);
}

PolarDiagramWidget::~PolarDiagramWidget()
{
    // The members the result callback writes to are destroyed right after this body, so the
    // calculation has to stop first.
    AbortCalculateData();
}

void PolarDiagramWidget::Update()
{
    update();
}

void PolarDiagramWidget::Invalidate()
{
    m_calculation->Changed();
}

void PolarDiagramWidget::OnInvalidationNeeded()
{
    Invalidate();
}

void PolarDiagramWidget::AbortCalculateData()
{
    m_calculation->Abort();
}

void PolarDiagramWidget::SetDiagramColors(bool dayMode)
{
    m_backgroundColor = dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27);
    m_gridColor = dayMode ? QColor(149, 149, 149) : QColor(82, 82, 82);
    m_textColor = dayMode ? QColor(0, 0, 0) : QColor(150, 150, 150);
}

void PolarDiagramWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
    update();
}

QColor PolarDiagramWidget::GetBackgroundColor() const
{
    return m_backgroundColor;
}

QColor PolarDiagramWidget::GetGridColor() const
{
    return m_gridColor;
}

// Asks for no repaint, and the colour lasts only until the next day or night change sets both
// greys again.
void PolarDiagramWidget::SetGridColor(const QColor& color)
{
    m_gridColor = color;
}

QColor PolarDiagramWidget::GetTextColor() const
{
    return m_textColor;
}

void PolarDiagramWidget::SetTextColor(const QColor& color)
{
    m_textColor = color;
}

bool PolarDiagramWidget::GetPrintMode() const
{
    return m_calculation->GetPrintMode();
}

void PolarDiagramWidget::SetPrintMode(bool printMode)
{
    m_calculation->SetPrintMode(printMode);
}

// While a curve is being made, value sees only the finished, normalised curves of earlier
// frequencies: at the third frequency the list holds two. An abort discards those as well.
std::optional<PolarDiagramWidget::Curves> PolarDiagramWidget::CalculateCurves(const QList<double>& frequencies,
    int angles, const ViewCalculation* calculation, const std::function<double(double, int, const Curves&)>& value)
{
    Curves result;
    for (double frequency : frequencies)
    {
        QList<double> curve;
        for (int angle = 0; angle < angles; ++angle)
        {
            curve.append(value(frequency, angle, result));
            if (calculation->Aborted())
                return std::nullopt;
        }
        DiagramFrame::NormalizeCurve(curve);
        result.append(curve);
    }
    return result;
}

// Converts the signal level from decibels to a linear factor: 20 dB gives 10, -20 dB gives 0.1.
// Without a project or view manager the factor is 1, the same as 0 dB.
double PolarDiagramWidget::Amplitude() const
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    ViewManager* viewManager = project ? project->GetViewManager() : nullptr;
    return viewManager ? std::pow(10.0, viewManager->GetSignalLevel() / 20.0) : 1.0;
}

void PolarDiagramWidget::UpdateData()
{
    m_calculation->Start();
}

qint64 PolarDiagramWidget::TasksStarted()
{
    return ViewCalculation::TasksStarted(staticMetaObject);
}

void PolarDiagramWidget::paintGL()
{
    // Has to precede the drawing: in print mode the calculation finishes inside this call, so the
    // curves drawn below are already the new ones.
    m_calculation->StartIfDue();
    ClearBackground();
    DiagramFrame::SetPolarCamera(width(), height(), m_zoom, m_rotationX, m_rotationY, m_rotationZ);
    DrawGrid();
    DrawPolarMapping();
    DrawUpdatingNote(*m_calculation);
}

void PolarDiagramWidget::DrawGrid()
{
    DiagramFrame::DrawPolarGrid(this, m_textColor, m_gridColor, GetPrintMode());
}
