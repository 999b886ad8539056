#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QVariant>

#include <functional>

class ApplicationExtended_Interface;
class Loudspeaker;
class MainArrayController;
class QDataStream;
class SourcePoint;

namespace Beamcraft
{
class BeamcraftCalculator;
}

// Trace files: flat sequences of self-describing named records on a data
// stream (big-endian, 8-byte doubles), written for analysis outside the
// program and never read back. A record is: name (u32 length, UTF-8),
// type tag (u32 length, ASCII: "uint_8", "int_32", "uint_32", "double",
// "char"), complex flag (i8), dimension count (i8), the dimensions (i32
// each, outermost first; of the first element at each level) and the
// elements, outermost index slowest.
class Tracing : public QObject
{
    Q_OBJECT

public:
    // One record; false (nothing written) for a kind the format has none for.
    static bool TraceVariable(QDataStream& stream, const QVariant& value, const QString& name);
    static void TraceProjectInformation(QDataStream& stream, const ApplicationExtended_Interface* application);
    static void TraceMiscellaneousData(QDataStream& stream, const ApplicationExtended_Interface* application);
    static void TraceSourceData(QDataStream& stream, const QSharedPointer<MainArrayController>& mainArray);
    static void TraceSource(QDataStream& stream, Loudspeaker* cabinet, const QString& suffix);
    static void TraceSourcePoint(QDataStream& stream, SourcePoint* sourcePoint, const QString& suffix);
    static void TraceReceiverData(QDataStream& stream, const Beamcraft::BeamcraftCalculator& calculator);
    static void TraceBeamcraft(QDataStream& stream, const Beamcraft::BeamcraftCalculator& calculator);
    static void TraceMainArray(QDataStream& stream, const ApplicationExtended_Interface* application,
        const QSharedPointer<MainArrayController>& mainArray);

    // The whole Beamcraft trace into path, replaced atomically; empty on
    // success, else why it failed (the folder, the file or a write).
    static QString WriteBeamcraftTrace(const QString& path, const Beamcraft::BeamcraftCalculator& calculator);
    // The main-array trace at "<project folder>/<project>_<array>.dat" (the
    // array's trace folder while the project has no file); as above.
    static QString WriteMainArrayTrace(
        const ApplicationExtended_Interface* application, const QSharedPointer<MainArrayController>& mainArray);

private:
    static QString WriteTrace(const QString& path, const std::function<void(QDataStream&)>& writer);
};

// The Beamcraft trace: project information, environment, the calculator's
// main array, the listening points and the optimisation data.
QDataStream& operator<<(QDataStream& stream, const Beamcraft::BeamcraftCalculator& calculator);
