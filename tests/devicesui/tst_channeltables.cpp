// The channel tables of the network devices and their host: where each
// channel leads, the blinking of an ambiguous patch, the reset with Delete
// and the tables following the selected device.

#include "../projectfile/ProjectFileFixture.h"
#include "../widgets/WidgetTestSupport.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/Bridgeon.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Devices/Data/Matrixon.h"
#include "Devices/UI/ChannelTableBlinker.h"
#include "Devices/UI/IoChannelTableWidget.h"
#include "Devices/UI/MatrixChannelTableModel.h"
#include "Devices/UI/MatrixChannelTableView.h"
#include "Devices/UI/NetworkBridgeChannelTableModel.h"
#include "Devices/UI/NetworkBridgeChannelTableView.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace TrevaloTables;

namespace
{
// A project with a signal engine, a bridge and a digital amplifier.
struct Network
{
    // Builds the devices inside the fixture's project and keeps plain pointers to them. The struct
    // never deletes them, and they are of use only while the fixture lives, which is why the tests
    // declare their Network before any view.
    Network()
    {
        DevicesManager* devices = fixture.project.GetDevicesManager();
        manager = devices->GetAudioNetworkDevicesManager();
        // The cast is not checked at run time, so the type asked for and the class cast to have to
        // be changed together.
        matrixon = static_cast<Matrixon*>(manager->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Matrixon));
        bridgeon = static_cast<Bridgeon*>(manager->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Bridgeon));
        amplifier = devices->GetAmplifiersManager()->AddAmplifier(Trevalo::DeviceModelOsprey);
        // The amplifier is switched to digital input because Input() asks it for AES channels.
        amplifier->SetInputType(Amplifier::InputModeDigital, false);
        connectors = devices->GetIoChannelConnectorsManager();
    }

    // All four helpers count channels from 1, while table rows count from 0: channel 7 is found in
    // row 6. The engine reaches the bridge over Dante, and the bridge reaches the amplifier over
    // AES.
    AmplifierInputChannel* Input(int n) const { return amplifier->GetAmplifierInputChannel(Trevalo::ProtocolAes, n); }
    IoChannel* EngineOutput(int n) const { return matrixon->GetOutputChannel(Trevalo::ProtocolDante, n); }
    IoChannel* BridgeInput(int n) const { return bridgeon->GetInputChannel(Trevalo::ProtocolDante, n); }
    IoChannel* BridgeOutput(int n) const { return bridgeon->GetOutputChannel(Trevalo::ProtocolAes, n); }

    // Signal-engine output, bridge channel, amplifier input.
    bool Chain(AmplifierInputChannel* input, int engine, int bridge) const
    {
        // ConnectChannels takes the receiving channel first, then the source, and code 0 means
        // success. Both links carry the id of the same amplifier input, which ties them into one
        // path. If the first link fails, the second is not tried. Chain(Input(1), 7, 3) leads
        // engine output 7 to bridge input 3, and bridge output 3 to amplifier input 1.
        return connectors->ConnectChannels(BridgeInput(bridge), EngineOutput(engine), input->GetUniqueId()).code == 0
            && connectors->ConnectChannels(input, BridgeOutput(bridge), input->GetUniqueId()).code == 0;
    }

    // Declared first, so the project exists before the constructor body fills the pointers below.
    TestSupport::ProjectFixture fixture;
    AudioNetworkDevicesManager* manager = nullptr;
    Matrixon* matrixon = nullptr;
    Bridgeon* bridgeon = nullptr;
    Amplifier* amplifier = nullptr;
    IoChannelConnectorsManager* connectors = nullptr;
};

// Reads what the user sees, as data() without a role means the display role. Row and column count
// from 0.
QString Text(const QAbstractItemModel* model, int row, int column)
{
    return model->data(model->index(row, column)).toString();
}
} // namespace

// Each test function builds its own Network, so patches, selections and recorded message boxes do
// not carry over from one row of test data to the next.
class TestChannelTables : public QObject
{
    Q_OBJECT

private:
    // As a member it is there before the first test function and stays until the last has
    // finished, so all views are created and destroyed within its lifetime.
    TestSupport::ToolkitFixture m_toolkit;

private slots:
    void engineRowsFollowThePatch_data()
    {
        QTest::addColumn<QString>("patch");
        // The word "bridge" in these lists is only a placeholder. The device gets its name at run
        // time, and the test puts that name in before it compares.
        QTest::addColumn<QStringList>("cells");
        // Columns 2 to 7 of row 7 (output 7).
        QTest::newRow("no patch") << QString() << QStringList{"--", "--", "--", "--", "--", "--"};
        QTest::newRow("through the bridge's channel 3")
            << QStringLiteral("bridge") << QStringList{"bridge", "3", "--", "1", "--", "--"};
        QTest::newRow("straight to the amplifier: not a network device")
            << QStringLiteral("direct") << QStringList{"--", "--", "--", "1", "--", "--"};
        // An output with two targets has no single device to show, so the first cell says so and
        // the other five stay at "--".
        QTest::newRow("to two amplifier inputs")
            << QStringLiteral("twice") << QStringList{"Not distinct", "--", "--", "--", "--", "--"};
    }
    void engineRowsFollowThePatch()
    {
        QFETCH(QString, patch);
        QFETCH(QStringList, cells);
        Network network;
        if (patch == QLatin1String("bridge"))
            QVERIFY(network.Chain(network.Input(1), 7, 3));
        else
        {
            // An empty patch gives an empty list, so the loop below connects nothing and the row
            // tests the untouched table.
            const QList<int> inputs = patch == QLatin1String("twice") ? QList<int>{1, 2}
                : patch == QLatin1String("direct")                    ? QList<int>{1}
                                                                      : QList<int>{};
            // Each connection carries the id of its own amplifier input. With inputs 1 and 2 this
            // gives output 7 two separate patches, which is the ambiguous case.
            for (int n : inputs)
                QCOMPARE(
                    network.connectors
                        ->ConnectChannels(network.Input(n), network.EngineOutput(7), network.Input(n)->GetUniqueId())
                        .code,
                    0);
        }
        MatrixChannelTableView view(&network.fixture.application, nullptr);
        // The tester is attached before the device is set, so it also watches the table being
        // filled. In this mode a broken model rule fails the test. It is declared after the view
        // and therefore goes before the model does.
        QAbstractItemModelTester tester(view.GetModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.SetAudioNetworkDevice(network.matrixon);
        const QAbstractItemModel* model = view.GetModel();
        // The table has one row for each of the engine's 64 outputs, whether patched or not.
        QCOMPARE(model->rowCount(), 64);
        QCOMPARE(model->columnCount(), 11);
        QCOMPARE(Text(model, 6, MatrixChannelOutput), QStringLiteral("7"));
        QStringList shown;
        for (int column = MatrixChannelTargetDevice; column <= MatrixChannelTargetSource; ++column)
            shown << Text(model, 6, column);
        // The placeholder is replaced in the expected cells. The other cells hold only numbers,
        // dashes or "Not distinct", so nothing else changes.
        cells.replaceInStrings(QStringLiteral("bridge"), network.bridgeon->GetName());
        QCOMPARE(shown, cells);
        const QModelIndex device = model->index(6, MatrixChannelTargetDevice);
        // Tooltip, font and timer all hang on the same condition, so one flag gives the expected
        // value for each of the checks below.
        const bool blinking = patch == QLatin1String("twice");
        QCOMPARE(model->data(device, Qt::ToolTipRole).toString(),
            blinking ? QStringLiteral("Select this row and press DEL to reset all patches to this channel.")
                     : QString());
        // An invalid font value leaves the view with its normal font; only an ambiguous row
        // supplies one of its own.
        QCOMPARE(model->data(device, Qt::FontRole).isValid(), blinking);
        QCOMPARE(view.GetModel()->GetBlinker()->IsRunning(), blinking);
        // The name can be edited, but the target is a result of the patch and stays read-only.
        QCOMPARE(model->flags(model->index(6, MatrixChannelName)) & Qt::ItemIsEditable, Qt::ItemIsEditable);
        QCOMPARE(model->flags(device) & Qt::ItemIsEditable, Qt::NoItemFlags);
    }

    // "Not distinct" turns bold and normal by turns; once the second patch
    // is gone the cell shows the device again and the timer stops.
    void notDistinctBlinksUntilThePatchIsSettled()
    {
        Network network;
        // Engine output 9 goes to bridge inputs 1 and 2, so row 8 has two targets although both
        // belong to the same device.
        for (int n : {1, 2})
            QCOMPARE(
                network.connectors
                    ->ConnectChannels(network.BridgeInput(n), network.EngineOutput(9), network.Input(n)->GetUniqueId())
                    .code,
                0);
        MatrixChannelTableView view(&network.fixture.application, nullptr);
        view.SetAudioNetworkDevice(network.matrixon);
        MatrixChannelTableModel* model = view.GetModel();
        // A short interval keeps the test quick. The 1000 ms below are only the longest wait for
        // one repaint.
        model->GetBlinker()->SetInterval(20);
        const QModelIndex cell = model->index(8, MatrixChannelTargetDevice);
        QCOMPARE(model->data(cell).toString(), QStringLiteral("Not distinct"));
        // The spy is created after the table has been filled, so it records the repaints of the
        // blinking and not those of the setup.
        QSignalSpy repaints(model, &QAbstractItemModel::dataChanged);
        QList<int> weights;
        for (int i = 0; i < 3; ++i)
        {
            // Waiting runs the event loop, without which the timer could not fire. It returns at
            // the next repaint, so each round sees one change of the font.
            QVERIFY(repaints.wait(1000));
            QCOMPARE(repaints.last().at(0).value<QModelIndex>().column(), int(MatrixChannelTargetDevice));
            weights << model->data(cell, Qt::FontRole).value<QFont>().weight();
        }
        // 75 is bold and 50 is normal on the QFont scale used here, so the first repaint shows
        // bold.
        QCOMPARE(weights, (QList<int>{75, 50, 75}));
        IoChannelConnector* second = network.BridgeInput(2)->GetConnectors(false).first();
        // Only the link to bridge input 2 is cut. The one to input 1 remains, so the cell has a
        // single target again and can show the bridge's name.
        second->Disconnect(network.BridgeInput(2));
        QCOMPARE(model->data(cell).toString(), network.bridgeon->GetName());
        // No event loop runs between the disconnect and these checks, so the model has to follow
        // the change at once and not at the next tick of the timer.
        QVERIFY(!model->GetBlinker()->IsRunning());
        QVERIFY(!model->data(cell, Qt::FontRole).isValid());
    }

    void bridgeRowsFollowThePatch()
    {
        Network network;
        // The chain uses amplifier input 1, so inputs 2 and 3 are still free for the ambiguous
        // output below.
        QVERIFY(network.Chain(network.Input(1), 7, 3));
        // Output 5 of the bridge goes to two amplifier inputs.
        for (int n : {2, 3})
            QCOMPARE(network.connectors
                         ->ConnectChannels(network.Input(n), network.BridgeOutput(5), network.Input(n)->GetUniqueId())
                         .code,
                0);
        NetworkBridgeChannelTableView view(&network.fixture.application, nullptr);
        QAbstractItemModelTester tester(view.GetModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.SetAudioNetworkDevice(network.bridgeon);
        const QAbstractItemModel* model = view.GetModel();
        QCOMPARE(model->rowCount(), 16);
        for (int row = 0; row < 16; ++row)
            QCOMPARE(Text(model, row, NetworkBridgeChannelNumber), QString::number(row + 1));
        // Row 2 is bridge channel 3, whose input comes from engine output 7. The row shows the
        // device and the number of that source.
        QCOMPARE(Text(model, 2, NetworkBridgeChannelInputDevice), network.matrixon->GetName());
        QCOMPARE(Text(model, 2, NetworkBridgeChannelInputChannel), QStringLiteral("7"));
        // Row 0 has no patch on either side and shows dashes. It is the counterpart to the filled
        // row 2 and the ambiguous row 4.
        QCOMPARE(Text(model, 0, NetworkBridgeChannelInputDevice), QStringLiteral("--"));
        QCOMPARE(Text(model, 0, NetworkBridgeChannelAssignments), QStringLiteral("--"));
        QCOMPARE(Text(model, 4, NetworkBridgeChannelAssignments), QStringLiteral("Not distinct"));
        QCOMPARE(model->data(model->index(4, NetworkBridgeChannelAssignments), Qt::ToolTipRole).toString(),
            QStringLiteral("Select this row and press DEL to reset all patches to this channel."));
        // One ambiguous row, here channel 5, is enough to keep the timer of the whole table
        // running.
        QVERIFY(view.GetModel()->GetBlinker()->IsRunning());
        // The name column edits the name of the bridge's output channel, not that of the input in
        // the same row.
        QCOMPARE(model->data(model->index(0, NetworkBridgeChannelName), Qt::EditRole).toString(),
            network.BridgeOutput(1)->GetChannelName());
    }

    void deleteResetsTheSelectedChannels_data()
    {
        QTest::addColumn<bool>("bridge");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("removed");
        // Both tables are tested with both answers, because the same question can remove different
        // links depending on the table it was asked from.
        QTest::newRow("bridge, Yes") << true << int(ApplicationExtended_Interface::ButtonYes) << true;
        QTest::newRow("bridge, No") << true << int(ApplicationExtended_Interface::ButtonNo) << false;
        QTest::newRow("signal engine, Yes") << false << int(ApplicationExtended_Interface::ButtonYes) << true;
        QTest::newRow("signal engine, No") << false << int(ApplicationExtended_Interface::ButtonNo) << false;
    }
    void deleteResetsTheSelectedChannels()
    {
        QFETCH(bool, bridge);
        QFETCH(int, answer);
        QFETCH(bool, removed);
        Network network;
        // Channel 3 is used on the engine and on the bridge, so row 2 is the patched one in either
        // table and the steps below need no second case.
        QVERIFY(network.Chain(network.Input(1), 3, 3));
        std::unique_ptr<IoChannelTableView_Abstract> view;
        if (bridge)
            view = std::make_unique<NetworkBridgeChannelTableView>(&network.fixture.application, nullptr);
        else
            view = std::make_unique<MatrixChannelTableView>(&network.fixture.application, nullptr);
        // Both branches are cast to the base class, since the two device pointers have no common
        // type that the conditional operator could pick.
        view->SetAudioNetworkDevice(bridge ? static_cast<AudioNetworkDevice_Abstract*>(network.bridgeon)
                                           : static_cast<AudioNetworkDevice_Abstract*>(network.matrixon));
        view->selectRow(2);
        QCOMPARE(view->GetSelectedChannelsIds(), QList<int>{3});
        // The answer has to be queued before the key is pressed, because the question comes up
        // while the key press is being handled.
        network.fixture.application.m_messageBoxAnswers << answer;
        QTest::keyClick(view.get(), Qt::Key_Delete);
        // value(0) gives an empty string if no box was shown, so a missing question fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(network.fixture.application.m_messageBoxTitles.value(0), QStringLiteral("Reset channels"));
        QCOMPARE(network.fixture.application.m_messageBoxes.value(0),
            QStringLiteral("Are you sure you want to reset the patch of all selected channels?"));
        // The link from engine output 3 to bridge input 3 belongs to both tables, so Yes removes
        // it from either one. After Yes in the engine's table, bridge output 3 is still patched;
        // after Yes in the bridge's table, both links are gone.
        QCOMPARE(network.EngineOutput(3)->IsPatched(), !removed);
        // The bridge's own patch to the amplifier goes only from its table.
        QCOMPARE(network.BridgeOutput(3)->IsPatched(), !(removed && bridge));
    }

    // Deselecting the only row selects the first again; rebuilding keeps
    // the selected rows.
    void selectionNeverStaysEmpty()
    {
        Network network;
        NetworkBridgeChannelTableView view(&network.fixture.application, nullptr);
        view.SetAudioNetworkDevice(network.bridgeon);
        // Setting the device already selects the first row, so there is a selected channel before
        // the user does anything.
        QCOMPARE(view.GetSelectedChannelsIds(), QList<int>{1});
        // The first call replaces the selection with row 1 and the second adds row 4, which makes
        // the channels 2 and 5.
        view.selectionModel()->select(
            view.GetModel()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view.selectionModel()->select(
            view.GetModel()->index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The selection is also written to the device's channels. It is checked once on an output
        // and once on an input, as a row of this table stands for both.
        QVERIFY(network.BridgeOutput(2)->IsSelected());
        QVERIFY(network.BridgeInput(5)->IsSelected());
        view.RecreateTable();
        // The parentheses protect the comma in the list from the macro.
        QCOMPARE(view.GetSelectedChannelsIds(), (QList<int>{2, 5}));
        view.selectionModel()->clearSelection();
        QCOMPARE(view.GetSelectedChannelsIds(), QList<int>{1});
    }

    void renameEmitsOnlyOnAChange()
    {
        Network network;
        MatrixChannelTableView view(&network.fixture.application, nullptr);
        view.SetAudioNetworkDevice(network.matrixon);
        MatrixChannelTableModel* model = view.GetModel();
        QSignalSpy updates(model, &MatrixChannelTableModel::EditorUpdateNecessary);
        const QModelIndex name = model->index(0, MatrixChannelName);
        // Writing back the value just read counts as success but must not send the signal, or
        // merely opening and closing an editor would cause an update.
        QVERIFY(model->setData(name, model->data(name, Qt::EditRole)));
        QCOMPARE(updates.count(), 0);
        QVERIFY(model->setData(name, QStringLiteral("Front-L")));
        QCOMPARE(updates.count(), 1);
        // Row 0 is engine output 1; the new name has to reach the channel itself and not just the
        // table.
        QCOMPARE(network.EngineOutput(1)->GetChannelName(), QStringLiteral("Front-L"));
    }

    // A channel name with a control character is refused by the names
    // rule in both tables: the channel keeps its name and the user is told.
    void channelNamesFollowTheRule_data()
    {
        QTest::addColumn<bool>("engine");
        QTest::addColumn<QString>("typed");
        // An empty text here means that the name is accepted. Otherwise it is the part of the
        // message that names the character and its position, counted from 1: in "Front\tL" the tab
        // is the sixth character.
        QTest::addColumn<QString>("told");
        QTest::newRow("an engine output's name") << true << "Front-L" << QString();
        QTest::newRow("an engine output's name with a tab") << true << "Front\tL"
                                                            << "(U+0009 at position 6)";
        QTest::newRow("an engine output's name of a bell") << true << "\a"
                                                           << "(U+0007 at position 1)";
        QTest::newRow("a bridge output's name") << false << "Stage-1" << QString();
        // The escape ends the string on purpose or by need: a hex digit right after \x1b would be
        // read as part of the same character.
        QTest::newRow("a bridge output's name with an escape") << false << "Stage\x1b"
                                                               << "(U+001b at position 6)";
    }

    void channelNamesFollowTheRule()
    {
        QFETCH(bool, engine);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        Network network;
        MatrixChannelTableView engineView(&network.fixture.application, nullptr);
        NetworkBridgeChannelTableView bridgeView(&network.fixture.application, nullptr);
        engineView.SetAudioNetworkDevice(network.matrixon);
        bridgeView.SetAudioNetworkDevice(network.bridgeon);
        // The casts give both branches one type, and from here on the same steps serve either
        // table.
        QAbstractItemModel* model = engine ? static_cast<QAbstractItemModel*>(engineView.GetModel())
                                           : static_cast<QAbstractItemModel*>(bridgeView.GetModel());
        IoChannel* channel = engine ? network.EngineOutput(1) : network.BridgeOutput(1);
        const QString before = channel->GetChannelName();
        const QModelIndex name = model->index(0, engine ? int(MatrixChannelName) : int(NetworkBridgeChannelName));
        // setData returns true for a refused name as well, so its result does not tell whether the
        // name was taken. The channel and the message box do.
        QVERIFY(model->setData(name, typed));
        const QStringList& shown = network.fixture.application.m_messageBoxes;
        if (told.isEmpty())
        {
            QCOMPARE(channel->GetChannelName(), typed);
            // An accepted name must not bring up any message.
            QCOMPARE(shown, QStringList());
            return;
        }
        QCOMPARE(channel->GetChannelName(), before);
        // The table has to offer the old name again too, so that the next edit does not start from
        // the refused text.
        QCOMPARE(model->data(name, Qt::EditRole).toString(), before);
        QCOMPARE(shown.size(), 1);
        // Reading the first message relies on the size check above, which leaves the function if
        // there is none. Only the character and its position are compared, so the rest of the
        // wording may change.
        QVERIFY2(shown.first().contains(told), qPrintable(shown.first()));
    }

    void hostFollowsTheSelectedDevice()
    {
        Network network;
        IoChannelTableWidget host(&network.fixture.application, nullptr);
        // The host is not called directly; it reacts to the selection made in the manager. It
        // holds one table at a time, so one of the two getters returns null after each selection.
        network.manager->SelectAudioNetworkDevice(network.matrixon);
        QVERIFY(host.GetMatrixTableView());
        QVERIFY(!host.GetNetworkBridgeTableView());
        QCOMPARE(host.GetMatrixTableView()->GetModel()->rowCount(), 64);
        network.manager->SelectAudioNetworkDevice(network.bridgeon);
        QVERIFY(!host.GetMatrixTableView());
        QVERIFY(host.GetNetworkBridgeTableView());
        QCOMPARE(host.GetNetworkBridgeTableView()->GetModel()->rowCount(), 16);
        // Another device in the list leaves the shown table as it is.
        NetworkBridgeChannelTableView* shown = host.GetNetworkBridgeTableView();
        network.manager->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Bridgeon);
        // The pointers are compared, not the contents: the shown table has to be the same object,
        // so a selection or an open editor in it is not lost.
        QCOMPARE(host.GetNetworkBridgeTableView(), shown);
        // The signal is sent by hand to tell the host that no device is selected, without changing
        // the manager itself. Both tables have to go.
        emit network.manager->AudioNetworkDeviceSelected(nullptr);
        QVERIFY(!host.GetMatrixTableView());
        QVERIFY(!host.GetNetworkBridgeTableView());
    }

    // The bridge table holds the device's channels themselves: they leave
    // the table before the device goes.
    void removedBridgeLeavesItsTableFirst()
    {
        Network network;
        NetworkBridgeChannelTableView view(&network.fixture.application, nullptr);
        view.SetAudioNetworkDevice(network.bridgeon);
        QCOMPARE(view.GetModel()->rowCount(), 16);
        // The view is still open when its device is removed, and nobody tells it by hand. The test
        // does not use network.bridgeon after this call.
        network.manager->RemoveAudioNetworkDevice(network.bridgeon);
        QCOMPARE(view.GetModel()->rowCount(), 0);
        // The view forgets the device as well as the rows. Otherwise the rebuild in the next step
        // would ask a device that has left the project for its channels.
        QVERIFY(!view.GetAudioNetworkDevice());
        view.RecreateTable();
        QCOMPARE(view.GetModel()->rowCount(), 0);
    }
};

// The views are real widgets and the blinking needs an event loop, so these tests run with a full
// application object.
QTEST_MAIN(TestChannelTables)
#include "tst_channeltables.moc"
