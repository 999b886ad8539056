#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;

class VeloxUnusedChannelsWidget : public QWidget
{
    Q_OBJECT

public:
    VeloxUnusedChannelsWidget(ApplicationExtended_Interface* application, QWidget* parent);
};
