#pragma once

#include <QList>
#include <QString>
#include <QtPlugin>

class QObject;

// What a series plug-in sees of an additional amplifier group, for example
// to count parts by the group's cabinets. The order of the operations is
// part of the contract with the plug-ins: append, never reorder.
class AdditionalAmplifierGroup_Interface
{
public:
    // The group's series object; for a mixed group the placeholder.
    virtual QObject* GetLoudspeakerSeries() const = 0;
    // The group's cabinets, in list order.
    virtual QList<QObject*> GetLoudspeakerObjects() const = 0;
    virtual bool UsesMixedLoudspeakerSeries() const = 0;
    // The group's name made usable as a file name.
    virtual QString GetValidFilename() const = 0;

protected:
    // Groups are destroyed as themselves, never through this interface.
    ~AdditionalAmplifierGroup_Interface() = default;
};

#define AdditionalAmplifierGroup_Interface_iid "com.kelvon.Trevalo.AdditionalAmplifierGroup_Interface/1.0"
Q_DECLARE_INTERFACE(AdditionalAmplifierGroup_Interface, AdditionalAmplifierGroup_Interface_iid)
