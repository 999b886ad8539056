#pragma once

#include "SourceGroups/Data/LoudspeakerListGroup_Abstract.h"

class QTextStream;

// A subwoofer array. Its cabinet list is read by the render threads and
// guarded by the list's own mutex.
class SubArray : public LoudspeakerListGroup_Abstract
{
    Q_OBJECT
    Q_PROPERTY(double minimumDistanceTestPoint READ GetMinimumDistancePhaseResponseTestPoint)
    Q_PROPERTY(double deltaT READ GetDeltaT WRITE SetDeltaT)

public:
    SubArray(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~SubArray() override;
    // Copies the other array's settings and cabinets; call Initialize()
    // afterwards.
    SubArray& operator=(const SubArray& other);

    using SourceGroup_Abstract::ConfigureDevices;
    using SourceGroup_Abstract::Read;
    using SourceGroup_Abstract::Write;

    void ConfigureDevices(bool update, RemoteAddress* address) override;
    int GetMaxLoudspeakerCount() override;
    QList<QObject*> GetAllowedLoudspeakerDescriptors(int index) override;
    bool IsSymmetric() const override;
    QSet<FunctionGroup::FunctionGroupMode> GetValidFunctionGroupModes() const override;

    // Storage: the group's rows and its XML element ("SubArray").
    quint64 Write(const QString& connectionName, bool exportMode) const override;
    bool Read(const QString& connectionName) override;
    bool Write(QDomElement& element) const override;
    bool Read(const QDomElement& element, bool fromOlderProject, int version) override;

    void SetSymmetric(bool symmetric);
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
    // Recalculates now and restarts the recalculation after delayMs.
    void Calculate(int delayMs);
    Point GetPhaseResponseTestPoint() const;
    void SetPhaseResponseTestPoint(const Point& point);
    // Metres: the shortest distance from the cabinets to the test point.
    double GetMinimumDistancePhaseResponseTestPoint() const;
    // Seconds.
    double GetDeltaT() const;
    void SetDeltaT(double seconds);

    QString GetValidFilename() const;
    // The proposed path of the array's file (".kvesa").
    QString GetImportExportPath() const;
    static void SetImportExportPath(const QString& directory);
    bool ExportToFile(const QString& path);
    bool ImportFromFile(const QString& path);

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
    void SymmetricChanged(bool symmetric);
    void PhaseResponseTestPointChanged(const Point& point);
    void MinimumDistancePhaseResponseTestPointChanged(double distance);

private:
    bool m_symmetric = false;
    double m_relativeDelay = 0.0;
    bool m_mute = false;
    bool m_mixed = false;
    bool m_alternateDispersionModeSupported = false;
    Trevalo::MixedSubArrayFilterMode m_mixedSubArrayFilterMode = Trevalo::MixedSubArrayFilterModeNone;
    Point m_phaseResponseTestPoint;
    double m_minimumDistanceTestPoint = 0.0;
    double m_deltaT = 0.0;
};
