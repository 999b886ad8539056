// Opening and saving large projects. Projects of 10, 20 and 40 main-array
// pairs of 24 two-way cabinets with Beamcraft on (every cabinet holding a
// calculated record in one slot) are built through the model, saved and
// opened again; older XML projects of one main array of 250 to 2 000
// boxes, four boxes on the channels of each amplifier, are opened with the
// staged series plug-ins and saved as project files. The bench prints
// each time (the median of the rounds) and its growth per doubling of the
// cabinets (the median of the rounds' ratios): a time that grows linearly
// doubles.
//
// Then the staged program (-CI, offscreen) opens the largest pairs project
// as often as there are rounds; its open is timed from its own log, from
// "Reading project" to "loaded successfully", and set beside the bench's
// read of the same file alone (the median of each).
//
// Then the first 20 pairs of that project are deleted as the Sources
// page's Delete deletes them, timed as a whole and by its longest step
// (BENCH_PROJECT_REMOVAL=<file> measures that alone on a kept project).
//
// Usage: bench_project [rounds] [largest pair count] [largest box count]
//                      [smallest pair count] [smallest box count]
// (a profile of one size alone starts the doublings there).

#include "../BenchStatistics.h"
#include "projectfile/ProjectFileFixture.h"
#include "sourcegroups/SourceGroupTestSupport.h"

#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Common/Controller/Common.h"
#include "Plugins/Controller/PluginProvider.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/Data/LargePages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

#include "../BenchMachine.h"

using namespace TestSupport;

namespace
{
using BenchMachine::LoadText;
using BenchMachine::Out;

using Array = QSharedPointer<MainArrayController>;
using Record = Beamcraft::BeamcraftDataTrevalo;

constexpr char SeriesName[] = "Jasper";
constexpr int CabinetsPerArray = 24;
constexpr int CalculatedSlot = 2;
constexpr unsigned WayCount = 2;
constexpr int FirTaps = 512;

double Seconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) * 1e-9;
}

// A calculated record of one cabinet: both ways with FIR taps, PEQ stages,
// gain, delay and a resampled response, told apart by the cabinet's index.
std::unique_ptr<Record> CalculatedRecord(int cabinet)
{
    auto record = std::make_unique<Record>();
    record->SetBlobVersion(QVersionNumber(8, 0));
    record->SetSpeakerWayCount(WayCount);
    record->SetSpeakerId(unsigned(4100 + cabinet));
    record->SetName(QStringLiteral("Floor"));
    record->SetSessionId(QByteArray("session-0123456789").left(15) + char('a' + cabinet % 26));
    record->SetTemperature(293.15f);
    record->SetHumidity(45.0f);
    record->SetDistanceToListener(quint16(20 + cabinet % 10));
    for (unsigned way = 0; way < WayCount; ++way)
    {
        const double step = 1.0 + cabinet + 10.0 * way;
        QVector<double> taps(FirTaps, 0.0);
        taps[256] = 0.75 - 0.01 * step;
        taps[255] = 0.0125 * step;
        taps[257] = -0.00625 * step;
        record->SetFirCoeffs(taps, way);
        record->SetPEQCoeffs({-3.0, 1.5, -0.5, 0.7, 1.4, 2.8, 120.0 * step, 2500.0, 8000.0}, way);
        record->SetGain(0.5 + 0.01 * step, way);
        record->SetDelay(12.0 + step, way);
        QVector<Complex> response;
        for (int i = 0; i < 16; ++i)
            response.append(Complex(1.0 - 0.001 * i * step, 0.02 * i));
        record->SetFirGeqResampled(response, way);
    }
    return record;
}

// A project of main-array pairs of the staged series' default line-array
// top, each cabinet on an amplifier channel of its own as the array asks
// for them, Beamcraft on and one slot calculated.
struct BeamcraftPairs : ProjectFixture
{
    explicit BeamcraftPairs(QObject* series) : series(series)
    {
        for (int i = 0; i < CabinetsPerArray; ++i)
            records.push_back(CalculatedRecord(i));
    }

    void AddPair(int index)
    {
        const Array array = qSharedPointerDynamicCast<MainArrayController>(
            project.GetSourceGroupsManager()->AddSourceGroup(Trevalo::SourceGroupMainArray));
        array->SetName(QStringLiteral("Main %1").arg(index));
        array->SetLoudspeakerSeries(series);
        array->SetMounting(Trevalo::MountingFlown);
        array->SetLoudspeakerCount(CabinetsPerArray);
        array->SetPair(true);
        array->SetOrigin(Point(0.0, 10.0 * index, 12.0));
        array->SetBeamcraftEnabled(true, /*clearSettings=*/false);
        QVector<Record*> slotRecords;
        for (const std::unique_ptr<Record>& record : records)
            slotRecords.append(record.get());
        array->SetBeamcraftData(CalculatedSlot, slotRecords);
        for (const Array& side : {array, array->GetNext()})
        {
            Beamcraft::BeamcraftSlotSettings* slot = side->GetBeamcraftSlotSettings(CalculatedSlot);
            slot->SetName(QStringLiteral("Floor"));
            slot->SetFlags({});
        }
    }

    QObject* series = nullptr;
    std::vector<std::unique_ptr<Record>> records;
};

struct Times
{
    double build = 0.0;
    double save = 0.0;
    double open = 0.0;
    qint64 bytes = 0;
    bool failed = false;
};

void Report(const char* what, const Trevalo::ReturnData& result, Times& times)
{
    if (!result.IsError())
        return;
    Out() << what << " failed: " << result.message << "\n";
    Out().flush();
    times.failed = true;
}

// Times the open (the call given) and then the save of the opened project.
template <typename Open>
void OpenAndSave(TrevaloProject& project, Open open, const QString& savePath, Times& times)
{
    QElapsedTimer timer;
    timer.start();
    Report("open", open(), times);
    times.open = Seconds(timer);
    timer.restart();
    Report("save after open", project.WriteToFile(savePath), times);
    times.save = Seconds(timer);
}

// Builds, saves and reopens a project of that many pairs; the reopened
// project is saved again, as a user's next save after an open is.
Times MeasurePairs(const QString& folder, QObject* series, int pairs)
{
    Times times;
    const QString first = folder + QStringLiteral("/pairs-%1.kvpr").arg(pairs);
    const QString second = folder + QStringLiteral("/pairs-%1-again.kvpr").arg(pairs);
    QFile::remove(first);
    QFile::remove(second);
    BeamcraftPairs model(series);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < pairs; ++i)
        model.AddPair(i);
    times.build = Seconds(timer);
    timer.restart();
    Report("save", model.project.WriteToFile(first), times);
    times.bytes = QFileInfo(first).size();
    ProjectFixture reopened;
    OpenAndSave(
        reopened.project, [&] { return reopened.project.ReadDatabaseFile(first); }, second, times);
    return times;
}

// An older XML project of one main array of that many boxes, four boxes on
// the channels of each amplifier. Each amplifier has an id of its own: a
// subnet holds devices 1 to 63, and a larger device number would give the
// id every unset device has, putting most amplifiers on one id.
QByteArray XmlProject(int boxes)
{
    constexpr int DevicesPerSubnet = 63;
    QByteArray text = "<!DOCTYPE Trevalo>\n<Trevalo Version=\"9.4\">\n<Project Name=\"Large array\"/>\n"
                      "<Venue Version=\"9\"/>\n<MainArrays>\n"
                      "<MainArray Name=\"Main\" Type=\"Jasper\" Mounting=\"flown\" Mono=\"1\">\n"
                      "<Origin x=\"0\" y=\"0\" z=\"8\"/>\n";
    for (int i = 0; i < boxes; ++i)
    {
        const int amplifier = i / 4;
        text += "<Box Name=\"Jasper-B\"><ControllerL Type=\"Osprey\" Subnet=\""
            + QByteArray::number(amplifier / DevicesPerSubnet) + "\" Device=\""
            + QByteArray::number(amplifier % DevicesPerSubnet + 1) + "\" Channel=\"" + QByteArray::number(i % 4 + 1)
            + "\" OutputMode=\"0\"/></Box>\n";
    }
    text += "</MainArray>\n</MainArrays>\n</Trevalo>\n";
    return text;
}

Times MeasureBoxes(const QString& folder, int boxes)
{
    Times times;
    const QString xml = folder + QStringLiteral("/boxes-%1.kvjx").arg(boxes);
    const QString saved = folder + QStringLiteral("/boxes-%1.kvpr").arg(boxes);
    QFile::remove(saved);
    QFile file(xml);
    if (!file.open(QIODevice::WriteOnly) || file.write(XmlProject(boxes)) < 0)
    {
        Out() << "cannot write " << xml << "\n";
        times.failed = true;
        return times;
    }
    file.close();
    times.bytes = QFileInfo(xml).size();
    ProjectFixture fixture;
    OpenAndSave(
        fixture.project, [&] { return fixture.project.ReadXmlFile(xml); }, saved, times);
    return times;
}

struct Row
{
    int count = 0;
    double build = 0.0;
    double open = 0.0;
    double save = 0.0;
    // Each the median over the rounds of this size's time over the time
    // of the size before it in the same round; 0 for the first size.
    double buildGrowth = 0.0;
    double openGrowth = 0.0;
    double saveGrowth = 0.0;
    qint64 bytes = 0;
};

QString Growth(double growth)
{
    return growth > 0.0 ? QString::number(growth, 'f', 2) + QLatin1Char('x') : QStringLiteral("-");
}

// Every round times every size, the smallest first, so that a change of
// the machine's load between rounds touches all sizes of a round alike;
// the growth of a doubling is the median of the rounds' own ratios, as
// the phases of the SPL bench are paired.
template <typename Measure>
std::vector<Row> Series(const QString& name, const QList<int>& counts, int rounds, Measure measure)
{
    std::vector<Row> rows;
    if (counts.isEmpty())
        return rows;
    // One round at the smallest size first, not counted: the first open of
    // a series also pays for the heap the process grows and the caches it
    // fills.
    if (measure(counts.first()).failed)
        return rows;
    std::vector<std::vector<Times>> measured(size_t(counts.size()));
    for (int round = 0; round < rounds; ++round)
    {
        for (int i = 0; i < counts.size(); ++i)
        {
            const Times times = measure(counts.at(i));
            if (times.failed)
                return rows;
            measured[size_t(i)].push_back(times);
        }
    }
    for (int i = 0; i < counts.size(); ++i)
    {
        const std::vector<Times>& own = measured[size_t(i)];
        const auto median = [&own](double Times::*field) {
            std::vector<double> values;
            for (const Times& times : own)
                values.push_back(times.*field);
            return BenchStatistics::Median(values);
        };
        const auto growth = [&own, &measured, i](double Times::*field) {
            if (i == 0)
                return 0.0;
            std::vector<double> ratios;
            for (size_t round = 0; round < own.size(); ++round)
            {
                const double before = measured[size_t(i - 1)][round].*field;
                if (before > 0.0)
                    ratios.push_back(own[round].*field / before);
            }
            return ratios.empty() ? 0.0 : BenchStatistics::Median(ratios);
        };
        Row row;
        row.count = counts.at(i);
        row.build = median(&Times::build);
        row.open = median(&Times::open);
        row.save = median(&Times::save);
        row.buildGrowth = growth(&Times::build);
        row.openGrowth = growth(&Times::open);
        row.saveGrowth = growth(&Times::save);
        row.bytes = own.back().bytes;
        Out() << name << " " << row.count << ": open " << QString::number(row.open, 'f', 3) << " s ("
              << Growth(row.openGrowth) << "), save " << QString::number(row.save, 'f', 3) << " s ("
              << Growth(row.saveGrowth) << ")";
        if (row.build > 0.0)
            Out() << ", built in " << QString::number(row.build, 'f', 3) << " s (" << Growth(row.buildGrowth) << ")";
        Out() << ", file " << QString::number(double(row.bytes) / 1e6, 'f', 2) << " MB, load " << LoadText() << "\n";
        Out().flush();
        rows.push_back(row);
    }
    return rows;
}

// One open of a project file in the staged program, non-interactive and
// offscreen, with a folder of its own for settings and log: the open from
// its log, the whole run and its exit code.
struct ProgramOpen
{
    double open = -1.0;
    double run = 0.0;
    QString error;
};

ProgramOpen OpenInProgram(const QString& file, const QString& home)
{
    ProgramOpen result;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString output = home + QStringLiteral("/output.txt");
    process.setStandardOutputFile(output);
    QElapsedTimer timer;
    timer.start();
    // -logQt: the progress messages reach the log, with their times.
    process.start(QStringLiteral(TREVALO_STAGE_PROGRAM), {QStringLiteral("-CI"), QStringLiteral("-logQt"), file});
    constexpr int GiveUpMs = 300000;
    if (!process.waitForFinished(GiveUpMs))
    {
        process.kill();
        process.waitForFinished();
        result.error = QStringLiteral("the program did not end (%1)").arg(process.errorString());
        return result;
    }
    result.run = Seconds(timer);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        result.error = QStringLiteral("the program ended with %1").arg(process.exitCode());
    QDateTime reading;
    QDateTime loaded;
    const QString name = QFileInfo(file).fileName();
    QDirIterator logs(
        home + QStringLiteral("/data"), {QStringLiteral("logfile_*.jsonl")}, QDir::Files, QDirIterator::Subdirectories);
    while (logs.hasNext())
    {
        QFile log(logs.next());
        if (!log.open(QIODevice::ReadOnly))
            continue;
        for (QByteArray line = log.readLine(); !line.isEmpty(); line = log.readLine())
        {
            const QJsonObject record = QJsonDocument::fromJson(line).object();
            const QString message = record.value(QStringLiteral("msg")).toString();
            const QDateTime date = QDateTime::fromString(
                record.value(QStringLiteral("date")).toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
            if (message.startsWith(QStringLiteral("Reading project '%1'").arg(name)))
                reading = date;
            else if (message == QStringLiteral("Project '%1' loaded successfully.").arg(name))
                loaded = date;
        }
    }
    if (reading.isValid() && loaded.isValid())
        result.open = double(reading.msecsTo(loaded)) / 1e3;
    else if (result.error.isEmpty())
        result.error = QStringLiteral("the log does not show the open");
    if (!result.error.isEmpty())
    {
        QFile printed(output);
        if (printed.open(QIODevice::ReadOnly))
            result.error +=
                QStringLiteral("; it printed at the end:\n") + QString::fromLocal8Bit(printed.readAll().right(2000));
    }
    return result;
}

// The staged program's opens of the file beside the bench's reads of it.
void MeasureProgramOpen(const QString& folder, const QString& file, int rounds)
{
    std::vector<double> opens;
    std::vector<double> runs;
    std::vector<double> reads;
    for (int round = 0; round < rounds; ++round)
    {
        QTemporaryDir home(folder + QStringLiteral("/home-XXXXXX"));
        // A copy that no connection of this process has touched: the
        // program takes SQLite's lock on the file it opens, and would wait
        // for one that a connection here still held.
        const QString copy = home.filePath(QFileInfo(file).fileName());
        if (!QFile::copy(file, copy))
        {
            Out() << "cannot copy " << file << " for the staged program\n";
            return;
        }
        const ProgramOpen open = OpenInProgram(copy, home.path());
        if (!open.error.isEmpty())
        {
            Out() << "the staged program's open of " << QFileInfo(file).fileName() << " failed: " << open.error << "\n";
            Out().flush();
            return;
        }
        opens.push_back(open.open);
        runs.push_back(open.run);
        ProjectFixture fixture;
        QElapsedTimer timer;
        timer.start();
        const Trevalo::ReturnData read = fixture.project.ReadDatabaseFile(copy);
        reads.push_back(Seconds(timer));
        if (read.IsError())
        {
            Out() << "the bench's read of " << QFileInfo(file).fileName() << " failed: " << read.message << "\n";
            Out().flush();
            return;
        }
    }
    const double open = BenchStatistics::Median(opens);
    const double read = BenchStatistics::Median(reads);
    Out() << "staged program (-CI, offscreen) opening " << QFileInfo(file).fileName() << ": open "
          << QString::number(open, 'f', 3) << " s by its log (run "
          << QString::number(BenchStatistics::Median(runs), 'f', 2) << " s), the bench's read alone "
          << QString::number(read, 'f', 3) << " s, program over read " << QString::number(open / read, 'f', 2)
          << "x; median of " << rounds << ", load " << LoadText() << "\n";
    Out().flush();
}

// Deletes the first 20 main arrays of the opened project (each with its
// partner) as the Sources page's Delete does, the question answered Yes:
// the whole time and the longest step between two of its progress
// window's updates (the window answers at each of them).
void MeasureRemoval(const QString& folder, const QString& file, int rounds)
{
    constexpr int Removed = 20;
    std::vector<double> wholes;
    std::vector<double> longest;
    std::vector<double> steps;
    std::vector<double> lasts;
    int cabinets = 0;
    for (int round = 0; round < rounds; ++round)
    {
        const QString copy = folder + QStringLiteral("/removal-%1.kvpr").arg(round);
        QFile::remove(copy);
        if (!QFile::copy(file, copy))
            return;
        // The groups removed go in later turns of an event loop, which the
        // bench does not run: their project and application stay for the
        // process's life (never deleted), so that no later loop reaches
        // them without theirs.
        ProjectFixture& fixture = *new ProjectFixture;
        const Trevalo::ReturnData read = fixture.project.ReadDatabaseFile(copy);
        if (read.IsError())
        {
            Out() << "the read for the removal failed: " << read.message << "\n";
            return;
        }
        SourceGroupsManager* manager = fixture.project.GetSourceGroupsManager();
        QList<QSharedPointer<SourceGroup_Abstract>> selected;
        cabinets = 0;
        for (const Array& array : manager->GetMainArrays(false).mid(0, Removed))
        {
            selected.append(array);
            cabinets += array->GetLoudspeakerCount() * (array->GetNext() ? 2 : 1);
        }
        manager->SelectSources(selected);
        fixture.application.m_messageBoxAnswers = {ApplicationExtended_Interface::ButtonYes};
        QElapsedTimer whole;
        QElapsedTimer step;
        double longestStep = 0.0;
        int stepCount = 0;
        double lastStep = 0.0;
        fixture.application.m_progressShown = [&](int) {
            lastStep = Seconds(step);
            longestStep = std::max(longestStep, lastStep);
            ++stepCount;
            step.restart();
        };
        whole.start();
        step.start();
        manager->RemoveSelectedSourceGroupsWithDialog();
        longestStep = std::max(longestStep, Seconds(step));
        wholes.push_back(Seconds(whole));
        longest.push_back(longestStep);
        lasts.push_back(lastStep);
        steps.push_back(stepCount);
        fixture.application.m_progressShown = {};
    }
    Out() << "deleting " << Removed << " main-array pairs (" << cabinets << " cabinets) of "
          << QFileInfo(file).fileName() << ": " << QString::number(BenchStatistics::Median(wholes), 'f', 3)
          << " s, the longest step between progress updates "
          << QString::number(BenchStatistics::Median(longest) * 1000.0, 'f', 0) << " ms ("
          << BenchStatistics::Median(steps) << " updates), the step before the last update (the end of the removal) "
          << QString::number(BenchStatistics::Median(lasts) * 1000.0, 'f', 0) << " ms; median of " << rounds
          << ", load " << LoadText() << "\n";
    Out().flush();
}

QList<int> Doublings(int first, int last)
{
    QList<int> counts;
    for (int count = first; count <= last; count *= 2)
        counts.append(count);
    return counts;
}

} // namespace

int main(int argc, char** argv)
{
    // As the program does at its start, so that the bench's own read and
    // the program's open allocate alike.
    KeepFreedStorage();
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int rounds = qMax(1, arguments.value(1, QStringLiteral("3")).toInt());
    const int largestPairs = arguments.value(2, QStringLiteral("40")).toInt();
    const int largestBoxes = arguments.value(3, QStringLiteral("2000")).toInt();
    const int smallestPairs = qMax(1, arguments.value(4, QStringLiteral("10")).toInt());
    const int smallestBoxes = qMax(1, arguments.value(5, QStringLiteral("250")).toInt());
    RegisterSourceGroupMetaTypes();
    Complex::RegisterMetaTypes();
    qRegisterMetaType<Beamcraft::BeamcraftSlotFlags>();

    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    Out() << "bench_project: " << rounds << " round(s) over all sizes, median of the rounds, "
          << QThread::idealThreadCount() << " cores, load " << LoadText() << "\n";

    // As the program does, the remote-driver database opens before the
    // plug-ins load: each series reads its coupling filters from it then.
    QSqlDatabase drivers =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromLatin1(Trevalo::RemoteDriverConnectionName));
    drivers.setDatabaseName(QStringLiteral(TREVALO_REMOTE_DRIVER_DATABASE));
    drivers.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!drivers.open())
        Out() << "the remote-driver database does not open: amplifiers and coupling filters are read without it\n";
    PluginProvider* provider = PluginProvider::GetInstance();
    provider->SetPluginDirectory(QStringLiteral(TREVALO_STAGE_PLUGIN_DIR));
    (void)provider->LoadPlugins(); // a missing series shows as a failed open below
    QObject* series = provider->GetPlugin(QString::fromLatin1(SeriesName));
    if (!series)
    {
        Out() << "the series " << SeriesName << " is not staged\n";
        return 1;
    }
    // BENCH_PROJECT_REMOVAL=<file> (a project kept by BENCH_PROJECT_KEEP)
    // measures the deletion alone, for a profiler.
    const QString removalOnly = QString::fromLocal8Bit(qgetenv("BENCH_PROJECT_REMOVAL"));
    if (!removalOnly.isEmpty())
    {
        MeasureRemoval(folder.path(), removalOnly, rounds);
        return 0;
    }
    Series(QStringLiteral("pairs of 24 cabinets with Beamcraft:"), Doublings(smallestPairs, largestPairs), rounds,
        [&](int pairs) { return MeasurePairs(folder.path(), series, pairs); });
    const QString largest =
        folder.path() + QStringLiteral("/pairs-%1.kvpr").arg(Doublings(smallestPairs, largestPairs).last());
    if (QFileInfo::exists(largest))
    {
        // BENCH_PROJECT_KEEP=<file> keeps a copy of it, for a profiler.
        const QString keep = QString::fromLocal8Bit(qgetenv("BENCH_PROJECT_KEEP"));
        if (!keep.isEmpty())
        {
            QFile::remove(keep);
            if (!QFile::copy(largest, keep))
                Out() << "cannot keep a copy as " << keep << "\n";
        }
        MeasureProgramOpen(folder.path(), largest, rounds);
        MeasureRemoval(folder.path(), largest, rounds);
    }
    Series(QStringLiteral("older XML project of boxes:"), Doublings(smallestBoxes, largestBoxes), rounds,
        [&](int boxes) { return MeasureBoxes(folder.path(), boxes); });
    return 0;
}
