/*
 * Exercises the audio network device manager through a fresh project fixture per test: naming,
 * numbering, change signals, removal by dialog, remote id validation and the Dante preset export.
 * The preset tests build a small patched network, write the preset into a temporary folder and
 * read the result back. They compare it with a stored file, or hand it to parsers that share no
 * code with the writer, so that a mistake in writing cannot be hidden by the same mistake in
 * reading. Signal spies and the fixture's application object, with its change flag, operating
 * state and queued dialog answers, show the side effects.
 */
#include "../projectfile/ProjectFileFixture.h"
#include "../support/XmlLint.h"

#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/Bridgeon.h"
#include "Devices/Data/IoChannel.h"
#include "Devices/Data/Matrixon.h"

#include <QDomDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::ProjectFixture;

namespace
{

constexpr auto Engine = AudioNetworkDevice_Abstract::AN_Matrixon;
constexpr auto Bridge = AudioNetworkDevice_Abstract::AN_Bridgeon;

// A signal engine whose first Dante output feeds the bridge's first Dante
// input, in a project called "Stage".
struct PatchedNetwork
{
    // Channels are connected first and named afterwards. The preset tests still expect the
    // receiver to refer to "Main-L", so the export has to use the names as they are when it
    // writes, not as they were when the patch was made.
    PatchedNetwork()
    {
        fixture.project.SetName(QStringLiteral("Stage"));
        manager = fixture.project.GetDevicesManager()->GetAudioNetworkDevicesManager();
        matrixon = manager->AddAudioNetworkDevice(Engine);
        bridgeon = manager->AddAudioNetworkDevice(Bridge);
        IoChannel* output = matrixon->GetOutputChannel(Trevalo::ProtocolDante, 1);
        IoChannel* input = bridgeon->GetInputChannel(Trevalo::ProtocolDante, 1);
        constexpr quint64 PatchingId = 77;
        // ConnectChannels takes the receiving input before the feeding output, the reverse of the
        // signal's direction.
        const Trevalo::ReturnData patched =
            fixture.project.GetDevicesManager()->GetIoChannelConnectorsManager()->ConnectChannels(
                input, output, PatchingId);
        // A failed patch is only logged here, because a constructor cannot end the calling test.
        // It then shows up later as a missing subscription in the preset.
        if (!patched.IsSuccess())
            qWarning("patching failed: %s", qPrintable(patched.message));
        output->SetChannelName(QStringLiteral("Main-L"), QString());
        input->SetChannelName(QStringLiteral("Amp-A"), QString());
    }

    // The pointers below are not deleted here and refer to objects of this project, so they must
    // not be used once the fixture is gone.
    ProjectFixture fixture;
    AudioNetworkDevicesManager* manager = nullptr;
    AudioNetworkDevice_Abstract* matrixon = nullptr;
    AudioNetworkDevice_Abstract* bridgeon = nullptr;
};

// Returns an empty array when the file cannot be opened, so callers cannot tell a missing file
// from an empty one.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly truncates an existing file. A write error returns -1, which never equals
// the content's size, so it counts as failure just as a short write does.
bool WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The facts python3's xml.etree finds in the file (see presetcheck.py);
// empty when it cannot parse it.
QStringList ParseIndependently(const QString& path)
{
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral(TREVALO_PRESET_CHECK), path});
    // The checks run in this order because the exit status and code mean something only once the
    // process has finished. A python3 that cannot be started also ends up here, as does one that
    // needs more than 30 seconds.
    if (!python.waitForFinished(30000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
    {
        qWarning("%s", python.readAllStandardError().constData());
        return {};
    }
    // The script's output is one fact per line with tab-separated fields. Skipping empty parts
    // drops the empty string after the final newline.
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A signal engine that takes any remote id as it is.
class UncorrectedMatrixon : public Matrixon
{
public:
    // The fixed name "Matrixon" appears in the validation message that the remote id test
    // compares.
    UncorrectedMatrixon(ApplicationExtended_Interface* application, QObject* parent)
        : Matrixon(application, {}, parent, QStringLiteral("Matrixon"))
    {
    }
    // With this mode SetRemoteId keeps a device number of 0, which the test needs before
    // validation has anything to report.
    RemoteId::RemIdMode GetRemoteIdMode() const override { return RemoteId::RemIdModeNone; }
};

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. Each run builds its own fixture, so no state
// carries over and the order of tests does not matter.
class tst_AudioNetworkDevices : public QObject
{
    Q_OBJECT

private slots:
    void namesAreUniqueAmongNetworkDevices_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a name no other device has is kept") << QStringList{"Matrixon"} << "Stage"
                                                            << "Stage";
        QTest::newRow("a taken name gets -1") << QStringList{"Matrixon"} << "Matrixon"
                                              << "Matrixon-1";
        // Only the comparison ignores case. The requested spelling is kept, so "matrixon" becomes
        // "matrixon-1" and not "Matrixon-1".
        QTest::newRow("letter case is ignored") << QStringList{"Matrixon"} << "matrixon"
                                                << "matrixon-1";
        QTest::newRow("the first free number") << QStringList{"Stage", "Stage-1"} << "Stage"
                                               << "Stage-2";
        // "Stage!" is first cleaned to "Stage", which is taken, and so becomes "Stage-1". Testing
        // for uniqueness before cleaning would let a duplicate "Stage" through.
        QTest::newRow("the naming rules apply first") << QStringList{"Stage"} << "Stage!"
                                                      << "Stage-1";
    }
    void namesAreUniqueAmongNetworkDevices()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, requested);
        QFETCH(QString, expected);
        ProjectFixture fixture;
        AudioNetworkDevicesManager* manager = fixture.project.GetDevicesManager()->GetAudioNetworkDevicesManager();
        for (const QString& name : existing)
            manager->AddAudioNetworkDevice(Engine)->SetName(name);
        AudioNetworkDevice_Abstract* device = manager->AddAudioNetworkDevice(Bridge);
        // The spy starts after the devices are added and named, so it sees the one rename under
        // test. Adding a suffix must not cause a second signal.
        QSignalSpy renamed(manager, &AudioNetworkDevicesManager::AudioNetworkDeviceNameChanged);
        device->SetName(requested);
        QCOMPARE(device->GetName(), expected);
        QCOMPARE(renamed.count(), 1);
    }

    // The first device of a type gets the bare type name and later ones count from -1. The bridge
    // is the fourth device but the first of its type, so it stays "Bridgeon".
    void newDevicesAreNumberedByType()
    {
        ProjectFixture fixture;
        AudioNetworkDevicesManager* manager = fixture.project.GetDevicesManager()->GetAudioNetworkDevicesManager();
        QStringList names;
        for (int i = 0; i < 3; ++i)
            names << manager->AddAudioNetworkDevice(QStringLiteral("Matrixon"))->GetName();
        names << manager->AddAudioNetworkDevice(Bridge)->GetName();
        QCOMPARE(names, (QStringList{"Matrixon", "Matrixon-1", "Matrixon-2", "Bridgeon"}));
        QCOMPARE(manager->GetAudioNetworkDeviceCount(QStringLiteral("Matrixon")), 3);
        QCOMPARE(manager->GetAudioNetworkDeviceCount(QStringLiteral("Bridgeon")), 1);
        // Model names are matched with their case, unlike device names.
        QCOMPARE(manager->GetAudioNetworkDeviceCount(QStringLiteral("matrixon")), 0);
        QCOMPARE(manager->GetAudioNetworkDeviceCount(QString()), 0);
        QCOMPARE(manager->GetAudioNetworkDeviceCount(AudioNetworkDevice_Abstract::AN_Unknown), 0);
        QVERIFY(!manager->IsModelSupported(QStringLiteral("bridgeon")));
        // An unsupported model yields a null pointer, so callers that pass free text must check
        // the result.
        QVERIFY(!manager->AddAudioNetworkDevice(QStringLiteral("Osprey")));
    }

    void listChangesAreQuietWhileReading()
    {
        ProjectFixture fixture;
        AudioNetworkDevicesManager* manager = fixture.project.GetDevicesManager()->GetAudioNetworkDevicesManager();
        QSignalSpy changed(manager, &AudioNetworkDevicesManager::AudioNetworkDevicesChanged);
        // The state has to be set before the device is added, since that call is the one that must
        // stay silent.
        fixture.application.SetOperatingState(ApplicationExtended_Interface::OperatingStateReadingProjectFile);
        AudioNetworkDevice_Abstract* device = manager->AddAudioNetworkDevice(Engine);
        QCOMPARE(changed.count(), 0);
        fixture.application.SetOperatingState(ApplicationExtended_Interface::OperatingStateIdle);
        // Clearing the flag here makes the later check prove that the removal itself marked the
        // project as changed.
        fixture.application.m_changed = false;
        QSignalSpy removing(manager, &AudioNetworkDevicesManager::AudioNetworkDeviceAboutToBeRemoved);
        manager->RemoveAudioNetworkDevice(device);
        QCOMPARE(removing.count(), 1);
        // This spy has been counting since before the silent add, so a total of 1 means that only
        // the removal was announced.
        QCOMPARE(changed.count(), 1);
        QVERIFY(fixture.application.m_changed);
        // When listing devices, AN_Unknown selects those of every type, whereas the count for
        // AN_Unknown is 0.
        QVERIFY(manager->GetAudioNetworkDevices(AudioNetworkDevice_Abstract::AN_Unknown).isEmpty());
    }

    void deletingSelectedDevicesAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("select");
        QTest::addColumn<int>("remaining");
        QTest::newRow("no keeps every device") << int(ApplicationExtended_Interface::ButtonNo) << true << 2;
        QTest::newRow("yes without a selection removes nothing")
            << int(ApplicationExtended_Interface::ButtonYes) << false << 2;
        QTest::newRow("yes removes the selected one") << int(ApplicationExtended_Interface::ButtonYes) << true << 1;
    }
    void deletingSelectedDevicesAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, select);
        QFETCH(int, remaining);
        ProjectFixture fixture;
        AudioNetworkDevicesManager* manager = fixture.project.GetDevicesManager()->GetAudioNetworkDevicesManager();
        AudioNetworkDevice_Abstract* engine = manager->AddAudioNetworkDevice(Engine);
        manager->AddAudioNetworkDevice(Bridge);
        if (select)
        {
            QSignalSpy selected(manager, &AudioNetworkDevicesManager::AudioNetworkDeviceSelected);
            manager->SelectAudioNetworkDevice(engine);
            QCOMPARE(selected.count(), 1);
            QCOMPARE(manager->GetSelectedAudioNetworkDevice(), engine);
        }
        // The answer is queued before the call because the dialog is answered from this list
        // instead of by a user.
        fixture.application.m_messageBoxAnswers = {answer};
        manager->RemoveSelectedDeviceWithDialog();
        // Exactly one question is asked in every row, including the one where nothing is selected.
        QCOMPARE(fixture.application.m_messageBoxTitles, QStringList{"Delete audio network devices"});
        QCOMPARE(manager->GetAudioNetworkDevices(AudioNetworkDevice_Abstract::AN_Unknown).size(), remaining);
    }

    // The model corrects a device number of 0 on the way in; the check
    // still guards what reaches it otherwise.
    void anEngineWithDeviceNumberZeroIsReported()
    {
        ProjectFixture fixture;
        AudioNetworkDevicesManager* manager = fixture.project.GetDevicesManager()->GetAudioNetworkDevicesManager();
        auto* engine = new UncorrectedMatrixon(&fixture.application, manager);
        manager->AddAudioNetworkDevice(engine);
        AudioNetworkDevice_Abstract* bridge = manager->AddAudioNetworkDevice(Bridge);
        // A clean result at the start shows that the later finding comes from the ids set below
        // and not from the defaults.
        QVERIFY(manager->ValidateAudioNetwork().isEmpty());
        const RemoteId zero(2, 0);
        engine->SetRemoteId(zero);
        bridge->SetRemoteId(zero);
        // Confirms that the override let the zero through. If it had been corrected, the check
        // below would have nothing to find.
        QCOMPARE(engine->GetRemoteId(), zero);
        const QList<Trevalo::ReturnData> findings = manager->ValidateAudioNetwork();
        // Both devices were given 2.00, yet one finding is expected, and it must point to the
        // engine.
        QCOMPARE(findings.size(), 1);
        QCOMPARE(findings.first().code, Trevalo::ReturnInvalidRemoteId);
        QCOMPARE(findings.first().object, static_cast<QObject*>(engine));
        QVERIFY2(findings.first().message.startsWith(QStringLiteral("Invalid ID 2.00 for Matrixon Matrixon.")),
            qPrintable(findings.first().message));
    }

    void presetMatchesTheGoldenFile()
    {
        PatchedNetwork network;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preset.xml"));
        const Trevalo::ReturnData written = network.manager->WriteDantePresetFile(path);
        QVERIFY2(written.IsSuccess(), qPrintable(written.message));
        const QByteArray golden = ReadFile(QStringLiteral(TREVALO_DEVICES_DATA "/dante-preset.xml"));
        const QByteArray actual = ReadFile(path);
        // The comparison is byte for byte, so a change in indentation, attribute order or line
        // endings fails as well.
        if (actual != golden)
        {
            // Kept for a look at the difference.
            const QString kept = QDir::temp().filePath(QStringLiteral("dante-preset.actual.xml"));
            QVERIFY(WriteFile(kept, actual));
            QFAIL(qPrintable(QStringLiteral("the preset differs from the golden file; written to ") + kept));
        }
    }

    void presetReadsBackWithAnIndependentParser()
    {
        PatchedNetwork network;
        const QString markup = QStringLiteral("Tom & \"Jerry\" <live>");
        network.fixture.project.SetName(markup + QChar(0x01));
        // A channel name as a project file may hold it; device names pass
        // the naming rules.
        network.bridgeon->GetInputChannel(Trevalo::ProtocolDante, 1)
            ->SetChannelName(QStringLiteral("A<B>&\"C\""), QString());
        // The rename comes after patching, and the bridge's subscription must follow it. The six
        // characters between FOH and 1 each become a hyphen and the trailing quote is dropped,
        // giving "FOH------1".
        network.matrixon->SetName(QStringLiteral("FOH <&> \"1\""));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preset.xml"));
        QVERIFY(network.manager->WriteDantePresetFile(path).IsSuccess());
        const QStringList facts = ParseIndependently(path);
        QVERIFY(!facts.isEmpty());
        const QString engine = network.matrixon->GetName();
        QCOMPARE(engine, QStringLiteral("FOH------1"));
        // The character XML 1.0 cannot hold is replaced, as in every file.
        QCOMPARE(facts.first(), QStringLiteral("project\t") + markup + QChar(QChar::ReplacementCharacter));
        QVERIFY(facts.contains(QStringLiteral("device\t%1\t%1").arg(engine)));
        QVERIFY(facts.contains(QStringLiteral("device\tBridgeon\tBridgeon")));
        QVERIFY(facts.contains(QStringLiteral("tx\t%1\t1\tMain-L\tMain-L").arg(engine)));
        // An unnamed channel has "-" for its missing name and falls back to its number, here 2.
        QVERIFY(facts.contains(QStringLiteral("tx\t%1\t2\t-\t2").arg(engine)));
        // In channel names each forbidden character becomes a hyphen, also at the end: A<B>&"C"
        // gives "A-B---C-". The last two fields are the source channel and the source device.
        QVERIFY(facts.contains(QStringLiteral("rx\tBridgeon\t1\tA-B---C-\tMain-L\t%1").arg(engine)));
        // Channel 5 is not patched, so both source fields are "-".
        QVERIFY(facts.contains(QStringLiteral("rx\tBridgeon\t5\t5\t-\t-")));
        const int bridgeReceive = facts.filter(QRegularExpression(QStringLiteral("^rx\tBridgeon\t"))).size();
        QCOMPARE(bridgeReceive, 16);
        QVERIFY(facts.filter(QRegularExpression(QStringLiteral("^tx\tBridgeon\t"))).isEmpty());
        // The bridge has no transmit lines, so all of these belong to the engine, one per channel.
        QCOMPARE(facts.filter(QRegularExpression(QStringLiteral("^tx\t"))).size(), int(Matrixon::ChannelCount));
    }

    // The project's name is free text: whatever it holds, xmllint and the
    // DOM reader find the file well-formed and read the name as it was
    // (a carriage return too, which a raw one would lose).
    void projectNameReadsBackFromThePreset_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("read");
        // An XML parser turns a raw CR LF into a single LF, so this name would come back as
        // "Stage\nLeft" unless the carriage return is written as a character reference.
        QTest::newRow("CR LF") << QStringLiteral("Stage\r\nLeft") << QStringLiteral("Stage\r\nLeft");
        QTest::newRow("lone carriage returns") << QStringLiteral("Stage\rLeft\r") << QStringLiteral("Stage\rLeft\r");
        QTest::newRow("a character XML 1.0 cannot hold")
            << QStringLiteral("Stage") + QChar(0x01) << QStringLiteral("Stage") + QChar(QChar::ReplacementCharacter);
        QTest::newRow("markup characters")
            << QStringLiteral("Tom & \"Jerry\" <live>") << QStringLiteral("Tom & \"Jerry\" <live>");
    }
    void projectNameReadsBackFromThePreset()
    {
        QFETCH(QString, name);
        QFETCH(QString, read);
        PatchedNetwork network;
        network.fixture.project.SetName(name);
        // The project keeps the name untouched, even a character XML cannot hold. Replacement
        // happens only on the way into the file.
        QCOMPARE(network.fixture.project.GetName(), name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preset.xml"));
        QVERIFY(network.manager->WriteDantePresetFile(path).IsSuccess());
        QCOMPARE(TestSupport::XmlLint::Errors(path), QString());
        // xmllint ends its output with a newline, which is added to the expected bytes.
        QCOMPARE(TestSupport::XmlLint::StringValue(path, QStringLiteral("/preset/name")), read.toUtf8() + '\n');
        QDomDocument document;
        QVERIFY(document.setContent(ReadFile(path)));
        QCOMPARE(document.documentElement().firstChildElement(QStringLiteral("name")).text(), read);
    }

    void aFailedPresetLeavesThePreviousFile_data()
    {
        QTest::addColumn<bool>("withDevices");
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<int>("code");
        QTest::newRow("no devices") << false << "" << Trevalo::ReturnFailed;
        QTest::newRow("folder not writable") << true << "read-only folder" << Trevalo::ReturnFileNotWritable;
        QTest::newRow("the name is a folder") << true << "folder" << Trevalo::ReturnFileNotWritable;
    }
    void aFailedPresetLeavesThePreviousFile()
    {
        QFETCH(bool, withDevices);
        QFETCH(QString, obstacle);
        QFETCH(int, code);
        ProjectFixture fixture;
        AudioNetworkDevicesManager* manager = fixture.project.GetDevicesManager()->GetAudioNetworkDevicesManager();
        if (withDevices)
            manager->AddAudioNetworkDevice(Engine);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preset.xml"));
        const QByteArray previous("previous preset");
        const bool nameIsFolder = obstacle == QLatin1String("folder");
        if (nameIsFolder)
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("preset.xml")));
        else
            QVERIFY(WriteFile(path, previous));
        if (obstacle == QLatin1String("read-only folder"))
        {
            // Only the folder loses write permission while the existing file keeps its own. The
            // expected error therefore requires a writer that needs to create something in the
            // folder; one that opened the file directly would overwrite the previous preset.
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
            if (QFileInfo(dir.path()).isWritable())
                QSKIP("the folder stays writable (running as root)");
        }
        const Trevalo::ReturnData result = manager->WriteDantePresetFile(path);
        // Permissions come back before the first comparison, because a failing QCOMPARE returns at
        // once and the temporary folder could then not be emptied.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(result.code, code);
        QVERIFY(!result.message.isEmpty());
        // A folder at the target path must survive too, and must not be replaced by a file.
        if (nameIsFolder)
            QVERIFY(QFileInfo(path).isDir());
        else
            QCOMPARE(ReadFile(path), previous);
    }
};

// The tests need no windows, so they run without a display. The moc include below is needed
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(tst_AudioNetworkDevices)
#include "tst_audionetworkdevices.moc"
