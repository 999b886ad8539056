#pragma once

#include "SourceGroups/Data/SourceGroup_Abstract.h"

class QTextStream;

// A group of freely placed cabinets.
class PointSourceGroup : public SourceGroup_Abstract
{
    Q_OBJECT

public:
    PointSourceGroup(ApplicationExtended_Interface* application,
                     const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                     QObject* parent = nullptr);

    Trevalo::SourceGroupType GetType() const override;
    // Sets the switch on the group's cabinets of that class.
    void SetSwitch(int switchNumber, int value, Trevalo::LoudspeakerTypeFlags cabinetClass);

    // The series plug-in object of the group's cabinets; may be null.
    QObject* GetLoudspeakerSeries() const;
    void SetLoudspeakerSeries(QObject* series);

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

private:
    QPointer<QObject> m_series;
};
