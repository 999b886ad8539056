#pragma once

#include "Common/Controller/Common.h"
#include "Mechanics/Controller/AimingSectionsCalculator.h"
#include "Utility/Data/Point.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QVector>

#include <atomic>

class AimingSection;
class ListeningPlane;
class Loudspeaker;
namespace Beamcraft
{
class BeamcraftSlotSettings;
}

// The aiming geometry of a main array. Aiming coordinates: x along the
// array's horizontal aiming direction, y across it, z up (metres).
class MainArrayGeometry : public QObject
{
    Q_OBJECT

public:
    explicit MainArrayGeometry(QObject* parent = nullptr);
    // Stops and waits for a running aiming-section calculation.
    ~MainArrayGeometry() override;
    // Takes over the other's last complete result, as sections of its own.
    MainArrayGeometry& operator=(const MainArrayGeometry& other);

    // point less the origin's x and y (z unchanged), turned about z by
    // -angle degrees.
    static Point MapToAiming(const Point& point, const Point& origin, double angle);
    // The inverse: turned about z by angle degrees, plus (origin x, origin y, 0).
    static Point MapFromAiming(const Point& point, const Point& origin, double angle);
    // The first and the last cabinet that the point sees (IsHidden false),
    // visited in list order for the flown mountings and in reverse order
    // for the others: the first and last visible top, or, when no top is
    // visible, the first and last visible subwoofer. Two null entries when
    // no cabinet is visible.
    static QList<QSharedPointer<Loudspeaker>> GetFirstAndLastVisibleLoudspeakers(
        const Point& point, const QList<QSharedPointer<Loudspeaker>>& loudspeakers, Trevalo::Mounting mounting);
    // True when the point lies below the series' upper limit seen from the
    // first and above its lower limit seen from the last visible cabinet
    // (degrees from each cabinet's axis; both limits strict). Never true
    // without the series interface or a visible cabinet.
    static bool IsValidListeningPoint(const Point& point, QObject* series,
        const QList<QSharedPointer<Loudspeaker>>& loudspeakers, Trevalo::Mounting mounting);
    // The same test on a copy taken with TakeVerticalCoverage.
    static bool IsValidListeningPoint(const Point& point, const VerticalCoverage& coverage);
    // What the test reads, for a worker thread; obstacles is the venue's
    // index of its opaque planes (VenueManager::GetHiddenPathIndex). GUI
    // thread.
    static VerticalCoverage TakeVerticalCoverage(QObject* series,
        const QList<QSharedPointer<Loudspeaker>>& loudspeakers, Trevalo::Mounting mounting,
        std::shared_ptr<const HiddenPathIndex> obstacles);
    // Compares the sections of the two sides of a pair (each in its own
    // aiming coordinates): 0 when they match, -2 when their numbers differ
    // (every section's plane name is listed), -1 when a pair at one index
    // differs in its point count or by 1 mm or more in a coordinate (the
    // planes of those pairs are listed). Names are appended once each.
    static int GetUnsymmetricTargetPlanes(const QList<QSharedPointer<AimingSection>>& sectionsA,
        const QList<QSharedPointer<AimingSection>>& sectionsB, QList<QString>& namesA, QList<QString>& namesB);

    // With enabled: each slot 2..10 that holds data is marked when its
    // stored target profile no longer matches its array's current one; in a
    // pair both slots of an index are marked when either differs.
    static void CheckBeamcraftTargetProfiles(bool enabled, const QList<Point>& profile,
        const QList<Point>& partnerProfile, const QVector<Beamcraft::BeamcraftSlotSettings*>& slotList,
        const QVector<Beamcraft::BeamcraftSlotSettings*>& partnerSlotList);

    // The last complete result: inAimingPlane the sections in aiming
    // coordinates, otherwise the zero-degree sections. Any thread.
    QList<QSharedPointer<AimingSection>> GetAimingSections(bool inAimingPlane) const;
    // Marks the sections stale and starts a calculation on the global
    // thread pool unless one runs (which then starts over with these
    // inputs). GUI thread.
    void RequestAimingSections(const AimingSectionsInputs& inputs);
    // From a request until the end of the task it started has reached the
    // GUI thread, after the sections the task found (AimingSectionsChanged
    // is delivered there before): a wait for this to end sees the array's
    // results of them. GUI thread.
    bool IsCalculatingAimingSections() const;
    // A request is to come in a later pass (the array follows a change of
    // the venue there): the sections are not current until it has been
    // made and its task has ended. GUI thread.
    void SetRequestComing(bool coming);
    // Counts up with each new result (GetAimingSections), as it is stored
    // on the worker thread, whether or not its news follow: a calculation
    // that took the count before it read the sections is of the sections
    // as they are while the count stands. Any thread.
    quint64 AimingResultCount() const;
    // Returns once no calculation runs any more; the stored sections stay.
    void AbortAimingSections();
    // Blocks until the calculation started last has ended.
    void WaitForAimingSections();

signals:
    // Emitted on the worker thread.
    void AimingSectionsCalculationBegin();
    void AimingSectionsCalculationProgress(int progress);
    void AimingSectionsCalculationFinished();
    void AimingSectionsChanged();
    // On the GUI thread, once IsCalculatingAimingSections may have turned
    // false: the end of a task has reached it (after the sections' news),
    // or the request that was to come is not.
    void AimingSectionsCalculationEnded();

private:
    void CalculateAimingSections();

    AimingSectionsCalculator* m_calculator = nullptr;
    // True from a request that starts a task until that task has seen no
    // further request: closes the gap between the task's last look at the
    // dirty flag and its end.
    std::atomic<bool> m_running{false};
    // Every task not known to have ended (a finishing task may overlap the
    // one that follows it).
    QList<QFuture<void>> m_futures;
    // Tasks started whose end has not reached the GUI thread yet.
    int m_tasksUnderWay = 0;
    bool m_requestComing = false;
};
