#pragma once

#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/AbstractPlane.h"
#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/Cuboid.h"
#include "Venue/Data/EllipsoidalPlane.h"

#include <QColor>
#include <QTest>
#include <QUndoStack>
#include <QString>
#include <QStringList>

#include <cmath>

namespace TestSupport
{

// The venue as text, one line per element in list order: everything the
// editor's commands may change, so that two states compare as strings.
inline QString Number(double value)
{
    // Rounded so that a value set back through the model compares equal.
    const double rounded = std::round(value * 10000.0) / 10000.0;
    return QString::number(rounded == 0.0 ? 0.0 : rounded, 'f', 4);
}

inline QString Text(const Point& point)
{
    return QStringLiteral("(%1 %2 %3)").arg(Number(point.x()), Number(point.y()), Number(point.z()));
}

// One line per element in list order: what the commands may change.
inline QString ElementState(const VenueManager& venue, const RoomObject& element)
{
    QStringList parts{element.GetName(), QString::number(element.GetObjectType()),
        QString::number(element.GetPlaneType()), QString::number(element.GetOrderIndex()),
        QStringLiteral("in:%1").arg(element.GetParentId() && venue.GetRoomObject(element.GetParentId())
                ? venue.GetRoomObject(element.GetParentId())->GetName()
                : QString()),
        Text(element.GetOrigin()), Number(element.GetRotationZ()), Text(element.GetScaleFactor()),
        Number(element.GetListenerHeight()), element.GetColor().name(QColor::HexArgb),
        QStringLiteral("%1%2%3").arg(element.GetEnabled()).arg(element.GetTransparent()).arg(element.GetLocked())};
    if (const auto* plane = qobject_cast<const AbstractPlane*>(&element))
        for (const Point& point : plane->GetPoints())
            parts << Text(point);
    if (const auto* arc = qobject_cast<const CircularPlane*>(&element))
        parts << Number(arc->GetInnerRadiusA()) << Number(arc->GetOuterRadiusA()) << Number(arc->GetInnerRadiusB())
              << Number(arc->GetOuterRadiusB()) << Number(arc->GetStartSpanAngle()) << Number(arc->GetSpanAngle())
              << Number(arc->GetInnerZ()) << Number(arc->GetOuterZ());
    if (const auto* ellipse = qobject_cast<const EllipsoidalPlane*>(&element))
        parts << Number(ellipse->GetStartAngle()) << Number(ellipse->GetSpanAngle()) << Number(ellipse->GetInnerA())
              << Number(ellipse->GetInnerB()) << Number(ellipse->GetInnerN()) << Number(ellipse->GetInnerZ())
              << Number(ellipse->GetOuterA()) << Number(ellipse->GetOuterB()) << Number(ellipse->GetOuterN())
              << Number(ellipse->GetOuterZ());
    if (const auto* cuboid = qobject_cast<const Cuboid*>(&element))
        parts << Number(cuboid->GetLength()) << Number(cuboid->GetWidth()) << Number(cuboid->GetHeight());
    return parts.join(QLatin1Char(' '));
}

inline QString VenueState(const VenueManager& venue)
{
    QStringList lines;
    for (const RoomObject* element : venue.GetRoomObjects(true, true))
        lines << ElementState(venue, *element);
    return lines.join(QLatin1Char('\n'));
}

// After one user action that pushed the steps of the given texts onto an
// empty stack: the venue differs from before; undoing the steps brings it
// back to before, redoing them to after.
inline void CheckUndoRedo(QUndoStack& stack, const VenueManager& venue, const QString& before, const QStringList& texts)
{
    const QString after = VenueState(venue);
    QVERIFY2(after != before, qPrintable(after));
    QStringList pushed;
    for (int i = 0; i < stack.count(); ++i)
        pushed << stack.text(i);
    QCOMPARE(pushed, texts);
    for (int i = 0; i < texts.size(); ++i)
        stack.undo();
    QCOMPARE(VenueState(venue), before);
    for (int i = 0; i < texts.size(); ++i)
        stack.redo();
    QCOMPARE(VenueState(venue), after);
}

} // namespace TestSupport
