/*
 * Runs the tool column of the venue page: clicks become steps on an undo stack shared with the
 * page, or signals for zooming and for moving the origin. The selection is handed in from outside,
 * and from it come both the enabled state of the buttons and the element lists for deleting,
 * cloning, joining and splitting. In the other direction, the stack's signals drive the Undo and
 * Redo buttons and their tool tips. The three origin fields are a view of m_moveOrigin: what is
 * typed is parsed into it, and the fields are then rewritten from it.
 */
#include "Venue/UI/EditorToolsWidget.h"

#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "Utility/Data/WorldBounds.h"
#include "Utility/UI/UiUtilities.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/InputRefusal.h"
#include "Venue/UI/MeasurementUnits.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/EditorSteps.h"
#include "Venue/UI/ObjectGroupCommands.h"
#include "Venue/UI/ObjectMultiSelectionCommand.h"
#include "ui_EditorToolsWidget.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QKeySequence>
#include <QUndoStack>

#include <memory>

namespace
{
// SelectedRoomObjectsNoGroupChilds recognises the multi-selection object by this name, so it has
// to equal the name that object carries.
const char* const MultiSelectionName = "kelvonMultiselectionRoomObject";
// Ctrl is the Command key on macOS.
const QKeySequence DuplicateKey(Qt::CTRL + Qt::Key_D);
// These sequences only feed the tool tips here. What the keys do is decided in EditorKeyOf, so a
// changed shortcut has to be changed in both places.
const QKeySequence MirrorXZKey(Qt::CTRL + Qt::Key_R);
const QKeySequence MirrorYZKey(Qt::CTRL + Qt::SHIFT + Qt::Key_R);

// Native text is how the platform itself writes its keys: macOS shows its Command symbol where
// other systems show Ctrl.
QString NativeText(const QKeySequence& keys)
{
    return keys.toString(QKeySequence::NativeText);
}

// A sequence built from a standard key holds the platform's primary binding, so a tool tip shows
// one shortcut even where several work.
QString NativeText(QKeySequence::StandardKey key)
{
    return NativeText(QKeySequence(key));
}

// An icon of the normal and the disabled file of a base name for day or
// night, ":/Resources/kelvon<base>[Disabled][_day].svg".
QIcon ToolIcon(const QString& base, bool dayMode, bool withDisabled = true)
{
    // The base "Undo" gives ":/Resources/kelvonUndo_day.svg" and
    // ":/Resources/kelvonUndoDisabled_day.svg" by day, and the same names without "_day" at night.
    // When no disabled file is added, Qt derives the disabled look from the normal one.
    const QString suffix = dayMode ? QStringLiteral("_day.svg") : QStringLiteral(".svg");
    const QString path = QStringLiteral(":/Resources/kelvon") + base;
    QIcon icon;
    icon.addFile(path + suffix, QSize(), QIcon::Normal, QIcon::Off);
    if (withDisabled)
        icon.addFile(path + QStringLiteral("Disabled") + suffix, QSize(), QIcon::Disabled, QIcon::Off);
    return icon;
}
} // namespace

EditorToolsWidget::EditorToolsWidget(ApplicationExtended_Interface* application, QUndoStack& undoStack, QWidget* parent)
    : QWidget(parent), m_app(application), m_undoStack(undoStack), m_ui(new Ui_EditorToolsWidget())
{
    MeasurementUnits::InitResources();
    m_ui->setupUi(this);
    // The column is as wide as its content, which never scrolls sideways.
    m_ui->scrollArea->setMinimumWidth(m_ui->frmContent->minimumWidth() + 2 * m_ui->scrollArea->frameWidth());
    const Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    // Stays null without an application or a project; the origin tool tips then start from a
    // default Point and no origin signal is connected.
    m_viewManager = project ? project->GetViewManager() : nullptr;

    SetupPushButtonIcons();
    // The buttons set up in the line before hold a day and a night icon each. The creation buttons
    // and the origin label hold one picture at a time, so UpdateIcons runs here once and again
    // whenever the day mode changes.
    UpdateIcons(ToolkitSettings::Current().IsDayMode());

    m_ui->btnAddTriangularPlane->SetMimeId(QStringLiteral("trevalo/triangularplaneitem"));
    m_ui->btnAddTrapezoidalPlane->SetMimeId(QStringLiteral("trevalo/trapezoidalplaneitem"));
    m_ui->btnAddCircularPlane->SetMimeId(QStringLiteral("trevalo/circularplaneitem"));
    m_ui->btnAddEllipsoidalPlane->SetMimeId(QStringLiteral("trevalo/ellipsoidalplaneitem"));
    m_ui->btnAddCuboid->SetMimeId(QStringLiteral("trevalo/cuboiditem"));

    m_ui->btnAddTriangularPlane->setToolTip(tr("Add a trianglular plane to the venue"));
    m_ui->btnAddTrapezoidalPlane->setToolTip(tr("Add a quadrangular plane to the venue"));
    m_ui->btnAddCircularPlane->setToolTip(tr("Add an arc segment plane to the venue"));
    m_ui->btnAddEllipsoidalPlane->setToolTip(tr("Add a superelliptic plane to the venue"));
    m_ui->btnAddCuboid->setToolTip(tr("Add a cuboid to the venue"));
    m_ui->btnZoomIn->setToolTip(tr("Zoom into the venue (mouse wheel)"));
    m_ui->btnZoomOut->setToolTip(tr("Zoom out of the venue (mouse wheel)"));
    m_ui->btnDuplicate->setToolTip(tr("Duplicate the selected element(s) (%1)").arg(NativeText(DuplicateKey)));
    m_ui->btnMirrorX->setToolTip(tr("Mirror the selected element(s) to xz plane (%1)").arg(NativeText(MirrorXZKey)));
    m_ui->btnMirrorY->setToolTip(tr("Mirror the selected element(s) to yz plane (%1)").arg(NativeText(MirrorYZKey)));
    m_ui->btnUndo->setToolTip(tr("Undo (%1)").arg(NativeText(QKeySequence::Undo)));
    m_ui->btnRedo->setToolTip(tr("Redo (%1)").arg(NativeText(QKeySequence::Redo)));
    m_ui->btnDelete->setToolTip(
        tr("Delete the selected element(s) from the venue (%1)").arg(NativeText(QKeySequence::Delete)));
    SetOriginToolTips(m_viewManager ? m_viewManager->GetVenueOrigin() : Point());

    UpdateSelectionDependentButtonsEnabledState();
    // The stack's signals tell of changes only, so the starting state is set by hand; it fits a
    // stack that is still empty.
    m_ui->btnUndo->setEnabled(false);
    m_ui->btnRedo->setEnabled(false);
    m_ui->btnJoinSplit->setEnabled(false);

    ToolkitSettings::HearLook(this, &EditorToolsWidget::OnDayModeChanged);
    if (ApplicationSignals* app = m_app ? m_app->GetSignals() : nullptr)
        connect(app, &ApplicationSignals::ApplicationReset, this, &EditorToolsWidget::OnApplicationReset);
    // The stack is held by reference and has to outlive this widget.
    connect(&m_undoStack, &QUndoStack::redoTextChanged, this, &EditorToolsWidget::OnRedoTextChanged);
    connect(&m_undoStack, &QUndoStack::undoTextChanged, this, &EditorToolsWidget::OnUndoTextChanged);
    connect(&m_undoStack, &QUndoStack::canRedoChanged, this, &EditorToolsWidget::OnCanRedoChanged);
    connect(&m_undoStack, &QUndoStack::canUndoChanged, this, &EditorToolsWidget::OnCanUndoChanged);
    if (m_viewManager)
        connect(m_viewManager, &ViewManager::VenueOriginChanged, this, &EditorToolsWidget::OnVenueOriginChanged);
    UpdateParameters();
}

EditorToolsWidget::~EditorToolsWidget()
{
    // Frees only the generated structure of pointers; the widgets it points to are children of
    // this widget and go with it.
    delete m_ui;
}

void EditorToolsWidget::SetVenueManager(VenueManager* venue)
{
    // The join button follows a new venue only at the next SetSelectedRoomObjects, which compares
    // the selection with the venue's multi-selection object.
    m_venue = venue;
}

void EditorToolsWidget::SetSelectedRoomObjects(const QList<RoomObject*>& roomObjects)
{
    // These are plain pointers, and the null checks elsewhere do not notice a deleted element:
    // whoever removes one has to set the selection anew before the next click.
    m_selection = roomObjects;
    UpdateSelectionDependentButtonsEnabledState();
}

void EditorToolsWidget::SetSelectedRoomObjectView(AbstractRoomObjectView* view)
{
    m_selectedView = view;
}

Point EditorToolsWidget::GetMoveOrigin() const
{
    return m_moveOrigin;
}

void EditorToolsWidget::ResetMoveOrigin()
{
    // Cleared before the signal goes out, so that a listener calling GetMoveOrigin already gets
    // the reset value.
    m_moveOrigin = Point();
    emit MoveOriginEditingFinished();
    UpdateParameters();
}

// Overwrites whatever is typed in the fields with the stored move. setText also clears a field's
// modified flag, but does not emit editingFinished, so the fields' slots are not called again from
// here.
void EditorToolsWidget::UpdateParameters()
{
    m_ui->lineEditX->setText(MeasurementUnits::Format(m_app, m_moveOrigin.x(), Units::Length));
    m_ui->lineEditY->setText(MeasurementUnits::Format(m_app, m_moveOrigin.y(), Units::Length));
    m_ui->lineEditZ->setText(MeasurementUnits::Format(m_app, m_moveOrigin.z(), Units::Length));
}

void EditorToolsWidget::OnDayModeChanged(bool dayMode)
{
    UpdateIcons(dayMode);
}

void EditorToolsWidget::OnCanRedoChanged(bool canRedo)
{
    m_ui->btnRedo->setEnabled(canRedo);
}

void EditorToolsWidget::OnCanUndoChanged(bool canUndo)
{
    m_ui->btnUndo->setEnabled(canUndo);
}

void EditorToolsWidget::OnRedoTextChanged(const QString& text)
{
    // The stack sends an empty text when there is nothing to redo. With the text "Delete A" the
    // tip begins "Redo: Delete A", with an empty one just "Redo"; the shortcut follows in both
    // cases.
    const QString step = text.isEmpty() ? tr("Redo") : tr("Redo: ") + text;
    // A step's text names the elements as the user or the file named them.
    m_ui->btnRedo->setToolTip(UiUtilities::PlainToolTip(step + tr(" (%1)").arg(NativeText(QKeySequence::Redo))));
}

void EditorToolsWidget::OnUndoTextChanged(const QString& text)
{
    const QString step = text.isEmpty() ? tr("Undo") : tr("Undo: ") + text;
    m_ui->btnUndo->setToolTip(UiUtilities::PlainToolTip(step + tr(" (%1)").arg(NativeText(QKeySequence::Undo))));
}

void EditorToolsWidget::OnVenueOriginChanged(const Point& origin)
{
    SetOriginToolTips(origin);
}

void EditorToolsWidget::OnApplicationReset()
{
    m_moveOrigin = Point();
    emit MoveOriginEditingFinished();
    UpdateParameters();
    SetOriginToolTips(m_viewManager ? m_viewManager->GetVenueOrigin() : Point());
}

// The tool tips tell how far the venue's origin has already been moved, while the fields
// themselves hold the move still to be made.
void EditorToolsWidget::SetOriginToolTips(const Point& origin)
{
    m_ui->lineEditX->setToolTip(tr("Origin has been moved by %1 meters in x-direction").arg(origin.x()));
    m_ui->lineEditY->setToolTip(tr("Origin has been moved by %1 meters in y-direction").arg(origin.y()));
    m_ui->lineEditZ->setToolTip(tr("Origin has been moved by %1 meters in z-direction").arg(origin.z()));
}

// The on_..._clicked and on_..._editingFinished slots are connected by name when setupUi runs.
// Renaming a slot here, or its widget in the form, breaks the connection without a compile error.
void EditorToolsWidget::on_btnAddTriangularPlane_clicked()
{
    PushCreation(kelvon::Venue::Triangular);
}

void EditorToolsWidget::on_btnAddTrapezoidalPlane_clicked()
{
    PushCreation(kelvon::Venue::Trapezoidal);
}

void EditorToolsWidget::on_btnAddCircularPlane_clicked()
{
    PushCreation(kelvon::Venue::Circular);
}

void EditorToolsWidget::on_btnAddEllipsoidalPlane_clicked()
{
    PushCreation(kelvon::Venue::Ellipsoidal);
}

void EditorToolsWidget::on_btnAddCuboid_clicked()
{
    PushCreation(kelvon::Venue::Cuboid);
}

void EditorToolsWidget::on_btnZoomIn_clicked()
{
    emit ZoomInClicked();
}

void EditorToolsWidget::on_btnZoomOut_clicked()
{
    emit ZoomOutClicked();
}

void EditorToolsWidget::on_btnDuplicate_clicked()
{
    CloneSelectedItems(CloneDuplicate);
}

// The letter in the button's name is the first axis of the mirror plane, not the axis that is
// flipped: Y stands for the yz plane, X for the xz plane.
void EditorToolsWidget::on_btnMirrorY_clicked()
{
    CloneSelectedItems(CloneMirrorYZ);
}

void EditorToolsWidget::on_btnMirrorX_clicked()
{
    CloneSelectedItems(CloneMirrorXZ);
}

void EditorToolsWidget::on_btnUndo_clicked()
{
    if (m_undoStack.canUndo())
        m_undoStack.undo();
}

void EditorToolsWidget::on_btnRedo_clicked()
{
    if (m_undoStack.canRedo())
        m_undoStack.redo();
}

void EditorToolsWidget::on_btnDelete_clicked()
{
    // PushDeletionStep asks its question even for an empty list, so this return is what keeps the
    // message box away when nothing is selected.
    if (m_selection.isEmpty())
        return;
    // The multi-selection object is passed as it is; DeletedBy puts its members in its place.
    PushDeletionStep(m_undoStack, m_venue, m_app, SelectedRoomObjectsNoGroupChilds(false));
}

void EditorToolsWidget::on_btnMoveOrigin_clicked()
{
    UpdateMoveOriginButtonText(false);
    emit MoveOriginButtonClicked();
}

void EditorToolsWidget::on_lineEditX_editingFinished()
{
    TakeOriginField("lineEditX", 0);
}

void EditorToolsWidget::on_lineEditY_editingFinished()
{
    TakeOriginField("lineEditY", 1);
}

void EditorToolsWidget::on_lineEditZ_editingFinished()
{
    TakeOriginField("lineEditZ", 2);
}

// The axis 0, 1 or 2 stands for x, y or z, both in LongestMove and in m_moveOrigin. The field is
// looked up by its object name at run time, so a name that does not match the form makes the call
// do nothing.
void EditorToolsWidget::TakeOriginField(const char* field, int axis)
{
    // The longest move along x, y and z: the modelling space's extent; a
    // longer one moves every element out of it.
    constexpr double LongestMove[3] = {WorldBounds::WorldWidth, WorldBounds::WorldWidth, WorldBounds::WorldHeight};
    auto* edit = findChild<QLineEdit*>(QLatin1String(field));
    if (!edit)
        return;
    // The text and the modified flag are read first, because UpdateParameters further down
    // replaces the one and clears the other, and the messages at the end need both.
    const QString typed = edit->text();
    const bool edited = edit->isModified();
    double value = 0.0;
    const bool read = MeasurementUnits::Parse(m_app, typed.trimmed(), Units::Length, value);
    if (read)
    {
        // A move beyond the limit is shortened, not refused: if the limit were 100, an entry of
        // -250 would be stored as -100.
        value = qBound(-LongestMove[axis], value, LongestMove[axis]);
        if (axis == 0)
            m_moveOrigin.setX(value);
        else if (axis == 1)
            m_moveOrigin.setY(value);
        else
            m_moveOrigin.setZ(value);
        // Sent once the new value is stored, so that listeners find it through GetMoveOrigin.
        emit MoveOriginEditingFinished();
        // A value other than zero marks the move as pending. A zero takes the mark away only if
        // the other axes are within 0.001 of zero too: setting x to 0 while y is 2 leaves the
        // button as it was.
        if (value != 0.0)
            UpdateMoveOriginButtonText(true);
        else if (std::abs(m_moveOrigin.x()) < 0.001 && std::abs(m_moveOrigin.y()) < 0.001
            && std::abs(m_moveOrigin.z()) < 0.001)
            UpdateMoveOriginButtonText(false);
    }
    // Also runs when the text could not be read, which puts the last stored value back into the
    // field.
    UpdateParameters();
    // Once the field shows the move again.
    if (!read && edited)
        DoubleSpinBox::TellUnreadable(edit, typed);
    else if (read)
        InputRefusal::TellIfTakenOtherwise(
            nullptr, edit, typed, edit->text(), Units::Length, ToolkitSettings::Current().GetMeasuringUnits(), 2);
}

void EditorToolsWidget::on_btnJoinSplit_clicked()
{
    VenueManager* venue = m_venue;
    if (!venue)
        return;
    // The button has toggled before the click is reported: unchecked now
    // means a group was selected.
    if (!m_ui->btnJoinSplit->isChecked())
    {
        PushSplit(m_selection, venue);
        return;
    }
    // A copy, since the multi-selection object may have to be replaced by its members while
    // m_selection stays as it is.
    QList<RoomObject*> elements = m_selection;
    const RoomObject* multiSelection = venue->GetMultiselectionGroupObject();
    if (!elements.contains(const_cast<RoomObject*>(multiSelection)))
    {
        PushJoin(elements, venue);
        return;
    }
    // The multiselection is dissolved within the join's own step: pushed
    // alone, the dissolve joined the selection step before it, and the
    // join's undo left the members out of the multiselection.
    elements.removeAll(const_cast<RoomObject*>(multiSelection));
    // With a multi-selection of A and B, a selection of that object and C becomes C, A, B, so the
    // join is given the elements and not their temporary container.
    elements << multiSelection->GetChildRoomObjects();
    // The dissolve is built before the join because children are redone first to last: the members
    // leave the multi-selection, then the group is formed. Undo takes the group apart first and
    // then forms the multi-selection again.
    auto step = std::make_unique<EditorParentCommand>(venue, m_app);
    AddMultiSelectionDissolve(*step);
    new ObjectJoinGroupCommand(elements, step.get());
    PushEditorStep(m_undoStack, step.release());
}

void EditorToolsWidget::SetupPushButtonIcons()
{
    // The bases go into resource paths letter by letter, "Dublicate" included, so respelling one
    // has to go together with renaming its files.
    const struct
    {
        PushButtonTrevalo* button;
        const char* base;
    } buttons[] = {{m_ui->btnZoomIn, "ZoomIn"}, {m_ui->btnZoomOut, "ZoomOut"}, {m_ui->btnDuplicate, "Dublicate"},
        {m_ui->btnMirrorX, "MirrorX"}, {m_ui->btnMirrorY, "MirrorY"}, {m_ui->btnUndo, "Undo"}, {m_ui->btnRedo, "Redo"},
        {m_ui->btnDelete, "NavDelete"}};
    for (const auto& entry : buttons)
    {
        entry.button->SetIconDay(ToolIcon(QLatin1String(entry.base), true));
        entry.button->SetIconNight(ToolIcon(QLatin1String(entry.base), false));
    }
    // The join button has one disabled look by day and at night.
    for (bool day : {true, false})
    {
        QIcon join = ToolIcon(QStringLiteral("VenueItemJoin"), day, false);
        join.addFile(QStringLiteral(":/Resources/kelvonVenueItemJoinDisabled.svg"), QSize(), QIcon::Disabled);
        if (day)
            m_ui->btnJoinSplit->SetIconDay(join);
        else
            m_ui->btnJoinSplit->SetIconNight(join);
    }
    m_ui->btnMoveOrigin->SetIconDay(ToolIcon(QStringLiteral("VenueOrigin"), true, false));
    m_ui->btnMoveOrigin->SetIconNight(ToolIcon(QStringLiteral("VenueOrigin"), false, false));
}

void EditorToolsWidget::UpdateIcons(bool dayMode)
{
    m_ui->btnAddTriangularPlane->setIcon(ToolIcon(QStringLiteral("VenueTriangle"), dayMode));
    m_ui->btnAddTrapezoidalPlane->setIcon(ToolIcon(QStringLiteral("VenueQuadrangular"), dayMode));
    m_ui->btnAddCircularPlane->setIcon(ToolIcon(QStringLiteral("VenueArcSegment"), dayMode));
    m_ui->btnAddEllipsoidalPlane->setIcon(ToolIcon(QStringLiteral("VenueSuperelliptic"), dayMode));
    m_ui->btnAddCuboid->setIcon(ToolIcon(QStringLiteral("VenueObstacle"), dayMode));
    // A label takes a finished pixmap and no icon, so it has to be given a new one for each change
    // of look.
    m_ui->lblMoveOrginIcon->setPixmap(ToolIcon(QStringLiteral("VenueOrigin"), dayMode, false).pixmap(16, 16));
}

// The join button has four states: two or more elements enable it unchecked (a click joins), one
// group enables it checked (a click splits), the multi-selection object alone enables it unchecked
// (a click joins its members), and any other single element, like an empty selection, leaves it
// disabled. on_btnJoinSplit_clicked reads the checked state to choose between joining and
// splitting.
void EditorToolsWidget::UpdateSelectionDependentButtonsEnabledState()
{
    const int n = m_selection.size();
    for (QWidget* button : {static_cast<QWidget*>(m_ui->btnDuplicate), static_cast<QWidget*>(m_ui->btnDelete),
             static_cast<QWidget*>(m_ui->btnMirrorX), static_cast<QWidget*>(m_ui->btnMirrorY)})
        button->setEnabled(n > 0);
    // setChecked would otherwise emit toggled as if the user had switched the button.
    const bool blocked = m_ui->btnJoinSplit->blockSignals(true);
    m_ui->btnJoinSplit->setEnabled(n >= 2);
    m_ui->btnJoinSplit->setChecked(false);
    if (n == 1 && m_selection.first())
    {
        const VenueManager* venue = m_venue;
        // The multi-selection object is a group too, but one to join.
        const bool multiSelection = venue && m_selection.first() == venue->GetMultiselectionGroupObject();
        if (multiSelection || m_selection.first()->GetObjectType() == kelvon::Venue::Group)
        {
            m_ui->btnJoinSplit->setEnabled(true);
            m_ui->btnJoinSplit->setChecked(!multiSelection);
        }
    }
    // Puts back the earlier blocking state instead of plain false, so that a caller who had
    // already blocked the signals keeps them blocked.
    m_ui->btnJoinSplit->blockSignals(blocked);
    // Losing the focus makes a QLineEdit emit editingFinished, so a value just typed into the x
    // field is taken at this point.
    if (n == 0 && m_ui->lineEditX->hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void EditorToolsWidget::CloneSelectedItems(CloneOption option)
{
    if (m_selection.isEmpty())
        return;
    // Here the multi-selection is expanded into its members, because PushCloneStep passes over the
    // selection object itself and copies only the elements listed.
    PushClones(SelectedRoomObjectsNoGroupChilds(true), option);
}

// The asterisk stands for a move entered but not yet made: TakeOriginField sets it for a value
// other than zero, and a click on the button removes it.
void EditorToolsWidget::UpdateMoveOriginButtonText(bool pending)
{
    m_ui->btnMoveOrigin->setText(pending ? tr("Move origin*") : tr("Move origin"));
}

// An element with a related group is replaced by that group, listed once at the place of its first
// selected member: with A and B in group G, the selection A, B, C gives G, C. Null entries are
// dropped. Without a venue no groups can be looked up, and the elements stand for themselves.
QList<RoomObject*> EditorToolsWidget::SelectedRoomObjectsNoGroupChilds(bool expandMultiSelection) const
{
    const VenueManager* venue = m_venue;
    QList<RoomObject*> elements;
    for (RoomObject* selected : m_selection)
    {
        if (!selected)
            continue;
        if (RoomObject* group = venue ? venue->GetRelatedRoomObjectGroup(selected) : nullptr)
        {
            if (!elements.contains(group))
                elements << group;
        }
        else if (expandMultiSelection && selected->GetName() == QLatin1String(MultiSelectionName))
            elements << selected->GetChildRoomObjects();
        else
            elements << selected;
    }
    return elements;
}
