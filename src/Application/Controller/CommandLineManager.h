#pragma once

#include <QObject>

// The parsed command line of the process: the switch of the
// non-interactive (batch) mode (while it is on, nothing may wait for a
// user, so no box or dialog is shown) and the diagnostic traces.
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

    // "-trace3DWireframe": the SUB arrays write their wireframe trace after
    // every mechanics calculation.
    bool GetTrace3dWireframe() const;
    void SetTrace3dWireframe(bool trace);

    // "-traceBeamcraft": the Beamcraft calculator writes its data trace at
    // the end of every optimisation run.
    bool GetTraceBeamcraft() const;
    void SetTraceBeamcraft(bool trace);

private:
    bool m_ciActive = false;
    bool m_traceLoadLimits = false;
    bool m_trace3dWireframe = false;
    bool m_traceBeamcraft = false;
};
