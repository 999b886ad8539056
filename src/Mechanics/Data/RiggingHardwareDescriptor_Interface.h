#pragma once

#include <QString>
#include <QtPlugin>

// The description of one rigging part (frame, adapter, cart) as a series
// plug-in supplies it. Descriptor objects cross the plug-in boundary as
// QObject* and are cast to this interface by id.
//
// The order of the operations is part of the contract between host and
// plug-ins: append, never reorder.
class RiggingHardwareDescriptor_Interface
{
public:
    virtual QString GetName() const = 0;

protected:
    ~RiggingHardwareDescriptor_Interface() = default;
};

#define RiggingHardwareDescriptor_Interface_iid "com.kelvon.Trevalo.RiggingHardwareDescriptor_Interface/1.0"
Q_DECLARE_INTERFACE(RiggingHardwareDescriptor_Interface, RiggingHardwareDescriptor_Interface_iid)
