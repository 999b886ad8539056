/*
 * Turns the state of a main array and its calculator into named records on a QDataStream and saves
 * them as a trace file. Each value reaches TraceVariable, which picks the type tag from the type
 * held by the QVariant and writes head and elements. The larger Trace methods merely decide which
 * values go in, under which names and in which order. The calculator's operator<< chains project,
 * environment, array, receiver and optimisation data, while WriteTrace supplies the file around
 * either kind of trace. No state is kept between calls, so the stream position is all that the
 * methods share.
 */
#include "Beamcraft/Controller/BeamcraftTracing.h"

#include "Application/Controller/ViewManager.h"
#include "Beamcraft/Controller/BeamcraftCalculator.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Venue/Data/ListeningPlane.h"

#include <QColor>
#include <QCoreApplication>
#include <QDataStream>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

namespace
{

// The length goes first and writeRawData adds nothing of its own, so exactly 4 + n bytes are
// written. A null array gives a plain zero length, whereas QDataStream's own operator for
// QByteArray would mark it with 0xffffffff.
void WriteBytes(QDataStream& stream, const QByteArray& bytes)
{
    stream << quint32(bytes.size());
    stream.writeRawData(bytes.constData(), bytes.size());
}

// Writes everything that precedes the elements; the caller must then write exactly as many
// elements as the dimensions multiply to. A scalar passes no dimensions and has one element. For
// example, a 2 x 3 matrix of doubles named "f" takes 4 + 1 name bytes, 4 + 6 tag bytes, two single
// bytes and 8 bytes of dimensions, 25 in all, before its six numbers.
void WriteHead(QDataStream& stream, const QString& name, const char* tag, bool complex, QVector<qint32> dimensions)
{
    WriteBytes(stream, name.toUtf8());
    WriteBytes(stream, QByteArray(tag));
    stream << qint8(complex ? 1 : 0) << qint8(dimensions.size());
    for (qint32 d : dimensions)
        stream << d;
}

void Put(QDataStream& stream, double value)
{
    stream << value;
}

// One complex element is two numbers side by side, real part first, which the complex flag in the
// head announces.
void Put(QDataStream& stream, const Complex& value)
{
    stream << value.real() << value.imag();
}

// Overload resolution on the element type picks the real or the complex Put. Put2 and Put3 build
// on this one, which is what makes the innermost index run fastest.
template <typename T>
void Put1(QDataStream& stream, const QVector<T>& values)
{
    for (const T& v : values)
        Put(stream, v);
}

template <typename T>
void Put2(QDataStream& stream, const QVector<QVector<T>>& values)
{
    for (const QVector<T>& row : values)
        Put1(stream, row);
}

template <typename T>
void Put3(QDataStream& stream, const QVector<QVector<QVector<T>>>& values)
{
    for (const QVector<QVector<T>>& plane : values)
        Put2(stream, plane);
}

// The second dimension is taken from the first row alone, so the head fits the elements when all
// rows are equally long. Four rows of ten give {4, 10}; no rows give {0, 0}.
template <typename T>
QVector<qint32> Dims2(const QVector<QVector<T>>& v)
{
    return {qint32(v.size()), qint32(v.isEmpty() ? 0 : v.first().size())};
}

// Each level is looked into only if the one above has an element, since first() must not be called
// on an empty vector. Two planes whose first is empty give {2, 0, 0}.
template <typename T>
QVector<qint32> Dims3(const QVector<QVector<QVector<T>>>& v)
{
    const qint32 d2 = v.isEmpty() ? 0 : v.first().size();
    const qint32 d3 = v.isEmpty() || v.first().isEmpty() ? 0 : v.first().first().size();
    return {qint32(v.size()), d2, d3};
}

// Asks for the exact type, not for one that QVariant could convert to, so a value cannot end up
// under the tag of another type.
template <typename T>
bool Is(const QVariant& value)
{
    return value.userType() == qMetaTypeId<T>();
}

QString VersionText()
{
    const QStringList parts = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    return QStringLiteral("V%1.%2 R%3")
        .arg(parts.value(0, QStringLiteral("0")), parts.value(1, QStringLiteral("0")))
        .arg(parts.value(2, QStringLiteral("0")).toInt(), 3, 10, QLatin1Char('0'));
}

// Follows application, project and services in turn; a null at any step gives a null result, so
// callers need to test just the settings.
QSharedPointer<ProjectSettings> SettingsOf(const ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    const QSharedPointer<ProjectServiceProvider_Interface> services =
        project ? project->GetProjectServiceProvider() : QSharedPointer<ProjectServiceProvider_Interface>();
    return services ? services->GetProjectSettings() : QSharedPointer<ProjectSettings>();
}

} // namespace

// Built-in types have constant ids and go through the switch; the ids of the container and
// geometry types are known only at run time, so they are compared one after another below. A head
// is written only inside a matching branch, which is why an unknown type leaves the stream as it
// was.
bool Tracing::TraceVariable(QDataStream& stream, const QVariant& value, const QString& name)
{
    switch (value.userType())
    {
    // The format has no boolean tag, so a bool is stored as one byte, 0 or 1.
    case QMetaType::Bool:
        WriteHead(stream, name, "uint_8", false, {});
        stream << quint8(value.toBool() ? 1 : 0);
        return true;
    case QMetaType::Int:
        WriteHead(stream, name, "int_32", false, {});
        stream << qint32(value.toInt());
        return true;
    case QMetaType::UInt:
        WriteHead(stream, name, "uint_32", false, {});
        stream << quint32(value.toUInt());
        return true;
    case QMetaType::Double:
        WriteHead(stream, name, "double", false, {});
        stream << value.toDouble();
        return true;
    case QMetaType::QString:
        // The byte count of the text stands in the place of the one
        // dimension, with the same width.
        WriteBytes(stream, name.toUtf8());
        WriteBytes(stream, QByteArray("char"));
        // Complex flag 0 and one dimension are written by hand, because WriteBytes then supplies
        // the dimension and the elements in one go. The count is of UTF-8 bytes, not of
        // characters: "A1" gives 2, and a single "é" gives 2 as well.
        stream << qint8(0) << qint8(1);
        WriteBytes(stream, value.toString().toUtf8());
        return true;
    default:
        break;
    }
    if (Is<QVector<bool>>(value))
    {
        const auto v = value.value<QVector<bool>>();
        WriteHead(stream, name, "uint_8", false, {qint32(v.size())});
        // Written with an explicit one-byte cast and not through Put1, which would convert each
        // element to a double and contradict the uint_8 tag. The integer vectors below have loops
        // of their own for the same reason.
        for (bool b : v)
            stream << quint8(b ? 1 : 0);
    }
    else if (Is<QVector<quint8>>(value))
    {
        const auto v = value.value<QVector<quint8>>();
        WriteHead(stream, name, "uint_8", false, {qint32(v.size())});
        for (quint8 b : v)
            stream << b;
    }
    else if (Is<QVector<quint32>>(value))
    {
        const auto v = value.value<QVector<quint32>>();
        WriteHead(stream, name, "uint_32", false, {qint32(v.size())});
        for (quint32 b : v)
            stream << b;
    }
    else if (Is<QVector<double>>(value))
    {
        const auto v = value.value<QVector<double>>();
        WriteHead(stream, name, "double", false, {qint32(v.size())});
        Put1(stream, v);
    }
    else if (Is<QVector<QVector<double>>>(value))
    {
        const auto v = value.value<QVector<QVector<double>>>();
        WriteHead(stream, name, "double", false, Dims2(v));
        Put2(stream, v);
    }
    else if (Is<QVector<QVector<QVector<double>>>>(value))
    {
        const auto v = value.value<QVector<QVector<QVector<double>>>>();
        WriteHead(stream, name, "double", false, Dims3(v));
        Put3(stream, v);
    }
    else if (Is<Complex>(value))
    {
        // The tag stays "double" for complex values, and the dimensions count complex elements,
        // not numbers. A vector of three has dimension 3 but is followed by six numbers.
        WriteHead(stream, name, "double", true, {});
        Put(stream, value.value<Complex>());
    }
    else if (Is<QVector<Complex>>(value))
    {
        const auto v = value.value<QVector<Complex>>();
        WriteHead(stream, name, "double", true, {qint32(v.size())});
        Put1(stream, v);
    }
    else if (Is<QVector<QVector<Complex>>>(value))
    {
        const auto v = value.value<QVector<QVector<Complex>>>();
        WriteHead(stream, name, "double", true, Dims2(v));
        Put2(stream, v);
    }
    else if (Is<QVector<QVector<QVector<Complex>>>>(value))
    {
        const auto v = value.value<QVector<QVector<QVector<Complex>>>>();
        WriteHead(stream, name, "double", true, Dims3(v));
        Put3(stream, v);
    }
    else if (Is<Point>(value))
    {
        // A point has no tag of its own; it is stored as a vector of three doubles.
        const Point p = value.value<Point>();
        WriteHead(stream, name, "double", false, {3});
        stream << p.x() << p.y() << p.z();
    }
    else if (Is<QList<Point>>(value))
    {
        // A list of points is an n x 3 matrix with one row per point: five points give {5, 3} and
        // 15 numbers. The 3 is fixed, so an empty list still gives {0, 3}.
        const auto v = value.value<QList<Point>>();
        WriteHead(stream, name, "double", false, {qint32(v.size()), 3});
        for (const Point& p : v)
            stream << p.x() << p.y() << p.z();
    }
    else
    {
        // The callers in this file do not look at the result. A getter whose type changes to one
        // not handled above, such as float, would therefore make its record vanish from the trace
        // without a message.
        return false;
    }
    return true;
}

// Without a project the four project records are still written, with empty texts, so that the
// sequence of names stays the same.
void Tracing::TraceProjectInformation(QDataStream& stream, const ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    TraceVariable(stream, project ? project->GetName() : QString(), QStringLiteral("ProjectName"));
    TraceVariable(
        stream, project ? project->GetDate().toString(Qt::TextDate) : QString(), QStringLiteral("ProjectDate"));
    TraceVariable(stream, project ? project->GetAuthor() : QString(), QStringLiteral("ProjectAuthor"));
    TraceVariable(stream, project ? project->GetComments() : QString(), QStringLiteral("ProjectComment"));
    TraceVariable(stream, VersionText(), QStringLiteral("TrevaloVersion"));
}

// Missing settings or a missing view manager give zeros, not missing records.
void Tracing::TraceMiscellaneousData(QDataStream& stream, const ApplicationExtended_Interface* application)
{
    const QSharedPointer<ProjectSettings> settings = SettingsOf(application);
    const double kelvin = settings ? settings->GetTemperature() : 0.0;
    Project_Interface* project = application ? application->GetProject() : nullptr;
    const double level = project && project->GetViewManager() ? project->GetViewManager()->GetSignalLevel() : 0.0;
    // The usual approximation for the speed of sound in air, in m/s from the absolute temperature:
    // 293.15 K gives 20.05 * 17.12, about 343.3. Without settings the temperature is 0 and so is
    // this value.
    TraceVariable(stream, 20.05 * std::sqrt(kelvin), QStringLiteral("c0"));
    TraceVariable(stream, kelvin, QStringLiteral("Temp"));
    TraceVariable(stream, settings ? settings->GetHumidity() : 0.0, QStringLiteral("relHum"));
    TraceVariable(stream, level, QStringLiteral("inputLevel"));
}

// Without an array nothing at all is written here, unlike the project records, which are kept with
// empty values.
void Tracing::TraceSourceData(QDataStream& stream, const QSharedPointer<MainArrayController>& mainArray)
{
    if (!mainArray)
        return;
    const QList<QSharedPointer<Loudspeaker>> cabinets =
        mainArray->GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/true);
    TraceVariable(stream, mainArray->GetName(), QStringLiteral("ArrayName"));
    // Vectors and points must be wrapped with fromValue, as QVariant has no constructor for them;
    // numbers and strings convert by themselves.
    TraceVariable(stream, QVariant::fromValue(mainArray->GetFrequencyVector()), QStringLiteral("f"));
    // Scaled by a thousand for the trace: 0.0125 is written as 12.5.
    TraceVariable(stream, mainArray->GetDelay() * 1000.0, QStringLiteral("Delay"));
    // The cast fixes the record as uint_32, whatever integer type size() returns. The cabinet
    // suffixes that follow run from 0 to this count less one.
    TraceVariable(stream, uint(cabinets.size()), QStringLiteral("Nc"));
    TraceVariable(stream, mainArray->GetLoudspeakerSeriesName(), QStringLiteral("loudspeakerSeries"));
    for (int i = 0; i < cabinets.size(); ++i)
        TraceSource(stream, cabinets.at(i).data(), QString::number(i));
    // The slot records come as a group or not at all, so a reader has to find them by name and not
    // by position.
    if (Beamcraft::BeamcraftSlotSettings* slot = mainArray->GetCurrentBeamcraftSlotSettings())
    {
        TraceVariable(stream, uint(slot->GetSlotNumber()), QStringLiteral("FIRSlot"));
        TraceVariable(stream, slot->GetName(), QStringLiteral("SlotName"));
        TraceVariable(stream, slot->GetComment(), QStringLiteral("SlotComment"));
        // Kept in a local because begin() and end() must belong to the same hash; two separate
        // calls could give iterators of two different copies. Only the values are written, without
        // their keys.
        const QHash<quint64, double> offsets = slot->GetPlaneOffsets();
        TraceVariable(stream, QVariant::fromValue(QVector<double>(offsets.begin(), offsets.end())),
            QStringLiteral("planeOffsets"));
    }
    // The origin is split into three scalar records, since its height has a name that differs from
    // those of the other two coordinates.
    const Point origin = mainArray->GetOrigin();
    TraceVariable(stream, origin.x(), QStringLiteral("positionX"));
    TraceVariable(stream, origin.y(), QStringLiteral("positionY"));
    TraceVariable(stream, origin.z(), QStringLiteral("frameHeightFront"));
    TraceVariable(stream, mainArray->GetHorizontalAngle(), QStringLiteral("horizontalAiming"));
    TraceVariable(stream, mainArray->GetRiggingHardwareVerticalAngle(), QStringLiteral("frameAngle"));
    TraceVariable(stream, QVariant::fromValue(mainArray->GetCenterOfGravity(MainArray_Interface::RiggingListCurrent)),
        QStringLiteral("centerOfGravity"));
}

// The suffix is the cabinet's index and is appended to every name, which keeps records of
// different cabinets apart. A null cabinet writes nothing, but its index is used up and it still
// counts in "Nc".
void Tracing::TraceSource(QDataStream& stream, Loudspeaker* cabinet, const QString& suffix)
{
    if (!cabinet)
        return;
    const QList<SourcePoint*> points = cabinet->GetSourcePoints();
    TraceVariable(stream, cabinet->GetLevel(), QStringLiteral("Gain_%1").arg(suffix));
    // Switches are numbered from 1. A negative value is raised to 0 first, because the cast would
    // turn -1 into 4294967295.
    for (int s = 1; s <= 3; ++s)
        TraceVariable(
            stream, uint(std::max(cabinet->GetSwitch(s), 0)), QStringLiteral("Switch%1_%2").arg(s).arg(suffix));
    TraceVariable(stream, uint(points.size()), QStringLiteral("Ns_%1").arg(suffix));
    TraceVariable(stream, cabinet->GetSplayAngle(true), QStringLiteral("Splay_%1").arg(suffix));
    TraceVariable(stream, cabinet->GetSplayAngle(false), QStringLiteral("SplayMechanical_%1").arg(suffix));
    TraceVariable(stream, cabinet->GetName(), QStringLiteral("BoxName_%1").arg(suffix));
    // The source points extend the suffix by their own index: point 0 of cabinet 2 gets "2_0",
    // hence names such as "source_2_0".
    for (int i = 0; i < points.size(); ++i)
        TraceSourcePoint(stream, points.at(i), QStringLiteral("%1_%2").arg(suffix).arg(i));
}

void Tracing::TraceSourcePoint(QDataStream& stream, SourcePoint* sourcePoint, const QString& suffix)
{
    if (!sourcePoint)
        return;
    TraceVariable(stream, QVariant::fromValue(sourcePoint->GetCenter()), QStringLiteral("source_%1").arg(suffix));
    // Point serves here just as a carrier for three numbers, so that the angles become one record
    // in the order horizontal, vertical, rotation.
    TraceVariable(stream,
        QVariant::fromValue(
            Point(sourcePoint->GetHorizontalAngle(), sourcePoint->GetVerticalAngle(), sourcePoint->GetRotationAngle())),
        QStringLiteral("angle_%1").arg(suffix));
    TraceVariable(stream, sourcePoint->GetLoudspeakerSetupFilename(), QStringLiteral("CoJsonFileName_%1").arg(suffix));
    TraceVariable(stream, sourcePoint->GetBalloonDataFilename(), QStringLiteral("datFileName_%1").arg(suffix));
}

// Replaces the plane pointer of each listening point by an index into a list of distinct planes,
// numbered in order of first appearance. Points on planes A, A, B, A give the indices 0, 0, 1, 0
// and "Np" 2, and the names and colours of A and B then follow under the suffixes 0 and 1.
void Tracing::TraceReceiverData(QDataStream& stream, const Beamcraft::BeamcraftCalculator& calculator)
{
    const QList<Point> points = calculator.GetListeningPoints();
    const QList<ListeningPlane*> map = calculator.GetPointMap();
    const QVector<Beamcraft::PlaneType> modes = calculator.GetLevelReductionMap();
    QList<ListeningPlane*> planes;
    QVector<quint32> indices(points.size(), 0);
    QVector<quint8> reduction(points.size(), 0);
    for (int i = 0; i < points.size(); ++i)
    {
        // value() gives a null plane where the map is shorter than the point list. Null is then
        // listed like any other plane and gets its own index.
        ListeningPlane* plane = map.value(i);
        if (!planes.contains(plane))
            planes.append(plane);
        indices[i] = quint32(planes.indexOf(plane));
        // Just the low byte of the mode is kept, so a mode of -1 would be stored as 255.
        reduction[i] = quint8(int(modes.value(i)) & 0xff);
    }
    TraceVariable(stream, QVariant::fromValue(points), QStringLiteral("Receiver"));
    TraceVariable(stream, QVariant::fromValue(reduction), QStringLiteral("levelReductionModes"));
    TraceVariable(stream, QVariant::fromValue(indices), QStringLiteral("planeIndex"));
    TraceVariable(stream, uint(planes.size()), QStringLiteral("Np"));
    for (int k = 0; k < planes.size(); ++k)
    {
        ListeningPlane* plane = planes.at(k);
        TraceVariable(stream, plane ? plane->GetName() : QString(), QStringLiteral("PlaneName_%1").arg(k));
        // The colour is packed as 0xAARRGGBB: opaque red gives 0xffff0000. Opaque black gives
        // 0xff000000 and so stays distinct from the 0 of a null plane.
        TraceVariable(stream, uint(plane ? plane->GetColor().rgba() : 0u), QStringLiteral("PlaneColor_%1").arg(k));
    }
}

void Tracing::TraceBeamcraft(QDataStream& stream, const Beamcraft::BeamcraftCalculator& calculator)
{
    // Wraps a result of any registered type, so that the lines below need not name the vector
    // types. The type of each result still has to be one that TraceVariable handles.
    const auto v = [](const auto& value) { return QVariant::fromValue(value); };
    TraceVariable(stream, uint(Beamcraft::BeamcraftCalculator::FirTapCount), QStringLiteral("NTAPS"));
    TraceVariable(stream, uint(Beamcraft::BeamcraftCalculator::PeqStageCount), QStringLiteral("NPEQ"));
    TraceVariable(stream, v(calculator.GetSpatialDesire(nullptr)), QStringLiteral("SpatialDesire"));
    TraceVariable(stream, v(calculator.GetSpectralDesire()), QStringLiteral("SpectralDesire"));
    TraceVariable(stream, calculator.GetPowerGlory(), QStringLiteral("PowerGlory"));
    TraceVariable(stream, v(calculator.GetOptimizationConstants()), QStringLiteral("OptimizationConstants"));
    TraceVariable(stream, calculator.GetAbsorptionLimit(), QStringLiteral("MaxAirAbs"));
    TraceVariable(stream, v(calculator.GetSplTensor()), QStringLiteral("Tensor"));
    TraceVariable(stream, v(calculator.GetAirApsorptionTensor()), QStringLiteral("TensorVect100PercAbsorption"));
    TraceVariable(
        stream, v(calculator.GetSplTensorReducedAirAbsorption()), QStringLiteral("TensorVectReducedAbsorption"));
    TraceVariable(stream, v(calculator.GetFir()), QStringLiteral("FIR"));
    TraceVariable(stream, v(calculator.GetFirGeq()), QStringLiteral("FIR_GEQ"));
    TraceVariable(stream, v(calculator.GetFirCoeffs()), QStringLiteral("FIR_Coeffs"));
    TraceVariable(stream, v(calculator.GetPeq()), QStringLiteral("PEQ"));
    TraceVariable(stream, v(calculator.GetGlobalEQ()), QStringLiteral("GEQ"));
    TraceVariable(stream, v(calculator.GetGains()), QStringLiteral("Gains"));
    TraceVariable(stream, v(calculator.GetDelays()), QStringLiteral("Delays"));
    TraceVariable(stream, v(calculator.GetHfTrimPeq()), QStringLiteral("HFTrim_PEQ"));
    // Three slopes and the two bounds between them, written alternately: drop 0, bound 0, drop 1,
    // bound 1, drop 2.
    TraceVariable(stream, calculator.GetLevelDrop(0), QStringLiteral("slopeFront"));
    TraceVariable(stream, calculator.GetLevelDropZoneBound(0), QStringLiteral("distanceFront"));
    TraceVariable(stream, calculator.GetLevelDrop(1), QStringLiteral("slopeCenter"));
    TraceVariable(stream, calculator.GetLevelDropZoneBound(1), QStringLiteral("distanceRear"));
    TraceVariable(stream, calculator.GetLevelDrop(2), QStringLiteral("slopeRear"));
    TraceVariable(stream, calculator.GetDeviation(), QStringLiteral("realizerValue"));
}

// The common beginning of both kinds of trace. A null array is passed on and merely leaves out the
// source records.
void Tracing::TraceMainArray(QDataStream& stream, const ApplicationExtended_Interface* application,
    const QSharedPointer<MainArrayController>& mainArray)
{
    TraceProjectInformation(stream, application);
    TraceMiscellaneousData(stream, application);
    TraceSourceData(stream, mainArray);
}

// Makes the folder, lets the writer fill the stream and puts the file in place only if all of it
// succeeded. An empty result means success, so every failure has to return a text.
QString Tracing::WriteTrace(const QString& path, const std::function<void(QDataStream&)>& writer)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return tr("The folder of the trace '%1' cannot be created.").arg(path);
    // QSaveFile writes to a temporary file and renames it on commit, so an earlier trace at this
    // path survives until the new one is complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return tr("The trace '%1' cannot be opened: %2").arg(path, file.errorString());
    QDataStream stream(&file);
    writer(stream);
    // The order matters: after a failed stream commit() is not reached, and the destructor of
    // QSaveFile drops the temporary file.
    if (stream.status() != QDataStream::Ok || !file.commit())
        return tr("The trace '%1' cannot be written: %2").arg(path, file.errorString());
    return {};
}

QString Tracing::WriteBeamcraftTrace(const QString& path, const Beamcraft::BeamcraftCalculator& calculator)
{
    // Capturing by reference is enough, as WriteTrace runs the writer before it returns.
    return WriteTrace(path, [&calculator](QDataStream& stream) { stream << calculator; });
}

QString Tracing::WriteMainArrayTrace(
    const ApplicationExtended_Interface* application, const QSharedPointer<MainArrayController>& mainArray)
{
    // Has to come first, because the path itself is asked of the array.
    if (!mainArray)
        return tr("No main array is selected.");
    return WriteTrace(mainArray->GetTraceFilePath(QStringLiteral("%1/%2_%3.dat")),
        [&](QDataStream& stream) { TraceMainArray(stream, application, mainArray); });
}

// The application and the array are taken from the calculator, so the whole trace describes the
// same setup that the calculator works on.
QDataStream& operator<<(QDataStream& stream, const Beamcraft::BeamcraftCalculator& calculator)
{
    Tracing::TraceMainArray(stream, calculator.GetApplication(), calculator.GetMainArray());
    Tracing::TraceReceiverData(stream, calculator);
    Tracing::TraceBeamcraft(stream, calculator);
    return stream;
}
