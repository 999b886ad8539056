#pragma once

#include "Venue/UI/HeldElements.h"
#include "Venue/Data/ListeningPlane.h"

#include <QList>
#include <QSet>
#include <QWidget>

class ApplicationExtended_Interface;
class DoubleSpinBox;
class FollowedElements;
class EditorParentCommand;
class QUndoStack;
class RoomObject;
class Ui_RoomSettingsWidgetRelative;

// The settings panel's second face: steppers that move or resize the
// selected venue elements by 0.1 (1.0 with Ctrl) in model units, whatever
// the measuring units, and one entry per page for the absolute rotation.
// Each click is one undo step. The selection of the venue's
// multi-selection stands for its members: its position steppers and its
// rotation move and turn them as one body; a single element is moved and
// turned itself.
class RoomSettingsWidgetRelative : public QWidget
{
    Q_OBJECT

public:
    RoomSettingsWidgetRelative(ApplicationExtended_Interface* app, QUndoStack& undoStack, QWidget* parent);
    ~RoomSettingsWidgetRelative() override;

    void SetSelectedRoomObjects(const QList<RoomObject*>& elements);

    QList<RoomObject*> GetSelectedRoomObjects() const { return m_selectedRoomObjects; }
    RoomObject* GetMultiselectionGroup() const { return m_multiselectionGroup; }
    // The page shown for the selection, and its rotation entry.
    QWidget* GetShownPage() const;
    DoubleSpinBox* GetRotationEntry() const;

private slots:
    void OnRoomObjectChanged();
    void OnVenueChangesFinished();

    void OnGeometryChanged();
    void OnPlaneTypeChanged();

    void on_incDecTrapezoidalPlanePosX_IncDecClicked(bool decrement);
    void on_incDecTrapezoidalPlanePosY_IncDecClicked(bool decrement);
    void on_incDecTrapezoidalPlanePosZ_IncDecClicked(bool decrement);
    void on_incDecTrapezoidalPlaneFrontWidth_IncDecClicked(bool decrement);
    void on_incDecTrapezoidalPlaneBackDepth_IncDecClicked(bool decrement);
    void on_incDecTrapezoidalPlaneBackWidth_IncDecClicked(bool decrement);
    void on_incDecTrapezoidalPlaneBackHeight_IncDecClicked(bool decrement);
    void on_incDecTrapezoidalPlaneRotation_ValueChanged(double value);

    void on_incDecMDepth_IncDecClicked(bool decrement);
    void on_incDecMWidth_IncDecClicked(bool decrement);
    void on_incDecMHeight_IncDecClicked(bool decrement);
    void on_incDecMRotation_ValueChanged(double value);

    void on_incDecCircularPlaneDepth_IncDecClicked(bool decrement);
    void on_incDecCircularPlaneWidth_IncDecClicked(bool decrement);
    void on_incDecCircularPlaneHeight_IncDecClicked(bool decrement);
    void on_incDecCircularPlaneBackHeight_IncDecClicked(bool decrement);
    void on_incDecCircularPlaneInnerRadiusA_IncDecClicked(bool decrement);
    void on_incDecCircularPlaneOuterRadiusA_IncDecClicked(bool decrement);
    void on_incDecCircularPlaneInnerRadiusB_IncDecClicked(bool decrement);
    void on_incDecCircularPlaneOuterRadiusB_IncDecClicked(bool decrement);
    void on_incDecCircularPlaneStartSpanAngle_IncDecClicked(bool decrement);
    void on_incDecCircularPlaneSpanAngle_IncDecClicked(bool decrement);
    void on_incDecCircularPlaneRotationAngle_ValueChanged(double value);

    void on_incDecEllipsoidalPlanePosX_IncDecClicked(bool decrement);
    void on_incDecEllipsoidalPlanePosY_IncDecClicked(bool decrement);
    void on_incDecEllipsoidalPlanePosZ_IncDecClicked(bool decrement);
    void on_incDecEllipsoidalPlaneSpanStart_IncDecClicked(bool decrement);
    void on_incDecEllipsoidalPlaneSpan_IncDecClicked(bool decrement);
    void on_incDecEllipsoidalPlaneLowerEdgeMajorAxis_IncDecClicked(bool decrement);
    void on_incDecEllipsoidalPlaneLowerEdgeMinorAxis_IncDecClicked(bool decrement);
    void on_incDecEllipsoidalPlaneLowerEdgeCurvature_IncDecClicked(bool decrement);
    void on_incDecEllipsoidalPlaneUpperEdgeMajorAxis_IncDecClicked(bool decrement);
    void on_incDecEllipsoidalPlaneUpperEdgeMinorAxis_IncDecClicked(bool decrement);
    void on_incDecEllipsoidalPlaneUpperEdgeCurvature_IncDecClicked(bool decrement);
    void on_incDecEllipsoidalPlaneRotation_ValueChanged(double value);

    void on_incDecCuboidPosX_IncDecClicked(bool decrement);
    void on_incDecCuboidPosY_IncDecClicked(bool decrement);
    void on_incDecCuboidPosZ_IncDecClicked(bool decrement);
    void on_incDecCuboidDepth_IncDecClicked(bool decrement);
    void on_incDecCuboidWidth_IncDecClicked(bool decrement);
    void on_incDecCuboidHeight_IncDecClicked(bool decrement);
    void on_incDecCuboidRotation_ValueChanged(double value);

    void on_incDecTriangularPlanePosX_IncDecClicked(bool decrement);
    void on_incDecTriangularPlanePosY_IncDecClicked(bool decrement);
    void on_incDecTriangularPlanePosZ_IncDecClicked(bool decrement);
    void on_incDecTriangularPlaneRotation_ValueChanged(double value);

private:
    void OnRoomObjectsAboutToBeDeleted(const QSet<const RoomObject*>& elements);
    void ResetWidgets();
    void UpdateGeometry();
    void DisplayRoomObjects(const QList<RoomObject*>& elements);
    void UpdateRotationComboBoxState();
    void ConnectSignals(const QList<RoomObject*>& elements);
    QWidget* PageOf(int type) const;
    DoubleSpinBox* RotationEntryOf(int type) const;
    RoomObject* VenueMultiselectionGroup() const;

    // 0.1, or 1.0 with Ctrl; negative for the minus button.
    static double Step(bool decrement);
    // Each element's origin with one coordinate stepped and rounded to the
    // centimetre; elements that would not move are left out.
    void StepOrigins(const QList<RoomObject*>& elements, int axis, double step, EditorParentCommand& compound);
    // The multi-selection moves as one body when the panel shows its
    // members; otherwise each shown element moves.
    void StepSelectionOrigin(int axis, bool decrement);
    void StepOwnOrigins(int axis, bool decrement);
    // One undo step of the stepped origins of the elements.
    void StepOriginsOf(const QList<RoomObject*>& elements, int axis, double step);
    // One undo step of what add(element, compound) builds for each of the
    // elements; none when it builds nothing.
    template <class Element, class Add>
    void StepEach(const QList<Element*>& elements, Add add);
    // Semi-axis index (lower A, lower B, upper A, upper B) of every shown
    // superelliptic plane.
    void StepEllipsoidalAxis(int index, bool decrement);
    void Rotate(double value);

    ApplicationExtended_Interface* m_app = nullptr;
    // Members changed within a step of many, shown at its end.
    bool m_displayPending = false;
    bool m_sharedTypePending = false;
    // The selected elements and their members.
    FollowedElements* m_followed = nullptr;
    HeldElements m_selectedRoomObjects;
    QUndoStack& m_undoStack;
    QPointer<RoomObject> m_multiselectionGroup;
    int m_sharedObjectType = 0;
    Ui_RoomSettingsWidgetRelative* m_ui = nullptr;
};
