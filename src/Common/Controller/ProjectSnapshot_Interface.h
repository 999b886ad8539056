#pragma once

#include <QtGlobal>

class Snapshot;

// A project's automatic project snapshot as the layers below the snapshots
// reach it: its unique id, which the project settings store with the other
// settings, and which snapshot it is. The project root provides it beside
// Project_Interface; callers cross-cast the project they know
// (dynamic_cast), and find none for a project without snapshots.
class ProjectSnapshot_Interface
{
public:
    // True when snapshot is the project snapshot (false for null).
    virtual bool IsProjectSnapshot(const Snapshot* snapshot) const = 0;
    // 0 without a project snapshot.
    virtual quint64 GetProjectSnapshotId() const = 0;
    // Changes nothing without a project snapshot.
    virtual void SetProjectSnapshotId(quint64 id) = 0;

protected:
    // The project is destroyed as itself, never through this interface.
    ~ProjectSnapshot_Interface() = default;
};
