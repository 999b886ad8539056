#pragma once

#include <QObject>

// One acoustic source of a placed cabinet.
class SourcePoint : public QObject
{
    Q_OBJECT

public:
    explicit SourcePoint(QObject* parent = nullptr);
};
