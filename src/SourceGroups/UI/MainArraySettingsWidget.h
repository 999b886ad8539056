#pragma once

#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Common/Controller/Common.h"
#include "Utility/Controller/Units.h"

#include <QList>
#include <QSharedPointer>
#include <QStringList>
#include <QVersionNumber>
#include <QWidget>

#include <memory>

class ApplicationExtended_Interface;
class DoubleSpinBox;
class FoldingRows;
class LoudspeakerTableView;
class MainArrayLoudspeakersSettingsWidgetAbsolute;
class MainArrayLoudspeakersSettingsWidgetRelative;
class MainArrayController;
class ProjectSettings;
class Ui_MainArraySettingsWidgetClass;

// The settings panel of one main array, 546 pixels wide: the general
// settings rows, the sections of its filters, the cabinet editors and the
// cabinet table. It keeps no values of its own: every section shows the
// bound array and every edit goes straight into it. Each refresh of a
// control runs with that control's signals blocked, so only the user's
// actions reach the editing slots.
class MainArraySettingsWidget : public QWidget
{
    Q_OBJECT

public:
    // With a null application the panel stays an empty widget.
    MainArraySettingsWidget(ApplicationExtended_Interface* application, QWidget* parent = nullptr);
    ~MainArraySettingsWidget() override;

    // A null pointer empties the cabinet table; the other fields keep what
    // they showed. Binding the array already bound only hands the table's
    // selection to the cabinet editors again.
    void SetMainArray(const QSharedPointer<MainArrayController>& mainArray);
    QSharedPointer<MainArrayController> GetMainArray() const;
    void SetConfigurationEditable(bool editable);
    bool IsConfigurationEditable() const;
    void ShowBeamcraftSection(bool show);
    LoudspeakerTableView* GetLoudspeakerTable() const;
    MainArrayLoudspeakersSettingsWidgetAbsolute* GetAbsoluteEditor() const;
    MainArrayLoudspeakersSettingsWidgetRelative* GetRelativeEditor() const;
    // Null for a panel built without an application.
    Ui_MainArraySettingsWidgetClass* GetForm() const;

public slots:
    // The selected cabinets (with a pair's partner cabinets at the same
    // places) go to the cabinet editors, in the array's order; an empty
    // list stands for the table's current selection.
    void OnTableSelectionChanged(QList<quint64> selectedIds);

signals:
    void ScrollToWidget(QWidget* widget, int xmargin, int ymargin);
    void AboutToDelete();

protected slots:
    // The panel's operations that the panel for several arrays overrides
    // (all but the compression, load-beam and rigging updates and the
    // splay-to-cart handler); every call of them here is virtual.
    virtual void Update(bool force);
    virtual void UpdateEnabledStates();
    virtual bool IsEnableQhAllowed();
    virtual void UpdateLoudspeakers();
    virtual void UpdateLoudspeakerCount();
    virtual void UpdateDriverPosition();
    virtual void UpdateGeometry();
    virtual void UpdateConfigurationIsEditable();
    virtual void UpdateTopSubSection();
    virtual void UpdateCompressionModeUi();
    virtual void UpdateLoadBeamUi();
    virtual void UpdateRiggingSection();
    virtual void on_dsbDelay_Activated(double value);
    virtual void on_pbPaired_StateChanged(Qt::CheckState state);
    virtual void on_cbxVerticalAiming_activated(int index);
    virtual void on_cbxSplayToCart_activated(int index);
    virtual void on_dsbVerticalAiming_Activated(double value);
    virtual void on_edNumberOfCabinets_editingFinished();
    virtual void on_cbxMounting_activated(int index);
    virtual void on_dsbPositionX_Activated(double value);
    virtual void on_dsbPositionY_Activated(double value);
    virtual void on_dsbPositionZ_Activated(double value);
    virtual void on_dsbHorizontalAiming_Activated(double value);
    virtual void on_cbxLoudspeakerSeries_activated(int index);
    virtual void on_pbBeamcraftEnable_StateChanged(Qt::CheckState state);
    virtual void on_cbxBeamcraftSlots_activated(int index);
    virtual void on_cbxBeamcraftSlots_currentIndexChanged(int index);
    // What the chosen slot lacks, in its row.
    void ShowBeamcraftSlotWarning();
    virtual void on_pbCompressionModeEnable_Clicked(Qt::CheckState state);
    virtual void on_cbxCompressionHoist_activated(int index);
    virtual void on_cbxLoadBeamPosition_activated(int index);
    virtual void on_cbxFunctionGroup_activated(int index);
    virtual void OnBeamcraftSlotNumberChanged(int slotNumber);
    virtual void on_cbxAmplifierType_activated(int index) const;

private slots:
    // The bound array's signals.
    void OnMainArrayLoudspeakerTypeChanged(
        QFlags<Trevalo::LoudspeakerTypeFlag> oldType, QFlags<Trevalo::LoudspeakerTypeFlag> newType);
    void OnMainArrayLoudspeakerSeriesChanged();
    void OnMainArrayLoudspeakerCountChanged();
    void OnMainArrayDelayChanged();
    void OnMainArrayGeometryChanged();
    void OnMainArrayMountingChanged(Trevalo::Mounting mounting);
    void OnMainArrayPairChanged(bool pair);
    void OnMainArrayReset();
    void OnMainArrayMechanicsChanged();
    void OnMainArrayRiggingListChanged();
    // The level over distance that prepares the Beamcraft dialog: (0, 0,
    // passes) opens each pass, then (index, count, passes) for its points.
    void OnMainArrayCalculateLevelOverDistanceProgressChanged(int index, int count, int passes);
    void OnMainArraySwitchChanged();
    void OnFunctionGroupChanged();
    void OnAmplifierTypeChanged();
    void OnPossibleAmplifierTypesChanged(const QStringList& types);
    void OnMainArrayPartsChanged();
    // The project's and the application's signals.
    void OnFunctionGroupsChanged();
    void OnSelectedViewChanged();
    void OnMeasuringUnitsChanged();
    void OnPanorionEnabledChanged();
    // The user finished typing a splay into the text of an editable splay
    // list.
    void OnStackedRiggingHardwareSplay_editingFinished();
    // The Beamcraft section's reactions to the bound array and its slots.
    void OnMainArrayBeamcraftEnabledChanged(bool enabled);
    void OnBeamcraftSlotOrderChanged(int from, int to);
    void OnBeamcraftSlotNameChanged(int slotNumber, const QString& name);
    void OnBeamcraftSlotSettingsFlagsChanged(int slotIndex, Beamcraft::BeamcraftSlotFlags flags);
    void OnBeamcraftSlotSettingsDataVersionChanged(int slotIndex, const QVersionNumber& version);
    void OnAimingSectionsCalculationBegin();
    void OnAimingSectionsCalculationFinished();
    void OnAimingSectionsCalculationProgress(int progress);
    // Checked shows the relative cabinet editor, unchecked the absolute one.
    void on_pbAbsRel_clicked();
    // --- Editing: the fields' own handlers, which the panel for several
    // arrays keeps as they are (the contour coupling goes through
    // ApplyContourCpl, which it takes to every array).
    void on_dsbContourCplLow_Activated(double dB);
    void on_dsbContourCplMid_Activated(double dB);
    void on_dsbContourCplLow_ValueChanged(double dB);
    void on_dsbContourCplMid_ValueChanged(double dB);
    void on_cbxDriverPosTopsLeft_currentIndexChanged(int index);
    void on_cbxDriverPosTopsRight_currentIndexChanged(int index);
    void on_edCpl_editingFinished();
    void on_pbTopsCut_StateChanged(Qt::CheckState state);
    void on_pbSubsSW1_StateChanged(Qt::CheckState state);
    void on_pbSubsAlternateDispersion_StateChanged(Qt::CheckState state);
    void on_pbCplDec_clicked();
    void on_pbCplInc_clicked();
    void on_pbTopsLevelInc_clicked();
    void on_pbTopsLevelDec_clicked();
    void on_pbSubsLevelInc_clicked();
    void on_pbSubsLevelDec_clicked();
    void on_pbContourCplShowDialog_clicked();

protected:
    // Writes a contour coupling value (dB) to the tops and subs of the
    // array unless its table position lies outside the coupling table.
    virtual void ApplyContourCpl(DoubleSpinBox* field, int switchNumber, double dB, bool low);
    // --- end of the editing handlers.

protected:
    // Units, steps and visibility of the form's controls.
    virtual void ConfigureUi();
    void InitializeToolTips();
    // The Beamcraft frame while the configuration is editable, its
    // read-only row otherwise; neither when the project hides Beamcraft.
    void UpdateBeamcraftVisibility();
    void UpdateBeamcraftSlots();
    void UpdateAmplifierType();
    // The section updates.
    void UpdateHorizontalAimingFields();
    void UpdateVerticalAimingFields();
    void UpdatePositionFields();
    void UpdateVerticalAimingEnabled();
    void UpdateDelay();
    void UpdateMounting(Trevalo::Mounting mounting);
    void UpdatePair(bool pair);
    void UpdateFilters();
    void UpdateFunctionGroup();
    void RecreateFunctionGroups();
    void UpdateFunctionGroupEnabledState();
    void RecreateAmplifierTypes(const QStringList& types);
    // Keeps the array's splay among the ones its series allows.
    void UpdateStackedRiggingHardwareSplays();
    void UpdateRelativeAndAbsoluteSettingsWidgetsWidth();
    // The name of the bound array's series; empty without one.
    QString SeriesName() const;
    // Null without a project.
    ProjectSettings* Settings() const;
    Units::MeasuringUnits MeasuringUnits() const;
    bool IsPanorionEnabled() const;

private:
    // The series that can assemble main arrays, in the plug-ins' order.
    void FillLoudspeakerSeries();
    // Hoist loads in newtons.
    void FillHoistLoads();
    void ConnectApplicationAndProject();
    void ConnectMainArray();
    void DisconnectMainArray();
    // The progress dialog's share of one pass of the level over distance.
    static constexpr int ProgressUnitsPerPass = 1000;
    static QString QhSubject(const QString& arrayName);
    static bool HoldsBeamcraftSlotSettings(const MainArrayController& array);
    // Keep / Delete / Cancel about the settings of the Beamcraft slots;
    // true when the user cancelled.
    bool AskKeepOrDeleteQhSettings(const QString& title, const QString& text, bool& clearSettings);

protected:
    // The series entry of the bound array and the read-only series name.
    void SelectSeries();
    ApplicationExtended_Interface* m_application = nullptr;
    std::unique_ptr<Ui_MainArraySettingsWidgetClass> ui;
    FoldingRows* m_rows = nullptr;
    QSharedPointer<MainArrayController> m_mainArray;
    LoudspeakerTableView* m_loudspeakerTableView = nullptr;
    int m_levelOverDistancePass = 0;
    bool m_configurationEditable = true;
    MainArrayLoudspeakersSettingsWidgetAbsolute* m_absoluteEditor = nullptr;
    MainArrayLoudspeakersSettingsWidgetRelative* m_relativeEditor = nullptr;

    // --- Beamcraft section (MainArraySettingsWidgetBeamcraft.cpp) -------------
public:
    // The message of a pair whose sides cross the listening planes
    // differently: result -2 for different numbers of aiming sections, -1
    // for sections that differ; the names are those of the listening planes
    // of the left and right side.
    static QString BeamcraftSymmetryMessage(
        int result, const QString& arrayName, const QList<QString>& leftNames, const QList<QString>& rightNames);

protected:
    // Per cent of the progress dialog while Beamcraft is switched.
    static constexpr int BeamcraftProgressStarted = 10;
    static constexpr int BeamcraftProgressModelDone = 80;
    static constexpr int BeamcraftProgressDone = 100;

    bool CheckEnableQhAllowed(const QSharedPointer<MainArrayController>& array) const;
    // Asks before Beamcraft data are deleted; an empty name stands for the
    // selected arrays. True when the user cancelled.
    bool messageBoxDisableQH(const QString& arrayName, bool& clearSettings);
    // Asks before a change of series when any of the arrays holds settings
    // of a calculated Beamcraft slot; true when the user cancelled.
    bool messageBoxSeriesChangeQH(
        const QList<QSharedPointer<MainArrayController>>& arrays, const QString& arrayName, bool& clearSettings);
    // Set while the panel itself changes the series: the user has decided
    // on the Beamcraft settings already, so the series handler keeps them.
    bool m_seriesChangeDecided = false;
    void UpdateBeamcraft();
    // False when the bound array is a pair whose sides differ; the user may
    // split the pair then, and the action that asked does not go on.
    bool CheckMainArraySymmetry();
    void ShowBeamcraftProgress(int value) const;
    void EndBeamcraftProgress() const;

private slots:
    void on_pbBeamcraftShowDialog_clicked();
    // --- end of the Beamcraft section ---------------------------------------
};
