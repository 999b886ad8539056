#pragma once

#include "Application/Controller/ViewManager.h"

#include <QColor>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

class ApplicationExtended_Interface;
class C3dPlotPointSourceGroupViewDiagramWidget;
class PointSourceGroup;
class QPainter;
class SplRenderThread;

// The framed SPL view of one point-source group: the diagram inside a
// one-pixel frame and the render thread that computes the map into the
// view manager. It passes the thread's progress and results on as its own
// signals (on the GUI thread), starts or aborts the calculation when the
// model or the view settings change, and paints itself into a rectangle of
// a printer page. The GUI thread never waits for a calculation; only an
// abort waits for the worker to stop.
class C3dPlotPointSourceGroupViewWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString SubTitleLine1 READ SubTitleLine1 WRITE SetSubTitleLine1)
    Q_PROPERTY(QString SubTitleLine2 READ SubTitleLine2 WRITE SetSubTitleLine2)
    Q_PROPERTY(QString SubTitleLine3 READ SubTitleLine3 WRITE SetSubTitleLine3)

public:
    // viewManager null takes the project's.
    C3dPlotPointSourceGroupViewWidget(
        ApplicationExtended_Interface* application, ViewPropertiesType type, ViewManager* viewManager, QWidget* parent);
    // A copy for printing, without parent, reading its settings and map from
    // viewManager. Without one it works on a copy of other's view manager
    // that it owns, so that the printout never empties the screen's map.
    C3dPlotPointSourceGroupViewWidget(const C3dPlotPointSourceGroupViewWidget& other, ViewManager* viewManager);
    ~C3dPlotPointSourceGroupViewWidget() override;

    void SetPointSourceGroup(QSharedPointer<PointSourceGroup> group);
    QSharedPointer<PointSourceGroup> GetPointSourceGroup() const { return m_group; }
    // Lays out again, hands the group to the diagram and the thread and,
    // with automatic calculation on, starts it. Nothing while the project
    // is being cleared.
    void Update();
    void Recalculate();
    // Starts the calculation with automatic calculation on, else aborts it.
    void UpdateCalculation();
    // Aborts the calculation and empties the view's map.
    void ClearSplMapping();
    void ResetDiagram();
    void AdjustDiagramSize();
    // Into rect of the painter's device: a border of the printer's
    // resolution / 150, the diagram rendered at the inner size with its
    // axis labels, and the title lines at the top right.
    void render(QPainter* painter, const QRectF& rect);
    void SetPrintMode(bool printMode, QPainter* painter);

    QString Title() const { return m_title; }
    QString SubTitleLine1() const { return m_subTitleLine1; }
    QString SubTitleLine2() const { return m_subTitleLine2; }
    QString SubTitleLine3() const { return m_subTitleLine3; }
    void SetTitle(const QString& title);
    void SetSubTitleLine1(const QString& line);
    void SetSubTitleLine2(const QString& line);
    void SetSubTitleLine3(const QString& line);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize) { m_autoSize = autoSize; }
    bool PrintMode() const { return m_printMode; }
    int PrintGridLabelFontSize() const;
    void SetPrintGridLabelFontSize(int size);
    bool ShowGrid() const;
    void SetShowGrid(bool show);
    void SetDiagramBackgroundColor(const QColor& color);

    C3dPlotPointSourceGroupViewDiagramWidget* GetDiagram() const { return m_diagram; }
    SplRenderThread* GetRenderThread() const { return m_renderThread; }
    ViewManager* GetViewManager() const { return m_viewManager; }
    QColor GetFrameColor() const { return m_frameColor; }

signals:
    void HighestSplChanged(double spl);
    // Percent.
    void ProgressChanged(double progress);
    void RecalculationNeededChanged(bool recalculationNeeded);

public slots:
    void OnDayModeChanged(bool dayMode);
    void OnAboutToReset();
    void OnApplicationReset();
    void OnSourceGroupMuteChanged();
    void OnViewPropertyRequiresRecalcuation(ViewPropertiesType type);
    void OnBroadBandSignalWeightingChanged();
    void OnRoomSettingsChanged();
    void OnMainArrayRemoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateChildren();
    void UpdateColors();
    void ConnectSignals();
    // Render with automatic calculation on, else Abort.
    void RenderOrAbort();
    void StoreEmptyMap();

    ApplicationExtended_Interface* m_application = nullptr;
    C3dPlotPointSourceGroupViewDiagramWidget* m_diagram = nullptr;
    QSharedPointer<PointSourceGroup> m_group;
    QColor m_frameColor;
    bool m_autoSize = false;
    bool m_printMode = false;
    SplRenderThread* m_renderThread = nullptr;
    QString m_title;
    QString m_subTitleLine1;
    QString m_subTitleLine2;
    QString m_subTitleLine3;
    ViewManager* m_viewManager = nullptr;
    ViewPropertiesType m_type = ViewPropertiesType::SourcesTabPointSourceGroups;
    // The copy of the live view manager a print copy made for itself.
    ViewManager* m_ownViewManager = nullptr;
};
