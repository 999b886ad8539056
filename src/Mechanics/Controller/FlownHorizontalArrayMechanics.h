#pragma once

#include "Mechanics/Controller/MainArrayMechanics.h"

// A main array flown horizontally: the cabinets hang side by side under the
// flying frame and fan out by their splays, counted outwards from the middle
// as pivot angles. Always stable.
class FlownHorizontalArrayMechanics : public MainArrayMechanics
{
    Q_OBJECT

public:
    using MainArrayMechanics::MainArrayMechanics;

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
