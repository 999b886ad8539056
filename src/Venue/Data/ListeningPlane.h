#pragma once

#include <QObject>

// One plane of a venue element on which listeners are placed or sound is
// blocked.
class ListeningPlane : public QObject
{
    Q_OBJECT

public:
    explicit ListeningPlane(QObject* parent = nullptr);
};
