#pragma once

#include "Utility/Data/Point.h"
#include "ui_AlignView.h"

#include <QList>
#include <QPointF>
#include <QSharedPointer>
#include <QWidget>

class AimingViewWidget;
class ApplicationExtended_Interface;
class ArrivalTimesViewWidget;
class MainArrayController;
class PointSourceGroup;
class QAbstractButton;
class QPainter;
class QPrinter;
namespace Printout
{
class PageProgress;
}
class SourceGroup_Abstract;
class SourceGroupsTableView;
class SubArray;
class SubArrayPhaseResponseWidget;
class TopViewWidget;

// The alignment page: the plan view with the arrival-times test point
// beside the arrival times and the delays of all main arrays and
// point-source groups, and below it the aiming view of the source for
// alignment beside the phase responses of the SUB array against that
// source; and its printed delay sheet. GUI thread only.
class AlignView : public QWidget
{
    Q_OBJECT

public:
    // Seconds: the smallest delay of a main array, with Beamcraft enabled,
    // and of any cabinet.
    static constexpr double MinimumDelay = 0.0003;
    static constexpr double MinimumDelayBeamcraft = 0.0062;
    // Seconds per click of the delay buttons, without and with Ctrl.
    static constexpr double FineDelayStep = 0.0001;
    static constexpr double CoarseDelayStep = 0.001;
    // A phase-response test point coordinate with this value is unset.
    static constexpr double NoTestPoint = -1000.0;

    // Without its widgets: SetupUi builds them from the form.
    AlignView(ApplicationExtended_Interface* application, QWidget* parent);
    ~AlignView() override;

    void SetupUi();
    // Each time the page becomes current.
    void Activate();
    void Update();
    // Prints the delay sheet.
    void Print(QPrinter* printer);
    // Pages of the delay sheet on this printer, as Print lays them out.
    int CalculateTotalPageCount(QPrinter* printer);
    int GetTotalPageCount() const { return m_totalPageCount; }

    void UpdatePointSourceGroups();

    // Whether every main array and every point-source cabinet can go one
    // step (seconds) earlier without falling below its smallest delay;
    // one that cannot refuses the step for all.
    static bool CanDelayAllEarlier(const QList<QSharedPointer<MainArrayController>>& mainArrays,
        const QList<QSharedPointer<PointSourceGroup>>& pointSourceGroups, double step);
    // The labels of a SUB array's positions as the sheet prints them,
    // from the last position to the first: "L<n>" … "L1", "Ctr." for an
    // odd count, "R1" … "R<n>".
    static QStringList SubArrayPositionLabels(int positions);

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void OnSourceGroupOriginChanged();
    void on_pbAlign_SubArrayTestpointXDec_clicked();
    void on_pbAlign_SubArrayTestpointXInc_clicked();
    void on_cbxAlign_SelectedSourceForAlignment_currentIndexChanged(int index);
    void on_cbxAlign_SelectedSinglePointSource_currentIndexChanged(int index);
    void on_cbxAlign_SelectedSubArrayForAlignment_currentIndexChanged(int index);
    void on_edAlign_SubDelay_editingFinished();
    void on_pbAlign_DecSubDelay_clicked();
    void on_pbAlign_IncSubDelay_clicked();
    void on_dsbAlign_ArrivalTimesTestpointX_ValueChanged(double value);
    void on_dsbAlign_ArrivalTimesTestpointY_ValueChanged(double value);
    void on_pbAlign_ArrivalTimesTestpointEnable_clicked();
    void on_pbAlign_DelayDecAll_clicked();
    void on_pbAlign_DelayIncAll_clicked();
    void OnMeasuringUnitsChanged();
    void OnApplicationReset();
    void OnMuteAllTriggered(Qt::CheckState state);
    void OnArrivalTimesTestpointChanged();
    void OnTopviewMousePressed(const QPointF& position);
    void OnDayModeChanged(bool dayMode);
    void OnMuteAllStateChanged(Qt::CheckState state);
    void OnDisplayButtonClicked(QAbstractButton* button);
    void OnRoomObjectNameChanged(unsigned long long uniqueId, const QString& name);
    void OnSelectedSourceForAlignmentChanged(const QSharedPointer<SourceGroup_Abstract>& source);
    void OnSelectedSubArrayForAlignmentChanged(QSharedPointer<SubArray> subArray);
    void OnSourceGroupAdded(const QSharedPointer<SourceGroup_Abstract>& group);
    void OnSourceGroupMoved(int from, int to);
    void OnSourceGroupNameChanged();
    void OnSourceGroupRemoved(const QSharedPointer<SourceGroup_Abstract>& group);
    void OnSourceGroupReset();
    void OnMainArrayPairStateChanged();
    void OnPointSourceGroupLoudspeakerCountChanged();
    void OnPointSourceGroupsRecreationNeeded();
    void OnSubArrayDelayChanged(double delay);
    void OnPhaseResponseTestPointChanged(const Point& point);
    void OnAimingViewMousePressed(const QPointF& position);
    void OnRoomSettingsChanged();
    void OnSubArrayLoudspeakerCountChanged();
    void OnSubArrayReset();

private:
    void CreatePopupMenus();

    // Source table, captions and delays.
    void UpdateCaptions(const QSharedPointer<SourceGroup_Abstract>& group);
    void AddSourceGroup(SourceGroup_Abstract* group);
    void InsertSourceGroup(SourceGroup_Abstract* group);
    void RemoveSourceGroup(SourceGroup_Abstract* group);
    void UpdateMainArrays();
    void UpdatePositionOfMuteAllButton();

    // Arrival-times test point and source for alignment.
    void UpdateArrivalTimesTestpointUi();
    void UpdateArrivalTimesTestPointPlane();
    // After a change of the venue: the plane under the test point looked
    // up once, in a later pass of the event loop.
    void LookUpTestPointPlaneLater();
    void MoveArrivalTimesTestPoint(double value, bool isX);
    void UpdateSelectedSourceForAlignment(const QSharedPointer<SourceGroup_Abstract>& source);
    void UpdateSelectedSourceForAlignmentNames();
    void UpdatePointSourceLoudspeakerForAlignment();
    void RebuildPointSources();
    void UpdatePointSourceLoudspeakers(const QSharedPointer<PointSourceGroup>& group);
    void RecreatePointSourceGroups();
    void UpdatePointSourceLoudspeakerNames();
    void ApplyPointSourceLoudspeakerChoice(PointSourceGroup* group);
    void ShowSourceColor(const QColor& color);

    // SUB-array alignment.
    void UpdateSubArrayForAlignment(QSharedPointer<SubArray> subArray);
    void UpdateSubArrayForAlignmentNames();
    void UpdateSubArrayDelay(double delay);
    void UpdateSubArrayPhaseResponseColor();
    void UpdateAlignmentSubArraySection();
    void UpdatePhaseResponseTestPointUi(const Point& point);
    void UpdatePhaseResponseTestPointUi();
    void UpdatePhaseResponseTestpoint(const QPointF& position);
    void StepSubArrayDelay(bool later);
    void StepPhaseResponseTestPoint(bool forward);

    // Delay sheet: with a null painter the steps only lay the sheet out
    // and count its pages.
    void PrintPage(QPainter* painter, int page);
    void PrintMainArrays(QPainter* painter, double& y);
    void PrintPointSourceGroups(QPrinter* printer, QPainter* painter, double& y, int& page);
    void PrintSubArrays(QPrinter* printer, QPainter* painter, double& y, int& page);
    // Starts the next page (after the window's turn while printing);
    // false once the user cancelled the printout.
    bool BreakPage(QPrinter* printer, QPainter* painter, double& y, int& page);
    void PrintSheet(QPrinter* printer, QPainter* painter, int& page);

    // Value-initialised: its pointers stay null until SetupUi.
    Ui_alignViewClass m_ui{};
    ApplicationExtended_Interface* m_application = nullptr;
    TopViewWidget* m_topViewWidget = nullptr;
    AimingViewWidget* m_aimingViewWidget = nullptr;
    ArrivalTimesViewWidget* m_arrivalTimesViewWidget = nullptr;
    SubArrayPhaseResponseWidget* m_subArrayPhaseResponseWidget = nullptr;
    SourceGroupsTableView* m_sourceGroupsTableView = nullptr;
    QSharedPointer<SubArray> m_subArrayForAlignment;
    int m_totalPageCount = 0;
    // While a printout draws: its pages' progress.
    Printout::PageProgress* m_printProgress = nullptr;

    // Page measures of the sheet being laid out or printed.
    double m_sheetWidth = 0.0;
    double m_sheetHeight = 0.0;
    int m_penUnit = 1;
    bool m_built = false;
    // A look-up of the plane under the test point is due in a later pass.
    bool m_testPointPlaneDue = false;
};
