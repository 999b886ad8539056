#pragma once

#include "../acoustics/AcousticFixture.h"
#include "../loudspeaker/CabinetTestSupport.h"

#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QSharedPointer>

#include <cmath>
#include <memory>

namespace TestSupport
{

// A cabinet model of one omnidirectional source on a flat channel.
class OmniDescriptor : public FakeDescriptor
{
public:
    OmniDescriptor()
        : FakeDescriptor(QStringLiteral("Omni"), Trevalo::LoudspeakerTop), source(new FlatSourceDescriptor(this))
    {
    }
    FlatSourceDescriptor* source;
    QList<QObject*> GetSourcePointDescriptors() const override { return {source}; }
};

// A project without air absorption whose venue and point-source group a
// test fills; the group is the project's, which the fake application's SPL
// entry sums as the program's does.
struct MappingFixture
{
    MappingFixture()
    {
        project().GetProjectServiceProvider()->GetProjectSettings()->SetAirAbsorption(false);
        group = QSharedPointer<PointSourceGroup>::create(&fixture.application, project().GetProjectServiceProvider());
        project().GetSourceGroupsManager()->AddSourceGroup(group);
    }

    TrevaloProject& project() { return fixture.project; }
    FakeApplication& application() { return fixture.application; }
    ViewManager* viewManager() { return fixture.project.GetViewManager(); }
    VenueManager* venue() { return fixture.project.GetVenueManager(); }

    // An omnidirectional source at the point (m) in the group.
    QSharedPointer<Loudspeaker> AddSource(const Point& at)
    {
        models.push_back(std::make_unique<OmniDescriptor>());
        auto cabinet =
            QSharedPointer<Loudspeaker>::create(7, &fixture.application, project().GetProjectServiceProvider());
        cabinet->SetDescriptor(models.back().get(), false, false);
        for (SourcePoint* source : cabinet->GetSourcePoints())
            source->SetCenter(at);
        QList<QSharedPointer<Loudspeaker>> cabinets = group->GetAllLoudspeakers(false, false);
        cabinets.append(cabinet);
        group->SetAllLoudspeakers(cabinets);
        return cabinet;
    }

    // A horizontal rectangle from (x0, y0) to (x1, y1) at z, listeners at
    // the given height above it.
    TrapezoidalPlane* AddPlane(double x0, double y0, double x1, double y1, double z, double listenerHeight = 0.0)
    {
        TrapezoidalPlane* plane = venue()->CreateTrapezoidalPlane(nullptr);
        // Front left, back left, back right, front right: the front edge at
        // x0 faces +x.
        plane->SetPoints({Point(x0, y1, z), Point(x1, y1, z), Point(x1, y0, z), Point(x0, y0, z)});
        for (const QSharedPointer<ListeningPlane>& listening : plane->GetPlanes())
            listening->SetListenerHeight(listenerHeight);
        return plane;
    }

    double SpeedOfSound() { return project().GetProjectServiceProvider()->GetProjectSettings()->GetSpeedOfSound(); }

    ProjectFixture fixture;
    std::vector<std::unique_ptr<OmniDescriptor>> models;
    QSharedPointer<PointSourceGroup> group;
};

// The level of the map's corner at the point (within 1 mm); NaN when the
// map has no such corner.
inline double LevelAt(const QVector<Quad>& map, const Point& at)
{
    for (const Quad& quad : map)
        for (int i = 0; i < Quad::CornerCount; ++i)
        {
            const Point p = quad.corner(i).point();
            if (std::abs(p.x() - at.x()) < 0.001 && std::abs(p.y() - at.y()) < 0.001
                && std::abs(p.z() - at.z()) < 0.001)
                return quad.corner(i).value().real();
        }
    return std::nan("");
}

} // namespace TestSupport
