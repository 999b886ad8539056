#pragma once

#include "Devices/Data/RemoteAddress.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

#include <QMultiMap>

class Amplifier;

// The one group that holds the amplifier output channels no cabinet uses.
class UnusedChannelsGroup : public SourceGroup_Abstract
{
    Q_OBJECT

public:
    UnusedChannelsGroup(ApplicationExtended_Interface* application,
                        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                        QObject* parent = nullptr);

    Trevalo::SourceGroupType GetType() const override;
    QMultiMap<RemoteAddress, Amplifier*> GetUnusedChannels() const;
    void SetUnusedChannels(QMultiMap<RemoteAddress, Amplifier*> channels);

private:
    QMultiMap<RemoteAddress, Amplifier*> m_unusedChannels;
};
