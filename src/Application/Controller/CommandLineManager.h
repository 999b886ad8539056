#pragma once

#include <QObject>

// The parsed command line of the process. Only the switch of the
// non-interactive (batch) mode is held so far: while it is on, nothing may
// wait for a user, so no box or dialog is shown.
class CommandLineManager : public QObject
{
    Q_OBJECT

public:
    explicit CommandLineManager(QObject* parent = nullptr);

    bool IsCIActive() const;
    void SetCIActive(bool active);

private:
    bool m_ciActive = false;
};
