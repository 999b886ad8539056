#pragma once

#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

#include <QPointer>
#include <QVector>

class LoudspeakerSeries_Interface;
class QTextStream;
class TiltmarkDevice;

// A line array of cabinets of one series, optionally one side of a
// left/right pair, with ten Beamcraft slots.
class MainArrayController : public SourceGroup_Abstract
{
    Q_OBJECT

public:
    static constexpr int BeamcraftSlotCount = 10;

    // fromOutside false only for the partner an array makes for itself.
    MainArrayController(ApplicationExtended_Interface* application,
                        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                        bool fromOutside, QObject* parent = nullptr);

    Trevalo::SourceGroupType GetType() const override;
    QList<QSharedPointer<Loudspeaker>> GetAllLoudspeakers(bool includeLinked, bool includeChildren) const override;
    // The array's own cabinets, and with includePartner those of its partner.
    QList<QSharedPointer<Loudspeaker>> GetLoudspeakers(bool includeLinked, bool includePartner) const;
    int GetLoudspeakerCount() const;
    // The subwoofer (top) cabinets in array order; with includePartner those
    // of the partner follow.
    QList<QSharedPointer<Loudspeaker>> GetSubLoudspeakers(bool includeLinked, bool includePartner) const;
    QList<QSharedPointer<Loudspeaker>> GetTopLoudspeakers(bool includeLinked, bool includePartner) const;
    // The narrow- and wide-dispersion top cabinets of the array itself.
    QList<QSharedPointer<Loudspeaker>> GetLowDispersionLoudspeakers() const;
    QList<QSharedPointer<Loudspeaker>> GetHighDispersionLoudspeakers() const;

    Trevalo::Mounting GetMounting() const;
    void SetMounting(Trevalo::Mounting mounting);
    // True for the flown mountings (flown, flown horizontal, installation).
    bool IsFlown() const;
    // Degrees: the splay of the stacked rigging hardware; 0 without it.
    double GetStackedRiggingHardwareSplay() const;
    void FillSnapshot(Snapshot* snapshot) const override;

    QObject* GetLoudspeakerSeries() const;
    void SetLoudspeakerSeries(QObject* series);

    // true creates the partner array (owned by this array); false drops it.
    void SetPair(bool pair);
    bool IsPair() const;
    // Null when the array has no partner.
    QSharedPointer<MainArrayController> GetNext() const;

    // Seconds; on every cabinet and on the partner.
    void SetDelay(double seconds);
    // Seconds: the delay of the array's cabinets (the minimum delay when it
    // has none).
    double GetDelay() const;
    // The value of a controller switch for the cabinets of a class (tops or
    // subs); -99 when not available.
    int GetSwitch(int switchNumber, Trevalo::LoudspeakerTypeFlags cabinetClass) const;
    void SetSwitch(int switchNumber, int value, Trevalo::LoudspeakerTypeFlags cabinetClass);
    bool GetMute() const;
    void SetMute(bool mute);

    bool IsBeamcraftEnabled() const;
    void SetBeamcraftEnabled(bool enabled);
    QVector<Beamcraft::BeamcraftSlotSettings*> GetBeamcraftSlotSettingsList() const;
    // Null when no slot is selected.
    Beamcraft::BeamcraftSlotSettings* GetCurrentBeamcraftSlotSettings() const;
    void SetCurrentBeamcraftSlotIndex(int index);
    int GetCurrentBeamcraftSlotIndex() const;
    // Gives every empty slot the default target profile.
    void SetDefaultTargetProfile();

    bool IsTiltmarkEnabled() const;
    TiltmarkDevice* GetTiltmarkDevice() const;
    void SetTiltmarkDevice(TiltmarkDevice* device);
    // false unassigns the array's inclinometer.
    void EnableTiltmark(bool enable, bool withUndo);

    // The array's EASE configuration file(s), written by the series' own
    // export (format version 1) or as the project's older array text when
    // the series offers no configuration format; a pair writes
    // "<name>_L.<suffix>" and then "<name>_R.<suffix>". -1 without cabinets
    // or series, -7 when a file cannot be written; a failed file is not
    // replaced. The GLL writer of versions 2 and 3 comes with the array's
    // rigging geometry; until then those series give -1.
    int ExportToEase(const QString& path);
    // The array's record (two for a pair, with one number) in the EASE
    // coordinates file; adds 1 to the counter once. Always 0.
    int ExportToEaseCoordinates(QTextStream& stream, int& counter);
    // The cabinets as DXF faces on "CabinetsMainArray", for a pair with the
    // suffix "_L" and the partner's with "_R".
    void ExportToDxf(QTextStream& stream);

signals:
    void DelayChanged(double seconds);
    void SwitchChanged(int switchNumber, int value);
    void MuteChanged(bool mute);
    void PairChanged(bool pair);
    void TiltmarkEnabledChanged(bool enabled);

private:
    int ExportToEaseFile(const QString& path, LoudspeakerSeries_Interface* series);

    QVector<Beamcraft::BeamcraftSlotSettings*> m_beamcraftSlots;
    int m_currentBeamcraftSlotIndex = -1;
    bool m_beamcraftEnabled = false;
    QSharedPointer<MainArrayController> m_next;
    QPointer<QObject> m_series;
    bool m_mute = false;
    QMap<int, int> m_topSwitches;
    QMap<int, int> m_subSwitches;
    bool m_tiltmarkEnabled = false;
    Trevalo::Mounting m_mounting = Trevalo::MountingFlown;
    QPointer<TiltmarkDevice> m_tiltmarkDevice;
};
