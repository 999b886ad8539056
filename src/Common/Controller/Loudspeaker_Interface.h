#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Data/Point.h"

#include <QList>
#include <QString>
#include <QtPlugin>

// Controller setups of a placed cabinet. The setup key (-1, 0 or 1) names a
// setup in the source points' controller setups; the id also tells which
// kind of cabinet the key belongs to.
enum LoudspeakerSetupId : int
{
    LoudspeakerSetupBeamcraft = -1,
    LoudspeakerSetupKey0 = 0,
    LoudspeakerSetupKey1 = 1,
    LoudspeakerSetupSplayRange2Key0 = 2,
    LoudspeakerSetupSplayRange2Key1 = 3,
    LoudspeakerSetupMainArraySubKey0 = 4,
    LoudspeakerSetupMainArraySubKey1 = 5
};

// The view of a placed cabinet that series plug-ins get. Levels in dB,
// angles in degrees.
//
// The order of the operations is part of the contract between host and
// plug-ins: append, never reorder.
class Loudspeaker_Interface
{
public:
    virtual QString GetName() const = 0;
    virtual Trevalo::LoudspeakerTypeFlags GetLoudspeakerType() const = 0;
    virtual int GetCabinetsPerSubArrayPosition() const = 0;
    virtual bool HasAlternateDispersionMode() const = 0;
    virtual QString GetSwitchDescription(int switchNumber) const = 0;
    virtual QList<Point> GetSplaylinks() const = 0;
    // true: the acoustic splay angle; false: the mechanical one.
    virtual double GetSplayAngle(bool acoustic) const = 0;
    virtual double GetLevel() const = 0;
    virtual LoudspeakerSetupId GetLoudspeakerSetupId() const = 0;
    // 0 for a switch number the cabinet does not know.
    virtual int GetSwitch(int switchNumber) const = 0;
    virtual double GetNominalDispersionHor() const = 0;
    virtual double GetNominalDispersionVer() const = 0;
    virtual QString GetPartNumber() const = 0;
    virtual void SetCompressible(bool compressible) = 0;
    virtual void SetCompressionMode(bool compressionMode) = 0;

protected:
    // Cabinets are destroyed as QObjects, never through this interface.
    ~Loudspeaker_Interface() = default;
};

#define Loudspeaker_Interface_iid "com.kelvon.Trevalo.Loudspeaker_Interface/1.1"
Q_DECLARE_INTERFACE(Loudspeaker_Interface, Loudspeaker_Interface_iid)
