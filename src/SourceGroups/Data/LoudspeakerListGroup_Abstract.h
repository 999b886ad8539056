#pragma once

#include "SourceGroups/Data/LoudspeakerList.h"
#include "SourceGroups/Data/SourceGroupLayout.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

class QTextStream;

#include <functional>

// The common base of the kinds whose cabinets form one locked list that
// the render threads read (main array, point-source group, SUB array). It
// answers the base's virtual operations from that list; a kind overrides
// what it does differently (a partner array, its limits, its rows).
class LoudspeakerListGroup_Abstract : public SourceGroup_Abstract
{
    Q_OBJECT

public:
    LoudspeakerListGroup_Abstract(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~LoudspeakerListGroup_Abstract() override;
    // The base's settings and copies of the other group's cabinets.
    LoudspeakerListGroup_Abstract& operator=(const LoudspeakerListGroup_Abstract& other);

    using SourceGroup_Abstract::AddLoudspeaker;
    using SourceGroup_Abstract::GetLoudspeakerCount;

    void GenerateNewUniqueIds() override;
    void ClearUniqueIds() override;
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& services) override;
    void FillSnapshot(Snapshot* snapshot) const override;
    void SetAmplifierInputMode(Amplifier::DeviceInputMode mode) override;
    void SetAmplifierInputSource(int inputSource) override;
    void ReadPossibleAmplifierTypesFromKvRemLib() override;
    void SetLoudspeakerCount(int count) override;
    int GetLoudspeakerCount() const override;
    void ClearLoudspeakers(bool alsoInPartner) override;
    void LinkCabinets() override;
    void ValidateLinking() override;
    void AddLoudspeaker(int templateIndex, int insertIndex) override;
    void RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet, bool alsoInPartner) override;
    void LoudspeakerCountUpdate(int oldCount, int newCount, bool emitSignal) override;
    void MoveLoudspeaker(int from, int to) override;
    void LoudspeakerOrderUpdate() override;
    QList<QSharedPointer<Loudspeaker>> GetAllLoudspeakers(bool includeLinked, bool includeChildren) const override;
    void SetAllLoudspeakers(const QList<QSharedPointer<Loudspeaker>>& cabinets) override;
    QSharedPointer<Loudspeaker> GetSymmetricIndexLoudspeaker(QSharedPointer<Loudspeaker> cabinet) const override;
    QHash<Loudspeaker*, IoChannel*> GetOutputChannelToCabinetMapping() const override;
    void NameAmplifiers(bool renameAll) const override;
    void CalculateLinkingObjects() const override;
    void RenameAmplifierChannel(const Loudspeaker* cabinet) override;
    void RenameAmplifierChannels() override;

    // Lateral coordinate (m, venue y) of the group's centre line, from
    // which mirror images, equal spacing and delay arcs are measured: the
    // y of its origin, which moves with the group.
    double GetCentreLineY() const;
    // In symmetric mode: a cabinet selected in that view has this one at
    // its mirrored place (a selected middle cabinet is its own twin).
    bool IsSymmetricTwinOfSelectedLoudspeaker(
        const QSharedPointer<Loudspeaker>& cabinet, ApplicationExtended_Interface::ViewType view) const;

public slots:
    void OnNameChanged() override;

protected:
    // A project is being read (nothing is recalculated then).
    bool IsReading() const;
    void MarkProjectChanged() const;
    // The relays every kind makes from a cabinet: geometry, acoustics,
    // recalculation, selection, mute and the amplifier-channel requests.
    void ConnectCommonCabinetSignals(Loudspeaker* cabinet);
    // Names the amplifiers of the cabinets' channels, each once at its
    // first cabinet in the given order, by the project's naming mode; with
    // renameAll false an amplifier that has a name keeps it.
    void NameAmplifiersInOrder(const QList<QSharedPointer<Loudspeaker>>& cabinets, bool renameAll) const;
    // Links source to sink (either may be null): the sink's source and the
    // source's sink; a cabinet without source is unlinked.
    static void SetLinkingPair(const QSharedPointer<Loudspeaker>& source, const QSharedPointer<Loudspeaker>& sink);
    // Mirror pairs of a list: each right-half cabinet takes its twin as
    // source; the middle of an odd count and every left-half cabinet get
    // none. skip tells right-half cabinets that take no source.
    static void LinkSymmetrically(
        const QList<QSharedPointer<Loudspeaker>>& cabinets, const std::function<bool(const Loudspeaker&)>& skip);
    // Links each of the cabinets, in that order, whose linking source it
    // may follow within the recommended link count.
    static void LinkInOrder(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    // Unlinks the linked cabinets that exceed the maximum link count or no
    // longer match their source, then recomputes the unused channels.
    void ValidateLinksOf(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    // The cabinets visited when linking: the right half from the highest
    // index down (symmetrical), every cabinet (sequential), none else.
    QList<QSharedPointer<Loudspeaker>> LinkingOrder(const QList<QSharedPointer<Loudspeaker>>& cabinets) const;
    // How many of a part the group needs: a device part counts the ways of
    // the unlinked cabinets' channels of that model, otherwise the series'
    // count or, when the series has none, the cabinets of that part number.
    int PartCountOf(const QList<QSharedPointer<Loudspeaker>>& cabinets, const QString& partNumber) const;
    // The first cabinet's amplifier and the series take the cable check.
    bool SupportsCablefitFor(const QSharedPointer<Loudspeaker>& first) const;
    // For each of the cabinets with an amplifier channel, the signal-engine
    // output that finally feeds the channel's last connected input.
    QHash<Loudspeaker*, IoChannel*> OutputChannelsOf(const QList<QSharedPointer<Loudspeaker>>& cabinets) const;
    // The cabinets as DXF faces on that layer.
    void ExportOwnCabinetsToDxf(QTextStream& stream, const QString& layer) const;
    // Where the cabinets stand as a row (SourceGroupLayout::SpanOf of their
    // mounting points), its distance clamped as a typed layout's is; a
    // zero span for no cabinets.
    SourceGroupLayout::Span CabinetsSpan() const;

    LoudspeakerList m_loudspeakers;
};
