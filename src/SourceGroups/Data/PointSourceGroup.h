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

    // One EASE configuration file per cabinet: negative on failure. The
    // group's GLL writer comes with the group itself; until then -1.
    int ExportToEase(const QString& path);
    // One record per cabinet in the EASE coordinates file, adding 1 to the
    // counter after each; -1 at an empty cabinet entry, else 0.
    int ExportToEaseCoordinates(QTextStream& stream, int& counter);
    // The cabinets as DXF faces on "CabinetsPointSourceGroup".
    void ExportToDxf(QTextStream& stream);

signals:
    void SwitchChanged(int switchNumber, int value);
};
