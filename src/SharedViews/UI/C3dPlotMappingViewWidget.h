#pragma once

#include "SharedViews/UI/C3dPlotMappingViewDiagramWidget.h"

#include <QColor>
#include <QSharedPointer>
#include <QWidget>

#include <memory>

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
    ~C3dPlotMappingViewWidget() override;

    // The widget's copy for printouts and exports, a hidden widget without
    // parent that draws this widget's scene through the same view manager.
    // Made on the first call and kept with this widget, so that its OpenGL
    // context, the shaders compiled in it and its glyph cache are made once,
    // not for each printout or preview. Each call gives it this widget's
    // title, subtitle and colours anew and leaves the print settings
    // (print mode, geometry, background) to the caller. It computes no map
    // and follows no model change of its own: it draws the map the view
    // manager holds, the last result of this widget's calculation.
    C3dPlotMappingViewWidget& PrintCopy();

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
    // A print copy of other (PrintCopy): no connections, an idle render
    // thread.
    explicit C3dPlotMappingViewWidget(const C3dPlotMappingViewWidget& other);
    // What a print copy takes from its widget at each printout.
    void TakeLookOf(const C3dPlotMappingViewWidget& other);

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
    bool m_isPrintCopy = false;
    std::unique_ptr<C3dPlotMappingViewWidget> m_printCopy;
};
