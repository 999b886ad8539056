#pragma once

#include "Mechanics/Controller/MainArrayMechanics.h"

// A main array hanging as a vertical line (mountings flown and flown for
// installation): the flying frame on top, the cabinets below it, each at
// the connection point of the one above and tilted by the splays summed so
// far, the compression frame at the bottom in compression mode. Always
// stable.
class FlownVerticalArrayMechanics : public MainArrayMechanics
{
    Q_OBJECT

public:
    using MainArrayMechanics::MainArrayMechanics;

    // Places the grab link between the top frame and the compression frame
    // and adds its weight to the sums; the current-list pass must run first
    // (the zero-degrees pass reuses its chain length).
    static void CalculateCompressionMechanics(bool currentList, RiggingHardware* topFrame,
        RiggingHardware* compressionFrame, double& weight, Point& centreOfGravity, CompressionGrabLinkData& grabLink,
        double topCabinetHeight);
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
