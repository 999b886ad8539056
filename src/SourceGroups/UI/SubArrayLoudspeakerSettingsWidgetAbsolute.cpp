/*
 * Fills a row of fields from the selected SUB array cabinets and writes what the user enters back
 * to them. The array has to be in place before SetLoudspeakers, because the representative
 * cabinet, the type list and the layout are read from it; SetLoudspeakers then connects to the
 * cabinets and refreshes the row. An edit of the count or the type goes to each held cabinet and
 * marks the application as changed, and the cabinets' change signals refresh the fields. With a
 * null application m_ui stays null, which turns the setters and updates into no-ops.
 */
#include "SourceGroups/UI/SubArrayLoudspeakerSettingsWidgetAbsolute.h"
#include "ui_SubArrayLoudspeakerSettingsWidgetAbsolute.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/CabinetEditorSupport.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QSignalBlocker>

#include <algorithm>

using CabinetEditors::Quantity;

namespace
{
constexpr int MinimumCabinetsPerPosition = 1;
constexpr int MaximumCabinetsPerPosition = 10;
// The type box is narrower in the symmetrical link mode, where the cabinet
// table shows a link column in front of it.
constexpr int SymmetricalTypeWidth = 71;
// Gap and box together take 77 + 71 = 148 pixels in this mode and 17 + 132 = 149 otherwise, so the
// fields to the right stay in place to within a pixel.
constexpr int SymmetricalLeadingGap = 77;
constexpr int TypeWidth = 132;
constexpr int LeadingGap = 17;

// Gives null both for a null object and for one that does not implement the interface, so callers
// need to test only the result.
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
    // Each field as wide as its column in the cabinet table below.
    using Column = TrevaloTables::LoudspeakerColumn;
    const CabinetEditors::ColumnExtras extras =
        CabinetEditors::MeasureColumnExtras(m_app, Trevalo::SourceGroupSubArray, this);
    const std::pair<LineEdit*, Column> fields[] = {{m_ui->ledNoOfCabinets, Column::CabinetsPerPosition},
        {m_ui->ledLevel, Column::Level}, {m_ui->ledPositionX, Column::PositionX},
        {m_ui->ledPositionY, Column::PositionY}, {m_ui->ledHorizontal, Column::HorizontalAngle},
        {m_ui->ledDelay, Column::Delay}};
    for (const auto& [field, column] : fields)
        CabinetEditors::FitFieldToColumn(field, Trevalo::SourceGroupSubArray, column, extras);
    // Kept because UpdateLoudspeakerTypeLayout sets the box width anew at each call and has to add
    // this again.
    m_typeWidthAdded = extras.value(Column::Type);
    connect(m_ui->ledNoOfCabinets, &LineEdit::ValueChanged, this,
        &SubArrayLoudspeakerSettingsWidgetAbsolute::OnNoOfCabinetsValueChanged);
    // After an edit the angle reads with its unit, after a refresh without.
    const auto angleWithUnit = [this](const Loudspeaker& cabinet) {
        return StringHelpers::FormatMeasuringValueWithUnit(cabinet.GetHorizontalAngle(), Units::Angle,
            ToolkitSettings::Current().GetMeasuringUnits(), /*precision=*/-1, /*withSpace=*/true);
    };
    m_valueFields = {{m_ui->ledLevel, Quantity::Level}, {m_ui->ledDelay, Quantity::Delay},
        {m_ui->ledPositionX, Quantity::X}, {m_ui->ledPositionY, Quantity::Y},
        {m_ui->ledHorizontal, Quantity::HorizontalAngle, angleWithUnit}};
    // The list goes in by address because SetLoudspeakers replaces its content later, and an edit
    // has to reach the cabinets held at that time.
    CabinetEditors::ConnectValueFields(this, m_app, m_valueFields, &m_loudspeakers);
}

// Defined here, where the form class is complete, because unique_ptr needs the full type to delete
// it.
SubArrayLoudspeakerSettingsWidgetAbsolute::~SubArrayLoudspeakerSettingsWidgetAbsolute() = default;

void SubArrayLoudspeakerSettingsWidgetAbsolute::SetSubArray(QSharedPointer<SubArray> subArray)
{
    if (!m_ui || subArray == m_subArray)
        return;
    if (m_subArray)
        disconnect(m_subArray.data(), &SourceGroup_Abstract::LinkModeChanged, this,
            &SubArrayLoudspeakerSettingsWidgetAbsolute::OnLinkModeChanged);
    m_subArray = subArray;
    // Connecting does not refresh the row; the next SetLoudspeakers fills the fields.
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
    // The wildcard drops every connection from the cabinet to this widget. Qt keeps duplicate
    // connections, so handing in the same cabinet again without this would run the slots twice per
    // change.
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
        CabinetEditors::FollowCabinetValues(this, c, [this](const QList<Quantity>& changed) { ShowValues(changed); });
        connect(c, &Loudspeaker::CabinetsPerSubArrayPositionChanged, this,
            &SubArrayLoudspeakerSettingsWidgetAbsolute::OnNumberOfCabinetsChanged);
    }
    UpdateLoudspeakerTypes();
    UpdateNoOfCabinets();
    ShowValues(CabinetEditors::QuantitiesOf(m_valueFields));
    UpdateLoudspeakerTypeLayout();
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::SetEnabled(bool enabled)
{
    if (!m_ui || enabled == m_enabled)
        return;
    m_enabled = enabled;
    // One cabinet with a fixed count is enough to keep the count field locked, because an edit
    // there goes to all of them.
    const bool anyFixed = std::any_of(m_loudspeakers.cbegin(), m_loudspeakers.cend(),
        [](const QSharedPointer<Loudspeaker>& cabinet) { return cabinet->HasFixedCabinetsPerSubArrayPosition(); });
    m_ui->ledNoOfCabinets->setEnabled(enabled && !anyFixed);
    m_ui->cbxLoudspeakerType->setEnabled(enabled && m_mixed);
    for (LineEdit* field :
        {m_ui->ledLevel, m_ui->ledDelay, m_ui->ledPositionX, m_ui->ledPositionY, m_ui->ledHorizontal})
        field->setEnabled(enabled);
}

// For cabinets A, B and C a symmetric array gives A, any other C. An empty selection gives null,
// so the updates that dereference the result check the list first.
QSharedPointer<Loudspeaker> SubArrayLoudspeakerSettingsWidgetAbsolute::Representative() const
{
    if (m_loudspeakers.isEmpty())
        return nullptr;
    // Without an array (the panel always hands one first) the cabinets are
    // taken as not symmetric.
    return m_subArray && m_subArray->IsSymmetric() ? m_loudspeakers.first() : m_loudspeakers.last();
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::ShowValues(const QList<Quantity>& quantities)
{
    if (!m_ui)
        return;
    const QList<QSharedPointer<Loudspeaker>> symmetricGroup = m_subArray && m_subArray->IsSymmetric()
        ? m_subArray->GetLowermostLoudspeakers()
        : QList<QSharedPointer<Loudspeaker>>();
    CabinetEditors::ShowFieldValues(m_app, m_valueFields, quantities, m_loudspeakers, Representative(), symmetricGroup);
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::UpdateNoOfCabinets()
{
    if (!m_ui || m_loudspeakers.isEmpty())
        return;
    const CabinetEditors::FieldValue shown = CabinetEditors::CompareCabinets(m_loudspeakers, Representative(),
        [](const Loudspeaker& cabinet) { return double(cabinet.GetCabinetsPerSubArrayPosition()); });
    CabinetEditors::ShowInField(m_ui->ledNoOfCabinets, shown.different, QString::number(int(shown.value)));
    // A type built of a fixed number of cabinets cannot change its count.
    if (LoudspeakerDescriptor_Interface* descriptor = DescriptorOf(Representative()->GetDescriptor()))
        m_ui->ledNoOfCabinets->setEnabled(!descriptor->HasFixedCabinetsPerSubArrayPosition());
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::UpdateLoudspeakerTypes()
{
    if (!m_ui || m_loudspeakers.isEmpty() || !m_subArray)
        return;
    ComboBox* box = m_ui->cbxLoudspeakerType;
    // Refilling the box changes its current index; the blocker keeps those changes from reaching
    // listeners as if a type had been chosen.
    const QSignalBlocker blocker(box);
    // A descriptor on the array itself gives the box one locked entry. Without one the array
    // counts as mixed, and the cabinets' own descriptors are compared. m_mixed keeps the outcome
    // for SetEnabled.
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
        // The descriptor pointer is the item's data: findData below looks entries up by it, and
        // on_cbxLoudspeakerType_activated reads it back.
        if (LoudspeakerDescriptor_Interface* descriptor = DescriptorOf(object))
            box->addItem(CabinetEditors::TypeEntryText(descriptor->GetName()), QVariant::fromValue(object));
    }
    if (same)
    {
        // findData gives -1 when the type is not among those offered, which leaves the box without
        // a current entry.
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
    m_ui->cbxLoudspeakerType->setFixedSize((symmetrical ? SymmetricalTypeWidth : TypeWidth) + m_typeWidthAdded, 23);
    m_ui->spacerLeading->changeSize(
        symmetrical ? SymmetricalLeadingGap : LeadingGap, 20, QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A spacer does not tell its layout that its size changed, so the layout has to be invalidated
    // for the new gap to take effect.
    m_ui->frmContent->layout()->invalidate();
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::OnNoOfCabinetsValueChanged()
{
    if (m_loudspeakers.isEmpty())
        return;
    // Taken before showCount() overwrites the field with the held count, which is what stays on
    // screen if the text is rejected.
    const QString text = m_ui->ledNoOfCabinets->text();
    // A copy, so that the loop and showCount keep their cabinets even if a change signal leads to
    // m_loudspeakers being replaced.
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers;
    const auto showCount = [this, &cabinets] {
        const QSignalBlocker blocker(m_ui->ledNoOfCabinets);
        m_ui->ledNoOfCabinets->setText(QString::number(cabinets.first()->GetCabinetsPerSubArrayPosition()));
    };
    showCount();
    // A text that is no whole number changes nothing: setting one cabinet
    // per position everywhere would throw away the stacks on a typing slip.
    const int typed = SourceGroupsUi::ReadTypedCount(m_app, text, SourceGroupsUi::CountKind::Cabinets);
    if (typed < 0)
        return;
    // 14 becomes 10 and 0 becomes 1; TellCountTaken below gets both the typed and the taken
    // number.
    const int count = std::clamp(typed, MinimumCabinetsPerPosition, MaximumCabinetsPerPosition);
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        cabinet->SetCabinetsPerSubArrayPosition(count);
    m_app->SetChanged(true);
    showCount();
    SourceGroupsUi::TellCountTaken(m_app, typed, count, SourceGroupsUi::CountKind::Cabinets);
}

// Qt connects this slot by its name in setupUi. The activated signal comes from the user's choice,
// not from setCurrentIndex, and also when the present entry is chosen again, which still marks a
// change.
void SubArrayLoudspeakerSettingsWidgetAbsolute::on_cbxLoudspeakerType_activated(int index)
{
    if (index < 0 || m_loudspeakers.isEmpty())
        return;
    // Read out before the loop, because SetDescriptor can trigger OnLoudspeakerTypeChanged, which
    // clears and refills the box.
    QObject* object = m_ui->cbxLoudspeakerType->itemData(index, Qt::UserRole).value<QObject*>();
    if (!object || !DescriptorOf(object))
        return;
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        cabinet->SetDescriptor(object, /*validateOutputMode=*/true, /*validateLinking=*/true);
    m_app->SetChanged(true);
}

// Runs per cabinet, so while several are being changed the box can pass through the
// different-values state until the last one is set.
void SubArrayLoudspeakerSettingsWidgetAbsolute::OnLoudspeakerTypeChanged()
{
    UpdateLoudspeakerTypes();
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::OnNumberOfCabinetsChanged()
{
    UpdateNoOfCabinets();
}

void SubArrayLoudspeakerSettingsWidgetAbsolute::OnLinkModeChanged()
{
    UpdateLoudspeakerTypeLayout();
}
