#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class ArrivalTimesViewWidget;
class MainArrayController;
class PointSourceGroup;
class QAbstractButton;
class QLabel;
class QPainter;
class QPrinter;
class SourceGroupsTableView;
class SubArrayPhaseResponseWidget;
class TopViewWidget;
class TriStateButton;

// The alignment page: the plan view with the arrival-times test point
// beside the arrival times and the delays of all main arrays and
// point-source groups, and below it the phase responses of the SUB array
// against the source for alignment; and its printed delay sheet.
// GUI thread only.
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

    // Without its widgets: SetupUi builds them.
    AlignView(ApplicationExtended_Interface* application, QWidget* parent);

    void SetupUi();
    // Each time the page becomes current.
    void Activate();
    void Update();
    // Prints the delay sheet.
    void Print(QPrinter* printer);

    // Whether every main array and every point-source cabinet can go one
    // step (seconds) earlier without falling below its smallest delay;
    // one that cannot refuses the step for all.
    static bool CanDelayAllEarlier(const QList<QSharedPointer<MainArrayController>>& mainArrays,
        const QList<QSharedPointer<PointSourceGroup>>& pointSourceGroups, double step);

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void on_pbAlign_DelayDecAll_clicked();
    void on_pbAlign_DelayIncAll_clicked();
    void OnDisplayButtonClicked(QAbstractButton* button);
    void OnApplicationReset();
    void OnMuteAllTriggered(Qt::CheckState state);
    void OnMuteAllStateChanged(Qt::CheckState state);

private:
    void BuildForm();
    void CreatePopupMenus();
    void UpdatePositionOfMuteAllButton();
    void UpdateViewDirectionButtons();
    // Lays the sheet out on the printer's pages and, with draw, paints it.
    void PrintPages(QPrinter* printer, QPainter* painter, bool draw, int& pageCount);

    ApplicationExtended_Interface* m_application = nullptr;
    TopViewWidget* m_topViewWidget = nullptr;
    ArrivalTimesViewWidget* m_arrivalTimesViewWidget = nullptr;
    SubArrayPhaseResponseWidget* m_subArrayPhaseResponseWidget = nullptr;
    SourceGroupsTableView* m_sourceGroupsTableView = nullptr;
    TriStateButton* m_muteAll = nullptr;
    QLabel* m_delayCaption = nullptr;
    int m_totalPageCount = 0;
    bool m_built = false;
};
