#include "Application/Controller/CommandLineManager.h"

#include <QDir>

namespace
{
const QLatin1String UpdateProjectsPrefix("-updateProjects=");
} // namespace

void CommandLineManager::ReadCommandLineParameter(int& argc, char** argv, QStringList arguments)
{
    // Options are compared exactly: "-CI=1" or "-ci" is a file name.
    const QList<QPair<QLatin1String, bool*>> flags = {
        {QLatin1String("-new"), &m_newProject},
        {QLatin1String("-traceLoadLimits"), &m_traceLoadLimits},
        {QLatin1String("-traceEnabled"), &m_traceEnabled},
        {QLatin1String("-traceBeamcraft"), &m_traceBeamcraft},
        {QLatin1String("-trace3DWireframe"), &m_trace3dWireframe},
        {QLatin1String("-enable3DPlotCSVExport"), &m_enable3dPlotCsvExport},
        {QLatin1String("-CI"), &m_ciActive},
        {QLatin1String("-updateProject"), &m_updateProject},
        {QLatin1String("-ResetEulaAccepted"), &m_resetEulaAccepted},
        {QLatin1String("-ResetVenueDatabaseEulaAccepted"), &m_resetVenueDatabaseEulaAccepted},
    };
    // Read by the log's own start, which looks at the process arguments.
    const QStringList loggingOptions = {
        QStringLiteral("-logSignals"), QStringLiteral("-logQt"), QStringLiteral("-disableLogCache")};

    const QString programPath = argc > 0 && argv && argv[0] ? QString::fromLatin1(argv[0]) : QString();
    for (int i = 0; i < arguments.size(); ++i)
    {
        const QString& argument = arguments.at(i);
        if (i == 0 && argc > 0 && argument == programPath)
            continue;
        if (argument == QLatin1String("-traceMode=text"))
        {
            m_traceMode = TraceModeText;
            continue;
        }
        bool matched = false;
        for (const auto& flag : flags)
        {
            if (argument == flag.first)
            {
                *flag.second = true;
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        if (argument.startsWith(UpdateProjectsPrefix))
        {
            m_updateProjects = true;
            m_updateProjectsDirectory = argument.mid(UpdateProjectsPrefix.size());
            continue;
        }
        if (loggingOptions.contains(argument))
            continue;
        // Backslashes too, also where they are not the native separator: a
        // path written for another system still opens.
        m_commandLineFileName = QDir::fromNativeSeparators(argument).replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
}

QString CommandLineManager::GetCommandLineFileName() const
{
    return m_commandLineFileName;
}

void CommandLineManager::SetCommandLineFileName(const QString& fileName)
{
    m_commandLineFileName = fileName;
}

bool CommandLineManager::GetCommandLineNewProject() const
{
    return m_newProject;
}

CommandLineManager::TraceMode CommandLineManager::GetTraceMode() const
{
    return m_traceMode;
}

bool CommandLineManager::IsTraceEnabled() const
{
    return m_traceEnabled;
}

bool CommandLineManager::GetTraceLoadLimits() const
{
    return m_traceLoadLimits;
}

void CommandLineManager::SetTraceLoadLimits(bool trace)
{
    m_traceLoadLimits = trace;
}

bool CommandLineManager::GetTraceBeamcraft() const
{
    return m_traceBeamcraft;
}

bool CommandLineManager::GetTrace3dWireframe() const
{
    return m_trace3dWireframe;
}

void CommandLineManager::SetTrace3dWireframe(bool trace)
{
    m_trace3dWireframe = trace;
}

bool CommandLineManager::GetEnable3dPlotCsvExport() const
{
    return m_enable3dPlotCsvExport;
}

bool CommandLineManager::IsCIActive() const
{
    return m_ciActive;
}

void CommandLineManager::SetCIActive(bool active)
{
    m_ciActive = active;
}

bool CommandLineManager::IsUpdateProjectActive() const
{
    return m_updateProject;
}

bool CommandLineManager::IsUpdateProjectsActive() const
{
    return m_updateProjects;
}

QString CommandLineManager::GetUpdateProjectsDirectory() const
{
    return m_updateProjectsDirectory;
}

bool CommandLineManager::GetResetEulaAccepted() const
{
    return m_resetEulaAccepted;
}

bool CommandLineManager::GetResetVenueDatabaseEulaAccepted() const
{
    return m_resetVenueDatabaseEulaAccepted;
}
