#pragma once

#include "Utility/UI/EmptyDiagramPainter.h"
#include "Utility/UI/OpenGLWidget.h"

#include <QColor>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class MainArrayController;
class QPainter;

class ClusterPolarDiagramWidget : public OpenGLWidget
{
    Q_OBJECT

public:
    ClusterPolarDiagramWidget(ApplicationExtended_Interface* app, QWidget* parent);
    static QList<QColor> GetPolarPlotLineColors();
    void SetMainArray(QSharedPointer<MainArrayController> mainArray);
    void SetBackgroundColor(const QColor& color);
    void SetTextColor(const QColor& color);
    void SetGridColor(const QColor& color);
    void SetPrintMode(bool on);
    void Update();

protected:
    void paintGL() override;

private:
    EmptyDiagramPainter::Colors m_colors;
    QSharedPointer<MainArrayController> m_mainArray;
    bool m_printMode = false;
};
