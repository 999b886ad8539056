#pragma once

#include "SharedViews/UI/C3dPlotMappingViewDiagramWidget.h"

class TrevaloProject;

// The scene of one stored result of the 3D plot page (memories A, B and
// C, and the short-lived print copy of one). It owns a complete copy of
// the project, SPL map and camera included, and draws that copy as the
// live scene draws the live project; it never computes levels. Its colour
// scale follows the live 3D plot. GUI thread only.
class C3dPlotMemoryWidget : public C3dPlotMappingViewDiagramWidget
{
    Q_OBJECT
    Q_PROPERTY(QString SubTitle READ GetSubTitle WRITE SetSubTitle)

public:
    C3dPlotMemoryWidget(ApplicationExtended_Interface* application, QWidget* parent);
    // A print copy without parent, with a deep copy of the other's project.
    C3dPlotMemoryWidget(const C3dPlotMemoryWidget& other);
    ~C3dPlotMemoryWidget() override;

    void ConnectSignals(Project_Interface* project);
    void DisconnectSignals(Project_Interface* project);

    // Fills the memory with a deep copy of project; the application's
    // changed flag stays as it was.
    void SetProject(Project_Interface* project);
    Project_Interface* GetProject() const { return m_project; }
    void Clear();
    // No SPL map, no main arrays and no point-source groups.
    bool IsEmpty() const;
    QString GenerateSubTitle() const;
    QString GetSubTitle() const { return m_subTitle; }
    void SetSubTitle(const QString& subTitle);
    bool GetPrintMode() const { return m_printMode; }
    void Render(QPainter* painter, const QRectF& rect);
    void DrawScaleWithPainter(QPainter* painter, QRectF rect) override;
    void CalculateLayout() override;
    void DrawMurmoraReferencePoint() override;

private slots:
    void OnAppProjectTopColorSplChanged(ViewPropertiesType type, double value);
    void OnAppProjectDbPerDivisionChanged(ViewPropertiesType type, int dbPerDivision);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void DrawTitlesAndHints() override;
    bool PlaneFilled(bool obstacle) const override { return obstacle; }
    Units::MeasuringUnits MeasuringUnits() const override;

private:
    C3dPlotMemoryWidget(ApplicationExtended_Interface* application, TrevaloProject* project, QWidget* parent);
    void ConnectLiveSignals();

    TrevaloProject* m_ownProject = nullptr;
    QString m_subTitle;
};
