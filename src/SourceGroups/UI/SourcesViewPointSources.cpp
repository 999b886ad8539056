// The point-source-group and SUB-array pages of the Sources page.
#include "SourceGroups/UI/SourcesView.h"

#include "Application/Controller/Preferences.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SharedViews/UI/AimingViewWidget.h"
#include "SharedViews/UI/ColorScaleWidget.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/C3dPlotPointSourceGroupViewWidget.h"
#include "SourceGroups/UI/LevelOverDistanceViewWidget.h"
#include "SourceGroups/UI/PointSourceBalloonDiagramWidget.h"
#include "SourceGroups/UI/SourcesViewRules.h"
#include "SourceGroups/UI/SubArrayPolarDiagramWidget.h"
#include "SourceGroups/UI/SubArrayTopViewWidget.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/InputRefusal.h"
#include "Utility/UI/UiUtilities.h"
#include "kvCore/ShownText.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <cmath>

namespace
{
// Links the controls of the point-source-group and SUB-array pages to the view manager, and hands
// the selected group, cabinet and SUB array to the diagram widgets. User input arrives in the
// on_... slots, which mostly write one setting to the view manager; the Update... methods go the
// other way and fill the controls from it, with signals blocked where a change would run a slot
// again. The cabinet shown follows the selection signal of the current group, and its type decides
// which frequencies are offered. The chosen frequency in turn decides whether interferences,
// weighting and autocalculation are available. Until m_setUp is true the Set... and Update...
// methods leave the page's widgets alone, and a null view manager makes the slots that write to it
// do nothing.
constexpr int subwooferFallbackItem = 2; // 50 Hz
constexpr double topColorStepDb = 1.0;
// The two broadband signals travel as negative codes wherever a frequency in hertz is expected: as
// item data in the selector and as the view manager's mapping frequency. Being negative, they
// cannot clash with a real frequency.
constexpr int broadbandPinkNoise = -1;
constexpr int broadbandIec60268 = -2;
// Interferences of point sources are shown up to this frequency.
constexpr double lowBandLimitHz = 163.0;

// The bands differ in what the page allows: Low permits interferences and autocalculation, High
// only autocalculation, and Broadband neither, but it offers a weighting.
enum class SignalBand
{
    Broadband,
    Low,
    High
};

SignalBand SignalBandOf(int frequency)
{
    // The codes must be tested first, because -1 and -2 are also below the limit and would
    // otherwise count as Low. After that 163 is still Low and 164 is High.
    if (frequency == broadbandPinkNoise || frequency == broadbandIec60268)
        return SignalBand::Broadband;
    return frequency <= lowBandLimitHz ? SignalBand::Low : SignalBand::High;
}

// The view manager's SUB-array frequency is the frequency in hertz, the
// selector's entries read "32 Hz" to "125 Hz".
const QList<int> subArrayFrequencies{32, 40, 50, 63, 80, 100, 125};
} // namespace

// Moves the signal connections from the old group to the new one, then brings the page in line. A
// null group is allowed and empties the three cabinet diagrams.
void SourcesView::SetSelectedPointSourceGroup(const QSharedPointer<PointSourceGroup>& group)
{
    // Drops every connection from the old group to this view in one call, so a group that is no
    // longer shown cannot change the page. It has to run before the member is overwritten.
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
    // A newly set group does not announce the selection it already has, so the handler is called
    // directly. It must be given ViewSources, since it ignores other views.
    if (group)
        OnPointSourceSelectionChanged(ApplicationExtended_Interface::ViewSources);
    else
    {
        // The aiming widget serves as the record of which cabinet has its type change connected to
        // this view. It must be asked before it is set to null below, or the connection could no
        // longer be found and removed.
        if (const QSharedPointer<Loudspeaker> shown = m_pointSourceAimingViewWidget->GetLoudspeaker())
            disconnect(
                shown.data(), &Loudspeaker::LoudspeakerTypeChanged, this, &SourcesView::OnLoudspeakerTypeChanged);
        m_pointSourceBalloonDiagramWidget->SetLoudspeaker(nullptr);
        m_pointSourceAimingViewWidget->SetLoudspeaker(nullptr);
        m_pointSourceLevelOverDistanceViewWidget->SetLoudspeaker(nullptr);
    }
    m_ui.pgbPsgCalculationProgress->setValue(0);
    // With autocalculation off nothing recalculates by itself, so the star tells the user that the
    // mapping is waiting for a click.
    if (m_viewManager && !m_viewManager->GetAutocalculatePointSources())
        m_ui.pbPsgRecalculate->setText(TextRecalculateRequired());
    UpdatePointSources();
}

void SourcesView::SetSelectedSubArray(QSharedPointer<SubArray> subArray)
{
    // Setting the same SUB array again is a no-op, which avoids a second connection and a needless
    // refresh. Null is let through even when nothing is selected, so the widgets are still told to
    // clear.
    if (subArray && subArray == m_selectedSubArray)
        return;
    // Names the one signal connected below, so other connections between the two objects survive.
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

// Refreshes the whole point source page from the selected group. The frequency list is refilled
// before the mapping frequency is applied, because that step looks the frequency up in the list.
void SourcesView::UpdatePointSources()
{
    if (!m_setUp)
        return;
    m_pointSourceGroupViewWidget->SetPointSourceGroup(m_selectedPointSourceGroup);
    // Without a selected cabinet there is no type to choose the frequencies by, so the list stays
    // as it is.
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

// Refills the selector for a cabinet type while trying to keep the chosen signal. The old type is
// not needed, hence the unnamed parameter. If the new list also has the kept 63 Hz, it is selected
// again silently; if not, the fallback item is chosen and the view manager learns of it through
// the selector's slot.
void SourcesView::UpdatePointSourceFrequenciesList(Trevalo::LoudspeakerTypeFlags, Trevalo::LoudspeakerTypeFlags type)
{
    QComboBox* box = m_ui.cbxSourcesTab_PointSourcesSignalFrequency;
    // Clearing and filling a combo box changes its current index several times. Unblocked, each
    // change would run the slot and overwrite the stored frequency with a passing value.
    const bool wasBlocked = box->blockSignals(true);
    double kept = 0.0;
    // The choice has to be read before the box is cleared. An empty box has none yet, so the first
    // fill takes the stored mapping frequency.
    if (box->count() > 0)
        kept = box->currentData().toDouble();
    else if (m_viewManager)
        kept = m_viewManager->GetMappingFrequencyPointSources();
    box->clear();
    for (double frequency : SourcesViewRules::PointSourceFrequencies(type))
        box->addItem(tr("%1 Hz").arg(frequency, 0, 'g', 6), frequency);
    // Both broadband entries follow the frequencies for every type, so a kept broadband signal (-1
    // or -2) is found again after a change of cabinet.
    box->addItem(tr("Broadband Pink noise"), broadbandPinkNoise);
    box->addItem(tr("Broadband IEC60268"), broadbandIec60268);
    int found = -1;
    // Compares with a small tolerance because the values are doubles, and stops at the first
    // match.
    for (int i = 0; i < box->count() && found < 0; ++i)
        if (std::abs(box->itemData(i).toDouble() - kept) < 1e-9)
            found = i;
    if (found >= 0)
    {
        box->setCurrentIndex(found);
        box->blockSignals(wasBlocked);
        return;
    }
    // The index is taken to -1 while still blocked, then set to the fallback with the earlier
    // blocking state restored. That last step is a real change, so currentIndexChanged is emitted
    // and the slot stores the new frequency, unless the caller had blocked the box itself.
    box->setCurrentIndex(-1);
    box->blockSignals(wasBlocked);
    box->setCurrentIndex(subwooferFallbackItem);
}

// Page 0 of the stack is the profile and page 1 the balloon. Any other button leaves the page
// unchanged.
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
    // The icon name is put together from state and mode: an open section in day mode gives
    // kelvonFoldingWidgetOpen_day.svg, a closed one otherwise kelvonFoldingWidgetClosed.svg.
    const QString suffix = IsDayMode() ? QStringLiteral("_day") : QString();
    const auto arrow = [&suffix](bool open) {
        return QPixmap(QStringLiteral(":/Resources/kelvonFoldingWidget%1%2.svg")
                           .arg(open ? QStringLiteral("Open") : QStringLiteral("Closed"), suffix));
    };
    // isHidden() tells whether the section itself was folded away. isVisible() would also be false
    // while a parent is not shown, and the arrow would then point the wrong way.
    m_ui.lblShowPsgSplMappingArrow->setPixmap(arrow(!m_ui.frmPointSourceSplMapping->isHidden()));
    m_ui.lblShowPsgProfileAndBalloonDiagramsArrow->setPixmap(
        arrow(!m_ui.stackedWidgetPsgProfileAndBalloon->isHidden()));
}

void SourcesView::OnSubArrayHighestSplChanged(double spl)
{
    if (m_viewManager)
        m_viewManager->SetHighestCalculatedSpl(ViewPropertiesType::SourcesTabSubArray, spl);
}

// A negative level stands for "no result" and is shown as the placeholder text, while 0.0 is still
// a level. The view manager receives the raw value in both cases.
void SourcesView::OnPointSourceHighestSplChanged(double spl)
{
    m_ui.lblPointSourcesHighestSpl->setText(spl >= 0.0
            ? StringHelpers::FormatMeasuringValueWithUnit(spl, Units::Level, MeasuringUnits(), 1, true)
            : StringHelpers::NoLevelWithUnit());
    if (m_viewManager)
        m_viewManager->SetHighestCalculatedSpl(ViewPropertiesType::SourcesTabPointSourceGroups, spl);
}

void SourcesView::OnPointSourceProgressChanged(double progress)
{
    // The cast cuts off the fraction, so 99.9 shows as 99 and the bar does not report 100 too
    // early.
    m_ui.pgbPsgCalculationProgress->setValue(int(progress));
}

// When a recalculation becomes necessary, the old highest level and progress no longer describe
// the group and are cleared. The star is added only with autocalculation off, where the user has
// to start the calculation. When the need is over, just the button text goes back.
void SourcesView::OnPointSourceRecalculationNeededChanged(bool needed)
{
    if (!needed)
    {
        m_ui.pbPsgRecalculate->setText(TextRecalculate());
        return;
    }
    m_ui.lblPointSourcesHighestSpl->setText(StringHelpers::NoLevelWithUnit());
    m_ui.pgbPsgCalculationProgress->setValue(0);
    if (m_viewManager && !m_viewManager->GetAutocalculatePointSources())
        m_ui.pbPsgRecalculate->setText(TextRecalculateRequired());
}

// Shows the newly selected cabinet in the diagrams and titles. Each view has its own selection, so
// a change in another view is ignored. With no cabinet selected, the list falls back to the
// frequencies of the point source type and the diagrams receive null.
void SourcesView::OnPointSourceSelectionChanged(ApplicationExtended_Interface::ViewType view)
{
    if (view != ApplicationExtended_Interface::ViewSources || !m_selectedPointSourceGroup || !m_setUp)
        return;
    // The cabinet shown so far is still held by the aiming widget, which gets the new one further
    // down. Disconnecting first keeps a deselected cabinet from changing the frequency list later.
    if (const QSharedPointer<Loudspeaker> shown = m_pointSourceAimingViewWidget->GetLoudspeaker())
        disconnect(shown.data(), &Loudspeaker::LoudspeakerTypeChanged, this, &SourcesView::OnLoudspeakerTypeChanged);
    // The selection is asked for only when the group has cabinets; an empty group counts as
    // nothing selected.
    const QSharedPointer<Loudspeaker> cabinet = m_selectedPointSourceGroup->GetLoudspeakerCount() > 0
        ? m_selectedPointSourceGroup->GetSelectedLoudspeaker(ApplicationExtended_Interface::ViewSources)
        : nullptr;
    if (cabinet)
    {
        // The unique connection keeps one type change from refilling the list twice if this
        // cabinet is already connected.
        connect(cabinet.data(), &Loudspeaker::LoudspeakerTypeChanged, this, &SourcesView::OnLoudspeakerTypeChanged,
            Qt::UniqueConnection);
        UpdatePointSourceFrequenciesList(Trevalo::LoudspeakerTypeFlags(), cabinet->GetLoudspeakerType());
    }
    else
        UpdatePointSourceFrequenciesList(
            Trevalo::LoudspeakerTypeFlags(), Trevalo::LoudspeakerTypeFlags(Trevalo::LoudspeakerPointSource));
    m_pointSourceBalloonDiagramWidget->SetLoudspeaker(cabinet);
    m_pointSourceAimingViewWidget->SetLoudspeaker(cabinet);
    m_pointSourceLevelOverDistanceViewWidget->SetLoudspeaker(cabinet);
    UpdatePointSourceSelectedLoudspeakerTitles();
}

void SourcesView::OnLoudspeakerTypeChanged(Trevalo::LoudspeakerTypeFlags oldType, Trevalo::LoudspeakerTypeFlags newType)
{
    UpdatePointSourceFrequenciesList(oldType, newType);
}

void SourcesView::OnPointSourceGrouloudspeakerDescriptorChanged()
{
    UpdatePointSourceSelectedLoudspeakerTitles();
}

// A reset may change cabinets, selection and signal together, so the complete page is refreshed
// rather than single parts.
void SourcesView::OnPointSourceGroupReset()
{
    UpdatePointSources();
}

void SourcesView::OnPointSourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataChanged(bool contains)
{
    UpdatePointSourceGroupHighestSplLabel(contains);
}

// Pink marks a highest level that leaves out unmuted cabinets without balloon data; the tooltip
// gives the reason in words. Both are set from the same flag so that they cannot disagree.
void SourcesView::UpdatePointSourceGroupHighestSplLabel(bool containsCabinetsWithoutBalloonData)
{
    UiUtilities::SetCustomStyleSheet(m_ui.lblPointSourcesHighestSpl,
        containsCabinetsWithoutBalloonData ? QStringLiteral("labelKelvonPinkReadOnly")
                                           : QStringLiteral("labelKelvonDarkReadOnly"));
    UpdatePointSourceGroupHighestSplLabelToolTip(containsCabinetsWithoutBalloonData);
}

void SourcesView::UpdatePointSourceGroupHighestSplLabelToolTip(bool containsCabinetsWithoutBalloonData)
{
    m_ui.lblPointSourcesHighestSpl->setToolTip(containsCabinetsWithoutBalloonData
            ? tr("The calculated highest SPL for the specified simulation signal.\nNote: This does not include the "
                 "level of cabinets that cannot be simulated.")
            : tr("The calculated highest SPL for the specified simulation signal"));
}

// This text and TextRecalculateRequired() double as state: the autocalculate slot reads the button
// text to learn whether a calculation is waiting. The two must therefore stay distinguishable in
// every translation.
QString SourcesView::TextRecalculate()
{
    return tr("Recalculate");
}

QString SourcesView::TextRecalculateRequired()
{
    return tr("Recalculate *");
}

// Writes number and name of the selected cabinet above the three diagrams, or a note when none is
// selected. It runs on a new selection, on a descriptor change and on a full refresh.
void SourcesView::UpdatePointSourceSelectedLoudspeakerTitles()
{
    if (!m_selectedPointSourceGroup || !m_setUp)
        return;
    const QSharedPointer<Loudspeaker> cabinet = m_selectedPointSourceGroup->GetLoudspeakerCount() > 0
        ? m_selectedPointSourceGroup->GetSelectedLoudspeaker(ApplicationExtended_Interface::ViewSources)
        : nullptr;
    if (!cabinet)
    {
        const QString note = tr("Note: Detailed information can only be provided when a cabinet has been selected.");
        m_ui.labelPointSourceAiming->setText(note);
        m_ui.labelPointSourceDSL->setText(note);
        m_ui.lblArrays_Balloon_LoudspeakerName->setText(note);
        return;
    }
    // The index counts from 0 and the titles from 1, so the cabinet at index 2 is shown as number
    // 3.
    const int number =
        m_selectedPointSourceGroup->GetSelectedLoudspeakerIndex(ApplicationExtended_Interface::ViewSources) + 1;
    // The angle is written with up to six significant digits and without trailing zeros: 12.5
    // gives "Profile at 12.5 ° aiming" and 30.0 gives "30".
    m_ui.labelPointSourceAiming->setText(tr("%1 | %2: Profile at %3 %4 aiming")
                                             .arg(number)
                                             .arg(cabinet->GetName())
                                             .arg(cabinet->GetHorizontalAngle(), 0, 'g', 6)
                                             .arg(QChar(0x00B0)));
    m_ui.labelPointSourceDSL->setText(
        tr("%1 | %2: Direct sound level vs. distance / dB SPL").arg(number).arg(cabinet->GetName()));
    m_ui.lblArrays_Balloon_LoudspeakerName->setText(tr("%1 | %2").arg(number).arg(ShownText::Line(cabinet->GetName())));
}

// Applies the stored mapping frequency to the selector, the two diagrams and the switches that
// depend on the band. Signals are blocked around each control, since the slots would otherwise
// write the half-updated state back to the view manager.
void SourcesView::UpdatePointSourcesMappingFrequencyAndWeighting() const
{
    if (!m_viewManager || !m_setUp)
        return;
    const double frequency = m_viewManager->GetMappingFrequencyPointSources();
    QComboBox* box = m_ui.cbxSourcesTab_PointSourcesSignalFrequency;
    // If the list does not offer the stored frequency, the selector keeps its entry, while the
    // diagrams below still get the stored value.
    const int found = box->findData(frequency);
    if (found >= 0)
    {
        const bool wasBlocked = box->blockSignals(true);
        box->setCurrentIndex(found);
        box->blockSignals(wasBlocked);
    }
    m_pointSourceLevelOverDistanceViewWidget->SetFrequency(0, frequency);
    m_pointSourceBalloonDiagramWidget->SetFrequency(frequency);
    const bool broadband = SignalBandOf(int(frequency)) == SignalBand::Broadband;
    QComboBox* weighting = m_ui.cbxSourcesTab_PointSourcesSignalLevelWeighting;
    const bool weightingBlocked = weighting->blockSignals(true);
    // The weighting box has entries only for broadband signals. It is emptied each time and
    // refilled if needed, so repeated calls do not pile up entries.
    weighting->clear();
    if (broadband)
    {
        weighting->addItems({QStringLiteral("dB linear"), QStringLiteral("dBA"), QStringLiteral("dBC")});
        // The stored weighting is the position in this list: 0 is linear, 1 is dBA and 2 is dBC.
        // The order of the entries must not change without the stored meaning.
        weighting->setCurrentIndex(m_viewManager->GetBroadBandSignalWeighting());
    }
    weighting->setEnabled(broadband);
    weighting->blockSignals(weightingBlocked);
    m_ui.frmPsgSignalWeighting->setVisible(broadband);
    QPushButton* interferences = m_ui.pbSourcesTab_PointSourcesSignalShowInterferences;
    const bool interferencesBlocked = interferences->blockSignals(true);
    if (broadband)
        interferences->setChecked(false);
    // The broadband test is needed as well as the limit, because the negative codes would pass the
    // comparison: -1 is less than 163.
    interferences->setEnabled(!broadband && frequency <= lowBandLimitHz);
    interferences->blockSignals(interferencesBlocked);
    QPushButton* autocalculate = m_ui.pbPsgAutocalculate;
    const bool autocalculateBlocked = autocalculate->blockSignals(true);
    if (broadband)
        autocalculate->setChecked(false);
    autocalculate->setEnabled(!broadband);
    autocalculate->blockSignals(autocalculateBlocked);
}

// Carries renamed main arrays over to the existing entries without adding or removing any. Entry 0
// is not a main array, so array i belongs to entry i + 1, which relies on the box having been
// filled in the order of GetMainArrays(true). The loop ends at the shorter of the two.
void SourcesView::UpdateShowDispersionOfNames()
{
    SourceGroupsManager* groups = Groups();
    if (!groups || !m_setUp)
        return;
    const QList<QSharedPointer<MainArrayController>> mainArrays = groups->GetMainArrays(true);
    QComboBox* box = m_ui.cbxSubArrayMappingShowDispersionOf;
    for (int i = 0; i < mainArrays.size() && i + 1 < box->count(); ++i)
        if (box->itemText(i + 1) != ShownText::Line(mainArrays.at(i)->GetName()))
            box->setItemText(i + 1, ShownText::Line(mainArrays.at(i)->GetName()));
}

// Shows the stored division in captions and buttons. A value of 3 checks the 3 dB button and any
// other value the 6 dB button. setChecked() does not emit clicked(), so the slots of these buttons
// do not run and no blocking is needed.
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
    // Turns the stored hertz into a position: 63 is entry 3. A frequency that is not in the list
    // gives -1, which leaves the selector without a selection.
    box->setCurrentIndex(subArrayFrequencies.indexOf(qRound(m_viewManager->GetMappingFrequencySubArray())));
    box->blockSignals(wasBlocked);
    const QList<QComboBox*> polar{m_ui.cbxPolarPatternFrequency1, m_ui.cbxPolarPatternFrequency2,
        m_ui.cbxPolarPatternFrequency3, m_ui.cbxPolarPatternFrequency4};
    for (int i = 0; i < polar.size(); ++i)
    {
        const bool blocked = polar.at(i)->blockSignals(true);
        // Unlike the mapping frequency, the polar frequencies are stored as box positions and need
        // no conversion. The order of the four boxes must match the numbers 0 to 3 used in their
        // slots.
        polar.at(i)->setCurrentIndex(m_viewManager->GetSubArrayPolarFrequency(i));
        polar.at(i)->blockSignals(blocked);
    }
}

// Takes over a typed signal level for all three pages, which edit the same value. A level that can
// be read is stored; otherwise the stored one stays and the user is told why. In both cases the
// field is then rewritten from the view manager with one decimal, so it shows what is in force.
void SourcesView::EditSignalLevel(QLineEdit* field)
{
    if (!m_viewManager)
        return;
    const QString typed = field->text();
    QString why;
    // The current level is passed in the same one-decimal form in which the field is filled below.
    const std::optional<double> level = SourceGroupsUi::ReadTypedSignalLevel(
        typed, MeasuringUnits(), QString::number(m_viewManager->GetSignalLevel(), 'f', 1), &why);
    if (level)
        m_viewManager->SetSignalLevel(*level);
    // The field is right again before the box takes the focus, so the
    // editingFinished of that focus change finds nothing to take.
    {
        const QSignalBlocker blocker(field);
        field->setText(QString::number(m_viewManager->GetSignalLevel(), 'f', 1));
    }
    if (!level)
        InputRefusal::Tell(m_app, tr("Signal level"), why);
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

// Switches between the bands, saving and restoring the user's switches on the way. With
// interferences on at 100 Hz, choosing 1000 Hz remembers them and turns them off, and going back
// to 100 Hz turns them on again.
void SourcesView::on_cbxSourcesTab_PointSourcesSignalFrequency_currentIndexChanged(int index)
{
    // A combo box reports -1 when it has no current item; there is no frequency to store then.
    if (!m_viewManager || index < 0)
        return;
    m_pointSourceFrequencySelected = true;
    constexpr ViewPropertiesType type = ViewPropertiesType::SourcesTabPointSourceGroups;
    const int chosen = int(m_ui.cbxSourcesTab_PointSourcesSignalFrequency->itemData(index).toDouble());
    // The previous band comes from the view manager, which must not receive the new frequency
    // until the end. Stored earlier, both bands would be equal and nothing would be remembered or
    // restored.
    const int previous = int(m_viewManager->GetMappingFrequencyPointSources());
    const SignalBand to = SignalBandOf(chosen);
    const SignalBand from = SignalBandOf(previous);
    QPushButton* interferences = m_ui.pbSourcesTab_PointSourcesSignalShowInterferences;
    QPushButton* autocalculate = m_ui.pbPsgAutocalculate;
    // The button signals are blocked, so changing a button here does not reach the view manager;
    // the branches below set the matching value there themselves.
    const auto setButton = [](QPushButton* button, bool checked, bool enabled) {
        const bool wasBlocked = button->blockSignals(true);
        button->setChecked(checked);
        button->setEnabled(enabled);
        button->blockSignals(wasBlocked);
    };
    // Broadband signals have no phase to interfere and too many bands to
    // recalculate on every edit; the switches the user had come back with
    // the first single frequency that allows them.
    const auto restoreAutocalculate = [&]() {
        // Because the button is changed silently, its slot is called by hand to pass the state on
        // and to start a waiting calculation.
        setButton(autocalculate, m_rememberedAutocalculate, true);
        on_pbPsgAutocalculate_toggled(m_rememberedAutocalculate);
    };
    if (to == SignalBand::Broadband)
    {
        setButton(interferences, false, false);
        setButton(autocalculate, false, false);
        // Going from one broadband signal to the other must not save anything, since the switches
        // are already forced off and the remembered choice would be lost.
        if (from != SignalBand::Broadband)
        {
            // Interferences are remembered only when leaving the low band. In the high band they
            // are forced off, so saving them there would replace the user's choice with false.
            if (from == SignalBand::Low)
                m_rememberedInterferences = m_viewManager->ShowInterferences(type);
            m_rememberedAutocalculate = m_viewManager->GetAutocalculatePointSources();
        }
        m_viewManager->SetShowInterferences(type, false);
        // Must come after the value has been remembered above, or false would be saved.
        if (m_pointSourceGroupViewWidget && m_viewManager->GetAutocalculatePointSources())
            m_viewManager->SetAutocalculatePointSources(false);
    }
    else if (to == SignalBand::High)
    {
        setButton(interferences, false, false);
        if (from == SignalBand::Low)
            m_rememberedInterferences = m_viewManager->ShowInterferences(type);
        m_viewManager->SetShowInterferences(type, false);
        if (from == SignalBand::Broadband)
            restoreAutocalculate();
    }
    else
    {
        // Between two low frequencies the user's current choice simply stands. Coming from another
        // band, the remembered one is put back in both button and view manager.
        if (from != SignalBand::Low)
        {
            setButton(interferences, m_rememberedInterferences, interferences->isEnabled());
            m_viewManager->SetShowInterferences(type, m_rememberedInterferences);
        }
        setButton(interferences, interferences->isChecked(), true);
        if (from == SignalBand::Broadband)
            restoreAutocalculate();
    }
    m_viewManager->SetMappingFrequencyPointSources(chosen);
    // Runs after the frequency is stored, since it reads it back to set the diagrams, the
    // weighting and the enabled state of the switches.
    UpdatePointSourcesMappingFrequencyAndWeighting();
}

void SourcesView::on_cbxSourcesTab_PointSourcesSignalLevelWeighting_currentIndexChanged(int index)
{
    if (m_viewManager && index >= 0)
        m_viewManager->SetBroadBandSignalWeighting(index);
}

void SourcesView::on_cbxSourcesTab_SubArraySignalFrequency_currentIndexChanged(int index)
{
    // Translates the position back to hertz, the reverse of UpdateSubArrayFrequencies(): entry 3
    // stores 63.
    if (m_viewManager && index >= 0 && index < subArrayFrequencies.size())
        m_viewManager->SetMappingFrequencySubArray(subArrayFrequencies.at(index));
}

void SourcesView::on_cbxPolarPatternFrequency1_currentIndexChanged(int index)
{
    if (m_viewManager)
        m_viewManager->SetSubArrayPolarFrequency(0, index);
}

void SourcesView::on_cbxPolarPatternFrequency2_currentIndexChanged(int index)
{
    if (m_viewManager)
        m_viewManager->SetSubArrayPolarFrequency(1, index);
}

void SourcesView::on_cbxPolarPatternFrequency3_currentIndexChanged(int index)
{
    if (m_viewManager)
        m_viewManager->SetSubArrayPolarFrequency(2, index);
}

void SourcesView::on_cbxPolarPatternFrequency4_currentIndexChanged(int index)
{
    if (m_viewManager)
        m_viewManager->SetSubArrayPolarFrequency(3, index);
}

// The first entry, or no entry, means that no main array is used and passes null to the widget.
void SourcesView::on_cbxSubArrayMappingShowDispersionOf_currentIndexChanged(int index)
{
    if (!m_subArrayTopViewWidget)
        return;
    QSharedPointer<MainArrayController> mainArray;
    SourceGroupsManager* groups = Groups();
    if (index > 0 && groups)
    {
        // An item's data is the main array's 64-bit unique id; 0 when it
        // cannot be read.
        const quint64 id = m_ui.cbxSubArrayMappingShowDispersionOf->itemData(index).toULongLong();
        // The cast gives null if the group found is not a main array, which has the same effect as
        // choosing none.
        mainArray = qSharedPointerObjectCast<MainArrayController>(groups->GetSourceGroup(id));
    }
    m_subArrayTopViewWidget->SetMainArrayForDispersion(mainArray);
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

// Moves the top of the color scale relative to its stored value, so a step of -1 takes 100 dB to
// 99 dB. No limit is applied here.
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

// Also called directly by the frequency slot when it restores the switch. An unchanged value ends
// the method early, so nothing is updated twice.
void SourcesView::on_pbPsgAutocalculate_toggled(bool checked)
{
    if (!m_viewManager || !m_pointSourceGroupViewWidget || m_viewManager->GetAutocalculatePointSources() == checked)
        return;
    m_viewManager->SetAutocalculatePointSources(checked);
    // Only a waiting calculation, recognized by the starred text, is made up for. If the mapping
    // is current, switching on costs no update.
    if (checked && m_ui.pbPsgRecalculate->text().contains(TextRecalculateRequired()))
    {
        m_ui.pbPsgRecalculate->setText(TextRecalculate());
        m_pointSourceGroupViewWidget->Update();
    }
}

void SourcesView::on_pbPsgRecalculate_clicked()
{
    m_ui.pbPsgRecalculate->setText(TextRecalculate());
    if (m_pointSourceGroupViewWidget)
        m_pointSourceGroupViewWidget->Recalculate();
}

void SourcesView::on_pbClearPsgSplMapping_clicked()
{
    ClearPsgSplMapping();
}

// Sets label, progress and button to the state without a result. With autocalculation off the star
// appears, because the user has to ask for the next mapping.
void SourcesView::ResetPsgSplCalculationSettings()
{
    m_ui.lblPointSourcesHighestSpl->setText(StringHelpers::NoLevelWithUnit());
    m_ui.pgbPsgCalculationProgress->setValue(0);
    m_ui.pbPsgRecalculate->setText(
        m_ui.pbPsgAutocalculate->isChecked() ? TextRecalculate() : TextRecalculateRequired());
}

void SourcesView::ClearPsgSplMapping()
{
    ResetPsgSplCalculationSettings();
    if (m_pointSourceGroupViewWidget)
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

// The resolution is kept in the application's preferences rather than in the view manager, so the
// application is needed here and may be null. True stands for the high resolution and false for
// the low one.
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
