#pragma once

#include "SharedViews/UI/C3dPlotMappingViewDiagramWidget.h"

#include <QColor>
#include <QSharedPointer>
#include <QWidget>

class C3dPlotRenderThread;
class MainArrayController;
class SourceGroup_Abstract;

// The frame around one live 3D mapping scene. It owns the scene and the
// render thread of its view type and decides when the map is computed
// again: on each relevant model change it restarts the thread when the 3D
// plot's autocalculate is on, else stops a running calculation. It sets
// the scene's subtitle, forwards the thread's progress and renders itself
// for print and export. GUI thread only; stopping the thread (Abort,
// ClearSplMapping) waits for it only as long as the thread takes to see
// its flag.
class C3dPlotMappingViewWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor DiagramBackgroundColor READ GetDiagramBackgroundColor WRITE SetDiagramBackgroundColor)
    Q_PROPERTY(QColor DiagramFrameColor READ GetDiagramFrameColor WRITE SetDiagramFrameColor)
    Q_PROPERTY(QColor ScaleColor READ GetScaleColor WRITE SetScaleColor)
    Q_PROPERTY(bool AutoSize READ GetAutoSize WRITE SetAutoSize)
    Q_PROPERTY(QString Title READ GetTitle WRITE SetTitle)

public:
    C3dPlotMappingViewWidget(ApplicationExtended_Interface* application, ViewPropertiesType type, QWidget* parent);
    // A print copy without parent, with an idle render thread of its own.
    C3dPlotMappingViewWidget(const C3dPlotMappingViewWidget& other);
    ~C3dPlotMappingViewWidget() override;

    void Update();
    void UpdateCalculation();
    void Recalculate();
    void UpdateSubTitle();
    void ClearSplMapping();
    // Draws title, subtitle, frame and the scene into the painter's device
    // for print or export; line widths follow the device's resolution.
    void Render(QPainter* painter, const QRectF& rect);
    QString GetSubTitle() const;
    Point GetCenterOfDiagram() const;
    C3dPlotMappingViewDiagramWidget* GetDiagram() const { return m_diagram; }
    C3dPlotRenderThread* GetRenderThread() const { return m_renderThread; }

    QColor GetDiagramFrameColor() const { return m_frameColor; }
    void SetDiagramFrameColor(const QColor& color) { m_frameColor = color; }
    QColor GetScaleColor() const { return m_scaleColor; }
    void SetScaleColor(const QColor& color) { m_scaleColor = color; }
    bool GetAutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize) { m_autoSize = autoSize; }
    void SetDiagramColors(bool dayMode);
    QColor GetDiagramBackgroundColor() const;
    void SetDiagramBackgroundColor(const QColor& color);
    QString GetTitle() const;
    void SetTitle(const QString& title);
    QString GetSubTitleLine1() const;
    QString GetSubTitleLine2() const;
    QString GetSubTitleLine3() const;
    void SetSubTitleLine1(const QString& line);
    void SetSubTitleLine2(const QString& line);
    void SetSubTitleLine3(const QString& line);
    void SetSubTitle(const QString& line1, const QString& line2, const QString& line3);
    void SetPrintMode(bool printMode);
    int GetPrintGridLabelFontSize() const;
    void SetPrintGridLabelFontSize(int size);
    void SetShowSplMapping(bool show);
    void SetShowListeningPlanes(bool show);
    void SetShowRigging(bool show);
    void SetAirAbsorptionMismatch(bool mismatch);
    void SetDisplayMode(C3dPlotMappingViewDiagramWidget::DisplayModes mode);
    void SetDrawMurmoraRefPoint(bool draw);
    void CalculateLayout();
    void UpdateDiagram();
    void ResetDiagram();
    void ZoomIn();
    void ZoomOut();

    // The subtitle's three lines for the view manager's signal: the
    // frequency (or broadband signal), the level and the interference
    // note. separator joins a broadband signal's name and weighting.
    static QStringList SubTitleLines(const ViewManager* viewManager, ViewPropertiesType type, const QString& separator);

signals:
    void HighestSplChanged(double spl, double progress);
    void Selected();

private slots:
    void OnDayModeChanged(bool dayMode);
    void OnAboutToReset();
    void OnApplicationReset();
    void OnSourceGroupSelectionChanged();
    void OnRoomSettingsChanged();
    void OnNextArrayAdded(QSharedPointer<MainArrayController> pMainArray);
    void OnSourcesSelected();
    void OnSourceGroupAdded(QSharedPointer<SourceGroup_Abstract> pSourceGroup);
    void OnSourceGroupRemoved(QSharedPointer<SourceGroup_Abstract> pSourceGroup);
    void OnSourceGroupShowInCollisionViewChanged();
    void OnViewPropertyRequiresRecalcuation(ViewPropertiesType type);
    void OnAirAbsorptionChanged();
    void OnMuteStateChanged();
    void OnAllMuteStateChanged(Qt::CheckState state);
    void OnMechanicsChanged();
    void OnSplRecalculationNeeded();
    // A main array has placed its cabinets.
    void OnMainArrayCalculationChanged(bool calculating);
    void OnDiagramSelected();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ConnectSignals();
    void ConnectSignals(SourceGroup_Abstract* group) const;
    // Update, or, for a change of a main array that has yet to place its
    // cabinets, a repaint and the Update once it has: a map of the cabinets
    // where they stood before would show the old map again.
    void UpdateAfterPlacement();

    ApplicationExtended_Interface* m_app = nullptr;
    C3dPlotMappingViewDiagramWidget* m_diagram = nullptr;
    QColor m_frameColor;
    QColor m_scaleColor;
    bool m_autoSize = false;
    // A change waits for a main array's placement.
    bool m_updateAfterPlacement = false;
    C3dPlotRenderThread* m_renderThread = nullptr;
    ViewManager* m_viewManager = nullptr;
    ViewPropertiesType m_viewPropertiesType;
};
