#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Data/Point.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

class Loudspeaker;

// The aiming geometry of a main array. Aiming coordinates: x along the
// array's horizontal aiming direction, y across it, z up (metres).
class MainArrayGeometry : public QObject
{
    Q_OBJECT

public:
    explicit MainArrayGeometry(QObject* parent = nullptr);

    // point less the origin's x and y (z unchanged), turned about z by
    // -angle degrees.
    static Point MapToAiming(const Point& point, const Point& origin, double angle);
    // The inverse: turned about z by angle degrees, plus (origin x, origin y, 0).
    static Point MapFromAiming(const Point& point, const Point& origin, double angle);
    // True when the point lies within the vertical coverage of the array's
    // cabinets: between the upper edge of the first and the lower edge of the
    // last cabinet's nominal vertical dispersion.
    static bool IsValidListeningPoint(const Point& point, QObject* mainArray,
        const QList<QSharedPointer<Loudspeaker>>& loudspeakers, Trevalo::Mounting mounting);
};
