#pragma once

#include "Common/Controller/Common.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>

class ApplicationExtended_Interface;
class ProjectServiceProvider_Interface;

// The tables of the remote-control program that a project file shares with
// this program and that no manager holds in memory.
class ExternalDataManager : public QObject
{
    Q_OBJECT

public:
    ExternalDataManager(ApplicationExtended_Interface* application,
                        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                        QObject* parent = nullptr);

    ExternalDataManager& operator=(const ExternalDataManager& other);

    void Clear();
    void SetAdditionalDataDbConnectionName(const QString& name);
    QString GetAdditionalDataDbConnectionName() const;
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);
    Trevalo::ReturnData Read(const QString& connectionName);
    Trevalo::ReturnData Write(const QString& connectionName);

private:
    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    QString m_additionalDataDbConnectionName;
};
