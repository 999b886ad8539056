#include "Beamcraft/Data/BeamcraftDataTrevalo.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Logging/Controller/Logging.h"
#include "Project/Controller/UniqueIdRegistration.h"

#include <QBuffer>
#include <QDataStream>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace Beamcraft
{

BeamcraftDataTrevalo::BeamcraftDataTrevalo(
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_projectServiceProvider(projectServiceProvider)
{
}

BeamcraftDataTrevalo& BeamcraftDataTrevalo::operator=(const BeamcraftDataTrevalo& other)
{
    if (this == &other)
        return *this;
    SetUniqueId(other.m_uniqueId);
    m_firCoefficients = other.m_firCoefficients;
    m_gains = other.m_gains;
    m_delays = other.m_delays;
    m_peqCoefficients = other.m_peqCoefficients;
    m_firGeqResampled = other.m_firGeqResampled;
    m_speakerId = other.m_speakerId;
    m_speakerWayCount = other.m_speakerWayCount;
    return *this;
}

void BeamcraftDataTrevalo::Clear()
{
    m_firCoefficients.clear();
    m_gains.clear();
    m_delays.clear();
    m_peqCoefficients.clear();
    for (QVector<Complex>& response : m_firGeqResampled)
        response.clear();
}

void BeamcraftDataTrevalo::GenerateNewUniqueIds()
{
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeBeamcraftData);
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

void BeamcraftDataTrevalo::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
}

QVector<double> BeamcraftDataTrevalo::GetFirCoeffs(unsigned const& way) const
{
    return m_firCoefficients.value(way);
}

void BeamcraftDataTrevalo::SetFirCoeffs(const QVector<double>& coefficients, unsigned const& way)
{
    m_firCoefficients.insert(way, coefficients);
}

double BeamcraftDataTrevalo::GetGain(unsigned const& way) const
{
    return m_gains.value(way, 0.0);
}

void BeamcraftDataTrevalo::SetGain(double gain, unsigned const& way)
{
    m_gains.insert(way, gain);
}

double BeamcraftDataTrevalo::GetDelay(unsigned const& way) const
{
    return m_delays.value(way, 0.0);
}

void BeamcraftDataTrevalo::SetDelay(double delay, unsigned const& way)
{
    m_delays.insert(way, delay);
}

QVector<double> BeamcraftDataTrevalo::GetPeqCoeffs(unsigned const& way) const
{
    return m_peqCoefficients.value(way);
}

void BeamcraftDataTrevalo::SetPEQCoeffs(const QVector<double>& coefficients, unsigned const& way)
{
    m_peqCoefficients.insert(way, coefficients);
}

QVector<Complex> BeamcraftDataTrevalo::GetFirGeqResampled(unsigned const& way) const
{
    return way < unsigned(m_firGeqResampled.size()) ? m_firGeqResampled.at(int(way)) : QVector<Complex>();
}

void BeamcraftDataTrevalo::SetFirGeqResampled(const QVector<Complex>& response, unsigned const& way)
{
    if (way >= unsigned(m_firGeqResampled.size()))
        m_firGeqResampled.resize(int(way) + 1);
    m_firGeqResampled[int(way)] = response;
}

unsigned BeamcraftDataTrevalo::GetSpeakerId() const
{
    return m_speakerId;
}

void BeamcraftDataTrevalo::SetSpeakerId(unsigned speakerId)
{
    m_speakerId = speakerId;
}

unsigned BeamcraftDataTrevalo::GetSpeakerWayCount() const
{
    return m_speakerWayCount;
}

void BeamcraftDataTrevalo::SetSpeakerWayCount(unsigned n)
{
    m_speakerWayCount = n;
    m_firGeqResampled.resize(int(n));
}

bool BeamcraftDataTrevalo::HasData() const
{
    return !m_firCoefficients.isEmpty() || !m_peqCoefficients.isEmpty() || !m_gains.isEmpty();
}

namespace
{

QByteArray ToBlob(unsigned speakerId, unsigned wayCount, const QMap<unsigned, QVector<double>>& fir,
    const QMap<unsigned, double>& gains, const QMap<unsigned, double>& delays,
    const QMap<unsigned, QVector<double>>& peq)
{
    QByteArray blob;
    QDataStream stream(&blob, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_12);
    stream << quint32(1) << quint32(speakerId) << quint32(wayCount) << fir << gains << delays << peq;
    return blob;
}

QByteArray ResponsesToBlob(const QVector<QVector<Complex>>& responses)
{
    QByteArray blob;
    QDataStream stream(&blob, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_12);
    stream << quint32(responses.size());
    for (const QVector<Complex>& response : responses)
    {
        stream << quint32(response.size());
        for (const Complex& value : response)
            stream << value.real() << value.imag();
    }
    return blob;
}

} // namespace

bool BeamcraftDataTrevalo::Read(const QString& connectionName, quint64 cabinetId, quint64 slotId)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (!db.isOpen())
        return false;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT BeamcraftData.Data, BeamcraftDataAdditional.FirGeqResampled FROM "
                                 "BeamcraftData LEFT OUTER JOIN BeamcraftDataAdditional ON "
                                 "BeamcraftData.BeamcraftSlotId = BeamcraftDataAdditional.BeamcraftSlotId AND "
                                 "BeamcraftData.CabinetId = BeamcraftDataAdditional.CabinetId WHERE "
                                 "BeamcraftData.BeamcraftSlotId = :slotId AND BeamcraftData.CabinetId = :cabinetId"));
    query.bindValue(QStringLiteral(":slotId"), slotId);
    query.bindValue(QStringLiteral(":cabinetId"), cabinetId);
    if (!query.exec())
    {
        Logging::ReportDbError(query, __FILE__, __LINE__);
        return false;
    }
    if (!query.next())
        return true;

    QDataStream data(query.value(0).toByteArray());
    data.setVersion(QDataStream::Qt_5_12);
    quint32 format = 0;
    quint32 speakerId = 0;
    quint32 wayCount = 0;
    QMap<unsigned, QVector<double>> fir;
    QMap<unsigned, double> gains;
    QMap<unsigned, double> delays;
    QMap<unsigned, QVector<double>> peq;
    data >> format >> speakerId >> wayCount >> fir >> gains >> delays >> peq;
    if (data.status() != QDataStream::Ok || format != 1)
        return false;

    QVector<QVector<Complex>> responses;
    const QByteArray responseBlob = query.value(1).toByteArray();
    if (!responseBlob.isEmpty())
    {
        QDataStream responseData(responseBlob);
        responseData.setVersion(QDataStream::Qt_5_12);
        quint32 ways = 0;
        responseData >> ways;
        for (quint32 w = 0; w < ways && responseData.status() == QDataStream::Ok; ++w)
        {
            quint32 count = 0;
            responseData >> count;
            QVector<Complex> response;
            for (quint32 i = 0; i < count && responseData.status() == QDataStream::Ok; ++i)
            {
                double re = 0.0;
                double im = 0.0;
                responseData >> re >> im;
                response.append(Complex(re, im));
            }
            responses.append(response);
        }
        if (responseData.status() != QDataStream::Ok)
            return false;
    }
    m_speakerId = speakerId;
    m_speakerWayCount = wayCount;
    m_firCoefficients = fir;
    m_gains = gains;
    m_delays = delays;
    m_peqCoefficients = peq;
    m_firGeqResampled = responses;
    return true;
}

bool BeamcraftDataTrevalo::Write(const QString& connectionName, quint64 slotId, quint64 cabinetId) const
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (!db.isOpen())
        return false;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO 'BeamcraftData' (BeamcraftSlotId, CabinetId, Data) "
                                 "VALUES(:slotId, :cabinetId, :data)"));
    query.bindValue(QStringLiteral(":slotId"), slotId);
    query.bindValue(QStringLiteral(":cabinetId"), cabinetId);
    query.bindValue(QStringLiteral(":data"),
        ToBlob(m_speakerId, m_speakerWayCount, m_firCoefficients, m_gains, m_delays, m_peqCoefficients));
    if (!query.exec())
    {
        Logging::ReportDbError(query, __FILE__, __LINE__);
        return false;
    }
    QSqlQuery additional(db);
    additional.prepare(QStringLiteral("INSERT INTO 'BeamcraftDataAdditional' (BeamcraftSlotId, CabinetId, "
                                      "FirGeqResampled) VALUES(:slotId, :cabinetId, :response)"));
    additional.bindValue(QStringLiteral(":slotId"), slotId);
    additional.bindValue(QStringLiteral(":cabinetId"), cabinetId);
    additional.bindValue(QStringLiteral(":response"), ResponsesToBlob(m_firGeqResampled));
    if (!additional.exec())
    {
        Logging::ReportDbError(additional, __FILE__, __LINE__);
        return false;
    }
    return true;
}

} // namespace Beamcraft
