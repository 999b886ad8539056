#include "Venue/UI/VenueElementsCommonEditor.h"

#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/UI/CurrentVenue.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/ElementPropertyCommands.h"

#include <QUndoStack>

#include <memory>

// The commands of the row's edits: each edit is one step for all the
// elements it changes.

void VenueElementsCommonEditor::PushPlaneTypes(const QList<RoomObject*>& elements, kelvon::Venue::PlaneType type)
{
    auto parent = std::make_unique<EditorParentCommand>(CurrentVenue(m_app), m_app);
    {
        // The venue tells of the children's changes and of their undo once.
        const VenueManager::ChangeScope changes(parent->GetVenueManager());
        for (RoomObject* element : elements)
        {
            // Some types are allowed a few times per project only: each
            // child applies at once, so that the next check counts it.
            if (!element || element->GetLocked() || element->GetPlaneType() == type
                || !element->CheckRestrictionOnVenueElement(type))
                continue;
            (new PlaneTypeChangeCommand(*element, type, parent.get()))->redo();
        }
        if (parent->childCount() == 0)
            return;
        // Back to the state before, which the push then changes again.
        parent->undo();
    }
    parent->UpdateText();
    m_undoStack.push(parent.release());
}

void VenueElementsCommonEditor::PushColors(const QList<RoomObject*>& elements, const QColor& color)
{
    auto* parent = new EditorParentCommand(CurrentVenue(m_app), m_app);
    for (const RoomObject* element : elements)
        new ColorChangeCommand(*element, color, parent);
    parent->UpdateText();
    m_undoStack.push(parent);
}

void VenueElementsCommonEditor::PushSwitches(const QList<RoomObject*>& elements, Switch which, bool on)
{
    auto* parent = new EditorParentCommand(CurrentVenue(m_app), m_app);
    for (const RoomObject* element : elements)
    {
        if (which == ShownSwitch)
            new VisibilityChangeCommand(*element, on, parent);
        else if (which == LockedSwitch)
            new LockStateChangeCommand(*element, on, parent);
        else
            new TransparencyChangeCommand(*element, on, parent);
    }
    parent->UpdateText();
    m_undoStack.push(parent);
}
