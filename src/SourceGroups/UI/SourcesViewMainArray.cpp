// The main-array page of the Sources page: its acoustic diagrams, signal
// selection and Beamcraft slotList, and its mechanics.
#include "SourceGroups/UI/SourcesView.h"

#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "SharedViews/UI/AimingViewWidget.h"
#include "SharedViews/UI/ArrayViewWidget.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/UI/LevelOverDistanceViewWidget.h"
#include "SourceGroups/UI/SourcesViewRules.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/UiUtilities.h"
#include "kvCore/ShownText.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace
{
const QString defaultLabelStyle = QStringLiteral("labelKelvonDefault");
const QString redLabelStyle = QStringLiteral("labelKelvonTextRed");

QPixmap FoldingArrow(bool open, bool day)
{
    return QPixmap(
        QStringLiteral(":/Resources/kelvonFoldingWidget%1%2.svg")
            .arg(open ? QStringLiteral("Open") : QStringLiteral("Closed"), day ? QStringLiteral("_day") : QString()));
}

QString MountingWord(Trevalo::Mounting mounting)
{
    switch (mounting)
    {
    case Trevalo::MountingFlown:
    case Trevalo::MountingStacked:
    case Trevalo::MountingStackedCart:
    case Trevalo::MountingFlownInstall:
        return QStringLiteral("profile");
    default:
        return QStringLiteral("top");
    }
}
} // namespace

void SourcesView::UpdateMainArrayDiagramsVisibilityArrows()
{
    if (!m_setUp)
        return;
    const bool day = IsDayMode();
    const QList<QPair<QLabel*, QWidget*>> arrows{
        {m_ui.lblShowMainArrayTopViewDiagramArrow, m_ui.frmSourcesTab_TopViewWidget},
        {m_ui.lblShowMainArrayProfileDiagramArrow, m_ui.frmSourcesTab_AimingViewWidget},
        {m_ui.lblShowMainArrayDirectSoundDiagramArrow, m_ui.frmSourcesTab_AcousticViewWidget},
        {m_ui.lblShowHorizontalArrayProfileDiagramArrow, m_ui.frmHorizontalArrayAimingViewWidget},
        {m_ui.lblShowHorizontalArrayPolarDiagramArrow, m_ui.frmHorizontalArrayPolarPatternDiagramContainer}};
    for (const auto& arrow : arrows)
        arrow.first->setPixmap(FoldingArrow(!arrow.second->isHidden(), day));
}

void SourcesView::UpdateMainArrayAcousticDiagrams()
{
    if (!m_setUp)
        return;
    const bool horizontal = m_selectedMainArray && m_selectedMainArray->GetSplayAngleRange() == 2
        && m_selectedMainArray->IsMountedHorizontally();
    if (horizontal)
    {
        const QSharedPointer<Loudspeaker> cabinet =
            m_selectedMainArray->GetSelectedLoudspeaker(ApplicationExtended_Interface::ViewSources);
        if (cabinet != m_horizontalArrayAimingViewWidget->GetLoudspeaker())
        {
            UpdateMainArraySelectedLoudspeakerTitles();
            m_horizontalArrayAimingViewWidget->SetLoudspeaker(cabinet);
        }
    }
    m_ui.frmAcousticsHorizontalArrayDiagrams->setVisible(horizontal);
    m_ui.frmAcousticsVerticalArrayDiagrams->setVisible(!horizontal);
}

void SourcesView::UpdateBeamcraftEnabledState(bool enabled)
{
    m_ui.frmSettingsQH->setVisible(enabled);
    m_ui.hLineQHBottom->setVisible(enabled);
    m_ui.lblSourcesTab_DSL->setText(enabled ? QStringLiteral("Direct sound level vs. distance / dB SPL (processed)")
                                            : QStringLiteral("Direct sound level vs. distance / dB SPL"));
}

void SourcesView::UpdateBeamcraftSlots()
{
    if (!m_setUp || !m_selectedMainArray || !m_selectedMainArray->IsBeamcraftEnabled())
        return;
    QComboBox* box = m_ui.cbxSourcesTab_QhProcessedSlot;
    const bool wasBlocked = box->blockSignals(true);
    box->clear();
    const auto slotList = m_selectedMainArray->GetBeamcraftSlotSettingsList();
    for (int i = 0; i < 10 && i < slotList.size(); ++i)
    {
        const Beamcraft::BeamcraftSlotSettings* slot = slotList.at(i);
        if (!slot)
            continue;
        const int number = i + 1;
        const bool warning = slot->IsInWarningState();
        const QString name = slot->GetName();
        QString text;
        if (number == 1)
            text = QStringLiteral("1: Bypass");
        else if (warning)
            text = name.isEmpty() ? QStringLiteral(": --") : name;
        else
            text =
                name.isEmpty() ? QStringLiteral("%1: --").arg(number) : QStringLiteral("%1: %2").arg(number).arg(name);
        const QIcon icon = warning && number > 1
            ? QIcon(QStringLiteral(":/Resources/kelvonBeamcraftSlotWarning%1.svg").arg(number))
            : QIcon();
        box->addItem(icon, text, number);
        // A slot shown by its name alone is still picked by its number.
        box->setItemData(box->count() - 1, number, ComboBox::EntryNumberRole);
    }
    box->setToolTip(m_selectedMainArray->GetBeamcraftTooltipText());
    box->setCurrentIndex(m_selectedMainArray->GetCurrentBeamcraftSlotIndex());
    UpdateBeamcraftSlotComment();
    box->blockSignals(wasBlocked);
}

void SourcesView::UpdateBeamcraftSlotComment()
{
    if (!m_setUp)
        return;
    QLineEdit* field = m_ui.ledSourcesTab_QhProcessedSlotComment;
    field->clear();
    field->setToolTip(QString());
    const Beamcraft::BeamcraftSlotSettings* slot =
        m_selectedMainArray ? m_selectedMainArray->GetCurrentBeamcraftSlotSettings() : nullptr;
    if (!slot)
        return;
    const QString comment = slot->GetComment();
    const int width = field->contentsRect().width() - 2 * field->textMargins().left() - 6;
    field->setText(field->fontMetrics().elidedText(
        ShownText::Line(comment, ShownText::NoteLength), Qt::ElideRight, qMax(0, width)));
    field->setToolTip(UiUtilities::PlainToolTip(comment));
}

void SourcesView::OnBeamcraftEnabledChanged(bool enabled)
{
    UpdateBeamcraftEnabledState(enabled);
    if (enabled)
    {
        UpdateBeamcraftSlots();
        UpdateBeamcraftSlotComment();
    }
}

void SourcesView::OnBeamcraftSlotNumberChanged(int number)
{
    QComboBox* box = m_ui.cbxSourcesTab_QhProcessedSlot;
    const bool wasBlocked = box->blockSignals(true);
    box->setCurrentIndex(number - 1);
    box->blockSignals(wasBlocked);
    UpdateBeamcraftSlotComment();
}

void SourcesView::OnBeamcraftSlotOrderChanged(int, int)
{
    UpdateBeamcraftSlots();
}

void SourcesView::OnBeamcraftSlotNameChanged(int number, const QString& name)
{
    if (!m_selectedMainArray)
        return;
    const int index = m_ui.cbxSourcesTab_QhProcessedSlot->findData(number);
    const auto slotList = m_selectedMainArray->GetBeamcraftSlotSettingsList();
    if (index < 0 || number < 1 || number > slotList.size() || !slotList.at(number - 1))
        return;
    m_ui.cbxSourcesTab_QhProcessedSlot->setItemText(
        index, slotList.at(number - 1)->IsInWarningState() ? name : QStringLiteral("%1: %2").arg(number).arg(name));
}

void SourcesView::OnBeamcraftSlotCommentChanged()
{
    UpdateBeamcraftSlotComment();
}

void SourcesView::OnBeamcraftSlotSettingsFlagsChanged(int, Beamcraft::BeamcraftSlotFlags)
{
    UpdateBeamcraftSlots();
}

void SourcesView::OnBeamcraftSlotSettingsDataVersionChanged(int, const QVersionNumber&)
{
    UpdateBeamcraftSlots();
}

void SourcesView::on_cbxSourcesTab_QhProcessedSlot_currentIndexChanged(int index)
{
    if (m_selectedMainArray && index >= 0)
        m_selectedMainArray->SetCurrentBeamcraftSlotIndex(
            m_ui.cbxSourcesTab_QhProcessedSlot->itemData(index).toInt() - 1);
    ShowQhSlotWarning();
}

void SourcesView::on_cbxSourcesTab_QhProcessedSlot_activated(int)
{
    ShowQhSlotWarning();
}

void SourcesView::ShowQhSlotWarning()
{
    const int index = m_ui.cbxSourcesTab_QhProcessedSlot->currentIndex();
    const int slotIndex = index < 0 ? -1 : m_ui.cbxSourcesTab_QhProcessedSlot->itemData(index).toInt() - 1;
    const auto slotList = m_selectedMainArray ? m_selectedMainArray->GetBeamcraftSlotSettingsList()
                                              : QVector<Beamcraft::BeamcraftSlotSettings*>{};
    const Beamcraft::BeamcraftSlotSettings* slot =
        slotIndex >= 0 && slotIndex < slotList.size() ? slotList.at(slotIndex) : nullptr;
    SourceGroupsUi::ShowSlotWarning(
        m_ui.cbxSourcesTab_QhProcessedSlot, slot ? slot->GetWarningMessageText() : QString());
}

void SourcesView::UpdateMainArrayFrequencies()
{
    if (!m_viewManager || !m_setUp)
        return;
    const double high = m_viewManager->GetMappingFrequencyMainArraysHigh();
    const double low = m_viewManager->GetMappingFrequencyMainArraysLow();
    const QList<QPair<QComboBox*, double>> selectors{{m_ui.cbxSourcesTab_MainArraySignalHiMidFrequency, high},
        {m_ui.cbxSourcesTab_MainArraySignalLoMidFrequency, low},
        {m_ui.cbxHorizontalArrayPolarPatternFrequency1, m_viewManager->GetMappingFrequencyArcArraysHigh()},
        {m_ui.cbxHorizontalArrayPolarPatternFrequency2, m_viewManager->GetMappingFrequencyArcArraysLow()}};
    for (const auto& selector : selectors)
    {
        const bool wasBlocked = selector.first->blockSignals(true);
        selector.first->setCurrentIndex(selector.first->findData(qRound(selector.second)));
        selector.first->blockSignals(wasBlocked);
    }
    const bool broadband = high < 0.0;
    m_ui.frmSignalCurve2->setVisible(!broadband);
    m_ui.frmSignalWeighting->setVisible(broadband);
    if (broadband)
        m_ui.cbxSourcesTab_MainArraySignalLevelWeighting->setCurrentIndex(m_viewManager->GetBroadBandSignalWeighting());
    m_levelOverDistanceViewWidget->SetFrequency(0, high);
    if (high > 0.0)
        m_levelOverDistanceViewWidget->SetFrequency(1, low);
    else
        m_levelOverDistanceViewWidget->RemoveDataset(1);
}

void SourcesView::on_cbxSourcesTab_MainArraySignalHiMidFrequency_currentIndexChanged(int index)
{
    if (m_viewManager && index != -1)
        m_viewManager->SetMappingFrequencyMainArraysHigh(
            double(m_ui.cbxSourcesTab_MainArraySignalHiMidFrequency->itemData(index).toInt()));
}

void SourcesView::on_cbxSourcesTab_MainArraySignalLoMidFrequency_currentIndexChanged(int index)
{
    if (m_viewManager && index != -1)
        m_viewManager->SetMappingFrequencyMainArraysLow(
            double(m_ui.cbxSourcesTab_MainArraySignalLoMidFrequency->itemData(index).toInt()));
}

void SourcesView::on_cbxSourcesTab_MainArraySignalLevelWeighting_currentIndexChanged(int index)
{
    if (m_viewManager && index >= 0)
        m_viewManager->SetBroadBandSignalWeighting(index);
}

void SourcesView::on_cbxHorizontalArrayPolarPatternFrequency1_currentIndexChanged(int index)
{
    if (m_viewManager && index != -1)
        m_viewManager->SetMappingFrequencyArcArraysHigh(
            m_ui.cbxHorizontalArrayPolarPatternFrequency1->itemData(index).toDouble());
}

void SourcesView::on_cbxHorizontalArrayPolarPatternFrequency2_currentIndexChanged(int index)
{
    if (m_viewManager && index != -1)
        m_viewManager->SetMappingFrequencyArcArraysLow(
            m_ui.cbxHorizontalArrayPolarPatternFrequency2->itemData(index).toDouble());
}

void SourcesView::UpdateMainArrayDiagramCaptions()
{
    if (!m_setUp)
        return;
    const QSharedPointer<SourceGroup_Abstract> selected = SelectedSource();
    const auto mainArray = selected && selected->GetType() == Trevalo::SourceGroupMainArray
        ? qSharedPointerObjectCast<MainArrayController>(selected)
        : nullptr;
    const QString degree = QString(QChar(0x00B0));
    if (!mainArray)
    {
        m_ui.lblSourcesTab_HorizontalAiming->setText(
            tr("%1: Profile at %2 %3 aiming").arg(QString(), QString::number(0), degree));
        m_ui.lblSourcesTab_ArrayView->setText(tr("Array side view"));
        m_ui.pbDisplayArrayView->setText(tr("Array side view"));
        for (QWidget* captioned : std::initializer_list<QWidget*>{
                 m_ui.lblSourcesTab_HorizontalAiming, m_ui.lblSourcesTab_ArrayView, m_ui.pbDisplayArrayView})
            captioned->setToolTip(QString());
    }
    else
    {
        const QString pair = mainArray->IsPair() ? QStringLiteral(" (L)") : QString();
        const QString name = mainArray->GetName();
        const QString whole = ShownText::Line(name);
        // Each caption with the name cut to its room, the whole in its
        // tooltip.
        const auto profile = [&](const QString& shown) {
            return tr("%1%2: Profile at %3 %4 aiming")
                .arg(shown, pair, QString::number(mainArray->GetHorizontalAngle()), degree);
        };
        const auto array = [&](const QString& shown) {
            return tr("%1%2: Array %3 view").arg(shown, pair, MountingWord(mainArray->GetMounting()));
        };
        QLabel* profileLabel = m_ui.lblSourcesTab_HorizontalAiming;
        UiUtilities::SetCaption(
            profileLabel, profile(UiUtilities::CaptionName(name, profileLabel->fontMetrics())), profile(whole));
        QLabel* arrayLabel = m_ui.lblSourcesTab_ArrayView;
        UiUtilities::SetCaption(
            arrayLabel, array(UiUtilities::CaptionName(name, arrayLabel->fontMetrics())), array(whole));
        UiUtilities::SetCaption(m_ui.pbDisplayArrayView,
            array(UiUtilities::CaptionName(name, m_ui.pbDisplayArrayView->fontMetrics())), array(whole));
    }
    UpdateMainArraySelectedLoudspeakerTitles();
}

void SourcesView::UpdateMainArrayMechanics()
{
    if (!m_setUp)
        return;
    const Units::MeasuringUnits units = MeasuringUnits();
    const QSharedPointer<SourceGroup_Abstract> selected = SelectedSource();
    if (selected && selected->GetType() == Trevalo::SourceGroupMainArray && m_selectedMainArray)
    {
        if (m_selectedMainArray->IsFlown())
        {
            UpdateMainArrayLoadLimitsFlown();
            UpdateMainArrayPickpointsFlown();
        }
        else
        {
            UpdateMainArrayLoadLimitsStacked();
            UpdateMainArrayPickpointsStacked();
        }
        m_ui.lblTotalWeight->setText(StringHelpers::FormatMeasuringValueWithUnit(
            m_selectedMainArray->GetWeight(), Units::Weight, units, 0, true));
        m_ui.frmProfileDiagramCenterOfGravityLegend->setVisible(!m_selectedMainArray->IsMountedHorizontally());
        m_ui.frmProfileDiagramPickpointsLegend->setVisible(m_selectedMainArray->IsFlown());
        UpdatePickPointLoadUi();
        m_ui.lblHeightLowestEdge->setText(m_selectedMainArray->IsFlown()
                ? StringHelpers::FormatMeasuringValueWithUnit(
                    m_selectedMainArray->GetHeightOfLowestEdge(), Units::Length, units, 2, true)
                : QStringLiteral("--"));
    }
    UpdateMainArrayDiagramCaptions();
    UpdateMainArrayCompressionModeUi();
}

void SourcesView::UpdateMainArrayLoadLimitsFlown()
{
    const QSharedPointer<SourceGroup_Abstract> selected = SelectedSource();
    if (!selected || selected->GetType() != Trevalo::SourceGroupMainArray || !m_selectedMainArray
        || !m_selectedMainArray->IsFlown())
        return;
    const double n = m_selectedMainArray->GetMaxLoad(false);
    const double b = m_selectedMainArray->GetMaxLoad(true);
    m_ui.lblTension->setText(m_selectedMainArray->SupportsCompressionMode() ? tr("Tension:") : tr("Load:"));
    m_ui.lblTensionLoadOk->setText(SourcesViewRules::LoadVerdict(n, b));
    m_ui.lblTensionLoadLimit->setText(SourcesViewRules::LoadPercentageText(n));
    m_ui.lblTensionBgvLimits->setText(
        m_selectedMainArray->GetLimitDescription(true, MainArrayController::LoadLimitModeNormal));
    const bool hasCabinets = m_selectedMainArray->GetLoudspeakerCount() > 0;
    UiUtilities::SetCustomStyleSheet(m_ui.frmTensionLoadHeader, SourcesViewRules::LoadHeaderStyle(n, b, hasCabinets));
    if (!hasCabinets)
    {
        m_ui.lblTensionLoadOk->setText(QStringLiteral("--"));
        m_ui.lblTensionLoadLimit->clear();
        m_ui.lblTensionBgvLimits->clear();
    }
}

void SourcesView::UpdateMainArrayLoadLimitsStacked()
{
    const QSharedPointer<SourceGroup_Abstract> selected = SelectedSource();
    if (!selected || selected->GetType() != Trevalo::SourceGroupMainArray || !m_selectedMainArray
        || m_selectedMainArray->IsFlown())
        return;
    const QString caption = tr("Safety:");
    if (m_ui.lblTension->text() != caption)
        m_ui.lblTension->setText(caption);
    const bool hasCabinets = m_selectedMainArray->GetLoudspeakerCount() > 0;
    if (hasCabinets && !m_selectedMainArray->IsStable())
    {
        UiUtilities::SetCustomStyleSheet(m_ui.frmTensionLoadHeader, QStringLiteral("frameKelvonLoadHeaderRed"));
        m_ui.lblTensionLoadOk->setText(tr("WARNING! Secure against tipping over"));
    }
    else if (hasCabinets)
    {
        UiUtilities::SetCustomStyleSheet(m_ui.frmTensionLoadHeader, QStringLiteral("frameKelvonLoadHeaderGreen"));
        m_ui.lblTensionLoadOk->setText(QStringLiteral("Stable setup"));
    }
    else
    {
        UiUtilities::SetCustomStyleSheet(m_ui.frmTensionLoadHeader, QStringLiteral("frameKelvonLoadHeaderDefault"));
        m_ui.lblTensionLoadOk->setText(QStringLiteral("--"));
    }
    // A stacked array has no load percentage: none of an array shown
    // before may stay.
    m_ui.lblTensionLoadLimit->clear();
    m_ui.lblTensionBgvLimits->clear();
}

void SourcesView::UpdateMainArrayPickpointsFlown()
{
    const RiggingHardware* frame = m_selectedMainArray ? m_selectedMainArray->GetFlyingFrame() : nullptr;
    if (!frame)
        return;
    m_ui.edFrontPickpointHole->setText(frame->GetPickpointDescription(frame->GetFrontPickpointHole()));
    m_ui.edRearPickpointHole->setText(frame->GetPickpointDescription(frame->GetRearPickpointHole()));
    const bool stepping = frame->GetPickPoints().size() > 2;
    for (QPushButton* button :
        {m_ui.pbFrontPickpointInc, m_ui.pbFrontPickpointDec, m_ui.pbRearPickpointInc, m_ui.pbRearPickpointDec})
        button->setEnabled(stepping);
    if (!frame->IsSinglePickpointValid())
    {
        m_ui.lblSinglePickpointHole->setText(tr("invalid"));
        m_ui.lblSinglePickpointPos->setText(tr("invalid"));
        UiUtilities::SetCustomStyleSheet(m_ui.lblSinglePickpointHole, redLabelStyle);
        UiUtilities::SetCustomStyleSheet(m_ui.lblSinglePickpointPos, redLabelStyle);
        return;
    }
    if (SourcesViewRules::IsSinglePickpointOffered(*m_selectedMainArray, *frame))
    {
        m_ui.lblSinglePickpointHole->setText(frame->GetSinglePickpointDescription(frame->GetSinglePickpointHole()));
        m_ui.lblSinglePickpointPos->setText(StringHelpers::FormatMeasuringValueWithUnit(
            frame->GetSinglePickpointPos(), Units::ShortLength, MeasuringUnits(), 1, true));
    }
    else
    {
        m_ui.lblSinglePickpointHole->setText(QStringLiteral("--"));
        m_ui.lblSinglePickpointPos->setText(QStringLiteral("--"));
    }
    UiUtilities::SetCustomStyleSheet(m_ui.lblSinglePickpointHole, defaultLabelStyle);
    UiUtilities::SetCustomStyleSheet(m_ui.lblSinglePickpointPos, defaultLabelStyle);
}

void SourcesView::UpdateMainArrayPickpointsStacked()
{
    for (QLineEdit* field : {m_ui.edFrontPickpointHole, m_ui.edRearPickpointHole})
        field->setText(QStringLiteral("--"));
    m_ui.lblSinglePickpointHole->setText(QStringLiteral("--"));
    m_ui.lblSinglePickpointPos->setText(QStringLiteral("--"));
}

void SourcesView::UpdatePickPointLoadUi()
{
    if (!m_selectedMainArray)
        return;
    const bool zeroDegrees =
        m_selectedMainArray->SupportsCompressionMode() && m_ui.stackedViewsContainer->currentIndex() == 1;
    const double front =
        zeroDegrees ? m_selectedMainArray->GetFrontLoadZeroDegrees() : m_selectedMainArray->GetFrontLoad();
    const double rear =
        zeroDegrees ? m_selectedMainArray->GetRearLoadZeroDegrees() : m_selectedMainArray->GetRearLoad();
    const bool stacked = m_selectedMainArray->GetMounting() == Trevalo::MountingStacked;
    const bool flown = m_selectedMainArray->IsFlown();
    const Units::MeasuringUnits units = MeasuringUnits();
    const QList<QPair<QLabel*, double>> loads{{m_ui.lblFrontLoad, front}, {m_ui.lblRearLoad, rear}};
    for (const auto& load : loads)
    {
        UiUtilities::SetCustomStyleSheet(load.first, load.second > 0.0 || stacked ? defaultLabelStyle : redLabelStyle);
        if (!flown)
            load.first->setText(QStringLiteral("--"));
        else if (load.second > 0.0)
            load.first->setText(
                StringHelpers::FormatMeasuringValueWithUnit(load.second, Units::Weight, units, 0, true));
        else
            load.first->setText(tr("invalid"));
    }
}

void SourcesView::UpdateMainArrayCompressionModeUi()
{
    if (!m_setUp)
        return;
    m_ui.frmCompressionLoadHader->hide();
    const QSharedPointer<SourceGroup_Abstract> selected = SelectedSource();
    if (!selected || selected->GetType() != Trevalo::SourceGroupMainArray || !m_selectedMainArray
        || !m_selectedMainArray->SupportsCompressionMode() || !m_selectedMainArray->IsFlown())
        return;
    m_ui.frmCompressionLoadHader->show();
    const double n = m_selectedMainArray->GetMaxLoadCompression(false);
    const double b = m_selectedMainArray->GetMaxLoadCompression(true);
    m_ui.lblCompressionLoadOk->setText(SourcesViewRules::LoadVerdict(n, b));
    m_ui.lblCompressionLoadLimit->setText(SourcesViewRules::LoadPercentageText(n));
    m_ui.lblCompressionBgvLimits->setText(
        m_selectedMainArray->GetLimitDescription(true, MainArrayController::LoadLimitModeCompression));
    const bool compression = m_selectedMainArray->IsCompressionModeEnabled();
    const bool hasCabinets = m_selectedMainArray->GetLoudspeakerCount() > 0;
    UiUtilities::SetCustomStyleSheet(
        m_ui.frmCompressionLoadHaderContent, SourcesViewRules::LoadHeaderStyle(n, b, hasCabinets && compression));
    if (!hasCabinets || !compression)
    {
        m_ui.lblCompressionLoadOk->setText(QStringLiteral("--"));
        m_ui.lblCompressionLoadLimit->clear();
        m_ui.lblCompressionBgvLimits->clear();
    }
    m_ui.frmSourcesTab_ArrayViewLegendGrabLink->hide();
    (m_compressionModeSetupShown ? m_compressionModeSetupWidget : m_arrayViewWidget)->Update();
    UpdatePickPointLoadUi();
    const double g = m_selectedMainArray->GetGrabLinkLoudspeakerNumber();
    if (compression && g > 0.0)
    {
        m_ui.frmSourcesTab_ArrayViewLegendGrabLink->show();
        if (m_compressionModeSetupShown)
        {
            const int box = SourcesViewRules::GrabLinkBoxNumber(g);
            switch (SourcesViewRules::GrabLinkBoxOf(g))
            {
            case SourcesViewRules::GrabLinkBox::Top:
                m_ui.lblGrabLinkLegendDescription->setText(tr("Grab link: Top box %1").arg(box));
                break;
            case SourcesViewRules::GrabLinkBox::Mid:
                m_ui.lblGrabLinkLegendDescription->setText(tr("Grab link: Mid box %1").arg(box));
                break;
            case SourcesViewRules::GrabLinkBox::Bottom:
                m_ui.lblGrabLinkLegendDescription->setText(tr("Grab link: Bottom box %1").arg(box));
                break;
            }
        }
        else
            m_ui.lblGrabLinkLegendDescription->setText(tr("Grab link"));
    }
}

void SourcesView::OnCompressionModeEnabledChanged(bool enabled)
{
    const bool show = enabled && m_selectedMainArray && m_selectedMainArray->IsFlown();
    m_ui.frmCompressionModeSetup->setVisible(show);
    m_ui.frmSourcesTab_ArrayViewLegendGrabLink->setVisible(show);
    m_ui.lblSourcesTab_ArrayView->setVisible(!show);
    if (!enabled)
    {
        m_ui.stackedViewsContainer->setCurrentIndex(0);
        m_ui.pbDisplayArrayView->setChecked(true);
        m_compressionModeSetupShown = false;
    }
}

void SourcesView::UpdateMainArraySelectedLoudspeakerTitles()
{
    if (!m_selectedMainArray || !m_setUp)
        return;
    const QSharedPointer<Loudspeaker> cabinet =
        m_selectedMainArray->GetSelectedLoudspeaker(ApplicationExtended_Interface::ViewSources);
    if (!cabinet)
    {
        m_ui.lblShowHorizontalArrayProfileDiagramHeader->setText(
            tr("Note: Detailed information can only be provided when a cabinet has been selected."));
        m_ui.lblShowHorizontalArrayProfileDiagramHeader->setToolTip(QString());
        return;
    }
    const int index = m_selectedMainArray->GetSelectedLoudspeakerIndex(ApplicationExtended_Interface::ViewSources);
    const int number = m_selectedMainArray->IsFlown() ? index + 1 : m_selectedMainArray->GetLoudspeakerCount() - index;
    const auto caption = [this, number](const QString& shown) {
        return tr("%1%2: Aiming Profile of cabinet %3")
            .arg(shown, m_selectedMainArray->IsPair() ? QStringLiteral(" (L)") : QString())
            .arg(number);
    };
    QLabel* header = m_ui.lblShowHorizontalArrayProfileDiagramHeader;
    UiUtilities::SetCaption(header,
        caption(UiUtilities::CaptionName(m_selectedMainArray->GetName(), header->fontMetrics())),
        caption(ShownText::Line(m_selectedMainArray->GetName())));
}

void SourcesView::StepPickpoint(bool front, int step)
{
    const RiggingHardware* frame = m_selectedMainArray ? m_selectedMainArray->GetFlyingFrame() : nullptr;
    if (!frame)
        return;
    if (front)
        m_selectedMainArray->SetFrontPickpoint(frame->GetFrontPickpointHole() + step);
    else
        m_selectedMainArray->SetRearPickpoint(frame->GetRearPickpointHole() + step);
}

void SourcesView::on_pbFrontPickpointInc_clicked()
{
    StepPickpoint(true, 1);
}

void SourcesView::on_pbFrontPickpointDec_clicked()
{
    StepPickpoint(true, -1);
}

void SourcesView::on_pbRearPickpointInc_clicked()
{
    StepPickpoint(false, 1);
}

void SourcesView::on_pbRearPickpointDec_clicked()
{
    StepPickpoint(false, -1);
}
