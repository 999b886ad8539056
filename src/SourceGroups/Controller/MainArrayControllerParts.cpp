/*
 * Counts rigging parts and frames from the current rigging list and passes a change date down the
 * chain of arrays. A part count comes from the application, the series or the list, in that order
 * of precedence.
 */
#include "SourceGroups/Controller/MainArrayController.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Controller/RiggingHardware.h"

int MainArrayController::GetPartCount(const QString& partNumber) const
{
    const LoudspeakerSeries_Interface* series = Series();
    int count = series ? series->GetPartCount(this, partNumber) : -1;
    const QString name = m_application ? m_application->GetPartName(partNumber) : QString();
    // A part with a name is counted in channels and returned here, so the pair doubling below
    // doesn't touch it.
    if (!name.isEmpty())
        return GetChannelCount(Trevalo::DeviceModelFromString(name), RemoteId());
    // -1 means no series, or no answer from it; 0 is a valid answer and skips the search.
    if (count == -1)
    {
        count = 0;
        for (const QSharedPointer<QObject>& element : GetRiggingObjects(MainArray_Interface::RiggingListCurrent))
        {
            const auto* part = qobject_cast<RiggingObject_Interface*>(element.data());
            if (part && part->GetPartNumber() == partNumber)
                ++count;
        }
    }
    return IsPair() ? 2 * count : count;
}

int MainArrayController::GetFlyingFrameCount() const
{
    int count = 0;
    for (const QSharedPointer<QObject>& element : GetRiggingObjects(MainArray_Interface::RiggingListCurrent))
    {
        if (qobject_cast<RiggingHardware*>(element.data()))
            ++count;
    }
    return count;
}

void MainArrayController::SetRemarkableChangeDate(const QDateTime& date)
{
    SourceGroup_Abstract::SetRemarkableChangeDate(date);
    // Each following array gets a date 1 ms later, so the third in a chain ends up at date + 2 ms.
    if (const QSharedPointer<MainArrayController> next = NextForReading())
        next->SetRemarkableChangeDate(date.addMSecs(1));
}
