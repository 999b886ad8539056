#pragma once

#include "Venue/UI/HeldElements.h"
#include "Utility/Controller/Units.h"
#include "Utility/Data/Point.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class AbstractPlane;
class ComboBox;
class ApplicationExtended_Interface;
class EditorParentCommand;
class FollowedElements;
class LineEdit;
class QUndoCommand;
class QUndoStack;
class RoomObject;
class RoomSettingsWidgetRelative;
class TrapezoidalPlane;
class Ui_RoomSettingsWidget;

// The tab "Selected elements" of the venue page: one page per element kind
// (quadrangular, arc-segment, superelliptic and triangular planes, cuboids)
// and a reduced page for a selection of different kinds. Every position is
// shown in venue coordinates and in the project's measuring units; with
// several elements each field shows the first one's value and is marked
// where they differ. A finished entry becomes one undo step on the venue
// editor's stack, after which the page shows the model again. A selection
// of several elements, or a group, opens the relative panel in the page's
// place.
class RoomSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    // The point or edge whose field has the keyboard focus: quadrangular
    // page 1 P0, 2 front width, 3 back x, 4 back width, 5 back height, 6 to
    // 9 P1 to P4; arc-segment page 10 P0, 11 back z, 12 to 15 P1 to P4;
    // superelliptic page 16 to 20 P0 to P4; triangular page 21 to 23 P1 to
    // P3. The venue page maps the numbers to the handles it highlights.
    enum FocusedElement : int
    {
        FocusedNone = 0,
        FocusedTrapezoidalP0 = 1,
        FocusedTrapezoidalFrontWidth = 2,
        FocusedTrapezoidalBackX = 3,
        FocusedTrapezoidalBackWidth = 4,
        FocusedTrapezoidalBackHeight = 5,
        FocusedTrapezoidalP1 = 6,
        FocusedTrapezoidalP2 = 7,
        FocusedTrapezoidalP3 = 8,
        FocusedTrapezoidalP4 = 9,
        FocusedCircularP0 = 10,
        FocusedCircularBackZ = 11,
        FocusedCircularP1 = 12,
        FocusedCircularP2 = 13,
        FocusedCircularP3 = 14,
        FocusedCircularP4 = 15,
        FocusedEllipsoidalP0 = 16,
        FocusedEllipsoidalP1 = 17,
        FocusedEllipsoidalP2 = 18,
        FocusedEllipsoidalP3 = 19,
        FocusedEllipsoidalP4 = 20,
        FocusedTriangularP1 = 21,
        FocusedTriangularP2 = 22,
        FocusedTriangularP3 = 23
    };
    Q_ENUM(FocusedElement)

    RoomSettingsWidget(ApplicationExtended_Interface* app, QUndoStack& undoStack, QWidget* parent);
    ~RoomSettingsWidget() override;

    // A list that names the shown elements again, in any order, changes
    // nothing.
    void SetSelectedRoomObjects(const QList<RoomObject*>& elements);
    void UpdateWidgetToMeasuringSystem(bool metric);
    void UpdateGui();
    FocusedElement GetFocusedElement() const;

    // What the panel displays and edits (the multi-selection's members in
    // its place while its page is shown).
    QList<RoomObject*> GetDisplayedRoomObjects() const { return m_selectedRoomObjects; }
    bool IsRelativeEditing() const { return m_relativeEditing; }
    RoomSettingsWidgetRelative* GetRelativeSettingsWidget() const { return m_relativeSettingsWidget; }

    // An element's origin in venue coordinates, through every enclosing
    // group.
    static Point OriginInVenue(const RoomObject& element);
    // A point of the venue frame in the frame in which element's placement
    // is stored (its parent group's, or the venue's).
    static Point VenueToParentFrame(const RoomObject& element, const Point& venuePoint);

signals:
    void FocusedElementChanged(RoomSettingsWidget::FocusedElement element);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OnRoomObjectChanged();
    void OnRoomObjectCreated(RoomObject* pObject);
    // The selection shown from now on (SetSelectedRoomObjects unless it is
    // shown already).
    void TakeSelection(const QList<RoomObject*>& elements);
    void OnRoomObjectsAboutToBeDeleted(const QSet<const RoomObject*>& elements);
    void OnLineEditTextEdited(const QString& text);
    void OnPlaneTypeChanged();

    // Quadrangular page.
    void on_edtTrapezoidalPlaneName_editingFinished();
    void on_edtP0X_editingFinished();
    void on_edtP0Y_editingFinished();
    void on_edtP0Z_editingFinished();
    void on_edtFrontWidth_editingFinished();
    void on_edtBackX_editingFinished();
    void on_edtBackWidth_editingFinished();
    void on_edtBackHeight_editingFinished();
    void on_edtListenerHeight_editingFinished();
    void on_edtHorizontalAngle_editingFinished();
    void on_edtP1X_editingFinished();
    void on_edtP2X_editingFinished();
    void on_edtP3X_editingFinished();
    void on_edtP4X_editingFinished();
    void on_edtP1Y_editingFinished();
    void on_edtP2Y_editingFinished();
    void on_edtP3Y_editingFinished();
    void on_edtP4Y_editingFinished();
    void on_edtP1Z_editingFinished();
    void on_edtP2Z_editingFinished();
    void on_edtP3Z_editingFinished();
    void on_edtP4Z_editingFinished();

    // Cuboid page.
    void on_edtCuboidName_editingFinished();
    void on_edtCuboidPosX_editingFinished();
    void on_edtCuboidPosY_editingFinished();
    void on_edtCuboidPosZ_editingFinished();
    void on_edtCuboidDimX_editingFinished();
    void on_edtCuboidDimY_editingFinished();
    void on_edtCuboidDimZ_editingFinished();
    void on_edtCuboidAngle_editingFinished();

    // Arc-segment page.
    void on_edtCircularPlaneName_editingFinished();
    void on_edtCircularPlaneP0X_editingFinished();
    void on_edtCircularPlaneP0Y_editingFinished();
    void on_edtCircularPlaneP0Z_editingFinished();
    void on_edtCircularPlaneBackZ_editingFinished();
    void on_edtCircularPlaneListenerHeight_editingFinished();
    void on_edtCircularPlaneRotationAngle_editingFinished();
    void on_edtCircularPlaneInnerRadiusA_editingFinished();
    void on_edtCircularPlaneOuterRadiusA_editingFinished();
    void on_edtCircularPlaneInnerRadiusB_editingFinished();
    void on_edtCircularPlaneOuterRadiusB_editingFinished();
    void on_edtCircularPlaneSpanAngle_editingFinished();
    void on_edtCircularPlaneStartSpanAngle_editingFinished();
    void on_edtCircularPlaneP1Z_editingFinished();
    void on_edtCircularPlaneP2Z_editingFinished();
    void on_edtCircularPlaneP3Z_editingFinished();
    void on_edtCircularPlaneP4Z_editingFinished();
    void on_edtCircularPlaneP1X_editingFinished();
    void on_edtCircularPlaneP1Y_editingFinished();
    void on_edtCircularPlaneP2X_editingFinished();
    void on_edtCircularPlaneP2Y_editingFinished();
    void on_edtCircularPlaneP3X_editingFinished();
    void on_edtCircularPlaneP3Y_editingFinished();
    void on_edtCircularPlaneP4X_editingFinished();
    void on_edtCircularPlaneP4Y_editingFinished();

    // Superelliptic page.
    void on_edtEllipsoidalPlaneName_editingFinished();
    void on_edtEllipsoidalPlaneP0X_editingFinished();
    void on_edtEllipsoidalPlaneP0Y_editingFinished();
    void on_edtEllipsoidalPlaneP0Z_editingFinished();
    void on_edtEllipsoidalPlaneP1Z_editingFinished();
    void on_edtEllipsoidalPlaneP2Z_editingFinished();
    void on_edtEllipsoidalPlaneP3Z_editingFinished();
    void on_edtEllipsoidalPlaneP4Z_editingFinished();
    void on_edtEllipsoidalPlaneListenerHeight_editingFinished();
    void on_edtEllipsoidalPlaneRotationAngle_editingFinished();
    void on_edtEllipsoidalPlaneLowerEdgeMajorAxis_editingFinished();
    void on_edtEllipsoidalPlaneLowerEdgeMinorAxis_editingFinished();
    void on_edtEllipsoidalPlaneUpperEdgeMajorAxis_editingFinished();
    void on_edtEllipsoidalPlaneUpperEdgeMinorAxis_editingFinished();
    void on_cmbEllipsoidalPlaneSpanAngleStart_currentIndexChanged(int index);
    void on_cmbEllipsoidalPlaneSpanAngle_currentIndexChanged(int index);
    void on_edtEllipsoidalPlaneLowerEdgeCurvature_editingFinished();
    void on_edtEllipsoidalPlaneUpperEdgeCurvature_editingFinished();
    void on_btnEllipsoidalPlaneLowerEdgeDecCurvature_clicked();
    void on_btnEllipsoidalPlaneLowerEdgeIncCurvature_clicked();
    void on_btnEllipsoidalPlaneUpperEdgeDecCurvature_clicked();
    void on_btnEllipsoidalPlaneUpperEdgeIncCurvature_clicked();

    // Triangular page.
    void on_edtTriangularPlaneName_editingFinished();
    void on_edtTriangularPlaneP0X_editingFinished();
    void on_edtTriangularPlaneP0Y_editingFinished();
    void on_edtTriangularPlaneP0Z_editingFinished();
    void on_edtTriangularPlaneP1X_editingFinished();
    void on_edtTriangularPlaneP1Y_editingFinished();
    void on_edtTriangularPlaneP1Z_editingFinished();
    void on_edtTriangularPlaneP2X_editingFinished();
    void on_edtTriangularPlaneP2Y_editingFinished();
    void on_edtTriangularPlaneP2Z_editingFinished();
    void on_edtTriangularPlaneP3X_editingFinished();
    void on_edtTriangularPlaneP3Y_editingFinished();
    void on_edtTriangularPlaneP3Z_editingFinished();
    void on_edtTriangularPlaneListenerHeight_editingFinished();
    void on_edtTriangularPlaneHorizontalAngle_editingFinished();

    // Mixed page.
    void on_edtVariousObjectsPosX_editingFinished();
    void on_edtVariousObjectsPosY_editingFinished();
    void on_edtVariousObjectsPosZ_editingFinished();
    void on_edtVariousObjectsListenerHeight_editingFinished();
    void on_edtVariousObjectsRotationAngle_editingFinished();

    void on_pbRelativeEditing_clicked();

private:
    enum class Coordinate
    {
        X,
        Y,
        Z
    };

    void DisplayRoomObjects(const QList<RoomObject*>& elements);
    void ConnectLineEditsTextEditedSignals(const QObject& parent);
    void UpdateRotationComboBoxState();
    void DisplayTrapezoidalPlanes(const QList<RoomObject*>& elements);
    void DisplayEllipsoidalPlanes(const QList<RoomObject*>& elements);
    void DisplayCircularPlanes(const QList<RoomObject*>& elements);
    void DisplayTriangularPlanes(const QList<RoomObject*>& elements);
    void DisplayCuboids(const QList<RoomObject*>& elements);
    void DisplayVariousRoomObjects(const QList<RoomObject*>& elements);

    // True once for the field that was typed into since the last handled
    // edit, and clears the mark: an edit runs only for that field.
    bool TakeTextEdited(const QObject* field);
    Units::MeasuringUnits MeasuringUnits() const;
    // The field's text as a value of the unit (an angle of a full circle
    // kept as typed with fullCircle); false when it does not read.
    bool ParseField(const LineEdit& field, Units::Unit unit, double& value, bool fullCircle = false) const;
    // An entry in a field: when the field was typed into and its text
    // reads as a value of the unit, build(value, compound) adds the steps
    // of one undo step, pushed when one of them changes the venue (a
    // selection alone is no change); then the page shows the model again.
    // Text that does not read, or a value the venue's bounds or the
    // element limit (an angle of more than a turn taken modulo 360), is
    // told to the user. build runs a first time on a compound that is
    // thrown away, to learn whether the edit changes anything before the
    // venue is touched: it must build commands only. True when the text
    // was taken and read.
    bool EditValue(LineEdit& field, Units::Unit unit, const std::function<void(double, EditorParentCommand*)>& build,
        bool fullCircle = false);
    // Whether build(value, ...) makes a command that changes the venue; the
    // venue is not touched.
    bool ChangesVenue(double value, const std::function<void(double, EditorParentCommand*)>& build);
    static bool ChangesVenue(const EditorParentCommand& compound);
    // The same with add(element, value, compound) for each displayed
    // element.
    void EditEach(
        LineEdit& field, Units::Unit unit, const std::function<void(RoomObject&, double, EditorParentCommand*)>& add);
    // The decimals the page shows values of the unit with.
    static int ShownPrecision(Units::Unit unit);
    void ShowLength(LineEdit& field, double metres, bool same) const;
    void ShowAngle(LineEdit& field, double degrees, bool same) const;
    // Rows of x, y and z fields, one per corner in venue coordinates.
    void ShowCorners(
        const QList<QList<LineEdit*>>& fields, const QList<Point>& corners, const QList<AbstractPlane*>& planes) const;
    // The members of an active multi-selection, after adding the command
    // that dissolves it to compound as its first part and dissolving it at
    // once (so that the commands built next see each member in its own
    // parent's frame); the displayed elements otherwise.
    QList<RoomObject*> TakeEditTargets(EditorParentCommand* compound);
    // A typed venue coordinate (axis 0 x, 1 y, 2 z) within the bounds that
    // the venue keeps its elements in; a limited one is told after the
    // edit, with the value the field then shows.
    double LimitToVenue(double value, int axis);

    void HandleOriginXEdit(LineEdit& field);
    void HandleOriginYEdit(LineEdit& field);
    void HandleOriginEdit(LineEdit& field, Coordinate coordinate);
    void HandleRotationZEdit(LineEdit& field);
    void HandleListenerHeightEdit(LineEdit& field);
    void HandleNameEdit(LineEdit& field);
    void HandleTrapezoidalCornerEdit(LineEdit& field, int corner, Coordinate coordinate);
    enum class TrapezoidalEdge
    {
        FrontHeight,
        FrontWidth,
        BackDistance,
        BackWidth,
        BackHeight
    };
    void HandleTrapezoidalEdgeEdit(LineEdit& field, TrapezoidalEdge edge);
    void HandleTriangularCornerEdit(LineEdit& field, int corner, Coordinate coordinate);
    void HandleCuboidDimensionEdit(LineEdit& field, Coordinate axis);
    // The height value of each displayed element of the kind (0: of every
    // kind), read in the venue as RoomObjectHelper::GetOriginZOfObject
    // shows it.
    void HandleHeightEdit(LineEdit& field, int kind);
    void HandleCircularEdgeZEdit(LineEdit& field, bool outer);
    void HandleCircularRadiusEdit(LineEdit& field, bool outer, bool axisB);
    void HandleCircularSpanEdit(LineEdit& field, bool start);
    void HandleEllipsoidalEdgeZEdit(LineEdit& field, bool upper);
    void HandleEllipsoidalAxisEdit(LineEdit& field, bool upper, bool minor);
    void HandleEllipsoidalCurvatureEdit(LineEdit& field, bool upper);
    void HandleEllipsoidalSpanChoice(const ComboBox& box, int index, bool start);
    void StepEllipsoidalCurvature(bool upper, bool decrement);
    void HandleCircularCornerEdit(LineEdit& field, int corner, Coordinate coordinate);

    ApplicationExtended_Interface* m_app = nullptr;
    QUndoStack& m_undoStack;
    Ui_RoomSettingsWidget* m_ui = nullptr;
    HeldElements m_selectedRoomObjects;
    bool m_textEdited = false;
    bool m_relativeEditing = false;
    // While EditValue's first run of its build learns what the edit would
    // change.
    bool m_trialEdit = false;
    // The dissolve of the multi-selection an edit has done, until the edit
    // is pushed or dropped.
    QUndoCommand* m_dissolved = nullptr;
    // The last typed coordinate was limited by the venue's bounds.
    bool m_valueLimited = false;
    RoomSettingsWidgetRelative* m_relativeSettingsWidget = nullptr;
    // The line edit typed into since the last handled edit.
    QPointer<QObject> m_textEditedField;
    // The selection and its members, followed for their changes and
    // deletion.
    FollowedElements* m_followed = nullptr;
    // The last element made within a change of many elements.
    QPointer<RoomObject> m_lastCreated;
    // The selection's members changed within a step of many.
    bool m_displayPending = false;
};
