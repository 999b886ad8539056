// The main window: the editing keys, the fold headers, the step buttons and
// the toolbar's mark of the page shown.
#include "../support/MainWindowFixture.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/UI/RoomEditorView.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/VenueView.h"

class TestMainWindowKeys : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void initTestCase() { ShowWindow(); }

    // The toolbar marks the page shown, and that page alone, after every
    // way of reaching it: its button, the menu's action, the keys of an
    // action (Ctrl+Shift+H for Home), the page walk; and after a change of
    // the actions the buttons follow (a look switch gives them new icons,
    // and every change of an action is heard by its button).
    // Home's button was never marked: after Ctrl+Shift+H from Venue the
    // toolbar marked no page, Venue's button drawn lit under the mouse.
    void toolbarMarksTheShownPage_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("Ctrl+Shift+H after Venue's button") << "Ctrl+Shift+H" << 1 << 0;
        QTest::newRow("Ctrl+Shift+H from Sources") << "Ctrl+Shift+H" << 2 << 0;
        QTest::newRow("Venue's button from Home") << "button" << 0 << 1;
        QTest::newRow("the menu's Devices from Home") << "menu" << 0 << 6;
        QTest::newRow("the menu's Home from the parts list") << "menu" << 8 << 0;
        QTest::newRow("Ctrl+Tab from the parts list") << "Ctrl+Tab" << 8 << 0;
        QTest::newRow("Ctrl+Tab from Home") << "Ctrl+Tab" << 0 << 1;
        QTest::newRow("Ctrl+Shift+H after the actions changed on the rigging plot")
            << "changed, Ctrl+Shift+H" << 5 << 0;
        QTest::newRow("the actions changed on Home") << "changed" << 0 << 0;
        QTest::newRow("the actions changed on Alignment") << "changed" << 3 << 3;
    }

    void toolbarMarksTheShownPage()
    {
        QFETCH(QString, way);
        QFETCH(int, from);
        QFETCH(int, to);
        static const char* const actions[] = {"actionHomeView", "actionVenueView", "actionSourcesView",
            "actionAlignmentView", "action3dPlotView", "actionRiggingPlotView", "actionAmplifiersView",
            "actionSnapshotsView", "actionPartsListView"};
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        const QList<ActionPushButtonTrevalo*> buttons = Window()->GetNavigationButtons();
        ActionPushButtonTrevalo* home = nullptr;
        for (ActionPushButtonTrevalo* button : Window()->findChildren<ActionPushButtonTrevalo*>())
            home = button->GetAction() == Action(QStringLiteral("actionHomeView")) ? button : home;
        QVERIFY(home);
        // Reached as a user reaches it: by its button where it has one.
        if (from > 0)
            QTest::mouseClick(buttons.at(from - 1), Qt::LeftButton);
        else
            Action(QLatin1String(actions[0]))->trigger();
        TestSupport::EndTurn();
        QCOMPARE(Pages()->currentIndex(), from);
        // A change of every page's action, as a look switch's new icons.
        const auto changeActions = [&] {
            for (const char* name : actions)
            {
                QAction* action = Action(QLatin1String(name));
                const QString tip = action->toolTip();
                action->setToolTip(tip + QLatin1Char(' '));
                action->setToolTip(tip);
            }
        };
        if (way.startsWith(QLatin1String("changed, ")))
        {
            changeActions();
            QTest::mouseClick(buttons.at(0), Qt::LeftButton);
            TestSupport::EndTurn();
            QTest::keyClick(Window(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        }
        else if (way == QLatin1String("Ctrl+Shift+H"))
            QTest::keyClick(Window(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        else if (way == QLatin1String("button"))
            QTest::mouseClick(buttons.at(to - 1), Qt::LeftButton);
        else if (way == QLatin1String("menu"))
            Action(QLatin1String(actions[to]))->trigger();
        else if (way == QLatin1String("Ctrl+Tab"))
        {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
            QApplication::sendEvent(Window(), &press);
        }
        else
            changeActions();
        TestSupport::EndTurn();
        QCOMPARE(Pages()->currentIndex(), to);
        QCOMPARE(home->isChecked(), to == 0);
        for (int i = 0; i < buttons.size(); ++i)
            QVERIFY2(buttons.at(i)->isChecked() == (i + 1 == to), qPrintable(buttons.at(i)->text()));
        // Drawn so on the screen: every button as it draws itself now (none
        // left lit from before), the marked one as marked, not as its plain
        // self.
        QWidget* marked = to == 0 ? static_cast<QWidget*>(home) : buttons.at(to - 1);
        QCoreApplication::sendPostedEvents(Window(), QEvent::UpdateRequest);
        for (ActionPushButtonTrevalo* button : buttons)
            QVERIFY2(ShareDiffering(DrawnPicture(button), ScreenPicture(button)) == 0.0, qPrintable(button->text()));
        const QImage shown = ScreenPicture(marked);
        QCOMPARE(ShareDiffering(DrawnPicture(marked), shown), 0.0);
        auto* button = static_cast<QPushButton*>(marked);
        button->setChecked(false);
        const QImage plain = DrawnPicture(marked);
        button->setChecked(true);
        QVERIFY2(ShareDiffering(plain, shown) > 0.0, "the shown page's button looks as any other");
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // A page switch, by a click on the toolbar or by the page walk's keys,
    // puts the focus on the page shown: the keys typed next change nothing
    // on the page left (the Home page's comment took them before).
    void aPageSwitchMovesTheKeys_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("how");
        const char* const pages[] = {
            "Home", "Venue", "Sources", "Alignment", "3D plot", "Rigging plot", "Devices", "Snapshots", "Parts list"};
        for (int page = 1; page < int(sizeof(pages) / sizeof(pages[0])); ++page)
            QTest::addRow("a click to %s", pages[page]) << page << QStringLiteral("click");
        QTest::newRow("Ctrl+Tab to Venue") << int(V::ViewVenue) << QStringLiteral("Ctrl+Tab");
        QTest::newRow("Ctrl+Shift+Tab to Parts list") << int(V::ViewPartList) << QStringLiteral("Ctrl+Shift+Tab");
    }

    void aPageSwitchMovesTheKeys()
    {
        QFETCH(int, page);
        QFETCH(QString, how);
        QVERIFY(OpenArena(QStringLiteral("Keys after a page switch.kvpr")));
        Pages()->setCurrentIndex(V::ViewHome);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        auto* comments = Window()->GetHomeView()->findChild<QTextEdit*>();
        QVERIFY(comments);
        comments->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(comments->hasFocus());
        const QString comment = comments->toPlainText();
        if (how == QLatin1String("click"))
            QTest::mouseClick(Window()->GetNavigationButtons().at(page - 1), Qt::LeftButton);
        else
        {
            const bool back = how.contains(QLatin1String("Shift"));
            QTest::keyClick(comments, back ? Qt::Key_Backtab : Qt::Key_Tab,
                back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        }
        QCoreApplication::processEvents();
        QCOMPARE(Pages()->currentIndex(), page);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus && Pages()->currentWidget()->isAncestorOf(focus),
            qPrintable(focus ? TestSupport::DescribeWidget(focus) : QStringLiteral("no focus")));
        QTest::keyClicks(focus, QStringLiteral("7"));
        QCOMPARE(comments->toPlainText(), comment);
        QCOMPARE(m_application.GetProject()->GetComments(), comment);
        m_application.SetChanged(false);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // Home reached from a page with the dock, the focus in the dock's list
    // of groups, by its key or its button: the focus goes to Home's first
    // control, never stays on the hidden dock, and the keys typed next
    // reach Home.
    void homeTakesTheKeysFromTheDock_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("where");
        const char* const pages[] = {
            "Home", "Venue", "Sources", "Alignment", "3D plot", "Rigging plot", "Devices", "Snapshots", "Parts list"};
        for (const int page : {V::ViewSources, V::ViewAlignment, V::View3dPlot, V::ViewRiggingPlot, V::ViewDevices})
        {
            for (const char* where : {"list", "panel"})
            {
                QTest::addRow("Ctrl+Shift+H from %s's %s", pages[page], where)
                    << page << QStringLiteral("Ctrl+Shift+H") << QString::fromLatin1(where);
                QTest::addRow("Home's button from %s's %s", pages[page], where)
                    << page << QStringLiteral("button") << QString::fromLatin1(where);
            }
        }
    }

    void homeTakesTheKeysFromTheDock()
    {
        QFETCH(int, page);
        QFETCH(QString, how);
        QFETCH(QString, where);
        QVERIFY(OpenArena(QStringLiteral("Keys to Home.kvpr")));
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QTest::mouseClick(Window()->GetNavigationButtons().at(page - 1), Qt::LeftButton);
        QTRY_COMPARE(Pages()->currentIndex(), page);
        // The window's dock, beside the pages (not a page's own list).
        QAbstractItemView* list = nullptr;
        for (QAbstractItemView* table :
            Window()->GetMainSplitter()->findChildren<QAbstractItemView*>(QStringLiteral("sourceGroupsTable")))
            list = Pages()->isAncestorOf(table) ? list : table;
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        QWidget* from = list;
        if (where == QLatin1String("panel"))
        {
            // The last control of the settings panel that takes the keys:
            // a cabinet table's editor where the panel has one.
            auto* dock = qobject_cast<SourceGroupsDockWidget*>(list->parentWidget());
            for (QWidget* parent = list->parentWidget(); parent && !dock; parent = parent->parentWidget())
                dock = qobject_cast<SourceGroupsDockWidget*>(parent);
            QVERIFY(dock && dock->GetSettingsDock());
            from = nullptr;
            for (QWidget* control : dock->GetSettingsDock()->findChildren<QWidget*>())
            {
                if ((control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && control->isVisible()
                    && control->isEnabled() && !control->focusProxy())
                    from = control;
            }
            QVERIFY(from);
        }
        from->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(from->hasFocus());
        if (how == QLatin1String("button"))
        {
            ActionPushButtonTrevalo* home = nullptr;
            for (ActionPushButtonTrevalo* button : Window()->findChildren<ActionPushButtonTrevalo*>())
                home = button->GetAction() == Action(QStringLiteral("actionHomeView")) ? button : home;
            QVERIFY(home);
            QTest::mouseClick(home, Qt::LeftButton);
        }
        else
            QTest::keyClick(from, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(Pages()->currentIndex(), int(V::ViewHome));
        QCoreApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus && focus->isVisible() && Pages()->currentWidget()->isAncestorOf(focus),
            qPrintable(focus ? TestSupport::DescribeWidget(focus) : QStringLiteral("no focus")));
        // The first of Home's controls in reading order: none lies above it,
        // or level with it to its left.
        const QPoint at = focus->mapTo(Pages()->currentWidget(), QPoint(0, 0));
        for (const QWidget* other : Pages()->currentWidget()->findChildren<QWidget*>())
        {
            if ((other->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || other->focusProxy() || !other->isVisible()
                || !other->isEnabled())
                continue;
            const QPoint otherAt = other->mapTo(Pages()->currentWidget(), QPoint(0, 0));
            QVERIFY2(otherAt.y() > at.y() || (otherAt.y() == at.y() && otherAt.x() >= at.x()),
                qPrintable(TestSupport::DescribeWidget(other) + QStringLiteral(" before ")
                    + TestSupport::DescribeWidget(focus)));
        }
        m_application.SetChanged(false);
    }

    // A multiselection made by Select all in the top view is the venue
    // page's selection still once the page was left and taken again: by
    // the toolbar, by Home (its key) or by the page walk's keys. The walk's
    // keys leave the page with the multiselection open.
    void aVenueSelectionSurvivesLeavingThePage_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("the toolbar") << QStringLiteral("toolbar");
        QTest::newRow("Home") << QStringLiteral("home");
        QTest::newRow("Ctrl+Tab") << QStringLiteral("Ctrl+Tab");
        QTest::newRow("Ctrl+Shift+Tab") << QStringLiteral("Ctrl+Shift+Tab");
    }

    void aVenueSelectionSurvivesLeavingThePage()
    {
        QFETCH(QString, way);
        QVERIFY(OpenArena(QStringLiteral("Venue selection kept.kvpr")));
        QTest::mouseClick(Window()->GetNavigationButtons().at(V::ViewVenue - 1), Qt::LeftButton);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QCOMPARE(Pages()->currentIndex(), int(V::ViewVenue));
        auto* page = qobject_cast<VenueView*>(Pages()->currentWidget());
        QVERIFY(page);
        auto* top = page->findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
        QVERIFY(top);
        VenueManager* venue = m_application.GetProject()->GetVenueManager();
        const int elements = venue->GetRoomObjects(false, false).size();
        QVERIFY(elements >= 2);
        // The views make their items in later turns than the project's read.
        QTRY_VERIFY((TestSupport::EndTurn(), !page->ViewsResetPending()));
        for (RoomObject* element : venue->GetRoomObjects(false, false))
            QVERIFY2(top->GetRoomObjectItem(*element), qPrintable(element->GetName()));
        top->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(top->hasFocus());
        QTest::keyClick(top, Qt::Key_A, Qt::ControlModifier);
        RoomObjectGroup* multiselection = venue->GetMultiselectionGroupObject();
        const QList<RoomObject*> members = multiselection->GetChildRoomObjects();
        QCOMPARE(members.size(), elements);
        QCOMPARE(page->GetSelectedRoomObjects(), QList<RoomObject*>{multiselection});
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (way == QLatin1String("toolbar"))
            QTest::mouseClick(Window()->GetNavigationButtons().at(V::ViewSources - 1), Qt::LeftButton);
        else if (way == QLatin1String("home"))
            QTest::keySequence(focus, Action(QStringLiteral("actionHomeView"))->shortcut());
        else
        {
            const bool back = way.contains(QLatin1String("Shift"));
            QTest::keyClick(focus, back ? Qt::Key_Backtab : Qt::Key_Tab,
                back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        }
        QCoreApplication::processEvents();
        QVERIFY2(Pages()->currentIndex() != int(V::ViewVenue), qPrintable(TestSupport::DescribeWidget(focus)));
        QTest::mouseClick(Window()->GetNavigationButtons().at(V::ViewVenue - 1), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(Pages()->currentIndex(), int(V::ViewVenue));
        QCOMPARE(multiselection->GetChildRoomObjects(), members);
        QCOMPARE(page->GetSelectedRoomObjects(), QList<RoomObject*>{multiselection});
        QCOMPARE(top->GetRoomObjectScene()->GetSelectedRoomObjects(), QList<RoomObject*>{multiselection});
        m_application.SetChanged(false);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // The keys that walk a snapshot list make a row current without
    // selecting it; a visit to another page and back keeps it unselected.
    void aRowTheKeysReachedStaysUnselected()
    {
        QVERIFY(OpenArena(QStringLiteral("Snapshot list walked.kvpr")));
        m_application.GetProject()->GetSnapshotsManager()->AddSnapshot()->SetName(QStringLiteral("Soundcheck"));
        Pages()->setCurrentIndex(V::ViewSnapshots);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        auto* list = Pages()->currentWidget()->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        QVERIFY(list);
        QTRY_VERIFY(list->rowCount() > 0);
        list->clearSelection();
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        QVERIFY(list->currentIndex().isValid());
        QVERIFY(list->selectedItems().isEmpty());
        QTest::keyClick(list, Qt::Key_Tab, Qt::ControlModifier);
        QTRY_VERIFY(Pages()->currentIndex() != V::ViewSnapshots);
        Pages()->setCurrentIndex(V::ViewSnapshots);
        QCOMPARE(list->selectedItems().size(), 0);
        list->setFocus(Qt::TabFocusReason);
        QCOMPARE(list->selectedItems().size(), 0);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // A snapshot named anew on the page (its Name field left by Tab, by a
    // click in Comment or by Return; Store of a snapshot under a new name;
    // a new snapshot stored under a typed one) keeps its row selected and
    // its fields and buttons as they were while the name is taken: the
    // focus goes where the key or the click sends it, and what is typed
    // next lands there. A name the list holds asks first; replaced, the
    // same.
    void aRenameLetsTheFocusGoOn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("systemSetting");
        QTest::addColumn<QString>("asked");
        const QString other = QStringLiteral("Soundcheck 2");
        const QString held = QStringLiteral("Line check");
        const QString replace = QStringLiteral("Replace snapshot");
        QTest::newRow("Tab to Comment") << other << "Tab" << false << QString();
        QTest::newRow("a click in Comment") << other << "click" << false << QString();
        QTest::newRow("Return") << other << "Return" << false << QString();
        QTest::newRow("Tab, a name the list holds replaced") << held << "Tab" << false << replace;
        QTest::newRow("a click, a name the list holds replaced") << held << "click" << false << replace;
        QTest::newRow("Store by keys") << other << "Store" << false << replace;
        QTest::newRow("a new snapshot stored by keys") << other << "new" << false << QString();
        QTest::newRow("a system setting, Tab") << other << "Tab" << true << QString();
        QTest::newRow("a system setting, a click, a name the list holds replaced")
            << held << "click" << true << QStringLiteral("Replace system setting");
    }

    void aRenameLetsTheFocusGoOn()
    {
        QFETCH(QString, name);
        QFETCH(QString, how);
        QFETCH(bool, systemSetting);
        QFETCH(QString, asked);
        Pages()->setCurrentIndex(V::ViewHome);
        QVERIFY(OpenArena(QStringLiteral("Snapshot renamed.kvpr")));
        SnapshotsManager* snapshots = m_application.GetProject()->GetSnapshotsManager();
        const Snapshot::SnapshotType kind =
            systemSetting ? Snapshot::SnapshotTypeSystemSettings : Snapshot::SnapshotTypeRegular;
        Snapshot* held = snapshots->AddSnapshot();
        held->SetSnapshotType(kind);
        held->SetName(QStringLiteral("Line check"));
        Snapshot* renamed = snapshots->AddSnapshot();
        renamed->SetSnapshotType(kind);
        renamed->SetName(QStringLiteral("Soundcheck"));
        const SnapshotsPage page = ShowSnapshotsPage();
        QVERIFY(page.IsWhole());
        SnapshotView* view = page.view;
        QLineEdit* nameField = page.name;
        QTextEdit* commentBox = page.comment;
        QAbstractButton* add = page.add;
        QAbstractButton* store = page.store;
        QTabWidget* lists = page.lists;
        lists->setCurrentIndex(systemSetting ? 1 : 0);
        if (how == QLatin1String("new"))
        {
            add->setFocus(Qt::TabFocusReason);
            QTest::keyClick(add, Qt::Key_Space);
            QTRY_VERIFY(view->IsNewSnapshotPending());
        }
        else
            QVERIFY(view->SelectItem(QStringLiteral("Soundcheck")));
        QTRY_VERIFY(nameField->isEnabled());
        // The way Tab takes from the Name field to the Comment box while
        // nothing was typed.
        QList<QWidget*> way;
        nameField->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(nameField->hasFocus());
        while (QApplication::focusWidget() != commentBox && way.size() < 5)
        {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            way << QApplication::focusWidget();
        }
        QCOMPARE(way.last(), commentBox);
        nameField->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(nameField->hasFocus());
        QTest::keyClick(nameField, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(nameField, name);
        QStringList seen;
        if (!asked.isEmpty())
            AnswerNextBox(QStringLiteral("Yes"), &seen);
        QWidget* sent = commentBox;
        if (how == QLatin1String("click"))
            QTest::mouseClick(commentBox->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        else if (how == QLatin1String("Tab"))
            for (QWidget* reached : way)
            {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTRY_COMPARE(
                    TestSupport::DescribeWidget(QApplication::focusWidget()), TestSupport::DescribeWidget(reached));
            }
        else if (how == QLatin1String("Return"))
        {
            QTest::keyClick(nameField, Qt::Key_Return);
            sent = nameField;
        }
        else
        {
            store->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(store->hasFocus());
            QTest::keyClick(store, Qt::Key_Space);
            sent = store;
        }
        QTRY_COMPARE(seen, asked.isEmpty() ? QStringList() : QStringList{asked});
        QTRY_COMPARE(TestSupport::DescribeWidget(QApplication::focusWidget()), TestSupport::DescribeWidget(sent));
        QVERIFY(!view->IsNewSnapshotPending());
        QCOMPARE(view->SelectedSnapshots(), QStringList{name});
        QCOMPARE(nameField->text(), name);
        const Snapshot* named = view->GetCurrentSnapshot();
        QVERIFY(named);
        QCOMPARE(named->GetName(), name);
        if (how != QLatin1String("new"))
            QCOMPARE(named, renamed);
        // What is typed next lands where the focus went.
        if (sent == commentBox)
        {
            QTest::keyClicks(commentBox, QStringLiteral("after lunch"));
            QCOMPARE(named->GetComment(), QStringLiteral("after lunch"));
        }
        lists->setCurrentIndex(0);
        m_application.SetChanged(false);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // A text editor with the focus takes its editing keys: on every page,
    // each shown field, spin box, editable combo, text box and editable
    // table cell, sent the keys that move, select, copy, paste and undo
    // in its text (at its ends, so the text stays), keeps the focus and
    // leaves every selection of the window, the project and the page as
    // they were, and no question opens.
    void aTextEditorTakesItsEditingKeys_data()
    {
        QTest::addColumn<int>("page");
        for (int page = V::ViewHome; page <= V::ViewPartList; ++page)
            QTest::newRow(qPrintable(QStringLiteral("page %1").arg(page))) << page;
    }

    void aTextEditorTakesItsEditingKeys()
    {
        QFETCH(int, page);
        QVERIFY(OpenArena(QStringLiteral("Editing keys.kvpr")));
        Pages()->setCurrentIndex(page);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        if (auto* elements = Window()->findChild<QTableView*>(QStringLiteral("tvVenueElements")))
        {
            if (elements->isVisible() && elements->model()->rowCount() > 0)
                elements->selectRow(0);
        }
        TestSupport::EndTurn();
        QStringList swept;
        int cells = 0;
        const QStringList faults = TestSupport::EditingKeysFaults(
            Window(),
            [this]() {
                return QStringList{QStringLiteral("page %1").arg(Pages()->currentIndex()),
                    QStringLiteral("changed %1").arg(m_application.GetChanged())};
            },
            [this]() { m_application.SetChanged(false); }, &swept, &cells);
        QVERIFY2(cells > 0 || page != V::ViewVenue, "the venue's element table has no text cell");
        qInfo("%s", qPrintable(swept.join(QLatin1Char('\n'))));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        m_application.SetChanged(false);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // Every fold header of every page and of the dock draws the focus Tab
    // gives it (a press that changes no pixel is one the user cannot
    // follow), and folds by Space and back by Return, as by a click: the
    // part below it hides (or shows, where it was folded) and comes back.
    // In the look the window shows, untouched, and in the other one after a
    // switch to it: a switch polishes every header anew, so the look the
    // window has is swept without one.
    void foldHeadersFoldByKeys_data()
    {
        QTest::addColumn<bool>("switched");
        QTest::newRow("the window's look, untouched") << false;
        QTest::newRow("the other look, after a switch") << true;
    }

    void foldHeadersFoldByKeys()
    {
        QFETCH(bool, switched);
        QVERIFY(OpenArena(QStringLiteral("Fold headers.kvpr")));
        Preferences* preferences = m_application.GetPreferences();
        const bool dayShown = preferences->IsDayMode();
        if (switched)
            preferences->SetDayMode(!dayShown);
        const auto restore = qScopeGuard([preferences, dayShown] { preferences->SetDayMode(dayShown); });
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        const auto shownCount = [this]() {
            QSet<const QWidget*> shown;
            for (const QWidget* w : Window()->findChildren<QWidget*>())
            {
                if (w->isVisible())
                    shown.insert(w);
            }
            return shown;
        };
        QStringList faults;
        QSet<const QWidget*> folded;
        for (int page = 0; page < Pages()->count(); ++page)
        {
            Pages()->setCurrentIndex(page);
            QCoreApplication::processEvents();
            for (QWidget* header : Window()->findChildren<QWidget*>())
            {
                if (!header->isVisible() || !header->property("foldHeader").toBool() || folded.contains(header))
                    continue;
                folded.insert(header);
                const QString name = TestSupport::DescribeWidget(header);
                if (!(header->focusPolicy() & Qt::TabFocus))
                    faults << QStringLiteral("%1 takes no focus from Tab").arg(name);
                if (QWidget* focused = QApplication::focusWidget(); focused == header)
                    header->clearFocus();
                QCoreApplication::processEvents();
                const QImage unfocused = header->grab().toImage();
                header->setFocus(Qt::TabFocusReason);
                QCoreApplication::processEvents();
                if (header->grab().toImage() == unfocused)
                    faults << QStringLiteral("%1 draws no focus").arg(name);
                const QSet<const QWidget*> before = shownCount();
                QTest::keyClick(header, Qt::Key_Space);
                QCoreApplication::processEvents();
                const QSet<const QWidget*> afterSpace = shownCount();
                QTest::keyClick(header, Qt::Key_Return);
                QCoreApplication::processEvents();
                if (afterSpace == before)
                    faults << QStringLiteral("Space on %1 folded nothing").arg(name);
                else if (shownCount() != before)
                    faults << QStringLiteral("Return on %1 did not fold back what Space folded").arg(name);
            }
        }
        Pages()->setCurrentIndex(V::ViewHome);
        // The Venue page's two, the dock's settings, the Sources page's
        // three of a main array, the Devices dock's two.
        QVERIFY2(folded.size() >= 6, qPrintable(QString::number(folded.size())));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Shift with the arrow keys grows and shrinks a range in every list whose
    // selection goes through the project and comes back to it (the source
    // list, the cabinets, the venue elements, the patching; the rigging
    // plot's cabinets are chosen one at a time), as in a list of its own:
    // the selection's way back
    // put the current row on the first selected one, so a range made by keys
    // stopped after one step.
    void shiftArrowsWalkARangeInEveryList()
    {
        QVERIFY(OpenArena(QStringLiteral("Ranges by keys.kvpr")));
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        const QStringList kinds{QStringLiteral("SourceGroupsTableView"), QStringLiteral("LoudspeakerTableView"),
            QStringLiteral("VenueElementTableView"), QStringLiteral("SourceGroupPatchingTableView")};
        QSet<QString> met;
        QStringList faults;
        ShowEveryPageAndPanel([&](int page) {
            for (QAbstractItemView* list : Pages()->currentWidget()->window()->findChildren<QAbstractItemView*>())
            {
                const auto kind = std::find_if(kinds.begin(), kinds.end(),
                    [list](const QString& name) { return list->inherits(qPrintable(name)); });
                if (kind == kinds.end())
                    continue;
                const QString where = QStringLiteral("%1 on page %2").arg(*kind).arg(page);
                if (met.contains(where) || !list->isVisible() || !list->model()
                    || list->selectionMode() != QAbstractItemView::ExtendedSelection || list->model()->rowCount() < 3)
                    continue;
                // As a click on the first row, then Shift+Down to the last of
                // up to four rows the keys reach (shown and selectable) and
                // Shift+Up one back.
                int column = 0;
                const auto* table = qobject_cast<const QTableView*>(list);
                while (table && column + 1 < list->model()->columnCount() && table->isColumnHidden(column))
                    ++column;
                int rows = 0;
                while (rows < std::min(list->model()->rowCount(), 4) && !(table && table->isRowHidden(rows))
                    && list->model()->flags(list->model()->index(rows, column)).testFlag(Qt::ItemIsSelectable))
                    ++rows;
                if (rows < 3)
                    continue;
                met.insert(where);
                list->setFocus(Qt::MouseFocusReason);
                list->selectionModel()->setCurrentIndex(
                    list->model()->index(0, column), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                for (int step = 1; step < rows; ++step)
                    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
                QTest::keyClick(list, Qt::Key_Up, Qt::ShiftModifier);
                TestSupport::EndTurn();
                QString selected;
                for (int row = 0; row < rows; ++row)
                    selected +=
                        list->selectionModel()->isRowSelected(row, QModelIndex()) ? QLatin1Char('x') : QLatin1Char('.');
                const QString expected = QString(rows - 1, QLatin1Char('x')) + QLatin1Char('.');
                if (selected != expected)
                    faults << QStringLiteral("%1: rows %2, not %3").arg(where, selected, expected);
            }
        });
        QStringList kindsMet;
        for (const QString& where : met)
            kindsMet << where.section(QLatin1Char(' '), 0, 0);
        for (const QString& kind : kinds)
            QVERIFY2(kindsMet.contains(kind), qPrintable(kind + QStringLiteral(" was met on no page")));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        Groups()->SetSelectedSources({});
        Pages()->setCurrentIndex(V::ViewHome);
        m_application.SetChanged(false);
    }

    // Every pair of step buttons of the window (the pages' and the dock's,
    // named ...Dec... and ...Inc...) sits and walks as the signal level's:
    // the field, then −, then +, the − to the left in its row and first in
    // the walk by Tab.
    void stepButtonsReadMinusThenPlus()
    {
        QVERIFY(OpenArena(QStringLiteral("Step buttons.kvpr")));
        // The place of each of the window's controls in its focus chain.
        QHash<const QWidget*, int> walked;
        int place = 0;
        for (QWidget* w = Window()->nextInFocusChain(); w && w != Window(); w = w->nextInFocusChain())
            walked.insert(w, place++);
        // The box layout under `layout` holding both, if any.
        std::function<QBoxLayout*(QLayout*, QWidget*, QWidget*)> holding = [&](QLayout* layout, QWidget* a,
                                                                               QWidget* b) -> QBoxLayout* {
            if (!layout)
                return nullptr;
            auto* box = qobject_cast<QBoxLayout*>(layout);
            if (box && box->indexOf(a) >= 0 && box->indexOf(b) >= 0)
                return box;
            for (int i = 0; i < layout->count(); ++i)
            {
                if (QBoxLayout* found = holding(layout->itemAt(i)->layout(), a, b))
                    return found;
            }
            return nullptr;
        };
        QStringList faults;
        int pairs = 0;
        for (QAbstractButton* minus : Window()->findChildren<QAbstractButton*>())
        {
            const QString name = minus->objectName();
            if (!name.contains(QLatin1String("Dec")) || !minus->parentWidget())
                continue;
            QString plusName = name;
            plusName.replace(plusName.indexOf(QLatin1String("Dec")), 3, QStringLiteral("Inc"));
            QAbstractButton* plus = nullptr;
            for (QAbstractButton* sibling :
                minus->parentWidget()->findChildren<QAbstractButton*>(plusName, Qt::FindDirectChildrenOnly))
                plus = sibling;
            if (!plus)
                continue;
            ++pairs;
            const QBoxLayout* row = holding(minus->parentWidget()->layout(), minus, plus);
            const bool across =
                row && (row->direction() == QBoxLayout::LeftToRight || row->direction() == QBoxLayout::RightToLeft);
            if (across && row->indexOf(minus) > row->indexOf(plus))
                faults << QStringLiteral("%1 sits right of %2").arg(name, plusName);
            if (walked.value(minus, -1) > walked.value(plus, -1))
                faults << QStringLiteral("Tab walks %1 before %2").arg(plusName, name);
        }
        QVERIFY2(pairs >= 20, qPrintable(QString::number(pairs)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestMainWindowKeys>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_mainwindow_keys.moc"
