#pragma once

#include "Common/Controller/Common.h"

#include <QString>
#include <QtPlugin>

class LoudspeakerDescriptorProvider;

// How the host registers a series plug-in. The host casts a plug-in's root
// object to this interface by id, hands it the one descriptor registry and
// then asks its priority for every source-group type.
class Plugin_Interface
{
public:
    // The series name; the same text as LoudspeakerSeries_Interface::GetName.
    virtual QString GetName() const = 0;
    // Sort key among all plug-ins for a source-group type (1 to 4); lower
    // values are listed first.
    virtual int GetPriority(Trevalo::SourceGroupType type) const = 0;
    // Called once per loaded plug-in, before any priority is asked. The
    // plug-in keeps the pointer and adds every cabinet descriptor it owns;
    // a null provider is ignored.
    virtual void InitializeLoudspeakerDescriptorProvider(LoudspeakerDescriptorProvider* provider) = 0;

protected:
    // Plug-in objects are destroyed through QObject, never through this
    // interface.
    ~Plugin_Interface() = default;
};

#define Plugin_Interface_iid "com.kelvon.Trevalo.Plugin_Interface/1.1"
Q_DECLARE_INTERFACE(Plugin_Interface, Plugin_Interface_iid)
