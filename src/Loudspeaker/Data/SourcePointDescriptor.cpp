/*
 * Turns one cabinet entry of the loudspeaker data into geometry, DSP channel descriptors and
 * complex balloon values for a direction and a frequency. Read fills the maps and checks balloon
 * file headers; the values come later through ReadBalloonData, either at once or as a task on the
 * calculation pool. Files are decoded one by one, and each success publishes a new complete
 * snapshot through an atomic pointer and announces it with BalloonDataChanged. Lookups fetch the
 * current snapshot once and stay on it, so they can run while another file is being loaded.
 */
#include "Loudspeaker/Data/SourcePointDescriptor.h"
#include "Utility/Data/CalculationPool.h"
#include "Utility/Data/PoolTasks.h"

#include "Devices/Data/DspChannelDescriptor.h"

#include <QDataStream>
#include <QFile>
#include <QtConcurrent>

#include <cmath>
#include <mutex>

namespace
{

// Key of the entry that PerMounting falls back to, and the one from which the balloon's own
// rotation is taken.
const QString DefaultKey = QStringLiteral("default");
constexpr double Pi = 3.141592653589793;

// Factor of a direction that a flush-mounted source cannot radiate into.
constexpr double FlushMountAttenuation = 0.001;

// An element that is no number becomes 0.0 and keeps its position; a value that cannot be read as
// a list gives an empty list.
QList<double> ToDoubleList(const QVariant& value)
{
    QList<double> numbers;
    const QVariantList list = value.toList();
    numbers.reserve(list.size());
    for (const QVariant& number : list)
        numbers.append(number.toDouble());
    return numbers;
}

QMap<QString, QList<double>> ToAngleMap(const QVariant& value)
{
    QMap<QString, QList<double>> angles;
    const QVariantMap map = value.toMap();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        angles.insert(it.key(), ToDoubleList(it.value()));
    return angles;
}

} // namespace

// Every background load raises m_backgroundLoads by one in ReadBalloonData, and the handler
// installed here lowers it when the task ends. The test against zero keeps the count from going
// negative.
SourcePointDescriptor::SourcePointDescriptor(QObject* parent) : QObject(parent)
{
    // A calculation started before the end may have read none of the data
    // or part of it; its end tells once more, after every file's own news.
    WhenTaskEnds(&m_loadWatcher, this, [this] {
        if (m_backgroundLoads > 0)
            --m_backgroundLoads;
        emit BalloonDataChanged();
    });
}

SourcePointDescriptor::~SourcePointDescriptor()
{
    // The load task writes into this object; it must end before any member
    // goes away.
    Await(m_loadWatcher.future());
}

// Must not run during a background load, because the load task walks m_balloonFileMap without a
// lock. Keys missing from the entry are no failure: they leave empty names, empty maps or false,
// and the result is true in every case.
bool SourcePointDescriptor::Read(const QVariantMap& entry)
{
    m_name = entry.value(QStringLiteral("name")).toString();
    m_defaultAmplifier = entry.value(QStringLiteral("defaultDevice")).toString();
    m_origins = Point::fromVariantMap(entry.value(QStringLiteral("origin")).toMap());
    m_centers = Point::fromVariantMap(entry.value(QStringLiteral("center")).toMap());
    m_flushMountAttenuation = entry.value(QStringLiteral("flushMountAttenuation")).toBool();

    const QVariantMap devices = entry.value(QStringLiteral("devices")).toMap();
    // The descriptors are children of this object and go away with it, so the pointers handed out
    // by GetDspChannelDescriptor last no longer than that.
    for (auto it = devices.constBegin(); it != devices.constEnd(); ++it)
        m_dspChannelDescriptors.insert(it.key(), new DspChannelDescriptor(it.value().toMap(), this));

    // Only the headers are checked here; the values load on first use.
    m_balloonFileMap = entry.value(QStringLiteral("balloonData")).toMap();
    // One file with a valid header is enough, so the loop ends at the first. An empty file does
    // not count, since OpenBalloonFile reports it as a warning rather than a success.
    for (auto it = m_balloonFileMap.constBegin(); it != m_balloonFileMap.constEnd() && !m_hasBalloonData; ++it)
    {
        QFile file(ResourcePath(it.value()));
        QDataStream stream;
        BalloonData::Header header;
        m_hasBalloonData = OpenBalloonFile(file, stream, header).IsSuccess();
    }

    m_verticalAngles = ToAngleMap(entry.value(QStringLiteral("verticalAngles")));
    m_normalAngles = ToAngleMap(entry.value(QStringLiteral("normalAngles")));
    const auto normal = m_normalAngles.constFind(DefaultKey);
    // An empty "default" list counts as no angle. Of a longer list only the first value is used,
    // and it is taken out here so that DescribeLookup needs no map search for each lookup.
    m_hasDefaultNormalAngle = normal != m_normalAngles.constEnd() && !normal.value().isEmpty();
    m_defaultNormalAngle = m_hasDefaultNormalAngle ? normal.value().first() : 0.0;
    return true;
}

QString SourcePointDescriptor::GetName() const
{
    return m_name;
}

void SourcePointDescriptor::SetName(const QString& name)
{
    m_name = name;
}

QMap<QString, Point> SourcePointDescriptor::GetCenterMap() const
{
    return m_centers;
}

void SourcePointDescriptor::SetCenterMap(const QMap<QString, Point>& centers)
{
    m_centers = centers;
}

// The entry for the mounting wins, even when its value is an empty list; then comes "default",
// then a default-constructed T. With only "default" present, every mounting gets that same value.
template <typename T>
T SourcePointDescriptor::PerMounting(const QMap<QString, T>& values, Trevalo::Mounting mounting)
{
    auto found = values.constFind(Trevalo::MountingToJsonSuffix(mounting));
    if (found == values.constEnd())
        found = values.constFind(DefaultKey);
    return found == values.constEnd() ? T() : found.value();
}

Point SourcePointDescriptor::GetOrigin(Trevalo::Mounting mounting) const
{
    return PerMounting(m_origins, mounting);
}

Point SourcePointDescriptor::GetCenter(Trevalo::Mounting mounting) const
{
    return PerMounting(m_centers, mounting);
}

QList<double> SourcePointDescriptor::GetVerticalAngles(Trevalo::Mounting mounting) const
{
    return PerMounting(m_verticalAngles, mounting);
}

QList<double> SourcePointDescriptor::GetNormalAngles(Trevalo::Mounting mounting) const
{
    return PerMounting(m_normalAngles, mounting);
}

// Comes from the header check in Read, so it can be true while IsBalloonDataLoaded is still false.
bool SourcePointDescriptor::HasBalloonData() const
{
    return m_hasBalloonData;
}

bool SourcePointDescriptor::HasFlushMountAttenuation() const
{
    return m_flushMountAttenuation;
}

QString SourcePointDescriptor::GetDefaultAmplifier() const
{
    return m_defaultAmplifier;
}

// An empty name means the default amplifier. A name that is not listed gives null and does not
// fall back to the default.
QObject* SourcePointDescriptor::GetDspChannelDescriptor(const QString& amplifier) const
{
    return m_dspChannelDescriptors.value(amplifier.isEmpty() ? m_defaultAmplifier : amplifier, nullptr);
}

// Asks the channel of the default amplifier, at that channel's default setup for the mounting,
// whichever amplifier a source point uses. The text is empty when there is no such channel.
QString SourcePointDescriptor::GetSwitchDescription(int switchNumber, Trevalo::Mounting mounting) const
{
    const auto* channel =
        qobject_cast<DspChannelDescriptor_Interface*>(m_dspChannelDescriptors.value(m_defaultAmplifier));
    if (!channel)
        return QString();
    return channel->GetSwitchDescription(channel->GetDefaultLoudspeakerSetupKey(mounting), switchNumber);
}

QMap<int, QString> SourcePointDescriptor::GetSwitchValues(int switchNumber, Trevalo::Mounting mounting) const
{
    const auto* channel =
        qobject_cast<DspChannelDescriptor_Interface*>(m_dspChannelDescriptors.value(m_defaultAmplifier));
    if (!channel)
        return QMap<int, QString>();
    return channel->GetSwitchValues(channel->GetDefaultLoudspeakerSetupKey(mounting), switchNumber);
}

QList<int> SourcePointDescriptor::GetSpeakerIds() const
{
    const auto* channel = qobject_cast<DspChannelDescriptor*>(GetDspChannelDescriptor(GetDefaultAmplifier()));
    return channel ? channel->GetSpeakerIds() : QList<int>();
}

// True as soon as one file has been published; during a background load the sets of later files
// may still be absent.
bool SourcePointDescriptor::IsBalloonDataLoaded() const
{
    return GetLoadedBalloonData() != nullptr;
}

QVector<double> SourcePointDescriptor::GetFrequencyVector() const
{
    // The pointer is fetched once and then used for both the null test and the read, so both
    // concern the same snapshot even if another is published in between. The getters below follow
    // the same pattern.
    const BalloonData* data = GetLoadedBalloonData();
    return data ? data->GetFrequencies() : QVector<double>();
}

int SourcePointDescriptor::GetNH() const
{
    const BalloonData* data = GetLoadedBalloonData();
    return data ? data->GetHeader().thetaCount : 0;
}

int SourcePointDescriptor::GetNV() const
{
    const BalloonData* data = GetLoadedBalloonData();
    return data ? data->GetHeader().phiCount : 0;
}

double SourcePointDescriptor::GetPhiStepWidth() const
{
    const BalloonData* data = GetLoadedBalloonData();
    return data ? data->GetPhiStepWidth() : 0.0;
}

double SourcePointDescriptor::GetThetaStepWidth() const
{
    const BalloonData* data = GetLoadedBalloonData();
    return data ? data->GetHeader().thetaStepWidth : 0.0;
}

QString SourcePointDescriptor::GetBalloonDataFilename(const QString& key) const
{
    const BalloonData* data = GetLoadedBalloonData();
    return data ? data->GetFileName(key) : QString();
}

// After an immediate read the files have been tried when the call returns. A background read
// returns at once, and its results arrive through BalloonDataChanged.
void SourcePointDescriptor::ReadBalloonData(ReadBalloonDataMode mode)
{
    switch (mode)
    {
    case ReadBalloonDataImmediately:
        // A background load still running would read the same files: let it
        // finish, then read only what it left unread.
        Await(m_loadWatcher.future());
        if (!IsBalloonDataLoaded())
            ReadBalloonDataFromMap();
        return;
    case ReadBalloonDataInBackground:
        if (m_loadWatcher.isRunning() || IsBalloonDataLoaded())
            return;
        // Raised before the task starts and lowered only after it has ended, so the count covers
        // the whole load, including the gap between the last file's signal and the final one.
        ++m_backgroundLoads;
        m_loadWatcher.setFuture(RunOnPool(CalculationPool(), [this] { ReadBalloonDataFromMap(); }));
        return;
    }
    qWarning("Unexpected readBalloonDataMode = %d", int(mode));
}

// Files are read in ascending key order and published singly. The result of each is ignored, so a
// rejected file does not keep the following ones from loading.
void SourcePointDescriptor::ReadBalloonDataFromMap()
{
    for (auto it = m_balloonFileMap.constBegin(); it != m_balloonFileMap.constEnd(); ++it)
        ReadBalloonData(it.key(), ResourcePath(it.value()));
}

// Builds a path into the Qt resources: "a.bin" becomes ":/Resources/a.bin".
QString SourcePointDescriptor::ResourcePath(const QVariant& fileName)
{
    return QStringLiteral(":/Resources/%1").arg(fileName.toString());
}

// On success the stream stands behind the header, ready for the values. It keeps a pointer to
// file, so file must outlive it; callers declare file first for that reason.
Trevalo::ReturnData SourcePointDescriptor::OpenBalloonFile(
    QFile& file, QDataStream& stream, BalloonData::Header& header)
{
    if (!file.open(QIODevice::ReadOnly))
        return Trevalo::ReturnData(
            Trevalo::ReturnFailed, QStringLiteral("it cannot be opened: %1").arg(file.errorString()));
    // Tested before any parsing and reported as a warning, which lets ReadBalloonData tell an
    // empty file from a damaged one and stay silent about it.
    if (file.size() == 0)
        return Trevalo::ReturnData(Trevalo::ReturnWarning, QStringLiteral("it is empty"));
    stream.setDevice(&file);
    // Has to precede ReadHeader, because QDataStream reads big-endian by default and the header
    // would be misread.
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
    Trevalo::ReturnData result = BalloonData::ReadHeader(stream, header);
    if (result.IsSuccess())
        result = BalloonData::CheckHeader(header, file.size());
    return result;
}

// A byte is spread linearly over min to max: with -60 and 0, byte 51 gives -60 + 51 * 60 / 255 =
// -48. Doubles are stored as they are and ignore the range. Read errors are not reported here; the
// caller checks the stream's status.
double SourcePointDescriptor::ReadValue(
    QDataStream& stream, Trevalo::LoudspeakerDataFormat format, double min, double max)
{
    switch (format)
    {
    case Trevalo::DataFormatUInt8:
    {
        quint8 byte = 0;
        stream >> byte;
        return min + byte * (max - min) / 255.0;
    }
    case Trevalo::DataFormatDouble:
    {
        double value = 0.0;
        stream >> value;
        return value;
    }
    }
    return 0.0;
}

// Runs on the pool thread during a background load and on the caller's thread otherwise. Whenever
// it returns false, the published snapshot is unchanged and no signal is sent.
bool SourcePointDescriptor::ReadBalloonData(const QString& key, const QString& fileName)
{
    QFile file(fileName);
    QDataStream stream;
    BalloonData::Header header;
    const Trevalo::ReturnData opened = OpenBalloonFile(file, stream, header);
    if (!opened.IsSuccess())
    {
        // Empty files are how the data marks a cabinet without balloon data.
        if (opened.IsError())
            qWarning("Balloon data file %s rejected: %s", qUtf8Printable(fileName), qUtf8Printable(opened.message));
        return false;
    }

    // The counts were checked against the file size, so these allocations
    // are bounded by what the file really holds.
    const int frequencyCount = header.frequencyCount;
    QVector<double> frequencies(frequencyCount);
    for (double& frequency : frequencies)
        stream >> frequency;
    // One level offset in dB per frequency, stored between the frequencies and the grid values.
    QVector<double> levelOffsets(frequencyCount);
    for (double& offset : levelOffsets)
        stream >> offset;

    BalloonData::Grid set(frequencyCount, header.thetaCount, header.phiCount);
    // The loops must nest as the file is laid out: phi changes fastest, then theta, then
    // frequency, with magnitude and phase alternating.
    for (int f = 0; f < frequencyCount; ++f)
    {
        for (int t = 0; t < header.thetaCount; ++t)
        {
            for (int p = 0; p < header.phiCount; ++p)
            {
                // Magnitude and phase are read in separate statements because C++ leaves the
                // evaluation order of function arguments open, and the stream needs magnitude
                // first.
                const double magnitude =
                    ReadValue(stream, header.magnitudeFormat, header.magnitudeMin, header.magnitudeMax);
                const double phase = ReadValue(stream, header.phaseFormat, header.phaseMin, header.phaseMax);
                // Level and offset add in dB before conversion to a linear factor. A magnitude of
                // -26 with an offset of 6 gives 10^(-20 / 20) = 0.1; with a phase of 90 degrees
                // the value is 0.1 on the imaginary axis.
                set.Set(f, t, p,
                    Complex::fromPolar(std::pow(10.0, (magnitude + levelOffsets[f]) / 20.0), phase * Pi / 180.0));
            }
        }
    }
    // One test after the loops suffices, since QDataStream keeps its first error status. It must
    // come before publishing, so that a partly read grid is dropped with the function's locals.
    if (stream.status() != QDataStream::Ok)
    {
        qWarning("Balloon data file %s rejected: its values cannot be read completely", qUtf8Printable(fileName));
        return false;
    }

    {
        // Writers take turns; readers never wait here, they keep reading
        // the snapshot published before.
        const std::lock_guard<std::mutex> locker(m_balloonWriteMutex);
        // Relaxed order is enough here, because this pointer is stored under the same mutex, which
        // already orders the writers.
        const BalloonData* previous = m_balloonData.load(std::memory_order_relaxed);
        // The new snapshot starts as a copy of the previous one, so the sets of files loaded
        // earlier remain available next to the new one.
        auto next = previous ? std::make_unique<BalloonData>(*previous) : std::make_unique<BalloonData>();
        next->AddFile(key, fileName, header, frequencies, set);
        // The history owns every snapshot and none is removed here, so a reader still holding an
        // older raw pointer can go on using it. Growth of the container moves the owners, not the
        // snapshots.
        m_balloonDataHistory.push_back(std::move(next));
        // Stored last and with release order, so that a reader loading the pointer with acquire
        // sees the snapshot completely filled.
        m_balloonData.store(m_balloonDataHistory.back().get(), std::memory_order_release);
    }
    // Sent after the lock is released: a directly connected slot may then start another read
    // without blocking on the mutex, which is not recursive.
    emit BalloonDataChanged();
    return true;
}

int SourcePointDescriptor::CalculateInterpolationIndex(double x, double& fraction) const
{
    return BalloonData::InterpolationIndex(x, fraction);
}

double SourcePointDescriptor::CalculatePhiIndex(double phi, bool verticalPlane) const
{
    const BalloonData* data = GetLoadedBalloonData();
    return data ? data->PhiPosition(phi, verticalPlane) : 0.0;
}

// Takes the nearest stored frequency and does not interpolate between frequencies. Without loaded
// data the result is a default Complex.
Complex SourcePointDescriptor::GetBalloonData(
    const QString& key, double frequency, double theta, double phi, bool verticalPlane, double verticalAngle) const
{
    const BalloonData* data = GetLoadedBalloonData();
    if (!data)
        return Complex();

    const int frequencyIndex = data->NearestFrequencyIndex(frequency);
    // The snapshot that supplied the index is passed on, because an index found in one snapshot
    // need not fit the grid of a newer one.
    return LookUp(*data, key, frequencyIndex, theta, phi, verticalPlane, verticalAngle);
}

// frequencyIndex counts in the loaded data's frequencies and must lie within them; it is passed to
// the grid unchanged.
Complex SourcePointDescriptor::GetBalloonData(
    const QString& key, int frequencyIndex, double theta, double phi, bool verticalPlane, double verticalAngle) const
{
    const BalloonData* data = GetLoadedBalloonData();
    if (!data)
        return Complex();
    return LookUp(*data, key, frequencyIndex, theta, phi, verticalPlane, verticalAngle);
}

// Assigns only these five fields, so whatever FindSet has written to the others stays in place.
void SourcePointDescriptor::DescribeLookup(double verticalAngle, BalloonDataLookup& lookup) const
{
    // The balloon's own rotation about its axis; only the "default" entry
    // applies, whatever the mounting.
    lookup.hasNormalAngle = m_hasDefaultNormalAngle;
    lookup.normalAngle = m_defaultNormalAngle;
    lookup.flushMount = m_flushMountAttenuation;
    lookup.flushMountFactor = FlushMountAttenuation;
    lookup.verticalAngle = verticalAngle;
}

// Evaluates a single direction as a block of one. The lookup has to be complete before Locate
// turns the angles into grid corners; Read then needs only those corners and the slice of one
// frequency.
Complex SourcePointDescriptor::LookUp(const BalloonData& data, const QString& key, int frequencyIndex, double theta,
    double phi, bool verticalPlane, double verticalAngle) const
{
    BalloonDataLookup lookup;
    const BalloonData::Grid* grid = data.FindSet(key, verticalPlane, lookup);
    if (!grid)
        return Complex();
    DescribeLookup(verticalAngle, lookup);
    BalloonDataLookup::Corners corners;
    lookup.Locate(1, &theta, &phi, corners);
    double real = 0.0;
    double imag = 0.0;
    BalloonDataLookup::Read(grid->Slice(frequencyIndex), corners, 1, &real, &imag);
    return Complex(real, imag);
}

// Prepares a lookup for many directions and frequencies: the angles are described once, and
// slices, which needs room for count entries, gets one slice per frequency. Frequencies with the
// same nearest stored one share its slice. The result is true even without data, when each slice
// is an empty one.
bool SourcePointDescriptor::GetBalloonDataLookup(const QString& key, const double* frequencies, int count,
    bool verticalPlane, double verticalAngle, BalloonDataLookup& lookup, BalloonDataSlice* slices) const
{
    // Reset first, so that nothing from the caller's previous use of lookup survives when no data
    // or no set is found.
    lookup = BalloonDataLookup();
    DescribeLookup(verticalAngle, lookup);
    const BalloonData* data = GetLoadedBalloonData();
    const BalloonData::Grid* grid = data ? data->FindSet(key, verticalPlane, lookup) : nullptr;
    // A grid can only come from existing data, so testing grid also covers the use of data here.
    for (int k = 0; k < count; ++k)
        slices[k] = grid ? grid->Slice(data->NearestFrequencyIndex(frequencies[k])) : BalloonDataSlice{};
    return true;
}
