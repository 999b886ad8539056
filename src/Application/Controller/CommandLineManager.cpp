/*
 * Holds four independent switches, all off until set; nothing is parsed here, and a setter emits
 * no signal, so a reader sees a change only when it asks again.
 */
#include "Application/Controller/CommandLineManager.h"

CommandLineManager::CommandLineManager(QObject* parent) : QObject(parent) {}

bool CommandLineManager::IsCIActive() const
{
    return m_ciActive;
}

void CommandLineManager::SetCIActive(bool active)
{
    m_ciActive = active;
}

bool CommandLineManager::GetTraceLoadLimits() const
{
    return m_traceLoadLimits;
}

void CommandLineManager::SetTraceLoadLimits(bool trace)
{
    m_traceLoadLimits = trace;
}

bool CommandLineManager::GetTrace3dWireframe() const
{
    return m_trace3dWireframe;
}

void CommandLineManager::SetTrace3dWireframe(bool trace)
{
    m_trace3dWireframe = trace;
}

bool CommandLineManager::GetTraceBeamcraft() const
{
    return m_traceBeamcraft;
}

void CommandLineManager::SetTraceBeamcraft(bool trace)
{
    // A plain bool without a lock, like the other three: set it before another thread may read it.
    m_traceBeamcraft = trace;
}
