#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QtPlugin>

// The application's services as the series plug-ins see them. The plug-ins
// are compiled separately and obtain it by casting the application instance
// by the interface id, so the order of these operations is their virtual
// table and never changes. Source groups are handed out as QObject, which
// the plug-ins cast to their own interfaces; an index outside the list
// gives null.
class Application_Interface
{
public:
    virtual int GetMainArrayCount() const = 0;
    virtual QObject* GetMainArray(int index) const = 0;
    virtual QSharedPointer<QObject> GetSubArray(int index) const = 0;
    // The "-traceLoadLimits" switch: the plug-ins trace their load limits.
    virtual bool GetTraceLoadLimits() const = 0;
    virtual QString GetCurrentFile() const = 0;
    virtual int GetPointSourceGroupCount() const = 0;
    virtual QObject* GetPointSourceGroup(int index) const = 0;
    virtual int GetAdditionalAmplifierGroupCount() const = 0;
    virtual QObject* GetAdditionalAmplifierGroup(int index) const = 0;
    // How many pieces of the part the project needs.
    virtual int GetPartCount(const QString& partNumber) const = 0;

protected:
    ~Application_Interface() = default;
};

#define Application_Interface_iid "com.kelvon.Trevalo.Application_Interface/1.0"
Q_DECLARE_INTERFACE(Application_Interface, Application_Interface_iid)
