// The rigging descriptor reader (a rigging-part JSON file of a series) and
// the queries that walk what it read: mounting and connection points,
// splay links, outlines, pick points and tilt range.
#include "FuzzSupport.h"

#include "Common/Controller/Common.h"
#include "Mechanics/Data/RiggingHardwareDescriptor.h"

#include <QString>
#include <QStringList>

// The input goes through a file because the descriptor's constructor takes a path; a failed write
// or a read error ends the run before any query.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSupport::InputScope scope;
    const QString path = FuzzSupport::WriteInput(QStringLiteral("rigging.json"), data, size);
    if (path.isEmpty())
        return 0;

    const RiggingHardwareDescriptor descriptor(path);
    if (descriptor.GetReadResult().IsError())
        return 0;

    // The sum mixes weights, lengths and counts and means nothing as a number; it only gives every
    // query's result a use.
    double sum = descriptor.GetWeight() + descriptor.GetSize().width() + descriptor.GetShackleHeight();
    sum += descriptor.GetPickpointDistance() + descriptor.GetLoadAdapterResolution();
    sum += descriptor.GetLoadAdapterXPinholes() + descriptor.GetCenterOfGravity().z();
    // Both ends are included, and the cast relies on the enumerators between them being
    // contiguous.
    for (int m = Trevalo::MountingFlown; m <= Trevalo::MountingFlownInstall; ++m)
    {
        const auto mounting = Trevalo::Mounting(m);
        sum += descriptor.GetMountingPoint(mounting, descriptor.GetName()).x();
        sum += descriptor.GetConnectionPoint(mounting, descriptor.GetName()).y();
    }
    for (double splay : {-10.0, 0.0, 2.5, 10.0})
        sum += descriptor.GetConnectionPointOffset(splay).z();
    sum += descriptor.GetSplaylinks(descriptor.GetName()).size();
    // Runs 42 times, from -1 to 40, so the lookup also gets a negative hole number.
    for (int hole = -1; hole <= 40; ++hole)
        sum += descriptor.GetMountingDirection(hole).size();
    sum += descriptor.GetMinimumTiltAngle() + descriptor.GetMaximumTiltAngle() + descriptor.GetTiltAngleStepWidth();
    sum += descriptor.GetViews().toMap().size() + descriptor.GetPickPointsMap().toMap().size();
    // The volatile store is an observable effect, so the compiler cannot drop the sum as unused.
    volatile double sink = sum;
    (void)sink;
    return 0;
}
