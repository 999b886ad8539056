// The project-settings dialog's Advanced features tab: the seven feature
// switches, the questions a switch-off asks, and the deletions they plan,
// carried out in a fixed order on OK.

#include "Application/UI/ProjectSettingsDialog.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/RoomObject.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{
// Fixed sizes of the Advanced features tab. RowGap is the height of the empty grid rows that
// separate groups of related switches.
constexpr int SwitchWidth = 170;
constexpr int SwitchHeight = 22;
constexpr int DefaultButtonWidth = 120;
constexpr int DefaultButtonHeight = 22;
constexpr int RowGap = 20;
// The deletion of Beamcraft data shows just these two progress values, ProgressStart before its
// loop and ProgressEnd after it, with no step per array. ProgressEnd is also passed as the upper
// bound of the range.
constexpr int ProgressStart = 10;
constexpr int ProgressEnd = 100;

using Box = ApplicationExtended_Interface;

// Puts a switch into a state decided by code instead of by a click. The blocker keeps the button
// from emitting toggled while it changes, so a correction made inside a click handler cannot start
// another round of handling. The caller has to update the matching feature value itself.
void SetChecked(QPushButton* button, bool checked)
{
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}
} // namespace

namespace Trevalo
{
// Builds the page from a table: each row names the member that receives the button, its grid row
// and its texts, and one loop creates them all. The page has no parent here, so the caller takes
// it over. The switches are neither checked nor connected here; their clicks are handled by
// OnFeatureSwitchClicked, and only the default button is wired up.
QWidget* ProjectSettingsDialog::setupAdvancedSettingsWidget()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("AdvancedProjectSettingsWidget"));
    auto* layout = new QVBoxLayout(page);
    auto* heading = new QLabel(tr("Enable advanced features"), page);
    heading->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    layout->addWidget(heading);
    layout->addSpacing(15);
    auto* grid = new QGridLayout;
    struct Row
    {
        int row;
        // Address of the dialog member to fill, so that the loop below can store the new button in
        // it.
        QPushButton** button;
        const char* name;
        QString text;
        QString toolTip;
        QString description;
    };
    // The grid rows 2, 4, 6 and 9 are left out on purpose, as they are the gaps between groups.
    // Moving or adding a switch means adjusting the list of gaps after the loop as well.
    const Row rows[] = {
        {0, &m_beamcraftSwitch, "beamcraftSwitch", tr("Beamcraft"),
            tr("Enable/disable the Beamcraft option for all respective series."),
            tr("Enable the Beamcraft option for all respective series.")},
        {1, &m_levelAvoidanceSwitch, "levelAvoidanceSwitch", tr("Level avoidance"),
            tr("Enable/disable the Level avoidance option in Beamcraft. Beamcraft must be activated."),
            tr("Enable the Level avoidance option in Beamcraft. Beamcraft must be activated.")},
        {3, &m_tiltmarkSwitch, "tiltmarkSwitch", tr("Tiltmark"),
            tr("Enable/disable the input fields for defining remote IDs required for Tiltmark inclinometers."),
            tr("Enable the input fields for defining the remote IDs required for Tiltmark inclinometers.")},
        {5, &m_murmoraSwitch, "murmoraSwitch", tr("Murmora"),
            tr("Enable/disable Murmora related features such as the Murmora reference point on the 3D plot.  When "
               "the Murmora button is enabled, the Air absorption function is automatically activated."),
            tr("Enable Murmora related features such as the Murmora reference point on the 3D plot.")},
        {7, &m_audioNetworkingSwitch, "audioNetworkingSwitch", tr("Audio networking"),
            tr("Enable/disable Corvex devices such as Bridgeon and Matrixon. Provide options for enhanced signal "
               "routing."),
            tr("Enable Corvex devices like Bridgeon. Provides options for enhanced signal routing.")},
        {8, &m_panorionSwitch, "panorionSwitch", tr("Panorion"),
            tr("Enable/disable Panorion related features like function groups and Panorion plane types."),
            tr("Enable Panorion.")},
        {10, &m_customRiggingSwitch, "customRiggingSwitch", tr("Custom rigging"),
            tr("Enable/disable the increase in the maximum number of cabinets in certain arrays when using "
               "customized rigging."),
            tr("Enable additional options for customized rigging.")},
    };
    for (const Row& row : rows)
    {
        auto* button = new QPushButton(row.text, page);
        button->setObjectName(QLatin1String(row.name));
        button->setCheckable(true);
        button->setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
        button->setFixedSize(SwitchWidth, SwitchHeight);
        button->setToolTip(row.toolTip);
        *row.button = button;
        auto* label = new QLabel(row.description, page);
        label->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
        grid->addWidget(button, row.row, 0);
        grid->addWidget(label, row.row, 1);
    }
    // An empty grid row has no height of its own, so the skipped rows need a minimum height to
    // show as a gap.
    for (const int gap : {2, 4, 6, 9})
        grid->setRowMinimumHeight(gap, RowGap);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    m_advancedFeaturesDefault = new QPushButton(tr("Set as default"), page);
    m_advancedFeaturesDefault->setObjectName(QStringLiteral("advancedFeaturesDefaultButton"));
    m_advancedFeaturesDefault->setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
    m_advancedFeaturesDefault->setFixedSize(DefaultButtonWidth, DefaultButtonHeight);
    m_advancedFeaturesDefault->setToolTip(tr("Apply the selected Advanced features settings \nto all new projects"));
    layout->addWidget(m_advancedFeaturesDefault);
    connect(m_advancedFeaturesDefault, &QPushButton::clicked, this,
        &ProjectSettingsDialog::OnBtnAdvancedFeaturesDefaultClicked);
    return page;
}

// Matches the clicked object against the seven switches and runs the handler of that feature. The
// switch already shows its new state at this point, so isChecked() is what the user asks for, and
// the handler may still turn it back. The result tells whether the sender was a feature switch,
// not whether the change was accepted: a refused switch-off also returns true.
bool ProjectSettingsDialog::OnFeatureSwitchClicked(QObject* sender)
{
    if (sender == m_beamcraftSwitch)
    {
        const bool on = setBeamcraft(m_beamcraftSwitch->isChecked());
        const QSignalBlocker blocker(m_levelAvoidanceSwitch);
        // Level avoidance is an option within Beamcraft, so its switch can be used only while
        // Beamcraft is on. The value returned by setBeamcraft is used rather than the click,
        // because answering No leaves Beamcraft on.
        m_levelAvoidanceSwitch->setEnabled(on);
    }
    else if (sender == m_levelAvoidanceSwitch)
        setLevelAvoidance(m_levelAvoidanceSwitch->isChecked());
    else if (sender == m_tiltmarkSwitch)
    {
        // This and the following branches store the requested state first and then call the
        // handler, which reads the new value and puts the old one back if the user declines.
        m_tiltmark.Set(m_tiltmarkSwitch->isChecked());
        handleTiltmarkStateChange();
    }
    else if (sender == m_murmoraSwitch)
    {
        m_murmora.Set(m_murmoraSwitch->isChecked());
        handleMurmoraStateChange();
    }
    else if (sender == m_audioNetworkingSwitch)
    {
        m_audioNetworking.Set(m_audioNetworkingSwitch->isChecked());
        handleAudioNetworkingStateChange();
    }
    else if (sender == m_panorionSwitch)
    {
        m_panorion.Set(m_panorionSwitch->isChecked());
        handlePanorionStateChange();
    }
    else if (sender == m_customRiggingSwitch)
    {
        m_customRigging.Set(m_customRiggingSwitch->isChecked());
        handleCustomRiggingStateChange();
    }
    else
        return false;
    return true;
}

// Decides the final Beamcraft state and returns it. The result starts as on, and only an explicit
// Yes to the question turns it off, so any other answer keeps both the feature and its data.
// Nothing is deleted here; the flags in m_deletions are carried out later by ApplyFeatures.
bool ProjectSettingsDialog::setBeamcraft(bool on)
{
    bool result = true;
    if (on)
        m_deletions.beamcraftData = false;
    else if (Ask(tr("Disable Beamcraft"),
                 tr("This will delete all Beamcraft (QH) settings and calculated QH data in the project.\n\nDo you "
                    "want to proceed?"),
                 Box::ButtonYes | Box::ButtonNo, Box::ButtonNo)
        == Box::ButtonYes)
    {
        result = false;
        m_deletions.beamcraftData = true;
        // Level avoidance cannot stay on without Beamcraft, so it goes off under the same answer,
        // without a question of its own. Example: with both on, one Yes leaves both values false
        // and both deletions planned.
        m_levelAvoidance.Set(false);
        m_deletions.levelAvoidanceData = true;
    }
    m_beamcraft.Set(result);
    SetChecked(m_beamcraftSwitch, result);
    // Level avoidance is shown from its stored value, since this method may have just switched it
    // off.
    SetChecked(m_levelAvoidanceSwitch, m_levelAvoidance.value);
    return result;
}

// Works like setBeamcraft, but asks only if the project holds level avoidance data. Without a
// project, a groups manager or such data there is nothing to lose, so the option goes off silently
// and no deletion is planned. If the user cancels, the result stays true and the switch is checked
// again.
bool ProjectSettingsDialog::setLevelAvoidance(bool on)
{
    bool result = true;
    const SourceGroupsManager* groups = m_project ? m_project->GetSourceGroupsManager() : nullptr;
    if (on)
        m_deletions.levelAvoidanceData = false;
    else if (!groups || !groups->CheckForLevelAvoidanceData())
    {
        m_deletions.levelAvoidanceData = false;
        result = false;
    }
    else if (Ask(tr("Disable Level avoidance plane type option"),
                 tr("The current project uses the Level avoidance plane type option in at least one QH slot of at "
                    "least one array. Disabling this option will delete the respective QH data and will change the "
                    "plane type of the affected planes to 'Listening'.\n\nDo you want to proceed?"),
                 Box::ButtonOk | Box::ButtonCancel, Box::ButtonCancel)
        == Box::ButtonOk)
    {
        m_deletions.levelAvoidanceData = true;
        result = false;
    }
    m_levelAvoidance.Set(result);
    SetChecked(m_levelAvoidanceSwitch, result);
    return result;
}

// Expects m_tiltmark to hold the requested state already. Switching on needs no question, and
// neither does switching off when no array uses Tiltmark. No deletion flag is set, because
// ApplyFeatures looks up the affected arrays itself when the value is off.
void ProjectSettingsDialog::handleTiltmarkStateChange()
{
    if (m_tiltmark.value || !m_project || !m_project->GetSourceGroupsManager())
        return;
    // Only whether the count is zero matters; the number is not shown to the user.
    int withInclinometer = 0;
    for (const QSharedPointer<MainArrayController>& array : m_project->GetSourceGroupsManager()->GetMainArrays(true))
        withInclinometer += array->IsTiltmarkEnabled() ? 1 : 0;
    if (withInclinometer == 0)
        return;
    if (Ask(tr("Disable Tiltmark"),
            tr("This will delete all Tiltmark devices and Tiltmark settings.\n\nDo you want to proceed?"),
            Box::ButtonYes | Box::ButtonNo, Box::ButtonNo)
        != Box::ButtonYes)
    {
        // The refusal writes the value field directly instead of calling Set, so the changed mark
        // stays as the earlier Set left it. The other refusal branches in these handlers do the
        // same.
        m_tiltmark.value = true;
        SetChecked(m_tiltmarkSwitch, true);
    }
}

// Needs the air absorption switch to exist, so the Air absorption tab must have been built before
// this runs. Switching Murmora off only unlocks that switch; air absorption stays on until the
// user turns it off.
void ProjectSettingsDialog::handleMurmoraStateChange()
{
    // The noise-prediction export needs air absorption: while it is on, the
    // air-absorption switch is on and locked.
    const QSignalBlocker blocker(m_airAbsorptionSwitch);
    if (m_murmora.value && !m_airAbsorption.value)
    {
        // The switch's signals are blocked, so the stored value has to be set here along with the
        // button.
        m_airAbsorption.Set(true);
        m_airAbsorptionSwitch->setChecked(true);
    }
    m_airAbsorptionSwitch->setEnabled(!m_murmora.value);
}

// Switching off also takes Panorion down, because Panorion depends on audio networking. One
// question covers both, and its text grows by the Panorion consequences if that feature is on.
// Declining restores the switch and leaves Panorion untouched.
void ProjectSettingsDialog::handleAudioNetworkingStateChange()
{
    if (m_audioNetworking.value)
        return;
    const DevicesManager* devices = m_project ? m_project->GetDevicesManager() : nullptr;
    const AudioNetworkDevicesManager* network = devices ? devices->GetAudioNetworkDevicesManager() : nullptr;
    // Without a project or a device manager this is false, which counts as having no devices.
    const bool hasDevices =
        network && !network->GetAudioNetworkDevices(AudioNetworkDevice_Abstract::AN_Unknown).isEmpty();
    // With no devices there is still something to lose while Panorion is on, so the question is
    // skipped only if both are absent. Example: no devices but Panorion on still asks.
    if (!hasDevices && !m_panorion.value)
        return;
    QString text = tr("This will delete all audio network devices and the related patch data");
    if (m_panorion.value)
        text += tr(".\nIn addition, Panorion will be disabled and all Function groups and their assignments will be "
                   "lost.\nApart from that, all 'Positioning' or 'Early reflections' type venue elements will be "
                   "changed to 'Listening'.\n\nDo you want to proceed?");
    else
        text += tr(".\n\nDo you want to proceed?");
    if (Ask(tr("Disable audio networking"), text, Box::ButtonYes | Box::ButtonNo, Box::ButtonNo) != Box::ButtonYes)
    {
        m_audioNetworking.value = true;
        SetChecked(m_audioNetworkingSwitch, true);
        return;
    }
    m_deletions.audioNetworkDevices = true;
    if (m_panorion.value)
    {
        // handlePanorionStateChange is not called here, as it would ask a second time for
        // something the user has just confirmed. Its deletion flag is set directly instead.
        SetChecked(m_panorionSwitch, false);
        m_panorion.Set(false);
        m_deletions.functionGroupsAndPlaneTypes = true;
    }
}

// Counterpart of handleAudioNetworkingStateChange: switching Panorion on pulls audio networking on
// with it, while switching Panorion off leaves audio networking as it is. The switch-off asks even
// if the project has no function groups.
void ProjectSettingsDialog::handlePanorionStateChange()
{
    if (m_panorion.value)
    {
        // Panorion needs audio networking.
        if (!m_audioNetworking.value)
        {
            SetChecked(m_audioNetworkingSwitch, true);
            m_audioNetworking.Set(true);
        }
        return;
    }
    if (Ask(tr("Disable Panorion"),
            tr("This will disable all Function groups and their assignments.\nApart from that, all 'Positioning' or "
               "'Early reflections' type venue elements\nwill be changed to 'Listening'.\n\nDo you want to proceed?"),
            Box::ButtonYes | Box::ButtonNo, Box::ButtonNo)
        == Box::ButtonYes)
        m_deletions.functionGroupsAndPlaneTypes = true;
    else
    {
        m_panorion.value = true;
        SetChecked(m_panorionSwitch, true);
    }
}

// Confirming only plans a check of the arrays. Cutting them down to the smaller maximum waits for
// ApplyFeatures, so cancelling the dialog leaves them unchanged.
void ProjectSettingsDialog::handleCustomRiggingStateChange()
{
    if (m_customRigging.value)
        return;
    if (Ask(tr("Disable Custom rigging"),
            tr("This will disable the use of customized rigging options.\nFor certain loudspeaker series (e.g. "
               "Garnet) this will\nimply a reduced maximum number of cabinets.\n\nDo you want to proceed?"),
            Box::ButtonYes | Box::ButtonNo, Box::ButtonNo)
        == Box::ButtonYes)
        m_deletions.arrayRevalidation = true;
    else
    {
        m_customRigging.value = true;
        SetChecked(m_customRiggingSwitch, true);
    }
}

// Writes the changed features into the settings and carries out the planned deletions. m_project
// must be set, as it is used without a check, while the managers may be null and their steps are
// then skipped. Each setting is written before the related clean-up, except for Tiltmark, where
// the arrays come first.
void ProjectSettingsDialog::ApplyFeatures(ProjectSettings& settings)
{
    SourceGroupsManager* groups = m_project->GetSourceGroupsManager();
    DevicesManager* devices = m_project->GetDevicesManager();
    if (m_beamcraft.changed)
        settings.EnableBeamcraft(m_beamcraft.value);
    // Setting and data are handled separately: the setting follows the changed mark, the deletion
    // follows the flag that the user's answer left behind.
    if (m_deletions.beamcraftData && groups && m_application)
    {
        // The wait cursor and the progress display are taken back after the loop, so this block
        // must not be left early.
        m_application->SetWaitCursor();
        m_application->UpdateProgressMessage(QStringLiteral("Deleting Beamcraft data..."));
        m_application->ShowProgress(ProgressStart, true, 0, ProgressEnd, false, false);
        for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(true))
            array->SetBeamcraftEnabled(false, /*clearSettings=*/true);
        m_application->ShowProgress(ProgressEnd, true, 0, ProgressEnd, false, false);
        m_application->UpdateProgressMessage(QString());
        m_application->UnsetWaitCursor();
        m_application->ShowProgress(0, false, 0, ProgressEnd, false, false);
    }
    if (m_levelAvoidance.changed)
        settings.SetBeamcraftLevelAvoidanceEnabled(m_levelAvoidance.value);
    if (m_deletions.levelAvoidanceData && groups)
        groups->ClearLevelAvoidanceData();
    if (m_tiltmark.changed)
    {
        if (!m_tiltmark.value && groups)
        {
            // The arrays are picked before the first one is switched off. EnableTiltmark may also
            // reach a partner array, and picking while switching could then skip arrays that were
            // enabled at the start.
            QList<QSharedPointer<MainArrayController>> withInclinometer;
            for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(true))
                if (array->IsTiltmarkEnabled())
                    withInclinometer.append(array);
            for (const QSharedPointer<MainArrayController>& array : withInclinometer)
                array->EnableTiltmark(false, /*withPartner=*/true);
        }
        settings.EnableTiltmark(m_tiltmark.value);
    }
    if (m_murmora.changed)
        settings.EnableMurmora(m_murmora.value);
    if (m_audioNetworking.changed)
        settings.EnableAudioNetworking(m_audioNetworking.value);
    // The flag is not taken back when the user switches audio networking on again, so the current
    // value is checked too. Example: off with Yes, then on again before OK, keeps the devices.
    if (m_deletions.audioNetworkDevices && !m_audioNetworking.value && devices && m_application)
    {
        // The returned state is kept and handed back once the devices and the connectors are
        // cleared. A return in between would leave the application in the clearing state.
        const auto state =
            m_application->SetOperatingState(ApplicationExtended_Interface::OperatingStateClearingDevices);
        if (AudioNetworkDevicesManager* network = devices->GetAudioNetworkDevicesManager())
            network->Clear();
        if (IoChannelConnectorsManager* connectors = devices->GetIoChannelConnectorsManager())
            connectors->Clear();
        m_application->SetOperatingState(state);
    }
    if (m_panorion.changed)
        settings.EnablePanorion(m_panorion.value);
    // As with the network devices, the planned deletion counts only if Panorion is still off on
    // OK.
    if (m_deletions.functionGroupsAndPlaneTypes && !m_panorion.value)
    {
        // The source groups give up their function group before the manager is cleared, so that
        // none still refers to a group that is being removed.
        if (groups)
            for (const QSharedPointer<SourceGroup_Abstract>& group : groups->GetSourceGroups(false, true, false, true))
                group->SetFunctionGroup(nullptr);
        if (FunctionGroupsManager* functionGroups = m_project->GetFunctionGroupsManager())
            functionGroups->Clear();
        if (VenueManager* venue = m_project->GetVenueManager())
        {
            // Both lists are collected before any type is changed, so a change cannot affect which
            // planes are found. The type is set on the room object that owns the plane, looked up
            // by its id; planes without such an object are skipped.
            QList<QSharedPointer<ListeningPlane>> planes = venue->GetEarlyReflectionsAreaPlanes();
            planes += venue->GetPositioningAreaPlanes();
            for (const QSharedPointer<ListeningPlane>& plane : planes)
                if (RoomObject* object = venue->GetRoomObject(plane->GetRoomObjectId()))
                    object->SetPlaneType(kelvon::Venue::Listening);
        }
    }
    // The setting comes before the array check, so that the maximum read below is the one that
    // applies with the new setting.
    if (m_customRigging.changed)
        settings.EnableCustomRigging(m_customRigging.value);
    if (m_deletions.arrayRevalidation && groups)
        for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(true))
        {
            // An array with more cabinets than its series now allows is cut
            // down to the maximum.
            const int maximum = array->GetMaxLoudspeakerCount();
            // A maximum of zero or less is not taken as a limit. Example: with a maximum of 20, an
            // array of 24 is set to 20, while one of 18 keeps its count. The descriptors are
            // validated in both cases.
            if (maximum > 0 && array->GetLoudspeakerCount() > maximum)
                array->SetLoudspeakerCount(maximum);
            array->ValidateDescriptors();
        }
}

// Shared last step of the "Set as default" buttons on all four tabs. Without an application or
// preferences it does nothing and reports nothing, so the new defaults are then not written out
// here.
void ProjectSettingsDialog::WriteUserSettings() const
{
    if (m_application && m_application->GetPreferences())
        m_application->GetPreferences()->WriteUserSettings();
}

// Stores the states currently shown in the dialog as defaults for new projects. This happens at
// once and does not wait for OK, and it neither changes the open project's own feature settings
// nor runs any planned deletion.
void ProjectSettingsDialog::OnBtnAdvancedFeaturesDefaultClicked()
{
    const QSharedPointer<ProjectSettings> settings = GetSettings();
    if (!settings)
        return;
    settings->SetBeamcraftEnabledDefault(m_beamcraft.value);
    settings->SetBeamcraftLevelAvoidanceEnabledDefault(m_levelAvoidance.value);
    settings->SetTiltmarkEnabledDefault(m_tiltmark.value);
    settings->SetMurmoraEnabledDefault(m_murmora.value);
    settings->SetAudioNetworkingEnabledDefault(m_audioNetworking.value);
    settings->SetPanorionEnabledDefault(m_panorion.value);
    settings->SetCustomRiggingEnabledDefault(m_customRigging.value);
    WriteUserSettings();
}
} // namespace Trevalo
