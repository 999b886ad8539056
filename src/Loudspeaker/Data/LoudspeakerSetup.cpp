/*
 * Loads a controller setup from JSON and turns it into complex frequency responses, from which
 * GetTransferFunction computes the response at one frequency for a given set of switch positions.
 * Read converts the units, evaluates the filters on the fixed frequency vector and stores them by
 * name; IndexResponses then copies those needed for the transfer function into fields that are
 * reached without building strings. The index is therefore valid only if it is rebuilt after the
 * last change to the named responses.
 */
#include "Loudspeaker/Data/LoudspeakerSetup.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Devices/Data/FrequencyVector.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QtDebug>

#include <cmath>

namespace
{

// Reference sound pressure, Pa.
constexpr double kReferencePressure = 2e-5;
// Reference voltage of the amplifier input, V.
constexpr double kReferenceVoltage = 0.775;
// Negative because a delay turns the phase backwards as frequency rises.
constexpr double kMinusTwoPi = -6.283185307179586;
constexpr double kPi = 3.14159265358979323846;

// Logs the message and returns it as a failure, so the log and the caller get the same text.
Trevalo::ReturnData Failure(const QString& message)
{
    qWarning().noquote() << message;
    return Trevalo::ReturnData(Trevalo::ReturnFailed, message);
}

} // namespace

// The frequency vector is set once here. Read relies on it, and an index into it is also the index
// into the responses.
LoudspeakerSetup::LoudspeakerSetup(QObject* parent) : QObject(parent), m_frequencyVector(::GetFrequencyVector(24)) {}

// Replaces the contents with those of the file. The failures return before the first field is
// assigned, so an object loaded earlier keeps its old data. Missing keys are no error and read as
// empty, 0 or false unless a default is given.
Trevalo::ReturnData LoudspeakerSetup::Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return Failure(QStringLiteral("ControllerSetup file not found: %1").arg(path));

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Failure(QStringLiteral("ControllerSetup file is not valid JSON: %1 (%2 at offset %3)")
                           .arg(path, parseError.errorString())
                           .arg(parseError.offset));
    if (!document.isObject())
        return Failure(QStringLiteral("ControllerSetup file holds no JSON object: %1").arg(path));

    Trevalo::ReturnData result;
    const QVariantMap json = document.object().toVariantMap();

    m_name = json.value(QStringLiteral("setupName")).toString();
    m_fullName = json.value(QStringLiteral("setupNameFull")).toString();
    m_displayName = json.value(QStringLiteral("displayName")).toString();
    m_loudspeakerName = json.value(QStringLiteral("boxName")).toString();
    m_visible = json.value(QStringLiteral("visible")).toBool();
    m_speakerId = json.value(QStringLiteral("speakerId")).toInt();
    m_speakerType = json.value(QStringLiteral("speakerType")).toInt();

    // The files give the gain relative to +6 dB.
    const double dBGain = json.value(QStringLiteral("dBGain")).toDouble();
    // The default matters: a missing entry would otherwise read as 0 and silence the gain. A
    // polarity of -1 inverts the signal.
    const double polarity = json.value(QStringLiteral("polarity"), 1.0).toDouble();
    // A dBGain of 6 gives a factor of 1, and 0 gives about 0.501.
    m_gain = std::pow(10.0, (dBGain - 6.0) / 20.0) * polarity;

    // Milliseconds in the file, seconds in the field: 2.5 becomes 0.0025.
    m_delay = json.value(QStringLiteral("delay")).toDouble() / 1000.0;
    m_thermoLimiter = json.value(QStringLiteral("thermoLimiterBroadbandPink")).toDouble();
    m_mergeFrequency = json.value(QStringLiteral("fMergeUSD")).toDouble();
    m_lowOptFrequency = json.value(QStringLiteral("fLowOpt")).toDouble();
    m_highOptFrequency = json.value(QStringLiteral("fHighOpt")).toDouble();

    const QVariantList levels = json.value(QStringLiteral("dBSensitivity")).toList();
    const QVariantList phases = json.value(QStringLiteral("phaseSensitivity")).toList();
    // Too few phases only cause a warning and the file is still loaded. Surplus phases are ignored
    // without one, as the levels set the length.
    if (phases.size() < levels.size())
        result += Trevalo::ReturnData(Trevalo::ReturnWarning,
            QStringLiteral(
                "ControllerSetup file %1: %2 sensitivity phases for %3 levels; the missing phases are 0 degrees")
                .arg(path)
                .arg(phases.size())
                .arg(levels.size()));
    m_sensitivity.clear();
    m_sensitivity.reserve(levels.size());
    for (int i = 0; i < levels.size(); ++i)
    {
        // Converts a level in dB to pascals: 94 gives 2e-5 times about 50119, so roughly 1 Pa.
        const double magnitude = kReferencePressure * std::pow(10.0, levels.at(i).toDouble() / 20.0);
        const double phase = i < phases.size() ? phases.at(i).toDouble() * kPi / 180.0 : 0.0;
        m_sensitivity.append(Complex::fromPolar(magnitude, phase));
    }

    m_maxPK.clear();
    for (const QVariant& entry : json.value(QStringLiteral("maxPK")).toList())
    {
        const double value = entry.toDouble();
        // Values below 1 are raised to 1, including entries that are not numbers, since those read
        // as 0.
        m_maxPK.append(value >= 1.0 ? value : 1.0);
    }

    // The maps are filled key by key, so without clearing, switches and filters of a previously
    // read file would survive.
    m_switchDescriptions.clear();
    m_switchValues.clear();
    m_balloonDataKeys.clear();
    m_filterResponses.clear();
    const QVariantMap switches = json.value(QStringLiteral("switches")).toMap();
    for (auto it = switches.cbegin(); it != switches.cend(); ++it)
    {
        const int number = it.key().toInt(nullptr, 10);
        const QVariantMap switchObject = it.value().toMap();
        m_switchDescriptions[number] = switchObject.value(QStringLiteral("description")).toString();

        QMap<int, QString> labels;
        const QVariantMap values = switchObject.value(QStringLiteral("values")).toMap();
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            labels[value.key().toInt(nullptr, 10)] = value.value().toString();
        m_switchValues[number] = labels;

        // An entry is made only if the file has this key, because GetControllerBalloonDataKey
        // takes the mere presence of an entry as a sign that the switch selects the data.
        if (switchObject.contains(QStringLiteral("balloonData")))
        {
            QMap<int, QString> keys;
            const QVariantMap balloonData = switchObject.value(QStringLiteral("balloonData")).toMap();
            for (auto key = balloonData.cbegin(); key != balloonData.cend(); ++key)
                keys[key.key().toInt(nullptr, 10)] = key.value().toString();
            m_balloonDataKeys[number] = keys;
        }

        const QVariantMap gains = switchObject.value(QStringLiteral("dBGains")).toMap();
        const QVariantMap filters = switchObject.value(QStringLiteral("filters")).toMap();
        for (auto position = filters.cbegin(); position != filters.cend(); ++position)
        {
            QVariantList list = position.value().toList();
            const double gain = gains.value(position.key()).toDouble();
            // The gain of a position is added as one more section of its filter. The loop runs
            // over the filters, so a gain takes effect only for a position that is listed there
            // too.
            if (gain != 0.0)
                list.append(QVariantMap{{QStringLiteral("type"), int(FilterGain)}, {QStringLiteral("G"), gain}});
            // Position 1 of switch 2 is stored as Switch2_1, the form that IndexResponses takes
            // apart again.
            m_filterResponses[QStringLiteral("Switch%1_%2").arg(it.key(), position.key())] = GenerateFilter(list);
        }
    }

    // The coupling switches always offer the positions of the coupling-filter
    // table, whatever the file lists for them.
    CouplingFilterProvider& coupling = CouplingFilterProvider::GetInstance();
    QMap<int, QString> lowLabels;
    // The keys stay table positions, and only the label shows the converted value in dB.
    for (int position : coupling.GetLowPositions())
        lowLabels[position] = CouplingLabel(CouplingFilterProvider::ConvertFromLowIndex(position));
    // Must follow the loop over the switches, which would otherwise overwrite these labels with
    // those of the file.
    m_switchValues[4] = lowLabels;
    QMap<int, QString> midLabels;
    for (int position : coupling.GetMidPositions())
        midLabels[position] = CouplingLabel(CouplingFilterProvider::ConvertFromMidIndex(position));
    m_switchValues[5] = midLabels;

    // After the switch responses, so a setup filter of the same name wins.
    const QVariantMap setupFilters = json.value(QStringLiteral("filters")).toMap();
    for (auto it = setupFilters.cbegin(); it != setupFilters.cend(); ++it)
        m_filterResponses[it.key()] = GenerateFilter(it.value().toList());

    // Needs the complete set of responses, so it comes after the setup filters.
    IndexResponses();
    m_filename = QFileInfo(path).fileName();
    return result;
}

QString LoudspeakerSetup::GetSwitchDescription(int switchNumber) const
{
    return m_switchDescriptions.value(switchNumber);
}

// Counts the switches described in the file. Switches 4 and 5 always get values in Read but no
// description, so they count only if the file lists them.
int LoudspeakerSetup::GetSwitchCount() const
{
    return m_switchDescriptions.size();
}

QMap<int, QString> LoudspeakerSetup::GetSwitchValues(int switchNumber) const
{
    return m_switchValues.value(switchNumber);
}

// Picks the balloon data for a switch state. The map is walked by ascending switch number and the
// last switch with balloon data wins: if 1 and 2 both have some, 2 decides. A position without a
// key gives an empty string, while the default remains only if no switch has balloon data.
QString LoudspeakerSetup::GetControllerBalloonDataKey(const QMap<int, int>& switches) const
{
    QString key = QStringLiteral("default");
    for (auto it = switches.cbegin(); it != switches.cend(); ++it)
    {
        const auto keys = m_balloonDataKeys.constFind(it.key());
        if (keys != m_balloonDataKeys.cend())
            key = keys->value(it.value());
    }
    return key;
}

// An unknown name gives an empty vector.
QVector<Complex> LoudspeakerSetup::GetFilterResponse(const QString& name) const
{
    return m_filterResponses.value(name);
}

// Multiplies the responses of the sections, as for filters in series. It starts from 1, so an
// empty list gives a flat response.
QVector<Complex> LoudspeakerSetup::GenerateFilter(const QList<QVariant>& filters) const
{
    QVector<Complex> response(m_frequencyVector.size(), Complex(1.0, 0.0));
    for (const QVariant& filter : filters)
    {
        // The leading colons are needed because the member of the same name hides the free
        // function.
        const QVector<Complex> section = ::GenerateFilter(m_frequencyVector, filter.toMap());
        // A section shorter than the frequency vector leaves the remaining values unchanged.
        const int count = qMin(response.size(), section.size());
        for (int i = 0; i < count; ++i)
            response[i] *= section[i];
    }
    return response;
}

// Packs the switch number into the upper 32 bits and the position into the lower: switch 1 at
// position 2 gives 4294967298. The position also goes through an unsigned type, or a negative one
// would spill into the upper half.
qint64 LoudspeakerSetup::SwitchKey(int switchNumber, int position)
{
    // From unsigned parts: the names admit a negative switch number, and a
    // negative number shifted left is undefined. Every pair keeps a key of
    // its own.
    return qint64((quint64(quint32(switchNumber)) << 32) | quint32(position));
}

// Sorts the named responses into the fields that GetTransferFunction reads. Setup filters named
// like a switch position are indexed too. A missing equaliser gives an empty vector, which counts
// as neutral there.
void LoudspeakerSetup::IndexResponses()
{
    // The anchors demand a full match, so a name with extra text after the position is not taken
    // for a switch response.
    static const QRegularExpression switchName(QStringLiteral("^Switch(-?\\d+)_(-?\\d+)$"));
    m_switchResponses.clear();
    for (auto it = m_filterResponses.cbegin(); it != m_filterResponses.cend(); ++it)
    {
        const QRegularExpressionMatch match = switchName.match(it.key());
        if (match.hasMatch())
            m_switchResponses.insert(SwitchKey(match.captured(1).toInt(), match.captured(2).toInt()), it.value());
    }
    m_systemEq = m_filterResponses.value(QStringLiteral("System_EQ"));
    m_arrayEq = m_filterResponses.value(QStringLiteral("Sensitivity_Array_EQ"));
    m_qhEq = m_filterResponses.value(QStringLiteral("Sensitivity_QH_EQ"));
}

// Formats with one decimal: 3 becomes a blank and 3.0, while -3 becomes -3.0.
QString LoudspeakerSetup::CouplingLabel(double dB)
{
    // The blank lines the positive labels up with the negative ones.
    const QString text = QString::number(dB, 'f', 1);
    return dB >= 0.0 ? QLatin1Char(' ') + text : text;
}

// Multiplies all stages at one frequency. The sensitivity and the QH equaliser are separate
// options, and an index outside the frequency vector returns a default Complex.
Complex LoudspeakerSetup::GetTransferFunction(
    int frequencyIndex, const QMap<int, int>& switches, bool withSensitivity, bool withQhEq) const
{
    if (frequencyIndex < 0 || frequencyIndex >= m_frequencyVector.size())
        return Complex();
    const double f = m_frequencyVector.at(frequencyIndex);

    const auto element = [frequencyIndex](const QVector<Complex>& response) {
        // A response that is missing or too short counts as 1 and leaves the product unchanged.
        return frequencyIndex < response.size() ? response.at(frequencyIndex) : Complex(1.0, 0.0);
    };
    const auto switchResponse = [&](int switchNumber) {
        // A switch absent from the state is treated as being at position 0.
        const auto response = m_switchResponses.constFind(SwitchKey(switchNumber, switches.value(switchNumber, 0)));
        return response == m_switchResponses.cend() ? Complex(1.0, 0.0) : element(*response);
    };
    const Complex h1 = switchResponse(1);
    const Complex h2 = switchResponse(2);
    const Complex h3 = switchResponse(3);
    const Complex eq = element(m_systemEq);

    // A state without coupling positions means the neutral (0 dB) ones;
    // explicit zeros switch the coupling filter off.
    const int low = switches.value(4, CouplingFilterProvider::NeutralLowPosition);
    const int mid = switches.value(5, CouplingFilterProvider::NeutralMidPosition);
    Complex coupling(1.0, 0.0);
    if (low > 0 || mid > 0)
    {
        // The coupling sections depend on the pair of positions and are evaluated directly at this
        // frequency, not taken from a stored response.
        for (const CouplingFilterProvider::BiquadData& section :
            CouplingFilterProvider::GetInstance().GetFilter(low, mid))
            coupling *= EvaluateFilterSection(f, section.type, section.frequency, section.q, section.gainDb);
    }

    // Magnitude 1, so only the phase turns: 100 Hz and 0.0025 s give a quarter turn backwards.
    const Complex delay = Complex::fromPolar(1.0, f * kMinusTwoPi * m_delay);
    Complex h = h1 * h2 * h3 * coupling * eq * m_gain * kReferenceVoltage * delay;

    if (withSensitivity)
    {
        const Complex sensitivity =
            frequencyIndex < m_sensitivity.size() ? m_sensitivity.at(frequencyIndex) : Complex(1.0, 0.0);
        // The array equaliser belongs to the sensitivity and is applied only together with it.
        h *= element(m_arrayEq) * sensitivity;
    }
    if (withQhEq)
        h *= element(m_qhEq);
    return h;
}
