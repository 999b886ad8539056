#pragma once

#include "Mechanics/Controller/MainArrayMechanics.h"

// A main array standing as a vertical column (stacked, or on a cart): the
// base element when the first cabinet may not stand on the ground, then the
// cabinets upwards, tilted from the first main-array top on by the stacked
// splay. Stable while the centre of gravity is seen from both tipping edges
// under at most 60 degrees.
class StackedVerticalArrayMechanics : public MainArrayMechanics
{
    Q_OBJECT

public:
    using MainArrayMechanics::MainArrayMechanics;

    // Both limits 0: a stacked column carries no rigging load.
    QVariant CalculateLoadLimits(QObject* series, const QSharedPointer<RiggingHardware>& flyingFrame,
        QObject* mainArray, double horizontalAngle, double weight) override;
    void TraceStackedArrayRiggingMechanics(QStringList& traceLines) const;
    void TraceStackedArrayRiggingMechanicsElement(RiggingObject_Interface* element, int index, double& weight,
        Point& centreOfGravity, QStringList& traceLines) const;
    void TraceStackedArrayStability(double frontAngle, double rearAngle, bool stable, QStringList& traceLines) const;
    void CalculateRiggingList(const MainArray_Interface::RiggingHardwareElements& elements,
        const QList<QSharedPointer<Loudspeaker>>& cabinets, QObject* series, Trevalo::Mounting mounting,
        bool compressionMode, bool customRigging) override;
    void CalculateRiggingMechanics(bool currentList, double verticalAngle, double horizontalAngle,
        const QSharedPointer<RiggingHardware>& topElement, const Point& origin, QObject* series, double& weight,
        Point& centreOfGravity, Trevalo::Mounting mounting, QStringList& traceLines, bool reverseOrder) const override;
    Size CalculateSize(const Point& origin, double horizontalAngle, double& heightOfLowestEdge) const override;
    bool CalculateStability(const Point& centreOfGravity, double horizontalAngle, const Point& origin,
        QStringList& traceLines) const override;
};
