#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

#include "Utility/Data/Point.h"

// Parameter records of the built cabinet kinds. Lengths in metres (the
// descriptor JSON gives millimetres), angles in degrees. Every record starts
// with the five fields of CabinetShapeBasic, copied from the basic record
// that was read first.
struct CabinetShapeBasic
{
    double width = 0.0;
    double height = 0.0;
    double depth = 0.0;
    // How far each trapezoid flank moves inwards from the front to the rear.
    double trapInset = 0.0;
    // Full angle between the two trapezoid flanks.
    double trapAngle = 0.0;
};

struct CabinetShapeLineArray : CabinetShapeBasic
{
    double depthPocket = 0.0;
    double widthPocket = 0.0;
    double widthPocketInner = 0.0;
    // Angle between the recess's side walls and the rear face; 90 is a
    // rectangular recess.
    double anglePocket = 0.0;
    double depthRigging = 0.0;
    double depthTransition = 0.0;
    double widthReduction = 0.0;
    double riggingInset = 0.0;
    double transitionInset = 0.0;
    double pocketInset = 0.0;
};

struct CabinetShapeCuboidTrapped : CabinetShapeBasic
{
    // Full bevel angles against the depth axis (not halved like trapAngle).
    double trapAngleLeft = 0.0;
    double trapAngleRight = 0.0;
    double depthToTrapLeft = 0.0;
    double depthToTrapRight = 0.0;
    double rearRightY = 0.0;
    double rearLeftY = 0.0;
};

struct CabinetShapeCuboidChamfered : CabinetShapeBasic
{
    // Measured forwards from the rear face and upwards from the bottom.
    double chamferDepth = 0.0;
    double chamferHeight = 0.0;
};

struct CabinetShapeMonitor : CabinetShapeBasic
{
    qint32 grillArcSections = 0;
    double grillRadius = 0.0;
    double grillStartAngle = 0.0;
    double grillEndAngle = 0.0;
};

struct CabinetShapeArcArray : CabinetShapeBasic
{
    double depthPocket = 0.0;
    double widthPocket = 0.0;
    double widthPocketInner = 0.0;
    double anglePocket = 0.0;
    double pocketInset = 0.0;
    qint32 grillArcSections = 0;
    // How far the grill bulges in front of the front plane.
    double grillFrontOffset = 0.0;
};

// Turns the "cabinet" object of a descriptor into its view map: "3D" (every
// four points one face), "top" and "side". Coordinates in metres in the
// cabinet frame: front face at x = 0, rear at x = -depth, y centred on the
// width, top at z = 0 and bottom at z = -height ("Monitor": floor at z = 0,
// rising to z = height).
//
// All operations are static and reentrant; they run wherever descriptors are
// read and never fail: degenerate dimensions give degenerate outlines.
class CabinetShapeCreator : public QObject
{
    Q_OBJECT

public:
    using ViewMap = QMap<QString, QList<Point>>;

    explicit CabinetShapeCreator(QObject* parent = nullptr);

    // Dispatches on the kind ("Arbitrary", "Cuboid", "Trapezoidal", ...);
    // an unknown kind gives a warning and an empty map.
    static ViewMap CreateCabinetShapeData(const QMap<QString, QVariant>& cabinet, const QString& cabinetShape);

    static ViewMap CreateShapeArbitrary(const QMap<QString, QVariant>& cabinet);

    static CabinetShapeBasic CalculateShapeDataBasic(const QMap<QString, QVariant>& cabinet);
    static CabinetShapeLineArray CalculateShapeDataLineArray(
        const QMap<QString, QVariant>& cabinet, const CabinetShapeBasic& basic);
    static CabinetShapeCuboidTrapped CalculateShapeDataCuboidTrapped(
        const QMap<QString, QVariant>& cabinet, const CabinetShapeBasic& basic);
    static CabinetShapeCuboidChamfered CalculateShapeDataCuboidChamfered(
        const QMap<QString, QVariant>& cabinet, const CabinetShapeBasic& basic);
    static CabinetShapeMonitor CalculateShapeDataMonitor(
        const QMap<QString, QVariant>& cabinet, const CabinetShapeBasic& basic);
    static CabinetShapeArcArray CalculateShapeDataArcArray(
        const QMap<QString, QVariant>& cabinet, const CabinetShapeBasic& basic);

    static ViewMap CreateShapeCuboidOrTrapezoidal(const CabinetShapeBasic& data);
    static ViewMap CreateShapeTrapezoidalLying(const CabinetShapeBasic& data);
    static ViewMap CreateShapeLineArray(const CabinetShapeLineArray& data);
    static ViewMap CreateShapeLineArrayStanding(const CabinetShapeLineArray& data);
    static ViewMap CreateShapeCuboidTrapped(const CabinetShapeCuboidTrapped& data);
    static ViewMap CreateShapeCuboidChamfered(const CabinetShapeCuboidChamfered& data);

    // The curved-grill kinds. A grill whose points cannot be computed (too
    // few sections, a trap angle of 0, an invalid arc) is built flat, with a
    // warning: every grill point falls on a front corner of the body, so the
    // views keep their point counts and the body stays closed.
    static ViewMap CreateShapeMonitor(const CabinetShapeMonitor& data);
    static ViewMap CreateShapeArcArray(const CabinetShapeArcArray& data);
    static ViewMap CreateShapeArcArrayStanding(const CabinetShapeArcArray& data);

    // Points on a circle about the origin in the x-z plane, angles in
    // degrees; sections points from startAngle in steps of
    // (endAngle - startAngle) / sections, endAngle itself excluded. Empty
    // for an invalid arc or more than MaxGrillPoints sections.
    static QVector<Point> CalculateArcCoordinates(double sections, double radius, double startAngle, double endAngle);
    // Profile of a grill bent over trapAngle (degrees): from (xSpan, 0,
    // most negative z) at the smallest angle to (0, 0, 0).
    static QVector<Point> CalculateBentGrillPointCoordinates(
        double sections, double xSpan, double zSpan, double trapAngle);
    // Odd multiples of angleStep / 2 up to trapAngle / 2 (degrees in,
    // radians out). Empty when angleStep is not positive or more than
    // MaxGrillPoints angles would result.
    static QVector<double> DivideTrapAngleByAngleStep(double angleStep, double trapAngle);
    static QVector<double> CalculateXValues(QVector<double> angles);
    static QVector<double> CalculateZValues(QVector<double> angles);
    // Maps the values linearly onto [0, span]; values that are all equal map
    // to 0.
    static QVector<double> NormalizeXValues(QVector<double> values, double span);
    // v -> (v / max - 1) * span / 2; all values map to 0 when the largest
    // value is 0.
    static QVector<double> NormalizeZValues(QVector<double> values, double span);

    // Upper bound on the points of one grill arc or profile; descriptor data
    // use five or six.
    static constexpr int MaxGrillPoints = 10000;
};
