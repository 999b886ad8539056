/*
 * Stands in for the host application in a test: one object is both the process's QCoreApplication
 * and the interface that plug-ins query. Only the main arrays and the tracing switch come from
 * fields a test sets; the other queries answer with zero, null or an empty string.
 */
#pragma once

#include "Common/Controller/Application_Interface.h"

#include <QCoreApplication>

// The application as the plug-ins see it, with the load-limit tracing
// switch and the main arrays the test sets.
class TraceApplication : public QCoreApplication, public Application_Interface
{
    Q_OBJECT
    Q_INTERFACES(Application_Interface)

public:
    TraceApplication(int& argc, char** argv) : QCoreApplication(argc, argv) {}

    int GetMainArrayCount() const override { return mainArrays.size(); }
    // Null for an index outside the list, as QList::value() gives a default there.
    QObject* GetMainArray(int index) const override { return mainArrays.value(index); }
    QSharedPointer<QObject> GetSubArray(int) const override { return nullptr; }
    bool GetTraceLoadLimits() const override { return trace; }
    QString GetCurrentFile() const override { return QString(); }
    int GetPointSourceGroupCount() const override { return 0; }
    QObject* GetPointSourceGroup(int) const override { return nullptr; }
    int GetAdditionalAmplifierGroupCount() const override { return 0; }
    QObject* GetAdditionalAmplifierGroup(int) const override { return nullptr; }
    int GetPartCount(const QString&) const override { return 0; }

    // The cast is unchecked: the process's application object must be a TraceApplication.
    static TraceApplication* Instance() { return static_cast<TraceApplication*>(QCoreApplication::instance()); }

    bool trace = false;
    // Not owned; whoever fills the list keeps the objects alive.
    QList<QObject*> mainArrays;
};
