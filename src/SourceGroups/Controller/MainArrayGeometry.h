#pragma once

#include "Common/Controller/Common.h"
#include "SourceGroups/Controller/AimingSectionsCalculator.h"
#include "Utility/Data/Point.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QVector>

#include <atomic>

class AimingSection;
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
    // True when the point lies within the vertical coverage of the array's
    // cabinets: between the upper edge of the first and the lower edge of the
    // last cabinet's nominal vertical dispersion.
    static bool IsValidListeningPoint(const Point& point, QObject* mainArray,
        const QList<QSharedPointer<Loudspeaker>>& loudspeakers, Trevalo::Mounting mounting);
    static bool IsValidListeningPoint(const Point& point, const VerticalCoverage& coverage);
    // The first and last of the cabinets that exist, as the test reads them.
    static VerticalCoverage TakeVerticalCoverage(const QList<QSharedPointer<Loudspeaker>>& loudspeakers);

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
    bool IsCalculatingAimingSections() const;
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
};
