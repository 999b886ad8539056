#pragma once

#include <QObject>
#include <QString>

// A named group of cabinets that the remote-control program switches
// together.
class FunctionGroup : public QObject
{
    Q_OBJECT

public:
    explicit FunctionGroup(const QString& name = QString(), QObject* parent = nullptr);

    QString GetName() const;

private:
    QString m_name;
};
