/*
 * Gives amplifier tests a controllable replacement for the placed cabinets and their source
 * groups. A test adds cabinets with a CabinetState, then calls Need(), Remove() or Link(), which
 * emit the signals that amplifier code listens to; that code calls back through the interface to
 * read cabinet properties and to store the channel it assigned. Both directions meet in one table
 * of states, keyed by cabinet, so a test can read the outcome with ChannelOf(). A few public
 * members hold canned answers or record calls for the test to inspect.
 */
#pragma once

#include "../projectfile/ProjectFileFixture.h"

#include "Common/Controller/AmplifierChannelGroups_Interface.h"
#include "Devices/Data/Amplifier.h"
#include "Loudspeaker/Data/Loudspeaker.h"

#include <QHash>
#include <QObject>
#include <QSharedPointer>

namespace TestSupport
{

constexpr int OneWaySpeaker = 1;
constexpr int TwoWaySpeaker = 5;
// The pairs belong together: a state that takes the two-way speaker id should take the two-way
// class as well, since the fake returns the fields as set and derives neither from the other.
constexpr int OneWayClass = 0;
constexpr int TwoWayClass = 5;

// What a fake cabinet tells the amplifiers. The Loudspeaker objects are
// bare: only their identity is used, as the amplifiers never dereference a
// cabinet.
struct CabinetState
{
    int speakerId = OneWaySpeaker;
    int speakerClass = OneWayClass;
    int defaultMode = Trevalo::OutputModeDualChannel;
    Trevalo::SourceGroupType groupType = Trevalo::SourceGroupPointSource;
    Trevalo::DeviceModel model = Trevalo::DeviceModelOsprey;
    Loudspeaker* head = nullptr; // set while linked
    // Written by the amplifier side through SetCabinetAmplifierChannel(); null while the cabinet
    // has no channel. Not owned.
    AmplifierOutputChannel* channel = nullptr;
};

// The source groups as the amplifiers see them, with cabinets that ask
// for channels and give them back by signal, as placed cabinets do.
class FakeGroups : public QObject, public AmplifierChannelGroups_Interface
{
    Q_OBJECT

public:
    // Keeps a reference, so the project fixture has to outlive this object.
    FakeGroups(ProjectFixture& project) : m_project(project) {}

    Loudspeaker* AddCabinet(const CabinetState& state)
    {
        // The cabinets are real objects built on the project's services, since the interface
        // passes Loudspeaker pointers.
        auto cabinet = QSharedPointer<Loudspeaker>::create(
            0, &m_project.application, m_project.project.GetProjectServiceProvider());
        m_cabinets.append(cabinet);
        m_states.insert(cabinet.data(), state);
        return cabinet.data();
    }
    // The default input type, -1, is no ordinary mode and passes on that the cabinet asks for none
    // in particular.
    void Need(Loudspeaker* cabinet, Amplifier::DeviceInputMode inputType = Amplifier::DeviceInputMode(-1))
    {
        emit AmplifierChannelNeededByLoudspeaker(cabinet, m_states.value(cabinet).model, inputType);
    }
    void Remove(Loudspeaker* cabinet)
    {
        // The signal goes out while the state still exists, so that connected amplifiers can read
        // the cabinet's channel and links as they release it.
        emit AmplifierChannelUnneededByLoudspeaker(cabinet, false);
        // The cabinet leaves its chain and its group.
        for (CabinetState& state : m_states)
        {
            if (state.head == cabinet)
                state.head = nullptr;
        }
        // Drops the state but not the object, which m_cabinets keeps alive. Pointers held by a
        // test stay valid, and the cabinet counts as absent from here on.
        m_states.remove(cabinet);
    }
    // Links the cabinet behind the head, as a cabinet does: it gives its
    // channel back, then shares the head's.
    void Link(Loudspeaker* cabinet, Loudspeaker* head)
    {
        // True marks a release caused by linking. The head is set only afterwards, so listeners
        // still see the cabinet as unlinked and with its old channel.
        emit AmplifierChannelUnneededByLoudspeaker(cabinet, true);
        m_states[cabinet].head = head;
        m_states[cabinet].channel = m_states.value(head).channel;
    }
    AmplifierOutputChannel* ChannelOf(Loudspeaker* cabinet) const { return m_states.value(cabinet).channel; }

    QString GetSourceGroupNameOfAmplifierChannel(IoChannel*) const override { return groupName; }
    bool IsArrayCenterChannel(IoChannel*) const override { return false; }
    QList<IoChannel*> GetAmplifierOutputChannelsOfGroup(const SourceGroup_Abstract* group) const override
    {
        return groupChannels.value(group);
    }
    QString GetSourceGroupName(const SourceGroup_Abstract*) const override { return {}; }
    bool IsCabinetLinked(const Loudspeaker* cabinet) const override { return Find(cabinet).head; }
    int GetCabinetSpeakerClass(const Loudspeaker* cabinet) const override { return Find(cabinet).speakerClass; }
    int GetCabinetSpeakerId(const Loudspeaker* cabinet) const override { return Find(cabinet).speakerId; }
    int GetCabinetDefaultOutputMode(const Loudspeaker* cabinet) const override { return Find(cabinet).defaultMode; }
    quint64 GetCabinetUniqueId(const Loudspeaker* cabinet) const override
    {
        // Position in m_cabinets plus one, so ids start at 1. Removal does not shorten that list:
        // the third cabinet keeps id 3 after the first is removed. An unknown cabinet is not
        // found, and -1 + 1 gives 0.
        return quint64(m_cabinets.indexOf(Held(cabinet)) + 1);
    }
    QObject* GetCabinetObject(Loudspeaker* cabinet) const override { return cabinet; }
    QList<Loudspeaker*> GetLinkedCabinets(const Loudspeaker* cabinet) const override
    {
        QList<Loudspeaker*> linked;
        for (const QSharedPointer<Loudspeaker>& other : m_cabinets)
        {
            // The state table is asked first because a removed cabinet is still in m_cabinets and
            // would otherwise be read as a default state.
            if (m_states.contains(other.data()) && m_states.value(other.data()).head == cabinet)
                linked.append(other.data());
        }
        return linked;
    }
    AmplifierOutputChannel* GetCabinetAmplifierChannel(const Loudspeaker* cabinet) const override
    {
        return Find(cabinet).channel;
    }
    void SetCabinetAmplifierChannel(Loudspeaker* cabinet, AmplifierOutputChannel* channel) override
    {
        // Without this check, operator[] would insert a fresh state and bring a removed cabinet
        // back when its channel is cleared late.
        if (m_states.contains(cabinet))
            m_states[cabinet].channel = channel;
    }
    void UnlinkCabinet(Loudspeaker* cabinet) override
    {
        // The next of the chain becomes a head and takes the rest behind it.
        Loudspeaker* head = m_states.value(cabinet).head;
        for (CabinetState& state : m_states)
        {
            // Hands the other followers to this cabinet. With head H and followers A, B and C,
            // unlinking A leaves H alone and puts B and C behind A. The address comparison keeps A
            // from becoming its own head.
            if (state.head == head && &state != &m_states[cabinet])
                state.head = cabinet;
        }
        m_states[cabinet].head = nullptr;
        // Comes last, so that the amplifiers see a head with its new followers when they look for
        // a channel.
        Need(cabinet);
    }
    QList<AmplifierOutputChannel*> GetCabinetChannelsOfGroupKind(Trevalo::SourceGroupType type) const override
    {
        QList<AmplifierOutputChannel*> channels;
        for (const QSharedPointer<Loudspeaker>& cabinet : m_cabinets)
        {
            const CabinetState state = Find(cabinet.data());
            // Linked cabinets are left out because they share their head's channel, which would
            // otherwise be listed once per cabinet.
            if (m_states.contains(cabinet.data()) && state.groupType == type && !state.head && state.channel)
                channels.append(state.channel);
        }
        return channels;
    }
    QList<quint64> GetCabinetIdsOnChannel(AmplifierOutputChannel* channel) const override
    {
        QList<quint64> ids;
        for (const QSharedPointer<Loudspeaker>& cabinet : m_cabinets)
        {
            // Linked cabinets do count here: a head with two followers on one channel gives three
            // ids.
            if (m_states.contains(cabinet.data()) && Find(cabinet.data()).channel == channel)
                ids.append(GetCabinetUniqueId(cabinet.data()));
        }
        return ids;
    }
    QList<Loudspeaker*> GetAllCabinets() const override
    {
        QList<Loudspeaker*> cabinets;
        for (const QSharedPointer<Loudspeaker>& cabinet : m_cabinets)
        {
            if (m_states.contains(cabinet.data()))
                cabinets.append(cabinet.data());
        }
        return cabinets;
    }
    bool CanCabinetStayLinked(const Loudspeaker* cabinet) const override { return !m_overLinked.contains(cabinet); }
    int GetCabinetMaxLink(const Loudspeaker*) const override { return 3; }
    QHash<const IoChannel*, Trevalo::SourceGroupType> GetSourceGroupTypesOfAmplifierChannels() const override
    {
        return {};
    }
    Trevalo::SourceGroupType GetSourceGroupTypeOfAmplifierChannel(const IoChannel*, bool* centre) const override
    {
        // The caller may pass null when it does not want to know about the centre.
        if (centre)
            *centre = false;
        return Trevalo::SourceGroupUndefined;
    }
    void ConfigureSourceGroupDevices(SourceGroup_Abstract*, bool consecutive, RemoteAddress* address) override
    {
        // Records the request instead of carrying it out. A consecutive request without an address
        // is stored as "1 0".
        configured.append(QStringLiteral("%1 %2").arg(consecutive).arg(address != nullptr));
    }
    QList<IoChannel*> GetAutoPatchingAmplifierChannels(const SourceGroup_Abstract* group) const override
    {
        return autoPatching.value(group);
    }

    QList<QList<QPair<QObject*, IoChannel*>>> GetCabinetNetworkChannelsOfGroups() const override
    {
        return cabinetNetworkChannels;
    }

    // Linked cabinets that may not stay linked.
    QList<const Loudspeaker*> m_overLinked;
    // The name every channel's group has, and the channels automatic
    // patching serves per group.
    QString groupName;
    QHash<const SourceGroup_Abstract*, QList<IoChannel*>> autoPatching;
    // The channels of each group, and the configurations asked for
    // ("consecutive address-given").
    QHash<const SourceGroup_Abstract*, QList<IoChannel*>> groupChannels;
    QStringList configured;
    // Per group, each cabinet with the network channel that feeds it.
    QList<QList<QPair<QObject*, IoChannel*>>> cabinetNetworkChannels;

signals:
    void AmplifierChannelNeededByLoudspeaker(
        Loudspeaker* loudspeaker, Trevalo::DeviceModel deviceModel, Amplifier::DeviceInputMode inputType);
    void AmplifierChannelUnneededByLoudspeaker(Loudspeaker* loudspeaker, bool unneededByLinking);

private:
    // The table is keyed by non-const pointers, hence the cast; it serves the lookup alone.
    // Returns a copy, and a default state for a cabinet that is not in the table, so changes must
    // go through m_states.
    CabinetState Find(const Loudspeaker* cabinet) const { return m_states.value(const_cast<Loudspeaker*>(cabinet)); }
    QSharedPointer<Loudspeaker> Held(const Loudspeaker* cabinet) const
    {
        for (const QSharedPointer<Loudspeaker>& held : m_cabinets)
        {
            if (held.data() == cabinet)
                return held;
        }
        return {};
    }

    ProjectFixture& m_project;
    // Grows only. It owns the cabinets and fixes their order, on which the ids depend.
    QList<QSharedPointer<Loudspeaker>> m_cabinets;
    // Being in this table is what makes a cabinet count as placed; the listing methods check it.
    QHash<Loudspeaker*, CabinetState> m_states;
};

} // namespace TestSupport
