#pragma once

#include "Venue/UI/HeldElements.h"
#include "Utility/Data/Point.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class AbstractRoomObjectView;
class ApplicationExtended_Interface;
class QUndoStack;
class RoomObject;
class Ui_EditorToolsWidget;
class VenueManager;
class ViewManager;

// The venue editor's tool column: buttons that add elements (a click adds
// one with default geometry, a drag drops one on a 2D view), the tools on
// the selection (duplicate, mirror, join or split, delete), undo and redo
// of the editor's stack, zoom requests, and the offset by which the venue
// page moves the venue origin. Every change of the venue is an undo
// command on the page's stack; the panel keeps no venue data and acts on
// the venue the page gives it.
class EditorToolsWidget : public QWidget
{
    Q_OBJECT

public:
    // How the selection is copied: a duplicate, or a mirror image at the xz
    // plane (y negated) or the yz plane (x negated).
    enum CloneOption : int
    {
        CloneDuplicate = 0,
        CloneMirrorXZ = 1,
        CloneMirrorYZ = 2
    };

    EditorToolsWidget(ApplicationExtended_Interface* application, QUndoStack& undoStack, QWidget* parent);
    ~EditorToolsWidget() override;

    // The venue the panel's steps act on, held guarded; none, or once it is
    // gone, and a step's commands are refused.
    void SetVenueManager(VenueManager* venue);
    void SetSelectedRoomObjects(const QList<RoomObject*>& roomObjects);
    void SetSelectedRoomObjectView(AbstractRoomObjectView* view);
    // The pending offset, metres.
    Point GetMoveOrigin() const;
    void ResetMoveOrigin();
    void UpdateParameters();

signals:
    void MoveOriginEditingFinished();
    void MoveOriginButtonClicked();
    void ZoomInClicked();
    void ZoomOutClicked();

public slots:
    void OnDayModeChanged(bool dayMode);
    void OnCanRedoChanged(bool canRedo);
    void OnCanUndoChanged(bool canUndo);
    void OnRedoTextChanged(const QString& text);
    void OnUndoTextChanged(const QString& text);
    void OnVenueOriginChanged(const Point& origin);
    void OnApplicationReset();

    void on_btnAddTriangularPlane_clicked();
    void on_btnAddTrapezoidalPlane_clicked();
    void on_btnAddCircularPlane_clicked();
    void on_btnAddEllipsoidalPlane_clicked();
    void on_btnAddCuboid_clicked();
    void on_btnZoomIn_clicked();
    void on_btnZoomOut_clicked();
    void on_btnDuplicate_clicked();
    void on_btnMirrorY_clicked();
    void on_btnMirrorX_clicked();
    void on_btnUndo_clicked();
    void on_btnRedo_clicked();
    void on_btnDelete_clicked();
    void on_btnMoveOrigin_clicked();
    void on_lineEditX_editingFinished();
    void on_lineEditY_editingFinished();
    void on_lineEditZ_editingFinished();
    void on_btnJoinSplit_clicked();

private:
    void SetupPushButtonIcons();
    void UpdateIcons(bool dayMode);
    void UpdateSelectionDependentButtonsEnabledState();
    void CloneSelectedItems(CloneOption option);
    void UpdateMoveOriginButtonText(bool pending);
    // The selection with each group member replaced by its group (once)
    // and, when expandMultiSelection is set, the multi-selection object by
    // its members (dissolving it at once, outside the undo history).
    QList<RoomObject*> SelectedRoomObjectsNoGroupChilds(bool expandMultiSelection) const;
    void TakeOriginField(const char* field, int axis);
    void SetOriginToolTips(const Point& origin);

    // The commands of the panel's actions, each pushed as one step.
    void PushCreation(int roomObjectType);
    void PushClones(const QList<RoomObject*>& elements, CloneOption option);
    void PushJoin(const QList<RoomObject*>& elements, VenueManager* venueManager);
    void PushSplit(const QList<RoomObject*>& elements, VenueManager* venueManager);
    // False when no element was left to delete.

    ApplicationExtended_Interface* m_app = nullptr;
    QPointer<VenueManager> m_venue;
    HeldElements m_selection;
    QUndoStack& m_undoStack;
    AbstractRoomObjectView* m_selectedView = nullptr;
    Ui_EditorToolsWidget* m_ui = nullptr;
    Point m_moveOrigin;
    ViewManager* m_viewManager = nullptr;
};
