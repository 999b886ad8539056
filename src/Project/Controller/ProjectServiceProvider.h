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
    void CopyFrom(const ProjectServiceProvider_Interface* other) override;

private:
    QSharedPointer<UniqueIdManager> m_uniqueIdManager;
    QSharedPointer<TableVersions> m_tableVersions;
    QSharedPointer<ProjectSettings> m_projectSettings;
};
