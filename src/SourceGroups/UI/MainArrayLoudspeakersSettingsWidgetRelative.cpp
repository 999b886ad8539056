/*
 * Changes the levels of the cabinets last given to SetLoudspeakers, relative to the level each one
 * has, and tells the application when at least one level moved. Both button slots lead to
 * StepLevels, which works on the list as it stands at the click. The form is made only with an
 * application, so a non-null m_app is the sign that ui may be used.
 */
#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetRelative.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "ui_MainArrayLoudspeakersSettingsWidgetRelative.h"

#include <QGuiApplication>

namespace
{
constexpr double FineLevelStep = 0.5;
constexpr double CoarseLevelStep = 1.0;
constexpr int LeadingSpaceWithCompression = 196;
constexpr int LeadingSpace = 222;
} // namespace

MainArrayLoudspeakersSettingsWidgetRelative::MainArrayLoudspeakersSettingsWidgetRelative(
    ApplicationExtended_Interface* app, QWidget* parent)
    : QWidget(parent), m_app(app)
{
    if (!m_app)
        return;
    m_enabled = true;
    ui = std::make_unique<Ui_MainArrayLoudspeakersSettingsWidgetRelativeClass>();
    ui->setupUi(this);
    ui->pbLevelDec->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonDigitalMinus_day.svg")));
    ui->pbLevelDec->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonDigitalMinus.svg")));
    ui->pbLevelInc->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonDigitalPlus_day.svg")));
    ui->pbLevelInc->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonDigitalPlus.svg")));
}

// Defined here because unique_ptr needs the complete form class to delete it, and the header
// merely declares that class.
MainArrayLoudspeakersSettingsWidgetRelative::~MainArrayLoudspeakersSettingsWidgetRelative() = default;

void MainArrayLoudspeakersSettingsWidgetRelative::SetLoudspeakers(QList<QSharedPointer<Loudspeaker>> loudspeakers)
{
    if (loudspeakers != m_loudspeakers)
        m_loudspeakers = loudspeakers;
}

void MainArrayLoudspeakersSettingsWidgetRelative::SetEnabled(bool enabled)
{
    if (enabled == m_enabled || !m_app)
        return;
    m_enabled = enabled;
    ui->pbLevelDec->setEnabled(enabled);
    ui->pbLevelInc->setEnabled(enabled);
}

void MainArrayLoudspeakersSettingsWidgetRelative::UpdateWidgetsWidth(QSharedPointer<MainArrayController> mainArray)
{
    if (!mainArray || !m_app)
        return;
    const int width =
        mainArray->SupportsCompressionMode() && mainArray->IsFlown() ? LeadingSpaceWithCompression : LeadingSpace;
    ui->spacerLeading->changeSize(width, 20, QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A spacer that is already in a layout takes its new size only once the layout is invalidated.
    ui->horizontalLayoutCabinetsHeader->invalidate();
}

bool MainArrayLoudspeakersSettingsWidgetRelative::StepLevels(bool raise, bool coarse)
{
    if (m_loudspeakers.isEmpty())
        return false;
    const double step = (coarse ? CoarseLevelStep : FineLevelStep) * (raise ? 1.0 : -1.0);
    bool changed = false;
    // The loop runs over a copy, so a SetLoudspeakers call set off by a level change cannot
    // disturb it, and the cabinets stay alive until the end.
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        // A linked cabinet's level follows the cabinet it is linked to.
        if (!cabinet || cabinet->IsLinked())
            continue;
        const double before = cabinet->GetLevel();
        cabinet->SetLevel(before + step);
        // Reading the level back leaves out a cabinet whose level stayed put. Raising -3.0 by a
        // coarse step to -2.0 counts; a level that still reads -3.0 afterwards does not.
        changed = changed || cabinet->GetLevel() != before;
    }
    if (changed && m_app)
        m_app->SetChanged(true);
    return changed;
}

void MainArrayLoudspeakersSettingsWidgetRelative::on_pbLevelDec_clicked()
{
    // setupUi connects this slot by its name. Ctrl is read while the click is handled.
    StepLevels(/*raise=*/false, QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
}

void MainArrayLoudspeakersSettingsWidgetRelative::on_pbLevelInc_clicked()
{
    StepLevels(/*raise=*/true, QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
}

QList<QSharedPointer<Loudspeaker>> MainArrayLoudspeakersSettingsWidgetRelative::GetLoudspeakers() const
{
    return m_loudspeakers;
}
