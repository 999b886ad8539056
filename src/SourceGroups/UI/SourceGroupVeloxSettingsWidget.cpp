/*
 * Shows and edits the amplifier side of the selected source groups: amplifier type, start IDs,
 * input settings, cabinet links, the Tiltmark inclinometers and the Matrixon outputs.
 * SetSourceGroups takes a new selection, connects its signals and calls Update, which fills all
 * sections; later signals refresh just the sections they concern. The left column belongs to a
 * single selected group and the right one to its partner array. m_leftChannel and m_rightChannel
 * are the reference channels for the input boxes, so they are settled before those boxes are
 * filled. Widgets that write to the model are filled with their signals blocked, since the on_
 * slots at the end would take the filling for user input.
 */
#include "SourceGroups/UI/SourceGroupVeloxSettingsWidget.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "Devices/Data/IoChannel.h"
#include "Devices/Data/RemoteId.h"
#include "Devices/Data/TiltmarkDevice.h"
#include "Devices/UI/ConfigureAmplifiersDialog.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/AdditionalAmplifierGroup.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/UI/FoldingRows.h"
#include "Utility/UI/InputRefusal.h"

#include <QButtonGroup>
#include <QSignalBlocker>

#include <algorithm>

namespace
{
// Shown in an inclinometer's ID field when there is no active device to ask.
const QString NoId = QStringLiteral("0.00");

// Any link of the chain from application to amplifiers may be absent, in which case the result is
// null and callers skip their work.
AmplifiersManager* Amplifiers(ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    return devices ? devices->GetAmplifiersManager() : nullptr;
}

// Hands out a plain pointer that does not keep the settings alive, so it is fetched afresh where
// needed and not stored.
ProjectSettings* Settings(ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    return project && project->GetProjectServiceProvider()
        ? project->GetProjectServiceProvider()->GetProjectSettings().data()
        : nullptr;
}

// These two types are the ones whose cabinets are connected one by one in ConnectCabinetSignals,
// because each cabinet can have input settings of its own. A null group counts as no.
bool IsPerCabinetGroup(const SourceGroup_Abstract* group)
{
    return group
        && (group->GetType() == Trevalo::SourceGroupPointSource
            || group->GetType() == Trevalo::SourceGroupAdditionalAmplifier);
}

// The selected array's inclinometer when it is on and present.
TiltmarkDevice* ActiveTiltmark(const MainArrayController* array)
{
    return array && array->IsTiltmarkEnabled() ? array->GetTiltmarkDevice() : nullptr;
}

// Sets a fixed width and a height hint of 20; the vertical policy is the caller's choice. A null
// spacer is ignored.
void SetFixedSpacer(QSpacerItem* spacer, int width, QSizePolicy::Policy vertical)
{
    if (spacer)
        spacer->changeSize(width, 20, QSizePolicy::Fixed, vertical);
}

// The group as the Start ID fields name it: an array of a pair with its
// side ("Main R").
QString StartIdOwnerName(const SourceGroup_Abstract* group)
{
    const auto* array = qobject_cast<const MainArrayController*>(group);
    const QString side = array ? array->GetSideLetter() : QString();
    return side.isEmpty() ? group->GetName() : group->GetName() + QLatin1Char(' ') + side;
}
} // namespace

// Registers the narrower widths once, from the constructor. They are computed from the minimum
// widths the form sets, so this must run after setupUi and before anything else alters those
// widths.
void SourceGroupVeloxSettingsWidget::NarrowWhereTheDockIs()
{
    // Where the dock is narrower than the panel's two channels side by side
    // want, the channels stay side by side (laid under each other, the
    // panel would be too tall for a laptop's screen) in narrower columns:
    // the labels' gaps and the gap between the channels close up and the
    // fields of each column get a narrower width, so the columns still
    // line up.
    constexpr int ColumnWidth = 110;
    // With this gap ShiftLeft comes to 33 - 12 = 21, and the parts in front of the first column
    // must all give up the same 21 for it to stay aligned.
    constexpr int LabelGap = 12;
    // The first column starts this much further left.
    constexpr int ShiftLeft = 33 - LabelGap;
    auto* rows = new FoldingRows(this);
    // The rows of both channels' columns and those that line up with them
    // (the amplifiers' row shows for several arrays too) want the width of
    // both columns side by side.
    for (QWidget* part : {m_ui.frmConfigureAmplifiers, m_ui.frmLinkingLabel})
        part->setMinimumWidth(m_ui.frmConfiguration->minimumWidth());
    for (QWidget* part : {m_ui.frmConfiguration, m_ui.frmTiltmark, m_ui.frmMatrixonAssignment,
             m_ui.frmConfigureAmplifiers, m_ui.frmLinkingLabel})
        rows->NarrowWhenFolded(part, 0);
    // Each of these fields becomes 110 wide. The two link mode buttons get (110 - 16) / 2 = 47
    // each, so that 47 + 16 + 47 fills one column again.
    for (QWidget* field : std::initializer_list<QWidget*>{m_ui.ledStartIDL, m_ui.ledStartIDR, m_ui.cbxInputTypeL,
             m_ui.cbxInputTypeR, m_ui.cbxInputSourceL, m_ui.cbxInputSourceR, m_ui.ledTiltmarkIDL, m_ui.ledTiltmarkIDR,
             m_ui.cbxMatrixonDevice, m_ui.cbxAmplifierType, m_ui.pbConfigureDevices, m_ui.pbAutoAssign,
             m_ui.pbLinkCabinets})
        rows->NarrowWhenFolded(field, ColumnWidth);
    // The two link modes together as wide as a column.
    for (QWidget* mode : {m_ui.pbLinkCabinetsSequential, m_ui.pbLinkCabinetsSymmetric})
        rows->NarrowWhenFolded(mode, (ColumnWidth - 16) / 2);
    // The inclinometer's switch and "ID" before the first column.
    rows->NarrowWhenFolded(m_ui.pbTiltmark, m_ui.pbTiltmark->minimumWidth() - ShiftLeft);
    // The gaps after a label shrink to 12. The system's row gets 12 + 11 = 23 to make up for its
    // lack of spacing, and a leading gap of, say, 133 becomes 133 - 21 = 112.
    for (QSpacerItem* gap :
        {m_ui.spacer_3, m_ui.spacer_13, m_ui.spacer_21, m_ui.spacer_25, m_ui.spacer_29, m_ui.spacer_44})
        rows->NarrowWhenFolded(gap, LabelGap);
    // The number of cabinets as wide as its label, gap and field, so its
    // field lines up with the first column.
    rows->NarrowWhenFolded(m_ui.frmNoOfCabinets,
        m_ui.lblNoOfCabinets->minimumWidth() + LabelGap + m_ui.frmNoOfCabinets->layout()->spacing()
            + m_ui.ledNoOfCabinets->minimumWidth());
    // The system's row lays out without spacing.
    rows->NarrowWhenFolded(m_ui.spacer_1, LabelGap + 11);
    // The rows whose first column follows no label.
    for (QSpacerItem* gap : {m_ui.spacer_8, m_ui.spacer_33, m_ui.spacer_48, m_ui.spacer_18})
        rows->NarrowWhenFolded(gap, gap->sizeHint().width() - ShiftLeft);
    // Between the channels, and before the total.
    for (QSpacerItem* gap :
        {m_ui.spacer_22, m_ui.spacer_26, m_ui.spacer_30, m_ui.spacer_39, m_ui.spacer_45, m_ui.spacer_34})
        rows->NarrowWhenFolded(gap, 0);
    // The channels' captions over their narrower columns.
    const int narrower = m_ui.ledStartIDL->minimumWidth() - ColumnWidth;
    // If the start ID field is 130 wide at least, narrower is 130 - 110 = 20: the left caption
    // then gives up 20 + 30 = 50 and the right one 20.
    rows->NarrowWhenFolded(m_ui.lblLeftChannel, m_ui.lblLeftChannel->minimumWidth() - narrower - 30);
    rows->NarrowWhenFolded(m_ui.lblRightChannel, m_ui.lblRightChannel->minimumWidth() - narrower);
}

// Builds the widget and subscribes to the project's managers. It shows no group yet; the first
// selection signal, or a group being added, brings one in.
SourceGroupVeloxSettingsWidget::SourceGroupVeloxSettingsWidget(
    ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
    // setupUi also connects the on_ slots by their names, so renaming one of them or its widget
    // silently cuts the connection. It is also why the boxes below are already filled with their
    // signals blocked.
    m_ui.setupUi(this);
    // The suffix goes into both file names: "_day" gives kelvonLinkCircle_day.svg with
    // kelvonLinkCircleDisabled_day.svg, and an empty suffix gives the night pair. The disabled
    // picture is set for On and Off alike, so a checked button greys out too.
    const auto linkIcon = [](const QString& suffix) {
        QIcon icon(QStringLiteral(":/Resources/kelvonLinkCircle%1.svg").arg(suffix));
        const QString disabled = QStringLiteral(":/Resources/kelvonLinkCircleDisabled%1.svg").arg(suffix);
        icon.addFile(disabled, QSize(), QIcon::Disabled, QIcon::On);
        icon.addFile(disabled, QSize(), QIcon::Disabled, QIcon::Off);
        return icon;
    };
    m_ui.pbLinkCabinets->SetIconDay(linkIcon(QStringLiteral("_day")));
    m_ui.pbLinkCabinets->SetIconNight(linkIcon(QString()));
    for (PushButtonTrevalo* button : {m_ui.pbConfigureDevices, m_ui.pbAutoAssign})
    {
        button->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonConfigureCircle_day.svg")));
        button->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonConfigureCircle.svg")));
    }
    // With no selection yet this leaves the switch unchecked and both ID fields disabled with the
    // placeholder.
    UpdateTiltmarkEnabledState();
    // The mode lists are read once here and reused by RecreateInputSettings. Without a project
    // they stay empty, and so do the type boxes.
    if (AmplifiersManager* amplifiers = Amplifiers(application))
    {
        m_linnetInputModes = amplifiers->GetInputModesList(Trevalo::DeviceModelLinnet);
        m_ospreyInputModes = amplifiers->GetInputModesList(Trevalo::DeviceModelOsprey);
    }
    // A first filling that RecreateInputSettings replaces as soon as a group is selected. The item
    // data holds the mode, which the slots of these boxes read back.
    for (ComboBox* box : {m_ui.cbxInputTypeL, m_ui.cbxInputTypeR})
    {
        const QSignalBlocker blocker(box);
        for (auto it = m_ospreyInputModes.cbegin(); it != m_ospreyInputModes.cend(); ++it)
            box->addItem(it.value(), QVariant::fromValue(it.key()));
    }
    for (ComboBox* box : {m_ui.cbxInputSourceL, m_ui.cbxInputSourceR})
    {
        // The numbers in the item data are input source values, the same kind GetInputSource
        // returns and UpdateInputSettings searches for. This filling too is replaced once a group
        // is selected.
        const QSignalBlocker blocker(box);
        box->addItem(tr("A"), 0);
        box->addItem(tr("B"), 1);
        box->addItem(tr("A+B"), 2);
    }
    m_ui.cbxAmplifierType->SetAutoDisable(false);
    NarrowWhereTheDockIs();
    // The exclusive group lets one button at a time be checked. UpdateLinkModeChanged has to lift
    // this for a moment to show neither as checked.
    m_linkModeButtons = new QButtonGroup(this);
    m_linkModeButtons->setExclusive(true);
    m_linkModeButtons->addButton(m_ui.pbLinkCabinetsSequential);
    m_linkModeButtons->addButton(m_ui.pbLinkCabinetsSymmetric);
    // buttonClicked reports clicks and not setChecked, so showing a mode from the model does not
    // come back here as a request. QOverload picks the variant that passes the button.
    connect(m_linkModeButtons, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &SourceGroupVeloxSettingsWidget::OnLinkModeButtonClicked);
    m_ui.lblMultiselection->hide();
    // Without an application the widget stays a bare form: nothing below is connected.
    if (!application)
        return;
    if (ApplicationSignals* object = application ? application->GetSignals() : nullptr)
        connect(
            object, &ApplicationSignals::ApplicationReset, this, &SourceGroupVeloxSettingsWidget::OnApplicationReset);
    // Whether inclinometers are available affects both the visibility of their row and the state
    // of its switch, so that signal has two slots.
    if (ProjectSettings* settings = Settings(application))
    {
        connect(settings, &ProjectSettings::TiltmarkAvailableChanged, this,
            &SourceGroupVeloxSettingsWidget::OnVisibilityUpdateOfElementsNecessary);
        connect(settings, &ProjectSettings::TiltmarkAvailableChanged, this,
            &SourceGroupVeloxSettingsWidget::OnTiltmarkEnabledChanged);
        connect(settings, &ProjectSettings::AudioNetworkingEnabledChanged, this,
            &SourceGroupVeloxSettingsWidget::OnVisibilityUpdateOfElementsNecessary);
    }
    Project_Interface* project = application->GetProject();
    if (SourceGroupsManager* sources = project ? project->GetSourceGroupsManager() : nullptr)
    {
        // The selection is not kept here on its own: it follows the manager, whose signal delivers
        // the complete list each time.
        connect(sources, &SourceGroupsManager::SourcesSelected, this,
            &SourceGroupVeloxSettingsWidget::OnSourceGroupsSelected);
        connect(
            sources, &SourceGroupsManager::SourceGroupAdded, this, &SourceGroupVeloxSettingsWidget::OnSourceGroupAdded);
        connect(sources, &SourceGroupsManager::SourceGroupAboutToBeRemoved, this,
            &SourceGroupVeloxSettingsWidget::OnSourceGroupAboutToBeRemoved);
    }
    if (AmplifiersManager* amplifiers = Amplifiers(application))
    {
        connect(amplifiers, &AmplifiersManager::AmplifierAdded, this,
            &SourceGroupVeloxSettingsWidget::OnAmplifierCountChanged);
        connect(amplifiers, &AmplifiersManager::AmplifierAboutToBeRemoved, this,
            &SourceGroupVeloxSettingsWidget::OnAmplifierCountChanged);
    }
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    // The Matrixon boxes list network devices, so added or removed devices rebuild them while a
    // new name changes one entry.
    if (AudioNetworkDevicesManager* network = devices ? devices->GetAudioNetworkDevicesManager() : nullptr)
    {
        connect(network, &AudioNetworkDevicesManager::AudioNetworkDevicesChanged, this,
            &SourceGroupVeloxSettingsWidget::OnAudioNetworkDevicesChanged);
        connect(network, &AudioNetworkDevicesManager::AudioNetworkDeviceNameChanged, this,
            &SourceGroupVeloxSettingsWidget::OnAudioNetworkDeviceNameChanged);
    }
}

SourceGroupVeloxSettingsWidget::~SourceGroupVeloxSettingsWidget() = default;

// Null when nothing or more than one group is selected. Many sections use this as their guard,
// since per-channel values make sense for one group alone.
SourceGroup_Abstract* SourceGroupVeloxSettingsWidget::Single() const
{
    return m_groups.size() == 1 ? m_groups.first().data() : nullptr;
}

// Null as well when the single group is of another type, because the cast of a null or foreign
// object gives null.
MainArrayController* SourceGroupVeloxSettingsWidget::SingleMainArray() const
{
    return qobject_cast<MainArrayController*>(Single());
}

// The second array of a pair, which fills the right column. The shared pointer keeps the partner
// alive while the caller uses it; it is null for an array without a partner and for other
// selections.
QSharedPointer<MainArrayController> SourceGroupVeloxSettingsWidget::Partner() const
{
    MainArrayController* array = SingleMainArray();
    return array ? array->GetNext() : QSharedPointer<MainArrayController>();
}

// While devices are being configured the input boxes are not refilled, since channels and
// amplifiers may change with each step.
bool SourceGroupVeloxSettingsWidget::IsConfiguringDevices() const
{
    return m_application
        && m_application->GetOperatingState() == ApplicationExtended_Interface::OperatingStateConfiguringDevices;
}

// The cabinets behind the left column, chosen by group type. The static casts rely on GetType
// matching the class. A sub array answers with its lowermost cabinets, and an unlisted type with
// an empty list.
QList<QSharedPointer<Loudspeaker>> SourceGroupVeloxSettingsWidget::GetLoudspeakersL() const
{
    SourceGroup_Abstract* group = Single();
    if (!group)
        return {};
    switch (group->GetType())
    {
    case Trevalo::SourceGroupMainArray:
        return static_cast<MainArrayController*>(group)->GetLoudspeakers(false, true);
    case Trevalo::SourceGroupPointSource:
        return static_cast<PointSourceGroup*>(group)->GetLoudspeakers();
    case Trevalo::SourceGroupSubArray:
        return static_cast<SubArray*>(group)->GetLowermostLoudspeakers();
    case Trevalo::SourceGroupAdditionalAmplifier:
        return static_cast<AdditionalAmplifierGroup*>(group)->GetLoudspeakers();
    default:
        return {};
    }
}

QList<QSharedPointer<Loudspeaker>> SourceGroupVeloxSettingsWidget::GetLoudspeakersR() const
{
    // The right column has cabinets only when a single array with a partner is selected, so other
    // selections give an empty list.
    const QSharedPointer<MainArrayController> partner = Partner();
    return partner ? partner->GetLoudspeakers(false, true) : QList<QSharedPointer<Loudspeaker>>();
}

// Selection and wiring.

void SourceGroupVeloxSettingsWidget::OnSourceGroupsSelected(const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    SetSourceGroups(groups);
}

void SourceGroupVeloxSettingsWidget::OnSourceGroupAdded()
{
    // Reads the current selection from the manager instead of taking the added group, so it also
    // serves to reload the selection after a reset.
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (SourceGroupsManager* sources = project ? project->GetSourceGroupsManager() : nullptr)
        SetSourceGroups(sources->GetSelectedSources());
}

void SourceGroupVeloxSettingsWidget::OnSourceGroupAboutToBeRemoved(const QSharedPointer<SourceGroup_Abstract>& group)
{
    // The reference channels are let go before the group disappears, along with its connections.
    // m_groups still holds the group until the next selection arrives.
    TakeChannel(m_leftChannel, nullptr);
    TakeChannel(m_rightChannel, nullptr);
    DisconnectSignals(group);
}

void SourceGroupVeloxSettingsWidget::OnApplicationReset()
{
    TakeChannel(m_leftChannel, nullptr);
    TakeChannel(m_rightChannel, nullptr);
    // Emptying the list first matters: SetSourceGroups returns at once for an unchanged selection,
    // and the reset may leave the same groups selected.
    m_groups.clear();
    OnSourceGroupAdded();
}

void SourceGroupVeloxSettingsWidget::SetSourceGroups(const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    // The lists are compared entry by entry, so the same groups in another order count as a new
    // selection.
    if (groups == m_groups)
        return;
    // The former groups are disconnected while m_groups still holds them; after the assignment
    // below they could no longer be reached.
    for (const QSharedPointer<SourceGroup_Abstract>& group : qAsConst(m_groups))
    {
        if (group && group->GetUniqueId() != 0)
            DisconnectSignals(group);
    }
    m_groups = groups;
    m_ui.cbxAmplifierType->SetAutoDisable(m_groups.size() < 2);
    // The link mode buttons start out visible, and one array in the selection without symmetrical
    // linking is enough to hide them for all.
    m_ui.frmLinkMode->show();
    SetFixedSpacer(m_ui.spacerLinkMode, 30, QSizePolicy::Minimum);
    m_ui.frmLinkingLabel->layout()->invalidate();
    for (const QSharedPointer<SourceGroup_Abstract>& group : qAsConst(m_groups))
    {
        if (!group)
            continue;
        ConnectSignals(group);
        auto* array = qobject_cast<MainArrayController*>(group.data());
        if (array && !array->IsSymmetricalLinkingSupported())
        {
            m_ui.frmLinkMode->hide();
            SetFixedSpacer(m_ui.spacerLinkMode, 0, QSizePolicy::Minimum);
        }
        // The series box belongs to additional amplifier groups, so other types leave its list
        // alone.
        if (group->GetType() == Trevalo::SourceGroupAdditionalAmplifier)
            RecreatePossibleLoudspeakerSeries(group);
    }
    // An empty selection disconnects the old groups but leaves the fields as they were, because
    // Update needs a first group.
    if (!m_groups.isEmpty())
        Update();
}

// Connects or, with connectThem false, just disconnects the cabinets with their channels and
// amplifiers. Null cabinets and missing channels or amplifiers are skipped.
void SourceGroupVeloxSettingsWidget::ConnectCabinetSignals(
    const QList<QSharedPointer<Loudspeaker>>& cabinets, bool connectThem)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        if (!cabinet)
            continue;
        AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
        Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
        // Disconnecting comes first in either case because these connections are not unique ones.
        // When four cabinets share an amplifier, each pass removes the connection made by the one
        // before and makes it again, so one remains and a change of input type is handled once.
        disconnect(cabinet.data(), &Loudspeaker::LinkedChanged, this,
            &SourceGroupVeloxSettingsWidget::OnLoudspeakerLinkedChanged);
        if (channel)
            disconnect(channel, &AmplifierOutputChannel::InputSourceChanged, this,
                &SourceGroupVeloxSettingsWidget::OnInputSettingsChanged);
        if (amplifier)
            disconnect(
                amplifier, &Amplifier::InputTypeChanged, this, &SourceGroupVeloxSettingsWidget::OnInputSettingsChanged);
        if (!connectThem)
            continue;
        connect(cabinet.data(), &Loudspeaker::LinkedChanged, this,
            &SourceGroupVeloxSettingsWidget::OnLoudspeakerLinkedChanged);
        if (channel)
            connect(channel, &AmplifierOutputChannel::InputSourceChanged, this,
                &SourceGroupVeloxSettingsWidget::OnInputSettingsChanged);
        if (amplifier)
            connect(
                amplifier, &Amplifier::InputTypeChanged, this, &SourceGroupVeloxSettingsWidget::OnInputSettingsChanged);
    }
}

// Connects the signals shared by all group types, then those of the particular type.
// Qt::UniqueConnection makes a repeated call harmless: a signal and slot already joined are not
// joined again.
void SourceGroupVeloxSettingsWidget::ConnectSignals(const QSharedPointer<SourceGroup_Abstract>& group)
{
    SourceGroup_Abstract* source = group.data();
    connect(source, &SourceGroup_Abstract::Reset, this, &SourceGroupVeloxSettingsWidget::OnSourceGroupReset,
        Qt::UniqueConnection);
    connect(source, &SourceGroup_Abstract::LoudspeakerCountChanged, this,
        &SourceGroupVeloxSettingsWidget::OnLoudspeakerCountChanged, Qt::UniqueConnection);
    connect(source, &SourceGroup_Abstract::AmplifierTypeChanged, this,
        &SourceGroupVeloxSettingsWidget::OnAmplifierTypeChanged, Qt::UniqueConnection);
    connect(source, &SourceGroup_Abstract::PossibleAmplifierTypesChanged, this,
        &SourceGroupVeloxSettingsWidget::OnPossibleAmplifierTypesChanged, Qt::UniqueConnection);
    connect(source, &SourceGroup_Abstract::DefaultRemIdChanged, this,
        &SourceGroupVeloxSettingsWidget::OnDefaultRemIdChanged, Qt::UniqueConnection);
    connect(source, &SourceGroup_Abstract::LinkModeChanged, this, &SourceGroupVeloxSettingsWidget::OnLinkModeChanged,
        Qt::UniqueConnection);
    connect(source, &SourceGroup_Abstract::FunctionGroupChanged, this,
        &SourceGroupVeloxSettingsWidget::OnSourceGroupFunctionGroupChanged, Qt::UniqueConnection);
    // The number of amplifiers is counted anew when the series changes. For an array the same
    // signal is connected to a second slot below, and both run, since uniqueness applies to the
    // pair of signal and slot.
    connect(source, &SourceGroup_Abstract::LoudspeakerSeriesChanged, this,
        &SourceGroupVeloxSettingsWidget::OnAmplifierCountChanged, Qt::UniqueConnection);
    switch (source->GetType())
    {
    case Trevalo::SourceGroupMainArray:
    {
        auto* array = static_cast<MainArrayController*>(source);
        connect(array, &MainArrayController::BeamcraftEnabledChanged, this,
            &SourceGroupVeloxSettingsWidget::OnMainArrayBeamcraftEnabledChanged, Qt::UniqueConnection);
        connect(array, &MainArrayController::PairChanged, this, &SourceGroupVeloxSettingsWidget::OnMainArrayPairChanged,
            Qt::UniqueConnection);
        connect(array, &MainArrayController::MountingChanged, this,
            &SourceGroupVeloxSettingsWidget::OnVisibilityUpdateOfElementsNecessary, Qt::UniqueConnection);
        connect(array, &MainArrayController::TiltmarkEnabledChanged, this,
            &SourceGroupVeloxSettingsWidget::OnTiltmarkEnabledChanged, Qt::UniqueConnection);
        connect(array, &MainArrayController::TiltmarkRemoteIdChanged, this,
            &SourceGroupVeloxSettingsWidget::OnTiltmarkRemoteIdChanged, Qt::UniqueConnection);
        connect(array, &MainArrayController::NextArrayAdded, this, &SourceGroupVeloxSettingsWidget::OnNextArrayAdded,
            Qt::UniqueConnection);
        connect(array, &MainArrayController::NextArrayRemoved, this,
            &SourceGroupVeloxSettingsWidget::OnNextArrayRemoved, Qt::UniqueConnection);
        connect(array, &SourceGroup_Abstract::LoudspeakerSeriesChanged, this,
            &SourceGroupVeloxSettingsWidget::OnVisibilityUpdateOfElementsNecessary, Qt::UniqueConnection);
        connect(array, &SourceGroup_Abstract::LoudspeakerCountChanged, this,
            &SourceGroupVeloxSettingsWidget::OnVisibilityUpdateOfElementsNecessary, Qt::UniqueConnection);
        // A partner that exists already is connected here; one that comes or goes later is handled
        // through the two signals above.
        if (const QSharedPointer<MainArrayController> next = array->GetNext())
            ConnectNextArraySignals(next);
        break;
    }
    case Trevalo::SourceGroupPointSource:
    case Trevalo::SourceGroupAdditionalAmplifier:
        // GetLoudspeakersL goes by Single(), so m_groups must hold the new selection before this
        // runs, as SetSourceGroups sees to. With several groups selected the input boxes are
        // hidden and the cabinets need no connection.
        if (m_groups.size() == 1)
            ConnectCabinetSignals(GetLoudspeakersL(), true);
        break;
    case Trevalo::SourceGroupSubArray:
        connect(static_cast<SubArray*>(source), &SubArray::PartsChanged, this,
            &SourceGroupVeloxSettingsWidget::OnPartsChanged, Qt::UniqueConnection);
        break;
    default:
        break;
    }
}

// Undoes ConnectSignals for a group. Cabinets and partner array are senders of their own, which
// the final disconnect of the group does not reach, so they are released first.
void SourceGroupVeloxSettingsWidget::DisconnectSignals(const QSharedPointer<SourceGroup_Abstract>& group)
{
    if (!group)
        return;
    if (IsPerCabinetGroup(group.data()))
    {
        // The cabinets are taken from the group passed in, as GetLoudspeakersL would answer only
        // for a single selection.
        QList<QSharedPointer<Loudspeaker>> cabinets;
        if (group->GetType() == Trevalo::SourceGroupPointSource)
            cabinets = static_cast<PointSourceGroup*>(group.data())->GetLoudspeakers();
        else
            cabinets = static_cast<AdditionalAmplifierGroup*>(group.data())->GetLoudspeakers();
        ConnectCabinetSignals(cabinets, false);
    }
    if (auto* array = qobject_cast<MainArrayController*>(group.data()))
    {
        if (const QSharedPointer<MainArrayController> next = array->GetNext())
            DisconnectNextArraySignals(next);
    }
    // The null signal and slot stand for all of them, so signals added to ConnectSignals for the
    // group itself need no counterpart here.
    disconnect(group.data(), nullptr, this, nullptr);
}

// The partner's signals go to the same slots as the selected array's, because those slots refresh
// the left and the right side together.
void SourceGroupVeloxSettingsWidget::ConnectNextArraySignals(const QSharedPointer<MainArrayController>& next)
{
    if (!next)
        return;
    connect(next.data(), &MainArrayController::TiltmarkEnabledChanged, this,
        &SourceGroupVeloxSettingsWidget::OnTiltmarkEnabledChanged, Qt::UniqueConnection);
    connect(next.data(), &MainArrayController::TiltmarkRemoteIdChanged, this,
        &SourceGroupVeloxSettingsWidget::OnTiltmarkRemoteIdChanged, Qt::UniqueConnection);
    connect(next.data(), &SourceGroup_Abstract::AmplifierTypeChanged, this,
        &SourceGroupVeloxSettingsWidget::OnAmplifierTypeChanged, Qt::UniqueConnection);
    // The R Start ID field follows the partner's start ID, which a
    // configuration of the pair may move.
    connect(next.data(), &SourceGroup_Abstract::DefaultRemIdChanged, this,
        &SourceGroupVeloxSettingsWidget::OnDefaultRemIdChanged, Qt::UniqueConnection);
}

// Names the four signals of ConnectNextArraySignals one by one and leaves other connections to
// that array alone; a signal added there must be added here too.
void SourceGroupVeloxSettingsWidget::DisconnectNextArraySignals(const QSharedPointer<MainArrayController>& next)
{
    if (!next)
        return;
    disconnect(next.data(), &MainArrayController::TiltmarkEnabledChanged, this,
        &SourceGroupVeloxSettingsWidget::OnTiltmarkEnabledChanged);
    disconnect(next.data(), &MainArrayController::TiltmarkRemoteIdChanged, this,
        &SourceGroupVeloxSettingsWidget::OnTiltmarkRemoteIdChanged);
    disconnect(next.data(), &SourceGroup_Abstract::AmplifierTypeChanged, this,
        &SourceGroupVeloxSettingsWidget::OnAmplifierTypeChanged);
    disconnect(next.data(), &SourceGroup_Abstract::DefaultRemIdChanged, this,
        &SourceGroupVeloxSettingsWidget::OnDefaultRemIdChanged);
}

void SourceGroupVeloxSettingsWidget::ConnectSignals(AmplifierOutputChannel* channel)
{
    // This signal lets the widget drop its plain pointer before the channel is gone; see
    // OnAmplifierChannelAboutToDelete.
    connect(channel, &AmplifierOutputChannel::AboutToDelete, this,
        &SourceGroupVeloxSettingsWidget::OnAmplifierChannelAboutToDelete, Qt::UniqueConnection);
    // The input type belongs to the amplifier, not the channel, so its signal is needed as well.
    // It may already be connected through a cabinet, which the unique connection allows for.
    if (Amplifier* amplifier = channel->GetAmplifier())
        connect(amplifier, &Amplifier::InputTypeChanged, this, &SourceGroupVeloxSettingsWidget::OnInputSettingsChanged,
            Qt::UniqueConnection);
}

void SourceGroupVeloxSettingsWidget::DisconnectSignals(AmplifierOutputChannel* channel)
{
    disconnect(channel, &AmplifierOutputChannel::AboutToDelete, this,
        &SourceGroupVeloxSettingsWidget::OnAmplifierChannelAboutToDelete);
    if (Amplifier* amplifier = channel->GetAmplifier())
        disconnect(
            amplifier, &Amplifier::InputTypeChanged, this, &SourceGroupVeloxSettingsWidget::OnInputSettingsChanged);
}

// The one way m_leftChannel and m_rightChannel are changed, so that pointer and connections stay
// together. The member comes in by reference; null as candidate just releases it, and the channel
// already held is left as it is. The widget does not own the channels.
void SourceGroupVeloxSettingsWidget::TakeChannel(AmplifierOutputChannel*& member, AmplifierOutputChannel* candidate)
{
    if (member == candidate)
        return;
    if (member)
        DisconnectSignals(member);
    member = candidate;
    if (member)
        ConnectSignals(member);
}

// Fills all sections from m_groups. The order matters in places: the amplifier type first, as it
// may still be corrected in the model, then the reference channels, then the input boxes that read
// them.
void SourceGroupVeloxSettingsWidget::Update()
{
    if (m_groups.isEmpty() || !m_groups.first())
        return;
    ++m_updateCount;
    // Offers the types that all groups share, in the first group's order. If the first offers
    // Osprey, Heron and Wren and the second Heron and Wren, the list is Heron and Wren. Further
    // groups without cabinets do not narrow it.
    const QStringList first = m_groups.first()->GetPossibleAmplifierTypes();
    QStringList models = first;
    for (int i = 1; i < m_groups.size(); ++i)
    {
        if (!m_groups.at(i) || m_groups.at(i)->GetLoudspeakerCount() < 1)
            continue;
        const QStringList further = m_groups.at(i)->GetPossibleAmplifierTypes();
        models.erase(std::remove_if(models.begin(), models.end(),
                         [&further](const QString& model) { return !further.contains(model); }),
            models.end());
    }
    {
        // The inner block ends the blocking once the box is filled. Filling an empty box selects
        // its first entry, which UpdateAmplifierType then replaces by the real type.
        const QSignalBlocker blocker(m_ui.cbxAmplifierType);
        m_ui.cbxAmplifierType->clear();
        m_ui.cbxAmplifierType->addItems(models);
    }
    UpdateAmplifierType();
    // Must precede RecreateInputSettings, which asks m_leftChannel for the possible sources and
    // modes.
    UpdateOutputChannels();
    RecreateInputSettings();
    UpdateAmplifierCount();
    UpdateAmplifierCountCaption();
    UpdateAmplifierInputModeCaptions();
    UpdateStartIds();
    UpdateLinkCabinetsEnabledState();
    UpdateMultiselection();
    UpdateNoOfCabinets();
    // Has to follow UpdateMultiselection, which shows the inclinometer row for any single group;
    // this call hides it again where the group's type or mounting does not allow it.
    UpdateVisibilityOfElements();
    UpdateLinkModeChanged();
    UpdateTiltmarkEnabledState();
    RecreateMatrixonSection();
}

// Reactions to the model.

void SourceGroupVeloxSettingsWidget::OnSourceGroupReset()
{
    Update();
}

void SourceGroupVeloxSettingsWidget::OnLoudspeakerCountChanged()
{
    // Cabinets that have just been added have no connection yet, so the whole list is connected
    // again; the ones already known are not doubled.
    if (IsPerCabinetGroup(Single()))
        ConnectCabinetSignals(GetLoudspeakersL(), true);
    // The centre or first cabinet may be another one now, so the reference channels are chosen
    // again before the input boxes are refilled.
    UpdateOutputChannels();
    UpdateNoOfCabinets();
    UpdateAmplifierCount();
    UpdateAmplifierCountCaption();
    RecreateInputSettings();
}

void SourceGroupVeloxSettingsWidget::OnAmplifierTypeChanged()
{
    UpdateAmplifierCountCaption();
    UpdateAmplifierInputModeCaptions();
    UpdateAmplifierType();
    // Another amplifier type can mean other channels and other input modes, so both the references
    // and the lists of the input boxes are renewed, in this order.
    UpdateOutputChannels();
    RecreateInputSettings();
}

void SourceGroupVeloxSettingsWidget::OnPossibleAmplifierTypesChanged(const QStringList& models)
{
    {
        // The new list comes with the signal. If a single group's type is no longer in it,
        // UpdateAmplifierType below moves the group to the first entry.
        const QSignalBlocker blocker(m_ui.cbxAmplifierType);
        m_ui.cbxAmplifierType->clear();
        m_ui.cbxAmplifierType->addItems(models);
    }
    UpdateAmplifierType();
}

void SourceGroupVeloxSettingsWidget::OnDefaultRemIdChanged()
{
    UpdateStartIds();
}

void SourceGroupVeloxSettingsWidget::OnLinkModeChanged()
{
    UpdateLinkModeChanged();
}

void SourceGroupVeloxSettingsWidget::OnLinkModeButtonClicked(QAbstractButton* button)
{
    if (m_groups.isEmpty())
        return;
    // Any button other than the symmetric one stands for sequential linking.
    const Trevalo::LinkMode mode =
        button == m_ui.pbLinkCabinetsSymmetric ? Trevalo::LinkModeSymmetrical : Trevalo::LinkModeSequential;
    // The question about overwriting links appears only if at least one group would change; a
    // click on the mode already in use passes quietly.
    const bool differs = std::any_of(m_groups.cbegin(), m_groups.cend(),
        [mode](const QSharedPointer<SourceGroup_Abstract>& group) { return group && group->GetLinkMode() != mode; });
    if (differs)
        SwitchLinkMode(mode);
    // The click has already checked the button. If the user cancelled, this puts back the button
    // of the mode the groups still have.
    UpdateLinkModeChanged();
}

// Asks first, then switches the groups whose mode differs and shows the progress meanwhile. Groups
// that already have the mode keep their links.
void SourceGroupVeloxSettingsWidget::SwitchLinkMode(Trevalo::LinkMode mode)
{
    if (m_groups.isEmpty() || !m_application)
        return;
    // Cancel is the preset answer, and whatever is not OK leaves everything as it is.
    if (m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxQuestion,
            tr("Switch link mode of cabinets"),
            tr("This will overwrite all current cabinet links for the selected source(s)."),
            ApplicationExtended_Interface::ButtonOk | ApplicationExtended_Interface::ButtonCancel,
            ApplicationExtended_Interface::ButtonCancel)
        != ApplicationExtended_Interface::ButtonOk)
        return;
    m_application->SetWaitCursor();
    m_application->UpdateProgressMessage(tr("Switching link mode ..."));
    m_application->ShowProgress(0, true, 0, 100, false, false);
    // The loop runs over a copy, so a change of selection set off by the switching cannot alter
    // the list being walked.
    const QList<QSharedPointer<SourceGroup_Abstract>> groups = m_groups;
    for (int i = 0; i < groups.size(); ++i)
    {
        if (groups.at(i) && groups.at(i)->GetLinkMode() != mode)
        {
            // The old link sources are cleared while the group still has its old mode, and the new
            // mode is set after that.
            groups.at(i)->ClearLinkSources();
            groups.at(i)->SetLinkMode(mode);
        }
        // The share done before group i: five groups show 0, 20, ..., 80.
        m_application->ShowProgress(qRound(100.0 * i / groups.size()), true, 0, 100, false, false);
    }
    m_application->UpdateProgressMessage(tr("Link mode changed successfully."));
    m_application->UnsetWaitCursor();
    m_application->ShowProgress(100, false, 0, 100, false, false);
}

void SourceGroupVeloxSettingsWidget::OnMainArrayBeamcraftEnabledChanged()
{
    UpdateLinkCabinetsEnabledState();
}

void SourceGroupVeloxSettingsWidget::OnMainArrayPairChanged()
{
    // A pair formed or split changes the right column as a whole: its channel, start ID,
    // visibility, the doubled cabinet count and the second inclinometer.
    UpdateOutputChannels();
    UpdateStartIds();
    UpdateVisibilityOfElements();
    UpdateNoOfCabinets();
    UpdateTiltmarkEnabledState();
}

void SourceGroupVeloxSettingsWidget::OnTiltmarkEnabledChanged()
{
    UpdateTiltmarkEnabledState();
}

void SourceGroupVeloxSettingsWidget::OnTiltmarkRemoteIdChanged()
{
    UpdateTiltmarkRemoteIds();
}

void SourceGroupVeloxSettingsWidget::OnVisibilityUpdateOfElementsNecessary()
{
    UpdateVisibilityOfElements();
}

void SourceGroupVeloxSettingsWidget::OnAmplifierCountChanged()
{
    UpdateAmplifierCount();
}

void SourceGroupVeloxSettingsWidget::OnSourceGroupFunctionGroupChanged(FunctionGroup*, FunctionGroup*)
{
    // Whether the group has a function group is passed on when the possible input sources are
    // asked for, so the lists themselves can change and not just the selected entry.
    RecreateInputSettings();
}

void SourceGroupVeloxSettingsWidget::OnNextArrayAdded(const QSharedPointer<MainArrayController>& next)
{
    ConnectNextArraySignals(next);
}

void SourceGroupVeloxSettingsWidget::OnNextArrayRemoved(const QSharedPointer<MainArrayController>& next)
{
    DisconnectNextArraySignals(next);
}

void SourceGroupVeloxSettingsWidget::OnAudioNetworkDevicesChanged()
{
    RecreateMatrixonSection();
}

void SourceGroupVeloxSettingsWidget::OnAudioNetworkDeviceNameChanged(AudioNetworkDevice_Abstract* device)
{
    if (!device || device->GetAudioNetworkDeviceType() != AudioNetworkDevice_Abstract::AN_Matrixon)
        return;
    // The pointer is converted through Device_Abstract to QObject exactly as UpdateMatrixonDevices
    // stores it, so that the search compares like with like.
    const int index = m_ui.cbxMatrixonDevice->findData(
        QVariant::fromValue(static_cast<QObject*>(static_cast<Device_Abstract*>(device))));
    // Changing the text in place keeps the chosen device and its channel list; rebuilding the box
    // would go back to the first device.
    if (index >= 0)
        m_ui.cbxMatrixonDevice->setItemText(index, device->GetName());
}

void SourceGroupVeloxSettingsWidget::OnPartsChanged()
{
    UpdateNoOfCabinets();
}

void SourceGroupVeloxSettingsWidget::OnInputSettingsChanged()
{
    UpdateInputSettings();
}

void SourceGroupVeloxSettingsWidget::OnLoudspeakerLinkedChanged()
{
    // The cabinet is found through sender(), so this works only as a slot. Called directly it
    // would just refresh the input boxes.
    auto* cabinet = qobject_cast<Loudspeaker*>(sender());
    if (AmplifierOutputChannel* channel = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr)
    {
        // A linked cabinet's channel is not listened to; once unlinked it is connected again.
        // Disconnecting beforehand avoids a second connection when it was not linked before.
        disconnect(channel, &AmplifierOutputChannel::InputSourceChanged, this,
            &SourceGroupVeloxSettingsWidget::OnInputSettingsChanged);
        if (!cabinet->IsLinked())
            connect(channel, &AmplifierOutputChannel::InputSourceChanged, this,
                &SourceGroupVeloxSettingsWidget::OnInputSettingsChanged);
    }
    UpdateInputSettings();
}

void SourceGroupVeloxSettingsWidget::OnAmplifierChannelAboutToDelete()
{
    // The signal comes before the deletion, so the channel can still be disconnected. Setting the
    // member to null keeps later updates from reading a channel that no longer exists.
    auto* channel = qobject_cast<AmplifierOutputChannel*>(sender());
    if (channel && channel == m_leftChannel)
        TakeChannel(m_leftChannel, nullptr);
    else if (channel && channel == m_rightChannel)
        TakeChannel(m_rightChannel, nullptr);
}

// Sections.

void SourceGroupVeloxSettingsWidget::UpdateOutputChannels()
{
    // Chooses the channels whose settings the input boxes show: the centre cabinet's for arrays
    // and sub arrays, the first cabinet's for the other types. With several groups selected
    // nothing changes.
    SourceGroup_Abstract* group = Single();
    if (!group)
        return;
    // The centre cabinet is asked for only when the source has cabinets. Null comes back without
    // cabinets, without a centre or when the centre has no channel.
    const auto centreChannel = [](SourceGroup_Abstract* source, bool hasCabinets) -> AmplifierOutputChannel* {
        Loudspeaker* centre = source && hasCabinets ? source->GetCenterLoudspeaker() : nullptr;
        return centre ? centre->GetAmplifierOutputChannel() : nullptr;
    };
    switch (group->GetType())
    {
    case Trevalo::SourceGroupMainArray:
    {
        auto* array = static_cast<MainArrayController*>(group);
        TakeChannel(m_leftChannel, centreChannel(array, !array->GetLoudspeakers(false, true).isEmpty()));
        const QSharedPointer<MainArrayController> next = array->GetNext();
        // The right side uses the partner's own centre cabinet, so the two sides can show
        // different settings; without a partner the right channel is released.
        TakeChannel(
            m_rightChannel, next ? centreChannel(next.data(), !next->GetLoudspeakers(false, true).isEmpty()) : nullptr);
        break;
    }
    case Trevalo::SourceGroupSubArray:
    {
        auto* sub = static_cast<SubArray*>(group);
        TakeChannel(m_leftChannel, centreChannel(sub, !sub->GetLowermostLoudspeakers().isEmpty()));
        break;
    }
    default:
    {
        // These groups have no partner, so the right channel is released, and the first cabinet
        // speaks for the rest. Deviations among the others are flagged by
        // UpdateInputSettingsDifferentValuesStates.
        const QList<QSharedPointer<Loudspeaker>> cabinets = GetLoudspeakersL();
        if (cabinets.isEmpty())
            TakeChannel(m_leftChannel, nullptr);
        else if (AmplifierOutputChannel* channel = cabinets.first()->GetAmplifierOutputChannel())
            TakeChannel(m_leftChannel, channel);
        TakeChannel(m_rightChannel, nullptr);
        break;
    }
    }
}

// Rebuilds the lists of the source and type boxes for the current amplifier and then selects the
// values. Both columns get the lists of the left channel.
void SourceGroupVeloxSettingsWidget::RecreateInputSettings()
{
    SourceGroup_Abstract* group = Single();
    // Skipped while devices are being configured; on_pbConfigureDevices_clicked calls this again
    // once the configuration has returned.
    if (!group || IsConfiguringDevices())
        return;
    Amplifier* amplifier = m_leftChannel ? m_leftChannel->GetAmplifier() : nullptr;
    // The channel fills the list passed to it. Without a left channel the list stays empty, and so
    // do both source boxes.
    QList<QPair<QString, int>> sources;
    if (m_leftChannel)
        m_leftChannel->GetPossibleInputSourceSelections(sources, group->GetFunctionGroup() == nullptr);
    for (ComboBox* box : {m_ui.cbxInputSourceL, m_ui.cbxInputSourceR})
    {
        const QSignalBlocker blocker(box);
        box->clear();
        for (const QPair<QString, int>& source : qAsConst(sources))
            box->addItem(source.first, source.second);
    }
    // The modes depend on the amplifier: the Osprey list for those with the extended Talon input
    // source, the Linnet list for Linnet and Finch, and analog alone for Wren. For other
    // amplifiers, or none, the type boxes stay empty.
    QMap<Amplifier::DeviceInputMode, QString> modes;
    if (amplifier && amplifier->IsAmplifierWithExtendedTalonInputSource())
        modes = m_ospreyInputModes;
    else if (amplifier
        && (amplifier->GetDeviceModel() == Trevalo::DeviceModelLinnet
            || amplifier->GetDeviceModel() == Trevalo::DeviceModelFinch))
        modes = m_linnetInputModes;
    else if (amplifier && amplifier->GetDeviceModel() == Trevalo::DeviceModelWren)
        modes.insert(Amplifier::InputModeAnalog, tr("Analog"));
    for (ComboBox* box : {m_ui.cbxInputTypeL, m_ui.cbxInputTypeR})
    {
        const QSignalBlocker blocker(box);
        box->clear();
        for (auto it = modes.cbegin(); it != modes.cend(); ++it)
            box->addItem(it.value(), QVariant::fromValue(it.key()));
    }
    // Comes after the filling, as does the selection of values, which needs the entries to be
    // there.
    UpdateInputSettingsEnabledState();
    UpdateInputSettings();
}

// Decides whether the input boxes can be used, judged by the amplifier of the left channel.
// Without one the boxes keep their state.
void SourceGroupVeloxSettingsWidget::UpdateInputSettingsEnabledState()
{
    SourceGroup_Abstract* group = Single();
    Amplifier* amplifier = m_leftChannel ? m_leftChannel->GetAmplifier() : nullptr;
    if (!group || IsConfiguringDevices() || !amplifier)
        return;
    const bool installation = amplifier->IsAmplifierWithExtendedWaderInputSource();
    // An amplifier with the extended Wader input source has no choice of type. For Linnet and
    // Finch the length of the list decides instead: with a single mode there is nothing to choose.
    bool types = !installation;
    if (amplifier->GetDeviceModel() == Trevalo::DeviceModelLinnet
        || amplifier->GetDeviceModel() == Trevalo::DeviceModelFinch)
        types = m_linnetInputModes.size() >= 2;
    // An additional amplifier group can mix amplifiers. If one has the extended Wader input source
    // and the reference has not, or the reverse, no common setting exists, and all four boxes are
    // disabled with a hint.
    bool mixedFamilies = false;
    if (group->GetType() == Trevalo::SourceGroupAdditionalAmplifier)
    {
        for (const QSharedPointer<Loudspeaker>& cabinet : GetLoudspeakersL())
        {
            AmplifierOutputChannel* channel = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr;
            Amplifier* other = channel ? channel->GetAmplifier() : nullptr;
            if (other && other->IsAmplifierWithExtendedWaderInputSource() != installation)
                mixedFamilies = true;
        }
    }
    // An empty text also removes the hint left by an earlier selection.
    const QString hint = mixedFamilies
        ? tr("Not all selected amplifiers support the same input settings. Please choose a common amplifier type")
        : QString();
    for (ComboBox* box : {m_ui.cbxInputTypeL, m_ui.cbxInputTypeR})
    {
        box->setEnabled(types && !mixedFamilies);
        box->setToolTip(hint);
    }
    for (ComboBox* box : {m_ui.cbxInputSourceL, m_ui.cbxInputSourceR})
    {
        box->setEnabled(!mixedFamilies);
        box->setToolTip(hint);
    }
}

void SourceGroupVeloxSettingsWidget::UpdateInputSettings()
{
    if (!Single())
        return;
    // A value that is not in the list gives index -1, and the box shows nothing. Signals are
    // blocked because a changed index would write the shown value to all cabinets of the group.
    const auto select = [](ComboBox* box, int value) {
        const QSignalBlocker blocker(box);
        box->setCurrentIndex(box->findData(value));
    };
    // Without an amplifier the boxes go to analog and to source 0, as far as the lists contain
    // them.
    const auto show = [&select](AmplifierOutputChannel* channel, ComboBox* types, ComboBox* sources) {
        Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
        select(types, amplifier ? int(amplifier->GetInputType()) : int(Amplifier::InputModeAnalog));
        select(sources, amplifier ? channel->GetInputSource() : 0);
    };
    show(m_leftChannel, m_ui.cbxInputTypeL, m_ui.cbxInputSourceL);
    show(m_rightChannel, m_ui.cbxInputTypeR, m_ui.cbxInputSourceR);
    // The boxes show the reference channel alone, so cabinets that deviate from it have to be
    // marked afterwards.
    UpdateInputSettingsDifferentValuesStates();
}

void SourceGroupVeloxSettingsWidget::UpdateInputSettingsDifferentValuesStates()
{
    if (!Single())
        return;
    // Compares the cabinets with the reference channel. With a reference source of 0 and cabinets
    // at 0, 0 and 1 the source box is flagged, while the type box stays plain if the types agree.
    // Cabinets without a channel do not count.
    const auto scan = [](AmplifierOutputChannel* reference, const QList<QSharedPointer<Loudspeaker>>& cabinets,
                          ComboBox* types, ComboBox* sources) {
        const int source = reference ? reference->GetInputSource() : 0;
        const Amplifier* referenceAmplifier = reference ? reference->GetAmplifier() : nullptr;
        const int type = referenceAmplifier ? int(referenceAmplifier->GetInputType()) : int(Amplifier::InputModeAnalog);
        bool differentSources = false;
        bool differentTypes = false;
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        {
            AmplifierOutputChannel* channel = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr;
            if (!channel)
                continue;
            differentSources = differentSources || channel->GetInputSource() != source;
            const Amplifier* amplifier = channel->GetAmplifier();
            differentTypes = differentTypes || (amplifier && int(amplifier->GetInputType()) != type);
            // Once both differences are found, further cabinets cannot change the outcome.
            if (differentSources && differentTypes)
                break;
        }
        // The flag is set in either case, so a difference that no longer exists is cleared again.
        sources->SetStateFlags(differentSources ? Trevalo::DifferentValues : Trevalo::NoStateFlag);
        types->SetStateFlags(differentTypes ? Trevalo::DifferentValues : Trevalo::NoStateFlag);
    };
    scan(m_leftChannel, GetLoudspeakersL(), m_ui.cbxInputTypeL, m_ui.cbxInputSourceL);
    scan(m_rightChannel, GetLoudspeakersR(), m_ui.cbxInputTypeR, m_ui.cbxInputSourceR);
}

// Shows the first group's type. This can change the model: a single group whose type is not
// offered is moved to the first type in the list.
void SourceGroupVeloxSettingsWidget::UpdateAmplifierType()
{
    if (m_groups.isEmpty() || !m_groups.first())
        return;
    SourceGroup_Abstract* first = m_groups.first().data();
    // The names must match in full and in case. Without a match, a single group takes the first
    // entry, while several groups leave the box without a choice, because correcting them all
    // unasked would go too far.
    const int index =
        m_ui.cbxAmplifierType->findText(first->GetAmplifierTypeString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
    {
        const QSignalBlocker blocker(m_ui.cbxAmplifierType);
        m_ui.cbxAmplifierType->setCurrentIndex(index);
    }
    else if (m_ui.cbxAmplifierType->count() > 0 && m_groups.size() == 1)
        first->SetAmplifierType(Trevalo::DeviceModelFromString(m_ui.cbxAmplifierType->itemText(0)));
    else if (m_ui.cbxAmplifierType->count() > 0)
    {
        const QSignalBlocker blocker(m_ui.cbxAmplifierType);
        m_ui.cbxAmplifierType->setCurrentIndex(-1);
    }
    UpdateAmplifierTypeDifferentValuesState();
    // With such a group the mix of amplifiers may have changed with the type, and the input boxes
    // depend on it.
    if (first->GetType() == Trevalo::SourceGroupAdditionalAmplifier)
        UpdateInputSettingsEnabledState();
}

void SourceGroupVeloxSettingsWidget::UpdateAmplifierTypeDifferentValuesState()
{
    if (m_groups.isEmpty() || !m_groups.first())
        return;
    // The first group's type is the measure for all the others.
    const Trevalo::DeviceModel model = m_groups.first()->GetAmplifierType();
    bool different = false;
    for (const QSharedPointer<SourceGroup_Abstract>& group : qAsConst(m_groups))
    {
        if (!group)
            continue;
        // A group whose own type matches can still contain different models. For additional
        // amplifier groups this counts as a difference too, even with that group selected alone.
        if (group->GetAmplifierType() != model)
            different = true;
        else if (group->GetType() == Trevalo::SourceGroupAdditionalAmplifier)
            different = different || group->HasMixedAmplifierModels();
    }
    m_ui.cbxAmplifierType->SetStateFlags(different ? Trevalo::DifferentValues : Trevalo::NoStateFlag);
}

void SourceGroupVeloxSettingsWidget::UpdateAmplifierCount()
{
    if (m_groups.isEmpty())
        return;
    // Amplifiers are counted once however many groups they feed. Two groups with three and two
    // amplifiers that share one give a total of 4.
    QList<Amplifier*> amplifiers;
    for (const QSharedPointer<SourceGroup_Abstract>& group : qAsConst(m_groups))
    {
        // The group of unused channels adds no amplifiers to the total.
        if (!group || group->GetType() == Trevalo::SourceGroupUnusedChannels)
            continue;
        for (Amplifier* amplifier : group->GetAmplifiers(Trevalo::DeviceModelUnknown))
        {
            if (amplifier && !amplifiers.contains(amplifier))
                amplifiers << amplifier;
        }
    }
    m_ui.ledTotalAmplifiers->setText(QString::number(amplifiers.size()));
}

void SourceGroupVeloxSettingsWidget::UpdateAmplifierCountCaption()
{
    if (m_groups.isEmpty())
        return;
    // The model's name appears in the caption only if one group is selected and all its amplifiers
    // are of that model; otherwise the caption stays general.
    SourceGroup_Abstract* group = Single();
    if (group && !group->HasMixedAmplifierModels())
        m_ui.lblTotalAmplifiers->setText(tr("Total %1:").arg(Trevalo::DeviceModelToString(group->GetAmplifierType())));
    else
        m_ui.lblTotalAmplifiers->setText(QStringLiteral("Total amps:"));
}

void SourceGroupVeloxSettingsWidget::UpdateAmplifierInputModeCaptions()
{
    SourceGroup_Abstract* group = Single();
    if (!group)
        return;
    // The same boxes are called mode or type depending on the amplifier. A model not listed leaves
    // the caption as it was.
    switch (group->GetAmplifierType())
    {
    case Trevalo::DeviceModelOsprey:
    case Trevalo::DeviceModelHeron:
    case Trevalo::DeviceModelCurlew:
    case Trevalo::DeviceModelPlover:
    case Trevalo::DeviceModelEgret:
        m_ui.lblInputMode->setText(tr("Input mode"));
        break;
    case Trevalo::DeviceModelWren:
    case Trevalo::DeviceModelLinnet:
    case Trevalo::DeviceModelFinch:
        m_ui.lblInputMode->setText(tr("Input type"));
        break;
    default:
        break;
    }
}

void SourceGroupVeloxSettingsWidget::UpdateStartIds()
{
    if (m_groups.isEmpty() || !m_groups.first())
        return;
    // The left field shows the first group's start ID even with several groups selected. The right
    // field is written only for a pair.
    m_ui.ledStartIDL->setText(m_groups.first()->GetDefaultRemoteId().toString());
    if (const QSharedPointer<MainArrayController> next = Partner())
        m_ui.ledStartIDR->setText(next->GetDefaultRemoteId().toString());
}

// Shows the number of cabinets and, in the tool tip, the most allowed. The field can be edited for
// additional amplifier groups alone, whose count is not set by a layout.
void SourceGroupVeloxSettingsWidget::UpdateNoOfCabinets()
{
    SourceGroup_Abstract* group = Single();
    if (!group)
        return;
    const QSignalBlocker blocker(m_ui.ledNoOfCabinets);
    int count = 0;
    int maximum = group->GetMaxLoudspeakerCount();
    switch (group->GetType())
    {
    case Trevalo::SourceGroupMainArray:
        count = group->GetLoudspeakerCount();
        // The field shows the pair as a whole. With 12 cabinets a side and at most 24, it shows 24
        // and names 48 as the maximum.
        if (static_cast<MainArrayController*>(group)->GetNext())
        {
            count *= 2;
            maximum *= 2;
        }
        m_ui.ledNoOfCabinets->setEnabled(false);
        break;
    case Trevalo::SourceGroupPointSource:
        count = group->GetLoudspeakerCount();
        m_ui.ledNoOfCabinets->setEnabled(false);
        break;
    case Trevalo::SourceGroupSubArray:
        // For a sub array all its cabinets are counted here, not just the lowermost ones that
        // serve for the input settings.
        count = group->GetAllLoudspeakers(true, false).size();
        m_ui.ledNoOfCabinets->setEnabled(false);
        break;
    case Trevalo::SourceGroupAdditionalAmplifier:
        count = group->GetLoudspeakerCount();
        m_ui.ledNoOfCabinets->setEnabled(true);
        break;
    default:
        break;
    }
    m_ui.ledNoOfCabinets->setText(QString::number(count));
    m_ui.ledNoOfCabinets->setToolTip(tr("Maximum number of cabinets allowed: %1").arg(maximum));
}

void SourceGroupVeloxSettingsWidget::UpdateLinkCabinetsEnabledState()
{
    SourceGroup_Abstract* group = Single();
    if (!group)
        return;
    const MainArrayController* array = SingleMainArray();
    // While Beamcraft is enabled on the array the links cannot be changed by hand, neither the
    // links themselves nor their mode. Groups that are no array are not affected.
    const bool enabled = !(array && array->IsBeamcraftEnabled());
    for (QWidget* button : {static_cast<QWidget*>(m_ui.pbLinkCabinets),
             static_cast<QWidget*>(m_ui.pbLinkCabinetsSequential), static_cast<QWidget*>(m_ui.pbLinkCabinetsSymmetric)})
        button->setEnabled(enabled);
}

// Shows the mode the selected groups agree on, or marks both buttons when they do not.
void SourceGroupVeloxSettingsWidget::UpdateLinkModeChanged()
{
    if (m_groups.isEmpty() || !m_groups.first())
        return;
    const Trevalo::LinkMode mode = m_groups.first()->GetLinkMode();
    // Null entries are ignored. A single group always agrees with itself, so the marking below
    // concerns several groups.
    const bool agree = std::all_of(m_groups.cbegin(), m_groups.cend(),
        [mode](const QSharedPointer<SourceGroup_Abstract>& group) { return !group || group->GetLinkMode() == mode; });
    const QSignalBlocker sequentialBlocker(m_ui.pbLinkCabinetsSequential);
    const QSignalBlocker symmetricBlocker(m_ui.pbLinkCabinetsSymmetric);
    // The marks of an earlier selection are taken off first; the branch for differing groups sets
    // them again.
    m_ui.pbLinkCabinetsSequential->RemoveStateFlag(Trevalo::DifferentValues);
    m_ui.pbLinkCabinetsSymmetric->RemoveStateFlag(Trevalo::DifferentValues);
    if (agree)
    {
        // Mode 0 checks the sequential button and mode 1 the symmetric one; another value leaves
        // the buttons as they are.
        if (int(mode) == 0 || int(mode) == 1)
        {
            // The exclusive group keeps one button checked: uncheck through
            // the other one.
            (int(mode) == 0 ? m_ui.pbLinkCabinetsSequential : m_ui.pbLinkCabinetsSymmetric)->setChecked(true);
        }
        return;
    }
    // An exclusive group refuses to uncheck its checked button by itself, so exclusiveness is
    // lifted while both are cleared and restored right after.
    m_linkModeButtons->setExclusive(false);
    m_ui.pbLinkCabinetsSequential->setChecked(false);
    m_ui.pbLinkCabinetsSymmetric->setChecked(false);
    m_linkModeButtons->setExclusive(true);
    m_ui.pbLinkCabinetsSequential->AddStateFlag(Trevalo::DifferentValues);
    m_ui.pbLinkCabinetsSymmetric->AddStateFlag(Trevalo::DifferentValues);
}

// Switches between the full panel for one group and the reduced one for two or more, which leaves
// out the parts that need a single group.
void SourceGroupVeloxSettingsWidget::UpdateMultiselection()
{
    const bool several = m_groups.size() >= 2;
    SetFixedSpacer(m_ui.spacerMultiselection, several ? 79 : 0, QSizePolicy::Fixed);
    m_ui.frmNoOfCabinets->setVisible(!several);
    m_ui.frmConfiguration->setVisible(!several);
    m_ui.frmTiltmark->setVisible(!several);
    m_ui.lblMultiselection->setVisible(several);
    // This row is hidden here but never shown here, since its visibility for one group depends on
    // the type, which UpdateVisibilityOfElements decides.
    if (several)
        m_ui.frmSystem->hide();
    // A spacer that was resized inside a layout takes effect once the layout is invalidated.
    m_ui.frmLinkCabinets->layout()->invalidate();
}

void SourceGroupVeloxSettingsWidget::UpdateVisibilityOfElements()
{
    if (m_groups.isEmpty() || !m_groups.first())
        return;
    const ProjectSettings* settings = Settings(m_application);
    // The Matrixon part depends on the project alone, so it is set before the check for a single
    // group and applies to several groups as well.
    m_ui.frmMatrixonAssignment->setVisible(settings && settings->IsAudioNetworkingEnabled());
    SourceGroup_Abstract* group = Single();
    if (!group)
        return;
    // Hides or shows the whole right column together with the captions that tell the two channels
    // apart, which a single column does not need.
    const auto showRightColumn = [this](bool shown) {
        for (QWidget* widget :
            {static_cast<QWidget*>(m_ui.frmChannelLabel), static_cast<QWidget*>(m_ui.frmChannelColumnCaptions),
                static_cast<QWidget*>(m_ui.hLine_5), static_cast<QWidget*>(m_ui.ledStartIDR),
                static_cast<QWidget*>(m_ui.cbxInputTypeR), static_cast<QWidget*>(m_ui.cbxInputSourceR)})
            widget->setVisible(shown);
    };
    switch (group->GetType())
    {
    case Trevalo::SourceGroupMainArray:
    {
        auto* array = static_cast<MainArrayController*>(group);
        m_ui.frmSystem->hide();
        showRightColumn(array->IsPair());
        const RiggingHardware* frame = array->GetFlyingFrame();
        // The inclinometer's row needs all four: the project offers it, the array is flown, it has
        // a flying frame, and that frame can carry the device.
        m_ui.frmTiltmark->setVisible(
            settings && settings->IsTiltmarkAvailable() && array->IsFlown() && frame && frame->CanUseTiltmark());
        m_ui.ledTiltmarkIDR->setVisible(array->IsPair());
        // The buttons are shown again for an array that supports both modes, as a former update
        // may have hidden them, for instance before the series changed.
        if (!array->IsSymmetricalLinkingSupported())
        {
            m_ui.frmLinkMode->hide();
            SetFixedSpacer(m_ui.spacerLinkMode, 0, QSizePolicy::Minimum);
        }
        else
            m_ui.frmLinkMode->show();
        break;
    }
    case Trevalo::SourceGroupPointSource:
    case Trevalo::SourceGroupSubArray:
        m_ui.frmSystem->hide();
        showRightColumn(false);
        m_ui.frmTiltmark->hide();
        break;
    case Trevalo::SourceGroupAdditionalAmplifier:
        m_ui.frmSystem->show();
        showRightColumn(false);
        m_ui.frmTiltmark->hide();
        break;
    default:
        showRightColumn(false);
        break;
    }
    // Values are selected again at the end, so that a right column that has just appeared shows
    // the partner's settings.
    UpdateInputSettings();
}

void SourceGroupVeloxSettingsWidget::RecreatePossibleLoudspeakerSeries(
    const QSharedPointer<SourceGroup_Abstract>& group)
{
    auto* additional = qobject_cast<AdditionalAmplifierGroup*>(group.data());
    if (!additional)
        return;
    // The list is built with signals blocked; otherwise clearing and filling would set the group's
    // series anew.
    const QSignalBlocker blocker(m_ui.cbxLoudspeakerSeries);
    m_ui.cbxLoudspeakerSeries->clear();
    // The first entry stands for mixed series and has an object of its own as data, so choosing it
    // works like choosing any other series.
    m_ui.cbxLoudspeakerSeries->addItem(
        QStringLiteral("All series"), QVariant::fromValue(additional->GetMixedLoudspeakerSeries()));
    for (LoudspeakerSeries_Interface* series : additional->GetLoudspeakerSeriesList(QString(), true))
    {
        // The interface is cast across to QObject because the slot of this box reads the item data
        // as one. A null series gives null here and is skipped by the next check, as is the series
        // named there.
        auto* object = dynamic_cast<QObject*>(series);
        if (!series || series->GetName() == QLatin1String("Obsidian"))
            continue;
        m_ui.cbxLoudspeakerSeries->addItem(series->GetName(), QVariant::fromValue(object));
    }
    // If the group's series is not in the list, the box shows the first entry, but the group
    // itself is not changed.
    int index = m_ui.cbxLoudspeakerSeries->findData(QVariant::fromValue(additional->GetLoudspeakerSeries()));
    if (index < 0 && m_ui.cbxLoudspeakerSeries->count() > 0)
        index = 0;
    m_ui.cbxLoudspeakerSeries->setCurrentIndex(index);
}

// Derives the switch and the two ID fields from both arrays. With the left one on and the right
// one off, the switch is partially checked, the left field can be edited and the right one is
// disabled.
void SourceGroupVeloxSettingsWidget::UpdateTiltmarkEnabledState()
{
    const QSignalBlocker buttonBlocker(m_ui.pbTiltmark);
    const QSignalBlocker leftBlocker(m_ui.ledTiltmarkIDL);
    const QSignalBlocker rightBlocker(m_ui.ledTiltmarkIDR);
    const MainArrayController* array = SingleMainArray();
    const QSharedPointer<MainArrayController> partner = Partner();
    const bool left = array && array->IsTiltmarkEnabled();
    const bool right = partner && partner->IsTiltmarkEnabled();
    Qt::CheckState state = Qt::Unchecked;
    // Without a partner there are just two states. The partial state exists for pairs, and without
    // a selected array the switch is unchecked.
    if (array && !partner)
        state = left ? Qt::Checked : Qt::Unchecked;
    else if (array)
        state = left && right ? Qt::Checked : (left || right ? Qt::PartiallyChecked : Qt::Unchecked);
    m_ui.pbTiltmark->SetState(state);
    m_ui.ledTiltmarkIDL->setEnabled(left);
    m_ui.ledTiltmarkIDR->setEnabled(right);
    // A side that is switched off shows the placeholder, not the ID it had before.
    if (!left)
        m_ui.ledTiltmarkIDL->setText(NoId);
    if (!right)
        m_ui.ledTiltmarkIDR->setText(NoId);
    // Writes the IDs of the active devices into the fields prepared above.
    UpdateTiltmarkRemoteIds();
}

void SourceGroupVeloxSettingsWidget::UpdateTiltmarkRemoteIds()
{
    // Both texts start as the placeholder and are replaced when there is an active device to ask,
    // so no ID from an earlier selection stays behind.
    QString left = NoId;
    QString right = NoId;
    MainArrayController* array = SingleMainArray();
    if (TiltmarkDevice* device = ActiveTiltmark(array))
    {
        left = device->GetRemoteIdString();
        const QSharedPointer<MainArrayController> partner = array->IsPair() ? array->GetNext() : nullptr;
        if (TiltmarkDevice* other = ActiveTiltmark(partner.data()))
            right = other->GetRemoteIdString();
    }
    const QSignalBlocker leftBlocker(m_ui.ledTiltmarkIDL);
    const QSignalBlocker rightBlocker(m_ui.ledTiltmarkIDR);
    m_ui.ledTiltmarkIDL->setText(left);
    m_ui.ledTiltmarkIDR->setText(right);
}

// Lists the project's Matrixon devices and selects the first. Since signals are blocked, the
// channel box does not follow by itself; RecreateMatrixonSection updates it next.
void SourceGroupVeloxSettingsWidget::UpdateMatrixonDevices()
{
    const QSignalBlocker blocker(m_ui.cbxMatrixonDevice);
    m_ui.cbxMatrixonDevice->clear();
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    AudioNetworkDevicesManager* network = devices ? devices->GetAudioNetworkDevicesManager() : nullptr;
    if (!network)
        return;
    for (AudioNetworkDevice_Abstract* device :
        network->GetAudioNetworkDevices(AudioNetworkDevice_Abstract::AN_Matrixon))
        m_ui.cbxMatrixonDevice->addItem(
            device->GetName(), QVariant::fromValue(static_cast<QObject*>(static_cast<Device_Abstract*>(device))));
    if (m_ui.cbxMatrixonDevice->count() > 0)
        m_ui.cbxMatrixonDevice->setCurrentIndex(0);
}

void SourceGroupVeloxSettingsWidget::UpdateMatrixonChannels()
{
    if (m_ui.cbxMatrixonDevice->count() == 0 || m_ui.cbxMatrixonDevice->currentIndex() < 0)
        return;
    const QSignalBlocker blocker(m_ui.cbxMatrixonChannel);
    m_ui.cbxMatrixonChannel->clear();
    // The item data is a QObject pointer that has to be cast back. If the entry holds no device,
    // the channel box stays empty.
    auto* device = qobject_cast<Device_Abstract*>(m_ui.cbxMatrixonDevice->currentData().value<QObject*>());
    if (!device)
        return;
    // Only the outputs for the Dante protocol are offered. The text is the channel's ID, while the
    // channel itself is stored as data.
    for (IoChannel* channel : device->GetOutputChannels(Trevalo::ProtocolDante))
        m_ui.cbxMatrixonChannel->addItem(
            QString::number(channel->GetChannelId()), QVariant::fromValue(static_cast<QObject*>(channel)));
}

// Channels can be chosen once a device is selected, and the assignment can be started once both a
// device and a channel are.
void SourceGroupVeloxSettingsWidget::UpdateMatrixonEnabledStates()
{
    const bool devices = m_ui.cbxMatrixonDevice->count() > 0 && m_ui.cbxMatrixonDevice->currentIndex() >= 0;
    const bool channels = m_ui.cbxMatrixonChannel->count() > 0 && m_ui.cbxMatrixonChannel->currentIndex() >= 0;
    m_ui.cbxMatrixonDevice->setEnabled(devices);
    m_ui.cbxMatrixonChannel->setEnabled(devices);
    m_ui.pbAutoAssign->setEnabled(devices && channels);
}

void SourceGroupVeloxSettingsWidget::RecreateMatrixonSection()
{
    // The order follows the dependence: the channels belong to the selected device, and the
    // enabled states look at both boxes.
    UpdateMatrixonDevices();
    UpdateMatrixonChannels();
    UpdateMatrixonEnabledStates();
}

// User actions.

void SourceGroupVeloxSettingsWidget::on_cbxLoudspeakerSeries_currentIndexChanged(int index)
{
    // The box matters to additional amplifier groups alone; for others the cast gives null. An
    // index of -1 means that no entry is selected and sets nothing.
    auto* group = qobject_cast<AdditionalAmplifierGroup*>(Single());
    if (group && index >= 0)
        group->SetLoudspeakerSeries(m_ui.cbxLoudspeakerSeries->itemData(index).value<QObject*>());
}

void SourceGroupVeloxSettingsWidget::on_ledNoOfCabinets_editingFinished()
{
    auto* group = qobject_cast<AdditionalAmplifierGroup*>(Single());
    if (!group)
        return;
    // The text is kept before the field goes back to the current count. That way the field already
    // shows a true value if the typed text is refused with a message.
    const QString typed = m_ui.ledNoOfCabinets->text();
    {
        const QSignalBlocker blocker(m_ui.ledNoOfCabinets);
        m_ui.ledNoOfCabinets->setText(QString::number(group->GetLoudspeakerCount()));
    }
    // Told as in the other panels' cabinet counts: a text that is no
    // count, or a negative one, changes nothing; a count the group limits
    // is taken at the limit.
    const int count = SourceGroupsUi::ReadTypedCount(m_application, typed, SourceGroupsUi::CountKind::Cabinets);
    // A negative result stands for a refused text. An unchanged count ends here as well, so merely
    // leaving the field does not touch the group.
    if (count < 0 || count == group->GetLoudspeakerCount())
        return;
    // The group may take less than was asked. If 80 is typed and it stops at 64, the field shows
    // 64, and both numbers are handed on below so the user can be told.
    group->SetLoudspeakerCount(count);
    {
        const QSignalBlocker blocker(m_ui.ledNoOfCabinets);
        m_ui.ledNoOfCabinets->setText(QString::number(group->GetLoudspeakerCount()));
    }
    SourceGroupsUi::TellCountTaken(
        m_application, count, group->GetLoudspeakerCount(), SourceGroupsUi::CountKind::Cabinets);
}

void SourceGroupVeloxSettingsWidget::on_pbLinkCabinets_clicked()
{
    if (m_groups.isEmpty() || !m_application)
        return;
    // Linking replaces links set by hand, so it needs an explicit OK; Cancel is the preset answer.
    // The link mode itself is not changed here.
    if (m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxQuestion, tr("Link cabinets"),
            tr("This will overwrite all current cabinet links for the selected source(s)."),
            ApplicationExtended_Interface::ButtonOk | ApplicationExtended_Interface::ButtonCancel,
            ApplicationExtended_Interface::ButtonCancel)
        != ApplicationExtended_Interface::ButtonOk)
        return;
    Project_Interface* project = m_application->GetProject();
    if (SourceGroupsManager* sources = project ? project->GetSourceGroupsManager() : nullptr)
        sources->LinkSourceGroups(m_groups);
}

void SourceGroupVeloxSettingsWidget::on_cbxAmplifierType_activated(int)
{
    // The activated signal comes from a choice by the user and not from code that sets the index,
    // so the updates above do not lead here.
    const Trevalo::DeviceModel model = Trevalo::DeviceModelFromString(m_ui.cbxAmplifierType->currentText());
    // Setting a type sends signals that come back to this widget, so the loop walks a copy of the
    // list.
    for (const QSharedPointer<SourceGroup_Abstract>& group : QList<QSharedPointer<SourceGroup_Abstract>>(m_groups))
    {
        if (group)
            group->SetAmplifierType(model);
    }
}

// Configures the devices of the selected groups, then reports what failed and which start IDs were
// moved. The start IDs must be noted beforehand, because the configuration can change them.
void SourceGroupVeloxSettingsWidget::on_pbConfigureDevices_clicked()
{
    if (m_groups.isEmpty() || !m_application)
        return;
    // Stays false for a single group. With several groups the dialog decides: No means automatic,
    // Yes means not automatic, and any other answer ends the action.
    bool automatic = false;
    if (m_groups.size() == 1)
    {
        if (m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxQuestion, tr("Configure devices"),
                tr("This will overwrite all current amplifier settings for the selected source(s) as well as the IDs "
                   "of all devices."),
                ApplicationExtended_Interface::ButtonOk | ApplicationExtended_Interface::ButtonCancel,
                ApplicationExtended_Interface::ButtonCancel)
            == ApplicationExtended_Interface::ButtonCancel)
            return;
    }
    else
    {
        ConfigureAmplifiersDialog dialog(m_application, m_application->GetMainWindow());
        const int answer = m_application->RunDialog(&dialog);
        if (answer != ApplicationExtended_Interface::ButtonYes && answer != ApplicationExtended_Interface::ButtonNo)
            return;
        automatic = answer == ApplicationExtended_Interface::ButtonNo;
    }
    Project_Interface* project = m_application->GetProject();
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    if (!devices)
        return;
    // The copy keeps the groups alive and the list the same for the steps after the configuration,
    // even if the selection changes meanwhile.
    const QList<QSharedPointer<SourceGroup_Abstract>> groups = m_groups;
    // The start IDs asked, the partner arrays' with them: one whose IDs
    // are held elsewhere gives way, and the user is told which was taken.
    QList<QPair<QSharedPointer<SourceGroup_Abstract>, RemoteId>> asked;
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
    {
        if (!group)
            continue;
        asked.append({group, group->GetDefaultRemoteId()});
        if (const auto* array = qobject_cast<const MainArrayController*>(group.data()))
        {
            if (const QSharedPointer<MainArrayController> partner = array->GetNext())
                asked.append({partner, partner->GetDefaultRemoteId()});
        }
    }
    const Trevalo::ReturnData configured = devices->ConfigureDevices(groups, automatic);
    QStringList movedStarts;
    // In automatic mode moved start IDs are not reported. Otherwise each one is compared with what
    // was noted: if 1.01 was asked for and the group now has 2.01, a line names the group and both
    // IDs.
    for (const auto& [group, id] : qAsConst(asked))
    {
        if (!automatic && group->GetDefaultRemoteId() != id)
            movedStarts.append(
                tr("%1: Start ID %2 is taken by other devices, %3 was used.")
                    .arg(StartIdOwnerName(group.data()), id.toString(), group->GetDefaultRemoteId().toString()));
    }
    // What was configured stays configured and is named and shown as the
    // model holds it; what could not be configured is said, never passed
    // off as done.
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
    {
        if (group)
            group->NameAmplifiers(true);
    }
    // The cabinets may be on other channels now, so the references are chosen first and the input
    // boxes filled from them.
    UpdateOutputChannels();
    RecreateInputSettings();
    UpdateStartIds();
    // On an error the failure and the moved start IDs share one warning, a line each. Without an
    // error the moved IDs are shown as information, and if there are none no message appears.
    if (configured.IsError())
        m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Configure devices"),
            (QStringList(configured.message) + movedStarts).join(QLatin1Char('\n')),
            ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
    else if (!movedStarts.isEmpty())
        m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxInformation, tr("Configure devices"),
            movedStarts.join(QLatin1Char('\n')), ApplicationExtended_Interface::ButtonOk,
            ApplicationExtended_Interface::ButtonOk);
}

void SourceGroupVeloxSettingsWidget::on_ledStartIDL_editingFinished()
{
    SourceGroup_Abstract* group = Single();
    if (!group)
        return;
    // The typed text is kept because UpdateStartIds overwrites the field before the refusal quotes
    // it.
    const QString typed = m_ui.ledStartIDL->text();
    const RemoteId id(typed);
    // An ID that is not valid leaves the group's start ID unchanged.
    if (id.isValidId())
        group->SetDefaultRemoteId(id);
    // The field shows the start ID the group keeps, which is the one
    // "Configure devices" uses.
    UpdateStartIds();
    if (!id.isValidId())
        InputRefusal::Tell(m_application, tr("Start ID"), RemoteId::Refusal(typed));
}

void SourceGroupVeloxSettingsWidget::on_ledStartIDR_editingFinished()
{
    // The right field edits the partner's start ID, so without a partner there is nothing to set.
    // The steps are those of the left field.
    const QSharedPointer<MainArrayController> partner = Partner();
    if (!partner)
        return;
    const QString typed = m_ui.ledStartIDR->text();
    const RemoteId id(typed);
    if (id.isValidId())
        partner->SetDefaultRemoteId(id);
    UpdateStartIds();
    if (!id.isValidId())
        InputRefusal::Tell(m_application, tr("Start ID"), RemoteId::Refusal(typed));
}

void SourceGroupVeloxSettingsWidget::on_cbxInputTypeL_currentIndexChanged(int index)
{
    SourceGroup_Abstract* group = Single();
    if (!group || !m_application)
        return;
    // An index without an entry gives invalid data, which is taken as mode 0. The mode is set for
    // the group as a whole, not just for the reference channel.
    const QVariant data = m_ui.cbxInputTypeL->itemData(index);
    group->SetAmplifierInputMode(
        data.isValid() ? Amplifier::DeviceInputMode(data.toInt()) : Amplifier::DeviceInputMode(0));
    // The cabinets were just given a new type, so the marks for differing values may no longer
    // apply.
    UpdateInputSettingsDifferentValuesStates();
    m_application->SetChanged(true);
}

void SourceGroupVeloxSettingsWidget::on_cbxInputTypeR_currentIndexChanged(int index)
{
    if (!Single() || !m_application)
        return;
    // The right box writes to the partner, not to the selected group.
    if (const QSharedPointer<MainArrayController> partner = Partner())
    {
        const QVariant data = m_ui.cbxInputTypeR->itemData(index);
        partner->SetAmplifierInputMode(
            data.isValid() ? Amplifier::DeviceInputMode(data.toInt()) : Amplifier::DeviceInputMode(0));
        UpdateInputSettingsDifferentValuesStates();
    }
    m_application->SetChanged(true);
}

void SourceGroupVeloxSettingsWidget::on_cbxInputSourceL_currentIndexChanged(int index)
{
    SourceGroup_Abstract* group = Single();
    if (!group || !m_application)
        return;
    // The item data is the source value. Without an entry toInt gives 0, the same value
    // UpdateInputSettings assumes when there is no amplifier.
    group->SetAmplifierInputSource(m_ui.cbxInputSourceL->itemData(index).toInt());
    m_application->SetChanged(true);
}

void SourceGroupVeloxSettingsWidget::on_cbxInputSourceR_currentIndexChanged(int index)
{
    if (!Single() || !m_application)
        return;
    if (const QSharedPointer<MainArrayController> partner = Partner())
        partner->SetAmplifierInputSource(m_ui.cbxInputSourceR->itemData(index).toInt());
    m_application->SetChanged(true);
}

void SourceGroupVeloxSettingsWidget::on_pbTiltmark_StateChanged(Qt::CheckState state)
{
    MainArrayController* array = SingleMainArray();
    // The partial state describes a pair whose sides differ and is no command, so it is not passed
    // to the array. An array that is not flown is left alone too.
    if (!array || !array->IsFlown() || state == Qt::PartiallyChecked)
        return;
    array->EnableTiltmark(state == Qt::Checked, true);
}

// Takes a typed remote ID for the array's inclinometer. Text that is no ID is refused and the
// field restored; an ID outside the bounds is moved to the nearest allowed one and the user is
// told.
void SourceGroupVeloxSettingsWidget::EditTiltmarkId(QLineEdit* field, MainArrayController* array)
{
    TiltmarkDevice* device = array ? array->GetTiltmarkDevice() : nullptr;
    if (!device)
        return;
    bool ok = false;
    const QString typed = field->text();
    const QPair<int, int> parts = RemoteId::GetRemoteIdComponentsFromString(typed, ok);
    if (!ok)
    {
        {
            // The field is restored before the message, which still quotes the text that was
            // typed.
            const QSignalBlocker blocker(field);
            field->setText(device->GetRemoteIdString());
        }
        InputRefusal::Tell(m_application, tr("Tiltmark ID"), RemoteId::Refusal(typed));
        return;
    }
    QPair<unsigned short, unsigned short> subnets;
    QPair<unsigned short, unsigned short> numbers;
    // Fills the two pairs with the lowest and highest subnet and number for this mode.
    RemoteId::minMaxValues(RemoteId::RemIdModeRem, subnets, numbers);
    // Each part is bounded separately. If the highest subnet were 7, a typed 9.12 would become
    // 7.12, keeping its number.
    const int subnet = qBound(int(subnets.first), parts.first, int(subnets.second));
    const int number = qBound(int(numbers.first), parts.second, int(numbers.second));
    device->SetRemoteId(subnet, number);
    // An ID taken as typed needs no message; this branch is for a part that was moved to its
    // bound.
    if (subnet != parts.first || number != parts.second)
    {
        {
            const QSignalBlocker blocker(field);
            field->setText(device->GetRemoteIdString());
        }
        // The device's remote-ID mode bounds the subnet and the device.
        InputRefusal::TellTaken(m_application, tr("Tiltmark ID"),
            tr("The device cannot take the remote ID %1; it took %2.")
                .arg(typed.trimmed(), device->GetRemoteIdString()));
    }
}

void SourceGroupVeloxSettingsWidget::on_ledTiltmarkIDL_editingFinished()
{
    MainArrayController* array = SingleMainArray();
    // Edited only while the array is flown and its inclinometer is on and present, the same
    // condition under which its ID is shown.
    if (array && array->IsFlown() && ActiveTiltmark(array))
        EditTiltmarkId(m_ui.ledTiltmarkIDL, array);
}

void SourceGroupVeloxSettingsWidget::on_ledTiltmarkIDR_editingFinished()
{
    MainArrayController* array = SingleMainArray();
    const QSharedPointer<MainArrayController> partner = Partner();
    // Checks the selected array's state but edits the partner's device. If the partner has none,
    // EditTiltmarkId returns without a change.
    if (array && array->IsFlown() && array->IsPair() && array->IsTiltmarkEnabled() && partner)
        EditTiltmarkId(m_ui.ledTiltmarkIDR, partner.data());
}

void SourceGroupVeloxSettingsWidget::on_cbxMatrixonDevice_currentIndexChanged(int index)
{
    // An index of -1 means that no device is selected, so there are no channels to list.
    if (index >= 0)
        UpdateMatrixonChannels();
}

void SourceGroupVeloxSettingsWidget::on_cbxMatrixonChannel_currentIndexChanged(int index)
{
    if (index >= 0)
        UpdateMatrixonEnabledStates();
}

// Assigns the outputs of the chosen Matrixon to the selected groups, beginning at the chosen
// channel. Assignments of other sources may be replaced, hence the question first.
void SourceGroupVeloxSettingsWidget::on_pbAutoAssign_clicked()
{
    if (m_groups.isEmpty() || !m_application)
        return;
    if (m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxQuestion, tr("Matrixon assignment"),
            tr("This will overwrite the assigned Matrixon outputs for the selected source(s). Assignments from the "
               "selected Matrixon to other sources will be overwritten, if within the necessary range of channels."),
            ApplicationExtended_Interface::ButtonOk | ApplicationExtended_Interface::ButtonCancel,
            ApplicationExtended_Interface::ButtonCancel)
        != ApplicationExtended_Interface::ButtonOk)
        return;
    auto* device = qobject_cast<Device_Abstract*>(m_ui.cbxMatrixonDevice->currentData().value<QObject*>());
    // The position in the box counts from 0 and is passed on counted from 1: the third entry has
    // index 2 and is handed over as 3.
    const int channel = m_ui.cbxMatrixonChannel->currentIndex();
    Project_Interface* project = m_application->GetProject();
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    if (!device || channel < 0 || !devices)
        return;
    const Trevalo::ReturnData result =
        devices->GetIoChannelConnectorsManager()->AssignSourceGroupsToMatrixon(m_groups, device, channel + 1);
    // A negative code means failure and its message is shown; any other result passes without a
    // message.
    if (result.code < 0)
        m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Matrixon assignment"),
            result.message, ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
}
