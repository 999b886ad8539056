#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class LoudspeakerDescriptor;

// The one registry of cabinet models of the running application, keyed by
// model name. The host creates it; the series plug-ins fill it through the
// pointer they are handed and call these members compiled into their own
// copy of the library on the host's object, so the layout must stay the
// same in every deliverable.
//
// The registry owns nothing: each descriptor belongs to the plug-in object
// that created it. It remembers that owner (the descriptor's Qt parent) so
// that a plug-in can only remove what it registered itself.
//
// GUI thread only; no lock.
class LoudspeakerDescriptorProvider : public QObject
{
    Q_OBJECT

public:
    explicit LoudspeakerDescriptorProvider(QObject* parent = nullptr);
    ~LoudspeakerDescriptorProvider() override;

    // Registers the descriptor under its name for its Qt parent. The first
    // registration of a name wins: a second descriptor of the same name is
    // not registered, and that is warned about. False for null, for a
    // taken name and for a descriptor that is already registered.
    bool AddLoudspeakerDescriptor(LoudspeakerDescriptor* descriptor);
    // Removes the entry of that name only if owner registered it.
    void RemoveLoudspeakerDescriptor(const QString& name, const QObject* owner);
    // Removes every entry that owner registered.
    void RemoveLoudspeakerDescriptors(const QObject* owner);

    // Exact, case-sensitive; null when absent.
    LoudspeakerDescriptor* GetLoudspeakerDescriptor(const QString& name) const;
    // Appends the descriptor of that name to list when there is one; list is
    // neither cleared nor checked for duplicates.
    void GetLoudspeakerDescriptor(QList<QObject*>& list, const QString& name) const;
    // The owner that registered the entry of that name, or null.
    const QObject* GetOwner(const QString& name) const;
    QStringList GetLoudspeakerDescriptorNames() const;

private:
    struct Entry
    {
        // Guards against a plug-in that is unloaded without removing its
        // descriptors: the entry then reads as absent.
        QPointer<LoudspeakerDescriptor> descriptor;
        const QObject* owner = nullptr;
    };

    const Entry* FindEntry(const QString& name) const;

    QMap<QString, Entry> m_loudspeakerDescriptors;
};
