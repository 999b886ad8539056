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
