#pragma once

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Measuring/Data/MeasurementData.h"
#include "SharedViews/UI/C3dPlotMappingViewDiagramWidget.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

class C3dPlotMappingViewWidget;
class C3dPlotMemoryWidget;
class ColorScaleWidget;
class ProjectSettings;
class QAbstractButton;
class QLineEdit;
class Ui_C3dPlotViewClass;
class QPrinter;
class QTextStream;
class SourceGroup_Abstract;
class ViewManager;

// The 3D-plot page: the live SPL map of the venue in a 3D scene, three
// memories of earlier results beside it, the colour scale and the settings
// of the simulated signal and of the calculation, with its printout, CSV
// and PNG exports. Every setting lives in the live project's view manager;
// the controls write it there and are refreshed from it. GUI thread only;
// the map is computed by the live view's render thread and the level at
// the Murmora reference point on the calculation pool.
class C3dPlotView : public QWidget
{
    Q_OBJECT

public:
    // Without its widgets: SetupUi builds them.
    C3dPlotView(ApplicationExtended_Interface* application, QWidget* parent);
    // Waits for a running reference-point level task, which calls into the
    // application.
    ~C3dPlotView() override;

    void SetupUi();
    // Each time the page becomes current.
    void Activate();
    // Refreshes the signal and calculation controls from the view manager.
    void Update();
    // Empties the page's memory slots (when a project closes).
    void ClearMemoryWidgets();
    // Writes the SPL data of the shown diagrams as CSV to the open stream.
    void ExportCsv(QTextStream& stream);
    // Writes the page as a PNG picture; false when the file cannot be
    // written.
    bool ExportPng(const QString& fileName);
    // Draws the 3D-plot printout on the printer.
    void Print(QPrinter* printer);

    C3dPlotMappingViewWidget* GetLiveView() const { return m_liveView; }
    C3dPlotMemoryWidget* GetMemory(int index) const;
    // Waits for the reference-point level task that is running, if any.
    void WaitForMurmoraLevel();
    bool IsRecalcNeeded() const;

    // The distinct corners of the quads in first-seen order: corners whose
    // coordinates each differ by less than a millimetre count as one.
    static void ConvertQuadListToSinglePointList(const QVector<Quad>& quads, QList<MeasurementData>& points);
    static bool ContainsMeasurementPoint(const QList<MeasurementData>& points, const MeasurementData& point);
    // The frequencies of the frequency box, in Hz.
    static QList<double> MappingFrequencies();

signals:
    // A change on the page that marks the project changed.
    void Modified();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OnDisplayButtonClicked(QAbstractButton* button);
    void OnApplicationAboutToReset();
    void OnApplicationReset();
    void OnRoomSettingsChanged();
    void OnSelectedViewChanged(ApplicationExtended_Interface::ViewType newView);
    void OnDayModeChanged(bool dayMode);
    void OnMeasuringUnitsChanged();
    void OnAirAbsorptionSettingsChanged();
    void OnMurmoraReferencePointEnabledChanged();
    void OnSourceGroupAdded(const QSharedPointer<SourceGroup_Abstract>& pSourceGroup);
    void OnSourceGroupRemoved(const QSharedPointer<SourceGroup_Abstract>& pSourceGroup);
    void OnAnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataChanged(bool contains);
    void OnSignalLevelChanged();
    void OnSourceGroupSplRecalculationNeeded();
    void OnHighestSplChanged(double spl, double progress);
    void OnMurmoraReferencePointLevelCalculationFinished();
    void OnBeamcraftChanged();
    void OnSourceGroupMechanicsChanged();
    void OnSourceGroupReset();

    void on_pb3dPlotSignalLevelInc_clicked();
    void on_pb3dPlotSignalLevelDec_clicked();
    void on_led3dPlotSignalLevel_editingFinished();
    void on_cbx3dPlotSignalFrequency_currentIndexChanged(int index);
    void on_cbx3dPlotFrequencyWeighting_currentIndexChanged(int index);
    void on_pb3dPlotSignalShowInterferences_toggled(bool checked);
    void on_pb3dPlotAutocalculate_toggled(bool checked);
    void on_cbx3dPlotResolution_currentIndexChanged(int index);
    void on_pb3dPlotRecalculate_clicked();
    void on_pb3dPlotClearSplMapping_clicked();
    void on_pb3dPlotColorInc_clicked();
    void on_pb3dPlotColorDec_clicked();
    void on_pb3DbPerDivision_clicked();
    void on_pb6DbPerDivision_clicked();
    void on_pb3dPlotShowSourceDispersion_toggled(bool toggled);
    void on_pb3dPlotShowSourceWireframes_toggled(bool toggled);
    void on_pb3dPlotShowOrientation_toggled(bool toggled);
    void on_rb3dPlotViewTop_clicked();
    void on_rb3dPlotViewSide_clicked();
    void on_rb3dPlotViewEnd_clicked();
    void on_rb3dPlotViewIsometric_clicked();

    void on_pb3dPlotMurmoraReferencePointXDec_clicked();
    void on_pb3dPlotMurmoraReferencePointXInc_clicked();
    void on_pb3dPlotMurmoraReferencePointYDec_clicked();
    void on_pb3dPlotMurmoraReferencePointYInc_clicked();
    void on_pb3dPlotMurmoraReferencePointZDec_clicked();
    void on_pb3dPlotMurmoraReferencePointZInc_clicked();
    void on_ed3dPlotMurmoraReferencePointX_editingFinished();
    void on_ed3dPlotMurmoraReferencePointY_editingFinished();
    void on_ed3dPlotMurmoraReferencePointZ_editingFinished();

    void on_actionSaveToA_triggered();
    void on_actionSaveToB_triggered();
    void on_actionSaveToC_triggered();
    void on_actionLoadFromA_triggered();
    void on_actionLoadFromB_triggered();
    void on_actionLoadFromC_triggered();

private:
    // Controls and signal settings.
    void ClearSplMapping();
    void Update3dPlotResolution();
    void UpdateSignalFrequency();
    void UpdateSignalLevel();
    void UpdateFrequencyWeightingSettings();
    void UpdateAirAbsorptionMismatch();
    void ResetSplCalculationSettings();
    void IndicateRecalculateRequired();
    void UpdateHighestSplLabel(bool contains);
    void UpdateHighestSplLabelToolTip(bool contains);
    void Update3dPlotResolutionComboBoxUnits();
    void SetViewDirection(ApplicationExtended_Interface::ViewDirection direction);
    void SetDbPerDivision(int dbPerDivision);
    void ConnectSignals(SourceGroup_Abstract* group) const;
    void CreatePopupMenus();
    void UpdateToolTips();
    void UpdateIcons(bool dayMode);
    QList<ViewManager*> MemoryViewManagers() const;
    Units::MeasuringUnits MeasuringUnits() const;
    QSharedPointer<ProjectSettings> LiveProjectSettings() const;

    // Murmora reference point.
    void UpdateMurmoraReferencePointVisibility();
    void UpdateMurmoraReferencePointUI();
    void UpdateMurmoraReferencePointInDiagrams();
    void UpdateMurmoraReferencePointLevel();
    void StepMurmoraReferencePoint(int axis, double step, double controlStep);
    void TakeMurmoraReferencePointCoordinate(int axis, QLineEdit* edit);
    // The text of a stored coordinate in its field.
    QString MurmoraReferencePointCoordinateText(int axis) const;
    // An entry the field cannot take: the field shows the stored value
    // again (shown), then the message says why.
    void RejectEntry(QLineEdit* edit, const QString& shown, const QString& why);

    // Memories.
    void SaveLiveToMemory(C3dPlotMemoryWidget* memory);
    // The check states of the switches as the live view manager holds them.
    void UpdateSwitchesFromViewManager();
    void LoadFromMemoryToLive(C3dPlotMemoryWidget* memory);

    // Printing and PNG.
    void DrawPage(QPainter& painter, double width, double height, bool printout);
    void DrawHeader(QPainter& painter, double width, double height, const QFont& regular, const QFont& bold);
    void PrintColorScale(QPainter& painter, double width, double height, QFont font);
    void PrintMurmoraReferencePointForQuadViewEnabled(QPainter& painter, double width, double height, QFont font);
    void DrawDiagrams_Print(QPainter& painter, QFont& regular, QFont& bold, double width, double height);
    void DrawDiagrams_Export(QPainter& painter, QFont& regular, QFont& bold, double width, double height);
    void DrawDiagrams(QPainter& painter, QFont& regular, QFont& bold, double width, double height, bool printout);
    void PrintOrExportDiagram_Live(
        QPainter& painter, QFont& regular, QFont& bold, double width, double height, QRectF& rect);
    void PrintOrExportDiagram_ABC(QPainter& painter, QFont& regular, QFont& bold, double width, double height,
        double dx, double dy, QRectF& rect, C3dPlotMemoryWidget* memory);
    void PrintOrExportDiagramLegend(QPainter& painter, QFont& regular, QFont& bold, double width, double height,
        double dx, double dy, ViewManager* viewManager, bool empty, ProjectSettings* settings);

    ApplicationExtended_Interface* m_app = nullptr;
    // The form, owned; its widgets belong to the page. Kept out of the
    // header so that users of the page need not see the generated form.
    Ui_C3dPlotViewClass* ui = nullptr;
    C3dPlotMappingViewWidget* m_liveView = nullptr;
    C3dPlotMemoryWidget* m_memoryA = nullptr;
    C3dPlotMemoryWidget* m_memoryB = nullptr;
    C3dPlotMemoryWidget* m_memoryC = nullptr;
    ColorScaleWidget* m_colorScale = nullptr;
    bool m_savedShowInterferences = false;
    bool m_savedAutocalculate = false;
    bool m_loadedFromMemory = false;
    double m_murmoraReferencePointLevel = 0;
    QFutureWatcher<double>* m_murmoraLevelWatcher = nullptr;
    // Every level task not yet seen to finish: a superseded task still
    // calls into the application, so resets and the end wait for all.
    QList<QFuture<double>> m_murmoraTasks;
    ViewManager* m_viewManager = nullptr;
    bool m_quadDisplay = false;
    bool m_built = false;
};
