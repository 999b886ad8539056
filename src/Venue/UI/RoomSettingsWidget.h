#pragma once

#include <QList>
#include <QWidget>

class ApplicationExtended_Interface;
class QLabel;
class QUndoStack;
class RoomObject;

// The settings of the selected venue elements beside the editors. This
// form shows what is selected (name, kind and origin); the field pages of
// each kind come with their editors, and FocusedElementChanged tells the
// page which field group has the focus.
class RoomSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    // The field group that has the keyboard focus: quadrangular page 1 P0,
    // 2 front width, 3 back x, 4 back width, 5 back height, 6 to 9 P1 to P4;
    // arc-segment page 10 P0, 11 back z, 12 to 15 P1 to P4; superelliptic
    // page 16 to 20 P0 to P4; triangular page 21 to 23 P1 to P3.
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

    RoomSettingsWidget(ApplicationExtended_Interface* application, QUndoStack* undoStack, QWidget* parent);

    void SetSelectedRoomObjects(const QList<RoomObject*>& elements);
    void UpdateWidgetToMeasuringSystem(bool metric);
    QString GetSummary() const;

signals:
    void FocusedElementChanged(RoomSettingsWidget::FocusedElement focused);

private:
    void UpdateSummary();

    ApplicationExtended_Interface* m_application = nullptr;
    QUndoStack* m_undoStack = nullptr;
    QList<RoomObject*> m_elements;
    QLabel* m_summary = nullptr;
};
