#pragma once

#include <QList>
#include <QTableView>

class ApplicationExtended_Interface;
class AudioNetworkDevice_Abstract;
class QMenu;

class AudioNetworkDeviceTableView : public QTableView
{
    Q_OBJECT

public:
    AudioNetworkDeviceTableView(ApplicationExtended_Interface* application, QMenu* contextMenu,
        const QList<AudioNetworkDevice_Abstract*>& devices, QWidget* parent);
};
