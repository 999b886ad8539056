// The devices page on a project without a window: its tabs, the page walk
// on them, relinking with its progress, and the patch CSV's fields.

#include "../devices/FakeAmplifierChannelGroups.h"
#include "../projectfile/ProjectFileFixture.h"
#include "../support/TypedKeys.h"
#include "../widgets/WidgetTestSupport.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "Devices/UI/ConfigureAmplifiersDialog.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Data/FunctionGroup.h"
#include "Devices/UI/DevicesView.h"
#include "Devices/UI/FunctionGroupsTableModel.h"
#include "Devices/UI/FunctionGroupsTableView.h"
#include "Devices/UI/FunctionGroupsTableWidget.h"
#include "Devices/UI/IoChannelTableWidget.h"
#include "Devices/UI/SourceGroupVeloxTableWidget.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/UI/AudioNetworkDeviceTableModel.h"
#include "SourceGroups/UI/AudioNetworkDeviceTableView.h"
#include "SourceGroups/UI/SourceGroupVeloxSettingsWidget.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/PersistentItemDelegate_Abstract.h"
#include "Utility/UI/ViewTitle.h"

#include <QAbstractItemModelTester>
#include <QKeyEvent>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <memory>

// Drives the devices page and the widgets around it against a project built fresh for each data
// row, with a fake application that records message boxes, progress and state instead of showing
// them. Qt Test calls a slot's _data() function first, then init(), the slot and cleanup() for
// each row it added. The _data() functions therefore run while no fixture exists and must do
// without m_fixture. Tests that press buttons empty the fake's records first, queue the answers,
// click, and then compare the records with the row.
class TestDevicesView : public QObject
{
    Q_OBJECT

private:
    // Declared before the fixture, so it is destroyed after it and stays in place for the whole
    // run.
    TestSupport::ToolkitFixture m_toolkit;
    // Holds a project only between init() and cleanup(); it is null at other times, also while a
    // _data() function runs.
    std::unique_ptr<TestSupport::ProjectFixture> m_fixture;

    // Hands out a bare pointer that keeps nothing alive, so use it within the running row and do
    // not store it.
    ProjectSettings* Settings() const
    {
        return m_fixture->project.GetProjectServiceProvider()->GetProjectSettings().data();
    }

    // Lists the captions from left to right, so one comparison checks the number of tabs, their
    // texts and their order.
    static QStringList Captions(const QTabWidget* tabs)
    {
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        return captions;
    }

private slots:
    // Runs before each data row, not once per test function, so settings, groups and recorded
    // messages of one row cannot reach the next.
    void init() { m_fixture = std::make_unique<TestSupport::ProjectFixture>(); }
    // By now the views and panels a test made on its stack are gone, so none of them outlives the
    // project and application it points to.
    void cleanup() { m_fixture.reset(); }

    // The heading and the tab widget may have different parents, so both top edges are mapped into
    // the view before they are compared.
    void headingStaysAboveTheTabs()
    {
        DevicesView view(&m_fixture->application, nullptr);
        view.SetupUi();
        auto* title = view.findChild<ViewTitle*>();
        QVERIFY(title);
        QCOMPARE(title->GetTitle(), QStringLiteral("Amplifiers"));
        view.resize(1000, 600);
        view.show();
        // Positions mean something only after the layout has run, which is certain once the window
        // has been exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(title->mapTo(&view, QPoint(0, 0)).y() < view.GetTabWidget()->mapTo(&view, QPoint(0, 0)).y());
    }

    void panorionTab_data()
    {
        // The Panorion switches made after set-up, and the captions then.
        QTest::addColumn<QList<bool>>("switches");
        QTest::addColumn<QStringList>("captions");
        const QString cabinets = QStringLiteral("Cabinets");
        const QString functions = QStringLiteral("Function groups");
        QTest::newRow("off at set-up: only the cabinets") << QList<bool>{} << QStringList{cabinets};
        QTest::newRow("switched on: the function groups follow")
            << QList<bool>{true} << QStringList{cabinets, functions};
        // The switch-off in between matters: the tab has to go and come back once, not be added
        // beside an older one.
        QTest::newRow("on twice: one function-group tab")
            << QList<bool>{true, false, true} << QStringList{cabinets, functions};
        QTest::newRow("on and off again") << QList<bool>{true, false} << QStringList{cabinets};
    }

    void panorionTab()
    {
        QFETCH(QList<bool>, switches);
        QFETCH(QStringList, captions);
        // Set before the view exists, so set-up starts with Panorion off in each row, whatever the
        // settings' default is.
        Settings()->EnablePanorion(false);
        DevicesView view(&m_fixture->application, nullptr);
        view.SetupUi();
        // With an empty list this loop does nothing, and the row then checks the captions that
        // set-up alone produced.
        for (bool on : switches)
            Settings()->EnablePanorion(on);
        // A second reset with Panorion on adds nothing either.
        view.UpdateUi();
        QCOMPARE(Captions(view.GetTabWidget()), captions);
    }

    // Index 0 holds either the cabinets table or the channel table, depending on the flag passed
    // to the slot. The function groups at index 1 must survive the exchange, and so must the
    // user's choice of tab.
    void networkDeviceListSwapsTheFirstTab()
    {
        Settings()->EnablePanorion(true);
        DevicesView view(&m_fixture->application, nullptr);
        view.SetupUi();
        QTabWidget* tabs = view.GetTabWidget();
        // Makes the second tab current, so that the exchange in front of it has a selection it
        // could disturb.
        tabs->setCurrentIndex(1);
        // Calling by name goes through Qt's meta-object and works whatever the slot's C++ access
        // is. It returns false if no slot of this name takes a bool, so renaming the slot fails
        // here at run time and not when compiling.
        QVERIFY(QMetaObject::invokeMethod(&view, "OnAudioNetworkDevicesTabSelected", Q_ARG(bool, true)));
        QCOMPARE(Captions(tabs), (QStringList{QStringLiteral("Channels"), QStringLiteral("Function groups")}));
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(tabs->widget(0), static_cast<QWidget*>(view.GetIoChannelTableWidget()));
        QVERIFY(QMetaObject::invokeMethod(&view, "OnAudioNetworkDevicesTabSelected", Q_ARG(bool, false)));
        QCOMPARE(tabs->tabText(0), QStringLiteral("Cabinets"));
        QCOMPARE(tabs->widget(0), static_cast<QWidget*>(view.GetVeloxTableWidget()));
        // The list's tab chosen again (every page switch away from the
        // devices page does) leaves the large table where it is.
        const auto* stack = tabs->findChild<QStackedWidget*>();
        QVERIFY(stack);
        // A QTabWidget keeps its pages in an inner QStackedWidget. Taking the table out and
        // putting it back would leave the same captions and the same widget(0), so only this
        // signal can tell that the page was moved.
        QSignalSpy removed(stack, &QStackedWidget::widgetRemoved);
        QVERIFY(QMetaObject::invokeMethod(&view, "OnAudioNetworkDevicesTabSelected", Q_ARG(bool, false)));
        QCOMPARE(removed.count(), 0);
        QCOMPARE(tabs->widget(0), static_cast<QWidget*>(view.GetVeloxTableWidget()));
        // Panorion off while its tab is current leaves the first tab.
        Settings()->EnablePanorion(false);
        // UpdateUi() is not called in between: the view has to drop the tab on the settings change
        // itself.
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->currentIndex(), 0);
    }

    void pageWalkLeavesTheTabs_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("consumed");
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << true;
        // Qt reports Tab pressed with Shift as Key_Backtab, and the Shift modifier stays set, so
        // the filter has to know both key codes.
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
        QTest::newRow("Tab alone") << int(Qt::Key_Tab) << int(Qt::NoModifier) << false;
    }

    // A QTabWidget switches its own pages on Ctrl+Tab. The view's event filter has to swallow
    // these keys so that they stay free for the walk through the pages, while a plain Tab still
    // passes for moving the focus.
    void pageWalkLeavesTheTabs()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, consumed);
        // Gives the view its second tab. With a single tab the index would stay 0 even if the key
        // got through.
        Settings()->EnablePanorion(true);
        DevicesView view(&m_fixture->application, nullptr);
        view.SetupUi();
        QTabWidget* tabs = view.GetTabWidget();
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        // The filter is called directly here, and true means that the event stops. This checks the
        // decision alone; the event sent below also checks that the filter is installed on the
        // tabs.
        QCOMPARE(view.eventFilter(tabs, &press), consumed);
        // Sent as the window would send it, the tabs do not switch.
        if (consumed)
        {
            QKeyEvent again(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
            QCoreApplication::sendEvent(tabs, &again);
            QCOMPARE(tabs->currentIndex(), 0);
        }
    }

    void namingConventionFollowsTheSettings()
    {
        DevicesView view(&m_fixture->application, nullptr);
        view.SetupUi();
        // Changed after SetupUi(), so the field has to follow the settings and not just read them
        // once while it is built.
        Settings()->SetAmplifierNamingMode(Trevalo::AmplifierNamingMode(1));
        auto* text = view.findChild<QLineEdit*>(QStringLiteral("edAmplifiersTab_AmplifierNamingMode"));
        QVERIFY(text);
        QCOMPARE(text->text(), Settings()->GetAmplifierNamingModeDescription(-1));
        // Without this check an empty description and an empty field would compare as equal and
        // the test would prove nothing.
        QVERIFY(!text->text().isEmpty());
    }

    // Each list starts with the 0 that opens the display, then has the share for 0, 1, 2 and so on
    // groups done, then a 100 that goes with hiding it. With no groups there is nothing to divide
    // by, and the middle part is a single 100.
    void linkCabinetsShowsProgressByGroup_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<QList<int>>("progress");
        // The last value hides the progress display.
        QTest::newRow("no groups") << 0 << QList<int>{0, 100, 100};
        // The opening 0, then 0, 25, 50, 75 and 100 for none to four groups done, then the closing
        // 100.
        QTest::newRow("four groups") << 4 << QList<int>{0, 0, 25, 50, 75, 100, 100};
        // One of three is 33.3 and shows as 33; two of three is 66.7 and shows as 67, so the value
        // is rounded and not cut off.
        QTest::newRow("three groups round halves up") << 3 << QList<int>{0, 0, 33, 67, 100, 100};
    }

    // Checks the whole course of linking as the application sees it: progress values, messages,
    // the operating state on the way and at the end, and the project marked as changed.
    void linkCabinetsShowsProgressByGroup()
    {
        QFETCH(int, groups);
        QFETCH(QList<int>, progress);
        SourceGroupsManager* manager = m_fixture->project.GetSourceGroupsManager();
        for (int i = 0; i < groups; ++i)
            QVERIFY(manager->AddSourceGroup(Trevalo::SourceGroupPointSource));
        DevicesView view(&m_fixture->application, nullptr);
        view.SetupUi();
        TestSupport::FakeApplication& application = m_fixture->application;
        // Emptied after the groups and the view are made, so that what their creation may have
        // recorded does not mix with the records of LinkCabinets().
        application.m_progressValues.clear();
        application.m_progressMessages.clear();
        application.m_changed = false;
        application.m_operatingState = ApplicationExtended_Interface::OperatingStateIdle;
        view.LinkCabinets();
        QCOMPARE(application.m_progressValues, progress);
        QVERIFY(!application.m_progressVisible);
        QCOMPARE(application.m_progressMessages,
            (QStringList{QStringLiteral("Linking cabinets ..."), QStringLiteral("Cabinets linked successfully.")}));
        // The fake keeps the history of states. The linking state has to occur in it, while the
        // current state, compared next, has to be idle again.
        QVERIFY(application.m_operatingStates.contains(ApplicationExtended_Interface::OperatingStateLinkingCabinets));
        QCOMPARE(application.m_operatingState, ApplicationExtended_Interface::OperatingStateIdle);
        QVERIFY(application.m_changed);
    }

    // A field is quoted only if it holds the separator in use, a quote or a line break, and quotes
    // inside it are doubled. Text that a spreadsheet would run as a formula gets a leading
    // apostrophe. A number or a lone minus keeps its form, although it begins with the same sign
    // as a formula may.
    void csvFieldsNeverShiftTheColumns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("field");
        QTest::newRow("a plain name stays")
            << QStringLiteral("Front fill") << QChar(';') << QStringLiteral("Front fill");
        QTest::newRow("the separator is quoted")
            << QStringLiteral("Left;Right") << QChar(';') << QStringLiteral("\"Left;Right\"");
        QTest::newRow("the other separator stays")
            << QStringLiteral("Left;Right") << QChar(',') << QStringLiteral("Left;Right");
        // Shows why the separator is a parameter: a decimal comma splits the field when columns
        // are parted by commas, and is harmless under a semicolon.
        QTest::newRow("a comma under comma") << QStringLiteral("1,5 m") << QChar(',') << QStringLiteral("\"1,5 m\"");
        QTest::newRow("quotes are doubled")
            << QStringLiteral("12\" wedge") << QChar(';') << QStringLiteral("\"12\"\" wedge\"");
        QTest::newRow("a line break is quoted")
            << QStringLiteral("Stage\nLeft") << QChar(';') << QStringLiteral("\"Stage\nLeft\"");
        // An empty text gives an empty field, not a pair of quotes.
        QTest::newRow("empty stays empty") << QString() << QChar(';') << QString();
        // Both rules apply together: the apostrophe goes in front of the text, the four inner
        // quotes are doubled, and the result is wrapped in quotes. The apostrophe thus ends up
        // inside the outer quotes. The semicolon does not occur here; the quotes alone cause the
        // wrapping.
        QTest::newRow("a formula is marked as text")
            << QStringLiteral("=HYPERLINK(\"http://x\",\"Main\")") << QChar(';')
            << QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\",\"\"Main\"\")\"");
        // Nothing in this text needs quoting, so the apostrophe is the only change. It begins with
        // a minus like -3.5 below, but it is no number.
        QTest::newRow("a name that begins with a minus")
            << QStringLiteral("-2+3") << QChar(';') << QStringLiteral("'-2+3");
        QTest::newRow("a lone minus for no value stays") << QStringLiteral("-") << QChar(';') << QStringLiteral("-");
        QTest::newRow("a number stays") << QStringLiteral("-3.5") << QChar(';') << QStringLiteral("-3.5");
    }

    void csvFieldsNeverShiftTheColumns()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(QString, field);
        QCOMPARE(DevicesView::CsvField(text, separator), field);
    }

    // A cabinet counts as rear only in row 3 of a type whose name holds VAV in capitals. Rows are
    // counted from 1 here, so passing an index that starts at 0 would mark the wrong cabinet.
    void rearCabinetOfAPosition_data()
    {
        // The rows below stream plain string literals. Qt Test stores these as QString, so the
        // column has to be declared as QString too.
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("rear");
        QTest::newRow("VAV, third row") << "3xJade-A-SUB VAV" << 3 << true;
        QTest::newRow("VAV, second row") << "3xJade-A-SUB VAV" << 2 << false;
        QTest::newRow("VAV, fourth row") << "3xJade-A-SUB VAV" << 4 << false;
        QTest::newRow("vav in small letters") << "3xJade-A-SUB vav" << 3 << false;
        QTest::newRow("Vav mixed") << "3xJade-A-SUB Vav" << 3 << false;
        QTest::newRow("no VAV") << "Jade-A-SUB" << 3 << false;
    }

    // The CSV and the printout mark the same cabinet "(rear)".
    void rearCabinetOfAPosition()
    {
        QFETCH(QString, type);
        QFETCH(int, row);
        QFETCH(bool, rear);
        QCOMPARE(DevicesView::IsRearCabinet(type, row), rear);
    }

    // Position 0 is the outermost on the R side, and the numbers fall towards the middle and rise
    // again on the L side. Only an odd count has a Center: with five positions, index 2 is Center
    // and index 3 is L1, while with four positions index 2 is already L1.
    void subArrayPositionLabels_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("one position") << 1 << QStringList{"Center"};
        QTest::newRow("two positions") << 2 << QStringList{"R1", "L1"};
        QTest::newRow("three positions") << 3 << QStringList{"R1", "Center", "L1"};
        QTest::newRow("four positions") << 4 << QStringList{"R2", "R1", "L1", "L2"};
        QTest::newRow("five positions") << 5 << QStringList{"R2", "R1", "Center", "L1", "L2"};
        QTest::newRow("six positions") << 6 << QStringList{"R3", "R2", "R1", "L1", "L2", "L3"};
    }

    void subArrayPositionLabels()
    {
        QFETCH(int, count);
        QFETCH(QStringList, labels);
        // Collects the labels of the whole row, so a mismatch at any position shows up in one
        // comparison.
        QStringList made;
        for (int p = 0; p < count; ++p)
            made << DevicesView::SubArrayPositionLabel(p, count);
        QCOMPARE(made, labels);
    }

    void subArrayPositionsStayAboveTheFooter_data()
    {
        QTest::addColumn<QList<int>>("cabinets");
        QTest::addColumn<QList<int>>("pages");
        // Layout height 1000, row unit 12: a position of k cabinets takes
        // (4 + 2k) x 12, the table runs from 90 to 880.
        QTest::newRow("small positions share a page") << QList<int>{1, 1, 1, 1} << QList<int>{0, 0, 0, 0};
        // Eight cabinets take (4 + 16) x 12 = 240. Starting at 90, three positions end at 330, 570
        // and 810; a fourth would end at 1050, beyond 880, so it opens page 1 and the fifth
        // follows it there.
        QTest::newRow("large positions break before they run long")
            << QList<int>{8, 8, 8, 8, 8} << QList<int>{0, 0, 0, 1, 1};
        // The heights are 336, 288 and 192, so the ends would be 426, 714 and 906. Counting just
        // the 2 x 6 cabinet rows, the last would end at 858 and seem to fit; the four further row
        // units push it past 880.
        QTest::newRow("a position that fits only by its rows moves on") << QList<int>{12, 10, 6} << QList<int>{0, 0, 1};
        QTest::newRow("one position") << QList<int>{3} << QList<int>{0};
    }

    // Checks the two static functions against each other: the pages must match the row, and the
    // tops must keep each position that follows another on its page above the footer.
    void subArrayPositionsStayAboveTheFooter()
    {
        QFETCH(QList<int>, cabinets);
        QFETCH(QList<int>, pages);
        // The page numbers in the data rows were worked out for this height and this row unit;
        // changing either one means working them out again.
        constexpr double height = 1000;
        constexpr double row = 12;
        QCOMPARE(DevicesView::SubArrayPositionPages(cabinets, height, row), pages);
        const QList<double> tops = DevicesView::SubArrayPositionTops(cabinets, height, row);
        for (int i = 0; i < cabinets.size(); ++i)
        {
            // The first position on a page is left out of the limit below, because one that is
            // taller than the page has no better place to move to.
            const bool firstOnPage = i == 0 || pages.at(i) != pages.at(i - 1);
            if (!firstOnPage)
                QVERIFY2(tops.at(i) + (4 + 2 * cabinets.at(i)) * row <= 0.88 * height,
                    qPrintable(QStringLiteral("position %1 ends at %2")
                                   .arg(i)
                                   .arg(tops.at(i) + (4 + 2 * cabinets.at(i)) * row)));
        }
    }

    // Covers both sides of the limit: the 16th group is still taken without a word, and a 17th is
    // refused with one message.
    void functionGroupsUpToSixteen_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("warnings");
        QTest::newRow("15 groups take a 16th") << 15 << 16 << 0;
        QTest::newRow("16 groups take no more") << 16 << 16 << 1;
        QTest::newRow("none takes the first") << 0 << 1 << 0;
    }

    void functionGroupsUpToSixteen()
    {
        QFETCH(int, groups);
        QFETCH(int, after);
        QFETCH(int, warnings);
        FunctionGroupsManager* manager = m_fixture->project.GetFunctionGroupsManager();
        // Emptied first, so the number in the data row is the exact count, whatever groups the
        // project starts with.
        for (FunctionGroup* group : manager->GetFunctionGroups())
            manager->RemoveFunctionGroup(group);
        for (int i = 0; i < groups; ++i)
            QVERIFY(manager->AddFunctionGroup(-1));
        FunctionGroupsTableWidget page(&m_fixture->application, nullptr);
        // Watches the model's signals from here on and turns a broken insertion, such as rows
        // added without the matching begin and end calls, into a test failure. It has to exist
        // before the click.
        QAbstractItemModelTester tester(
            page.GetFunctionGroupsTable()->GetModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_fixture->application.m_messageBoxes.clear();
        page.GetAddButton()->click();
        QCOMPARE(manager->GetFunctionGroups().size(), after);
        // The table has to agree with the manager, both after an added group and after a refused
        // one.
        QCOMPARE(page.GetFunctionGroupsTable()->GetModel()->rowCount(), after);
        QCOMPARE(m_fixture->application.m_messageBoxes.size(), warnings);
        if (warnings)
            QCOMPARE(m_fixture->application.m_messageBoxes.first(),
                QStringLiteral("Maximum number of 16 Function groups reached."));
    }

    // A function group's name typed into its cell as a user types it: the
    // names rule refuses an empty one and control characters (the cell
    // shows the kept name), and a name the group shortens is told with
    // the name it took.
    void functionGroupNamesTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("told");
        QTest::newRow("a name") << "Delays"
                                << "Delays" << QString();
        // The longest name that is kept as typed; from 16 characters on it is shortened.
        QTest::newRow("15 characters") << "Front fills L+R"
                                       << "Front fills L+R" << QString();
        // The typed name has 18 characters. The taken one keeps the first 11, "Delay line ", then
        // a hyphen and the last three, "r 2", which makes 15.
        QTest::newRow("a long name is shortened, and told")
            << "Delay line tower 2"
            << "Delay line -r 2"
            << "A function group's name holds at most 15 characters; \"Delay line -r 2\" was taken.";
        // 296 times "a" and "wxyz" make 300 characters. The same cut leaves 11 times "a", a hyphen
        // and "xyz", so neither the result nor the message depends on how much was too long.
        QTest::newRow("300 characters are shortened to the same 15, and told alike")
            << QString(296, QLatin1Char('a')) + QStringLiteral("wxyz") << "aaaaaaaaaaa-xyz"
            << "A function group's name holds at most 15 characters; \"aaaaaaaaaaa-xyz\" was taken.";
        QTest::newRow("empty") << ""
                               << "G1"
                               << "A name cannot be empty. Nothing was changed.";
    }

    void functionGroupNamesTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        QFETCH(QString, told);
        FunctionGroupsManager* manager = m_fixture->project.GetFunctionGroupsManager();
        for (FunctionGroup* group : manager->GetFunctionGroups())
            manager->RemoveFunctionGroup(group);
        FunctionGroup* group = manager->AddFunctionGroup(-1);
        QVERIFY(group);
        // Gives the group a known name before the page is built, so that a refused entry has
        // something to fall back to.
        group->SetName(QStringLiteral("G1"));
        FunctionGroupsTableWidget page(&m_fixture->application, nullptr);
        FunctionGroupsTableView* table = page.GetFunctionGroupsTable();
        const QModelIndex index = table->GetModel()->index(0, FunctionGroupsTableModel::ColumnName);
        // This delegate can return the editor widget of a cell, so the test types into the very
        // field that the user sees.
        auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(table->itemDelegate(index));
        QVERIFY(delegate);
        auto* editor = qobject_cast<QLineEdit*>(delegate->GetEditorAt(index));
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("G1"));
        m_fixture->application.m_messageBoxes.clear();
        TestSupport::TypeAndReturn(editor, typed);
        QCOMPARE(group->GetName(), taken);
        // The cell has to show the name the group took and not the text that was typed, also when
        // the entry was shortened or refused.
        QCOMPARE(editor->text(), taken);
        // Compares the whole list, so an accepted name must raise no message and the other rows
        // exactly one.
        QCOMPARE(m_fixture->application.m_messageBoxes, told.isEmpty() ? QStringList() : QStringList{told});
    }

    // Add puts the new group directly behind the selected one, and Remove takes the selected one
    // after a question. Numbered names make any shift in the order visible.
    void functionGroupFollowsTheSelection()
    {
        FunctionGroupsManager* manager = m_fixture->project.GetFunctionGroupsManager();
        for (FunctionGroup* group : manager->GetFunctionGroups())
            manager->RemoveFunctionGroup(group);
        // With -1 the groups end up in the order of creation, G1 to G5, which the indexes below
        // rely on.
        for (int i = 0; i < 5; ++i)
            manager->AddFunctionGroup(-1)->SetName(QStringLiteral("G%1").arg(i + 1));
        FunctionGroupsTableWidget page(&m_fixture->application, nullptr);
        FunctionGroupsTableView* table = page.GetFunctionGroupsTable();
        // Row 2 is G3, so the new group belongs at index 3 and G4 moves on to index 4.
        table->selectRow(2);
        page.GetAddButton()->click();
        QCOMPARE(manager->GetFunctionGroups().size(), 6);
        // Row and list index must name the same group, or a later click on a row would act on
        // another one.
        QCOMPARE(table->GetModel()->GetFunctionGroupOfRow(3), manager->GetFunctionGroups().at(3));
        QVERIFY(manager->GetFunctionGroups().at(3)->GetName() != QStringLiteral("G4"));
        QCOMPARE(manager->GetFunctionGroups().at(4)->GetName(), QStringLiteral("G4"));
        // No keeps the selected group.
        table->selectRow(0);
        m_fixture->application.m_messageBoxAnswers = {int(ApplicationExtended_Interface::ButtonNo)};
        page.GetRemoveButton()->click();
        QCOMPARE(manager->GetFunctionGroups().size(), 6);
        m_fixture->application.m_messageBoxAnswers = {int(ApplicationExtended_Interface::ButtonYes)};
        // The row is not selected again after the No, so this click also shows that a refusal
        // leaves the selection in place.
        page.GetRemoveButton()->click();
        QCOMPARE(manager->GetFunctionGroups().size(), 5);
        QCOMPARE(table->GetModel()->rowCount(), 5);
        QCOMPARE(manager->GetFunctionGroups().first()->GetName(), QStringLiteral("G2"));
    }

    void deviceListDeleteKey_data()
    {
        QTest::addColumn<int>("devices");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("left");
        using App = ApplicationExtended_Interface;
        // The list has nothing selected here, so the key must not even raise the question, and the
        // prepared answer stays unused.
        QTest::newRow("no devices: nothing asked") << 0 << int(App::ButtonYes) << 0 << 0;
        QTest::newRow("No keeps the selected device") << 2 << int(App::ButtonNo) << 1 << 2;
        QTest::newRow("Yes removes the selected device") << 2 << int(App::ButtonYes) << 1 << 1;
    }

    // Delete on the list of network devices asks first and removes the
    // selected device on Yes only.
    void deviceListDeleteKey()
    {
        QFETCH(int, devices);
        QFETCH(int, answer);
        QFETCH(int, questions);
        QFETCH(int, left);
        AudioNetworkDevicesManager* network = m_fixture->project.GetDevicesManager()->GetAudioNetworkDevicesManager();
        // The two devices are of different types, a Matrixon and a Bridgeon.
        for (int i = 0; i < devices; ++i)
            QVERIFY(network->AddAudioNetworkDevice(
                i == 0 ? AudioNetworkDevice_Abstract::AN_Matrixon : AudioNetworkDevice_Abstract::AN_Bridgeon));
        AudioNetworkDeviceTableView list(&m_fixture->application, nullptr, {}, nullptr);
        // AN_Unknown works as "no filter": in the row that answers No, the same call further down
        // returns both types.
        list.SetAudioNetworkDevices(network->GetAudioNetworkDevices(AudioNetworkDevice_Abstract::AN_Unknown));
        // Read before the key press, as the selection changes with the removal. The test selects
        // nothing itself, so it counts on the list having a device selected once it is filled.
        const QStringList selected = list.GetSelectedDevicesIds();
        m_fixture->application.m_messageBoxes.clear();
        m_fixture->application.m_messageBoxAnswers << answer;
        QTest::keyClick(&list, Qt::Key_Delete);
        QCOMPARE(m_fixture->application.m_messageBoxes.size(), questions);
        if (questions > 0)
            QCOMPARE(m_fixture->application.m_messageBoxes.first(),
                QStringLiteral("Are you sure you want to delete all selected audio network devices including all "
                               "their settings?"));
        const QList<AudioNetworkDevice_Abstract*> remaining =
            network->GetAudioNetworkDevices(AudioNetworkDevice_Abstract::AN_Unknown);
        QCOMPARE(remaining.size(), left);
        // Checks which device went and not just how many: no remaining device may have an id that
        // was selected.
        if (devices > left)
        {
            for (AudioNetworkDevice_Abstract* device : remaining)
                QVERIFY(!selected.contains(AudioNetworkDeviceTableModel::KeyOf(device)));
        }
    }

    void deviceListContextMenu_data()
    {
        // The enum value travels through the table as an int and is cast back to ViewType in the
        // test.
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("shown");
        QTest::newRow("on the devices page") << int(ApplicationExtended_Interface::ViewDevices) << true;
        QTest::newRow("on the sources page") << int(ApplicationExtended_Interface::ViewSources) << false;
    }

    // The host's menu opens at the click, on the devices page only; no
    // other menu opens anywhere.
    void deviceListContextMenu()
    {
        QFETCH(int, view);
        QFETCH(bool, shown);
        // Set before the list is made, so the list finds the right page whether it reads it early
        // or at the click.
        m_fixture->application.SetSelectedView(ApplicationExtended_Interface::ViewType(view));
        // Declared before the list that points to it, so it is destroyed after the list.
        QMenu menu;
        menu.addSection(QStringLiteral("Audio network devices"));
        menu.addAction(QStringLiteral("Delete"));
        AudioNetworkDeviceTableView list(&m_fixture->application, &menu, {}, nullptr);
        list.resize(300, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QPoint at = list.viewport()->rect().center();
        // Carries the click twice, in viewport coordinates and in screen coordinates; the menu has
        // to open at the second.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
        // Goes to the viewport, since that is where a scroll area receives its mouse and menu
        // events.
        QVERIFY(QCoreApplication::sendEvent(list.viewport(), &event));
        // Accepted on both pages: an ignored event would travel on to the parent widget, which
        // could open a menu of its own.
        QVERIFY(event.isAccepted());
        // This point is reached with the menu still open, so the list has to open it without
        // waiting for a choice; a blocking menu would hold the test up in the line that sends the
        // event.
        QCOMPARE(menu.isVisible(), shown);
        if (shown)
            QCOMPARE(menu.pos(), list.viewport()->mapToGlobal(at));
        menu.hide();
    }

    void csvOfAnEmptyProjectIsEmpty()
    {
        DevicesView view(&m_fixture->application, nullptr);
        view.SetupUi();
        QByteArray bytes;
        {
            // The stream buffers its text and writes it out when it is destroyed. Without this
            // inner block the bytes would still be empty at the check, even if something had been
            // exported.
            QTextStream stream(&bytes);
            view.ExportCsv(stream);
        }
        QVERIFY(bytes.isEmpty());
    }

    // Escape answers like Cancel. Help is no answer at all: the dialog stays open, and its result
    // is still the one that Cancel gives.
    void configureDialogAnswers_data()
    {
        // The button pressed ("" for Escape), the answer, and whether the
        // dialog is still open afterwards.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("open");
        QTest::newRow("Use my Start IDs") << QStringLiteral("yes") << 0x4000 << false;
        QTest::newRow("Assign Start IDs automatically") << QStringLiteral("no") << 0x10000 << false;
        QTest::newRow("Cancel") << QStringLiteral("cancel") << 0x400000 << false;
        QTest::newRow("Escape") << QString() << 0x400000 << false;
        QTest::newRow("Help stays open") << QStringLiteral("help") << 0x400000 << true;
    }

    void configureDialogAnswers()
    {
        QFETCH(QString, button);
        QFETCH(int, answer);
        QFETCH(bool, open);
        ConfigureAmplifiersDialog dialog(&m_fixture->application, nullptr);
        QSignalSpy help(&dialog, &kvDialogs::Dialog::helpRequested);
        // Shown and not executed, so the test goes on and can press the buttons itself.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Configure devices"));
        auto* yes = dialog.findChild<QPushButton*>(QStringLiteral("yes"));
        // As the default button it is also what the Enter key presses, so the default has to stay
        // on the choice that keeps the user's Start IDs.
        QVERIFY(yes && yes->isDefault());
        QCOMPARE(yes->text(), QStringLiteral("Use my Start IDs"));
        if (button.isEmpty())
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(dialog.GetResult(), answer);
        QCOMPARE(dialog.isVisible(), open);
        // Each row checks this, so the other buttons and Escape must not ask for help by accident.
        QCOMPARE(help.count(), button == QLatin1String("help") ? 1 : 0);
        // The signal carries the help page as its first argument; first().first() is that argument
        // of the first emission.
        if (!help.isEmpty())
            QCOMPARE(help.first().first().toString(), ConfigureAmplifiersDialog::HelpPage());
    }

    // The panel's "Configure amps": after the question (one group) or the
    // dialog (several), a configuration that left a channel without an
    // address is said in a warning; one that went through says nothing
    // more.
    void configureAmpsReportsAFailure_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<bool>("channelWithoutAddress");
        QTest::addColumn<QStringList>("titles");
        const QString title = QStringLiteral("Configure devices");
        QTest::newRow("one group configured") << 1 << false << QStringList{title};
        // The title appears twice: once for the question and once for the warning that follows it.
        QTest::newRow("one group with a channel left without an address") << 1 << true << QStringList{title, title};
        // Several groups are asked about in a dialog, which is not recorded among the message
        // boxes, so a success leaves the list empty.
        QTest::newRow("two groups configured") << 2 << false << QStringList{};
        QTest::newRow("two groups with a channel left without an address") << 2 << true << QStringList{title};
    }
    void configureAmpsReportsAFailure()
    {
        QFETCH(int, groups);
        QFETCH(bool, channelWithoutAddress);
        QFETCH(QStringList, titles);
        TestSupport::FakeApplication& application = m_fixture->application;
        SourceGroupsManager* manager = m_fixture->project.GetSourceGroupsManager();
        DevicesManager* devices = m_fixture->project.GetDevicesManager();
        TestSupport::FakeGroups fake(*m_fixture);
        // From here on the devices manager works on the fake, which notes the groups it is told to
        // configure and hands out the channels the test gives it.
        devices->SetAmplifierChannelGroups(&fake);
        QList<QSharedPointer<SourceGroup_Abstract>> selection;
        for (int i = 0; i < groups; ++i)
            selection << manager->AddSourceGroup(Trevalo::SourceGroupPointSource);
        // A channel of no amplifier has no remote address.
        AmplifierOutputChannel loose(
            &application, m_fixture->project.GetProjectServiceProvider(), nullptr, QStringLiteral("Loose"));
        // The channel goes to the last group, so in the row with two groups the first one has no
        // such channel and the warning must still come.
        if (channelWithoutAddress)
            fake.groupChannels.insert(selection.last().data(), {&loose});
        // Made before the selection is set, so the panel has to learn of the groups through the
        // change of selection.
        SourceGroupVeloxSettingsWidget panel(&application, nullptr);
        // A new group is selected already: the panel sees it selected anew.
        manager->SetSelectedSources({});
        manager->SetSelectedSources(selection);
        QCOMPARE(panel.GetSourceGroups(), selection);
        application.m_messageBoxTitles.clear();
        application.m_messageBoxes.clear();
        application.m_messageBoxIcons.clear();
        // One group is asked about in a message box and several in the dialog, so an answer is
        // ready for both ways.
        application.m_messageBoxAnswers = {ApplicationExtended_Interface::ButtonOk};
        application.m_dialogAnswers = {[](QDialog*) { return int(ApplicationExtended_Interface::ButtonYes); }};
        panel.Form().pbConfigureDevices->click();
        // The rows that end in a warning count too: each group was handed on for configuring, and
        // the failure is reported afterwards.
        QCOMPARE(fake.configured.size(), groups);
        QCOMPARE(application.m_messageBoxTitles, titles);
        if (channelWithoutAddress)
        {
            QCOMPARE(application.m_messageBoxIcons.last(), int(ApplicationExtended_Interface::MessageBoxWarning));
            QVERIFY2(application.m_messageBoxes.last().contains(QStringLiteral("has no valid remote address")),
                qPrintable(application.m_messageBoxes.last()));
        }
        QCOMPARE(application.m_progressMessages.last(),
            channelWithoutAddress ? QStringLiteral("Configuring devices failed.")
                                  : QStringLiteral("Devices configured successfully."));
        // The fake lives on this function's stack, while the project lives on until cleanup(). The
        // real manager is put back so that no pointer to the fake remains.
        devices->SetAmplifierChannelGroups(manager);
    }

    // The panel's link-mode switch over five groups, two of which have the
    // mode already: after the question, progress by group and the mode
    // changed only where it differed; Cancel changes nothing.
    void switchLinkModeOfTheSelection_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<int>>("progress");
        // Five groups give steps of 20, counted over the whole selection and not just the three
        // that change. The list ends with a single 100, where linking cabinets reports it twice.
        QTest::newRow("Ok") << int(ApplicationExtended_Interface::ButtonOk) << QList<int>{0, 0, 20, 40, 60, 80, 100};
        QTest::newRow("Cancel") << int(ApplicationExtended_Interface::ButtonCancel) << QList<int>();
    }
    void switchLinkModeOfTheSelection()
    {
        QFETCH(int, answer);
        QFETCH(QList<int>, progress);
        SourceGroupsManager* manager = m_fixture->project.GetSourceGroupsManager();
        QList<QSharedPointer<SourceGroup_Abstract>> groups;
        // A QSignalSpy is a QObject and cannot be copied, so the list holds shared pointers to the
        // spies.
        QList<std::shared_ptr<QSignalSpy>> changes;
        for (int i = 0; i < 5; ++i)
        {
            groups << manager->AddSourceGroup(Trevalo::SourceGroupPointSource);
            QVERIFY(groups.last());
            // Groups 1 and 3 get the mode the button switches to. This comes before the spy is
            // connected, so the preparation is not counted as a change.
            groups.last()->SetLinkMode(Trevalo::LinkMode(i == 1 || i == 3 ? 1 : 0));
            changes << std::make_shared<QSignalSpy>(groups.last().data(), &SourceGroup_Abstract::LinkModeChanged);
        }
        TestSupport::FakeApplication& application = m_fixture->application;
        SourceGroupVeloxSettingsWidget panel(&application, nullptr);
        manager->SetSelectedSources(groups);
        QCOMPARE(panel.GetSourceGroups(), groups);
        application.m_progressValues.clear();
        application.m_progressMessages.clear();
        application.m_messageBoxes.clear();
        application.m_messageBoxAnswers = {answer};
        panel.Form().pbLinkCabinetsSymmetric->click();
        QCOMPARE(application.m_messageBoxTitles.last(), QStringLiteral("Switch link mode of cabinets"));
        QCOMPARE(application.m_messageBoxes,
            QStringList{QStringLiteral("This will overwrite all current cabinet links for the selected source(s).")});
        QCOMPARE(application.m_progressValues, progress);
        // Tells the two rows apart in the checks below; the question itself must appear in both.
        const bool switched = answer == int(ApplicationExtended_Interface::ButtonOk);
        for (int i = 0; i < 5; ++i)
        {
            const bool hadIt = i == 1 || i == 3;
            // After Ok, groups 0, 2 and 4 signal once, and groups 1 and 3 stay silent because
            // their mode does not change. After Cancel there is no signal from any group.
            QCOMPARE(changes.at(i)->count(), switched && !hadIt ? 1 : 0);
            // After Ok the five groups all have mode 1; after Cancel only groups 1 and 3 have it,
            // as before.
            QCOMPARE(int(groups.at(i)->GetLinkMode()), switched || hadIt ? 1 : 0);
        }
        if (switched)
        {
            QVERIFY(!application.m_progressVisible);
            QCOMPARE(application.m_progressMessages,
                (QStringList{
                    QStringLiteral("Switching link mode ..."), QStringLiteral("Link mode changed successfully.")}));
        }
    }

    // The panel's link button over two of three groups: after the
    // question, progress by selected group, the project changed; Cancel
    // links nothing.
    void linkCabinetsOfTheSelection_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<int>>("progress");
        // Two selected groups give 0, 50 and 100, framed by the opening 0 and the closing 100.
        // Counting the project's three groups would show 33 and 67 instead.
        QTest::newRow("Ok") << int(ApplicationExtended_Interface::ButtonOk) << QList<int>{0, 0, 50, 100, 100};
        QTest::newRow("Cancel") << int(ApplicationExtended_Interface::ButtonCancel) << QList<int>();
    }
    void linkCabinetsOfTheSelection()
    {
        QFETCH(int, answer);
        QFETCH(QList<int>, progress);
        SourceGroupsManager* manager = m_fixture->project.GetSourceGroupsManager();
        QList<QSharedPointer<SourceGroup_Abstract>> groups;
        for (int i = 0; i < 3; ++i)
        {
            groups << manager->AddSourceGroup(Trevalo::SourceGroupPointSource);
            QVERIFY(groups.last());
        }
        TestSupport::FakeApplication& application = m_fixture->application;
        SourceGroupVeloxSettingsWidget panel(&application, nullptr);
        // Leaves out the middle group, so the selection is neither the whole project nor an
        // unbroken stretch of it.
        manager->SetSelectedSources({groups.at(0), groups.at(2)});
        QCOMPARE(panel.GetSourceGroups().size(), 2);
        application.m_progressValues.clear();
        application.m_progressMessages.clear();
        application.m_messageBoxes.clear();
        application.m_messageBoxAnswers = {answer};
        // Adding the groups may have marked the project as changed, so the flag is cleared just
        // before the click.
        application.m_changed = false;
        panel.Form().pbLinkCabinets->click();
        QCOMPARE(application.m_messageBoxTitles.last(), QStringLiteral("Link cabinets"));
        QCOMPARE(application.m_progressValues, progress);
        const bool linked = answer == int(ApplicationExtended_Interface::ButtonOk);
        // A cancelled question must not leave the project marked as changed.
        QCOMPARE(application.m_changed, linked);
        QVERIFY(!application.m_progressVisible);
        QCOMPARE(application.m_progressMessages,
            linked
                ? (QStringList{QStringLiteral("Linking cabinets ..."), QStringLiteral("Cabinets linked successfully.")})
                : QStringList());
    }

    // The amplifier-model box marks different values when a selected group
    // asks for another model than the first one.
    void amplifierModelMarksDifferentValues_data()
    {
        QTest::addColumn<QList<int>>("models");
        QTest::addColumn<bool>("marked");
        const int osprey = int(Trevalo::DeviceModelOsprey);
        const int linnet = int(Trevalo::DeviceModelLinnet);
        QTest::newRow("one group") << QList<int>{osprey} << false;
        QTest::newRow("two groups alike") << QList<int>{osprey, osprey} << false;
        QTest::newRow("two groups of different models") << QList<int>{osprey, linnet} << true;
        // The first two are alike, so comparing just the first pair would miss the difference; the
        // check has to run through the whole selection.
        QTest::newRow("the third differs") << QList<int>{linnet, linnet, osprey} << true;
    }
    void amplifierModelMarksDifferentValues()
    {
        QFETCH(QList<int>, models);
        QFETCH(bool, marked);
        SourceGroupsManager* manager = m_fixture->project.GetSourceGroupsManager();
        QList<QSharedPointer<SourceGroup_Abstract>> groups;
        for (int model : models)
        {
            groups << manager->AddSourceGroup(Trevalo::SourceGroupPointSource);
            // The model is set before the panel sees the group, so the mark has to come from the
            // selection and not from a later change of model.
            groups.last()->SetAmplifierType(Trevalo::DeviceModel(model));
        }
        SourceGroupVeloxSettingsWidget panel(&m_fixture->application, nullptr);
        manager->SetSelectedSources(groups);
        // Compared in both directions: the flag has to be set for mixed models and also has to be
        // absent when they agree.
        QCOMPARE(panel.Form().cbxAmplifierType->GetStateFlags().testFlag(Trevalo::DifferentValues), marked);
    }
};

// Creates the application object, runs the private slots as tests and returns the number of
// failures. The moc output is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestDevicesView)
#include "tst_devicesview.moc"
