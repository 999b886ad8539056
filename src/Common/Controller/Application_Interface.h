#pragma once

#include <QString>
#include <QtPlugin>

class QObject;

// The application object as the series plug-ins reach it: they cast
// QCoreApplication::instance() to this interface by id. An application that
// does not implement it leaves tracing off and shows no part-list hints.
//
// The order of the operations is part of the contract between host and
// plug-ins: append, never reorder.
class Application_Interface
{
public:
    virtual int GetMainArrayCount() const = 0;
    // Castable to MainArray_Interface; null for an index out of range.
    virtual QObject* GetMainArray(int index) const = 0;
    // True when the program was started with "-traceLoadLimits".
    virtual bool GetTraceLoadLimits() const = 0;
    // The path of the current project file.
    virtual QString GetCurrentFile() const = 0;

protected:
    ~Application_Interface() = default;
};

#define Application_Interface_iid "com.kelvon.Trevalo.Application_Interface/1.0"
Q_DECLARE_INTERFACE(Application_Interface, Application_Interface_iid)
