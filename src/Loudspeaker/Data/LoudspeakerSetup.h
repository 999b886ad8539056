#pragma once

#include "Common/Controller/Common.h"
#include "Utility/Data/Complex.h"

#include <QList>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

// One controller setup (amplifier preset) of a source point on one amplifier
// model, read from a controller-setup JSON resource. Every filter list is
// turned into its complex response over the 249-point grid when the file is
// read, so the per-frequency transfer function only looks values up.
//
// Filled once by Read() on the thread that loads the plug-ins; afterwards
// every const member may be called from any thread without locks.
class LoudspeakerSetup : public QObject
{
    Q_OBJECT

public:
    explicit LoudspeakerSetup(QObject* parent = nullptr);

    // Reads the JSON file at path (usually ":/Resources/<name>"). A file that
    // cannot be opened, is not valid JSON or holds no JSON object is an error
    // naming the path, and leaves every field as constructed.
    Trevalo::ReturnData Read(const QString& path);

    QString GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    QString GetFullName() const { return m_fullName; }
    void SetFullName(const QString& fullName) { m_fullName = fullName; }
    QString GetDisplayName() const { return m_displayName; }
    void SetDisplayName(const QString& displayName) { m_displayName = displayName; }
    // The cabinet model the setup belongs to.
    QString GetLoudspeakerName() const { return m_loudspeakerName; }
    void SetLoudspeakerName(const QString& loudspeakerName) { m_loudspeakerName = loudspeakerName; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    int GetSpeakerId() const { return m_speakerId; }
    void SetSpeakerId(int speakerId) { m_speakerId = speakerId; }
    int GetSpeakerType() const { return m_speakerType; }
    // Linear, signed by the polarity.
    double GetGain() const { return m_gain; }
    void SetGain(double gain) { m_gain = gain; }
    // Seconds.
    double GetDelay() const { return m_delay; }
    void SetDelay(double delay) { m_delay = delay; }
    // Hz.
    double GetMergeFrequency() const { return m_mergeFrequency; }
    double GetLowOptFrequency() const { return m_lowOptFrequency; }
    double GetHighOptFrequency() const { return m_highOptFrequency; }
    double GetThermoLimiter() const { return m_thermoLimiter; }
    // One value per grid point, each at least 1.
    QVector<double> GetMaxPK() const { return m_maxPK; }
    // Complex sensitivity in pascal, one value per grid point.
    QVector<Complex> GetSensitivity() const { return m_sensitivity; }
    // File-name part of the path read; empty until a file was read.
    QString GetFilename() const { return m_filename; }
    QVector<double> GetFrequencyVector() const { return m_frequencyVector; }

    QString GetSwitchDescription(int switchNumber) const;
    // Number of distinct switch numbers in the file.
    int GetSwitchCount() const;
    // Position -> label. Switches 4 and 5 list the coupling positions with
    // their gains in dB, whatever the file says for them.
    QMap<int, QString> GetSwitchValues(int switchNumber) const;
    // The balloon-data key of the last switch (in ascending number) of the
    // state that has keys; "default" when none has.
    QString GetControllerBalloonDataKey(const QMap<int, int>& switches) const;
    // A named response over the grid ("Switch<n>_<position>" or the name of
    // an entry of the file's "filters"); empty when there is none.
    QVector<Complex> GetFilterResponse(const QString& name) const;

    // Response of a filter list (section maps, see GenerateFilter of
    // FrequencyVector.h) over the setup's grid; all ones for an empty list.
    QVector<Complex> GenerateFilter(const QList<QVariant>& filters) const;

    // Complex transfer function at grid point frequencyIndex for a switch
    // state: switch responses 1 to 3, the coupling filter of positions 4
    // (low) and 5 (mid), "System_EQ", gain, 0.775 V and the delay. With
    // withSensitivity also "Sensitivity_Array_EQ" and the sensitivity, with
    // withQhEq also "Sensitivity_QH_EQ". An absent coupling position means
    // the neutral (0 dB) one. 0 + 0i for an index outside the grid.
    Complex GetTransferFunction(
        int frequencyIndex, const QMap<int, int>& switches, bool withSensitivity, bool withQhEq) const;

private:
    // Builds the look-ups that GetTransferFunction uses instead of names, so
    // that the per-point path formats no strings.
    void IndexResponses();
    static qint64 SwitchKey(int switchNumber, int position);
    static QString CouplingLabel(double dB);

    QString m_name;
    QString m_fullName;
    QString m_displayName;
    QString m_loudspeakerName;
    QString m_filename;
    bool m_visible = false;
    QMap<QString, QVector<Complex>> m_filterResponses;
    // The "Switch<n>_<position>" responses by SwitchKey, and the equalisers,
    // taken from m_filterResponses once reading is done.
    QHash<qint64, QVector<Complex>> m_switchResponses;
    QVector<Complex> m_systemEq;
    QVector<Complex> m_arrayEq;
    QVector<Complex> m_qhEq;
    int m_speakerId = -1;
    int m_speakerType = -1;
    QMap<int, QString> m_switchDescriptions;
    QMap<int, QMap<int, QString>> m_switchValues;
    QMap<int, QMap<int, QString>> m_balloonDataKeys;
    double m_gain = 1.0;
    double m_delay = 0.0;
    double m_thermoLimiter = 0.0;
    double m_mergeFrequency = 0.0;
    double m_lowOptFrequency = 0.0;
    double m_highOptFrequency = 0.0;
    QVector<Complex> m_sensitivity;
    QVector<double> m_maxPK;
    QVector<double> m_frequencyVector;
};
