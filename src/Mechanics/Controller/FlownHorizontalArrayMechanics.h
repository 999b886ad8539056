#pragma once

#include "Mechanics/Controller/MainArrayMechanics.h"

class FlownHorizontalArrayMechanics : public MainArrayMechanics
{
    Q_OBJECT

public:
    FlownHorizontalArrayMechanics(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& services, QObject* parent = nullptr);
    // The services of the other; the rigging lists start empty.
    FlownHorizontalArrayMechanics(const FlownHorizontalArrayMechanics& other, QObject* parent = nullptr);
    // Copies nothing.
    FlownHorizontalArrayMechanics& operator=(const FlownHorizontalArrayMechanics& other);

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
