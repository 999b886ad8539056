/*
 * Shows what the selected elements have in common and turns a change of a control into one undo
 * step for those it affects. SetRoomObjects opens the groups, follows the members and refills the
 * controls; from then on a change signal of a followed element makes the matching control read the
 * elements again. Edits run the other way: a slot collects the elements, a Push method puts the
 * step on the stack, and the control is refreshed from the elements afterwards, so that it does
 * not keep a value they did not take. The refreshes run with the control's signals blocked.
 */
#include "Venue/UI/VenueElementsCommonEditor.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TriStateButton.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/UI/FollowedElements.h"
#include "Venue/UI/RoomObjectHelper.h"
#include "ui_VenueElementsCommonEditor.h"

#include <QColorDialog>

namespace
{
// The shared state of a flag: partial when the elements differ.
template <class Read>
Qt::CheckState SharedState(const QList<RoomObject*>& elements, Read read)
{
    // An empty list or a null first element counts as unchecked, and later null elements are
    // skipped. With the values on, on, off the third differs from the first and the result is
    // partial; on, on gives checked.
    if (elements.isEmpty() || !elements.first())
        return Qt::Unchecked;
    const bool first = read(*elements.first());
    for (const RoomObject* element : elements)
        if (element && read(*element) != first)
            return Qt::PartiallyChecked;
    return first ? Qt::Checked : Qt::Unchecked;
}
} // namespace

VenueElementsCommonEditor::VenueElementsCommonEditor(
    ApplicationExtended_Interface* application, QUndoStack& undoStack, QWidget* parent)
    : QWidget(parent), m_app(application), m_ui(new Ui_VenueElementsCommonEditor()), m_undoStack(undoStack),
      m_followed(new FollowedElements(this))
{
    // The form's setup also connects slots by name, which is how on_cmbType_activated and the
    // button slots below are reached: no connect call names them here. A control or slot renamed
    // on one side is no longer connected, without a build error.
    m_ui->setupUi(this);
    m_ui->btnSetColor->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonColor_day.svg")));
    m_ui->btnSetColor->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonColor.svg")));
    m_ui->btnSetEnabled->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonNavShow_day.svg")));
    m_ui->btnSetEnabled->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonNavShow.svg")));
    m_ui->btnSetLock->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonLock_day.svg")));
    m_ui->btnSetLock->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonLock.svg")));
    m_ui->btnSetTransparency->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonTransparency_day.svg")));
    m_ui->btnSetTransparency->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonTransparency.svg")));
    m_ui->cmbType->SetAutoDisable(false);
    m_ui->btnSetColor->SetDimmed(true);
    connect(m_followed, &FollowedElements::PlaneTypeChanged, this,
        &VenueElementsCommonEditor::OnRoomObjectPlaneTypeChanged);
    connect(m_followed, &FollowedElements::ColorChanged, this, &VenueElementsCommonEditor::OnRoomObjectColorChanged);
    connect(
        m_followed, &FollowedElements::EnabledChanged, this, &VenueElementsCommonEditor::OnRoomObjectEnabledChanged);
    connect(m_followed, &FollowedElements::LockedChanged, this, &VenueElementsCommonEditor::OnRoomObjectLockedChanged);
    connect(m_followed, &FollowedElements::TransparentChanged, this,
        &VenueElementsCommonEditor::OnRoomObjectTransparentChanged);
    connect(m_followed, &FollowedElements::AboutToBeDeleted, this,
        &VenueElementsCommonEditor::OnRoomObjectsAboutToBeDeleted);
}

bool VenueElementsCommonEditor::PanorionEnabled() const
{
    // A missing application, project, provider or settings object means false, and the type list
    // then leaves out Positioning.
    const Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    const auto provider = project ? project->GetProjectServiceProvider() : nullptr;
    const auto settings = provider ? provider->GetProjectSettings() : nullptr;
    return settings && settings->IsPanorionEnabled();
}

VenueElementsCommonEditor::~VenueElementsCommonEditor()
{
    // The followed elements are let go before the form is deleted: the slots they reach use m_ui,
    // while m_followed itself lives on until the base class deletes its children.
    m_followed->Clear();
    delete m_ui;
}

void VenueElementsCommonEditor::SetRoomObjects(const QList<RoomObject*>& roomObjects)
{
    m_roomObjects.clear();
    for (RoomObject* element : roomObjects)
    {
        // One selected group of three members makes three elements here, which is enough to enable
        // the row. A group without members stays in the list as itself, and a group inside a group
        // is opened later by ExpandedRoomObjects.
        if (element && element->HasChildRoomObjects())
            m_roomObjects << element->GetChildRoomObjects();
        else
            m_roomObjects << element;
    }
    // The members are followed, not the groups passed in, since the controls show the members'
    // values.
    ConnectSignals(m_roomObjects);
    RecreateTypeComboBox();
    UpdateColorState();
    UpdateVisibilityState();
    UpdateLockedState();
    UpdateTransparencyState();
    const bool several = m_roomObjects.size() >= 2;
    setEnabled(several);
    m_ui->btnSetColor->SetDimmed(!several);
    for (TriStateButton* button : {m_ui->btnSetEnabled, m_ui->btnSetLock, m_ui->btnSetTransparency})
        button->SetDimmed(!several);
}

QList<RoomObject*> VenueElementsCommonEditor::GetRoomObjects() const
{
    return m_roomObjects;
}

QList<RoomObject*> VenueElementsCommonEditor::ExpandedRoomObjects() const
{
    QList<RoomObject*> expanded;
    for (RoomObject* element : m_roomObjects)
    {
        if (element && element->GetObjectType() == kelvon::Venue::Group)
            expanded << element->GetChildRoomObjects();
        else
            expanded << element;
    }
    return expanded;
}

void VenueElementsCommonEditor::ConnectSignals(const QList<RoomObject*>& roomObjects)
{
    m_followed->Follow(roomObjects);
}

void VenueElementsCommonEditor::RecreateTypeComboBox()
{
    ComboBox* box = m_ui->cmbType;
    // Blocked while the entries are removed and added, so that the refill is not heard as a
    // choice. The previous block state is put back at the end instead of plain false, which keeps
    // a caller's own block in force.
    const bool blocked = box->blockSignals(true);
    box->clear();
    const QList<RoomObject*> elements = ExpandedRoomObjects();
    bool typesDiffer = false;
    if (!m_roomObjects.isEmpty())
    {
        box->addItem(tr("Listening"), int(kelvon::Venue::Listening));
        box->addItem(tr("Obstacle"), int(kelvon::Venue::Obstacle));
        box->addItem(tr("Structure"), int(kelvon::Venue::HouseKeeping));
        const RoomObject* first = elements.value(0);
        bool shapesDiffer = false;
        for (const RoomObject* element : elements)
        {
            if (!element || !first)
                continue;
            typesDiffer = typesDiffer || element->GetPlaneType() != first->GetPlaneType();
            shapesDiffer = shapesDiffer || element->GetObjectType() != first->GetObjectType();
            if (typesDiffer && shapesDiffer)
                break;
        }
        // Positioning is offered when the first element is trapezoidal and no other one has
        // another shape. The loop above stops early just when both flags are set, so shapesDiffer
        // can be relied on here.
        if (first && PanorionEnabled() && !shapesDiffer && first->GetObjectType() == kelvon::Venue::Trapezoidal)
            box->addItem(tr("Positioning"), int(kelvon::Venue::PositioningArea));
        const RoomObject* last = elements.isEmpty() ? nullptr : elements.last();
        if (last)
        {
            // The last element decides which entry is shown. EarlyReflectionsArea has no entry, so
            // the first element's type stands in for it: with Listening first, index 0 is shown. A
            // type that is not in the list gives index -1, which leaves the box without a current
            // entry.
            int type = last->GetPlaneType();
            if (type == kelvon::Venue::EarlyReflectionsArea && first)
                type = first->GetPlaneType();
            box->setCurrentIndex(box->findData(type));
        }
    }
    box->SetStateFlags(typesDiffer ? Trevalo::StateFlags(Trevalo::DifferentValues) : Trevalo::NoStateFlag);
    box->blockSignals(blocked);
}

void VenueElementsCommonEditor::UpdateColorState()
{
    const QList<RoomObject*> elements = ExpandedRoomObjects();
    bool differ = false;
    // Compares with the first element: red, red, blue differ at the third. A null element, or a
    // null first one, counts as no difference.
    for (const RoomObject* element : elements)
        differ = differ || (element && elements.first() && element->GetColor() != elements.first()->GetColor());
    const bool blocked = m_ui->btnSetColor->blockSignals(true);
    m_ui->btnSetColor->SetStateFlags(differ ? Trevalo::StateFlags(Trevalo::DifferentValues) : Trevalo::NoStateFlag);
    m_ui->btnSetColor->blockSignals(blocked);
}

void VenueElementsCommonEditor::UpdateVisibilityState()
{
    // With its signals blocked the button cannot send the state shown here back to
    // on_btnSetEnabled_StateChanged, where it would be taken as an edit. The lock and transparency
    // updates work the same way.
    const bool blocked = m_ui->btnSetEnabled->blockSignals(true);
    m_ui->btnSetEnabled->SetState(
        SharedState(ExpandedRoomObjects(), [](const RoomObject& element) { return element.GetEnabled(); }));
    m_ui->btnSetEnabled->blockSignals(blocked);
}

void VenueElementsCommonEditor::UpdateLockedState()
{
    const bool blocked = m_ui->btnSetLock->blockSignals(true);
    m_ui->btnSetLock->SetState(
        SharedState(ExpandedRoomObjects(), [](const RoomObject& element) { return element.GetLocked(); }));
    m_ui->btnSetLock->blockSignals(blocked);
}

void VenueElementsCommonEditor::UpdateTransparencyState()
{
    const bool blocked = m_ui->btnSetTransparency->blockSignals(true);
    m_ui->btnSetTransparency->SetState(
        SharedState(ExpandedRoomObjects(), [](const RoomObject& element) { return element.GetTransparent(); }));
    m_ui->btnSetTransparency->blockSignals(blocked);
}

void VenueElementsCommonEditor::on_cmbType_activated(int index)
{
    if (index < 0)
        return;
    // The type is read from the entry's data, not from its position, as the enum's values need not
    // follow the order of the list.
    const auto type = kelvon::Venue::PlaneType(m_ui->cmbType->itemData(index).toInt());
    PushPlaneTypes(ExpandedRoomObjects(), type);
    // Locked elements and those that may not take the type keep their old one. The refill shows
    // the types as they now are, marked as different where some were left behind.
    RecreateTypeComboBox();
}

QColor VenueElementsCommonEditor::AskForColor(const QColor& start)
{
    return QColorDialog::getColor(start, this, tr("Select Color"));
}

void VenueElementsCommonEditor::on_btnSetColor_clicked()
{
    const QColor color = AskForColor(RoomObjectHelper::GetSharedColor(m_roomObjects));
    if (!color.isValid())
        return;
    // Elements that already have the colour are left out. If that leaves none, no step reaches the
    // stack, so choosing the same colour again uses up no undo entry.
    QList<RoomObject*> elements;
    for (RoomObject* element : ExpandedRoomObjects())
        if (element && element->GetColor() != color)
            elements << element;
    if (!elements.isEmpty())
        PushColors(elements, color);
    UpdateColorState();
}

void VenueElementsCommonEditor::SetSwitch(Switch which, Qt::CheckState state)
{
    // A partial state counts as off: just the full check mark switches on.
    const bool on = state == Qt::Checked;
    QList<RoomObject*> elements;
    for (RoomObject* element : m_roomObjects)
    {
        if (!element)
            continue;
        // "Structure" is drawn as it is: a group of that type is left out
        // with its members.
        if (which == TransparentSwitch && element->GetPlaneType() == kelvon::Venue::HouseKeeping)
            continue;
        const QList<RoomObject*> parts = element->GetObjectType() == kelvon::Venue::Group
            ? element->GetChildRoomObjects()
            : QList<RoomObject*>{element};
        for (RoomObject* part : parts)
        {
            if (!part || (which == TransparentSwitch && part->GetPlaneType() == kelvon::Venue::HouseKeeping))
                continue;
            const bool present = which == ShownSwitch ? part->GetEnabled()
                : which == LockedSwitch               ? part->GetLocked()
                                                      : part->GetTransparent();
            // An element already in the state makes no child, and a step
            // without children is not pushed.
            if (present != on)
                elements << part;
        }
    }
    if (!elements.isEmpty())
        PushSwitches(elements, which, on);
}

void VenueElementsCommonEditor::on_btnSetEnabled_StateChanged(Qt::CheckState state)
{
    SetSwitch(ShownSwitch, state);
    UpdateVisibilityState();
}

void VenueElementsCommonEditor::on_btnSetLock_StateChanged(Qt::CheckState state)
{
    SetSwitch(LockedSwitch, state);
    UpdateLockedState();
}

void VenueElementsCommonEditor::on_btnSetTransparency_StateChanged(Qt::CheckState state)
{
    SetSwitch(TransparentSwitch, state);
    // Read back from the elements, the button shows what was really reached. With two planes and
    // one Structure element, switching on changes the planes alone, and the button turns partial
    // if the Structure element is not transparent.
    UpdateTransparencyState();
}

void VenueElementsCommonEditor::OnRoomObjectPlaneTypeChanged()
{
    RecreateTypeComboBox();
}

void VenueElementsCommonEditor::OnRoomObjectColorChanged()
{
    UpdateColorState();
}

void VenueElementsCommonEditor::OnRoomObjectEnabledChanged()
{
    UpdateVisibilityState();
}

void VenueElementsCommonEditor::OnRoomObjectLockedChanged()
{
    UpdateLockedState();
}

void VenueElementsCommonEditor::OnRoomObjectTransparentChanged()
{
    UpdateTransparencyState();
}

void VenueElementsCommonEditor::OnRoomObjectsAboutToBeDeleted(const QSet<const RoomObject*>& elements)
{
    // Followed no more already. A step deletes in the selection's order:
    // each is found at the front; a clear's elements leave in one pass.
    m_roomObjects.removeEach(elements);
}
