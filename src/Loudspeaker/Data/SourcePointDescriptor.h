#pragma once

#include "Loudspeaker/Data/BalloonData.h"
#include "Loudspeaker/Data/SourcePointDescriptor_Interface.h"

#include <QFutureWatcher>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QVector>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class QDataStream;
class QFile;

// One acoustic source of a cabinet model: its position per mounting, its
// DSP channel per amplifier model and its measured directivity (balloon
// data). Created and read by the cabinet descriptor, which owns it as a Qt
// child; it owns its DSP channel descriptors the same way.
//
// Everything but the balloon data is written once by Read() on the GUI
// thread and only read afterwards. The balloon data load on first use, on
// the calculation pool or at once. Each completely read file is published
// as a new immutable snapshot by one atomic pointer store (release); a
// lookup loads the pointer (acquire) and reads that snapshot without locks,
// so it sees either no balloon data or a complete set, never one being
// filled. Published snapshots stay alive until the descriptor is destroyed.
class SourcePointDescriptor : public QObject, public SourcePointDescriptor_Interface
{
    Q_OBJECT
    Q_INTERFACES(SourcePointDescriptor_Interface)

public:
    explicit SourcePointDescriptor(QObject* parent = nullptr);
    // Waits for a running background load.
    ~SourcePointDescriptor() override;

    // Fills the descriptor from one "sourcePoints" entry of a cabinet
    // descriptor. Absent keys give defaults; always true.
    bool Read(const QVariantMap& entry);

    QString GetName() const;
    void SetName(const QString& name);
    QMap<QString, Point> GetCenterMap() const;
    void SetCenterMap(const QMap<QString, Point>& centers);
    QList<double> GetNormalAngles(Trevalo::Mounting mounting) const;
    // A complete balloon file is in memory.
    bool IsBalloonDataLoaded() const;
    // Speaker ids of the default amplifier's DSP channel.
    QList<int> GetSpeakerIds() const;

    QObject* GetDspChannelDescriptor(const QString& amplifier) const override;
    Complex GetBalloonData(const QString& key, double frequency, double theta, double phi, bool verticalPlane,
        double verticalAngle) const override;
    QString GetBalloonDataFilename(const QString& key) const override;
    bool HasBalloonData() const override;
    bool HasFlushMountAttenuation() const override;
    Point GetCenter(Trevalo::Mounting mounting) const override;
    QString GetDefaultAmplifier() const override;
    QVector<double> GetFrequencyVector() const override;
    int GetNH() const override;
    int GetNV() const override;
    Point GetOrigin(Trevalo::Mounting mounting) const override;
    double GetPhiStepWidth() const override;
    QString GetSwitchDescription(int switchNumber, Trevalo::Mounting mounting) const override;
    QMap<int, QString> GetSwitchValues(int switchNumber, Trevalo::Mounting mounting) const override;
    double GetThetaStepWidth() const override;
    QList<double> GetVerticalAngles(Trevalo::Mounting mounting) const override;
    void ReadBalloonData(ReadBalloonDataMode mode) override;
    bool IsReadingBalloonData() const override { return m_backgroundLoads > 0; }
    bool GetBalloonDataLookup(const QString& key, const double* frequencies, int count, bool verticalPlane,
        double verticalAngle, BalloonDataLookup& lookup, BalloonDataSlice* slices) const override;
    // The published snapshot, which stays alive (and so unique) as long as
    // the descriptor.
    const void* GetBalloonDataIdentity() const override { return GetLoadedBalloonData(); }

    // Reads every file of the "balloonData" map from the resources, in key
    // order; the body of the background load.
    void ReadBalloonDataFromMap();
    // Reads one balloon file into the set of key and publishes it. False
    // (with a warning naming the file, unless the file is simply empty) when
    // the file cannot be opened, is empty, or its counts or contents do not
    // hold up; nothing changes then. Any thread.
    bool ReadBalloonData(const QString& key, const QString& fileName);
    // One value of a balloon file: a byte scaled onto [min, max], a double
    // as it is, or 0 without reading for an unknown format.
    static double ReadValue(QDataStream& stream, Trevalo::LoudspeakerDataFormat format, double min, double max);

    // Directivity at a frequency index of GetFrequencyVector(); (0, 0) for
    // an index outside it.
    Complex GetBalloonData(const QString& key, int frequencyIndex, double theta, double phi, bool verticalPlane,
        double verticalAngle) const;
    // Cell index of a grid position and the fraction within the cell; -1
    // for a position that is not finite.
    int CalculateInterpolationIndex(double x, double& fraction) const;
    // Phi position on the loaded grid (see BalloonData::PhiPosition); 0
    // while nothing is loaded.
    double CalculatePhiIndex(double phi, bool verticalPlane) const;

signals:
    // After every balloon file that was read completely, in the thread that
    // read it, and on the descriptor's thread when a background load has
    // ended.
    void BalloonDataChanged();

private:
    const BalloonData* GetLoadedBalloonData() const { return m_balloonData.load(std::memory_order_acquire); }
    // theta, phi in degrees as the source point sees them.
    Complex LookUp(const BalloonData& data, const QString& key, int frequencyIndex, double theta, double phi,
        bool verticalPlane, double verticalAngle) const;
    // The descriptor's part of a lookup: rotation and flush mounting.
    void DescribeLookup(double verticalAngle, BalloonDataLookup& lookup) const;
    // Opens a balloon file, reads its header into header and checks its
    // counts against the file's size, leaving stream after the header. An
    // empty file gives code 1, an unusable one an error saying why.
    static Trevalo::ReturnData OpenBalloonFile(QFile& file, QDataStream& stream, BalloonData::Header& header);
    template <typename T>
    static T PerMounting(const QMap<QString, T>& values, Trevalo::Mounting mounting);
    static QString ResourcePath(const QVariant& fileName);

    QMap<QString, QObject*> m_dspChannelDescriptors;
    // The "balloonData" object: balloon key to resource file name.
    QVariantMap m_balloonFileMap;
    QMap<QString, Point> m_centers;
    QString m_defaultAmplifier;
    QFutureWatcher<void> m_loadWatcher;
    // Background loads started whose end has not reached this thread yet.
    int m_backgroundLoads = 0;
    bool m_hasBalloonData = false;
    QString m_name;
    // Degrees about the balloon's axis, per mounting key.
    QMap<QString, QList<double>> m_normalAngles;
    // The first angle of the "default" entry, the one a lookup applies;
    // taken once when read.
    bool m_hasDefaultNormalAngle = false;
    double m_defaultNormalAngle = 0.0;
    QMap<QString, Point> m_origins;
    bool m_flushMountAttenuation = false;
    // Degrees, per mounting key.
    QMap<QString, QList<double>> m_verticalAngles;

    // The published balloon snapshot (null until a file was read) and every
    // snapshot published before it, which readers may still hold. Only the
    // loader, under m_balloonWriteMutex, writes them.
    std::atomic<const BalloonData*> m_balloonData{nullptr};
    std::vector<std::unique_ptr<const BalloonData>> m_balloonDataHistory;
    std::mutex m_balloonWriteMutex;
};
