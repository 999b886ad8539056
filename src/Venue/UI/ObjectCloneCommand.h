#pragma once

#include "Venue/UI/EditorCommand.h"

// Copies an element, or a group with its members, and moves the copy aside
// by (10, -10, 0) m or mirrors it at the xz or the yz plane. The first redo
// records the copy's name; later redos give the copy that name again, so
// later commands find it. Undo deletes the copy.
class ObjectCloneCommand : public EditorCommand
{
public:
    enum CloneMirrorOption
    {
        CloneOption = 0,
        MirrorAtXZPlaneOption = 1,
        MirrorAtYZPlaneOption = 2
    };

    // position: the place in the element list of each new element when 1 or
    // more; -1 leaves it where the venue adds it.
    ObjectCloneCommand(const RoomObject& source, CloneMirrorOption option, int position, Home home);
    ~ObjectCloneCommand() override;

    void undo() override;
    void redo() override;

    // Applies the option to a fresh copy.
    virtual void CloneOrMirror(RoomObject* copy);

    QString GetCopyName() const;

private:
    void SettleName(RoomObject& copy);

    QString m_copyName;
    CloneMirrorOption m_option;
    int m_position;
};
