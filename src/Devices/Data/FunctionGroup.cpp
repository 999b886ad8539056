#include "Devices/Data/FunctionGroup.h"

FunctionGroup::FunctionGroup(const QString& name, QObject* parent)
    : QObject(parent)
    , m_name(name)
{
}

QString FunctionGroup::GetName() const
{
    return m_name;
}
