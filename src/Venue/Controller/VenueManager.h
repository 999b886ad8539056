#pragma once

#include "Common/Controller/Common.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/VenueElementRegistry.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class ApplicationExtended_Interface;
class CircularPlane;
class Cuboid;
class EllipsoidalPlane;
class ProjectServiceProvider_Interface;
class QDomDocument;
class QDomElement;
class RoomObject;
class RoomObjectGroup;
class TrapezoidalPlane;
class TriangularPlane;
class ViewManager;

// Owns the venue of one project: every element in venue order (group
// members beside their groups), the multiselection object at position 0,
// the cache of opaque planes, and both stored forms. Every change of the
// venue is bracketed by RoomSettingsAboutToBeChanged and
// RoomSettingsChanged. GUI thread only; render threads work on the
// listening planes they took, never on the list.
class HiddenPathIndex;

class VenueManager : public QObject, public VenueElementRegistry
{
    Q_OBJECT

public:
    // While a file is read, or a step finds many elements by their names
    // or ids (a selection of thousands): the names and ids of the listed
    // elements are indexed, so that each element a file brings finds its
    // name free or taken, and each element looked for is found, without a
    // search through the venue; the opaque planes are looked for once at
    // the end rather than whenever an element read changes. Scopes nest;
    // the outermost one does both. An element renamed with its signals
    // blocked meanwhile is not found under its new name.
    class ReadScope
    {
    public:
        explicit ReadScope(VenueManager& venue);
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

    private:
        VenueManager& m_venue;
        bool m_indexes = false;
    };

    // A step over many elements (a delete of thousands, its undo, a paste,
    // a group): what the venue tells after each element changed, came or
    // went (RoomSettingsChanged, RoomObjectCountChanged,
    // RoomObjectOrderChanged) it tells once, at the end of the outermost
    // scope, and only what happened; RoomSettingsAboutToBeChanged once,
    // before the first change. The order indexes and the opaque planes are
    // worked out once at the end, and the names and ids are indexed
    // meanwhile (a ReadScope). ChangesStarted and ChangesFinished bracket
    // the scope for the views that gather what they hear in between: one
    // by one, each element's signal had the element table rebuilt, which
    // made a delete of k of n elements take k times n. Scopes nest; a null
    // venue makes none.
    class ChangeScope
    {
    public:
        // A step that only changes the selection (the multiselection formed
        // or dissolved) tells RoomSettingsChanged only where a plane
        // changed after all, as the planes are before and after it: the
        // arrays' aiming and the maps follow that signal.
        enum Tells
        {
            WhatChanged,
            WhenPlanesChanged
        };
        explicit ChangeScope(VenueManager* venue, Tells tells = WhatChanged);
        ~ChangeScope();
        ChangeScope(const ChangeScope&) = delete;
        ChangeScope& operator=(const ChangeScope&) = delete;

    private:
        VenueManager* m_venue;
        std::unique_ptr<ReadScope> m_lookups;
        bool m_watchesPlanes = false;
        QVector<double> m_planesBefore;
    };

    // A step over many elements done in parts, the event loop let run
    // between them (its progress window answering): each part is a
    // ChangeScope of its own, at whose end the views are in step with the
    // venue and no element is half changed. What the venue's other
    // listeners follow (RoomSettingsChanged, RoomObjectCountChanged, and
    // RoomSettingsAboutToBeChanged before the first part) is told once, at
    // the end of the last part; PartsStarted and PartsFinished bracket the
    // step, so that the views paint once it is whole. Steps in parts do not
    // nest; a null venue makes none.
    class StepInParts
    {
    public:
        explicit StepInParts(VenueManager* venue);
        ~StepInParts();
        StepInParts(const StepInParts&) = delete;
        StepInParts& operator=(const StepInParts&) = delete;

        // The part that begins next is the last: what the parts before it
        // held back is told at its end.
        void LastPart();

    private:
        // Lets go of the index of names and ids the parts shared.
        void EndIndexes();
        // Guarded: the event loop runs between the parts.
        QPointer<VenueManager> m_venue;
        bool m_last = false;
        bool m_indexes = false;
    };

    VenueManager(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~VenueManager() override;

    // Copies the venue of other, its multiple selection included (as
    // top-level elements in venue coordinates); emits nothing.
    VenueManager& operator=(const VenueManager& other);

    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);

    void AddRoomObject(RoomObject* roomObject) override;
    RoomObject* CreateRoomObject(kelvon::Venue::RoomObjectType type);
    // A listed copy of source, moved to index when that is 1 or more.
    RoomObject* CreateRoomObject(const RoomObject* source, int index);
    TrapezoidalPlane* CreateTrapezoidalPlane(const TrapezoidalPlane* source);
    TriangularPlane* CreateTriangularPlane(const TriangularPlane* source);
    CircularPlane* CreateCircularPlane(const CircularPlane* source);
    EllipsoidalPlane* CreateEllipsoidalPlane(const EllipsoidalPlane* source);
    Cuboid* CreateCuboid(const Cuboid* source);
    // A copy of a group with copies of its members; an empty, unlisted
    // group without source.
    RoomObjectGroup* CreateRoomObjectGroup(const RoomObjectGroup* source);
    RoomObject* CreateRoomObjectForRead(kelvon::Venue::RoomObjectType type) override;

    QString CreatePlaneName() const;
    QString CreateCuboidName() const;
    // name followed by a blank and the first number from 1 on that gives a
    // free name.
    QString CreateUniqueNameForDuplicateRoomObjects(const QString& name) const;
    // name itself when free, else named as a copy of it.
    QString CreateUniqueName(const QString& name) const override;
    RoomObject* FindRoomObjectByName(const QString& name) const override;

    QList<RoomObject*> GetRoomObjects(bool withGroups, bool withMultiselection) const;
    QList<RoomObject*> GetRoomObjects(kelvon::Venue::RoomObjectType type) const;
    RoomObject* GetRoomObject(unsigned long long uniqueId) const override;
    unsigned long long GetRoomObjectId(const QString& name) const;
    int GetRoomObjectCount(bool withMultiselection) const;
    QList<Cuboid*> GetCuboids() const;

    void MoveRoomObjectIndex(int from, int to, bool recalculate, bool notify);
    // The order index of each element from that position on is its
    // position.
    void RecalculateRoomObjectsOrder(int from = 0);
    void SaveRoomObjectsOrder(int orderIndex, const QString& name) override;
    void UpdateRoomObjectsOrderAfterImport();
    // Exchanges the elements of the two managers (each keeps its own
    // multiselection object); a venue read into a separate manager
    // replaces the current one only once it was read completely.
    void SwapRoomObjects(VenueManager& other);
    // Takes the elements read into other in place of its own, which go
    // with other: the views let go of the old elements together first
    // (RoomObjectsAboutToBeCleared), not each as its element is deleted,
    // which made a replacement take time quadratic in the venue's size.
    // Announces nothing else; the caller resets the views.
    void ReplaceRoomObjects(VenueManager& other);

    // The elements leave at once; they are deleted in a later turn.
    void Clear();

    // Within a ChangeScope.
    bool IsChanging() const;
    // Within a step in parts, before its last part: a part's end is not
    // the step's (the last element of a part is not shown alone).
    bool IsBetweenParts() const;
    // Within a step in parts: work that a part left for a part of its own
    // (a view's taking in of a multiselection of thousands), so that the
    // part and the views that follow it do not share one turn. The step
    // runs each held work after the part that left it, a change of its
    // own, in the order left (RunHeldPart); one not run by then runs as
    // the step's last part begins or it ends. Outside a step in parts the
    // work runs at once. Not at all if context is deleted first.
    void RunInPartOfItsOwn(QObject* context, std::function<void()> work);
    // Runs the first held work whose context lives, in a change of its
    // own; false when none was held.
    bool RunHeldPart();
    // At a ChangesFinished: whether the change that ends moved an element
    // it did not list itself (a reorder), so that a view that takes in
    // only the elements that came and went must take the whole list. The
    // elements it listed stand at their places, which their order indexes
    // give.
    bool ChangeMovedElements() const;
    ApplicationExtended_Interface* GetApplication() const { return m_application; }
    // What a step tells of the venue's change, the element order's and the
    // settings' (a multiselection formed again): now, or at the end of the
    // scope it runs in.
    void TellOrderChanged();
    void TellSettingsAboutToBeChanged();
    void TellSettingsChanged();
    // The element's place in the venue's complete list, -1 for none.
    int IndexOfRoomObject(const RoomObject* roomObject) const;
    // The copy of a live plane that background work reads, taken on the
    // GUI thread: one per plane for every reader until the venue changes
    // (each main array's aiming took its own copy of every plane). Null
    // for a null plane.
    QSharedPointer<ListeningPlane> PlaneCopy(const QSharedPointer<ListeningPlane>& live) const;

    // Groups and selection.
    RoomObjectGroup* CreateRoomObjectGroup(const QList<RoomObject*>& roomObjects);
    void SplitRoomObjectGroup(RoomObjectGroup* group);
    QList<RoomObjectGroup*> GetRoomObjectGroups() const;
    RoomObjectGroup* GetRelatedRoomObjectGroup(RoomObject* roomObject) const;
    RoomObjectGroup* GetMultiselectionGroupObject() const;
    void UpdateMultiselectionGroup(QList<RoomObject*> roomObjects);
    void ClearMultiSelection();
    QList<RoomObject*> UpdateSelectedRoomObjectsList(const QList<RoomObject*>& roomObjects);
    void SetRoomObjectsAsSelected(const QList<RoomObject*>& roomObjects);

    // Plane queries, in list order; none filters by the enabled flag but
    // the opaque-plane cache.
    QList<QSharedPointer<ListeningPlane>> GetPlanes() const;
    QList<QSharedPointer<ListeningPlane>> GetPlanes(kelvon::Venue::PlaneType type) const;
    QList<QSharedPointer<ListeningPlane>> GetListeningPlanes() const;
    QList<QSharedPointer<ListeningPlane>> GetObstaclePlanes() const;
    QList<QSharedPointer<ListeningPlane>> GetEarlyReflectionsAreaPlanes() const override;
    QList<QSharedPointer<ListeningPlane>> GetHouseKeepingPlanes() const;
    QList<QSharedPointer<ListeningPlane>> GetPositioningAreaPlanes() const override;
    QList<QSharedPointer<ListeningPlane>> GetNonTransparentListeningPlanes() const;
    // The non-transparent planes' index of hidden paths as the venue is
    // now: made on the venue's (the GUI) thread by its first call there
    // after a change, from the planes as they are then, and the same
    // immutable copy for every caller until the venue changes. Another
    // thread is handed the copy that stands, but never makes one: it would
    // read the live planes while the GUI thread edits them. Without one it
    // gets an index of no plane (hiding nothing), and the ask is counted
    // (IndexAsksRefusedOffItsThread): a calculation off the GUI thread
    // carries the copy it took at its start (CalculationAir::hiddenPaths,
    // VenueGeometryQueries::CalculationAirOf). Never null; any thread.
    std::shared_ptr<const HiddenPathIndex> GetHiddenPathIndex() const;
    // The asks of GetHiddenPathIndex off the venue's thread that found no
    // copy standing, since the program started; each is a fault. Any
    // thread.
    static quint64 IndexAsksRefusedOffItsThread();
    void UpdateTransparencyMode();
    bool GetTransparencyMode() const;
    // The enabled listening plane that a vertical ray through point meets
    // nearest to its height; null when none.
    QSharedPointer<ListeningPlane> GetListeningPlaneContainingPoint(const Point& point) const;
    // Moves the top-level elements by offset and the venue origin back.
    void MoveOrigin(const Point& offset);
    // Puts point on the highest raised plane below it (z 0 when none).
    void SnapToPlane(Point* point) const;

    // The venue element of a venue file or an older project: "Comments"
    // and one "RoomObject" per top-level element.
    bool Write(QDomElement& venueElement);
    // Adds the elements of a venue element of versions 1 to 9.
    bool Read(const QDomElement& venueElement);
    // The same for the elements only: the venue's comment and origin stay
    // as they are (the editor's snapshots).
    bool ReadElements(const QDomElement& venueElement);
    // What the last read of a venue element replaced in the elements it
    // read (numbers that were not finite or lay outside the venue's
    // bounds), as sentences that name the elements; emptied by the call.
    QStringList TakeReadRepairs();
    // The text that tells the user of such repairs, for a read of the
    // project file as for an import.
    static QString RepairsText(const QStringList& repairs);

    // How often a release of replaced elements had the freed blocks merged
    // (in a turn after the one that deleted them); for tests.
    static int ReleaseMerges();
    // The most elements (planes, cuboids and groups, members counted) a
    // venue file or a project file may bring: a venue past it is refused
    // before anything is read into the venue. A hall of many tiers takes a
    // few hundred; at this bound a read holds the program's memory to
    // about 150 MB.
    static constexpr int MaximumElements = 10000;
    // The most bytes a venue file may hold, and the most elements and
    // attributes of its document: the parse takes 230 to 440 bytes for each
    // of those whatever their size (8 MB of empty elements took 620 MB),
    // and about a second for this many, in one call that cannot stop. A
    // plane as the program writes it has about 50.
    static constexpr qint64 MaximumFileBytes = 32 * 1024 * 1024;
    static constexpr qint64 MaximumFileNodes = 600000;
    // The texts that tell why a venue of that many elements, or a venue
    // file past one of the bounds, was refused.
    static QString TooLargeText(qint64 count);
    static QString TooLargeFileText();
    // Called by a read of a venue element every few elements, and by a
    // read of a project file's venue after each ElementsPerFilePart rows
    // but the last, with those read and their count; false cancels the
    // read, which then fails (a project file's with ReturnCancelled).
    using ReadProgress = std::function<bool(int read, int count)>;
    void SetReadProgress(ReadProgress progress);
    // The elements a project file's write or read of the venue takes
    // between two calls of its progress: on a loaded machine a part of
    // 10 000 planes' write stays well under a quarter of a second.
    static constexpr int ElementsPerFilePart = 250;
    // Called by the project file's write after each ElementsPerFilePart
    // elements written but the last, with those written and their count;
    // false stops the write (ReturnCancelled), whose transaction the
    // caller then rolls back.
    using WriteProgress = std::function<bool(int written, int count)>;
    Trevalo::ReturnData Write(const QString& connectionName, const WriteProgress& afterPart = {});
    Trevalo::ReturnData Read(const QString& connectionName);
    void ValidatePlaneTypes(const QList<RoomObject*>& roomObjects);
    // The fixed room of the oldest project files: 13 quadrangular planes,
    // then 4 cuboids.
    void CreateOldRoomSettings();

    // What the venue's reads and clears did, counted for the tests that hold
    // them to a time linear in the venue's size (a time bound catches only
    // a fault far worse than quadratic): the numbered names tried for
    // copies, and the listed elements walked through one by one. GUI thread
    // only; the counts only grow.
    struct WorkCounts
    {
        qint64 namesTried = 0;
        qint64 elementsVisited = 0;
        // Copies of planes taken for background work.
        qint64 planesCopied = 0;
        // Each RoomSettingsChanged told.
        qint64 settingsTold = 0;
        // Each search for the plane under a point (a walk through every
        // listening plane).
        qint64 pointSearches = 0;
        // Each index of the listed elements' names and ids filled (a walk
        // through the venue) for a ReadScope.
        qint64 namesIndexed = 0;
        // Each part's end of a StepInParts but the last.
        qint64 partsEnded = 0;
        // The elements a project file's write and read of the venue took.
        qint64 elementsWritten = 0;
        qint64 elementsRead = 0;
    };
    static WorkCounts& Counts();

signals:
    // Around the outermost ChangeScope.
    void ChangesStarted();
    void ChangesFinished();
    // Around a StepInParts.
    void PartsStarted();
    void PartsFinished();
    void MultiselectionChanged(QList<RoomObject*> selectedRoomObjects);
    // Around the members' leaving of the multiselection (its
    // MultiselectionChanged with no members, then one
    // RoomObjectParentChanged each): what follows each of them may be
    // done once at the end.
    void MultiselectionMembersLeavingStarted();
    void MultiselectionMembersLeavingFinished();
    // An element's deletion began (its AboutToDelete): only its address
    // may be used. Told before the settings change that the deletion
    // makes, so that what is filled again then holds it no more.
    void RoomObjectAboutToBeDeleted(RoomObject* roomObject);
    // An element's Changed, PlaneTypeChanged and ColorChanged, told after
    // the venue took them in: a panel that follows many elements listens
    // here once instead of to each of them.
    void RoomObjectChanged(RoomObject* roomObject);
    void RoomObjectPlaneTypeChanged(RoomObject* roomObject);
    void RoomObjectColorChanged(RoomObject* roomObject);
    void RoomObjectCountChanged();
    void RoomObjectCreated(RoomObject* pObject);
    void RoomObjectEnabledChanged(RoomObject* roomObject);
    void RoomObjectGroupChanged();
    void RoomObjectLockedChanged(RoomObject* roomObject);
    void RoomObjectNameChanged(unsigned long long uniqueId, const QString& newName);
    void RoomObjectOrderChanged(QList<RoomObject*> organizedRoomObjects);
    // Clear() is about to delete every element (the multi-selection group
    // stays): the views let go of them all at once, as no element's own
    // deletion is announced to the venue meanwhile.
    void RoomObjectsAboutToBeCleared();
    void RoomObjectParentChanged(RoomObject* roomObject);
    void RoomObjectTransparentChanged(RoomObject* roomObject);
    void RoomSettingsAboutToBeChanged();
    void RoomSettingsChanged();
    void UpdateSelection(QList<RoomObject*> roomObjects);

private slots:
    void OnRoomObjectChanged();

private:
    // Each element's signals reach these with the element named: asked
    // through QObject::sender(), each call searched every element
    // connected to the venue, so that thousands of members leaving the
    // multiselection took time growing with the square of their number.
    void OnRoomObjectAboutToBeDeleted(RoomObject* roomObject);
    void OnRoomObjectParentChanged(RoomObject* roomObject, unsigned long long parentId);
    void TellCountChanged();
    void EndChanges();
    // Deletes elements already unlisted and disconnected, the groups first,
    // in a later turn of the event loop, and merges the blocks they free
    // in the turn after that; until then they stay this manager's children.
    void ReleaseInALaterTurn(const QList<RoomObjectGroup*>& groups, const QList<RoomObject*>& elements);
    // What the planes' readers see of every plane, as numbers.
    QVector<double> PlanesState() const;

private:
    struct NameIndex;
    // Lets go of the index of a ReadScope or of a step in parts.
    void EndIndexes();
    void IndexName(RoomObject* roomObject);
    void UnindexName(RoomObject* roomObject);
    // Fills the index of a ReadScope with every listed element when it is
    // first asked or changed: a scope that looks nothing up (a selection
    // of the elements at hand) leaves it empty.
    void EnsureIndexed() const;

    template <typename Shape>
    Shape* CreateShape(const Shape* source, const QString& name);
    // Gives an element whose name another element bears a free one.
    void KeepNameUnique(RoomObject* roomObject);
    // What the read in progress renamed, for its repairs; empty when
    // nothing was.
    QString RenamedRepair() const;
    // Lists an element under the name it bears and connects it.
    void ListRoomObject(RoomObject* roomObject);
    // Every change of the list but an element added calls it.
    void ForgetElementPlace();
    void Connect(RoomObject* roomObject);
    void Disconnect(RoomObject* roomObject);
    // Deletes a group after releasing its members, who stay listed.
    void DeleteGroup(RoomObjectGroup* group);
    ViewManager* GetViewManager() const;
    // Turns a member of the multiselection, still its member, into the
    // venue's frame: the frame its leaving gives it.
    void BakeSelectionFrame(RoomObject& member) const;
    // A copy of a member of the multiselection as its leaving would make
    // it, in venue coordinates and with the member's id, that no venue
    // lists and that registers no id; the member and the selection stay as
    // they are. A selected group's copy holds its members without taking
    // them.
    std::unique_ptr<RoomObject> ReleasedCopy(const RoomObject& member) const;
    // What a write writes for element: the element itself, or for a
    // member of the multiselection its released copy, which holder keeps.
    // A save writes each element's own state and leaves the selection
    // untouched: taken apart and read back, each member's read was told as
    // an edit, and every listener walked the venue for each.
    RoomObject& WrittenAs(RoomObject& element, std::unique_ptr<RoomObject>& holder) const;
    int ShowMessage(int icon, const QString& text, int buttons, int defaultButton) const;

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    QList<RoomObject*> m_roomObjects;
    RoomObjectGroup* m_multiselection = nullptr;
    // Replaced whole on the GUI thread under m_hiddenPathsMutex; the
    // hidden-path index is built from them on that thread only.
    QList<QSharedPointer<ListeningPlane>> m_opaquePlanes;
    QMap<int, QString> m_savedOrder;
    // Only while a file is read.
    std::unique_ptr<NameIndex> m_names;
    ReadProgress m_readProgress;
    // What the last read of a venue element replaced of the venue's own
    // (its comment cut), for TakeReadRepairs.
    QStringList m_readRepairs;
    // What a ChangeScope holds back until its end.
    struct HeldChanges
    {
        int depth = 0;
        bool aboutToChangeTold = false;
        bool settings = false;
        bool count = false;
        bool order = false;
        bool transparency = false;
        int orderFrom = -1;
        // The order changed in a part of a step in parts before its last:
        // told at the step's end.
        bool orderToTell = false;
        // Elements taken out of the list since the order indices were last
        // set: an element's place is at most that many below its index.
        int removed = 0;
        // The elements the change listed, and whether it moved another.
        QSet<const RoomObject*> listed;
        bool movedOthers = false;
        // Takes in what other held back for the venue's other listeners.
        void AddToldLater(const HeldChanges& other)
        {
            aboutToChangeTold |= other.aboutToChangeTold;
            settings |= other.settings;
            count |= other.count;
        }
    };
    HeldChanges m_held;
    // Tells the venue's other listeners what held names of the settings
    // and the element count.
    void TellSettingsAndCount(const HeldChanges& held);
    // What the parts of a StepInParts before its last held back, and
    // whether one runs.
    HeldChanges m_heldForParts;
    bool m_inParts = false;
    // The works left for parts of their own, in the order left.
    struct HeldPart
    {
        QPointer<QObject> context;
        std::function<void()> work;
    };
    std::deque<HeldPart> m_heldParts;
    // Runs every held work, each in a change of its own.
    void RunHeldParts();
    // While ChangesFinished is told: the ending change moved elements it
    // did not list.
    bool m_endingMovedOthers = false;
    // The copies of the planes that background work reads, forgotten at
    // each change: PlaneCopy's and the hidden-path index.
    void ForgetPlaneCopies();
    // Live plane to its copy, until the venue changes.
    mutable QHash<const ListeningPlane*, QPair<QSharedPointer<ListeningPlane>, QSharedPointer<ListeningPlane>>>
        m_planeCopies;
    // Guards m_hiddenPaths, which threads may ask for.
    mutable std::mutex m_hiddenPathsMutex;
    mutable std::shared_ptr<const HiddenPathIndex> m_hiddenPaths;
};
