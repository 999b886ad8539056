#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;

class AudioNetworkDeviceSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    AudioNetworkDeviceSettingsWidget(ApplicationExtended_Interface* application, QWidget* parent);
};
