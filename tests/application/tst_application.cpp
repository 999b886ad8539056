// The application object in the process of the test, started as the
// program starts in the non-interactive mode (the remote-driver database
// lies beside the test). Settings and logs go to a folder of the build.

#include "ApplicationTestMain.h"
#include "Common/Controller/ApplicationSignals.h"
#include "ExampleProjectCopies.h"
#include "RemoteIdClash.h"
#include "../support/ConnectionCount.h"
#include "../support/DxfReadBack.h"
#include "../support/NextTurns.h"
#include "Utility/Controller/NextTurn.h"
#include "Utility/Controller/FreedBlocks.h"
#include "Utility/Controller/PacedDeletion.h"
#include "Utility/Data/RoundToStep.h"
#include "../support/PointComparison.h"

#include "Application/Controller/Application.h"

#include "Application/Controller/CommandLineManager.h"
#include "Application/Controller/PdfDocuments.h"
#include "Application/Controller/Preferences.h"
#include "Application/Controller/WebUpdate.h"
#include "Application/UI/ApplicationMessageBox.h"
#include "Application/UI/ApplicationUi.h"
#include "Application/UI/HelpContentManager.h"
#include "Application/UI/MainWindow.h"
#include "Common/Controller/DataArrivalScope.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Controller/ProjectFileKinds.h"
#include "Project/Controller/ExternalDataManager.h"
#include "Project/Controller/ProjectXmlFile.h"
#include "Project/Controller/SqliteSchemaGuard.h"
#include "Project/Controller/UniqueIdManager.h"
#include "Project/Data/ProjectSettings.h"
#include "Project/Data/TrevaloProject.h"
#include "Project/Data/TrevaloProjectProgress.h"
#include "SharedViews/UI/DiagramHostWidget.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/Data/SubArray.h"
#include "Venue/Controller/VenueGeometryQueries.h"
#include "SourceGroups/UI/SourceGroupsDockWidget.h"
#include "Utility/UI/AppProgressDialog.h"
#include "Utility/UI/TrevaloMessageBox.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/UI/AbstractRoomObjectItem.h"
#include "Venue/UI/AbstractRoomObjectView.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/VenueElementTableView.h"
#include "Venue/UI/VenueView.h"
#include "kvGui/SplashScreen.h"

#include "Utility/Controller/FileSystemWatcher.h"

#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QFileOpenEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyle>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

Q_DECLARE_METATYPE(ProjectFileKinds::Kind)

using TestSupport::CopyOfExampleProject;
using TestSupport::FirstExampleProject;

namespace
{
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

public:
    explicit TestApplication(Application& application) : m_application(application) {}

private:
    // A venue file of that many planes, "Tier 0" on; empty when it cannot
    // be written.
    static QString WriteTiers(const QTemporaryDir& folder, int count)
    {
        const QString path = folder.filePath(QStringLiteral("tiers.kvjxv"));
        QByteArray planes;
        for (int i = 0; i < count; ++i)
            planes += "<RoomObject Shape=\"1\" Name=\"Tier " + QByteArray::number(i) + "\" PlaneType=\"1\"/>";
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write("<!DOCTYPE Trevalo>\n<Trevalo Version=\"10.14.1\"><Venue Version=\"9\"><Comments/>" + planes
            + "</Venue></Trevalo>\n");
        return path;
    }

    // The venue page's top and profile views.
    static QList<AbstractRoomObjectView*> ViewsOf(const VenueView& page)
    {
        return {page.findChild<AbstractRoomObjectView*>(QStringLiteral("gvRoom")),
            page.findChild<AbstractRoomObjectView*>(QStringLiteral("gvRoomProfile"))};
    }

    Application& m_application;

private slots:
    void startedCompletely()
    {
        QVERIFY(m_application.IsAppInitOk());
        QCOMPARE(pApp, &m_application);
        QVERIFY(m_application.GetCommandLineManager()->IsCIActive());
        QVERIFY(m_application.GetMainWindow());
    }

    // The non-interactive mode has no splash screen; the help content
    // manager knows the manual of the documents folder.
    void startUpServices()
    {
        QVERIFY(!m_application.GetStartupSteps().contains(QStringLiteral("splash screen")));
        QCOMPARE(m_application.GetSplashScreen(), nullptr);
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<kelvon::Gui::SplashScreen*>(window));
        HelpContentManager_Abstract* help = m_application.GetHelpContentManager();
        QVERIFY(help);
        QCOMPARE(help->filePath(), m_application.GetHelpDocsPath() + QStringLiteral("/Trevalo_manual_en-EN.qhc"));
        // Under the style sheet, whose style forwards the hint: only the
        // application's own style shows menu section titles.
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_Menu_SupportsSections), 1);
    }

    // The update checker exists from its step on (after the agreement,
    // before the command-line project), never checks in this mode and
    // stores no schedule for the user; neither is the agreement stored.
    void updateCheckerAndAgreementInTheNonInteractiveMode()
    {
        const QStringList steps = m_application.GetStartupSteps();
        const int checker = steps.indexOf(QStringLiteral("update checker"));
        QVERIFY(checker > steps.indexOf(QStringLiteral("licence agreement")));
        QVERIFY(checker < steps.indexOf(QStringLiteral("command-line project")));
        QVERIFY(!steps.contains(QStringLiteral("update check")));
        WebUpdateNamespace::WebUpdate* update = m_application.GetWebUpdate();
        QVERIFY(update);
        QCOMPARE(update->webUpdateMode(), WebUpdateNamespace::WebUpdateModeNever);
        QVERIFY(!update->webSearchRequired());
        update->setDaysBetweenWebSearch(3);
        QSettings settings;
        QVERIFY(!settings.contains(QStringLiteral("WebUpdate/WebUpdateMode")));
        QVERIFY(!settings.contains(QStringLiteral("WebUpdate/DaysBetweenWebSearch")));
        settings.remove(QStringLiteral("EULA"));
        QVERIFY(m_application.checkAcceptLicenseAgreement());
        QVERIFY(!QSettings().contains(QStringLiteral("EULA/EulaAccepted")));
    }

    // The version Qt is given is the build's, the one a project file
    // records.
    void applicationVersionIsTheBuildsVersion()
    {
        const QString recorded = QStringLiteral("%1.%2.%3")
                                     .arg(TrevaloProject::AppVersionMajor)
                                     .arg(TrevaloProject::AppVersionMinor)
                                     .arg(TrevaloProject::AppVersionBugfix);
        QCOMPARE(QCoreApplication::applicationVersion(), recorded);
    }

    // The application's audio-network warning reaches the window's dock.
    void audioNetworkingWarningReachesTheDock()
    {
        auto* window = qobject_cast<MainWindow*>(m_application.GetMainWindow());
        QVERIFY(window);
        SourceGroupsDockWidget* dock = window->GetSourceGroupsDockWidget();
        QVERIFY(dock);
        m_application.SetAudioNetworkingWarningState(true);
        QVERIFY(dock->IsAudioNetworkingWarningShown());
        m_application.SetAudioNetworkingWarningState(false);
        QVERIFY(!dock->IsAudioNetworkingWarningShown());
    }

    // The example's drawing of all source groups, read back by an
    // independent DXF reader: faces only, each on a layer of the writers,
    // in millimetres within the venue.
    void exampleDxfReadsBack()
    {
        const QString python = TestSupport::DxfReadBack::FindPython();
        QVERIFY2(!python.isEmpty(), TestSupport::DxfReadBack::MissingReader);
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("Arena.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        const QString drawing = folder.filePath(QStringLiteral("Arena_all.dxf"));
        QCOMPARE(m_application.GetProject()->ExportToDxf(drawing, 0), 0);
        QString errors;
        const QStringList entities = TestSupport::DxfReadBack::Read(python, drawing, &errors);
        QVERIFY2(entities.value(0) == QLatin1String("ok"), qPrintable(errors));
        QVERIFY(entities.size() > 1);
        const QStringList layers{QStringLiteral("CabinetsMainArray"), QStringLiteral("CabinetsMainArray_L"),
            QStringLiteral("CabinetsMainArray_R"), QStringLiteral("Frames"), QStringLiteral("Frames_L"),
            QStringLiteral("Frames_R"), QStringLiteral("CabinetsPointSourceGroup"), QStringLiteral("CabinetsSUBArray")};
        for (int i = 1; i < entities.size(); ++i)
        {
            const QStringList fields = entities.at(i).split(QLatin1Char('|'));
            QCOMPARE(fields.value(0), QStringLiteral("3DFACE"));
            QVERIFY2(layers.contains(fields.value(1)), qPrintable(entities.at(i)));
            QCOMPARE(fields.size(), 6);
            for (int corner = 2; corner < 6; ++corner)
            {
                for (const QString& value : fields.at(corner).split(QLatin1Char(',')))
                {
                    bool ok = false;
                    const double millimetres = value.toDouble(&ok);
                    QVERIFY(ok);
                    QVERIFY2(std::abs(millimetres) < 1e6, qPrintable(entities.at(i)));
                }
            }
        }
        m_application.CloseProject();
    }

    void exampleVenuePlanesKeepTheirCorners_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<Point>>("corners");
        const QList<Point> floor{Point(2, 15, 0), Point(40, 15, 0), Point(40, -15, 0), Point(2, -15, 0)};
        QTest::newRow("floor before the stage") << QStringLiteral("Floor") << floor;
        const QList<Point> tribune{Point(42, 18, 1), Point(60, 18, 10), Point(60, -18, 10), Point(42, -18, 1)};
        QTest::newRow("tribune rising away from the stage") << QStringLiteral("Tribune") << tribune;
        const QList<Point> balcony{Point(10, 20, 6), Point(10, 26, 9), Point(38, 26, 9), Point(38, 20, 6)};
        QTest::newRow("balcony rising towards the side wall") << QStringLiteral("Balcony left") << balcony;
    }

    // The staged example, opened as a user opens it: each plane's listening
    // plane has the corners the example was built with, in venue
    // coordinates (metres), and so the views and the SPL mapping see them.
    void exampleVenuePlanesKeepTheirCorners()
    {
        QFETCH(QString, name);
        QFETCH(QList<Point>, corners);
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("Arena.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        const RoomObject* plane = m_application.GetProject()->GetVenueManager()->FindRoomObjectByName(name);
        QVERIFY(plane);
        QCOMPARE(plane->GetPlanes().size(), 1);
        const QList<Point> read = plane->GetPlanes().first()->GetPoints(false);
        m_application.CloseProject();
        constexpr double tolerance = 1e-6;
        QCOMPARE(TestSupport::PointDifferences(read, corners, tolerance), QString());
    }

    // The trace of the selected main array lies beside the project file,
    // named after the project and the array; another selection writes none.
    void traceOfTheSelectedSource()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("traced.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        SourceGroupsManager* groups = m_application.GetProject()->GetSourceGroupsManager();
        const QList<QSharedPointer<SubArray>> subArrays = groups->GetSubArrays(true);
        QVERIFY(!subArrays.isEmpty());
        groups->SelectSource(subArrays.first().data());
        m_application.TraceCurrentSource();
        QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("*.dat")}, QDir::Files), QStringList());
        const QSharedPointer<MainArrayController> array = groups->GetMainArrays(true).value(0);
        QVERIFY(array);
        groups->SelectSource(array.data());
        m_application.TraceCurrentSource();
        const QString trace = folder.filePath(QStringLiteral("traced_%1.dat").arg(array->GetValidFilename()));
        QVERIFY2(QFileInfo(trace).size() > 0, qPrintable(trace));
        m_application.CloseProject();
    }

    // The technical information is a document of the shipped documents
    // folder, and opens only through its checks.
    void technicalInformationIsAShippedDocument()
    {
        const QString path = m_application.GetTechInfoFilePath();
        QCOMPARE(QFileInfo(path).absolutePath(), m_application.GetHelpDocsPath());
        QVERIFY(path.endsWith(QLatin1String(".pdf")));
        // Refused while it is missing, with the file and the reason.
        const Trevalo::ReturnData missing = m_application.ShowTI();
        QVERIFY(missing.IsError());
        QCOMPARE(
            missing.message, QStringLiteral("The document '%1' does not exist.").arg(QDir::toNativeSeparators(path)));
        // The stage ships it, as a PDF its checks accept.
        const QDir stageDocs(QStringLiteral(TREVALO_EXAMPLE_PROJECTS "/../Docs"));
        QVERIFY(Application::IsShippedPdf(stageDocs.filePath(QFileInfo(path).fileName()), stageDocs.path()));
    }

    // The repair of the validation report: the devices of every group are
    // configured again, which gives amplifiers that share an id ids of
    // their own.
    void configureDevicesRepairsAmplifierIds()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("ids.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        Project_Interface* project = m_application.GetProject();
        const QString clash = TestSupport::PutTwoAmplifiersOnOneId(project);
        QVERIFY(!clash.isEmpty());
        QVERIFY(TestSupport::RemoteIdFindings(project, clash) > 0);
        const Trevalo::ReturnData configured = m_application.ConfigureDevices(/*consecutive=*/true);
        QVERIFY2(!configured.IsError(), qPrintable(configured.message));
        QCOMPARE(TestSupport::RemoteIdFindings(project, clash), 0);
        QCOMPARE(TestSupport::RemoteIdFindings(project, QString()), 0);
        m_application.SetChanged(false);
        m_application.CloseProject();
    }

    // Linking the cabinets of a loaded pair of main arrays frees the
    // channels the linked cabinets had: no used channel is left without a
    // cabinet, the partner's included.
    void linkingALoadedPairFreesTheLinkedChannels()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("linked.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        Project_Interface* project = m_application.GetProject();
        m_application.LinkCabinets();
        SourceGroupsManager* groups = project->GetSourceGroupsManager();
        int linked = 0;
        for (const QSharedPointer<SourceGroup_Abstract>& group : groups->GetSourceGroups(true, true, false, true))
            for (const QSharedPointer<Loudspeaker>& cabinet : group->GetAllLoudspeakers(true, false))
                linked += cabinet->IsLinked() ? 1 : 0;
        QVERIFY(linked > 0);
        for (Amplifier* amplifier : project->GetDevicesManager()->GetAmplifiersManager()->GetAmplifiers())
        {
            for (AmplifierOutputChannel* channel : amplifier->GetUsedChannels())
                QVERIFY2(
                    !groups->GetCabinetIdsOnChannel(channel).isEmpty(), qPrintable(channel->GetRemoteAddressString()));
        }
        m_application.SetChanged(false);
        m_application.CloseProject();
    }

    // Every group kind, numbered after the one before it: no two amplifiers
    // share a remote id and every cabinet stands on a channel its speaker
    // class may take under its amplifier's output mode.
    void configuredGroupsGetAmplifiersOfTheirOwn_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("series");
        QTest::addColumn<int>("cabinets");
        QTest::addColumn<bool>("linked");
        QTest::newRow("SUB array of cardioid Granite")
            << int(Trevalo::SourceGroupSubArray) << QStringLiteral("Granite") << 8 << false;
        QTest::newRow("SUB array of linked Granite")
            << int(Trevalo::SourceGroupSubArray) << QStringLiteral("Granite") << 8 << true;
        QTest::newRow("pair of Basalt main arrays")
            << int(Trevalo::SourceGroupMainArray) << QStringLiteral("Basalt") << 12 << false;
        QTest::newRow("pair of linked Basalt main arrays")
            << int(Trevalo::SourceGroupMainArray) << QStringLiteral("Basalt") << 12 << true;
        QTest::newRow("pair of two-way Topaz main arrays")
            << int(Trevalo::SourceGroupMainArray) << QStringLiteral("Topaz") << 8 << false;
        QTest::newRow("point-source group") << int(Trevalo::SourceGroupPointSource) << QString() << 4 << false;
    }

    void configuredGroupsGetAmplifiersOfTheirOwn()
    {
        QFETCH(int, type);
        QFETCH(QString, series);
        QFETCH(int, cabinets);
        QFETCH(bool, linked);
        QVERIFY(!m_application.NewProject().IsError());
        Project_Interface* project = m_application.GetProject();
        SourceGroupsManager* groups = project->GetSourceGroupsManager();
        const auto add = [groups](Trevalo::SourceGroupType kind, const QString& seriesName, int count) {
            const QSharedPointer<SourceGroup_Abstract> group = groups->AddSourceGroup(kind);
            if (!group)
                return false;
            PluginProvider* plugins = PluginProvider::GetInstance();
            QObject* plugin =
                seriesName.isEmpty() ? plugins->GetPlugins(kind).value(0) : plugins->GetPlugin(seriesName);
            if (!plugin)
                return false;
            group->SetLoudspeakerSeries(plugin);
            group->SetLoudspeakerCount(count);
            return !group->GetAllLoudspeakers(true, false).isEmpty();
        };
        QVERIFY(add(static_cast<Trevalo::SourceGroupType>(type), series, cabinets));
        // A second group continues the numbering after the first.
        constexpr int FrontFills = 4;
        QVERIFY(add(Trevalo::SourceGroupPointSource, QString(), FrontFills));
        if (linked)
            m_application.LinkCabinets();

        QVERIFY(!m_application.ConfigureDevices(/*consecutive=*/true).IsError());
        QSet<QString> ids;
        const QList<Amplifier*> amplifiers = project->GetDevicesManager()->GetAmplifiersManager()->GetAmplifiers();
        for (const Amplifier* amplifier : amplifiers)
            ids.insert(amplifier->GetRemoteIdString());
        QCOMPARE(ids.size(), amplifiers.size());
        for (const QSharedPointer<SourceGroup_Abstract>& group : groups->GetSourceGroups(true, true, false, true))
        {
            for (const QSharedPointer<Loudspeaker>& cabinet : group->GetAllLoudspeakers(true, false))
            {
                AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
                QVERIFY(channel && channel->GetAmplifier());
                const QList<unsigned int> allowed =
                    channel->GetAmplifier()->GetValidOutputChannelsAndDescription(channel->GetSpeakerClass()).keys();
                QVERIFY2(allowed.contains(channel->GetChannelId()),
                    qPrintable(group->GetName() + QLatin1Char(' ') + channel->GetRemoteAddressString()));
            }
        }
        QCOMPARE(TestSupport::RemoteIdFindings(project, QString()), 0);
        m_application.SetChanged(false);
        m_application.CloseProject();
    }

    void splashProgressOfPluginLoading_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("progress");
        QTest::newRow("none loaded") << 0 << 0;
        QTest::newRow("all but the last truncates") << 99 << 39;
        QTest::newRow("all loaded fill 40") << 100 << 40;
    }

    void splashProgressOfPluginLoading()
    {
        QFETCH(int, percent);
        QFETCH(int, progress);
        QCOMPARE(Application::SplashProgressOfPluginLoading(percent), progress);
    }

    void releaseNotesOpenOnlyFromTheDownloadFolder_data()
    {
        QTest::addColumn<bool>("inDownloads");
        QTest::addColumn<bool>("opens");
        QTest::newRow("release notes the update checker stored") << true << true;
        QTest::newRow("a PDF elsewhere") << false << false;
    }

    void releaseNotesOpenOnlyFromTheDownloadFolder()
    {
        QFETCH(bool, inDownloads);
        QFETCH(bool, opens);
        QTemporaryDir elsewhere;
        const QString folder = inDownloads ? PdfDocuments::DownloadFolder() : elsewhere.path();
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/releaseNotes_tst_application.pdf");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.7\n");
        }
        QCOMPARE(m_application.OnShowAppRelNotesPdf(path).IsSuccess(), opens);
        QFile::remove(path);
    }

    void pluginsFindTheirInterfaceById()
    {
        auto* plugins = qobject_cast<Application_Interface*>(static_cast<QObject*>(&m_application));
        QVERIFY(plugins);
        QVERIFY(qobject_cast<ApplicationExtended_Interface*>(static_cast<QObject*>(&m_application)));
        QCOMPARE(plugins->GetMainArray(-1), nullptr);
        QCOMPARE(plugins->GetMainArray(plugins->GetMainArrayCount()), nullptr);
        QVERIFY(plugins->GetSubArray(-1).isNull());
        QCOMPARE(plugins->GetPartCount(QStringLiteral("Hint")), 1);
    }

    void roundToStep_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("rounded");
        QTest::newRow("a half rounds up") << 0.25 << 0.5 << 0.5;
        QTest::newRow("a negative half rounds down") << -0.25 << 0.5 << -0.5;
        QTest::newRow("below a half rounds to zero") << 0.24 << 0.5 << 0.0;
        QTest::newRow("tenths") << 1.26 << 0.1 << 1.3;
    }

    void roundToStep()
    {
        QFETCH(double, value);
        QFETCH(double, step);
        QFETCH(double, rounded);
        QVERIFY(std::abs(RoundToStep(value, step) - rounded) < 1e-12);
    }

    void partTable()
    {
        QCOMPARE(m_application.GetPartNumbers(Trevalo::PartLoudspeakers), QStringList());
        QCOMPARE(m_application.GetPartNumbers(Trevalo::PartRiggingHardware), QStringList());
        const QStringList all = m_application.GetPartNumbers(Trevalo::PartAll);
        const QStringList amplifiers = m_application.GetPartNumbers(Trevalo::PartAmplifiers);
        QCOMPARE(all.size(), 9);
        QCOMPARE(amplifiers, all.mid(0, 7));
        QCOMPARE(m_application.GetPartName(all.at(7)), QStringLiteral("Bridgeon"));
        QCOMPARE(m_application.GetPartName(all.at(8)), QStringLiteral("Matrixon"));
        QCOMPARE(m_application.GetPartName(all.first() + QLatin1Char(' ')), QString());
        QVERIFY(m_application.GetPartName(QStringLiteral("Hint")).startsWith(QLatin1String("Note:")));
        QCOMPARE(m_application.GetPartCount(QStringLiteral("no such part")), 0);
    }

    void changedFlagSignalsOnce()
    {
        m_application.SetChanged(false);
        QSignalSpy changed(&m_application, &Application::Changed);
        m_application.SetChanged(true);
        m_application.SetChanged(true);
        QCOMPARE(changed.size(), 1);
        m_application.SetChanged(false);
        QCOMPARE(changed.size(), 2);
    }

    // Balloon data load in the background and may arrive after the open:
    // the views and the maps follow them, the project stays unchanged.
    void balloonDataArrivingLeaveTheProjectUnchanged()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("show.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        // A symmetric point-source group mirrors its cabinets after each
        // acoustic change of one of them, a while later.
        for (const QSharedPointer<PointSourceGroup>& group :
            m_application.GetProject()->GetSourceGroupsManager()->GetPointSourceGroups(true))
            group->SetSymmetric(true);
        QTest::qWait(2 * PointSourceGroup::SymmetryDelayMs);
        m_application.SetChanged(false);
        QList<QSharedPointer<Loudspeaker>> cabinets;
        const auto groups = m_application.GetProject()->GetSourceGroupsManager()->GetSourceGroups(
            /*withAdditionalAmplifierGroups=*/false, /*withSubArrays=*/true, /*withUnusedChannels=*/false,
            /*withGroupsWithoutBalloonData=*/true);
        for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
            cabinets += group->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/true);
        QVERIFY(!cabinets.isEmpty());
        QSignalSpy acoustic(&m_application, &Application::AcousticChanged);
        QSignalSpy recalculate(cabinets.first().data(), &Loudspeaker::SplRecalculationNeeded);
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
            QVERIFY(QMetaObject::invokeMethod(cabinet.data(), "OnBalloonDataChanged"));
        QCOMPARE(recalculate.size(), 1);
        QVERIFY(!acoustic.isEmpty());
        QTest::qWait(2 * PointSourceGroup::SymmetryDelayMs);
        QVERIFY(!m_application.GetChanged());
        // An edit still counts.
        cabinets.first()->SetLevel(cabinets.first()->GetLevel() - 1.0);
        QVERIFY(m_application.GetChanged());
        m_application.SetChanged(false);
    }

    // An edit that an event carries while an arrival's relays run (one of
    // them runs an event loop: a map that processes events as it stops its
    // calculation) is no part of the arrival: a timer's or a queued
    // commit's edit marks the project changed, so that the title's mark and
    // the save question know it.
    void anEditHandledDuringAnArrivalCounts()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("arrival.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QCoreApplication::processEvents();
        m_application.SetChanged(false);
        const QSharedPointer<MainArrayController> array =
            m_application.GetProject()->GetSourceGroupsManager()->GetMainArrays(false).value(0);
        QVERIFY(array && array->GetLoudspeakerCount() > 0);
        const QSharedPointer<Loudspeaker> cabinet = array->GetAllLoudspeakers(true, true).first();
        const double level = cabinet->GetLevel();
        QTimer::singleShot(0, &m_application, [cabinet, level] { cabinet->SetLevel(level - 1.0); });
        {
            const Trevalo::DataArrivalScope arrival;
            QTRY_COMPARE(cabinet->GetLevel(), level - 1.0);
        }
        QVERIFY(m_application.GetChanged());
        m_application.SetChanged(false);
    }

    // An arrival's scope is the GUI thread's: an event another thread's
    // event loop delivers meanwhile (a render thread's timer) goes through
    // the application's notify() on that thread and leaves the scope open,
    // so that the arrival's relays still stay silent.
    void anotherThreadsEventLeavesTheArrivalOpen()
    {
        // Holds its event until the GUI thread has looked at the scope.
        class Holder : public QObject
        {
        public:
            QSemaphore inside;
            QSemaphore proceed;
            // Whether the scope was open as the holder's thread sees it.
            std::atomic<bool> openOnItsThread{true};
            bool event(QEvent* event) override
            {
                if (event->type() != QEvent::User)
                    return QObject::event(event);
                openOnItsThread = Trevalo::DataArrivalScope::IsOpen();
                inside.release();
                proceed.acquire();
                return true;
            }
        };
        QThread thread;
        Holder holder;
        holder.moveToThread(&thread);
        thread.start();
        bool openWhileHeld = false;
        {
            const Trevalo::DataArrivalScope arrival;
            QCoreApplication::postEvent(&holder, new QEvent(QEvent::User));
            QVERIFY(holder.inside.tryAcquire(1, 30000));
            openWhileHeld = Trevalo::DataArrivalScope::IsOpen();
            holder.proceed.release();
        }
        thread.quit();
        QVERIFY(thread.wait(30000));
        QVERIFY(openWhileHeld);
        // The GUI thread's scope is its own: the other thread never reads
        // what the GUI thread writes beside it.
        QVERIFY(!holder.openOnItsThread.load());
        QVERIFY(!Trevalo::DataArrivalScope::IsOpen());
    }

    void operatingStateReturnsThePreviousOne()
    {
        const auto before = m_application.GetOperatingState();
        QCOMPARE(
            m_application.SetOperatingState(ApplicationExtended_Interface::OperatingStateReadingProjectFile), before);
        QCOMPARE(
            m_application.SetOperatingState(before), ApplicationExtended_Interface::OperatingStateReadingProjectFile);
    }

    void arrivalTimesTestPoint()
    {
        QSignalSpy moved(&m_application, &Application::ArrivalTimesTestpointChanged);
        m_application.SetArrivalTimesTestPoint(Point(2000, -2000, 200));
        const Point clipped = m_application.GetArrivalTimesTestPoint();
        QCOMPARE(clipped.x(), 1800.0);
        QCOMPARE(clipped.y(), -1800.0);
        QCOMPARE(clipped.z(), 150.0);
        m_application.SetArrivalTimesTestPoint(Point(1799.9995, -1800, 150));
        QCOMPARE(moved.size(), 1);
    }

    void pendingVenueChangeIsAppliedOnce()
    {
        QSignalSpy applied(&m_application, &Application::RoomSettingsChanged);
        m_application.ClearRoomSettingsChangedPending();
        QCOMPARE(applied.size(), 0);
        emit m_application.GetProject()->GetVenueManager()->RoomSettingsChanged();
        QVERIFY(m_application.GetRoomSettingsChangedPending());
        m_application.ClearRoomSettingsChangedPending();
        QCOMPARE(applied.size(), 1);
        QVERIFY(!m_application.GetRoomSettingsChangedPending());
    }

    // The kinds of file, told by the suffix of the file name in any letter
    // case (a folder's too).
    void fileKinds_data()
    {
        using Kind = ProjectFileKinds::Kind;
        using Form = ProjectFileKinds::Form;
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("form");
        const struct
        {
            const char* name;
            bool folder;
            Kind kind;
            Form form;
        } rows[] = {
            {"Show.kvpr", false, Kind::Project, Form::Database},
            {"SHOW.KVPR", false, Kind::Project, Form::Database},
            {"Old.kvjx2", false, Kind::OlderProject, Form::Database},
            {"Old.KvJx2", false, Kind::OlderProject, Form::Database},
            {"Old.kvjx", false, Kind::XmlProject, Form::Xml},
            {"Hall.kvjxv", false, Kind::Venue, Form::Xml},
            {"HALL.KVJXV", false, Kind::Venue, Form::Xml},
            {"Show.kvev", false, Kind::Viewer, Form::None},
            {"Line.kvea", false, Kind::MainArrayFile, Form::None},
            {"Fills.KVEP", false, Kind::PointSourceGroupFile, Form::None},
            {"Subs.kvesa", false, Kind::SubArrayFile, Form::None},
            {"Hall.kvjxv/Show.kvpr", false, Kind::Project, Form::Database},
            {"Show.kvpr.txt", false, Kind::Unknown, Form::None},
            {"Show", false, Kind::Unknown, Form::None},
            {"Hall.kvjxv", true, Kind::Venue, Form::Xml},
        };
        for (const auto& row : rows)
            QTest::addRow("%s%s", row.name, row.folder ? " (a folder)" : "")
                << QString::fromLatin1(row.name) << row.folder << int(row.kind) << int(row.form);
    }
    void fileKinds()
    {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        QFETCH(int, kind);
        QFETCH(int, form);
        QTemporaryDir directory;
        const QString path = directory.filePath(name);
        if (folder)
            QVERIFY(QDir().mkpath(path));
        QCOMPARE(int(ProjectFileKinds::KindOf(path)), kind);
        QCOMPARE(int(ProjectFileKinds::FormOf(ProjectFileKinds::KindOf(path))), form);
        // In its exact letter case alone, a kind's name in capitals is none.
        const bool lowerCase = QFileInfo(name).suffix() == QFileInfo(name).suffix().toLower();
        QCOMPARE(int(ProjectFileKinds::KindOf(path, Qt::CaseSensitive)),
            lowerCase ? kind : int(ProjectFileKinds::Kind::Unknown));
        // A kind's own suffix names it again.
        if (kind != int(ProjectFileKinds::Kind::Unknown))
            QCOMPARE(int(ProjectFileKinds::KindOf(
                         QStringLiteral("x") + ProjectFileKinds::DottedSuffix(ProjectFileKinds::Kind(kind)))),
                kind);
    }

    // A file dialog's filter lists the kinds' patterns from the one table.
    void fileKindFilters_data()
    {
        using Kind = ProjectFileKinds::Kind;
        QTest::addColumn<QList<Kind>>("kinds");
        QTest::addColumn<QString>("filter");
        QTest::newRow("the example projects") << QList<Kind>{Kind::Project} << QStringLiteral("Trevalo files (*.kvpr)");
        QTest::newRow("what the open takes") << QList<Kind>{Kind::Project, Kind::OlderProject, Kind::XmlProject,
            Kind::Venue} << QStringLiteral("Trevalo files (*.kvpr *.kvjx2 *.kvjx *.kvjxv)");
        QTest::newRow("no kind") << QList<Kind>{} << QString();
        QTest::newRow("only a kind of no pattern") << QList<Kind>{Kind::Unknown} << QString();
    }
    void fileKindFilters()
    {
        QFETCH(QList<ProjectFileKinds::Kind>, kinds);
        QFETCH(QString, filter);
        QCOMPARE(ProjectFileKinds::Filter(QStringLiteral("Trevalo files"), kinds), filter);
    }

    // The open takes a file by its kind: a project (in a folder named like
    // a venue file too) into the recent files; a venue file, however it
    // was named and wherever it is opened from, out of them and never
    // saved over as a project; a folder named like a venue file, and a file
    // of no kind, refused with the open project kept.
    void openTakesTheFileByItsKind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("recent");
        QTest::addColumn<bool>("forcedSaveAs");
        QTest::newRow("a project") << "Show.kvpr"
                                   << "project" << true << true << false;
        QTest::newRow("a project, upper case") << "SHOW.KVPR"
                                               << "project" << true << true << false;
        QTest::newRow("a project in a folder named like a venue file") << "Hall.kvjxv/Show.kvpr"
                                                                       << "project" << true << true << false;
        QTest::newRow("a venue file") << "Hall.kvjxv"
                                      << "venue" << true << false << true;
        QTest::newRow("a venue file, upper case") << "HALL.KVJXV"
                                                  << "venue" << true << false << true;
        QTest::newRow("a folder named like a venue file") << "Hall.kvjxv"
                                                          << "folder" << false << false << false;
        QTest::newRow("a damaged venue file") << "Hall.kvjxv"
                                              << "damaged" << false << false << false;
        QTest::newRow("a project under another suffix") << "Show.txt"
                                                        << "project" << false << false << false;
    }
    void openTakesTheFileByItsKind()
    {
        QFETCH(QString, name);
        QFETCH(QString, content);
        QFETCH(bool, opens);
        QFETCH(bool, recent);
        QFETCH(bool, forcedSaveAs);
        QTemporaryDir folder;
        QString path = folder.filePath(name);
        if (content == QLatin1String("project"))
            path = CopyOfExampleProject(folder, name);
        else if (content == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (content == QLatin1String("damaged"))
                file.write("<!DOCTYPE Trevalo>\n<Trevalo Version=\"10.14.1\"><Venue Version=\"9\"><Comm");
            else
                file.write("<!DOCTYPE Trevalo>\n<Trevalo Version=\"10.14.1\"><Venue Version=\"9\"><Comments/>"
                           "<RoomObject Shape=\"1\" Name=\"Tier\" PlaneType=\"1\"/></Venue></Trevalo>\n");
        }
        const QString before = CopyOfExampleProject(folder, QStringLiteral("before/Open.kvpr"));
        QVERIFY(!m_application.LoadProject(before, false).IsError());
        const Trevalo::ReturnData result = m_application.LoadProject(path, true);
        QCOMPARE(!result.IsError(), opens);
        QCOMPARE(m_application.GetCurrentFile(), opens ? path : before);
        QCOMPARE(m_application.GetRecentFiles().contains(path), recent);
        // A file that does not open leaves the project open as it was, its
        // next Save too.
        QCOMPARE(m_application.IsForcedSaveAs(), forcedSaveAs);
        m_application.CloseProject();
    }

    // One open of a project reads the file's schema once: the door's walk
    // reads it, and the checks and the reader that sorts it go by what it
    // read. The private copy of what another program keeps in the file is
    // a file of its own, walked once as it is made.
    void openReadsTheSchemaOnce()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("Arena.kvpr"));
        QCOMPARE(SqliteSchemaGuard::SchemaReadsOf(path), 0);
        const Trevalo::ReturnData loaded = m_application.LoadProject(path, false);
        QVERIFY2(!loaded.IsError(), qPrintable(loaded.message));
        QCOMPARE(SqliteSchemaGuard::SchemaReadsOf(path), 1);
        const QString copy = m_application.GetProject()->GetExternalDataManager()->GetTemporaryDatabasePath();
        QVERIFY(!copy.isEmpty());
        QCOMPARE(SqliteSchemaGuard::SchemaReadsOf(copy), 1);
        m_application.CloseProject();
    }

    void loadAndSave()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("show.kvpr"));
        const Trevalo::ReturnData loaded = m_application.LoadProject(path, true);
        QVERIFY2(!loaded.IsError(), qPrintable(loaded.message));
        QCOMPARE(m_application.GetCurrentFile(), path);
        QVERIFY(!m_application.IsForcedSaveAs());
        QVERIFY(!m_application.GetChanged());
        QCOMPARE(m_application.GetRecentFiles().value(0), path);
        QCOMPARE(
            m_application.GetProjectFileLockState(), kelvon::FileHandling::ProjectFileLocker::LockedByThisApplication);
        QVERIFY(QFileInfo::exists(kelvon::FileHandling::ProjectFileLocker::LockFilePath(path)));

        m_application.SetChanged(true);
        const QString copy = folder.filePath(QStringLiteral("copy.kvpr"));
        QVERIFY(!m_application.SaveProject(copy).IsError());
        QCOMPARE(m_application.GetCurrentFile(), copy);
        QVERIFY(!m_application.GetChanged());
        QCOMPARE(m_application.GetRecentFiles().mid(0, 2), QStringList({copy, path}));
        // The lock follows the current file.
        QVERIFY(!QFileInfo::exists(kelvon::FileHandling::ProjectFileLocker::LockFilePath(path)));
        QVERIFY(QFileInfo::exists(kelvon::FileHandling::ProjectFileLocker::LockFilePath(copy)));
        QCOMPARE(m_application.askUserSaveChanges(QStringLiteral("Close")), int(kvDialogs::TrevaloMessageBox::No));
        m_application.CloseProject();
        QVERIFY(!QFileInfo::exists(kelvon::FileHandling::ProjectFileLocker::LockFilePath(copy)));
    }

    void unsupportedSuffixKeepsTheProject()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("show.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        const QString name = m_application.GetProject()->GetName();
        const Trevalo::ReturnData result =
            m_application.LoadProject(folder.filePath(QStringLiteral("notes.txt")), true);
        QCOMPARE(result.code, int(Trevalo::ReturnUnknownFileType));
        QCOMPARE(m_application.GetCurrentFile(), path);
        QCOMPARE(m_application.GetProject()->GetName(), name);
    }

    // An older project, however its suffix is written, is saved as a
    // project beside it and kept as it was.
    void olderDatabaseSuffixSavesAsCurrentFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("older suffix") << "Venue.kvjx2";
        QTest::newRow("older suffix in capitals") << "Venue.KVJX2";
    }
    void olderDatabaseSuffixSavesAsCurrentFormat()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QString older = CopyOfExampleProject(folder, name);
        const QByteArray original = ReadAll(older);
        QVERIFY(!m_application.LoadProject(older, false).IsError());
        // In the non-interactive mode the question takes its default (OK).
        QVERIFY(!m_application.SaveProject(QString()).IsError());
        QCOMPARE(m_application.GetCurrentFile(), folder.filePath(QStringLiteral("Venue.kvpr")));
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("Venue.kvpr"))));
        QCOMPARE(ReadAll(older), original);
    }

    void damagedFileIsNotReplacedInTheNonInteractiveMode()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("damaged.kvpr"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no project");
        file.close();
        const QString before = m_application.GetCurrentFile();
        const Trevalo::ReturnData result = m_application.LoadProject(path, true);
        QVERIFY(result.IsError());
        QCOMPARE(m_application.GetCurrentFile(), before);
        QVERIFY(!m_application.GetRecentFiles().contains(path));
    }

    // The EASE coordinates count every delay from the 0.3 ms that each
    // cabinet has at least: on the example project the main array's 0.3 ms
    // reads 0, and each SUB record reads its total delay as the printout
    // shows it (relative delay plus the cabinet's own) less those 0.3 ms, so
    // that the SUB keeps its alignment delay to the main array.
    void easeCoordinatesCountFromTheBaseDelay()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("ease.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        const QString coordinates = folder.filePath(QStringLiteral("ease.xld"));
        QCOMPARE(m_application.GetProject()->ExportToEaseCoordinates(coordinates), 0);
        QFile file(coordinates);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        // Label -> delay in milliseconds as the record writes it.
        QMap<QString, double> written;
        QString label;
        const QRegularExpression labelLine(QStringLiteral("^\"Label\", ?\"?([^\"]*)\"?$"));
        const QRegularExpression delayLine(QStringLiteral("^\"Delay/Align\",(-?\\d+),(-?\\d+)$"));
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        {
            const QRegularExpressionMatch labelMatch = labelLine.match(line.trimmed());
            if (labelMatch.hasMatch())
                label = labelMatch.captured(1);
            const QRegularExpressionMatch delayMatch = delayLine.match(line.trimmed());
            if (delayMatch.hasMatch())
                written.insert(label, delayMatch.captured(1).toInt() + delayMatch.captured(2).toInt() / 1000.0);
        }
        const auto delayOf = [&written](const QString& part) {
            for (auto it = written.cbegin(); it != written.cend(); ++it)
            {
                if (it.key().contains(part))
                    return it.value();
            }
            return std::nan("");
        };
        SourceGroupsManager* groups = m_application.GetProject()->GetSourceGroupsManager();
        const QList<QSharedPointer<MainArrayController>> arrays = groups->GetMainArrays(true);
        QVERIFY(!arrays.isEmpty());
        const QSharedPointer<MainArrayController> main = arrays.first();
        QVERIFY(std::abs(main->GetDelay() - 0.0003) < 1e-9);
        QCOMPARE(delayOf(QStringLiteral("_") + main->GetName()), 0.0);
        const QList<QSharedPointer<SubArray>> subArrays = groups->GetSubArrays(true);
        QVERIFY(!subArrays.isEmpty());
        int records = 0;
        for (const QSharedPointer<SubArray>& subArray : subArrays)
        {
            const QList<QSharedPointer<Loudspeaker>> cabinets = subArray->GetAllLoudspeakers(false, false);
            for (int i = 0; i < cabinets.size(); ++i)
            {
                const double printed = (subArray->GetRelativeDelay() + cabinets.at(i)->GetDelay()) * 1000.0;
                const QString part =
                    QStringLiteral("_%1_%2_").arg(subArray->GetName()).arg(i + 1, 2, 10, QLatin1Char('0'));
                const double inFile = delayOf(part);
                QVERIFY2(std::abs(inFile + 0.3 - printed) < 0.051,
                    qPrintable(QStringLiteral("%1: %2 ms written, %3 ms printed").arg(part).arg(inFile).arg(printed)));
                ++records;
            }
        }
        QVERIFY(records > 0);
        m_application.CloseProject();
    }

    // A file that cannot be read, opened over a loaded project, is named
    // with its reason, and the open project stays as it was: its content,
    // its file and lock, and its changed flag.
    void failedOpenKeepsTheOpenProject_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("message");
        QTest::newRow("zero bytes, unchanged project")
            << "empty" << false << "The file 'bad.kvpr' is not a project file or its header is damaged.";
        QTest::newRow("zero bytes, changed project")
            << "empty" << true << "The file 'bad.kvpr' is not a project file or its header is damaged.";
        QTest::newRow("truncated to a third: SQLite's reason")
            << "truncated" << true << "The file 'bad.kvpr' is damaged or is not a project file: ";
        QTest::newRow("a folder named bad.kvpr") << "folder" << true << "'bad.kvpr' is a folder, not a project file.";
        QTest::newRow("text, not a database")
            << "text" << false << "The file 'bad.kvpr' is not a project file or its header is damaged.";
        QTest::newRow("written by a newer version")
            << "newer" << true << "The file was written by a newer version of Trevalo.";
    }

    void failedOpenKeepsTheOpenProject()
    {
        QFETCH(QString, damage);
        QFETCH(bool, changed);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString open = CopyOfExampleProject(folder, QStringLiteral("open.kvpr"));
        const QString bad = folder.filePath(QStringLiteral("bad.kvpr"));
        if (damage == QLatin1String("folder"))
        {
            QVERIFY(QDir().mkpath(bad));
        }
        else if (damage == QLatin1String("empty") || damage == QLatin1String("text"))
        {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (damage == QLatin1String("text"))
                file.write("Neither a database nor a project.\n");
        }
        else
        {
            QVERIFY(QFile::copy(open, bad));
            QVERIFY(QFile::setPermissions(bad, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            if (damage == QLatin1String("truncated"))
            {
                QVERIFY(QFile::resize(bad, QFileInfo(bad).size() / 3));
            }
            else
            {
                QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
                database.setDatabaseName(bad);
                QVERIFY(database.open());
                QVERIFY(QSqlQuery(database).exec(
                    QStringLiteral("UPDATE TableVersions SET VersionMajor = 99 WHERE Name = 'ProjectInformation'")));
                database.close();
                database = QSqlDatabase();
                QSqlDatabase::removeDatabase(QStringLiteral("newer"));
            }
        }

        QVERIFY(!m_application.LoadProject(open, false).IsError());
        m_application.SetChanged(changed);
        const auto describe = [this]() {
            QStringList groups;
            for (const QSharedPointer<SourceGroup_Abstract>& group :
                m_application.GetProject()->GetSourceGroupsManager()->GetSourceGroups(
                    /*withAdditionalAmplifierGroups=*/true, /*withSubArrays=*/true, /*withUnusedChannels=*/false,
                    /*withGroupsWithoutBalloonData=*/true))
            {
                // The start IDs are what the devices panel shows and what
                // "Configure devices" starts from.
                const auto array = group.objectCast<MainArrayController>();
                const QSharedPointer<MainArrayController> partner = array ? array->GetNext() : nullptr;
                groups << QStringLiteral("%1 %2 %3 %4 %5 %6")
                              .arg(group->GetName())
                              .arg(group->GetUniqueId())
                              .arg(group->GetLoudspeakerCount())
                              .arg(group->GetOrigin().x())
                              .arg(group->GetDefaultRemoteId().toString())
                              .arg(partner ? partner->GetDefaultRemoteId().toString() : QString());
            }
            // The venue's elements by name, as they were.
            QStringList elements;
            for (const RoomObject* element :
                m_application.GetProject()->GetVenueManager()->GetRoomObjects(/*withGroups=*/true, false))
                elements << element->GetName();
            return m_application.GetProject()->GetName() + QLatin1Char('|') + groups.join(QLatin1Char(';'))
                + QLatin1Char('|') + elements.join(QLatin1Char(';'));
        };
        const QString before = describe();
        QVERIFY(before.contains(QLatin1Char(';')));
        const QString title = m_application.GetMainWindow()->windowTitle();

        // Each failure is named in a box (answered by itself in this mode).
        QStringList boxes;
        ApplicationMessageBox::SetShownHook([&boxes](const QString& title, const QString&) { boxes << title; });
        const auto unhook = qScopeGuard([] { ApplicationMessageBox::SetShownHook({}); });
        // Twice: a second failure must not find what the first left.
        Trevalo::ReturnData result = m_application.LoadProject(bad, true);
        QVERIFY(result.IsError());
        QCOMPARE(describe(), before);
        QCOMPARE(m_application.GetMainWindow()->windowTitle(), title);
        result = m_application.LoadProject(bad, true);
        QVERIFY(result.IsError());
        QCOMPARE(m_application.GetMainWindow()->windowTitle(), title);
        QVERIFY2(result.message.contains(message), qPrintable(result.message));
        QVERIFY2(!result.message.contains(QLatin1String("Unable to")), qPrintable(result.message));
        QVERIFY2(!result.message.contains(QLatin1String("blocked")), qPrintable(result.message));
        if (damage == QLatin1String("truncated"))
            QVERIFY2(!result.message.endsWith(QLatin1String(": ")), qPrintable(result.message));
        QCOMPARE(boxes, (QStringList{QStringLiteral("Error"), QStringLiteral("Error")}));
        QCOMPARE(describe(), before);
        QCOMPARE(m_application.GetChanged(), changed);
        QCOMPARE(m_application.GetCurrentFile(), open);
        QCOMPARE(
            m_application.GetProjectFileLockState(), kelvon::FileHandling::ProjectFileLocker::LockedByThisApplication);
        QVERIFY(!m_application.GetRecentFiles().contains(bad));
        m_application.CloseProject();
    }

    // The registry of the open project, kind by kind: ids held / references.
    QString IdsHeld() const
    {
        const QSharedPointer<UniqueIdManager> ids =
            m_application.GetProject()->GetProjectServiceProvider()->GetUniqueIdManager();
        QStringList kinds;
        for (int type = Trevalo::DataTypeFirstValid; type <= Trevalo::DataTypeLastValid; ++type)
        {
            const QHash<quint64, int> held = ids->GetUniqueId(Trevalo::DataType(type));
            int references = 0;
            for (int count : held)
                references += count;
            kinds << QStringLiteral("%1: %2/%3").arg(type).arg(held.size()).arg(references);
        }
        return kinds.join(QLatin1String(", "));
    }

    // The ids of the open project's groups, cabinets and venue elements
    // that two of them hold, or that the registry does not hold.
    QStringList IdsAmiss() const
    {
        Project_Interface* project = m_application.GetProject();
        const QSharedPointer<UniqueIdManager> ids = project->GetProjectServiceProvider()->GetUniqueIdManager();
        QStringList amiss;
        QHash<int, QSet<quint64>> seen;
        const auto check = [&](Trevalo::DataType type, quint64 id, const QString& holder) {
            if (seen[type].contains(id))
                amiss << QStringLiteral("%1 %2 held twice").arg(holder).arg(id);
            seen[type].insert(id);
            if (!ids->IsUniqueIdInUse(type, id))
                amiss << QStringLiteral("%1 %2 not registered").arg(holder).arg(id);
        };
        for (const QSharedPointer<SourceGroup_Abstract>& group :
            project->GetSourceGroupsManager()->GetSourceGroups(/*withAdditionalAmplifierGroups=*/true,
                /*withSubArrays=*/true, /*withUnusedChannels=*/true, /*withGroupsWithoutBalloonData=*/true))
        {
            check(Trevalo::DataTypeSourceGroup, group->GetUniqueId(), group->GetName());
            for (const QSharedPointer<Loudspeaker>& cabinet : group->GetAllLoudspeakers(false, true))
                check(Trevalo::DataTypeCabinet, cabinet->GetUniqueId(), group->GetName() + QLatin1String(" cabinet"));
        }
        for (const RoomObject* element : project->GetVenueManager()->GetRoomObjects(/*withGroups=*/true, false))
            check(Trevalo::DataTypeVenueObject, element->GetUniqueId(), element->GetName());
        int entries = 0;
        for (const Snapshot* snapshot : project->GetSnapshotsManager()->GetSnapshots())
        {
            check(Trevalo::DataTypeSnapshot, snapshot->GetUniqueId(), snapshot->GetName());
            for (const SnapshotEntry* entry : snapshot->GetEntries())
                check(Trevalo::DataTypeSnapshotEntry, entry->GetUniqueId(),
                    snapshot->GetName() + QLatin1String(" entry"));
            entries += snapshot->GetEntries().size();
        }
        // No entry's id stays behind it.
        if (ids->GetUniqueId(Trevalo::DataTypeSnapshotEntry).size() != entries)
            amiss << QStringLiteral("%1 entries, %2 ids")
                         .arg(entries)
                         .arg(ids->GetUniqueId(Trevalo::DataTypeSnapshotEntry).size());
        return amiss;
    }

    // The ids of a project go with its objects: five opens in a row, each
    // of them followed by a clear, leave the registry as one does, kind by
    // kind, and an open cancelled or failed puts the old project back with
    // the ids it held, no more, none twice. The project put back was a copy
    // of the copy kept, and the registry of each took the other's whole,
    // so that every copy brought the ids of the one before with it.
    void idsGoWithTheirProjects_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("another open") << "open";
        QTest::newRow("an open cancelled") << "cancel";
        QTest::newRow("an open failed") << "fail";
    }

    void idsGoWithTheirProjects()
    {
        QFETCH(QString, then);
        QTemporaryDir folder;
        QFile bad(folder.filePath(QStringLiteral("bad.kvpr")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a project");
        bad.close();
        auto* window = qobject_cast<MainWindow*>(m_application.GetMainWindow());
        QVERIFY(window);
        QPointer<AppProgressDialog> progress = window->GetProgressDialog();
        QVERIFY(progress);
        // A Cancel pressed as the read begins.
        bool cancelNext = false;
        const QMetaObject::Connection watch =
            connect(&m_application, &Application::AboutToReset, this, [&cancelNext, &progress]() {
                if (!cancelNext)
                    return;
                cancelNext = false;
                QMetaObject::invokeMethod(progress, "OnCancelButtonClicked", Qt::QueuedConnection);
            });
        const auto unwatch = qScopeGuard([watch] { disconnect(watch); });
        const auto settle = [this] {
            TestSupport::EndTurn();
            QTRY_VERIFY(!m_application.HoldsAKeptCopy());
        };
        QStringList afterFirst;
        for (int round = 0; round < 5; ++round)
        {
            QVERIFY(!m_application
                         .LoadProject(CopyOfExampleProject(folder, QStringLiteral("first%1.kvpr").arg(round)), false)
                         .IsError());
            settle();
            const QString opened = IdsHeld();
            std::array<QHash<quint64, int>, Trevalo::DataTypeLastValid> before;
            const QSharedPointer<UniqueIdManager> ids =
                m_application.GetProject()->GetProjectServiceProvider()->GetUniqueIdManager();
            for (int type = Trevalo::DataTypeFirstValid; type <= Trevalo::DataTypeLastValid; ++type)
                before[type - 1] = ids->GetUniqueId(Trevalo::DataType(type));
            Trevalo::ReturnData result;
            if (then == QLatin1String("open"))
            {
                result = m_application.LoadProject(
                    CopyOfExampleProject(folder, QStringLiteral("second%1.kvpr").arg(round)), false);
                QVERIFY(!result.IsError());
            }
            else
            {
                cancelNext = then == QLatin1String("cancel");
                result = m_application.LoadProject(cancelNext
                        ? CopyOfExampleProject(folder, QStringLiteral("second%1.kvpr").arg(round))
                        : bad.fileName(),
                    false);
                QCOMPARE(result.code == Trevalo::ReturnCancelled, then == QLatin1String("cancel"));
                QVERIFY(result.IsError());
                // The project put back finds the very ids it held; the
                // project snapshot's entries, recalled once the read is
                // done, are not kept aside and go with the open.
                for (int type = Trevalo::DataTypeFirstValid; type <= Trevalo::DataTypeLastValid; ++type)
                    QVERIFY2(type == Trevalo::DataTypeSnapshotEntry
                            || ids->GetUniqueId(Trevalo::DataType(type)) == before[type - 1],
                        qPrintable(QStringLiteral("kind %1, round %2").arg(type).arg(round)));
            }
            settle();
            const QStringList amiss = IdsAmiss();
            QVERIFY2(amiss.isEmpty(), qPrintable(amiss.join(QLatin1String("; "))));
            const QString twice = IdsHeld();
            m_application.CloseProject();
            m_application.Clear();
            const QStringList held{opened, twice, IdsHeld()};
            if (round == 0)
                afterFirst = held;
            QCOMPARE(held, afterFirst);
        }
        m_application.CloseProject();
        m_application.SetChanged(false);
    }

    // Opening a project over another keeps the open one aside until the
    // read is over: the copy kept takes the id registry whole once, not
    // once per cabinet.
    void opensOverAProjectCopyItsIdsOnce()
    {
        QTemporaryDir folder;
        QVERIFY(
            !m_application.LoadProject(CopyOfExampleProject(folder, QStringLiteral("first.kvpr")), false).IsError());
        const int cabinets = m_application.GetProject()
                                 ->GetProjectServiceProvider()
                                 ->GetUniqueIdManager()
                                 ->GetUniqueId(Trevalo::DataTypeCabinet)
                                 .size();
        QVERIFY2(cabinets > 10, qPrintable(QString::number(cabinets)));
        for (int open = 0; open < 5; ++open)
        {
            const QString path = CopyOfExampleProject(folder, QStringLiteral("copy%1.kvpr").arg(open));
            const qint64 copiesBefore = UniqueIdManager::WholeCopies();
            QVERIFY(!m_application.LoadProject(path, false).IsError());
            TestSupport::EndTurn();
            QVERIFY2(UniqueIdManager::WholeCopies() - copiesBefore <= 1,
                qPrintable(QString::number(UniqueIdManager::WholeCopies() - copiesBefore)));
        }
        m_application.CloseProject();
        m_application.SetChanged(false);
    }

    // An open over an unchanged project never marks it changed: neither
    // the copy kept to put back nor its release is an edit, so the old
    // title never shows the mark, whatever the file opened.
    void openOverAnUnchangedProjectNeverMarksIt_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::newRow("a project file") << "copy.kvpr";
        QTest::newRow("a venue file") << "tiers";
    }

    void openOverAnUnchangedProjectNeverMarksIt()
    {
        QFETCH(QString, opened);
        QTemporaryDir folder;
        QVERIFY(
            !m_application.LoadProject(CopyOfExampleProject(folder, QStringLiteral("first.kvpr")), false).IsError());
        TestSupport::EndTurn();
        m_application.SetChanged(false);
        const QString path =
            opened == QLatin1String("tiers") ? WriteTiers(folder, 40) : CopyOfExampleProject(folder, opened);
        QVERIFY(!path.isEmpty());
        QStringList marked;
        const QMetaObject::Connection watch =
            connect(&m_application, &Application::Changed, this, [this, &marked](bool changed) {
                if (changed)
                    marked << m_application.GetMainWindow()->windowTitle();
            });
        const auto unwatch = qScopeGuard([watch] { disconnect(watch); });
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        TestSupport::EndTurn();
        QVERIFY2(marked.isEmpty(), qPrintable(marked.join(QLatin1String(" | "))));
        m_application.CloseProject();
        m_application.SetChanged(false);
    }

    // A turn that runs while the open project is cleared (a slot that lets
    // events through) leaves the copy an open kept alone: during the clear
    // the devices skip letting go of their connectors one by one, which the
    // copy's channels need when they go. It goes in a turn after the clear.
    void keptCopyGoesAfterAClearUnderWay()
    {
        QTemporaryDir folder;
        const QString first = CopyOfExampleProject(folder, QStringLiteral("first.kvpr"));
        QVERIFY(!m_application.LoadProject(first, false).IsError());
        QVERIFY(m_application.HoldsAKeptCopy());
        bool turnedInTheClear = false;
        bool keptThrough = false;
        const QMetaObject::Connection connection = connect(&m_application, &Application::AboutToReset, this, [&] {
            if (turnedInTheClear)
                return;
            QCOMPARE(m_application.GetOperatingState(), ApplicationExtended_Interface::OperatingStateClearingProject);
            // Later turns run their works in the order they were left: once
            // this one has run, the release the open left was due.
            bool due = false;
            NextTurn::Run(this, [&due] { due = true; });
            TestSupport::EndTurn();
            QTRY_VERIFY(due);
            turnedInTheClear = true;
            keptThrough = m_application.HoldsAKeptCopy();
        });
        const auto disconnectOnAnyExit = qScopeGuard([connection] { QObject::disconnect(connection); });
        m_application.Clear();
        QObject::disconnect(connection);
        QVERIFY(turnedInTheClear);
        QVERIFY2(keptThrough, "the kept copy went during the clear");
        TestSupport::EndTurn();
        QTRY_VERIFY(!m_application.HoldsAKeptCopy());
        m_application.CloseProject();
        m_application.SetChanged(false);
    }

    // An open shows its progress window with Cancel before it keeps the
    // open project aside and clears it (work that takes its time on a large
    // project), the copy kept follows neither the open project's venue nor
    // the application, and a Cancel pressed then ends the read of a project
    // file, as it ends a venue file's parse: the open project stays,
    // unchanged, and no box tells of the user's own Cancel.
    void openShowsItsCancelFromTheStart_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::newRow("a project file") << "copy.kvpr";
        QTest::newRow("a venue file") << "tiers";
    }

    void openShowsItsCancelFromTheStart()
    {
        QFETCH(QString, opened);
        QTemporaryDir folder;
        const QString first = CopyOfExampleProject(folder, QStringLiteral("first.kvpr"));
        QVERIFY(!m_application.LoadProject(first, false).IsError());
        // The project the open replaced goes in a later turn.
        QVERIFY(m_application.HoldsAKeptCopy());
        TestSupport::EndTurn();
        QTRY_VERIFY(!m_application.HoldsAKeptCopy());
        m_application.SetChanged(false);
        const int groups = m_application.GetProject()->GetSourceGroupsManager()->GetMainArrays(true).size();
        QVERIFY(groups > 0);
        const int allGroups = m_application.GetProject()
                                  ->GetSourceGroupsManager()
                                  ->GetSourceGroups(/*withAdditionalAmplifierGroups=*/true, /*withSubArrays=*/true,
                                      /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true)
                                  .size();
        auto* window = qobject_cast<MainWindow*>(m_application.GetMainWindow());
        QVERIFY(window);
        QPointer<AppProgressDialog> progress = window->GetProgressDialog();
        QVERIFY(progress);
        const auto cancelButton = [&progress]() -> QPushButton* {
            for (QPushButton* button : progress->findChildren<QPushButton*>())
                if (button->text() == QLatin1String("Cancel"))
                    return button;
            return nullptr;
        };
        QVERIFY(cancelButton());
        const QString path =
            opened == QLatin1String("tiers") ? WriteTiers(folder, 40) : CopyOfExampleProject(folder, opened);
        // The venue's and the application's receivers, as a copy that
        // follows them would add to them.
        VenueManager* venue = m_application.GetProject()->GetVenueManager();
        const auto followers = [venue, this]() {
            return QStringLiteral("%1 %2")
                .arg(TestSupport::ConnectionCount(venue, SIGNAL(RoomSettingsChanged())))
                .arg(TestSupport::ConnectionCount(m_application.GetSignals(), SIGNAL(ApplicationReset())));
        };
        // Objects the earlier opens let go of (deleted later) followed too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString followersBefore = followers();
        QStringList seen;
        const QMetaObject::Connection watch =
            connect(&m_application, &Application::AboutToReset, this, [&seen, &progress, &cancelButton, &followers]() {
                if (!seen.isEmpty())
                    return;
                seen << QStringLiteral("shown %1, Cancel %2")
                            .arg(progress->isVisible())
                            .arg(cancelButton()->isVisibleTo(progress))
                     << followers();
                QMetaObject::invokeMethod(progress, "OnCancelButtonClicked", Qt::QueuedConnection);
            });
        const auto unwatch = qScopeGuard([watch] { disconnect(watch); });
        // The window answers while the open project is copied, group by
        // group: a call that posts itself again runs in each pass of the
        // progress window's event processing until the old project is
        // cleared, and sees the copy's registrations of ids go on between
        // the passes.
        QSet<qint64> registrationsSeen;
        bool counting = true;
        std::function<void()> pass;
        QObject context;
        pass = [&registrationsSeen, &counting, &pass, &context, &seen] {
            if (!counting || !seen.isEmpty())
                return;
            registrationsSeen.insert(UniqueIdManager::Registrations());
            QMetaObject::invokeMethod(&context, pass, Qt::QueuedConnection);
        };
        QMetaObject::invokeMethod(&context, pass, Qt::QueuedConnection);
        const auto stopCounting = qScopeGuard([&counting] { counting = false; });
        QStringList boxes;
        ApplicationMessageBox::SetShownHook([&boxes](const QString& title, const QString&) { boxes << title; });
        const auto unhook = qScopeGuard([] { ApplicationMessageBox::SetShownHook({}); });
        const Trevalo::ReturnData result = m_application.LoadProject(path, false);
        QCOMPARE(seen, (QStringList{QStringLiteral("shown 1, Cancel 1"), followersBefore}));
        QVERIFY2(registrationsSeen.size() > allGroups + 1,
            qPrintable(QStringLiteral("%1 steps, %2 groups").arg(registrationsSeen.size()).arg(allGroups)));
        QCOMPARE(boxes, QStringList());
        QCOMPARE(result.code, int(Trevalo::ReturnCancelled));
        QCOMPARE(m_application.GetCurrentFile(), first);
        QCOMPARE(m_application.GetProject()->GetSourceGroupsManager()->GetMainArrays(true).size(), groups);
        QVERIFY(!m_application.GetChanged());
        QVERIFY(!progress->isVisible());
        m_application.CloseProject();
        m_application.SetChanged(false);
    }

    // A Cancel of an open puts the project back group by group, each in a
    // pass of the progress window's event processing, and the title names
    // the project open all the while: not the file being read, nor
    // "Untitled" between the two.
    void aCancelledOpenPutsTheProjectBackInTurnsUnderItsTitle()
    {
        QTemporaryDir folder;
        const QString first = CopyOfExampleProject(folder, QStringLiteral("first.kvpr"));
        QVERIFY(!m_application.LoadProject(first, false).IsError());
        TestSupport::EndTurn();
        QTRY_VERIFY(!m_application.HoldsAKeptCopy());
        m_application.SetChanged(false);
        const int groups = m_application.GetProject()
                               ->GetSourceGroupsManager()
                               ->GetSourceGroups(/*withAdditionalAmplifierGroups=*/true, /*withSubArrays=*/true,
                                   /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true)
                               .size();
        QVERIFY(groups > 1);
        auto* window = qobject_cast<MainWindow*>(m_application.GetMainWindow());
        QVERIFY(window);
        QPointer<AppProgressDialog> progress = window->GetProgressDialog();
        QVERIFY(progress);
        const QString title = window->windowTitle();
        QVERIFY2(title.startsWith(QLatin1String("first.kvpr")), qPrintable(title));
        QStringList titles;
        const QMetaObject::Connection titleWatch =
            connect(window, &QWidget::windowTitleChanged, this, [&titles](const QString& shown) { titles << shown; });
        bool cancelled = false;
        const QMetaObject::Connection watch = connect(&m_application, &Application::AboutToReset, this, [&] {
            if (cancelled)
                return;
            cancelled = true;
            QMetaObject::invokeMethod(progress, "OnCancelButtonClicked", Qt::QueuedConnection);
        });
        const auto unwatch = qScopeGuard([watch, titleWatch] {
            disconnect(watch);
            disconnect(titleWatch);
        });
        // The passes after the Cancel, told apart by the ids registered so
        // far: the groups put back register theirs between the passes.
        QSet<qint64> registrationsSeen;
        bool counting = true;
        std::function<void()> pass;
        QObject context;
        pass = [&] {
            if (!counting)
                return;
            if (cancelled)
                registrationsSeen.insert(UniqueIdManager::Registrations());
            QMetaObject::invokeMethod(&context, pass, Qt::QueuedConnection);
        };
        QMetaObject::invokeMethod(&context, pass, Qt::QueuedConnection);
        const auto stopCounting = qScopeGuard([&counting] { counting = false; });
        const Trevalo::ReturnData result =
            m_application.LoadProject(CopyOfExampleProject(folder, QStringLiteral("copy.kvpr")), false);
        counting = false;
        QCOMPARE(result.code, int(Trevalo::ReturnCancelled));
        QVERIFY2(registrationsSeen.size() > groups,
            qPrintable(QStringLiteral("%1 passes, %2 groups").arg(registrationsSeen.size()).arg(groups)));
        QCOMPARE(titles, QStringList());
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(m_application.GetCurrentFile(), first);
        QVERIFY(!progress->isVisible());
        m_application.CloseProject();
        m_application.SetChanged(false);
    }

    // Source groups let go of (a clear, an open) live until their deletion
    // comes due, and follow neither the venue nor the application's resets
    // meanwhile: an open reads the next venue in the same turn, and 80
    // arrays worked their Beamcraft planes out over its 10 000 planes.
    // An open over a project of many groups lets go of the old ones, and of
    // the copy kept during the read, after it has ended: each pass of the
    // event loop deletes a few of them, so the window answers between.
    void anOpenLetsGoOfTheOldGroupsAFewAPass()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("many.kvpr"));
        SourceGroupsManager* groups = m_application.GetProject()->GetSourceGroupsManager();
        for (int i = 0; i < 14; ++i)
            QVERIFY(groups->AddSourceGroup(Trevalo::SourceGroupMainArray));
        QVERIFY(!m_application.SaveProject(path).IsError());
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        TestSupport::EndTurn();
        QTRY_COMPARE(PacedDeletion::Pending(), 0);

        QList<QPointer<QObject>> old;
        for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(true))
            old.append(array.data());
        QVERIFY(old.size() >= 14);
        const auto alive = [&old] {
            return int(std::count_if(old.cbegin(), old.cend(), [](const QPointer<QObject>& o) { return !o.isNull(); }));
        };
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        // Each pass of the loop looked at; the turns ended as the program's
        // loop ends them, without the extra deletions of a QTRY's wait.
        int largest = 0;
        int before = alive();
        TestSupport::EachPass pass([&] {
            largest = std::max(largest, before - alive());
            before = alive();
        });
        for (int turn = 0; turn < 1000 && alive() > 0; ++turn)
            TestSupport::EndTurn();
        pass.Stop();
        largest = std::max(largest, before - alive());
        QCOMPARE(alive(), 0);
        QVERIFY2(
            largest <= PacedDeletion::ObjectsPerTurn, qPrintable(QStringLiteral("%1 arrays in one pass").arg(largest)));
        m_application.CloseProject();
        m_application.SetChanged(false);
    }

    void groupsLetGoOfFollowNothing()
    {
        QTemporaryDir folder;
        QVERIFY(
            !m_application.LoadProject(CopyOfExampleProject(folder, QStringLiteral("first.kvpr")), false).IsError());
        QVERIFY(!m_application.GetProject()->GetSourceGroupsManager()->GetMainArrays(true).isEmpty());
        VenueManager* venue = m_application.GetProject()->GetVenueManager();
        const auto followers = [venue, this]() {
            return QStringLiteral("%1 %2")
                .arg(TestSupport::ConnectionCount(venue, SIGNAL(RoomSettingsChanged())))
                .arg(TestSupport::ConnectionCount(m_application.GetSignals(), SIGNAL(ApplicationReset())));
        };
        m_application.Clear();
        const QString whileTheyLive = followers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(whileTheyLive, followers());
        m_application.CloseProject();
        m_application.SetChanged(false);
    }

    void newProject()
    {
        QSignalSpy reset(&m_application, &Application::ApplicationReset);
        const Trevalo::ReturnData result = m_application.NewProject();
        QVERIFY(!result.IsError());
        QVERIFY(m_application.IsFirstSave());
        QVERIFY(m_application.IsForcedSaveAs());
        QCOMPARE(m_application.GetCurrentFile(), QString());
        QCOMPARE(m_application.GetProject()->GetName(), QStringLiteral("Untitled"));
        QVERIFY(!reset.isEmpty());
    }

    // A map's blocks run on several threads while the user edits a group
    // and opens a project: a block begun after the edit, or after the
    // load, sums what the project then holds (the sanitizers' build shows
    // that none reads what the load frees).
    void editAndLoadDuringAMap()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("mapped.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        const QList<QSharedPointer<ListeningPlane>> planes =
            m_application.GetProject()->GetVenueManager()->GetListeningPlanes();
        QVERIFY(!planes.isEmpty());
        const QList<Point> corners = planes.first()->GetPoints(false);
        QVERIFY(corners.size() >= 4);
        // A block of points spread over the first plane.
        constexpr int Side = 8;
        std::vector<Point> points;
        for (int i = 0; i < Side; ++i)
            for (int j = 0; j < Side; ++j)
            {
                const double u = (i + 0.5) / Side;
                const double v = (j + 0.5) / Side;
                const Point near = corners[0] + (corners[1] - corners[0]) * u;
                const Point far = corners[3] + (corners[2] - corners[3]) * u;
                points.push_back(near + (far - near) * v);
            }
        const int count = int(points.size());
        constexpr double Frequency = 1000.0;
        constexpr bool Interferences = true;
        const auto levelsNow = [&] {
            std::vector<double> levels(points.size());
            m_application.CalculateSplAtPoints(points.data(), count, Frequency, Interferences, levels.data());
            return levels;
        };

        // Each change of the project starts a stage; the first block of a
        // worker that begins in a stage reports its levels. As the render
        // threads, a block reads the copy of the project's air and of the
        // venue's opaque planes taken on this thread when its stage began,
        // never the settings or the planes the load writes.
        std::atomic<bool> stop{false};
        std::mutex airOfTheStage;
        CalculationAir air = VenueGeometryQueries::CalculationAirOf(m_application.GetProject());
        std::atomic<int> stage{0};
        std::atomic<int> reported{0};
        std::vector<double> reportedLevels;
        QSemaphore report;
        constexpr int Workers = 4;
        // std's threads, whose join the thread sanitizer sees (a QThread's
        // wait it does not); a check that fails stops and joins them too.
        std::vector<std::thread> workers;
        const auto joinWorkers = qScopeGuard([&] {
            stop.store(true);
            for (std::thread& worker : workers)
                if (worker.joinable())
                    worker.join();
        });
        for (int w = 0; w < Workers; ++w)
        {
            workers.emplace_back([&] {
                std::vector<double> levels(points.size());
                while (!stop.load())
                {
                    const int begun = stage.load();
                    CalculationAir blockAir;
                    {
                        const std::lock_guard<std::mutex> lock(airOfTheStage);
                        blockAir = air;
                    }
                    const CalculationAirScope scope(blockAir);
                    m_application.CalculateSplAtPoints(points.data(), count, Frequency, Interferences, levels.data());
                    int previous = begun - 1;
                    if (begun > 0 && reported.compare_exchange_strong(previous, begun))
                    {
                        {
                            const std::lock_guard<std::mutex> lock(airOfTheStage);
                            reportedLevels = levels;
                        }
                        report.release();
                    }
                }
            });
        }
        constexpr int GiveUpMs = 60000;
        const auto nextBlock = [&] {
            {
                const std::lock_guard<std::mutex> lock(airOfTheStage);
                air = VenueGeometryQueries::CalculationAirOf(m_application.GetProject());
            }
            ++stage;
            if (!report.tryAcquire(1, GiveUpMs))
                return std::vector<double>();
            const std::lock_guard<std::mutex> lock(airOfTheStage);
            return reportedLevels;
        };

        const std::vector<double> loaded = levelsNow();
        const QList<QSharedPointer<MainArrayController>> arrays =
            m_application.GetProject()->GetSourceGroupsManager()->GetMainArrays(true);
        QVERIFY(!arrays.isEmpty());
        const int cabinets = arrays.first()->GetLoudspeakerCount();
        QVERIFY(cabinets > 2);
        arrays.first()->SetLoudspeakerCount(cabinets - 2);
        const std::vector<double> edited = levelsNow();
        QVERIFY(edited != loaded);
        QVERIFY(nextBlock() == edited);

        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QVERIFY(nextBlock() == loaded);
        // The groups of the project before are freed while blocks run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(nextBlock() == loaded);

        stop.store(true);
        for (std::thread& worker : workers)
            worker.join();
        QVERIFY(levelsNow() == loaded);
        m_application.CloseProject();
    }

    void deletedFileIsNeverRecreatedSilently()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("vanishing.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QVERIFY(!m_application.GetChanged());
        QVERIFY(QFile::remove(path));
        // The watcher's report of the missing file (it reports one only
        // once its wait for the database has ended).
        auto* watcher =
            m_application.findChild<kelvon::CoreLib::FileSystemWatcher*>(QStringLiteral("ProjectFilewatcherDatabase"));
        QVERIFY(watcher);
        emit watcher->FileChanged(path, kelvon::CoreLib::FileSystemWatcher::Removed);
        // Nobody answers the question in the non-interactive mode: the
        // project stays open and changed, and no file appears.
        QVERIFY(m_application.GetChanged());
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(m_application.GetCurrentFile(), path);
        m_application.CloseProject();
        m_application.SetChanged(false);
    }

    void fileChangedOutsideIsReadAgain()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("shared.kvpr"));
        const QString other = folder.filePath(QStringLiteral("other.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        m_application.GetProject()->SetName(QStringLiteral("Changed elsewhere"));
        QVERIFY(!m_application.SaveProject(other).IsError());
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QVERIFY(m_application.GetProject()->GetName() != QStringLiteral("Changed elsewhere"));
        // Another program replaces the file; its default answer reads it.
        QThread::msleep(1100);
        QFile::remove(path);
        QVERIFY(QFile::copy(other, path));
        QTRY_COMPARE_WITH_TIMEOUT(m_application.GetProject()->GetName(), QStringLiteral("Changed elsewhere"), 15000);
        QCOMPARE(m_application.GetCurrentFile(), path);
        m_application.CloseProject();
    }

    void watcherReports_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("readAgain");
        QTest::newRow("creation time only") << 0x1004 << false;
        QTest::newRow("metadata-change time only") << 0x4004 << false;
        QTest::newRow("both times only") << 0x5004 << false;
        QTest::newRow("created and present again") << 0x1005 << true;
        QTest::newRow("last-modified time") << 0x2004 << true;
    }

    void watcherReports()
    {
        QFETCH(int, change);
        QFETCH(bool, readAgain);
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("watched.kvpr"));
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        auto* watcher =
            m_application.findChild<kelvon::CoreLib::FileSystemWatcher*>(QStringLiteral("ProjectFilewatcherDatabase"));
        QSignalSpy reset(&m_application, &Application::ApplicationReset);
        emit watcher->FileChanged(path, kelvon::CoreLib::FileSystemWatcher::FileWatcherChanges(change));
        // A report about another file is never the current project's.
        emit watcher->FileChanged(folder.filePath(QStringLiteral("other.kvpr")),
            kelvon::CoreLib::FileSystemWatcher::FileWatcherChanges(0x2004));
        QCOMPARE(!reset.isEmpty(), readAgain);
        QCOMPARE(m_application.GetCurrentFile(), path);
        m_application.CloseProject();
    }

    void sourceGroupsReachTheApplication()
    {
        QVERIFY(!m_application.NewProject().IsError());
        m_application.SetChanged(false);
        SourceGroupsManager* groups = m_application.GetProject()->GetSourceGroupsManager();
        QSignalSpy acoustic(&m_application, &Application::AcousticChanged);
        QSignalSpy amplifierTypes(&m_application, &Application::PossibleAmplifierTypesChanged);

        const QSharedPointer<SourceGroup_Abstract> subs = groups->AddSourceGroup(Trevalo::SourceGroupSubArray);
        QVERIFY(subs);
        QVERIFY(m_application.GetChanged());
        QCOMPARE(m_application.GetSubArrayCount(), 1);
        emit subs->AcousticChanged();
        QCOMPARE(acoustic.size(), 1);

        m_application.SetChanged(false);
        groups->RemoveSourceGroup(subs);
        QVERIFY(m_application.GetChanged());
        QVERIFY(!amplifierTypes.isEmpty());
    }

    void beamcraftSwitchesAirAbsorptionOn()
    {
        QVERIFY(!m_application.NewProject().IsError());
        const auto settings = m_application.GetProject()->GetProjectServiceProvider()->GetProjectSettings();
        settings->SetAirAbsorption(false);
        const auto array = m_application.GetProject()
                               ->GetSourceGroupsManager()
                               ->AddSourceGroup(Trevalo::SourceGroupMainArray)
                               .objectCast<MainArrayController>();
        QVERIFY(array);
        QVERIFY(!settings->GetAirAbsorption());
        array->SetBeamcraftEnabled(true, false);
        QCOMPARE(settings->GetAirAbsorption(), array->IsBeamcraftEnabled());
        // Switching it off again leaves the air as it is.
        array->SetBeamcraftEnabled(false, false);
        QCOMPARE(settings->GetAirAbsorption(), true);
    }

    void fileOpenRequestOfTheDesktop_data()
    {
        QTest::addColumn<bool>("unsavedChanges");
        QTest::addColumn<bool>("opened");
        QTest::newRow("opens at once") << false << true;
        // The overwrite question takes its default, No.
        QTest::newRow("unsaved changes keep the project") << true << false;
    }

    void fileOpenRequestOfTheDesktop()
    {
        QFETCH(bool, unsavedChanges);
        QFETCH(bool, opened);
        QTemporaryDir folder;
        const QString current = CopyOfExampleProject(folder, QStringLiteral("current.kvpr"));
        const QString requested = CopyOfExampleProject(folder, QStringLiteral("requested.kvpr"));
        QVERIFY(!m_application.LoadProject(current, false).IsError());
        m_application.SetChanged(unsavedChanges);
        QFileOpenEvent request(requested);
        QVERIFY(QCoreApplication::sendEvent(&m_application, &request));
        QCOMPARE(m_application.GetCommandLineManager()->GetCommandLineFileName(), requested);
        QCOMPARE(m_application.GetCurrentFile(), opened ? requested : current);
        m_application.CloseProject();
        m_application.SetChanged(false);
    }

    // What the open leaves unread of another program's schema is told to
    // the user on every way in, not only in the log; a plain file tells
    // nothing.
    void openTellsWhatItLeftUnread_data()
    {
        QTest::addColumn<bool>("foreignTable");
        QTest::addColumn<bool>("byTheDesktop");
        QTest::newRow("plain file, opened") << false << false;
        QTest::newRow("generated column, opened") << true << false;
        QTest::newRow("generated column, asked by the desktop") << true << true;
    }

    void openTellsWhatItLeftUnread()
    {
        QFETCH(bool, foreignTable);
        QFETCH(bool, byTheDesktop);
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("received.kvpr"));
        if (foreignTable)
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
            database.setDatabaseName(path);
            QVERIFY(database.open());
            QVERIFY(QSqlQuery(database).exec(QStringLiteral(
                "CREATE TABLE RemoteGenerated (a INTEGER, b INTEGER GENERATED ALWAYS AS (a * 2) NOT NULL)")));
            database.close();
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        }
        QStringList boxes;
        ApplicationMessageBox::SetShownHook(
            [&boxes](const QString& title, const QString& text) { boxes << title + QLatin1Char('|') + text; });
        const auto unhook = qScopeGuard([] { ApplicationMessageBox::SetShownHook({}); });
        if (byTheDesktop)
        {
            QFileOpenEvent request(path);
            QVERIFY(QCoreApplication::sendEvent(&m_application, &request));
        }
        else
        {
            QVERIFY(!m_application.LoadProject(path, false).IsError());
        }
        QCOMPARE(m_application.GetCurrentFile(), path);
        const QStringList told = boxes.filter(QStringLiteral("left unread"));
        if (foreignTable)
        {
            QCOMPARE(told.size(), 1);
            QVERIFY2(told.first().contains(QStringLiteral("RemoteGenerated")), qPrintable(told.first()));
        }
        else
        {
            QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));
        }
        m_application.CloseProject();
        m_application.SetChanged(false);
    }

    void failedVenueImportStillRemembersItsFolder()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("broken.kvjxv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<not a venue");
        file.close();
        m_application.SetChanged(false);
        const Trevalo::ReturnData failed = m_application.ImportVenue(path, /*rememberFolder=*/true);
        QVERIFY(failed.IsError());
        // The refusal names where the file breaks.
        QCOMPARE(failed.message,
            QStringLiteral(
                "The file cannot be read as a Trevalo venue file: Expected '=', but got '[a-zA-Z]'. (line 1, "
                "column 8)"));
        QVERIFY(!m_application.GetChanged());
        QCOMPARE(m_application.GetPreferences()->GetRecentVenueSaveDirectory(), QFileInfo(path).absolutePath());
        // A written venue reads back and marks the project changed.
        const QString venue = folder.filePath(QStringLiteral("venue.kvjxv"));
        QVERIFY(m_application.ExportVenue(venue));
        QVERIFY(m_application.ImportVenue(venue, /*rememberFolder=*/false).IsSuccess());
        QVERIFY(m_application.GetChanged());
        m_application.SetChanged(false);
    }

    // An import replaces the venue within its own turn of the event loop;
    // the venue page's two views build the new elements' items, and the
    // old elements are deleted, in a later turn, so that no one turn holds
    // the read, the release of the old venue and the new venue's items.
    void importLeavesTheViewsAndTheOldVenueToALaterTurn()
    {
        QTemporaryDir folder;
        const QString path = WriteTiers(folder, 5);
        QVERIFY(!path.isEmpty());
        auto* page = m_application.GetMainWindow()->findChild<VenueView*>();
        QVERIFY(page);
        const QList<AbstractRoomObjectView*> views = ViewsOf(*page);
        for (const AbstractRoomObjectView* view : views)
            QVERIFY(view);
        // The turn's end, where the program's event loop waits for events:
        // what is left to a later turn is due from there.
        const auto endTurn = &TestSupport::EndTurn;
        VenueManager* venue = m_application.GetProject()->GetVenueManager();
        QList<QPointer<RoomObject>> first;
        for (RoomObject* element : venue->GetRoomObjects(false, false))
            first.append(element);
        const int beforeFirst = VenueManager::ReleaseMerges();
        QVERIFY(m_application.ImportVenue(path, /*rememberFolder=*/false).IsSuccess());
        endTurn();
        QTRY_VERIFY(!page->ViewsResetPending());
        // The venue before the first import goes, and its merge follows, in
        // later turns of their own: both are over before the count starts.
        for (const QPointer<RoomObject>& element : qAsConst(first))
            QTRY_VERIFY(!element);
        QTRY_VERIFY(VenueManager::ReleaseMerges() > beforeFirst);
        QList<QPointer<RoomObject>> old;
        for (RoomObject* element : venue->GetRoomObjects(false, false))
            old.append(element);
        QCOMPARE(old.size(), 5);

        // The small blocks the old elements free are merged once, in a turn
        // after the one that deleted them (the first larger request after
        // them took most of the 3D plot page's first frame).
        const int mergesBefore = VenueManager::ReleaseMerges();
        int mergesAtRelease = -1;
        connect(old.last().data(), &QObject::destroyed, this,
            [&mergesAtRelease] { mergesAtRelease = VenueManager::ReleaseMerges(); });
        QVERIFY(m_application.ImportVenue(path, /*rememberFolder=*/false).IsSuccess());
        const QList<RoomObject*> elements = venue->GetRoomObjects(false, false);
        QCOMPARE(elements.size(), 5);
        QVERIFY(page->ViewsResetPending());
        for (const QPointer<RoomObject>& element : qAsConst(old))
        {
            QVERIFY(element);
            QVERIFY(!elements.contains(element.data()));
        }
        for (const AbstractRoomObjectView* view : views)
            for (const RoomObject* element : elements)
                QVERIFY(!view->GetRoomObjectItem(*element));
        // An element chosen in the list meanwhile is selected in the views
        // once they have its item.
        page->OnVenueObjectListRoomObjectSelectionChanged({elements.at(2)});
        endTurn();
        QTRY_VERIFY(!page->ViewsResetPending());
        for (const AbstractRoomObjectView* view : views)
            for (const RoomObject* element : elements)
            {
                const AbstractRoomObjectItem* item = view->GetRoomObjectItem(*element);
                QVERIFY(item);
                QCOMPARE(item->isSelected(), element == elements.at(2));
            }
        page->OnVenueObjectListRoomObjectSelectionChanged({});
        for (const QPointer<RoomObject>& element : qAsConst(old))
            QTRY_VERIFY(!element);
        // A merge follows the release, in a later turn (the import's
        // progress turns may run earlier releases' merges meanwhile, so
        // the counts are only ordered).
        QVERIFY(mergesAtRelease >= mergesBefore);
        endTurn();
        QTRY_VERIFY(VenueManager::ReleaseMerges() > mergesAtRelease);
        m_application.SetChanged(false);
    }

    // File > Open builds the venue page's view items in a later turn than
    // the read's, as an import does: in the read's turn the views make no
    // item for the new elements and let go of the old ones, and the later
    // turn takes the venue that is current then, however many opens (or a
    // new project) came before it.
    void openLeavesTheViewsToALaterTurn_data()
    {
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<int>("planes");
        QTest::newRow("a venue file") << QStringList{"tiers"} << 40;
        QTest::newRow("a project file") << QStringList{"Arena.kvpr"} << 3;
        QTest::newRow("two opens before the turn: the last one's items") << QStringList{"Arena.kvpr", "tiers"} << 40;
        QTest::newRow("a venue file, then a new project before the turn") << QStringList{"tiers", "new"} << 0;
    }

    void openLeavesTheViewsToALaterTurn()
    {
        QFETCH(QStringList, opened);
        QFETCH(int, planes);
        QTemporaryDir folder;
        const QString tiers = WriteTiers(folder, 40);
        QVERIFY(!tiers.isEmpty());
        const QString arena = CopyOfExampleProject(folder, QStringLiteral("Arena.kvpr"));
        auto* page = m_application.GetMainWindow()->findChild<VenueView*>();
        QVERIFY(page);
        const QList<AbstractRoomObjectView*> views = ViewsOf(*page);
        for (const AbstractRoomObjectView* view : views)
            QVERIFY(view);
        VenueManager* venue = m_application.GetProject()->GetVenueManager();
        // A venue of the example's to begin with, its views built.
        QVERIFY(!m_application.LoadProject(arena, false).IsError());
        TestSupport::EndTurn();
        QTRY_VERIFY(!page->ViewsResetPending());
        QList<QPointer<RoomObject>> old;
        for (RoomObject* element : venue->GetRoomObjects(false, false))
            old.append(element);
        QVERIFY(!old.isEmpty());

        // Each parse holds until the wait for it has run a timer of the
        // GUI thread's armed after that wait began, so the wait blocks as
        // a loaded machine's does; what an earlier open left to the later
        // turn must not run in it.
        QObject context;
        bool pendingAtTheRead = false;
        bool ranWithinARead = false;
        const auto unhook = qScopeGuard([] { ProjectXmlFile::SetParseHook({}); });
        ProjectXmlFile::SetParseHook([&context, &pendingAtTheRead, &ranWithinARead, page] {
            const auto held = std::make_shared<QSemaphore>();
            QMetaObject::invokeMethod(
                &context,
                [held, &pendingAtTheRead, &ranWithinARead, page] {
                    QTimer::singleShot(20, [held, &pendingAtTheRead, &ranWithinARead, page] {
                        ranWithinARead = ranWithinARead || (pendingAtTheRead && !page->ViewsResetPending());
                        held->release();
                    });
                },
                Qt::QueuedConnection);
            (void)held->tryAcquire(1, 60000); // the bound only ends a faulty run
        });
        const qint64 createdBefore = AbstractRoomObjectItem::Created();
        for (const QString& name : opened)
        {
            pendingAtTheRead = page->ViewsResetPending();
            if (name == QLatin1String("new"))
                QVERIFY(!m_application.NewProject().IsError());
            else
                QVERIFY(!m_application.LoadProject(name == QLatin1String("tiers") ? tiers : arena, false).IsError());
        }
        QVERIFY(!ranWithinARead);
        // The read's turn made no item but the empty multiselection's,
        // which the clear gives each view, whatever the venue's size; the
        // views hold no item and no venue until the later turn.
        QVERIFY(page->ViewsResetPending());
        QVERIFY2(AbstractRoomObjectItem::Created() - createdBefore <= 2 * opened.size(),
            qPrintable(QString::number(AbstractRoomObjectItem::Created() - createdBefore)));
        for (const AbstractRoomObjectView* view : views)
        {
            QVERIFY(!view->GetVenueManager());
            QCOMPARE(view->GetRoomObjectScene()->items().size(), 0);
        }
        // The old elements, unlisted, go in a later turn.
        TestSupport::EndTurn();
        for (const QPointer<RoomObject>& element : qAsConst(old))
            QTRY_VERIFY(!element);
        QTRY_VERIFY(!page->ViewsResetPending());
        const QList<RoomObject*> elements = venue->GetRoomObjects(false, false);
        QCOMPARE(elements.size(), planes);
        for (const AbstractRoomObjectView* view : views)
        {
            QCOMPARE(view->GetVenueManager(), venue);
            int items = 0;
            for (QGraphicsItem* graphicsItem : view->GetRoomObjectScene()->items())
                if (auto* item = dynamic_cast<AbstractRoomObjectItem*>(graphicsItem))
                {
                    QVERIFY(elements.contains(item->GetRoomObject())
                        || item->GetRoomObject() == venue->GetMultiselectionGroupObject());
                    items += elements.contains(item->GetRoomObject()) ? 1 : 0;
                }
            QCOMPARE(items, planes);
            for (const RoomObject* element : elements)
                QVERIFY(view->GetRoomObjectItem(*element));
        }
        m_application.CloseProject();
        m_application.SetChanged(false);
    }

    // The reaction to an open's end lays each view out once: the venue
    // page's element table is built once (the page's reset and the
    // table's own both ask), and the diagrams over the venue's listening
    // planes (aiming, level over distance) lay themselves out in the turn
    // after the reset however often their handlers asked in it: none in
    // the open's turn, once or twice after it (level over distance follows
    // the aiming view's rectangle).
    void openLaysEachViewOutOnce_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::newRow("a venue file") << QStringLiteral("tiers");
        QTest::newRow("a project file") << QStringLiteral("Arena.kvpr");
    }

    void openLaysEachViewOutOnce()
    {
        QFETCH(QString, opened);
        QTemporaryDir folder;
        const QString tiers = WriteTiers(folder, 40);
        QVERIFY(!tiers.isEmpty());
        const QString arena = CopyOfExampleProject(folder, QStringLiteral("Arena.kvpr"));
        QVERIFY(!m_application.LoadProject(arena, false).IsError());
        TestSupport::EndTurn();
        auto* page = m_application.GetMainWindow()->findChild<VenueView*>();
        QVERIFY(page);
        QTRY_VERIFY(!page->ViewsResetPending());
        const int tables = m_application.GetMainWindow()->findChildren<VenueElementTableView*>().size();
        QVERIFY(tables > 0);
        const int rebuildsBefore = VenueElementTableView::RebuildCount();
        QList<DiagramHostWidget*> hosts;
        for (DiagramHostWidget* host : m_application.GetMainWindow()->findChildren<DiagramHostWidget*>())
            if (host->inherits("AimingViewWidget") || host->inherits("LevelOverDistanceViewWidget"))
                hosts << host;
        QVERIFY(!hosts.isEmpty());
        const auto layouts = [&hosts] {
            QList<int> counts;
            for (const DiagramHostWidget* host : qAsConst(hosts))
                counts << host->LayoutCount();
            return counts;
        };
        const QList<int> layoutsBefore = layouts();
        QVERIFY(!m_application.LoadProject(opened == QLatin1String("tiers") ? tiers : arena, false).IsError());
        QCOMPARE(layouts(), layoutsBefore);
        TestSupport::EndTurn();
        QTRY_VERIFY(!page->ViewsResetPending());
        QTRY_VERIFY(layouts() != layoutsBefore);
        const QList<int> layoutsAfter = layouts();
        for (int i = 0; i < hosts.size(); ++i)
            QVERIFY2(layoutsAfter.at(i) - layoutsBefore.at(i) <= 2,
                qPrintable(QStringLiteral("%1: %2 layouts")
                               .arg(QLatin1String(hosts.at(i)->metaObject()->className()))
                               .arg(layoutsAfter.at(i) - layoutsBefore.at(i))));
        QCOMPARE(VenueElementTableView::RebuildCount() - rebuildsBefore, tables);
        m_application.CloseProject();
        m_application.SetChanged(false);
    }

    // File > Open of a venue file reads its planes into a venue of their
    // own, the progress window giving the window a turn at least every
    // 1 024 planes and taking a Cancel; the open project's venue never
    // holds a venue half read (it is empty, then whole). A Cancel during
    // that read puts the project that was open back, without a box.
    void openReadsAVenueFileAsideInTurns_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("read") << false;
        QTest::newRow("cancelled during the read") << true;
    }

    void openReadsAVenueFileAsideInTurns()
    {
        QFETCH(bool, cancelled);
        constexpr int planes = 4096;
        // The clock stands: every turn of the read is one its count of
        // planes gives, however slow the machine.
        TrevaloProject::SetReadTurnClock([] { return qint64(0); });
        const auto restoreClock = qScopeGuard([] { TrevaloProject::SetReadTurnClock({}); });
        QTemporaryDir folder;
        const QString first = CopyOfExampleProject(folder, QStringLiteral("first.kvpr"));
        QVERIFY(!m_application.LoadProject(first, false).IsError());
        TestSupport::EndTurn();
        QTRY_VERIFY(!m_application.HoldsAKeptCopy());
        m_application.SetChanged(false);
        const int arrays = m_application.GetProject()->GetSourceGroupsManager()->GetMainArrays(true).size();
        const QString path = WriteTiers(folder, planes);
        QVERIFY(!path.isEmpty());
        auto* window = qobject_cast<MainWindow*>(m_application.GetMainWindow());
        QVERIFY(window);
        QPointer<AppProgressDialog> progress = window->GetProgressDialog();
        QVERIFY(progress);
        auto* bar = progress->findChild<QProgressBar*>();
        QVERIFY(bar);
        VenueManager* venue = m_application.GetProject()->GetVenueManager();
        const int before = venue->GetRoomObjectCount(false);
        // Each pass of the progress window's event processing: the bar
        // within the read of the planes, and the planes the open
        // project's venue holds then.
        using namespace ProjectProgress::XmlRead;
        QSet<int> valuesWithinTheRead;
        QSet<int> venueSizes;
        bool counting = true;
        std::function<void()> pass;
        QObject context;
        pass = [&] {
            if (!counting)
                return;
            venueSizes.insert(venue->GetRoomObjectCount(false));
            if (bar->value() > Parsed && bar->value() < VenueRead)
            {
                valuesWithinTheRead.insert(bar->value());
                if (cancelled)
                    QMetaObject::invokeMethod(progress, "OnCancelButtonClicked", Qt::QueuedConnection);
            }
            QMetaObject::invokeMethod(&context, pass, Qt::QueuedConnection);
        };
        QMetaObject::invokeMethod(&context, pass, Qt::QueuedConnection);
        const auto stopCounting = qScopeGuard([&counting] { counting = false; });
        QStringList boxes;
        ApplicationMessageBox::SetShownHook([&boxes](const QString& title, const QString&) { boxes << title; });
        const auto unhook = qScopeGuard([] { ApplicationMessageBox::SetShownHook({}); });
        const Trevalo::ReturnData result = m_application.LoadProject(path, false);
        counting = false;
        QCOMPARE(boxes, QStringList());
        if (cancelled)
        {
            QVERIFY(!valuesWithinTheRead.isEmpty());
            QCOMPARE(result.code, int(Trevalo::ReturnCancelled));
            QCOMPARE(m_application.GetCurrentFile(), first);
            QCOMPARE(m_application.GetProject()->GetSourceGroupsManager()->GetMainArrays(true).size(), arrays);
            QVERIFY(!m_application.GetChanged());
        }
        else
        {
            QVERIFY2(!result.IsError(), qPrintable(result.message));
            // 1 024, 2 048 and 3 072 planes read, at least.
            QVERIFY2(valuesWithinTheRead.size() >= 3, qPrintable(QString::number(valuesWithinTheRead.size())));
            QCOMPARE(venue->GetRoomObjectCount(false), planes);
            // The open project's venue, cleared, then the one read.
            for (const int size : qAsConst(venueSizes))
                QVERIFY2(size == before || size == 0 || size == planes, qPrintable(QString::number(size)));
        }
        QVERIFY(!progress->isVisible());
        TestSupport::EndTurn();
        QTRY_VERIFY(!m_application.HoldsAKeptCopy());
        m_application.CloseProject();
        m_application.SetChanged(false);
    }

    // File > Open and Save of a project file read and write its venue in
    // parts, the progress window taking a pass of its event processing
    // between them: a key pressed there is named in its status as not
    // taken; a Cancel there puts the project that was open back without a
    // box, or leaves the file saved over as it was with nothing beside it;
    // and no pass of an open finds the open project's venue half read (it
    // is the old one, empty, or whole).
    void aProjectFilesVenueTakesPassesBetweenItsParts_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("open") << true << false;
        QTest::newRow("open, cancelled between the venue's parts") << true << true;
        QTest::newRow("save") << false << false;
        QTest::newRow("save, cancelled between the venue's parts") << false << true;
    }

    void aProjectFilesVenueTakesPassesBetweenItsParts()
    {
        QFETCH(bool, open);
        QFETCH(bool, cancelled);
        constexpr int planes = 8 * VenueManager::ElementsPerFilePart;
        QTemporaryDir folder;
        // The project file of that many planes, written by the program.
        QVERIFY(!m_application.LoadProject(WriteTiers(folder, planes), false).IsError());
        const QString path = folder.filePath(QStringLiteral("tiers.kvpr"));
        QVERIFY(!m_application.SaveProject(path).IsError());
        const QString first = CopyOfExampleProject(folder, QStringLiteral("first.kvpr"));
        QVERIFY(!m_application.LoadProject(open ? first : path, false).IsError());
        TestSupport::EndTurn();
        QTRY_VERIFY(!m_application.HoldsAKeptCopy());
        m_application.SetChanged(false);
        const int arrays = m_application.GetProject()->GetSourceGroupsManager()->GetMainArrays(true).size();
        auto* window = qobject_cast<MainWindow*>(m_application.GetMainWindow());
        QVERIFY(window);
        QPointer<AppProgressDialog> progress = window->GetProgressDialog();
        QVERIFY(progress);
        VenueManager* venue = m_application.GetProject()->GetVenueManager();
        const int before = venue->GetRoomObjectCount(false);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray savedBefore = saved.readAll();
        saved.close();
        // Each pass of the progress window's event processing: the venue's
        // elements read or written so far, and the planes the open
        // project's venue holds.
        const auto done = [open] {
            return open ? VenueManager::Counts().elementsRead : VenueManager::Counts().elementsWritten;
        };
        const qint64 doneBefore = done();
        QSet<qint64> partsSeen;
        QSet<int> venueSizes;
        QStringList statuses;
        TestSupport::EachPass pass([&] {
            venueSizes.insert(venue->GetRoomObjectCount(false));
            const qint64 now = done() - doneBefore;
            if (now > 0 && now < planes && !partsSeen.contains(now))
            {
                partsSeen.insert(now);
                if (partsSeen.size() == 2)
                {
                    if (cancelled)
                        QMetaObject::invokeMethod(progress, "OnCancelButtonClicked", Qt::QueuedConnection);
                    else
                        QTest::keyClick(progress, Qt::Key_Z, Qt::ControlModifier);
                }
                if (partsSeen.size() == 3 && progress)
                    for (const QLabel* label : progress->findChildren<QLabel*>())
                        statuses << label->text();
            }
        });
        QStringList boxes;
        ApplicationMessageBox::SetShownHook([&boxes](const QString& title, const QString&) { boxes << title; });
        const auto unhook = qScopeGuard([] { ApplicationMessageBox::SetShownHook({}); });
        const Trevalo::ReturnData result =
            open ? m_application.LoadProject(path, false) : m_application.SaveProject(path);
        pass.Stop();
        if (open)
        {
            QCOMPARE(boxes, QStringList());
            for (const int size : qAsConst(venueSizes))
                QVERIFY2(size == before || size == 0 || size == planes, qPrintable(QString::number(size)));
        }
        if (cancelled)
        {
            QCOMPARE(partsSeen.size(), 2);
            QCOMPARE(result.code, int(Trevalo::ReturnCancelled));
            QCOMPARE(m_application.GetCurrentFile(), open ? first : path);
            QCOMPARE(m_application.GetProject()->GetSourceGroupsManager()->GetMainArrays(true).size(), arrays);
            QCOMPARE(venue->GetRoomObjectCount(false), before);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QVERIFY(saved.readAll() == savedBefore);
            QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("tiers.kvpr.*")}, QDir::Files | QDir::Hidden),
                QStringList());
        }
        else
        {
            QVERIFY2(!result.IsError(), qPrintable(result.message));
            QCOMPARE(partsSeen.size(), planes / VenueManager::ElementsPerFilePart - 1);
            QVERIFY2(statuses.join(QLatin1Char(' ')).contains(QStringLiteral("was not taken")),
                qPrintable(statuses.join(QLatin1Char('|'))));
            QCOMPARE(venue->GetRoomObjectCount(false), planes);
        }
        QVERIFY(!progress->isVisible());
        TestSupport::EndTurn();
        QTRY_VERIFY(!m_application.HoldsAKeptCopy());
        m_application.CloseProject();
        m_application.SetChanged(false);
    }

    // What an open leaves to later turns (the old project's copy, the
    // read document, each of the venue page's two views) takes a pass of
    // the event loop each, with the window's events between them: the
    // timers due in one pass run back to back, and together they made one
    // long stretch after a large venue's open. Either view makes the items
    // of a part of the venue's elements in a pass: all of them in one took
    // more than a pass may for a venue of thousands.
    void openLeavesEachLaterWorkAPassOfItsOwn()
    {
        constexpr int planes = 2 * AbstractRoomObjectView::ElementsPerTurn + 100;
        QTemporaryDir folder;
        QVERIFY(
            !m_application.LoadProject(CopyOfExampleProject(folder, QStringLiteral("first.kvpr")), false).IsError());
        TestSupport::EndTurn();
        auto* page = m_application.GetMainWindow()->findChild<VenueView*>();
        QVERIFY(page);
        QTRY_VERIFY(!page->ViewsResetPending() && !m_application.HoldsAKeptCopy());
        m_application.SetChanged(false);
        const QList<AbstractRoomObjectView*> views = ViewsOf(*page);
        QVERIFY(views.at(0) && views.at(1));
        // The items of the venue's elements in a view.
        const auto venueOf = [this](const AbstractRoomObjectView* view) {
            const VenueManager* venue = m_application.GetProject()->GetVenueManager();
            int items = 0;
            for (QGraphicsItem* graphicsItem : view->GetRoomObjectScene()->items())
                if (auto* item = dynamic_cast<AbstractRoomObjectItem*>(graphicsItem))
                    items +=
                        item->GetRoomObject() != venue->GetMultiselectionGroupObject() && !item->parentItem() ? 1 : 0;
            return items;
        };
        const QString path = WriteTiers(folder, planes);
        QVERIFY(!path.isEmpty());
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        // Each pass: the top view built, the profile view built, the copy
        // still held.
        QSet<QString> seen;
        qint64 mostItemsInAPass = 0;
        qint64 itemsBefore = AbstractRoomObjectItem::Created();
        TestSupport::EachPass pass([&] {
            seen.insert(QStringLiteral("%1%2%3")
                            .arg(views.at(0)->GetVenueManager() ? "top " : "")
                            .arg(views.at(1)->GetVenueManager() ? "profile " : "")
                            .arg(m_application.HoldsAKeptCopy() ? "kept" : ""));
            mostItemsInAPass = std::max(mostItemsInAPass, AbstractRoomObjectItem::Created() - itemsBefore);
            itemsBefore = AbstractRoomObjectItem::Created();
        });
        TestSupport::EndTurn();
        QTRY_VERIFY(!page->ViewsResetPending() && !m_application.HoldsAKeptCopy());
        pass.Stop();
        // The top view's items came in a pass before the copy went, and
        // the profile view's in a later one.
        QVERIFY2(seen.contains(QStringLiteral("top kept")), qPrintable(seen.values().join(QLatin1String(" | "))));
        QVERIFY2(seen.contains(QStringLiteral("top ")), qPrintable(seen.values().join(QLatin1String(" | "))));
        // A part of the elements' items a pass, and the multiselection's.
        QVERIFY2(mostItemsInAPass <= AbstractRoomObjectView::ElementsPerTurn + 1,
            qPrintable(QStringLiteral("%1 items made in a pass").arg(mostItemsInAPass)));
        QCOMPARE(venueOf(views.at(0)), planes);
        QCOMPARE(venueOf(views.at(1)), planes);
        m_application.CloseProject();
        m_application.SetChanged(false);
    }

    // Cancel pressed in the main window's progress window while the venue
    // file is parsed: the wait for the parse takes it, the import (or File
    // > Open, which reads a venue file as an older project) stops with its
    // message, the venue and the open file stay and the progress window
    // closes.
    void importCancelledInTheProgressWindowDuringTheParse_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("message");
        QTest::newRow("import") << false << "The import was cancelled; the venue is as it was.";
        QTest::newRow("File > Open") << true << "The open was cancelled; the project is as it was.";
    }

    void importCancelledInTheProgressWindowDuringTheParse()
    {
        QFETCH(bool, open);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("stage.kvjxv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<!DOCTYPE Trevalo>\n<Trevalo Version=\"10.14.1\"><Venue Version=\"9\"><Comments/><RoomObject "
                   "Shape=\"1\" Name=\"Stage\" PlaneType=\"1\"/></Venue></Trevalo>\n");
        file.close();
        auto* window = qobject_cast<MainWindow*>(m_application.GetMainWindow());
        QVERIFY(window);
        AppProgressDialog* progress = window->GetProgressDialog();
        QVERIFY(progress);
        const QString arena = CopyOfExampleProject(folder, QStringLiteral("Arena.kvpr"));
        QVERIFY(!m_application.LoadProject(arena, false).IsError());
        m_application.SetChanged(false);
        VenueManager* venue = m_application.GetProject()->GetVenueManager();
        QStringList before;
        for (RoomObject* element : venue->GetRoomObjects(false, false))
            before.append(element->GetName());
        QVERIFY(!before.isEmpty());
        // The parse waits until the import is over; the press reaches the
        // GUI thread while it waits. A wait that ignored the press would
        // hold the parse until the hook's bound ran out, and the Cancel
        // would be taken after the parse: the bound must not have run out.
        const auto importOver = std::make_shared<QSemaphore>();
        const auto hookOver = std::make_shared<QSemaphore>();
        const auto ranOut = std::make_shared<std::atomic<bool>>(false);
        QPointer<AppProgressDialog> pressed(progress);
        ProjectXmlFile::SetParseHook([importOver, hookOver, ranOut, pressed] {
            QMetaObject::invokeMethod(pressed, "OnCancelButtonClicked", Qt::QueuedConnection);
            // Released below; the bound only ends a faulty run.
            ranOut->store(!importOver->tryAcquire(1, 60000));
            hookOver->release();
        });
        // No box tells of the user's own Cancel (the boxes of this mode
        // answer themselves: the hook sees them asked).
        QStringList boxes;
        ApplicationMessageBox::SetShownHook([&boxes](const QString& title, const QString&) { boxes << title; });
        const auto unhook = qScopeGuard([] { ApplicationMessageBox::SetShownHook({}); });
        const Trevalo::ReturnData result = open ? m_application.LoadProject(path, /*addToRecentFiles=*/false)
                                                : m_application.ImportVenue(path, /*rememberFolder=*/false);
        importOver->release();
        ProjectXmlFile::SetParseHook({});
        QVERIFY(hookOver->tryAcquire(1, 60000));
        QVERIFY2(!ranOut->load(), "the Cancel was taken only once the parse was over");
        QCOMPARE(boxes, QStringList());
        QCOMPARE(result.code, int(Trevalo::ReturnCancelled));
        QCOMPARE(result.message, message);
        QStringList after;
        for (RoomObject* element : venue->GetRoomObjects(false, false))
            after.append(element->GetName());
        QCOMPARE(after, before);
        QCOMPARE(m_application.GetCurrentFile(), arena);
        QVERIFY(!m_application.GetChanged());
        QVERIFY(!progress->isVisible());
        m_application.CloseProject();
        m_application.SetChanged(false);
    }

    void onlyShippedPdfDocumentsOpen_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a PDF of the folder") << "Docs/manual.pdf" << true;
        QTest::newRow("a PDF in a sub-folder") << "Docs/more/notes.pdf" << true;
        QTest::newRow("not a PDF inside") << "Docs/script.pdf" << false;
        QTest::newRow("a PDF outside") << "outside.pdf" << false;
        QTest::newRow("climbing out of the folder") << "Docs/../outside.pdf" << false;
        QTest::newRow("a link to a PDF outside") << "Docs/link.pdf" << false;
        QTest::newRow("a missing file") << "Docs/missing.pdf" << false;
    }

    void onlyShippedPdfDocumentsOpen()
    {
        QFETCH(QString, path);
        QFETCH(bool, opens);
        QTemporaryDir root;
        QDir(root.path()).mkpath(QStringLiteral("Docs/more"));
        const auto write = [&root](const QString& name, const QByteArray& content) {
            QFile file(root.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(content);
        };
        write(QStringLiteral("Docs/manual.pdf"), "%PDF-1.7\n");
        write(QStringLiteral("Docs/more/notes.pdf"), "%PDF-1.4\n");
        write(QStringLiteral("Docs/script.pdf"), "#!/bin/sh\n");
        write(QStringLiteral("outside.pdf"), "%PDF-1.7\n");
        QFile::link(root.filePath(QStringLiteral("outside.pdf")), root.filePath(QStringLiteral("Docs/link.pdf")));
        QCOMPARE(Application::IsShippedPdf(root.filePath(path), root.filePath(QStringLiteral("Docs"))), opens);
    }

    void heldFileCannotBeOverwritten()
    {
        QTemporaryDir folder;
        const QString path = CopyOfExampleProject(folder, QStringLiteral("held.kvpr"));
        kelvon::FileHandling::ProjectFileLocker other;
        other.SetFilePath(path);
        QCOMPARE(other.Lock(), kelvon::FileHandling::ProjectFileLocker::FileLockErrors());
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QCOMPARE(
            m_application.GetProjectFileLockState(), kelvon::FileHandling::ProjectFileLocker::LockedByOtherApplication);
        const QByteArray before = [&]() {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        QVERIFY(m_application.GetMainWindow()->windowTitle().endsWith(QLatin1String(" [USED BY OTHER APPLICATION]")));
        const Trevalo::ReturnData saved = m_application.SaveProject(QString());
        QCOMPARE(saved.code, int(Trevalo::ReturnFileNotWritable));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        other.Unlock();
        m_application.CloseProject();
    }

    void savingOverAFileOpenElsewhereIsRefused()
    {
        QTemporaryDir folder;
        const QString open = CopyOfExampleProject(folder, QStringLiteral("open.kvpr"));
        const QString target = CopyOfExampleProject(folder, QStringLiteral("target.kvpr"));
        QVERIFY(!m_application.LoadProject(open, false).IsError());
        kelvon::FileHandling::ProjectFileLocker other;
        other.SetFilePath(target);
        QCOMPARE(other.Lock(), kelvon::FileHandling::ProjectFileLocker::FileLockErrors());
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        QCOMPARE(m_application.SaveProject(target).code, int(Trevalo::ReturnFileNotWritable));
        QCOMPARE(m_application.GetCurrentFile(), open);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();
        // Once given up, the save goes through.
        other.Unlock();
        QVERIFY(!m_application.SaveProject(target).IsError());
        QCOMPARE(m_application.GetCurrentFile(), target);
        m_application.CloseProject();
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithNonInteractiveApplication<TestApplication>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_application.moc"
