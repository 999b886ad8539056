/*
 * Fills and runs the panel for one main array: its settings, its cabinet table and the two editors
 * for selected cabinets. SetMainArray drops the old array's connections, takes the new array,
 * connects its signals and calls Update, which refills the panel. From then on the array's signals
 * run slots that refresh the parts concerned. A selection in the table becomes a list of cabinets,
 * those of a paired array included, which goes to both editors. Whether Beamcraft is on decides
 * much of what can be edited. Without an application the form and the child widgets are not made,
 * and ui stays null.
 */
#include "SourceGroups/UI/MainArraySettingsWidget.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"
#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetAbsolute.h"
#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetRelative.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TriStateButton.h"
#include "Utility/UI/UiUtilities.h"
#include "ui_MainArraySettingsWidget.h"
#include "Utility/Controller/ToolkitSettings.h"

#include "Utility/UI/FoldingRows.h"
#include "Utility/UI/SidewaysScrollArea.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSignalBlocker>

namespace
{
constexpr int PanelWidth = 546;
constexpr int DialogButtonHeight = 24;
// The weight of 1000 kg at 9.81 m/s², for turning a hoist's rated load into a force.
constexpr double NewtonsPerTonne = 9810.0;
// Seconds: the shortest delay of an array, and of one with Beamcraft on.
constexpr double MinimumDelay = 0.0003;
constexpr double MinimumDelayWithBeamcraft = 0.0062;
// Seconds: fine and coarse steps of the delay.
constexpr double DelayFineStep = 0.0001;
constexpr double DelayCoarseStep = 0.001;
// dB: the coupling entries' steps, as in the coupling dialog.
constexpr double CouplingFineStep = 0.5;
constexpr double CouplingCoarseStep = 2.5;
constexpr int AngleDecimals = 2;
constexpr int PositionDecimals = 2;

// The normal image serves as the base, and the second one is added for the disabled mode in each
// on/off state listed. Where no disabled image is added, Qt derives a greyed one from the images
// it has.
QIcon IconWithDisabledImage(const QString& normal, const QString& disabled, std::initializer_list<QIcon::State> states)
{
    QIcon icon(normal);
    for (QIcon::State state : states)
        icon.addFile(disabled, QSize(), QIcon::Disabled, state);
    return icon;
}
} // namespace

MainArraySettingsWidget::MainArraySettingsWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
    if (!m_application)
        return;
    m_levelOverDistancePass = 0;
    // Read before ConfigureUi and the update calls below, which choose between editable and
    // read-only rows by it.
    if (const Preferences* preferences = m_application->GetPreferences())
        m_configurationEditable = preferences->IsSourceGroupConfigurationEditable();
    m_absoluteEditor = new MainArrayLoudspeakersSettingsWidgetAbsolute(m_application, this);
    m_relativeEditor = new MainArrayLoudspeakersSettingsWidgetRelative(m_application, this);
    ui = std::make_unique<Ui_MainArraySettingsWidgetClass>();
    ui->setupUi(this);
    ConfigureUi();
    UiUtilities::ShowStepSigns(this);
    ui->cbxBeamcraftSlots->SetTypedNumberPicksEntry(m_application);
    FillLoudspeakerSeries();
    // As wide as its two columns want, narrower where the dock is: its
    // rows then lay their right column under the left.
    setMaximumWidth(PanelWidth);
    ui->frmMultiEditing->setFixedWidth(PanelWidth);

    m_loudspeakerTableView =
        new LoudspeakerTableView(m_application, Trevalo::SourceGroupMainArray, ui->frmLayoutCabinets);
    // The width comes from the panel's own size hint, not from the table's, so the form has to be
    // set up first.
    m_loudspeakerTableView->setFixedWidth(sizeHint().width());
    // The table shows no scroll bars of its own. Sideways it moves with the scroll area made
    // further down, and requests to bring a widget into view go out through the panel's own
    // ScrollToWidget signal.
    m_loudspeakerTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_loudspeakerTableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->frmLayoutCabinets->layout()->addWidget(m_loudspeakerTableView);
    connect(m_loudspeakerTableView, &TableView::ScrollToWidget, this,
        [this](QWidget* widget, int xmargin, int ymargin) { emit ScrollToWidget(widget, xmargin, ymargin); });

    FillHoistLoads();
    // Where the dock is narrower than the cabinet table, the table and the
    // editors over its columns scroll sideways together by the table's bar.
    if (SidewaysScrollArea* table = SidewaysScrollArea::Hold(ui->frmLayoutCabinets))
    {
        if (SidewaysScrollArea* editors = SidewaysScrollArea::Hold(ui->frmMultiEditing))
            editors->Follow(table);
    }
    m_rows = new FoldingRows(this);
    m_rows->AddRow(ui->hboxLayout1, {2});
    for (QBoxLayout* row : {ui->horizontalLayout_3, ui->horizontalLayout_6, ui->horizontalLayout_9,
             ui->horizontalLayout_38, ui->horizontalLayout_19})
        m_rows->AddRow(row, {1});
    for (QBoxLayout* row : {ui->horizontalLayout_12, ui->horizontalLayout_26})
        m_rows->AddRow(row, {1, 2});
    m_rows->AddRow(ui->horizontalLayout_43, {3});
    m_rows->AddRow(ui->horizontalLayout_29, {3});
    m_rows->AddRow(ui->horizontalLayout_4, {4});
    m_rows->AddRow(ui->horizontalLayout_32, {2});
    // Adding the editors to this layout moves them from the panel, their first parent, into the
    // frame. Disabling the frame therefore disables both editors as well.
    ui->frmMultiEditing->layout()->addWidget(m_absoluteEditor);
    ui->frmMultiEditing->layout()->addWidget(m_relativeEditor);
    // Made before the form, the editors of several cabinets would come first
    // in the walk by Tab; they follow their row's switch.
    QWidget* previous = ui->pbAbsRel;
    // The casts are needed because a braced list in a loop must have one element type, and the two
    // editor classes differ.
    for (QWidget* editor : {static_cast<QWidget*>(m_absoluteEditor), static_cast<QWidget*>(m_relativeEditor)})
    {
        // The controls are collected first and relinked afterwards, since setTabOrder changes the
        // very focus chain this walk follows. The walk ends at the first widget outside the
        // editor.
        QList<QWidget*> controls;
        for (QWidget* widget = editor->nextInFocusChain(); widget != editor && editor->isAncestorOf(widget);
             widget = widget->nextInFocusChain())
        {
            if (widget->focusPolicy() != Qt::NoFocus)
                controls << widget;
        }
        for (QWidget* control : controls)
        {
            // Each control is placed behind the one before it, starting from pbAbsRel, so the
            // relative editor's first control follows the absolute editor's last.
            QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
    // The panel starts with the relative editor, and OnTableSelectionChanged goes back to it when
    // fewer than two cabinets are selected.
    m_absoluteEditor->hide();
    // Hiding these must not move the controls beside them.
    for (QWidget* widget : {static_cast<QWidget*>(ui->lblHoistLoad), static_cast<QWidget*>(ui->cbxCompressionHoist),
             static_cast<QWidget*>(ui->lblLoadBeamOrientation), static_cast<QWidget*>(ui->cbxLoadBeamPosition)})
    {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    for (PushButtonTrevalo* button : {ui->pbBeamcraftShowDialog, ui->pbContourCplShowDialog})
    {
        button->SetIconDay(IconWithDisabledImage(QStringLiteral(":/Resources/kelvonOptionMaxWindow_day.svg"),
            QStringLiteral(":/Resources/kelvonOptionMaxWindowDisabled_day.svg"), {QIcon::On}));
        button->SetIconNight(IconWithDisabledImage(QStringLiteral(":/Resources/kelvonOptionMaxWindow.svg"),
            QStringLiteral(":/Resources/kelvonOptionMaxWindowDisabled.svg"), {QIcon::Off, QIcon::On}));
        button->setFixedHeight(DialogButtonHeight);
    }

    InitializeToolTips();
    UpdateConfigurationIsEditable();
    UpdateBeamcraftVisibility();
    OnTableSelectionChanged({});
    // Connected last, so that no signal reaches a slot before the widgets it touches exist.
    ConnectApplicationAndProject();
}

MainArraySettingsWidget::~MainArraySettingsWidget()
{
    // Emitted while the array is still held, so that a listener can still get it from
    // GetMainArray. With the two lines swapped it would get null.
    emit AboutToDelete();
    m_mainArray.reset();
}

// Expects an application; the constructor returns earlier without one. The connect calls here do
// not ask for unique connections, so calling this a second time would make the slots run twice for
// one signal.
void MainArraySettingsWidget::ConnectApplicationAndProject()
{
    if (ApplicationSignals* application = m_application ? m_application->GetSignals() : nullptr)
    {
        connect(application, &ApplicationSignals::ApplicationReset, this,
            &MainArraySettingsWidget::OnFunctionGroupsChanged);
        connect(application, &ApplicationSignals::SelectedViewChanged, this,
            &MainArraySettingsWidget::OnSelectedViewChanged);
    }
    if (ProjectSettings* settings = Settings())
    {
        ToolkitSettings::HearUnits(this, &MainArraySettingsWidget::OnMeasuringUnitsChanged);
        connect(settings, &ProjectSettings::PanorionEnabledChanged, this,
            &MainArraySettingsWidget::OnPanorionEnabledChanged);
    }
    const Project_Interface* project = m_application->GetProject();
    if (FunctionGroupsManager* manager = project ? project->GetFunctionGroupsManager() : nullptr)
    {
        connect(manager, &FunctionGroupsManager::FunctionGroupAdded, this,
            &MainArraySettingsWidget::OnFunctionGroupsChanged);
        connect(manager, &FunctionGroupsManager::FunctionGroupRemoved, this,
            &MainArraySettingsWidget::OnFunctionGroupsChanged);
        connect(manager, &FunctionGroupsManager::FunctionGroupNameChanged, this,
            &MainArraySettingsWidget::OnFunctionGroupsChanged);
        connect(manager, &FunctionGroupsManager::FunctionGroupModeChanged, this,
            &MainArraySettingsWidget::OnFunctionGroupsChanged);
    }
    // ConfigureUi must have made these boxes editable by now, as a box that is not editable has no
    // line edit. editingFinished comes with Enter and also when the focus leaves, so a typed splay
    // is taken either way.
    for (ComboBox* splays : {ui->cbxVerticalAiming, ui->cbxSplayToCart})
    {
        if (QLineEdit* text = splays->lineEdit())
            connect(text, &QLineEdit::editingFinished, this,
                &MainArraySettingsWidget::OnStackedRiggingHardwareSplay_editingFinished);
    }
    connect(m_loudspeakerTableView, &LoudspeakerTableView::TableSelectionChanged, this,
        &MainArraySettingsWidget::OnTableSelectionChanged);
}

void MainArraySettingsWidget::ConfigureUi()
{
    for (ComboBox* splays : {ui->cbxVerticalAiming, ui->cbxSplayToCart})
    {
        // Making the box editable creates the line edit that the next line uses.
        splays->setEditable(true);
        splays->lineEdit()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    ui->dsbDelay->SetUnit(Units::Time);
    ui->dsbDelay->SetIncrementSteps(DelayFineStep, DelayCoarseStep);
    // This is the limit for an array without Beamcraft. SetMainArray raises it to 6.2 ms for an
    // array that has Beamcraft on.
    ui->dsbDelay->SetMinimum(MinimumDelay);
    for (DoubleSpinBox* angle : {ui->dsbHorizontalAiming, ui->dsbVerticalAiming})
    {
        angle->SetUnit(Units::Angle);
        angle->SetPrecision(AngleDecimals);
    }
    // The coupling entries take the table's range as the coupling dialog
    // does; the mid scale falls as its position rises.
    CouplingFilterProvider& couplings = CouplingFilterProvider::GetInstance();
    const QPair<int, int> low = couplings.GetLowRange();
    const QPair<int, int> mid = couplings.GetMidRange();
    ui->dsbContourCplLow->SetUnit(Units::Unitless);
    ui->dsbContourCplLow->SetMinimum(CouplingFilterProvider::ConvertFromLowIndex(low.first));
    ui->dsbContourCplLow->SetMaximum(CouplingFilterProvider::ConvertFromLowIndex(low.second));
    ui->dsbContourCplLow->SetIncrementSteps(CouplingFineStep, CouplingCoarseStep);
    ui->dsbContourCplMid->SetUnit(Units::Unitless);
    // The last position therefore gives the minimum and the first one the maximum, the other way
    // round from the low scale above.
    ui->dsbContourCplMid->SetMinimum(CouplingFilterProvider::ConvertFromMidIndex(mid.second));
    ui->dsbContourCplMid->SetMaximum(CouplingFilterProvider::ConvertFromMidIndex(mid.first));
    ui->dsbContourCplMid->SetIncrementSteps(CouplingFineStep, CouplingCoarseStep);
    for (TriStateButton* filterSwitch : {ui->pbTopsCut, ui->pbSubsSW1, ui->pbSubsAlternateDispersion})
        filterSwitch->SetButtonStyle(TriStateButton::Yellow);
    ui->lblCaptionFunctionGroupSection->setText(QStringLiteral("Function group"));
    ui->frmAdditionalRigging->hide();
    for (DoubleSpinBox* position : {ui->dsbPositionX, ui->dsbPositionY, ui->dsbPositionZ})
        position->SetPrecision(PositionDecimals);
    ui->pbPaired->SetIconDay(IconWithDisabledImage(QStringLiteral(":/Resources/kelvonPaired_day.svg"),
        QStringLiteral(":/Resources/kelvonPairedDisabled_day.svg"), {QIcon::Off, QIcon::On}));
    ui->pbPaired->SetIconNight(IconWithDisabledImage(QStringLiteral(":/Resources/kelvonPaired.svg"),
        QStringLiteral(":/Resources/kelvonPairedDisabled.svg"), {QIcon::Off, QIcon::On}));
    // Update uses the same test, and OnPanorionEnabledChanged does so in two steps. A new
    // condition has to go into all three, or the frame would come and go depending on which ran
    // last.
    ui->frmFunctionGroup->setVisible(m_configurationEditable && IsPanorionEnabled());
}

void MainArraySettingsWidget::InitializeToolTips()
{
    ui->pbPaired->setToolTip(tr("Pair: When enabled, a symmetrical (L/R) pair of arrays is used."));
}

// At most one of the two rows is shown: the editable frame or the read-only row, depending on the
// configuration setting. Missing project settings count as Beamcraft not being visible, which
// hides both.
void MainArraySettingsWidget::UpdateBeamcraftVisibility()
{
    const ProjectSettings* settings = Settings();
    const bool shown = settings && settings->IsBeamcraftVisible();
    ui->frmBeamcraft->setVisible(shown && m_configurationEditable);
    ui->frmRowBeamcraftReadOnly->setVisible(shown && !m_configurationEditable);
}

// Offers the plugins whose series can build main arrays. Each entry carries its plugin as data,
// while its name is what SelectSeries searches for. The box is not cleared first, so a second call
// would add the entries again.
void MainArraySettingsWidget::FillLoudspeakerSeries()
{
    // The first entry added to an empty box becomes the current one. Unblocked, that would look as
    // if the user had chosen a series.
    const QSignalBlocker blocker(ui->cbxLoudspeakerSeries);
    for (QObject* plugin : PluginProvider::GetInstance()->GetPlugins(Trevalo::SourceGroupMainArray))
    {
        if (!plugin)
            continue;
        const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(plugin);
        if (!series || !series->CanAssembleMainArrays())
            continue;
        ui->cbxLoudspeakerSeries->addItem(series->GetName(), QVariant::fromValue(plugin));
    }
}

// The text gives tonnes and the entry's data newtons: 0.25 t is stored as 2452.5, 0.5 t as 4905
// and 1.0 t as 9810.
void MainArraySettingsWidget::FillHoistLoads()
{
    ui->cbxCompressionHoist->addItem(tr("0.25 t"), 0.25 * NewtonsPerTonne);
    ui->cbxCompressionHoist->addItem(tr("0.5 t"), 0.5 * NewtonsPerTonne);
    ui->cbxCompressionHoist->addItem(tr("1.0 t"), 1.0 * NewtonsPerTonne);
}

// Gives null while there is no application, project or service provider, so callers have to test
// the result. The bare pointer carries no ownership; the methods here ask for it anew each time
// instead of keeping it.
ProjectSettings* MainArraySettingsWidget::Settings() const
{
    const Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (!project || !project->GetProjectServiceProvider())
        return nullptr;
    return project->GetProjectServiceProvider()->GetProjectSettings().data();
}

Units::MeasuringUnits MainArraySettingsWidget::MeasuringUnits() const
{
    return ToolkitSettings::Current().GetMeasuringUnits();
}

bool MainArraySettingsWidget::IsPanorionEnabled() const
{
    const ProjectSettings* settings = Settings();
    return settings && settings->IsPanorionEnabled();
}

// Empty without an array, and also when the array's series object does not implement the series
// interface.
QString MainArraySettingsWidget::SeriesName() const
{
    if (!m_mainArray)
        return {};
    const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(m_mainArray->GetLoudspeakerSeries());
    return series ? series->GetName() : QString();
}

void MainArraySettingsWidget::SelectSeries()
{
    const QString name = SeriesName();
    {
        // Blocked because the box merely mirrors the array here; its signal would pass for a new
        // choice. A name that is not in the list gives index -1 and leaves the box without a
        // selection.
        const QSignalBlocker blocker(ui->cbxLoudspeakerSeries);
        ui->cbxLoudspeakerSeries->setCurrentIndex(ui->cbxLoudspeakerSeries->findText(name, Qt::MatchExactly));
    }
    ui->lblLoudspeakerSeriesReadOnly->setText(name);
}

MainArrayLoudspeakersSettingsWidgetAbsolute* MainArraySettingsWidget::GetAbsoluteEditor() const
{
    return m_absoluteEditor;
}

MainArrayLoudspeakersSettingsWidgetRelative* MainArraySettingsWidget::GetRelativeEditor() const
{
    return m_relativeEditor;
}

// The panel keeps ownership of the form. The result is null when the panel was made without an
// application.
Ui_MainArraySettingsWidgetClass* MainArraySettingsWidget::GetForm() const
{
    return ui.get();
}

LoudspeakerTableView* MainArraySettingsWidget::GetLoudspeakerTable() const
{
    return m_loudspeakerTableView;
}

QSharedPointer<MainArrayController> MainArraySettingsWidget::GetMainArray() const
{
    return m_mainArray;
}

bool MainArraySettingsWidget::IsConfigurationEditable() const
{
    return m_configurationEditable;
}

// Setting the array that is already shown keeps its connections and just works out the cabinet
// selection again. Null is accepted: the old array is let go, and the table and the absolute
// editor are told as well.
void MainArraySettingsWidget::SetMainArray(const QSharedPointer<MainArrayController>& mainArray)
{
    if (!ui)
        return;
    if (mainArray && mainArray == m_mainArray)
    {
        OnTableSelectionChanged({});
        return;
    }
    // This has to come before m_mainArray is replaced, since DisconnectMainArray takes the old
    // array from that member.
    if (m_mainArray)
        DisconnectMainArray();
    m_mainArray = mainArray;
    m_absoluteEditor->SetMainArray(m_mainArray);
    if (m_mainArray)
    {
        const bool beamcraft = m_mainArray->IsBeamcraftEnabled();
        UpdateBeamcraftSlots();
        ui->pbBeamcraftShowDialog->setEnabled(beamcraft);
        ui->cbxBeamcraftSlots->setEnabled(beamcraft);
        {
            // A higher minimum can push up the number shown, for example from 0.3 ms to 6.2 ms.
            // With signals blocked, that does not go out as if the user had entered it.
            const QSignalBlocker blocker(ui->dsbDelay);
            ui->dsbDelay->SetMinimum(beamcraft ? MinimumDelayWithBeamcraft : MinimumDelay);
        }
        UpdateRelativeAndAbsoluteSettingsWidgetsWidth();
        ConnectMainArray();
    }
    UpdateStackedRiggingHardwareSplays();
    Update(true);
    // This follows Update, which has given the table the new array: the empty list makes the slot
    // ask the table for its selection.
    OnTableSelectionChanged({});
}

// Needs an array to be set. With unique connections a repeated call adds no second one, but they
// work only with member functions as slots, so a lambda cannot be used here. A sender other than
// the array or its slot settings would also have to be added to DisconnectMainArray.
void MainArraySettingsWidget::ConnectMainArray()
{
    MainArrayController* array = m_mainArray.data();
    const QVector<Beamcraft::BeamcraftSlotSettings*> slotList = array->GetBeamcraftSlotSettingsList();
    // Stops at the fixed slot count or at the end of the list, whichever comes first, and skips
    // null entries.
    for (int i = 0; i < MainArrayController::BeamcraftSlotCount && i < slotList.size(); ++i)
    {
        Beamcraft::BeamcraftSlotSettings* settings = slotList.at(i);
        if (!settings)
            continue;
        connect(settings, &Beamcraft::BeamcraftSlotSettings::NameChanged, this,
            &MainArraySettingsWidget::OnBeamcraftSlotNameChanged, Qt::UniqueConnection);
        connect(settings, &Beamcraft::BeamcraftSlotSettings::FlagsChanged, this,
            &MainArraySettingsWidget::OnBeamcraftSlotSettingsFlagsChanged, Qt::UniqueConnection);
        connect(settings, &Beamcraft::BeamcraftSlotSettings::BeamcraftDataVersionChanged, this,
            &MainArraySettingsWidget::OnBeamcraftSlotSettingsDataVersionChanged, Qt::UniqueConnection);
    }
    const auto unique = Qt::UniqueConnection;
    using Panel = MainArraySettingsWidget;
    connect(
        array, &MainArrayController::BeamcraftEnabledChanged, this, &Panel::OnMainArrayBeamcraftEnabledChanged, unique);
    // Through the virtual slot, so that the panel for several arrays gets it.
    connect(
        array, &MainArrayController::BeamcraftSlotNumberChanged, this, &Panel::OnBeamcraftSlotNumberChanged, unique);
    connect(array, &MainArrayController::BeamcraftSlotMoved, this, &Panel::OnBeamcraftSlotOrderChanged, unique);
    connect(
        array, &MainArrayController::LoudspeakerTypeChanged, this, &Panel::OnMainArrayLoudspeakerTypeChanged, unique);
    connect(array, &SourceGroup_Abstract::LoudspeakerSeriesChanged, this, &Panel::OnMainArrayLoudspeakerSeriesChanged,
        unique);
    connect(array, &SourceGroup_Abstract::LoudspeakerCountChanged, this, &Panel::OnMainArrayLoudspeakerCountChanged,
        unique);
    connect(array, &MainArrayController::DelayChanged, this, &Panel::OnMainArrayDelayChanged, unique);
    connect(array, &SourceGroup_Abstract::OriginChanged, this, &Panel::OnMainArrayGeometryChanged, unique);
    connect(array, &MainArrayController::HorizontalAngleChanged, this, &Panel::OnMainArrayGeometryChanged, unique);
    connect(array, &MainArrayController::VerticalAngleChanged, this, &Panel::OnMainArrayGeometryChanged, unique);
    connect(array, &MainArrayController::MountingChanged, this, &Panel::OnMainArrayMountingChanged, unique);
    connect(array, &MainArrayController::PairChanged, this, &Panel::OnMainArrayPairChanged, unique);
    connect(array, &SourceGroup_Abstract::Reset, this, &Panel::OnMainArrayReset, unique);
    connect(array, &SourceGroup_Abstract::MechanicsChanged, this, &Panel::OnMainArrayMechanicsChanged, unique);
    connect(array, &MainArrayController::RiggingListChanged, this, &Panel::OnMainArrayRiggingListChanged, unique);
    connect(array, &MainArrayController::CalculateLevelOverDistanceProgressChanged, this,
        &Panel::OnMainArrayCalculateLevelOverDistanceProgressChanged, unique);
    connect(array, &MainArrayController::SwitchChanged, this, &Panel::OnMainArraySwitchChanged, unique);
    connect(array, &SourceGroup_Abstract::FunctionGroupChanged, this, &Panel::OnFunctionGroupChanged, unique);
    connect(array, &SourceGroup_Abstract::AmplifierTypeChanged, this, &Panel::OnAmplifierTypeChanged, unique);
    connect(array, &SourceGroup_Abstract::PossibleAmplifierTypesChanged, this, &Panel::OnPossibleAmplifierTypesChanged,
        unique);
    connect(array, &MainArrayController::PartsChanged, this, &Panel::OnMainArrayPartsChanged, unique);
    connect(array, &MainArrayController::AimingSectionsCalculationBegin, this, &Panel::OnAimingSectionsCalculationBegin,
        unique);
    connect(array, &MainArrayController::AimingSectionsCalculationFinished, this,
        &Panel::OnAimingSectionsCalculationFinished, unique);
    connect(array, &MainArrayController::AimingSectionsCalculationProgress, this,
        &Panel::OnAimingSectionsCalculationProgress, unique);
}

// The slot settings send signals of their own, so they are released one by one besides the array
// itself. The null arguments cut every connection from that sender to this panel, including any
// made outside ConnectMainArray.
void MainArraySettingsWidget::DisconnectMainArray()
{
    const QVector<Beamcraft::BeamcraftSlotSettings*> slotList = m_mainArray->GetBeamcraftSlotSettingsList();
    for (int i = 0; i < MainArrayController::BeamcraftSlotCount && i < slotList.size(); ++i)
    {
        if (slotList.at(i))
            disconnect(slotList.at(i), nullptr, this, nullptr);
    }
    disconnect(m_mainArray.data(), nullptr, this, nullptr);
}

void MainArraySettingsWidget::Update(bool force)
{
    const QSharedPointer<SourceGroup_Abstract> shown = m_loudspeakerTableView->GetSourceGroup();
    // Comes before the test for an array, so that the table also learns when the array is taken
    // away. Without force, a table that already shows this array is left alone.
    if (!shown || shown != m_mainArray || force)
        m_loudspeakerTableView->SetSourceGroup(m_mainArray);
    if (!m_mainArray)
        return;
    // Painting is held back until the rows are refilled, so half-updated states do not flicker by.
    // A return added between here and the closing setUpdatesEnabled(true) would leave the panel
    // frozen.
    setUpdatesEnabled(false);
    UpdateLoudspeakerCount();
    UpdateDriverPosition();
    UpdateTopSubSection();
    UpdateGeometry();
    UpdateDelay();
    UpdateMounting(m_mainArray->GetMounting());
    UpdatePair(m_mainArray->IsPair());
    UpdateLoadBeamUi();
    UpdateCompressionModeUi();
    UpdateRiggingSection();
    ui->frmCabinets->show();
    ui->frmFunctionGroup->setVisible(m_configurationEditable && IsPanorionEnabled());
    SelectSeries();
    // Counts the entries of the load beam box and therefore comes after UpdateLoadBeamUi.
    UpdateEnabledStates();
    UpdateBeamcraftSlots();
    UpdateBeamcraftVisibility();
    RecreateAmplifierTypes(m_mainArray->GetPossibleAmplifierTypes());
    RecreateFunctionGroups();
    setUpdatesEnabled(true);
}

// An empty list means that the table is asked for its selection. Callers in this class pass one to
// bring the editors up to date after a change that was not itself a selection.
void MainArraySettingsWidget::OnTableSelectionChanged(QList<quint64> selectedIds)
{
    if (!m_mainArray)
        return;
    if (selectedIds.isEmpty())
        selectedIds = m_loudspeakerTableView->GetSelectedLoudspeakersIds(false);
    const int selected = selectedIds.size();
    const bool several = selected >= 2;
    // With Beamcraft on, the frame that holds both editors is disabled. The method returns before
    // collecting cabinets, so the editors keep the list they had.
    if (m_mainArray->IsBeamcraftEnabled())
    {
        ui->frmMultiEditing->setEnabled(false);
        ui->pbAbsRel->setEnabled(several);
        m_absoluteEditor->SetEnabled(several);
        m_relativeEditor->SetEnabled(false);
        return;
    }
    const QList<QSharedPointer<Loudspeaker>> own = m_mainArray->GetLoudspeakers(false, true);
    const QSharedPointer<MainArrayController> partner = m_mainArray->GetNext();
    const QList<QSharedPointer<Loudspeaker>> partners =
        partner ? partner->GetLoudspeakers(false, true) : QList<QSharedPointer<Loudspeaker>>();
    QList<QSharedPointer<Loudspeaker>> collected;
    for (quint64 id : selectedIds)
    {
        const QSharedPointer<Loudspeaker> cabinet = m_mainArray->GetLoudspeaker(id);
        if (!cabinet)
            continue;
        collected << cabinet;
        // Cabinets of a pair are matched by position: the third of this array brings along the
        // third of its partner. A position beyond the end of the partner's list adds nothing.
        const int index = own.indexOf(cabinet);
        if (index >= 0 && index < partners.size())
            collected << partners.at(index);
    }
    // Going through the array's own list puts the cabinets in its order rather than in that of the
    // selection, and duplicates in the collected list do not carry over. The order is visible to
    // the user: where values differ, the absolute editor shows the last cabinet's.
    QList<QSharedPointer<Loudspeaker>> editSet;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_mainArray->GetLoudspeakers(true, true))
    {
        if (collected.contains(cabinet))
            editSet << cabinet;
    }
    m_absoluteEditor->SetLoudspeakers(editSet);
    m_relativeEditor->SetLoudspeakers(editSet);
    // The number of selected ids decides, not the size of editSet. One cabinet of a paired array
    // puts two into editSet but is still a single selection, for which the relative editor is
    // shown.
    if (selected <= 1 && m_absoluteEditor->isVisible())
    {
        m_absoluteEditor->hide();
        m_relativeEditor->show();
        // The checked state of pbAbsRel stands for the relative editor. Its signals are blocked
        // because the editors have already been swapped just above.
        const QSignalBlocker blocker(ui->pbAbsRel);
        ui->pbAbsRel->setChecked(true);
    }
    ui->frmMultiEditing->setEnabled(true);
    ui->pbAbsRel->setEnabled(several);
    m_absoluteEditor->SetEnabled(several);
    m_relativeEditor->SetEnabled(true);
}

// Works out what can be edited mainly from whether Beamcraft is on, whether there is a cabinet at
// all and whether there is a top among them. It has to run again when one of these changes, which
// is why the slots for count, parts and series call it.
void MainArraySettingsWidget::UpdateEnabledStates()
{
    if (!m_mainArray)
        return;
    const bool beamcraft = m_mainArray->IsBeamcraftEnabled();
    const bool cabinets = m_mainArray->GetLoudspeakerCount() > 0;
    const bool tops = m_mainArray->GetTopLoudspeakerCount() > 0;
    const bool beamcraftAllowed = IsEnableQhAllowed();
    ui->pbBeamcraftEnable->setEnabled(beamcraftAllowed);
    ui->pbBeamcraftShowDialog->setEnabled(beamcraft && beamcraftAllowed);
    ui->cbxBeamcraftSlots->setEnabled(beamcraft);
    // The button is only to follow the array's state here; its signal would pass for the user
    // switching Beamcraft.
    ui->pbBeamcraftEnable->blockSignals(true);
    ui->pbBeamcraftEnable->setChecked(beamcraft);
    ui->pbBeamcraftEnable->blockSignals(false);
    ui->lblLEDBeamcraftReadOnly->setEnabled(beamcraft);
    // Unlike the entries below, these stay open for an array without cabinets, which could
    // otherwise not be given its first one. Beamcraft alone locks them.
    for (QWidget* configuration :
        {static_cast<QWidget*>(ui->cbxLoudspeakerSeries), static_cast<QWidget*>(ui->cbxMounting),
            static_cast<QWidget*>(ui->pbPaired), static_cast<QWidget*>(ui->edNumberOfCabinets)})
        configuration->setEnabled(!beamcraft);
    const bool editable = cabinets && !beamcraft;
    ui->cbxAmplifierType->setEnabled(editable);
    for (DoubleSpinBox* place : {ui->dsbPositionX, ui->dsbPositionY, ui->dsbPositionZ, ui->dsbHorizontalAiming})
        place->setEnabled(editable);
    // Has to come before the tool tips: the loop below looks at whether the increment button is
    // enabled, for the vertical aiming too.
    UpdateVerticalAimingEnabled();
    // Why the place and aiming take nothing, where Beamcraft is why.
    const QString kept = cabinets && beamcraft
        ? tr("Beamcraft is on: the array keeps the position and aiming its filters were calculated for. Switch "
             "Beamcraft off to change them.")
        : QString();
    for (DoubleSpinBox* place :
        {ui->dsbPositionX, ui->dsbPositionY, ui->dsbPositionZ, ui->dsbHorizontalAiming, ui->dsbVerticalAiming})
    {
        // The text goes on the entry, its line edit and both buttons, so that it appears wherever
        // the pointer rests. An entry that takes input gets an empty tip, which also removes one
        // left from an earlier call.
        for (QWidget* part :
            {static_cast<QWidget*>(place), static_cast<QWidget*>(place->GetLineEdit()),
                static_cast<QWidget*>(place->GetDecrementButton()), static_cast<QWidget*>(place->GetIncrementButton())})
            part->setToolTip(place->GetIncrementButton()->isEnabled() ? QString() : kept);
    }
    // The delay needs a cabinet but stays open with Beamcraft on, where SetMainArray gives it the
    // higher minimum.
    ui->dsbDelay->setEnabled(cabinets);
    ui->cbxDriverPosTopsLeft->setEnabled(editable);
    ui->cbxDriverPosTopsRight->setEnabled(editable);
    ui->pbCompressionModeEnable->setEnabled(tops && !beamcraft);
    ui->cbxCompressionHoist->setEnabled(editable && m_mainArray->IsCompressionModeEnabled());
    // With one entry or none there is nothing to choose, so the box stays disabled.
    ui->cbxLoadBeamPosition->setEnabled(editable && ui->cbxLoadBeamPosition->count() > 1);
    // Beamcraft locks these two switches just for an array that mixes subs and tops: on and mixed
    // gives false, on and unmixed gives true, and off gives true. The alternate dispersion switch
    // is stricter and closes whenever Beamcraft is on.
    const bool filtersEditable = !beamcraft || !m_mainArray->IsMixedSubTop();
    ui->pbTopsCut->setEnabled(filtersEditable);
    ui->pbSubsSW1->setEnabled(filtersEditable);
    ui->pbSubsAlternateDispersion->setEnabled(!beamcraft);
}

void MainArraySettingsWidget::OnMainArrayLoudspeakerTypeChanged(
    QFlags<Trevalo::LoudspeakerTypeFlag> oldType, QFlags<Trevalo::LoudspeakerTypeFlag> newType)
{
    // The section is refreshed only when a cabinet loses its former kind. From top to sub, kind is
    // top, the new type lacks it and UpdateTopSubSection runs; from one top to another nothing
    // happens. An old type without the top flag is treated as a sub.
    const Trevalo::LoudspeakerTypeFlag kind =
        oldType.testFlag(Trevalo::LoudspeakerTop) ? Trevalo::LoudspeakerTop : Trevalo::LoudspeakerSub;
    if (!newType.testFlag(kind))
        UpdateTopSubSection();
}

void MainArraySettingsWidget::OnMainArrayLoudspeakerSeriesChanged()
{
    if (!m_mainArray)
        return;
    SelectSeries();
    // The array already switched Beamcraft off with the new series. Where
    // the panel itself changed it, the user has said what becomes of the
    // slot settings.
    if (!m_seriesChangeDecided)
        m_mainArray->ClearAllBeamcraftSlotSettings();
    UpdateEnabledStates();
    UpdateLoudspeakerCount();
    UpdateMounting(m_mainArray->GetMounting());
    UpdateDriverPosition();
    UpdateStackedRiggingHardwareSplays();
    UpdateCompressionModeUi();
    UpdateLoadBeamUi();
    UpdateRiggingSection();
    UpdateLoudspeakers();
    // Comes after UpdateLoudspeakers, so that the editors get the cabinets as they stand with the
    // new series.
    OnTableSelectionChanged({});
    UpdateTopSubSection();
    UpdateRelativeAndAbsoluteSettingsWidgetsWidth();
}

void MainArraySettingsWidget::OnMainArrayLoudspeakerCountChanged()
{
    UpdateLoudspeakerCount();
    UpdateTopSubSection();
    // Adding the first cabinet or removing the last one opens or closes the position and delay
    // entries, among others.
    UpdateEnabledStates();
}

void MainArraySettingsWidget::OnMainArrayDelayChanged()
{
    UpdateDelay();
}

void MainArraySettingsWidget::OnMainArrayGeometryChanged()
{
    UpdateGeometry();
}

void MainArraySettingsWidget::OnMainArrayMountingChanged(Trevalo::Mounting mounting)
{
    UpdateLoudspeakerCount();
    UpdateTopSubSection();
    UpdateMounting(mounting);
    UpdateGeometry();
    UpdateCompressionModeUi();
    // For a series with compression mode the relative editor's leading space is 196 when flown and
    // 222 otherwise, so the widths depend on the mounting.
    UpdateRelativeAndAbsoluteSettingsWidgetsWidth();
}

void MainArraySettingsWidget::OnMainArrayPairChanged(bool pair)
{
    UpdatePair(pair);
    UpdateLoudspeakers();
    UpdateDriverPosition();
}

void MainArraySettingsWidget::OnMainArrayReset()
{
    // Not forced, so a table that already shows this array is not given it again.
    Update(false);
}

void MainArraySettingsWidget::OnMainArrayMechanicsChanged()
{
    UpdateGeometry();
    UpdateCompressionModeUi();
    UpdateLoadBeamUi();
}

void MainArraySettingsWidget::OnMainArrayRiggingListChanged()
{
    UpdateStackedRiggingHardwareSplays();
}

void MainArraySettingsWidget::OnMainArraySwitchChanged()
{
    UpdateFilters();
}

void MainArraySettingsWidget::OnFunctionGroupChanged()
{
    UpdateFunctionGroup();
}

void MainArraySettingsWidget::OnAmplifierTypeChanged()
{
    UpdateAmplifierType();
}

void MainArraySettingsWidget::OnPossibleAmplifierTypesChanged(const QStringList& types)
{
    RecreateAmplifierTypes(types);
}

void MainArraySettingsWidget::OnMainArrayPartsChanged()
{
    UpdateTopSubSection();
    // The number of tops and whether the array is mixed may have changed, and both decide some of
    // the enabled states.
    UpdateEnabledStates();
}

// Shared by the application's reset and by a group being added, removed, renamed or changed in
// mode. The list is rebuilt as a whole, so the slot need not know which of these happened.
void MainArraySettingsWidget::OnFunctionGroupsChanged()
{
    RecreateFunctionGroups();
}

void MainArraySettingsWidget::OnSelectedViewChanged()
{
    UpdateEnabledStates();
}

void MainArraySettingsWidget::OnMeasuringUnitsChanged()
{
    // Forced because the array itself is the same: without it the table would be passed over and
    // not set up again after the change of units.
    Update(true);
}

void MainArraySettingsWidget::OnPanorionEnabledChanged()
{
    // With a read-only configuration the frame stays hidden whether Panorion is on or off, so
    // there is nothing to refresh.
    if (!m_configurationEditable)
        return;
    ui->frmFunctionGroup->setVisible(IsPanorionEnabled());
    UpdateFunctionGroup();
}

// Turns the separate reports of a calculation in several passes into one running percentage. The
// share of the current pass is added to that of the passes already finished, which
// m_levelOverDistancePass keeps between calls.
void MainArraySettingsWidget::OnMainArrayCalculateLevelOverDistanceProgressChanged(int index, int count, int passes)
{
    m_application->UpdateProgressMessage(tr("Preparing Beamcraft dialog..."));
    if (index == 0 && count == 0)
    {
        // Index and count both being 0 announce a new pass. The first pass thus has number 1,
        // which is why the units of one pass are taken off again below. The number has to stand at
        // 0 before the first announcement of a calculation.
        ++m_levelOverDistancePass;
        return;
    }
    // A report without passes or points has no share to show.
    if (passes < 1 || count < 1)
        return;
    const int total = passes * ProgressUnitsPerPass;
    // With 100 units per pass, 2 passes and 4 points, point 2 of the second pass gives 50 + 200 -
    // 100 = 150 of 200, shown as 75 percent. Adding 0.5 rounds to the nearest unit, since the
    // conversion to int cuts off the fraction.
    const int value = int(index * (double(ProgressUnitsPerPass) / count) + 0.5)
        + m_levelOverDistancePass * ProgressUnitsPerPass - ProgressUnitsPerPass;
    const int percentMaximum = 100;
    // The visible flag turns false once the value reaches the total, at the last point of the last
    // pass. The message is cleared at that same moment.
    m_application->ShowProgress(value * percentMaximum / total, /*visible=*/value < total, 0, percentMaximum,
        /*okButton=*/false, /*okEnabled=*/false);
    if (value == total)
        m_application->UpdateProgressMessage(QString());
}
