#pragma once

#include "Venue/UI/HeldElements.h"
#include "Utility/Data/Point.h"
#include "Venue/UI/RoomSettingsWidget.h"

#include <QList>
#include <QSet>
#include <QWidget>

#include <memory>

class AbstractRoomObjectView;
class ArenaMeasurementWidget;
class ApplicationExtended_Interface;
class QAction;
class C3dPlotMappingViewWidget;
class DockWidget;
class EditorToolsWidget;
class QAbstractButton;
class QListWidget;
class PlaneMeasurementWidget;
class QSplitter;
class QUndoStack;
class RoomObject;
class TextEdit;
class VenueElementTableView;
class VenueElementsCommonEditor;
class ViewManager;
class Ui_venueViewClass;

// The venue page: the element list, the settings of the selected elements
// and the venue comment on the left in three collapsible panels, the top
// view (or a 3D preview) over the profile view in the middle. The page owns
// the venue editor's one undo stack, keeps the selection in step between
// the list, both views and the settings panel, routes the zoom buttons, and
// remembers the heights of the left panels ("UI/Venue": "Elements",
// "Editor", "Comments", pixels) once it has been shown.
class VenueView : public QWidget
{
    Q_OBJECT

public:
    // Without its widgets: SetupUi builds them.
    VenueView(ApplicationExtended_Interface* application, QWidget* parent);
    ~VenueView() override;

    void SetupUi();
    void Update();
    void UpdateIcons(bool dayMode);
    // Each time the page becomes current, with the sizes the main window
    // remembers for it: the splitter takes them when the list is not empty
    // and its first entry is above 0.
    void Activate(QList<int> sizes);
    QList<int> GetHorizontalSplitterSizes() const;
    // Binds the page to the current project's venue again.
    void Reset();
    // The same after an import replaced the venue, or a project was
    // opened (OnResetNeeded): the top and profile views let go of their
    // items at once and take the elements of the venue current then in a
    // later turn of the event loop (ViewsResetPending until then).
    void OnVenueReset();
    bool ViewsResetPending() const { return m_viewsResetPending; }
    void SetSelectedRoomObjectView(AbstractRoomObjectView* view);

    // A button for the venue database's command below the title, until
    // the page's "Venue" menu holds the command.

    QSplitter* GetSplitter() const;
    QSplitter* GetLeftSplitter() const;
    QUndoStack* GetUndoStack() const;
    QList<RoomObject*> GetSelectedRoomObjects() const;
    // The names of the elements the page lists.
    QStringList GetElementNames() const;
    // The five actions of the elements panel's "Add" menu: triangular,
    // quadrangular, arc segment, superelliptic, cuboid.
    QList<QAction*> GetAddActions() const;
    // Moves the origin to offset (metres): one undo step that shifts every
    // element and source group by its negative. A shift in y that the
    // source groups' symmetry check refuses moves nothing; false then.
    bool MoveOrigin(const Point& offset);

public slots:
    void OnResetNeeded();
    void OnApplicationMeasuringUnitsChanged();
    void OnVenueObjectListRoomObjectSelectionChanged(const QList<RoomObject*>& elements);
    void OnRoomSettingsFocusedElementChanged(RoomSettingsWidget::FocusedElement focused);
    void on_gvRoom_RoomObjectSelectionChanged(const QList<RoomObject*>& elements);
    void on_gvRoom_Selected();
    void OnPreviewViewSelected();
    void on_gvRoomProfile_RoomObjectSelectionChanged(const QList<RoomObject*>& elements);
    void on_gvRoomProfile_Selected();
    void on_pb3dPlotTopView_clicked();
    void on_pb3dPlotEndView_clicked();
    void on_pb3dPlotSideView_clicked();
    void on_pb3dPlotIsoView_clicked();
    void OnActionAddTriangularPlaneTriggered();
    void OnActionAddTrapezoidalPlaneTriggered();
    void OnActionAddCircularPlaneTriggered();
    void OnActionAddEllipsoidalPlaneTriggered();
    void OnActionAddCuboidTriggered();
    void OnCommentsTextEditChanged();
    void OnDisplayButtonClicked(QAbstractButton* button);
    void OnDockWidgetCollapsedChanged(bool collapsed, QSize size);
    void OnZoomInClicked();
    void OnZoomOutClicked();
    void OnMultiSelection(const QList<RoomObject*>& elements);
    // Every element not in a group (groups whole) made the multiselection,
    // one step: the page's Select all, from the top view and the table.
    void SelectAll();
    void OnVenueCommentChanged();
    void OnSplitterMoved();
    void OnDayModeChanged(bool dayMode);
    void OnMoveOriginButtonClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Reset's two parts: the page but its two views, and those views.
    void ResetPage();
    void ResetViews();
    void ResetViewsLater();
    // The top view (or the profile view) given the current venue and its
    // items; once both have theirs, both fitted to it. A reset left to
    // later turns gives each view its items in turns of its own, a part
    // of the venue's elements each.
    void TakeVenueInView(bool profile);
    void FitViews();
    void ResetNextViewLater();
    void CreateLeftArea();
    void CreateRightArea();
    void CreateAddPlaneActions();
    void AddElement(int kind);
    void FillElementList();
    // The elements go together (an open, a read): every part of the page
    // lets go of the selected ones while they still exist, as the list is
    // filled again before the page is reset.
    void ForgetSelection();
    void SelectListRows(const QList<RoomObject*>& elements);
    // The selected elements relayed to every part but the one that sent
    // them; false when they were the ones relayed last.
    bool StoreSelection(const QList<RoomObject*>& elements);
    void KeepSelection(const QList<RoomObject*>& elements);
    // The element leaves the selection as its deletion begins: no scene
    // relays the rest while the views wait for their turn to take the
    // venue, nor for a member inside the multiselection's item.
    void OnRoomObjectAboutToBeDeleted(RoomObject* element);
    void TellToolsTheSelection();
    void OnVenueChangesFinished();
    void SetPreviewDirection(int direction);
    // The page's undo or redo key, wherever on the page the focus is: one
    // step of the editor's stack; false when the focused text field takes
    // the key for its own typing.
    bool HandleUndoKey(QObject* receiver, const QKeyEvent& event);

    std::unique_ptr<Ui_venueViewClass> m_ui;
    ApplicationExtended_Interface* m_app = nullptr;
    RoomSettingsWidget* m_roomSettings = nullptr;
    QUndoStack* m_undoStack = nullptr;
    // Whatever keeps the selection keeps both: the set answers the
    // deletion of each element of a large venue at once.
    HeldElements m_selectedRoomObjects;
    QSet<const QObject*> m_selectedSet;
    // The tools still hold elements that went during a change.
    bool m_toolsSelectionBehind = false;
    QSplitter* m_horizontalSplitter = nullptr;
    DockWidget* m_elementsDock = nullptr;
    C3dPlotMappingViewWidget* m_preview3d = nullptr;
    AbstractRoomObjectView* m_selectedView = nullptr;
    VenueElementTableView* m_elementTable = nullptr;
    VenueElementsCommonEditor* m_commonEditor = nullptr;
    TextEdit* m_commentsEdit = nullptr;
    ViewManager* m_viewManager = nullptr;
    QSplitter* m_leftSplitter = nullptr;
    DockWidget* m_editorDock = nullptr;
    DockWidget* m_commentsDock = nullptr;
    bool m_shown = false;
    bool m_previewSelected = false;
    bool m_fillingList = false;
    bool m_viewsResetPending = false;
    // Of the two views, those the reset under way has still to build.
    int m_viewsLeftToReset = 0;
    // Whether the view the reset builds holds the venue, and makes its
    // items a part each turn.
    bool m_viewTaken = false;
    PlaneMeasurementWidget* m_planeMeasurement = nullptr;
    ArenaMeasurementWidget* m_arenaMeasurement = nullptr;
    EditorToolsWidget* m_toolsPanel = nullptr;
    QAction* m_actionAddTriangularPlane = nullptr;
    QAction* m_actionAddTrapezoidalPlane = nullptr;
    QAction* m_actionAddCircularPlane = nullptr;
    QAction* m_actionAddEllipsoidalPlane = nullptr;
    QAction* m_actionAddCuboid = nullptr;
};
