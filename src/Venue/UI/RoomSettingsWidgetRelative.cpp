/*
 * Steps the selected venue elements by fixed amounts and turns them to an entered angle, putting
 * the changes on an undo stack as commands. SetSelectedRoomObjects settles the selection, the type
 * its elements share and, if the venue's multi-selection group is selected, that group beside its
 * members; the shared type then picks the page and the rotation entry. A click handler works out
 * one signed step and passes it to StepEach or to one of the origin steppers, where the commands
 * are gathered under a common parent. Changes to the elements come back through FollowedElements,
 * and while the venue is still changing the refresh waits for its ChangesFinished signal.
 */
#include "Venue/UI/RoomSettingsWidgetRelative.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Utility/UI/DoubleIncrementDecrementButton.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/UiUtilities.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/Cuboid.h"
#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/UI/CuboidHeightChangeCommand.h"
#include "Venue/UI/CuboidResizeCommand.h"
#include "Venue/UI/CurvedPlaneCommands.h"
#include "Venue/UI/CurrentVenue.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/FollowedElements.h"
#include "Venue/UI/OriginChangeCommand.h"
#include "Venue/UI/PolygonalPlaneCommands.h"
#include "Venue/UI/RoomObjectHelper.h"
#include "Venue/UI/RotationZChangeCommand.h"
#include "ui_RoomSettingsWidgetRelative.h"

#include <QUndoStack>

#include <cmath>
#include <utility>

namespace
{
// The same two amounts serve lengths, angles and curvatures alike: a fine click adds 0.1 m to a
// width, 0.1 degrees to a span or 0.1 to an exponent.
constexpr double FineStep = 0.1;
constexpr double CoarseStep = 1.0;
constexpr double LeastMove = 0.001;

// The axes are tested one by one, not as a distance, and one that reaches a millimetre is enough.
// A shift of 0.0009 m on all three is therefore no move.
bool Moves(const Point& from, const Point& to)
{
    return std::abs(to.x() - from.x()) >= LeastMove || std::abs(to.y() - from.y()) >= LeastMove
        || std::abs(to.z() - from.z()) >= LeastMove;
}

// Stepped origins keep to a grid of centimetres.
double Rounded(double metres)
{
    // Rounding goes through decimal text: 1.234 stepped by 0.1 gives 1.334, the text "1.33" and
    // then 1.33. An origin off the grid thus lands on it with the first step, and repeated steps
    // of 0.1 do not pile up binary remainders.
    return QString::number(metres, 'f', 2).toDouble();
}

// Works on the element's own origin, not on venue coordinates, and returns a new point; the
// element itself stays unchanged until a command is applied. Axis 0 is x, 1 is y and anything else
// z. The two other coordinates keep their digits unrounded.
Point Stepped(const RoomObject& element, int axis, double step)
{
    Point origin = element.GetOrigin();
    if (axis == 0)
        origin.setX(Rounded(origin.x() + step));
    else if (axis == 1)
        origin.setY(Rounded(origin.y() + step));
    else
        origin.setZ(Rounded(origin.z() + step));
    return origin;
}
} // namespace

// The undo stack is held by reference and has to outlive the widget. m_followed is a child of this
// widget, while the form object is plain memory that the destructor deletes.
RoomSettingsWidgetRelative::RoomSettingsWidgetRelative(
    ApplicationExtended_Interface* app, QUndoStack& undoStack, QWidget* parent)
    : QWidget(parent), m_app(app), m_followed(new FollowedElements(this)), m_undoStack(undoStack),
      m_ui(new Ui_RoomSettingsWidgetRelative)
{
    // Must come first, as the entries used below exist only afterwards. It also connects the slots
    // named on_<widget>_<signal> by their names, so renaming a widget in the form or a handler
    // here cuts the connection without a compile error.
    m_ui->setupUi(this);
    connect(m_followed, &FollowedElements::Changed, this, &RoomSettingsWidgetRelative::OnRoomObjectChanged);
    connect(m_followed, &FollowedElements::PlaneTypeChanged, this, &RoomSettingsWidgetRelative::OnPlaneTypeChanged);
    connect(m_followed, &FollowedElements::AboutToBeDeleted, this,
        &RoomSettingsWidgetRelative::OnRoomObjectsAboutToBeDeleted);
    // These are the six entries RotationEntryOf can return. An entry added there needs its unit
    // set here as well.
    for (DoubleSpinBox* entry :
        {m_ui->incDecTrapezoidalPlaneRotation, m_ui->incDecMRotation, m_ui->incDecCircularPlaneRotationAngle,
            m_ui->incDecEllipsoidalPlaneRotation, m_ui->incDecCuboidRotation, m_ui->incDecTriangularPlaneRotation})
        entry->SetUnit(Units::Angle);
}

RoomSettingsWidgetRelative::~RoomSettingsWidgetRelative()
{
    // Done before the form goes, because the handlers connected to m_followed use m_ui. m_followed
    // itself is destroyed later, with the other children of the widget.
    m_followed->Clear();
    delete m_ui;
}

// Gives null as soon as the application, the project or the venue is absent, so callers have to
// check. The group is asked for anew on each call instead of being kept, so the answer fits the
// project that is open at that time.
RoomObject* RoomSettingsWidgetRelative::VenueMultiselectionGroup() const
{
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    VenueManager* venue = project ? project->GetVenueManager() : nullptr;
    return venue ? venue->GetMultiselectionGroupObject() : nullptr;
}

// The order matters: the shared type must be known before the page and the rotation entry are
// chosen by it, and the pages are all hidden before DisplayRoomObjects shows one, since that
// method hides none.
void RoomSettingsWidgetRelative::SetSelectedRoomObjects(const QList<RoomObject*>& elements)
{
    m_selectedRoomObjects = elements;
    m_multiselectionGroup = nullptr;
    m_sharedObjectType = RoomObjectHelper::GetSharedObjectType(elements);
    if (elements.size() == 1)
    {
        RoomObject* only = elements.first();
        // The venue's multi-selection group stands for its members. The members become the shown
        // selection and decide the page, while the group is remembered so that moves and turns can
        // act on it as a whole.
        if (only == VenueMultiselectionGroup())
        {
            m_multiselectionGroup = only;
            m_selectedRoomObjects = only->GetChildRoomObjects();
            m_sharedObjectType = RoomObjectHelper::GetSharedObjectType(m_selectedRoomObjects);
        }
        // With a single selected object its geometry is watched, so that the rotation entry
        // follows. The unique connection keeps a second selection of the same object from calling
        // the slot twice per change.
        connect(only, &RoomObject::GeometryChanged, this, &RoomSettingsWidgetRelative::OnGeometryChanged,
            Qt::UniqueConnection);
    }
    ConnectSignals(m_selectedRoomObjects);
    ResetWidgets();
    UpdateGeometry();
    DisplayRoomObjects(m_selectedRoomObjects);
    UpdateRotationComboBoxState();
}

void RoomSettingsWidgetRelative::ConnectSignals(const QList<RoomObject*>& elements)
{
    // The elements, and the members of those that are groups, followed
    // through their venue: their changes are shown, and a deleted one is
    // taken out of the selection.
    QList<RoomObject*> followed;
    QList<RoomObject*> next = elements;
    // Groups are opened level by level. For a group holding a plane and an inner group with a
    // cuboid, the first pass takes the outer group, the second the plane and the inner group, the
    // third the cuboid; then no members are left and the loop ends. A null entry is not opened.
    while (!next.isEmpty())
    {
        followed += next;
        QList<RoomObject*> members;
        for (const RoomObject* element : qAsConst(next))
            if (element && element->GetObjectType() == kelvon::Venue::Group)
                members += element->GetChildRoomObjects();
        next = members;
    }
    m_followed->Follow(followed);
}

// Types without a case here, groups and mixed selections among them, get the mixed page. The cases
// have to match those of RotationEntryOf.
QWidget* RoomSettingsWidgetRelative::PageOf(int type) const
{
    switch (type)
    {
    case kelvon::Venue::Trapezoidal:
        return m_ui->frmSelectedTrapezoidalPlaneRelative;
    case kelvon::Venue::Circular:
        return m_ui->frmSelectedCircularPlaneRelative;
    case kelvon::Venue::Ellipsoidal:
        return m_ui->frmSelectedEllipsoidalPlaneRelative;
    case kelvon::Venue::Cuboid:
        return m_ui->frmSelectedCuboidRelative;
    case kelvon::Venue::Triangular:
        return m_ui->frmSelectedTriangularPlaneRelative;
    default:
        return m_ui->frmSelectedMixedRelative;
    }
}

// Mirrors PageOf case by case. A kind added there but not here would show its own page while its
// angle went to the entry for mixed selections.
DoubleSpinBox* RoomSettingsWidgetRelative::RotationEntryOf(int type) const
{
    switch (type)
    {
    case kelvon::Venue::Trapezoidal:
        return m_ui->incDecTrapezoidalPlaneRotation;
    case kelvon::Venue::Circular:
        return m_ui->incDecCircularPlaneRotationAngle;
    case kelvon::Venue::Ellipsoidal:
        return m_ui->incDecEllipsoidalPlaneRotation;
    case kelvon::Venue::Cuboid:
        return m_ui->incDecCuboidRotation;
    case kelvon::Venue::Triangular:
        return m_ui->incDecTriangularPlaneRotation;
    default:
        return m_ui->incDecMRotation;
    }
}

// Follows m_sharedObjectType, so the answer can change with a new selection and also after a
// deletion that leaves elements of one kind.
QWidget* RoomSettingsWidgetRelative::GetShownPage() const
{
    return PageOf(m_sharedObjectType);
}

DoubleSpinBox* RoomSettingsWidgetRelative::GetRotationEntry() const
{
    return RotationEntryOf(m_sharedObjectType);
}

void RoomSettingsWidgetRelative::ResetWidgets()
{
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it if the frames had different classes.
    for (QWidget* page : {static_cast<QWidget*>(m_ui->frmSelectedTrapezoidalPlaneRelative),
             static_cast<QWidget*>(m_ui->frmSelectedMixedRelative),
             static_cast<QWidget*>(m_ui->frmSelectedCircularPlaneRelative),
             static_cast<QWidget*>(m_ui->frmSelectedEllipsoidalPlaneRelative),
             static_cast<QWidget*>(m_ui->frmSelectedCuboidRelative),
             static_cast<QWidget*>(m_ui->frmSelectedTriangularPlaneRelative)})
        page->hide();
}

void RoomSettingsWidgetRelative::UpdateGeometry()
{
    // The entry shows what it turns: the multi-selection while its members
    // are shown, otherwise the first shown element.
    const RoomObject* source = m_multiselectionGroup;
    if (!source && !m_selectedRoomObjects.isEmpty())
        source = m_selectedRoomObjects.first();
    // With nothing selected the venue's group is tried as a last source; if that is absent too,
    // the entry shows 0.
    if (!source)
        source = VenueMultiselectionGroup();
    DoubleSpinBox* entry = RotationEntryOf(m_sharedObjectType);
    // Without the block, setting the value could raise ValueChanged, whose slots call Rotate and
    // would put a turn on the undo stack that nobody asked for. The former state is restored
    // afterwards, so an entry that was already blocked stays so.
    const bool blocked = entry->blockSignals(true);
    entry->SetValue(source ? source->GetRotationZ() : 0.0);
    entry->blockSignals(blocked);
}

// There are no amounts to fill in, since the buttons work relative to what the elements have.
// Showing means making the page for the shared type visible, and one locked element disables that
// page as a whole.
void RoomSettingsWidgetRelative::DisplayRoomObjects(const QList<RoomObject*>& elements)
{
    QWidget* page = PageOf(m_sharedObjectType);
    page->setVisible(true);
    page->setEnabled(!RoomObjectHelper::AnyObjectLocked(elements));
}

void RoomSettingsWidgetRelative::UpdateRotationComboBoxState()
{
    DoubleSpinBox* entry = RotationEntryOf(m_sharedObjectType);
    // One element of this kind among many is enough to switch rotation off for the selection,
    // because Rotate would turn them all. The tooltip is emptied in the other case, so that the
    // reason does not linger on an enabled entry.
    const bool earlyReflections = RoomObjectHelper::ListContainsEarlyReflectionsAreaPlaneType(m_selectedRoomObjects);
    entry->setEnabled(!earlyReflections);
    entry->setToolTip(earlyReflections ? tr("Venue elements of type Early reflections cannot be rotated.") : QString());
}

void RoomSettingsWidgetRelative::OnRoomObjectChanged()
{
    // Each of many members that change in one step would show them all
    // again: they are shown once, at the step's end.
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    VenueManager* venue = project ? project->GetVenueManager() : nullptr;
    if (venue && venue->IsChanging())
    {
        // The flag merges any number of changes within a step into one display.
        m_displayPending = true;
        // Repeated calls leave one connection, which then stays in place. OnVenueChangesFinished
        // therefore also runs after later steps that did not touch the selection, which is why it
        // goes by the pending flags.
        connect(venue, &VenueManager::ChangesFinished, this, &RoomSettingsWidgetRelative::OnVenueChangesFinished,
            Qt::UniqueConnection);
        return;
    }
    DisplayRoomObjects(m_selectedRoomObjects);
}

// Handles two pending tasks that can be set independently: a deletion asks for the shared type, a
// change asks for the display.
void RoomSettingsWidgetRelative::OnVenueChangesFinished()
{
    // Reads and clears the flag in one go. The type is settled before anything is displayed, since
    // DisplayRoomObjects picks the page by it.
    if (std::exchange(m_sharedTypePending, false))
        m_sharedObjectType = RoomObjectHelper::GetSharedObjectType(m_selectedRoomObjects);
    if (!m_displayPending)
        return;
    m_displayPending = false;
    DisplayRoomObjects(m_selectedRoomObjects);
}

// The rotation entry is the one thing here that shows a geometric value, so refreshing it is
// enough.
void RoomSettingsWidgetRelative::OnGeometryChanged()
{
    UpdateGeometry();
}

// The type of a plane decides whether it may be turned, so a change to or from early reflections
// has to switch the entry.
void RoomSettingsWidgetRelative::OnPlaneTypeChanged()
{
    UpdateRotationComboBoxState();
}

void RoomSettingsWidgetRelative::OnRoomObjectsAboutToBeDeleted(const QSet<const RoomObject*>& elements)
{
    // A step deletes in the selection's order: each is found at the front;
    // a clear's elements leave in one pass.
    m_selectedRoomObjects.removeEach(elements);
    // The kind the rest share, once after a step that deletes many.
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    VenueManager* venue = project ? project->GetVenueManager() : nullptr;
    if (venue && venue->IsChanging())
    {
        // The elements have left the selection already; just the shared type waits. Until the
        // venue reports the end, m_sharedObjectType still describes the selection from before the
        // deletion.
        m_sharedTypePending = true;
        connect(venue, &VenueManager::ChangesFinished, this, &RoomSettingsWidgetRelative::OnVenueChangesFinished,
            Qt::UniqueConnection);
        return;
    }
    m_sharedObjectType = RoomObjectHelper::GetSharedObjectType(m_selectedRoomObjects);
}

// The sign carries the direction: a fine decrement gives -0.1, a coarse increment 1.0. Handlers
// call this once per click and pass the result on, so all elements of that click get the same step
// even if the coarse state changes meanwhile.
double RoomSettingsWidgetRelative::Step(bool decrement)
{
    const double step = UiUtilities::IsCoarseStep() ? CoarseStep : FineStep;
    return decrement ? -step : step;
}

// The callback gets an element and the parent command. It creates its command with new and does
// not keep it, because the parent takes it over. A callback may also create none, which leaves
// that element out of the step.
template <class Element, class Add>
void RoomSettingsWidgetRelative::StepEach(const QList<Element*>& elements, Add add)
{
    EditorParentCommand::PushForEach(m_undoStack, CurrentVenue(m_app), m_app, elements, add);
}

// Fills the given compound but does not push it, so it can be used for a step of its own as well
// as inside a larger one. An element that would not move adds no command.
void RoomSettingsWidgetRelative::StepOrigins(
    const QList<RoomObject*>& elements, int axis, double step, EditorParentCommand& compound)
{
    for (RoomObject* element : elements)
    {
        const Point origin = Stepped(*element, axis, step);
        if (Moves(element->GetOrigin(), origin))
            new OriginChangeCommand(*element, element->GetOrigin(), origin, &compound);
    }
}

// When the multi-selection is shown, the group's origin moves and one command covers all members,
// which keeps their places relative to one another. Otherwise each shown element is stepped by
// itself.
void RoomSettingsWidgetRelative::StepSelectionOrigin(int axis, bool decrement)
{
    if (!m_multiselectionGroup)
    {
        StepOwnOrigins(axis, decrement);
        return;
    }
    // The group is taken from the venue again, not from the stored pointer, and without one the
    // click has no effect.
    RoomObject* group = VenueMultiselectionGroup();
    if (!group)
        return;
    const Point origin = Stepped(*group, axis, Step(decrement));
    if (Moves(group->GetOrigin(), origin))
        m_undoStack.push(new OriginChangeCommand(*group, group->GetOrigin(), origin, CurrentVenue(m_app)));
}

// Passes over the group on purpose of its callers: even while the multi-selection is shown, the
// origins stepped are those of its members.
void RoomSettingsWidgetRelative::StepOwnOrigins(int axis, bool decrement)
{
    StepOriginsOf(m_selectedRoomObjects, axis, Step(decrement));
}

void RoomSettingsWidgetRelative::StepOriginsOf(const QList<RoomObject*>& elements, int axis, double step)
{
    // The compound starts empty and may remain so if no element moves. PushOrDiscard then decides
    // its fate, so it must not be used after that call.
    auto* compound = new EditorParentCommand(CurrentVenue(m_app), m_app);
    StepOrigins(elements, axis, step, *compound);
    EditorParentCommand::PushOrDiscard(m_undoStack, compound);
}

// The value is a target angle and not a step: elements at 10 and 30 degrees both stand at 45 after
// 45 is entered. A shown multi-selection is turned as one object, through its group. The former
// angle goes into the command beside the new one.
void RoomSettingsWidgetRelative::Rotate(double value)
{
    const QList<RoomObject*> turned =
        m_multiselectionGroup ? QList<RoomObject*>{m_multiselectionGroup} : m_selectedRoomObjects.Live();
    EditorParentCommand::PushForEach(
        m_undoStack, CurrentVenue(m_app), m_app, turned, [value](RoomObject& element, EditorParentCommand* parent) {
            new RotationZChangeCommand(element, element.GetRotationZ(), value, parent);
        });
}

// Quadrangular planes.
void RoomSettingsWidgetRelative::on_incDecTrapezoidalPlanePosX_IncDecClicked(bool decrement)
{
    // On this page x and y move the group as a whole if there is one, while the handlers below
    // step a value of each plane.
    StepSelectionOrigin(0, decrement);
}
void RoomSettingsWidgetRelative::on_incDecTrapezoidalPlanePosY_IncDecClicked(bool decrement)
{
    StepSelectionOrigin(1, decrement);
}
void RoomSettingsWidgetRelative::on_incDecTrapezoidalPlanePosZ_IncDecClicked(bool decrement)
{
    // Height here means the front edge, not the origin. Each plane is stepped from its own value,
    // so fronts at 1.0 and 2.0 m become 1.1 and 2.1 m, and unlike stepped origins the results are
    // not rounded to centimetres.
    StepEach(RoomObjectHelper::GetTrapezoidalPlanes(m_selectedRoomObjects),
        [step = Step(decrement)](TrapezoidalPlane& plane, EditorParentCommand* parent) {
            new TrapezoidalPlaneFrontZChangeCommand(plane, plane.GetFrontZ() + step, parent);
        });
}
void RoomSettingsWidgetRelative::on_incDecTrapezoidalPlaneFrontWidth_IncDecClicked(bool decrement)
{
    StepEach(RoomObjectHelper::GetTrapezoidalPlanes(m_selectedRoomObjects),
        [step = Step(decrement)](TrapezoidalPlane& plane, EditorParentCommand* parent) {
            new TrapezoidalPlaneFrontWidthChangeCommand(plane, plane.GetFrontWidth() + step, parent);
        });
}
void RoomSettingsWidgetRelative::on_incDecTrapezoidalPlaneBackDepth_IncDecClicked(bool decrement)
{
    // The step is added to the distance of the back edge, the value the settings panel shows as
    // back x; the front has its own handlers.
    StepEach(RoomObjectHelper::GetTrapezoidalPlanes(m_selectedRoomObjects),
        [step = Step(decrement)](TrapezoidalPlane& plane, EditorParentCommand* parent) {
            new TrapezoidalPlaneBackDistChangeCommand(plane, plane.GetBackDist() + step, parent);
        });
}
void RoomSettingsWidgetRelative::on_incDecTrapezoidalPlaneBackWidth_IncDecClicked(bool decrement)
{
    StepEach(RoomObjectHelper::GetTrapezoidalPlanes(m_selectedRoomObjects),
        [step = Step(decrement)](TrapezoidalPlane& plane, EditorParentCommand* parent) {
            new TrapezoidalPlaneBackWidthChangeCommand(plane, plane.GetBackWidth() + step, parent);
        });
}
void RoomSettingsWidgetRelative::on_incDecTrapezoidalPlaneBackHeight_IncDecClicked(bool decrement)
{
    // The back edge is stepped apart from the front edge, which the handler for PosZ takes care
    // of.
    StepEach(RoomObjectHelper::GetTrapezoidalPlanes(m_selectedRoomObjects),
        [step = Step(decrement)](TrapezoidalPlane& plane, EditorParentCommand* parent) {
            new TrapezoidalPlaneBackZChangeCommand(plane, plane.GetBackZ() + step, parent);
        });
}
void RoomSettingsWidgetRelative::on_incDecTrapezoidalPlaneRotation_ValueChanged(double value)
{
    // The entry delivers the full angle, so no step is worked out. Updates made by UpdateGeometry
    // do not arrive here, as it blocks the signal.
    Rotate(value);
}

// Mixed selections and groups.
void RoomSettingsWidgetRelative::on_incDecMDepth_IncDecClicked(bool decrement)
{
    // The group, if there is one, is put into a list of one element, so the same stepper serves
    // both cases. Depth is the x axis, width the y axis.
    StepOriginsOf(m_multiselectionGroup ? QList<RoomObject*>{m_multiselectionGroup} : m_selectedRoomObjects.Live(), 0,
        Step(decrement));
}
void RoomSettingsWidgetRelative::on_incDecMWidth_IncDecClicked(bool decrement)
{
    StepOriginsOf(m_multiselectionGroup ? QList<RoomObject*>{m_multiselectionGroup} : m_selectedRoomObjects.Live(), 1,
        Step(decrement));
}
void RoomSettingsWidgetRelative::on_incDecMHeight_IncDecClicked(bool decrement)
{
    const double step = Step(decrement);
    if (m_multiselectionGroup)
    {
        StepOriginsOf({m_multiselectionGroup}, 2, step);
        return;
    }
    // Elements of different kinds have different heights to step, yet all commands hang on the
    // same parent. With a fine step an arc whose inner edge is at 0.5 goes to 0.6, while a cuboid
    // at 1.234 goes through StepOrigins and is rounded to 1.33.
    StepEach(m_selectedRoomObjects.Live(), [this, step](RoomObject& element, EditorParentCommand* parent) {
        if (auto* arc = qobject_cast<CircularPlane*>(&element))
            new CircularPlaneInnerZChangeCommand(*arc, arc->GetInnerZ(), arc->GetInnerZ() + step, parent);
        else if (auto* ellipse = qobject_cast<EllipsoidalPlane*>(&element))
            new EllipsoidalPlaneLowerEdgeZChangeCommand(
                *ellipse, ellipse->GetInnerZ(), ellipse->GetInnerZ() + step, parent);
        else if (auto* plane = qobject_cast<TrapezoidalPlane*>(&element))
            new TrapezoidalPlaneFrontZChangeCommand(*plane, plane->GetFrontZ() + step, parent);
        else
            StepOrigins({&element}, 2, step, *parent);
    });
}
void RoomSettingsWidgetRelative::on_incDecMRotation_ValueChanged(double value)
{
    Rotate(value);
}

// Arc-segment planes.
void RoomSettingsWidgetRelative::on_incDecCircularPlaneDepth_IncDecClicked(bool decrement)
{
    // Arc planes are stepped by their own origins in x and y, also when a multi-selection is
    // shown; the other planes' pages move the group in that case.
    StepOwnOrigins(0, decrement);
}
void RoomSettingsWidgetRelative::on_incDecCircularPlaneWidth_IncDecClicked(bool decrement)
{
    StepOwnOrigins(1, decrement);
}
void RoomSettingsWidgetRelative::on_incDecCircularPlaneHeight_IncDecClicked(bool decrement)
{
    // The front height is the inner edge; the outer edge is stepped by the handler for the back
    // height. The command is given the old value along with the new one.
    StepEach(RoomObjectHelper::GetCircularPlanes(m_selectedRoomObjects),
        [step = Step(decrement)](CircularPlane& plane, EditorParentCommand* parent) {
            new CircularPlaneInnerZChangeCommand(plane, plane.GetInnerZ(), plane.GetInnerZ() + step, parent);
        });
}
void RoomSettingsWidgetRelative::on_incDecCircularPlaneBackHeight_IncDecClicked(bool decrement)
{
    StepEach(RoomObjectHelper::GetCircularPlanes(m_selectedRoomObjects),
        [step = Step(decrement)](CircularPlane& plane, EditorParentCommand* parent) {
            new CircularPlaneOuterZChangeCommand(plane, plane.GetOuterZ(), plane.GetOuterZ() + step, parent);
        });
}
namespace
{
// One radius of a pair stepped; the inner edge never lies outside the
// outer one.
void StepRadius(CircularPlane& plane, bool axisB, bool outer, double step, EditorParentCommand* parent)
{
    // Both radii of the chosen axis are read, because the command takes the pair, old and new,
    // although one of the two changes.
    const double inner = axisB ? plane.GetInnerRadiusB() : plane.GetInnerRadiusA();
    const double outerRadius = axisB ? plane.GetOuterRadiusB() : plane.GetOuterRadiusA();
    const double newInner = outer ? inner : inner + step;
    const double newOuter = outer ? outerRadius + step : outerRadius;
    // Equal radii are allowed. With inner 5.0 and outer 5.05 a step of 0.1 would put the inner one
    // at 5.1, so the plane is left as it is instead of being cut to 5.05; other planes in the same
    // click are still stepped.
    if (outer ? newOuter < inner : newInner > outerRadius)
        return;
    if (axisB)
        new CircularPlaneRadiusBChangeCommand(plane, inner, outerRadius, newInner, newOuter, parent);
    else
        new CircularPlaneRadiusAChangeCommand(plane, inner, outerRadius, newInner, newOuter, parent);
}

// A stepped span or start angle outside 0 to 360 degrees leaves the plane
// out of the step.
bool IsSpanAngle(double degrees)
{
    // Both ends count as valid, so a full circle of 360 can be reached. From 359.5 a fine step
    // leads to 359.6, while a coarse one would give 360.5 and is dropped.
    return degrees >= 0.0 && degrees <= 360.0;
}
} // namespace
void RoomSettingsWidgetRelative::on_incDecCircularPlaneInnerRadiusA_IncDecClicked(bool decrement)
{
    // The two flags for StepRadius are the axis and the edge: false, false is the inner radius on
    // A, and true, true the outer one on B.
    StepEach(RoomObjectHelper::GetCircularPlanes(m_selectedRoomObjects),
        [step = Step(decrement)](
            CircularPlane& plane, EditorParentCommand* parent) { StepRadius(plane, false, false, step, parent); });
}
void RoomSettingsWidgetRelative::on_incDecCircularPlaneOuterRadiusA_IncDecClicked(bool decrement)
{
    StepEach(RoomObjectHelper::GetCircularPlanes(m_selectedRoomObjects),
        [step = Step(decrement)](
            CircularPlane& plane, EditorParentCommand* parent) { StepRadius(plane, false, true, step, parent); });
}
void RoomSettingsWidgetRelative::on_incDecCircularPlaneInnerRadiusB_IncDecClicked(bool decrement)
{
    StepEach(RoomObjectHelper::GetCircularPlanes(m_selectedRoomObjects),
        [step = Step(decrement)](
            CircularPlane& plane, EditorParentCommand* parent) { StepRadius(plane, true, false, step, parent); });
}
void RoomSettingsWidgetRelative::on_incDecCircularPlaneOuterRadiusB_IncDecClicked(bool decrement)
{
    StepEach(RoomObjectHelper::GetCircularPlanes(m_selectedRoomObjects),
        [step = Step(decrement)](
            CircularPlane& plane, EditorParentCommand* parent) { StepRadius(plane, true, true, step, parent); });
}
void RoomSettingsWidgetRelative::on_incDecCircularPlaneStartSpanAngle_IncDecClicked(bool decrement)
{
    StepEach(RoomObjectHelper::GetCircularPlanes(m_selectedRoomObjects),
        [step = Step(decrement)](CircularPlane& plane, EditorParentCommand* parent) {
            // A start angle is not cut to the limit: at 0.05 a fine decrement would give -0.05, so
            // the plane stays at 0.05.
            const double start = plane.GetStartSpanAngle() + step;
            if (IsSpanAngle(start))
                new CircularPlaneStartSpanAngleChangeCommand(plane, start, parent);
        });
}
void RoomSettingsWidgetRelative::on_incDecCircularPlaneSpanAngle_IncDecClicked(bool decrement)
{
    StepEach(RoomObjectHelper::GetCircularPlanes(m_selectedRoomObjects),
        [step = Step(decrement)](CircularPlane& plane, EditorParentCommand* parent) {
            // The span is checked alone and not together with the start, so a start of 300 with a
            // span of 90 can still be stepped to 90.1.
            const double span = plane.GetSpanAngle() + step;
            if (IsSpanAngle(span))
                new CircularPlaneSpanAngleChangeCommand(plane, span, parent);
        });
}
void RoomSettingsWidgetRelative::on_incDecCircularPlaneRotationAngle_ValueChanged(double value)
{
    Rotate(value);
}

// Superelliptic planes.
void RoomSettingsWidgetRelative::on_incDecEllipsoidalPlanePosX_IncDecClicked(bool decrement)
{
    StepSelectionOrigin(0, decrement);
}
void RoomSettingsWidgetRelative::on_incDecEllipsoidalPlanePosY_IncDecClicked(bool decrement)
{
    StepSelectionOrigin(1, decrement);
}
void RoomSettingsWidgetRelative::on_incDecEllipsoidalPlanePosZ_IncDecClicked(bool decrement)
{
    // The step goes to the lower edge of each plane, also when x and y would move the group. The
    // upper edge is not passed to the command.
    StepEach(RoomObjectHelper::GetEllipsoidalPlanes(m_selectedRoomObjects),
        [step = Step(decrement)](EllipsoidalPlane& plane, EditorParentCommand* parent) {
            new EllipsoidalPlaneLowerEdgeZChangeCommand(plane, plane.GetInnerZ(), plane.GetInnerZ() + step, parent);
        });
}
// The angles are stepped without a limit here: the plane keeps them
// within 0 to 360 degrees itself.
void RoomSettingsWidgetRelative::on_incDecEllipsoidalPlaneSpanStart_IncDecClicked(bool decrement)
{
    StepEach(RoomObjectHelper::GetEllipsoidalPlanes(m_selectedRoomObjects),
        [step = Step(decrement)](EllipsoidalPlane& plane, EditorParentCommand* parent) {
            new EllipsoidalPlaneStartSpanAngleChangeCommand(plane, plane.GetStartAngle() + step, parent);
        });
}
void RoomSettingsWidgetRelative::on_incDecEllipsoidalPlaneSpan_IncDecClicked(bool decrement)
{
    StepEach(RoomObjectHelper::GetEllipsoidalPlanes(m_selectedRoomObjects),
        [step = Step(decrement)](EllipsoidalPlane& plane, EditorParentCommand* parent) {
            new EllipsoidalPlaneSpanAngleChangeCommand(plane, plane.GetSpanAngle() + step, parent);
        });
}
namespace
{
// A stepped exponent outside 2 to 20 leaves the plane out of the step.
bool IsCurvature(double n)
{
    // The limits themselves are valid. From 19.5 a coarse step would give 20.5, so the exponent
    // stays at 19.5, but fine steps can still bring it to 20.
    return n >= 2.0 && n <= 20.0;
}
} // namespace
void RoomSettingsWidgetRelative::on_incDecEllipsoidalPlaneLowerEdgeCurvature_IncDecClicked(bool decrement)
{
    StepEach(RoomObjectHelper::GetEllipsoidalPlanes(m_selectedRoomObjects),
        [step = Step(decrement)](EllipsoidalPlane& plane, EditorParentCommand* parent) {
            // The two edges have exponents of their own; one may reach its limit and stop while
            // the other can still be stepped.
            const double n = plane.GetInnerN() + step;
            if (IsCurvature(n))
                new EllipsoidalPlaneLowerEdgeCurvatureChangeCommand(plane, n, parent);
        });
}
void RoomSettingsWidgetRelative::on_incDecEllipsoidalPlaneUpperEdgeCurvature_IncDecClicked(bool decrement)
{
    StepEach(RoomObjectHelper::GetEllipsoidalPlanes(m_selectedRoomObjects),
        [step = Step(decrement)](EllipsoidalPlane& plane, EditorParentCommand* parent) {
            const double n = plane.GetOuterN() + step;
            if (IsCurvature(n))
                new EllipsoidalPlaneUpperEdgeCurvatureChangeCommand(plane, n, parent);
        });
}
namespace
{
// Semi-axes in the order lower A, lower B, upper A, upper B; the lower
// edge stays inside the upper one.
void StepAxis(EllipsoidalPlane& plane, int index, double step, EditorParentCommand* parent)
{
    // The step is tried on a copy, so the plane is untouched if the result does not fit. The index
    // is used to write into the array and must lie within 0 to 3.
    double axes[4] = {plane.GetInnerA(), plane.GetInnerB(), plane.GetOuterA(), plane.GetOuterB()};
    axes[index] += step;
    // Both pairs are tested whichever axis was stepped, and equal axes pass. A lower A of 4.0 with
    // an upper A of 4.05 cannot grow by 0.1, as 4.1 would lie outside, so no command is added.
    if (axes[0] > axes[2] || axes[1] > axes[3])
        return;
    // Just the stepped axis goes into a command; the other three were needed for the test alone.
    // The default branch serves index 3.
    switch (index)
    {
    case 0:
        new EllipsoidalPlaneLowerEdgeMajorAxisChangeCommand(plane, axes[0], parent);
        break;
    case 1:
        new EllipsoidalPlaneLowerEdgeMinorAxisChangeCommand(plane, axes[1], parent);
        break;
    case 2:
        new EllipsoidalPlaneUpperEdgeMajorAxisChangeCommand(plane, axes[2], parent);
        break;
    default:
        new EllipsoidalPlaneUpperEdgeMinorAxisChangeCommand(plane, axes[3], parent);
        break;
    }
}
} // namespace
// The index is the position in the array of StepAxis. The four handlers below pass 0 to 3 in that
// order, so a change to the array has to be repeated in them.
void RoomSettingsWidgetRelative::StepEllipsoidalAxis(int index, bool decrement)
{
    StepEach(RoomObjectHelper::GetEllipsoidalPlanes(m_selectedRoomObjects),
        [index, step = Step(decrement)](
            EllipsoidalPlane& plane, EditorParentCommand* parent) { StepAxis(plane, index, step, parent); });
}
void RoomSettingsWidgetRelative::on_incDecEllipsoidalPlaneLowerEdgeMajorAxis_IncDecClicked(bool decrement)
{
    StepEllipsoidalAxis(0, decrement);
}
void RoomSettingsWidgetRelative::on_incDecEllipsoidalPlaneLowerEdgeMinorAxis_IncDecClicked(bool decrement)
{
    StepEllipsoidalAxis(1, decrement);
}
void RoomSettingsWidgetRelative::on_incDecEllipsoidalPlaneUpperEdgeMajorAxis_IncDecClicked(bool decrement)
{
    StepEllipsoidalAxis(2, decrement);
}
void RoomSettingsWidgetRelative::on_incDecEllipsoidalPlaneUpperEdgeMinorAxis_IncDecClicked(bool decrement)
{
    StepEllipsoidalAxis(3, decrement);
}
void RoomSettingsWidgetRelative::on_incDecEllipsoidalPlaneRotation_ValueChanged(double value)
{
    Rotate(value);
}

// Cuboids.
void RoomSettingsWidgetRelative::on_incDecCuboidPosX_IncDecClicked(bool decrement)
{
    StepSelectionOrigin(0, decrement);
}
void RoomSettingsWidgetRelative::on_incDecCuboidPosY_IncDecClicked(bool decrement)
{
    StepSelectionOrigin(1, decrement);
}
void RoomSettingsWidgetRelative::on_incDecCuboidPosZ_IncDecClicked(bool decrement)
{
    // Unlike x and y, the height is stepped on each cuboid itself, so a shown multi-selection is
    // not lifted through its group here.
    StepOwnOrigins(2, decrement);
}
void RoomSettingsWidgetRelative::on_incDecCuboidDepth_IncDecClicked(bool decrement)
{
    // Depth is the cuboid's length, the extent the settings panel shows for x. The step changes
    // this extent and adds no command for the origin.
    StepEach(RoomObjectHelper::GetCuboids(m_selectedRoomObjects),
        [step = Step(decrement)](Cuboid& cuboid, EditorParentCommand* parent) {
            new CuboidLengthChangeCommand(cuboid, cuboid.GetLength() + step, parent);
        });
}
void RoomSettingsWidgetRelative::on_incDecCuboidWidth_IncDecClicked(bool decrement)
{
    StepEach(RoomObjectHelper::GetCuboids(m_selectedRoomObjects),
        [step = Step(decrement)](Cuboid& cuboid, EditorParentCommand* parent) {
            new CuboidWidthChangeCommand(cuboid, cuboid.GetWidth() + step, parent);
        });
}
void RoomSettingsWidgetRelative::on_incDecCuboidHeight_IncDecClicked(bool decrement)
{
    // The height command takes the former value too, where those for length and width are given
    // just the new one.
    StepEach(RoomObjectHelper::GetCuboids(m_selectedRoomObjects),
        [step = Step(decrement)](Cuboid& cuboid, EditorParentCommand* parent) {
            new CuboidHeightChangeCommand(cuboid, cuboid.GetHeight(), cuboid.GetHeight() + step, parent);
        });
}
void RoomSettingsWidgetRelative::on_incDecCuboidRotation_ValueChanged(double value)
{
    Rotate(value);
}

// Triangular planes.
void RoomSettingsWidgetRelative::on_incDecTriangularPlanePosX_IncDecClicked(bool decrement)
{
    StepSelectionOrigin(0, decrement);
}
void RoomSettingsWidgetRelative::on_incDecTriangularPlanePosY_IncDecClicked(bool decrement)
{
    StepSelectionOrigin(1, decrement);
}
void RoomSettingsWidgetRelative::on_incDecTriangularPlanePosZ_IncDecClicked(bool decrement)
{
    // All three axes go through the same path on this page: height has no edge handler of its own,
    // so the origin is stepped in z and rounded to centimetres, or the group's if a
    // multi-selection is shown.
    StepSelectionOrigin(2, decrement);
}
void RoomSettingsWidgetRelative::on_incDecTriangularPlaneRotation_ValueChanged(double value)
{
    // As on the other pages the angle is absolute, so all selected triangles end at the same
    // value.
    Rotate(value);
}
