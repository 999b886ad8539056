#pragma once

#include "Devices/Data/Device_Abstract.h"

#include <QPointer>

class TiltmarkMainArray_Interface;

// An inclinometer mounted on the flying frame of one main array; it has no
// channels and a fixed model.
class TiltmarkDevice : public Device_Abstract
{
    Q_OBJECT

public:
    TiltmarkDevice(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);

    // "Tiltmark", the model text of its Devices row.
    static QString GetTiltmarkModelString();

    Trevalo::DeviceModel GetDeviceModel() const override;
    // The model is fixed.
    void SetDeviceModel(Trevalo::DeviceModel model) override;
    int GetMaxSubnet() const override;
    static int GetMaxSubnet(const QString& model);
    Trevalo::ReturnData ReadInputChannels(const QString& connectionName) override;
    Trevalo::ReturnData ReadOutputChannels(const QString& connectionName) override;
    Trevalo::ReturnData WriteInputChannels(const QString& connectionName) const override;
    Trevalo::ReturnData WriteOutputChannels(const QString& connectionName) const override;

    // Null when unassigned, and once the array is gone.
    TiltmarkMainArray_Interface* GetAssignedMainArray() const;
    void AssignToMainArray(TiltmarkMainArray_Interface* mainArray);

private:
    // The array's QObject.
    QPointer<QObject> m_mainArray;
};
