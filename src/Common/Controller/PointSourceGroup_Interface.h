#pragma once

#include <QList>
#include <QString>
#include <QtPlugin>

class QObject;

// What a series plug-in sees of a point-source group. The order of the
// operations is part of the contract with the plug-ins: append, never
// reorder.
class PointSourceGroup_Interface
{
public:
    virtual QObject* GetLoudspeakerSeries() const = 0;
    // The cabinets in list order.
    virtual QList<QObject*> GetLoudspeakerObjects() const = 0;
    virtual QString GetValidFilename() const = 0;

protected:
    ~PointSourceGroup_Interface() = default;
};

#define PointSourceGroup_Interface_iid "com.kelvon.Trevalo.PointSourceGroup_Interface/1.0"
Q_DECLARE_INTERFACE(PointSourceGroup_Interface, PointSourceGroup_Interface_iid)
