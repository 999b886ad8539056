/*
 * Provides the series, cabinets, rigging parts and venue planes that mechanics tests work on, plus
 * waits for calculations that finish later. A test builds a MechanicsFixture, changes the public
 * fields of its series to suit the case and then calls the code under test, which reads those
 * fields back through the series interface. The fields are read afresh on each call, so a change
 * counts from the next query on. Cabinets, hardware and floors are made through the helpers, which
 * use the fixture's application and project.
 */
#pragma once

#include "../loudspeaker/CabinetTestSupport.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Mechanics/Data/RiggingHardwareDescriptor.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Plugins/Controller/Plugin_Interface.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QCoreApplication>
#include <QTest>

#include <QSharedPointer>
#include <QString>

#include <algorithm>

namespace TestSupport
{

// A series with the loads and rigging answers a mechanics test sets.
// Breaking loads in newtons, the frame and single-pick-point maxima in
// kilograms, as series plug-ins state them.
class MechanicsSeries : public FakeSeries
{
    Q_OBJECT
    Q_INTERFACES(LoudspeakerSeries_Interface)

public:
    using FakeSeries::FakeSeries;

    double breakingLoadSplaylink = 8000.0;
    double breakingLoadFrontlink = 10000.0;
    double maxLoadBendingGrill = 5000.0;
    double breakingLoadAdapterPins = 20000.0;
    double maxLoadFrame = 500.0;
    double maxLoadSinglePickpoint = 100.0;
    int splaylinks = 2;
    int frontlinks = 2;
    bool needsFrameBetweenSubsAndTops = false;
    bool needsFlyingAdapter = false;
    double splayOffsetWithBase = 0.0;
    double splayOffsetWithoutBase = 0.0;
    // Switches what SupportsLoadLimitCalculation reports. CalculateLoadLimits returns ownLimits
    // whatever this says, so a test of series-made limits sets both.
    bool ownLoadLimits = false;
    QVariantMap ownLimits;
    int maxCount = 24;
    // The descriptors are plain pointers that the series does not delete. They stay null, meaning
    // the series has no such part, until a fixture or test sets them.
    QObject* defaultDescriptor = nullptr;
    QObject* flyingFrame = nullptr;
    QObject* cart = nullptr;
    QObject* compressionFrame = nullptr;
    // Has each mounting a test may ask for; shorten the list to try a series that lacks one.
    QList<Trevalo::Mounting> mountings{Trevalo::MountingFlown, Trevalo::MountingStacked,
        Trevalo::MountingFlownHorizontal, Trevalo::MountingStackedHorizontal, Trevalo::MountingStackedCart};
    Trevalo::Mounting defaultMounting = Trevalo::MountingFlown;
    QString seriesName = QStringLiteral("Mechanics series");
    bool compressionMode = false;
    QList<double> stackedSplays;

    QString GetName() const override { return seriesName; }
    // The arguments are ignored here and in the getters below that leave their parameters unnamed:
    // one answer holds for any descriptor type, mounting or flag.
    int GetMaxLoudspeakerCount(Trevalo::DescriptorTypeFlags, QObject*, bool) const override { return maxCount; }
    QObject* GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorTypeFlags) const override { return defaultDescriptor; }
    QObject* GetFlyingFrameDescriptor(Trevalo::Mounting, Trevalo::DescriptorTypeFlags) const override
    {
        return flyingFrame;
    }
    QObject* GetCartDescriptor(bool) const override { return cart; }
    QObject* GetCompressionFrameDescriptor() const override { return compressionFrame; }
    QList<Trevalo::Mounting> GetMountingOptions() const override { return mountings; }
    Trevalo::Mounting GetDefaultMounting() const override { return defaultMounting; }
    bool SupportsCompressionMode() const override { return compressionMode; }
    QList<double> GetStackedRiggingHardwareSplays(bool, Trevalo::Mounting, bool) const override
    {
        return stackedSplays;
    }

    double GetBreakingLoadAdapterPins() const override { return breakingLoadAdapterPins; }
    double GetBreakingLoadSplaylink() const override { return breakingLoadSplaylink; }
    double GetBreakingLoadFrontlink() const override { return breakingLoadFrontlink; }
    double GetMaxLoadFrame() const override { return maxLoadFrame; }
    double GetMaxLoadSinglePickpoint() const override { return maxLoadSinglePickpoint; }
    double GetMaxLoadBendingGrill() const override { return maxLoadBendingGrill; }
    int GetSplaylinks() const override { return splaylinks; }
    int GetFrontlinks() const override { return frontlinks; }
    bool NeedsFrameBetweenSubsAndTops() const override { return needsFrameBetweenSubsAndTops; }
    bool NeedsFlyingAdapter(Trevalo::Mounting) const override { return needsFlyingAdapter; }
    // The one answer that depends on its argument, so a test can tell whether the caller passed
    // the right base flag by giving the two offsets different values.
    double GetStackedRiggingHardwareSplayOffset(bool withBase) const override
    {
        return withBase ? splayOffsetWithBase : splayOffsetWithoutBase;
    }
    bool SupportsLoadLimitCalculation() const override { return ownLoadLimits; }
    QVariant CalculateLoadLimits(QObject*) const override { return ownLimits; }
};

// A series filed with the plug-in host, so that an element's "Type" or a
// reopened project finds it; it offers its models by name.
class FiledSeries : public MechanicsSeries, public Plugin_Interface
{
    Q_OBJECT
    Q_INTERFACES(LoudspeakerSeries_Interface Plugin_Interface)

public:
    using MechanicsSeries::MechanicsSeries;
    // Takes the series out of the plug-in host while it is still a whole object, so the host is
    // not left with a pointer to a deleted series when a test ends.
    ~FiledSeries() override { PluginProvider::GetInstance()->RemovePlugin(this); }

    QString GetName() const override { return MechanicsSeries::GetName(); }
    int GetPriority(Trevalo::SourceGroupType) const override { return 1; }
    // Nothing to prepare, since GetLoudspeakerDescriptor searches the descriptors list directly.
    void InitializeLoudspeakerDescriptorProvider(LoudspeakerDescriptorProvider*) override {}
    // The first descriptor whose name matches exactly, case included, wins. Objects without the
    // descriptor interface are passed over, and an unknown name gives null.
    QObject* GetLoudspeakerDescriptor(const QString& name) const override
    {
        for (QObject* object : descriptors)
        {
            auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(object);
            if (descriptor && descriptor->GetName() == name)
                return object;
        }
        return nullptr;
    }
};

// A test of another folder that builds on these fixtures names this folder.
#ifndef TREVALO_MECHANICS_TEST_DIR
#define TREVALO_MECHANICS_TEST_DIR TREVALO_TEST_SOURCE_DIR
#endif

// The folder macro must expand to a string literal: the compiler joins it with "/data/" inside
// QStringLiteral, which cannot take a variable.
inline QString MechanicsDataFile(const QString& name)
{
    return QStringLiteral(TREVALO_MECHANICS_TEST_DIR "/data/") + name;
}

// Goes through the parent of the test's own source folder, so it works from a test folder that
// lies beside rigging.
inline QString RiggingDataFile(const QString& name)
{
    return QStringLiteral(TREVALO_TEST_SOURCE_DIR "/../rigging/data/") + name;
}

// A project, a mechanics series with a top and a sub model whose splay
// angles are 0 to 6 degrees in steps of 1, and rigging descriptors.
struct MechanicsFixture : CabinetFixture
{
    // Builds the series first because both models are given it. The inherited top and sub are
    // pointed at the new models, so helpers that use them work with this series.
    MechanicsFixture()
    {
        mechanicsSeries = new MechanicsSeries(&owner);
        top = new FakeDescriptor(QStringLiteral("Line-Top"),
            Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion, mechanicsSeries);
        sub = new FakeDescriptor(QStringLiteral("Line-SUB"), Trevalo::LoudspeakerSub, mechanicsSeries);
        QVariantList angles;
        // Both ends count, which makes seven angles, 0.0 to 6.0, stored as doubles.
        for (int degrees = 0; degrees <= 6; ++degrees)
            angles.append(double(degrees));
        for (FakeDescriptor* descriptor : {top, sub})
        {
            descriptor->splayAngles.insert(QStringLiteral("default"), angles);
            // Zero edge offsets keep the cabinets' geometry free of an extra shift that a test
            // would have to work into its expected numbers.
            descriptor->frontEdgeOffset = 0.0;
            descriptor->rearEdgeOffset = 0.0;
        }
        mechanicsSeries->descriptors = {top, sub};
        frameDescriptor = new RiggingHardwareDescriptor(MechanicsDataFile(QStringLiteral("frame.json")), &owner);
        cartDescriptor = new RiggingHardwareDescriptor(RiggingDataFile(QStringLiteral("cart.json")), &owner);
        mechanicsSeries->defaultDescriptor = top;
        mechanicsSeries->flyingFrame = frameDescriptor;
        mechanicsSeries->cart = cartDescriptor;
        // Loaded but not handed to the series: GetCompressionFrameDescriptor returns null until a
        // test assigns this to compressionFrame.
        compressionDescriptor =
            new RiggingHardwareDescriptor(RiggingDataFile(QStringLiteral("compression_frame.json")), &owner);
    }

    // The part has no meaning until SetDescriptor tells it both its data and its role, so the two
    // are set before it is handed out.
    QSharedPointer<RiggingHardware> MakeHardware(QObject* descriptor, RiggingObject_Interface::RiggingObjectType type)
    {
        auto part = QSharedPointer<RiggingHardware>::create(0, &application, Services());
        part->SetDescriptor(descriptor, type);
        return part;
    }

    // Cabinets of the model with those splay angles (degrees).
    QList<QSharedPointer<Loudspeaker>> MakeCabinets(const QList<FakeDescriptor*>& models, const QList<double>& splays)
    {
        QList<QSharedPointer<Loudspeaker>> cabinets;
        for (int i = 0; i < models.size(); ++i)
        {
            auto cabinet = MakeCabinet(models.at(i));
            // value(i) gives 0.0 past the end of the list, so splays may be shorter than models:
            // three models with {2.0} get 2, 0 and 0 degrees, and {} leaves each at 0. Surplus
            // splays are ignored.
            cabinet->SetSplayAngle(splays.value(i));
            cabinets.append(cabinet);
        }
        return cabinets;
    }

    MechanicsSeries* mechanicsSeries = nullptr;
    RiggingHardwareDescriptor* frameDescriptor = nullptr;
    RiggingHardwareDescriptor* cartDescriptor = nullptr;
    RiggingHardwareDescriptor* compressionDescriptor = nullptr;
};

// A level plane at height z between x0 and x1, y0 and y1 (metres, venue
// coordinates).
inline TrapezoidalPlane* AddFloor(MechanicsFixture& fixture, double x0, double x1, double y0, double y1, double z = 0.0)
{
    auto* plane = fixture.project.GetVenueManager()->CreateTrapezoidalPlane(nullptr);
    // The corners must follow the outline, here clockwise seen from above: along y1 from x0 to x1,
    // then back along y0. Swapping two of them would cross the edges. The plane's own figures are
    // derived from these points, so CalculateFromPoints comes after.
    plane->SetPoints({Point(x0, y1, z), Point(x1, y1, z), Point(x1, y0, z), Point(x0, y0, z)});
    plane->CalculateFromPoints(true);
    return plane;
}

// Runs the array's background calculation of its aiming sections to its
// end and delivers its signals.
inline void Settle(const QSharedPointer<MainArrayController>& array)
{
    // The order matters: start the calculation, block until its background part is done, then run
    // the event loop once so that signals queued for this thread reach their receivers. Without
    // the last step a test would see the array before those results arrive.
    array->CalculateHearingPoints();
    array->GetGeometry()->WaitForAimingSections();
    QCoreApplication::processEvents();
}

// Waits until each array has followed the venue's last change, which it
// does in a later pass of the event loop, one array a pass.
inline bool VenueFollowed(const QList<QSharedPointer<MainArrayController>>& arrays)
{
    // qWaitFor keeps the event loop running between checks, which is what lets the arrays catch
    // up. It returns false when its default timeout of five seconds passes, so callers should
    // verify the result. An empty list is true at once.
    return QTest::qWaitFor([&arrays] {
        return std::none_of(arrays.begin(), arrays.end(),
            [](const QSharedPointer<MainArrayController>& array) { return array->IsFollowingVenueChange(); });
    });
}

} // namespace TestSupport
