#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Data/Point.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

class ApplicationExtended_Interface;
class FunctionGroup;
class Loudspeaker;
class ProjectServiceProvider_Interface;
class Snapshot;

// The common base of every source group: a named group of cabinets with a
// unique id of the source-group type. GUI thread only.
class SourceGroup_Abstract : public QObject
{
    Q_OBJECT

public:
    // Registers a new unique id of the source-group type.
    SourceGroup_Abstract(ApplicationExtended_Interface* application,
                         const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                         QObject* parent = nullptr);
    ~SourceGroup_Abstract() override;

    virtual Trevalo::SourceGroupType GetType() const = 0;

    quint64 GetUniqueId() const;
    void SetUniqueId(quint64 id);
    void ClearUniqueIds();
    QString GetName() const;
    void SetName(const QString& name);
    // Metres.
    Point GetOrigin() const;
    virtual void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);

    // The group's cabinets; a main array includes its partner's.
    virtual QList<QSharedPointer<Loudspeaker>> GetAllLoudspeakers(bool includeLinked, bool includeChildren) const;
    QSharedPointer<Loudspeaker> GetLoudspeaker(quint64 uniqueId) const;
    // Appends a cabinet of this group.
    void AddLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet);
    // Takes the cabinet out of the group; false when it is not there.
    bool RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet);

    // Every cabinet adds its entries and those of its amplifier channel.
    virtual void FillSnapshot(Snapshot* snapshot) const;
    // Writes the group's rows; false when writing failed.
    virtual bool Write(const QString& connectionName, bool exportMode);

    FunctionGroup* GetFunctionGroup() const;
    virtual void SetFunctionGroup(FunctionGroup* functionGroup);

signals:
    void Modified();

protected:
    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    QList<QSharedPointer<Loudspeaker>> m_loudspeakers;

private:
    quint64 m_uniqueId = 0;
    QString m_name;
    Point m_origin;
    QPointer<FunctionGroup> m_functionGroup;
};
