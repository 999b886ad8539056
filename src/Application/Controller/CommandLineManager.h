#pragma once

#include <QString>
#include <QStringList>

// The parsed command line of the process. The application parses it once,
// right after logging has started; every subsystem asks it for the switches
// for the rest of the run. While the non-interactive mode ("-CI") is on,
// nothing may wait for a user, so no box or dialog is shown.
//
// Parsing only ever sets state; there are no parse errors: anything that is
// not an option is the file to open, and whether it exists is decided when
// it is opened.
class CommandLineManager
{
public:
    enum TraceMode : int
    {
        TraceModeNone = 0,
        TraceModeText = 1
    };

    CommandLineManager() = default;

    // arguments is QCoreApplication::arguments(); argc and argv only tell
    // whether its first element is the program path, which is skipped.
    void ReadCommandLineParameter(int& argc, char** argv, QStringList arguments);

    // The project named on the command line, with "/" separators.
    QString GetCommandLineFileName() const;
    // The operating system's request to open a document replaces it.
    void SetCommandLineFileName(const QString& fileName);
    bool GetCommandLineNewProject() const;
    TraceMode GetTraceMode() const;
    bool IsTraceEnabled() const;
    // "-traceLoadLimits": the main arrays' mechanics write trace files.
    bool GetTraceLoadLimits() const;
    void SetTraceLoadLimits(bool trace);
    bool GetTraceBeamcraft() const;
    // "-trace3DWireframe": main and SUB arrays write their wireframe trace
    // after every mechanics calculation.
    bool GetTrace3dWireframe() const;
    void SetTrace3dWireframe(bool trace);
    bool GetEnable3dPlotCsvExport() const;
    bool IsCIActive() const;
    void SetCIActive(bool active);
    // "-updateProject": the command-line project is saved again after it
    // was read.
    bool IsUpdateProjectActive() const;
    // "-updateProjects=<folder>": every project file below the folder is
    // saved again.
    bool IsUpdateProjectsActive() const;
    QString GetUpdateProjectsDirectory() const;
    bool GetResetEulaAccepted() const;
    bool GetResetVenueDatabaseEulaAccepted() const;

private:
    QString m_commandLineFileName;
    bool m_newProject = false;
    TraceMode m_traceMode = TraceModeNone;
    bool m_traceEnabled = false;
    bool m_traceLoadLimits = false;
    bool m_traceBeamcraft = false;
    bool m_trace3dWireframe = false;
    bool m_enable3dPlotCsvExport = false;
    bool m_ciActive = false;
    bool m_updateProject = false;
    bool m_updateProjects = false;
    QString m_updateProjectsDirectory;
    bool m_resetEulaAccepted = false;
    bool m_resetVenueDatabaseEulaAccepted = false;
};
