// Rules of a main array that depend on a cabinet's position (allowed
// models, the rigging end, labels, arc-array setups) and the array-wide
// cabinet settings (mute, relative level).

#include "SourceGroups/Controller/MainArrayController.h"

#include "Acoustics/Controller/LoudspeakerSetupCalculator.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"

void MainArrayController::ValidateSplayAngles()
{
    LoudspeakerSeries_Interface* series = Series();
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    // The empty check must come first, as first() and last() need at least one element.
    if (!series || cabinets.isEmpty())
        return;
    // Flown arrays hang from their first cabinet, stacked columns stand on
    // their last.
    const QSharedPointer<Loudspeaker>& end = IsStackedVertically() ? cabinets.last() : cabinets.first();
    end->SetSplayAngle(series->GetDefaultSplayAngle());
}

// Numbers the cabinets from 1, starting at the last one when the order is reversed. The reversal
// works on a local copy, so the order in m_loudspeakers stays as it is.
void MainArrayController::GenerateLoudspeakerPositionLabels() const
{
    QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    const bool reverse = IsStackedVertically() || (IsMountedHorizontally() && !m_next);
    if (reverse)
        std::reverse(cabinets.begin(), cabinets.end());
    const int n = cabinets.size();
    const bool horizontalPair = IsMountedHorizontally() && IsPair();
    for (int i = 0; i < n; ++i)
    {
        QString label = QString::number(i + 1);
        // With three cabinets in a horizontal pair, the array with m_next gets L1, L2, L3 in list
        // order. The other one is reversed and also counts down with n - i, and the two cancel out
        // unless it is stacked: its last cabinet gets R3 and its first R1.
        if (horizontalPair)
            label = m_next ? tr("L%1").arg(i + 1) : tr("R%1").arg(n - i);
        cabinets.at(i)->SetPositionLabel(label);
    }
}

void MainArrayController::ApplyAutomaticLoudspeakerSetups()
{
    if (m_beamcraftEnabled || GetSplayAngleRange() != Trevalo::SplayAngleRange2)
        return;
    const QList<QSharedPointer<Loudspeaker>> tops = GetTopLoudspeakers(true, false);
    const QVector<int> keys = Acoustics::LoudspeakerSetupCalculator::CalculateArcArraySetupKeys(tops.size());
    // Keys are matched to tops by index, so a result of another size is dropped whole and the
    // present setups stay.
    if (keys.isEmpty() || keys.size() != tops.size())
        return;
    for (int i = 0; i < tops.size(); ++i)
        tops.at(i)->SetLoudspeakerSetupKey(keys.at(i));
}

QList<QObject*> MainArrayController::GetAllowedLoudspeakerDescriptors(int index)
{
    const QSharedPointer<Loudspeaker> cabinet = m_loudspeakers.At(index);
    if (index < 0 || !cabinet)
        return {};
    QObject* series = GetLoudspeakerSeries();
    // The cabinet's predecessor decides what may follow it. If the previous object is missing or
    // is not a loudspeaker, the cast gives null and the cabinet is asked for its own list.
    if (auto* previous = qobject_cast<Loudspeaker*>(cabinet->GetPreviousObject()))
        return previous->GetNextLoudspeakerDescriptors(series);
    return cabinet->GetAllowedLoudspeakerDescriptors(series);
}

// Works from the first cabinet to the last, because a replaced model changes what later positions
// may hold. The rigging list is rebuilt before the loop and after each replacement, so every check
// sees the current state.
void MainArrayController::ValidateDescriptors()
{
    CalculateRiggingList();
    for (int i = 0; i < m_loudspeakers.Count(); ++i)
    {
        const QList<QObject*> allowed = GetAllowedLoudspeakerDescriptors(i);
        const QSharedPointer<Loudspeaker> cabinet = m_loudspeakers.At(i);
        // An empty list counts as no restriction and leaves the cabinet alone; it also keeps
        // first() from being called on an empty list.
        if (cabinet && !allowed.isEmpty() && !allowed.contains(cabinet->GetDescriptor()))
        {
            cabinet->SetDescriptor(allowed.first(), true, true);
            // The new model decides what the next positions allow.
            CalculateRiggingList();
        }
    }
}

void MainArrayController::SetMute(bool mute)
{
    // Setting the same value again does nothing: cabinets are not touched and no signal goes out.
    if (mute == m_mute)
        return;
    // The muting state covers only the cabinet loop. The earlier state is kept and put back before
    // MuteChanged is emitted, so directly connected receivers run with it restored.
    const auto previous = m_application
        ? m_application->SetOperatingState(ApplicationExtended_Interface::OperatingStateMuting)
        : ApplicationExtended_Interface::OperatingStateIdle;
    m_mute = mute;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->SetMute(mute);
    if (m_application)
        m_application->SetOperatingState(previous);
    emit MuteChanged(mute);
}

// Moves the level of the chosen cabinets by one step, 1.0 or 0.5, up or down; a small step down is
// -0.5. The mask must equal subs or tops exactly to narrow the choice. Any other mask, or
// beamcraft being enabled, selects all that GetLoudspeakers returns.
void MainArrayController::SetRelativeLevel(Trevalo::DescriptorTypeFlags mask, bool up, bool bigStep)
{
    const double step = (bigStep ? 1.0 : 0.5) * (up ? 1.0 : -1.0);
    QList<QSharedPointer<Loudspeaker>> cabinets;
    const Trevalo::DescriptorTypeFlags subs = Trevalo::DescriptorMainArray | Trevalo::DescriptorSub;
    const Trevalo::DescriptorTypeFlags tops = Trevalo::DescriptorMainArray | Trevalo::DescriptorTop;
    if (!m_beamcraftEnabled && mask == subs)
        cabinets = GetSubLoudspeakers(false, false);
    else if (!m_beamcraftEnabled && mask == tops)
        cabinets = GetTopLoudspeakers(false, false);
    else
        cabinets = GetLoudspeakers(false, false);
    // All levels are checked before any is changed. One cabinet that would pass a limit cancels
    // the step for this array and for m_next, which keeps the level differences between cabinets
    // intact.
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        const double level = cabinet->GetLevel() + step;
        if (level > Loudspeaker::MaximumLevel || level < Loudspeaker::MinimumLevel)
            return;
    }
    if (m_next)
        m_next->SetRelativeLevel(
            m_beamcraftEnabled ? Trevalo::DescriptorTypeFlags(Trevalo::DescriptorAll) : mask, up, bigStep);
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        cabinet->SetLevel(cabinet->GetLevel() + step);
    emit LevelChanged();
}

Trevalo::DescriptorTypeFlags MainArrayController::GetTypeOfFirstLoudspeaker() const
{
    return FlyingFrameFlags();
}

bool MainArrayController::IsMixedSubTop() const
{
    return !GetSubLoudspeakers(true, false).isEmpty() && !GetTopLoudspeakers(true, false).isEmpty();
}

// One cabinet that is not hidden from the point settles the answer as false. An array without
// cabinets counts as hidden.
bool MainArrayController::IsHidden(const Point& point) const
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        if (!cabinet->IsHidden(point))
            return false;
    }
    return true;
}

// Gives an empty string when there is no series or when its default for the mask is not a
// loudspeaker descriptor.
QString MainArrayController::DefaultLoudspeakerName(Trevalo::DescriptorTypeFlags mask) const
{
    LoudspeakerSeries_Interface* series = Series();
    const auto* model = series
        ? qobject_cast<LoudspeakerDescriptor_Interface*>(series->GetDefaultLoudspeakerDescriptor(mask))
        : nullptr;
    return model ? model->GetName() : QString();
}

QString MainArrayController::GetSubLoudspeakerName() const
{
    return DefaultLoudspeakerName(Trevalo::DescriptorMainArray | Trevalo::DescriptorSub);
}

QString MainArrayController::GetLowDispLoudspeakerName() const
{
    return DefaultLoudspeakerName(
        Trevalo::DescriptorMainArray | Trevalo::DescriptorTop | Trevalo::DescriptorNarrowDispersion);
}

QString MainArrayController::GetHighDispLoudspeakerName() const
{
    return DefaultLoudspeakerName(
        Trevalo::DescriptorMainArray | Trevalo::DescriptorTop | Trevalo::DescriptorWideDispersion);
}
