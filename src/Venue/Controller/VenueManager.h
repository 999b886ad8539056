#pragma once

#include "Common/Controller/Common.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class ListeningPlane;
class ProjectServiceProvider_Interface;

// Owns the venue of one project: its room objects in venue order.
class VenueManager : public QObject
{
    Q_OBJECT

public:
    VenueManager(ApplicationExtended_Interface* application,
                 const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                 QObject* parent = nullptr);

    VenueManager& operator=(const VenueManager& other);

    void Clear();
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);
    Trevalo::ReturnData Read(const QString& connectionName);
    Trevalo::ReturnData Write(const QString& connectionName);

    QList<QSharedPointer<ListeningPlane>> GetPositioningAreaPlanes() const;
    QList<QSharedPointer<ListeningPlane>> GetEarlyReflectionsAreaPlanes() const;

private:
    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
};
