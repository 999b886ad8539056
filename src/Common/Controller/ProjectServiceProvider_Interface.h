#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QtPlugin>

class UniqueIdManager;
class TableVersions;
class ProjectSettings;

// The per-project services every manager and data object of one project
// shares: its unique ids, the table versions of its project file and its
// settings. Objects moved into another project are handed that project's
// provider, so they register ids and read settings there.
class ProjectServiceProvider_Interface
{
public:
    virtual QSharedPointer<UniqueIdManager> GetUniqueIdManager() const = 0;
    virtual QSharedPointer<TableVersions> GetTableVersions() const = 0;
    virtual QSharedPointer<ProjectSettings> GetProjectSettings() const = 0;
    // Copies the contents of other's services into this provider's own
    // objects (which keep their identity); a null provider or one of
    // another class changes nothing.
    virtual void CopyFrom(const ProjectServiceProvider_Interface* other) = 0;

protected:
    // Holders keep the provider through a shared pointer made from the
    // concrete class; deleting through the interface is not allowed.
    ~ProjectServiceProvider_Interface() = default;
};

#define ProjectServiceProvider_Interface_iid "com.kelvon.Trevalo.ProjectServiceProvider_Interface/1.0"
Q_DECLARE_INTERFACE(ProjectServiceProvider_Interface, ProjectServiceProvider_Interface_iid)
