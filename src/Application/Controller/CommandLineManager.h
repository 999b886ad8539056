#pragma once

#include <QObject>

// The parsed command line of the process. Only the switch of the
// non-interactive (batch) mode is held so far: while it is on, nothing may
// wait for a user, so no box or dialog is shown.
class CommandLineManager : public QObject
{
    Q_OBJECT

public:
    explicit CommandLineManager(QObject* parent = nullptr);

    bool IsCIActive() const;
    void SetCIActive(bool active);
    // "-traceLoadLimits": the main arrays' mechanics write trace files.
    bool GetTraceLoadLimits() const;
    void SetTraceLoadLimits(bool trace);

private:
    bool m_ciActive = false;
    bool m_traceLoadLimits = false;
};
