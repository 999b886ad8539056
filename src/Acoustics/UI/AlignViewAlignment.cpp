// The alignment page's test points, its source for alignment with the
// cabinet of a point-source group, and the SUB array aligned to it.

#include "Acoustics/UI/AlignView.h"
#include "Acoustics/UI/AlignViewSupport.h"
#include "Acoustics/UI/SubArrayPhaseResponseWidget.h"
#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/AimingViewWidget.h"
#include "SharedViews/UI/TopViewWidget.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/FieldWidth.h"
#include "Utility/UI/InputRefusal.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Venue/Controller/VenueGeometryQueries.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "kvCore/ShownText.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>

#include <cmath>

namespace AlignViewSupport
{
// Walks from application to project to manager and gives null as soon as one is absent, so a
// caller needs to test only the final pointer. The methods below call this each time instead of
// keeping the manager, so they follow whichever project the application holds at that moment.
SourceGroupsManager* Groups(const ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    return project ? project->GetSourceGroupsManager() : nullptr;
}

// The same null-tolerant walk as Groups(), here for the view manager, which OnTopviewMousePressed
// asks for the current view direction.
ViewManager* Views(const ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    return project ? project->GetViewManager() : nullptr;
}

// Writes only the three colour channels, so an alpha value in the colour is dropped. QColor(166,
// 166, 166) gives "color: rgb(166, 166, 166);".
QString ColorStyleSheet(const QColor& color)
{
    return QStringLiteral("color: rgb(%1, %2, %3);").arg(color.red()).arg(color.green()).arg(color.blue());
}
} // namespace AlignViewSupport

namespace
{
// Test-point distances closer than this are the same point.
constexpr double SameValue = 1e-5;
// Frame colours for a test point that lies on no listening plane, one for day mode and one for
// night mode.
const QColor NoPlaneDay(166, 166, 166);
const QColor NoPlaneNight(125, 125, 125);

QString LengthText(double value, Units::MeasuringUnits units)
{
    // The unset mark is recognised by exact equality, so a coordinate must reach this function
    // without arithmetic applied to it. An unset value shifted by even a small offset would be
    // printed as a length instead of "--".
    if (value == AlignView::NoTestPoint)
        return QStringLiteral("--");
    return StringHelpers::FormatMeasuringValueWithUnit(value, Units::Length, units, -1, true);
}
} // namespace

// --- arrival-times test point -----------------------------------------

void AlignView::UpdateArrivalTimesTestpointUi()
{
    // The X box stands for the whole set of fields: Y and Z are used below without a check of
    // their own.
    if (!m_application || !m_ui.dsbAlign_ArrivalTimesTestpointX)
        return;
    const Point point = m_application->GetArrivalTimesTestPoint();
    // A ValueChanged raised by these two writes would end in MoveArrivalTimesTestPoint, which
    // stores nothing when the value is within SameValue of the stored coordinate.
    m_ui.dsbAlign_ArrivalTimesTestpointX->SetValue(point.x());
    m_ui.dsbAlign_ArrivalTimesTestpointY->SetValue(point.y());
    const QString z = StringHelpers::FormatMeasuringValueWithUnit(
        point.z(), Units::Length, ToolkitSettings::Current().GetMeasuringUnits(), 2, true);
    // QLineEdit::setText drops the selection and moves the cursor to the end, so the text is
    // written only when it differs.
    if (m_ui.edAlign_ArrivalTimesTestpointZ->text() != z)
        m_ui.edAlign_ArrivalTimesTestpointZ->setText(z);
}

void AlignView::UpdateArrivalTimesTestPointPlane()
{
    if (!m_application || !m_ui.edAlign_CurrentPlane)
        return;
    Project_Interface* project = m_application->GetProject();
    VenueManager* venue = project ? project->GetVenueManager() : nullptr;
    // A missing project or venue and a point outside the planes both end as a null plane, and both
    // show "--" with the neutral colour.
    const QSharedPointer<ListeningPlane> plane =
        venue ? venue->GetListeningPlaneContainingPoint(m_application->GetArrivalTimesTestPoint()) : nullptr;
    if (plane)
    {
        m_ui.edAlign_CurrentPlane->setText(ShownText::Line(plane->GetName()));

        m_ui.frmCurrentPlaneColor->setStyleSheet(AlignViewSupport::ColorStyleSheet(plane->GetColor()));
        return;
    }
    m_ui.edAlign_CurrentPlane->setText(QStringLiteral("--"));
    m_ui.frmCurrentPlaneColor->setStyleSheet(
        AlignViewSupport::ColorStyleSheet(ToolkitSettings::Current().IsDayMode() ? NoPlaneDay : NoPlaneNight));
}

// Takes no point as argument: both update methods read it from the application, so the new point
// must already be stored there when this runs. The top view may be absent, and then only the
// fields follow.
void AlignView::OnArrivalTimesTestpointChanged()
{
    UpdateArrivalTimesTestPointPlane();
    UpdateArrivalTimesTestpointUi();
    if (m_topViewWidget)
        m_topViewWidget->UpdateDiagram();
}

// Changes one coordinate and lets the venue decide the height. With (3, 5, 1) stored, typing 4
// into X looks for a plane at (4, 5) starting from height 1, stores the hit, and then shows in the
// box what the application really kept.
void AlignView::MoveArrivalTimesTestPoint(double value, bool isX)
{
    ApplicationExtended_Interface* application = m_application;
    if (!application)
        return;
    Point point = application->GetArrivalTimesTestPoint();
    // Ends the call when the box merely repeats the stored value. Against a stored 3.0, a value of
    // 3.000005 differs by 0.000005 and is ignored, while 3.00002 differs by 0.00002 and moves the
    // point.
    if (std::abs(value - (isX ? point.x() : point.y())) < SameValue)
        return;
    if (isX)
        point.setX(value);
    else
        point.setY(value);
    // Onto the plane under (x, y) whose listening height lies nearest the
    // point's: typed and clicked, the point lands by the same rule.
    const VenueGeometryQueries::Hit hit =
        VenueGeometryQueries::TestPointAt(application->GetProject(), point.x(), point.y(), point.z());
    // With no plane under the new position the point goes to height 0; the former height is not
    // kept.
    application->SetArrivalTimesTestPoint(hit.found ? hit.point : Point(point.x(), point.y(), 0.0));
    DoubleSpinBox* box = isX ? m_ui.dsbAlign_ArrivalTimesTestpointX : m_ui.dsbAlign_ArrivalTimesTestpointY;
    // Asked before SetValue rewrites the box, so that the answer describes the edit that led here.
    const bool typed = box->IsTakingTypedValue();
    {
        // The point is read back because the stored one may differ from the one sent. Signals are
        // blocked so that writing a corrected value cannot re-enter this method through
        // ValueChanged.
        const QSignalBlocker blocker(box);
        const Point stored = application->GetArrivalTimesTestPoint();
        box->SetValue(isX ? stored.x() : stored.y());
    }
    // The application keeps the point within the venue's bounds.
    if (typed)
        InputRefusal::TellIfTakenOtherwise(
            m_application, box, value, box->GetLineEdit()->text(), [box](double shown) { return box->TextOf(shown); },
            false, InputRefusal::Limit::VenueBounds);
}

void AlignView::on_dsbAlign_ArrivalTimesTestpointX_ValueChanged(double value)
{
    MoveArrivalTimesTestPoint(value, true);
}

void AlignView::on_dsbAlign_ArrivalTimesTestpointY_ValueChanged(double value)
{
    MoveArrivalTimesTestPoint(value, false);
}

// Turns a click into a test point. The meaning of the click's second coordinate depends on the
// view direction, so the direction is settled first. Only the application's point is set here; the
// page's fields and the diagram are refreshed in OnArrivalTimesTestpointChanged.
void AlignView::OnTopviewMousePressed(const QPointF& position)
{
    ApplicationExtended_Interface* application = m_application;
    ViewManager* views = AlignViewSupport::Views(m_application);
    if (!application || !views)
        return;
    const bool side = views->GetViewDirection(ViewPropertiesType::Alignment) == ApplicationExtended_Interface::Side;
    // Supplies the y that a click in the profile cannot give. With a current y of 4, a click at
    // (12, 3) becomes (12, 4, 3) in the profile, but (12, 3, 1000) from the top.
    const Point current = application->GetArrivalTimesTestPoint();
    // In the profile the click's second coordinate is a height the search
    // starts from; from the top it is y, and the point lands on the highest
    // plane there.
    const Point candidate =
        side ? Point(position.x(), current.y(), position.y()) : Point(position.x(), position.y(), 1000.0);
    const VenueGeometryQueries::Hit hit = side
        ? VenueGeometryQueries::NearestIntersection(application->GetProject(), candidate, true, true)
        : VenueGeometryQueries::TestPointAt(application->GetProject(), candidate.x(), candidate.y(), candidate.z());
    // A miss puts the point at height 0 in both views, so in the profile the clicked height is
    // lost: (12, 4, 3) is stored as (12, 4, 0).
    application->SetArrivalTimesTestPoint(hit.found ? hit.point : Point(candidate.x(), candidate.y(), 0.0));
}

void AlignView::on_pbAlign_ArrivalTimesTestpointEnable_clicked()
{
    // A checkable button has already toggled when clicked() arrives, so isChecked() is the new
    // state and can be passed on as it is.
    auto* button = m_ui.pbAlign_ArrivalTimesTestpointEnable;
    if (m_topViewWidget && button)
        m_topViewWidget->SetArrivalTimesTestPointModeEnabled(button->isChecked());
}

// --- source for alignment ---------------------------------------------

void AlignView::ShowSourceColor(const QColor& color)
{
    // The legend frame and the response widget get their colour together here, so a colour change
    // has to go through this method to keep the two alike.
    m_ui.frmAlign_ColorPhaseResponseSourceGroupForAlignment->setStyleSheet(AlignViewSupport::ColorStyleSheet(color));
    m_subArrayPhaseResponseWidget->SetSourceForAlignmentColor(color);
}

// Hands the user's choice to the manager and leaves the page's widgets alone;
// OnSelectedSourceForAlignmentChanged brings them in line. An index of -1 means the box has no
// current item, which is no choice to store.
void AlignView::on_cbxAlign_SelectedSourceForAlignment_currentIndexChanged(int index)
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    if (!groups || index < 0)
        return;
    // Each choice is identified by the object the item carries, not by its text or position. The
    // cast tells the two kinds of source apart, and an item holding neither changes nothing.
    QObject* object = m_ui.cbxAlign_SelectedSourceForAlignment->itemData(index).value<QObject*>();
    if (auto* array = qobject_cast<MainArrayController*>(object))
        groups->SelectSourceForAlignment(array);
    else if (auto* pointSources = qobject_cast<PointSourceGroup*>(object))
    {
        // The default cabinet is set before the group is selected, because a reaction to the
        // selection reads the group's cabinet, as UpdateSelectedSourceForAlignment does. The
        // calculation comes last, when both are settled.
        pointSources->SelectDefaultLoudspeakerForAlignment();
        groups->SelectSourceForAlignment(pointSources);
        pointSources->Calculate();
    }
}

void AlignView::OnSelectedSourceForAlignmentChanged(const QSharedPointer<SourceGroup_Abstract>& source)
{
    // Goes first because it refills the cabinet selector; the renaming that follows matches
    // cabinets to items by position and needs the list of the new source.
    UpdateSelectedSourceForAlignment(source);
    UpdateSelectedSourceForAlignmentNames();
    UpdateSubArrayForAlignmentNames();
    UpdateArrivalTimesTestpointUi();
    // The SUB test point's x is measured from the source: another source,
    // another x.
    UpdatePhaseResponseTestPointUi();
    UpdateCaptions(source);
}

// Brings the selectors, the aiming view and the source colour in line with the source. The aiming
// view is given either an array or a cabinet, and the other one is cleared. With a null source
// both are cleared, while the selectors and the colour keep their last state.
void AlignView::UpdateSelectedSourceForAlignment(const QSharedPointer<SourceGroup_Abstract>& source)
{
    if (!source)
    {
        m_aimingViewWidget->SetMainArray(nullptr);
        m_aimingViewWidget->SetLoudspeaker(nullptr);
        return;
    }
    {
        // The item that carries the source: names need not be unique.
        const QSignalBlocker blocker(m_ui.cbxAlign_SelectedSourceForAlignment);
        m_ui.cbxAlign_SelectedSourceForAlignment->setCurrentIndex(
            AlignViewSupport::ItemOf(m_ui.cbxAlign_SelectedSourceForAlignment, source.data()));
    }
    if (const QSharedPointer<MainArrayController> array = source.objectCast<MainArrayController>())
    {
        {
            // The choice of a cabinet has no meaning for an array, so the selector is emptied and
            // hidden. UpdatePointSourceLoudspeakers shows it again for a group.
            const QSignalBlocker blocker(m_ui.cbxAlign_SelectedSinglePointSource);
            m_ui.cbxAlign_SelectedSinglePointSource->clear();
            m_ui.cbxAlign_SelectedSinglePointSource->hide();
        }
        m_aimingViewWidget->SetLoudspeaker(nullptr);
        m_aimingViewWidget->SetMainArray(array);
    }
    else if (const QSharedPointer<PointSourceGroup> group = source.objectCast<PointSourceGroup>())
    {
        UpdatePointSourceLoudspeakers(group);
        m_aimingViewWidget->SetMainArray(nullptr);
        m_aimingViewWidget->SetLoudspeaker(group->GetSelectedLoudspeakerForAlignment());
        m_subArrayPhaseResponseWidget->Update();
    }
    ShowSourceColor(source->GetColor());
}

// Changes item texts only. Items are found by the object they carry, so a rename keeps the order
// and the selection, and a group without an item is passed over.
void AlignView::UpdateSelectedSourceForAlignmentNames()
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    if (!groups)
        return;
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups->GetSourceGroups(false, false, false, true))
    {
        const int item = AlignViewSupport::ItemOf(m_ui.cbxAlign_SelectedSourceForAlignment, group.data());
        if (item >= 0 && m_ui.cbxAlign_SelectedSourceForAlignment->itemText(item) != ShownText::Line(group->GetName()))
            m_ui.cbxAlign_SelectedSourceForAlignment->setItemText(item, ShownText::Line(group->GetName()));
    }
    UpdatePointSourceLoudspeakerNames();
}

namespace
{
// The number comes from the caller and is the cabinet's place in its group, so the third cabinet,
// named "Left", reads "3: Left".
QString CabinetItemText(int number, const QSharedPointer<Loudspeaker>& cabinet)
{
    return QStringLiteral("%1: ").arg(number) + ShownText::Line(cabinet->GetName());
}
} // namespace

// Refills the cabinet selector from the group. A null group leaves it empty.
void AlignView::UpdatePointSourceLoudspeakers(const QSharedPointer<PointSourceGroup>& group)
{
    const QSignalBlocker blocker(m_ui.cbxAlign_SelectedSinglePointSource);
    m_ui.cbxAlign_SelectedSinglePointSource->clear();
    if (!group)
        return;
    int number = 0;
    for (const QSharedPointer<Loudspeaker>& cabinet : group->GetLoudspeakers())
    {
        // Counts before the filter, so numbers match places in the group and may have gaps. If the
        // second of three cabinets has no balloon data, the items are numbered 1 and 3.
        ++number;
        if (cabinet && cabinet->HasBalloonData())
            m_ui.cbxAlign_SelectedSinglePointSource->addItem(
                CabinetItemText(number, cabinet), QVariant::fromValue<QObject*>(cabinet.data()));
    }
    const int current = AlignViewSupport::ItemOf(
        m_ui.cbxAlign_SelectedSinglePointSource, group->GetSelectedLoudspeakerForAlignment().data());
    // When the group's selected cabinet is not listed, the first item is shown. With signals
    // blocked this does not reach the group; it takes effect once
    // ApplyPointSourceLoudspeakerChoice reads the selector. On an empty list, index 0 leaves the
    // box without a current item.
    m_ui.cbxAlign_SelectedSinglePointSource->setCurrentIndex(current >= 0 ? current : 0);
    m_ui.cbxAlign_SelectedSinglePointSource->show();
}

void AlignView::UpdatePointSourceLoudspeakerNames()
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    // objectCast on a null pointer gives null, so this one test covers both no source and an array
    // as source.
    const QSharedPointer<PointSourceGroup> group =
        groups ? groups->GetSelectedSourceForAlignment().objectCast<PointSourceGroup>() : nullptr;
    if (!group)
        return;
    int number = 0;
    int item = 0;
    for (const QSharedPointer<Loudspeaker>& cabinet : group->GetLoudspeakers())
    {
        // The loop must use the same order and the same filter as UpdatePointSourceLoudspeakers,
        // since the n-th cabinet that passes is taken to be the n-th item. A change to one filter
        // has to be made in the other, or names land on the wrong cabinets.
        ++number;
        if (!cabinet || !cabinet->HasBalloonData())
            continue;
        // Guards against a selector that has not been refilled yet and holds fewer items than the
        // group now has cabinets.
        if (item < m_ui.cbxAlign_SelectedSinglePointSource->count())
            m_ui.cbxAlign_SelectedSinglePointSource->setItemText(item, CabinetItemText(number, cabinet));
        ++item;
    }
}

// Carries the selector's choice into the group, then gives the application the group's test point.
// The point is read after the index is set, so that it can follow the newly chosen cabinet.
void AlignView::ApplyPointSourceLoudspeakerChoice(PointSourceGroup* group)
{
    QObject* chosen = m_ui.cbxAlign_SelectedSinglePointSource->currentData().value<QObject*>();
    // The index stored in the group counts within this list. It is neither the row in the
    // selector, which skips cabinets without balloon data, nor the number in the item's text.
    const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetAllLoudspeakers(true, false);
    group->SetSelectedLoudspeakerForAlignmentIndex(AlignViewSupport::IndexOf(cabinets, chosen));
    if (m_application)
        m_application->SetPhaseResponseTestPoint(group->GetPhaseResponseTestPointAtZeroDegree());
}

void AlignView::on_cbxAlign_SelectedSinglePointSource_currentIndexChanged(int index)
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    const QSharedPointer<PointSourceGroup> group =
        groups ? groups->GetSelectedSourceForAlignment().objectCast<PointSourceGroup>() : nullptr;
    // An index of -1 arrives when the selector loses its current item and must not be taken for a
    // cabinet choice.
    if (index < 0 || !group)
        return;
    ApplyPointSourceLoudspeakerChoice(group.data());
    UpdatePointSourceLoudspeakerForAlignment();
}

// Takes the cabinet from the selector, not from the group, so the selector must hold the group's
// current cabinets before this is called. When the source is not a point-source group, only the
// two test-point displays are refreshed.
void AlignView::UpdatePointSourceLoudspeakerForAlignment()
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    const QSharedPointer<PointSourceGroup> group =
        groups ? groups->GetSelectedSourceForAlignment().objectCast<PointSourceGroup>() : nullptr;
    if (group)
    {
        ApplyPointSourceLoudspeakerChoice(group.data());
        ShowSourceColor(group->GetColor());
        m_aimingViewWidget->SetLoudspeaker(group->GetSelectedLoudspeakerForAlignment());
        UpdateCaptions(group);
    }
    UpdateArrivalTimesTestpointUi();
    UpdatePhaseResponseTestPointUi();
}

void AlignView::OnPointSourceGroupLoudspeakerCountChanged()
{
    RebuildPointSources();
}

void AlignView::RebuildPointSources()
{
    // sender() still names the emitting object when a slot calls this method directly. Outside a
    // signal it is null; the source selector is then left as it is, and only the cabinet list and
    // the displays are refreshed.
    auto* group = qobject_cast<PointSourceGroup*>(sender());
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    if (!groups)
        return;
    if (group && group->GetLoudspeakerCount() == 0)
    {
        // Removing the current item makes the combo box move to another one. Without the blocker,
        // the handler would take that for a user's choice and select a different source.
        const QSignalBlocker blocker(m_ui.cbxAlign_SelectedSourceForAlignment);
        const int item = AlignViewSupport::ItemOf(m_ui.cbxAlign_SelectedSourceForAlignment, group);
        if (item >= 0)
            m_ui.cbxAlign_SelectedSourceForAlignment->removeItem(item);
    }
    else if (group)
    {
        InsertSourceGroup(group);
        // Signals are not blocked here, so if the index changes, the handler runs and also picks
        // the group's default cabinet.
        if (group->IsSelectedSourceForAlignment())
            m_ui.cbxAlign_SelectedSourceForAlignment->setCurrentIndex(
                AlignViewSupport::ItemOf(m_ui.cbxAlign_SelectedSourceForAlignment, group));
    }
    // The selected source may be a different group from the sender. Its cabinet list is refilled
    // before the last call, which reads the choice from that list.
    if (const QSharedPointer<PointSourceGroup> source =
            groups->GetSelectedSourceForAlignment().objectCast<PointSourceGroup>())
        UpdatePointSourceLoudspeakers(source);
    UpdatePointSourceLoudspeakerForAlignment();
}

void AlignView::OnPointSourceGroupsRecreationNeeded()
{
    RecreatePointSourceGroups();
}

// Decides by balloon data where RebuildPointSources decides by cabinet count: a group that still
// has cabinets, but none with balloon data, leaves the source selector too. Called without a
// sending group, it does nothing.
void AlignView::RecreatePointSourceGroups()
{
    auto* group = qobject_cast<PointSourceGroup*>(sender());
    if (!group)
        return;
    if (!group->ContainsLoudspeakersWithBalloonData())
    {
        {
            // Blocked so that the removal of the current item does not select another source
            // through the handler.
            const QSignalBlocker blocker(m_ui.cbxAlign_SelectedSourceForAlignment);
            const int item = AlignViewSupport::ItemOf(m_ui.cbxAlign_SelectedSourceForAlignment, group);
            if (item >= 0)
                m_ui.cbxAlign_SelectedSourceForAlignment->removeItem(item);
        }
        if (m_ui.cbxAlign_SelectedSourceForAlignment->count() > 0
            && qobject_cast<MainArrayController*>(
                m_ui.cbxAlign_SelectedSourceForAlignment->itemData(0).value<QObject*>()))
        {
            const QSignalBlocker blocker(m_ui.cbxAlign_SelectedSinglePointSource);
            m_ui.cbxAlign_SelectedSinglePointSource->clear();
            m_ui.cbxAlign_SelectedSinglePointSource->hide();
        }
        return;
    }
    InsertSourceGroup(group);
    // This runs inside the same slot call, so sender() there gives the same group as above.
    RebuildPointSources();
    UpdatePointSourceLoudspeakerNames();
    if (group->IsSelectedSourceForAlignment())
        m_ui.cbxAlign_SelectedSourceForAlignment->setCurrentIndex(
            AlignViewSupport::ItemOf(m_ui.cbxAlign_SelectedSourceForAlignment, group));
}

void AlignView::UpdatePointSourceGroups()
{
    UpdatePhaseResponseTestPointUi();
}

// --- SUB array for alignment ------------------------------------------

void AlignView::on_cbxAlign_SelectedSubArrayForAlignment_currentIndexChanged(int index)
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    if (!groups || index < 0)
        return;
    auto* chosen =
        qobject_cast<SubArray*>(m_ui.cbxAlign_SelectedSubArrayForAlignment->itemData(index).value<QObject*>());
    if (!chosen)
        return;
    // The item carries a plain pointer, but the manager is given a shared one, so the matching
    // entry is looked up in the manager's own list. An array that is not in that list is not
    // selected.
    for (const QSharedPointer<SubArray>& subArray : groups->GetSubArrays(false))
    {
        if (subArray.data() == chosen)
        {
            groups->SelectSubArrayForAlignment(subArray);
            return;
        }
    }
}

void AlignView::OnSelectedSubArrayForAlignmentChanged(QSharedPointer<SubArray> subArray)
{
    // Must come first, because the colour update reads the array held by the page. If the array is
    // the one already held, this call returns at once, and the colour and captions are still
    // refreshed.
    UpdateSubArrayForAlignment(subArray);
    UpdateSubArrayPhaseResponseColor();
    // Captions were last updated with the SUB array, if it changed; this call sets them for the
    // selected source.
    if (SourceGroupsManager* groups = AlignViewSupport::Groups(m_application))
        UpdateCaptions(groups->GetSelectedSourceForAlignment());
}

// Switches the page to another SUB array. The page stays connected only to the array it holds: the
// old one is disconnected while its pointer is still there, and the new one is connected once the
// section is up to date. Each connection made at the end needs its disconnect at the start, or a
// former array would go on changing the fields.
void AlignView::UpdateSubArrayForAlignment(QSharedPointer<SubArray> subArray)
{
    // Only a repeated, non-null array is skipped. Null goes on, so that the section is hidden and
    // the delay shown as 0.
    if (subArray && subArray == m_subArrayForAlignment)
        return;
    if (m_subArrayForAlignment)
    {
        disconnect(m_subArrayForAlignment.data(), &SubArray::DelayChanged, this, &AlignView::OnSubArrayDelayChanged);
        disconnect(m_subArrayForAlignment.data(), &SubArray::PhaseResponseTestPointChanged, this,
            &AlignView::OnPhaseResponseTestPointChanged);
        disconnect(m_subArrayForAlignment.data(), &SourceGroup_Abstract::LoudspeakerCountChanged, this,
            &AlignView::OnSubArrayLoudspeakerCountChanged);
        disconnect(m_subArrayForAlignment.data(), &SourceGroup_Abstract::Reset, this, &AlignView::OnSubArrayReset);
    }
    // The update methods below read this member, so it has to change before they run.
    m_subArrayForAlignment = subArray;
    UpdateAlignmentSubArraySection();
    UpdatePhaseResponseTestPointUi();
    m_ui.frmRelativeDelays->setVisible(!m_subArrayForAlignment.isNull());
    UpdateCaptions(m_subArrayForAlignment);
    if (m_subArrayForAlignment)
    {
        connect(m_subArrayForAlignment.data(), &SubArray::DelayChanged, this, &AlignView::OnSubArrayDelayChanged);
        connect(m_subArrayForAlignment.data(), &SubArray::PhaseResponseTestPointChanged, this,
            &AlignView::OnPhaseResponseTestPointChanged);
        connect(m_subArrayForAlignment.data(), &SourceGroup_Abstract::LoudspeakerCountChanged, this,
            &AlignView::OnSubArrayLoudspeakerCountChanged);
        connect(m_subArrayForAlignment.data(), &SourceGroup_Abstract::Reset, this, &AlignView::OnSubArrayReset);
        // The item that carries the SUB array: names need not be unique.
        const QSignalBlocker blocker(m_ui.cbxAlign_SelectedSubArrayForAlignment);
        m_ui.cbxAlign_SelectedSubArrayForAlignment->setCurrentIndex(
            AlignViewSupport::ItemOf(m_ui.cbxAlign_SelectedSubArrayForAlignment, m_subArrayForAlignment.data()));
    }
    // A negative value asks UpdateSubArrayDelay to fetch the delay itself: the new array's, or 0
    // without an array.
    UpdateSubArrayDelay(-1.0);
}

void AlignView::UpdateSubArrayForAlignmentNames()
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    if (!groups)
        return;
    // Finds items by object, as for the sources, so renaming disturbs neither the order nor the
    // selection.
    for (const QSharedPointer<SubArray>& subArray : groups->GetSubArrays(false))
    {
        const int item = AlignViewSupport::ItemOf(m_ui.cbxAlign_SelectedSubArrayForAlignment, subArray.data());
        if (item >= 0)
            m_ui.cbxAlign_SelectedSubArrayForAlignment->setItemText(item, ShownText::Line(subArray->GetName()));
    }
}

void AlignView::UpdateAlignmentSubArraySection()
{
    auto* section = m_ui.frmRow1;
    // isVisibleTo(this) tells whether the section would show if the page did, so the answer also
    // holds while the page itself is hidden. isVisible() would be false then, and each call would
    // look like a first appearance.
    const bool wasVisible = section->isVisibleTo(this);
    const bool visible = m_subArrayForAlignment && m_subArrayForAlignment->GetLoudspeakerCount() != 0;
    section->setVisible(visible);
    // The two views are updated only when the section appears: going from 0 to 4 loudspeakers
    // updates them here, going from 4 to 6 does not.
    if (visible && !wasVisible)
    {
        m_aimingViewWidget->Update();
        m_subArrayPhaseResponseWidget->Update();
    }
}

void AlignView::OnSubArrayLoudspeakerCountChanged()
{
    UpdateAlignmentSubArraySection();
}

void AlignView::OnSubArrayReset()
{
    UpdateAlignmentSubArraySection();
}

// Shows a delay in seconds, formatted in the user's units. A negative argument means "use the
// array's own delay", which works because a relative delay is not negative; 0.0 is a real value
// and is shown as given.
void AlignView::UpdateSubArrayDelay(double delay)
{
    if (!m_ui.edAlign_SubDelay)
        return;
    if (delay < 0.0)
        delay = m_subArrayForAlignment ? m_subArrayForAlignment->GetRelativeDelay() : 0.0;
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    const auto asShown = [units](double seconds) {
        return StringHelpers::FormatMeasuringValueWithUnit(seconds, Units::Time, units, -1, true);
    };
    // The field shows the longest delay the array takes whole.
    FieldWidth::Fit(m_ui.edAlign_SubDelay, {asShown(0.0), asShown(SubArray::MaximumRelativeDelay)},
        m_ui.frmSubArrayDelayRelSpinbox->parentWidget());
    m_ui.edAlign_SubDelay->setText(asShown(delay));
}

void AlignView::OnSubArrayDelayChanged(double delay)
{
    UpdateSubArrayDelay(delay);
}

// Stores a readable entry in the array, shows what the array then holds, and last tells the user
// if that differs from what was typed.
void AlignView::on_edAlign_SubDelay_editingFinished()
{
    QLineEdit* field = m_ui.edAlign_SubDelay;
    // The text and the modified flag are taken before UpdateSubArrayDelay, since setText replaces
    // the one and resets the other. The flag matters because editingFinished also comes when the
    // field is left untouched, and then nothing should be reported as unreadable.
    const QString typed = field->text();
    const bool edited = field->isModified();
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    bool ok = false;
    const double value = StringHelpers::ParseMeasuringValue(typed.trimmed(), Units::Time, units, &ok, false);
    if (!m_subArrayForAlignment)
        return;
    if (ok)
        m_subArrayForAlignment->SetRelativeDelay(value);
    // Needed for both outcomes. Unreadable text stores nothing, so no change of delay would put
    // the old value back, and a value outside the range must give way to the one the array kept.
    UpdateSubArrayDelay(-1.0);
    // Once the field shows the array's delay again; the array keeps it
    // between 0 and its maximum.
    if (!ok && edited)
        DoubleSpinBox::TellUnreadable(field, typed, m_application);
    else if (ok)
        InputRefusal::TellIfTakenOtherwise(m_application, field, typed, field->text(), Units::Time, units, -1);
}

// Adds one step to the array's present delay, not to the text in the field, and leaves the limits
// to the array. The field follows through the DelayChanged connection made in
// UpdateSubArrayForAlignment. Holding Ctrl selects the coarse step.
void AlignView::StepSubArrayDelay(bool later)
{
    if (!m_subArrayForAlignment)
        return;
    const bool coarse = QApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    const double step = coarse ? CoarseDelayStep : FineDelayStep;
    m_subArrayForAlignment->SetRelativeDelay(m_subArrayForAlignment->GetRelativeDelay() + (later ? step : -step));
}

void AlignView::on_pbAlign_IncSubDelay_clicked()
{
    StepSubArrayDelay(true);
}

void AlignView::on_pbAlign_DecSubDelay_clicked()
{
    StepSubArrayDelay(false);
}

// --- phase-response test point ----------------------------------------

void AlignView::UpdatePhaseResponseTestPointUi(const Point& point)
{
    // Shows a given test point with x measured from the source, while y and z stay as they are.
    // Without a source the fields keep their last texts.
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    const QSharedPointer<SourceGroup_Abstract> source = groups ? groups->GetSelectedSourceForAlignment() : nullptr;
    if (!source)
        return;
    // Stays false when a point-source group has no selected cabinet; x is then shown as it comes,
    // without an offset.
    bool hasReference = false;
    double referenceX = 0.0;
    if (const QSharedPointer<MainArrayController> array = source.objectCast<MainArrayController>())
    {
        hasReference = true;
        // With the array's origin at x = 10, a test point at x = 12.5 is shown as 2.5.
        referenceX = array->GetOrigin().x();
    }
    else if (const QSharedPointer<PointSourceGroup> group = source.objectCast<PointSourceGroup>())
    {
        if (const QSharedPointer<Loudspeaker> cabinet = group->GetSelectedLoudspeakerForAlignment())
        {
            hasReference = true;
            referenceX = cabinet->GetMountingPoint().x();
        }
    }
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    // An unset coordinate stays unset, whatever the reference.
    const double x = point.x() == NoTestPoint || !hasReference ? point.x() : point.x() - referenceX;
    m_ui.edAlign_SubArrayTestpointX->setText(LengthText(x, units));
    m_ui.edAlign_SubArrayTestpointY->setText(LengthText(point.y(), units));
    m_ui.edAlign_SubArrayTestpointZ->setText(LengthText(point.z(), units));
}

void AlignView::UpdatePhaseResponseTestPointUi()
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    const QSharedPointer<SourceGroup_Abstract> source = groups ? groups->GetSelectedSourceForAlignment() : nullptr;
    if (!source)
        return;
    // Used for a source that is neither an array nor a point-source group; otherwise the source's
    // own point replaces it.
    Point point(0.0, 0.0, 0.0);
    if (const QSharedPointer<MainArrayController> array = source.objectCast<MainArrayController>())
        point = array->GetPhaseResponseTestPointAtZeroDegree();
    else if (const QSharedPointer<PointSourceGroup> group = source.objectCast<PointSourceGroup>())
        point = group->GetPhaseResponseTestPointAtZeroDegree();
    UpdatePhaseResponseTestPointUi(point);
}

// Called when the held SUB array's test point changes. Stepping and clicking write the point to
// that array, so their result reaches the fields by this way, and neither has to update them
// itself.
void AlignView::OnPhaseResponseTestPointChanged(const Point& point)
{
    UpdatePhaseResponseTestPointUi(point);
    m_aimingViewWidget->Update();
}

// The source moves its point first, and the SUB array then receives the result, so both are
// evaluated at the same place. Without a SUB array the source still moves; without a source
// nothing happens.
void AlignView::StepPhaseResponseTestPoint(bool forward)
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    const QSharedPointer<SourceGroup_Abstract> source = groups ? groups->GetSelectedSourceForAlignment() : nullptr;
    if (const QSharedPointer<MainArrayController> array = source.objectCast<MainArrayController>())
    {
        forward ? array->IncPhaseResponseTestPoint() : array->DecPhaseResponseTestPoint();
        if (m_subArrayForAlignment)
            m_subArrayForAlignment->SetPhaseResponseTestPoint(array->GetPhaseResponseTestPointAtZeroDegree());
    }
    else if (const QSharedPointer<PointSourceGroup> group = source.objectCast<PointSourceGroup>())
    {
        forward ? group->IncPhaseResponseTestPoint() : group->DecPhaseResponseTestPoint();
        if (m_subArrayForAlignment)
            m_subArrayForAlignment->SetPhaseResponseTestPoint(group->GetPhaseResponseTestPointAtZeroDegree());
    }
}

void AlignView::on_pbAlign_SubArrayTestpointXInc_clicked()
{
    StepPhaseResponseTestPoint(true);
}

void AlignView::on_pbAlign_SubArrayTestpointXDec_clicked()
{
    StepPhaseResponseTestPoint(false);
}

void AlignView::OnAimingViewMousePressed(const QPointF& position)
{
    UpdatePhaseResponseTestpoint(position);
}

void AlignView::UpdatePhaseResponseTestpoint(const QPointF& position)
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    // Unlike the step buttons, a click does nothing at all without a SUB array: the source's point
    // stays where it is.
    if (!m_subArrayForAlignment || !groups)
        return;
    const QSharedPointer<SourceGroup_Abstract> source = groups->GetSelectedSourceForAlignment();
    // The click is measured from the source and holds a distance and a height. With an array
    // origin at (10, 2), a click at (8, 1.5) becomes (8, 0, 1.5) and then (18, 2, 1.5). The
    // origin's z is not added, so the height is taken as clicked.
    Point candidate(position.x(), 0.0, position.y());
    if (const QSharedPointer<MainArrayController> array = source.objectCast<MainArrayController>())
    {
        const Point origin = array->GetOrigin();
        candidate = Point(candidate.x() + origin.x(), candidate.y() + origin.y(), candidate.z());
        array->SetPhaseResponseTestPoint(candidate);
        // The SUB array gets the point as the source reports it after the change, not the raw
        // candidate, just as it does when stepping.
        m_subArrayForAlignment->SetPhaseResponseTestPoint(array->GetPhaseResponseTestPointAtZeroDegree());
    }
    else if (const QSharedPointer<PointSourceGroup> group = source.objectCast<PointSourceGroup>())
    {
        const QSharedPointer<Loudspeaker> cabinet = group->GetSelectedLoudspeakerForAlignment();
        // Without a cabinet there is no mounting point to measure from, so the click is dropped
        // before either point changes.
        if (!cabinet)
            return;
        const Point mounting = cabinet->GetMountingPoint();
        candidate = Point(candidate.x() + mounting.x(), candidate.y() + mounting.y(), candidate.z());
        group->SetPhaseResponseTestPoint(candidate);
        m_subArrayForAlignment->SetPhaseResponseTestPoint(group->GetPhaseResponseTestPointAtZeroDegree());
    }
}

// Reads the held array, so it has to run after UpdateSubArrayForAlignment. When no array is held,
// the legend keeps its last colour.
void AlignView::UpdateSubArrayPhaseResponseColor()
{
    // The legend follows the SUB array held for alignment; a project may
    // hold several.
    if (m_subArrayForAlignment && m_ui.frmAlign_ColorPhaseResponseSubArray)
        m_ui.frmAlign_ColorPhaseResponseSubArray->setStyleSheet(
            AlignViewSupport::ColorStyleSheet(m_subArrayForAlignment->GetColor()));
}
