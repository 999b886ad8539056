// The slot, plane, level-drop, zone-bound, air-absorption and comment
// controls of the Beamcraft dialog, its Realizer meter and its strength
// slider.

#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Beamcraft/UI/BeamcraftDlg.h"
#include "Beamcraft/UI/BeamcraftSlotWidget.h"
#include "Beamcraft/UI/BeamcraftSlotsContainer.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/Data/WorldBounds.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/FieldWidth.h"
#include "Utility/UI/InputRefusal.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/RoomObject.h"
#include "kvCore/ShownText.h"
#include "ui_beamcraftDlg.h"
#include "Utility/UI/ShownField.h"
#include "Utility/Controller/ToolkitSettings.h"
#include "Utility/UI/UiUtilities.h"

#include <QApplication>
#include <QEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

namespace Beamcraft
{
namespace
{
using App = ApplicationExtended_Interface;

// Counted as QString::size() counts, in UTF-16 units.
constexpr int commentLength = 128;
// The plane offset in dB, either way from zero.
constexpr double offsetLimit = 12.0;
// Steeper target slopes than this, rising or falling, are beyond what an
// array can follow: the deviation shoots past the limit and Recalculate
// closes without the user seeing why.
constexpr double levelDropLimit = 12.0;
// The farthest zone bound, in metres: the modelling space's width; no
// listening plane reaches further.
constexpr double longestZoneBound = WorldBounds::WorldWidth;
// The second zone bound a first one pushes on: a metre beyond it, within
// the farthest bound (equal bounds are allowed).
double BeyondZoneBound(double first)
{
    // A first bound of 10 m gives 11 m; one at the farthest bound gives that same bound, so the
    // two are then equal.
    return std::min(first + 1.0, longestZoneBound);
}
constexpr double fineStep = 0.1;
constexpr double coarseStep = 1.0;
// The temperature list runs from -20 to 50 degrees Celsius on the kelvin
// scale the rest of the program converts with.
constexpr double kelvinAtZeroCelsius = 273.15;
// Both ends belong to the list, which makes 71 entries.
constexpr int lowestCelsius = -20;
constexpr int highestCelsius = 50;
// Two temperatures this close (K) are one entry of the list.
constexpr double temperatureTolerance = 0.005;
// Marks the entry of a temperature off the grid.
constexpr int offGridRole = Qt::UserRole + 1;
// From this deviation on the meter is fully lit, and a run of all slots skips the slot.
constexpr double deviationLimit = 7.0;
constexpr int meterSegments = 20;

// Lights a meter segment (enabled) or darkens it. The style sheet's look
// of the segment follows its new state only once it is polished again.
void SetSegmentLit(QWidget* segment, bool lit)
{
    // A segment already in the wanted state is left alone, which saves polishing it again on each
    // report. A null segment is accepted, so callers may pass the result of findChild directly.
    if (!segment || segment->isEnabled() == lit)
        return;
    segment->setEnabled(lit);
    UiUtilities::Restyle(segment);
}

// Removes the suffix that the level-drop fields show themselves, so that the rest can be parsed as
// a level: "-3.0 dB/dd" becomes "-3.0 dB". Text without the suffix is only trimmed.
QString WithoutPerDoubling(QString text)
{
    text = text.trimmed();
    if (text.endsWith(QLatin1String("/dd")))
        text.chop(3);
    return text;
}
} // namespace

// --- slots -----------------------------------------------------------------------------------------------

void BeamcraftDlg::ConnectCurrentSlot(bool connectIt)
{
    // Drops all connections from the remembered slot to the dialog. It works on m_connectedSlot
    // and not on CurrentSlot(), so it reaches the right slot even after the current index has
    // changed. The QPointer is null if the slot was destroyed meanwhile.
    if (!connectIt)
    {
        if (m_connectedSlot)
            disconnect(m_connectedSlot, nullptr, this, nullptr);
        m_connectedSlot.clear();
        return;
    }
    // Connecting does not disconnect first. Callers pass false before they pass true, or the
    // earlier slot would go on reporting to the dialog.
    m_connectedSlot = CurrentSlot();
    if (!m_connectedSlot)
        return;
    connect(m_connectedSlot, &BeamcraftSlotSettings::FlagsChanged, this, &BeamcraftDlg::OnValidationNecessary);
    connect(m_connectedSlot, &BeamcraftSlotSettings::BeamcraftDataVersionChanged, this,
        &BeamcraftDlg::OnValidationNecessary);
}

// Makes the slot of the selected row the current one and loads it into the calculator. Slot
// numbers count from 1, the indices of the main array from 0.
void BeamcraftDlg::OnBeamcraftSlotNumberChanged(int slotNumber)
{
    if (!m_mainArray || slotNumber == m_mainArray->GetCurrentBeamcraftSlotIndex() + 1)
        return;
    // During a run of all slots the rows follow the run; the current slot
    // stays.
    if (m_runState != Idle)
        return;
    // The reconnection has to follow the change of index, because it takes whichever slot
    // CurrentSlot() returns at that moment.
    ConnectCurrentSlot(false);
    m_mainArray->SetCurrentBeamcraftSlotIndex(slotNumber - 1);
    ConnectCurrentSlot(true);
    BeamcraftSlotSettings* slot = CurrentSlot();
    if (m_calculator && slot)
    {
        // A slot that is neither bypass nor modified has nothing to load: only the results of the
        // previous slot are cleared, and m_selectedPlaneId stays as it was.
        if (!slot->IsBypass() && !slot->IsUserModified())
            m_calculator->ClearResultData();
        else
        {
            const QVector<BeamcraftDataTrevalo*> records = m_mainArray->GetBeamcraftData(-1);
            m_calculator->SetBeamcraftSlotSettings(slot);
            m_calculator->SetBeamcraftData(records);
            m_selectedPlaneId = slot->GetSelectedPlaneId();
        }
    }
    // Signals are not blocked here. If the container reports the number again, the test at the top
    // ends that call, since the index is already set.
    SelectSlotWidget(slotNumber - 1, false);
    // What the slot lacks shows beside its comment (Update): a box at
    // each selection stopped a walk through the slots by the arrows and
    // took the keys typed meanwhile.
    Update();
}

void BeamcraftDlg::OnBeamcraftSlotNameChanged(int slotNumber, const QString& name)
{
    // The slot of the row typed in, which need not be the current one: the
    // selection may have moved on before the field's editing ended.
    BeamcraftSlotSettings* slot = m_mainArray ? m_mainArray->GetBeamcraftSlotSettings(slotNumber - 1) : nullptr;
    // Leaving the field without a change must not mark the project as changed.
    if (slot && name != slot->GetName())
    {
        slot->SetName(name);
        // The partner carries the same name as its slot, so both are written together.
        if (BeamcraftSlotSettings* partner = PartnerSlot(slotNumber - 1))
            partner->SetName(name);
        if (m_application)
            m_application->SetChanged(true);
    }
    UpdateResultTabCaptions();
}

void BeamcraftDlg::OnBeamcraftSlotAboutToBeCleared(int slotNumber)
{
    if (!m_mainArray)
        return;
    const BeamcraftSlotSettings* slot = m_mainArray->GetBeamcraftSlotSettings(slotNumber - 1);
    if (!slot)
        return;
    // An empty slot has nothing to lose and is cleared without a question.
    if (!slot->IsEmpty())
    {
        const int answer =
            m_application->ShowMessageBox(App::MessageBoxQuestion, tr("Beamcraft slot %1").arg(slotNumber),
                tr("Are you sure you want to clear slot '%1' and delete \nall related Beamcraft data?")
                    .arg(slot->GetName()),
                App::ButtonOk | App::ButtonCancel, App::ButtonCancel);
        if (answer != App::ButtonOk)
            return;
    }
    m_mainArray->ClearBeamcraftData(slotNumber - 1);
    m_mainArray->ClearBeamcraftSlotSettings(slotNumber - 1);
    // The calculator and the dialog show only the current slot, so clearing another one needs no
    // refresh of either.
    if (slotNumber == m_mainArray->GetCurrentBeamcraftSlotIndex() + 1)
    {
        if (m_calculator)
            m_calculator->ClearResultData();
        Update();
    }
    const BeamcraftSlotSettings* current = CurrentSlot();
    if (current && current->IsBypass())
        EnableBeamcraftRecalculateAllButton(true);
    if (m_application)
        m_application->SetChanged(true);
}

void BeamcraftDlg::OnItemMoved(int indexFrom, int indexTo)
{
    if (!m_mainArray)
        return;
    // The container refuses the bypass row; a refusal here changes nothing.
    (void)m_mainArray->MoveBeamcraftSlot(indexFrom, indexTo);
}

// Cuts typed or pasted text to its first 128 characters: of 130 the last two are dropped. The slot
// is not written here; that happens in eventFilter when the field loses the focus.
void BeamcraftDlg::on_tedQhSlotComment_textChanged()
{
    const QString text = m_ui->tedQhSlotComment->toPlainText();
    if (text.size() <= commentLength)
        return;
    {
        // Without the blocker, setPlainText would call this handler again from within itself.
        const QSignalBlocker blocker(m_ui->tedQhSlotComment);
        m_ui->tedQhSlotComment->setPlainText(text.left(commentLength));
        // setPlainText puts the cursor at the start. It is moved to the end of the kept text so
        // that further typing does not land in front of it.
        QTextCursor cursor = m_ui->tedQhSlotComment->textCursor();
        cursor.setPosition(commentLength);
        m_ui->tedQhSlotComment->setTextCursor(cursor);
    }
    // Once the field shows the comment it keeps.
    InputRefusal::TellTaken(m_application, tr("Slot comment"),
        tr("A slot comment holds at most %1 characters; the first %1 were taken.").arg(commentLength));
}

// A text edit has no signal for the end of editing as a line edit has, so the loss of focus serves
// as one. The event is only watched and still goes to the base class, which the field needs to
// handle its focus normally.
bool BeamcraftDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->tedQhSlotComment && event->type() == QEvent::FocusOut)
    {
        BeamcraftSlotSettings* slot = CurrentSlot();
        const QString text = ShownField::Taken(m_ui->tedQhSlotComment);
        // Passing through the field without an edit leaves the project unchanged.
        if (slot && text != slot->GetComment())
        {
            slot->SetComment(text);
            if (BeamcraftSlotSettings* partner = PartnerSlot(-1))
                partner->SetComment(text);
            if (m_application)
                m_application->SetChanged(true);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- planes ---------------------------------------------------------------------------------------------

void BeamcraftDlg::UpdateVenueObjects()
{
    // Clearing and refilling would otherwise run the handler of the list for entries the user did
    // not choose, and that handler overwrites m_selectedPlaneId. Without a main array or a venue
    // the list stays empty.
    const QSignalBlocker blocker(m_ui->cbxVenueObjects);
    m_ui->cbxVenueObjects->clear();
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    VenueManager* venue = project ? project->GetVenueManager() : nullptr;
    if (!m_mainArray || !venue)
        return;
    const QMultiHash<quint64, QSharedPointer<ListeningPlane>> hit =
        m_mainArray->GetIntersectingListeningPlanes(/*validOnly=*/true);
    for (const RoomObject* object : venue->GetRoomObjects(/*withGroups=*/false, /*withMultiselection=*/false))
    {
        // Cuboids are left out, as is everything the array does not hit with a valid listening
        // plane.
        if (!object || object->GetObjectType() == kelvon::Venue::Cuboid || !hit.contains(object->GetUniqueId()))
            continue;
        // An object hit on several planes still gets one entry, named after a single one of them,
        // because value() returns one value per key.
        const QSharedPointer<ListeningPlane> plane = hit.value(object->GetUniqueId());
        // The plane's name as every chooser shows a name; the entry is
        // found by its element's id.
        m_ui->cbxVenueObjects->addItem(
            plane ? ShownText::Line(plane->GetName()) : QString(), QVariant::fromValue(object->GetUniqueId()));
    }
}

quint64 BeamcraftDlg::GetSelectedPlaneId() const
{
    // Without a selected entry the data is invalid and the id becomes 0.
    return m_ui->cbxVenueObjects->currentData().toULongLong();
}

// The helpers read the plane through GetSelectedPlaneId(), so they follow the new entry even
// before m_selectedPlaneId is set. That member is the copy written into the slot when a run of all
// slots starts.
void BeamcraftDlg::on_cbxVenueObjects_currentIndexChanged(int)
{
    UpdatePlaneOffset();
    UpdateListeningPlaneType();
    m_selectedPlaneId = GetSelectedPlaneId();
    UpdatePlaneColor();
    UpdatePlaneTypesEnabledState();
}

void BeamcraftDlg::UpdatePlaneColor()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    VenueManager* venue = project ? project->GetVenueManager() : nullptr;
    const RoomObject* object = venue ? venue->GetRoomObject(GetSelectedPlaneId()) : nullptr;
    // Without an object the indicator keeps the colour it had.
    if (!object)
        return;
    const QColor colour = object->GetColor();
    m_ui->frmListeningPlaneIndicator->setStyleSheet(
        QStringLiteral("color: rgb(%1,%2,%3);").arg(colour.red()).arg(colour.green()).arg(colour.blue()));
}

// The order of the entries is the order of the PlaneType values, because the index of an entry is
// cast to the type and back elsewhere. A new entry has to keep that match.
void BeamcraftDlg::UpdatePlaneTypes(bool levelAvoidanceEnabled)
{
    const QSignalBlocker blocker(m_ui->cbxPlaneType);
    m_ui->cbxPlaneType->clear();
    m_ui->cbxPlaneType->addItem(tr("Listening"));
    m_ui->cbxPlaneType->addItem(tr("Reflecting"));
    // Being last, this entry can be absent without shifting the index of the other two.
    if (levelAvoidanceEnabled)
        m_ui->cbxPlaneType->addItem(tr("Level avoidance"));
}

void BeamcraftDlg::OnBeamcraftLevelAvoidanceEnabledChanged(bool enabled)
{
    // Rebuilding the list discards the flags and tooltips of its items, so these have to be set
    // again afterwards.
    UpdatePlaneTypes(enabled);
    UpdatePlaneTypesEnabledState();
}

// Judges the slot as it would be after the change: the selected plane no longer counts under its
// present type.
int BeamcraftDlg::ValidatePlaneType(PlaneType type) const
{
    if (!m_calculator)
        return 0;
    const PlaneType current = GetPlaneType();
    const int listening = m_calculator->GetPlaneCount(PlaneTypeListening);
    const int reflecting = m_calculator->GetPlaneCount(PlaneTypeReflecting);
    const int avoidance = m_calculator->GetPlaneCount(PlaneTypeLevelAvoidance);
    switch (type)
    {
    case PlaneTypeListening:
        // One more listening plane can break neither rule.
        return 0;
    case PlaneTypeReflecting:
        // The selected plane is the only listening one, so retyping it would leave none.
        if (current == PlaneTypeListening && listening == 1)
            return -2;
        // With two listening planes and one level-avoidance plane, a listening plane may not
        // become reflecting (-1), but the level-avoidance plane itself may (0), since no avoidance
        // plane is left after that. With two avoidance planes one would always remain.
        if (avoidance > 1 || (avoidance == 1 && current != PlaneTypeLevelAvoidance))
            return -1;
        return 0;
    case PlaneTypeLevelAvoidance:
        if (current == PlaneTypeListening && listening == 1)
            return -2;
        // The same rule with the two types exchanged.
        if (reflecting > 1 || (reflecting == 1 && current != PlaneTypeReflecting))
            return -1;
        return 0;
    }
    return 0;
}

// Types that are not allowed stay visible but cannot be chosen, and their tooltip gives the
// reason. The result depends on the selected plane and on the types of the others, so this must
// run after a change of either.
void BeamcraftDlg::UpdatePlaneTypesEnabledState()
{
    auto* model = qobject_cast<QStandardItemModel*>(m_ui->cbxPlaneType->model());
    // Single entries can be disabled only through the item model; with another kind of model the
    // list stays as it is.
    if (!model)
        return;
    for (int i = 0; i < model->rowCount(); ++i)
    {
        QStandardItem* item = model->item(i);
        const int result = ValidatePlaneType(PlaneType(i));
        if (result == -2)
            item->setToolTip(tr("%1 plane type is not allowed. Each slot must contain at least one Listening plane")
                                 .arg(item->text()));
        else if (result == -1)
            item->setToolTip(tr("%1 plane type is not allowed. You cannot set Reflecting and Level avoidance planes "
                                "simultaneously in one slot")
                                 .arg(item->text()));
        else
            item->setToolTip(QString());
        // Only these two flags are set or cleared; the others of the item are kept.
        item->setFlags(result == 0 ? (item->flags() | Qt::ItemIsSelectable | Qt::ItemIsEnabled)
                                   : (item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled)));
    }
}

PlaneType BeamcraftDlg::GetPlaneType() const
{
    return m_calculator ? m_calculator->GetPlaneType(GetSelectedPlaneId()) : PlaneTypeListening;
}

void BeamcraftDlg::UpdateListeningPlaneType()
{
    {
        // The list is only following the calculator here. Unblocked, the change of index would go
        // through the handler into SetListeningPlaneType, which calls this method again.
        const QSignalBlocker blocker(m_ui->cbxPlaneType);
        m_ui->cbxPlaneType->setCurrentIndex(int(GetPlaneType()));
    }
    UpdateUi();
}

void BeamcraftDlg::on_cbxPlaneType_currentIndexChanged(int index)
{
    // The index is -1 when no entry is selected, as in an emptied list, and that is no plane type.
    if (index < 0)
        return;
    SetListeningPlaneType(PlaneType(index));
}

void BeamcraftDlg::SetListeningPlaneType(PlaneType type)
{
    // The calculator comes first, because the refreshes below read the type and the plane counts
    // back from it.
    if (m_calculator)
        m_calculator->SetPlaneType(GetSelectedPlaneId(), type);
    UpdatePlaneTypesEnabledState();
    UpdateListeningPlaneType();
    UpdatePlaneOffset();
}

// --- plane offset ------------------------------------------------------------------------------------

double BeamcraftDlg::GetPlaneOffset() const
{
    return m_calculator ? m_calculator->GetPlaneOffset(GetSelectedPlaneId()) : 0.0;
}

void BeamcraftDlg::SetPlaneOffset(double offset)
{
    if (m_calculator)
        m_calculator->SetPlaneOffset(GetSelectedPlaneId(), offset);
}

void BeamcraftDlg::UpdatePlaneOffset()
{
    // The dialog shows an offset for listening planes only. The edit handler knows this
    // placeholder and does not report it as unreadable.
    if (GetPlaneType() != PlaneTypeListening)
    {
        m_ui->edPlaneOffset->setText(QStringLiteral("--"));
        return;
    }
    m_ui->edPlaneOffset->setText(
        StringHelpers::FormatMeasuringValueWithUnit(GetPlaneOffset(), Units::Level, MeasuringUnits(), 1, true));
}

// Values out of range are taken at the nearest end and the user is told: 15 becomes 12, -20
// becomes -12. Unreadable text changes nothing, and the stored offset is shown again.
void BeamcraftDlg::on_edPlaneOffset_editingFinished()
{
    bool ok = false;
    const QString typed = m_ui->edPlaneOffset->text();
    const double value = StringHelpers::ParseMeasuringValue(typed, Units::Level, MeasuringUnits(), &ok, false);
    // The "--" of a plane without an offset is no entry of the user's.
    const bool edited = typed.trimmed() != QLatin1String("--");
    const double taken = std::max(-offsetLimit, std::min(offsetLimit, value));
    if (ok)
        SetPlaneOffset(taken);
    // The field is refreshed before any message, which quotes the value taken from the field. The
    // text as typed was copied above, since it is lost here.
    UpdatePlaneOffset();
    if (!ok && edited)
        DoubleSpinBox::TellUnreadable(m_ui->edPlaneOffset, typed, m_application);
    else if (ok && taken != value)
        InputRefusal::TellTaken(m_application, tr("Plane offset"),
            tr("A plane offset can be -12.0 dB to 12.0 dB; %1 was taken.").arg(m_ui->edPlaneOffset->text()));
}

// Steps from the stored offset and not from the text, so rounding to the one decimal shown does
// not creep into the value. A step past a limit ends on it without a message: 11.95 plus 0.1 gives
// 12.
void BeamcraftDlg::StepPlaneOffset(double sign)
{
    SetPlaneOffset(std::max(-offsetLimit, std::min(offsetLimit, GetPlaneOffset() + sign * Step())));
    UpdatePlaneOffset();
}

void BeamcraftDlg::on_pbPlaneOffsetDec_clicked()
{
    StepPlaneOffset(-1.0);
}

void BeamcraftDlg::on_pbPlaneOffsetInc_clicked()
{
    StepPlaneOffset(1.0);
}

double BeamcraftDlg::Step() const
{
    // The key is read at the moment of the click, so holding Control changes the step of every
    // button that uses this.
    return QApplication::keyboardModifiers() & Qt::ControlModifier ? coarseStep : fineStep;
}

// --- level drops and zone bounds ---------------------------------------------------------------------

QLineEdit* BeamcraftDlg::LevelDropField(int n) const
{
    // Any number other than 1 or 2 means the third field; callers pass 1 to 3.
    return n == 1 ? m_ui->edLevelDrop1 : n == 2 ? m_ui->edLevelDrop2 : m_ui->edLevelDrop3;
}

// Formats both ends of each range in the current measuring units, since the wider text depends on
// the unit and the sign.
void BeamcraftDlg::FitSettingsFields()
{
    const Units::MeasuringUnits units = MeasuringUnits();
    const auto asShown = [units](double value, Units::Unit unit) {
        return StringHelpers::FormatMeasuringValueWithUnit(value, unit, units, 1, true);
    };
    // Each field shows the widest value it takes whole.
    for (QLineEdit* bound : {m_ui->edLevelDropZoneBound1, m_ui->edLevelDropZoneBound2})
        FieldWidth::Fit(bound, {asShown(0.0, Units::Length), asShown(longestZoneBound, Units::Length)});
    // ShowLevelDrop appends this suffix to the value, so the width has to include it.
    const QString perDoubling = QStringLiteral("/dd");
    for (int n = 1; n <= 3; ++n)
        FieldWidth::Fit(LevelDropField(n),
            {asShown(-levelDropLimit, Units::Level) + perDoubling,
                asShown(levelDropLimit, Units::Level) + perDoubling});
    FieldWidth::Fit(m_ui->edPlaneOffset, {asShown(-offsetLimit, Units::Level), asShown(offsetLimit, Units::Level)});
}

// Shows what the calculator holds, whatever was typed. Fields count from 1, the level drops of the
// calculator from 0.
void BeamcraftDlg::ShowLevelDrop(int n)
{
    if (!m_calculator)
        return;
    QLineEdit* field = LevelDropField(n);
    const QSignalBlocker blocker(field);
    field->setText(StringHelpers::FormatMeasuringValueWithUnit(
                       m_calculator->GetLevelDrop(n - 1), Units::Level, MeasuringUnits(), 1, true)
        + QStringLiteral("/dd"));
}

// A level drop out of range is refused, not moved to the limit as a plane offset is: 15 leaves the
// stored value, while 12 and -12 are accepted.
void BeamcraftDlg::EditLevelDrop(int n)
{
    if (!m_calculator)
        return;
    bool ok = false;
    const QString typed = LevelDropField(n)->text();
    const double value =
        StringHelpers::ParseMeasuringValue(WithoutPerDoubling(typed), Units::Level, MeasuringUnits(), &ok, false);
    // The parsed value counts only if parsing succeeded, so that is tested first.
    const bool withinLimit = ok && std::abs(value) <= levelDropLimit;
    if (withinLimit)
        m_calculator->SetLevelDrop(n - 1, value);
    // Puts the stored value back into the field before a message appears. The messages use the
    // copy of the typed text.
    ShowLevelDrop(n);
    if (!ok)
        DoubleSpinBox::TellUnreadable(LevelDropField(n), typed, m_application);
    else if (!withinLimit)
        InputRefusal::Tell(m_application, tr("Level drop"),
            tr("A level drop can be -12.0 to 12.0 dB per doubling of distance; %1 is beyond that. Nothing was "
               "changed.")
                .arg(typed.trimmed()));
}

void BeamcraftDlg::StepLevelDrop(int n, double sign)
{
    if (!m_calculator)
        return;
    const double stepped = m_calculator->GetLevelDrop(n - 1) + sign * Step();
    // Unlike typing, stepping stops at the limit without a message.
    m_calculator->SetLevelDrop(n - 1, std::max(-levelDropLimit, std::min(levelDropLimit, stepped)));
    ShowLevelDrop(n);
}

void BeamcraftDlg::on_edLevelDrop1_editingFinished()
{
    EditLevelDrop(1);
}

void BeamcraftDlg::on_edLevelDrop2_editingFinished()
{
    EditLevelDrop(2);
}

void BeamcraftDlg::on_edLevelDrop3_editingFinished()
{
    EditLevelDrop(3);
}

void BeamcraftDlg::on_pbLevelDrop1Dec_clicked()
{
    StepLevelDrop(1, -1.0);
}

void BeamcraftDlg::on_pbLevelDrop1Inc_clicked()
{
    StepLevelDrop(1, 1.0);
}

void BeamcraftDlg::on_pbLevelDrop2Dec_clicked()
{
    StepLevelDrop(2, -1.0);
}

void BeamcraftDlg::on_pbLevelDrop2Inc_clicked()
{
    StepLevelDrop(2, 1.0);
}

void BeamcraftDlg::on_pbLevelDrop3Dec_clicked()
{
    StepLevelDrop(3, -1.0);
}

void BeamcraftDlg::on_pbLevelDrop3Inc_clicked()
{
    StepLevelDrop(3, 1.0);
}

// Sets the first bound and moves the second on if it would lie before the first. With bounds of 20
// and 30 m, setting the first to 35 makes the second 36; setting it to 30 leaves the second alone.
void BeamcraftDlg::SetLevelDropZoneBound1(double bound)
{
    if (!m_calculator)
        return;
    const Units::MeasuringUnits units = MeasuringUnits();
    bool ok = false;
    // The second bound is read from its field, so the comparison uses the value the user sees,
    // rounded to one decimal. If that text cannot be read, neither bound changes.
    const double other =
        StringHelpers::ParseMeasuringValue(m_ui->edLevelDropZoneBound2->text(), Units::Length, units, &ok, false);
    if (!ok)
        return;
    const double b = std::clamp(bound, 0.0, longestZoneBound);
    if (other < b)
    {
        // The second bound is moved before the first is set, so the calculator does not hold a
        // first bound beyond the second in between.
        m_calculator->SetLevelDropZoneBound(1, BeyondZoneBound(b));
        const QSignalBlocker blocker(m_ui->edLevelDropZoneBound2);
        m_ui->edLevelDropZoneBound2->setText(StringHelpers::FormatMeasuringValueWithUnit(
            m_calculator->GetLevelDropZoneBound(1), Units::Length, units, 1, true));
    }
    m_calculator->SetLevelDropZoneBound(0, b);
    const QSignalBlocker blocker(m_ui->edLevelDropZoneBound1);
    m_ui->edLevelDropZoneBound1->setText(StringHelpers::FormatMeasuringValueWithUnit(
        m_calculator->GetLevelDropZoneBound(0), Units::Length, units, 1, true));
}

// Sets the second bound and leaves the first alone. With the first at 20 m, a wish for 15 gives
// 21, while 20 is kept because equal bounds are allowed.
void BeamcraftDlg::SetLevelDropZoneBound2(double bound)
{
    if (!m_calculator)
        return;
    const Units::MeasuringUnits units = MeasuringUnits();
    bool ok = false;
    // As for the first bound, the comparison is made with the text of the other field, and nothing
    // changes if it cannot be read.
    const double first =
        StringHelpers::ParseMeasuringValue(m_ui->edLevelDropZoneBound1->text(), Units::Length, units, &ok, false);
    if (!ok)
        return;
    const double b = std::clamp(bound, 0.0, longestZoneBound);
    m_calculator->SetLevelDropZoneBound(1, b < first ? BeyondZoneBound(first) : b);
    const QSignalBlocker blocker(m_ui->edLevelDropZoneBound2);
    m_ui->edLevelDropZoneBound2->setText(StringHelpers::FormatMeasuringValueWithUnit(
        m_calculator->GetLevelDropZoneBound(1), Units::Length, units, 1, true));
}

// Takes the typed bound through the setter, which may clamp or move it, and then compares the
// fields and the calculator with what was there before to find out what to tell the user.
void BeamcraftDlg::EditZoneBound(int n)
{
    QLineEdit* field = n == 1 ? m_ui->edLevelDropZoneBound1 : m_ui->edLevelDropZoneBound2;
    // Kept because the setters rewrite the field.
    const QString typed = field->text();
    const Units::MeasuringUnits units = MeasuringUnits();
    bool ok = false;
    const double value = StringHelpers::ParseMeasuringValue(typed.trimmed(), Units::Length, units, &ok, false);
    // Bound 1 may push bound 2 on; never the other way round.
    const double rearBefore = m_calculator ? m_calculator->GetLevelDropZoneBound(1) : 0.0;
    if (ok && n == 1)
        SetLevelDropZoneBound1(value);
    else if (ok)
        SetLevelDropZoneBound2(value);
    else if (m_calculator)
    {
        // Unreadable text is replaced by the bound the calculator still has.
        const QSignalBlocker blocker(field);
        field->setText(StringHelpers::FormatMeasuringValueWithUnit(
            m_calculator->GetLevelDropZoneBound(n - 1), Units::Length, units, 1, true));
    }
    // Once both fields show the bounds the calculator has: a bound is at
    // least 0 and at most longestZoneBound, the second beyond the first.
    // Both then read back as they are, so the edit the box's focus
    // finishes once more changes and tells nothing.
    if (!ok)
    {
        DoubleSpinBox::TellUnreadable(field, typed, m_application);
        return;
    }
    QString told = InputRefusal::TakenOtherwiseText(typed, field->text(), Units::Length, units, 1);
    // Chosen before the sentence on the rear bound is added: "Value" when the typed bound itself
    // was taken differently, "Zone bounds" when only the rear bound moved.
    const QString title = told.isEmpty() ? tr("Zone bounds") : tr("Value");
    const double rearAfter = m_calculator ? m_calculator->GetLevelDropZoneBound(1) : 0.0;
    // Comparing exactly is enough, since a bound that was not pushed has not been computed anew.
    // With bounds of 20 and 30 m, typing 35 reports a move from 30 to 36.
    if (n == 1 && rearAfter != rearBefore)
    {
        const auto asShown = [units](double metres) {
            return StringHelpers::FormatMeasuringValueWithUnit(metres, Units::Length, units, 1, true);
        };
        if (!told.isEmpty())
            told += QLatin1Char(' ');
        told += tr("The rear zone's bound moved from %1 to %2 so that it does not lie before the central zone's.")
                    .arg(asShown(rearBefore), asShown(rearAfter));
    }
    if (!told.isEmpty())
        InputRefusal::TellTaken(m_application, title, told);
}

void BeamcraftDlg::on_edLevelDropZoneBound1_editingFinished()
{
    EditZoneBound(1);
}

void BeamcraftDlg::on_edLevelDropZoneBound2_editingFinished()
{
    EditZoneBound(2);
}

// Starts from the text of the field, unlike the level-drop buttons. The setters clamp the result,
// so stepping down from 0 stays at 0.
void BeamcraftDlg::StepZoneBound(int n, double sign)
{
    QLineEdit* field = n == 1 ? m_ui->edLevelDropZoneBound1 : m_ui->edLevelDropZoneBound2;
    bool ok = false;
    const double value = StringHelpers::ParseMeasuringValue(field->text(), Units::Length, MeasuringUnits(), &ok, false);
    if (!ok)
        return;
    // The step is in metres whatever the measuring units.
    if (n == 1)
        SetLevelDropZoneBound1(value + sign * Step());
    else
        SetLevelDropZoneBound2(value + sign * Step());
}

void BeamcraftDlg::on_pbLevelDropZoneBound1Dec_clicked()
{
    StepZoneBound(1, -1.0);
}

void BeamcraftDlg::on_pbLevelDropZoneBound1Inc_clicked()
{
    StepZoneBound(1, 1.0);
}

void BeamcraftDlg::on_pbLevelDropZoneBound2Dec_clicked()
{
    StepZoneBound(2, -1.0);
}

void BeamcraftDlg::on_pbLevelDropZoneBound2Inc_clicked()
{
    StepZoneBound(2, 1.0);
}

// --- air absorption --------------------------------------------------------------------------------

void BeamcraftDlg::FillHumidityList()
{
    // The first entry added to an empty list becomes selected; with signals on, that would set the
    // humidity in the calculator.
    const QSignalBlocker blocker(m_ui->cbxAirAbsorptionHumidity);
    m_ui->cbxAirAbsorptionHumidity->clear();
    const QMap<double, double> values = ProjectSettings::GetPossibleHumidityValuesAndDisplayValues();
    // The text comes from the display value, the data from the key, and the handler passes the key
    // to the calculator. A QMap runs in ascending order of its keys.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_ui->cbxAirAbsorptionHumidity->addItem(
            StringHelpers::FormatMeasuringValueWithUnit(it.value(), Units::Humidity, MeasuringUnits(), 1, true),
            it.key());
}

QVector<double> BeamcraftDlg::TemperatureGrid()
{
    QVector<double> grid;
    // Each value is computed from a whole number of degrees, so no rounding adds up along the
    // list. It runs from 253.15 to 323.15 K.
    for (int celsius = lowestCelsius; celsius <= highestCelsius; ++celsius)
        grid.append(kelvinAtZeroCelsius + celsius);
    return grid;
}

UnitTemperature BeamcraftDlg::TemperatureUnit() const
{
    const UnitTemperature unit = ToolkitSettings::Current().GetTemperatureUnit();
    // A project that never chose one shows degrees Celsius.
    return unit == Kelvin || unit == Fahrenheit ? unit : Celsius;
}

// The entries carry kelvin as their data whatever unit their text shows, so a change of unit
// affects the texts only. With signals blocked, filling the list sets nothing in the calculator.
void BeamcraftDlg::FillTemperatureList()
{
    const QSignalBlocker blocker(m_ui->cbxAirAbsorptionTemperature);
    m_ui->cbxAirAbsorptionTemperature->clear();
    const QSharedPointer<ProjectSettings> settings = Settings();
    const UnitTemperature unit = TemperatureUnit();
    for (double kelvin : TemperatureGrid())
        m_ui->cbxAirAbsorptionTemperature->addItem(
            StringHelpers::FormatKelvinValueWithUnit(kelvin, unit, -1, true), kelvin);
    // Without project settings the first entry stays selected.
    if (settings)
        SelectTemperature(settings->GetTemperature());
}

// Looks for an entry within the tolerance, then for one that reads the same, and adds an entry
// only if both fail. Signals are blocked, so the calculator is not told of the selection.
void BeamcraftDlg::SelectTemperature(double kelvin)
{
    QComboBox* box = m_ui->cbxAirAbsorptionTemperature;
    const QSignalBlocker blocker(box);
    const auto matches = [&](int i) { return std::abs(box->itemData(i).toDouble() - kelvin) <= temperatureTolerance; };
    // At most one entry off the grid, that of the value shown.
    for (int i = box->count() - 1; i >= 0; --i)
    {
        // Going backwards keeps the indices still to be visited valid after a removal. Entries of
        // the grid carry no mark and are never removed.
        if (box->itemData(i, offGridRole).toBool() && !matches(i))
            box->removeItem(i);
    }
    int found = -1;
    for (int i = 0; i < box->count() && found < 0; ++i)
    {
        // The tolerance absorbs small rounding differences: 293.154 K selects the entry of 293.15
        // K.
        if (matches(i))
            found = i;
    }
    const UnitTemperature unit = TemperatureUnit();
    // One decimal: the value lies between the whole degrees of the grid. A
    // value that reads as a grid entry at one decimal is that entry: two
    // entries "20 °C" and "20.0 °C" would name one temperature twice, and
    // a typed 20 would name neither alone.
    const QString offGrid = StringHelpers::FormatKelvinValueWithUnit(kelvin, unit, 1, true);
    for (int i = 0; i < box->count() && found < 0; ++i)
    {
        // For example 293.16 K is outside the tolerance of 293.15 K, but both read 20.0 in degrees
        // Celsius, so the grid entry is selected.
        if (StringHelpers::FormatKelvinValueWithUnit(box->itemData(i).toDouble(), unit, 1, true) == offGrid)
            found = i;
    }
    if (found < 0)
    {
        // The new entry goes where the list stays in ascending order: 293.45 K (20.3 degrees
        // Celsius) comes at index 41, between 20 and 21 degrees.
        int position = 0;
        while (position < box->count() && box->itemData(position).toDouble() < kelvin)
            ++position;
        box->insertItem(position, offGrid, kelvin);
        // The mark lets the next call remove this entry once another temperature is shown.
        box->setItemData(position, true, offGridRole);
        found = position;
    }
    box->setCurrentIndex(found);
}

void BeamcraftDlg::on_cbxAirAbsorptionHumidity_currentIndexChanged(int index)
{
    if (m_calculator && index >= 0)
        m_calculator->SetHumidity(m_ui->cbxAirAbsorptionHumidity->itemData(index).toDouble());
}

void BeamcraftDlg::on_cbxAirAbsorptionTemperature_currentIndexChanged(int index)
{
    // The data is in kelvin, so the displayed text is not parsed. An index of -1 means no
    // selection and is ignored.
    if (m_calculator && index >= 0)
        m_calculator->SetTemperature(m_ui->cbxAirAbsorptionTemperature->itemData(index).toDouble());
}

// --- meter and strength ----------------------------------------------------------------------------

QVector<double> BeamcraftDlg::Interpolate(const QVector<double>& x, const QVector<double>& y, const QVector<double>& xi)
{
    QVector<double> result;
    result.reserve(xi.size());
    for (double v : xi)
    {
        // m becomes the first index whose x is not below v. For x = {1, 13}, y = {0, 2.8} and v =
        // 7 it is 1, and the result is 0 + 2.8 * 6 / 12 = 1.4.
        int m = 0;
        while (m < x.size() && v > x.at(m))
            ++m;
        // With m at 0, v lies at or before the first point. The bounds test on m has to stand
        // before x.at(m), because m equals the size when v is beyond the last point.
        if (m == 0)
            result.append(y.first());
        else if (m < x.size() && v == x.at(m))
            // At a node exactly its own value, not one a rounding away.
            result.append(y.at(m));
        else if (m == x.size())
            result.append(y.last());
        else
            result.append(y.at(m - 1) + (y.at(m) - y.at(m - 1)) * (v - x.at(m - 1)) / (x.at(m) - x.at(m - 1)));
    }
    return result;
}

// Three zones are interpolated separately and joined into 13 + 5 + 2 = 20 thresholds. The spacing
// differs between them: segments 14 to 18, for example, get 3.0, 3.7, 4.4, 5.1 and 5.8.
QVector<double> BeamcraftDlg::GetBeamcraftMeterSteps()
{
    const auto zone = [](int first, int last, double low, double high) {
        QVector<double> segments;
        for (int k = first; k <= last; ++k)
            segments.append(k);
        // The segment numbers serve as x, so the first and last segment of a zone get its low and
        // high value exactly.
        return Interpolate({double(first), double(last)}, {low, high}, segments);
    };
    return zone(1, 13, 0.0, 2.8) + zone(14, 18, 3.0, 5.8) + zone(19, 20, 6.0, 7.0);
}

void BeamcraftDlg::UpdateBeamcraftMeter(double deviation)
{
    const BeamcraftSlotSettings* slot = CurrentSlot();
    if ((m_calculator && m_calculator->HasLevelAvoidancePlane()) || (slot && slot->IsBypass()))
    {
        DisableBeamcraftMeter();
        return;
    }
    m_ui->frmQhMeter->setToolTip(tr("The Realizer meter indicates the match between target and\nunprocessed curve. A "
                                    "good match means the processing\neffort is low and the system headroom and "
                                    "coherence will\nnot be significantly affected by it (green area)."));
    // Written as a negation so that a deviation that is not a number also fills the meter, in line
    // with OnBeamcraftDeviationChanged, which skips the slot for it.
    const bool full = !(deviation < deviationLimit);
    const int count = std::min(meterSegments, int(m_meterSteps.size()));
    for (int k = 1; k <= meterSegments; ++k)
    {
        // The segments are found by their object names, which have to keep this pattern. A missing
        // one is passed over.
        auto* segment = findChild<QLabel*>(QStringLiteral("lblQhMeter_%1").arg(k));
        if (!segment)
            continue;
        // A deviation of 3.5 lights segments 1 to 14, whose thresholds go up to 3.0, and darkens
        // the rest from 3.7 on. A segment whose threshold equals the deviation keeps its state, so
        // 0 lights nothing on a dark meter.
        if (full)
            SetSegmentLit(segment, true);
        else if (k <= count && deviation > m_meterSteps.at(k - 1))
            SetSegmentLit(segment, true);
        else if (k <= count && deviation < m_meterSteps.at(k - 1))
            SetSegmentLit(segment, false);
    }
}

void BeamcraftDlg::DisableBeamcraftMeter()
{
    const int count = std::min(meterSegments, int(m_meterSteps.size()));
    for (int k = 1; k <= count; ++k)
    {
        SetSegmentLit(findChild<QLabel*>(QStringLiteral("lblQhMeter_%1").arg(k)), false);
    }
    // The next call of UpdateBeamcraftMeter that finds the meter in use puts the usual tooltip
    // back.
    m_ui->frmQhMeter->setToolTip(tr("When the Bypass slot is selected or a slot contains a Level avoidance plane "
                                    "type, the Realizer is disabled"));
}

// Outside a run the report updates the meter and enables both buttons. During a run it also
// decides the next state: a slot below the limit goes on to its calculation, one at or above it is
// skipped.
void BeamcraftDlg::OnBeamcraftDeviationChanged(double deviation)
{
    m_lastDeviation = deviation;
    UpdateBeamcraftMeter(deviation);
    if (m_runState == Idle)
    {
        EnableBeamcraftRecalculateButton(true);
        EnableBeamcraftRecalculateAllButton(true);
        return;
    }
    // Set before the state machine is called, because WaitForSlot and Finish test it.
    m_runFlags |= DeviationReceived;
    if (m_runState == LoadNextSlot || m_runState == WaitForSlot)
    {
        // Only the slot being loaded or awaited can be skipped.
        if (deviation < deviationLimit)
            m_runState = WaitForSlot;
        else
        {
            // m_runSlot still names the slot just loaded. The reason is shown to the user when the
            // run ends or is stopped.
            m_runState = SkipSlot;
            m_failedSlots.insert(m_runSlot, tr("Realizer exceeded"));
        }
    }
    else if (m_runState == RestoreSlot)
    {
        // Returning here matters: a step taken while the state is still RestoreSlot would load the
        // current slot a second time. The flag stays set for when the other report comes.
        if (!(m_runFlags & InitializedReceived))
            return;
        m_runState = Finish;
    }
    UpdateMultiCalculation();
}

void BeamcraftDlg::on_sliderPowerGlory_valueChanged(int position)
{
    if (!m_calculator)
        return;
    // One position is a quarter: position 3 gives 0.75. Quarters are exact in binary, so the exact
    // comparison below is reliable and an unchanged value is not set again.
    const double value = position * 25 / 100.0;
    if (value != m_calculator->GetPowerGlory())
        m_calculator->SetPowerGlory(value);
}

void BeamcraftDlg::UpdatePowerGlory()
{
    if (!m_calculator)
        return;
    // The conversion to a position drops fractions: 0.8 becomes position 3. Unblocked, the slider
    // would send 0.75 back and change the value in the calculator.
    const QSignalBlocker blocker(m_ui->sliderPowerGlory);
    m_ui->sliderPowerGlory->setValue(int(m_calculator->GetPowerGlory() * 100.0 / 25.0));
}

void BeamcraftDlg::OnPowerGloryChanged()
{
    UpdatePowerGlory();
}
} // namespace Beamcraft
