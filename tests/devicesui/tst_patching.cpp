// The patch of the example project "Arena" on the program's own
// application object: the patch CSV read back as a spreadsheet script
// reads it, the patch tables' model and rows, and the devices page as the
// user sees it.

#include "../application/ApplicationTestMain.h"
#include "../application/ExampleProjectCopies.h"
#include "../support/ConnectionCount.h"
#include "../support/CsvReadBack.h"
#include "../support/FocusWalk.h"
#include "../support/PanelFit.h"
#include "../support/FakeApplication.h"
#include "../support/PrintoutReader.h"
#include "../support/RenderChecker.h"
#include "../support/ReviewPictures.h"
#include "../support/TypedKeys.h"
#include "../support/WindowSystem.h"
#include "Application/Controller/Preferences.h"
#include "Application/UI/ApplicationMessageBox.h"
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
#include "Devices/Data/RemoteAddress.h"
#include "Devices/Data/RemoteDriverQueries.h"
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
#include "Devices/UI/SourcesToFunctionGroupsTableView.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Data/FunctionGroup.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/UnusedChannelsGroup.h"
#include "SourceGroups/UI/VeloxUnusedChannelsWidget.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/UI/Printout.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/Data/AdditionalAmplifierGroup.h"
#include "SourceGroups/UI/AudioNetworkDeviceSettingsWidget.h"
#include "SourceGroups/UI/AudioNetworkDeviceTableModel.h"
#include "SourceGroups/UI/AudioNetworkDeviceTableView.h"
#include "SourceGroups/UI/SourceGroupVeloxSettingsWidget.h"
#include "Utility/Controller/NameRule.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/LabelTrevalo.h"
#include "Utility/UI/PersistentItemDelegate_Abstract.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TriStateButton.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QProgressDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTableWidget>
#include <QHeaderView>
#include <QWheelEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextStream>
#include <QVBoxLayout>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

#include <limits>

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

} // namespace

// Counts the style changes that reach a patch table itself.
class RestyledTables : public QObject
{
public:
    int restyled = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange && qobject_cast<SourceGroupPatchingTableView*>(watched))
            ++restyled;
        return QObject::eventFilter(watched, event);
    }
};

// Counts the moves of the placed widgets and the paints of the watched
// ones.
class StackSteps : public QObject
{
public:
    QSet<QObject*> placed;
    QSet<QObject*> watched;
    int moves = 0;
    int paints = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // A widget shown gets a move to where it stands.
        if (event->type() == QEvent::Move && placed.contains(object))
        {
            const auto* move = static_cast<QMoveEvent*>(event);
            if (move->oldPos() != move->pos())
                ++moves;
        }
        if (event->type() == QEvent::Paint && watched.contains(object))
            ++paints;
        return QObject::eventFilter(object, event);
    }
};

// Notes, for each table, how many of its rows had their editors when it
// was first shown, and counts the editors shown into a table already shown
// (each such show asks the display where the pointer is).
class TableShows : public QObject
{
public:
    QHash<QObject*, int> rowsWithEditorsAtShow;
    int editorsShownIntoShownTables = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return QObject::eventFilter(watched, event);
        if (auto* table = qobject_cast<SourceGroupPatchingTableView*>(watched))
        {
            if (!rowsWithEditorsAtShow.contains(table))
                rowsWithEditorsAtShow.insert(table, table->RowsWithEditors());
        }
        else if (auto* editor = qobject_cast<QWidget*>(watched))
        {
            // A table's children get their show before the table does.
            QWidget* viewport = editor->parentWidget();
            QObject* table = viewport ? viewport->parent() : nullptr;
            if (qobject_cast<SourceGroupPatchingTableView*>(table) && rowsWithEditorsAtShow.contains(table))
                ++editorsShownIntoShownTables;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Counts the editors shown in the patch tables (a table's editors are the
// children of its viewport).
class EditorShows : public QObject
{
public:
    int editors = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
        {
            auto* editor = qobject_cast<QWidget*>(watched);
            const QWidget* viewport = editor ? editor->parentWidget() : nullptr;
            if (viewport && qobject_cast<SourceGroupPatchingTableView*>(viewport->parent()))
                ++editors;
        }
        return QObject::eventFilter(watched, event);
    }
};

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
    // Every group with a patch table, in the list's order.
    QList<QSharedPointer<SourceGroup_Abstract>> GroupsWithTables() const
    {
        QList<QSharedPointer<SourceGroup_Abstract>> groups;
        for (const QSharedPointer<SourceGroup_Abstract>& group : Groups()->GetSourceGroups(true, true, false, true))
        {
            if (group->GetType() != Trevalo::SourceGroupUnusedChannels)
                groups << group;
        }
        return groups;
    }
    // A stack of tables with nothing selected, in window at the given
    // height, shown as on a shown page.
    SourceGroupVeloxTableWidget* ShowStackIn(QWidget& window, int height)
    {
        Groups()->SetSelectedSources({});
        auto* layout = new QVBoxLayout(&window);
        auto* widget = new SourceGroupVeloxTableWidget(&m_application, &window);
        layout->addWidget(widget);
        widget->OnApplicationReset();
        window.resize(1600, height);
        window.show();
        return widget;
    }
    // The rows of a group that read output modes, by amplifier model and
    // speaker, and their speakers.
    struct RowKinds
    {
        int rows = 0;
        QSet<QPair<int, int>> kinds;
        QSet<int> speakers;
    };
    static void AddRowKinds(const SourceGroup_Abstract* group, RowKinds& into)
    {
        for (const QSharedPointer<Loudspeaker>& cabinet : SourceGroupPatchingTableModel::RowOrder(group))
        {
            const AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
            const Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
            if (cabinet->IsLinked() || !amplifier || amplifier->GetDeviceModel() == Trevalo::DeviceModelFinch
                || amplifier->GetDeviceModel() == Trevalo::DeviceModelWren)
                continue;
            ++into.rows;
            into.kinds.insert({int(amplifier->GetDeviceModel()), cabinet->GetSpeakerId()});
            into.speakers.insert(cabinet->GetSpeakerId());
        }
    }

    // Reads the example again from a copy, Main selected, for the tests
    // that follow a test that changed its devices.
    void ReadArenaAgain()
    {
        const QString copy = m_folder.filePath(QStringLiteral("Arena-again.kvpr"));
        QFile::remove(copy);
        QVERIFY(QFile::copy(m_folder.filePath(QStringLiteral("Arena.kvpr")), copy));
        m_application.SetChanged(false);
        QVERIFY(!m_application.LoadProject(copy, false).IsError());
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
    }

    // The patch of the project printed as the main window prints it.
    QString PrintPatch(const QString& name)
    {
        DevicesView view(&m_application, nullptr);
        view.SetupUi();
        const QString path = m_folder.filePath(name + QStringLiteral(".pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageOrientation(QPageLayout::Landscape);
        view.Print(&printer);
        return path;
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

    // The stack as the user reads it, top down: name rows ("Main L"), name
    // labels ("SUB"), separators ("-") and tables ("table Main"); the
    // filler at the end is left out.
    static QStringList StackOf(const SourceGroupVeloxTableWidget& widget)
    {
        QStringList stack;
        QLayout* layout = widget.Form().verticalLayout_3;
        for (int i = 0; i < layout->count(); ++i)
        {
            QWidget* item = layout->itemAt(i)->widget();
            if (!item || item->isHidden())
                continue;
            if (auto* table = qobject_cast<SourceGroupPatchingTableView*>(item))
                stack << QStringLiteral("table ") + table->GetSourceGroup()->GetName();
            else if (auto* label = qobject_cast<QLabel*>(item))
                stack << label->text();
            else if (auto* line = qobject_cast<QFrame*>(item); line && line->frameShape() == QFrame::HLine)
                stack << QStringLiteral("-");
            else if (const QList<QLabel*> labels = item->findChildren<QLabel*>(); labels.size() == 2)
                stack << labels.at(0)->text() + QLatin1Char(' ') + labels.at(1)->text();
        }
        return stack;
    }

    // The stack of the main array's pair and the SUB array, shown and
    // active, so that editors take the focus.
    void ShowMainAndSub(SourceGroupVeloxTableWidget& widget)
    {
        Groups()->SetSelectedSources({Group(QStringLiteral("Main")), Group(QStringLiteral("SUB"))});
        widget.OnApplicationReset();
        widget.resize(1600, 900);
        widget.show();
        widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&widget));
        QCOMPARE(widget.GetTables().size(), 3);
    }

    static bool IsEditableCell(const SourceGroupPatchingTableView* table, int row, int column)
    {
        const QModelIndex index = table->model()->index(row, column);
        auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(table->itemDelegate(index));
        const QWidget* editor = delegate ? delegate->GetEditorAt(index) : nullptr;
        return editor && editor->isEnabled() && !table->isColumnHidden(column);
    }
    // The first (last) row of the column with an enabled editor, -1 for none.
    static int EditableRow(const SourceGroupPatchingTableView* table, int column, bool last)
    {
        const int rows = table->model()->rowCount();
        for (int i = 0; i < rows; ++i)
        {
            const int row = last ? rows - 1 - i : i;
            if (IsEditableCell(table, row, column))
                return row;
        }
        return -1;
    }
    static QWidget* EditorAt(const SourceGroupPatchingTableView* table, const QModelIndex& index)
    {
        auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(table->itemDelegate(index));
        return delegate ? delegate->GetEditorAt(index) : nullptr;
    }

    // The entries of a row's function-group box.
    static QStringList EntriesOf(const SourcesToFunctionGroupsTableView& view, int row)
    {
        QStringList entries;
        if (const QComboBox* box = view.GetFunctionGroupBox(row))
        {
            for (int i = 0; i < box->count(); ++i)
                entries << box->itemText(i);
        }
        return entries;
    }
    int RowOfGroup(const SourcesToFunctionGroupsTableView& view, const QString& name) const
    {
        const QSharedPointer<SourceGroup_Abstract> group = Group(name);
        return group ? view.GetModel()->GetRowOfUniqueId(group->GetUniqueId()) : -1;
    }
    // Three function groups: a main system, a SUB array and a front fill.
    QList<FunctionGroup*> ThreeFunctionGroups() const
    {
        FunctionGroupsManager* manager = Project()->GetFunctionGroupsManager();
        for (FunctionGroup* group : manager->GetFunctionGroups())
            manager->RemoveFunctionGroup(group);
        const QList<QPair<QString, FunctionGroup::FunctionGroupMode>> made{
            {QStringLiteral("Mains"), FunctionGroup::FunctionGroupModeMainSystem},
            {QStringLiteral("Subs"), FunctionGroup::FunctionGroupModeSubArray},
            {QStringLiteral("Fills"), FunctionGroup::FunctionGroupModeFrontfill}};
        QList<FunctionGroup*> groups;
        for (const auto& entry : made)
        {
            FunctionGroup* group = manager->AddFunctionGroup(-1);
            group->SetName(entry.first);
            group->SetMode(entry.second);
            groups << group;
        }
        return groups;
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

    // The rows whose editors open together read a model's and speaker's
    // output modes, and a speaker's class, from the driver database once,
    // not once a row.
    void aBatchOfRowsReadsEachKindsOutputModesOnce()
    {
        const QSharedPointer<SourceGroup_Abstract> group = Group(QStringLiteral("Main"));
        RowKinds rows;
        AddRowKinds(group.data(), rows);
        QVERIFY2(rows.rows > rows.kinds.size(), "the fixture has no two rows of one kind");
        const int before = RemoteDriverQueries::OutputModeReadCount();
        const int classesBefore = RemoteDriverQueries::SpeakerClassReadCount();
        SourceGroupPatchingTableView view(&m_application, group, nullptr);
        QCOMPARE(RemoteDriverQueries::OutputModeReadCount() - before, rows.kinds.size());
        QCOMPARE(RemoteDriverQueries::SpeakerClassReadCount() - classesBefore, rows.speakers.size());
    }

    // The network columns show with the setting; a table narrower than
    // its columns keeps them at their least width, the stretching column's
    // share with them, and scrolls.
    void networkColumnsFollowTheSetting_data()
    {
        QTest::addColumn<bool>("networking");
        QTest::addColumn<int>("leastWidth");
        QTest::newRow("networking off") << false << 1225;
        QTest::newRow("networking on") << true << 1525;
    }

    void networkColumnsFollowTheSetting()
    {
        QFETCH(bool, networking);
        QFETCH(int, leastWidth);
        SourceGroupPatchingTableView view(&m_application, Group(QStringLiteral("Front fills")), nullptr);
        Settings()->EnableAudioNetworking(networking);
        const auto restore = qScopeGuard([this] { Settings()->EnableAudioNetworking(false); });
        for (int column = PatchingColumnBridgeon; column <= PatchingColumnMatrixonRemId; ++column)
            QCOMPARE(view.isColumnHidden(column), !networking);
        QCOMPARE(view.isColumnHidden(PatchingColumnFiller), networking);
        view.resize(600, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        int columns = 0;
        for (int column = 0; column < PatchingColumnCount; ++column)
            columns += view.isColumnHidden(column) ? 0 : view.columnWidth(column);
        QCOMPARE(columns + view.width() - view.viewport()->width(), leastWidth);
        QCOMPARE(view.horizontalScrollBar()->maximum(), leastWidth - view.width());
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
        const int modes = TestSupport::ConnectionCount(amplifier, SIGNAL(OutputModeChanged()));
        const int names = TestSupport::ConnectionCount(channel, SIGNAL(NameChanged()));
        view.RecreateTable();
        view.RecreateTable();
        QCOMPARE(TestSupport::ConnectionCount(amplifier, SIGNAL(OutputModeChanged())), modes);
        QCOMPARE(TestSupport::ConnectionCount(channel, SIGNAL(NameChanged())), names);
    }

    // A new table's first build connects its cabinets without first
    // dropping connections it cannot have yet (each drop walked the
    // cabinet's connections and, for its amplifier, every row); a rebuild
    // drops each row's connections before it makes them again.
    void aTablesFirstBuildDropsNoConnections()
    {
        const QSharedPointer<SourceGroup_Abstract> main = Group(QStringLiteral("Main"));
        const int before = SourceGroupPatchingTableView::CabinetDisconnectCount();
        SourceGroupPatchingTableView view(&m_application, main, nullptr, /*editorRows=*/0);
        const int rows = view.GetModel()->rowCount();
        QVERIFY(rows > 0);
        QCOMPARE(SourceGroupPatchingTableView::CabinetDisconnectCount() - before, 0);
        view.RecreateTable();
        QCOMPARE(SourceGroupPatchingTableView::CabinetDisconnectCount() - before, rows);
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

    // A refused remote ID keeps the channel's and is told why; the cell
    // is typed into as the user does, and shows the ID the channel holds.
    void remoteIdEditsAreNormalised()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        QFETCH(bool, editorReloaded);
        const QSharedPointer<SourceGroup_Abstract> fills = Group(QStringLiteral("Front fills"));
        TestSupport::FakeApplication application;
        application.SetProject(Project());
        SourceGroupPatchingTableView view(&application, fills, nullptr);
        view.resize(1600, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        SourceGroupPatchingTableModel* model = view.GetModel();
        AmplifierOutputChannel* channel = model->GetAmplifierChannel(0);
        QVERIFY(channel);
        const QString before = channel->GetRemoteIdString();
        auto* editor = qobject_cast<QLineEdit*>(EditorAt(&view, model->index(0, PatchingColumnRemId)));
        QVERIFY(editor);
        QCOMPARE(editor->text(), before);
        QSignalSpy reloads(model, &SourceGroupPatchingTableModel::EditorUpdateNecessary);
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(reloads.count() > 0, editorReloaded);
        if (stored)
            QCOMPARE(channel->GetRemoteIdString(), RemoteId(typed).toString());
        else
            QCOMPARE(channel->GetRemoteIdString(), before);
        QCOMPARE(editor->text(), channel->GetRemoteIdString());
        QCOMPARE(application.m_messageBoxes, stored ? QStringList() : QStringList{RemoteId::Refusal(typed)});
        channel->SetRemoteId(RemoteId(before));
    }

    // A channel's name: the names rule refuses an empty one and control
    // characters (the cell shows the kept name, the user is told); what
    // the channel cuts or replaces for the remote program is told with the
    // name it took.
    void channelNameEdits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("told");
        QTest::newRow("a name") << "Fill 1"
                                << "Fill 1" << QString();
        QTest::newRow("empty") << ""
                               << "*"
                               << "A name cannot be empty. Nothing was changed.";
        QTest::newRow("a tab") << "Fill\t1"
                               << "*"
                               << "(U+0009 at position 5)";
        QTest::newRow("an escape") << "\x1b"
                                   << "*"
                                   << "(U+001b at position 1)";
        QTest::newRow("an underscore becomes #") << "Fill_1"
                                                 << "Fill#1"
                                                 << "\"Fill#1\" was taken.";
        QTest::newRow("20 characters are cut") << "ABCDEFGHIJKLMNOPQRST"
                                               << "ABCDEFGHIJKL..."
                                               << "\"ABCDEFGHIJKL...\" was taken.";
    }

    void channelNameEdits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        QFETCH(QString, told);
        const QSharedPointer<SourceGroup_Abstract> fills = Group(QStringLiteral("Front fills"));
        TestSupport::FakeApplication application;
        application.SetProject(Project());
        SourceGroupPatchingTableView view(&application, fills, nullptr);
        SourceGroupPatchingTableModel* model = view.GetModel();
        AmplifierOutputChannel* channel = model->GetAmplifierChannel(0);
        QVERIFY(channel);
        const QString before = channel->GetChannelName();
        QSignalSpy reloads(model, &SourceGroupPatchingTableModel::EditorUpdateNecessary);
        QVERIFY(model->setData(model->index(0, PatchingColumnChannelName), typed));
        const QString expected = taken == QLatin1String("*") ? before : taken;
        QCOMPARE(channel->GetChannelName(), expected);
        QCOMPARE(model->data(model->index(0, PatchingColumnChannelName), Qt::EditRole).toString(), expected);
        QCOMPARE(reloads.count() > 0, !told.isEmpty());
        const QStringList& shown = application.m_messageBoxes;
        if (told.isEmpty())
            QCOMPARE(shown, QStringList());
        else
        {
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().contains(told), qPrintable(shown.first()));
        }
        channel->SetChannelName(before, QString());
    }

    // "Configure amps" on the main array's pair, through the panel's
    // button and its question as a user configures: each array's cabinets
    // take the channels of its amplifiers one after the other from its
    // start ID, as a crew patches them, although the arrays shared the
    // amplifiers before. A right start ID among IDs other devices hold
    // (the left array's, the SUB's) gives way to the next one whose IDs
    // are free, the user is told which was taken, and the R Start ID field
    // shows it at once. Arena is read anew afterwards for the tests that
    // follow.
    void configureAmpsGivesThePairConsecutiveChannels_data()
    {
        QTest::addColumn<QString>("rightStart");
        QTest::addColumn<QString>("rightFirst");
        QTest::addColumn<QString>("told");
        QTest::newRow("as shipped (0.02): after the left array's")
            << QString() << QStringLiteral("0.04") << QStringLiteral("Main R: Start ID 0.02 is taken");
        QTest::newRow("0.04, where the left array ends")
            << QStringLiteral("0.04") << QStringLiteral("0.04") << QString();
        QTest::newRow("0.20, on free IDs further on") << QStringLiteral("0.20") << QStringLiteral("0.20") << QString();
        QTest::newRow("0.07, the SUB's: the next free IDs")
            << QStringLiteral("0.07") << QStringLiteral("0.13") << QStringLiteral("Main R: Start ID 0.07 is taken");
    }
    void configureAmpsGivesThePairConsecutiveChannels()
    {
        QFETCH(QString, rightStart);
        QFETCH(QString, rightFirst);
        QFETCH(QString, told);
        const auto reread = qScopeGuard([this] { ReadArenaAgain(); });
        const auto main = Group(QStringLiteral("Main")).dynamicCast<MainArrayController>();
        QVERIFY(main && main->GetNext());
        const auto addresses = [](const SourceGroup_Abstract& group) {
            QList<RemoteAddress> list;
            for (const QSharedPointer<Loudspeaker>& cabinet : group.GetAllLoudspeakers(false, true))
            {
                if (!cabinet->IsLinked() && cabinet->GetAmplifierOutputChannel())
                    list << cabinet->GetAmplifierOutputChannel()->GetRemoteAddress();
            }
            return list;
        };
        const auto text = [](const QList<RemoteAddress>& list) {
            QStringList texts;
            for (const RemoteAddress& address : list)
                texts << address.GetRemoteId().toString() + QLatin1Char('/') + QString::number(address.GetChannel());
            return texts.join(QLatin1Char(' '));
        };
        // Before, the arrays take turns on the same amplifiers.
        const QList<RemoteAddress> left = addresses(*main);
        const QList<RemoteAddress> right = addresses(*main->GetNext());
        QVERIFY(!left.isEmpty() && left.size() == right.size());
        QVERIFY2(
            left.first().GetRemoteId() == right.first().GetRemoteId(), qPrintable(text(left) + " | " + text(right)));
        const QSharedPointer<SourceGroup_Abstract> sub = Group(QStringLiteral("SUB"));
        QVERIFY(sub);
        const QList<RemoteAddress> subBefore = addresses(*sub);

        TestSupport::FakeApplication application;
        application.SetProject(Project());
        SourceGroupVeloxSettingsWidget panel(&application, nullptr);
        SelectFor(panel, {main});
        QLineEdit* rightField = panel.Form().ledStartIDR;
        if (!rightStart.isEmpty())
        {
            TestSupport::TypeAndReturn(rightField, rightStart);
            QCOMPARE(main->GetNext()->GetDefaultRemoteId().toString(), rightStart);
        }
        application.m_messageBoxes.clear();
        // The question overwrites the amplifiers' settings: only OK goes on.
        application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonOk;
        QTest::mouseClick(panel.Form().pbConfigureDevices, Qt::LeftButton);
        // The start ID fields show the IDs the arrays start on, at once.
        QCOMPARE(rightField->text(), rightFirst);
        QCOMPARE(panel.Form().ledStartIDL->text(), main->GetDefaultRemoteId().toString());
        // The question, then what was not taken as asked.
        QVERIFY2(!application.m_messageBoxes.isEmpty(), "no question asked");
        const QStringList afterQuestion = application.m_messageBoxes.mid(1);
        if (told.isEmpty())
            QCOMPARE(afterQuestion, QStringList());
        else
        {
            QCOMPARE(afterQuestion.size(), 1);
            QVERIFY2(afterQuestion.first().contains(told), qPrintable(afterQuestion.first()));
            QVERIFY2(afterQuestion.first().contains(rightFirst + QLatin1String(" was used")),
                qPrintable(afterQuestion.first()));
        }

        const QList<RemoteAddress> configuredLeft = addresses(*main);
        const QList<RemoteAddress> configuredRight = addresses(*main->GetNext());
        const QString shown = text(configuredLeft) + " | " + text(configuredRight);
        const std::pair<RemoteId, QList<RemoteAddress>> arrays[] = {
            {main->GetDefaultRemoteId(), configuredLeft}, {RemoteId(rightFirst), configuredRight}};
        for (const auto& [start, configured] : arrays)
        {
            // From the start ID's channel 1, the four channels of each
            // amplifier in turn, then the next amplifier's.
            RemoteAddress expected(start, 1);
            for (int i = 0; i < configured.size(); ++i)
            {
                if (i > 0 && expected.GetChannel() == 4)
                    QVERIFY(expected.IncrementToNextDevice());
                else if (i > 0)
                    expected.SetChannel(expected.GetChannel() + 1);
                QVERIFY2(configured.at(i) == expected, qPrintable(QStringLiteral("%1: %2").arg(i).arg(shown)));
            }
        }
        QCOMPARE(main->GetNext()->GetDefaultRemoteId().toString(), rightFirst);
        // The SUB keeps its amplifiers, and every amplifier a cabinet uses
        // is the only one of its ID.
        QCOMPARE(text(addresses(*sub)), text(subBefore));
        AmplifiersManager* amplifiers = Project()->GetDevicesManager()->GetAmplifiersManager();
        for (const RemoteAddress& address : configuredLeft + configuredRight)
            QCOMPARE(amplifiers->GetAmplifiers(address.GetRemoteId()).size(), 1);
    }

    // A point-source group configured from a start ID on the SUB's
    // amplifiers takes the next IDs no other group holds (its own
    // amplifier's), says so, and the field shows it; the SUB keeps its
    // amplifiers.
    void configureAmpsOfFillsOnTheSubsIdsGivesWay()
    {
        const auto reread = qScopeGuard([this] { ReadArenaAgain(); });
        const QSharedPointer<SourceGroup_Abstract> fills = Group(QStringLiteral("Front fills"));
        const QSharedPointer<SourceGroup_Abstract> sub = Group(QStringLiteral("SUB"));
        QVERIFY(fills && sub);
        const auto ids = [](const SourceGroup_Abstract& group) {
            QStringList list;
            for (const QSharedPointer<Loudspeaker>& cabinet : group.GetAllLoudspeakers(true, false))
            {
                if (!cabinet->IsLinked() && cabinet->GetAmplifierOutputChannel())
                    list << cabinet->GetAmplifierOutputChannel()->GetRemoteAddressString();
            }
            return list;
        };
        const QStringList subBefore = ids(*sub);
        QVERIFY(subBefore.join(QLatin1Char(' ')).contains(QStringLiteral("0.07")));
        const QString own = fills->GetDefaultRemoteId().toString();
        TestSupport::FakeApplication application;
        application.SetProject(Project());
        SourceGroupVeloxSettingsWidget panel(&application, nullptr);
        SelectFor(panel, {fills});
        QLineEdit* field = panel.Form().ledStartIDL;
        TestSupport::TypeAndReturn(field, QStringLiteral("0.07"));
        application.m_messageBoxes.clear();
        application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonOk;
        QTest::mouseClick(panel.Form().pbConfigureDevices, Qt::LeftButton);
        QCOMPARE(field->text(), own);
        QCOMPARE(application.m_messageBoxes.mid(1),
            QStringList{QStringLiteral("Front fills: Start ID 0.07 is taken by other devices, %1 was used.").arg(own)});
        QCOMPARE(ids(*sub), subBefore);
        AmplifiersManager* amplifiers = Project()->GetDevicesManager()->GetAmplifiersManager();
        for (const QSharedPointer<Loudspeaker>& cabinet : fills->GetAllLoudspeakers(true, false))
        {
            const AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
            if (cabinet->IsLinked() || !channel)
                continue;
            QCOMPARE(channel->GetRemoteId().toString(), own);
            QCOMPARE(amplifiers->GetAmplifiers(channel->GetRemoteId()).size(), 1);
        }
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
        const int engineRow = model->GetRowOfUniqueId(engine->GetUniqueId());
        const int bridgeRow = model->GetRowOfUniqueId(bridge->GetUniqueId());
        QCOMPARE(model->index(engineRow, 0).data().toString(), QStringLiteral("Matrixon"));
        QCOMPARE(model->index(engineRow, 2).data().toString(), QStringLiteral("1.05"));
        QCOMPARE(model->index(bridgeRow, 0).data().toString(), QStringLiteral("Bridgeon"));
        QCOMPARE(model->index(bridgeRow, 2).data().toString(), QStringLiteral("--"));
        // A first build selects the last device, and that selection is the
        // project's.
        QCOMPARE(list.GetSelectedDevicesIds(), QStringList{QString::number(model->GetUniqueIdOfRow(rows - 1))});
        QCOMPARE(network->GetSelectedAudioNetworkDevice()->GetUniqueId(), model->GetUniqueIdOfRow(rows - 1));
        // The same name again changes nothing.
        QSignalSpy renamed(engine, &Device_Abstract::NameChanged);
        QVERIFY(model->setData(model->index(engineRow, 1), engine->GetName()));
        QCOMPARE(renamed.count(), 0);
        network->RemoveAudioNetworkDevice(engine);
        network->RemoveAudioNetworkDevice(bridge);
    }

    void devicePanelEdits_data()
    {
        // The field, the text typed, the field's text afterwards ("*":
        // unchanged from before), and whether the user is told that the
        // text is no remote ID.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("told");
        QTest::newRow("3.7 becomes 3.07") << "ledRemId"
                                          << "3.7"
                                          << "3.07" << false;
        QTest::newRow("3.07 as typed") << "ledRemId"
                                       << "3.07"
                                       << "3.07" << false;
        QTest::newRow("x.12 has subnet 0") << "ledRemId"
                                           << "x.12"
                                           << "0.12" << false;
        QTest::newRow("device 0 is refused") << "ledRemId"
                                             << "7.0"
                                             << "*" << true;
        QTest::newRow("subnet 100 is refused") << "ledRemId"
                                               << "100.1"
                                               << "*" << true;
        QTest::newRow("device 64 is refused") << "ledRemId"
                                              << "1.64"
                                              << "*" << true;
        QTest::newRow("letters are refused") << "ledRemId"
                                             << "abc"
                                             << "*" << true;
        QTest::newRow("two points are refused") << "ledRemId"
                                                << "1.2.3"
                                                << "*" << true;
        QTest::newRow("blanks become dashes and go at the ends") << "ledName"
                                                                 << " Stage Left "
                                                                 << "Stage-Left" << false;
        QTest::newRow("a long name is shortened") << "ledName"
                                                  << "ABCDEFGHIJKLMNOPQRST"
                                                  << "ABCDEFGHIJK-RST" << false;
        // The names rule comes first: a control character or no name at
        // all is refused and told, the device keeps its name.
        QTest::newRow("a name with a tab is refused") << "ledName"
                                                      << "Stage\tLeft"
                                                      << "*" << true;
        QTest::newRow("blanks only are refused") << "ledName"
                                                 << "   "
                                                 << "*" << true;
    }

    void devicePanelEdits()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, told);
        AudioNetworkDevicesManager* network = Project()->GetDevicesManager()->GetAudioNetworkDevicesManager();
        AudioNetworkDevice_Abstract* engine = network->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Matrixon);
        QVERIFY(engine);
        engine->SetRemoteId(RemoteId(2, 9));
        network->SelectAudioNetworkDevice(engine);
        // The program's project, its boxes answered through the seam.
        TestSupport::FakeApplication application;
        application.SetProject(Project());
        AudioNetworkDeviceSettingsWidget panel(&application, nullptr);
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
        const QString refusal = field == QLatin1String("ledRemId")
            ? RemoteId::Refusal(typed)
            : NameRule::Refusal(typed.trimmed(), std::numeric_limits<int>::max());
        QCOMPARE(application.m_messageBoxes, told ? QStringList{refusal} : QStringList());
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

    // The printout of many pages gives the window a turn before each page
    // after the first, with its progress and Cancel (it held the window
    // 153 to 160 ms for 40 pages), and draws one logo that the PDF holds
    // once (each page's was read, decoded and written again).
    void printoutGivesTheWindowATurnAPage()
    {
        DevicesView view(&m_application, nullptr);
        view.SetupUi();
        const QString path = m_folder.filePath(QStringLiteral("turns.pdf"));
        int turns = 0;
        QTimer turn;
        connect(&turn, &QTimer::timeout, [&turns] { ++turns; });
        TestSupport::PrintoutReader::Print(path, QPageLayout::Landscape, [&](QPrinter* printer) {
            turn.start(0);
            view.Print(printer);
            turn.stop();
        });
        TestSupport::PrintoutReader pdf(path);
        const int pages = pdf.Pages();
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
        QVERIFY(pages >= Printout::PageProgress::PagesWithProgress);
        QVERIFY2(turns >= pages - 1, qPrintable(QStringLiteral("%1 turns for %2 pages").arg(turns).arg(pages)));
        const QList<TestSupport::PrintoutReader::Placement> pictures = pdf.Pictures();
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
        QSet<int> objects;
        QSet<int> pagesWithPictures;
        for (const TestSupport::PrintoutReader::Placement& picture : pictures)
        {
            objects.insert(picture.object);
            pagesWithPictures.insert(picture.page);
        }
        QCOMPARE(pagesWithPictures.size(), pages);
        QCOMPARE(objects.size(), 1);
    }

    // A Cancel in the progress window stops the printout before its next
    // page.
    void printoutStopsAtTheCancel()
    {
        DevicesView view(&m_application, nullptr);
        view.SetupUi();
        const QString path = m_folder.filePath(QStringLiteral("cancelled.pdf"));
        TestSupport::PrintoutReader::Print(path, QPageLayout::Landscape, [&](QPrinter* printer) {
            QTimer::singleShot(0, &view, [&view] {
                if (auto* progress = view.findChild<QProgressDialog*>())
                    progress->cancel();
            });
            view.Print(printer);
        });
        TestSupport::PrintoutReader pdf(path);
        const int pages = pdf.Pages();
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
        QCOMPARE(pages, 1);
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

    // Every page of Arena's patch carries its group's title and the
    // headings of its table one beside the other, none over another.
    void everyPatchPageKeepsItsHeadings()
    {
        TestSupport::PrintoutReader pdf(PrintPatch(QStringLiteral("arena-patch")));
        const QString cabinets = QStringLiteral("Channel name Amplifier Input type src. Output mode Ch. ID");
        const QList<QStringList> pages{
            {QStringLiteral("Main - Patch"), QStringLiteral("Channel name Amplifier Output mode Ch. ID")},
            {QStringLiteral("Front fills - Patch"), cabinets}, {QStringLiteral("SUB - Patch"), cabinets},
            {QStringLiteral("Delays - Patch"), cabinets}};
        QCOMPARE(pdf.Pages(), pages.size());
        for (int page = 1; page <= pages.size(); ++page)
        {
            const QList<TestSupport::PrintoutReader::Word> words = pdf.Words(page, page);
            const QStringList missing = TestSupport::PrintoutReader::MissingLabels(words, pages.at(page - 1));
            QVERIFY2(missing.isEmpty(),
                qPrintable(QStringLiteral("page %1: %2\n%3")
                               .arg(page)
                               .arg(missing.join(QStringLiteral(" | ")), pdf.PageText(page))));
            const QStringList overlaps = TestSupport::PrintoutReader::OverlappingWords(words);
            QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));
        }
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
    }

    void groupPagesListTheirCabinets_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("cabinets");
        QTest::addColumn<int>("pages");
        for (const Trevalo::SourceGroupType kind :
            {Trevalo::SourceGroupPointSource, Trevalo::SourceGroupAdditionalAmplifier})
        {
            const char* name = kind == Trevalo::SourceGroupPointSource ? "point sources" : "additional amplifiers";
            QTest::addRow("%s, none: the headings and a word on one page", name) << int(kind) << 0 << 1;
            QTest::addRow("%s, 34: one page", name) << int(kind) << 34 << 1;
            QTest::addRow("%s, 35: one full page", name) << int(kind) << 35 << 1;
            QTest::addRow("%s, 36: the second page lists the 36th", name) << int(kind) << 36 << 2;
        }
    }

    // A point-source or additional amplifier group lists 35 cabinets a
    // page, in its order; no page is left without a row but that of an
    // empty group.
    void groupPagesListTheirCabinets()
    {
        QFETCH(int, kind);
        QFETCH(int, cabinets);
        QFETCH(int, pages);
        const auto type = Trevalo::SourceGroupType(kind);
        const QSharedPointer<SourceGroup_Abstract> model = Group(QStringLiteral("Front fills"));
        QVERIFY(model);
        const QSharedPointer<SourceGroup_Abstract> group = Groups()->AddSourceGroup(type);
        QVERIFY(group);
        // The project stays Arena for the tests that follow.
        const auto removal = qScopeGuard([&] { Groups()->RemoveSourceGroup(group); });
        group->SetName(QStringLiteral("Wall"));
        // An additional amplifier group mixes series from the start.
        if (type == Trevalo::SourceGroupPointSource)
            group->SetLoudspeakerSeries(model->GetLoudspeakerSeries());
        group->SetLoudspeakerCount(cabinets);
        QCOMPARE(group->GetAllLoudspeakers(false, false).size(), cabinets);
        TestSupport::PrintoutReader pdf(PrintPatch(QStringLiteral("wall-%1-%2").arg(kind).arg(cabinets)));
        const QSizeF size = pdf.PageSize();
        QList<int> wallPages;
        for (int page = 1; page <= pdf.Pages(); ++page)
        {
            if (pdf.PageText(page).contains(QLatin1String("Wall - Patch")))
                wallPages << page;
        }
        QCOMPARE(wallPages.size(), pages);
        for (int k = 0; k < wallPages.size(); ++k)
        {
            // The numbers of the "Cab." column, above the footer.
            QList<int> listed;
            for (const TestSupport::PrintoutReader::Word& word : pdf.Words(wallPages.at(k), wallPages.at(k)))
            {
                bool number = false;
                const int value = word.text.toInt(&number);
                // The footer's page numbers have their leading zero.
                if (number && !word.text.startsWith(QLatin1Char('0')) && word.box.left() < 0.07 * size.width())
                    listed << value;
            }
            QList<int> expected;
            for (int m = 35 * k + 1; m <= std::min(cabinets, 35 * k + 35); ++m)
                expected << m;
            QCOMPARE(listed, expected);
            // An empty group's page says so below its headings.
            QCOMPARE(
                pdf.PageText(wallPages.at(k)).contains(QLatin1String("The group has no cabinets.")), cabinets == 0);
        }
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
    }

    // A SUB array of cardioid sets three high: the third row of each
    // position is the rear cabinet, in the CSV and on paper.
    void rearCabinetsInTheCsvAndThePrintout()
    {
        // The SUB series holds Jade's cardioid sets.
        QObject* plugin = nullptr;
        for (QObject* candidate : PluginProvider::GetInstance()->GetPlugins(Trevalo::SourceGroupSubArray))
        {
            const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(candidate);
            if (series && series->GetLoudspeakerDescriptor(QStringLiteral("3xJade-A-SUB VAV")))
                plugin = candidate;
        }
        QVERIFY(plugin);
        const QString type = QStringLiteral("3xJade-A-SUB VAV");
        QObject* cardioid = qobject_cast<LoudspeakerSeries_Interface*>(plugin)->GetLoudspeakerDescriptor(type);
        QVERIFY(cardioid);
        // Arena's SUB array (a project holds one) takes the sets for a
        // while.
        const QSharedPointer<SubArray> sub = Group(QStringLiteral("SUB")).objectCast<SubArray>();
        QVERIFY(sub);
        QObject* series = sub->GetLoudspeakerSeries();
        QObject* model = sub->GetLoudspeakerDescriptor();
        const int positions = sub->GetLoudspeakerCount();
        const auto restore = qScopeGuard([&] {
            sub->SetName(QStringLiteral("SUB"));
            sub->SetLoudspeakerSeries(series);
            sub->SetLoudspeakerDescriptor(model);
            sub->SetLoudspeakerCount(positions);
        });
        sub->SetName(QStringLiteral("Rear SUB"));
        sub->SetLoudspeakerSeries(plugin);
        sub->SetLoudspeakerDescriptor(cardioid);
        sub->SetLoudspeakerCount(2);
        const QList<QSharedPointer<Loudspeaker>> bases = sub->GetLowermostLoudspeakers();
        QCOMPARE(bases.size(), 2);
        QCOMPARE(bases.first()->GetCabinetsPerSubArrayPosition(), 3);
        QCOMPARE(bases.first()->GetName(), type);

        const QList<QStringList> rows = ExportAndRead(QLatin1Char(';'));
        const int title = FindRow(rows, 0, QStringLiteral("Rear SUB"));
        QVERIFY(title >= 0);
        QStringList types;
        for (int i = title + 1; i < rows.size() && !rows.at(i).join(QString()).isEmpty(); ++i)
        {
            if (!rows.at(i).value(1).isEmpty() && rows.at(i).value(1) != QLatin1String("Cab"))
                types << rows.at(i).value(1) + QLatin1Char(' ') + rows.at(i).value(2);
        }
        const QString rear = type + QStringLiteral(" (rear)");
        QCOMPARE(types,
            (QStringList{QStringLiteral("1 ") + type, QStringLiteral("2 ") + type, QStringLiteral("3 ") + rear,
                QStringLiteral("1 ") + type, QStringLiteral("2 ") + type, QStringLiteral("3 ") + rear}));

        TestSupport::PrintoutReader pdf(PrintPatch(QStringLiteral("rear-sub")));
        int page = 0;
        for (int p = 1; p <= pdf.Pages() && page == 0; ++p)
            page = pdf.PageText(p).contains(QLatin1String("Rear SUB - Patch")) ? p : 0;
        QVERIFY(page > 0);
        const QString text = pdf.PageText(page, TestSupport::PrintoutReader::Layout::Physical);
        QCOMPARE(text.count(rear), 2);
        QCOMPARE(text.count(type), 6);
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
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
        QVERIFY2(dialog.GetMessageText().contains(QLatin1String("If a Tiltmark unit is unassigned,")),
            qPrintable(dialog.GetMessageText()));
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
        QTest::addColumn<bool>("ownInput");
        QTest::newRow("point-source group") << QStringLiteral("Front fills") << true << false;
        QTest::newRow("point-source cabinet on an input of its own") << QStringLiteral("Front fills") << true << true;
        QTest::newRow("main array") << QStringLiteral("Main") << false << false;
    }
    void engineTableNamesTheCabinet()
    {
        QFETCH(QString, group);
        QFETCH(bool, perCabinet);
        QFETCH(bool, ownInput);
        DevicesManager* devices = Project()->GetDevicesManager();
        AudioNetworkDevice_Abstract* engine =
            devices->GetAudioNetworkDevicesManager()->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Matrixon);
        const QSharedPointer<SourceGroup_Abstract> source = Group(group);
        Loudspeaker* cabinet =
            perCabinet ? source->GetAllLoudspeakers(false, false).value(1).data() : source->GetCenterLoudspeaker();
        QVERIFY(cabinet && cabinet->GetAmplifierOutputChannel());
        AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
        const int inputSource = channel->GetInputSource();
        if (ownInput)
        {
            // An input that feeds this channel alone: the row names the
            // one cabinet it reaches.
            QList<QPair<QString, int>> choices;
            channel->GetPossibleInputSourceSelections(choices, /*includeCombined=*/false);
            for (const QPair<QString, int>& choice : qAsConst(choices))
            {
                channel->SetInputSource(choice.second);
                const AmplifierInputChannel* candidate = channel->GetAmplifierInputChannels().value(0);
                if (candidate && candidate->GetAmplifierOutputChannels().size() == 1)
                    break;
            }
            QVERIFY2(channel->GetAmplifierInputChannels().value(0)
                    && channel->GetAmplifierInputChannels().value(0)->GetAmplifierOutputChannels().size() == 1,
                "one of the amplifier's inputs can feed the cabinet's channel alone");
        }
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
        if (perCabinet && !ownInput)
        {
            QVERIFY2(input->GetAmplifierOutputChannels().size() > 1, "the example drives its fills in parallel");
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
        channel->SetInputSource(inputSource);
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
        // Each switch overwrites the links: answered OK.
        ApplicationMessageBox::QueueAnswers(
            {ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk});
        const auto unqueue = qScopeGuard([] { ApplicationMessageBox::QueueAnswers({}); });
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

    // A start ID that is no remote ID keeps the group's, which the field
    // shows again (it is the one "Configure devices" uses), and the user
    // is told why.
    void panelStartIds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("stored");
        QTest::newRow("5.3 is stored as 5.03") << QStringLiteral("5.3") << QStringLiteral("5.03") << true;
        QTest::newRow("device 0 is refused") << QStringLiteral("0.0") << QString() << false;
        QTest::newRow("device 64 is refused") << QStringLiteral("12.64") << QString() << false;
        QTest::newRow("subnet 100 is refused") << QStringLiteral("100.1") << QString() << false;
        QTest::newRow("no point is refused") << QStringLiteral("5") << QString() << false;
        QTest::newRow("letters are refused") << QStringLiteral("a.b") << QString() << false;
    }
    void panelStartIds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, stored);
        const QSharedPointer<SourceGroup_Abstract> group = Group(QStringLiteral("Front fills"));
        const RemoteId before = group->GetDefaultRemoteId();
        TestSupport::FakeApplication application;
        application.SetProject(Project());
        SourceGroupVeloxSettingsWidget panel(&application, nullptr);
        SelectFor(panel, {group});
        QLineEdit* field = panel.Form().ledStartIDL;
        QCOMPARE(field->text(), before.toString());
        TestSupport::TypeAndReturn(field, typed);
        QCOMPARE(field->text(), stored ? shown : before.toString());
        QCOMPARE(group->GetDefaultRemoteId() != before, stored);
        QCOMPARE(application.m_messageBoxes, stored ? QStringList() : QStringList{RemoteId::Refusal(typed)});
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
        QTest::addColumn<QString>("message");
        // Either way the user is told what the field did not take.
        QTest::newRow("120.70 is limited to 99.63") << QStringLiteral(
            "120.70") << false << QStringLiteral("The device cannot take the remote ID 120.70; it took 99.63.");
        QTest::newRow("x gives the current ID back") << QStringLiteral("x") << true << RemoteId::Refusal("x");
    }
    void panelTiltmarkIdIsClamped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, restored);
        QFETCH(QString, message);
        const QSharedPointer<MainArrayController> array =
            Group(QStringLiteral("Main")).objectCast<MainArrayController>();
        const bool before = array->IsTiltmarkEnabled();
        array->EnableTiltmark(true, false);
        TiltmarkDevice* device = array->GetTiltmarkDevice();
        QVERIFY(device);
        QVERIFY2(array->IsFlown(), "the inclinometer fields need a flown main array, as the example's is");
        const QString old = device->GetRemoteIdString();
        TestSupport::FakeApplication application;
        application.SetProject(Project());
        SourceGroupVeloxSettingsWidget panel(&application, nullptr);
        SelectFor(panel, {array});
        QLineEdit* field = panel.Form().ledTiltmarkIDL;
        // As a user types, and Enter.
        field->clear();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(device->GetRemoteIdString(), restored ? old : QStringLiteral("99.63"));
        QCOMPARE(field->text(), device->GetRemoteIdString());
        QCOMPARE(application.m_messageBoxes, QStringList{message});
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
        // The main array is a pair: its partner has a table of its own. The
        // show builds the rows in sight, idle turns the others.
        QTRY_VERIFY(!view.GetVeloxTableWidget()->IsRebuildPending());
        QCoreApplication::processEvents();
        QCOMPARE(view.GetVeloxTableWidget()->GetTables().size(), 4);
        const QString look = dayMode ? QStringLiteral("day") : QStringLiteral("night");
        const QString file =
            TestSupport::ReviewPicture(QStringLiteral("devices_%1.png").arg(look), QStringLiteral("devices"));
        QVERIFY(view.grab().save(file));
        // Scrolled to the stack's last rows, built in the idle turns.
        QScrollBar* down = view.GetVeloxTableWidget()->Form().scrollArea->verticalScrollBar();
        QVERIFY(down->maximum() > 0);
        down->setValue(down->maximum());
        QCoreApplication::processEvents();
        QVERIFY(view.grab().save(TestSupport::ReviewPicture(
            QStringLiteral("devices_%1_scrolled.png").arg(look), QStringLiteral("devices"))));
        qApp->setStyleSheet(QString());
    }

    // The tables stand in selection order, a pair as the array ("L") above
    // its partner ("R") unless it is mounted horizontally; each group has
    // its name, a line and its table.
    void stackedTablesOfTheSelection_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("stack");
        const QString partner = Group(QStringLiteral("Main")).objectCast<MainArrayController>()->GetNext()->GetName();
        QTest::newRow("nothing selected") << QStringList() << QStringList();
        QTest::newRow("a pair: the array above its partner")
            << QStringList{QStringLiteral("Main")}
            << QStringList{QStringLiteral("Main L"), QStringLiteral("-"), QStringLiteral("table Main"),
                   partner + QStringLiteral(" R"), QStringLiteral("-"), QStringLiteral("table ") + partner};
        QTest::newRow("three groups in selection order")
            << QStringList{QStringLiteral("SUB"), QStringLiteral("Front fills"), QStringLiteral("Main")}
            << QStringList{QStringLiteral("SUB"), QStringLiteral("-"), QStringLiteral("table SUB"),
                   QStringLiteral("Front fills"), QStringLiteral("-"), QStringLiteral("table Front fills"),
                   QStringLiteral("Main L"), QStringLiteral("-"), QStringLiteral("table Main"),
                   partner + QStringLiteral(" R"), QStringLiteral("-"), QStringLiteral("table ") + partner};
    }
    void stackedTablesOfTheSelection()
    {
        QFETCH(QStringList, selected);
        QFETCH(QStringList, stack);
        Groups()->SetSelectedSources({});
        SourceGroupVeloxTableWidget widget(&m_application, nullptr);
        QVERIFY(widget.GetTables().isEmpty());
        widget.OnApplicationReset();
        QList<QSharedPointer<SourceGroup_Abstract>> groups;
        for (const QString& name : selected)
            groups << Group(name);
        Groups()->SetSelectedSources(groups);
        QCOMPARE(StackOf(widget), stack);
        QCOMPARE(widget.GetTables().size(), stack.filter(QStringLiteral("table ")).size());
        // The filler keeps the tables at the top.
        QLayout* layout = widget.Form().verticalLayout_3;
        QVERIFY(layout->count() > 0);
        QWidget* filler = layout->itemAt(layout->count() - 1)->widget();
        QVERIFY(filler && filler->property("customStyle").toString() == QStringLiteral("widgetKelvonDefault"));
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
    }

    // A table of a selection is made in the stack it stands in: under the
    // application's sheet it is not restyled when the layout takes it (a
    // table made without a parent was styled again with all its editors).
    void tablesAreStyledOnceInTheStack()
    {
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(true));
        Groups()->SetSelectedSources({});
        SourceGroupVeloxTableWidget widget(&m_application, nullptr);
        widget.OnApplicationReset();
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        RestyledTables filter;
        qApp->installEventFilter(&filter);
        Groups()->SetSelectedSources({Group(QStringLiteral("SUB")), Group(QStringLiteral("Front fills"))});
        QTRY_VERIFY(!widget.IsRebuildPending());
        qApp->removeEventFilter(&filter);
        QCOMPARE(widget.GetTables().size(), 2);
        QCOMPARE(filter.restyled, 0);
        qApp->setStyleSheet(QString());
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
    }

    // A selection of many groups on a shown page is built a table at a time
    // in idle turns below the rows in sight: nothing placed moves meanwhile
    // (the stack's layout squeezed every row below the first table up and
    // back for each table added, which repainted all those in sight).
    void rowsInSightStayWhileTheStackGrows()
    {
        QWidget window;
        SourceGroupVeloxTableWidget* widget = ShowStackIn(window, 500);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QList<QSharedPointer<SourceGroup_Abstract>> groups = GroupsWithTables();
        QVERIFY(groups.size() >= 4);
        Groups()->SetSelectedSources(groups);
        QVERIFY(widget->IsRebuildPending());
        QVERIFY(!widget->GetTables().isEmpty());
        // The rows in sight, once painted.
        StackSteps steps;
        steps.watched.insert(widget->GetTables().first()->viewport());
        qApp->installEventFilter(&steps);
        QTRY_VERIFY(steps.paints > 0);
        const int tablesInSight = widget->GetTables().size();
        for (QObject* child : widget->Form().sourcesTable->children())
            steps.placed.insert(child);
        QTRY_VERIFY(!widget->IsRebuildPending());
        qApp->processEvents();
        qApp->removeEventFilter(&steps);
        QVERIFY(widget->GetTables().size() > tablesInSight);
        QCOMPARE(steps.moves, 0);
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
    }

    // A table built in idle turns below the rows in sight stays hidden
    // until its rows all have their editors and shows with them: each
    // editor shown into a shown table asked the display where the pointer
    // is and sent the enter and leave events after it. The tables in
    // sight show at once, as far as they are built.
    void tablesBelowTheRowsInSightShowWhole()
    {
        QWidget window;
        SourceGroupVeloxTableWidget* widget = ShowStackIn(window, 300);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QList<QSharedPointer<SourceGroup_Abstract>> groups = GroupsWithTables();
        TableShows shows;
        qApp->installEventFilter(&shows);
        Groups()->SetSelectedSources(groups);
        const int tablesInSight = widget->GetTables().size();
        QTRY_VERIFY(!widget->IsRebuildPending());
        qApp->processEvents();
        qApp->removeEventFilter(&shows);
        const QList<SourceGroupPatchingTableView*> tables = widget->GetTables();
        QVERIFY(tables.size() > tablesInSight);
        // Some table below those in sight needs more than one turn.
        int longTables = 0;
        for (int i = tablesInSight; i < tables.size(); ++i)
        {
            SourceGroupPatchingTableView* table = tables.at(i);
            QVERIFY(table->isVisible());
            QVERIFY(!table->HasRowsWithoutEditors());
            QVERIFY2(shows.rowsWithEditorsAtShow.contains(table), qPrintable(table->objectName()));
            QCOMPARE(shows.rowsWithEditorsAtShow.value(table), table->model()->rowCount());
            if (table->model()->rowCount() > SourceGroupVeloxTableWidget::EditorRowsPerTurn)
                ++longTables;
        }
        QVERIFY(longTables > 0);
        // Only the rows of the tables in sight that the selection's own
        // turn left come one by one.
        int leftInSight = 0;
        for (int i = 0; i < tablesInSight; ++i)
            leftInSight += tables.at(i)->model()->rowCount() - shows.rowsWithEditorsAtShow.value(tables.at(i));
        QVERIFY2(shows.editorsShownIntoShownTables <= leftInSight * TrevaloTables::PatchingColumnCount,
            qPrintable(QStringLiteral("%1 editors shown one by one, %2 rows left in sight")
                           .arg(shows.editorsShownIntoShownTables)
                           .arg(leftInSight)));
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
    }

    // A stack built while its page is hidden shows, at the page's show, the
    // editors of the tables in sight alone, the others a few tables a turn
    // later (the show placed and showed every table's editors at once: 96
    // to 160 ms after a selection of 40 pairs); a table the scrolling
    // brings in sight shows before it is painted, and a Tab walk reaches
    // a table not shown yet.
    void aStackBuiltHiddenShowsTheTablesInSightFirst()
    {
        // A page never shown: its stack has no places yet.
        Groups()->SetSelectedSources({});
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* widget = new SourceGroupVeloxTableWidget(&m_application, &window);
        layout->addWidget(widget);
        widget->OnApplicationReset();
        widget->hide();
        // Narrower than the tables' columns: the name column lies out of
        // sight across at the start.
        window.resize(500, 300);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QList<QSharedPointer<SourceGroup_Abstract>> groups = GroupsWithTables();
        int expected = 0;
        for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
        {
            const auto array = group.objectCast<MainArrayController>();
            expected += array && array->GetNext() ? 2 : 1;
        }
        Groups()->SetSelectedSources(groups);
        const auto built = [widget, expected] {
            const QList<SourceGroupPatchingTableView*> tables = widget->GetTables();
            return tables.size() == expected
                && std::none_of(tables.begin(), tables.end(),
                    [](const SourceGroupPatchingTableView* table) { return table->HasRowsWithoutEditors(); });
        };
        QTRY_VERIFY(built());
        QCoreApplication::processEvents();
        const auto editorsOf = [](const SourceGroupPatchingTableView* table) {
            return table->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size();
        };
        int editors = 0;
        for (const SourceGroupPatchingTableView* table : widget->GetTables())
            editors += editorsOf(table);
        EditorShows shows;
        qApp->installEventFilter(&shows);
        widget->show();
        const int shownAtShow = shows.editors;
        qApp->removeEventFilter(&shows);
        const QWidget* viewport = widget->Form().scrollArea->viewport();
        const auto inSight = [viewport](const QWidget* table) {
            const QPoint top = table->mapTo(viewport, QPoint(0, 0));
            return top.y() < viewport->height() && top.y() + table->height() > 0;
        };
        int editorsInSight = 0;
        int tablesInSight = 0;
        for (const SourceGroupPatchingTableView* table : widget->GetTables())
        {
            if (!inSight(table))
                continue;
            ++tablesInSight;
            QVERIFY2(table->isVisible(), qPrintable(table->objectName()));
            editorsInSight += editorsOf(table);
        }
        QVERIFY(tablesInSight > 0 && tablesInSight < expected);
        QVERIFY2(shownAtShow <= editorsInSight,
            qPrintable(QStringLiteral("%1 editors shown at the show, %2 in sight, %3 in all")
                           .arg(shownAtShow)
                           .arg(editorsInSight)
                           .arg(editors)));
        // Tab from the last table shown goes on down its column into the
        // next one, which shows for it, scrolled to the cell with the others.
        const QList<SourceGroupPatchingTableView*> tables = widget->GetTables();
        const auto hidden = std::find_if(tables.begin(), tables.end(),
            [](const SourceGroupPatchingTableView* table) { return !table->isVisible(); });
        QVERIFY(hidden != tables.end() && hidden != tables.begin());
        SourceGroupPatchingTableView* next = *hidden;
        SourceGroupPatchingTableView* sender = *(hidden - 1);
        const int column = PatchingColumnChannelName;
        const int row = EditableRow(sender, column, true);
        QVERIFY(row >= 0 && EditableRow(next, column, false) >= 0);
        emit sender->CursorReachedLastRow(sender->model()->index(row, column), sender->model()->index(0, column));
        QVERIFY(next->isVisible());
        QWidget* editor = EditorAt(next, next->model()->index(EditableRow(next, column, false), column));
        QVERIFY(editor);
        QTRY_VERIFY(editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget()));
        const QString out = TestSupport::FocusOutOfSight(QApplication::focusWidget());
        QVERIFY2(out.isEmpty(), qPrintable(out));
        for (const SourceGroupPatchingTableView* table : widget->GetTables())
            QCOMPARE(table->horizontalScrollBar()->value(), widget->Form().tablesScrollBar->value());
        // Scrolled to the end before any turn: what comes in sight is shown.
        QScrollBar* down = widget->Form().scrollArea->verticalScrollBar();
        QVERIFY(down->maximum() > 0);
        down->setValue(down->maximum());
        QVERIFY(widget->IsRebuildPending());
        for (const SourceGroupPatchingTableView* table : widget->GetTables())
            QVERIFY2(!inSight(table) || table->isVisible(), qPrintable(table->objectName()));
        QVERIFY(widget->GetTables().last()->isVisible());
        QTRY_VERIFY(!widget->IsRebuildPending());
        for (const SourceGroupPatchingTableView* table : widget->GetTables())
            QVERIFY2(table->isVisible(), qPrintable(table->objectName()));
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
    }

    // A table's field and box editors are styled when made, before they
    // take their text and place: styled after, a field laid its text out
    // again for the style's font.
    void editorsAreStyledBeforeTheirData_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("channel name field") << int(TrevaloTables::PatchingColumnChannelName);
        QTest::newRow("output mode box") << int(TrevaloTables::PatchingColumnOutputMode);
    }
    void editorsAreStyledBeforeTheirData()
    {
        QFETCH(int, column);
        SourceGroupPatchingTableView view(&m_application, Group(QStringLiteral("Main")), nullptr, 0);
        const QModelIndex index = view.model()->index(0, column);
        QAbstractItemDelegate* delegate = view.itemDelegateForColumn(column);
        QVERIFY(delegate);
        std::unique_ptr<QWidget> editor(delegate->createEditor(view.viewport(), QStyleOptionViewItem(), index));
        QVERIFY(editor);
        QVERIFY(editor->testAttribute(Qt::WA_WState_Polished));
    }

    // Qt matches the application sheet's rules twice for each of the
    // thousands of fields and boxes a selection's tables make (at their
    // making and their polish). A rule that reaches a field through any
    // ancestor walks up the whole page for each field it does not style;
    // the sheets name such fields by their place under their table.
    void fieldsAndBoxesMatchNoRuleThroughAnyAncestor_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("day") << true;
        QTest::newRow("night") << false;
    }
    void fieldsAndBoxesMatchNoRuleThroughAnyAncestor()
    {
        QFETCH(bool, dayMode);
        QString sheet = ApplicationStyle::StyleSheet(dayMode);
        sheet.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
        // Each rule's block parts its selectors from the next rule's.
        sheet.replace(QRegularExpression(QStringLiteral("\\{[^}]*\\}")), QStringLiteral(","));
        QStringList walking;
        for (QString selector : sheet.split(QLatin1Char(','), Qt::SkipEmptyParts))
        {
            selector =
                selector.simplified().replace(QRegularExpression(QStringLiteral("\\s*>\\s*")), QStringLiteral(">"));
            const QString subject = selector.section(QRegularExpression(QStringLiteral("[ >]")), -1);
            const QString element = subject.section(QRegularExpression(QStringLiteral("[:\\[#.]")), 0, 0);
            const bool fieldOrBox = element == QLatin1String("QLineEdit") || element == QLatin1String("QComboBox");
            if (fieldOrBox && selector.contains(QLatin1Char(' ')))
                walking << selector;
        }
        QVERIFY2(walking.isEmpty(), qPrintable(walking.join(QLatin1Char('\n'))));
    }

    // A table's fields and boxes read the different-values picture when
    // a paint shows it, not each when made.
    void editorsReadNoPictureTheyDoNotShow()
    {
        const int before = PushButtonTrevalo::DifferentValuesPictureReadCount();
        SourceGroupPatchingTableView view(&m_application, Group(QStringLiteral("Main")), nullptr);
        QVERIFY(view.indexWidget(view.GetModel()->index(0, PatchingColumnChannelName)));
        QVERIFY(view.indexWidget(view.GetModel()->index(0, PatchingColumnOutputMode)));
        QCOMPARE(PushButtonTrevalo::DifferentValuesPictureReadCount() - before, 0);
    }

    // The link cells of every table share one pair of icons: each table
    // made its own from the SVG files.
    void tablesShareTheLinkIcons()
    {
        const auto iconOf = [this](const QString& name) {
            SourceGroupPatchingTableView view(&m_application, Group(name), nullptr, 0);
            const QModelIndex index = view.model()->index(0, TrevaloTables::PatchingColumnLink);
            std::unique_ptr<QWidget> editor(view.itemDelegateForColumn(TrevaloTables::PatchingColumnLink)
                                                ->createEditor(view.viewport(), QStyleOptionViewItem(), index));
            const auto* button = editor ? editor->findChild<QAbstractButton*>() : nullptr;
            return button ? button->icon().cacheKey() : 0;
        };
        const qint64 main = iconOf(QStringLiteral("Main"));
        QVERIFY(main != 0);
        QCOMPARE(iconOf(QStringLiteral("SUB")), main);
    }

    // A selection's tables, built over many idle turns, read each model's
    // and speaker's output modes and each speaker's class once in all, not
    // once in each turn.
    void aSelectionReadsEachKindsOutputModesOnce()
    {
        QWidget window;
        SourceGroupVeloxTableWidget* widget = ShowStackIn(window, 300);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QList<QSharedPointer<SourceGroup_Abstract>> groups = GroupsWithTables();
        const int before = RemoteDriverQueries::OutputModeReadCount();
        const int classesBefore = RemoteDriverQueries::SpeakerClassReadCount();
        Groups()->SetSelectedSources(groups);
        QTRY_VERIFY(!widget->IsRebuildPending());
        const int reads = RemoteDriverQueries::OutputModeReadCount() - before;
        const int classReads = RemoteDriverQueries::SpeakerClassReadCount() - classesBefore;
        RowKinds rows;
        for (const SourceGroupPatchingTableView* table : widget->GetTables())
            AddRowKinds(table->GetSourceGroup().data(), rows);
        QVERIFY2(rows.rows > SourceGroupVeloxTableWidget::EditorRowsPerTurn + rows.kinds.size(),
            "the fixture's rows fit in one turn");
        QCOMPARE(reads, rows.kinds.size());
        QCOMPARE(classReads, rows.speakers.size());
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
    }

    // The network columns' lists read the project's network devices only
    // for a batch of rows that has a network box (a main array has one
    // such row), not in every batch of a table's build; the network row
    // still lists every device of its kind.
    void aTableReadsTheNetworkDevicesWhereItShowsThem()
    {
        Settings()->EnableAudioNetworking(true);
        AudioNetworkDevicesManager* network = Project()->GetDevicesManager()->GetAudioNetworkDevicesManager();
        AudioNetworkDevice_Abstract* bridge = network->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Bridgeon);
        QVERIFY(bridge);
        const QSharedPointer<SourceGroup_Abstract> main = Group(QStringLiteral("Main"));
        SourceGroupPatchingTableView view(&m_application, main, nullptr, /*editorRows=*/0);
        const int rows = view.GetModel()->rowCount();
        constexpr int rowsPerBatch = 4;
        QVERIFY2(rows > 2 * rowsPerBatch, "the fixture's array fills three batches");
        int networkRow = -1;
        for (int row = 0; row < rows; ++row)
        {
            if (SourceGroupPatchingTableModel::IsAudioNetworkingEditingAlowed(main, row))
                networkRow = networkRow < 0 ? row : -2;
        }
        QVERIFY2(networkRow >= 0, "the array has one network row");
        const int before = SourceGroupPatchingTableView::NetworkDeviceListReadCount();
        while (view.HasRowsWithoutEditors())
            view.OpenEditorsOfNextRows(rowsPerBatch);
        // A bridge list and an engine list, for the one batch with the
        // network row (both were read in every batch).
        QCOMPARE(SourceGroupPatchingTableView::NetworkDeviceListReadCount() - before, 2);
        auto* box =
            qobject_cast<QComboBox*>(view.indexWidget(view.GetModel()->index(networkRow, PatchingColumnBridgeon)));
        QVERIFY(box);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, (QStringList{QStringLiteral("--"), bridge->GetName()}));
        network->RemoveAudioNetworkDevice(bridge);
        Settings()->EnableAudioNetworking(false);
    }

    // A pair mounted horizontally shows its partner ("R") first; the
    // mounting's change rebuilds the stack. The example's series offers no
    // horizontal mounting: a pair of the front fills' series is made.
    void horizontalPairShowsItsPartnerFirst()
    {
        const QSharedPointer<MainArrayController> array =
            Groups()->AddSourceGroup(Trevalo::SourceGroupMainArray).objectCast<MainArrayController>();
        QVERIFY(array);
        array->SetLoudspeakerSeries(Group(QStringLiteral("Front fills"))->GetLoudspeakerSeries());
        array->SetLoudspeakerCount(3);
        array->SetPair(true);
        QVERIFY(array->GetNext());
        SourceGroupVeloxTableWidget widget(&m_application, nullptr);
        Groups()->SetSelectedSources({array});
        widget.OnApplicationReset();
        const QString left = array->GetName();
        const QString right = array->GetNext()->GetName();
        QCOMPARE(StackOf(widget),
            (QStringList{left + QStringLiteral(" L"), QStringLiteral("-"), QStringLiteral("table ") + left,
                right + QStringLiteral(" R"), QStringLiteral("-"), QStringLiteral("table ") + right}));
        array->SetMounting(Trevalo::MountingFlownHorizontal);
        QVERIFY2(array->IsMountedHorizontally(), "the front fills' series offers the horizontal mounting");
        QCOMPARE(StackOf(widget),
            (QStringList{right + QStringLiteral(" R"), QStringLiteral("-"), QStringLiteral("table ") + right,
                left + QStringLiteral(" L"), QStringLiteral("-"), QStringLiteral("table ") + left}));
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
        Groups()->RemoveSourceGroup(array);
    }

    void renamingAGroupKeepsItsTable()
    {
        const QSharedPointer<SourceGroup_Abstract> sub = Group(QStringLiteral("SUB"));
        Groups()->SetSelectedSources({sub});
        SourceGroupVeloxTableWidget widget(&m_application, nullptr);
        widget.OnApplicationReset();
        const QList<SourceGroupPatchingTableView*> tables = widget.GetTables();
        sub->SetName(QStringLiteral("Cardioid SUB"));
        QCOMPARE(StackOf(widget).value(0), QStringLiteral("Cardioid SUB"));
        QCOMPARE(widget.GetTables(), tables);
        sub->SetName(QStringLiteral("SUB"));
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
    }

    // The header: 19 captions at fixed widths, the network columns only
    // with audio networking.
    void headerRowFollowsNetworking_data()
    {
        QTest::addColumn<bool>("networking");
        QTest::newRow("networking off: 13 captions and the filler") << false;
        QTest::newRow("networking on: the device columns too") << true;
    }
    void headerRowFollowsNetworking()
    {
        QFETCH(bool, networking);
        SourceGroupVeloxTableWidget widget(&m_application, nullptr);
        widget.OnApplicationReset();
        Settings()->EnableAudioNetworking(networking);
        QTableWidget* header = widget.Form().headerRow;
        QCOMPARE(header->columnCount(), 19);
        const QStringList captions{QStringLiteral("Cab."), QStringLiteral("Type"), QStringLiteral("Setup"),
            QStringLiteral("Level/dB"), QStringLiteral("Delay/ms"), QStringLiteral("Filter"), QStringLiteral("Link"),
            QStringLiteral("Channel name"), QStringLiteral("Input mode"), QStringLiteral("Input src."),
            QStringLiteral("Output mode"), QStringLiteral("Ch."), QStringLiteral("ID"), QStringLiteral("Bridgeon"),
            QStringLiteral("Output"), QStringLiteral("Matrixon"), QStringLiteral("Output"), QStringLiteral("ID"),
            QString()};
        const QList<int> widths{54, 107, 67, 65, 65, 135, 60, 115, 95, 85, 180, 65, 55, 92, 78, 92, 63, 50};
        for (int column = 0; column < 19; ++column)
        {
            QCOMPARE(header->horizontalHeaderItem(column)->text(), captions.at(column));
            const bool network = column >= 13 && column <= 17;
            QCOMPARE(header->isColumnHidden(column), network && !networking);
            if (column < 18 && !header->isColumnHidden(column))
                QCOMPARE(header->horizontalHeader()->sectionSize(column), widths.at(column));
        }
        QCOMPARE(header->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QVERIFY(!header->horizontalHeader()->sectionsMovable());
        QCOMPARE(header->focusPolicy(), Qt::NoFocus);
        Settings()->EnableAudioNetworking(false);
    }

    // The header row has no bar of its own: it follows the tables' bar, the
    // wheel does not move it, and without anything to scroll it stands at 0.
    void headerFollowsTheTables()
    {
        Groups()->SetSelectedSources({Group(QStringLiteral("SUB"))});
        SourceGroupVeloxTableWidget widget(&m_application, nullptr);
        widget.OnApplicationReset();
        widget.resize(800, 500);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QScrollBar* area = widget.Form().tablesScrollBar;
        QScrollBar* header = widget.Form().headerRow->horizontalScrollBar();
        QVERIFY2(area->maximum() > 300, "the patch table is wider than the widget");
        QCOMPARE(header->maximum(), area->maximum());
        area->setValue(300);
        QCOMPARE(header->value(), 300);
        QCOMPARE(widget.Form().headerRow->horizontalHeader()->offset(), 300);
        area->setValue(area->maximum());
        QCOMPARE(header->value(), area->maximum());
        QWidget* sections = widget.Form().headerRow->horizontalHeader()->viewport();
        const int offset = widget.Form().headerRow->horizontalHeader()->offset();
        for (const QPoint& delta : {QPoint(120, 0), QPoint(0, -120)})
        {
            QWheelEvent wheel(QPointF(20, 10), QPointF(sections->mapToGlobal(QPoint(20, 10))), QPoint(), delta,
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(sections, &wheel);
            QVERIFY(wheel.isAccepted());
        }
        QCOMPARE(header->value(), area->maximum());
        QCOMPARE(widget.Form().headerRow->horizontalHeader()->offset(), offset);

        // Nothing to scroll: the header stands at its start.
        Groups()->SetSelectedSources({});
        TestSupport::ResizeShown(&widget, 1900, 500);
        QTRY_COMPARE(area->maximum(), 0);
        widget.OnHorizontalScrollBarValueChanged(5);
        QCOMPARE(header->value(), 0);
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
    }

    // Narrower than its tables' columns, the stack scrolls only up and
    // down: its tables, as wide as its view, scroll their columns sideways
    // as one by a bar of their own below it, the header with them, while
    // the group names stay in sight. No column is squeezed (the fixed ones
    // keep their widths, the stretching one its share of the least width).
    // Where every column fits no bar shows and the last column reaches the
    // tables' right edge.
    void tablesScrollSidewaysByABarOfTheirOwn_data()
    {
        QTest::addColumn<bool>("networking");
        QTest::addColumn<int>("width");
        for (const bool networking : {false, true})
        {
            const char* const setting = networking ? "networking on" : "networking off";
            QTest::addRow("%s, narrower than the columns", setting) << networking << 800;
            QTest::addRow("%s, wider than the columns", setting) << networking << 1900;
        }
    }

    void tablesScrollSidewaysByABarOfTheirOwn()
    {
        QFETCH(bool, networking);
        QFETCH(int, width);
        Settings()->EnableAudioNetworking(networking);
        const auto restore = qScopeGuard([this] {
            Settings()->EnableAudioNetworking(false);
            Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
        });
        Groups()->SetSelectedSources({Group(QStringLiteral("Main")), Group(QStringLiteral("SUB"))});
        SourceGroupVeloxTableWidget widget(&m_application, nullptr);
        widget.OnApplicationReset();
        widget.resize(width, 500);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QTRY_VERIFY(!widget.IsRebuildPending());
        const QScrollArea* stack = widget.Form().scrollArea;
        const QWidget* view = stack->viewport();
        QScrollBar* bar = widget.Form().tablesScrollBar;
        const QList<SourceGroupPatchingTableView*> tables = widget.GetTables();
        QCOMPARE(tables.size(), 3);
        const int least = networking ? SourceGroupPatchingTableView::MinimumWidthWithNetwork
                                     : SourceGroupPatchingTableView::MinimumWidthWithoutNetwork;
        const int stretching = networking ? PatchingColumnMatrixonRemId : PatchingColumnFiller;
        const bool scrolls = view->width() < least;
        QCOMPARE(stack->horizontalScrollBar()->maximum(), 0);
        QTRY_COMPARE(bar->isVisible(), scrolls);
        QCOMPARE(bar->maximum(), scrolls ? least - view->width() : 0);
        // The bar spans the tables' view, beside the stack's own bar.
        if (scrolls)
            QTRY_COMPARE(QRect(bar->mapTo(&widget, QPoint(0, 0)), bar->size()).right(),
                QRect(view->mapTo(&widget, QPoint(0, 0)), view->size()).right());
        for (const SourceGroupPatchingTableView* table : tables)
        {
            QCOMPARE(table->width(), view->width());
            for (int column = 0; column < PatchingColumnCount; ++column)
            {
                if (!table->isColumnHidden(column) && column != stretching)
                    QCOMPARE(table->columnWidth(column), SourceGroupPatchingTableView::ColumnWidth(column));
            }
            const int end = table->columnViewportPosition(stretching) + table->columnWidth(stretching);
            QCOMPARE(end, scrolls ? least - (table->width() - table->viewport()->width()) : table->viewport()->width());
        }
        if (!scrolls)
            return;
        // To the end: every table shows its last column whole, the header
        // its last caption.
        bar->setValue(bar->maximum());
        for (const SourceGroupPatchingTableView* table : tables)
        {
            QCOMPARE(table->horizontalScrollBar()->value(), bar->maximum());
            QCOMPARE(
                table->columnViewportPosition(stretching) + table->columnWidth(stretching), table->viewport()->width());
        }
        QCOMPARE(widget.Form().headerRow->horizontalScrollBar()->value(), bar->maximum());
        for (const QLabel* name : widget.Form().sourcesTable->findChildren<QLabel*>())
        {
            if (TestSupport::LiesInAControl(name, view))
                continue;
            const QRect place(name->mapTo(view, QPoint(0, 0)), name->size());
            QVERIFY2(place.left() >= 0 && place.left() < view->width(), qPrintable(name->text()));
        }
        // A table that scrolls by itself (to its current cell) takes the
        // others and the header along.
        tables.last()->horizontalScrollBar()->setValue(100);
        QCOMPARE(bar->value(), 100);
        for (const SourceGroupPatchingTableView* table : tables)
            QCOMPARE(table->horizontalScrollBar()->value(), 100);
        QCOMPARE(widget.Form().headerRow->horizontalScrollBar()->value(), 100);
        // A sideways wheel on a group's name moves them as well.
        const QLabel* name = widget.Form().sourcesTable->findChild<QLabel*>();
        QVERIFY(name);
        const QPoint at = name->mapTo(stack->viewport(), QPoint(5, 5));
        QWheelEvent wheel(QPointF(at), QPointF(stack->viewport()->mapToGlobal(at)), QPoint(), QPoint(-120, 0),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(stack->viewport(), &wheel);
        QVERIFY(bar->value() > 100);
        for (const SourceGroupPatchingTableView* table : tables)
            QCOMPARE(table->horizontalScrollBar()->value(), bar->value());
    }

    // Keys that move the focus to a cell out of sight across bring it into
    // sight in its table, the stack's other tables and header with it: Tab
    // down a column into the next one, and a cell's editor given the focus.
    void aCellReachedByKeysScrollsIntoSight_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("backward");
        QTest::newRow("Tab on to the next column, past the right edge") << int(PatchingColumnOutputMode) << false;
        QTest::newRow("Backtab back to the column before, past the left edge") << int(PatchingColumnOutputMode) << true;
    }

    void aCellReachedByKeysScrollsIntoSight()
    {
        QFETCH(int, column);
        QFETCH(bool, backward);
        const auto restore = qScopeGuard([this] { Groups()->SetSelectedSources({Group(QStringLiteral("Main"))}); });
        Groups()->SetSelectedSources({Group(QStringLiteral("Main")), Group(QStringLiteral("SUB"))});
        SourceGroupVeloxTableWidget widget(&m_application, nullptr);
        widget.OnApplicationReset();
        widget.resize(500, 500);
        widget.show();
        widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&widget));
        QTRY_VERIFY(!widget.IsRebuildPending());
        const QList<SourceGroupPatchingTableView*> tables = widget.GetTables();
        QCOMPARE(tables.size(), 3);
        QScrollBar* bar = widget.Form().tablesScrollBar;
        QVERIFY(bar->maximum() > 0);
        // From the column's end (start), scrolled so that the column after
        // (before) it lies out of sight.
        SourceGroupPatchingTableView* from = backward ? tables.first() : tables.last();
        const int row = EditableRow(from, column, !backward);
        QVERIFY(row >= 0);
        const QModelIndex start = from->model()->index(row, column);
        from->setCurrentIndex(start);
        QWidget* editor = EditorAt(from, start);
        QVERIFY(editor);
        editor->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget()));
        const int left = from->columnViewportPosition(column) + bar->value();
        bar->setValue(backward ? left : qMax(left + from->columnWidth(column) - from->viewport()->width(), 0));
        QVERIFY(TestSupport::FocusOutOfSight(QApplication::focusWidget()).isEmpty());
        const int before = bar->value();
        QTest::keyClick(QApplication::focusWidget(), backward ? Qt::Key_Backtab : Qt::Key_Tab,
            backward ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* focus = QApplication::focusWidget();
        QTRY_VERIFY(focus != editor && !editor->isAncestorOf(QApplication::focusWidget()));
        focus = QApplication::focusWidget();
        const SourceGroupPatchingTableView* landed = nullptr;
        for (const SourceGroupPatchingTableView* table : tables)
            landed = table->isAncestorOf(focus) ? table : landed;
        QVERIFY(landed);
        QVERIFY(backward ? landed->currentIndex().column() < column : landed->currentIndex().column() > column);
        const QString out = TestSupport::FocusOutOfSight(focus);
        QVERIFY2(out.isEmpty(), qPrintable(out));
        QVERIFY(backward ? bar->value() < before : bar->value() > before);
        for (const SourceGroupPatchingTableView* table : tables)
            QCOMPARE(table->horizontalScrollBar()->value(), bar->value());
        QCOMPARE(widget.Form().headerRow->horizontalScrollBar()->value(), bar->value());
    }

    // The stack is walked as it reads: each table row by row (a row's
    // fields, then the next row), then the next table. Pressed as the user
    // presses them, Tab off a table's last editable cell goes on at the
    // first of the table below, Backtab off a table's first at the last of
    // the table above, and Tab at a row's last field goes on in the next
    // row (past the stack's ends it leaves: tabLeavesTheStackAtItsEnds).
    void tabbingAcrossTheStack_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<int>("to");
        QTest::newRow("Tab into the next table") << 0 << false << 1;
        QTest::newRow("Tab into the last table") << 1 << false << 2;
        QTest::newRow("Backtab into the table above") << 1 << true << 0;
        QTest::newRow("Backtab into the middle table") << 2 << true << 1;
    }
    void tabbingAcrossTheStack()
    {
        QFETCH(int, from);
        QFETCH(bool, backward);
        QFETCH(int, to);
        SourceGroupVeloxTableWidget widget(&m_application, nullptr);
        ShowMainAndSub(widget);
        if (QTest::currentTestFailed())
            return;
        const QList<SourceGroupPatchingTableView*> tables = widget.GetTables();
        QCOMPARE(tables.size(), 3);
        // A table's editable cells as it reads them.
        const auto reading = [](const SourceGroupPatchingTableView* table) {
            QList<QModelIndex> cells;
            for (int row = 0; row < table->model()->rowCount(); ++row)
            {
                for (int column = 0; column < table->model()->columnCount(); ++column)
                {
                    const QModelIndex cell = table->model()->index(row, column);
                    if (!table->isColumnHidden(column) && IsEditableCell(table, row, column) && EditorAt(table, cell))
                        cells << cell;
                }
            }
            return cells;
        };
        const QList<QModelIndex> own = reading(tables.at(from));
        const QList<QModelIndex> next = reading(tables.at(to));
        QVERIFY(own.size() > 1 && !next.isEmpty());
        const auto press = [&](SourceGroupPatchingTableView* table, const QModelIndex& start) {
            QWidget* editor = EditorAt(table, start);
            table->setCurrentIndex(start);
            editor->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), backward ? Qt::Key_Backtab : Qt::Key_Tab,
                backward ? Qt::ShiftModifier : Qt::NoModifier);
        };
        press(tables.at(from), backward ? own.first() : own.last());
        SourceGroupPatchingTableView* target = tables.at(to);
        const QModelIndex expected = backward ? next.last() : next.first();
        QTRY_COMPARE(target->currentIndex(), expected);
        QTRY_VERIFY(EditorAt(target, expected)->hasFocus()
            || EditorAt(target, expected)->isAncestorOf(QApplication::focusWidget()));
        // Within a table, a row's last field leads to the next row's first.
        int rowEnd = -1;
        for (int i = 0; i + 1 < own.size() && rowEnd < 0; ++i)
        {
            if (own.at(i + 1).row() != own.at(i).row())
                rowEnd = i;
        }
        if (rowEnd >= 0 && !backward)
        {
            press(tables.at(from), own.at(rowEnd));
            QTRY_COMPARE(tables.at(from)->currentIndex(), own.at(rowEnd + 1));
        }
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
    }

    // Past the stack's last editable cell Tab goes on to the control after
    // the stack, Backtab before its first to the control before it: the walk
    // was caught there, and it selects no row on its way.
    void tabLeavesTheStackAtItsEnds_data()
    {
        QTest::addColumn<bool>("backward");
        QTest::newRow("Tab past the last cell") << false;
        QTest::newRow("Backtab before the first cell") << true;
    }
    void tabLeavesTheStackAtItsEnds()
    {
        QFETCH(bool, backward);
        QWidget window;
        (void)new QLineEdit(&window);
        auto* widget = new SourceGroupVeloxTableWidget(&m_application, &window);
        auto* after = new QLineEdit(&window);
        after->setObjectName(QStringLiteral("after"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(window.findChild<QLineEdit*>());
        layout->addWidget(widget);
        layout->addWidget(after);
        Groups()->SetSelectedSources({Group(QStringLiteral("Main")), Group(QStringLiteral("SUB"))});
        widget->OnApplicationReset();
        window.resize(1600, 900);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QList<SourceGroupPatchingTableView*> tables = widget->GetTables();
        QCOMPARE(tables.size(), 3);
        // The stack's last (first) editable cell in its walk: each table
        // row by row, the tables in their order.
        QModelIndex end;
        SourceGroupPatchingTableView* table = nullptr;
        for (int t = 0; t < tables.size() && !end.isValid(); ++t)
        {
            SourceGroupPatchingTableView* candidate = tables.at(backward ? t : tables.size() - 1 - t);
            const int rows = candidate->model()->rowCount();
            for (int r = 0; r < rows && !end.isValid(); ++r)
            {
                const int row = backward ? r : rows - 1 - r;
                for (int c = 0; c < PatchingColumnCount && !end.isValid(); ++c)
                {
                    const int column = backward ? c : PatchingColumnCount - 1 - c;
                    const QModelIndex cell = candidate->model()->index(row, column);
                    if (!candidate->isColumnHidden(column) && IsEditableCell(candidate, row, column)
                        && EditorAt(candidate, cell))
                    {
                        end = cell;
                        table = candidate;
                    }
                }
            }
        }
        QVERIFY(end.isValid());
        QWidget* editor = EditorAt(table, end);
        table->setCurrentIndex(end);
        editor->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget()));
        QList<QModelIndexList> selections;
        for (const SourceGroupPatchingTableView* each : tables)
            selections << each->selectionModel()->selectedIndexes();
        QTest::keyClick(QApplication::focusWidget(), backward ? Qt::Key_Backtab : Qt::Key_Tab,
            backward ? Qt::ShiftModifier : Qt::NoModifier);
        // Tab enters the stack at its first table's view, at the first cell:
        // Backtab comes back there before it leaves.
        if (backward)
        {
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tables.first()));
            QCOMPARE(tables.first()->currentIndex(), tables.first()->model()->index(0, 0));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        }
        // On to a control outside the tables (the stack's own controls come
        // before and after them).
        const auto outside = [&tables] {
            QWidget* focus = QApplication::focusWidget();
            return focus && std::none_of(tables.cbegin(), tables.cend(), [focus](const QWidget* each) {
                return each == focus || each->isAncestorOf(focus);
            });
        };
        QTRY_VERIFY(outside());
        for (int t = 0; t < tables.size(); ++t)
            QCOMPARE(tables.at(t)->selectionModel()->selectedIndexes(), selections.at(t));
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
    }

    // Pressed as the user presses it: Tab in a channel name goes on to the
    // next field of the same row (the row is read before the one below it,
    // not the column down), and Backtab comes back.
    void tabKeyWalksTheRow()
    {
        SourceGroupVeloxTableWidget widget(&m_application, nullptr);
        ShowMainAndSub(widget);
        if (QTest::currentTestFailed())
            return;
        const QList<SourceGroupPatchingTableView*> tables = widget.GetTables();
        SourceGroupPatchingTableView* table = tables.at(0);
        const int column = PatchingColumnChannelName;
        const int row = EditableRow(table, column, false);
        QVERIFY(row >= 0);
        int nextColumn = -1;
        for (int c = column + 1; c < PatchingColumnCount && nextColumn < 0; ++c)
        {
            if (!table->isColumnHidden(c) && IsEditableCell(table, row, c)
                && EditorAt(table, table->model()->index(row, c)))
                nextColumn = c;
        }
        QVERIFY(nextColumn > column);
        const QModelIndex start = table->model()->index(row, column);
        table->setCurrentIndex(start);
        QWidget* editor = EditorAt(table, start);
        editor->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(editor->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QModelIndex landed = table->model()->index(row, nextColumn);
        QTRY_COMPARE(table->currentIndex(), landed);
        QTRY_VERIFY(
            EditorAt(table, landed)->hasFocus() || EditorAt(table, landed)->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(editor->hasFocus());
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
    }

    // Remote-ID numbering that cannot go on in its table continues in the
    // first row of the next one (reverse: the last row of the one above),
    // in the column of that table's current cell.
    void numberingContinuesInTheNextTable_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("withCurrent");
        QTest::newRow("forward into the table below") << 0 << false << 1 << true;
        QTest::newRow("reverse into the table above") << 1 << true << 0 << true;
        QTest::newRow("forward off the last table stops") << 2 << false << -1 << true;
        QTest::newRow("reverse off the first table stops") << 0 << true << -1 << true;
        QTest::newRow("a target without a current cell numbers nothing") << 0 << false << 1 << false;
    }
    void numberingContinuesInTheNextTable()
    {
        QFETCH(int, from);
        QFETCH(bool, reverse);
        QFETCH(int, to);
        QFETCH(bool, withCurrent);
        Groups()->SetSelectedSources({Group(QStringLiteral("Main")), Group(QStringLiteral("SUB"))});
        SourceGroupVeloxTableWidget widget(&m_application, nullptr);
        widget.OnApplicationReset();
        const QList<SourceGroupPatchingTableView*> tables = widget.GetTables();
        QCOMPARE(tables.size(), 3);
        SourceGroupPatchingTableModel* source = tables.at(from)->GetModel();
        AmplifierOutputChannel* start = source->GetAmplifierChannel(reverse ? 0 : source->rowCount() - 1);
        QVERIFY(start);
        // Every first and last row is given an address far from the
        // start's, so that a continuation shows.
        const RemoteAddress far(90, 1, 1);
        QList<QPair<AmplifierOutputChannel*, RemoteAddress>> before;
        for (SourceGroupPatchingTableView* table : tables)
        {
            table->setCurrentIndex(withCurrent ? table->model()->index(1, PatchingColumnRemId) : QModelIndex());
            for (int row : {0, table->model()->rowCount() - 1})
            {
                AmplifierOutputChannel* channel = table->GetModel()->GetAmplifierChannel(row);
                if (channel && channel != start)
                {
                    before.append({channel, channel->GetRemoteAddress()});
                    channel->SetRemoteAddress(far);
                }
            }
        }
        emit tables.at(from)->IncrementReachedLastRow(start, reverse);
        for (int t = 0; t < tables.size(); ++t)
        {
            SourceGroupPatchingTableModel* model = tables.at(t)->GetModel();
            const int targetRow = reverse ? model->rowCount() - 1 : 0;
            for (int row : {0, model->rowCount() - 1})
            {
                AmplifierOutputChannel* channel = model->GetAmplifierChannel(row);
                if (!channel || channel == start)
                    continue;
                const bool numbered = t == to && withCurrent && row == targetRow;
                QCOMPARE(channel->GetRemoteAddress() == far, !numbered);
            }
            if (t == to && withCurrent)
            {
                QCOMPARE(tables.at(t)->currentIndex(), model->index(targetRow, PatchingColumnRemId));
                QVERIFY(tables.at(t)->selectionModel()->isRowSelected(targetRow, QModelIndex()));
            }
        }
        for (auto it = before.crbegin(); it != before.crend(); ++it)
            it->first->SetRemoteAddress(it->second);
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
    }

    // A table may be removed while one of its own slots runs: it leaves the
    // stack at once and is deleted when the event loop is back.
    void removedTablesAreDeletedLater()
    {
        const QSharedPointer<SourceGroup_Abstract> sub = Group(QStringLiteral("SUB"));
        Groups()->SetSelectedSources({Group(QStringLiteral("Front fills")), sub});
        SourceGroupVeloxTableWidget widget(&m_application, nullptr);
        widget.OnApplicationReset();
        QCOMPARE(widget.GetTables().size(), 2);
        QPointer<SourceGroupPatchingTableView> removed = widget.GetTables().at(1);
        widget.OnSourceGroupsAboutToBeRemoved({sub});
        QCOMPARE(widget.GetTables().size(), 1);
        QVERIFY(removed);
        QVERIFY(removed->isHidden());
        QPointer<SourceGroupPatchingTableView> rebuilt = widget.GetTables().at(0);
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
        QVERIFY(rebuilt);
        QVERIFY(rebuilt->isHidden());
        QVERIFY(!widget.GetTables().contains(rebuilt.data()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!removed);
        QVERIFY(!rebuilt);
        QCOMPARE(widget.GetTables().size(), 2);
    }

    // One row per group but the unused-channels group; a box offers only
    // the function groups whose mode the group may join, each under its
    // number in the project's list.
    void functionGroupEntriesOfEachGroup_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("main array: not the SUB array's") << QStringLiteral(
            "Main") << QStringList{QStringLiteral("--"), QStringLiteral("1: Mains"), QStringLiteral("3: Fills")};
        QTest::newRow("point-source group") << QStringLiteral(
            "Front fills") << QStringList{QStringLiteral("--"), QStringLiteral("1: Mains"), QStringLiteral("3: Fills")};
        QTest::newRow("SUB array: only the SUB array's")
            << QStringLiteral("SUB") << QStringList{QStringLiteral("--"), QStringLiteral("2: Subs")};
    }
    void functionGroupEntriesOfEachGroup()
    {
        QFETCH(QString, group);
        QFETCH(QStringList, entries);
        ThreeFunctionGroups();
        SourcesToFunctionGroupsTableView view(&m_application, nullptr);
        QAbstractItemModelTester tester(view.GetModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.OnApplicationReset();
        QCOMPARE(view.GetModel()->rowCount(), Groups()->GetSourceGroups(true, true, false, true).size());
        const int row = RowOfGroup(view, group);
        QVERIFY(row >= 0);
        QCOMPARE(EntriesOf(view, row), entries);
        QVERIFY(!view.isRowHidden(row));
        QCOMPARE(view.GetFunctionGroupBox(row)->currentIndex(), 0);
        for (int column = 0; column < int(TrevaloTables::SourceGroupColumn::Count); ++column)
        {
            const bool shown = column == 2 || column == 6 || column == 9;
            QCOMPARE(view.isColumnHidden(column), !shown);
        }
    }

    // Hidden in a window on screen (the devices page not shown), the table
    // builds its boxes when it is shown, with the entries, choices and
    // states of a table built at once.
    void hiddenTableBuildsItsBoxesWhenShown()
    {
        const QList<FunctionGroup*> functionGroups = ThreeFunctionGroups();
        Group(QStringLiteral("SUB"))->SetFunctionGroup(functionGroups.at(1));
        SourcesToFunctionGroupsTableView built(&m_application, nullptr);
        built.OnApplicationReset();
        QWidget window;
        auto* view = new SourcesToFunctionGroupsTableView(&m_application, &window);
        view->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        view->OnApplicationReset();
        const int rows = built.GetModel()->rowCount();
        QVERIFY(rows >= 3);
        QCOMPARE(view->GetModel()->rowCount(), rows);
        QVERIFY(!view->GetFunctionGroupBox(0));
        view->show();
        for (int row = 0; row < rows; ++row)
        {
            const QComboBox* box = view->GetFunctionGroupBox(row);
            QVERIFY(box);
            QCOMPARE(EntriesOf(*view, row), EntriesOf(built, row));
            QCOMPARE(box->currentText(), built.GetFunctionGroupBox(row)->currentText());
            QCOMPARE(box->isEnabled(), built.GetFunctionGroupBox(row)->isEnabled());
        }
        QCOMPARE(view->GetFunctionGroupBox(RowOfGroup(*view, QStringLiteral("SUB")))->currentText(),
            QStringLiteral("2: Subs"));
    }

    // An additional amplifier group has a hidden row; the rows after it keep
    // their own boxes when the function groups change, and a group whose
    // function group is removed shows "--".
    void functionGroupBoxesFollowTheFunctionGroups()
    {
        const QList<FunctionGroup*> functionGroups = ThreeFunctionGroups();
        const QSharedPointer<SourceGroup_Abstract> additional =
            Groups()->AddSourceGroup(Trevalo::SourceGroupAdditionalAmplifier, 0);
        QVERIFY(additional);
        SourcesToFunctionGroupsTableView view(&m_application, nullptr);
        view.OnApplicationReset();
        const int hidden = view.GetModel()->GetRowOfUniqueId(additional->GetUniqueId());
        QCOMPARE(hidden, 0);
        QVERIFY(view.isRowHidden(hidden));
        const int sub = RowOfGroup(view, QStringLiteral("SUB"));
        const int main = RowOfGroup(view, QStringLiteral("Main"));
        QVERIFY(sub > hidden && main > hidden);

        // The user's choice assigns the group.
        QComboBox* mainBox = view.GetFunctionGroupBox(main);
        mainBox->setCurrentIndex(mainBox->findText(QStringLiteral("3: Fills")));
        QCOMPARE(Group(QStringLiteral("Main"))->GetFunctionGroup(), functionGroups.at(2));

        functionGroups.at(1)->SetName(QStringLiteral("Cardioid"));
        QCOMPARE(EntriesOf(view, sub), (QStringList{QStringLiteral("--"), QStringLiteral("2: Cardioid")}));
        functionGroups.at(0)->SetMode(FunctionGroup::FunctionGroupModeSubArray);
        QCOMPARE(EntriesOf(view, sub),
            (QStringList{QStringLiteral("--"), QStringLiteral("1: Mains"), QStringLiteral("2: Cardioid")}));
        QCOMPARE(EntriesOf(view, main), (QStringList{QStringLiteral("--"), QStringLiteral("3: Fills")}));
        QCOMPARE(mainBox->currentText(), QStringLiteral("3: Fills"));
        Project()->GetFunctionGroupsManager()->AddFunctionGroup(-1)->SetName(QStringLiteral("More"));
        QCOMPARE(EntriesOf(view, main).value(1), QStringLiteral("3: Fills"));
        QCOMPARE(EntriesOf(view, main).size(), 3);
        Project()->GetFunctionGroupsManager()->RemoveFunctionGroup(functionGroups.at(2));
        QCOMPARE(Group(QStringLiteral("Main"))->GetFunctionGroup(), static_cast<FunctionGroup*>(nullptr));
        QCOMPARE(view.GetFunctionGroupBox(main)->currentText(), QStringLiteral("--"));

        // Other hidden types show and hide rows; the same ones change nothing.
        view.SetHiddenSourceGroupTypes({Trevalo::SourceGroupSubArray});
        QVERIFY(!view.isRowHidden(hidden));
        QVERIFY(view.isRowHidden(sub));
        view.SetHiddenSourceGroupTypes({Trevalo::SourceGroupSubArray});
        QVERIFY(view.isRowHidden(sub));
        Groups()->RemoveSourceGroup(additional);
        QCOMPARE(view.GetModel()->rowCount(), Groups()->GetSourceGroups(true, true, false, true).size());
        QCOMPARE(RowOfGroup(view, QStringLiteral("SUB")), sub - 1);
    }

    // A point-source group of SUBs and tops may not join a function group:
    // its box shows "--", disabled, and says why; a plain one is enabled.
    void mixedPointSourceGroupTakesNoFunctionGroup()
    {
        const QList<FunctionGroup*> functionGroups = ThreeFunctionGroups();
        const QSharedPointer<PointSourceGroup> fills =
            Group(QStringLiteral("Front fills")).objectCast<PointSourceGroup>();
        QVERIFY(fills && !fills->IsMixedPointSourceGroup());
        fills->SetFunctionGroup(functionGroups.at(0));
        SourcesToFunctionGroupsTableView view(&m_application, nullptr);
        view.OnApplicationReset();
        QComboBox* box = view.GetFunctionGroupBox(RowOfGroup(view, QStringLiteral("Front fills")));
        QCOMPARE(box->currentText(), QStringLiteral("1: Mains"));
        QVERIFY(box->isEnabled());
        Loudspeaker* cabinet = fills->GetLoudspeakers().first().data();
        QObject* top = cabinet->GetDescriptor();
        QObject* subModel = Group(QStringLiteral("SUB"))->GetAllLoudspeakers(true, false).first()->GetDescriptor();
        cabinet->SetDescriptor(subModel, false, false);
        QVERIFY2(fills->IsMixedPointSourceGroup(), "a SUB among the tops makes the group mixed");
        QCOMPARE(box->currentText(), QStringLiteral("--"));
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->toolTip(),
            QStringLiteral("Point source groups containing SUBs and TOPs do not support spatial sound."));
        // A refill of the boxes keeps it so.
        functionGroups.at(0)->SetName(QStringLiteral("Mains 2"));
        QVERIFY(!box->isEnabled());
        cabinet->SetDescriptor(top, false, false);
        QVERIFY(!fills->IsMixedPointSourceGroup());
        QVERIFY(box->isEnabled());
        QVERIFY(box->toolTip().isEmpty());
    }

    // The unused channels, one disabled text per row, as the amplifiers
    // manager last computed them; a new list replaces the rows.
    void unusedChannelsList()
    {
        AmplifiersManager* amplifiers = Project()->GetDevicesManager()->GetAmplifiersManager();
        VeloxUnusedChannelsWidget list(&m_application, nullptr);
        QCOMPARE(list.rowCount(), 0);
        list.setRowCount(99);
        amplifiers->RecalculateUnusedChannelsStrings(/*withProgress=*/false);
        const QStringList texts = amplifiers->GetUnusedChannelsStrings();
        QCOMPARE(list.rowCount(), texts.size());
        for (int row = 0; row < texts.size(); ++row)
        {
            QCOMPARE(list.item(row, 0)->text(), texts.at(row));
            QCOMPARE(list.item(row, 0)->flags(), Qt::NoItemFlags);
        }
        QCOMPARE(list.columnCount(), 1);
        QVERIFY(list.horizontalHeader()->isHidden());
        QCOMPARE(list.selectionMode(), QAbstractItemView::NoSelection);
        QCOMPARE(list.focusPolicy(), Qt::NoFocus);
    }

    // The right-hand column works on a pair's partner, linked cabinets
    // included; any other selection has none.
    void panelRightHandCabinets()
    {
        const QSharedPointer<MainArrayController> main =
            Group(QStringLiteral("Main")).objectCast<MainArrayController>();
        SourceGroupVeloxSettingsWidget panel(&m_application, nullptr);
        SelectFor(panel, {main});
        QCOMPARE(panel.GetLoudspeakersR(), main->GetNext()->GetLoudspeakers(false, true));
        QVERIFY(!panel.GetLoudspeakersR().isEmpty());
        SelectFor(panel, {Group(QStringLiteral("SUB"))});
        QVERIFY(panel.GetLoudspeakersR().isEmpty());
        SelectFor(panel, {main, Group(QStringLiteral("SUB"))});
        QVERIFY(panel.GetLoudspeakersR().isEmpty());
        Groups()->SetSelectedSources({main});
    }

    // The cabinet count of an additional amplifier group, typed: a count is
    // taken, one the group limits is taken at its limit and told, and a text
    // that is no count or a negative one keeps the count (the field shows
    // it) and is told why.
    void panelCabinetCountField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("told");
        QTest::newRow("4") << "4" << 4 << QString();
        QTest::newRow("-3 is refused") << "-3" << 2
                                       << "A number of cabinets cannot be negative (-3). Nothing was changed.";
        QTest::newRow("a word is refused")
            << "three" << 2 << "\"three\" is not a whole number of cabinets. Nothing was changed.";
        QTest::newRow("empty is refused")
            << "" << 2 << "The field is empty: enter a whole number of cabinets. Nothing was changed.";
        QTest::newRow("100 000 is held at the limit") << "100000" << -1 << "The number of cabinets can be at most";
    }

    void panelCabinetCountField()
    {
        QFETCH(QString, typed);
        QFETCH(int, count);
        QFETCH(QString, told);
        const QSharedPointer<SourceGroup_Abstract> group =
            Groups()->AddSourceGroup(Trevalo::SourceGroupAdditionalAmplifier);
        QVERIFY(group);
        TestSupport::FakeApplication application;
        application.SetProject(Project());
        SourceGroupVeloxSettingsWidget panel(&application, nullptr);
        SelectFor(panel, {group});
        ComboBox* series = panel.Form().cbxLoudspeakerSeries;
        QVERIFY2(series->count() > 1, "the loaded series are offered");
        series->setCurrentIndex(1);
        group->SetLoudspeakerCount(2);
        QLineEdit* field = panel.Form().ledNoOfCabinets;
        field->setText(typed);
        emit field->editingFinished();
        if (count >= 0)
            QCOMPARE(group->GetLoudspeakerCount(), count);
        else
            QVERIFY(group->GetLoudspeakerCount() > 2 && group->GetLoudspeakerCount() < 100000);
        QCOMPARE(field->text(), QString::number(group->GetLoudspeakerCount()));
        const QStringList& shown = application.m_messageBoxes;
        if (told.isEmpty())
            QCOMPARE(shown, QStringList());
        else
        {
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().contains(told), qPrintable(shown.first()));
        }
        Groups()->RemoveSourceGroup(group);
    }

    // An additional amplifier group takes its series from the box and a
    // typed count.
    void panelCabinetCountOfAnAdditionalGroup()
    {
        const QSharedPointer<SourceGroup_Abstract> group =
            Groups()->AddSourceGroup(Trevalo::SourceGroupAdditionalAmplifier);
        QVERIFY(group);
        auto* additional = qobject_cast<AdditionalAmplifierGroup*>(group.data());
        SourceGroupVeloxSettingsWidget panel(&m_application, nullptr);
        SelectFor(panel, {group});
        ComboBox* series = panel.Form().cbxLoudspeakerSeries;
        QVERIFY2(series->count() > 1, "the loaded series are offered");
        series->setCurrentIndex(1);
        QCOMPARE(group->GetLoudspeakerSeries(), series->itemData(1).value<QObject*>());
        QLineEdit* count = panel.Form().ledNoOfCabinets;
        count->setText(QStringLiteral("3"));
        emit count->editingFinished();
        QCOMPARE(additional->GetLoudspeakerCount(), 3);
        QCOMPARE(count->text(), QStringLiteral("3"));

        // Driven by an amplifier of another model than the group names, the
        // group alone marks its model box.
        SelectFor(panel, {group});
        QVERIFY(!panel.Form().cbxAmplifierType->GetStateFlags().testFlag(Trevalo::DifferentValues));
        AmplifierOutputChannel* channel = additional->GetLoudspeakers().first()->GetAmplifierOutputChannel();
        QVERIFY2(channel && channel->GetAmplifier(), "the group's cabinets are given channels");
        const Trevalo::DeviceModel model = channel->GetAmplifier()->GetDeviceModel();
        channel->GetAmplifier()->SetDeviceModel(
            model == Trevalo::DeviceModelLinnet ? Trevalo::DeviceModelOsprey : Trevalo::DeviceModelLinnet);
        SelectFor(panel, {group});
        QVERIFY(panel.Form().cbxAmplifierType->GetStateFlags().testFlag(Trevalo::DifferentValues));
        channel->GetAmplifier()->SetDeviceModel(model);
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
        Groups()->RemoveSourceGroup(group);
    }

    // Switching the link mode leaves the links of a group that has the mode
    // already.
    void switchingTheLinkModeKeepsMatchingGroups()
    {
        const QSharedPointer<SourceGroup_Abstract> main = Group(QStringLiteral("Main"));
        const QSharedPointer<SourceGroup_Abstract> fills = Group(QStringLiteral("Front fills"));
        const Trevalo::LinkMode mainMode = main->GetLinkMode();
        const Trevalo::LinkMode fillsMode = fills->GetLinkMode();
        main->SetLinkMode(Trevalo::LinkMode(0));
        fills->SetLinkMode(Trevalo::LinkMode(1));
        QList<bool> linked;
        for (const QSharedPointer<Loudspeaker>& cabinet : fills->GetAllLoudspeakers(true, false))
            linked << cabinet->IsLinked();
        SourceGroupVeloxSettingsWidget panel(&m_application, nullptr);
        SelectFor(panel, {main, fills});
        QSignalSpy fillsChanged(fills.data(), &SourceGroup_Abstract::LinkModeChanged);
        QSignalSpy mainChanged(main.data(), &SourceGroup_Abstract::LinkModeChanged);
        ApplicationMessageBox::QueueAnswers({ApplicationExtended_Interface::ButtonOk});
        const auto unqueue = qScopeGuard([] { ApplicationMessageBox::QueueAnswers({}); });
        panel.Form().pbLinkCabinetsSymmetric->click();
        QCOMPARE(mainChanged.count(), 1);
        QCOMPARE(fillsChanged.count(), 0);
        QList<bool> after;
        for (const QSharedPointer<Loudspeaker>& cabinet : fills->GetAllLoudspeakers(true, false))
            after << cabinet->IsLinked();
        QCOMPARE(after, linked);
        main->SetLinkMode(mainMode);
        fills->SetLinkMode(fillsMode);
        Groups()->SetSelectedSources({main});
    }

    // A moved group takes its row along, its box with it, also where the
    // manager counts an unused-channels group that has no row.
    void movedGroupKeepsItsRow()
    {
        ThreeFunctionGroups();
        const QSharedPointer<SourceGroup_Abstract> unused = SourceGroupsManager::Hold(
            new UnusedChannelsGroup(&m_application, Project()->GetProjectServiceProvider(), nullptr));
        Groups()->AddSourceGroup(unused, 0);
        SourcesToFunctionGroupsTableView view(&m_application, nullptr);
        QAbstractItemModelTester tester(view.GetModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.OnApplicationReset();
        const QList<QSharedPointer<SourceGroup_Abstract>> all = Groups()->GetSourceGroups(true, true, true, true);
        const QSharedPointer<SourceGroup_Abstract> sub = Group(QStringLiteral("SUB"));
        const int from = all.indexOf(sub);
        QVERIFY(from > 1);
        Groups()->MoveSourceGroup(from, 1);
        QCOMPARE(view.GetModel()->GetUniqueIdOfRow(0), sub->GetUniqueId());
        QCOMPARE(EntriesOf(view, 0), (QStringList{QStringLiteral("--"), QStringLiteral("2: Subs")}));
        const QList<QSharedPointer<SourceGroup_Abstract>> rows = Groups()->GetSourceGroups(true, true, false, true);
        for (int row = 0; row < rows.size(); ++row)
            QCOMPARE(view.GetModel()->GetUniqueIdOfRow(row), rows.at(row)->GetUniqueId());
        Groups()->MoveSourceGroup(1, from);
        QCOMPARE(
            RowOfGroup(view, QStringLiteral("SUB")), Groups()->GetSourceGroups(true, true, false, true).indexOf(sub));
        Groups()->RemoveSourceGroup(unused);
        Groups()->SetSelectedSources({Group(QStringLiteral("Main"))});
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithNonInteractiveApplication<TestPatching>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_patching.moc"
