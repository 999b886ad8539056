/*
 * Shows and edits the mechanical settings of the selected main arrays. The first array of the
 * selection is the reference: its signals refresh the fields, and its values are the ones shown,
 * while fields in which another selected array differs are marked. Edits run the other way, from
 * an entry's slot through EditAll into each selected array, and the first array's resulting value
 * is shown again. Code that fills a field blocks its signals first, because a field that emits is
 * taken for an edit and written to the whole selection.
 */
#include "SourceGroups/UI/RiggingPlotMainArraySettingsWidget.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Mechanics/Data/RiggingHardwareDescriptor_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/FoldingRows.h"
#include "Utility/UI/InputRefusal.h"
#include "Utility/UI/SidewaysScrollArea.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <cmath>

namespace
{
// These flags are joined to ask a series for one kind of cabinet: MainArray | Top | Narrow |
// Horizontal asks for a narrow top in a horizontal array.
constexpr Trevalo::DescriptorTypeFlag MainArray = Trevalo::DescriptorMainArray;
constexpr Trevalo::DescriptorTypeFlag Sub = Trevalo::DescriptorSub;
constexpr Trevalo::DescriptorTypeFlag Top = Trevalo::DescriptorTop;
constexpr Trevalo::DescriptorTypeFlag Narrow = Trevalo::DescriptorNarrowDispersion;
constexpr Trevalo::DescriptorTypeFlag Wide = Trevalo::DescriptorWideDispersion;
constexpr Trevalo::DescriptorTypeFlag Horizontal = Trevalo::DescriptorHorizontal;

// Differences below a millimetre or a thousandth of a degree are one
// value; NaN never equals anything. A millimetre between two stored
// coordinates (2.001 - 2.0 in binary) counts whole.
bool Differs(double a, double b)
{
    constexpr double Threshold = 0.001 - 1e-9;
    // The negated less-than is what makes NaN count as different, since a comparison with NaN is
    // false. 2.0005 against 2.0 stays below the threshold and counts as equal.
    return !(std::abs(a - b) < Threshold);
}

// A cart stack is not horizontal here, so it shows the counts of the vertical tops.
bool IsMountedHorizontally(Trevalo::Mounting mounting)
{
    return mounting == Trevalo::MountingFlownHorizontal || mounting == Trevalo::MountingStackedHorizontal;
}

QString Name(QObject* descriptor)
{
    // The cast gives null for a null pointer as well as for a descriptor that is no cabinet, such
    // as a frame, so both yield an empty name. Callers that collect names must skip the empty one.
    auto* cabinet = qobject_cast<LoudspeakerDescriptor_Interface*>(descriptor);
    return cabinet ? cabinet->GetName() : QString();
}

// The array's own cabinets of that model (none for no model).
int CabinetsOf(const MainArrayController& array, const QObject* descriptor)
{
    if (!descriptor)
        return 0;
    int count = 0;
    // Models are told apart by the address of their descriptor, not by name. The partner's
    // cabinets stay out of the count, while linked ones are included.
    for (const QSharedPointer<Loudspeaker>& cabinet : array.GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/true))
        count += cabinet->GetDescriptor() == descriptor ? 1 : 0;
    return count;
}

// Writes a value into an entry without running its edit slot.
void Show(DoubleSpinBox* entry, double value)
{
    // The former state is restored, not simply false, so that a block set by a caller outlasts
    // this one.
    const bool blocked = entry->blockSignals(true);
    entry->SetValue(value);
    entry->blockSignals(blocked);
}

void Mark(QWidget* field, bool different)
{
    // Each kind of field has its own class with its own flag methods, so the type is found by
    // casting. A widget of another kind is left as it is.
    if (auto* line = qobject_cast<LineEdit*>(field))
        different ? line->AddStateFlag(Trevalo::DifferentValues) : line->RemoveStateFlag(Trevalo::DifferentValues);
    else if (auto* box = qobject_cast<DoubleSpinBox*>(field))
        different ? box->AddStateFlag(Trevalo::DifferentValues) : box->RemoveStateFlag(Trevalo::DifferentValues);
    else if (auto* combo = qobject_cast<ComboBox*>(field))
        different ? combo->AddStateFlag(Trevalo::DifferentValues) : combo->RemoveStateFlag(Trevalo::DifferentValues);
}
} // namespace

// Gives the pick point table fixed proportions by measuring texts in the labels' own fonts. Needs
// the built form, so the constructor calls it after setupUi.
void RiggingPlotMainArraySettingsWidget::FitPickTableColumns()
{
    // The texts a value cell shows at its longest, in either system of
    // units.
    const QStringList longest{QStringLiteral("-888.88 ft"), QStringLiteral("-888.8 in"), QStringLiteral("88 888 lbs"),
        QStringLiteral("88 888 kg"), tr("invalid")};
    QLabel* const columnHeads[] = {m_ui.label_10, m_ui.label_11, m_ui.label_12, m_ui.label_13};
    QLabel* const rowHeads[] = {m_ui.lblRowHeaderX, m_ui.lblRowHeaderY, m_ui.lblRowHeaderDistance,
        m_ui.lblRowHeaderPickHole, m_ui.lblRowHeaderPickPos, m_ui.lblRowHeaderLoad};
    QLabel* const cells[] = {m_ui.lblRearPickX, m_ui.lblFrontPickX, m_ui.lblDistX, m_ui.lblSinglePickX,
        m_ui.lblRearPickY, m_ui.lblFrontPickY, m_ui.lblDistY, m_ui.lblSinglePickY, m_ui.lblDistLR,
        m_ui.lblRearPickptHole, m_ui.lblFrontPickptHole, m_ui.lblEmpty9_3, m_ui.lblSinglePickptHole,
        m_ui.lblRearPickptPos, m_ui.lblFrontPickptPos, m_ui.lblEmpty10_3, m_ui.lblSinglePickptPos, m_ui.lblRearLoad,
        m_ui.lblFrontLoad, m_ui.lblEmpty11_3, m_ui.lblSingleLoad, m_ui.lblFlyingAdapterPickpoint};
    const auto textWidth = [](QLabel* label, const QString& text) {
        // A style sheet can change the font when the label is polished; measured earlier, the
        // width would belong to the wrong font. The label's margin counts on both sides: a text of
        // 50 pixels with margin 2 and contents margins of 1 and 1 needs 56.
        label->ensurePolished();
        const QMargins margins = label->contentsMargins();
        return label->fontMetrics().horizontalAdvance(text) + 2 * label->margin() + margins.left() + margins.right();
    };
    int cellWidth = 0;
    // One value cell stands for all of them here, so the cells are expected to share its font and
    // margins.
    for (const QString& text : longest)
        cellWidth = std::max(cellWidth, textWidth(m_ui.lblSingleLoad, text));
    // A column's head wraps between its words where the values are
    // narrower than the head on one line.
    for (QLabel* head : columnHeads)
    {
        // Wrapping lets the longest single word set the width. A head with words of 40 and 55
        // pixels needs a column of 55, not one for the whole line.
        head->setWordWrap(true);
        for (const QString& word : head->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            cellWidth = std::max(cellWidth, textWidth(head, word));
    }
    int rowHeadWidth = 0;
    for (QLabel* head : rowHeads)
        rowHeadWidth = std::max(rowHeadWidth, textWidth(head, head->text()));
    // The row heads, the spacer above them and the head of the adapter row all get one width, so
    // that the value columns start at the same place in each row.
    for (QLabel* head : rowHeads)
        head->setMinimumWidth(rowHeadWidth);
    m_ui.lblColumnHeadsSpacer->setMinimumWidth(rowHeadWidth);
    m_ui.lblFlyingAdapterPickpointRowHeader->setMinimumWidth(rowHeadWidth);
    // Heads are fixed, since a wrapping label could otherwise take another width than its column;
    // cells only get a lower bound and may grow.
    for (QLabel* head : columnHeads)
        head->setFixedWidth(cellWidth);
    for (QLabel* cell : cells)
        cell->setMinimumWidth(cellWidth);
}

RiggingPlotMainArraySettingsWidget::RiggingPlotMainArraySettingsWidget(
    ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
    // Without an application no form is built and m_built is left unset here. SetMainArrays and
    // SetRelativeEditing test it, because they would otherwise touch fields that do not exist.
    if (!m_application)
        return;
    // Has to be set before setupUi connects the slots, as EditAll reads it whenever an entry
    // reports a value.
    m_relativeEditing = true;
    // The form also connects the on_<object name>_<signal> slots.
    m_ui.setupUi(this);
    m_built = true;
    // Where the dock is narrower than the fields side by side, each lies
    // under the one before; the pick points' table takes no more width
    // than its texts need, and scrolls sideways by a bar of its own only
    // where the dock is narrower still.
    FitPickTableColumns();
    SidewaysScrollArea::Hold(m_ui.frmPickPointsAndLoad);
    auto* rows = new FoldingRows(this);
    rows->AddRow(m_ui.layout_frmRow0Content, {2});
    rows->AddRow(m_ui.layout_frmRow1Content, {2, 4});
    rows->AddRow(m_ui.layout_frmRow2Content, {2, 4});
    rows->AddRow(m_ui.layout_frmRow3Content, {2});
    rows->AddRow(m_ui.layout_frmRow4content, {2});
    // The box must be editable before its line edit is asked for, as Qt gives none otherwise.
    // NoInsert keeps a typed text from becoming an entry; OnFrameAngleTyped decides what happens
    // to it.
    m_ui.cbxFrameAngle->setEditable(true);
    m_ui.cbxFrameAngle->setInsertPolicy(QComboBox::NoInsert);
    if (QLineEdit* line = m_ui.cbxFrameAngle->lineEdit())
    {
        line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        connect(line, &QLineEdit::editingFinished, this, &RiggingPlotMainArraySettingsWidget::OnFrameAngleTyped);
    }
    for (DoubleSpinBox* angle : {m_ui.dsbHorizontalAiming, m_ui.dsbFrameAngle})
    {
        angle->SetUnit(Units::Angle);
        angle->SetPrecision(2);
    }
    for (DoubleSpinBox* length : {m_ui.dsbPositionX, m_ui.dsbPositionY, m_ui.dsbFrameHeightFront})
    {
        length->SetUnit(Units::Length);
        length->SetPrecision(2);
    }
    Project_Interface* project = m_application->GetProject();
    // Unit changes are only followed if the project has its service provider.
    if (project && project->GetProjectServiceProvider())
    {
        ToolkitSettings::HearUnits(this, &RiggingPlotMainArraySettingsWidget::OnMeasuringUnitsChanged);
    }
    UpdateToolTips();
}

RiggingPlotMainArraySettingsWidget::~RiggingPlotMainArraySettingsWidget() = default;

// Takes the new selection, whose first array becomes the reference. The same first array keeps its
// connections, and only the marks and the visibility are worked out again.
void RiggingPlotMainArraySettingsWidget::SetMainArrays(const QList<QSharedPointer<MainArrayController>>& mainArrays)
{
    if (!m_built)
        return;
    // A new reference fills the fields at once, while m_mainArrays still holds the former
    // selection. The marks and states set on that occasion are provisional, which is why both are
    // computed again below, after the list is replaced.
    if (mainArrays.isEmpty())
        SetReferenceMainArray(nullptr);
    else if (mainArrays.first() != m_referenceMainArray)
        SetReferenceMainArray(mainArrays.first());
    m_mainArrays = mainArrays;
    UpdateDifferentValuesStates();
    UpdateUiVisibilityAndEnabledStates();
}

void RiggingPlotMainArraySettingsWidget::SetReferenceMainArray(const QSharedPointer<MainArrayController>& array)
{
    using W = RiggingPlotMainArraySettingsWidget;
    // The null signal and slot drop each connection from the old array to this widget in one go,
    // so signals added below need no counterpart here. It must happen before the pointer is
    // replaced, or two arrays would feed the same fields.
    if (m_referenceMainArray)
        disconnect(m_referenceMainArray.data(), nullptr, this, nullptr);
    m_referenceMainArray = array;
    // Only the reference is listened to. Changes to the other arrays show up in the marks when
    // these are next computed, for example at the end of EditAll.
    if (MainArrayController* a = m_referenceMainArray.data())
    {
        connect(a, &MainArrayController::BeamcraftEnabledChanged, this, &W::OnBeamcraftEnabledChanged);
        connect(a, &SourceGroup_Abstract::LoudspeakerCountChanged, this, &W::OnLoudspeakerCountChanged);
        connect(a, &SourceGroup_Abstract::LoudspeakerSeriesChanged, this, &W::OnLoudspeakerSeriesChanged);
        connect(a, &MainArrayController::FlyingFramePickpointsChanged, this, &W::OnPickpointsChanged);
        connect(a, &MainArrayController::HorizontalAngleChanged, this, &W::OnAimingChanged);
        connect(a, &MainArrayController::LoadLimitsChanged, this, &W::OnLoadLimitsChanged);
        connect(a, &MainArrayController::MountingChanged, this, &W::OnMountingChanged);
        connect(a, &SourceGroup_Abstract::OriginChanged, this, &W::OnOriginChanged);
        connect(a, &MainArrayController::PairChanged, this, &W::OnPairChanged);
        connect(a, &SourceGroup_Abstract::Reset, this, &W::OnMainArrayReset);
        connect(a, &MainArrayController::RiggingListChanged, this, &W::OnRiggingListChanged);
        connect(a, &MainArrayController::StackedRiggingHardwareSplayChanged, this,
            &W::OnStackedRiggingHardwareSplayChanged);
        connect(a, &MainArrayController::VerticalAngleChanged, this, &W::OnAimingChanged);
        connect(a, &SourceGroup_Abstract::MechanicsChanged, this, &W::OnMechanicsChanged);
    }
    Update();
}

void RiggingPlotMainArraySettingsWidget::Update()
{
    // Without a reference nothing is refreshed and the fields keep their last contents.
    if (!m_referenceMainArray)
        return;
    UpdateAiming();
    UpdateBeamcraftDependingFields();
    UpdateLoudspeakerCount();
    UpdateLoudspeakerSeries();
    UpdateHeightOfLowestEdge();
    UpdateFlyingAdapterPickpoint();
    UpdateLoadLimits();
    // Comes after UpdateAiming because for a cart it sets the entry's step width and then the
    // angle again. It also computes the marks at its end.
    UpdateFrameAngleFields();
    UpdateOrigin();
    UpdatePickpoints();
    RecreateStackedRiggingHardwareSplays();
    UpdateCaptions();
    UpdateToolTips();
}

void RiggingPlotMainArraySettingsWidget::UpdateAiming()
{
    if (!m_referenceMainArray)
        return;
    const Trevalo::Mounting mounting = m_referenceMainArray->GetMounting();
    // The cart is left out on purpose of this test's result: it shows the hardware's vertical
    // angle, the same value UpdateFrameAngleFields puts into the entry for it.
    const bool stacked = mounting == Trevalo::MountingStacked || mounting == Trevalo::MountingStackedHorizontal;
    Show(m_ui.dsbFrameAngle,
        stacked ? m_referenceMainArray->GetStackedRiggingHardwareSplay()
                : m_referenceMainArray->GetRiggingHardwareVerticalAngle());
    Show(m_ui.dsbHorizontalAiming, m_referenceMainArray->GetHorizontalAngle());
}

// One array with Beamcraft enabled is enough to lock the five entries, since an edit would be
// written to each selected array.
void RiggingPlotMainArraySettingsWidget::UpdateBeamcraftDependingFields()
{
    if (!m_referenceMainArray)
        return;
    bool beamcraft = false;
    for (const QSharedPointer<MainArrayController>& array : m_mainArrays)
    {
        if (array && array->IsBeamcraftEnabled())
        {
            beamcraft = true;
            break;
        }
    }
    // The list is still empty while the first reference is being set, so the reference alone
    // decides then.
    if (!beamcraft && m_mainArrays.isEmpty())
        beamcraft = m_referenceMainArray->IsBeamcraftEnabled();
    for (DoubleSpinBox* entry :
        {m_ui.dsbPositionX, m_ui.dsbPositionY, m_ui.dsbFrameHeightFront, m_ui.dsbFrameAngle, m_ui.dsbHorizontalAiming})
        entry->setEnabled(!beamcraft);
}

// Fills captions and counts only; which of the rows can be seen is settled in
// UpdateUiVisibilityAndEnabledStates. A row whose model is absent keeps its old texts.
void RiggingPlotMainArraySettingsWidget::UpdateLoudspeakerCount()
{
    if (!m_referenceMainArray)
        return;
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(m_referenceMainArray->GetLoudspeakerSeries());
    if (!series)
        return;
    QObject* sub = series->GetDefaultLoudspeakerDescriptor(MainArray | Sub);
    const QList<QObject*> subs = series->GetLoudspeakerDescriptors(MainArray | Sub);
    // The second sub row belongs to the second entry of the series' list. With fewer than two
    // models it stays null and the row is not filled.
    QObject* sub2 = subs.size() >= 2 ? subs.at(1) : nullptr;
    QObject* narrow = series->GetDefaultLoudspeakerDescriptor(MainArray | Top | Narrow);
    QObject* wide = series->GetDefaultLoudspeakerDescriptor(MainArray | Top | Wide);
    QObject* narrowHorizontal = series->GetDefaultLoudspeakerDescriptor(MainArray | Top | Narrow | Horizontal);
    QObject* wideHorizontal = series->GetDefaultLoudspeakerDescriptor(MainArray | Top | Wide | Horizontal);
    const bool horizontal = IsMountedHorizontally(m_referenceMainArray->GetMounting());
    // Name and count may come from different descriptors. A horizontal array is captioned with the
    // name of the vertical model while the horizontal one is counted, so the caption does not
    // change with the mounting.
    const auto fill = [&](QLabel* caption, LineEdit* field, QObject* named, QObject* counted) {
        // A horizontal top without a vertical twin names itself.
        caption->setText(tr("No. of %1:").arg(Name(named ? named : counted)));
        field->setText(QString::number(CabinetsOf(*m_referenceMainArray, counted)));
    };
    if (sub)
        fill(m_ui.lblSubLoudspeakerCount, m_ui.edSubLoudspeakerCount, sub, sub);
    if (sub2)
        fill(m_ui.lblSubLoudspeakerCount2, m_ui.edSubLoudspeakerCount2, sub2, sub2);
    if (narrow && !horizontal)
        fill(m_ui.lblLowDispersionLoudspeakerCount, m_ui.edLowDispersionLoudspeakerCount, narrow, narrow);
    else if (narrowHorizontal && horizontal)
        fill(m_ui.lblLowDispersionLoudspeakerCount, m_ui.edLowDispersionLoudspeakerCount, narrow, narrowHorizontal);
    // Both queries can return the same descriptor; then the narrow row alone shows it, and its
    // cabinets do not appear twice.
    if (wide && wide != narrow && !horizontal)
        fill(m_ui.lblHighDispersionLoudspeakerCount, m_ui.edHighDispersionLoudspeakerCount, wide, wide);
    else if (wideHorizontal && horizontal)
        fill(m_ui.lblHighDispersionLoudspeakerCount, m_ui.edHighDispersionLoudspeakerCount, wide, wideHorizontal);
}

void RiggingPlotMainArraySettingsWidget::UpdateLoudspeakerSeries()
{
    if (m_referenceMainArray)
        m_ui.ledLoudspeakerSeries->setText(m_referenceMainArray->GetLoudspeakerSeriesName());
}

void RiggingPlotMainArraySettingsWidget::UpdateHeightOfLowestEdge()
{
    if (!m_referenceMainArray)
        return;
    m_ui.edLowestEdge->setText(
        StringHelpers::FormatMeasuringValueWithUnit(m_referenceMainArray->GetHeightOfLowestEdge(), Units::Length,
            ToolkitSettings::Current().GetMeasuringUnits(), 2, true));
}

// Adapts captions and the angle control to the reference's mounting. A plain stack picks a splay
// from a list, the other mountings use a numeric entry, and the marks are refreshed at the end.
void RiggingPlotMainArraySettingsWidget::UpdateFrameAngleFields()
{
    if (!m_referenceMainArray)
    {
        UpdateDifferentValuesStates();
        return;
    }
    const Trevalo::Mounting mounting = m_referenceMainArray->GetMounting();
    m_ui.ledMounting->setText(SourceGroupsUi::MountingText(mounting));
    // The angle means something else under each mounting, so one value for a mixed selection makes
    // no sense; the cases below switch the control off then. A single array agrees with itself and
    // skips the loop.
    bool sameMounting = true;
    if (m_mainArrays.size() > 1)
    {
        for (const QSharedPointer<MainArrayController>& array : m_mainArrays)
        {
            if (array && array->GetMounting() != mounting)
            {
                sameMounting = false;
                break;
            }
        }
    }
    const auto captions = [&](const QString& angle, const QString& height, const QString& edge) {
        m_ui.lblFrameAngle->setText(angle);
        m_ui.lblPositionZ->setText(height);
        m_ui.lblLowestEdge->setText(edge);
    };
    // Entry and list share one place in the form, so exactly one of them is switched visible.
    const auto showEntry = [&](bool entry) {
        m_ui.dsbFrameAngle->setVisible(entry);
        m_ui.cbxFrameAngle->setVisible(!entry);
    };
    switch (mounting)
    {
    case Trevalo::MountingStackedHorizontal:
        captions(tr("Vertical aiming:"), tr("Stage/riser height:"), tr("Height of highest edge:"));
        showEntry(true);
        m_ui.dsbFrameAngle->setEnabled(sameMounting);
        break;
    case Trevalo::MountingStacked:
    {
        captions(tr("Splay to frame/SUB:"), tr("Stage/riser height:"), tr("Height of highest edge:"));
        showEntry(false);
        RecreateStackedRiggingHardwareSplays();
        // With fewer than two splays there is nothing to choose.
        const bool splays = m_referenceMainArray->GetStackedRiggingHardwareSplays().size() >= 2;
        const bool tops = m_mainArrays.size() > 1 || m_referenceMainArray->GetTopLoudspeakerCount() > 0;
        // The list sets one absolute splay on each array and cannot express a shift, so it is
        // closed during relative editing. A single array without tops is closed as well, having no
        // cabinet to splay; for several arrays the tops are not checked.
        m_ui.cbxFrameAngle->setEnabled(sameMounting && splays && tops && !m_relativeEditing);
        break;
    }
    case Trevalo::MountingStackedCart:
    {
        captions(tr("Tilt:"), tr("Stage/riser height:"), tr("Height of highest edge:"));
        showEntry(true);
        RecreateStackedRiggingHardwareSplays();
        const bool splays = m_referenceMainArray->GetStackedRiggingHardwareSplays().size() >= 2;
        // The step used if the array has no cart or its descriptor is not one of rigging hardware;
        // otherwise the descriptor's own step width replaces it.
        double step = 0.1;
        if (RiggingHardware* cart = m_referenceMainArray->GetCart())
        {
            if (auto* descriptor = qobject_cast<RiggingHardwareDescriptor_Interface*>(cart->GetDescriptor()))
                step = descriptor->GetTiltAngleStepWidth();
        }
        // Step and value change under one block, so neither is taken for an edit and written back
        // to the arrays.
        const bool blocked = m_ui.dsbFrameAngle->blockSignals(true);
        m_ui.dsbFrameAngle->SetIncrementSteps(step, 1.0);
        m_ui.dsbFrameAngle->SetValue(m_referenceMainArray->GetRiggingHardwareVerticalAngle());
        m_ui.dsbFrameAngle->blockSignals(blocked);
        m_ui.dsbFrameAngle->setEnabled(sameMounting && splays);
        break;
    }
    default:
        captions(tr("Frame angle:"), tr("Frame height front:"), tr("Height of lowest edge:"));
        showEntry(true);
        m_ui.dsbFrameAngle->setEnabled(sameMounting);
        break;
    }
    UpdateDifferentValuesStates();
}

// Refreshes the three coordinates without triggering edits. The distance between the hangs exists
// only for a pair and is twice the distance from the centre line: y = -4.5 gives 9.0. A single
// array shows dashes.
void RiggingPlotMainArraySettingsWidget::UpdateOrigin()
{
    if (!m_referenceMainArray)
        return;
    const Point origin = m_referenceMainArray->GetOrigin();
    const bool pair = m_referenceMainArray->IsPair();
    Show(m_ui.dsbPositionY, SourceGroupsUi::PositionY(*m_referenceMainArray));
    Show(m_ui.dsbPositionX, origin.x());
    Show(m_ui.dsbFrameHeightFront, origin.z());
    m_ui.lblDistLR->setText(pair ? StringHelpers::FormatMeasuringValueWithUnit(2.0 * std::abs(origin.y()),
                                Units::Length, ToolkitSettings::Current().GetMeasuringUnits(), -1, true)
                                 : tr("--"));
}

void RiggingPlotMainArraySettingsWidget::RecreateStackedRiggingHardwareSplays()
{
    if (!m_referenceMainArray)
        return;
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    // Clearing moves the current index to -1 and the first added entry moves it to 0. Unblocked,
    // each would run on_cbxFrameAngle_currentIndexChanged and overwrite the splay of the selected
    // arrays, first with 0.0 and then with the first entry.
    m_ui.cbxFrameAngle->blockSignals(true);
    m_ui.cbxFrameAngle->clear();
    // The text is rounded for display, while the item's data keeps the exact splay; the edit slots
    // read the data.
    for (double splay : m_referenceMainArray->GetStackedRiggingHardwareSplays())
        m_ui.cbxFrameAngle->addItem(
            StringHelpers::FormatMeasuringValueWithUnit(splay, Units::Angle, units, 2, true), splay);
    m_ui.cbxFrameAngle->blockSignals(false);
    // Refilling loses the choice, so the array's present splay is selected again.
    UpdateStackedRiggingHardwareSplay(m_referenceMainArray->GetStackedRiggingHardwareSplay());
}

void RiggingPlotMainArraySettingsWidget::UpdateStackedRiggingHardwareSplay(double splay)
{
    // The entry is found by its text, so this formatting must stay the same as the one used for
    // filling the list. A splay that is not in the list leaves the current choice alone.
    const QString text = StringHelpers::FormatMeasuringValueWithUnit(
        splay, Units::Angle, ToolkitSettings::Current().GetMeasuringUnits(), 2, true);
    const int index = m_ui.cbxFrameAngle->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return;
    // Selecting here follows a value the array already has; blocking keeps it from being written
    // to the other selected arrays.
    const bool blocked = m_ui.cbxFrameAngle->blockSignals(true);
    m_ui.cbxFrameAngle->setCurrentIndex(index);
    m_ui.cbxFrameAngle->blockSignals(blocked);
}

// Marks each field in which at least one selected array differs from the reference. Without a
// reference all marks stay false, so the loop at the end clears them.
void RiggingPlotMainArraySettingsWidget::UpdateDifferentValuesStates()
{
    // The order must match that of differs below, entry by entry, because marks are carried over
    // by index. A new field needs its comparison at the same position.
    QWidget* const fields[] = {m_ui.ledLoudspeakerSeries, m_ui.ledMounting, m_ui.dsbPositionX, m_ui.dsbPositionY,
        m_ui.dsbFrameHeightFront, m_ui.dsbHorizontalAiming, m_ui.dsbFrameAngle, m_ui.cbxFrameAngle, m_ui.edLowestEdge,
        m_ui.edHighDispersionLoudspeakerCount, m_ui.edLowDispersionLoudspeakerCount, m_ui.edSubLoudspeakerCount,
        m_ui.edSubLoudspeakerCount2};
    bool marks[std::size(fields)] = {};
    if (const MainArrayController* reference = m_referenceMainArray.data())
    {
        QObject* series = reference->GetLoudspeakerSeries();
        auto* seriesInterface = qobject_cast<LoudspeakerSeries_Interface*>(series);
        QObject* sub = seriesInterface ? seriesInterface->GetDefaultLoudspeakerDescriptor(MainArray | Sub) : nullptr;
        const QList<QObject*> subs =
            seriesInterface ? seriesInterface->GetLoudspeakerDescriptors(MainArray | Sub) : QList<QObject*>();
        QObject* sub2 = subs.size() >= 2 ? subs.at(1) : nullptr;
        const Trevalo::Mounting mounting = reference->GetMounting();
        const Point origin = reference->GetOrigin();
        const double aiming = reference->GetHorizontalAngle();
        // 0.0 stands for the angle that does not apply to the mounting. Two stacks therefore agree
        // on the frame angle and two flown arrays on the splay, whatever the hardware reports.
        const double frameAngle = reference->IsFlown() ? reference->GetRiggingHardwareVerticalAngle() : 0.0;
        const double splay = reference->IsFlown() ? 0.0 : reference->GetStackedRiggingHardwareSplay();
        const double edge = reference->GetHeightOfLowestEdge();
        const int wide = reference->GetHighDispersionLoudspeakerCount();
        const int narrow = reference->GetLowDispersionLoudspeakerCount();
        // The other arrays are counted against the reference's sub models. An array of another
        // series thus gives 0 for them, and a null model gives 0 on both sides and no mark.
        const int subCount = CabinetsOf(*reference, sub);
        const int sub2Count = CabinetsOf(*reference, sub2);
        for (const QSharedPointer<MainArrayController>& array : m_mainArrays)
        {
            if (!array)
                continue;
            const Point o = array->GetOrigin();
            const bool differs[] = {array->GetLoudspeakerSeries() != series, array->GetMounting() != mounting,
                Differs(o.x(), origin.x()), Differs(o.y(), origin.y()), Differs(o.z(), origin.z()),
                Differs(array->GetHorizontalAngle(), aiming),
                Differs(array->IsFlown() ? array->GetRiggingHardwareVerticalAngle() : 0.0, frameAngle),
                Differs(array->IsFlown() ? 0.0 : array->GetStackedRiggingHardwareSplay(), splay),
                Differs(array->GetHeightOfLowestEdge(), edge), array->GetHighDispersionLoudspeakerCount() != wide,
                array->GetLowDispersionLoudspeakerCount() != narrow, CabinetsOf(*array, sub) != subCount,
                CabinetsOf(*array, sub2) != sub2Count};
            // A mark once set stays set: a later array that agrees does not clear what an earlier
            // one found.
            for (size_t k = 0; k < std::size(fields); ++k)
                marks[k] = marks[k] || differs[k];
        }
    }
    for (size_t k = 0; k < std::size(fields); ++k)
        Mark(fields[k], marks[k]);
}

// Decides which rows the selection shows. The order of the first two calls matters: both set the
// enabled state of the frame angle entry, and the later one has the last word.
void RiggingPlotMainArraySettingsWidget::UpdateUiVisibilityAndEnabledStates()
{
    UpdateFrameAngleFields();
    UpdateBeamcraftDependingFields();
    // Counts and pick points describe one array, so all those rows vanish for a larger selection.
    const bool multiple = m_mainArrays.size() > 1;
    bool subRow = false;
    bool sub2Row = false;
    bool narrowRow = false;
    bool wideRow = false;
    auto* series = m_referenceMainArray
        ? qobject_cast<LoudspeakerSeries_Interface*>(m_referenceMainArray->GetLoudspeakerSeries())
        : nullptr;
    if (series)
    {
        QObject* sub = series->GetDefaultLoudspeakerDescriptor(MainArray | Sub);
        const QList<QObject*> subs = series->GetLoudspeakerDescriptors(MainArray | Sub);
        QObject* sub2 = subs.size() >= 2 ? subs.at(1) : nullptr;
        // A sub row appears only if that sub may come first in the array, either directly or below
        // a first piece of hardware. The names of all such cabinets are gathered, then both subs
        // are looked up among them.
        if (!subs.isEmpty())
        {
            // The cabinets that may come first, also below a first frame.
            const Trevalo::Mounting mounting = m_referenceMainArray->GetMounting();
            const int count = m_referenceMainArray->GetLoudspeakerCount();
            Project_Interface* project = m_application->GetProject();
            // Each step of the chain is tested, so a missing project, provider or settings object
            // counts as custom rigging being off.
            const bool custom = project && project->GetProjectServiceProvider()
                && project->GetProjectServiceProvider()->GetProjectSettings()
                && project->GetProjectServiceProvider()->GetProjectSettings()->IsCustomRiggingEnabled();
            QStringList firstNames;
            // An empty name and a null object ask what may start the array. If the answer is a
            // frame, the inner query asks what may follow it: a frame that takes a sub or a top
            // adds both names.
            for (QObject* object :
                series->GetNextRiggingObjectDescriptors(QString(), nullptr, mounting, 0, count, custom))
            {
                if (auto* hardware = qobject_cast<RiggingHardwareDescriptor_Interface*>(object))
                {
                    for (QObject* next : series->GetNextRiggingObjectDescriptors(
                             hardware->GetName(), object, mounting, 0, count, custom))
                    {
                        const QString name = Name(next);
                        if (!name.isEmpty() && !firstNames.contains(name))
                            firstNames.append(name);
                    }
                }
                else
                {
                    const QString name = Name(object);
                    if (!name.isEmpty() && !firstNames.contains(name))
                        firstNames.append(name);
                }
            }
            // Compared by name, not by descriptor. Empty names were left out above, so a sub
            // without a name is never found.
            subRow = sub && firstNames.contains(Name(sub));
            sub2Row = sub2 && firstNames.contains(Name(sub2));
        }
        QObject* narrow = series->GetDefaultLoudspeakerDescriptor(MainArray | Top | Narrow);
        QObject* wide = series->GetDefaultLoudspeakerDescriptor(MainArray | Top | Wide);
        narrowRow = narrow != nullptr;
        wideRow = wide && wide != narrow;
    }
    m_ui.lblSubLoudspeakerCount->setVisible(!multiple && subRow);
    m_ui.edSubLoudspeakerCount->setVisible(!multiple && subRow);
    m_ui.lblSubLoudspeakerCount2->setVisible(!multiple && sub2Row);
    m_ui.edSubLoudspeakerCount2->setVisible(!multiple && sub2Row);
    m_ui.lblLowDispersionLoudspeakerCount->setVisible(!multiple && narrowRow);
    m_ui.edLowDispersionLoudspeakerCount->setVisible(!multiple && narrowRow);
    m_ui.lblHighDispersionLoudspeakerCount->setVisible(!multiple && wideRow);
    m_ui.edHighDispersionLoudspeakerCount->setVisible(!multiple && wideRow);
    m_ui.frmPickPointsAndLoad->setVisible(!multiple);
}

// Switches between writing one value to each array and shifting them all by the same amount. The
// entries become read-only in relative mode, and the states are computed again because the splay
// list is open only in absolute mode.
void RiggingPlotMainArraySettingsWidget::SetRelativeEditing(bool relative)
{
    if (!m_built)
        return;
    m_relativeEditing = relative;
    for (DoubleSpinBox* entry :
        {m_ui.dsbFrameAngle, m_ui.dsbFrameHeightFront, m_ui.dsbHorizontalAiming, m_ui.dsbPositionX, m_ui.dsbPositionY})
        entry->SetReadOnly(relative);
    UpdateUiVisibilityAndEnabledStates();
}

// Applies one edited value to the whole selection, with read and write naming the property. In
// absolute mode each array gets the value itself. In relative mode the first array's change is
// added to each: arrays at 1 and 4 with 3 entered shift by 2 and end at 3 and 6, where absolute
// mode would put both at 3.
template <class Read, class Write>
void RiggingPlotMainArraySettingsWidget::EditAll(double value, Read read, Write write, DoubleSpinBox* entry)
{
    // The arrays are copied: a write may change the selection's list.
    const QList<QSharedPointer<MainArrayController>> arrays = m_mainArrays;
    // Asked before the loop, because Show sets the entry anew there. Relative edits are never
    // reported as typed.
    const bool typed = entry->IsTakingTypedValue() && !m_relativeEditing;
    bool shown = false;
    double shift = 0.0;
    for (int i = 0; i < arrays.size(); ++i)
    {
        MainArrayController* array = arrays.at(i).data();
        if (!array)
            continue;
        const double current = read(*array);
        // The shift has to be taken from the first array before it is written, since afterwards
        // its value no longer tells the old place.
        if (i == 0)
            shift = value - current;
        write(*array, m_relativeEditing ? current + shift : value);
        if (i == 0)
        {
            // Read back instead of showing the request, because the array may have limited or
            // converted it. Show blocks the signals, so this does not start a second edit.
            Show(entry, read(*array));
            shown = true;
        }
    }
    UpdateDifferentValuesStates();
    // A typed value the first array limited (the venue's bounds, a flown
    // array above the floor) is told with the value it took.
    if (typed && shown)
    {
        // The two plan coordinates are reported as limited by the venue, each other entry by its
        // own field range.
        const bool position = entry == m_ui.dsbPositionX || entry == m_ui.dsbPositionY;
        InputRefusal::TellIfTakenOtherwise(
            m_application, entry, value, entry->GetLineEdit()->text(),
            [entry](double taken) { return entry->TextOf(taken); }, entry->GetUnit() == Units::Angle,
            position ? InputRefusal::Limit::VenueBounds : InputRefusal::Limit::FieldRange);
    }
}

void RiggingPlotMainArraySettingsWidget::on_dsbPositionX_ValueChanged(double value)
{
    EditAll(
        value, [](const MainArrayController& a) { return a.GetOrigin().x(); },
        [](MainArrayController& a, double x) {
            // The origin is set as a whole point, so it is read first to keep y and z; the setters
            // for y and height do likewise.
            Point origin = a.GetOrigin();
            origin.setX(x);
            a.SetOrigin(origin);
        },
        m_ui.dsbPositionX);
}

void RiggingPlotMainArraySettingsWidget::on_dsbPositionY_ValueChanged(double value)
{
    // A pair shows and moves its hang's distance from the centre line; the
    // array keeps the left hang at -|y| itself.
    EditAll(
        value,
        [](const MainArrayController& a) { return a.IsPair() ? std::abs(a.GetOrigin().y()) : a.GetOrigin().y(); },
        [](MainArrayController& a, double y) {
            Point origin = a.GetOrigin();
            origin.setY(y);
            a.SetOrigin(origin);
        },
        m_ui.dsbPositionY);
}

void RiggingPlotMainArraySettingsWidget::on_dsbFrameHeightFront_ValueChanged(double value)
{
    EditAll(
        value, [](const MainArrayController& a) { return a.GetOrigin().z(); },
        [](MainArrayController& a, double z) {
            Point origin = a.GetOrigin();
            // A flown array hangs above the floor; a stack may stand in a pit.
            origin.setZ(a.IsFlown() && z < 0.0 ? 0.0 : z);
            a.SetOrigin(origin);
        },
        m_ui.dsbFrameHeightFront);
}

void RiggingPlotMainArraySettingsWidget::on_dsbHorizontalAiming_ValueChanged(double value)
{
    EditAll(
        value, [](const MainArrayController& a) { return a.GetHorizontalAngle(); },
        [](MainArrayController& a, double degrees) { a.SetHorizontalAngle(degrees); }, m_ui.dsbHorizontalAiming);
}

void RiggingPlotMainArraySettingsWidget::on_dsbFrameAngle_ValueChanged(double value)
{
    EditAll(
        value, [](const MainArrayController& a) { return a.GetRiggingHardwareVerticalAngle(); },
        [](MainArrayController& a, double degrees) { a.SetVerticalAngle(degrees); }, m_ui.dsbFrameAngle);
}

// Runs when the editor is left or confirmed, and either turns the typed text into a choice from
// the list or puts the old text back.
void RiggingPlotMainArraySettingsWidget::OnFrameAngleTyped()
{
    QComboBox* box = m_ui.cbxFrameAngle;
    const QString typed = box->currentText();
    // Leaving the box without a change also ends editing; the text then still equals the chosen
    // entry and nothing is to be done.
    if (box->currentIndex() >= 0 && typed == box->itemText(box->currentIndex()))
        return;
    // The rigging hardware offers its splays alone: a typed one of them is
    // chosen, any other leaves the chosen one and is refused.
    bool read = false;
    const double splay = StringHelpers::ParseMeasuringValue(
        typed, Units::Angle, ToolkitSettings::Current().GetMeasuringUnits(), &read, /*allowFullCircle=*/false);
    int entry = -1;
    // An unreadable text skips the loop, so entry stays -1. The match is made on the exact data
    // with a small tolerance, so a typed form that differs from the displayed one still finds its
    // entry.
    for (int i = 0; read && i < box->count(); ++i)
    {
        if (std::abs(box->itemData(i).toDouble() - splay) < 1e-6)
            entry = i;
    }
    if (entry >= 0)
    {
        // Choosing the entry emits the index change, which writes the splay to the arrays. If it
        // was already the current one nothing is emitted, and the next line is still needed to
        // turn a typed 5 back into the formatted text.
        box->setCurrentIndex(entry);
        box->setEditText(box->itemText(entry));
        return;
    }
    {
        // Restoring the text must not look like another edit. The block ends with this scope,
        // before the message is given; the refused text lives on in typed.
        const QSignalBlocker blocker(box);
        box->setEditText(box->currentIndex() >= 0 ? box->itemText(box->currentIndex()) : QString());
    }
    if (!read)
        DoubleSpinBox::TellUnreadable(box, typed, m_application);
    else
        SourceGroupsUi::TellSplayRefused(m_application, typed, box);
}

void RiggingPlotMainArraySettingsWidget::on_cbxFrameAngle_currentIndexChanged(int index)
{
    // No current entry counts as a splay of 0.0. Filling the list passes through that state, which
    // is why the code that does so blocks the signals.
    const double splay = index < 0 ? 0.0 : m_ui.cbxFrameAngle->itemData(index).toDouble();
    // A copy, as in EditAll, since setting a splay may change the selection's list during the
    // loop.
    const QList<QSharedPointer<MainArrayController>> arrays = m_mainArrays;
    for (const QSharedPointer<MainArrayController>& array : arrays)
    {
        if (array)
            array->SetStackedRiggingHardwareSplay(splay);
    }
    UpdateDifferentValuesStates();
}

void RiggingPlotMainArraySettingsWidget::OnAimingChanged(double)
{
    UpdateAiming();
    UpdatePickpoints();
}

void RiggingPlotMainArraySettingsWidget::OnBeamcraftEnabledChanged(bool)
{
    UpdateBeamcraftDependingFields();
}

// The adapter's pick point is refreshed along with the counts.
void RiggingPlotMainArraySettingsWidget::OnLoudspeakerCountChanged(int)
{
    UpdateLoudspeakerCount();
    UpdateFlyingAdapterPickpoint();
}

void RiggingPlotMainArraySettingsWidget::OnLoudspeakerSeriesChanged()
{
    UpdateLoudspeakerSeries();
    UpdateFlyingAdapterPickpoint();
}

void RiggingPlotMainArraySettingsWidget::OnLoadLimitsChanged()
{
    UpdateLoadLimits();
}

void RiggingPlotMainArraySettingsWidget::OnMeasuringUnitsChanged()
{
    // Lengths, angles and loads are stored as formatted texts in labels and list entries, so a
    // change of units means writing them all again.
    Update();
}

void RiggingPlotMainArraySettingsWidget::OnMechanicsChanged()
{
    UpdateHeightOfLowestEdge();
}

void RiggingPlotMainArraySettingsWidget::OnMountingChanged(Trevalo::Mounting)
{
    // The mounting decides captions, angle control and which top models are counted, so a partial
    // refresh would not do.
    Update();
}

// Also reached from EditAll when the reference is moved. The fields are filled with their signals
// blocked, so the edit does not come round again. The edge is refreshed because it moves with the
// height.
void RiggingPlotMainArraySettingsWidget::OnOriginChanged(const Point&)
{
    UpdateOrigin();
    UpdateHeightOfLowestEdge();
}

// Being a pair changes what the Y position means and whether there is a distance between hangs, so
// captions and tool tips follow along with the values.
void RiggingPlotMainArraySettingsWidget::OnPairChanged()
{
    UpdateOrigin();
    UpdatePickpoints();
    UpdateCaptions();
    UpdateToolTips();
}

void RiggingPlotMainArraySettingsWidget::OnPickpointsChanged()
{
    UpdatePickpoints();
}

// Exchanging a cabinet for another model can leave the total as it was while the counts per model
// change.
void RiggingPlotMainArraySettingsWidget::OnRiggingListChanged()
{
    UpdateLoudspeakerCount();
}

void RiggingPlotMainArraySettingsWidget::OnStackedRiggingHardwareSplayChanged(double degrees)
{
    // Only selects the entry that shows the new splay; the arrays are not written to.
    UpdateStackedRiggingHardwareSplay(degrees);
}

void RiggingPlotMainArraySettingsWidget::OnMainArrayReset()
{
    Update();
}
