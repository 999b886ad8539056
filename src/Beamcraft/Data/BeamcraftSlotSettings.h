#pragma once

#include "Utility/Data/Point.h"

#include <QByteArray>
#include <QDateTime>
#include <QFlags>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QVector>
#include <QVersionNumber>

class ApplicationExtended_Interface;
class ProjectServiceProvider_Interface;
class QDomElement;
class QSqlQuery;

namespace Beamcraft
{

enum BeamcraftSlotFlag : int
{
    SlotFlagEmpty = 0x1,
    SlotFlagTargetProfileMismatch = 0x2,
    SlotFlagUserModified = 0x4
};
Q_DECLARE_FLAGS(BeamcraftSlotFlags, BeamcraftSlotFlag)

// The role of a listening plane in a slot's optimisation.
enum PlaneType : int
{
    PlaneTypeListening = 0,
    PlaneTypeReflecting = 1,
    PlaneTypeLevelAvoidance = 2
};

// One of the ten Beamcraft slots of a main array: how an optimisation was
// set up, the target profile it was calculated for, its identity and state.
// The per-cabinet coefficient records of the slot live in the cabinets.
// Slot number 1 is the bypass slot. Temperatures in kelvin, humidity in
// per cent, levels in dB, distances in metres. GUI thread only.
class BeamcraftSlotSettings : public QObject
{
    Q_OBJECT

public:
    static constexpr int LevelDropCount = 3;
    static constexpr int ZoneBoundCount = 2;
    // The size of a session id: two big-endian 64-bit numbers.
    static constexpr int SessionIdSize = 16;

    // Registers a fresh unique id. application may be null; with it the
    // slot follows the venue's room-settings changes.
    BeamcraftSlotSettings(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    // Keeps the unique id registered: copies may share it.
    ~BeamcraftSlotSettings() override;

    // Copies everything but the slot number, the application pointer and
    // the project services; the copied id is registered with this slot's
    // own project services (one reference per holder). No signal.
    BeamcraftSlotSettings& operator=(const BeamcraftSlotSettings& other);

    // A fresh id in place of the current one, which is released.
    void GenerateNewUniqueIds();
    void ClearUniqueIds();
    // Releases the old id and registers the new one (0 registers nothing).
    void SetUniqueId(quint64 id);
    quint64 GetUniqueId() const;
    // The id is not registered again with the new services.
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);

    QString GetName() const;
    // On a slot other than the bypass slot the name marks the slot as
    // modified by the user.
    void SetName(const QString& name);
    QString GetComment() const;
    void SetComment(const QString& comment);
    // UTC.
    QDateTime GetCreatedOn() const;
    void SetCreatedOn(const QDateTime& createdOn);
    // 0.0 outside the list; the single-entry setters ignore an index
    // outside the list.
    double GetLevelDrop(int index) const;
    QVector<double> GetLevelDrops() const;
    void SetLevelDrop(int index, double dB);
    void SetLevelDrops(const QVector<double>& dB);
    double GetLevelDropZoneBound(int index) const;
    QVector<double> GetLevelDropZoneBounds() const;
    void SetLevelDropZoneBound(int index, double bound);
    void SetLevelDropZoneBounds(const QVector<double>& bounds);
    double GetTemperature() const;
    void SetTemperature(double kelvin);
    double GetHumidity() const;
    void SetHumidity(double percent);
    // Venue-object id of a listening plane to its level offset (dB).
    QHash<quint64, double> GetPlaneOffsets() const;
    void SetPlaneOffsets(const QHash<quint64, double>& offsets);
    // Venue-object id of a listening plane to its role; a plane with an
    // offset but no type counts as a listening plane.
    QHash<quint64, PlaneType> GetPlaneTypes() const;
    void SetPlaneTypes(const QHash<quint64, PlaneType>& types);
    double GetPowerGlory() const;
    void SetPowerGlory(double powerGlory);
    // 1..10 once the owner assigned it; 0 before.
    int GetSlotNumber() const;
    void SetSlotNumber(int slotNumber);
    QByteArray GetSessionID() const;
    void SetSessionID(const QByteArray& sessionId);
    quint64 GetSelectedPlaneId() const;
    void SetSelectedPlaneId(quint64 planeId);
    // World coordinates, metres.
    QList<Point> GetTargetProfile() const;
    void SetTargetProfile(const QList<Point>& profile);
    // Milliseconds since the epoch of the last room-settings change seen.
    qint64 GetVenueSessionId() const;
    BeamcraftSlotFlags GetFlags() const;
    // Emits FlagsChanged when the flags change.
    void SetFlags(BeamcraftSlotFlags flags);
    void AddOrRemoveFlag(BeamcraftSlotFlag flag, bool add);
    // The version of the slot's coefficient data; empty when there is none.
    QVersionNumber GetBeamcraftDataVersion() const;
    void SetBeamcraftDataVersion(const QVersionNumber& version);

    // Back to a pristine slot with the project's air; the bypass slot keeps
    // its name and comment. Always emits Cleared, FlagsChanged and
    // BeamcraftDataVersionChanged.
    void Clear();
    // Keeps the settings, drops the results.
    void ClearBeamcraftData();
    // The first 8 bytes: time, the last 8 the created-on time, both in
    // milliseconds since the epoch (0 for an empty slot).
    void CreateAndSetSessionId(const QDateTime& time);

    bool IsBypass() const;
    bool IsEmpty() const;
    bool HasTargetProfileMismatch() const;
    bool IsUserModified() const;
    bool ContainsHfTrimData() const;
    bool ContainsHfc5Data() const;
    bool IsInWarningState() const;
    // Empty exactly when the slot is not in a warning state.
    QString GetWarningMessageText() const;
    bool HasReflectingPlane() const;
    bool HasLevelAvoidancePlane() const;
    // An empty slot and the bypass slot match any profile; otherwise point
    // by point within 0.1 m on each axis.
    bool TargetProfileEquals(const QList<Point>& profile) const;
    void ConvertPlaneTypes(PlaneType from, PlaneType to);

    // --- project file: tables BeamcraftSlots, BeamcraftSlotsAdditionalData
    // and BeamcraftPlaneOffsets, in the layouts of their stored versions.
    // True also when no row exists for the slot's id (the slot then stays
    // cleared, with the plane maps that were read).
    bool Read(const QString& connectionName);
    bool ReadPlaneOffsets(const QString& connectionName);
    bool PrepareDbSelectQuery(QSqlQuery& query, quint64 id) const;
    bool PrepareDbSelectQueryPlaneOffsets(QSqlQuery& query, quint64 id) const;
    void FixFlagsAfterRead(const QVersionNumber& slotTableVersion);
    // The slot rows and its plane offsets, all or none: a failed statement
    // undoes the slot's rows and the enclosing transaction goes on.
    bool Write(const QString& connectionName, quint64 sourceGroupId) const;
    bool WritePlaneOffsets(const QString& connectionName) const;

    // --- the XML element of a slot (the owner names it).
    bool Write(QDomElement& element) const;
    bool WritePlaneOffsets(QDomElement& element) const;
    // False when a counted value did not convert; what was read stays.
    bool Read(const QDomElement& element);
    bool ReadPlaneOffsets(const QDomElement& planeOffsets);

    // The target-profile BLOB: little-endian point count, then x, y, z of
    // each point as doubles; a BLOB that ends early reads as no profile.
    static QByteArray TargetProfileToBlob(const QList<Point>& profile);
    static QList<Point> TargetProfileFromBlob(const QByteArray& blob);

public slots:
    void OnRoomSettingsChanged();

signals:
    void NameChanged(int slotNumber, const QString& name);
    void CommentChanged(int slotNumber, const QString& comment);
    void Cleared();
    void FlagsChanged(int slotIndex, Beamcraft::BeamcraftSlotFlags newFlags);
    void BeamcraftDataVersionChanged(int slotIndex, const QVersionNumber& version);

private:
    int SlotIndex() const;
    bool HasPlaneOfType(PlaneType type) const;
    bool ExecuteSlotInserts(QSqlQuery& slotRow, QSqlQuery& additionalRow) const;

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    QString m_name;
    QString m_comment;
    QVector<double> m_levelDrops;
    QVector<double> m_levelDropZoneBounds;
    double m_temperature = 0.0;
    double m_humidity = 0.0;
    QHash<quint64, double> m_planeOffsets;
    double m_powerGlory = 0.5;
    quint64 m_uniqueId = 0;
    QByteArray m_sessionId;
    int m_slotNumber = 0;
    QDateTime m_createdOn;
    quint64 m_selectedPlaneId = 0;
    qint64 m_venueSessionId = 0;
    BeamcraftSlotFlags m_flags;
    QList<Point> m_targetProfile;
    QHash<quint64, PlaneType> m_planeTypes;
    QVersionNumber m_beamcraftDataVersion;
};

} // namespace Beamcraft

Q_DECLARE_OPERATORS_FOR_FLAGS(Beamcraft::BeamcraftSlotFlags)
Q_DECLARE_METATYPE(Beamcraft::BeamcraftSlotFlags)
