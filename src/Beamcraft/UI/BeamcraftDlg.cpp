/*
 * Runs the Beamcraft dialog, which shows the slots of a main array, lets the user edit the current
 * one and drives a calculator for one slot or for a run over several. The constructor loads the
 * current slot into the calculator and fills the form; showEvent then starts the initialization.
 * From there control comes back through the calculator's signals: OnBeamcraftStateChanged stores a
 * finished result or moves a run on through UpdateMultiCalculation. m_runState separates the two
 * cases, Idle meaning that no run is under way. Update refills the fields, while UpdateUi enables
 * or disables controls by the calculator's state.
 */
#include "Beamcraft/UI/BeamcraftDlg.h"

#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Beamcraft/UI/BeamcraftSlotWidget.h"
#include "Beamcraft/UI/BeamcraftSlotsContainer.h"
#include "Beamcraft/UI/FrequencyResponseWidget.h"
#include "Beamcraft/UI/SpatialWidget.h"
#include "Common/Controller/ShellServices_Interface.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Utility/Controller/StringHelpers.h"
#include "ui_beamcraftDlg.h"
#include "kvCore/ShownText.h"
#include "Utility/UI/ShownField.h"
#include "Utility/UI/UiUtilities.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QIcon>
#include <QKeySequence>
#include <QScreen>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function; inside Beamcraft that
// name would belong to the namespace and not be found by the linker.
static void InitBeamcraftResources()
{
    // Resources linked from a static library are not registered unless something refers to them,
    // and the icons set in the constructor would stay blank.
    Q_INIT_RESOURCE(beamcraft);
}

namespace Beamcraft
{
namespace
{
using App = ApplicationExtended_Interface;

// At or above this deviation the Realizer meter is full and the settings
// cannot be realised.
constexpr double deviationLimit = 7.0;
// In pixels, applied after the minimum width, so it has the last word on the width.
constexpr int maximumDialogWidth = 1400;
// A divisor, not a fraction: 1.5 gives the dialog two thirds of the available width.
constexpr double screenShare = 1.5;

// Holds the one factory shared by all dialogs and returns it by reference, so that the setter can
// replace it.
BeamcraftDlg::CalculatorFactory& Factory()
{
    // Created at the first call, so a factory can also be set during static initialization in
    // another source file.
    static BeamcraftDlg::CalculatorFactory factory;
    return factory;
}
} // namespace

// Affects dialogs constructed afterwards; an open dialog keeps the calculator it has. An empty
// function brings back the plain BeamcraftCalculator.
void BeamcraftDlg::SetCalculatorFactory(CalculatorFactory factory)
{
    Factory() = std::move(factory);
}

// Derives the size from the screen width alone. With a small minimum hint, 1920 available pixels
// give 1280 x 640, and 2560 give 1706, cut to 1400 x 700. With a hint 700 high, the first case
// becomes 1280 x 700.
QSize BeamcraftDlg::DialogSize(int availableWidth, const QSize& minimumSizeHint)
{
    const int width =
        std::min(std::max(int(availableWidth / screenShare), minimumSizeHint.width()), maximumDialogWidth);
    // Half as high as wide, but never below what the form needs: lower, the
    // layout would squeeze the bottom rows and cut their buttons.
    return QSize(width, std::max(width / 2, minimumSizeHint.height()));
}

// Builds the dialog in an order that matters: run state, calculator, form, slot rows, first
// refresh, and only then the calculator's connections. The main array may be null, in which case
// no rows are created. The calculator is not initialized here but when the dialog is shown.
BeamcraftDlg::BeamcraftDlg(
    ApplicationExtended_Interface* application, QSharedPointer<MainArrayController> mainArray, QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_application(application), m_mainArray(std::move(mainArray))
{
    InitBeamcraftResources();
    m_selectedPlaneId = 0;
    // Set before the first refresh, since UpdateValid and SetMainArraySlotSettings choose their
    // way by m_runState.
    m_runState = Idle;
    m_runFlags = 0;
    m_runSlot = -1;
    m_runCount = 0;
    m_runTotal = 0;
    // The slots name the planes the arrays cover: a change of the venue
    // they have yet to follow is taken before the dialog reads them.
    for (MainArrayController* array = m_mainArray.data(); array; array = array->GetNext().data())
        array->FollowVenueChange();
    // The factory gets the dialog as parent, just like the default calculator. Code further down
    // checks m_calculator, so a factory that returns null leaves a dialog without calculation.
    m_calculator = Factory() ? Factory()(m_application, m_mainArray, this)
                             : new BeamcraftCalculator(m_application, m_mainArray, this);
    if (m_mainArray && m_calculator)
    {
        if (BeamcraftSlotSettings* slot = m_mainArray->GetCurrentBeamcraftSlotSettings())
        {
            const QVector<BeamcraftDataTrevalo*> records = m_mainArray->GetBeamcraftData(-1);
            // Silences the calculator while it is half loaded, with the new settings but not yet
            // the records that belong to them.
            const QSignalBlocker blocker(m_calculator.data());
            m_calculator->SetBeamcraftSlotSettings(slot);
            m_calculator->SetBeamcraftData(records);
            // An id of 0 stands for no plane chosen; Update then takes the first entry of the
            // venue list.
            m_selectedPlaneId = slot->GetSelectedPlaneId();
        }
    }

    m_ui = new Ui_beamcraftDlgClass();
    m_ui->setupUi(this);
    ShownField::Follow(m_ui->tedQhSlotComment);
    // No button of the window is pressed by Return: Qt made each button a
    // default while it had the focus, so the window opened on its diagram
    // switch as on an answer, and Return in a field pressed the button last
    // focused.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    // The default delegate of a combo box ignores style sheet rules for its list entries; a
    // QStyledItemDelegate follows them.
    m_ui->cbxPlaneType->setItemDelegate(new QStyledItemDelegate(m_ui->cbxPlaneType));
    FitStatusLine();

    m_unprocessedDiagram = new FrequencyResponseWidget(m_application, m_ui->frmUnprocessed);
    m_unprocessedDiagram->setObjectName(QStringLiteral("unprocessedDiagram"));
    m_unprocessedDiagram->SetFiltered(false);
    m_unprocessedDiagram->SetBeamcraft(m_calculator);
    m_ui->frmUnprocessed->layout()->addWidget(m_unprocessedDiagram);
    m_processedDiagram = new FrequencyResponseWidget(m_application, m_ui->frmProcessed);
    m_processedDiagram->setObjectName(QStringLiteral("processedDiagram"));
    m_processedDiagram->SetDrawLegend(true);
    m_processedDiagram->SetFiltered(true);
    // Does not scale itself: it takes scale and offset from the unprocessed diagram through the
    // two connections below, so that both curves can be compared by eye.
    m_processedDiagram->SetAutoScale(false);
    m_processedDiagram->SetBeamcraft(m_calculator);
    m_ui->frmProcessed->layout()->addWidget(m_processedDiagram);
    connect(m_unprocessedDiagram, &FrequencyResponseWidget::ScaleChanged, m_processedDiagram,
        &FrequencyResponseWidget::OnScaleChanged);
    connect(m_unprocessedDiagram, &FrequencyResponseWidget::OffsetChanged, m_processedDiagram,
        &FrequencyResponseWidget::OnOffsetChanged);
    // Gets its calculator only in showEvent, after the initialization, unlike the two frequency
    // response diagrams.
    m_spatialDiagram = new SpatialWidget(m_application, m_ui->frmSpatialDiagram);
    m_spatialDiagram->setObjectName(QStringLiteral("spatialDiagramFrame"));
    m_ui->frmSpatialDiagram->layout()->addWidget(m_spatialDiagram);

    const QSharedPointer<ProjectSettings> settings = Settings();
    // Without a project there are no settings, and level avoidance counts as disabled.
    UpdatePlaneTypes(settings && settings->IsBeamcraftLevelAvoidanceEnabled());
    FillHumidityList();
    FillTemperatureList();

    m_slotContainer = new BeamcraftSlotsContainer(m_ui->frmQhSlotsTable);
    m_slotContainer->setObjectName(QStringLiteral("slotContainer"));
    m_ui->frmQhSlotsTable->layout()->addWidget(m_slotContainer);
    if (m_mainArray)
    {
        // Null when the array has no second one beside it; each row then gets a null partner slot.
        const QSharedPointer<MainArrayController> partner = m_mainArray->GetNext();
        for (int index = 0; index < MainArrayController::BeamcraftSlotCount; ++index)
        {
            auto* row = new BeamcraftSlotWidget(m_application, m_mainArray->GetBeamcraftSlotSettings(index),
                partner ? partner->GetBeamcraftSlotSettings(index) : nullptr, m_slotContainer);
            // Object names count from 1 while slots count from 0: the slot at index 0 becomes
            // QhSlotWidget1.
            row->setObjectName(QStringLiteral("QhSlotWidget%1").arg(index + 1));
            m_slotContainer->InsertItem(index, row);
            if (index == m_mainArray->GetCurrentBeamcraftSlotIndex())
                row->SetSelected(true, false);
            row->Update();
            // Connected after the row was selected and updated, so that filling the table is not
            // taken for a user's choice of slot.
            connect(row, &BeamcraftSlotWidget::Selected, this, &BeamcraftDlg::OnBeamcraftSlotNumberChanged);
            connect(row, &BeamcraftSlotWidget::NameChanged, this, &BeamcraftDlg::OnBeamcraftSlotNameChanged);
            connect(row, &BeamcraftSlotWidget::AboutToBeCleared, this, &BeamcraftDlg::OnBeamcraftSlotAboutToBeCleared);
        }
        ConnectCurrentSlot(true);
    }

    // Five positions, 0 to 4, so that there is a true middle at 2, the balanced setting the tool
    // tip speaks of.
    m_ui->sliderPowerGlory->setRange(0, 4);
    m_ui->sliderPowerGlory->setSingleStep(1);
    m_ui->sliderPowerGlory->setPageStep(1);
    m_ui->sliderPowerGlory->setTickInterval(1);
    m_ui->sliderPowerGlory->setTickPosition(QSlider::TicksBelow);
    // A click on the window's ground takes the focus from a field (which
    // takes its edit then); Tab passes the window itself, which shows no
    // focus.
    setFocusPolicy(Qt::ClickFocus);
    m_ui->pgrProcessing->reset();
    m_meterSteps = GetBeamcraftMeterSteps();

    // Has to come before Update, which looks for the selected plane among the entries of the venue
    // list.
    UpdateVenueObjects();
    Update();

    m_ui->pbClose->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonCancel_day.svg")));
    m_ui->pbClose->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonCancel.svg")));
    m_ui->tedQhSlotComment->installEventFilter(this);
    m_helpShortcut = new QShortcut(QKeySequence::HelpContents, this);
    m_helpShortcut->setContext(Qt::WindowShortcut);
    connect(m_helpShortcut, &QShortcut::activated, this, &BeamcraftDlg::OnShortcutHelp);
    // The exclusive group releases one page button when the other is checked, also when the code
    // checks it, as OnBeamcraftStateChanged does after a calculation.
    auto* pages = new QButtonGroup(this);
    pages->setExclusive(true);
    pages->addButton(m_ui->pbDisplayDirectSoundLevelDiagram);
    pages->addButton(m_ui->pbDisplayResultDiagrams);
    InitializeToolTips();

    if (m_calculator)
    {
        // Connected only after the first refresh, so loading the slot above triggers no handler,
        // but in time for the reports of Initialize in showEvent.
        connect(m_calculator, &BeamcraftCalculator::PowerGloryChanged, this, &BeamcraftDlg::OnPowerGloryChanged);
        connect(m_calculator, &BeamcraftCalculator::ProgressChanged, this, &BeamcraftDlg::OnProgressChanged);
        connect(m_calculator, &BeamcraftCalculator::StateChanged, this, &BeamcraftDlg::OnBeamcraftStateChanged);
        connect(m_calculator, &BeamcraftCalculator::ValidChanged, this, &BeamcraftDlg::OnValidationNecessary);
        connect(m_calculator, &BeamcraftCalculator::DeviationChanged, this, &BeamcraftDlg::OnBeamcraftDeviationChanged);
    }
    if (settings)
        connect(settings.data(), &ProjectSettings::LevelAvoidanceEnabledChanged, this,
            &BeamcraftDlg::OnBeamcraftLevelAvoidanceEnabledChanged);
    connect(m_slotContainer, &BeamcraftSlotsContainer::MovedItem, this, &BeamcraftDlg::OnItemMoved);
}

// Takes the calculator down first, while the members its handlers use still exist: cut the
// connections, abort, delete.
BeamcraftDlg::~BeamcraftDlg()
{
    if (m_calculator)
    {
        // Nothing of an aborted calculation is stored: the reports of the
        // abort reach no handler any more.
        disconnect(m_calculator, nullptr, this, nullptr);
        m_calculator->Abort();
        // Deleted here although the dialog is its parent: as a child it would go only in the base
        // class destructor, after this class's members are gone.
        delete m_calculator.data();
    }
    // Frees only the structure of pointers; the widgets themselves are children of the dialog and
    // go with it.
    delete m_ui;
}

QSharedPointer<MainArrayController> BeamcraftDlg::GetMainArray() const
{
    return m_mainArray;
}

// The dialog keeps ownership, so the pointer must not be used once the dialog is destroyed.
BeamcraftCalculator* BeamcraftDlg::GetCalculator() const
{
    return m_calculator.data();
}

// Null as soon as one link is missing: the application, its project or the project's service
// provider. Callers have to check.
QSharedPointer<ProjectSettings> BeamcraftDlg::Settings() const
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (!project || !project->GetProjectServiceProvider())
        return nullptr;
    return project->GetProjectServiceProvider()->GetProjectSettings();
}

// Asked anew at each refresh instead of being kept, so the fields follow a change of the units at
// the next Update.
Units::MeasuringUnits BeamcraftDlg::MeasuringUnits() const
{
    return ToolkitSettings::Current().GetMeasuringUnits();
}

// Null without a main array. The answer changes with the slot selection, so it is fetched at each
// use and not stored.
BeamcraftSlotSettings* BeamcraftDlg::CurrentSlot() const
{
    return m_mainArray ? m_mainArray->GetCurrentBeamcraftSlotSettings() : nullptr;
}

// Finds the slot of the second array that belongs to a slot of the main array. A negative index
// means the partner's own current slot; without a partner the result is null.
BeamcraftSlotSettings* BeamcraftDlg::PartnerSlot(int slotIndex) const
{
    const QSharedPointer<MainArrayController> partner = m_mainArray ? m_mainArray->GetNext() : nullptr;
    if (!partner)
        return nullptr;
    return slotIndex < 0 ? partner->GetCurrentBeamcraftSlotSettings() : partner->GetBeamcraftSlotSettings(slotIndex);
}

// Sets only tips that never change. That of the Recalculate button depends on validity and
// deviation and is set by UpdateValid and EnableBeamcraftRecalculateButton.
void BeamcraftDlg::InitializeToolTips()
{
    m_ui->cbxPlaneType->setToolTip(tr("Set the desired plane type"));
    m_ui->sliderPowerGlory->setToolTip(
        tr("The Power-Glory slider defines the processing emphasis.\nSpecial focus on either maximum SPL and "
           "system\nheadroom (Power) or on a best match of the target level\ndistribution and frequency responses "
           "(Glory) can be\nselected. The center position usually provides a good\nbalance between these "
           "parameters."));
}

// --- showing and closing ----------------------------------------------------------------------------

void BeamcraftDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimized window is
    // restored. Going on would initialize the calculator again and undo a size the user has
    // chosen.
    if (event->spontaneous())
        return;
    // Paired with UnsetWaitCursor below; a return added in between would leave the wait cursor on.
    if (m_application)
        m_application->SetWaitCursor();
    if (m_calculator)
        m_calculator->Initialize();
    m_spatialDiagram->SetBeamcraft(m_calculator);
    if (m_application)
        m_application->UnsetWaitCursor();
    QWidget* mainWindow = m_application ? m_application->GetMainWindow() : nullptr;
    // The main window's screen decides, as the dialog may not yet be placed on the screen where it
    // will appear; its own screen is the fallback.
    QScreen* screen = mainWindow ? mainWindow->screen() : this->screen();
    if (screen)
        resize(DialogSize(screen->availableGeometry().width(), minimumSizeHint()));
}

// Tells whether a run still has slots to do. RestoreSlot and Finish do not count, because closing
// then loses no pending calculation.
bool BeamcraftDlg::RunGoesOn() const
{
    // Also between two slots, while the calculator loads the next.
    return m_runState == LoadNextSlot || m_runState == WaitForSlot || m_runState == StoreSlot || m_runState == SkipSlot;
}

// Decides whether the dialog may go, asking the user only if work would be lost. The message box
// runs its own event loop, so reports of the calculator keep arriving while it is open. Without an
// application nobody can be asked and the answer counts as Yes.
bool BeamcraftDlg::MayClose()
{
    // A run of all slots with slots still to do is work a close would
    // stop.
    const bool calculating = m_calculator && m_calculator->GetState() == BeamcraftState::Calculating;
    if (!calculating && !RunGoesOn())
        return true;
    // The run holds while the user is asked: it neither stores the slot
    // whose calculation ends meanwhile nor loads the next one, so that a
    // Yes stops it where the user saw it, and a No lets it go on.
    m_runHeld = true;
    const int answer = m_application
        ? m_application->ShowMessageBox(App::MessageBoxWarning, tr("Close Beamcraft dialog"),
            tr("Trevalo is currently calculating Beamcraft data.\nDo you really want to exit?"),
            App::ButtonYes | App::ButtonNo, App::ButtonNo)
        : int(App::ButtonYes);
    // Released before the held step is caught up below, or that step would be held once more.
    m_runHeld = false;
    // Read and cleared in one go, so a held step is made up for at most once.
    const bool stepHeld = std::exchange(m_runStepHeld, false);
    if (answer != App::ButtonYes)
    {
        // A step that fell due while the box was open was only noted. Its report does not come
        // again, so without this call the run would stand still after a No.
        if (stepHeld)
            UpdateMultiCalculation();
        return false;
    }
    // The calculation's end must not store into the slot any more; the
    // destructor aborts it.
    m_closingWhileCalculating = true;
    // Asked again because the work may have been a single calculation, which has no run to stop.
    if (RunGoesOn())
        StopMultiCalculation();
    return true;
}

void BeamcraftDlg::closeEvent(QCloseEvent* event)
{
    // A visible dialog asks through reject(), which Escape and the close
    // button reach too.
    QDialog::closeEvent(event);
}

// The one gate for every way of closing the visible dialog; not calling the base class is what
// keeps it open.
void BeamcraftDlg::reject()
{
    if (MayClose())
        QDialog::reject();
}

void BeamcraftDlg::on_pbClose_clicked()
{
    // Goes through closeEvent and so reaches reject(), which asks the question; asking here as
    // well would show it twice.
    close();
}

void BeamcraftDlg::OnShortcutHelp()
{
    Trevalo::ShowHelp(m_application, QStringLiteral("/Q6620_References_BeamcraftReference.htm"));
}

void BeamcraftDlg::on_pbDisplayDirectSoundLevelDiagram_clicked()
{
    m_ui->stackedWidgetBeamcraft->setCurrentIndex(0);
}

void BeamcraftDlg::on_pbDisplayResultDiagrams_clicked()
{
    // Update and OnBeamcraftStateChanged compare with this index, so the order of the pages in the
    // form must not change without them.
    m_ui->stackedWidgetBeamcraft->setCurrentIndex(1);
}

// --- refresh -------------------------------------------------------------------------------------------

void BeamcraftDlg::Update()
{
    FitSettingsFields();
    BeamcraftSlotSettings* slot = CurrentSlot();
    // What the current slot lacks (its data, a venue changed since), in
    // the dialog rather than in a box at each selection.
    const QString warning = slot ? slot->GetWarningMessageText() : QString();
    m_ui->lblQhSlotWarning->setText(warning);
    m_ui->lblQhSlotWarning->setVisible(!warning.isEmpty());
    if (m_mainArray && slot && m_calculator)
    {
        const Units::MeasuringUnits units = MeasuringUnits();
        {
            // Signals stay blocked while the fields are filled, so that a refresh is not taken for
            // an edit by the user. The same holds for the other blockers in this method.
            const QSignalBlocker b1(m_ui->edLevelDropZoneBound1);
            const QSignalBlocker b2(m_ui->edLevelDropZoneBound2);
            m_ui->edLevelDropZoneBound1->setText(StringHelpers::FormatMeasuringValueWithUnit(
                m_calculator->GetLevelDropZoneBound(0), Units::Length, units, 1, true));
            m_ui->edLevelDropZoneBound2->setText(StringHelpers::FormatMeasuringValueWithUnit(
                m_calculator->GetLevelDropZoneBound(1), Units::Length, units, 1, true));
        }
        // Two bounds divide the depth into three zones: the drops are numbered 1 to 3, the bounds
        // in the calculator 0 and 1.
        for (int n = 1; n <= 3; ++n)
            ShowLevelDrop(n);
        {
            const QSignalBlocker blocker(m_ui->tedQhSlotComment);
            // Written only if the text differs, so a refresh during typing leaves the field and
            // its cursor alone.
            if (ShownField::Taken(m_ui->tedQhSlotComment) != slot->GetComment())
                ShownField::Show(m_ui->tedQhSlotComment, slot->GetComment());
        }
        // The choice made here is kept in m_selectedPlaneId and reaches the slot when a
        // calculation is stored.
        if (m_selectedPlaneId == 0 && m_ui->cbxVenueObjects->count() > 0)
            m_selectedPlaneId = m_ui->cbxVenueObjects->itemData(0).toULongLong();
        {
            const QSignalBlocker blocker(m_ui->cbxVenueObjects);
            // An id that is not in the list falls back to the first entry; an empty list gets -1,
            // no selection.
            int found = 0;
            for (int i = 0; i < m_ui->cbxVenueObjects->count(); ++i)
            {
                if (m_ui->cbxVenueObjects->itemData(i).toULongLong() == m_selectedPlaneId)
                    found = i;
            }
            m_ui->cbxVenueObjects->setCurrentIndex(m_ui->cbxVenueObjects->count() > 0 ? found : -1);
        }
        {
            const QSignalBlocker blocker(m_ui->cbxAirAbsorptionHumidity);
            int found = 0;
            for (int i = 0; i < m_ui->cbxAirAbsorptionHumidity->count(); ++i)
            {
                // Compared with a tolerance because exact equality of doubles may fail after
                // arithmetic: 49.9999999 still finds the entry 50.
                if (qAbs(m_ui->cbxAirAbsorptionHumidity->itemData(i).toDouble() - m_calculator->GetHumidity()) < 1e-6)
                    found = i;
            }
            m_ui->cbxAirAbsorptionHumidity->setCurrentIndex(found);
        }
        SelectTemperature(m_calculator->GetTemperature());
        if (m_ui->stackedWidgetBeamcraft->currentIndex() == 1)
        {
            m_processedDiagram->UpdateDiagram();
            m_unprocessedDiagram->UpdateDiagram();
        }
        UpdateResultTabCaptions();
    }
    UpdatePlaneColor();
    UpdatePlaneOffset();
    UpdateValid();
    UpdatePowerGlory();
    UpdateListeningPlaneType();
    UpdatePlaneTypesEnabledState();
    // Comes last on purpose: UpdateValid has set the Recalculate button's tip by validity, and
    // this call may replace it with the warning about the deviation.
    UpdateUi();
}

// Translates the calculator's state into enabled and disabled controls and does not touch the
// values shown.
void BeamcraftDlg::UpdateUi()
{
    if (!m_calculator)
        return;
    // There is no default branch, so a compiler that warns about unhandled enumerators points here
    // when a state is added.
    switch (m_calculator->GetState())
    {
    case BeamcraftState::None:
    case BeamcraftState::Initializing:
    case BeamcraftState::InitializingTensor:
        UpdateUiToStateInitializing();
        break;
    // These two steps leave the controls as the state before them set them.
    case BeamcraftState::InitializingAirAbsorption:
    case BeamcraftState::InitializingSpatialDesire:
        break;
    case BeamcraftState::Initialized:
        UpdateUiToStateInitialized();
        break;
    case BeamcraftState::Calculating:
        UpdateUiToStateOptimizing();
        break;
    case BeamcraftState::Calculated:
        UpdateUiToStateFinished();
        break;
    case BeamcraftState::Aborting:
    case BeamcraftState::Aborted:
        UpdateUiToStateAborted();
        break;
    }
}

// No deviation is known yet, so the meter is switched off instead of showing an old value.
void BeamcraftDlg::UpdateUiToStateInitializing()
{
    DisableWhileBusy(/*meterShowsDeviation=*/false);
}

// The meter keeps showing the last deviation, which belongs to the settings being calculated.
void BeamcraftDlg::UpdateUiToStateOptimizing()
{
    DisableWhileBusy(/*meterShowsDeviation=*/true);
}

// Locks whatever could change the input or the current slot while the calculator works.
// UpdateUiToStateInitialized is the counterpart: a control disabled here has to be enabled there,
// or it stays locked.
void BeamcraftDlg::DisableWhileBusy(bool meterShowsDeviation)
{
    if (!m_calculator)
        return;
    EnableBeamcraftSettings(false);
    EnableBeamcraftSlots(false);
    m_ui->cbxAirAbsorptionHumidity->setEnabled(false);
    m_ui->cbxAirAbsorptionTemperature->setEnabled(false);
    if (m_mainArray)
        m_ui->pbRecalculateAllQhSlots->setEnabled(false);
    if (meterShowsDeviation)
        UpdateBeamcraftMeter(m_lastDeviation);
    else
        DisableBeamcraftMeter();
}

void BeamcraftDlg::UpdateUiToStateInitialized()
{
    if (!m_mainArray)
        return;
    const BeamcraftSlotSettings* slot = CurrentSlot();
    // The bypass slot has nothing to edit, and without a current slot there is nothing to write
    // to.
    const bool editable = slot && !slot->IsBypass();
    EnableBeamcraftSettings(editable);
    m_ui->cbxAirAbsorptionHumidity->setEnabled(editable);
    m_ui->cbxAirAbsorptionTemperature->setEnabled(editable);
    // Does not depend on the bypass: with the rows locked, the user could not leave the bypass
    // slot again.
    EnableBeamcraftSlots(true);
    EnableBeamcraftRecalculateAllButton(true);
    UpdateBeamcraftMeter(m_lastDeviation);
}

void BeamcraftDlg::UpdateUiToStateFinished()
{
    UpdateUiToStateInitialized();
}

void BeamcraftDlg::UpdateUiToStateAborted()
{
    UpdateUiToStateInitialized();
}

void BeamcraftDlg::EnableBeamcraftSettings(bool on)
{
    if (!m_calculator)
        return;
    // The casts give the braced list one element type; with different widget classes the compiler
    // could not deduce it.
    for (QWidget* widget :
        {static_cast<QWidget*>(m_ui->edLevelDropZoneBound1), static_cast<QWidget*>(m_ui->pbLevelDropZoneBound1Dec),
            static_cast<QWidget*>(m_ui->pbLevelDropZoneBound1Inc), static_cast<QWidget*>(m_ui->edLevelDrop1),
            static_cast<QWidget*>(m_ui->pbLevelDrop1Dec), static_cast<QWidget*>(m_ui->pbLevelDrop1Inc),
            static_cast<QWidget*>(m_ui->edLevelDropZoneBound2), static_cast<QWidget*>(m_ui->pbLevelDropZoneBound2Dec),
            static_cast<QWidget*>(m_ui->pbLevelDropZoneBound2Inc), static_cast<QWidget*>(m_ui->edLevelDrop2),
            static_cast<QWidget*>(m_ui->pbLevelDrop2Dec), static_cast<QWidget*>(m_ui->pbLevelDrop2Inc),
            static_cast<QWidget*>(m_ui->edLevelDrop3), static_cast<QWidget*>(m_ui->pbLevelDrop3Dec),
            static_cast<QWidget*>(m_ui->pbLevelDrop3Inc), static_cast<QWidget*>(m_ui->cbxPlaneType),
            static_cast<QWidget*>(m_ui->cbxVenueObjects)})
        widget->setEnabled(on);
    // The offset applies to listening planes only, so it stays locked for other plane types even
    // while the settings are open.
    const bool offsetOn = on && GetPlaneType() == PlaneTypeListening;
    m_ui->edPlaneOffset->setEnabled(offsetOn);
    m_ui->pbPlaneOffsetDec->setEnabled(offsetOn);
    m_ui->pbPlaneOffsetInc->setEnabled(offsetOn);
    m_ui->sliderPowerGlory->setEnabled(on);
    // Passes on a wish only: a deviation at the limit can still keep the button disabled.
    EnableBeamcraftRecalculateButton(on);
}

void BeamcraftDlg::EnableBeamcraftSlots(bool on)
{
    if (!m_calculator)
        return;
    for (DragAndDropItem* item : m_slotContainer->GetItems())
    {
        // The container hands out general drag and drop items; the cast passes over any that are
        // not slot rows.
        if (auto* row = qobject_cast<BeamcraftSlotWidget*>(item))
            row->SetEnabled(on);
    }
    const BeamcraftSlotSettings* slot = CurrentSlot();
    if (m_mainArray)
        m_ui->tedQhSlotComment->setEnabled(on && slot && !slot->IsBypass());
}

// Sets the button's state and tip by priority: too large a deviation blocks it, unless a level
// avoidance plane exists; such a plane brings a caution; otherwise the validity decides the tip.
void BeamcraftDlg::EnableBeamcraftRecalculateButton(bool on)
{
    const bool avoidance = m_calculator && m_calculator->HasLevelAvoidancePlane();
    // Written as a negated comparison so that a deviation that is not a number counts as exceeded:
    // 6.9 passes, 7.0 and NaN do not.
    const bool exceeded = !(m_lastDeviation < deviationLimit);
    if (exceeded && !avoidance)
    {
        m_ui->pbRecalculate->setEnabled(false);
        m_ui->pbRecalculate->setToolTip(tr("Watch the Realizer meter! Your settings will not work!"));
        return;
    }
    m_ui->pbRecalculate->setEnabled(on);
    if (avoidance)
        m_ui->pbRecalculate->setToolTip(
            tr("Caution. The Level avoidance plane type is selected for at least one listening plane"));
    else
        // The tool tip of the validity stays: an invalid result asks for a
        // recalculation.
        m_ui->pbRecalculate->setToolTip(IsResultValid() ? tr("Click to calculate Beamcraft data")
                                                        : tr("Recalculating the Beamcraft data is required"));
}

// The calculator judges its settings against its result, the slot adds its own warnings; either
// can make the result invalid. Without a calculator nothing is valid.
bool BeamcraftDlg::IsResultValid() const
{
    const BeamcraftSlotSettings* slot = CurrentSlot();
    return m_calculator && m_calculator->IsValid() && !(slot && slot->IsInWarningState());
}

void BeamcraftDlg::EnableBeamcraftRecalculateAllButton(bool on)
{
    if (!m_mainArray)
        return;
    // False for a NaN deviation too, as any comparison with NaN fails.
    bool enabled = on && m_lastDeviation < deviationLimit;
    const BeamcraftSlotSettings* current = CurrentSlot();
    // On the bypass slot the button makes sense only if some slot carries settings of the user. On
    // any other slot the current one is reason enough and the list is not searched.
    if (enabled && current && current->IsBypass())
    {
        const QVector<BeamcraftSlotSettings*> slotList = m_mainArray->GetBeamcraftSlotSettingsList();
        enabled = std::any_of(slotList.begin(), slotList.end(),
            [](const BeamcraftSlotSettings* slot) { return slot && slot->IsUserModified(); });
    }
    m_ui->pbRecalculateAllQhSlots->setEnabled(enabled);
}

// --- calculator reports --------------------------------------------------------------------------

void BeamcraftDlg::OnBeamcraftStateChanged(Beamcraft::BeamcraftState state)
{
    // The calculator starts new work: its reports are the user's to read
    // again.
    if (state != BeamcraftState::Initialized)
        m_runEndShown = false;
    // Outside a run this report means that the calculator is ready for the current slot, so the
    // default bounds are now known and can be handed out.
    if (state == BeamcraftState::Initialized && m_runState == Idle)
    {
        if (m_mainArray && m_calculator)
        {
            // Slot 0 is the bypass slot; it carries the default bounds instead of bounds set by
            // the user.
            if (BeamcraftSlotSettings* bypass = m_mainArray->GetBeamcraftSlotSettings(0))
            {
                bypass->SetLevelDropZoneBound(0, m_calculator->GetDefaultLevelDropZoneBound(0));
                bypass->SetLevelDropZoneBound(1, m_calculator->GetDefaultLevelDropZoneBound(1));
            }
            const BeamcraftSlotSettings* slot = CurrentSlot();
            // A bypass or empty slot has no bounds worth keeping, so the calculator takes the
            // defaults; a filled slot keeps its own.
            if (slot && (slot->IsBypass() || slot->IsEmpty()))
                m_calculator->ApplyDefaultLevelDropZoneBounds();
        }
        // After the bounds have been set, since Update reads them back from the calculator.
        Update();
        UpdateUi();
        return;
    }
    if (state == BeamcraftState::Initialized)
    {
        // Noted before the state is looked at: restoring the user's slot needs both this report
        // and the deviation, whichever comes first.
        m_runFlags |= InitializedReceived;
        bool goOn = true;
        if (m_runState == LoadNextSlot || m_runState == WaitForSlot)
            m_runState = WaitForSlot;
        else if (m_runState == RestoreSlot)
        {
            // Without the deviation the run stays in RestoreSlot and takes no step now.
            if (m_runFlags & DeviationReceived)
                m_runState = Finish;
            else
                goOn = false;
        }
        if (goOn)
            UpdateMultiCalculation();
        UpdateUi();
        return;
    }
    if (state == BeamcraftState::Calculated && m_runState == Idle)
    {
        BeamcraftSlotSettings* slot = CurrentSlot();
        // A close the user has confirmed leads past the storing, so the slot keeps its former
        // data.
        if (m_calculator && m_mainArray && slot && !m_closingWhileCalculating)
        {
            const QVector<BeamcraftDataTrevalo*> records = m_calculator->GetBeamcraftData();
            m_mainArray->SetBeamcraftData(-1, records);
            // The records fetched above are deleted here, so nothing may hold on to these pointers
            // after the array has been given them.
            qDeleteAll(records);
            SetMainArraySlotSettings(-1);
            m_ui->pgrProcessing->reset();
            m_ui->lblProgressNumber->clear();
            ShowStatus(slot->GetName().isEmpty()
                    ? tr("Processed data saved to slot %1.").arg(slot->GetSlotNumber())
                    : tr("Processed data saved to '%1'.").arg(ShownText::Line(slot->GetName())));
            UpdateResultTabCaptions();
            if (m_ui->stackedWidgetBeamcraft->currentIndex() != 1)
            {
                // Checking a button from code emits no clicked signal, so its slot does not run
                // and the page has to be switched separately.
                m_ui->pbDisplayResultDiagrams->setChecked(true);
                m_ui->stackedWidgetBeamcraft->setCurrentIndex(1);
            }
            else
                m_processedDiagram->UpdateDiagram();
        }
        UpdateUi();
        return;
    }
    if (state == BeamcraftState::Calculated)
    {
        // Set before the call, because UpdateMultiCalculation takes its next step from the run
        // state.
        m_runState = StoreSlot;
        UpdateMultiCalculation();
        UpdateUi();
        return;
    }
    UpdateUi();
}

void BeamcraftDlg::on_pbRecalculate_clicked()
{
    if (!m_calculator)
        return;
    const BeamcraftSlotSettings* slot = CurrentSlot();
    // Only a slot that holds data asks before it is overwritten; Cancel is the default, so a hasty
    // Return destroys nothing.
    if (slot && !slot->IsEmpty())
    {
        const int answer = m_application->ShowMessageBox(App::MessageBoxQuestion, tr("Beamcraft"),
            tr("This slot already contains Beamcraft data.\n\nDo you want to overwrite it?"),
            App::ButtonOk | App::ButtonCancel, App::ButtonCancel);
        if (answer != App::ButtonOk)
            return;
    }
    // The result is not available when this returns: it is stored when the calculator reports the
    // state Calculated.
    m_calculator->Calculate();
}

// Writes the calculator's settings into a slot and into the partner array's matching slot. Both
// get the same settings, flags and time, but each the target profile of its own array. A negative
// index means the current slot.
void BeamcraftDlg::SetMainArraySlotSettings(int slotIndex)
{
    if (!m_mainArray || !m_calculator)
        return;
    BeamcraftSlotSettings* slot = slotIndex < 0 ? CurrentSlot() : m_mainArray->GetBeamcraftSlotSettings(slotIndex);
    if (!slot)
        return;
    // Taken once, so that both slots carry exactly the same time.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Without given flags it derives them from the target's own and returns them; the second call
    // passes these on, so the partner ends up with the same flags whatever it had before.
    const auto writeBack = [&](BeamcraftSlotSettings* target, const QList<Point>& profile,
                               const BeamcraftSlotFlags* flags) -> BeamcraftSlotFlags {
        m_calculator->FillBeamcraftSlotSettings(target);
        // During a run the selected plane belongs to the slot the user was looking at, not to the
        // slot being stored, which keeps its own.
        if (m_runState == Idle)
            target->SetSelectedPlaneId(m_selectedPlaneId);
        target->SetTargetProfile(profile);
        BeamcraftSlotFlags value = flags ? *flags : target->GetFlags();
        if (!flags)
        {
            // The profile has just been replaced by the array's present one, so a mismatch noted
            // earlier no longer holds. Other flags survive.
            value &= ~BeamcraftSlotFlags(SlotFlagTargetProfileMismatch);
            value |= SlotFlagUserModified;
        }
        target->SetFlags(value);
        target->SetCreatedOn(now);
        return value;
    };
    const BeamcraftSlotFlags flags = writeBack(slot, m_mainArray->GetTargetProfile(), nullptr);
    const QSharedPointer<MainArrayController> partner = m_mainArray->GetNext();
    // A partner slot exists only if there is a partner array, so partner needs no check of its own
    // in the next line.
    if (BeamcraftSlotSettings* partnerSlot = PartnerSlot(slotIndex))
        writeBack(partnerSlot, partner->GetTargetProfile(), &flags);
}

void BeamcraftDlg::OnProgressChanged(int value, int minimum, int maximum, const QString& text)
{
    // The calculator reports "Initialized" after the state that ended a
    // run of all slots, also for the slot it loaded last: the user reads
    // that the run is over instead, until the calculator works again.
    if (m_runEndShown && value == minimum)
        return;
    m_runEndShown = false;
    UpdateProgress(value, minimum, maximum, text);
}

// Shows the calculator's progress, during a run converted into the progress over all its slots.
// Reports that do not fit the step of the run are dropped.
void BeamcraftDlg::UpdateProgress(int value, int minimum, int maximum, const QString& text)
{
    QString shown = text;
    if (m_runState != Idle)
    {
        // Between two slots the calculator reports the start or end of its own range; shown, it
        // would make the bar jump to empty or full in the middle of the run.
        const bool between =
            m_runState == WaitForSlot || m_runState == StoreSlot || m_runState == SkipSlot || m_runState == RestoreSlot;
        if (between && (value == minimum || value == maximum))
            return;
        if (m_calculator && m_calculator->GetState() == BeamcraftState::Calculating)
        {
            shown = tr("Recalculating slot %1 of %2...").arg(m_runCount).arg(m_runTotal);
            // Finished slots count in full, the present one by its share. Slot 2 of 4 at 50 of 100
            // gives ((2 - 1) * 100 + 50) / 4 = 37, rounded down. m_runCount starts at 1, and the
            // scale at 0.
            value = m_runTotal > 0 ? ((m_runCount - 1) * maximum + value) / m_runTotal : value;
        }
        else if (m_runState != Finish)
            return;
    }
    // The range goes first, since a progress bar ignores a value outside its present range.
    m_ui->pgrProcessing->setRange(minimum, maximum);
    m_ui->pgrProcessing->setValue(value);
    // Below 1 the number stays empty, so an idle bar shows no zero.
    m_ui->lblProgressNumber->setText(value >= 1 ? m_ui->pgrProcessing->text() : QString());
    ShowStatus(shown);
}

void BeamcraftDlg::FitStatusLine()
{
    // The status line is 200 pixels wide where the program's own texts fit
    // that; a wider font widens it to the widest of them, so that only a
    // slot's name may make a text longer than the line.
    QLabel* status = m_ui->lblProgressText;
    // Called from the constructor, before the label has been shown: without polishing, the font of
    // a style sheet would not yet be in the metrics.
    status->ensurePolished();
    // Looks the texts up in the calculator's translation context. They have to match its source
    // strings letter for letter, or the untranslated text is measured.
    const auto calculator = [](const char* text) {
        return QCoreApplication::translate("Beamcraft::BeamcraftCalculator", text);
    };
    const QStringList texts{tr("Processed data saved to slot %1.").arg(10),
        tr("Recalculating slot %1 of %2...").arg(10).arg(10), tr("Recalculation finished."),
        calculator("Initializing air absorption..."), calculator("Initializing..."),
        calculator("Processing, step 8 of 8...")};
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, status->fontMetrics().horizontalAdvance(text));
    const QMargins margins = status->contentsMargins();
    // One pixel is added so that the widest text is not elided by ShowStatus. With no margins, 230
    // pixels of text give 231, while 150 leave the minimum of 200.
    status->setFixedWidth(
        std::max(status->minimumWidth(), widest + margins.left() + margins.right() + 2 * status->margin() + 1));
}

void BeamcraftDlg::ShowStatus(const QString& text)
{
    // The status line is of a fixed width: a longer text (a long slot
    // name) ends in an ellipsis and shows whole as its tooltip. A name in
    // it shows as typed, its hidden characters as marks, never as markup.
    QLabel* status = m_ui->lblProgressText;
    status->setTextFormat(Qt::PlainText);
    const QMargins margins = status->contentsMargins();
    // Of a fixed width, also before the dialog's first layout.
    const int width =
        std::max(status->width(), status->minimumWidth()) - margins.left() - margins.right() - 2 * status->margin();
    // Never asks for a negative width, which margins larger than the line would give.
    const QString shown = status->fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, width));
    status->setText(shown);
    // A text that fits gets no tool tip, which also clears the tip of a longer text shown before.
    status->setToolTip(shown == text ? QString() : UiUtilities::PlainToolTip(text));
}

void BeamcraftDlg::UpdateResultTabCaptions()
{
    const BeamcraftSlotSettings* slot = CurrentSlot();
    if (!m_calculator || !slot)
        return;
    // The name is inserted last, so a %1 typed into it is not replaced by the slot number. Slot 3
    // named Front gives "(slot 3: Front)".
    const QString caption = slot->GetName().isEmpty()
        ? tr("(slot %1)").arg(slot->GetSlotNumber())
        : tr("(slot %1: %2)").arg(slot->GetSlotNumber()).arg(ShownText::Line(slot->GetName()));

    m_ui->lblResultProcessedCaption2->setText(caption);
    m_ui->lblResultUnprocessedCaption2->setText(caption);
}

void BeamcraftDlg::OnValidationNecessary()
{
    UpdateValid();
}

// Marks an outdated result by an asterisk on the Recalculate button and explains it in the tip.
void BeamcraftDlg::UpdateValid()
{
    if (!m_calculator)
        return;
    if (IsResultValid())
    {
        m_ui->pbRecalculate->setText(tr("Recalculate"));
        m_ui->pbRecalculate->setToolTip(tr("Click to calculate Beamcraft data"));
        return;
    }
    m_ui->pbRecalculate->setText(tr("Recalculate *"));
    m_ui->pbRecalculate->setToolTip(tr("Recalculating the Beamcraft data is required"));
    // Clears a message such as that of saved data, which no longer fits the changed settings.
    // While a run moves between slots the line belongs to the run and is left alone.
    if (m_runState != WaitForSlot && m_runState != StoreSlot && m_runState != SkipSlot && m_runState != RestoreSlot)
        ShowStatus(QString());
}

// Moves the selection mark in the table to one row and does not change the array's current slot.
// Every selected row is cleared first, so at most one stays marked.
void BeamcraftDlg::SelectSlotWidget(int slotIndex, bool blockSignals)
{
    const QVector<DragAndDropItem*> items = m_slotContainer->GetItems();
    for (DragAndDropItem* item : items)
    {
        auto* row = qobject_cast<BeamcraftSlotWidget*>(item);
        if (row && row->IsSelected())
        {
            // A blocker on a null pointer does nothing, so one line serves both cases.
            const QSignalBlocker blocker(blockSignals ? row : nullptr);
            row->SetSelected(false, false);
        }
    }
    // An index outside the table, such as -1, leaves no row selected.
    if (slotIndex < 0 || slotIndex >= items.size())
        return;
    if (auto* row = qobject_cast<BeamcraftSlotWidget*>(items.at(slotIndex)))
    {
        const QSignalBlocker blocker(blockSignals ? row : nullptr);
        row->SetSelected(true, false);
    }
}
} // namespace Beamcraft
