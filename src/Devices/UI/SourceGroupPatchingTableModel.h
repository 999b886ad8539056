#pragma once

#include "Devices/UI/LoudspeakerPatchingColumn.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSharedPointer>
#include <QStringList>

class AmplifierOutputChannel;
class ApplicationExtended_Interface;
class AudioNetworkDevice_Abstract;
class DevicesManager;
class Loudspeaker;
class SourceGroup_Abstract;

// The patch of one source group: a row per cabinet, 21 columns from the
// cabinet's identity and acoustic settings to its amplifier channel,
// remote ID and network feed. Every cell is read from the cabinet, its
// channel and the devices model on request; the model keeps only the row
// keys (the cabinets' unique ids) and the network devices chosen in the
// network columns, and emits no dataChanged: the view follows the objects.
class SourceGroupPatchingTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    SourceGroupPatchingTableModel(ApplicationExtended_Interface* application, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetSourceGroup(QSharedPointer<SourceGroup_Abstract> group);
    QSharedPointer<SourceGroup_Abstract> GetSourceGroup() const { return m_sourceGroup; }
    void Reset();
    bool InsertRow(int row, const QString& id, const QModelIndex& parent = QModelIndex());
    bool InsertRows(int row, int count, const QStringList& ids, const QModelIndex& parent = QModelIndex());
    bool removeRow(int row, const QModelIndex& parent = QModelIndex());
    bool moveRow(const QModelIndex& srcParent, int srcRow, const QModelIndex& dstParent, int dstRow);
    int GetRowOfUniqueId(quint64 id) const;
    quint64 GetUniqueIdOfRow(int row) const;

    // The cabinets in row order.
    QList<QSharedPointer<Loudspeaker>> GetAllLoudspeakers() const;
    // The cabinets of a group in the order its patch table lists them.
    static QList<QSharedPointer<Loudspeaker>> RowOrder(const SourceGroup_Abstract* group);
    AmplifierOutputChannel* GetAmplifierChannel(int row) const;
    // Whether the network columns 16 to 19 of the row may be edited: the
    // row of the cabinet the others of the group are linked from.
    static bool IsAudioNetworkingEditingAlowed(QSharedPointer<SourceGroup_Abstract> group, int row);
    // Whether the link cell of the row may be edited.
    static bool IsLinkEditable(const SourceGroup_Abstract* group, int row, int rowCount, const Loudspeaker* cabinet);
    // Gives the row's channel the remote address after the start channel's.
    bool IncrementRemId(int row, AmplifierOutputChannel* startChannel);

signals:
    void ConnectChannelsNecessary(int row);
    void BridgeonOutputUpdateNecessary(QList<QSharedPointer<Loudspeaker>> loudspeakers);
    void MatrixonOutputUpdateNecessary(QList<QSharedPointer<Loudspeaker>> loudspeakers);
    void EditorUpdateNecessary(Loudspeaker* loudspeaker, TrevaloTables::LoudspeakerPatchingColumn column);
    void UnassignmentNecessary(QModelIndex index);

private:
    QSharedPointer<Loudspeaker> LoudspeakerOfRow(int row) const;
    void DropRowCabinets() const;
    DevicesManager* Devices() const;
    bool IsShownGroup() const;
    // The key under which a row's chosen network devices are kept: the
    // cabinet that carries the group's network patch, so a choice stays
    // with its cabinet when rows move or go.
    quint64 CacheKey(int row) const;
    void PrimeCaches(int row);

    QVariant GetLoudspeakerIndex(
        const QSharedPointer<SourceGroup_Abstract>& group, Loudspeaker* cabinet, int role) const;
    QVariant GetSwitch(Loudspeaker* cabinet, int role, int switchIndex) const;
    QVariant GetInputMode(Loudspeaker* cabinet, int role) const;
    QVariant GetInputSource(const QSharedPointer<SourceGroup_Abstract>& group, Loudspeaker* cabinet, int role) const;
    QVariant GetOutputMode(Loudspeaker* cabinet, int role) const;
    QVariant GetOutputChannel(Loudspeaker* cabinet, int role) const;
    QVariant GetRemId(Loudspeaker* cabinet, int role) const;
    QVariant GetPrimaryAudioNetworkDevice(
        int row, const QSharedPointer<SourceGroup_Abstract>& group, Loudspeaker* cabinet, int role) const;
    QVariant GetPrimaryAudioNetworkDeviceOutput(
        int row, const QSharedPointer<SourceGroup_Abstract>& group, Loudspeaker* cabinet, int role) const;
    QVariant GetSecondaryAudioNetworkDevice(
        int row, const QSharedPointer<SourceGroup_Abstract>& group, Loudspeaker* cabinet, int role) const;
    QVariant GetSecondaryAudioNetworkDeviceOutput(
        int row, const QSharedPointer<SourceGroup_Abstract>& group, Loudspeaker* cabinet, int role) const;
    QVariant GetSecondaryAudioNetworkDeviceRemoteId(
        const QSharedPointer<SourceGroup_Abstract>& group, Loudspeaker* cabinet, int role) const;
    QVariant NetworkDevice(
        int row, const QSharedPointer<SourceGroup_Abstract>& group, Loudspeaker* cabinet, int role, bool bridge) const;

    void SetLinked(const QSharedPointer<Loudspeaker>& cabinet, const QVariant& value);
    void SetRemId(const QSharedPointer<Loudspeaker>& cabinet, const QVariant& value);
    // The names rule first (a name, no control character); what the
    // channel then makes of the name is told when it differs.
    void SetChannelName(const QSharedPointer<Loudspeaker>& cabinet, const QVariant& value);
    void SetPrimaryAudioNetworkDevice(
        const QSharedPointer<Loudspeaker>& cabinet, const QModelIndex& index, const QVariant& value);
    void SetSecondaryAudioNetworkDevice(
        const QSharedPointer<Loudspeaker>& cabinet, const QModelIndex& index, const QVariant& value);

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<SourceGroup_Abstract> m_sourceGroup;
    QStringList m_rowKeys;
    // By CacheKey; data() records devices it finds for the second array
    // of a pair, hence mutable.
    mutable QHash<quint64, AudioNetworkDevice_Abstract*> m_bridgeonCache;
    mutable QHash<quint64, AudioNetworkDevice_Abstract*> m_matrixonCache;
    // The group's cabinets in row order, as LoudspeakerOfRow last made
    // them in this turn of the event loop.
    mutable QList<QSharedPointer<Loudspeaker>> m_rowCabinets;
    mutable bool m_rowCabinetsDropPosted = false;
};
