/*
 * Runs the 3D plot page: a live mapping view and three memories A, B and C that show stored
 * projects. The controls write to the live view manager; its signals, with those of the
 * application and the source groups, come back to slots that refresh the controls, mark the map as
 * outdated and renew the level at the reference point. SetupUi builds form, scenes and connections
 * once, and the slots rely on it having run. Where code sets a control itself, it blocks the
 * control's signals so that the value is not written back.
 */
#include "Acoustics/UI/C3dPlotView.h"

#include "Acoustics/UI/C3dPlotMemoryWidget.h"
#include "Application/Controller/CommandLineManager.h"
#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/C3dPlotMappingViewWidget.h"
#include "SharedViews/UI/ColorScaleWidget.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "Utility/Data/PoolTasks.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/Menu.h"
#include "Utility/UI/UiUtilities.h"
#include "Utility/UI/ViewTitle.h"
#include "ui_C3dPlotView.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QButtonGroup>
#include <QEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

// Resources of a static library are registered by hand; the macro must
// stand outside any namespace.
static void InitC3dPlotResources()
{
    Q_INIT_RESOURCE(c3dPlot);
}

namespace
{
// The frequency codes of a broadband signal.
constexpr int kPinkNoise = -1;
constexpr int kIec60268 = -2;
// Interferences can be shown up to this single-band frequency.
constexpr int kInterferenceLimit = 163;

// Both codes are negative and so lie below kInterferenceLimit as well: -1 <= 163 holds.
// Comparisons with the limit therefore have to rule out broadband first.
bool IsBroadband(int code)
{
    return code == kPinkNoise || code == kIec60268;
}

// Changes the look of the button without emitting toggled. Otherwise the page's toggled slots
// would take the change for the user's own and store it in the view manager.
void SetChecked(QAbstractButton* button, bool checked)
{
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}
} // namespace

C3dPlotView::C3dPlotView(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_app(application)
{
    if (m_app && m_app->GetProject())
        m_viewManager = m_app->GetProject()->GetViewManager();
}

C3dPlotView::~C3dPlotView()
{
    // Comes first, so that a level calculation still running is over before the form and the
    // members go.
    WaitForMurmoraLevel();
    // The live view outlives the form by the children's deletion, and its
    // map's end is reported from there: nothing of it reaches this page
    // once the form is gone.
    if (m_liveView)
        disconnect(m_liveView, nullptr, this, nullptr);
    // Deleting the form frees just the structure of pointers; the widgets belong to their parents.
    // The pointer is set to null because eventFilter and IsRecalcNeeded test it.
    delete ui;
    ui = nullptr;
}

// Values in hertz, in the order of the selection box. They must be whole numbers: the slot of the
// box reads them as int, so 31.5 would be stored rounded, and SelectItemWithData, which compares
// exactly, would not find its entry again.
QList<double> C3dPlotView::MappingFrequencies()
{
    return {32, 40, 50, 63, 80, 100, 125, 163, 200, 250, 315, 400, 500, 630, 800, 1000, 1250, 1630, 2000, 2500, 3150,
        4000, 5000, 6300, 8000, 10000, 12500};
}

// Indices 0, 1 and 2 stand for A, B and C. Another index gives null, so a caller with an unchecked
// index has to test the result.
C3dPlotMemoryWidget* C3dPlotView::GetMemory(int index) const
{
    switch (index)
    {
    case 0:
        return m_memoryA;
    case 1:
        return m_memoryB;
    case 2:
        return m_memoryC;
    default:
        return nullptr;
    }
}

// Builds the page on the first call and returns at once on later ones. The order matters: form
// first, then the scenes, then the connections to them, and last the switches, which take their
// state from the view manager.
void C3dPlotView::SetupUi()
{
    if (m_built)
        return;
    m_built = true;
    InitC3dPlotResources();
    const QList<double> frequencies = MappingFrequencies();
    ui = new Ui_C3dPlotViewClass;
    ui->setupUi(this);
    // Every page of the main window starts with its heading.
    auto* contentLayout = qobject_cast<QVBoxLayout*>(ui->frm3dPlotContent->layout());
    contentLayout->insertWidget(0,
        new ViewTitle(tr("3D plot"), tr("The predicted SPL on the venue's listening planes in three dimensions."),
            ui->frm3dPlotContent));
    // The form's width at least, but not its height: at 1 366 x 768 that
    // put the view buttons and switches under the diagram below the page,
    // reached only by scrolling the diagram out of view. The diagram gives
    // up height instead, down to what its layout needs.
    ui->scrollArea3dPlotContents->setMinimumWidth(ui->scrollArea3dPlotContents->sizeHint().width());

    // A button group is exclusive unless told otherwise, so at most one of the five is checked;
    // SetViewDirection relies on this to find the scene on show. The signal comes with a click,
    // also with click() called from eventFilter, but not with setChecked.
    auto* displayGroup = new QButtonGroup(this);
    for (QAbstractButton* button : {ui->pb3dPlotDisplayLive, ui->pb3dPlotDisplayA, ui->pb3dPlotDisplayB,
             ui->pb3dPlotDisplayC, ui->pb3dPlotDisplayQuad})
        displayGroup->addButton(button);
    connect(displayGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &C3dPlotView::OnDisplayButtonClicked);

    m_liveView = new C3dPlotMappingViewWidget(m_app, ViewPropertiesType::Plot3dTab, ui->frm3dPlotMapping);
    m_liveView->setObjectName(QStringLiteral("liveView3dPlot"));
    m_liveView->SetAutoSize(false);
    m_liveView->SetTitle(tr("Live"));
    // Mouse events arrive at the inner diagram, not at the view round it, so the filter has to sit
    // there. eventFilter compares with the same object.
    m_liveView->GetDiagram()->installEventFilter(this);

    // The letters stay fixed because object names and connection names are built from them,
    // whereas the titles may be translated.
    const QString letters = QStringLiteral("ABC");
    const QString titles[3] = {tr("A"), tr("B"), tr("C")};
    QWidget* frames[3] = {ui->frm3dPlotMappingA, ui->frm3dPlotMappingB, ui->frm3dPlotMappingC};
    // Pointers to the members themselves, so that the loop can fill in all three memories.
    C3dPlotMemoryWidget** memories[3] = {&m_memoryA, &m_memoryB, &m_memoryC};
    for (int i = 0; i < 3; ++i)
    {
        auto* memory = new C3dPlotMemoryWidget(m_app, frames[i]);
        memory->setObjectName(QStringLiteral("memory3dPlot") + letters[i]);
        memory->SetTitle(titles[i]);
        // Gives the stored projects names ending in A, B and C, so that no two of them use the
        // same connection name. This happens before anything is copied into them.
        memory->GetProject()->SetExternalDataDbConnectionName(
            QStringLiteral("AdditionalDatabase3DPlotMemory") + letters[i]);
        memory->installEventFilter(this);
        *memories[i] = memory;
    }
    // The two saved values remember what the switches were before a choice of signal forced them
    // off; the slot of the frequency box puts them back.
    m_savedShowInterferences = false;
    m_savedAutocalculate = false;
    m_loadedFromMemory = false;
    // On Tab the filter selects the text of the next coordinate field. Z has no next field, so it
    // needs no filter.
    ui->ed3dPlotMurmoraReferencePointX->installEventFilter(this);
    ui->ed3dPlotMurmoraReferencePointY->installEventFilter(this);
    for (QWidget* frame : frames)
        frame->hide();
    ui->frm3dPlotMapping->layout()->addWidget(m_liveView);
    ui->frm3dPlotMapping->updateGeometry();
    for (int i = 0; i < 3; ++i)
    {
        frames[i]->layout()->addWidget(*memories[i]);
        frames[i]->updateGeometry();
    }

    {
        // The slots named on_... are already connected by setupUi, and the first item added to an
        // empty box makes its index change from -1 to 0. Without the blocker, filling the list
        // would store 32 Hz as the mapping frequency.
        const QSignalBlocker blocker(ui->cbx3dPlotSignalFrequency);
        for (double frequency : frequencies)
            ui->cbx3dPlotSignalFrequency->addItem(tr("%1 Hz").arg(frequency, 0, 'g', -1), frequency);
        // The item data is what the code reads, so the texts are free to be translated. Broadband
        // entries carry their negative code where the others carry hertz.
        ui->cbx3dPlotSignalFrequency->addItem(tr("Broadband Pink noise"), kPinkNoise);
        ui->cbx3dPlotSignalFrequency->addItem(tr("Broadband IEC60268"), kIec60268);
    }
    ui->cbx3dPlotSignalFrequency->SetTypedNumberPicksEntry(m_app);
    const Units::MeasuringUnits units = MeasuringUnits();
    {
        // Blocked for the same reason as the frequencies, or the first entry would be stored as
        // the resolution. The data keeps the plain number while the text shows it in the user's
        // units, so a change of units has to rewrite the texts alone.
        const QSignalBlocker blocker(ui->cbx3dPlotResolution);
        for (double resolution : {1.0, 2.0, 5.0})
            ui->cbx3dPlotResolution->addItem(
                StringHelpers::FormatMeasuringValueWithUnit(resolution, Units::MappingResolution, units, 0, true),
                resolution);
    }
    // Made without a parent; adding it to the frame's layout gives it to the frame, which then
    // deletes it.
    m_colorScale = new ColorScaleWidget(m_app, ViewPropertiesType::Plot3dTab, nullptr);
    ui->frm3dPlotColorWidget->layout()->addWidget(m_colorScale);
    ui->frm3dPlotColorWidget->layout()->setAlignment(Qt::AlignHCenter);
    ui->frmButtons->layout()->setAlignment(Qt::AlignHCenter);
    auto* dbGroup = new QButtonGroup(this);
    dbGroup->addButton(ui->pb3DbPerDivision);
    dbGroup->addButton(ui->pb6DbPerDivision);
    ui->frm3dPlotInterferences->layout()->setAlignment(Qt::AlignRight);

    m_murmoraReferencePointLevel = 0;
    m_murmoraLevelWatcher = new QFutureWatcher<double>(this);
    UpdateMurmoraReferencePointVisibility();
    UpdateMurmoraReferencePointInDiagrams();

    if (ApplicationSignals* application = m_app ? m_app->GetSignals() : nullptr)
    {
        connect(application, &ApplicationSignals::ApplicationReset, this, &C3dPlotView::OnApplicationReset);
        connect(application, &ApplicationSignals::AboutToReset, this, &C3dPlotView::OnApplicationAboutToReset);
        connect(application, &ApplicationSignals::RoomSettingsChanged, this, &C3dPlotView::OnRoomSettingsChanged);
        connect(application, &ApplicationSignals::SelectedViewChanged, this, &C3dPlotView::OnSelectedViewChanged);
    }
    ToolkitSettings::HearLook(this, &C3dPlotView::OnDayModeChanged);
    if (const QSharedPointer<ProjectSettings> settings = LiveProjectSettings())
    {
        ToolkitSettings::HearUnits(this, &C3dPlotView::OnMeasuringUnitsChanged);
        connect(settings.data(), &ProjectSettings::AirAbsorptionSettingsChanged, this,
            &C3dPlotView::OnAirAbsorptionSettingsChanged);
        connect(settings.data(), &ProjectSettings::MurmoraAvailableChanged, this,
            &C3dPlotView::OnMurmoraReferencePointEnabledChanged);
    }
    if (SourceGroupsManager* groups =
            m_app && m_app->GetProject() ? m_app->GetProject()->GetSourceGroupsManager() : nullptr)
    {
        connect(groups, &SourceGroupsManager::SourceGroupAdded, this, &C3dPlotView::OnSourceGroupAdded);
        connect(groups, &SourceGroupsManager::SourceGroupRemoved, this, &C3dPlotView::OnSourceGroupRemoved);
        connect(groups, &SourceGroupsManager::AnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataChanged, this,
            &C3dPlotView::OnAnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataChanged);
    }
    if (m_viewManager)
    {
        // The level buttons write to the view manager alone. This signal brings the change back to
        // the page, so the field and the outdated mark also follow when the level is changed
        // elsewhere.
        connect(m_viewManager, &ViewManager::SignalLevelChanged, this, &C3dPlotView::OnSignalLevelChanged);
        connect(m_viewManager, &ViewManager::BroadBandSignalWeightingChanged, this,
            &C3dPlotView::OnSourceGroupSplRecalculationNeeded);
    }
    connect(m_liveView, &C3dPlotMappingViewWidget::HighestSplChanged, this, &C3dPlotView::OnHighestSplChanged);
    WhenTaskEnds(m_murmoraLevelWatcher, this, [this] { OnMurmoraReferencePointLevelCalculationFinished(); });

    CreatePopupMenus();
    UpdateToolTips();
    // Names without their ending: the loop below appends "_day.svg" for the day look and ".svg"
    // for the night look, so both files must exist for an entry of the table.
    const QString minus = QStringLiteral(":/Resources/kelvonDigitalMinus");
    const QString plus = QStringLiteral(":/Resources/kelvonDigitalPlus");
    const struct
    {
        PushButtonTrevalo* button;
        QString icon;
    } icons[] = {{ui->pb3dPlotColorDec, minus}, {ui->pb3dPlotColorInc, plus}, {ui->pb3dPlotSignalLevelDec, minus},
        {ui->pb3dPlotSignalLevelInc, plus}, {ui->pb3dPlotMurmoraReferencePointXDec, minus},
        {ui->pb3dPlotMurmoraReferencePointXInc, plus}, {ui->pb3dPlotMurmoraReferencePointYDec, minus},
        {ui->pb3dPlotMurmoraReferencePointYInc, plus}, {ui->pb3dPlotMurmoraReferencePointZDec, minus},
        {ui->pb3dPlotMurmoraReferencePointZInc, plus},
        {ui->pb3dPlotSaveToMemoryMenu, QStringLiteral(":/Resources/kelvonProjectSave")},
        {ui->pb3dPlotLoadFromMemoryMenu, QStringLiteral(":/Resources/kelvonProjectOpen")},
        {ui->pb3dPlotMoreMenu, QStringLiteral(":/Resources/kelvonOptionMore")}};
    for (const auto& entry : icons)
    {
        entry.button->SetIconDay(QIcon(entry.icon + QStringLiteral("_day.svg")));
        entry.button->SetIconNight(QIcon(entry.icon + QStringLiteral(".svg")));
    }
    // Sets the icons for the present look; later changes come through OnDayModeChanged.
    UpdateIcons(ToolkitSettings::Current().IsDayMode());
    m_liveView->SetDisplayMode(C3dPlotMappingViewDiagramWidget::Full);
    // The project read before the page existed had its reset already: the
    // switches start from the project's settings, not from the form's.
    if (m_viewManager)
        UpdateSwitchesFromViewManager();
}

void C3dPlotView::Activate()
{
    if (!m_built)
        return;
    // The check does nothing while another view is selected, so the hint may be out of date by the
    // time the page is shown again.
    UpdateAirAbsorptionMismatch();
}

// Null as soon as the application, project or service provider is missing. SetupUi then leaves out
// the connections that depend on the settings.
QSharedPointer<ProjectSettings> C3dPlotView::LiveProjectSettings() const
{
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    const QSharedPointer<ProjectServiceProvider_Interface> provider =
        project ? project->GetProjectServiceProvider() : nullptr;
    return provider ? provider->GetProjectSettings() : nullptr;
}

Units::MeasuringUnits C3dPlotView::MeasuringUnits() const
{
    return ToolkitSettings::Current().GetMeasuringUnits();
}

// Leaves out a memory that does not exist, so callers can loop over the result without testing the
// memories themselves.
QList<ViewManager*> C3dPlotView::MemoryViewManagers() const
{
    QList<ViewManager*> managers;
    for (C3dPlotMemoryWidget* memory : {m_memoryA, m_memoryB, m_memoryC})
    {
        if (memory && memory->GetProject())
            managers << memory->GetProject()->GetViewManager();
    }
    return managers;
}

void C3dPlotView::Update()
{
    if (!m_built || !m_viewManager)
        return;
    // Repaints are held back so that the page is redrawn with the new values together. A return
    // placed between here and the matching call at the end would leave the page frozen.
    setUpdatesEnabled(false);
    Update3dPlotResolution();
    UpdateSignalFrequency();
    UpdateSignalLevel();
    UpdateFrequencyWeightingSettings();
    UpdateAirAbsorptionMismatch();
    ResetSplCalculationSettings();
    UpdateMurmoraReferencePointLevel();
    SourceGroupsManager* groups = m_app->GetProject()->GetSourceGroupsManager();
    UpdateHighestSplLabel(groups && groups->AnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonData());
    setUpdatesEnabled(true);
}

// Shows a single frame, or all four for the quad display. The index ties frame, button and view
// together, so the three arrays must keep the same order.
void C3dPlotView::OnDisplayButtonClicked(QAbstractButton* button)
{
    QWidget* frames[4] = {ui->frm3dPlotMapping, ui->frm3dPlotMappingA, ui->frm3dPlotMappingB, ui->frm3dPlotMappingC};
    QAbstractButton* buttons[4] = {
        ui->pb3dPlotDisplayLive, ui->pb3dPlotDisplayA, ui->pb3dPlotDisplayB, ui->pb3dPlotDisplayC};
    QWidget* views[4] = {m_liveView, m_memoryA, m_memoryB, m_memoryC};
    for (QWidget* frame : frames)
        frame->hide();
    const bool quad = button == ui->pb3dPlotDisplayQuad;
    m_quadDisplay = false;
    for (int i = 0; i < 4; ++i)
    {
        if (quad || button == buttons[i])
            frames[i]->show();
    }
    // For A, B or C neither branch applies: the live frame is hidden then, and its mode and style
    // stay until it is shown again.
    if (button == ui->pb3dPlotDisplayLive)
    {
        m_liveView->SetDisplayMode(C3dPlotMappingViewDiagramWidget::Full);
        UiUtilities::SetCustomStyleSheet(ui->frm3dPlotMapping, QStringLiteral("frameKelvon3dPlotDiagram"));
    }
    else if (quad)
    {
        m_liveView->SetDisplayMode(C3dPlotMappingViewDiagramWidget::Reduced);
        UiUtilities::SetCustomStyleSheet(ui->frm3dPlotMapping, QStringLiteral("frameKelvon3dPlotDiagramLiveReduced"));
        // Turns on the double-click handling in eventFilter, which is meant for the quad display
        // alone.
        m_quadDisplay = true;
    }
    for (int i = 0; i < 4; ++i)
    {
        // isVisible is false while the page itself is hidden, even for a frame that was just
        // shown. The tests of the button cover that case.
        if (frames[i]->isVisible() || quad || button == buttons[i])
        {
            views[i]->update();
            if (i == 0)
                m_liveView->UpdateDiagram();
        }
    }
}

bool C3dPlotView::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed here, so Tab still moves the focus in the usual way; this step
    // just selects the text of the field that comes next.
    if (ui && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab)
    {
        if (watched == ui->ed3dPlotMurmoraReferencePointX)
            ui->ed3dPlotMurmoraReferencePointY->selectAll();
        else if (watched == ui->ed3dPlotMurmoraReferencePointY)
            ui->ed3dPlotMurmoraReferencePointZ->selectAll();
    }
    // In the quad display a double click on a scene opens it alone.
    if (ui && event->type() == QEvent::MouseButtonDblClick && m_quadDisplay)
    {
        QAbstractButton* button = nullptr;
        if (m_liveView && watched == m_liveView->GetDiagram())
            button = ui->pb3dPlotDisplayLive;
        else if (watched == m_memoryA)
            button = ui->pb3dPlotDisplayA;
        else if (watched == m_memoryB)
            button = ui->pb3dPlotDisplayB;
        else if (watched == m_memoryC)
            button = ui->pb3dPlotDisplayC;
        if (button)
        {
            // Going through the button keeps the group's checked state and the frames in step.
            // OnDisplayButtonClicked also ends the quad state, so the next double click is passed
            // on as usual.
            button->click();
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Turns the scene on show. A memory has a view manager of its own, so its camera moves without
// touching the live one. In the quad display no memory button is checked, and the live scene
// turns.
void C3dPlotView::SetViewDirection(ApplicationExtended_Interface::ViewDirection direction)
{
    const struct
    {
        QAbstractButton* button;
        C3dPlotMemoryWidget* memory;
    } memories[3] = {
        {ui->pb3dPlotDisplayA, m_memoryA}, {ui->pb3dPlotDisplayB, m_memoryB}, {ui->pb3dPlotDisplayC, m_memoryC}};
    for (const auto& entry : memories)
    {
        if (entry.button->isChecked())
        {
            entry.memory->GetProject()->GetViewManager()->SetViewDirection(ViewPropertiesType::Plot3dTab, direction);
            entry.memory->ResetView();
            return;
        }
    }
    m_viewManager->SetViewDirection(ViewPropertiesType::Plot3dTab, direction);
    m_liveView->ResetDiagram();
}

void C3dPlotView::on_rb3dPlotViewTop_clicked()
{
    SetViewDirection(ApplicationExtended_Interface::Top);
}

void C3dPlotView::on_rb3dPlotViewSide_clicked()
{
    SetViewDirection(ApplicationExtended_Interface::Side);
}

void C3dPlotView::on_rb3dPlotViewEnd_clicked()
{
    SetViewDirection(ApplicationExtended_Interface::End);
}

void C3dPlotView::on_rb3dPlotViewIsometric_clicked()
{
    SetViewDirection(ApplicationExtended_Interface::Iso);
}

void C3dPlotView::on_pb3dPlotSignalLevelInc_clicked()
{
    m_viewManager->SetSignalLevel(m_viewManager->GetSignalLevel() + 0.5);
}

void C3dPlotView::on_pb3dPlotSignalLevelDec_clicked()
{
    m_viewManager->SetSignalLevel(m_viewManager->GetSignalLevel() - 0.5);
}

void C3dPlotView::on_led3dPlotSignalLevel_editingFinished()
{
    // The stored level in the form the field shows it. If the entry is refused, RejectEntry gets
    // this text with the reason and the level stays unchanged.
    const QString stored = QString::number(m_viewManager->GetSignalLevel(), 'f', 1);
    QString why;
    const std::optional<double> level =
        SourceGroupsUi::ReadTypedSignalLevel(ui->led3dPlotSignalLevel->text(), MeasuringUnits(), stored, &why);
    if (!level)
    {
        RejectEntry(ui->led3dPlotSignalLevel, stored, why);
        return;
    }
    m_viewManager->SetSignalLevel(*level);
    // A value equal to the stored one need not raise a change signal. This call still brings the
    // field into its normal form, so a typed 6 becomes 6.0.
    UpdateSignalLevel();
}

// Three ranges allow different switches: up to 163 Hz interferences and autocalculate, above that
// autocalculate alone, broadband neither. Choices are saved on leaving a range that allows them
// and restored on return. With interferences on at 100 Hz, choosing 1000 Hz saves true and turns
// them off; pink noise next leaves the saved value alone, as the old frequency is above the limit;
// 80 Hz then turns them on again.
void C3dPlotView::on_cbx3dPlotSignalFrequency_currentIndexChanged(int index)
{
    if (index < 0 || !m_viewManager)
        return;
    const int code = ui->cbx3dPlotSignalFrequency->itemData(index).toInt();
    // Read before the new code is stored, as saving and restoring depend on the range that is
    // being left.
    const int old = int(m_viewManager->GetMappingFrequency3dPlot());
    if (!IsBroadband(code))
    {
        if (code <= kInterferenceLimit)
        {
            // Within the low range, as from 100 to 80 Hz, nothing is restored: the switch already
            // holds the user's present choice, and the saved one may be older.
            if (IsBroadband(old) || old > kInterferenceLimit)
            {
                SetChecked(ui->pb3dPlotSignalShowInterferences, m_savedShowInterferences);
                m_viewManager->SetShowInterferences(ViewPropertiesType::Plot3dTab, m_savedShowInterferences);
            }
            ui->pb3dPlotSignalShowInterferences->setEnabled(true);
        }
        else
        {
            // Because the signals are blocked, the view manager still holds the user's choice when
            // it is saved below. An ordinary uncheck would run the toggled slot and store false
            // first.
            SetChecked(ui->pb3dPlotSignalShowInterferences, false);
            ui->pb3dPlotSignalShowInterferences->setEnabled(false);
            if (!IsBroadband(old) && old <= kInterferenceLimit)
                m_savedShowInterferences = m_viewManager->ShowInterferences(ViewPropertiesType::Plot3dTab);
            m_viewManager->SetShowInterferences(ViewPropertiesType::Plot3dTab, false);
        }
        // Autocalculate is blocked for broadband signals alone, so it has to be given back just
        // when one of them is left.
        if (IsBroadband(old))
        {
            ui->pb3dPlotAutocalculate->setEnabled(true);
            SetChecked(ui->pb3dPlotAutocalculate, m_savedAutocalculate);
            if (m_viewManager->GetAutocalculate3dPlot() != m_savedAutocalculate)
            {
                m_viewManager->SetAutocalculate3dPlot(m_savedAutocalculate);
                if (m_savedAutocalculate)
                {
                    ResetSplCalculationSettings();
                    m_liveView->Update();
                }
            }
        }
    }
    else
    {
        SetChecked(ui->pb3dPlotSignalShowInterferences, false);
        ui->pb3dPlotSignalShowInterferences->setEnabled(false);
        SetChecked(ui->pb3dPlotAutocalculate, false);
        ui->pb3dPlotAutocalculate->setEnabled(false);
        // A change from one broadband signal to the other must not save anything: both switches
        // are already forced off, and the user's choices would be lost.
        if (!IsBroadband(old))
        {
            if (old <= kInterferenceLimit)
                m_savedShowInterferences = m_viewManager->ShowInterferences(ViewPropertiesType::Plot3dTab);
            m_savedAutocalculate = m_viewManager->GetAutocalculate3dPlot();
        }
        if (m_viewManager->GetAutocalculate3dPlot())
            m_viewManager->SetAutocalculate3dPlot(false);
    }
    // Stored before the updates that follow, since UpdateFrequencyWeightingSettings reads the
    // frequency back to decide what to enable.
    m_viewManager->SetMappingFrequency3dPlot(code);
    UpdateFrequencyWeightingSettings();
    ResetSplCalculationSettings();
    UpdateMurmoraReferencePointLevel();
}

void C3dPlotView::on_cbx3dPlotFrequencyWeighting_currentIndexChanged(int index)
{
    if (index < 0 || !m_viewManager)
        return;
    // The index serves as the number of the weighting, because UpdateFrequencyWeightingSettings
    // adds the texts for 0, 1 and 2 in this order. Sorting the list would break that.
    m_viewManager->SetBroadBandSignalWeighting(index);
}

void C3dPlotView::on_pb3dPlotSignalShowInterferences_toggled(bool checked)
{
    m_viewManager->SetShowInterferences(ViewPropertiesType::Plot3dTab, checked);
    ResetSplCalculationSettings();
    UpdateMurmoraReferencePointLevel();
}

void C3dPlotView::on_pb3dPlotAutocalculate_toggled(bool checked)
{
    // Ends the slot when the view manager already has this state, so no needless calculation
    // starts.
    if (checked == m_viewManager->GetAutocalculate3dPlot())
        return;
    m_viewManager->SetAutocalculate3dPlot(checked);
    if (checked)
    {
        ResetSplCalculationSettings();
        m_liveView->Update();
    }
}

void C3dPlotView::on_cbx3dPlotResolution_currentIndexChanged(int index)
{
    if (index < 0 || !m_viewManager)
        return;
    m_viewManager->SetResolution(ViewPropertiesType::Plot3dTab, ui->cbx3dPlotResolution->itemData(index).toDouble());
    // With autocalculate on, a new map is started at once; otherwise the old one stays and the
    // button gets its mark.
    if (m_viewManager->GetAutocalculate3dPlot())
        m_liveView->Recalculate();
    ResetSplCalculationSettings();
}

void C3dPlotView::on_pb3dPlotRecalculate_clicked()
{
    // Takes off the " *" mark, which IsRecalcNeeded reads as the sign of an outdated map.
    ui->pb3dPlotRecalculate->setText(tr("Recalculate"));
    m_liveView->Recalculate();
}

void C3dPlotView::on_pb3dPlotClearSplMapping_clicked()
{
    ClearSplMapping();
}

// Written to the live view manager alone: the memories listen to its TopColorSplChanged and take
// the new value from there.
void C3dPlotView::on_pb3dPlotColorInc_clicked()
{
    m_viewManager->SetTopColorSpl(
        ViewPropertiesType::Plot3dTab, m_viewManager->GetTopColorSpl(ViewPropertiesType::Plot3dTab) + 1.0);
}

void C3dPlotView::on_pb3dPlotColorDec_clicked()
{
    m_viewManager->SetTopColorSpl(
        ViewPropertiesType::Plot3dTab, m_viewManager->GetTopColorSpl(ViewPropertiesType::Plot3dTab) - 1.0);
}

// The scenes have separate view managers, so a display setting has to be written to the live one
// and to the memories, or the scenes of the quad display would differ.
void C3dPlotView::SetDbPerDivision(int dbPerDivision)
{
    m_viewManager->SetDbPerDivision(ViewPropertiesType::Plot3dTab, dbPerDivision);
    for (ViewManager* manager : MemoryViewManagers())
        manager->SetDbPerDivision(ViewPropertiesType::Plot3dTab, dbPerDivision);
}

void C3dPlotView::on_pb3DbPerDivision_clicked()
{
    SetDbPerDivision(3);
}

void C3dPlotView::on_pb6DbPerDivision_clicked()
{
    SetDbPerDivision(6);
}

void C3dPlotView::on_pb3dPlotShowSourceDispersion_toggled(bool toggled)
{
    m_viewManager->SetShowSourceDispersion(ViewPropertiesType::Plot3dTab, toggled);
    for (ViewManager* manager : MemoryViewManagers())
        manager->SetShowSourceDispersion(ViewPropertiesType::Plot3dTab, toggled);
}

// Checked means solid bodies, not wireframes, as the tooltip of the button also says.
void C3dPlotView::on_pb3dPlotShowSourceWireframes_toggled(bool toggled)
{
    m_viewManager->SetShowSolid(ViewPropertiesType::Plot3dTab, toggled);
    for (ViewManager* manager : MemoryViewManagers())
        manager->SetShowSolid(ViewPropertiesType::Plot3dTab, toggled);
}

void C3dPlotView::on_pb3dPlotShowOrientation_toggled(bool toggled)
{
    m_viewManager->SetShowOrientation(ViewPropertiesType::Plot3dTab, toggled);
    for (ViewManager* manager : MemoryViewManagers())
        manager->SetShowOrientation(ViewPropertiesType::Plot3dTab, toggled);
}

// Brings the weighting box and the two switches into line with the stored frequency. A weighting
// applies to broadband signals alone; for a single band the list is emptied and disabled.
void C3dPlotView::UpdateFrequencyWeightingSettings()
{
    const double frequency = m_viewManager->GetMappingFrequency3dPlot();
    ComboBox* weighting = ui->cbx3dPlotFrequencyWeighting;
    // Clearing and refilling moves the index to -1 and then to 0. Without the blocker that 0 would
    // reach the slot and replace the stored weighting before it is read for setCurrentIndex.
    const QSignalBlocker blocker(weighting);
    if (frequency != kPinkNoise && frequency != kIec60268)
    {
        weighting->setEnabled(false);
        weighting->clear();
        const QSignalBlocker interferencesBlocker(ui->pb3dPlotSignalShowInterferences);
        ui->pb3dPlotSignalShowInterferences->setEnabled(frequency <= kInterferenceLimit);
        ui->pb3dPlotAutocalculate->setEnabled(true);
        return;
    }
    weighting->clear();
    for (int i = 0; i < 3; ++i)
        weighting->addItem(m_viewManager->GetWeightingText(i));
    weighting->setCurrentIndex(m_viewManager->GetBroadBandSignalWeighting());
    weighting->setEnabled(true);
    SetChecked(ui->pb3dPlotSignalShowInterferences, false);
    ui->pb3dPlotSignalShowInterferences->setEnabled(false);
    SetChecked(ui->pb3dPlotAutocalculate, false);
    ui->pb3dPlotAutocalculate->setEnabled(false);
}

void C3dPlotView::UpdateSignalLevel()
{
    const QSignalBlocker blocker(ui->led3dPlotSignalLevel);
    // Has to use the same format as the slot that reads the typed level, which builds its stored
    // text with one decimal too.
    ui->led3dPlotSignalLevel->setText(QString::number(m_viewManager->GetSignalLevel(), 'f', 1));
}

namespace
{
// Selects the first entry whose data equals the value exactly, without running the slot of the
// box. With no match the index becomes -1 and the box shows no selection: a resolution of 3 among
// 1, 2 and 5 ends that way.
void SelectItemWithData(QComboBox* box, double value)
{
    const QSignalBlocker blocker(box);
    int found = -1;
    for (int i = 0; i < box->count(); ++i)
    {
        if (box->itemData(i).toDouble() == value)
        {
            found = i;
            break;
        }
    }
    box->setCurrentIndex(found);
}
} // namespace

void C3dPlotView::UpdateSignalFrequency()
{
    // Works for broadband as well: pink noise is stored as -1, the same number its entry carries
    // as data.
    SelectItemWithData(ui->cbx3dPlotSignalFrequency, m_viewManager->GetMappingFrequency3dPlot());
}

void C3dPlotView::Update3dPlotResolution()
{
    SelectItemWithData(ui->cbx3dPlotResolution, m_viewManager->GetResolution(ViewPropertiesType::Plot3dTab));
}

// Rewrites the texts and leaves data and selection alone, so the stored resolution does not change
// with the units.
void C3dPlotView::Update3dPlotResolutionComboBoxUnits()
{
    const Units::MeasuringUnits units = MeasuringUnits();
    for (int i = 0; i < ui->cbx3dPlotResolution->count(); ++i)
        ui->cbx3dPlotResolution->setItemText(i,
            StringHelpers::FormatMeasuringValueWithUnit(
                ui->cbx3dPlotResolution->itemData(i).toDouble(), Units::MappingResolution, units, 0, true));
}

// The state is kept in the text of the button. Writer and reader use the same translated mark, so
// they agree in whatever language is loaded; a change to the mark has to be made in both.
bool C3dPlotView::IsRecalcNeeded() const
{
    return ui && ui->pb3dPlotRecalculate->text().contains(tr(" *"));
}

// With autocalculate on the mark is left out, since the map is then renewed without the button;
// otherwise the text becomes "Recalculate *".
void C3dPlotView::IndicateRecalculateRequired()
{
    ui->pb3dPlotRecalculate->setText(
        ui->pb3dPlotAutocalculate->isChecked() ? tr("Recalculate") : tr("Recalculate") + tr(" *"));
}

// Drops the figures that belong to the last map and marks it as outdated, but leaves the map
// itself on show. ClearSplMapping removes that too.
void C3dPlotView::ResetSplCalculationSettings()
{
    ui->lblHighestSplValue->setText(StringHelpers::NoLevelWithUnit());
    ui->pgb3dPlotCalculationProgress->setValue(0);
    IndicateRecalculateRequired();
}

void C3dPlotView::ClearSplMapping()
{
    ResetSplCalculationSettings();
    m_liveView->SetTitle(tr("Live"));
    m_liveView->SetSubTitle(QString(), QString(), QString());
    m_liveView->ClearSplMapping();
}

void C3dPlotView::OnHighestSplChanged(double spl, double progress)
{
    ui->lblHighestSplValue->setText(
        StringHelpers::FormatMeasuringValueWithUnit(spl, Units::Level, MeasuringUnits(), -1, true));
    // The fraction is cut off, not rounded: 99.9 is shown as 99.
    ui->pgb3dPlotCalculationProgress->setValue(int(progress));
    m_viewManager->SetHighestCalculatedSpl(ViewPropertiesType::Plot3dTab, spl);
}

// The flag means that some unmuted cabinets cannot be simulated and are left out of the figure.
// The pink style and the note in the tooltip tell the user so.
void C3dPlotView::UpdateHighestSplLabel(bool contains)
{
    UiUtilities::SetCustomStyleSheet(ui->lblHighestSplValue,
        contains ? QStringLiteral("labelKelvonPinkReadOnly") : QStringLiteral("labelKelvonDarkReadOnly"));
    UpdateHighestSplLabelToolTip(contains);
}

void C3dPlotView::UpdateHighestSplLabelToolTip(bool contains)
{
    ui->lblHighestSplValue->setToolTip(contains
            ? tr("The calculated highest SPL for the specified simulation signal.\nNote: This does not include the "
                 "level of cabinets that cannot be simulated.")
            : tr("The calculated highest SPL for the specified simulation signal"));
}

void C3dPlotView::UpdateAirAbsorptionMismatch()
{
    if (!m_app || m_app->GetSelectedView() != ApplicationExtended_Interface::View3dPlot || !m_app->GetProject())
        return;
    const bool mismatch = m_app->GetProject()->IsAirAbsorptionMismatched();
    m_liveView->SetAirAbsorptionMismatch(mismatch);
    // The memories get the state of the live project, not one worked out from their stored copies.
    for (C3dPlotMemoryWidget* memory : {m_memoryA, m_memoryB, m_memoryC})
        memory->SetAirAbsorptionMismatch(mismatch);
}

void C3dPlotView::OnRoomSettingsChanged()
{
    // The map is removed here, not just marked, so no levels of the former room stay on show.
    ClearSplMapping();
}

void C3dPlotView::OnSelectedViewChanged(ApplicationExtended_Interface::ViewType newView)
{
    // Acts on arrival at this page; leaving it for another view changes nothing.
    if (newView == ApplicationExtended_Interface::View3dPlot)
        UpdateMurmoraReferencePointLevel();
}

void C3dPlotView::OnDayModeChanged(bool dayMode)
{
    UpdateIcons(dayMode);
}

void C3dPlotView::OnMeasuringUnitsChanged()
{
    Update3dPlotResolutionComboBoxUnits();
    UpdateAirAbsorptionMismatch();
    UpdateMurmoraReferencePointUI();
}

void C3dPlotView::OnAirAbsorptionSettingsChanged()
{
    UpdateAirAbsorptionMismatch();
    UpdateMurmoraReferencePointLevel();
}

void C3dPlotView::OnSourceGroupAdded(const QSharedPointer<SourceGroup_Abstract>& pSourceGroup)
{
    // The group may be null: ConnectSignals tests for it, and so does the condition that follows.
    ConnectSignals(pSourceGroup.data());
    if (pSourceGroup && pSourceGroup->GetType() == Trevalo::SourceGroupSubArray)
        UpdateToolTips();
}

void C3dPlotView::OnSourceGroupRemoved(const QSharedPointer<SourceGroup_Abstract>& pSourceGroup)
{
    // Removing an additional amplifier leaves the figures and the mark alone; a group of another
    // type makes them outdated.
    if (!pSourceGroup || pSourceGroup->GetType() == Trevalo::SourceGroupAdditionalAmplifier)
        return;
    if (pSourceGroup->GetType() == Trevalo::SourceGroupSubArray)
        UpdateToolTips();
    ResetSplCalculationSettings();
    UpdateMurmoraReferencePointLevel();
}

void C3dPlotView::OnAnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataChanged(bool contains)
{
    UpdateHighestSplLabel(contains);
}

void C3dPlotView::OnSignalLevelChanged()
{
    UpdateSignalLevel();
    ResetSplCalculationSettings();
    UpdateMurmoraReferencePointLevel();
}

// Marks the map but keeps the highest level and the progress, unlike OnSignalLevelChanged, which
// resets them. It also serves a change of the broadband weighting.
void C3dPlotView::OnSourceGroupSplRecalculationNeeded()
{
    IndicateRecalculateRequired();
    UpdateMurmoraReferencePointLevel();
}

void C3dPlotView::OnBeamcraftChanged()
{
    UpdateAirAbsorptionMismatch();
}

void C3dPlotView::OnSourceGroupMechanicsChanged()
{
    // Does not mark the map; that is left to SplRecalculationNeeded, which is connected for the
    // same groups.
    UpdateMurmoraReferencePointLevel();
}

void C3dPlotView::OnSourceGroupReset()
{
    UpdateMurmoraReferencePointLevel();
}

// Joins a source group to the page, first with the signals of its concrete class, then with those
// common to the groups. The unique connection type lets a group that is still connected come
// through here again without its slots running twice.
void C3dPlotView::ConnectSignals(SourceGroup_Abstract* group) const
{
    if (!group)
        return;
    // The method is const, but the slots change the page, and connect needs a receiver that is not
    // const for them.
    auto* self = const_cast<C3dPlotView*>(this);
    const Qt::ConnectionType unique = Qt::UniqueConnection;
    switch (group->GetType())
    {
    case Trevalo::SourceGroupMainArray:
        // The cast gives null if the type and the class do not agree; the group then still gets
        // the common connections below the switch.
        if (auto* mainArray = qobject_cast<MainArrayController*>(group))
        {
            connect(mainArray, &MainArrayController::BeamcraftSlotNumberChanged, self, &C3dPlotView::OnBeamcraftChanged,
                unique);
            connect(mainArray, &MainArrayController::BeamcraftEnabledChanged, self, &C3dPlotView::OnBeamcraftChanged,
                unique);
            connect(mainArray, &MainArrayController::MuteChanged, self,
                &C3dPlotView::OnSourceGroupSplRecalculationNeeded, unique);
        }
        break;
    case Trevalo::SourceGroupPointSource:
        if (auto* pointSources = qobject_cast<PointSourceGroup*>(group))
            connect(pointSources, &PointSourceGroup::MuteStateChanged, self,
                &C3dPlotView::OnSourceGroupSplRecalculationNeeded, unique);
        break;
    case Trevalo::SourceGroupSubArray:
        if (auto* subArray = qobject_cast<SubArray*>(group))
            connect(subArray, &SubArray::MuteChanged, self, &C3dPlotView::OnSourceGroupSplRecalculationNeeded, unique);
        break;
    default:
        // Other types, additional amplifiers among them, leave here and do not get the common
        // connections either.
        return;
    }
    connect(group, &SourceGroup_Abstract::SplRecalculationNeeded, self,
        &C3dPlotView::OnSourceGroupSplRecalculationNeeded, unique);
    connect(group, &SourceGroup_Abstract::MechanicsChanged, self, &C3dPlotView::OnSourceGroupMechanicsChanged, unique);
    connect(group, &SourceGroup_Abstract::Reset, self, &C3dPlotView::OnSourceGroupReset, unique);
}

void C3dPlotView::CreatePopupMenus()
{
    auto* save = new Menu(this);
    save->addSection(QStringLiteral("Save to memory"));
    save->addActions({ui->actionSaveToA, ui->actionSaveToB, ui->actionSaveToC});
    ui->pb3dPlotSaveToMemoryMenu->setMenu(save);
    auto* load = new Menu(this);
    load->addSection(QStringLiteral("Load from memory"));
    load->addActions({ui->actionLoadFromA, ui->actionLoadFromB, ui->actionLoadFromC});
    ui->pb3dPlotLoadFromMemoryMenu->setMenu(load);

    auto* more = new Menu(this);
    QWidget* mainWindow = m_app ? m_app->GetMainWindow() : nullptr;
    // Takes the main window's own actions, looked up by object name, so that this menu triggers
    // and shows the same action as the window does. The window must have made them by now: a name
    // that is not found adds neither heading nor entry.
    auto addAction = [more, mainWindow](const QString& section, const char* name) {
        QAction* action = mainWindow ? mainWindow->findChild<QAction*>(QLatin1String(name)) : nullptr;
        if (!action)
            return;
        more->addSection(section);
        more->addAction(action);
    };
    addAction(tr("Export as PNG"), "actionExportPng3dPlot");
    const QSharedPointer<CommandLineManager> commandLine = m_app ? m_app->GetCommandLineManager() : nullptr;
    // The CSV export is offered just when the command line enables it.
    if (commandLine && commandLine->GetEnable3dPlotCsvExport())
        addAction(tr("Export as CSV"), "actionExportCsv3dPlotData");
    addAction(tr("Print"), "actionPrint3dPlot");
    addAction(tr("Print preview"), "actionPrintPreview3dPlot");
    ui->pb3dPlotMoreMenu->setMenu(more);
}

// Runs again when a SUB array is added or removed, because the tooltip on interferences carries an
// extra note as long as the project has one.
void C3dPlotView::UpdateToolTips()
{
    ui->pb3dPlotDisplayLive->setToolTip(tr("View results of current settings"));
    ui->pb3dPlotDisplayA->setToolTip(tr("View results stored to memory A"));
    ui->pb3dPlotDisplayB->setToolTip(tr("View results stored to memory B"));
    ui->pb3dPlotDisplayC->setToolTip(tr("View results stored to memory C"));
    ui->pb3dPlotDisplayQuad->setToolTip(tr("View all results in combination"));
    ui->pb3dPlotSaveToMemoryMenu->setToolTip(tr("Save 3D plot data to memory A, B or C"));
    ui->pb3dPlotLoadFromMemoryMenu->setToolTip(tr("Load 3D plot data from memory A, B or C"));
    ui->pb3dPlotShowSourceDispersion->setToolTip(
        tr("Display the dispersion lines of the unmuted sources in the 3D plot diagram"));
    ui->pb3dPlotShowSourceWireframes->setToolTip(tr("Display the sources in the 3D plot diagram with solid bodies"));
    ui->pb3dPlotClearSplMapping->setToolTip(tr("Clear the calculated 3D mapping"));
    ui->lbl3dPlotSignalSelectionCaption->setToolTip(tr("Specify the signal to be simulated here"));
    ui->led3dPlotSignalLevel->setToolTip(tr("The signal level that is applied to all amplifier inputs"));
    ui->cbx3dPlotSignalFrequency->setToolTip(tr("The frequency to be simulated"));
    ui->cbx3dPlotFrequencyWeighting->setToolTip(tr("The spectral weighting of the summed band levels"));
    SourceGroupsManager* groups =
        m_app && m_app->GetProject() ? m_app->GetProject()->GetSourceGroupsManager() : nullptr;
    const bool subArrays = groups && !groups->GetSubArrays(true).isEmpty();
    ui->pb3dPlotSignalShowInterferences->setToolTip(subArrays
            ? tr("For frequency bands of 163 Hz and below you can use\ncomplex SPL summation as an option thus showing "
                 "interferences.\nHigher frequencies are always displayed as an energy sum.\nNote: SUB array is always "
                 "calculated using complex SPL summation.")
            : tr("For frequency bands of 163 Hz and below you can use\ncomplex SPL summation as an option thus showing "
                 "interferences.\nHigher frequencies are always displayed as an energy sum."));
    ui->lbl3dPlotMurmoraReferencePointSpl->setToolTip(
        tr("The dB SPL value for the specified simulation signal at the specified reference point"));
    UpdateHighestSplLabelToolTip(groups && groups->AnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonData());
    ui->pb3dPlotAutocalculate->setToolTip(
        tr("When activated, the 3D mapping calculation immediately starts as\nsoon as any relevant parameter in the "
           "project is changed,\neven if the 3D plot tab is currently not active"));
}

// Actions and legend labels hold a single image and must be loaded again when the look changes.
// The push buttons were given both images in SetupUi.
void C3dPlotView::UpdateIcons(bool dayMode)
{
    const QString suffix = dayMode ? QStringLiteral("_day.svg") : QStringLiteral(".svg");
    QIcon execute;
    execute.addFile(QStringLiteral(":/Resources/kelvonExecuteCircle") + suffix);
    for (QAction* action : {ui->actionSaveToA, ui->actionSaveToB, ui->actionSaveToC, ui->actionLoadFromA,
             ui->actionLoadFromB, ui->actionLoadFromC})
        action->setIcon(execute);
    // One pixmap serves the three labels in turn: a label keeps its own copy, so loading the next
    // image does not change the ones already set.
    QPixmap pixmap;
    pixmap.load(QStringLiteral(":/Resources/kelvonLegendPerspective") + suffix);
    ui->lbl3dPlotViewIcon->setPixmap(pixmap);
    pixmap.load(QStringLiteral(":/Resources/kelvonLegendClear") + suffix);
    ui->lbl3dPlotClearSplMapping->setPixmap(pixmap);
    pixmap.load(QStringLiteral(":/Resources/kelvonLegendShow") + suffix);
    ui->lbl3dPlotVisibility->setPixmap(pixmap);
}
