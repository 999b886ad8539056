// The displays of the settings panel's pages: each shows the first
// element's values in venue coordinates and marks the fields whose value
// the displayed elements do not share.

#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/LineEdit.h"
#include "Utility/UI/ShownField.h"
#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/Cuboid.h"
#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/Data/TriangularPlane.h"
#include "Venue/UI/RoomObjectHelper.h"
#include "Venue/UI/RoomSettingsWidget.h"
#include "ui_RoomSettingsWidget.h"

namespace
{
// Both outcomes are meant to reach the field, the empty set of flags as well: a field marked for
// one selection is passed no flags again once the next selection agrees on the value.
Trevalo::StateFlags MarkUnless(bool same)
{
    return same ? Trevalo::StateFlags() : Trevalo::StateFlags(Trevalo::StateFlag(1));
}

// Takes plain QWidget pointers so that line edits, buttons and combo boxes of a page can go
// through one call. A widget left out of the list keeps whatever enabled state it had before.
void SetEnabled(const QList<QWidget*>& widgets, bool enabled)
{
    for (QWidget* widget : widgets)
        widget->setEnabled(enabled);
}

// Corners as the pages show them: in venue coordinates.
QList<Point> VenueCorners(const AbstractPlane& plane)
{
    QList<Point> corners;
    // The order of the plane's own points is kept, because callers address corners by index: entry
    // 0 goes into the P1 fields, entry 1 into the P2 fields and so on.
    for (int i = 0; i < plane.GetPoints().size(); ++i)
        corners.append(RoomObjectHelper::GetGlobalCorner(plane, i));
    return corners;
}
} // namespace

// Lengths are shown with two decimals. Every other unit, angles among them, hands -1 to the
// formatter in place of a count of decimals.
int RoomSettingsWidget::ShownPrecision(Units::Unit unit)
{
    constexpr int LengthDecimals = 2;
    constexpr int DefaultDecimals = -1;
    return unit == Units::Length ? LengthDecimals : DefaultDecimals;
}

// The value comes in metres and is formatted under the current MeasuringUnits(), so callers never
// convert it themselves. The text is written even when the elements differ; the flag is then the
// sole sign that the number does not hold for all of them. Text and flag are set together so that
// they describe the same selection.
void RoomSettingsWidget::ShowLength(LineEdit& field, double metres, bool same) const
{
    field.setText(StringHelpers::FormatMeasuringValueWithUnit(
        metres, Units::Length, MeasuringUnits(), ShownPrecision(Units::Length), true));
    field.SetStateFlags(MarkUnless(same));
}

// Works like ShowLength with a value in degrees, except that ShownPrecision gives -1 here, so no
// fixed count of decimals is asked for.
void RoomSettingsWidget::ShowAngle(LineEdit& field, double degrees, bool same) const
{
    field.setText(StringHelpers::FormatMeasuringValueWithUnit(
        degrees, Units::Angle, MeasuringUnits(), ShownPrecision(Units::Angle), true));
    field.SetStateFlags(MarkUnless(same));
}

// Row i of the fields belongs to corner i, and its three entries must stand in the order x, y, z.
// The number of rows drives the loop, so the corner list needs at least as many points: four for
// the quadrangular, arc and elliptic pages, three for the triangle. The same index i is used to
// compare the corner across all planes, which keeps value and mark on the same corner.
void RoomSettingsWidget::ShowCorners(
    const QList<QList<LineEdit*>>& fields, const QList<Point>& corners, const QList<AbstractPlane*>& planes) const
{
    for (int i = 0; i < fields.size(); ++i)
    {
        ShowLength(*fields[i][0], corners[i].x(), RoomObjectHelper::SamePX(planes, i));
        ShowLength(*fields[i][1], corners[i].y(), RoomObjectHelper::SamePY(planes, i));
        ShowLength(*fields[i][2], corners[i].z(), RoomObjectHelper::SamePZ(planes, i));
    }
}

// Expects a non-empty list whose first element is a trapezoidal plane, since the result of the
// cast is used at once. The numbers come from that first plane; the whole list is needed for the
// lock, the listener height and the marks.
void RoomSettingsWidget::DisplayTrapezoidalPlanes(const QList<RoomObject*>& elements)
{
    Ui_RoomSettingsWidget& ui = *m_ui;
    // One locked element in the selection is enough to disable the value fields for all of them.
    const bool locked = RoomObjectHelper::AnyObjectLocked(elements);
    SetEnabled({ui.edtBackHeight, ui.edtBackWidth, ui.edtBackX, ui.edtFrontWidth, ui.edtP1X, ui.edtP1Y, ui.edtP1Z,
                   ui.edtP2X, ui.edtP2Y, ui.edtP2Z, ui.edtP3X, ui.edtP3Y, ui.edtP3Z, ui.edtP4X, ui.edtP4Y, ui.edtP4Z,
                   ui.edtHorizontalAngle, ui.edtListenerHeight, ui.edtP0X, ui.edtP0Y, ui.edtP0Z},
        !locked);
    // A name belongs to a single element, so two or more selected planes switch the field off. The
    // lock plays no part: the name of one locked plane stays editable.
    ui.edtTrapezoidalPlaneName->setEnabled(elements.size() == 1);

    const auto* first = qobject_cast<const TrapezoidalPlane*>(elements.first());
    // Two views of the same selection: the typed list serves comparisons of widths and distances
    // that this kind of plane has, the abstract list serves the corner comparisons shared with the
    // other planes.
    const QList<TrapezoidalPlane*> planes = RoomObjectHelper::GetTrapezoidalPlanes(elements);
    const QList<AbstractPlane*> abstract = RoomObjectHelper::GetAbstractPlanes(elements);
    const QList<Point> c = VenueCorners(*first);

    // The back edge may slope sideways, so its height is the mean of its two corners: with c[1] at
    // 2.0 m and c[2] at 3.0 m the field shows 2.5 m.
    ShowLength(*ui.edtBackHeight, (c[1].z() + c[2].z()) * 0.5, RoomObjectHelper::SameBackHeight(planes));
    ShowLength(*ui.edtBackWidth, first->GetBackWidth(), RoomObjectHelper::SameBackWidth(planes));
    ShowLength(*ui.edtBackX, first->GetBackDist(), RoomObjectHelper::SameBackDistance(planes));
    ShowLength(*ui.edtFrontWidth, first->GetFrontWidth(), RoomObjectHelper::SameFrontWidth(planes));
    const QList<QList<LineEdit*>> corners{{ui.edtP1X, ui.edtP1Y, ui.edtP1Z}, {ui.edtP2X, ui.edtP2Y, ui.edtP2Z},
        {ui.edtP3X, ui.edtP3Y, ui.edtP3Z}, {ui.edtP4X, ui.edtP4Y, ui.edtP4Z}};
    ShowCorners(corners, c, abstract);
    // The angle is shown as the element gives it, without the mapping into the venue that the
    // corners and the origin go through.
    ShowAngle(*ui.edtHorizontalAngle, first->GetRotationZ(), RoomObjectHelper::SameRotationZ(elements));

    // Field, label and separator line appear or vanish together. When the selection has no
    // listener height the field is not written either and keeps its former text out of sight.
    const bool listener = RoomObjectHelper::SupportsListenerHeight(elements);
    ui.edtListenerHeight->setVisible(listener);
    ui.lblListener->setVisible(listener);
    ui.hLine6_7->setVisible(listener);
    if (listener)
        ShowLength(*ui.edtListenerHeight, first->GetListenerHeight(), RoomObjectHelper::SameListenerHeight(elements));

    const Point origin = OriginInVenue(*first);
    ShowLength(*ui.edtP0X, origin.x(), RoomObjectHelper::SameOriginX(elements));
    ShowLength(*ui.edtP0Y, origin.y(), RoomObjectHelper::SameOriginY(elements));
    // The height shown for the origin is not origin.z() but the mean of the two front corners,
    // c[0] and c[3]: 1.0 m and 1.4 m give 1.2 m. It is worked out once and written to two fields,
    // so both read the same and carry the same mark.
    const double front = (c[0].z() + c[3].z()) * 0.5;
    ShowLength(*ui.edtP0Z, front, RoomObjectHelper::SameOriginZ(elements));
    ShowLength(*ui.ledFrontHeight, front, RoomObjectHelper::SameOriginZ(elements));
    // With more than one plane the field is given an empty name instead of the first plane's,
    // which would look like a name for all of them.
    ShownField::Show(ui.edtTrapezoidalPlaneName, planes.size() == 1 ? first->GetName() : QString());
}

// Follows the same course as the trapezoidal page and has the same precondition: the list is not
// empty and starts with an ellipsoidal plane. What differs is that some fields stay disabled
// whatever the lock says, and that two angles are chosen from boxes.
void RoomSettingsWidget::DisplayEllipsoidalPlanes(const QList<RoomObject*>& elements)
{
    Ui_RoomSettingsWidget& ui = *m_ui;
    const bool locked = RoomObjectHelper::AnyObjectLocked(elements);
    // The buttons that step the curvature are listed beside the curvature fields, so a locked
    // plane cannot be changed through them while the fields are disabled. Of the corner fields
    // just the four heights are here.
    SetEnabled({ui.edtEllipsoidalPlaneP0X, ui.edtEllipsoidalPlaneP0Y, ui.edtEllipsoidalPlaneP0Z,
                   ui.edtEllipsoidalPlaneP1Z, ui.edtEllipsoidalPlaneP2Z, ui.edtEllipsoidalPlaneP3Z,
                   ui.edtEllipsoidalPlaneP4Z, ui.edtEllipsoidalPlaneRotationAngle, ui.edtEllipsoidalPlaneListenerHeight,
                   ui.edtEllipsoidalPlaneLowerEdgeMajorAxis, ui.edtEllipsoidalPlaneUpperEdgeMajorAxis,
                   ui.edtEllipsoidalPlaneLowerEdgeMinorAxis, ui.edtEllipsoidalPlaneUpperEdgeMinorAxis,
                   ui.edtEllipsoidalPlaneLowerEdgeCurvature, ui.edtEllipsoidalPlaneUpperEdgeCurvature,
                   ui.btnEllipsoidalPlaneLowerEdgeDecCurvature, ui.btnEllipsoidalPlaneLowerEdgeIncCurvature,
                   ui.btnEllipsoidalPlaneUpperEdgeDecCurvature, ui.btnEllipsoidalPlaneUpperEdgeIncCurvature,
                   ui.cmbEllipsoidalPlaneSpanAngleStart, ui.cmbEllipsoidalPlaneSpanAngle},
        !locked);
    // The corners' x and y follow from the axes and the span: shown only.
    SetEnabled(
        {ui.edtEllipsoidalPlaneP1X, ui.edtEllipsoidalPlaneP1Y, ui.edtEllipsoidalPlaneP2X, ui.edtEllipsoidalPlaneP2Y,
            ui.edtEllipsoidalPlaneP3X, ui.edtEllipsoidalPlaneP3Y, ui.edtEllipsoidalPlaneP4X, ui.edtEllipsoidalPlaneP4Y},
        false);
    ui.edtEllipsoidalPlaneName->setEnabled(elements.size() == 1);

    const auto* first = qobject_cast<const EllipsoidalPlane*>(elements.first());
    const QList<Point> c = VenueCorners(*first);
    const QList<AbstractPlane*> planes = RoomObjectHelper::GetAbstractPlanes(elements);
    const QList<QList<LineEdit*>> corners{
        {ui.edtEllipsoidalPlaneP1X, ui.edtEllipsoidalPlaneP1Y, ui.edtEllipsoidalPlaneP1Z},
        {ui.edtEllipsoidalPlaneP2X, ui.edtEllipsoidalPlaneP2Y, ui.edtEllipsoidalPlaneP2Z},
        {ui.edtEllipsoidalPlaneP3X, ui.edtEllipsoidalPlaneP3Y, ui.edtEllipsoidalPlaneP3Z},
        {ui.edtEllipsoidalPlaneP4X, ui.edtEllipsoidalPlaneP4Y, ui.edtEllipsoidalPlaneP4Z}};
    ShowCorners(corners, c, planes);
    // The height of the origin field is that of the first corner, so it repeats the P1 height. Its
    // comparison uses the same corner index 0, so the two fields also agree in their marks.
    ShowLength(*ui.edtEllipsoidalPlaneP0Z, c[0].z(), RoomObjectHelper::SamePZ(planes, 0));
    ShowAngle(*ui.edtEllipsoidalPlaneRotationAngle, first->GetRotationZ(), RoomObjectHelper::SameRotationZ(elements));

    const bool listener = RoomObjectHelper::SupportsListenerHeight(elements);
    ui.edtEllipsoidalPlaneListenerHeight->setVisible(listener);
    ui.lblEllipsoidalPlaneListenerHeight->setVisible(listener);
    ui.hLine6_66->setVisible(listener);
    if (listener)
        ShowLength(*ui.edtEllipsoidalPlaneListenerHeight, first->GetListenerHeight(),
            RoomObjectHelper::SameListenerHeight(elements));

    // Just x and y are taken from the origin; the height was already shown from the first corner.
    const Point origin = OriginInVenue(*first);
    ShowLength(*ui.edtEllipsoidalPlaneP0X, origin.x(), RoomObjectHelper::SameOriginX(elements));
    ShowLength(*ui.edtEllipsoidalPlaneP0Y, origin.y(), RoomObjectHelper::SameOriginY(elements));
    ShownField::Show(ui.edtEllipsoidalPlaneName, elements.size() == 1 ? first->GetName() : QString());

    const QList<EllipsoidalPlane*> ells = RoomObjectHelper::GetEllipsoidalPlanes(elements);
    // The fields speak of lower and upper edge, the plane of inner and outer: lower is inner,
    // upper is outer. A is the major axis and B the minor one, and the pairs must not be crossed
    // when a field is added.
    ShowLength(*ui.edtEllipsoidalPlaneLowerEdgeMinorAxis, first->GetInnerB(), RoomObjectHelper::SameInnerB(ells));
    ShowLength(*ui.edtEllipsoidalPlaneLowerEdgeMajorAxis, first->GetInnerA(), RoomObjectHelper::SameInnerA(ells));
    // The curvature has no unit, so it can go through neither ShowLength nor ShowAngle. It is
    // formatted here with one decimal and its mark is set by hand.
    ui.edtEllipsoidalPlaneLowerEdgeCurvature->setText(
        StringHelpers::FormatMeasuringValueWithUnit(first->GetInnerN(), Units::Unitless, MeasuringUnits(), 1, true));
    ui.edtEllipsoidalPlaneLowerEdgeCurvature->SetStateFlags(MarkUnless(RoomObjectHelper::SameInnerN(ells)));
    ShowLength(*ui.edtEllipsoidalPlaneUpperEdgeMinorAxis, first->GetOuterB(), RoomObjectHelper::SameOuterB(ells));
    ShowLength(*ui.edtEllipsoidalPlaneUpperEdgeMajorAxis, first->GetOuterA(), RoomObjectHelper::SameOuterA(ells));
    ui.edtEllipsoidalPlaneUpperEdgeCurvature->setText(
        StringHelpers::FormatMeasuringValueWithUnit(first->GetOuterN(), Units::Unitless, MeasuringUnits(), 1, true));
    ui.edtEllipsoidalPlaneUpperEdgeCurvature->SetStateFlags(MarkUnless(RoomObjectHelper::SameOuterN(ells)));

    // Showing a value is no edit: the boxes stay silent while they are set.
    auto select = [](ComboBox& box, double angle, bool same) {
        box.blockSignals(true);
        // The entry is looked up by its angle, stored as a double. For an angle the box has no
        // entry for, findData gives -1, and that index leaves the box without a selection rather
        // than showing a wrong angle.
        box.setCurrentIndex(box.findData(QVariant::fromValue(angle)));
        box.SetStateFlags(MarkUnless(same));
        box.blockSignals(false);
    };
    select(*ui.cmbEllipsoidalPlaneSpanAngleStart, first->GetStartAngle(), RoomObjectHelper::SameSpanStart(ells));
    select(*ui.cmbEllipsoidalPlaneSpanAngle, first->GetSpanAngle(), RoomObjectHelper::SameSpanAngle(ells));
}

// Expects a non-empty list that starts with a circular plane. Unlike on the ellipsoidal page, all
// coordinates of the corners are enabled along with the other values when nothing is locked.
void RoomSettingsWidget::DisplayCircularPlanes(const QList<RoomObject*>& elements)
{
    Ui_RoomSettingsWidget& ui = *m_ui;
    const bool locked = RoomObjectHelper::AnyObjectLocked(elements);
    // This table is used twice: its fields are added to the widgets to enable, and its rows later
    // tell ShowCorners where each corner goes.
    const QList<QList<LineEdit*>> corners{{ui.edtCircularPlaneP1X, ui.edtCircularPlaneP1Y, ui.edtCircularPlaneP1Z},
        {ui.edtCircularPlaneP2X, ui.edtCircularPlaneP2Y, ui.edtCircularPlaneP2Z},
        {ui.edtCircularPlaneP3X, ui.edtCircularPlaneP3Y, ui.edtCircularPlaneP3Z},
        {ui.edtCircularPlaneP4X, ui.edtCircularPlaneP4Y, ui.edtCircularPlaneP4Z}};
    QList<QWidget*> values{ui.edtCircularPlaneRotationAngle, ui.edtCircularPlaneListenerHeight, ui.edtCircularPlaneP0X,
        ui.edtCircularPlaneP0Y, ui.edtCircularPlaneP0Z, ui.edtCircularPlaneBackZ, ui.edtCircularPlaneSpanAngle,
        ui.edtCircularPlaneStartSpanAngle, ui.edtCircularPlaneInnerRadiusA, ui.edtCircularPlaneOuterRadiusA,
        ui.edtCircularPlaneInnerRadiusB, ui.edtCircularPlaneOuterRadiusB};
    // The twelve corner fields join the twelve values above, so the lock is applied to 24 widgets
    // in one call.
    for (const QList<LineEdit*>& corner : corners)
        values << corner[0] << corner[1] << corner[2];
    SetEnabled(values, !locked);
    ui.edtCircularPlaneName->setEnabled(elements.size() == 1);

    const auto* first = qobject_cast<const CircularPlane*>(elements.first());
    const QList<Point> c = VenueCorners(*first);
    const QList<AbstractPlane*> planes = RoomObjectHelper::GetAbstractPlanes(elements);
    ShowCorners(corners, c, planes);
    // Corner 0 gives the front height and corner 1 the back height. The index in the value and the
    // index in the comparison have to stay equal, or the mark would speak of another corner.
    ShowLength(*ui.edtCircularPlaneP0Z, c[0].z(), RoomObjectHelper::SamePZ(planes, 0));
    ShowLength(*ui.edtCircularPlaneBackZ, c[1].z(), RoomObjectHelper::SamePZ(planes, 1));
    ShowAngle(*ui.edtCircularPlaneRotationAngle, first->GetRotationZ(), RoomObjectHelper::SameRotationZ(elements));

    const bool listener = RoomObjectHelper::SupportsListenerHeight(elements);
    ui.edtCircularPlaneListenerHeight->setVisible(listener);
    ui.lblCircularPlaneListenerHeight->setVisible(listener);
    ui.hLine6_42->setVisible(listener);
    if (listener)
        ShowLength(*ui.edtCircularPlaneListenerHeight, first->GetListenerHeight(),
            RoomObjectHelper::SameListenerHeight(elements));

    const Point origin = OriginInVenue(*first);
    ShowLength(*ui.edtCircularPlaneP0X, origin.x(), RoomObjectHelper::SameOriginX(elements));
    ShowLength(*ui.edtCircularPlaneP0Y, origin.y(), RoomObjectHelper::SameOriginY(elements));
    ShownField::Show(ui.edtCircularPlaneName, elements.size() == 1 ? first->GetName() : QString());

    // The typed list is needed for the marks, as angles and radii do not exist on the abstract
    // plane list. The values shown are still those of the first plane.
    const QList<CircularPlane*> arcs = RoomObjectHelper::GetCircularPlanes(elements);
    ShowAngle(*ui.edtCircularPlaneSpanAngle, first->GetSpanAngle(), RoomObjectHelper::SameSpanAngle(arcs));
    ShowAngle(
        *ui.edtCircularPlaneStartSpanAngle, first->GetStartSpanAngle(), RoomObjectHelper::SameStartSpanAngle(arcs));
    ShowLength(*ui.edtCircularPlaneInnerRadiusA, first->GetInnerRadiusA(), RoomObjectHelper::SameInnerRadiusA(arcs));
    ShowLength(*ui.edtCircularPlaneOuterRadiusA, first->GetOuterRadiusA(), RoomObjectHelper::SameOuterRadiusA(arcs));
    ShowLength(*ui.edtCircularPlaneInnerRadiusB, first->GetInnerRadiusB(), RoomObjectHelper::SameInnerRadiusB(arcs));
    ShowLength(*ui.edtCircularPlaneOuterRadiusB, first->GetOuterRadiusB(), RoomObjectHelper::SameOuterRadiusB(arcs));
}

// Expects a non-empty list that starts with a triangular plane. Its table has three rows, which is
// what limits ShowCorners to three corners here.
void RoomSettingsWidget::DisplayTriangularPlanes(const QList<RoomObject*>& elements)
{
    Ui_RoomSettingsWidget& ui = *m_ui;
    const QList<QList<LineEdit*>> corners{
        {ui.edtTriangularPlaneP1X, ui.edtTriangularPlaneP1Y, ui.edtTriangularPlaneP1Z},
        {ui.edtTriangularPlaneP2X, ui.edtTriangularPlaneP2Y, ui.edtTriangularPlaneP2Z},
        {ui.edtTriangularPlaneP3X, ui.edtTriangularPlaneP3Y, ui.edtTriangularPlaneP3Z}};
    const bool locked = RoomObjectHelper::AnyObjectLocked(elements);
    QList<QWidget*> values{ui.edtTriangularPlaneP0X, ui.edtTriangularPlaneP0Y, ui.edtTriangularPlaneP0Z};
    // All nine corner fields are added, so that they follow the lock together with the origin, the
    // angle and the listener height.
    for (const QList<LineEdit*>& corner : corners)
        for (LineEdit* field : corner)
            values.append(field);
    values << ui.edtTriangularPlaneListenerHeight << ui.edtTriangularPlaneHorizontalAngle;
    SetEnabled(values, !locked);
    ui.edtTriangularPlaneName->setEnabled(elements.size() == 1);

    const auto* first = qobject_cast<const TriangularPlane*>(elements.first());
    const Point origin = OriginInVenue(*first);
    ShowLength(*ui.edtTriangularPlaneP0X, origin.x(), RoomObjectHelper::SameOriginX(elements));
    ShowLength(*ui.edtTriangularPlaneP0Y, origin.y(), RoomObjectHelper::SameOriginY(elements));
    // The origin's own height is shown here, where the other plane pages take it from corners.
    ShowLength(*ui.edtTriangularPlaneP0Z, origin.z(), RoomObjectHelper::SameOriginZ(elements));
    ShownField::Show(ui.edtTriangularPlaneName, elements.size() == 1 ? first->GetName() : QString());

    const bool listener = RoomObjectHelper::SupportsListenerHeight(elements);
    ui.edtTriangularPlaneListenerHeight->setVisible(listener);
    ui.lblTriangularPlaneListener->setVisible(listener);
    ui.frame_24->setVisible(listener);
    if (listener)
        ShowLength(*ui.edtTriangularPlaneListenerHeight, first->GetListenerHeight(),
            RoomObjectHelper::SameListenerHeight(elements));

    const QList<Point> c = VenueCorners(*first);
    const QList<AbstractPlane*> planes = RoomObjectHelper::GetAbstractPlanes(elements);
    ShowCorners(corners, c, planes);
    ShowAngle(*ui.edtTriangularPlaneHorizontalAngle, first->GetRotationZ(), RoomObjectHelper::SameRotationZ(elements));
}

// Expects a non-empty list that starts with a cuboid. Position and angle are compared over the
// room objects, the dimensions over the typed list of cuboids.
void RoomSettingsWidget::DisplayCuboids(const QList<RoomObject*>& elements)
{
    Ui_RoomSettingsWidget& ui = *m_ui;
    const bool locked = RoomObjectHelper::AnyObjectLocked(elements);
    SetEnabled({ui.edtCuboidPosX, ui.edtCuboidPosY, ui.edtCuboidPosZ, ui.edtCuboidDimX, ui.edtCuboidDimY,
                   ui.edtCuboidDimZ, ui.edtCuboidAngle},
        !locked);
    ui.edtCuboidName->setEnabled(elements.size() == 1);

    const auto* first = qobject_cast<const Cuboid*>(elements.first());
    // Cuboid::MapToGlobal turns about all three axes of each group level.
    const Point p = OriginInVenue(*first);
    ShowLength(*ui.edtCuboidPosX, p.x(), RoomObjectHelper::SameOriginX(elements));
    ShowLength(*ui.edtCuboidPosY, p.y(), RoomObjectHelper::SameOriginY(elements));
    ShowLength(*ui.edtCuboidPosZ, p.z(), RoomObjectHelper::SameOriginZ(elements));
    const QList<Cuboid*> cuboids = RoomObjectHelper::GetCuboids(elements);
    // The fields are named by axis and the cuboid's values by extent: X shows the length, Y the
    // width and Z the height.
    ShowLength(*ui.edtCuboidDimX, first->GetLength(), RoomObjectHelper::SameLength(cuboids));
    ShowLength(*ui.edtCuboidDimY, first->GetWidth(), RoomObjectHelper::SameWidth(cuboids));
    ShowLength(*ui.edtCuboidDimZ, first->GetHeight(), RoomObjectHelper::SameHeight(cuboids));
    // This field is not in the list enabled above, so showing the value leaves its enabled state
    // as it was.
    ShowLength(*ui.edtCuboidHeightOfLowestEdge, first->GetHeightOfLowestEdge(),
        RoomObjectHelper::SameHeightOfLowestEdge(cuboids));
    ShowAngle(*ui.edtCuboidAngle, first->GetRotationZ(), RoomObjectHelper::SameRotationZ(elements));
    ShownField::Show(ui.edtCuboidName, elements.size() == 1 ? first->GetName() : QString());
}

// Serves selections of mixed kinds, so the first element is used as a plain RoomObject without a
// cast, and just values common to all room objects are shown. The list must not be empty.
void RoomSettingsWidget::DisplayVariousRoomObjects(const QList<RoomObject*>& elements)
{
    Ui_RoomSettingsWidget& ui = *m_ui;
    const bool locked = RoomObjectHelper::AnyObjectLocked(elements);
    SetEnabled({ui.edtVariousObjectsPosX, ui.edtVariousObjectsPosY, ui.edtVariousObjectsPosZ}, !locked);

    const RoomObject* first = elements.first();
    // The element's own mapping, so that a cuboid shows the position its
    // own page shows.
    const Point p = OriginInVenue(*first);
    ShowLength(*ui.edtVariousObjectsPosX, p.x(), RoomObjectHelper::SameOriginX(elements));
    ShowLength(*ui.edtVariousObjectsPosY, p.y(), RoomObjectHelper::SameOriginY(elements));
    // The height is taken from GetOriginZOfObject and not from p.z(), so x and y come from the
    // mapped origin while z follows the helper's own rule.
    ShowLength(*ui.edtVariousObjectsPosZ, RoomObjectHelper::GetOriginZOfObject(*first),
        RoomObjectHelper::SameOriginZ(elements));
    ShowAngle(*ui.edtVariousObjectsRotationAngle, first->GetRotationZ(), RoomObjectHelper::SameRotationZ(elements));

    const bool listener = RoomObjectHelper::SupportsListenerHeight(elements);
    ui.edtVariousObjectsListenerHeight->setVisible(listener);
    ui.label_53->setVisible(listener);
    ui.hLine6_62->setVisible(listener);
    if (listener)
    {
        // A cuboid in the selection makes the listener height count as not shared, even if the
        // numbers are equal, and keeps the field from being edited. Two unlocked planes and a
        // cuboid give a visible field that is marked and disabled; the two planes alone give an
        // enabled one.
        const bool cuboids = RoomObjectHelper::ListContainsCuboids(elements);
        ShowLength(*ui.edtVariousObjectsListenerHeight, first->GetListenerHeight(),
            !cuboids && RoomObjectHelper::SameListenerHeight(elements));
        ui.edtVariousObjectsListenerHeight->setEnabled(!locked && !cuboids);
    }
}
