#pragma once

#include "SourceGroups/Data/LoudspeakerListGroup_Abstract.h"

class QTextStream;

// A group of freely placed cabinets. Its cabinet list is read by the
// render threads and guarded by the list's own mutex.
class PointSourceGroup : public LoudspeakerListGroup_Abstract
{
    Q_OBJECT
    Q_PROPERTY(double minimumDistanceTestPoint READ GetMinimumDistancePhaseResponseTestPoint)
    Q_PROPERTY(double deltaT READ GetDeltaT WRITE SetDeltaT)

public:
    PointSourceGroup(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~PointSourceGroup() override;
    // Copies the other group's settings and cabinets; call Initialize()
    // afterwards.
    PointSourceGroup& operator=(const PointSourceGroup& other);

    using SourceGroup_Abstract::ConfigureDevices;
    using SourceGroup_Abstract::Read;
    using SourceGroup_Abstract::Write;

    void ConfigureDevices(bool update, RemoteAddress* address) override;
    int GetMaxLoudspeakerCount() override;
    QList<QObject*> GetAllowedLoudspeakerDescriptors(int index) override;
    bool IsSymmetric() const override;
    QSet<FunctionGroup::FunctionGroupMode> GetValidFunctionGroupModes() const override;

    // Storage: the group's rows and its XML element ("PointSourceGroup").
    quint64 Write(const QString& connectionName, bool exportMode) const override;
    bool Read(const QString& connectionName) override;
    bool Write(QDomElement& element) const override;
    bool Read(const QDomElement& element, bool fromOlderProject, int version) override;

    void SetSymmetric(bool symmetric);
    // Sets the switch on the group's cabinets of that class.
    void SetSwitch(int switchNumber, int value, Trevalo::LoudspeakerTypeFlags cabinetClass);
    QList<QSharedPointer<Loudspeaker>> GetLoudspeakers() const;
    // Checked when every cabinet is muted, unchecked when none is.
    Qt::CheckState GetMuteState() const;
    // Checked mutes, unchecked unmutes every cabinet.
    void SetMuteState(Qt::CheckState state);
    void Calculate();
    // The first cabinet with balloon data; none when no cabinet has any.
    void SelectDefaultLoudspeakerForAlignment();
    void SetSelectedLoudspeakerForAlignmentIndex(int index);
    QSharedPointer<Loudspeaker> GetSelectedLoudspeakerForAlignment() const;
    Point GetPhaseResponseTestPointAtZeroDegree() const;
    // Metres.
    double GetMinimumDistancePhaseResponseTestPoint() const;
    // Seconds.
    double GetDeltaT() const;
    void SetDeltaT(double seconds);

    QString GetValidFilename() const;
    // The proposed path of the group's file (".kvep").
    QString GetImportExportPath() const;
    static void SetImportExportPath(const QString& directory);
    bool ExportToFile(const QString& path);
    bool ImportFromFile(const QString& path);

    // One EASE configuration file per cabinet k = 1, 2, ...:
    // "<name>_<kk>.<suffix>", written by the series' own export (format
    // version 1). -1 without series or cabinets, or (after an error box)
    // when a cabinet has no acoustic data; -8 when a file cannot be
    // written. Stops at the first failure; a failed file is not replaced.
    // The group's GLL writer of format version 2 comes with the group
    // itself; until then such a series gives -1, and so does a series that
    // offers no format at all (an empty file would not be an export).
    int ExportToEase(const QString& path);
    // One record per cabinet in the EASE coordinates file, adding 1 to the
    // counter after each; -1 at an empty cabinet entry, else 0.
    int ExportToEaseCoordinates(QTextStream& stream, int& counter);
    // The cabinets as DXF faces on "CabinetsPointSourceGroup".
    void ExportToDxf(QTextStream& stream);

signals:
    void SwitchChanged(int switchNumber, int value);
    void SymmetricChanged(bool symmetric);
    void MuteStateChanged();
    void MinimumDistancePhaseResponseTestPointChanged(double distance);
    void SelectedLoudspeakerForAlignmentChanged(QSharedPointer<Loudspeaker> cabinet);

private:
    bool m_symmetric = false;
    int m_selectedLoudspeakerForAlignmentIndex = -1;
    double m_minimumDistanceTestPoint = 0.0;
    double m_deltaT = 0.0;
};
