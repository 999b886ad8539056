#pragma once

#include "Devices/Data/Device_Abstract.h"

#include <QPointer>

class MainArrayController;

// An inclinometer; it belongs to one main array.
class TiltmarkDevice : public Device_Abstract
{
    Q_OBJECT

public:
    TiltmarkDevice(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);

    // Null when unassigned.
    MainArrayController* GetAssignedMainArray() const;
    void AssignToMainArray(MainArrayController* mainArray);

private:
    QPointer<MainArrayController> m_mainArray;
};
