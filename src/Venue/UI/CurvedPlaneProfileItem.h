#pragma once

#include "Venue/UI/AbstractRoomObjectItem.h"
#include "Venue/UI/EditorCommand.h"

#include <QLineF>
#include <QPainterPath>
#include <QRectF>
#include <QVector>

class CircularPlane;
class EllipsoidalPlane;
class QUndoCommand;

// The profile-view item of a curved plane (arc segment or superelliptic):
// the band between its inner and its outer edge seen from the side (scene
// x is venue x, scene y venue z), the two edge chords solid, the two ends
// of the span solid where they face the viewer and dashed otherwise. Two
// handles set the inner and the outer edge height; dragging the item or
// Up and Down move both heights. The kinds say which plane model is read.
class CurvedPlaneProfileItem : public AbstractRoomObjectItem
{
    Q_OBJECT

public:
    ~CurvedPlaneProfileItem() override;

    QList<ResizeItem*> GetHighlightedElementItems(ItemElement element) const override;
    void SetSubItemToolTips() override;
    void ProcessMouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void ProcessKeyPressEvent(QKeyEvent* event) override;
    void DisplayObjectGeometry() override;
    void OnSceneChanged(QGraphicsScene* scene) override;
    void ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position) override;
    void ProcessBeginGeometryChange() override;
    void ProcessEndGeometryChange() override;
    ItemChangeOp GetChangeOpFromResizeItem(const ResizeItem& handle) const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QRectF boundingRect() const override;
    QPainterPath shape() const override;

    void BuildGeometry();
    QPainterPath CreateShape() const;
    void SetSubItemPositionsToGeometry();

    // Null until the item's handles are made (EnsureSubItems).
    ResizeItem* GetInnerHeightItem() const { return m_innerHeightItem; }
    ResizeItem* GetOuterHeightItem() const { return m_outerHeightItem; }
    QVector<QLineF> GetSolidLines() const { return m_solidLines; }
    QVector<QLineF> GetDashedLines() const { return m_dashedLines; }

protected:
    // The plane's values as the two models name them.
    struct Edges
    {
        double start, span;
        double innerA, innerB, innerN, innerZ;
        double outerA, outerB, outerN, outerZ;
    };

    CurvedPlaneProfileItem(RoomObject& plane, QGraphicsItem* parent);
    void CreateSubItems() override;

    virtual Edges GetEdges() const = 0;
    virtual QList<Point> GetCorners() const = 0;
    virtual void SetInnerZ(double z) = 0;
    virtual void SetOuterZ(double z) = 0;
    virtual QUndoCommand* CreateInnerZCommand(double oldZ, double newZ, EditorCommand::Home home) const = 0;
    virtual QUndoCommand* CreateOuterZCommand(double oldZ, double newZ, EditorCommand::Home home) const = 0;
    virtual QUndoCommand* CreateMoveCommand(
        double oldInner, double oldOuter, double newInner, double newOuter, EditorCommand::Home home) const = 0;

private:
    // The element's corners in the venue frame.
    QList<Point> GlobalCorners() const;
    // The element's rotation about z with its group's.
    double SummedRotation() const;
    // The venue height of the element's origin, from which its edge heights
    // count.
    double OriginZ() const;

    RoomObject& m_element;
    QVector<QLineF> m_solidLines;
    QVector<QLineF> m_dashedLines;
    QPainterPath m_outline;
    QRectF m_boundingRect;
    ResizeItem* m_innerHeightItem = nullptr;
    ResizeItem* m_outerHeightItem = nullptr;
    double m_innerZBefore = 0.0;
    double m_outerZBefore = 0.0;
};

class CircularPlaneProfileItem : public CurvedPlaneProfileItem
{
    Q_OBJECT

public:
    enum
    {
        Type = VenueItemType::CircularPlaneProfile
    };

    CircularPlaneProfileItem(CircularPlane& plane, QGraphicsItem* parent);

    RoomObject* GetRoomObject() const override;
    int type() const override;

protected:
    Edges GetEdges() const override;
    QList<Point> GetCorners() const override;
    void SetInnerZ(double z) override;
    void SetOuterZ(double z) override;
    QUndoCommand* CreateInnerZCommand(double oldZ, double newZ, EditorCommand::Home home) const override;
    QUndoCommand* CreateOuterZCommand(double oldZ, double newZ, EditorCommand::Home home) const override;
    QUndoCommand* CreateMoveCommand(
        double oldInner, double oldOuter, double newInner, double newOuter, EditorCommand::Home home) const override;

private:
    CircularPlane& m_plane;
};

class EllipsoidalPlaneProfileItem : public CurvedPlaneProfileItem
{
public:
    enum
    {
        Type = VenueItemType::EllipsoidalPlaneProfile
    };

    EllipsoidalPlaneProfileItem(EllipsoidalPlane& plane, QGraphicsItem* parent);

    RoomObject* GetRoomObject() const override;
    int type() const override;

protected:
    Edges GetEdges() const override;
    QList<Point> GetCorners() const override;
    void SetInnerZ(double z) override;
    void SetOuterZ(double z) override;
    QUndoCommand* CreateInnerZCommand(double oldZ, double newZ, EditorCommand::Home home) const override;
    QUndoCommand* CreateOuterZCommand(double oldZ, double newZ, EditorCommand::Home home) const override;
    QUndoCommand* CreateMoveCommand(
        double oldInner, double oldOuter, double newInner, double newOuter, EditorCommand::Home home) const override;

private:
    EllipsoidalPlane& m_plane;
};
