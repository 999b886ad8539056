// What the user's edits in the SUB-array panel do to the array.
#include "SourceGroups/UI/SubArraySettingsWidget.h"
#include "ui_SubArraySettingsWidget.h"

#include "Devices/Data/FunctionGroup.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Data/SourceGroupLayout.h"
#include "SourceGroups/UI/SubArrayLoudspeakerSettingsWidgetAbsolute.h"
#include "SourceGroups/UI/SubArrayLoudspeakerSettingsWidgetRelative.h"

#include <QGuiApplication>

#include <cmath>

namespace
{
// Decimals for Format and for TellIfRefused. A field's two calls must be given the same number,
// because the shown text is judged with those decimals.
constexpr int LengthDecimals = 2;
constexpr int WholeDegrees = 0;
constexpr int DefaultDecimals = -1;
// Seconds: 0.1 ms, and 1 ms with Ctrl held.
constexpr double FineDelayStep = 0.0001;
constexpr double CoarseDelayStep = 0.001;
} // namespace

double SubArraySettingsWidget::DelayStep()
{
    // The modifier is read at the moment of the call, so the step is chosen per click. A delay of
    // 0.0100 s goes to 0.0101 s, or to 0.0110 s with Ctrl held.
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier) ? CoarseDelayStep : FineDelayStep;
}

void SubArraySettingsWidget::on_cbxLoudspeakerSeries_currentIndexChanged(int index)
{
    if (index < 0 || !m_subArray)
        return;
    // The box mixes two kinds of entries, single cabinet types and whole series, so the kind is
    // tested on the object stored with the item.
    QObject* object = m_ui->cbxLoudspeakerSeries->itemData(index).value<QObject*>();
    if (IsDescriptor(object))
    {
        m_subArray->SetLoudspeakerDescriptor(object);
    }
    else if (IsSeries(object))
    {
        // The descriptor is cleared before the series is set, so that an earlier choice of a
        // single type does not stay beside the new series.
        m_subArray->SetLoudspeakerDescriptor(nullptr);
        m_subArray->SetLoudspeakerSeries(object);
    }
    // Runs after the type is set, so that the defaults are taken for the new cabinets, and the
    // order is updated last.
    m_subArray->SetDefaultCabinetsPerPosition();
    m_subArray->LoudspeakerOrderUpdate();
}

void SubArraySettingsWidget::on_ledNoOfPositions_editingFinished()
{
    if (!m_subArray)
        return;
    // Must be read before UpdateNoOfPositions, which overwrites the field with the array's count.
    const QString typed = m_ui->ledNoOfPositions->text();
    // The field shows the array's count before any message (see
    // ReadTypedCount).
    UpdateNoOfPositions();
    if (!m_subArray->GetLoudspeakerSeries())
        return;
    const int count = SourceGroupsUi::ReadTypedCount(m_app, typed, SourceGroupsUi::CountKind::Positions);
    // A negative count means the text gave no usable number. An unchanged count ends here too, so
    // the cabinets are not rebuilt for nothing.
    if (count < 0 || count == m_subArray->GetNumberOfPositions())
        return;
    m_app->SetWaitCursor();
    m_subArray->SetLoudspeakerCount(count);
    m_app->UnsetWaitCursor();
    UpdateNoOfPositions();
    // The array may settle on another count than the one asked for, so its own count is read back
    // and both numbers are passed on.
    SourceGroupsUi::TellCountTaken(
        m_app, count, m_subArray->GetNumberOfPositions(), SourceGroupsUi::CountKind::Positions);
}

void SubArraySettingsWidget::on_pbSymmetricOnOff_StateChanged(Qt::CheckState state)
{
    if (m_subArray)
        m_subArray->SetSymmetric(state == Qt::Checked);
}

void SubArraySettingsWidget::on_cbxAmplifierType_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    if (m_subArray)
        m_subArray->SetAmplifierType(Trevalo::DeviceModelFromString(m_ui->cbxAmplifierType->currentText()));
}

void SubArraySettingsWidget::on_cbxFunctionGroup_currentIndexChanged(int index)
{
    if (!m_subArray)
        return;
    // No selection (-1) is passed on as a null group, whereas the series box ignores it.
    FunctionGroup* group = index >= 0 ? m_ui->cbxFunctionGroup->itemData(index).value<FunctionGroup*>() : nullptr;
    m_subArray->SetFunctionGroup(group);
}

// Shared by the two fields of the equally spaced layout. It changes the pending value alone; the
// array stays as it is until on_pbApplyCabinetLayout_clicked.
void SubArraySettingsWidget::EditEqualSpacingValue(
    QLineEdit* field, double* pending, const std::function<double(double)>& limit)
{
    bool ok = false;
    const QString typed = field->text();
    // The pending value is held as the array will take it, so that the
    // field never shows a layout that "Apply layout" would not make.
    const double parsed = Parse(typed, Units::Length, &ok);
    const double value = ok ? limit(parsed) : parsed;
    // Unreadable text leaves the pending value untouched, and an unchanged value does not touch
    // the pending store or the button.
    if (ok && value != *pending)
    {
        *pending = value;
        TakePendingLayout();
    }
    // Written back in both cases: a good entry is reformatted or shown as limited, a bad one is
    // replaced by the kept value. The typed text was saved above for the message that follows.
    ShowText(field, Format(*pending, Units::Length, LengthDecimals));
    TellIfRefused(field, typed, Units::Length, ok, field->text(), LengthDecimals, InputRefusal::Limit::VenueBounds);
}

void SubArraySettingsWidget::on_ledEqualSpacingDistance_editingFinished()
{
    EditEqualSpacingValue(m_ui->ledEqualSpacingDistance, &m_equallySpacingParameters.equalSpacingDistance,
        [](double metres) { return SourceGroupLayout::ClampSpacingDistance(metres); });
}

void SubArraySettingsWidget::on_ledDistanceX_editingFinished()
{
    EditEqualSpacingValue(m_ui->ledDistanceX, &m_equallySpacingParameters.x, [this](double metres) {
        // Clipping needs a whole point, so the typed X is tested at the array's present height
        // with Y at 0, and just the X of the result is kept. Without an application the length
        // passes unlimited.
        const double z = m_subArray ? m_subArray->GetOrigin().z() : 0.0;
        return m_app ? m_app->ClipPointToBounds(Point(metres, 0.0, z), 0.0).x() : metres;
    });
}

namespace
{
bool SameLayout(const SubArray::EquallySpacingParameters& a, const SubArray::EquallySpacingParameters& b)
{
    // Compares exactly, without a tolerance: 6.001 m against 6.000 m counts as a pending layout
    // although both show as 6.00.
    return a.equalSpacingDistance == b.equalSpacingDistance && a.x == b.x;
}
} // namespace

QString SubArraySettingsWidget::LayoutKey() const
{
    // A list of one, so that a single array and a group get their keys from the same function.
    // TakePendingLayout and the apply slot must use this same key to find the entry again.
    return PendingLayouts<SubArray::EquallySpacingParameters>::KeyOf(QList<QSharedPointer<SubArray>>{m_subArray});
}

void SubArraySettingsWidget::TakePendingLayout()
{
    if (!m_subArray)
        return;
    // Take compares the edited layout with the array's own, and its result decides whether the
    // button carries the asterisk.
    UpdateApplyLayoutButtonAsteriskAndToolTip(m_pendingLayouts.Take(
        LayoutKey(), m_equallySpacingParameters, m_subArray->GetEquallySpacingParameters(), &SameLayout));
}

void SubArraySettingsWidget::on_pbApplyCabinetLayout_clicked()
{
    if (!m_subArray)
        return;
    // The array takes the layout first; then the held entry is dropped and the asterisk cleared,
    // and UpdateLayout refreshes the fields last.
    m_subArray->SetEquallySpacingParameters(m_equallySpacingParameters);
    m_pendingLayouts.Drop(LayoutKey());
    UpdateApplyLayoutButtonAsteriskAndToolTip(false);
    m_app->SetChanged(true);
    UpdateLayout();
}

void SubArraySettingsWidget::on_ledDistanceZ_editingFinished()
{
    bool ok = false;
    const QString typed = m_ui->ledDistanceZ->text();
    const double z = Parse(typed, Units::Length, &ok);
    if (!m_subArray)
        return;
    // Unlike X, the height goes to the array at once and does not wait for "Apply layout".
    if (ok)
        m_subArray->SetOriginZ(z);
    // Shows what the array holds now, not what was typed, so a limited height or an unreadable
    // entry becomes visible before the message.
    ShowText(m_ui->ledDistanceZ, Format(m_subArray->GetOrigin().z(), Units::Length, LengthDecimals));
    TellIfRefused(m_ui->ledDistanceZ, typed, Units::Length, ok, m_ui->ledDistanceZ->text(), LengthDecimals,
        InputRefusal::Limit::VenueBounds);
}

void SubArraySettingsWidget::on_ledVerticalAiming_editingFinished()
{
    bool ok = false;
    const QString typed = m_ui->ledVerticalAiming->text();
    const double angle = Parse(typed, Units::Angle, &ok);
    if (!m_subArray)
        return;
    if (ok)
        m_subArray->SetVerticalAngle(angle);
    ShowText(m_ui->ledVerticalAiming, Format(m_subArray->GetVerticalAngle(), Units::Angle, DefaultDecimals));
    TellIfRefused(m_ui->ledVerticalAiming, typed, Units::Angle, ok, m_ui->ledVerticalAiming->text(), DefaultDecimals);
}

void SubArraySettingsWidget::on_ledDelayRelative_editingFinished()
{
    if (!m_subArray)
        return;
    bool ok = false;
    const QString typed = m_ui->ledDelayRelative->text();
    const double delay = Parse(typed, Units::Time, &ok);
    if (ok)
        m_subArray->SetRelativeDelay(delay);
    ShowText(m_ui->ledDelayRelative, Format(m_subArray->GetRelativeDelay(), Units::Time, DefaultDecimals));
    TellIfRefused(m_ui->ledDelayRelative, typed, Units::Time, ok, m_ui->ledDelayRelative->text(), DefaultDecimals);
}

void SubArraySettingsWidget::on_pbDelayRelativeInc_clicked()
{
    if (m_subArray)
        m_subArray->SetRelativeDelay(m_subArray->GetRelativeDelay() + DelayStep());
}

void SubArraySettingsWidget::on_pbDelayRelativeDec_clicked()
{
    if (m_subArray)
        m_subArray->SetRelativeDelay(m_subArray->GetRelativeDelay() - DelayStep());
}

void SubArraySettingsWidget::on_ledDispersionAngle_editingFinished()
{
    if (!m_subArray)
        return;
    bool ok = false;
    const QString typed = m_ui->ledDispersionAngle->text();
    double angle = Parse(typed, Units::Angle, &ok);
    // Unreadable text falls back to the array's angle, so the field does not keep text that
    // on_pbApplyDelays_clicked cannot parse.
    if (!ok)
        angle = m_subArray->GetNominalDispersionAngle();
    // The new angle lives in this text alone until "Apply delay" reads it again. As it is shown in
    // whole degrees, typing 45.4 leads to 45 being applied.
    ShowText(m_ui->ledDispersionAngle, Format(angle, Units::Angle, WholeDegrees));
    TellIfRefused(m_ui->ledDispersionAngle, typed, Units::Angle, ok);
    if (ok)
    {
        m_ui->pbApplyDelays->setText(tr("Apply delay *"));
        m_ui->pbApplyDelays->setToolTip(tr("Click this button to apply delays accordingly to the respective cabinets"));
    }
}

void SubArraySettingsWidget::on_pbApplyDelays_clicked()
{
    if (!m_subArray)
        return;
    bool ok = false;
    const double angle = Parse(m_ui->ledDispersionAngle->text(), Units::Angle, &ok);
    // The sign is dropped, so -90 is stored as 90.
    if (ok)
        m_subArray->SetNominalDispersionAngle(std::abs(angle));
    ShowText(m_ui->ledDispersionAngle, Format(m_subArray->GetNominalDispersionAngle(), Units::Angle, WholeDegrees));
    // Must follow the setting of the angle, so that the delays are calculated for the angle just
    // entered. Delays changed by hand are replaced here.
    m_subArray->CalculateDelays();
    m_ui->pbApplyDelays->setText(tr("Apply delay"));
    m_ui->pbApplyDelays->setToolTip(tr("Applies the delay values accordingly to the SUB array cabinets. Note: manual "
                                       "changes of delays will be overwritten."));
}

void SubArraySettingsWidget::on_pbSW1_toggled(bool checked)
{
    if (m_subArray)
        m_subArray->SetSwitch(1, checked ? 1 : 0);
}

void SubArraySettingsWidget::on_pbAlternateDispersion_toggled(bool checked)
{
    // Switch 2 holds the alternate dispersion, while on_pbSW1_toggled writes switch 1. The numbers
    // must stay distinct.
    if (m_subArray)
        m_subArray->SetSwitch(2, checked ? 1 : 0);
}

void SubArraySettingsWidget::on_cbxHipHop_currentIndexChanged(int index)
{
    if (!m_subArray)
        return;
    // The mode follows the position in the box: 0 and 1 select the two filter modes, and other
    // indexes, also -1 for no selection, give None. Reordering the items would change their
    // meaning.
    Trevalo::MixedSubArrayFilterMode mode = Trevalo::MixedSubArrayFilterModeNone;
    if (index == 0)
        mode = Trevalo::MixedSubArrayFilterMode0;
    else if (index == 1)
        mode = Trevalo::MixedSubArrayFilterMode1;
    m_subArray->SetMixedSubArrayFilterMode(mode);
}

void SubArraySettingsWidget::on_pbResetAll_clicked()
{
    if (m_subArray)
        m_subArray->ResetAll();
}

void SubArraySettingsWidget::on_pbResetLevelAndDelays_clicked()
{
    if (m_subArray)
        m_subArray->ResetLevelAndDelays();
}

void SubArraySettingsWidget::on_pbAbsRel_clicked()
{
    // Only the absolute editor is tested, so the relative one must exist whenever the absolute one
    // does. Their visibility is set to opposite values, so they do not show together.
    if (!m_loudspeakerSettingsWidgetAbsolute)
        return;
    const bool relative = m_ui->pbAbsRel->isChecked();
    m_loudspeakerSettingsWidgetAbsolute->setVisible(!relative);
    m_loudspeakerSettingsWidgetRelative->setVisible(relative);
}
