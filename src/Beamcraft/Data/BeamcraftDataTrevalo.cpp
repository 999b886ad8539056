/*
 * Keeps one record of filter data in two parts: a blob of filter values and a list of complex
 * responses, one list per way. Callers set values as doubles and vectors; these are converted to
 * the blob's floats and fixed-point codes, and getters convert back, giving zeros or empty lists
 * where the blob has no value. The way count joins the two parts, so code that changes it has to
 * resize the response lists too. Writing stores the blob and the streamed responses in two tables;
 * reading picks its select by the stored table versions, then decodes the blob first because the
 * responses need its way count.
 */
#include "Beamcraft/Data/BeamcraftDataTrevalo.h"

#include "Beamcraft/Data/BeamcraftData.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Controller/UniqueIdRegistration.h"

#include <QDataStream>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace Beamcraft
{

namespace
{

// Bytes of one streamed response value: version (int), real and imaginary
// part (double each).
constexpr int StreamedComplexBytes = 20;
// Written to each PEQ stage and to each stage of the trim settings after the first. The list
// getters return no type, so a different type in a blob does not show in them.
constexpr quint32 PeqStageType = 8;
constexpr quint32 TrimOffStageType = 0;

} // namespace

BeamcraftDataTrevalo::BeamcraftDataTrevalo(QObject* parent) : QObject(parent), m_blob(new BeamcraftData)
{
    // Brings blob and response lists to the same starting point of one way; the blob made in the
    // initialiser list has no matching response list yet.
    Clear();
}

BeamcraftDataTrevalo::BeamcraftDataTrevalo(
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_projectServiceProvider(projectServiceProvider), m_blob(new BeamcraftData)
{
    Clear();
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeBeamcraftData);
}

// The blob is copied in depth, so later changes to one record leave the other alone. The id is
// taken over as a plain number without a call to register it, and the copy has no QObject parent.
BeamcraftDataTrevalo::BeamcraftDataTrevalo(const BeamcraftDataTrevalo& other)
    : QObject(nullptr), m_projectServiceProvider(other.m_projectServiceProvider),
      m_firGeqResampled(other.m_firGeqResampled), m_uniqueId(other.m_uniqueId), m_blob(new BeamcraftData(*other.m_blob))
{
}

BeamcraftDataTrevalo::~BeamcraftDataTrevalo() = default;

// The services pointer is not taken over: the id is replaced through this record's own services.
BeamcraftDataTrevalo& BeamcraftDataTrevalo::operator=(const BeamcraftDataTrevalo& other)
{
    if (this == &other)
        return *this;
    SetUniqueId(other.m_uniqueId);
    m_firGeqResampled = other.m_firGeqResampled;
    *m_blob = *other.m_blob;
    return *this;
}

// The id takes part in the comparison, so records with identical filters but different ids are
// unequal. The services are not compared.
bool BeamcraftDataTrevalo::operator==(const BeamcraftDataTrevalo& other) const
{
    return m_uniqueId == other.m_uniqueId && m_firGeqResampled == other.m_firGeqResampled && *m_blob == *other.m_blob;
}

// Resets filters and responses but keeps the id and the services.
void BeamcraftDataTrevalo::Clear()
{
    m_blob.reset(new BeamcraftData);
    m_blob->setWayCount(1);
    m_firGeqResampled = QVector<QVector<Complex>>(1);
}

// Counts response lists, not their values. After Clear there is one empty list, so this returns
// false; HasData tells whether there are filters.
bool BeamcraftDataTrevalo::IsEmpty() const
{
    return m_firGeqResampled.isEmpty();
}

// Nonzero FIR or PEQ counts are enough, even if the coefficients themselves are zero. Gains,
// delays and trim stages do not count.
bool BeamcraftDataTrevalo::HasData() const
{
    quint32 fir = 0;
    quint32 iir = 0;
    m_blob->firCoefficientCount(fir);
    m_blob->iirStageCount(iir);
    return fir > 0 || iir > 0;
}

void BeamcraftDataTrevalo::GenerateNewUniqueIds()
{
    // The record copied holds the id left with a reference of its own; this
    // one gives back its reference (a record copied with the copy
    // constructor holds none and its services register nothing).
    quint64 left = m_uniqueId;
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeBeamcraftData);
    UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeBeamcraftData, left);
}

void BeamcraftDataTrevalo::ClearUniqueIds()
{
    UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeBeamcraftData, m_uniqueId);
}

quint64 BeamcraftDataTrevalo::GetUniqueId() const
{
    return m_uniqueId;
}

void BeamcraftDataTrevalo::SetUniqueId(quint64 id)
{
    UniqueIdRegistration::Replace(m_projectServiceProvider, Trevalo::DataTypeBeamcraftData, m_uniqueId, id);
}

// Swaps the pointer only: the id keeps its value and no registration call is made for it. Later id
// changes and the version lookup of the selects use the new services.
void BeamcraftDataTrevalo::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
}

// Divides a Q31 code by 2^31: 1073741824 gives 0.5 and the smallest int gives -1. A float has 24
// significant bits, so large codes are rounded and 2147483647 gives exactly 1.
float BeamcraftDataTrevalo::DspFractToFloat(int value)
{
    return float(value) * (1.0f / 2147483648.0f);
}

// Inverse of DspFractToFloat, cutting off the fraction towards zero: 0.5 gives 1073741824. Values
// from 1 up and from -1 down are clamped first, because converting a float outside the int range
// is undefined. The largest float below 1 gives 2147483520, which still fits.
int BeamcraftDataTrevalo::DspFloatToFract(float value)
{
    // NaN would fail both range comparisons and reach the conversion, so it is caught here and
    // gives the smallest code.
    if (std::isnan(value) || value <= -1.0f)
        return -2147483647 - 1;
    if (value >= 1.0f)
        return 2147483647;
    return int(value * 2147483648.0f);
}

// The length is the coefficient count of the blob, whatever the way. For a way the blob does not
// have, the first read fails and the full-length list stays zero.
QVector<double> BeamcraftDataTrevalo::GetFirCoeffs(unsigned const& way) const
{
    quint32 count = 0;
    m_blob->firCoefficientCount(count);
    QVector<double> values(int(count), 0.0);
    for (quint32 i = 0; i < count; ++i)
    {
        int code = 0;
        if (!m_blob->firCoefficient(i, code, way))
            break;
        values[int(i)] = double(DspFractToFloat(code));
    }
    return values;
}

// The blob has a single FIR count for all ways, so a list of another length changes the count for
// the other ways as well. If the blob refuses the count, nothing is written.
void BeamcraftDataTrevalo::SetFirCoeffs(const QVector<double>& coefficients, unsigned const& way)
{
    if (!m_blob->setFirCoefficientCount(quint32(coefficients.size())))
        return;
    for (int i = 0; i < coefficients.size(); ++i)
        if (!m_blob->setFirCoefficient(quint32(i), DspFloatToFract(float(coefficients.at(i))), way))
            break;
}

// A result of 0 stands for a gain of 0 as well as for a way that does not exist.
double BeamcraftDataTrevalo::GetGain(unsigned const& way) const
{
    float gain = 0.0f;
    return m_blob->gain(gain, way) ? double(gain) : 0.0;
}

void BeamcraftDataTrevalo::SetGain(double gain, unsigned const& way)
{
    m_blob->setGain(float(gain), way);
}

double BeamcraftDataTrevalo::GetDelay(unsigned const& way) const
{
    quint32 delay = 0;
    return m_blob->delay(delay, way) ? double(delay) : 0.0;
}

// Stores whole numbers only: 12.9 becomes 12. Negative, NaN and infinite delays become 0, and 5e9
// is limited to 4294967295, because converting a double outside the quint32 range is undefined.
void BeamcraftDataTrevalo::SetDelay(double delay, unsigned const& way)
{
    const double whole = std::floor(delay);
    m_blob->setDelay(std::isfinite(whole) && whole > 0.0 ? quint32(std::min(whole, 4294967295.0)) : 0u, way);
}

// The list holds all gains, then all Q values, then all frequencies. With two stages that is g0,
// g1, q0, q1, f0, f1, so stage 1 is found at indexes 1, 3 and 5.
QVector<double> BeamcraftDataTrevalo::GetPeqCoeffs(unsigned const& way) const
{
    quint32 n = 0;
    m_blob->iirStageCount(n);
    QVector<double> values(int(3 * n), 0.0);
    for (quint32 s = 0; s < n; ++s)
    {
        float gain = 0.0f;
        float q = 0.0f;
        float frequency = 0.0f;
        if (!m_blob->iirFilterGain(s, gain, way, -1) || !m_blob->iirFilterQ(s, q, way, -1)
            || !m_blob->iirFilterFrequency(s, frequency, way, -1))
            break;
        values[int(s)] = gain;
        values[int(n + s)] = q;
        values[int(2 * n + s)] = frequency;
    }
    return values;
}

// Takes the layout that GetPeqCoeffs returns. The stage count is the size divided by 3, rounded
// down: 7 values give 2 stages and the last value is ignored. Fewer than 3 values ask for a count
// of 0 and write no stage. Like the FIR count, the stage count is shared by all ways.
void BeamcraftDataTrevalo::SetPEQCoeffs(const QVector<double>& coefficients, unsigned const& way)
{
    const quint32 n = quint32(coefficients.size() / 3);
    if (!m_blob->setIirStageCount(n) || coefficients.size() < 3)
        return;
    for (quint32 s = 0; s < n; ++s)
    {
        // The blob takes frequency, Q, gain, the reverse of the order in the list, so the last
        // third is passed first. Setting -1 addresses the PEQ stages.
        if (!m_blob->setIirFilterParams(s, PeqStageType, float(coefficients.at(int(2 * n + s))),
                float(coefficients.at(int(n + s))), float(coefficients.at(int(s))), way, -1))
            break;
    }
}

// Returns one list per trim setting, each laid out as in GetPeqCoeffs. Blobs below major version 5
// give an empty result.
QVector<QVector<double>> BeamcraftDataTrevalo::GetHfTrimPeqCoeffs(unsigned const& way) const
{
    if (GetMajorBlobVersion() < 5)
        return {};
    quint32 k = 0;
    quint32 settings = 0;
    const bool counts = m_blob->trimStageCount(k) && m_blob->trimSettingCount(settings);
    // If either count cannot be given, settings is still 0 and the result is empty.
    QVector<QVector<double>> result(int(settings), QVector<double>(int(3 * k), 0.0));
    if (!counts)
        return result;
    for (quint32 t = 0; t < settings; ++t)
        for (quint32 s = 0; s < k; ++s)
        {
            float gain = 0.0f;
            float q = 0.0f;
            float frequency = 0.0f;
            // On a failed read, such as for an unknown way, the result keeps its full shape with
            // zeros in the places not yet filled.
            if (!m_blob->iirFilterGain(s, gain, way, int(t)) || !m_blob->iirFilterQ(s, q, way, int(t))
                || !m_blob->iirFilterFrequency(s, frequency, way, int(t)))
                return result;
            result[int(t)][int(s)] = gain;
            result[int(t)][int(k + s)] = q;
            result[int(t)][int(2 * k + s)] = frequency;
        }
    return result;
}

// The first list fixes the stage count for all settings, so the others need at least as many
// values: with 6 values in the first, each setting has 2 stages. Setting 0 is the one with trim
// off. Writing stops at the first failure, and what was written before it stays.
void BeamcraftDataTrevalo::SetHfTrimPeqCoeffs(QVector<QVector<double>> settings, unsigned const& way)
{
    const quint16 major = GetMajorBlobVersion();
    if (settings.isEmpty() || major < 5)
        return;
    const quint32 n = quint32(settings.size());
    bool ok = true;
    // Version 5 gets neither a setting count nor an off index here, so the settings written must
    // exist in the blob already. The two results are held separately so that a refused count does
    // not skip the off index.
    if (major >= 6)
    {
        const bool count = m_blob->setTrimSettingCount(n);
        const bool off = m_blob->setTrimOffIndex(0);
        ok = count && off;
    }
    const quint32 k = quint32(settings.first().size() / 3);
    // The call stands before the && so that it runs even if an earlier step failed.
    ok = m_blob->setTrimStageCount(k) && ok;
    for (quint32 t = 0; t < n && ok && settings.first().size() >= 3; ++t)
    {
        const QVector<double>& list = settings.at(int(t));
        for (quint32 s = 0; s < k && ok; ++s)
        {
            const quint32 type = t == 0 ? TrimOffStageType : PeqStageType;
            // The frequency has the highest index of the three values of a stage, so this one
            // check covers the gain and Q reads as well.
            ok = int(2 * k + s) < list.size()
                && m_blob->setIirFilterParams(s, type, float(list.at(int(2 * k + s))), float(list.at(int(k + s))),
                    float(list.at(int(s))), way, int(t));
        }
    }
}

QVector<Complex> BeamcraftDataTrevalo::GetFirGeqResampled(unsigned const& way) const
{
    return way < unsigned(m_firGeqResampled.size()) ? m_firGeqResampled.at(int(way)) : QVector<Complex>();
}

// A way without a list is ignored, so SetSpeakerWayCount has to come before the responses of added
// ways.
void BeamcraftDataTrevalo::SetFirGeqResampled(const QVector<Complex>& response, unsigned const& way)
{
    if (way < unsigned(m_firGeqResampled.size()))
        m_firGeqResampled[int(way)] = response;
}

unsigned BeamcraftDataTrevalo::GetSpeakerId() const
{
    quint32 id = 0;
    m_blob->speakerId(id);
    return id;
}

void BeamcraftDataTrevalo::SetSpeakerId(unsigned speakerId)
{
    m_blob->setSpeakerId(speakerId);
}

unsigned BeamcraftDataTrevalo::GetSpeakerWayCount() const
{
    quint32 ways = 0;
    m_blob->wayCount(ways);
    return ways;
}

// New ways start with an empty response list; a smaller count drops the lists at the end.
void BeamcraftDataTrevalo::SetSpeakerWayCount(unsigned n)
{
    // A way count of 0 would leave the blob with ways but no response
    // lists; the record keeps both as they are instead.
    if (m_blob->setWayCount(n))
        m_firGeqResampled.resize(int(n));
}

quint16 BeamcraftDataTrevalo::GetMajorBlobVersion() const
{
    quint16 major = 0;
    m_blob->majorVersion(major);
    return major;
}

quint16 BeamcraftDataTrevalo::GetMinorBlobVersion() const
{
    quint16 minor = 0;
    m_blob->minorVersion(minor);
    return minor;
}

void BeamcraftDataTrevalo::SetMajorBlobVersion(quint16 const& major)
{
    m_blob->setMajorVersion(major);
}

void BeamcraftDataTrevalo::SetMinorBlobVersion(quint16 const& minor)
{
    m_blob->setMinorVersion(minor);
}

QVersionNumber BeamcraftDataTrevalo::GetBlobVersion() const
{
    return QVersionNumber(GetMajorBlobVersion(), GetMinorBlobVersion());
}

// A missing segment counts as 0, so version 7 is set as 7.0. The two parts are set independently:
// a refused major number does not hold back the minor one.
void BeamcraftDataTrevalo::SetBlobVersion(const QVersionNumber& version)
{
    m_blob->setMajorVersion(quint16(version.segmentAt(0)));
    m_blob->setMinorVersion(quint16(version.segmentAt(1)));
}

// The blob's limit of 127 counts UTF-8 bytes, not characters. The temporary byte array lives until
// the call has returned, so the pointer stays valid for it.
void BeamcraftDataTrevalo::SetComment(const QString& comment)
{
    m_blob->setComment(comment.toUtf8().constData());
}

void BeamcraftDataTrevalo::SetName(const QString& name)
{
    m_blob->setName(name.toUtf8().constData());
}

void BeamcraftDataTrevalo::SetSessionId(const QByteArray& id)
{
    // The blob setter takes a bare pointer to 16 bytes, so a shorter id is filled up with zeros, 5
    // bytes getting 11 more, and a longer one is cut.
    QByteArray padded = id.left(16);
    padded.append(QByteArray(16 - padded.size(), '\0'));
    m_blob->setSessionID(reinterpret_cast<const unsigned char*>(padded.constData()));
}

// Gives 0 if the blob has no such value, as with major versions below 8. The getters for humidity,
// distance and power glory do the same.
float BeamcraftDataTrevalo::GetTemperature() const
{
    float value = 0.0f;
    return m_blob->GetTemperatureInKelvin(value) ? value : 0.0f;
}

void BeamcraftDataTrevalo::SetTemperature(float kelvin)
{
    m_blob->SetTemperatureInKelvin(kelvin);
}

float BeamcraftDataTrevalo::GetHumidity() const
{
    float value = 0.0f;
    return m_blob->GetHumidity(value) ? value : 0.0f;
}

void BeamcraftDataTrevalo::SetHumidity(float percent)
{
    m_blob->SetHumidity(percent);
}

quint16 BeamcraftDataTrevalo::GetDistanceToListener() const
{
    quint16 value = 0;
    return m_blob->GetDistanceToListener(value) ? value : quint16(0);
}

void BeamcraftDataTrevalo::SetDistanceToListener(quint16 metres)
{
    m_blob->SetDistanceToListener(metres);
}

float BeamcraftDataTrevalo::GetPowerGlory() const
{
    float value = 0.0f;
    return m_blob->GetPowerGlory(value) ? value : 0.0f;
}

void BeamcraftDataTrevalo::SetPowerGlory(float value)
{
    m_blob->SetPowerGlory(value);
}

// The reference is valid until Clear replaces the blob object; assigning or reading a record
// changes the same object in place.
const BeamcraftData& BeamcraftDataTrevalo::GetBlob() const
{
    return *m_blob;
}

// Writes a 4-byte count and then the values for each way; ways of 3 and 0 values take 4 + 60 + 4 =
// 68 bytes. The number of ways is not stored, so the reader has to know it.
QByteArray BeamcraftDataTrevalo::ResponsesToBytes(const QVector<QVector<Complex>>& responses)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (const QVector<Complex>& response : responses)
    {
        stream << qint32(response.size());
        for (const Complex& value : response)
            stream << value;
    }
    return bytes;
}

// Returns exactly wayCount lists. Reading stops at the first damaged way, which stays empty
// together with those after it, since its end and so the start of the next are unknown.
QVector<QVector<Complex>> BeamcraftDataTrevalo::ResponsesFromBytes(const QByteArray& bytes, unsigned wayCount)
{
    QVector<QVector<Complex>> responses(static_cast<int>(wayCount));
    QDataStream stream(bytes);
    for (unsigned w = 0; w < wayCount; ++w)
    {
        qint32 count = 0;
        stream >> count;
        const qint64 left = bytes.size() - stream.device()->pos();
        // A count that the remaining bytes cannot hold is a damaged column:
        // nothing is allocated for it.
        if (stream.status() != QDataStream::Ok || count < 0 || qint64(count) * StreamedComplexBytes > left)
            break;
        QVector<Complex> list;
        list.reserve(count);
        for (qint32 i = 0; i < count; ++i)
        {
            Complex value;
            stream >> value;
            // Without the reset, the status check after the loop would discard the whole way for
            // one such value. Running out of bytes is a different status and still ends the
            // reading.
            if (stream.status() == QDataStream::ReadCorruptData)
            {
                // A value of another version counts as 0 and consumes only
                // its version field.
                stream.resetStatus();
                value = Complex();
            }
            list.append(value);
        }
        if (stream.status() != QDataStream::Ok)
            break;
        // Assigned only once complete, so a way is never left half filled.
        responses[int(w)] = list;
    }
    return responses;
}

// Builds the select for the layout of the stored tables: major version 1 has both columns in one
// table, 2 and 3 keep the responses in a second one. Returns false for other versions. Binding the
// ids is left to the caller.
bool BeamcraftDataTrevalo::PrepareSelect(QSqlQuery& query, bool wholeSlot) const
{
    const QSharedPointer<TableVersions> versions =
        m_projectServiceProvider ? m_projectServiceProvider->GetTableVersions() : QSharedPointer<TableVersions>();
    const auto storedMajor = [&versions](const QString& table) {
        // A project that has read no file yet has no stored versions: its
        // tables are the current ones.
        if (!versions || versions->GetTableNames().isEmpty())
            return int(TableVersions::GetCurrentVersion(table).GetMajor());
        // A table without a stored version gives -1, which matches no supported version, so the
        // select is refused.
        return versions->HasDbTableVersion(table) ? int(versions->GetDbTableVersion(table).GetMajor()) : -1;
    };
    // The records of a whole slot lead with the cabinet's id.
    const QString cabinetColumn = wholeSlot ? QStringLiteral("BeamcraftData.CabinetId, ") : QString();
    const QString rows = wholeSlot ? QStringLiteral("BeamcraftData.BeamcraftSlotId = :slotId")
                                   : QStringLiteral("BeamcraftData.CabinetId = :cabId AND "
                                                    "BeamcraftData.BeamcraftSlotId = :slotId");
    const int major = storedMajor(QStringLiteral("BeamcraftData"));
    if (major == 1)
        return query.prepare(
            QStringLiteral("SELECT %1Data, FirGeqResampled FROM 'BeamcraftData' WHERE %2").arg(cabinetColumn, rows));
    if (major != 2 && major != 3)
        return false;
    // Without the table the select fails on execution and is reported there.
    if (!ProjectDbAccess::HasTable(query.driver(), QStringLiteral("BeamcraftDataAdditional")))
        return true;
    if (storedMajor(QStringLiteral("BeamcraftDataAdditional")) != 1)
        return false;
    // An inner join: a record without its row in the second table is not found at all.
    return query.prepare(QStringLiteral("SELECT %1Data, FirGeqResampled FROM 'BeamcraftData' JOIN "
                                        "'BeamcraftDataAdditional' ON BeamcraftData.BeamcraftSlotId = "
                                        "BeamcraftDataAdditional.BeamcraftSlotId AND BeamcraftData.CabinetId = "
                                        "BeamcraftDataAdditional.CabinetId WHERE %2")
                             .arg(cabinetColumn, rows));
}

bool BeamcraftDataTrevalo::PrepareDbSelectQuery(QSqlQuery& query, quint64 cabinetId, quint64 slotId) const
{
    if (cabinetId == 0 || slotId == 0 || !PrepareSelect(query, /*wholeSlot=*/false))
        return false;
    query.bindValue(QStringLiteral(":cabId"), cabinetId);
    query.bindValue(QStringLiteral(":slotId"), slotId);
    return true;
}

// True also when no row exists; the record then keeps its former content, so the return value does
// not show whether something was read.
bool BeamcraftDataTrevalo::Read(
    const QString& connectionName, quint64 cabinetId, quint64 slotId, std::optional<QSqlQuery>* select)
{
    if (cabinetId == 0 || slotId == 0)
        return false;
    QSqlQuery query;
    // The first callback prepares the statement and binds the ids; the second only binds them, for
    // a statement that is already prepared.
    const ProjectDbAccess::FirstRow row = ProjectDbAccess::SelectFirstRow(
        connectionName, query, [&](QSqlQuery& q) { return PrepareDbSelectQuery(q, cabinetId, slotId); }, select,
        [&](QSqlQuery& q) {
            q.bindValue(QStringLiteral(":cabId"), cabinetId);
            q.bindValue(QStringLiteral(":slotId"), slotId);
        },
        __FILE__, __LINE__);
    if (row != ProjectDbAccess::FirstRow::Found)
        return row == ProjectDbAccess::FirstRow::None;
    return ReadColumns({query.value(0).toByteArray(), query.value(1).toByteArray()});
}

// Fetches the raw columns of all cabinets in a slot with one select; ReadColumns decodes them
// later. The hash is emptied even if the call fails, and a slot without rows gives true with an
// empty hash.
bool BeamcraftDataTrevalo::ReadSlotRecords(const QString& connectionName, quint64 slotId,
    QHash<quint64, StoredRecord>& records, std::optional<QSqlQuery>* select) const
{
    records.clear();
    if (slotId == 0)
        return false;
    QSqlQuery query;
    const auto prepare = [&](QSqlQuery& q) {
        // The rows are walked once from first to last, so the driver need not cache them. This
        // must be set before the query is executed.
        q.setForwardOnly(true);
        if (!PrepareSelect(q, /*wholeSlot=*/true))
            return false;
        q.bindValue(QStringLiteral(":slotId"), slotId);
        return true;
    };
    const ProjectDbAccess::FirstRow row = ProjectDbAccess::SelectFirstRow(
        connectionName, query, prepare, select, [&](QSqlQuery& q) { q.bindValue(QStringLiteral(":slotId"), slotId); },
        __FILE__, __LINE__);
    if (row != ProjectDbAccess::FirstRow::Found)
        return row == ProjectDbAccess::FirstRow::None;
    // The query already stands on its first row, so calling next() before reading would lose that
    // record.
    do
    {
        // A cabinet has one row per slot (the tables' primary key).
        records.insert(query.value(0).toULongLong(), {query.value(1).toByteArray(), query.value(2).toByteArray()});
    } while (query.next());
    return true;
}

bool BeamcraftDataTrevalo::ReadColumns(const StoredRecord& columns)
{
    // The blob comes first because the way count used for the responses is taken from it. The
    // responses are replaced even if the blob could not be read.
    const bool read = m_blob->fromBlob(
        reinterpret_cast<const unsigned char*>(columns.data.constData()), std::size_t(columns.data.size()));
    // The record keeps one response list per way of its blob, whatever the
    // stored column holds.
    m_firGeqResampled = ResponsesFromBytes(columns.responses, GetSpeakerWayCount());
    return read;
}

// Adds new rows and does not update: a record already stored for this slot and cabinet makes the
// insert fail. The slot id comes before the cabinet id here, unlike in Read.
bool BeamcraftDataTrevalo::Write(const QString& connectionName, quint64 slotId, quint64 cabinetId) const
{
    QSqlDatabase db;
    if (ProjectDbAccess::GetOpenDatabase(connectionName, db, __FILE__, __LINE__).IsError())
        return false;
    const QByteArray responses = ResponsesToBytes(m_firGeqResampled);
    // Filled with zeros because toBlob skips bytes 230 to 255, which would otherwise be stored
    // uninitialised.
    QByteArray data(int(m_blob->size()), '\0');
    m_blob->toBlob(reinterpret_cast<unsigned char*>(data.data()));

    // Inside a transaction the caller already opened, commit and rollback
    // are the caller's; SQLite then refuses the nested begin.
    const bool own = db.transaction();
    // Both inserts belong together, so a failure of either undoes both, provided the transaction
    // was begun here. Otherwise the first row stays until the caller rolls back.
    const auto fail = [&db, own](const QSqlQuery& query) {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        if (own)
            db.rollback();
        return false;
    };
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO 'BeamcraftData' (BeamcraftSlotId, CabinetId, Data) VALUES (:qhSlotId, "
                                 ":cabId, :data);"));
    query.bindValue(QStringLiteral(":qhSlotId"), slotId);
    query.bindValue(QStringLiteral(":cabId"), cabinetId);
    query.bindValue(QStringLiteral(":data"), data);
    if (!query.exec())
        return fail(query);
    QSqlQuery additional(db);
    additional.prepare(QStringLiteral("INSERT INTO 'BeamcraftDataAdditional' (BeamcraftSlotId, CabinetId, "
                                      "FirGeqResampled) VALUES(:qhSlotId, :cabId, :firResampled)"));
    additional.bindValue(QStringLiteral(":qhSlotId"), slotId);
    additional.bindValue(QStringLiteral(":cabId"), cabinetId);
    additional.bindValue(QStringLiteral(":firResampled"), responses);
    if (!additional.exec())
        return fail(additional);
    // In a caller's transaction, true means only that both inserts succeeded; the rows are not yet
    // committed.
    return !own || db.commit();
}

} // namespace Beamcraft
