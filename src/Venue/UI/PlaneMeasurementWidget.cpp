/*
 * Turns readings taken from one instrument position (a distance and an angle to each of two edges,
 * plus the edges' widths) into the four corners of a plane. A finished edit goes through
 * TakeReading into m_params, and UpdateParameters then writes the fields and the computed edge
 * positions from there. The create button computes the corners again from m_params and pushes a
 * command on the undo stack. m_params is the one source: the texts are only its display in the
 * current units.
 */
#include "Venue/UI/PlaneMeasurementWidget.h"

#include "Venue/UI/MeasurementHowToWidget.h"
#include "Venue/UI/MeasurementUnits.h"
#include "Venue/UI/TrapezoidalPlaneCreateCommand.h"
#include "ui_PlaneMeasurementWidget.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QEvent>
#include <QUndoStack>

#include <cmath>

namespace
{
constexpr double Pi = 3.141592653589793;
// Two edges closer than this (x and height, metres) are one edge.
constexpr double SameEdge = 0.001;
} // namespace

PlaneMeasurementWidget::PlaneMeasurementWidget(
    ApplicationExtended_Interface* application, QUndoStack& undoStack, QWidget* parent)
    : QWidget(parent), m_app(application), m_undoStack(undoStack), m_ui(new Ui_PlaneMeasurementWidget())
{
    MeasurementUnits::InitResources();
    m_ui->setupUi(this);
    // The two width fields are left out, as GetFocusedElement has no case for them.
    for (QWidget* field : {m_ui->edtPlaneX, m_ui->edtPlaneHeight, m_ui->edtPlaneFrontDistance, m_ui->edtPlaneFrontAngle,
             m_ui->edtPlaneFrontX, m_ui->edtPlaneFrontHeight, m_ui->edtPlaneBackDistance, m_ui->edtPlaneBackAngle,
             m_ui->edtPlaneBackX, m_ui->edtPlaneBackHeight})
        field->installEventFilter(this);
    m_ui->gvHowToGraphic->SetApplication(m_app);
    m_ui->gvHowToGraphic->SetHowToType(MeasurementHowToWidget::PlaneMeasurement);
    // SLOT finds its method by name at run time, so a renamed OnResetNeeded would still compile
    // but no longer be connected.
    MeasurementUnits::ConnectResets(m_app, this, SLOT(OnResetNeeded()));
    ToolkitSettings::HearUnits(this, &PlaneMeasurementWidget::OnMeasuringUnitsChanged);
    ClearParams(m_params);
    UpdateParameters();
}

PlaneMeasurementWidget::~PlaneMeasurementWidget()
{
    // This frees only the struct of pointers; the widgets are children of this one and go with it.
    delete m_ui;
}

// With a null venue the readings can still be entered and previewed, but the create button does
// nothing.
void PlaneMeasurementWidget::SetVenueManager(VenueManager* venueManager)
{
    m_venueManager = venueManager;
}

void PlaneMeasurementWidget::SetContentVisible(bool visible)
{
    m_ui->frmContent->setVisible(visible);
}

void PlaneMeasurementWidget::ClearParams(CalculationParams& params)
{
    params = CalculationParams();
}

// Gives four corners whether or not the readings are usable, since PreviewResults shows positions
// in both cases; only the return value and the reason tell them apart. With the instrument at x 2
// and height 1.5, a front distance of 10 at 30 degrees and a front width of 8, the front corner is
// x 2 + 8.66 = 10.66, y 4, height 1.5 + 5 = 6.5.
bool PlaneMeasurementWidget::CalcPlaneParams(const CalculationParams& params, QList<Point>& points, QString* reason)
{
    points.clear();
    points.reserve(4);
    const double aF = params.frontAngle * Pi / 180.0;
    const double aB = params.backAngle * Pi / 180.0;
    const Point front(params.instrumentX + params.frontDistance * std::cos(aF), params.frontWidth * 0.5,
        params.instrumentHeight + params.frontDistance * std::sin(aF));
    const Point back(params.instrumentX + params.backDistance * std::cos(aB), params.backWidth * 0.5,
        params.instrumentHeight + params.backDistance * std::sin(aB));
    // The order runs around the outline: along one side from front to back, then back along the
    // mirrored side. PreviewResults counts on front and back being the first two.
    points << front << back << back.mirrorY() << front.mirrorY();

    // The first fault found is the one reported. A single width of 0 passes, which narrows that
    // edge to a point; both at 0 would leave no area. Edges count as the same only if x and height
    // both agree, so an upright plane, with equal x but different heights, passes. Two distances
    // of 0 put both edges at the instrument and are caught here too.
    QString fault;
    if (params.frontDistance < 0.0)
        fault = tr("The front edge's distance is negative.");
    else if (params.backDistance < 0.0)
        fault = tr("The back edge's distance is negative.");
    else if (params.frontWidth < 0.0)
        fault = tr("The front edge's width is negative.");
    else if (params.backWidth < 0.0)
        fault = tr("The back edge's width is negative.");
    else if (params.frontWidth == 0.0 && params.backWidth == 0.0)
        fault = tr("The widths of the front and the back edge are both 0.");
    else if (std::abs(front.x() - back.x()) < SameEdge && std::abs(front.z() - back.z()) < SameEdge)
        fault = tr("The readings of the front and the back edge give the same edge: enter the distance and the "
                   "angle of each edge.");
    // Written on success as well, so a text left from an earlier call is replaced by an empty one.
    if (reason)
        *reason = fault;
    return fault.isEmpty();
}

PlaneMeasurementWidget::CalculationParams PlaneMeasurementWidget::GetParams() const
{
    return m_params;
}

// Setting a text from code does not emit editingFinished, so this never runs the slots below
// again.
void PlaneMeasurementWidget::UpdateParameters()
{
    // Each reading is paired with the kind of unit it is shown in; a new reading needs a row here
    // as well as its own slot.
    const struct
    {
        QLineEdit* field;
        double value;
        Units::Unit kind;
    } fields[] = {{m_ui->edtPlaneX, m_params.instrumentX, Units::Length},
        {m_ui->edtPlaneHeight, m_params.instrumentHeight, Units::Length},
        {m_ui->edtPlaneFrontWidth, m_params.frontWidth, Units::Length},
        {m_ui->edtPlaneBackWidth, m_params.backWidth, Units::Length},
        {m_ui->edtPlaneFrontDistance, m_params.frontDistance, Units::Length},
        {m_ui->edtPlaneBackDistance, m_params.backDistance, Units::Length},
        {m_ui->edtPlaneFrontAngle, m_params.frontAngle, Units::Angle},
        {m_ui->edtPlaneBackAngle, m_params.backAngle, Units::Angle}};
    for (const auto& field : fields)
        field.field->setText(MeasurementUnits::Format(m_app, field.value, field.kind));
    PreviewResults();
}

void PlaneMeasurementWidget::PreviewResults()
{
    QList<Point> points;
    // The verdict is ignored on purpose: the positions are shown for faulty readings too, and the
    // fault is told when the button is clicked.
    CalcPlaneParams(m_params, points);
    m_ui->edtPlaneFrontX->setText(MeasurementUnits::Format(m_app, points.at(0).x(), Units::Length));
    m_ui->edtPlaneFrontHeight->setText(MeasurementUnits::Format(m_app, points.at(0).z(), Units::Length));
    m_ui->edtPlaneBackX->setText(MeasurementUnits::Format(m_app, points.at(1).x(), Units::Length));
    m_ui->edtPlaneBackHeight->setText(MeasurementUnits::Format(m_app, points.at(1).z(), Units::Length));
}

// The computed x and height fields count for their edge, just as its distance and angle do.
int PlaneMeasurementWidget::GetFocusedElement() const
{
    if (m_ui->edtPlaneX->hasFocus())
        return FocusedInstrumentPosition;
    if (m_ui->edtPlaneHeight->hasFocus())
        return FocusedInstrumentHeight;
    for (const QWidget* field :
        {m_ui->edtPlaneFrontDistance, m_ui->edtPlaneFrontAngle, m_ui->edtPlaneFrontX, m_ui->edtPlaneFrontHeight})
        if (field->hasFocus())
            return FocusedFrontEdge;
    for (const QWidget* field :
        {m_ui->edtPlaneBackDistance, m_ui->edtPlaneBackAngle, m_ui->edtPlaneBackX, m_ui->edtPlaneBackHeight})
        if (field->hasFocus())
            return FocusedBackEdge;
    return FocusedNone;
}

bool PlaneMeasurementWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The base class's answer is returned unchanged, so watching the focus never swallows an
    // event.
    const bool result = QWidget::eventFilter(watched, event);
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return result;
    // The focus is asked for anew instead of being taken from the watched field: when it moves on
    // to a width field, the FocusOut of the field left behind ends in the default case and clears
    // the label and the highlight.
    switch (GetFocusedElement())
    {
    case FocusedInstrumentPosition:
        m_ui->lblHowToElement->setText(tr("Instrument position"));
        m_ui->gvHowToGraphic->HighlightElement(MeasurementHowToWidget::InstrumentPosition);
        break;
    case FocusedInstrumentHeight:
        m_ui->lblHowToElement->setText(tr("Instrument position"));
        m_ui->gvHowToGraphic->HighlightElement(MeasurementHowToWidget::InstrumentHeight);
        break;
    case FocusedFrontEdge:
        m_ui->lblHowToElement->setText(tr("Front edge"));
        m_ui->gvHowToGraphic->HighlightElement(MeasurementHowToWidget::FrontEdge);
        break;
    case FocusedBackEdge:
        m_ui->lblHowToElement->setText(tr("Back edge"));
        m_ui->gvHowToGraphic->HighlightElement(MeasurementHowToWidget::BackEdge);
        break;
    default:
        m_ui->lblHowToElement->clear();
        m_ui->gvHowToGraphic->HighlightElement(MeasurementHowToWidget::None);
        break;
    }
    return result;
}

void PlaneMeasurementWidget::OnResetNeeded()
{
    ClearParams(m_params);
    UpdateParameters();
}

// The readings themselves stay as they are; only their texts are written again.
void PlaneMeasurementWidget::OnMeasuringUnitsChanged()
{
    UpdateParameters();
}

void PlaneMeasurementWidget::TakeReading(const char* field, double& reading, MeasurementUnits::Reading kind)
{
    // The field is looked up by its object name, so a name that no longer matches the form
    // compiles and the edit is then dropped without a message.
    const auto* edit = findChild<QLineEdit*>(QLatin1String(field));
    if (!edit)
        return;
    // The reading is captured by reference, which holds because the callers pass members of
    // m_params, which live as long as the widget.
    MeasurementUnits::TakeTyped(
        m_app, *edit, kind, [&reading](double value) { reading = value; }, [this] { UpdateParameters(); });
}

// The form's setup connects this slot and those like it by their names (on, object name, signal),
// so renaming a field means renaming its slot and the text passed here.
void PlaneMeasurementWidget::on_edtPlaneX_editingFinished()
{
    TakeReading("edtPlaneX", m_params.instrumentX, MeasurementUnits::Reading::Across);
}

void PlaneMeasurementWidget::on_edtPlaneHeight_editingFinished()
{
    TakeReading("edtPlaneHeight", m_params.instrumentHeight, MeasurementUnits::Reading::Up);
}

void PlaneMeasurementWidget::on_edtPlaneFrontWidth_editingFinished()
{
    TakeReading("edtPlaneFrontWidth", m_params.frontWidth, MeasurementUnits::Reading::Distance);
}

void PlaneMeasurementWidget::on_edtPlaneBackWidth_editingFinished()
{
    TakeReading("edtPlaneBackWidth", m_params.backWidth, MeasurementUnits::Reading::Distance);
}

void PlaneMeasurementWidget::on_edtPlaneFrontDistance_editingFinished()
{
    TakeReading("edtPlaneFrontDistance", m_params.frontDistance, MeasurementUnits::Reading::Distance);
}

void PlaneMeasurementWidget::on_edtPlaneBackDistance_editingFinished()
{
    TakeReading("edtPlaneBackDistance", m_params.backDistance, MeasurementUnits::Reading::Distance);
}

void PlaneMeasurementWidget::on_edtPlaneFrontAngle_editingFinished()
{
    TakeReading("edtPlaneFrontAngle", m_params.frontAngle, MeasurementUnits::Reading::Angle);
}

void PlaneMeasurementWidget::on_edtPlaneBackAngle_editingFinished()
{
    TakeReading("edtPlaneBackAngle", m_params.backAngle, MeasurementUnits::Reading::Angle);
}

void PlaneMeasurementWidget::on_btnCreatePlane_clicked()
{
    if (!m_venueManager)
        return;
    QList<Point> points;
    QString reason;
    // Computed afresh from the stored readings, so the rounding of the displayed texts does not
    // reach the plane.
    if (!CalcPlaneParams(m_params, points, &reason))
    {
        MeasurementUnits::ShowNoPlaneMessage(
            m_app, tr("Cannot create plane"), tr("Unable to create a new plane.\n%1").arg(reason));
        return;
    }
    PushPlaneCreation(points);
}

void PlaneMeasurementWidget::PushPlaneCreation(const QList<Point>& points)
{
    // The stack takes ownership of the command and runs its redo at once, within this call.
    m_undoStack.push(new TrapezoidalPlaneCreateCommand(points, m_venueManager));
}
