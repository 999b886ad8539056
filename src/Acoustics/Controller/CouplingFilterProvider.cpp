/*
 * Reads the coupling filter sections from the database once and answers queries from memory. Load
 * fills a fresh table, publishes it by swapping a shared pointer under the mutex and only then
 * raises the loaded flag. The queries go through GetTable, which loads on first use in the GUI
 * thread and gives other threads an empty table until then. CalculateFIRFilters multiplies the
 * responses of a pair's sections into a spectrum, while the static conversions translate between
 * decibels, older settings and table positions.
 */
#include "Acoustics/Controller/CouplingFilterProvider.h"

#include "Acoustics/Controller/Linspace.h"
#include "Common/Controller/Common.h"
#include "Devices/Data/FrequencyVector.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <QtDebug>

#include <cmath>
#include <limits>

namespace
{

const QString kConnectionName = QString::fromLatin1(Trevalo::RemoteDriverConnectionName);

// Refuses NULL, text that is no number, infinity and NaN. On false, out may already have been
// overwritten.
bool ToDouble(const QVariant& value, double* out)
{
    if (value.isNull())
        return false;
    bool ok = false;
    *out = value.toDouble(&ok);
    return ok && std::isfinite(*out);
}

// Positions and types are whole numbers; a fractional value is not rounded.
bool ToInt(const QVariant& value, int* out)
{
    double number = 0.0;
    // The range has to be checked before the cast, because converting a double outside the range
    // of int is undefined. On failure out stays as it was.
    if (!ToDouble(value, &number) || number != std::trunc(number) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return false;
    *out = static_cast<int>(number);
    return true;
}

// With the start value (99, -99) the first position sets both ends: 11 gives (11, 11), and a
// following 7 gives (7, 11).
void Widen(QPair<int, int>& range, int position)
{
    range.first = qMin(range.first, position);
    range.second = qMax(range.second, position);
}

// Rounds to the nearest integer with halves away from zero.
int Nearest(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

CouplingFilterProvider::CouplingFilterProvider() : QObject(nullptr) {}

CouplingFilterProvider& CouplingFilterProvider::GetInstance()
{
    static CouplingFilterProvider instance;
    return instance;
}

Trevalo::ReturnData CouplingFilterProvider::Load()
{
    // Filled before anyone else can see it, so the slow database read needs no lock.
    auto table = QSharedPointer<Table>::create();
    const Trevalo::ReturnData result = ReadCplFiltersFromKvRemLib(*table);
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        // A failed read is published as well, with readable still false. Readers holding the
        // earlier table keep it alive through their own pointer.
        m_table = table;
    }
    // Must follow the assignment above: a thread that sees true here relies on m_table being set.
    m_loaded.store(true, std::memory_order_release);
    if (!result.IsSuccess())
        qWarning().noquote() << result.message;
    return result;
}

bool CouplingFilterProvider::IsLoaded() const
{
    return m_loaded.load(std::memory_order_acquire);
}

QSharedPointer<const CouplingFilterProvider::Table> CouplingFilterProvider::GetTable()
{
    if (!IsLoaded())
    {
        // Only the GUI thread may open the table; every other thread gets
        // what is cached, which before the first load is nothing.
        const QCoreApplication* application = QCoreApplication::instance();
        // Without an application object no thread counts as the GUI thread, and the database is
        // left alone.
        if (application && QThread::currentThread() == application->thread())
        {
            // Load logs what it could not read; a getter has no caller to
            // report to.
            (void)Load();
        }
        else
        {
            // The exchange lets only the first such query warn, even when several threads arrive
            // together.
            if (!m_warnedUnloadedQuery.exchange(true))
                qWarning() << "coupling filters queried before they were loaded; no coupling filter applies";
            // Kept apart from m_table and the loaded flag, so a later load still takes effect. Its
            // readable flag is false, hence ranges of (0, 0).
            static const QSharedPointer<const Table> unread = QSharedPointer<const Table>::create();
            return unread;
        }
    }
    // The caller gets its own shared pointer and can go on reading after the lock is released,
    // even if Load replaces the table meanwhile.
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_table;
}

Trevalo::ReturnData CouplingFilterProvider::ReadCplFiltersFromKvRemLib(Table& table) const
{
    if (!QSqlDatabase::contains(kConnectionName))
        return Trevalo::ReturnData(Trevalo::ReturnFailed,
            QStringLiteral("Coupling filters not read: no database connection \"%1\"").arg(kConnectionName));
    // The false argument keeps Qt from opening a closed connection; that case is reported as an
    // error below.
    QSqlDatabase database = QSqlDatabase::database(kConnectionName, false);
    if (!database.isValid() || !database.isOpen())
        return Trevalo::ReturnData(Trevalo::ReturnFailed,
            QStringLiteral("Coupling filters not read: database connection \"%1\" is not open").arg(kConnectionName));

    QSqlQuery query(database);
    // Rows are read once from first to last, so the driver need not keep earlier ones. Must be set
    // before the query is executed.
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT LowPos, MidPos, BiquadType, BiquadFX, BiquadQ, BiquadVdB FROM CplFilter"))
        || !query.exec())
        return Trevalo::ReturnData(Trevalo::ReturnFailed,
            QStringLiteral("Coupling filters not read from table CplFilter: %1").arg(query.lastError().text()));

    // Set as soon as the statement has run, so that a table without usable rows is told apart from
    // one that could not be read.
    table.readable = true;
    QStringList skipped;
    int row = 0;
    while (query.next())
    {
        // Counts from 1 and includes skipped rows, so the number in a message is the position in
        // the query's result.
        ++row;
        int low = 0;
        int mid = 0;
        BiquadData section;
        if (!ToInt(query.value(0), &low) || !ToInt(query.value(1), &mid) || !ToInt(query.value(2), &section.type)
            || !ToDouble(query.value(3), &section.frequency) || !ToDouble(query.value(4), &section.q)
            || !ToDouble(query.value(5), &section.gainDb))
        {
            skipped << QStringLiteral("row %1: a value is not a number").arg(row);
            continue;
        }
        // An empty text means the section is usable. The gain is not part of this check; it only
        // has to be a finite number.
        const QString problem = CheckFilterSection(section.type, section.frequency, section.q);
        if (!problem.isEmpty())
        {
            skipped << QStringLiteral("row %1: %2").arg(row).arg(problem);
            continue;
        }
        // Rows with the same pair accumulate as further sections of one filter. The ranges are
        // widened only here, so skipped rows do not affect them.
        table.sections[qMakePair(low, mid)].append(section);
        Widen(table.lowRange, low);
        Widen(table.midRange, mid);
    }

    if (skipped.isEmpty())
        return Trevalo::ReturnData();
    return Trevalo::ReturnData(Trevalo::ReturnWarning,
        QStringLiteral("Coupling filters: rows of table CplFilter skipped (%1)")
            .arg(skipped.join(QStringLiteral("; "))));
}

QList<CouplingFilterProvider::BiquadData> CouplingFilterProvider::GetFilter(int low, int mid)
{
    // The temporary pointer holds the table until the list has been copied out; an unknown pair
    // gives an empty list.
    return GetTable()->sections.value(qMakePair(low, mid));
}

QPair<int, int> CouplingFilterProvider::GetLowRange()
{
    const QSharedPointer<const Table> table = GetTable();
    return table->readable ? table->lowRange : qMakePair(0, 0);
}

QPair<int, int> CouplingFilterProvider::GetMidRange()
{
    const QSharedPointer<const Table> table = GetTable();
    return table->readable ? table->midRange : qMakePair(0, 0);
}

QList<int> CouplingFilterProvider::GetLowPositions()
{
    return GetPositions(&QPair<int, int>::first);
}

QList<int> CouplingFilterProvider::GetMidPositions()
{
    return GetPositions(&QPair<int, int>::second);
}

// The pointer to member selects which half of the key is collected. A pair with three sections
// contributes its position three times.
QList<int> CouplingFilterProvider::GetPositions(int QPair<int, int>::*position)
{
    QList<int> positions;
    const QSharedPointer<const Table> table = GetTable();
    for (auto it = table->sections.cbegin(); it != table->sections.cend(); ++it)
    {
        for (int i = 0; i < it.value().size(); ++i)
            positions.append(it.key().*position);
    }
    return positions;
}

int CouplingFilterProvider::ConvertToLowIndex(double dB)
{
    // 0 dB gives 11 and -3 dB gives 5. The cast cuts off the fraction, so 0.3 dB (11.6) also gives
    // 11.
    return static_cast<int>(2.0 * dB + 11.0);
}

double CouplingFilterProvider::ConvertFromLowIndex(int position)
{
    return (position - 11) * 0.5;
}

int CouplingFilterProvider::ConvertToLowIndexFromOldCpl(int oldSetting)
{
    // The factor is 10/7 and old setting -2 is the neutral point, giving 11. Setting 0 gives 2.86,
    // rounded to 3, and so position 14 (1.5 dB).
    return Nearest((oldSetting + 2) * 1.4285714285714286) + 11;
}

int CouplingFilterProvider::ConvertToMidIndex(double dB)
{
    // Runs opposite to the low index: 0 dB gives 1 and -3 dB gives 7. Here too the fraction is cut
    // off.
    return static_cast<int>(1.0 - 2.0 * dB);
}

double CouplingFilterProvider::ConvertFromMidIndex(int position)
{
    // Adding 0.0 turns the -0.0 of position 1 into 0.0.
    return (position - 1) * -0.5 + 0.0;
}

int CouplingFilterProvider::ConvertToMidIndexFromOldCpl(int oldSetting)
{
    // The factor is 8/7 and old setting 5 is the neutral point, giving 1. Setting 0 gives -5.71,
    // rounded to -6, and so position 7 (-3 dB).
    return 1 - Nearest((oldSetting - 5) * 1.1428571428571428);
}

QVector<QPair<double, Complex>> CouplingFilterProvider::CalculateFIRFilters(
    int low, int mid, double sampleRate, int taps)
{
    QVector<QPair<double, Complex>> spectrum;
    // Written as a negation so that NaN is turned away too.
    if (!(sampleRate > 0.0))
        return spectrum;

    // 512 taps at 48000 Hz give 257 points up to 24000 Hz, 93.75 Hz apart. An odd count loses its
    // half: 511 taps give 256 points.
    const QVector<double> frequencies = linspace(0.0, sampleRate * 0.5, static_cast<int>(taps * 0.5 + 1.0));
    // Fetched once before the loop, so the whole spectrum comes from the same table even if a load
    // happens meanwhile.
    const QList<BiquadData> sections = GetFilter(low, mid);
    spectrum.reserve(frequencies.size());
    for (double f : frequencies)
    {
        // Starting from 1 makes a pair without sections a flat response, so an unknown pair leaves
        // the signal unchanged.
        Complex h(1.0, 0.0);
        for (const BiquadData& section : sections)
            h *= EvaluateFilterSection(f, section.type, section.frequency, section.q, section.gainDb);
        spectrum.append(qMakePair(f, h));
    }
    // The spectrum of a real filter is real at the Nyquist frequency.
    if (!spectrum.isEmpty())
        spectrum.last().second = Complex(spectrum.last().second.real(), 0.0);
    return spectrum;
}
