// What each section of the main-array panel shows of the bound array: the
// value fields, the read-only summary, the captions that follow the
// mounting, the entry lists and the filter switches.

#include "SourceGroups/UI/MainArraySettingsWidget.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Data/FunctionGroup.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Mechanics/Data/RiggingHardwareDescriptor_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"
#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetAbsolute.h"
#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetRelative.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/LineEdit.h"
#include "Utility/UI/TriStateButton.h"
#include "kvCore/ShownText.h"
#include "ui_MainArraySettingsWidget.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <cmath>

namespace
{
// GetSwitch's answer for a switch the cabinets do not have.
constexpr int SwitchNotAvailable = -99;
// A splay written back only when it differs by this much (degrees).
constexpr double SplayThreshold = 1e-5;
// Degrees: the tilt step without a cart descriptor, and the coarse step.
constexpr double DefaultAngleStep = 0.1;
constexpr double CoarseAngleStep = 1.0;
// Splay texts are both built and looked up with this many decimals. The combo box entries and the
// findText searches match only while both sides use the same number.
constexpr int SplayDecimals = 2;
constexpr int DefaultPrecision = -1;
constexpr int DelayDecimals = 1;

// Used for the choice of the vertical aiming caption only. The height caption in
// UpdatePositionFields asks the array's IsFlown instead, so a new flown mounting has to be added
// here as well to get its caption.
bool IsFlownMounting(Trevalo::Mounting mounting)
{
    return mounting == Trevalo::MountingFlown || mounting == Trevalo::MountingFlownHorizontal
        || mounting == Trevalo::MountingFlownInstall;
}

// An on/off switch shows on only when it is available and not off.
bool IsSwitchOn(int value)
{
    // Zero and -99 give false, and each other value gives true, so 1 and 2 both count as on.
    return value != 0 && value != SwitchNotAvailable;
}

// Shows a value that came from the array. With signals blocked, the refresh cannot come back
// through the panel's Activated or ValueChanged slots as if the user had edited the field. The
// blocker restores the earlier state when it goes out of scope, so a field that was already
// blocked stays blocked.
void SetSpinValue(DoubleSpinBox* box, double value)
{
    const QSignalBlocker blocker(box);
    box->SetValue(value);
}

void SetText(QLabel* label, const QString& text)
{
    const QSignalBlocker blocker(label);
    label->setText(text);
}

// A combo box emits currentIndexChanged for changes made by the program too. The driver position
// slots listen to that signal and write the mirror setting, so without the blocker a mere refresh
// would edit the array.
void SelectIndex(QComboBox* box, int index)
{
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(index);
}

// The StateChanged slots of these buttons write to the array (pair state and controller switches),
// so a refresh has to set the button silently.
void SetChecked(TriStateButton* button, bool checked)
{
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}
} // namespace

void MainArraySettingsWidget::UpdateLoudspeakers()
{
    if (!m_mainArray)
        return;
    m_loudspeakerTableView->RecreateTable();
    UpdateEnabledStates();
}

// Refreshes the count field, its read-only twin and the tool tip with the limits. The limits
// depend on series and mounting, so the tip is built anew on each call.
void MainArraySettingsWidget::UpdateLoudspeakerCount()
{
    if (!m_mainArray)
        return;
    const QString count = QString::number(m_mainArray->GetLoudspeakerCount());
    {
        const QSignalBlocker blocker(ui->edNumberOfCabinets);
        ui->edNumberOfCabinets->setText(count);
    }
    QString tip = tr("Maximum number of cabinets allowed: ") + QString::number(m_mainArray->GetMaxLoudspeakerCount());
    // Without a series that offers this interface the tip keeps only the overall maximum; the cast
    // also accepts a null pointer.
    if (const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(m_mainArray->GetLoudspeakerSeries()))
    {
        const bool customRigging = false;
        const int tops = series->GetTooltipMaxTopCount(m_mainArray->GetMounting(), customRigging);
        const int subs = series->GetTooltipMaxSubCount(m_mainArray->GetMounting(), customRigging);
        // A limit of zero or less adds no line to the tip.
        if (tops > 0)
            tip += tr("\nMaximum number of TOPs allowed: ") + QString::number(tops);
        if (subs > 0)
            tip += tr("\nMaximum number of SUBs allowed: ") + QString::number(subs);
    }
    ui->edNumberOfCabinets->setToolTip(tip);
    // The label copies the field's text, so this has to come after the field has been set above.
    SetText(ui->lblNoOfCabinets, ui->edNumberOfCabinets->text());
}

// Rebuilds the list of mountings from the series and selects the given one. The selection and the
// label follow the parameter, whereas the splay refresh at the end asks the array for its own
// mounting, so the two must agree when this is called.
void MainArraySettingsWidget::UpdateMounting(Trevalo::Mounting mounting)
{
    if (!m_mainArray)
        return;
    {
        const QSignalBlocker blocker(ui->cbxMounting);
        if (const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(m_mainArray->GetLoudspeakerSeries()))
        {
            // The options belong to the series, so entries of an earlier series must go. Without a
            // series the old entries stay.
            ui->cbxMounting->clear();
            for (Trevalo::Mounting option : series->GetMountingOptions())
                ui->cbxMounting->addItem(SourceGroupsUi::MountingText(option), QVariant::fromValue(option));
        }
        // A mounting that the series does not offer gives index -1 and leaves the box without a
        // selection, while the label below still names the mounting.
        ui->cbxMounting->setCurrentIndex(ui->cbxMounting->findData(QVariant::fromValue(mounting)));
    }
    SetText(ui->lblMountingReadOnly, SourceGroupsUi::MountingText(mounting));
    // The horizontal stack passes this test too, but UpdateStackedRiggingHardwareSplays returns at
    // once for it because it fills no list of splays.
    if (mounting == Trevalo::MountingStacked || mounting == Trevalo::MountingStackedHorizontal
        || mounting == Trevalo::MountingStackedCart)
        UpdateStackedRiggingHardwareSplays();
}

// Works from the parameter alone, so it needs no bound array.
void MainArraySettingsWidget::UpdatePair(bool pair)
{
    SetChecked(ui->pbPaired, pair);
    SetText(ui->lblSingleOrPaired, pair ? QStringLiteral("Pair") : QStringLiteral("Single"));
}

// The spin box gets the number as the array holds it; only the label text goes through the unit
// formatting, which also needs the temperature unit.
void MainArraySettingsWidget::UpdateDelay()
{
    if (!m_mainArray)
        return;
    const double delay = m_mainArray->GetDelay();
    SetSpinValue(ui->dsbDelay, delay);
    const UnitTemperature temperature = ToolkitSettings::Current().GetTemperatureUnit();
    SetText(ui->lblDelayReadOnly,
        StringHelpers::FormatUnitValue(delay, Units::Time, MeasuringUnits(), temperature, DelayDecimals,
            /*withUnit=*/true, /*withSpace=*/true));
}

// Holds the null check for the three helpers it calls. They use m_mainArray without a check of
// their own, so they may run only while an array is bound.
void MainArraySettingsWidget::UpdateGeometry()
{
    if (!m_mainArray)
        return;
    UpdateHorizontalAimingFields();
    UpdateVerticalAimingFields();
    UpdatePositionFields();
}

void MainArraySettingsWidget::UpdateHorizontalAimingFields()
{
    const double angle = m_mainArray->GetHorizontalAngle();
    SetSpinValue(ui->dsbHorizontalAiming, angle);
    SetText(ui->lblHorAimingReadOnly,
        StringHelpers::FormatMeasuringValueWithUnit(angle, Units::Angle, MeasuringUnits(), DefaultPrecision, true));
}

void MainArraySettingsWidget::UpdatePositionFields()
{
    SetText(ui->lblPositionZ, m_mainArray->IsFlown() ? tr("Frame height front (z):") : tr("Stage/riser height (z):"));
    const Point origin = m_mainArray->GetOrigin();
    // For a pair this is the distance from the centre line and not the signed coordinate.
    // on_dsbPositionY_Activated echoes its value through the same function, so a refresh and an
    // edit show the same number.
    const double y = SourceGroupsUi::PositionY(*m_mainArray);
    SetSpinValue(ui->dsbPositionX, origin.x());
    SetSpinValue(ui->dsbPositionY, y);
    SetSpinValue(ui->dsbPositionZ, origin.z());
    const Units::MeasuringUnits units = MeasuringUnits();
    const auto length = [units](double value) {
        return StringHelpers::FormatMeasuringValueWithUnit(value, Units::Length, units, DefaultPrecision, true);
    };
    SetText(ui->lblXReadOnly, length(origin.x()));
    SetText(ui->lblYReadOnly, length(y));
    SetText(ui->lblZReadOnly, length(origin.z()));
}

// Chooses the control and the meaning of the vertical angle by mounting. A plain stack picks its
// splay from a combo box, while the other mountings use the spin box with the angle of the rigging
// hardware. A cart has both: the tilt in the spin box and the splay in a separate combo box.
void MainArraySettingsWidget::UpdateVerticalAimingFields()
{
    const Trevalo::Mounting mounting = m_mainArray->GetMounting();
    // Stays empty for a mounting that none of the branches below names.
    QString caption;
    if (IsFlownMounting(mounting))
        caption = tr("Frame angle:");
    else if (mounting == Trevalo::MountingStacked)
        caption = tr("Splay to frame/SUB:");
    else if (mounting == Trevalo::MountingStackedHorizontal)
        caption = tr("Vertical aiming:");
    else if (mounting == Trevalo::MountingStackedCart)
        caption = tr("Tilt:");
    SetText(ui->lblVerticalAiming, caption);
    // Starts from the layout without a stack or cart, because the previous mounting may have left
    // its own controls visible. The branches below show again what they need.
    ui->cbxVerticalAiming->hide();
    ui->frmSplayToCart->hide();
    ui->frmLoadBeamPositionSettings->show();

    const Units::MeasuringUnits units = MeasuringUnits();
    const auto splayText = [units](double degrees) {
        return StringHelpers::FormatMeasuringValueWithUnit(degrees, Units::Angle, units, SplayDecimals, true);
    };
    const double splay = m_mainArray->GetStackedRiggingHardwareSplay();
    // Starts from the default on each refresh, so the step of a cart does not survive a change to
    // another mounting.
    double fineStep = DefaultAngleStep;
    if (mounting == Trevalo::MountingStackedCart)
    {
        ui->frmSplayToCart->show();
        ui->frmLoadBeamPositionSettings->hide();
        // The search compares formatted texts, so a difference too small to show in the two
        // decimals does not prevent a match. If no entry matches, the box keeps its selection.
        const int entry = ui->cbxSplayToCart->findText(splayText(splay), Qt::MatchExactly);
        if (entry >= 0)
            SelectIndex(ui->cbxSplayToCart, entry);
        // The cart and its descriptor may both be missing; the fine step then keeps its default of
        // 0.1 degrees.
        const RiggingHardware* cart = m_mainArray->GetCart();
        QObject* descriptor = cart ? cart->GetDescriptor() : nullptr;
        if (const auto* rigging = qobject_cast<RiggingHardwareDescriptor_Interface*>(descriptor))
            fineStep = rigging->GetTiltAngleStepWidth();
        SetText(ui->lblSplayToCartReadOnlyValue, splayText(splay));
    }
    // The number behind the read-only label: the splay for a plain stack, the angle of the rigging
    // hardware for the other mountings.
    double shown = 0.0;
    if (mounting == Trevalo::MountingStacked)
    {
        ui->cbxVerticalAiming->show();
        ui->dsbVerticalAiming->hide();
        UpdateVerticalAimingEnabled();
        // The entries come from UpdateStackedRiggingHardwareSplays. This only moves the selection
        // to the current splay and never adds an entry or writes to the array.
        const int entry = ui->cbxVerticalAiming->findText(splayText(splay), Qt::MatchExactly);
        if (entry >= 0)
            SelectIndex(ui->cbxVerticalAiming, entry);
        shown = splay;
    }
    else
    {
        ui->dsbVerticalAiming->show();
        // The step has to be set on each refresh because it can differ between a cart and the
        // other mountings.
        ui->dsbVerticalAiming->SetIncrementSteps(fineStep, CoarseAngleStep);
        shown = m_mainArray->GetRiggingHardwareVerticalAngle();
        SetSpinValue(ui->dsbVerticalAiming, shown);
    }
    SetText(ui->lblVerAimingReadOnlyCaption, caption);
    SetText(ui->lblVerAimingReadOnly,
        StringHelpers::FormatMeasuringValueWithUnit(shown, Units::Angle, units, DefaultPrecision, true));
}

// Decides whether the vertical aiming controls accept input. An array without cabinets or with
// beamcraft enabled locks them, and stacks add conditions of their own. Both controls are set, so
// it does not matter which one is visible.
void MainArraySettingsWidget::UpdateVerticalAimingEnabled()
{
    if (!m_mainArray)
        return;
    const Trevalo::Mounting mounting = m_mainArray->GetMounting();
    const bool stacked = mounting == Trevalo::MountingStacked;
    const bool cart = mounting == Trevalo::MountingStackedCart;
    bool editable = m_mainArray->GetLoudspeakerCount() > 0 && !m_mainArray->IsBeamcraftEnabled();
    // With no splay or a single one on offer there is nothing to choose. One entry gives size 1,
    // below 2, and locks the control.
    if ((stacked || cart) && m_mainArray->GetStackedRiggingHardwareSplays().size() < 2)
        editable = false;
    // Counts the tops alone: a plain stack of, say, six subs and no top has cabinets, yet its
    // splay stays locked.
    if (stacked && m_mainArray->GetTopLoudspeakerCount() == 0)
        editable = false;
    ui->cbxVerticalAiming->setEnabled(editable);
    // The tilt of a cart stays editable.
    ui->dsbVerticalAiming->setEnabled(editable || cart);
}

// Rebuilds the list of splays that the hardware offers and brings the array and the list into
// agreement. This is a refresh that can write: an array whose splay is not in the new list takes
// the first entry, or zero if the list is empty.
void MainArraySettingsWidget::UpdateStackedRiggingHardwareSplays()
{
    if (!m_mainArray)
        return;
    const Trevalo::Mounting mounting = m_mainArray->GetMounting();
    if (mounting != Trevalo::MountingStacked && mounting != Trevalo::MountingStackedCart)
        return;
    // The cart has its own box for the splay, because its vertical aiming field already holds the
    // tilt.
    ComboBox* box = mounting == Trevalo::MountingStackedCart ? ui->cbxSplayToCart : ui->cbxVerticalAiming;
    const double current = m_mainArray->GetStackedRiggingHardwareSplay();
    const QList<double> allowed = m_mainArray->GetStackedRiggingHardwareSplays();
    const Units::MeasuringUnits units = MeasuringUnits();
    {
        // Covers the rebuild only. The scope ends before the write at the end of the method, so
        // the box is no longer blocked when the array reacts to that write.
        const QSignalBlocker blocker(box);
        box->clear();
        int match = -1;
        for (double splay : allowed)
        {
            // The text is rounded to two decimals, but the item data keeps the full number. Code
            // that takes a splay from the list reads the data, so no precision is lost on the way
            // to the array.
            box->addItem(
                StringHelpers::FormatMeasuringValueWithUnit(splay, Units::Angle, units, SplayDecimals, true), splay);
            // An exact comparison: the current splay counts as offered only if it is the very
            // number in the list. If the list held it twice, the later entry would win.
            if (splay == current)
                match = box->count() - 1;
        }
        if (match >= 0)
            box->setCurrentIndex(match);
        else if (allowed.isEmpty())
            m_mainArray->SetStackedRiggingHardwareSplay(0.0);
        else
            box->setCurrentIndex(0);
        UpdateVerticalAimingEnabled();
    }
    // An empty box has index -1 and stands for a splay of zero, the value written above for an
    // empty list.
    const double selected = box->currentIndex() >= 0 ? box->currentData().toDouble() : 0.0;
    // With a current splay of 3 and a list of 0, 2 and 4, nothing matches, entry 0 is selected,
    // and the difference of 3 makes the array take 0. When the list holds the array's splay the
    // difference is 0 and nothing is written, so a plain refresh leaves the array alone.
    if (std::abs(selected - m_mainArray->GetStackedRiggingHardwareSplay()) >= SplayThreshold)
        m_mainArray->SetStackedRiggingHardwareSplay(selected);
}

// Takes a splay typed into the editable box. The typed text is parsed and offered to the array,
// then the array's answer is read back and shown, and only after that is the user told about a
// refusal.
void MainArraySettingsWidget::OnStackedRiggingHardwareSplay_editingFinished()
{
    if (!m_mainArray)
        return;
    ComboBox* box =
        m_mainArray->GetMounting() == Trevalo::MountingStackedCart ? ui->cbxSplayToCart : ui->cbxVerticalAiming;
    bool parsed = false;
    // Kept before the box is rewritten below, because the messages quote what the user typed.
    const QString typed = box->currentText();
    const double splay =
        StringHelpers::ParseMeasuringValue(typed, Units::Angle, MeasuringUnits(), &parsed, /*allowFullCircle=*/false);
    if (parsed)
        m_mainArray->SetStackedRiggingHardwareSplay(splay);
    // Read back whether or not the text could be parsed. After an unreadable text this is the
    // unchanged splay, so the box returns to it.
    const double kept = m_mainArray->GetStackedRiggingHardwareSplay();
    const int entry = box->findData(kept);
    if (entry >= 0)
    {
        SelectIndex(box, entry);
        // SelectIndex has released its own blocker by now, and setting the edit text emits a
        // signal again.
        const QSignalBlocker blocker(box);
        box->setEditText(box->itemText(entry));
    }
    // The rigging hardware offers its splays alone: any other is refused.
    if (!parsed)
        DoubleSpinBox::TellUnreadable(box, typed, m_application);
    else if (std::abs(splay - kept) >= SplayThreshold)
        SourceGroupsUi::TellSplayRefused(m_application, typed, box);
}

// Shows the driver side of the array and, for a pair, that of its partner. The whole choice is
// hidden when the array does not support mirroring, and the second row also when the array is
// single.
void MainArraySettingsWidget::UpdateDriverPosition()
{
    if (!m_mainArray)
        return;
    const bool mirror = m_mainArray->SupportsMirrorMode();
    ui->frmTopsHfDriverOrientationLeft->setVisible(mirror);
    ui->frmRow5->setVisible(mirror && m_mainArray->IsPair());
    // The order of the combo box entries. The slots of both boxes rely on it too: they mirror the
    // array when the index is 1.
    const int hfRight = 1;
    const int hfLeft = 0;
    SelectIndex(ui->cbxDriverPosTopsLeft, m_mainArray->GetMirror() ? hfRight : hfLeft);
    // The partner is null when there is none; the second box then keeps its old selection.
    if (const QSharedPointer<MainArrayController> partner = m_mainArray->GetNext())
        SelectIndex(ui->cbxDriverPosTopsRight, partner->GetMirror() ? hfRight : hfLeft);
}

// Shows the sections for subs and tops only if the array holds such cabinets and the configuration
// is not being edited. Mixed arrays can show both. The call for the function group may also write
// to the array, since it drops the group of an array without cabinets.
void MainArraySettingsWidget::UpdateTopSubSection()
{
    if (!m_mainArray)
        return;
    const bool subs = !m_mainArray->GetSubLoudspeakers(true, false).isEmpty();
    const bool tops = !m_mainArray->GetTopLoudspeakers(true, false).isEmpty();
    ui->frmSubs->setVisible(subs && !m_configurationEditable);
    ui->frmTops->setVisible(tops && !m_configurationEditable);
    UpdateFilters();
    UpdateConfigurationIsEditable();
    UpdateFunctionGroupEnabledState();
}

// Brings the filter switches, their captions and the coupling fields in line with the array. The
// coupling edits call it after each attempt, so a refused or unreadable entry is replaced by the
// value that the array really has.
void MainArraySettingsWidget::UpdateFilters()
{
    if (!m_mainArray)
        return;
    const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(m_mainArray->GetLoudspeakerSeries());
    QObject* subObject = series
        ? series->GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorMainArray | Trevalo::DescriptorSub)
        : nullptr;
    // The captions come from the series' default sub descriptor. Without a series or such a
    // descriptor the pointer is null, the cast gives null, and the captions keep their last texts.
    if (const auto* sub = qobject_cast<LoudspeakerDescriptor_Interface*>(subObject))
    {
        const Trevalo::Mounting mounting = m_mainArray->GetMounting();
        const QString first = sub->GetSwitchDescription(1, mounting);
        ui->pbSubsSW1->setText(first);
        SetText(ui->lblSubsSwitch1, first);
        // The second sub switch appears only where the descriptor has this mode; the button, the
        // label and the LED have to follow together.
        const bool alternate = sub->HasAlternateDispersionMode();
        const QString second = sub->GetSwitchDescription(2, mounting);
        ui->pbSubsAlternateDispersion->setVisible(alternate);
        ui->pbSubsAlternateDispersion->setText(second);
        ui->lblSubsSwitch2->setVisible(alternate);
        SetText(ui->lblSubsSwitch2, second);
        ui->lblSubsSwitch2LED->setVisible(alternate);
    }
    const int subSwitch1 = m_mainArray->GetSwitch(1, Trevalo::LoudspeakerSub);
    const int topSwitch1 = m_mainArray->GetSwitch(1, Trevalo::LoudspeakerTop);
    const int subSwitch2 = m_mainArray->GetSwitch(2, Trevalo::LoudspeakerSub);
    const int on = 1;
    SetChecked(ui->pbSubsSW1, IsSwitchOn(subSwitch1));
    // The LED lights through its enabled state and for the value 1 alone, a stricter test than the
    // one for the button.
    ui->lblSubsSwitch1LED->setEnabled(subSwitch1 == on);
    SetChecked(ui->pbTopsCut, IsSwitchOn(topSwitch1));
    ui->lblTopsSwitch1LED->setEnabled(topSwitch1 == on);
    SetChecked(ui->pbSubsAlternateDispersion, IsSwitchOn(subSwitch2));
    ui->lblSubsSwitch2LED->setEnabled(subSwitch2 == on);

    // An array has either one coupling position or separate low and mid values in dB. Exactly one
    // of the two sets of fields is visible.
    const bool contour = m_mainArray->RequiresContourCpl();
    ui->lblCpl->setVisible(!contour);
    ui->frmCplSpinbox->setVisible(!contour);
    ui->frmContourCpl->setVisible(contour);
    // Switches 4 and 5 hold positions in the coupling tables, not dB, so they are converted for
    // display. Reading the tops is enough because ApplyContourCpl gives tops and subs the same
    // position.
    const double low = CouplingFilterProvider::ConvertFromLowIndex(m_mainArray->GetSwitch(4, Trevalo::LoudspeakerTop));
    const double mid = CouplingFilterProvider::ConvertFromMidIndex(m_mainArray->GetSwitch(5, Trevalo::LoudspeakerTop));
    if (contour)
    {
        SetSpinValue(ui->dsbContourCplLow, low);
        SetSpinValue(ui->dsbContourCplMid, mid);
    }
    {
        // Filled even while it is hidden, so the field is current if the array changes to a plain
        // coupling position. The label below also copies its text.
        const QSignalBlocker blocker(ui->edCpl);
        ui->edCpl->setText(QString::number(m_mainArray->GetSwitch(3, Trevalo::LoudspeakerTop)));
    }
    SetText(ui->lblTopsSwitch3, contour ? tr("Low: %1, Mid: %2").arg(low).arg(mid) : ui->edCpl->text());
}

// Rebuilds the choice of function groups from the project, keeping those whose mode the array
// accepts. It then lets UpdateFunctionGroup select the array's group, which may have dropped out
// of the list.
void MainArraySettingsWidget::RecreateFunctionGroups()
{
    if (!m_mainArray)
        return;
    {
        const QSignalBlocker blocker(ui->cbxFunctionGroup);
        ui->cbxFunctionGroup->clear();
        // The entry for no group. It has to be the first one: UpdateFunctionGroup falls back to
        // index 0, and an array without a group finds its selection through the null pointer
        // stored here.
        ui->cbxFunctionGroup->addItem(QStringLiteral("--"), QVariant::fromValue<QObject*>(nullptr));
        const Project_Interface* project = m_application->GetProject();
        // Without a project or a manager the list of groups is empty and the box offers only the
        // entry for no group.
        const FunctionGroupsManager* manager = project ? project->GetFunctionGroupsManager() : nullptr;
        const QList<FunctionGroup*> groups = manager ? manager->GetFunctionGroups() : QList<FunctionGroup*>();
        const QSet<FunctionGroup::FunctionGroupMode> accepted = m_mainArray->GetValidFunctionGroupModes();
        // If the second of three groups has a mode that is not accepted, the box lists 1 and 3, so
        // the position in the box is not the group's number.
        for (int i = 0; i < groups.size(); ++i)
        {
            FunctionGroup* group = groups.at(i);
            // Groups left out keep their numbers: the number is the group's
            // place in the project's list.
            if (group && accepted.contains(group->GetMode()))
                ui->cbxFunctionGroup->addItem(
                    QStringLiteral("%1: %2").arg(i + 1).arg(ShownText::Line(group->GetName())),
                    QVariant::fromValue<QObject*>(group));
        }
    }
    UpdateFunctionGroup();
}

// Selects the array's group in the box. A group that is not offered is removed from the array, so
// this refresh can write.
void MainArraySettingsWidget::UpdateFunctionGroup()
{
    if (!m_mainArray)
        return;
    QComboBox* box = ui->cbxFunctionGroup;
    int index = box->findData(QVariant::fromValue<QObject*>(m_mainArray->GetFunctionGroup()));
    // The first entry holds a null pointer, so the array ends up without a group. An empty box is
    // left out: as long as the list has not been filled, a missing entry says nothing about the
    // array's group.
    if (index < 0 && box->count() > 0)
    {
        m_mainArray->SetFunctionGroup(qobject_cast<FunctionGroup*>(box->itemData(0).value<QObject*>()));
        index = 0;
    }
    SelectIndex(box, index);
    SetText(ui->lblFunctionGroup, QString::number(box->currentIndex() + 1));
}

// Keeps the rule that an array without cabinets has no function group. The group is cleared only
// if one is set, so repeated refreshes do not write again.
void MainArraySettingsWidget::UpdateFunctionGroupEnabledState()
{
    if (!m_mainArray)
        return;
    const bool cabinets = m_mainArray->GetLoudspeakerCount() > 0;
    if (!cabinets && m_mainArray->GetFunctionGroup())
        m_mainArray->SetFunctionGroup(nullptr);
    ui->cbxFunctionGroup->setEnabled(cabinets);
}

// Fills the list even when no array is bound; UpdateAmplifierType returns by itself in that case.
// Filling an empty combo box selects its first entry, so the array's own model has to be selected
// afterwards.
void MainArraySettingsWidget::RecreateAmplifierTypes(const QStringList& types)
{
    {
        const QSignalBlocker blocker(ui->cbxAmplifierType);
        ui->cbxAmplifierType->clear();
        ui->cbxAmplifierType->addItems(types);
    }
    UpdateAmplifierType();
}

void MainArraySettingsWidget::UpdateRelativeAndAbsoluteSettingsWidgetsWidth()
{
    if (!m_mainArray)
        return;
    m_absoluteEditor->UpdateWidgetsWidth();
    m_relativeEditor->UpdateWidgetsWidth(m_mainArray);
}
