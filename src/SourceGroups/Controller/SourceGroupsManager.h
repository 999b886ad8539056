#pragma once

#include "Common/Controller/Common.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class Loudspeaker;
class QDomElement;
class MainArrayController;
class PointSourceGroup;
class ProjectServiceProvider_Interface;
class SourceGroup_Abstract;
class SubArray;
class UnusedChannelsGroup;

// Owns every source group of a project, in the order the user sees them;
// the one unused-channels group comes last. GUI thread only.
class SourceGroupsManager : public QObject
{
    Q_OBJECT

public:
    SourceGroupsManager(ApplicationExtended_Interface* application,
                        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                        QObject* parent = nullptr);

    SourceGroupsManager& operator=(const SourceGroupsManager& other);

    // Creates the single unused-channels group.
    void Initialize();
    void ConnectSignals();
    // Removes every source group except the unused-channels group.
    void Clear();
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);

    // Appends a group before the unused-channels group.
    void AddSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group);
    // Announces the group's cabinets and the group, then drops it.
    void RemoveSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group);
    // Announces the cabinet, then takes it out of its group.
    void RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet);

    QSharedPointer<SourceGroup_Abstract> GetSourceGroup(quint64 uniqueId) const;
    QSharedPointer<Loudspeaker> GetLoudspeaker(quint64 uniqueId) const;
    // The cabinets fed by that amplifier (0: any) and output channel (0 or
    // less: any). A cabinet without a channel is not excluded by either
    // test.
    QList<QSharedPointer<Loudspeaker>> GetLoudspeakers(quint64 amplifierId, int channelId,
                                                       bool withUnusedChannelsGroup, bool withLinked) const;
    // Null for a null cabinet or a source-group id of 0.
    QSharedPointer<SourceGroup_Abstract> GetParentSourceGroup(const QSharedPointer<Loudspeaker>& cabinet) const;
    QSharedPointer<SourceGroup_Abstract> GetParentSourceGroup(const Loudspeaker* cabinet) const;

    QList<QSharedPointer<MainArrayController>> GetMainArrays(bool all) const;
    QList<QSharedPointer<PointSourceGroup>> GetPointSourceGroups(bool all) const;
    QList<QSharedPointer<SubArray>> GetSubArrays(bool all) const;
    QList<QSharedPointer<SourceGroup_Abstract>> GetSourceGroups(bool withAdditionalAmplifierGroups, bool withSubArrays,
                                                                bool withUnusedChannelsGroup,
                                                                bool withGroupsWithoutBalloonData) const;

    // Null when nothing is selected.
    QSharedPointer<SourceGroup_Abstract> GetSelectedSource() const;
    QList<QSharedPointer<SourceGroup_Abstract>> GetSelectedSources() const;
    void SetSelectedSources(const QList<QSharedPointer<SourceGroup_Abstract>>& groups);
    QSharedPointer<SourceGroup_Abstract> GetSelectedSourceForAlignment() const;
    QSharedPointer<SourceGroup_Abstract> GetSelectedSubArrayForAlignment() const;
    QSharedPointer<UnusedChannelsGroup> GetUnusedChannelsGroup() const;

    Trevalo::ReturnData ReadSourceGroups(const QString& connectionName);
    // Creates and reads every source group of an older XML project from its
    // root element; convertedData is true for files older than 6.7.7.
    bool ReadSourceGroups(const QDomElement& root, bool convertedData);
    // Every group's Write in list order; stops at the first that fails.
    Trevalo::ReturnData WriteSourceGroups(const QString& connectionName, bool exportMode);
    Trevalo::ReturnData ValidateSourceGroups();
    void CalculateSourceGroups();
    // The alignment time offset of the alignment source and SUB array.
    void CalculateAlignment();
    bool IsAnyBeamcraftEnabled() const;
    void RenameAmplifiersOfAllSourceGroups();

signals:
    void LoudspeakerAboutToBeRemoved(const QSharedPointer<Loudspeaker>& cabinet);
    void SourceGroupAboutToBeRemoved(const QSharedPointer<SourceGroup_Abstract>& group);

private:
    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    QList<QSharedPointer<SourceGroup_Abstract>> m_sourceGroups;
    QSharedPointer<UnusedChannelsGroup> m_unusedChannelsGroup;
    QList<QSharedPointer<SourceGroup_Abstract>> m_selectedSources;
};
