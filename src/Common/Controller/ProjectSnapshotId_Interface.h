#pragma once

#include <QtGlobal>

// The unique id of a project's automatic project snapshot, which the project
// settings store with the other settings. The project root provides it; the
// settings reach it through the project without knowing the snapshots.
class ProjectSnapshotId_Interface
{
public:
    // 0 without a project snapshot.
    virtual quint64 GetProjectSnapshotId() const = 0;
    // Changes nothing without a project snapshot.
    virtual void SetProjectSnapshotId(quint64 id) = 0;

protected:
    // The project is destroyed as itself, never through this interface.
    ~ProjectSnapshotId_Interface() = default;
};
