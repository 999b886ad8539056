/*
 * Declares a widget that holds a shared sub array, the diagram colours and two mode flags, and
 * offers drawing both in its own paint events and, through Render, on a painter and rectangle the
 * caller supplies.
 */
#pragma once

#include "Utility/UI/EmptyDiagramPainter.h"

#include <QColor>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class QPainter;
class SubArray;

class SubArrayTopViewWidget : public QWidget
{
    Q_OBJECT

public:
    SubArrayTopViewWidget(ApplicationExtended_Interface* app, QWidget* parent);
    void SetSubArray(QSharedPointer<SubArray> subArray);
    void SetDiagramFrameColor(QColor const& color);
    void SetDiagramBackgroundColor(QColor const& color);
    void SetScaleColor(QColor const& color);
    bool GetAutoSize() const;
    void SetAutoSize(bool autoSize);
    void SetPrintMode(bool on, QPainter* painter);
    void AdjustDiagramSize();
    void Update();
    void Render(QPainter* painter, QRectF const& rect);

signals:
    void HighestSplChanged(double spl);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EmptyDiagramPainter::Colors m_colors;
    /* The shared pointer keeps the sub array alive for as long as the widget holds it. */
    QSharedPointer<SubArray> m_subArray;
    bool m_autoSize = false;
    bool m_printMode = false;
};
