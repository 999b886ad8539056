/*
 * Declares a plain QWidget whose whole behaviour lies in its constructor.
 */
#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;

class C3dVenueViewWidget : public QWidget
{
    Q_OBJECT

public:
    C3dVenueViewWidget(ApplicationExtended_Interface* application, QWidget* parent);
};
