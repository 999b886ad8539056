#pragma once

#include "../projectfile/ProjectFileFixture.h"
#include "Application/Controller/ApplicationInstance.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/Cuboid.h"
#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/Data/TriangularPlane.h"

#include <QCoreApplication>
#include <QList>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace TestSupport
{

// The settings of a test program, kept in folder away from the user's: the
// venue page stores its splitters and table columns there.
inline void KeepSettingsIn(const QTemporaryDir& folder, const QString& program)
{
    QCoreApplication::setOrganizationName(QStringLiteral("TrevaloTests"));
    QCoreApplication::setApplicationName(program);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.filePath(QStringLiteral("settings")));
}

// A project on a fake application, which is also made the program's
// application, as the program's own is: the widget toolkit takes its
// settings from there. The venue page's commands, views and panels use
// only the venue and the application they are given.
struct VenueEditorFixture
{
    VenueEditorFixture()
    {
        m_previous = ApplicationInstance::Get();
        ApplicationInstance::Set(&project.application);
    }
    ~VenueEditorFixture() { ApplicationInstance::Set(m_previous); }

    VenueManager* Venue() const { return project.project.GetVenueManager(); }

    // A quadrangular plane of corners P1 (front left), P2 (back left), P3
    // (back right), P4 (front right), metres.
    TrapezoidalPlane* AddPlane(const QString& name, const QList<Point>& corners)
    {
        auto* plane = new TrapezoidalPlane(&project.application, project.project.GetProjectServiceProvider());
        plane->SetName(name);
        plane->SetPoints(corners);
        Venue()->AddRoomObject(plane);
        return plane;
    }

    // A box of length along x, width across y and height (metres) whose
    // origin, the middle of its x = 0 side at floor level, is at origin.
    Cuboid* AddCuboid(const QString& name, double length, double width, double height, const Point& origin)
    {
        auto* cuboid = new Cuboid(&project.application, project.project.GetProjectServiceProvider());
        cuboid->SetName(name);
        cuboid->SetLength(length);
        cuboid->SetWidth(width);
        cuboid->SetHeight(height);
        cuboid->SetOrigin(origin);
        Venue()->AddRoomObject(cuboid);
        return cuboid;
    }

    // An arc segment about origin: radii along x (A) and y (B), from the
    // start angle over the span (degrees), both edges at height 0.
    CircularPlane* AddArc(const QString& name, double innerA, double outerA, double innerB, double outerB, double start,
        double span, const Point& origin = Point())
    {
        auto* plane = new CircularPlane(&project.application, project.project.GetProjectServiceProvider());
        plane->SetName(name);
        // Inner radii first to 0: an outer radius is never below its inner.
        plane->SetInnerRadiusA(0.0);
        plane->SetInnerRadiusB(0.0);
        plane->SetOuterRadiusA(outerA);
        plane->SetInnerRadiusA(innerA);
        plane->SetOuterRadiusB(outerB);
        plane->SetInnerRadiusB(innerB);
        plane->SetInnerZ(0.0);
        plane->SetOuterZ(0.0);
        plane->SetStartSpanAngle(start);
        plane->SetSpanAngle(span);
        plane->SetOrigin(origin);
        Venue()->AddRoomObject(plane);
        return plane;
    }

    // A superelliptic segment of one exponent for both edges.
    EllipsoidalPlane* AddEllipse(const QString& name, double innerA, double outerA, double innerB, double outerB,
        double start, double span, double exponent = 2.0, const Point& origin = Point())
    {
        auto* plane = new EllipsoidalPlane(&project.application, project.project.GetProjectServiceProvider());
        plane->SetName(name);
        plane->SetInnerA(0.0);
        plane->SetInnerB(0.0);
        plane->SetOuterA(outerA);
        plane->SetInnerA(innerA);
        plane->SetOuterB(outerB);
        plane->SetInnerB(innerB);
        plane->SetInnerN(exponent);
        plane->SetOuterN(exponent);
        plane->SetInnerZ(0.0);
        plane->SetOuterZ(0.0);
        plane->SetStartAngle(start);
        plane->SetSpanAngle(span);
        plane->SetOrigin(origin);
        Venue()->AddRoomObject(plane);
        return plane;
    }

    // A triangular plane of the given corners (its own frame) about origin.
    TriangularPlane* AddTriangle(const QString& name, const QList<Point>& corners, const Point& origin = Point())
    {
        auto* plane = new TriangularPlane(&project.application, project.project.GetProjectServiceProvider());
        plane->SetName(name);
        plane->SetPoints(corners);
        plane->SetOrigin(origin);
        Venue()->AddRoomObject(plane);
        return plane;
    }

    RoomObjectGroup* Group(const QList<RoomObject*>& members) { return Venue()->CreateRoomObjectGroup(members); }

    // The three planes of the example project "Arena".
    void AddArenaPlanes()
    {
        AddPlane(QStringLiteral("Floor"), {Point(2, 15, 0), Point(40, 15, 0), Point(40, -15, 0), Point(2, -15, 0)});
        AddPlane(
            QStringLiteral("Tribune"), {Point(42, 18, 1), Point(60, 18, 10), Point(60, -18, 10), Point(42, -18, 1)});
        AddPlane(
            QStringLiteral("Balcony left"), {Point(10, 20, 6), Point(10, 26, 9), Point(38, 26, 9), Point(38, 20, 6)});
        Venue()->RecalculateRoomObjectsOrder();
    }

    void SetImperial(bool imperial)
    {
        project.project.GetProjectServiceProvider()->GetProjectSettings()->SetMeasuringUnits(
            imperial ? Units::Imperial : Units::Metric, Celsius);
    }

    ProjectFixture project;

private:
    ApplicationExtended_Interface* m_previous = nullptr;
};

} // namespace TestSupport
