#include "SourceGroups/Controller/MainArrayController.h"

#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Controller/AutoSplay.h"
#include "Venue/Data/Plane.h"

namespace
{
void ApplyTo(
    MainArrayController& array, const QList<double>& splays, const QVector<int>& keys, double frameAngle, bool reading)
{
    const double angleBefore = array.GetRiggingHardwareVerticalAngle();
    Mechanics::AutoSplay::ConfigureArray(splays, keys, frameAngle, array.GetFlyingFrame(),
        array.GetTopLoudspeakers(/*includeLinked=*/true, /*includePartner=*/false),
        array.GetSubLoudspeakers(/*includeLinked=*/true, /*includePartner=*/false));
    array.ValidateLinking();
    array.CalculateMechanics();
    if (!reading)
    {
        array.CalculateHearingPoints();
        array.CalculatePhaseResponseTestPoint();
    }
    array.UpdateLoadLimits();
    // The frame takes its angle in silence; the array tells it once, as a
    // typed angle does, so that every place that shows it follows.
    const double angleAfter = array.GetRiggingHardwareVerticalAngle();
    if (!reading && angleAfter != angleBefore)
        emit array.VerticalAngleChanged(angleAfter);
}
} // namespace

Trevalo::ReturnData MainArrayController::CalculateAutoSplay()
{
    double frameAngle = 0.0;
    QList<double> splays;
    QVector<int> keys;
    const Trevalo::ReturnData result =
        Mechanics::AutoSplay::CalculateAutoSplay(GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/false),
            GetTopLoudspeakers(/*includeLinked=*/true, /*includePartner=*/false),
            static_cast<Trevalo::SplayAngleRange>(GetSplayAngleRange()), GetAimingPlane(), m_horizontalAngle,
            GetLoudspeakerSeries(), m_mounting, GetOrigin(), GetListeningPlanes(), frameAngle, splays, keys);
    if (result.IsError())
        return result;
    const bool reading = IsReading();
    // The partner first, with exactly this array's result.
    if (const QSharedPointer<MainArrayController> next = NextForReading())
        ApplyTo(*next, splays, keys, frameAngle, reading);
    ApplyTo(*this, splays, keys, frameAngle, reading);
    return result;
}
