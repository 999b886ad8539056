#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Data/Point.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QVector>

class ListeningPlane;
class Loudspeaker;
class Plane;
class RiggingHardware;

namespace Mechanics
{

// The vertical aim of a flown main array in one step: the top cabinet at
// the farthest audience point, splays growing geometrically down the array
// so the lowest cabinet reaches the nearest point, rescaled until they add
// up to the angle between those aims. Angles in degrees (elevation
// positive upwards), distances in metres. Static operations only.
class AutoSplay : public QObject
{
    Q_OBJECT

public:
    // Rescaling passes of the splay distribution.
    static constexpr int RescalingPasses = 19;

    explicit AutoSplay(QObject* parent = nullptr);

    // The whole calculation. Fails, leaving the outputs as they were, when
    // there are no tops, no cut qualifies, or the aims leave no angle to
    // spread (a single top only needs the far aim: splay 0). Every splay
    // returned lies within its cabinet's allowed range.
    static Trevalo::ReturnData CalculateAutoSplay(const QList<QSharedPointer<Loudspeaker>>& cabinets,
        const QList<QSharedPointer<Loudspeaker>>& tops, Trevalo::SplayAngleRange range, const Plane& aimingPlane,
        double horizontalAngle, QObject* series, Trevalo::Mounting mounting, const Point& origin,
        const QList<QSharedPointer<ListeningPlane>>& listeningPlanes, double& frameVerticalAngle,
        QList<double>& splayAngles, QVector<int>& setupKeys);

    // Updates the four values from every qualifying cut; false when none
    // qualified.
    static bool CalculateAnglesDistances(const QList<QSharedPointer<Loudspeaker>>& cabinets,
        const QList<QSharedPointer<Loudspeaker>>& tops, const Plane& aimingPlane, double horizontalAngle,
        QObject* series, Trevalo::Mounting mounting, const Point& origin,
        const QList<QSharedPointer<ListeningPlane>>& listeningPlanes, double& nearAngle, double& farAngle,
        double& minimumDistance, double& maximumDistance);

    static QList<double> CalculateSplayAngles(double nearAngle, double farAngle, double minimumDistance,
        double maximumDistance, const QList<QSharedPointer<Loudspeaker>>& tops, Trevalo::SplayAngleRange range);
    static void AddSplayAngles(int index, QList<double>& splayAngles, double baseSplay, double distanceRatio,
        const QList<QSharedPointer<Loudspeaker>>& tops, Trevalo::SplayAngleRange range, double& splaySum);
    // One rescaling pass; scale becomes the new sum over totalAngle.
    static void CalculatePercentage(
        const QList<QSharedPointer<Loudspeaker>>& tops, QList<double>& splayAngles, double& scale, double totalAngle);

    // Subwoofers to splay 0, the frame to the frame angle (0.1 degree
    // steps), the tops to whole-degree splays and their setup keys when
    // the three lists match in length.
    static void ConfigureArray(const QList<double>& splayAngles, const QVector<int>& setupKeys,
        double frameVerticalAngle, RiggingHardware* flyingFrame, const QList<QSharedPointer<Loudspeaker>>& tops,
        const QList<QSharedPointer<Loudspeaker>>& subs);
    static void ConfigureVerticalAngleForFlyingFrame(RiggingHardware* flyingFrame, double degrees);
    static void ConfigureSplaysForSubs(const QList<QSharedPointer<Loudspeaker>>& subs);

private:
    // Largest (or smallest) allowed splay of the cabinet; 0 without any.
    static double LargestSplay(const Loudspeaker& cabinet);
    static double SmallestSplay(const Loudspeaker& cabinet);
};

} // namespace Mechanics
