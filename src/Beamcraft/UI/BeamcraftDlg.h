#pragma once

#include "Beamcraft/Controller/BeamcraftCalculator.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Utility/Data/Kvcore_units_shortened.h"
#include "Utility/Controller/Units.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QSharedPointer>
#include <QVector>

#include <functional>

class ApplicationExtended_Interface;
class BeamcraftSlotsContainer;
class MainArrayController;
class ProjectSettings;
class QLineEdit;
class QShortcut;
class Ui_beamcraftDlgClass;

namespace Beamcraft
{
class FrequencyResponseWidget;
class SpatialWidget;

// The modal dialog of the array-filter optimisation of one main array: its
// ten slots, the optimisation settings of the selected slot, the Realizer
// meter, the spatial and frequency-response diagrams, and the
// recalculation of one slot or of all of them. The main-array panel creates
// it with the array it shows, runs it through the application's RunDialog
// and destroys it when that returns.
//
// GUI thread only. The settings being edited live in the dialog's
// calculator, whose thread-pool steps report back by queued signals; the
// dialog never waits for them except in its destructor. Names and comments
// go straight into the slots; everything else reaches a slot only when a
// calculation ends or a run of all slots starts.
class BeamcraftDlg : public QDialog
{
    Q_OBJECT

public:
    // States of the recalculation of all slots.
    enum MultiCalculationState : int
    {
        Idle = 0,
        LoadNextSlot = 1,
        WaitForSlot = 2,
        StoreSlot = 3,
        SkipSlot = 4,
        RestoreSlot = 5,
        Finish = 6
    };
    enum MultiCalculationFlag : int
    {
        InitializedReceived = 2,
        DeviationReceived = 4
    };

    // Makes the calculator the dialog owns (parent: the dialog).
    using CalculatorFactory = std::function<BeamcraftCalculator*(
        ApplicationExtended_Interface*, const QSharedPointer<MainArrayController>&, QObject*)>;
    // The factory of the dialogs made from now on; an empty one restores
    // the real calculator. Tests put a scripted calculator here.
    static void SetCalculatorFactory(CalculatorFactory factory);

    BeamcraftDlg(ApplicationExtended_Interface* application, QSharedPointer<MainArrayController> mainArray,
        QWidget* parent = nullptr);
    // Aborts the calculator and waits for its steps before any widget goes.
    ~BeamcraftDlg() override;

    QSharedPointer<MainArrayController> GetMainArray() const;
    BeamcraftCalculator* GetCalculator() const;

    // The thresholds of the 20 meter segments (segment k at index k - 1).
    static QVector<double> GetBeamcraftMeterSteps();
    // Piecewise-linear values of (x, y) at xi, held at the ends; x
    // ascending, at least one point.
    static QVector<double> Interpolate(const QVector<double>& x, const QVector<double>& y, const QVector<double>& xi);
    // 0 allowed, -2 the slot would lose its last listening plane, -1
    // reflecting and level-avoidance planes would meet in one slot.
    int ValidatePlaneType(PlaneType type) const;
    // The kelvin values of the temperature list: -20 to 50 degrees Celsius
    // in steps of 1 K.
    static QVector<double> TemperatureGrid();
    // The size the dialog takes when shown on a screen of that available
    // width: two thirds of it, at least the minimum size hint's width and
    // at most 1400 pixels wide, half as high as wide.
    static QSize DialogSize(int availableWidth, const QSize& minimumSizeHint);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape goes through the close guard, as the close button does.
    void reject() override;

private slots:
    void on_pbRecalculate_clicked();
    void on_pbRecalculateAllQhSlots_clicked();
    void on_pbClose_clicked();
    void on_pbDisplayDirectSoundLevelDiagram_clicked();
    void on_pbDisplayResultDiagrams_clicked();

    void on_cbxVenueObjects_currentIndexChanged(int index);
    void on_cbxPlaneType_currentIndexChanged(int index);
    void on_edPlaneOffset_editingFinished();
    void on_pbPlaneOffsetDec_clicked();
    void on_pbPlaneOffsetInc_clicked();
    void on_edLevelDrop1_editingFinished();
    void on_edLevelDrop2_editingFinished();
    void on_edLevelDrop3_editingFinished();
    void on_pbLevelDrop1Dec_clicked();
    void on_pbLevelDrop1Inc_clicked();
    void on_pbLevelDrop2Dec_clicked();
    void on_pbLevelDrop2Inc_clicked();
    void on_pbLevelDrop3Dec_clicked();
    void on_pbLevelDrop3Inc_clicked();
    void on_edLevelDropZoneBound1_editingFinished();
    void on_edLevelDropZoneBound2_editingFinished();
    void on_pbLevelDropZoneBound1Dec_clicked();
    void on_pbLevelDropZoneBound1Inc_clicked();
    void on_pbLevelDropZoneBound2Dec_clicked();
    void on_pbLevelDropZoneBound2Inc_clicked();
    void on_cbxAirAbsorptionHumidity_currentIndexChanged(int index);
    void on_cbxAirAbsorptionTemperature_currentIndexChanged(int index);
    void on_tedQhSlotComment_textChanged();
    void on_sliderPowerGlory_valueChanged(int position);

    void OnBeamcraftStateChanged(Beamcraft::BeamcraftState state);
    void OnProgressChanged(int value, int minimum, int maximum, const QString& text);
    void OnValidationNecessary();
    void OnShortcutHelp();
    void OnBeamcraftDeviationChanged(double deviation);
    void OnPowerGloryChanged();
    void OnBeamcraftSlotNumberChanged(int slotNumber);
    void OnBeamcraftSlotNameChanged(int slotNumber, const QString& name);
    void OnBeamcraftSlotAboutToBeCleared(int slotNumber);
    void OnItemMoved(int indexFrom, int indexTo);
    void OnBeamcraftLevelAvoidanceEnabledChanged(bool enabled);

private:
    void Update();
    void UpdateUi();
    void UpdateUiToStateInitializing();
    void UpdateUiToStateInitialized();
    void UpdateUiToStateOptimizing();
    void UpdateUiToStateFinished();
    void UpdateUiToStateAborted();
    // Settings, slots, air and the run button off while the calculator
    // initialises or optimises; the meter dark or showing the deviation.
    void DisableWhileBusy(bool meterShowsDeviation);
    void EnableBeamcraftSettings(bool on);
    void EnableBeamcraftSlots(bool on);
    void EnableBeamcraftRecalculateButton(bool on);
    void EnableBeamcraftRecalculateAllButton(bool on);
    void UpdateProgress(int value, int minimum, int maximum, const QString& text);
    void ShowStatus(const QString& text);
    void FitStatusLine();
    void UpdateResultTabCaptions();
    void UpdateValid();
    // A result for every cabinet and a slot without warning.
    bool IsResultValid() const;
    void SetMainArraySlotSettings(int slotIndex);
    void SelectSlotWidget(int slotIndex, bool blockSignals);
    void InitializeToolTips();
    // Asks whether a close may go on; true to close.
    bool MayClose();

    // Slots, planes and level settings.
    void UpdateVenueObjects();
    quint64 GetSelectedPlaneId() const;
    void UpdatePlaneColor();
    void UpdatePlaneTypes(bool levelAvoidanceEnabled);
    void UpdatePlaneTypesEnabledState();
    void UpdateListeningPlaneType();
    void SetListeningPlaneType(PlaneType type);
    PlaneType GetPlaneType() const;
    void UpdatePlaneOffset();
    double GetPlaneOffset() const;
    void SetPlaneOffset(double offset);
    void SetLevelDropZoneBound1(double bound);
    void SetLevelDropZoneBound2(double bound);
    void FillHumidityList();
    void FillTemperatureList();
    UnitTemperature TemperatureUnit() const;
    // Selects the temperature's entry of the list, adding one of its own
    // for a value off the grid.
    void SelectTemperature(double kelvin);
    QLineEdit* LevelDropField(int n) const;
    void ShowLevelDrop(int n);
    void EditLevelDrop(int n);
    void StepLevelDrop(int n, double sign);
    void StepZoneBound(int n, double sign);
    // Takes the text typed into bound n's field and tells what was not
    // taken as typed.
    void EditZoneBound(int n);
    // The typed fields of the settings show the ends of their ranges whole.
    void FitSettingsFields();
    void StepPlaneOffset(double sign);
    // 0.1, or 1.0 while Control is held (dB or metres).
    double Step() const;
    void ConnectCurrentSlot(bool connectIt);

    // Meter and strength.
    void UpdateBeamcraftMeter(double deviation);
    void DisableBeamcraftMeter();
    void UpdatePowerGlory();

    // The recalculation of all slots.
    void UpdateMultiCalculation();
    void ShowFailedSlots();
    // Ends a run of all slots that a close stops, and tells the user which
    // slots it recalculated, skipped and left.
    void StopMultiCalculation();
    // A run of all slots has slots still to do.
    bool RunGoesOn() const;

    BeamcraftSlotSettings* CurrentSlot() const;
    BeamcraftSlotSettings* PartnerSlot(int slotIndex) const;
    Units::MeasuringUnits MeasuringUnits() const;
    QSharedPointer<ProjectSettings> Settings() const;
    QWidget* MessageParent() const;

    ApplicationExtended_Interface* m_application = nullptr;
    Ui_beamcraftDlgClass* m_ui = nullptr;
    FrequencyResponseWidget* m_unprocessedDiagram = nullptr;
    FrequencyResponseWidget* m_processedDiagram = nullptr;
    SpatialWidget* m_spatialDiagram = nullptr;
    QPointer<BeamcraftCalculator> m_calculator;
    BeamcraftSlotsContainer* m_slotContainer = nullptr;
    // Before the first report the meter reads 0, which lights nothing.
    double m_lastDeviation = 0.0;
    QVector<double> m_meterSteps;
    QSharedPointer<MainArrayController> m_mainArray;
    quint64 m_selectedPlaneId = 0;
    int m_runState = Idle;
    int m_runFlags = 0;
    int m_runSlot = -1;
    QHash<int, QString> m_failedSlots;
    // Indices of the slots this run has stored, in order.
    QList<int> m_runStored;
    int m_runCount = 0;
    int m_runTotal = 0;
    // A run of all slots has shown its end: the calculator's idle reports
    // that follow (of the reloaded slot) leave the caption standing until
    // it starts new work.
    bool m_runEndShown = false;
    QShortcut* m_helpShortcut = nullptr;
    // The slot whose FlagsChanged and data-version reports are connected.
    QPointer<BeamcraftSlotSettings> m_connectedSlot;
    // The user closed the dialog during a calculation: its end stores
    // nothing.
    bool m_closingWhileCalculating = false;
    // The close question is open: the run takes no step; one that a report
    // asked for meanwhile is taken after a No.
    bool m_runHeld = false;
    bool m_runStepHeld = false;
};
} // namespace Beamcraft
