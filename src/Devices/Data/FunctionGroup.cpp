#include "Devices/Data/FunctionGroup.h"

FunctionGroup::FunctionGroup(const QString& name, QObject* parent) : QObject(parent), m_name(name) {}

QString FunctionGroup::GetName() const
{
    return m_name;
}

FunctionGroup::FunctionGroupMode FunctionGroup::GetMode() const
{
    return m_mode;
}

void FunctionGroup::SetMode(FunctionGroupMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit ModeChanged(this);
}
