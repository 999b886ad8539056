#pragma once

#include "Venue/UI/EditorCommand.h"

#include <QDomDocument>
#include <QList>
#include <QMap>
#include <QStringList>

class VenueManager;

// The commands that make and dissolve groups. Join and split keep an XML
// snapshot (document "dummydoc") of the elements they change, taken as
// their first redo begins (a join within a step that dissolves the
// multiselection first takes its elements as the venue's own); their undo
// reads it back into the venue, puts every restored element at its former
// place in the element list and selects what it restored.
class GroupSnapshotCommand : public EditorCommand
{
public:
    ~GroupSnapshotCommand() override;

protected:
    GroupSnapshotCommand(const QList<RoomObject*>& elements, Home home);

    // The snapshot of the elements as they are now, once.
    void TakeSnapshotOnce();

    QStringList GetElementNames() const;
    // The names of the direct members of the snapshot's groups.
    QStringList GetMemberNames() const;
    // Reads the snapshot back, puts the elements at their former places
    // and selects those of the given names; false when there is nothing to
    // read.
    bool RestoreSnapshot(const QStringList& selectedNames);

private:
    QDomDocument m_snapshot;
    QStringList m_elementNames;
    QMap<int, QString> m_listPlaces;
    bool m_snapshotTaken = false;
};

// Joins elements into one new group. A group among them gives its members
// and is dissolved. The first redo records the name the venue gave the new
// group; every later redo gives the new group that name again.
class ObjectJoinGroupCommand : public GroupSnapshotCommand
{
public:
    ObjectJoinGroupCommand(const QList<RoomObject*>& elements, Home home);
    ~ObjectJoinGroupCommand() override;

    void undo() override;
    void redo() override;

private:
    QString m_groupName;
};

// Dissolves groups into their members, which keep their places in the
// venue.
class ObjectSplitGroupCommand : public GroupSnapshotCommand
{
public:
    ObjectSplitGroupCommand(const QList<RoomObject*>& groups, Home home);
    ~ObjectSplitGroupCommand() override;

    void undo() override;
    void redo() override;
};

// Deletes one member of a group and makes a group of the members that
// remain, under the group's name; within the multiselection it re-forms the
// multiselection too. Undo brings the group back as it was.
class ObjectRemoveObjectFromGroupCommand : public EditorCommand
{
public:
    ObjectRemoveObjectFromGroupCommand(const RoomObject& member, Home home);
    ~ObjectRemoveObjectFromGroupCommand() override;

    void undo() override;
    void redo() override;

private:
    QDomDocument m_snapshot;
    QString m_groupName;
    bool m_inMultiselection = false;
    QMap<int, QString> m_listPlaces;
};
