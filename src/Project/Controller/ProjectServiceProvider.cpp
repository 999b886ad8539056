/*
 * Builds the three services of a project and copies their contents from one project to another.
 * The settings work on the same TableVersions object that the provider hands out. Copies write
 * into the existing objects, so pointers given out earlier stay valid. WholeCopy copies up front
 * and records its source in the target; CopyFrom then skips that source until the scope ends.
 */
#include "Project/Controller/ProjectServiceProvider.h"

#include "Project/Controller/TableVersions.h"
#include "Project/Controller/UniqueIdManager.h"
#include "Project/Data/ProjectSettings.h"

ProjectServiceProvider::ProjectServiceProvider(ApplicationExtended_Interface* application, QObject* parent)
    : QObject(parent)
{
    // Has to exist before the settings, whose constructor takes it.
    m_tableVersions = QSharedPointer<TableVersions>(new TableVersions());
    m_uniqueIdManager = QSharedPointer<UniqueIdManager>(new UniqueIdManager());
    m_projectSettings = QSharedPointer<ProjectSettings>(new ProjectSettings(application, m_tableVersions));
}

ProjectServiceProvider::~ProjectServiceProvider()
{
    m_projectSettings.reset();
    m_tableVersions.reset();
    m_uniqueIdManager.reset();
}

// Assigns the services' contents alone: the QObject base cannot be copied, and m_wholeCopySource
// stays as it is.
ProjectServiceProvider& ProjectServiceProvider::operator=(const ProjectServiceProvider& other)
{
    if (this != &other)
    {
        CopySettingsFrom(other);
        *m_uniqueIdManager = *other.m_uniqueIdManager;
    }
    return *this;
}

void ProjectServiceProvider::CopySettingsFrom(const ProjectServiceProvider& other)
{
    *m_tableVersions = *other.m_tableVersions;
    *m_projectSettings = *other.m_projectSettings;
    // The settings' assignment takes over the other project's table
    // versions; they must keep reading this project's own.
    m_projectSettings->SetTableVersions(m_tableVersions);
}

QSharedPointer<UniqueIdManager> ProjectServiceProvider::GetUniqueIdManager() const
{
    return m_uniqueIdManager;
}

QSharedPointer<TableVersions> ProjectServiceProvider::GetTableVersions() const
{
    return m_tableVersions;
}

QSharedPointer<ProjectSettings> ProjectServiceProvider::GetProjectSettings() const
{
    return m_projectSettings;
}

void ProjectServiceProvider::CopyFrom(const ProjectServiceProvider_Interface* other)
{
    if (!other || other == m_wholeCopySource)
        return;
    // A provider of another class gives null here and nothing is copied.
    const auto* provider = dynamic_cast<const ProjectServiceProvider*>(other);
    if (provider)
    {
        *this = *provider;
    }
}

ProjectServiceProvider::WholeCopy::WholeCopy(
    ProjectServiceProvider_Interface* target, const ProjectServiceProvider_Interface* source)
{
    if (!target)
        return;
    m_target = dynamic_cast<ProjectServiceProvider*>(target);
    const auto* provider = dynamic_cast<const ProjectServiceProvider*>(source);
    if (!m_target || !provider || source == target)
    {
        // A null m_target tells the destructor that there is nothing to undo.
        m_target = nullptr;
        target->CopyFrom(source);
        return;
    }
    // A scope nested in another for the same source finds the services copied already. Its
    // m_idsHeld stays false, so only the outer scope ends the hold on the ids.
    if (source != m_target->m_wholeCopySource)
    {
        m_target->CopySettingsFrom(*provider);
        // The objects copied register their ids themselves; the registry
        // holds the other project's meanwhile, so that none is made twice.
        m_target->m_uniqueIdManager->BeginCopyOf(*provider->m_uniqueIdManager);
        m_idsHeld = true;
    }
    // Scopes on one target must end in reverse order: with A under way, a scope for B saves A here
    // and puts it back when it ends.
    m_previousSource = m_target->m_wholeCopySource;
    m_target->m_wholeCopySource = source;
}

ProjectServiceProvider::WholeCopy::~WholeCopy()
{
    if (!m_target)
        return;
    m_target->m_wholeCopySource = m_previousSource;
    if (m_idsHeld)
        m_target->m_uniqueIdManager->EndCopy();
}
