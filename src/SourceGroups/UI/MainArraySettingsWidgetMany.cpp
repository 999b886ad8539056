/*
 * Drives one settings panel for a selection of several arrays: the base panel is bound to the
 * first array, while this code keeps the whole list, marks fields whose values differ across it
 * and writes each edit to the arrays in turn. SetMainArrays is the way in; it rebinds the base,
 * swaps the list and its signal connections, then recomputes marks and enabled states. Model
 * signals come back through the On...Changed slots, which refresh a mark over the whole list.
 * Number fields go through WriteToEveryArray, where m_relativeEditing decides between one common
 * value and one common step. Code that needs a base method for another array points m_mainArray at
 * it for a while and must then set it back to the first.
 */
#include "SourceGroups/UI/MainArraySettingsWidgetMany.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Common.h"
#include "Common/Controller/Project_Interface.h"
#include "Common/Controller/WidgetTypes.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/InputRefusal.h"
#include "Utility/UI/LineEdit.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TriStateButton.h"
#include "ui_MainArraySettingsWidget.h"

#include <QScopedValueRollback>
#include <QLineEdit>
#include <QVector>

#include <cmath>

namespace
{
using App = ApplicationExtended_Interface;

// A value written below this difference from the current one is no edit.
constexpr double EditThreshold = 0.00001;
// Metres and degrees: positions and angles closer than this show as equal.
constexpr double GeometryTolerance = 0.001;
// Seconds.
constexpr double DelayTolerance = 0.00001;

// Any mounting other than these three is treated as stacked: VerticalAimingOf then reads the
// splay, and one such array in the selection switches vertical aiming off.
bool IsFlownMounting(Trevalo::Mounting mounting)
{
    return mounting == Trevalo::MountingFlown || mounting == Trevalo::MountingFlownHorizontal
        || mounting == Trevalo::MountingFlownInstall;
}

// Each array contributes the vertical angle of its own mounting.
double VerticalAimingOf(const MainArrayController& array)
{
    // Both sources are compared as plain degrees, so a flown array at 3.0 and a stacked one with a
    // splay of 3.0 count as equal.
    return IsFlownMounting(array.GetMounting()) ? array.GetRiggingHardwareVerticalAngle()
                                                : array.GetStackedRiggingHardwareSplay();
}

// A paired array is shown and stepped by its distance from the centre line.
double DistanceOrY(const MainArrayController& array)
{
    return SourceGroupsUi::PositionY(array);
}

// The application's controls draw the different-values icon for the flag.
template <typename Control>
void MarkDifferent(Control* control, bool differs)
{
    // Taking the flag off first clears a mark left by an earlier refresh once the values agree
    // again.
    control->RemoveStateFlag(Trevalo::DifferentValues);
    if (differs)
        control->AddStateFlag(Trevalo::DifferentValues);
}

// Checked, unchecked or, for values that differ, the two halves; setting
// the state emits nothing.
void SetTriState(TriStateButton* button, Qt::CheckState state)
{
    // blockSignals returns the previous state. Putting that back, rather than false, keeps a block
    // set by a caller in force.
    const bool blocked = button->blockSignals(true);
    button->SetState(state);
    button->blockSignals(blocked);
}

// True when another array than the first gives another value.
template <typename Value>
bool AnyOtherDiffers(const QList<QSharedPointer<MainArrayController>>& arrays, Value value)
{
    // The loop starts at the second array, so an empty list or a single array gives false and
    // first() is not reached on an empty list. Values are compared exactly; measured quantities go
    // through Differs with a tolerance instead.
    for (int i = 1; i < arrays.size(); ++i)
    {
        if (value(*arrays.at(i)) != value(*arrays.first()))
            return true;
    }
    return false;
}

// Folds a yes/no property into a button state: on, on gives Checked; off, off gives Unchecked; on,
// off gives PartiallyChecked. A result of Checked therefore also proves that the list is not
// empty, as an empty one gives Unchecked.
template <typename Value>
Qt::CheckState CommonState(const QList<QSharedPointer<MainArrayController>>& arrays, Value value)
{
    if (arrays.isEmpty())
        return Qt::Unchecked;
    const bool first = value(*arrays.first());
    for (const QSharedPointer<MainArrayController>& array : arrays)
    {
        if (value(*array) != first)
            return Qt::PartiallyChecked;
    }
    return first ? Qt::Checked : Qt::Unchecked;
}
} // namespace

MainArraySettingsWidgetMany::MainArraySettingsWidgetMany(ApplicationExtended_Interface* application, QWidget* parent)
    : MainArraySettingsWidget(application, parent), m_service(application)
{
    // Without the service or the form nothing is set up here, and SetMainArrays returns on the
    // same condition, so the list stays empty.
    if (!m_service || !ui)
        return;
    ui->frmBeamcraft->hide();
    ui->frmTopsHfDriverOrientationLeft->hide();
    ui->frmRow5->hide();
    if (m_loudspeakerTableView)
        m_loudspeakerTableView->hide();
    // The panel starts in relative editing: until SetRelativeEditing(false) is called, a number
    // field moves each array by a step instead of giving them all one value.
    m_relativeEditing = true;
    // The update methods below decide the enabled state of these boxes from the whole selection,
    // so the automatic disabling is turned off for them.
    for (ComboBox* box : {ui->cbxLoudspeakerSeries, ui->cbxMounting, ui->cbxVerticalAiming, ui->cbxBeamcraftSlots,
             ui->cbxCompressionHoist, ui->cbxLoadBeamPosition, ui->cbxFunctionGroup, ui->cbxAmplifierType})
        box->SetAutoDisable(false);
}

MainArraySettingsWidgetMany::~MainArraySettingsWidgetMany()
{
    // The connections go before the list, so that no array signal reaches a slot that would walk
    // the list while it is being released.
    DisconnectArrays();
    m_mainArrays.clear();
}

QList<QSharedPointer<MainArrayController>> MainArraySettingsWidgetMany::GetMainArrays() const
{
    return m_mainArrays;
}

bool MainArraySettingsWidgetMany::IsRelativeEditing() const
{
    return m_relativeEditing;
}

void MainArraySettingsWidgetMany::SetMainArrays(const QList<QSharedPointer<MainArrayController>>& mainArrays)
{
    if (!m_service || !ui)
        return;
    // Null entries are dropped here, which lets the rest of the code dereference each entry
    // unchecked. The order is kept: from null, B, C the list becomes B, C, and B supplies the
    // shown values and the base for steps.
    QList<Array> arrays;
    for (const Array& array : mainArrays)
    {
        if (array)
            arrays.append(array);
    }
    // An empty selection gives value(0) as a null pointer, so the base is left without an array.
    // The call runs while m_mainArrays still holds the previous selection, which is why marks and
    // enabled states are computed afterwards.
    SetMainArray(arrays.value(0));
    // Old connections must go before new ones are made. An array that is in both selections would
    // otherwise be connected twice and run each slot twice per change.
    DisconnectArrays();
    m_mainArrays = arrays;
    ConnectArrays();
    RefreshDifferentValues();
    UpdateDisabledStatesOfGuiControls();
    UpdateDisabedStatesOfVerticalAiming();
    ui->pbBeamcraftEnable->setEnabled(IsEnableQhAllowed());
    UpdateStateBeamcraftEnableButton();
    UpdateStateQhSlotSelectionComboBox();
}

void MainArraySettingsWidgetMany::ConnectArrays()
{
    using Many = MainArraySettingsWidgetMany;
    for (const Array& array : qAsConst(m_mainArrays))
    {
        MainArrayController* a = array.data();
        // Each slot recomputes its mark over the whole list and ignores the sender, so it does not
        // matter which array signals first. The vertical angle and the stacked splay share a slot
        // because VerticalAimingOf takes one or the other by mounting.
        m_arrayConnections
            << connect(a, &SourceGroup_Abstract::OriginChanged, this, &Many::OnOriginChanged)
            << connect(a, &MainArrayController::HorizontalAngleChanged, this, &Many::OnHorizontalAngleChanged)
            << connect(a, &MainArrayController::VerticalAngleChanged, this, &Many::OnVerticalAngleChanged)
            << connect(a, &MainArrayController::StackedRiggingHardwareSplayChanged, this, &Many::OnVerticalAngleChanged)
            << connect(a, &MainArrayController::DelayChanged, this, &Many::OnDelayChanged)
            << connect(a, &SourceGroup_Abstract::LoudspeakerCountChanged, this, &Many::OnNumberOfCabinetsChanged)
            << connect(a, &MainArrayController::PairChanged, this, &Many::OnPairChanged)
            << connect(a, &SourceGroup_Abstract::LoudspeakerSeriesChanged, this, &Many::OnLoudspeakerSeriesChanged)
            << connect(a, &MainArrayController::MountingChanged, this, &Many::OnMountingChanged)
            << connect(a, &SourceGroup_Abstract::FunctionGroupChanged, this, &Many::OnFunctionGroupChanged)
            << connect(a, &SourceGroup_Abstract::AmplifierTypeChanged, this, &Many::OnAmplifierTypeChanged)
            << connect(
                   a, &MainArrayController::CompressionModeEnabledChanged, this, &Many::OnCompressionModeStateChanged)
            << connect(a, &MainArrayController::CompressionForceChanged, this, &Many::OnCompressionHoistChanged);
        // The load beam position belongs to the frame, so the frame is the sender here; an array
        // without one adds no connection.
        if (RiggingHardware* frame = array->GetFlyingFrame())
            m_arrayConnections << connect(
                frame, &RiggingHardware::LoadBeamPositionChanged, this, &Many::OnLoadBeamChanged);
    }
}

void MainArraySettingsWidgetMany::DisconnectArrays()
{
    // Disconnecting by handle removes just the connections made in ConnectArrays and leaves others
    // on the same arrays alone. It does not touch the array, so a sender that is already gone does
    // no harm.
    for (const QMetaObject::Connection& connection : qAsConst(m_arrayConnections))
        disconnect(connection);
    m_arrayConnections.clear();
}

void MainArraySettingsWidgetMany::RefreshDifferentValues()
{
    UpdateDifferentValuesIconsOrigin();
    UpdateDifferentValuesIconVerticalAngles();
    UpdateDifferentValuesIconHorizontalAngle();
    UpdateDifferentValuesIconDelay();
    UpdateDifferentValuesIconNumberOfCabinets();
    UpdateDifferentValuesIconPair();
    UpdateDifferentValuesIconLoudspeakerSeries();
    UpdateDifferentValuesIconMounting();
    UpdateDifferentValuesIconFunctionGroup();
    UpdateDifferentValuesIconAmplifierType();
    UpdateDifferentValuesIconCompressionModeState();
    UpdateDifferentValuesIconCompressionHoist();
    UpdateDifferentValuesIconLoadBeam();
}

void MainArraySettingsWidgetMany::SetRelativeEditing(bool relative)
{
    // Changing the mode writes nothing to the arrays. The flag is read at each edit, and only the
    // enabled and read-only states have to follow at once, with vertical aiming last because it
    // narrows the general result.
    m_relativeEditing = relative;
    UpdateDisabledStatesOfGuiControls();
    UpdateDisabedStatesOfVerticalAiming();
}

// --- different values ---------------------------------------------------------

bool MainArraySettingsWidgetMany::Differs(const ReadValue& read, double tolerance) const
{
    if (m_mainArrays.isEmpty())
        return false;
    // Each array is compared with the first one, not with its neighbour. With a tolerance of 0.001
    // the values 1.0, 1.0006 and 0.9994 count as equal, although the last two lie 0.0012 apart. A
    // difference of the full tolerance already counts as different.
    const double reference = read(*m_mainArrays.first());
    for (int i = 1; i < m_mainArrays.size(); ++i)
    {
        // NaN compares as differing.
        if (!(std::abs(read(*m_mainArrays.at(i)) - reference) < tolerance))
            return true;
    }
    return false;
}

void MainArraySettingsWidgetMany::UpdateDifferentValuesIconsOrigin()
{
    MarkDifferent(
        ui->dsbPositionX, Differs([](const MainArrayController& a) { return a.GetOrigin().x(); }, GeometryTolerance));
    MarkDifferent(
        ui->dsbPositionY, Differs([](const MainArrayController& a) { return a.GetOrigin().y(); }, GeometryTolerance));
    MarkDifferent(
        ui->dsbPositionZ, Differs([](const MainArrayController& a) { return a.GetOrigin().z(); }, GeometryTolerance));
}

void MainArraySettingsWidgetMany::UpdateDifferentValuesIconVerticalAngles()
{
    // The number field edits the flown angle and the box the stacked splay, so both carry the
    // result of the one comparison.
    const bool differs = Differs(VerticalAimingOf, GeometryTolerance);
    MarkDifferent(ui->dsbVerticalAiming, differs);
    MarkDifferent(ui->cbxVerticalAiming, differs);
}

void MainArraySettingsWidgetMany::UpdateDifferentValuesIconHorizontalAngle()
{
    MarkDifferent(ui->dsbHorizontalAiming,
        Differs([](const MainArrayController& a) { return a.GetHorizontalAngle(); }, GeometryTolerance));
}

void MainArraySettingsWidgetMany::UpdateDifferentValuesIconDelay()
{
    // With DelayTolerance 0.010 s and 0.010005 s show as equal, while 0.010 s and 0.01002 s are
    // marked.
    MarkDifferent(ui->dsbDelay, Differs([](const MainArrayController& a) { return a.GetDelay(); }, DelayTolerance));
}

void MainArraySettingsWidgetMany::UpdateDifferentValuesIconNumberOfCabinets()
{
    MarkDifferent(ui->edNumberOfCabinets,
        AnyOtherDiffers(m_mainArrays, [](const MainArrayController& a) { return a.GetLoudspeakerCount(); }));
}

void MainArraySettingsWidgetMany::UpdateDifferentValuesIconPair()
{
    // A tri-state button needs no flag: paired and unpaired arrays together show as
    // PartiallyChecked.
    SetTriState(ui->pbPaired, CommonState(m_mainArrays, [](const MainArrayController& a) { return a.IsPair(); }));
}

void MainArraySettingsWidgetMany::UpdateDifferentValuesIconLoudspeakerSeries()
{
    MarkDifferent(ui->cbxLoudspeakerSeries,
        AnyOtherDiffers(m_mainArrays, [](const MainArrayController& a) { return a.GetLoudspeakerSeries(); }));
}

void MainArraySettingsWidgetMany::UpdateDifferentValuesIconMounting()
{
    MarkDifferent(
        ui->cbxMounting, AnyOtherDiffers(m_mainArrays, [](const MainArrayController& a) { return a.GetMounting(); }));
}

void MainArraySettingsWidgetMany::UpdateDifferentValuesIconFunctionGroup()
{
    MarkDifferent(ui->cbxFunctionGroup,
        AnyOtherDiffers(m_mainArrays, [](const MainArrayController& a) { return a.GetFunctionGroup(); }));
}

void MainArraySettingsWidgetMany::UpdateDifferentValuesIconAmplifierType()
{
    MarkDifferent(ui->cbxAmplifierType,
        AnyOtherDiffers(m_mainArrays, [](const MainArrayController& a) { return a.GetAmplifierType(); }));
}

void MainArraySettingsWidgetMany::UpdateDifferentValuesIconCompressionModeState()
{
    SetTriState(ui->pbCompressionModeEnable,
        CommonState(m_mainArrays, [](const MainArrayController& a) { return a.IsCompressionModeEnabled(); }));
}

void MainArraySettingsWidgetMany::UpdateDifferentValuesIconCompressionHoist()
{
    // Forces come from a short list of hoists: any difference counts.
    MarkDifferent(ui->cbxCompressionHoist,
        AnyOtherDiffers(m_mainArrays, [](const MainArrayController& a) { return a.GetCompressionForce(); }));
}

void MainArraySettingsWidgetMany::UpdateDifferentValuesIconLoadBeam()
{
    // With an empty list, or a first array that has no flying frame, the reference is null, the
    // loop is skipped and an earlier mark is removed.
    bool differs = false;
    const RiggingHardware* reference = m_mainArrays.isEmpty() ? nullptr : m_mainArrays.first()->GetFlyingFrame();
    // The comparison ends at the first array without a flying frame.
    for (int i = 1; reference && i < m_mainArrays.size() && !differs; ++i)
    {
        const RiggingHardware* frame = m_mainArrays.at(i)->GetFlyingFrame();
        if (!frame)
            break;
        differs = frame->GetLoadBeamPosition() != reference->GetLoadBeamPosition();
    }
    MarkDifferent(ui->cbxLoadBeamPosition, differs);
}

// This slot and those after it, down to OnVerticalAngleChanged, refresh marks only. They change
// neither a field's value nor its enabled state.
void MainArraySettingsWidgetMany::OnAmplifierTypeChanged()
{
    UpdateDifferentValuesIconAmplifierType();
}

void MainArraySettingsWidgetMany::OnLoudspeakerSeriesChanged()
{
    UpdateDifferentValuesIconLoudspeakerSeries();
}

void MainArraySettingsWidgetMany::OnCompressionHoistChanged()
{
    UpdateDifferentValuesIconCompressionHoist();
}

void MainArraySettingsWidgetMany::OnCompressionModeStateChanged()
{
    UpdateDifferentValuesIconCompressionModeState();
}

void MainArraySettingsWidgetMany::OnDelayChanged()
{
    UpdateDifferentValuesIconDelay();
}

void MainArraySettingsWidgetMany::OnFunctionGroupChanged()
{
    UpdateDifferentValuesIconFunctionGroup();
}

void MainArraySettingsWidgetMany::OnHorizontalAngleChanged()
{
    UpdateDifferentValuesIconHorizontalAngle();
}

void MainArraySettingsWidgetMany::OnLoadBeamChanged()
{
    UpdateDifferentValuesIconLoadBeam();
}

void MainArraySettingsWidgetMany::OnMountingChanged()
{
    UpdateDifferentValuesIconMounting();
}

void MainArraySettingsWidgetMany::OnNumberOfCabinetsChanged()
{
    UpdateDifferentValuesIconNumberOfCabinets();
}

void MainArraySettingsWidgetMany::OnOriginChanged()
{
    UpdateDifferentValuesIconsOrigin();
}

void MainArraySettingsWidgetMany::OnPairChanged()
{
    UpdateDifferentValuesIconPair();
}

void MainArraySettingsWidgetMany::OnVerticalAngleChanged()
{
    UpdateDifferentValuesIconVerticalAngles();
}

// --- enabled states -----------------------------------------------------------

void MainArraySettingsWidgetMany::UpdateDisabedStatesOfVerticalAiming()
{
    if (!ui)
        return;
    // This method can only disable, so it has to run after UpdateDisabledStatesOfGuiControls,
    // which may enable the same two controls. One array that is not flown is enough; if all are
    // flown, or the list is empty, both controls stay as they are.
    for (const Array& array : qAsConst(m_mainArrays))
    {
        if (!IsFlownMounting(array->GetMounting()))
        {
            ui->cbxVerticalAiming->setEnabled(false);
            ui->dsbVerticalAiming->setEnabled(false);
            return;
        }
    }
}

void MainArraySettingsWidgetMany::UpdateDisabledStatesOfGuiControls() const
{
    // Without a bound array or a project the controls keep the states they had.
    if (!ui || !m_mainArray || !m_service || !m_service->GetProject())
        return;
    const SourceGroupsManager* manager = m_service->GetProject()->GetSourceGroupsManager();
    if (!manager)
        return;
    // These answers come from the manager's own current selection, not from m_mainArrays, so the
    // states fit the panel only while both hold the same arrays.
    const bool beamcraft = manager->IsBeamcraftEnabledSomewhereInCurrentSourceGroupSelection();
    const bool cabinets = manager->IsLoudspeakerCountPositiveEverywhereInCurrentSourceGroupSelection();
    const bool compressionSupported = manager->IsCompressionModeSupportedEverywhereInCurrentSourceGroupSelection();
    const bool compressionOn = manager->IsCompressionModeEnabledEverywhereInCurrentSourceGroupSelection();
    const bool contourCpl = manager->IsCPLSupportedByCurrentSourceGroupSelection();
    const int loadBeamPositions = ui->cbxLoadBeamPosition->count();
    const bool relative = m_relativeEditing;

    // Either reason is enough to lock the configuration: relative editing, or Beamcraft in a
    // single one of the selected arrays.
    const bool configurationLocked = relative || beamcraft;
    ui->edNumberOfCabinets->setEnabled(!configurationLocked);
    ui->pbPaired->setEnabled(!configurationLocked);
    ui->cbxLoudspeakerSeries->setEnabled(!configurationLocked);
    ui->cbxMounting->setEnabled(!configurationLocked);
    ui->cbxVerticalAiming->setEnabled(!configurationLocked);
    ui->cbxAmplifierType->setEnabled(!configurationLocked);
    ui->pbCompressionModeEnable->setEnabled(!(configurationLocked || !cabinets));
    // The hoist needs compression mode on everywhere, so one array with the mode off disables the
    // box for the whole selection.
    ui->cbxCompressionHoist->setEnabled(!(configurationLocked || !(cabinets && compressionOn)));
    // With fewer than two entries there is no position to choose between.
    ui->cbxLoadBeamPosition->setEnabled(!(loadBeamPositions < 2 || !cabinets || configurationLocked));
    // An array with Beamcraft keeps the place and aiming its filters were
    // calculated for, as one array's panel keeps them; its delay is only
    // bounded from below (each array clamps its own), so the delay steps
    // every array.
    const QList<DoubleSpinBox*> places{
        ui->dsbPositionX, ui->dsbPositionY, ui->dsbPositionZ, ui->dsbVerticalAiming, ui->dsbHorizontalAiming};
    // Without Beamcraft the tip gets no text, which takes away a tip left from an earlier
    // selection. It is set on the edit line and both buttons too, so it belongs to whichever part
    // the pointer is over.
    const QString kept = beamcraft ? BeamcraftKeepsPlaces() : QString();
    for (DoubleSpinBox* box : places)
    {
        box->setEnabled(!beamcraft);
        for (QWidget* part : {static_cast<QWidget*>(box), static_cast<QWidget*>(box->GetLineEdit()),
                 static_cast<QWidget*>(box->GetDecrementButton()), static_cast<QWidget*>(box->GetIncrementButton())})
            part->setToolTip(kept);
    }
    ui->dsbDelay->setEnabled(true);
    ui->frmContourCpl->setVisible(contourCpl);
    for (DoubleSpinBox* box : places)
    {
        // In relative editing the fields are read-only, as an edit there means a step for each
        // array. While Beamcraft disables the fields their read-only state is left alone; the next
        // call without Beamcraft brings it up to date.
        if (!beamcraft)
            box->SetReadOnly(relative);
    }
    ui->dsbDelay->SetReadOnly(relative);
    ui->cbxFunctionGroup->setEnabled(!relative);
    ui->frmAdditionalRigging->setVisible(compressionSupported);
}

void MainArraySettingsWidgetMany::UpdateEnabledStates()
{
    if (!ui)
        return;
    // The base goes first because it sets states for the one bound array; whatever follows
    // overrides them.
    MainArraySettingsWidget::UpdateEnabledStates();
    ui->pbBeamcraftEnable->setEnabled(IsEnableQhAllowed());
    ui->pbBeamcraftShowDialog->setEnabled(false);
    if (m_relativeEditing)
    {
        // UpdateDisabledStatesOfGuiControls locks these four as well, but returns early without an
        // array, a project or a manager. Setting them here keeps the lock in those cases too.
        ui->edNumberOfCabinets->setEnabled(false);
        ui->pbPaired->setEnabled(false);
        ui->cbxLoudspeakerSeries->setEnabled(false);
        ui->cbxMounting->setEnabled(false);
    }
    // The states of one array's panel follow the first array alone: the
    // selection's decide.
    UpdateDisabledStatesOfGuiControls();
    UpdateDisabedStatesOfVerticalAiming();
}

// Gives the tip for locked places, for example "on in 2 of the 5 selected arrays". Each arg()
// fills the lowest numbered marker that is left, so the count of arrays with Beamcraft has to come
// before the size of the list.
QString MainArraySettingsWidgetMany::BeamcraftKeepsPlaces() const
{
    int on = 0;
    for (const Array& array : m_mainArrays)
        on += array->IsBeamcraftEnabled() ? 1 : 0;
    return tr("Beamcraft is on in %1 of the %2 selected arrays: an array with Beamcraft keeps the position and "
              "aiming its filters were calculated for. Switch Beamcraft off to change them.")
        .arg(on)
        .arg(m_mainArrays.size());
}

// --- overridden updates ---------------------------------------------------------

void MainArraySettingsWidgetMany::Update(bool force)
{
    if (!m_mainArray)
        return;
    // Here and in the overrides below the base runs first and the frames are hidden afterwards. In
    // the opposite order a frame the base shows would stay visible.
    MainArraySettingsWidget::Update(force);
    ui->frmCabinets->hide();
}

void MainArraySettingsWidgetMany::UpdateLoudspeakers()
{
    MainArraySettingsWidget::UpdateLoudspeakers();
    ui->frmLayoutCabinets->hide();
}

void MainArraySettingsWidgetMany::UpdateLoudspeakerCount()
{
    MainArraySettingsWidget::UpdateLoudspeakerCount();
    ui->frmAllCabinets->hide();
}

void MainArraySettingsWidgetMany::UpdateDriverPosition()
{
    MainArraySettingsWidget::UpdateDriverPosition();
    ui->frmTopsHfDriverOrientationLeft->hide();
    ui->frmRow5->hide();
}

void MainArraySettingsWidgetMany::UpdateGeometry()
{
    MainArraySettingsWidget::UpdateGeometry();
    // Applied again after the base so that its geometry update cannot leave vertical aiming
    // enabled for a selection with a stacked array.
    UpdateDisabedStatesOfVerticalAiming();
}

void MainArraySettingsWidgetMany::UpdateConfigurationIsEditable()
{
    MainArraySettingsWidget::UpdateConfigurationIsEditable();
    ui->frmRow5->hide();
}

void MainArraySettingsWidgetMany::UpdateTopSubSection()
{
    // The base version of this update is not called: both frames stay hidden for a selection, and
    // only the editable state of the configuration is refreshed.
    UpdateConfigurationIsEditable();
    ui->frmSubs->hide();
    ui->frmTops->hide();
}

// --- editing --------------------------------------------------------------------

bool MainArraySettingsWidgetMany::Qualifies(const MainArrayController& array)
{
    // Decides which arrays take compression and load beam edits. Others are passed over without a
    // message: with 8, 0 and 6 cabinets and no Beamcraft, the first and third are written and the
    // second keeps its values.
    return array.GetLoudspeakerCount() > 0 && !array.IsBeamcraftEnabled();
}

// Common path of the number fields. With arrays at 2.0, 5.0 and -1.0 and a requested 2.5, relative
// editing gives 2.5, 5.5 and -0.5, while absolute editing gives 2.5 to all three. The optional
// limit is applied to each array's own target.
void MainArraySettingsWidgetMany::WriteToEveryArray(DoubleSpinBox* box, double value, const ReadValue& read,
    const WriteValue& write, const std::function<double(const MainArrayController&, double)>& limit)
{
    double step = 0.0;
    // Copies: a model call may hand the panel a new list.
    const QList<Array> arrays = m_mainArrays;
    for (int i = 0; i < arrays.size(); ++i)
    {
        MainArrayController& array = *arrays.at(i);
        const double current = read(array);
        // The step is measured once, before the first array is written, because its old value is
        // lost after that. It is also taken before the limit, so a first array that is held back
        // does not shorten the step of the others.
        if (i == 0)
            step = value - current;
        double next = m_relativeEditing ? current + step : value;
        if (limit)
            next = limit(array, next);
        // The negated comparison also skips a NaN: it fails the test and is not written.
        if (!(std::abs(next - current) >= EditThreshold))
            continue;
        write(array, next);
    }
    // The field shows what the first array took, also when a step asked for
    // a value that moved nothing (a pair's distance below the centre line).
    if (!arrays.isEmpty())
    {
        // Signals are blocked so that showing the result is not taken for a new edit and written
        // to the arrays again.
        const bool blocked = box->blockSignals(true);
        box->SetValue(read(*arrays.first()));
        box->blockSignals(blocked);
        // A typed value the arrays limited is told; a step is not.
        if (box->IsTakingTypedValue() && !m_relativeEditing)
            InputRefusal::TellIfTakenOtherwise(
                m_service, box, value, box->GetLineEdit()->text(), [box](double taken) { return box->TextOf(taken); },
                box->GetUnit() == Units::Angle);
    }
}

void MainArraySettingsWidgetMany::on_dsbPositionX_Activated(double value)
{
    // An array takes its origin as a whole point. The current one is read and a single coordinate
    // replaced, so each array keeps its own y and z.
    WriteToEveryArray(
        ui->dsbPositionX, value, [](const MainArrayController& a) { return a.GetOrigin().x(); },
        [](MainArrayController& a, double x) {
            Point origin = a.GetOrigin();
            origin.setX(x);
            a.SetOrigin(origin);
        });
}

void MainArraySettingsWidgetMany::on_dsbPositionY_Activated(double value)
{
    // A step of a pair's distance is taken from the distance the field asks
    // for: a step past the centre line asks for no move at all.
    const bool firstPaired = !m_mainArrays.isEmpty() && m_mainArrays.first()->IsPair();
    // The first array alone decides, since the step is measured from it. In absolute editing the
    // sign is passed on as it was entered.
    const double requested = m_relativeEditing && firstPaired ? std::abs(value) : value;
    WriteToEveryArray(ui->dsbPositionY, requested, DistanceOrY, [](MainArrayController& a, double y) {
        Point origin = a.GetOrigin();
        origin.setY(y);
        a.SetOrigin(origin);
    });
}

void MainArraySettingsWidgetMany::on_dsbPositionZ_Activated(double value)
{
    // The limit applies to each array by its own state: with -1.0 requested in absolute editing, a
    // flown array takes 0.0 and one that is not flown takes -1.0.
    WriteToEveryArray(
        ui->dsbPositionZ, value, [](const MainArrayController& a) { return a.GetOrigin().z(); },
        [](MainArrayController& a, double z) {
            Point origin = a.GetOrigin();
            origin.setZ(z);
            a.SetOrigin(origin);
        },
        // A flown array never goes below the floor.
        [](const MainArrayController& a, double z) { return a.IsFlown() && z <= 0.0 ? 0.0 : z; });
}

void MainArraySettingsWidgetMany::on_dsbVerticalAiming_Activated(double value)
{
    // The flown angle is read without asking for the mounting. This relies on the field being
    // disabled as soon as one array of the selection is not flown.
    WriteToEveryArray(
        ui->dsbVerticalAiming, value, [](const MainArrayController& a) { return a.GetRiggingHardwareVerticalAngle(); },
        [](MainArrayController& a, double degrees) { a.SetVerticalAngle(degrees); });
}

void MainArraySettingsWidgetMany::on_dsbHorizontalAiming_Activated(double value)
{
    WriteToEveryArray(
        ui->dsbHorizontalAiming, value, [](const MainArrayController& a) { return a.GetHorizontalAngle(); },
        [](MainArrayController& a, double degrees) { a.SetHorizontalAngle(degrees); });
}

void MainArraySettingsWidgetMany::on_dsbDelay_Activated(double value)
{
    // No limit is passed because each array clamps its own delay. The field afterwards shows what
    // the first one accepted, and the others may have ended elsewhere.
    WriteToEveryArray(
        ui->dsbDelay, value, [](const MainArrayController& a) { return a.GetDelay(); },
        [](MainArrayController& a, double seconds) { a.SetDelay(seconds); });
}

void MainArraySettingsWidgetMany::ApplyContourCpl(DoubleSpinBox* field, int switchNumber, double dB, bool low)
{
    const QList<Array> arrays = m_mainArrays;
    if (arrays.isEmpty())
        return;
    // Turns an array's switch position into the dB value the field shows, by the low or the mid
    // table. The same reading serves for the step, for each array's target and for the value shown
    // at the end.
    const auto shown = [switchNumber, low](const MainArrayController& array) {
        const int position = array.GetSwitch(switchNumber, Trevalo::LoudspeakerTypeFlags(Trevalo::LoudspeakerTop));
        return low ? CouplingFilterProvider::ConvertFromLowIndex(position)
                   : CouplingFilterProvider::ConvertFromMidIndex(position);
    };
    // The first array's step from its own value, or the value typed, goes
    // to each array through one array's rule, which keeps an array whose
    // value would leave the coupling table where it is. A typed value past
    // the table is told once, for the first.
    const double step = dB - shown(*arrays.first());
    const auto [lowest, highest] = SourceGroupsUi::CouplingTableEnds(low);
    // Written as a negated range test so that a NaN also counts as past the table.
    const bool typedPast = field->IsTakingTypedValue() && !(dB >= lowest && dB <= highest);
    for (const Array& array : arrays)
    {
        // The base method works on m_mainArray, so each array is bound in turn for its call.
        m_mainArray = array;
        MainArraySettingsWidget::ApplyContourCpl(
            field, switchNumber, m_relativeEditing ? shown(*array) + step : dB, low);
        if (typedPast)
            break;
    }
    // Without this the panel would stay bound to the last array handled, and base code would show
    // and edit that one.
    m_mainArray = arrays.first();
    const bool blocked = field->blockSignals(true);
    field->SetValue(shown(*arrays.first()));
    field->blockSignals(blocked);
}

void MainArraySettingsWidgetMany::on_cbxVerticalAiming_activated(int index)
{
    bool ok = false;
    const double splay = ui->cbxVerticalAiming->itemData(index, Qt::UserRole).toDouble(&ok);
    // An entry without a number changes nothing; going on would write a splay of 0 to all arrays.
    if (!ok)
        return;
    const QList<Array> arrays = m_mainArrays;
    for (const Array& array : arrays)
    {
        if (std::abs(array->GetStackedRiggingHardwareSplay() - splay) >= EditThreshold)
            array->SetStackedRiggingHardwareSplay(splay);
    }
}

void MainArraySettingsWidgetMany::on_cbxLoudspeakerSeries_activated(int index)
{
    QObject* series = ui->cbxLoudspeakerSeries->itemData(index).value<QObject*>();
    if (!series)
        return;
    // Only arrays with another series are collected, so the question, the change and the clearing
    // of slots leave alone those that already have the chosen one. The list must be built before
    // the change, because afterwards no array would differ.
    QList<Array> changing;
    for (const Array& array : qAsConst(m_mainArrays))
    {
        if (array->GetLoudspeakerSeries() != series)
            changing << array;
    }
    bool clearSettings = true;
    // A true result ends the edit before any array has been touched. The box already shows the new
    // entry by then, hence the call to SelectSeries.
    if (messageBoxSeriesChangeQH(changing, QString(), clearSettings))
    {
        SelectSeries();
        return;
    }
    {
        // The flag holds only while the series are being set. The rollback restores its former
        // value at the closing brace, also when a call throws, and so before any slot settings are
        // cleared.
        const QScopedValueRollback<bool> decided(m_seriesChangeDecided, true);
        for (const Array& array : qAsConst(changing))
            array->SetLoudspeakerSeries(series);
    }
    if (clearSettings)
    {
        for (const Array& array : qAsConst(changing))
            array->ClearAllBeamcraftSlotSettings();
    }
}

void MainArraySettingsWidgetMany::on_cbxMounting_activated(int)
{
    const QVariant data = ui->cbxMounting->currentData();
    // Without this check missing data would convert to 0 and be written as the mounting with that
    // number.
    if (!data.isValid())
        return;
    const auto mounting = Trevalo::Mounting(data.toInt());
    const QList<Array> arrays = m_mainArrays;
    for (const Array& array : arrays)
    {
        if (array->GetMounting() != mounting)
            array->SetMounting(mounting);
    }
}

void MainArraySettingsWidgetMany::on_cbxFunctionGroup_activated(int index)
{
    // The entry for no group carries none.
    auto* group = ui->cbxFunctionGroup->itemData(index).value<FunctionGroup*>();
    // A null group is a valid choice here and is written like any other, so there is no early
    // return for it.
    const QList<Array> arrays = m_mainArrays;
    for (const Array& array : arrays)
    {
        if (array->GetFunctionGroup() != group)
            array->SetFunctionGroup(group);
    }
}

void MainArraySettingsWidgetMany::on_cbxAmplifierType_activated(int) const
{
    // The model is derived from the visible text, so the entries of this box must stay texts that
    // DeviceModelFromString can read.
    const Trevalo::DeviceModel model = Trevalo::DeviceModelFromString(ui->cbxAmplifierType->currentText());
    for (const Array& array : m_mainArrays)
    {
        if (array->GetAmplifierType() != model)
            array->SetAmplifierType(model);
    }
}

void MainArraySettingsWidgetMany::on_edNumberOfCabinets_editingFinished()
{
    const QList<Array> arrays = m_mainArrays;
    if (arrays.isEmpty())
        return;
    // The typed text must be taken before showCount replaces it with the model's count.
    const QString typed = ui->edNumberOfCabinets->text();
    const auto showCount = [this, &arrays] {
        const bool blocked = ui->edNumberOfCabinets->blockSignals(true);
        ui->edNumberOfCabinets->setText(QString::number(arrays.first()->GetLoudspeakerCount()));
        ui->edNumberOfCabinets->blockSignals(blocked);
    };
    // The field goes back to the model's count before the text is judged, so an entry that is
    // refused leaves a true number on display.
    showCount();
    const int count = SourceGroupsUi::ReadTypedCount(m_application, typed, SourceGroupsUi::CountKind::Cabinets);
    // A negative result means there is no count to apply, and no array is written.
    if (count >= 0)
    {
        // Keeps a count that differs from the request, if there is one. With 12 requested and 12,
        // 8 and 10 accepted, taken ends as 10, the last that differs. Arrays without a series are
        // left out of this comparison.
        int taken = count;
        for (const Array& array : arrays)
        {
            array->SetLoudspeakerCount(count);
            if (array->GetLoudspeakerSeries() && array->GetLoudspeakerCount() != count)
                taken = array->GetLoudspeakerCount();
        }
        showCount();
        SourceGroupsUi::TellCountTaken(m_application, count, taken, SourceGroupsUi::CountKind::Cabinets);
    }
    UpdateStackedRiggingHardwareSplays();
}

void MainArraySettingsWidgetMany::on_pbPaired_StateChanged(Qt::CheckState state)
{
    // PartiallyChecked counts as off, so it unpairs the arrays just as Unchecked does.
    const bool paired = state == Qt::Checked;
    const QList<Array> arrays = m_mainArrays;
    for (int i = 0; i < arrays.size(); ++i)
    {
        arrays.at(i)->SetPair(paired);
        // The button is set right after the first array, not after the loop. PairChanged from
        // later arrays can then still show the two halves if they answer differently, and a final
        // call here would overwrite that.
        if (i == 0)
            SetTriState(ui->pbPaired, arrays.first()->IsPair() ? Qt::Checked : Qt::Unchecked);
    }
}

void MainArraySettingsWidgetMany::on_pbCompressionModeEnable_Clicked(Qt::CheckState state)
{
    const bool on = state == Qt::Checked;
    const QList<Array> arrays = m_mainArrays;
    for (const Array& array : arrays)
    {
        if (Qualifies(*array))
            array->SetCompressionModeEnabled(on, /*force=*/false);
    }
    // Runs even if every array was passed over, so the controls follow the arrays and not the
    // click.
    UpdateCompressionModeUi();
}

void MainArraySettingsWidgetMany::on_cbxCompressionHoist_activated(int index)
{
    bool ok = false;
    const double force = ui->cbxCompressionHoist->itemData(index).toDouble(&ok);
    if (!ok)
        return;
    const QList<Array> arrays = m_mainArrays;
    for (const Array& array : arrays)
    {
        // An array with compression mode off keeps its force, even if it would otherwise take the
        // edit.
        if (Qualifies(*array) && array->IsCompressionModeEnabled())
            array->SetCompressionForce(force);
    }
}

void MainArraySettingsWidgetMany::on_cbxLoadBeamPosition_activated(int index)
{
    const QString position = ui->cbxLoadBeamPosition->itemData(index).toString();
    const QList<Array> arrays = m_mainArrays;
    for (const Array& array : arrays)
    {
        if (!Qualifies(*array))
            continue;
        if (RiggingHardware* frame = array->GetFlyingFrame())
            frame->SetLoadBeamPosition(position);
        // The position is stored per frame, so in a pair the partner's frame has to be written as
        // well. Either side may have no frame and is then left out.
        const Array partner = array->GetNext();
        if (array->IsPair() && partner)
        {
            if (RiggingHardware* frame = partner->GetFlyingFrame())
                frame->SetLoadBeamPosition(position);
        }
    }
}

// --- Beamcraft ------------------------------------------------------------------

bool MainArraySettingsWidgetMany::IsEnableQhAllowed()
{
    // Without this test an empty selection would pass the loop and allow Beamcraft. After it, a
    // single array that refuses is enough to forbid it for all.
    if (m_mainArrays.isEmpty())
        return false;
    for (const Array& array : qAsConst(m_mainArrays))
    {
        if (!CheckEnableQhAllowed(array))
            return false;
    }
    return true;
}

bool MainArraySettingsWidgetMany::IsBeamcraftEnabled() const
{
    // One array with Beamcraft is enough here, whereas the slot box below needs it in every array.
    for (const Array& array : m_mainArrays)
    {
        if (array->IsBeamcraftEnabled())
            return true;
    }
    return false;
}

void MainArraySettingsWidgetMany::UpdateStateBeamcraftEnableButton()
{
    SetTriState(ui->pbBeamcraftEnable,
        CommonState(m_mainArrays, [](const MainArrayController& a) { return a.IsBeamcraftEnabled(); }));
}

void MainArraySettingsWidgetMany::UpdateStateQhSlotSelectionComboBox()
{
    ComboBox* box = ui->cbxBeamcraftSlots;
    // Removed before the early return, so that no mark stays on the box once it is disabled.
    box->RemoveStateFlag(Trevalo::DifferentValues);
    const bool everyArrayOn = !m_mainArrays.isEmpty() && CommonState(m_mainArrays, [](const MainArrayController& a) {
        return a.IsBeamcraftEnabled();
    }) == Qt::Checked;
    // setCurrentIndex would otherwise emit currentIndexChanged, whose handler writes the slot to
    // every array. Merely showing a mixed selection would then give all arrays the first one's
    // slot.
    const bool blocked = box->blockSignals(true);
    if (!everyArrayOn)
    {
        box->setEnabled(false);
        box->blockSignals(blocked);
        return;
    }
    const int slotIndex = m_mainArrays.first()->GetCurrentBeamcraftSlotIndex();
    bool differs = false;
    for (const Array& array : qAsConst(m_mainArrays))
        differs = differs || array->GetCurrentBeamcraftSlotIndex() != slotIndex;
    box->setEnabled(true);
    // Entries carry slot numbers counted from 1 and arrays count from 0, so slot index 2 is looked
    // up as 3. If no entry matches, the box keeps its current one.
    const int row = box->findData(slotIndex + 1);
    if (row >= 0)
        box->setCurrentIndex(row);
    if (differs)
        box->AddStateFlag(Trevalo::DifferentValues);
    box->blockSignals(blocked);
}

void MainArraySettingsWidgetMany::on_cbxBeamcraftSlots_currentIndexChanged(int index)
{
    bool ok = false;
    const int slotIndex = ui->cbxBeamcraftSlots->itemData(index).toInt(&ok) - 1;
    // An index of -1, as from an emptied box, gives no number and stops here. The -1 computed
    // above from a failed conversion is thus not used.
    if (!ok)
        return;
    const QList<Array> arrays = m_mainArrays;
    for (const Array& array : arrays)
        array->SetCurrentBeamcraftSlotIndex(slotIndex);
    // Shows what the arrays now hold, which may still differ between them.
    UpdateStateQhSlotSelectionComboBox();
}

void MainArraySettingsWidgetMany::OnBeamcraftSlotNumberChanged(int)
{
    UpdateStateQhSlotSelectionComboBox();
}

void MainArraySettingsWidgetMany::on_cbxBeamcraftSlots_activated(int index)
{
    bool ok = false;
    const int slotIndex = ui->cbxBeamcraftSlots->itemData(index).toInt(&ok) - 1;
    if (!ok)
        return;
    const QList<Array> arrays = m_mainArrays;
    for (const Array& array : arrays)
    {
        // currentIndexChanged may already have written this slot, so arrays that hold it are left
        // alone. The checks further down still run when the same entry is chosen again.
        if (array->GetCurrentBeamcraftSlotIndex() != slotIndex)
            array->SetCurrentBeamcraftSlotIndex(slotIndex);
    }
    UpdateStateQhSlotSelectionComboBox();

    // Which arrays the chosen slot needs a recalculation for, and why.
    QVector<QStringList> groups(4);
    // The indexes of groups match the order of headings below, so both must change together. The
    // tests are independent and can list one array under several headings.
    for (const Array& array : arrays)
    {
        const Beamcraft::BeamcraftSlotSettings* slot = array->GetBeamcraftSlotSettings(slotIndex);
        if (!slot)
            continue;
        const QString name = QStringLiteral("'%1'").arg(array->GetName());
        if (slot->IsEmpty() && slot->IsUserModified())
            groups[0] << name;
        if (slot->HasTargetProfileMismatch())
            groups[1] << name;
        // Missing data is reported only for a slot that has content. An empty slot appears in the
        // first group, if the user changed it, or in the mismatch group, and otherwise in none.
        if (!slot->IsEmpty() && !slot->ContainsHfTrimData())
            groups[2] << name;
        if (!slot->IsEmpty() && !slot->ContainsHfc5Data())
            groups[3] << name;
    }
    const QStringList headings{tr("For the following arrays the selected slot contains only user settings:\n"),
        tr("For the following arrays the venue was modified since the last calculation of the selected Beamcraft "
           "slot:\n"),
        tr("For the following arrays the selected slot does not contain HF Trim data:\n"),
        tr("For the following arrays the selected slot does not contain %1 data:\n").arg(QStringLiteral("HFC 5.0"))};
    QString message;
    for (int i = 0; i < groups.size(); ++i)
    {
        if (!groups.at(i).isEmpty())
            message += headings.at(i) + groups.at(i).join(QStringLiteral(", ")) + QStringLiteral("\n\n");
    }
    if (message.isEmpty())
        return;
    message += tr("Recalculation is recommended.");
    m_service->ShowMessageBox(App::MessageBoxWarning, tr("Beamcraft"), message, App::ButtonOk, App::ButtonOk);
}

void MainArraySettingsWidgetMany::on_pbBeamcraftEnable_StateChanged(Qt::CheckState state)
{
    if (m_mainArrays.isEmpty())
        return;
    const QList<Array> arrays = m_mainArrays;
    // Only Checked switches on; PartiallyChecked takes the other branch and is handled as
    // switching off.
    if (state == Qt::Checked)
    {
        // The symmetry check looks at the bound array: each pair in turn.
        bool symmetric = true;
        for (const Array& array : arrays)
        {
            // An array without a partner has no symmetry to compare.
            if (!array->GetNext())
                continue;
            m_mainArray = array;
            // The check stands on the left so that it runs for each pair. With the operands
            // swapped, the first failure would skip the check for the pairs after it.
            symmetric = CheckMainArraySymmetry() && symmetric;
        }
        // Binds the first array again before either way out. value(0) also copes with a list that
        // has become empty in the meantime.
        m_mainArray = m_mainArrays.value(0);
        if (!symmetric)
        {
            // The click has already changed the button, so it is put back; no array has been
            // switched at this point.
            SetTriState(ui->pbBeamcraftEnable, Qt::Unchecked);
            UpdateStateQhSlotSelectionComboBox();
            return;
        }
        // Both refusals return before the wait cursor and the progress display start, so they have
        // nothing to end.
        m_service->SetWaitCursor();
        m_service->UpdateProgressMessage(QStringLiteral("Enabling Beamcraft..."));
        ShowBeamcraftProgress(BeamcraftProgressStarted);
        for (const Array& array : arrays)
        {
            // Arrays that are already on are skipped, because the call asks for their settings to
            // be cleared.
            if (!array->IsBeamcraftEnabled())
                array->SetBeamcraftEnabled(true, /*clearSettings=*/true);
        }
    }
    else
    {
        bool clearSettings = true;
        // A true result leaves Beamcraft on and the button is set back. Otherwise clearSettings
        // carries the answer to each array.
        if (messageBoxDisableQH(QString(), clearSettings))
        {
            SetTriState(ui->pbBeamcraftEnable, Qt::Checked);
            UpdateStateQhSlotSelectionComboBox();
            return;
        }
        m_service->SetWaitCursor();
        m_service->UpdateProgressMessage(QStringLiteral("Deleting Beamcraft data..."));
        ShowBeamcraftProgress(BeamcraftProgressStarted);
        for (const Array& array : arrays)
            array->SetBeamcraftEnabled(false, clearSettings);
    }
    // The stages must follow this order: the model is complete before UpdateBeamcraft refreshes
    // the panel, and only then is the progress reported as done and ended.
    ShowBeamcraftProgress(BeamcraftProgressModelDone);
    UpdateBeamcraft();
    ShowBeamcraftProgress(BeamcraftProgressDone);
    m_service->UpdateProgressMessage(QString());
    EndBeamcraftProgress();
    // Comes last because the slot box is enabled only if Beamcraft is now on in every array.
    UpdateStateQhSlotSelectionComboBox();
}
