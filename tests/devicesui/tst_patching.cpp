// The patch of the example project "Arena" on the program's own
// application object: the patch CSV read back as a spreadsheet script
// reads it, the patch tables' model and rows, and the devices page as the
// user sees it.

#include "../application/ApplicationTestMain.h"
#include "../application/ExampleProjectCopies.h"
#include "../support/CsvReadBack.h"
#include "../support/PrintoutReader.h"
#include "../support/RenderChecker.h"
#include "../support/ReviewPictures.h"
#include "Application/Controller/Preferences.h"
#include "Application/UI/ApplicationStyle.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "Devices/Data/Matrixon.h"
#include "Devices/Data/RemoteId.h"
#include "Devices/Data/TiltmarkDevice.h"
#include "Devices/UI/DevicesView.h"
#include "Devices/UI/FunctionGroupsTableWidget.h"
#include "Devices/UI/IoChannelTableWidget.h"
#include "Devices/UI/ChannelTableBlinker.h"
#include "Devices/UI/MatrixChannelTableModel.h"
#include "Devices/UI/MatrixChannelTableView.h"
#include "Devices/UI/TiltmarkDialog.h"
#include "Devices/UI/TiltmarkTableModel.h"
#include "Devices/UI/TiltmarkTableView.h"
#include "Devices/UI/SourceGroupPatchingTableModel.h"
#include "Devices/UI/SourceGroupPatchingTableView.h"
#include "Devices/UI/SourceGroupVeloxTableWidget.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/AudioNetworkDeviceSettingsWidget.h"
#include "SourceGroups/UI/AudioNetworkDeviceTableModel.h"
#include "SourceGroups/UI/AudioNetworkDeviceTableView.h"
#include "SourceGroups/UI/SourceGroupVeloxSettingsWidget.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TriStateButton.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextStream>
#include <QtTest>

using namespace TrevaloTables;

namespace
{
// A separator line's fields.
QStringList EmptyFields(int count)
{
    QStringList fields;
    for (int i = 0; i < count; ++i)
        fields << QString();
    return fields;
}

// Lets a test count the connections to a signal, as a rebuild must not
// multiply them.
struct ConnectionCount : QObject
{
    static int Of(const QObject* sender, const char* signal)
    {
        return static_cast<const ConnectionCount*>(sender)->receivers(signal);
    }
};
} // namespace

class TestPatching : public QObject
{
    Q_OBJECT

public:
    explicit TestPatching(Application& application) : m_application(application) {}

private:
    Application& m_application;
    QTemporaryDir m_folder;

    Project_Interface* Project() const { return m_application.GetProject(); }
    SourceGroupsManager* Groups() const { return Project()->GetSourceGroupsManager(); }
    ProjectSettings* Settings() const { return Project()->GetProjectServiceProvider()->GetProjectSettings().data(); }
    QSharedPointer<SourceGroup_Abstract> Group(const QString& name) const
    {
        for (const QSharedPointer<SourceGroup_Abstract>& group : Groups()->GetSourceGroups(true, true, false, true))
        {
            if (group->GetName() == name)
                return group;
        }
        return {};
    }

    QList<QStringList> ExportAndRead(QChar separator)
    {
        DevicesView view(&m_application, nullptr);
        view.SetupUi();
        const QString path = m_folder.filePath(QStringLiteral("patch.csv"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        {
            // As the main window hands the stream over: the locale's codec.
            QTextStream stream(&file);
            view.ExportCsv(stream);
        }
        file.close();
        TestSupport::CsvReadBack csv(path, separator);
        if (!csv.Error().isEmpty())
            qWarning("%s", qPrintable(csv.Error()));
        return csv.Rows();
    }

    // The manager announces only a changed selection: a new panel sees the
    // groups selected anew.
    void SelectFor(
        const SourceGroupVeloxSettingsWidget& panel, const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
    {
        Groups()->SetSelectedSources({});
        Groups()->SetSelectedSources(groups);
        QCOMPARE(panel.GetSourceGroups(), groups);
    }

    static int FindRow(const QList<QStringList>& rows, int field, const QString& text, int from = 0)
    {
        for (int i = from; i < rows.size(); ++i)
        {
            if (rows.at(i).value(field) == text)
                return i;
        }
        return -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QString arena;
        for (const QString& path : TestSupport::ExampleProjects())
        {
            if (path.endsWith(QStringLiteral("/Arena.kvpr")))
                arena = path;
        }
        QVERIFY2(!arena.isEmpty(), "the example project Arena is not staged");
        const QString copy = m_folder.filePath(QStringLiteral("Arena.kvpr"));
        QVERIFY(QFile::copy(arena, copy));
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(!m_application.LoadProject(copy, false).IsError());
        QVERIFY(Group(QStringLiteral("Main")));
        QVERIFY(Group(QStringLiteral("SUB")));
        QVERIFY(Group(QStringLiteral("Front fills")));
    }

    void init()
    {
        Settings()->EnableAudioNetworking(false);
        m_application.GetPreferences()->SetCsvSeparator(Trevalo::CsvSeparatorSemicolon);
    }

    void csvLinesHaveTheirFields_data()
    {
        QTest::addColumn<int>("separator");
        QTest::addColumn<bool>("networking");
        QTest::addColumn<int>("fields");
        QTest::newRow("semicolon, no network columns") << int(Trevalo::CsvSeparatorSemicolon) << false << 11;
        QTest::newRow("comma, no network columns") << int(Trevalo::CsvSeparatorComma) << false << 11;
        QTest::newRow("semicolon with the network columns") << int(Trevalo::CsvSeparatorSemicolon) << true << 16;
    }

    void csvLinesHaveTheirFields()
    {
        QFETCH(int, separator);
        QFETCH(bool, networking);
        QFETCH(int, fields);
        m_application.GetPreferences()->SetCsvSeparator(Trevalo::CsvSeparator(separator));
        Settings()->EnableAudioNetworking(networking);
        const QChar delimiter = separator == Trevalo::CsvSeparatorComma ? QLatin1Char(',') : QLatin1Char(';');
        const QList<QStringList> rows = ExportAndRead(delimiter);
        QVERIFY(!rows.isEmpty());
        for (const QStringList& row : rows)
            QCOMPARE(row.size(), fields);
        QStringList header{QString(), "Cab", "Type", "Link", "Channel name", "Amplifier", "Input type", "src.",
            "Output mode", "Ch.", "ID"};
        if (networking)
            header << "Bridgeon"
                   << "Output"
                   << "Matrixon"
                   << "Output"
                   << "ID";
        QCOMPARE(rows.at(1), header);
        // The file ends with a separator line: every field empty.
        QCOMPARE(rows.last(), EmptyFields(fields));
    }

    void csvWritesAPairAsOneBlock()
    {
        const QList<QStringList> rows = ExportAndRead(QLatin1Char(';'));
        const int left = FindRow(rows, 1, QStringLiteral("[Left]"));
        const int right = FindRow(rows, 1, QStringLiteral("[Right]"));
        QVERIFY(left >= 0);
        QVERIFY(right > left);
        QCOMPARE(rows.at(left).at(0), QStringLiteral("Main"));
        QCOMPARE(rows.at(right).at(0), QStringLiteral("Main"));
        // Twelve cabinets each, numbered from 1 on both sides, and one
        // separator line after the right side only.
        const auto main = Group(QStringLiteral("Main")).objectCast<MainArrayController>();
        const int count = main->GetLoudspeakers(false, true).size();
        QCOMPARE(right - left, count + 2);
        QCOMPARE(rows.at(left + 2).at(1), QStringLiteral("1"));
        QCOMPARE(rows.at(right + 2).at(1), QStringLiteral("1"));
        QCOMPARE(rows.at(right + 1 + count).at(1), QString::number(count));
        QCOMPARE(rows.at(right + 2 + count), EmptyFields(11));
        // An unlinked cabinet's ID has its leading blank.
        const QString id = rows.at(left + 2).at(10);
        QVERIFY2(id.startsWith(QLatin1Char(' ')) && id.contains(QLatin1Char('.')), qPrintable(id));
    }

    void csvListsEveryPositionOfTheSub()
    {
        const QList<QStringList> rows = ExportAndRead(QLatin1Char(';'));
        const auto sub = Group(QStringLiteral("SUB")).objectCast<SubArray>();
        QVERIFY(sub);
        const QList<QSharedPointer<Loudspeaker>> bases = sub->GetLowermostLoudspeakers();
        int row = FindRow(rows, 0, QStringLiteral("SUB")) + 1;
        QVERIFY(row > 0);
        for (int p = 0; p < bases.size(); ++p)
        {
            QCOMPARE(rows.at(row).at(0), DevicesView::SubArrayPositionLabel(p, bases.size()));
            QCOMPARE(rows.at(row).at(1), QStringLiteral("Cab"));
            const int k = bases.at(p)->GetCabinetsPerSubArrayPosition();
            QCOMPARE(rows.at(row + k).at(1), QString::number(k));
            QCOMPARE(rows.at(row + k).at(2), bases.at(p)->GetName());
            row += k + 1;
        }
        QCOMPARE(rows.at(row), EmptyFields(11));
    }

    void csvNameWithTheSeparatorIsOneField_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("separator") << QStringLiteral("Fills; downstage");
        QTest::newRow("double quote") << QStringLiteral("Fills \"DS\"");
        QTest::newRow("line break") << QStringLiteral("Fills\ndownstage");
        QTest::newRow("non-ASCII letters") << QStringLiteral("Bühnenrand Süd");
    }

    // Also under a Latin-1 locale, which Qt 5's streams would otherwise
    // write in.
    void csvNameWithTheSeparatorIsOneField()
    {
        QFETCH(QString, name);
        QTextCodec* locale = QTextCodec::codecForLocale();
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO 8859-1"));
        const QSharedPointer<SourceGroup_Abstract> fills = Group(QStringLiteral("Front fills"));
        fills->SetName(name);
        const QList<QStringList> rows = ExportAndRead(QLatin1Char(';'));
        fills->SetName(QStringLiteral("Front fills"));
        QTextCodec::setCodecForLocale(locale);
        const int title = FindRow(rows, 0, name);
        QVERIFY2(title >= 0, qPrintable(name));
        QCOMPARE(rows.at(title).size(), 11);
        QCOMPARE(rows.at(title + 2).size(), 11);
    }

    // A cabinet that no amplifier channel drives keeps its line, with the
    // channel fields empty, in the CSV and in the printout.
    void cabinetWithoutChannelKeepsItsLine()
    {
        const QSharedPointer<SourceGroup_Abstract> group = Group(QStringLiteral("Front fills"));
        const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetAllLoudspeakers(false, false);
        QVERIFY(cabinets.size() >= 2);
        Loudspeaker* cabinet = cabinets.at(1).data();
        AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
        QVERIFY(channel);
        cabinet->SetAmplifierChannel(nullptr);
        const QList<QStringList> rows = ExportAndRead(QLatin1Char(';'));
        const int title = FindRow(rows, 0, QStringLiteral("Front fills"));
        QVERIFY(title >= 0);
        const int row = FindRow(rows, 1, QStringLiteral("2"), title);
        QVERIFY(row > title);
        QCOMPARE(rows.at(row).size(), 11);
        QCOMPARE(rows.at(row).mid(4).join(QString()), QString());
        DevicesView view(&m_application, nullptr);
        view.SetupUi();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_folder.filePath(QStringLiteral("unpatched.pdf")));
        view.Print(&printer);
        TestSupport::PrintoutReader pdf(m_folder.filePath(QStringLiteral("unpatched.pdf")));
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
        QVERIFY(pdf.Text().contains(QStringLiteral("Front fills - Patch")));
        cabinet->SetAmplifierChannel(channel);
    }

    void modelOfEveryGroup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("main array") << QStringLiteral("Main");
        QTest::newRow("SUB array") << QStringLiteral("SUB");
        QTest::newRow("point-source group") << QStringLiteral("Front fills");
    }

    void modelOfEveryGroup()
    {
        QFETCH(QString, name);
        const QSharedPointer<SourceGroup_Abstract> group = Group(name);
        SourceGroupPatchingTableView view(&m_application, group, nullptr);
        SourceGroupPatchingTableModel* model = view.GetModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QList<QSharedPointer<Loudspeaker>> cabinets = SourceGroupPatchingTableModel::RowOrder(group.data());
        QVERIFY(!cabinets.isEmpty());
        QCOMPARE(model->rowCount(), cabinets.size());
        QCOMPARE(model->columnCount(), 21);
        for (int row = 0; row < cabinets.size(); ++row)
        {
            QCOMPARE(model->GetUniqueIdOfRow(row), cabinets.at(row)->GetUniqueId());
            QCOMPARE(model->data(model->index(row, PatchingColumnType)).toString().remove(QLatin1Char('*')),
                cabinets.at(row)->GetName());
            QCOMPARE(model->data(model->index(row, PatchingColumnFiller)), QVariant());
            QVERIFY(!model->flags(model->index(row, PatchingColumnInputMode)).testFlag(Qt::ItemIsEditable));
            if (!cabinets.at(row)->IsLinked())
                QCOMPARE(model->data(model->index(row, PatchingColumnRemId), Qt::EditRole).toString(),
                    cabinets.at(row)->GetAmplifierOutputChannel()->GetRemoteIdString());
        }
        // Rebuilding and reselecting run under the tester as well.
        view.RecreateTable();
        Groups()->SetSelectedSources({group});
    }

    void networkColumnsFollowTheSetting_data()
    {
        QTest::addColumn<bool>("networking");
        QTest::addColumn<int>("minimumWidth");
        QTest::newRow("networking off") << false << 1225;
        QTest::newRow("networking on") << true << 1525;
    }

    void networkColumnsFollowTheSetting()
    {
        QFETCH(bool, networking);
        QFETCH(int, minimumWidth);
        SourceGroupPatchingTableView view(&m_application, Group(QStringLiteral("Front fills")), nullptr);
        Settings()->EnableAudioNetworking(networking);
        QCOMPARE(view.minimumWidth(), minimumWidth);
        for (int column = PatchingColumnBridgeon; column <= PatchingColumnMatrixonRemId; ++column)
            QCOMPARE(view.isColumnHidden(column), !networking);
        QCOMPARE(view.isColumnHidden(PatchingColumnFiller), networking);
    }

    void linkCellsOfASymmetricGroup_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<bool>>("editable");
        QTest::newRow("5 rows, symmetric: rows 3 and 4")
            << 5 << int(Trevalo::LinkModeSymmetrical) << QList<bool>{false, false, false, true, true};
        QTest::newRow("4 rows, symmetric: rows 2 and 3")
            << 4 << int(Trevalo::LinkModeSymmetrical) << QList<bool>{false, false, true, true};
        QTest::newRow("4 rows, sequential: all but the first")
            << 4 << int(Trevalo::LinkModeSequential) << QList<bool>{false, true, true, true};
    }

    void linkCellsOfASymmetricGroup()
    {
        QFETCH(int, rows);
        QFETCH(int, mode);
        QFETCH(QList<bool>, editable);
        const QSharedPointer<SourceGroup_Abstract> fills = Group(QStringLiteral("Front fills"));
        const Trevalo::LinkMode before = fills->GetLinkMode();
        fills->SetLinkMode(Trevalo::LinkMode(mode));
        QList<bool> made;
        const QSharedPointer<Loudspeaker> cabinet = fills->GetAllLoudspeakers(true, false).value(0);
        for (int row = 0; row < rows; ++row)
            made << SourceGroupPatchingTableModel::IsLinkEditable(fills.data(), row, rows, cabinet.data());
        fills->SetLinkMode(before);
        QCOMPARE(made, editable);
    }

    // A rebuild must not add a second connection to an amplifier that
    // several cabinets share.
    void rebuildsConnectOnce()
    {
        const QSharedPointer<SourceGroup_Abstract> main = Group(QStringLiteral("Main"));
        AmplifierOutputChannel* channel = main->GetAllLoudspeakers(false, false).first()->GetAmplifierOutputChannel();
        QVERIFY(channel && channel->GetAmplifier());
        Amplifier* amplifier = channel->GetAmplifier();
        SourceGroupPatchingTableView view(&m_application, main, nullptr);
        const int modes = ConnectionCount::Of(amplifier, SIGNAL(OutputModeChanged()));
        const int names = ConnectionCount::Of(channel, SIGNAL(NameChanged()));
        view.RecreateTable();
        view.RecreateTable();
        QCOMPARE(ConnectionCount::Of(amplifier, SIGNAL(OutputModeChanged())), modes);
        QCOMPARE(ConnectionCount::Of(channel, SIGNAL(NameChanged())), names);
    }

    // A bridge chosen for a cabinet stays with that cabinet when the rows
    // move.
    void chosenBridgeFollowsItsCabinet()
    {
        Settings()->EnableAudioNetworking(true);
        AudioNetworkDevicesManager* network = Project()->GetDevicesManager()->GetAudioNetworkDevicesManager();
        AudioNetworkDevice_Abstract* bridge = network->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Bridgeon);
        QVERIFY(bridge);
        const QSharedPointer<SourceGroup_Abstract> fills = Group(QStringLiteral("Front fills"));
        SourceGroupPatchingTableView view(&m_application, fills, nullptr);
        SourceGroupPatchingTableModel* model = view.GetModel();
        const quint64 chosen = model->GetUniqueIdOfRow(0);
        QVERIFY(model->setData(model->index(0, PatchingColumnBridgeon), QVariant::fromValue(bridge)));
        fills->MoveLoudspeaker(0, 2);
        QCOMPARE(model->GetRowOfUniqueId(chosen), 2);
        QCOMPARE(model->data(model->index(2, PatchingColumnBridgeon), Qt::EditRole).toString(), bridge->GetName());
        QCOMPARE(model->data(model->index(0, PatchingColumnBridgeon), Qt::EditRole).toString(), QStringLiteral("--"));
        fills->MoveLoudspeaker(2, 0);
        network->RemoveAudioNetworkDevice(bridge);
    }

    void remoteIdEditsAreNormalised_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("editorReloaded");
        QTest::newRow("3.7 is stored as 3.07") << QStringLiteral("3.7") << true << true;
        QTest::newRow("3.07 as typed") << QStringLiteral("3.07") << true << false;
        QTest::newRow("device 0 is refused") << QStringLiteral("7.0") << false << true;
        QTest::newRow("subnet 100 is refused") << QStringLiteral("100.1") << false << true;
        QTest::newRow("device 64 is refused") << QStringLiteral("1.64") << false << true;
        QTest::newRow("letters are refused") << QStringLiteral("abc") << false << true;
    }

    void remoteIdEditsAreNormalised()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        QFETCH(bool, editorReloaded);
        const QSharedPointer<SourceGroup_Abstract> fills = Group(QStringLiteral("Front fills"));
        SourceGroupPatchingTableView view(&m_application, fills, nullptr);
        SourceGroupPatchingTableModel* model = view.GetModel();
        AmplifierOutputChannel* channel = model->GetAmplifierChannel(0);
        QVERIFY(channel);
        const QString before = channel->GetRemoteIdString();
        QSignalSpy reloads(model, &SourceGroupPatchingTableModel::EditorUpdateNecessary);
        QVERIFY(model->setData(model->index(0, PatchingColumnRemId), typed));
        QCOMPARE(reloads.count() > 0, editorReloaded);
        if (stored)
            QCOMPARE(channel->GetRemoteIdString(), RemoteId(typed).toString());
        else
            QCOMPARE(channel->GetRemoteIdString(), before);
        channel->SetRemoteId(RemoteId(before));
    }

    void deviceListShowsEveryDevice()
    {
        AudioNetworkDevicesManager* network = Project()->GetDevicesManager()->GetAudioNetworkDevicesManager();
        AudioNetworkDevice_Abstract* engine = network->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Matrixon);
        AudioNetworkDevice_Abstract* bridge = network->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Bridgeon);
        QVERIFY(engine && bridge);
        engine->SetRemoteId(RemoteId(1, 5));
        AudioNetworkDeviceTableView list(&m_application, nullptr, {}, nullptr);
        AudioNetworkDeviceTableModel* model = list.GetModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.SetAudioNetworkDevices(network->GetAudioNetworkDevices(AudioNetworkDevice_Abstract::AN_Unknown));
        const int rows = model->rowCount();
        QVERIFY(rows >= 2);
        const int engineRow = model->GetRowOfUniqueId(AudioNetworkDeviceTableModel::KeyOf(engine));
        const int bridgeRow = model->GetRowOfUniqueId(AudioNetworkDeviceTableModel::KeyOf(bridge));
        QCOMPARE(model->index(engineRow, 0).data().toString(), QStringLiteral("Matrixon"));
        QCOMPARE(model->index(engineRow, 2).data().toString(), QStringLiteral("1.05"));
        QCOMPARE(model->index(bridgeRow, 0).data().toString(), QStringLiteral("Bridgeon"));
        QCOMPARE(model->index(bridgeRow, 2).data().toString(), QStringLiteral("--"));
        // A first build selects the last device, and that selection is the
        // project's.
        QCOMPARE(list.GetSelectedDevicesIds(), QStringList{model->GetUniqueIdOfRow(rows - 1)});
        QCOMPARE(AudioNetworkDeviceTableModel::KeyOf(network->GetSelectedAudioNetworkDevice()),
            model->GetUniqueIdOfRow(rows - 1));
        // The same name again changes nothing.
        QSignalSpy renamed(engine, &Device_Abstract::NameChanged);
        QVERIFY(model->setData(model->index(engineRow, 1), engine->GetName()));
        QCOMPARE(renamed.count(), 0);
        network->RemoveAudioNetworkDevice(engine);
        network->RemoveAudioNetworkDevice(bridge);
    }

    void devicePanelEdits_data()
    {
        // The field, the text typed, and the field's text afterwards ("*":
        // unchanged from before).
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("3.7 becomes 3.07") << "ledRemId"
                                          << "3.7"
                                          << "3.07";
        QTest::newRow("3.07 as typed") << "ledRemId"
                                       << "3.07"
                                       << "3.07";
        QTest::newRow("x.12 has subnet 0") << "ledRemId"
                                           << "x.12"
                                           << "0.12";
        QTest::newRow("device 0 is refused") << "ledRemId"
                                             << "7.0"
                                             << "*";
        QTest::newRow("subnet 100 is refused") << "ledRemId"
                                               << "100.1"
                                               << "*";
        QTest::newRow("device 64 is refused") << "ledRemId"
                                              << "1.64"
                                              << "*";
        QTest::newRow("letters are refused") << "ledRemId"
                                             << "abc"
                                             << "*";
        QTest::newRow("two points are refused") << "ledRemId"
                                                << "1.2.3"
                                                << "*";
        QTest::newRow("blanks become dashes and go at the ends") << "ledName"
                                                                 << " Stage Left "
                                                                 << "Stage-Left";
        QTest::newRow("a long name is shortened") << "ledName"
                                                  << "ABCDEFGHIJKLMNOPQRST"
                                                  << "ABCDEFGHIJK-RST";
    }

    void devicePanelEdits()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        AudioNetworkDevicesManager* network = Project()->GetDevicesManager()->GetAudioNetworkDevicesManager();
        AudioNetworkDevice_Abstract* engine = network->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Matrixon);
        QVERIFY(engine);
        engine->SetRemoteId(RemoteId(2, 9));
        network->SelectAudioNetworkDevice(engine);
        AudioNetworkDeviceSettingsWidget panel(&m_application, nullptr);
        QCOMPARE(panel.GetAudioNetworkDevice(), engine);
        auto* edit = panel.findChild<QLineEdit*>(field);
        QVERIFY(edit && edit->isEnabled());
        const QString before = edit->text();
        edit->setText(typed);
        QVERIFY(QMetaObject::invokeMethod(edit, "editingFinished"));
        QCOMPARE(edit->text(), shown == QLatin1String("*") ? before : shown);
        if (field == QLatin1String("ledRemId"))
            QCOMPARE(engine->GetRemoteIdString(), edit->text());
        else
            QCOMPARE(engine->GetName(), edit->text());
        network->RemoveAudioNetworkDevice(engine);
    }

    void devicePanelRowsFollowTheType()
    {
        AudioNetworkDevicesManager* network = Project()->GetDevicesManager()->GetAudioNetworkDevicesManager();
        AudioNetworkDevice_Abstract* engine = network->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Matrixon);
        AudioNetworkDevice_Abstract* bridge = network->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Bridgeon);
        AudioNetworkDeviceSettingsWidget panel(&m_application, nullptr);
        panel.show();
        network->SelectAudioNetworkDevice(bridge);
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("lblDeviceType"))->text(), QStringLiteral("Bridgeon"));
        QVERIFY(!panel.findChild<QWidget*>(QStringLiteral("frmRemId"))->isVisible());
        QVERIFY(!panel.findChild<QWidget*>(QStringLiteral("frmLicensing"))->isVisible());
        network->SelectAudioNetworkDevice(engine);
        QVERIFY(panel.findChild<QWidget*>(QStringLiteral("frmRemId"))->isVisible());
        auto* stagepoint = panel.findChild<QPushButton*>(QStringLiteral("pbStagepoint"));
        auto* engineModel = qobject_cast<Matrixon*>(engine);
        QVERIFY(engineModel);
        engineModel->EnableRoomfold(true);
        stagepoint->click();
        QVERIFY(engineModel->IsStagepointEnabled());
        QVERIFY(engineModel->IsRoomfoldEnabled());
        network->RemoveAudioNetworkDevice(engine);
        network->RemoveAudioNetworkDevice(bridge);
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("lblDeviceType"))->text(), QStringLiteral("--"));
        QVERIFY(!panel.findChild<QWidget*>(QStringLiteral("frmContent"))->isVisible());
    }

    void printoutCountsItsPages_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("landscape") << true;
        QTest::newRow("portrait") << false;
    }

    // The footers' total comes from the layout walk; it must be the pages
    // the PDF has.
    void printoutCountsItsPages()
    {
        QFETCH(bool, landscape);
        DevicesView view(&m_application, nullptr);
        view.SetupUi();
        const QString path = m_folder.filePath(QStringLiteral("patch.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        view.Print(&printer);
        TestSupport::PrintoutReader pdf(path);
        const int pages = pdf.Pages();
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
        const QString first = pdf.PageText(1);
        QVERIFY2(first.contains(QStringLiteral("01 / %1 Main - Patch").arg(pages, 2, 10, QLatin1Char('0'))),
            qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("Channel name")));
        const QString all = pdf.Text();
        QVERIFY(all.contains(QStringLiteral("SUB - Patch")));
        QVERIFY(all.contains(QStringLiteral("Front fills - Patch")));
        QVERIFY(all.contains(QStringLiteral("%1 / %1").arg(pages, 2, 10, QLatin1Char('0'))));
        if (landscape)
        {
            const QImage page = pdf.Picture(1, 60);
            QVERIFY(!page.isNull());
            QVERIFY(page.save(
                TestSupport::ReviewPicture(QStringLiteral("patch-printout-1.png"), QStringLiteral("devices"))));
            // The first page as the control image keeps it: text may move a
            // little between font renderers.
            const QString mismatch =
                TestSupport::CheckRendering(page, QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/control"),
                    QStringLiteral(TREVALO_TEST_BINARY_DIR "/render-report"), QStringLiteral("patch_printout_page1"),
                    24, page.width() * page.height() / 500);
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        }
    }

    // Two units and the arrays that can carry one: a pick leaves the other
    // unit's list, "--" gives it back, and Cancel takes every pick back.
    void inclinometerAssignment()
    {
        DevicesManager* devices = Project()->GetDevicesManager();
        TiltmarkDevice* first = devices->AddTiltmark();
        TiltmarkDevice* second = devices->AddTiltmark();
        QVERIFY(first && second);
        first->AssignToMainArray(nullptr);
        second->AssignToMainArray(nullptr);
        Trevalo::TiltmarkDialog dialog(&m_application, nullptr);
        TiltmarkTableView* table = dialog.GetTableView();
        TiltmarkTableModel* model = table->GetModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto box = [&](TiltmarkDevice* unit) {
            return table->findChildren<QComboBox*>().value(model->GetRowOfDevice(unit));
        };
        const auto entries = [](QComboBox* list) {
            QStringList texts;
            for (int i = 0; list && i < list->count(); ++i)
                texts << list->itemText(i);
            return texts;
        };
        QVERIFY(box(first) && box(second));
        const QStringList offered = entries(box(first));
        QCOMPARE(offered.last(), QStringLiteral("--"));
        const QString left = QStringLiteral("Main - Left hang");
        QVERIFY2(offered.contains(left), qPrintable(offered.join(QLatin1Char('|'))));
        QVERIFY(offered.contains(QStringLiteral("Main - Right hang")));
        QSignalSpy help(&dialog, &kvDialogs::TrevaloMessageBox::helpRequested);
        box(first)->setCurrentIndex(offered.indexOf(left));
        QVERIFY(first->GetAssignedMainArray());
        QVERIFY(!entries(box(second)).contains(left));
        // Help keeps the choices.
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        {
            if (dialog.FindStandardButton(qobject_cast<QPushButton*>(button)) == kvDialogs::TrevaloMessageBox::Help)
                dialog.OnDialogButtonBoxClicked(button);
        }
        QCOMPARE(help.count(), 1);
        QVERIFY(first->GetAssignedMainArray());
        box(first)->setCurrentIndex(box(first)->count() - 1);
        QVERIFY(!first->GetAssignedMainArray());
        QVERIFY(entries(box(second)).contains(left));
        box(second)->setCurrentIndex(entries(box(second)).indexOf(left));
        QVERIFY(second->GetAssignedMainArray());
        dialog.done(kvDialogs::TrevaloMessageBox::Cancel);
        QVERIFY(!first->GetAssignedMainArray());
        QVERIFY(!second->GetAssignedMainArray());
        devices->RemoveDevice(first);
        devices->RemoveDevice(second);
    }

    // A signal-engine output patched straight to the input of a point-source
    // cabinet's amplifier: the amplifier, its channel, the group and the
    // cabinet's position and model; the main array is listed as a whole.
    void engineTableNamesTheCabinet_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("perCabinet");
        QTest::newRow("point-source group") << QStringLiteral("Front fills") << true;
        QTest::newRow("main array") << QStringLiteral("Main") << false;
    }
    void engineTableNamesTheCabinet()
    {
        QFETCH(QString, group);
        QFETCH(bool, perCabinet);
        DevicesManager* devices = Project()->GetDevicesManager();
        AudioNetworkDevice_Abstract* engine =
            devices->GetAudioNetworkDevicesManager()->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Matrixon);
        const QSharedPointer<SourceGroup_Abstract> source = Group(group);
        Loudspeaker* cabinet =
            perCabinet ? source->GetAllLoudspeakers(false, false).value(1).data() : source->GetCenterLoudspeaker();
        QVERIFY(cabinet && cabinet->GetAmplifierOutputChannel());
        AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
        AmplifierInputChannel* input = channel->GetAmplifierInputChannels().value(0);
        QVERIFY(input);
        IoChannel* output = engine->GetOutputChannels(Trevalo::ProtocolDante).value(4);
        QCOMPARE(
            devices->GetIoChannelConnectorsManager()->ConnectChannels(input, output, input->GetUniqueId()).code, 0);
        MatrixChannelTableView view(&m_application, nullptr);
        QAbstractItemModelTester tester(view.GetModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.SetAudioNetworkDevice(engine);
        const QAbstractItemModel* model = view.GetModel();
        const auto cell = [model](int column) { return model->data(model->index(4, column)).toString(); };
        // For a point-source group an input that feeds two channels is two
        // targets.
        if (perCabinet && input->GetAmplifierOutputChannels().size() > 1)
        {
            QCOMPARE(cell(MatrixChannelTargetDevice), QStringLiteral("Not distinct"));
            QCOMPARE(cell(MatrixChannelTargetSource), QStringLiteral("--"));
            QVERIFY(view.GetModel()->GetBlinker()->IsRunning());
            devices->GetAudioNetworkDevicesManager()->RemoveAudioNetworkDevice(engine);
            return;
        }
        QCOMPARE(cell(MatrixChannelTargetDevice), QStringLiteral("--"));
        QCOMPARE(cell(MatrixChannelInput), input->GetInputChannelDescription());
        QCOMPARE(cell(MatrixChannelTargetSource), source->GetName());
        if (perCabinet)
        {
            Amplifier* amplifier = channel->GetAmplifier();
            QCOMPARE(cell(MatrixChannelAmplifier),
                amplifier->GetName().isEmpty()
                    ? amplifier->GetDeviceModelString() + QLatin1Char(' ') + amplifier->GetRemoteIdString()
                    : amplifier->GetName());
            QCOMPARE(cell(MatrixChannelAmplifierChannel), channel->GetChannelDescription());
            QVERIFY2(cell(MatrixChannelTargetCabinet).startsWith(QStringLiteral("2 - ")),
                qPrintable(cell(MatrixChannelTargetCabinet)));
        }
        else if (!perCabinet)
        {
            QCOMPARE(cell(MatrixChannelAmplifier), QStringLiteral("--"));
            QCOMPARE(cell(MatrixChannelAmplifierChannel), QStringLiteral("--"));
            QCOMPARE(cell(MatrixChannelTargetCabinet), QStringLiteral("all"));
            QCOMPARE(cell(MatrixChannelLinkedCabinet), QStringLiteral("--"));
        }
        devices->GetAudioNetworkDevicesManager()->RemoveAudioNetworkDevice(engine);
    }

    // The remote-control panel takes the manager's selection itself; the
    // same groups again are not rewired.
    void panelFollowsTheSelection()
    {
        SourceGroupVeloxSettingsWidget panel(&m_application, nullptr);
        SelectFor(panel, {Group(QStringLiteral("Main"))});
        QCOMPARE(panel.GetSourceGroups().size(), 1);
        const int updates = panel.GetUpdateCount();
        QVERIFY(updates > 0);
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
        QCOMPARE(panel.GetUpdateCount(), updates);
        QVERIFY(!panel.Form().lblMultiselection->isVisibleTo(&panel));
        QVERIFY(panel.Form().frmConfiguration->isVisibleTo(&panel));
        Groups()->SetSelectedSources({Group(QStringLiteral("Main")), Group(QStringLiteral("Front fills"))});
        QCOMPARE(panel.GetUpdateCount(), updates + 1);
        QCOMPARE(panel.Form().lblTotalAmplifiers->text(), QStringLiteral("Total amps:"));
        QVERIFY(panel.Form().lblMultiselection->isVisibleTo(&panel));
        QVERIFY(!panel.Form().frmConfiguration->isVisibleTo(&panel));
        QVERIFY(!panel.Form().frmTiltmark->isVisibleTo(&panel));
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
    }

    // The link-mode buttons switch the selection's mode (after the
    // question, answered Ok here) and then show the groups' mode.
    void panelLinkModeButtons()
    {
        const QSharedPointer<SourceGroup_Abstract> group = Group(QStringLiteral("Front fills"));
        const Trevalo::LinkMode before = group->GetLinkMode();
        SourceGroupVeloxSettingsWidget panel(&m_application, nullptr);
        SelectFor(panel, {group});
        PushButtonTrevalo* sequential = panel.Form().pbLinkCabinetsSequential;
        PushButtonTrevalo* symmetric = panel.Form().pbLinkCabinetsSymmetric;
        QTest::mouseClick(symmetric, Qt::LeftButton);
        QCOMPARE(int(group->GetLinkMode()), 1);
        QVERIFY(symmetric->isChecked());
        QVERIFY(!sequential->isChecked());
        QTest::mouseClick(sequential, Qt::LeftButton);
        QCOMPARE(int(group->GetLinkMode()), 0);
        QVERIFY(sequential->isChecked());
        QVERIFY(!symmetric->isChecked());
        group->SetLinkMode(before);
    }

    void panelStartIds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("stored");
        QTest::newRow("5.3 is stored as 5.03") << QStringLiteral("5.3") << QStringLiteral("5.03") << true;
        QTest::newRow("device 0 is ignored") << QStringLiteral("0.0") << QStringLiteral("0.0") << false;
        QTest::newRow("device 64 is ignored") << QStringLiteral("12.64") << QStringLiteral("12.64") << false;
        QTest::newRow("subnet 100 is ignored") << QStringLiteral("100.1") << QStringLiteral("100.1") << false;
        QTest::newRow("no point is ignored") << QStringLiteral("5") << QStringLiteral("5") << false;
        QTest::newRow("letters are ignored") << QStringLiteral("a.b") << QStringLiteral("a.b") << false;
    }
    void panelStartIds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, stored);
        const QSharedPointer<SourceGroup_Abstract> group = Group(QStringLiteral("Front fills"));
        const RemoteId before = group->GetDefaultRemoteId();
        SourceGroupVeloxSettingsWidget panel(&m_application, nullptr);
        SelectFor(panel, {group});
        QLineEdit* field = panel.Form().ledStartIDL;
        QCOMPARE(field->text(), before.toString());
        field->setText(typed);
        emit field->editingFinished();
        QCOMPARE(field->text(), shown);
        QCOMPARE(group->GetDefaultRemoteId() != before, stored);
        group->SetDefaultRemoteId(before);
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
    }

    // The inclinometer switch of a pair: checked, partly checked or not by
    // the two arrays' inclinometers; a disabled field shows "0.00".
    void panelTiltmarkStates_data()
    {
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("state");
        QTest::newRow("both on") << true << true << int(Qt::Checked);
        QTest::newRow("only the selected array") << true << false << int(Qt::PartiallyChecked);
        QTest::newRow("only the partner") << false << true << int(Qt::PartiallyChecked);
        QTest::newRow("both off") << false << false << int(Qt::Unchecked);
    }
    void panelTiltmarkStates()
    {
        QFETCH(bool, left);
        QFETCH(bool, right);
        QFETCH(int, state);
        const QSharedPointer<MainArrayController> array =
            Group(QStringLiteral("Main")).objectCast<MainArrayController>();
        QVERIFY(array && array->GetNext());
        const bool leftBefore = array->IsTiltmarkEnabled();
        const bool rightBefore = array->GetNext()->IsTiltmarkEnabled();
        SourceGroupVeloxSettingsWidget panel(&m_application, nullptr);
        SelectFor(panel, {array});
        array->EnableTiltmark(left, false);
        array->GetNext()->EnableTiltmark(right, false);
        QCOMPARE(int(panel.Form().pbTiltmark->GetState()), state);
        QCOMPARE(panel.Form().ledTiltmarkIDL->isEnabled(), left);
        QCOMPARE(panel.Form().ledTiltmarkIDR->isEnabled(), right);
        if (!left)
            QCOMPARE(panel.Form().ledTiltmarkIDL->text(), QStringLiteral("0.00"));
        if (!right)
            QCOMPARE(panel.Form().ledTiltmarkIDR->text(), QStringLiteral("0.00"));
        array->EnableTiltmark(leftBefore, false);
        array->GetNext()->EnableTiltmark(rightBefore, false);
    }

    void panelTiltmarkIdIsClamped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("restored");
        QTest::newRow("120.70 is limited to 99.63") << QStringLiteral("120.70") << false;
        QTest::newRow("x gives the current ID back") << QStringLiteral("x") << true;
    }
    void panelTiltmarkIdIsClamped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, restored);
        const QSharedPointer<MainArrayController> array =
            Group(QStringLiteral("Main")).objectCast<MainArrayController>();
        const bool before = array->IsTiltmarkEnabled();
        array->EnableTiltmark(true, false);
        TiltmarkDevice* device = array->GetTiltmarkDevice();
        QVERIFY(device);
        QVERIFY2(array->IsFlown(), "the inclinometer fields need a flown main array, as the example's is");
        const QString old = device->GetRemoteIdString();
        SourceGroupVeloxSettingsWidget panel(&m_application, nullptr);
        SelectFor(panel, {array});
        QLineEdit* field = panel.Form().ledTiltmarkIDL;
        field->setText(typed);
        emit field->editingFinished();
        QCOMPARE(device->GetRemoteIdString(), restored ? old : QStringLiteral("99.63"));
        QCOMPARE(field->text(), device->GetRemoteIdString());
        device->SetRemoteId(RemoteId(old));
        array->EnableTiltmark(before, false);
    }

    void panelWithoutSignalEngine()
    {
        DevicesManager* devices = Project()->GetDevicesManager();
        const int engines = devices->GetAudioNetworkDevicesManager()
                                ->GetAudioNetworkDevices(AudioNetworkDevice_Abstract::AN_Matrixon)
                                .size();
        SourceGroupVeloxSettingsWidget panel(&m_application, nullptr);
        SelectFor(panel, {Group(QStringLiteral("SUB"))});
        QCOMPARE(panel.Form().cbxMatrixonDevice->count(), engines);
        QCOMPARE(panel.Form().cbxMatrixonDevice->isEnabled(), engines > 0);
        QCOMPARE(panel.Form().cbxMatrixonChannel->isEnabled(), engines > 0);
        QCOMPARE(panel.Form().pbAutoAssign->isEnabled(), engines > 0);
        AudioNetworkDevice_Abstract* added =
            devices->GetAudioNetworkDevicesManager()->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Matrixon);
        QCOMPARE(panel.Form().cbxMatrixonDevice->count(), engines + 1);
        QCOMPARE(panel.Form().cbxMatrixonChannel->count(), 64);
        QCOMPARE(panel.Form().cbxMatrixonChannel->itemText(0), QStringLiteral("1"));
        QVERIFY(panel.Form().pbAutoAssign->isEnabled());
        devices->GetAudioNetworkDevicesManager()->RemoveAudioNetworkDevice(added);
        QCOMPARE(panel.Form().cbxMatrixonDevice->count(), engines);
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
    }

    // The devices page in its three tabs, the channel table of a signal
    // engine and the remote-control panel, by day and by night, as review
    // pictures (at the screen's device pixel ratio).
    void viewsByDayAndNight_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("day") << true;
        QTest::newRow("night") << false;
    }
    void viewsByDayAndNight()
    {
        QFETCH(bool, dayMode);
        m_application.GetPreferences()->SetDayMode(dayMode);
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(dayMode));
        Settings()->EnableAudioNetworking(true);
        Settings()->EnablePanorion(true);
        AudioNetworkDevicesManager* network = Project()->GetDevicesManager()->GetAudioNetworkDevicesManager();
        AudioNetworkDevice_Abstract* engine = network->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Matrixon);
        const QString look = QStringLiteral("%1_x%2")
                                 .arg(dayMode ? QStringLiteral("day") : QStringLiteral("night"))
                                 .arg(qRound(qApp->devicePixelRatio()));
        const auto save = [&look](QWidget* widget, const QString& name) {
            return widget->grab().save(
                TestSupport::ReviewPicture(QStringLiteral("%1_%2.png").arg(name, look), QStringLiteral("devices")));
        };
        {
            Groups()->SetSelectedSources({Group(QStringLiteral("Main")), Group(QStringLiteral("SUB"))});
            DevicesView view(&m_application, nullptr);
            view.SetupUi();
            view.resize(1600, 900);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            QTabWidget* tabs = view.GetTabWidget();
            QCOMPARE(tabs->count(), 2);
            QVERIFY(save(&view, QStringLiteral("page_cabinets")));
            tabs->setCurrentIndex(1);
            QVERIFY(save(&view, QStringLiteral("page_function_groups")));
            QVERIFY(QMetaObject::invokeMethod(&view, "OnAudioNetworkDevicesTabSelected", Q_ARG(bool, true)));
            tabs->setCurrentIndex(0);
            network->SelectAudioNetworkDevice(engine);
            QVERIFY(view.GetIoChannelTableWidget()->GetMatrixTableView());
            QVERIFY(save(&view, QStringLiteral("page_channels_engine")));
        }
        {
            SourceGroupVeloxSettingsWidget panel(&m_application, nullptr);
            SelectFor(panel, {Group(QStringLiteral("Main"))});
            panel.resize(520, 640);
            panel.show();
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
            QVERIFY(save(&panel, QStringLiteral("panel_main")));
            SelectFor(panel, {Group(QStringLiteral("Main")), Group(QStringLiteral("SUB"))});
            QVERIFY(save(&panel, QStringLiteral("panel_two_groups")));
        }
        network->RemoveAudioNetworkDevice(engine);
        Settings()->EnablePanorion(false);
        qApp->setStyleSheet(QString());
    }

    void pageShowsTheSelectedGroups_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("day") << true;
        QTest::newRow("night") << false;
    }

    void pageShowsTheSelectedGroups()
    {
        QFETCH(bool, dayMode);
        m_application.GetPreferences()->SetDayMode(dayMode);
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(dayMode));
        Groups()->SetSelectedSources(
            {Group(QStringLiteral("Main")), Group(QStringLiteral("SUB")), Group(QStringLiteral("Front fills"))});
        DevicesView view(&m_application, nullptr);
        view.SetupUi();
        view.resize(1600, 1000);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.GetVeloxTableWidget()->GetTables().size(), 3);
        const QString file = TestSupport::ReviewPicture(
            QStringLiteral("devices_%1.png").arg(dayMode ? QStringLiteral("day") : QStringLiteral("night")),
            QStringLiteral("devices"));
        QVERIFY(view.grab().save(file));
        qApp->setStyleSheet(QString());
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithNonInteractiveApplication<TestPatching>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_patching.moc"
