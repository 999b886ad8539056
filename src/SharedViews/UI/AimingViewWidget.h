/*
 * Declares the widget that joins a main array or loudspeaker to its aiming diagram. Callers set
 * the object and options here, and the widget passes them to the diagram, refits the rectangle on
 * geometry changes and reports it through rectChanged.
 */
#pragma once

#include "SharedViews/UI/DiagramHostWidget.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSharedPointer>

class AimingViewDiagramWidget;
class ApplicationExtended_Interface;
class Loudspeaker;
class MainArrayController;

// The host of the aiming side view: frames the diagram, draws the metre
// scales around it, fits the shown rectangle to the audience sections and
// the cabinets, and prints the pair.
class AimingViewWidget : public DiagramHostWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor DiagramBackgroundColor READ DiagramBackgroundColor WRITE SetDiagramBackgroundColor)
    Q_PROPERTY(QColor DiagramFrameColor READ DiagramFrameColor WRITE SetDiagramFrameColor)
    Q_PROPERTY(QColor ScaleColor READ ScaleColor WRITE SetScaleColor)
    Q_PROPERTY(bool PrintMode READ PrintMode WRITE SetPrintMode)
    Q_PROPERTY(bool ShowGrid READ ShowGrid WRITE SetShowGrid)

public:
    AimingViewWidget(ApplicationExtended_Interface* application, QWidget* parent = nullptr);
    ~AimingViewWidget() override;

    void Update();
    // Rewrites m_rect and the grid steps; a set loudspeaker takes precedence over a set main
    // array.
    void CalculateLayout() override;

    void SetMainArray(const QSharedPointer<MainArrayController>& mainArray);
    // Null is allowed and ends the connection to the former loudspeaker.
    void SetLoudspeaker(const QSharedPointer<Loudspeaker>& loudspeaker);
    QSharedPointer<Loudspeaker> GetLoudspeaker() const;
    void EnableAimingAngle(bool enable);
    void ShowPhaseResponseTestPoint(bool show);
    void ShowArrays(bool show);
    bool PrintMode() const;
    void SetPrintMode(bool printMode);

    AimingViewDiagramWidget* GetDiagram() const { return m_diagram; }

signals:
    void rectChanged(const QRectF& rect);
    void mousePressed(const QPointF& point);

public slots:
    // Unlike the slots below, this one does not check its sender.
    void OnApplicationReset();
    void OnMainArrayMechanicsChanged();
    void OnMainArraySelectionChanged();
    void OnMainArrayAimingSectionsChanged();
    void OnLoudspeakerGeometryChanged();
    void OnLoudspeakerSelectionChanged();

protected:
    void RelaidOut() override;
    DiagramFrame::Scales MakeScales() const override;

private:
    AimingViewDiagramWidget* m_diagram;
    QSharedPointer<MainArrayController> m_mainArray;
    QSharedPointer<Loudspeaker> m_loudspeaker;
    // Must match the diagram's own setting, so change it only through EnableAimingAngle().
    bool m_enableAimingAngle = true;
};
