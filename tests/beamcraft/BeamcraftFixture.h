#pragma once

#include "../mechanics/MechanicsTestSupport.h"
#include "../sourcegroups/SourceGroupTestSupport.h"
#include "Beamcraft/Controller/BeamcraftCalculator.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace TestSupport
{

// A flown array of two-way tops over a floor whose cut with the aiming
// plane gives every 0.2 m a listening point: a floor from x0 to x1 gives
// (x1 - x0) / 0.2 + 1 points.
struct BeamcraftFixture : MechanicsFixture
{
    // cabinets of the model (the fixture's two-way top when null).
    explicit BeamcraftFixture(int cabinets = 3, FakeDescriptor* model = nullptr)
    {
        RegisterSourceGroupMetaTypes();
        Complex::RegisterMetaTypes();
        FakeDescriptor* cabinet = model ? model : tops;
        cabinet->nominalDispersionVer = 179.0;
        // The array covers everything in front of it.
        mechanicsSeries->dispersionOffsetTopsFirst = 89.5;
        mechanicsSeries->dispersionOffsetTopsLast = -89.5;
        mechanicsSeries->descriptors = {cabinet};
        mechanicsSeries->defaultDescriptor = cabinet;
        array = QSharedPointer<MainArrayController>::create(&application, Services(), true);
        array->SetLoudspeakerSeries(mechanicsSeries);
        array->SetLoudspeakerCount(cabinets);
    }

    TrapezoidalPlane* AddFloor(double x0, double x1, double z = 0.0)
    {
        auto* plane = project.GetVenueManager()->CreateTrapezoidalPlane(nullptr);
        plane->SetPoints({Point(x0, 5.0, z), Point(x1, 5.0, z), Point(x1, -5.0, z), Point(x0, -5.0, z)});
        plane->CalculateFromPoints(true);
        return plane;
    }

    Beamcraft::BeamcraftCalculator& Calculator()
    {
        if (!calculator)
            calculator = std::make_unique<Beamcraft::BeamcraftCalculator>(&application, array);
        return *calculator;
    }

    // Waits until the calculator is in one of the states (true) or the
    // time has passed (false). The thread sleeps between events, as a GUI
    // thread does, and leaves every core to the pool.
    bool WaitForAny(const QList<Beamcraft::BeamcraftState>& states, int milliseconds = 60000)
    {
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        // Every change wakes the loop: the state may move on again before
        // the loop looks at it.
        QObject::connect(&Calculator(), &Beamcraft::BeamcraftCalculator::StateChanged, &loop, &QEventLoop::quit);
        deadline.start(milliseconds);
        while (!states.contains(Calculator().GetState()) && deadline.isActive())
            loop.exec();
        // The queued completions of the steps are handled too.
        QCoreApplication::processEvents();
        return states.contains(Calculator().GetState());
    }
    bool WaitFor(Beamcraft::BeamcraftState state, int milliseconds = 60000)
    {
        return WaitForAny({state}, milliseconds);
    }

    QSharedPointer<MainArrayController> array;
    std::unique_ptr<Beamcraft::BeamcraftCalculator> calculator;
};

} // namespace TestSupport
