#pragma once

#include "SourceGroups/Data/SourceGroup_Abstract.h"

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

signals:
    void SwitchChanged(int switchNumber, int value);
};
