/*
 * Declares a diagram widget that holds its colours and a shared reference to a loudspeaker.
 */
#pragma once

#include "Utility/UI/EmptyDiagramPainter.h"

#include <QColor>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class Loudspeaker;
class QPainter;

class PointSourceBalloonDiagramWidget : public QWidget
{
    Q_OBJECT

public:
    PointSourceBalloonDiagramWidget(ApplicationExtended_Interface* app, QWidget* parent);
    void SetLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EmptyDiagramPainter::Colors m_colors;
    /* Shared ownership keeps the loudspeaker alive while it is set here; setting null releases it. */
    QSharedPointer<Loudspeaker> m_loudspeaker;
};
