#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Data/Complex.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QVector>

#include <atomic>
#include <mutex>

// The coupling (CPL) filters of the remote-driver database's table
// "CplFilter": one list of filter sections per pair of positions (low, mid).
// A low position p stands for (p - 11) * 0.5 dB, a mid position p for
// (p - 1) * -0.5 dB.
//
// Each deliverable (the application and every series plug-in) has its own
// instance. The table is read once, by Load() on the thread that owns the
// connection "kvRemoteDriverDatabase" (the GUI thread, at plug-in loading).
// The first query on the GUI thread loads it when nobody has called Load()
// yet; queries from any other thread only read what is cached and never
// touch the database. A table that is empty or cannot be read is remembered
// as such and not asked again.
class CouplingFilterProvider : public QObject
{
    Q_OBJECT

public:
    struct BiquadData
    {
        int type = 0; // a FilterSectionType
        double frequency = 0.0; // Hz
        double q = 0.0;
        double gainDb = 0.0;
    };

    // Positions that stand for 0 dB; a switch state without a coupling
    // position means these.
    static constexpr int NeutralLowPosition = 11;
    static constexpr int NeutralMidPosition = 1;

    static CouplingFilterProvider& GetInstance();

    // Reads the table through the connection "kvRemoteDriverDatabase"; call it
    // on the thread that owns that connection. Replaces whatever an earlier
    // load left. An error when the connection is missing or closed or the
    // statement fails: the table is then remembered as empty, so that no
    // caller queries the database again; a warning naming the rows that
    // could not be converted, which are skipped while all others are kept.
    Trevalo::ReturnData Load();
    // True once a load has been attempted, whatever its outcome.
    bool IsLoaded() const;

    // Sections of a pair, in no defined order; empty for an unknown pair.
    QList<BiquadData> GetFilter(int low, int mid);
    // (smallest, largest) position of the stored sections; (0, 0) when the
    // table could not be read, (99, -99) when it holds no usable row.
    QPair<int, int> GetLowRange();
    QPair<int, int> GetMidRange();
    // The position of every stored section (repeats included, no order).
    QList<int> GetLowPositions();
    QList<int> GetMidPositions();

    static int ConvertToLowIndex(double dB);
    static double ConvertFromLowIndex(int position);
    static int ConvertToLowIndexFromOldCpl(int oldSetting);
    static int ConvertToMidIndex(double dB);
    static double ConvertFromMidIndex(int position);
    static int ConvertToMidIndexFromOldCpl(int oldSetting);

    // Spectrum of a pair's filter on taps/2 + 1 points from 0 Hz to the
    // Nyquist frequency (Hz, response); the last response is real. Empty for
    // a sample rate that is not positive.
    QVector<QPair<double, Complex>> CalculateFIRFilters(int low, int mid, double sampleRate, int taps);

private:
    struct Table
    {
        bool readable = false; // the statement ran
        // (low, mid) -> sections of that pair
        QHash<QPair<int, int>, QList<BiquadData>> sections;
        QPair<int, int> lowRange{99, -99};
        QPair<int, int> midRange{99, -99};
    };

    CouplingFilterProvider();

    // The cached table, loading it first when that is allowed here.
    QSharedPointer<const Table> GetTable();
    Trevalo::ReturnData ReadCplFiltersFromKvRemLib(Table& table) const;
    // The low (first) or mid (second) position of every stored section.
    QList<int> GetPositions(int QPair<int, int>::*position);

    // Guards the pointer only; a table is never changed once published.
    mutable std::mutex m_mutex;
    QSharedPointer<const Table> m_table;
    std::atomic<bool> m_loaded{false};
    std::atomic<bool> m_warnedUnloadedQuery{false};
};
