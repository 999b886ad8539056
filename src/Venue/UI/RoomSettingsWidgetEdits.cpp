// The edits of the settings panel's pages. A typed value is read in the
// frame its field shows (venue coordinates, the project's units) and
// mapped into each element's own placement before its command is built,
// so that entering the shown value again never moves an element, also
// inside a group. Each edit is one undo step, and one that changes nothing
// is none; the page then shows the model again.

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/InputRefusal.h"
#include "Utility/UI/LineEdit.h"
#include "Utility/UI/ShownField.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/Cuboid.h"
#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/Data/TriangularPlane.h"
#include "Venue/UI/CuboidHeightChangeCommand.h"
#include "Venue/UI/CuboidResizeCommand.h"
#include "Venue/UI/CurrentVenue.h"
#include "Venue/UI/CurvedPlaneCommands.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/EditorSteps.h"
#include "Venue/UI/ObjectMultiSelectionCommand.h"
#include "Venue/UI/OriginChangeCommand.h"
#include "Venue/UI/ElementPropertyCommands.h"
#include "Venue/UI/PolygonalPlaneCommands.h"
#include "Venue/UI/RenameCommand.h"
#include "Venue/UI/RoomObjectHelper.h"
#include "Venue/UI/RoomSettingsWidget.h"
#include "Venue/UI/RotationZChangeCommand.h"
#include "Venue/UI/TrapezoidalPlanePointsChangeCommand.h"
#include "ui_RoomSettingsWidget.h"

#include <QUndoStack>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace
{
// Moves below this are no move.
constexpr double LeastMove = 0.001;

// Two values of the model the same but for the last bits of a
// calculation (a depth worked out from the corners, say).
bool Same(double a, double b)
{
    // The tolerance is 1e-9 for values up to 1 in size and grows with larger ones: at 50 it is
    // 5e-8. A plain 1e-9 would be too tight for large coordinates, and a purely relative one would
    // never match a tiny rounding remainder against 0.
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

// Names are not compared: callers that rebuild a point put the old name on it themselves.
bool SamePoint(const Point& a, const Point& b)
{
    return Same(a.x(), b.x()) && Same(a.y(), b.y()) && Same(a.z(), b.z());
}

// Each axis is tested by itself, not the distance: a shift of 0.0009 along all three axes is no
// move although the point travels about 0.0016. This is much coarser than Same and is used for
// origins, where the mapping through groups adds rounding of its own.
bool Moves(const Point& from, const Point& to)
{
    return std::abs(to.x() - from.x()) >= LeastMove || std::abs(to.y() - from.y()) >= LeastMove
        || std::abs(to.z() - from.z()) >= LeastMove;
}

// The axis numbers are those of the Coordinate enum cast to int (X 0, Y 1, Z 2), so the order of
// its values matters here and in Set. Any number but 0 and 1 reads z.
double Get(const Point& point, int axis)
{
    return axis == 0 ? point.x() : axis == 1 ? point.y() : point.z();
}

// The counterpart of Get: it changes one coordinate in place and leaves the other two and the name
// as they are.
void Set(Point& point, int axis, double value)
{
    if (axis == 0)
        point.setX(value);
    else if (axis == 1)
        point.setY(value);
    else
        point.setZ(value);
}

// The z rotation of an element in the venue: its own and each enclosing
// group's.
double VenueRotationZ(const RoomObject& element)
{
    // The sum is not brought back into one turn, which is enough for the sine and cosine it feeds:
    // an element at 30 in a group at 45 gives 75. The walk up ends at the first parent that is not
    // a group.
    double degrees = element.GetRotationZ();
    for (const RoomObject* parent = element.GetParentRoomObject();
         parent && parent->GetObjectType() == kelvon::Venue::Group; parent = parent->GetParentRoomObject())
        degrees += parent->GetRotationZ();
    return degrees;
}

// A venue point turned back about the element's origin by its rotation:
// x runs from the front edge to the back edge there.
QPointF TurnedBack(const RoomObject& element, const Point& venuePoint)
{
    // Only x and y are worked out, for the order checks of a corner edit. With a rotation of 90, a
    // point that lies 2 along the venue's +y from the origin comes back as (2, 0), thus 2 behind
    // the origin in the plane's own direction.
    const Point origin = RoomSettingsWidget::OriginInVenue(element);
    const double radians = qDegreesToRadians(-VenueRotationZ(element));
    const double dx = venuePoint.x() - origin.x();
    const double dy = venuePoint.y() - origin.y();
    return QPointF(dx * std::cos(radians) - dy * std::sin(radians), dx * std::sin(radians) + dy * std::cos(radians));
}

// Adds the step that puts an element's height value (the one
// RoomObjectHelper::GetOriginZOfObject shows) at a venue height: the edge
// heights of the planes are kept relative to their origin, a cuboid's or
// triangular plane's origin in its parent's frame. A group is left alone.
void AddHeightCommand(RoomObject& element, double venueHeight, EditorParentCommand* compound)
{
    // The origin is read in the venue because the typed height is a venue height too. With the
    // origin at 2 and a typed 5, the planes that keep an edge height get 3.
    const Point venueOrigin = RoomSettingsWidget::OriginInVenue(element);
    const double relative = venueHeight - venueOrigin.z();
    // Each case compares before it builds, so an element that already has the height adds no
    // command. This is what lets ChangesVenue tell an empty edit from a real one.
    switch (element.GetObjectType())
    {
    case kelvon::Venue::Trapezoidal:
        // The cast guards the call on the plane's own methods: an element that is not of the class
        // its kind number names is passed over. The command is not kept here, as it is built with
        // compound as its parent.
        if (auto* plane = qobject_cast<TrapezoidalPlane*>(&element))
            if (!Same(relative, plane->GetFrontZ()))
                new TrapezoidalPlaneFrontZChangeCommand(*plane, relative, compound);
        break;
    case kelvon::Venue::Circular:
        if (auto* arc = qobject_cast<CircularPlane*>(&element))
            if (!Same(relative, arc->GetInnerZ()))
                new CircularPlaneInnerZChangeCommand(*arc, arc->GetInnerZ(), relative, compound);
        break;
    case kelvon::Venue::Ellipsoidal:
        if (auto* ellipse = qobject_cast<EllipsoidalPlane*>(&element))
            if (!Same(relative, ellipse->GetInnerZ()))
                new EllipsoidalPlaneLowerEdgeZChangeCommand(*ellipse, ellipse->GetInnerZ(), relative, compound);
        break;
    case kelvon::Venue::Cuboid:
    case kelvon::Venue::Triangular:
    {
        // Venue x and y are kept and only z is replaced before the point goes back into the
        // parent's frame, since the origin is stored there as a whole point.
        Point moved = venueOrigin;
        moved.setZ(venueHeight);
        const Point origin = RoomSettingsWidget::VenueToParentFrame(element, moved);
        // Here the coarser Moves decides, not Same: the origin has been through the venue and
        // back, and a change below 0.001 on every axis makes no command.
        if (Moves(element.GetOrigin(), origin))
            new OriginChangeCommand(element, element.GetOrigin(), origin, compound);
        break;
    }
    default:
        break;
    }
}

// Moves one corner of a quadrangular plane to a venue coordinate (axis 0
// x, 1 y, 2 z). Along x the other corner of the same edge follows (with a
// front corner of an area also the back edge), so the edge keeps its
// depth; front stays before back and +y before -y, in the plane's own
// orientation, or the plane is left out. A z edit sets that corner, or
// every corner of an area.
void MoveTrapezoidalCorner(TrapezoidalPlane& plane, int corner, int axis, double value, EditorParentCommand* compound)
{
    // The other corner of the same edge (x) and the corner across it (y).
    static const int sameEdge[4] = {3, 2, 1, 0};
    // Two copies of the corners are kept: own in the plane's frame, as the command and the final
    // comparison need them, and venue, in which the typed value is set. Corners 0 and 3 form the
    // front edge, 1 and 2 the back edge; 0 and 1 lie on the +y side.
    const QList<Point> own = plane.GetPoints();
    QList<Point> venue;
    for (const Point& point : own)
        venue.append(plane.MapToGlobal(point));
    // These two plane types count as areas: they take one height for the whole surface, so a z
    // edit of any corner levels all four.
    const bool area = plane.GetPlaneType() == kelvon::Venue::EarlyReflectionsArea
        || plane.GetPlaneType() == kelvon::Venue::PositioningArea;
    // Heights have no part in the order of the corners, so a z edit skips the checks below and
    // cannot be refused here.
    if (axis == 2)
    {
        for (int i = 0; i < 4; ++i)
            if (area || i == corner)
                venue[i].setZ(value);
    }
    else
    {
        // The typed value is tried on a copy first. The order is judged on that copy, so a refused
        // edit has changed neither the corners nor the compound.
        Point candidate = venue[corner];
        Set(candidate, axis, value);
        const QPointF c = TurnedBack(plane, candidate);
        bool accepted = true;
        // Along x the corner is held against the one at the other end of its side (0 with 1, 3
        // with 2), both turned back. In a plane turned by 180 with its origin at x 0, a front
        // corner typed to -5 comes back as 5; with the back corner at -4, which comes back as 4,
        // the edit is refused. Equal depths are accepted.
        if (axis == 0)
        {
            const int other = corner == 0 ? 1 : corner == 1 ? 0 : corner == 2 ? 3 : 2;
            const QPointF o = TurnedBack(plane, venue[other]);
            accepted = (corner == 0 || corner == 3) ? c.x() <= o.x() : c.x() >= o.x();
        }
        else
        {
            // Along y the corner is held against its partner on the same edge (0 with 3, 1 with
            // 2). An edge may shrink to no width but not turn over.
            const QPointF o = TurnedBack(plane, venue[sameEdge[corner]]);
            accepted = (corner == 0 || corner == 1) ? c.y() >= o.y() : c.y() <= o.y();
        }
        // Only this plane is left out: the caller goes on with the other selected planes, so one
        // typed value can move some of them and not others.
        if (!accepted || std::isnan(value))
            return;
        // The difference has to be taken before the corner is overwritten, as the partner moves by
        // it and is not set to the typed value. With corner 0 at 1 and corner 3 at 1.2, typing 1.5
        // puts them at 1.5 and 1.7, so a slanted edge keeps its slant.
        const double delta = value - Get(venue[corner], axis);
        Set(venue[corner], axis, value);
        // A y edit ends with the one corner; only along x do other corners follow.
        if (axis == 0)
        {
            Point& partner = venue[sameEdge[corner]];
            partner.setX(partner.x() + delta);
            if (corner == 0 && area)
                for (int back : {1, 2})
                    venue[back].setX(venue[back].x() + delta);
        }
    }
    QList<Point> corners;
    bool changed = false;
    for (int i = 0; i < 4; ++i)
    {
        // Two steps lead back: VenueToParentFrame takes off the enclosing groups, MapFromParent
        // the plane's own placement. Leaving out the first would misplace the corners of a plane
        // inside a group.
        Point point = plane.MapFromParent(RoomSettingsWidget::VenueToParentFrame(plane, venue[i]));
        // The mapped point is a new one, so the corner's name is put on it again.
        point.SetName(own[i].GetName());
        corners.append(point);
        // Untouched corners have made the same way to the venue and back, so rounding alone may
        // alter their last bits. SamePoint takes these for equal and keeps them from making a
        // step.
        changed = changed || !SamePoint(point, own[i]);
    }
    if (!changed)
        return;
    // All four corners are handed over, and the origin is given as both the old and the new one: a
    // corner edit leaves it in place.
    new TrapezoidalPlanePointsChangeCommand(plane, own, corners, plane.GetOrigin(), plane.GetOrigin(), compound);
}

// Moves one corner of a triangular plane to a venue coordinate (axis 0 x,
// 1 y, 2 z). Corner 1 is the origin: the origin moves, the other two
// corners keep their places in the venue.
void MoveTriangularCorner(TriangularPlane& plane, int corner, int axis, double value, EditorParentCommand* compound)
{
    // The corners in the plane's own frame serve as the old state of the command and as the base
    // of the new one, in both branches.
    const QList<Point> own = plane.GetPoints();
    // Corners 2 and 3 are plain points of the plane: the origin stays and only the edited corner
    // gets new coordinates.
    if (corner != 0)
    {
        // The corner is taken to the venue as a whole before one coordinate is set. In a turned
        // plane one venue axis mixes the plane's own x and y, so both may change in the stored
        // corner.
        Point venuePoint = plane.MapToGlobal(own[corner]);
        Set(venuePoint, axis, value);
        QList<Point> corners = own;
        const Point local = plane.MapFromParent(RoomSettingsWidget::VenueToParentFrame(plane, venuePoint));
        if (SamePoint(local, own[corner]))
            return;
        // The point is built anew with the old corner's name, so that the name does not depend on
        // what the mapping makes of it.
        corners[corner] = Point(local.x(), local.y(), local.z(), own[corner].GetName());
        new TriangularPointsChangeCommand(plane, own, corners, compound);
        return;
    }
    Point origin = RoomSettingsWidget::OriginInVenue(plane);
    Set(origin, axis, value);
    const Point stored = RoomSettingsWidget::VenueToParentFrame(plane, origin);
    // When the origin does not move by at least 0.001 along some axis, the other corners need no
    // correction either, and the plane is left out.
    if (!Moves(plane.GetOrigin(), stored))
        return;
    // Two commands make up this edit: this one moves the plane with all its corners, the one at
    // the end sets the other two back to where they were in the venue. Either alone would give a
    // wrong triangle.
    new OriginChangeCommand(plane, plane.GetOrigin(), stored, compound);
    // The corners in the frame the plane has after the move.
    const Point shift(
        stored.x() - plane.GetOrigin().x(), stored.y() - plane.GetOrigin().y(), stored.z() - plane.GetOrigin().z());
    // The first command is only built, not run, so the plane still maps with its old origin. The
    // loop starts at 1, as corner 1 of the page, index 0, is the origin itself and keeps its own
    // coordinates.
    QList<Point> corners = own;
    for (int i = 1; i < corners.size(); ++i)
    {
        // Taking the shift off before mapping with the old origin gives the same as mapping with
        // the new one. In an unturned, unscaled plane whose origin goes from (0, 0, 0) to (1, 0,
        // 0), a corner at (4, 2, 0) becomes (3, 2, 0), which the moved plane shows at (4, 2, 0)
        // again.
        const Point parentPoint = plane.MapToParent(own[i]);
        Point moved = parentPoint;
        moved.setX(parentPoint.x() - shift.x());
        moved.setY(parentPoint.y() - shift.y());
        moved.setZ(parentPoint.z() - shift.z());
        // Back through the unchanged rotation and scale.
        const Point local = plane.MapFromParent(moved);
        corners[i] = Point(local.x(), local.y(), local.z(), own[i].GetName());
    }
    // Both sets of corners go into the command although only two corners differ, and it follows
    // the origin's command in the same compound.
    new TriangularPointsChangeCommand(plane, own, corners, compound);
}
} // namespace

bool RoomSettingsWidget::ParseField(const LineEdit& field, Units::Unit unit, double& value, bool fullCircle) const
{
    // The result is written to value even when the text does not read, so a caller may use value
    // only after a true return.
    bool ok = false;
    // Blanks around the number, as a paste brings them, are no part of it.
    value = StringHelpers::ParseMeasuringValue(field.text().trimmed(), unit, MeasuringUnits(), &ok, fullCircle);
    return ok;
}

bool RoomSettingsWidget::EditValue(
    LineEdit& field, Units::Unit unit, const std::function<void(double, EditorParentCommand*)>& build, bool fullCircle)
{
    // The mark is taken by the first call for an entry. Should the signal come again for the same
    // text, or without any typing, it ends here and the shown, rounded value is not written back
    // into the model.
    if (!TakeTextEdited(&field))
        return false;
    // Kept now, because the page is filled again before the user is told and the field's text is
    // gone by then.
    const QString typed = field.text();
    double value = 0.0;
    const bool read = ParseField(field, unit, value, fullCircle);
    // LimitToVenue only ever raises this mark, so it is cleared for each entry; otherwise the next
    // message could blame the venue's bounds for something else.
    m_valueLimited = false;
    // The trial comes first because a real run may dissolve the multi-selection at once. Text that
    // does not read never reaches build, so value is meaningful there.
    if (read && ChangesVenue(value, build))
    {
        // The compound belongs to this method until it is handed to PushEditorStep; on the other
        // path it is deleted below.
        auto* compound = new EditorParentCommand(CurrentVenue(m_app), m_app);
        m_dissolved = nullptr;
        // The commands are built a second time and not taken over from the trial: once the
        // multi-selection is dissolved, its members' coordinates are kept in other frames.
        build(value, compound);
        if (ChangesVenue(*compound))
            PushEditorStep(m_undoStack, compound);
        else
        {
            // Only the trial's frames made it a change: the multi-selection
            // dissolved for it is formed again as it was.
            if (m_dissolved)
                m_dissolved->undo();
            // The dissolve is a part of the compound and goes with it, so its undo above has to
            // come before this.
            delete compound;
        }
        // From here the command belongs to the undo stack or is gone, and in neither case may the
        // pointer be used again.
        m_dissolved = nullptr;
    }
    // This runs on every path, also for text that did not read or an edit that changed nothing:
    // the typed text must not stay in the field as if the model held it.
    DisplayRoomObjects(m_selectedRoomObjects);
    // Once the field shows the model's value again.
    if (!read)
        DoubleSpinBox::TellUnreadable(&field, typed, m_app);
    else if (m_app)
        // What the field shows is what the venue took.
        InputRefusal::TellIfTakenOtherwise(m_app, &field, typed, field.text(), unit, MeasuringUnits(),
            ShownPrecision(unit), m_valueLimited ? InputRefusal::Limit::VenueBounds : InputRefusal::Limit::FieldRange);
    // True means that the text was read, not that a step was pushed: a value equal to the model's
    // returns true as well.
    return read;
}

bool RoomSettingsWidget::ChangesVenue(double value, const std::function<void(double, EditorParentCommand*)>& build)
{
    // The trial sees the venue as it stands, the multi-selection still
    // formed: the coordinates it compares are mapped into the same frames
    // as the model's.
    EditorParentCommand trial(CurrentVenue(m_app), m_app);
    // While this is set, TakeEditTargets hands out the members without dissolving anything, so the
    // trial leaves nothing to take back.
    m_trialEdit = true;
    // The commands are built but never run, and go with trial at the end of the method. A limit
    // met by build stays marked in m_valueLimited, so the user hears of it even when the limited
    // value equals the present one and no step is made.
    build(value, &trial);
    m_trialEdit = false;
    return ChangesVenue(trial);
}

// Several handlers add a selection command whether or not an element changes. Were it counted,
// entering the same value twice would leave an undo step that does nothing. A compound without any
// parts is no change either.
bool RoomSettingsWidget::ChangesVenue(const EditorParentCommand& compound)
{
    // A selection alone is no change.
    for (int i = 0; i < compound.childCount(); ++i)
        if (!dynamic_cast<const ObjectMultiSelectionCommand*>(compound.child(i)))
            return true;
    return false;
}

// One axis is limited at a time: the value is put into an otherwise fresh point, the application
// clips that point, and the same axis is read back. Without an application the value passes as
// typed.
double RoomSettingsWidget::LimitToVenue(double value, int axis)
{
    Point point;
    Set(point, axis, value);
    const double taken = m_app ? Get(m_app->ClipPointToBounds(point, 0.0), axis) : value;
    // Compared exactly on purpose: the mark is to be set whenever clipping altered the number, and
    // a value within the bounds is expected back as it went in.
    if (taken != value)
        m_valueLimited = true;
    return taken;
}

// For properties that do not depend on the frame an element is stored in: the displayed elements
// are used as they are and a multi-selection stays formed. Holding add by reference is enough,
// since EditValue has finished with the lambda when it returns.
void RoomSettingsWidget::EditEach(
    LineEdit& field, Units::Unit unit, const std::function<void(RoomObject&, double, EditorParentCommand*)>& add)
{
    EditValue(field, unit, [this, &add](double value, EditorParentCommand* compound) {
        for (RoomObject* element : m_selectedRoomObjects)
            add(*element, value, compound);
    });
}

// A builder has to call this before it makes a command for any element: the dissolve must be the
// first part of the step, and origins read earlier would be in the multi-selection's frame.
QList<RoomObject*> RoomSettingsWidget::TakeEditTargets(EditorParentCommand* compound)
{
    VenueManager* venue = CurrentVenue(m_app);
    RoomObject* multiselection = venue ? venue->GetMultiselectionGroupObject() : nullptr;
    // With no venue, no multi-selection or an empty one there is nothing to dissolve, and
    // m_dissolved stays null.
    if (!multiselection || !multiselection->HasChildRoomObjects())
        return m_selectedRoomObjects;
    // The list is taken before the dissolve, which leaves the group without these children.
    const QList<RoomObject*> members = multiselection->GetChildRoomObjects();
    // The trial gets the same elements as the real run, only still inside the multi-selection.
    if (m_trialEdit)
        return members;
    // The first part of the edit's step, done now: its redo when the step
    // is pushed finds nothing left to dissolve and keeps the snapshot that
    // its undo forms the multi-selection from again.
    m_dissolved = AddMultiSelectionDissolve(*compound);
    // Run directly and not through the stack, so m_dissolved has to remember it: if the edit turns
    // out to change nothing, EditValue undoes it by hand.
    m_dissolved->redo();
    return members;
}

void RoomSettingsWidget::HandleOriginXEdit(LineEdit& field)
{
    HandleOriginEdit(field, Coordinate::X);
}

void RoomSettingsWidget::HandleOriginYEdit(LineEdit& field)
{
    HandleOriginEdit(field, Coordinate::Y);
}

// The elements are lined up, not shifted: with origins at x 1 and 4, typing 3 puts both at 3. The
// value is limited once, before the loop, so all of them get the same one.
void RoomSettingsWidget::HandleOriginEdit(LineEdit& field, Coordinate coordinate)
{
    EditValue(field, Units::Length, [this, coordinate](double value, EditorParentCommand* compound) {
        value = LimitToVenue(value, int(coordinate));
        const QList<RoomObject*> targets = TakeEditTargets(compound);
        for (RoomObject* target : targets)
        {
            // The whole venue origin is read and one coordinate replaced. For an element in a
            // turned group a new venue x can change both the stored x and y, which setting the
            // stored x alone would miss.
            Point venueOrigin = OriginInVenue(*target);
            Set(venueOrigin, int(coordinate), value);
            const Point origin = VenueToParentFrame(*target, venueOrigin);
            if (Moves(target->GetOrigin(), origin))
                new OriginChangeCommand(*target, target->GetOrigin(), origin, compound);
        }
        // Forms the multi-selection again at the end of the step, after its members have moved. A
        // single element needs none.
        if (targets.size() > 1)
            new ObjectMultiSelectionCommand(targets, compound);
    });
}

void RoomSettingsWidget::HandleRotationZEdit(LineEdit& field)
{
    EditValue(field, Units::Angle, [this](double angle, EditorParentCommand* compound) {
        const QList<RoomObject*> targets = TakeEditTargets(compound);
        // The angle compared and set is the element's own, relative to its parent, and not the sum
        // that VenueRotationZ gives. An element at 30 in a group at 45 is compared with 30.
        for (RoomObject* target : targets)
            if (!Same(target->GetRotationZ(), angle))
                new RotationZChangeCommand(*target, target->GetRotationZ(), angle, compound);
        // Added for a single target too. It does not make a step by itself, as ChangesVenue passes
        // over selection commands.
        new ObjectMultiSelectionCommand(targets, compound);
    });
}

// No part of this goes through the venue's bounds or frames: the height is compared and stored as
// typed, the same for each displayed element.
void RoomSettingsWidget::HandleListenerHeightEdit(LineEdit& field)
{
    EditEach(field, Units::Length, [](RoomObject& element, double height, EditorParentCommand* compound) {
        if (!Same(element.GetListenerHeight(), height))
            new ListenerHeightChangeCommand(element, height, compound);
    });
}

// A name is no measured value, so EditValue is not used; the order is the same, though: take the
// mark, read the text, push, show the model, then tell the user.
void RoomSettingsWidget::HandleNameEdit(LineEdit& field)
{
    if (!TakeTextEdited(&field))
        return;
    // The name as typed, its marks of hidden characters read back.
    const QString name = ShownField::Taken(&field).trimmed();
    QString refusal;
    // Only a single element can be renamed. With several shown, the typed text is dropped when the
    // page is filled again below.
    if (m_selectedRoomObjects.size() == 1)
    {
        RoomObject* element = m_selectedRoomObjects.first();
        VenueManager* venue = CurrentVenue(m_app);
        // An empty refusal means that the name is allowed. The unchanged name is tested as well,
        // so confirming it makes no undo step.
        refusal = RoomObjectHelper::NewNameRefusal(venue, *element, name);
        if (refusal.isEmpty() && name != element->GetName())
            m_undoStack.push(new RenameCommand(*element, name, venue));
    }
    // The page is filled before the message appears, so the field already shows the name the
    // element kept.
    DisplayRoomObjects(m_selectedRoomObjects);
    if (!refusal.isEmpty() && m_app)
        InputRefusal::Tell(m_app, RoomObjectHelper::RenameTitle(), refusal);
}

void RoomSettingsWidget::HandleTrapezoidalCornerEdit(LineEdit& field, int corner, Coordinate coordinate)
{
    EditValue(field, Units::Length, [this, corner, coordinate](double value, EditorParentCommand* compound) {
        // The rotation is judged on the displayed elements before anything is dissolved. A y edit
        // turned down here adds no command, so EditValue pushes nothing and shows the old value
        // again.
        const QList<RoomObject*> shown = m_selectedRoomObjects;
        // A corner moves along y only while the planes are not turned.
        if (coordinate == Coordinate::Y
            && (shown.isEmpty() || shown.first()->GetRotationZ() != 0.0 || !RoomObjectHelper::SameRotationZ(shown)))
            return;
        // This comes after the check above, so an entry that is turned down does not also report a
        // limit.
        value = LimitToVenue(value, int(coordinate));
        const QList<RoomObject*> targets = TakeEditTargets(compound);
        // Elements of other kinds are filtered out, while the selection command below still names
        // all targets, so that the whole selection is formed again.
        for (TrapezoidalPlane* plane : RoomObjectHelper::GetTrapezoidalPlanes(targets))
            MoveTrapezoidalCorner(*plane, corner, int(coordinate), value, compound);
        if (targets.size() > 1)
            new ObjectMultiSelectionCommand(targets, compound);
    });
}

void RoomSettingsWidget::HandleTrapezoidalEdgeEdit(LineEdit& field, TrapezoidalEdge edge)
{
    // Whether the edit became a step is read from the stack's index, since the true return of
    // EditValue only says that the text was read.
    const int steps = m_undoStack.index();
    EditValue(field, Units::Length, [this, edge](double value, EditorParentCommand* compound) {
        // The back distance moves the back edge in the venue: it takes the
        // multi-selection apart for its step, as the origin edits do.
        const QList<RoomObject*> targets =
            edge == TrapezoidalEdge::BackDistance ? TakeEditTargets(compound) : m_selectedRoomObjects.Live();
        // Only the two heights are places in the venue. The widths and the back distance are sizes
        // of the plane and are not clipped to its bounds.
        if (edge == TrapezoidalEdge::FrontHeight || edge == TrapezoidalEdge::BackHeight)
            value = LimitToVenue(value, 2);
        for (TrapezoidalPlane* plane : RoomObjectHelper::GetTrapezoidalPlanes(targets))
        {
            // Heights are shown in the venue; the plane keeps them
            // relative to its origin.
            const double base = OriginInVenue(*plane).z();
            // Each branch compares with the plane's present value first, so planes that already
            // have it add nothing to the step.
            switch (edge)
            {
            // The venue height is passed on as it is: AddHeightCommand takes the origin's height
            // off itself, and using base here too would subtract it twice.
            case TrapezoidalEdge::FrontHeight:
                AddHeightCommand(*plane, value, compound);
                break;
            case TrapezoidalEdge::FrontWidth:
                if (!Same(plane->GetFrontWidth(), value))
                    new TrapezoidalPlaneFrontWidthChangeCommand(*plane, value, compound);
                break;
            case TrapezoidalEdge::BackDistance:
                if (!Same(plane->GetBackDist(), value))
                    new TrapezoidalPlaneBackDistChangeCommand(*plane, value, compound);
                break;
            case TrapezoidalEdge::BackWidth:
                if (!Same(plane->GetBackWidth(), value))
                    new TrapezoidalPlaneBackWidthChangeCommand(*plane, value, compound);
                break;
            // With the origin at 2, a typed back height of 5 is compared and stored as 3.
            case TrapezoidalEdge::BackHeight:
                if (!Same(plane->GetBackZ(), value - base))
                    new TrapezoidalPlaneBackZChangeCommand(*plane, value - base, compound);
                break;
            }
        }
        // Only the back distance has taken the multi-selection apart, so only this edit forms it
        // again.
        if (edge == TrapezoidalEdge::BackDistance && targets.size() > 1)
            new ObjectMultiSelectionCommand(targets, compound);
    });
    // Looked up after the edit, as an edit of the back distance may have dissolved the
    // multi-selection and formed it again.
    VenueManager* venue = CurrentVenue(m_app);
    RoomObject* multiselection = venue ? venue->GetMultiselectionGroupObject() : nullptr;
    const bool edited = m_undoStack.index() != steps;
    // A front height is set on the members while their multi-selection stays formed, so the group
    // is told that its geometry has changed. Without a step nothing has changed and it is not
    // told.
    if (edited && edge == TrapezoidalEdge::FrontHeight && multiselection && multiselection->HasChildRoomObjects())
        multiselection->NotifyGeometryChanged();
}

// The multi-selection stays formed here: MoveTriangularCorner maps through every enclosing group
// by itself. All displayed triangular planes get the same venue coordinate for the corner.
void RoomSettingsWidget::HandleTriangularCornerEdit(LineEdit& field, int corner, Coordinate coordinate)
{
    EditValue(field, Units::Length, [this, corner, coordinate](double value, EditorParentCommand* compound) {
        value = LimitToVenue(value, int(coordinate));
        for (TriangularPlane* plane : RoomObjectHelper::GetTriangularPlanes(m_selectedRoomObjects))
            MoveTriangularCorner(*plane, corner, int(coordinate), value, compound);
    });
}

// X is the length, Y the width and Z the height. These are sizes along the cuboid's own axes, so
// neither the venue's bounds nor the parent's frame comes into it.
void RoomSettingsWidget::HandleCuboidDimensionEdit(LineEdit& field, Coordinate axis)
{
    EditValue(field, Units::Length, [this, axis](double value, EditorParentCommand* compound) {
        for (Cuboid* cuboid : RoomObjectHelper::GetCuboids(m_selectedRoomObjects))
        {
            if (axis == Coordinate::Z && !Same(cuboid->GetHeight(), value))
                new CuboidHeightChangeCommand(*cuboid, value, compound);
            else if (axis == Coordinate::X && !Same(cuboid->GetLength(), value))
                new CuboidLengthChangeCommand(*cuboid, value, compound);
            else if (axis == Coordinate::Y && !Same(cuboid->GetWidth(), value))
                new CuboidWidthChangeCommand(*cuboid, value, compound);
        }
    });
}

void RoomSettingsWidget::HandleHeightEdit(LineEdit& field, int kind)
{
    EditValue(field, Units::Length, [this, kind](double value, EditorParentCommand* compound) {
        value = LimitToVenue(value, 2);
        // A kind of 0 lets every element through, which the mixed page uses. Groups are then
        // passed over by AddHeightCommand.
        for (RoomObject* element : m_selectedRoomObjects)
            if (kind == 0 || element->GetObjectType() == kind)
                AddHeightCommand(*element, value, compound);
    });
}

void RoomSettingsWidget::HandleCircularEdgeZEdit(LineEdit& field, bool outer)
{
    // The inner edge's height is the one the page shows as the plane's own, so P0, P1 and P4 share
    // the path of the other kinds' heights. Only the outer edge needs a command of its own.
    if (!outer)
    {
        HandleHeightEdit(field, kelvon::Venue::Circular);
        return;
    }
    // The field shows the edge's venue height; the plane keeps it relative
    // to its origin.
    EditValue(field, Units::Length, [this](double value, EditorParentCommand* compound) {
        // The bounds apply to the venue height, so the value is limited before the origin's height
        // is taken off. With the origin at 1, a typed 4 is stored as 3.
        value = LimitToVenue(value, 2);
        for (CircularPlane* plane : RoomObjectHelper::GetCircularPlanes(m_selectedRoomObjects))
            if (!Same(plane->GetOuterZ(), value - OriginInVenue(*plane).z()))
                new CircularPlaneOuterZChangeCommand(
                    *plane, plane->GetOuterZ(), value - OriginInVenue(*plane).z(), compound);
    });
}

void RoomSettingsWidget::HandleCircularRadiusEdit(LineEdit& field, bool outer, bool axisB)
{
    EditValue(field, Units::Length, [this, outer, axisB](double value, EditorParentCommand* compound) {
        for (CircularPlane* plane : RoomObjectHelper::GetCircularPlanes(m_selectedRoomObjects))
        {
            const double inner = axisB ? plane->GetInnerRadiusB() : plane->GetInnerRadiusA();
            const double outerRadius = axisB ? plane->GetOuterRadiusB() : plane->GetOuterRadiusA();
            // The typed radius replaces one of the pair and the other keeps its value, so the
            // check below always sees the edge pair as it would be afterwards.
            const double newInner = outer ? inner : value;
            const double newOuter = outer ? value : outerRadius;
            // The inner edge never lies outside the outer one.
            if (newInner > newOuter || (Same(newInner, inner) && Same(newOuter, outerRadius)))
                continue;
            // Each command gets the old and the new pair for one axis. With radii of 5 and 10,
            // typing 7 for the inner one passes 5, 10, 7, 10; typing 12 is skipped above, and that
            // plane keeps its radii.
            if (axisB)
                new CircularPlaneRadiusBChangeCommand(*plane, inner, outerRadius, newInner, newOuter, compound);
            else
                new CircularPlaneRadiusAChangeCommand(*plane, inner, outerRadius, newInner, newOuter, compound);
        }
    });
}

void RoomSettingsWidget::HandleCircularSpanEdit(LineEdit& field, bool start)
{
    // Asks the parser to keep 360 as typed. As a span it is the whole ring, and turning it into 0
    // would leave no arc at all.
    constexpr bool fullCircle = true;
    EditValue(
        field, Units::Angle,
        [this, start](double value, EditorParentCommand* compound) {
            // The plane keeps a start of 360 as 0 itself.
            value = qBound(0.0, value, 360.0);
            for (CircularPlane* plane : RoomObjectHelper::GetCircularPlanes(m_selectedRoomObjects))
            {
                // A start of 360 is compared as 0, the form the plane keeps it in. Typing 360 for
                // a plane that starts at 0 thus makes no command. A span of 360 is compared as it
                // is.
                if (start && !Same(plane->GetStartSpanAngle(), value == 360.0 ? 0.0 : value))
                    new CircularPlaneStartSpanAngleChangeCommand(*plane, value, compound);
                else if (!start && !Same(plane->GetSpanAngle(), value))
                    new CircularPlaneSpanAngleChangeCommand(*plane, value, compound);
            }
        },
        fullCircle);
}

void RoomSettingsWidget::HandleEllipsoidalEdgeZEdit(LineEdit& field, bool upper)
{
    // Lower edge heights take the common height path, as the inner edge of an arc segment does;
    // the upper edge is kept by its own command, relative to the plane's origin.
    if (!upper)
    {
        HandleHeightEdit(field, kelvon::Venue::Ellipsoidal);
        return;
    }
    EditValue(field, Units::Length, [this](double value, EditorParentCommand* compound) {
        value = LimitToVenue(value, 2);
        for (EllipsoidalPlane* plane : RoomObjectHelper::GetEllipsoidalPlanes(m_selectedRoomObjects))
            if (!Same(plane->GetOuterZ(), value - OriginInVenue(*plane).z()))
                new EllipsoidalPlaneUpperEdgeZChangeCommand(
                    *plane, plane->GetOuterZ(), value - OriginInVenue(*plane).z(), compound);
    });
}

void RoomSettingsWidget::HandleEllipsoidalAxisEdit(LineEdit& field, bool upper, bool minor)
{
    EditValue(field, Units::Length, [this, upper, minor](double value, EditorParentCommand* compound) {
        for (EllipsoidalPlane* plane : RoomObjectHelper::GetEllipsoidalPlanes(m_selectedRoomObjects))
        {
            // The order is lower major, lower minor, upper major, upper minor, which the index
            // below relies on: an upper minor edit gives 2 + 1 = 3.
            double axes[4] = {plane->GetInnerA(), plane->GetInnerB(), plane->GetOuterA(), plane->GetOuterB()};
            const int edited = (upper ? 2 : 0) + (minor ? 1 : 0);
            if (Same(axes[edited], value))
                continue;
            // The value is set in the copy only, so both axis pairs can be checked as they would
            // be after the edit. With a lower major axis of 4, typing 3 for the upper one leaves
            // the plane out.
            axes[edited] = value;
            // The lower edge stays inside the upper one.
            if (axes[0] > axes[2] || axes[1] > axes[3])
                continue;
            if (upper && minor)
                new EllipsoidalPlaneUpperEdgeMinorAxisChangeCommand(*plane, value, compound);
            else if (upper)
                new EllipsoidalPlaneUpperEdgeMajorAxisChangeCommand(*plane, value, compound);
            else if (minor)
                new EllipsoidalPlaneLowerEdgeMinorAxisChangeCommand(*plane, value, compound);
            else
                new EllipsoidalPlaneLowerEdgeMajorAxisChangeCommand(*plane, value, compound);
        }
    });
}

void RoomSettingsWidget::HandleEllipsoidalCurvatureEdit(LineEdit& field, bool upper)
{
    EditValue(field, Units::Unitless, [this, upper](double n, EditorParentCommand* compound) {
        for (EllipsoidalPlane* plane : RoomObjectHelper::GetEllipsoidalPlanes(m_selectedRoomObjects))
        {
            // Planes that already have the exponent are skipped, so a selection with different
            // curvatures gets commands only where something changes.
            if (Same(upper ? plane->GetOuterN() : plane->GetInnerN(), n))
                continue;
            if (upper)
                new EllipsoidalPlaneUpperEdgeCurvatureChangeCommand(*plane, n, compound);
            else
                new EllipsoidalPlaneLowerEdgeCurvatureChangeCommand(*plane, n, compound);
        }
    });
}

void RoomSettingsWidget::HandleEllipsoidalSpanChoice(const ComboBox& box, int index, bool start)
{
    // A combo box reports -1 when it has no current entry, for example after it is cleared; there
    // is no angle to read then.
    if (index < 0)
        return;
    // The angle comes from the entry's data, not from its visible text, so the wording of the
    // entries can change without affecting the model.
    const double angle = box.itemData(index).toDouble();
    // A choice needs no parsing and no trial, so EditValue is bypassed. The lambda makes no
    // command for a plane that already has the angle.
    EditorParentCommand::PushForEach(m_undoStack, CurrentVenue(m_app), m_app,
        RoomObjectHelper::GetEllipsoidalPlanes(m_selectedRoomObjects),
        [angle, start](EllipsoidalPlane& plane, EditorParentCommand* compound) {
            if (Same(start ? plane.GetStartAngle() : plane.GetSpanAngle(), angle))
                return;
            if (start)
                new EllipsoidalPlaneStartSpanAngleChangeCommand(plane, angle, compound);
            else
                new EllipsoidalPlaneSpanAngleChangeCommand(plane, angle, compound);
        });
    DisplayRoomObjects(m_selectedRoomObjects);
}

void RoomSettingsWidget::StepEllipsoidalCurvature(bool upper, bool decrement)
{
    // Each plane steps from its own exponent, held within 2 to 20; a plane
    // at the bound is left out.
    EditorParentCommand::PushForEach(m_undoStack, CurrentVenue(m_app), m_app,
        RoomObjectHelper::GetEllipsoidalPlanes(m_selectedRoomObjects),
        [upper, decrement](EllipsoidalPlane& plane, EditorParentCommand* compound) {
            const double n = upper ? plane.GetOuterN() : plane.GetInnerN();
            // Near a bound the step is shortened: 2.05 less 0.1 would be 1.95 and becomes 2.0;
            // 19.95 plus 0.1 becomes 20.0.
            const double stepped = decrement ? std::max(n - 0.1, 2.0) : std::min(n + 0.1, 20.0);
            // An exact comparison is right here: at the bound max and min hand back the bound
            // itself, so 2.0 stepped down is 2.0 again and makes no command.
            if (stepped == n)
                return;
            if (upper)
                new EllipsoidalPlaneUpperEdgeCurvatureChangeCommand(plane, stepped, compound);
            else
                new EllipsoidalPlaneLowerEdgeCurvatureChangeCommand(plane, stepped, compound);
        });
}

void RoomSettingsWidget::HandleCircularCornerEdit(LineEdit& field, int corner, Coordinate coordinate)
{
    EditValue(field, Units::Length, [this, corner, coordinate](double value, EditorParentCommand* compound) {
        value = LimitToVenue(value, int(coordinate));
        for (CircularPlane* plane : RoomObjectHelper::GetCircularPlanes(m_selectedRoomObjects))
        {
            // The field shows the corner in the venue; the command takes
            // the corners in the plane's parent frame.
            QList<Point> points = plane->GetPoints();
            // The same global corner that the page works with is compared, in venue coordinates,
            // before any mapping back. An unchanged coordinate thus makes no command, whatever
            // rounding the way to the parent's frame would add.
            Point venuePoint = RoomObjectHelper::GetGlobalCorner(*plane, corner);
            if (Same(Get(venuePoint, int(coordinate)), value))
                continue;
            Set(venuePoint, int(coordinate), value);
            const Point moved = VenueToParentFrame(*plane, venuePoint);
            // Both x and y are taken from the mapped point, since a turned parent spreads one
            // venue axis over the two. The height stays the stored one: corner heights are edited
            // through the edge heights, and only X and Y edits arrive here.
            points[corner] = Point(moved.x(), moved.y(), points[corner].z(), points[corner].GetName());
            // The command gets all corners together with the index of the edited one, which tells
            // it which corner was moved by hand.
            new CircularPlanePointsChangeCommand(*plane, points, corner, compound);
        }
    });
}

// Quadrangular page.
void RoomSettingsWidget::on_edtTrapezoidalPlaneName_editingFinished()
{
    HandleNameEdit(*m_ui->edtTrapezoidalPlaneName);
}
// The slots are named in the pattern by which Qt's connectSlotsByName finds them, object name and
// signal. Renaming a field in the form or a slot here would break the connection without a compile
// error.
void RoomSettingsWidget::on_edtP0X_editingFinished()
{
    HandleOriginXEdit(*m_ui->edtP0X);
}
void RoomSettingsWidget::on_edtP0Y_editingFinished()
{
    HandleOriginYEdit(*m_ui->edtP0Y);
}
void RoomSettingsWidget::on_edtHorizontalAngle_editingFinished()
{
    HandleRotationZEdit(*m_ui->edtHorizontalAngle);
}
void RoomSettingsWidget::on_edtListenerHeight_editingFinished()
{
    HandleListenerHeightEdit(*m_ui->edtListenerHeight);
}
// P0's height is not an origin edit, unlike its x and y: the field stands for the front edge's
// height, and the origin's own z is left alone.
void RoomSettingsWidget::on_edtP0Z_editingFinished()
{
    HandleTrapezoidalEdgeEdit(*m_ui->edtP0Z, TrapezoidalEdge::FrontHeight);
}
void RoomSettingsWidget::on_edtFrontWidth_editingFinished()
{
    HandleTrapezoidalEdgeEdit(*m_ui->edtFrontWidth, TrapezoidalEdge::FrontWidth);
}
void RoomSettingsWidget::on_edtBackX_editingFinished()
{
    HandleTrapezoidalEdgeEdit(*m_ui->edtBackX, TrapezoidalEdge::BackDistance);
}
void RoomSettingsWidget::on_edtBackWidth_editingFinished()
{
    HandleTrapezoidalEdgeEdit(*m_ui->edtBackWidth, TrapezoidalEdge::BackWidth);
}
void RoomSettingsWidget::on_edtBackHeight_editingFinished()
{
    HandleTrapezoidalEdgeEdit(*m_ui->edtBackHeight, TrapezoidalEdge::BackHeight);
}
// The corner fields count from 1, the handlers from 0: P1 is corner 0 and P4 corner 3.
void RoomSettingsWidget::on_edtP1X_editingFinished()
{
    HandleTrapezoidalCornerEdit(*m_ui->edtP1X, 0, Coordinate::X);
}
void RoomSettingsWidget::on_edtP2X_editingFinished()
{
    HandleTrapezoidalCornerEdit(*m_ui->edtP2X, 1, Coordinate::X);
}
void RoomSettingsWidget::on_edtP3X_editingFinished()
{
    HandleTrapezoidalCornerEdit(*m_ui->edtP3X, 2, Coordinate::X);
}
void RoomSettingsWidget::on_edtP4X_editingFinished()
{
    HandleTrapezoidalCornerEdit(*m_ui->edtP4X, 3, Coordinate::X);
}
// Typing in these fields has an effect only while the displayed planes share a rotation of 0; see
// the check in HandleTrapezoidalCornerEdit.
void RoomSettingsWidget::on_edtP1Y_editingFinished()
{
    HandleTrapezoidalCornerEdit(*m_ui->edtP1Y, 0, Coordinate::Y);
}
void RoomSettingsWidget::on_edtP2Y_editingFinished()
{
    HandleTrapezoidalCornerEdit(*m_ui->edtP2Y, 1, Coordinate::Y);
}
void RoomSettingsWidget::on_edtP3Y_editingFinished()
{
    HandleTrapezoidalCornerEdit(*m_ui->edtP3Y, 2, Coordinate::Y);
}
void RoomSettingsWidget::on_edtP4Y_editingFinished()
{
    HandleTrapezoidalCornerEdit(*m_ui->edtP4Y, 3, Coordinate::Y);
}
// For an area each of the four height fields levels the whole plane; for other planes each sets
// its own corner.
void RoomSettingsWidget::on_edtP1Z_editingFinished()
{
    HandleTrapezoidalCornerEdit(*m_ui->edtP1Z, 0, Coordinate::Z);
}
void RoomSettingsWidget::on_edtP2Z_editingFinished()
{
    HandleTrapezoidalCornerEdit(*m_ui->edtP2Z, 1, Coordinate::Z);
}
void RoomSettingsWidget::on_edtP3Z_editingFinished()
{
    HandleTrapezoidalCornerEdit(*m_ui->edtP3Z, 2, Coordinate::Z);
}
void RoomSettingsWidget::on_edtP4Z_editingFinished()
{
    HandleTrapezoidalCornerEdit(*m_ui->edtP4Z, 3, Coordinate::Z);
}

// Cuboid page.
void RoomSettingsWidget::on_edtCuboidName_editingFinished()
{
    HandleNameEdit(*m_ui->edtCuboidName);
}
void RoomSettingsWidget::on_edtCuboidPosX_editingFinished()
{
    HandleOriginXEdit(*m_ui->edtCuboidPosX);
}
void RoomSettingsWidget::on_edtCuboidPosY_editingFinished()
{
    HandleOriginYEdit(*m_ui->edtCuboidPosY);
}
// The kind limits the edit to cuboids, whose height is that of their origin: the whole cuboid
// moves, and its own height stays.
void RoomSettingsWidget::on_edtCuboidPosZ_editingFinished()
{
    HandleHeightEdit(*m_ui->edtCuboidPosZ, kelvon::Venue::Cuboid);
}
void RoomSettingsWidget::on_edtCuboidDimX_editingFinished()
{
    HandleCuboidDimensionEdit(*m_ui->edtCuboidDimX, Coordinate::X);
}
void RoomSettingsWidget::on_edtCuboidDimY_editingFinished()
{
    HandleCuboidDimensionEdit(*m_ui->edtCuboidDimY, Coordinate::Y);
}
void RoomSettingsWidget::on_edtCuboidDimZ_editingFinished()
{
    HandleCuboidDimensionEdit(*m_ui->edtCuboidDimZ, Coordinate::Z);
}
void RoomSettingsWidget::on_edtCuboidAngle_editingFinished()
{
    HandleRotationZEdit(*m_ui->edtCuboidAngle);
}

// Arc-segment page.
void RoomSettingsWidget::on_edtCircularPlaneName_editingFinished()
{
    HandleNameEdit(*m_ui->edtCircularPlaneName);
}
void RoomSettingsWidget::on_edtCircularPlaneP0X_editingFinished()
{
    HandleOriginXEdit(*m_ui->edtCircularPlaneP0X);
}
void RoomSettingsWidget::on_edtCircularPlaneP0Y_editingFinished()
{
    HandleOriginYEdit(*m_ui->edtCircularPlaneP0Y);
}
// P0, P1 and P4 share the inner edge's height, P2, P3 and the back field the outer edge's. An
// entry in one therefore shows in the others of its edge once the page is filled again.
void RoomSettingsWidget::on_edtCircularPlaneP0Z_editingFinished()
{
    HandleCircularEdgeZEdit(*m_ui->edtCircularPlaneP0Z, false);
}
void RoomSettingsWidget::on_edtCircularPlaneP1Z_editingFinished()
{
    HandleCircularEdgeZEdit(*m_ui->edtCircularPlaneP1Z, false);
}
void RoomSettingsWidget::on_edtCircularPlaneP4Z_editingFinished()
{
    HandleCircularEdgeZEdit(*m_ui->edtCircularPlaneP4Z, false);
}
void RoomSettingsWidget::on_edtCircularPlaneP2Z_editingFinished()
{
    HandleCircularEdgeZEdit(*m_ui->edtCircularPlaneP2Z, true);
}
void RoomSettingsWidget::on_edtCircularPlaneP3Z_editingFinished()
{
    HandleCircularEdgeZEdit(*m_ui->edtCircularPlaneP3Z, true);
}
void RoomSettingsWidget::on_edtCircularPlaneBackZ_editingFinished()
{
    HandleCircularEdgeZEdit(*m_ui->edtCircularPlaneBackZ, true);
}
// Only x and y lead to the corner handler; the corners' heights go through the edge slots above.
void RoomSettingsWidget::on_edtCircularPlaneP1X_editingFinished()
{
    HandleCircularCornerEdit(*m_ui->edtCircularPlaneP1X, 0, Coordinate::X);
}
void RoomSettingsWidget::on_edtCircularPlaneP1Y_editingFinished()
{
    HandleCircularCornerEdit(*m_ui->edtCircularPlaneP1Y, 0, Coordinate::Y);
}
void RoomSettingsWidget::on_edtCircularPlaneP2X_editingFinished()
{
    HandleCircularCornerEdit(*m_ui->edtCircularPlaneP2X, 1, Coordinate::X);
}
void RoomSettingsWidget::on_edtCircularPlaneP2Y_editingFinished()
{
    HandleCircularCornerEdit(*m_ui->edtCircularPlaneP2Y, 1, Coordinate::Y);
}
void RoomSettingsWidget::on_edtCircularPlaneP3X_editingFinished()
{
    HandleCircularCornerEdit(*m_ui->edtCircularPlaneP3X, 2, Coordinate::X);
}
void RoomSettingsWidget::on_edtCircularPlaneP3Y_editingFinished()
{
    HandleCircularCornerEdit(*m_ui->edtCircularPlaneP3Y, 2, Coordinate::Y);
}
void RoomSettingsWidget::on_edtCircularPlaneP4X_editingFinished()
{
    HandleCircularCornerEdit(*m_ui->edtCircularPlaneP4X, 3, Coordinate::X);
}
void RoomSettingsWidget::on_edtCircularPlaneP4Y_editingFinished()
{
    HandleCircularCornerEdit(*m_ui->edtCircularPlaneP4Y, 3, Coordinate::Y);
}
void RoomSettingsWidget::on_edtCircularPlaneListenerHeight_editingFinished()
{
    HandleListenerHeightEdit(*m_ui->edtCircularPlaneListenerHeight);
}
void RoomSettingsWidget::on_edtCircularPlaneRotationAngle_editingFinished()
{
    HandleRotationZEdit(*m_ui->edtCircularPlaneRotationAngle);
}
// The first flag picks the outer edge, the second the B axis. Swapping them would still compile
// and edit the wrong radius.
void RoomSettingsWidget::on_edtCircularPlaneInnerRadiusA_editingFinished()
{
    HandleCircularRadiusEdit(*m_ui->edtCircularPlaneInnerRadiusA, false, false);
}
void RoomSettingsWidget::on_edtCircularPlaneOuterRadiusA_editingFinished()
{
    HandleCircularRadiusEdit(*m_ui->edtCircularPlaneOuterRadiusA, true, false);
}
void RoomSettingsWidget::on_edtCircularPlaneInnerRadiusB_editingFinished()
{
    HandleCircularRadiusEdit(*m_ui->edtCircularPlaneInnerRadiusB, false, true);
}
void RoomSettingsWidget::on_edtCircularPlaneOuterRadiusB_editingFinished()
{
    HandleCircularRadiusEdit(*m_ui->edtCircularPlaneOuterRadiusB, true, true);
}
// The flag tells the start angle (true) from the span (false); both fields share the limits of 0
// to 360.
void RoomSettingsWidget::on_edtCircularPlaneSpanAngle_editingFinished()
{
    HandleCircularSpanEdit(*m_ui->edtCircularPlaneSpanAngle, false);
}
void RoomSettingsWidget::on_edtCircularPlaneStartSpanAngle_editingFinished()
{
    HandleCircularSpanEdit(*m_ui->edtCircularPlaneStartSpanAngle, true);
}

// Superelliptic page.
void RoomSettingsWidget::on_edtEllipsoidalPlaneName_editingFinished()
{
    HandleNameEdit(*m_ui->edtEllipsoidalPlaneName);
}
void RoomSettingsWidget::on_edtEllipsoidalPlaneP0X_editingFinished()
{
    HandleOriginXEdit(*m_ui->edtEllipsoidalPlaneP0X);
}
void RoomSettingsWidget::on_edtEllipsoidalPlaneP0Y_editingFinished()
{
    HandleOriginYEdit(*m_ui->edtEllipsoidalPlaneP0Y);
}
// As on the arc-segment page, P0, P1 and P4 stand for the lower edge and P2 and P3 for the upper
// one.
void RoomSettingsWidget::on_edtEllipsoidalPlaneP0Z_editingFinished()
{
    HandleEllipsoidalEdgeZEdit(*m_ui->edtEllipsoidalPlaneP0Z, false);
}
void RoomSettingsWidget::on_edtEllipsoidalPlaneP1Z_editingFinished()
{
    HandleEllipsoidalEdgeZEdit(*m_ui->edtEllipsoidalPlaneP1Z, false);
}
void RoomSettingsWidget::on_edtEllipsoidalPlaneP4Z_editingFinished()
{
    HandleEllipsoidalEdgeZEdit(*m_ui->edtEllipsoidalPlaneP4Z, false);
}
void RoomSettingsWidget::on_edtEllipsoidalPlaneP2Z_editingFinished()
{
    HandleEllipsoidalEdgeZEdit(*m_ui->edtEllipsoidalPlaneP2Z, true);
}
void RoomSettingsWidget::on_edtEllipsoidalPlaneP3Z_editingFinished()
{
    HandleEllipsoidalEdgeZEdit(*m_ui->edtEllipsoidalPlaneP3Z, true);
}
void RoomSettingsWidget::on_edtEllipsoidalPlaneListenerHeight_editingFinished()
{
    HandleListenerHeightEdit(*m_ui->edtEllipsoidalPlaneListenerHeight);
}
void RoomSettingsWidget::on_edtEllipsoidalPlaneRotationAngle_editingFinished()
{
    HandleRotationZEdit(*m_ui->edtEllipsoidalPlaneRotationAngle);
}
// The flags are upper, then minor; the four slots cover the four pairs once each.
void RoomSettingsWidget::on_edtEllipsoidalPlaneLowerEdgeMajorAxis_editingFinished()
{
    HandleEllipsoidalAxisEdit(*m_ui->edtEllipsoidalPlaneLowerEdgeMajorAxis, false, false);
}
void RoomSettingsWidget::on_edtEllipsoidalPlaneLowerEdgeMinorAxis_editingFinished()
{
    HandleEllipsoidalAxisEdit(*m_ui->edtEllipsoidalPlaneLowerEdgeMinorAxis, false, true);
}
void RoomSettingsWidget::on_edtEllipsoidalPlaneUpperEdgeMajorAxis_editingFinished()
{
    HandleEllipsoidalAxisEdit(*m_ui->edtEllipsoidalPlaneUpperEdgeMajorAxis, true, false);
}
void RoomSettingsWidget::on_edtEllipsoidalPlaneUpperEdgeMinorAxis_editingFinished()
{
    HandleEllipsoidalAxisEdit(*m_ui->edtEllipsoidalPlaneUpperEdgeMinorAxis, true, true);
}

void RoomSettingsWidget::on_edtEllipsoidalPlaneLowerEdgeCurvature_editingFinished()
{
    HandleEllipsoidalCurvatureEdit(*m_ui->edtEllipsoidalPlaneLowerEdgeCurvature, false);
}
void RoomSettingsWidget::on_edtEllipsoidalPlaneUpperEdgeCurvature_editingFinished()
{
    HandleEllipsoidalCurvatureEdit(*m_ui->edtEllipsoidalPlaneUpperEdgeCurvature, true);
}

// The span boxes run only on the user's choice: the display fills them
// with their signals blocked.
void RoomSettingsWidget::on_cmbEllipsoidalPlaneSpanAngleStart_currentIndexChanged(int index)
{
    HandleEllipsoidalSpanChoice(*m_ui->cmbEllipsoidalPlaneSpanAngleStart, index, true);
}
void RoomSettingsWidget::on_cmbEllipsoidalPlaneSpanAngle_currentIndexChanged(int index)
{
    HandleEllipsoidalSpanChoice(*m_ui->cmbEllipsoidalPlaneSpanAngle, index, false);
}
// The flags are upper, then decrement, so the lower edge's decrease is false, true. The buttons
// step the model directly and do not read the text of the curvature field.
void RoomSettingsWidget::on_btnEllipsoidalPlaneLowerEdgeDecCurvature_clicked()
{
    StepEllipsoidalCurvature(false, true);
}
void RoomSettingsWidget::on_btnEllipsoidalPlaneLowerEdgeIncCurvature_clicked()
{
    StepEllipsoidalCurvature(false, false);
}
void RoomSettingsWidget::on_btnEllipsoidalPlaneUpperEdgeDecCurvature_clicked()
{
    StepEllipsoidalCurvature(true, true);
}
void RoomSettingsWidget::on_btnEllipsoidalPlaneUpperEdgeIncCurvature_clicked()
{
    StepEllipsoidalCurvature(true, false);
}

// Triangular page.
void RoomSettingsWidget::on_edtTriangularPlaneName_editingFinished()
{
    HandleNameEdit(*m_ui->edtTriangularPlaneName);
}
void RoomSettingsWidget::on_edtTriangularPlaneP0X_editingFinished()
{
    HandleOriginXEdit(*m_ui->edtTriangularPlaneP0X);
}
void RoomSettingsWidget::on_edtTriangularPlaneP0Y_editingFinished()
{
    HandleOriginYEdit(*m_ui->edtTriangularPlaneP0Y);
}
// P0's height moves the origin and with it the whole triangle, whereas P1's height moves only that
// corner and keeps the other two in place, although both fields change the same origin.
void RoomSettingsWidget::on_edtTriangularPlaneP0Z_editingFinished()
{
    HandleHeightEdit(*m_ui->edtTriangularPlaneP0Z, kelvon::Venue::Triangular);
}
// Corner 0 is the origin, so these three slots take the branch of MoveTriangularCorner that builds
// two commands.
void RoomSettingsWidget::on_edtTriangularPlaneP1X_editingFinished()
{
    HandleTriangularCornerEdit(*m_ui->edtTriangularPlaneP1X, 0, Coordinate::X);
}
void RoomSettingsWidget::on_edtTriangularPlaneP1Y_editingFinished()
{
    HandleTriangularCornerEdit(*m_ui->edtTriangularPlaneP1Y, 0, Coordinate::Y);
}
void RoomSettingsWidget::on_edtTriangularPlaneP1Z_editingFinished()
{
    HandleTriangularCornerEdit(*m_ui->edtTriangularPlaneP1Z, 0, Coordinate::Z);
}
// P2 and P3, corners 1 and 2, change only themselves and leave the plane's origin alone.
void RoomSettingsWidget::on_edtTriangularPlaneP2X_editingFinished()
{
    HandleTriangularCornerEdit(*m_ui->edtTriangularPlaneP2X, 1, Coordinate::X);
}
void RoomSettingsWidget::on_edtTriangularPlaneP2Y_editingFinished()
{
    HandleTriangularCornerEdit(*m_ui->edtTriangularPlaneP2Y, 1, Coordinate::Y);
}
void RoomSettingsWidget::on_edtTriangularPlaneP2Z_editingFinished()
{
    HandleTriangularCornerEdit(*m_ui->edtTriangularPlaneP2Z, 1, Coordinate::Z);
}
void RoomSettingsWidget::on_edtTriangularPlaneP3X_editingFinished()
{
    HandleTriangularCornerEdit(*m_ui->edtTriangularPlaneP3X, 2, Coordinate::X);
}
void RoomSettingsWidget::on_edtTriangularPlaneP3Y_editingFinished()
{
    HandleTriangularCornerEdit(*m_ui->edtTriangularPlaneP3Y, 2, Coordinate::Y);
}
void RoomSettingsWidget::on_edtTriangularPlaneP3Z_editingFinished()
{
    HandleTriangularCornerEdit(*m_ui->edtTriangularPlaneP3Z, 2, Coordinate::Z);
}
void RoomSettingsWidget::on_edtTriangularPlaneListenerHeight_editingFinished()
{
    HandleListenerHeightEdit(*m_ui->edtTriangularPlaneListenerHeight);
}
void RoomSettingsWidget::on_edtTriangularPlaneHorizontalAngle_editingFinished()
{
    HandleRotationZEdit(*m_ui->edtTriangularPlaneHorizontalAngle);
}

// Mixed page.
void RoomSettingsWidget::on_edtVariousObjectsPosX_editingFinished()
{
    // The mixed page uses the same origin handlers as the pages of one kind, since an origin can
    // be read and set for any element without knowing its kind.
    HandleOriginXEdit(*m_ui->edtVariousObjectsPosX);
}
void RoomSettingsWidget::on_edtVariousObjectsPosY_editingFinished()
{
    HandleOriginYEdit(*m_ui->edtVariousObjectsPosY);
}
void RoomSettingsWidget::on_edtVariousObjectsPosZ_editingFinished()
{
    // Every kind reads the height in the venue, as its own page does: one
    // typed height puts each element at that height.
    HandleHeightEdit(*m_ui->edtVariousObjectsPosZ, 0);
}
void RoomSettingsWidget::on_edtVariousObjectsListenerHeight_editingFinished()
{
    HandleListenerHeightEdit(*m_ui->edtVariousObjectsListenerHeight);
}
// Each element gets the typed angle as its own rotation, whatever its kind; they are not turned
// together as one body.
void RoomSettingsWidget::on_edtVariousObjectsRotationAngle_editingFinished()
{
    HandleRotationZEdit(*m_ui->edtVariousObjectsRotationAngle);
}
