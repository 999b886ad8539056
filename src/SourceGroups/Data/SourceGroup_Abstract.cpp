#include "SourceGroups/Data/SourceGroup_Abstract.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Data/FunctionGroup.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/UniqueIdRegistration.h"

SourceGroup_Abstract::SourceGroup_Abstract(ApplicationExtended_Interface* application,
                                           const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                                           QObject* parent)
    : QObject(parent)
    , m_application(application)
    , m_projectServiceProvider(projectServiceProvider)
{
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeSourceGroup);
}

SourceGroup_Abstract::~SourceGroup_Abstract() = default;

quint64 SourceGroup_Abstract::GetUniqueId() const
{
    return m_uniqueId;
}

void SourceGroup_Abstract::SetUniqueId(quint64 id)
{
    UniqueIdRegistration::Replace(m_projectServiceProvider, Trevalo::DataTypeSourceGroup, m_uniqueId, id);
}

void SourceGroup_Abstract::ClearUniqueIds()
{
    UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeSourceGroup, m_uniqueId);
}

QString SourceGroup_Abstract::GetName() const
{
    return m_name;
}

void SourceGroup_Abstract::SetName(const QString& name)
{
    m_name = name;
}

Point SourceGroup_Abstract::GetOrigin() const
{
    return m_origin;
}

void SourceGroup_Abstract::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
        cabinet->SetProjectServiceProvider(provider);
}

QList<QSharedPointer<Loudspeaker>> SourceGroup_Abstract::GetAllLoudspeakers(bool includeLinked,
                                                                            bool includeChildren) const
{
    Q_UNUSED(includeChildren)
    QList<QSharedPointer<Loudspeaker>> cabinets;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers) {
        if (includeLinked || !cabinet->IsLinked())
            cabinets.append(cabinet);
    }
    return cabinets;
}

QSharedPointer<Loudspeaker> SourceGroup_Abstract::GetLoudspeaker(quint64 uniqueId) const
{
    for (const QSharedPointer<Loudspeaker>& cabinet : GetAllLoudspeakers(true, false)) {
        if (cabinet->GetUniqueId() == uniqueId)
            return cabinet;
    }
    return {};
}

void SourceGroup_Abstract::AddLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet)
{
    if (cabinet && !m_loudspeakers.contains(cabinet))
        m_loudspeakers.append(cabinet);
}

bool SourceGroup_Abstract::RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet)
{
    return m_loudspeakers.removeOne(cabinet);
}

void SourceGroup_Abstract::FillSnapshot(Snapshot* snapshot) const
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
        cabinet->FillSnapshot(snapshot, false, -1);
}

bool SourceGroup_Abstract::Write(const QString& connectionName, bool exportMode)
{
    Q_UNUSED(exportMode)
    QSqlDatabase database;
    return !ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsError();
}

FunctionGroup* SourceGroup_Abstract::GetFunctionGroup() const
{
    return m_functionGroup;
}

void SourceGroup_Abstract::SetFunctionGroup(FunctionGroup* functionGroup)
{
    m_functionGroup = functionGroup;
}
