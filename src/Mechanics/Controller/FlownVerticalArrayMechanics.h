#pragma once

#include "Mechanics/Controller/MainArrayMechanics.h"

class FlownVerticalArrayMechanics : public MainArrayMechanics
{
    Q_OBJECT

public:
    FlownVerticalArrayMechanics(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& services, QObject* parent = nullptr);
    // The services of the other; the rigging lists start empty.
    FlownVerticalArrayMechanics(const FlownVerticalArrayMechanics& other, QObject* parent = nullptr);
    // Copies nothing.
    FlownVerticalArrayMechanics& operator=(const FlownVerticalArrayMechanics& other);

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
