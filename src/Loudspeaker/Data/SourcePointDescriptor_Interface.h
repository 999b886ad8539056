#pragma once

#include "Common/Controller/Common.h"
#include "Loudspeaker/Data/BalloonDataLookup.h"
#include "Utility/Data/Complex.h"
#include "Utility/Data/Point.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>
#include <QtPlugin>

class QObject;

// One acoustic source of a cabinet model as the placed source points see
// it. Descriptor objects cross the plug-in boundary as QObject* and are cast
// to this interface by id.
//
// Lengths in metres in the cabinet's frame, angles in degrees, frequencies
// in Hz. The geometry and DSP-channel operations read immutable data and may
// be called from any thread; the balloon-data operations may be called from
// any thread while a load runs (they answer nothing or a complete set).
//
// The order of the operations is part of the contract between host and
// plug-ins: append, never reorder.
class SourcePointDescriptor_Interface
{
public:
    enum ReadBalloonDataMode : int
    {
        // Loads on the calculation pool; BalloonDataChanged() follows
        // every file read.
        ReadBalloonDataInBackground = 0,
        // Loads at once in the calling thread.
        ReadBalloonDataImmediately = 1
    };

    virtual Point GetOrigin(Trevalo::Mounting mounting) const = 0;
    virtual Point GetCenter(Trevalo::Mounting mounting) const = 0;
    // Frequencies of the balloon data; empty while none is loaded.
    virtual QVector<double> GetFrequencyVector() const = 0;
    virtual QList<double> GetVerticalAngles(Trevalo::Mounting mounting) const = 0;
    // Some balloon file of this source point exists and is usable.
    virtual bool HasBalloonData() const = 0;
    virtual bool HasFlushMountAttenuation() const = 0;
    // Directivity at the grid frequency nearest to frequency. theta: from
    // the main axis (0 on axis, 180 to the rear); phi: about the main axis
    // (90 and 270 are the vertical plane). verticalAngle: the source point's
    // vertical angle, used only with flush-mount attenuation (pass 0
    // otherwise). (0, 0) while no balloon data is loaded or when the
    // direction lies outside the measured grid.
    virtual Complex GetBalloonData(const QString& key, double frequency, double theta, double phi, bool verticalPlane,
        double verticalAngle) const = 0;
    // Bare file name of the set read for key; empty before it was read.
    virtual QString GetBalloonDataFilename(const QString& key) const = 0;
    virtual QString GetDefaultAmplifier() const = 0;
    // The DSP channel descriptor for an amplifier model (the default
    // amplifier's when amplifier is empty), or null. Not owned.
    virtual QObject* GetDspChannelDescriptor(const QString& amplifier) const = 0;
    virtual QString GetSwitchDescription(int switchNumber, Trevalo::Mounting mounting) const = 0;
    virtual QMap<int, QString> GetSwitchValues(int switchNumber, Trevalo::Mounting mounting) const = 0;
    // Grid of the loaded balloon data; 0 while none is loaded.
    virtual double GetPhiStepWidth() const = 0;
    virtual double GetThetaStepWidth() const = 0;
    virtual int GetNH() const = 0;
    virtual int GetNV() const = 0;
    // Starts (background) or performs (immediately) the loading of the
    // balloon data, once per descriptor. Called from the GUI thread.
    virtual void ReadBalloonData(ReadBalloonDataMode mode) = 0;
    // Whether a background load of the balloon data has yet to end: from
    // its start until its end has reached the descriptor's thread, which
    // then signals BalloonDataChanged once more. What is calculated
    // meanwhile may miss balloon data still on their way.
    virtual bool IsReadingBalloonData() const { return false; }
    // What GetBalloonData(key, frequencies[k], ...) reads, resolved for
    // blocks of directions: lookup gets the grid, the balloon's rotation and
    // the flush-mount attenuation, slices[k] (k < count) the values at the
    // grid frequency nearest to frequencies[k] (null while no balloon data
    // is loaded). A block read through them gives exactly what
    // GetBalloonData gives direction by direction. False, and nothing
    // written, where the descriptor offers no such lookup: GetBalloonData
    // serves then.
    virtual bool GetBalloonDataLookup(const QString& /*key*/, const double* /*frequencies*/, int /*count*/,
        bool /*verticalPlane*/, double /*verticalAngle*/, BalloonDataLookup& /*lookup*/,
        BalloonDataSlice* /*slices*/) const
    {
        return false;
    }
    // An address that changes whenever what GetBalloonDataLookup reads
    // changes (a newly read file), so that a caller may keep a lookup while
    // it stays; null where the descriptor offers none: lookups are then
    // resolved every time.
    virtual const void* GetBalloonDataIdentity() const { return nullptr; }
    // Every direction reads (1, 0) at every frequency, so that a caller need
    // not know the direction to a listening point, only its distance.
    virtual bool IsOmnidirectional() const { return false; }

protected:
    // Descriptors are destroyed through QObject, never through this
    // interface.
    ~SourcePointDescriptor_Interface() = default;
};

#define SourcePointDescriptor_Interface_iid "com.kelvon.Trevalo.SourcePointDescriptor_Interface/1.0"
Q_DECLARE_INTERFACE(SourcePointDescriptor_Interface, SourcePointDescriptor_Interface_iid)
