// The recalculation of all slots: an event-driven state machine that loads
// each slot into the calculator, waits for its reports, calculates, stores
// and goes on, then reloads the current slot and lists the slots it had to
// skip.

#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Beamcraft/UI/BeamcraftDlg.h"
#include "Beamcraft/UI/BeamcraftSlotWidget.h"
#include "Beamcraft/UI/BeamcraftSlotsContainer.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "ui_beamcraftDlg.h"

#include <algorithm>

namespace Beamcraft
{
namespace
{
using App = ApplicationExtended_Interface;
} // namespace

// Once the user agrees, the edits held by the calculator go into the current slot, the slots to do
// are counted and the state machine starts at index 1. Nothing is changed if the user cancels,
// which is also the default button.
void BeamcraftDlg::on_pbRecalculateAllQhSlots_clicked()
{
    if (!m_mainArray)
        return;
    const int answer = m_application->ShowMessageBox(App::MessageBoxQuestion, tr("Beamcraft"),
        tr("This will overwrite the Beamcraft data in all slots.\n\nDo you want to continue?"),
        App::ButtonOk | App::ButtonCancel, App::ButtonCancel);
    if (answer != App::ButtonOk)
        return;
    BeamcraftSlotSettings* current = CurrentSlot();
    // The run loads each slot from its stored settings, so edits that live only in the calculator
    // are written to the current slot first; loading would otherwise replace them with the older
    // values. A bypass slot takes none.
    if (current && !current->IsBypass() && m_calculator)
    {
        m_calculator->FillBeamcraftSlotSettings(current);
        current->SetSelectedPlaneId(m_selectedPlaneId);
        if (BeamcraftSlotSettings* partner = PartnerSlot(-1))
        {
            m_calculator->FillBeamcraftSlotSettings(partner);
            partner->SetSelectedPlaneId(m_selectedPlaneId);
        }
    }
    m_runCount = 0;
    m_runTotal = 0;
    m_runStored.clear();
    // Index 0 takes no part. The current slot counts even when the user never modified it.
    // LoadNextSlot uses the same test; if the two differed, m_runCount would not end at
    // m_runTotal.
    for (int index = 1; index < MainArrayController::BeamcraftSlotCount; ++index)
    {
        const BeamcraftSlotSettings* slot = m_mainArray->GetBeamcraftSlotSettings(index);
        if (slot && (slot == current || slot->IsUserModified()))
            ++m_runTotal;
    }
    if (m_runTotal < 1)
        return;
    // The state and the slot must be set before the call, which acts on them. It returns as soon
    // as the first slot is loaded; the calculator's reports do the rest.
    m_runState = LoadNextSlot;
    m_runSlot = 1;
    UpdateMultiCalculation();
}

// Takes every step that needs no waiting: "continue" enters the next state at once, "return"
// leaves the run until a report calls again. With indices 1 and 3 to do, the call that stores 1
// also passes over 2 and loads 3 before it returns.
void BeamcraftDlg::UpdateMultiCalculation()
{
    if (!m_mainArray || !m_calculator)
        return;
    if (m_runHeld)
    {
        // The step is taken once the close question is answered No.
        m_runStepHeld = true;
        return;
    }
    for (;;)
    {
        switch (m_runState)
        {
        case LoadNextSlot:
        {
            if (m_runSlot >= MainArrayController::BeamcraftSlotCount)
            {
                // All slots are passed. The index -1 means that no slot is being calculated any
                // more.
                m_runState = RestoreSlot;
                m_runSlot = -1;
                continue;
            }
            BeamcraftSlotSettings* slot = m_mainArray->GetBeamcraftSlotSettings(m_runSlot);
            if (slot && (slot == CurrentSlot() || slot->IsUserModified()))
            {
                // Counted on loading, so slots that are skipped later are included.
                ++m_runCount;
                SelectSlotWidget(m_runSlot, true);
                const QVector<BeamcraftDataTrevalo*> records = m_mainArray->GetBeamcraftData(m_runSlot);
                m_calculator->SetBeamcraftData(records);
                // Its reports move the run on.
                m_calculator->SetBeamcraftSlotSettings(slot);
                // The state stays LoadNextSlot until the deviation report turns it into
                // WaitForSlot or SkipSlot. m_runSlot moves on only after storing or skipping,
                // because both still need the index.
                return;
            }
            ++m_runSlot;
            continue;
        }
        case WaitForSlot:
            // A step taken with only one of the two reports received does nothing; the calculation
            // starts once both flags are set.
            if ((m_runFlags & InitializedReceived) && (m_runFlags & DeviationReceived))
                m_calculator->Calculate();
            return;
        case StoreSlot:
        {
            const QVector<BeamcraftDataTrevalo*> records = m_calculator->GetBeamcraftData();
            m_mainArray->SetBeamcraftData(m_runSlot, records);
            // These records belong to the caller. They are deleted only after the main array has
            // been given them, and must not be used below.
            qDeleteAll(records);
            SetMainArraySlotSettings(m_runSlot);
            const QVector<DragAndDropItem*> rows = m_slotContainer->GetItems();
            // Rows are found by slot index, so a list with fewer rows is simply not refreshed.
            if (m_runSlot >= 0 && m_runSlot < rows.size())
            {
                if (auto* row = qobject_cast<BeamcraftSlotWidget*>(rows.at(m_runSlot)))
                    row->Update();
            }
            m_runStored.append(m_runSlot);
            m_runState = LoadNextSlot;
            ++m_runSlot;
            continue;
        }
        // Nothing is stored, so the slot keeps its previous data. Clearing the flags makes the
        // next slot wait for its own two reports instead of starting on those of the skipped one.
        case SkipSlot:
            m_runState = LoadNextSlot;
            m_runFlags = 0;
            ++m_runSlot;
            continue;
        case RestoreSlot:
        {
            BeamcraftSlotSettings* current = CurrentSlot();
            if (current && (current->IsBypass() || current->IsUserModified()))
            {
                // Cleared before the reload so that reports of the last slot calculated do not
                // count as those of the current slot.
                m_runFlags = 0;
                const QVector<BeamcraftDataTrevalo*> records = m_mainArray->GetBeamcraftData(-1);
                m_calculator->SetBeamcraftData(records);
                m_calculator->SetBeamcraftSlotSettings(current);
                return;
            }
            if (current)
                m_calculator->ClearResultData();
            // Nothing is reloaded, so no report is awaited: the run ends now.
            m_runFlags = InitializedReceived | DeviationReceived;
            m_runState = Finish;
            continue;
        }
        case Finish:
            if (!(m_runFlags & InitializedReceived) || !(m_runFlags & DeviationReceived))
                return;
            // Without a current slot no row stays selected.
            SelectSlotWidget(m_mainArray->GetCurrentBeamcraftSlotIndex(), true);
            // Still in Finish: the progress of this state is shown.
            Update();
            UpdateProgress(0, 0, 1, tr("Recalculation finished."));
            m_runEndShown = true;
            // The run is over before the message box and the last UpdateUi, so a deviation report
            // from here on takes the idle path and moves no run.
            m_runState = Idle;
            m_runSlot = -1;
            ShowFailedSlots();
            UpdateUi();
            return;
        default:
            return;
        }
    }
}

// Sorts the slots into stored, skipped and left. If the run stops while index 4 is loaded, with 1
// and 3 stored and 2 failed, the user reads slots 2 and 4 as recalculated, slot 3 as skipped, and
// slot 5 with the later ones of the run as keeping their data.
void BeamcraftDlg::StopMultiCalculation()
{
    if (!m_mainArray)
        return;
    // The slot in the calculator and those after it keep what they held;
    // those stored before keep their new results. The user reads which.
    QList<int> left;
    // m_runSlot is -1 once all slots are passed; the search then starts at 1, and the two lists
    // sort out the finished slots.
    for (int index = std::max(m_runSlot, 1); index < MainArrayController::BeamcraftSlotCount; ++index)
    {
        const BeamcraftSlotSettings* slot = m_mainArray->GetBeamcraftSlotSettings(index);
        if (slot && (slot == CurrentSlot() || slot->IsUserModified()) && !m_failedSlots.contains(index)
            && !m_runStored.contains(index))
            left.append(index);
    }
    const auto numbers = [](const QList<int>& indices) {
        QStringList texts;
        for (int index : indices)
            texts << QString::number(index + 1);
        return texts.join(QStringLiteral(", "));
    };
    QString text = tr("The recalculation of all QH slots was stopped before its end.\n\n");
    if (!m_runStored.isEmpty())
        text += tr("Recalculated slots: %1\n").arg(numbers(m_runStored));
    QList<int> failed = m_failedSlots.keys();
    // The keys of a QHash come in no fixed order.
    std::sort(failed.begin(), failed.end());
    if (!failed.isEmpty())
    {
        text += tr("Skipped slots:\n");
        for (int index : failed)
            text += tr("- Slot %1: %2\n").arg(index + 1).arg(m_failedSlots.value(index));
    }
    if (!left.isEmpty())
        text += tr("Slots not recalculated, which keep their previous data: %1\n").arg(numbers(left));
    m_failedSlots.clear();
    m_runStored.clear();
    // Reports of the calculator that still come move no run on and store
    // nothing.
    m_runState = Idle;
    m_runSlot = -1;
    m_application->ShowMessageBox(
        App::MessageBoxWarning, tr("Recalculate all QH slots"), text.trimmed(), App::ButtonOk, App::ButtonOk);
}

void BeamcraftDlg::ShowFailedSlots()
{
    if (m_failedSlots.isEmpty())
        return;
    QList<int> indices = m_failedSlots.keys();
    std::sort(indices.begin(), indices.end());
    QString text = tr("The following slots could not be recalculated:\n\n");
    for (int index : indices)
        text += tr("- Slot %1: %2\n").arg(index + 1).arg(m_failedSlots.value(index));
    text += tr("\nPlease check the settings of these slots and recalculate them individually.");
    m_application->ShowMessageBox(
        App::MessageBoxWarning, tr("Recalculate all QH slots"), text, App::ButtonOk, App::ButtonOk);
    // The start of a run does not empty this list, so it has to be emptied here and in
    // StopMultiCalculation, or the next run would report old failures again.
    m_failedSlots.clear();
}
} // namespace Beamcraft
