#pragma once

#include "SourceGroups/Data/SourceGroup_Abstract.h"

class QTextStream;

// A subwoofer array.
class SubArray : public SourceGroup_Abstract
{
    Q_OBJECT

public:
    SubArray(ApplicationExtended_Interface* application,
             const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
             QObject* parent = nullptr);

    Trevalo::SourceGroupType GetType() const override;

    // Seconds.
    double GetRelativeDelay() const;
    // Negative values become 0; a change below 1e-5 s is ignored. Becomes
    // the delay offset of every cabinet.
    void SetRelativeDelay(double seconds);
    void SetSwitch(int switchNumber, int value);
    bool GetMute() const;
    void SetMute(bool mute);
    bool IsMixedSubArray() const;
    void SetMixedSubArray(bool mixed);
    bool IsAlternateDispersionModeSupported() const;
    void SetAlternateDispersionModeSupported(bool supported);
    Trevalo::MixedSubArrayFilterMode GetMixedSubArrayFilterMode() const;
    void SetMixedSubArrayFilterMode(Trevalo::MixedSubArrayFilterMode mode);

    // One record per cabinet in the EASE coordinates file, all with the
    // counter's number, which then grows by 1; -1 at an empty cabinet entry
    // (before the counter changes), else 0.
    int ExportToEaseCoordinates(QTextStream& stream, int& counter);
    // The cabinets as DXF faces on "CabinetsSUBArray".
    void ExportToDxf(QTextStream& stream);

signals:
    void DelayChanged(double seconds);
    void SwitchChanged(int switchNumber, int value);
    void MuteChanged(bool mute);

private:
    double m_relativeDelay = 0.0;
    bool m_mute = false;
    bool m_mixed = false;
    bool m_alternateDispersionModeSupported = false;
    Trevalo::MixedSubArrayFilterMode m_mixedSubArrayFilterMode = Trevalo::MixedSubArrayFilterModeNone;
};
