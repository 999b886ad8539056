// The edits of the point-source-group panel and its layout section.
#include "SourceGroups/UI/PointSourceGroupSettingsWidget.h"
#include "ui_PointSourceGroupSettingsWidget.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Devices/Data/FunctionGroup.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Data/SourceGroupLayout.h"
#include "SourceGroups/UI/PointSourceSettingsWidgetAbsolute.h"
#include "SourceGroups/UI/PointSourceSettingsWidgetRelative.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/InputRefusal.h"

#include <QHash>
#include <QSet>
#include <QSignalBlocker>

#include <cmath>
#include <cstdlib>

namespace
{
constexpr int LengthDecimals = 2;
constexpr int AimingDecimals = -1;
constexpr int RotationDecimals = 0;

QSharedPointer<Loudspeaker> FirstOfType(
    const QList<QSharedPointer<Loudspeaker>>& cabinets, Trevalo::LoudspeakerTypeFlag type)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        if (cabinet->GetLoudspeakerType() == Trevalo::LoudspeakerTypeFlags(type))
            return cabinet;
    }
    return nullptr;
}

void CopySwitches(const QSharedPointer<Loudspeaker>& target, const QSharedPointer<Loudspeaker>& reference,
    std::initializer_list<int> switches)
{
    if (!reference)
        return;
    for (int number : switches)
        target->SetSwitch(number, reference->GetSwitch(number));
}
} // namespace

void PointSourceGroupSettingsWidget::on_ledNoOfCabinets_editingFinished()
{
    const QSharedPointer<PointSourceGroup> reference = Reference();
    if (!reference)
        return;
    const QString typed = m_form->ledNoOfCabinets->text();
    {
        const QSignalBlocker blocker(m_form->ledNoOfCabinets);
        m_form->ledNoOfCabinets->setText(QString::number(reference->GetLoudspeakerCount()));
    }
    const int requested = SourceGroupsUi::ReadTypedCount(m_app, typed, SourceGroupsUi::CountKind::Cabinets);
    const bool isNumber = requested >= 0;
    const int before = reference->GetLoudspeakerCount();
    // Cabinets present before the change keep their switches: those may
    // have been set one by one in the cabinet table.
    QSet<Loudspeaker*> existing;
    for (const QSharedPointer<PointSourceGroup>& group : m_pointSourceGroups)
    {
        for (const QSharedPointer<Loudspeaker>& cabinet : group->GetLoudspeakers())
            existing.insert(cabinet.data());
    }
    {
        const QSignalBlocker blocker(m_form->ledNoOfCabinets);
        if (isNumber)
        {
            for (const QSharedPointer<PointSourceGroup>& group : m_pointSourceGroups)
                group->SetLoudspeakerCount(requested);
        }
        m_form->ledNoOfCabinets->setText(QString::number(reference->GetLoudspeakerCount()));
    }
    if (isNumber)
        SourceGroupsUi::TellCountTaken(
            m_app, requested, reference->GetLoudspeakerCount(), SourceGroupsUi::CountKind::Cabinets);
    if (reference->GetLoudspeakerCount() != before)
    {
        const QList<QSharedPointer<Loudspeaker>> referenceCabinets = reference->GetLoudspeakers();
        const QSharedPointer<Loudspeaker> pointSource = FirstOfType(referenceCabinets, Trevalo::LoudspeakerPointSource);
        const QSharedPointer<Loudspeaker> sub = FirstOfType(referenceCabinets, Trevalo::LoudspeakerSub);
        for (const QSharedPointer<PointSourceGroup>& group : m_pointSourceGroups)
        {
            for (const QSharedPointer<Loudspeaker>& cabinet : group->GetLoudspeakers())
            {
                if (existing.contains(cabinet.data()))
                    continue;
                const Trevalo::LoudspeakerTypeFlags type = cabinet->GetLoudspeakerType();
                if (type == Trevalo::LoudspeakerTypeFlags(Trevalo::LoudspeakerPointSource))
                    CopySwitches(cabinet, pointSource, {1, 3});
                else if (type == Trevalo::LoudspeakerTypeFlags(Trevalo::LoudspeakerSub))
                    CopySwitches(cabinet, sub, {1, 2});
            }
        }
    }
    UpdateDifferentValuesStates();
}

void PointSourceGroupSettingsWidget::on_cbxLoudspeakerSeries_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    QObject* series = m_form->cbxLoudspeakerSeries->itemData(index).value<QObject*>();
    for (const QSharedPointer<PointSourceGroup>& group : m_pointSourceGroups)
        group->SetLoudspeakerSeries(series);
    UpdateDifferentValuesStates();
    m_app->SetChanged(true);
}

void PointSourceGroupSettingsWidget::on_pbSymmetricOnOff_StateChanged(Qt::CheckState state)
{
    if (state == Qt::PartiallyChecked)
        return;
    for (const QSharedPointer<PointSourceGroup>& group : m_pointSourceGroups)
        group->SetSymmetric(state == Qt::Checked);
    Update();
    m_app->SetChanged(true);
}

void PointSourceGroupSettingsWidget::on_ledCpl_editingFinished()
{
    const QSharedPointer<PointSourceGroup> reference = Reference();
    if (!reference || reference->GetLoudspeakerCount() == 0)
        return;
    const QString text = m_form->ledCpl->text();
    // The field shows the positions, the cabinets describe them ("0 dB").
    const std::optional<int> value =
        SourceGroupsUi::ReadTypedCpl(m_app, text, reference->GetLoudspeakers().first()->GetSwitchPositions(3));
    if (!value)
    {
        UpdateTopsCpl();
        return;
    }
    // Leaving the field with the value it showed changes nothing.
    if (*value == reference->GetSwitch(3, Trevalo::LoudspeakerTop))
        return;
    for (const QSharedPointer<PointSourceGroup>& group : m_pointSourceGroups)
        group->SetSwitch(3, *value, Trevalo::LoudspeakerTop);
    m_app->SetChanged(true);
}

void PointSourceGroupSettingsWidget::StepCpl(int step)
{
    const QSharedPointer<PointSourceGroup> reference = Reference();
    if (!reference)
        return;
    const int value = reference->GetSwitch(3, Trevalo::LoudspeakerPointSource) + step;
    for (const QSharedPointer<PointSourceGroup>& group : m_pointSourceGroups)
        group->SetSwitch(3, value, Trevalo::LoudspeakerPointSource);
    m_app->SetChanged(true);
}

void PointSourceGroupSettingsWidget::on_pbCplDec_clicked()
{
    StepCpl(-1);
}

void PointSourceGroupSettingsWidget::on_pbCplInc_clicked()
{
    StepCpl(+1);
}

void PointSourceGroupSettingsWidget::on_cbxFunctionGroup_currentIndexChanged(int index)
{
    FunctionGroup* functionGroup = m_form->cbxFunctionGroup->itemData(index).value<FunctionGroup*>();
    for (const QSharedPointer<PointSourceGroup>& group : m_pointSourceGroups)
        group->SetFunctionGroup(functionGroup);
    UpdateDifferentValuesStates();
}

void PointSourceGroupSettingsWidget::on_cbxAmplifierType_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    const Trevalo::DeviceModel model = Trevalo::DeviceModelFromString(m_form->cbxAmplifierType->currentText());
    for (const QSharedPointer<PointSourceGroup>& group : m_pointSourceGroups)
        group->SetAmplifierType(model);
    m_app->SetChanged(true);
}

void PointSourceGroupSettingsWidget::on_pbAbsRel_clicked()
{
    const bool relative = m_form->pbAbsRel->isChecked();
    m_pointSourceSettingsWidgetAbsolute->setVisible(!relative);
    m_pointSourceSettingsWidgetRelative->setVisible(relative);
}

void PointSourceGroupSettingsWidget::EditLayoutValue(QLineEdit* field, double* pending, int kind, int decimals,
    bool distance, const std::function<double(double)>& limit)
{
    bool ok = false;
    const QString typed = field->text();
    const double parsed = StringHelpers::ParseMeasuringValue(
        typed, Units::Unit(kind), Units::MeasuringUnits(MeasuringUnits()), &ok, false);
    // The pending value is held as the groups will take it, so that the
    // field never shows a layout that "Apply layout" would not make.
    const double value = ok && limit ? limit(parsed) : parsed;
    const bool beyondTurn = ok && kind == Units::Angle && DoubleSpinBox::IsAngleBeyondFullTurn(typed);
    ok = ok && !beyondTurn;
    if (ok && (std::isnan(value) || std::isnan(*pending) || value != *pending))
    {
        *pending = value;
        TakePendingLayout();
        if (distance)
            UpdateEnabledStates();
    }
    {
        const QSignalBlocker blocker(field);
        field->setText(FormatLayoutValue(*pending, kind, decimals));
    }
    if (beyondTurn)
        DoubleSpinBox::TellAngleRefused(field, typed, m_app);
    else if (!ok)
        DoubleSpinBox::TellUnreadable(field, typed, m_app);
    else if (limit)
        InputRefusal::TellIfTakenOtherwise(m_app, field, typed, field->text(), Units::Unit(kind),
            Units::MeasuringUnits(MeasuringUnits()), decimals, InputRefusal::Limit::VenueBounds);
}

Point PointSourceGroupSettingsWidget::LayoutLineInBounds(double x, double z) const
{
    const Point line(x, 0.0, z);
    return m_app ? m_app->ClipPointToBounds(line, 0.0) : line;
}

void PointSourceGroupSettingsWidget::on_ledEqualSpacingDistance_editingFinished()
{
    EditLayoutValue(m_form->ledEqualSpacingDistance, &m_equallySpacingParameters.equalSpacingDistance, Units::Length,
        LengthDecimals, /*distance=*/true,
        [](double metres) { return SourceGroupLayout::ClampSpacingDistance(metres); });
}

void PointSourceGroupSettingsWidget::on_ledAtX_editingFinished()
{
    EditLayoutValue(m_form->ledAtX, &m_equallySpacingParameters.x, Units::Length, LengthDecimals, /*distance=*/false,
        [this](double x) { return LayoutLineInBounds(x, m_equallySpacingParameters.z).x(); });
}

void PointSourceGroupSettingsWidget::on_ledAtZ_editingFinished()
{
    EditLayoutValue(m_form->ledAtZ, &m_equallySpacingParameters.z, Units::Length, LengthDecimals, /*distance=*/false,
        [this](double z) { return LayoutLineInBounds(m_equallySpacingParameters.x, z).z(); });
}

void PointSourceGroupSettingsWidget::on_ledVerticalAiming_editingFinished()
{
    EditLayoutValue(m_form->ledVerticalAiming, &m_equallySpacingParameters.verticalAimingAngle, Units::Angle,
        AimingDecimals, /*distance=*/false);
}

void PointSourceGroupSettingsWidget::on_cbxRotationAngle_currentIndexChanged(int index)
{
    const double angle = m_form->cbxRotationAngle->itemData(index).toDouble();
    if (angle == m_equallySpacingParameters.rotationAngle)
        return;
    m_equallySpacingParameters.rotationAngle = angle;
    TakePendingLayout();
}

namespace
{
bool SameLayout(
    const PointSourceGroup::EquallySpacingParameters& a, const PointSourceGroup::EquallySpacingParameters& b)
{
    return a.equalSpacingDistance == b.equalSpacingDistance && a.x == b.x && a.z == b.z
        && a.verticalAimingAngle == b.verticalAimingAngle && a.rotationAngle == b.rotationAngle;
}
} // namespace

QString PointSourceGroupSettingsWidget::LayoutKey() const
{
    return PendingLayouts<PointSourceGroup::EquallySpacingParameters>::KeyOf(m_pointSourceGroups);
}

void PointSourceGroupSettingsWidget::TakePendingLayout()
{
    const QSharedPointer<PointSourceGroup> reference = Reference();
    if (!reference)
        return;
    UpdateApplyLayoutButtonAsteriskAndToolTip(m_pendingLayouts.Take(
        LayoutKey(), m_equallySpacingParameters, reference->GetEquallySpacingParameters(), &SameLayout));
}

void PointSourceGroupSettingsWidget::TakeTypedRotation(const QString& typed)
{
    const std::optional<int> index = SourceGroupsUi::TypedQuarterTurn(
        m_app, m_form->cbxRotationAngle, typed, Units::MeasuringUnits(MeasuringUnits()));
    if (index)
        m_form->cbxRotationAngle->setCurrentIndex(*index);
}

void PointSourceGroupSettingsWidget::on_pbApplyLayout_clicked()
{
    for (const QSharedPointer<PointSourceGroup>& group : m_pointSourceGroups)
        group->SetEquallySpacingParameters(m_equallySpacingParameters);
    m_pendingLayouts.Drop(LayoutKey());
    m_form->ledVerticalAiming->RemoveStateFlag(Trevalo::DifferentValues);
    m_form->cbxRotationAngle->RemoveStateFlag(Trevalo::DifferentValues);
    UpdateApplyLayoutButtonAsteriskAndToolTip(false);
    m_app->SetChanged(true);
    UpdateLayout();
}

void PointSourceGroupSettingsWidget::UpdateLayout()
{
    const QSharedPointer<PointSourceGroup> reference = Reference();
    if (!m_hasForm || !reference)
        return;
    // A layout typed for these groups and not applied yet stays shown.
    m_equallySpacingParameters = m_pendingLayouts.Shown(LayoutKey(), reference->GetEquallySpacingParameters());
    const PointSourceGroup::EquallySpacingParameters& p = m_equallySpacingParameters;
    const auto show = [this](QLineEdit* field, double value, int kind, int decimals) {
        const QSignalBlocker blocker(field);
        field->setText(FormatLayoutValue(value, kind, decimals));
    };
    show(m_form->ledEqualSpacingDistance, p.equalSpacingDistance, Units::Length, LengthDecimals);
    show(m_form->ledAtX, p.x, Units::Length, LengthDecimals);
    show(m_form->ledAtZ, p.z, Units::Length, LengthDecimals);
    show(m_form->ledVerticalAiming, p.verticalAimingAngle, Units::Angle, AimingDecimals);
    {
        const QSignalBlocker blocker(m_form->cbxRotationAngle);
        m_form->cbxRotationAngle->setCurrentIndex(
            m_form->cbxRotationAngle->findText(FormatLayoutValue(p.rotationAngle, Units::Angle, RotationDecimals),
                Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    const int count = reference->GetLoudspeakerCount();
    m_form->ledSourceSpacing->setText(count < 2
            ? QStringLiteral("--")
            : FormatLayoutValue(p.equalSpacingDistance / (count - 1), Units::Length, LengthDecimals));
    UpdateApplyLayoutButtonAsteriskAndToolTip(m_pendingLayouts.IsPending(LayoutKey()));
}

void PointSourceGroupSettingsWidget::UpdateApplyLayoutButtonAsteriskAndToolTip(bool pending)
{
    if (!m_hasForm)
        return;
    if (pending)
    {
        m_form->pbApplyLayout->setText(tr("Apply layout *"));
        m_form->pbApplyLayout->setToolTip(tr("Click this button to apply the set layout to the point source group"));
        return;
    }
    m_form->pbApplyLayout->setText(tr("Apply layout"));
    m_form->pbApplyLayout->setToolTip(tr(
        "Applies the set layout values to the point sources of this group. Note: manual changes of the layout will be "
        "overwritten"));
}
