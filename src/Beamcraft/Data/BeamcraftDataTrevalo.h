#pragma once

#include "Utility/Data/Complex.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QVector>
#include <QVersionNumber>

#include <memory>
#include <optional>

class BeamcraftData;
class ProjectServiceProvider_Interface;
class QSqlQuery;

namespace Beamcraft
{

// The stored columns of one record of a cabinet and slot: the blob and
// the responses.
struct StoredRecord
{
    QByteArray data;
    QByteArray responses;
};

// The Beamcraft (array-filter optimisation) record of one cabinet and slot:
// one coefficient blob and, per way (DSP channel, counted from 0), the
// resampled FIR/GEQ response on the 1/24-octave frequency vector. Values go
// through the blob, so FIR coefficients are kept in Q31 and stage
// parameters in single precision. The record always holds one response
// list per way of its blob.
class BeamcraftDataTrevalo : public QObject
{
    Q_OBJECT

public:
    // No project services and no unique id: the calculator's records.
    explicit BeamcraftDataTrevalo(QObject* parent = nullptr);
    // Registers a new unique id of the Beamcraft-data type.
    BeamcraftDataTrevalo(
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    // Equal to other (same id, no parent).
    BeamcraftDataTrevalo(const BeamcraftDataTrevalo& other);
    ~BeamcraftDataTrevalo() override;

    // Takes the other's id through the registry (the one held so far is
    // released), its responses and a copy of its blob.
    BeamcraftDataTrevalo& operator=(const BeamcraftDataTrevalo& other);
    // Ids, responses (each value within Complex's tolerance) and blobs.
    bool operator==(const BeamcraftDataTrevalo& other) const;
    bool operator!=(const BeamcraftDataTrevalo& other) const { return !(*this == other); }

    // A new blob (version 8.0, one way) and one empty response list; the
    // services and the unique id stay.
    void Clear();
    bool IsEmpty() const;
    // True when the blob holds FIR coefficients or PEQ stages.
    bool HasData() const;
    void GenerateNewUniqueIds();
    void ClearUniqueIds();
    quint64 GetUniqueId() const;
    // Registers the id (Beamcraft-data type) and releases the one held.
    void SetUniqueId(quint64 id);
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);

    // Time order, -1 to 1; the blob's coefficient count of zeros for a way
    // it does not have.
    QVector<double> GetFirCoeffs(unsigned const& way) const;
    // The count is shared by all ways; more than 1024 values change nothing.
    void SetFirCoeffs(const QVector<double>& coefficients, unsigned const& way);
    static float DspFractToFloat(int value);
    static int DspFloatToFract(float value);
    // Linear; 0.0 for a way the blob does not have.
    double GetGain(unsigned const& way) const;
    void SetGain(double gain, unsigned const& way);
    // A whole number (the setter rounds down); 0.0 for a way it does not have.
    double GetDelay(unsigned const& way) const;
    void SetDelay(double delay, unsigned const& way);
    // 3n values for n parametric-EQ stages: the n gains (dB), then the n
    // quality factors, then the n frequencies (Hz).
    QVector<double> GetPeqCoeffs(unsigned const& way) const;
    void SetPEQCoeffs(const QVector<double>& coefficients, unsigned const& way);
    // One PEQ-layout list per HF-trim setting; setting 0 means trim off.
    // Empty below blob version 5.
    QVector<QVector<double>> GetHfTrimPeqCoeffs(unsigned const& way) const;
    void SetHfTrimPeqCoeffs(QVector<QVector<double>> settings, unsigned const& way);
    // Empty for a way beyond the record's lists.
    QVector<Complex> GetFirGeqResampled(unsigned const& way) const;
    // Nothing for a way beyond the record's lists.
    void SetFirGeqResampled(const QVector<Complex>& response, unsigned const& way);
    unsigned GetSpeakerId() const;
    void SetSpeakerId(unsigned speakerId);
    unsigned GetSpeakerWayCount() const;
    // Also resizes the response lists; 0 is refused (the blob needs a way).
    void SetSpeakerWayCount(unsigned n);
    quint16 GetMajorBlobVersion() const;
    quint16 GetMinorBlobVersion() const;
    void SetMajorBlobVersion(quint16 const& major);
    void SetMinorBlobVersion(quint16 const& minor);
    QVersionNumber GetBlobVersion() const;
    void SetBlobVersion(const QVersionNumber& version);
    // UTF-8, at most 127 and 15 bytes.
    void SetComment(const QString& comment);
    void SetName(const QString& name);
    // The first 16 bytes; a shorter array is padded with zeros.
    void SetSessionId(const QByteArray& id);
    // Kelvin; the four environment values exist from blob version 8 on and
    // read 0 below it.
    float GetTemperature() const;
    void SetTemperature(float kelvin);
    float GetHumidity() const;
    void SetHumidity(float percent);
    quint16 GetDistanceToListener() const;
    void SetDistanceToListener(quint16 metres);
    float GetPowerGlory() const;
    void SetPowerGlory(float value);
    const BeamcraftData& GetBlob() const;

    // The record of that cabinet and slot in the tables BeamcraftData and
    // BeamcraftDataAdditional; true also when no row exists (the record
    // then stays as it is). False for an id of 0, an unknown connection or
    // table version, a failed query and a blob that cannot be read.
    // select: a statement that the reads of the records of one file share,
    // prepared by the first read that finds it empty and then only bound
    // again (a prepare and the table list cost more than the read itself);
    // null for a statement of this read's own.
    bool Read(
        const QString& connectionName, quint64 cabinetId, quint64 slotId, std::optional<QSqlQuery>* select = nullptr);
    bool PrepareDbSelectQuery(QSqlQuery& query, quint64 cabinetId, quint64 slotId) const;
    // The stored records of every cabinet of a slot, by cabinet id, through
    // one statement (a cabinet's own read costs more than the row it
    // reads); the tables and versions are this record's services'. select
    // as for Read. False for a slot id of 0, an unknown connection or table
    // version and a failed query.
    bool ReadSlotRecords(const QString& connectionName, quint64 slotId, QHash<quint64, StoredRecord>& records,
        std::optional<QSqlQuery>* select = nullptr) const;
    // As Read, from the stored columns of the record's row.
    bool ReadColumns(const StoredRecord& columns);
    // Inserts the two rows in one transaction, rolled back on failure.
    bool Write(const QString& connectionName, quint64 slotId, quint64 cabinetId) const;

    // The FirGeqResampled column: per way a signed count and the values as
    // streamed Complex (big-endian data stream).
    static QByteArray ResponsesToBytes(const QVector<QVector<Complex>>& responses);
    // One list per way of wayCount; a list that runs past the end comes out
    // empty, and so does every list after it.
    static QVector<QVector<Complex>> ResponsesFromBytes(const QByteArray& bytes, unsigned wayCount);

private:
    // Prepares the select of the stored tables' layout: of one cabinet's
    // record (:cabId, :slotId) or of every cabinet's of a slot (:slotId),
    // then led by the cabinet's id. True without a statement where the
    // layout lacks a table, which the execution then reports.
    bool PrepareSelect(QSqlQuery& query, bool wholeSlot) const;

    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    QVector<QVector<Complex>> m_firGeqResampled;
    quint64 m_uniqueId = 0;
    std::unique_ptr<BeamcraftData> m_blob;
};

} // namespace Beamcraft
