// The edits of the main-array panel: each hands the user's value to the
// bound array, which limits it and reports back through its signals; the
// numeric fields show at once what the array made of the value.
#include "SourceGroups/UI/MainArraySettingsWidget.h"
#include "ui_MainArraySettingsWidget.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Common/Controller/ShellServices_Interface.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Devices/Data/FunctionGroup.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "Utility/Data/RoundToStep.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/UI/CouplingDialog.h"
#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetAbsolute.h"
#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetRelative.h"
#include "Utility/UI/InputRefusal.h"
#include "Utility/UI/UiUtilities.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QScopedValueRollback>
#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace
{
// A numeric edit closer than this to the array's value is not written.
constexpr double EchoThreshold = 0.00001;
// Grid in dB of the low and mid coupling fields.
constexpr double ContourCplStep = 0.5;
// Controller switches of a main array.
constexpr int TopCutSwitch = 1;
// The same number as the cut switch of the tops. The cabinet type passed along with it decides
// which one is meant, so the two must not be mixed up.
constexpr int SubSw1Switch = 1;
constexpr int AlternateDispersionSwitch = 2;
// A single coupling position, entered directly. The two contour switches below hold table
// positions instead, which are converted from and to dB.
constexpr int CplSwitch = 3;
constexpr int ContourCplLowSwitch = 4;
constexpr int ContourCplMidSwitch = 5;

const Trevalo::LoudspeakerTypeFlags Tops(Trevalo::LoudspeakerTop);
const Trevalo::LoudspeakerTypeFlags Subs(Trevalo::LoudspeakerSub);
const Trevalo::DescriptorTypeFlags MainArrayTops(Trevalo::DescriptorMainArray | Trevalo::DescriptorTop);
const Trevalo::DescriptorTypeFlags MainArraySubs(Trevalo::DescriptorMainArray | Trevalo::DescriptorSub);

// A partially checked button counts as off.
int SwitchValue(Qt::CheckState state)
{
    return state == Qt::Checked ? 1 : 0;
}

// A refresh of a field never runs its editing slot.
void ShowValue(DoubleSpinBox* field, double value)
{
    // Restores the earlier state instead of plainly unblocking, so a call made while the field is
    // already blocked does not release it too soon.
    const bool blocked = field->blockSignals(true);
    field->SetValue(value);
    field->blockSignals(blocked);
}

// Writes value unless it is within the threshold of the array's current
// one, then shows what the array reports. A typed value that the array
// limits is told, with the value it took; a step of the buttons that meets
// a limit is not.
void ApplyAndEcho(ApplicationExtended_Interface* application, DoubleSpinBox* field, double value,
    const std::function<double()>& current, const std::function<void(double)>& write,
    const std::function<double()>& shown)
{
    // A signal that only repeats the current value ends here, before the array is touched or a
    // message can appear.
    if (std::abs(value - current()) < EchoThreshold)
        return;
    // Has to be asked before the write and the echo, because both can put another value into the
    // field.
    const bool typed = field->IsTakingTypedValue();
    write(value);
    // The array is read again instead of showing the value passed in, since it may have limited
    // it. If an array stops at 10 and the user enters 12, the field shows 10.
    ShowValue(field, shown());
    // At this point the field's text is what the array took, ready to be compared with the value
    // that was asked for. Without an application there is nowhere to show the message.
    if (typed && application)
        InputRefusal::TellIfTakenOtherwise(
            application, field, value, field->GetLineEdit()->text(),
            [field](double taken) { return field->TextOf(taken); }, field->GetUnit() == Units::Angle);
}
} // namespace

void MainArraySettingsWidget::on_dsbPositionX_Activated(double metres)
{
    if (!m_mainArray)
        return;
    // The lambdas hold a plain pointer. ApplyAndEcho runs them before it returns and does not keep
    // them.
    MainArrayController* array = m_mainArray.data();
    ApplyAndEcho(
        m_application, ui->dsbPositionX, metres, [array] { return array->GetOrigin().x(); },
        [array](double x) {
            // The origin is set as a whole, so the point is read afresh and only one coordinate is
            // replaced; the other two keep their present values.
            Point origin = array->GetOrigin();
            origin.setX(x);
            array->SetOrigin(origin);
        },
        [array] { return array->GetOrigin().x(); });
}

void MainArraySettingsWidget::on_dsbPositionY_Activated(double metres)
{
    if (!m_mainArray)
        return;
    MainArrayController* array = m_mainArray.data();
    // A pair shows its distance from the centre line: a negative distance
    // would move both halves onto it, so it is refused.
    if (array->IsPair())
    {
        if (metres < 0.0)
        {
            // Asked before ShowValue replaces the typed value in the field.
            const bool typed = ui->dsbPositionY->IsTakingTypedValue();
            // The stored coordinate can be negative, while a pair shows a distance: an origin at
            // -4 m is shown as 4 m.
            ShowValue(ui->dsbPositionY, std::abs(array->GetOrigin().y()));
            // A step of the buttons below zero is taken back without a message; only a typed value
            // gets an explanation.
            if (typed)
                m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Main array"),
                    tr("The distance of a pair from the centre line cannot be negative. Nothing was changed."),
                    ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
            return;
        }
    }
    // The threshold is checked against the stored, signed coordinate, but the field is filled
    // through PositionY. For a pair these two can differ in sign, so the reading functions are not
    // interchangeable.
    ApplyAndEcho(
        m_application, ui->dsbPositionY, metres, [array] { return array->GetOrigin().y(); },
        [array](double y) {
            Point origin = array->GetOrigin();
            origin.setY(y);
            array->SetOrigin(origin);
        },
        [array] { return SourceGroupsUi::PositionY(*array); });
}

void MainArraySettingsWidget::on_dsbPositionZ_Activated(double metres)
{
    if (!m_mainArray)
        return;
    MainArrayController* array = m_mainArray.data();
    ApplyAndEcho(
        m_application, ui->dsbPositionZ, metres, [array] { return array->GetOrigin().z(); },
        [array](double z) {
            Point origin = array->GetOrigin();
            origin.setZ(z);
            array->SetOrigin(origin);
        },
        [array] { return array->GetOrigin().z(); });
}

void MainArraySettingsWidget::on_dsbHorizontalAiming_Activated(double degrees)
{
    if (!m_mainArray)
        return;
    MainArrayController* array = m_mainArray.data();
    // One function serves as both the comparison value and the echo, because the field shows the
    // array's angle as it is.
    const auto current = [array] { return array->GetHorizontalAngle(); };
    ApplyAndEcho(
        m_application, ui->dsbHorizontalAiming, degrees, current,
        [array](double angle) { array->SetHorizontalAngle(angle); }, current);
}

// One field with two possible targets, chosen by the mounting at the moment of the edit. The
// comparison, the write and the echo must all use the same target, or the field would show one
// quantity and change another.
void MainArraySettingsWidget::on_dsbVerticalAiming_Activated(double degrees)
{
    if (!m_mainArray)
        return;
    MainArrayController* array = m_mainArray.data();
    // Stacked, the field is the splay of the stacking hardware; otherwise
    // the angle of the top rigging element.
    if (array->GetMounting() == Trevalo::MountingStacked)
    {
        const auto current = [array] { return array->GetStackedRiggingHardwareSplay(); };
        ApplyAndEcho(
            m_application, ui->dsbVerticalAiming, degrees, current,
            [array](double splay) { array->SetStackedRiggingHardwareSplay(splay); }, current);
        return;
    }
    const auto current = [array] { return array->GetRiggingHardwareVerticalAngle(); };
    // The value is written as the vertical angle of the array but read back as the angle of the
    // rigging hardware, which is also what UpdateVerticalAimingFields shows.
    ApplyAndEcho(
        m_application, ui->dsbVerticalAiming, degrees, current,
        [array](double angle) { array->SetVerticalAngle(angle); }, current);
}

void MainArraySettingsWidget::on_dsbDelay_Activated(double seconds)
{
    if (!m_mainArray)
        return;
    MainArrayController* array = m_mainArray.data();
    const auto current = [array] { return array->GetDelay(); };
    ApplyAndEcho(
        m_application, ui->dsbDelay, seconds, current, [array](double delay) { array->SetDelay(delay); }, current);
}

// Only moves the displayed value to the 0.5 dB grid; the array is written by the Activated slot.
// ShowValue blocks the signals, otherwise setting the rounded value could run this slot again.
void MainArraySettingsWidget::on_dsbContourCplLow_ValueChanged(double dB)
{
    ShowValue(ui->dsbContourCplLow, RoundToStep(dB, ContourCplStep));
}

void MainArraySettingsWidget::on_dsbContourCplMid_ValueChanged(double dB)
{
    ShowValue(ui->dsbContourCplMid, RoundToStep(dB, ContourCplStep));
}

// Common path of the low and mid contour fields. The dB value goes to the grid, is checked against
// the ends of its table, becomes a table position and is written to the switch. Finally the field
// is filled from the array. The switch number and the low flag must belong together, as the flag
// alone selects the table.
void MainArraySettingsWidget::ApplyContourCpl(DoubleSpinBox* field, int switchNumber, double dB, bool low)
{
    if (!m_mainArray)
        return;
    const double onGrid = RoundToStep(dB, ContourCplStep);
    const auto [lowest, highest] = SourceGroupsUi::CouplingTableEnds(low);
    // Turns a switch position back into dB, using the table that belongs to this field.
    const auto dBOf = [low](int position) {
        return low ? CouplingFilterProvider::ConvertFromLowIndex(position)
                   : CouplingFilterProvider::ConvertFromMidIndex(position);
    };
    // Read before either ShowValue below can replace what was typed.
    const bool typed = field->IsTakingTypedValue();
    // The value goes to its step without a word; one past the coupling
    // table changes nothing, and a typed one is told.
    if (!(onGrid >= lowest && onGrid <= highest))
    {
        // The negated test above also sends a value that is not a number here, since its
        // comparisons are false. The field returns to the setting of the tops, and the switches
        // stay as they are.
        ShowValue(field, dBOf(m_mainArray->GetSwitch(switchNumber, Tops)));
        if (typed)
            SourceGroupsUi::TellCouplingRefused(
                m_application, field->TextOf(onGrid), field->TextOf(lowest), field->TextOf(highest));
        return;
    }
    const int index =
        low ? CouplingFilterProvider::ConvertToLowIndex(onGrid) : CouplingFilterProvider::ConvertToMidIndex(onGrid);
    // Tops and subs of an array always share their contour coupling.
    if (m_mainArray->GetSwitch(switchNumber, Tops) != index || m_mainArray->GetSwitch(switchNumber, Subs) != index)
    {
        // Both are written as soon as one differs. With the tops at position 3, the subs at 5 and
        // a new position of 3, the subs move to 3 and the two agree again.
        m_mainArray->SetSwitch(switchNumber, index, Tops);
        m_mainArray->SetSwitch(switchNumber, index, Subs);
    }
    // Shown from the position that the array now reports, so the field displays the table's dB
    // value even if the switch was not accepted.
    ShowValue(field, dBOf(m_mainArray->GetSwitch(switchNumber, Tops)));
}

void MainArraySettingsWidget::on_dsbContourCplLow_Activated(double dB)
{
    ApplyContourCpl(ui->dsbContourCplLow, ContourCplLowSwitch, dB, /*low=*/true);
}

void MainArraySettingsWidget::on_dsbContourCplMid_Activated(double dB)
{
    ApplyContourCpl(ui->dsbContourCplMid, ContourCplMidSwitch, dB, /*low=*/false);
}

// Changes the series after asking the user. Choosing the present series does nothing. A null
// series is passed on without a question, and the beamcraft slot settings are then cleared because
// the flag keeps its initial value.
void MainArraySettingsWidget::on_cbxLoudspeakerSeries_activated(int index)
{
    if (!m_mainArray)
        return;
    QObject* series = index < 0 ? nullptr : ui->cbxLoudspeakerSeries->itemData(index).value<QObject*>();
    if (series && series == m_mainArray->GetLoudspeakerSeries())
        return;
    bool clearSettings = true;
    // A result of true means that the change is called off. The question also receives the flag
    // that decides below whether the beamcraft settings are cleared.
    if (series && messageBoxSeriesChangeQH({m_mainArray}, m_mainArray->GetName(), clearSettings))
    {
        // The box already shows the series that was picked, so the selection has to be set again
        // after the change is called off.
        SelectSeries();
        return;
    }
    // A reference of its own keeps the array alive during the change. It also makes the clearing
    // below act on the same array, even if the panel is bound to another one in the meantime.
    const QSharedPointer<MainArrayController> array = m_mainArray;
    {
        // Marks, for code that runs during the call, that this change has already been decided.
        // The rollback restores the previous value on each way out of the scope.
        const QScopedValueRollback<bool> decided(m_seriesChangeDecided, true);
        array->SetLoudspeakerSeries(series);
    }
    // Comes after the change of series and after the flag has been restored.
    if (clearSettings)
        array->ClearAllBeamcraftSlotSettings();
}

void MainArraySettingsWidget::on_cbxMounting_activated(int index)
{
    Q_UNUSED(index)
    if (!m_mainArray)
        return;
    const QVariant data = ui->cbxMounting->currentData();
    // Remains if the entry carries no usable data, for example when nothing is selected.
    Trevalo::Mounting mounting = Trevalo::MountingFlown;
    // UpdateMounting stores the enum itself; the second branch accepts data that is held as a
    // number.
    if (data.userType() == qMetaTypeId<Trevalo::Mounting>())
        mounting = data.value<Trevalo::Mounting>();
    else if (data.canConvert<int>())
        mounting = static_cast<Trevalo::Mounting>(data.toInt());
    if (mounting != m_mainArray->GetMounting())
        m_mainArray->SetMounting(mounting);
}

// Reads the unrounded splay from the item data, not from the text. A negative index stands for a
// splay of zero. The threshold avoids a write when the present splay is picked again.
void MainArraySettingsWidget::on_cbxVerticalAiming_activated(int index)
{
    if (!m_mainArray)
        return;
    const double splay = index < 0 ? 0.0 : ui->cbxVerticalAiming->itemData(index).toDouble();
    if (std::abs(splay - m_mainArray->GetStackedRiggingHardwareSplay()) >= EchoThreshold)
        m_mainArray->SetStackedRiggingHardwareSplay(splay);
}

// The counterpart of the vertical aiming box for a cart. Both boxes set the same splay of the
// array, and the mounting decides which one UpdateStackedRiggingHardwareSplays fills.
void MainArraySettingsWidget::on_cbxSplayToCart_activated(int index)
{
    if (!m_mainArray)
        return;
    const double splay = index < 0 ? 0.0 : ui->cbxSplayToCart->itemData(index).toDouble();
    if (std::abs(splay - m_mainArray->GetStackedRiggingHardwareSplay()) >= EchoThreshold)
        m_mainArray->SetStackedRiggingHardwareSplay(splay);
}

void MainArraySettingsWidget::on_cbxFunctionGroup_activated(int index)
{
    if (!m_mainArray)
        return;
    // The entry was stored as a QObject pointer, and the variant casts it to the group type. The
    // first entry gives null, which takes the array out of its group.
    FunctionGroup* group = ui->cbxFunctionGroup->itemData(index).value<FunctionGroup*>();
    if (group != m_mainArray->GetFunctionGroup())
        m_mainArray->SetFunctionGroup(group);
}

void MainArraySettingsWidget::on_cbxAmplifierType_activated(int index) const
{
    Q_UNUSED(index)
    if (!m_mainArray)
        return;
    // The entries carry no data, so the model is derived from the text shown.
    const Trevalo::DeviceModel model = Trevalo::DeviceModelFromString(ui->cbxAmplifierType->currentText());
    if (model != m_mainArray->GetAmplifierType())
        m_mainArray->SetAmplifierType(model);
}

// Runs on each index change, including those made by code, and writes without comparing.
// UpdateDriverPosition therefore has to block the box while it refreshes.
void MainArraySettingsWidget::on_cbxDriverPosTopsLeft_currentIndexChanged(int index)
{
    if (m_mainArray)
        m_mainArray->SetMirror(index == 1);
}

void MainArraySettingsWidget::on_cbxDriverPosTopsRight_currentIndexChanged(int index)
{
    if (!m_mainArray)
        return;
    // The right box belongs to the partner of the pair; without a partner the choice is ignored.
    if (const QSharedPointer<MainArrayController> partner = m_mainArray->GetNext())
        partner->SetMirror(index == 1);
}

// Selects the array's model in the list, or has the array take the first listed model if its own
// is not offered. An empty list changes nothing in the array.
void MainArraySettingsWidget::UpdateAmplifierType()
{
    if (!m_mainArray)
        return;
    ComboBox* box = ui->cbxAmplifierType;
    // The whole text must match, including upper and lower case, so the list has to use the same
    // spelling as the array's model string.
    const int index = box->findText(m_mainArray->GetAmplifierTypeString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
    {
        const bool blocked = box->blockSignals(true);
        box->setCurrentIndex(index);
        box->blockSignals(blocked);
    }
    else if (box->count() > 0)
    {
        // A model that is not offered for the array becomes the first one
        // offered; the array's signal brings the selection back here.
        m_mainArray->SetAmplifierType(Trevalo::DeviceModelFromString(box->itemText(0)));
    }
    ui->lblAmplifierType->setText(box->currentText());
}

// Puts the array's count back into the field first, then reads the typed text, offers the number
// to the array and shows what it took.
void MainArraySettingsWidget::on_edNumberOfCabinets_editingFinished()
{
    if (!m_mainArray)
        return;
    // Saved first, because showCount overwrites the field before the text is interpreted.
    const QString typed = ui->edNumberOfCabinets->text();
    // The field shows the array's count before any message, so that the
    // focus the message takes finds nothing left to edit.
    const auto showCount = [this] {
        const bool blocked = ui->edNumberOfCabinets->blockSignals(true);
        ui->edNumberOfCabinets->setText(QString::number(m_mainArray->GetLoudspeakerCount()));
        ui->edNumberOfCabinets->blockSignals(blocked);
    };
    showCount();
    // A negative result means that there is no count to set; the field then already shows the
    // unchanged number.
    const int count = SourceGroupsUi::ReadTypedCount(m_application, typed, SourceGroupsUi::CountKind::Cabinets);
    if (count >= 0 && m_mainArray->GetLoudspeakerSeries())
    {
        m_mainArray->SetLoudspeakerCount(count);
        // The array limits the count to its series' maximum.
        showCount();
        // If 30 is typed and the array stops at 24, the field already shows 24 and both numbers go
        // into the call, which needs them to tell the difference.
        SourceGroupsUi::TellCountTaken(
            m_application, count, m_mainArray->GetLoudspeakerCount(), SourceGroupsUi::CountKind::Cabinets);
    }
    // Runs after an unusable entry as well. It returns at once unless the array is a plain stack
    // or on a cart.
    UpdateStackedRiggingHardwareSplays();
}

void MainArraySettingsWidget::on_pbPaired_StateChanged(Qt::CheckState state)
{
    if (m_mainArray)
        m_mainArray->SetPair(state == Qt::Checked);
}

void MainArraySettingsWidget::on_pbTopsCut_StateChanged(Qt::CheckState state)
{
    if (m_mainArray)
        m_mainArray->SetSwitch(TopCutSwitch, SwitchValue(state), Tops);
}

void MainArraySettingsWidget::on_pbSubsSW1_StateChanged(Qt::CheckState state)
{
    if (m_mainArray)
        m_mainArray->SetSwitch(SubSw1Switch, SwitchValue(state), Subs);
}

void MainArraySettingsWidget::on_pbSubsAlternateDispersion_StateChanged(Qt::CheckState state)
{
    if (m_mainArray)
        m_mainArray->SetSwitch(AlternateDispersionSwitch, SwitchValue(state), Subs);
}

// Reads a typed coupling position and writes it to the tops. The plain position is not given to
// the subs, unlike the contour values.
void MainArraySettingsWidget::on_edCpl_editingFinished()
{
    if (!m_mainArray)
        return;
    const QString text = ui->edCpl->text();
    // Only a position the tops offer, written as the field writes it (the
    // tops describe it otherwise: "0 dB").
    const QList<QSharedPointer<Loudspeaker>> tops = m_mainArray->GetTopLoudspeakers(true, false);
    // The first top stands for all of them. Without tops the list of permitted positions is empty.
    // No value in the result means that nothing is to be written.
    const std::optional<int> value = SourceGroupsUi::ReadTypedCpl(
        m_application, text, tops.isEmpty() ? QList<int>() : tops.first()->GetSwitchPositions(CplSwitch));
    if (value)
        m_mainArray->SetSwitch(CplSwitch, *value, Tops);
    // Runs in each case, so that a text that was not accepted gives way to the array's position.
    UpdateFilters();
}

// Steps from the position that the array holds, not from the text in the field: at position 3 it
// asks for 2. The refresh afterwards shows whether the step was taken.
void MainArraySettingsWidget::on_pbCplDec_clicked()
{
    if (!m_mainArray)
        return;
    // The cabinets refuse a step beyond their values.
    m_mainArray->SetSwitch(CplSwitch, m_mainArray->GetSwitch(CplSwitch, Tops) - 1, Tops);
    UpdateFilters();
}

void MainArraySettingsWidget::on_pbCplInc_clicked()
{
    if (!m_mainArray)
        return;
    m_mainArray->SetSwitch(CplSwitch, m_mainArray->GetSwitch(CplSwitch, Tops) + 1, Tops);
    UpdateFilters();
}

void MainArraySettingsWidget::on_pbTopsLevelInc_clicked()
{
    // The flags limit the step to the tops of a main array, and the step size is asked at the
    // moment of the click. The level buttons of the subs work the same way with their own flags.
    if (m_mainArray)
        m_mainArray->SetRelativeLevel(MainArrayTops, /*up=*/true, UiUtilities::IsCoarseStep());
}

void MainArraySettingsWidget::on_pbTopsLevelDec_clicked()
{
    if (m_mainArray)
        m_mainArray->SetRelativeLevel(MainArrayTops, /*up=*/false, UiUtilities::IsCoarseStep());
}

void MainArraySettingsWidget::on_pbSubsLevelInc_clicked()
{
    if (m_mainArray)
        m_mainArray->SetRelativeLevel(MainArraySubs, /*up=*/true, UiUtilities::IsCoarseStep());
}

void MainArraySettingsWidget::on_pbSubsLevelDec_clicked()
{
    if (m_mainArray)
        m_mainArray->SetRelativeLevel(MainArraySubs, /*up=*/false, UiUtilities::IsCoarseStep());
}

// Keeps exactly one of the two editors visible, according to the button's state after the click.
// It touches no array data, so no array needs to be bound.
void MainArraySettingsWidget::on_pbAbsRel_clicked()
{
    const bool relative = ui->pbAbsRel->isChecked();
    m_absoluteEditor->setVisible(!relative);
    m_relativeEditor->setVisible(relative);
}

// Lets the user choose both contour values in a dialog. It starts from the numbers in the fields
// and hands the result back to the fields, so it takes the same route to the array as typed
// values.
void MainArraySettingsWidget::on_pbContourCplShowDialog_clicked()
{
    bool lowValid = false;
    bool midValid = false;
    const double low = ui->dsbContourCplLow->GetValue(lowValid);
    const double mid = ui->dsbContourCplMid->GetValue(midValid);
    // One unreadable field is enough to keep the dialog closed, since it needs both values to
    // start.
    if (!lowValid || !midValid)
        return;
    const QString name = Trevalo::AppDisplayName(m_application, false);
    kvDialogs::CouplingDialog::Result result;
    {
        kvDialogs::CouplingDialog dialog(low, mid, name, ToolkitSettings::Current().IsDayMode(), nullptr);
        // Run by the application, so that a test answers through the dialog's
        // slots without a modal loop.
        (void)m_application->RunDialog(&dialog); // the button is in the result
        // Copied out before the scope ends and the dialog is destroyed. The fields, and any
        // message that their slots show, are therefore handled after the dialog is gone.
        result = dialog.GetResult();
    }
    if (result.button != QDialogButtonBox::Ok)
        return;
    // Unblocked: the fields' own slots round the values and write them.
    ui->dsbContourCplLow->SetValue(result.cplLow);
    ui->dsbContourCplMid->SetValue(result.cplMid);
}
