#pragma once

#include <QRectF>

class QGraphicsScene;
class QGraphicsView;

namespace VenueEditorGeometry
{
// The venue's extent in the top view (x, y) and in the profile view (x, z),
// grown by 10 m on every side; +-10 m without a venue (metres).
QRectF TopViewRect();
QRectF ProfileViewRect();
// Sets rect as the scene rectangle unless it is (fuzzily) the one set, and
// then scrolls the selected venue items into view with the margins
// (pixels). False when nothing changed.
bool FollowVenue(QGraphicsView& view, const QRectF& rect, int xMargin, int yMargin);
} // namespace VenueEditorGeometry
