#pragma once

#include "Common/Controller/ProjectTypes.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <array>

// The registry of the unique ids of one project: one set per data type,
// each id with a reference count. A new id is the smallest positive number
// not in use for its type, so released ids are reused, lowest first. Id 0
// is never registered and stands for "no id".
//
// Every holder of an id holds one reference: an object that keeps the id of
// the object it was copied from registers it again (AddUniqueId with that
// id), so that releasing either one leaves the id in use for the other.
// Not stored in the project file; GUI thread only.
class UniqueIdManager : public QObject
{
    Q_OBJECT

public:
    explicit UniqueIdManager(QObject* parent = nullptr);
    // Deep copies; the copy has no parent.
    UniqueIdManager(const UniqueIdManager& other);
    UniqueIdManager& operator=(const UniqueIdManager& other);

    // Registers one reference to id for type and returns the registered id.
    // Id 0 asks for a new id (CreateUniqueId). 0 for an invalid type, which
    // registers nothing. With type DataTypeAmplifierChannel and dummy true
    // the reference is a placeholder that ClearDummyIds drops again; for
    // every other type the flag is ignored.
    quint64 AddUniqueId(Trevalo::DataType type, quint64 id, bool dummy);
    // The smallest positive id not in use for type, without registering it;
    // 0 for an invalid type.
    quint64 CreateUniqueId(Trevalo::DataType type) const;
    // Releases one reference; at count 0 the id is free again. Id 0, an
    // invalid type and an id not in use are ignored.
    void RemoveUniqueId(Trevalo::DataType type, quint64 id);
    // Copy of the id-to-count map of type (empty for an invalid type).
    QHash<quint64, int> GetUniqueId(Trevalo::DataType type) const;
    bool IsUniqueIdInUse(Trevalo::DataType type, quint64 id) const;

    QList<quint64> GetAmplifierChannelDummyIds() const;
    // Releases the placeholder references of amplifier channels, one per
    // entry of the dummy list, and empties the list. An id that a real
    // channel registered as well stays in use. Called when a project file
    // has been written.
    void ClearDummyIds();

    static bool IsValidDataType(Trevalo::DataType type);

    // The registry's side of a whole project's copy into this one. While
    // the copy lasts the other registry's references are held here too, so
    // that no id this project makes meanwhile takes one the copy brings;
    // the copied objects register their ids as they take them. When it ends
    // the other registry's references go again, so that this one holds the
    // references of its own objects alone: those copied, and those it had
    // before and keeps. Without that, every project put back by a copy kept
    // the ids of the one it was copied from as well, and each later clear
    // left them behind. Copies may nest; each end takes back its beginning.
    void BeginCopyOf(const UniqueIdManager& other);
    void EndCopy();

    // How many registries were copied whole (copy construction or
    // assignment) since the program started: a copy costs time linear in
    // the ids held, so the copy of a project makes one, not one per object.
    static qint64 WholeCopies();
    // How many references were registered (AddUniqueId) in any registry
    // since the program started.
    static qint64 Registrations();

private:
    static constexpr int TypeCount = Trevalo::DataTypeLastValid;

    std::array<QHash<quint64, int>, TypeCount> m_uniqueIds;
    // Per type, an id at or below the smallest free one: every id below it
    // is in use. A new id is searched from there, so that creating the ids
    // of n objects takes time linear in n; a release below it lowers it.
    mutable std::array<quint64, TypeCount> m_freeSearchStart;
    // May hold one id several times: once per placeholder reference.
    QList<quint64> m_amplifierChannelDummyIds;
    // The references added by each copy under way (BeginCopyOf), innermost
    // last.
    QList<std::array<QHash<quint64, int>, TypeCount>> m_copiesUnderWay;
};
