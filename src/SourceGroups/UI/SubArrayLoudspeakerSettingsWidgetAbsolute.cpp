#include "SourceGroups/UI/SubArrayLoudspeakerSettingsWidgetAbsolute.h"
#include "ui_SubArrayLoudspeakerSettingsWidgetAbsolute.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/CabinetEditorSupport.h"
#include "Utility/Controller/StringHelpers.h"

#include <QSignalBlocker>

#include <algorithm>

using CabinetEditors::Quantity;

namespace
{
constexpr int MinimumCabinetsPerPosition = 1;
constexpr int MaximumCabinetsPerPosition = 10;
constexpr int LengthDecimals = 2;
constexpr int AngleDecimals = 2;
// The type box is narrower in the symmetrical link mode, where the cabinet
// table shows a link column in front of it.
constexpr int SymmetricalTypeWidth = 80;
constexpr int SymmetricalLeadingGap = 80;
constexpr int TypeWidth = 132;
constexpr int LeadingGap = 17;

LoudspeakerDescriptor_Interface* DescriptorOf(QObject* object)
{
    return qobject_cast<LoudspeakerDescriptor_Interface*>(object);
}
} // namespace

SubArrayLoudspeakerSettingsWidgetAbsolute::SubArrayLoudspeakerSettingsWidgetAbsolute(
    ApplicationExtended_Interface* application, QSharedPointer<SubArray> subArray, QWidget* parent)
    : QWidget(parent), m_app(application)
{
    if (!m_app)
        return;
    m_enabled = true;
    m_mixed = false;
    m_subArray = subArray;
    m_ui = std::make_unique<Ui_SubArrayLoudspeakerSettingsWidgetAbsoluteClass>();
    m_ui->setupUi(this);
    m_ui->cbxLoudspeakerType->SetAutoDisable(false);
    connect(m_ui->ledNoOfCabinets, &LineEdit::ValueChanged, this,
        &SubArrayLoudspeakerSettingsWidgetAbsolute::OnNoOfCabinetsValueChanged);
    connect(
        m_ui->ledLevel, &LineEdit::ValueChanged, this, &SubArrayLoudspeakerSettingsWidgetAbsolute::OnLevelValueChanged);
    connect(
        m_ui->ledDelay, &LineEdit::ValueChanged, this, &SubArrayLoudspeakerSettingsWidgetAbsolute::OnDelayValueChanged);
    connect(
        m_ui->ledPositionX, &LineEdit::ValueChanged, this, &SubArrayLoudspeakerSettingsWidgetAbsolute::OnXValueChanged);
    connect(
        m_ui->ledPositionY, &LineEdit::ValueChanged, this, &SubArrayLoudspeakerSettingsWidgetAbsolute::OnYValueChanged);
    connect(m_ui->ledHorizontal, &LineEdit::ValueChanged, this,
        &SubArrayLoudspeakerSettingsWidgetAbsolute::OnHorizontalAimingValueChanged);
}

SubArrayLoudspeakerSettingsWidgetAbsolute::~SubArrayLoudspeakerSettingsWidgetAbsolute() = default;

void SubArrayLoudspeakerSettingsWidgetAbsolute::SetSubArray(QSharedPointer<SubArray> subArray)
{
    if (!m_ui || subArray == m_subArray)
        return;
    if (m_subArray)
        disconnect(m_subArray.data(), &SourceGroup_Abstract::LinkModeChanged, this,
            &SubArrayLoudspeakerSettingsWidgetAbsolute::OnLinkModeChanged);
    m_subArray = subArray;
    if (m_subArray)
        connect(m_subArray.data(), &SourceGroup_Abstract::LinkModeChanged, this,
            &SubArrayLoudspeakerSettingsWidgetAbsolute::OnLinkModeChanged);
    else
        SetLoudspeakers({});
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::SetLoudspeakers(QList<QSharedPointer<Loudspeaker>> loudspeakers)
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
            &SubArrayLoudspeakerSettingsWidgetAbsolute::OnLoudspeakerTypeChanged);
        connect(c, &Loudspeaker::LevelChanged, this, &SubArrayLoudspeakerSettingsWidgetAbsolute::OnLevelChanged);
        connect(c, &Loudspeaker::DelayChanged, this, &SubArrayLoudspeakerSettingsWidgetAbsolute::OnDelayChanged);
        connect(c, &Loudspeaker::MountingPointChanged, this,
            &SubArrayLoudspeakerSettingsWidgetAbsolute::OnMountingPointChanged);
        connect(c, &Loudspeaker::HorizontalAngleChanged, this,
            &SubArrayLoudspeakerSettingsWidgetAbsolute::OnHorizontalAngleChanged);
        connect(c, &Loudspeaker::CabinetsPerSubArrayPositionChanged, this,
            &SubArrayLoudspeakerSettingsWidgetAbsolute::OnNumberOfCabinetsChanged);
    }
    UpdateLoudspeakerTypes();
    UpdateNoOfCabinets();
    UpdateLevel();
    UpdatePosX();
    UpdatePosY();
    UpdateHorizontalAngle();
    UpdateDelay();
    UpdateLoudspeakerTypeLayout();
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::SetEnabled(bool enabled)
{
    if (!m_ui || enabled == m_enabled)
        return;
    m_enabled = enabled;
    const bool anyFixed = std::any_of(m_loudspeakers.cbegin(), m_loudspeakers.cend(),
        [](const QSharedPointer<Loudspeaker>& cabinet) { return cabinet->HasFixedCabinetsPerSubArrayPosition(); });
    m_ui->ledNoOfCabinets->setEnabled(enabled && !anyFixed);
    m_ui->cbxLoudspeakerType->setEnabled(enabled && m_mixed);
    for (LineEdit* field :
        {m_ui->ledLevel, m_ui->ledDelay, m_ui->ledPositionX, m_ui->ledPositionY, m_ui->ledHorizontal})
        field->setEnabled(enabled);
}

QSharedPointer<Loudspeaker> SubArrayLoudspeakerSettingsWidgetAbsolute::Representative() const
{
    if (m_loudspeakers.isEmpty())
        return nullptr;
    // Without an array (the panel always hands one first) the cabinets are
    // taken as not symmetric.
    return m_subArray && m_subArray->IsSymmetric() ? m_loudspeakers.first() : m_loudspeakers.last();
}

QString SubArrayLoudspeakerSettingsWidgetAbsolute::FormatLength(double metres) const
{
    return StringHelpers::FormatMeasuringValue(
        metres, Units::Length, Units::MeasuringUnits(CabinetEditors::MeasuringUnits(m_app)), LengthDecimals);
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::ShowValue(LineEdit* field,
    const std::function<double(const Loudspeaker&)>& read, bool mirrored, const std::function<QString(double)>& format)
{
    if (!m_ui || m_loudspeakers.isEmpty())
        return;
    std::function<bool(const QSharedPointer<Loudspeaker>&)> leftOut;
    if (mirrored && m_subArray && m_subArray->IsSymmetric())
    {
        const QList<QSharedPointer<Loudspeaker>> positions = m_subArray->GetLowermostLoudspeakers();
        leftOut = [positions](const QSharedPointer<Loudspeaker>& cabinet) {
            return CabinetEditors::IsMirroredHalf(positions, cabinet);
        };
    }
    const CabinetEditors::FieldValue shown =
        CabinetEditors::CompareCabinets(m_loudspeakers, Representative(), read, leftOut);
    CabinetEditors::ShowInField(field, shown.different, format(shown.value));
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::UpdateNoOfCabinets()
{
    ShowValue(
        m_ui ? m_ui->ledNoOfCabinets : nullptr,
        [](const Loudspeaker& cabinet) { return double(cabinet.GetCabinetsPerSubArrayPosition()); },
        /*mirrored=*/false, [](double count) { return QString::number(int(count)); });
    if (m_loudspeakers.isEmpty())
        return;
    // A type built of a fixed number of cabinets cannot change its count.
    if (LoudspeakerDescriptor_Interface* descriptor = DescriptorOf(Representative()->GetDescriptor()))
        m_ui->ledNoOfCabinets->setEnabled(!descriptor->HasFixedCabinetsPerSubArrayPosition());
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::UpdateLevel()
{
    ShowValue(
        m_ui ? m_ui->ledLevel : nullptr, [](const Loudspeaker& cabinet) { return cabinet.GetLevel(); },
        /*mirrored=*/false, [](double level) { return QString::number(level, 'f', 1); });
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::UpdatePosX()
{
    ShowValue(
        m_ui ? m_ui->ledPositionX : nullptr, [](const Loudspeaker& cabinet) { return cabinet.GetMountingPoint().x(); },
        /*mirrored=*/false, [this](double x) { return FormatLength(x); });
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::UpdatePosY()
{
    ShowValue(
        m_ui ? m_ui->ledPositionY : nullptr, [](const Loudspeaker& cabinet) { return cabinet.GetMountingPoint().y(); },
        /*mirrored=*/true, [this](double y) { return FormatLength(y); });
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::UpdateHorizontalAngle()
{
    ShowValue(
        m_ui ? m_ui->ledHorizontal : nullptr, [](const Loudspeaker& cabinet) { return cabinet.GetHorizontalAngle(); },
        /*mirrored=*/true, [](double angle) { return QString::number(angle, 'f', AngleDecimals); });
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::UpdateDelay()
{
    ShowValue(
        m_ui ? m_ui->ledDelay : nullptr, [](const Loudspeaker& cabinet) { return cabinet.GetDelay(); },
        /*mirrored=*/false, [](double seconds) { return QString::number(seconds * 1000.0, 'f', 1); });
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::UpdateLoudspeakerTypes()
{
    if (!m_ui || m_loudspeakers.isEmpty() || !m_subArray)
        return;
    ComboBox* box = m_ui->cbxLoudspeakerType;
    const QSignalBlocker blocker(box);
    if (LoudspeakerDescriptor_Interface* single = DescriptorOf(m_subArray->GetLoudspeakerDescriptor()))
    {
        m_mixed = false;
        box->clear();
        box->SetStateFlags({});
        box->addItem(single->GetName());
        box->setEnabled(false);
        return;
    }
    m_mixed = true;
    const QList<QObject*> offered = m_subArray->GetAllowedLoudspeakerDescriptors(0);
    QObject* first = m_loudspeakers.first()->GetDescriptor();
    const bool same = std::all_of(m_loudspeakers.cbegin(), m_loudspeakers.cend(),
        [first](const QSharedPointer<Loudspeaker>& cabinet) { return cabinet->GetDescriptor() == first; });
    box->clear();
    box->SetStateFlags({});
    for (QObject* object : offered)
    {
        if (LoudspeakerDescriptor_Interface* descriptor = DescriptorOf(object))
            box->addItem(CabinetEditors::TypeEntryText(descriptor->GetName()), QVariant::fromValue(object));
    }
    if (same)
    {
        box->setCurrentIndex(box->findData(QVariant::fromValue(first)));
    }
    else
    {
        box->SetStateFlags(Trevalo::DifferentValues);
        QObject* shown = Representative()->GetDescriptor();
        box->setCurrentIndex(shown ? box->findData(QVariant::fromValue(shown)) : -1);
    }
    box->setEnabled(!offered.isEmpty());
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::UpdateLoudspeakerTypeLayout()
{
    if (!m_ui || !m_subArray)
        return;
    const bool symmetrical = m_subArray->GetLinkMode() == Trevalo::LinkModeSymmetrical;
    m_ui->cbxLoudspeakerType->setFixedSize(symmetrical ? SymmetricalTypeWidth : TypeWidth, 23);
    m_ui->spacerLeading->changeSize(
        symmetrical ? SymmetricalLeadingGap : LeadingGap, 20, QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_ui->frmContent->layout()->invalidate();
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::OnNoOfCabinetsValueChanged()
{
    if (m_loudspeakers.isEmpty())
        return;
    bool isNumber = false;
    const int typed = m_ui->ledNoOfCabinets->text().trimmed().toInt(&isNumber);
    // A text that is no whole number changes nothing: setting one cabinet
    // per position everywhere would throw away the stacks on a typing slip.
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers;
    if (isNumber)
    {
        const int count = std::clamp(typed, MinimumCabinetsPerPosition, MaximumCabinetsPerPosition);
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
            cabinet->SetCabinetsPerSubArrayPosition(count);
        m_app->SetChanged(true);
    }
    const QSignalBlocker blocker(m_ui->ledNoOfCabinets);
    m_ui->ledNoOfCabinets->setText(QString::number(cabinets.first()->GetCabinetsPerSubArrayPosition()));
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::OnLevelValueChanged()
{
    CabinetEditors::EditCabinets(m_app, m_ui->ledLevel, m_loudspeakers, Units::Level, Quantity::Level,
        [](const Loudspeaker& cabinet) { return QString::number(cabinet.GetLevel(), 'f', 1); });
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::OnDelayValueChanged()
{
    CabinetEditors::EditCabinets(
        m_app, m_ui->ledDelay, m_loudspeakers, Units::Time, Quantity::Delay, [this](const Loudspeaker& cabinet) {
            return StringHelpers::FormatMeasuringValue(cabinet.GetDelay(), Units::Time,
                Units::MeasuringUnits(CabinetEditors::MeasuringUnits(m_app)), /*precision=*/-1);
        });
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::OnXValueChanged()
{
    CabinetEditors::EditCabinets(m_app, m_ui->ledPositionX, m_loudspeakers, Units::Length, Quantity::X,
        [this](const Loudspeaker& cabinet) { return FormatLength(cabinet.GetMountingPoint().x()); });
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::OnYValueChanged()
{
    CabinetEditors::EditCabinets(m_app, m_ui->ledPositionY, m_loudspeakers, Units::Length, Quantity::Y,
        [this](const Loudspeaker& cabinet) { return FormatLength(cabinet.GetMountingPoint().y()); });
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::OnHorizontalAimingValueChanged()
{
    // After an edit the angle reads with its unit, after a refresh without.
    CabinetEditors::EditCabinets(m_app, m_ui->ledHorizontal, m_loudspeakers, Units::Angle, Quantity::HorizontalAngle,
        [this](const Loudspeaker& cabinet) {
            return StringHelpers::FormatMeasuringValueWithUnit(cabinet.GetHorizontalAngle(), Units::Angle,
                Units::MeasuringUnits(CabinetEditors::MeasuringUnits(m_app)), /*precision=*/-1, /*withSpace=*/true);
        });
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::on_cbxLoudspeakerType_activated(int index)
{
    if (index < 0 || m_loudspeakers.isEmpty())
        return;
    QObject* object = m_ui->cbxLoudspeakerType->itemData(index, Qt::UserRole).value<QObject*>();
    if (!object || !DescriptorOf(object))
        return;
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        cabinet->SetDescriptor(object, /*validateOutputMode=*/true, /*validateLinking=*/true);
    m_app->SetChanged(true);
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::OnLoudspeakerTypeChanged()
{
    UpdateLoudspeakerTypes();
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::OnNumberOfCabinetsChanged()
{
    UpdateNoOfCabinets();
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::OnLevelChanged()
{
    UpdateLevel();
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::OnMountingPointChanged()
{
    UpdatePosX();
    UpdatePosY();
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::OnHorizontalAngleChanged()
{
    UpdateHorizontalAngle();
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::OnDelayChanged()
{
    UpdateDelay();
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::OnLinkModeChanged()
{
    UpdateLoudspeakerTypeLayout();
}
