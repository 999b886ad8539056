#pragma once

#include "Venue/Data/RoomObject.h"

#include <QDomElement>
#include <QList>

#include <functional>
#include <memory>

// Venue elements joined so that they move, rotate and mirror as one. The
// members stay owned by the venue; their origins are expressed in the
// group's frame. The venue manager's multiselection object is a group too.
class RoomObjectGroup : public RoomObject
{
    Q_OBJECT

public:
    // Groups of a venue file nested deeper are refused: reading them
    // recurses once per level.
    static constexpr int MaximumNestingDepth = 64;

    RoomObjectGroup(ApplicationExtended_Interface* application, const QList<RoomObject*>& roomObjects,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    // Releases the members: none keeps pointing at the deleted group.
    ~RoomObjectGroup() override;

    bool IsMultiselection() const;
    void UpdateColor(bool dayMode);
    // Replaces the members, placing them relative to the group (re-centred
    // on them when recenter).
    void UpdateRoomObjects(const QList<RoomObject*>& roomObjects, bool recenter);
    // Releases the members into the group's parent frame.
    void SplitGroup();
    // Membership is by name.
    bool Contains(const RoomObject* roomObject) const;
    bool ObjectNamesEqual(const QList<RoomObject*>& roomObjects) const;

    bool Read(const QDomElement& element, int version) override;
    bool Read(const QString& connectionName, SharedSelects& selects) override;
    // The read of the multiselection's scratch copy (what Read does for
    // it) in parts: its own frame first, without members; then the members
    // from the member element from on, count of them (all for -1), giving
    // the member element after the last read (read false where one could
    // not be read); then, once they are all read, the end, which tells the
    // selection formed.
    bool ReadSelectionFrame(const QDomElement& element, int version);
    QDomElement ReadSelectedMembers(QDomElement from, int count, int version, bool& read);
    void EndSelectionRead();
    bool Write(QDomElement& element) const override;
    // The same, but the members for which byName holds written by their
    // names alone: in the scratch copy of the multiselection, such a member
    // is taken back as it stands when the copy is read (its own state comes
    // back another way, a deletion's snapshot of it).
    bool Write(QDomElement& element, const std::function<bool(const RoomObject&)>& byName) const;
    // The same write in parts: the members from first to before end (those
    // for which byName holds by their names alone), then, once they are
    // all written, the group's own state. False where one could not be
    // written.
    bool WriteMembers(
        QDomElement& element, int first, int end, const std::function<bool(const RoomObject&)>& byName) const;
    bool WriteFrame(QDomElement& element) const;
    unsigned long long Write(const QString& connectionName) override;
    void Calculate() override;
    QRectF GetBoundingRectZ() const override;
    QRectF GetBoundingRectY() const override;
    void MirrorAtXZPlane() override;
    void MirrorAtYZPlane() override;

    bool PrepareDbSelectQuery(QSqlQuery& query, unsigned long long id) const;

    // A group of the same name, look, frame, order index and id, without
    // members, that no venue lists and that registers no id: a write's
    // stand-in for the group in another frame.
    std::unique_ptr<RoomObjectGroup> UnlistedCopy() const;

    // The members whose states a read of the multiselection's scratch copy
    // took from it, counted for the tests that hold an undo to the work it
    // needs. GUI thread only; the count only grows.
    static qint64 SelectedMembersRead();
    // The members the writes of groups wrote, by their state or their name,
    // counted alike. GUI thread only; the count only grows.
    static qint64 MembersWritten();

signals:
    void RoomObjectsSet(QList<RoomObject*> roomObjects);

public slots:
    void OnDayModeChanged(bool dayMode);

private:
    void Adopt(RoomObject* member);
    // A member element read in normal mode: always a new element, named
    // uniquely when the venue already holds its name.
    bool ReadNewMember(const QDomElement& child, int version);
    bool ReadSelectedMember(const QDomElement& child, int version);
    // Takes the listed element of that id as a member of the project
    // file's group, where a member may be.
    void AddReadMember(unsigned long long id);
    // Whether roomObject is this group or one that holds it.
    bool IsWithin(const RoomObject* roomObject) const;
    // name made unique in the venue, with a warning in the log.
    QString UniqueNameFor(const QString& name) const;
};
