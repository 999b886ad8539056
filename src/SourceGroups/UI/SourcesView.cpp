/*
 * Shows the selected source group on one page of a stacked widget: main array, point source group,
 * sub array or a blank page. SetupUi builds the diagrams once, connects the signals and then loads
 * the current state through OnApplicationReset. From then on changes in the model arrive as
 * signals, whose slots read the model again and refresh the widgets. Selections run through
 * SelectSources, which picks the page and passes the group to a SetSelected method; for a main
 * array that also moves the signal connections from the old array to the new one.
 */
#include "SourceGroups/UI/SourcesView.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/AimingViewWidget.h"
#include "SharedViews/UI/ArrayViewWidget.h"
#include "SharedViews/UI/ColorScaleWidget.h"
#include "SharedViews/UI/TopViewWidget.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/C3dPlotPointSourceGroupViewWidget.h"
#include "SourceGroups/UI/ClusterPolarDiagramWidget.h"
#include "SourceGroups/UI/LevelOverDistanceViewWidget.h"
#include "SourceGroups/UI/PointSourceBalloonDiagramWidget.h"
#include "SourceGroups/UI/SubArrayPolarDiagramWidget.h"
#include "SourceGroups/UI/SubArrayTopViewWidget.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/FoldHeader.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "kvCore/ShownText.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QtGlobal>

#include <algorithm>

// Q_INIT_RESOURCE must not be used inside a namespace, so this function stands at file level,
// ahead of the anonymous one. The macro makes sure the resources are registered even when they are
// linked from a static library.
static void InitSourcesViewResources()
{
    Q_INIT_RESOURCE(sourcesView);
}

namespace
{
// Index in stackedWidgetSourcesContent, after 0 for main arrays, 1 for point source groups and 2
// for sub arrays. The order of the pages in the form has to match these numbers, which
// SelectSources and GetShownSourceGroupName use directly.
constexpr int blankPage = 3;
constexpr double signalLevelStep = 0.5;

// Fills a selector from the model without the change travelling back.
class BlockedSignals
{
public:
    // Remembers the earlier blocking state so that guards can be nested. SetupUi does this on the
    // high-mid frequency box: the guard inside AddFrequencyItems finds the signals blocked already
    // and puts that state back, so the outer guard still covers the two broadband items added
    // afterwards. The object must outlive the guard.
    explicit BlockedSignals(QObject* object) : m_object(object), m_wasBlocked(object->blockSignals(true)) {}
    ~BlockedSignals() { m_object->blockSignals(m_wasBlocked); }

private:
    QObject* m_object;
    bool m_wasBlocked;
};

// The frame must already have a layout from the form, since it is used without a check. Adding the
// diagram to the layout also makes it the frame's child, if it is not one yet.
void AddDiagram(QFrame* frame, QWidget* diagram)
{
    frame->layout()->addWidget(diagram);
    frame->updateGeometry();
}

// Appends to whatever the box already holds; it does not clear it first. Each entry keeps the
// plain number as its data beside the translated text, so 125 becomes the text "125 Hz" with the
// data 125, and code can look entries up without parsing the text.
void AddFrequencyItems(QComboBox* box, const QList<int>& frequencies)
{
    BlockedSignals blocked(box);
    for (int frequency : frequencies)
        box->addItem(SourcesView::tr("%1 Hz").arg(frequency), frequency);
}

// Leaves out the alpha channel. Pure red, for example, gives "color: rgb(255,0,0);".
QString ColorStyleSheet(const QColor& color)
{
    return QStringLiteral("color: rgb(%1,%2,%3);").arg(color.red()).arg(color.green()).arg(color.blue());
}
} // namespace

SourcesView::PrintData::PrintData() : heightLabel(SourcesView::tr("n/a")), angleLabel(SourcesView::tr("n/a")) {}

SourcesView::PrintData::~PrintData() = default;

// Builds no widgets; that waits for SetupUi. The view manager is fetched once, here, and stays
// null when there is no application or project yet, so its users check it first.
SourcesView::SourcesView(ApplicationExtended_Interface* app, QWidget* parent) : QWidget(parent), m_app(app)
{
    InitSourcesViewResources();
    if (m_app && m_app->GetProject())
        m_viewManager = m_app->GetProject()->GetViewManager();
}

SourcesView::~SourcesView() = default;

// Asks the application anew on each call instead of keeping the pointer. The result is null
// without an application or a project, and callers have to test it.
SourceGroupsManager* SourcesView::Groups() const
{
    const Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    return project ? project->GetSourceGroupsManager() : nullptr;
}

QSharedPointer<SourceGroup_Abstract> SourcesView::SelectedSource() const
{
    SourceGroupsManager* groups = Groups();
    return groups ? groups->GetSelectedSource() : nullptr;
}

Units::MeasuringUnits SourcesView::MeasuringUnits() const
{
    return ToolkitSettings::Current().GetMeasuringUnits();
}

bool SourcesView::IsDayMode() const
{
    return ToolkitSettings::Current().IsDayMode();
}

void SourcesView::SetupUi()
{
    if (m_setUp)
        return;
    // Set before the widgets exist, because OnApplicationReset at the end of this method returns
    // at once without it. From here on the checks of m_setUp pass, so nothing below may call
    // Update() before the diagrams it touches have been created.
    m_setUp = true;
    m_ui.setupUi(this);
    // The size hints are taken from the bare form, before the diagrams are added to it. With them
    // as minimum sizes the scroll areas scroll the content instead of squeezing it below that
    // size.
    m_ui.scrollAreaMainArrayContent->setMinimumSize(m_ui.scrollAreaMainArrayContent->sizeHint());
    m_ui.scrollAreaPsgContent->setMinimumSize(m_ui.scrollAreaPsgContent->sizeHint());

    m_compressionModeSetupShown = false;
    m_ui.frmCompressionModeSetup->hide();
    m_ui.lblSourcesTab_ArrayView->show();
    // The group reports buttonClicked for clicks only, not for setChecked. Code that switches the
    // display itself, as ApplyCompressedModeRule does, therefore has to set the page and
    // m_compressionModeSetupShown along with the button.
    auto* displayButtons = new QButtonGroup(this);
    displayButtons->setExclusive(true);
    displayButtons->addButton(m_ui.pbDisplayArrayView);
    displayButtons->addButton(m_ui.pbCompressionModeSetup);
    connect(displayButtons, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &SourcesView::OnDisplayButtonClicked);

    m_arrayViewWidget = new ArrayViewWidget(m_app, m_ui.frmSourcesTab_ArrayViewWidget);
    AddDiagram(m_ui.frmSourcesTab_ArrayViewWidget, m_arrayViewWidget);
    m_ui.frmSourcesTab_ArrayViewLegendGrabLink->hide();
    m_ui.frmSourcesTab_ArrayViewLegendCenterOfGravityColor->setStyleSheet(QStringLiteral("color: rgb(52, 151, 209);"));
    m_ui.frmSourcesTab_ArrayViewLegendPickpointColor->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    // The same widget class serves a second time, switched to the setup of the compressed mode.
    // OnDisplayButtonClicked changes between the two by turning the pages of
    // stackedViewsContainer.
    m_compressionModeSetupWidget = new ArrayViewWidget(m_app, m_ui.frmSourcesTab_CompressionModeSetupWidget);
    m_compressionModeSetupWidget->SetCompressedModeSetup(true);
    AddDiagram(m_ui.frmSourcesTab_CompressionModeSetupWidget, m_compressionModeSetupWidget);
    m_topViewWidget =
        new TopViewWidget(m_app, ViewPropertiesType::SourcesTabMainArrays, m_ui.frmSourcesTab_TopViewWidget);
    AddDiagram(m_ui.frmSourcesTab_TopViewWidget, m_topViewWidget);
    m_aimingViewWidget = new AimingViewWidget(m_app, m_ui.frmSourcesTab_AimingViewWidget);
    AddDiagram(m_ui.frmSourcesTab_AimingViewWidget, m_aimingViewWidget);
    m_levelOverDistanceViewWidget = new LevelOverDistanceViewWidget(m_app, m_ui.frmSourcesTab_AcousticViewWidget);
    AddDiagram(m_ui.frmSourcesTab_AcousticViewWidget, m_levelOverDistanceViewWidget);
    m_horizontalArrayAimingViewWidget = new AimingViewWidget(m_app, m_ui.frmHorizontalArrayAimingViewWidget);
    AddDiagram(m_ui.frmHorizontalArrayAimingViewWidget, m_horizontalArrayAimingViewWidget);
    m_clusterPolarDiagramWidget = new ClusterPolarDiagramWidget(m_app, m_ui.frmHorizontalArrayPolarPatternDiagram);
    m_clusterPolarDiagramWidget->SetPrintMode(false);
    AddDiagram(m_ui.frmHorizontalArrayPolarPatternDiagram, m_clusterPolarDiagramWidget);
    // A line edit has no signal for being shown or resized, so this view watches its events in
    // eventFilter.
    m_ui.ledSourcesTab_QhProcessedSlotComment->installEventFilter(this);
    // The header is captured by value, because the loop variable is gone by the time a click runs
    // the handler. FoldDiagram then uses the pointer to find the row that belongs to it.
    for (QFrame* header : {m_ui.frmMainArrayTopViewDiagramHeader, m_ui.frmMainArrayProfileDiagramHeader,
             m_ui.frmMainArrayDirectSoundDiagramHeader, m_ui.frmHorizontalArrayPolarDiagramHeader,
             m_ui.frmHorizontalArrayProfileDiagramHeader})
        FoldHeader::Make(header, [this, header]() { FoldDiagram(header); });

    // Hands the rectangle of the aiming view on to the level-over-distance view. The point source
    // page links its own pair of diagrams in the same way further down.
    connect(m_aimingViewWidget, &AimingViewWidget::rectChanged, m_levelOverDistanceViewWidget,
        &LevelOverDistanceViewWidget::OnBuddyRectChanged);
    UpdateMainArrayDiagramsVisibilityArrows();
    m_ui.frmSettingsQHContent->layout()->setAlignment(Qt::AlignTop);

    {
        // The data of an entry is the slot number, not its row: slot 1 is in row 0 and slot 10 in
        // row 9. Code that picks a slot should search by data rather than use the number as an
        // index.
        BlockedSignals blocked(m_ui.cbxSourcesTab_QhProcessedSlot);
        m_ui.cbxSourcesTab_QhProcessedSlot->addItem(QStringLiteral("1 (Bypass)"), 1);
        for (int slot = 2; slot <= 10; ++slot)
            m_ui.cbxSourcesTab_QhProcessedSlot->addItem(QString::number(slot), slot);
    }
    // The cast is not checked at run time, so the form must really create a ComboBox here. The
    // same holds for the casts to PushButtonTrevalo below.
    static_cast<ComboBox*>(m_ui.cbxSourcesTab_QhProcessedSlot)->SetAutoDisable(false);

    // Box 2 takes the lower frequencies and box 1 the higher ones, which the tooltips repeat. The
    // colours follow the box numbers instead: the first goes to box 1, the second to box 2. Both
    // are read with at(), so the list needs at least two entries.
    AddFrequencyItems(m_ui.cbxHorizontalArrayPolarPatternFrequency2, {63, 125, 250, 500});
    AddFrequencyItems(m_ui.cbxHorizontalArrayPolarPatternFrequency1, {1000, 2000, 4000, 8000});
    const auto clusterColors = ClusterPolarDiagramWidget::GetPolarPlotLineColors();
    m_ui.frmHorizontalArrayPolarPatternFrequency1->setStyleSheet(ColorStyleSheet(clusterColors.at(0)));
    m_ui.frmHorizontalArrayPolarPatternFrequency2->setStyleSheet(ColorStyleSheet(clusterColors.at(1)));

    m_pointSourceLevelOverDistanceViewWidget =
        new LevelOverDistanceViewWidget(m_app, m_ui.frmPointSourceAcousticViewWidget);
    AddDiagram(m_ui.frmPointSourceAcousticViewWidget, m_pointSourceLevelOverDistanceViewWidget);
    m_pointSourceBalloonDiagramWidget = new PointSourceBalloonDiagramWidget(m_app, m_ui.frmPointSourceBalloonDiagram);
    AddDiagram(m_ui.frmPointSourceBalloonDiagram, m_pointSourceBalloonDiagramWidget);
    FoldHeader::Make(m_ui.frmPsgProfileAndBalloonHeader, [this]() { FoldDiagram(m_ui.frmPsgProfileAndBalloonHeader); });
    m_ui.pbPsgPofileDiagram->setCursor(Qt::ArrowCursor);
    m_ui.pbPsgBalloonDiagram->setCursor(Qt::ArrowCursor);
    UpdatePointSourceFrequenciesList(Trevalo::LoudspeakerTypeFlags(), Trevalo::LoudspeakerPointSource);
    m_pointSourceAimingViewWidget = new AimingViewWidget(m_app, m_ui.frmPointSourceAimingViewWidget);
    AddDiagram(m_ui.frmPointSourceAimingViewWidget, m_pointSourceAimingViewWidget);
    m_pointSourceGroupViewWidget = new C3dPlotPointSourceGroupViewWidget(
        m_app, ViewPropertiesType::SourcesTabPointSourceGroups, m_viewManager, m_ui.frmPointSourceMappingDiagram);
    AddDiagram(m_ui.frmPointSourceMappingDiagram, m_pointSourceGroupViewWidget);
    FoldHeader::Make(m_ui.frmPsgSplMappingHeader, [this]() { FoldDiagram(m_ui.frmPsgSplMappingHeader); });
    m_pointSourceColorScaleWidget = new ColorScaleWidget(m_app, ViewPropertiesType::SourcesTabPointSourceGroups);
    AddDiagram(m_ui.frmPointSourceColorWidget, m_pointSourceColorScaleWidget);
    m_ui.frmPointSourceColorWidget->layout()->setAlignment(Qt::AlignHCenter);
    connect(m_pointSourceAimingViewWidget, &AimingViewWidget::rectChanged, m_pointSourceLevelOverDistanceViewWidget,
        &LevelOverDistanceViewWidget::OnBuddyRectChanged);
    auto* psgDiagramButtons = new QButtonGroup(this);
    psgDiagramButtons->setExclusive(true);
    psgDiagramButtons->addButton(m_ui.pbPsgPofileDiagram);
    psgDiagramButtons->addButton(m_ui.pbPsgBalloonDiagram);
    connect(psgDiagramButtons, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &SourcesView::OnPointSourceGroupDiagramSwitched);
    m_ui.frmColorScaleSettings->layout()->setAlignment(Qt::AlignHCenter);
    m_ui.frmPsgColorScaleButtons->layout()->setAlignment(Qt::AlignHCenter);
    auto* psgDivisionButtons = new QButtonGroup(this);
    psgDivisionButtons->setExclusive(true);
    psgDivisionButtons->addButton(m_ui.pbPsg3DbPerDivision);
    psgDivisionButtons->addButton(m_ui.pbPsg6DbPerDivision);
    for (QFrame* row : {m_ui.frmPsgSignalLevel, m_ui.frmPsgSignalFrequency, m_ui.frmPsgSignalWeighting,
             m_ui.frmPsgInterferencesButton})
        row->layout()->setAlignment(Qt::AlignRight);
    UpdatePointSourceGroupDiagramsVisibilityArrows();

    {
        // Covers the broadband items too, which are added outside AddFrequencyItems. Having no
        // single frequency, they carry -1 and -2 as data, values that cannot be mistaken for an
        // entry in Hz.
        BlockedSignals blocked(m_ui.cbxSourcesTab_MainArraySignalHiMidFrequency);
        AddFrequencyItems(m_ui.cbxSourcesTab_MainArraySignalHiMidFrequency, {1000, 2000, 4000, 8000});
        m_ui.cbxSourcesTab_MainArraySignalHiMidFrequency->addItem(tr("Broadband Pink noise"), -1);
        m_ui.cbxSourcesTab_MainArraySignalHiMidFrequency->addItem(tr("Broadband IEC60268"), -2);
    }
    AddFrequencyItems(m_ui.cbxSourcesTab_MainArraySignalLoMidFrequency, {63, 125, 250, 500});
    // A number typed on a list of frequencies or slots names its entry or
    // is refused: Qt's search by first characters took "62" as "63 Hz".
    for (ComboBox* box : {m_ui.cbxSourcesTab_MainArraySignalHiMidFrequency,
             m_ui.cbxSourcesTab_MainArraySignalLoMidFrequency, m_ui.cbxSourcesTab_PointSourcesSignalFrequency,
             m_ui.cbxSourcesTab_SubArraySignalFrequency, m_ui.cbxPolarPatternFrequency1, m_ui.cbxPolarPatternFrequency2,
             m_ui.cbxPolarPatternFrequency3, m_ui.cbxPolarPatternFrequency4,
             m_ui.cbxHorizontalArrayPolarPatternFrequency1, m_ui.cbxHorizontalArrayPolarPatternFrequency2})
        box->SetTypedNumberPicksEntry(m_app);
    static_cast<ComboBox*>(m_ui.cbxSourcesTab_QhProcessedSlot)->SetTypedNumberPicksEntry(m_app);

    m_subArrayTopViewWidget = new SubArrayTopViewWidget(m_app, m_ui.frmSubArraySplMappingDiagram);
    m_subArrayTopViewWidget->SetSubArray(m_selectedSubArray);
    m_subArrayTopViewWidget->SetAutoSize(true);
    m_subArrayTopViewWidget->SetPrintMode(false, nullptr);
    AddDiagram(m_ui.frmSubArraySplMappingDiagram, m_subArrayTopViewWidget);
    m_subArrayPolarDiagramWidget = new SubArrayPolarDiagramWidget(m_app, m_ui.frmPolarPatternDiagram);
    m_subArrayPolarDiagramWidget->SetPrintMode(false);
    AddDiagram(m_ui.frmPolarPatternDiagram, m_subArrayPolarDiagramWidget);
    m_subArrayColorScaleWidget = new ColorScaleWidget(m_app, ViewPropertiesType::SourcesTabSubArray);
    AddDiagram(m_ui.frmSubArraySplMappingColorWidget, m_subArrayColorScaleWidget);
    m_ui.frmSubArraySplMappingColorWidget->layout()->setAlignment(Qt::AlignHCenter);
    auto* resolutionButtons = new QButtonGroup(this);
    resolutionButtons->setExclusive(true);
    resolutionButtons->addButton(m_ui.pbSubArraySplMappingResolutionHigh);
    resolutionButtons->addButton(m_ui.pbSubArraySplMappingResolutionLow);
    // Without preferences the low resolution is chosen. Checking one button is enough, as the
    // exclusive group unchecks the other.
    const Preferences* preferences = m_app ? m_app->GetPreferences() : nullptr;
    const bool highResolution = preferences && preferences->GetSubArraySplMappingResolution();
    (highResolution ? m_ui.pbSubArraySplMappingResolutionHigh : m_ui.pbSubArraySplMappingResolutionLow)
        ->setChecked(true);
    {
        // The entry "none" has the id 0 and must stay in row 0. AddMainArray counts its rows from
        // there, and RemoveMainArray refuses to take that row out.
        BlockedSignals blocked(m_ui.cbxSubArrayMappingShowDispersionOf);
        m_ui.cbxSubArrayMappingShowDispersionOf->insertItem(0, tr("none"), qulonglong(0));
    }
    m_ui.frmSubArrayColorScaleButtons->layout()->setAlignment(Qt::AlignCenter);
    auto* subDivisionButtons = new QButtonGroup(this);
    subDivisionButtons->setExclusive(true);
    subDivisionButtons->addButton(m_ui.pbSubArray3DbPerDivision);
    subDivisionButtons->addButton(m_ui.pbSubArray6DbPerDivision);
    const auto subColors = SubArrayPolarDiagramWidget::GetPolarPlotLineColors();
    const QList<QFrame*> swatches{m_ui.frmSourcesTab_PolarPatternFrequencyColor1,
        m_ui.frmSourcesTab_PolarPatternFrequencyColor2, m_ui.frmSourcesTab_PolarPatternFrequencyColor3,
        m_ui.frmSourcesTab_PolarPatternFrequencyColor4};
    // Bounded by both lists, so with fewer colours than swatches the remaining swatches keep the
    // style of the form.
    for (int i = 0; i < swatches.size() && i < subColors.size(); ++i)
        swatches.at(i)->setStyleSheet(ColorStyleSheet(subColors.at(i)));

    // The main array page is current only while the steps below run. Setup then turns to the blank
    // page, and the reset at its end may choose another one from the project's selection.
    m_ui.stackedWidgetSourcesContent->setCurrentIndex(0);
    UpdateMainArrayAcousticDiagrams();
    if (m_selectedMainArray)
        ApplyMechanicsContentRule();
    UpdateBeamcraftSlots();
    UpdateBeamcraftEnabledState(false);
    InitializeToolTips();

    const QIcon minusDay(QStringLiteral(":/Resources/kelvonDigitalMinus_day.svg"));
    const QIcon minusNight(QStringLiteral(":/Resources/kelvonDigitalMinus.svg"));
    const QIcon plusDay(QStringLiteral(":/Resources/kelvonDigitalPlus_day.svg"));
    const QIcon plusNight(QStringLiteral(":/Resources/kelvonDigitalPlus.svg"));
    // These buttons receive their day and night icons once, here. UpdateIcons deals only with the
    // legend labels, so a new step button has to be added to one of these two lists.
    for (QPushButton* button : {m_ui.pbMainArraySignalLevelDec, m_ui.pbPsgSignalLevelDec, m_ui.pbPsgMappingColorDec,
             m_ui.pbSubArraySignalLevelDec, m_ui.pbSubArrayMappingColorDec})
    {
        auto* stepButton = static_cast<PushButtonTrevalo*>(button);
        stepButton->SetIconDay(minusDay);
        stepButton->SetIconNight(minusNight);
    }
    for (QPushButton* button : {m_ui.pbMainArraySignalLevelInc, m_ui.pbPsgSignalLevelInc, m_ui.pbPsgMappingColorInc,
             m_ui.pbSubArraySignalLevelInc, m_ui.pbSubArrayMappingColorInc})
    {
        auto* stepButton = static_cast<PushButtonTrevalo*>(button);
        stepButton->SetIconDay(plusDay);
        stepButton->SetIconNight(plusNight);
    }
    // The change signal tells only of later switches, so the icons for the current mode are set by
    // hand.
    UpdateIcons(IsDayMode());
    // Comes after all the diagrams have been created, because it connects to several of them and a
    // null sender or receiver cannot be connected.
    ConnectSignals();
    m_ui.stackedWidgetSourcesContent->setCurrentIndex(blankPage);
    // Run directly to load the arrays and the selection the project already holds, since their
    // signals may have been sent before the connections existed.
    OnApplicationReset();
}

// The slots are not const, hence the cast on the receiver. The connections are made without
// Qt::UniqueConnection, so a second call would run each slot twice for one signal; the check of
// m_setUp in SetupUi keeps it to one call.
void SourcesView::ConnectSignals() const
{
    auto* self = const_cast<SourcesView*>(this);
    if (ApplicationSignals* application = m_app ? m_app->GetSignals() : nullptr)
        connect(application, &ApplicationSignals::ApplicationReset, self, &SourcesView::OnApplicationReset);
    ToolkitSettings::HearLook(self, &SourcesView::OnDayModeChanged);
    if (SourceGroupsManager* groups = Groups())
    {
        connect(groups, &SourceGroupsManager::MainArrayAdded, self, &SourcesView::OnMainArrayAdded);
        connect(groups, &SourceGroupsManager::MainArrayRemoved, self, &SourcesView::OnMainArrayRemoved);
        connect(groups, &SourceGroupsManager::SourcesSelected, self, &SourcesView::OnSourcesSelected);
        connect(groups, &SourceGroupsManager::SourceGroupMoved, self, &SourcesView::OnSourceGroupMoved);
        connect(groups, &SourceGroupsManager::SourceGroupRemoved, self, &SourcesView::OnSourceGroupRemoved);
    }
    const Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    const auto services = project ? project->GetProjectServiceProvider() : nullptr;
    ToolkitSettings::HearUnits(self, &SourcesView::OnMeasuringUnitsChanged);
    connect(m_subArrayTopViewWidget, &SubArrayTopViewWidget::HighestSplChanged, self,
        &SourcesView::OnSubArrayHighestSplChanged);
    if (m_viewManager)
    {
        connect(m_viewManager, &ViewManager::SignalLevelChanged, self, &SourcesView::OnSignalLevelChanged);
        // The low and the high frequency lead to the same slot. The slots may take fewer arguments
        // than the signals send, because they read the current values from the model again.
        connect(m_viewManager, &ViewManager::MappingFrequencyMainArraysLowChanged, self,
            &SourcesView::OnMappingFrequencyMainArraysChanged);
        connect(m_viewManager, &ViewManager::MappingFrequencyMainArraysHighChanged, self,
            &SourcesView::OnMappingFrequencyMainArraysChanged);
        connect(m_viewManager, &ViewManager::MappingFrequencySubArrayChanged, self,
            &SourcesView::OnSubArrayFrequenciesUpdateNeeded);
        connect(m_viewManager, &ViewManager::SubArrayPolarFrequencyChanged, self,
            &SourcesView::OnSubArrayFrequenciesUpdateNeeded);
        connect(m_viewManager, &ViewManager::BroadBandSignalWeightingChanged, self,
            &SourcesView::OnSignalLevelWeightingChanged);
        connect(m_viewManager, &ViewManager::DbPerDivisionChanged, self, &SourcesView::OnDbPerDivisionChanged);
    }
    connect(m_pointSourceGroupViewWidget, &C3dPlotPointSourceGroupViewWidget::HighestSplChanged, self,
        &SourcesView::OnPointSourceHighestSplChanged);
    connect(m_pointSourceGroupViewWidget, &C3dPlotPointSourceGroupViewWidget::ProgressChanged, self,
        &SourcesView::OnPointSourceProgressChanged);
    connect(m_pointSourceGroupViewWidget, &C3dPlotPointSourceGroupViewWidget::RecalculationNeededChanged, self,
        &SourcesView::OnPointSourceRecalculationNeededChanged);
    // The three pages share one signal level, so their buttons share one slot each for down and
    // up, and UpdateSignalLevel writes the result to all three fields.
    for (QPushButton* button :
        {m_ui.pbMainArraySignalLevelDec, m_ui.pbPsgSignalLevelDec, m_ui.pbSubArraySignalLevelDec})
        connect(button, &QAbstractButton::clicked, self, &SourcesView::OnSignalLevelDecreased);
    for (QPushButton* button :
        {m_ui.pbMainArraySignalLevelInc, m_ui.pbPsgSignalLevelInc, m_ui.pbSubArraySignalLevelInc})
        connect(button, &QAbstractButton::clicked, self, &SourcesView::OnSignalLevelIncreased);
}

void SourcesView::InitializeToolTips()
{
    for (QLineEdit* field :
        {m_ui.edSourcesTab_MainArraySignalLevel, m_ui.edSourcesTab_PointSourcesSignalLevel, m_ui.edSubArraySignalLevel})
        field->setToolTip(tr("The signal level that is applied to all amplifier inputs"));
    m_ui.cbxSourcesTab_MainArraySignalHiMidFrequency->setToolTip(
        tr("The higher frequency or broad band signal to be simulated"));
    m_ui.cbxSourcesTab_MainArraySignalLoMidFrequency->setToolTip(tr("The lower frequency to be simulated"));
    m_ui.cbxHorizontalArrayPolarPatternFrequency2->setToolTip(tr("The lower frequency to be simulated"));
    m_ui.cbxSourcesTab_MainArraySignalLevelWeighting->setToolTip(
        tr("The spectral weighting of the summed band levels"));
    m_ui.cbxSourcesTab_PointSourcesSignalLevelWeighting->setToolTip(
        tr("The spectral weighting of the summed band levels"));
    m_ui.cbxHorizontalArrayPolarPatternFrequency1->setToolTip(tr("The higher frequency signal to be simulated"));
    m_ui.cbxSourcesTab_PointSourcesSignalFrequency->setToolTip(
        tr("The frequency or broad band signal to be simulated"));
    m_ui.cbxSourcesTab_SubArraySignalFrequency->setToolTip(tr("The frequency to be simulated"));
    m_ui.pbPsgShowDispersion->setToolTip(
        tr("Display the dispersion lines of the unmuted sources in the SPL mapping diagram"));
    m_ui.pbClearPsgSplMapping->setToolTip(tr("Clear the calculated SPL mapping"));
    // This tooltip depends on the loudspeakers in the selected group, unlike the fixed ones above.
    // With no group selected the condition is false.
    UpdatePointSourceGroupHighestSplLabelToolTip(
        m_selectedPointSourceGroup && m_selectedPointSourceGroup->ContainsUnmutedLoudspeakersWithoutBalloonData());
}

// The suffix completes the resource name: by day the visibility label loads
// kelvonLegendShow_day.svg, by night kelvonLegendShow.svg. A new legend icon needs both files. The
// grab link icon ignores the mode and follows m_compressionModeSetupShown instead: an arrow while
// the setup page is shown, a circle otherwise.
void SourcesView::UpdateIcons(bool day)
{
    const QString suffix = day ? QStringLiteral("_day") : QString();
    m_ui.lblPSGSplMappingViewPort->setPixmap(
        QPixmap(QStringLiteral(":/Resources/kelvonLegendPerspective%1.svg").arg(suffix)));
    m_ui.lblPsgSplDiagramVisibility->setPixmap(
        QPixmap(QStringLiteral(":/Resources/kelvonLegendShow%1.svg").arg(suffix)));
    m_ui.lblClearPsgSplMapping->setPixmap(QPixmap(QStringLiteral(":/Resources/kelvonLegendClear%1.svg").arg(suffix)));
    m_ui.lblGrabLinkLegend->setPixmap(
        QPixmap(m_compressionModeSetupShown ? QStringLiteral(":/Resources/kelvonGrabLinkArrow.svg")
                                            : QStringLiteral(":/Resources/kelvonGrabLinkCircle.svg")));
}

void SourcesView::OnDayModeChanged(bool day)
{
    UpdateMainArrayMechanics();
    UpdateIcons(day);
    UpdateMainArrayDiagramsVisibilityArrows();
    UpdatePointSourceGroupDiagramsVisibilityArrows();
}

void SourcesView::OnApplicationReset()
{
    if (!m_setUp)
        return;
    // Painting is switched on again by the last line of Update(), which ends this method. A return
    // added in between would leave the view without repaints.
    setUpdatesEnabled(false);
    {
        BlockedSignals blocked(m_ui.cbxSubArrayMappingShowDispersionOf);
        m_ui.cbxSubArrayMappingShowDispersionOf->clear();
        m_ui.cbxSubArrayMappingShowDispersionOf->addItem(tr("none"), qulonglong(0));
    }
    // The list was rebuilt silently: the overlay of an array of the project
    // before goes with it.
    on_cbxSubArrayMappingShowDispersionOf_currentIndexChanged(0);
    UpdateDbPerDivision();
    // The three buttons are set from the view manager with their signals blocked, so that reading
    // the stored options does not count as the user changing them.
    if (m_viewManager)
    {
        const ViewPropertiesType psg = ViewPropertiesType::SourcesTabPointSourceGroups;
        BlockedSignals dispersion(m_ui.pbPsgShowDispersion);
        BlockedSignals interferences(m_ui.pbSourcesTab_PointSourcesSignalShowInterferences);
        BlockedSignals autocalculate(m_ui.pbPsgAutocalculate);
        m_ui.pbPsgShowDispersion->setChecked(m_viewManager->ShowSourceDispersion(psg));
        m_ui.pbSourcesTab_PointSourcesSignalShowInterferences->setChecked(m_viewManager->ShowInterferences(psg));
        m_ui.pbPsgAutocalculate->setChecked(m_viewManager->GetAutocalculatePointSources());
    }
    // The old selections are dropped before the new ones are read. Otherwise SelectSources would
    // take its shortcut for an array that is still the selected one and leave its widgets and
    // connections as they were before the reset.
    SetSelectedMainArray(nullptr);
    SetSelectedPointSourceGroup(nullptr);
    SetSelectedSubArray(nullptr);
    if (SourceGroupsManager* groups = Groups())
    {
        // The arrays come in the order of the manager, and AddMainArray works out each row from
        // that same list, so the entries end up in the manager's order.
        for (const QSharedPointer<MainArrayController>& mainArray : groups->GetMainArrays(true))
            AddMainArray(mainArray);
        SelectSources(groups->GetSelectedSources());
    }
    Update();
}

// Holds back painting so that the refreshed diagrams and lists appear together. Qt keeps a plain
// flag here and no count, so the call at the end also lifts the hold that OnApplicationReset has
// set before calling this method.
void SourcesView::Update()
{
    if (!m_setUp)
        return;
    setUpdatesEnabled(false);
    m_topViewWidget->Update();
    m_aimingViewWidget->Update();
    m_pointSourceAimingViewWidget->Update();
    m_levelOverDistanceViewWidget->Update();
    m_subArrayTopViewWidget->Update();
    UpdateMainArrays();
    UpdateSubArrayFrequencies();
    UpdatePointSources();
    UpdateSignalLevel();
    setUpdatesEnabled(true);
}

// Goes by the page on display and not by the selected pointers, because several of them can be set
// at once: SelectSources turns to another page without clearing the group of the former one.
// Before SetupUi the result is an empty string, on the blank page it is the translated notice.
QString SourcesView::GetShownSourceGroupName() const
{
    if (!m_setUp)
        return QString();
    // The return type is written out because the cases return pointers to three different classes
    // and a null pointer, which the compiler could not reduce to one type by itself.
    const QSharedPointer<SourceGroup_Abstract> shown = [this]() -> QSharedPointer<SourceGroup_Abstract> {
        switch (m_ui.stackedWidgetSourcesContent->currentIndex())
        {
        case 0:
            return m_selectedMainArray;
        case 1:
            return m_selectedPointSourceGroup;
        case 2:
            return m_selectedSubArray;
        default:
            return nullptr;
        }
    }();
    return shown ? shown->GetName() : tr("No source group selected");
}

void SourcesView::OnSourcesSelected(const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    SelectSources(groups);
}

// Only the first group of the list decides on the page and the selection. With an empty list or a
// null first entry the blank page is shown, while the selected pointers and their connections are
// kept, so selecting the same main array again needs no new setup.
void SourcesView::SelectSources(const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    if (groups.isEmpty())
    {
        m_ui.stackedWidgetSourcesContent->setCurrentIndex(blankPage);
        return;
    }
    const QSharedPointer<SourceGroup_Abstract> first = groups.first();
    if (!first)
    {
        m_ui.stackedWidgetSourcesContent->setCurrentIndex(blankPage);
        UpdateMainArrayDiagramCaptions();
        return;
    }
    switch (first->GetType())
    {
    case Trevalo::SourceGroupMainArray:
    {
        m_ui.stackedWidgetSourcesContent->setCurrentIndex(0);
        const QSharedPointer<MainArrayController> mainArray = qSharedPointerObjectCast<MainArrayController>(first);
        // Leaves the switch rather than the method, so the captions are still refreshed when the
        // array has not changed. A point source group that is already selected returns at once
        // instead.
        if (mainArray && mainArray == m_selectedMainArray)
            break;
        // The cast gives null when the object is not of the expected class. That case runs on as
        // "no main array": Beamcraft is shown as disabled and SetSelectedMainArray resets its
        // widgets.
        UpdateBeamcraftEnabledState(mainArray && mainArray->IsBeamcraftEnabled());
        SetSelectedMainArray(mainArray);
        UpdateMainArrayAcousticDiagrams();
        if (!mainArray || !mainArray->IsCompressionModeEnabled())
            m_ui.frmCompressionModeSetup->hide();
        break;
    }
    case Trevalo::SourceGroupPointSource:
    {
        m_ui.stackedWidgetSourcesContent->setCurrentIndex(1);
        const QSharedPointer<PointSourceGroup> group = qSharedPointerObjectCast<PointSourceGroup>(first);
        if (group == m_selectedPointSourceGroup)
            return;
        SetSelectedPointSourceGroup(group);
        break;
    }
    case Trevalo::SourceGroupSubArray:
        m_ui.stackedWidgetSourcesContent->setCurrentIndex(2);
        // There is no shortcut for the same sub array here, so selecting it again sets it again.
        SetSelectedSubArray(qSharedPointerObjectCast<SubArray>(first));
        break;
    // These two types have no page of their own. The page shown before stays, together with its
    // selection.
    case Trevalo::SourceGroupAdditionalAmplifier:
    case Trevalo::SourceGroupUnusedChannels:
        return;
    default:
        qWarning("SourceGroupType %d not expected for %s.", int(first->GetType()), "SelectSources");
        return;
    }
    UpdateMainArrayDiagramCaptions();
}

// Moves the view from one main array to another in a fixed order: cut the old connections, restore
// the two that every listed array keeps, store the new pointer, then connect and refresh. Null is
// allowed and brings the array display back to its plain state.
void SourcesView::SetSelectedMainArray(const QSharedPointer<MainArrayController>& mainArray)
{
    if (m_selectedMainArray)
    {
        // Cuts every connection from the old array to this view, including the name and reset
        // connections made in AddMainArray, which is why they are restored right after. The slot
        // settings are separate senders and have to be disconnected one by one; entries of their
        // list can be null.
        disconnect(m_selectedMainArray.data(), nullptr, this, nullptr);
        for (Beamcraft::BeamcraftSlotSettings* slot : m_selectedMainArray->GetBeamcraftSlotSettingsList())
            if (slot)
                disconnect(slot, nullptr, this, nullptr);
    }
    // Every main array keeps the two connections of the list of main arrays.
    if (m_selectedMainArray)
    {
        connect(m_selectedMainArray.data(), &SourceGroup_Abstract::NameChanged, this,
            &SourcesView::OnMainArrayNameChanged, Qt::UniqueConnection);
        connect(m_selectedMainArray.data(), &SourceGroup_Abstract::Reset, this, &SourcesView::OnMainArrayReset,
            Qt::UniqueConnection);
    }
    m_selectedMainArray = mainArray;
    // With no array the display falls back to the array view, page 0. The page and the flag are
    // set next to the button, because checking it in code does not call OnDisplayButtonClicked.
    if (!m_selectedMainArray)
    {
        m_ui.frmCompressionModeSetup->hide();
        m_ui.lblSourcesTab_ArrayView->show();
        m_ui.frmSourcesTab_ArrayViewLegendGrabLink->hide();
        m_ui.stackedViewsContainer->setCurrentIndex(0);
        m_ui.pbDisplayArrayView->setChecked(true);
        m_compressionModeSetupShown = false;
    }
    else
    {
        MainArrayController* array = m_selectedMainArray.data();
        // Plain connections cannot double up here, even if the same array is set again, because
        // the disconnect above has removed the earlier ones.
        connect(array, &MainArrayController::BeamcraftEnabledChanged, this, &SourcesView::OnBeamcraftEnabledChanged);
        connect(
            array, &MainArrayController::BeamcraftSlotNumberChanged, this, &SourcesView::OnBeamcraftSlotNumberChanged);
        connect(array, &MainArrayController::LoadLimitsChanged, this, &SourcesView::OnMainArrayMechanicsUpdateNeeded);
        connect(array, &SourceGroup_Abstract::MechanicsChanged, this, &SourcesView::OnMainArrayMechanicsUpdateNeeded);
        connect(array, &MainArrayController::FlyingFramePickpointsChanged, this,
            &SourcesView::OnMainArrayMechanicsUpdateNeeded);
        connect(array, &MainArrayController::PairChanged, this, &SourcesView::OnMainArrayPairChanged);
        // For the selected array Reset reaches two slots: this one refreshes the whole main array
        // page, while OnMainArrayReset, connected below, runs for every listed array.
        connect(array, &SourceGroup_Abstract::Reset, this, &SourcesView::OnSelectedMainArrayReset);
        connect(array, &MainArrayController::BeamcraftSlotMoved, this, &SourcesView::OnBeamcraftSlotOrderChanged);
        connect(array, &MainArrayController::CompressionModeEnabledChanged, this,
            &SourcesView::OnCompressionModeEnabledChanged);
        connect(array, &SourceGroup_Abstract::LoudspeakerSeriesChanged, this,
            &SourcesView::OnMainArrayLoudspeakerSeriesChanged);
        connect(array, &MainArrayController::MountingChanged, this, &SourcesView::OnMainArrayMountingChanged);
        connect(array, &SourceGroup_Abstract::SelectionChanged, this, &SourcesView::OnMainArraySelectionChanged);
        // AddMainArray has usually made this connection and the next already. Qt::UniqueConnection
        // keeps them single, and still makes them for an array that was selected without having
        // been listed.
        connect(array, &SourceGroup_Abstract::NameChanged, this, &SourcesView::OnMainArrayNameChanged,
            Qt::UniqueConnection);
        connect(array, &SourceGroup_Abstract::Reset, this, &SourcesView::OnMainArrayReset, Qt::UniqueConnection);
        // The handlers of the slot settings are connected only for the selected array, one set for
        // each slot. A null entry is skipped, as in the disconnect above.
        for (Beamcraft::BeamcraftSlotSettings* slot : array->GetBeamcraftSlotSettingsList())
        {
            if (!slot)
                continue;
            connect(
                slot, &Beamcraft::BeamcraftSlotSettings::NameChanged, this, &SourcesView::OnBeamcraftSlotNameChanged);
            connect(slot, &Beamcraft::BeamcraftSlotSettings::CommentChanged, this,
                &SourcesView::OnBeamcraftSlotCommentChanged);
            connect(slot, &Beamcraft::BeamcraftSlotSettings::FlagsChanged, this,
                &SourcesView::OnBeamcraftSlotSettingsFlagsChanged);
            connect(slot, &Beamcraft::BeamcraftSlotSettings::BeamcraftDataVersionChanged, this,
                &SourcesView::OnBeamcraftSlotSettingsDataVersionChanged);
        }
        UpdateMainArrayMechanics();
        ApplyCompressedModeRule();
        ApplyMechanicsContentRule();
    }
    // The diagrams are given the pointer in both cases, null included, so that they do not go on
    // with the former array.
    m_aimingViewWidget->SetMainArray(m_selectedMainArray);
    m_levelOverDistanceViewWidget->SetMainArray(m_selectedMainArray);
    m_clusterPolarDiagramWidget->SetMainArray(m_selectedMainArray);
    // The selected loudspeaker is asked for only when the array has at least one; an empty array
    // and no array both pass null.
    m_horizontalArrayAimingViewWidget->SetLoudspeaker(
        m_selectedMainArray && m_selectedMainArray->GetLoudspeakerCount() > 0
            ? m_selectedMainArray->GetSelectedLoudspeaker(ApplicationExtended_Interface::ViewSources)
            : nullptr);
    UpdateBeamcraftSlots();
}

// Shows the mechanics settings for the three flown mountings named here and hides them for any
// other. Without an array the visibility stays as it is. A new mounting with mechanics has to be
// added to this condition.
void SourcesView::ApplyMechanicsContentRule()
{
    if (!m_selectedMainArray)
        return;
    const Trevalo::Mounting mounting = m_selectedMainArray->GetMounting();
    m_ui.frmMainArraySettingsMechanicsContent->setVisible(mounting == Trevalo::MountingFlown
        || mounting == Trevalo::MountingFlownHorizontal || mounting == Trevalo::MountingFlownInstall);
}

// The setup buttons and the plain label exclude each other. A flown array with compression mode on
// shows the buttons and the grab link legend, and in all other cases the label takes their place.
void SourcesView::ApplyCompressedModeRule()
{
    const bool compression = m_selectedMainArray && m_selectedMainArray->IsCompressionModeEnabled();
    const bool available = compression && m_selectedMainArray->IsFlown();
    m_ui.frmCompressionModeSetup->setVisible(available);
    m_ui.frmSourcesTab_ArrayViewLegendGrabLink->setVisible(available);
    m_ui.lblSourcesTab_ArrayView->setVisible(!available);
    // Turning compression mode off while its setup page is open would otherwise leave that page on
    // display with no button to leave it, so the view returns to page 0.
    if (!compression)
    {
        m_ui.stackedViewsContainer->setCurrentIndex(0);
        m_ui.pbDisplayArrayView->setChecked(true);
        m_compressionModeSetupShown = false;
    }
}

void SourcesView::UpdateMainArrays()
{
    UpdateShowDispersionOfNames();
    UpdateMainArrayFrequencies();
    UpdateBeamcraftSlots();
    UpdateMainArrayDiagramCaptions();
    // Asks the manager for the selection instead of using m_selectedMainArray, which can still
    // point to an array while a group of another type is selected. Beamcraft's state is touched
    // only when the selected source really is a main array.
    const QSharedPointer<SourceGroup_Abstract> selected = SelectedSource();
    if (selected && selected->GetType() == Trevalo::SourceGroupMainArray)
        if (const auto mainArray = qSharedPointerObjectCast<MainArrayController>(selected))
            UpdateBeamcraftEnabledState(mainArray->IsBeamcraftEnabled());
    UpdateMainArrayMechanics();
}

void SourcesView::OnMainArrayAdded(QSharedPointer<MainArrayController> mainArray)
{
    AddMainArray(mainArray);
}

void SourcesView::OnMainArrayRemoved(QSharedPointer<MainArrayController> mainArray)
{
    RemoveMainArray(mainArray);
}

// Serves both the signal for a new array and the loading in OnApplicationReset. Calls before
// SetupUi are dropped without loss, since the reset at the end of setup reads the whole list of
// arrays.
void SourcesView::AddMainArray(QSharedPointer<MainArrayController> mainArray)
{
    if (!mainArray || !m_setUp)
        return;
    SourceGroupsManager* groups = Groups();
    const int position = groups ? groups->GetMainArrays(true).indexOf(mainArray) : -1;
    {
        // The row is the position among the main arrays plus one for "none": the third array, at
        // position 2, goes to row 3. An array the manager does not list goes to row 1. Signals are
        // blocked because inserting above the current entry moves its index although the same
        // array stays chosen.
        BlockedSignals blocked(m_ui.cbxSubArrayMappingShowDispersionOf);
        m_ui.cbxSubArrayMappingShowDispersionOf->insertItem(position < 0 ? 1 : position + 1,
            ShownText::Line(mainArray->GetName()), qulonglong(mainArray->GetUniqueId()));
    }
    connect(mainArray.data(), &SourceGroup_Abstract::NameChanged, this, &SourcesView::OnMainArrayNameChanged,
        Qt::UniqueConnection);
    connect(mainArray.data(), &SourceGroup_Abstract::Reset, this, &SourcesView::OnMainArrayReset, Qt::UniqueConnection);
    UpdateMainArrayFrequencies();
    UpdateMainArrayMechanics();
}

// Finds the entry by the unique id, because names can be equal and positions have shifted by the
// time of the call. An index of -1 means the array is not listed, and 0 is "none"; both end the
// method.
void SourcesView::RemoveMainArray(QSharedPointer<MainArrayController> mainArray)
{
    if (!mainArray || !m_setUp)
        return;
    QComboBox* box = m_ui.cbxSubArrayMappingShowDispersionOf;
    const int index = box->findData(qulonglong(mainArray->GetUniqueId()));
    if (index <= 0)
        return;
    // The overlay of a removed array goes to "none", not to its neighbour
    // in the list.
    const bool chosen = index == box->currentIndex();
    {
        BlockedSignals blocked(box);
        box->removeItem(index);
        if (chosen)
            box->setCurrentIndex(0);
    }
    // Called by hand because the signals were blocked. With the rows none, A, B, C and B chosen,
    // removing A moves B from row 2 to row 1 and passes 1; removing B itself passes 0.
    on_cbxSubArrayMappingShowDispersionOf_currentIndexChanged(box->currentIndex());
}

// Ignores the two positions and rebuilds the list in the manager's new order. The chosen array is
// found again by its id, not by its row. As the same array stays chosen, the signals remain
// blocked and the overlay is not set anew, unlike in RemoveMainArray.
void SourcesView::OnSourceGroupMoved(int, int)
{
    QComboBox* box = m_ui.cbxSubArrayMappingShowDispersionOf;
    const QVariant current = box->currentData();
    const bool wasBlocked = box->blockSignals(true);
    box->clear();
    box->addItem(tr("none"), qulonglong(0));
    if (SourceGroupsManager* groups = Groups())
        for (const QSharedPointer<MainArrayController>& mainArray : groups->GetMainArrays(true))
            box->addItem(ShownText::Line(mainArray->GetName()), qulonglong(mainArray->GetUniqueId()));
    box->setCurrentIndex(current.isValid() ? box->findData(current) : -1);
    box->blockSignals(wasBlocked);
}

// Lets go of the shared pointer to a removed group, so the view neither keeps it alive nor shows
// it. A group that is not selected changes nothing here; the entry in the dispersion list is
// handled by RemoveMainArray.
void SourcesView::OnSourceGroupRemoved(const QSharedPointer<SourceGroup_Abstract>& group)
{
    if (!group)
        return;
    if (group == m_selectedMainArray)
        SetSelectedMainArray(nullptr);
    else if (group == m_selectedPointSourceGroup)
        SetSelectedPointSourceGroup(nullptr);
    else if (group == m_selectedSubArray)
        SetSelectedSubArray(nullptr);
}

// Connected for every listed array and not just the selected one, because the dispersion list
// shows the names of all of them.
void SourcesView::OnMainArrayNameChanged()
{
    UpdateMainArrayDiagramCaptions();
    UpdateShowDispersionOfNames();
}

// May be run by an array that is not selected. ApplyCompressedModeRule looks at the selected array
// and not at the sender, so in that case it only repeats the state already shown.
void SourcesView::OnMainArrayReset()
{
    UpdateMainArrayDiagramCaptions();
    UpdateShowDispersionOfNames();
    ApplyCompressedModeRule();
}

void SourcesView::OnSelectedMainArrayReset()
{
    UpdateMainArrays();
}

void SourcesView::OnMainArrayPairChanged()
{
    UpdateMainArrayDiagramCaptions();
}

void SourcesView::OnMainArrayMechanicsUpdateNeeded()
{
    UpdateMainArrayMechanics();
}

void SourcesView::OnMainArrayLoudspeakerSeriesChanged()
{
    m_ui.frmSourcesTab_ArrayViewLegendGrabLink->hide();
    UpdateMainArrayAcousticDiagrams();
    ApplyMechanicsContentRule();
}

// The new mounting is not taken from the argument; ApplyMechanicsContentRule reads it from the
// selected array.
void SourcesView::OnMainArrayMountingChanged(Trevalo::Mounting)
{
    UpdateMainArrayAcousticDiagrams();
    ApplyMechanicsContentRule();
    UpdateMainArrayMechanics();
}

// An array has a selection for each view, and only the one of the sources view matters to these
// diagrams.
void SourcesView::OnMainArraySelectionChanged(ApplicationExtended_Interface::ViewType view)
{
    if (view != ApplicationExtended_Interface::ViewSources)
        return;
    UpdateMainArrayAcousticDiagrams();
    ApplyMechanicsContentRule();
}

// The page and the flag have to change together: UpdateIcons reads the flag to choose the grab
// link icon, and it must match the page on display.
void SourcesView::OnDisplayButtonClicked(QAbstractButton* button)
{
    if (button == m_ui.pbDisplayArrayView)
    {
        m_ui.stackedViewsContainer->setCurrentIndex(0);
        m_compressionModeSetupShown = false;
    }
    else if (button == m_ui.pbCompressionModeSetup)
    {
        m_ui.stackedViewsContainer->setCurrentIndex(1);
        m_compressionModeSetupShown = true;
    }
    UpdateMainArrayCompressionModeUi();
}

// Changes only the view manager, not the text fields. The new value comes back through
// SignalLevelChanged, so a level of 10.0 becomes 9.5 in all three fields on one click.
void SourcesView::OnSignalLevelDecreased()
{
    if (m_viewManager)
        m_viewManager->SetSignalLevel(m_viewManager->GetSignalLevel() - signalLevelStep);
}

void SourcesView::OnSignalLevelIncreased()
{
    if (m_viewManager)
        m_viewManager->SetSignalLevel(m_viewManager->GetSignalLevel() + signalLevelStep);
}

void SourcesView::OnSignalLevelChanged()
{
    UpdateSignalLevel();
}

void SourcesView::UpdateSignalLevel()
{
    if (!m_viewManager || !m_setUp)
        return;
    // One decimal is enough to show the steps of 0.5. setText does not emit textEdited or
    // editingFinished, so this is not taken for a level typed by the user.
    const QString level = QString::number(m_viewManager->GetSignalLevel(), 'f', 1);
    m_ui.edSourcesTab_PointSourcesSignalLevel->setText(level);
    m_ui.edSourcesTab_MainArraySignalLevel->setText(level);
    m_ui.edSubArraySignalLevel->setText(level);
}

// Main arrays and point source groups share the weighting, so the selectors of both pages are
// refreshed.
void SourcesView::OnSignalLevelWeightingChanged()
{
    UpdateMainArrayFrequencies();
    UpdatePointSourcesMappingFrequencyAndWeighting();
}

void SourcesView::OnMappingFrequencyMainArraysChanged()
{
    UpdateMainArrayFrequencies();
}

void SourcesView::OnSubArrayFrequenciesUpdateNeeded()
{
    UpdateSubArrayFrequencies();
}

// The arguments are ignored, and the division buttons are refreshed whichever view properties have
// changed.
void SourcesView::OnDbPerDivisionChanged(ViewPropertiesType, int)
{
    UpdateDbPerDivision();
}

void SourcesView::OnMeasuringUnitsChanged()
{
    UpdateMainArrayMechanics();
}

// Folds or unfolds the diagram under a clicked header, but refuses to fold the last open one of
// its set. If only the profile diagram of a main array is open, a click on its header does
// nothing; once the top view is open as well, the same click folds it.
void SourcesView::FoldDiagram(QObject* header)
{
    struct Part
    {
        QObject* header;
        QWidget* diagram;
        QList<QWidget*> others;
    };
    // Each row names a header, its diagram and the diagrams that have to be folded for it to count
    // as the last one. A new diagram needs a row of its own and a place in the lists of its
    // neighbours. The table belongs to this view's widgets, so it cannot be a static constant.
    const QList<Part> folds{
        {m_ui.frmMainArrayTopViewDiagramHeader, m_ui.frmSourcesTab_TopViewWidget,
            {m_ui.frmSourcesTab_AimingViewWidget, m_ui.frmSourcesTab_AcousticViewWidget}},
        {m_ui.frmMainArrayProfileDiagramHeader, m_ui.frmSourcesTab_AimingViewWidget,
            {m_ui.frmSourcesTab_TopViewWidget, m_ui.frmSourcesTab_AcousticViewWidget}},
        {m_ui.frmMainArrayDirectSoundDiagramHeader, m_ui.frmSourcesTab_AcousticViewWidget,
            {m_ui.frmSourcesTab_TopViewWidget, m_ui.frmSourcesTab_AimingViewWidget}},
        {m_ui.frmHorizontalArrayProfileDiagramHeader, m_ui.frmHorizontalArrayAimingViewWidget,
            {m_ui.frmSourcesTab_TopViewWidget, m_ui.frmHorizontalArrayPolarPatternDiagramContainer}},
        {m_ui.frmHorizontalArrayPolarDiagramHeader, m_ui.frmHorizontalArrayPolarPatternDiagramContainer,
            {m_ui.frmSourcesTab_TopViewWidget, m_ui.frmHorizontalArrayAimingViewWidget}},
        {m_ui.frmPsgSplMappingHeader, m_ui.frmPointSourceSplMapping, {m_ui.stackedWidgetPsgProfileAndBalloon}},
        {m_ui.frmPsgProfileAndBalloonHeader, m_ui.stackedWidgetPsgProfileAndBalloon, {m_ui.frmPointSourceSplMapping}},
    };
    for (const Part& fold : folds)
    {
        if (header != fold.header)
            continue;
        // isHidden() tells whether the diagram itself was folded. isVisible() would also be false
        // for an open diagram whose page is not on display, and the count of open ones would then
        // be wrong.
        const bool anotherShown =
            std::any_of(fold.others.begin(), fold.others.end(), [](QWidget* w) { return !w->isHidden(); });
        if (fold.diagram->isHidden() || anotherShown)
        {
            // Reverses the state, as a hidden diagram becomes visible and a shown one hidden. The
            // condition above lets unfolding through in every case and folding only while another
            // diagram is open.
            fold.diagram->setVisible(fold.diagram->isHidden());
            if (fold.diagram == m_ui.frmSourcesTab_TopViewWidget && !fold.diagram->isHidden())
                m_topViewWidget->Update();
        }
        // Run after a refused click as well, so the arrows match the diagrams in either case.
        UpdateMainArrayDiagramsVisibilityArrows();
        UpdatePointSourceGroupDiagramsVisibilityArrows();
    }
}

// Updates the slot comment when its field appears or changes size, the moments when the room for
// the text can change. The event is not consumed: the base class returns false, so the field still
// handles it itself.
bool SourcesView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui.ledSourcesTab_QhProcessedSlotComment
        && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        UpdateBeamcraftSlotComment();
    return QWidget::eventFilter(watched, event);
}
