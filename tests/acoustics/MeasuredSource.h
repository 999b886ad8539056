#pragma once

#include "AcousticFixture.h"

#include "Loudspeaker/Data/SourcePointDescriptor.h"

namespace TestSupport
{

// A source on the flat channel whose directivity is a loaded balloon file,
// served direction by direction and for blocks, as a real descriptor serves
// it.
class MeasuredSource : public FlatSourceDescriptor
{
public:
    explicit MeasuredSource(const SourcePointDescriptor* measured, QObject* parent = nullptr)
        : FlatSourceDescriptor(parent), m_measured(measured)
    {
    }
    Complex GetBalloonData(const QString& key, double frequency, double theta, double phi, bool verticalPlane,
        double verticalAngle) const override
    {
        return m_measured->GetBalloonData(key, frequency, theta, phi, verticalPlane, verticalAngle);
    }
    bool GetBalloonDataLookup(const QString& key, const double* frequencies, int count, bool verticalPlane,
        double verticalAngle, BalloonDataLookup& lookup, BalloonDataSlice* slices) const override
    {
        return m_measured->GetBalloonDataLookup(key, frequencies, count, verticalPlane, verticalAngle, lookup, slices);
    }
    const void* GetBalloonDataIdentity() const override { return m_measured->GetBalloonDataIdentity(); }
    bool IsOmnidirectional() const override { return false; }
    // Serves another loaded balloon from now on, without a signal: as a
    // descriptor whose data is replaced under its source points.
    void SetMeasured(const SourcePointDescriptor* measured) { m_measured = measured; }

private:
    const SourcePointDescriptor* m_measured;
};

} // namespace TestSupport
