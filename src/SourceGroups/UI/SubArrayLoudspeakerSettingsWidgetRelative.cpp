/*
 * Turns clicks on the step buttons into changes of level, position, horizontal angle or delay on
 * the selected SUB array cabinets. Each click slot passes a quantity and a direction to Step,
 * which hands the held list to CabinetEditors::StepCabinets and marks the application as changed
 * if that returns true. The row shows no values, so it connects to no cabinet signals. The
 * constructor also moves the buttons to follow the column widths of the cabinet table.
 */
#include "SourceGroups/UI/SubArrayLoudspeakerSettingsWidgetRelative.h"
#include "ui_SubArrayLoudspeakerSettingsWidgetRelative.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/UI/CabinetEditorSupport.h"

#include <QIcon>

using CabinetEditors::LinkedCabinets;
using CabinetEditors::Quantity;

SubArrayLoudspeakerSettingsWidgetRelative::SubArrayLoudspeakerSettingsWidgetRelative(
    ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_app(application)
{
    // m_ui stays null after this return; SetEnabled tests for it, and without the form there are
    // no buttons to reach Step.
    if (!m_app)
        return;
    m_enabled = true;
    m_ui = std::make_unique<Ui_SubArrayLoudspeakerSettingsWidgetRelativeClass>();
    m_ui->setupUi(this);
    const QIcon minusDay(QStringLiteral(":/Resources/kelvonDigitalMinus_day.svg"));
    const QIcon minusNight(QStringLiteral(":/Resources/kelvonDigitalMinus.svg"));
    const QIcon plusDay(QStringLiteral(":/Resources/kelvonDigitalPlus_day.svg"));
    const QIcon plusNight(QStringLiteral(":/Resources/kelvonDigitalPlus.svg"));
    for (PushButtonTrevalo* button :
        {m_ui->pbLevelDec, m_ui->pbXRelDec, m_ui->pbYRelDec, m_ui->pbHorRelDec, m_ui->pbDlyDec})
    {
        button->SetIconDay(minusDay);
        button->SetIconNight(minusNight);
    }
    for (PushButtonTrevalo* button :
        {m_ui->pbLevelInc, m_ui->pbXRelInc, m_ui->pbYRelInc, m_ui->pbHorRelInc, m_ui->pbDlyInc})
    {
        button->SetIconDay(plusDay);
        button->SetIconNight(plusNight);
    }
    // The buttons stay in the middle of their columns in the cabinet table
    // below as those grow; the gap before the level buttons spans the
    // columns up to the type, the count per position and the type (which
    // gives what the others grow) among them.
    using Column = TrevaloTables::LoudspeakerColumn;
    const CabinetEditors::ColumnExtras extras =
        CabinetEditors::MeasureColumnExtras(m_app, Trevalo::SourceGroupSubArray, this);
    // added and gaps are paired by index, so the columns here and the spacers below must stay in
    // the same order.
    QList<int> added = CabinetEditors::GapsAroundColumns(
        {Column::Level, Column::PositionX, Column::PositionY, Column::HorizontalAngle, Column::Delay}, extras);
    // With 8 pixels more for the count and -20 for the type, the first gap changes by -12 on top
    // of its own share.
    added[0] += extras.value(Column::CabinetsPerPosition) + extras.value(Column::Type);
    const QList<QSpacerItem*> gaps{
        m_ui->spacerLeading, m_ui->spacerXRel, m_ui->spacerY, m_ui->spacerHor, m_ui->spacerDly};
    // The new width builds on the spacer's present one, so this may run only once per form; a
    // second pass would add the extras again.
    for (int i = 0; i < gaps.size(); ++i)
        CabinetEditors::SetGap(gaps.at(i), gaps.at(i)->sizeHint().width() + added.at(i));
}

// The form class has to be complete where its unique_ptr is destroyed, hence not in the header.
SubArrayLoudspeakerSettingsWidgetRelative::~SubArrayLoudspeakerSettingsWidgetRelative() = default;

void SubArrayLoudspeakerSettingsWidgetRelative::SetLoudspeakers(QList<QSharedPointer<Loudspeaker>> loudspeakers)
{
    if (loudspeakers != m_loudspeakers)
        m_loudspeakers = loudspeakers;
}

void SubArrayLoudspeakerSettingsWidgetRelative::SetEnabled(bool enabled)
{
    if (!m_ui || enabled == m_enabled)
        return;
    m_enabled = enabled;
    for (PushButtonTrevalo* button : {m_ui->pbLevelDec, m_ui->pbLevelInc, m_ui->pbXRelDec, m_ui->pbXRelInc,
             m_ui->pbYRelDec, m_ui->pbYRelInc, m_ui->pbHorRelDec, m_ui->pbHorRelInc, m_ui->pbDlyDec, m_ui->pbDlyInc})
        button->setEnabled(enabled);
}

// StepCabinets stands first in the condition because it makes the change; its result then decides
// whether SetChanged is called.
void SubArrayLoudspeakerSettingsWidgetRelative::Step(Quantity quantity, int direction)
{
    // A linked position held together with its source takes the source's
    // new level and delay; stepping it as well would move it twice.
    if (CabinetEditors::StepCabinets(m_loudspeakers, quantity, direction, LinkedCabinets::LeftOutWithTheirSource)
        && m_app)
        m_app->SetChanged(true);
}

// setupUi connects this and the other click slots by object and signal name. Renaming a button or
// a slot alone still compiles, but the click no longer arrives.
void SubArrayLoudspeakerSettingsWidgetRelative::on_pbLevelDec_clicked()
{
    Step(Quantity::Level, -1);
}

void SubArrayLoudspeakerSettingsWidgetRelative::on_pbLevelInc_clicked()
{
    Step(Quantity::Level, +1);
}

void SubArrayLoudspeakerSettingsWidgetRelative::on_pbXRelDec_clicked()
{
    Step(Quantity::X, -1);
}

void SubArrayLoudspeakerSettingsWidgetRelative::on_pbXRelInc_clicked()
{
    Step(Quantity::X, +1);
}

void SubArrayLoudspeakerSettingsWidgetRelative::on_pbYRelDec_clicked()
{
    Step(Quantity::Y, -1);
}

void SubArrayLoudspeakerSettingsWidgetRelative::on_pbYRelInc_clicked()
{
    Step(Quantity::Y, +1);
}

void SubArrayLoudspeakerSettingsWidgetRelative::on_pbHorRelDec_clicked()
{
    Step(Quantity::HorizontalAngle, -1);
}

void SubArrayLoudspeakerSettingsWidgetRelative::on_pbHorRelInc_clicked()
{
    Step(Quantity::HorizontalAngle, +1);
}

// As in the other slots only the sign is given here; the size of the step is settled in
// StepCabinets.
void SubArrayLoudspeakerSettingsWidgetRelative::on_pbDlyDec_clicked()
{
    Step(Quantity::Delay, -1);
}

void SubArrayLoudspeakerSettingsWidgetRelative::on_pbDlyInc_clicked()
{
    Step(Quantity::Delay, +1);
}
