/*
 * Turns tape and angle readings of an arena's lower and upper edge into superellipse parameters,
 * and those into a ring of plane segments pushed as one undo step. A static table ties a line
 * edit's name to the stored reading behind it, and display, focus help and input all work from
 * that table. Finished input runs through TakeReading into the two parameter records, from which
 * UpdateParameters writes the texts again. The create button fits the lower edge first and the
 * upper edge after it, and reports the first edge that fails instead of creating anything.
 */
#include "Venue/UI/ArenaMeasurementWidget.h"

#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/EllipsoidalPlaneCreateCommand.h"
#include "Venue/UI/MeasurementUnits.h"
#include "ui_ArenaMeasurementWidget.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QEvent>
#include <QUndoStack>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
constexpr double Pi = 3.141592653589793;

// Readings are kept in degrees, while the standard trigonometric functions take radians.
double Radians(double degrees)
{
    return degrees * Pi / 180.0;
}

// Which of the two edge records a reading belongs to. The center position is shared: TakeReading
// stores it in both, so that each edge can be fitted from its own record alone.
enum Record
{
    BothRecords,
    LowerRecord,
    UpperRecord
};
} // namespace

// One row of the table that links a line edit to its reading. A new reading needs a row here, a
// line edit of the same name in the form and a slot that passes that name to TakeReading.
struct ArenaMeasurementWidget::Field
{
    // Must equal the line edit's object name, since findChild looks it up by this text; a row
    // whose edit isn't found is skipped without a message. TakeReading also derives the kind of
    // reading from the name's ending.
    const char* name;
    Record record;
    // A pointer to member, not to a value: the same member serves the lower and the upper edge,
    // and the record column decides which object it is applied to.
    double CalculationParams::*value;
    Units::Unit kind;
    // What the how-to picture highlights while the field has the focus. Several rows share one
    // element, such as the angle and the distance of the same point.
    MeasurementHowToWidget::MeasurementElement element;
};

const QList<ArenaMeasurementWidget::Field>& ArenaMeasurementWidget::Fields()
{
    using P = CalculationParams;
    using E = MeasurementHowToWidget;
    // Built once and kept until the program ends, so references to its rows stay valid; the setter
    // in TakeReading captures one.
    static const QList<Field> fields = {
        {"edtPosCenterX", BothRecords, &P::PosCenterX, Units::Length, E::Center},
        {"edtPosCenterY", BothRecords, &P::PosCenterY, Units::Length, E::Center},
        {"edtPosCenterZ", BothRecords, &P::PosCenterZ, Units::Length, E::Center},
        {"edtLowerEdge0Angle", LowerRecord, &P::Edge0Angle, Units::Angle, E::LowerEdge0},
        {"edtLowerEdge0Distance", LowerRecord, &P::Edge0Distance, Units::Length, E::LowerEdge0},
        {"edtLowerEdge90Angle", LowerRecord, &P::Edge90Angle, Units::Angle, E::LowerEdge90},
        {"edtLowerEdge90Distance", LowerRecord, &P::Edge90Distance, Units::Length, E::LowerEdge90},
        {"edtLowerEdgeMidPoint1Angle", LowerRecord, &P::MidPoint1Angle, Units::Angle, E::LowerEdgeMidPoint1},
        {"edtLowerEdgeMidPoint1Distance", LowerRecord, &P::MidPoint1Distance, Units::Length, E::LowerEdgeMidPoint1},
        {"edtLowerEdgeOffsetPosX", LowerRecord, &P::OffsetPosX, Units::Length, E::LowerEdgeOffsetPos},
        {"edtLowerEdgeOffsetPosY", LowerRecord, &P::OffsetPosY, Units::Length, E::LowerEdgeOffsetPos},
        {"edtLowerEdgeOffsetPosZ", LowerRecord, &P::OffsetPosZ, Units::Length, E::LowerEdgeOffsetPos},
        {"edtLowerEdgeMidPoint2Angle", LowerRecord, &P::MidPoint2Angle, Units::Angle, E::LowerEdgeMidPoint2},
        {"edtLowerEdgeMidPoint2Distance", LowerRecord, &P::MidPoint2Distance, Units::Length, E::LowerEdgeMidPoint2},
        {"edtUpperEdge0Angle", UpperRecord, &P::Edge0Angle, Units::Angle, E::UpperEdge0},
        {"edtUpperEdge0Distance", UpperRecord, &P::Edge0Distance, Units::Length, E::UpperEdge0},
        {"edtUpperEdge90Angle", UpperRecord, &P::Edge90Angle, Units::Angle, E::UpperEdge90},
        {"edtUpperEdge90Distance", UpperRecord, &P::Edge90Distance, Units::Length, E::UpperEdge90},
        {"edtUpperEdgeMidPoint1Angle", UpperRecord, &P::MidPoint1Angle, Units::Angle, E::UpperEdgeMidPoint1},
        {"edtUpperEdgeMidPoint1Distance", UpperRecord, &P::MidPoint1Distance, Units::Length, E::UpperEdgeMidPoint1},
        {"edtUpperEdgeOffsetPosX", UpperRecord, &P::OffsetPosX, Units::Length, E::UpperEdgeOffsetPos},
        {"edtUpperEdgeOffsetPosY", UpperRecord, &P::OffsetPosY, Units::Length, E::UpperEdgeOffsetPos},
        {"edtUpperEdgeOffsetPosZ", UpperRecord, &P::OffsetPosZ, Units::Length, E::UpperEdgeOffsetPos},
        {"edtUpperEdgeMidPoint2Angle", UpperRecord, &P::MidPoint2Angle, Units::Angle, E::UpperEdgeMidPoint2},
        {"edtUpperEdgeMidPoint2Distance", UpperRecord, &P::MidPoint2Distance, Units::Length, E::UpperEdgeMidPoint2},
    };
    return fields;
}

// The form has to be set up before the table is walked, because findChild can find the edits only
// once they exist. The records are cleared before the first UpdateParameters, which shows their
// values.
ArenaMeasurementWidget::ArenaMeasurementWidget(
    ApplicationExtended_Interface* application, QUndoStack& undoStack, QWidget* parent)
    : QWidget(parent), m_app(application), m_undoStack(undoStack), m_ui(new Ui_ArenaMeasurementWidget())
{
    MeasurementUnits::InitResources();
    // The generated setup also connects slots by name: one called on_, the object's name, an
    // underscore and the signal's name is attached without an explicit connect.
    m_ui->setupUi(this);
    MeasurementUnits::ConnectResets(m_app, this, SLOT(OnResetNeeded()));
    ToolkitSettings::HearUnits(this, &ArenaMeasurementWidget::OnMeasuringUnitsChanged);
    // The edits' focus events go to the edits themselves; the filter lets this widget see them and
    // keep the how-to label and picture in step.
    for (const Field& field : Fields())
        if (QLineEdit* edit = findChild<QLineEdit*>(QLatin1String(field.name)))
            edit->installEventFilter(this);
    m_ui->gvHowToGraphic->SetApplication(m_app);
    m_ui->gvHowToGraphic->SetHowToType(MeasurementHowToWidget::ArenaMeasurement);
    ClearParams(LowerEdgeParams);
    ClearParams(UpperEdgeParams);
    UpdateParameters();
}

ArenaMeasurementWidget::~ArenaMeasurementWidget()
{
    // Frees just the struct of pointers. The widgets it points to are children of this widget and
    // are deleted by the QWidget destructor.
    delete m_ui;
}

void ArenaMeasurementWidget::SetVenueManager(VenueManager* venueManager)
{
    // Until a manager is set, the create button does nothing.
    m_venueManager = venueManager;
}

void ArenaMeasurementWidget::SetContentVisible(bool visible)
{
    m_ui->frmContent->setVisible(visible);
}

// Asks the edits in table order and returns the element of the one with the keyboard focus, or
// None when the focus is elsewhere.
MeasurementHowToWidget::MeasurementElement ArenaMeasurementWidget::GetFocusedElement() const
{
    for (const Field& field : Fields())
        if (const QLineEdit* edit = findChild<QLineEdit*>(QLatin1String(field.name)); edit && edit->hasFocus())
            return field.element;
    return MeasurementHowToWidget::None;
}

// Fits one edge: the half axes a and b come from the 0° and 90° readings, the exponent n from a
// search for the curve that passes closest to the measured mid point. On failure it returns false
// and, if failure isn't null, stores the reason. The center, z, a and b are written even then,
// while n keeps the caller's value, so use the outputs only after true.
bool ArenaMeasurementWidget::CalcSuperEllipseParams(
    const CalculationParams& params, Point& center, double& a, double& b, double& n, double& z, FitFailure* failure)
{
    const auto fail = [failure](FitFailure why) {
        if (failure)
            *failure = why;
        return false;
    };
    center.setX(0.0);
    center.setY(0.0);
    center.setZ(0.0);
    // The distance is measured along the slope: its sine part gives the height, its cosine part
    // the horizontal half axis. With PosCenterZ 1.5, distance 20 and angle 30°, z is 1.5 + 10 =
    // 11.5 and a is about 17.32. The edge's height comes from the 0° reading alone.
    z = params.PosCenterZ + params.Edge0Distance * std::sin(Radians(params.Edge0Angle));
    a = params.Edge0Distance * std::cos(Radians(params.Edge0Angle));
    b = params.Edge90Distance * std::cos(Radians(params.Edge90Angle));
    // Tested before the axes, so a missing offset is the reason reported when several readings are
    // missing. CalcMidPoint divides by this value.
    if (params.OffsetPosX == 0.0)
        return fail(FitNoOffCenterPosition);
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!(a > 0.0))
        return fail(FitNoMainAxis);
    if (!(b > 0.0))
        return fail(FitNoMinorAxis);

    double x = 0.0;
    double y = 0.0;
    if (!CalcMidPoint(params, x, y))
        return fail(FitMidPointUnreachable);
    // The direction of the measured point in degrees, the angle at which each candidate curve is
    // evaluated. A mid point of (3, 4) gives about 53.13.
    const double theta = std::atan2(y - center.y(), x - center.x()) / Pi * 180.0;

    // Starting from infinity lets the first finite distance win. The comparison is strict, so of
    // equally close candidates the smallest exponent stays, and bestN remains 2.0 if no distance
    // compares as smaller.
    double bestDistance = std::numeric_limits<double>::infinity();
    double bestN = 2.0;
    // The candidates grow by 0.1 in double arithmetic: the sum passes 20.0
    // just above it, so 19.9 is the last one tried.
    for (double candidate = 2.0; candidate <= 20.0; candidate += 0.1)
    {
        const Point q = EllipsoidalPlane::CalculatePointAtAngle(a, b, candidate, theta, 0.0);
        const double distance = std::hypot(q.x() - x, q.y() - y, q.z());
        if (distance < bestDistance)
        {
            bestDistance = distance;
            bestN = candidate;
        }
    }
    n = bestN;
    if (failure)
        *failure = FitSucceeded;
    return true;
}

// Finds the mid point as the intersection of two horizontal circles, one around the center and one
// around a point OffsetPosX away along x. With offset 6 and both horizontal distances 5, x = (36 +
// 25 - 25) / 12 = 3 and y = sqrt(25 - 9) = 4. When it returns false, y is untouched and x may
// already hold an unusable value.
bool ArenaMeasurementWidget::CalcMidPoint(const CalculationParams& params, double& x, double& y)
{
    // Slanted readings are reduced to their horizontal part first, as the circles lie in the plan
    // view: 10 at 60° counts as 5.
    const double h1 = params.MidPoint1Distance * std::cos(Radians(params.MidPoint1Angle));
    const double h2 = params.MidPoint2Distance * std::cos(Radians(params.MidPoint2Angle));
    if (params.OffsetPosX == 0.0)
        return false;
    x = (params.OffsetPosX * params.OffsetPosX + h1 * h1 - h2 * h2) / (2.0 * params.OffsetPosX);
    // A tiny offset can make the quotient overflow, which isfinite catches. The second test
    // refuses circles that don't meet and keeps the root real: offset 10 with distances 3 and 4
    // gives x = 4.65, and 9 is less than 21.62.
    if (!std::isfinite(x) || h1 * h1 < x * x)
        return false;
    // Two circles generally cross at two mirrored points; the positive root picks the one on the
    // positive y side. Circles that just touch give y = 0.
    y = std::sqrt(h1 * h1 - x * x);
    return true;
}

void ArenaMeasurementWidget::ClearParams(CalculationParams& params)
{
    params = CalculationParams();
}

ArenaMeasurementWidget::CalculationParams ArenaMeasurementWidget::GetLowerEdgeParams() const
{
    return LowerEdgeParams;
}

ArenaMeasurementWidget::CalculationParams ArenaMeasurementWidget::GetUpperEdgeParams() const
{
    return UpperEdgeParams;
}

// Writes the stored readings into the edits, replacing whatever text stands there. QLineEdit
// doesn't emit editingFinished on setText, so this doesn't lead back into TakeReading.
void ArenaMeasurementWidget::UpdateParameters()
{
    for (const Field& field : Fields())
    {
        // Shared center readings are shown from the lower record, which is enough because
        // TakeReading writes them to both.
        const CalculationParams& record = field.record == UpperRecord ? UpperEdgeParams : LowerEdgeParams;
        if (QLineEdit* edit = findChild<QLineEdit*>(QLatin1String(field.name)))
            edit->setText(MeasurementUnits::Format(m_app, record.*field.value, field.kind));
    }
}

// Follows the focus from field to field. The result of the base class is passed on unchanged, so
// the edits still handle their focus events themselves.
bool ArenaMeasurementWidget::eventFilter(QObject* watched, QEvent* event)
{
    const bool result = QWidget::eventFilter(watched, event);
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return result;
    using E = MeasurementHowToWidget;
    // Looks up the field that has the focus now instead of using the watched one, so gaining and
    // losing the focus take the same path.
    const E::MeasurementElement element = GetFocusedElement();
    switch (element)
    {
    case E::Center:
        m_ui->lblHowToElement->setText(tr("Position center"));
        break;
    case E::LowerEdge0:
    case E::LowerEdge90:
    case E::LowerEdgeMidPoint1:
    case E::LowerEdgeMidPoint2:
        m_ui->lblHowToElement->setText(tr("Lower edge"));
        break;
    // Both edges share this caption, unlike the other edge readings; the picture still gets the
    // exact element and can tell them apart.
    case E::LowerEdgeOffsetPos:
    case E::UpperEdgeOffsetPos:
        m_ui->lblHowToElement->setText(tr("Position off center"));
        break;
    case E::UpperEdge0:
    case E::UpperEdge90:
    case E::UpperEdgeMidPoint1:
    case E::UpperEdgeMidPoint2:
        m_ui->lblHowToElement->setText(tr("Upper edge"));
        break;
    // Reached with None, when no field of the table has the focus: the caption is emptied, and the
    // picture is given None below.
    default:
        m_ui->lblHowToElement->clear();
        break;
    }
    m_ui->gvHowToGraphic->HighlightElement(element);
    return result;
}

// Drops the readings of both edges, then refreshes the edits, which would otherwise go on showing
// the old numbers.
void ArenaMeasurementWidget::OnResetNeeded()
{
    ClearParams(LowerEdgeParams);
    ClearParams(UpperEdgeParams);
    UpdateParameters();
}

void ArenaMeasurementWidget::OnMeasuringUnitsChanged()
{
    // Only the texts change with the units; the stored readings stay as they are and are formatted
    // anew.
    UpdateParameters();
}

// Handles the end of input in the named field: finds its row, works out the kind of reading and
// hands the edit to TakeTyped with one callback that stores a value and one that refreshes the
// texts.
void ArenaMeasurementWidget::TakeReading(const char* name)
{
    for (const Field& field : Fields())
    {
        // Compares the characters, as the same name in two places needn't have the same address.
        if (qstrcmp(field.name, name) != 0)
            continue;
        const QLineEdit* edit = findChild<QLineEdit*>(QLatin1String(name));
        if (!edit)
            break;
        // The field names end in what the reading is.
        const QByteArray reading(name);
        using MeasurementUnits::Reading;
        // The angle test comes first and uses the table; the lengths are told apart by the name's
        // ending. edtLowerEdgeOffsetPosZ is Up, edtUpperEdge0Distance is Distance, and
        // edtPosCenterX matches neither and is Across.
        const Reading kind = field.kind == Units::Angle ? Reading::Angle
            : reading.endsWith('Z')                     ? Reading::Up
            : reading.endsWith("Distance")              ? Reading::Distance
                                                        : Reading::Across;
        MeasurementUnits::TakeTyped(
            m_app, *edit, kind,
            [this, &field](double value) {
                // The two tests exclude the opposite record instead of naming their own, so a
                // BothRecords reading passes both and the two copies of the center stay equal.
                if (field.record != UpperRecord)
                    LowerEdgeParams.*field.value = value;
                if (field.record != LowerRecord)
                    UpperEdgeParams.*field.value = value;
            },
            [this] { UpdateParameters(); });
        return;
    }
    // Reached only for a name without a row or without an edit; the edits then go back to the
    // stored readings.
    UpdateParameters();
}

// Fits both edges and creates the planes only if both succeed. A failed fit ends in a message,
// with nothing pushed onto the undo stack.
void ArenaMeasurementWidget::on_btnCreatePlane_clicked()
{
    if (!m_venueManager)
        return;
    Point center;
    double innerA = 0.0, innerB = 0.0, innerN = 2.0, innerZ = 0.0;
    double outerA = 0.0, outerB = 0.0, outerN = 2.0, outerZ = 0.0;
    FitFailure failure = FitSucceeded;
    // Names the edge in the message. It turns false once the lower fit has succeeded, so a failure
    // found after that belongs to the upper edge.
    bool lower = true;
    if (CalcSuperEllipseParams(LowerEdgeParams, center, innerA, innerB, innerN, innerZ, &failure))
    {
        lower = false;
        // The return value isn't needed here: the fit sets failure on success as well as on
        // failure, and the test below reads it.
        CalcSuperEllipseParams(UpperEdgeParams, center, outerA, outerB, outerN, outerZ, &failure);
    }
    if (failure != FitSucceeded)
    {
        const QString edge = lower ? tr("lower edge") : tr("upper edge");
        QString text;
        switch (failure)
        {
        case FitNoOffCenterPosition:
            text = tr("Unable to create new planes. \nDistance (x) between Center position and Off center position "
                      "(%1) is too small.\nMinimum distance recommended: one third of half the length of the main "
                      "axis.")
                       .arg(edge);
            break;
        case FitNoMainAxis:
            text = tr("Unable to create new planes. \nThe 0° reading (%1) places the edge at the center: enter the "
                      "distance and the angle to the edge point in the 0° direction.")
                       .arg(edge);
            break;
        case FitNoMinorAxis:
            text = tr("Unable to create new planes. \nThe 90° reading (%1) places the edge at the center: enter the "
                      "distance and the angle to the edge point in the 90° direction.")
                       .arg(edge);
            break;
        // Takes the remaining reason, FitMidPointUnreachable, where the two circles of
        // CalcMidPoint have no common point.
        default:
            text = tr("Unable to create new planes. \nThe two mid point readings (%1) do not meet in one point: "
                      "check both mid point readings and the off center position.")
                       .arg(edge);
            break;
        }
        MeasurementUnits::ShowNoPlaneMessage(m_app, tr("Cannot create planes"), text);
        return;
    }
    const int segments = m_ui->cmbSegments->currentText().toInt();
    // toInt gives 0 for text that isn't a number, so this covers an empty choice too and keeps the
    // division by segments valid.
    if (segments < 1)
        return;
    // The lower edge becomes the inner curve of the planes and the upper edge the outer one.
    PushPlanesCreation(center, segments, innerA, innerB, innerN, innerZ, outerA, outerB, outerN, outerZ);
}

// clang-format off
void ArenaMeasurementWidget::on_edtPosCenterX_editingFinished() { TakeReading("edtPosCenterX"); }
// These slots are connected through their names, so renaming a field in the form means changing
// its slot, the text passed here and its table row together.
void ArenaMeasurementWidget::on_edtPosCenterY_editingFinished() { TakeReading("edtPosCenterY"); }
void ArenaMeasurementWidget::on_edtPosCenterZ_editingFinished() { TakeReading("edtPosCenterZ"); }
void ArenaMeasurementWidget::on_edtLowerEdge0Angle_editingFinished() { TakeReading("edtLowerEdge0Angle"); }
void ArenaMeasurementWidget::on_edtLowerEdge0Distance_editingFinished() { TakeReading("edtLowerEdge0Distance"); }
void ArenaMeasurementWidget::on_edtLowerEdge90Angle_editingFinished() { TakeReading("edtLowerEdge90Angle"); }
void ArenaMeasurementWidget::on_edtLowerEdge90Distance_editingFinished() { TakeReading("edtLowerEdge90Distance"); }
void ArenaMeasurementWidget::on_edtLowerEdgeMidPoint1Angle_editingFinished() { TakeReading("edtLowerEdgeMidPoint1Angle"); }
void ArenaMeasurementWidget::on_edtLowerEdgeMidPoint1Distance_editingFinished() { TakeReading("edtLowerEdgeMidPoint1Distance"); }
void ArenaMeasurementWidget::on_edtLowerEdgeOffsetPosX_editingFinished() { TakeReading("edtLowerEdgeOffsetPosX"); }
void ArenaMeasurementWidget::on_edtLowerEdgeOffsetPosY_editingFinished() { TakeReading("edtLowerEdgeOffsetPosY"); }
void ArenaMeasurementWidget::on_edtLowerEdgeOffsetPosZ_editingFinished() { TakeReading("edtLowerEdgeOffsetPosZ"); }
void ArenaMeasurementWidget::on_edtLowerEdgeMidPoint2Angle_editingFinished() { TakeReading("edtLowerEdgeMidPoint2Angle"); }
void ArenaMeasurementWidget::on_edtLowerEdgeMidPoint2Distance_editingFinished() { TakeReading("edtLowerEdgeMidPoint2Distance"); }
void ArenaMeasurementWidget::on_edtUpperEdge0Angle_editingFinished() { TakeReading("edtUpperEdge0Angle"); }
void ArenaMeasurementWidget::on_edtUpperEdge0Distance_editingFinished() { TakeReading("edtUpperEdge0Distance"); }
void ArenaMeasurementWidget::on_edtUpperEdge90Angle_editingFinished() { TakeReading("edtUpperEdge90Angle"); }
void ArenaMeasurementWidget::on_edtUpperEdge90Distance_editingFinished() { TakeReading("edtUpperEdge90Distance"); }
void ArenaMeasurementWidget::on_edtUpperEdgeMidPoint1Angle_editingFinished() { TakeReading("edtUpperEdgeMidPoint1Angle"); }
void ArenaMeasurementWidget::on_edtUpperEdgeMidPoint1Distance_editingFinished() { TakeReading("edtUpperEdgeMidPoint1Distance"); }
void ArenaMeasurementWidget::on_edtUpperEdgeOffsetPosX_editingFinished() { TakeReading("edtUpperEdgeOffsetPosX"); }
void ArenaMeasurementWidget::on_edtUpperEdgeOffsetPosY_editingFinished() { TakeReading("edtUpperEdgeOffsetPosY"); }
void ArenaMeasurementWidget::on_edtUpperEdgeOffsetPosZ_editingFinished() { TakeReading("edtUpperEdgeOffsetPosZ"); }
void ArenaMeasurementWidget::on_edtUpperEdgeMidPoint2Angle_editingFinished() { TakeReading("edtUpperEdgeMidPoint2Angle"); }
void ArenaMeasurementWidget::on_edtUpperEdgeMidPoint2Distance_editingFinished() { TakeReading("edtUpperEdgeMidPoint2Distance"); }
// clang-format on

void ArenaMeasurementWidget::PushPlanesCreation(const Point& center, int segments, double innerA, double innerB,
    double innerN, double innerZ, double outerA, double outerB, double outerN, double outerZ)
{
    // The planes of one click are one step: a single undo takes them all
    // back.
    auto parent = std::make_unique<EditorParentCommand>(m_venueManager, m_app);
    // The full circle is divided evenly: 8 segments give a span of 45° and starts at 0, 45, 90 and
    // so on up to 315.
    const double span = 360.0 / segments;
    double start = 0.0;
    for (int i = 0; i < segments; ++i)
    {
        // The new command isn't kept here because it attaches itself to the parent command, which
        // owns its children and deletes them.
        new EllipsoidalPlaneCreateCommand(
            center, start, span, innerA, innerB, innerN, innerZ, outerA, outerB, outerN, outerZ, parent.get());
        start += span;
    }
    parent->UpdateText();
    // The stack takes ownership, hence the release. Pushing also runs the command's redo at once,
    // so the children have to be in place before this line.
    m_undoStack.push(parent.release());
}
