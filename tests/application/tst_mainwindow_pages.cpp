// The main window: the pages: their switches, first shows and diagrams.
#include "../support/MainWindowFixture.h"

class TestMainWindowPages : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void initTestCase() { ShowWindow(); }

    void pageWalk_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        QTest::newRow("Ctrl+Tab on the parts list gives Home")
            << 8 << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 0;
        QTest::newRow("Ctrl+Tab walks on") << 3 << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 4;
        QTest::newRow("Ctrl+Shift+Tab on Home gives the parts list")
            << 0 << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << 8;
        // A key that no action of the window takes with Ctrl (Ctrl+Q would
        // quit, and the rows after it would use a window that is gone).
        QTest::newRow("another key with Ctrl does nothing") << 5 << int(Qt::Key_J) << int(Qt::ControlModifier) << 5;
        QTest::newRow("Tab alone does not change the page") << 2 << int(Qt::Key_Tab) << int(Qt::NoModifier) << 2;
    }

    void pageWalk()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        Pages()->setCurrentIndex(from);
        const QKeySequence pressed(key | modifiers);
        if (from == to)
        {
            for (const QAction* action : Window()->findChildren<QAction*>())
                QVERIFY2(!action->shortcuts().contains(pressed), qPrintable(action->objectName()));
        }
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QApplication::sendEvent(Window(), &press);
        QCOMPARE(Pages()->currentIndex(), to);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // The toolbar's, the menus' and the keys' way to each page tell the
    // application and show the dock only where it belongs.
    void pageChangeTellsTheApplication_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("dock");
        QTest::newRow("venue") << "actionVenueView" << 1 << false;
        QTest::newRow("sources") << "actionSourcesView" << 2 << true;
        QTest::newRow("alignment") << "actionAlignmentView" << 3 << true;
        QTest::newRow("3D plot") << "action3dPlotView" << 4 << true;
        QTest::newRow("rigging plot") << "actionRiggingPlotView" << 5 << true;
        QTest::newRow("devices") << "actionAmplifiersView" << 6 << true;
        QTest::newRow("snapshots") << "actionSnapshotsView" << 7 << false;
        QTest::newRow("parts list") << "actionPartsListView" << 8 << false;
        QTest::newRow("home") << "actionHomeView" << 0 << false;
    }

    void pageChangeTellsTheApplication()
    {
        QFETCH(QString, action);
        QFETCH(int, page);
        QFETCH(bool, dock);
        Action(action)->trigger();
        QCOMPARE(Pages()->currentIndex(), page);
        QCOMPARE(int(m_application.GetSelectedView()), page);
        QCOMPARE(reinterpret_cast<QWidget*>(Window()->GetSourceGroupsDockWidget())->isVisible(), dock);
        // The page shown and the stack take updates again after the switch.
        QVERIFY(Pages()->updatesEnabled());
        QVERIFY(Pages()->currentWidget()->updatesEnabled());
        const QList<ActionPushButtonTrevalo*> buttons = Window()->GetNavigationButtons();
        QCOMPARE(buttons.size(), 8);
        for (int i = 0; i < buttons.size(); ++i)
        {
            QCOMPARE(buttons.at(i)->isChecked(), i + 1 == page);
            QCOMPARE(buttons.at(i)->isEnabled(), i + 1 != page);
        }
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // While a project is read the page switches, nothing else.
    void pageChangeWhileReadingOnlySwitches_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("reading an XML project") << int(V::OperatingStateReadingXml);
        QTest::newRow("reading a project file") << int(V::OperatingStateReadingProjectFile);
    }

    void pageChangeWhileReadingOnlySwitches()
    {
        QFETCH(int, state);
        Pages()->setCurrentIndex(V::ViewHome);
        auto* dock = reinterpret_cast<QWidget*>(Window()->GetSourceGroupsDockWidget());
        QVERIFY(!dock->isVisible());
        const V::OperatingState before = m_application.SetOperatingState(V::OperatingState(state));
        Pages()->setCurrentIndex(V::ViewSources);
        m_application.SetOperatingState(before);
        QCOMPARE(Pages()->currentIndex(), int(V::ViewSources));
        QCOMPARE(m_application.GetSelectedView(), V::ViewHome);
        QVERIFY(!dock->isVisible());
        QVERIFY(Window()->GetNavigationButtons().at(1)->isEnabled());
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // The devices page shows the cabinets of the selection on its first
    // show after a project was opened, not only after a click: the pair
    // of the main array, each table as high as its rows, each row drawn.
    // A selection made on another page leaves the devices page's tables to
    // be built later (in idle turns, a table a turn and a few rows' editors
    // a turn, and at the latest when the page is shown): right after it,
    // none of them has an editor. Made on the shown page, it builds the
    // rows in sight at once and the others in idle turns.
    void devicesPageShowsItsRowsOnTheFirstShow_data()
    {
        QTest::addColumn<bool>("select");
        QTest::addColumn<int>("page");
        QTest::newRow("as read") << false << int(V::ViewHome);
        QTest::newRow("every group selected on the Home page") << true << int(V::ViewHome);
        QTest::newRow("every group selected on the Devices page") << true << int(V::ViewDevices);
    }

    void devicesPageShowsItsRowsOnTheFirstShow()
    {
        QFETCH(bool, select);
        QFETCH(int, page);
        Pages()->setCurrentIndex(V::ViewHome);
        const QString path = CopyOfExampleProject(m_folder, QStringLiteral("Devices/Arena.kvpr"));
        m_application.SetChanged(false);
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        TestSupport::ResizeShown(Window(), 1400, 850);
        auto* stack = Pages()->widget(V::ViewDevices)->findChild<SourceGroupVeloxTableWidget*>();
        QVERIFY(stack);
        QStringList expected{QStringLiteral("Main"), QStringLiteral("Main")};
        int cabinets = 0;
        if (select)
        {
            Pages()->setCurrentIndex(page);
            QTRY_VERIFY(!stack->IsRebuildPending());
            const QList<QSharedPointer<SourceGroup_Abstract>> all = Groups()->GetSourceGroups(true, true, false, true);
            QVERIFY(all.size() > 1);
            for (const QSharedPointer<SourceGroup_Abstract>& group : all)
            {
                cabinets += group->GetAllLoudspeakers(false, false).size();
                const auto array = group.objectCast<MainArrayController>();
                if (array && array->GetNext())
                    cabinets += array->GetNext()->GetAllLoudspeakers(false, false).size();
            }
            Groups()->SetSelectedSources(all);
            int withEditors = 0;
            for (const SourceGroupPatchingTableView* table : stack->GetTables())
                withEditors += RowsWithEditors(table);
            if (page == V::ViewDevices)
            {
                // The rows in sight have their editors, not all of them.
                QVERIFY(withEditors > 0);
                QVERIFY2(withEditors < cabinets, qPrintable(QStringLiteral("%1 of %2").arg(withEditors).arg(cabinets)));
                QVERIFY(stack->IsRebuildPending());
                QTRY_VERIFY(!stack->IsRebuildPending());
            }
            else
            {
                QCOMPARE(withEditors, 0);
                QVERIFY(stack->IsRebuildPending());
                // An idle turn builds one table, not both of the pair (the
                // turns before it delete the tables of the selection
                // before), with the editors of a few of its rows.
                while (stack->GetTables().isEmpty() && stack->IsRebuildPending())
                    QCoreApplication::processEvents();
                QCOMPARE(stack->GetTables().size(), 1);
                QVERIFY(stack->IsRebuildPending());
                const SourceGroupPatchingTableView* first = stack->GetTables().first();
                // The tables of the selection before are gone by then: a
                // turn that built a table deleted none.
                const QList<SourceGroupPatchingTableView*> held =
                    stack->Form().sourcesTable->findChildren<SourceGroupPatchingTableView*>(
                        QString(), Qt::FindDirectChildrenOnly);
                QCOMPARE(held, QList<SourceGroupPatchingTableView*>{stack->GetTables().first()});
                QVERIFY(first->model()->rowCount() > SourceGroupVeloxTableWidget::EditorRowsPerTurn);
                QCOMPARE(RowsWithEditors(first), SourceGroupVeloxTableWidget::EditorRowsPerTurn);
                QCoreApplication::processEvents();
                QVERIFY(RowsWithEditors(first) <= 2 * SourceGroupVeloxTableWidget::EditorRowsPerTurn);
            }
            expected.clear();
            for (const QSharedPointer<SourceGroup_Abstract>& group : all)
            {
                const auto array = group.objectCast<MainArrayController>();
                expected << group->GetName();
                if (array && array->GetNext())
                    expected << array->GetNext()->GetName();
            }
            expected.sort();
        }
        Pages()->setCurrentIndex(V::ViewDevices);
        if (select && page != V::ViewDevices)
        {
            // Shown right after the selection, the page builds the rows in
            // sight before its first paint and leaves the others to idle
            // turns.
            int withEditors = 0;
            for (const SourceGroupPatchingTableView* table : stack->GetTables())
                withEditors += RowsWithEditors(table);
            QVERIFY2(withEditors < cabinets, qPrintable(QStringLiteral("%1 of %2").arg(withEditors).arg(cabinets)));
            QVERIFY(stack->IsRebuildPending());
            const QWidget* viewport = stack->Form().scrollArea->viewport();
            int inSight = 0;
            for (const SourceGroupPatchingTableView* table : stack->GetTables())
            {
                for (int row = 0; row < table->model()->rowCount(); ++row)
                {
                    const QRect place = table->visualRect(table->model()->index(row, 1));
                    const QPoint top = table->viewport()->mapTo(viewport, place.topLeft());
                    if (top.y() >= viewport->height() || top.y() + place.height() <= 0)
                        continue;
                    ++inSight;
                    QVERIFY2(row < table->RowsWithEditors(),
                        qPrintable(QStringLiteral("%1, row %2").arg(table->objectName()).arg(row)));
                }
            }
            QVERIFY(inSight > 0);
        }
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
        QTRY_VERIFY(!stack->IsRebuildPending());
        // Tables built in a shown stack show from the event loop.
        QCoreApplication::processEvents();
        QStringList shown;
        for (SourceGroupPatchingTableView* table : stack->GetTables())
        {
            shown << table->GetSourceGroup()->GetName();
            const int rows = table->model()->rowCount();
            const int cabinets = table->GetSourceGroup()->GetAllLoudspeakers(false, false).size();
            QVERIFY2(rows > 0 && rows == cabinets, qPrintable(QStringLiteral("%1 of %2 rows").arg(rows).arg(cabinets)));
            QVERIFY(table->isVisible());
            QCOMPARE(table->height(), rows * table->rowHeight(0) + 2 * table->frameWidth());
            for (int row = 0; row < rows; ++row)
                QVERIFY(table->viewport()->rect().contains(table->visualRect(table->model()->index(row, 1))));
            // The channel and remote ID the user reads are the patch's:
            // a crew writes them down from this first view.
            for (int row = 0; row < rows; ++row)
            {
                const AmplifierOutputChannel* channel = table->GetModel()->GetAmplifierChannel(row);
                const QModelIndex chIndex = table->model()->index(row, TrevaloTables::PatchingColumnOutputChannel);
                const QModelIndex idIndex = table->model()->index(row, TrevaloTables::PatchingColumnRemId);
                const auto* box = qobject_cast<QComboBox*>(EditorOf(table, chIndex));
                const auto* id = qobject_cast<QLineEdit*>(EditorOf(table, idIndex));
                const QString where = QStringLiteral("row %1 of %2").arg(row).arg(shown.size());
                if (table->GetModel()->GetAllLoudspeakers().value(row)->IsLinked())
                {
                    // A linked cabinet shows its source's channel, no editors.
                    QVERIFY2(!box && !id, qPrintable(where));
                    continue;
                }
                QVERIFY2(channel && box && id, qPrintable(where));
                QCOMPARE(box->currentText(), chIndex.data(Qt::EditRole).toString());
                QCOMPARE(box->currentText(), channel->GetChannelDescription());
                QCOMPARE(id->text(), idIndex.data(Qt::EditRole).toString());
                QCOMPARE(id->text(), channel->GetRemoteIdString());
            }
        }
        if (select)
            shown.sort();
        QCOMPARE(shown, expected);
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // A selection made on the Home page, where the dock is hidden, gives
    // the dock's cabinet table its rows but leaves their editors to the
    // dock's show; shown, every row has them, with their lists.
    void hiddenDockOpensItsCabinetEditorsWhenShown()
    {
        Pages()->setCurrentIndex(V::ViewHome);
        const QString path = CopyOfExampleProject(m_folder, QStringLiteral("Devices/Arena.kvpr"));
        m_application.SetChanged(false);
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
        QList<QSharedPointer<MainArrayController>> arrays;
        for (const QSharedPointer<SourceGroup_Abstract>& group : Groups()->GetSourceGroups(true, true, false, true))
        {
            if (const auto array = group.objectCast<MainArrayController>())
                arrays << array;
        }
        QVERIFY(!arrays.isEmpty());
        // Another selection first, so that the array's comes anew.
        Groups()->SetSelectedSources({Groups()->GetSourceGroups(true, true, false, true).last()});
        Groups()->SetSelectedSources({arrays.first()});
        LoudspeakerTableView* table = nullptr;
        for (auto* panel : Window()->findChildren<MainArraySettingsWidget*>())
        {
            auto* candidate = panel->findChild<LoudspeakerTableView*>();
            if (candidate && candidate->GetSourceGroup() == arrays.first())
                table = candidate;
        }
        QVERIFY(table);
        const int cabinets = table->model()->rowCount();
        QVERIFY(cabinets > 1);
        QVERIFY(!table->isVisible());
        QCOMPARE(RowsWithEditors(table), 0);
        Pages()->setCurrentIndex(V::ViewSources);
        QTRY_VERIFY(table->isVisible());
        QCOMPARE(table->model()->rowCount(), cabinets);
        // In the turn after the page's first paint.
        QTRY_COMPARE(RowsWithEditors(table), cabinets);
        for (int row = 0; row < cabinets; ++row)
        {
            const auto* type = qobject_cast<QComboBox*>(
                EditorOf(table, table->model()->index(row, int(TrevaloTables::LoudspeakerColumn::Type))));
            QVERIFY2(type && type->count() > 0, qPrintable(QStringLiteral("row %1").arg(row)));
        }
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // Every page of Arena by day and by night, below the toolbar (whose
    // version and user its own test leaves out), against its control
    // image once the page's diagrams have their results.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("night") << false;
        QTest::newRow("day") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dayMode);
        const TestSupport::ControlImageFont font;
        const QString path = CopyOfExampleProject(m_folder, QStringLiteral("Arena.kvpr"));
        m_application.SetChanged(false);
        QVERIFY(!m_application.LoadProject(path, false).IsError());
        // The venue page's views take the project's elements in the turn
        // after the read's.
        TestSupport::EndTurn();
        const auto* venuePage = Window()->findChild<VenueView*>();
        QVERIFY(venuePage);
        QTRY_VERIFY(!venuePage->ViewsResetPending());
        // Temperature and humidity, also for a project that names no unit.
        const QString air = Window()->GetAirAbsorptionSettingsButton()->text();
        QVERIFY2(air.at(0).isDigit() && air.contains(QChar(0x00B0)), qPrintable(air));
        m_application.GetPreferences()->SetDayMode(dayMode);
        TestSupport::ResizeShown(Window(), 1400, 850);
        const QString look = dayMode ? QStringLiteral("day") : QStringLiteral("night");
        QStringList mismatches;
        for (int view = 0; view < 9; ++view)
        {
            Pages()->setCurrentIndex(view);
            QCoreApplication::processEvents();
            // A first picture paints the page, which starts the diagrams
            // that compute when shown.
            (void)Window()->grab();
            QVERIFY2(DiagramsHaveTheirResults(Window(), Groups()), qPrintable(QString::number(view)));
            // The page's look without the focus its switch puts on its first
            // control (the focus walks check how the focus is drawn).
            if (QWidget* focus = QApplication::focusWidget())
                focus->clearFocus();
            const QToolBar* bar = Window()->findChild<QToolBar*>(QStringLiteral("mainToolBar"));
            const int top = bar->geometry().bottom() + 1;
            const QImage image = Window()->grab(QRect(0, top, Window()->width(), Window()->height() - top)).toImage();
            QVERIFY(image.save(TestSupport::ReviewPicture(QStringLiteral("page%1_%2.png").arg(view).arg(look))));
            // A glyph or two may differ between font versions; a missing
            // diagram, curve or panel differs in more pixels, even a short
            // curve in a small diagram.
            const QString mismatch = TestSupport::CheckRendering(image, QStringLiteral(TREVALO_CONTROL_IMAGES),
                QStringLiteral(TREVALO_TEST_BINARY_DIR "/render-report"),
                QStringLiteral("page%1_%2").arg(view).arg(look), 24, 150);
            if (!mismatch.isEmpty())
                mismatches.append(mismatch);
        }
        Pages()->setCurrentIndex(V::ViewHome);
        m_application.GetPreferences()->SetDayMode(false);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
    }

    // What the screen shows after a page switch through the toolbar is the
    // new page as it draws itself, whichever page was shown before: after a
    // venue element was added on the Venue page and the 3D plot page
    // follows, and after every switch from each page to each other one.
    void everySwitchShowsTheNewPage()
    {
        QVERIFY(OpenArena(QStringLiteral("Every switch.kvpr")));
        QCOMPARE(Pages()->count(), 9);
        QStringList faults;
        const auto show = [&](int page, const QString& after) {
            const QString fault = SwitchFault(page, after);
            if (!fault.isEmpty())
                faults << fault;
        };
        show(V::ViewVenue, QStringLiteral("start"));
        auto* quadrangular =
            Pages()->widget(V::ViewVenue)->findChild<QAbstractButton*>(QStringLiteral("btnAddTrapezoidalPlane"));
        QVERIFY(quadrangular);
        QTest::mouseClick(quadrangular, Qt::LeftButton);
        QCoreApplication::processEvents();
        show(V::View3dPlot, QStringLiteral("a venue element added"));
        for (int from = 0; from < Pages()->count(); ++from)
        {
            for (int to = 0; to < Pages()->count(); ++to)
            {
                if (to == from)
                    continue;
                show(from, QString::number(Pages()->currentIndex()));
                show(to, QString::number(from));
            }
        }
        Pages()->setCurrentIndex(V::ViewHome);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The check of a switch fails where the screen shows the page before
    // it a moment longer (here a second, as a page that came only with its
    // diagrams' results would), whichever pages they are.
    void aSwitchTheScreenShowsLateIsCaught_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // Each page after the one before it in the toolbar.
        const char* const pages[] = {
            "home", "venue", "sources", "alignment", "3D plot", "rigging plot", "devices", "snapshots", "parts list"};
        const int count = int(sizeof(pages) / sizeof(pages[0]));
        for (int to = 0; to < count; ++to)
        {
            const int from = (to + count - 1) % count;
            QTest::addRow("%s after %s", pages[to], pages[from]) << from << to;
        }
    }

    void aSwitchTheScreenShowsLateIsCaught()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QVERIFY(OpenArena(QStringLiteral("Every switch.kvpr")));
        const QString shownFirst = SwitchFault(from, QStringLiteral("start"));
        QVERIFY2(shownFirst.isEmpty(), qPrintable(shownFirst));
        auto freeze = std::make_unique<ScreenFreeze>(Window());
        QTimer::singleShot(1000, this, [&freeze] { freeze.reset(); });
        const QString late = SwitchFault(to, QString::number(from));
        QVERIFY2(late.contains(QLatin1String("show something else")), qPrintable(late));
        // Once the window repaints, the screen shows the page.
        QTRY_VERIFY(!freeze);
        const QString shownLate = ScreenFault(QStringLiteral("repainted"));
        QVERIFY2(shownLate.isEmpty(), qPrintable(shownLate));
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // After a project is read, the hidden OpenGL diagrams of the Rigging
    // plot page and of the dock draw once, one a turn of the event loop, so
    // that each has made its context before its page is first shown, and
    // the dock's venue views keep the bodies of the project read: the
    // switch to the devices page draws them without building them again.
    // The test makes its own start: the devices page shows the dock's venue
    // views (their section open), and the read happens on another page, so
    // that only the drawing while hidden builds the bodies of the project
    // read and makes the contexts that no diagram had before.
    void hiddenDiagramsDrawBeforeTheirPageIsShown()
    {
        auto* dock = reinterpret_cast<QWidget*>(Window()->GetSourceGroupsDockWidget());
        const QList<C3dVenueViewWidget*> venues = dock->findChildren<C3dVenueViewWidget*>();
        QVERIFY(!venues.isEmpty());
        const auto anyVenueShown = [&] {
            return std::any_of(venues.begin(), venues.end(), [](QWidget* venue) { return venue->isVisible(); });
        };
        Action(QStringLiteral("actionAmplifiersView"))->trigger();
        for (C3dVenueViewWidget* venue : venues)
        {
            for (QWidget* parent = venue->parentWidget(); parent; parent = parent->parentWidget())
            {
                if (auto* section = qobject_cast<DockWidget*>(parent))
                    section->SetCollapsed(false);
            }
        }
        QTRY_VERIFY(anyVenueShown());
        Action(QStringLiteral("actionSourcesView"))->trigger();
        QTRY_VERIFY(!anyVenueShown());
        const QList<OpenGLWidget*> diagrams = Pages()->widget(V::ViewRiggingPlot)->findChildren<OpenGLWidget*>();
        QVERIFY(diagrams.size() >= 3);
        QList<OpenGLWidget*> withoutContext;
        for (OpenGLWidget* diagram : diagrams)
        {
            if (!diagram->context())
                withoutContext << diagram;
        }
        QList<int> buildsBefore;
        for (C3dVenueViewWidget* venue : venues)
            buildsBefore << venue->GetMappingView()->GetDiagram()->RiggingBodyBuilds();

        QVERIFY(OpenArena(QStringLiteral("Hidden.kvpr")));
        auto ready = [&] {
            for (OpenGLWidget* diagram : withoutContext)
            {
                if (!diagram->isVisible() && !diagram->size().isEmpty() && !diagram->context())
                    return false;
            }
            for (int i = 0; i < venues.size(); ++i)
            {
                const C3dPlotMappingViewDiagramWidget* diagram = venues.at(i)->GetMappingView()->GetDiagram();
                if (!diagram->context() || diagram->RiggingBodyBuilds() == buildsBefore.at(i))
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(ready(), 60000);
        // Cabinets placed after the project was read change the bodies;
        // the diagrams draw again once the window is updated.
        auto placed = [&] {
            for (const QSharedPointer<MainArrayController>& array : Groups()->GetMainArrays(true))
            {
                if (array->IsPlacementPending() || array->IsCalculating())
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(placed(), 60000);
        Window()->Update();
        QTRY_VERIFY_WITH_TIMEOUT(!Window()->IsPreparingHiddenDiagrams(), 60000);
        QList<int> builds;
        std::vector<std::unique_ptr<QSignalSpy>> pictures;
        for (C3dVenueViewWidget* venue : venues)
        {
            C3dPlotMappingViewDiagramWidget* diagram = venue->GetMappingView()->GetDiagram();
            builds << diagram->RiggingBodyBuilds();
            pictures.push_back(std::make_unique<QSignalSpy>(diagram, &QOpenGLWidget::frameSwapped));
        }
        Action(QStringLiteral("actionAmplifiersView"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(anyVenueShown(), 60000);
        for (int i = 0; i < venues.size(); ++i)
        {
            if (!venues.at(i)->isVisible())
                continue;
            // The switch's picture of the venue view.
            QTRY_VERIFY_WITH_TIMEOUT(pictures.at(size_t(i))->count() > 0, 60000);
            QCOMPARE(venues.at(i)->GetMappingView()->GetDiagram()->RiggingBodyBuilds(), builds.at(i));
        }
        Pages()->setCurrentIndex(V::ViewHome);
    }

    // The pages whose first switch drew their OpenGL diagrams for the first
    // time (a context, the software rasteriser's programs) draw them while
    // hidden after a read too, so that no switch makes a context: in a
    // window of its own, no such page shown yet, every diagram of the page
    // has its context once the window has prepared them.
    void hiddenPagesDiagramsMakeTheirContexts_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("Sources") << int(V::ViewSources);
        QTest::newRow("Alignment") << int(V::ViewAlignment);
        QTest::newRow("3D plot") << int(V::View3dPlot);
        QTest::newRow("Rigging plot") << int(V::ViewRiggingPlot);
    }

    void hiddenPagesDiagramsMakeTheirContexts()
    {
        QFETCH(int, page);
        QVERIFY(OpenArena(QStringLiteral("HiddenPages.kvpr")));
        MainWindow window(&m_application);
        QVERIFY(ShowOwnWindow(window));
        const QWidget* shown = window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->widget(page);
        const QList<OpenGLWidget*> diagrams = shown->findChildren<OpenGLWidget*>();
        QVERIFY(!diagrams.isEmpty());
        window.Update();
        QTRY_VERIFY_WITH_TIMEOUT(!window.IsPreparingHiddenDiagrams(), 60000);
        QVERIFY(!shown->isVisible());
        QStringList withoutContext;
        for (const OpenGLWidget* diagram : diagrams)
        {
            if (!diagram->context())
                withoutContext << QString::fromLatin1(diagram->metaObject()->className());
        }
        QVERIFY2(withoutContext.isEmpty(), qPrintable(withoutContext.join(QLatin1Char(' '))));
        // Laid out before: the page at the size its show gives it, and
        // every diagram the page's show shows given its size, where the
        // first visit gave it.
        auto* stack = window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        QCOMPARE(shown->size(), stack->contentsRect().size());
        QStringList notLaidOut;
        for (const OpenGLWidget* diagram : diagrams)
        {
            if (diagram->isVisibleTo(shown) && diagram->testAttribute(Qt::WA_PendingResizeEvent))
                notLaidOut << QString::fromLatin1(diagram->metaObject()->className());
        }
        QVERIFY2(notLaidOut.isEmpty(), qPrintable(notLaidOut.join(QLatin1Char(' '))));
        // Hidden, not closed: a close would store this window's page sizes
        // in the settings that later runs start from.
        window.hide();
    }

    // Every diagram's context is made once the window has prepared its
    // hidden diagrams; a venue imported on the Venue page and the 3D plot
    // page's first visit after it make none and destroy none (what is left
    // of that visit is the rasteriser's work for its first picture, inside
    // the context it has), and draw no picture offscreen.
    void venueImportAndThe3dPlotVisitMakeNoContext()
    {
        MainWindow window(&m_application);
        QVERIFY(ShowOwnWindow(window));
        QVERIFY(OpenArena(QStringLiteral("Import then 3D plot.kvpr")));
        const QString venueFile = m_folder.filePath(QStringLiteral("Import then 3D plot.kvjxv"));
        QVERIFY(m_application.ExportVenue(venueFile));
        window.Update();
        Window()->Update();
        QTRY_VERIFY_WITH_TIMEOUT(!window.IsPreparingHiddenDiagrams() && !Window()->IsPreparingHiddenDiagrams(), 60000);
        auto* stack = window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        auto* venueAction = window.findChild<QAction*>(QStringLiteral("actionVenueView"));
        auto* plotAction = window.findChild<QAction*>(QStringLiteral("action3dPlotView"));
        QVERIFY(stack && venueAction && plotAction);
        venueAction->trigger();
        QTRY_VERIFY(stack->widget(V::ViewVenue)->isVisible());
        const auto* venuePage = qobject_cast<const VenueView*>(stack->widget(V::ViewVenue));
        QVERIFY(venuePage);
        QWidget* plot = stack->widget(V::View3dPlot);
        const QList<OpenGLWidget*> diagrams = plot->findChildren<OpenGLWidget*>();
        QVERIFY(!diagrams.isEmpty());
        QStringList withoutContext;
        int withContext = 0;
        for (const OpenGLWidget* diagram : diagrams)
        {
            if (diagram->context())
                ++withContext;
            else if (diagram->isVisibleTo(plot))
                withoutContext << QString::fromLatin1(diagram->metaObject()->className());
        }
        QVERIFY2(withoutContext.isEmpty(), qPrintable(withoutContext.join(QLatin1Char(' '))));

        // The contexts made so far were counted.
        const int madeBefore = OpenGLWidget::ContextsMade();
        QVERIFY(madeBefore >= withContext);
        const int destroyedBefore = OpenGLWidget::ContextsDestroyed();
        const int offscreenBefore = OpenGLWidget::OffscreenPictures();
        QList<int> picturesBefore;
        for (const OpenGLWidget* diagram : diagrams)
            picturesBefore << diagram->ScreenPictures();
        QVERIFY(m_application.ImportVenue(venueFile, /*rememberFolder=*/false).IsSuccess());
        TestSupport::EndTurn();
        QTRY_VERIFY(!venuePage->ViewsResetPending());
        plotAction->trigger();
        QVERIFY(plot->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(EveryShownDiagramDrewAnew(diagrams, picturesBefore), 60000);
        QCOMPARE(OpenGLWidget::ContextsMade() - madeBefore, 0);
        QCOMPARE(OpenGLWidget::ContextsDestroyed() - destroyedBefore, 0);
        QCOMPARE(OpenGLWidget::OffscreenPictures() - offscreenBefore, 0);
        m_application.SetChanged(false);
        // Hidden, not closed: a close would store this window's page sizes
        // in the settings that later runs start from.
        window.hide();
    }

    // The first visit of the Sources and the Alignment page, from the venue
    // page as a user goes, leaves the pictures of the page's OpenGL
    // diagrams to the paint after the switch and the source lists' editors
    // to the turn after that paint: the switch's own turn (the action's
    // trigger) draws no diagram, however the page lays itself out as it is
    // shown (each resize drew a whole picture of its own), and opens no
    // editor of a source list; the turns after it draw each diagram of the
    // page, open the editors of the lists' rows in view and give every row
    // of the dock's cabinet table its editors.
    void firstVisitLeavesPicturesAndEditorsToLaterTurns_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("action");
        QTest::newRow("Sources") << int(V::ViewSources) << QStringLiteral("actionSourcesView");
        QTest::newRow("Alignment") << int(V::ViewAlignment) << QStringLiteral("actionAlignmentView");
    }

    void firstVisitLeavesPicturesAndEditorsToLaterTurns()
    {
        QFETCH(int, page);
        QFETCH(QString, action);
        MainWindow window(&m_application);
        QVERIFY(ShowOwnWindow(window));
        // Read with the window on screen, as the program reads the project
        // it starts with.
        QVERIFY(OpenArena(QStringLiteral("FirstVisit.kvpr")));
        window.Update();
        QTRY_VERIFY_WITH_TIMEOUT(!window.IsPreparingHiddenDiagrams(), 60000);
        auto* stack = window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        auto* trigger = window.findChild<QAction*>(action);
        auto* venue = window.findChild<QAction*>(QStringLiteral("actionVenueView"));
        QVERIFY(stack && trigger && venue);
        venue->trigger();
        QTRY_VERIFY(stack->widget(V::ViewVenue)->isVisible());
        const QWidget* shown = stack->widget(page);
        QVERIFY(!shown->isVisible());
        const QList<OpenGLWidget*> diagrams = shown->findChildren<OpenGLWidget*>();
        QVERIFY(!diagrams.isEmpty());
        QList<int> picturesBefore;
        for (const OpenGLWidget* diagram : diagrams)
            picturesBefore << diagram->ScreenPictures();
        // Rows with editors in every source list and cabinet table of the
        // window, shown or not: those the switch opened.
        QList<const TableView*> tables;
        for (const SourceGroupsTableView* table : window.findChildren<SourceGroupsTableView*>())
            tables << table;
        for (const LoudspeakerTableView* table : window.findChildren<LoudspeakerTableView*>())
            tables << table;
        auto editors = [&] {
            int count = 0;
            for (const TableView* table : tables)
                count += RowsWithEditors(table);
            return count;
        };
        const int editorsBefore = editors();

        trigger->trigger();
        QVERIFY(shown->isVisible());
        QStringList drawnInTheSwitch;
        for (int i = 0; i < diagrams.size(); ++i)
        {
            if (diagrams.at(i)->ScreenPictures() != picturesBefore.at(i))
                drawnInTheSwitch << QString::fromLatin1(diagrams.at(i)->metaObject()->className());
        }
        QVERIFY2(drawnInTheSwitch.isEmpty(), qPrintable(drawnInTheSwitch.join(QLatin1Char(' '))));
        QCOMPARE(editors(), editorsBefore);
        QTRY_VERIFY_WITH_TIMEOUT(EveryShownDiagramDrewAnew(diagrams, picturesBefore), 60000);
        QList<const SourceGroupsTableView*> lists;
        for (const SourceGroupsTableView* list : window.findChildren<SourceGroupsTableView*>())
        {
            if (list->isVisible() && list->model()->rowCount() > 0)
                lists << list;
        }
        QVERIFY(!lists.isEmpty());
        for (const SourceGroupsTableView* list : lists)
            QTRY_VERIFY(RowsWithEditors(list) > 0);
        for (const LoudspeakerTableView* cabinets : window.findChildren<LoudspeakerTableView*>())
        {
            if (cabinets->isVisible())
                QTRY_COMPARE(RowsWithEditors(cabinets), cabinets->model()->rowCount());
        }
        // Hidden, not closed: a close would store this window's page sizes
        // in the settings that later runs start from.
        window.hide();
    }

    // Late, after the pictures: the map it runs and stops leaves the shared
    // application in a state that moves the dock's sections and the venue
    // view's zoom in the pictures of the tests after it.
    // Ctrl+Q while the 3D map runs: the page's live view stops its worker,
    // which reports a highest level of 0 as it stops, while the window is
    // destroyed. That report reaches nobody: the page that would show it
    // has lost its form by then.
    void closingDuringAMapReportsNothingToThePage()
    {
        QVERIFY(OpenArena(QStringLiteral("Closing.kvpr")));
        int heard = 0;
        {
            MainWindow window(&m_application);
            window.Initialize();
            window.setAttribute(Qt::WA_DeleteOnClose, false);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->setCurrentIndex(V::View3dPlot);
            auto* live = window.findChild<C3dPlotMappingViewWidget*>(QStringLiteral("liveView3dPlot"));
            QVERIFY(live);
            auto* recalculate = window.findChild<QAbstractButton*>(QStringLiteral("pb3dPlotRecalculate"));
            QVERIFY(recalculate);
            recalculate->click();
            QVERIFY(live->GetRenderThread()->isRunning());
            m_application.SetChanged(false);
            QVERIFY(window.close());
            // Heard from here on: what the view reports while the window is
            // destroyed.
            connect(live, &C3dPlotMappingViewWidget::HighestSplChanged, &m_application, [&heard] { ++heard; });
        }
        QCOMPARE(heard, 0);
        QVERIFY(NewProject());
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestMainWindowPages>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_mainwindow_pages.moc"
