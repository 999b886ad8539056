#include "SourceGroups/UI/PointSourceSettingsWidgetAbsolute.h"
#include "ui_PointSourceSettingsWidgetAbsolute.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/UI/CabinetEditorSupport.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QGuiApplication>
#include <QMap>
#include <QSignalBlocker>

#include <algorithm>

using CabinetEditors::Quantity;

namespace
{
constexpr double FineDelayStep = 0.0001;
constexpr double CoarseDelayStep = 0.001;
constexpr int ItemAngleDecimals = 0;
constexpr int RowHeight = 23;
constexpr int GapHeight = 20;
// The type box and the gap after the link button follow the columns of
// the cabinet table, which shows a link column in the symmetrical mode
// and a splay column where the series has one.
constexpr int SymmetricalTypeWidthWithSplay = 75;
constexpr int SymmetricalTypeWidth = 140;
constexpr int SymmetricalLinkGap = 37;
constexpr int TypeWidthWithSplay = 100;
constexpr int TypeWidth = 165;
constexpr int LinkGap = 9;
const QString VavSwitch = QStringLiteral("VAV");

LoudspeakerDescriptor_Interface* DescriptorOf(QObject* object)
{
    return qobject_cast<LoudspeakerDescriptor_Interface*>(object);
}

Qt::CheckState SwitchState(const QList<QSharedPointer<Loudspeaker>>& cabinets, int number)
{
    const int first = cabinets.first()->GetSwitch(number);
    const bool same = std::all_of(cabinets.cbegin(), cabinets.cend(),
        [number, first](const QSharedPointer<Loudspeaker>& cabinet) { return cabinet->GetSwitch(number) == first; });
    if (!same)
        return Qt::PartiallyChecked;
    return first == 1 ? Qt::Checked : Qt::Unchecked;
}

template <typename Read>
bool AllAgree(const QList<QSharedPointer<Loudspeaker>>& cabinets, Read read)
{
    const auto first = read(*cabinets.first());
    return std::all_of(cabinets.cbegin(), cabinets.cend(),
        [&](const QSharedPointer<Loudspeaker>& cabinet) { return read(*cabinet) == first; });
}
} // namespace

PointSourceSettingsWidgetAbsolute::PointSourceSettingsWidgetAbsolute(
    ApplicationExtended_Interface* app, QWidget* parent)
    : QWidget(parent), m_app(app)
{
    if (!m_app)
        return;
    m_ui = std::make_unique<Ui_PointSourceSettingsWidgetAbsoluteClass>();
    m_ui->setupUi(this);
    m_ui->pbFilter1->setText(QStringLiteral("FL1"));
    m_ui->pbFilter1->SetButtonStyle(TriStateButton::Yellow);
    m_ui->pbFilter2->setText(QStringLiteral("FL2"));
    m_ui->pbFilter2->SetButtonStyle(TriStateButton::Yellow);
    m_ui->pbMute->SetButtonStyle(TriStateButton::Red);
    m_ui->pbMute->setCheckable(true);
    m_ui->pbLink->setCheckable(true);
    for (ComboBox* box : {m_ui->cbxLoudspeakerType, m_ui->cbxSplayAngle, m_ui->cbxRotationAngleAbs})
        box->SetAutoDisable(false);
    // A number typed on the rotation names a quarter turn or is refused,
    // as on the layout's rotation; Qt's search by first characters took
    // "190" as the entry "180 °" without a word.
    m_ui->cbxRotationAngleAbs->SetTypedNumberTaken([this](const QString& typed) {
        const std::optional<int> index = SourceGroupsUi::TypedQuarterTurn(
            m_app, m_ui->cbxRotationAngleAbs, typed, ToolkitSettings::Current().GetMeasuringUnits());
        if (!index)
            return;
        m_ui->cbxRotationAngleAbs->setCurrentIndex(*index);
        on_cbxRotationAngleAbs_activated(*index);
    });
    m_ui->cbxSplayAngle->SetTypedNumberTaken([this](const QString& typed) {
        const std::optional<int> index = SourceGroupsUi::TypedSplayAngle(
            m_app, m_ui->cbxSplayAngle, typed, ToolkitSettings::Current().GetMeasuringUnits());
        if (!index)
            return;
        m_ui->cbxSplayAngle->setCurrentIndex(*index);
        on_cbxSplayAngle_activated(*index);
    });
    m_ui->pbDelayDec->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonDigitalMinus_day.svg")));
    m_ui->pbDelayDec->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonDigitalMinus.svg")));
    m_ui->pbDelayInc->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonDigitalPlus_day.svg")));
    m_ui->pbDelayInc->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonDigitalPlus.svg")));
    m_ui->pbMute->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonMute_day.svg")));
    m_ui->pbMute->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonMute.svg")));
    m_ui->pbLink->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonLink_day.svg")));
    m_ui->pbLink->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonLink.svg")));
    // Each field as wide as its column in the cabinet table below.
    using Column = TrevaloTables::LoudspeakerColumn;
    const CabinetEditors::ColumnExtras extras =
        CabinetEditors::MeasureColumnExtras(m_app, Trevalo::SourceGroupPointSource, this);
    const std::pair<LineEdit*, Column> fields[] = {{m_ui->ledLevel, Column::Level}, {m_ui->ledDelay, Column::DelayMs},
        {m_ui->ledX, Column::PositionX}, {m_ui->ledY, Column::PositionY}, {m_ui->ledZ, Column::PositionZ},
        {m_ui->ledHorAiming, Column::HorizontalAngle}, {m_ui->ledVerAiming, Column::VerticalAngle}};
    for (const auto& [field, column] : fields)
        CabinetEditors::FitFieldToColumn(field, Trevalo::SourceGroupPointSource, column, extras);
    ApplyLayoutSectionPreference();

    Project_Interface* project = m_app->GetProject();
    if (project && project->GetProjectServiceProvider())
    {
        ToolkitSettings::HearUnits(this, &PointSourceSettingsWidgetAbsolute::OnMeasuringUnitsChanged);
    }
    m_valueFields = {{m_ui->ledLevel, Quantity::Level}, {m_ui->ledDelay, Quantity::Delay}, {m_ui->ledX, Quantity::X},
        {m_ui->ledY, Quantity::Y}, {m_ui->ledZ, Quantity::Z}, {m_ui->ledHorAiming, Quantity::HorizontalAngle},
        {m_ui->ledVerAiming, Quantity::VerticalAngle}};
    CabinetEditors::ConnectValueFields(this, m_app, m_valueFields, &m_loudspeakers);
}

PointSourceSettingsWidgetAbsolute::~PointSourceSettingsWidgetAbsolute() = default;

void PointSourceSettingsWidgetAbsolute::SetPointSourceGroup(QSharedPointer<PointSourceGroup> const& group)
{
    m_pointSourceGroup = group;
    if (!group)
        SetLoudspeakers({});
}

QList<QWidget*> PointSourceSettingsWidgetAbsolute::LayoutSectionWidgets() const
{
    return {m_ui->ledX, m_ui->ledY, m_ui->ledZ, m_ui->ledHorAiming, m_ui->ledVerAiming, m_ui->cbxRotationAngleAbs};
}

void PointSourceSettingsWidgetAbsolute::ApplyLayoutSectionPreference()
{
    const Preferences* preferences = m_app->GetPreferences();
    m_layoutSectionVisible = !preferences || preferences->IsSourceGroupLayoutSectionVisible();
    for (QWidget* widget : LayoutSectionWidgets())
        widget->setVisible(m_layoutSectionVisible);
    UpdateLayout();
}

void PointSourceSettingsWidgetAbsolute::SetLoudspeakers(QList<QSharedPointer<Loudspeaker>> loudspeakers)
{
    if (!m_ui)
        return;
    for (const QSharedPointer<Loudspeaker>& cabinet : qAsConst(m_loudspeakers))
        disconnect(cabinet.data(), nullptr, this, nullptr);
    if (loudspeakers.isEmpty())
        return;
    m_loudspeakers = loudspeakers;
    for (const QSharedPointer<Loudspeaker>& cabinet : qAsConst(m_loudspeakers))
    {
        Loudspeaker* c = cabinet.data();
        connect(c, &Loudspeaker::LoudspeakerTypeChanged, this,
            &PointSourceSettingsWidgetAbsolute::OnLoudspeakerTypeChanged);
        CabinetEditors::FollowCabinetValues(this, c, [this](const QList<Quantity>& changed) { ShowValues(changed); });
        connect(
            c, &Loudspeaker::RotationAngleChanged, this, &PointSourceSettingsWidgetAbsolute::OnRotationAnglesChanged);
        connect(c, &Loudspeaker::SplayAngleChanged, this, &PointSourceSettingsWidgetAbsolute::OnSplayAnglesChanged);
        connect(c, &Loudspeaker::SwitchChanged, this, &PointSourceSettingsWidgetAbsolute::OnSwitchChanged);
        connect(c, &Loudspeaker::MuteChanged, this, &PointSourceSettingsWidgetAbsolute::OnMuteChanged);
        connect(c, &Loudspeaker::LinkedChanged, this, &PointSourceSettingsWidgetAbsolute::OnLinkingChanged);
    }
    UpdateLoudspeakerTypes();
    ShowValues(CabinetEditors::QuantitiesOf(m_valueFields));
    UpdateRotationAngles();
    if (m_supportsHFAngle || m_supportsTiltAngle)
        UpdateSplayAngles();
    UpdateFilters();
    UpdateMute();
    UpdateLinking();
    ApplyLayoutSectionPreference();
}

void PointSourceSettingsWidgetAbsolute::SetEnabled(bool enabled)
{
    if (!m_ui || enabled == m_enabled)
        return;
    m_enabled = enabled;
    m_ui->cbxLoudspeakerType->setEnabled(enabled);
    m_ui->cbxRotationAngleAbs->setEnabled(enabled);
    for (QWidget* widget :
        std::initializer_list<QWidget*>{m_ui->ledLevel, m_ui->ledDelay, m_ui->ledX, m_ui->ledY, m_ui->ledZ,
            m_ui->ledHorAiming, m_ui->ledVerAiming, m_ui->pbFilter2, m_ui->pbDelayDec, m_ui->pbDelayInc, m_ui->pbMute})
        widget->setEnabled(enabled);
    m_ui->cbxSplayAngle->setEnabled(enabled && m_ui->cbxSplayAngle->count() > 1);
}

void PointSourceSettingsWidgetAbsolute::SetLayoutSectionVisible(bool visible)
{
    m_layoutSectionVisible = visible;
    if (!m_ui)
        return;
    for (QWidget* widget : LayoutSectionWidgets())
        widget->setVisible(visible);
    UpdateLayout();
}

void PointSourceSettingsWidgetAbsolute::SetSupportsHFAngle(bool supported)
{
    m_supportsHFAngle = supported;
    UpdateLayout();
}

void PointSourceSettingsWidgetAbsolute::SetSupportsTiltAngle(bool supported)
{
    m_supportsTiltAngle = supported;
    UpdateLayout();
}

bool PointSourceSettingsWidgetAbsolute::IsSymmetric() const
{
    // Cabinets held without a group are taken as those of a group that is
    // not symmetric.
    return m_pointSourceGroup && m_pointSourceGroup->IsSymmetric();
}

QSharedPointer<Loudspeaker> PointSourceSettingsWidgetAbsolute::Representative() const
{
    if (m_loudspeakers.isEmpty())
        return nullptr;
    return IsSymmetric() ? m_loudspeakers.first() : m_loudspeakers.last();
}

QString PointSourceSettingsWidgetAbsolute::FormatAngleItem(double degrees) const
{
    return StringHelpers::FormatMeasuringValueWithUnit(
        degrees, Units::Angle, ToolkitSettings::Current().GetMeasuringUnits(), ItemAngleDecimals, /*withSpace=*/true);
}

void PointSourceSettingsWidgetAbsolute::ShowValues(const QList<Quantity>& quantities)
{
    if (!m_ui)
        return;
    const QList<QSharedPointer<Loudspeaker>> symmetricGroup =
        IsSymmetric() ? m_pointSourceGroup->GetLoudspeakers() : QList<QSharedPointer<Loudspeaker>>();
    CabinetEditors::ShowFieldValues(m_app, m_valueFields, quantities, m_loudspeakers, Representative(), symmetricGroup);
}

void PointSourceSettingsWidgetAbsolute::UpdateLoudspeakerTypes()
{
    if (!m_ui || m_loudspeakers.isEmpty())
        return;
    ComboBox* box = m_ui->cbxLoudspeakerType;
    const QSignalBlocker blocker(box);
    box->clear();
    box->SetStateFlags({});
    auto* series = m_pointSourceGroup
        ? qobject_cast<LoudspeakerSeries_Interface*>(m_pointSourceGroup->GetLoudspeakerSeries())
        : nullptr;
    if (!series)
    {
        // Without a group or its series there is no list to choose from.
        box->setEnabled(false);
        return;
    }
    QList<QObject*> offered;
    for (QObject* object : series->GetLoudspeakerDescriptors(Trevalo::DescriptorPointSource))
    {
        if (!offered.contains(object))
            offered.append(object);
    }
    QMap<QString, QObject*> byName;
    for (QObject* object : qAsConst(offered))
    {
        if (LoudspeakerDescriptor_Interface* descriptor = DescriptorOf(object))
            byName.insert(
                descriptor->GetName() + (descriptor->HasBalloonData() ? QString() : QStringLiteral("*")), object);
    }
    bool triple = false;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
    {
        triple = triple || CabinetEditors::IsTripleTypeName(it.key());
        box->addItem(CabinetEditors::TypeEntryText(it.key()), QVariant::fromValue(it.value()));
    }
    // A "3x" model is a fixed assembly whose type is not chosen here.
    if (triple)
        box->setEnabled(false);
    if (AllAgree(m_loudspeakers, [](const Loudspeaker& cabinet) { return cabinet.GetDescriptor(); }))
    {
        box->setCurrentIndex(box->findData(QVariant::fromValue(m_loudspeakers.first()->GetDescriptor())));
    }
    else
    {
        box->SetStateFlags(Trevalo::DifferentValues);
        QObject* shown = Representative()->GetDescriptor();
        box->setCurrentIndex(shown ? box->findData(QVariant::fromValue(shown)) : -1);
    }
    if (offered.isEmpty())
        box->setEnabled(false);
}

void PointSourceSettingsWidgetAbsolute::UpdateRotationAngles()
{
    if (!m_ui || m_loudspeakers.isEmpty())
        return;
    ComboBox* box = m_ui->cbxRotationAngleAbs;
    const QSignalBlocker blocker(box);
    box->clear();
    box->SetStateFlags({});
    for (double angle : {0.0, 90.0, 180.0, 270.0})
        box->addItem(FormatAngleItem(angle), angle);
    double shown = m_loudspeakers.first()->GetRotationAngle();
    if (!AllAgree(m_loudspeakers, [](const Loudspeaker& cabinet) { return cabinet.GetRotationAngle(); }))
    {
        box->SetStateFlags(Trevalo::DifferentValues);
        shown = Representative()->GetRotationAngle();
    }
    box->setCurrentIndex(box->findData(shown));
}

void PointSourceSettingsWidgetAbsolute::UpdateSplayAngles()
{
    if (!m_ui || m_loudspeakers.isEmpty())
        return;
    QList<double> offered = m_loudspeakers.first()->GetSplayAngles(true);
    for (const QSharedPointer<Loudspeaker>& cabinet : qAsConst(m_loudspeakers))
    {
        const QList<double> allowed = cabinet->GetSplayAngles(true);
        offered.erase(std::remove_if(offered.begin(), offered.end(),
                          [&allowed](double angle) { return !allowed.contains(angle); }),
            offered.end());
    }
    std::sort(offered.begin(), offered.end());
    offered.erase(std::unique(offered.begin(), offered.end()), offered.end());
    ComboBox* box = m_ui->cbxSplayAngle;
    const QSignalBlocker blocker(box);
    box->clear();
    box->SetStateFlags({});
    for (double angle : qAsConst(offered))
        box->addItem(FormatAngleItem(angle), angle);
    box->setEnabled(box->count() > 1);
    double shown = m_loudspeakers.first()->GetSplayAngle(true);
    if (!AllAgree(m_loudspeakers, [](const Loudspeaker& cabinet) { return cabinet.GetSplayAngle(true); }))
    {
        box->SetStateFlags(Trevalo::DifferentValues);
        shown = Representative()->GetSplayAngle(true);
    }
    box->setCurrentIndex(box->findData(shown));
}

void PointSourceSettingsWidgetAbsolute::UpdateFilters()
{
    if (!m_ui || m_loudspeakers.isEmpty())
        return;
    const QSignalBlocker first(m_ui->pbFilter1);
    m_ui->pbFilter1->SetState(SwitchState(m_loudspeakers, 1));
    const QSignalBlocker second(m_ui->pbFilter2);
    m_ui->pbFilter2->SetState(SwitchState(m_loudspeakers, 2));
}

void PointSourceSettingsWidgetAbsolute::UpdateMute()
{
    if (!m_ui || m_loudspeakers.isEmpty())
        return;
    const bool muted = m_loudspeakers.first()->GetMute();
    const bool all = AllAgree(m_loudspeakers, [](const Loudspeaker& cabinet) { return cabinet.GetMute(); });
    const QSignalBlocker blocker(m_ui->pbMute);
    m_ui->pbMute->setChecked(muted && all);
    m_ui->pbMute->SetState(!all ? Qt::PartiallyChecked : muted ? Qt::Checked : Qt::Unchecked);
}

void PointSourceSettingsWidgetAbsolute::UpdateLinking()
{
    if (!m_ui || m_loudspeakers.isEmpty())
        return;
    const bool linked = m_loudspeakers.first()->IsLinked();
    const bool all = AllAgree(m_loudspeakers, [](const Loudspeaker& cabinet) { return cabinet.IsLinked(); });
    const QSignalBlocker blocker(m_ui->pbLink);
    m_ui->pbLink->setChecked(linked && all);
    // The partial state is the button's linked look: it shows as soon as
    // one held cabinet is linked.
    m_ui->pbLink->SetState(all && !linked ? Qt::Unchecked : Qt::PartiallyChecked);
}

void PointSourceSettingsWidgetAbsolute::UpdateLayout()
{
    if (!m_ui)
        return;
    const bool splay = (m_supportsHFAngle || m_supportsTiltAngle) && m_layoutSectionVisible;
    m_ui->cbxSplayAngle->setVisible(splay);
    const bool symmetrical = m_pointSourceGroup && m_pointSourceGroup->GetLinkMode() == Trevalo::LinkModeSymmetrical;
    if (symmetrical)
    {
        m_ui->cbxLoudspeakerType->setFixedSize(splay ? SymmetricalTypeWidthWithSplay : SymmetricalTypeWidth, RowHeight);
        m_ui->spacerAfterLink->changeSize(SymmetricalLinkGap, GapHeight, QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    else
    {
        m_ui->cbxLoudspeakerType->setFixedSize(splay ? TypeWidthWithSplay : TypeWidth, RowHeight);
        m_ui->spacerAfterLink->changeSize(LinkGap, GapHeight, QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    m_ui->frmContent->layout()->invalidate();
}

void PointSourceSettingsWidgetAbsolute::OnMeasuringUnitsChanged()
{
    if (m_ui)
        ApplyLayoutSectionPreference();
}

void PointSourceSettingsWidgetAbsolute::StepDelay(int direction)
{
    if (m_loudspeakers.isEmpty())
        return;
    const bool coarse = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers;
    // Every held cabinet ends with the first one's stepped delay.
    const double delay = cabinets.first()->GetDelay() + direction * (coarse ? CoarseDelayStep : FineDelayStep);
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        cabinet->SetDelay(delay);
    m_app->SetChanged(true);
    const QSignalBlocker blocker(m_ui->ledDelay);
    m_ui->ledDelay->setText(QString::number(cabinets.first()->GetDelay() * 1000.0, 'f', 1));
}

void PointSourceSettingsWidgetAbsolute::on_pbDelayDec_clicked()
{
    StepDelay(-1);
}

void PointSourceSettingsWidgetAbsolute::on_pbDelayInc_clicked()
{
    StepDelay(+1);
}

void PointSourceSettingsWidgetAbsolute::on_cbxLoudspeakerType_activated(int index)
{
    if (index < 0 || m_loudspeakers.isEmpty())
        return;
    QObject* object = m_ui->cbxLoudspeakerType->itemData(index).value<QObject*>();
    if (DescriptorOf(object))
    {
        const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers;
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
            cabinet->SetDescriptor(object, /*validateOutputMode=*/true, /*validateLinking=*/true);
        m_app->SetChanged(true);
    }
    UpdateLoudspeakerTypes();
}

void PointSourceSettingsWidgetAbsolute::on_cbxSplayAngle_activated(int index)
{
    if (index < 0 || m_loudspeakers.isEmpty())
        return;
    const double angle = m_ui->cbxSplayAngle->itemData(index).toDouble();
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        cabinet->SetSplayAngle(angle);
    m_app->SetChanged(true);
}

void PointSourceSettingsWidgetAbsolute::on_cbxRotationAngleAbs_activated(int index)
{
    if (index < 0 || m_loudspeakers.isEmpty())
        return;
    const double angle = m_ui->cbxRotationAngleAbs->itemData(index).toDouble();
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        cabinet->SetRotationAngle(angle);
    m_app->SetChanged(true);
}

void PointSourceSettingsWidgetAbsolute::on_pbFilter1_StateChanged(Qt::CheckState state)
{
    if (m_loudspeakers.isEmpty())
        return;
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        cabinet->SetSwitch(1, state == Qt::Checked ? 1 : 0);
    m_app->SetChanged(true);
    UpdateFilters();
}

void PointSourceSettingsWidgetAbsolute::on_pbFilter2_StateChanged(Qt::CheckState state)
{
    if (m_loudspeakers.isEmpty())
        return;
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        // A VAV cabinet's second switch belongs to its assembly.
        if (cabinet->GetSwitchDescription(2) != VavSwitch)
            cabinet->SetSwitch(2, state == Qt::Checked ? 1 : 0);
    }
    m_app->SetChanged(true);
    UpdateFilters();
}

void PointSourceSettingsWidgetAbsolute::on_pbMute_StateChanged(Qt::CheckState state) const
{
    if (m_loudspeakers.isEmpty())
        return;
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        cabinet->SetMute(state == Qt::Checked);
    m_app->SetChanged(true);
}

void PointSourceSettingsWidgetAbsolute::on_pbLink_StateChanged(Qt::CheckState state) const
{
    if (m_loudspeakers.isEmpty() || state == Qt::PartiallyChecked)
        return;
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers;
    if (state == Qt::Unchecked)
    {
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
            cabinet->SetLinked(false);
    }
    else
    {
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        {
            if (cabinet->CanBeLinked(cabinet->GetLinkingSourceLoudspeaker(), /*recommended=*/false))
                cabinet->SetLinked(true);
        }
        const QSignalBlocker blocker(m_ui->pbLink);
        m_ui->pbLink->SetState(Qt::PartiallyChecked);
    }
    m_app->SetChanged(true);
}

void PointSourceSettingsWidgetAbsolute::OnMuteChanged()
{
    UpdateMute();
}

void PointSourceSettingsWidgetAbsolute::OnSwitchChanged()
{
    UpdateFilters();
}

void PointSourceSettingsWidgetAbsolute::OnSplayAnglesChanged()
{
    UpdateSplayAngles();
}

void PointSourceSettingsWidgetAbsolute::OnRotationAnglesChanged()
{
    UpdateRotationAngles();
}

void PointSourceSettingsWidgetAbsolute::OnLoudspeakerTypeChanged()
{
    UpdateLoudspeakerTypes();
}

void PointSourceSettingsWidgetAbsolute::OnLinkingChanged()
{
    UpdateLinking();
}
