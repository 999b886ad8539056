#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;

class SourceGroupVeloxSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    SourceGroupVeloxSettingsWidget(ApplicationExtended_Interface* application, QWidget* parent);
};
