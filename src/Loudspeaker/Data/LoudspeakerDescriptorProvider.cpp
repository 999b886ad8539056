/*
 * Keeps a name-to-descriptor map that is filled by registration, emptied by owner and queried by
 * name. Look-ups and the duplicate check go through FindEntry, which treats an entry whose
 * descriptor has been destroyed as absent. The removals walk the map itself and compare owners, so
 * they also clear such dead entries.
 */
#include "Loudspeaker/Data/LoudspeakerDescriptorProvider.h"

#include "Loudspeaker/Data/LoudspeakerDescriptor.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"

#include <QtDebug>

namespace
{

// How a warning names the plug-in that registered a descriptor.
QString OwnerName(const QObject* owner)
{
    if (!owner)
        return QStringLiteral("no series");
    if (const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(owner))
        return series->GetName();
    return QString::fromLatin1(owner->metaObject()->className());
}

} // namespace

LoudspeakerDescriptorProvider::LoudspeakerDescriptorProvider(QObject* parent) : QObject(parent) {}

LoudspeakerDescriptorProvider::~LoudspeakerDescriptorProvider() = default;

bool LoudspeakerDescriptorProvider::AddLoudspeakerDescriptor(LoudspeakerDescriptor* descriptor)
{
    if (!descriptor)
        return false;

    const QString name = descriptor->GetName();
    const QObject* owner = descriptor->GetLoudspeakerSeries();
    if (const Entry* entry = FindEntry(name))
    {
        // Registering the same object twice returns false without a warning; only a different
        // object with the same name is reported.
        if (entry->descriptor != descriptor)
        {
            // The three-argument arg() fills all places in one pass, so a "%2" inside a model name
            // stays as text.
            qWarning().noquote() << QStringLiteral(
                "Loudspeaker descriptor \"%1\" of %2 is not registered: the name is taken by %3")
                                        .arg(name, OwnerName(owner), OwnerName(entry->owner));
        }
        return false;
    }

    Entry entry;
    entry.descriptor = descriptor;
    entry.owner = owner;
    // A dead entry may still sit under this name; insert() overwrites it, which frees the name for
    // the new descriptor.
    m_loudspeakerDescriptors.insert(name, entry);
    return true;
}

void LoudspeakerDescriptorProvider::RemoveLoudspeakerDescriptor(const QString& name, const QObject* owner)
{
    const auto it = m_loudspeakerDescriptors.find(name);
    // The owner is only compared by address, never dereferenced.
    if (it != m_loudspeakerDescriptors.end() && it->owner == owner)
        m_loudspeakerDescriptors.erase(it);
}

void LoudspeakerDescriptorProvider::RemoveLoudspeakerDescriptors(const QObject* owner)
{
    for (auto it = m_loudspeakerDescriptors.begin(); it != m_loudspeakerDescriptors.end();)
    {
        // erase() returns the following entry; advancing the erased iterator instead would be
        // invalid.
        if (it->owner == owner)
            it = m_loudspeakerDescriptors.erase(it);
        else
            ++it;
    }
}

LoudspeakerDescriptor* LoudspeakerDescriptorProvider::GetLoudspeakerDescriptor(const QString& name) const
{
    const Entry* entry = FindEntry(name);
    return entry ? entry->descriptor.data() : nullptr;
}

void LoudspeakerDescriptorProvider::GetLoudspeakerDescriptor(QList<QObject*>& list, const QString& name) const
{
    if (LoudspeakerDescriptor* descriptor = GetLoudspeakerDescriptor(name))
        list.append(descriptor);
}

const QObject* LoudspeakerDescriptorProvider::GetOwner(const QString& name) const
{
    const Entry* entry = FindEntry(name);
    // Null is ambiguous: the name is absent, or its descriptor had no Qt parent when it was
    // registered.
    return entry ? entry->owner : nullptr;
}

QStringList LoudspeakerDescriptorProvider::GetLoudspeakerDescriptorNames() const
{
    QStringList names;
    for (auto it = m_loudspeakerDescriptors.constBegin(); it != m_loudspeakerDescriptors.constEnd(); ++it)
    {
        // Skipping dead entries keeps this list, sorted by name, in step with what a look-up
        // finds.
        if (!it->descriptor.isNull())
            names.append(it.key());
    }
    return names;
}

const LoudspeakerDescriptorProvider::Entry* LoudspeakerDescriptorProvider::FindEntry(const QString& name) const
{
    const auto it = m_loudspeakerDescriptors.constFind(name);
    // A descriptor destroyed without being removed no longer holds its name.
    if (it == m_loudspeakerDescriptors.constEnd() || it->descriptor.isNull())
        return nullptr;
    // Points into the map, so it must not be kept across an insertion or removal.
    return &it.value();
}
