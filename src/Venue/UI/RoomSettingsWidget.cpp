/*
 * Shows the selected venue elements in a settings panel, either as absolute values on one page per
 * element type or through the relative step editor. A selection enters by SetSelectedRoomObjects,
 * TakeSelection follows its elements and picks the mode, and DisplayRoomObjects chooses the page.
 * Changes of followed elements lead back to DisplayRoomObjects. While the venue is in the middle
 * of a change, redisplays and new elements are only noted, in m_displayPending and m_lastCreated,
 * and are dealt with when ChangesFinished comes.
 */
#include "Venue/UI/RoomSettingsWidget.h"

#include "Utility/UI/ShownField.h"
#include "Utility/Controller/ToolkitSettings.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/LineEdit.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/UI/CurrentVenue.h"
#include "Venue/UI/FollowedElements.h"
#include "Venue/UI/RoomObjectHelper.h"
#include "Venue/UI/RoomSettingsWidgetRelative.h"
#include "ui_RoomSettingsWidget.h"

#include <QEvent>
#include <QUndoStack>

RoomSettingsWidget::RoomSettingsWidget(ApplicationExtended_Interface* app, QUndoStack& undoStack, QWidget* parent)
    : QWidget(parent), m_app(app), m_undoStack(undoStack), m_ui(new Ui_RoomSettingsWidget)
{
    // Made before setupUi but added to the layout after it, because the layout exists only from
    // then on.
    m_relativeSettingsWidget = new RoomSettingsWidgetRelative(app, undoStack, this);
    m_followed = new FollowedElements(this);
    m_ui->setupUi(this);
    connect(m_followed, &FollowedElements::Changed, this, &RoomSettingsWidget::OnRoomObjectChanged);
    connect(m_followed, &FollowedElements::LockedChanged, this, &RoomSettingsWidget::OnRoomObjectChanged);
    connect(m_followed, &FollowedElements::PlaneTypeChanged, this, &RoomSettingsWidget::OnPlaneTypeChanged);
    connect(m_followed, &FollowedElements::AboutToBeDeleted, this, &RoomSettingsWidget::OnRoomObjectsAboutToBeDeleted);
    for (QLineEdit* name : {m_ui->edtTrapezoidalPlaneName, m_ui->edtEllipsoidalPlaneName, m_ui->edtCircularPlaneName,
             m_ui->edtTriangularPlaneName, m_ui->edtCuboidName})
        ShownField::Follow(name);
    setProperty("customStyle", QStringLiteral("widgetKelvonDefault"));
    setAttribute(Qt::WA_StyledBackground, true);
    layout()->setAlignment(Qt::AlignTop);
    layout()->addWidget(m_relativeSettingsWidget);
    m_relativeSettingsWidget->hide();
    m_ui->frmRelativeEditing->hide();

    // These fields report focus changes through eventFilter, and GetFocusedElement maps them to an
    // element. A new field needs an entry in both lists. The triangular plane's horizontal angle
    // is in this one only, so focus on it reports FocusedNone.
    const QList<QLineEdit*> filtered{m_ui->edtEllipsoidalPlaneP0X, m_ui->edtEllipsoidalPlaneP0Y,
        m_ui->edtEllipsoidalPlaneP0Z, m_ui->edtEllipsoidalPlaneP1X, m_ui->edtEllipsoidalPlaneP1Y,
        m_ui->edtEllipsoidalPlaneP1Z, m_ui->edtEllipsoidalPlaneP2X, m_ui->edtEllipsoidalPlaneP2Y,
        m_ui->edtEllipsoidalPlaneP2Z, m_ui->edtEllipsoidalPlaneP3X, m_ui->edtEllipsoidalPlaneP3Y,
        m_ui->edtEllipsoidalPlaneP3Z, m_ui->edtEllipsoidalPlaneP4X, m_ui->edtEllipsoidalPlaneP4Y,
        m_ui->edtEllipsoidalPlaneP4Z, m_ui->edtBackWidth, m_ui->edtFrontWidth, m_ui->edtBackHeight, m_ui->edtBackX,
        m_ui->edtP0X, m_ui->edtP0Y, m_ui->edtP0Z, m_ui->edtP1X, m_ui->edtP1Y, m_ui->edtP1Z, m_ui->edtP2X, m_ui->edtP2Y,
        m_ui->edtP2Z, m_ui->edtP3X, m_ui->edtP3Y, m_ui->edtP3Z, m_ui->edtP4X, m_ui->edtP4Y, m_ui->edtP4Z,
        m_ui->edtCircularPlaneBackZ, m_ui->edtCircularPlaneP0X, m_ui->edtCircularPlaneP0Y, m_ui->edtCircularPlaneP0Z,
        m_ui->edtCircularPlaneP1X, m_ui->edtCircularPlaneP1Y, m_ui->edtCircularPlaneP1Z, m_ui->edtCircularPlaneP2X,
        m_ui->edtCircularPlaneP2Y, m_ui->edtCircularPlaneP2Z, m_ui->edtCircularPlaneP3X, m_ui->edtCircularPlaneP3Y,
        m_ui->edtCircularPlaneP3Z, m_ui->edtCircularPlaneP4X, m_ui->edtCircularPlaneP4Y, m_ui->edtCircularPlaneP4Z,
        m_ui->edtTriangularPlaneP1X, m_ui->edtTriangularPlaneP1Y, m_ui->edtTriangularPlaneP1Z,
        m_ui->edtTriangularPlaneP2X, m_ui->edtTriangularPlaneP2Y, m_ui->edtTriangularPlaneP2Z,
        m_ui->edtTriangularPlaneP3X, m_ui->edtTriangularPlaneP3Y, m_ui->edtTriangularPlaneP3Z,
        m_ui->edtTriangularPlaneHorizontalAngle};
    for (QLineEdit* field : filtered)
        field->installEventFilter(this);

    // Puts the panel into its empty state; an empty list returns before the venue is asked for.
    DisplayRoomObjects({});

    const QChar degree(0x00B0);
    // The first item added to an empty combo box becomes the current one and signals a change,
    // which would look like a choice by the user. The angle itself is kept as the item's data,
    // 90.0 beside the text 90°, so no text has to be parsed.
    m_ui->cmbEllipsoidalPlaneSpanAngleStart->blockSignals(true);
    for (double angle : {0.0, 90.0, 180.0, 270.0})
        m_ui->cmbEllipsoidalPlaneSpanAngleStart->addItem(
            tr("%1%2").arg(angle, 0, 'f', 0).arg(degree), QVariant::fromValue(angle));
    m_ui->cmbEllipsoidalPlaneSpanAngleStart->blockSignals(false);
    m_ui->cmbEllipsoidalPlaneSpanAngle->blockSignals(true);
    for (double angle : {90.0, 180.0, 270.0, 360.0})
        m_ui->cmbEllipsoidalPlaneSpanAngle->addItem(
            tr("%1%2").arg(angle, 0, 'f', 0).arg(degree), QVariant::fromValue(angle));
    m_ui->cmbEllipsoidalPlaneSpanAngle->blockSignals(false);

    // The connections go to the venue that is current now; without one at construction none of
    // them is made. The handlers ask for the current venue again each time.
    if (VenueManager* venue = CurrentVenue(m_app))
    {
        connect(venue, &VenueManager::RoomObjectCreated, this, &RoomSettingsWidget::OnRoomObjectCreated);
        connect(venue, &VenueManager::RoomObjectGroupChanged, this, &RoomSettingsWidget::OnRoomObjectChanged);
        // Of many elements made in one change, the last is shown, at its
        // end.
        connect(venue, &VenueManager::ChangesFinished, this, [this] {
            // The flag is reset before the display, and the display comes before the created
            // element is looked at, which may replace the selection just shown.
            if (m_displayPending)
            {
                m_displayPending = false;
                DisplayRoomObjects(m_selectedRoomObjects);
            }
            const VenueManager* changed = CurrentVenue(m_app);
            // A part's end of a step in parts: the step's last element
            // comes later.
            if (changed && changed->IsBetweenParts())
                return;
            RoomObject* created = m_lastCreated.data();
            // Forgotten even when the multiselection is shown instead, so that a later step does
            // not select an element of this one.
            m_lastCreated.clear();
            // A step that ends with the multiselection formed shows that.
            if (created && changed && !changed->GetMultiselectionGroupObject()->HasChildRoomObjects())
                SetSelectedRoomObjects({created});
        });
    }
    // Comes last because it reaches the fields that exist now. The relative editor is a child of
    // this widget, so typing in its fields is noted as well.
    ConnectLineEditsTextEditedSignals(*this);
}

RoomSettingsWidget::~RoomSettingsWidget()
{
    // m_followed is a child object and outlives this body. It is emptied before m_ui goes, so that
    // no followed change leads to a display that reads the deleted fields.
    m_followed->Clear();
    delete m_ui;
}

void RoomSettingsWidget::ConnectLineEditsTextEditedSignals(const QObject& parent)
{
    // Goes down the whole object tree, as the fields lie in nested frames and not directly under
    // the widget.
    for (QObject* child : parent.children())
    {
        if (auto* field = qobject_cast<QLineEdit*>(child))
            connect(field, &QLineEdit::textEdited, this, &RoomSettingsWidget::OnLineEditTextEdited);
        ConnectLineEditsTextEditedSignals(*child);
    }
}

void RoomSettingsWidget::SetSelectedRoomObjects(const QList<RoomObject*>& elements)
{
    // The same contents again leave everything as it is, including the editing mode the user has
    // switched to, which TakeSelection would set anew.
    if (RoomObjectHelper::ListContentsMatch(m_selectedRoomObjects, elements))
        return;
    TakeSelection(elements);
}

void RoomSettingsWidget::TakeSelection(const QList<RoomObject*>& elements)
{
    // The selection, and two levels of the members of its groups, are
    // followed through their venue (what was followed before no longer):
    // their changes are shown, and a deleted one leaves the selection.
    m_selectedRoomObjects = elements;
    bool holdsGroup = false;
    // For a group of two members, one of them a group of three, the list holds 1 + 2 + 3 = 6
    // elements. Members nested deeper are not followed.
    QList<RoomObject*> followed = elements;
    for (RoomObject* element : m_selectedRoomObjects)
    {
        if (element->GetObjectType() != kelvon::Venue::Group)
            continue;
        holdsGroup = true;
        for (RoomObject* child : element->GetChildRoomObjects())
        {
            followed.append(child);
            followed += child->GetChildRoomObjects();
        }
    }
    m_followed->Follow(followed);

    // A single element that is no group starts with absolute values; a group or several elements
    // start in relative mode. setChecked does not emit clicked, so the button's handler does not
    // turn the mode back.
    m_relativeEditing = false;
    if (holdsGroup || m_selectedRoomObjects.size() > 1)
    {
        m_ui->pbRelativeEditing->setChecked(true);
        m_relativeEditing = true;
    }
    DisplayRoomObjects(m_selectedRoomObjects);
}

void RoomSettingsWidget::DisplayRoomObjects(const QList<RoomObject*>& elements)
{
    m_relativeSettingsWidget->hide();
    m_ui->frmRelativeEditing->hide();
    const QList<QFrame*> pages{m_ui->frmSelectedCuboidProperties, m_ui->frmSelectedCircularPlaneProperties,
        m_ui->frmSelectedElementsProperties, m_ui->frmSelectedEllipsoidalPlaneProperties,
        m_ui->frmSelectedTrapezoidalPlaneProperties, m_ui->frmSelectedTriangularPlaneProperties};
    if (elements.isEmpty())
    {
        // As a panel that never showed a selection: the content frame the
        // step editor hid comes back, empty.
        for (QFrame* page : pages)
            page->hide();
        m_ui->frmWidgetContent->show();
        m_ui->frmNoSelection->show();
        return;
    }

    // shown becomes what the editors get, while strip tells whether the frame with the mode button
    // is visible. Members of the multiselection are replaced by the multiselection itself; of
    // several elements only the first one's parent is looked at.
    QList<RoomObject*> shown = elements;
    VenueManager* venue = CurrentVenue(m_app);
    RoomObject* multiselection = venue ? venue->GetMultiselectionGroupObject() : nullptr;
    RoomObject* first = shown.first();
    bool showsMultiselectionChildren = false;
    bool strip = true;
    if (shown.size() > 1)
    {
        if (multiselection && first->GetParentRoomObject() == multiselection)
        {
            shown = {multiselection};
            showsMultiselectionChildren = true;
        }
    }
    else if (first == multiselection)
        showsMultiselectionChildren = true;
    else if (first->GetObjectType() == kelvon::Venue::Group)
    {
        // A group on its own is edited by steps only.
        strip = false;
        m_relativeEditing = true;
    }
    else if (multiselection && first->GetParentRoomObject() == multiselection)
    {
        shown = {multiselection};
        showsMultiselectionChildren = true;
    }
    else
        strip = false;
    m_ui->frmRelativeEditing->setVisible(strip);

    // The step editor gets the multiselection as one object, not its members. This way returns
    // early, so the pages and the rotation field are not refreshed.
    if (m_relativeEditing)
    {
        m_relativeSettingsWidget->SetSelectedRoomObjects(shown);
        m_ui->frmNoSelection->hide();
        m_ui->frmWidgetContent->hide();
        m_relativeSettingsWidget->show();
        for (QFrame* page : pages)
            page->hide();
        return;
    }

    m_relativeSettingsWidget->hide();
    m_ui->frmNoSelection->hide();
    m_ui->frmWidgetContent->show();
    // Absolute values are shown for the members, which become the held selection, so
    // UpdateRotationComboBoxState below judges them and not the multiselection. elements is not
    // read after this point, so a caller may have passed m_selectedRoomObjects itself.
    if (showsMultiselectionChildren)
    {
        shown = multiselection->GetChildRoomObjects();
        m_selectedRoomObjects = shown;
        for (RoomObject* child : shown)
            m_followed->Add(child);
    }
    // Stays null for a multiselection without members or a type with no page; the loop at the end
    // then hides every page.
    QFrame* page = nullptr;
    if (!shown.isEmpty())
    {
        switch (int(RoomObjectHelper::GetSharedObjectType(shown)))
        {
        // Zero is the answer for elements that share no type; they get the page for mixed
        // selections.
        case 0:
            DisplayVariousRoomObjects(shown);
            page = m_ui->frmSelectedElementsProperties;
            break;
        case kelvon::Venue::Trapezoidal:
            DisplayTrapezoidalPlanes(shown);
            page = m_ui->frmSelectedTrapezoidalPlaneProperties;
            break;
        case kelvon::Venue::Circular:
            DisplayCircularPlanes(shown);
            page = m_ui->frmSelectedCircularPlaneProperties;
            break;
        case kelvon::Venue::Ellipsoidal:
            DisplayEllipsoidalPlanes(shown);
            page = m_ui->frmSelectedEllipsoidalPlaneProperties;
            break;
        case kelvon::Venue::Cuboid:
            DisplayCuboids(shown);
            page = m_ui->frmSelectedCuboidProperties;
            break;
        case kelvon::Venue::Triangular:
            DisplayTriangularPlanes(shown);
            page = m_ui->frmSelectedTriangularPlaneProperties;
            break;
        default:
            break;
        }
    }
    UpdateRotationComboBoxState();
    for (QFrame* each : pages)
        each->setVisible(each == page);
}

// One locked or early reflections element blocks rotation for the whole selection, but only the
// latter gets a tip; the empty string removes a tip set earlier. The cases must match those of
// DisplayRoomObjects, so that the field on the visible page is the one set.
void RoomSettingsWidget::UpdateRotationComboBoxState()
{
    const bool earlyReflections = RoomObjectHelper::ListContainsEarlyReflectionsAreaPlaneType(m_selectedRoomObjects);
    const bool blocked = RoomObjectHelper::AnyObjectLocked(m_selectedRoomObjects) || earlyReflections;
    const QString tip =
        earlyReflections ? tr("Venue elements of type Early reflections cannot be rotated.") : QString();
    QLineEdit* field = nullptr;
    switch (int(RoomObjectHelper::GetSharedObjectType(m_selectedRoomObjects)))
    {
    case 0:
        field = m_ui->edtVariousObjectsRotationAngle;
        break;
    case kelvon::Venue::Trapezoidal:
        field = m_ui->edtHorizontalAngle;
        break;
    case kelvon::Venue::Circular:
        field = m_ui->edtCircularPlaneRotationAngle;
        break;
    case kelvon::Venue::Ellipsoidal:
        field = m_ui->edtEllipsoidalPlaneRotationAngle;
        break;
    case kelvon::Venue::Cuboid:
        field = m_ui->edtCuboidAngle;
        break;
    case kelvon::Venue::Triangular:
        field = m_ui->edtTriangularPlaneHorizontalAngle;
        break;
    default:
        return;
    }
    field->setEnabled(!blocked);
    field->setToolTip(tip);
}

// The argument is not needed: the elements are displayed again, and MeasuringUnits reads the
// current setting on each call.
void RoomSettingsWidget::UpdateWidgetToMeasuringSystem(bool)
{
    DisplayRoomObjects(m_selectedRoomObjects);
}

void RoomSettingsWidget::UpdateGui()
{
    DisplayRoomObjects(m_selectedRoomObjects);
}

void RoomSettingsWidget::OnRoomObjectCreated(RoomObject* pObject)
{
    if (const VenueManager* venue = CurrentVenue(m_app); venue && venue->IsChanging())
    {
        // Each new element replaces the one before, so a step that creates fifty selects the last
        // of them once, at its end.
        m_lastCreated = pObject;
        return;
    }
    SetSelectedRoomObjects({pObject});
}

void RoomSettingsWidget::OnRoomObjectChanged()
{
    // Each of many members that change in one step would show them all
    // again: they are shown once, at the step's end.
    if (const VenueManager* venue = CurrentVenue(m_app); venue && venue->IsChanging())
    {
        m_displayPending = true;
        return;
    }
    DisplayRoomObjects(m_selectedRoomObjects);
}

void RoomSettingsWidget::OnPlaneTypeChanged()
{
    UpdateRotationComboBoxState();
}

void RoomSettingsWidget::OnRoomObjectsAboutToBeDeleted(const QSet<const RoomObject*>& elements)
{
    // Only the elements' addresses are used: the rest becomes the new
    // selection.
    HeldElements remaining = m_selectedRoomObjects;
    // Nothing removed means the deleted elements were not selected, and the panel stays as it is.
    // Otherwise A, B and C without B become A and C; TakeSelection also picks the mode again, so a
    // single plane left over goes back to absolute values.
    if (!remaining.removeEach(elements))
        return;
    // Taken anew whatever the held selection reads: it no longer reads
    // the elements.
    TakeSelection(remaining.Live());
}

void RoomSettingsWidget::OnLineEditTextEdited(const QString&)
{
    // textEdited comes from typing and not from setText, so filling the fields for display does
    // not count as an edit. There is one mark for the whole panel: typing in another field moves
    // it there.
    m_textEdited = true;
    m_textEditedField = sender();
}

// Answers true once for each edit. After typing in edtP0X, asking for edtP0Y gives false and keeps
// the mark, asking for edtP0X gives true and clears it, and asking again gives false.
bool RoomSettingsWidget::TakeTextEdited(const QObject* field)
{
    const bool edited = m_textEdited && m_textEditedField == field;
    if (edited)
    {
        m_textEdited = false;
        m_textEditedField.clear();
    }
    return edited;
}

// No connect names this method: its name follows the pattern by which setupUi connects slots to
// widgets, so it has to change together with the button's.
void RoomSettingsWidget::on_pbRelativeEditing_clicked()
{
    m_relativeEditing = !m_relativeEditing;
    DisplayRoomObjects(m_selectedRoomObjects);
}

bool RoomSettingsWidget::eventFilter(QObject* watched, QEvent* event)
{
    const bool result = QObject::eventFilter(watched, event);
    // Qt moves the focus before it sends either event, so at FocusOut the new field is already
    // found. Going from edtP0X to edtP0Y therefore emits the same element twice. The event itself
    // goes on to the field.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        emit FocusedElementChanged(GetFocusedElement());
    return result;
}

RoomSettingsWidget::FocusedElement RoomSettingsWidget::GetFocusedElement() const
{
    struct Group
    {
        QList<QLineEdit*> fields;
        FocusedElement element;
    };
    const Ui_RoomSettingsWidget& ui = *m_ui;
    const QList<Group> groups{{{ui.edtP0X, ui.edtP0Y, ui.edtP0Z}, FocusedTrapezoidalP0},
        {{ui.edtFrontWidth}, FocusedTrapezoidalFrontWidth}, {{ui.edtBackX}, FocusedTrapezoidalBackX},
        {{ui.edtBackWidth}, FocusedTrapezoidalBackWidth}, {{ui.edtBackHeight}, FocusedTrapezoidalBackHeight},
        {{ui.edtP1X, ui.edtP1Y, ui.edtP1Z}, FocusedTrapezoidalP1},
        {{ui.edtP2X, ui.edtP2Y, ui.edtP2Z}, FocusedTrapezoidalP2},
        {{ui.edtP3X, ui.edtP3Y, ui.edtP3Z}, FocusedTrapezoidalP3},
        {{ui.edtP4X, ui.edtP4Y, ui.edtP4Z}, FocusedTrapezoidalP4},
        {{ui.edtCircularPlaneP0X, ui.edtCircularPlaneP0Y, ui.edtCircularPlaneP0Z}, FocusedCircularP0},
        {{ui.edtCircularPlaneBackZ}, FocusedCircularBackZ},
        {{ui.edtCircularPlaneP1X, ui.edtCircularPlaneP1Y, ui.edtCircularPlaneP1Z}, FocusedCircularP1},
        {{ui.edtCircularPlaneP2X, ui.edtCircularPlaneP2Y, ui.edtCircularPlaneP2Z}, FocusedCircularP2},
        {{ui.edtCircularPlaneP3X, ui.edtCircularPlaneP3Y, ui.edtCircularPlaneP3Z}, FocusedCircularP3},
        {{ui.edtCircularPlaneP4X, ui.edtCircularPlaneP4Y, ui.edtCircularPlaneP4Z}, FocusedCircularP4},
        {{ui.edtEllipsoidalPlaneP0X, ui.edtEllipsoidalPlaneP0Y, ui.edtEllipsoidalPlaneP0Z}, FocusedEllipsoidalP0},
        {{ui.edtEllipsoidalPlaneP1X, ui.edtEllipsoidalPlaneP1Y, ui.edtEllipsoidalPlaneP1Z}, FocusedEllipsoidalP1},
        {{ui.edtEllipsoidalPlaneP2X, ui.edtEllipsoidalPlaneP2Y, ui.edtEllipsoidalPlaneP2Z}, FocusedEllipsoidalP2},
        {{ui.edtEllipsoidalPlaneP3X, ui.edtEllipsoidalPlaneP3Y, ui.edtEllipsoidalPlaneP3Z}, FocusedEllipsoidalP3},
        {{ui.edtEllipsoidalPlaneP4X, ui.edtEllipsoidalPlaneP4Y, ui.edtEllipsoidalPlaneP4Z}, FocusedEllipsoidalP4},
        {{ui.edtTriangularPlaneP1X, ui.edtTriangularPlaneP1Y, ui.edtTriangularPlaneP1Z}, FocusedTriangularP1},
        {{ui.edtTriangularPlaneP2X, ui.edtTriangularPlaneP2Y, ui.edtTriangularPlaneP2Z}, FocusedTriangularP2},
        {{ui.edtTriangularPlaneP3X, ui.edtTriangularPlaneP3Y, ui.edtTriangularPlaneP3Z}, FocusedTriangularP3}};
    // At most one widget has the focus, so the order of the groups does not matter. The coordinate
    // fields of one point share an element.
    for (const Group& group : groups)
        for (const QLineEdit* field : group.fields)
            if (field->hasFocus())
                return group.element;
    return FocusedNone;
}

Units::MeasuringUnits RoomSettingsWidget::MeasuringUnits() const
{
    return ToolkitSettings::Current().GetMeasuringUnits();
}

Point RoomSettingsWidget::OriginInVenue(const RoomObject& element)
{
    return RoomObjectHelper::GetOriginInVenue(element);
}

Point RoomSettingsWidget::VenueToParentFrame(const RoomObject& element, const Point& venuePoint)
{
    // The climb meets the innermost group first, and prepending turns the order round, because
    // each group maps from its parent's frame and the outermost has to come first. It stops at the
    // first parent that is not a group.
    QList<const RoomObject*> groups;
    for (const RoomObject* parent = element.GetParentRoomObject();
         parent && parent->GetObjectType() == kelvon::Venue::Group; parent = parent->GetParentRoomObject())
        groups.prepend(parent);
    Point point = venuePoint;
    // For an element in B inside A, where A only shifts by (10, 0, 0) and B by (2, 0, 0), the
    // venue point (15, 0, 0) becomes (5, 0, 0) in A and (3, 0, 0) in B. Without groups the point
    // comes back unchanged.
    for (const RoomObject* group : groups)
        point = group->MapFromParent(point);
    return point;
}
