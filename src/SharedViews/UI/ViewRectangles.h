#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Data/Point.h"
#include "Utility/UI/UiUtilities.h"

#include <QList>
#include <QRectF>
#include <QSharedPointer>
#include <QSizeF>

class ListeningPlane;
class Loudspeaker;
class Plane;
class QObject;

// The rectangles the views show of the model: UiUtilities' rectangles of
// plane rectangles and points, taken from the listening planes and
// cabinets themselves, and the section diagrams' rectangles.
namespace ViewRectangles
{
// The enabled planes with a size give their top-view rectangles, the
// cabinets their mounting points (see UiUtilities).
QRectF CalculateBoundingRectUnscaled(const QList<QSharedPointer<ListeningPlane>>& planes,
    const QList<QSharedPointer<Loudspeaker>>& loudspeakers, UiUtilities::ViewDirection direction);
QRectF CalculateBoundingRect(const QList<QSharedPointer<ListeningPlane>>& planes,
    const QList<QSharedPointer<Loudspeaker>>& loudspeakers, const QSizeF& size, UiUtilities::ViewDirection direction);
bool CalculateScalingDirection(const QList<QSharedPointer<ListeningPlane>>& planes,
    const QList<QSharedPointer<Loudspeaker>>& loudspeakers, const QSizeF& size, UiUtilities::ViewDirection direction);

// The section diagram's rectangle in aiming coordinates (x along the
// aiming direction, z up): the listening points of every plane along
// the section (with onlyValid only those the cabinet covers) and the
// cabinet's centre of audio, mapped about its mounting point.
QRectF CalculateBoundingRectForListeningPoints(const QList<QSharedPointer<ListeningPlane>>& planes,
    const Plane& section, const QSharedPointer<Loudspeaker>& loudspeaker, double angle, const QSizeF& size,
    bool onlyValid);
// The same for the cabinets of one source group, mapped about origin;
// with onlyValid only the points the array's vertical coverage reaches.
// Empty without cabinets.
QRectF CalculateBoundingRectForListeningPoints(const QList<QSharedPointer<ListeningPlane>>& planes,
    const Plane& section, const QList<QSharedPointer<Loudspeaker>>& loudspeakers, QObject* sourceGroup,
    const Point& origin, double angle, const QSizeF& size, bool onlyValid, Trevalo::Mounting mounting);
// The listening points the two above have looked at since the start, each
// checked against the cabinets' coverage where only valid ones count: the
// work of a section diagram's layout over a venue's planes.
qint64 ListeningPointsLookedAt();
} // namespace ViewRectangles
