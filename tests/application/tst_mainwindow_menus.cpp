// The main window: the menus, the actions, their keys and the toolbar.
#include "../support/MainWindowFixture.h"

#include "Project/Controller/ExampleProjectProvider.h"

#include <QWidgetAction>

#include <functional>

// Drives the main window through Qt Test and checks its actions, menus, shortcuts, print entries
// and toolbar by what the user would see or press. One window is shown at the start and shared by
// the slots that follow, which run in the order they are declared, so the page, the look, the
// project and the changed flag carry over from one to the next; that is why tests close with lines
// that go back to Home or clear the flag. Tables of rows feed many of the tests, with Prepare
// putting up page, source groups and selection for a row. The long walks over menus gather their
// findings in a list and fail once at the end, so that one run names them all.
class TestMainWindowMenus : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    // Qt Test calls this slot once, before the first test, and runs none of the others if it
    // fails. The tests take it as given that the window behind Window() is already up.
    void initTestCase() { ShowWindow(); }

    // The window as it stands after the start-up.
    void frameAfterStartUp()
    {
        // Reads the window before a test has changed it, so this slot has to stay ahead of those
        // that resize the window, turn pages or open projects.
        MainWindow* window = Window();
        QCOMPARE(window->objectName(), QStringLiteral("mainWindowClass"));
        QCOMPARE(window->minimumSize(), QSize(1130, 564));
        // With this attribute an accepted close also deletes the window. Tests that trigger Exit
        // on the shared window therefore have to see the close refused, or the tests after them
        // would work on a deleted object.
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        // Nine pages mean indexes 0 to 8. The data tables further down write these indexes as bare
        // numbers, so the order of the names below is also the key to them: 0 Home, 1 Venue, 2
        // Sources, 3 Alignment, 4 3D plot, 5 rigging plot, 6 amplifiers (the devices view), 7
        // snapshots, 8 parts list.
        QCOMPARE(Pages()->count(), 9);
        const QStringList names = {QStringLiteral("HomeView"), QStringLiteral("VenueTab"), QStringLiteral("SourcesTab"),
            QStringLiteral("AlignTab"), QStringLiteral("3DPlotView"), QStringLiteral("RiggingPlotTab"),
            QStringLiteral("AmplifiersTab"), QStringLiteral("SnapshotTab"), QStringLiteral("PartsListTab")};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(Pages()->widget(i)->objectName(), names.at(i));
        QCOMPARE(window->GetMainSplitter()->widget(1), Pages());
        // The search goes through the whole object tree and so also meets actions that belong to
        // pages or menus; hence a lower bound here. The exact number is checked in
        // ninetyThreeActions, which looks at the window's direct children only.
        QCOMPARE(window->findChildren<QAction*>(QRegularExpression(QStringLiteral("^action"))).size() >= 93, true);
    }

    // Every action of the window, once, by its object name.
    void ninetyThreeActions()
    {
        // A sample of names. A size of 1 rules out both a missing action (0) and a second one of
        // the same name (2), where a lookup with findChild would quietly take one of the two.
        const QStringList names = {QStringLiteral("actionHomeView"), QStringLiteral("actionImportSourceAsNew"),
            QStringLiteral("actionPrintNotSupported"), QStringLiteral("actionSimulatedSignal"),
            QStringLiteral("actionExampleProjects"), QStringLiteral("actionWriteDantePreset")};
        for (const QString& name : names)
            QCOMPARE(Window()->findChildren<QAction*>(name).size(), 1);
        int own = 0;
        // Direct children only, and of those only names that begin with "action": actions owned by
        // menus or pages, and unnamed ones, stay out of the sum. An action added to or taken from
        // the window changes this number, and the 93 below has to move with it.
        for (QAction* action : Window()->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
            own += action->objectName().startsWith(QLatin1String("action")) ? 1 : 0;
        QCOMPARE(own, 93);
    }

    // The toolbar's main and help menus show every section caption, the
    // first one too.
    void toolbarMenusShowEverySection()
    {
        QStringList shown;
        // Only menus whose parent is the window itself are opened here. popup() returns at once,
        // unlike exec(), so the test can go on to read the menu while it is open.
        for (Menu* menu : Window()->findChildren<Menu*>(QString(), Qt::FindDirectChildrenOnly))
        {
            menu->popup(Window()->mapToGlobal(QPoint(10, 10)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            for (QAction* action : menu->actions())
            {
                // A section caption is a label wrapped in a QWidgetAction. For an ordinary entry
                // the cast gives null, caption then stays null and the entry is passed over.
                auto* section = qobject_cast<QWidgetAction*>(action);
                QWidget* caption = section ? section->defaultWidget() : nullptr;
                // Whether the menu shows the caption, not whether the menu is
                // still open: under load a window of the test before can take
                // the popup down again before it is read.
                if (caption && caption->property("customStyle") == QStringLiteral("labelKelvonMenuSection")
                    && caption->isVisibleTo(menu))
                    shown << qobject_cast<QLabel*>(caption)->text();
            }
            menu->hide();
        }
        // Sorted because the order in which findChildren meets the menus is of no interest here.
        // The comparison still counts: a caption shown twice, or a fourth one, makes the lists
        // differ.
        shown.sort();
        QCOMPARE(shown, (QStringList{QStringLiteral("Help"), QStringLiteral("Project"), QStringLiteral("Trevalo")}));
    }

    // Off macOS, where the system adds Quit, the File menu ends with Exit,
    // which closes the window as the window manager's close does.
    void fileMenuEndsWithExit()
    {
        // File is the first title of the menu bar, which menuBarEntries checks by its text.
        QMenu* file = Window()->menuBar()->actions().first()->menu();
        QVERIFY(file);
        QAction* exit = file->actions().last();
        QCOMPARE(exit, Action(QStringLiteral("actionExit")));
        QCOMPARE(exit->text(), QStringLiteral("E&xit"));
        // The entry before the last one, at size minus 2, has to be a separator: in a menu of 12
        // actions Exit is at 11 and the separator at 10.
        QVERIFY(file->actions().at(file->actions().size() - 2)->isSeparator());
        QVERIFY(NewProject());
        // The changed flag is what makes the window ask before it closes. On an unchanged project
        // the question checked below would have no reason to come.
        m_application.SetChanged(true);
        QStringList seen;
        // The answer is arranged before the trigger because the box comes up and is dealt with
        // inside trigger(); by the next line seen already holds its entry. Exactly one entry also
        // proves that exactly one box was asked. Cancel keeps the window, which the tests after
        // this one still need.
        AnswerNextBox(QStringLiteral("Cancel"), &seen);
        exit->trigger();
        QCOMPARE(seen, QStringList{QStringLiteral("Exit")});
        QVERIFY(Window()->isVisible());
        // Takes the flag back so that later tests do not start with a project that counts as
        // changed.
        m_application.SetChanged(false);
    }

    // The menu bar's own entries.
    void menuBarEntries()
    {
        QMenuBar* bar = Window()->menuBar();
        QStringList titles;
        // The texts are compared with their "&", so this pins the letter that Alt needs for each
        // title as well as the wording. keysOpenTheMenus relies on the same order when it picks a
        // menu by index.
        for (QAction* menu : bar->actions())
            titles << menu->text();
        QCOMPARE(titles,
            (QStringList{QStringLiteral("&File"), QStringLiteral("&View"), QStringLiteral("&Sources"),
                QStringLiteral("&Window"), QStringLiteral("&Help")}));
        // Without example projects there is no example menu.
        QVERIFY(ExampleProjectProvider::GetExampleProjectsList().isEmpty());
        // The mnemonic is taken out first: an entry written with an "&" somewhere in its text
        // would otherwise never equal the plain words and the check would pass for the wrong
        // reason.
        for (QAction* entry : bar->actions().first()->menu()->actions())
            QVERIFY(UiUtilities::WithoutMnemonic(entry->text()) != QStringLiteral("Open example project"));
        QAction* fullScreen = Window()->findChild<QAction*>(QStringLiteral("actionFullScreen"));
        QVERIFY(fullScreen);
        QCOMPARE(fullScreen->text(), QStringLiteral("Enter &Full Screen"));
        // The slot is called by its name through the meta-object, as the menu about to show would
        // call it. The window is not in full screen, so the text has to be the same before and
        // after the call.
        QMetaObject::invokeMethod(Window(), "OnMacViewMenuOnAboutToShow");
        QCOMPARE(fullScreen->text(), QStringLiteral("Enter &Full Screen"));
        QAction* venueDatabase = Window()->findChild<QAction*>(QStringLiteral("actionVenueDbDialog"));
        QVERIFY(venueDatabase);
        QMetaObject::invokeMethod(Window(), "OnMacWindowMenuOnAboutToShow");
        QVERIFY(!venueDatabase->isVisible());
        // The entry's text is made up by the slot invoked above, so the two lines belong together
        // in this order. The "&1" in front lets the digit 1 choose the entry.
        QCOMPARE(Window()->findChild<QAction*>(QStringLiteral("actionMainWindow"))->text(),
            QStringLiteral("&1 ") + ShownTitle(Window()));
        // Next view on the parts list is Home, previous view on Home the
        // parts list.
        Pages()->setCurrentIndex(V::ViewPartList);
        Window()->OnActionMacNextViewTriggered(false);
        // The enum value is cast because QCOMPARE needs both sides to be of the same type and
        // currentIndex() returns an int.
        QCOMPARE(Pages()->currentIndex(), int(V::ViewHome));
        Window()->OnActionMacPreviousViewTriggered(false);
        QCOMPARE(Pages()->currentIndex(), int(V::ViewPartList));
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // Every entry of every menu of the window (the menu bar's and its
    // submenus, the toolbar's, the dock's and the pages') and every title of
    // the menu bar has a mnemonic, and no two entries of one menu share
    // theirs, so that Alt and a letter reach each of them.
    void everyMenuEntryHasAMnemonicOfItsOwn()
    {
        // The menu bar is a QWidget but no QMenu, so the search below cannot find it and it is put
        // in by hand. The list holds QWidget pointers because actions() comes from that common
        // base.
        QList<QWidget*> menus{Window()->menuBar()};
        for (QMenu* menu : Window()->findChildren<QMenu*>())
            menus << menu;
        QStringList faults;
        for (QWidget* menu : qAsConst(menus))
        {
            const auto* popup = qobject_cast<QMenu*>(menu);
            // Titles may be empty or occur more than once, so the object name and the class of the
            // parent are added to make a fault traceable. The parent is never null here, as the
            // menu was found as a descendant of the window.
            const QString name = popup ? UiUtilities::WithoutMnemonic(popup->title()) + QStringLiteral(" (")
                    + popup->objectName() + QStringLiteral(" of ")
                    + QLatin1String(popup->parent()->metaObject()->className()) + QStringLiteral(")")
                                       : QStringLiteral("the menu bar");
            // A fresh table for each menu: the same letter may serve in two different menus, only
            // inside one menu does it clash.
            QHash<QString, QString> taken;
            for (QAction* action : menu->actions())
            {
                // Separators and entries without text cannot be chosen by a letter. Visibility is
                // not asked, so entries that the present page hides need letters of their own as
                // well.
                if (action->isSeparator() || action->text().isEmpty())
                    continue;
                // Gives the key as text, for instance "Alt+X" for "E&xit", and an empty sequence
                // when the text has no mnemonic. Capital and small letters come out alike, so
                // "&Print" and "&paste" in one menu clash: the second is reported, with the first
                // as the holder of the letter.
                const QString key = QKeySequence::mnemonic(action->text()).toString();
                const QString where = name + QStringLiteral(": ") + action->text();
                if (key.isEmpty())
                    faults << where + QStringLiteral(" has no mnemonic");
                else if (taken.contains(key))
                    faults << where + QStringLiteral(" has the mnemonic of ") + taken.value(key);
                else
                    taken.insert(key, action->text());
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The menu bar by keys: Alt and a title's letter opens that menu, F10
    // the first one, and a letter in the open menu chooses its entry.
    void keysOpenTheMenus_data()
    {
        // The menu column is the index in the menu bar, 0 for File up to 4 for Help. An entryKey
        // of 0 means that the menu is only opened and closed again; page is then not read and
        // carries -1. Enums go in as int because QFETCH needs the very type the column was
        // declared with.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("entryKey");
        QTest::addColumn<int>("page");
        QTest::newRow("Alt+F opens File") << int(Qt::Key_F) << int(Qt::AltModifier) << 0 << 0 << -1;
        // Traced through the test: Alt+V opens the menu at index 1, V is then sent to that menu,
        // the menu closes and the current page goes from 0 to 1.
        QTest::newRow("Alt+V opens View, V chooses the venue page")
            << int(Qt::Key_V) << int(Qt::AltModifier) << 1 << int(Qt::Key_V) << int(V::ViewVenue);
        QTest::newRow("Alt+V opens View, P chooses the parts list")
            << int(Qt::Key_V) << int(Qt::AltModifier) << 1 << int(Qt::Key_P) << int(V::ViewPartList);
        QTest::newRow("Alt+S opens Sources") << int(Qt::Key_S) << int(Qt::AltModifier) << 2 << 0 << -1;
        QTest::newRow("Alt+W opens Window") << int(Qt::Key_W) << int(Qt::AltModifier) << 3 << 0 << -1;
        QTest::newRow("Alt+H opens Help") << int(Qt::Key_H) << int(Qt::AltModifier) << 4 << 0 << -1;
        QTest::newRow("F10 opens File") << int(Qt::Key_F10) << int(Qt::NoModifier) << 0 << 0 << -1;
    }

    void keysOpenTheMenus()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, menu);
        QFETCH(int, entryKey);
        QFETCH(int, page);
        // Starts from Home so that arriving on the page of the row is a real change and not what
        // the test before left behind.
        Pages()->setCurrentIndex(V::ViewHome);
        Window()->activateWindow();
        // Shortcuts and mnemonics act only in the active window, so without this wait the key
        // could be lost.
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QMenu* opened = Window()->menuBar()->actions().at(menu)->menu();
        QVERIFY(opened);
        // The key goes to the native window and not to a chosen widget, so Qt has to find its own
        // way from the key to the menu bar, as it does for a user.
        QTest::keyClick(Window()->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(opened->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        // An entry's key is sent to the open menu itself. Choosing the entry has to close the menu
        // first, then the page is compared; both are waited for rather than read at once.
        if (entryKey)
        {
            QTest::keyClick(opened, Qt::Key(entryKey));
            QTRY_VERIFY(!opened->isVisible());
            QTRY_COMPARE(Pages()->currentIndex(), page);
        }
        else
        {
            // Closes the menu again, so that the next row does not start with a popup that still
            // takes the keys.
            QTest::keyClick(opened, Qt::Key_Escape);
            QTRY_VERIFY(!opened->isVisible());
        }
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // Alt pressed and let go alone selects the menu bar's first title, and
    // Down then opens its menu.
    void altAloneSelectsTheMenuBar()
    {
        Pages()->setCurrentIndex(V::ViewHome);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QMenuBar* bar = Window()->menuBar();
        // Press and release of Alt with no key in between. That differs from the rows of
        // keysOpenTheMenus, where the letter turns Alt into the first half of a shortcut.
        QTest::keyClick(Window()->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
        QTRY_COMPARE(bar->activeAction(), bar->actions().first());
        QTest::keyClick(bar, Qt::Key_Down);
        QMenu* file = bar->actions().first()->menu();
        QTRY_VERIFY(file->isVisible());
        // It takes two Escapes to get out: this one folds the menu and leaves the title selected,
        // the second one below makes the bar let go of the keys. Stopping after the first would
        // leave the bar holding the keyboard for the next test.
        QTest::keyClick(file, Qt::Key_Escape);
        QTRY_VERIFY(!file->isVisible());
        QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_VERIFY(!bar->activeAction());
    }

    // The Window menu names the window as its title bar does: Qt's
    // placeholder for unsaved changes is resolved, never shown raw.
    void windowMenuNamesTheWindowAsItsTitleBar_data()
    {
        // The %1 in the expected text stands for the application's display name, which the test
        // fills in when it compares. The string literals may be streamed into a QString column
        // because Qt Test turns them into QString itself.
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("entry");
        QTest::newRow("untitled, unchanged") << false << false << "&1 Untitled - %1";
        QTest::newRow("untitled, changed") << false << true << "&1 Untitled* - %1";
        QTest::newRow("a file, unchanged") << true << false << "&1 Menu.kvpr - %1";
        QTest::newRow("a file, changed") << true << true << "&1 Menu.kvpr* - %1";
    }
    void windowMenuNamesTheWindowAsItsTitleBar()
    {
        QFETCH(bool, saved);
        QFETCH(bool, changed);
        QFETCH(QString, entry);
        QVERIFY(NewProject());
        // With a file loaded the title comes from the file's name, without one it is "Untitled".
        // The load goes to a copy in the test's own folder.
        if (saved)
            QVERIFY(!m_application.LoadProject(CopyOfExampleProject(m_folder, QStringLiteral("Menu.kvpr")), false)
                         .IsError());
        // Set after the load, so that the state of the row is the last word. For the row "a file,
        // changed" the entry then has to read "&1 Menu.kvpr* - " and the application's name.
        m_application.SetChanged(changed);
        QMetaObject::invokeMethod(Window(), "OnMacWindowMenuOnAboutToShow");
        // The text is kept and the project put back before anything is compared. A failing
        // QCOMPARE leaves the function at once, and the changed flag would then stay on for the
        // tests that follow.
        const QString text = Window()->findChild<QAction*>(QStringLiteral("actionMainWindow"))->text();
        m_application.SetChanged(false);
        QVERIFY(NewProject());
        QCOMPARE(text, entry.arg(m_application.AppDisplayName(false)));
    }

    void viewActionGetters()
    {
        // The views run from 0 to 8, so 9 is the first value with no page behind it. The getter
        // has to answer it with null and not with some neighbouring action.
        QCOMPARE(Window()->GetChangeViewAction(V::ViewType(9)), nullptr);
        QCOMPARE(Window()->GetChangeViewAction(V::ViewHome), Action(QStringLiteral("actionHomeView")));
        QCOMPARE(Window()->GetChangeViewAction(V::ViewPartList), Action(QStringLiteral("actionPartsListView")));
        const QList<QAction*> views = Window()->GetChangeViewActions();
        // Eight of the nine pages: the list leaves out Home and therefore starts with the venue.
        // Code that takes a position in this list for a page index would be off by one.
        QCOMPARE(views.size(), 8);
        QVERIFY(!views.contains(Action(QStringLiteral("actionHomeView"))));
        QCOMPARE(views.first(), Action(QStringLiteral("actionVenueView")));
        QCOMPARE(Window()->GetActionPasteIntoSelectedSource(), Action(QStringLiteral("actionPasteSource")));
        QCOMPARE(Window()->GetActionExportPartsListDetailedCsv(),
            Action(QStringLiteral("actionExportPartsListDetailedToCsv")));
    }

    void shortcuts_data()
    {
        // Expected keys by object name of the action. The sequences are written in Qt's portable
        // form, where Ctrl stands for the Command key on macOS.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("new") << "actionNew" << QKeySequence(QStringLiteral("Ctrl+N"));
        QTest::newRow("open") << "actionOpen" << QKeySequence(QStringLiteral("Ctrl+O"));
        QTest::newRow("save") << "actionSave" << QKeySequence(QStringLiteral("Ctrl+S"));
        QTest::newRow("save as") << "actionSaveAs" << QKeySequence(QStringLiteral("Ctrl+Shift+S"));
        QTest::newRow("new instance") << "actionNewInstance" << QKeySequence(QStringLiteral("Ctrl+Shift+N"));
        QTest::newRow("home") << "actionHomeView" << QKeySequence(QStringLiteral("Ctrl+Shift+H"));
        QTest::newRow("copy") << "actionCopySource" << QKeySequence(QStringLiteral("Ctrl+C"));
        QTest::newRow("paste") << "actionPasteSource" << QKeySequence(QStringLiteral("Ctrl+V"));
        QTest::newRow("paste as new") << "actionPasteNewSource" << QKeySequence(QStringLiteral("Ctrl+Shift+V"));
        QTest::newRow("duplicate") << "actionDuplicateSource" << QKeySequence(QStringLiteral("Ctrl+D"));
        QTest::newRow("trace") << "actionTraceCurrentSource" << QKeySequence(QStringLiteral("Ctrl+T"));
        // A standard key, which Qt resolves by platform, so no fixed key may be written here.
        QTest::newRow("help") << "actionHelp" << QKeySequence(QKeySequence::HelpContents);
        QTest::newRow("exit") << "actionExit" << QKeySequence(QStringLiteral("Ctrl+Q"));
        QTest::newRow("preferences") << "actionPreferences" << QKeySequence(QStringLiteral("Ctrl+,"));
        // A default-made QKeySequence is empty and stands for no shortcut at all.
        QTest::newRow("parts list has none") << "actionPartsListView" << QKeySequence();
        // The general Print goes without a key on purpose of the table: Ctrl+P sits on the action
        // that prints the current page, as printKeyOwner checks. Two visible carriers would make
        // the key ambiguous.
        QTest::newRow("main print has none") << "actionPrint" << QKeySequence();
    }

    void shortcuts()
    {
        QFETCH(QString, action);
        QFETCH(QKeySequence, shortcut);
        // Compares the primary shortcut only; further sequences that an action may hold are not
        // looked at.
        QCOMPARE(Action(action)->shortcut(), shortcut);
    }

    void composedToolTips()
    {
        const QString name = m_application.AppDisplayName(true);
        // The tooltip shows a key as the platform writes it, so the expected text is built with
        // NativeText too: "Ctrl+S" on Windows and Linux, symbols on macOS.
        const QString save = QKeySequence(QStringLiteral("Ctrl+S")).toString(QKeySequence::NativeText);
        // Both values are passed in one call of arg(), which fills the two places in a single
        // pass. With chained calls a percent sign and digit inside the first value could be taken
        // for the second place.
        QCOMPARE(Action(QStringLiteral("actionSave"))->toolTip(),
            QStringLiteral("Save the active %1 project (%2)").arg(name, save));
        QCOMPARE(Action(QStringLiteral("actionOpen"))->toolTip(),
            QStringLiteral("Open a %1 project (%2)")
                .arg(name, QKeySequence(QStringLiteral("Ctrl+O")).toString(QKeySequence::NativeText)));
        QCOMPARE(Action(QStringLiteral("actionHomeView"))->toolTip(),
            QStringLiteral("Return to Home view (%1)")
                .arg(QKeySequence(QStringLiteral("Ctrl+Shift+H")).toString(QKeySequence::NativeText)));
        // An action without a key shows its plain sentence, with no empty brackets after it.
        QCOMPARE(Action(QStringLiteral("actionVenueView"))->toolTip(), QStringLiteral("Enter room data"));
    }

    // A hidden action's shortcut does not fire.
    void hiddenTraceIgnoresItsKey()
    {
        QAction* trace = Action(QStringLiteral("actionTraceCurrentSource"));
        // The precondition of the test: on the page the window is on, the trace action has to be
        // hidden. Were it visible, the silence checked below would mean nothing.
        QVERIFY(!trace->isVisible());
        QSignalSpy triggered(trace, &QAction::triggered);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        // Sent the same way as the key further down that does work. Without that counterpart a
        // count of 0 could just as well mean that no key reached the window.
        QTest::keyClick(Window()->windowHandle(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(triggered.count(), 0);
        // The same way, a shown action's key does fire.
        Pages()->setCurrentIndex(V::ViewAlignment);
        QTest::keyClick(Window()->windowHandle(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        // The page moved from 3 to 0, which proves that the window was active and shortcuts were
        // being handled.
        QCOMPARE(Pages()->currentIndex(), int(V::ViewHome));
    }

    // Ctrl+Q is Exit: it asks the window to close, as the menu entry does
    // (the close itself is held back here, so the window stays).
    void exitKey()
    {
        CloseCounter counter;
        // The filter sees the window's events before the window does. It counts the close requests
        // and keeps them from getting through, which also saves the shared window from being
        // deleted.
        Window()->installEventFilter(&counter);
        QSignalSpy triggered(Action(QStringLiteral("actionExit")), &QAction::triggered);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QTest::keyClick(Window()->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
        // Taken off as soon as the key has been handled, before the comparisons, so that a failing
        // one cannot leave the counter in the way of later closes.
        Window()->removeEventFilter(&counter);
        // Two separate facts: the key fired the action once, and the action led to exactly one
        // request to close. A key bound twice, or an action connected twice, shows up in one of
        // the numbers.
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(counter.closes, 1);
        QVERIFY(Window()->isVisible());
    }

    // Ctrl+B twice brings every picture back; the disabled copy action
    // shows the greyed file of the mode.
    void dayAndNightIcons()
    {
        Preferences* preferences = m_application.GetPreferences();
        // The look is set outright because the test needs a known start: the pictures below are
        // compared with the night files first.
        preferences->SetDayMode(false);
        QAction* copy = Action(QStringLiteral("actionCopySource"));
        QCOMPARE(
            Picture(copy->icon(), QIcon::Disabled), Picture(QStringLiteral(":/Resources/kelvonNavCopyDisabled.svg")));
        // Kept as the reference for the way back. The day picture only has to differ from it, the
        // picture after the second Ctrl+B has to equal it pixel for pixel.
        const QImage nightHome = Picture(Action(QStringLiteral("actionHomeView"))->icon(), QIcon::Normal);
        QCOMPARE(nightHome, Picture(QStringLiteral(":/Resources/kelvonToolbarHome.svg")));
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QTest::keyClick(Window()->windowHandle(), Qt::Key_B, Qt::ControlModifier);
        QVERIFY(preferences->IsDayMode());
        QCOMPARE(Picture(copy->icon(), QIcon::Disabled),
            Picture(QStringLiteral(":/Resources/kelvonNavCopyDisabled_day.svg")));
        QVERIFY(Picture(Action(QStringLiteral("actionHomeView"))->icon(), QIcon::Normal) != nightHome);
        QTest::keyClick(Window()->windowHandle(), Qt::Key_B, Qt::ControlModifier);
        QVERIFY(!preferences->IsDayMode());
        QCOMPARE(Picture(Action(QStringLiteral("actionHomeView"))->icon(), QIcon::Normal), nightHome);
        // Disabled while switched on, the air-absorption switch is greyed.
        QAction* air = Action(QStringLiteral("actionAirAbsorptionEnable"));
        // An icon can hold a separate picture for each pair of mode and state. Here the pair is
        // Disabled with On, so the pixmap is asked for with both; asking without a state would
        // yield the one for Off.
        QCOMPARE(air->icon().pixmap(QSize(16, 16), QIcon::Disabled, QIcon::On).toImage(),
            Picture(QStringLiteral(":/Resources/kelvonToolbarAirAbsorptionDisabled.svg")));
        QCOMPARE(Window()->GetDayNightModeShortCutString(),
            QKeySequence(QStringLiteral("Ctrl+B")).toString(QKeySequence::NativeText));
    }

    // Five recent-file entries show the existing files of the list.
    void recentProjectsMenu()
    {
        // The five actions exist from the start and are only filled, shown or hidden. The list is
        // fetched once, and the last line of the test makes sure that an update has not swapped
        // the objects.
        const QList<QAction*> entries = Window()->GetRecentProjectActions();
        QCOMPARE(entries.size(), m_application.GetMaxRecentFiles());
        QCOMPARE(entries.size(), 5);
        QStringList files;
        // The files have to exist on disk, as an entry whose file is missing is hidden. Opening
        // for writing is enough to create them, and each QFile closes its file when it goes out of
        // scope at the end of the round.
        for (const char* name : {"one.kvpr", "two.kvpr", "three.kvpr", "R&D.kvpr"})
        {
            QFile file(m_folder.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            files << file.fileName();
        }
        Window()->UpdateRecentProjectsMacMenu(files);
        int shown = 0;
        for (QAction* entry : entries)
            shown += entry->isVisible() ? 1 : 0;
        // Four files for five entries: the fifth entry has nothing to show and stays hidden.
        QCOMPARE(shown, 4);
        // Numbered for Alt and the digit; a name's own "&" shows as it is.
        QCOMPARE(entries.at(1)->text(), QStringLiteral("&2 two.kvpr"));
        // The first "&" marks the digit as the mnemonic. The one in the file name is doubled,
        // because in a menu text "&&" draws as a single "&" and a lone one would underline the D.
        QCOMPARE(entries.at(3)->text(), QStringLiteral("&4 R&&D.kvpr"));
        // The entry carries the full path as its data; the text holds only the number and the file
        // name, so the text cannot be used to open the file.
        QCOMPARE(entries.at(1)->data().toString(), QFileInfo(files.at(1)).absoluteFilePath());
        // The list still names all four files, but the second one is gone from disk. Its entry is
        // hidden while the third stays visible, so an update goes by what exists and not by the
        // list alone.
        QVERIFY(QFile::remove(files.at(1)));
        Window()->UpdateRecentProjectsMacMenu(files);
        QVERIFY(!entries.at(1)->isVisible());
        QVERIFY(entries.at(2)->isVisible());
        QCOMPARE(Window()->GetRecentProjectActions(), entries);
    }

    // The settings button shows temperature and humidity; the switch the
    // project's air absorption.
    void airAbsorptionButtons()
    {
        // A new project gives known values to start from. The text at the end of the test, with 20
        // degrees, counts on the temperature such a project has.
        QVERIFY(NewProject());
        ProjectSettings* settings =
            m_application.GetProject()->GetProjectServiceProvider()->GetProjectSettings().data();
        settings->SetHumidity(60);
        // The button's text starts with the temperature and ends with the humidity. It is read
        // straight after the setter, with no wait, so the change has to reach the button within
        // the call. The line below that looks for a full stop makes sure that the numbers come
        // without decimals.
        const QString shown = Window()->GetAirAbsorptionSettingsButton()->text();
        QVERIFY2(shown.endsWith(QStringLiteral("| 60 %")) && shown.at(0).isDigit(), qPrintable(shown));
        QVERIFY(!Window()->GetAirAbsorptionSettingsButton()->text().contains(QLatin1Char('.')));
        // The state before is remembered and its opposite expected, so the test does not depend on
        // whether air absorption starts on or off.
        const bool before = settings->GetAirAbsorption();
        Action(QStringLiteral("actionAirAbsorptionEnable"))->trigger();
        QCOMPARE(settings->GetAirAbsorption(), !before);
        QCOMPARE(Window()->GetAirAbsorptionEnableButton()->isChecked(), !before);
        // Now the other direction: the project is changed without the action, and the button has
        // to follow. It also puts the setting back.
        settings->SetAirAbsorption(before);
        QCOMPARE(Window()->GetAirAbsorptionEnableButton()->isChecked(), before);
        // The action uses a tighter form than the button: "60%" here, "60 %" there. Both are built
        // from the same two settings and have to be kept apart when either is changed.
        QCOMPARE(Action(QStringLiteral("actionAirAbsorptionSettings"))->text(), QString::fromUtf8("20\u00b0 | 60%"));
    }

    void enabling_data()
    {
        // Each row is a page, the source groups of the project, how many of them are selected, the
        // format on the clipboard, and the action with its expected state. Where visible is false,
        // the last value is not compared, so in rows such as "venue hides the source actions" the
        // true at the end claims nothing.
        QTest::addColumn<int>("view");
        QTest::addColumn<QList<Trevalo::SourceGroupType>>("groups");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        using K = QList<Trevalo::SourceGroupType>;
        const K none;
        const K oneArray = {Trevalo::SourceGroupMainArray};
        const K oneSub = {Trevalo::SourceGroupSubArray};
        const K onePoint = {Trevalo::SourceGroupPointSource};
        // Built in a loop, as the rows need as many main arrays as it takes for adding another to
        // be refused. The two rows that use it show that the refusal concerns adding an array and
        // not importing sources as new.
        K fortyArrays;
        for (int i = 0; i < 40; ++i)
            fortyArrays << Trevalo::SourceGroupMainArray;
        QTest::newRow("40 main arrays disable adding one") << 2 << fortyArrays << 0 << ""
                                                           << "actionAddArray" << true << false;
        QTest::newRow("40 main arrays still import point sources as new") << 2 << fortyArrays << 0 << ""
                                                                          << "actionImportSourceAsNew" << true << true;
        QTest::newRow("one main array allows another") << 2 << oneArray << 0 << ""
                                                       << "actionAddArray" << true << true;
        // For the SUB array the bound is one: with one present, adding is disabled, with none it
        // is enabled. The paste row below holds pasting as new to the same bound, so the clipboard
        // is no way around it.
        QTest::newRow("one SUB array disables adding one") << 2 << oneSub << 0 << ""
                                                           << "actionAddSubArray" << true << false;
        QTest::newRow("no SUB array allows one") << 2 << none << 0 << ""
                                                 << "actionAddSubArray" << true << true;
        QTest::newRow("a copied SUB array cannot be pasted as a second") << 2 << oneSub << 0 << "Trevalo/SubArray"
                                                                         << "actionPasteNewSource" << true << false;
        // Pasting into a source depends on both sides: the format on the clipboard and the kind of
        // the selected source. The same clipboard is accepted by a main array here and refused by
        // a point source in the next row.
        QTest::newRow("a copied main array pastes into the selected one") << 3 << oneArray << 1 << "Trevalo/MainArray"
                                                                          << "actionPasteSource" << true << true;
        QTest::newRow("a copied main array does not paste into a point source")
            << 3 << onePoint << 1 << "Trevalo/MainArray"
            << "actionPasteSource" << true << false;
        QTest::newRow("nothing on the clipboard pastes nothing") << 2 << oneArray << 1 << ""
                                                                 << "actionPasteNewSource" << true << false;
        // Three outcomes for one action: hidden where the kind of source can never be split, shown
        // and enabled for a single array, shown but disabled when two are selected.
        QTest::newRow("split hidden for a point source") << 2 << onePoint << 1 << ""
                                                         << "actionSplitArray" << false << false;
        QTest::newRow("split for one paired array") << 2 << oneArray << 1 << ""
                                                    << "actionSplitArray" << true << true;
        QTest::newRow("split shown but disabled for two arrays")
            << 2 << K{Trevalo::SourceGroupMainArray, Trevalo::SourceGroupMainArray} << 2 << ""
            << "actionSplitArray" << true << false;
        QTest::newRow("rename for one source") << 4 << onePoint << 1 << ""
                                               << "actionRenameSource" << true << true;
        QTest::newRow("rename needs a selection") << 4 << onePoint << 0 << ""
                                                  << "actionRenameSource" << true << false;
        // On the devices page (6) the delete action does not take the selected main array,
        // although one source is selected. Compare page 2, where the source actions act on that
        // selection.
        QTest::newRow("devices: delete only additional amplifiers") << 6 << oneArray << 1 << ""
                                                                    << "actionDeleteSources" << true << false;
        QTest::newRow("devices: add additional amplifiers") << 6 << none << 0 << ""
                                                            << "actionAddAdditionalAmplifierGroup" << true << true;
        QTest::newRow("devices: no device to delete") << 6 << none << 0 << ""
                                                      << "actionDeleteAudioNetworkDevice" << true << false;
        QTest::newRow("sources: no additional amplifiers") << 2 << none << 0 << ""
                                                           << "actionAddAdditionalAmplifierGroup" << false << false;
        QTest::newRow("venue hides the source actions") << 1 << oneArray << 1 << ""
                                                        << "actionCopySource" << false << true;
        QTest::newRow("EASE for one point source") << 2 << onePoint << 1 << ""
                                                   << "actionExportEase" << true << true;
        QTest::newRow("no EASE for the SUB array") << 2 << oneSub << 1 << ""
                                                   << "actionExportEase" << true << false;
        // The general Print stays visible throughout and is switched by its enabled state alone.
        // It is off on pages 0, 1 and 7, and on page 3 when the project holds no sources.
        QTest::newRow("print disabled on Home") << 0 << oneArray << 1 << ""
                                                << "actionPrint" << true << false;
        QTest::newRow("print disabled on Venue") << 1 << oneArray << 1 << ""
                                                 << "actionPrint" << true << false;
        QTest::newRow("print disabled on Snapshots") << 7 << oneArray << 1 << ""
                                                     << "actionPrint" << true << false;
        QTest::newRow("print enabled on Sources") << 2 << oneArray << 1 << ""
                                                  << "actionPrint" << true << true;
        QTest::newRow("print disabled in an empty project") << 3 << none << 0 << ""
                                                            << "actionPrint" << true << false;
        // The page's own print entry behaves differently from the general one in the row above: in
        // an empty project it is hidden, not greyed. Its last column is therefore not compared.
        QTest::newRow("empty project hides the alignment print") << 3 << none << 0 << ""
                                                                 << "actionPrintAlignment" << false << true;
        QTest::newRow("venue shows the unsupported print disabled") << 1 << none << 0 << ""
                                                                    << "actionPrintNotSupported" << true << false;
        QTest::newRow("the 3D plot CSV needs its switch") << 4 << oneArray << 1 << ""
                                                          << "actionExportCsv3dPlotData" << false << true;
        QTest::newRow("the 3D plot PNG on its page") << 4 << oneArray << 1 << ""
                                                     << "actionExportPng3dPlot" << true << true;
    }

    void enabling()
    {
        QFETCH(int, view);
        QFETCH(QList<Trevalo::SourceGroupType>, groups);
        QFETCH(int, selected);
        QFETCH(QString, clipboard);
        QFETCH(QString, action);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        // The clipboard takes ownership of this object, so it must not be deleted here. It is
        // handed over even when the row names no format, which clears out whatever an earlier row
        // or program had put there.
        auto* data = new QMimeData;
        if (!clipboard.isEmpty())
            data->setData(clipboard, QByteArray("x"));
        // Set before Prepare, so that page, groups and selection are put up with the clipboard
        // already in its final state. The content is a single letter, because the rows turn on the
        // name of the format alone.
        QGuiApplication::clipboard()->setMimeData(data);
        Prepare(view, groups, selected);
        QCOMPARE(Action(action)->isVisible(), visible);
        // An action that is hidden cannot be used, whatever its enabled state, so that state is
        // compared for visible ones only.
        if (visible)
            QCOMPARE(Action(action)->isEnabled(), enabled);
        QGuiApplication::clipboard()->clear();
    }

    // Auto splay follows the selected main array on the source pages, and
    // a deleted array leaves nothing behind.
    void autoSplayFollowsTheTrackedArray()
    {
        // One main array, selected, on the sources page: the case in which auto splay has
        // something to act on. The selected array is then tracked across the page changes below.
        Prepare(V::ViewSources, {Trevalo::SourceGroupMainArray}, 1);
        QAction* autoSplay = Action(QStringLiteral("actionAutoSplay"));
        QVERIFY(autoSplay->isVisible());
        Pages()->setCurrentIndex(V::ViewDevices);
        // Leaving for the devices page has to hide and disable the action, and coming back has to
        // bring it up again without a new selection.
        QVERIFY(!autoSplay->isVisible());
        QVERIFY(!autoSplay->isEnabled());
        Pages()->setCurrentIndex(V::ViewSources);
        QVERIFY(autoSplay->isVisible());
        // Removes the very array the action is tied to, while the page that shows the action is
        // still open.
        Groups()->RemoveSourceGroup(Groups()->GetSelectedSource());
        // Objects released with deleteLater() go only when their deferred delete event is handled.
        // Sending those events here makes sure that such objects are really gone before the update
        // below runs; a pointer kept too long would then be noticed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Window()->UpdateActions();
        QVERIFY(!autoSplay->isVisible());
        Pages()->setCurrentIndex(V::ViewHome);
    }

    void printMenusFollowThePage_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("enabled");
        // Prints nothing on Home (0), Venue (1) and Snapshots (7); the other six pages have their
        // print menus enabled. A page added or moved changes these numbers.
        for (int view = 0; view < 9; ++view)
            QTest::newRow(qPrintable(QStringLiteral("page %1").arg(view)))
                << view << (view != 0 && view != 1 && view != 7);
    }

    void printMenusFollowThePage()
    {
        QFETCH(int, view);
        QFETCH(bool, enabled);
        Pages()->setCurrentIndex(view);
        // The print menu and the preview menu are expected to switch together, so a page that can
        // be printed can also be previewed.
        QCOMPARE(Window()->GetPrintMenu()->isEnabled(), enabled);
        QCOMPARE(Window()->GetPrintPreviewMenu()->isEnabled(), enabled);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // Exactly one visible action carries Ctrl+P, the one that prints the page.
    void printKeyOwner_data()
    {
        // Owner is the object name of the one visible action that should hold Ctrl+P; an empty one
        // means that there is none. On the sources page and the rigging plot the owner changes
        // with the kind of the selected source.
        QTest::addColumn<int>("view");
        QTest::addColumn<QList<Trevalo::SourceGroupType>>("groups");
        QTest::addColumn<QString>("owner");
        using K = QList<Trevalo::SourceGroupType>;
        const K array = {Trevalo::SourceGroupMainArray};
        const K point = {Trevalo::SourceGroupPointSource};
        const K sub = {Trevalo::SourceGroupSubArray};
        QTest::newRow("home: none") << 0 << array << "";
        QTest::newRow("venue: not supported") << 1 << array << "actionPrintNotSupported";
        QTest::newRow("sources, main array: setup data") << 2 << array << "actionPrintMainArrayDesign";
        QTest::newRow("sources, point source") << 2 << point << "actionPrintPointSource";
        QTest::newRow("sources, SUB array") << 2 << sub << "actionPrintSubArrayDesign";
        QTest::newRow("alignment") << 3 << array << "actionPrintAlignment";
        QTest::newRow("3D plot") << 4 << array << "actionPrint3dPlot";
        QTest::newRow("rigging plot, main array") << 5 << array << "actionPrintRiggingPlot";
        QTest::newRow("rigging plot, point source") << 5 << point << "actionPrintRiggingPlotPointSource";
        QTest::newRow("devices") << 6 << array << "actionPrintAmplifiersSetup";
        QTest::newRow("snapshots: hidden, so none") << 7 << array << "";
        QTest::newRow("parts list") << 8 << array << "actionPrintPartsList";
    }

    void printKeyOwner()
    {
        QFETCH(int, view);
        QFETCH(QList<Trevalo::SourceGroupType>, groups);
        QFETCH(QString, owner);
        // The number of groups is passed as the selection, so all groups of the row are selected.
        Prepare(view, groups, groups.size());
        QStringList carriers;
        // Searches the whole tree and not just the window's own actions, as a second carrier
        // inside a page would disturb the key just as much.
        for (QAction* action : Window()->findChildren<QAction*>())
        {
            // Enabled is deliberately not part of the condition: a visible placeholder that is
            // disabled still counts as the owner, as in the venue row.
            if (action->isVisible() && action->shortcut() == QKeySequence(QStringLiteral("Ctrl+P")))
                carriers << action->objectName();
        }
        // Comparing lists and not looking for a name catches the harmful case of two carriers. Qt
        // reports a key shared by two usable actions as ambiguous and triggers neither.
        QCOMPARE(carriers, owner.isEmpty() ? QStringList() : QStringList{owner});
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // Ctrl+P runs the printout its owner on the page stands for; where the
    // owner is hidden or disabled the key does nothing. It follows the
    // page's own print entries, not the general Print, which an empty
    // project disables.
    void printKeyPrintsThePage_data()
    {
        // Printout names the print action that has to fire; empty means that the key has no
        // effect. Unlike in printKeyOwner the number of selected sources is a column of its own,
        // because the same array selected or not makes the difference between a printout and
        // nothing.
        QTest::addColumn<int>("view");
        QTest::addColumn<QList<Trevalo::SourceGroupType>>("groups");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("printout");
        using K = QList<Trevalo::SourceGroupType>;
        const K array = {Trevalo::SourceGroupMainArray};
        const K point = {Trevalo::SourceGroupPointSource};
        QTest::newRow("home: nothing") << 0 << array << 1 << "";
        QTest::newRow("venue: the disabled placeholder, nothing") << 1 << array << 1 << "";
        QTest::newRow("sources, main array: setup data") << 2 << array << 1 << "actionPrintMainArrayDesign";
        QTest::newRow("sources, nothing selected: no owner") << 2 << array << 0 << "";
        QTest::newRow("alignment, empty project: hidden, nothing") << 3 << K() << 0 << "";
        QTest::newRow("3D plot, empty project: the page's printout") << 4 << K() << 0 << "actionPrint3dPlot";
        QTest::newRow("rigging plot, nothing selected: hidden, nothing") << 5 << array << 0 << "";
        QTest::newRow("rigging plot, point source") << 5 << point << 1 << "actionPrintRiggingPlotPointSource";
        QTest::newRow("devices") << 6 << array << 1 << "actionPrintAmplifiersSetup";
        QTest::newRow("snapshots: the disabled placeholder, nothing") << 7 << array << 1 << "";
        QTest::newRow("parts list") << 8 << array << 1 << "actionPrintPartsList";
    }

    void printKeyPrintsThePage()
    {
        QFETCH(int, view);
        QFETCH(QList<Trevalo::SourceGroupType>, groups);
        QFETCH(int, selected);
        QFETCH(QString, printout);
        Prepare(view, groups, selected);
        // Takes the place of the window's usual command services for the length of the key press.
        // It records the dialogs asked for and cancels them, so no print dialog waits for an
        // answer and nothing is printed. The window is given a pointer to this local object, so it
        // has to be set back to null before the function ends.
        CancellingServices services(&m_application, nullptr);
        Window()->SetCommandServices(&services);
        QStringList seen;
        {
            // The context object of the connections below. When the block ends it is destroyed and
            // takes them with it, so none of the lambdas, which write to the local list seen, can
            // run later.
            QObject recorder;
            // Listens to everything whose name begins with actionPrint, not just the expected
            // action, so that a wrong or additional printout is recorded as well.
            for (QAction* action : Window()->findChildren<QAction*>(QRegularExpression(QStringLiteral("^actionPrint"))))
                connect(action, &QAction::triggered, &recorder, [&seen, action]() { seen << action->objectName(); });
            // Without a window manager a closed box hands the focus back to
            // nobody; the key's shortcut needs the window active.
            QApplication::setActiveWindow(Window());
            QVERIFY(QTest::qWaitForWindowActive(Window()));
            QTest::keyClick(Window(), Qt::Key_P, Qt::ControlModifier);
        }
        Window()->SetCommandServices(nullptr);
        QCOMPARE(seen, printout.isEmpty() ? QStringList() : QStringList{printout});
        // The second half of the check: the action did not only fire, it got as far as asking for
        // exactly one print dialog. Where no printout is expected there must be no dialog either.
        QCOMPARE(services.dialogs, printout.isEmpty() ? QStringList() : QStringList{QStringLiteral("QPrintDialog")});
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // The toolbar's navigation part looks as its control picture does, by
    // day and by night, within a small tolerance for font rendering.
    void toolbarLooksAsItsControlImage_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("night") << false;
        QTest::newRow("day") << true;
    }

    void toolbarLooksAsItsControlImage()
    {
        QFETCH(bool, dayMode);
        QVERIFY(NewProject());
        // Through the other mode, so the mode's style sheet is applied anew
        // whatever ran before.
        m_application.GetPreferences()->SetDayMode(!dayMode);
        // The two calls belong together. Setting a mode that is already on may change nothing,
        // whereas going through the opposite one makes this second call a real change in either
        // case.
        m_application.GetPreferences()->SetDayMode(dayMode);
        Pages()->setCurrentIndex(V::ViewSources);
        // Leaves a maximised or full-screen state, in which the window would not take the size
        // asked for in the next lines.
        Window()->showNormal();
        Window()->setFocus();
        TestSupport::ResizeShown(Window(), 1400, 850);
        QCoreApplication::processEvents();
        QToolBar* bar = Window()->findChild<QToolBar*>(QStringLiteral("mainToolBar"));
        QVERIFY(bar);
        // The bar as laid out with the look's spacing, not one pass behind.
        bar->layout()->activate();
        // The spacing comes from the look. A different number means that the style has not reached
        // the layout, and the picture would differ for that reason alone, so it is checked before
        // the picture.
        QCOMPARE(bar->layout()->spacing(), 9);
        // Home, menus, navigation: nothing there depends on the user or the
        // version.
        const QRect part(0, 0, qMin(bar->width(), 770), bar->height());
        // The area is at most 770 wide, or the whole bar if that is narrower. The last argument of
        // the comparison below grows with the picture: 770 by 50 makes 38,500 pixels and so 77,
        // well under the hundreds that a wrong button costs.
        const QImage image = bar->grab(part).toImage();
        // Antialiased icon edges may differ a little between renderers; a
        // missing or wrongly coloured button differs in hundreds of pixels.
        const QString mismatch = TestSupport::CheckRendering(image, QStringLiteral(TREVALO_CONTROL_IMAGES),
            QStringLiteral(TREVALO_TEST_BINARY_DIR "/render-report"),
            QStringLiteral("toolbar_%1").arg(dayMode ? QStringLiteral("day") : QStringLiteral("night")), 24,
            image.width() * image.height() / 500);
        // The text of the mismatch doubles as the failure message; an empty one means that the
        // picture is close enough.
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        Pages()->setCurrentIndex(V::ViewHome);
        m_application.GetPreferences()->SetDayMode(false);
    }

    // A long project name or author is cut in the toolbar, the whole text
    // in its tooltip as it was typed: the project block, the version and
    // the logo keep their place in a window of a 1 366-pixel screen, none
    // of them in the toolbar's "»" menu. A name of two lines shows its
    // first, cut.
    void toolbarCutsALongNameOrAuthor_data()
    {
        // The two flags say whether the name and the author are expected to be cut. A long text in
        // one label must not cut the other, which is why they are tested singly and together.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("author");
        QTest::addColumn<bool>("nameCut");
        QTest::addColumn<bool>("authorCut");
        // Long enough to overflow, and with tags and an "&" in it, so that a label which treats
        // its text as rich text or looks for a mnemonic shows something other than what was typed.
        const QString longText = QStringLiteral(
            "<b>Stadium</b> open air, main stage and delay towers, festival weekend 2027 & more, second revision");
        QTest::newRow("short name and author show whole")
            << QStringLiteral("Arena") << QStringLiteral("<i>Crew</i>") << false << false;
        QTest::newRow("a long name") << longText << QStringLiteral("Crew") << true << false;
        QTest::newRow("a long author") << QStringLiteral("Arena") << longText << false << true;
        QTest::newRow("both long") << longText << longText + longText << true << true;
        // This name is short and yet counts as cut: only the first line is shown. The label reads
        // "Arena" with an ellipsis, and the tooltip holds both lines.
        QTest::newRow("a name of two lines")
            << QStringLiteral("Arena\nsecond line") << QStringLiteral("Crew") << true << false;
    }
    void toolbarCutsALongNameOrAuthor()
    {
        QFETCH(QString, name);
        QFETCH(QString, author);
        QFETCH(bool, nameCut);
        QFETCH(bool, authorCut);
        QVERIFY(NewProject());
        TestSupport::ResizeShown(Window(), 1366, 738);
        // A window system may apply a new size later than it was asked for, so the size is waited
        // for. How much text fits depends on it.
        QTRY_COMPARE(Window()->size(), QSize(1366, 738));
        m_application.GetProject()->SetName(name);
        m_application.GetProject()->SetAuthor(author);
        m_application.SetChanged(false);
        QToolBar* bar = Window()->findChild<QToolBar*>(QStringLiteral("mainToolBar"));
        QVERIFY(bar);
        // Every widget of the toolbar in the toolbar itself: the extension
        // button shows only for what does not fit.
        const auto outside = [bar]() {
            // Returns a readable list of what is not in its place, and an empty string when all is
            // well. That way the same function serves as the condition and as the failure message.
            QStringList names;
            const QList<QAction*> actions = bar->actions();
            for (int i = 0; i < actions.size(); ++i)
            {
                // Actions for which the toolbar has no widget give null and are skipped. A widget
                // that does not fit is hidden by the toolbar's layout, so not being visible is the
                // sign to look for.
                const QWidget* widget = bar->widgetForAction(actions.at(i));
                if (widget && !widget->isVisible())
                    names << QStringLiteral("%1 (%2)").arg(i).arg(widget->objectName());
            }
            // The name that Qt itself gives to the button with the double arrow. It may exist
            // while hidden, so being found is not enough.
            const auto* extension = bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
            if (extension && extension->isVisible())
                names << QStringLiteral("the extension button");
            return names.join(QLatin1String(", "));
        };
        QTRY_VERIFY2(outside().isEmpty(), qPrintable(outside()));
        for (const auto& [objectName, whole, cut] : {std::make_tuple("lblToolBarProjectName", name, nameCut),
                 std::make_tuple("lblToolBarAuthor", author, authorCut)})
        {
            const auto* label = bar->findChild<QLabel*>(QLatin1String(objectName));
            QVERIFY(label);
            QVERIFY(label->isVisible());
            QVERIFY(TestSupport::ShownAsTyped(label));
            // Once the toolbar has laid out the new text.
            QTRY_VERIFY(label->width() >= label->sizeHint().width());
            // The uncut case: the label has the text as it was given, tags included, and no
            // tooltip, as there would be nothing more to tell.
            if (!cut)
            {
                QCOMPARE(label->text(), whole);
                QVERIFY(label->toolTip().isEmpty());
                continue;
            }
            // 0x2026 is the single character for an ellipsis, not three full stops, and so exactly
            // one character has to come off in the next line.
            QVERIFY2(label->text().endsWith(QChar(0x2026)), qPrintable(label->text()));
            // What is left without the ellipsis must be the beginning of the full text. A label
            // that dropped something from the middle, or escaped the tags, would fail here.
            QVERIFY(whole.startsWith(label->text().chopped(1)));
            QVERIFY(!label->text().contains(QLatin1Char('\n')));
            QCOMPARE(TestSupport::ShownToolTip(label->toolTip()), whole);
        }
        // Keeps a picture for a person to look at. Its name comes from the row, with spaces
        // replaced: "a long name" becomes toolbar_a_long_name.png.
        QVERIFY(bar->grab().save(TestSupport::ReviewPicture(
            QStringLiteral("toolbar_%1.png")
                .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))))));
        // A new project drops the long texts, so the toolbar is back to its short ones for the
        // next row or test.
        QVERIFY(NewProject());
    }

    // At the window's least width the toolbar's last blocks move into its
    // extension: Tab reaches it after the bar's last button, Space opens
    // it and shows them, Space again folds it, and Tab goes on from it.
    void toolbarExtensionOpensByKeys()
    {
        QVERIFY(OpenArena(QStringLiteral("Toolbar extension.kvpr")));
        // Remembered because the test shrinks the shared window and gives it back its size in the
        // last line.
        const QSize before = Window()->size();
        TestSupport::ResizeShown(Window(), Window()->minimumSize());
        QTRY_COMPARE(Window()->size(), Window()->minimumSize());
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        auto* bar = Window()->findChild<QToolBar*>(QStringLiteral("mainToolBar"));
        QWidget* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        QTRY_VERIFY(extension->isVisible());
        // The starting point is chosen as the last button that takes the focus in the bar, so that
        // a single Tab has to land on the extension. Tab as the reason makes it look like keyboard
        // use.
        Window()->GetAirAbsorptionSettingsButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), extension);
        // What the bar has no room for: the widgets of its hidden items.
        QList<QWidget*> folded;
        // Worked out while the extension is still folded. Once it is open these widgets are
        // visible, and the same question would give an empty list.
        for (QAction* item : bar->actions())
        {
            QWidget* widget = bar->widgetForAction(item);
            if (widget && !widget->isVisible())
                folded << widget;
        }
        // Both checks below ask something about all members of this list, and for an empty list
        // that is true without looking. This line keeps them from passing on nothing.
        QVERIFY(!folded.isEmpty());
        const auto allShown = [&folded]() {
            return std::all_of(folded.cbegin(), folded.cend(), [](QWidget* w) { return w->isVisible(); });
        };
        QTest::keyClick(extension, Qt::Key_Space);
        QTRY_VERIFY(allShown());
        // Sent to whatever has the focus now and not to the extension by name, so the test also
        // fails if opening it has moved the focus to a widget that does not fold it again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(std::none_of(folded.cbegin(), folded.cend(), [](QWidget* w) { return w->isVisible(); }));
        QCOMPARE(QApplication::focusWidget(), extension);
        QTest::keyClick(extension, Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget() != extension);
        // Tab has to leave the toolbar altogether. Landing on another of its widgets would send
        // the user round inside the bar.
        QVERIFY2(!bar->isAncestorOf(QApplication::focusWidget()),
            qPrintable(TestSupport::DescribeWidget(QApplication::focusWidget())));
        TestSupport::ResizeShown(Window(), before);
    }

    // The toolbar's blocks keep their places whatever look was taken and
    // left meanwhile: a change of look lays the bar out anew.
    void toolbarKeepsItsPlacesAcrossLooks()
    {
        QVERIFY(OpenArena(QStringLiteral("Toolbar places.kvpr")));
        auto* bar = Window()->findChild<QToolBar*>(QStringLiteral("mainToolBar"));
        // Position and width of each widget in the bar as text, so that a difference shows in the
        // failure message as two readable lists.
        const auto places = [bar]() {
            QStringList each;
            for (QAction* item : bar->actions())
            {
                if (const QWidget* widget = bar->widgetForAction(item))
                    each << QStringLiteral("%1,%2").arg(widget->x()).arg(widget->width());
            }
            return each;
        };
        const bool day = m_application.GetPreferences()->IsDayMode();
        QTRY_VERIFY(bar->isVisible());
        const QStringList before = places();
        // First the other look, then the one the test began with. The places are compared after
        // both changes, so an error that only shows on the way back is found too, and the look
        // ends as it was.
        for (const bool look : {!day, day})
        {
            m_application.GetPreferences()->SetDayMode(look);
            // Compared with waiting, as the layout may follow the style change only once events
            // have been handled.
            QTRY_COMPARE(places(), before);
        }
    }

    // On every page each submenu a menu shows enabled opens by its letter
    // (Alt+F, I opens Import on the Venue page) and shows an entry; one
    // whose entries the page hides shows disabled, keeps its place, and
    // its letter opens nothing and leaves the menu open to go on in.
    void submenusOpenByTheirLettersOnEveryPage_data()
    {
        QTest::addColumn<int>("page");
        for (const V::ViewType page : {V::ViewHome, V::ViewVenue, V::ViewSources, V::ViewAlignment, V::View3dPlot,
                 V::ViewRiggingPlot, V::ViewDevices, V::ViewSnapshots, V::ViewPartList})
            QTest::newRow(qPrintable(QStringLiteral("page %1").arg(int(page)))) << int(page);
    }
    void submenusOpenByTheirLettersOnEveryPage()
    {
        QFETCH(int, page);
        // Finds the first "&" that is followed by another character than "&" and returns that
        // character: in "E&xit" the match is at 1, the character at 2, the result X. Capitals are
        // needed because Qt's key codes for letters equal the codes of the capitals. Without a
        // match the result is a null character, which the loop over the titles uses to skip a
        // title.
        const auto letter = [](const QString& text) {
            const int at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
            return at < 0 ? QChar() : text.at(at + 1).toUpper();
        };
        // Separators do not count: a submenu that shows nothing else is empty to the user and has
        // to appear disabled.
        const auto showsAnEntry = [](QMenu* menu) {
            for (QAction* action : menu->actions())
                if (action->isVisible() && !action->isSeparator())
                    return true;
            return false;
        };
        Pages()->setCurrentIndex(page);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QStringList faults;
        int opened = 0;
        for (QAction* title : Window()->menuBar()->actions())
        {
            QMenu* menu = title->menu();
            if (!menu || !title->isVisible() || letter(title->text()).isNull())
                continue;
            // The size is taken before the menu opens and compared afterwards. A submenu without
            // entries may be greyed when the menu shows, but it must not be taken out, or the
            // entries below it would move.
            const int entries = menu->actions().size();
            // Remembers which submenus were enabled before the menu was opened, for the check
            // after it has closed.
            QList<QAction*> enabledBefore;
            for (QAction* entry : menu->actions())
            {
                if (entry->menu() && entry->isEnabled())
                    enabledBefore << entry;
            }
            QTest::keyClick(Window()->windowHandle(), Qt::Key(letter(title->text()).unicode()), Qt::AltModifier);
            QTRY_VERIFY(menu->isVisible());
            QCOMPARE(menu->actions().size(), entries);
            for (QAction* entry : menu->actions())
            {
                QMenu* submenu = entry->menu();
                if (!submenu || !entry->isVisible())
                    continue;
                const QString where = UiUtilities::WithoutMnemonic(title->text()) + QStringLiteral(" > ")
                    + UiUtilities::WithoutMnemonic(entry->text());
                QTest::keyClick(menu, Qt::Key(letter(entry->text()).unicode()));
                // Three things are asked of a disabled submenu: it really has nothing to show, its
                // letter does not open it, and the menu around it stays open. Each is noted as a
                // fault of its own, so one does not hide the others.
                if (!entry->isEnabled())
                {
                    if (showsAnEntry(submenu))
                        faults << where + QStringLiteral(" shows disabled with entries");
                    // Gives a submenu that opens with a delay the chance to do so, as otherwise
                    // its absence right after the key would prove little.
                    QCoreApplication::processEvents();
                    if (submenu->isVisible())
                        faults << where + QStringLiteral(" opened disabled");
                    if (!menu->isVisible())
                        faults << where + QStringLiteral(": its letter closed the menu");
                    // Opens the menu again if the letter has closed it. The fault is already
                    // noted, and the loop needs the menu open to test the entries that remain.
                    if (!menu->isVisible())
                        QTest::keyClick(
                            Window()->windowHandle(), Qt::Key(letter(title->text()).unicode()), Qt::AltModifier);
                    QTRY_VERIFY(menu->isVisible());
                    continue;
                }
                if (!showsAnEntry(submenu))
                    faults << where + QStringLiteral(" shows no entry");
                // A wait that returns false and not a macro that leaves the function, so one
                // submenu that fails to open is noted and the walk goes on.
                if (!QTest::qWaitFor([submenu] { return submenu->isVisible(); }, 2000))
                {
                    faults << where + QStringLiteral(" did not open by its letter");
                    continue;
                }
                ++opened;
                // Escape goes to the submenu and closes only that; the menu around it has to stay
                // open for the next letter.
                QTest::keyClick(submenu, Qt::Key_Escape);
                QTRY_VERIFY(!submenu->isVisible());
            }
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY(!menu->isVisible());
            // Closed, the menu leaves no submenu disabled for being empty:
            // the shortcuts of the entries another page shows there act.
            for (QAction* entry : enabledBefore)
            {
                // A submenu is greyed only for the time its menu is open. If it stayed disabled,
                // the keys of the actions in it would be dead after the user goes to a page where
                // they apply.
                if (!entry->isEnabled())
                    faults << UiUtilities::WithoutMnemonic(title->text()) + QStringLiteral(" > ")
                            + UiUtilities::WithoutMnemonic(entry->text()) + QStringLiteral(" stays disabled");
            }
        }
        // The menu bar still has a title selected after its menu was closed. This makes it give
        // the keys back.
        QTest::keyClick(Window()->menuBar(), Qt::Key_Escape);
        Pages()->setCurrentIndex(V::ViewHome);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // Guards against a walk that found no submenu to open and therefore no fault.
        QVERIFY(opened > 0);
    }

    // In every menu and submenu of the menu bar, by day and by night, the
    // entry the keys are on is drawn apart from the entries beside it on
    // the screen (a lone entry apart from itself off the keys), so that
    // Return opens an entry the user sees: the example projects' submenus
    // drew the entry under the keys as the rest of the menu. The menus are
    // walked as a user walks them: Alt and the title's letter, Down to
    // each entry, Right into a submenu and Left back; in a window built
    // beside an example folder of series with and without systems.
    void everyMenuMarksTheEntryUnderTheKeys_data() { AddLookRows(); }
    // Works in two passes. The first goes through the menus by keys and compares pictures, noting
    // the menus it has been in; the second follows the menu structure without keys and reports a
    // menu with usable entries that the first one never got to.
    void everyMenuMarksTheEntryUnderTheKeys()
    {
        QFETCH(bool, dayMode);
        // Holds the example folder and, beside it, a folder that plays the part of the
        // application's own. It is deleted with its content when the test ends.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // One series with a single project, and one with two projects of its own and a further
        // folder below it, so that submenus of different depth come about.
        for (const char* project : {"ExampleProjects/Basalt/Arena.kvpr", "ExampleProjects/Jasper/Hall.kvpr",
                 "ExampleProjects/Jasper/Club.kvpr", "ExampleProjects/Jasper/J8/Stadium.kvpr"})
        {
            const QString path = root.filePath(QLatin1String(project));
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QVERIFY(QFile::copy(CopyOfExampleProject(m_folder, QStringLiteral("Example entry.kvpr")), path));
            // The copy is made under the same name in each round, so the one just used is taken
            // away before the next is asked for.
            QFile::remove(m_folder.filePath(QStringLiteral("Example entry.kvpr")));
        }
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
        // Has to come before the window below is made, as that window is to find the example
        // projects. The shared window was built without them.
        ExampleProjectProvider::SetApplicationDirPath(root.filePath(QStringLiteral("bin")));
        // Scope guards act on every way out, including the return inside a failing check. Locals
        // go in reverse order, so the window made further down is destroyed first, then the look
        // is put back, and then the path is cleared.
        const auto noExamples = qScopeGuard([] { ExampleProjectProvider::SetApplicationDirPath(QString()); });
        const bool wasDay = m_application.GetPreferences()->IsDayMode();
        m_application.GetPreferences()->SetDayMode(dayMode);
        const auto restore = qScopeGuard([&] {
            m_application.GetPreferences()->SetDayMode(wasDay);
            m_application.SetChanged(false);
        });
        QVERIFY(OpenArena(QStringLiteral("Marked entries.kvpr")));
        // A second window on the same application object. It lives on the stack, so nothing else
        // may delete it.
        MainWindow window(&m_application);
        QVERIFY(ShowOwnWindow(window));
        // The page where the Print submenus' entries act.
        window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->setCurrentIndex(V::ViewSources);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The letter after the first single "&", as a capital, to be used as a key code; null if
        // there is none.
        const auto letter = [](const QString& text) {
            const int at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
            return at < 0 ? QChar() : text.at(at + 1).toUpper();
        };
        // The colour most of an entry's place is drawn in: its ground.
        const auto ground = [](const QImage& image, const QRect& place) {
            // Counts the pixels of each colour and takes the most frequent. In an entry where
            // 1,800 pixels are background and 200 belong to the text, the background wins, so text
            // and icon do not disturb the comparison.
            QHash<QRgb, int> counts;
            // Cut to the picture, so that an entry reaching past its edge does not lead to reading
            // pixels that are not there.
            const QRect inside = place & image.rect();
            for (int y = inside.top(); y <= inside.bottom(); ++y)
            {
                for (int x = inside.left(); x <= inside.right(); ++x)
                    ++counts[image.pixel(x, y)];
            }
            QRgb most = 0;
            // Starts at -1 so that the first colour is taken in any case. If the place lies wholly
            // outside the picture there is no colour, and the result is 0.
            int count = -1;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            {
                if (it.value() > count)
                    std::tie(most, count) = std::make_pair(it.key(), it.value());
            }
            return most;
        };
        // The entries at which the Down key is expected to stop, in their order. Section captions
        // are widgets inside the menu and no entries to choose, so they are left out like
        // separators and disabled entries.
        const auto entries = [](const QMenu* menu) {
            QList<QAction*> shown;
            for (QAction* action : menu->actions())
            {
                if (action->isVisible() && !action->isSeparator() && action->isEnabled()
                    && !qobject_cast<QWidgetAction*>(action))
                    shown << action;
            }
            return shown;
        };
        QStringList faults;
        // Serves twice: a submenu already in the set is not entered again, and the second pass
        // reads from it what was left out.
        QSet<const QMenu*> walked;
        int marked = 0;
        // The menu is open with the keys on its first entry.
        std::function<void(QMenu*, const QString&)> walk = [&](QMenu* menu, const QString& where) {
            // Noted before the entries are visited. The function calls itself for submenus, which
            // is why it is a std::function with a name and not a plain lambda. A check macro that
            // fails in here leaves only this call, not the whole test.
            walked.insert(menu);
            const QList<QAction*> shown = entries(menu);
            for (int at = 0; at < shown.size(); ++at)
            {
                QAction* entry = shown.at(at);
                const QString name = where + QStringLiteral(" > ") + UiUtilities::WithoutMnemonic(entry->text());
                // No key for the first entry, because the menu was opened by keys and already
                // stands on it. One Down too many would shift all the steps that follow.
                if (at > 0)
                    QTest::keyClick(menu, Qt::Key_Down);
                if (!QTest::qWaitFor([&] { return menu->activeAction() == entry; }, 2000))
                {
                    faults << name + QStringLiteral(": Down did not reach it");
                    // Gives up on this menu: from here on the place of the keys is unknown, and
                    // each further entry would be reported for the same reason.
                    return;
                }
                const QRect place = menu->actionGeometry(entry);
                // The screen shows what the menu drew once it has painted:
                // the entry and its neighbour in one picture.
                bool apart = false;
                if (shown.size() > 1)
                {
                    // The neighbour is the entry before, or the second one when the first is being
                    // tested. With three entries the pairs are 0 and 1, 1 and 0, 2 and 1. Any
                    // neighbour off the keys would do, as the entry under them only has to look
                    // different from it.
                    const QRect beside = menu->actionGeometry(shown.at(at == 0 ? 1 : at - 1));
                    apart = QTest::qWaitFor(
                        [&] {
                            // A fresh picture for each attempt. Both grounds come from the same
                            // one, so a repaint in between cannot make them differ.
                            const QImage screen = MainWindowTesting::ScreenPicture(menu);
                            return ground(screen, place) != ground(screen, beside);
                        },
                        2000);
                }
                else
                {
                    // A lone entry off the keys, and back.
                    menu->setActiveAction(nullptr);
                    // There is no neighbour to compare with, so the same place is pictured twice,
                    // first with no entry active. Waiting for the menu to have let go, and for the
                    // turn to end, makes sure that the first picture is really without the mark.
                    QTRY_VERIFY(!menu->activeAction());
                    TestSupport::EndTurn();
                    const QRgb off = ground(MainWindowTesting::ScreenPicture(menu), place);
                    // Brings the keys back to the only entry. The walk also needs this afterwards,
                    // as it goes on from the active entry.
                    QTest::keyClick(menu, Qt::Key_Down);
                    QTRY_COMPARE(menu->activeAction(), entry);
                    apart = QTest::qWaitFor(
                        [&] { return ground(MainWindowTesting::ScreenPicture(menu), place) != off; }, 2000);
                }
                if (apart)
                    ++marked;
                else
                {
                    // The fault goes into the list first, so that the list's size gives the
                    // picture below a number that no other picture of this row has.
                    faults << name + QStringLiteral(": the entry under the keys looks as the entries off them");
                    QVERIFY(MainWindowTesting::ScreenPicture(menu).save(TestSupport::ReviewPicture(
                        QStringLiteral("menu-unmarked-%1-%2.png").arg(dayMode ? "day" : "night").arg(faults.size()))));
                }
                if (QMenu* submenu = entry->menu(); submenu && !walked.contains(submenu))
                {
                    // Right opens the submenu and puts the keys on its first entry, which is the
                    // state that walk expects to start from.
                    QTest::keyClick(menu, Qt::Key_Right);
                    if (!QTest::qWaitFor([&] { return submenu->isVisible(); }, 2000))
                    {
                        faults << name + QStringLiteral(": Right did not open it");
                        continue;
                    }
                    walk(submenu, name);
                    // Left folds the submenu again. The keys have to be back on the entry that
                    // opened it, or the next Down would start from the wrong place.
                    QTest::keyClick(submenu, Qt::Key_Left);
                    QTRY_VERIFY(!submenu->isVisible());
                    QTRY_COMPARE(menu->activeAction(), entry);
                }
            }
        };
        for (QAction* title : window.menuBar()->actions())
        {
            QMenu* menu = title->menu();
            if (!menu || !title->isVisible() || letter(title->text()).isNull())
                continue;
            QTest::keyClick(window.windowHandle(), Qt::Key(letter(title->text()).unicode()), Qt::AltModifier);
            QTRY_VERIFY(menu->isVisible());
            walk(menu, UiUtilities::WithoutMnemonic(title->text()));
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY(!menu->isVisible());
        }
        QTest::keyClick(window.menuBar(), Qt::Key_Escape);
        // Every submenu the menu bar's menus hold, at any depth, with an
        // entry that acts here.
        QStringList unwalked;
        // Follows the structure of the menus at any depth and enters submenus whether or not they
        // were walked. Those without a usable entry on this page are passed over, as there is
        // nothing in them for the keys to mark.
        std::function<void(const QMenu*, const QString&)> reach = [&](const QMenu* menu, const QString& where) {
            if (!walked.contains(menu) && !entries(menu).isEmpty())
                unwalked << where;
            for (const QAction* action : menu->actions())
            {
                if (action->menu())
                    reach(action->menu(), where + QStringLiteral(" > ") + UiUtilities::WithoutMnemonic(action->text()));
            }
        };
        for (const QAction* title : window.menuBar()->actions())
        {
            if (title->menu() && title->isVisible())
                reach(title->menu(), UiUtilities::WithoutMnemonic(title->text()));
        }
        // Hidden and not closed, as the window is a local object whose end comes with the
        // function. It is off the screen before the results are judged.
        window.hide();
        QVERIFY2(unwalked.isEmpty(), qPrintable(unwalked.join(QStringLiteral(", "))));
        // The example projects' menus among those walked.
        QVERIFY(walked.size() >= 15);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // A lower bound on the entries that passed, so that a walk which ended early and found no
        // faults does not count as success. The number is given as the message.
        QVERIFY2(marked > 60, qPrintable(QString::number(marked)));
    }

    // A disabled entry looks disabled in every menu the window holds (the
    // menu bar's with their submenus, the toolbar's, the dock's and the
    // sections' "more" menus, the lists' context menus) and in Qt's own
    // context menu of a field, by day and by night, on every page: its
    // text is drawn in a colour no enabled entry's text has. Each menu is
    // opened as a user opens it, so that the submenus a page leaves empty
    // are disabled as they show.
    void disabledMenuEntriesLookDisabledOnEveryPage()
    {
        QVERIFY(OpenArena(QStringLiteral("Disabled menu entries.kvpr")));
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        // The colour an entry's text is drawn in: the grey of its place
        // farthest from the background, the commonest colour (the glyphs'
        // stems; their smoothed edges lie between; coloured icons are left
        // out).
        const auto textColour = [](const QImage& image, const QRect& place) {
            // A count of the colours in the entry's place, first used to find the background and
            // then again to find the text.
            QHash<QRgb, int> counts;
            const QRect inside = place & image.rect();
            for (int y = inside.top(); y <= inside.bottom(); ++y)
            {
                for (int x = inside.left(); x <= inside.right(); ++x)
                    ++counts[image.pixel(x, y)];
            }
            QRgb background = 0;
            int most = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            {
                if (it.value() > most)
                    std::tie(background, most) = std::make_pair(it.key(), it.value());
            }
            // Starts as the background, so an entry in which no clear text colour is found returns
            // its background colour.
            QRgb text = background;
            int mostText = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            {
                const QRgb c = it.key();
                const bool grey = qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
                const int distance = std::abs(qGray(c) - qGray(background));
                // Takes the grey that stands farthest from the background, if it is more than 40
                // steps away. On a background of 32, a stem of 192 has a distance of 160 and an
                // edge pixel of 120 only 88, so 192 is the result; shades close to the background
                // never count as text.
                if (grey && distance > 40 && distance > mostText)
                    std::tie(text, mostText) = std::make_pair(c, distance);
            }
            return QColor(text);
        };
        // Remembered because the loop below goes through both looks; it is put back after the
        // loop.
        const bool dayMode = m_application.GetPreferences()->IsDayMode();
        QStringList faults;
        for (const bool day : {true, false})
        {
            m_application.GetPreferences()->SetDayMode(day);
            const QString look = day ? QStringLiteral("day") : QStringLiteral("night");
            QCoreApplication::processEvents();
            // New for each look, since a grey that means disabled by day may well be the normal
            // text by night.
            QHash<QRgb, QString> enabledColours;
            // Disabled entries are only collected here and judged after the last page. An enabled
            // entry in the same colour may turn up on a later page than the disabled one.
            QList<std::pair<QString, QRgb>> disabled;
            int pictures = 0;
            for (int page = 0; page < Pages()->count(); ++page)
            {
                Pages()->setCurrentIndex(page);
                TestSupport::EndTurn();
                QList<QMenu*> menus = Window()->findChildren<QMenu*>();
                // The caller owns the menu that createStandardContextMenu returns, so it is held
                // here and deleted at the end of each page's round. It is made after the search
                // above and therefore has to be added to the list by hand.
                QScopedPointer<QMenu> fieldMenu;
                for (QLineEdit* field : Pages()->currentWidget()->findChildren<QLineEdit*>())
                {
                    // The first visible field of the page is enough, as the menu comes from Qt and
                    // not from the field. A page without one simply adds no such menu.
                    if (field->isVisible() && !fieldMenu)
                    {
                        fieldMenu.reset(field->createStandardContextMenu());
                        menus << fieldMenu.data();
                    }
                }
                for (QMenu* menu : menus)
                {
                    QString where = UiUtilities::WithoutMnemonic(menu->title());
                    if (where.isEmpty())
                        where = menu == fieldMenu.data() ? QStringLiteral("a field's context menu")
                                                         : TestSupport::DescribeWidget(menu->parentWidget());
                    menu->popup(Window()->mapToGlobal(QPoint(40, 40)));
                    // A menu that does not open is noted and skipped, so that the others on the
                    // page are still looked at.
                    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
                    {
                        faults << QStringLiteral("%1, page %2: %3 did not open").arg(look).arg(page).arg(where);
                        continue;
                    }
                    // Taken from the widget itself, so windows in front of it do not matter. The
                    // format without transparency makes pixels of the same colour compare equal.
                    const QImage image = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
                    bool holdsDisabled = false;
                    for (QAction* action : menu->actions())
                    {
                        // The active entry is drawn with its own mark, whose colours say nothing
                        // about enabled or disabled, so it is left out with the hidden and
                        // textless ones.
                        if (!action->isVisible() || action->isSeparator() || action->text().isEmpty()
                            || action == menu->activeAction())
                            continue;
                        // The text only, right of an icon (a disabled
                        // icon is drawn in the same greys as its text).
                        QRect place = menu->actionGeometry(action);
                        // Moves the left edge past the icon: with small icons of 16 pixels the
                        // place begins 24 pixels further right.
                        if (!action->icon().isNull())
                            place.setLeft(
                                place.left() + menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu) + 8);
                        const QRgb colour = textColour(image, place).rgb();
                        const QString entry = QStringLiteral("%1, page %2: %3 > %4")
                                                  .arg(look)
                                                  .arg(page)
                                                  .arg(where, UiUtilities::WithoutMnemonic(action->text()));
                        // A submenu whose entry is disabled is disabled
                        // itself, and so are its entries.
                        if (action->isEnabled() && menu->isEnabled())
                        {
                            // Only the first entry seen in a colour is kept. One example is enough
                            // for the message, and the later check asks just whether the colour
                            // occurs.
                            if (!enabledColours.contains(colour))
                                enabledColours.insert(colour, entry);
                        }
                        else
                        {
                            // Kept with its full description, because by the time it is judged the
                            // menu is closed and the page has changed.
                            disabled.append({entry, colour});
                            holdsDisabled = true;
                        }
                    }
                    // The Home page's menus with disabled entries, to be
                    // looked at.
                    if (holdsDisabled && page == V::ViewHome)
                        QVERIFY(image.save(TestSupport::ReviewPicture(
                            QStringLiteral("menu_disabled_entries_%1_%2.png").arg(look).arg(++pictures))));
                    menu->hide();
                    // The next menu opens at the same spot, so this one has to be gone first.
                    QTRY_VERIFY(!menu->isVisible());
                }
            }
            // The Home page's File menu alone disables Import, Print and
            // Print preview.
            QVERIFY2(disabled.size() >= 3, qPrintable(QString::number(disabled.size())));
            for (const auto& [entry, colour] : disabled)
            {
                // The actual rule: a colour found on a disabled entry must not occur on an enabled
                // one in the same look. The message names both entries, so they can be compared by
                // eye.
                if (enabledColours.contains(colour))
                    faults << entry
                            + QStringLiteral(" is drawn in the colour %1 of %2")
                                  .arg(QColor(colour).name(), enabledColours.value(colour));
            }
        }
        // Look, page and flag are put back before the verdict, as a failing check would skip
        // whatever comes after it.
        m_application.GetPreferences()->SetDayMode(dayMode);
        Pages()->setCurrentIndex(V::ViewHome);
        m_application.SetChanged(false);
        // Each fault is printed on a line of its own, and the check below gives only their number.
        // noquote() keeps Qt from putting quotes around the text.
        for (const QString& fault : faults)
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(),
            qPrintable(QStringLiteral("%1 disabled entries drawn as enabled ones (above)").arg(faults.size())));
    }
};

// The class is defined in a .cpp file, so the moc output is included at the very end. It provides
// the meta-object in which Qt Test finds the private slots and matches each test with its "_data"
// partner by name. The return value is the exit code that tells a test runner whether the run
// passed.
int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestMainWindowMenus>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_mainwindow_menus.moc"
