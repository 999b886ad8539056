#pragma once

#include "Common/Controller/ProjectServiceProvider_Interface.h"

#include <QObject>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class ProjectSettings;
class TableVersions;
class UniqueIdManager;

// Creates and owns the services of one project (unique ids, table
// versions, project settings). The three objects have no Qt parent and
// live as long as the last shared pointer to them; they are created once
// and never replaced, copying a provider copies their contents.
class ProjectServiceProvider : public QObject, public ProjectServiceProvider_Interface
{
    Q_OBJECT
    Q_INTERFACES(ProjectServiceProvider_Interface)

public:
    // application may be null; it is handed to the project settings.
    explicit ProjectServiceProvider(ApplicationExtended_Interface* application, QObject* parent = nullptr);
    ~ProjectServiceProvider() override;

    // Assigns the table versions, then the settings, then the unique ids;
    // emits nothing.
    ProjectServiceProvider& operator=(const ProjectServiceProvider& other);

    QSharedPointer<UniqueIdManager> GetUniqueIdManager() const override;
    QSharedPointer<TableVersions> GetTableVersions() const override;
    QSharedPointer<ProjectSettings> GetProjectSettings() const override;
    // Does nothing for the source of a whole copy under way (WholeCopy).
    void CopyFrom(const ProjectServiceProvider_Interface* other) override;

    // The copy of a whole project from another: the table versions and the
    // settings are copied once when it begins, and while it lasts the
    // copies of the project's parts, each of which copies the services of
    // the part it copies (CopyFrom), find them copied and leave them.
    // Without it each part's copy would take the registry whole again, work
    // that grows with parts x ids. The registry is not taken over: it holds
    // the other's ids while the copy lasts (UniqueIdManager::BeginCopyOf)
    // and, once it ends, the ids of this project's own objects alone, those
    // copied and those that outlived a clear.
    class WholeCopy
    {
    public:
        // Either may be null or of another class: then it copies as
        // CopyFrom does, and holds nothing.
        WholeCopy(ProjectServiceProvider_Interface* target, const ProjectServiceProvider_Interface* source);
        ~WholeCopy();
        WholeCopy(const WholeCopy&) = delete;
        WholeCopy& operator=(const WholeCopy&) = delete;

    private:
        ProjectServiceProvider* m_target = nullptr;
        const ProjectServiceProvider_Interface* m_previousSource = nullptr;
        bool m_idsHeld = false;
    };

private:
    // The table versions and the settings of operator=.
    void CopySettingsFrom(const ProjectServiceProvider& other);

    QSharedPointer<UniqueIdManager> m_uniqueIdManager;
    QSharedPointer<TableVersions> m_tableVersions;
    QSharedPointer<ProjectSettings> m_projectSettings;
    // The source of the whole copy under way, null when none.
    const ProjectServiceProvider_Interface* m_wholeCopySource = nullptr;
};
