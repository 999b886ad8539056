/*
 * Recalculates the source groups, writes them to the project file, answers questions about them,
 * and carries out changes the user has to confirm first. Most functions walk either the group list
 * or the main arrays, point sources and SUB arrays drawn from the manager, and leave the actual
 * work to each group. A full calculation handles main arrays and point sources first, then SUB
 * arrays, and the alignment last. Questions about several groups are answered by functions that
 * take a list, and the variants for the current selection pass the selected sources to them. The
 * symmetry check before an origin move relies on the array split, which turns the linked partner
 * of an array into a group of its own.
 */
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Controller/SourceGroupsManagerSupport.h"
#include "SourceGroups/Data/UnusedChannelsGroup.h"

#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"

#include <algorithm>

using namespace SourceGroupsManagerSupport;

// --- calculation, saving and queries ------------------------------------------------

void SourceGroupsManager::CalculateSourceGroups()
{
    OperatingStateScope state(m_app, ApplicationExtended_Interface::OperatingStateCalculatingSourceGroups);
    // The scope has already switched the state to calculating, so whether a project is being read
    // can only be told from the state before it.
    const bool reading = state.Previous() == ApplicationExtended_Interface::OperatingStateReadingProjectFile;
    const QList<QSharedPointer<MainArrayController>> arrays = GetMainArrays(true);
    const QList<QSharedPointer<PointSourceGroup>> pointSourceGroups = GetPointSourceGroups(true);
    // Main arrays and point sources share 18 points of the progress bar, from 72 up to the 90
    // shown at the end. The extra 1 keeps the divisor above zero when there are no groups. With 3
    // arrays and 2 point sources a step is 18 / 6 = 3, so the bar shows 72, 75, 78, 81, 84 and
    // then 90. SUB arrays do not move it.
    const double step = 18.0 / (arrays.size() + pointSourceGroups.size() + 1);
    int i = 0;
    auto progress = [&]() {
        if (reading && m_app)
            m_app->ShowProgress(72 + qRound(i * step), /*visible=*/true, /*minimum=*/0, /*maximum=*/100,
                /*okVisible=*/false, /*okEnabled=*/false);
        // The counter rises even when nothing is shown, and only after the value is used, so the
        // first finished group still shows 72.
        ++i;
    };
    for (const QSharedPointer<MainArrayController>& array : arrays)
    {
        // The linked partner of a paired array is calculated through its array, and before it. The
        // amplifier types and the zero degrees arrays are then updated on the listed array alone.
        if (const QSharedPointer<MainArrayController> partner = array->GetNext())
            partner->Calculate(0);
        array->Calculate(0);
        array->ReadPossibleAmplifierTypesFromKvRemLib();
        array->UpdateZeroDegreesArrays();
        progress();
    }
    for (const QSharedPointer<PointSourceGroup>& pointSourceGroup : pointSourceGroups)
    {
        pointSourceGroup->Calculate();
        pointSourceGroup->ReadPossibleAmplifierTypesFromKvRemLib();
        progress();
    }
    for (const QSharedPointer<SubArray>& subArray : GetSubArrays(true))
    {
        // The alignment test point update comes before the calculation of the same SUB array, so
        // keep these two calls in this order.
        UpdateSubArrayForAlignmentTestPoint(subArray);
        subArray->Calculate(0);
        subArray->ReadPossibleAmplifierTypesFromKvRemLib();
    }
    // Alignment runs once, after every group in the three loops has been calculated; moving it up
    // would let it work on groups that still hold earlier results.
    CalculateAlignment();
    if (reading && m_app)
        m_app->ShowProgress(
            90, /*visible=*/true, /*minimum=*/0, /*maximum=*/100, /*okVisible=*/false, /*okEnabled=*/false);
}

void SourceGroupsManager::TakeResultsHeldDuringRead()
{
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
        array->TakeAimingSectionsHeldDuringRead();
}

// A lighter run than CalculateSourceGroups(): main arrays and SUB arrays get 150 instead of 0,
// point sources take no such value, and there is no alignment, amplifier type reading, progress
// display or separate call for linked partners.
void SourceGroupsManager::CalculateSourceGroupsPostponed()
{
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
        array->Calculate(150);
    for (const QSharedPointer<PointSourceGroup>& pointSourceGroup : GetPointSourceGroups(true))
        pointSourceGroup->Calculate();
    for (const QSharedPointer<SubArray>& subArray : GetSubArrays(true))
        subArray->Calculate(150);
}

Trevalo::ReturnData SourceGroupsManager::WriteSourceGroups(
    const QString& connectionName, bool exportMode, const std::function<bool(int written, int count)>& afterGroup)
{
    // An export neither asks about unread groups nor clears their list, so the next ordinary save
    // still raises the question.
    if (!m_unreadSourceGroups.isEmpty() && !exportMode)
    {
        // Without an application object nobody can be asked, and the answer counts as No: the save
        // is cancelled rather than dropping groups silently. No is also the button preselected in
        // the dialog.
        const int answer = m_app
            ? m_app->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, QObject::tr("Save project"),
                QObject::tr("These source groups of the opened file could not be read and "
                            "will be missing from the saved file:\n%1\n\nSave anyway?")
                    .arg(m_unreadSourceGroups.join(QLatin1Char('\n'))),
                ApplicationExtended_Interface::ButtonYes | ApplicationExtended_Interface::ButtonNo,
                ApplicationExtended_Interface::ButtonNo)
            : int(ApplicationExtended_Interface::ButtonNo);
        if (answer != ApplicationExtended_Interface::ButtonYes)
            return Trevalo::ReturnData(Trevalo::ReturnCancelled,
                QObject::tr("Saving cancelled: source groups that could not be read "
                            "would be lost."));
        // After a Yes the list is emptied, so later saves do not ask about the same groups again.
        m_unreadSourceGroups.clear();
    }
    // The arrays' Beamcraft slots name the planes they cover: a change of
    // the venue they have yet to follow is taken before they are written.
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
        array->FollowVenueChange();
    Trevalo::ReturnData result;
    // A copy: a turn given after a group must not change the list walked.
    const QList<QSharedPointer<SourceGroup_Abstract>> groups = m_sourceGroups;
    int written = 0;
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
    {
        // Write() reports failure as 0, and the first failure ends the loop with an error, leaving
        // the remaining groups unwritten. A null entry is skipped here.
        if (group && group->Write(connectionName, exportMode) == 0)
            return Trevalo::ReturnData(
                Trevalo::ReturnStatementFailed, QStringLiteral("Error while writing source group(s)."));
        // Null entries are counted too, so the number passed to the callback always ends at the
        // list size: with three entries, one of them null, it sees 1, 2 and 3 of 3.
        ++written;
        // The callback is optional. When it returns false the save ends as cancelled, even after
        // the last group, and the check for left out channels below is not reached.
        if (afterGroup && !afterGroup(written, int(groups.size())))
            return Trevalo::ReturnData(Trevalo::ReturnCancelled, QObject::tr("Saving cancelled."));
    }
    // Channels without a model do not make the save fail; they turn the result into a warning that
    // gives their number and the missing series.
    const int withoutModel = m_unusedChannelsGroup ? m_unusedChannelsGroup->GetChannelCountWithoutModel() : 0;
    if (withoutModel > 0)
        result = Trevalo::ReturnData(Trevalo::ReturnWarning,
            QObject::tr("%n unused amplifier channel(s) were left out of the saved file: %1", nullptr, withoutModel)
                .arg(SeriesNotLoadedText(m_unusedChannelsGroup->GetSeriesMissingForWrite())));
    return result;
}

void SourceGroupsManager::RenameAmplifiersOfAllSourceGroups() const
{
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (group)
            group->NameAmplifiers(true);
    }
}

// Returns the first group in list order with a cabinet on this channel, or a null pointer if there
// is none. Linked cabinets are searched as well, children are not. The pointers are compared
// directly, so a null argument would match a cabinet that has no channel.
QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::GetSourceGroupForAmplifierChannel(
    AmplifierOutputChannel* channel) const
{
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (!group)
            continue;
        for (const QSharedPointer<Loudspeaker>& cabinet :
            group->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
        {
            if (cabinet && cabinet->GetAmplifierOutputChannel() == channel)
                return group;
        }
    }
    return {};
}

QMultiHash<QSharedPointer<SourceGroup_Abstract>, AmplifierOutputChannel*>
SourceGroupsManager::GetSourceGroupAmplifierChannelAsssignments() const
{
    QMultiHash<QSharedPointer<SourceGroup_Abstract>, AmplifierOutputChannel*> assignments;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (!group)
            continue;
        for (const QSharedPointer<Loudspeaker>& cabinet :
            group->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
        {
            // One entry is added per cabinet, not per channel: four cabinets sharing two channels
            // give four entries for their group. The channel pointer is stored as returned, so
            // callers must be ready for repeated and null values.
            if (cabinet)
                assignments.insert(group, cabinet->GetAmplifierOutputChannel());
        }
    }
    return assignments;
}

bool SourceGroupsManager::CheckForLevelAvoidanceData() const
{
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
    {
        for (Beamcraft::BeamcraftSlotSettings* slot : array->GetBeamcraftSlotSettingsList())
        {
            if (slot && slot->HasLevelAvoidancePlane())
                return true;
        }
    }
    return false;
}

void SourceGroupsManager::ClearLevelAvoidanceData()
{
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
    {
        for (Beamcraft::BeamcraftSlotSettings* slot : array->GetBeamcraftSlotSettingsList())
        {
            if (!slot || !slot->HasLevelAvoidancePlane())
                continue;
            // Slot numbers start at 1 while the clearing call takes an index from 0, so slot 3
            // clears index 2. Slots without a level avoidance plane were skipped above and keep
            // their data.
            array->ClearBeamcraftData(slot->GetSlotNumber() - 1);
            slot->ConvertPlaneTypes(Beamcraft::PlaneTypeLevelAvoidance, Beamcraft::PlaneTypeListening);
        }
    }
}

bool SourceGroupsManager::IsAnyBeamcraftEnabled() const
{
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
    {
        if (array->IsBeamcraftEnabled())
            return true;
    }
    return false;
}

Trevalo::ReturnData SourceGroupsManager::ValidateSourceGroups()
{
    Trevalo::ReturnData result;
    // Unused channels are left out of the validation, while SUB arrays, additional amplifier
    // groups and groups without balloon data take part. The results are added up, so an error in
    // one group does not stop the others from being checked.
    for (const QSharedPointer<SourceGroup_Abstract>& group : GetSourceGroups(/*withAdditionalAmplifierGroups=*/true,
             /*withSubArrays=*/true, /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true))
        result += group->ValidateAmplifiers();
    return result;
}

namespace
{
// True only if each entry is a main array that passes the test. A null entry or another kind of
// group gives false, so two passing arrays plus one point source fail. An empty list gives true.
template <typename Test>
bool EveryMainArray(const QList<QSharedPointer<SourceGroup_Abstract>>& groups, Test test)
{
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
    {
        const auto array = group.objectCast<MainArrayController>();
        if (!array || !test(*array))
            return false;
    }
    return true;
}
} // namespace

bool SourceGroupsManager::IsBeamcraftEnabledSomewhereInGivenSources(
    const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    // Unlike the checks that need every entry to be a main array, this one passes over other
    // groups and null entries, and an empty list gives false.
    return std::any_of(groups.cbegin(), groups.cend(), [](const QSharedPointer<SourceGroup_Abstract>& group) {
        const auto array = group.objectCast<MainArrayController>();
        return array && array->IsBeamcraftEnabled();
    });
}

bool SourceGroupsManager::IsCompressionModeSupportedEverywhereInGivenSources(
    const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    return EveryMainArray(groups, [](const MainArrayController& array) { return array.SupportsCompressionMode(); });
}

bool SourceGroupsManager::IsCompressionModeEnabledEverywhereInGivenSources(
    const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    return EveryMainArray(groups, [](const MainArrayController& array) { return array.IsCompressionModeEnabled(); });
}

bool SourceGroupsManager::IsLoudspeakerCountPositiveEverywhereInGivenSources(
    const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    // Any kind of group may take part here, not just main arrays. A null entry fails the check and
    // an empty list passes it.
    return std::all_of(groups.cbegin(), groups.cend(),
        [](const QSharedPointer<SourceGroup_Abstract>& group) { return group && group->GetLoudspeakerCount() >= 1; });
}

bool SourceGroupsManager::IsCPLSupportedByCurrentByGivenSources(
    const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    // The deciding test is RequiresContourCpl(), asked of each entry.
    return EveryMainArray(groups, [](const MainArrayController& array) { return array.RequiresContourCpl(); });
}

bool SourceGroupsManager::IsBeamcraftEnabledSomewhereInCurrentSourceGroupSelection() const
{
    return IsBeamcraftEnabledSomewhereInGivenSources(m_selectedSources);
}

bool SourceGroupsManager::IsCompressionModeSupportedEverywhereInCurrentSourceGroupSelection() const
{
    // With nothing selected this gives true, as do the other "everywhere" queries and the CPL
    // query below; a caller that needs a selection has to check for one itself.
    return IsCompressionModeSupportedEverywhereInGivenSources(m_selectedSources);
}

bool SourceGroupsManager::IsCompressionModeEnabledEverywhereInCurrentSourceGroupSelection() const
{
    return IsCompressionModeEnabledEverywhereInGivenSources(m_selectedSources);
}

bool SourceGroupsManager::IsLoudspeakerCountPositiveEverywhereInCurrentSourceGroupSelection() const
{
    return IsLoudspeakerCountPositiveEverywhereInGivenSources(m_selectedSources);
}

bool SourceGroupsManager::IsCPLSupportedByCurrentSourceGroupSelection() const
{
    return IsCPLSupportedByCurrentByGivenSources(m_selectedSources);
}

// --- symmetry, splitting, automatic splay -------------------------------------------

bool SourceGroupsManager::SymmetryCheckOnMoveOriginRequest()
{
    // The names of everything that relies on symmetry are collected first, so that the limit check
    // and the question come before any change. A true result means the move may go ahead and the
    // symmetry has already been removed.
    QStringList pairs;
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
    {
        if (array->GetNext())
            pairs.append(array->GetName());
    }
    QStringList pointSources;
    for (const QSharedPointer<PointSourceGroup>& pointSourceGroup : GetPointSourceGroups(true))
    {
        if (pointSourceGroup->IsSymmetric())
            pointSources.append(pointSourceGroup->GetName());
    }
    QStringList subArrays;
    for (const QSharedPointer<SubArray>& subArray : GetSubArrays(true))
    {
        if (subArray->IsSymmetric())
            subArrays.append(subArray->GetName());
    }

    // Each pair takes one more place once split. Five listed arrays, two of them paired, become
    // seven, and the move is refused if seven exceeds the maximum; reaching it exactly is allowed.
    if (GetMainArrays(true).size() + pairs.size() > MaxMainArrays)
    {
        ShowWarning(QObject::tr("Failed to move the origin"),
            QObject::tr("Due to symmetry constraints moving the Y coordinate requires splitting paired arrays "
                        "into single arrays. The resulting number of arrays would exceed the maximum number "
                        "of possible arrays. For this reason moving the origin is not possible in this case."));
        return false;
    }
    if (pairs.isEmpty() && pointSources.isEmpty() && subArrays.isEmpty())
        return true;

    // The message texts supply the outer quotes and this separator the inner ones, so the names A
    // and B appear as 'A', 'B'.
    const QString separator = QStringLiteral("', '");
    QString text = QObject::tr("You are about to move the Y-coordinate of the origin.\nDue to symmetry constraints, ");
    QString detail;
    if (!pairs.isEmpty())
        detail += QObject::tr("the following paired arrays will be split into single arrays: '%1'.\nNOTE: Splitting "
                              "arrays cannot be undone automatically.\n\n")
                      .arg(pairs.join(separator));
    // The three cases are point sources only, SUB arrays only, and both. The last one lists just
    // the point sources by name. With neither, the text stays empty and only the paired arrays are
    // mentioned.
    QString symmetry;
    if (!pointSources.isEmpty() && subArrays.isEmpty())
        symmetry = QObject::tr("the symmetrical option will be disabled for the following point sources: '%1'.\n\n")
                       .arg(pointSources.join(separator));
    else if (pointSources.isEmpty() && !subArrays.isEmpty())
        symmetry = QObject::tr("the symmetrical option will be disabled for the following SUB arrays: '%1'.\n\n")
                       .arg(subArrays.join(separator));
    else if (!pointSources.isEmpty())
        symmetry = QObject::tr("the symmetrical option will be disabled for the SUB array and the following point "
                               "sources: '%1'.\n\n")
                       .arg(pointSources.join(separator));
    if (!symmetry.isEmpty())
        detail += (detail.isEmpty() ? QString() : QObject::tr("In addition, ")) + symmetry;
    text += detail + QObject::tr("Do you want to proceed?");

    if (AskQuestion(QObject::tr("Move origin"), text,
            ApplicationExtended_Interface::ButtonOk | ApplicationExtended_Interface::ButtonCancel,
            ApplicationExtended_Interface::ButtonOk)
        != ApplicationExtended_Interface::ButtonOk)
        return false;

    // Splitting comes first because it is the step that can fail; if it does, the symmetric option
    // of point sources and SUB arrays has not been touched yet.
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
    {
        if (array->GetNext() && !SplitMainArray(array))
            return false;
    }
    for (const QSharedPointer<PointSourceGroup>& pointSourceGroup : GetPointSourceGroups(true))
    {
        if (pointSourceGroup->IsSymmetric())
            pointSourceGroup->SetSymmetric(false);
    }
    for (const QSharedPointer<SubArray>& subArray : GetSubArrays(true))
    {
        if (subArray->IsSymmetric())
            subArray->SetSymmetric(false);
    }
    return true;
}

bool SourceGroupsManager::SplitMainArray(const QSharedPointer<MainArrayController>& array)
{
    // The partner will need a place of its own, so the count must be below the maximum, not equal
    // to it. A null or unpaired array is refused by the same branch.
    if (!array || !array->GetNext() || GetMainArrays(true).size() >= MaxMainArrays)
    {
        ShowWarning(QObject::tr("Cannot split paired array"),
            QObject::tr("Failed to split paired array. Maximum number of arrays reached."));
        return false;
    }
    WaitCursorScope cursor(m_app);
    auto progress = [this](int value) {
        if (m_app)
            m_app->ShowProgress(
                value, /*visible=*/true, /*minimum=*/0, /*maximum=*/100, /*okVisible=*/false, /*okEnabled=*/false);
    };
    if (m_app)
        m_app->UpdateProgressMessage(QObject::tr("Splitting array..."));
    progress(10);
    // The name is read before either array is renamed, so both new names come from the same base:
    // "Main" becomes "Main L" and "Main R".
    const QString name = array->GetName();
    const QSharedPointer<MainArrayController> partner = array->PushNext();
    progress(50);
    // If no partner is handed back, the progress display is hidden again and the array keeps its
    // name.
    if (!partner)
    {
        if (m_app)
            m_app->ShowProgress(
                0, /*visible=*/false, /*minimum=*/0, /*maximum=*/100, /*okVisible=*/false, /*okEnabled=*/false);
        return false;
    }
    // The partner goes directly behind its array in the order, for example at 3 when the array is
    // at 2. It joins the groups and gets its final name before the signals are sent, so receivers
    // find it complete.
    AddSourceGroup(partner, GetSourceGroupOrderIndex(array->GetUniqueId()) + 1);
    array->SetName(name + QStringLiteral(" L"));
    partner->SetName(name + QStringLiteral(" R"));
    progress(70);
    emit MainArrayAdded(partner);
    progress(90);
    emit SourceGroupAdded(partner);
    SelectSource(partner.data());
    progress(100);
    if (m_app)
    {
        m_app->ShowProgress(
            0, /*visible=*/false, /*minimum=*/0, /*maximum=*/100, /*okVisible=*/false, /*okEnabled=*/false);
        m_app->UpdateProgressMessage(QString());
    }
    return true;
}

// False means that auto splay could not be done, not that the user declined: cancelling the
// question returns true and leaves the angles as they are. A null array returns false without a
// message.
bool SourceGroupsManager::AutoSplayMainArray(const QSharedPointer<MainArrayController>& array)
{
    if (!array)
        return false;
    const QString title = QObject::tr("Auto splay");
    const int answer = AskQuestion(title,
        QObject::tr("This will overwrite all splay angles currently set for '%1'. \n\nThe automatically generated "
                    "angles will frequently not represent the best solution. Manual fine adjustment is strongly "
                    "recommended.\n\nNote: auto splay may remove links due to different cabinet setups.")
            .arg(array->GetName()),
        ApplicationExtended_Interface::ButtonOk | ApplicationExtended_Interface::ButtonCancel,
        ApplicationExtended_Interface::ButtonOk);
    if (answer != ApplicationExtended_Interface::ButtonOk)
        return true;
    // A missing application object is treated like missing listening planes. This and the two
    // mounting checks come before the calculation, so a refusal leaves the current splay angles in
    // place.
    if (!m_app || !m_app->IsRoomSettingsValid())
    {
        ShowWarning(title, QObject::tr("No valid listening planes defined."));
        return false;
    }
    if (!array->IsFlown())
    {
        ShowWarning(title, QObject::tr("Auto splay is not available for stacked arrays."));
        return false;
    }
    if (array->GetMounting() == Trevalo::MountingFlownHorizontal)
    {
        ShowWarning(title, QObject::tr("Auto splay is not available for horizontally flown arrays."));
        return false;
    }
    const Trevalo::ReturnData splayed = array->CalculateAutoSplay();
    // Only an error is shown and turned into false; any other result counts as success and its
    // message is not displayed.
    if (splayed.IsError())
    {
        ShowWarning(title, splayed.message);
        return false;
    }
    return true;
}
