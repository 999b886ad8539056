#pragma once

#include "Utility/UI/EmptyDiagramPainter.h"
#include "Utility/UI/OpenGLWidget.h"

#include <QColor>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class QPainter;
class SubArray;

class SubArrayPolarDiagramWidget : public OpenGLWidget
{
    Q_OBJECT

public:
    SubArrayPolarDiagramWidget(ApplicationExtended_Interface* app, QWidget* parent);
    static QList<QColor> GetPolarPlotLineColors();
    void SetSubArray(QSharedPointer<SubArray> subArray);
    void SetBackgroundColor(QColor const& color);
    void SetTextColor(QColor const& color);
    void SetGridColor(QColor const& color);
    void SetPrintMode(bool on);
    void Update();

protected:
    void paintGL() override;

private:
    EmptyDiagramPainter::Colors m_colors;
    QSharedPointer<SubArray> m_subArray;
    bool m_printMode = false;
};
