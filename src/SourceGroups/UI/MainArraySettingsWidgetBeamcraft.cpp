// The Beamcraft section of the main-array panel: switching the optimisation
// on and off, the slot entries, the progress while the aiming sections are
// prepared, the symmetry check of pairs and opening the dialog.

#include "SourceGroups/UI/MainArraySettingsWidget.h"

#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Beamcraft/UI/BeamcraftDlg.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/MessageBoxValues.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TriStateButton.h"
#include "ui_MainArraySettingsWidget.h"
#include "kvCore/ShownText.h"

#include <QLabel>

#include <algorithm>

namespace
{
using App = ApplicationExtended_Interface;

// Seconds: the least delay of an array with and without Beamcraft.
constexpr double BeamcraftMinimumDelay = 0.0062;
constexpr double MinimumDelay = 0.0003;

// The text of the entry of slot number (1 to 10) with that name: the bypass
// slot by its role, a slot in the warning state without its number, which
// its icon carries.
QString SlotEntryText(int number, bool warning, const QString& slotName)
{
    // The name is cleaned up before the empty checks below, so those checks look at the text that
    // would really be shown.
    const QString name = ShownText::Line(slotName);
    // This case comes first, so neither a stored name nor the warning flag can change the entry of
    // slot 1.
    if (number == 1)

        return MainArraySettingsWidget::tr("1: Bypass");
    // Slot 4 named Hall reads "Hall" beside its numbered icon, and without a name it reads ": --".
    // In the normal state the same slot reads "4: Hall" or "4: --".
    if (warning)
        return name.isEmpty() ? QStringLiteral(": --") : name;
    if (name.isEmpty())
        return QStringLiteral("%1: --").arg(number);
    // The name goes in with the last arg call, so percent signs typed into it are not taken for
    // placeholders.
    return QStringLiteral("%1: %2").arg(number).arg(name);
}

QIcon SlotWarningIcon(int number)
{
    QIcon icon;
    icon.addFile(
        QStringLiteral(":/Resources/kelvonBeamcraftSlotWarning%1.svg").arg(number), QSize(), QIcon::Normal, QIcon::Off);
    return icon;
}

// ", 'b', 'c'" for the names after the first.
QString FurtherNames(const QList<QString>& names)
{
    // Counting starts at 1 because the callers have already written the first name. An empty list
    // or a single name gives an empty text.
    QString text;
    for (int i = 1; i < names.size(); ++i)
        text += QStringLiteral(", '%1'").arg(names.at(i));
    return text;
}

// The pattern takes the count as %1 and the plural ending as %2. One name A gives "1 listening
// plane found:" and 'A' on the next line, two names give "2 listening planes found:" with both,
// and no names give "0 listening planes found" without a colon.
QString PlaneCountLine(const QString& pattern, const QList<QString>& names)
{
    QString line = pattern.arg(names.size()).arg(names.size() == 1 ? QString() : QStringLiteral("s"));
    if (!names.isEmpty())
        line += QStringLiteral(":\n'%1'").arg(names.first()) + FurtherNames(names);
    return line;
}

// Null without an application or without an open project, so callers have to test the result.
SourceGroupsManager* GroupsManager(const App* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    return project ? project->GetSourceGroupsManager() : nullptr;
}

// Puts the button back after a refused or cancelled switch without running the state handler a
// second time. The earlier blocking state is restored rather than cleared, so a caller that had
// already blocked the signals keeps them blocked.
void SetCheckedQuietly(TriStateButton* button, bool checked)
{
    const bool blocked = button->blockSignals(true);
    button->setChecked(checked);
    button->blockSignals(blocked);
}
} // namespace

// The text stays empty for any result other than -1 and -2. CheckMainArraySymmetry asks its
// question only for these two values, so the message it shows has content.
QString MainArraySettingsWidget::BeamcraftSymmetryMessage(
    int result, const QString& arrayName, const QList<QString>& leftNames, const QList<QString>& rightNames)
{
    QString text;
    if (result == -2)
    {
        text = tr("Target profiles in '%1' are different for the left and right sides.\nPlease click Split paired "
                  "array to obtain two single arrays instead of the paired array or check the number and "
                  "transparency of your listening planes.\n\n")
                   .arg(arrayName);
        // As soon as one side has names both sides are listed, because a side with 0 planes is
        // exactly the difference the user has to see.
        if (!leftNames.isEmpty() || !rightNames.isEmpty())
        {
            text += PlaneCountLine(tr("Left side: %1 listening plane%2 found"), leftNames);
            text += PlaneCountLine(tr("\n\nRight side: %1 listening plane%2 found"), rightNames);
        }
    }
    else if (result == -1)
    {
        text = tr("Target profiles in '%1' are different for the left and right sides.\nPlease click Split paired "
                  "array to obtain two single arrays instead of the paired array or check the symmetry and "
                  "transparency settings of the following listening planes:\n\n")
                   .arg(arrayName);
        // Here a side without names is left out, since the message lists only the planes to be
        // checked and not their number.
        if (!leftNames.isEmpty())
            text += tr("Left side:\n'%1'").arg(leftNames.first()) + FurtherNames(leftNames);
        if (!rightNames.isEmpty())
            text += tr("\n\nRight side:\n'%1'").arg(rightNames.first()) + FurtherNames(rightNames);
    }
    return text;
}

void MainArraySettingsWidget::ShowBeamcraftSection(bool show)
{
    // The project setting is written before UpdateBeamcraftVisibility runs, because the visibility
    // depends on it. Without a project only the controls are refreshed.
    if (ProjectSettings* settings = Settings())
        settings->SetBeamcraftVisible(show);
    // The contents are brought up to date before the section appears; hiding it needs no refresh.
    if (show)
    {
        UpdateEnabledStates();
        UpdateBeamcraftSlots();
    }
    UpdateBeamcraftVisibility();
}

bool MainArraySettingsWidget::CheckEnableQhAllowed(const QSharedPointer<MainArrayController>& array) const
{
    if (!array || !array->SupportsBeamcraft())
        return false;
    // In a mixed array only the tops count towards the minimum. With a minimum of 6, for instance,
    // 4 tops and 3 subs would not be enough, although the array has 7 cabinets.
    const int count = array->IsMixedSubTop() ? array->GetTopLoudspeakerCount() : array->GetLoudspeakerCount();
    return count >= array->GetMinLoudspeakerCountForEnablingQH() && array->IsFlownVertically();
}

bool MainArraySettingsWidget::IsEnableQhAllowed()
{
    return CheckEnableQhAllowed(m_mainArray);
}

QString MainArraySettingsWidget::QhSubject(const QString& arrayName)
{
    return arrayName.isEmpty() ? tr("the selected arrays") : QStringLiteral("'%1'").arg(arrayName);
}

bool MainArraySettingsWidget::AskKeepOrDeleteQhSettings(const QString& title, const QString& text, bool& clearSettings)
{
    // Deleting is the preset, and it also stands after Cancel, so callers must look at the return
    // value before they use clearSettings.
    clearSettings = true;
    // Starts at -1 so that an index the message box did not set matches neither button.
    int button = -1;
    const int answer = m_application->ShowMessageBoxWithButtons(App::MessageBoxQuestion, title, text, App::ButtonCancel,
        App::ButtonCancel, {tr("Delete current QH settings"), tr("Keep current QH settings")}, &button,
        {Trevalo::MessageBoxValues::AcceptRole, Trevalo::MessageBoxValues::AcceptRole});
    if (answer == App::ButtonCancel)
        return true;
    // The index follows the order of the button texts above: 0 deletes and 1 keeps. Both return
    // false, which lets the caller go on.
    if (answer == Trevalo::MessageBoxValues::CustomButtonResult && (button == 0 || button == 1))
        clearSettings = button == 0;
    return false;
}

// Asks every time, whether or not any slot holds settings, unlike the question before a change of
// series.
bool MainArraySettingsWidget::messageBoxDisableQH(const QString& arrayName, bool& clearSettings)
{
    const QString text =
        tr("This will delete all calculated Beamcraft (QH) data for %1.\nHowever, you can keep your current QH "
           "settings and when enabling QH again, you can use the Recalculate all slots option.\n\nNOTE:\nIn case of "
           "a later import of QH data into a running Velox project, please keep in mind not to change the following "
           "array settings:\n- System\n- Mounting (flown, stacked)\n- No. of cabinets\n- Loudspeaker type\n- Pair "
           "switch\n\nHow do you want to proceed?")
            .arg(QhSubject(arrayName));
    return AskKeepOrDeleteQhSettings(tr("Disable Beamcraft"), text, clearSettings);
}

bool MainArraySettingsWidget::HoldsBeamcraftSlotSettings(const MainArrayController& array)
{
    const QVector<Beamcraft::BeamcraftSlotSettings*> slotList = array.GetBeamcraftSlotSettingsList();
    // The first slot is the bypass, which has no settings of its own. With
    // Beamcraft off a kept slot has no data (it reads as empty) but keeps
    // its name, comment and the user's changes.
    for (int i = 1; i < slotList.size(); ++i)
    {
        // Index i is slot number i + 1, and missing slots are passed over. A comment typed into
        // slot 3 alone is enough to return true at i = 2.
        const Beamcraft::BeamcraftSlotSettings* slot = slotList.at(i);
        if (slot
            && (!slot->IsEmpty() || slot->IsUserModified() || !slot->GetName().isEmpty()
                || !slot->GetComment().isEmpty()))
            return true;
    }
    return false;
}

bool MainArraySettingsWidget::messageBoxSeriesChangeQH(
    const QList<QSharedPointer<MainArrayController>>& arrays, const QString& arrayName, bool& clearSettings)
{
    clearSettings = true;
    // Null entries in the list are skipped. One array with settings is enough to raise the
    // question for the whole list.
    const bool anySettings = std::any_of(arrays.cbegin(), arrays.cend(),
        [](const QSharedPointer<MainArrayController>& array) { return array && HoldsBeamcraftSlotSettings(*array); });
    // With nothing to lose the change goes on unasked, and clearSettings stays true.
    if (!anySettings)
        return false;
    const QString text =
        tr("The Beamcraft (QH) settings of %1 were made for its current series.\nYou can keep them and, when "
           "enabling QH again, use the Recalculate all slots option, or delete them with the change of series."
           "\n\nHow do you want to proceed?")
            .arg(QhSubject(arrayName));
    return AskKeepOrDeleteQhSettings(tr("Change series"), text, clearSettings);
}

void MainArraySettingsWidget::ShowBeamcraftProgress(int value) const
{
    m_application->ShowProgress(value, /*visible=*/true, 0, BeamcraftProgressDone, /*okVisible=*/false,
        /*okEnabled=*/false);
}

// Counterpart of SetWaitCursor and ShowBeamcraftProgress; every path that has set the wait cursor
// must end here, or the cursor and the progress display would remain.
void MainArraySettingsWidget::EndBeamcraftProgress() const
{
    m_application->UnsetWaitCursor();
    m_application->ShowProgress(
        0, /*visible=*/false, 0, BeamcraftProgressDone, /*okVisible=*/false, /*okEnabled=*/false);
}

// The button has already changed when this runs, so each refusal has to set it back. Questions are
// asked before the wait cursor and the progress appear, and the model is switched before the
// controls are refreshed from it. Any state other than Checked takes the path that switches
// Beamcraft off.
void MainArraySettingsWidget::on_pbBeamcraftEnable_StateChanged(Qt::CheckState state)
{
    if (!m_mainArray)
        return;
    if (state == Qt::Checked)
    {
        // Only a pair has two sides to compare. A failed check may have split the pair and bound
        // another array to the panel, so the code returns without touching m_mainArray again.
        if (m_mainArray->GetNext() && !CheckMainArraySymmetry())
        {
            SetCheckedQuietly(ui->pbBeamcraftEnable, false);
            return;
        }
        m_application->SetWaitCursor();
        m_application->UpdateProgressMessage(QStringLiteral("Enabling Beamcraft..."));
        ShowBeamcraftProgress(BeamcraftProgressStarted);
        m_mainArray->SetBeamcraftEnabled(true, /*clearSettings=*/true);
    }
    else
    {
        bool clearSettings = true;
        // The answer decides only about the slot settings; the box has told the user that the
        // calculated data go in either case.
        if (messageBoxDisableQH(m_mainArray->GetName(), clearSettings))
        {
            SetCheckedQuietly(ui->pbBeamcraftEnable, true);
            return;
        }
        m_application->SetWaitCursor();
        m_application->UpdateProgressMessage(QStringLiteral("Deleting Beamcraft data..."));
        ShowBeamcraftProgress(BeamcraftProgressStarted);
        m_mainArray->SetBeamcraftEnabled(false, clearSettings);
    }
    // The model is done at 80 per cent; the rest stands for refreshing the panel.
    ShowBeamcraftProgress(BeamcraftProgressModelDone);
    UpdateEnabledStates();
    UpdateBeamcraftSlots();
    UpdateBeamcraftVisibility();
    ShowBeamcraftProgress(BeamcraftProgressDone);
    m_application->UpdateProgressMessage(QString());
    EndBeamcraftProgress();
}

void MainArraySettingsWidget::OnMainArrayBeamcraftEnabledChanged(bool enabled)
{
    // The least delay the field accepts is 6.2 ms with Beamcraft and 0.3 ms without it.
    ui->dsbDelay->SetMinimum(enabled ? BeamcraftMinimumDelay : MinimumDelay);
    UpdateFilters();
    // An empty list stands for the table's current selection, so the cabinet editors are filled
    // again for the new state.
    OnTableSelectionChanged({});
}

void MainArraySettingsWidget::UpdateBeamcraftSlots()
{
    if (!m_mainArray || !ui)
        return;
    ComboBox* box = ui->cbxBeamcraftSlots;
    // Filling an empty box makes its first entry current. Unblocked, that would run
    // on_cbxBeamcraftSlots_currentIndexChanged and switch the array to the bypass slot.
    const bool blocked = box->blockSignals(true);
    box->clear();
    const QVector<Beamcraft::BeamcraftSlotSettings*> slotList = m_mainArray->GetBeamcraftSlotSettingsList();
    for (int i = 0; i < MainArrayController::BeamcraftSlotCount && i < slotList.size(); ++i)
    {
        const Beamcraft::BeamcraftSlotSettings* slot = slotList.at(i);
        // A skipped slot shifts the rows after it, so a row is not a reliable slot index. This is
        // why every entry carries its slot number as data and the other methods search with
        // findData.
        if (!slot)
            continue;
        const int number = i + 1;
        const bool warning = number > 1 && slot->IsInWarningState();
        const QString text = SlotEntryText(number, warning, slot->GetName());
        if (warning)
            box->addItem(SlotWarningIcon(number), text, number);
        else
            box->addItem(text, number);
        // A slot shown by its name alone is still picked by its number.
        box->setItemData(box->count() - 1, number, ComboBox::EntryNumberRole);
    }
    box->setToolTip(m_mainArray->GetBeamcraftTooltipText());
    // The array counts slots from 0 and the entries from 1: index 3 selects the entry with data 4.
    // If there is no such entry, findData gives -1 and nothing is selected.
    box->setCurrentIndex(box->findData(m_mainArray->GetCurrentBeamcraftSlotIndex() + 1));
    box->blockSignals(blocked);
    // The blocked handler would otherwise have set this label, so it is done here.
    ui->lblBeamcraftSlotReadOnly->setText(box->currentText());
}

// The arguments are ignored because the whole list is rebuilt: a flag can change an entry's text
// and icon as well as the tooltip.
void MainArraySettingsWidget::OnBeamcraftSlotSettingsFlagsChanged(int, Beamcraft::BeamcraftSlotFlags)
{
    UpdateBeamcraftSlots();
}

void MainArraySettingsWidget::OnBeamcraftSlotSettingsDataVersionChanged(int, const QVersionNumber&)
{
    UpdateBeamcraftSlots();
}

void MainArraySettingsWidget::OnBeamcraftSlotOrderChanged(int, int)
{
    UpdateBeamcraftSlots();
}

// Changes the text of one entry in place, so the selection and the icon stay as they are. The slot
// number counts from 1. The bypass slot keeps its fixed text whatever name arrives.
void MainArraySettingsWidget::OnBeamcraftSlotNameChanged(int slotNumber, const QString& name)
{
    if (!m_mainArray)
        return;
    const int row = ui->cbxBeamcraftSlots->findData(slotNumber);
    const Beamcraft::BeamcraftSlotSettings* slot = m_mainArray->GetBeamcraftSlotSettings(slotNumber - 1);
    if (row < 0 || !slot)
        return;
    const bool warning = slotNumber > 1 && slot->IsInWarningState();
    const bool blocked = ui->cbxBeamcraftSlots->blockSignals(true);
    ui->cbxBeamcraftSlots->setItemText(row, SlotEntryText(slotNumber, warning, name));
    ui->cbxBeamcraftSlots->blockSignals(blocked);
    if (row == ui->cbxBeamcraftSlots->currentIndex())
        ui->lblBeamcraftSlotReadOnly->setText(ui->cbxBeamcraftSlots->currentText());
}

// Takes the user's choice to the array. The index is -1 when the box has no selection, and then
// the array keeps its slot.
void MainArraySettingsWidget::on_cbxBeamcraftSlots_currentIndexChanged(int index)
{
    if (!m_mainArray || index < 0)
        return;
    bool ok = false;
    const int number = ui->cbxBeamcraftSlots->itemData(index).toInt(&ok);
    if (!ok)
        return;
    // Back from the number shown to the array's index: entry 4 selects index 3.
    m_mainArray->SetCurrentBeamcraftSlotIndex(number - 1);
    ui->lblBeamcraftSlotReadOnly->setText(ui->cbxBeamcraftSlots->itemText(index));
    ShowBeamcraftSlotWarning();
}

// Choosing the entry that is already current does not change the index, so only this handler can
// show the warning again in that case.
void MainArraySettingsWidget::on_cbxBeamcraftSlots_activated(int)
{
    ShowBeamcraftSlotWarning();
}

void MainArraySettingsWidget::ShowBeamcraftSlotWarning()
{
    const int index = ui->cbxBeamcraftSlots->currentIndex();
    const Beamcraft::BeamcraftSlotSettings* slot = m_mainArray && index >= 0
        ? m_mainArray->GetBeamcraftSlotSettings(ui->cbxBeamcraftSlots->itemData(index).toInt() - 1)
        : nullptr;
    // An empty text is passed when no slot is selected.
    SourceGroupsUi::ShowSlotWarning(ui->cbxBeamcraftSlots, slot ? slot->GetWarningMessageText() : QString());
}

// The way from the array to the box, opposite to on_cbxBeamcraftSlots_currentIndexChanged. The
// signals are blocked so that the number is not written straight back to the array. A number
// without an entry leaves the selection alone.
void MainArraySettingsWidget::OnBeamcraftSlotNumberChanged(int slotNumber)
{
    const int row = ui->cbxBeamcraftSlots->findData(slotNumber);
    if (row < 0)
        return;
    const bool blocked = ui->cbxBeamcraftSlots->blockSignals(true);
    ui->cbxBeamcraftSlots->setCurrentIndex(row);
    ui->cbxBeamcraftSlots->blockSignals(blocked);
}

void MainArraySettingsWidget::UpdateBeamcraft()
{
    UpdateEnabledStates();
    UpdateBeamcraftSlots();
    UpdateBeamcraftVisibility();
}

// Locks the switch while the aiming sections are calculated and uses its text as the progress
// display until OnAimingSectionsCalculationFinished restores it.
void MainArraySettingsWidget::OnAimingSectionsCalculationBegin()
{
    TriStateButton* button = ui->pbBeamcraftEnable;
    if (button->isEnabled())
        button->setEnabled(false);
    button->setToolTip(tr("Trevalo is preparing Beamcraft..."));
    button->setText(QStringLiteral("Preparing... 0%"));
}

void MainArraySettingsWidget::OnAimingSectionsCalculationProgress(int percent)
{
    TriStateButton* button = ui->pbBeamcraftEnable;
    // Repeated for each progress step, in case the button was enabled again after the calculation
    // began.
    if (button->isEnabled())
        button->setEnabled(false);
    button->setText(QStringLiteral("Preparing... %1%").arg(percent));
}

void MainArraySettingsWidget::OnAimingSectionsCalculationFinished()
{
    TriStateButton* button = ui->pbBeamcraftEnable;
    // The button is not simply enabled again: the array must still meet the conditions for
    // Beamcraft, which may have changed meanwhile.
    if (!button->isEnabled())
        button->setEnabled(IsEnableQhAllowed());
    button->setToolTip(QString());
    button->setText(tr("Beamcraft"));
}

void MainArraySettingsWidget::on_pbBeamcraftShowDialog_clicked()
{
    if (!m_mainArray)
        return;
    // The level over distance is calculated anew for the dialog, so its passes are counted from 0
    // again.
    m_levelOverDistancePass = 0;
    // Comes before any other use of the array, because a split during the check may have bound a
    // different one.
    if (!CheckMainArraySymmetry())
        return;
    if (m_mainArray->GetIntersectingListeningPlanes(true).isEmpty())
    {
        m_application->ShowMessageBox(App::MessageBoxInformation, tr("Beamcraft"),
            tr("Cannot open Beamcraft dialog. \n'%1' does not hit any listening plane.").arg(m_mainArray->GetName()),
            App::ButtonOk, App::ButtonOk);
        return;
    }
    // The dialog lives on the stack and is gone when this method returns.
    Beamcraft::BeamcraftDlg dialog(m_application, m_mainArray, this);
    (void)m_application->RunDialog(&dialog); // the dialog stores what it changes itself
}

bool MainArraySettingsWidget::CheckMainArraySymmetry()
{
    // A single array has no second side, so it passes without a question.
    if (!m_mainArray || !m_mainArray->GetNext())
        return true;
    QList<QString> leftNames;
    QList<QString> rightNames;
    const int result = MainArrayGeometry::GetUnsymmetricTargetPlanes(
        m_mainArray->GetAimingSections(true), m_mainArray->GetNext()->GetAimingSections(true), leftNames, rightNames);
    // Only -1 and -2 report a difference; every other result lets the action go on.
    if (result != -1 && result != -2)
        return true;
    // With Beamcraft already on, the check comes from opening the dialog; with it off, from
    // switching it on.
    const QString title =
        m_mainArray->IsBeamcraftEnabled() ? tr("Cannot open Beamcraft dialog") : tr("Cannot enable Beamcraft");
    int button = -1;
    const int answer = m_application->ShowMessageBoxWithButtons(App::MessageBoxQuestion, title,
        BeamcraftSymmetryMessage(result, m_mainArray->GetName(), leftNames, rightNames), App::ButtonCancel,
        App::ButtonCancel, {tr("Split paired array")}, &button, {Trevalo::MessageBoxValues::AcceptRole});
    if (answer == Trevalo::MessageBoxValues::CustomButtonResult && button == 0)
    {
        // A copy: the split selects the new array, and the dock may bind it
        // to this panel while the split still runs.
        const QSharedPointer<MainArrayController> pair = m_mainArray;
        // Without a project there is no manager, and the pair stays as it is.
        if (SourceGroupsManager* manager = GroupsManager(m_application))
            // A refused split is told to the user by the manager; the action
            // that asked stops either way.
            static_cast<void>(manager->SplitMainArray(pair));
    }
    // Cancelling and splitting both end here, so after a split the user has to start the action
    // again.
    return false;
}
