#pragma once

#include <QStringList>
#include <QWidget>

class ApplicationExtended_Interface;
class QListWidget;

// The snapshots page: the stored states of the project's source groups
// that the remote control recalls. It builds its widgets when constructed.
class SnapshotView : public QWidget
{
    Q_OBJECT

public:
    SnapshotView(ApplicationExtended_Interface* application, QWidget* parent);

    // Each time the page becomes current: the list of snapshots anew.
    void Activate();

    QStringList GetSnapshotNames() const;

private:
    ApplicationExtended_Interface* m_application = nullptr;
    QListWidget* m_snapshots = nullptr;
};
