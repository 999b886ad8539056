/*
 * Builds a small fake loudspeaker world for cabinet tests: a series with four models, acoustic
 * sources with controller channels, rigging parts, and a project in which real Loudspeaker and
 * Amplifier objects are made. CabinetFixture assembles it in its constructor; a test then adjusts
 * the public fields of the fakes and hands a model to MakeCabinet. The getters of the series and
 * the channel read those fields when called, so a change shows at the next query. Information also
 * flows back: the series logs each succession question it is asked, so a test can check the
 * arguments.
 */
#pragma once

#include "../projectfile/ProjectFileFixture.h"
#include "../support/FakeLoudspeakerDescriptor.h"
#include "../support/FakeSourcePointDescriptor.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/LoudspeakerSetup.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Data/RiggingHardwareDescriptor.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "Project/Data/TrevaloProject.h"

#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QTextStream>
#include <QVariant>

#include <cmath>

// The macro specialises a Qt template, so it has to stand at global scope, outside TestSupport,
// and ahead of the qRegisterMetaType call in CabinetFixture.
Q_DECLARE_METATYPE(ApplicationExtended_Interface::ViewType)

namespace TestSupport
{

// A controller channel whose setups, switches and link counts a test sets.
// Setup key k has speaker id speakerIdBase + k.
class SetupChannelDescriptor : public FakeDspChannelDescriptor
{
    Q_OBJECT
    Q_INTERFACES(DspChannelDescriptor_Interface)

public:
    // Gives a new channel two setups and five switches, so it can answer queries without more work
    // by the test. They are only starting values; the switch maps are public and can be refilled.
    explicit SetupChannelDescriptor(QObject* parent = nullptr) : FakeDspChannelDescriptor(parent)
    {
        name = QStringLiteral("Setup channel");
        mergeFrequency = 500.0;
        lowOptFrequency = 80.0;
        highOptFrequency = 12000.0;
        defaultOutputMode = 8;
        // Stacked cabinets default to key 1.
        stackedDefaultKey = 1;
        AddSetup(0, QStringLiteral("Standard"));
        // Key 1 has to exist because stackedDefaultKey above refers to it.
        AddSetup(1, QStringLiteral("Cardioid"));
        // Both maps are keyed by switch number and must be kept in step: a number found in only
        // one of them gives a label without values or values without a label. Switch 3 has three
        // positions, 1 and 2 have two, and 4 and 5 have a single one, which leaves nothing to
        // choose.
        switchDescriptions = {{1, QStringLiteral(" VAV")}, {2, QStringLiteral("Dispersion")},
            {3, QStringLiteral("CPL")}, {4, QStringLiteral("-")}, {5, QString()}};
        switchValues = {{1, {{0, "off"}, {1, "on"}}}, {2, {{0, "narrow"}, {1, "wide"}}},
            {3, {{0, "0 dB"}, {1, "-1 dB"}, {2, "-2 dB"}}}, {4, {{0, "off"}}}, {5, {{0, "off"}}}};
    }
    // Deletes through owned rather than setups, so a test may remove or overwrite entries in
    // setups without a leak or a double delete. No setup may be used once its channel is gone.
    ~SetupChannelDescriptor() override { qDeleteAll(owned); }

    // Makes a setup, files it under key and records it in owned for the destructor. Key 1 with
    // "Cardioid" gives the loudspeaker name "Fake Cardioid" and speaker id 101.
    void AddSetup(int key, const QString& displayName)
    {
        auto* setup = new LoudspeakerSetup;
        setup->SetDisplayName(displayName);
        setup->SetLoudspeakerName(QStringLiteral("Fake %1").arg(displayName));
        setup->SetSpeakerId(100 + key);
        setups.insert(key, setup);
        owned.append(setup);
    }

    QList<LoudspeakerSetup*> owned;
    QMap<int, QString> switchDescriptions;
    QMap<int, QMap<int, QString>> switchValues;
    // GetSpeakerId adds this at each call: key 1 gives 101, and 201 once a test sets the base to
    // 200. Setups that already exist keep the id AddSetup stored in them.
    int speakerIdBase = 100;

    int GetSpeakerId(int key) const override { return speakerIdBase + key; }
    // The first argument is ignored, so the switches are the same whatever is passed there. An
    // unknown switch number is not an error: it gives a default-constructed string here and an
    // empty map in GetSwitchValues.
    QString GetSwitchDescription(int, int n) const override { return switchDescriptions.value(n); }
    QMap<int, QString> GetSwitchValues(int, int n) const override { return switchValues.value(n); }
    // The answer is the same for all arguments, so changing a switch does not lead to another
    // balloon key.
    QString GetBalloonDataKey(int, const QMap<int, int>&) const override { return QStringLiteral("default"); }
};

// One acoustic source of a model, on its own controller channel.
class SetupSourceDescriptor : public FakeSourcePointDescriptor
{
    Q_OBJECT
    Q_INTERFACES(SourcePointDescriptor_Interface)

public:
    // The channel is a plain member and also a QObject child of this object. It is not deleted
    // twice, because members are destroyed before the QObject base and a dying child takes itself
    // off its parent's list.
    explicit SetupSourceDescriptor(QObject* parent = nullptr)
        : FakeSourcePointDescriptor(channel, parent), channel(this)
    {
        // Lies 0.1 behind and 0.1 below the origin, away from the centre of audio set in
        // FakeDescriptor, so a calculation that mixes up the two points gives a different result.
        center = Point(-0.1, 0.0, -0.1);
    }

    SetupChannelDescriptor channel;

signals:
    void BalloonDataChanged();
};

// A cabinet model of the fake series with a size, weight, outline and
// rigging points of its own; its acoustic sources are those a test puts in
// sources.
class FakeDescriptor : public FakeLoudspeakerDescriptor
{
    Q_OBJECT
    Q_INTERFACES(LoudspeakerDescriptor_Interface)

public:
    // modelType decides, through its LoudspeakerSub flag, whether GetLoudspeakerDescriptors treats
    // the model as a subwoofer. The dimensions, weight and angles are the same for each instance,
    // so a test that needs models to differ must set the fields afterwards.
    explicit FakeDescriptor(
        const QString& modelName, Trevalo::LoudspeakerTypeFlags modelType, QObject* series = nullptr)
        : FakeLoudspeakerDescriptor(series)
    {
        name = modelName;
        type = modelType;
        partNumber = QStringLiteral("P-100");
        weight = 42.0;
        size = Size(0.7, 0.3, 0.5);
        // The origin offset is the mounting point's negative.
        mountingPoint = Point(0.0, 0.0, 0.0);
        // This is the lower front corner of outline and also the one entry in splaylinks, so
        // change all three together if the cabinet height changes.
        connectionPoint = Point(0.0, 0.0, -0.3);
        centerOfGravity = Point(-0.2, 0.0, -0.15);
        centerOfAudio = Point(0.0, 0.0, -0.15);
        // Not zero, so a result that leaves out this angle differs from one that includes it.
        centerOfAudioVerticalAngle = 1.5;
        // Goes round the profile from the origin: 0.5 back along negative x, 0.3 down along
        // negative z, then forward again. The starting point is not repeated at the end.
        outline = {Point(0, 0, 0), Point(-0.5, 0, 0), Point(-0.5, 0, -0.3), Point(0, 0, -0.3)};
        sideView = outline;
        topView = outline;
        nominalDispersionHor = 110.0;
        showBeam = true;
        splaylinks = {Point(0, 0, -0.3)};
        frontLinkDescriptor = QVariantMap{{QStringLiteral("distancePin2"), 12}};
        // The two edge offsets differ so that swapping front and rear changes the result.
        frontEdgeOffset = 0.01;
        rearEdgeOffset = 0.02;
        defaultAmplifier = QStringLiteral("Osprey");
    }
};

// A rigging part of a series, for the succession questions: an empty
// descriptor that answers a name.
class FakeRiggingDescriptor : public RiggingHardwareDescriptor
{
    Q_OBJECT

public:
    // GetName is overridden to return the field, so the answer does not depend on what the base
    // was constructed with.
    explicit FakeRiggingDescriptor(const QString& partName, QObject* parent = nullptr)
        : RiggingHardwareDescriptor(QString(), parent), name(partName)
    {
    }
    QString name;
    QString GetName() const override { return name; }
};

// A series plug-in that answers neutrally except for the few questions a
// placed cabinet asks; it records the succession questions.
class FakeSeries : public QObject, public LoudspeakerSeries_Interface
{
    Q_OBJECT
    Q_INTERFACES(LoudspeakerSeries_Interface)

public:
    // One recorded call of GetNextRiggingObjectDescriptors. The fields follow the argument order
    // because the record is filled by a braced list there, so a field added or moved here needs
    // the same change in that list. object is a bare pointer and does not keep its target alive.
    struct Question
    {
        QString name;
        const QObject* object;
        Trevalo::Mounting mounting;
        int cabinetsBefore;
        int cabinetsAfter;
        bool customRigging;
    };

    using QObject::QObject;

    // The candidates GetLoudspeakerDescriptors filters, returned in this order. The list itself
    // does not own them.
    QList<QObject*> descriptors;
    Trevalo::SplayAngleRange splayAngleRange = Trevalo::SplayAngleRange0;
    int defaultCabinetsPerPosition = 3;
    // Degrees above the first and below the last visible cabinet's axis
    // that a main array covers.
    double dispersionOffsetTopsFirst = 0.0;
    double dispersionOffsetTopsLast = 0.0;
    double dispersionOffsetSubsFirst = 0.0;
    double dispersionOffsetSubsLast = 0.0;
    // Answers for GetNextRiggingObjectDescriptors, keyed by the name of the current part. A name
    // without an entry gets an empty list, so fill this before the code under test asks.
    QHash<QString, QList<QObject*>> successors;
    // Mutable because the const query appends to it. It keeps growing, so clear it just before the
    // step whose questions are to be counted.
    mutable QList<Question> questions;

    QString GetName() const override { return QStringLiteral("Fake series"); }
    // An empty braced return gives the value-initialised result: a null pointer here, and further
    // down zero, false, an empty string or container, or an enum's zero value, depending on the
    // return type.
    QObject* GetLoudspeakerDescriptor(const QString&) const override { return {}; }
    QObject* GetFlyingFrameDescriptor(Trevalo::Mounting, Trevalo::DescriptorTypeFlags) const override { return {}; }
    QObject* GetStackingFrameDescriptor() const override { return {}; }
    QObject* GetFlyingAdapterDescriptor() const override { return {}; }
    QObject* GetCompressionFrameDescriptor() const override { return {}; }
    QObject* GetCartDescriptor(bool) const override { return {}; }
    QObject* GetFrameBetweenSubsAndTopsDescriptor(Trevalo::Mounting) const override { return {}; }
    // The sub bit selects the subwoofers, the top bit the others.
    QList<QObject*> GetLoudspeakerDescriptors(Trevalo::DescriptorTypeFlags flags) const override
    {
        QList<QObject*> result;
        for (QObject* object : descriptors)
        {
            auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(object);
            // An object that does not implement the interface casts to null and counts as not a
            // sub, so it is grouped with the tops.
            const bool isSub = descriptor && descriptor->GetType().testFlag(Trevalo::LoudspeakerSub);
            // Both tests exclude, so with neither bit set everything passes and with both set
            // nothing does. With the fixture's list of top, sub, tops and subs, the sub bit alone
            // leaves sub and subs, and the top bit alone leaves top and tops.
            if ((flags.testFlag(Trevalo::DescriptorSub) && !isSub) || (flags.testFlag(Trevalo::DescriptorTop) && isSub))
                continue;
            result.append(object);
        }
        return result;
    }
    QList<QObject*> GetNextRiggingObjectDescriptors(const QString& currentName, const QObject* currentObject,
        Trevalo::Mounting mounting, int cabinetsBefore, int cabinetsAfter, bool customRigging) const override
    {
        // Recorded before the lookup, so questions that find no successor are logged too.
        questions.append({currentName, currentObject, mounting, cabinetsBefore, cabinetsAfter, customRigging});
        return successors.value(currentName);
    }
    QObject* GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorTypeFlags) const override { return {}; }
    double GetDefaultSplayAngle() const override { return {}; }
    double GetBreakingLoadAdapterPins() const override { return {}; }
    double GetBreakingLoadSplaylink() const override { return {}; }
    double GetBreakingLoadFrontlink() const override { return {}; }
    double GetMaxLoadFrame() const override { return {}; }
    double GetMaxLoadSinglePickpoint() const override { return {}; }
    double GetMaxLoadBendingGrill() const override { return {}; }
    int GetSplaylinks() const override { return {}; }
    int GetFrontlinks() const override { return {}; }
    int GetID() const override { return {}; }
    bool NeedsFrameBetweenSubsAndTops() const override { return {}; }
    bool NeedsFlyingAdapter(Trevalo::Mounting) const override { return {}; }
    bool NeedsFlyingHardwareToStackTopsOnGround() const override { return {}; }
    bool CanAssembleMainArrays() const override { return {}; }
    bool CanAssembleSubArrays() const override { return {}; }
    bool CanAssemblePointSources() const override { return {}; }
    QStringList GetPartNumbers(Trevalo::PartType) const override { return {}; }
    QString GetPartName(const QString&) const override { return {}; }
    int GetPartCount(const QObject*, const QString&) const override { return {}; }
    QList<double> GetStackedRiggingHardwareSplays(bool, Trevalo::Mounting, bool) const override { return {}; }
    double GetStackedRiggingHardwareSplayOffset(bool) const override { return {}; }
    bool SupportsMirrorMode() const override { return {}; }
    bool SupportsBgvLimits() const override { return {}; }
    bool SupportsFlyingAdapter() const override { return {}; }
    bool SupportsLoadLimitCalculation() const override { return {}; }
    bool SupportsCablefit() const override { return {}; }
    bool SupportsEaseExport(Trevalo::SourceGroupType, int) const override { return {}; }
    bool SupportsPointSourceHFAngle() const override { return {}; }
    bool SupportsPointSourceTiltAngle(const QObject*) const override { return {}; }
    bool SupportsBeamcraft() const override { return {}; }
    bool SupportsCompressionMode() const override { return {}; }
    bool SupportsLoadBeam(Trevalo::Mounting) const override { return {}; }
    QSet<QString> GetSupportedLoadBeamPositions() const override { return {}; }
    bool AsymmetricTops() const override { return {}; }
    int GetMaxLoudspeakerCount(Trevalo::DescriptorTypeFlags, QObject*, bool) const override { return {}; }
    int GetTooltipMaxSubCount(Trevalo::Mounting, bool) const override { return {}; }
    int GetTooltipMaxTopCount(Trevalo::Mounting, bool) const override { return {}; }
    int GetMaxLoudspeakersForFlyingAdapter() const override { return {}; }
    QString GetLimitDescription(bool, double) const override { return {}; }
    int GetMinLoudspeakerCountForEnablingQH() const override { return {}; }
    QVariant CalculateLoadLimits(QObject*) const override { return {}; }
    QString GetEaseFormat(Trevalo::SourceGroupType) const override { return {}; }
    int GetEaseFormatVersion(Trevalo::SourceGroupType) const override { return {}; }
    int ExportToEase(QObject*, QTextStream&) override { return {}; }
    QString GetEaseLoudspeakerTypeTailpiece(QObject*, Trevalo::Mounting, bool, bool, bool) const override { return {}; }
    QVector<double> GetSpectralDesire() const override { return {}; }
    double GetQHGain() const override { return {}; }
    double GetDispersionOffsetTopsFirst() const override { return dispersionOffsetTopsFirst; }
    double GetDispersionOffsetTopsLast() const override { return dispersionOffsetTopsLast; }
    double GetDispersionOffsetSubsFirst() const override { return dispersionOffsetSubsFirst; }
    double GetDispersionOffsetSubsLast() const override { return dispersionOffsetSubsLast; }
    Trevalo::SplayAngleRange GetSplayAngleRange() const override { return splayAngleRange; }
    QList<Trevalo::Mounting> GetMountingOptions() const override { return {}; }
    Trevalo::Mounting GetDefaultMounting() const override { return {}; }
    Trevalo::LinkMode GetDefaultLinkingMode() const override { return {}; }
    // The descriptor passed in is ignored: each model gets the same count, 3 unless a test changes
    // the field.
    int GetDefaultCabinetsPerSubArrayPosition(QObject*) const override { return defaultCabinetsPerPosition; }
    double GetDefaultCompressionForce() const override { return {}; }
};

// A rigging part placed in a chain: only its name and neighbours matter.
class FakeRiggingObject : public QObject, public RiggingObject_Interface
{
    Q_OBJECT
    Q_INTERFACES(RiggingObject_Interface)

public:
    explicit FakeRiggingObject(const QString& partName, QObject* parent = nullptr) : QObject(parent), name(partName) {}
    QString name;
    // Neighbours are not owned. QPointer turns null when the neighbour is destroyed, so a part
    // left in a broken chain reports no neighbour instead of a dangling pointer.
    QPointer<QObject> previous;
    QPointer<QObject> next;

    QString GetName() const override { return name; }
    QList<Point> GetSideView() const override { return {}; }
    QList<Point> GetTopView() const override { return {}; }
    QList<Point> Get3dView() const override { return {}; }
    bool HasTriangulated3dView() const override { return false; }
    QObject* GetPreviousObject() const override { return previous; }
    // Sets this side of the link only. To join A and B, a test must call SetNextObject on A and
    // SetPreviousObject on B.
    void SetPreviousObject(QObject* object) override { previous = object; }
    QObject* GetNextObject() const override { return next; }
    void SetNextObject(QObject* object) override { next = object; }
    Point GetCenterOfGravity() const override { return Point(); }
    Point GetConnectionPoint() const override { return Point(); }
    double GetWeight() const override { return 0.0; }
    Point GetMountingPoint() const override { return Point(); }
    QList<Point> GetSplaylinks() const override { return {}; }
    QVariant GetFrontLinkDescriptor() const override { return QVariant(); }
    double GetVerticalAngle() const override { return 0.0; }
    void CalculateMechanics(Trevalo::Mounting) override {}
    double GetHorizontalAngle() const override { return 0.0; }
    // This and the other angle and mounting point setters drop their argument, and the getters go
    // on returning zero or a default Point. Code that places a chain therefore cannot read back a
    // position from this part.
    void SetHorizontalAngle(double) override {}
    void SetVerticalAngle(double) override {}
    void SetMountingPoint(const Point&) override {}
    double GetSplayAngle(bool) const override { return 0.0; }
    void SetSplayAngle(double) override {}
    QString GetPartNumber() const override { return QString(); }
    bool CheckSplayAngle(bool) override { return true; }
    // Has to agree with the next two answers: a flying frame is rigging hardware and not a
    // loudspeaker.
    RiggingObjectType GetRiggingObjectType() const override { return RiggingObjectFlyingFrame; }
    bool IsRiggingHardware() const override { return true; }
    bool IsLoudspeaker() const override { return false; }
    QObject* GetDescriptor() const override { return nullptr; }
};

// The point at that distance (metres) from the cabinet's centre of audio,
// at that elevation above its axis (degrees).
inline Point SeenAt(const Loudspeaker& cabinet, double distance, double elevation)
{
    // std::cos and std::sin take radians. For a distance of 10 and an elevation of 30 the offset
    // becomes about (8.66, 0, 5): forward is x and up is z. Elevation 0 gives (10, 0, 0), a point
    // on the axis.
    const double e = elevation * 3.141592653589793 / 180.0;
    Point d(distance * std::cos(e), 0.0, distance * std::sin(e));
    // The order matters: the offset is tilted while it still lies in the cabinet's own x-z plane,
    // and only then turned to the cabinet's heading. Turned by 90 degrees first, an on-axis offset
    // would lie along y, and the tilt about y would no longer move it.
    d.RotateY(cabinet.GetVerticalAngle());
    d.RotateZ(cabinet.GetHorizontalAngle());
    return cabinet.GetCenterOfAudio() + d;
}

// A project with the fake application, a series with a top and a sub
// model, and helpers to make cabinets and amplifier channels.
struct CabinetFixture : ProjectFixture
{
    // Builds the models in dependency order: the series first, since it is passed to each model,
    // then top and sub, since they are the parents of the sources that tops and subs list.
    CabinetFixture()
    {
        // Registration makes these types known to Qt's meta-type system at run time, which queued
        // signals and recorded signal arguments depend on, so it comes before any cabinet or
        // amplifier is made.
        qRegisterMetaType<ApplicationExtended_Interface::ViewType>();
        qRegisterMetaType<AmplifierOutputChannel*>();
        qRegisterMetaType<Loudspeaker*>();
        series = new FakeSeries(&owner);
        top = new FakeDescriptor(
            QStringLiteral("Fake-Top"), Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion, series);
        sub = new FakeDescriptor(QStringLiteral("Fake-SUB"), Trevalo::LoudspeakerSub, series);
        for (int i = 0; i < 2; ++i)
            topSources.append(new SetupSourceDescriptor(top));
        tops = new FakeDescriptor(
            QStringLiteral("Fake-Top-2way"), Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion, series);
        // These sources were created with top as parent, yet it is tops that lists them, so top
        // has to stay alive as long as the sources of tops are in use. subs borrows its source
        // from sub in the same way.
        tops->sources = {topSources.at(0), topSources.at(1)};
        subSource = new SetupSourceDescriptor(sub);
        subs = new FakeDescriptor(QStringLiteral("Fake-SUB-1way"), Trevalo::LoudspeakerSub, series);
        subs->sources = {subSource};
        // Without this the series would offer no models, because constructing a descriptor with
        // the series as argument does not add it to the list.
        series->descriptors = {top, sub, tops, subs};
    }

    QSharedPointer<ProjectServiceProvider_Interface> Services() const { return project.GetProjectServiceProvider(); }

    // Returns a cabinet held only through the shared pointer as far as this helper goes: it
    // neither links the cabinet to neighbours nor adds it to a source group. Cabinets made with
    // the default id all carry group id 7.
    QSharedPointer<Loudspeaker> MakeCabinet(QObject* descriptor = nullptr, quint64 sourceGroupId = 7)
    {
        auto cabinet = QSharedPointer<Loudspeaker>::create(sourceGroupId, &application, Services());
        // Without a descriptor the call is skipped, which lets a test look at a cabinet that has
        // no model yet.
        if (descriptor)
            cabinet->SetDescriptor(descriptor, false, false);
        return cabinet;
    }

    AmplifiersManager* Amplifiers() const { return project.GetDevicesManager()->GetAmplifiersManager(); }

    // A new amplifier of the model with four output channels.
    Amplifier* MakeAmplifier(Trevalo::DeviceModel model = Trevalo::DeviceModelOsprey)
    {
        // Each call makes a further amplifier. The caller gets a bare pointer to the same object
        // that is handed to the manager below.
        auto* amplifier = new Amplifier(&application, Services());
        amplifier->SetDeviceModel(model);
        // Output channels are numbered from 1, so the four are 1 to 4 and there is no channel 0.
        for (uint i = 1; i <= 4; ++i)
            amplifier->AddOutputChannel(i);
        // Comes last so that the manager receives an amplifier that already has its model and its
        // channels.
        Amplifiers()->AddAmplifier(amplifier);
        return amplifier;
    }

    // Parent of the series. As a member of the derived struct it is destroyed before the
    // ProjectFixture base, so the series goes before the project and application do.
    QObject owner;
    FakeSeries* series = nullptr;
    FakeDescriptor* top = nullptr;
    FakeDescriptor* sub = nullptr;
    // Models with acoustic sources: a two-way top and a one-way sub.
    FakeDescriptor* tops = nullptr;
    FakeDescriptor* subs = nullptr;
    // Typed access to the sources, so a test can reach a channel directly, for example
    // topSources.at(0)->channel, to change its setups or switches.
    QList<SetupSourceDescriptor*> topSources;
    SetupSourceDescriptor* subSource = nullptr;
};

} // namespace TestSupport
