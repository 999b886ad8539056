/*
 * Drives the source-groups dock together with the tables, panels and dialogs it is made of. Rules
 * that are static functions, such as drop targets, panel indexes and height sharing, are called
 * directly with plain numbers; the rest runs on real widgets over a project whose
 * SourceGroupsManager holds the groups. A typical test adds groups, builds a view or dock, changes
 * the selection or page through the manager and application, and reads the widgets back. Layout
 * and editors settle over later turns of the event loop, so many checks first process events or
 * wait.
 */
#include "../support/FocusWalk.h"
#include "../plugins/TestSeriesPlugin.h"
#include "../support/FakeApplication.h"
#include "../support/FieldFits.h"
#include "../support/RemoteDriverFixture.h"
#include "../support/RenderChecker.h"
#include "../support/ReviewPictures.h"
#include "../support/WindowSystem.h"
#include "../widgets/WidgetTestSupport.h"
#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Application/UI/ApplicationStyle.h"
#include "Application/UI/MainWindow.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Data/TrevaloProject.h"
#include "SharedViews/UI/SourceGroupsTableModel.h"
#include "SharedViews/UI/SourceGroupsTableView.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/Data/UnusedChannelsGroup.h"
#include "SourceGroups/UI/AdvancedCouplingGraph.h"
#include "SourceGroups/UI/CabinetEditorSupport.h"
#include "SourceGroups/UI/CouplingDialog.h"
#include "SourceGroups/UI/LoudspeakerTableModel.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"
#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetAbsolute.h"
#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetRelative.h"
#include "SourceGroups/UI/MainArraySettingsWidget.h"
#include "SourceGroups/UI/SourceGroupsDockTableView.h"
#include "SourceGroups/UI/SourceGroupsDockWidget.h"
#include "SourceGroups/UI/SourceGroupsMultiEditingModeButtonsWidget.h"
#include "Utility/UI/DigitalEditor.h"
#include "Utility/UI/DockWidget.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/Menu.h"
#include "Utility/UI/PersistentItemDelegate_Abstract.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/StackedWidget.h"
#include "Utility/UI/TabDockWidget.h"
#include "Utility/UI/TriStateButton.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QButtonGroup>
#include <QDataStream>
#include <QPainter>
#include <QProcess>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QAbstractSpinBox>
#include <QLayout>
#include <QDialogButtonBox>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QPushButton>
#include <QMimeData>
#include <QHeaderView>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStyle>
#include <QTemporaryDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <memory>

namespace
{
using Column = TrevaloTables::SourceGroupColumn;
using View = ApplicationExtended_Interface;

// The fake application with a main window to hand to the dock, whose
// menus gather the window's actions.
class WindowApplication : public TestSupport::FakeApplication
{
public:
    // Null unless a Fixture was asked for a window, so a dock built in the other tests finds no
    // main window to add its menus to.
    QWidget* GetMainWindow() const override { return m_window; }
    // Borrowed, not owned: Fixture::window owns the object and ~Fixture() clears this pointer
    // before that object is destroyed.
    QWidget* m_window = nullptr;
};

// A project with its application and, on request, a main window. The members are declared in the
// order they depend on one another: the project is constructed with the application's address and
// the window comes last, so destruction runs window, project, application.
struct Fixture
{
    explicit Fixture(bool withWindow)
    {
        // The application knows its project before the managers are set up, and the window is
        // built after both, when the application it is given already has a project and a selected
        // page.
        application.SetProject(&project);
        project.SetupManagers();
        application.SetSelectedView(View::ViewSources);
        if (withWindow)
        {
            window = std::make_unique<MainWindow>(&application);
            application.m_window = window.get();
        }
    }
    // The body of a destructor runs before the members are destroyed, so the application has let
    // go of the window by the time the window itself goes.
    ~Fixture() { application.m_window = nullptr; }
    SourceGroupsManager* Groups() { return project.GetSourceGroupsManager(); }

    WindowApplication application;
    TrevaloProject project{&application};
    std::unique_ptr<MainWindow> window;
};

// How a row out of view comes into the sources table's view.
enum class Bring
{
    ScrollToEnd,
    RemoveAbove,
    MoveToTop,
    HideAbove,
    Tab
};

QList<int> Ints(std::initializer_list<int> values)
{
    return QList<int>(values);
}

// Counts the different pixel values of a picture. A widget that painted nothing but its background
// gives 1, so a test can tell a drawn dock from a blank one before it compares images.
int DistinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

// Unpacks the payload of a drag: one signed 32-bit number per row, highest byte first, until the
// data ends. Rows 2 and 0 are eight bytes, 00 00 00 02 00 00 00 00. The byte order is spelled out
// because it is part of what the test checks.
QList<int> ReadBigEndianRows(const QByteArray& payload)
{
    QList<int> rows;
    QDataStream stream(payload);
    stream.setByteOrder(QDataStream::BigEndian);
    while (!stream.atEnd())
    {
        qint32 row = 0;
        stream >> row;
        rows << row;
    }
    return rows;
}
} // namespace

using TypeList = QList<Trevalo::SourceGroupType>;
// Lets a list of group kinds travel through QtTest's data table: addColumn() and QFETCH store
// values in a QVariant and need the type declared to the meta-type system.
Q_DECLARE_METATYPE(TypeList)

class TestDock : public QObject
{
    Q_OBJECT

private:
    TestSupport::ToolkitFixture m_toolkit;
    // Holds the settings written during the run and is removed with the test object, so the user's
    // own settings are neither read nor changed.
    QTemporaryDir m_folder;
    // A coupling-filter table from low position 0 to 22 and mid position
    // -3 to 12 (+2.0 to -5.5 dB).
    TestSupport::RemoteDriverFixture m_remoteDriver;
    // Built by init() without a window. A test that needs a window assigns a new Fixture as its
    // first step; this destroys the old project, so groups added earlier would belong to a manager
    // that is gone.
    std::unique_ptr<Fixture> m_fixture;

    // Looks the manager up through m_fixture at the time of the call, so it follows when a test
    // replaces the fixture. App() below does the same for the application.
    SourceGroupsManager* Groups() { return m_fixture->Groups(); }
    ApplicationExtended_Interface* App() { return &m_fixture->application; }

    // Adds one group per listed kind and returns them in that order. Tests use the position in the
    // returned list as the row expected in the sources table, which holds as long as the project
    // was empty before.
    QList<QSharedPointer<SourceGroup_Abstract>> AddGroups(const TypeList& types)
    {
        QList<QSharedPointer<SourceGroup_Abstract>> groups;
        for (Trevalo::SourceGroupType type : types)
            groups << Groups()->AddSourceGroup(type);
        return groups;
    }

    // A sources list of 30 point-source groups in a window of its own,
    // some 8 rows in view.
    struct ThirtyGroupsList
    {
        QWidget window;
        // A child of the window, which deletes it; the pointer is valid as long as the struct is.
        SourceGroupsTableView* table = nullptr;
        QList<QSharedPointer<SourceGroup_Abstract>> groups;
    };
    // Shows the table first and adds the groups afterwards, so the rows arrive in a table that is
    // already on screen. It returns false if the window does not appear, because QVERIFY can leave
    // only a function without a return value; the callers wrap the call in QVERIFY themselves.
    bool ShowThirtyGroups(ThirtyGroupsList& list)
    {
        auto* layout = new QVBoxLayout(&list.window);
        list.table = new SourceGroupsTableView(App(), &list.window);
        layout->addWidget(list.table);
        list.window.resize(1400, 250);
        list.window.show();
        if (!QTest::qWaitForWindowExposed(&list.window))
            return false;
        list.groups = AddGroups(QVector<Trevalo::SourceGroupType>(30, Trevalo::SourceGroupPointSource).toList());
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(m_remoteDriver.AddCouplingFilterRange());
        // The expected numbers of the coupling tests rest on this table. If the provider offered
        // another range, those tests would fail for a reason hard to see there, so the range is
        // checked once before anything else runs.
        QCOMPARE(CouplingFilterProvider::GetInstance().GetLowRange(), qMakePair(0, 22));
        QCoreApplication::setOrganizationName(QStringLiteral("TrevaloTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_dock"));
        // The path set below applies to the INI format, so that format has to be the default
        // before the first QSettings object is made. The two names above give the default
        // constructor, which init() and the dock tests use, a file to work on.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.filePath(QStringLiteral("settings")));
    }

    void init()
    {
        // Docks store their section heights and other state under this group. Removing it makes
        // the next dock start as on a first run, whatever the test before it left behind;
        // firstStartGivesTheListWhatItsRowsNeed() depends on that.
        QSettings().remove(QStringLiteral("UI"));
        m_fixture = std::make_unique<Fixture>(/*withWindow=*/false);
    }

    // QtTest calls this after a failed test too, so a project with its groups does not reach the
    // next test. Widgets that a test keeps on its stack are gone by then.
    void cleanup() { m_fixture.reset(); }

    void loadLampFollowsBothLimits_data()
    {
        QTest::addColumn<double>("bgv");
        QTest::addColumn<double>("normal");
        QTest::addColumn<int>("lamp");
        // A limit is kept at exactly 100 percent and passed above it. Exceeding the BGV limit
        // alone warns, exceeding the normal limit as well is an error: 100.1 with 90 gives a
        // warning, 120 with 101 an error.
        QTest::newRow("exactly 100 % BGV stays within") << 100.0 << 100.0 << int(SourceGroupsUi::LoadLamp::None);
        QTest::newRow("100.1 % BGV within the normal limit warns")
            << 100.1 << 90.0 << int(SourceGroupsUi::LoadLamp::Warning);
        QTest::newRow("above both limits is an error") << 120.0 << 101.0 << int(SourceGroupsUi::LoadLamp::Error);
        QTest::newRow("a load not computable never looks safe")
            << -1.0 << -1.0 << int(SourceGroupsUi::LoadLamp::NotComputable);
        // A negative percentage stands for a load that could not be computed. The missing normal
        // load decides the lamp here although the BGV load of 50 is well within its limit.
        QTest::newRow("a normal load not computable warns too")
            << 50.0 << -1.0 << int(SourceGroupsUi::LoadLamp::NotComputable);
    }

    void loadLampFollowsBothLimits()
    {
        QFETCH(double, bgv);
        QFETCH(double, normal);
        QFETCH(int, lamp);
        QCOMPARE(int(SourceGroupsUi::LoadLampOf(bgv, normal)), lamp);
    }

    void functionGroupNumberStandsCentred_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("x");
        // A second digit makes the text wider, so it starts 2 pixels further left, at 4 instead of
        // 6, to stay centred.
        QTest::newRow("one digit") << 3 << 6;
        QTest::newRow("two digits") << 12 << 4;
    }

    void functionGroupNumberStandsCentred()
    {
        QFETCH(int, number);
        QFETCH(int, x);
        QCOMPARE(SourceGroupsUi::FunctionGroupNumberX(number), x);
    }

    void modelHeadersAndRoles()
    {
        const QList<QSharedPointer<SourceGroup_Abstract>> groups =
            AddGroups({Trevalo::SourceGroupMainArray, Trevalo::SourceGroupPointSource, Trevalo::SourceGroupSubArray});
        SourceGroupsTableView view(App(), nullptr);
        view.RecreateTable();
        QAbstractItemModel* model = view.model();
        // The tester watches the model's signals and answers for as long as it lives, and reports
        // an inconsistency as a failure of the running test. It is attached after the table has
        // been filled, so the name changes below happen under its eyes.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The column numbers are written out as plain digits from here on. That ties the
        // enumerators to their numbers: moving a column in the enum breaks this test even if the
        // rest of the code follows the enum.
        QCOMPARE(model->columnCount(), 13);
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Source"));
        QCOMPARE(model->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Function group"));
        QCOMPARE(model->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Mute"));
        QCOMPARE(model->headerData(10, Qt::Horizontal).toString(), QStringLiteral("Delay"));
        QVERIFY(!model->headerData(2, Qt::Vertical).isValid());
        QVERIFY(!model->headerData(3, Qt::Horizontal).isValid());
        // The rows are expected in the order in which AddGroups() made the groups, so the list
        // index and the row number are used as one here.
        for (int row = 0; row < 3; ++row)
        {
            QCOMPARE(model->index(row, 4).data(Qt::UserRole).toInt(), int(groups.at(row)->GetType()));
            // Row 0 is left out because it is the main array, which is the kind with a Beamcraft
            // cell; for the other two kinds the flag has to be false.
            if (row > 0)
                QVERIFY(!model->index(row, 4).data(Qt::UserRole + 1).toBool());
            QCOMPARE(model->index(row, 10).data(Qt::UserRole + 5).toInt(), int(Units::Time));
            QVERIFY(!model->index(row, 2).data(5).isValid());
            QCOMPARE(model->index(row, 2).data().toString(), groups.at(row)->GetName());
        }
        // A name from a project file that would read backwards shows what it
        // holds in its row; the editor takes it as it is.
        const QString name = groups.first()->GetName();
        // U+202E turns the reading direction of what follows, so the name could pass for another
        // one in the list. The display text spells the character out, while the edit text keeps
        // it, so that editing does not alter the stored name.
        groups.first()->SetName(QStringLiteral("Main \u202Eevil"));
        QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("Main <U+202E>evil"));
        QCOMPARE(model->index(0, 2).data(Qt::EditRole).toString(), QStringLiteral("Main \u202Eevil"));
        groups.first()->SetName(name);
        // Only a main array has Beamcraft and load cells; every kind a GR cell.
        QCOMPARE(model->index(0, 4).data().toString(), QStringLiteral("QH"));
        QVERIFY(!model->index(1, 4).data().isValid());
        QVERIFY(!model->index(2, 3).data().isValid());
        QCOMPARE(model->index(1, 5).data().toString(), QStringLiteral("GR"));
        // A point-source group's delay editor has its step buttons only.
        QCOMPARE(model->index(1, 10).data(Qt::UserRole + 4).toList(), QVariantList{0});
        QVERIFY(model->index(0, 10).data(Qt::UserRole + 4).toList().isEmpty());
        QCOMPARE(model->index(1, 10).data(Qt::EditRole).toDouble(), 0.0);
        // The function group of a group without cabinets cannot be edited.
        QVERIFY(!(model->flags(model->index(1, 6)) & Qt::ItemIsEditable));
        QVERIFY(model->flags(model->index(1, 8)) & Qt::ItemIsEditable);
        QCOMPARE(model->index(1, 6).data(Qt::EditRole).toString(), QStringLiteral("--"));
        // A number that belongs to no group gives -1 and not row 0, which would be a valid row.
        QCOMPARE(view.GetSourceGroupsModel()->GetRowOfUniqueId(0), -1);
    }

    // The source list's cells as a user types into their editors: a
    // delay the main array limits (0.3 ms to the 10 s its amplifiers can
    // set) is told with the value it took, a text that is no value or no
    // name keeps the old one, and is told.
    void typedSourceCells_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("cabinets");
        const int delay = int(Column::Delay);
        // The two places are filled with the typed value and the value taken, both formatted as
        // the cell shows them: 99999 ms gives "99999.0 ms" and "10000.0 ms".
        const QString limited = QStringLiteral("%1 lies outside the range this field can take; %2 was taken.");
        QTest::newRow("delay: 5 ms") << delay << "5"
                                     << "5.0 ms" << QString() << 1;
        // An array without cabinets holds no delay to limit: its cell
        // shows the shortest, and nothing is told.
        QTest::newRow("delay of an array without cabinets: 5 ms tells nothing") << delay << "5"
                                                                                << "0.3 ms" << QString() << 0;
        QTest::newRow("delay of an array without cabinets: 99 999 ms tells nothing") << delay << "99999"
                                                                                     << "0.3 ms" << QString() << 0;
        QTest::newRow("delay: 99 999 ms is held at 10 s")
            << delay << "99999"
            << "10000.0 ms" << limited.arg("99999.0 ms", "10000.0 ms") << 1;
        QTest::newRow("delay: -5 ms is raised to 0.3 ms") << delay << "-5"
                                                          << "0.3 ms" << limited.arg("-5.0 ms", "0.3 ms") << 1;
        QTest::newRow("delay: a word is refused")
            << delay << "soon"
            << "0.3 ms"
            << "\"soon\" is not a value this field can take. Nothing was changed." << 1;
        // A group's name holds at most 20 characters; the shown text is the
        // name the group keeps or takes.
        const int name = int(Column::Name);
        QTest::newRow("name: Front fills") << name << "Front fills"
                                           << "Front fills" << QString() << 1;
        // "Delay line under roof" has 21 characters, one more than a name may have. The whole text
        // is refused and not cut to 20, so the group is still called "Main" afterwards.
        QTest::newRow("name: 21 characters are refused")
            << name << "Delay line under roof"
            << "Main"
            << "A name can have at most 20 characters; this one has 21. Nothing was changed." << 1;
    }
    // Types into a real editor of the source list, presses Return and looks at three things: the
    // text shown, the value the group holds for a name, and the messages told. The name cell and
    // the delay cell get their editors in different ways, so the field is looked up in two
    // branches and typed into in one.
    void typedSourceCells()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(int, cabinets);
        const QSharedPointer<SourceGroup_Abstract> array = AddGroups({Trevalo::SourceGroupMainArray}).first();
        // The number of cabinets comes from the data row, because an array with none has no delay
        // to set: there, 5 and 99999 both end at 0.3 ms without a message.
        for (int i = 0; i < cabinets; ++i)
            array->AddLoudspeaker(QSharedPointer<Loudspeaker>::create(
                array->GetUniqueId(), App(), m_fixture->project.GetProjectServiceProvider()));
        array->SetName(QStringLiteral("Main"));
        SourceGroupsTableView view(App(), nullptr);
        view.RecreateTable();
        const QModelIndex cell = view.model()->index(0, column);
        QLineEdit* field = nullptr;
        if (column == int(Column::Name))
        {
            // The name's editor opens on a rename, as from the menu.
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            view.selectRow(0);
            view.RenameSelectedSource();
            // The only field straight on the viewport; the persistent
            // editors hold theirs inside.
            const QList<QLineEdit*> fields =
                view.viewport()->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
            // The size check makes sure that the rename opened exactly one editor; if another
            // plain field stood on the viewport, first() could pick the wrong one.
            QCOMPARE(fields.size(), 1);
            field = fields.first();
        }
        else
        {
            auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(view.itemDelegateForColumn(column));
            auto* editor = delegate ? qobject_cast<DigitalEditor*>(delegate->GetEditorAt(cell)) : nullptr;
            QVERIFY(editor);
            field = editor->GetLineEdit();
        }
        // Messages from the setup are thrown away, so the list compared at the end holds what the
        // typing caused.
        m_fixture->application.m_messageBoxes.clear();
        // With the whole old text selected, the first key replaces it. Without this the typed
        // characters would be added to the old value.
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        // The item view commits a name in its next turn of the event loop.
        const QStringList told = message.isEmpty() ? QStringList() : QStringList{message};
        if (column == int(Column::Name))
        {
            // Both conditions are needed: the view may have closed the editor while the field
            // still waits to be deleted. When neither is left, the commit has been carried out and
            // the group's name can be compared.
            QTRY_VERIFY(!view.isPersistentEditorOpen(cell)
                && view.viewport()->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
            QCOMPARE(array->GetName(), shown);
        }
        else
        {
            QCOMPARE(field->text(), shown);
            // The longest delay too shows whole in its cell.
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            // TextCut() gives a description of what is cut off, or an empty text. The wait lets
            // the column take its final width after the show before the test fails.
            QTRY_VERIFY2(TestSupport::TextCut(field).isEmpty(), qPrintable(TestSupport::TextCut(field)));
        }
        // Comparing whole lists also catches a message told twice or one told where none is
        // expected.
        QCOMPARE(m_fixture->application.m_messageBoxes, told);
    }

    void alignmentModelKeepsTheNameFixed()
    {
        AddGroups({Trevalo::SourceGroupPointSource});
        SourceGroupsTableModelAlignment model(App(), nullptr);
        // The model is used without a view, so its row is put in by hand; a row is identified by
        // the group's unique number as text, the form InsertRow() takes.
        model.InsertRow(0, QString::number(Groups()->GetSourceGroups(true, true, false, true).first()->GetUniqueId()));
        // Columns 2, 8 and 10 are the name, the mute button and the delay. In the alignment list
        // the name is fixed, while the other two stay editable for the same group.
        QVERIFY(!(model.flags(model.index(0, 2)) & Qt::ItemIsEditable));
        QVERIFY(model.flags(model.index(0, 8)) & Qt::ItemIsEditable);
        QVERIFY(model.flags(model.index(0, 10)) & Qt::ItemIsEditable);
    }

    void dragPayloadIsBigEndianRowsOnce()
    {
        AddGroups({Trevalo::SourceGroupPointSource, Trevalo::SourceGroupPointSource, Trevalo::SourceGroupPointSource});
        SourceGroupsTableView view(App(), nullptr);
        view.RecreateTable();
        QAbstractItemModel* model = view.model();
        std::unique_ptr<QMimeData> data(
            model->mimeData({model->index(2, 1), model->index(2, 4), model->index(0, 2), QModelIndex()}));
        // Four indexes go in: two cells of row 2, one of row 0 and an invalid one. Row 2 is
        // written once, the invalid index is skipped, and the order of first appearance is kept,
        // which gives 2 and 0.
        QCOMPARE(ReadBigEndianRows(data->data(QStringLiteral("application/x-sourceGroupIndexFrom"))), Ints({2, 0}));
        // The target format is among the types the model announces, but mimeData() leaves it out,
        // as the target is unknown when a drag starts. The drop test adds it by hand.
        QVERIFY(!data->hasFormat(QStringLiteral("application/x-sourceGroupIndexTo")));
        QCOMPARE(model->mimeTypes(),
            (QStringList{QStringLiteral("application/x-sourceGroupIndexFrom"),
                QStringLiteral("application/x-sourceGroupIndexTo")}));
    }

    void dropMovesOrDuplicatesThroughTheManager_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QList<int>>("order");
        // Groups are numbered by their place before the drop; -1 a copy.
        QTest::newRow("a copy at the row count appends")
            << int(Qt::CopyAction) << 1 << 3 << true << Ints({0, 1, 2, -1});
        QTest::newRow("a move at the row count is refused")
            << int(Qt::MoveAction) << 1 << 3 << false << Ints({0, 1, 2});
        QTest::newRow("a move onto itself changes nothing") << int(Qt::MoveAction) << 1 << 1 << true << Ints({0, 1, 2});
        QTest::newRow("a move to the top") << int(Qt::MoveAction) << 2 << 0 << true << Ints({2, 0, 1});
        QTest::newRow("the ignore action does nothing") << int(Qt::IgnoreAction) << 2 << 0 << true << Ints({0, 1, 2});
    }

    // Drops a row through the model and compares the manager's list with the expected order. In
    // that order, 0 to 2 are the places before the drop, so "2, 0, 1" means that the last group
    // now stands first.
    void dropMovesOrDuplicatesThroughTheManager()
    {
        QFETCH(int, action);
        QFETCH(int, dragged);
        QFETCH(int, target);
        QFETCH(bool, accepted);
        QFETCH(QList<int>, order);
        const QList<QSharedPointer<SourceGroup_Abstract>> groups = AddGroups(
            {Trevalo::SourceGroupPointSource, Trevalo::SourceGroupPointSource, Trevalo::SourceGroupPointSource});
        SourceGroupsTableView view(App(), nullptr);
        view.RecreateTable();
        QAbstractItemModel* model = view.model();
        std::unique_ptr<QMimeData> data(model->mimeData({model->index(dragged, 0)}));
        data->setData(QStringLiteral("application/x-sourceGroupIndexTo"), SourceGroupsUi::PackTarget(target));
        // Row and column are -1 and the parent is invalid, so the model cannot take the target
        // from the arguments; it has to read it from the packed target in the mime data.
        QCOMPARE(model->dropMimeData(data.get(), Qt::DropAction(action), -1, -1, QModelIndex()), accepted);
        const QList<QSharedPointer<SourceGroup_Abstract>> after = Groups()->GetSourceGroups(true, true, false, true);
        QCOMPARE(after.size(), order.size());
        for (int i = 0; i < order.size(); ++i)
        {
            // For a copy there is no old group to compare with. It is enough that the group at
            // this place was not in the list before the drop.
            if (order.at(i) >= 0)
                QCOMPARE(after.at(i), groups.at(order.at(i)));
            else
                QVERIFY(!groups.contains(after.at(i)));
        }
        // The table follows the manager row for row.
        QCOMPARE(model->rowCount(), after.size());
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(view.GetSourceGroupsModel()->GetUniqueIdOfRow(i), after.at(i)->GetUniqueId());
    }

    // The manager's list can hold a group that the table leaves out, so a row number and a place
    // in the manager's list are different things. Here the three groups stand at 0, 1 and 2 in the
    // manager, while the two visible ones are rows 0 and 1.
    void unusedChannelsGroupNeverGetsARow()
    {
        QSharedPointer<SourceGroup_Abstract> first = Groups()->AddSourceGroup(Trevalo::SourceGroupPointSource);
        SourceGroupsTableView view(App(), nullptr);
        view.RecreateTable();
        // An unused-channels group standing first, and a group behind it.
        const QSharedPointer<SourceGroup_Abstract> unused = SourceGroupsManager::Hold(
            new UnusedChannelsGroup(App(), m_fixture->project.GetProjectServiceProvider(), nullptr));
        // Put in at place 0 on purpose: a table that used the manager's places as rows would be
        // off by one for the groups behind it.
        Groups()->AddSourceGroup(unused, 0);
        const QSharedPointer<SourceGroup_Abstract> behind = Groups()->AddSourceGroup(Trevalo::SourceGroupSubArray);
        SourceGroupsTableModel* model = view.GetSourceGroupsModel();
        QVERIFY(behind);
        QVERIFY(unused);
        QCOMPARE(Groups()->GetSourceGroups(true, true, true, true).first(), unused);
        QCOMPARE(model->GetRowOfUniqueId(unused->GetUniqueId()), -1);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->GetRowOfUniqueId(first->GetUniqueId()), 0);
        QCOMPARE(model->GetRowOfUniqueId(behind->GetUniqueId()), 1);
        // The rows above came one at a time through the manager's signals. Filling the table from
        // scratch has to lead to the same two rows.
        view.RecreateTable();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->GetRowOfUniqueId(behind->GetUniqueId()), 1);
    }

    void dropTargetFollowsThePointer_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("hovered");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("edge");
        // Five rows of 20 pixels; y -1: below the last row.
        const int move = Qt::MoveAction;
        const int copy = Qt::CopyAction;
        // Between neighbours the half of the row does not matter. Dropping row 2 on the upper half
        // of row 1 or on its lower half both give target 1; going by the halves, the lower half
        // would mean "stay where you are".
        QTest::newRow("row 2 onto row 1 swaps, upper half") << move << 2 << 1 << 22 << 1 << 0;
        QTest::newRow("row 2 onto row 1 swaps, lower half") << move << 2 << 1 << 38 << 1 << 0;
        QTest::newRow("row 2 onto row 3 swaps, upper half") << move << 2 << 3 << 62 << 3 << 1;
        QTest::newRow("row 2 below the last row goes to row 4") << move << 2 << 4 << -1 << 4 << 1;
        QTest::newRow("copy of row 2 below the last row is row 5") << copy << 2 << 4 << -1 << 5 << 1;
        QTest::newRow("row 2 onto itself shows no line") << move << 2 << 2 << 45 << -1 << -1;
        // Row 4 covers pixels 80 to 99. At 95, the lower half, row 1 lands behind it and becomes
        // row 4. At 82, the upper half, it lands before it, and since row 1 leaves a gap above,
        // that place is row 3.
        QTest::newRow("row 1 onto the lower half of row 4") << move << 1 << 4 << 95 << 4 << 1;
        QTest::newRow("row 1 onto the upper half of row 4") << move << 1 << 4 << 82 << 3 << 0;
        QTest::newRow("row 4 onto the lower half of row 1") << move << 4 << 1 << 38 << 2 << 1;
        QTest::newRow("copy of row 2 onto the upper half of row 0") << copy << 2 << 0 << 3 << 0 << 0;
        // A copy leaves no gap, so its target is the plain insert position: behind row 3 is 4, and
        // behind the last of five rows is 5, where a move would stop at 4. The last column gives
        // the side of the hovered row that carries the line, 0 above and 1 below, with -1 for no
        // line.
        QTest::newRow("copy of row 2 onto the lower half of row 3") << copy << 2 << 3 << 78 << 4 << 1;
    }

    void dropTargetFollowsThePointer()
    {
        QFETCH(int, action);
        QFETCH(int, dragged);
        QFETCH(int, hovered);
        QFETCH(int, y);
        QFETCH(int, target);
        QFETCH(int, edge);
        // Below the last row there is no row under the pointer, so the function gets an empty
        // rectangle and a pointer at 130, outside the 100 pixels that five rows take.
        const QRect rect = y < 0 ? QRect() : QRect(0, 20 * hovered, 300, 20);
        const QPoint pointer(10, y < 0 ? 130 : y);
        const SourceGroupsUi::DropTarget result =
            SourceGroupsUi::FindDropTarget(Qt::DropAction(action), dragged, hovered, 5, rect, pointer);
        QCOMPARE(result.row, target);
        QCOMPARE(result.edge, edge);
    }

    void dragIsAcceptedForOneRowOnTheRightPages_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("accepted");
        // A drop works on a single row, so two selected rows are refused even on the page and with
        // the action that would otherwise accept it. The rigging plot takes a move but no copy.
        QTest::newRow("two rows selected: no drop") << 2 << int(Qt::MoveAction) << int(View::ViewSources) << false;
        QTest::newRow("one row moved on the rigging plot")
            << 1 << int(Qt::MoveAction) << int(View::ViewRiggingPlot) << true;
        QTest::newRow("a copy on the rigging plot is refused")
            << 1 << int(Qt::CopyAction) << int(View::ViewRiggingPlot) << false;
        QTest::newRow("a copy on the sources page") << 1 << int(Qt::CopyAction) << int(View::ViewSources) << true;
    }

    void dragIsAcceptedForOneRowOnTheRightPages()
    {
        QFETCH(int, selected);
        QFETCH(int, action);
        QFETCH(int, page);
        QFETCH(bool, accepted);
        QCOMPARE(SourceGroupsDockTableView::IsDragAccepted(selected, Qt::DropAction(action), View::ViewType(page)),
            accepted);
    }

    void panelIndexBySelectionAndPage_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("riggingPlot");
        QTest::addColumn<int>("panel");
        // The expected numbers are indexes into the dock's stack of panels, and -1 means that
        // there is no panel to show. The rigging plot swaps in panels of its own, 3 for main
        // arrays and 4 for one point-source group, and has none for SUB arrays. A mixed selection
        // keeps panel 6 on both pages.
        QTest::newRow("one main array") << int(SelectionSingleMainArray) << false << 0;
        QTest::newRow("one main array on the rigging plot") << int(SelectionSingleMainArray) << true << 3;
        QTest::newRow("several main arrays") << int(SelectionMultipleMainArrays) << false << 7;
        QTest::newRow("several main arrays on the rigging plot") << int(SelectionMultipleMainArrays) << true << 3;
        QTest::newRow("one point-source group") << int(SelectionSinglePointSourceGroup) << false << 1;
        QTest::newRow("one point-source group on the rigging plot")
            << int(SelectionSinglePointSourceGroup) << true << 4;
        QTest::newRow("point-source groups on the rigging plot")
            << int(SelectionMultiplePointSourceGroups) << true << -1;
        QTest::newRow("one SUB array") << int(SelectionSingleSubArray) << false << 2;
        QTest::newRow("one SUB array on the rigging plot") << int(SelectionSingleSubArray) << true << -1;
        QTest::newRow("several SUB arrays") << int(SelectionMultipleSubArrays) << false << 9;
        QTest::newRow("additional amplifiers") << int(SelectionSingleAdditionalAmplifierGroup) << false << -1;
        QTest::newRow("mixed kinds") << int(SelectionMixed) << false << 6;
        QTest::newRow("mixed kinds on the rigging plot") << int(SelectionMixed) << true << 6;
        QTest::newRow("nothing") << int(SelectionNone) << false << -1;
    }

    void panelIndexBySelectionAndPage()
    {
        QFETCH(int, type);
        QFETCH(bool, riggingPlot);
        QFETCH(int, panel);
        QCOMPARE(SourceGroupsDockWidget::GetSourceGroupSettingsTab(SourceGroupSelectionType(type), riggingPlot), panel);
    }

    void selectionChoosesPanelTitleAndSwitch_data()
    {
        QTest::addColumn<TypeList>("types");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("panel");
        // What the title adds to the first group's name: nothing for one group, otherwise the
        // number of further groups, so three main arrays read " + 2".
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("switchVisible");
        QTest::addColumn<bool>("switchEnabled");
        QTest::addColumn<bool>("relative");
        const int sources = View::ViewSources;
        QTest::newRow("one main array") << TypeList{Trevalo::SourceGroupMainArray} << sources << 0 << QString() << false
                                        << true << false;
        QTest::newRow("one main array on the rigging plot")
            << TypeList{Trevalo::SourceGroupMainArray} << int(View::ViewRiggingPlot) << 3 << QString() << false << true
            << false;
        QTest::newRow("three main arrays")
            << TypeList{Trevalo::SourceGroupMainArray, Trevalo::SourceGroupMainArray, Trevalo::SourceGroupMainArray}
            << sources << 7 << QStringLiteral(" + 2") << true << true << true;
        QTest::newRow("two point-source groups")
            << TypeList{Trevalo::SourceGroupPointSource, Trevalo::SourceGroupPointSource} << sources << 1
            << QStringLiteral(" + 1") << true << false << false;
        QTest::newRow("a main array and a SUB array")
            << TypeList{Trevalo::SourceGroupMainArray, Trevalo::SourceGroupSubArray} << sources << 6
            << QStringLiteral(" + 1") << true << true << true;
        QTest::newRow("one SUB array") << TypeList{Trevalo::SourceGroupSubArray} << sources << 2 << QString() << false
                                       << true << false;
        // On the devices page the panel does not depend on the kind of the groups, and the
        // absolute/relative switch is hidden even with two groups selected.
        QTest::newRow("any selection on the devices page")
            << TypeList{Trevalo::SourceGroupSubArray, Trevalo::SourceGroupSubArray} << int(View::ViewDevices) << 5
            << QStringLiteral(" + 1") << false << true << true;
    }

    // Builds the whole dock for each row and checks what the selection makes of it. Kind, number
    // and page together decide the panel, the title and the state of the editing-mode switch, so
    // they are compared in one go.
    void selectionChoosesPanelTitleAndSwitch()
    {
        QFETCH(TypeList, types);
        QFETCH(int, page);
        QFETCH(int, panel);
        QFETCH(QString, suffix);
        QFETCH(bool, switchVisible);
        QFETCH(bool, switchEnabled);
        QFETCH(bool, relative);
        const QList<QSharedPointer<SourceGroup_Abstract>> groups = AddGroups(types);
        // The page is chosen before the dock is built and the selection made after it is shown.
        // The dock thus starts on the right page and has to react to the manager's change of
        // selection.
        m_fixture->application.SetSelectedView(View::ViewType(page));
        SourceGroupsDockWidget dock(App(), nullptr, DockWidget::Dock);
        dock.resize(400, 700);
        dock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dock));
        Groups()->SetSelectedSources(groups);
        QCOMPARE(dock.GetPanelStack()->currentIndex(), panel);
        QVERIFY(dock.GetSettingsDock()->isVisible());
        SourceGroupsMultiEditingModeButtonsWidget* modeSwitch = dock.GetEditingModeSwitch();
        QCOMPARE(modeSwitch->isVisible(), switchVisible);
        QCOMPARE(modeSwitch->IsRelativeEditingEnabled(), switchEnabled);
        QCOMPARE(modeSwitch->IsRelative(), relative);
        QCOMPARE(dock.GetSettingsDockTitle(), groups.first()->GetName() + suffix);
    }

    void emptySelectionHidesTheSettings()
    {
        const QList<QSharedPointer<SourceGroup_Abstract>> groups = AddGroups({Trevalo::SourceGroupMainArray});
        SourceGroupsDockWidget dock(App(), nullptr, DockWidget::Dock);
        dock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dock));
        Groups()->SetSelectedSources(groups);
        QVERIFY(dock.GetSettingsDock()->isVisible());
        // The groups still exist; it is the empty selection alone that hides the settings.
        Groups()->SetSelectedSources({});
        QVERIFY(!dock.GetSettingsDock()->isVisible());
    }

    // A page left while nothing was selected remembers the settings panel
    // hidden; a selection made later (another project opened) shows the
    // panel with a height of its own when the page is shown again, not
    // squeezed to nothing by the remembered division.
    void settingsPanelGetsAHeightAfterAPageWithoutSelection_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("Sources") << int(View::ViewSources);
        QTest::newRow("rigging plot") << int(View::ViewRiggingPlot);
    }
    void settingsPanelGetsAHeightAfterAPageWithoutSelection()
    {
        QFETCH(int, page);
        const View::ViewType view = View::ViewType(page);
        m_fixture->application.SetSelectedView(view);
        SourceGroupsDockWidget dock(App(), nullptr, DockWidget::Dock);
        dock.resize(400, 800);
        dock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dock));
        dock.UpdateToViewStyle(view);
        QApplication::processEvents();
        // Nothing is selected yet, so the panel has to be hidden here. If it were visible, the
        // division stored next would not contain the zero height this test is about.
        QVERIFY(!dock.GetSettingsDock()->isVisible());
        // The window stores the division when the page is left.
        dock.StoreSplitterSizesOfSelectedView();
        // Asks the splitter for the section's position rather than assuming it. The remembered
        // list has one entry per section in that same order.
        const int hidden = dock.GetSplitter()->indexOf(dock.GetSettingsDock());
        QCOMPARE(dock.GetRememberedSizes(view).value(hidden), 0);

        const QList<QSharedPointer<SourceGroup_Abstract>> groups = AddGroups({Trevalo::SourceGroupMainArray});
        Groups()->SetSelectedSources(groups);
        dock.UpdateToViewStyle(view);
        QApplication::processEvents();
        QVERIFY(dock.GetSettingsDock()->isVisible());
        // A panel squeezed by the remembered zero would have no height or that of its heading at
        // most. 200 pixels is far above that and leaves the exact division open.
        QVERIFY2(dock.GetSettingsDock()->height() > 200,
            qPrintable(QStringLiteral("%1 pixels for the settings").arg(dock.GetSettingsDock()->height())));
    }

    // A panel wider than the dock scrolls sideways; the rigging plot's
    // panel of the same array starts at its labels, whatever the source
    // page's panel was scrolled to. (At the dock's least width the panels
    // fold to fit it: here the dock is narrower than that, where a folded
    // panel is wider.)
    void anotherPanelStartsAtItsLabels()
    {
        const QList<QSharedPointer<SourceGroup_Abstract>> groups = AddGroups({Trevalo::SourceGroupMainArray});
        m_fixture->application.SetSelectedView(View::ViewSources);
        SourceGroupsDockWidget dock(App(), nullptr, DockWidget::Dock);
        // The dock's own minimum width would stop the resize to 250 below. Without the smaller
        // width, the panel might fit and there would be nothing to scroll.
        dock.setMinimumWidth(0);
        dock.resize(250, 800);
        dock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dock));
        Groups()->SetSelectedSources(groups);
        dock.UpdateToViewStyle(View::ViewSources);
        QScrollBar* sideways = dock.GetSettingsDock()->GetScrollArea()->horizontalScrollBar();
        // The test means nothing unless the panel can be scrolled, so this waits for a scroll
        // range first. Then the bar is pushed to its far end, and the new panel must bring it back
        // to 0.
        QTRY_VERIFY2(sideways->maximum() > 0,
            qPrintable(QStringLiteral("the main array's panel is wider than the dock's %1 px").arg(dock.width())));
        sideways->setValue(sideways->maximum());
        m_fixture->application.SetSelectedView(View::ViewRiggingPlot);
        dock.UpdateToViewStyle(View::ViewRiggingPlot);
        QApplication::processEvents();
        QVERIFY(dock.GetSettingsDock()->isVisible());
        QCOMPARE(sideways->value(), 0);
    }

    void widthForAPanelOutsideTheStack()
    {
        SourceGroupsDockWidget dock(App(), nullptr, DockWidget::Dock);
        // 42 lies outside the panel stack, so there is no widget whose width could be taken. The
        // dock must still end with a usable maximum width: at least 403 pixels plus the style's
        // scroll bar.
        dock.ShowSourceGroupSettingsDockWidget(42, QStringLiteral("none"));
        QVERIFY(dock.maximumWidth() >= 400 + 3 + dock.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }

    // On a first start the list gets what its rows need, one row more,
    // and the settings panel the rest of the dock, at any height of the
    // window; height the window gains or loses goes to the settings panel.
    void firstStartGivesTheListWhatItsRowsNeed_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("resized");
        QTest::newRow("three groups, 1920 x 1080") << 3 << 1000 << 700;
        QTest::newRow("three groups, 1600 x 1000") << 3 << 920 << 1000;
        QTest::newRow("seven groups, 1920 x 1080") << 7 << 1000 << 800;
    }
    void firstStartGivesTheListWhatItsRowsNeed()
    {
        QFETCH(int, groups);
        QFETCH(int, height);
        QFETCH(int, resized);
        TypeList types{Trevalo::SourceGroupMainArray};
        // The first group is a main array, the one selected below, and point-source groups fill
        // the list up to the wanted number.
        while (types.size() < groups)
            types << Trevalo::SourceGroupPointSource;
        const QList<QSharedPointer<SourceGroup_Abstract>> added = AddGroups(types);
        m_fixture->application.SetSelectedView(View::ViewSources);
        SourceGroupsDockWidget dock(App(), nullptr, DockWidget::Dock);
        dock.resize(400, height);
        dock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dock));
        Groups()->SetSelectedSources(added.mid(0, 1));
        // The same checks run at two heights. The second size shows that the list keeps its height
        // when the window grows or shrinks, since the space left below its rows has to stay within
        // the same bounds.
        for (int size : {height, resized})
        {
            TestSupport::ResizeShown(&dock, 400, size);
            QTRY_COMPARE(dock.height(), size);
            QApplication::processEvents();
            const SourceGroupsDockTableView* table = dock.GetSourceTable();
            const int rowHeight = table->verticalHeader()->defaultSectionSize();
            // The lower edge of the last row in viewport coordinates. rowViewportPosition()
            // includes the scroll offset, so a list that had scrolled would give a smaller number
            // and too much spare room.
            const int rowsBottom = table->rowViewportPosition(groups - 1) + table->rowHeight(groups - 1);
            // Every row and one more show, and little more than that.
            const int spare = table->viewport()->height() - rowsBottom;
            // The space below the last row has to hold one more row, with 2 pixels of tolerance,
            // and at most two. With rows of 30 pixels that allows 28 to 60.
            QVERIFY2(spare >= rowHeight - 2 && spare <= 2 * rowHeight,
                qPrintable(QStringLiteral("%1 pixels below the rows at %2").arg(spare).arg(size)));
            // The settings panel has the rest, less the splitter's handle.
            const int rest = dock.GetSplitter()->height() - dock.GetTabDock()->height();
            QVERIFY2(dock.GetSettingsDock()->height() >= rest - 8,
                qPrintable(QStringLiteral("%1 of %2 pixels for the settings at %3")
                               .arg(dock.GetSettingsDock()->height())
                               .arg(rest)
                               .arg(size)));
        }
    }

    // The devices page lists the additional amplifier groups the other
    // pages leave out, and shows two more sections: the list still shows
    // every row it has there, the last one whole, and no section the page
    // shows is squeezed out, on the small screen either. Where the dock is
    // too short for the rows and the settings panel's fields, the fields
    // come first and the list scrolls the rest of its rows.
    void everyPageShowsAllItsRowsAndSections_data()
    {
        QTest::addColumn<int>("additional");
        QTest::addColumn<int>("height");
        QTest::newRow("three groups and one additional, 1920 x 1080") << 1 << 1000;
        QTest::newRow("three groups and one additional, 1600 x 900") << 1 << 820;
        QTest::newRow("three groups and three additional, 1920 x 1080") << 3 << 1000;
        QTest::newRow("three groups and one additional, 1366 x 768") << 1 << 690;
        QTest::newRow("three groups and three additional, 1366 x 768") << 3 << 690;
    }
    void everyPageShowsAllItsRowsAndSections()
    {
        QFETCH(int, additional);
        QFETCH(int, height);
        TypeList types{Trevalo::SourceGroupMainArray, Trevalo::SourceGroupPointSource, Trevalo::SourceGroupSubArray};
        for (int i = 0; i < additional; ++i)
            types << Trevalo::SourceGroupAdditionalAmplifier;
        const QList<QSharedPointer<SourceGroup_Abstract>> added = AddGroups(types);
        m_fixture->application.SetSelectedView(View::ViewSources);
        SourceGroupsDockWidget dock(App(), nullptr, DockWidget::Dock);
        dock.resize(400, height);
        dock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dock));
        Groups()->SetSelectedSources(added.mid(0, 1));
        dock.UpdateToViewStyle(View::ViewSources);
        QApplication::processEvents();
        const SourceGroupsDockTableView* table = dock.GetSourceTable();
        // Last, with the settings folded on the devices page, the window
        // gets smaller while another page shows: the devices page's
        // remembered division no longer fits.
        const int smaller = height * 3 / 4;
        // A visit is a page, the dock's height there and whether the settings are folded
        // afterwards. The devices page is visited again and again between other pages, because
        // faults in a remembered division show when a page is entered a second time.
        const std::tuple<View::ViewType, int, bool> visits[] = {{View::ViewDevices, height, false},
            {View::ViewSources, height, false}, {View::ViewDevices, height, false},
            {View::ViewRiggingPlot, height, false}, {View::ViewDevices, height, true},
            {View::ViewSources, smaller, false}, {View::ViewDevices, smaller, false}};
        // Carries the third value of a visit into the next round. The folding then happens at the
        // start of that round, while the earlier page is still the current one, and the division
        // stored right after it belongs to that page.
        bool foldSettings = false;
        for (const auto& [page, size, fold] : visits)
        {
            if (foldSettings)
            {
                dock.GetSettingsDock()->SetCollapsed(true);
                QApplication::processEvents();
            }
            foldSettings = fold;
            // Has to run before the page changes, since it files the sizes under the page that is
            // selected at that moment.
            dock.StoreSplitterSizesOfSelectedView();
            if (dock.height() != size)
            {
                TestSupport::ResizeShown(&dock, 400, size);
                QTRY_COMPARE(dock.height(), size);
                QApplication::processEvents();
            }
            m_fixture->application.SetSelectedView(page);
            dock.UpdateToViewStyle(page);
            QApplication::processEvents();
            int shown = 0;
            int last = -1;
            // The table keeps a row for the additional amplifier groups on other pages too and
            // hides it there, so the rows are counted by their hidden state and the last visible
            // one is remembered for the measurement.
            for (int row = 0; row < table->model()->rowCount(); ++row)
            {
                if (!table->isRowHidden(row))
                {
                    ++shown;
                    last = row;
                }
            }
            QCOMPARE(shown, page == View::ViewDevices ? 3 + additional : 3);
            const int rowsBottom = table->rowViewportPosition(last) + table->rowHeight(last);
            const QList<int> heights = dock.GetSplitter()->sizes();
            // True if the settings panel has no more height to give: it stands at the height its
            // fields need, or the list is down to the height kept beside the fields. In that case
            // the list may scroll and the check on its rows is waived.
            const bool fieldsFirst =
                heights.at(dock.GetSplitter()->indexOf(dock.GetSettingsDock())) >= dock.SettingsHeightForFields()
                || heights.at(dock.GetSplitter()->indexOf(dock.GetTabDock())) <= dock.ListHeightBesideTheFields();
            QVERIFY2((table->rowViewportPosition(0) == 0 && rowsBottom <= table->viewport()->height()) || fieldsFirst,
                qPrintable(QStringLiteral("page %1 at %2: rows to %3 of %4 pixels")
                               .arg(int(page))
                               .arg(size)
                               .arg(rowsBottom)
                               .arg(table->viewport()->height())));
            // Every section the page shows keeps at least its heading
            // (the splitter reports a section it squeezed out as 0).
            const QSplitter* splitter = dock.GetSplitter();
            const QList<int> sizes = splitter->sizes();
            for (int i = 0; i < splitter->count(); ++i)
            {
                const QWidget* section = splitter->widget(i);
                // Sections the page does not show take no space and would fail the comparison with
                // their minimum, so they are passed over.
                if (section->isHidden())
                    continue;
                QVERIFY2(sizes.at(i) >= section->minimumHeight(),
                    qPrintable(QStringLiteral("page %1: section %2 is %3 pixels high, its minimum %4")
                                   .arg(int(page))
                                   .arg(i)
                                   .arg(sizes.at(i))
                                   .arg(section->minimumHeight())));
            }
        }
    }

    // A project of many groups, its first main array selected: on every
    // page that shows the settings panel, on its first visit and again,
    // the panel gets the height its fields need before the list gets its
    // rows (the list keeps at least a few rows and scrolls the others), at
    // the dock heights of 1920 x 1080 and 1366 x 700.
    void everyPageGivesThePanelItsFieldsFirst_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("height");
        QTest::newRow("40 arrays, 1920 x 1080") << 40 << 1000;
        QTest::newRow("40 arrays, 1366 x 700") << 40 << 620;
        QTest::newRow("three arrays, 1366 x 700") << 3 << 620;
    }
    void everyPageGivesThePanelItsFieldsFirst()
    {
        QFETCH(int, groups);
        QFETCH(int, height);
        const QList<QSharedPointer<SourceGroup_Abstract>> added =
            AddGroups(QVector<Trevalo::SourceGroupType>(groups, Trevalo::SourceGroupMainArray).toList());
        // Starting on the home page means that each page in the loop is entered for the first time
        // in the first round. The second round then meets the division stored when the page was
        // left.
        m_fixture->application.SetSelectedView(View::ViewHome);
        SourceGroupsDockWidget dock(App(), nullptr, DockWidget::Dock);
        dock.resize(400, height);
        dock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dock));
        Groups()->SetSelectedSources(added.mid(0, 1));
        QApplication::processEvents();
        const SourceGroupsDockTableView* table = dock.GetSourceTable();
        const int rowHeight = table->verticalHeader()->defaultSectionSize();
        int checked = 0;
        for (int visit = 0; visit < 2; ++visit)
        {
            // Every page the dock edits on (the home page's list has no panel).
            for (int page = View::ViewSources; page <= View::ViewDevices; ++page)
            {
                const View::ViewType view = View::ViewType(page);
                dock.StoreSplitterSizesOfSelectedView();
                m_fixture->application.SetSelectedView(view);
                dock.UpdateToViewStyle(view);
                QApplication::processEvents();
                QVERIFY(dock.GetSettingsDock()->isVisible());
                ++checked;
                // What the user sees: every field of the panel whole within
                // the panel's view, none behind its scroll bar (the cabinet
                // table below them scrolls its own rows).
                QVERIFY(!dock.GetSettingsDock()->IsCollapsed());
                const QScrollArea* area = dock.GetSettingsDock()->GetScrollArea();
                QVERIFY(area && area->widget());
                QStringList hidden;
                int fields = 0;
                // Looks at the fields one by one instead of at the panel's height, since the
                // height alone would not tell whether a field lies behind the scroll bar.
                for (const QWidget* field : area->widget()->findChildren<QWidget*>())
                {
                    // Walks up from the field through its parents and stops at the first item
                    // view. A field found inside one is an editor of the cabinet table, which
                    // scrolls its own rows and does not count.
                    bool inTable = false;
                    for (const QWidget* up = field->parentWidget(); up && !inTable; up = up->parentWidget())
                        inTable = qobject_cast<const QAbstractItemView*>(up) != nullptr;
                    if (inTable || !field->isVisible() || !(field->focusPolicy() & Qt::TabFocus)
                        || !(qobject_cast<const QLineEdit*>(field) || qobject_cast<const QComboBox*>(field)
                            || qobject_cast<const QAbstractButton*>(field)))
                        continue;
                    ++fields;
                    // The field's rectangle in the coordinates of the scroll area's viewport, so
                    // scrolling and nested parents are already worked in. It has to lie inside the
                    // viewport completely; a field cut at one edge is reported with its position.
                    const QRect shown(field->mapTo(area->viewport(), QPoint(0, 0)), field->size());
                    if (!area->viewport()->rect().contains(shown))
                        hidden << QStringLiteral("%1 at %2..%3 of %4 pixels")
                                      .arg(TestSupport::DescribeWidget(field))
                                      .arg(shown.top())
                                      .arg(shown.bottom())
                                      .arg(area->viewport()->height());
                }
                // With no field found, the list of hidden ones would be empty and the next check
                // would pass without having looked at anything.
                QVERIFY2(fields > 0, qPrintable(QStringLiteral("page %1: no field").arg(page)));
                QVERIFY2(hidden.isEmpty(),
                    qPrintable(QStringLiteral("page %1, visit %2: ").arg(page).arg(visit + 1)
                        + hidden.join(QStringLiteral("; "))));
                // A few rows, all of a short list.
                const int rows = qMin(groups, 3);
                QVERIFY2(table->viewport()->height() >= rows * rowHeight,
                    qPrintable(QStringLiteral("page %1, visit %2: %3 pixels for the rows")
                                   .arg(page)
                                   .arg(visit + 1)
                                   .arg(table->viewport()->height())));
            }
        }
        // Guards the loops themselves: two visits for each page between the first and the last.
        QCOMPARE(checked, 2 * (View::ViewDevices - View::ViewSources + 1));
    }

    void shortSectionsTakeFromTheMostToSpare_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("least");
        QTest::addColumn<QList<int>>("after");
        // Section 3 has 0 pixels and needs 40. Section 1 has the most to spare, 448 - 40 = 408, so
        // it gives the 40 and ends at 408. The sum stays 675.
        QTest::newRow("a squeezed section takes from the tallest")
            << Ints({187, 448, 40, 0, 0}) << Ints({40, 40, 40, 40, 0}) << Ints({187, 408, 40, 40, 0});
        // 40 pixels are missing, but the two others can spare just 20 and 10. Both go down to
        // their least height of 40, and the last section gets the 30 that were found.
        QTest::newRow("a shortfall larger than one spare takes from two")
            << Ints({60, 50, 0}) << Ints({40, 40, 40}) << Ints({40, 40, 30});
        // Where no section stands above its least height nothing moves, so no other section is
        // pushed below its own minimum to help.
        QTest::newRow("nothing to spare leaves it short")
            << Ints({40, 40, 0}) << Ints({40, 40, 40}) << Ints({40, 40, 0});
    }
    void shortSectionsTakeFromTheMostToSpare()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, least);
        QFETCH(QList<int>, after);
        QCOMPARE(SourceGroupsDockWidget::RaiseToLeastHeights(before, least), after);
    }

    void storedSizesBelowTheMinimumAreRaised()
    {
        QSettings settings;
        // The stored height of 10 is less than a section's heading needs and comes back as 40. The
        // 321 beside it is returned unchanged, which shows that the raise applies to the one value
        // that is too small.
        settings.setValue(QStringLiteral("UI/SourceGroupsDock/SourceGroupSettings"), 10);
        settings.setValue(QStringLiteral("UI/SourceGroupsDock/SourceGroups"), 321);
        settings.sync();
        SourceGroupsDockWidget dock(App(), nullptr, DockWidget::Dock);
        const QList<int> sizes = dock.GetSizesFromUserSettings();
        QCOMPARE(sizes.at(0), 321);
        QCOMPARE(sizes.at(1), 40);
    }

    void collapseSharesTheFreedHeight_data()
    {
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        // Section 1 (open height 300, minimum 25); sections 0, 2 and 3 take part.
        QTest::newRow("collapsing adds 91, 91 and 93")
            << true << Ints({100, 300, 100, 100, 0}) << Ints({191, 25, 191, 193, 0});
        QTest::newRow("expanding takes them back")
            << false << Ints({191, 25, 191, 193, 0}) << Ints({100, 300, 100, 100, 0});
        // Section 2 would have to give back 91 of its 50 pixels, so it is left alone while the
        // other two pay their shares. The sum is not kept in this case: 459 pixels before, 550
        // after.
        QTest::newRow("a section that would go negative keeps its size")
            << false << Ints({191, 25, 50, 193, 0}) << Ints({100, 300, 50, 100, 0});
    }

    void collapseSharesTheFreedHeight()
    {
        QFETCH(bool, collapsed);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        // The arguments after the sizes are the sections that share, the section that folds, the
        // direction, its open height and its folded height. The same shares are computed in both
        // directions, which is why expanding restores the sizes exactly.
        QCOMPARE(
            SourceGroupsDockWidget::RedistributeCollapsedHeight(before, Ints({0, 2, 3}), 1, collapsed, 300, 25), after);
    }

    void sectionsFoldByTheirHeight_data()
    {
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("change");
        // The result is -1 to collapse, 1 to expand and 0 to leave the section as it is. At
        // exactly 45 pixels neither state changes, so a section resting on the limit does not flip
        // back and forth.
        QTest::newRow("an open section below 45 pixels collapses") << false << 44 << -1;
        QTest::newRow("an open section of 45 pixels stays") << false << 45 << 0;
        QTest::newRow("a folded section of 46 pixels expands") << true << 46 << 1;
        QTest::newRow("a folded section of 45 pixels stays") << true << 45 << 0;
    }

    void sectionsFoldByTheirHeight()
    {
        QFETCH(bool, collapsed);
        QFETCH(int, height);
        QFETCH(int, change);
        QCOMPARE(SourceGroupsDockWidget::CollapseChange(collapsed, height), change);
    }

    // The inner braces destroy the dock before the settings are read, so what it writes while
    // shown or when it goes is there by then. Five keys are expected, one per section, although no
    // group was added and some sections may have been hidden.
    void shownDockWritesEverySection()
    {
        {
            SourceGroupsDockWidget dock(App(), nullptr, DockWidget::Dock);
            dock.resize(400, 700);
            dock.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dock));
        }
        QSettings settings;
        settings.beginGroup(QStringLiteral("UI/SourceGroupsDock"));
        for (const char* key : {"SourceGroups", "SourceGroupSettings", "3DPlot", "UnusedChannels", "RiggingComment"})
            QVERIFY2(settings.contains(QLatin1String(key)), key);
    }

    void configurationToggleReachesPanelsAndPreference()
    {
        // A window is needed for this test, so the fixture from init() is replaced before the dock
        // or a group refers to it.
        m_fixture = std::make_unique<Fixture>(/*withWindow=*/true);
        SourceGroupsDockWidget dock(App(), nullptr, DockWidget::Dock);
        QAction* configuration = dock.GetConfigurationAction();
        QVERIFY(configuration);
        QVERIFY(configuration->isChecked());
        // Goes from the action to the preference and to the panel; further down the preference is
        // set and the action and the panel have to follow. The two directions together show that
        // the three stay in step whichever of them changes first.
        configuration->setChecked(false);
        QVERIFY(!App()->GetPreferences()->IsSourceGroupConfigurationEditable());
        QVERIFY(!dock.findChild<MainArraySettingsWidget*>()->IsConfigurationEditable());
        // Set elsewhere, the preference checks the action again.
        App()->GetPreferences()->SetSourceGroupConfigurationEditable(true);
        QVERIFY(configuration->isChecked());
        QVERIFY(dock.findChild<MainArraySettingsWidget*>()->IsConfigurationEditable());
    }

    void muteAllCallsTheManagerOnce()
    {
        m_fixture = std::make_unique<Fixture>(/*withWindow=*/true);
        AddGroups({Trevalo::SourceGroupPointSource, Trevalo::SourceGroupSubArray});
        SourceGroupsDockWidget dock(App(), nullptr, DockWidget::Dock);
        TriStateButton* muteAll = dock.GetMuteAllButton();
        QVERIFY(muteAll);
        // QSignalSpy stores a signal's arguments in QVariants, so the type of the argument has to
        // be registered before the spy is created.
        qRegisterMetaType<Qt::CheckState>();
        QSignalSpy changes(Groups(), &SourceGroupsManager::MuteAllStateChanged);
        // The manager's own signals for one call of it.
        Groups()->SetMuteAllState(Qt::Checked);
        // How many signals one call of the manager causes is measured and not assumed. If the
        // button's echo led to a second call, the count after the click would be above this
        // number.
        const int perCall = changes.count();
        QVERIFY(perCall > 0);
        QCOMPARE(muteAll->GetState(), Qt::Checked);
        Groups()->SetMuteAllState(Qt::Unchecked);
        QCOMPARE(muteAll->GetState(), Qt::Unchecked);
        // Setting the state back has emitted signals as well; they are cleared so that the count
        // below starts at zero.
        changes.clear();
        // From the button: one call, its echo does not call again.
        muteAll->SetState(Qt::Checked);
        QCOMPARE(changes.count(), perCall);
        QCOMPARE(Groups()->GetMuteAllState(), Qt::Checked);
    }
    void typedLevelIsRoundedAndLimited_data()
    {
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("level");
        QTest::newRow("7 is limited to +6.0") << 7.0 << 6.0;
        QTest::newRow("-60 is limited to -57.5") << -60.0 << -57.5;
        QTest::newRow("-80 is limited to -57.5") << -80.0 << -57.5;
        // Levels lie on a grid of 0.5 dB: 1.26 is 2.52 steps, rounds to 3 steps and gives 1.5. In
        // the same way 2.3 is 4.6 steps and becomes 2.5.
        QTest::newRow("1.26 rounds to 1.5") << 1.26 << 1.5;
        QTest::newRow("2.3 rounds to 2.5") << 2.3 << 2.5;
        // -0.25 lies exactly half a step from 0 and from -0.5, and the value farther from zero is
        // taken. A plain "add a half and cut" would end at 0 instead.
        QTest::newRow("-0.25 rounds away from zero") << -0.25 << -0.5;
    }

    void typedLevelIsRoundedAndLimited()
    {
        QFETCH(double, typed);
        QFETCH(double, level);
        QCOMPARE(Loudspeaker::TypedLevel(typed), level);
    }

    void cabinetsPerPositionAreBounded_data()
    {
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("count");
        // 10 is the most a position can hold. 0 as the result means that the input is to be
        // ignored, so 0 and negative numbers share it and cannot be mistaken for a count.
        QTest::newRow("12 becomes 10") << 12 << 10;
        QTest::newRow("3 stays") << 3 << 3;
        QTest::newRow("0 is ignored") << 0 << 0;
        QTest::newRow("a negative number is ignored") << -2 << 0;
    }

    void cabinetsPerPositionAreBounded()
    {
        QFETCH(int, typed);
        QFETCH(int, count);
        QCOMPARE(LoudspeakerTableModel::CabinetsPerPositionFromInput(typed), count);
    }

    void plainDropKeepsTheDraggedOrder_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("target");
        QTest::addColumn<QList<int>>("order");
        // Moving down, the dragged rows end with the last one on the target: 1 and 2 come to stand
        // at 4 and 5, since the rows above have closed up. Moving up, as in the next row, they
        // start at the target.
        QTest::newRow("rows 1 and 2 onto row 5 of eight") << Ints({1, 2}) << 5 << Ints({0, 3, 4, 5, 1, 2, 6, 7});
        QTest::newRow("rows 5 and 6 onto row 1 of eight") << Ints({5, 6}) << 1 << Ints({0, 5, 6, 1, 2, 3, 4, 7});
        QTest::newRow("a row onto itself moves nothing") << Ints({3}) << 3 << Ints({0, 1, 2, 3, 4, 5, 6, 7});
    }

    void plainDropKeepsTheDraggedOrder()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, target);
        QFETCH(QList<int>, order);
        QList<int> cabinets{0, 1, 2, 3, 4, 5, 6, 7};
        // The model's function plans the moves and leaves each one to the callback, which here
        // shifts numbers in a list. The test can thus follow the order without a group or
        // cabinets. Every move has to be given in terms of the list as the moves before it left
        // it.
        LoudspeakerTableModel::MovePlain(rows, target, [&cabinets](int from, int to) { cabinets.move(from, to); });
        QCOMPARE(cabinets, order);
    }

    void symmetricDropMovesTheMirrorTheOtherWay()
    {
        // Six cabinets, mirrors i and 5 - i; rows 2 and 3 dragged onto row 0.
        QList<int> cabinets{0, 1, 2, 3, 4, 5};
        // Finds the row of a cabinet's mirror in the current order, by way of the cabinet's
        // number, because the rows shift between the moves. A row outside the list gives -1.
        auto mirrorRowOf = [&cabinets](int row) {
            const int cabinet = cabinets.value(row, -1);
            return cabinet < 0 ? -1 : cabinets.indexOf(5 - cabinet);
        };
        LoudspeakerTableModel::MoveSymmetric(
            {2, 3}, 0, 6, mirrorRowOf, [&cabinets](int from, int to) { cabinets.move(from, to); });
        // Cabinet 2 goes to the top and its mirror 3 to the bottom. Cabinet 3 was dragged too, but
        // it has already been moved as the mirror, so it must not be brought up as well. The
        // result still pairs up from both ends: 2 with 3, 0 with 5, 1 with 4.
        QCOMPARE(cabinets.indexOf(2), 0);
        QCOMPARE(cabinets.indexOf(3), 5);
        QCOMPARE(cabinets, Ints({2, 0, 1, 4, 5, 3}));
    }

    void symmetricLinkOnlyInTheSecondHalf_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("editable");
        // A link ties a cabinet to one before it. With five cabinets in symmetrical mode, row 2 is
        // the centre and rows 3 and 4 mirror rows 1 and 0, so the link is offered in those two. In
        // sequential mode it is offered in each row but the first.
        QTest::newRow("symmetrical link mode: rows 3 and 4") << int(Trevalo::LinkModeSymmetrical) << Ints({3, 4});
        QTest::newRow("sequential link mode: rows 1 to 4") << int(Trevalo::LinkModeSequential) << Ints({1, 2, 3, 4});
    }

    void symmetricLinkOnlyInTheSecondHalf()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, editable);
        const QSharedPointer<SourceGroup_Abstract> group = Groups()->AddSourceGroup(Trevalo::SourceGroupPointSource);
        for (int i = 0; i < 5; ++i)
            group->AddLoudspeaker(QSharedPointer<Loudspeaker>::create(
                group->GetUniqueId(), App(), m_fixture->project.GetProjectServiceProvider()));
        group->SetLinkMode(Trevalo::LinkMode(mode));
        LoudspeakerTableModel model(App(), nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetSourceGroup(group);
        const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetAllLoudspeakers(false, false);
        QCOMPARE(cabinets.size(), 5);
        // There is no view here to fill the model, so the rows are inserted one by one with the
        // cabinets' unique numbers.
        for (int i = 0; i < cabinets.size(); ++i)
            model.InsertRow(i, QString::number(cabinets.at(i)->GetUniqueId()));
        QList<int> rows;
        for (int row = 0; row < 5; ++row)
        {
            if (model.flags(model.index(row, int(TrevaloTables::LoudspeakerColumn::Link))) & Qt::ItemIsEditable)
                rows << row;
        }
        QCOMPARE(rows, editable);
        // A disabled row refuses editing and dragging but takes drops.
        model.SetRowIsEnabled(0, false);
        // A disabled row still accepts a drop, so that other cabinets can be placed next to it;
        // editing and starting a drag from it are what is switched off.
        const Qt::ItemFlags flags = model.flags(model.index(0, int(TrevaloTables::LoudspeakerColumn::Level)));
        QVERIFY(!(flags & Qt::ItemIsEditable));
        QVERIFY(!(flags & Qt::ItemIsDragEnabled));
        QVERIFY(flags & Qt::ItemIsDropEnabled);
        QCOMPARE(model.headerData(8, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Filter 1"));
        // The label column counts from 1, so row 2 shows 3.
        QCOMPARE(model.index(2, 0).data().toInt(), 3);
    }

    void typedLevelReachesTheCabinet_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("level");
        QTest::newRow("a number is rounded") << QStringLiteral("1.26") << 1.5;
        QTest::newRow("a text changes nothing") << QStringLiteral("loud") << 0.0;
    }

    void typedLevelReachesTheCabinet()
    {
        QFETCH(QString, typed);
        QFETCH(double, level);
        const QSharedPointer<SourceGroup_Abstract> group = Groups()->AddSourceGroup(Trevalo::SourceGroupPointSource);
        group->AddLoudspeaker(QSharedPointer<Loudspeaker>::create(
            group->GetUniqueId(), App(), m_fixture->project.GetProjectServiceProvider()));
        LoudspeakerTableModel model(App(), nullptr);
        model.SetSourceGroup(group);
        const QSharedPointer<Loudspeaker> cabinet = group->GetAllLoudspeakers(false, false).first();
        model.InsertRow(0, QString::number(cabinet->GetUniqueId()));
        // Both argument types of EditorUpdateNecessary have to be known to the meta-type system
        // before the spy can record the signal.
        qRegisterMetaType<Loudspeaker*>();
        qRegisterMetaType<TrevaloTables::LoudspeakerColumn>();
        QSignalSpy refresh(&model, &LoudspeakerTableModel::EditorUpdateNecessary);
        // setData() reports success for the text "loud" as well, although the level stays at 0.0.
        // The refresh signal is sent once in both cases: it makes the editor drop what was typed
        // and show the level the cabinet really holds.
        QVERIFY(model.setData(model.index(0, int(TrevaloTables::LoudspeakerColumn::Level)), typed, Qt::EditRole));
        QCOMPARE(cabinet->GetLevel(), level);
        QCOMPARE(refresh.count(), 1);
        // Column 6 is the level. Its edit text has one decimal, so 1.5 reads "1.5" and an
        // unchanged level reads "0.0".
        QCOMPARE(model.index(0, 6).data(Qt::EditRole).toString(), QString::number(level, 'f', 1));
    }
    void couplingValuesTakeTheHalfDecibelGrid_data()
    {
        QTest::addColumn<bool>("low");
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("taken");
        // The same grid as for levels: 1.3 dB is 2.6 steps and becomes 1.5, and a value halfway
        // between two steps goes away from zero. Both entries of the dialog have to follow the
        // rule, so the rows come in pairs.
        QTest::newRow("low 1.3 becomes 1.5") << true << 1.3 << 1.5;
        QTest::newRow("low -0.25 becomes -0.5") << true << -0.25 << -0.5;
        QTest::newRow("mid 1.3 becomes 1.5") << false << 1.3 << 1.5;
        QTest::newRow("mid -0.25 becomes -0.5") << false << -0.25 << -0.5;
    }

    void couplingValuesTakeTheHalfDecibelGrid()
    {
        QFETCH(bool, low);
        QFETCH(double, typed);
        QFETCH(double, taken);
        CouplingFilterProvider& provider = CouplingFilterProvider::GetInstance();
        const QPair<int, int> range = low ? provider.GetLowRange() : provider.GetMidRange();
        const int index =
            low ? CouplingFilterProvider::ConvertToLowIndex(taken) : CouplingFilterProvider::ConvertToMidIndex(taken);
        // The dialog ignores a value outside the filter table. This makes sure that the expected
        // value is inside it, so that a failure below points to the rounding.
        QVERIFY(index >= range.first && index <= range.second);
        kvDialogs::CouplingDialog dialog(0.0, 0.0, QStringLiteral("Trevalo"), true, nullptr);
        if (low)
            dialog.OnDsbLow_Activated(typed);
        else
            dialog.OnDsbMid_Activated(typed);
        const kvDialogs::CouplingDialog::Result result = dialog.GetResult();
        QCOMPARE(low ? result.cplLow : result.cplMid, taken);
        // The entry that was not touched has to stay at the 0.0 the dialog was opened with, which
        // shows that the two handlers do not write to each other's value.
        QCOMPARE(low ? result.cplMid : result.cplLow, 0.0);
    }

    void couplingValueOutsideTheTableIsIgnored()
    {
        const QPair<int, int> range = CouplingFilterProvider::GetInstance().GetLowRange();
        const double start = CouplingFilterProvider::ConvertFromLowIndex(range.second);
        kvDialogs::CouplingDialog dialog(start, 0.0, QStringLiteral("Trevalo"), true, nullptr);
        // One step beyond the last index of the table. The dialog was opened at the last valid
        // value, and that value has to remain; it is neither replaced nor moved to another place
        // in the table.
        dialog.OnDsbLow_Activated(CouplingFilterProvider::ConvertFromLowIndex(range.second + 1));
        QCOMPARE(dialog.GetResult().cplLow, start);
    }

    void couplingDialogEndsWithOkOrCancel_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("button");
        QTest::newRow("OK") << QStringLiteral("ok") << int(QDialogButtonBox::Ok);
        QTest::newRow("Cancel") << QStringLiteral("cancel") << int(QDialogButtonBox::Cancel);
        QTest::newRow("Escape") << QStringLiteral("escape") << int(QDialogButtonBox::Cancel);
        QTest::newRow("the window's close button") << QStringLiteral("close") << int(QDialogButtonBox::Cancel);
    }

    void couplingDialogEndsWithOkOrCancel()
    {
        QFETCH(QString, how);
        QFETCH(int, button);
        kvDialogs::CouplingDialog dialog(-1.0, 0.5, QStringLiteral("Trevalo"), true, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Trevalo - Coupling"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Return in a value entry keeps the dialog open.
        dialog.GetLowEntry()->GetLineEdit()->setFocus();
        // In many dialogs Return presses the default button. Here it has to end the input in the
        // field and leave the dialog open, otherwise confirming a number would close it.
        QTest::keyClick(dialog.GetLowEntry()->GetLineEdit(), Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        const QList<QAbstractButton*> buttons = dialog.GetButtonBox()->buttons();
        QCOMPARE(buttons.size(), 2);
        // OK and Cancel call the dialog's handler with the button itself, in the order of the
        // button box; Escape goes in as a key press and the last case closes the window. Three of
        // the four ways have to report Cancel.
        if (how == QLatin1String("ok"))
            dialog.OnDialogButtonBoxClicked(buttons.at(0));
        else if (how == QLatin1String("cancel"))
            dialog.OnDialogButtonBoxClicked(buttons.at(1));
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        QVERIFY(!dialog.isVisible());
        const kvDialogs::CouplingDialog::Result result = dialog.GetResult();
        QCOMPARE(result.button, button);
        // The values are returned unchanged whichever way the dialog ends. A caller therefore has
        // to look at the button first and not conclude from the values that the user agreed.
        QCOMPARE(result.cplLow, -1.0);
        QCOMPARE(result.cplMid, 0.5);
    }

    void couplingDialogBackgroundFollowsTheLook_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::newRow("day") << true << QColor(250, 250, 250) << QColor(83, 83, 83);
        QTest::newRow("night") << false << QColor(27, 27, 27) << QColor(230, 230, 230);
    }

    void couplingDialogBackgroundFollowsTheLook()
    {
        QFETCH(bool, dayMode);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        kvDialogs::CouplingDialog dialog(0.0, 0.0, QStringLiteral("Trevalo"), dayMode, nullptr);
        QCOMPARE(dialog.GetBackgroundColor(), background);
        auto* graph = dialog.GetGraph();
        QCOMPARE(graph->palette().color(QPalette::Window), background);
        QCOMPARE(graph->palette().color(QPalette::Active, QPalette::Text), text);
        // Disabled text has the same colour as active text, so the graph's labels do not turn grey
        // when the graph is not enabled.
        QCOMPARE(graph->palette().color(QPalette::Disabled, QPalette::Text), text);
        QCOMPARE(graph->scene()->backgroundBrush().color(), background);
        QCOMPARE(graph->geometry(), QRectF(0, 0, 400, 215));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The picture is saved for a person to look at and not compared with anything; the check
        // fails just when it cannot be written.
        QVERIFY(dialog.grab().save(TestSupport::ReviewPicture(
            QStringLiteral("coupling_%1.png").arg(dayMode ? QStringLiteral("day") : QStringLiteral("night")))));
    }
    void cabinetTableColumnsPerKind_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("visible");
        QTest::addColumn<int>("labelWidth");
        QTest::addColumn<int>("typeWidth");
        // Lists the numbers of the columns that are visible for the kind, out of 25. The
        // compression column is hidden for an empty main array, so a change there shows up as one
        // more number in this list.
        QTest::newRow("main array") << int(Trevalo::SourceGroupMainArray) << Ints({0, 1, 2, 4, 5, 6, 8, 11, 12, 13})
                                    << 34 << 171;
        QTest::newRow("point sources") << int(Trevalo::SourceGroupPointSource)
                                       << Ints({0, 1, 2, 4, 6, 7, 8, 9, 10, 14, 15, 16, 17, 20, 21, 22, 23}) << 34
                                       << 171;
        QTest::newRow("SUB array") << int(Trevalo::SourceGroupSubArray) << Ints({0, 1, 3, 4, 6, 14, 15, 17, 18, 19})
                                   << 48 << 106;
    }

    void cabinetTableColumnsPerKind()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, visible);
        QFETCH(int, labelWidth);
        QFETCH(int, typeWidth);
        LoudspeakerTableView view(App(), Trevalo::SourceGroupType(type), nullptr);
        // The view comes with its model already built, even without a group, so both the column
        // count and the model's consistency can be checked on the empty table.
        QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<int> shown;
        for (int column = 0; column < 25; ++column)
        {
            if (!view.isColumnHidden(column))
                shown << column;
        }
        QCOMPARE(shown, visible);
        QCOMPARE(view.columnWidth(0), labelWidth);
        // A SUB array's type column gives what its columns of typed values
        // grow to show the ends of their ranges.
        QCOMPARE(view.columnWidth(4),
            typeWidth
                + CabinetEditors::MeasureColumnExtras(App(), Trevalo::SourceGroupType(type), &view)
                      .value(TrevaloTables::LoudspeakerColumn::Type));
        QCOMPARE(view.model()->columnCount(), 25);
    }

    void compressionColumnKeepsTheTableWidth()
    {
        const QSharedPointer<MainArrayController> array =
            Groups()->AddSourceGroup(Trevalo::SourceGroupMainArray).objectCast<MainArrayController>();
        QVERIFY(array);
        LoudspeakerTableView view(App(), Trevalo::SourceGroupMainArray, nullptr);
        view.UpdateCompressionColumn(array);
        int total = 0;
        // Adds up the columns of the main array that share the space, counting hidden ones as 0.
        // The compression column may come or go, but the others have to make up for it so that the
        // sum stays 447.
        for (int column : {4, 5, 6, 8, 11, 12, 13})
            total += view.isColumnHidden(column) ? 0 : view.columnWidth(column);
        QCOMPARE(total, 447);
    }

    void cabinetDropTargetFollowsTheScreen_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("hovered");
        QTest::addColumn<bool>("lowerHalf");
        QTest::addColumn<bool>("reversed");
        QTest::addColumn<int>("target");
        const int move = Qt::MoveAction;
        const int copy = Qt::CopyAction;
        QTest::newRow("row 1 onto the lower half of row 4") << move << 1 << 4 << true << false << 4;
        // The same rule as in the sources table: row 1 leaves a gap, so the place before row 4 is
        // row 3 after the move, and the place behind it is 4. For a copy the same two places are 4
        // and 5.
        QTest::newRow("row 1 onto the upper half of row 4") << move << 1 << 4 << false << false << 3;
        QTest::newRow("row 4 onto the lower half of row 1") << move << 4 << 1 << true << false << 2;
        QTest::newRow("copy of row 2 onto the lower half of row 4") << copy << 2 << 4 << true << false << 5;
        QTest::newRow("copy of row 2 onto the upper half of row 4") << copy << 2 << 4 << false << false << 4;
        // Stacked: model row 0 is drawn at the bottom, model row 4 on top.
        QTest::newRow("stacked: the bottom row onto the top of the table") << move << 0 << 4 << false << true << 4;
        // In a stacked table the screen runs against the model. The lower half of the bottom row
        // is the side of model row 0 that faces the floor, so the row dropped there becomes row 0.
        QTest::newRow("stacked: the top row onto the lower half of the bottom row")
            << move << 4 << 0 << true << true << 0;
        // Below the top row on the screen means before row 4 in the model. A copy leaves no gap,
        // so it goes in at 4 and the old top row moves on to 5.
        QTest::newRow("stacked: copy of the bottom row below the top row") << copy << 0 << 4 << true << true << 4;
        QTest::newRow("copy of row 2 onto the lower half of row 0 lands below it")
            << copy << 2 << 0 << true << false << 1;
    }

    void cabinetDropTargetFollowsTheScreen()
    {
        QFETCH(int, action);
        QFETCH(int, dragged);
        QFETCH(int, hovered);
        QFETCH(bool, lowerHalf);
        QFETCH(bool, reversed);
        QFETCH(int, target);
        // Rows of 20 pixels, drawn from the top in the order the user sees.
        const int screenRow = reversed ? 4 - hovered : hovered;
        const QRect rect(0, 20 * screenRow, 300, 20);
        const QPoint pointer(10, rect.top() + (lowerHalf ? 15 : 4));
        const SourceGroupsUi::DropTarget result =
            LoudspeakerTableView::FindDropTarget(Qt::DropAction(action), dragged, hovered, 5, reversed, rect, pointer);
        QCOMPARE(result.row, target);
    }

    void symmetricSelectionKeepsPairs()
    {
        const QSharedPointer<PointSourceGroup> group =
            Groups()->AddSourceGroup(Trevalo::SourceGroupPointSource).objectCast<PointSourceGroup>();
        for (int i = 0; i < 4; ++i)
            group->AddLoudspeaker(QSharedPointer<Loudspeaker>::create(
                group->GetUniqueId(), App(), m_fixture->project.GetProjectServiceProvider()));
        group->SetSymmetric(true);
        LoudspeakerTableView view(App(), Trevalo::SourceGroupPointSource, nullptr);
        view.SetSourceGroup(group);
        QCOMPARE(view.model()->rowCount(), 4);
        // Cabinets 2 and 4 (rows 1 and 3) of the pairs 1-4 and 2-3.
        QItemSelection selection;
        selection.select(view.model()->index(1, 0), view.model()->index(1, 0));
        selection.select(view.model()->index(3, 0), view.model()->index(3, 0));
        view.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QList<int> rows;
        for (const QModelIndex& index : view.selectionModel()->selectedRows())
            rows << index.row();
        // Qt does not promise an order for the selected rows, so they are sorted before the
        // comparison. Row 1 keeps its mirror, row 2, while row 3 is dropped: the pairs have to
        // stay whole, and its mirror was not selected.
        std::sort(rows.begin(), rows.end());
        QCOMPARE(rows, Ints({1, 2}));
    }

    void deleteAsksBeforeRemovingCabinets()
    {
        const QSharedPointer<PointSourceGroup> group =
            Groups()->AddSourceGroup(Trevalo::SourceGroupPointSource).objectCast<PointSourceGroup>();
        // Not symmetric: the mirrors are not selected with the rows.
        group->SetSymmetric(false);
        for (int i = 0; i < 5; ++i)
            group->AddLoudspeaker(QSharedPointer<Loudspeaker>::create(
                group->GetUniqueId(), App(), m_fixture->project.GetProjectServiceProvider()));
        LoudspeakerTableView view(App(), Trevalo::SourceGroupPointSource, nullptr);
        view.SetSourceGroup(group);
        view.selectionModel()->select(QItemSelection(view.model()->index(0, 0), view.model()->index(2, 0)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The fake application takes its answers from this list, one per question. With "No", the
        // five cabinets stay and so does the selection, which is why the second key press acts on
        // the same three rows and leaves two.
        m_fixture->application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonNo;
        QTest::keyClick(&view, Qt::Key_Delete);
        QCOMPARE(m_fixture->application.m_messageBoxTitles.value(0), QStringLiteral("Delete cabinets"));
        QCOMPARE(group->GetAllLoudspeakers(false, false).size(), 5);
        m_fixture->application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
        QTest::keyClick(&view, Qt::Key_Delete);
        QCOMPARE(group->GetAllLoudspeakers(false, false).size(), 2);
    }
    // Tab from a control before the dock walks every control of it that
    // takes Tab, in the order Shift+Tab walks back, and goes on to the
    // control after it: on every page the dock edits on (the source list
    // and the settings panel of each kind of group and of several kinds)
    // and in the home page's list. Each press moves the focus, or a
    // table's current cell, and none changes the selection or a value; the
    // list is one control, its rows' editors passed.
    void tabWalksEveryControlOfTheDockAndOn_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("selected");
        // At the dock's least width the panels lay their fields under each
        // other.
        QTest::addColumn<bool>("narrow");
        // The two numbers after the style cut a piece out of the three groups: where the selection
        // starts and how many groups it takes. 0 and 3 select one group of each kind.
        QTest::newRow("dock, a main array") << int(DockWidget::Dock) << 0 << 1 << false;
        QTest::newRow("dock, point sources") << int(DockWidget::Dock) << 1 << 1 << false;
        QTest::newRow("dock, a SUB array") << int(DockWidget::Dock) << 2 << 1 << false;
        QTest::newRow("dock, three groups") << int(DockWidget::Dock) << 0 << 3 << false;
        QTest::newRow("home page's list") << int(DockWidget::View) << 0 << 1 << false;
        QTest::newRow("narrow dock, a main array") << int(DockWidget::Dock) << 0 << 1 << true;
        QTest::newRow("narrow dock, point sources") << int(DockWidget::Dock) << 1 << 1 << true;
        QTest::newRow("narrow dock, a SUB array") << int(DockWidget::Dock) << 2 << 1 << true;
        QTest::newRow("narrow dock, three groups") << int(DockWidget::Dock) << 0 << 3 << true;
    }
    void tabWalksEveryControlOfTheDockAndOn()
    {
        QFETCH(int, style);
        QFETCH(int, first);
        QFETCH(int, selected);
        QFETCH(bool, narrow);
        const QList<QSharedPointer<SourceGroup_Abstract>> groups =
            AddGroups({Trevalo::SourceGroupMainArray, Trevalo::SourceGroupPointSource, Trevalo::SourceGroupSubArray});
        // Cabinets give the tables rows of editors, so that the walk's order
        // within a table (a row's fields, then the next row) is looked at.
        for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
        {
            // Three cabinets per group are enough to have a row in the middle, where the walk has
            // to come in from the row above and go on to the row below.
            for (int i = 0; i < 3; ++i)
                group->AddLoudspeaker(QSharedPointer<Loudspeaker>::create(
                    group->GetUniqueId(), App(), m_fixture->project.GetProjectServiceProvider()));
        }
        const bool viewLook = style == int(DockWidget::View);
        m_fixture->application.SetSelectedView(viewLook ? View::ViewHome : View::ViewSources);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // The two buttons stand before and after the dock and mark the ends of the walk: forwards
        // it has to arrive at the second, backwards at the first.
        auto* before = new QPushButton(QStringLiteral("before"), &window);
        auto* dock = new SourceGroupsDockWidget(App(), &window, DockWidget::StyleType(style));
        auto* after = new QPushButton(QStringLiteral("after"), &window);
        layout->addWidget(before);
        layout->addWidget(dock, 1);
        layout->addWidget(after);
        // A width of 0 cannot be taken; the layout stops the window at the smallest width its
        // contents allow, which is how the narrow rows get the dock to its minimum width.
        window.resize(narrow ? 0 : 460, 1000);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        // Key presses go to the widget that has the focus, and a widget gets the focus for real
        // once its window is active. Without this wait the first setFocus() could have no effect.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Groups()->SetSelectedSources(groups.mid(first, selected));
        const QList<QSharedPointer<SourceGroup_Abstract>> selection = Groups()->GetSelectedSources();
        int pages = 0;
        for (int page = View::ViewSources; page <= View::ViewDevices; ++page)
        {
            if (viewLook && page != View::ViewSources)
                break;
            const View::ViewType view = viewLook ? View::ViewHome : View::ViewType(page);
            m_fixture->application.SetSelectedView(view);
            dock->UpdateToViewStyle(view);
            QApplication::processEvents();
            for (const TableView* table : dock->findChildren<TableView*>())
                QTRY_VERIFY(!table->IsOpeningEditorsLater());
            if (narrow)
            {
                QCOMPARE(dock->width(), dock->minimumWidth());
                // The panels lay their fields out for the dock's width: the
                // main array's under each other.
                const QWidget* panel = dock->GetPanelStack()->currentWidget();
                if (panel && panel->objectName() == QLatin1String("MainArraySettingsWidgetClass"))
                    QTRY_VERIFY(panel->property("columnsFolded").toBool());
            }
            ++pages;
            m_fixture->application.m_changed = false;
            // The shown controls of the dock that take Tab; the buttons of
            // an exclusive group are one control, as the platform's Tab
            // reaches the group once and the arrows move in it.
            const auto control = [](const QWidget* widget) -> const QObject* {
                const auto* button = qobject_cast<const QAbstractButton*>(widget);
                if (button && button->group() && button->group()->exclusive())
                    return button->group();
                return widget;
            };
            // Maps such an object to one widget of it. The key says whether the control was
            // reached; the widget is there to name it in the message.
            QHash<const QObject*, QWidget*> expected;
            for (QWidget* widget : dock->findChildren<QWidget*>())
            {
                // Widgets with a focus proxy are left out, because the focus goes on to the proxy,
                // which is counted by itself. isVisibleTo() asks about the window, so widgets on
                // hidden pages of the stack drop out.
                if (widget->isVisibleTo(&window) && widget->isEnabled() && !widget->focusProxy()
                    && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
                    expected.insert(control(widget), widget);
            }
            // A control by its class and the name of it or its nearest
            // named parent.
            const auto where = [](const QWidget* widget) {
                if (!widget)
                    return QStringLiteral("nothing");
                const QWidget* named = widget;
                while (named->parentWidget() && named->objectName().isEmpty())
                    named = named->parentWidget();
                return QStringLiteral("%1 in \"%2\"")
                    .arg(QString::fromLatin1(widget->metaObject()->className()), named->objectName());
            };
            QList<TestSupport::FocusStop> stops;
            // Presses Tab or Shift+Tab from one widget until another has the focus and notes the
            // widgets passed. It returns an empty text on success, otherwise a sentence saying at
            // which press the walk stopped or left the dock. The limit of 400 ends a walk that
            // goes round in circles.
            const auto walk = [&](QWidget* from, QWidget* to, bool next, QList<QWidget*>& reached) {
                from->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                QWidget* last = from;
                QModelIndex lastCell;
                for (int press = 0; press < 400; ++press)
                {
                    QTest::keyClick(QApplication::focusWidget(), next ? Qt::Key_Tab : Qt::Key_Backtab,
                        next ? Qt::NoModifier : Qt::ShiftModifier);
                    QWidget* focus = QApplication::focusWidget();
                    if (focus == to)
                        return QString();
                    const auto* view = qobject_cast<QAbstractItemView*>(focus);
                    // Inside a table the focus stays on the table while the current cell moves.
                    // Widget and cell are therefore compared together, and just a press that
                    // changes neither counts as stuck.
                    const QModelIndex cell = view ? view->currentIndex() : QModelIndex();
                    if (focus == last && cell == lastCell)
                        return QStringLiteral("press %1 left the focus on %2").arg(press + 1).arg(where(focus));
                    if (!dock->isAncestorOf(focus))
                        return QStringLiteral("press %1 went to %2, out of the dock").arg(press + 1).arg(where(focus));
                    // Several presses in one table add a single entry. If the focus came back to a
                    // widget after leaving it, the widget would be entered again, and the check
                    // for duplicates below would find it.
                    if (reached.isEmpty() || reached.last() != focus)
                    {
                        reached << focus;
                        // The stops are taken in the forward walk alone, at the moment the widget
                        // has the focus; the reading order is judged from them.
                        if (next)
                            stops << TestSupport::FocusStop::Take(focus);
                    }
                    last = focus;
                    lastCell = cell;
                }
                return QStringLiteral("400 presses did not leave the dock");
            };
            QList<QWidget*> forwards;
            QString fault = walk(before, after, true, forwards);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("page %1, Tab: %2").arg(page).arg(fault)));
            QList<QWidget*> backwards;
            fault = walk(after, before, false, backwards);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("page %1, Shift+Tab: %2").arg(page).arg(fault)));
            QStringList missed;
            QSet<const QObject*> reached;
            // What was reached is translated in the same way as what was expected, so one button
            // of a group counts for the whole group.
            for (const QWidget* widget : forwards)
                reached.insert(control(widget));
            for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            {
                if (!reached.contains(it.key()))
                    missed << where(it.value());
            }
            QVERIFY2(missed.isEmpty(),
                qPrintable(QStringLiteral("page %1: %2 of %3 controls not reached: %4")
                               .arg(page)
                               .arg(missed.size())
                               .arg(expected.size())
                               .arg(missed.join(QStringLiteral(", ")))));
            const auto names = [&where](const QList<QWidget*>& widgets) {
                QStringList shown;
                for (const QWidget* widget : widgets)
                    shown << where(widget);
                return shown.join(QStringLiteral(", "));
            };
            // Each control once, in reading order (TestSupport::ReadsInOrder,
            // as the page walk reads it).
            QCOMPARE(QSet<QWidget*>(forwards.cbegin(), forwards.cend()).size(), forwards.size());
            const QStringList order = TestSupport::ReadingOrderFaults(stops);
            QVERIFY2(order.isEmpty(),
                qPrintable(QStringLiteral("page %1: %2 (%3)")
                               .arg(page)
                               .arg(order.join(QStringLiteral("; ")), names(forwards))));
            // Turned round, the way back has to equal the way there, entry by entry. A control
            // reached by Tab but passed by Shift+Tab would show up here.
            std::reverse(backwards.begin(), backwards.end());
            QVERIFY2(backwards == forwards,
                qPrintable(QStringLiteral("page %1: Tab walks %2; Shift+Tab walks back %3")
                               .arg(page)
                               .arg(names(forwards), names(backwards))));
            // Walking alone must not select another group or mark the project as changed, as could
            // happen if an editor wrote its value when it lost the focus.
            QCOMPARE(Groups()->GetSelectedSources(), selection);
            QVERIFY2(!m_fixture->application.m_changed, qPrintable(QStringLiteral("page %1").arg(page)));
        }
        // The home page is looked at once; for the dock, the count makes sure that the loop went
        // through each page of the range.
        QCOMPARE(pages, viewLook ? 1 : View::ViewDevices - View::ViewSources + 1);
    }

    // A name of 16 to 20 characters with a hidden character (shown as its
    // mark) reads on one line of its row, cut at its end where it does not
    // fit, in the dock's list on each page and in the home page's list.
    void nameWithHiddenCharactersKeepsOneLine()
    {
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(true));
        // Resets the style sheet when the function is left, also by a failing check. The loops
        // below hold many checks, so a plain reset at the end could be skipped.
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        const QString names[] = {QStringLiteral("Main\u202Egnp.exe\u200B lef"),
            QStringLiteral("Delay\u200Bline\u200B tow 2"), QStringLiteral("Front\u2066fill\u2069 ctr 1"),
            QStringLiteral("SUB\u202Dright\u202C stack 2")};
        TypeList types;
        for (int i = 0; i < int(std::size(names)); ++i)
            types << Trevalo::SourceGroupPointSource;
        const QList<QSharedPointer<SourceGroup_Abstract>> groups = AddGroups(types);
        for (int i = 0; i < groups.size(); ++i)
        {
            // The hidden characters count towards the length. The check keeps the samples within
            // 16 to 20, so that SetName() takes them and their marks make the shown text long
            // enough to need cutting.
            QVERIFY(names[i].size() >= 16 && names[i].size() <= 20);
            groups.at(i)->SetName(names[i]);
        }
        for (const int style : {int(DockWidget::Dock), int(DockWidget::View)})
        {
            for (int page = View::ViewSources; page <= View::ViewDevices; ++page)
            {
                const View::ViewType view = style == int(DockWidget::View) ? View::ViewHome : View::ViewType(page);
                m_fixture->application.SetSelectedView(view);
                SourceGroupsDockWidget dock(App(), nullptr, DockWidget::StyleType(style));
                dock.resize(385, 700);
                dock.show();
                QVERIFY(QTest::qWaitForWindowExposed(&dock));
                dock.UpdateToViewStyle(view);
                QApplication::processEvents();
                SourceGroupsDockTableView* table = dock.GetSourceTable();
                const int lineHeight = table->fontMetrics().height();
                for (int row = 0; row < groups.size(); ++row)
                {
                    const QModelIndex name = table->model()->index(row, int(Column::Name));
                    table->scrollTo(name);
                    QApplication::processEvents();
                    const QImage picture = table->viewport()->grab().toImage();
                    QVERIFY(name.data().toString().contains(QStringLiteral("<U+")));
                    // The rows of pixels of the cell that differ from its
                    // background (its top left pixel).
                    const QRect cell = table->visualRect(name) & picture.rect();
                    // The pixel at the top left corner is taken as the background; it holds as
                    // long as nothing is drawn in that corner. The search for text then keeps
                    // clear of the cell's first 28 pixels and of its right edge.
                    const QRgb background = picture.pixel(cell.topLeft());
                    int top = -1;
                    int bottom = -1;
                    for (int y = cell.top(); y <= cell.bottom(); ++y)
                    {
                        for (int x = cell.left() + 28; x < cell.right() - 4; ++x)
                        {
                            if (picture.pixel(x, y) != background)
                            {
                                // top is set once, at the first pixel row that differs, and bottom
                                // moves on with each later one. Their distance is the height of
                                // what is written in the cell. If nothing differs, top stays -1
                                // and the check fails.
                                top = top < 0 ? y : top;
                                bottom = y;
                                break;
                            }
                        }
                    }
                    // One line may be up to a third higher than the font's line height. With 15
                    // pixels that allows less than 20, while two lines would come to about 30.
                    QVERIFY2(top >= 0 && bottom - top < lineHeight + lineHeight / 3,
                        qPrintable(QStringLiteral("page %1, %2: text from %3 to %4, a line is %5 pixels")
                                       .arg(int(view))
                                       .arg(names[row])
                                       .arg(top)
                                       .arg(bottom)
                                       .arg(lineHeight)));
                }
                // The home page is one page, so the list in that style is looked at once and the
                // loop over the dock's pages ends after its first round.
                if (style == int(DockWidget::View))
                    break;
            }
        }
    }

    void pageWalkKeyPassesTheTables()
    {
        AddGroups({Trevalo::SourceGroupMainArray, Trevalo::SourceGroupSubArray});
        SourceGroupsDockWidget dock(App(), nullptr, DockWidget::Dock);
        dock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dock));
        // The window walks its pages with Ctrl+Tab: neither the table nor a
        // cell's editor keeps it from the dock's parents.
        struct Counter : QObject
        {
            int pageWalks = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                // An ignored key press is passed from a widget to its parent, so the filter on the
                // dock sees those that its children let through. It returns false and merely
                // counts, and the event goes on as usual.
                if (event->type() == QEvent::KeyPress)
                {
                    auto* key = static_cast<QKeyEvent*>(event);
                    if (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ControlModifier))
                        ++pageWalks;
                }
                return false;
            }
        } counter;
        dock.installEventFilter(&counter);
        QAbstractItemView* table = dock.GetSourceTable();
        QWidget* mute = table->indexWidget(table->model()->index(0, int(Column::Mute)));
        QVERIFY(mute);
        // Sends the key to the table and to the mute button inside it. One that was kept by either
        // would leave the count at 1.
        for (QWidget* target : {static_cast<QWidget*>(table), mute})
        {
            QKeyEvent walk(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
            QApplication::sendEvent(target, &walk);
        }
        QCOMPARE(counter.pageWalks, 2);
    }
    // A sources table hidden in a window on screen (the dock on a page
    // without it) leaves its editors until it is shown and has painted;
    // then it has them in every row and looks as the table that was filled
    // on screen.
    void hiddenSourcesTableOpensItsEditorsWhenShown()
    {
        QWidget window;
        // One above the other, each wide enough for every column.
        auto* layout = new QVBoxLayout(&window);
        auto* shown = new SourceGroupsTableView(App(), &window);
        auto* hidden = new SourceGroupsTableView(App(), &window);
        layout->addWidget(shown);
        layout->addWidget(hidden);
        window.resize(1400, 500);
        // Hidden before the window is shown, so this table is never painted until the test shows
        // it. The other one is filled on screen and serves as the model for the comparison.
        hidden->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QList<QSharedPointer<SourceGroup_Abstract>> groups =
            AddGroups({Trevalo::SourceGroupMainArray, Trevalo::SourceGroupPointSource, Trevalo::SourceGroupSubArray});
        // The hidden table lays out its rows meanwhile, without editors.
        QCoreApplication::processEvents();
        const Column editorColumns[] = {Column::Mute, Column::Delay, Column::ShowSource, Column::ShowInCollisionView};
        // Counts the cells of the four editor columns that hold a widget. Three groups make 12 for
        // the visible table; the hidden one has its three rows but 0 widgets.
        const auto editors = [&editorColumns](const QAbstractItemView* table) {
            int count = 0;
            for (int row = 0; row < table->model()->rowCount(); ++row)
            {
                for (Column column : editorColumns)
                    count += table->indexWidget(table->model()->index(row, int(column))) ? 1 : 0;
            }
            return count;
        };
        QCOMPARE(hidden->model()->rowCount(), 3);
        QCOMPARE(editors(shown), 12);
        QCOMPARE(editors(hidden), 0);
        // A row that goes while the table is hidden takes no editor along.
        Groups()->RemoveSourceGroup(groups.at(1));
        QCOMPARE(hidden->model()->rowCount(), 2);
        hidden->show();
        // Directly after show() there has been no paint, so there are no editors yet. They follow
        // in a later turn: two rows of four, the removed group having left none behind.
        QCOMPARE(editors(hidden), 0);
        QTRY_COMPARE(editors(hidden), 8);
        QCoreApplication::processEvents();
        QCOMPARE(hidden->size(), shown->size());
        // Both pictures are brought to one format without an alpha channel, so the comparison is
        // about colours and not about how the images are stored. The sizes are compared first,
        // since images of different size can never be equal.
        QCOMPARE(hidden->grab().toImage().convertToFormat(QImage::Format_RGB32),
            shown->grab().toImage().convertToFormat(QImage::Format_RGB32));
        // Hidden and shown again, it opens no editor twice.
        hidden->hide();
        hidden->show();
        QTRY_VERIFY(!hidden->IsOpeningEditorsLater());
        QCOMPARE(editors(hidden), 8);
        // Widgets closed with deleteLater() are still children until their deletion event is
        // handled. Sending those events first makes the number of children tell whether an editor
        // was opened twice.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(hidden->findChildren<QWidget*>().size(), shown->findChildren<QWidget*>().size());
    }
    void selectedRowStaysInView_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("selected from elsewhere") << QStringLiteral("select");
        QTest::newRow("the list shrinks") << QStringLiteral("shrink");
        QTest::newRow("the list is shown again") << QStringLiteral("show");
    }

    // The sources list of 30 groups, some 8 rows in view, the selected one
    // far below: whether the selection reaches the list from elsewhere or
    // the list, scrolled away from it by the user, shrinks or is shown
    // again, the selected row ends in view whole.
    void selectedRowStaysInView()
    {
        QFETCH(QString, how);
        ThirtyGroupsList list;
        QVERIFY(ShowThirtyGroups(list));
        QWidget& window = list.window;
        SourceGroupsTableView* table = list.table;
        const QList<QSharedPointer<SourceGroup_Abstract>>& groups = list.groups;
        const int row = 25;
        // A row is whole in view if its upper edge is not above the viewport and its lower edge
        // not beyond it. A row cut by either edge does not count.
        const auto wholeInView = [table, row] {
            const int top = table->rowViewportPosition(row);
            return top >= 0 && top + table->rowHeight(row) <= table->viewport()->height();
        };
        // In the two cases where the list itself changes, the group is selected beforehand and has
        // to have been scrolled to; then the user scrolls away. In the third case, the selection
        // comes last and is the event under test.
        if (how != QLatin1String("select"))
        {
            Groups()->SetSelectedSources({groups.at(row)});
            QVERIFY(wholeInView());
        }
        table->scrollToTop();
        QCoreApplication::processEvents();
        // Makes sure that row 25 is out of view before the event; otherwise the final wait would
        // succeed at once without the list having moved.
        QVERIFY(!wholeInView());
        if (how == QLatin1String("select"))
            Groups()->SetSelectedSources({groups.at(row)});
        else if (how == QLatin1String("shrink"))
            window.resize(1400, 180);
        else
        {
            table->hide();
            table->show();
        }
        QTRY_VERIFY2(wholeInView(),
            qPrintable(QStringLiteral("row %1 at %2 of %3 pixels")
                           .arg(row)
                           .arg(table->rowViewportPosition(row))
                           .arg(table->viewport()->height())));
        // The selection shown again as it was moves nothing the user
        // scrolled.
        table->scrollToTop();
        QCoreApplication::processEvents();
        // The same group is passed in again. As the selection does not change, the list has to
        // stay at 0, where the user scrolled it.
        table->SelectRowsOfSourceGroups({groups.at(row)});
        QCOMPARE(table->verticalScrollBar()->value(), 0);
    }

    // The window system's own wheel notches (xdotool; an event sent inside
    // the program is not spontaneous, and the toolkit passes only
    // spontaneous wheel events on to the parent) over a row of the dock's
    // source list of 40 main arrays, on every page that shows the list:
    // over each button the row carries there, each mark and the name cell,
    // the list scrolls down, and back up.
    void wheelOverAnyRowScrollsTheList_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("column");
        // Six pages and seven places would make 42 combinations; the loop below keeps those the
        // page lists as shown, so a page like Devices has a single row.
        const std::pair<const char*, Column> places[] = {{"mute button", Column::Mute},
            {"show button", Column::ShowSource}, {"collision button", Column::ShowInCollisionView},
            {"load mark", Column::LoadState}, {"QH mark", Column::BeamcraftState}, {"GR mark", Column::GainReduction},
            {"name", Column::Name}};
        // The places each page shows in a main array's row.
        const std::tuple<const char*, View::ViewType, QList<Column>> pages[] = {
            {"home", View::ViewHome, {Column::Mute, Column::ShowSource, Column::BeamcraftState, Column::Name}},
            {"sources", View::ViewSources,
                {Column::Mute, Column::LoadState, Column::BeamcraftState, Column::GainReduction, Column::Name}},
            {"alignment", View::ViewAlignment,
                {Column::Mute, Column::LoadState, Column::BeamcraftState, Column::GainReduction, Column::Name}},
            {"3D plot", View::View3dPlot,
                {Column::Mute, Column::LoadState, Column::BeamcraftState, Column::GainReduction, Column::Name}},
            {"rigging plot", View::ViewRiggingPlot,
                {Column::Mute, Column::ShowInCollisionView, Column::LoadState, Column::Name}},
            {"devices", View::ViewDevices, {Column::Name}}};
        for (const auto& [pageName, page, shown] : pages)
        {
            for (const auto& [placeName, column] : places)
            {
                if (shown.contains(column))
                    QTest::newRow(
                        qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(pageName), QLatin1String(placeName))))
                        << int(page) << int(column);
            }
        }
    }
    void wheelOverAnyRowScrollsTheList()
    {
        QFETCH(int, page);
        QFETCH(int, column);
        const View::ViewType view = View::ViewType(page);
        const QList<QSharedPointer<SourceGroup_Abstract>> added =
            AddGroups(QVector<Trevalo::SourceGroupType>(40, Trevalo::SourceGroupMainArray).toList());
        m_fixture->application.SetSelectedView(view);
        SourceGroupsDockWidget dock(App(), nullptr, DockWidget::Dock);
        dock.resize(400, 620);
        // The dock goes to the corner of the screen, so the point over the row is a place the real
        // mouse pointer can reach.
        dock.move(0, 0);
        dock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dock));
        Groups()->SetSelectedSources(added.mid(0, 1));
        dock.UpdateToViewStyle(view);
        QApplication::processEvents();
        SourceGroupsDockTableView* table = dock.GetSourceTable();
        QVERIFY(table->isVisible());
        QScrollBar* bar = table->verticalScrollBar();
        table->scrollToTop();
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), 0);
        // Without a scroll range, the list could not move and the wheel test would say nothing
        // about the event's way. The column has to be visible too, for the pointer to have
        // something to stand on.
        QVERIFY2(bar->maximum() > 0, "the list shows all its rows");
        QVERIFY2(!table->isColumnHidden(column), qPrintable(QStringLiteral("column %1 hidden").arg(column)));
        const int row = 1;
        const QModelIndex cell = table->model()->index(row, column);
        const QRect rect = table->visualRect(cell);
        QVERIFY(table->viewport()->rect().contains(rect.center()));
        // The buttons are editors of their own over the cell.
        const bool button = column == int(Column::Mute) || column == int(Column::ShowSource)
            || column == int(Column::ShowInCollisionView);
        // Confirms what lies under the pointer: one of the program's buttons in the three button
        // columns, and none over the marks and the name. The wheel event thus starts from the
        // widget the row's name promises.
        QCOMPARE(qobject_cast<PushButtonTrevalo*>(table->viewport()->childAt(rect.center())) != nullptr, button);
        const QPoint global = table->viewport()->mapToGlobal(rect.center());
        // Runs the tool and waits up to 30 seconds for it. It gives false if the program cannot be
        // started, crashes or ends with an error, so a machine without it fails here with a clear
        // message.
        const auto xdotool = [](const QStringList& arguments) {
            QProcess process;
            process.start(QStringLiteral("xdotool"), arguments);
            return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
                && process.exitCode() == 0;
        };
        QVERIFY2(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                     QString::number(global.y())}),
            "xdotool mousemove failed");
        // The pointer is moved by another process, so the test waits until Qt sees it in the new
        // place. A notch sent earlier could go to another widget.
        QTRY_COMPARE(QCursor::pos(), global);
        // The window system reports wheel notches as mouse buttons: 5 is one notch down, 4 one
        // notch up. Three of each take the list down and then back to 0.
        QVERIFY2(
            xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("3"), QStringLiteral("5")}),
            "xdotool click failed");
        QTRY_VERIFY2(bar->value() > 0,
            qPrintable(QStringLiteral("the list stayed at %1 of %2").arg(bar->value()).arg(bar->maximum())));
        QVERIFY2(
            xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("3"), QStringLiteral("4")}),
            "xdotool click failed");
        QTRY_COMPARE(bar->value(), 0);
    }

    void cellComingIntoViewEditsItsOwnGroup_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("row");
        // Of 30 point-source groups, some 8 rows are in view at first.
        QTest::newRow("scrolled to the end") << int(Bring::ScrollToEnd) << 29 << 29;
        QTest::newRow("the rows above it removed") << int(Bring::RemoveAbove) << 25 << 1;
        QTest::newRow("moved to the top") << int(Bring::MoveToTop) << 27 << 0;
        QTest::newRow("the rows above it hidden") << int(Bring::HideAbove) << 20 << 20;
        // Which row this is depends on how many fit into the view, so the two numbers are
        // placeholders that the test replaces.
        QTest::newRow("walked onto with Tab") << int(Bring::Tab) << -1 << -1;
    }

    // The sources table on screen: whichever way a row comes into view, the
    // mute button the user clicks in it mutes that row's group alone.
    void cellComingIntoViewEditsItsOwnGroup()
    {
        QFETCH(int, how);
        QFETCH(int, group);
        QFETCH(int, row);
        ThirtyGroupsList list;
        QVERIFY(ShowThirtyGroups(list));
        SourceGroupsTableView* table = list.table;
        const QList<QSharedPointer<SourceGroup_Abstract>>& groups = list.groups;
        table->scrollToTop();
        QCoreApplication::processEvents();
        QCOMPARE(table->model()->rowCount(), 30);
        // The last row touched by the lower edge of the viewport. It has to be below 20, since the
        // rows brought into view in the four fixed cases are expected to start out of sight.
        const int lastInView = table->rowAt(table->viewport()->height() - 1);
        QVERIFY(lastInView > 0 && lastInView < 20);
        switch (Bring(how))
        {
        case Bring::ScrollToEnd:
            table->scrollToBottom();
            break;
        case Bring::RemoveAbove:
            // With 25 and 1, the groups 0 to 23 go. Group 24 is then row 0 and group 25 is row 1,
            // which matches the data row.
            for (int i = 0; i < group - row; ++i)
                Groups()->RemoveSourceGroup(groups.at(i));
            break;
        case Bring::MoveToTop:
            Groups()->MoveSourceGroup(group, 0);
            break;
        case Bring::HideAbove:
            // Hiding changes no row numbers: group 20 stays in row 20 and merely becomes the first
            // one to be seen.
            for (int i = 0; i < row; ++i)
                table->setRowHidden(i, true);
            break;
        case Bring::Tab:
        {
            // Along the editors of the last row in view to the first of the
            // row below.
            group = row = lastInView + 1;
            table->setFocus();
            table->setCurrentIndex(table->model()->index(lastInView, int(Column::Name)));
            // At most eight presses, enough for the editors of one row. If Tab got stuck, the loop
            // would end and the comparison of the row would fail.
            for (int step = 0; step < 8 && table->currentIndex().row() <= lastInView; ++step)
                QTest::keyClick(table, Qt::Key_Tab);
            // The walk stops at the row's first editor; the row's selection
            // then puts the current cell at its start.
            QCOMPARE(table->currentIndex().row(), row);
            QVERIFY(table->indexWidget(table->model()->index(row, int(Column::Mute))));
            break;
        }
        }
        QCoreApplication::processEvents();
        const QModelIndex cell = table->model()->index(row, int(Column::Mute));
        QCOMPARE(table->GetSourceGroupsModel()->GetUniqueIdOfRow(row), groups.at(group)->GetUniqueId());
        QVERIFY(table->viewport()->rect().contains(table->visualRect(cell).center()));
        // Takes the widget that lies at the middle of the cell, as a click by the user would, and
        // not the one the table has registered for the index. An editor left over from another row
        // would be hit and found out this way.
        QWidget* button = table->viewport()->childAt(table->visualRect(cell).center());
        QVERIFY(button);
        QVERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        // Looks at the whole list, so a second group muted by mistake is found as well. Groups
        // that were removed are not compared; the others must be unmuted except the one clicked.
        for (int i = 0; i < groups.size(); ++i)
        {
            const auto* pointSources = qobject_cast<const PointSourceGroup*>(groups.at(i).data());
            QVERIFY(pointSources);
            if (Groups()->GetSourceGroups(true, true, false, true).contains(groups.at(i)))
                QCOMPARE(pointSources->GetMuteState(), i == group ? Qt::Checked : Qt::Unchecked);
        }
    }

    void picturesOfTheDockTablesAndDialog_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("day") << true;
        QTest::newRow("night") << false;
    }

    // Every kind of group in the dock with the main array's panel, the
    // cabinet table of each kind and the coupling dialog, in both looks,
    // against their control images.
    void picturesOfTheDockTablesAndDialog()
    {
        QFETCH(bool, dayMode);
        const TestSupport::ControlImageFont font;
        m_fixture->application.m_preferences.SetDayMode(dayMode);
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(dayMode));
        const QString look = dayMode ? QStringLiteral("day") : QStringLiteral("night");
        // A glyph or two may differ between font versions; a missing row,
        // lamp or panel, or a wrong look, differs in thousands of pixels.
        QStringList mismatches;
        // Collects the differences instead of stopping at the first, so one run writes and judges
        // each of the pictures of this look.
        const auto check = [&mismatches](const QImage& picture, const QString& name) {
            const QString mismatch =
                TestSupport::CheckControlImage(picture, name, 24, picture.width() * picture.height() / 500);
            if (!mismatch.isEmpty())
                mismatches.append(mismatch);
        };
        const QList<QSharedPointer<SourceGroup_Abstract>> groups =
            AddGroups({Trevalo::SourceGroupMainArray, Trevalo::SourceGroupPointSource, Trevalo::SourceGroupSubArray});
        // Four cabinets in the main array, two in the others, so that each
        // table shows its rows.
        for (int i = 0; i < groups.size(); ++i)
        {
            for (int n = 0; n < (i == 0 ? 4 : 2); ++n)
                groups.at(i)->AddLoudspeaker(QSharedPointer<Loudspeaker>::create(
                    groups.at(i)->GetUniqueId(), App(), m_fixture->project.GetProjectServiceProvider()));
        }
        {
            SourceGroupsDockWidget dock(App(), nullptr, DockWidget::Dock);
            dock.resize(600, 800);
            dock.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dock));
            Groups()->SetSelectedSources({groups.first()});
            // The cabinet table opens its editors in the turn after its
            // first paint, and the panel lays itself out over the turns
            // after the show: the picture is the one the panel keeps.
            for (const LoudspeakerTableView* cabinets : dock.findChildren<LoudspeakerTableView*>())
                QTRY_VERIFY(!cabinets->IsOpeningEditorsLater());
            QImage picture = dock.grab().toImage();
            // Takes pictures until two in a row are equal, which means that the layout has come to
            // rest. The lambda handles the pending events, compares and keeps the new picture for
            // the next try.
            QTRY_VERIFY([&] {
                QCoreApplication::processEvents();
                const QImage now = dock.grab().toImage();
                const bool kept = now == picture;
                picture = now;
                return kept;
            }());
            QVERIFY(DistinctColours(picture) > 8);
            check(picture, QStringLiteral("dock_%1").arg(look));
        }
        // The numbers serve twice: as the kind of group the table is for and, less one, as the
        // index into the list made above. That works as long as the groups are added in the order
        // of the enum's values.
        for (int type : {1, 2, 3})
        {
            LoudspeakerTableView table(App(), Trevalo::SourceGroupType(type), nullptr);
            table.SetSourceGroup(groups.at(type - 1));
            table.resize(900, 200);
            table.show();
            QVERIFY(QTest::qWaitForWindowExposed(&table));
            check(table.grab().toImage(), QStringLiteral("cabinets_%1_%2").arg(type).arg(look));
        }
        kvDialogs::CouplingDialog dialog(-1.0, 0.5, QStringLiteral("Trevalo"), dayMode, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        check(dialog.grab().toImage(), QStringLiteral("coupling_%1").arg(look));
        qApp->setStyleSheet(QString());
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
    }
    void relativeLevelStepsEveryCabinet_data()
    {
        QTest::addColumn<bool>("coarse");
        QTest::addColumn<QList<double>>("before");
        QTest::addColumn<QList<double>>("after");
        QTest::addColumn<bool>("changed");
        // 5.8 + 0.5 would be 6.3, above the limit of 6.0, so that cabinet stops there while the
        // others go the full step. The differences between the cabinets shrink once one of them
        // reaches the limit.
        QTest::newRow("one click raises by 0.5 dB, the top one to the limit")
            << false << QList<double>{-3.0, 0.0, 5.8} << QList<double>{-2.5, 0.5, 6.0} << true;
        QTest::newRow("with Ctrl by 1 dB")
            << true << QList<double>{-3.0, 0.0, 5.8} << QList<double>{-2.0, 1.0, 6.0} << true;
        // If no level changes, the project must not be marked as changed, or the user would be
        // asked to save for nothing.
        QTest::newRow("all at the limit: the project stays unchanged")
            << false << QList<double>{6.0, 6.0, 6.0} << QList<double>{6.0, 6.0, 6.0} << false;
    }

    void relativeLevelStepsEveryCabinet()
    {
        QFETCH(bool, coarse);
        QFETCH(QList<double>, before);
        QFETCH(QList<double>, after);
        QFETCH(bool, changed);
        QList<QSharedPointer<Loudspeaker>> cabinets;
        for (double level : before)
        {
            cabinets << QSharedPointer<Loudspeaker>::create(0, App(), m_fixture->project.GetProjectServiceProvider());
            cabinets.last()->SetLevel(level);
        }
        // SetLevel() in the loop above may have set the flag, so it is cleared before the editor
        // gets to work.
        m_fixture->application.m_changed = false;
        MainArrayLoudspeakersSettingsWidgetRelative editor(App(), nullptr);
        editor.SetLoudspeakers(cabinets);
        // The coarse step is asked for directly with its flag; the fine one comes from a real
        // click on the panel's button, which covers the connection as well.
        if (coarse)
            editor.StepLevels(/*raise=*/true, /*coarse=*/true);
        else
            QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("pbLevelInc")), Qt::LeftButton);
        for (int i = 0; i < cabinets.size(); ++i)
            QCOMPARE(cabinets.at(i)->GetLevel(), after.at(i));
        QCOMPARE(m_fixture->application.m_changed, changed);
    }
    void symmetricGroupDisablesTheMirroredRows()
    {
        const QSharedPointer<PointSourceGroup> group =
            Groups()->AddSourceGroup(Trevalo::SourceGroupPointSource).objectCast<PointSourceGroup>();
        for (int i = 0; i < 5; ++i)
            group->AddLoudspeaker(QSharedPointer<Loudspeaker>::create(
                group->GetUniqueId(), App(), m_fixture->project.GetProjectServiceProvider()));
        group->SetSymmetric(true);
        LoudspeakerTableView view(App(), Trevalo::SourceGroupPointSource, nullptr);
        view.SetSourceGroup(group);
        LoudspeakerTableModel* model = view.GetLoudspeakerModel();
        QList<int> enabled;
        for (int row = 0; row < model->rowCount(); ++row)
        {
            if (model->RowIsEnabled(row))
                enabled << row;
        }
        // Five cabinets form the pairs 0-4 and 1-3 with row 2 in the middle. The first half and
        // the centre can be edited, and rows 3 and 4 follow their partners.
        QCOMPARE(enabled, Ints({0, 1, 2}));
        // The editors of a mirrored row follow its state.
        QWidget* position = view.indexWidget(model->index(4, int(TrevaloTables::LoudspeakerColumn::PositionX)));
        QVERIFY(position);
        QVERIFY(!position->isEnabled());
        QVERIFY(view.indexWidget(model->index(1, int(TrevaloTables::LoudspeakerColumn::PositionX)))->isEnabled());
        // Every row selected: only the enabled rows are the panel's.
        view.selectAll();
        // The argument asks for the disabled rows too. Without them the panel gets three cabinets,
        // so a change made there is not applied to a pair twice.
        QCOMPARE(view.GetSelectedLoudspeakersIds(false).size(), 3);
        QCOMPARE(view.GetSelectedLoudspeakersIds(true).size(), 5);
    }
    void menuEntriesFollowTheSelection_data()
    {
        QTest::addColumn<TypeList>("types");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("exportEnabled");
        QTest::addColumn<bool>("printEnabled");
        QTest::addColumn<bool>("layoutVisible");
        QTest::newRow("nothing selected") << TypeList{Trevalo::SourceGroupPointSource} << 0 << false << false << false;
        QTest::newRow("one point-source group")
            << TypeList{Trevalo::SourceGroupPointSource} << 1 << true << true << true;
        // Export works for several groups, a printout for exactly one. The layout switch goes by
        // the first selected group, so it is there with a point-source group and missing with a
        // SUB array.
        QTest::newRow("two groups: no printout")
            << TypeList{Trevalo::SourceGroupPointSource, Trevalo::SourceGroupSubArray} << 2 << true << false << true;
        QTest::newRow("a SUB array first: no layout switch")
            << TypeList{Trevalo::SourceGroupSubArray, Trevalo::SourceGroupPointSource} << 1 << true << true << false;
    }

    void menuEntriesFollowTheSelection()
    {
        QFETCH(TypeList, types);
        QFETCH(int, selected);
        QFETCH(bool, exportEnabled);
        QFETCH(bool, printEnabled);
        QFETCH(bool, layoutVisible);
        m_fixture = std::make_unique<Fixture>(/*withWindow=*/true);
        const QList<QSharedPointer<SourceGroup_Abstract>> groups = AddGroups(types);
        SourceGroupsDockWidget dock(App(), nullptr, DockWidget::Dock);
        Groups()->SetSelectedSources(groups.mid(0, selected));
        // Finds a menu by its title, including the ampersand that marks the shortcut letter.
        // Moving that letter changes the title, and the lookup then returns null, which the check
        // below reports.
        auto entry = [&dock](const QString& title) -> QAction* {
            for (Menu* menu : dock.findChildren<Menu*>())
            {
                if (menu->title() == title)
                    return menu->menuAction();
            }
            return nullptr;
        };
        QAction* exportEntry = entry(QStringLiteral("Exp&ort to..."));
        QAction* importEntry = entry(QStringLiteral("I&mport source"));
        QAction* printEntry = entry(QStringLiteral("Pr&int..."));
        QAction* previewEntry = entry(QStringLiteral("Print pr&eview..."));
        QVERIFY(exportEntry && importEntry && printEntry && previewEntry);
        QCOMPARE(exportEntry->isEnabled(), exportEnabled);
        // The import entry does not depend on the selection; it stays enabled with nothing
        // selected as well.
        QVERIFY(importEntry->isEnabled());
        QCOMPARE(printEntry->isEnabled(), printEnabled);
        QCOMPARE(previewEntry->isEnabled(), printEnabled);
        QCOMPARE(dock.GetLayoutAction()->isVisible(), layoutVisible);
        QVERIFY(dock.GetConfigurationAction()->isVisible());
    }
    // The lamps as the tables draw them, by day and at night, against a
    // control image (text-free, so fonts do not matter).
    void lampsLookAsTheControl()
    {
        const QStringList lamps{
            QStringLiteral("kelvonLedOff"), QStringLiteral("kelvonLedGreen"), QStringLiteral("kelvonLedOrange")};
        // Eight squares of 16 pixels: three lamps by day, the same three by night and the two load
        // marks, drawn from left to right.
        QImage strip(16 * 8, 16, QImage::Format_ARGB32);
        // On grey, so that the lamps' transparent edges show in the picture.
        strip.fill(QColor(128, 128, 128));
        QPainter painter(&strip);
        int x = 0;
        for (bool day : {true, false})
        {
            for (const QString& lamp : lamps)
            {
                painter.drawPixmap(x, 0,
                    SourceGroupsUi::IconPixmap(
                        SourceGroupsUi::DayNightIcon(day, QStringLiteral(":/Resources/%1.svg").arg(lamp))));
                x += 16;
            }
        }
        for (const char* load : {":/Resources/kelvonLoadWarning.svg", ":/Resources/kelvonLoadError.svg"})
        {
            painter.drawPixmap(x, 0, SourceGroupsUi::IconPixmap(QString::fromLatin1(load)));
            x += 16;
        }
        // The painter has to be finished before the image is read, since it may still hold on to
        // it.
        painter.end();
        constexpr int channelTolerance = 24;
        const QString mismatch = TestSupport::CheckControlImage(
            strip, QStringLiteral("lamps"), channelTolerance, strip.width() * strip.height() / 50);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // Off, green and orange differ from one another in both looks.
        QVERIFY(strip.pixelColor(8, 8) != strip.pixelColor(24, 8));
        QVERIFY(strip.pixelColor(24, 8) != strip.pixelColor(40, 8));
        QVERIFY(strip.pixelColor(8, 8) != strip.pixelColor(56, 8));
    }
    // The form's objects by name, without the cabinet table and the cabinet
    // editors, which the panel adds and which bring forms of their own.
    static QList<QObject*> MainArrayFormObjects(const MainArraySettingsWidget& panel)
    {
        QList<QObject*> objects;
        const QList<QObject*> added{panel.GetLoudspeakerTable(), panel.GetAbsoluteEditor(), panel.GetRelativeEditor()};
        for (QObject* object : panel.findChildren<QObject*>())
        {
            bool inside = false;
            for (QObject* up = object; up && up != &panel && !inside; up = up->parent())
                inside = added.contains(up);
            // Qt names the parts of its own widgets (the completer of an
            // editable combo box) with "qt_".
            const bool qtPart = object->objectName().startsWith(QLatin1String("qt_"));
            if (!inside && !qtPart && !object->objectName().isEmpty())
                objects << object;
        }
        return objects;
    }
    void mainArrayFormNamesEveryObjectOnce()
    {
        MainArraySettingsWidget panel(App(), nullptr);
        QHash<QString, int> names;
        QHash<QString, int> classes;
        int layouts = 0;
        for (QObject* object : MainArrayFormObjects(panel))
        {
            ++names[object->objectName()];
            // Layouts are counted together, whatever their class. Other objects are counted by the
            // exact name of their class, so a QLabel does not count as the QFrame it derives from,
            // nor a ComboBox as a QComboBox.
            if (qobject_cast<QLayout*>(object))
                ++layouts;
            else
                ++classes[QString::fromLatin1(object->metaObject()->className())];
        }
        // Other tests find the form's widgets by name, and findChild() returns one match even if
        // there are several. With a name used twice, they could look at the wrong widget.
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(it.key()));
        QCOMPARE(classes.value(QStringLiteral("QFrame")), 102);
        QCOMPARE(classes.value(QStringLiteral("QLabel")), 70);
        QCOMPARE(classes.value(QStringLiteral("QPushButton")), 6);
        QCOMPARE(classes.value(QStringLiteral("QLineEdit")), 1);
        QCOMPARE(classes.value(QStringLiteral("ComboBox")), 11);
        QCOMPARE(classes.value(QStringLiteral("DoubleSpinBox")), 8);
        QCOMPARE(classes.value(QStringLiteral("TriStateButton")), 6);
        QCOMPARE(classes.value(QStringLiteral("PushButtonTrevalo")), 3);
        QCOMPARE(classes.value(QStringLiteral("LineEdit")), 1);
        QCOMPARE(layouts, 72);
        QCOMPARE(panel.objectName(), QStringLiteral("MainArraySettingsWidgetClass"));
        QCOMPARE(panel.width(), 546);
    }
    void mainArrayFormObject_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QString>("styleClass");
        QTest::newRow("the frame angle field's layout carries no number") << "horizontalLayout"
                                                                          << "QHBoxLayout"
                                                                          << "frmVerticalAngle" << QString();
        QTest::newRow("the cabinets area's layout carries no number") << "verticalLayout"
                                                                      << "QVBoxLayout"
                                                                      << "frmAllCabinets" << QString();
        QTest::newRow("frame is a separator line") << "frame"
                                                   << "QFrame"
                                                   << "frmSplayToCartReadOnly"
                                                   << "lineKelvonDefault";
        QTest::newRow("hline24 is a vertical line") << "hline24"
                                                    << "QFrame"
                                                    << "frmLoadBeamPositionReadOnly"
                                                    << "lineKelvonDefault";
        QTest::newRow("the CPL step up is the program's button") << "pbCplInc"
                                                                 << "PushButtonTrevalo"
                                                                 << "frmCplSpinbox"
                                                                 << "buttonKelvonSpinboxInc";
        QTest::newRow("the CPL step down is a plain button") << "pbCplDec"
                                                             << "QPushButton"
                                                             << "frmCplSpinbox"
                                                             << "buttonKelvonSpinboxDec";
        QTest::newRow("the amplifier box keeps the class of its own") << "cbxAmplifierType"
                                                                      << "ComboBox"
                                                                      << "frmAmplifier"
                                                                      << "comboBoxKelvonDefault";
        QTest::newRow("a section caption") << "lblCaptionTopsSection"
                                           << "QLabel"
                                           << "frmTopsFilters"
                                           << "labelKelvonDark";
        QTest::newRow("Beamcraft switch styles its whole button") << "pbBeamcraftEnable"
                                                                  << "TriStateButton"
                                                                  << "frmMainArraySettingsBeamcraftEnable"
                                                                  << "buttonKelvonPairLeft";
    }
    void mainArrayFormObject()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, parentName);
        QFETCH(QString, styleClass);
        MainArraySettingsWidget panel(App(), nullptr);
        QObject* object = panel.findChild<QObject*>(name);
        QVERIFY(object);
        QCOMPARE(QString::fromLatin1(object->metaObject()->className()), className);
        // A layout inside another layout has that layout as its parent, so its widget is asked for
        // with parentWidget(). For other objects the parent is the widget itself.
        QObject* holder = object->parent();
        if (auto* layout = qobject_cast<QLayout*>(object))
            holder = layout->parentWidget();
        QCOMPARE(holder->objectName(), parentName);
        // A tri-state button is put together from parts, and the style property sits on the inner
        // button that covers the whole, not on the outer widget.
        if (auto* button = qobject_cast<TriStateButton*>(object))
            object = button->GetWholeButton();
        QCOMPARE(object->property("customStyle").toString(), styleClass);
    }
    void mainArrayFormSizesAndTexts()
    {
        MainArraySettingsWidget panel(App(), nullptr);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto* cabinets = panel.findChild<QLineEdit*>(QStringLiteral("edNumberOfCabinets"));
        // Two digits are the most that can be typed, so the field cannot hold a number above 99.
        QCOMPARE(cabinets->maxLength(), 2);
        QCOMPARE(cabinets->text(), QStringLiteral("0"));
        // The minimum outweighs the smaller maximum of the rigging captions.
        QCOMPARE(panel.findChild<QWidget*>(QStringLiteral("lblLoadBeamOrientation"))->width(), 126);
        QCOMPARE(panel.findChild<QWidget*>(QStringLiteral("cbxSplayToCart"))->width(), 115);
        auto* mounting = panel.findChild<QComboBox*>(QStringLiteral("cbxMounting"));
        QCOMPARE(mounting->count(), 2);
        QCOMPARE(mounting->itemText(1), QStringLiteral("stacked"));
        auto* level = panel.findChild<QPushButton*>(QStringLiteral("pbTopsLevelInc"));
        QVERIFY(level->autoRepeat());
        QCOMPARE(level->toolTip(), QStringLiteral("Use CTRL / CMD for coarse increments"));
        auto* cplDec = panel.findChild<QPushButton*>(QStringLiteral("pbCplDec"));
        QVERIFY(cplDec->autoRepeat());
        // Tab reaches it, after its field, as every step button of the window.
        QVERIFY(cplDec->focusPolicy() & Qt::TabFocus);
        auto* absRel = panel.findChild<QPushButton*>(QStringLiteral("pbAbsRel"));
        // Checked stands for relative editing, and the caption names the mode that is on. A new
        // panel starts in it.
        QVERIFY(absRel->isChecked());
        QCOMPARE(absRel->text(), QStringLiteral("Relative"));
        // The panel places the cabinet table and the editors in the form's hosts.
        QCOMPARE(panel.GetLoudspeakerTable()->parentWidget()->objectName(), QStringLiteral("frmLayoutCabinets"));
        QCOMPARE(panel.GetRelativeEditor()->parentWidget()->objectName(), QStringLiteral("frmMultiEditing"));
        // The frame is an empty host in the form itself; whatever it is to hold is not there right
        // after construction.
        QVERIFY(panel.findChild<QWidget*>(QStringLiteral("frmTopsHfDriverOrientationLeft"))
                    ->findChildren<QWidget*>()
                    .isEmpty());
        QVERIFY(panel.grab().save(TestSupport::ReviewPicture(QStringLiteral("main-array-panel.png"))));
    }
    void mainArrayPanelListsSeriesThatAssembleMainArrays()
    {
        // Makes the description of a series for the fake plug-in. The one priority is written to
        // all four places, so the expected order is the same whichever of them the panel sorts by.
        const auto table = [](const QString& name, int priority, bool mainArrays) {
            TestSeriesTable t;
            t.name = name;
            t.priorities = {priority, priority, priority, priority};
            t.canAssembleMainArrays = mainArrays;
            return t;
        };
        // Filed out of order: the list follows the plug-ins' priorities.
        TestSeriesPlugin late(table(QStringLiteral("Zircon"), 1003, true));
        TestSeriesPlugin early(table(QStringLiteral("Sardonyx"), 1001, true));
        TestSeriesPlugin pointOnly(table(QStringLiteral("Beryl"), 1002, false));
        PluginProvider* plugins = PluginProvider::GetInstance();
        for (QObject* plugin :
            {static_cast<QObject*>(&late), static_cast<QObject*>(&early), static_cast<QObject*>(&pointOnly)})
            QVERIFY(plugins->AddPlugin(plugin));
        MainArraySettingsWidget panel(App(), nullptr);
        // The provider is shared by the whole program, while the three plug-ins live on this
        // function's stack. They are taken out as soon as the panel has read them and before the
        // first check on the list, which could leave the function early and let the provider keep
        // dead pointers.
        for (QObject* plugin :
            {static_cast<QObject*>(&late), static_cast<QObject*>(&early), static_cast<QObject*>(&pointOnly)})
            plugins->RemovePlugin(plugin);
        auto* series = panel.findChild<QComboBox*>(QStringLiteral("cbxLoudspeakerSeries"));
        QStringList names;
        for (int i = 0; i < series->count(); ++i)
            names << series->itemText(i);
        QVERIFY(!names.contains(QStringLiteral("Beryl")));
        QVERIFY(names.contains(QStringLiteral("Sardonyx")));
        QVERIFY(names.indexOf(QStringLiteral("Sardonyx")) < names.indexOf(QStringLiteral("Zircon")));
        // The entry carries the plug-in itself as its data, so the panel can go from the chosen
        // name to the series without a search by name.
        QCOMPARE(series->itemData(names.indexOf(QStringLiteral("Sardonyx"))).value<QObject*>(),
            static_cast<QObject*>(&early));
    }
    void mainArrayPanelConstruction()
    {
        MainArraySettingsWidget panel(App(), nullptr);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto* hoist = panel.findChild<QComboBox*>(QStringLiteral("cbxCompressionHoist"));
        QCOMPARE(hoist->count(), 3);
        const QStringList texts{QStringLiteral("0.25 t"), QStringLiteral("0.5 t"), QStringLiteral("1.0 t")};
        // The hoist's capacity as a force: 0.25 t are 250 kg, times 9.81 gives 2452.5 newtons, and
        // the other two follow in the same way.
        const QList<double> newtons{2452.5, 4905.0, 9810.0};
        for (int i = 0; i < 3; ++i)
        {
            QCOMPARE(hoist->itemText(i), texts.at(i));
            QCOMPARE(hoist->itemData(i).toDouble(), newtons.at(i));
        }
        // The box keeps its place in the layout while it is hidden, so the fields around it do not
        // jump when it comes and goes.
        QVERIFY(hoist->sizePolicy().retainSizeWhenHidden());
        QVERIFY(panel.GetRelativeEditor()->isVisible());
        QCOMPARE(panel.width(), 546);
        QCOMPARE(panel.findChild<QWidget*>(QStringLiteral("frmMultiEditing"))->width(), 546);
        QVERIFY(!panel.findChild<QWidget*>(QStringLiteral("frmAdditionalRigging"))->isVisible());
        QCOMPARE(panel.findChild<QWidget*>(QStringLiteral("pbContourCplShowDialog"))->height(), 24);
        QSignalSpy scroll(&panel, &MainArraySettingsWidget::ScrollToWidget);
        QWidget* target = panel.findChild<QWidget*>(QStringLiteral("cbxMounting"));
        // Signals are public functions, so the test can send the table's signal itself. The panel
        // has to pass it on once, with the widget first and the second number, 7, in third place.
        emit panel.GetLoudspeakerTable()->ScrollToWidget(target, 3, 7);
        QCOMPARE(scroll.count(), 1);
        QCOMPARE(scroll.at(0).at(0).value<QWidget*>(), target);
        QCOMPARE(scroll.at(0).at(2).toInt(), 7);
    }
};

// Builds the main() that runs the slots above, with initTestCase() first and init() and cleanup()
// around each test and data row. The .moc include after it supplies the meta-object code for the
// Q_OBJECT class defined in this .cpp.
QTEST_MAIN(TestDock)
#include "tst_dock.moc"
