#pragma once

#include "Venue/UI/EditorCommand.h"

#include <QByteArray>
#include <QDomDocument>
#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <vector>

class QDomElement;
class VenueManager;

// Deletes an element, or a group with its members, and keeps an XML
// snapshot of it (element "root") taken when the command is built. Undo
// re-creates the element from the snapshot under its old name, so older
// commands find it again, and puts it (a group: it and its members) back at
// its former places in the element list.
//
// A deletion of thousands of elements keeps thousands of these: the
// snapshot is the element's text, written once, a few hundred bytes for a
// plane where a document of its own took kilobytes, and read back on undo
// as any document from outside is read. The undo of a step of many has
// their snapshots read ahead of it on the calculation pool (ReadAhead).
class ObjectDeleteCommand : public EditorCommand
{
public:
    // The name of the element the step deletes.
    QString GetDeletedName() const { return m_names.value(0); }
    ObjectDeleteCommand(const RoomObject& element, Home home);
    ~ObjectDeleteCommand() override;

    void undo() override;
    void redo() override;

    // Re-creates one element from its XML element, adds it to the venue and
    // announces its state; null when its kind cannot be made.
    static RoomObject* CreateRoomObjectFromElement(const QDomElement& element, VenueManager* venueManager);
    // Deletes an element; a group after its members (groups in it with
    // theirs). Each deletion takes the element out of the venue.
    static void DeleteRoomObject(RoomObject* element);
    // The places of the element and, for a group, of all its members in the
    // venue's complete element list, by place.
    static QMap<int, QString> GetListPlaces(const VenueManager& venue, const RoomObject& element);
    // Moves the named elements to their places, lowest place first, and
    // announces the new order when anything moved.
    static void RestoreListPlaces(VenueManager& venue, const QMap<int, QString>& places);

    // While it lives, the snapshots of the commands given, in the order
    // their undos will run, are read on the calculation pool a few runs
    // ahead of those undos, each task a copy of its run's text: the undo
    // of a step of thousands of deletions reads none of them itself, and
    // only the runs within reach take memory. The venue is not touched.
    // GUI thread only; a command undone out of that order, or one of a
    // run that did not read, reads its own.
    class ReadAhead
    {
    public:
        explicit ReadAhead(const QList<ObjectDeleteCommand*>& commands);
        ~ReadAhead();
        ReadAhead(const ReadAhead&) = delete;
        ReadAhead& operator=(const ReadAhead&) = delete;

    private:
        friend class ObjectDeleteCommand;
        struct Run;
        // The command's snapshot from its run, its run awaited; null when
        // the command is not the next one of the order.
        QDomElement Take(const ObjectDeleteCommand& command);
        void Start(int run);

        QList<ObjectDeleteCommand*> m_commands;
        std::vector<std::unique_ptr<Run>> m_runs;
        int m_next = 0;
    };

    // The snapshots an undo read itself, none read aside for it: counted for
    // the tests that hold a large undo to reading none within its change.
    // GUI thread only; the count only grows.
    static qint64 SnapshotsReadInUndo();
    // The snapshots written, one a command built (GUI thread only; the
    // count only grows).
    static qint64 SnapshotsWritten();

    // The bytes the snapshot takes.
    int SnapshotSize() const { return m_snapshot.size(); }

private:
    QByteArray m_snapshot;
    // What reads this command's snapshot ahead of its undo, or null.
    ReadAhead* m_readAhead = nullptr;
    // The names of the element and its members as SnapshotNames walks
    // them: the reading gives a character XML cannot carry back as U+FFFD,
    // and older commands find the elements by these names.
    QStringList m_names;
    QMap<int, QString> m_listPlaces;
};
