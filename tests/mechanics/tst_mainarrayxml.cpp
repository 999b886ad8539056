/*
 * Checks how a main array is read back from its stored forms: elements of older projects, current
 * elements, array files and the project's database file. XmlFixture registers a small series named
 * "Jasper", so that a type name in an element leads to models and switches the tests control. The
 * XML tests read an element into a fresh array and compare its fields and the message boxes shown.
 * The project file tests save with one fixture and open the file with a second project; one alters
 * the stored value in between with a plain SQL statement. Cabinets must be released from amplifier
 * channels before such a save.
 */
#include "MechanicsTestSupport.h"

#include "../sourcegroups/SourceGroupTestSupport.h"
#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/TiltmarkDevice.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Plugins/Controller/Plugin_Interface.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"

#include <QDomDocument>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace
{

// The series "Jasper" with a two-way top whose controller offers switches 1
// to 5 and a one-way sub.
struct XmlFixture : MechanicsFixture
{
    XmlFixture()
    {
        jasper = new FiledSeries(&owner);
        jasper->seriesName = QStringLiteral("Jasper");
        jasperTop = new FakeDescriptor(
            QStringLiteral("Line-Top-2way"), Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion, jasper);
        // Two sources make the top a two-way model. They are also kept in a list, so that
        // GiveTopsContourCoupling can change them later.
        for (int i = 0; i < 2; ++i)
            jasperTopSources.append(new SetupSourceDescriptor(jasperTop));
        jasperTop->sources = {jasperTopSources.at(0), jasperTopSources.at(1)};
        jasperSub = new FakeDescriptor(QStringLiteral("Line-SUB-1way"), Trevalo::LoudspeakerSub, jasper);
        jasperSub->sources = {new SetupSourceDescriptor(jasperSub)};
        jasper->descriptors = {jasperTop, jasperSub};
        // New cabinets are tops by default; the subwoofer test replaces this with the sub.
        jasper->defaultDescriptor = jasperTop;
        // Registered after the series is complete. The reading code looks the series up by the
        // name given in an element.
        PluginProvider::GetInstance()->AddPlugin(jasper);
    }

    // The top's controller names switches 4 and 5 as contour coupling.
    void GiveTopsContourCoupling()
    {
        // Has to run before the array is read, because the switch names found then decide whether
        // an old setting is converted.
        for (SetupSourceDescriptor* source : jasperTopSources)
        {
            source->channel.switchDescriptions[4] = QStringLiteral("CPL_5 low");
            source->channel.switchDescriptions[5] = QStringLiteral("CPL_5 mid");
            // The first number is the stored switch value and the text is what it stands for. The
            // version 6 row below expects value 12 on switch 4 and value 2 on switch 5, both of
            // which are offered here.
            source->channel.switchValues[4] = {{0, "0"}, {11, "0 dB"}, {12, "+0.5 dB"}};
            source->channel.switchValues[5] = {{0, "0"}, {1, "0 dB"}, {2, "-0.5 dB"}};
        }
    }

    QSharedPointer<MainArrayController> MakeArray()
    {
        return QSharedPointer<MainArrayController>::create(&application, Services(), true);
    }

    FiledSeries* jasper = nullptr;
    FakeDescriptor* jasperTop = nullptr;
    FakeDescriptor* jasperSub = nullptr;
    QList<SetupSourceDescriptor*> jasperTopSources;
};

// The fake models' speaker ids are no driver's: their cabinets stand
// without amplifier channels, which the reading project would refuse.
void ReleaseAmplifierChannels(const QSharedPointer<MainArrayController>& array)
{
    // Both sides are covered, as the partner's cabinets are saved as well.
    for (const QSharedPointer<Loudspeaker>& cabinet : array->GetLoudspeakers(/*withPartner=*/true, true))
        cabinet->SetAmplifierChannel(nullptr);
}

QDomDocument ReadFixture(const QString& name)
{
    QDomDocument document;
    QFile file(MechanicsDataFile(name));
    if (file.open(QIODevice::ReadOnly))
        document.setContent(&file);
    // If the file cannot be opened, the document stays empty and its root element is null.
    return document;
}

QDomElement OlderArrayElement(const QDomDocument& document, int index)
{
    // Asking a null element for a child gives another null element, so a document without the
    // expected structure ends in a null result and not in a crash.
    QDomElement element =
        document.documentElement().firstChildElement(QStringLiteral("MainArrays")).firstChildElement();
    // The index counts from 0. With index 1 the loop steps once, to the second array; past the
    // last one it stops and returns a null element for the caller to test.
    for (int i = 0; i < index && !element.isNull(); ++i)
        element = element.nextSiblingElement(QStringLiteral("MainArray"));
    return element;
}

// The element of an older project with the given content of its "Box"
// children and the attributes of the array.
QDomElement OlderElement(QDomDocument& document, const QString& attributes, const QStringList& boxes)
{
    // Values are inserted as they are, without escaping, so callers must pass text that is valid
    // in XML.
    QString text = QStringLiteral("<MainArray Name=\"A\" Mono=\"1\" %1>").arg(attributes);
    for (const QString& box : boxes)
        text += QStringLiteral("<Box Name=\"%1\"/>").arg(box);
    text += QStringLiteral("</MainArray>");
    document.setContent(text);
    // The element refers into the caller's document, which must therefore outlive it; that is why
    // the document is a parameter and not a local.
    return document.documentElement();
}

// Runs one statement on the project file through a connection of its own;
// false when it fails.
bool ChangeStoredFile(const QString& path, const QString& statement)
{
    bool done = false;
    // A name of its own keeps this connection apart from the ones the project opens.
    const QString name = QStringLiteral("plain-writer");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        if (database.open())
            done = QSqlQuery(database).exec(statement);
    }
    // The connection may be removed once no QSqlDatabase or QSqlQuery uses it any more. The inner
    // block ends their lifetime first.
    QSqlDatabase::removeDatabase(name);
    return done;
}

// Where a stored mounting is read from.
enum class MountingSource
{
    // Saved as a project, changed by SQL and opened again.
    ProjectFile,
    // Handed to Read as an element of the current format.
    CurrentElement,
    // Written to a file of its own and taken in through ImportFromFile.
    ArrayFile,
    // Handed to Read with the flag for older projects.
    OlderElement
};

// Where a cabinet is connected, in a form that can be compared in one step. The defaults, device
// -1 and channel 0, stand for a cabinet that is not connected.
struct ChannelAddress
{
    int device = -1;
    uint channel = 0;
    // QCOMPARE needs this operator to compare two addresses.
    bool operator==(const ChannelAddress& other) const { return device == other.device && channel == other.channel; }
};

// Takes the device number alone from the remote id; the subnet is not part of the address, so
// equal device numbers on two subnets look the same here.
ChannelAddress AddressOf(const Loudspeaker& cabinet)
{
    const AmplifierOutputChannel* channel = cabinet.GetAmplifierOutputChannel();
    // A channel without an amplifier is treated like no channel, since there is no remote id to
    // read.
    if (!channel || !channel->GetAmplifier())
        return {};
    return {channel->GetAmplifier()->GetRemoteId().device(), channel->GetChannelId()};
}
} // namespace

// A test table can hold a type of its own only when Qt's meta-type system knows it. The macro
// specializes a template in the global namespace, so it has to stand outside the unnamed one.
Q_DECLARE_METATYPE(ChannelAddress)
Q_DECLARE_METATYPE(MountingSource)

class TestMainArrayXml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterSourceGroupMetaTypes(); }

    // One older element describes both sides of a pair: the left side on
    // negative y, the right side with its own mute, mirror, remote id and
    // amplifier channels; an unknown model is left out and named once.
    void olderElementBecomesAPair()
    {
        XmlFixture fixture;
        const QDomDocument document = ReadFixture(QStringLiteral("older-main-arrays.kvjx"));
        const QDomElement element = OlderArrayElement(document, 0);
        QVERIFY(!element.isNull());
        const auto array = fixture.MakeArray();
        QVERIFY(array->Read(element, /*fromOlderProject=*/true, 0));

        QCOMPARE(array->GetName(), QStringLiteral("Main"));
        // QCOMPARE wants the same type on both sides, hence the cast to QObject.
        QCOMPARE(array->GetLoudspeakerSeries(), static_cast<QObject*>(fixture.jasper));
        // Only "flown" is flown in the older element.
        QCOMPARE(array->GetMounting(), Trevalo::MountingStacked);
        QCOMPARE(array->GetHorizontalAngle(), 12.5);
        QCOMPARE(array->GetPhaseResponseTestPointIndex(), 4);
        QCOMPARE(array->GetStackedRiggingHardwareSplay(), 1.5);
        // The delay is compared with a tolerance, because a fraction such as 0.0021 has no exact
        // binary form.
        QVERIFY(qAbs(array->GetDelay() - 0.0021) < 1e-9);
        // The left side lies at y = -3 and the partner, checked below, at y = +3.
        QCOMPARE(array->GetOrigin().y(), -3.0);
        QCOMPARE(array->GetOrigin().x(), 4.0);
        QVERIFY(!array->IsShownInCollisionView());
        // The array itself is neither muted nor mirrored, while its partner is both, so a value
        // copied from one side to the other would be noticed.
        QVERIFY(!array->GetMute());
        QVERIFY(!array->GetMirror());
        QCOMPARE(int(array->GetDefaultRemoteId().subnet()), 2);
        QCOMPARE(int(array->GetDefaultRemoteId().device()), 1);

        const QList<QSharedPointer<Loudspeaker>> cabinets = array->GetLoudspeakers(false, true);
        // Three cabinets remain on this side; the unknown model has no cabinet.
        QCOMPARE(cabinets.size(), 3);
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        {
            QCOMPARE(cabinet->GetSwitch(1), 1);
            QCOMPARE(cabinet->GetSwitch(3), 2);
        }
        // The array's own setting for its tops agrees with what each cabinet reported in the loop
        // above.
        QCOMPARE(array->GetSwitch(1, Trevalo::LoudspeakerTop), 1);
        QCOMPARE(array->GetSwitch(3, Trevalo::LoudspeakerTop), 2);

        const QSharedPointer<MainArrayController> next = array->GetNext();
        QVERIFY(next);
        QCOMPARE(next->GetOrigin().y(), 3.0);
        QVERIFY(next->GetMute());
        QVERIFY(next->GetMirror());
        QCOMPARE(int(next->GetDefaultRemoteId().subnet()), 3);
        QCOMPARE(int(next->GetDefaultRemoteId().device()), 7);
        const QList<QSharedPointer<Loudspeaker>> right = next->GetLoudspeakers(false, true);
        QCOMPARE(right.size(), 3);
        // The first right cabinet is on device 5, channel 2, and the third on device 5, channel 3.
        // This wiring comes from the part of the element that describes the right side.
        QCOMPARE(AddressOf(*right.at(0)), (ChannelAddress{5, 2}));
        QCOMPARE(AddressOf(*right.at(2)), (ChannelAddress{5, 3}));

        // One message for the whole element, although it filled two arrays.
        QCOMPARE(fixture.application.m_messageBoxes.size(), 1);
        QVERIFY2(fixture.application.m_messageBoxes.first().contains(QStringLiteral("Retired-Model")),
            qPrintable(fixture.application.m_messageBoxes.first()));
    }

    // The project reader takes each older element as one array, a pair's
    // included; a single top keeps its own coupling switch.
    void olderProjectListsEveryElement()
    {
        XmlFixture fixture;
        const QDomDocument document = ReadFixture(QStringLiteral("older-main-arrays.kvjx"));
        SourceGroupsManager* manager = fixture.project.GetSourceGroupsManager();
        QVERIFY(manager->ReadSourceGroups(document.documentElement(), /*olderThan677=*/false));
        const QList<QSharedPointer<MainArrayController>> arrays = manager->GetMainArrays(true);
        // The first element makes a pair, yet it counts as one entry here; its partner is reached
        // through GetNext.
        QCOMPARE(arrays.size(), 2);
        QVERIFY(arrays.at(0)->GetNext());
        const QSharedPointer<MainArrayController> single = arrays.at(1);
        QCOMPARE(single->GetName(), QStringLiteral("Delay"));
        QVERIFY(!single->GetNext());
        QCOMPARE(single->GetMounting(), Trevalo::MountingFlown);
        QVERIFY(single->GetMute());
        QCOMPARE(single->GetOrigin().y(), 2.0);
        const QList<QSharedPointer<Loudspeaker>> cabinets = single->GetLoudspeakers(false, true);
        QCOMPARE(cabinets.size(), 1);
        QCOMPARE(cabinets.first()->GetSwitch(1), 1);
        // The cabinet has 0 on switch 3 while the array's setting for tops is 2. The single
        // cabinet's own value must not be overwritten by that of the array.
        QCOMPARE(cabinets.first()->GetSwitch(3), 0);
        QCOMPARE(single->GetSwitch(1, Trevalo::LoudspeakerTop), 1);
        QCOMPARE(single->GetSwitch(3, Trevalo::LoudspeakerTop), 2);
    }

    void olderElementWithNothingUsableFails_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("messages");
        QTest::newRow("series not loaded") << "Type=\"Nowhere\"" << QStringList{"Line-Top-2way"} << false << 1;
        // The same unknown model twice leaves no cabinet and still gives a single message.
        QTest::newRow("no model of the series")
            << "Type=\"Jasper\"" << QStringList{"Retired-Model", "Retired-Model"} << false << 1;
        // A missing type is taken as Jasper, so the element is read without a message.
        QTest::newRow("no type means Jasper") << "" << QStringList{"Line-Top-2way"} << true << 0;
        QTest::newRow("an empty array") << "Type=\"Jasper\"" << QStringList{} << true << 0;
        // The series is unknown, but with no cabinets there is nothing to lose: reading succeeds
        // silently, unlike in the first row, where a cabinet needed the series.
        QTest::newRow("an empty array of no loaded series") << "Type=\"Nowhere\"" << QStringList{} << true << 0;
    }

    void olderElementWithNothingUsableFails()
    {
        QFETCH(QString, attributes);
        QFETCH(QStringList, boxes);
        QFETCH(bool, read);
        QFETCH(int, messages);
        XmlFixture fixture;
        QDomDocument document;
        const QDomElement element = OlderElement(document, attributes, boxes);
        const auto array = fixture.MakeArray();
        QCOMPARE(array->Read(element, /*fromOlderProject=*/true, 0), read);
        QCOMPARE(fixture.application.m_messageBoxes.size(), messages);
    }

    // Elements up to version 5 held one coupling-filter setting; arrays
    // whose tops have contour coupling take it as a low and a mid index and
    // say so once for the pair.
    void oldCouplingFilterSettingIsConverted_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("contour");
        QTest::addColumn<bool>("converted");
        QTest::newRow("version 5, contour coupling") << 5 << true << true;
        QTest::newRow("version 5, plain coupling") << 5 << false << false;
        // The same stored element is used in all rows; what changes is the version handed to Read.
        QTest::newRow("version 6 is taken as stored") << 6 << true << false;
    }

    void oldCouplingFilterSettingIsConverted()
    {
        QFETCH(int, version);
        QFETCH(bool, contour);
        QFETCH(bool, converted);
        XmlFixture fixture;
        // Without this call the tops have no contour coupling, and the old setting stays on switch
        // 3.
        if (contour)
            fixture.GiveTopsContourCoupling();
        const QDomDocument document = ReadFixture(QStringLiteral("main-array-version5.kvea"));
        const QDomElement element = document.documentElement().firstChildElement(QStringLiteral("MainArray"));
        QVERIFY(!element.isNull());
        const auto array = fixture.MakeArray();
        QVERIFY(array->Read(element, false, version));
        QVERIFY(array->GetNext());
        QCOMPARE(array->GetLoudspeakerCount(), 2);

        // There are three outcomes: a converted array gets the low index worked out from the old
        // value 3, version 6 takes the stored 12, and version 5 without contour coupling stays at
        // 0. The mid index below follows the same pattern with a stored 2.
        const int low = converted ? CouplingFilterProvider::ConvertToLowIndexFromOldCpl(3) : (version >= 6 ? 12 : 0);
        const int mid = converted ? CouplingFilterProvider::ConvertToMidIndexFromOldCpl(3) : (version >= 6 ? 2 : 0);
        for (const QSharedPointer<MainArrayController>& side : {array, array->GetNext()})
        {
            // Conversion moves the setting away: switch 3 drops from 3 to 0 once switches 4 and 5
            // have taken over.
            QCOMPARE(side->GetSwitch(3, Trevalo::LoudspeakerTop), converted ? 0 : 3);
            QCOMPARE(side->GetSwitch(4, Trevalo::LoudspeakerTop), low);
            // The subwoofers' setting is expected to match the tops', although just the top's
            // controller was given these switches.
            QCOMPARE(side->GetSwitch(4, Trevalo::LoudspeakerSub), low);
            QCOMPARE(side->GetSwitch(5, Trevalo::LoudspeakerTop), mid);
            QCOMPARE(side->GetSwitch(5, Trevalo::LoudspeakerSub), mid);
        }
        const QString text = QStringLiteral("The configuration of CPL filters has been enhanced. Your previous CPL "
                                            "settings have been automatically converted into matching settings.");
        // Comparing the whole list checks the text and also that a pair shows it once and not once
        // per side.
        QCOMPARE(fixture.application.m_messageBoxes, converted ? QStringList{text} : QStringList{});
    }

    // Files of versions whose subwoofer setups must be fixed: the
    // subwoofers of a Beamcraft array take the Beamcraft setup on reading.
    // A project that has opened no file counts as such a version.
    void subwooferSetupsOfOlderFilesAreFixed_data()
    {
        QTest::addColumn<bool>("fixNeeded");
        QTest::addColumn<bool>("beamcraft");
        QTest::addColumn<int>("setup");
        // The setup stored in the file is the same in all three rows; the version handling and the
        // Beamcraft flag decide what it becomes.
        QTest::newRow("fix needed, Beamcraft") << true << true << int(LoudspeakerSetupBeamcraft);
        // The cabinet's own fix takes the stored setup back to key 0.
        QTest::newRow("fix needed, no Beamcraft") << true << false << int(LoudspeakerSetupKey0);
        // A current file needs no fix, so the stored setup is kept even with Beamcraft on.
        QTest::newRow("current file, Beamcraft") << false << true << int(LoudspeakerSetupMainArraySubKey1);
    }

    void subwooferSetupsOfOlderFilesAreFixed()
    {
        QFETCH(bool, fixNeeded);
        QFETCH(bool, beamcraft);
        QFETCH(int, setup);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("setups.kvpr"));
        XmlFixture fixture;
        // With the sub as default model, the one cabinet created below is a subwoofer, the kind
        // this fix is about.
        fixture.jasper->defaultDescriptor = fixture.jasperSub;
        {
            const auto array = qSharedPointerDynamicCast<MainArrayController>(
                fixture.project.GetSourceGroupsManager()->AddSourceGroup(Trevalo::SourceGroupMainArray));
            QVERIFY(array);
            array->SetPair(false);
            array->SetLoudspeakerSeries(fixture.jasper);
            array->SetLoudspeakerCount(1);
            if (beamcraft)
                array->SetBeamcraftEnabled(true, /*clearSettings=*/false);
            QCOMPARE(array->GetLoudspeakerCount(), 1);
            // Set after Beamcraft is enabled, so that the file holds this setup whatever enabling
            // did to the cabinet.
            array->GetLoudspeakers(false, true).first()->SetLoudspeakerSetupId(LoudspeakerSetupMainArraySubKey1);
            ReleaseAmplifierChannels(array);
            const Trevalo::ReturnData saved = fixture.project.WriteToFile(path);
            QVERIFY2(!saved.IsError(), qPrintable(saved.message));
        }
        // A second project with its own services does the reading, so nothing is left over from
        // the one that wrote the file.
        ProjectFixture reopened;
        QSharedPointer<MainArrayController> array;
        SqlFile file(path);
        // The two branches differ in who reads. Here the array reads itself over a bare
        // connection, since a project that has opened a file of the current version would no
        // longer ask for the fix.
        if (fixNeeded)
        {
            QVERIFY(file.IsOpen());
            // The project does not open the file itself in this branch, so the table versions are
            // read by hand before the array reads its tables.
            QVERIFY(reopened.project.GetProjectServiceProvider()
                        ->GetTableVersions()
                        ->ReadDbTableVersions(file.Connection())
                        .IsSuccess());
            array = QSharedPointer<MainArrayController>::create(
                &reopened.application, reopened.project.GetProjectServiceProvider(), true);
            // Read is given a connection and no id, so the array must already carry the id of its
            // stored row.
            array->SetUniqueId(
                file.Value(QStringLiteral("SELECT SourceGroupId FROM SourceGroups WHERE Type = 1")).toULongLong());
            QVERIFY(reopened.project.IsFixLoudspeakerSetupsNeeded());
            QVERIFY2(array->Read(file.Connection()), qPrintable(array->GetReadFailureReason()));
        }
        else
        {
            // A code of 0 is stricter than not being an error: it also rules out a warning.
            const Trevalo::ReturnData read = reopened.project.ReadDatabaseFile(path);
            QVERIFY2(read.code == 0, qPrintable(read.message));
            QVERIFY(!reopened.project.IsFixLoudspeakerSetupsNeeded());
            // value(0) gives a null pointer for an empty list, which the check after the branches
            // catches; at(0) would assert instead.
            array = reopened.project.GetSourceGroupsManager()->GetMainArrays(true).value(0);
        }
        QVERIFY(array);
        QCOMPARE(array->IsBeamcraftEnabled(), beamcraft);
        const QList<QSharedPointer<Loudspeaker>> cabinets = array->GetLoudspeakers(false, true);
        QCOMPARE(cabinets.size(), 1);
        QCOMPARE(int(cabinets.first()->GetLoudspeakerSetupId()), setup);
    }

    // The inclinometer is stored by its device's id and assigned again on
    // reading when the flying frame can carry it.
    void inclinometerThroughTheProjectFile_data()
    {
        QTest::addColumn<bool>("carrying");
        QTest::newRow("frame carries an inclinometer") << true;
        QTest::newRow("frame without inclinometer") << false;
    }

    void inclinometerThroughTheProjectFile()
    {
        QFETCH(bool, carrying);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("tiltmark.kvpr"));
        XmlFixture fixture;
        RiggingHardwareDescriptor carryingFrame(MechanicsDataFile(QStringLiteral("frame_tiltmark.json")));
        // The cast gives both branches of the conditional the common type QObject pointer.
        fixture.jasper->flyingFrame = carrying ? static_cast<QObject*>(&carryingFrame) : fixture.frameDescriptor;
        {
            const auto array = qSharedPointerDynamicCast<MainArrayController>(
                fixture.project.GetSourceGroupsManager()->AddSourceGroup(Trevalo::SourceGroupMainArray));
            QVERIFY(array);
            array->SetPair(false);
            array->SetName(QStringLiteral("Main"));
            array->SetLoudspeakerSeries(fixture.jasper);
            array->SetLoudspeakerCount(2);
            // The flag is switched on in both rows, even with the frame that cannot carry the
            // device. The file therefore holds an inclinometer either way, and reading is what
            // decides.
            array->EnableTiltmark(true, /*withPartner=*/false);
            QVERIFY(array->GetTiltmarkDevice());
            ReleaseAmplifierChannels(array);
            const Trevalo::ReturnData saved = fixture.project.WriteToFile(path);
            QVERIFY2(!saved.IsError(), qPrintable(saved.message));
        }
        ProjectFixture reopened;
        const Trevalo::ReturnData read = reopened.project.ReadDatabaseFile(path);
        QVERIFY2(read.code == 0, qPrintable(read.message));
        const QSharedPointer<MainArrayController> array =
            reopened.project.GetSourceGroupsManager()->GetMainArrays(true).value(0);
        QVERIFY(array);
        // With a frame that cannot carry it, the stored flag is dropped while the project still
        // opens without a warning.
        QCOMPARE(array->IsTiltmarkEnabled(), carrying);
        const QList<TiltmarkDevice*> devices = reopened.project.GetDevicesManager()->GetTiltmarkDevices();
        if (carrying)
        {
            QCOMPARE(devices.size(), 1);
            // The array holds the very device the project lists, so reading did not make a second
            // one.
            QCOMPARE(array->GetTiltmarkDevice(), devices.first());
            QCOMPARE(devices.first()->GetAssignedMainArray(), array.data());
            QCOMPARE(devices.first()->GetName(), QStringLiteral("TQ Main"));
        }
        else
        {
            QVERIFY(!array->GetTiltmarkDevice());
        }
    }

    // A stored mounting the series does not offer (it offers flown and the
    // cart, as Basalt does) becomes its first offered one, and the reader
    // says so; an offered one is kept without a word.
    void storedMountingIsOneTheSeriesOffers_data()
    {
        QTest::addColumn<MountingSource>("source");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("read");
        const int flown = Trevalo::MountingFlown;
        const int stacked = Trevalo::MountingStacked;
        const int cart = Trevalo::MountingStackedCart;
        QTest::newRow("project file, stacked") << MountingSource::ProjectFile << stacked << flown;
        // The value 9 matches no mounting at all. It can be stored because the test writes the
        // column directly.
        QTest::newRow("project file, a number outside the mountings") << MountingSource::ProjectFile << 9 << flown;
        QTest::newRow("project file, the cart") << MountingSource::ProjectFile << cart << cart;
        // The XML rows store the mounting as text, whereas the project file rows store a number.
        QTest::newRow("current element, stacked") << MountingSource::CurrentElement << stacked << flown;
        QTest::newRow("current element, the cart") << MountingSource::CurrentElement << cart << cart;
        QTest::newRow("array file, stacked") << MountingSource::ArrayFile << stacked << flown;
        QTest::newRow("older element, stacked") << MountingSource::OlderElement << stacked << flown;
    }

    void storedMountingIsOneTheSeriesOffers()
    {
        QFETCH(MountingSource, source);
        QFETCH(int, stored);
        QFETCH(int, read);
        XmlFixture fixture;
        // The order matters: flown comes first and is therefore what a refused mounting turns
        // into.
        fixture.jasper->mountings = {Trevalo::MountingFlown, Trevalo::MountingStackedCart};
        // A warning is expected exactly when the value read differs from the stored one, so the
        // table needs no column for it.
        const bool warned = stored != read;
        QTemporaryDir folder;
        // The text by which the warning names the stored mounting. A value without a name is shown
        // as its number, so 9 is expected as "9".
        const QString storedText = stored == Trevalo::MountingStacked ? QStringLiteral("stacked")
            : stored == Trevalo::MountingStackedCart                  ? QStringLiteral("stacked cart")
                                                                      : QString::number(stored);
        QSharedPointer<MainArrayController> array;
        QStringList warnings;
        if (source == MountingSource::ProjectFile)
        {
            const QString path = folder.filePath(QStringLiteral("mounting.kvpr"));
            {
                const auto written = qSharedPointerDynamicCast<MainArrayController>(
                    fixture.project.GetSourceGroupsManager()->AddSourceGroup(Trevalo::SourceGroupMainArray));
                QVERIFY(written);
                written->SetName(QStringLiteral("Main"));
                written->SetLoudspeakerSeries(fixture.jasper);
                const Trevalo::ReturnData saved = fixture.project.WriteToFile(path);
                QVERIFY2(!saved.IsError(), qPrintable(saved.message));
            }
            // The statement has no WHERE clause, so the rows of both sides are changed. SQL is
            // used because it can store values the series does not offer.
            QVERIFY(ChangeStoredFile(path, QStringLiteral("UPDATE SourceGroups SET Mounting = %1").arg(stored)));
            ProjectFixture reopened;
            const Trevalo::ReturnData opened = reopened.project.ReadDatabaseFile(path);
            QVERIFY2(!opened.IsError(), qPrintable(opened.message));
            // An adjusted mounting opens with a warning code and not with an error; with an
            // offered mounting the code is 0.
            QCOMPARE(opened.code, warned ? Trevalo::ReturnWarningResolved : 0);
            if (warned)
                QVERIFY2(opened.message.contains(storedText), qPrintable(opened.message));
            array = reopened.project.GetSourceGroupsManager()->GetMainArrays(true).value(0);
            QVERIFY(array);
            QCOMPARE(int(array->GetMounting()), read);
            // A group added by the manager is a pair, so the partner is checked without a call to
            // SetPair.
            QCOMPARE(int(array->GetNext()->GetMounting()), read);
            warnings = array->GetReadWarnings() + array->GetNext()->GetReadWarnings();
            // Each side keeps its own warning, so a refused mounting gives two in total.
            QCOMPARE(warnings.size(), warned ? 2 : 0);
            // The open names each text once.
            for (const QString& warning : warnings)
                QCOMPARE(opened.message.count(warning), 1);
        }
        else
        {
            QDomDocument document;
            QDomElement element;
            if (source == MountingSource::OlderElement)
            {
                // The element names no type, so it is read as Jasper.
                element = OlderElement(document, QStringLiteral("Mounting=\"stacked\""), {"Line-Top-2way"});
            }
            else
            {
                document.setContent(QStringLiteral("<MainArray Name=\"A\" Type=\"Jasper\" Mono=\"1\" "
                                                   "Mounting=\"%1\"><Box Name=\"Line-Top-2way\"/></MainArray>")
                                        .arg(storedText));
                element = document.documentElement();
            }
            array = fixture.MakeArray();
            if (source == MountingSource::ArrayFile)
            {
                QDomDocument file;
                QDomElement root = file.createElement(QStringLiteral("MainArrays"));
                root.setAttribute(QStringLiteral("Version"), 6);
                // The element belongs to another document, so it is imported, here with its
                // children, before it can be appended.
                root.appendChild(file.importNode(element, true));
                file.appendChild(root);
                const QString path = folder.filePath(QStringLiteral("Main.kvea"));
                QFile out(path);
                QVERIFY(out.open(QIODevice::WriteOnly));
                out.write(file.toByteArray());
                // Closing writes out what is still buffered, which has to happen before the import
                // opens the same file.
                out.close();
                QString reason;
                QVERIFY2(array->ImportFromFile(path, reason), qPrintable(reason));
            }
            else
            {
                // Both kinds of element are passed with version 6 here; the flag alone tells the
                // reader which format to expect.
                QVERIFY(array->Read(element, source == MountingSource::OlderElement, 6));
            }
            QCOMPARE(int(array->GetMounting()), read);
            warnings = array->GetReadWarnings();
            QCOMPARE(warnings.size(), warned ? 1 : 0);
            // One message, from the read that takes the file (not from the
            // trial read of an imported file).
            QCOMPARE(fixture.application.m_messageBoxes.size(), warned ? 1 : 0);
            if (warned)
                QCOMPARE(fixture.application.m_messageBoxes.first(), warnings.first());
        }
        // Runs for all sources. Where the mounting was offered, the list is empty and nothing is
        // checked.
        for (const QString& warning : warnings)
        {
            // The warning must quote both mountings, the stored one and the one that took its
            // place.
            QVERIFY2(warning.contains(QStringLiteral("'%1'").arg(storedText)), qPrintable(warning));
            QVERIFY2(warning.contains(QStringLiteral("'flown'")), qPrintable(warning));
        }
    }

    // An element naming models the series does not offer is read without
    // them, names them in one message, and fails when none was left.
    void currentElementNamesUnknownModels()
    {
        XmlFixture fixture;
        QDomDocument document;
        document.setContent(QStringLiteral("<MainArray Name=\"A\" Type=\"Jasper\" Mono=\"1\">"
                                           "<Box Name=\"Line-Top-2way\"/><Box Name=\"Retired-Model\"/></MainArray>"));
        const auto array = fixture.MakeArray();
        QVERIFY(array->Read(document.documentElement(), false, 6));
        // One of the two cabinets is known to the series, so reading succeeds with that one.
        QCOMPARE(array->GetLoudspeakerCount(), 1);
        QCOMPARE(fixture.application.m_messageBoxes.size(), 1);
        QVERIFY(fixture.application.m_messageBoxes.first().contains(QStringLiteral("Retired-Model")));

        // The new content replaces the old tree in the same document, so the element is fetched
        // again for the second read.
        document.setContent(QStringLiteral("<MainArray Name=\"A\" Type=\"Jasper\" Mono=\"1\">"
                                           "<Box Name=\"Retired-Model\"/></MainArray>"));
        QVERIFY(!array->Read(document.documentElement(), false, 6));
    }
};

QTEST_GUILESS_MAIN(TestMainArrayXml)
#include "tst_mainarrayxml.moc"
