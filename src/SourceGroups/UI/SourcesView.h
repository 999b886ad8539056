#pragma once

#include "Application/Controller/ViewManager.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Common.h"
#include "ui_SourcesView.h"
#include "Utility/Controller/Units.h"
#include "Utility/UI/ComboBox.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSharedPointer>
#include <QString>
#include <QVersionNumber>
#include <QWidget>

class AimingViewWidget;
class ArrayViewWidget;
class C3dPlotPointSourceGroupViewWidget;
class ClusterPolarDiagramWidget;
class ColorScaleWidget;
class LevelOverDistanceViewWidget;
class MainArrayController;
class PointSourceBalloonDiagramWidget;
class PointSourceGroup;
class QAbstractButton;
class QPainter;
class QPrinter;
class SourceGroup_Abstract;
class SourceGroupsManager;
class SubArray;
class SubArrayPolarDiagramWidget;
class SubArrayTopViewWidget;
class TopViewWidget;
namespace Printout
{
class PageProgress;
}

// The "Sources" page: the diagrams and settings of the source group that
// is selected in the dock, with one content page for main arrays, one for
// point-source groups, one for the SUB array and a blank one, and the
// one-page printouts of a main array and of the SUB array. GUI thread only.
class SourcesView : public QWidget
{
    Q_OBJECT

public:
    // The texts of a main array that both main-array printouts draw, with
    // the page geometry and the drawing state the sections hand on.
    struct PrintData
    {
        PrintData();
        ~PrintData();

        // The last text drawn with a bounding request; the next text of
        // the same line goes to its right.
        QRectF textBounds;
        QFont fontBold;
        QFont fontRegular;
        QFont fontTitle;
        // dpi / 150: thin rules, thick ones twice as wide.
        int penUnit = 0;
        double pageWidth = 0.0;
        double pageHeight = 0.0;
        // The running vertical position the sections advance.
        double currentY = 0.0;
        double sectionTop = 0.0;
        double rowUnit = 0.0;
        double lineHeight = 0.0;
        double leftRuleX = 0.0;
        double leftTextX = 0.0;
        double middleRuleX = 0.0;
        double middleTextX = 0.0;
        double rightRuleX = 0.0;
        double rightTextX = 0.0;
        double diagramOffsetX = 0.0;
        double diagramWidth = 0.0;
        double blockWidth = 0.0;
        bool horizontalMounting = false;
        QString sourceName;
        QString seriesAndMounting;
        QString loadStatus;
        QString loadPercent;
        QString loadLimitDescription;
        QString compressionLoadStatus;
        QString compressionLoadPercent;
        QString compressionLimitDescription;
        QString weightText;
        QString singlePickpoint;
        QString singlePickpointPosition;
        QString lowestEdgeHeight;
        QString rearPickpoint;
        QString frontPickpoint;
        QString rearLoad;
        QString frontLoad;
        QString aimingCaption;
        QString directSoundCaption;
        QString polarCaption;
        QString subName;
        QString lowDispersionName;
        QString highDispersionName;
        QString lowDispersionCount;
        QString highDispersionCount;
        QString positionX;
        QString positionY;
        QString heightLabel;
        QString positionZ;
        QString angleLabel;
        QString horizontalAiming;
        QString angleValue;
        QString delayText;
    };

    // Without its widgets: SetupUi builds them.
    SourcesView(ApplicationExtended_Interface* app, QWidget* parent);
    ~SourcesView() override;

    void SetupUi();
    // Refreshes the whole page, with screen updates suspended meanwhile.
    void Update();

    // Each printout draws one page on the printer: the main array's
    // acoustics in landscape and its setup in portrait (nothing at all
    // when the selection is not a main array), the SUB array's design in
    // the printer's orientation.
    void PrintMainArrayAcoustic(QPrinter* printer);
    void PrintMainArraySetup(QPrinter* printer);
    void PrintPointSourceGroup(QPrinter* printer);
    // Pages of the point-source printout: 34 cabinets a page, at least one.
    static int PointSourcePageCount(int cabinets);
    // The printed mapping frequency: hertz, or the broadband short name.
    static QString PointSourceFrequencyText(double frequency);
    void PrintSubArrayDesign(QPrinter* printer);

    // The name of the group the current content page shows.
    QString GetShownSourceGroupName() const;

    PrintData GatherPrintData(QSharedPointer<MainArrayController> mainArray) const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Shows or hides the diagram under a fold header (one stays shown).
    void FoldDiagram(QObject* header);

    // Takes the leading number of the text as the signal level; returns
    // the level to show, the old one when the text holds no number.
    static QString TextRecalculate();
    // The highest SPL, progress and recalculate button of a mapping not
    // calculated yet.
    void ResetPsgSplCalculationSettings();
    void ClearPsgSplMapping();
    // The recalculate button's text while the mapping is out of date.
    static QString TextRecalculateRequired();

signals:
    // A change on the page that marks the project changed.
    void Modified();

public slots:
    void OnApplicationReset();
    void OnDayModeChanged(bool day);
    void OnSourcesSelected(const QList<QSharedPointer<SourceGroup_Abstract>>& groups);
    void OnMainArrayAdded(QSharedPointer<MainArrayController> mainArray);
    void OnMainArrayRemoved(QSharedPointer<MainArrayController> mainArray);
    void OnSourceGroupMoved(int from, int to);
    void OnSourceGroupRemoved(const QSharedPointer<SourceGroup_Abstract>& group);
    void OnMainArrayNameChanged();
    void OnMainArrayReset();
    void OnSelectedMainArrayReset();
    void OnMainArrayPairChanged();
    void OnMainArrayMechanicsUpdateNeeded();
    void OnMainArrayLoudspeakerSeriesChanged();
    void OnMainArrayMountingChanged(Trevalo::Mounting mounting);
    void OnMainArraySelectionChanged(ApplicationExtended_Interface::ViewType view);
    void OnDisplayButtonClicked(QAbstractButton* button);
    void OnSignalLevelDecreased();
    void OnSignalLevelIncreased();
    void OnSignalLevelChanged();
    void OnSignalLevelWeightingChanged();
    void OnMappingFrequencyMainArraysChanged();
    void OnSubArrayFrequenciesUpdateNeeded();
    void OnDbPerDivisionChanged(ViewPropertiesType type, int dbPerDivision);
    void OnMeasuringUnitsChanged();

    void OnBeamcraftEnabledChanged(bool enabled);
    void OnBeamcraftSlotNumberChanged(int number);
    void OnBeamcraftSlotOrderChanged(int from, int to);
    void OnBeamcraftSlotNameChanged(int number, const QString& name);
    void OnBeamcraftSlotCommentChanged();
    void OnBeamcraftSlotSettingsFlagsChanged(int index, Beamcraft::BeamcraftSlotFlags flags);
    void OnBeamcraftSlotSettingsDataVersionChanged(int index, const QVersionNumber& version);
    void OnCompressionModeEnabledChanged(bool enabled);

    void OnPointSourceGroupDiagramSwitched(QAbstractButton* button);
    void OnSubArrayHighestSplChanged(double spl);
    void OnPointSourceHighestSplChanged(double spl);
    void OnPointSourceProgressChanged(double progress);
    void OnPointSourceRecalculationNeededChanged(bool needed);
    void OnPointSourceSelectionChanged(ApplicationExtended_Interface::ViewType view);
    void OnPointSourceGrouloudspeakerDescriptorChanged();
    void OnPointSourceGroupReset();
    void OnLoudspeakerTypeChanged(Trevalo::LoudspeakerTypeFlags oldType, Trevalo::LoudspeakerTypeFlags newType);
    void OnPointSourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataChanged(bool contains);

    // Bound by the form's connection by name.
    void on_cbxSourcesTab_MainArraySignalHiMidFrequency_currentIndexChanged(int index);
    void on_cbxSourcesTab_MainArraySignalLoMidFrequency_currentIndexChanged(int index);
    void on_cbxSourcesTab_MainArraySignalLevelWeighting_currentIndexChanged(int index);
    void on_cbxSourcesTab_QhProcessedSlot_currentIndexChanged(int index);
    void on_cbxSourcesTab_QhProcessedSlot_activated(int index);
    // What the chosen slot lacks, in its row.
    void ShowQhSlotWarning();
    void on_cbxHorizontalArrayPolarPatternFrequency1_currentIndexChanged(int index);
    void on_cbxHorizontalArrayPolarPatternFrequency2_currentIndexChanged(int index);
    void on_edSourcesTab_MainArraySignalLevel_editingFinished();
    void on_edSourcesTab_PointSourcesSignalLevel_editingFinished();
    void on_edSubArraySignalLevel_editingFinished();
    void on_pbFrontPickpointInc_clicked();
    void on_pbFrontPickpointDec_clicked();
    void on_pbRearPickpointInc_clicked();
    void on_pbRearPickpointDec_clicked();
    void on_cbxSourcesTab_PointSourcesSignalFrequency_currentIndexChanged(int index);
    void on_cbxSourcesTab_PointSourcesSignalLevelWeighting_currentIndexChanged(int index);
    void on_cbxSourcesTab_SubArraySignalFrequency_currentIndexChanged(int index);
    void on_cbxPolarPatternFrequency1_currentIndexChanged(int index);
    void on_cbxPolarPatternFrequency2_currentIndexChanged(int index);
    void on_cbxPolarPatternFrequency3_currentIndexChanged(int index);
    void on_cbxPolarPatternFrequency4_currentIndexChanged(int index);
    void on_cbxSubArrayMappingShowDispersionOf_currentIndexChanged(int index);
    void on_pbPsg3DbPerDivision_clicked();
    void on_pbPsg6DbPerDivision_clicked();
    void on_pbSubArray3DbPerDivision_clicked();
    void on_pbSubArray6DbPerDivision_clicked();
    void on_pbPsgMappingColorDec_clicked();
    void on_pbPsgMappingColorInc_clicked();
    void on_pbSubArrayMappingColorDec_clicked();
    void on_pbSubArrayMappingColorInc_clicked();
    void on_pbPsgShowDispersion_toggled(bool checked);
    void on_pbSourcesTab_PointSourcesSignalShowInterferences_toggled(bool checked);
    void on_pbPsgAutocalculate_toggled(bool checked);
    void on_pbPsgRecalculate_clicked();
    void on_pbClearPsgSplMapping_clicked();
    void on_pbPsgMappingViewPortTop_clicked();
    void on_pbPsgMappingViewPortEnd_clicked();
    void on_pbPsgMappingViewPortSide_clicked();
    void on_pbPsgMappingViewPortIso_clicked();
    void on_pbSubArraySplMappingResolutionHigh_clicked();
    void on_pbSubArraySplMappingResolutionLow_clicked();

private:
    void UpdateIcons(bool day);
    void InitializeToolTips();
    void ConnectSignals() const;
    void SelectSources(const QList<QSharedPointer<SourceGroup_Abstract>>& groups);
    void SetSelectedMainArray(const QSharedPointer<MainArrayController>& mainArray);
    void UpdateMainArrays();
    void AddMainArray(QSharedPointer<MainArrayController> mainArray);
    void RemoveMainArray(QSharedPointer<MainArrayController> mainArray);
    void UpdateSignalLevel();
    void ApplyMechanicsContentRule();
    void ApplyCompressedModeRule();

    // Acoustics of the main-array page.
    void UpdateMainArrayDiagramsVisibilityArrows();
    void UpdateMainArrayAcousticDiagrams();
    void UpdateBeamcraftEnabledState(bool enabled);
    void UpdateBeamcraftSlots();
    void UpdateBeamcraftSlotComment();
    void UpdateMainArrayFrequencies();
    void UpdateMainArrayDiagramCaptions();

    // Mechanics of the main-array page.
    void UpdateMainArrayMechanics();
    void UpdateMainArrayLoadLimitsFlown();
    void UpdateMainArrayLoadLimitsStacked();
    void UpdateMainArrayPickpointsFlown();
    void UpdateMainArrayPickpointsStacked();
    void UpdatePickPointLoadUi();
    void UpdateMainArrayCompressionModeUi();
    void UpdateMainArraySelectedLoudspeakerTitles();
    void StepPickpoint(bool front, int step);

    // Point-source-group and SUB-array pages.
    void SetSelectedPointSourceGroup(const QSharedPointer<PointSourceGroup>& group);
    void SetSelectedSubArray(QSharedPointer<SubArray> subArray);
    void UpdatePointSources();
    void UpdatePointSourceFrequenciesList(
        Trevalo::LoudspeakerTypeFlags previousType, Trevalo::LoudspeakerTypeFlags type);
    void UpdatePointSourceGroupDiagramsVisibilityArrows();
    void UpdateShowDispersionOfNames();
    void UpdateDbPerDivision();
    void UpdateSubArrayFrequencies();
    void UpdatePointSourcesMappingFrequencyAndWeighting() const;
    void UpdatePointSourceGroupHighestSplLabelToolTip(bool containsCabinetsWithoutBalloonData);
    void UpdatePointSourceSelectedLoudspeakerTitles();
    void UpdatePointSourceGroupHighestSplLabel(bool containsCabinetsWithoutBalloonData);
    void EditSignalLevel(QLineEdit* field);
    void StepTopColor(ViewPropertiesType type, double step);

    // Printing of the main array.
    void PrintMainArray(QPrinter* printer, bool acoustics);
    void PreparePage(QPrinter* printer, QPainter& painter, PrintData& data, bool acoustics) const;
    // The page quantities without drawing anything.
    void LayOutPage(QPrinter* printer, QPainter& painter, PrintData& data, bool acoustics) const;
    void PrintPagePointSource(QPrinter* printer, QPainter* painter) const;
    void PrintPointSourceSettings(QPrinter* printer, QPainter* painter, int page) const;
    void PrintHeader(PrintData& data, QPainter& painter) const;
    void PrintTitleBar(PrintData& data, QPainter& painter) const;
    void PrintArraySettings(QSharedPointer<MainArrayController> mainArray, PrintData& data, QPainter& painter) const;
    void PrintSubs(QSharedPointer<MainArrayController> mainArray, PrintData& data, QPainter& painter) const;
    void PrintTops(QSharedPointer<MainArrayController> mainArray, PrintData& data, QPainter& painter) const;
    // The table's further pages come with the progress's turns, when given.
    void PrintCabinets(QSharedPointer<MainArrayController> mainArray, PrintData& data, QPainter& painter,
        QPrinter* printer = nullptr, Printout::PageProgress* progress = nullptr) const;
    void PrintLoad(QSharedPointer<MainArrayController> mainArray, PrintData& data, QPainter& painter) const;
    void PrintArrayView(QSharedPointer<MainArrayController> mainArray, PrintData& data, QPainter& painter) const;
    void PrintPickPoints(QSharedPointer<MainArrayController> mainArray, PrintData& data, QPainter& painter) const;
    void PrintTopView(QSharedPointer<MainArrayController> mainArray, PrintData& data, QPainter& painter) const;
    void PrintAimingView(QSharedPointer<MainArrayController> mainArray, PrintData& data, QPainter& painter) const;
    void PrintDirectSoundLevel(QSharedPointer<MainArrayController> mainArray, PrintData& data, QPainter& painter) const;
    void PrintSignalSelection(QSharedPointer<MainArrayController> mainArray, PrintData& data, QPainter& painter) const;
    void PrintFooter(PrintData& data, QPainter& painter, double x, int page, int pages) const;

    SourceGroupsManager* Groups() const;
    QSharedPointer<SourceGroup_Abstract> SelectedSource() const;
    Units::MeasuringUnits MeasuringUnits() const;
    bool IsDayMode() const;

    Ui_sourcesViewClass m_ui;
    ApplicationExtended_Interface* m_app = nullptr;
    ArrayViewWidget* m_arrayViewWidget = nullptr;
    ArrayViewWidget* m_compressionModeSetupWidget = nullptr;
    TopViewWidget* m_topViewWidget = nullptr;
    AimingViewWidget* m_aimingViewWidget = nullptr;
    AimingViewWidget* m_horizontalArrayAimingViewWidget = nullptr;
    AimingViewWidget* m_pointSourceAimingViewWidget = nullptr;
    LevelOverDistanceViewWidget* m_levelOverDistanceViewWidget = nullptr;
    LevelOverDistanceViewWidget* m_pointSourceLevelOverDistanceViewWidget = nullptr;
    SubArrayTopViewWidget* m_subArrayTopViewWidget = nullptr;
    C3dPlotPointSourceGroupViewWidget* m_pointSourceGroupViewWidget = nullptr;
    ColorScaleWidget* m_pointSourceColorScaleWidget = nullptr;
    PointSourceBalloonDiagramWidget* m_pointSourceBalloonDiagramWidget = nullptr;
    SubArrayPolarDiagramWidget* m_subArrayPolarDiagramWidget = nullptr;
    ClusterPolarDiagramWidget* m_clusterPolarDiagramWidget = nullptr;
    ColorScaleWidget* m_subArrayColorScaleWidget = nullptr;
    QSharedPointer<MainArrayController> m_selectedMainArray;
    QSharedPointer<PointSourceGroup> m_selectedPointSourceGroup;
    QSharedPointer<SubArray> m_selectedSubArray;
    bool m_pointSourceFrequencySelected = false;
    // The switches as the user had them before a high frequency or a
    // broadband signal turned them off.
    bool m_rememberedInterferences = false;
    bool m_rememberedAutocalculate = false;
    bool m_pointSourceFrequencyListFilled = false;
    ViewManager* m_viewManager = nullptr;
    bool m_compressionModeSetupShown = false;
    bool m_setUp = false;
};
