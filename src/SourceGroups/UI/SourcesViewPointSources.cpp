// The point-source-group and SUB-array pages of the Sources page.
#include "SourceGroups/UI/SourcesView.h"

#include "Acoustics/UI/C3dPlotPointSourceGroupViewWidget.h"
#include "Acoustics/UI/ColorScaleWidget.h"
#include "Acoustics/UI/PointSourceBalloonDiagramWidget.h"
#include "Acoustics/UI/SubArrayTopViewWidget.h"
#include "Application/Controller/Preferences.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/AimingViewWidget.h"
#include "SourceGroups/UI/LevelOverDistanceViewWidget.h"
#include "SourceGroups/UI/SourcesViewRules.h"
#include "SourceGroups/UI/SubArrayPolarDiagramWidget.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/UiUtilities.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

#include <cmath>

namespace
{
constexpr int subwooferFallbackItem = 2; // 50 Hz
constexpr double topColorStepDb = 1.0;
constexpr int broadbandPinkNoise = -1;
constexpr int broadbandIec60268 = -2;

// The view manager's SUB-array frequency is the frequency in hertz, the
// selector's entries read "32 Hz" to "125 Hz".
const QList<int> subArrayFrequencies{32, 40, 50, 63, 80, 100, 125};
} // namespace

void SourcesView::SetSelectedPointSourceGroup(const QSharedPointer<PointSourceGroup>& group)
{
    if (m_selectedPointSourceGroup)
        disconnect(m_selectedPointSourceGroup.data(), nullptr, this, nullptr);
    m_selectedPointSourceGroup = group;
    if (PointSourceGroup* held = m_selectedPointSourceGroup.data())
    {
        connect(held, &SourceGroup_Abstract::SelectionChanged, this, &SourcesView::OnPointSourceSelectionChanged);
        connect(held, &PointSourceGroup::LoudspeakerDescriptorChanged, this,
            &SourcesView::OnPointSourceGrouloudspeakerDescriptorChanged);
        connect(held, &SourceGroup_Abstract::Reset, this, &SourcesView::OnPointSourceGroupReset);
        connect(held, &SourceGroup_Abstract::ContainsUnmutedLoudspeakersWithoutBalloonDataChanged, this,
            &SourcesView::OnPointSourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataChanged);
    }
    if (!m_setUp)
        return;
    const QSharedPointer<Loudspeaker> cabinet = group && group->GetLoudspeakerCount() > 0
        ? group->GetSelectedLoudspeaker(ApplicationExtended_Interface::ViewSources)
        : nullptr;
    m_pointSourceBalloonDiagramWidget->SetLoudspeaker(cabinet);
    m_pointSourceAimingViewWidget->SetLoudspeaker(cabinet);
    m_pointSourceLevelOverDistanceViewWidget->SetLoudspeaker(cabinet);
    m_ui.pgbPsgCalculationProgress->setValue(0);
    if (m_viewManager && !m_viewManager->GetAutocalculatePointSources())
        m_ui.pbPsgRecalculate->setText(tr("Recalculate *"));
    UpdatePointSources();
}

void SourcesView::SetSelectedSubArray(QSharedPointer<SubArray> subArray)
{
    if (subArray && subArray == m_selectedSubArray)
        return;
    if (m_selectedSubArray)
        disconnect(m_selectedSubArray.data(), &SourceGroup_Abstract::SimulationParameterChanged, this,
            &SourcesView::OnSubArrayFrequenciesUpdateNeeded);
    m_selectedSubArray = subArray;
    if (m_setUp)
    {
        m_subArrayTopViewWidget->SetSubArray(m_selectedSubArray);
        m_subArrayPolarDiagramWidget->SetSubArray(m_selectedSubArray);
    }
    if (m_selectedSubArray)
        connect(m_selectedSubArray.data(), &SourceGroup_Abstract::SimulationParameterChanged, this,
            &SourcesView::OnSubArrayFrequenciesUpdateNeeded);
}

void SourcesView::UpdatePointSources()
{
    if (!m_setUp)
        return;
    m_pointSourceGroupViewWidget->SetPointSourceGroup(m_selectedPointSourceGroup);
    if (m_selectedPointSourceGroup && m_selectedPointSourceGroup->GetLoudspeakerCount() > 0)
        if (const QSharedPointer<Loudspeaker> cabinet =
                m_selectedPointSourceGroup->GetSelectedLoudspeaker(ApplicationExtended_Interface::ViewSources))
            UpdatePointSourceFrequenciesList(Trevalo::LoudspeakerTypeFlags(), cabinet->GetLoudspeakerType());
    UpdatePointSourcesMappingFrequencyAndWeighting();
    UpdatePointSourceSelectedLoudspeakerTitles();
    UpdateSignalLevel();
    UpdatePointSourceGroupHighestSplLabel(
        m_selectedPointSourceGroup && m_selectedPointSourceGroup->ContainsUnmutedLoudspeakersWithoutBalloonData());
}

void SourcesView::UpdatePointSourceFrequenciesList(Trevalo::LoudspeakerTypeFlags, Trevalo::LoudspeakerTypeFlags type)
{
    QComboBox* box = m_ui.cbxSourcesTab_PointSourcesSignalFrequency;
    const bool wasBlocked = box->blockSignals(true);
    double kept = 0.0;
    if (box->count() > 0)
        kept = box->currentData().toDouble();
    else if (m_viewManager)
        kept = m_viewManager->GetMappingFrequencyPointSources();
    box->clear();
    for (double frequency : SourcesViewRules::PointSourceFrequencies(type))
        box->addItem(tr("%1 Hz").arg(frequency, 0, 'g', 6), frequency);
    box->addItem(tr("Broadband Pink noise"), broadbandPinkNoise);
    box->addItem(tr("Broadband IEC60268"), broadbandIec60268);
    int found = -1;
    for (int i = 0; i < box->count() && found < 0; ++i)
        if (std::abs(box->itemData(i).toDouble() - kept) < 1e-9)
            found = i;
    if (found >= 0)
    {
        box->setCurrentIndex(found);
        box->blockSignals(wasBlocked);
        return;
    }
    box->setCurrentIndex(-1);
    box->blockSignals(wasBlocked);
    box->setCurrentIndex(subwooferFallbackItem);
}

void SourcesView::OnPointSourceGroupDiagramSwitched(QAbstractButton* button)
{
    if (button == m_ui.pbPsgPofileDiagram)
        m_ui.stackedWidgetPsgProfileAndBalloon->setCurrentIndex(0);
    else if (button == m_ui.pbPsgBalloonDiagram)
        m_ui.stackedWidgetPsgProfileAndBalloon->setCurrentIndex(1);
}

void SourcesView::UpdatePointSourceGroupDiagramsVisibilityArrows()
{
    if (!m_setUp)
        return;
    const QString suffix = IsDayMode() ? QStringLiteral("_day") : QString();
    const auto arrow = [&suffix](bool open) {
        return QPixmap(QStringLiteral(":/Resources/kelvonFoldingWidget%1%2.svg")
                           .arg(open ? QStringLiteral("Open") : QStringLiteral("Closed"), suffix));
    };
    m_ui.lblShowPsgSplMappingArrow->setPixmap(arrow(!m_ui.frmPointSourceSplMapping->isHidden()));
    m_ui.lblShowPsgProfileAndBalloonDiagramsArrow->setPixmap(
        arrow(!m_ui.stackedWidgetPsgProfileAndBalloon->isHidden()));
}

void SourcesView::OnSubArrayHighestSplChanged(double spl)
{
    if (m_viewManager)
        m_viewManager->SetHighestCalculatedSpl(ViewPropertiesType::SourcesTabSubArray, spl);
}

void SourcesView::OnPointSourceHighestSplChanged(double spl)
{
    m_ui.lblPointSourcesHighestSpl->setText(spl >= 0.0
            ? StringHelpers::FormatMeasuringValueWithUnit(spl, Units::Level, MeasuringUnits(), 1, true)
            : QStringLiteral("--- dB"));
    if (m_viewManager)
        m_viewManager->SetHighestCalculatedSpl(ViewPropertiesType::SourcesTabPointSourceGroups, spl);
}

void SourcesView::OnPointSourceProgressChanged(double progress)
{
    m_ui.pgbPsgCalculationProgress->setValue(int(progress));
}

void SourcesView::OnPointSourceRecalculationNeededChanged(bool needed)
{
    if (!needed)
    {
        m_ui.pbPsgRecalculate->setText(tr("Recalculate"));
        return;
    }
    m_ui.lblPointSourcesHighestSpl->setText(QStringLiteral("-- dB"));
    m_ui.pgbPsgCalculationProgress->setValue(0);
    if (m_viewManager && !m_viewManager->GetAutocalculatePointSources())
        m_ui.pbPsgRecalculate->setText(tr("Recalculate *"));
}

void SourcesView::OnPointSourceSelectionChanged(ApplicationExtended_Interface::ViewType view)
{
    if (view != ApplicationExtended_Interface::ViewSources || !m_selectedPointSourceGroup || !m_setUp)
        return;
    const QSharedPointer<Loudspeaker> cabinet = m_selectedPointSourceGroup->GetLoudspeakerCount() > 0
        ? m_selectedPointSourceGroup->GetSelectedLoudspeaker(ApplicationExtended_Interface::ViewSources)
        : nullptr;
    m_pointSourceBalloonDiagramWidget->SetLoudspeaker(cabinet);
    m_pointSourceAimingViewWidget->SetLoudspeaker(cabinet);
    m_pointSourceLevelOverDistanceViewWidget->SetLoudspeaker(cabinet);
    if (cabinet)
        UpdatePointSourceFrequenciesList(Trevalo::LoudspeakerTypeFlags(), cabinet->GetLoudspeakerType());
    UpdatePointSourceSelectedLoudspeakerTitles();
}

void SourcesView::OnPointSourceGrouloudspeakerDescriptorChanged()
{
    UpdatePointSourceSelectedLoudspeakerTitles();
}

void SourcesView::OnPointSourceGroupReset()
{
    UpdatePointSources();
}

void SourcesView::OnPointSourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataChanged(bool contains)
{
    UpdatePointSourceGroupHighestSplLabel(contains);
}

void SourcesView::UpdatePointSourceGroupHighestSplLabel(bool containsCabinetsWithoutBalloonData)
{
    UiUtilities::SetCustomStyleSheet(m_ui.lblPointSourcesHighestSpl,
        containsCabinetsWithoutBalloonData ? QStringLiteral("labelKelvonPinkReadOnly")
                                           : QStringLiteral("labelKelvonDarkReadOnly"));
    UpdatePointSourceGroupHighestSplLabelToolTip(containsCabinetsWithoutBalloonData);
}

void SourcesView::UpdatePointSourceGroupHighestSplLabelToolTip(bool containsCabinetsWithoutBalloonData)
{
    QString tip = tr("The highest SPL of the calculated SPL mapping");
    if (containsCabinetsWithoutBalloonData)
        tip += QLatin1Char('\n') + tr("The group holds cabinets that cannot be simulated; they are left out.");
    m_ui.lblPointSourcesHighestSpl->setToolTip(tip);
}

void SourcesView::UpdatePointSourceSelectedLoudspeakerTitles()
{
    const QSharedPointer<Loudspeaker> cabinet =
        m_selectedPointSourceGroup && m_selectedPointSourceGroup->GetLoudspeakerCount() > 0
        ? m_selectedPointSourceGroup->GetSelectedLoudspeaker(ApplicationExtended_Interface::ViewSources)
        : nullptr;
    if (!cabinet)
    {
        const QString note = tr("Note: Detailed information can only be provided when a cabinet has been selected.");
        m_ui.labelPointSourceAiming->setText(note);
        m_ui.lblArrays_Balloon_LoudspeakerName->setText(note);
        return;
    }
    m_ui.labelPointSourceAiming->setText(tr("%1: Aiming profile").arg(cabinet->GetName()));
    m_ui.lblArrays_Balloon_LoudspeakerName->setText(tr("%1: Attenuation balloon").arg(cabinet->GetName()));
}

void SourcesView::UpdatePointSourcesMappingFrequencyAndWeighting() const
{
    if (!m_viewManager || !m_setUp)
        return;
    const double frequency = m_viewManager->GetMappingFrequencyPointSources();
    QComboBox* box = m_ui.cbxSourcesTab_PointSourcesSignalFrequency;
    for (int i = 0; i < box->count(); ++i)
        if (std::abs(box->itemData(i).toDouble() - frequency) < 1e-9)
        {
            const bool wasBlocked = box->blockSignals(true);
            box->setCurrentIndex(i);
            box->blockSignals(wasBlocked);
            break;
        }
    QComboBox* weighting = m_ui.cbxSourcesTab_PointSourcesSignalLevelWeighting;
    const bool wasBlocked = weighting->blockSignals(true);
    weighting->setCurrentIndex(m_viewManager->GetBroadBandSignalWeighting());
    weighting->blockSignals(wasBlocked);
    m_ui.frmPsgSignalWeighting->setVisible(frequency < 0.0);
    m_pointSourceLevelOverDistanceViewWidget->SetFrequency(0, frequency);
}

void SourcesView::UpdateShowDispersionOfNames()
{
    SourceGroupsManager* groups = Groups();
    if (!groups || !m_setUp)
        return;
    const QList<QSharedPointer<MainArrayController>> mainArrays = groups->GetMainArrays(true);
    QComboBox* box = m_ui.cbxSubArrayMappingShowDispersionOf;
    for (int i = 0; i < mainArrays.size() && i + 1 < box->count(); ++i)
        if (box->itemText(i + 1) != mainArrays.at(i)->GetName())
            box->setItemText(i + 1, mainArrays.at(i)->GetName());
}

void SourcesView::UpdateDbPerDivision()
{
    if (!m_viewManager || !m_setUp)
        return;
    const int psg = m_viewManager->GetDbPerDivision(ViewPropertiesType::SourcesTabPointSourceGroups);
    const int sub = m_viewManager->GetDbPerDivision(ViewPropertiesType::SourcesTabSubArray);
    m_ui.lblSplMappingPointSourceGroupsCaption->setText(tr("SPL mapping / %1 dB per division").arg(psg));
    m_ui.lblSplMappingSubArrayCaption->setText(tr("SPL mapping / %1 dB per division").arg(sub));
    (psg == 3 ? m_ui.pbPsg3DbPerDivision : m_ui.pbPsg6DbPerDivision)->setChecked(true);
    (sub == 3 ? m_ui.pbSubArray3DbPerDivision : m_ui.pbSubArray6DbPerDivision)->setChecked(true);
}

void SourcesView::UpdateSubArrayFrequencies()
{
    if (!m_viewManager || !m_setUp)
        return;
    QComboBox* box = m_ui.cbxSourcesTab_SubArraySignalFrequency;
    const bool wasBlocked = box->blockSignals(true);
    box->setCurrentIndex(subArrayFrequencies.indexOf(qRound(m_viewManager->GetMappingFrequencySubArray())));
    box->blockSignals(wasBlocked);
    const QList<QComboBox*> polar{m_ui.cbxPolarPatternFrequency1, m_ui.cbxPolarPatternFrequency2,
        m_ui.cbxPolarPatternFrequency3, m_ui.cbxPolarPatternFrequency4};
    for (int i = 0; i < polar.size(); ++i)
    {
        const bool blocked = polar.at(i)->blockSignals(true);
        polar.at(i)->setCurrentIndex(m_viewManager->GetSubArrayPolarFrequency(i));
        polar.at(i)->blockSignals(blocked);
    }
}

void SourcesView::EditSignalLevel(QLineEdit* field)
{
    if (!m_viewManager)
        return;
    bool ok = false;
    const double level = StringHelpers::ParseMeasuringValue(field->text(), Units::Level, MeasuringUnits(), &ok, false);
    if (ok)
        m_viewManager->SetSignalLevel(level);
    field->setText(QString::number(m_viewManager->GetSignalLevel(), 'f', 1));
}

void SourcesView::on_edSourcesTab_MainArraySignalLevel_editingFinished()
{
    EditSignalLevel(m_ui.edSourcesTab_MainArraySignalLevel);
}

void SourcesView::on_edSourcesTab_PointSourcesSignalLevel_editingFinished()
{
    EditSignalLevel(m_ui.edSourcesTab_PointSourcesSignalLevel);
}

void SourcesView::on_edSubArraySignalLevel_editingFinished()
{
    EditSignalLevel(m_ui.edSubArraySignalLevel);
}

void SourcesView::on_cbxSourcesTab_PointSourcesSignalFrequency_currentIndexChanged(int index)
{
    if (!m_viewManager || index < 0)
        return;
    m_pointSourceFrequencySelected = true;
    const double frequency = m_ui.cbxSourcesTab_PointSourcesSignalFrequency->itemData(index).toDouble();
    m_viewManager->SetMappingFrequencyPointSources(frequency);
    m_ui.frmPsgSignalWeighting->setVisible(frequency < 0.0);
    if (m_setUp)
        m_pointSourceLevelOverDistanceViewWidget->SetFrequency(0, frequency);
}

void SourcesView::on_cbxSourcesTab_PointSourcesSignalLevelWeighting_currentIndexChanged(int index)
{
    if (m_viewManager && index >= 0)
        m_viewManager->SetBroadBandSignalWeighting(index);
}

void SourcesView::on_cbxSourcesTab_SubArraySignalFrequency_currentIndexChanged(int index)
{
    if (m_viewManager && index >= 0 && index < subArrayFrequencies.size())
        m_viewManager->SetMappingFrequencySubArray(subArrayFrequencies.at(index));
}

void SourcesView::on_cbxPolarPatternFrequency1_currentIndexChanged(int index)
{
    if (m_viewManager && index >= 0)
        m_viewManager->SetSubArrayPolarFrequency(0, index);
}

void SourcesView::on_cbxPolarPatternFrequency2_currentIndexChanged(int index)
{
    if (m_viewManager && index >= 0)
        m_viewManager->SetSubArrayPolarFrequency(1, index);
}

void SourcesView::on_cbxPolarPatternFrequency3_currentIndexChanged(int index)
{
    if (m_viewManager && index >= 0)
        m_viewManager->SetSubArrayPolarFrequency(2, index);
}

void SourcesView::on_cbxPolarPatternFrequency4_currentIndexChanged(int index)
{
    if (m_viewManager && index >= 0)
        m_viewManager->SetSubArrayPolarFrequency(3, index);
}

void SourcesView::on_pbPsg3DbPerDivision_clicked()
{
    if (m_viewManager)
        m_viewManager->SetDbPerDivision(ViewPropertiesType::SourcesTabPointSourceGroups, 3);
}

void SourcesView::on_pbPsg6DbPerDivision_clicked()
{
    if (m_viewManager)
        m_viewManager->SetDbPerDivision(ViewPropertiesType::SourcesTabPointSourceGroups, 6);
}

void SourcesView::on_pbSubArray3DbPerDivision_clicked()
{
    if (m_viewManager)
        m_viewManager->SetDbPerDivision(ViewPropertiesType::SourcesTabSubArray, 3);
}

void SourcesView::on_pbSubArray6DbPerDivision_clicked()
{
    if (m_viewManager)
        m_viewManager->SetDbPerDivision(ViewPropertiesType::SourcesTabSubArray, 6);
}

void SourcesView::StepTopColor(ViewPropertiesType type, double step)
{
    if (m_viewManager)
        m_viewManager->SetTopColorSpl(type, m_viewManager->GetTopColorSpl(type) + step);
}

void SourcesView::on_pbPsgMappingColorDec_clicked()
{
    StepTopColor(ViewPropertiesType::SourcesTabPointSourceGroups, -topColorStepDb);
}

void SourcesView::on_pbPsgMappingColorInc_clicked()
{
    StepTopColor(ViewPropertiesType::SourcesTabPointSourceGroups, topColorStepDb);
}

void SourcesView::on_pbSubArrayMappingColorDec_clicked()
{
    StepTopColor(ViewPropertiesType::SourcesTabSubArray, -topColorStepDb);
}

void SourcesView::on_pbSubArrayMappingColorInc_clicked()
{
    StepTopColor(ViewPropertiesType::SourcesTabSubArray, topColorStepDb);
}

void SourcesView::on_pbPsgShowDispersion_toggled(bool checked)
{
    if (m_viewManager)
        m_viewManager->SetShowSourceDispersion(ViewPropertiesType::SourcesTabPointSourceGroups, checked);
}

void SourcesView::on_pbSourcesTab_PointSourcesSignalShowInterferences_toggled(bool checked)
{
    if (m_viewManager)
        m_viewManager->SetShowInterferences(ViewPropertiesType::SourcesTabPointSourceGroups, checked);
}

void SourcesView::on_pbPsgAutocalculate_toggled(bool checked)
{
    if (m_viewManager)
        m_viewManager->SetAutocalculatePointSources(checked);
}

void SourcesView::on_pbPsgRecalculate_clicked()
{
    if (m_setUp)
        m_pointSourceGroupViewWidget->Recalculate();
}

void SourcesView::on_pbClearPsgSplMapping_clicked()
{
    if (m_setUp)
        m_pointSourceGroupViewWidget->ClearSplMapping();
}

void SourcesView::on_pbPsgMappingViewPortTop_clicked()
{
    if (m_viewManager)
        m_viewManager->SetViewDirection(
            ViewPropertiesType::SourcesTabPointSourceGroups, ApplicationExtended_Interface::Top);
}

void SourcesView::on_pbPsgMappingViewPortEnd_clicked()
{
    if (m_viewManager)
        m_viewManager->SetViewDirection(
            ViewPropertiesType::SourcesTabPointSourceGroups, ApplicationExtended_Interface::End);
}

void SourcesView::on_pbPsgMappingViewPortSide_clicked()
{
    if (m_viewManager)
        m_viewManager->SetViewDirection(
            ViewPropertiesType::SourcesTabPointSourceGroups, ApplicationExtended_Interface::Side);
}

void SourcesView::on_pbPsgMappingViewPortIso_clicked()
{
    if (m_viewManager)
        m_viewManager->SetViewDirection(
            ViewPropertiesType::SourcesTabPointSourceGroups, ApplicationExtended_Interface::Iso);
}

void SourcesView::on_pbSubArraySplMappingResolutionHigh_clicked()
{
    if (Preferences* preferences = m_app ? m_app->GetPreferences() : nullptr)
        preferences->SetSubArraySplMappingResolution(true);
}

void SourcesView::on_pbSubArraySplMappingResolutionLow_clicked()
{
    if (Preferences* preferences = m_app ? m_app->GetPreferences() : nullptr)
        preferences->SetSubArraySplMappingResolution(false);
}
