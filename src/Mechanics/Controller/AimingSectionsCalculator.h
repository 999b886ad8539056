#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Data/Point.h"
#include "Venue/Data/Plane.h"

#include <QList>
#include <QMultiMap>
#include <QObject>
#include <QPair>
#include <QSharedPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class AimingSection;
class HiddenPathIndex;
class ListeningPlane;
class Loudspeaker;

// What the vertical-coverage test reads of an array, copied on the GUI
// thread: a worker never calls into a live cabinet, its descriptor, the
// series (a plug-in's, which may go away meanwhile) or the venue.
struct VerticalCoverage
{
    struct Cabinet
    {
        // World coordinates, metres.
        Point centreOfAudio;
        // Degrees.
        double horizontalAngle = 0.0;
        double verticalAngle = 0.0;
        bool subwoofer = false;
        // World coordinates of its source points; without any the cabinet
        // radiates nothing and no point sees it.
        QList<Point> sourceCentres;
    };
    // False without the series interface: no point is covered then.
    bool hasSeries = false;
    // Degrees: the series' limits above the first and below the last
    // visible cabinet, for tops and for subwoofers.
    double topsFirst = 0.0;
    double topsLast = 0.0;
    double subsFirst = 0.0;
    double subsLast = 0.0;
    // In visiting order: the list order for flown mountings, reversed for
    // the others.
    QList<Cabinet> cabinets;
    // The venue's opaque planes (their immutable index), which hide a
    // cabinet from a point behind them; null or empty: nothing hides.
    std::shared_ptr<const HiddenPathIndex> obstacles;
};

// What one pass of the aiming-section calculation reads of its array: a
// copy taken on the GUI thread, so the worker never walks the array's live
// cabinet list or the venue's live plane list.
struct AimingSectionsInputs
{
    // World coordinates, metres.
    Point origin;
    // Degrees about z.
    double horizontalAngle = 0.0;
    Plane aimingPlane;
    // Copies of the venue's planes, made on the GUI thread, which the worker
    // reads while the user edits the live ones...
    QList<QSharedPointer<ListeningPlane>> listeningPlanes;
    // ...and, in the same order, the live planes the sections refer to; the
    // worker only hands these pointers on. Empty: the sections refer to the
    // planes above.
    QList<QSharedPointer<ListeningPlane>> sourcePlanes;
    VerticalCoverage coverage;
    Trevalo::Mounting mounting = Trevalo::MountingFlown;
};

// Cuts every listening plane with a main array's aiming plane (in aiming
// coordinates) and with the vertical plane of normal (0, 1, 0) through its
// origin (unmapped), keeping the stretches the array covers. Calculate runs
// on a thread-pool worker; readers get the previous or the new complete
// result, never a partial one.
class AimingSectionsCalculator : public QObject
{
    Q_OBJECT

public:
    // Keyed by (x, z) of the first section point, millimetre precision.
    using SectionMap = QMultiMap<QPair<double, double>, QSharedPointer<AimingSection>>;
    // Metres between samples along a cut, at most.
    static constexpr double SamplingStep = 0.1;

    explicit AimingSectionsCalculator(QObject* parent = nullptr);
    ~AimingSectionsCalculator() override;
    AimingSectionsCalculator& operator=(const AimingSectionsCalculator& other);

    // Any thread. The stored inputs stay those of the last call that gave
    // some; new inputs also lift an abort.
    void SetDirty();
    void SetDirty(const AimingSectionsInputs& inputs);
    bool IsDirty() const { return m_dirty.load(); }
    // Makes a running Calculate return at its next check without storing.
    void Abort();
    bool IsAborted() const { return m_abort.load(); }

    // Passes until the stored sections match the inputs; progress in
    // per cent. Blocks the worker thread; at most one call at a time.
    void Calculate(const std::function<void(int)>& progress, const std::function<void()>& finished);
    QList<QSharedPointer<AimingSection>> GetData(bool inAimingPlane) const;
    // Counts up with each store of sections (a pass's result, an
    // assignment), after it: whoever read the count before reading the
    // sections has read sections no newer than the count says. Any thread.
    quint64 StoreCount() const { return m_stores.load(std::memory_order_acquire); }

    // Intervals of at most SamplingStep over a cut of that length (metres,
    // rounded to millimetres first).
    static int SampleSteps(double length);
    // The first and last valid sample of each run of valid samples along
    // p0..p1 (plane-surface points), tested at listener height.
    static QList<Point> CalculateValidSubSections(
        const Point& p0, const Point& p1, double listenerHeight, const AimingSectionsInputs& inputs);
    // Null when the plane is disabled, not cut in exactly two points, or
    // not covered anywhere.
    static QSharedPointer<AimingSection> CreateAimingSection(const QSharedPointer<ListeningPlane>& plane,
        const Plane& cuttingPlane, const AimingSectionsInputs& inputs, bool atZeroDegrees);
    static void AddAimingSection(const QSharedPointer<AimingSection>& section, SectionMap& map);

private:
    bool Interrupted() const { return m_dirty.load() || m_abort.load(); }
    // false when the pass was abandoned.
    bool CalculateInternally(const AimingSectionsInputs& inputs, const Plane& zeroDegreePlane,
        const std::function<void(int)>& progress, SectionMap& aiming, SectionMap& zeroDegrees) const;

    std::atomic<bool> m_dirty{false};
    std::atomic<bool> m_abort{false};
    mutable std::mutex m_mutex;
    AimingSectionsInputs m_inputs;
    SectionMap m_aimingSections;
    SectionMap m_zeroDegreeSections;
    std::atomic<quint64> m_stores{0};
};
