/*
 * Turns clicks on pairs of minus and plus buttons into steps of -1 or +1, which pass with their
 * quantity through Step to CabinetEditors::StepCabinets for the held cabinets. The constructor
 * builds the form, widens the gaps between the buttons to follow the cabinet table's columns and
 * applies the layout section preference. The visibility and angle flags live in members from which
 * UpdateLayout derives the leading gap, so a setter stores its flag before calling it. Without an
 * application m_ui stays null, and the setters test for that before they touch the form.
 */
#include "SourceGroups/UI/PointSourceSettingsWidgetRelative.h"
#include "ui_PointSourceSettingsWidgetRelative.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/UI/CabinetEditorSupport.h"

#include <QIcon>

using CabinetEditors::LinkedCabinets;
using CabinetEditors::Quantity;

namespace
{
// The gap before the level buttons lines them up with the level field of
// the absolute editor, whose type box narrows when the splay box shows.
constexpr int LeadingGapWithSplay = 141;
// Without the splay box the level buttons start 207 - 141 = 66 pixels further right.
constexpr int LeadingGap = 207;
} // namespace

PointSourceSettingsWidgetRelative::PointSourceSettingsWidgetRelative(
    ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_app(application)
{
    if (!m_app)
        return;
    m_ui = std::make_unique<Ui_PointSourceSettingsWidgetRelativeClass>();
    m_ui->setupUi(this);
    const QIcon minusDay(QStringLiteral(":/Resources/kelvonDigitalMinus_day.svg"));
    const QIcon minusNight(QStringLiteral(":/Resources/kelvonDigitalMinus.svg"));
    const QIcon plusDay(QStringLiteral(":/Resources/kelvonDigitalPlus_day.svg"));
    const QIcon plusNight(QStringLiteral(":/Resources/kelvonDigitalPlus.svg"));
    for (PushButtonTrevalo* button : {m_ui->pbLevelDec, m_ui->pbDlyDec, m_ui->pbXRelDec, m_ui->pbYRelDec,
             m_ui->pbZRelDec, m_ui->pbHorRelDec, m_ui->pbVertRelDec})
    {
        button->SetIconDay(minusDay);
        button->SetIconNight(minusNight);
    }
    for (PushButtonTrevalo* button : {m_ui->pbLevelInc, m_ui->pbDlyInc, m_ui->pbXRelInc, m_ui->pbYRelInc,
             m_ui->pbZRelInc, m_ui->pbHorRelInc, m_ui->pbVertRelInc})
    {
        button->SetIconDay(plusDay);
        button->SetIconNight(plusNight);
    }
    // The buttons stay in the middle of their columns in the cabinet table
    // below as those grow; the gap before the level buttons is set by the
    // layout.
    using Column = TrevaloTables::LoudspeakerColumn;
    // The result is read by index, in the order of the columns given here: entry 0 belongs to the
    // level buttons, entry 1 to the delay buttons and so on.
    const QList<int> added =
        CabinetEditors::GapsAroundColumns({Column::Level, Column::DelayMs, Column::PositionX, Column::PositionY,
                                              Column::PositionZ, Column::HorizontalAngle, Column::VerticalAngle},
            CabinetEditors::MeasureColumnExtras(m_app, Trevalo::SourceGroupPointSource, this));
    m_leadingGapAdded = added.first();
    // The null first entry keeps the indices equal to those of added; the level gap is
    // spacerLeading, which UpdateLayout sizes. The loop below must therefore start at 1.
    const QList<QSpacerItem*> gaps{
        nullptr, m_ui->spacerDly, m_ui->spacerXRel, m_ui->spacerY, m_ui->spacerZ, m_ui->spacerHor, m_ui->spacerVert};
    // The extra goes on top of the width the form gave the spacer: a gap of 30 with an extra of 12
    // becomes 42.
    for (int i = 1; i < gaps.size(); ++i)
        CabinetEditors::SetGap(gaps.at(i), gaps.at(i)->sizeHint().width() + added.at(i));
    // Comes after m_leadingGapAdded is set, because it ends in UpdateLayout, which reads it.
    SetLayoutSectionVisible(LayoutSectionPreference());
}

// Defaulted here and not in the header, because unique_ptr needs the complete form class to delete
// it.
PointSourceSettingsWidgetRelative::~PointSourceSettingsWidgetRelative() = default;

// Falls back to visible when there is no application or it has no preferences.
bool PointSourceSettingsWidgetRelative::LayoutSectionPreference() const
{
    const Preferences* preferences = m_app ? m_app->GetPreferences() : nullptr;
    return !preferences || preferences->IsSourceGroupLayoutSectionVisible();
}

// Dereferences m_ui unchecked, so callers test it first.
QList<PushButtonTrevalo*> PointSourceSettingsWidgetRelative::LayoutButtons() const
{
    return {m_ui->pbXRelDec, m_ui->pbXRelInc, m_ui->pbYRelDec, m_ui->pbYRelInc, m_ui->pbZRelDec, m_ui->pbZRelInc,
        m_ui->pbHorRelDec, m_ui->pbHorRelInc, m_ui->pbVertRelDec, m_ui->pbVertRelInc};
}

// The lists compare by pointer and order, so the same cabinets in another order count as a new
// selection. A new selection reads the preference again, which replaces a visibility set through
// SetLayoutSectionVisible.
void PointSourceSettingsWidgetRelative::SetLoudspeakers(QList<QSharedPointer<Loudspeaker>> loudspeakers)
{
    if (loudspeakers == m_loudspeakers)
        return;
    m_loudspeakers = loudspeakers;
    if (m_ui)
        SetLayoutSectionVisible(LayoutSectionPreference());
}

void PointSourceSettingsWidgetRelative::SetEnabled(bool enabled)
{
    // Without a form the value is not even stored.
    if (!m_ui || enabled == m_enabled)
        return;
    m_enabled = enabled;
    QList<PushButtonTrevalo*> buttons = LayoutButtons();
    buttons << m_ui->pbLevelDec << m_ui->pbLevelInc << m_ui->pbDlyDec << m_ui->pbDlyInc;
    for (PushButtonTrevalo* button : buttons)
        button->setEnabled(enabled);
}

void PointSourceSettingsWidgetRelative::SetLayoutSectionVisible(bool visible)
{
    m_layoutSectionVisible = visible;
    if (!m_ui)
        return;
    for (PushButtonTrevalo* button : LayoutButtons())
        button->setVisible(visible);
    UpdateLayout();
}

void PointSourceSettingsWidgetRelative::SetSupportsHFAngle(bool supports)
{
    m_supportsHFAngle = supports;
    UpdateLayout();
}

void PointSourceSettingsWidgetRelative::SetSupportsTiltAngle(bool supports)
{
    m_supportsTiltAngle = supports;
    UpdateLayout();
}

void PointSourceSettingsWidgetRelative::UpdateLayout()
{
    if (!m_ui)
        return;
    // Either angle flag is enough, but a hidden layout section overrules both. With one flag set
    // and 10 added, the gap is 141 + 10 = 151 while the section shows and 207 + 10 = 217 while it
    // is hidden.
    const bool splayShown = (m_supportsHFAngle || m_supportsTiltAngle) && m_layoutSectionVisible;
    m_ui->spacerLeading->changeSize((splayShown ? LeadingGapWithSplay : LeadingGap) + m_leadingGapAdded, 20,
        QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Changing a spacer's size does not notify its layout, which would otherwise keep using the
    // cached geometry.
    m_ui->horizontalLayoutCabinetsHeader->invalidate();
}

void PointSourceSettingsWidgetRelative::Step(Quantity quantity, int direction)
{
    // The project is marked as changed only when StepCabinets returns true.
    if (CabinetEditors::StepCabinets(m_loudspeakers, quantity, direction, LinkedCabinets::LeftOut) && m_app)
        m_app->SetChanged(true);
}

// This slot and those below are connected by name in setupUi, so renaming a button or its slot
// breaks the link without a compile error.
void PointSourceSettingsWidgetRelative::on_pbLevelDec_clicked()
{
    Step(Quantity::Level, -1);
}

void PointSourceSettingsWidgetRelative::on_pbLevelInc_clicked()
{
    Step(Quantity::Level, +1);
}

void PointSourceSettingsWidgetRelative::on_pbDlyDec_clicked()
{
    Step(Quantity::Delay, -1);
}

void PointSourceSettingsWidgetRelative::on_pbDlyInc_clicked()
{
    Step(Quantity::Delay, +1);
}

void PointSourceSettingsWidgetRelative::on_pbXRelDec_clicked()
{
    Step(Quantity::X, -1);
}

void PointSourceSettingsWidgetRelative::on_pbXRelInc_clicked()
{
    Step(Quantity::X, +1);
}

void PointSourceSettingsWidgetRelative::on_pbYRelDec_clicked()
{
    Step(Quantity::Y, -1);
}

void PointSourceSettingsWidgetRelative::on_pbYRelInc_clicked()
{
    Step(Quantity::Y, +1);
}

void PointSourceSettingsWidgetRelative::on_pbZRelDec_clicked()
{
    Step(Quantity::Z, -1);
}

void PointSourceSettingsWidgetRelative::on_pbZRelInc_clicked()
{
    Step(Quantity::Z, +1);
}

void PointSourceSettingsWidgetRelative::on_pbHorRelDec_clicked()
{
    Step(Quantity::HorizontalAngle, -1);
}

void PointSourceSettingsWidgetRelative::on_pbHorRelInc_clicked()
{
    Step(Quantity::HorizontalAngle, +1);
}

void PointSourceSettingsWidgetRelative::on_pbVertRelDec_clicked()
{
    Step(Quantity::VerticalAngle, -1);
}

void PointSourceSettingsWidgetRelative::on_pbVertRelInc_clicked()
{
    Step(Quantity::VerticalAngle, +1);
}
