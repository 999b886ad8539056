/*
 * Fills and refreshes the panel that shows point source groups, with the first group of the bound
 * list as the one displayed. SetPointSourceGroups swaps the list, moves the signal connections to
 * the new first group and runs Update, which copies that group's state into the form, the cabinet
 * table and the two cabinet editors. Later signals from the group, the project settings or the
 * function groups run just the refresh steps they touch. The other bound groups count in the marks
 * for differing values, the common amplifier types and the check for mixed groups. Values are
 * written with widget signals blocked, so that a refresh is not taken for an edit.
 */
#include "SourceGroups/UI/PointSourceGroupSettingsWidget.h"
#include "Common/Controller/ApplicationSignals.h"
#include "ui_PointSourceGroupSettingsWidget.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Data/FunctionGroup.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/UI/CabinetEditorSupport.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"
#include "SourceGroups/UI/PointSourceSettingsWidgetAbsolute.h"
#include "SourceGroups/UI/PointSourceSettingsWidgetRelative.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/FoldingRows.h"
#include "Utility/UI/SidewaysScrollArea.h"
#include "Utility/UI/UiUtilities.h"
#include "kvCore/ShownText.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QIcon>
#include <QSet>
#include <QSignalBlocker>

#include <cmath>

namespace
{
// The offered rotations are whole quarter turns, so no decimals are shown.
constexpr int RotationDecimals = 0;
// The cabinet count field takes the wide width while the layout section is shown and the narrow
// one otherwise; UpdateConfigurationIsEditable picks between them.
constexpr int WideCountField = 65;
constexpr int NarrowCountField = 35;

// A NaN equals nothing here, not even another NaN. As the reference is also compared with itself
// in UpdateDifferentValuesStates, a reference whose angle is NaN gets the mark even when it is the
// only group bound.
bool SameDouble(double a, double b)
{
    return !std::isnan(a) && !std::isnan(b) && a == b;
}

// The flag is removed as well as added, so a caller can pass each new result straight on and a
// mark left by an earlier set of groups goes away.
void SetMark(ComboBox* widget, bool different)
{
    different ? widget->AddStateFlag(Trevalo::DifferentValues) : widget->RemoveStateFlag(Trevalo::DifferentValues);
}

void SetMark(LineEdit* widget, bool different)
{
    different ? widget->AddStateFlag(Trevalo::DifferentValues) : widget->RemoveStateFlag(Trevalo::DifferentValues);
}

void SetMark(PushButtonTrevalo* widget, bool different)
{
    different ? widget->AddStateFlag(Trevalo::DifferentValues) : widget->RemoveStateFlag(Trevalo::DifferentValues);
}

// Tests the application, the project and the service provider in turn and gives null if one is
// absent. The pointer handed back is borrowed: callers test it, use it at once and do not keep or
// delete it.
ProjectSettings* SettingsOf(ApplicationExtended_Interface* app)
{
    Project_Interface* project = app ? app->GetProject() : nullptr;
    if (!project || !project->GetProjectServiceProvider())
        return nullptr;
    return project->GetProjectServiceProvider()->GetProjectSettings().data();
}
} // namespace

// The order of the steps matters. The editors exist before setupUi, the form exists before
// anything is filled or placed into it, and the frame is widened before the table takes its width
// from the size hint. No group is bound yet at the end, so the fields get their values only with
// the first SetPointSourceGroups.
PointSourceGroupSettingsWidget::PointSourceGroupSettingsWidget(
    ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_app(application)
{
    // Leaving here keeps m_hasForm false and the form pointer null. SetPointSourceGroups then
    // refuses to bind anything, so Reference stays null and the refresh methods return before they
    // touch a widget.
    if (!m_app)
        return;
    if (const Preferences* preferences = m_app->GetPreferences())
    {
        // Without preferences both flags keep their initial value of true, so the editable view
        // with its layout section is shown.
        m_isConfigurationEditable = preferences->IsSourceGroupConfigurationEditable();
        m_isLayoutSectionVisible = preferences->IsSourceGroupLayoutSectionVisible();
    }
    m_pointSourceSettingsWidgetAbsolute = new PointSourceSettingsWidgetAbsolute(m_app, this);
    m_pointSourceSettingsWidgetRelative = new PointSourceSettingsWidgetRelative(m_app, this);
    m_pointSourceSettingsWidgetRelative->SetEnabled(true);
    m_form = std::make_unique<Ui_PointSourceGroupSettingsWidgetClass>();
    m_form->setupUi(this);
    // Set only once setupUi has made the widgets. The methods that reach into the form test this
    // flag first.
    m_hasForm = true;
    UiUtilities::ShowStepSigns(this);
    m_form->lblFunctionGroupsCaption->setText(QStringLiteral("Function group"));
    UiUtilities::SetCustomStyleSheet(m_form->cbxAmplifierType, QStringLiteral("comboBoxKelvonDefault"));

    {
        // The first entry added to an empty combo box becomes the current one and sends an index
        // change. setupUi connects the on_..._currentIndexChanged slots by their names, so without
        // the blocker filling the list would run the slot for a user's choice.
        const QSignalBlocker blocker(m_form->cbxLoudspeakerSeries);
        if (PluginProvider* provider = PluginProvider::GetInstance())
        {
            for (QObject* plugin : provider->GetPlugins(Trevalo::SourceGroupPointSource))
            {
                // A plugin that is not a loudspeaker series casts to null and is skipped, as is a
                // series that cannot assemble point sources. The entry carries the plugin object
                // itself as its data.
                auto* series = qobject_cast<LoudspeakerSeries_Interface*>(plugin);
                if (series && series->CanAssemblePointSources())
                    m_form->cbxLoudspeakerSeries->addItem(series->GetName(), QVariant::fromValue(plugin));
            }
        }
    }
    {
        // Blocked for the same reason as the series box. Each entry shows the formatted angle and
        // carries the plain number as its data, so the value can be read without parsing the text.
        const QSignalBlocker blocker(m_form->cbxRotationAngle);
        for (double angle : {0.0, 90.0, 180.0, 270.0})
            m_form->cbxRotationAngle->addItem(FormatLayoutValue(angle, Units::Angle, RotationDecimals), angle);
    }
    m_form->cbxRotationAngle->SetTypedNumberTaken([this](const QString& typed) { TakeTypedRotation(typed); });

    // The form grows by what the cabinet table's columns grow (and the
    // editors' fields above them) to show the ends of their ranges.
    m_form->frmAllCabinets->setMinimumWidth(m_form->frmAllCabinets->minimumWidth()
        + CabinetEditors::Widening(CabinetEditors::MeasureColumnExtras(m_app, Trevalo::SourceGroupPointSource, this)));
    m_loudspeakerTableView =
        new LoudspeakerTableView(m_app, Trevalo::SourceGroupPointSource, m_form->frmPointSourceSettings);
    // The size hint is read after frmAllCabinets was widened, so the extra column width is counted
    // in it. Equal minimum and maximum fix the table at that width; moving these lines above the
    // widening would leave the table too narrow for its columns.
    m_loudspeakerTableView->setMinimumWidth(sizeHint().width());
    m_loudspeakerTableView->setMaximumWidth(sizeHint().width());
    m_loudspeakerTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_loudspeakerTableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_form->frmPointSourceSettings->layout()->addWidget(m_loudspeakerTableView);
    // Passes the table's request on as the panel's own signal, so whatever holds the panel can
    // scroll without knowing about the table inside.
    connect(m_loudspeakerTableView, &TableView::ScrollToWidget, this,
        [this](QWidget* widget, int xmargin, int ymargin) { emit ScrollToWidget(widget, xmargin, ymargin); });
    m_form->frmAllCabinets->layout()->addWidget(m_pointSourceSettingsWidgetAbsolute);
    m_form->frmAllCabinets->layout()->addWidget(m_pointSourceSettingsWidgetRelative);
    // Made before the form, the cabinets' editors come in the walk by Tab
    // where they are read: after the switch beside them, before the table.
    UiUtilities::PlaceAfterInTabOrder(
        m_form->pbAbsRel, {m_pointSourceSettingsWidgetAbsolute, m_pointSourceSettingsWidgetRelative});
    m_form->frmAllCabinets->setEnabled(true);
    // Where the dock is narrower than the cabinet table, the table and the
    // editors over its columns scroll sideways together by the table's bar.
    if (SidewaysScrollArea* table = SidewaysScrollArea::Hold(m_form->frmPointSourceSettings))
    {
        if (SidewaysScrollArea* editors = SidewaysScrollArea::Hold(m_form->frmAllCabinets))
            editors->Follow(table);
    }
    m_rows = new FoldingRows(this);
    m_rows->AddRow(m_form->hl_frmRow0Content, {2, 6});
    m_rows->AddRow(m_form->hl_frmRow2Content, {2, 4});
    m_rows->AddRow(m_form->hl_frmRow3Content, {2, 6});
    m_rows->AddRow(m_form->hl_frmRowTopFiltersContent, {});
    // Folded, "Apply layout" stays beside the rotation it applies.
    m_rows->NarrowWhenFolded(m_form->spacerApplyLayout, 6);
    // The panel starts with the relative editor shown, the same state OnTableSelectionChanged
    // falls back to when fewer than two cabinets are selected.
    m_pointSourceSettingsWidgetAbsolute->hide();

    m_form->pbSymmetricOnOff->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonSymmetric_day.svg")));
    m_form->pbSymmetricOnOff->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonSymmetric.svg")));

    UpdateConfigurationIsEditable();
    OnTableSelectionChanged({});

    // The application object announces a reset; a test double may not.
    if (ApplicationSignals* object = m_app ? m_app->GetSignals() : nullptr)
        connect(
            object, &ApplicationSignals::ApplicationReset, this, &PointSourceGroupSettingsWidget::OnApplicationReset);
    if (ProjectSettings* settings = SettingsOf(m_app))
    {
        ToolkitSettings::HearUnits(this, &PointSourceGroupSettingsWidget::OnMeasuringUnitsChanged);
        connect(settings, &ProjectSettings::PanorionEnabledChanged, this,
            &PointSourceGroupSettingsWidget::OnPanorionEnabledChanged);
    }
    // One slot serves all four signals, since each of them can change the list: adding or removing
    // a group shifts the numbers in front of the names, a new name changes an entry's text, and a
    // new mode decides whether the group is offered at all.
    if (FunctionGroupsManager* manager =
            m_app->GetProject() ? m_app->GetProject()->GetFunctionGroupsManager() : nullptr)
    {
        connect(manager, &FunctionGroupsManager::FunctionGroupAdded, this,
            &PointSourceGroupSettingsWidget::OnFunctionGroupsChanged);
        connect(manager, &FunctionGroupsManager::FunctionGroupRemoved, this,
            &PointSourceGroupSettingsWidget::OnFunctionGroupsChanged);
        connect(manager, &FunctionGroupsManager::FunctionGroupNameChanged, this,
            &PointSourceGroupSettingsWidget::OnFunctionGroupsChanged);
        connect(manager, &FunctionGroupsManager::FunctionGroupModeChanged, this,
            &PointSourceGroupSettingsWidget::OnFunctionGroupsChanged);
    }
    connect(m_loudspeakerTableView, &LoudspeakerTableView::TableSelectionChanged, this,
        &PointSourceGroupSettingsWidget::OnTableSelectionChanged);
}

PointSourceGroupSettingsWidget::~PointSourceGroupSettingsWidget()
{
    // Sent before the list is cleared, so a directly connected listener can still call
    // GetPointSourceGroups and get the groups that were bound.
    emit AboutToDelete();
    m_pointSourceGroups.clear();
}

// Gives a null pointer when nothing is bound, so callers must test the result. It is worked out
// from the list at each call, which means that changing the list changes the reference at once.
QSharedPointer<PointSourceGroup> PointSourceGroupSettingsWidget::Reference() const
{
    return m_pointSourceGroups.isEmpty() ? QSharedPointer<PointSourceGroup>() : m_pointSourceGroups.first();
}

// Handed on as an int, which FormatLayoutValue casts back to the enumeration.
int PointSourceGroupSettingsWidget::MeasuringUnits() const
{
    return int(ToolkitSettings::Current().GetMeasuringUnits());
}

bool PointSourceGroupSettingsWidget::IsPanorionEnabled() const
{
    const ProjectSettings* settings = SettingsOf(m_app);
    return settings && settings->IsPanorionEnabled();
}

QString PointSourceGroupSettingsWidget::FormatLayoutValue(double value, int kind, int decimals) const
{
    return StringHelpers::FormatMeasuringValueWithUnit(
        value, Units::Unit(kind), Units::MeasuringUnits(MeasuringUnits()), decimals, true);
}

// Going from groups A, B to A, C keeps the connections, as A stays the reference; the list is
// replaced and the amplifier types are built anew. Going from A to B disconnects A, connects B and
// runs the full Update. Passing the same list again skips the rebinding but still runs the refresh
// at the end. An empty list unbinds the old reference and connects nothing.
void PointSourceGroupSettingsWidget::SetPointSourceGroups(const QList<QSharedPointer<PointSourceGroup>>& groups)
{
    if (!m_hasForm)
        return;
    const QSharedPointer<PointSourceGroup> next = groups.isEmpty() ? nullptr : groups.first();
    const QSharedPointer<PointSourceGroup> old = Reference();
    // A null on either side counts as a change, so the first binding and the unbinding both go
    // through the block below, even if the lists compare equal because both are empty.
    const bool referenceChanges = !old || !next || next != old;
    if (!(groups == m_pointSourceGroups && !referenceChanges))
    {
        // Without this the old reference would go on refreshing the panel while another is shown,
        // and binding it again later would connect it twice, so that its slots ran twice for one
        // change.
        if (old && referenceChanges)
            DisconnectReference(old);
        // Stored before ConnectReference and Update, because Update finds its group through
        // Reference and would otherwise fill the form from the old one.
        m_pointSourceGroups = groups;
        m_pointSourceSettingsWidgetAbsolute->SetPointSourceGroup(next);
        m_loudspeakerTableView->SetSourceGroup(next);
        if (referenceChanges && next)
        {
            ConnectReference(next);
            Update();
            InitializeToolTips();
        }
        else
        {
            UpdateCabinetsSectionVisibility();
        }
        // Needed even when the reference stays the same: the box offers only types that every
        // bound group can use, so exchanging one of the others can lengthen or shorten it.
        if (!m_pointSourceGroups.isEmpty())
            RecreateAmplifierTypes();
    }
    // Has to follow Update, whose UpdateEnabledStates enables the function group box from the
    // cabinet count alone. This call then disables it again if one of the bound groups is mixed.
    UpdateOnPointSourceCompositionChanged();
    OnTableSelectionChanged({});
    UpdateFilters();
    UpdateConfigurationIsEditable();
    UpdateDifferentValuesStates();
}

// Each connection has the panel itself as receiver, which lets DisconnectReference drop them
// together. A connection added here with another receiver would outlive the change of reference.
void PointSourceGroupSettingsWidget::ConnectReference(const QSharedPointer<PointSourceGroup>& group)
{
    PointSourceGroup* g = group.data();
    connect(g, &PointSourceGroup::LoudspeakerDescriptorChanged, this,
        &PointSourceGroupSettingsWidget::OnLoudspeakerDescriptorChanged);
    connect(g, &SourceGroup_Abstract::LoudspeakerSeriesChanged, this,
        &PointSourceGroupSettingsWidget::OnPointSourceGroupLoudspeakerSeriesChanged);
    connect(
        g, &SourceGroup_Abstract::LoudspeakerCountChanged, this, &PointSourceGroupSettingsWidget::OnUpdateNecessary);
    connect(g, &SourceGroup_Abstract::Reset, this, &PointSourceGroupSettingsWidget::OnUpdateNecessary);
    connect(
        g, &SourceGroup_Abstract::FunctionGroupChanged, this, &PointSourceGroupSettingsWidget::OnFunctionGroupChanged);
    connect(
        g, &SourceGroup_Abstract::AmplifierTypeChanged, this, &PointSourceGroupSettingsWidget::OnAmplifierTypeChanged);
    connect(g, &SourceGroup_Abstract::PossibleAmplifierTypesChanged, this,
        &PointSourceGroupSettingsWidget::OnPossibleAmplifierTypesChanged);
    // Queued, so the slot runs from the event loop after the code that set the switch has
    // returned. The reference may have changed by then, which is why the slot reads the value from
    // the present reference.
    connect(g, &PointSourceGroup::SwitchChanged, this, &PointSourceGroupSettingsWidget::OnPointSourceGroupSwitchChanged,
        Qt::QueuedConnection);
}

void PointSourceGroupSettingsWidget::DisconnectReference(const QSharedPointer<PointSourceGroup>& group)
{
    // The null signal and null slot match every connection from this group to the panel.
    // Connections the group has to other objects stay in place.
    disconnect(group.data(), nullptr, this, nullptr);
}

QList<QSharedPointer<PointSourceGroup>> PointSourceGroupSettingsWidget::GetPointSourceGroups() const
{
    return m_pointSourceGroups;
}

void PointSourceGroupSettingsWidget::SetConfigurationEditable(bool editable)
{
    m_isConfigurationEditable = editable;
    UpdateConfigurationIsEditable();
}

void PointSourceGroupSettingsWidget::SetLayoutSectionVisible(bool visible)
{
    m_isLayoutSectionVisible = visible;
    // The two editors are made together, so testing one covers both. They are null when the panel
    // was made without an application.
    if (m_pointSourceSettingsWidgetAbsolute)
    {
        m_pointSourceSettingsWidgetAbsolute->SetLayoutSectionVisible(visible);
        m_pointSourceSettingsWidgetRelative->SetLayoutSectionVisible(visible);
    }
    if (m_loudspeakerTableView)
        m_loudspeakerTableView->ShowLayoutSection(visible);
    UpdateConfigurationIsEditable();
}

void PointSourceGroupSettingsWidget::Reset()
{
    OnApplicationReset();
}

// With no reference the table is emptied of its group and the rest of the form keeps what it last
// showed. Otherwise the steps run from the series and count fields to the layout, visibility,
// enabled states and function groups.
void PointSourceGroupSettingsWidget::Update()
{
    if (!m_hasForm)
        return;
    const QSharedPointer<PointSourceGroup> reference = Reference();
    if (m_loudspeakerTableView->GetSourceGroup() != reference)
        m_loudspeakerTableView->SetSourceGroup(reference);
    if (!reference)
        return;
    // Stays -1, which leaves the box blank, when the group has no series or its series is not
    // among the entries. The read-only label still gets the name if there is a series, since it
    // does not depend on the list.
    int seriesIndex = -1;
    if (auto* series = qobject_cast<LoudspeakerSeries_Interface*>(reference->GetLoudspeakerSeries()))
    {
        seriesIndex =
            m_form->cbxLoudspeakerSeries->findText(series->GetName(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        m_form->lblLoudspeakerSeriesReadOnly->setText(series->GetName());
    }
    {
        // Selecting the entry in code would otherwise run the slot meant for the user's choice and
        // treat the shown series as a new edit.
        const QSignalBlocker blocker(m_form->cbxLoudspeakerSeries);
        m_form->cbxLoudspeakerSeries->setCurrentIndex(seriesIndex);
    }
    {
        const QSignalBlocker blocker(m_form->pbSymmetricOnOff);
        m_form->pbSymmetricOnOff->setChecked(reference->IsSymmetric());
    }
    const QString count = QString::number(reference->GetLoudspeakerCount());
    const QString maximum = tr("Maximum number of cabinets allowed: %1").arg(reference->GetMaxLoudspeakerCount());
    {
        // UpdateOnPointSourceCompositionChanged later reads the cabinet count back from this text,
        // so the field must be set before that method runs.
        const QSignalBlocker blocker(m_form->ledNoOfCabinets);
        m_form->ledNoOfCabinets->setText(count);
    }
    m_form->lblNoOfCabinetsReadOnly->setText(count);
    m_form->ledNoOfCabinets->setToolTip(maximum);
    m_form->lblNoOfCabinetsReadOnly->setToolTip(maximum);
    UpdateHFAngleSupport();
    UpdateTiltAngleSupport();
    m_pointSourceSettingsWidgetAbsolute->SetLayoutSectionVisible(m_isLayoutSectionVisible);
    m_pointSourceSettingsWidgetRelative->SetLayoutSectionVisible(m_isLayoutSectionVisible);
    m_loudspeakerTableView->ShowLayoutSection(m_isLayoutSectionVisible);
    UpdateLayout();
    UpdateCabinetsSectionVisibility();
    OnTableSelectionChanged({});
    UpdateFilters();
    UpdateConfigurationIsEditable();
    UpdateEnabledStates();
    // Also refreshes the marks for differing values: it ends in UpdateFunctionGroup, which calls
    // UpdateDifferentValuesStates. That is why Update has no call of its own for them.
    RecreateFunctionGroups(reference);
    UpdateApplyLayoutButtonAsteriskAndToolTip(m_pendingLayouts.IsPending(LayoutKey()));
}

// Rows 0 to 3 and the editable function group belong to the editable view, rows 5 and 6 to the
// read-only one. For example, editable with the layout section hidden and Panorion enabled shows
// row 0 and the function groups, hides rows 1 to 3, 5 and 6, and sets the count field to 35 wide.
// The row for top filters appears only if the reference has at least one top loudspeaker.
void PointSourceGroupSettingsWidget::UpdateConfigurationIsEditable()
{
    const QSharedPointer<PointSourceGroup> reference = Reference();
    if (!m_hasForm || !reference)
        return;
    const bool e = m_isConfigurationEditable;
    const bool l = m_isLayoutSectionVisible;
    const bool p = IsPanorionEnabled();
    m_form->frmRow0->setVisible(e);
    m_form->frmRow1->setVisible(e && l);
    m_form->frmRow2->setVisible(e && l);
    m_form->frmRow3->setVisible(e && l);
    m_form->spacerNoOfCabinets->setVisible(e && l);
    m_form->frmFunctionGroups->setVisible(e && p);
    m_form->frmRowTopFilters->setVisible(e && reference->GetTopLoudspeakerCount() > 0);
    m_form->frmRow5->setVisible(!e);
    m_form->frmRow6->setVisible(!e && reference->GetLoudspeakerCount() != 0);
    m_form->vLine15->setVisible(!e && p);
    m_form->lblFunctionGroupCaption->setVisible(!e && p);
    m_form->lblFunctionGroup->setVisible(!e && p);
    m_form->ledNoOfCabinets->setFixedWidth(l ? WideCountField : NarrowCountField);
}

void PointSourceGroupSettingsWidget::UpdateEnabledStates()
{
    const QSharedPointer<PointSourceGroup> reference = Reference();
    if (!m_hasForm || !reference)
        return;
    // The series box and the count field are left out on purpose of this rule: a group with 0
    // cabinets has the controls below disabled, yet can still be given a series and cabinets.
    const bool enabled = reference->GetLoudspeakerCount() >= 1;
    m_form->cbxAmplifierType->setEnabled(enabled);
    m_form->ledEqualSpacingDistance->setEnabled(enabled);
    m_form->ledAtX->setEnabled(enabled);
    m_form->ledAtZ->setEnabled(enabled);
    m_form->ledVerticalAiming->setEnabled(enabled);
    m_form->cbxRotationAngle->setEnabled(enabled);
    m_form->pbApplyLayout->setEnabled(enabled);
    m_form->cbxFunctionGroup->setEnabled(enabled);
}

void PointSourceGroupSettingsWidget::UpdateOnPointSourceCompositionChanged()
{
    if (!m_hasForm)
        return;
    bool mixed = false;
    // One mixed group among those bound is enough to block the assignment for all of them, even if
    // the reference itself is not mixed.
    for (const QSharedPointer<PointSourceGroup>& group : m_pointSourceGroups)
        mixed = mixed || group->IsMixedPointSourceGroup();
    if (mixed)
    {
        m_form->cbxFunctionGroup->setEnabled(false);
        m_form->cbxFunctionGroup->setToolTip(
            QStringLiteral("Point source groups containing TOPs and SUBs cannot be assigned to a Function group."));
        return;
    }
    // The count comes from the field's text, not from the group. Text that is not a whole number
    // counts as 0, so "12" enables the box while an empty field disables it.
    bool ok = false;
    const int count = m_form->ledNoOfCabinets->text().toInt(&ok);
    m_form->cbxFunctionGroup->setEnabled((ok ? count : 0) >= 1);
    m_form->cbxFunctionGroup->setToolTip(QString());
}

void PointSourceGroupSettingsWidget::UpdateCabinetsSectionVisibility()
{
    if (!m_hasForm)
        return;
    // The cabinet editors work on the cabinets of one group, so they are shown only when exactly
    // one group is bound and it has a cabinet to edit.
    m_form->frmAllCabinets->setVisible(
        m_pointSourceGroups.size() == 1 && m_pointSourceGroups.first()->GetLoudspeakerCount() >= 1);
}

void PointSourceGroupSettingsWidget::UpdateHFAngleSupport()
{
    const QSharedPointer<PointSourceGroup> reference = Reference();
    if (!m_hasForm || !reference)
        return;
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(reference->GetLoudspeakerSeries());
    // Asked of the series as a whole, unlike the tilt angle, which is asked for each cabinet's
    // descriptor. No series means not supported.
    const bool supported = series && series->SupportsPointSourceHFAngle();
    m_pointSourceSettingsWidgetAbsolute->SetSupportsHFAngle(supported);
    m_pointSourceSettingsWidgetRelative->SetSupportsHFAngle(supported);
}

void PointSourceGroupSettingsWidget::UpdateTiltAngleSupport()
{
    const QSharedPointer<PointSourceGroup> reference = Reference();
    if (!m_hasForm || !reference)
        return;
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(reference->GetLoudspeakerSeries());
    bool supported = false;
    if (series)
    {
        // One cabinet that supports tilting is enough to offer the field, so the search stops at
        // the first. Cabinets without a descriptor are passed over, and a group without a series
        // or cabinets ends as not supported.
        for (const QSharedPointer<Loudspeaker>& cabinet : reference->GetLoudspeakers())
        {
            if (cabinet->GetDescriptor() && series->SupportsPointSourceTiltAngle(cabinet->GetDescriptor()))
            {
                supported = true;
                break;
            }
        }
    }
    m_pointSourceSettingsWidgetAbsolute->SetSupportsTiltAngle(supported);
    m_pointSourceSettingsWidgetRelative->SetSupportsTiltAngle(supported);
}

// Compares every bound group with the reference and marks a field as soon as one differs. With
// cabinet counts of 4, 4 and 6 the third comparison sets count, and the field showing 4 gets the
// mark. With no reference every flag stays false, which clears all marks.
void PointSourceGroupSettingsWidget::UpdateDifferentValuesStates()
{
    if (!m_hasForm)
        return;
    const QSharedPointer<PointSourceGroup> reference = Reference();
    bool series = false, count = false, cpl = false, symmetric = false, functionGroup = false, amplifier = false,
         aiming = false, rotation = false;
    if (reference)
    {
        const PointSourceGroup::EquallySpacingParameters layout = reference->GetEquallySpacingParameters();
        // Switch 3 is the value shown in the Cpl field; UpdateTopsCpl and
        // OnPointSourceGroupSwitchChanged use the same number, so the three must change together.
        const int referenceCpl = reference->GetSwitch(3, Trevalo::LoudspeakerPointSource);
        for (const QSharedPointer<PointSourceGroup>& group : m_pointSourceGroups)
        {
            const PointSourceGroup::EquallySpacingParameters other = group->GetEquallySpacingParameters();
            series = series || group->GetLoudspeakerSeries() != reference->GetLoudspeakerSeries();
            count = count || group->GetLoudspeakerCount() != reference->GetLoudspeakerCount();
            cpl = cpl || group->GetSwitch(3, Trevalo::LoudspeakerPointSource) != referenceCpl;
            symmetric = symmetric || group->IsSymmetric() != reference->IsSymmetric();
            functionGroup = functionGroup || group->GetFunctionGroup() != reference->GetFunctionGroup();
            amplifier = amplifier || group->GetAmplifierType() != reference->GetAmplifierType();
            aiming = aiming || !SameDouble(other.verticalAimingAngle, layout.verticalAimingAngle);
            rotation = rotation || !SameDouble(other.rotationAngle, layout.rotationAngle);
        }
    }
    SetMark(m_form->cbxLoudspeakerSeries, series);
    SetMark(m_form->ledNoOfCabinets, count);
    SetMark(m_form->pbCplInc, cpl);
    SetMark(m_form->cbxFunctionGroup, functionGroup);
    SetMark(m_form->cbxAmplifierType, amplifier);
    SetMark(m_form->ledVerticalAiming, aiming);
    SetMark(m_form->cbxRotationAngle, rotation);
    // Kept to the end of the method, so that none of the three state changes below is taken for a
    // click. Groups that disagree give the partly checked state, which neither on nor off would
    // show truthfully.
    const QSignalBlocker blocker(m_form->pbSymmetricOnOff);
    if (!reference)
        m_form->pbSymmetricOnOff->SetState(Qt::Unchecked);
    else if (symmetric)
        m_form->pbSymmetricOnOff->SetState(Qt::PartiallyChecked);
    else
        m_form->pbSymmetricOnOff->SetState(reference->IsSymmetric() ? Qt::Checked : Qt::Unchecked);
}

void PointSourceGroupSettingsWidget::RecreateAmplifierTypes()
{
    const QSharedPointer<PointSourceGroup> reference = Reference();
    if (!m_hasForm || !reference)
        return;
    {
        const QSignalBlocker blocker(m_form->cbxAmplifierType);
        m_form->cbxAmplifierType->clear();
        // Keeps the types common to all bound groups, in the reference's order. If the reference
        // can use A, B and C and a second group B, C and D, the box offers B and C.
        for (const QString& type : reference->GetPossibleAmplifierTypes())
        {
            bool everywhere = true;
            for (const QSharedPointer<PointSourceGroup>& group : m_pointSourceGroups)
                everywhere = everywhere && group->GetPossibleAmplifierTypes().contains(type);
            if (everywhere)
                m_form->cbxAmplifierType->addItem(type);
        }
    }
    UpdateAmplifierType();
}

void PointSourceGroupSettingsWidget::UpdateAmplifierType()
{
    const QSharedPointer<PointSourceGroup> reference = Reference();
    if (!m_hasForm || !reference)
        return;
    {
        const QSignalBlocker blocker(m_form->cbxAmplifierType);
        // findText gives -1 if the reference's type was left out because another group cannot use
        // it. The box is then blank, and so is the label, which copies the box's text.
        m_form->cbxAmplifierType->setCurrentIndex(m_form->cbxAmplifierType->findText(
            reference->GetAmplifierTypeString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    m_form->lblAmplifierType->setText(m_form->cbxAmplifierType->currentText());
}

void PointSourceGroupSettingsWidget::RecreateFunctionGroups(QSharedPointer<PointSourceGroup> group)
{
    if (!m_hasForm || !group)
        return;
    // Covers the clearing, the filling and the nested call to UpdateFunctionGroup. The blocker in
    // there restores the state it found, so signals stay blocked until this method ends.
    const QSignalBlocker blocker(m_form->cbxFunctionGroup);
    m_form->cbxFunctionGroup->clear();
    // The null pointer as data is what UpdateFunctionGroup matches for a reference that belongs to
    // no function group.
    m_form->cbxFunctionGroup->addItem(QStringLiteral("--"), QVariant::fromValue<FunctionGroup*>(nullptr));
    Project_Interface* project = m_app->GetProject();
    if (FunctionGroupsManager* manager = project ? project->GetFunctionGroupsManager() : nullptr)
    {
        const QSet<FunctionGroup::FunctionGroupMode> modes = group->GetValidFunctionGroupModes();
        const QList<FunctionGroup*> all = manager->GetFunctionGroups();
        // The number is the place in the full list, so that it stays the
        // same in every panel whichever groups a panel leaves out.
        for (int i = 0; i < all.size(); ++i)
        {
            // A group whose mode does not suit is skipped but still uses up its number: with three
            // groups and the second unsuitable, the entries begin with "1:" and "3:".
            if (modes.contains(all.at(i)->GetMode()))
                m_form->cbxFunctionGroup->addItem(
                    QStringLiteral("%1: %2").arg(i + 1).arg(ShownText::Line(all.at(i)->GetName())),
                    QVariant::fromValue(all.at(i)));
        }
    }
    UpdateFunctionGroup();
}

void PointSourceGroupSettingsWidget::UpdateFunctionGroup()
{
    const QSharedPointer<PointSourceGroup> reference = Reference();
    if (!m_hasForm || !reference)
        return;
    {
        const QSignalBlocker blocker(m_form->cbxFunctionGroup);
        // Falls back to the "--" entry when the reference's group is not in the list, for instance
        // because its mode is not offered, and to -1 when the box is empty.
        int index = m_form->cbxFunctionGroup->count() > 0 ? 0 : -1;
        for (int i = 0; i < m_form->cbxFunctionGroup->count(); ++i)
        {
            if (m_form->cbxFunctionGroup->itemData(i).value<FunctionGroup*>() == reference->GetFunctionGroup())
                index = i;
        }
        m_form->cbxFunctionGroup->setCurrentIndex(index);
        // The summary names the group as its entry does ("2: Fill"); "--"
        // stands for none and is left out.
        const bool inGroup = m_form->cbxFunctionGroup->currentData().value<FunctionGroup*>() != nullptr;
        m_form->lblFunctionGroup->setText(
            inGroup ? ShownText::Line(m_form->cbxFunctionGroup->currentText()) : QString());
    }
    UpdateDifferentValuesStates();
}

void PointSourceGroupSettingsWidget::UpdateFilters()
{
    if (Reference())
        UpdateTopsCpl();
}

void PointSourceGroupSettingsWidget::UpdateTopsCpl()
{
    const QSharedPointer<PointSourceGroup> reference = Reference();
    if (!m_hasForm || !reference)
        return;
    const QString cpl = QString::number(reference->GetSwitch(3, Trevalo::LoudspeakerPointSource));
    {
        const QSignalBlocker blocker(m_form->ledCpl);
        m_form->ledCpl->setText(cpl);
    }
    m_form->lblCplReadOnly->setText(cpl);
}

void PointSourceGroupSettingsWidget::InitializeToolTips()
{
    m_form->pbSymmetricOnOff->setToolTip(
        tr("Symmetrical: When enabled the settings of the lower half of the point sources are updated automatically"));
    m_form->pbApplyLayout->setToolTip(
        tr("Applies the set layout values to the point sources of this group. Note: manual "
           "changes of the layout will be overwritten"));
    m_form->ledSourceSpacing->setToolTip(tr("Source spacing from center to center of each cabinet"));
}

void PointSourceGroupSettingsWidget::UpdateTopSubSection()
{
    UpdateFilters();
    UpdateConfigurationIsEditable();
}

// An empty list means that the table is asked for its present selection. Update and
// SetPointSourceGroups rely on this: they pass no ids to bring the editors in line after a change.
void PointSourceGroupSettingsWidget::OnTableSelectionChanged(QList<quint64> ids)
{
    const QSharedPointer<PointSourceGroup> reference = Reference();
    if (!m_hasForm || !reference)
        return;
    if (ids.isEmpty())
        ids = m_loudspeakerTableView->GetSelectedLoudspeakersIds(false);
    QList<QSharedPointer<Loudspeaker>> selected;
    for (quint64 id : qAsConst(ids))
    {
        // An id the reference no longer knows gives null and is left out, so the editors receive
        // only cabinets that exist in the group.
        if (const QSharedPointer<Loudspeaker> cabinet = reference->GetLoudspeaker(id))
            selected.append(cabinet);
    }
    m_pointSourceSettingsWidgetAbsolute->SetLoudspeakers(selected);
    m_pointSourceSettingsWidgetRelative->SetLoudspeakers(selected);
    const bool several = ids.size() >= 2;
    // isVisibleTo asks whether the editor would show if the frame did, so the switch back also
    // works while the whole panel is hidden. Going from three selected cabinets to one while the
    // absolute editor is shown hides it, shows the relative one and checks the button, whose
    // checked state goes with the relative editor.
    if (!several && m_pointSourceSettingsWidgetAbsolute->isVisibleTo(m_form->frmAllCabinets))
    {
        m_pointSourceSettingsWidgetAbsolute->hide();
        m_pointSourceSettingsWidgetRelative->show();
        const QSignalBlocker blocker(m_form->pbAbsRel);
        m_form->pbAbsRel->setChecked(true);
    }
    m_form->pbAbsRel->setEnabled(several);
    m_pointSourceSettingsWidgetAbsolute->SetEnabled(several);
}

void PointSourceGroupSettingsWidget::OnApplicationReset()
{
    if (!m_hasForm)
        return;
    // Done before the list is cleared, since the group to disconnect is found through that list.
    if (const QSharedPointer<PointSourceGroup> old = Reference())
        DisconnectReference(old);
    m_pointSourceGroups.clear();
    // The entries hold plain FunctionGroup pointers that the panel does not own, so they are not
    // kept past a reset. Clearing the groups first means that an index change sent by this call
    // finds no group bound to edit.
    m_form->cbxFunctionGroup->clear();
}

void PointSourceGroupSettingsWidget::OnMeasuringUnitsChanged()
{
    if (const QSharedPointer<PointSourceGroup> reference = Reference())
        m_loudspeakerTableView->SetSourceGroup(reference);
    Update();
}

void PointSourceGroupSettingsWidget::OnPanorionEnabledChanged()
{
    if (!m_hasForm || !m_isConfigurationEditable)
        return;
    m_form->frmFunctionGroups->setVisible(IsPanorionEnabled());
    UpdateFunctionGroup();
}

void PointSourceGroupSettingsWidget::OnFunctionGroupsChanged()
{
    if (const QSharedPointer<PointSourceGroup> reference = Reference())
        RecreateFunctionGroups(reference);
}

// Runs only the steps that can depend on which cabinets the group holds: whether it is mixed,
// which angles are supported and whether the row for top filters has a top loudspeaker to act on.
void PointSourceGroupSettingsWidget::OnLoudspeakerDescriptorChanged()
{
    UpdateOnPointSourceCompositionChanged();
    UpdateHFAngleSupport();
    UpdateTiltAngleSupport();
    UpdateFilters();
    UpdateConfigurationIsEditable();
}

void PointSourceGroupSettingsWidget::OnPointSourceGroupLoudspeakerSeriesChanged(QObject* series)
{
    Q_UNUSED(series)
    Update();
}

void PointSourceGroupSettingsWidget::OnUpdateNecessary()
{
    Update();
}

void PointSourceGroupSettingsWidget::OnFunctionGroupChanged()
{
    UpdateFunctionGroup();
    UpdateDifferentValuesStates();
}

void PointSourceGroupSettingsWidget::OnAmplifierTypeChanged()
{
    UpdateAmplifierType();
}

void PointSourceGroupSettingsWidget::OnPossibleAmplifierTypesChanged()
{
    RecreateAmplifierTypes();
}

void PointSourceGroupSettingsWidget::OnPointSourceGroupSwitchChanged(int switchNumber, int value)
{
    // The delivered value is ignored because the call is queued and may be out of date on arrival;
    // UpdateTopsCpl asks the reference for the value it has now.
    Q_UNUSED(value)
    if (switchNumber != 3)
        return;
    UpdateTopsCpl();
    UpdateDifferentValuesStates();
}
