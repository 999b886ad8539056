#pragma once

#include "Utility/UI/DragAndDropList/DragAndDropItem.h"

#include <QIcon>
#include <QPointer>

#include <functional>

class ApplicationExtended_Interface;
class Ui_CBeamcraftSlotWidgetClass;

namespace Beamcraft
{
class BeamcraftSlotSettings;

// One row of the Beamcraft dialog's slot list: the slot number (or the
// warning icon of a slot that needs attention), the slot name and a clear
// button. The row only reports: selection, renaming and clear requests go
// to the dialog, which carries them out. The bypass row cannot be renamed,
// cleared or dragged. GUI thread only.
class BeamcraftSlotWidget : public DragAndDropItem
{
    Q_OBJECT
    Q_PROPERTY(Beamcraft::BeamcraftSlotSettings* GetBeamcraftSlot READ GetBeamcraftSlot WRITE SetBeamcraftSlot)

public:
    // A press and a move of at least this many pixels (Manhattan distance)
    // start a drag.
    static constexpr int DragStartDistance = 6;

    // Runs a row's drag and returns its action; empty: the drag's own
    // exec() with the move action. Tests replay a drop through it.
    using DragRunner = std::function<Qt::DropAction(QDrag*)>;
    static void SetDragRunner(DragRunner runner);

    BeamcraftSlotWidget(ApplicationExtended_Interface* application, BeamcraftSlotSettings* slot,
        BeamcraftSlotSettings* partnerSlot, QWidget* parent = nullptr);
    ~BeamcraftSlotWidget() override;

    BeamcraftSlotSettings* GetBeamcraftSlot() const;
    // Shows other settings; their signals are not connected.
    void SetBeamcraftSlot(BeamcraftSlotSettings* slot);

    void Update();
    void UpdateIcons(bool dayMode);
    bool IsEnabled() const;
    void SetEnabled(bool enabled);
    bool IsSelected() const;
    void SetSelected(bool selected, bool force);
    // Selects the slot above (-1) or below (1) and gives its name the
    // focus; false where there is none to take. A name being typed is
    // taken for this row's own slot first.
    bool StepToNeighbour(int step);
    void SetDragAndDropStyle(const QString& style);

    QString GetMimeType() const override;
    QDrag* GetDragObject() override;
    void StartDragAndDrop() override;

public slots:
    void OnBeamcraftSlotCleared();
    void OnSlotSettingsChanged();
    void OnDayModeChanged(bool day);
    void OnIndexUpdate(int newIndex);

signals:
    void Selected(int slotNumber);
    // A name typed for the slot of this number (the row's own).
    void NameChanged(int slotNumber, const QString& name);
    void AboutToBeCleared(int slotNumber);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A move over the bare row never starts a drag.
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void on_ledQhSlotName_editingFinished();
    void on_pbClearQhSlot_clicked();

private:
    // Hands the name field's text to the dialog for this row's slot, or
    // tells why it is refused and shows the slot's name again.
    void CommitName();
    // Only the selected row's controls are Tab stops.
    void UpdateTabStops();
    void SelectByUser();
    // The mouse event's position in the row's coordinates.
    QPoint RowPosition(QObject* watched, QEvent* event) const;
    void SetContentStyle();
    // The run of the drag; the move action only.
    Qt::DropAction ExecuteDrag(QDrag* drag) override;

    ApplicationExtended_Interface* m_application = nullptr;
    Ui_CBeamcraftSlotWidgetClass* m_ui = nullptr;
    QPointer<BeamcraftSlotSettings> m_slot;
    QPointer<BeamcraftSlotSettings> m_partnerSlot;
    QIcon m_clearIcon;
    QIcon m_clearIconDisabled;
    bool m_selected = false;
    bool m_enabled = true;
    bool m_dayMode = true;
    bool m_pressed = false;
};
} // namespace Beamcraft
