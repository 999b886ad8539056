#pragma once

#include <QList>
#include <QObject>
#include <QString>

// One channel of a device, numbered from 1 within its device.
class IoChannelConnector;

class IoChannel : public QObject
{
    Q_OBJECT

public:
    explicit IoChannel(const QString& name = QString(), QObject* parent = nullptr);

    uint GetChannelId() const;
    virtual void SetChannelId(uint channelId);
    QString GetChannelName() const;
    // The channel's patch connectors; withInternal false leaves out those
    // inside its own device.
    QList<IoChannelConnector*> GetConnectors(bool withInternal) const;
    void SetChannelName(const QString& name);
    // True when a connector of the channel leads outside its own device.
    bool IsPatched() const;

private:
    uint m_channelId = 0;
    QString m_channelName;
};
