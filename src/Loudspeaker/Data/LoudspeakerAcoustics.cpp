#include "Loudspeaker/Data/Loudspeaker.h"

#include "Loudspeaker/Data/SourcePoint.h"

#include <QMutexLocker>

Complex Loudspeaker::CalculateSpl(const Point& point, double frequency, double amplitude, bool complexSum,
                                  double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool ignoreMute,
                                  bool useDspSettings, bool considerObstacles) const
{
    Q_UNUSED(point)
    Q_UNUSED(frequency)
    Q_UNUSED(amplitude)
    Q_UNUSED(complexSum)
    Q_UNUSED(extraDelay)
    Q_UNUSED(airAbsorptionMode)
    Q_UNUSED(beamcraftMode)
    Q_UNUSED(ignoreMute)
    Q_UNUSED(useDspSettings)
    Q_UNUSED(considerObstacles)
    return Complex();
}

Complex Loudspeaker::GetBalloonData(double frequency, double theta, double phi, double radius) const
{
    Q_UNUSED(frequency)
    Q_UNUSED(theta)
    Q_UNUSED(phi)
    Q_UNUSED(radius)
    return Complex();
}

bool Loudspeaker::HasBalloonData() const
{
    return false;
}

double Loudspeaker::GetPhiStepWidth() const
{
    return -1.0;
}

double Loudspeaker::GetThetaStepWidth() const
{
    return -1.0;
}

bool Loudspeaker::IsHidden(const Point& point) const
{
    Q_UNUSED(point)
    return true;
}

bool Loudspeaker::IsValidListeningPoint(const Point& point) const
{
    Q_UNUSED(point)
    return false;
}

Point Loudspeaker::GetPhaseResponseTestPoint() const
{
    return m_phaseResponseTestPoint;
}

void Loudspeaker::SetPhaseResponseTestPoint(const Point& point)
{
    m_phaseResponseTestPoint = point;
}

Point Loudspeaker::GetPhaseResponseTestPointAtZeroDegree() const
{
    return m_phaseResponseTestPointAtZeroDegree;
}

void Loudspeaker::SetPhaseResponseTestPointAtZeroDegree(const Point& point)
{
    m_phaseResponseTestPointAtZeroDegree = point;
}

int Loudspeaker::GetPhaseResponseTestPointIndex() const
{
    return m_phaseResponseTestPointIndex;
}

void Loudspeaker::SetPhaseResponseTestPointIndex(int index)
{
    if (index == -1)
        return;
    m_phaseResponseTestPointIndex = index;
}
