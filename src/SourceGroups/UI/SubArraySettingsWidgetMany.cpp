/*
 * Lets one panel edit several SUB arrays together: it shows the values of the first array, marks
 * the fields in which the others differ, and writes the edits handled here to the whole selection.
 * SetSubArrays gives the first array to the base panel, keeps the full list and connects the
 * arrays, whose change signals then refresh the marks. Edit slots walk the list from Arrays() and
 * read the field back from its first entry. Spacing width and X wait in the base's pending store
 * until they are applied. In relative editing most fields are disabled, and the delay buttons
 * shift each array from its own value.
 */
#include "SourceGroups/UI/SubArraySettingsWidgetMany.h"

#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "ui_SubArraySettingsWidget.h"

#include "Common/Controller/Project_Interface.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"

#include <QSet>
#include <QSignalBlocker>

#include <cmath>

namespace
{
// Differences from these values upwards count as different. Lengths are in metres, so 1 mm is
// enough; the delay limit of 0.01 ms is a tenth of the fine button step, so a single click on one
// array already shows.
constexpr double SameLength = 0.001;
constexpr double SameDelay = 1e-5;
constexpr double SameAngle = 1e-5;
constexpr int WholeDegrees = 0;
constexpr int DefaultDecimals = -1;

void SetMark(LineEdit* field, bool different)
{
    // The flag is removed as well as added, so a mark disappears once the arrays agree again.
    different ? field->AddStateFlag(Trevalo::DifferentValues) : field->RemoveStateFlag(Trevalo::DifferentValues);
}

void SetMark(ComboBox* box, bool different)
{
    different ? box->AddStateFlag(Trevalo::DifferentValues) : box->RemoveStateFlag(Trevalo::DifferentValues);
}

// Width over the gaps between positions; 0 below two positions.
double SourceSpacing(const SubArray& array)
{
    const int n = array.GetNumberOfPositions();
    // The positions have one gap fewer than their number: 6 m over 4 positions gives 6 / 3 = 2 m.
    // The test for two positions also prevents a division by zero.
    return n >= 2 ? array.GetEquallySpacingParameters().equalSpacingDistance / (n - 1) : 0.0;
}

// True when some array after the first, up to the first empty entry,
// differs from the first by the rule given.
template <typename Differs>
bool AnyDiffers(const QList<QSharedPointer<SubArray>>& arrays, Differs differs)
{
    // With nothing to compare against, nothing counts as different, so the marks are cleared for
    // an empty selection.
    if (arrays.isEmpty() || !arrays.first())
        return false;
    for (int i = 1; i < arrays.size(); ++i)
    {
        if (!arrays.at(i))
            break;
        // Each array is compared with the first, not with its neighbour. For X values of 0, 0.0006
        // and 0.0012 m the third differs by 0.0012 from the first and sets the mark, though
        // neighbours are only 0.0006 apart.
        if (differs(*arrays.first(), *arrays.at(i)))
            return true;
    }
    return false;
}
} // namespace

SubArraySettingsWidgetMany::SubArraySettingsWidgetMany(ApplicationExtended_Interface* app, QWidget* parent)
    : SubArraySettingsWidget(app, parent), m_application(app)
{
    // Without an application the base builds the form alone, so the table view used below is still
    // null.
    if (!m_application)
        return;
    m_loudspeakerTableView->hide();
    m_ui->frmRow5->hide();
    Project_Interface* project = m_application->GetProject();
    // Project and manager may both be null; the panel then works without being told of removed
    // source groups.
    if (SourceGroupsManager* manager = project ? project->GetSourceGroupsManager() : nullptr)
        connect(
            manager, &SourceGroupsManager::SourceGroupRemoved, this, &SubArraySettingsWidgetMany::OnSourceGroupRemoved);
}

SubArraySettingsWidgetMany::~SubArraySettingsWidgetMany()
{
    m_subArrays.clear();
}

// The selection without its empty entries, as a fresh list, so a loop over it is not disturbed
// when m_subArrays changes. The raw pointers are kept alive by m_subArrays, so fetch them again
// for each use and do not store them.
QList<SubArray*> SubArraySettingsWidgetMany::Arrays() const
{
    QList<SubArray*> arrays;
    for (const QSharedPointer<SubArray>& array : m_subArrays)
    {
        if (array)
            arrays.append(array.data());
    }
    return arrays;
}

// Connecting and disconnecting share this one list of pairs, so a signal added here is also
// released when the selection changes.
void SubArraySettingsWidgetMany::ConnectArray(SubArray* a, bool connectIt)
{
    // Generic, because the signals belong to two classes and the pointers differ in type.
    // Disconnecting needs the same signal and slot as connecting did.
    const auto wire = [this, a, connectIt](auto signal, auto slot) {
        if (connectIt)
            connect(a, signal, this, slot);
        else
            disconnect(a, signal, this, slot);
    };
    wire(&SourceGroup_Abstract::OriginChanged, &SubArraySettingsWidgetMany::OnOriginChanged);
    wire(&SourceGroup_Abstract::LoudspeakerSeriesChanged, &SubArraySettingsWidgetMany::OnLoudspeakerSeriesChanged);
    wire(&SourceGroup_Abstract::LoudspeakerCountChanged, &SubArraySettingsWidgetMany::OnLoudspeakerCountChanged);
    wire(&SubArray::SymmetricChanged, &SubArraySettingsWidgetMany::OnSymmetricChanged);
    wire(&SubArray::DelayChanged, &SubArraySettingsWidgetMany::OnDelayChanged);
    wire(&SubArray::NominalDispersionAngleChanged, &SubArraySettingsWidgetMany::OnNominalDispersionAngleChanged);
    // The amplifier box carries a choice to every array, so its mark
    // follows the arrays' types.
    wire(&SourceGroup_Abstract::AmplifierTypeChanged, &SubArraySettingsWidgetMany::UpdateDifferentValuesIconsAmplifier);
}

void SubArraySettingsWidgetMany::SetSubArrays(QList<QSharedPointer<SubArray>> subArrays)
{
    if (!m_application)
        return;
    // The base panel works on one array, so it gets the first as the reference whose values the
    // fields show, or a null pointer for an empty selection.
    SetSubArray(subArrays.isEmpty() ? QSharedPointer<SubArray>() : subArrays.first());
    // Still walks the old selection, so it must come before the assignment below. An array found
    // in both selections is released first and connected once; otherwise its slots would run twice
    // per change.
    for (SubArray* array : Arrays())
        ConnectArray(array, false);
    m_subArrays = subArrays;
    for (SubArray* array : Arrays())
        ConnectArray(array, true);
    // The signals report later changes only, so the marks are worked out once here for the new
    // selection.
    UpdateDifferentValuesIconsOrigin();
    UpdateDifferentValuesIconLoudspeakerSeries();
    UpdateDifferentValuesIconNumberOfCabinets();
    UpdateDifferentValuesSymmetry();
    UpdateDifferentValuesIconDelay();
    UpdateDifferentValuesIconsSpacingDistance();
    UpdateDifferentValuesIconsNominalDispersionAngle();
    UpdateDifferentValuesIconsAmplifier();
    RecreateAmplifierTypes();
    UpdateDisabledStatesOfGuiControls();
}

void SubArraySettingsWidgetMany::SetRelativeEditing(bool relative)
{
    // The mode is kept even without an application, since StepDelays reads it too; only the
    // controls are left alone then.
    m_relativeEditing = relative;
    if (m_application)
        UpdateDisabledStatesOfGuiControls();
}

void SubArraySettingsWidgetMany::Update()
{
    SubArraySettingsWidget::Update();
    // Hidden after the base call, so that a row the base update brings back is hidden again. The
    // other overrides below keep the same order for the same reason.
    m_ui->frmRow5->hide();
    m_ui->frmCabinetsSection->hide();
}

void SubArraySettingsWidgetMany::UpdateFilters()
{
    SubArraySettingsWidget::UpdateFilters();
    m_ui->frmRow5->hide();
}

void SubArraySettingsWidgetMany::UpdateConfigurationIsEditable()
{
    SubArraySettingsWidget::UpdateConfigurationIsEditable();
    m_ui->frmRow5->hide();
}

void SubArraySettingsWidgetMany::UpdateNoOfPositions()
{
    SubArraySettingsWidget::UpdateNoOfPositions();
    // The total of cabinets belongs to a single array, so this frame stays hidden for a selection.
    m_ui->frmAllCabinets->hide();
    m_ui->frmRow5->hide();
}

void SubArraySettingsWidgetMany::UpdateDifferentValuesIconsOrigin()
{
    m_ui->ledDistanceX->RemoveStateFlag(Trevalo::DifferentValues);
    m_ui->ledDistanceZ->RemoveStateFlag(Trevalo::DifferentValues);
    // X and Z are judged separately, so arrays in one line at different heights get the mark on
    // the height alone.
    SetMark(m_ui->ledDistanceX, AnyDiffers(m_subArrays, [](const SubArray& a, const SubArray& b) {
        return std::abs(a.GetOrigin().x() - b.GetOrigin().x()) >= SameLength;
    }));
    SetMark(m_ui->ledDistanceZ, AnyDiffers(m_subArrays, [](const SubArray& a, const SubArray& b) {
        return std::abs(a.GetOrigin().z() - b.GetOrigin().z()) >= SameLength;
    }));
}

void SubArraySettingsWidgetMany::UpdateDifferentValuesIconLoudspeakerSeries()
{
    SetMark(m_ui->cbxLoudspeakerSeries, AnyDiffers(m_subArrays, [](const SubArray& a, const SubArray& b) {
        return a.GetLoudspeakerSeries() != b.GetLoudspeakerSeries();
    }));
}

void SubArraySettingsWidgetMany::UpdateDifferentValuesIconNumberOfCabinets()
{
    // Positions, as the field shows and sets them, also where a position
    // holds stacked cabinets.
    SetMark(m_ui->ledNoOfPositions, AnyDiffers(m_subArrays, [](const SubArray& a, const SubArray& b) {
        return a.GetNumberOfPositions() != b.GetNumberOfPositions();
    }));
}

void SubArraySettingsWidgetMany::UpdateDifferentValuesSymmetry()
{
    // Without the blocker, setting the button could run its edit slot. That slot takes anything
    // but Checked as off, so showing a mixed selection would make every array in it not symmetric.
    const QSignalBlocker blocker(m_ui->pbSymmetricOnOff);
    if (m_subArrays.isEmpty() || !m_subArrays.first())
    {
        m_ui->pbSymmetricOnOff->SetState(Qt::Unchecked);
        return;
    }
    const bool differs = AnyDiffers(
        m_subArrays, [](const SubArray& a, const SubArray& b) { return a.IsSymmetric() != b.IsSymmetric(); });
    // The third state stands for disagreement: one symmetric and one asymmetric array show as
    // partially checked, two symmetric ones as checked.
    m_ui->pbSymmetricOnOff->SetState(
        differs ? Qt::PartiallyChecked : (m_subArrays.first()->IsSymmetric() ? Qt::Checked : Qt::Unchecked));
}

void SubArraySettingsWidgetMany::UpdateDifferentValuesIconDelay()
{
    SetMark(m_ui->ledDelayRelative, AnyDiffers(m_subArrays, [](const SubArray& a, const SubArray& b) {
        return std::abs(a.GetRelativeDelay() - b.GetRelativeDelay()) >= SameDelay;
    }));
}

void SubArraySettingsWidgetMany::UpdateDifferentValuesIconsSpacingDistance()
{
    SetMark(m_ui->ledEqualSpacingDistance, AnyDiffers(m_subArrays, [](const SubArray& a, const SubArray& b) {
        return std::abs(a.GetEquallySpacingParameters().equalSpacingDistance
                   - b.GetEquallySpacingParameters().equalSpacingDistance)
            >= SameLength;
    }));
    // The spacing between sources is derived from width and count, so it can differ where the
    // widths agree: 6 m with 4 positions gives 2 m, with 3 positions 3 m.
    SetMark(m_ui->ledSourceSpacing, AnyDiffers(m_subArrays, [](const SubArray& a, const SubArray& b) {
        return std::abs(SourceSpacing(a) - SourceSpacing(b)) >= SameLength;
    }));
}

void SubArraySettingsWidgetMany::UpdateDifferentValuesIconsNominalDispersionAngle()
{
    SetMark(m_ui->ledDispersionAngle, AnyDiffers(m_subArrays, [](const SubArray& a, const SubArray& b) {
        return std::abs(a.GetNominalDispersionAngle() - b.GetNominalDispersionAngle()) >= SameAngle;
    }));
}

void SubArraySettingsWidgetMany::UpdateDifferentValuesIconsAmplifier()
{
    SetMark(m_ui->cbxAmplifierType, AnyDiffers(m_subArrays, [](const SubArray& a, const SubArray& b) {
        return a.GetAmplifierType() != b.GetAmplifierType();
    }));
}

void SubArraySettingsWidgetMany::RecreateAmplifierTypes()
{
    {
        // Clearing and filling the box changes its index, which would otherwise run the edit slot
        // and write a type to the arrays. The inner scope ends the blocking before the base call
        // below.
        const QSignalBlocker blocker(m_ui->cbxAmplifierType);
        m_ui->cbxAmplifierType->clear();
        // This entry is what remains in the box when no array is selected.
        m_ui->cbxAmplifierType->addItem(QStringLiteral("--"));
    }
    const QList<SubArray*> arrays = Arrays();
    if (arrays.isEmpty())
        return;
    // Narrows the first array's list to the types that the others offer as well. With A, B, C in
    // the first and C, A in the second, A, C remains. The list may end up empty.
    QStringList offered = arrays.first()->GetPossibleAmplifierTypes();
    for (int i = 1; i < arrays.size(); ++i)
    {
        const QStringList other = arrays.at(i)->GetPossibleAmplifierTypes();
        // Kept in the reference's order, so the list does not reshuffle
        // from one selection to the next.
        QStringList common;
        for (const QString& type : offered)
        {
            if (other.contains(type))
                common.append(type);
        }
        offered = common;
    }
    SubArraySettingsWidget::RecreateAmplifierTypes(offered);
    // Blocked again, because showing the first array's type must not count as the user choosing it
    // for the whole selection.
    const QSignalBlocker blocker(m_ui->cbxAmplifierType);
    // findText gives -1 when the box lacks the first array's type, which leaves the box without a
    // selection, and the label takes over that empty text.
    m_ui->cbxAmplifierType->setCurrentIndex(m_ui->cbxAmplifierType->findText(
        arrays.first()->GetAmplifierTypeString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_ui->lblAmplifierType->setText(m_ui->cbxAmplifierType->currentText());
}

void SubArraySettingsWidgetMany::UpdateDisabledStatesOfGuiControls()
{
    // The two delay buttons are not in the list, so StepDelays can still be reached during
    // relative editing.
    const bool enabled = !m_relativeEditing;
    // The casts give the braced list one element type; without them the compiler could not deduce
    // it from the different widget classes.
    for (QWidget* control :
        {static_cast<QWidget*>(m_ui->cbxLoudspeakerSeries), static_cast<QWidget*>(m_ui->ledNoOfPositions),
            static_cast<QWidget*>(m_ui->pbSymmetricOnOff), static_cast<QWidget*>(m_ui->cbxAmplifierType),
            static_cast<QWidget*>(m_ui->ledEqualSpacingDistance), static_cast<QWidget*>(m_ui->ledDistanceX),
            static_cast<QWidget*>(m_ui->pbApplyCabinetLayout), static_cast<QWidget*>(m_ui->ledDistanceZ),
            static_cast<QWidget*>(m_ui->ledVerticalAiming), static_cast<QWidget*>(m_ui->ledSourceSpacing),
            static_cast<QWidget*>(m_ui->ledMaxFrequency), static_cast<QWidget*>(m_ui->ledDelayRelative),
            static_cast<QWidget*>(m_ui->ledDispersionAngle), static_cast<QWidget*>(m_ui->pbApplyDelays)})
        control->setEnabled(enabled);
}

// This slot and the five after it are the targets wired in ConnectArray. Each refreshes one kind
// of mark and leaves the values in the fields alone.
void SubArraySettingsWidgetMany::OnNominalDispersionAngleChanged()
{
    UpdateDifferentValuesIconsNominalDispersionAngle();
}

void SubArraySettingsWidgetMany::OnDelayChanged()
{
    UpdateDifferentValuesIconDelay();
}

void SubArraySettingsWidgetMany::OnOriginChanged()
{
    UpdateDifferentValuesIconsOrigin();
}

void SubArraySettingsWidgetMany::OnSymmetricChanged()
{
    UpdateDifferentValuesSymmetry();
}

void SubArraySettingsWidgetMany::OnLoudspeakerCountChanged()
{
    UpdateDifferentValuesIconNumberOfCabinets();
}

void SubArraySettingsWidgetMany::OnLoudspeakerSeriesChanged()
{
    UpdateDifferentValuesIconLoudspeakerSeries();
}

void SubArraySettingsWidgetMany::OnSourceGroupRemoved(QSharedPointer<SourceGroup_Abstract> sourceGroup)
{
    // The signal covers source groups of other kinds too; the cast gives null for those and they
    // are ignored.
    const QSharedPointer<SubArray> array = sourceGroup.objectCast<SubArray>();
    if (!array)
        return;
    // Gives up this panel's share of the array and keeps later edits from reaching it.
    m_subArrays.removeAll(array);
}

void SubArraySettingsWidgetMany::on_cbxLoudspeakerSeries_currentIndexChanged(int index)
{
    // Looked up once before the loop, so the whole selection gets the same object even if the box
    // is changed while the arrays are being set.
    QObject* object = index >= 0 ? m_ui->cbxLoudspeakerSeries->itemData(index).value<QObject*>() : nullptr;
    for (SubArray* array : Arrays())
    {
        if (IsDescriptor(object))
        {
            array->SetLoudspeakerDescriptor(object);
        }
        else if (IsSeries(object))
        {
            array->SetLoudspeakerSeries(object);
            array->SetLoudspeakerDescriptor(nullptr);
        }
        // Comes after the type is set, as in the base slot, so that the defaults fit the new
        // cabinets.
        array->SetDefaultCabinetsPerPosition();
    }
}

void SubArraySettingsWidgetMany::on_ledNoOfPositions_editingFinished()
{
    const QString typed = m_ui->ledNoOfPositions->text();
    // Read once for the whole selection. A refused text is read a second time below, with the
    // application, after the field has been put right.
    const int count = SourceGroupsUi::ReadTypedCount(nullptr, typed, SourceGroupsUi::CountKind::Positions);
    const QList<SubArray*> arrays = Arrays();
    for (SubArray* array : arrays)
    {
        // A refused text changes no array, but the loop still runs so that the field gets back the
        // first array's count.
        if (count >= 0)
            array->SetLoudspeakerCount(count);
        if (array == arrays.first())
            ShowText(m_ui->ledNoOfPositions, QString::number(array->GetNumberOfPositions()));
    }
    // Once the field shows the first array's count: what it did not take.
    if (count < 0)
        (void)SourceGroupsUi::ReadTypedCount(m_app, typed, SourceGroupsUi::CountKind::Positions);
    else if (!arrays.isEmpty())
        SourceGroupsUi::TellCountTaken(
            m_app, count, arrays.first()->GetNumberOfPositions(), SourceGroupsUi::CountKind::Positions);
}

void SubArraySettingsWidgetMany::on_pbSymmetricOnOff_StateChanged(Qt::CheckState state)
{
    // One click brings a mixed selection to a common state; a partial state would count as off.
    for (SubArray* array : Arrays())
        array->SetSymmetric(state == Qt::Checked);
}

void SubArraySettingsWidgetMany::on_ledEqualSpacingDistance_editingFinished()
{
    // The base slot is enough here, because it edits the shared pending layout and files it
    // through the virtual LayoutKey, which this class overrides for the selection.
    SubArraySettingsWidget::on_ledEqualSpacingDistance_editingFinished();
}

void SubArraySettingsWidgetMany::on_ledDistanceX_editingFinished()
{
    SubArraySettingsWidget::on_ledDistanceX_editingFinished();
}

QString SubArraySettingsWidgetMany::LayoutKey() const
{
    // Made from the whole selection, so a layout typed for this group is kept apart from one typed
    // for a single member.
    return PendingLayouts<SubArray::EquallySpacingParameters>::KeyOf(m_subArrays);
}

void SubArraySettingsWidgetMany::on_pbApplyCabinetLayout_clicked()
{
    for (SubArray* array : Arrays())
        array->SetEquallySpacingParameters(m_equallySpacingParameters);
    m_pendingLayouts.Drop(LayoutKey());
    UpdateApplyLayoutButtonAsteriskAndToolTip(false);
    m_application->SetChanged(true);
    UpdateLayout();
}

void SubArraySettingsWidgetMany::on_ledDistanceZ_editingFinished()
{
    bool ok = false;
    const QString typed = m_ui->ledDistanceZ->text();
    const double z = Parse(typed, Units::Length, &ok);
    const QList<SubArray*> arrays = Arrays();
    for (SubArray* array : arrays)
    {
        // Starts from the array's own origin and replaces Z alone, so the arrays keep their
        // different X and Y.
        Point origin = array->GetOrigin();
        origin.setZ(z);
        if (ok)
            array->SetOrigin(origin);
        // The first array is the reference for the field. It is read back after the change, so the
        // text shows the height it really took.
        if (array == arrays.first())
            ShowText(m_ui->ledDistanceZ, Format(array->GetOrigin().z(), Units::Length, 2));
    }
    // Without arrays the field was not rewritten, so there is no value to compare the typed text
    // with.
    if (!arrays.isEmpty())
        TellIfRefused(m_ui->ledDistanceZ, typed, Units::Length, ok, m_ui->ledDistanceZ->text(), 2,
            InputRefusal::Limit::VenueBounds);
}

void SubArraySettingsWidgetMany::on_ledVerticalAiming_editingFinished()
{
    bool ok = false;
    const QString typed = m_ui->ledVerticalAiming->text();
    const double angle = Parse(typed, Units::Angle, &ok);
    const QList<SubArray*> arrays = Arrays();
    for (SubArray* array : arrays)
    {
        // Unlike the layout fields, the angle goes to the arrays at once, and an unreadable text
        // leaves them all unchanged.
        if (ok)
            array->SetVerticalAngle(angle);
        if (array == arrays.first())
            ShowText(m_ui->ledVerticalAiming, Format(array->GetVerticalAngle(), Units::Angle, DefaultDecimals));
    }
    if (!arrays.isEmpty())
        TellIfRefused(
            m_ui->ledVerticalAiming, typed, Units::Angle, ok, m_ui->ledVerticalAiming->text(), DefaultDecimals);
}

void SubArraySettingsWidgetMany::StepDelays(double step)
{
    const QList<SubArray*> arrays = Arrays();
    if (arrays.isEmpty())
        return;
    // Taken before the loop, because the loop changes the first array's delay and a later reading
    // would add the step again.
    const double common = arrays.first()->GetRelativeDelay() + step;
    for (SubArray* array : arrays)
    {
        // With delays of 10 and 12 ms and a step of 1 ms, relative editing gives 11 and 13 ms and
        // keeps the offset, while normal editing sets both to 11 ms.
        array->SetRelativeDelay(m_relativeEditing ? array->GetRelativeDelay() + step : common);
        if (array == arrays.first())
            ShowText(m_ui->ledDelayRelative, Format(array->GetRelativeDelay(), Units::Time, DefaultDecimals));
    }
}

void SubArraySettingsWidgetMany::on_pbDelayRelativeInc_clicked()
{
    StepDelays(DelayStep());
}

void SubArraySettingsWidgetMany::on_pbDelayRelativeDec_clicked()
{
    // The same path with a negative step, so both buttons follow the same rules for relative
    // editing.
    StepDelays(-DelayStep());
}

void SubArraySettingsWidgetMany::on_ledDelayRelative_editingFinished()
{
    bool ok = false;
    const QString typed = m_ui->ledDelayRelative->text();
    const double delay = Parse(typed, Units::Time, &ok);
    const QList<SubArray*> arrays = Arrays();
    for (SubArray* array : arrays)
    {
        // A typed delay is absolute and levels the selection; the field is disabled during
        // relative editing, where the offsets are to be kept.
        if (ok)
            array->SetRelativeDelay(delay);
        if (array == arrays.first())
            ShowText(m_ui->ledDelayRelative, Format(array->GetRelativeDelay(), Units::Time, DefaultDecimals));
    }
    if (!arrays.isEmpty())
        TellIfRefused(m_ui->ledDelayRelative, typed, Units::Time, ok, m_ui->ledDelayRelative->text(), DefaultDecimals);
}

void SubArraySettingsWidgetMany::on_ledDispersionAngle_editingFinished()
{
    bool ok = false;
    const QString typed = m_ui->ledDispersionAngle->text();
    double angle = Parse(typed, Units::Angle, &ok);
    const QList<SubArray*> arrays = Arrays();
    // Falls back to the first array's angle, or to 0 without arrays, so the field holds a number
    // again before the message.
    if (!ok)
        angle = arrays.isEmpty() ? 0.0 : arrays.first()->GetNominalDispersionAngle();
    ShowText(m_ui->ledDispersionAngle, Format(angle, Units::Angle, WholeDegrees));
    TellIfRefused(m_ui->ledDispersionAngle, typed, Units::Angle, ok);
    // The arrays are not changed yet. The asterisk tells that the angle in the field waits for
    // on_pbApplyDelays_clicked.
    if (ok)
    {
        m_ui->pbApplyDelays->setText(tr("Apply delay *"));
        m_ui->pbApplyDelays->setToolTip(tr("Click this button to apply delays accordingly to the respective cabinets"));
    }
}

void SubArraySettingsWidgetMany::on_pbApplyDelays_clicked()
{
    for (SubArray* array : Arrays())
    {
        bool ok = false;
        const double angle = Parse(m_ui->ledDispersionAngle->text(), Units::Angle, &ok);
        if (ok)
            array->SetNominalDispersionAngle(std::abs(angle));
        m_ui->ledDispersionAngle->setText(Format(array->GetNominalDispersionAngle(), Units::Angle, WholeDegrees));
        // Each array calculates its own delays, after its angle has been set.
        array->CalculateDelays();
    }
    // Takes back the asterisk and the tooltip that on_ledDispersionAngle_editingFinished set.
    m_ui->pbApplyDelays->setText(tr("Apply delay"));
    m_ui->pbApplyDelays->setToolTip(tr("Applies the delay values accordingly to the SUB array cabinets. Note: manual "
                                       "changes of delays will be overwritten."));
}

void SubArraySettingsWidgetMany::on_cbxAmplifierType_currentIndexChanged(int index)
{
    // The choice goes to every selected array; "--" (an empty selection)
    // names no model.
    if (index < 0)
        return;
    // Taken from the item at the given index and converted once, so the arrays all get the same
    // model.
    const Trevalo::DeviceModel model = Trevalo::DeviceModelFromString(m_ui->cbxAmplifierType->itemText(index));
    for (SubArray* array : Arrays())
        array->SetAmplifierType(model);
    // Refreshed here as well as through the arrays' signals, so the mark is right even if no array
    // reports a change.
    UpdateDifferentValuesIconsAmplifier();
}
