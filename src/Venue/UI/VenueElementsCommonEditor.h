#pragma once

#include "Venue/UI/HeldElements.h"
#include "Venue/Data/ListeningPlane.h"

#include <QColor>
#include <QList>
#include <QWidget>

class ApplicationExtended_Interface;
class FollowedElements;
class QUndoStack;
class RoomObject;
class Ui_VenueElementsCommonEditor;

// One row of controls above the venue element table that sets the plane
// type, the colour and the shown, locked and transparent states of all
// selected elements at once (groups stand for their members, one level),
// marking where the elements disagree. Enabled for two or more elements.
// Its steps act on the venue of the application's open project.
class VenueElementsCommonEditor : public QWidget
{
    Q_OBJECT

public:
    VenueElementsCommonEditor(ApplicationExtended_Interface* application, QUndoStack& undoStack, QWidget* parent);
    ~VenueElementsCommonEditor() override;

    void SetRoomObjects(const QList<RoomObject*>& roomObjects);
    QList<RoomObject*> GetRoomObjects() const;

public slots:
    void on_cmbType_activated(int index);
    void on_btnSetColor_clicked();
    void on_btnSetEnabled_StateChanged(Qt::CheckState state);
    void on_btnSetLock_StateChanged(Qt::CheckState state);
    void on_btnSetTransparency_StateChanged(Qt::CheckState state);

    void OnRoomObjectPlaneTypeChanged();
    void OnRoomObjectColorChanged();
    void OnRoomObjectEnabledChanged();
    void OnRoomObjectLockedChanged();
    void OnRoomObjectTransparentChanged();
    void OnRoomObjectsAboutToBeDeleted(const QSet<const RoomObject*>& elements);

protected:
    // The colour dialog's own run, starting from start; an invalid colour
    // when cancelled. A test replaces it.
    virtual QColor AskForColor(const QColor& start);

private:
    enum Switch
    {
        ShownSwitch,
        LockedSwitch,
        TransparentSwitch
    };

    void ConnectSignals(const QList<RoomObject*>& roomObjects);
    void RecreateTypeComboBox();
    void UpdateColorState();
    void UpdateVisibilityState();
    void UpdateLockedState();
    void UpdateTransparencyState();
    // The elements with each group replaced by its members, one level.
    QList<RoomObject*> ExpandedRoomObjects() const;
    void SetSwitch(Switch which, Qt::CheckState state);
    bool PanorionEnabled() const;

    // The commands of the row's edits.
    // One step that gives the type to every element that is not locked and
    // takes it; each check sees the elements changed before it.
    void PushPlaneTypes(const QList<RoomObject*>& elements, kelvon::Venue::PlaneType type);
    void PushColors(const QList<RoomObject*>& elements, const QColor& color);
    void PushSwitches(const QList<RoomObject*>& elements, Switch which, bool on);

    ApplicationExtended_Interface* m_app = nullptr;
    Ui_VenueElementsCommonEditor* m_ui = nullptr;
    HeldElements m_roomObjects;
    QUndoStack& m_undoStack;
    FollowedElements* m_followed = nullptr;
};
