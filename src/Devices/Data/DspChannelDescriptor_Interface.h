#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Data/Complex.h"

#include <QMap>
#include <QString>
#include <QVector>
#include <QtPlugin>

class LoudspeakerSetup;

// How one source point of a cabinet model is driven by one amplifier model.
// Host and plug-ins cast to this interface by its id, never by class, and
// the order of the operations is part of that contract: append, never
// reorder. Every operation only reads, so any thread may call them.
//
// A switch state maps a controller-setup switch number to its selected
// position; switches 4 and 5 are the low and mid coupling positions.
class DspChannelDescriptor_Interface
{
public:
    virtual QString GetName() const = 0;
    // Lower bound for a source point's delay in seconds (always 0.0: the
    // setup's own delay is already part of its transfer function).
    virtual double GetDelay(int setupKey) const = 0;
    // The 249-point 1/24-octave grid in Hz that frequency indices refer to.
    virtual QVector<double> GetFrequencyVector() const = 0;
    // Complex response at point frequencyIndex of GetFrequencyVector();
    // 0 + 0i for an unknown setup key or an index outside the grid.
    virtual Complex GetTransferFunction(int frequencyIndex, int setupKey, const QMap<int, int>& switches,
        bool withSensitivity, bool withQhEq) const = 0;
    // Hz.
    virtual double GetMergeFrequency(int setupKey) const = 0;
    virtual double GetLowOptFrequency(int setupKey) const = 0;
    virtual double GetHighOptFrequency(int setupKey) const = 0;
    // A Trevalo::AmplifierOutputMode value, passed on unchecked.
    virtual int GetDefaultOutputMode() const = 0;
    virtual int GetDefaultLoudspeakerSetupKey(Trevalo::Mounting mounting) const = 0;
    // The map does not own the setups; the descriptor does.
    virtual QMap<int, LoudspeakerSetup*> GetLoudspeakerSetups() const = 0;
    virtual int GetSpeakerId(int setupKey) const = 0;
    virtual int GetSpeakerType(int setupKey) const = 0;
    virtual QString GetSwitchDescription(int setupKey, int switchNumber) const = 0;
    virtual QMap<int, QString> GetSwitchValues(int setupKey, int switchNumber) const = 0;
    virtual int GetMaxLink() const = 0;
    virtual int GetRecommendedLink() const = 0;
    // Names the measured directivity set of the source point for a switch
    // state; "default" for an unknown setup key.
    virtual QString GetBalloonDataKey(int setupKey, const QMap<int, int>& switches) const = 0;

protected:
    // Never deleted through the interface: the owning plug-in deletes the
    // descriptor as a QObject.
    ~DspChannelDescriptor_Interface() = default;
};

#define DspChannelDescriptor_Interface_iid "com.kelvon.Trevalo.AmplifierChannelDescriptor_Interface/1.0"
Q_DECLARE_INTERFACE(DspChannelDescriptor_Interface, DspChannelDescriptor_Interface_iid)
