#pragma once

#include <QString>
#include <QtPlugin>

class QObject;

// What a series plug-in sees of a source group. The order of the
// operations is part of the contract with the plug-ins: append, never
// reorder.
class SourceGroup_Interface
{
public:
    virtual QString GetName() const = 0;
    // The series plug-in object of the group, or null.
    virtual QObject* GetLoudspeakerSeries() const = 0;
    virtual QString GetLoudspeakerSeriesName() const = 0;
    // How many of the part the group needs.
    virtual int GetPartCount(const QString& partNumber) const = 0;

protected:
    // Groups are destroyed as themselves, never through this interface.
    ~SourceGroup_Interface() = default;
};

#define SourceGroup_Interface_iid "com.kelvon.Trevalo.SourceGroup_Interface/1.0"
Q_DECLARE_INTERFACE(SourceGroup_Interface, SourceGroup_Interface_iid)
