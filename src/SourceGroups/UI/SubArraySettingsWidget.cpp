/*
 * Shows the settings of one SUB array, in editing rows or in read-only rows, and keeps them in
 * step with the array. SetSubArray moves the signal connections from the former array to the new
 * one and then calls Update, which refills the whole panel. After that the array's signals reach
 * small slots that refresh just the parts concerned. Fields are written with their signals
 * blocked, so that showing a value does not count as typing it. Two updates can also write to the
 * array: an amplifier type or function group that its list does not offer is replaced by the first
 * entry.
 */
#include "SourceGroups/UI/SubArraySettingsWidget.h"
#include "Common/Controller/ApplicationSignals.h"
#include "ui_SubArraySettingsWidget.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Data/FunctionGroup.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"
#include "SourceGroups/UI/SubArrayLoudspeakerSettingsWidgetAbsolute.h"
#include "SourceGroups/UI/SubArrayLoudspeakerSettingsWidgetRelative.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/FoldingRows.h"
#include "Utility/UI/InputRefusal.h"
#include "Utility/UI/SidewaysScrollArea.h"
#include "Utility/Controller/StringHelpers.h"
#include "kvCore/ShownText.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QIcon>
#include <QSignalBlocker>

namespace
{
constexpr int PanelWidth = 636;
constexpr int LengthDecimals = 2;
constexpr int WholeDegrees = 0;
constexpr int DefaultDecimals = -1;
// Share of the speed of sound over the spacing up to which a row still
// steers its pattern.
constexpr double PatternControlFactor = 0.6;
// A series whose name starts with this gets one entry of its own in the series box; other series
// are listed by their SUB cabinets.
const char* const MixedSeriesPrefix = "Mixed";
} // namespace

SubArraySettingsWidget::SubArraySettingsWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui_CSubArraySettingsWidgetClass>())
{
    m_ui->setupUi(this);
    // The style sheets give the step buttons no picture; the toolkit's
    // numeric fields mark theirs the same way.
    m_ui->pbDelayRelativeDec->setText(QStringLiteral("-"));
    m_ui->pbDelayRelativeInc->setText(QStringLiteral("+"));
    m_app = app;
    // Without an application none of the child widgets below is created. SetSubArray and Update
    // therefore return at once when m_app is null.
    if (!m_app)
        return;
    if (const Preferences* preferences = m_app->GetPreferences())
        m_configurationEditable = preferences->IsSourceGroupConfigurationEditable();

    // Both editors have to exist before the first OnTableSelectionChanged further down, which
    // hands them the selected cabinets without a null check.
    m_loudspeakerSettingsWidgetAbsolute = new SubArrayLoudspeakerSettingsWidgetAbsolute(m_app, m_subArray, this);
    m_loudspeakerSettingsWidgetRelative = new SubArrayLoudspeakerSettingsWidgetRelative(m_app, this);
    m_loudspeakerSettingsWidgetRelative->SetEnabled(true);

    FillLoudspeakerSeriesComboBox();

    // As wide as its fields side by side want, narrower where the dock is:
    // its rows then lay their fields under each other. Where the cabinet
    // table's columns of typed values grow to show the ends of their
    // ranges, its type column gives the room.
    setMaximumWidth(PanelWidth);
    m_ui->frmAllCabinets->setFixedWidth(PanelWidth);
    m_ui->frmCabinetsFiltersMixedSeries->hide();

    m_loudspeakerTableView =
        new LoudspeakerTableView(m_app, Trevalo::SourceGroupSubArray, m_ui->frmCabinetSetupTableCabinets);
    // Minimum and maximum are equal, which fixes the table's width. Its own scroll bars are off;
    // FoldRows puts it in a scroll area for narrow docks.
    m_loudspeakerTableView->setMinimumWidth(sizeHint().width());
    m_loudspeakerTableView->setMaximumWidth(sizeHint().width());
    m_loudspeakerTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_loudspeakerTableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_loudspeakerTableView->SetSourceGroup(m_subArray);
    m_ui->frmCabinetSetupTableCabinets->layout()->addWidget(m_loudspeakerTableView);
    connect(m_loudspeakerTableView, &TableView::ScrollToWidget, this,
        [this](QWidget* widget, int xmargin, int ymargin) { emit ScrollToWidget(widget, xmargin, ymargin); });

    m_ui->frmAllCabinets->layout()->addWidget(m_loudspeakerSettingsWidgetAbsolute);
    m_ui->frmAllCabinets->layout()->addWidget(m_loudspeakerSettingsWidgetRelative);
    m_ui->frmAllCabinets->setEnabled(true);
    // The panel starts with the relative editor, the one OnTableSelectionChanged also falls back
    // to when fewer than two cabinets are selected.
    m_loudspeakerSettingsWidgetAbsolute->hide();
    FoldRows();

    // UpdateConfigurationIsEditable does nothing while there is no array, so the row gets its
    // first visibility here.
    m_ui->frmFunctionGroup->setVisible(m_configurationEditable && IsPanorionEnabled());
    InitializeToolTips();
    m_ui->pbSymmetricOnOff->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonSymmetric_day.svg")));
    m_ui->pbSymmetricOnOff->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonSymmetric.svg")));

    // This class's own version also while a derived panel is being built.
    SubArraySettingsWidget::UpdateConfigurationIsEditable();
    OnTableSelectionChanged({});

    // The application object announces resets and page changes; a test
    // double of the interface may not.
    if (ApplicationSignals* object = m_app ? m_app->GetSignals() : nullptr)
    {
        connect(object, &ApplicationSignals::ApplicationReset, this, &SubArraySettingsWidget::OnApplicationReset);
        connect(object, &ApplicationSignals::SelectedViewChanged, this, &SubArraySettingsWidget::OnSelectedViewChanged);
    }
    if (ProjectSettings* settings = Settings())
    {
        ToolkitSettings::HearUnits(this, &SubArraySettingsWidget::OnMeasuringUnitsChanged);
        connect(settings, &ProjectSettings::PanorionEnabledChanged, this,
            &SubArraySettingsWidget::OnPanorionEnabledChanged);
    }
    connect(m_loudspeakerTableView, &LoudspeakerTableView::TableSelectionChanged, this,
        &SubArraySettingsWidget::OnTableSelectionChanged);
    Project_Interface* project = m_app->GetProject();
    // The panel shares ownership of its array, so it has to hear of a removal to let go of it.
    if (SourceGroupsManager* manager = project ? project->GetSourceGroupsManager() : nullptr)
        connect(manager, &SourceGroupsManager::SourceGroupRemoved, this, &SubArraySettingsWidget::OnSourceGroupRemoved);
    if (FunctionGroupsManager* manager = project ? project->GetFunctionGroupsManager() : nullptr)
    {
        // The entries of the function group box carry a number and a name and are filtered by
        // mode, so each of these four changes calls for a new list.
        connect(manager, &FunctionGroupsManager::FunctionGroupAdded, this,
            &SubArraySettingsWidget::OnFunctionGroupsChanged);
        connect(manager, &FunctionGroupsManager::FunctionGroupRemoved, this,
            &SubArraySettingsWidget::OnFunctionGroupsChanged);
        connect(manager, &FunctionGroupsManager::FunctionGroupNameChanged, this,
            &SubArraySettingsWidget::OnFunctionGroupsChanged);
        connect(manager, &FunctionGroupsManager::FunctionGroupModeChanged, this,
            &SubArraySettingsWidget::OnFunctionGroupsChanged);
    }
}

void SubArraySettingsWidget::FoldRows()
{
    // Where the dock is narrower than the cabinet table, the table and the
    // editors over its columns scroll sideways together by the table's bar.
    if (SidewaysScrollArea* table = SidewaysScrollArea::Hold(m_ui->frmCabinetSetupTableCabinets))
    {
        // Following needs both scroll areas, so the editors are wrapped only once the table has
        // been.
        if (SidewaysScrollArea* editors = SidewaysScrollArea::Hold(m_ui->frmAllCabinets))
            editors->Follow(table);
    }
    // Each field starts with its label (or, in the rows that only show the
    // settings, its caption); a field's controls stay on one line.
    auto* rows = new FoldingRows(this);
    rows->AddRow(m_ui->horizontalLayout_3, {2, 5});
    for (QBoxLayout* row : {m_ui->horizontalLayout_18, m_ui->horizontalLayout_9})
        rows->AddRow(row, {2});
    for (QBoxLayout* row : {m_ui->horizontalLayout_2, m_ui->horizontalLayout_12})
        rows->AddRow(row, {2, 4});
    rows->AddRow(m_ui->horizontalLayout_21, {1, 2});
    rows->AddRow(m_ui->horizontalLayout_4, {1, 2, 3});
    rows->AddRow(m_ui->horizontalLayout_20, {3, 6, 9, 12, 15});
    rows->AddRow(m_ui->horizontalLayout_23, {1});
    rows->AddRow(m_ui->horizontalLayout_26, {3, 6});
    rows->AddRow(m_ui->horizontalLayout_40, {});
    // The gap before "Reset all" goes where the panel is narrow.
    rows->NarrowWhenFolded(m_ui->horizontalSpacer_reset, 0);
}

SubArraySettingsWidget::~SubArraySettingsWidget()
{
    // This body runs before the members are destroyed, so the panel's share in the array is given
    // up while the form still exists.
    m_subArray.clear();
}

// Null when the application, the project or its service provider is missing; the callers here test
// for that. The pointer carries no ownership and is fetched anew for each use instead of being
// kept.
ProjectSettings* SubArraySettingsWidget::Settings() const
{
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    if (!project || !project->GetProjectServiceProvider())
        return nullptr;
    return project->GetProjectServiceProvider()->GetProjectSettings().data();
}

// Read at each call, so a change of units takes effect with the next text that is formatted or
// parsed. Texts already shown stay as they are until they are written again.
Units::MeasuringUnits SubArraySettingsWidget::MeasuringUnits() const
{
    return ToolkitSettings::Current().GetMeasuringUnits();
}

bool SubArraySettingsWidget::IsPanorionEnabled() const
{
    const ProjectSettings* settings = Settings();
    return settings && settings->IsPanorionEnabled();
}

QString SubArraySettingsWidget::Format(double value, Units::Unit unit, int decimals) const
{
    return StringHelpers::FormatMeasuringValueWithUnit(value, unit, MeasuringUnits(), decimals, true);
}

// ok must not be null, as it is read here after the parser has set it. An angle beyond a full turn
// is refused even if it parsed as a number. The value is returned in that case too, so callers
// have to look at ok first.
double SubArraySettingsWidget::Parse(const QString& text, Units::Unit unit, bool* ok) const
{
    const double value =
        StringHelpers::ParseMeasuringValue(text, unit, MeasuringUnits(), ok, /*allowFullCircle=*/false);
    if (*ok && unit == Units::Angle && DoubleSpinBox::IsAngleBeyondFullTurn(text))
        *ok = false;
    return value;
}

// Reports what became of a typed text. If it was taken, a message can follow only when the caller
// passes the text now shown, which is compared with the typed one; an empty text skips that. If it
// was refused, the reason is worked out again from the text.
void SubArraySettingsWidget::TellIfRefused(const QWidget* field, const QString& typed, Units::Unit unit, bool taken,
    const QString& shown, int decimals, InputRefusal::Limit limit) const
{
    if (taken)
    {
        if (!shown.isEmpty())
            InputRefusal::TellIfTakenOtherwise(m_app, field, typed, shown, unit, MeasuringUnits(), decimals, limit);
        return;
    }
    // Parse refuses for two reasons: the text is no number, or the angle exceeds a full turn. The
    // same test as there tells them apart, so that a readable number is not reported as
    // unreadable.
    if (unit == Units::Angle && DoubleSpinBox::IsAngleBeyondFullTurn(typed))
        DoubleSpinBox::TellAngleRefused(field, typed, m_app);
    else
        DoubleSpinBox::TellUnreadable(field, typed, m_app);
}

// The blocker keeps the field's change signals from firing, so a refresh is not mistaken for
// input.
void SubArraySettingsWidget::ShowText(QLineEdit* field, const QString& text)
{
    const QSignalBlocker blocker(field);
    field->setText(text);
}

// qt_metacast finds an interface by its identifier and gives null when the object's class does not
// declare it. A null object counts as no descriptor.
bool SubArraySettingsWidget::IsDescriptor(QObject* object)
{
    return object && object->qt_metacast(LoudspeakerDescriptor_Interface_iid);
}

bool SubArraySettingsWidget::IsSeries(QObject* object)
{
    return object && object->qt_metacast(LoudspeakerSeries_Interface_iid);
}

// Gives 0 without an array, so callers can treat no array and an empty array alike.
int SubArraySettingsWidget::CabinetCount() const
{
    return m_subArray ? m_subArray->GetLoudspeakerCount() : 0;
}

// Fills the box once, from the constructor. Each entry carries a QObject pointer: the series
// plugin itself for a mixed series, the cabinet's descriptor otherwise. UpdateLoudspeakerSeries
// looks entries up by that pointer, so both methods have to agree on what is stored.
void SubArraySettingsWidget::FillLoudspeakerSeriesComboBox()
{
    PluginProvider* provider = PluginProvider::GetInstance();
    // A combo box makes its first added item current and signals that; blocked, the filling does
    // not look like a choice by the user.
    const QSignalBlocker blocker(m_ui->cbxLoudspeakerSeries);
    for (QObject* plugin : provider->GetPlugins(Trevalo::SourceGroupSubArray))
    {
        // qt_metacast returns the address of the interface part within the object as a void
        // pointer, so the static_cast to that same interface is the matching way back. Casting the
        // QObject pointer directly would not adjust the address.
        auto* series = plugin
            ? static_cast<LoudspeakerSeries_Interface*>(plugin->qt_metacast(LoudspeakerSeries_Interface_iid))
            : nullptr;
        if (!series)
            continue;
        const QString name = series->GetName();
        if (name.startsWith(QLatin1String(MixedSeriesPrefix), Qt::CaseSensitive))
        {
            m_ui->cbxLoudspeakerSeries->addItem(name, QVariant::fromValue(plugin));
            continue;
        }
        for (QObject* object : series->GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags(Trevalo::DescriptorSub)))
        {
            auto* descriptor = object ? static_cast<LoudspeakerDescriptor_Interface*>(
                                   object->qt_metacast(LoudspeakerDescriptor_Interface_iid))
                                      : nullptr;
            if (descriptor)
                m_ui->cbxLoudspeakerSeries->addItem(descriptor->GetName(), QVariant::fromValue(object));
        }
    }
}

void SubArraySettingsWidget::InitializeToolTips()
{
    m_ui->pbSymmetricOnOff->setToolTip(tr("Symmetrical: When enabled the settings of the lower half of the SUB array "
                                          "cabinets are updated automatically"));
    // This tip lasts until the first UpdateLayout, which sets the button's text and tip together
    // according to whether a layout is waiting to be applied.
    m_ui->pbApplyCabinetLayout->setToolTip(
        tr("Applies the set layout values to the SUB array. Note: manual changes of the layout will be overwritten."));
    m_ui->ledSourceSpacing->setToolTip(tr("Source spacing from center to center of each cabinet"));
    // UpdateEnableStates enables this field and the vertical angle on the 3D plot page only, which
    // is what the two tips explain.
    m_ui->ledDistanceZ->setToolTip(tr("Height (z) can only be changed on 3D plot page"));
    m_ui->ledVerticalAiming->setToolTip(tr("Vertical angle can only be changed on 3D plot page"));
    m_ui->pbResetAll->setToolTip(
        tr("Reset layout, delay, level and number of loudspeakers to default values per position."));
}

// Connects or disconnects through one list, so the two directions cannot drift apart and a new
// signal needs one line. Connecting the same array twice would run its slots twice for each
// signal; SetSubArray prevents this by skipping an array it already holds and disconnecting the
// former one first.
void SubArraySettingsWidget::ConnectSubArray(SubArray* s, bool connectIt)
{
    // The thirteen connections of the panel itself, in this order; a
    // derived panel keeps its own.
    const auto wire = [this, s, connectIt](auto signal, auto slot) {
        if (connectIt)
            connect(s, signal, this, slot);
        else
            disconnect(s, signal, this, slot);
    };
    wire(&SourceGroup_Abstract::AmplifierTypeChanged, &SubArraySettingsWidget::OnSubArrayAmplifierTypeChanged);
    wire(&SourceGroup_Abstract::LoudspeakerCountChanged, &SubArraySettingsWidget::OnSubArrayLoudspeakerCountChanged);
    wire(&SubArray::LoudspeakerDescriptorChanged, &SubArraySettingsWidget::OnSubArrayLoudspeakerDescriptorChanged);
    wire(&SourceGroup_Abstract::LoudspeakerSeriesChanged, &SubArraySettingsWidget::OnSubArrayLoudspeakerSeriesChanged);
    wire(&SubArray::DelayChanged, &SubArraySettingsWidget::OnSubArrayDelayChanged);
    wire(&SubArray::NominalDispersionAngleChanged, &SubArraySettingsWidget::OnSubArrayNominalDispersionAngleChanged);
    wire(&SourceGroup_Abstract::OriginChanged, &SubArraySettingsWidget::OnSubArrayOriginChanged);
    wire(&SourceGroup_Abstract::Reset, &SubArraySettingsWidget::OnSubArrayReset);
    wire(&SubArray::SwitchChanged, &SubArraySettingsWidget::OnSubArraySwitchChanged);
    wire(&SubArray::SymmetricChanged, &SubArraySettingsWidget::OnSubArraySymmetricChanged);
    wire(&SourceGroup_Abstract::FunctionGroupChanged, &SubArraySettingsWidget::OnFunctionGroupChanged);
    wire(
        &SourceGroup_Abstract::PossibleAmplifierTypesChanged, &SubArraySettingsWidget::OnPossibleAmplifierTypesChanged);
    wire(&SubArray::VerticalAngleChanged, &SubArraySettingsWidget::OnSubArrayVerticalAngleChanged);
}

void SubArraySettingsWidget::SetSubArray(QSharedPointer<SubArray> subArray)
{
    if (!m_app)
        return;
    // The array already shown is skipped, which also avoids doubled connections. Null is let
    // through even when no array is set, so the fields are brought back to their empty state.
    if (subArray && subArray == m_subArray)
        return;
    // This has to happen before m_subArray is replaced: the panel may hold the last reference, and
    // signals of the former array must no longer refresh a panel that shows another one.
    if (m_subArray)
        ConnectSubArray(m_subArray.data(), false);
    m_subArray = subArray;
    m_loudspeakerSettingsWidgetAbsolute->SetSubArray(m_subArray);
    if (m_subArray)
    {
        m_equallySpacingParameters = m_subArray->GetEquallySpacingParameters();
        ConnectSubArray(m_subArray.data(), true);
        UpdateConfigurationIsEditable();
    }
    // The table still holds the former array until Update hands it the new one. Selected ids which
    // the new array does not know are left out of the list given to the editors.
    OnTableSelectionChanged({});
    Update();
}

// The flag is stored even without an array and takes effect when SetSubArray is next given one.
// The filters follow as well, because the read-only switch frames depend on the flag.
void SubArraySettingsWidget::SetConfigurationEditable(bool editable)
{
    m_configurationEditable = editable;
    UpdateConfigurationIsEditable();
    UpdateFilters();
}

void SubArraySettingsWidget::Reset()
{
    RecreateFunctionGroups();
    Update();
}

// Refills everything, with or without an array. The order matters at the end: the amplifier list
// has to be filled before UpdateAmplifierType picks from it. UpdateEnableStates comes last and may
// still take the function group from an array that has no cabinets.
void SubArraySettingsWidget::Update()
{
    if (!m_app)
        return;
    UpdateLoudspeakerSeries();
    UpdateSymmetric();
    UpdateLayout();
    UpdateRelativeDelay();
    UpdateFilters();
    UpdateConfigurationIsEditable();
    RecreateFunctionGroups();
    RefreshTableView();
    // Without an array the box gets one fixed entry, so it is not left blank.
    RecreateAmplifierTypes(
        m_subArray ? m_subArray->GetPossibleAmplifierTypes() : QStringList{QStringLiteral("Osprey")});
    UpdateAmplifierType();
    UpdateEnableStates();
}

void SubArraySettingsWidget::UpdateLayout()
{
    // A layout typed for the array and not applied yet stays shown.
    m_equallySpacingParameters = m_subArray
        ? m_pendingLayouts.Shown(LayoutKey(), m_subArray->GetEquallySpacingParameters())
        : SubArray::EquallySpacingParameters();
    // The distance runs over the whole row, from the first position to the last. With 12 m and 5
    // positions there are 4 gaps, so the source spacing shown is 3 m.
    const double width = m_equallySpacingParameters.equalSpacingDistance;
    const int n = m_subArray ? m_subArray->GetNumberOfPositions() : 0;
    ShowText(m_ui->ledEqualSpacingDistance, Format(width, Units::Length, LengthDecimals));
    ShowText(m_ui->ledDistanceX, Format(m_equallySpacingParameters.x, Units::Length, LengthDecimals));
    // Height and vertical angle come from the array itself and are not part of a layout that waits
    // to be applied.
    ShowText(m_ui->ledDistanceZ, Format(m_subArray ? m_subArray->GetOrigin().z() : 0.0, Units::Length, LengthDecimals));
    ShowText(m_ui->ledVerticalAiming,
        Format(m_subArray ? m_subArray->GetVerticalAngle() : 0.0, Units::Angle, DefaultDecimals));
    const QString none = QStringLiteral("--");
    // One position has no gap, and n - 1 would be a division by zero, so dashes are shown below
    // two positions.
    ShowText(
        m_ui->ledSourceSpacing, m_subArray && n >= 2 ? Format(width / (n - 1), Units::Length, LengthDecimals) : none);
    const ProjectSettings* settings = Settings();
    const double c = settings ? settings->GetSpeedOfSound() : 0.0;
    // With 343 m/s, 5 positions and 12 m this is 0.6 * 343 * 4 / 12 = 68.6 Hz. The division here
    // is by the width, so the width must be above zero while a single position just gives 0.
    // Without settings the speed counts as 0 and so does the result.
    ShowText(m_ui->ledMaxFrequency,
        m_subArray && n >= 1 && width > 0.0
            ? Format(PatternControlFactor * c * (n - 1) / width, Units::Frequency, DefaultDecimals)
            : none);
    const QString angle =
        Format(m_subArray ? m_subArray->GetNominalDispersionAngle() : 0.0, Units::Angle, WholeDegrees);
    ShowText(m_ui->ledDispersionAngle, angle);
    m_ui->lblDlyForNominDispersionReadOnly->setText(angle);
    UpdateApplyLayoutButtonAsteriskAndToolTip(m_subArray && m_pendingLayouts.IsPending(LayoutKey()));
}

// The asterisk marks values that are typed but not yet applied. Both branches set text and tip, so
// nothing of the other state remains.
void SubArraySettingsWidget::UpdateApplyLayoutButtonAsteriskAndToolTip(bool pending)
{
    if (pending)
    {
        m_ui->pbApplyCabinetLayout->setText(tr("Apply layout *"));
        m_ui->pbApplyCabinetLayout->setToolTip(tr("Click this button to apply the set layout to the SUB array"));
    }
    else
    {
        m_ui->pbApplyCabinetLayout->setText(tr("Apply layout"));
        m_ui->pbApplyCabinetLayout->setToolTip(tr(
            "Applies the set layout values to the SUB array. Note: manual changes of the layout will be overwritten"));
    }
}

// Writes the delay to the editing field and to the read-only label alike, so that either set of
// rows is right when it becomes visible. Without an array it shows 0.
void SubArraySettingsWidget::UpdateRelativeDelay()
{
    const QString delay = Format(m_subArray ? m_subArray->GetRelativeDelay() : 0.0, Units::Time, DefaultDecimals);
    ShowText(m_ui->ledDelayRelative, delay);
    m_ui->lblDlyRelativeReadOnly->setText(delay);
}

void SubArraySettingsWidget::UpdateSymmetric()
{
    if (!m_subArray)
        return;
    // Showing the array's mode is no edit: the panel for several arrays
    // would carry it to every selected one.
    const QSignalBlocker blocker(m_ui->pbSymmetricOnOff);
    m_ui->pbSymmetricOnOff->setChecked(m_subArray->IsSymmetric());
}

void SubArraySettingsWidget::UpdateLoudspeakerSeries()
{
    if (!m_subArray)
        return;
    QComboBox* box = m_ui->cbxLoudspeakerSeries;
    int index = -1;
    // The descriptor is tried first, since ordinary series are listed by cabinet. If it is missing
    // or not in the box, as for an entry that stands for a whole mixed series, the series is
    // looked up instead.
    if (QObject* descriptor = m_subArray->GetLoudspeakerDescriptor())
        index = box->findData(QVariant::fromValue(descriptor));
    if (index < 0 && m_subArray->GetLoudspeakerSeries())
        index = box->findData(QVariant::fromValue(m_subArray->GetLoudspeakerSeries()));
    {
        const QSignalBlocker blocker(box);
        // An index of -1 clears the choice, and the read-only label then becomes empty too, as it
        // copies the box's current text.
        box->setCurrentIndex(index);
    }
    m_ui->lblLoudspeakerSeriesReadOnly->setText(box->currentText());
}

// Clearing loses the choice and the first new item becomes current, whatever the array uses.
// Callers therefore go on to UpdateAmplifierType, which puts the array's own type back.
void SubArraySettingsWidget::RecreateAmplifierTypes(const QStringList& types)
{
    const QSignalBlocker blocker(m_ui->cbxAmplifierType);
    m_ui->cbxAmplifierType->clear();
    m_ui->cbxAmplifierType->addItems(types);
}

void SubArraySettingsWidget::UpdateAmplifierType()
{
    if (!m_subArray)
        return;
    // The comparison is exact and respects case. A type that is not found is not just left
    // unselected: the array itself is switched to the first entry below, provided the list has
    // one.
    const int index = m_ui->cbxAmplifierType->findText(
        m_subArray->GetAmplifierTypeString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
    {
        const QSignalBlocker blocker(m_ui->cbxAmplifierType);
        m_ui->cbxAmplifierType->setCurrentIndex(index);
    }
    else if (m_ui->cbxAmplifierType->count() > 0)
    {
        // The array's change signal brings this back with the entry found.
        m_subArray->SetAmplifierType(Trevalo::DeviceModelFromString(m_ui->cbxAmplifierType->itemText(0)));
    }
    m_ui->lblAmplifierType->setText(m_ui->cbxAmplifierType->currentText());
}

// Rebuilds the list from scratch and then selects the array's group again. The first entry holds a
// null group and means none, so the box is never empty afterwards, with or without an array.
void SubArraySettingsWidget::RecreateFunctionGroups()
{
    const QSignalBlocker blocker(m_ui->cbxFunctionGroup);
    m_ui->cbxFunctionGroup->clear();
    m_ui->cbxFunctionGroup->addItem(QStringLiteral("--"), QVariant::fromValue<FunctionGroup*>(nullptr));
    if (m_subArray)
    {
        // m_app needs no check here, because SetSubArray stores an array only when there is an
        // application.
        Project_Interface* project = m_app->GetProject();
        if (FunctionGroupsManager* manager = project ? project->GetFunctionGroupsManager() : nullptr)
        {
            const QSet<FunctionGroup::FunctionGroupMode> modes = m_subArray->GetValidFunctionGroupModes();
            const QList<FunctionGroup*> all = manager->GetFunctionGroups();
            // Numbered by the place in the full list, as in every panel.
            for (int i = 0; i < all.size(); ++i)
            {
                // If only the second and fourth of four groups have a valid mode, the entries read
                // 2 and 4, not 1 and 2. The name is filled in last, so a percent sign followed by
                // a digit in it is not taken for a placeholder.
                if (modes.contains(all.at(i)->GetMode()))
                    m_ui->cbxFunctionGroup->addItem(
                        QStringLiteral("%1: %2").arg(i + 1).arg(ShownText::Line(all.at(i)->GetName())),
                        QVariant::fromValue(all.at(i)));
            }
        }
    }
    UpdateFunctionGroup();
}

void SubArraySettingsWidget::UpdateFunctionGroup()
{
    if (!m_subArray)
        return;
    const QSignalBlocker blocker(m_ui->cbxFunctionGroup);
    int index = -1;
    for (int i = 0; i < m_ui->cbxFunctionGroup->count() && index < 0; ++i)
    {
        if (m_ui->cbxFunctionGroup->itemData(i).value<FunctionGroup*>() == m_subArray->GetFunctionGroup())
            index = i;
    }
    // The array's group is not in the list, for example because it was removed or its mode is no
    // longer valid for this array. The array is then given the null group of entry 0. The blocker
    // covers only the box, so a change signal from the array may run this method again; that inner
    // run finds entry 0 and stops there.
    if (index < 0 && m_ui->cbxFunctionGroup->count() > 0)
    {
        m_subArray->SetFunctionGroup(m_ui->cbxFunctionGroup->itemData(0).value<FunctionGroup*>());
        index = 0;
    }
    m_ui->cbxFunctionGroup->setCurrentIndex(index);
    m_ui->lblFunctionGroup->setText(QString::number(index));
}

// An array without cabinets cannot keep a function group: the group is taken away and the box
// disabled. This method therefore changes the array and not only the display.
void SubArraySettingsWidget::UpdateFunctionGroupEnabledState()
{
    if (!m_subArray)
        return;
    const bool hasPositions = !m_subArray->GetLowermostLoudspeakers().isEmpty();
    if (!hasPositions)
        m_subArray->SetFunctionGroup(static_cast<FunctionGroup*>(nullptr));
    m_ui->cbxFunctionGroup->setEnabled(hasPositions);
}

void SubArraySettingsWidget::UpdateEnableStates()
{
    const bool cabinets = CabinetCount() > 0;
    // Height and vertical angle need this page as well as cabinets, so this method also has to run
    // whenever the selected page changes.
    const bool plotPage = m_app && m_app->GetSelectedView() == ApplicationExtended_Interface::View3dPlot;
    m_ui->cbxAmplifierType->setEnabled(cabinets);
    // The casts give the braced list one element type; without them the loop could not deduce it
    // from the different widget classes. The number of positions and the series box are left out,
    // so they are not disabled for an array that has no cabinets yet.
    for (QWidget* control :
        {static_cast<QWidget*>(m_ui->ledEqualSpacingDistance), static_cast<QWidget*>(m_ui->ledDistanceX),
            static_cast<QWidget*>(m_ui->pbApplyCabinetLayout), static_cast<QWidget*>(m_ui->ledDelayRelative),
            static_cast<QWidget*>(m_ui->pbDelayRelativeDec), static_cast<QWidget*>(m_ui->pbDelayRelativeInc),
            static_cast<QWidget*>(m_ui->ledDispersionAngle), static_cast<QWidget*>(m_ui->pbApplyDelays),
            static_cast<QWidget*>(m_ui->pbResetAll), static_cast<QWidget*>(m_ui->pbResetLevelAndDelays)})
        control->setEnabled(cabinets);
    m_ui->ledDistanceZ->setEnabled(cabinets && plotPage);
    m_ui->ledVerticalAiming->setEnabled(cabinets && plotPage);
    UpdateFunctionGroupEnabledState();
}

// Switches between two sets of rows: 0 to 5 for editing, 6 and 7 for reading. The function group
// parts also need Panorion to be enabled. Without an array the visibility stays as it was.
void SubArraySettingsWidget::UpdateConfigurationIsEditable()
{
    if (!m_subArray)
        return;
    const bool e = m_configurationEditable;
    const bool panorion = IsPanorionEnabled();
    for (QWidget* row : {m_ui->frmRow0, m_ui->frmRow1, m_ui->frmRow2, m_ui->frmRow3, m_ui->frmRow4})
        row->setVisible(e);
    // UpdateNoOfPositions and UpdateFilters set this row's visibility too. A change to the
    // condition has to be made in all three, or the last one called decides.
    m_ui->frmRow5->setVisible(e && CabinetCount() > 0);
    m_ui->frmFunctionGroup->setVisible(e && panorion);
    m_ui->frmRow6->setVisible(!e);
    m_ui->frmRow7->setVisible(!e);
    m_ui->vLine15->setVisible(!e && panorion);
    m_ui->lblFunctionGroupCaption->setVisible(!e && panorion);
    m_ui->lblFunctionGroup->setVisible(!e && panorion);
}

void SubArraySettingsWidget::UpdateNoOfPositions()
{
    if (!m_subArray)
        return;
    const QString count = QString::number(m_subArray->GetNumberOfPositions());
    ShowText(m_ui->ledNoOfPositions, count);
    m_ui->lblNoOfCabsReadOnly->setText(count);
    const QString tip = tr("Maximum number of positions allowed: %1").arg(m_subArray->GetMaxLoudspeakerCount());
    m_ui->ledNoOfPositions->setToolTip(tip);
    m_ui->lblNoOfCabsReadOnly->setToolTip(tip);
    // The count may just have gone to or from zero, which hides or shows this row.
    m_ui->frmRow5->setVisible(m_configurationEditable && CabinetCount() > 0);
}

// Shows the filter switches of the array, with its first lowermost cabinet standing for all of
// them. Without a cabinet the switch row is hidden and its controls keep their last state. The
// frames for mixed series and the selection are updated in either case.
void SubArraySettingsWidget::UpdateFilters()
{
    if (!m_app)
        return;
    const QList<QSharedPointer<Loudspeaker>> positions =
        m_subArray ? m_subArray->GetLowermostLoudspeakers() : QList<QSharedPointer<Loudspeaker>>();
    const QSharedPointer<Loudspeaker> reference = positions.isEmpty() ? nullptr : positions.first();
    const bool mixed = m_subArray && m_subArray->IsMixedSubArray();
    const bool e = m_configurationEditable;
    if (!reference)
    {
        m_ui->frmRow5->hide();
    }
    else
    {
        m_ui->frmRow5->setVisible(e);
        const QString sw1 = reference->GetSwitchDescription(1);
        m_ui->pbSW1->setText(sw1);
        m_ui->lblSw1ReadOnlyCaption->setText(sw1);
        {
            const QSignalBlocker blocker(m_ui->pbSW1);
            m_ui->pbSW1->setChecked(reference->GetSwitch(1) != 0);
        }
        // The read-only labels use their enabled state as a lamp: enabled means the switch is on.
        m_ui->lblSw1ReadOnly->setEnabled(reference->GetSwitch(1) == 1);

        const Trevalo::MixedSubArrayFilterMode mode = reference->GetMixedSubArrayFilterMode();
        const bool mode0 = mode == Trevalo::MixedSubArrayFilterMode0;
        const bool mode1 = mode == Trevalo::MixedSubArrayFilterMode1;
        {
            const QSignalBlocker b0(m_ui->cbxHipHop);
            const QSignalBlocker b1(m_ui->pbHipHop70Hz);
            const QSignalBlocker b2(m_ui->pbHipHop100Hz);
            const QSignalBlocker b3(m_ui->pbHipHopInfra);
            // Mode 0 selects the first entry and the 70 Hz button. Mode 1 selects the second entry
            // and both the 100 Hz and the infra button, which belong together. The blockers above
            // keep these four controls from reporting the changes as input.
            m_ui->cbxHipHop->setCurrentIndex(mode0 ? 0 : 1);
            m_ui->pbHipHop70Hz->setChecked(mode0);
            m_ui->pbHipHop100Hz->setChecked(mode1);
            m_ui->pbHipHopInfra->setChecked(mode1);
        }
        m_ui->lblTopazInfra70HzReadOnly->setEnabled(mode0);
        m_ui->lblJasperOpalSub100HzReadOnly->setEnabled(mode1);
        m_ui->lblTopazSubInfraReadOnly->setEnabled(mode1);

        // These defaults are the ones for a mixed array: switch 1 is hidden and the alternate
        // dispersion button is always shown, though it may be disabled. In an array that is not
        // mixed, the reference cabinet decides on both.
        bool hasSwitch1 = false;
        bool hasAlternate = true;
        QString alternate;
        if (!mixed)
        {
            hasSwitch1 = reference->HasSwitch(1);
            hasAlternate = reference->HasAlternateDispersionMode();
            m_ui->pbAlternateDispersion->setEnabled(true);
            alternate = reference->GetSwitchDescription(2);
        }
        else
        {
            // In a mixed array the support and the caption are asked of the array as a whole,
            // since one cabinet cannot speak for the different types.
            m_ui->pbAlternateDispersion->setEnabled(m_subArray->IsAlternateDispersionModeSupported());
            alternate = m_subArray->GetMixedModeAlternateDispersionModeDescription();
        }
        m_ui->pbAlternateDispersion->setText(alternate);
        m_ui->lblSw3ReadyOnlyCaption->setText(alternate);
        m_ui->pbSW1->setVisible(hasSwitch1);
        m_ui->pbAlternateDispersion->setVisible(hasAlternate);
        m_ui->frmSw1ReadOnly->setVisible(hasSwitch1 && !e);
        m_ui->frmSw3ReadOnly->setVisible(hasAlternate && !e);
        {
            const QSignalBlocker blocker(m_ui->pbAlternateDispersion);
            m_ui->pbAlternateDispersion->setChecked(reference->GetSwitch(2) != 0);
        }
        m_ui->lblSw3ReadOnly->setEnabled(reference->GetSwitch(2) == 1);
        m_ui->pbAlternateDispersion->setMinimumWidth(mixed ? 47 : 62);
        // When the alternate dispersion button is hidden, switch 1 is alone in its place and gets
        // 130 instead of 62.
        m_ui->pbSW1->setMinimumWidth(!hasAlternate ? 130 : (mixed ? 50 : 62));
    }
    m_ui->frmCabinetsFiltersMixedSeries->setVisible(mixed);
    m_ui->frmMixedSeriesFiltersReadOnly->setVisible(mixed && !e);
    // The cabinets may have changed along with the filters, so the editors are given the current
    // selection again.
    OnTableSelectionChanged({});
}

// Hands the table the array held now, which may be null, and then passes the resulting selection
// on to the editors.
void SubArraySettingsWidget::RefreshTableView()
{
    UpdateNoOfPositions();
    if (m_loudspeakerTableView)
        m_loudspeakerTableView->SetSourceGroup(m_subArray);
    OnTableSelectionChanged({});
}

void SubArraySettingsWidget::OnTableSelectionChanged(QList<quint64> selectedIds)
{
    if (!m_loudspeakerTableView)
        return;
    // An empty list means that the caller does not know the selection, so the table is asked.
    // Other methods pass an empty list to refresh the editors; the answer may be empty as well.
    if (selectedIds.isEmpty())
        selectedIds = m_loudspeakerTableView->GetSelectedLoudspeakersIds(false);
    QList<QSharedPointer<Loudspeaker>> cabinets;
    if (m_subArray)
    {
        for (quint64 id : selectedIds)
        {
            // By unique id; the array's own GetLoudspeaker takes a position.
            if (const QSharedPointer<Loudspeaker> cabinet = m_subArray->SourceGroup_Abstract::GetLoudspeaker(id))
                cabinets.append(cabinet);
        }
    }
    m_loudspeakerSettingsWidgetAbsolute->SetLoudspeakers(cabinets);
    m_loudspeakerSettingsWidgetRelative->SetLoudspeakers(cabinets);
    const int count = selectedIds.size();
    // isVisibleTo tells whether the editor would show if the panel did, so this works while the
    // panel itself is hidden. When the selection drops from three cabinets to one, the relative
    // editor replaces the absolute one. Selecting more again only enables the button; it does not
    // switch back.
    if (count <= 1 && m_loudspeakerSettingsWidgetAbsolute->isVisibleTo(this))
    {
        m_loudspeakerSettingsWidgetAbsolute->hide();
        m_loudspeakerSettingsWidgetRelative->show();
        // The button has to follow the exchange made above, but its signal must not start another
        // one.
        const QSignalBlocker blocker(m_ui->pbAbsRel);
        m_ui->pbAbsRel->setChecked(true);
    }
    m_ui->pbAbsRel->setEnabled(count >= 2);
    m_loudspeakerSettingsWidgetAbsolute->SetEnabled(count >= 2);
}

void SubArraySettingsWidget::OnApplicationReset()
{
    RecreateFunctionGroups();
    Update();
}

// The texts contain converted values with their unit, so they are written again. A layout that was
// typed and not applied survives, as UpdateLayout takes it from the pending ones.
void SubArraySettingsWidget::OnMeasuringUnitsChanged()
{
    UpdateLayout();
    RefreshTableView();
}

void SubArraySettingsWidget::OnSelectedViewChanged(ApplicationExtended_Interface::ViewType view)
{
    // The argument is not needed, because UpdateEnableStates asks the application for the selected
    // page. That page must already be the new one when the signal arrives.
    Q_UNUSED(view)
    UpdateConfigurationIsEditable();
    UpdateEnableStates();
}

void SubArraySettingsWidget::OnPanorionEnabledChanged()
{
    // The row handled here belongs to the editing set and stays hidden in a read-only panel.
    if (!m_configurationEditable)
        return;
    m_ui->frmFunctionGroup->setVisible(IsPanorionEnabled());
    RecreateFunctionGroups();
}

void SubArraySettingsWidget::OnSubArrayAmplifierTypeChanged()
{
    UpdateAmplifierType();
}

// The number of cabinets touches nearly everything: spacing and highest frequency, the reference
// cabinet for the filters, the table, the amplifier types on offer, and whether the controls are
// enabled at all.
void SubArraySettingsWidget::OnSubArrayLoudspeakerCountChanged()
{
    UpdateLayout();
    UpdateFilters();
    RefreshTableView();
    if (m_subArray)
        RecreateAmplifierTypes(m_subArray->GetPossibleAmplifierTypes());
    UpdateAmplifierType();
    UpdateEnableStates();
}

void SubArraySettingsWidget::OnSubArrayLoudspeakerDescriptorChanged()
{
    UpdateFilters();
    OnPossibleAmplifierTypesChanged();
}

void SubArraySettingsWidget::OnSubArrayLoudspeakerSeriesChanged()
{
    UpdateLoudspeakerSeries();
    UpdateFilters();
    if (m_subArray)
        RecreateAmplifierTypes(m_subArray->GetPossibleAmplifierTypes());
    UpdateAmplifierType();
}

void SubArraySettingsWidget::OnSubArrayDelayChanged()
{
    UpdateRelativeDelay();
}

// Writes the same two widgets as UpdateLayout but leaves the other layout fields alone, since they
// do not depend on the angle.
void SubArraySettingsWidget::OnSubArrayNominalDispersionAngleChanged()
{
    const QString angle =
        Format(m_subArray ? m_subArray->GetNominalDispersionAngle() : 0.0, Units::Angle, WholeDegrees);
    ShowText(m_ui->ledDispersionAngle, angle);
    m_ui->lblDlyForNominDispersionReadOnly->setText(angle);
}

// Only the height is shown from the origin. The x field belongs to the layout values and is left
// as it is.
void SubArraySettingsWidget::OnSubArrayOriginChanged()
{
    ShowText(m_ui->ledDistanceZ, Format(m_subArray ? m_subArray->GetOrigin().z() : 0.0, Units::Length, LengthDecimals));
}

void SubArraySettingsWidget::OnSubArrayVerticalAngleChanged()
{
    ShowText(m_ui->ledVerticalAiming,
        Format(m_subArray ? m_subArray->GetVerticalAngle() : 0.0, Units::Angle, DefaultDecimals));
}

void SubArraySettingsWidget::OnSubArrayReset()
{
    RecreateFunctionGroups();
    Update();
}

void SubArraySettingsWidget::OnSubArraySwitchChanged()
{
    UpdateFilters();
}

// In symmetric mode the lower half of the cabinets follows the other half, so the table is
// refreshed along with the button.
void SubArraySettingsWidget::OnSubArraySymmetricChanged()
{
    UpdateSymmetric();
    RefreshTableView();
}

void SubArraySettingsWidget::OnSourceGroupRemoved(QSharedPointer<SourceGroup_Abstract> sourceGroup)
{
    // The signal comes for any source group, so it is compared with the one shown here. Setting no
    // array disconnects the panel, gives up its reference and empties the fields.
    if (m_subArray && sourceGroup.data() == m_subArray.data())
        SetSubArray({});
}

// The new list comes first and the choice after it. If the array's type is no longer offered,
// UpdateAmplifierType switches the array to the first one that is.
void SubArraySettingsWidget::OnPossibleAmplifierTypesChanged()
{
    if (m_subArray)
        RecreateAmplifierTypes(m_subArray->GetPossibleAmplifierTypes());
    UpdateAmplifierType();
}

// The groups on offer are the same, so only the selected entry is looked up again.
void SubArraySettingsWidget::OnFunctionGroupChanged()
{
    UpdateFunctionGroup();
}

// Rebuilds the whole list, because adding or removing one group can shift the numbers of those
// after it. If the array's own group has gone, the array ends up without one.
void SubArraySettingsWidget::OnFunctionGroupsChanged()
{
    RecreateFunctionGroups();
}
