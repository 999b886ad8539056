#include "SourceGroups/UI/AudioNetworkDeviceTableView.h"

AudioNetworkDeviceTableView::AudioNetworkDeviceTableView(ApplicationExtended_Interface* application, QMenu* contextMenu,
    const QList<AudioNetworkDevice_Abstract*>& devices, QWidget* parent)
    : QTableView(parent)
{
    setProperty("customStyle", QStringLiteral("tableViewKelvonDefault"));
}
