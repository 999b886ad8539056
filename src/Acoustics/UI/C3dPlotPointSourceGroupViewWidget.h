/*
 * Declares a plain QWidget with the calls and signals of a mapping view, which shows an empty
 * diagram in place of a map.
 */
#pragma once

#include "Application/Controller/ViewManager.h"
#include "Utility/UI/EmptyDiagramPainter.h"

#include <QColor>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class PointSourceGroup;
class QPainter;

class C3dPlotPointSourceGroupViewWidget : public QWidget
{
    Q_OBJECT

public:
    C3dPlotPointSourceGroupViewWidget(
        ApplicationExtended_Interface* app, ViewPropertiesType type, ViewManager* viewManager, QWidget* parent);
    void SetPointSourceGroup(QSharedPointer<PointSourceGroup> group);
    void Update();
    void Recalculate();
    void UpdateCalculation();
    void ClearSplMapping();
    void ResetDiagram();
    void render(QPainter* painter, const QRectF& rect);

signals:
    void HighestSplChanged(double spl);
    void ProgressChanged(double progress);
    void RecalculationNeededChanged(bool recalculationNeeded);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EmptyDiagramPainter::Colors m_colors;
    ViewPropertiesType m_type;
    /* Not owned: the class does not delete it, so it must outlive the widget. It may be null, in
       which case ClearSplMapping does nothing. */
    ViewManager* m_viewManager = nullptr;
    QSharedPointer<PointSourceGroup> m_group;
};
